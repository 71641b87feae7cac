#pragma once

#include "engine/assets/Asset.h"

namespace engine {

/// Any file as it is, a JSON file too.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string bytes) : m_Bytes(std::move(bytes)) {}

    const std::string& GetBytes() const { return m_Bytes; }
    /// The bytes as a text file's, by DecodeTextFile.
    std::string GetText() const;

private:
    friend void Describe(Type<TextAsset>&);

    std::string m_Bytes;
};

} // namespace engine
