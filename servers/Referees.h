#pragma once

#include "servers/Referee.h"

#include <memory>

namespace servers {

/// The referee of the host's game kind; null for a kind that has none.
std::unique_ptr<Referee> makeReferee(TableHost& host);

} // namespace servers
