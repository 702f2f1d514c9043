#pragma once

#include "SharedCell.h"

#include <QList>
#include <QStringList>

// The texts of a table collected row by row in column order, as the
// tables' tests read them.
class TextRows
{
public:
    explicit TextRows(int expectedRows = 0);

    void add(const QString& text) { row_.append(text); }
    void add(const SharedCell& cell) { row_.append(cell.text()); }
    // Closes the row whose texts were added since the last call.
    void endRow();

    QList<QStringList> take();

private:
    QList<QStringList> rows_;
    QStringList row_;
};
