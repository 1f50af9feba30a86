#pragma once

#include "servers/Options.h"

#include <CLI/CLI.hpp>

#include <filesystem>

namespace servers {

/// What the command line of fellmoore-servers sets beside the options.
struct CommandLine {
    std::filesystem::path dataFolder;
    bool verbose = false;
    /// Without a value, a room for each connection that the descriptors allow.
    std::optional<std::size_t> maxRooms;
};

/// Describes the options of fellmoore-servers to `app`, which writes what it parses into `options` and
/// `commandLine`. Both must outlive the parse.
void describeOptions(CLI::App& app, Options& options, CommandLine& commandLine);

} // namespace servers
