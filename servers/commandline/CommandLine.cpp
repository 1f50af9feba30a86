/*
 * Ties each command-line option to the field it sets, so that parsing writes straight into the
 * caller's Options and CommandLine. Plain values are bound directly, while a value that needs
 * converting or sits in an optional goes through a callback. The defaults shown in the help come
 * from the options as they stand when they are described, so any change to a default has to be
 * made before that.
 */
#include "servers/commandline/CommandLine.h"

#include <fmt/core.h>

#include <charconv>

namespace servers {
namespace {

// An empty result stands for "never", and bad text throws an error that names the option.
std::optional<Seconds> parseDelay(const std::string& text) {
    if (text == "never") {
        return std::nullopt;
    }
    const char* const end = text.data() + text.size();
    Seconds delay = -1;
    // The whole text must be read, so "5s" fails at the "s". Empty text also ends at `end`, but
    // leaves the delay at -1 and is refused by the second test.
    if (std::from_chars(text.data(), end, delay).ptr == end && delay >= 0) {
        return delay;
    }
    throw CLI::ValidationError("--fill-after", "expected a number of seconds or \"never\"");
}

/// A limit of one address, which a household behind one router may need to raise.
template <typename Number>
void describeLimit(CLI::App& app, const std::string& name, Number& limit, const std::string& description) {
    // Zero is refused along with negative numbers, so an address cannot be shut out by a limit of
    // 0. The check's own description is blanked to keep it out of the help.
    app.add_option(name, limit, description)
        ->type_name("N")
        ->check(CLI::PositiveNumber.description(""))
        ->capture_default_str()
        ->group("Limits of each address");
}

} // namespace

void describeOptions(CLI::App& app, Options& options, CommandLine& commandLine) {
    app.add_option("--listen", options.address, "The address to listen on; 0.0.0.0 lets other machines in")
        ->type_name("ADDRESS")
        ->check(CLI::ValidIPV4.description(""))
        ->capture_default_str();
    app.add_option("--data-dir", commandLine.dataFolder, "Where players, records and recordings are kept")
        ->type_name("DIR")
        ->capture_default_str();
    // A callback has no variable from which the help could take a default, so the text is made by
    // hand here.
    app.add_option_function<std::string>(
           "--fill-after",
           [&options](const std::string& text) { options.rooms.fillAfter = parseDelay(text); },
           "When computer players take the empty seats")
        ->type_name("SECONDS|never")
        ->default_str(options.rooms.fillAfter ? fmt::format("{}", *options.rooms.fillAfter) : "never");
    app.add_option("--cards", options.newPlayerCards, "A new player's room cards")->capture_default_str();
    // Runs only if the option is given; otherwise the seed that the options already hold stays in
    // force.
    app.add_option_function<u32>(
        "--seed", [&options](u32 seed) { options.seed = seed; }, "Makes the shuffles repeatable");
    app.add_flag("--verbose", commandLine.verbose, "Log everything, not only errors");
    app.add_option("--max-rooms", commandLine.maxRooms, "Rooms open at once, over all addresses")
        ->type_name("N")
        ->check(CLI::PositiveNumber.description(""))
        ->default_str("one for each connection that the descriptors allow");

    Limits& limits = options.limits;
    describeLimit(app, "--guests-per-hour", limits.newGuestsPerHour, "New guests an hour");
    describeLimit(app, "--profiles-per-hour", limits.newProfilesPerHour, "New profiles an hour");
    describeLimit(app, "--missed-rooms-per-hour", limits.missedRoomsPerHour,
                  "Room numbers tried an hour that no open room has, before the answers slow down");
    describeLimit(app, "--rooms-per-address", limits.openRooms, "Rooms open at once");
    describeLimit(app, "--connections-per-address", options.connections.perAddress,
                  "Connections to the logon, create-room and game servers");
    describeLimit(app, "--web-connections-per-address", limits.webConnections,
                  "Connections to the web service");
}

} // namespace servers
