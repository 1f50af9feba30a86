/*
 * Checks the objects that hold the client's options, prices, server list and player data. The
 * configuration tests write files into a temporary folder, let the options read them and compare
 * the lists that come out. The other tests fill the holders by direct calls and read them back. A
 * holder is reached through GetInstance, so successive calls in a test work on shared state and
 * their order matters.
 */
#include "Classes/Global/GlobalData.h"
#include "Classes/Global/GlobalGameParamerer.h"
#include "Classes/Global/GlobalListData.h"
#include "Classes/Global/GlobalOption.h"
#include "engine/gfx/Pictures.h"
#include "engine/storage/Files.h"
#include "tests/support/engine/EngineTest.h"

#include <filesystem>

namespace {

CGlobalOption& options() {
    return *CGlobalOption::GetInstance();
}

/// An engine whose resources the test writes.
struct ConfigurationFiles : testing::Test {
    ~ConfigurationFiles() override { std::filesystem::remove_all(folder); }

    // The name may contain a folder, as in "config/common.config", so the parent folders are made
    // first. A failed ASSERT_TRUE leaves only this function; the calling test is marked as failed
    // but runs on.
    void write(const std::string& name, std::string_view text) const {
        std::filesystem::create_directories((folder / name).parent_path());
        ASSERT_TRUE(engine::Files::write(folder / name, text));
    }

    // Must stay declared before the engine, whose initialiser reads it. The process id keeps test
    // processes that run at the same time out of each other's files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("fellmoore-{}", getpid());
    engine::Engine engine{{folder, folder, true}};
};

TEST_F(ConfigurationFiles, TheGameListEndsAtTwentyKindsOrAtItsFirstFault) {
    std::string tooMany = R"({"GameList": [)";
    std::vector<u16> firstTwenty;
    // Leaves the array open after a comma, so that a case can append more entries to it.
    for (u16 kind = 1; kind <= 20; ++kind) {
        tooMany += fmt::format(R"({{"KindID": {}}},)", firstTwenty.emplace_back(kind));
    }
    // In the first case neither kind 21 nor the faulty {} after it spoils the result, as reading
    // ends at twenty. In the second the fault comes earlier, so the reading fails but keeps the 7
    // before it. 65543 is 65536 + 7 and would turn into 7 if it were cut to 16 bits.
    const std::vector<std::tuple<std::string, bool, std::vector<u16>>> cases{
        {tooMany + R"({"KindID": 21}, {}]})", true, firstTwenty},
        {R"({"GameList": [{"KindID": 7}, {}, {"KindID": 8}]})", false, {7}},
        {R"({"GameList": [{"KindID": "7"}]})", false, {}},
        {R"({"GameList": [{"KindID": 65543}]})", false, {}},
        {R"({"GameList": 7})", false, {}},
        {"{", false, {}},
        {"", false, {}}};
    // The same options read case after case, so a new reading has to replace the old list: after
    // the twenty kinds, exactly {7} is expected.
    for (const auto& [text, sound, kinds] : cases) {
        write("GameList.json", text);
        EXPECT_EQ(options().LoadGameConfig(), sound) << text;
        EXPECT_EQ(options().GetGameKinds(), kinds) << text;
    }
}

TEST_F(ConfigurationFiles, OnlyWholeLinesCountAndOnlyTheFirstReading) {
    // A line counts once its newline is there. The carriage return stays part of "one\r", the
    // empty line is kept, and "unfinished" is dropped.
    write("config/common.config", "one\r\n\ntwo\nunfinished");
    write("plist/Expression.config", "6\n");
    options().loadPhrase();
    options().loadExpression();
    // The file now says something else, but a second loadPhrase must leave the list of the first
    // in place.
    write("config/common.config", "other\n");
    options().loadPhrase();
    EXPECT_EQ(options().getQuickSpeechList(), (std::vector<std::string>{"one\r", "", "two"}));
    EXPECT_EQ(options().getExpressionNameList(), std::vector<std::string>{"6"});
}

using Options = test::EngineTest;

TEST_F(Options, AnotherServerChangesTheKeyAndTheWebHosts) {
    EXPECT_EQ(options().GetPermissionKey(), protocol::settings().defaultHostPermissionKey);
    options().SetLogonAddress("games.example");
    EXPECT_EQ(options().GetPermissionKey(), protocol::settings().otherHostPermissionKey);
    EXPECT_EQ(options().GetNoticeUrl(), "http://games.example:6380/sysnotice.aspx");
}

TEST_F(Options, AShotIsSavedInTheWritableFolderAndAnEmptyNodeGivesNone) {
    const auto* node = show(engine::create<engine::ColorLayer>(engine::kWhite, engine::Size{30, 20}));
    std::vector<int> widths;
    // Reads the saved file back and decodes it, so a shot counts only if a valid picture is on
    // disk when the callback runs.
    const auto measure = [&](const engine::Image&, const std::string& path) {
        EXPECT_TRUE(path.starts_with(engine::files().writablePath()));
        widths.push_back(engine::Image::decode(engine::files().read(path).value()).value().width());
    };
    options().ScreenShoot("screen.jpg", measure);
    options().NodeShoot(node, "node.png", measure);

    const auto refusals = test::expectAssertion("NodeShoot");
    options().NodeShoot(nullptr, "none.png", measure);
    options().NodeShoot(engine::create<engine::Node>().get(), "none.png", measure);
    // The screen is 1280 wide and the layer 30. A third width would mean that a refused shot had
    // still called back.
    EXPECT_EQ(widths, (std::vector{1280, 30}));
}

TEST(Holders, PricesAndServersKeepTheirOrders) {
    using Price = protocol::tagCustomDeducte;
    CGlobalGameParamerer& prices = *CGlobalGameParamerer::GetInstance();
    // The first number sorts upwards, so {4, 2} moves to the front. Of the two prices with 8, the
    // one put in later comes first. The kinds below keep the order in which they first appeared, 9
    // before 1.
    for (const Price price : {Price{8, 3}, Price{4, 2}, Price{8, 5}}) {
        prices.InsertGameParameter(9, price);
    }
    prices.InsertGameParameter(1, {4, 1});
    EXPECT_EQ(prices.GetGameParameter(9), (std::vector<Price>{{4, 2}, {8, 5}, {8, 3}}));
    EXPECT_EQ(prices.GetGameKind(), (std::vector<u16>{9, 1}));

    CGlobalListData& servers = *CGlobalListData::GetInstance();
    // The port is the index at which the server is expected. A lower sortId comes first, and
    // servers with the same one keep the order of insertion, unlike the prices above.
    servers.InsertGameServer({.kind = 9, .sortId = 2, .port = 1});
    servers.InsertGameServer({.kind = 9, .sortId = 2, .port = 2});
    servers.InsertGameServer({.kind = 9, .sortId = 1, .port = 0});
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(servers.EnumGameServer(9, index)->port, index);
    }
    EXPECT_FALSE(servers.EnumGameServer(9, 3) || servers.EnumGameServer(9, -1) ||
                 servers.EnumGameServer(1, 0));
}

TEST(Holders, ThePlayersRatesAndBoundPhone) {
    CGlobalData& player = *CGlobalData::GetInstance();
    // Without a game played the rate is 0 instead of a division by zero; 3 wins out of 4 games
    // then give 75.
    EXPECT_EQ(player.GetUserWinRate(), 0);
    player.GetGlobalUserData()->counts = {.win = 3, .lost = 1};
    EXPECT_EQ(player.GetUserWinRate(), 75);

    // Pairs are parted by # signs. The number has 13 digits here, of which the first 11 are kept.
    player.SetExpandUserData("MobilePhone=1380000000099#bBinded=1");
    EXPECT_TRUE(player.GetExpandUserData()->phoneBound);
    EXPECT_EQ(player.GetExpandUserData()->mobilePhone, "13800000000");
    // A key without an equals sign, even at the very end of the text, has an empty value.
    EXPECT_EQ(CGlobalData::getValueByKey("a=1#key", "key"), "");
}

} // namespace
