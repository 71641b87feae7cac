#pragma once

#include "support/Host.h"

namespace host {

/// Blinks the sprite of its object for ever: a pause of `timeDelay`, then out and in again, each in `timeRange`.
class AlphaShine final : public Component {
public:
    void OnStart() override;

    float timeRange = 1;
    float timeDelay = 0;

private:
    friend void Describe(Type<AlphaShine>&);
};

} // namespace host
