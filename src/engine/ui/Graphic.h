#pragma once

#include "engine/ui/UIElement.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class MeshEffect;

/// Something that a canvas draws and that a pointer can hit, anywhere in its rectangle. An object has at most one.
/// It keeps its mesh until SetVerticesDirty; a subclass that overrides OnEnable calls the one here too.
class Graphic : public UIElement {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { Change(m_Color, color); }
    /// Multiplies the finished mesh, leaving the colour to whoever animates that. For controls.
    void SetTint(Color tint) { m_Tint = tint; }

    /// Not a copy: it is the very one that was set, or else the default one, which everybody shares.
    Ref<Material> GetMaterial() const;
    void SetMaterial(const Ref<Material>& material) { m_Material = material; }

    /// The nearest on its object or above.
    Ref<Canvas> GetCanvas() const;

    /// Has the mesh built again before the frame is drawn.
    void SetVerticesDirty();
    /// Builds it now, if it is out of date. A fault in that is logged.
    void UpdateMesh();
    /// As last built, with the effects applied.
    const UIMesh& GetMesh() const { return m_Mesh; }

    /// `toCanvas` leads from its rectangle's space to the painter's, and `alpha` is that of the canvas groups.
    void Draw(Painter& painter, const Matrix4& toCanvas, float alpha) const;
    /// The mesh alone, untinted, as the shape of a mask.
    void DrawShape(Painter& painter, const Matrix4& toCanvas) const;

    void OnEnable() override { SetVerticesDirty(); }
    void OnRectChanged() override { SetVerticesDirty(); }

    bool raycastTarget = true;

protected:
    /// Fills an empty mesh, in the graphic's colour.
    virtual void BuildMesh(UIMesh& mesh) = 0;
    /// Asked for at every draw. Null leaves it to the material.
    virtual const Texture* GetMainTexture() const { return nullptr; }
    virtual Material& GetDefaultMaterial() const;
    /// By default the material and the main texture.
    virtual Paint GetPaint() const;

    /// Sets a field that the mesh depends on.
    template<class T>
    void Change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        SetVerticesDirty();
    }

private:
    friend class RebuildQueues;
    friend void Describe(Type<Graphic>&);

    Color m_Color = Color::White();
    Color m_Tint = Color::White();
    Ref<Material> m_Material;
    UIMesh m_Mesh;
    std::vector<Ref<MeshEffect>> m_Effects; // Those that the mesh was built with.
    bool m_MeshStale = true;
    bool m_InGraphicQueue = false;
};

} // namespace engine
