#pragma once

#include "engine/scene/Node.h"

#include <map>

namespace engine {

/// What a node is to be, in the types and properties of Layout.h.
struct NodePlan {
    std::string type;
    std::string name;
    std::map<std::string, std::string, std::less<>> properties; ///< A flag that is set has the value "yes".
    std::vector<NodePlan> children;
    std::string origin; ///< Where it was written, for the log.
};

/// Null when the type is unknown. Percentages are of `parentSize`.
Ref<Node> buildNode(const NodePlan& plan, Size parentSize);

/// Logs a mistake in a plan, as the damaged resource that it is.
void reportLayoutMistake(std::string_view origin, std::string_view mistake);

} // namespace engine
