#pragma once

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

namespace host {

/// The body of a program's main: parses the command line and gives what `run` gives. Whatever goes wrong is one line
/// in the log and an exit code that is not 0.
template<class Run>
int RunCommand(CLI::App& command, int argc, char** argv, Run run)
{
    try {
        command.parse(argc, argv);
        return run();
    } catch (const CLI::Success& help) {
        return command.exit(help);
    } catch (const CLI::ParseError& error) {
        engine::LogError("{}; see --help", error.what());
        return 2;
    } catch (const std::exception& fault) {
        engine::LogError("{}", fault.what());
        return 1;
    }
}

} // namespace host
