#pragma once

#include <string>
#include <string_view>

// Ed25519, with keys in PEM form. A key that is not one raises a Fault.

namespace engine {

inline constexpr std::size_t kSignatureSize = 64;

std::string Sign(std::string_view message, std::string_view privateKey);
bool IsSignedBy(std::string_view message, std::string_view signature, std::string_view publicKey);
std::string GetPublicKey(std::string_view privateKey);

} // namespace engine
