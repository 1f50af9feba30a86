/*
 * Builds a message box from a style file and reports the answer through one callback. init lays
 * out the background, the text and a menu; each button carries its answer as a tag, which
 * menuCallback turns back into an EMClicked, while onKeyEvent maps keys to the same answers. The
 * box does not close itself: whoever receives the callback removes it. Touch is switched on as the
 * box enters the scene and off as it leaves.
 */
#include "core/ui/QDMessageBox.h"

#include "QDCore/QDJson.h"
#include "engine/Engine.h"
#include "engine/storage/Files.h"

using namespace engine;

namespace {

constexpr int kTouchPriority = -1;

const QDJson& config() {
    // Parsed on the first call and kept for the rest of the run, so later changes to the file have
    // no effect, and a file missing at that moment stays missing.
    static const QDJson parsed = QDJson::parse(files().readText("config/messagebox.json").value_or(""));
    return parsed;
}

float numberOf(const QDJson& value) {
    return static_cast<float>(value.asNumber().value_or(0));
}

Vec2 pairOf(const QDJson& value) {
    return {numberOf(value[0]), numberOf(value[1])};
}

TextStyle contentStyle(const QDJson& content) {
    const auto channel = [&](std::size_t index) {
        // Clamped before the cast, because converting a float outside the range of u8 is
        // undefined: 300 gives 255, and a missing channel gives 0.
        return static_cast<u8>(std::clamp(numberOf(content["color"][index]), 0.0f, 255.0f));
    };
    const auto alignment = [&](std::string_view key) {
        // Keeps the numbers cast to HAlign and VAlign between 0 and 2, so 5 becomes 2 and a
        // missing key 0.
        return std::clamp(content[key].asInt().value_or(0), 0, 2);
    };
    const bool isFontFile = content["ttf"].asBool().value_or(false);
    const Vec2 box = pairOf(content["dimensions"]);
    return {.font =
                isFontFile ? content["fontName"].asString().value_or("") : "", // one system font serves all
            .size = numberOf(content["fontSize"]),
            .color = {channel(0), channel(1), channel(2)},
            .box = {box.x, box.y},
            .align = static_cast<HAlign>(alignment("hAlignment")),
            .verticalAlign = static_cast<VAlign>(alignment("vAlignment"))};
}

ButtonPictures picturesOf(const QDJson& button) {
    const auto frame = [&](std::string_view key) { return button[key].asString().value_or(""); };
    const std::string disabled = frame("disabledSprite");
    // When the style names both pictures, disabledSprite wins over selectedSprite.
    return {.normal = frame("normalSprite"),
            .pressed = disabled.empty() ? frame("selectedSprite") : disabled};
}

} // namespace

Ref<QDMessageBox> QDMessageBox::create(MBStyle style, std::string_view text, ccMBCallBack callback) {
    Ref<QDMessageBox> box = engine::create<QDMessageBox>(style, callback);
    // Null here means that init has refused the style.
    if (box) {
        box->setContent(text);
    }
    return box;
}

bool QDMessageBox::init() {
    const std::optional<std::string> frame = config()["background"].asString();
    const QDJson content = config()["content"];
    // Tested before any child is added. m_content and m_menu stay null when this fails, so such a
    // box must not be used.
    if (!frame || !content.isObject() || !config()["button"].isObject()) {
        return false;
    }
    Sprite* const background = add<Sprite>(*frame);
    background->setAnchor(anchor::kBottomLeft);
    // The box is placed by its centre, while the background starts at the box's own bottom left
    // corner and gives it its size.
    setAnchor(anchor::kCenter);
    setSize(background->size());
    setTouchPriority(kTouchPriority);

    m_content = add<Label>("", contentStyle(content));
    m_content->setName("MessageBox_Text");
    m_content->setPosition(pairOf(content["position"]));
    createMenuItem(config()["button"][m_style == MB_OK ? "MB_OK" : "MB_OK_CANCEL"]);
    return true;
}

void QDMessageBox::setTouchEnabled(bool enabled) {
    setTouchMode(enabled ? TouchMode::Swallow : TouchMode::Ignore);
    // The buttons take touches on their own, apart from the box, and have to be switched with it.
    for (Button* const item : m_menu->items()) {
        item->setTouchable(enabled);
    }
}

void QDMessageBox::createMenuItem(const QDJson& buttons) {
    m_menu = add<Menu>();
    m_menu->onChosen([this](const Button& sender) { menuCallback(sender); });
    const auto addButton = [this](const QDJson& button, EMClicked answer, std::string name) {
        Button* const item =
            m_menu->addItem(picturesOf(button), pairOf(button["position"]), static_cast<int>(answer));
        item->setName(std::move(name));
        item->setTouchPriority(kTouchPriority);
    };
    addButton(buttons["ok"], EMClicked::Ok, "MessageBox_Ok");
    if (m_style != MB_OK) {
        addButton(buttons["cancel"], EMClicked::Cancel, "MessageBox_Cancel");
    }
}

bool QDMessageBox::onKeyEvent(Key key, bool pressed) {
    // Keys answer on release; the press is swallowed without effect. The callback may take this
    // box off the scene, so no member is used after it.
    if (!pressed && key == Key::Back) {
        m_callback(this, m_style == MB_OK ? EMClicked::Ok : EMClicked::Cancel);
    } else if (!pressed && (key == Key::Enter || key == Key::Space)) {
        m_callback(this, EMClicked::Ok);
    }
    return true;
}

void QDMessageBox::menuCallback(const Button& sender) {
    m_callback(this, static_cast<EMClicked>(sender.tag()));
}
