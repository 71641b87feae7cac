#pragma once

#include "engine/core/Math.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Picture {
    Vector2Int size;
    /// Row by row from the bottom.
    std::vector<Color32> pixels;
};

/// Sets the decoders up. DecodePicture does that itself, but not safely while another thread does it too, so call this
/// once before it runs on more than one.
void PrepareToDecodePictures();

/// PNG or JPEG, on any thread. Raises with the reason, and for a size that no texture can have before taking the memory
/// for it.
Picture DecodePicture(std::string_view bytes);
/// The size that the file's header gives, without decoding it. Raises as DecodePicture does for a file that is no
/// picture, or for a size that no texture can have.
Vector2Int ReadPictureSize(std::string_view bytes);
/// The endings of the names of pictures, in lower case.
inline constexpr std::array<std::string_view, 3> kPictureExtensions{".png", ".jpg", ".jpeg"};

/// A file that is neither named nor made as a picture holds another class of asset: a text is neither, a damaged
/// picture is one or the other.
bool IsNamedAsPicture(std::string_view path);
bool BeginsAsPicture(std::string_view bytes);

std::string EncodePng(const Picture& picture);

} // namespace engine
