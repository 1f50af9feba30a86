#pragma once

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A state without a picture of its own shows the normal one, darkened through the tint.
struct ButtonPictures {
    std::string normal{};
    std::string pressed{};
    std::string disabled{};
};

class Button : public Widget {
public:
    explicit Button(ButtonPictures pictures = {});

    void setPictures(ButtonPictures pictures);
    const ButtonPictures& pictures() const { return m_pictures; }

    /// The text on the button, made on first use. It stays at the centre, moved by the title offset.
    Label& title();
    void setTitleOffset(Vec2 offset);

protected:
    void onStateChanged() override;
    void onSizeChanged() override;

private:
    ButtonPictures m_pictures;
    Label* m_title = nullptr;
    Vec2 m_titleOffset;
};

/// A box that a click ticks or clears. It looks the same when it is disabled.
class CheckBox : public Widget {
public:
    CheckBox(std::string clearPicture, std::string checkedPicture);

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

    /// Hears the player's changes, not those of `setChecked`.
    void onToggled(std::function<void(bool checked)> handler) { m_onToggled = std::move(handler); }

protected:
    void handleTouch(TouchPhase phase, const Touch& touch) override;

private:
    std::string m_clearPicture;
    std::string m_checkedPicture;
    std::function<void(bool)> m_onToggled;
    bool m_checked = false;
};

} // namespace engine
