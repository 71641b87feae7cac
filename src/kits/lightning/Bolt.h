#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Object.h"

#include <vector>

namespace engine {

struct BoltParameters {
    static constexpr int kMostGenerations = 8;

    /// In the world. The bolt strays from the straight way in x and y.
    Vector3 start;
    Vector3 end;
    /// How often each piece is broken in two.
    int generations = 6;
    /// How far a break may stray, as a fraction of the piece's length.
    float chaosFactor = 0.15f;
    float chaosFactorForks = 0.15f;
    /// The chance of a fork at each of the first breaks.
    float forkedness = 0.25f;
    float trunkWidth = 0.1f;
    float glowIntensity = 0.5f;
    /// The glow's width, in trunk widths.
    float glowWidthMultiplier = 4;
    /// Seconds before it shows, and seconds that it shows for.
    float delay = 0;
    float lifetime = 0.5f;
    /// The fraction of its life over which it fades out. It fades in over that times `fadeInMultiplier`.
    float fadePercent = 0.15f;
    float fadeInMultiplier = 1;
    /// The fraction of its life that it takes to reach its end.
    float growthMultiplier = 0;
    /// The same seed gives the same shape.
    int seed = 0;

    friend void Describe(Type<BoltParameters>&);
};

struct BoltPoint {
    Vector3 position;
    float strength; ///< Its width and brightness, where the trunk's are 1.
    float reached;  ///< How far the bolt has grown, from 0 to 1, when it gets here.
};

using BoltBranch = std::vector<BoltPoint>;

/// The forks, and last the trunk.
std::vector<BoltBranch> ShapeBolt(const BoltParameters& bolt);

// From 0 to 1, so many seconds after the bolt was made.
float GetBoltBrightness(const BoltParameters& bolt, float age);
float GetBoltGrowth(const BoltParameters& bolt, float age);

} // namespace engine
