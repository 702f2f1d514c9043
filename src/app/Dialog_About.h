#pragma once

#include <QDialog>

namespace Ui {
class Dialog_About;
}

// The product, its version, the support contact and the link to the end-user
// licence, which opens in the desktop's browser.
class Dialog_About : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog_About(QWidget* parent = nullptr);
    ~Dialog_About() override;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_pushButton_clicked();

private:
    void showVersion();

    Ui::Dialog_About* ui;
};
