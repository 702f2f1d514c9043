#include "Error_Dialog.h"
#include "ui_Error_Dialog.h"

#include "MessageFit.h"

#include <QEvent>
#include <QShowEvent>

Error_Dialog::Error_Dialog(QWidget* parent, const QString& text, const QString& details)
    : QDialog(parent), ui(new Ui::Error_Dialog)
{
    ui->setupUi(this);
    usual = size();
    MessageFit::setUpMessageArea(ui->textBrowser);
    MessageFit::setUpMessageArea(ui->detailsBrowser);
    ui->detailsBrowser->setVisible(false);
    // Enter still closes the dialog, whichever of its parts has the focus.
    ui->pushButton->setDefault(true);
    ui->detailsButton->setAutoDefault(false);
    ui->textBrowser->setText(text);
    setDetails(details);
    MessageFit::fitMessageDialog(this, ui->textBrowser, usual);
}

Error_Dialog::~Error_Dialog()
{
    delete ui;
}

void Error_Dialog::setDetails(const QString& details)
{
    details_ = details;
    // The service's words are shown as they came, never read as HTML.
    ui->detailsBrowser->setPlainText(details);
    ui->detailsButton->setVisible(!details.isEmpty());
    if (details.isEmpty())
        ui->detailsButton->setChecked(false);
}

bool Error_Dialog::detailsShown() const
{
    return ui->detailsButton->isChecked();
}

void Error_Dialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The form has no text of its own in the browsers, so the message and
    // its details survive the re-texting.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showDetailsButtonText();
    }
}

void Error_Dialog::showEvent(QShowEvent* event)
{
    // Fitted again for the screen it shows on now, before it is placed
    // there.
    if (!event->spontaneous() && !detailsShown())
        MessageFit::fitMessageDialog(this, ui->textBrowser, usual);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        MessageFit::placeShown(this);
}

void Error_Dialog::on_pushButton_clicked()
{
    close();
}

void Error_Dialog::on_detailsButton_toggled(bool shown)
{
    showDetailsButtonText();
    if (shown == ui->detailsBrowser->isVisible())
        return;
    if (shown) {
        // The details take what they need, up to a third of the screen; the
        // dialog grows by that, as far as the screen lets it.
        const int wanted = qMin(MessageFit::heightFor(ui->detailsBrowser, ui->textBrowser->width()),
                                MessageFit::largestSize(this).height() / 3);
        // No taller than they need: the message keeps the rest.
        ui->detailsBrowser->setMaximumHeight(wanted);
        ui->detailsBrowser->setMinimumHeight(qMin(wanted, fontMetrics().height() * 3));
        ui->detailsBrowser->setVisible(true);
        const int grown = qMin(height() + wanted + layout()->spacing(), maximumHeight());
        detailsGrowth_ = grown - height();
        resize(width(), grown);
    } else {
        ui->detailsBrowser->setVisible(false);
        resize(width(), qMax(minimumHeight(), height() - detailsGrowth_));
        detailsGrowth_ = 0;
    }
}

void Error_Dialog::showDetailsButtonText()
{
    ui->detailsButton->setText(detailsShown() ? tr("Hide details") : tr("Show details"));
}
