#pragma once

#include "QDCore/QDTypes.h"

#include <string>
#include <string_view>

namespace protocol {

/// The keys, secrets and hosts of settings.json, which the client and the servers share. None is ever logged.
struct Settings {
    std::string textureKey;               ///< 32 hexadecimal digits.
    std::string otherHostPermissionKey;   ///< For the handshake when the logon address is not `logonHost`.
    std::string defaultHostPermissionKey; ///< For the handshake when it is.
    std::string appId;
    std::string appSecret;
    std::string signKey;
    std::string temporaryPassword;
    std::string soapNamespace;
    std::string logonHost;
    std::string signInUrl; ///< Without a path; see atServer.
    std::string noticeUrl; ///< Without a path; see atServer.
    u16 gamePort = 0;      ///< Where the local game server listens; clients are told.
    u16 webPort = 0;       ///< Where the local web service and sign-in API listen.
};

/// `url` with "{server}" replaced by the logon address in use.
std::string atServer(std::string url, std::string_view logonAddress);

/// Throws std::runtime_error, with a line for the user, when the file or one of its settings is missing.
Settings loadSettings(const std::string& file);

/// The folder "resources" beside the "bin" that holds the running program, without a slash at the end.
std::string resourceFolder();

/// The program's own folder within the user's XDG data folder.
std::string defaultDataFolder(std::string_view program);

/// The settings in the resource folder, read by the first call, which throws as loadSettings does.
const Settings& settings();

} // namespace protocol
