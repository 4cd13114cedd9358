#pragma once

#include "engine/render/Texture.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine {

// A whole texture (or the part uvRect selects, in 0..1 with y down) stretched over the rectangle.
class RawImage : public Graphic {
    KC_COMPONENT(RawImage)

public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect UvRect() const { return _uvRect; }
    void SetUvRect(Rect uv);

protected:
    const Texture* MainTexture() const override { return _texture.get(); }
    void OnPopulateMesh(Mesh& mesh, float pixelScale) override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

} // namespace Engine
