#pragma once

#include "QDCore/QDTypes.h"

#include <memory>
#include <string>

class QDDialogLayer;

/// How one scene gives way to the next.
enum class Transition { Cut, Fade };

inline constexpr Seconds kSceneFadeTime = 1.0;

/// What the links, the dialogs and the tables ask of the screens that stand above them. The one that exists
/// is the application's.
class Navigation {
public:
    /// Throws std::logic_error when there is none.
    static Navigation& Get();

    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    virtual void OpenLobby(Transition transition) = 0;
    virtual void OpenLogonScene(Transition transition) = 0;

    /// Fades to a new table of that game; an unknown kind changes nothing.
    virtual void OpenTable(u16 kind) = 0;

    /// The dialog that plays back what ParserRecord holds; null for an unknown kind.
    virtual std::shared_ptr<QDDialogLayer> CreatePlayback(u32 kind) = 0;

    /// Scrolls `text` once through the running scene's news bar.
    virtual void ShowNews(const std::string& text) = 0;

    /// Whether an invitation link waits to be followed.
    virtual bool HasInvitation() const = 0;
    virtual void CancelInvitation() = 0;

    /// Opens the logon scene so that it waits for the player instead of signing in by itself.
    void ReturnToLogon(Transition transition);

protected:
    Navigation();
    ~Navigation();
};
