#pragma once

#include "QDCore/QDLog.h"
#include "QDCore/QDSingleton.h"

enum class SenceStatus {
    None = 0,
    Logon = 1,
    Hall = 2,
    Game = 5, ///< A table or a playback.
    BackGround = 6
};

/// Which kind of scene is running. Each scene says so when it is created.
class SenceManager : public QDSingleton<SenceManager> {
public:
    void SetCurrentSence(SenceStatus sence) {
        QDLog::debug("scene = {}", static_cast<int>(sence));
        m_current = sence;
    }
    SenceStatus GetCurrentSence() const { return m_current; }

private:
    SenceStatus m_current = SenceStatus::None;
};
