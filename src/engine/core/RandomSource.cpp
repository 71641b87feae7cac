#include "engine/core/RandomSource.h"

#include <cstdlib>
#include <random>

namespace engine {

// The standard fixes this generator's output but not that of its distributions, hence the arithmetic below.
struct RandomSource::Generator : std::mt19937 {};

RandomSource::RandomSource(std::uint32_t seed) : m_Generator(std::make_unique<Generator>())
{
    Seed(seed);
}

RandomSource::~RandomSource() = default;

void RandomSource::Seed(std::uint32_t seed)
{
    m_Generator->seed(seed);
}

float RandomSource::Next()
{
    return static_cast<float>((*m_Generator)() >> 8) * 0x1p-24f;
}

int RandomSource::Range(int from, int to)
{
    const std::uint64_t span = std::abs(std::int64_t{to} - from);
    const auto offset = static_cast<std::int64_t>(((*m_Generator)() * span) >> 32);
    return static_cast<int>(to >= from ? from + offset : from - offset);
}

float RandomSource::Range(float from, float to)
{
    return from + (to - from) * Next();
}

} // namespace engine
