#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace KorvFramework {

// One listener of the event bus: a type-erased call of `void(const T&)` plus the identity the
// bus compares listeners by. Two listeners are equal when they call the same member function on
// the same object, the same free function, or carry the same owner key and a callable of the same
// type (the std::function form, where the callable itself cannot be compared: two different
// lambdas of one owner stay two listeners). A listener behind a subscription is equal only to
// itself (its serial number).
//
// Calling one never allocates: the target is stored inline (a member-function pointer or a
// function pointer) or, for the callable forms, kept alive by a shared_ptr made when the
// listener was registered.
class MulticastListener {
public:
    template <class T, class C, class Arg>
    static MulticastListener Member(C* object, void (C::*method)(Arg));
    template <class T, class C, class Arg>
    static MulticastListener Member(const C* object, void (C::*method)(Arg) const);
    template <class T, class Arg>
    static MulticastListener Free(void (*function)(Arg));
    template <class T>
    static MulticastListener Keyed(const void* key, std::function<void(const T&)> callable);
    // The listener of one subscription, told apart from every other by `serial`.
    template <class T>
    static MulticastListener Serial(std::uint64_t serial, std::function<void(const T&)> callable);

    const std::type_info& PayloadType() const { return *_payloadType; }
    void Invoke(const void* payload) const { _invoke(*this, payload); }

    // Registered with Keyed under `key` for payload type T.
    template <class T>
    bool HasKey(const void* key) const {
        return _kind == Kind::Keyed && _object == key && *_payloadType == typeid(T);
    }
    bool HasSerial(std::uint64_t serial) const;

    bool operator==(const MulticastListener& other) const;

private:
    enum class Kind : unsigned char { Member, Free, Keyed, Serial };

    template <class T>
    static MulticastListener Wrapping(std::function<void(const T&)> callable);

    using Invoker = void (*)(const MulticastListener&, const void* payload);
    // The largest pointer-to-member-function on the supported ABIs is two pointers wide.
    static constexpr size_t TargetSize = 2 * sizeof(void*);

    template <class Target>
    void StoreTarget(const Target& target);
    template <class Target>
    Target LoadTarget() const;

    Invoker _invoke = nullptr;
    Kind _kind = Kind::Member;
    const std::type_info* _payloadType = nullptr;
    // Type of the stored target (method pointer type, function pointer type or callable type):
    // equal bytes only mean the same target when the types match too.
    const std::type_info* _targetType = nullptr;
    const void* _object = nullptr;
    alignas(void*) unsigned char _target[TargetSize] = {};
    std::shared_ptr<const std::function<void(const void*)>> _callable;
};

template <class Target>
void MulticastListener::StoreTarget(const Target& target) {
    static_assert(sizeof(Target) <= TargetSize, "listener target does not fit");
    static_assert(std::is_trivially_copyable_v<Target>);
    std::memcpy(_target, &target, sizeof(Target));
}

template <class Target>
Target MulticastListener::LoadTarget() const {
    Target target;
    std::memcpy(&target, _target, sizeof(Target));
    return target;
}

template <class T, class C, class Arg>
MulticastListener MulticastListener::Member(C* object, void (C::*method)(Arg)) {
    static_assert(std::is_same_v<std::remove_cvref_t<Arg>, T>,
                  "listener parameter must take the payload type");
    MulticastListener listener;
    listener._payloadType = &typeid(T);
    listener._targetType = &typeid(method);
    listener._object = object;
    listener.StoreTarget(method);
    listener._invoke = [](const MulticastListener& self, const void* payload) {
        auto* target = static_cast<C*>(const_cast<void*>(self._object));
        (target->*self.LoadTarget<void (C::*)(Arg)>())(*static_cast<const T*>(payload));
    };
    return listener;
}

template <class T, class C, class Arg>
MulticastListener MulticastListener::Member(const C* object, void (C::*method)(Arg) const) {
    static_assert(std::is_same_v<std::remove_cvref_t<Arg>, T>,
                  "listener parameter must take the payload type");
    MulticastListener listener;
    listener._payloadType = &typeid(T);
    listener._targetType = &typeid(method);
    listener._object = object;
    listener.StoreTarget(method);
    listener._invoke = [](const MulticastListener& self, const void* payload) {
        auto* target = static_cast<const C*>(self._object);
        (target->*self.LoadTarget<void (C::*)(Arg) const>())(*static_cast<const T*>(payload));
    };
    return listener;
}

template <class T, class Arg>
MulticastListener MulticastListener::Free(void (*function)(Arg)) {
    static_assert(std::is_same_v<std::remove_cvref_t<Arg>, T>,
                  "listener parameter must take the payload type");
    MulticastListener listener;
    listener._kind = Kind::Free;
    listener._payloadType = &typeid(T);
    listener._targetType = &typeid(function);
    listener.StoreTarget(function);
    listener._invoke = [](const MulticastListener& self, const void* payload) {
        self.LoadTarget<void (*)(Arg)>()(*static_cast<const T*>(payload));
    };
    return listener;
}

template <class T>
MulticastListener MulticastListener::Wrapping(std::function<void(const T&)> callable) {
    MulticastListener listener;
    listener._payloadType = &typeid(T);
    listener._targetType = &callable.target_type();
    listener._callable = std::make_shared<const std::function<void(const void*)>>(
        [callable = std::move(callable)](const void* payload) { callable(*static_cast<const T*>(payload)); });
    listener._invoke = [](const MulticastListener& self, const void* payload) { (*self._callable)(payload); };
    return listener;
}

template <class T>
MulticastListener MulticastListener::Keyed(const void* key, std::function<void(const T&)> callable) {
    MulticastListener listener = Wrapping<T>(std::move(callable));
    listener._kind = Kind::Keyed;
    listener._object = key;
    return listener;
}

template <class T>
MulticastListener MulticastListener::Serial(std::uint64_t serial, std::function<void(const T&)> callable) {
    MulticastListener listener = Wrapping<T>(std::move(callable));
    listener._kind = Kind::Serial;
    listener._targetType = &typeid(std::uint64_t);
    listener.StoreTarget(serial);
    return listener;
}

} // namespace KorvFramework
