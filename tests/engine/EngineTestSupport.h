#pragma once

#include "engine/app/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace EngineTest {

// Collects "name:Hook" lines in the order the engine calls them.
struct EventLog {
    std::vector<std::string> lines;

    void Add(const std::string& line) { lines.push_back(line); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// A component that records every life cycle hook and can run an action inside each.
class Recorder : public Engine::Component {
public:
    Recorder(EventLog& log, std::string name) : _log(log), _name(std::move(name)) {}

    std::function<void(Recorder&)> onAwake, onEnable, onDisable, onStart, onUpdate, onDestroy;
    int updates = 0;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void Start() override { Record("Start", onStart); }
    void Update() override {
        ++updates;
        Record("Update", onUpdate);
    }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    void Record(const char* hook, const std::function<void(Recorder&)>& action) {
        _log.Add(_name + ":" + hook);
        if (action) {
            action(*this);
        }
    }

    EventLog& _log;
    std::string _name;
};

// A component without an Update of its own.
class Passive : public Engine::Component {};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::ResetForTesting(); }
    // Before the log goes away: teardown hooks of leftover objects still write to it.
    void TearDown() override { Engine::Application::ResetForTesting(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Application::Instance().RunFrame();
        }
    }

    EventLog log;
};

} // namespace EngineTest
