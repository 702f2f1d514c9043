#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class Dialog_About;
}

// The product, its version, the support contact, the rights holder, the
// author and the years, and the link to the end user license installed with
// the manager, which opens in the desktop's viewer for HTML.
class Dialog_About : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog_About(QWidget* parent = nullptr);
    ~Dialog_About() override;

    // The installed end user license document.
    static QString licencePath();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_pushButton_clicked();
    // Opens the installed license document, or tells the user why it
    // cannot: whatever the link names, only that document is opened.
    void on_labelEULA_linkActivated(const QString& link);

private:
    void showVersion();

    Ui::Dialog_About* ui;
};
