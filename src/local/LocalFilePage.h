#pragma once

#include "LocalPolicyFile.h"
#include "TabPage.h"
#include "hv_module.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QAbstractItemView;
class QStandardItem;

// What the two local tabs share: each shows a file that is the client's
// own, typed by administrators and read by the client service by itself.
// The tab shows what the file holds whether or not the service answers; a
// save writes back, byte for byte, every line the user did not edit, and a
// save that fails leaves the file as it was. What the user types is kept on
// screen until it is saved or dropped, and is never dropped without a
// question.
class LocalFilePage : public TabPage
{
    Q_OBJECT

public:
    using TabPage::TabPage;

    bool hasPendingEdits() const override { return changed_; }
    bool savePendingEdits() override;

protected:
    // The outcome of a save.
    enum class SaveOutcome
    {
        Saved,
        // The user answered no: the edits are dropped and the file shown.
        Dropped,
        // Nothing was written; the edits and the mark stay.
        Failed,
    };
    virtual SaveOutcome save() = 0;

    // Writes `content` over the local file at `path` after a copy of the
    // old one (`copyFailure` gives the message, from the copy's name, when
    // that fails, and the user is asked whether to write without one),
    // provided the file still holds what `expected` holds; when it does not,
    // the user is asked whether to write over what it holds now. A
    // non-empty `lossyQuestion` is asked first.
    SaveOutcome write_local_file(const QString& path, const LocalPolicyFile::Reading& expected,
                                 const QByteArray& content, const QString& lossyQuestion,
                                 const std::function<QString(const QString&)>& copyFailure);

    // The edits were made (true), or saved or dropped (false); the tab's
    // title follows.
    void setChanged(bool changed);
    void showError(const QString& text);
    // The chooser of a resource of `module`, started at `start`, over the
    // connection of the operation under way; nothing when cancelled.
    std::optional<QString> chooseResource(const hv_module& module, const QString& start);
    // The module whose name (as shown) is `name`, or null.
    const hv_module* module_named(const QString& name) const;

    // Where a row (the item of its first column) keeps the index of the line
    // it was read from in the reading the view was filled from; a new row
    // has none.
    static constexpr int SourceRole = Qt::UserRole + 1;
    static int sourceOf(const QStandardItem* item);
    // Whether the user is typing into a cell of `view`: its content is not
    // replaced meanwhile.
    static bool editorOpen(const QAbstractItemView* view);
    // Whether the file on disk is no longer the one `shown` was read from.
    static bool changedSince(const LocalPolicyFile::Reading& shown, const LocalPolicyFile::Reading& now);
    // Whether a line that a save writes anew was read from bytes that are
    // not UTF-8: they are not kept.
    static bool rewritesBytesNotRead(const LocalPolicyFile::Reading& base, int source);

    // Why a file that could not be read whole is not written.
    static QString readOnlyReason(const QString& path);
    // Says once, until the file is read whole again, that only the
    // beginning of it is shown and that it is not written.
    void tellIfIncomplete(const QString& path, const LocalPolicyFile::Reading& reading);

    bool changed_ = false;

private:
    QString told_incomplete_;
};
