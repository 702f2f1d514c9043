#pragma once

#include "TextTable.h"
#include "TextTableModel.h"

#include <any>
#include <memory>
#include <utility>
#include <vector>

// What becomes of a list that came, made on the session's thread: whether
// it rebuilds the table, and if so the table's texts and the list's
// snapshot (the compact copy of `Row`s whose change rebuilds the table). A
// long list so costs the window's thread neither the comparison nor the
// copies; it only swaps the results in. Where nothing was prepared (the
// list broke, or the table changed while the cycle ran), the page makes
// the same on its own thread.
template <class Row> class PreparedTable
{
public:
    using Snapshot = std::shared_ptr<const std::vector<Row>>;

    // Compares `list` with `shown`, the snapshot of the table shown (none:
    // nothing shown); a list that differs, or any with `rebuild`, gets its
    // snapshot and table made.
    template <class List, class Same, class MakeSnapshot, class MakeTable>
    static PreparedTable make(const List& list, Snapshot shown, bool rebuild, Same same,
                              MakeSnapshot makeSnapshot, MakeTable makeTable)
    {
        PreparedTable prepared;
        prepared.rebuild_ = rebuild || !shown || !same(list, *shown);
        prepared.comparedWith_ = std::move(shown);
        if (prepared.rebuild_) {
            prepared.snapshot_ = std::make_shared<const std::vector<Row>>(makeSnapshot(list));
            prepared.table_ = makeTable(list);
        }
        return prepared;
    }

    // What `prepared` holds for the table whose snapshot is `shown`; null
    // when it holds nothing of this kind, or was compared with another.
    static PreparedTable* from(std::any& prepared, const Snapshot& shown)
    {
        auto* found = std::any_cast<PreparedTable>(&prepared);
        return found && found->comparedWith_ == shown ? found : nullptr;
    }

    bool rebuild() const { return rebuild_; }

    // Shows in `model` what `prepared` holds for the table whose snapshot
    // is `shown`, or, where it holds nothing for it, what `makeHere()`
    // makes on this thread; false when the table stays as it is.
    template <class MakeHere>
    static bool show(std::any& prepared, Snapshot& shown, TextTableModel& model, MakeHere makeHere)
    {
        PreparedTable* table = from(prepared, shown);
        if (!table) {
            prepared = makeHere();
            table = std::any_cast<PreparedTable>(&prepared);
        }
        if (!table->rebuild())
            return false;
        table->apply(model, shown);
        return true;
    }

    // Shows the table in `model` and makes its snapshot `shown`; what they
    // replace is kept here, to go (and be freed) with the cycle's result.
    void apply(TextTableModel& model, Snapshot& shown)
    {
        std::swap(shown, snapshot_);
        table_ = model.setTable(std::move(table_));
    }

private:
    bool rebuild_ = false;
    Snapshot comparedWith_;
    Snapshot snapshot_;
    TextTable table_;
};
