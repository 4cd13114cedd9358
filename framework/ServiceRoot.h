#pragma once

#include "framework/Singleton.h"

#include <functional>
#include <vector>

namespace KorvFramework {

// Owns a program's services: each Add builds (or adopts, see Singleton) one Singleton-held
// service, each AtTearDown records how to undo a setting the owner made, and TearDown runs all of
// it in reverse: what was added last goes first, so a service can use, in its destructor, every
// service added before it. The destructor tears down what is left. Main thread.
//
// A service must not reach, while it is destroyed, a service added after it: that one is
// already gone, and Instance() would quietly make a new one (a debug build stops there).
class ServiceRoot {
public:
    ServiceRoot() = default;
    ~ServiceRoot() { TearDown(); }
    ServiceRoot(const ServiceRoot&) = delete;
    ServiceRoot& operator=(const ServiceRoot&) = delete;

    template <class T>
    T& Add() {
        T* service = Singleton<T>::Adopt();
        _steps.push_back([] { delete Singleton<T>::Release(); });
        return *service;
    }

    // Runs `undo` at teardown, in reverse order with the services.
    void AtTearDown(std::function<void()> undo) { _steps.push_back(std::move(undo)); }

    // Idempotent. An undo step that throws is reported in the engine log; the others still run.
    void TearDown();

    // True while some root is tearing down.
    static bool IsTearingDown();

private:
    std::vector<std::function<void()>> _steps;
};

} // namespace KorvFramework
