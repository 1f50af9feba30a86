/*
 * Shows one of two prompts about leaving, chosen by the mode, and sends the matching message when
 * the player agrees. Declining, the back key and a touch outside the panel share one way of
 * closing, which also tells the table, if there is one.
 */
#include "Classes/GameDDZ/DissolveTop.h"

#include "Classes/GameDDZ/DDZGame.h"
#include "core/ui/QDDictionary.h"

namespace DDZ {

bool DissolveTop::init() {
    setLayerColor(kVeil);
    const bool warns = m_mode == Mode::SameIP;
    addCenteredLayout(warns ? "DDZ/layout/IPChaoGuoLayer.csb" : "DDZ/layout/ExitHint.csb");
    engine::Widget* go = nullptr;
    engine::Widget* stay = nullptr;
    engine::Label* warning = nullptr;
    if (!bind(m_panel, warns ? "tishibg_13" : "Sprite_1") || !bind(go, "Button_Exit") ||
        !bind(stay, "Button_return") || (warns && !bind(warning, "Text_22"))) {
        return false;
    }
    // Bound in `SameIP` mode only; in the other mode it is still null here.
    if (warning) {
        warning->setText(lookUp("@Dissolution"));
    }
    go->onClick([this] { OnEventClickedDissolve(); });
    stay->onClick([this] { OnEventClickedClose(); });
    return true;
}

void DissolveTop::onTouchEnded(const engine::Touch& touch) {
    if (isOutside(*m_panel, touch)) {
        OnEventClickedClose();
    }
}

void DissolveTop::OnEventClickedDissolve() {
    CGameFrameEngine* const frame = CGameFrameEngine::GetIntance();
    QD_CHECK(frame);
    if (m_mode == Mode::SameIP) {
        // The prompt stays open after this message, whereas the request to dissolve closes it at
        // once.
        frame->SendSocketData(CMD_C_SameIPExit::kSub, CMD_C_SameIPExit{frame->GetMeChairID()});
    } else {
        frame->SendSocketData(protocol::kSubDismissRequest);
        OnEventClickedClose();
    }
}

void DissolveTop::OnEventClickedClose() {
    if (m_table) {
        m_table->DeleteDissolve();
    }
    close();
}

} // namespace DDZ
