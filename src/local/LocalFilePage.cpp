#include "LocalFilePage.h"

#include "ClientSession.h"
#include "DialogLink.h"
#include "DialogYesNo.h"
#include "LocalFileSave.h"
#include "ResourceChoice.h"
#include "ServiceCapabilities.h"
#include "ServiceOperations.h"
#include "UserSettingsFile.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QStandardItem>

bool LocalFilePage::savePendingEdits()
{
    if (!changed_)
        return true;
    // Dropped counts as success too: the user has decided, so no edits are left to hold the caller
    // back.
    return save() != SaveOutcome::Failed;
}

void LocalFilePage::setChanged(bool changed)
{
    changed_ = changed;
    emit pendingEditsChanged();
}

void LocalFilePage::showError(const QString& text)
{
    operations_->showError(text);
}

const hv_module* LocalFilePage::module_named(const QString& name) const
{
    for (const hv_module& module : capabilities_->modules()) {
        if (QString::fromStdString(module.name) == name)
            return &module;
    }
    return nullptr;
}

std::optional<QString> LocalFilePage::chooseResource(const hv_module& module, const QString& start)
{
    if (!operations_->session().hasLock())
        return std::nullopt;
    // The chooser stays open while the user browses: each of its listings
    // takes the lock for itself.
    DialogLink link(*operations_);
    if (!link)
        return std::nullopt;
    const ResourceChoice choice =
        ResourceChoice::forModule(module, start, link.receiveQueue(), link.sendQueue(), &link);
    return operations_->resourceChooser()(window(), choice);
}

int LocalFilePage::sourceOf(const QStandardItem* item)
{
    const QVariant source = item ? item->data(SourceRole) : QVariant();
    // -1 stands for no source line, whether the item is null or the row is new;
    // rewritesBytesNotRead() relies on it being negative.
    return source.isValid() ? source.toInt() : -1;
}

bool LocalFilePage::editorOpen(const QAbstractItemView* view)
{
    for (const QWidget* editor : view->viewport()->findChildren<QWidget*>()) {
        // An editor that is hidden but not yet deleted is still a child of the viewport and must
        // not count.
        if (editor->isVisible())
            return true;
    }
    return false;
}

bool LocalFilePage::changedSince(const LocalPolicyFile::Reading& shown, const LocalPolicyFile::Reading& now)
{
    // Existence is compared apart from the bytes, since a missing file and an empty one both read
    // as no bytes.
    return now.exists != shown.exists || now.bytes != shown.bytes;
}

bool LocalFilePage::rewritesBytesNotRead(const LocalPolicyFile::Reading& base, int source)
{
    if (source < 0)
        return false;
    // `source` indexes the entries, and lineOf turns it into an index of the raw lines, which also
    // count comments and blanks. An unknown source ends as an empty array, which compares equal
    // and gives false.
    const QByteArray raw = base.rawLines.value(base.lineOf.value(source, -1));
    // Bytes that are not UTF-8 don't survive the round trip: a lone 0xE9 decodes to the
    // replacement character and comes back as the three bytes EF BF BD.
    return QString::fromUtf8(raw).toUtf8() != raw;
}

QString LocalFilePage::readOnlyReason(const QString& path)
{
    return tr("%1 could not be read whole (it is larger than %2 MiB, is not a plain file, or reading it "
              "failed): saving it would leave out what was not read.")
        .arg(path)
        .arg(LocalPolicyFile::maximumFileBytes / (1024 * 1024));
}

void LocalFilePage::tellIfIncomplete(const QString& path, const LocalPolicyFile::Reading& reading)
{
    if (!reading.opened || reading.complete) {
        if (told_incomplete_ == path)
            told_incomplete_.clear();
        return;
    }
    if (told_incomplete_ == path)
        return;
    told_incomplete_ = path;
    showError(readOnlyReason(path) + QLatin1Char(' ') + tr("Only its beginning is shown, and it is not saved."));
}

LocalFilePage::SaveOutcome LocalFilePage::write_local_file(const QString& path,
                                                           const LocalPolicyFile::Reading& expected,
                                                           const QByteArray& content, const QString& lossyQuestion,
                                                           const std::function<QString(const QString&)>& copyFailure)
{
    if (!lossyQuestion.isEmpty()) {
        DialogYesNo ask(window(), lossyQuestion);
        if (ask.exec() != QDialog::Accepted)
            return SaveOutcome::Failed;
    }

    LocalFileSave::Options options;
    options.keptCopies = UserSettingsFile::keptCopies(UserSettingsFile::read());
    // The window waits for another manager's save: one takes a fraction of
    // a second even for a large file, so one that takes longer is stuck.
    options.lockWaitMilliseconds = 2000;
    LocalPolicyFile::Reading writtenOver = expected;
    // Every question is asked with no save under way: the save that follows
    // an answer checks the file again.
    for (;;) {
        const LocalFileSave::Result result = LocalFileSave::save(path, writtenOver, content, options);
        const QString failure = tr("Can't write: ") + path + QStringLiteral(" (") + result.reason +
                                QStringLiteral(")");
        switch (result.outcome) {
        case LocalFileSave::Outcome::Saved:
            return SaveOutcome::Saved;
        case LocalFileSave::Outcome::ChangedOnDisk: {
            // A file removed meanwhile leaves no change for a copy to keep.
            const QString change =
                result.current.exists
                    ? tr("%1 was changed on disk while it was being saved, by another save or by hand. Saving "
                         "writes your changes over that change; the copy of the file keeps it.")
                              .arg(path) +
                          QStringLiteral("\n\n") + tr("Save your changes over it?")
                    : tr("%1 was removed while it was being saved, by another program or by hand. Saving makes "
                         "it again with your changes.")
                              .arg(path) +
                          QStringLiteral("\n\n") + tr("Save your changes?");
            DialogYesNo ask(window(), change);
            if (ask.exec() != QDialog::Accepted)
                return SaveOutcome::Failed;
            writtenOver = result.current;
            continue;
        }
        case LocalFileSave::Outcome::Busy:
            showError(tr("Another save of a file in %1 did not end in time. Nothing was written; try again in a "
                         "moment.")
                          .arg(QFileInfo(path).absolutePath()));
            return SaveOutcome::Failed;
        case LocalFileSave::Outcome::CannotRead:
            showError(tr("Can't read %1 whole, so what it holds now cannot be kept. Nothing was written.")
                          .arg(path));
            return SaveOutcome::Failed;
        case LocalFileSave::Outcome::CopyFailed: {
            DialogYesNo ask(window(), copyFailure(result.copyPath) + QStringLiteral(" (") + result.reason +
                                          QStringLiteral(")\n\n") +
                                          tr("Write the file without a copy of what it holds now?"));
            if (ask.exec() != QDialog::Accepted)
                return SaveOutcome::Failed;
            options.withoutCopy = true;
            continue;
        }
        case LocalFileSave::Outcome::CannotOpen:
            showError(tr("Can't open: ") + path);
            return SaveOutcome::Failed;
        case LocalFileSave::Outcome::WriteFailed:
            showError(failure + QLatin1Char(' ') +
                      (result.copyPath.isEmpty()
                           ? tr("The file holds what it held before.")
                           : tr("The file holds what it held before; its copy is %1.").arg(result.copyPath)));
            return SaveOutcome::Failed;
        case LocalFileSave::Outcome::LeftPartlyWritten:
            showError(failure + QLatin1Char(' ') +
                      tr("What the file held before could not be put back (%1).").arg(result.restoreReason) +
                      QLatin1Char(' ') +
                      (result.copyPath.isEmpty() ? tr("There is no copy of it.")
                                                 : tr("Its copy is %1.").arg(result.copyPath)));
            return SaveOutcome::Failed;
        }
        return SaveOutcome::Failed;
    }
}
