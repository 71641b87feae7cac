#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/ShaderValues.h"

#include <array>
#include <memory>

namespace engine {

struct GpuProgram;
class ProgramOrder;

enum class BlendMode { Off, Alpha, Premultiplied, Additive, Multiply };
enum class DepthMode { Off, Test, Write };
enum class CullMode { Off, Back, Front };

/// What a pass is compiled for. Only a program that `cuts` can drop pixels for masks and clipping. One that is not
/// `colored` takes every vertex and the main colour as white, whatever they are: the device is spared a value to carry
/// to each pixel, and a product there.
struct ProgramVariant {
    static constexpr std::size_t kCount = 4;

    std::size_t GetIndex() const { return std::size_t{cuts} + std::size_t{colored} * 2; }

    bool cuts = false;
    bool colored = true;
};

struct ShaderPass {
    std::string fragment; ///< The names of its functions.
    std::string vertex;   ///< Empty for the standard one.
    BlendMode blend = BlendMode::Alpha;
    DepthMode depth = DepthMode::Test;
    CullMode cull = CullMode::Off;
};

/// One file of GLSL ES with a name, passes and the defaults of its properties; docs/drawing.md has the format.
/// One parsed while there is a window starts compiling at once, on another thread where the window allows; any other is
/// compiled when it is first drawn with. One that does not compile is logged once, when it is first drawn with, and
/// draws nothing.
class Shader final : public Asset {
    struct FromSource {};

public:
    /// Only Parse can make one.
    explicit Shader(FromSource) {}

    /// Raises, with the line, for a directive that is wrong.
    static Ref<Shader> Parse(std::string_view source);
    /// By the name that it gives itself, among the ".glsl" files of Resources. Empty when there is none.
    static Ref<Shader> Find(std::string_view name);
    /// What every shader sees where neither the renderer nor the material has set a value.
    static ShaderValues& GetGlobals();

    const std::string& GetName() const override { return m_DeclaredName; }
    void SetName(std::string) override {} // Its file's name must not replace the one that it declares.

    /// Never empty.
    const std::vector<ShaderPass>& GetPasses() const { return m_Passes; }
    const ShaderValues& GetDefaults() const { return m_Defaults; }

    /// Null when it does not compile. Needs a window.
    const std::shared_ptr<GpuProgram>& Compile(int pass, ProgramVariant variant) const;

private:
    friend void Describe(Type<Shader>&);

    void ReadDirective(const std::vector<std::string>& words);
    void OrderPrograms() const;

    std::string m_DeclaredName;
    std::string m_Code;
    std::vector<ShaderPass> m_Passes;
    ShaderValues m_Defaults;
    /// By pass and variant.
    mutable std::vector<std::array<std::shared_ptr<GpuProgram>, ProgramVariant::kCount>> m_Programs;
    /// Those still being built ahead, or not yet taken.
    mutable std::vector<std::array<std::shared_ptr<ProgramOrder>, ProgramVariant::kCount>> m_Orders;
    mutable bool m_Broken = false;
};

} // namespace engine
