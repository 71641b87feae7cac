#pragma once

#include "support/Host.h"

namespace host {

/// The scripts' tween starters, nearly all of them the tween kit's under other names or with some arguments fixed.
/// They exist only in the description: C++ calls the kit itself.
struct TweenBridge {
    friend void Describe(Type<TweenBridge>&);
};

} // namespace host
