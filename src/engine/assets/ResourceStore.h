#pragma once

#include "engine/assets/AssetStore.h"

namespace engine {

/// The files behind Resources.
class ResourceStore final : public AssetStore {
public:
    bool HasFile(std::string_view path) const override;
    std::string Read(std::string_view path) const override;
};

} // namespace engine
