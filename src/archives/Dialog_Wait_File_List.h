#pragma once

#include "FileListingReceiver.h"
#include "MessageChannel.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <boost/interprocess/ipc/message_queue.hpp>

#include <memory>

namespace Ui {
class Dialog_Wait_File_List;
}

// Waits for an archive's file listing after the request has gone out. A
// listing that comes at once is taken without a word; otherwise this busy
// indicator shows what is happening, keeps the windows painting, and lets
// the user give up with Cancel. The wait for the service to start answering
// is bounded (SystemLayout::listingWaitSeconds), each message after that by
// the exchange deadline.
class Dialog_Wait_File_List : public QDialog
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Received,
        Cancelled,
        // Nothing, or not the whole listing, came in time.
        TimedOut,
        // What came was not a listing's length or payload.
        Failed,
    };

    Dialog_Wait_File_List(QWidget* parent, boost::interprocess::message_queue* receiveQueue,
                          boost::interprocess::message_queue* sendQueue, const QString& id);
    ~Dialog_Wait_File_List() override;

    Outcome receive();
    // After Received: the listing's lines; false when they do not decode.
    bool takeLines(FileListing& lines) { return receiver->takeLines(lines); }
    // After Cancelled: the transfer under way, with its connection, for
    // whoever takes the rest of it off the queue; it keeps nothing of the
    // listing any more.
    std::unique_ptr<FileListingReceiver> takeAbandonedTransfer();

protected:
    void changeEvent(QEvent* event) override;

private:
    void pollListing();
    void showProgress();

    Ui::Dialog_Wait_File_List* ui;
    std::unique_ptr<FileListingReceiver> receiver;
    QString archive_id;
    QTimer timer;
    Outcome outcome = Outcome::Cancelled;
};
