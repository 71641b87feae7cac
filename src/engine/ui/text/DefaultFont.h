#pragma once

#include "engine/scene/World.h"

namespace engine {

class Font;

/// The resource that game.json names as "defaultFont", for the texts that have no font of their own.
class DefaultFont : public System {
public:
    explicit DefaultFont(World&) {}

    /// Empty when there is none to be had, which is logged once.
    const Ref<Font>& Get();

    void Shutdown() override { m_Font = nullptr; }

private:
    Ref<Font> m_Font;
    bool m_Sought = false;
};

} // namespace engine
