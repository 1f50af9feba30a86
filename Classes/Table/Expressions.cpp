#include "Classes/Table/Expressions.h"

#include "Classes/Global/GlobalOption.h"

#include <cstdlib>

namespace Table {

std::vector<Expression> ListExpressions() {
    constexpr std::size_t kFirstNameLine = 2;

    const auto& lines = CGlobalOption::GetInstance()->getExpressionNameList();
    std::vector<Expression> expressions;
    for (std::size_t line = kFirstNameLine; line < lines.size(); ++line) {
        // The file's lines end in a carriage return, which the list keeps.
        expressions.push_back({.number = static_cast<int>(line + 1),
                               .name = lines[line].substr(0, lines[line].size() - 1),
                               .frameCount = std::atoi(lines.front().c_str())});
    }
    return expressions;
}

} // namespace Table
