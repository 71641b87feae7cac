#pragma once

#include "support/Host.h"

namespace engine {
class Canvas;
class Renderer;
class Sortable;
} // namespace engine

namespace host {

enum class ESortingLayer { UI, Default };

/// Gives a canvas and renderers a sorting layer and an order: a base, taken once from above, plus an order of its own.
/// They are written to when one of the three changes, and at no other time.
class UISortingLayer final : public Component {
public:
    int GetBaseOrder() const { return mBaseOrder; }
    /// Only the first that is not 0 counts.
    void SetBaseOrder(int order);
    /// With the base.
    int GetOrder() const;
    /// Without the base.
    void SetOrder(int order);

    void SetSortingLayerID(ESortingLayer layer);
    std::string GetSortingLayerName() const;
    void SetAutoRefreshSorting(bool automatic);
    /// Switching it on gives the object a canvas and a raycaster, unless a canvas is held already.
    void SetAddCanvas(bool add);
    /// Whether there is anything to write to.
    bool IsValid() const { return mCanvas || !mRenders.IsEmpty(); }

    /// Takes the base from the parent object. With `force`, one that has a base still hands it down.
    void RefreshSorting(bool force);

    void OnEnable() override;
    void OnStart() override;

private:
    friend void Describe(Type<UISortingLayer>&);

    void WriteOrder() const;
    void WriteOrderTo(Sortable& sortable) const;
    void HandBaseDown() const;

    int mBaseOrder = 0;
    int mOrder = 0;
    bool mAddCanvas = false;
    bool mIgnoreChildren = false;
    bool mAutoRefreshSorting = true;
    ESortingLayer mSortingLayerID = ESortingLayer::UI;
    Ref<Canvas> mCanvas;
    List<Ref<Renderer>> mRenders;
    bool isOffsetRoot = false;
};

/// Collects, for inspection, what is active on its object and below when it is created.
class RenderDebug final : public Component {
public:
    void OnCreate() override;

    Ref<UISortingLayer> parent;
    List<Ref<Canvas>> canvases;
    List<Ref<Renderer>> renders;

    friend void Describe(Type<RenderDebug>&);
};

} // namespace host
