/*
 * Runs HTTP requests through curl's multi interface without blocking. Send prepares a Transfer,
 * which owns all that curl points into, and hands its handle to the multi handle; a request that
 * cannot start is queued as a failure instead. Poll drives the transfers, turns finished ones into
 * responses and then runs their completions, while CancelAll ends everything early. Both take
 * their entries out of the shared containers before calling a completion, because a completion may
 * call Send again.
 */
#include "framework/net/rest/HttpClient.h"

#include "engine/core/Log.h"
#include "framework/util/SymmetricCipher.h"

#include <mutex>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace KorvFramework::Network {

// State of one request, kept on the heap because curl holds raw pointers to the body, header list,
// response buffer, error buffer and CA path until the transfer ends. A handle that was added to
// the multi handle must be removed from it before this is destroyed.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;
    std::string caFile;
    std::string responseBody;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Completion completion;

    ~Transfer() {
        curl_slist_free_all(headers);
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }
};

namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto& body = *static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so the buffer never grows past the limit; an answer of exactly
    // MaxResponseBytes still passes.
    if (body.size() + bytes > HttpClient::MaxResponseBytes) {
        return 0; // makes curl fail the transfer with CURLE_WRITE_ERROR
    }
    body.append(data, bytes);
    return bytes;
}

// Runs after curl has loaded the platform's trust store into the context, so the extra CA
// is added to it rather than replacing it.
CURLcode AddExtraCa(CURL* /*easy*/, void* sslContext, void* user) {
    const auto& path = *static_cast<const std::string*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (store == nullptr || X509_STORE_load_file(store, path.c_str()) != 1) {
        // Fails this transfer's TLS setup when the configured file cannot be loaded, rather than
        // connecting without the extra CA.
        return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

// Runs the process-wide setup on the first client's construction; call_once makes clients
// constructed at the same time on other threads wait for it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The TLS of the transfers fetches from OpenSSL's providers: loaded first, once, so that
        // no fetch meets the socket's first DES use loading them.
        KorvFramework::Utility::LoadCryptoProviders();
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

std::string Describe(CURLcode code, const char* detail) {
    std::string text = curl_easy_strerror(code);
    if (detail != nullptr && detail[0] != '\0') {
        text += ": ";
        text += detail;
        // Trailing line breaks are cut so that the text stays on one line in logs.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
    }
    return text;
}

} // namespace

HttpClient::HttpClient() {
    InitCurlOnce();
    // May be null on failure; Send then fails every request and Poll skips curl.
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // A completion may send again; what it sends is cancelled too.
    while (InFlight() > 0) {
        CancelAll();
    }
    curl_multi_cleanup(Multi(_multi));
}

void HttpClient::CancelAll() {
    // Completions are collected and both containers emptied before the first one runs, since a
    // completion may call Send and change them. What it sends stays in flight after this call,
    // which is why the destructor loops.
    std::vector<Completion> cancelled;
    for (auto& [easy, transfer] : _transfers) {
        curl_multi_remove_handle(Multi(_multi), transfer->easy);
        cancelled.push_back(std::move(transfer->completion));
    }
    _transfers.clear();
    // The stored start error is dropped here: these requests report the cancellation like the
    // others.
    for (auto& [completion, response] : _failedAtStart) {
        cancelled.push_back(std::move(completion));
    }
    _failedAtStart.clear();
    for (auto& completion : cancelled) {
        HttpResponse response;
        response.error = "request cancelled before its answer";
        completion(std::move(response));
    }
}

void HttpClient::Send(const HttpRequest& request, Completion completion) {
    auto transfer = std::make_unique<Transfer>();
    transfer->completion = std::move(completion);
    transfer->caFile = _caFile;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;

    // Queues the failure for the next Poll, so a caller never has its completion run inside Send.
    // It moves the completion out of the transfer, so each path must return right after it.
    auto fail = [&](std::string error) {
        HttpResponse response;
        response.error = std::move(error);
        _failedAtStart.emplace_back(std::move(transfer->completion), std::move(response));
    };
    if (easy == nullptr || _multi == nullptr) {
        fail("could not create an HTTP transfer");
        return;
    }

    auto addHeader = [&](const std::string& line) {
        // curl_slist_append returns null on failure and leaves the old list intact; overwriting
        // the pointer directly would lose that list.
        if (curl_slist* grown = curl_slist_append(transfer->headers, line.c_str())) {
            transfer->headers = grown;
        }
    };
    addHeader("Content-Type: " + request.contentType);
    addHeader("Expect:"); // no 100-continue round trip before the body
    for (const auto& [name, value] : request.headers) {
        addHeader(name + ": " + value);
    }

    const auto timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // CURLOPT_POSTFIELDS below already makes the request a POST. Another method replaces only the
    // verb, so a PUT still carries the body.
    if (request.method != "POST") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // Without a body the request still goes out as a POST, with an empty one.
    transfer->requestBody = request.body.value_or(std::string());
    // curl does not copy this buffer, hence the copy in the transfer. The explicit size below
    // keeps bodies with zero bytes whole.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(transfer->requestBody.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    // curl reads 0 as no time limit, so anything that does not come to a positive number of
    // milliseconds becomes 1: 10 s gives 10000, 0.0004 s is cut to 0 and gives 1.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
    // Keeps curl from using signals for time-outs, which is unsuitable in a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->responseBody);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!transfer->caFile.empty()) {
#if LIBCURL_VERSION_NUM >= 0x075700
        // The cached trust store is shared between transfers; this one gets its own copy so
        // the extra CA never leaks into transfers that were not configured with it.
        curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
#endif
        if (curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddExtraCa) != CURLE_OK) {
            fail("an extra CA file is configured but this TLS backend cannot load it");
            return;
        }
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &transfer->caFile);
    }

    if (CURLMcode added = curl_multi_add_handle(Multi(_multi), easy); added != CURLM_OK) {
        fail(curl_multi_strerror(added));
        return;
    }
    // Keyed by the easy handle, which is what curl's messages name. The map holds pointers, so a
    // rehash leaves the addresses given to curl valid.
    _transfers.emplace(easy, std::move(transfer));
}

void HttpClient::Poll() {
    // Takes the start failures along first. Requests that fail to start while the completions
    // below run wait for the next Poll.
    std::vector<std::pair<Completion, HttpResponse>> finished = std::move(_failedAtStart);
    _failedAtStart.clear();
    if (_multi != nullptr && !_transfers.empty()) {
        int running = 0;
        curl_multi_perform(Multi(_multi), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            auto found = _transfers.find(message->easy_handle);
            if (found == _transfers.end()) {
                continue;
            }
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            _transfers.erase(found);
            curl_multi_remove_handle(Multi(_multi), transfer->easy);

            HttpResponse response;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(transfer->responseBody);
            const CURLcode result = message->data.result;
            if (result != CURLE_OK) {
                response.error = result == CURLE_WRITE_ERROR
                                     ? "answer larger than " + std::to_string(MaxResponseBytes) + " bytes"
                                     : Describe(result, transfer->errorBuffer);
            } else if (response.status >= 400) {
                // An error status counts as a failure although an answer arrived; status and body
                // stay filled in, so a 404 gives "HTTP error 404" with the server's text.
                response.error = "HTTP error " + std::to_string(response.status);
            }
            finished.emplace_back(std::move(transfer->completion), std::move(response));
        }
    }
    // Completions run last: they may start new requests.
    for (auto& [completion, response] : finished) {
        // Caught for each completion, so that one that throws does not keep the later ones from
        // getting their answers.
        try {
            completion(std::move(response));
        } catch (const std::exception& e) {
            Engine::Log::Error("[HttpClient] completion failed: {}", e.what());
        }
    }
}

} // namespace KorvFramework::Network
