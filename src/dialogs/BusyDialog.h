#pragma once

#include <QProgressDialog>
#include <QString>

class ClientSession;

// The busy indicator of an exchange the user waits for: shown when the
// client service has not answered within a moment, it keeps the window
// painting and lets the user give up with Cancel. It closes by itself when
// the answer is in.
class BusyDialog : public QProgressDialog
{
    Q_OBJECT

public:
    BusyDialog(QWidget* parent, ClientSession& session, const QString& text);

    // Shows the indicator over `parent` until the wait of `session` is over
    // or the user gives it up; the input to `parent`'s window is held off
    // meanwhile, all but its close button.
    static void waitFor(QWidget* parent, ClientSession& session, const QString& text);

    // What the indicator says when the caller does not say what it waits
    // for.
    static QString defaultText();

private:
    ClientSession& session_;
};
