/*
 * Supplies the print-format windows with the pieces they share: list grids, named buttons, an
 * OK/Cancel row, check cells and the application session. No state is kept between calls. The
 * widgets take the parent passed in, so Qt's parent ownership deletes them, while the row layout
 * and the check cell are returned without an owner and have to be added to a layout or a table by
 * the caller.
 */
#include "documents/formats/formatwidgets.h"

#include "controls/zbuttons.h"
#include "base/langtext.h"
#include "shell/datamod.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

TZRpcClientDBSession *FormatSession()
{
    return Tdata_mod::Instance() ? Tdata_mod::Instance()->GetAppSession() : nullptr;
}

QTableWidget *FormatGrid(QWidget *parent, const QStringList &captions)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumnCount(int(captions.size()));
    grid->setHorizontalHeaderLabels(captions);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    return grid;
}

QPushButton *FormatButton(QWidget *parent, const char *name, const QString &text)
{
    return NamedButton<QPushButton>(parent, name, text);
}

QHBoxLayout *FormatOkCancelRow(QWidget *parent, QPushButton *&ok, QPushButton *&cancel, const QString &okText)
{
    ok = new QPushButton(okText, parent);
    ok->setObjectName(QStringLiteral("b_ok"));
    ok->setDefault(true);
    cancel = new QPushButton(GetLangText(1000149, QStringLiteral("&Mégsem")), parent);
    cancel->setObjectName(QStringLiteral("b_cancel"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QTableWidgetItem *FormatCheckItem(bool checked)
{
    auto *item = new QTableWidgetItem;
    // Without Qt::ItemIsUserCheckable in these flags a click cannot toggle the mark, so the cell
    // displays a state and offers no way to change it.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}
