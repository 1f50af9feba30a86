#pragma once

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

/// One line of text entry, anchored at its centre. A click gives it the focus; the return key and a touch
/// elsewhere take it away. The paste key puts in what the clipboard holds.
class EditBox : public Widget {
public:
    explicit EditBox(Size size);

    std::string text() const;
    void setText(std::string_view text);

    /// Of a style, the font, the size and the colour count.
    void setTextStyle(TextStyle style);
    void setPlaceholder(std::string_view text, TextStyle style);

    /// In characters; what is typed beyond it is refused. 0 is no limit.
    void setMaxLength(std::size_t characters);

    /// Shows a dot for each character.
    void setPassword(bool password);

    bool hasFocus() const;
    void focus();

    /// Called when the return key takes the focus away.
    void onReturn(std::function<void()> call) { m_onReturn = std::move(call); }

    bool onKeyEvent(Key key, bool pressed) override;
    void onTextEntered(std::string_view text) override;
    void onTextComposed(std::string_view text) override;
    void onFocusLost() override;

protected:
    void handleTouch(TouchPhase phase, const Touch& touch) override;
    void onSizeChanged() override;

private:
    void insert(std::string_view text);
    void edit(Key key);
    std::u32string shownText() const;
    float widthOf(std::u32string_view text) const;
    void refresh();

    std::u32string m_text;
    std::u32string m_composition; ///< What the input method has not finished; it is shown at the caret.
    std::size_t m_caretIndex = 0;
    std::size_t m_maxLength = 0;
    bool m_password = false;
    Node* m_field = nullptr;
    Label* m_label = nullptr;
    Label* m_placeholder = nullptr;
    Panel* m_caret = nullptr;
    Panel* m_underline = nullptr;
    std::function<void()> m_onReturn;
};

} // namespace engine
