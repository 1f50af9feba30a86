#include "core/ui/QDBasicLayer.h"

#include "core/ui/QDDialogLayer.h"

namespace {

constexpr int kFirstDialogZOrder = 100;

} // namespace

void QDBasicLayer::stackDialog(engine::Ref<QDDialogLayer> dialog) {
    if (!dialog) {
        return;
    }
    // A dialog that is closed before its scene runs never reports its exit.
    std::erase_if(m_dialogs, [this](const auto& entry) { return !holds(entry); });

    // After older dialogs have closed, the count alone would put the new one behind the top one.
    const int topZOrder = m_dialogs.empty() ? 0 : m_dialogs.back().lock()->zOrder();
    const int zOrder = std::max(kFirstDialogZOrder + getDialogCount(), topZOrder);
    dialog->setExitCallback(guard([this](QDDialogLayer* leaving, void* data) { dialogExit(leaving, data); }));
    m_dialogs.push_back(dialog);
    addChild(std::move(dialog), zOrder);
}

void QDBasicLayer::dialogExit(QDDialogLayer* dialog, void* data) {
    const auto isLeaving = [dialog](const auto& entry) { return entry.lock().get() == dialog; };
    if (isRunning() && std::erase_if(m_dialogs, isLeaving) > 0) {
        onDialogExit(dialog, data);
    }
}

int QDBasicLayer::getDialogCount() const {
    return static_cast<int>(
        std::ranges::count_if(m_dialogs, [this](const auto& entry) { return holds(entry); }));
}

bool QDBasicLayer::onKeyEvent(engine::Key key, bool pressed) {
    pressed ? onKeyPressed(key) : onKeyReleased(key);
    return false;
}

bool QDBasicLayer::holds(const std::weak_ptr<QDDialogLayer>& entry) const {
    const engine::Ref<QDDialogLayer> dialog = entry.lock();
    return dialog && dialog->parent() == this;
}
