#pragma once

#include "engine/core/Vector2.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;

// Vertex channels beyond position, colour and uv that a canvas hands to the shaders of its graphics.
enum class ShaderChannels : unsigned {
    None = 0,
    TexCoord1 = 1,
    TexCoord2 = 2,
    TexCoord3 = 4,
    Normal = 8,
    Tangent = 16,
};
constexpr ShaderChannels operator|(ShaderChannels a, ShaderChannels b) {
    return static_cast<ShaderChannels>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr ShaderChannels operator&(ShaderChannels a, ShaderChannels b) {
    return static_cast<ShaderChannels>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasAllChannels(ShaderChannels set, ShaderChannels wanted) {
    return (set & wanted) == wanted;
}

// The root of a drawn interface tree. A root canvas spans the screen: its rectangle is the screen
// size divided by the scale factor (from a CanvasScaler on the same object, else 1). A canvas below
// another with overrideSorting draws and takes pointers in its own sorting turn, above lower orders.
class Canvas : public Component {
    KC_COMPONENT(Canvas)

public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value);

    // Channels its graphics' shaders may read; a graphic under a canvas without them is drawn plainly.
    ShaderChannels AdditionalShaderChannels() const { return _channels; }
    void SetAdditionalShaderChannels(ShaderChannels channels) { _channels = channels; }

    float ScaleFactor() const;
    // Fits a root canvas to a screen of this many pixels.
    void ApplyScreenSize(Vector2 screenPixels);
    bool IsRootCanvas() const;
    // Draws in its own turn: a root canvas, or a nested one with overrideSorting.
    bool IsSortingRoot() const { return IsRootCanvas() || _overrideSorting; }
    Canvas* Root() const;
    // Screen pixels (y down) to canvas units (y up) and back.
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 point) const;

    static Canvas* RootCanvasOf(const SceneObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    ShaderChannels _channels = ShaderChannels::None;
    float _scaleFactor = 1;
    Vector2 _screen{540, 960};
};

} // namespace Engine
