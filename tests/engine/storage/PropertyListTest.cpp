/*
 * Round-trips typed values through property list text and files on disk, and checks what a reader
 * gets when the content is wrong. The text is parsed directly first, then through a KeyValueStore
 * that is closed and opened again over the same files. The later tests put broken content in place
 * before reading and count the log entries that result.
 */
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/engine/EngineTest.h"

using namespace engine;

namespace {

using StoredValues = test::EngineTest;

TEST_F(StoredValues, AHandWrittenListIsReadByType) {
    // The misfit integer and the key without a value must not fail the whole parse, as value()
    // needs a result here.
    const Value list = PropertyList::parse(R"(<?xml version="1.0"?><!DOCTYPE plist><plist><dict>
        <key>@text</key> <!-- a comment --> <string>房间 &lt;%d&gt;</string>
        <key>list</key> <array><string>x</string></array>
        <key>bad</key> <integer>many</integer>
        <key>Type1</key> <dict><key>IsXH</key><integer>2</integer></dict>
        <key>dangling</key>
    </dict></plist>)")
                           .value();
    EXPECT_EQ(list["@text"].asString(), "房间 <%d>");
    EXPECT_EQ(list["Type1"]["IsXH"].asInt(), 2);
    // Nothing is converted between types: the integer 2 does not read as "2", and looking inside a
    // string finds nothing.
    EXPECT_FALSE(list["Type1"]["IsXH"].asString());
    EXPECT_FALSE(list["@text"]["IsXH"].asInt());
    EXPECT_FALSE(list["bad"].asInt());
}

TEST_F(StoredValues, SurviveARestart) {
    // Each text also becomes part of a key, so markup characters, blanks and the line break have
    // to survive in both places.
    const std::vector<std::string> texts{"", " ", " a<&>]]>\"中 \n"};
    {
        KeyValueStore store(files());
        for (const std::string& text : texts) {
            store.set("text" + text + ".", text);
        }
        // 0x80000001 is above the largest signed 32-bit number, so it would come back negative if
        // it were narrowed on the way.
        store.set("nested", ValueMap{{"on", true}, {"rule", u32{0x8000'0001}}});
        // The fraction .125 is exact in binary, which allows the comparison below to ask for
        // equality.
        store.set("time", 1'700'000'000.125);
    }
    const KeyValueStore store(files());
    for (const std::string& text : texts) {
        EXPECT_EQ(store.get("text" + text + ".").asString(), text);
    }
    EXPECT_EQ(store.get("nested")["on"].asBool(), true);
    EXPECT_EQ(store.get("nested")["rule"].asInt(), 0x8000'0001);
    EXPECT_EQ(store.get("time").asNumber(), 1'700'000'000.125);
}

TEST_F(StoredValues, ADamagedFileIsLoggedAndReadsAsEmpty) {
    const test::ExpectedLog complaint("is damaged");
    const std::string path = files().writablePath("UserRecord.dat");
    EXPECT_TRUE(PropertyList::read(files(), path).empty());
    EXPECT_EQ(complaint.count(), 0) << "a missing file is no damage";

    // With 100,000 levels opened and none closed, a reader that recursed once per level without a
    // bound could exhaust the stack.
    std::string bottomless = "<plist>";
    for (int depth = 0; depth < 100'000; ++depth) {
        bottomless += "<dict><key>a</key>";
    }
    for (const std::string& content : {std::string(), std::string("<html/>"), bottomless}) {
        Files::write(path, content);
        EXPECT_TRUE(PropertyList::read(files(), path).empty());
    }
    EXPECT_EQ(complaint.count(), 3);
}

TEST_F(StoredValues, DamagedSettingsAreKeptAsideAndStartAfresh) {
    const test::ExpectedLog complaint("is damaged");
    const std::string path = files().writablePath("preferences.xml");
    {
        KeyValueStore store(files());
        store.set("secret", "s1");
    }
    const std::string sound = files().readText(path).value();
    const std::vector<std::string> damaged{"", sound.substr(0, sound.size() / 2), "\x89PNG"};
    for (std::size_t index = 0; index < damaged.size(); ++index) {
        Files::write(path, damaged[index]);
        KeyValueStore store(files());
        EXPECT_FALSE(store.get("secret").asString()) << index;
        // Files kept from earlier rounds are still there, so the names run .damaged, .damaged-2,
        // .damaged-3.
        const std::string kept = path + (index == 0 ? ".damaged" : fmt::format(".damaged-{}", index + 1));
        EXPECT_EQ(store.damagedFile(), kept);
        EXPECT_EQ(files().readText(kept), damaged[index]) << index;
        store.set("secret", "s2");
        // The store is still open when the next line reads the disk through another one, hence the
        // explicit flush.
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(KeyValueStore(files()).get("secret").asString(), "s2");
    }
    EXPECT_EQ(complaint.count(), 3);
    EXPECT_EQ(KeyValueStore(files()).damagedFile(), "") << "a sound file stays where it is";
}

} // namespace
