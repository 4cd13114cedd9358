/*
 * Builds the mesh of an image: one quad for a plain rectangle or a simple sprite, or a grid of
 * nine for a sliced one. The setters mark the mesh dirty, and the next GetMesh call in Graphic
 * then reaches OnPopulateMesh.
 */
#include "engine/ui/Image.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(ImageType type) {
    _type = type;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    _fillCenter = value;
    SetVerticesDirty();
}

Vector2 Image::PreferredSize() {
    return _sprite ? _sprite->rect.Size() : Vector2{};
}

void Image::SetNativeSize() {
    if (_sprite) {
        // Does nothing without a sprite, so the rectangle is not collapsed to zero.
        GetRectTransform().SetSize(_sprite->rect.Size());
    }
}

void Image::OnPopulateMesh(Mesh& mesh, float) {
    const Color32 color = Color32::FromColor(GetColor());
    const Rect rect = GetRectTransform().LocalRect();
    if (!_sprite) {
        mesh.AddQuad(rect, color, {0, 0, 1, 1});
        return;
    }
    // A sliced image whose sprite has no border is drawn as a simple one.
    if (_type == ImageType::Sliced && _sprite->HasBorder()) {
        PopulateSliced(mesh, color);
        return;
    }
    const float tw = static_cast<float>(_sprite->texture->Width());
    const float th = static_cast<float>(_sprite->texture->Height());
    const Rect& s = _sprite->rect;
    // Divides the sprite's pixel rectangle by the texture size, so a sprite that is part of a
    // larger texture samples only its own area.
    mesh.AddQuad(rect, color, {s.x / tw, s.y / th, s.width / tw, s.height / th});
}

// Lays a 4x4 grid of vertices along the border lines and joins them into nine quads.
void Image::PopulateSliced(Mesh& mesh, Color32 color) const {
    const Rect rect = GetRectTransform().LocalRect();
    const Sprite& sp = *_sprite;
    const float tw = static_cast<float>(sp.texture->Width());
    const float th = static_cast<float>(sp.texture->Height());
    // Borders shrink evenly when the rectangle is smaller than both together.
    const float sx = std::min(1.0f, rect.width / std::max(sp.borderLeft + sp.borderRight, 1e-3f));
    // Borders of 30 and 30 in a height of 30 give 0.5, so each shrinks to 15. The 1e-3 avoids
    // dividing by zero when this axis has no border.
    const float sy = std::min(1.0f, rect.height / std::max(sp.borderBottom + sp.borderTop, 1e-3f));
    // The border lines in the graphic's space, left to right. Only these positions shrink; the
    // texture coordinates below keep the full border.
    const float xs[4] = {rect.x, rect.x + sp.borderLeft * sx, rect.x + rect.width - sp.borderRight * sx,
                         rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + sp.borderBottom * sy, rect.y + rect.height - sp.borderTop * sy,
                         rect.y + rect.height};
    const float us[4] = {sp.rect.x / tw, (sp.rect.x + sp.borderLeft) / tw,
                         (sp.rect.x + sp.rect.width - sp.borderRight) / tw, (sp.rect.x + sp.rect.width) / tw};
    // Texture rows run downwards: the bottom edge of the sprite is its last row.
    const float vs[4] = {(sp.rect.y + sp.rect.height) / th,
                         (sp.rect.y + sp.rect.height - sp.borderBottom) / th, (sp.rect.y + sp.borderTop) / th,
                         sp.rect.y / th};
    // Indices are offset by the vertices already in the mesh.
    const auto first = static_cast<std::int32_t>(mesh.vertices.size());
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            mesh.vertices.push_back({{xs[col], ys[row]}, color, {us[col], vs[row]}});
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Skips the middle quad only; its four corners belong to the neighbouring quads too.
            if (!_fillCenter && row == 1 && col == 1) {
                continue;
            }
            // The quad's lower left vertex; a + 4 is the one above it, since each row holds four.
            // For row 1, column 2 that is 6, with 10 above.
            const std::int32_t a = first + row * 4 + col;
            mesh.AddTriangle(a, a + 4, a + 5);
            mesh.AddTriangle(a + 5, a + 1, a);
        }
    }
}

template <>
struct EnumNames<ImageType> {
    // The numbers must follow the declaration order of ImageType.
    static constexpr std::array<std::pair<std::string_view, int>, 2> values{{{"Simple", 0}, {"Sliced", 1}}};
};

KC_COMPONENT_FIELDS(Image) {
    type.Field("sprite", &Image::SetSprite)
        .Field("imageType", &Image::SetType)
        .Field("fillCenter", &Image::SetFillCenter);
}

} // namespace Engine
