/*
 * Keeps one process-wide table of layer names in which the index is the layer number and an empty
 * string marks an unnamed slot. Lookups, renames and the reset all work on that table, while a
 * mask is a plain number that keeps its old bits after a rename.
 */
#include "engine/scene/Layers.h"

#include <stdexcept>

namespace Engine {

namespace {
std::array<std::string, Layers::kCount> DefaultNames()
{
    std::array<std::string, Layers::kCount> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Obstacle";
    names[9] = "Interactable";
    names[10] = "Character";
    return names;
}
} // namespace

std::array<std::string, Layers::kCount>& Layers::Names()
{
    static std::array<std::string, kCount> names = DefaultNames();
    return names;
}

int Layers::NameToLayer(std::string_view name)
{
    const auto& names = Names();
    // The lowest number wins when two layers share a name, and an empty name gives -1 rather than
    // the first unnamed slot.
    for (int i = 0; i < kCount; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer)
{
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Names()[layer] : empty;
}

void Layers::SetName(int layer, std::string name)
{
    if (layer < 0 || layer >= kCount) throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
    Names()[layer] = std::move(name);
}

unsigned Layers::Mask(std::initializer_list<std::string_view> names)
{
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) throw std::invalid_argument("no layer is named '" + std::string(name) + "'");
        // With the default names, Water (4) and UI (5) give 16 | 32 = 48; an empty list gives 0.
        mask |= 1u << layer;
    }
    return mask;
}

void Layers::ResetToDefaults() { Names() = DefaultNames(); }

} // namespace Engine
