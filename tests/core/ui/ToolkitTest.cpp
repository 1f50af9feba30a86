/*
 * Tests the smaller parts a screen is built from: the text dictionary, picture sheets, entry
 * fields, radio boxes, rich text and the widget file readers. Sheets writes its own little sheets
 * and a list of them, while the other tests use the plain engine fixture. The dictionary and the
 * sheet manager are shared instances with state, so the order of load and unload calls within a
 * test is part of what it checks. Layout results are compared as exact sizes or as the order of
 * child nodes.
 */
#include "core/ui/QDDictionary.h"
#include "core/ui/QDEditbox.h"
#include "core/ui/QDGUIReader.h"
#include "core/ui/QDPlistMGT.h"
#include "core/ui/QDRadioBox.h"
#include "core/ui/QDTextRich.h"
#include "engine/gfx/Pictures.h"
#include "engine/storage/Files.h"
#include "tests/support/Hex.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::Pair;

namespace {

using Dictionary = test::EngineTest;

TEST_F(Dictionary, FillsItsTextsAndKnowsNoOthers) {
    QDDictionary::GetInstance()->load("");
    QDDictionary::GetInstance()->load("config/dictionary.xml");
    // The number is filled into the text found under the key; an unknown key gives an empty text.
    EXPECT_EQ(lookUp("@Innings", 8), "8局");
    EXPECT_EQ(lookUp("@Absent"), "");
}

TEST_F(Dictionary, IsLoadedOnlyOnce) {
    // A file that does not exist still uses up the one load, so the valid file after it is
    // ignored.
    QDDictionary::GetInstance()->load("absent.xml");
    QDDictionary::GetInstance()->load("config/dictionary.xml");
    EXPECT_EQ(lookUp("@Innings"), "");
}

/// Each sheet has one frame, named like the sheet. The list's last line has no newline.
struct Sheets : test::EngineTest {
    Sheets() {
        std::string list;
        // plist_bg_3 ends up on the list's last line and is not picked up: loading everything
        // counts two sheets, not three.
        for (const std::string name : {"plist_bg_1", "my_plist_fx_2", "plist_bg_3"}) {
            writeFile(name + ".plist", name + " 0 0 2 2\n");
            EXPECT_TRUE(Image(2, 2).save(files().writablePath(name + ".png")));
            list += (list.empty() ? "" : "\n") + files().writablePath(name);
        }
        sheets.readAllPlistFilePath(writeFile("plist.config", list));
    }

    static bool isLoaded(std::string_view frame) { return static_cast<bool>(pictures().find(frame)); }

    QDPlistMGT& sheets = *QDPlistMGT::GetInstance();
};

TEST_F(Sheets, LoadAndUnloadByCategory) {
    // What follows the category decides: plist_bg_1 belongs to bg, plist_bg_x does not. Text in
    // front is allowed, as in my_plist_fx_2.
    EXPECT_FALSE(QDPlistMGT::filterPlist("plist_bg_x", "bg"));
    EXPECT_FALSE(QDPlistMGT::filterPlist("plist_bg_x/sheet", "bg"));

    sheets.loadPlist("bg");
    // Loading twice is not counted, so the single unload below removes the sheet.
    sheets.loadPlist("bg");
    EXPECT_TRUE(isLoaded("plist_bg_1"));
    EXPECT_FALSE(isLoaded("my_plist_fx_2") || isLoaded("plist_bg_3"));
    sheets.loadPlist("fx");
    sheets.unloadPlistWithCategory("bg");
    EXPECT_FALSE(isLoaded("plist_bg_1"));
    EXPECT_TRUE(isLoaded("my_plist_fx_2"));
}

TEST_F(Sheets, ABackgroundLoadReportsEachSheet) {
    std::vector<std::pair<int, int>> progress;
    const auto report = [&](int loaded, int total) { progress.emplace_back(loaded, total); };
    // No sheet matches, so nothing is reported, and the load that follows is not held up.
    sheets.loadPlistWithCategory(report, "none");
    sheets.loadAllPlist(report);
    {
        // Unloading while a background load runs raises an assertion and changes nothing: the bg
        // sheet is there at the end. The braces confine the expectation to this call.
        const auto busy = test::expectAssertion("unload");
        sheets.unloadAllPlist();
    }
    advance(0.1);
    // This sheet is already loaded and is still reported, as 1 of 1.
    sheets.loadPlistWithCategory(report, "fx");
    advance(0.1);
    EXPECT_THAT(progress, ElementsAre(Pair(1, 2), Pair(2, 2), Pair(1, 1)));
    EXPECT_TRUE(isLoaded("plist_bg_1"));
}

using Toolkit = test::EngineTest;

TEST_F(Toolkit, APasswordEntryHidesItsTwentyFourCharacters) {
    QDEditbox entry;
    tap(*show(CreateQDEditBox(&entry, {640, 360}, "", EditBoxType::Password, {400, 60})->getEditBox()));
    // One character more than the field takes; the last is dropped.
    type(std::string(25, 'x'));
    EXPECT_EQ(entry.getEditBox()->text(), std::string(24, 'x'));
    EXPECT_FALSE(showsText("x"));
}

TEST_F(Toolkit, ARadioBoxSelectsTheTouchedImage) {
    QDRadioBox* const radio = show(QDRadioBox::create("ui/radio_off.png", "ui/radio_on.png"));
    radio->addMenuItem("四局");
    radio->addMenuItem("八局");
    radio->setItemSpacing(30);
    EXPECT_EQ(radio->getSelected(), -1);
    radio->reloadData();
    // A second reload rebuilds the items instead of adding to them, so the size stays the same.
    radio->reloadData();
    // Two items of 40 for the text and 44 for the image, with 30 between them: 198 in width.
    EXPECT_EQ(radio->size(), (Size{2 * (40 + 44) + 30, 44}));

    // x is 138, on the second item's text, which spans 114 to 154. The selection stays at 0, where
    // the reload put it. The next tap, at 176, hits the image and selects 1.
    tapAt({radio->size().width - 60, 22});
    EXPECT_EQ(radio->getSelected(), 0);
    tapAt({radio->size().width - 22, 22});
    const auto assertion = test::expectAssertion("setSelected");
    // Out of range for two items: it raises an assertion and the selection stays.
    radio->setSelected(2);
    EXPECT_EQ(radio->getSelected(), 1);
}

TEST_F(Toolkit, RichTextWrapsByColumnsAndReportsTags) {
    QDTextRich* const rich = show(QDTextRich::create());
    const Ref<Sprite> icon = create<Sprite>("ui/check_on.png");
    std::vector<std::string> tags;
    rich->setOnTextRichClickListener(
        [&](QDTextRich*, const char* tag) { tags.emplace_back(tag ? tag : "null"); });
    rich->setPosition({640, 360});
    // Counted in columns, of which a Chinese character takes two: five of them fill the first
    // line. The sixth and "abcdef" make 2 + 6 = 8, and the icon's 4 would exceed 10, so it starts
    // a new line.
    rich->setMaxLineLength(10);
    rich->insertElement("一二三四五六", "", 0, kWhite, "link");
    rich->insertElement("abcdef", "", 0, kWhite);
    rich->insertElement(icon, 4);
    rich->insertElement("0123456789", "", 0, kWhite);
    rich->reloadData();

    std::vector<std::string> bottomUp;
    for (const Ref<Node>& child : rich->children()) {
        // A bar marks a child at the start of a line. The cast fails for the icon, which is a
        // sprite. Children run from the bottom line up.
        const auto* const label = dynamic_cast<Label*>(child.get());
        bottomUp.push_back((child->position().x == 0 ? "|" : "") + (label ? label->text() : "icon"));
    }
    EXPECT_THAT(bottomUp, ElementsAre("|icon", "0123456789", "|六", "abcdef", "|一二三四五"));

    // The last child is the first line, which carries the tag. The icon has none and reports a
    // null pointer, and a tap beside the text reports nothing.
    tap(*rich->children().back());
    tap(*icon);
    tapAt({5, 5});
    EXPECT_THAT(tags, ElementsAre("link", "null"));
    // The first reload used up the inserted elements, so another one leaves the text empty.
    rich->reloadData();
    EXPECT_TRUE(rich->children().empty());
}

TEST_F(Toolkit, ReadsAWidgetFileInJson) {
    QDGUIReader reader;
    const std::string file =
        writeFile("new.json", R"({"version": "0.2.5.0", "designWidth": 640, "designHeight": 360,
        "widgetTree": {"type": "Panel", "children": [
            {"type": "Label", "name": "Title", "text": "房间号", "at": [40, 60.5], "tag": 3, "hidden": true}]},
        "animation": {"blink": {"frames": ["ui/check_on.png", "ui/check_off.png"], "frameTime": 0.5}}})");
    const Ref<Node> root = reader.widgetFromJsonFile(file);
    ASSERT_TRUE(root);
    // The panel gives no size of its own and takes the file's design size.
    EXPECT_EQ(root->size(), (Size{640, 360}));
    EXPECT_EQ(root->find<Label>("Title")->position(), (Vec2{40, 60.5}));
    EXPECT_FALSE(root->childWithTag(3)->isVisible());
    // Animations are registered under the file's path, so equal names in two files do not clash.
    EXPECT_EQ(pictures().findAnimation(file + "/blink")->frames.size(), 2u);

    for (const char* refused : {R"({"version": "0.2.4.9", "widgetTree": {"type": "Panel"}})", "{}", "{"}) {
        EXPECT_FALSE(reader.widgetFromJsonFile(writeFile("old.json", refused))) << refused;
    }
}

TEST_F(Toolkit, ReadsAWidgetFileInBinaryUnlessItIsCutShort) {
    const Bytes bytes = test::hex("61 00 00 02 00"                                // [
                                  " 73 07 00 76 65 72 73 69 6f 6e 01 00 31"       //   version: "1"
                                  " 6f 0a 00 77 69 64 67 65 74 54 72 65 65 02 00" //   widgetTree: {
                                  " 73 04 00 74 79 70 65 04 00 4e 6f 64 65"       //     type: "Node"
                                  " 6e 03 00 74 61 67 00*6 1c 40");               //     tag: 7 }]
    const std::string whole(bytes.begin(), bytes.end());
    QDGUIReader reader;
    const std::string file = writeFile("widget.bin", whole);
    const Ref<Node> root = reader.widgetFromBinaryFile(file);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->tag(), 7);
    // The file states no design size, so the default is returned.
    EXPECT_EQ(reader.getFileDesignSize(file), (Size{1280, 720}));

    // Tries every shorter length, from nothing to one byte missing. The reader must notice the end
    // wherever it falls, even in the middle of a name or number.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(QDWidgetPropertiesReader(reader).createWidgetFromBinary({bytes.data(), size}, file))
            << size;
    }
}

} // namespace
