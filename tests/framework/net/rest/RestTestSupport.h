#pragma once

#include "engine/app/Application.h"
#include "engine/coroutine/Task.h"
#include "framework/net/rest/KorvRestClient.h"
#include "framework/net/rest/NetworkException.h"
#include "tests/support/TestHttpServer.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace RestTests {

using TestSupport::ReceivedRequest;
using TestSupport::TestHttpServer;

// Runs frames until the task completes, at most `maxFrames` (a short real pause between
// frames lets the loopback server answer without spinning).
template <class T>
bool PumpUntilDone(const Engine::Task<T>& task, int maxFrames = 4000) {
    for (int frame = 0; frame < maxFrames && !task.IsCompleted(); ++frame) {
        Engine::Application::Instance().RunFrame();
        if (!task.IsCompleted()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // One more frame runs the continuations the completion posted.
    Engine::Application::Instance().RunFrame();
    return task.IsCompleted();
}

// The NetworkException a finished task failed with, or none (with a test failure) otherwise.
template <class T>
std::optional<KorvFramework::Network::NetworkException> FailureOf(const Engine::Task<T>& task) {
    if (!PumpUntilDone(task)) {
        ADD_FAILURE() << "request did not finish";
        return std::nullopt;
    }
    try {
        (void)task.GetResult();
        ADD_FAILURE() << "request succeeded but a failure was expected";
    } catch (const KorvFramework::Network::NetworkException& e) {
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "failed with a foreign exception: " << e.what();
    }
    return std::nullopt;
}

// One client, one loopback server, a virtual-clock main loop.
class RestClientTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::ResetForTesting(); }
    void TearDown() override {
        Release();
        // The client's kept-alive connections would hold the server's workers until they time out.
        _client.reset();
        server.Stop();
    }

    // Lets handlers blocked in Hold() answer.
    void Release() {
        {
            std::lock_guard lock(_holdMutex);
            _released = true;
        }
        _holdSignal.notify_all();
    }
    void Hold(std::chrono::milliseconds longest) {
        std::unique_lock lock(_holdMutex);
        _holdSignal.wait_for(lock, longest, [this] { return _released; });
    }

    template <class T>
    T ResultOf(const Engine::Task<T>& task) {
        EXPECT_TRUE(PumpUntilDone(task)) << "request did not finish";
        return task.GetResult();
    }

    TestHttpServer server;

private:
    std::unique_ptr<KorvFramework::Network::KorvRestClient> _client =
        std::make_unique<KorvFramework::Network::KorvRestClient>();

protected:
    KorvFramework::Network::KorvRestClient& client = *_client;

private:
    std::mutex _holdMutex;
    std::condition_variable _holdSignal;
    bool _released = false;
};

} // namespace RestTests
