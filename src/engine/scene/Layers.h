#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

/// One bit for each layer.
using LayerMask = int;
inline constexpr LayerMask kAllLayers = -1;

inline bool HasLayer(LayerMask mask, int layer)
{
    return (static_cast<unsigned>(mask) >> layer & 1) != 0;
}

/// The names of the 32 object layers. Layer 0 is "Default" and layer 5 is "UI"; the game names the rest.
class Layers {
public:
    static constexpr int kCount = 32;

    Layers();

    void SetName(int layer, std::string name);
    /// Empty for a layer without a name, and for a number that is no layer.
    std::string LayerToName(int layer) const;
    /// -1 for a name that no layer has.
    int NameToLayer(std::string_view name) const;
    /// 0 for a name that no layer has.
    LayerMask NameToMask(std::string_view name) const;

private:
    std::array<std::string, kCount> m_Names;
};

} // namespace engine
