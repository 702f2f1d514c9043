#include "TabPage.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTableView>

namespace {

constexpr int resizePrecisionRows = 200;

} // namespace

TabPage::TabPage(QWidget* parent) : QWidget(parent) {}

void TabPage::attach(ServiceOperations& operations, ServiceCapabilities& capabilities)
{
    operations_ = &operations;
    capabilities_ = &capabilities;
}

void TabPage::commonViewSettings(QTableView* view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->selectRow(0);
    // A column takes the width of the rows in view and of a few hundred
    // more, not of the thousand Qt reads by default: a table of long lists
    // is rebuilt often, and each row read for it costs the window's thread.
    view->horizontalHeader()->setResizeContentsPrecision(resizePrecisionRows);
    view->resizeColumnsToContents();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    // The rows come in the service's order: no heading claims to sort them
    // until the user sorts by one.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
}

bool TabPage::hasSelection(const QAbstractItemView* view)
{
    return view->selectionModel() && view->selectionModel()->hasSelection();
}

QStringList TabPage::headerTexts(const char* const* texts, std::size_t count) const
{
    // The texts are marked in the context of the page's own class.
    QStringList labels;
    for (std::size_t i = 0; i < count; ++i)
        labels << QCoreApplication::translate(metaObject()->className(), texts[i]);
    return labels;
}
