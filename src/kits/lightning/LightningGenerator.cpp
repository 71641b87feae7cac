/*
 * Keeps a list of live bolts, each shaped once when it is created and then only drawn, cut short
 * and dimmed according to its age. CreateBolts fills the list in order of creation, OnFrame drops
 * the bolts whose time is up, and OnDisable empties it. Draw works out brightness and growth for
 * each bolt and passes the grown part of each branch first to DrawGlow and then to DrawCore.
 */
#include "kits/lightning/LightningGenerator.h"

#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Quads.h"
#include "engine/render/Ribbon.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr int kMostSpots = 16; // For one piece of a branch.

double Now()
{
    return World::Current().GetClock().GetTime();
}

float GetAge(const LightningGenerator::Bolt& bolt)
{
    // Subtracted as doubles and only then narrowed, so that an age stays exact to a small fraction
    // of a second however long the clock has run.
    return static_cast<float>(Now() - bolt.madeAt);
}

Color32 Faded(Color color, float alpha)
{
    return ToColor32(color.WithAlpha(color.a * alpha));
}

} // namespace

void LightningGenerator::CreateBolts(const std::vector<BoltParameters>& bolts)
{
    if (!IsActiveAndEnabled())
        return;
    for (const BoltParameters& bolt : bolts) {
        // New bolts join at the back, so the front is the oldest. A call with 40 bolts leaves its
        // last 32.
        if (m_Bolts.size() == kMostBolts)
            m_Bolts.erase(m_Bolts.begin());
        m_Bolts.push_back({bolt, ShapeBolt(bolt), Now()});
    }
}

// Takes in points that the bolt has yet to grow to, so growth alone does not change the result.
Bounds LightningGenerator::GetLocalBounds() const
{
    std::vector<Vector3> positions;
    for (const Bolt& bolt : m_Bolts) {
        for (const BoltBranch& branch : bolt.branches)
            std::ranges::transform(branch, std::back_inserter(positions), &BoltPoint::position);
    }
    return GetLocalBoundsAround(positions, 0);
}

void LightningGenerator::Draw(Painter& painter)
{
    for (const Bolt& bolt : m_Bolts) {
        const float brightness = GetBoltBrightness(bolt.parameters, GetAge(bolt));
        const float growth = GetBoltGrowth(bolt.parameters, GetAge(bolt));
        for (const BoltBranch& branch : bolt.branches) {
            // Needs `reached` never to fall along a branch. With points reached at 0, 0.25, 0.5
            // and 0.75, a growth of 0.6 keeps the first three; a fork not yet reached gives an
            // empty span.
            const std::span grown(branch.begin(), std::ranges::upper_bound(branch, growth, {}, &BoltPoint::reached));
            DrawGlow(painter, bolt.parameters, grown, brightness);
            DrawCore(painter, bolt.parameters, grown, brightness);
        }
    }
}

// A row of soft spots, since a band this wide would fold over itself at every bend.
void LightningGenerator::DrawGlow(Painter& painter, const BoltParameters& bolt, std::span<const BoltPoint> points,
                                  float brightness) const
{
    const float radius = bolt.trunkWidth * bolt.glowWidthMultiplier / 2;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float radii = glm::distance(points[i - 1].position, points[i].position) / radius;
        // Two spots to a radius, so that neighbours overlap. With a radius of 0.2, a piece 0.5
        // long is 2.5 radii and gets 5 spots.
        const int spots = std::clamp(ToInt(std::ceil(radii * 2)), 1, kMostSpots);
        // The factor radii / spots keeps the light per length even: a piece of 0.25 radii has one
        // spot at a quarter of the tint, and one of 20 radii has 16 spots at 1.25 times it.
        const Color32 tint = Faded(glowColor, bolt.glowIntensity * brightness * points[i].strength * radii / spots);
        const auto quad = MakeQuad({-radius, -radius, 2 * radius, 2 * radius}, {0, 0, 1, 1}, tint);
        for (int spot = 0; spot < spots; ++spot) {
            const Vector3 position = Lerp(points[i - 1].position, points[i].position, (spot + 0.5f) / spots);
            painter.DrawQuads(GetPaint(), quad, FaceCamera(position, *painter.GetCamera()));
        }
    }
}

// The middle column of the same soft spot, drawn out along the branch.
void LightningGenerator::DrawCore(Painter& painter, const BoltParameters& bolt, std::span<const BoltPoint> points,
                                  float brightness) const
{
    std::vector<RibbonPoint> ribbon;
    for (const BoltPoint& point : points)
        ribbon.push_back({point.position, bolt.trunkWidth * point.strength, Faded(color, brightness), 0.5f});
    painter.DrawQuads(GetPaint(), MakeRibbon(ribbon, *painter.GetCamera()));
}

void LightningGenerator::OnFrame()
{
    // The negated comparison also drops a bolt whose delay or lifetime is NaN, which would
    // otherwise stay for good.
    std::erase_if(m_Bolts,
                  [](const Bolt& bolt) { return !(GetAge(bolt) < bolt.parameters.delay + bolt.parameters.lifetime); });
}

void LightningGenerator::OnDisable()
{
    Drawable::OnDisable();
    m_Bolts.clear();
}

Material& LightningGenerator::GetDefaultMaterial() const
{
    return Material::GetShared("Glow");
}

void Describe(Type<LightningGenerator>& type)
{
    type.Summary("Draws bolts of lightning until they have faded.");
    type.Base<Renderer>();
    type.Field("color", &LightningGenerator::color);
    type.Field("glowColor", &LightningGenerator::glowColor);
    type.Property("boltCount", [](const LightningGenerator& self) { return static_cast<int>(self.m_Bolts.size()); });
    type.Method("CreateBolts", &LightningGenerator::CreateBolts);
}

} // namespace engine
