#pragma once

#include <QString>

#include <functional>

class QWidget;

// Answers for ModalDriver::handleNext that fill in a dialog the way a user
// would before pressing its button.
class DialogAnswers
{
public:
    // The password prompt: types `text` and presses OK.
    static std::function<void(QWidget*)> typePassword(const QString& text);
    // The directory chooser: makes `path` the chosen entry and presses OK.
    static std::function<void(QWidget*)> chooseDirectory(const QString& path);
    // Presses Enter where the keyboard focus is in `dialog` (the dialog
    // itself when nothing in it has the focus), as a user would.
    static void pressEnter(QWidget* dialog);
};
