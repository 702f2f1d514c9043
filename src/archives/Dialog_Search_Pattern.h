#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class Dialog_Search_Pattern;
}

// Asks for the text to look for in the file names of an archive's file list,
// and whether its case matters.
class Dialog_Search_Pattern : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog_Search_Pattern(QWidget* parent);
    ~Dialog_Search_Pattern() override;

    QString get_pattern() const;
    bool is_case_sensitive() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::Dialog_Search_Pattern* ui;
};
