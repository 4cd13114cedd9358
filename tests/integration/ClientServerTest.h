#pragma once

#include "CountingOverlay.h"
#include "LocalGameServer.h"
#include "engine/app/Application.h"
#include "engine/coroutine/Task.h"
#include "game/core/socket/SocketManager.h"
#include "tests/game/core/GameCoreTestSupport.h"

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace IntegrationTests {

// The real client code (engine on its virtual clock, REST client, socket link, managers)
// against a real reference server on the test's own loopback address. Game time is virtual;
// waits for the network are bounded in real time.
class ClientServerTest : public GameCoreTests::GameCoreTest {
protected:
    static constexpr std::chrono::seconds IoBudget{15};

    void StartServer(const std::string& address, const std::string& extraToml = "") {
        server = std::make_unique<LocalGameServer>(address, extraToml);
        server->Start();
        KestroCat::Config::GameServiceSettings::Install(server->ClientSettings());
    }

    void TearDown() override {
        // The link's transport threads end before the server and the test do.
        if (auto* client = KestroCat::Socket::SocketManager::Instance().Client()) {
            client->Disconnect();
        }
        Engine::Application::ResetForTesting();
        server.reset();
        GameCoreTest::TearDown();
    }

    // Runs frames until `done`, for at most IoBudget of real time.
    static bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + IoBudget;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Engine::Application::Instance().RunFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    // Like RunUntil, and a timeout ends the test with `what`.
    static void WaitFor(const std::function<bool()>& done, const std::string& what) {
        if (!RunUntil(done)) {
            throw std::runtime_error("timed out waiting for " + what);
        }
    }

    // The task's result, or its exception rethrown.
    template <class T>
    static T Await(const Engine::Task<T>& task) {
        WaitFor([&] { return task.IsCompleted(); }, "the REST answer");
        return task.GetResult();
    }

    std::unique_ptr<LocalGameServer> server;
};

} // namespace IntegrationTests
