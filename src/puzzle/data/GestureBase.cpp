/*
 * Numbers and places the points of a gesture layout whenever the container is validated, and
 * describes the layout types to the reflection system. The container holds a layout of lines, each
 * line holds points, and gestures refer to those points by index alone. The numbering therefore
 * has to stay in step with the edges stored in each gesture.
 */
#include "puzzle/data/GestureBase.h"

#include "engine/reflect/Type.h"

namespace host::GestureBase {

void GestureDataContainer::OnValidate()
{
    // Runs on from line to line: with lines of 3 and 4 points, the second line gets 3 to 6. Adding
    // a point to an early line shifts each later index, and edges stored before then join other
    // points.
    int index = 0;
    for (int line = 0; line < layout->lineLayout.Count(); ++line) {
        const List<LayoutPoint> points = layout->lineLayout[line]->points;
        // Dividing by a float keeps the half steps: 4 points give 1.5 and places from -1.5 to 1.5,
        // while 3 points give -1, 0 and 1.
        const float middle = (points.Count() - 1) / 2.0f;
        for (int place = 0; place < points.Count(); ++place)
            points[place] = points[place].ChangeIndex(index++).ChangePosition({line, place - middle});
    }
}

void Describe(Type<LayoutPoint>& type)
{
    type.Summary("One point of the gesture layout.");
    type.Constructor<>();
    type.Field("index", &LayoutPoint::index);
    type.Field("isLocked", &LayoutPoint::isLocked);
    type.Field("isHide", &LayoutPoint::isHide);
    type.Field("position", &LayoutPoint::position);
    type.Method("ChangeIndex", &LayoutPoint::ChangeIndex);
    type.Method("ChangePosition", &LayoutPoint::ChangePosition);
}

void Describe(Type<LineLayout>& type)
{
    type.Summary("One line of points of the gesture layout.");
    type.Constructor<>();
    type.Field("points", &LineLayout::points);
}

void Describe(Type<Layout>& type)
{
    type.Summary("The lines of points of the gesture game.");
    type.Constructor<>();
    type.Field("lineLayout", &Layout::lineLayout).ReadOnly();
}

void Describe(Type<Gesture>& type)
{
    type.Summary("A named figure of lines between points of the gesture layout.");
    type.Constructor<>();
    type.Field("name", &Gesture::name);
    type.Field("edges", &Gesture::edges);
}

void Describe(Type<GestureDataContainer>& type)
{
    type.Summary("The layout of the gesture game and the figures to draw on it.");
    type.Base<Component>();
    type.Field("layout", &GestureDataContainer::layout);
    type.Field("gestures", &GestureDataContainer::gestures);
}

} // namespace host::GestureBase
