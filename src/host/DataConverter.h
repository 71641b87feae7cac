#pragma once

#include "engine/core/Digest.h"
#include "support/Host.h"

#include <bit>
#include <cstring>

namespace host {

/// The stored form of a Variable's plain value: Base64 of its bytes. T is a bool, an int, a float, a string, a colour,
/// a vector or a rectangle; numbers have 32 bits and are little-endian.
struct DataConverter {
    static_assert(std::endian::native == std::endian::little);

    template<class T>
    static std::string Encode(const T& value)
    {
        if constexpr (std::same_as<T, std::string>)
            return ToBase64(value);
        else
            return ToBase64({reinterpret_cast<const char*>(&value), sizeof value});
    }

    /// Bytes beyond those needed are ignored. Too few, or no Base64, give zero, the empty text, or opaque white.
    template<class T>
    static T Decode(std::string_view text)
    {
        const std::string bytes = FromBase64(text).value_or("");
        if constexpr (std::same_as<T, std::string>) {
            return bytes;
        } else if constexpr (std::same_as<T, bool>) {
            return !bytes.empty() && bytes[0] != 0;
        } else {
            T value{};
            if constexpr (std::same_as<T, Color>)
                value = Color::White();
            if (bytes.size() >= sizeof value)
                std::memcpy(static_cast<void*>(&value), bytes.data(), sizeof value);
            return value;
        }
    }
};

} // namespace host
