#pragma once

#include "engine/ui/MeshEffect.h"
#include "support/Host.h"

namespace host {

/// Replaces the colour of its graphic with a vertical gradient.
class ImageGradiant final : public MeshEffect {
public:
    Color32 GetColorTop() const { return m_ColorTop; }
    void SetColorTop(Color32 color);
    Color32 GetColorBottom() const { return m_ColorBottom; }
    void SetColorBottom(Color32 color);

    void ModifyMesh(UIMesh& mesh) override;

private:
    friend void Describe(Type<ImageGradiant>&);

    // The lowest vertex takes m_ColorTop: authored scenes depend on it.
    Color32 m_ColorTop{255, 255, 255, 255};
    Color32 m_ColorBottom{0, 0, 0, 255};
};

} // namespace host
