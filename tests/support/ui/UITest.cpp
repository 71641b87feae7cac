/*
 * Adds input and UI types, an event system and a canvas to the camera test world, and spawns
 * rectangles and images under that canvas or a given parent.
 */
#include "support/ui/UITest.h"

#include "engine/input/Types.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Types.h"

using namespace engine;

namespace test {

UITest::UITest(Vector2Int screenSize) : CameraTest(screenSize)
{
    RegisterInputTypes(registry);
    RegisterUITypes(registry);
    events = Spawn<EventSystem>("EventSystem");
    canvas = SpawnCanvas("Canvas");
}

Canvas& UITest::SpawnCanvas(std::string name)
{
    return *Spawn<GraphicRaycaster>(std::move(name)).GetComponent<Canvas>();
}

UIRect& UITest::SpawnRect(std::string name, Rect area, const Ref<Component>& parent)
{
    UIRect& rect = Spawn<UIRect>(std::move(name), parent ? parent->GetTransform() : canvas->GetTransform());
    rect.SetAnchorMin({0, 0});
    rect.SetFixedSize(area.Size());
    // The position is that of the centre: an area from (10, 20), 30 wide and 40 high, is placed at
    // (25, 40).
    rect.SetAnchoredPosition(area.Center());
    return rect;
}

Image& UITest::SpawnImage(std::string name, Rect area, Color color, const Ref<Component>& parent)
{
    Image& image = AddBeside<Image>(SpawnRect(std::move(name), area, parent));
    image.SetColor(color);
    return image;
}

} // namespace test
