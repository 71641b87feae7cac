#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Picture {
    Vector2Int size;
    /// Row by row from the bottom.
    std::vector<Color32> pixels;
};

/// PNG or JPEG. Raises with the reason, and for a size that no texture can have before taking the memory for it.
Picture DecodePicture(std::string_view bytes);
/// Whether a file is a picture, or a damaged one: it is named as one or begins as one does. A text is neither.
bool IsPictureFile(std::string_view path, std::string_view bytes);

std::string EncodePng(const Picture& picture);

} // namespace engine
