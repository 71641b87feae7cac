/*
 * Keeps a table of layer names and translates between name, number and mask, with -1 or 0 for an
 * unknown name.
 */
#include "engine/scene/Layers.h"

#include "engine/core/Fault.h"

#include <algorithm>

namespace engine {

Layers::Layers()
{
    SetName(0, "Default");
    SetName(5, "UI");
}

void Layers::SetName(int layer, std::string name)
{
    CheckIndex(layer, kCount);
    m_Names[layer] = std::move(name);
}

std::string Layers::LayerToName(int layer) const
{
    return layer >= 0 && layer < kCount ? m_Names[layer] : std::string();
}

int Layers::NameToLayer(std::string_view name) const
{
    const auto found = std::find(m_Names.begin(), m_Names.end(), name);
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    return name.empty() || found == m_Names.end() ? -1 : static_cast<int>(found - m_Names.begin());
}

LayerMask Layers::NameToMask(std::string_view name) const
{
    const int layer = NameToLayer(name);
    // "UI" is layer 5 and gives 32. The shift is unsigned because layer 31 lands on the sign bit.
    return layer < 0 ? 0 : static_cast<LayerMask>(1u << layer);
}

} // namespace engine
