/*
 * Drives a FileListingReceiver until the listing is complete, fails, times out or is given up.
 * receive() first polls without a window; if the transfer is still pending, it runs the dialog
 * modally while a timer calls pollListing, which updates the progress and closes the dialog at the
 * end. After a cancel, takeAbandonedTransfer hands the receiver over, and the dialog has none from
 * then on.
 */
#include "Dialog_Wait_File_List.h"
#include "ui_Dialog_Wait_File_List.h"

#include "SystemLayout.h"

#include <QEvent>
#include <QLocale>

namespace {

// A listing that comes within this time shows no busy indicator at all.
constexpr int quietMilliseconds = 400;
// How long one turn of the wait may keep the windows from painting.
constexpr int turnMilliseconds = 25;

Dialog_Wait_File_List::Outcome outcomeOf(FileListingReceiver::State state)
{
    switch (state) {
    case FileListingReceiver::State::Complete:
        return Dialog_Wait_File_List::Outcome::Received;
    case FileListingReceiver::State::TimedOut:
        return Dialog_Wait_File_List::Outcome::TimedOut;
    case FileListingReceiver::State::Failed:
        return Dialog_Wait_File_List::Outcome::Failed;
    default:
        return Dialog_Wait_File_List::Outcome::Cancelled;
    }
}

// In MiB, written as the interface language writes numbers (the default
// locale follows it).
QString megabytes(unsigned long long bytes)
{
    // For example, 1,572,864 bytes give 1.5, with the decimal sign of the locale.
    return QLocale().toString(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

} // namespace

Dialog_Wait_File_List::Dialog_Wait_File_List(QWidget* parent,
                                             boost::interprocess::message_queue* receiveQueue,
                                             boost::interprocess::message_queue* sendQueue, const QString& id)
    : QDialog(parent), ui(new Ui::Dialog_Wait_File_List),
      receiver(std::make_unique<FileListingReceiver>(
          std::make_unique<MessageChannel>(receiveQueue, sendQueue), SystemLayout::listingWaitSeconds())),
      archive_id(id)
{
    ui->setupUi(this);
    // A zero interval fires each time the event loop has dealt with its waiting events, so
    // painting and the Cancel button get their turn between polls.
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, &Dialog_Wait_File_List::pollListing);
}

Dialog_Wait_File_List::~Dialog_Wait_File_List()
{
    delete ui;
}

Dialog_Wait_File_List::Outcome Dialog_Wait_File_List::receive()
{
    receiver->poll(quietMilliseconds);
    if (!receiver->pending())
        return outcomeOf(receiver->state());
    showProgress();
    // Cancel and Escape reject the dialog without passing through pollListing, so the outcome must
    // already say Cancelled before exec().
    outcome = Outcome::Cancelled;
    timer.start();
    const int result = exec();
    // After a cancel the timer is still running; a later tick would poll a receiver that may have
    // been handed away.
    timer.stop();
    return result == QDialog::Accepted ? Outcome::Received : outcome;
}

std::unique_ptr<FileListingReceiver> Dialog_Wait_File_List::takeAbandonedTransfer()
{
    // The outcome alone is not enough: when receive() ends in its quiet phase it leaves the member
    // at Cancelled, and only pending() shows that nothing is left to take over.
    if (outcome != Outcome::Cancelled || !receiver || !receiver->pending())
        return nullptr;
    receiver->discard();
    return std::move(receiver);
}

void Dialog_Wait_File_List::pollListing()
{
    const FileListingReceiver::State state = receiver->poll(turnMilliseconds);
    if (receiver->pending()) {
        showProgress();
        return;
    }
    timer.stop();
    outcome = outcomeOf(state);
    if (outcome == Outcome::Received)
        accept();
    else
        reject();
}

void Dialog_Wait_File_List::showProgress()
{
    // A language change can still lead here after the receiver was handed over.
    if (!receiver)
        return;
    QString text;
    if (receiver->state() == FileListingReceiver::State::WaitingForLength) {
        const int seconds = receiver->elapsedSeconds();
        text = tr("The client service is listing the files of archive ID: %1").arg(archive_id) +
               QLatin1Char('\n') +
               tr("Waiting for %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    } else {
        text = tr("Receiving the list of files of archive ID: %1").arg(archive_id) + QLatin1Char('\n') +
               tr("%1 MB of %2 MB")
                   .arg(megabytes(receiver->receivedBytes()), megabytes(receiver->expectedBytes()));
        // A progress bar with a maximum of 0 only shows that it is busy; once the length is known
        // it counts in thousandths.
        if (ui->progressBar->maximum() == 0)
            ui->progressBar->setRange(0, 1000);
        // At least 1, so that an expected size of zero does not divide by zero. Multiplying first
        // keeps the fraction in whole numbers: 5 MiB of 20 MiB gives 250.
        const unsigned long long expected = std::max<unsigned long long>(1, receiver->expectedBytes());
        ui->progressBar->setValue(static_cast<int>(
            std::min<unsigned long long>(1000, receiver->receivedBytes() * 1000 / expected)));
    }
    // Many polls yield the same text, and setting it only on a change spares the label needless
    // updates.
    if (ui->label->text() != text)
        ui->label->setText(text);
}

void Dialog_Wait_File_List::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // This puts the form's own texts back, so the progress text has to be written again after
        // it.
        ui->retranslateUi(this);
        showProgress();
    }
}
