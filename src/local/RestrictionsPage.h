#pragma once

#include "LocalFilePage.h"
#include "RestrictionListFile.h"

#include <QModelIndex>
#include <QPoint>
#include <QStandardItemModel>
#include <QStringList>

#include <array>
#include <optional>

class Ui_RestrictionsPage;

// The Local Restrictions tab: the restriction list of the module chosen in
// its combo box. Its edits belong to the module whose list is shown
// (`lrl_module`), and are saved into that module's file only.
class RestrictionsPage : public LocalFilePage
{
    Q_OBJECT

public:
    static const std::array<const char*, 2> LRL_strings;

    explicit RestrictionsPage(QWidget* parent = nullptr);
    ~RestrictionsPage() override;

    void createViews() override;
    ActionRow actionRow() override;
    void updateActions(const MenuActions& actions) override;
    void applyCapabilities() override;
    void loadLocalFile() override;
    void forgetToldFailures() override { lrl_told_failure_.clear(); }

private slots:
    void on_comboLRL_resourceType_currentIndexChanged(const QString& text);
    void on_listViewLRL_doubleClicked(const QModelIndex& index);
    void slotCustomMenuRequestedLRL(QPoint pos);
    void slotAddItemLRL();
    void slotDeleteItemLRL();
    void slotSaveLRL();
    void slotReloadLRL();

private:
    SaveOutcome save() override;
    // The module chosen in the combo box, or null.
    const hv_module* selected_restriction_module() const;
    // The reading of the chosen module's list; nothing (after telling why,
    // once) when there is no module or the file cannot be read.
    std::optional<LocalPolicyFile::Reading> parse_local_restriction_list();
    void load_LRL(const LocalPolicyFile::Reading& reading);
    void refill_restriction_list();
    QList<RestrictionListFile::Entry> restriction_entries() const;
    // The module whose list takes entries added before any module was
    // known, as the user chooses it; nothing when the user cancels.
    std::optional<QString> ask_restriction_module();

    Ui_RestrictionsPage* ui;
    QStandardItemModel lrl_model;
    QStringList lrl_lines;
    // The reading the list was filled from, once it was.
    LocalPolicyFile::Reading lrl_base;
    bool lrl_filled = false;
    // The system name of the module whose list `lrl_model` shows.
    QString lrl_module;
    // The last failure of reading a list told at the refresh, so that it is
    // not told again every second while nothing changes.
    QString lrl_told_failure_;
};
