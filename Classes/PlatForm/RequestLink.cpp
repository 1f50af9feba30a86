/*
 * Keeps one request, encoded, in the send buffer. OnLinked decodes and sends it, either when a
 * connection comes up or straight from SendStored.
 */
#include "Classes/PlatForm/RequestLink.h"

#include "QDCore/QDAssert.h"
#include "protocol/Fields.h"

namespace {

struct StoredRequest {
    TCP_Command command;
    Bytes data;

    void fields(auto& io) {
        auto size = static_cast<u16>(data.size());
        io(command, size, protocol::listToEnd(data));
        // Guards both directions: 70000 bytes would be written with a size of 4464 and fail here,
        // as would a size read back that differs from the data.
        io.require(size == data.size());
    }
};

} // namespace

void RequestLink::Store(TCP_Command command, ByteView data) {
    SetSendBuffer(protocol::encode(StoredRequest{command, {data.begin(), data.end()}}));
}

bool RequestLink::SendStored(const std::string& host, u16 port, bool loading) {
    if (IsConnected()) {
        OnLinked();
        return false;
    }
    return Connect(host, port, loading);
}

bool RequestLink::FinishQuestion(TCP_Command question) {
    if (protocol::decodeHead<TCP_Command>(GetSendBuffer()) == question) {
        Disconnect();
    }
    return true;
}

void RequestLink::OnLinked() {
    if (GetSendBuffer().empty()) {
        return;
    }
    const auto request = protocol::decode<StoredRequest>(GetSendBuffer());
    QD_CHECK(request);
    SendData(request->command.wMainCmdID, request->command.wSubCmdID, request->data);
}
