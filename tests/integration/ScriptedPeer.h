#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace IntegrationTests {

// A one-connection game server over loopback TCP that speaks the real frame and payload
// encoding and answers each client text through `script`.
class ScriptedPeer {
public:
    // Returns the texts to send back for one received text.
    using Script = std::function<std::vector<std::string>(const std::string& received)>;

    ScriptedPeer(std::string address, std::string key, Script script, std::vector<std::string> onConnect);
    ~ScriptedPeer();

    int Port() const { return _port; }
    std::vector<std::string> Received() const;
    void Push(const std::string& text);

private:
    void Run();
    void SendText(int fd, const std::string& text);

    std::string _key;
    Script _script;
    std::vector<std::string> _onConnect;
    int _listenFd = -1;
    std::atomic<int> _clientFd{-1};
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::vector<std::string> _received;
    std::mutex _sendMutex;
    std::thread _thread;
};

} // namespace IntegrationTests
