/*
 * Implements a push button whose picture and tint follow its state, and a box that toggles when a
 * touch ends. The button works out its look afresh from the enabled and pressed flags on each
 * change, while the check box ignores them and depends on m_checked alone.
 */
#include "engine/ui/Button.h"

namespace engine {
namespace {

constexpr Color kPressedTint{220, 220, 220};
constexpr Color kDisabledTint{140, 140, 140};

} // namespace

Button::Button(ButtonPictures pictures) {
    setTouchable(true);
    setPictures(std::move(pictures));
}

void Button::setPictures(ButtonPictures pictures) {
    m_pictures = std::move(pictures);
    // Named with its class, so this version runs whether the call comes from the constructor or
    // later; an override in a subclass is not reached from here.
    Button::onStateChanged();
}

Label& Button::title() {
    if (!m_title) {
        // The button keeps a plain pointer to the label it has added as a child; the call after it
        // places the new label.
        m_title = add<Label>();
        onSizeChanged();
    }
    return *m_title;
}

void Button::setTitleOffset(Vec2 offset) {
    m_titleOffset = offset;
    onSizeChanged();
}

void Button::onStateChanged() {
    const auto show = [this](const std::string& own, Color tintOtherwise) {
        // With only a normal picture, pressing keeps that picture and tints it 220; with a pressed
        // picture of its own, that one shows untinted. If both names are empty, the picture stays
        // as it was.
        const std::string& name = own.empty() ? m_pictures.normal : own;
        if (!name.empty() && name != pictureName()) {
            setPicture(name);
        }
        setTint(own.empty() ? tintOtherwise : kWhite);
    };
    if (!isEnabled()) {
        show(m_pictures.disabled, kDisabledTint);
    } else if (isPressed()) {
        show(m_pictures.pressed, kPressedTint);
    } else {
        show(m_pictures.normal, kWhite);
    }
}

void Button::onSizeChanged() {
    if (m_title) {
        m_title->setPosition(size().center() + m_titleOffset);
    }
}

CheckBox::CheckBox(std::string clearPicture, std::string checkedPicture)
    : m_clearPicture(std::move(clearPicture)), m_checkedPicture(std::move(checkedPicture)) {
    setTouchable(true);
    setChecked(false);
}

void CheckBox::setChecked(bool checked) {
    m_checked = checked;
    setPicture(checked ? m_checkedPicture : m_clearPicture);
}

void CheckBox::handleTouch(TouchPhase phase, const Touch&) {
    if (phase == TouchPhase::Ended) {
        // The state changes before the handler hears of it, so isChecked already agrees with the
        // argument.
        setChecked(!m_checked);
        notify(m_onToggled, m_checked);
    }
}

} // namespace engine
