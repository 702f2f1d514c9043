#pragma once

#include <QCoreApplication>
#include <QString>

// A size in bytes as the user reads it in a table: in binary units in the
// interface language ("5.00 GiB", "5,00 ГиБ"), with the exact count of bytes
// for the cell's tooltip. The tables keep the bytes to sort by.
class DataSizeText
{
    Q_DECLARE_TR_FUNCTIONS(DataSizeText)

public:
    static QString shown(qulonglong bytes);
    static QString exact(qulonglong bytes);
};
