/*
 * Edits a single line of text, with a caret, a placeholder and the input method's unfinished
 * composition. The state is m_text, m_composition and m_caretIndex, counted in decoded characters;
 * keys, entered text and touches change it, and refresh then lays out the child nodes from it.
 * Text from typing, pasting or setText passes through insert, which applies the filter and the
 * length limit. The caret index must stay between 0 and the length of m_text.
 */
#include "engine/ui/EditBox.h"

#include "QDCore/QDText.h"
#include "engine/Engine.h"
#include "engine/scene/Input.h"

#include <limits>

namespace engine {
namespace {

constexpr float kPadding = 12;
constexpr float kLineWidth = 2; ///< Of the caret and of the line under a composition.
constexpr Seconds kBlinkTime = 0.5;
constexpr char32_t kPasswordDot = U'•';

/// Sees every touch first, without taking it, to end the editing when one begins outside its parent.
class FocusWatch : public Node {
public:
    FocusWatch() {
        setTouchMode(TouchMode::Observe);
        setTouchPriority(std::numeric_limits<int>::min());
    }

    // Returns false in either case, so the touch goes on to other nodes. A touch inside the parent
    // leaves the focus alone.
    bool onTouchBegan(const Touch& touch) override {
        if (input().focus() == parent() && !parent()->containsScreenPoint(touch.location)) {
            input().setFocus(nullptr);
        }
        return false;
    }
};

// Copies three fields and leaves the others at their defaults, so a style meant for longer text
// cannot bring its other settings into the box.
TextStyle singleLine(TextStyle style) {
    return {.font = std::move(style.font), .size = style.size, .color = style.color};
}

// Keeps line breaks and tabs out of the single line: pasting "a", a newline and "b" gives "ab".
bool isControl(char32_t character) {
    return character < U' ' || character == U'\x7f';
}

} // namespace

EditBox::EditBox(Size size) : m_field(add<Node>()) {
    // The parts are created before the size is set, because refresh, which onSizeChanged calls,
    // uses each of them.
    add<FocusWatch>();
    m_field->setClipping(true);
    m_label = m_field->add<Label>();
    m_placeholder = m_field->add<Label>();
    m_underline = m_field->add<Panel>();
    m_caret = m_field->add<Panel>();
    for (const Ref<Node>& part : m_field->children()) {
        part->setAnchor(anchor::kLeft);
    }
    setTouchable(true);
    setFixedSize(size);
    refresh();
}

std::string EditBox::text() const {
    return QDText::encode(m_text);
}

void EditBox::setText(std::string_view text) {
    m_text.clear();
    m_caretIndex = 0;
    insert(text);
}

void EditBox::setTextStyle(TextStyle style) {
    m_label->setStyle(singleLine(std::move(style)));
    refresh();
}

void EditBox::setPlaceholder(std::string_view text, TextStyle style) {
    m_placeholder->setStyle(singleLine(std::move(style)));
    m_placeholder->setText(text);
}

void EditBox::setMaxLength(std::size_t characters) {
    m_maxLength = characters;
    // Inserting the text again cuts it to the new limit, "abcdef" to "abcd" for 4, and puts the
    // caret at the end.
    setText(text());
}

void EditBox::setPassword(bool password) {
    m_password = password;
    refresh();
}

bool EditBox::hasFocus() const {
    return input().focus() == this;
}

void EditBox::focus() {
    input().setFocus(this);
    refresh();
}

bool EditBox::onKeyEvent(Key key, bool pressed) {
    if (!hasFocus() || key == Key::Back) {
        return false;
    }
    // While a composition is open, keys are taken but change nothing here.
    if (pressed && m_composition.empty()) {
        edit(key);
        refresh();
        // Runs last, after edit has given up the focus and the box is laid out, so the handler may
        // set a text or take the focus back.
        if (key == Key::Enter && m_onReturn) {
            m_onReturn();
        }
    }
    return true;
}

void EditBox::onTextEntered(std::string_view text) {
    insert(text);
}

void EditBox::onTextComposed(std::string_view text) {
    // Each call replaces the whole composition. It stays out of m_text and is not held to the
    // length limit.
    m_composition = QDText::decode(text);
    refresh();
}

void EditBox::onFocusLost() {
    onTextComposed("");
}

void EditBox::handleTouch(TouchPhase phase, const Touch& touch) {
    if (phase != TouchPhase::Ended) {
        return;
    }
    // Dropped first, so that positions in the shown text are also positions in m_text.
    m_composition.clear();
    const std::u32string shown = shownText();
    // Measured from the label's left edge, which is negative when the text is scrolled: a touch at
    // 50 with the label at -30 gives 80.
    const float x = m_field->fromScreen(touch.location).x - m_label->position().x;
    const auto distanceTo = [&](std::size_t index) { return std::abs(widthOf(shown.substr(0, index)) - x); };
    m_caretIndex = 0;
    // Steps right while the next gap between characters is no farther from the touch. With
    // characters 10 wide and x = 17 the distances run 17, 7, 3, 13, so the caret stops at 2; a tie
    // goes to the right.
    while (m_caretIndex < shown.size() && distanceTo(m_caretIndex + 1) <= distanceTo(m_caretIndex)) {
        ++m_caretIndex;
    }
    focus();
}

void EditBox::onSizeChanged() {
    refresh();
}

void EditBox::insert(std::string_view text) {
    m_composition.clear();
    for (const char32_t character : QDText::decode(text)) {
        // The limit is checked for each character, so a long paste is cut, not refused: with a
        // limit of 5, "xyz" after "abc" leaves "abcxy".
        if (!isControl(character) && (m_maxLength == 0 || m_text.size() < m_maxLength)) {
            m_text.insert(m_caretIndex++, 1, character);
        }
    }
    refresh();
}

void EditBox::edit(Key key) {
    switch (key) {
    case Key::Enter:
        input().setFocus(nullptr);
        break;
    case Key::Backspace:
        if (m_caretIndex > 0) {
            m_text.erase(--m_caretIndex, 1);
        }
        break;
    case Key::Delete:
        // At the end of the text this erases nothing, since the length itself is a valid position
        // for erase.
        m_text.erase(m_caretIndex, 1);
        break;
    case Key::Left:
        // Raised to 1 before subtracting, because the index is unsigned and 0 - 1 would wrap.
        m_caretIndex = std::max<std::size_t>(m_caretIndex, 1) - 1;
        break;
    case Key::Right:
        m_caretIndex = std::min(m_caretIndex + 1, m_text.size());
        break;
    case Key::Home:
        m_caretIndex = 0;
        break;
    case Key::End:
        m_caretIndex = m_text.size();
        break;
    case Key::Paste:
        insert(instance().clipboardText());
        break;
    default: // Digits come as text.
        break;
    }
}

std::u32string EditBox::shownText() const {
    std::u32string shown = m_text;
    // With "abcd", the caret at 2 and "xy" being composed, this gives "abxycd", or six dots for a
    // password.
    shown.insert(m_caretIndex, m_composition);
    return m_password ? std::u32string(shown.size(), kPasswordDot) : shown;
}

float EditBox::widthOf(std::u32string_view text) const {
    const std::shared_ptr<Font> font = fonts().get(m_label->style().font);
    // Without a font, widths count as 0 and the layout still goes through.
    return font ? font->width(text, m_label->style().size) : 0;
}

void EditBox::refresh() {
    const std::u32string shown = shownText();
    const TextStyle& style = m_label->style();
    const Size field{std::max(size().width - 2 * kPadding, 0.0f), size().height};
    const float middle = field.height / 2;
    const float compositionX = widthOf(shown.substr(0, m_caretIndex));
    const float caretX = widthOf(shown.substr(0, m_caretIndex + m_composition.size()));
    // In a field 100 wide with the caret at 130, the text moves by 100 - 2 - 130 = -32 and the
    // caret fills 98 to 100. Text whose caret fits stays at 0.
    const float textX = std::min(field.width - kLineWidth - caretX, 0.0f); // keeps the caret in view

    m_field->setPosition({kPadding, 0});
    m_field->setSize(field);
    m_label->setText(QDText::encode(shown));
    m_label->setPosition({textX, middle});
    m_placeholder->setPosition({0, middle});
    m_placeholder->setVisible(shown.empty());

    m_underline->setColor(style.color);
    m_underline->setSize({caretX - compositionX, kLineWidth});
    m_underline->setPosition({textX + compositionX, middle - style.size / 2 - kLineWidth});

    m_caret->setColor(style.color);
    m_caret->setSize({kLineWidth, style.size});
    m_caret->setPosition({textX + caretX, middle});
    m_caret->setVisible(hasFocus());
    // The old blinking must stop first, or each refresh would add another. Starting anew also
    // keeps the caret visible for the first half second after a change.
    m_caret->stopAllActions();
    if (hasFocus()) {
        m_caret->run(act::forever(
            act::sequence({act::delay(kBlinkTime), act::hide(), act::delay(kBlinkTime), act::show()})));
    }
}

} // namespace engine
