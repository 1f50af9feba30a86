#pragma once

#include "Classes/Global/SenceManager.h"
#include "Classes/Table/StatusBar.h"
#include "core/ui/QDDialogLayer.h"
#include "engine/base/Scheduler.h"
#include "engine/ui/Button.h"
#include "protocol/Recording.h"

namespace Table {

/// The playback of a recorded hand without its game: the bar with start, pause and exit, the status bar and
/// the parser, which runs for as long as the dialog is in the scene. A game's dialog builds its table in
/// `init` and then calls `InitPlayback`.
class PlaybackLayer : public QDDialogLayer {
public:
    /// The chair from which the hand is seen; 0 in place of one that the recorded game does not have.
    u16 GetMeChairID() const;

protected:
    PlaybackLayer(const PlaybackStyle& style, u16 kind) : m_style(style), m_statusBar(style.status, kind) {}

    /// Binds the status bar of `layout`, hides its chat buttons and adds the bar. False when a widget is
    /// missing.
    [[nodiscard]] bool InitPlayback(const engine::Node& layout);

    /// Shows one item. After the players' item the playback waits for the start button by itself.
    virtual void DoParser(const protocol::tagRecordItem& item) = 0;
    /// After the last item has been shown.
    virtual void OnRecordEnd() {}

    void onEnter() override;
    void onExit() override;
    void onKeyBackClicked() override { OnEventClickedExit(); }

private:
    void OnEventClickedStart();
    void OnEventClickedPause();
    void OnEventClickedExit() { close(); }
    void ShowPlaying(bool playing);

    PlaybackStyle m_style;
    StatusBar m_statusBar;
    engine::Button* m_pBtnPlay = nullptr;
    engine::Button* m_pBtnPause = nullptr;
    engine::Button* m_pBtnClose = nullptr;
    SenceStatus m_previousKind{};
    engine::Timer m_check;
};

} // namespace Table
