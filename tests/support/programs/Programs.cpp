#include "support/programs/Programs.h"

#include "engine/core/Files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

using namespace engine;
namespace fs = std::filesystem;

namespace {

ProgramResult RunWithOptions(std::vector<std::string> command, const std::vector<std::string>& options)
{
    command.insert(command.end(), options.begin(), options.end());
    return RunProgram(std::move(command));
}

} // namespace

std::vector<std::string> ProgramResult::GetLines(std::string_view part) const
{
    std::vector<std::string> lines = Split(log, '\n');
    std::erase_if(lines, [&](const std::string& line) { return line.empty() || line.find(part) == line.npos; });
    return lines;
}

void PrintTo(const ProgramResult& result, std::ostream* out)
{
    *out << "exit code " << result.exitCode << " and the log\n" << result.log;
}

ProgramResult RunProgram(std::vector<std::string> command)
{
    // Sooner than the test itself is stopped, so that the log is shown and nothing is left running.
    command.insert(command.begin(), {"timeout", "--kill-after=5", "150"});
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    const TemporaryFolder folder;
    const fs::path logFile = folder / "log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    if (error != 0 || waitpid(child, &status, 0) != child)
        throw Fault("cannot run {}", fmt::join(command, " "));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadFile(logFile)};
}

void MakeSigningKey(const fs::path& file)
{
    EXPECT_THAT(RunProgram({"openssl", "genpkey", "-algorithm", "ed25519", "-out", file}), Succeeded());
}

TestGame::TestGame()
{
    Write("game.json", R"({"applicationId": "org.example.test", "firstScene": "Main",
                           "layers": {"GameStage": 7, "GameStageWindow": 8, "SceneObjectHideLayer": 9}})");
    Write("Scenes/Main.json", R"({"objects": []})");
}

void TestGame::CopyFrom(const fs::path& game) const
{
    fs::remove_all(source);
    fs::copy(game, source, fs::copy_options::recursive);
}

void TestGame::Write(const fs::path& relative, std::string_view content) const
{
    folder.Write(source / relative, content);
}

ProgramResult TestGame::Pack(const std::vector<std::string>& options) const
{
    return RunWithOptions({BuildFolder() / "puzzlehost-pack", source, package}, options);
}

ProgramResult TestGame::Play(const std::vector<std::string>& options) const
{
    return RunWithOptions({BuildFolder() / "puzzlehost", package, "--headless", "--data", data}, options);
}

} // namespace test
