/*
 * Runs the built programs as child processes and hands back their exit code and everything they
 * printed. A command is started with its output sent to a log file in a temporary folder, and the
 * file is read once the process has ended. The game helper writes a minimal game and builds the
 * command lines that pack it and play it.
 */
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

std::vector<std::string> WithOptions(std::vector<std::string> command, const std::vector<std::string>& options)
{
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

} // namespace

std::vector<std::string> ProgramResult::GetLines(std::string_view part) const
{
    std::vector<std::string> lines = Split(log, '\n');
    // An empty part is found in every line, so it keeps all lines but the empty ones.
    std::erase_if(lines, [&](const std::string& line) { return line.empty() || line.find(part) == line.npos; });
    return lines;
}

void PrintTo(const ProgramResult& result, std::ostream* out)
{
    *out << "exit code " << result.exitCode << " and the log\n" << result.log;
}

Process::Process(std::vector<std::string> command)
{
    std::vector<char*> arguments;
    // These pointers lead into the strings of the command, which must not change until the process
    // is started.
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    // The list has no count; a null pointer marks its end.
    arguments.push_back(nullptr);

    const fs::path logFile = m_Folder / "log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT, 0600);
    // Both outputs share one open file and so one write position. Opening the file twice would let
    // them overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    // Looks the program up in PATH if its name has no slash. Failure comes back as the result, not
    // in errno.
    const int error = posix_spawnp(&m_Id, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw Fault("cannot run {}", fmt::join(command, " "));
}

ProgramResult Process::Wait() const
{
    int status = 0;
    if (waitpid(m_Id, &status, 0) != m_Id)
        throw Fault("cannot wait for the process {}", m_Id);
    // A process ended by a signal gets the code that a shell would give it: signal 9 becomes 137.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadFile(m_Folder / "log")};
}

ProgramResult RunProgram(std::vector<std::string> command)
{
    // Sooner than the test itself is stopped, so that the log is shown and nothing is left running.
    command.insert(command.begin(), {"timeout", "--kill-after=5", "150"});
    return Process(std::move(command)).Wait();
}

void MakeSigningKey(const fs::path& file)
{
    // A failure is recorded against the running test, which goes on.
    EXPECT_THAT(RunProgram({"openssl", "genpkey", "-algorithm", "ed25519", "-out", file}), Succeeded());
}

TestGame::TestGame()
{
    // The same layers as the test fixture's world has.
    Write("game.json", R"({"applicationId": "org.example.test", "firstScene": "Main",
                           "layers": {"GameStage": 7, "GameStageWindow": 8, "SceneObjectHideLayer": 9}})");
    Write("Scenes/Main.json", R"({"objects": []})");
}

void TestGame::CopyFrom(const fs::path& game) const
{
    FinishFileWrites(); // Or a write's second name for the old content might go while the folder is removed.
    fs::remove_all(source);
    fs::copy(game, source, fs::copy_options::recursive);
}

void TestGame::Write(const fs::path& relative, std::string_view content) const
{
    folder.Write(source / relative, content);
}

ProgramResult TestGame::Pack(const std::vector<std::string>& options) const
{
    return RunProgram(WithOptions({BuildFolder() / "puzzlehost-pack", source, package}, options));
}

ProgramResult TestGame::Play(const std::vector<std::string>& options) const
{
    return RunProgram(GetPlayCommand(options));
}

std::vector<std::string> TestGame::GetPlayCommand(const std::vector<std::string>& options) const
{
    // The caller's options come last, after the fixed ones.
    return WithOptions({BuildFolder() / "puzzlehost", package, "--headless", "--data", data}, options);
}

} // namespace test
