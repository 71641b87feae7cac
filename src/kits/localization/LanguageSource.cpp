/*
 * Turns CSV into languages and keeps them, one for each named column, with its translations by
 * term. ImportCsv reads the whole text into a separate list before it touches m_Languages, then
 * trims that list or clears the old one as the mode asks, and Merge folds the rest in by language
 * name. Import, for asset files, runs the same path on a new source and raises the error that
 * ImportCsv returns as text.
 */
#include "kits/localization/LanguageSource.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "kits/localization/Csv.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kMostColumns = 256;

Language ReadColumn(const std::vector<CsvRow>& rows, std::size_t column)
{
    // "English [en]" has its bracket at 8 and a length of 12, so the name is "English" and the
    // code is the 2 characters from 9. Without a closing bracket at the end, the whole heading is
    // the name.
    const std::string_view heading = Trim(rows[0][column]);
    const std::size_t bracket = heading.ends_with(']') ? heading.rfind('[') : heading.npos;
    Language language{.name = std::string(Trim(heading.substr(0, bracket)))};
    if (bracket != heading.npos)
        language.code = Trim(heading.substr(bracket + 1, heading.size() - bracket - 2));
    for (const CsvRow& row : std::span(rows).subspan(1)) {
        // Rows may be shorter than the first. Empty cells are left out altogether, so that
        // FindTranslation can fall back to another language instead of finding an empty text.
        if (column < row.size() && !row[column].empty())
            language.translations[std::string(Trim(row[0]))] = row[column];
    }
    return language;
}

std::vector<Language> ReadLanguages(std::string_view text)
{
    const std::vector<CsvRow> rows = ParseCsv(text);
    if (rows.empty() || ToLower(Trim(rows[0][0])) != "key")
        throw Fault("the first row must begin with \"Key\"");
    if (rows[0].size() > kMostColumns)
        throw Fault("there are more than {} columns", kMostColumns);
    // A comma left unquoted would otherwise move a text into the next language.
    for (const CsvRow& row : rows) {
        if (row.size() > rows[0].size())
            throw Fault("the row of \"{}\" has more cells than the first row", row[0]);
    }

    std::vector<Language> languages;
    for (std::size_t column = 1; column < rows[0].size(); ++column) {
        Language language = ReadColumn(rows, column);
        // Drops columns without a name and columns of notes, such as "# Notes".
        if (!language.name.empty() && !language.name.starts_with('#'))
            languages.push_back(std::move(language));
    }
    return languages;
}

Ref<LanguageSource> Import(AssetFile& file)
{
    const Ref<LanguageSource> source = New<LanguageSource>();
    const std::string error = source->ImportCsv(file.ReadBytes(), LanguageSource::ImportMode::Replace);
    if (!error.empty())
        throw Fault("{}", error);
    return source;
}

} // namespace

std::string LanguageSource::ImportCsv(std::string_view text, ImportMode mode)
{
    std::vector<Language> imported;
    try {
        // Read even for ImportMode::None, which thus checks a text without taking it.
        imported = ReadLanguages(text);
    } catch (const Fault& fault) {
        return fault.what();
    }

    switch (mode) {
    case ImportMode::None:
        return {};
    case ImportMode::Replace:
        m_Languages.clear();
        break;
    case ImportMode::Merge:
        break;
    case ImportMode::AddNewTerms:
        // A term known in any language is dropped from all the imported ones: if only English has
        // "PLAY", a Chinese text for it is not added.
        for (Language& language : imported)
            std::erase_if(language.translations, [&](const auto& entry) { return FindTranslation(entry.first); });
        break;
    default:
        return fmt::format("there is no import mode {}", static_cast<int>(mode));
    }
    Merge(imported);
    return {};
}

const std::string* LanguageSource::FindTranslation(std::string_view term, std::string_view language) const
{
    const std::string* best = nullptr;
    for (const Language& candidate : m_Languages) {
        const auto found = candidate.translations.find(term);
        // The first language with the term is held as a fallback until the one asked for turns up.
        // No imported language has an empty name, so an empty `language` gives that first one.
        if (found != candidate.translations.end() && (!best || candidate.name == language))
            best = &found->second;
    }
    return best;
}

void LanguageSource::Merge(const std::vector<Language>& languages)
{
    for (const Language& language : languages) {
        const auto known = std::ranges::find(m_Languages, language.name, &Language::name);
        // Adding a language may move the others in memory, so no pointer to a Language may be kept
        // across an import.
        Language& target = known != m_Languages.end() ? *known : m_Languages.emplace_back(Language{language.name});
        if (!language.code.empty())
            target.code = language.code;
        for (const auto& [term, translation] : language.translations)
            target.translations[term] = translation;
    }
}

void Describe(Type<LanguageSource>& type)
{
    type.Summary("Terms and their translations, from CSV.");
    type.Base<Asset>();
    type.StaticMethod("Import", &Import).Private();
    type.Field("isGlobal", &LanguageSource::isGlobal);
}

} // namespace engine
