/*
 * Resizes a UI image whenever its sprite is set, by one of two rules: keep the fixed side, or
 * bring the longer side to limitPixel. The size last applied is remembered in m_Width and m_Height
 * and is the base for the next fixed-side resize.
 */
#include "input_ui/ImageAdapter.h"

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace host {

void ImageAdapter::SetSprite(const Ref<Sprite>& sprite)
{
    if (!m_Image) // Views are often filled in before they are first shown.
        TakeImage();
    m_Image->SetSprite(sprite);
    if (limitPixel < 0)
        KeepFixedSide(sprite->GetRect().Size());
    else if (sprite)
        FitToLimit(sprite->GetRect().Size());
}

void ImageAdapter::OnCreate()
{
    TakeImage();
    // The limit plays no part here. After an earlier SetSprite the proportions already fit, so the
    // size stays as it is.
    if (const Ref<Sprite>& sprite = m_Image->GetSprite())
        KeepFixedSide(sprite->GetRect().Size());
}

void ImageAdapter::TakeImage()
{
    m_UIRect = GetComponent<UIRect>();
    m_Width = m_UIRect->GetSizeDelta().x;
    m_Height = m_UIRect->GetSizeDelta().y;
    m_Image = GetComponent<Image>();
}

void ImageAdapter::KeepFixedSide(Vector2 spriteSize)
{
    // A fixed width wins over a fixed height. At width 200, a 100 by 50 sprite gets 50 / 100 * 200
    // = 100 as its height.
    if (isWidthFixed)
        Resize(m_Width, spriteSize.y / spriteSize.x * m_Width);
    else if (isHeightFixed)
        Resize(spriteSize.x / spriteSize.y * m_Height, m_Height);
    else
        Resize(m_Width, m_Height);
}

void ImageAdapter::FitToLimit(Vector2 spriteSize)
{
    // With a limit of 100, a 200 by 50 sprite becomes 100 by 25, and a 50 by 200 one 25 by 100.
    if (spriteSize.x > spriteSize.y)
        Resize(limitPixel, spriteSize.y * limitPixel / spriteSize.x);
    else
        Resize(limitPixel * spriteSize.x / spriteSize.y, limitPixel);
}

void ImageAdapter::Resize(float width, float height)
{
    m_UIRect->SetSizeDelta({width, height});
    m_Width = width;
    m_Height = height;
}

void Describe(Type<ImageAdapter>& type)
{
    type.Summary("Gives the UI image on its object the proportions of its sprite.");
    type.Base<Component>();
    type.Field("limitPixel", &ImageAdapter::limitPixel);
    type.Field("isWidthFixed", &ImageAdapter::isWidthFixed);
    type.Field("isHeightFixed", &ImageAdapter::isHeightFixed);
    type.Method("SetSprite", &ImageAdapter::SetSprite);
}

} // namespace host
