#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The shaders the renderer knows by name. A graphic without a material, or with a shader the
// renderer does not know, is drawn as its plain mesh.
namespace Shaders {
// Draws each triangle's glyph inside the texture box of uv1 (min) and uv2 (max), with an outline
// normal.z units wide in the colour (uv3.x, uv3.y, tangent.z, tangent.w) around it. Needs the
// canvas channels TexCoord1, TexCoord2, TexCoord3, Normal and Tangent.
inline constexpr std::string_view OutlineEx = "Korv/OutlineEx";
} // namespace Shaders

struct Material {
    std::string shader;
};

} // namespace Engine
