#pragma once

#include "core/message/STMessage.h"
#include "engine/ui/Menu.h"

class QDJson;

/// A text with one button or two, styled by "config/messagebox.json". Its nodes are named "MessageBox_Text",
/// "MessageBox_Ok" and "MessageBox_Cancel". While it is shown, only its buttons can be touched, and the keys
/// are its own: the back key cancels, or presses the only button, and Enter and Space press OK.
class QDMessageBox : public engine::Node {
public:
    /// Null when there is no usable style file.
    static engine::Ref<QDMessageBox> create(MBStyle style, std::string_view text, ccMBCallBack callback);

    QDMessageBox(MBStyle style, ccMBCallBack callback) : m_style(style), m_callback(callback) {}

    bool init() override;

    const std::string& getContent() const { return m_content->text(); }
    void setContent(std::string_view text) { m_content->setText(text); }
    void setTouchEnabled(bool enabled);

    bool onTouchBegan(const engine::Touch&) override { return true; }
    bool onWheel(engine::Vec2, float) override { return true; }
    bool onKeyEvent(engine::Key key, bool pressed) override;

protected:
    void onEnter() override { setTouchEnabled(true); }
    void onExit() override { setTouchEnabled(false); }

private:
    void createMenuItem(const QDJson& buttons);
    void menuCallback(const engine::Button& sender);

    MBStyle m_style;
    ccMBCallBack m_callback;
    engine::Label* m_content = nullptr;
    engine::Menu* m_menu = nullptr;
};
