#pragma once

#include "support/Host.h"

namespace host {

/// Places its children in a row, a column or a grid round its own position, by their sprites' bounds in the world.
class SpriteGrid : public Component {
public:
    enum class LayoutType { Horizontal = 1, Vertical, Rect };
    /// The point of the content that lies at the grid's position.
    enum class AlignType {
        TopLeft,
        TopCenter,
        TopRight,
        MidLeft,
        MidCenter,
        MidRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };
    enum class RowColumnFirst { Row, Column };

    /// Moves nothing while any child lacks a sprite renderer. Only a row leaves out inactive children.
    void UpdateLayout();

    void OnChildrenChanged() override;
    /// Multiplies the spacing by the new parent's world scale, every time: authored scenes may depend on it.
    void OnReparented(bool worldPositionStays) override;

    LayoutType Layout = LayoutType::Rect;
    float SpacingX = 0;
    float SpacingY = 0;
    AlignType Align = AlignType::MidCenter;
    bool AutoLayout = true;
    RowColumnFirst FirstSet = RowColumnFirst::Row;
    // The children in each column or row, whichever is filled first. 0 is no limit, and the sign does not count.
    int RowCount = 1;
    int ColumnCount = 1;
    /// For Horizontal only.
    bool Reverse = false;

private:
    friend void Describe(Type<SpriteGrid>&);
};

} // namespace host
