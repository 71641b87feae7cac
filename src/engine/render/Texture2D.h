#pragma once

#include "engine/render/Texture.h"

#include <span>
#include <vector>

namespace engine {

/// One byte for each channel. A missing colour channel reads as 0 and a missing alpha as 1, except that A8 is white.
enum class TextureFormat { A8, RG8, RGB8, RGBA8 };

/// From now on, the pictures of bundles are decoded ahead (see DecodeAhead) for Texture2D's import.
void DecodeTexturesAhead();

/// A texture whose pixels can be read and written, with or without a window. What is written shows from the next draw
/// on, and only the rows that changed are sent to the graphics device. Pixels are listed row by row from the bottom.
class Texture2D final : public Texture {
public:
    /// Every byte starts at 0. Raises for a size that CheckSize refuses.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    /// RGBA8, with these bytes. Raises unless there are four for each pixel.
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba);

    /// From the bytes of a PNG or JPEG file. Raises with the reason when they do not decode.
    static Ref<Texture2D> Decode(std::string_view bytes);
    /// One white pixel, shared.
    static Texture2D& GetWhite();

    TextureFormat GetFormat() const { return m_Format; }

    /// Raises outside the texture, as do the other functions that take a place.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    std::vector<Color> GetPixels() const;
    /// Raises unless there is one colour for each pixel.
    void SetPixels(const std::vector<Color>& colors);
    /// Replaces a block with tightly packed bytes in the texture's own format.
    void SetBytes(int x, int y, int width, int height, std::span<const std::uint8_t> bytes);

    /// Copies an area of the active render texture, or else of the screen as it was last drawn, to (x, y). Whatever
    /// lies outside either picture is left out. Without a window it copies nothing.
    void ReadPixels(Rect area, int x = 0, int y = 0);

    std::string EncodeToPNG() const;

    const std::shared_ptr<GpuTexture>& Upload() const override;
    /// Only the first writing waits: a later one could change what an earlier drawing that was put off shows.
    const std::shared_ptr<GpuTexture>& UploadForScreen() const override;

    ~Texture2D() override;

private:
    friend void Describe(Type<Texture2D>&);

    void CheckBlock(int x, int y, int width, int height) const;
    std::size_t GetOffset(int x, int y) const;
    Color32 Load(int x, int y) const;
    void Store(int x, int y, Color32 color);
    void MarkRowsChanged(int first, int count);
    /// Before the pixels change: a drawing that was put off must see them as they were.
    void FillWhatWaits() const;

    TextureFormat m_Format;
    std::vector<std::uint8_t> m_Bytes;
    mutable int m_ChangedFrom = 0; // The rows that the graphics device has not seen, the second excluded.
    mutable int m_ChangedTo = 0;
};

} // namespace engine
