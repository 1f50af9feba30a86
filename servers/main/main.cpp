#include "QDCore/QDLog.h"
#include "servers/Servers.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <charconv>
#include <csignal>
#include <filesystem>

namespace {

/// The longest that a delayed call or a signal goes unnoticed.
constexpr Seconds kTick = 0.05;

volatile std::sig_atomic_t stopRequested = 0;

std::optional<Seconds> parseDelay(const std::string& text) {
    if (text == "never") {
        return std::nullopt;
    }
    const char* const end = text.data() + text.size();
    Seconds delay = -1;
    if (std::from_chars(text.data(), end, delay).ptr == end && delay >= 0) {
        return delay;
    }
    throw CLI::ValidationError("--fill-after", "expected a number of seconds or \"never\"");
}

void describeOptions(CLI::App& app, servers::Options& options, std::filesystem::path& dataFolder,
                     bool& verbose) {
    app.add_option("--listen", options.address, "The address to listen on; 0.0.0.0 lets other machines in")
        ->type_name("ADDRESS")
        ->check(CLI::ValidIPV4.description(""))
        ->capture_default_str();
    app.add_option("--data-dir", dataFolder, "Where players, records and recordings are kept")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option_function<std::string>(
           "--fill-after",
           [&options](const std::string& text) { options.rooms.fillAfter = parseDelay(text); },
           "When computer players take the empty seats")
        ->type_name("SECONDS|never")
        ->default_str(fmt::format("{}", *options.rooms.fillAfter));
    app.add_option("--cards", options.newPlayerCards, "A new player's room cards")->capture_default_str();
    app.add_option_function<u32>(
        "--seed", [&options](u32 seed) { options.seed = seed; }, "Makes the shuffles repeatable");
    app.add_flag("--verbose", verbose, "Log everything, not only errors");
}

/// Raises the limit on open descriptors as far as this process may, and returns it.
std::size_t raiseDescriptorLimit() {
    constexpr rlim_t kKernelDefault = 1 << 20; // an unlimited hard limit is refused above this
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min(limit.rlim_max, kKernelDefault);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur;
}

void serveUntilStopped(servers::Servers& servers) {
    using Clock = std::chrono::steady_clock;
    for (Clock::time_point last = Clock::now(); !stopRequested;) {
        const Clock::time_point now = Clock::now();
        servers.poll(std::chrono::duration<Seconds>(now - std::exchange(last, now)).count(), kTick);
    }
}

} // namespace

int main(int argc, char** argv) {
    servers::Options options{.seed = std::nullopt};
    std::filesystem::path dataFolder = protocol::defaultDataFolder("fellmoore-servers");
    CLI::App app("The servers that Fellmoore plays against.", "fellmoore-servers");
    bool verbose = false;
    describeOptions(app, options, dataFolder, verbose);
    CLI11_PARSE(app, argc, argv);
    QDLog::setVerbose(verbose);
    umask(S_IRWXG | S_IRWXO);

    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { stopRequested = 1; });
    }
    try {
        servers::makePrivateFolder(dataFolder);
        options.databaseFile = dataFolder / "fellmoore.db";
        options.settings = protocol::settings();
        options.resourceFolder = protocol::resourceFolder();

        options.connections.total = servers::ConnectionLimits::forDescriptors(raiseDescriptorLimit());

        servers::Servers servers(options);
        fmt::print("fellmoore-servers: listening on {}, room for {} connections, {} from each address\n",
                   options.address, options.connections.total, options.connections.perAddress);
        std::fflush(stdout);
        serveUntilStopped(servers);
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "fellmoore-servers: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
