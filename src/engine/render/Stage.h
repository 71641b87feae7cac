#pragma once

#include "engine/render/DrawQueue.h"
#include "engine/scene/World.h"

namespace engine {

class Camera;
class RenderTexture;
class SortingGroup;
class SpriteMask;

/// Everything enabled that takes part in drawing, and the order of a frame's picture: cameras with their image
/// effects, then overlays, then edit aids.
class Stage : public System {
public:
    explicit Stage(World& world);

    Roster<Camera> cameras;
    Roster<Drawable> drawables;
    Roster<SortingGroup> groups;
    Roster<SpriteMask> masks;
    std::uint64_t lastEnableOrder = 0;

private:
    void DrawFrame();
    std::vector<Ref<Camera>> SortCameras();
    void DrawWithEffects(const Camera& camera, RenderTexture& target);
    void DrawScene(const Camera& camera, RenderTexture& target);
    void DrawOverlays(RenderTexture& screen);
    void DrawEditAids(RenderTexture& screen);

    World& m_World;
    DrawQueue m_Queue;
};

} // namespace engine
