#pragma once

#include "host/support/Host.h"

namespace host {

/// The scripts' tween starters. Each is one of the tween kit's under another name or with some arguments fixed, so
/// the description is all there is to it: C++ calls the kit itself.
struct TweenBridge {
    friend void Describe(Type<TweenBridge>&);
};

} // namespace host
