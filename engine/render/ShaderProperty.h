#pragma once
#include <string>
#include <string_view>

namespace Engine {

/// Shader property names interned to small integers, so per-frame lookups compare numbers.
class ShaderProperty {
public:
    /// "_BaseColor": tint multiplied into the surface colour.
    static constexpr int BaseColor = 0;
    /// "_FinalColor": flash colour blended over the lit colour by its alpha.
    static constexpr int FinalColor = 1;
    /// "_BaseMap": the surface texture.
    static constexpr int BaseMap = 2;
    /// "_BaseMap_ST": texture scale (xy) and offset (zw).
    static constexpr int BaseMapST = 3;

    /// The id of a name (interned on first use; later calls allocate nothing).
    static int ToId(std::string_view name);
    static const std::string& Name(int id);
};

} // namespace Engine
