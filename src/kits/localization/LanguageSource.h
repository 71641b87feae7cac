#pragma once

#include "engine/assets/Asset.h"

#include <map>
#include <vector>

namespace engine {

struct Language {
    std::string name;
    std::string code;
    /// By term.
    std::map<std::string, std::string, std::less<>> translations;
};

/// Terms and their translations, from CSV whose first row is like "Key,English [en],Chinese [zh-CN],# Notes".
class LanguageSource final : public Asset {
public:
    enum class ImportMode {
        None,        ///< Changes nothing.
        Replace,     ///< Forgets all that it knew.
        Merge,       ///< Every cell that is not empty is taken over.
        AddNewTerms, ///< Terms that it knows stay as they are.
    };

    /// Returns what is wrong with the text, and then nothing has changed; empty when all went well.
    std::string ImportCsv(std::string_view text, ImportMode mode);

    const std::vector<Language>& GetLanguages() const { return m_Languages; }
    /// In that language, or else in the first that has the term. Null when none has.
    const std::string* FindTranslation(std::string_view term, std::string_view language = {}) const;

    /// Marks the source that takes the game's downloaded texts.
    bool isGlobal = true;

private:
    friend void Describe(Type<LanguageSource>&);

    void Merge(const std::vector<Language>& languages);

    std::vector<Language> m_Languages;
};

} // namespace engine
