#pragma once

#include "core/ui/QDBasicLayer.h"

namespace Mahjong {

/// Opens `dialog` on the table or the playback that `widget` is a part of.
template <typename Dialog>
void PushOnScreenOf(const engine::Node& widget, engine::Ref<Dialog> dialog) {
    for (engine::Node* node = widget.parent(); node; node = node->parent()) {
        if (auto* const screen = dynamic_cast<QDBasicLayer*>(node)) {
            screen->pushDialog(std::move(dialog));
            return;
        }
    }
}

} // namespace Mahjong
