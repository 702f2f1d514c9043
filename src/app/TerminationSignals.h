#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in the terminal, the
// terminal closed) told to the event loop instead of ending the process
// where it stands: the program then ends the way its window's close does,
// with its edits offered for saving and the exchange lock given back. The
// handler only writes the signal's number to a pipe; the notifier reads it
// on the thread of this object. One object at a time; its end restores
// the default actions.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Whether the handlers are in place (the pipe could be made).
    bool installed() const { return notifier_ != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};
