/*
 * Shapes a lightning bolt and tells how bright and how far grown it is at a given age. ShapeBolt
 * halves the line from start to end again and again, pushing each middle aside at random and
 * sometimes growing a fork there, which is broken up in the same way. Brightness and growth depend
 * on the parameters and the age alone, so they can be asked for in any order.
 */
#include "kits/lightning/Bolt.h"

#include "engine/core/RandomSource.h"
#include "engine/reflect/Type.h"

namespace engine {
namespace {

constexpr int kForkingGenerations = 3;
constexpr float kForkStrength = 0.6f;
constexpr float kForkLength = 1.2f; // Of the half piece that leads up to it.

class Shaper {
public:
    explicit Shaper(const BoltParameters& bolt)
        : m_Bolt(bolt),
          m_Generations(std::clamp(bolt.generations, 0, BoltParameters::kMostGenerations)),
          m_Random(bolt.seed)
    {
    }

    void AddBranch(const BoltPoint& from, const BoltPoint& to, int generation, float chaos)
    {
        BoltBranch branch{from};
        Break(from, to, generation, chaos, branch);
        // Added only when complete, so forks come before the branch they grow from and the trunk
        // is last.
        branches.push_back(std::move(branch));
    }

    std::vector<BoltBranch> branches;

private:
    /// Appends what follows `from`.
    void Break(const BoltPoint& from, const BoltPoint& to, int generation, float chaos, BoltBranch& branch)
    {
        // Each generation doubles the pieces: 5 generations make 32 pieces, or 33 points with the
        // first.
        if (generation == m_Generations)
            return branch.push_back(to);
        const Vector3 way = to.position - from.position;
        // Square to the piece in the xy plane and in proportion to its length, so finer pieces
        // stray less. A way of (10, 0, 0) with chaos 0.2 and a draw of 0.5 strays by (0, 1, 0).
        const Vector3 stray = Vector3(-way.y, way.x, 0) * chaos * m_Random.Range(-1.0f, 1.0f);
        const BoltPoint middle{from.position + way / 2.0f + stray, (from.strength + to.strength) / 2,
                               (from.reached + to.reached) / 2};
        // The order of the draws, stray first and then fork, is part of the shape: changing it
        // changes the bolt that a seed gives.
        if (generation < kForkingGenerations && m_Random.Next() < m_Bolt.forkedness) {
            // The fork carries on in the direction of the first half: a half of (5, 1, 0) puts the
            // tip (6, 1.2, 0) beyond the middle.
            const Vector3 tip = middle.position + (middle.position - from.position) * kForkLength;
            // It starts with the middle's `reached` value, not 0, and thins out to strength 0 at
            // the tip.
            AddBranch({middle.position, middle.strength * kForkStrength, middle.reached}, {tip, 0, to.reached},
                      generation + 1, m_Bolt.chaosFactorForks);
        }
        Break(from, middle, generation + 1, chaos, branch);
        Break(middle, to, generation + 1, chaos, branch);
    }

    // Only a reference, so the parameters must outlive the shaper.
    const BoltParameters& m_Bolt;
    int m_Generations;
    RandomSource m_Random;
};

/// From 0 to 1 over `length`, or at once when there is none.
float Ramp(float along, float length)
{
    return along >= length ? 1 : InverseLerp(0, length, along);
}

} // namespace

std::vector<BoltBranch> ShapeBolt(const BoltParameters& bolt)
{
    Shaper shaper(bolt);
    shaper.AddBranch({bolt.start, 1, 0}, {bolt.end, 1, 1}, 0, bolt.chaosFactor);
    // A member is not moved out by a plain return, so without std::move the branches would be
    // copied.
    return std::move(shaper.branches);
}

float GetBoltBrightness(const BoltParameters& bolt, float age)
{
    const float shown = age - bolt.delay;
    const float fade = bolt.lifetime * bolt.fadePercent;
    // The smaller ramp wins, so a short bolt may never reach 1. With a lifetime of 1, fadePercent
    // 0.2 and fadeInMultiplier 0.5, it brightens over 0.1 and dims over the last 0.2; at 0.9 it is
    // at 0.5.
    return std::min(Ramp(shown, fade * bolt.fadeInMultiplier), Ramp(bolt.lifetime - shown, fade));
}

float GetBoltGrowth(const BoltParameters& bolt, float age)
{
    // With a lifetime of 2 and a growthMultiplier of 0.5, the bolt is fully grown 1 after its
    // delay.
    return Ramp(age - bolt.delay, bolt.lifetime * bolt.growthMultiplier);
}

void Describe(Type<BoltParameters>& type)
{
    type.Summary("The shape, look and timing of one bolt of lightning.");
    type.Constructor<>();
    type.Field("start", &BoltParameters::start);
    type.Field("end", &BoltParameters::end);
    type.Field("generations", &BoltParameters::generations);
    type.Field("chaosFactor", &BoltParameters::chaosFactor);
    type.Field("chaosFactorForks", &BoltParameters::chaosFactorForks);
    type.Field("forkedness", &BoltParameters::forkedness);
    type.Field("trunkWidth", &BoltParameters::trunkWidth);
    type.Field("glowIntensity", &BoltParameters::glowIntensity);
    type.Field("glowWidthMultiplier", &BoltParameters::glowWidthMultiplier);
    type.Field("delay", &BoltParameters::delay);
    type.Field("lifetime", &BoltParameters::lifetime);
    type.Field("fadePercent", &BoltParameters::fadePercent);
    type.Field("fadeInMultiplier", &BoltParameters::fadeInMultiplier);
    type.Field("growthMultiplier", &BoltParameters::growthMultiplier);
    type.Field("seed", &BoltParameters::seed);
}

} // namespace engine
