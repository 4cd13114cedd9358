#pragma once

#include "engine/core/Color.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace KorvFramework {

// An outline around a text's (or an image's) glyphs, drawn by the renderer's "Korv/OutlineEx"
// shader: each triangle grows by OutlineWidth on every side and carries its texture box (uv1, uv2),
// the width (normal.z) and the colour (uv3.xy = red, green; tangent.zw = blue, alpha). When it is
// created it gives its graphic that material and adds the channels the shader reads to the canvas.
// Main thread.
class OutlineEx : public Engine::MeshModifier {
    KC_COMPONENT(OutlineEx)

public:
    static constexpr Engine::ShaderChannels RequiredChannels =
        Engine::ShaderChannels::TexCoord1 | Engine::ShaderChannels::TexCoord2 |
        Engine::ShaderChannels::TexCoord3 | Engine::ShaderChannels::Normal | Engine::ShaderChannels::Tangent;

    Engine::Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(Engine::Color color);
    int OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(int width);

    // Replaces the mesh by its processed triangle stream; a mesh of fewer than three vertices stays.
    void ModifyMesh(Engine::Mesh& mesh) override;
    // The processing on a triangle stream (three vertices a triangle); a trailing partial
    // triangle and a list of fewer than three vertices are left as they are.
    static void ProcessVertices(std::vector<Engine::UIVertex>& vertices, float width, Engine::Color color);

protected:
    void Awake() override;

private:
    void EnsureCanvasChannels() const;

    Engine::Color _outlineColor = Engine::Color::White();
    int _outlineWidth = 1;
    std::vector<Engine::UIVertex> m_VetexList;
};

} // namespace KorvFramework
