#pragma once

#include "core/ui/QDDialogLayer.h"

namespace DDZ {

class CDDZGame;

/// Asks whether the player really wants to go.
class DissolveTop : public QDDialogLayer {
public:
    enum class Mode {
        Exit,  ///< Going asks to dissolve the room.
        SameIP ///< Two players share an address; going tells the server so.
    };

    /// A `table` keeps the prompt, and is asked to close it.
    explicit DissolveTop(Mode mode, CDDZGame* table = nullptr) : m_mode(mode), m_table(table) {}

    bool init() override;

    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyBackClicked() override { OnEventClickedClose(); }

private:
    void OnEventClickedDissolve();
    void OnEventClickedClose();

    Mode m_mode;
    CDDZGame* m_table;
    engine::Node* m_panel = nullptr;
};

} // namespace DDZ
