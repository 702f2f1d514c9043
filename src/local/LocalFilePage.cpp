/*
 * Supplies the steps a page needs to edit a local file: tracking unsaved edits, tracing rows back
 * to the lines they were read from, and replacing the file on disk. A derived page implements
 * save() and can pass its new content to write_local_file(), which asks its questions, makes the
 * copy and only then writes. Errors and resource choices go through operations_, module lookups
 * through capabilities_.
 */
#include "LocalFilePage.h"

#include "ClientSession.h"
#include "DialogYesNo.h"
#include "ResourceChoice.h"
#include "ServiceCapabilities.h"
#include "ServiceOperations.h"

#include <QAbstractItemView>
#include <QDateTime>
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
    ClientSession& session = operations_->session();
    const ResourceChoice choice = ResourceChoice::forModule(module, start, session.queues().receiveQueue(),
                                                            session.queues().sendQueue(), &session);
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

LocalFilePage::SaveOutcome
LocalFilePage::write_local_file(const QString& path, const QByteArray& content, const QString& lossyQuestion,
                                const std::function<QString(const QString&)>& copyFailure)
{
    // Asked before the disk is touched, so a no leaves neither a copy nor a changed file.
    if (!lossyQuestion.isEmpty()) {
        DialogYesNo ask(window(), lossyQuestion);
        if (ask.exec() != QDialog::Accepted)
            return SaveOutcome::Failed;
    }

    // The copy is on the disk before the file is touched; without one, the
    // file is written only when the user agrees.
    QString copy;
    // A file that doesn't exist yet has nothing to copy, so `copy` stays empty and no question is
    // asked.
    if (QFileInfo::exists(path)) {
        const QString backup = LocalPolicyFile::backupPath(path, QDateTime::currentDateTime());
        QString reason;
        // The copy is created only under an unused name. Names differ by the second, so a second
        // save within the same second fails here and leads to the question below.
        if (LocalPolicyFile::copy(path, backup, &reason)) {
            copy = backup;
        } else {
            DialogYesNo ask(window(), copyFailure(backup) + QStringLiteral(" (") + reason +
                                          QStringLiteral(")\n\n") +
                                          tr("Write the file without a copy of what it holds now?"));
            if (ask.exec() != QDialog::Accepted)
                return SaveOutcome::Failed;
        }
    }

    QString reason;
    QString restoreReason;
    const QString failure = tr("Can't write: ") + path + QStringLiteral(" (") + QStringLiteral("%1") +
                            QStringLiteral(")");
    switch (LocalPolicyFile::write(path, content, &reason, &restoreReason)) {
    case LocalPolicyFile::WriteResult::CannotOpen:
        showError(tr("Can't open: ") + path);
        return SaveOutcome::Failed;
    case LocalPolicyFile::WriteResult::WriteFailed:
        showError(failure.arg(reason) + QLatin1Char(' ') +
                  (copy.isEmpty() ? tr("The file holds what it held before.")
                                  : tr("The file holds what it held before; its copy is %1.").arg(copy)));
        return SaveOutcome::Failed;
    // The file may now mix old and new bytes, so the message names the copy, if there is one, as
    // the place where the old content remains.
    case LocalPolicyFile::WriteResult::LeftPartlyWritten:
        showError(failure.arg(reason) + QLatin1Char(' ') +
                  tr("What the file held before could not be put back (%1).").arg(restoreReason) +
                  QLatin1Char(' ') +
                  (copy.isEmpty() ? tr("There is no copy of it.") : tr("Its copy is %1.").arg(copy)));
        return SaveOutcome::Failed;
    case LocalPolicyFile::WriteResult::Ok:
        break;
    }
    // changed_ is left as it was; clearing the mark through setChanged() is up to the caller.
    return SaveOutcome::Saved;
}
