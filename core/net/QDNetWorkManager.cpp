/*
 * Keeps the list of live sockets and drives them from a frame timer that the constructor starts.
 * AddSocket copies the current settings into the socket, so a later change does not reach sockets
 * already in the list. The list owns nothing: a socket has to be removed before it is destroyed.
 */
#include "core/net/QDNetWorkManager.h"

#include "core/net/QDSocketBase.h"
#include "engine/Engine.h"

#include <algorithm>

namespace {

Seconds sensibleWait(Seconds wait) {
    constexpr Seconds kShortest = 5;
    constexpr Seconds kLongest = 60;
    return wait >= kShortest && wait <= kLongest ? wait : kShortest;
}

} // namespace

QDNetWorkManager* QDNetWorkManager::GetInstance() {
    return CQDNetWorkManager::GetInstance();
}

CQDNetWorkManager* CQDNetWorkManager::GetInstance() {
    static CQDNetWorkManager instance;
    return &instance;
}

void CQDNetWorkManager::SetTimeOut(Seconds timeOut) {
    m_timeOut = sensibleWait(timeOut);
}

void CQDNetWorkManager::SetDetectHeartTime(Seconds interval) {
    m_heartbeatInterval = sensibleWait(interval);
}

void CQDNetWorkManager::AddSocket(QDSocketBase* socket) {
    if (std::ranges::find(m_sockets, socket) != m_sockets.end()) {
        return;
    }
    socket->setSoTimeout(m_timeOut);
    socket->setHeartbeatInterval(m_heartbeatInterval);
    socket->setPermission(m_permission);
    m_sockets.push_back(socket);
}

void CQDNetWorkManager::RemoveSocket(QDSocketBase* socket) {
    // Erasing here would shift the later sockets down and make a running forEachSocket skip one,
    // so the slot is blanked instead.
    std::ranges::replace(m_sockets, socket, nullptr);
}

void CQDNetWorkManager::forEachSocket(auto visit) {
    // By index, because a sink may make a socket.
    for (std::size_t index = 0; index < m_sockets.size(); ++index) {
        if (m_sockets[index]) {
            visit(*m_sockets[index]);
        }
    }
}

// May be called by a sink in the middle of a poll, so it leaves the blanked slots where they are.
void CQDNetWorkManager::CloseNetWork() {
    forEachSocket([](QDSocketBase& socket) { socket.disconnect(); });
}

void CQDNetWorkManager::runSchedule(Seconds elapsed) {
    // Compacts before the loop starts, while no index of this poll is in use.
    std::erase(m_sockets, nullptr);
    forEachSocket([elapsed](QDSocketBase& socket) { socket.runSchedule(elapsed); });
}

void CQDNetWorkManager::registerScheduler() {
    if (!m_timer.isRunning()) {
        m_timer = engine::scheduler().everyFrame([this](Seconds elapsed) { runSchedule(elapsed); });
    }
}
