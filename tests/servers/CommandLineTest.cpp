/*
 * Checks the command line against a table in which each case holds an option with its value and a
 * reader that turns what it set into text. Parsing one case and running the readers of the others
 * shows whether an option touches a neighbour's value, and walking the parser's own options shows
 * whether the table lacks one. Two more tests compare the README with the default limits and feed
 * in values that must be rejected. Each parse starts from a new parser and new defaults.
 */
#include "servers/commandline/CommandLine.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace test {
namespace {

using servers::CommandLine;
using servers::Options;

struct Parsed {
    // The seed is set empty here, so its reader says "none" until --seed gives one.
    Options options{.seed = std::nullopt};
    CommandLine commandLine{.dataFolder = "/default/folder"};
};

/// Parses the arguments, after the program's name, over the defaults of fellmoore-servers.
Parsed parse(std::vector<std::string> arguments) {
    Parsed parsed;
    CLI::App app;
    // The parse further down writes into parsed, so parsed has to stay in place until it is done.
    servers::describeOptions(app, parsed.options, parsed.commandLine);
    // CLI11 takes the first entry of argv as the program's name. It goes in before the pointers
    // are collected, since inserting moves the strings to which they point.
    arguments.insert(arguments.begin(), "fellmoore-servers");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    app.parse(static_cast<int>(argv.size()), argv.data());
    return parsed;
}

/// An option, and what it sets as text.
struct Case {
    std::vector<std::string> arguments;
    std::function<std::string(const Parsed&)> read;
    std::string expected;
};

std::string text(const auto& value) {
    return fmt::format("{}", value);
}

// The table is built on the first call and returned by reference, so a case keeps its address, by
// which the test below tells cases apart. An empty optional reads as a word, such as "fitted". A
// value equal to the default would pass even if the option did nothing, so a new case should take
// one that differs.
const std::vector<Case>& cases() {
    static const std::vector<Case> all{
        {{"--listen", "0.0.0.0"}, [](const Parsed& p) { return p.options.address; }, "0.0.0.0"},
        {{"--data-dir", "/there"},
         [](const Parsed& p) { return p.commandLine.dataFolder.string(); },
         "/there"},
        {{"--fill-after", "7.5"},
         [](const Parsed& p) {
             return p.options.rooms.fillAfter ? text(*p.options.rooms.fillAfter) : "never";
         },
         "7.5"},
        {{"--cards", "77"}, [](const Parsed& p) { return text(p.options.newPlayerCards); }, "77"},
        {{"--seed", "99"},
         [](const Parsed& p) { return p.options.seed ? text(*p.options.seed) : "none"; },
         "99"},
        {{"--verbose"}, [](const Parsed& p) { return text(p.commandLine.verbose); }, "true"},
        {{"--max-rooms", "2500"},
         [](const Parsed& p) { return p.commandLine.maxRooms ? text(*p.commandLine.maxRooms) : "fitted"; },
         "2500"},
        {{"--guests-per-hour", "41"},
         [](const Parsed& p) { return text(p.options.limits.newGuestsPerHour); },
         "41"},
        {{"--profiles-per-hour", "42"},
         [](const Parsed& p) { return text(p.options.limits.newProfilesPerHour); },
         "42"},
        {{"--missed-rooms-per-hour", "43"},
         [](const Parsed& p) { return text(p.options.limits.missedRoomsPerHour); },
         "43"},
        {{"--rooms-per-address", "44"},
         [](const Parsed& p) { return text(p.options.limits.openRooms); },
         "44"},
        {{"--connections-per-address", "45"},
         [](const Parsed& p) { return text(p.options.connections.perAddress); },
         "45"},
        {{"--web-connections-per-address", "46"},
         [](const Parsed& p) { return text(p.options.limits.webConnections); },
         "46"},
    };
    return all;
}

TEST(CommandLine, EachOptionSetsItsOwnValueAndNoOther) {
    const Parsed defaults = parse({});
    for (const Case& option : cases()) {
        const Parsed parsed = parse(option.arguments);
        EXPECT_EQ(option.read(parsed), option.expected) << option.arguments[0];
        for (const Case& other : cases()) {
            if (&other != &option) {
                EXPECT_EQ(other.read(parsed), other.read(defaults))
                    << option.arguments[0] << " changed " << other.arguments[0];
            }
        }
    }
    // Index 2 is the case of --fill-after, so its place in the table matters. The word "never" has
    // to leave the optional empty.
    EXPECT_EQ(cases()[2].read(parse({"--fill-after", "never"})), "never");
}

TEST(CommandLine, EveryOptionHasItsCase) {
    Parsed parsed;
    CLI::App app;
    servers::describeOptions(app, parsed.options, parsed.commandLine);
    // The parser lists its help option too, which sets no value and so has no case.
    for (const CLI::Option* const option : app.get_options()) {
        const std::string name = option->get_name();
        EXPECT_TRUE(
            name == "--help" ||
            std::ranges::any_of(cases(), [&](const Case& known) { return known.arguments[0] == name; }))
            << name;
    }
}

/// README.md tells the limits' defaults, as they are here: its lines are compared with their breaks as
/// spaces.
TEST(CommandLine, TheReadmeTellsTheDefaultLimits) {
    // If the file cannot be opened, readme stays empty and each search below fails.
    std::ifstream file(FELLMOORE_README);
    std::istringstream words(std::string(std::istreambuf_iterator<char>(file), {}));
    std::string readme;
    // Reading word by word drops line breaks and indentation, so a sentence that runs over several
    // lines is found as one with single spaces.
    for (std::string word; words >> word;) {
        readme += word + ' ';
    }
    const Options defaults;
    const servers::Limits& limits = defaults.limits;
    // The sentences must stand in the README word for word, so rewording one there means changing
    // it here too. The time after which a room is abandoned is kept in seconds and told in
    // minutes: 600 would read as 10.
    for (const std::string& told :
         {fmt::format(
              "Each address may make {} guests and {} profiles an hour, keep {} rooms open and hold {} "
              "connections to the servers and {} to the web service; beyond {} room numbers an hour that "
              "no open room has, its answers about rooms come {} s apart",
              limits.newGuestsPerHour, limits.newProfilesPerHour, limits.openRooms,
              defaults.connections.perAddress, limits.webConnections, limits.missedRoomsPerHour,
              limits.missedRoomPace),
          fmt::format("A room in which no person has been connected for {} minutes ends",
                      defaults.rooms.abandonAfter / 60)}) {
        EXPECT_NE(readme.find(told), std::string::npos) << told;
    }
}

TEST(CommandLine, RefusesValuesThatMeanNothing) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--listen", "localhost"},
                                               {"--fill-after", "soon"},
                                               {"--fill-after", "-1"},
                                               {"--seed", "x"},
                                               {"--guests-per-hour", "0"},
                                               {"--rooms-per-address", "-2"},
                                               {"--max-rooms", "0"},
                                               {"--web-connections-per-address", "many"}}) {
        // CLI::ParseError is the base of CLI11's parsing errors, so it does not matter whether the
        // conversion or a range check turns the value down.
        EXPECT_THROW(parse(arguments), CLI::ParseError) << arguments[0] << " " << arguments[1];
    }
}

} // namespace
} // namespace test
