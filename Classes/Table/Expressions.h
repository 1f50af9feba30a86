#pragma once

#include <string>
#include <vector>

namespace Table {

struct Expression {
    int number = 0; ///< By which the players' clients know it: its line in the list, counted from 1.
    std::string name;
    int frameCount = 0;
};

/// The expressions of the options' list, in its order.
std::vector<Expression> ListExpressions();

} // namespace Table
