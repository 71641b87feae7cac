#pragma once

#include "engine/render/Renderer.h"
#include "kits/lightning/Bolt.h"

namespace engine {

/// Draws bolts of lightning until they have faded. They are gone once the component is disabled.
class LightningGenerator final : public Renderer {
public:
    static constexpr std::size_t kMostBolts = 32;

    struct Bolt {
        BoltParameters parameters;
        std::vector<BoltBranch> branches;
        double madeAt;
    };

    /// Beyond kMostBolts, the oldest go. Does nothing while it is disabled.
    void CreateBolts(const std::vector<BoltParameters>& bolts);
    const std::vector<Bolt>& GetBolts() const { return m_Bolts; }

    Bounds GetLocalBounds() const override;
    void Draw(Painter& painter) override;
    void OnFrame() override;
    void OnDisable() override;

    Color color = Color::White();
    Color glowColor{0.35f, 0.5f, 1, 1};

private:
    friend void Describe(Type<LightningGenerator>&);

    Material& GetDefaultMaterial() const override;
    void DrawGlow(Painter& painter, const BoltParameters& bolt, std::span<const BoltPoint> points,
                  float brightness) const;
    void DrawCore(Painter& painter, const BoltParameters& bolt, std::span<const BoltPoint> points,
                  float brightness) const;

    std::vector<Bolt> m_Bolts;
};

} // namespace engine
