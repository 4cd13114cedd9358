#pragma once

#include "engine/core/Subscription.h"
#include "framework/MulticastListener.h"
#include "framework/MulticastTypeMismatchException.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace KorvFramework {

// The process-wide event bus: named events with one payload each, delivered synchronously to
// every listener registered under the name. Main thread only; it takes no lock.
//
// Every name maps to an immutable listener set. Register and Unregister store a fresh copy, so
// a Send walks the set as it was when it began, whatever its listeners register or unregister
// meanwhile. A name once registered stays, possibly with an empty set.
//
// Listener forms (T, the payload type, is deduced from the listener's parameter unless given):
//   Register(name, this, &Screen::OnOpenBox)   member function; same object + method = same listener
//   Register(name, &OnFlag)                    free function
//   Register<T>(name, key, std::function)      any callable under an owner `key`; owner + callable
//                                              type is its identity, and Unregister<T>(name, key)
//                                              removes every callable the owner has under the name
//   Listen(name, [this](const T&) {...})       any callable (or object + method); the returned
//                                              Subscription unregisters it when destroyed
// Listener parameters take the payload by value or const reference. Send allocates nothing.
//
// A subscription may outlive the bus; it then ends without touching it.
class MulticastProxy : public Singleton<MulticastProxy> {
public:
    MulticastProxy();
    MulticastProxy(const MulticastProxy&) = delete;
    MulticastProxy& operator=(const MulticastProxy&) = delete;

    // T is deduced from the callable's one parameter; give it for a generic callable.
    template <class T = void, class F>
    Engine::Subscription Listen(std::string_view name, F&& callable) {
        using P = Payload<T, typename CallableArg<std::remove_cvref_t<F>>::type>;
        const std::uint64_t serial = ++_lastSerial;
        return Hold(
            name, serial,
            MulticastListener::Serial<P>(serial, std::function<void(const P&)>(std::forward<F>(callable))));
    }
    template <class T = void, class C, class Arg>
    Engine::Subscription Listen(std::string_view name, C* object, void (C::*method)(Arg)) {
        using P = Payload<T, Arg>;
        const std::uint64_t serial = ++_lastSerial;
        return Hold(
            name, serial,
            MulticastListener::Serial<P>(serial, std::function<void(const P&)>([object, method](const P& p) {
                                             (object->*method)(p);
                                         })));
    }

    template <class T = void, class C, class Arg>
    void Register(std::string_view name, C* object, void (C::*method)(Arg)) {
        Add(name, MulticastListener::Member<Payload<T, Arg>>(object, method));
    }
    template <class T = void, class C, class Arg>
    void Register(std::string_view name, const C* object, void (C::*method)(Arg) const) {
        Add(name, MulticastListener::Member<Payload<T, Arg>>(object, method));
    }
    template <class T = void, class Arg>
    void Register(std::string_view name, void (*function)(Arg)) {
        Add(name, MulticastListener::Free<Payload<T, Arg>>(function));
    }
    template <class T>
    void Register(std::string_view name, const void* key, std::function<void(const T&)> callable) {
        Add(name, MulticastListener::Keyed<T>(key, std::move(callable)));
    }

    template <class T = void, class C, class Arg>
    void Unregister(std::string_view name, C* object, void (C::*method)(Arg)) {
        Remove(name, MulticastListener::Member<Payload<T, Arg>>(object, method));
    }
    template <class T = void, class C, class Arg>
    void Unregister(std::string_view name, const C* object, void (C::*method)(Arg) const) {
        Remove(name, MulticastListener::Member<Payload<T, Arg>>(object, method));
    }
    template <class T = void, class Arg>
    void Unregister(std::string_view name, void (*function)(Arg)) {
        Remove(name, MulticastListener::Free<Payload<T, Arg>>(function));
    }
    template <class T>
    void Unregister(std::string_view name, const void* key) {
        RemoveWhere(name, [key](const MulticastListener& l) { return l.HasKey<T>(key); });
    }

    template <class T>
    void Send(std::string_view name, const T& payload) {
        static_assert(!std::is_pointer_v<T> && !std::is_array_v<T>, "send text payloads as std::string");
        Dispatch(name, typeid(T), &payload);
    }
    // Text literals travel as std::string, the type their listeners take ("" for no information).
    void Send(std::string_view name, const char* payload) { Send<std::string>(name, std::string(payload)); }

    bool IsRegistered(std::string_view name) const { return _actions.contains(name); }
    size_t ListenerCount(std::string_view name) const;

private:
    template <class T, class Arg>
    using Payload = std::conditional_t<std::is_void_v<T>, std::remove_cvref_t<Arg>, T>;

    // The one parameter of a callable with a single, non-template call operator, or of a function.
    template <class M>
    struct MethodArg;
    template <class C, class R, class A>
    struct MethodArg<R (C::*)(A)> {
        using type = A;
    };
    template <class C, class R, class A>
    struct MethodArg<R (C::*)(A) const> {
        using type = A;
    };
    template <class C, class R, class A>
    struct MethodArg<R (C::*)(A) noexcept> {
        using type = A;
    };
    template <class C, class R, class A>
    struct MethodArg<R (C::*)(A) const noexcept> {
        using type = A;
    };
    template <class F>
    struct CallableArg : MethodArg<decltype(&F::operator())> {};
    template <class R, class A>
    struct CallableArg<R (*)(A)> {
        using type = A;
    };
    template <class R, class A>
    struct CallableArg<R(A)> {
        using type = A;
    };

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using ListenerSet = std::vector<MulticastListener>;

    void Add(std::string_view name, MulticastListener listener);
    void Remove(std::string_view name, const MulticastListener& listener);
    void RemoveWhere(std::string_view name, const std::function<bool(const MulticastListener&)>& match);
    void Dispatch(std::string_view name, const std::type_info& type, const void* payload) const;
    Engine::Subscription Hold(std::string_view name, std::uint64_t serial, MulticastListener listener);
    static void EndSubscription(void* bus, std::uint64_t serial);

    std::unordered_map<std::string, std::shared_ptr<const ListenerSet>, NameHash, std::equal_to<>> _actions;
    // The name each live subscription listens under, by serial.
    std::unordered_map<std::uint64_t, std::string> _subscriptionNames;
    std::uint64_t _lastSerial = 0;
    // Subscriptions hold this weakly: the bus itself, without ownership.
    std::shared_ptr<MulticastProxy> _lifetime;
};

} // namespace KorvFramework
