#pragma once

#include "support/Host.h"

namespace engine {
class Tween;
}

namespace host {

namespace NewBook {
class NewBookPro;
}

/// The image of a page-turn button, which fades out when the book can turn no further that way. It does not come back
/// by itself.
class SwitchImageButton final : public Component {
public:
    enum class Direction { Left, Right };

    void TrySetImageFadeToZero();
    void SetImageFadeToZero();
    void SetImageFadeToOne();
    /// Replaces the fade that is running.
    void SetImageFade(float fade, float duration);

    void OnStart() override;

    Ref<NewBook::NewBookPro> newBookPro;
    Direction direction = Direction::Left;

private:
    friend void Describe(Type<SwitchImageButton>&);

    Ref<Tween> currentTween;
};

} // namespace host
