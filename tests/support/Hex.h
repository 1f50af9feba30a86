#pragma once

#include "QDCore/QDTypes.h"

#include <string_view>

namespace test {

/// Bytes written by hand: `hex("01 ff 00*4")` is 0x01, 0xFF and four zeros.
Bytes hex(std::string_view text);

} // namespace test
