/*
 * Fades a page-turn button's image out when the book's current paper reaches the limit on the
 * button's side. OnStart hooks the check to the end of every flip, and a match runs through
 * SetImageFadeToZero to SetImageFade, which keeps the one running tween in currentTween.
 */
#include "book/SwitchImageButton.h"

#include "book/NewBookPro.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"
#include "kits/tween/UITweens.h"

namespace host {
namespace {

constexpr float kFadeSeconds = 0.3f;

} // namespace

void SwitchImageButton::OnStart()
{
    // Without a book there is nothing to listen to, and the check below would dereference an empty
    // reference.
    if (!newBookPro)
        return;
    newBookPro->onEndFlip.AddListener(*this, &SwitchImageButton::TrySetImageFadeToZero);
    // The listener only hears of later flips, so a book that starts at its limit needs this check.
    TrySetImageFadeToZero();
}

void SwitchImageButton::TrySetImageFadeToZero()
{
    const NewBook::NewBookPro& book = *newBookPro;
    // With EndFlippingPaper at 5, a right button fades when currentPaper is 5 and is left alone at
    // 4.
    if ((direction == Direction::Right && book.currentPaper == book.EndFlippingPaper) ||
        (direction == Direction::Left && book.currentPaper == book.StartFlippingPaper))
        SetImageFadeToZero();
}

void SwitchImageButton::SetImageFadeToZero()
{
    SetImageFade(0, kFadeSeconds);
}

void SwitchImageButton::SetImageFadeToOne()
{
    SetImageFade(1, kFadeSeconds);
}

void SwitchImageButton::SetImageFade(float fade, float duration)
{
    const Ref<Image> image = GetComponent<Image>();
    if (!image)
        return;
    // Two tweens on one image would both write its fade, so the old one stops first.
    if (currentTween)
        currentTween->Kill();
    currentTween = UITweens::Fade(*image, fade, duration);
}

void Describe(Type<SwitchImageButton>& type)
{
    type.Summary("The image of a page-turn button, which fades out when the book can turn no further.");
    using Direction = SwitchImageButton::Direction;
    type.Base<Component>();
    type.Requires<Image>();
    type.Enum<Direction>("Direction", {{"Left", Direction::Left}, {"Right", Direction::Right}},
                         "Which way a page-turn button turns.");
    type.Field("newBookPro", &SwitchImageButton::newBookPro);
    type.Field("direction", &SwitchImageButton::direction);
    type.Field("currentTween", &SwitchImageButton::currentTween).NotStored().ReadOnly();
    type.Method("TrySetImageFadeToZero", &SwitchImageButton::TrySetImageFadeToZero);
    type.Method("SetImageFadeToZero", &SwitchImageButton::SetImageFadeToZero);
    type.Method("SetImageFadeToOne", &SwitchImageButton::SetImageFadeToOne);
    type.Method("SetImageFade", &SwitchImageButton::SetImageFade);
}

} // namespace host
