/*
 * Shows the constant series of one report in an upper grid and, for the series current there, the
 * value of each site in a lower grid, and edits those values through server procedures. refresh()
 * reads the series for the date in edDate and then calls readValues(), which also runs by itself
 * when another series becomes current. The new and change buttons open the entry panel and set
 * m_editDate; btnFelirClick() writes from that panel, and it and the delete finish with refresh().
 * SetReport() has to come before HasConstants() and refresh(), since both bind m_report.
 */
#include "accounting/reports/bmikonstans.h"

#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {


QVariant dayAfter(const QDate &d)
{
    return QDateTime(d.addDays(1), QTime(0, 0));
}

// The value rows valid at the date: per site the one with the largest key.
const char *const kLatestPerSite = "select max(v.t_bm_id) from bm_98_agazati v where v.adat_id = %1 and "
                                   "v.t_bm_ervenyesseg < :pdate group by v.t_bm_telephely";

QTableWidget *konstGrid(QWidget *parent, const char *name, const QStringList &headers)
{
    auto *g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumnCount(int(headers.size()));
    g->setHorizontalHeaderLabels(headers);
    // The handlers act on currentRow() and take their keys from the items, so the grids are
    // read-only and select one whole row at a time.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    return g;
}


} // namespace

Tfrm_bmikonstans::Tfrm_bmikonstans(QWidget *parent) : TZForm(parent, Qt::Dialog)
{
    SetName(QStringLiteral("frm_bmikonstans"));
    setWindowTitle(GetLangText(9000222, QStringLiteral("Riport konstansai")));
    resize(760, 520);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Érvényesség"), this));
    edDate = new QDateEdit(qiro::ClockToday(), this);
    edDate->setObjectName(QStringLiteral("edDate"));
    edDate->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    edDate->setCalendarPopup(true);
    top->addWidget(edDate);
    btnKereses = KMMakeButton(this, "btnKereses", 0, "Keresés");
    top->addWidget(btnKereses);
    top->addStretch(1);
    outer->addLayout(top);
    gridSeries = konstGrid(this, "gridSeries",
                           {QStringLiteral("Szöveg"), QStringLiteral("Megnevezés"), QStringLiteral("Érték"),
                            QStringLiteral("Unit"), QStringLiteral("BOX")});
    outer->addWidget(gridSeries, 1);
    gridValues = konstGrid(this, "gridValues",
                           {QStringLiteral("Telephely"), QStringLiteral("Megnevezés"), QStringLiteral("Érték"),
                            QStringLiteral("Unit"), QStringLiteral("Érvényesség")});
    outer->addWidget(gridValues, 1);
    pnlEdit = new QWidget(this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *edit = new QHBoxLayout(pnlEdit);
    edit->addWidget(new QLabel(QStringLiteral("Telephely:"), pnlEdit));
    cmbTelephely = new QComboBox(pnlEdit);
    cmbTelephely->setObjectName(QStringLiteral("cmbTelephely"));
    cmbTelephely->setMinimumWidth(160);
    edit->addWidget(cmbTelephely);
    edit->addWidget(new QLabel(QStringLiteral("Konstans értéke"), pnlEdit));
    edErtek = new QLineEdit(pnlEdit);
    edErtek->setObjectName(QStringLiteral("edErtek"));
    edit->addWidget(edErtek);
    btnFelir = KMMakeButton(pnlEdit, "btnFelir", 0, "&Felir");
    btnMegsem = KMMakeButton(pnlEdit, "btnMegsem", 0, "&Mégsem");
    edit->addWidget(btnFelir);
    edit->addWidget(btnMegsem);
    outer->addWidget(pnlEdit);
    // The panel stays hidden until btnUjClick() or btnModositClick() has filled it, because those
    // two also set the date that the save uses.
    pnlEdit->setVisible(false);
    RepRegisterButtonRow(this, outer, btnUj, btnModosit, btnTorol, btnKilepes);

    // The box shows the site's name and carries its trimmed code as data; the code is what
    // btnModositClick() looks up and what the save sends. Without the data module or the lookup
    // the box stays empty, and btnFelirClick() then refuses to write for want of a chosen site.
    if (TKMDataModule *km = TKMDataModule::Ensure())
        if (TZRpcClientDBQuery *sites = km->OpenLookup(QStringLiteral("qryTelephely")))
            for (sites->First(); !sites->Eof(); sites->Next())
                cmbTelephely->addItem(RepFieldText(sites, "NEV"), RepFieldText(sites, "TELEPHELY").trimmed());

    connect(gridSeries, &QTableWidget::currentCellChanged, this,
            [this] { RepGuarded(this, [this] { readValues(); }); });
    connect(edDate, &QDateEdit::editingFinished, this, [this] { RepGuarded(this, [this] { refresh(); }); });
    connect(btnUj, &QAbstractButton::clicked, this, [this] { btnUjClick(); });
    connect(btnModosit, &QAbstractButton::clicked, this, [this] { btnModositClick(); });
    connect(gridValues, &QTableWidget::cellDoubleClicked, this, [this] { btnModositClick(); });
    connect(btnFelir, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnFelirClick(); }); });
    connect(btnTorol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnTorolClick(); }); });
    connect(btnMegsem, &QAbstractButton::clicked, this, [this] { pnlEdit->setVisible(false); });
    connect(btnKilepes, &QAbstractButton::clicked, this, &QDialog::accept);
}

// The inner join to agazati_adatsorok means that an item of type 'C' whose series does not exist
// there does not count. Both report keys are compared with trailing blanks cut, as SetReport()
// stores the key trimmed while the column may be padded.
bool Tfrm_bmikonstans::HasConstants()
{
    auto q = RepOpenQuery({QStringLiteral("select n.adat_id from k_bm98_riport_cimke c join k_bm98_riport_new n on "
                                        "n.k_bm98_cimke_id = c.k_bm98_cimke_id join agazati_adatsorok a on a.adat_id "
                                        "= n.adat_id where rtrim(c.k_bm98fej_id) = rtrim(:pfej_id) and n.adat_tipus = "
                                        "'C'")},
                        {{QStringLiteral("pfej_id"), m_report}});
    return !q->IsEmpty();
}

// The series id sits in the user role of the first column, where refresh() puts it. The result is
// empty when no row is current, and the callers take that as nothing to do.
QString Tfrm_bmikonstans::currentSeries() const
{
    const int row = gridSeries->currentRow();
    QTableWidgetItem *item = row >= 0 ? gridSeries->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void Tfrm_bmikonstans::refresh()
{
    const QString keep = currentSeries();
    // A series with no value valid at the date lists all its rows.
    auto q = RepOpenQuery(
        {QStringLiteral("select n.adat_id, max(c.box_azonosito) box_azonosito, max(c.cimke_szoveg) cimke_szoveg,"),
         QStringLiteral("  sum(nvl(b.t_bm_ertek, 2)) bm_ertek, max(a.megnevezes) megnevezes, max(a.mertek) mertek,"),
         QStringLiteral("  max(b.t_bm_id) t_bm_id"),
         QStringLiteral("from k_bm98_riport_cimke c join k_bm98_riport_new n on n.k_bm98_cimke_id = c.k_bm98_cimke_id "
                        "and n.adat_tipus = 'C'"),
         QStringLiteral("  join agazati_adatsorok a on a.adat_id = n.adat_id"),
         QStringLiteral("  left join bm_98_agazati b on b.adat_id = n.adat_id and (b.t_bm_id in (%1) or not exists "
                        "(select 1 from bm_98_agazati x where x.adat_id = n.adat_id and x.t_bm_ervenyesseg < :pdate))")
             .arg(QString::fromLatin1(kLatestPerSite).arg(QStringLiteral("n.adat_id"))),
         QStringLiteral("where rtrim(c.k_bm98fej_id) = rtrim(:pfej_id)"),
         QStringLiteral("group by n.adat_id order by 3")},
        {{QStringLiteral("pfej_id"), m_report}, {QStringLiteral("pdate"), dayAfter(edDate->date())}});
    // Signals are held back while the grid is emptied and filled, or the lower grid would be read
    // again in the middle of the fill. The former series is found again by its id, so it stays
    // current even when its row number changes; if it is gone the first row is taken.
    gridSeries->blockSignals(true);
    gridSeries->setRowCount(0);
    int select = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const int row = gridSeries->rowCount();
        gridSeries->insertRow(row);
        const QString id = RepFieldText(q.get(), "ADAT_ID").trimmed();
        auto *first = new QTableWidgetItem(RepFieldText(q.get(), "CIMKE_SZOVEG"));
        first->setData(Qt::UserRole, id);
        // The largest key among the joined value rows. An empty text here means that the series
        // has no value yet, which btnFelirClick() uses to choose the date it writes with.
        first->setData(Qt::UserRole + 1, RepFieldText(q.get(), "T_BM_ID"));
        gridSeries->setItem(row, 0, first);
        gridSeries->setItem(row, 1, new QTableWidgetItem(RepFieldText(q.get(), "MEGNEVEZES")));
        gridSeries->setItem(row, 2,
                            new QTableWidgetItem(FormatNumberText(QStringLiteral(",0.#######"),
                                                                  RepFieldText(q.get(), "BM_ERTEK").toDouble())));
        gridSeries->setItem(row, 3, new QTableWidgetItem(RepFieldText(q.get(), "MERTEK")));
        gridSeries->setItem(row, 4, new QTableWidgetItem(RepFieldText(q.get(), "BOX_AZONOSITO")));
        if (id == keep)
            select = row;
    }
    gridSeries->blockSignals(false);
    if (gridSeries->rowCount() > 0)
        gridSeries->setCurrentCell(select, 0);
    // This call is needed for an empty list too: no current-cell change comes then, and the lower
    // grid would go on showing the values of a series no longer listed.
    readValues();
}

void Tfrm_bmikonstans::readValues()
{
    gridValues->setRowCount(0);
    const QString series = currentSeries();
    if (series.isEmpty())
        return;
    // The subquery is filled with ":padat_id" in place of a column, so one parameter serves both
    // the outer condition and the inner one. Unlike the series query there is no fallback here: a
    // series without a value valid at the date leaves this grid empty.
    auto q = RepOpenQuery({QStringLiteral("select b.t_bm_ertek, a.megnevezes, a.mertek, b.t_bm_telephely, "
                                        "b.t_bm_ervenyesseg from bm_98_agazati b join agazati_adatsorok a on "
                                        "a.adat_id = b.adat_id where b.adat_id = :padat_id and b.t_bm_id in (%1) "
                                        "order by b.t_bm_telephely")
                             .arg(QString::fromLatin1(kLatestPerSite).arg(QStringLiteral(":padat_id")))},
                        {{QStringLiteral("padat_id"), series}, {QStringLiteral("pdate"), dayAfter(edDate->date())}});
    for (q->First(); !q->Eof(); q->Next()) {
        const int row = gridValues->rowCount();
        gridValues->insertRow(row);
        const QDate valid = q->FieldByName(QStringLiteral("T_BM_ERVENYESSEG"))->AsDateTime().date();
        const double value = RepFieldText(q.get(), "T_BM_ERTEK").toDouble();
        auto *site = new QTableWidgetItem(RepFieldText(q.get(), "T_BM_TELEPHELY"));
        // The date and the number are kept unformatted beside the shown text. The change and
        // delete handlers read them from here, so they need not parse a date or a grouped number
        // back from the display.
        site->setData(Qt::UserRole, valid);
        site->setData(Qt::UserRole + 1, value);
        gridValues->setItem(row, 0, site);
        gridValues->setItem(row, 1, new QTableWidgetItem(RepFieldText(q.get(), "MEGNEVEZES")));
        gridValues->setItem(row, 2, new QTableWidgetItem(FormatNumberText(QStringLiteral(",0.#######"), value)));
        gridValues->setItem(row, 3, new QTableWidgetItem(RepFieldText(q.get(), "MERTEK")));
        gridValues->setItem(row, 4, new QTableWidgetItem(valid.toString(QStringLiteral("yyyy.MM.dd."))));
    }
    if (gridValues->rowCount() > 0)
        gridValues->setCurrentCell(0, 0);
}

void Tfrm_bmikonstans::btnUjClick()
{
    // No site is preselected, so a save without choosing one is refused instead of going to
    // whichever site stood in the box before.
    cmbTelephely->setCurrentIndex(-1);
    edErtek->setText(QStringLiteral("0"));
    m_editDate = edDate->date();
    pnlEdit->setVisible(true);
}

void Tfrm_bmikonstans::btnModositClick()
{
    const int row = gridValues->currentRow();
    if (row < 0)
        return;
    // findData() gives -1 for a site that the lookup does not list; the box is then blank and the
    // save waits until the user picks one.
    cmbTelephely->setCurrentIndex(cmbTelephely->findData(gridValues->item(row, 0)->text().trimmed()));
    const double value = gridValues->item(row, 0)->data(Qt::UserRole + 1).toDouble();
    edErtek->setText(FormatNumberText(QStringLiteral(",0.#######"), value));
    // The value's own start of validity, not the date of the search. A value valid from 2024.01.01
    // and listed for 2024.06.30 is written back with 2024.01.01.
    m_editDate = gridValues->item(row, 0)->data(Qt::UserRole).toDate();
    pnlEdit->setVisible(true);
}

// Writes the panel's value for the current series. Text that is no number or a missing site gives
// a message and leaves the panel open with what was typed; after a successful write the panel
// closes and both grids are read again.
void Tfrm_bmikonstans::btnFelirClick()
{
    const QString series = currentSeries();
    if (series.isEmpty())
        return;
    bool ok = false;
    const double value = qiro::ReadNumberText(edErtek->text(), &ok);
    if (!ok || cmbTelephely->currentIndex() < 0) {
        AppMessageDlgByID(9670004, mtError, mbOK,
                          QStringLiteral("Válasszon telephelyet, és számot adjon meg értéknek!"));
        return;
    }
    const int row = gridSeries->currentRow();
    // The row is valid here, since currentSeries() was not empty. A series that has a value is
    // written with the date taken when the panel was opened; one without any takes the date that
    // stands in edDate at the moment of saving.
    const bool hasValue = !gridSeries->item(row, 0)->data(Qt::UserRole + 1).toString().isEmpty();
    TDMRepedit::Ensure()->Proc(QStringLiteral("write_bmi_constans"),
                               {{QStringLiteral("padat_id"), series},
                                {QStringLiteral("ptelephely_id"), cmbTelephely->currentData().toString()},
                                {QStringLiteral("pertek"), value},
                                {QStringLiteral("pdate"), QDateTime(hasValue ? m_editDate : edDate->date(), QTime(0, 0))}});
    pnlEdit->setVisible(false);
    refresh();
}

// The value is named to the server by series, site and its own start date, the last taken from the
// role data set in readValues(). Without a current value row or series nothing is sent.
void Tfrm_bmikonstans::btnTorolClick()
{
    const int row = gridValues->currentRow();
    const QString series = currentSeries();
    if (row < 0 || series.isEmpty())
        return;
    TDMRepedit::Ensure()->Proc(QStringLiteral("bmi_constans_del"),
                               {{QStringLiteral("padat_id"), series},
                                {QStringLiteral("ptelephely_id"), gridValues->item(row, 0)->text().trimmed()},
                                {QStringLiteral("pdate"),
                                 QDateTime(gridValues->item(row, 0)->data(Qt::UserRole).toDate(), QTime(0, 0))}});
    refresh();
}

// The report is set first because the check binds it. A report without constant items returns
// before anything is shown, so callers can call this ahead of a report run without asking first.
void ShowReportConstants(const QString &reportId)
{
    Tfrm_bmikonstans window(QApplication::activeWindow());
    window.SetReport(reportId);
    if (!window.HasConstants())
        return;
    window.refresh();
    window.exec();
}
