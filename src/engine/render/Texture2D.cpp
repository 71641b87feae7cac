/*
 * Keeps a picture's pixels in memory and copies them to the graphics device when they are needed
 * there. Writers change the bytes and widen one range of changed rows, which Upload sends and then
 * empties. UploadForScreen can put the first copy off by leaving a callback, `fill`, on the
 * device's texture. Writers therefore call FillWhatWaits before they touch a byte, so that a
 * drawing already asked for gets the pixels as they were.
 */
#include "engine/render/Texture2D.h"

#include "engine/assets/DecodeAhead.h"
#include "engine/core/Work.h"
#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"
#include "engine/render/Gpu.h"
#include "engine/render/Pictures.h"
#include "engine/scene/World.h"

#include <cstring>

namespace engine {
namespace {

// Keeps the one texture that GetWhite shares, until Shutdown lets go of it.
struct WhiteTexture : System {
    explicit WhiteTexture(World&) {}
    void Shutdown() override { texture = nullptr; }

    Ref<Texture2D> texture;
};

std::size_t BytesPerPixel(TextureFormat format)
{
    if (format < TextureFormat::A8 || format > TextureFormat::RGBA8)
        throw Fault("{} is no texture format", static_cast<int>(format));
    // Relies on the formats being numbered by their bytes per pixel less one, from A8 with one
    // byte. A new format has to fit that numbering.
    return static_cast<std::size_t>(format) + 1;
}

/// Along one axis, the part of a copy that lies inside both pictures.
struct Overlap {
    Overlap(int from, int to, int length, int sourceLength, int targetLength)
    {
        // Skips whatever lies before the start of either picture. From -2 to 3 with length 10, a
        // source of 100 and a target of 8, skipped is 2 and end is 5, which leaves 3 pixels from 0
        // to 5. The 64-bit sums cannot overflow.
        const std::int64_t skipped = std::max<std::int64_t>({0, -std::int64_t{from}, -std::int64_t{to}});
        const std::int64_t end =
            std::min<std::int64_t>({length, std::int64_t{sourceLength} - from, std::int64_t{targetLength} - to});
        // Without an overlap all three stay 0, so callers never see a negative count.
        if (end <= skipped)
            return;
        source = static_cast<int>(from + skipped);
        target = static_cast<int>(to + skipped);
        count = static_cast<int>(end - skipped);
    }

    int source = 0, target = 0, count = 0;
};

Ref<Texture2D> ToTexture(Picture decoded)
{
    return New<Texture2D>(decoded.size.x, decoded.size.y, std::move(decoded.rgba));
}

Ref<Texture2D> ImportTexture(AssetFile& file)
{
    const WorkScope work(WorkKind::PictureDecode, file.GetPath());
    if (IsNamedAsPicture(file.GetPath()))
        return ImportDecoded(file, &DecodePicture, &ToTexture);
    // Only a file named as a picture is decoded ahead, so the bytes are read once here.
    const std::string bytes = file.ReadBytes();
    // The name did not say what the file is, so its first bytes decide. Anything that is not a
    // picture gives null instead of raising.
    return BeginsAsPicture(bytes) ? ToTexture(DecodePicture(bytes)) : nullptr;
}

} // namespace

void DecodeTexturesAhead()
{
    // The first function tells the decoded size from the picture's dimensions, without decoding:
    // 100 x 50 pixels make 20000 bytes. Beginning with sizeof keeps the product out of int. The
    // second decodes and reports the size it really got.
    const AheadDecoder decoder{[](std::string_view file) {
                                   const Vector2Int size = ReadPictureSize(file);
                                   return sizeof(Color32) * size.x * size.y;
                               },
                               [](std::string_view file) {
                                   Picture decoded = DecodePicture(file);
                                   const std::size_t bytes = decoded.rgba.size();
                                   return AheadDecoded{std::move(decoded), bytes};
                               }};
    for (const std::string_view extension : kPictureExtensions)
        DecodeAhead(extension, decoder);
}

// The base class is built first, so a bad size raises before any bytes are allocated. Setting
// m_ChangedTo to the height marks the rows as changed, so that the first Upload writes them.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : Texture(width, height), m_Format(format), m_Bytes(BytesPerPixel(format) * width * height), m_ChangedTo(height)
{
}

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
    : Texture(width, height), m_Format(TextureFormat::RGBA8), m_Bytes(std::move(rgba)), m_ChangedTo(height)
{
    // A texture of 2 x 2 needs exactly 16 bytes. More or fewer raise.
    if (m_Bytes.size() != BytesPerPixel(m_Format) * width * height)
        throw Fault("{} bytes do not fill a texture of {} x {}", m_Bytes.size(), width, height);
}

Ref<Texture2D> Texture2D::Decode(std::string_view bytes)
{
    return ToTexture(DecodePicture(bytes));
}

Texture2D& Texture2D::GetWhite()
{
    // A reference into the system, so the assignment below stores the new texture there for later
    // calls.
    Ref<Texture2D>& white = GetSystem<WhiteTexture>().texture;
    if (!white) {
        white = New<Texture2D>(1, 1);
        white->SetName("White");
        white->SetPixel(0, 0, Color::White());
    }
    return *white;
}

void Texture2D::CheckBlock(int x, int y, int width, int height) const
{
    // Compares with what is left after x and y instead of adding, so large values cannot overflow.
    // Negative values are caught first. An empty block passes, even right at the far edge.
    if (std::min({x, y, width, height}) < 0 || width > m_Size.x - x || height > m_Size.y - y)
        throw Fault("{} x {} pixels at ({}, {}) are outside a texture of {} x {}", width, height, x, y, m_Size.x,
                    m_Size.y);
}

std::size_t Texture2D::GetOffset(int x, int y) const
{
    // Rows follow each other without padding. At 4 pixels wide and 4 bytes each, pixel (1, 2)
    // begins at (2 * 4 + 1) * 4 = 36.
    return (static_cast<std::size_t>(y) * m_Size.x + x) * BytesPerPixel(m_Format);
}

Color32 Texture2D::Load(int x, int y) const
{
    const std::uint8_t* bytes = m_Bytes.data() + GetOffset(x, y);
    // A8 holds only alpha and reads as white. The other formats hold the leading channels from red
    // on; what they lack stays 0, and alpha stays 255.
    if (m_Format == TextureFormat::A8)
        return {255, 255, 255, *bytes};
    Color32 color{0, 0, 0, 255};
    std::memcpy(static_cast<void*>(&color), bytes, BytesPerPixel(m_Format));
    return color;
}

void Texture2D::Store(int x, int y, Color32 color)
{
    // The reverse of Load: A8 keeps just the alpha, and the others keep as many leading channels
    // as they have bytes. The rest of the colour is lost.
    const void* first = m_Format == TextureFormat::A8 ? static_cast<void*>(&color.a) : &color;
    std::memcpy(m_Bytes.data() + GetOffset(x, y), first, BytesPerPixel(m_Format));
}

void Texture2D::MarkRowsChanged(int first, int count)
{
    // An empty range is replaced, not widened. From empty, a change to row 5 gives 5 up to 6, and
    // a later one to row 2 gives 2 up to 6, so untouched rows in between are sent as well.
    m_ChangedFrom = m_ChangedFrom < m_ChangedTo ? std::min(m_ChangedFrom, first) : first;
    m_ChangedTo = std::max(m_ChangedTo, first + count);
}

Color Texture2D::GetPixel(int x, int y) const
{
    CheckBlock(x, y, 1, 1);
    return ToColor(Load(x, y));
}

void Texture2D::SetPixel(int x, int y, Color color)
{
    CheckBlock(x, y, 1, 1);
    FillWhatWaits();
    Store(x, y, ToColor32(color));
    MarkRowsChanged(y, 1);
}

std::vector<Color> Texture2D::GetPixels() const
{
    std::vector<Color> colors;
    colors.reserve(static_cast<std::size_t>(m_Size.x) * m_Size.y);
    for (int y = 0; y < m_Size.y; ++y) {
        for (int x = 0; x < m_Size.x; ++x)
            colors.push_back(ToColor(Load(x, y)));
    }
    return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& colors)
{
    // Compares signed with unsigned correctly. The product fits an int because no side is longer
    // than kLargestSide.
    if (std::cmp_not_equal(colors.size(), m_Size.x * m_Size.y))
        throw Fault("{} colours do not fill a texture of {} x {}", colors.size(), m_Size.x, m_Size.y);
    FillWhatWaits();
    auto color = colors.begin();
    for (int y = 0; y < m_Size.y; ++y) {
        for (int x = 0; x < m_Size.x; ++x)
            Store(x, y, ToColor32(*color++));
    }
    MarkRowsChanged(0, m_Size.y);
}

void Texture2D::SetBytes(int x, int y, int width, int height, std::span<const std::uint8_t> bytes)
{
    CheckBlock(x, y, width, height);
    // The bytes are in the texture's own format with no gaps between rows, so 3 x 2 pixels of
    // RGBA8 take 24. The width is known not to be negative by now.
    const std::size_t rowSize = BytesPerPixel(m_Format) * width;
    if (bytes.size() != rowSize * height)
        throw Fault("{} bytes do not fill {} x {} pixels", bytes.size(), width, height);
    FillWhatWaits();
    for (int row = 0; row < height; ++row)
        std::copy_n(bytes.data() + rowSize * row, rowSize, m_Bytes.data() + GetOffset(x, y + row));
    MarkRowsChanged(y, height);
}

// Reads from the active render texture, or from the screen if none is active. Unlike SetBytes it
// crops an area that reaches outside either picture instead of raising, and without a device it
// does nothing.
void Texture2D::ReadPixels(Rect area, int x, int y)
{
    Gpu* gpu = Gpu::Find();
    if (!gpu)
        return;
    const Ref<RenderTexture> active = RenderTexture::GetActive();
    const RenderTexture& source = active ? *active : gpu->GetScreen();
    const Overlap columns(ToInt(area.x), x, ToInt(area.width), source.GetWidth(), m_Size.x);
    const Overlap rows(ToInt(area.y), y, ToInt(area.height), source.GetHeight(), m_Size.y);
    const std::vector<Color32> pixels =
        gpu->ReadBlock(*source.Upload(), {columns.source, rows.source}, {columns.count, rows.count});
    FillWhatWaits();
    auto pixel = pixels.begin();
    for (int row = 0; row < rows.count; ++row) {
        for (int column = 0; column < columns.count; ++column)
            Store(columns.target + column, rows.target + row, *pixel++);
    }
    MarkRowsChanged(rows.target, rows.count);
}

std::string Texture2D::EncodeToPNG() const
{
    Picture picture{m_Size};
    picture.rgba.reserve(sizeof(Color32) * m_Size.x * m_Size.y);
    for (int y = 0; y < m_Size.y; ++y) {
        for (int x = 0; x < m_Size.x; ++x) {
            // Load widens each format to four channels, so an A8 texture is saved as white with
            // its alpha.
            const Color32 color = Load(x, y);
            picture.rgba.insert(picture.rgba.end(), {color.r, color.g, color.b, color.a});
        }
    }
    return EncodePng(picture);
}

Texture2D::~Texture2D()
{
    // A drawing may still wait for these pixels, so they are sent while they exist.
    if (Gpu::Find())
        FillWhatWaits();
    // The device's texture is shared and can outlive this object, whose address the callback
    // holds.
    if (m_OnGpu)
        m_OnGpu->fill = nullptr;
}

void Texture2D::FillWhatWaits() const
{
    if (m_OnGpu && m_OnGpu->fill)
        Upload();
}

// The first call only creates the device's texture and leaves the writing to the callback. While
// that waits, later calls return the same texture, as the callback will send the changes. Once it
// has run, changes are uploaded at once.
const std::shared_ptr<GpuTexture>& Texture2D::UploadForScreen() const
{
    if (m_OnGpu)
        return m_OnGpu->fill ? m_OnGpu : Upload();
    m_OnGpu = Gpu::Get().CreateTexture(m_Size, m_Format, true);
    m_OnGpu->fill = [this] { Upload(); };
    return m_OnGpu;
}

const std::shared_ptr<GpuTexture>& Texture2D::Upload() const
{
    if (m_OnGpu && m_ChangedFrom == m_ChangedTo)
        return m_OnGpu;
    const WorkScope work(WorkKind::TextureUpload, GetName());
    if (!m_OnGpu)
        m_OnGpu = Gpu::Get().CreateTexture(m_Size, m_Format);
    // Sends just the changed rows: a range from 2 up to 6 writes four rows, beginning at the bytes
    // of row 2.
    if (m_ChangedFrom < m_ChangedTo)
        Gpu::Get().WriteRows(*m_OnGpu, m_ChangedFrom, m_ChangedTo - m_ChangedFrom,
                             m_Bytes.data() + GetOffset(0, m_ChangedFrom));
    // The end has to go back to 0 as well, because MarkRowsChanged only ever raises it.
    m_ChangedFrom = m_ChangedTo = 0;
    // Nothing waits any more, so neither the next write nor the destructor uploads again on its
    // account.
    m_OnGpu->fill = nullptr;
    return m_OnGpu;
}

void Describe(Type<Texture2D>& type)
{
    type.Summary("A texture whose pixels can be read and written.");
    type.Base<Texture>();
    // The default is for the last parameter, the format. Width and height must be given.
    type.Constructor<int, int, TextureFormat>().Defaults(TextureFormat::RGBA8);
    type.StaticMethod("Import", &ImportTexture).Private();
    type.StaticMethod("Decode", &Texture2D::Decode);
    type.StaticProperty("white", &Texture2D::GetWhite);
    type.Property("format", &Texture2D::GetFormat);
    type.Method("GetPixel", &Texture2D::GetPixel);
    type.Method("SetPixel", &Texture2D::SetPixel);
    type.Method("GetPixels", &Texture2D::GetPixels);
    type.Method("SetPixels", &Texture2D::SetPixels);
    type.Method("ReadPixels", &Texture2D::ReadPixels).Defaults(0, 0);
    type.Method("EncodeToPNG", &Texture2D::EncodeToPNG);
}

} // namespace engine
