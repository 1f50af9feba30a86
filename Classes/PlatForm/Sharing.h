#pragma once

#include "QDCore/QDTypes.h"

#include <string>

namespace engine {
class Node;
}

/// What a player sends to friends on WeChat.
namespace Sharing {

/// The link that opens the game in a room.
void ShareInvitation(u32 roomNumber, const std::string& title, const std::string& description);

/// A picture of the whole screen.
void ShareScreen();

/// A picture of one node.
void ShareNode(const engine::Node& node);

} // namespace Sharing
