#pragma once

#include "QDCore/QDJson.h"
#include "engine/ui/ListView.h"

/// A line of a list of scores, as large as its layout.
class ScoreRow : public engine::Panel {
protected:
    void LoadLayout(std::string_view layout);

    /// These show the label `path` with a text; a score is coloured by its sign.
    void ShowText(std::string_view path, std::string_view text) const;
    void ShowScore(std::string_view path, i32 score) const;
};

/// Makes the row for an entry of a web reply; null when the entry is incomplete.
using RowFactory = std::function<engine::Ref<engine::Widget>(const QDJson& entry)>;

enum class ListReply { Malformed, Refused, Empty, Entries };

/// If `reply` reports success, appends a row for each of its `entries`, up to the first incomplete one and
/// at most `most`: a server that sends more is not followed further than what was asked of it. A reply of
/// another shape, and an incomplete entry, are told to the player.
ListReply AppendRows(engine::ListView& list, const QDJson& reply, const QDJson& entries,
                     const RowFactory& createRow, std::size_t most);
