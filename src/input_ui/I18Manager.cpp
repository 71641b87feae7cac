/*
 * Gives scripts static access to the localization system and to the list of languages that the
 * game offers. Switching, reading and translating go straight to Localization, which holds the
 * current language. The list is a separate resource, loaded when first needed and kept in the
 * static `setting`, and it supplies the codes and display names.
 */
#include "input_ui/I18Manager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/reflect/Type.h"
#include "kits/localization/LanguageSource.h"
#include "kits/localization/Localization.h"

namespace host {

void I18Manager::ReloadSource(const TextAsset& asset, int mode)
{
    Localization& localization = GetSystem<Localization>();
    // The sources are refreshed before the global one is looked for, so the import goes into what
    // the refresh has found.
    localization.RefreshSources();
    const Ref<LanguageSource> source = localization.FindGlobalSource();
    if (!source)
        return LogInfo("languageSourceData = null");
    // An import error is only logged. The texts are localized again either way, so they show
    // whatever the source then holds.
    const std::string error = source->ImportCsv(asset.GetText(), static_cast<LanguageSource::ImportMode>(mode));
    if (!error.empty())
        LogInfo("ReloadSource sError = {}", error);
    localization.LocalizeAll();
}

void I18Manager::SetLanguageCode(std::string_view code)
{
    GetSystem<Localization>().SetLanguageCode(code);
}

void I18Manager::SetLanguage(std::string_view name)
{
    GetSystem<Localization>().SetLanguage(name);
}

std::string I18Manager::GetCurrentLanguage()
{
    return GetSystem<Localization>().GetLanguage();
}

std::string I18Manager::GetCurrentLanguageCode()
{
    return GetSystem<Localization>().GetLanguageCode();
}

std::optional<std::string> I18Manager::GetValue(std::string_view term)
{
    return GetSystem<Localization>().Translate(term);
}

// The codes come in the order of the priority list, and repeated entries are kept.
std::vector<std::string> I18Manager::GetLanguages()
{
    std::vector<std::string> codes;
    for (const Ref<LanguageConfig>& language : LoadPriorityList())
        codes.push_back(language->LanCode);
    // Logged after the loop because the loop is what loads the setting; "null" here means that the
    // load found nothing.
    LogInfo("{}", setting ? setting->ToString() : "null");
    return codes;
}

std::string I18Manager::GetCurrentLanguageName()
{
    const std::string current = GetCurrentLanguage();
    for (const Ref<LanguageConfig>& language : LoadPriorityList()) {
        // Localization knows the language by its LanType, so that is the key. With an entry of
        // LanType "German" and LanName "Deutsch", the current language "German" gives "Deutsch".
        // The first match wins, and no match gives an empty string.
        if (language->LanType == current)
            return language->LanName;
    }
    return {};
}

List<Ref<LanguageConfig>> I18Manager::LoadPriorityList()
{
    // A load that fails leaves `setting` null, so the next call tries again; one that succeeds is
    // not repeated while the setting is held.
    if (!setting)
        setting = Resources::Load<LanguageSetting>("LanguagePriority.json");
    return setting ? setting->LanguagePriority : List<Ref<LanguageConfig>>();
}

void Describe(Type<LanguageConfig>& type)
{
    type.Summary("One language that the game offers, with its code, name and font.");
    type.Constructor();
    type.Field("LanType", &LanguageConfig::LanType);
    type.Field("LanCode", &LanguageConfig::LanCode);
    type.Field("LanName", &LanguageConfig::LanName);
    type.Field("Font", &LanguageConfig::Font);
}

void Describe(Type<LanguageSetting>& type)
{
    type.Summary("The languages that the game offers, in order.");
    type.Base<Asset>();
    type.Field("LanguagePriority", &LanguageSetting::LanguagePriority);
}

void Describe(Type<I18Manager>& type)
{
    type.Summary("The game's languages and the translation of its terms.");
    type.Base<Component>();
    // This is the cache itself, so it reads null until GetLanguages or GetCurrentLanguageName has
    // loaded the list.
    type.StaticField("setting", &I18Manager::setting);
    type.StaticMethod("ReloadSource", &I18Manager::ReloadSource);
    type.StaticMethod("SetLanguageCode", &I18Manager::SetLanguageCode);
    type.StaticMethod("SetLanguage", &I18Manager::SetLanguage);
    type.StaticMethod("GetCurrentLanguage", &I18Manager::GetCurrentLanguage);
    type.StaticMethod("GetCurrentLanguageCode", &I18Manager::GetCurrentLanguageCode);
    type.StaticMethod("GetValue", &I18Manager::GetValue);
    type.StaticMethod("GetLanguages", &I18Manager::GetLanguages);
    type.StaticMethod("GetCurrentLanguageName", &I18Manager::GetCurrentLanguageName);
    type.StaticMethod("GetLanguageConfig", &I18Manager::GetLanguageConfig);
}

} // namespace host
