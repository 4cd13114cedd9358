#include "engine/ui/RawImage.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect uv) {
    _uvRect = uv;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(Mesh& mesh, float) {
    mesh.AddQuad(GetRectTransform().LocalRect(), Color32::FromColor(GetColor()), _uvRect);
}

KC_COMPONENT_FIELDS(RawImage) {
    type.Field("texture", &RawImage::SetTexture).Field("uvRect", &RawImage::SetUvRect);
}

} // namespace Engine
