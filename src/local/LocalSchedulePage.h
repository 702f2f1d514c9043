#pragma once

#include "LocalFilePage.h"
#include "LocalScheduleFile.h"

#include <QModelIndex>
#include <QPoint>
#include <QStringList>

#include <array>
#include <memory>

class ComboBoxDelegate;
class Ui_LocalSchedulePage;
class local_schedule_model;

// The Local Schedule tab: the rules of the local schedule file, one row
// each, edited in place. The table is refilled only when the file changed
// and no edit is pending, so that what the user typed stays on screen until
// it is saved or dropped.
class LocalSchedulePage : public LocalFilePage
{
    Q_OBJECT

public:
    static const std::array<const char*, 11> LS_strings;

    explicit LocalSchedulePage(QWidget* parent = nullptr);
    ~LocalSchedulePage() override;

    void createViews() override;
    ActionRow actionRow() override;
    void updateActions(const MenuActions& actions) override;
    void applyCapabilities() override;
    void retranslateHeaders() override;
    void loadLocalFile() override;
    void leave() override;
    void forgetToldFailures() override { told_failure_ = false; }

private slots:
    void on_tableViewLocalSchedule_doubleClicked(const QModelIndex& index);
    void slotCustomMenuRequestedLS(QPoint pos);
    void slotAddItemLS();
    void slotDeleteItemLS();
    void slotSaveLS();
    void slotReloadLS();

private:
    SaveOutcome save() override;
    void loadLocalScheduleTable(const LocalPolicyFile::Reading& reading);
    // Drops the pending edits and shows the file again.
    void refill_local_schedule();
    // Says above the table that the file is not there yet, or holds no
    // rule, and that a save makes it; nothing while it holds rules.
    void showFileState();
    // The rows of the table, each with the rule it was read from.
    QList<LocalScheduleFile::Row> local_schedule_rows() const;

    Ui_LocalSchedulePage* ui;
    std::unique_ptr<local_schedule_model> local_schedule;
    std::array<ComboBoxDelegate*, 5> delegates_{};
    // The columns edited with those combo boxes, in the same order.
    static constexpr std::array<int, 5> editor_columns_{LocalScheduleFile::Module, LocalScheduleFile::Type,
                                                        LocalScheduleFile::Crypt, LocalScheduleFile::DayOfWeek,
                                                        LocalScheduleFile::Month};
    QStringList lines_;
    // The reading the table was filled from, once it was: a save writes
    // the rows into it. A table never filled from the file is never written
    // over it.
    LocalPolicyFile::Reading base_;
    bool filled_ = false;
    // What the last reading found: the file is missing, or holds no rule.
    enum class FileState
    {
        Rules,
        Missing,
        NoRules,
    };
    FileState file_state_ = FileState::Rules;
    // A failure to read the file was told, and is not told again until a
    // reading works.
    bool told_failure_ = false;
};
