#pragma once

#include "engine/scene/Layer.h"

class QDDialogLayer;

/// A screen: a layer that hears the keys and keeps a stack of the dialogs opened on it.
class QDBasicLayer : public engine::Layer {
public:
    /// Opens `dialog` above the others and returns it, for keeping; null opens nothing.
    template <typename Dialog>
    Dialog* pushDialog(engine::Ref<Dialog> dialog) {
        Dialog* const pushed = dialog.get();
        stackDialog(std::move(dialog));
        return pushed;
    }

    /// Takes a dialog that has left off the stack, unless this layer is leaving too.
    void dialogExit(QDDialogLayer* dialog, void* data);

    int getDialogCount() const;

    bool onKeyEvent(engine::Key key, bool pressed) override;

protected:
    /// A layer hears no key while a dialog is shown in front of it.
    virtual void onKeyPressed(engine::Key) {}
    virtual void onKeyReleased(engine::Key) {}

    virtual void onDialogExit(QDDialogLayer* /*dialog*/, void* /*data*/) {}

private:
    void stackDialog(engine::Ref<QDDialogLayer> dialog);
    bool holds(const std::weak_ptr<QDDialogLayer>& entry) const;

    std::vector<std::weak_ptr<QDDialogLayer>> m_dialogs; ///< Oldest first.
};
