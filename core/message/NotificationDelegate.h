#pragma once

#include "protocol/Command.h"

/// An observer of messages. It is called on the main thread, and `data` is valid only during the call.
class NotificationDelegate {
public:
    /// `data` is null when `size` is 0.
    virtual void onNotificationReceivedFromLocal(int /*command*/, const void* /*data*/, u16 /*size*/) {}
    virtual void onNotificationReceivedFromNetwork(TCP_Command, const void* /*data*/, u16 /*size*/) {}

protected:
    ~NotificationDelegate() = default;
};
