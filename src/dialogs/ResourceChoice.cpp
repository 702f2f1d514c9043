/*
 * Finds out how a module's resource is to be picked, runs a chooser and puts its answer in a line
 * edit. chooseInto() has forModule() describe the choice and passes that to the chooser it was
 * given; choose() can serve as one and opens the matching dialog. A cancelled dialog gives
 * nullopt, which leaves the field alone.
 */
#include "ResourceChoice.h"

#include "DialogFileSelectorLocal.h"
#include "Dialog_Module_Selector.h"
#include "hv_module.h"

#include <QLineEdit>

ResourceChoice ResourceChoice::forModule(const hv_module& module, const QString& start, Queue* receive,
                                         Queue* send, ExchangeRunner* runner)
{
    ResourceChoice choice;
    choice.systemName = QString::fromStdString(module.system_name);
    choice.receiveQueue = receive;
    choice.sendQueue = send;
    choice.runner = runner;
    if (module.filesystem) {
        choice.chooser = Chooser::ClientBrowser;
        choice.startPath = start;
        choice.browseMode = module.system_name == "block_devices" ? browseBlockDevices : browsePaths;
    } else {
        choice.chooser = Chooser::ModuleSelector;
    }
    return choice;
}

void ResourceChoice::chooseInto(QWidget* parent, QLineEdit* field, const ResourceChooser& chooser,
                                const hv_module& module, Queue* receive, Queue* send, ExchangeRunner* runner)
{
    // Has to precede forModule(), which takes the field's text as the start path. The default
    // stays in the field even if the user then cancels.
    if (module.filesystem && field->text().isEmpty())
        field->setText(QString::fromStdString(module.default_resource));
    const ResourceChoice choice = forModule(module, field->text(), receive, send, runner);
    // The chooser may be replaced while it runs; this copy stays alive.
    const ResourceChooser running = chooser;
    const std::optional<QString> chosen = running(parent, choice);
    // An empty string still counts as chosen: Ok in the module selector with no current row clears
    // the field.
    if (chosen)
        field->setText(*chosen);
}

std::optional<QString> ResourceChoice::choose(QWidget* parent, const ResourceChoice& choice)
{
    if (choice.chooser == ResourceChoice::Chooser::ClientBrowser) {
        DialogFileSelectorLocal browser(parent, choice.receiveQueue, choice.sendQueue, choice.startPath,
                                        choice.browseMode, choice.runner);
        if (browser.exec() != QDialog::Accepted)
            return std::nullopt;
        return browser.getSelectedPath();
    }
    // The constructor itself exchanges messages with the service, so errors can appear before
    // exec().
    Dialog_Module_Selector selector(parent, choice.receiveQueue, choice.sendQueue, choice.systemName,
                                    choice.runner);
    if (selector.exec() != QDialog::Accepted)
        return std::nullopt;
    return selector.get_selected_resource();
}
