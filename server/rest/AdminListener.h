#pragma once

#include "server/ServerSettings.h"

#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace KestroCatServer {

class PushHub;

// The administrator's endpoint, on a loopback address only (checked with the settings):
// "POST /admin/server-update" pushes "serverUpdate" to every socket connection and answers
// {"connections": n}. Plain HTTP: it never leaves the machine.
class AdminListener {
public:
    AdminListener(const Endpoint& listen, PushHub& pushes);
    ~AdminListener();

    // Binds and serves on a thread of its own; returns the bound port.
    int Start();
    void Stop();

private:
    Endpoint _listen;
    PushHub& _pushes;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
};

} // namespace KestroCatServer
