#pragma once

#include "engine/ui/ScrollView.h"

namespace engine {

/// Rows from the top down, each centred; a row needs its size before it is added. Like every panel it is
/// anchored at its bottom left corner.
class ListView : public ScrollView {
public:
    explicit ListView(Size size = {}, float rowGap = 0) : ScrollView(size), m_rowGap(rowGap) {}

    /// Returns the row, for keeping; a null row is left out. The list takes the row's click handler.
    template <typename T>
    T* addRow(Ref<T> row) {
        T* const added = row.get();
        append(std::move(row));
        return added;
    }

    /// Does nothing for null or for a widget that is no row of this list.
    void removeRow(const Widget* row);
    void removeAllRows();
    const std::vector<Widget*>& rows() const { return m_rows; }

    /// Hears of a tap on a touchable row: not of a drag, nor of a tap on a button in the row.
    void onRowClicked(std::function<void(Widget& row)> handler) { m_onRowClicked = std::move(handler); }

protected:
    void onSizeChanged() override;

private:
    void append(Ref<Widget> row);
    void layOut();
    void place(Widget& row);

    std::vector<Widget*> m_rows;
    std::function<void(Widget&)> m_onRowClicked;
    float m_rowGap;
    float m_depth = 0; ///< Where the next row's top goes, below the content's top.
};

} // namespace engine
