#pragma once

#include "engine/core/Math.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Picture {
    Vector2Int size;
    /// Red, green, blue and alpha, a byte each, row by row from the bottom: as a texture takes them.
    std::vector<std::uint8_t> rgba;
};

/// PNG or JPEG, of any kind but CMYK, on any thread. Raises with the reason when any of it cannot be decoded, a file
/// cut short too, and, before taking the memory, for a size that no texture can have or of more than 2^24 pixels.
Picture DecodePicture(std::string_view bytes);
/// The size that the file's header gives, without decoding the rest. Raises as DecodePicture does for a file that is no
/// picture, for a damaged header, or for a size that it would refuse.
Vector2Int ReadPictureSize(std::string_view bytes);
/// The endings of the names of pictures, in lower case.
inline constexpr std::array<std::string_view, 3> kPictureExtensions{".png", ".jpg", ".jpeg"};

/// A file that is neither named nor made as a picture holds another class of asset: a text is neither, a damaged
/// picture is one or the other.
bool IsNamedAsPicture(std::string_view path);
bool BeginsAsPicture(std::string_view bytes);

std::string EncodePng(const Picture& picture);

} // namespace engine
