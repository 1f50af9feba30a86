/*
 * Sends invitations and pictures to a WeChat chat through the third-party manager. An invitation
 * is a link and goes out at once; a picture is first taken under a name from `ShotName`, and
 * `ShareShot` then runs as the callback that passes its path on.
 */
#include "Classes/PlatForm/Sharing.h"

#include "Classes/Global/GlobalOption.h"
#include "Classes/ThirdParty/ThirdPartyManager.h"
#include "QDCore/QDLog.h"
#include "QDCore/QDText.h"
#include "core/ui/QDDictionary.h"
#include "engine/Engine.h"
#include "engine/base/Clock.h"

namespace Sharing {

namespace {

std::string ShotName(std::string_view extension) {
    // The fraction of the clock is cut off, so two shots with the same whole value and extension
    // get the same name.
    return fmt::format("kest_screen_shoot_{}.{}", static_cast<i64>(engine::clock().wall()), extension);
}

std::string Shortened(std::string_view text) {
    // Counted in bytes, not characters: 255 bytes of UTF-8 hold 85 characters of three bytes each.
    constexpr std::size_t kMaxBytes = 255;
    return std::string(QDText::cut(text, kMaxBytes));
}

void ShareShot(const engine::Image&, const std::string& path) {
    QDLog::debug("strFullFileName = {}", path);
    ThirdPartyManager::GetInstance()->ShareImage(kPlatformWeChat, kShareToChat, path, lookUp("@shareTitle"),
                                                 "");
}

} // namespace

void ShareInvitation(u32 roomNumber, const std::string& title, const std::string& description) {
    QDLog::debug("----------------------fenxiangneirong-- {}--", description);
    QDLog::debug("----------------------fenxiangbiaoti- {}--", title);
    // The question mark is added here, so the share address must not bring a query of its own.
    const std::string link = fmt::format("{}?roomNum={}&GameType=fellmoore",
                                         CGlobalOption::GetInstance()->GetShareUrl(), roomNumber);
    ThirdPartyManager::GetInstance()->ShareUrl(kPlatformWeChat, kShareToChat, link, Shortened(title),
                                               Shortened(description));
}

void ShareScreen() {
    CGlobalOption::GetInstance()->ScreenShoot(ShotName("jpg"), ShareShot);
}

void ShareNode(const engine::Node& node) {
    CGlobalOption::GetInstance()->NodeShoot(&node, ShotName("png"), ShareShot);
}

} // namespace Sharing
