#pragma once

#include "engine/scene/World.h"

#include <optional>

namespace engine {

class LanguageSource;
class LocalizedText;
struct Language;

/// The game's language sources, which are the CSV files under Resources/Languages/, and the current language.
///
/// Translations keep the order in which they are read aloud: texts arrange right-to-left runs as they lay them out.
class Localization : public System {
public:
    explicit Localization(World&) { RefreshSources(); }

    /// A source that was there before keeps what has been imported into it.
    void RefreshSources();
    /// The first that is marked global; empty when there is none.
    Ref<LanguageSource> FindGlobalSource() const;

    /// The first language of the sources until another is set; empty without any.
    std::string GetLanguage() const;
    std::string GetLanguageCode() const;
    // Letter case does not matter. A language that no source has is refused with a warning.
    void SetLanguage(std::string_view name);
    /// Without an exact match, another variant will do: "en-GB" finds "en", and "zh" finds "zh-CN".
    void SetLanguageCode(std::string_view code);

    /// From the first source that has the term. One not yet translated comes in the first language that has it.
    std::optional<std::string> Translate(std::string_view term) const;

    /// Brings every LocalizedText up to date. A change of language does so by itself; an import does not.
    void LocalizeAll();

    void Shutdown() override { m_Sources.clear(); }

private:
    friend class LocalizedText;

    const Language* FindLanguage(const std::function<bool(const Language&)>& matches) const;
    const Language* FindCurrentLanguage() const;
    void Choose(const Language* language, std::string_view asked);
    void PrepareGlyphs(const Language& language);

    std::vector<Ref<LanguageSource>> m_Sources;
    std::string m_Chosen;
    Roster<LocalizedText> m_Texts;
};

} // namespace engine
