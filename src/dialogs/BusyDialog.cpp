/*
 * Holds the caller in a window-modal dialog until the session's wait ends or the user cancels; the
 * session's waitFinished signal closes it, and Cancel is passed on to the session.
 */
#include "BusyDialog.h"

#include "ClientSession.h"

#include <QLabel>

BusyDialog::BusyDialog(QWidget* parent, ClientSession& session, const QString& text)
    : QProgressDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("busyDialog"));
    setWindowTitle(tr("Halvane client manager"));
    auto* label = new QLabel(this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setLabel(label);
    setLabelText(text.isEmpty() ? defaultText() : text);
    setMinimumWidth(420);
    // Minimum and maximum both 0 turn the bar into a busy indicator without a percentage.
    setRange(0, 0);
    setAutoClose(false);
    setAutoReset(false);
    setWindowModality(Qt::WindowModal);
    connect(&session_, &ClientSession::waitFinished, this, [this] {
        // A signal that arrives while the wait is still on leaves the dialog open.
        if (session_.waitOver())
            accept();
    });
    connect(this, &QProgressDialog::canceled, this, [this] { session_.cancelWait(); });
}

void BusyDialog::waitFor(QWidget* parent, ClientSession& session, const QString& text)
{
    if (session.waitOver())
        return;
    BusyDialog dialog(parent, session, text);
    dialog.exec();
}

QString BusyDialog::defaultText()
{
    return tr("Waiting for the Halvane client service to answer...");
}
