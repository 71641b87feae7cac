#pragma once

#include "support/Host.h"

namespace host {

enum class FlipMode { RightToLeft, LeftToRight };

/// How a turning paper lies. The angles are about z, in the book's space.
struct Fold {
    /// Where the paper's loose bottom corner is.
    Vector3 corner;
    /// Where the fold line meets the bottom edge.
    Vector3 foot;
    /// Of the fold line, from upright.
    float maskAngle = 0;
    /// Of the face that comes into view.
    float faceAngle = 0;
};

/// The geometry of an open book whose binding is upright and centred on the origin.
struct PageCurl {
    /// How much of a clipping mask's height lies below the foot of the fold.
    static constexpr float kMaskPivotY = 0.35f;

    PageCurl() = default;
    explicit PageCurl(Vector2 pageSize);

    /// The bottom corners where a paper's loose corner starts and ends.
    Vector3 GetStartCorner(FlipMode mode) const { return mode == FlipMode::RightToLeft ? ebr : ebl; }
    Vector3 GetEndCorner(FlipMode mode) const { return mode == FlipMode::RightToLeft ? ebl : ebr; }

    /// As near to `follow` as the loose corner gets without tearing the paper from the binding.
    Vector3 Reach(Vector3 follow) const;
    /// For a corner that has moved from `bookCorner`: the foot of the fold, and the direction of the fold line toward
    /// it.
    float FindFoldLine(Vector3 corner, Vector3 bookCorner, Vector3& foot) const;
    Fold FoldTo(Vector3 follow, FlipMode mode) const;
    /// Whether a paper that is let go with its corner there drops back to where it came from.
    bool FallsBack(Vector3 corner, FlipMode mode) const;

    /// `x`, unless that is across the binding from `bookCorner`.
    static float StopAtBinding(float x, Vector3 bookCorner, Vector3 binding);

    Vector3 sb, st;    ///< The bottom and the top of the binding.
    Vector3 ebl, ebr;  ///< The bottom left and bottom right corners.
    float radius1 = 0; ///< A page's width.
    float radius2 = 0; ///< A page's diagonal.
};

} // namespace host
