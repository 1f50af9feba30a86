#pragma once

#include "Classes/Mahjong/GameScene.h"
#include "Classes/Mahjong/View/ChooseChiLayer.h"
#include "Classes/Table/ChatLayer.h"
#include "Classes/Table/DismissGameLayer.h"
#include "Classes/Table/GameSettingLayer.h"
#include "Classes/Table/UserTalk.h"
#include "Classes/Table/VoiceQueue.h"

/// A game takes these over with `using namespace`, and so offers every class and message of its table under
/// its own name. What the game declares itself goes first. The classes are given its kVariant or
/// kTableOptions.
namespace Mahjong::Family {
using namespace Mahjong;
using namespace Table;
using namespace protocol;
} // namespace Mahjong::Family
