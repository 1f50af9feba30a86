/*
 * Keeps a queue of messages and shows them one box at a time, above the scene, along with the
 * loading picture and three load figures. A message enters through
 * onNotificationReceivedFromLocal; popupMessageBox shows the front one, and messageBoxCallback
 * removes it and plans the next. The front message stays queued while its box is up, because its
 * callback is needed for the answer. m_showing covers the pause between boxes too, so that a
 * message arriving then waits its turn.
 */
#include "core/ui/QDNotificationNode.h"

#include "QDCore/QDAssert.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDLoadingStatus.h"
#include "core/ui/QDMessageBox.h"
#include "core/ui/QDPosition.h"

using namespace engine;

namespace {

// Below kLoadingZOrder, so the loading picture covers a message box.
constexpr int kMessageBoxZOrder = 997;
constexpr int kLoadingZOrder = 999;
constexpr Seconds kPauseBetweenBoxes = 0.25;
constexpr std::size_t kMostBoxes = 8;

constexpr float kStatsFontSize = 18;
constexpr float kStatsMargin = 10;
constexpr float kStatsLineHeight = 30;

} // namespace

QDNotificationNode* QDNotificationNode::GetInstance() {
    // The cast also gives null when there is no overlay yet, so a node is made on first use, or
    // when the overlay is of another type. The stage owns it.
    if (!dynamic_cast<QDNotificationNode*>(stage().overlay())) {
        stage().setOverlay(create<QDNotificationNode>());
    }
    return static_cast<QDNotificationNode*>(stage().overlay());
}

bool QDNotificationNode::init() {
    createStatsLabel();
    m_loading = addChild(QDLoadingStatus::create("loading.png"), kLoadingZOrder);
    m_loading->setEnabled(false);
    QDMessageMGT::GetInstance()->setBurthenListener(guard([this](const tagBurthenInfo& load) {
        setBurthenInfo(load.dataSize, load.bufferSize, load.itemCount);
    }));
    return true;
}

void QDNotificationNode::onNotificationReceivedFromLocal(int command, const void* data, u16 size) {
    const ByteView bytes = viewBytes(data, size);
    if (command == LOCAL_CMD_MESSAGE_BOX) {
        const std::optional<STMessage> message = STMessage::fromBytes(bytes);
        QD_CHECK(message);
        // In a flood the last word is the one that counts: that the connection is lost, say.
        if (m_messages.size() == kMostBoxes) {
            // The newest waiting message gives way: a ninth replaces the eighth. The front one,
            // whose box may be on screen, is not touched.
            m_messages.pop_back();
        }
        m_messages.push_back(*message);
        if (!m_showing) {
            popupMessageBox();
        } else if (m_cannotShow) {
            QDLog::error("cannot show the message: {}", message->text.data());
        }
    } else if (command == LOCAL_CMD_LOADING) {
        QD_CHECK(!bytes.empty());
        // Only the first byte counts: 0 hides the loading picture and anything else shows it.
        m_loading->setEnabled(bytes.front() != 0);
    }
}

void QDNotificationNode::setLoadingImage(std::string_view image) {
    m_loading->setImage(image);
}

void QDNotificationNode::setDisplayStats(bool shown) {
    m_displayStats = shown;
    for (Label* const label : m_statsLabels) {
        label->setVisible(shown);
    }
}

void QDNotificationNode::setBurthenInfo(u32 dataSize, u32 bufferSize, u32 itemCount) {
    // While hidden the labels keep their old texts; after being shown they change with the next
    // report.
    if (m_displayStats) {
        m_statsLabels[0]->setText(fmt::format("Data Size : {}", dataSize));
        m_statsLabels[1]->setText(fmt::format("Buffer Size : {}", bufferSize));
        m_statsLabels[2]->setText(fmt::format("Packet Count : {}", itemCount));
    }
}

void QDNotificationNode::createStatsLabel() {
    // The tops of the three lines lie 10, 40 and 70 below the upper edge.
    Vec2 position = QDPosition::GetInstance()->leftTop() - Vec2{0, kStatsMargin};
    for (Label*& label : m_statsLabels) {
        label = add<Label>("", TextStyle{.font = "Arial", .size = kStatsFontSize});
        label->setAnchor(anchor::kTopLeft);
        label->setPosition(position);
        position.y -= kStatsLineHeight;
    }
    // Shown for a moment because setBurthenInfo writes only while the figures are displayed; this
    // gives the labels their first texts.
    setDisplayStats(true);
    setBurthenInfo(0, 0, 0);
    setDisplayStats(false);
}

void QDNotificationNode::popupMessageBox() {
    const STMessage& message = m_messages.front();
    m_showing = true;
    const Ref<QDMessageBox> box = QDMessageBox::create(
        message.style, message.text.data(), ccMBCallBack::to<&QDNotificationNode::messageBoxCallback>(this));
    if (!box) {
        // Without their style no box can be built, now or later: the queue stays as it is, and nothing tries
        // again. What the player would have read goes to the log.
        m_cannotShow = true;
        QDLog::error("cannot show the message: {}", message.text.data());
        return;
    }
    box->setPosition(QDPosition::GetInstance()->center());
    addChild(box, kMessageBoxZOrder);
}

void QDNotificationNode::messageBoxCallback(Node* box, EMClicked clicked) {
    box->removeFromParent();
    // The pop comes after the callback, which belongs to the front message. If the callback sends
    // another message, m_showing is still true, so that one is queued and no second box opens.
    m_messages.front().callback(nullptr, clicked);
    m_messages.pop_front();
    // With one message left this stays true through the pause, and popupMessageBox runs 0.25
    // seconds later; with none left, the next message to arrive opens its box at once.
    m_showing = !m_messages.empty();
    if (m_showing) {
        after(kPauseBetweenBoxes, [this] { popupMessageBox(); });
    }
}
