/*
 * Small components that carry a value to a UI widget: a slider's value into a text, animated
 * numbers into materials, and a direction into a sprite. Those that write to a material first read
 * its present values in OnCreate, and their later callbacks rely on that. The outline and the
 * vehicle remember what they handled last and act only on a change, while the fade is written
 * every frame. The last three types have no behaviour here and only register their fields.
 */
#include "input_ui/SmallWidgets.h"

#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/UIText.h"

namespace host {
namespace {

constexpr const char* kOutlineWidth = "_OutlineWidth";

struct FadeProperty {
    PropertyId id;
    // A pointer to member, so that one table serves both for reading the material into the fields
    // and for writing it back.
    float SpriteFxShaderAnimation::*field;
};

std::span<const FadeProperty> GetFadeProperties()
{
    // Built at the first call and kept, so the names are turned into ids only once.
    static const FadeProperty properties[] = {{"_FadeAmount", &SpriteFxShaderAnimation::fadeAmount},
                                              {"_FadeBurnWidth", &SpriteFxShaderAnimation::fadeBurnWidth},
                                              {"_FadeBurnTransition", &SpriteFxShaderAnimation::fadeBurnTransition},
                                              {"_FadeBurnGlow", &SpriteFxShaderAnimation::fadeBurnGlow}};
    return properties;
}

} // namespace

void SliderTextUpdate::OnFixedStep()
{
    // The slider and the text are touched only while UpdateText is set, so they may stay
    // unassigned until then. The value is taken as a fraction: 0.5 is shown as 50%.
    if (UpdateText)
        ProcessText->SetText(fmt::format("Loading...({0}%)", ToInt(Slider->GetValue() * 100)));
}

void Describe(Type<SliderTextUpdate>& type)
{
    type.Summary("Writes a slider's value into a text as a percentage.");
    type.Base<Component>();
    type.Field("UpdateText", &SliderTextUpdate::UpdateText);
    type.Field("Slider", &SliderTextUpdate::Slider);
    type.Field("ProcessText", &SliderTextUpdate::ProcessText);
    type.Field("Format", &SliderTextUpdate::Format);
}

void ModifyText::OnCreate()
{
    textUI = GetComponent<UIText>();
    // The starting point for the comparison in OnFrame. If the material has 0.1 and thickness is
    // still 0, the first frame writes 0.
    currentThickness = textUI->GetFontMaterial()->GetFloat(kOutlineWidth);
}

void ModifyText::OnFrame()
{
    // Compares with the last value written, not with that of the last frame, so slow changes add
    // up: with the default epsilon, steps of 0.000004 are written at the third one.
    if (textUI && std::abs(thickness - currentThickness) > epsilon) {
        currentThickness = thickness;
        textUI->GetFontMaterial()->SetFloat(kOutlineWidth, thickness);
    }
}

void Describe(Type<ModifyText>& type)
{
    type.Summary("Keeps the outline of the UI text on its object at a thickness that an animation can drive.");
    type.Base<Component>();
    type.Field("thickness", &ModifyText::thickness);
    type.Field("epsilon", &ModifyText::epsilon);
}

void SpriteFxShaderAnimation::OnCreate()
{
    mat = GetComponent<Image>()->GetMaterial();
    // Has to come before the first write, which would otherwise put the fields' initial zeros into
    // the material.
    for (const auto& [id, field] : GetFadeProperties())
        this->*field = mat->GetFloat(id);
}

void SpriteFxShaderAnimation::WriteToMaterial() const
{
    // There is no material before OnCreate, and OnValidate comes through here as well.
    if (!mat)
        return;
    for (const auto& [id, field] : GetFadeProperties())
        mat->SetFloat(id, this->*field);
}

void Describe(Type<SpriteFxShaderAnimation>& type)
{
    type.Summary("Lets an animation drive the fade shader on the UI image of its object.");
    type.Base<Component>();
    type.Field("fadeAmount", &SpriteFxShaderAnimation::fadeAmount);
    type.Field("fadeBurnWidth", &SpriteFxShaderAnimation::fadeBurnWidth);
    type.Field("fadeBurnTransition", &SpriteFxShaderAnimation::fadeBurnTransition);
    type.Field("fadeBurnGlow", &SpriteFxShaderAnimation::fadeBurnGlow);
}

void MapVehicle::OnStart()
{
    // The child itself has to exist. If it has no image, m_ImgCar stays empty and OnFrame does
    // nothing.
    m_ImgCar = GetTransform().Find("img")->GetComponent<Image>();
}

void MapVehicle::OnFrame()
{
    if (dir == m_Dir || !m_ImgCar)
        return;
    // Noted even if no sprite is found, so the list is searched once per change. A sprite added
    // later for the same direction shows only after the direction has changed and come back.
    m_Dir = dir;
    const int number = static_cast<int>(dir);
    // None is 0 and has no entry, so RightDown (1) uses index 0. With two sprites in the list,
    // LeftUp (3) fails the check and the image stays.
    if (number >= 1 && number <= vehicleSprites.Count() && vehicleSprites[number - 1]) {
        m_ImgCar->SetSprite(vehicleSprites[number - 1]);
        // Follows SetSprite because the native size depends on the sprite shown.
        m_ImgCar->SetNativeSize();
    }
}

void Describe(Type<MapVehicle>& type)
{
    type.Summary("Shows the sprite for its direction of travel.");
    using Dir = MapVehicle::Dir;
    type.Base<Component>();
    type.Enum<Dir>("Dir",
                   {{"None", Dir::None},
                    {"RightDown", Dir::RightDown},
                    {"RightUp", Dir::RightUp},
                    {"LeftUp", Dir::LeftUp},
                    {"LeftDown", Dir::LeftDown}},
                   "The directions that a map vehicle can face.");
    type.Field("vehicleSprites", &MapVehicle::vehicleSprites);
    type.Field("dir", &MapVehicle::dir);
}

void Describe(Type<BackPackUI>& type)
{
    type.Summary("The durations and curves of the inventory's animations, for the scripts.");
    type.Base<Component>();
    type.Field("ShowCollectedItemDuration", &BackPackUI::ShowCollectedItemDuration);
    type.Field("MoveItemIntoBagDuration", &BackPackUI::MoveItemIntoBagDuration);
    type.Field("PutItemIntoBlockDuration", &BackPackUI::PutItemIntoBlockDuration);
    type.Field("ExpandBagTimeDuration", &BackPackUI::ExpandBagTimeDuration);
    type.Field("ShowCollectedItemCurve", &BackPackUI::ShowCollectedItemCurve);
    type.Field("MoveItemIntoBagSpeedCurve", &BackPackUI::MoveItemIntoBagSpeedCurve);
    type.Field("PutItemIntoBlockCurve", &BackPackUI::PutItemIntoBlockCurve);
    type.Field("ExpandBagLocalPositionXCurve", &BackPackUI::ExpandBagLocalPositionXCurve);
}

void Describe(Type<LuaFingerScrollRect>& type)
{
    type.Summary("The content and speed of a scroll that the scripts drive with a finger.");
    type.Base<Component>();
    type.Field("rootContent", &LuaFingerScrollRect::rootContent);
    type.Field("speed", &LuaFingerScrollRect::speed);
}

void Describe(Type<TweenHelper>& type)
{
    type.Summary("Names a tween method for the scripts.");
    type.Base<Component>();
    type.Field("method", &TweenHelper::method);
}

} // namespace host
