/*
 * Drives the playback of a recording through the shared ParserRecord. Entering the scene registers
 * a callback and starts the parser; each item then goes to the derived dialog's DoParser, while
 * the start and pause buttons resume and pause the parser. InitPlayback must have succeeded before
 * that, since the timer and the callback use the widgets it binds. Leaving the scene stops the
 * parser and takes the callback back.
 */
#include "Classes/Table/PlaybackLayer.h"

#include "Classes/PlatForm/GameFrameEngine.h"
#include "Classes/Record/ParserRecord.h"
#include "engine/Engine.h"
#include "engine/ui/Layout.h"

namespace Table {

namespace {

/// Above the tiles and cards.
constexpr int kBarZOrder = 2000;

} // namespace

u16 PlaybackLayer::GetMeChairID() const {
    // For a game of three seats, a recorded chair 3 gives 0.
    const ParserRecord& parser = *ParserRecord::GetInstance();
    const u16 seats = protocol::chairCountOf(static_cast<u16>(parser.GetCurrentGameID()));
    return parser.GetLocalChairID() < seats ? parser.GetLocalChairID() : 0;
}

bool PlaybackLayer::InitPlayback(const engine::Node& layout) {
    const Node* const bar = addChild(engine::loadLayout("SharedRes/layout/RecordContrl.csb"), kBarZOrder);
    Node* panelButton = nullptr;
    Node* talkButton = nullptr;
    if (!m_statusBar.Bind(layout) || !layout.bind(panelButton, "Btn_IM") ||
        !layout.bind(talkButton, "Btn_Chat") || !bar->bind(m_pBtnPlay, "Button_2") ||
        !bar->bind(m_pBtnPause, "Button_3") || !bar->bind(m_pBtnClose, "Button_4")) {
        return false;
    }
    panelButton->setVisible(false);
    talkButton->setVisible(false);
    for (engine::Button* const button : {m_pBtnPlay, m_pBtnPause, m_pBtnClose}) {
        // The style names the final pressed scale, and the division makes it relative to the
        // resting one: 1 on a button resting at 1.5 gives about 0.67.
        button->setPressScale(m_style.pressedScale / button->scale());
    }
    m_pBtnPlay->onClick([this] { OnEventClickedStart(); });
    m_pBtnPause->onClick([this] { OnEventClickedPause(); });
    m_pBtnClose->onClick([this] { OnEventClickedExit(); });
    return true;
}

void PlaybackLayer::onEnter() {
    QDDialogLayer::onEnter();
    m_previousKind = SenceManager::GetInstance()->GetCurrentSence();
    SenceManager::GetInstance()->SetCurrentSence(SenceStatus::Game);
    m_check = engine::scheduler().every(1, [this] { m_statusBar.Refresh(); });
    // Registered before StartParser, so that the first item already finds it.
    ParserRecord::GetInstance()->SetParserCall([this](const protocol::tagRecordItem& item, float) {
        DoParser(item);
        // The pause follows DoParser, so the players have been shown when the playback starts to
        // wait.
        if (item.type == protocol::enRecord_init_user) {
            OnEventClickedPause();
        }
        if (ParserRecord::GetInstance()->IsFinished()) {
            OnRecordEnd();
        }
    });
    ParserRecord::GetInstance()->StartParser();
}

void PlaybackLayer::onExit() {
    QDDialogLayer::onExit();
    m_check.stop();
    ParserRecord::GetInstance()->StopParser();
    // The callback captures this dialog, and the shared parser can outlive it, so it must not stay
    // registered.
    ParserRecord::GetInstance()->SetParserCall({});

    // A scene that replaces the one under this dialog has set its own kind already.
    const bool kindIsOurs = SenceManager::GetInstance()->GetCurrentSence() == SenceStatus::Game &&
                            !CGameFrameEngine::GetIntance();
    // While a game engine exists, the Game kind is left to it and m_previousKind is dropped.
    if (kindIsOurs) {
        SenceManager::GetInstance()->SetCurrentSence(m_previousKind);
    }
}

void PlaybackLayer::OnEventClickedStart() {
    ShowPlaying(true);
    ParserRecord::GetInstance()->ResumeParser();
}

void PlaybackLayer::OnEventClickedPause() {
    ShowPlaying(false);
    ParserRecord::GetInstance()->PauseParser();
}

void PlaybackLayer::ShowPlaying(bool playing) {
    m_pBtnPlay->setEnabled(!playing);
    m_pBtnPause->setEnabled(playing);
}

} // namespace Table
