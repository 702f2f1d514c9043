#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

namespace Ui {
class Error_Dialog;
}

// Reports a failure. The caller composes and translates the message; the
// text browser shows it as plain text or, when it looks like HTML, formatted,
// wrapped (a long path too) and scrolling when the dialog, which grows with
// the message, reaches the size of the screen. What the service or the
// queue said in its own words, when there is any, waits below it behind
// "Show details", as it came.
class Error_Dialog : public QDialog
{
    Q_OBJECT

public:
    Error_Dialog(QWidget* parent, const QString& text, const QString& details = QString());
    ~Error_Dialog() override;

    // The raw words behind "Show details"; empty: no such button.
    void setDetails(const QString& details);
    QString details() const { return details_; }
    bool detailsShown() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_pushButton_clicked();
    void on_detailsButton_toggled(bool shown);

private:
    void showDetailsButtonText();

    Ui::Error_Dialog* ui;
    // The form's size: that of a short message.
    QSize usual;
    QString details_;
    // How much taller the dialog became to show the details.
    int detailsGrowth_ = 0;
};
