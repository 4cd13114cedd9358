#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace Engine {

class Canvas;
class SceneObject;

// Keeps the enabled canvases and lays them out once per frame (LateUpdate), after game code ran:
// root canvases take the screen size, then content size fitters (children first) and layout groups
// (parents first) place their objects. Main thread.
class UISystem {
public:
    static UISystem& Instance();

    Vector2 ScreenSize() const { return _screen; }
    void SetScreenSize(Vector2 pixels);
    // The part of the screen clear of notches and rounded corners, in screen pixels with the origin
    // at the lower left (x, y is the lower-left corner): the whole screen less the insets, which a
    // platform (or a test simulating a phone) sets in pixels from each edge. Negative insets count as 0.
    Rect SafeArea() const;
    struct SafeInsets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    SafeInsets SafeAreaInsets() const { return _insets; }
    void SetSafeAreaInsets(SafeInsets insets);

    // Canvases that draw in their own turn, lowest sorting order first (registration order on ties).
    const std::vector<Canvas*>& SortedCanvases();
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    void MarkCanvasOrderDirty() { _orderDirty = true; }

    // Runs the layout now; the frame hook calls it, and so do input and drawing outside frames.
    void UpdateLayout();

private:
    UISystem() = default;
    void EnsureInstalled();
    static void FitPass(SceneObject& object);
    static void GroupPass(SceneObject& object);

    Vector2 _screen{540, 960};
    SafeInsets _insets;
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _sorted;
    bool _orderDirty = true;
    SubscriptionToken _hook = 0;
};

} // namespace Engine
