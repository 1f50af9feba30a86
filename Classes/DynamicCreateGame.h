#pragma once

#include "core/ui/QDDialogLayer.h"
#include "engine/scene/Layer.h"

/// The one place that knows all the games. Both give null for an unknown kind.
namespace DynamicCreateGame {

/// A scene that fades in and holds a new table; it is empty when the table cannot be built.
engine::Ref<engine::Scene> CreateGameScene(u16 kind);

/// The dialog that plays back what ParserRecord holds; null when it cannot be built.
engine::Ref<QDDialogLayer> CreateRecordGameDialogLayer(u32 kind);

} // namespace DynamicCreateGame
