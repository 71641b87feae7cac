/*
 * Keeps settings by key in memory, each an int, a float or a string, and stores them as one JSON
 * object. The constructor reads the file, if there is one; after that only Save touches it, and
 * only when something has changed. Read and Encode are counterparts: the JSON type of a value
 * decides which type it comes back as.
 */
#include "engine/core/StoredSettings.h"

#include "engine/core/Fault.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>

namespace engine {
namespace {

// JSON text is UTF-8, but a script's string is any bytes: those that would not survive are stored as numbers.
Json Encode(const std::string& text)
{
    // WriteJson replaces bytes that are not UTF-8, so such a text comes back different. The single
    // byte 0xff is stored as [255].
    if (ParseJson(WriteJson(text)) == text)
        return text;
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::string Decode(const Json& json)
{
    if (json.is_string())
        return json;
    // Checked before the conversion below, which would cut 256 down to 0 without a word.
    const auto isByte = [](const Json& item) { return item.is_number_unsigned() && item.get<std::uint64_t>() <= 0xff; };
    if (!json.is_array() || !std::all_of(json.begin(), json.end(), isByte))
        throw Fault("expected a number, a text or a list of bytes");
    const auto bytes = json.get<std::vector<unsigned char>>();
    return {bytes.begin(), bytes.end()};
}

} // namespace

StoredSettings::StoredSettings(std::filesystem::path file) : m_File(std::move(file))
{
    if (!IsFile(m_File))
        return;
    bool skipped = false;
    const bool loaded = Guard(m_File.string(), [&] {
        try {
            skipped = !Load();
        } catch (const std::exception& reason) {
            // Drops what was read before the failure, so that a damaged file gives no settings
            // rather than some of them.
            m_Values.clear();
            throw Fault("the stored settings are damaged and start empty: {}", reason.what());
        }
    });
    // The next Save replaces the file with what was understood, so the original is copied first,
    // even when only one setting was skipped.
    if (!loaded || skipped)
        Guard(m_File.string(), [this] { KeepDamagedCopy(m_File); });
}

bool StoredSettings::Load()
{
    const Json stored = ParseJson(ReadFile(m_File));
    if (!stored.is_object())
        throw Fault("expected an object");
    bool whole = true;
    for (const auto& [key, value] : stored.items()) {
        try {
            // The right side is evaluated first, so a value that Read refuses leaves no entry
            // behind.
            m_Values[key] = Read(value);
        } catch (const Fault& reason) {
            LogError("{}: {}: {}; the setting is skipped", m_File.string(), key, reason.what());
            whole = false;
        }
    }
    return whole;
}

StoredSettings::Setting StoredSettings::Read(const Json& value)
{
    // Must come before the next test, which is true for integers too. A float of 3 is written as
    // 3.0 and so stays a float; an integer too large for int saturates, as 3000000000 does to
    // 2147483647.
    if (value.is_number_integer())
        return ToInt(value.get<double>());
    // Casting a double beyond float's range is undefined, so 1e300 becomes the largest float.
    if (value.is_number())
        return static_cast<float>(std::clamp<double>(value.get<double>(), -FLT_MAX, FLT_MAX));
    return Decode(value);
}

void StoredSettings::Save()
{
    // Without a path the settings live in memory only.
    if (!m_Changed || m_File.empty())
        return;
    Json stored = Json::object();
    for (const auto& [key, value] : m_Values) {
        if (const auto* text = std::get_if<std::string>(&value))
            stored[key] = Encode(*text);
        else
            stored[key] = std::visit([](const auto& number) { return Json(number); }, value);
    }
    // When the hand-over fails the mark stays set, so the next Save tries again.
    m_Changed = !Guard("stored settings", [&] { SaveFile(m_File, WriteJson(stored, 2)); });
}

template<class T>
T StoredSettings::Get(const std::string& key, const T& fallback) const
{
    const auto found = m_Values.find(key);
    // A value of another type counts as missing: GetFloat on a key that holds an int returns the
    // fallback.
    const T* value = found == m_Values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

int StoredSettings::GetInt(const std::string& key, int fallback) const
{
    return Get(key, fallback);
}

float StoredSettings::GetFloat(const std::string& key, float fallback) const
{
    return Get(key, fallback);
}

std::string StoredSettings::GetString(const std::string& key, const std::string& fallback) const
{
    return Get(key, fallback);
}

void StoredSettings::Set(const std::string& key, Setting value)
{
    // Encode gives a list of bytes for a key that is not UTF-8, and a JSON object takes only text
    // as a key. Refusing it here keeps Save from meeting it.
    if (!Encode(key).is_string())
        throw Fault("a setting's key must be UTF-8 text");
    m_Values[key] = std::move(value);
    m_Changed = true;
}

void StoredSettings::SetInt(const std::string& key, int value)
{
    Set(key, value);
}

void StoredSettings::SetFloat(const std::string& key, float value)
{
    // JSON has no infinity or NaN: the library would write null, which Read refuses at the next
    // start.
    if (!std::isfinite(value))
        throw Fault("the setting {} cannot hold {}", key, value);
    Set(key, value);
}

void StoredSettings::SetString(const std::string& key, const std::string& value)
{
    Set(key, value);
}

bool StoredSettings::HasKey(const std::string& key) const
{
    return m_Values.contains(key);
}

void StoredSettings::DeleteKey(const std::string& key)
{
    // Removing a missing key changes nothing, and an earlier unsaved change keeps its mark.
    m_Changed |= m_Values.erase(key) > 0;
}

void StoredSettings::DeleteAll()
{
    m_Values.clear();
    m_Changed = true;
}

} // namespace engine
