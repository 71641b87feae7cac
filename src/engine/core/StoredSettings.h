#pragma once

#include "engine/core/Json.h"

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

/// A small key-value store that outlives the process. Changes reach the disk in Save.
/// A key that is missing, or holds another kind of value, reads as the fallback.
class StoredSettings {
public:
    /// A damaged file is logged and kept aside, and the store starts empty; a value of a kind that it cannot hold is
    /// logged and left out, and the file kept aside as well. With no file the store stays in memory.
    explicit StoredSettings(std::filesystem::path file = {});

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;

    void SetInt(const std::string& key, int value);
    /// Raises for a value that is not finite.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the file if anything has changed. A failure is logged, and the next Save tries again.
    void Save();

private:
    using Setting = std::variant<int, float, std::string>;

    /// Returns whether every value was read.
    bool Load();
    static Setting Read(const Json& value);
    void Set(const std::string& key, Setting value);
    template<class T>
    T Get(const std::string& key, const T& fallback) const;

    std::filesystem::path m_File;
    std::map<std::string, Setting> m_Values;
    bool m_Changed = false;
};

} // namespace engine
