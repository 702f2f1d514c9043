// The choosers the request dialogs open from their "..." buttons: the
// client's own directories and block devices, or a module's resource list,
// both as the client service lists them.

#include "MainWindow.h"

#include "DialogFileSelectorLocal.h"
#include "Dialog_Module_Selector.h"

std::optional<QString> MainWindow::choose_resource(QWidget* parent, const ResourceChoice& choice)
{
    if (choice.chooser == ResourceChoice::Chooser::ClientBrowser) {
        DialogFileSelectorLocal browser(parent, choice.receiveQueue, choice.sendQueue, choice.startPath,
                                        choice.browseMode, choice.runner);
        if (browser.exec() != QDialog::Accepted)
            return std::nullopt;
        return browser.getSelectedPath();
    }
    Dialog_Module_Selector selector(parent, choice.receiveQueue, choice.sendQueue, choice.systemName,
                                    choice.runner);
    if (selector.exec() != QDialog::Accepted)
        return std::nullopt;
    return selector.get_selected_resource();
}
