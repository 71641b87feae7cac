/*
 * Reads the player's command line and runs the packed game with it. Each option is bound to a
 * field of one options object, which the parser fills in before the game is built from it. Only
 * the screen size needs parsing of its own.
 */
#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/sound/SoundDevice.h"

namespace {

// Text that is not a number counts as 0, so the range check below rejects it too.
engine::Vector2Int ParseScreenSize(const std::string& text)
{
    constexpr int kLongestSide = engine::Texture::kLargestSide;
    const std::vector<std::string> sides = engine::Split(text, 'x');
    const engine::Vector2Int size(engine::ParseInt(sides.front()).value_or(0),
                                  engine::ParseInt(sides.back()).value_or(0));
    // The count catches what front and back cannot: "800" would pass as 800x800, and "1x2x3" as
    // 1x3.
    if (sides.size() != 2 || std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kLongestSide)
        throw CLI::ValidationError("--screen", fmt::format("expected WxH, each from 1 to {}", kLongestSide));
    return size;
}

} // namespace

int main(int argc, char** argv)
{
    engine::SoundDevice::QuietLibraries();
    engine::Window::LeaveACoreToTheMainThread();
    host::Options options;
    CLI::App command("Plays a game that puzzlehost-pack has packed.", "puzzlehost");
    command.add_option("PACKAGE", options.package, "The package's folder")->required();
    command.add_option("--data", options.data, "Where saves and downloads are kept")->type_name("DIR");
    command
        .add_option_function<std::string>(
            "--screen", [&](const std::string& text) { options.screen = ParseScreenSize(text); },
            "The size in pixels; without it 1920x1080, and a window smaller at 16:9 where the display's free area is "
            "smaller")
        ->type_name("WxH");
    command
        .add_option("--scene", options.scene, "Start in this scene, not in the game's first; NAME.json will do as well")
        ->type_name("NAME");
    // Kept because --sound is accepted only together with this flag.
    CLI::Option* headless =
        command.add_flag("--headless", options.headless,
                         "No window and no sound device; every frame counts as 1/60 s, and starts only once the "
                         "game's transfers have ended");
    // Negative counts are refused, and the empty description keeps the huge range out of the help.
    command.add_option("--frames", options.frames, "Stop after so many")
        ->type_name("N")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()).description(""));
    command.add_option("--input", options.input, "Replay the input in this file")->type_name("FILE");
    command.add_option("--screenshot", options.screenshot, "Save the last frame")->type_name("PNG");
    command.add_option("--sound", options.sound, "Headless, save all that was played from the first frame")
        ->type_name("WAV")
        ->needs(headless);
    command.add_option("--seed", options.seed, "For the random numbers")->type_name("N");
    command.add_flag("--edit-aids", options.editAids, "Validate what is loaded, and draw the gizmos");
    // The game is built inside the callback, as the options are not filled in until the arguments
    // have been parsed.
    return host::RunCommand(command, argc, argv, [&] { return host::Game(options).Run(); });
}
