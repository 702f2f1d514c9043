#include "DialogAnswers.h"

#include "ModalDriver.h"

#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

std::function<void(QWidget*)> DialogAnswers::typePassword(const QString& text)
{
    return [text](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(text);
        ModalDriver::press(dialog, QStringLiteral("OK"));
    };
}

std::function<void(QWidget*)> DialogAnswers::chooseDirectory(const QString& path)
{
    return [path](QWidget* dialog) {
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        // The tree must show a QFileSystemModel directly, since a proxy model would make this cast
        // null.
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        tree->setCurrentIndex(model->index(path));
        ModalDriver::press(dialog, QStringLiteral("OK"));
    };
}

void DialogAnswers::pressEnter(QWidget* dialog)
{
    QWidget* focus = dialog->focusWidget();
    QTest::keyClick(focus ? focus : dialog, Qt::Key_Return);
}
