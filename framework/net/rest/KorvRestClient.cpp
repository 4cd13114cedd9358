/*
 * Sends JSON POST requests and repeats them when the server reports an expired session token. A
 * call goes from request through MakeCall and Dispatch to the HTTP client, and OnAnswer fulfils
 * it, rejects it or passes it to RenewAndRepeat. Calls that expire together share one renewal:
 * they queue in _waiting while _refreshing is set, and FinishRenewal sends them again or rejects
 * them. The _session counter tells an answer to a request sent before the last renewal from one
 * sent after it. A frame hook polls the HTTP client while requests are in flight.
 */
#include "framework/net/rest/KorvRestClient.h"

#include "engine/app/Application.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "framework/net/rest/HttpClient.h"
#include "framework/net/rest/RequestLog.h"

namespace KorvFramework::Network {

namespace {

// Shared code of all transport failures: no connection, an HTTP error status or an answer that
// cannot be read as an envelope.
constexpr int ParseErrorCode = static_cast<int>(NetworkErrorType::ParseError);

std::string Describe(const std::exception_ptr& failure) {
    return Engine::ExceptionText(failure, "unknown failure");
}

std::string JsonText(const nlohmann::ordered_json& json) {
    // Compact output with non-ASCII characters left as they are. Invalid UTF-8 is replaced instead
    // of making dump throw, so odd text from a caller cannot stop a request.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

KorvRestClient::KorvRestClient() : _http(std::make_unique<HttpClient>()) {}

KorvRestClient::~KorvRestClient() {
    if (_pumpHook != 0) {
        // The hook captures this, so it must not outlive the client.
        Engine::Application::Instance().RemoveFrameHook(Engine::FramePhase::EarlyUpdate, _pumpHook);
    }
}

KorvRestClient::HeaderTable KorvRestClient::GetHeader(const std::optional<AtVo>& headerAtVo) const {
    // An identity passed by the caller wins; otherwise the provider is asked at each call, and
    // without a provider the identifier is null.
    const AtVo atVo = headerAtVo ? *headerAtVo : AtVo(unionIdProvider ? unionIdProvider() : std::nullopt);
    nlohmann::ordered_json client = nlohmann::ordered_json::object();
    client["appEnv"] = clientVo ? clientVo->appEnv() : std::string();
    return {{"atVo", JsonText(atVo.ToJson())}, {"clientVo", JsonText(client)}};
}

HttpRequest KorvRestClient::GetRequest(const std::string& uri, const Body& postParams,
                                       const std::optional<AtVo>& atVo, std::optional<double> timeout) const {
    HttpRequest built;
    built.url = uri;
    built.method = "POST";
    built.timeoutSeconds = timeout.value_or(DefaultTimeoutSeconds);
    // Without parameters the body stays unset, which is different from sending an empty JSON
    // object.
    if (postParams) {
        built.body = JsonText(*postParams);
    }
    built.contentType = "application/json";
    built.headers = GetHeader(atVo);
    return built;
}

Engine::Task<std::string> KorvRestClient::request(std::string uri, Body postParams,
                                                  std::optional<std::string> destinationPath,
                                                  std::optional<double> timeout, std::string c, std::string m,
                                                  std::string d, std::optional<AtVo> atVo,
                                                  TokenPolicy policy) {
    Engine::TaskCompletionSource<std::string> source;
    // The call starts with 0 refreshes. Neither callback runs inside this call, because the HTTP
    // client holds even start failures back until it is polled.
    Dispatch(
        MakeCall(std::move(uri), std::move(postParams), std::move(destinationPath), timeout, std::move(c),
                 std::move(m), std::move(d), std::move(atVo), policy),
        0, [source](std::string response) mutable { source.TrySetResult(std::move(response)); },
        [source](std::exception_ptr failure) mutable { source.TrySetException(std::move(failure)); });
    return source.GetTask();
}

Engine::Task<std::string> KorvRestClient::refreshToken() {
    // Reported as a failed task rather than thrown, so RenewAndRepeat handles it like any other
    // failed renewal and the waiting calls get rejected.
    if (!tokenRefresher) {
        return Engine::Task<std::string>::FromException(std::make_exception_ptr(
            NetworkException(TokenExpiredCode, "the session token expired and no token refresher is set")));
    }
    try {
        // Marks the time in which the refresher is being called, so MakeCall can recognise its
        // requests. The destructor clears the flag also when the refresher throws.
        struct Scope {
            bool& flag;
            explicit Scope(bool& f) : flag(f) { flag = true; }
            ~Scope() { flag = false; }
        } scope(_inRefresher);
        Engine::Task<std::string> refresh = tokenRefresher();
        if (!refresh.IsValid()) {
            // Caught just below and turned into a failed task, like whatever the refresher itself
            // throws.
            throw std::logic_error("the token refresher returned no task");
        }
        return refresh;
    } catch (...) {
        return Engine::Task<std::string>::FromException(std::current_exception());
    }
}

void KorvRestClient::SetCaFile(std::string path) {
    _http->SetCaFile(std::move(path));
}

const std::string& KorvRestClient::CaFile() const {
    return _http->CaFile();
}

size_t KorvRestClient::InFlight() const {
    return _http->InFlight();
}

void KorvRestClient::CancelAll() {
    _http->CancelAll();
}

std::shared_ptr<const KorvRestClient::Call>
KorvRestClient::MakeCall(std::string uri, Body postParams, std::optional<std::string> destinationPath,
                         std::optional<double> timeout, std::string c, std::string m, std::string d,
                         std::optional<AtVo> atVo, TokenPolicy policy) {
    // A request made by the refresher must not wait for a renewal: it would queue behind the very
    // renewal that needs its answer, and neither would finish. The flag covers the refresher's
    // call until it returns its task; requests made later keep the policy they were given.
    if (_inRefresher) {
        policy = TokenPolicy::NoRefresh;
    }
    return std::make_shared<const Call>(Call{std::move(uri), std::move(postParams),
                                             std::move(destinationPath), timeout, std::move(c), std::move(m),
                                             std::move(d), std::move(atVo), policy});
}

void KorvRestClient::Dispatch(std::shared_ptr<const Call> call, int refreshes, Fulfil fulfil, Reject reject) {
    // Built again for every send: after a token refresh the player's identity may be known.
    HttpRequest sent = GetRequest(call->uri, call->postParams, call->atVo, call->timeout);
    // Kept for the log lines written when the answer arrives.
    HttpRequest kept = sent;
    // The session number is captured at sending time; RenewAndRepeat later compares it with the
    // current one.
    _http->Send(sent, [this, call, refreshes, session = _session, kept = std::move(kept),
                       fulfil = std::move(fulfil), reject = std::move(reject)](HttpResponse response) {
        OnAnswer(call, refreshes, session, kept, std::move(response), fulfil, reject);
    });
    StartPumping();
}

void KorvRestClient::OnAnswer(const std::shared_ptr<const Call>& call, int refreshes, uint64_t sentInSession,
                              const HttpRequest& sent, HttpResponse response, const Fulfil& fulfil,
                              const Reject& reject) {
    // Covers HTTP error statuses too, so a result code in the body of such an answer is not looked
    // at.
    if (!response.Succeeded()) {
        reject(TransportFailure(sent, response.error));
        return;
    }
    if (EnableLog) {
        Engine::Log::Info("{}", RequestLog::Exchange(sent, response.body));
    }
    int code = 0;
    try {
        // Parsing and reading the code share one try block: a body that is no object, or a code
        // that cannot be read, ends as a transport failure and not as a server code.
        code = RestEnvelope::ResultCode(RestEnvelope::ParseObject(response.body), call->c);
    } catch (const std::exception& e) {
        reject(TransportFailure(sent, e.what()));
        return;
    }
    if (code == 0) {
        // The caller gets the whole body as text, envelope included.
        fulfil(std::move(response.body));
        return;
    }
    if (code != TokenExpiredCode) {
        reject(
            std::make_exception_ptr(NetworkException(code, "server answered code " + std::to_string(code))));
        return;
    }
    if (call->policy == TokenPolicy::NoRefresh) {
        reject(std::make_exception_ptr(NetworkException(code, "the session request itself was refused")));
        return;
    }
    // The first send has 0 refreshes and each repeat adds one, so a call goes out at most
    // MaxTokenRefreshes + 1 times before it is rejected.
    if (refreshes >= MaxTokenRefreshes) {
        reject(std::make_exception_ptr(NetworkException(code, "session token still rejected after " +
                                                                  std::to_string(refreshes) + " refreshes")));
        return;
    }
    RenewAndRepeat(call, refreshes, sentInSession, fulfil, reject);
}

void KorvRestClient::RenewAndRepeat(const std::shared_ptr<const Call>& call, int refreshes,
                                    uint64_t sentInSession, const Fulfil& fulfil, const Reject& reject) {
    // Example: A, B and C are sent in session 0. A expires and starts a renewal, and B expires
    // meanwhile and waits. Once the session is 1, C's late expiry finds 0 != 1 and is sent again
    // at once, without a second renewal.
    if (sentInSession != _session && !_refreshing) {
        // A renewal finished while this request was on its way: its token is already in place.
        Dispatch(call, refreshes + 1, fulfil, reject);
        return;
    }
    // Queued, and the flag set, before the renewal starts: the task may already be finished when
    // it comes back, and FinishRenewal must then find this call in the list.
    _waiting.push_back(Waiter{call, refreshes, fulfil, reject});
    if (_refreshing) {
        return;
    }
    _refreshing = true;
    refreshToken().ContinueWith([this](const Engine::Task<std::string>& done) {
        std::exception_ptr failure;
        try {
            (void)done.GetResult(); // the refresher has installed the new session; only success matters
        } catch (...) {
            failure = std::current_exception();
        }
        FinishRenewal(failure);
    });
}

void KorvRestClient::FinishRenewal(std::exception_ptr failure) {
    std::vector<Waiter> waiting;
    // Emptied and the flag cleared before any callback runs, because a rejected caller may send
    // new requests that expire and queue again. Looping over _waiting itself would break if it
    // grew.
    waiting.swap(_waiting);
    _refreshing = false;
    // Counts failed renewals too, so an expiry that arrives late from the earlier session leads to
    // one more send before another renewal is tried.
    ++_session;
    if (failure) {
        const std::string reason = "token refresh failed: " + Describe(failure);
        if (EnableLog) {
            Engine::Log::Error("{}", reason);
        }
        for (const Waiter& waiter : waiting) {
            // Each waiting call gets its own exception with the expiry code and the refresher's
            // failure as the cause.
            waiter.reject(std::make_exception_ptr(NetworkException(TokenExpiredCode, reason, failure)));
        }
        return;
    }
    for (Waiter& waiter : waiting) {
        // Goes through Dispatch so that headers are built with the new identity; the raised count
        // brings the call closer to the limit tested in OnAnswer.
        Dispatch(std::move(waiter.call), waiter.refreshes + 1, std::move(waiter.fulfil),
                 std::move(waiter.reject));
    }
}

std::exception_ptr KorvRestClient::TransportFailure(const HttpRequest& sent, const std::string& error) const {
    if (EnableLog) {
        Engine::Log::Error("{}", RequestLog::Failure(sent, error));
    }
    return std::make_exception_ptr(NetworkException(ParseErrorCode, error));
}

// Passes a NetworkException through unchanged, keeping its own code; any other failure is wrapped
// with the given code and kept as the cause.
std::exception_ptr KorvRestClient::AsNetworkException(std::exception_ptr failure, int code) {
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkException&) {
        return failure;
    } catch (...) {
        return std::make_exception_ptr(NetworkException(code, Describe(failure), failure));
    }
}

void KorvRestClient::StartPumping() {
    // 0 means that no hook is installed. A completion that sends during Poll finds the hook still
    // set and returns here.
    if (_pumpHook != 0) {
        return;
    }
    auto& app = Engine::Application::Instance();
    _pumpHook = app.AddFrameHook(Engine::FramePhase::EarlyUpdate, [this] {
        // Polled before the idle test, so requests started by the completions are counted and keep
        // the hook alive.
        _http->Poll();
        // Idle clients cost nothing per frame; the next request hooks in again.
        if (_http->InFlight() == 0 && _pumpHook != 0) {
            Engine::Application::Instance().RemoveFrameHook(Engine::FramePhase::EarlyUpdate, _pumpHook);
            _pumpHook = 0;
        }
    });
}

} // namespace KorvFramework::Network
