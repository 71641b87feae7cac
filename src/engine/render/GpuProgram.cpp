/*
 * Turns a shader's code into a linked OpenGL program, in two steps. Link wraps the code in a
 * common prelude and a generated main for each of the two stages, compiles and links them, and
 * sorts the active uniforms into the engine's own, samplers and numbers, still as plain names. The
 * constructor then turns those names into property ids. A stage that does not compile, a failed
 * link or a uniform of an unsupported type raises a Fault, and the GpuName owners release whatever
 * had been made by then.
 */
#include "engine/render/GpuProgram.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

#include <GLES3/gl3.h>

namespace engine {
namespace {

// Both stages share this text: each head defines VARYING as out or in before it, so the two sides
// of what passes between them cannot drift apart. The precisions come first because the fragment
// language has no default for floats.
constexpr std::string_view kPrelude = R"(
precision highp float;
precision highp int;
precision mediump sampler2D;
uniform mat4 u_SpaceToWorld;
uniform mat4 u_WorldToClip;
uniform float u_Time;
uniform vec4 _MainTex_ST;
VARYING vec3 v_Position;
VARYING vec3 v_World;
VARYING vec4 v_Color;
VARYING vec2 v_Uv;
)";

constexpr std::string_view kMainColor = "u_Color";

// The version must be the very first thing in a source, so this string and the fragment head open
// without a line break.
constexpr std::string_view kVertexHead = R"(#version 300 es
#define VERTEX
#define VARYING out
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_Uv;
)";

// A format string: doubled braces come out single, and the two {} take the colour and the call of
// the pass's own vertex function. That call comes last, so it finds the standard values written
// and may replace just some of them.
constexpr std::string_view kVertexMain = R"(
void main()
{{
    v_Position = a_Position;
    v_World = (u_SpaceToWorld * vec4(a_Position, 1.0)).xyz;
    v_Color = {};
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_WorldToClip * vec4(v_World, 1.0);
    {}
}}
)";

constexpr std::string_view kFragmentHead = R"(#version 300 es
#define FRAGMENT
#define VARYING in
)";

// The clip and cutoff uniforms are declared after the shader's code, which therefore cannot name
// them. The first {} takes the name of the function that gives the pixel's colour, the second the
// cut or nothing.
constexpr std::string_view kFragmentMain = R"(
uniform vec4 u_Clip;
uniform float u_Cutoff;
out vec4 o_Color;
void main()
{{
    o_Color = {}();
    {}
}}
)";

// Left out where it is not needed: the mere presence of a discard slows a device down.
constexpr std::string_view kCut = R"(
    if (o_Color.a < u_Cutoff || any(lessThan(v_Position.xy, u_Clip.xy)) || any(greaterThan(v_Position.xy, u_Clip.zw)))
        discard;
)";

// Where the colours are known to be white, they are constants, which the compiler takes out of the products and the
// linker out of what passes to the pixels. The shader's own code starts at its line 1.
std::string Prelude(bool colored)
{
    // Without colours this declares "const vec4 u_Color = vec4(1.0);", so code that reads u_Color
    // compiles either way, but FindUniforms then meets no such uniform.
    return fmt::format("{}{} vec4 {}{};\n#line 1\n", kPrelude, colored ? "uniform" : "const", kMainColor,
                       colored ? "" : " = vec4(1.0)");
}

std::string VertexSource(const std::string& code, const ShaderPass& pass, bool colored)
{
    const bool standard = pass.vertex.empty();
    // The shader's code is passed as an argument and not as part of a format, since its own braces
    // would be read as places to fill. A pass without a vertex function leaves the code out of
    // this stage altogether.
    return fmt::format("{}{}{}", kVertexHead, Prelude(colored), standard ? "" : code) +
           fmt::format(kVertexMain, colored ? "a_Color" : "vec4(1.0)", standard ? "" : pass.vertex + "();");
}

std::string FragmentSource(const std::string& code, const ShaderPass& pass, ProgramVariant variant)
{
    return fmt::format("{}{}{}", kFragmentHead, Prelude(variant.colored), code) +
           fmt::format(kFragmentMain, pass.fragment, variant.cuts ? kCut : "");
}

// Shaders and programs are asked through separate OpenGL functions of the same signature, so the
// caller hands in the pair that fits the name.
void CheckBuilt(GLuint name, GLenum status, decltype(&glGetShaderiv) query, decltype(&glGetShaderInfoLog) readLog)
{
    GLint built = GL_FALSE;
    query(name, status, &built);
    if (built)
        return;
    char message[1024] = "";
    readLog(name, sizeof message, nullptr, message);
    // The message goes through "{}" because a compiler may quote braces from the source. A log
    // longer than 1023 characters is cut.
    throw Fault("{}", Trim(message));
}

void AttachStage(GLuint program, GLenum stage, const std::string& source, const std::weak_ptr<void>& context)
{
    // Deleted when this function ends. Once attached, a shader is only marked for deletion and
    // lasts as long as the program holds it; if compiling fails, it goes at once.
    const GpuName shader(glCreateShader(stage), glDeleteShader, context);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    CheckBuilt(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
    glAttachShader(program, shader);
}

bool IsNumberType(GLenum type)
{
    return type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4 ||
           type == GL_INT || type == GL_BOOL;
}

std::optional<PropertyId> TextureMeasuredBy(std::string_view uniform)
{
    constexpr std::string_view kSuffix = "_TexelSize";
    if (!uniform.ends_with(kSuffix))
        return std::nullopt;
    // "_MainTex_TexelSize" gives the id of "_MainTex".
    return PropertyId(uniform.substr(0, uniform.size() - kSuffix.size()));
}

void FindUniforms(GpuProgram::Linked& program)
{
    const GLuint name = program.name;
    EngineUniforms& own = program.own;
    // A uniform that the linker dropped, such as the clip in a program that does not cut, has the
    // location -1.
    own.spaceToWorld = glGetUniformLocation(name, "u_SpaceToWorld");
    own.worldToClip = glGetUniformLocation(name, "u_WorldToClip");
    own.time = glGetUniformLocation(name, "u_Time");
    own.clip = glGetUniformLocation(name, "u_Clip");
    own.cutoff = glGetUniformLocation(name, "u_Cutoff");
    const std::array ownLocations{own.spaceToWorld, own.worldToClip, own.time, own.clip, own.cutoff};

    // glUniform1i below writes to the program in use, so this one must be current first.
    glUseProgram(name);
    GLint count = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        char uniform[256] = "";
        GLint elements = 0;
        GLenum type = 0;
        glGetActiveUniform(name, index, sizeof uniform, nullptr, &elements, &type, uniform);
        const GLint location = glGetUniformLocation(name, uniform);
        // The test for a negative location keeps a uniform without one from matching an engine
        // uniform that was dropped, as both are -1. It goes on to raise below.
        if (location >= 0 && std::ranges::find(ownLocations, location) != ownLocations.end())
            continue;
        // A matrix or an array of several elements ends here, for instance.
        if (location < 0 || elements != 1 || !(type == GL_SAMPLER_2D || IsNumberType(type)))
            throw Fault("the uniform {} is of a type that no property has", uniform);
        if (type == GL_SAMPLER_2D) {
            // The unit is the count of samplers before this one is added: the first gets 0, the
            // next 1. The name must be appended after, so that its index equals its unit.
            glUniform1i(location, static_cast<GLint>(program.samplers.size()));
            program.samplers.emplace_back(uniform);
        } else {
            // The main colour's uniform is named as the engine's own are, but holds a property.
            program.numbers.push_back(
                {uniform == kMainColor ? PropertyId::MainColor().GetName() : uniform, location, type});
        }
    }
}

} // namespace

GpuProgram::Linked GpuProgram::Link(const std::string& code, const ShaderPass& pass, ProgramVariant variant,
                                    const std::weak_ptr<void>& context)
{
    // Owned before the stages are compiled, so that a Fault from any later step still releases the
    // program.
    Linked program{.name = GpuName(glCreateProgram(), glDeleteProgram, context)};
    const GLuint name = program.name;
    AttachStage(name, GL_VERTEX_SHADER, VertexSource(code, pass, variant.colored), context);
    AttachStage(name, GL_FRAGMENT_SHADER, FragmentSource(code, pass, variant), context);
    // Attribute locations take effect only at the next link, so they are bound before it. Binding
    // a name that the program does not use, like a_Color without colours, does no harm.
    glBindAttribLocation(name, kPosition, "a_Position");
    glBindAttribLocation(name, kColor, "a_Color");
    glBindAttribLocation(name, kUv, "a_Uv");
    glLinkProgram(name);
    CheckBuilt(name, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
    FindUniforms(program);
    return program;
}

// Ids are made here rather than in Link: their table belongs to the main thread.
GpuProgram::GpuProgram(Linked linked) : EngineUniforms(linked.own), name(std::move(linked.name))
{
    for (const Linked::Uniform& uniform : linked.numbers)
        numbers.push_back({uniform.name, uniform.location, uniform.type, TextureMeasuredBy(uniform.name)});
    // The order is kept, since a sampler's index is its texture unit.
    samplers.assign(linked.samplers.begin(), linked.samplers.end());
}

} // namespace engine
