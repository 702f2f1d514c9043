#pragma once

#include "TextTableModel.h"
#include <QDateTime>
#include <QHash>

#include <functional>

// The Schedule tab: the global schedule rules that concern this client. The
// cells keep the numbers the service sent, so the view sorts them as numbers;
// only what is shown reads "*" for "any" and names for months and weekdays.
// Every cell of a row takes the colour of the rule's status, or of whether
// its validity has begun.
class model_client_rules_in_gs : public TextTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        IdColumn = 0,
        NameColumn = 1,
        StorageCapacityColumn = 2,
        MinuteColumn = 3,
        HourColumn = 4,
        DayOfMonthColumn = 5,
        MonthColumn = 6,
        DayOfWeekColumn = 7,
        ValidityStartColumn = 8,
        ValidityEndColumn = 9,
        ResourceTypeColumn = 10,
        ResourceColumn = 11,
        BackupTypeColumn = 12,
        CryptoColumn = 13,
        StatusColumn = 14,
        ColumnCount = 15,
    };

    // The value of a schedule field that stands for any value.
    static constexpr int anyValue = 999;

    using Clock = std::function<QDateTime()>;

    explicit model_client_rules_in_gs(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // What "now" is when a rule's validity start is judged; the current local
    // time unless set (an empty clock restores that).
    void setClock(Clock clock);

private:
    QString shownText(const QModelIndex& index) const;
    QVariant foreground(const QModelIndex& index) const;
    // Whether a validity start text lies after `now` (milliseconds since the
    // epoch).
    bool startsLater(const QString& validityStart, qint64 now) const;

    Clock clock_;
    // The view asks for the colour of every cell it paints, and reading a
    // date with a format takes far longer than painting the cell. Each
    // validity start text is read once, into its moment in milliseconds
    // since the epoch; the texts are forgotten whenever the table is
    // rebuilt.
    mutable QHash<QString, qint64> validityStarts_;
};
