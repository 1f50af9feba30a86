#pragma once

#include "engine/base/Scheduler.h"

#include <string>

class QDSocketBase;

/// The settings that every socket takes when it is made.
class QDNetWorkManager {
public:
    static QDNetWorkManager* GetInstance();

    /// The key that signs the handshake.
    virtual void SetPermission(std::string key) = 0;

    /// How long a connect and the answer to a heartbeat may take. Anything outside 5 to 60 becomes 5.
    virtual void SetTimeOut(Seconds timeOut) = 0;

    /// How long a line is idle before a heartbeat goes out. Anything outside 5 to 60 becomes 5.
    virtual void SetDetectHeartTime(Seconds interval) = 0;

    virtual void SetNetWorkChanged(u8 kind) = 0;

    /// Closes every connection.
    virtual void CloseNetWork() = 0;

protected:
    ~QDNetWorkManager() = default;
};

/// Polls every socket once a frame. Sockets may come and go during the poll.
class CQDNetWorkManager final : public QDNetWorkManager {
public:
    static CQDNetWorkManager* GetInstance();

    void SetPermission(std::string key) override { m_permission = std::move(key); }
    void SetTimeOut(Seconds timeOut) override;
    void SetDetectHeartTime(Seconds interval) override;
    void SetNetWorkChanged(u8) override {}
    void CloseNetWork() override;

    void AddSocket(QDSocketBase* socket);
    void RemoveSocket(QDSocketBase* socket);

    void runSchedule(Seconds elapsed);
    void registerScheduler();
    void unregisterScheduler() { m_timer.stop(); }

private:
    CQDNetWorkManager() { registerScheduler(); }

    void forEachSocket(auto visit);

    std::vector<QDSocketBase*> m_sockets; ///< A removed socket leaves a null until the next poll.
    Seconds m_timeOut = 10;
    Seconds m_heartbeatInterval = 5;
    std::string m_permission;
    engine::Timer m_timer;
};
