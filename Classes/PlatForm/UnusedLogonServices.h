#pragma once

#include "QDCore/QDTypes.h"
#include "protocol/Command.h"

/// The handlers for what a logon server may offer and this client never asks for; the link dispatches to none
/// of them. A whole service is refused, and a single answer is passed over.
struct UnusedLogonServices {
    static bool OnMainSocketBankServer(TCP_Command, ByteView) { return false; }
    static bool OnMainSocketUserInfo(TCP_Command, ByteView) { return false; }
    static bool OnMainSocketRegister(TCP_Command, ByteView) { return false; }
    static bool OnMainNoticeMsg(TCP_Command, ByteView) { return false; }

    static bool OnSubSocketUserLogonRegister(ByteView) { return true; }
    static bool OnSubSocketListGameKind(ByteView) { return true; }
    static bool OnSubSocketListGameName(ByteView) { return true; }
    static bool OnSubSocketListRoomName(ByteView) { return true; }
    static bool OnSubSocketListUserCount(ByteView) { return true; }
    static bool OnSubSocketListGameUserCount(ByteView) { return true; }
    static bool OnSubSocketQueryBankInfo(ByteView) { return true; }
    static bool OnSubSocketBankCheck(ByteView) { return true; }
    static bool OnSubSocketBankTransfer(ByteView) { return true; }
    static bool OnSubSocketBankChangePassword(ByteView) { return true; }
    static bool OnSubSocketQueryUserInfo(ByteView) { return true; }
    static bool OnSubSocketModifyLogonPassWord(ByteView) { return true; }
};
