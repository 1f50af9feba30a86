#pragma once

#include "protocol/Settings.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Image;
class Node;
} // namespace engine

/// The addresses, the run-time flags and what the configuration files list. Keys and secrets are in
/// protocol::settings().
class CGlobalOption {
public:
    using ShootCallback = std::function<void(const engine::Image& picture, const std::string& path)>;

    static CGlobalOption* GetInstance();
    static CGlobalOption* GetGlobalOption() { return GetInstance(); }
    static CGlobalOption* InitGlobalOption() { return GetInstance(); }

    void SetMainThreadID(std::thread::id thread) { m_mainThread = thread; }
    bool IsMainThread(std::thread::id thread = std::this_thread::get_id()) const {
        return thread == m_mainThread;
    }

    /// Reads the game kinds afresh. False when the file is wrong; the kinds before the fault stay.
    bool LoadGameConfig();
    const std::vector<u16>& GetGameKinds() const { return m_gameKinds; }

    /// Only the first call of each reads its file. A line keeps every byte before its line feed.
    void loadPhrase();
    void loadExpression();
    const std::vector<std::string>& getQuickSpeechList() const { return m_phrases; }

    /// The number of frames of an expression, the name of their sheet, then the name of each expression.
    const std::vector<std::string>& getExpressionNameList() const { return m_expressions; }

    /// It starts as the settings' logon host. The three after it follow from it.
    void SetLogonAddress(std::string host) { m_logonAddress = std::move(host); }
    const std::string& GetLogonAddress() const { return m_logonAddress; }
    const std::string& GetPermissionKey() const;
    std::string GetSignInUrl() const; ///< Without a path.
    std::string GetNoticeUrl() const; ///< Of the notice page.

    // What the logon server's configuration says.

    void SetShareUrl(std::string url) { m_shareUrl = std::move(url); }
    const std::string& GetShareUrl() const { return m_shareUrl; }
    void SetAgentUrl(std::string url) { m_agentUrl = std::move(url); }
    const std::string& GetAgentUrl() const { return m_agentUrl; }
    void SetWebServiceUrl(std::string url) { m_webServiceUrl = std::move(url); }
    const std::string& GetWebServiceUrl() const { return m_webServiceUrl; }
    void SetCreateRoomAddr(std::string host) { m_createRoomAddress = std::move(host); }
    const std::string& GetCreateRoomAddr() const { return m_createRoomAddress; }
    void SetLogonModel(u32 model) { m_logonModel = model; }
    u32 GetLogonModel() const { return m_logonModel; }

    /// Takes the notice's bit out of the logon model; returns whether it was set.
    bool TakeNotice();

    /// Whether the room's last hand is over, so that there is no table to return to.
    void SetFinishGame(bool finished) { m_finishedGame = finished; }
    bool IsFinishGame() const { return m_finishedGame; }

    /// Whether the logon scene may sign in by itself.
    void SetFirstSwitchToLogonScene(bool first) { m_firstSwitchToLogon = first; }
    bool IsFirstSwitchToLogonScene() const { return m_firstSwitchToLogon; }

    void SetDebugWithWeiXin(bool debug) { m_debugWithWeiXin = debug; }
    bool IsDebugWithWeiXin() const { return m_debugWithWeiXin; }

    void SetSelectKindID(u16 kind) { m_selectedKind = kind; }
    u16 GetSelectKindID() const { return m_selectedKind; }

    void SetJoinRoomData(bool join, std::string room);
    bool GetIsJoinRoom() const { return m_joinRoom; }
    const std::string& GetRoomNumber() const { return m_roomNumber; }

    /// Saves the screen as `file` in the writable folder and, if that worked, calls back before it returns.
    void ScreenShoot(const std::string& file, const ShootCallback& callback) const;

    /// The same for one node on a transparent ground.
    void NodeShoot(const engine::Node* node, const std::string& file, const ShootCallback& callback) const;

private:
    CGlobalOption() = default;

    std::thread::id m_mainThread;
    std::vector<u16> m_gameKinds;
    std::vector<std::string> m_phrases;
    std::vector<std::string> m_expressions;
    bool m_phrasesLoaded = false;
    bool m_expressionsLoaded = false;
    std::string m_logonAddress = protocol::settings().logonHost;
    std::string m_shareUrl;
    std::string m_agentUrl;
    std::string m_webServiceUrl;
    std::string m_createRoomAddress;
    u32 m_logonModel = 0;
    bool m_finishedGame = false;
    bool m_firstSwitchToLogon = false;
    bool m_debugWithWeiXin = false;
    bool m_joinRoom = false;
    std::string m_roomNumber;
    u16 m_selectedKind = 0;
};
