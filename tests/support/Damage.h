#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test {

/// A PNG cut inside an extra chunk, 44 bytes: the signature, a whole header of 4 x 4 pixels, and a text chunk that
/// announces 1,000 bytes and holds 3.
inline const std::string kPngCutInAText(
    "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04\x08\x06\0\0\0\xa9\xf1\x9e\x7e\0\0\x03\xe8tEXtabc", 44);

struct DamagedFile {
    /// What was done, such as "cut to 120 bytes".
    std::string damage;
    std::string bytes;
};

/// Copies of a file cut short at lengths spread over it, and with one byte inverted at places spread over it, the
/// header more densely. `cuts` adds lengths of the caller's choice. A decoder given one must fail cleanly or decode
/// whatever it finds whole.
std::vector<DamagedFile> Damage(std::string_view file, const std::vector<std::size_t>& cuts = {});

} // namespace test
