#include "engine/render/Pictures.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture.h"

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xff\xd8";
constexpr std::size_t kBytesPerPixel = 4;
// 64 MiB decoded. Either side may be as long as a texture's, but not both.
constexpr std::int64_t kMostPixels = std::int64_t{1} << 24;
// What a PNG's text, colour profile and other extra chunks may take, decompressed, while it decodes.
constexpr std::size_t kMostExtraBytes = std::size_t{1} << 23;

void CheckDecodable(Vector2Int size)
{
    Texture::CheckSize(size.x, size.y);
    if (std::int64_t{size.x} * size.y > kMostPixels)
        throw Fault("a picture of {} x {} pixels is too large to decode: it may have {} pixels at most", size.x, size.y,
                    kMostPixels);
}

class PngDecoder {
public:
    explicit PngDecoder(std::string_view bytes)
    {
        if (!m_Context)
            throw std::bad_alloc();
        Check(spng_set_chunk_limits(m_Context.get(), kMostExtraBytes, kMostExtraBytes));
        // As other decoders do, an extra chunk that fails its check is left out, and only a damaged picture fails.
        Check(spng_set_crc_action(m_Context.get(), SPNG_CRC_ERROR, SPNG_CRC_DISCARD));
        Check(spng_set_png_buffer(m_Context.get(), bytes.data(), bytes.size()));
    }

    Vector2Int ReadSize()
    {
        spng_ihdr header{};
        Check(spng_get_ihdr(m_Context.get(), &header));
        const Vector2Int size{ToInt(header.width), ToInt(header.height)};
        CheckDecodable(size);
        return size;
    }

    Picture Decode()
    {
        Picture picture{ReadSize()};
        const std::size_t rowSize = kBytesPerPixel * picture.size.x;
        picture.rgba.resize(rowSize * picture.size.y);
        // Row by row, so that each lands where a texture wants it, and an interlaced one pass by pass.
        Check(
            spng_decode_image(m_Context.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
        for (;;) {
            spng_row_info row{};
            int result = spng_get_row_info(m_Context.get(), &row);
            if (result == 0)
                result = spng_decode_row(m_Context.get(),
                                         picture.rgba.data() + rowSize * (picture.size.y - 1 - row.row_num), rowSize);
            if (result == SPNG_EOI) {
                Check(spng_decode_chunks(m_Context.get()));
                return picture;
            }
            Check(result);
        }
    }

private:
    static void Check(int result)
    {
        if (result != 0)
            throw Fault("the PNG cannot be decoded: {}", spng_strerror(result));
    }

    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> m_Context{spng_ctx_new(0), spng_ctx_free};
};

class JpegDecoder {
public:
    explicit JpegDecoder(std::string_view bytes)
        : m_Bytes(reinterpret_cast<const unsigned char*>(bytes.data())), m_Length(bytes.size())
    {
        if (!m_Handle)
            throw Fault("the JPEG cannot be decoded: {}", tjGetErrorStr2(nullptr));
    }

    Vector2Int ReadSize()
    {
        Vector2Int size;
        int subsampling = 0;
        int colours = 0;
        Check(tjDecompressHeader3(m_Handle.get(), m_Bytes, m_Length, &size.x, &size.y, &subsampling, &colours));
        // The library takes a file that ends before any frame for one of tables alone, which holds no picture.
        if (size == Vector2Int())
            throw Fault("the JPEG holds no picture");
        CheckDecodable(size);
        return size;
    }

    Picture Decode()
    {
        Picture picture{ReadSize()};
        picture.rgba.resize(kBytesPerPixel * picture.size.x * picture.size.y);
        // What the library calls a warning, such as data that ends early, fails the picture too, and so does a
        // progressive file of too many scans: each costs a pass over the whole picture, and may take a few bytes.
        Check(tjDecompress2(m_Handle.get(), m_Bytes, m_Length, picture.rgba.data(), picture.size.x, 0, picture.size.y,
                            TJPF_RGBA, TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS));
        return picture;
    }

private:
    void Check(int result) const
    {
        if (result != 0)
            throw Fault("the JPEG cannot be decoded: {}", tjGetErrorStr2(m_Handle.get()));
    }

    const unsigned char* m_Bytes;
    unsigned long m_Length;
    std::unique_ptr<void, decltype(&tjDestroy)> m_Handle{tjInitDecompress(), tjDestroy};
};

bool IsPng(std::string_view bytes)
{
    return bytes.starts_with(kPngSignature);
}

void CheckIsPicture(std::string_view bytes)
{
    if (!BeginsAsPicture(bytes))
        throw Fault("the picture is neither a PNG nor a JPEG");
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
    return IsPng(bytes) || bytes.starts_with(kJpegStart);
}

Vector2Int ReadPictureSize(std::string_view bytes)
{
    CheckIsPicture(bytes);
    return IsPng(bytes) ? PngDecoder(bytes).ReadSize() : JpegDecoder(bytes).ReadSize();
}

Picture DecodePicture(std::string_view bytes)
{
    CheckIsPicture(bytes);
    return IsPng(bytes) ? PngDecoder(bytes).Decode() : JpegDecoder(bytes).Decode();
}

std::string EncodePng(const Picture& picture)
{
    const Vector2Int size = picture.size;
    const std::size_t rowSize = kBytesPerPixel * size.x;
    if (picture.rgba.size() != rowSize * size.y)
        throw Fault("{} bytes are no picture of {} x {}", picture.rgba.size(), size.x, size.y);
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    if (!context)
        throw std::bad_alloc();
    const auto check = [](int result) {
        if (result != 0 && result != SPNG_EOI)
            throw Fault("the picture cannot be encoded: {}", spng_strerror(result));
    };
    spng_ihdr header{.width = static_cast<std::uint32_t>(size.x),
                     .height = static_cast<std::uint32_t>(size.y),
                     .bit_depth = 8,
                     .color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA};
    check(spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1));
    check(spng_set_ihdr(context.get(), &header));
    check(spng_encode_image(context.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE));
    // A PNG begins with its top row.
    for (int y = size.y - 1; y >= 0; --y)
        check(spng_encode_row(context.get(), picture.rgba.data() + rowSize * y, rowSize));

    std::size_t length = 0;
    int result = 0;
    const std::unique_ptr<void, decltype(&std::free)> png(spng_get_png_buffer(context.get(), &length, &result),
                                                          std::free);
    if (!png)
        throw Fault("the picture cannot be encoded: {}", spng_strerror(result));
    return {static_cast<const char*>(png.get()), length};
}

} // namespace engine
