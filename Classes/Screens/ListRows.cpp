/*
 * Turns web replies into rows of a list. AppendRows() checks the reply step by step and lets the
 * caller's factory make a row from each entry, then reports the outcome as a ListReply. ScoreRow
 * is the base for such rows and fills the labels of its layout by path.
 */
#include "Classes/Screens/ListRows.h"

#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "engine/scene/Label.h"
#include "engine/ui/Layout.h"

namespace {

constexpr engine::Color kGainColor{194, 29, 36};
constexpr engine::Color kLossColor{28, 102, 196};

} // namespace

void ScoreRow::LoadLayout(std::string_view layout) {
    setSize(addChild(engine::loadLayout(layout))->size());
}

// A path that leads to no label is passed over without a word.
void ScoreRow::ShowText(std::string_view path, std::string_view text) const {
    if (auto* const label = find<engine::Label>(path)) {
        label->setText(text);
        label->setVisible(true);
    }
}

void ScoreRow::ShowScore(std::string_view path, i32 score) const {
    ShowText(path, std::to_string(score));
    // A score of 0 is neither gain nor loss and keeps the label's present colour.
    if (auto* const label = find<engine::Label>(path); label && score != 0) {
        label->setTextColor(score > 0 ? kGainColor : kLossColor);
    }
}

ListReply AppendRows(engine::ListView& list, const QDJson& reply, const QDJson& entries,
                     const RowFactory& createRow, std::size_t most) {
    const auto tellOfDamage = [] { QDMessageMGT::GetInstance()->popupMessageBox(lookUp("@replyDamaged")); };
    const std::optional<bool> success = reply["success"].asBool();
    if (!success || !reply["data"]) {
        tellOfDamage();
        return ListReply::Malformed;
    }
    if (!*success) {
        QDLog::debug("No get data!");
        return ListReply::Refused;
    }
    if (!entries[0]) {
        QDLog::debug("Get data is null!");
        return ListReply::Empty;
    }
    for (std::size_t index = 0; index < most; ++index) {
        const QDJson entry = entries[index];
        if (!entry) {
            break;
        }
        // The rows made before a bad entry stay, and the result is still Entries: if the third of
        // five is incomplete, two rows remain and the player is told.
        if (!list.addRow(createRow(entry))) {
            tellOfDamage();
            break;
        }
    }
    return ListReply::Entries;
}
