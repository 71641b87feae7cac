#pragma once

#include "engine/assets/Asset.h"
#include "support/Host.h"

#include <optional>

namespace engine {
class Font;
class TextAsset;
} // namespace engine

namespace host {

struct LanguageConfig final : Object {
    /// As the language sources name it.
    std::string LanType;
    std::string LanCode;
    /// As the player sees it.
    std::string LanName;
    Ref<engine::Font> Font;

    friend void Describe(Type<LanguageConfig>&);
};

/// The languages that the game offers, in order: the resource "LanguagePriority.json".
struct LanguageSetting final : Asset {
    List<Ref<LanguageConfig>> LanguagePriority;

    friend void Describe(Type<LanguageSetting>&);
};

class I18Manager final : public Component {
public:
    /// Imports CSV into the global language source, by a LanguageSource::ImportMode, and refreshes every text.
    static void ReloadSource(const TextAsset& asset, int mode);

    static void SetLanguageCode(std::string_view code);
    static void SetLanguage(std::string_view name);
    static std::string GetCurrentLanguage();
    static std::string GetCurrentLanguageCode();
    /// Nothing for a term that no source has.
    static std::optional<std::string> GetValue(std::string_view term);

    // These two load the setting, and are empty when the game has none.
    static std::vector<std::string> GetLanguages();
    static std::string GetCurrentLanguageName();
    /// Does not load it.
    static Ref<LanguageSetting> GetLanguageConfig() { return setting; }

private:
    friend void Describe(Type<I18Manager>&);

    static List<Ref<LanguageConfig>> LoadPriorityList();

    static inline Ref<LanguageSetting> setting;
};

} // namespace host
