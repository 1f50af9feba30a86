/*
 * Loads the shared settings and works out where the program's files lie. The first call of
 * settings() joins resourceFolder() with the file name, has loadSettings check each entry and
 * keeps the result for the rest of the run. The other functions hold no state.
 */
#include "protocol/Settings.h"

#include "QDCore/QDJson.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace protocol {

std::string atServer(std::string url, std::string_view logonAddress) {
    constexpr std::string_view kPlaceholder = "{server}";
    // Only the first placeholder is replaced; a URL without one comes back unchanged.
    if (const std::size_t at = url.find(kPlaceholder); at != std::string::npos) {
        url.replace(at, kPlaceholder.size(), logonAddress);
    }
    return url;
}

Settings loadSettings(const std::string& file) {
    std::ostringstream content;
    // A file that cannot be opened inserts nothing, so the text stays empty and no separate error
    // is raised here.
    content << std::ifstream(file).rdbuf();
    const QDJson json = QDJson::parse(content.str());
    if (!json.isObject()) {
        throw std::runtime_error(fmt::format("cannot read the settings in {}", file));
    }
    // The deduced return type lets one check serve both the texts and the ports.
    const auto required = [&](std::string_view name, auto value) {
        if (!value) {
            throw std::runtime_error(fmt::format("the setting \"{}\" is missing or wrong in {}", name, file));
        }
        return *value;
    };
    const auto text = [&](std::string_view name) { return required(name, json[name].asString()); };
    const auto port = [&](std::string_view name) { return required(name, json[name].asInt<u16>()); };
    return {
        .textureKey = text("textureKey"),
        .otherHostPermissionKey = text("otherHostPermissionKey"),
        .defaultHostPermissionKey = text("defaultHostPermissionKey"),
        .appId = text("appId"),
        .appSecret = text("appSecret"),
        .signKey = text("signKey"),
        .temporaryPassword = text("temporaryPassword"),
        .soapNamespace = text("soapNamespace"),
        .logonHost = text("logonHost"),
        .signInUrl = text("signInUrl"),
        .noticeUrl = text("noticeUrl"),
        .gamePort = port("gamePort"),
        .webPort = port("webPort"),
    };
}

std::string resourceFolder() {
    // Going up twice drops the program's name and then its folder: /opt/game/bin/client gives
    // /opt/game/resources, whatever the working directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "resources";
}

std::string defaultDataFolder(std::string_view program) {
    const char* const data = std::getenv("XDG_DATA_HOME");
    const char* const home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset.
    return (data && *data ? data : std::filesystem::path(home ? home : ".") / ".local/share") / program;
}

const Settings& settings() {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const Settings loaded = loadSettings(resourceFolder() + "/settings.json");
    return loaded;
}

} // namespace protocol
