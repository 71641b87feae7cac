/*
 * Builds PNG and JPEG bytes by hand and checks what the picture decoder makes of them. The small
 * helpers at the top assemble a PNG from big-endian numbers, chunks and zlib data, so a test can
 * state its pixels byte by byte, while JPEGs come from libjpeg-turbo and are compared with a
 * tolerance. The expected pixels are RGBA with the bottom row first, although PNG rows are written
 * top first. The later tests turn to headers that ask for too much and to files cut or damaged,
 * where a decode must either raise a Fault or yield a whole picture.
 */
#include "engine/render/Pictures.h"

#include "engine/core/Fault.h"
#include "engine/core/Files.h"
#include "support/Damage.h"
#include "support/Deadline.h"
#include "support/WorldTest.h"

#include <turbojpeg.h>
#include <zlib.h>

namespace test {
namespace {

using namespace engine;
using namespace std::string_literals;

// PNG stores its numbers with the highest byte first. The casts keep the low eight bits of each
// shift, so 1'000 (0x3e8) becomes 00 00 03 e8.
std::string BigEndian(std::uint32_t number)
{
    return {static_cast<char>(number >> 24), static_cast<char>(number >> 16), static_cast<char>(number >> 8),
            static_cast<char>(number)};
}

std::uint32_t ReadBigEndian(std::string_view bytes, std::size_t at)
{
    // The loop reads bytes as unsigned char because a signed 0xff would widen to -1 and set every
    // higher bit of the number. If fewer than four bytes remain, substr returns what there is and
    // the number is made from those alone.
    std::uint32_t number = 0;
    for (const unsigned char byte : bytes.substr(at, 4))
        number = number << 8 | byte;
    return number;
}

std::string Chunk(std::string_view type, std::string_view data)
{
    const std::string body = std::string(type) + std::string(data);
    // The check covers the type and the data but not the length, so the length is put in front
    // only after the sum is taken.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    return BigEndian(data.size()) + body + BigEndian(crc);
}

const std::string kSignature = "\x89PNG\r\n\x1a\n";

std::string Header(std::uint32_t width, std::uint32_t height, int depth, int colourType, bool interlaced = false)
{
    // The braces make a string of exactly five bytes, zeros included: depth, colour type,
    // compression, filter and interlace method. With the two sizes that makes the 13 bytes an IHDR
    // must hold.
    const std::string fields{static_cast<char>(depth), static_cast<char>(colourType), 0, 0, interlaced};
    return Chunk("IHDR", BigEndian(width) + BigEndian(height) + fields);
}

/// A PNG of these rows (each with its filter byte), top first, with these chunks between the header and the data.
std::string MakePng(const std::string& header, std::string_view rows, const std::string& chunks = "")
{
    // compressBound gives the worst case, and compress then writes the true length back into
    // `length`. Without the resize below, the unused tail would go into the IDAT chunk.
    std::string compressed(compressBound(rows.size()), '\0');
    uLongf length = compressed.size();
    compress(reinterpret_cast<Bytef*>(compressed.data()), &length, reinterpret_cast<const Bytef*>(rows.data()),
             rows.size());
    compressed.resize(length);
    return kSignature + header + chunks + Chunk("IDAT", compressed) + Chunk("IEND", "");
}

std::string EncodeJpeg(const Picture& picture, int subsampling, int flags = 0)
{
    // Owning the encoder here frees it on the throwing path too.
    const std::unique_ptr<void, decltype(&tjDestroy)> encoder(tjInitCompress(), tjDestroy);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means rows without padding, and TJFLAG_BOTTOMUP matches the bottom-first order
    // of a Picture.
    if (tjCompress2(encoder.get(), picture.rgba.data(), picture.size.x, 0, picture.size.y, TJPF_RGBA, &jpeg, &size,
                    subsampling, 90, flags | TJFLAG_BOTTOMUP) != 0)
        throw Fault("{}", tjGetErrorStr2(encoder.get()));
    std::string bytes(reinterpret_cast<const char*>(jpeg), size);
    tjFree(jpeg);
    return bytes;
}

std::string SetJpegSize(std::string jpeg, std::uint32_t width, std::uint32_t height)
{
    // After the two marker bytes come two of length and one of precision, so height and width, two
    // bytes each, start at offset 5. The marker ff c0 belongs to a baseline frame, so a
    // progressive JPEG does not fit here. substr(2) keeps the low 16 bits: 61'441 becomes f0 01.
    const std::size_t frame = jpeg.find("\xff\xc0");
    jpeg.replace(frame + 5, 4, BigEndian(height).substr(2) + BigEndian(width).substr(2));
    return jpeg;
}

Picture ReadSample(const std::string& path)
{
    return DecodePicture(ReadFile(SourceFolder() / "game" / path));
}

TEST(Pictures, AChunkThatRunsPastTheEndEndsTheDecode)
{
    // Pins the shared constant to its meaning: a text chunk that announces 1'000 bytes and carries
    // three.
    ASSERT_EQ(kPngCutInAText, kSignature + Header(4, 4, 8, 6) + BigEndian(1'000) + "tEXtabc");
    EXPECT_THAT([] { WithinDeadline("the decode", [] { return DecodePicture(kPngCutInAText); }); },
                Raises("the PNG cannot be decoded"));
}

TEST(Pictures, EachKindOfPngDecodesToColoursRowByRowFromTheBottom)
{
    // Two rows, each a filter byte 0 and two pixels: 10 and 20 above 30 and 40. The expected
    // values therefore begin with 30. The `s` suffix keeps the zero bytes, which would otherwise
    // end the string.
    const std::string grey = "\0\x0a\x14\0\x1e\x28"s;
    // Three colours but only two alphas: an entry that tRNS leaves out is opaque, so blue must
    // come out with 255.
    const std::string palette = Chunk("PLTE", "\xff\0\0\0\xff\0\0\0\xff"s) + Chunk("tRNS", "\x80\0"s);
    // Adam7 puts the first pixel in the first pass, the second in the sixth and the lower row in the seventh.
    const std::string interlaced = "\0\x01\x02\x03\xff\0\x04\x05\x06\x80\0\x07\x08\x09\x40\x0a\x0b\x0c\x00"s;
    // Packed pixels start at the high bits: 0x80 in 1 bit is white then black, and 0x18 in 2 bits
    // is the indices 0, 1, 2. Of 16-bit samples the high byte stays, so 0x1234 gives 0x12. A tRNS
    // key holds 16-bit samples even for 8-bit pixels, and a pixel equal to it gets alpha 0.
    const struct {
        std::string name, png;
        std::vector<std::uint8_t> rgba;
    } cases[] = {
        {"grey",
         MakePng(Header(2, 2, 8, 0), grey),
         {30, 30, 30, 255, 40, 40, 40, 255, 10, 10, 10, 255, 20, 20, 20, 255}},
        {"grey with a key",
         MakePng(Header(2, 2, 8, 0), grey, Chunk("tRNS", "\0\x14"s)),
         {30, 30, 30, 255, 40, 40, 40, 255, 10, 10, 10, 255, 20, 20, 20, 0}},
        {"grey of 1 bit",
         MakePng(Header(2, 2, 1, 0), "\0\x80\0\x40"s),
         {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
        {"grey and alpha",
         MakePng(Header(1, 2, 8, 4), "\0\x10\x20\0\x30\x40"s),
         {0x30, 0x30, 0x30, 0x40, 0x10, 0x10, 0x10, 0x20}},
        {"palette of 2 bits with alpha",
         MakePng(Header(3, 1, 2, 3), "\0\x18"s, palette),
         {255, 0, 0, 0x80, 0, 255, 0, 0, 0, 0, 255, 255}},
        {"16 bits", MakePng(Header(1, 1, 16, 2), "\0\x12\x34\x56\x78\x9a\xbc"s), {0x12, 0x56, 0x9a, 255}},
        {"colour with a key",
         MakePng(Header(2, 1, 8, 2), "\0\1\2\3\4\5\6"s, Chunk("tRNS", "\0\4\0\5\0\6"s)),
         {1, 2, 3, 255, 4, 5, 6, 0}},
        {"interlaced",
         MakePng(Header(2, 2, 8, 6, true), interlaced),
         {7, 8, 9, 0x40, 10, 11, 12, 0, 1, 2, 3, 255, 4, 5, 6, 0x80}},
    };
    for (const auto& [name, png, rgba] : cases) {
        const Picture picture = DecodePicture(png);
        EXPECT_EQ(picture.size, ReadPictureSize(png)) << name;
        EXPECT_EQ(picture.rgba, rgba) << name;
    }
}

TEST(Pictures, JpegsDecodeRowByRowFromTheBottom)
{
    Picture halves{{16, 32}, std::vector<std::uint8_t>(16 * 32 * 4, 255)};
    // Pixels from 256 on are the upper 16 rows, which turn green while the lower ones stay white.
    // The halves meet on the edge of a 16 x 16 block, the unit of 4:2:0, so no block mixes the two
    // colours.
    for (std::size_t pixel = 16 * 16; pixel < 16 * 32; ++pixel) {
        halves.rgba[4 * pixel] = 0;
        halves.rgba[4 * pixel + 2] = 0;
    }
    for (const int flags : {0, TJFLAG_PROGRESSIVE}) {
        const Picture photo = DecodePicture(EncodeJpeg(halves, TJSAMP_420, flags));
        ASSERT_EQ(photo.size, halves.size);
        // JPEG is lossy, so colours may be off by 3, but alpha is not stored and must be exactly
        // 255. The sums are done in int, so 0 - 3 does not wrap.
        const auto near = [](std::uint8_t value) {
            return testing::AllOf(testing::Ge(value - 3), testing::Le(value + 3));
        };
        EXPECT_THAT(std::vector(photo.rgba.begin(), photo.rgba.begin() + 4),
                    ElementsAre(near(255), near(255), near(255), 255));
        EXPECT_THAT(std::vector(photo.rgba.end() - 4, photo.rgba.end()), ElementsAre(near(0), near(255), near(0), 255));
    }
}

TEST(Pictures, AHeaderCannotAskForMoreThanATexture)
{
    const std::string jpeg = EncodeJpeg({{8, 8}, std::vector<std::uint8_t>(8 * 8 * 4)}, TJSAMP_444);
    // The PNGs end after their header, so the refusal has to come before any pixel data is read.
    // At 5'000 x 5'000 either side would pass alone, and it is the product of 25'000'000 pixels
    // that is too large.
    const std::pair<std::string, std::string> cases[] = {
        {kSignature + Header(9'000, 1, 8, 6), "9000 x 1 pixels: each side must be"},
        {kSignature + Header(0x7fff'ffff, 1, 8, 6), "the PNG cannot be decoded"},
        {kSignature + Header(5'000, 5'000, 8, 6), "5000 x 5000 pixels is too large"},
        {SetJpegSize(jpeg, 61'441, 61'441), "61441 x 61441 pixels: each side must be"},
        {SetJpegSize(jpeg, 8'000, 8'000), "8000 x 8000 pixels is too large"},
    };
    for (const auto& [bytes, message] : cases) {
        EXPECT_THAT([&] { ReadPictureSize(bytes); }, Raises(message));
        EXPECT_THAT([&] { DecodePicture(bytes); }, Raises(message));
    }
}

TEST(Pictures, DamagedFilesFailOrDecodeWhole)
{
    const Picture island = ReadSample("Resources/Games/island.png");
    const Picture brush = ReadSample("Assets/HotUpdate/Res/Book/Art/Brush.png");
    std::vector<std::pair<std::string, std::string>> files{
        {"baseline JPEG", EncodeJpeg(island, TJSAMP_420)},
        {"progressive JPEG", EncodeJpeg(island, TJSAMP_444, TJFLAG_PROGRESSIVE)},
        {"grey JPEG", EncodeJpeg(brush, TJSAMP_GRAY)},
    };
    for (const char* path : {"Assets/HotUpdate/Res/Rooms/Art/LampRoom.png", "Assets/HotUpdate/Res/Rooms/Art/Beam.png",
                             "Assets/HotUpdate/Res/Rooms/Art/Key.png", "Assets/HotUpdate/Res/Book/Art/PaperLeft.png",
                             "Assets/HotUpdate/Res/Book/Art/Brush.png", "Resources/Games/island.png"})
        files.emplace_back(path, ReadFile(SourceFolder() / "game" / path));
    const std::string key = ReadFile(SourceFolder() / "game/Assets/HotUpdate/Res/Rooms/Art/Key.png");
    // The signature takes 8 bytes and the IHDR chunk 25 (4 + 4 + 13 + 4), so the text goes in at
    // 33, right behind the header.
    files.emplace_back("PNG with a text", key.substr(0, 33) + Chunk("tEXt", "Comment\0A key"s) + key.substr(33));

    for (const auto& [name, file] : files) {
        // Every chunk of a PNG, cut inside its length, its data and its check.
        std::vector<std::size_t> cuts;
        for (std::size_t at = kSignature.size(); file.starts_with(kSignature) && at + 12 <= file.size();) {
            const std::size_t length = ReadBigEndian(file, at);
            // For an IHDR at 8 with 13 bytes of data the cuts fall at 10, 22 and 31, and the next
            // chunk starts at 33.
            cuts.insert(cuts.end(), {at + 2, at + 8 + length / 2, at + 10 + length});
            at += 12 + length;
        }
        for (const auto& [damage, bytes] : Damage(file, cuts)) {
            const std::string what = name + ", " + damage;
            // Only a Fault counts as a proper refusal; another exception is not turned into an
            // empty result here.
            const std::optional<Picture> picture = WithinDeadline(what, [&]() -> std::optional<Picture> {
                try {
                    return DecodePicture(bytes);
                } catch (const Fault&) {
                    return std::nullopt;
                }
            });
            if (picture) {
                // Damage may leave a file that still decodes, or change its size, so the size is
                // read from the damaged bytes and not taken from the original.
                const Vector2Int size = ReadPictureSize(bytes);
                EXPECT_EQ(picture->size, size) << what;
                EXPECT_EQ(picture->rgba.size(), 4u * size.x * size.y) << what;
            }
        }
    }
}

} // namespace
} // namespace test
