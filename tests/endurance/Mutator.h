#pragma once

#include "engine/core/Json.h"
#include "engine/core/RandomSource.h"

#include <iterator>

namespace test {

/// Makes damaged copies of files. The same seed gives the same damage.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : m_Random(seed) {}

    /// Overwrites, repeats, drops or cuts off some bytes.
    std::string MutateBytes(std::string bytes);
    /// Mostly keeps it well-formed, and mostly keeps the kind of a value, so that it gets past the first checks.
    std::string MutateJson(const std::string& text);

    const auto& Pick(const auto& choices) { return *std::next(std::begin(choices), Below(std::size(choices))); }

private:
    std::size_t Below(std::size_t count) { return m_Random.Range(0, static_cast<int>(count)); }
    void Change(engine::Json& value, const engine::Json& another);

    engine::RandomSource m_Random;
};

} // namespace test
