#pragma once

#include "engine/render/GpuName.h"
#include "engine/render/Shader.h"

namespace engine {

/// One pass of a shader, compiled.
struct GpuProgram {
    enum Attribute : unsigned { kPosition, kColor, kUv };

    struct Number {
        PropertyId id;
        int location;
        unsigned type;
        /// Set for a "<texture>_TexelSize".
        std::optional<PropertyId> sizeOf;
    };

    /// Raises with the compiler's message.
    GpuProgram(const std::string& code, const ShaderPass& pass, bool cuts, const std::weak_ptr<void>& context);

    GpuName name;
    std::vector<Number> numbers;
    /// By texture unit.
    std::vector<PropertyId> samplers;

    // The locations of the uniforms that the engine fills in.
    int spaceToWorld, worldToClip, time, clip, cutoff;

private:
    void FindUniforms();
};

} // namespace engine
