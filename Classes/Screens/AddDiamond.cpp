/*
 * Shows a dialog whose text is fetched from the web service as it opens. init sends the request
 * under the local key that m_replies observes, and the answer comes back as a local notification
 * that fills the label. Either button, or a touch that ends outside the panel, closes the dialog.
 */
#include "Classes/Screens/AddDiamond.h"

#include "Classes/WebService/HttpReqDef.h"
#include "engine/ui/Button.h"
#include "protocol/Web.h"

namespace {

constexpr int kContactReply = 1;

} // namespace

bool AddDiamond::init() {
    dim();
    addCenteredLayout("PlatFormRes/layout/AddDiamond.csb");
    engine::Button* confirm = nullptr;
    engine::Button* cross = nullptr;
    if (!(bind(m_panel, "Img_SettingBg") && bind(confirm, "Btn_Queding") && bind(cross, "Btn_Close") &&
          bind(m_content, "Text_Content"))) {
        return false;
    }
    for (engine::Button* const button : {confirm, cross}) {
        button->onClick([this] { close(); });
    }
    QDHttp::HttpReqDef().SendQDHttpRequest(LOCAL_KEY_ADD_DIAMOND, kContactReply, protocol::kSoapGetContact);
    return true;
}

void AddDiamond::onTouchEnded(const engine::Touch& touch) {
    if (isOutside(*m_panel, touch)) {
        close();
    }
}

void AddDiamond::onNotificationReceivedFromLocal(int command, const void* data, u16 size) {
    const ByteView message = viewBytes(data, size);
    QDJson document;
    // The head is read only once IsSuccessReadEx has accepted the message.
    if (command == LOCAL_CMD_HTTP_REPLY && QDHttp::IsSuccessReadEx(document, message) &&
        protocol::decodeHead<QDHttp::ReplyMessage>(message)->replyCommand == kContactReply) {
        // A reply without this string empties the label.
        m_content->setText(document["MedalBuy"].asString().value_or(""));
    }
}
