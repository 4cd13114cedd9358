#pragma once

#include "engine/core/CallbackList.h"
#include "engine/coroutine/Task.h"
#include "engine/coroutine/TaskCompletionSource.h"
#include "framework/Singleton.h"
#include "framework/net/rest/AtVo.h"
#include "framework/net/rest/ClicentVo_Android.h"
#include "framework/net/rest/HttpRequest.h"
#include "framework/net/rest/HttpResponse.h"
#include "framework/net/rest/NetworkException.h"
#include "framework/net/rest/RestEnvelope.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KorvFramework::Network {

class HttpClient;

// Sends the game's REST requests: a POST with a JSON body and the "atVo"/"clientVo" identity
// headers, answered by the {"c","m","d"} envelope. Code 0 (or no usable code) is success;
// -10000 means the session token expired: the client renews the session through
// `tokenRefresher` and sends the same request again, at most MaxTokenRefreshes times per
// request; any other code fails with NetworkException(code). One renewal runs at a time: every
// request answered -10000 while it runs waits for it, and a request that was sent before the
// latest renewal finished is repeated at once instead of starting another one. A renewal that
// fails ends every request waiting on it with NetworkException(-10000). Requests made with
// TokenPolicy::NoRefresh (the ones that obtain the session), and those the refresher starts
// while it is being called, never start or wait for a renewal: -10000 ends them. Transport failures (status
// >= 400, time-out, rejected certificate) and answers that are not JSON objects fail with
// NetworkException(-3).
//
// Requests start on the main thread and complete there: the transport is polled once per frame
// from the application's EarlyUpdate phase while requests are in flight. The client must
// outlive its requests (the shared Instance() lives for the whole process).
class KorvRestClient : public Singleton<KorvRestClient> {
public:
    using HeaderTable = std::vector<std::pair<std::string, std::string>>;
    using Body = std::optional<nlohmann::ordered_json>;
    using TokenRefresher = std::function<Engine::Task<std::string>()>;
    enum class TokenPolicy { Refresh, NoRefresh };

    static constexpr int TokenExpiredCode = -10000;
    // Two refreshes (three sends at most): one for the expired token, one more in case another
    // request's refresh replaced the new token before this request's repeat arrived. A server
    // that still answers -10000 then gets NetworkException(-10000) instead of an endless loop.
    static constexpr int MaxTokenRefreshes = 2;
    static constexpr double DefaultTimeoutSeconds = 10;

    KorvRestClient();
    ~KorvRestClient();

    // "atVo" and "clientVo" as JSON texts; without an AtVo, the current player's (unionIdProvider).
    HeaderTable GetHeader(const std::optional<AtVo>& headerAtVo = std::nullopt) const;
    HttpRequest GetRequest(const std::string& uri, const Body& postParams, const std::optional<AtVo>& atVo,
                           std::optional<double> timeout = std::nullopt) const;

    // The raw answer text; fulfilled only for result code 0.
    Engine::Task<std::string> request(std::string uri, Body postParams = std::nullopt,
                                      std::optional<std::string> destinationPath = std::nullopt,
                                      std::optional<double> timeout = DefaultTimeoutSeconds,
                                      std::string c = "c", std::string m = "m", std::string d = "d",
                                      std::optional<AtVo> atVo = std::nullopt,
                                      TokenPolicy policy = TokenPolicy::Refresh);

    // The answer converted to T (see RestEnvelope::Convert); conversion failures are -3.
    template <class T>
    Engine::Task<T> PromiseRequestCmd(std::string uri, Body postParams = std::nullopt,
                                      std::optional<std::string> destinationPath = std::nullopt,
                                      std::optional<double> timeout = DefaultTimeoutSeconds,
                                      std::string c = "c", std::string m = "m", std::string d = "d",
                                      std::optional<AtVo> atVo = std::nullopt,
                                      TokenPolicy policy = TokenPolicy::Refresh);

    // What the game awaits: like PromiseRequestCmd, and every failure is a NetworkException
    // (one that was not becomes HttpError, -2).
    template <class T>
    Engine::Task<T> RequestCmd(std::string uri, Body postParams = std::nullopt,
                               std::optional<std::string> destinationPath = std::nullopt,
                               std::optional<double> timeout = DefaultTimeoutSeconds, std::string c = "c",
                               std::string m = "m", std::string d = "d",
                               std::optional<AtVo> atVo = std::nullopt,
                               TokenPolicy policy = TokenPolicy::Refresh);

    // The new session token from `tokenRefresher`; fails with -10000 when none is set. Each call
    // runs the refresher; requests share one renewal through the client's own bookkeeping.
    Engine::Task<std::string> refreshToken();
    // True while a renewal started by an expired answer is running.
    bool Refreshing() const { return _refreshing; }
    // Requests waiting for the running renewal.
    size_t WaitingOnRefresh() const { return _waiting.size(); }

    // PEM file of one more trusted CA (setting "rest.ca_file"); empty for the platform's only.
    void SetCaFile(std::string path);
    const std::string& CaFile() const;
    size_t InFlight() const;
    // Fails every request on the wire now (transport failures, their connections closed);
    // for the end of a run, before the server they talk to stops. Main thread.
    void CancelAll();

    // Logs every exchange ("Request: ", "Header: ", "Body: ", "Response: "/"Error: ") with
    // secret fields masked.
    bool EnableLog = false;
    std::unique_ptr<IClientVo> clientVo = std::make_unique<ClicentVo_Android>();
    // Obtains a new session (the game repeats the device login) and yields its token.
    TokenRefresher tokenRefresher;
    // The current player's union identifier, or none while it is not known.
    std::function<std::optional<std::string>()> unionIdProvider;

private:
    struct Call {
        std::string uri;
        Body postParams;
        std::optional<std::string> destinationPath;
        std::optional<double> timeout;
        std::string c, m, d;
        std::optional<AtVo> atVo;
        TokenPolicy policy = TokenPolicy::Refresh;
    };
    using Fulfil = std::function<void(std::string)>;
    using Reject = std::function<void(std::exception_ptr)>;

    // A call made while the refresher runs belongs to the renewal and never waits for one.
    std::shared_ptr<const Call> MakeCall(std::string uri, Body postParams,
                                         std::optional<std::string> destinationPath,
                                         std::optional<double> timeout, std::string c, std::string m,
                                         std::string d, std::optional<AtVo> atVo, TokenPolicy policy);
    template <class T>
    Engine::Task<T> Typed(std::shared_ptr<const Call> call, bool onlyNetworkExceptions);
    // Runs one call to its single outcome; both callbacks run on the main thread.
    void Dispatch(std::shared_ptr<const Call> call, int refreshes, Fulfil fulfil, Reject reject);
    void OnAnswer(const std::shared_ptr<const Call>& call, int refreshes, uint64_t sentInSession,
                  const HttpRequest& sent, HttpResponse response, const Fulfil& fulfil, const Reject& reject);
    // Repeats `call` once a renewal has completed: at once when one finished after it was sent,
    // else after the running renewal (started here when none runs).
    void RenewAndRepeat(const std::shared_ptr<const Call>& call, int refreshes, uint64_t sentInSession,
                        const Fulfil& fulfil, const Reject& reject);
    void FinishRenewal(std::exception_ptr failure);
    std::exception_ptr TransportFailure(const HttpRequest& sent, const std::string& error) const;
    void StartPumping();
    static std::exception_ptr AsNetworkException(std::exception_ptr failure, int code);

    struct Waiter {
        std::shared_ptr<const Call> call;
        int refreshes = 0;
        Fulfil fulfil;
        Reject reject;
    };

    std::unique_ptr<HttpClient> _http;
    Engine::SubscriptionToken _pumpHook = 0;
    bool _refreshing = false;
    bool _inRefresher = false;
    // Counts completed renewals; a request remembers the count it was sent under.
    uint64_t _session = 0;
    std::vector<Waiter> _waiting;
};

template <class T>
Engine::Task<T> KorvRestClient::Typed(std::shared_ptr<const Call> call, bool onlyNetworkExceptions) {
    Engine::TaskCompletionSource<T> source;
    auto settle = [source, onlyNetworkExceptions](std::exception_ptr failure) mutable {
        constexpr int httpError = static_cast<int>(NetworkErrorType::HttpError);
        source.TrySetException(onlyNetworkExceptions ? AsNetworkException(std::move(failure), httpError)
                                                     : std::move(failure));
    };
    Dispatch(
        call, 0,
        [source, call, settle](std::string response) mutable {
            try {
                source.TrySetResult(RestEnvelope::Convert<T>(response, call->destinationPath, call->d));
            } catch (...) {
                settle(std::current_exception());
            }
        },
        settle);
    return source.GetTask();
}

template <class T>
Engine::Task<T> KorvRestClient::PromiseRequestCmd(std::string uri, Body postParams,
                                                  std::optional<std::string> destinationPath,
                                                  std::optional<double> timeout, std::string c, std::string m,
                                                  std::string d, std::optional<AtVo> atVo,
                                                  TokenPolicy policy) {
    return Typed<T>(MakeCall(std::move(uri), std::move(postParams), std::move(destinationPath), timeout,
                             std::move(c), std::move(m), std::move(d), std::move(atVo), policy),
                    false);
}

template <class T>
Engine::Task<T> KorvRestClient::RequestCmd(std::string uri, Body postParams,
                                           std::optional<std::string> destinationPath,
                                           std::optional<double> timeout, std::string c, std::string m,
                                           std::string d, std::optional<AtVo> atVo, TokenPolicy policy) {
    return Typed<T>(MakeCall(std::move(uri), std::move(postParams), std::move(destinationPath), timeout,
                             std::move(c), std::move(m), std::move(d), std::move(atVo), policy),
                    true);
}

} // namespace KorvFramework::Network
