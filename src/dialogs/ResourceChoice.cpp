#include "ResourceChoice.h"

#include "hv_module.h"

#include <QLineEdit>

void ResourceChoice::chooseInto(QWidget* parent, QLineEdit* field, const ResourceChooser& chooser,
                                const hv_module& module, Queue* receive, Queue* send)
{
    ResourceChoice choice;
    choice.systemName = QString::fromStdString(module.system_name);
    choice.receiveQueue = receive;
    choice.sendQueue = send;
    if (module.filesystem) {
        if (field->text().isEmpty())
            field->setText(QString::fromStdString(module.default_resource));
        choice.chooser = Chooser::ClientBrowser;
        choice.startPath = field->text();
        choice.browseMode = module.system_name == "block_devices" ? browseBlockDevices : browsePaths;
    } else {
        choice.chooser = Chooser::ModuleSelector;
    }
    // The chooser may be replaced while it runs; this copy stays alive.
    const ResourceChooser running = chooser;
    const std::optional<QString> chosen = running(parent, choice);
    if (chosen)
        field->setText(*chosen);
}
