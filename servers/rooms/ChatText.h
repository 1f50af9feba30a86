#pragma once

#include "QDCore/QDTypes.h"

namespace servers {

/// The typed text of a chat message as it may be relayed: what stands before the terminator, with every unit
/// that is not part of a well-formed character left out, then one terminator. A wide text is UTF-16, an
/// odd last byte included in what is left out; any other is UTF-8.
Bytes mendedChatText(ByteView payload, bool isWide);

} // namespace servers
