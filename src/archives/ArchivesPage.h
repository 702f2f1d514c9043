#pragma once

#include "MessageChannel.h"
#include "PreparedTable.h"
#include "RestoreDirectories.h"
#include "TabPage.h"
#include "autonomous_archive_short.h"
#include "hv_archive_short.h"
#include "hv_module_setting.h"
#include "model_client_archives_in_repository.h"
#include "model_client_autonomous_archives.h"

#include <QModelIndex>
#include <QPoint>
#include <QStringList>

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>

#include <any>
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class FileListing;
class Ui_ArchivesPage;

// The Archives tab: the client's archives on the backup server, or, in
// autonomous mode, those kept on this host; their file lists, and what is
// done to an archive (restore, deletion, verification, urgent backup).
class ArchivesPage : public TabPage
{
    Q_OBJECT

public:
    // Compact copies of the rows the table shows; it is rebuilt only when
    // the copy of a freshly received list differs from them.
    struct _archive
    {
        hv_archive_short::id_type id = 0;
        std::string verification_status;
        bool operator==(const _archive& o) const
        {
            return id == o.id && verification_status == o.verification_status;
        }
    };
    struct _a_archive
    {
        std::string id;
        bool operator==(const _a_archive& o) const { return id == o.id; }
    };

    static const std::array<const char*, 18> AR_strings;
    static const std::array<const char*, 8> AutoAR_strings;

    explicit ArchivesPage(QWidget* parent = nullptr);
    ~ArchivesPage() override;

    void createViews() override;
    ActionRow actionRow() override;
    void updateActions(const MenuActions& actions) override;
    void preparePlan(RefreshCycle::Plan& plan) const override;
    void applyRefresh(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result) override;
    void clearLists() override;
    void applyMode() override;
    void modeSwitched() override;
    void retranslateHeaders() override;

    // The autonomous queue: when it last changed (0 when unknown), and the
    // local storage's capacity and free space in bytes.
    std::int64_t ask_autonomous_queue_changed();
    bool ask_autonomous_queue_info(unsigned long& capacity, unsigned long& free);
    // The Id cell of the archive row that is current and highlighted; empty
    // when there is none.
    QString selected_archive_id() const;
    // The row of the table whose Id cell names the archive `id` names, or
    // -1. A repository archive is found by its number, whatever the padding
    // of either cell; an autonomous one by its text.
    int archive_row(const QString& id) const;

    // Deletion and verification of an archive: one exchange each over the
    // open connection; a queued request shows nothing (true), anything else
    // is shown as the service sent it.
    bool delete_archive_from_repository_request(hv_archive_short::id_type id, std::string password_hash);
    bool delete_autonomous_archive(QString id);
    bool verify_archive(hv_archive_short::id_type id);
    // The archives listed that build on archive `id` (its Id cell), directly
    // or through others, as their Id cells read without padding, in the
    // order of the list.
    QStringList archive_dependants(const QString& id) const;
    // The resource of the archive whose Id cell reads `id`, as its list
    // names it; empty when it is not listed.
    std::string archive_resource(const QString& id) const;

    // The client password: the prompt, which shows `cancelled_text` when the
    // user gives none, and the check of its hash over the open connection.
    bool prompt_client_password(std::string& hash, const QString& cancelled_text);
    bool verify_client_password(const std::string& hash);

    // Restores of a whole archive: the one in `row` of the table.
    // The restore of archive `id` as the user chooses it, in dialogs that
    // run with the lock free; the request then goes under the lock if the
    // archive (and its chain) is still what the user chose.
    bool restore_archive(std::string password_hash, const QString& id);
    bool check_record_id(const std::vector<hv_archive_short>& list, hv_archive_short::id_type id,
                         QString* message);
    bool restore_autonomous_archive(const QString& id);
    // The directory an archive of `resource` (or files of it) is restored
    // to, as the user chooses it; false when the user cancelled, or chose
    // one that cannot travel in the request (which the user has been told).
    // The chooser opens where RestoreDirectories says.
    bool choose_restore_directory(std::string& directory, const QString& resource);

    // An archive's file list and the restore of chosen files; each
    // exchange takes the lock for itself.
    void restore_list_file(QString id, std::vector<std::string> files);
    void restore_list_file_autonomous_archive(QString id, std::vector<std::string> files);
    // Asks for the listing of archive `id` and waits for it, keeping the
    // window alive; false after telling the user why there is none.
    bool receive_file_list(const QString& id, FileListing& lines);
    // The file restore request that `request` builds for the length of the
    // names' archive, then the names in pieces, then the service's answer
    // shown as it is, with archive `id` still listed under the lock.
    // True when the service added the task.
    bool send_file_restore(const QString& id, const std::function<std::string(std::size_t)>& request,
                           const std::vector<std::string>& files);

private slots:
    void slotCustomMenuRequestedAR(QPoint pos);
    void slotUrgentBackupItemAR();
    void slotRestoreItemAR();
    void slotDeleteItemAR();
    void slotVerifyItemAR();
    void slotReloadAR();
    void on_tableViewArchives_doubleClicked(const QModelIndex& index);

private:
    void apply_archives_tab(bool force, RefreshCycle::Result& result);
    // The lists as they came; a list that broke after its length leaves the
    // table empty. The autonomous one: false when it did not come whole.
    // False when the list shown is still the list, its payload unchanged.
    bool report_archives_list(RefreshCycle::Fetched<hv_archive_short>& fetched);
    // Whether the list came whole (`unchanged`: its payload was the shown
    // one).
    bool report_autonomous_archives_list(RefreshCycle::Fetched<autonomous_archive_short>& fetched,
                                         bool& unchanged);
    // The table rebuilt when its list changed, or when `force`d: from what
    // was `prepared` on the session's thread when there is something.
    void loadArchviesTable(bool force, std::any& prepared);
    void loadAutonomousArchviesTable(bool force, std::any& prepared);
    // Whether a list rebuilds the table whose snapshot is `shown`, and if
    // so its snapshot and texts (on the session's thread, or here).
    static PreparedTable<_archive> prepareTable(const std::vector<hv_archive_short>& archives,
                                                PreparedTable<_archive>::Snapshot shown, bool rebuild,
                                                const QString& yes, const QString& no);
    static PreparedTable<_a_archive>
    prepareAutonomousTable(const std::vector<autonomous_archive_short>& archives,
                           PreparedTable<_a_archive>::Snapshot shown, bool rebuild);
    // Whether the archive `id` chosen earlier is still in the table; tells
    // the user when it is not.
    bool archive_still_listed(const QString& id);
    // True when the service queued the request.
    bool report_queued(const std::string& request, bool (*queued)(const std::string&));
    // Asks whether archive `cell`, named `shown` (its id as the question
    // names it), is to be deleted; the archives that build on it are named,
    // and then No is the default answer. `dependants` are those named.
    bool ask_deletion(const QString& cell, const QString& shown, QStringList& dependants);
    // Under the lock: archive `cell` is still listed, and the archives that
    // build on it are those the question named.
    bool deletion_still_chosen(const QString& cell, const QStringList& dependants);
    // The deletion of archive `shown` is queued; the status bar tells it,
    // and tells again once a list comes without the archive.
    void deletion_queued(const QString& shown);
    // The deletions queued whose archives the list `ids` no longer holds
    // are told done.
    void tell_deletions_done(const QStringList& ids);
    void tell_in_status_bar(const QString& text);
    // Sends `request` and the module settings under the lock once
    // `stillChosen` holds, shows the answer, and follows the task. True
    // when the service added the task.
    bool send_restore_request(const QString& id, const std::string& request,
                              const std::function<bool()>& stillChosen);
    // Tells the service's answer to a restore: as it came when it added a
    // task (true), else as `refused` with the answer under its details.
    bool tell_restore_answer(const std::string& reply, const QString& refused);

    Ui_ArchivesPage* ui;
    model_client_archives_in_repository archives_model;
    std::vector<hv_archive_short> archives;
    // The payload `archives` was decoded from.
    std::shared_ptr<const std::string> archives_payload;
    // The snapshot of the list the table shows.
    PreparedTable<_archive>::Snapshot archive_rows;
    model_client_autonomous_archives autonomous_archives_model;
    std::vector<autonomous_archive_short> autonomous_archives;
    std::shared_ptr<const std::string> autonomous_archives_payload;
    PreparedTable<_a_archive>::Snapshot autonomous_archive_rows;
    // The change time the service reported for the autonomous list shown,
    // and whether that list was fetched after the second of that change had
    // passed (otherwise a later change in the same second carries the same
    // time, and the list is fetched once more).
    std::time_t autonomous_queue_time = 0;
    bool autonomous_queue_settled = false;
    // Where the restores of each resource went in this session.
    RestoreDirectories restore_directories;
    // The archives whose deletion the service queued and the list still
    // held, by their ids without padding.
    QStringList pending_deletions;
};
