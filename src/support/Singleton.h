#pragma once

#include "support/Host.h"

namespace host {

/// The one T of the process, made on first use. T hides its constructor without parameters and names Singleton<T> as a
/// friend; Instance raises for a T that anyone could make.
template<class T>
class Singleton {
public:
    static T& Instance()
    {
        if constexpr (!std::is_default_constructible_v<T> && requires { T(); }) {
            static T mInstance{};
            return mInstance;
        } else {
            throw Fault("Non-public ctor() not found!");
        }
    }

protected:
    Singleton() = default;
};

} // namespace host
