#include "engine/render/Shader.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Work.h"
#include "engine/reflect/Type.h"
#include "engine/render/Gpu.h"
#include "engine/render/GpuProgram.h"
#include "engine/render/ProgramBuilder.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct ShaderLibrary : System {
    explicit ShaderLibrary(World&) {}
    void Shutdown() override { globals.Clear(); }

    ShaderValues globals;
    // Empty until the first Find, which fills it once; later calls use the same index.
    std::optional<std::map<std::string, std::string, std::less<>>> pathsByName;
};

std::map<std::string, std::string, std::less<>> IndexShaders()
{
    std::map<std::string, std::string, std::less<>> paths;
    for (const std::string& path : Resources::List("")) {
        // The name stands inside the file, so each ".glsl" file has to be loaded to learn it.
        if (const Ref<Shader> shader = path.ends_with(".glsl") ? Resources::Load<Shader>(path) : nullptr)
            paths.emplace(shader->GetName(), path);
    }
    return paths;
}

std::vector<std::string> SplitWords(std::string line)
{
    std::ranges::replace(line, '\t', ' ');
    // Without a "//", find gives npos and substr keeps the whole line.
    std::vector<std::string> words = Split(Trim(std::string_view(line).substr(0, line.find("//"))), ' ');
    // Splitting at single spaces leaves an empty word for each extra space in a run.
    std::erase(words, "");
    return words;
}

bool IsOurDirective(const std::vector<std::string>& words)
{
    constexpr std::array kDirectives{"name", "property", "texture", "pass"};
    return words.size() >= 2 && words[0] == "#pragma" && std::ranges::find(kDirectives, words[1]) != kDirectives.end();
}

Vector4 ReadNumbers(std::span<const std::string> words)
{
    if (words.empty() || words.size() > 4)
        throw Fault("expected one to four numbers");
    Vector4 numbers;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::optional<float> number = ParseFloat(words[i]);
        if (!number)
            throw Fault("\"{}\" is no number", words[i]);
        numbers[static_cast<int>(i)] = *number;
    }
    return numbers;
}

/// The names are in the order of the enumeration.
template<class Mode>
Mode ReadMode(std::string_view name, std::initializer_list<std::string_view> names)
{
    const auto found = std::ranges::find(names, name);
    if (found == names.end())
        throw Fault("\"{}\" is none of {}", name, fmt::join(names, ", "));
    // The place in the list becomes the enumerator: "multiply" is at 4 among the blend names, and
    // BlendMode::Multiply is 4. A mode added to an enumeration needs its name at the same place in
    // ReadPass.
    return static_cast<Mode>(found - names.begin());
}

ShaderPass ReadPass(const std::string& function, std::span<const std::string> options)
{
    // Options that are not given keep the defaults of ShaderPass.
    ShaderPass pass{.fragment = function};
    for (const std::string& option : options) {
        // For "blend=off" this is "off". Without a '=', npos + 1 wraps to 0 and the value is the
        // whole option, which then matches no prefix below and raises.
        const std::string value = option.substr(option.find('=') + 1);
        if (option.starts_with("vertex="))
            pass.vertex = value;
        else if (option.starts_with("blend="))
            pass.blend = ReadMode<BlendMode>(value, {"off", "alpha", "premultiplied", "additive", "multiply"});
        else if (option.starts_with("depth="))
            pass.depth = ReadMode<DepthMode>(value, {"off", "test", "write"});
        else if (option.starts_with("cull="))
            pass.cull = ReadMode<CullMode>(value, {"off", "back", "front"});
        else
            throw Fault("a pass has no option \"{}\"", option);
    }
    return pass;
}

Ref<Texture2D> MakePlainTexture(Vector4 color)
{
    // With a single pixel, the colour is the same at every texture coordinate.
    const Ref<Texture2D> texture = New<Texture2D>(1, 1);
    texture->SetPixel(0, 0, {color.x, color.y, color.z, color.w});
    return texture;
}

} // namespace

Ref<Shader> Shader::Parse(std::string_view source)
{
    const Ref<Shader> shader = New<Shader>(FromSource());
    int lineNumber = 0;
    for (const std::string& line : Split(source, '\n')) {
        ++lineNumber;
        const std::vector<std::string> words = SplitWords(line);
        try {
            if (IsOurDirective(words))
                shader->ReadDirective(words);
            else
                shader->m_Code += line;
        } catch (const Fault& fault) {
            throw Fault("line {}: {}", lineNumber, fault.what());
        }
        shader->m_Code += '\n'; // Also for a directive, so that the compiler's line numbers are the file's.
    }
    if (shader->m_DeclaredName.empty() || shader->m_Passes.empty())
        throw Fault("a shader needs a \"#pragma name\" and a \"#pragma pass\"");
    // Compile indexes this by pass, so it needs a place for each, empty for now.
    shader->m_Programs.resize(shader->m_Passes.size());
    // Has to wait for the end of the loop: a pass may be declared above code that it uses, and the
    // orders are given the whole of m_Code.
    shader->OrderPrograms();
    return shader;
}

void Shader::ReadDirective(const std::vector<std::string>& words)
{
    const std::string& directive = words[1];
    // Also guards the subspan below, which needs at least three words.
    if (words.size() < 3)
        throw Fault("\"#pragma {}\" needs a name", directive);
    const std::string& name = words[2];
    const auto rest = std::span(words).subspan(3);
    // A name may have several words, and runs of spaces in it shrink to one. If there are two such
    // lines, the last one holds.
    if (directive == "name")
        m_DeclaredName = fmt::format("{}", fmt::join(std::span(words).subspan(2), " "));
    else if (directive == "property")
        m_Defaults.SetVector(name, ReadNumbers(rest));
    else if (directive == "texture")
        m_Defaults.SetTexture(name, MakePlainTexture(ReadNumbers(rest)));
    else
        m_Passes.push_back(ReadPass(name, rest));
}

void Shader::OrderPrograms() const
{
    // Without a world or a device m_Orders stays empty, and Compile builds each program when
    // asked.
    Gpu* gpu = World::Exists() ? Gpu::Find() : nullptr;
    if (!gpu)
        return;
    m_Orders.resize(m_Passes.size());
    // The outer loop puts the variants that do not cut first, for all passes, before any that cut.
    for (const bool cuts : {false, true}) {
        for (std::size_t pass = 0; pass < m_Passes.size(); ++pass) {
            for (const bool colored : {false, true}) {
                const ProgramVariant variant{cuts, colored};
                // The index is cuts + 2 * colored, so the four variants fill the places 0 to 3;
                // one that cuts and is not colored goes to 1.
                m_Orders[pass][variant.GetIndex()] = gpu->OrderProgram(m_Code, m_Passes[pass], variant);
            }
        }
    }
}

Ref<Shader> Shader::Find(std::string_view name)
{
    auto& paths = GetSystem<ShaderLibrary>().pathsByName;
    if (!paths)
        paths = IndexShaders();
    const auto found = paths->find(name);
    return found == paths->end() ? nullptr : Resources::Load<Shader>(found->second);
}

ShaderValues& Shader::GetGlobals()
{
    return GetSystem<ShaderLibrary>().globals;
}

const std::shared_ptr<GpuProgram>& Shader::Compile(int pass, ProgramVariant variant) const
{
    CheckIndex(pass, m_Passes.size());
    // A reference into m_Programs, which keeps its size after Parse, so what is returned stays
    // good as long as the shader does.
    std::shared_ptr<GpuProgram>& program = m_Programs[pass][variant.GetIndex()];
    // One failure counts for the whole shader: programs built before it are still returned, but
    // the rest stay null and are not tried again, so the error is not logged at each drawing.
    if (program || m_Broken)
        return program;
    Gpu& gpu = Gpu::Get();
    // Moved out, so that the shader no longer holds the order once it has been used.
    std::shared_ptr<ProgramOrder> order = m_Orders.empty() ? nullptr : std::move(m_Orders[pass][variant.GetIndex()]);
    m_Broken = !Guard(fmt::format("shader \"{}\" does not compile", m_DeclaredName), [&] {
        // Tests the order itself, which covers both a shader parsed without a device and a place
        // that holds none.
        if (order) {
            program = std::make_shared<GpuProgram>(order->Take(m_DeclaredName));
        } else {
            const WorkScope work(WorkKind::ProgramBuild, m_DeclaredName);
            program = gpu.CreateProgram(m_Code, m_Passes[pass], variant);
        }
    });
    return program;
}

void Describe(Type<Shader>& type)
{
    type.Summary("A program for the graphics device, with passes and the defaults of its properties.");
    type.Base<Asset>();
    type.StaticMethod("Import", [](AssetFile& file) { return Shader::Parse(file.ReadBytes()); }).Private();
    type.StaticMethod("Find", &Shader::Find);
    // The number can be passed to the methods below in place of the name.
    type.StaticMethod("PropertyToID", [](std::string_view name) { return PropertyId(name).GetNumber(); });
    type.StaticMethod("SetGlobalFloat", [](PropertyId id, float value) { Shader::GetGlobals().SetFloat(id, value); });
    type.StaticMethod("SetGlobalVector",
                      [](PropertyId id, Vector4 value) { Shader::GetGlobals().SetVector(id, value); });
    type.StaticMethod("SetGlobalColor", [](PropertyId id, Color value) { Shader::GetGlobals().SetColor(id, value); });
    type.StaticMethod("SetGlobalTexture",
                      [](PropertyId id, const Ref<Texture>& value) { Shader::GetGlobals().SetTexture(id, value); });
    type.StaticMethod("GetGlobalFloat", [](PropertyId id) { return Shader::GetGlobals().GetFloat(id); });
    type.StaticMethod("GetGlobalVector", [](PropertyId id) { return Shader::GetGlobals().GetVector(id); });
}

} // namespace engine
