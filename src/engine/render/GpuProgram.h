#pragma once

#include "engine/render/GpuName.h"
#include "engine/render/Shader.h"

namespace engine {

/// The locations of the uniforms that the engine fills in.
struct EngineUniforms {
    int spaceToWorld, worldToClip, time, clip, cutoff;
};

/// One pass of a shader, compiled.
struct GpuProgram : EngineUniforms {
    enum Attribute : unsigned { kPosition, kColor, kUv };

    /// A program linked, and its uniforms as OpenGL tells them. Making one touches nothing but OpenGL, so any thread
    /// whose context shares objects with the window's may do it.
    struct Linked {
        struct Uniform {
            std::string name;
            int location;
            unsigned type;
        };

        GpuName name;
        EngineUniforms own;
        std::vector<Uniform> numbers;
        /// By texture unit.
        std::vector<std::string> samplers;
    };

    struct Number {
        PropertyId id;
        int location;
        unsigned type;
        /// Set for a "<texture>_TexelSize".
        std::optional<PropertyId> sizeOf;
    };

    /// Raises with the compiler's message.
    static Linked Link(const std::string& code, const ShaderPass& pass, ProgramVariant variant,
                       const std::weak_ptr<void>& context);

    explicit GpuProgram(Linked linked);

    GpuName name;
    std::vector<Number> numbers;
    /// By texture unit.
    std::vector<PropertyId> samplers;
};

} // namespace engine
