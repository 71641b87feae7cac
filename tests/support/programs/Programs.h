#pragma once

#include "support/WorldTest.h"

namespace test {

struct ProgramResult {
    /// 124 for a program that hung, and 128 + the signal for one that was killed.
    int exitCode = 0;
    /// Standard output and standard error together.
    std::string log;

    /// The lines of the log that contain `part`.
    std::vector<std::string> GetLines(std::string_view part = {}) const;
};

/// A program that has been started. Nothing stops it if it hangs.
class Process {
public:
    explicit Process(std::vector<std::string> command);

    int GetId() const { return m_Id; }
    /// Until it has ended.
    ProgramResult Wait() const;

private:
    TemporaryFolder m_Folder;
    int m_Id = 0;
};

/// Runs a program to its end. The first of `command` may be "env" and some variables.
ProgramResult RunProgram(std::vector<std::string> command);

/// Writes a new Ed25519 private key, as --sign-key takes it.
void MakeSigningKey(const std::filesystem::path& file);

/// A game's folder, and the real programs to pack and play it. It starts as a game.json with the usual layers and an
/// empty first scene "Main".
class TestGame {
public:
    TestGame();

    /// Replaces all of it with a copy of that folder.
    void CopyFrom(const std::filesystem::path& game) const;
    void Write(const std::filesystem::path& relative, std::string_view content) const;

    ProgramResult Pack(const std::vector<std::string>& options = {}) const;
    /// Headless, with `data` as the persistent root. Without --frames the game must quit by itself.
    ProgramResult Play(const std::vector<std::string>& options = {}) const;
    /// What Play runs.
    std::vector<std::string> GetPlayCommand(const std::vector<std::string>& options) const;

    TemporaryFolder folder;
    std::filesystem::path source = folder / "game";
    std::filesystem::path package = folder / "package";
    std::filesystem::path data = folder / "data";
};

/// EXPECT_THAT(game.Pack(), Succeeded()), which shows the log when it has not.
MATCHER(Succeeded, "exited with 0 and logged no error")
{
    return arg.exitCode == 0 && arg.GetLines("[error]").empty();
}

void PrintTo(const ProgramResult& result, std::ostream* out);

} // namespace test
