/*
 * Loads small text layouts and compares the resulting nodes with values worked out from the text.
 * Indentation decides the parent, and a line gives a type, perhaps a name, and properties. Each
 * layout goes through a file because loadLayout takes a path, and because imports, the reuse of
 * parsed files and the place named in a mistake depend on that path.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "tests/support/engine/EngineTest.h"

using namespace engine;

namespace {

using Layouts = test::EngineTest;

TEST_F(Layouts, BuildEveryTypeOfNode) {
    const Ref<Node> root = loadLayout(writeFile("all.csb", R"(# a comment
Node Root size=800,400
  Panel Back size=50%,100% fill=#00000080 touchable  # another
    Label Title text="a \"b\" #1\n=" font-size=28 color=#502000 anchor=left at=50%,60 hidden
  Button "Btn_ Switch" picture=ui/button_gold.png size=300,76 slice=37 text=换 text-offset=0,4 disabled tag=5
  Image picture=ui/close.png scale=2,0.5 z=-1
  Digits Score picture=ui/digits_gold.png text=-12
  CheckBox Agree picture=ui/check_off.png checked-picture=ui/check_on.png checked
  Slider Bar picture=ui/slider_track.png fill-picture=ui/slider_fill.png percent=40 touchable=no
  List Rows size=200,100 gap=10
    Panel size=200,80
    Panel size=200,80
)"));
    const Label& title = *root->find<Label>("Back/Title");
    // The raw string leaves the backslashes in, so it is the layout reader that turns them into
    // quotes and a line break. A # inside quotes starts no comment.
    EXPECT_EQ(title.text(), "a \"b\" #1\n=");
    EXPECT_EQ(title.style().color, (Color{0x50, 0x20, 0}));
    // Back is half of Root's 800 wide, so 400, and 50% of that is 200. The plain 60 is taken as it
    // stands.
    EXPECT_EQ(title.position(), (Vec2{200, 60}));
    EXPECT_EQ(title.anchor(), anchor::kLeft);
    EXPECT_FALSE(title.isVisible());
    EXPECT_TRUE(root->find<Panel>("Back")->isTouchable());

    Button& button = *root->find<Button>("Btn_ Switch");
    // The middle of 300 by 76 is (150, 38), and the text offset adds 4 to the height.
    EXPECT_EQ(button.title().position(), (Vec2{150, 42}));
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(root->childWithTag(5), &button);

    // z=-1 moves the picture to the front of the child list, although two siblings are written
    // before it.
    EXPECT_EQ(root->children().front()->boundingBox().size(), (Size{136, 34}));
    // Three characters, the minus sign included, at 28 by 40 each.
    EXPECT_EQ(root->find<DigitLabel>("Score")->size(), (Size{84, 40}));
    EXPECT_TRUE(root->find<CheckBox>("Agree")->isChecked());
    EXPECT_EQ(root->find<Slider>("Bar")->percent(), 40);
    EXPECT_FALSE(root->find<Slider>("Bar")->isTouchable());
    // Two rows of 80 and a gap of 10 make 170, of which 100 are visible.
    EXPECT_EQ(root->find<ListView>("Rows")->maxScrollOffset(), 70);
}

TEST_F(Layouts, ShareStylesAndSubtrees) {
    const std::string styles = writeFile("common.styles", "style big font-size=40 color=#ff0000\n");
    const std::string path = writeFile("seats.csb", "import " + styles + R"(
style blue style=big color=#0000ff
Node Root
  Node Seat1 at=1,2 hidden
    Label Name style=blue
  Node Seat2 like=Seat1 hidden=no
)");
    const Ref<Node> root = loadLayout(path);
    const Label& name = *root->find<Label>("Seat2/Name");
    // The size comes from big through blue, while blue's own color replaces the red.
    EXPECT_EQ(name.style().size, 40);
    EXPECT_EQ(name.style().color, (Color{0, 0, 255}));
    // Seat2 takes over Seat1's position and children, and its own hidden=no wins over the copied
    // value.
    EXPECT_EQ(name.parent()->position(), (Vec2{1, 2}));
    EXPECT_TRUE(name.parent()->isVisible());

    writeFile("seats.csb", "");
    EXPECT_TRUE(loadLayout(path)->findNode("Seat2")) << "a file is parsed once";
}

TEST_F(Layouts, AMistakeIsLoggedWithItsLineAndTheRestIsBuilt) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  Knob A", "unknown type Knob"},
        {"  Node A text=x", "Node has no property text"},
        {"  Node A at=1", "bad value at=1"},
        {"  Node A at=1,2,3", "bad value at=1,2,3"},
        {"  Label A color=#12345g", "bad value color=#12345g"},
        {"  Label A align=up", "bad value align=up"},
        {"  Label A text=\"x", "a quote is left open"},
        {"  Label A style=none", "nothing before this line is named none"},
        {"Node A", "a second root"},
    };
    int number = 0;
    for (const auto& [line, mistake] : cases) {
        // Every case needs a file name of its own, since a path that was parsed before would give
        // the earlier tree again.
        const std::string file = fmt::format("{}.csb", ++number);
        // The faulty line follows two good ones, so the first case expects "1.csb:3: unknown type
        // Knob".
        const test::ExpectedLog expected(fmt::format("{}:3: {}", file, mistake));
        EXPECT_TRUE(loadLayout(writeFile(file, "Node Root\n  Node Good\n" + line))->findNode("Good")) << line;
    }

    const test::ExpectedLog missing("missing layout: nowhere.csb");
    // Even a missing file yields a node, so the result is not null.
    EXPECT_TRUE(loadLayout("nowhere.csb"));
}

} // namespace
