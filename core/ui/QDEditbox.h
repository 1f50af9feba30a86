#pragma once

#include "engine/ui/EditBox.h"

enum class EditBoxType { Password, Text };

/// Sets up an edit box, which its user then adds to a node: `addChild(m_input.getEditBox())`.
class QDEditbox {
public:
    /// `background` is stretched as a nine-slice picture; it may be empty.
    void createEdit(engine::Size size, std::string_view background);

    void setEditProperty(engine::Vec2 position, engine::Color fontColor, int fontSize, std::string fontName,
                         int maxLength);
    void setPlaceProperty(std::string_view placeholder, int fontSize, std::string fontName,
                          engine::Color color);
    void setPwdEdit();
    bool isPwdEdit() const { return m_password; }

    /// Null before `createEdit`.
    const engine::Ref<engine::EditBox>& getEditBox() const { return m_editBox; }

private:
    engine::Ref<engine::EditBox> m_editBox;
    bool m_password = false;
};

/// Gives `box` a transparent edit box for 24 characters in the usual brown, and returns `box`.
QDEditbox* CreateQDEditBox(QDEditbox* box, engine::Vec2 position, std::string_view placeholder,
                           EditBoxType type, engine::Size size);
