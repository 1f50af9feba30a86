/*
 * Answers form posts and SOAP posts, and holds the notice page as fixed text. A form is checked
 * against its signature before its param is parsed as JSON; its method then picks one of four
 * queries, which read their own parameters, ask the store and turn the rows into JSON through the
 * describe functions. A SOAP call is checked in the same order, but its answer is JSON text
 * wrapped in XML. The methods keep no state between requests, only references to the settings and
 * the store, which must therefore outlive the service.
 */
#include "servers/web/WebService.h"

#include "servers/Refusals.h"

#include <fmt/core.h>
#include <tinyxml2.h>

#include <charconv>

namespace servers {

using namespace protocol;

namespace {

// A larger page is refused by pageOf, not cut down to this size.
constexpr int kMaxPageSize = 100;

constexpr auto kContact = "房卡由服务器的主人发放，\n新玩家登录即可获赠。\n房卡不够用时，请联系开服的朋友。";

constexpr auto kNoticePage = R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>系统公告</title>
<style>
body { margin: 20px 48px; font-size: 26px; line-height: 1.5; color: #502000; background: #fbf1d8; }
h1 { margin: 0 0 12px; font-size: 36px; text-align: center; color: #9c1f16; }
p { margin: 10px 0; }
b { color: #9c1f16; }
</style>
</head>
<body>
<h1>系统公告</h1>
<p><b>开房</b>　点击“创建房间”，选好玩法和局数。第一局打完才扣房卡，此前解散不扣。</p>
<p><b>约局</b>　把六位房号告诉好友，好友点击“加入房间”并输入房号即可同桌。</p>
<p><b>陪练</b>　空位会由电脑玩家补上；第一局发牌之前，电脑玩家会给好友让座。</p>
<p><b>断线</b>　座位会为您保留，重新登录即可回到牌桌。</p>
<p><b>战绩</b>　每一局都有录像，可以在“战绩”里回放。</p>
<p>本游戏仅供娱乐，严禁赌博。祝您玩得开心！</p>
</body>
</html>
)";

// The braces are filled by fmt, which escapes nothing, so what goes in must already be well-formed
// XML.
constexpr auto kSoapReply = R"(<?xml version="1.0" encoding="utf-8"?>
<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>{}</soap:Body></soap:Envelope>
)";

Reply success(const QDJsonText& data) {
    return Reply::json({{"success", true}, {"data", data}});
}

Reply badParameters() {
    return Reply::refusal(kHttpBadRequest, "bad parameters");
}

/// What lies between the first `opening` and the last `closing`.
std::string_view between(std::string_view text, std::string_view opening, std::string_view closing) {
    const std::size_t start = text.find(opening);
    if (start == std::string_view::npos) {
        return {};
    }
    text.remove_prefix(start + opening.size());
    // The last closing counts, so a param that itself contains "&sign=" stays whole. Without any
    // closing, rfind gives npos and the rest of the text is taken.
    return text.substr(0, text.rfind(closing));
}

// Turns a page number that counts from 1 into an offset: PageIndex 3 with PageSize 20 gives
// Page{40, 20}. A missing or unreadable number becomes 0, which fails the check, so the caller
// gets nullopt.
std::optional<Page> pageOf(const QDJson& param) {
    const i64 index = param["PageIndex"].asInt().value_or(0);
    const i64 size = param["PageSize"].asInt().value_or(0);
    const bool valid = index >= 1 && size >= 1 && size <= kMaxPageSize;
    return valid ? std::optional(Page{(index - 1) * size, size}) : std::nullopt;
}

/// The id of a room or a hand, which travels as a text; 0, which nothing has, when it is none.
i64 idOf(const QDJson& key) {
    const std::string text = key.asString().value_or("");
    const char* const end = text.data() + text.size();
    i64 id = 0;
    // The number must fill the whole text: "12" gives 12, but "12a" stops at the letter and gives
    // 0. An empty text, or a number too large for i64, leaves id at its initial 0.
    return std::from_chars(text.data(), end, id).ptr == end ? id : 0;
}

// Calls the one copy of describe for the items in order, which the chair counter in describeRoom
// relies on.
template <typename Item>
QDJsonText arrayOf(const std::vector<Item>& items, auto describe) {
    std::vector<QDJsonText> elements;
    for (const Item& item : items) {
        elements.push_back(QDJsonText::object(describe(item)));
    }
    return QDJsonText::array(elements);
}

using Members = std::vector<QDJsonText::Member>;

// The room's Score is that of the viewer, looked up among the seats by user id, or 0 when the
// viewer has no seat there.
Members describeRoom(const Result& room, u32 viewerId) {
    const auto own =
        std::ranges::find(room.seats, viewerId, [](const Standing& seat) { return seat.player.userId; });
    // Chairs are numbered by their order in room.seats: 0, 1, 2 and so on. The count lives in the
    // closure, and arrayOf gets a fresh copy for each room, so it starts at 0 again.
    const auto describeSeat = [chair = 0](const Standing& seat) mutable -> Members {
        return {{"Name", seat.player.profile.nickname}, {"Score", seat.score}, {"ChairID", chair++}};
    };
    // RoomSoleID goes out as text and comes back in the query for hands, where idOf reads it.
    return {{"RoomID", room.roomNumber},
            {"PlayedTime", room.time},
            {"Score", own == room.seats.end() ? 0 : own->score},
            {"RoomSoleID", std::to_string(room.id)},
            {"ScoreInfo", arrayOf(room.seats, describeSeat)}};
}

Members describeHand(const Result& hand) {
    const auto describeSeat = [](const Standing& seat) -> Members {
        return {{"NickName", seat.player.profile.nickname},
                {"Score", seat.score},
                {"SoleID", std::to_string(seat.player.userId)},
                {"GameID", seat.player.gameId()},
                {"AgreeDismiss", seat.agreedToDissolve}};
    };
    // AgreeDismiss appears at two levels: here it tells whether the hand was dissolved, and within
    // ScoreInfo whether that seat agreed to it. RecordNumber is the text that recording() later
    // reads with idOf.
    return {{"RoomID", hand.roomNumber},      {"Inning", hand.inning},
            {"PlayedTime", hand.time},        {"RecordNumber", std::to_string(hand.id)},
            {"AgreeDismiss", hand.dissolved}, {"ScoreInfo", arrayOf(hand.seats, describeSeat)}};
}

Members describeRank(const Standing& rank) {
    return {{"UserID", rank.player.userId},
            {"Score", rank.score},
            {"NickName", rank.player.profile.nickname},
            {"IconUrl", rank.player.profile.avatarUrl}};
}

Members answerSoapCall(const tinyxml2::XMLElement& call, std::string_view signKey, std::string_view from) {
    const auto argument = [&](const char* name) -> std::string_view {
        // GetText gives null for an element without text, so a missing argument and an empty one
        // both read as "".
        const tinyxml2::XMLElement* const element = call.FirstChildElement(name);
        return element && element->GetText() ? element->GetText() : "";
    };
    if (argument("sign") != soapSignature(argument("method"), argument("param"), signKey)) {
        refused("a call with a wrong signature from {}", from);
        return {{"success", "fail"}, {"msg", "签名不正确。"}};
    }
    // The param must match to the last character, including the comma at its end.
    if (argument("method") != kSoapPublicFunction ||
        argument("param") != fmt::format("Function:{},", kSoapGetContact)) {
        return {{"success", "fail"}, {"msg", "该功能暂未开放。"}};
    }
    return {{"success", "success"}, {"MedalBuy", kContact}};
}

} // namespace

Reply WebService::answerForm(std::string_view body, std::string_view from) const {
    // Cutting at the first '&' keeps the search within the first field: "method=A&param=B&sign=C"
    // gives A here and B below.
    const std::string_view method = between(body.substr(0, body.find('&')), "method=", "&");
    const std::string_view paramText = between(body, "&param=", "&sign=");
    // The form is built anew from the two pieces and compared with the whole body, so a stray
    // field or a different order is refused just like a wrong signature.
    if (body != signedForm(method, paramText, m_settings.signKey)) {
        refused("a form with a wrong signature from {}", from);
        return Reply::refusal(kHttpForbidden, "wrong signature");
    }
    const QDJson param = QDJson::parse(paramText);
    if (method == kQueryRooms) {
        return rooms(param);
    }
    if (method == kQueryHands) {
        return hands(param);
    }
    if (method == kQueryRecording) {
        return recording(param);
    }
    if (method == kQueryRankList) {
        return rankList(param);
    }
    return Reply::refusal(kHttpNotFound, "no such method");
}

Reply WebService::answerSoap(std::string_view body, std::string_view from) const {
    tinyxml2::XMLDocument request;
    request.Parse(body.data(), body.size());
    // The last child of the root is taken so that a header before the SOAP body is passed over.
    // The handle carries null through each step, so XML that did not parse, or lacks one of these
    // elements, ends in the refusal below.
    const tinyxml2::XMLElement* const call = tinyxml2::XMLConstHandle(request.RootElement())
                                                 .LastChildElement()
                                                 .FirstChildElement(kSoapOperation)
                                                 .ToElement();
    if (!call) {
        return Reply::refusal(kHttpBadRequest, "not a SOAP call");
    }
    tinyxml2::XMLPrinter response(nullptr, true);
    response.OpenElement("GetWayResponse");
    response.PushAttribute("xmlns", m_settings.soapNamespace.c_str());
    response.OpenElement("GetWayResult", true);
    // PushText escapes the JSON for XML, which lets it stand in the envelope as plain text. The
    // attribute above has to be pushed before it, while the opening tag is still unfinished.
    response.PushText(QDJsonText::object(answerSoapCall(*call, m_settings.signKey, from)).str().c_str());
    response.CloseElement(true);
    response.CloseElement(true);
    return {kHttpOk, "text/xml; charset=utf-8", fmt::format(kSoapReply, response.CStr())};
}

Reply WebService::noticePage() {
    return {kHttpOk, "text/html; charset=utf-8", kNoticePage};
}

Reply WebService::rooms(const QDJson& param) const {
    const auto gameId = param["GameID"].asInt<u32>();
    const auto kind = param["KindID"].asInt<u16>();
    const auto page = pageOf(param);
    if (!gameId || !kind || !page) {
        return badParameters();
    }
    // The same user id selects the rooms in the store and finds the viewer's own seat in each of
    // them.
    const u32 userId = *gameId - Player::kGameIdBase;
    const auto describe = [userId](const Result& room) { return describeRoom(room, userId); };
    return success(QDJsonText::object({{"list", arrayOf(m_store.roomsOf(userId, *kind, *page), describe)}}));
}

Reply WebService::hands(const QDJson& param) const {
    // An unreadable id becomes 0 and is looked up like any other, so this query never answers with
    // bad parameters.
    return success(arrayOf(m_store.handsOf(idOf(param["RoomSoleID"])), describeHand));
}

Reply WebService::recording(const QDJson& param) const {
    const Bytes recording = m_store.recording(idOf(param["RecordNumber"]));
    if (recording.empty()) {
        return Reply::refusal(kHttpNotFound, "no such recording");
    }
    return {kHttpOk, "application/octet-stream", {recording.begin(), recording.end()}};
}

Reply WebService::rankList(const QDJson& param) const {
    // The check below relies on the periods being declared in ascending order from Today to Month.
    const auto period = static_cast<RankPeriod>(param["Type"].asInt().value_or(-1));
    const auto page = pageOf(param);
    if (period < RankPeriod::Today || period > RankPeriod::Month || !page) {
        return badParameters();
    }
    return success(arrayOf(m_store.ranking(period, *page), describeRank));
}

} // namespace servers
