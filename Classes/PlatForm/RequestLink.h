#pragma once

#include "Classes/PlatForm/ServerLink.h"

/// A link that asks one question at a time: the request is stored, and sent as soon as a connection is up.
class RequestLink : public ServerLink {
protected:
    ~RequestLink() = default;

    void Store(TCP_Command command, ByteView data = {});

    /// Whether a connect has started; on a connection that is up, the request goes out at once instead.
    bool SendStored(const std::string& host, u16 port, bool loading);

    /// Closes the connection after the answer to `question`, unless it already carries the next one.
    bool FinishQuestion(TCP_Command question);

private:
    void OnLinked() final;
};
