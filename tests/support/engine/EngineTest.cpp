/*
 * Runs an engine on a temporary folder and lets a test move its clock, find nodes and touch them.
 * Frames go through the virtual step(), so a derived fixture's override also runs inside the
 * waits, taps and drags. Lookups by name, class or text end in firstShown(), which searches from
 * front to back. Touches, keys and typed text are followed by a frame before the call returns.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/net/SourceAddress.h"
#include "engine/scene/Input.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "tests/support/Loopback.h"

#include <filesystem>

/// Keeps the graphics driver loaded: once it is gone, the leak check takes what its globals held for leaks.
extern "C" int dlclose(void*) {
    return 0;
}

namespace test {
namespace {

using engine::Node;
using engine::Vec2;

// Takes the last child first and a whole subtree before its parent: with B and C under A, all
// matching, the order is C, B, A. A hidden node hides everything below it.
Node* frontMost(Node& node, const std::function<bool(Node&)>& matches) {
    if (!node.isVisible()) {
        return nullptr;
    }
    for (auto child = node.children().rbegin(); child != node.children().rend(); ++child) {
        if (Node* const found = frontMost(**child, matches)) {
            return found;
        }
    }
    return matches(node) ? &node : nullptr;
}

// The ancestor may be any number of levels up: "List_hands/Button_1" fits a Button_1 anywhere
// below List_hands.
bool hasPath(const Node& node, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == path.npos || node.name() != path.substr(slash + 1)) {
        return node.name() == path;
    }
    for (const Node* ancestor = node.parent(); ancestor; ancestor = ancestor->parent()) {
        if (hasPath(*ancestor, path.substr(0, slash))) {
            return true;
        }
    }
    return false;
}

} // namespace

EngineTest::EngineTest(const LeftFiles& left, int decodingWorkers)
    : m_writableFolder(std::filesystem::temp_directory_path() / "fellmoore-test-XXXXXX") {
    // mkdtemp writes the real name over the six X's, so m_writableFolder names an existing folder
    // only from here on.
    EXPECT_TRUE(mkdtemp(m_writableFolder.data()));
    for (const auto& [name, content] : left) {
        EXPECT_TRUE(engine::Files::write((std::filesystem::path(m_writableFolder) / name).string(), content));
    }
    // The client plays from the test's own address, as if from a machine of its own.
    engine::setSourceAddress(loopbackAddress());
    m_engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{RESOURCE_FOLDER, m_writableFolder, true, decodingWorkers});
}

EngineTest::~EngineTest() {
    // Ends the engine before its folder goes; left to the member's own destruction, it would
    // outlive the folder.
    m_engine.reset();
    std::filesystem::remove_all(m_writableFolder);
}

void EngineTest::step(Seconds elapsed) {
    m_engine->step(elapsed);
}

void EngineTest::advance(Seconds duration) {
    // Rounded, as 0.2 s over 1/60 s may come out just under 12 and would otherwise lose a frame.
    // Less than half a frame runs none.
    for (long frames = std::lround(duration / kFrame); frames > 0; --frames) {
        step();
    }
}

bool EngineTest::advanceUntil(const std::function<bool()>& condition, Seconds limit, Seconds frame) {
    // The condition is tested before the first step and after the last, so one that already holds
    // costs no frame and a limit of 0 still tests once.
    for (Seconds waited = 0; !condition(); waited += frame) {
        if (waited >= limit) {
            return false;
        }
        step(frame);
    }
    return true;
}

void EngineTest::showScene(engine::Ref<Node> node) {
    engine::stage().replaceScene(engine::Scene::of(std::move(node)));
    step(0);
}

Node* EngineTest::firstShown(const std::function<bool(Node&)>& matches) const {
    for (Node* const root : std::array<Node*, 2>{engine::stage().overlay(), engine::stage().runningScene()}) {
        if (Node* const found = root ? frontMost(*root, matches) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

Node* EngineTest::shown(std::string_view path) const {
    return firstShown([path](Node& node) { return hasPath(node, path); });
}

std::string EngineTest::textOf(std::string_view path) const {
    Node* const node = shown(path);
    // A missing node is null and fails both casts, so it ends in the failure below, as does a
    // front-most node that is no label.
    if (const auto* const label = dynamic_cast<engine::Label*>(node)) {
        return label->text();
    }
    if (const auto* const digits = dynamic_cast<engine::DigitLabel*>(node)) {
        return digits->text();
    }
    ADD_FAILURE() << "no label " << path << " is shown";
    return {};
}

bool EngineTest::showsText(std::string_view text) const {
    return firstShown([text](Node& node) {
        const auto* const label = dynamic_cast<engine::Label*>(&node);
        return label && label->text().find(text) != std::string::npos;
    });
}

void EngineTest::tap(std::string_view path) {
    const Node* const node = shown(path);
    ASSERT_TRUE(node) << path << " is not shown";
    tap(*node);
}

void EngineTest::tap(const Node& node) {
    tapAt(node.screenBox().center());
}

void EngineTest::tapAt(Vec2 location) {
    engine::input().touchDown(location);
    step();
    engine::input().touchUp(location);
    step();
}

void EngineTest::drag(Vec2 from, Vec2 to, Seconds duration) {
    engine::input().touchDown(from);
    // At least one move, even for a duration of 0. The default 0.2 s makes 12: the third ends a
    // quarter of the way, the twelfth at `to`, and the release gets one more frame.
    const long frames = std::max(std::lround(duration / kFrame), 1L);
    for (long frame = 1; frame <= frames; ++frame) {
        step();
        engine::input().touchMove(from +
                                  (to - from) * (static_cast<float>(frame) / static_cast<float>(frames)));
    }
    engine::input().touchUp(to);
    step();
}

void EngineTest::pressKey(engine::Key key) {
    engine::input().key(key, true);
    engine::input().key(key, false);
    step();
}

void EngineTest::type(std::string_view text) {
    engine::input().enterText(text);
    step();
}

std::string EngineTest::writeFile(std::string_view name, std::string_view content) const {
    std::string path = engine::files().writablePath(name);
    EXPECT_TRUE(engine::Files::write(path, content));
    return path;
}

void EngineTest::screenshot(std::string_view name) {
    const char* const folder = std::getenv("FELLMOORE_SHOTS");
    if (!folder) {
        return;
    }
    engine::Size size = engine::stage().designSize();
    if (const char* const wanted = std::getenv("FELLMOORE_SHOT_SIZE")) {
        // sscanf sets only what it can read: "1920" alone changes the width and leaves the design
        // height.
        std::sscanf(wanted, "%fx%f", &size.width, &size.height);
    }
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(m_engine->capture(size).save(fmt::format("{}/{}.png", folder, name)));
}

} // namespace test
