/*
 * Forwards to a QDSocketBase and keeps it listed with the network manager for as long as it lives.
 */
#include "core/net/QDSocket.h"

#include "core/net/QDNetWorkManager.h"
#include "core/net/QDSocketBase.h"

QDSocket::QDSocket(ITCPSocketSink* sink) : m_base(std::make_unique<QDSocketBase>(*sink)) {
    CQDNetWorkManager::GetInstance()->AddSocket(m_base.get());
}

QDSocket::~QDSocket() {
    // The manager holds a plain pointer, so it must let go before `m_base` is destroyed, which
    // happens after this body.
    CQDNetWorkManager::GetInstance()->RemoveSocket(m_base.get());
}

bool QDSocket::Connect(const std::string& host, u16 port) {
    return m_base->Connect(host, port);
}

bool QDSocket::ReConnect() {
    return m_base->ReConnect();
}

bool QDSocket::isConnected() const {
    return m_base->isConnected();
}

bool QDSocket::SendData(u16 main, u16 sub, ByteView data) {
    return m_base->SendData({main, sub}, data);
}

void QDSocket::ClientClose() {
    m_base->disconnect();
}
