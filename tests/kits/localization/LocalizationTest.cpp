/*
 * Checks how CSV tables become translations, from parsing and import up to the text and glyphs on
 * screen. Most tests write a table into the package folder, let Localization load it, and then
 * change the language or import more rows into the global source. Texts follow a language change
 * by themselves, but after an import the test calls RefreshSources and LocalizeAll before it
 * expects the new words.
 */
#include "kits/localization/Localization.h"

#include "engine/assets/Types.h"
#include "engine/ui/text/DefaultFont.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/Types.h"
#include "engine/ui/text/WorldText.h"
#include "kits/localization/Csv.h"
#include "kits/localization/LanguageSource.h"
#include "kits/localization/LocalizedText.h"
#include "kits/localization/Types.h"
#include "support/WorkLog.h"
#include "support/WorldTest.h"
#include "support/text/Fonts.h"

#include <thread>

namespace test {
namespace {

using namespace engine;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;
using Mode = LanguageSource::ImportMode;

TEST(Csv, ReadsWhatSpreadsheetsWrite)
{
    // Covers a byte order mark, a comma, line break and doubled quotes inside a quoted cell, an
    // empty last cell after a trailing comma, and a blank row, which is dropped. A quote in the
    // middle of an unquoted cell, as in 5" nail, stays as it is.
    EXPECT_THAT(ParseCsv("\xEF\xBB\xBFx,\"a,\n\"\"b\"\"\",\r\n\r\n\"\",5\" nail"),
                ElementsAre(CsvRow{"x", "a,\n\"b\"", ""}, CsvRow{"", "5\" nail"}));
}

class Languages : public WorldTest {
protected:
    Languages()
    {
        RegisterAssetsTypes(registry);
        RegisterLocalizationTypes(registry);
    }

    Localization& Load()
    {
        // The file has to be there before Localization is first asked for; a test that asked
        // earlier must call RefreshSources. The row for key has no Chinese cell, which serves to
        // test the fallback to English.
        folder.Write("package/Resources/Languages/Game.csv",
                     "Key,# Notes,English [en],Chinese [zh-CN]\ndoor,wooden,Door,门\nkey,,Key\n");
        return world.Get<Localization>();
    }
};

TEST_F(Languages, TranslatesIntoTheCurrentLanguage)
{
    Localization& localization = Load();
    EXPECT_EQ(localization.Translate("door"), "Door");
    localization.SetLanguage("chinese");
    EXPECT_EQ(localization.GetLanguageCode(), "zh-CN");
    EXPECT_EQ(localization.Translate("door"), "门");
    EXPECT_EQ(localization.Translate("key"), "Key");
    EXPECT_EQ(localization.Translate("window"), std::nullopt);

    localization.FindGlobalSource()->ImportCsv("Key,Traditional [zh-TW]", Mode::Merge);
    // The order matters, as the last code matches nothing and must leave the language of the case
    // before it. en-GB falls back to en, zh-tw matches zh-TW whatever its case, and a bare zh
    // finds zh-CN.
    for (const auto& [code, language] : {std::pair("en-GB", "English"), std::pair("zh-tw", "Traditional"),
                                         std::pair("zh", "Chinese"), std::pair("fr", "Chinese")}) {
        localization.SetLanguageCode(code);
        EXPECT_EQ(localization.GetLanguage(), language) << code;
    }
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("\"fr\"")));
}

TEST_F(Languages, EachImportModeKeepsWhatItShould)
{
    // Each string gives the results for a, b and c, with "-" for no translation. The second import
    // leaves a empty, changes b and adds c. So Merge keeps the old a, while Replace loses it.
    const std::tuple<Mode, const char*> cases[] = {{Mode::None, "old old -"},
                                                   {Mode::Replace, "- new new"},
                                                   {Mode::Merge, "old new new"},
                                                   {Mode::AddNewTerms, "old old new"}};
    for (const auto& [mode, expected] : cases) {
        const Ref<LanguageSource> source = New<LanguageSource>();
        source->ImportCsv("Key,English\na,old\nb,old", Mode::Replace);
        EXPECT_EQ(source->ImportCsv("Key,English\na,\nb,new\nc,new", mode), "");
        const auto find = [&](const char* term) {
            const std::string* found = source->FindTranslation(term);
            return found ? *found : "-";
        };
        EXPECT_EQ(find("a") + " " + find("b") + " " + find("c"), expected);
    }
}

TEST_F(Languages, ABadImportSaysWhyAndChangesNothing)
{
    Localization& localization = Load();
    // All cases run against one source, so damage done by any import would show in the check after
    // it. They are an empty text, a web page, a quote left open, a row with more cells than the
    // header, and an unknown mode.
    const std::tuple<const char*, Mode, const char*> cases[] = {
        {"", Mode::Replace, "\"Key\""},
        {"<html>Not found</html>", Mode::Replace, "\"Key\""},
        {"Key,English\ndoor,\"Gate", Mode::Replace, "row 2"},
        {"Key,English\ndoor,Gate, wooden", Mode::Replace, "\"door\""},
        {"Key,English\ndoor,Gate", static_cast<Mode>(7), "mode 7"}};
    for (const auto& [text, mode, reason] : cases) {
        EXPECT_THAT(localization.FindGlobalSource()->ImportCsv(text, mode), HasSubstr(reason));
        EXPECT_EQ(localization.Translate("door"), "Door");
    }
}

TEST_F(Languages, OnlyASourceMarkedGlobalIsFound)
{
    folder.Write("package/Resources/Languages/Credits.csv", "Key,English\nthanks,Thanks");
    folder.Write("package/Resources/Languages/Credits.csv.json", R"({"LanguageSource": {"isGlobal": false}})");
    EXPECT_FALSE(world.Get<Localization>().FindGlobalSource());

    Localization& localization = Load();
    // Localization already existed when Load wrote Game.csv, so it has to look again. A source
    // that isn't global still takes part in translation, as "thanks" shows.
    localization.RefreshSources();
    EXPECT_EQ(localization.FindGlobalSource()->GetName(), "Game");
    EXPECT_EQ(localization.Translate("thanks"), "Thanks");
}

TEST_F(Languages, ALocalizedTextFollowsTheLanguageAndImports)
{
    Localization& localization = Load();
    WorldText& text = Spawn<WorldText>();
    LocalizedText& localized = text.GetSceneObject().AddComponent<LocalizedText>();
    localized.SetTerm("door");
    EXPECT_EQ(text.GetText(), "Door");
    localization.SetLanguage("Chinese");
    EXPECT_EQ(text.GetText(), "门");

    localization.FindGlobalSource()->ImportCsv("Key,Chinese\ndoor,大门", Mode::Merge);
    localization.RefreshSources();
    localization.LocalizeAll();
    EXPECT_EQ(text.GetText(), "大门");

    // While disabled, the component leaves the text alone even when the language changes; enabling
    // it catches up without another call.
    localized.SetEnabled(false);
    localization.SetLanguage("English");
    EXPECT_EQ(text.GetText(), "大门");
    localized.SetEnabled(true);
    EXPECT_EQ(text.GetText(), "Door");
}

TEST_F(Languages, ChoosingALanguagePreparesTheGlyphsOfItsTextsInTheDefaultFont)
{
    RegisterTextTypes(registry);
    UseDefaultFont();
    Localization& localization = Load();
    localization.SetLanguage("Chinese");
    GlyphAtlas& atlas = world.Get<GlyphAtlas>();
    // Glyphs are prepared in the background. The wait ends after 5000 sleeps of at least 1 ms, so
    // a stall can't hang the test.
    for (int i = 0; i < 5'000 && atlas.CountPreparing() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The door's sign, shown later, finds its glyph ready.
    const WorkLog work;
    atlas.Provide(*world.Get<DefaultFont>().Get(), U"门");
    EXPECT_THAT(work.Of(WorkKind::GlyphRender), IsEmpty());
}

} // namespace
} // namespace test
