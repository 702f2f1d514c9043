#include "BusyDialog.h"

#include "ClientSession.h"
#include "WindowInputBlock.h"

#include <QEventLoop>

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
    setRange(0, 0);
    setAutoClose(false);
    setAutoReset(false);
    // Not modal: the window under it keeps its close button (a close then
    // asks whether to give the wait up and end); its other input is held
    // off while the indicator shows (waitFor).
    setWindowModality(Qt::NonModal);
    connect(&session_, &ClientSession::waitFinished, this, [this] {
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
    const WindowInputBlock block(parent ? parent->window() : nullptr, &dialog);
    QEventLoop loop;
    connect(&session, &ClientSession::waitFinished, &loop, [&] {
        if (session.waitOver() || !dialog.isVisible())
            loop.quit();
    });
    connect(&dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    dialog.activateWindow();
    if (!session.waitOver())
        loop.exec();
}

QString BusyDialog::defaultText()
{
    return tr("Waiting for the Halvane client service to answer...");
}
