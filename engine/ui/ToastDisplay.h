#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Color.h"
#include "engine/core/WeakPtr.h"

#include <string>

namespace Engine {

class SceneObject;
class Text;

enum class ToastPosition { TopCenter, MiddleCenter };

// One short message over everything, for a while. A new toast replaces the one showing. It lives
// on its own canvas that survives scene changes and never takes pointers. Main thread.
class ToastDisplay {
public:
    static constexpr Color kBackground{0, 0, 0, 0.65f};
    static constexpr int kSortingOrder = 32000;

    static ToastDisplay& Instance();

    void Show(const std::string& message, double seconds, ToastPosition position,
              Color background = kBackground);
    void Dismiss();
    bool IsShowing() const;
    std::string CurrentText() const;
    ToastPosition CurrentPosition() const { return _position; }
    // The toast box, null before the first toast.
    SceneObject* Box() const { return _box.Get(); }

private:
    ToastDisplay() = default;
    void EnsureBuilt();
    void Tick();

    WeakPtr<SceneObject> _root;
    WeakPtr<SceneObject> _box;
    WeakPtr<Text> _text;
    ToastPosition _position = ToastPosition::TopCenter;
    double _hideAt = 0;
    SubscriptionToken _hook = 0;
};

} // namespace Engine
