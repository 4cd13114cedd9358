#pragma once

#include "app/bots/Stats.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace httplib {
class Client;
}

namespace KestroCatBots {

struct Options;

// A step of the session's start that did not succeed; what() names the step and the answer's
// code, never a token or the secret. NoAnswer: the server did not answer at all (not listening,
// the connection cut), so the same login may succeed once it is back; otherwise it refused.
class LoginError : public std::runtime_error {
public:
    explicit LoginError(const std::string& what, bool noAnswer = false)
        : std::runtime_error(what), _noAnswer(noAnswer) {}
    bool NoAnswer() const { return _noAnswer; }

private:
    bool _noAnswer;
};

struct Session {
    std::string unionId; // the socket's "from" and the REST calls' "atVo"
    std::string casId;
};

// The start of a player's session over REST, as the client plays it: a signed request
// token, the device login, registration of the account's open id, then the main page.
// One object per thread; it keeps no connection between calls (the server answers one
// request per connection).
class LoginClient {
public:
    // `options.http` must already be checked to be a loopback address:port.
    explicit LoginClient(const Options& options);
    ~LoginClient();

    // Logs the device `deviceId` in and registers it. Each step's latency goes into `samples`
    // under its path (a refusal counted as refused). Throws LoginError.
    Session Login(const std::string& deviceId, SampleMap& samples);

private:
    const Options& _options;
    std::unique_ptr<httplib::Client> _client;
};

// A client of the game server at `options.http` (which must already be checked to be
// address:port) with the bots' connection, read and write timeouts.
std::unique_ptr<httplib::Client> MakeHttpClient(const Options& options);

// 100-nanosecond intervals since 1601-01-01 UTC of a Unix time in milliseconds: the clock the
// request token's signature is made over.
int64_t FileTimeFromUnixMs(int64_t unixMs);

} // namespace KestroCatBots
