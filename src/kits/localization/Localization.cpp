/*
 * Holds the loaded sources and the name of the chosen language, and answers lookups from them.
 * SetLanguage and SetLanguageCode search through FindLanguage and hand the result to Choose, which
 * stores the name, updates the enabled texts and then prepares glyphs. The choice is kept as a
 * name and looked up afresh each time, so it outlives a reload of the sources and falls back to
 * the first language when no source has it.
 */
#include "kits/localization/Localization.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Application.h"
#include "engine/ui/text/DefaultFont.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/Utf8.h"
#include "kits/localization/LanguageSource.h"
#include "kits/localization/LocalizedText.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::string WithoutVariant(std::string_view code)
{
    return ToLower(code.substr(0, code.find_first_of("-_")));
}

} // namespace

void Localization::RefreshSources()
{
    // The old list is held until the new one is full, so its sources stay alive while the files
    // are loaded.
    std::vector<Ref<LanguageSource>> sources;
    for (const std::string& path : Resources::List("Languages")) {
        if (const auto source = path.ends_with(".csv") ? Resources::Load<LanguageSource>(path) : nullptr)
            sources.push_back(source);
    }
    m_Sources = std::move(sources);
}

Ref<LanguageSource> Localization::FindGlobalSource() const
{
    const auto found = std::ranges::find_if(m_Sources, [](const auto& source) { return source && source->isGlobal; });
    return found != m_Sources.end() ? *found : nullptr;
}

std::string Localization::GetLanguage() const
{
    const Language* language = FindCurrentLanguage();
    return language ? language->name : "";
}

std::string Localization::GetLanguageCode() const
{
    const Language* language = FindCurrentLanguage();
    return language ? language->code : "";
}

void Localization::SetLanguage(std::string_view name)
{
    Choose(FindLanguage([&](const Language& language) { return ToLower(language.name) == ToLower(name); }), name);
}

void Localization::SetLanguageCode(std::string_view code)
{
    const Language* found = FindLanguage([&](const Language& other) { return ToLower(other.code) == ToLower(code); });
    // An exact code in a later source beats a mere variant in an earlier one, hence two full
    // searches. Both sides are cut, so "en-GB" also finds "en-US".
    if (!found)
        found = FindLanguage([&](const Language& other) { return WithoutVariant(other.code) == WithoutVariant(code); });
    // An empty code would match a language that has none, so it is refused here.
    Choose(code.empty() ? nullptr : found, code);
}

std::optional<std::string> Localization::Translate(std::string_view term) const
{
    const std::string language = GetLanguage();
    for (const Ref<LanguageSource>& source : m_Sources) {
        // The order of the sources comes before the language: a first source with the term only in
        // English wins over a second that has it in the current language.
        if (const std::string* translation = source ? source->FindTranslation(term, language) : nullptr)
            return *translation;
    }
    return std::nullopt;
}

void Localization::LocalizeAll()
{
    m_Texts.ForEach([](LocalizedText& text) { text.Guarded("Localize", [&] { text.Localize(); }); });
}

const Language* Localization::FindLanguage(const std::function<bool(const Language&)>& matches) const
{
    for (const Ref<LanguageSource>& source : m_Sources) {
        if (!source)
            continue;
        if (const auto found = std::ranges::find_if(source->GetLanguages(), matches);
            found != source->GetLanguages().end())
            return &*found;
    }
    return nullptr;
}

const Language* Localization::FindCurrentLanguage() const
{
    // Until a language is set, m_Chosen is empty and matches no imported name, so the first
    // language is taken.
    const Language* chosen = FindLanguage([&](const Language& language) { return language.name == m_Chosen; });
    return chosen ? chosen : FindLanguage([](const Language&) { return true; });
}

void Localization::Choose(const Language* language, std::string_view asked)
{
    if (!language) {
        LogWarning("No language source has the language \"{}\"", asked);
        return;
    }
    // Stored before LocalizeAll, since each text asks Translate, which reads it.
    m_Chosen = language->name;
    LocalizeAll();
    PrepareGlyphs(*language);
}

/// The language's texts are likely to be shown soon: in the game's default font, when it names one, or in the fonts of
/// the texts shown now.
void Localization::PrepareGlyphs(const Language& language)
{
    std::vector<Ref<Font>> fonts;
    const auto add = [&](const Ref<Font>& font) {
        if (font && std::ranges::find(fonts, font) == fonts.end())
            fonts.push_back(font);
    };
    if (GetSystem<Application>().GetGameSetting("defaultFont").is_string())
        add(GetSystem<DefaultFont>().Get());
    m_Texts.ForEach([&](LocalizedText& localized) {
        if (const Text* text = localized.GetSceneObject().FindComponent<Text>())
            add(text->GetFont());
    });
    // Without a font there is nothing to prepare, and the texts need not be decoded.
    if (fonts.empty())
        return;
    std::u32string characters;
    for (const auto& [term, translation] : language.translations)
        characters += DecodeUtf8(translation);
    // Sorted first because unique only drops neighbours that are equal: "hello" and "hole"
    // together come down to "ehlo".
    std::ranges::sort(characters);
    characters.erase(std::ranges::unique(characters).begin(), characters.end());
    for (const Ref<Font>& font : fonts)
        GetSystem<GlyphAtlas>().Prepare(*font, characters);
}

} // namespace engine
