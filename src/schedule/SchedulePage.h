#pragma once

#include "PreparedTable.h"
#include "TabPage.h"
#include "global_rule_short.h"
#include "model_client_rules_in_gs.h"

#include <QPoint>

#include <any>
#include <array>
#include <string>
#include <vector>

class Ui_SchedulePage;

// The Schedule tab: the global schedule rules that concern this client. It
// exists only with a backup server.
class SchedulePage : public TabPage
{
    Q_OBJECT

public:
    // Compact copies of the rows the table shows; it is rebuilt only when
    // the copy of a freshly received list differs from them.
    struct _rule
    {
        unsigned int id = 0, storage_capacity = 0, min = 0, hour = 0, dom = 0, mon = 0, dow = 0;
        std::string validity_start, validity_end, crypto_algorithm, status_of_rule;
        bool operator==(const _rule& o) const
        {
            return id == o.id && storage_capacity == o.storage_capacity && min == o.min && hour == o.hour &&
                   dom == o.dom && mon == o.mon && dow == o.dow && validity_start == o.validity_start &&
                   validity_end == o.validity_end && crypto_algorithm == o.crypto_algorithm &&
                   status_of_rule == o.status_of_rule;
        }
    };

    static const std::array<const char*, 15> GS_strings;

    explicit SchedulePage(QWidget* parent = nullptr);
    ~SchedulePage() override;

    void createViews() override;
    ActionRow actionRow() override;
    void updateActions(const MenuActions& actions) override;
    void preparePlan(RefreshCycle::Plan& plan) const override;
    void applyRefresh(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result) override;
    void clearLists() override;
    void applyMode() override;
    void retranslateHeaders() override;

private slots:
    void slotCustomMenuRequestedGS(QPoint pos);
    void slotAddItemGS();
    void slotDeleteItemGS();
    void slotReloadGS();

private:
    // Rebuilds the table from `rules`, unless the list is the one shown
    // already (a forced rebuild skips that test and keeps the stored
    // snapshot).
    // Whether `rules` rebuilds the table whose snapshot is `shown`, and
    // if so its snapshot and texts (on the session's thread, or here).
    static PreparedTable<_rule> prepareTable(const std::vector<global_rule_short>& rules,
                                             PreparedTable<_rule>::Snapshot shown, bool rebuild);
    // The table rebuilt when its list changed, or when `force`d: from what
    // was `prepared` on the session's thread when there is something.
    void loadScheduleTable(bool force, std::any& prepared);
    // The id of the rule row that is current and highlighted, if any.
    std::optional<unsigned int> selected_rule_id() const;
    // Whether the table shows the rule `id`.
    bool rule_listed(unsigned int id) const;
    // One exchange, over the open connection under the exchange lock: asks
    // for rule `id` to be deleted and shows the service's answer.
    void delete_rule_from_gs_request(int id);

    Ui_SchedulePage* ui;
    model_client_rules_in_gs rules_model;
    std::vector<global_rule_short> rules;
    // The payload `rules` was decoded from.
    std::shared_ptr<const std::string> rules_payload;
    // The snapshot of the list the table shows.
    PreparedTable<_rule>::Snapshot rule_rows;
};
