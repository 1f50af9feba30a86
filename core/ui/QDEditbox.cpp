/*
 * Creates an edit box and passes position, text style, placeholder and password mode on to it.
 * createEdit has to come first, because the other setters work on the box it makes;
 * CreateQDEditBox shows the full order.
 */
#include "core/ui/QDEditbox.h"

#include "QDCore/QDAssert.h"

using namespace engine;

void QDEditbox::createEdit(Size size, std::string_view background) {
    // A second call puts a new box here; the former one lives on only while something else, such
    // as its parent node, holds it.
    m_editBox = create<EditBox>(size);
    if (!background.empty()) {
        m_editBox->setPicture(background);
        // A third of the picture on each side is border, so a 30 by 60 picture gets borders of 10
        // and 20.
        const Vec2 third = m_editBox->picture().size.at({1.0f / 3, 1.0f / 3});
        m_editBox->setBorders({third.x, third.y, third.x, third.y});
    }
}

void QDEditbox::setEditProperty(Vec2 position, Color fontColor, int fontSize, std::string fontName,
                                int maxLength) {
    QD_CHECK(m_editBox);
    m_editBox->setPosition(position);
    m_editBox->setTextStyle({std::move(fontName), static_cast<float>(fontSize), fontColor});
    // A negative length counts as 0.
    m_editBox->setMaxLength(std::max(maxLength, 0));
}

void QDEditbox::setPlaceProperty(std::string_view placeholder, int fontSize, std::string fontName,
                                 Color color) {
    QD_CHECK(m_editBox);
    m_editBox->setPlaceholder(placeholder, {std::move(fontName), static_cast<float>(fontSize), color});
}

void QDEditbox::setPwdEdit() {
    QD_CHECK(m_editBox);
    m_password = true;
    m_editBox->setPassword(true);
}

QDEditbox* CreateQDEditBox(QDEditbox* box, Vec2 position, std::string_view placeholder, EditBoxType type,
                           Size size) {
    constexpr Color kBrown{99, 46, 32};
    constexpr int kFontSize = 24;
    constexpr int kMaxLength = 24;

    box->createEdit(size, "editbox/touming.png");
    box->setEditProperty(position, kBrown, kFontSize, "Arial", kMaxLength);
    box->setPlaceProperty(placeholder, kFontSize, "Arial", kBrown);
    box->getEditBox()->setPassword(type == EditBoxType::Password);
    return box;
}
