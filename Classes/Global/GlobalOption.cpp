/*
 * Holds options shared by the whole program, fills lists from configuration files and saves
 * pictures of the screen or of one node. A configuration file that cannot be read counts as empty
 * text and so yields an empty list. The permission key and the web addresses are worked out from
 * the logon address at each call, so they follow a change of it at once.
 */
#include "Classes/Global/GlobalOption.h"

#include "QDCore/QDAssert.h"
#include "QDCore/QDJson.h"
#include "engine/Engine.h"
#include "engine/gfx/Pictures.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "protocol/Logon.h"
#include "protocol/Web.h"

namespace {

/// The lines that end in a line feed.
std::vector<std::string> ReadLines(std::string_view file) {
    const std::string text = engine::files().readText(file).value_or("");
    std::vector<std::string> lines;
    // Text after the last line feed is dropped: "a\nb" yields only "a".
    for (std::size_t start = 0, end = 0; (end = text.find('\n', start)) != text.npos; start = end + 1) {
        QDLog::debug("{}", lines.emplace_back(text, start, end - start));
    }
    return lines;
}

void Save(const engine::Image& picture, const std::string& file,
          const CGlobalOption::ShootCallback& callback) {
    const std::string path = engine::files().writablePath(file);
    if (picture.save(path) && callback) {
        callback(picture, path);
    }
}

} // namespace

CGlobalOption* CGlobalOption::GetInstance() {
    // Built on the first call, which is when the logon address takes the settings' host.
    static CGlobalOption instance;
    return &instance;
}

bool CGlobalOption::LoadGameConfig() {
    m_gameKinds.clear();
    const std::string text = engine::files().readText("GameList.json").value_or("");
    const QDJson json = QDJson::parse(text);
    if (!json && !text.empty()) {
        QDLog::error("json error : {}", QDJson::errorIn(text));
    }
    const QDJson games = json["GameList"];
    for (const QDJson& game : games.elements()) {
        // Entries past the limit are not looked at, so a bad one there does not make the result
        // false.
        if (m_gameKinds.size() == protocol::ServerListQuery::kMaxKinds) {
            break;
        }
        const std::optional<u16> kind = game["KindID"].asInt<u16>();
        if (!kind) {
            return false;
        }
        QDLog::debug("kindid = {}", *kind);
        m_gameKinds.push_back(*kind);
    }
    return games.isArray();
}

void CGlobalOption::loadPhrase() {
    // The flag is set before the read, so a file that could not be read is not tried again.
    if (!std::exchange(m_phrasesLoaded, true)) {
        m_phrases = ReadLines("config/common.config");
    }
}

void CGlobalOption::loadExpression() {
    if (std::exchange(m_expressionsLoaded, true)) {
        return;
    }
    m_expressions = ReadLines("plist/Expression.config");
    if (m_expressions.size() > 1) {
        const std::string& line = m_expressions[1];
        const std::string sheet = line.substr(0, line.size() - 1); // the file's lines end in CR LF
        engine::pictures().addSheet(sheet + ".plist", sheet + ".png");
    }
}

const std::string& CGlobalOption::GetPermissionKey() const {
    const protocol::Settings& settings = protocol::settings();
    return m_logonAddress == settings.logonHost ? settings.defaultHostPermissionKey
                                                : settings.otherHostPermissionKey;
}

std::string CGlobalOption::GetSignInUrl() const {
    return protocol::atServer(protocol::settings().signInUrl, m_logonAddress);
}

std::string CGlobalOption::GetNoticeUrl() const {
    return protocol::atServer(protocol::settings().noticeUrl, m_logonAddress) + protocol::kNoticePath;
}

bool CGlobalOption::TakeNotice() {
    // The exchange hands back the old model, so the first call after the bit was set returns true
    // and the next one false. The other bits stay as they were.
    return std::exchange(m_logonModel, m_logonModel & ~protocol::kModelNotice) & protocol::kModelNotice;
}

void CGlobalOption::SetJoinRoomData(bool join, std::string room) {
    m_joinRoom = join;
    m_roomNumber = std::move(room);
}

void CGlobalOption::ScreenShoot(const std::string& file, const ShootCallback& callback) const {
    Save(engine::instance().capture(engine::stage().designSize()), file, callback);
}

void CGlobalOption::NodeShoot(const engine::Node* node, const std::string& file,
                              const ShootCallback& callback) const {
    QD_CHECK(node && node->size().width > 0 && node->size().height > 0);
    Save(engine::instance().capture(*node, node->size()), file, callback);
}
