#pragma once

#include "core/message/LocalMessages.h"
#include "core/message/NotificationDelegate.h"

/// Makes `observer` the observer of a local key for as long as this object lives:
///
///     LocalObservation m_choices{LOCAL_KEY_GAME_SCENE, this};
///
/// A scene is built while the one it replaces still exists. So this takes the key over from an older holder,
/// and releases it only if no newer one has done the same.
class LocalObservation {
public:
    LocalObservation(int key, NotificationDelegate* observer);
    ~LocalObservation();
    LocalObservation(const LocalObservation&) = delete;
    LocalObservation& operator=(const LocalObservation&) = delete;

    bool holdsKey() const;

private:
    int m_key;
    NotificationDelegate* m_observer;
};

/// Makes `observer` one of the observers of a network command for as long as this object lives. Sub 0 stands
/// for every sub command.
class NetworkObservation {
public:
    NetworkObservation(TCP_Command command, NotificationDelegate* observer);
    ~NetworkObservation();
    NetworkObservation(const NetworkObservation&) = delete;
    NetworkObservation& operator=(const NetworkObservation&) = delete;

private:
    TCP_Command m_command;
    NotificationDelegate* m_observer;
};
