#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/WeakPtr.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace KorvFramework {

// A mask in its colour with a hole with rounded corners over inner_trans (grown by padding on
// every side), used to spotlight one control: taps inside inner_trans's rectangle pass to what
// lies below, taps elsewhere on the mask stop here. Without inner_trans (or once it is destroyed)
// the mask is a filled rectangle that catches every tap on it; with ShowHollowOut off it is drawn
// filled but still lets taps through inside inner_trans.
//
// The corners are taken again whenever the mesh is rebuilt (a field or the mask's size changed)
// and, with realtimeRefresh, every frame, so a hole that follows a moving control needs it.
// Mesh: 8 vertices and 2 triangles filled; 8 + 4 × (TriangleNum + 2) vertices and
// 8 + 4 × TriangleNum triangles with the hole. Main thread.
class UIHollowOutImage : public Engine::Graphic {
    KC_COMPONENT(UIHollowOutImage)

public:
    static constexpr float DefaultRadius = 10;
    static constexpr int DefaultTriangleNum = 6;

    // Corner radius of the hole; a negative radius draws square corners.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // Triangles per rounded corner; fewer than 1 build as 1.
    int TriangleNum() const { return _triangleNum; }
    void SetTriangleNum(int count);
    float Padding() const { return _padding; }
    void SetPadding(float padding);
    bool ShowHollowOut() const { return _showHollowOut; }
    void SetShowHollowOut(bool show);
    // The element the hole follows; null for none.
    Engine::SceneObject* inner_trans() const { return _innerTrans.Get(); }
    void SetInnerTrans(Engine::SceneObject* inner);
    // The rectangle the mask covers; its own when null.
    Engine::SceneObject* outer_trans() const { return _outerTrans.Get(); }
    void SetOuterTrans(Engine::SceneObject* outer);
    bool realtimeRefresh = false;

    // The hole's and the mask's corners in the mask's own space, as of the last refresh.
    Engine::Vector2 inner_rt() const { return _innerRt; }
    Engine::Vector2 inner_lb() const { return _innerLb; }
    Engine::Vector2 outer_rt() const { return _outerRt; }
    Engine::Vector2 outer_lb() const { return _outerLb; }

    // Takes the corners from the rectangles now.
    void RefreshView();
    // Inside the mask and, when inner_trans is set, outside its rectangle.
    bool RaycastHit(Engine::Vector2 canvasPoint) const override;

protected:
    void Start() override;
    void Update() override;
    void OnPopulateMesh(Engine::Mesh& mesh, float pixelScale) override;

private:
    float _radius = DefaultRadius;
    int _triangleNum = DefaultTriangleNum;
    float _padding = 0;
    bool _showHollowOut = true;
    Engine::WeakPtr<Engine::SceneObject> _innerTrans;
    Engine::WeakPtr<Engine::SceneObject> _outerTrans;
    Engine::Vector2 _innerRt{}, _innerLb{}, _outerRt{}, _outerLb{};
};

} // namespace KorvFramework
