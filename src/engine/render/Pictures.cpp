#include "engine/render/Pictures.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Own(SDL_Surface* surface)
{
    if (!surface)
        throw Fault("the picture cannot be read: {}", SDL_GetError());
    return {surface, SDL_FreeSurface};
}

Color32* GetRowFromBottom(const SDL_Surface& surface, int y)
{
    return reinterpret_cast<Color32*>(static_cast<char*>(surface.pixels) + (surface.h - 1 - y) * surface.pitch);
}

int ReadBigEndian(std::string_view bytes, std::size_t at, std::size_t length)
{
    if (at + length > bytes.size())
        throw Fault("the picture is cut short");
    std::uint32_t number = 0;
    for (const unsigned char byte : bytes.substr(at, length))
        number = number << 8 | byte;
    return ToInt(number);
}

Vector2Int ReadPngSize(std::string_view bytes)
{
    if (ReadBigEndian(bytes, 12, 4) != ReadBigEndian("IHDR", 0, 4))
        throw Fault("the PNG has no header");
    return {ReadBigEndian(bytes, 16, 4), ReadBigEndian(bytes, 20, 4)};
}

Vector2Int ReadJpegSize(std::string_view bytes)
{
    for (std::size_t at = 2; ReadBigEndian(bytes, at, 1) == 0xff;) {
        const int marker = ReadBigEndian(bytes, at + 1, 1);
        const bool isTable = marker == 0xc4 || marker == 0xc8 || marker == 0xcc;
        if (marker < 0xc0 || (marker >= 0xd0 && marker <= 0xda)) // These have no place before the frame's header.
            break;
        if (marker <= 0xcf && !isTable)
            return {ReadBigEndian(bytes, at + 7, 2), ReadBigEndian(bytes, at + 5, 2)};
        at += marker == 0xff ? 1 : 2 + ReadBigEndian(bytes, at + 2, 2);
    }
    throw Fault("the JPEG has no header");
}

std::size_t AppendToString(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count)
{
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

} // namespace

bool IsNamedAsPicture(std::string_view path)
{
    const std::string lower = ToLower(path);
    return std::ranges::any_of(kPictureExtensions,
                               [&](std::string_view extension) { return lower.ends_with(extension); });
}

bool BeginsAsPicture(std::string_view bytes)
{
    return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xff\xd8");
}

void PrepareToDecodePictures()
{
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

Vector2Int ReadPictureSize(std::string_view bytes)
{
    const bool isPng = bytes.starts_with("\x89PNG\r\n\x1a\n");
    if ((!isPng && !bytes.starts_with("\xff\xd8")) || bytes.size() > INT_MAX)
        throw Fault("the picture is neither a PNG nor a JPEG");
    const Vector2Int declared = isPng ? ReadPngSize(bytes) : ReadJpegSize(bytes);
    Texture::CheckSize(declared.x, declared.y);
    return declared;
}

Picture DecodePicture(std::string_view bytes)
{
    ReadPictureSize(bytes);
    const bool isPng = bytes.starts_with("\x89PNG\r\n\x1a\n");
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    const Surface decoded = Own(isPng ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadJPG_RW(stream.get()));
    const Surface rgba = Own(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));

    Picture picture{{rgba->w, rgba->h}};
    picture.pixels.reserve(static_cast<std::size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const Color32* row = GetRowFromBottom(*rgba, y);
        picture.pixels.insert(picture.pixels.end(), row, row + rgba->w);
    }
    return picture;
}

std::string EncodePng(const Picture& picture)
{
    const Vector2Int size = picture.size;
    const Surface surface = Own(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < size.y; ++y)
        std::copy_n(picture.pixels.begin() + y * size.x, size.x, GetRowFromBottom(*surface, y));

    std::string png;
    SDL_RWops stream{};
    stream.write = AppendToString;
    stream.hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(surface.get(), &stream, 0) != 0)
        throw Fault("the picture cannot be encoded: {}", SDL_GetError());
    return png;
}

} // namespace engine
