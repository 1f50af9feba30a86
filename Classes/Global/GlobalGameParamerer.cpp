/*
 * Files room prices by game and remembers the games' order.
 */
#include "Classes/Global/GlobalGameParamerer.h"

using protocol::tagCustomDeducte;

bool CGlobalGameParamerer::InsertGameParameter(u16 kind, tagCustomDeducte price) {
    // The price map cannot show that a kind is new: GetGameParameter adds an empty entry for one
    // it lacks.
    if (std::ranges::find(m_kinds, kind) == m_kinds.end()) {
        m_kinds.push_back(kind);
    }
    std::vector<tagCustomDeducte>& prices = m_prices[kind];
    prices.insert(std::ranges::lower_bound(prices, price.innings, {}, &tagCustomDeducte::innings), price);
    return true;
}

void CGlobalGameParamerer::ClearGameParameter() {
    m_kinds.clear();
    m_prices.clear();
}
