#pragma once

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

#include <memory>

namespace Engine {

enum class ImageType { Simple, Sliced };

// A sprite (or, without one, a plain rectangle) tinted by the colour. Sliced images keep the
// sprite's border unscaled and stretch the middle.
class Image : public Graphic, public LayoutSource {
    KC_COMPONENT(Image)

public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    ImageType Type() const { return _type; }
    void SetType(ImageType type);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value);

    // The sprite's own size; zero without a sprite.
    Vector2 PreferredSize() override;
    void SetNativeSize();

protected:
    const Texture* MainTexture() const override { return _sprite ? _sprite->texture.get() : nullptr; }
    void OnPopulateMesh(Mesh& mesh, float pixelScale) override;

private:
    void PopulateSliced(Mesh& mesh, Color32 color) const;

    std::shared_ptr<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    bool _fillCenter = true;
};

} // namespace Engine
