/*
 * Lists the labels of one report that belong to no row, and lets the user add, change, delete or
 * compose them. Each grid row hides its label id in the first cell; currentId() returns it to the
 * button handlers and to the double click. The work itself is done by other dialogs and by stored
 * procedures, after which refresh() reads the table again. The report is held in two forms:
 * m_report goes to the dialog for a new label, m_key to the query and the composition window.
 */
#include "accounting/reports/bm98seged.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/bm98afej.h"
#include "accounting/reports/bm98cimke.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

Tfrmsegedcimkek::Tfrmsegedcimkek(const QString &reportId, const QString &reportKey, QWidget *parent)
    : TZForm(parent, Qt::Dialog), m_report(reportId.trimmed()), m_key(reportKey.trimmed())
{
    SetName(QStringLiteral("frmsegedcimkek"));
    setWindowTitle(QStringLiteral("Technikai, segéd számító BOX-ok"));
    resize(720, 420);
    auto *outer = new QVBoxLayout(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumnCount(6);
    grid->setHorizontalHeaderLabels({QStringLiteral("BOX azonosito"), QStringLiteral("Cimke szoveg"),
                                     QStringLiteral("Cimke tipus"), QStringLiteral("BOX müvelet"),
                                     QStringLiteral("BOX konstans"), QStringLiteral("Összehasonlításból kimarad")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setVisible(false);
    outer->addWidget(grid, 1);
    RepRegisterButtonRow(this, outer, btnUj, btnModosit, btnTorol, btnKilepes);
    connect(btnUj, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnUjClick(); }); });
    connect(btnModosit, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnModositClick(); }); });
    connect(btnTorol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnTorolClick(); }); });
    connect(btnKilepes, &QAbstractButton::clicked, this, &QDialog::accept);
    // A double click composes the auxiliary BOX.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        // The list is reloaded only if ShowBoxComposition() returns true; with no row selected
        // nothing opens.
        RepGuarded(this, [this] {
            const QString id = currentId();
            if (!id.isEmpty() && ShowBoxComposition(id, m_key))
                refresh();
        });
    });
}

QString Tfrmsegedcimkek::currentId() const
{
    const int row = grid->currentRow();
    // An empty string means that no row is selected, which the handlers check before acting.
    return row >= 0 && grid->item(row, 0) ? grid->item(row, 0)->data(Qt::UserRole).toString() : QString();
}

void Tfrmsegedcimkek::refresh()
{
    TKMDataModule *km = TKMDataModule::Ensure();
    // A null k_bm98_sor_id is what makes a label auxiliary here. Both ids are right-trimmed, so
    // padding on either side does not prevent a match.
    auto q = KMMakeQuery(km ? km->Session() : nullptr,
                         {QStringLiteral("select * from k_bm98_riport_cimke where rtrim(k_bm98fej_id) = rtrim(:pfej) "
                                         "and k_bm98_sor_id is null order by box_azonosito")});
    qiro::Param *p = q->ParamByName(QStringLiteral("pfej"));
    p->dataType = ftString;
    p->value = m_key;
    q->Open();
    grid->setRowCount(0);
    for (q->First(); !q->Eof(); q->Next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        // Has to keep the order and number of the header labels; the loop below and
        // setColumnCount() both count on 6.
        const char *columns[] = {"BOX_AZONOSITO", "CIMKE_SZOVEG", "LABEL_TYPE", "BOX_MUVELET", "BOX_KONSTANS", "NOT_CHK"};
        for (int c = 0; c < 6; ++c)
            grid->setItem(row, c, new QTableWidgetItem(RepFieldText(q.get(), columns[c])));
        // The id has no column of its own, so it travels with the first cell.
        grid->item(row, 0)->setData(Qt::UserRole, RepFieldText(q.get(), "K_BM98_CIMKE_ID").trimmed());
    }
    // The selection goes back to the first row after each reload; the previous one is not kept.
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
    grid->setFocus();
}

void Tfrmsegedcimkek::btnUjClick()
{
    // A label of no row cannot end a cycle.
    EditNewReportLabel(this, m_report, QString(), 0, QString(), false);
    // Runs after a cancelled dialog too, since the dialog's result is not looked at.
    refresh();
}

void Tfrmsegedcimkek::btnModositClick()
{
    const QString id = currentId();
    if (id.isEmpty())
        return;
    EditReportLabel(this, id);
    refresh();
}

void Tfrmsegedcimkek::btnTorolClick()
{
    const QString id = currentId();
    if (id.isEmpty())
        return;
    TDMRepedit *m = TDMRepedit::Ensure();
    const QString refs =
        m->Proc(QStringLiteral("BM98CIMKE_TOROLHETO_E"), {{QStringLiteral("PID"), id}}, QStringLiteral("RESULT"))
            .toString()
            .trimmed();
    // The check returns text naming the BOXes that refer to this label. Empty text means none, and
    // the label is deleted without a question. With "A1" the user is asked about "BOX:A1"; No is
    // the default, and any answer but Yes keeps the label.
    if (!refs.isEmpty() &&
        AppMessageDlg(GetLangText(9200041, QStringLiteral("A cimkére más cimke hivatkozik (BOX:%s). Mégis törölni "
                                                          "akarja?"))
                          .replace(QLatin1String("%s"), refs),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    m->Proc(QStringLiteral("BM98CIMKE_NEW_DEL"), {{QStringLiteral("PID"), id}});
    refresh();
}

void ShowAuxiliaryLabels(const QString &reportId, const QString &reportKey)
{
    Tfrmsegedcimkek window(reportId, reportKey, QApplication::activeWindow());
    // The constructor leaves the grid empty, so it is filled here before the modal loop starts.
    window.refresh();
    window.exec();
}
