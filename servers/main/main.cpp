/*
 * Starts the servers from the command line and polls them on this thread until SIGINT or SIGTERM
 * asks for a stop. Limits and file permissions are settled before the servers are built, because
 * the connection limit depends on the descriptors that the process may open.
 */
#include "QDCore/QDLog.h"
#include "servers/Servers.h"
#include "servers/commandline/CommandLine.h"

#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

namespace {

/// The longest that a delayed call or a signal goes unnoticed.
constexpr Seconds kTick = 0.05;

// A signal handler may safely do little more than write to a flag of this type, so the loop does
// the actual stopping.
volatile std::sig_atomic_t stopRequested = 0;

/// Raises the limit on open descriptors as far as this process may, and returns it.
std::size_t raiseDescriptorLimit() {
    constexpr rlim_t kKernelDefault = 1 << 20; // an unlimited hard limit is refused above this
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min(limit.rlim_max, kKernelDefault);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        // The request was refused, so the limit still in force is read back, and the caller does
        // not count on descriptors it lacks.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur;
}

void serveUntilStopped(servers::Servers& servers) {
    using Clock = std::chrono::steady_clock;
    for (Clock::time_point last = Clock::now(); !stopRequested;) {
        const Clock::time_point now = Clock::now();
        // The exchange yields the previous pass's time, so the servers are told all the time that
        // went by, including their own work.
        servers.poll(std::chrono::duration<Seconds>(now - std::exchange(last, now)).count(), kTick);
    }
}

} // namespace

int main(int argc, char** argv) {
    servers::Options options{.seed = std::nullopt};
    servers::CommandLine commandLine{.dataFolder = protocol::defaultDataFolder("fellmoore-servers")};
    CLI::App app("The servers that Fellmoore plays against.", "fellmoore-servers");
    servers::describeOptions(app, options, commandLine);
    CLI11_PARSE(app, argc, argv);
    QDLog::setVerbose(commandLine.verbose);
    // Set before any file is created, so that new files give no access to the group or others.
    umask(S_IRWXG | S_IRWXO);

    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { stopRequested = 1; });
    }
    try {
        servers::makePrivateFolder(commandLine.dataFolder);
        options.databaseFile = commandLine.dataFolder / "fellmoore.db";
        options.settings = protocol::settings();
        options.resourceFolder = protocol::resourceFolder();

        // With 1024 descriptors this leaves 1024 - 160 = 864 for clients; at 320 or fewer, half go
        // to them.
        options.connections.total = servers::ConnectionLimits::forDescriptors(raiseDescriptorLimit());
        // A room that nobody's connection can reach only waits to be abandoned.
        options.rooms.maxRooms = commandLine.maxRooms.value_or(options.connections.total);

        servers::Servers servers(options);
        fmt::print(
            "fellmoore-servers: listening on {}, room for {} connections, {} from each address, and {} "
            "rooms\n",
            options.address, options.connections.total, options.connections.perAddress,
            options.rooms.maxRooms);
        // Output to a pipe is buffered, and without this a waiting parent process would not see
        // the line yet.
        std::fflush(stdout);
        serveUntilStopped(servers);
        // Read while the servers still exist, as they are destroyed at the end of this block.
        const servers::Store::Tally tally = servers.store().tally();
        fmt::print("fellmoore-servers: stopped; {} hands stored, {} calls to the store on the rooms' thread "
                   "took {:.1f} ms\n",
                   servers.store().handsStored(), tally.calls, tally.time * 1000);
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "fellmoore-servers: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
