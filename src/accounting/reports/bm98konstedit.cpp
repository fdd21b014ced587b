/*
 * Shows and edits the rows of agazati_adatsorok whose type is 'C' in a modal window. refresh()
 * fills the grid and hides each row's adat_id in its first cell, where currentId() finds it again
 * for updates and delete marks. edit() copies the current row, or blanks, into a panel below the
 * grid and locks the rest; felir() writes the panel to the database and closePanel() unlocks. Both
 * writing methods end in refresh(), so the grid shows what the table holds. The constructor loads
 * no data, so refresh() has to run before the window is opened.
 */
#include "accounting/reports/bm98konstedit.h"

#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmBmiKonsteditor::TFrmBmiKonsteditor(QWidget *parent) : TZForm(parent, Qt::Dialog)
{
    SetName(QStringLiteral("FrmBmiKonsteditor"));
    setWindowTitle(GetLangText(9200053, QStringLiteral("Konstans adatsorok")));
    resize(640, 420);
    auto *outer = new QVBoxLayout(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels({QStringLiteral("Megnevezés"), QStringLiteral("Mérték"),
                                     QStringLiteral("Modul azonosító"), QStringLiteral("Státusz")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(grid, 1);
    editPanel = new QWidget(this);
    auto *form = new QFormLayout(editPanel);
    edMegnevezes = new QLineEdit(editPanel);
    edMegnevezes->setObjectName(QStringLiteral("edMegnevezes"));
    edMegnevezes->setMaxLength(60);
    edMertek = new QLineEdit(editPanel);
    edMertek->setObjectName(QStringLiteral("edMertek"));
    edMertek->setMaxLength(20);
    edModul = new QLineEdit(editPanel);
    edModul->setObjectName(QStringLiteral("edModul"));
    // The module id is the program's own mark: never typed.
    edModul->setEnabled(false);
    form->addRow(QStringLiteral("Megnevezés"), edMegnevezes);
    form->addRow(QStringLiteral("Mérték"), edMertek);
    form->addRow(QStringLiteral("Modul azonosító"), edModul);
    auto *panelButtons = new QHBoxLayout;
    btnFelir = KMMakeButton(editPanel, "btnFelir", 0, "&Felir");
    btnMegsem = KMMakeButton(editPanel, "btnMegsem", 0, "&Mégsem");
    panelButtons->addStretch(1);
    panelButtons->addWidget(btnFelir);
    panelButtons->addWidget(btnMegsem);
    form->addRow(panelButtons);
    // Hidden until edit() opens it. While it is open the grid and buttonPanel are disabled, so
    // browsing and editing never overlap.
    editPanel->hide();
    outer->addWidget(editPanel);
    // The check box and the register buttons sit in a widget of their own, so one setEnabled()
    // call locks them together during an edit.
    buttonPanel = new QWidget(this);
    auto *buttons = new QVBoxLayout(buttonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    cbToroltek = new QCheckBox(QStringLiteral("&Törölttek is látszanak"), buttonPanel);
    cbToroltek->setObjectName(QStringLiteral("cbToroltek"));
    buttons->addWidget(cbToroltek);
    RepRegisterButtonRow(buttonPanel, buttons, btnUj, btnModosit, btnTorol, btnKilepes);
    outer->addWidget(buttonPanel);
    connect(cbToroltek, &QCheckBox::toggled, this, [this] { RepGuarded(this, [this] { refresh(); }); });
    connect(btnUj, &QAbstractButton::clicked, this, [this] { edit(true); });
    connect(btnModosit, &QAbstractButton::clicked, this, [this] { edit(false); });
    connect(btnTorol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { torol(); }); });
    connect(btnKilepes, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(btnFelir, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { felir(); }); });
    connect(btnMegsem, &QAbstractButton::clicked, this, [this] { closePanel(); });
}

QString TFrmBmiKonsteditor::currentId() const
{
    // currentRow() is -1 when nothing is selected; callers take the empty string as "no series".
    const int row = grid->currentRow();
    return row >= 0 && grid->item(row, 0) ? grid->item(row, 0)->data(Qt::UserRole).toString() : QString();
}

void TFrmBmiKonsteditor::refresh()
{
    // Has to be read before setRowCount(0), which leaves no current row to ask.
    const QString keep = currentId();
    // With the box clear only rows with a null deleted pass. With it ticked, nvl turns null into
    // '+', so null and 'D' both pass; a bare deleted <> '-' would lose the null rows, because a
    // comparison with null is not true in SQL.
    auto q = RepOpenQuery(
        {QStringLiteral("select megnevezes, mertek, adat_id, type, modul_id, status, deleted from agazati_adatsorok "
                        "where type = :ptype and status is null and"),
         cbToroltek->isChecked() ? QStringLiteral(" nvl(deleted,'+') <> '-' ") : QStringLiteral(" deleted is null "),
         QStringLiteral("order by megnevezes")},
        {{QStringLiteral("ptype"), QStringLiteral("C")}});
    grid->setRowCount(0);
    for (q->First(); !q->Eof(); q->Next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        int c = 0;
        // The order has to match the header labels, and edit() reads cells 0 to 2 by number.
        for (const char *column : {"MEGNEVEZES", "MERTEK", "MODUL_ID", "DELETED"})
            grid->setItem(row, c++, new QTableWidgetItem(RepFieldText(q.get(), column)));
        grid->item(row, 0)->setData(Qt::UserRole, RepFieldText(q.get(), "ADAT_ID").trimmed());
        if (RepFieldText(q.get(), "ADAT_ID").trimmed() == keep)
            grid->setCurrentCell(row, 0);
    }
    // The kept series can be gone from the result, for example just marked deleted while the box
    // is clear; the first row is selected then.
    if (grid->currentRow() < 0 && grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
}

void TFrmBmiKonsteditor::edit(bool isNew)
{
    // A non-empty id also proves that the current row and its first cell exist, which the item()
    // calls below rely on. For a new series the row may be -1, but the grid is not read then.
    if (!isNew && currentId().isEmpty())
        return;
    m_new = isNew;
    const int row = grid->currentRow();
    edMegnevezes->setText(isNew ? QString() : grid->item(row, 0)->text());
    edMertek->setText(isNew ? QString() : grid->item(row, 1)->text());
    edModul->setText(isNew ? QString() : grid->item(row, 2)->text());
    buttonPanel->setEnabled(false);
    // felir() asks currentId() only when saving, so the current row must not move while the panel
    // is open, or the update would hit another series.
    grid->setEnabled(false);
    editPanel->show();
    edMegnevezes->setFocus();
}

void TFrmBmiKonsteditor::closePanel()
{
    editPanel->hide();
    buttonPanel->setEnabled(true);
    grid->setEnabled(true);
}

void TFrmBmiKonsteditor::felir()
{
    // A name of spaces only counts as missing, and the panel stays open for correction. The unit
    // may stay empty.
    if (edMegnevezes->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(9602005, QStringLiteral("Adja meg a megnevezést!")), mtError, mbOK);
        return;
    }
    const QList<QPair<QString, QVariant>> values{{QStringLiteral("pmegnevezes"), edMegnevezes->text().trimmed()},
                                                 {QStringLiteral("pmertek"), edMertek->text().trimmed()}};
    if (m_new) {
        QList<QPair<QString, QVariant>> binds = values;
        // edit(true) blanks this disabled field, so a new series is bound with an empty module id.
        // The literal 'C' in the insert is what lets refresh() find the row.
        binds.append({QStringLiteral("pmodul"), edModul->text().trimmed()});
        RepBoundQuery({QStringLiteral("insert into agazati_adatsorok (megnevezes, mertek, type, modul_id) values "
                                      "(:pmegnevezes, :pmertek, 'C', :pmodul)")},
                      binds)
            ->ExecSQL();
    } else {
        // The update leaves type and modul_id alone; only the name and unit change.
        QList<QPair<QString, QVariant>> binds = values;
        binds.append({QStringLiteral("pid"), currentId()});
        RepBoundQuery({QStringLiteral("update agazati_adatsorok set megnevezes = :pmegnevezes, mertek = :pmertek where "
                                      "adat_id = :pid")},
                      binds)
            ->ExecSQL();
    }
    // Not reached if ExecSQL() throws, so the panel then keeps the typed text.
    closePanel();
    refresh();
}

void TFrmBmiKonsteditor::torol()
{
    const QString id = currentId();
    if (id.isEmpty())
        return;
    // Deleted series are only marked; a second delete restores them.
    RepBoundQuery({QStringLiteral("update agazati_adatsorok set deleted = case when nvl(deleted, '-') = 'D' then null "
                                  "else 'D' end where adat_id = :pid")},
                  {{QStringLiteral("pid"), id}})
        ->ExecSQL();
    // The update turns null into 'D' and 'D' back into null. A freshly marked row therefore leaves
    // the grid unless cbToroltek is ticked, and a marked one can be restored only while it is
    // ticked, as it cannot be selected otherwise.
    refresh();
}

void ShowConstantSeriesEditor()
{
    TFrmBmiKonsteditor window(QApplication::activeWindow());
    // Filled before exec(), which blocks until the window closes.
    RepGuarded(&window, [&] { window.refresh(); });
    window.exec();
}
