#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// The same seed gives the same numbers on every platform. Not for secrets.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 0);
    ~RandomSource();

    void Seed(std::uint32_t seed);

    /// From 0 up to, but never, 1.
    float Next();
    /// From `from` toward `to`, which is never the result unless the two are equal. Either may be the larger.
    int Range(int from, int to);
    float Range(float from, float to);

private:
    struct Generator; // Keeps <random> out of every file that has a world.
    std::unique_ptr<Generator> m_Generator;
};

} // namespace engine
