/*
 * Checks text components as a player meets them: drawn pixels, measured sizes and an input field
 * that is typed into. Drawing tests open a window and reduce a row of pixels to its runs of
 * colour, so they depend on the order of strokes and not on exact glyph shapes. The input tests
 * build a field with a text and a placeholder, send key, text and pointer events, and compare the
 * text shown with the changes and ends that listeners collected.
 */
#include "engine/render/Material.h"
#include "engine/scene/Application.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/text/DefaultFont.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/UIText.h"
#include "engine/ui/text/WorldText.h"
#include "support/text/Fonts.h"
#include "support/ui/UITest.h"

#include <nlohmann/json.hpp>

namespace test {
namespace {

using namespace engine;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

class TextFixture : public UITest {
protected:
    UIText& SpawnText(std::string content, Rect area = {0, 0, 100, 100}, const Ref<Component>& parent = nullptr)
    {
        UIText& text = AddBeside<UIText>(SpawnRect("Text", area, parent));
        text.SetText(std::move(content));
        return text;
    }

    /// The colours along a row of the next frame, each run once. Blends between two runs count as `blurred`.
    std::vector<Color> ReadRow(int y)
    {
        Step();
        std::vector<Color> runs;
        blurred = 0;
        // Rounding the channels to 0 or 1 gives the nearest pure colour. A pixel more than 0.1
        // away from it is a blend; it is counted but ends no run, so a soft edge cannot split a
        // stroke in two.
        for (int x = 0; x < 100; ++x) {
            const Color pixel = Pixel(x, y);
            const Color pure{std::round(pixel.r), std::round(pixel.g), std::round(pixel.b)};
            if (!IsColor(pure, 0.1f).Matches(pixel))
                ++blurred;
            else if (runs.empty() || runs.back() != pure)
                runs.push_back(pure);
        }
        return runs;
    }

    int blurred = 0;
};

class Texts : public TextFixture {
protected:
    Texts() { UseDefaultFont(); }
};

TEST_F(Texts, UITextIsDrawnUprightInItsColourAsFarAsItIsVisible)
{
    OpenWindow();
    UIText& text = SpawnText("TT");
    text.SetFontSize(80);
    text.SetColor(kGreen);
    // The row crosses both stems below their bars, hence two green runs.
    EXPECT_THAT(ReadRow(40), ElementsAre(kBlack, kGreen, kBlack, kGreen, kBlack));
    // The bar of the T is at its top.
    EXPECT_THAT(Pixel(8, 80), IsColor(kGreen));
    EXPECT_THAT(Pixel(8, 28), IsColor(kBlack));

    text.SetMaxVisibleCharacters(1);
    EXPECT_THAT(ReadRow(40), ElementsAre(kBlack, kGreen, kBlack));
    text.SetMaxVisibleCharacters(-1);
    // A limit of -1 shows everything again, so the single stem seen next is due to the wrapping.
    text.GetUIRect().SetOffsetMax({60, 100}); // Now the second letter wraps, off the screen.
    EXPECT_THAT(ReadRow(40), ElementsAre(kBlack, kGreen, kBlack));
}

TEST_F(Texts, WorldTextStaysSharpWhenMagnifiedAndOnlyItsOwnMaterialIsOutlined)
{
    OpenWindow();
    WorldText& text = Spawn<WorldText>();
    text.SetText("十");
    // The row crosses the upright stroke alone. At most two blended pixels, one per edge, are
    // allowed at either scale; a magnified bitmap would blur over more of them at the larger one.
    for (const float scale : {16.0f, 60.0f}) {
        text.GetTransform().SetLocalScale(Vector3(scale));
        EXPECT_THAT(ReadRow(25), ElementsAre(kBlack, kWhite, kBlack));
        EXPECT_LE(blurred, 2);
    }

    text.GetFontMaterial()->SetFloat("_OutlineWidth", 0.5f);
    text.GetFontMaterial()->SetColor("_OutlineColor", kRed);
    EXPECT_THAT(ReadRow(15), ElementsAre(kBlack, kRed, kWhite, kRed, kBlack));
    // The outline has to fade with the text's own alpha, although its colour is set in the
    // material.
    text.SetColor(kWhite.WithAlpha(0));
    EXPECT_THAT(ReadRow(15), ElementsAre(kBlack));

    UIText& other = SpawnText("l");
    other.SetFontSize(80);
    EXPECT_THAT(ReadRow(50), ElementsAre(kBlack, kWhite, kBlack));
    other.GetFontMaterial()->SetFloat("_OutlineWidth", 0.5f);
    other.GetFontMaterial()->SetColor("_OutlineColor", kBlue);
    EXPECT_THAT(ReadRow(50), ElementsAre(kBlack, kBlue, kWhite, kBlue, kBlack));
    // A text made after two others were outlined must still have no outline, which shows that
    // neither change reached the shared material.
    EXPECT_EQ(SpawnText("").GetMaterial()->GetFloat("_OutlineWidth"), 0);
}

TEST_F(Texts, ATextStaysRightWhenOthersFillTheAtlas)
{
    OpenWindow();
    UIText& text = SpawnText("l");
    text.SetFontSize(80);
    const std::vector<Color> before = ReadRow(50);

    GlyphAtlas& atlas = world.Get<GlyphAtlas>();
    // Held weakly, because a strong reference here would keep the old texture alive and defeat the
    // last check.
    const WeakRef<Texture2D> first = atlas.GetTexture();
    const Ref<Font> font = world.Get<DefaultFont>().Get();
    // Asks for new characters until the atlas switches to another texture. The assertion on the
    // width ends the test if a glyph gets no room, where the loop might otherwise go on without
    // end.
    for (char32_t character = U'\u9000'; atlas.GetTexture() == first.Lock(); ++character)
        ASSERT_GT(atlas.Provide(*font, {&character, 1})[0].area.width, 0);
    EXPECT_EQ(ReadRow(50), before);

    // A new colour makes the text build its mesh again, now from the new texture. With that the
    // old one has no user left and must be released.
    text.SetColor(kRed);
    EXPECT_THAT(ReadRow(50), ElementsAre(kBlack, kRed, kBlack));
    Step();
    EXPECT_FALSE(first.Lock());
}

TEST_F(Texts, MeasuresFollowEveryChangeAtOnce)
{
    WorldText& sign = Spawn<WorldText>();
    EXPECT_EQ(sign.GetTextBounds().size, Vector3());
    sign.SetText("门后有钥匙");
    const float line = sign.GetPreferredHeight();
    // Five characters of 0.5 make 2.5, centred on the origin, so the right edge is at 1.25.
    EXPECT_THAT(sign.GetTextBounds().Max(), Near(Vector3(1.25f, line / 2, 0)));
    // A width of 1 holds two characters, so five take three lines. The preferred width ignores
    // wrapping and stays at 2.5.
    sign.SetSize({1, 0});
    EXPECT_THAT(sign.GetBounds().size, Near(Vector3(1, 3 * line, 0)));
    EXPECT_FLOAT_EQ(sign.GetPreferredWidth(), 2.5f);

    UIText& label = SpawnText("A way to wait, or to go.");
    const float wrapped = label.GetPreferredHeight();
    // As wide as it prefers to be, the label fits on one line. No frame has passed, so the height
    // must be measured afresh when asked for.
    label.GetUIRect().SetSize({label.GetPreferredWidth(), 10});
    EXPECT_NEAR(label.GetPreferredHeight(), line * 72, 0.01);
    EXPECT_GT(wrapped, 2 * label.GetPreferredHeight());

    EXPECT_THAT([&] { label.SetFontSize(NAN); }, Raises("is not from 0"));
    EXPECT_THAT([&] { label.SetText(std::string(70'000, 'a')); }, Raises("cannot hold"));
}

// Derives from the fixture that does not set the default font, so that each parameter can name its
// own bad one.
class BadDefaultFont : public TextFixture, public testing::WithParamInterface<const char*> {};

TEST_P(BadDefaultFont, IsReportedOnceAndTheGameGoesOn)
{
    folder.Write("package/Resources/Damaged.ttf", "no font");
    // Set before the first text exists, since the texts are what ask for the font. Two texts over
    // two frames must still log one error, and a text without a font measures 0.
    world.Get<Application>().SetGameSettings({{"defaultFont", GetParam()}});
    UIText& text = SpawnText("One");
    SpawnText("Two");
    Step(2);
    EXPECT_EQ(text.GetPreferredWidth(), 0);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Files, BadDefaultFont, testing::Values("Missing.ttf", "Damaged.ttf"));

/// It has room for five Chinese characters.
class Field : public Texts {
protected:
    Field()
    {
        shown.SetFontSize(20);
        field.SetTextComponent(shown);
        field.SetPlaceholder(placeholder);
        field.onValueChanged.AddListener([this](std::string text) { changes.push_back(text); });
        field.onEndEdit.AddListener([this](std::string text) { ends.push_back(text); });
        Step();
    }

    void Type(std::string text) { Send(TextEvent{std::move(text)}); }

    // Members are initialized in the order they are declared, and both texts take the field as
    // their parent, so it has to come first.
    InputField& field = AddBeside<InputField>(SpawnImage("Field", {0, 0, 100, 30}, kBlack));
    UIText& shown = SpawnText("", {0, 0, 100, 30}, field);
    UIText& placeholder = SpawnText("Name", {0, 0, 100, 30}, field);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(Field, TakesTypingFromAPressUntilReturnOrAPressElsewhere)
{
    Type("x");
    EXPECT_TRUE(placeholder.IsEnabled());
    Pointer::Finger().Tap({50, 15});
    // Characters go in one at a time, with a change reported for each. Left then puts the caret
    // between the two, Delete removes the one after it and Backspace the one before. Backspace at
    // the very start changes nothing and reports nothing.
    Type("门开");
    EXPECT_FALSE(placeholder.IsEnabled());
    PressKey(Key::Left);
    Type("a");
    PressKey(Key::Delete);
    PressKey(Key::Backspace);
    PressKey(Key::Home);
    PressKey(Key::Backspace);
    PressKey(Key::Return);
    Type("x");
    EXPECT_THAT(changes, ElementsAre("门", "门开", "门a开", "门a", "门"));
    EXPECT_EQ(shown.GetText(), "门");

    field.characterLimit = 3;
    // The press falls in the left half of the first character, which puts the caret before it.
    // With a limit of 3 there is room for "a" and "b" but not "c".
    Pointer::Mouse().Tap({4, 15});
    Type("abc");
    Pointer::Mouse().Tap({50, 80});
    EXPECT_THAT(ends, ElementsAre("门", "ab门"));
    // Set text obeys the same rules as typing: the line break is dropped, and the rest is cut to
    // three characters.
    field.SetText("1\n2345");
    EXPECT_EQ(changes.back(), "123");
}

TEST_F(Field, ScrollsToKeepTheCaretInSight)
{
    field.Select();
    Type("一二三四五六七");
    EXPECT_EQ(shown.GetText(), "三四五六七");
    // The field shows characters 2 to 6, each 20 wide. At 22 the press is in the left half of the
    // second one shown, so the caret goes to index 3, counted in the whole text.
    Pointer::Mouse().Tap({22, 15});
    EXPECT_EQ(field.GetCaretPosition(), 3);
    PressKey(Key::Left);
    EXPECT_EQ(shown.GetText(), "三四五六七");
    // The caret was already at the left edge of the view, so this step, and not the one before,
    // has to scroll.
    PressKey(Key::Left);
    EXPECT_EQ(shown.GetText(), "二三四五六");
    PressKey(Key::End);
    PressKey(Key::Backspace);
    EXPECT_EQ(shown.GetText(), "二三四五六");
    // Once editing ends there is no caret to follow, and the text is shown from its start.
    PressKey(Key::Return);
    EXPECT_EQ(shown.GetText(), "一二三四五");
}

TEST_F(Field, TheCaretBlinksWhileItIsFocused)
{
    OpenWindow();
    // A wide space is 20 pixels across and draws nothing, so light here comes from the caret. Two
    // pixels are added up because the caret may straddle their border.
    const auto isLit = [&] { return Pixel(19, 12).r + Pixel(20, 12).r > 0.5f; };
    field.Select();
    Type("\u3000");
    EXPECT_TRUE(isLit());
    world.Step(0.3);
    world.Step(0.3);
    EXPECT_FALSE(isLit());
    // A key press lights the caret again at once, even when it does not move it.
    PressKey(Key::End);
    EXPECT_TRUE(isLit());
    PressKey(Key::Return);
    EXPECT_FALSE(isLit());
}

TEST_F(Field, ACopyShowsItsOwnText)
{
    field.SetText("ab");
    const Ref<SceneObject> copy = Instantiate(field.GetSceneObject());
    // The copied field must write to its own copied text component; with the original's reference
    // it would overwrite "ab".
    copy->GetComponent<InputField>()->SetText("cd");
    Step();
    EXPECT_EQ(shown.GetText(), "ab");
    EXPECT_EQ(copy->GetComponentInChildren<UIText>()->GetText(), "cd");
    EXPECT_EQ(copy->GetComponentInChildren<UIText>()->GetFontSize(), 20);
}

TEST_F(Field, AListenerMayDestroyIt)
{
    // Runs after the fixture's own listener, so the first change is still recorded. The remaining
    // characters of the same event must then be dropped and no end of editing reported. The field
    // reference is dead from here on, so the checks use the fixture's lists.
    field.onValueChanged.AddListener([this](std::string) { field.GetSceneObject().DestroyNow(); });
    field.Select();
    Type("abc");
    EXPECT_THAT(changes, ElementsAre("a"));
    EXPECT_THAT(ends, IsEmpty());
}

} // namespace
} // namespace test
