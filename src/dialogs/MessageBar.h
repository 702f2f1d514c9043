#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

class QLabel;
class QToolButton;

// A message inside the window that waits for nobody: what went wrong while
// the window goes on with its work. A warning sign and the words, the raw
// words of the service or the queue (when there are any) behind "Show
// details", and a button that closes it. Each message told since the bar
// last went is shown, one a line. Shown, it takes the keyboard from nobody;
// its buttons are reached with Tab.
class MessageBar : public QFrame
{
    Q_OBJECT

public:
    explicit MessageBar(QWidget* parent = nullptr);

    // Adds a message and shows the bar.
    void tell(const QString& text, const QString& details = QString());
    // Hides the bar and forgets its messages.
    void dismiss();

    // The messages shown, one a line, and their details.
    QString text() const { return texts_.join(QLatin1Char('\n')); }
    QString details() const { return details_.join(QLatin1Char('\n')); }
    bool detailsShown() const;

signals:
    // A message was added.
    void told(const QString& text, const QString& details);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showDetails(bool shown);
    void retranslate();

    QLabel* icon_;
    QLabel* text_;
    QLabel* details_text_;
    QToolButton* details_button_;
    QToolButton* close_button_;
    QStringList texts_;
    QStringList details_;
};
