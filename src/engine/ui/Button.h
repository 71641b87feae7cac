#pragma once

#include "engine/reflect/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;

class Button : public Selectable, public PointerClickHandler {
public:
    /// The target graphic if that is an image, or else the image on its object.
    Ref<Image> GetImage() const;

    void OnPointerClick(PointerEvent& event) override;

    Event<> onClick;

private:
    friend void Describe(Type<Button>&);
};

} // namespace engine
