/*
 * Lists the items behind one label or a whole report in a grid and totals them, once for the full
 * list and once for the selected rows. Both entry methods end in fill, which joins one statement
 * per data row into a single union, loads the grid and keeps the raw amounts in m_items. Grid row
 * and m_items index must stay in step, because the selection totals are looked up by row number. A
 * double click loads the item into the posting editor, which is disabled while it is shown.
 */
#include "accounting/reports/bm98_boxanalit.h"

#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/posting/kontirtetel.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order here is the grid's column order. The header texts in the constructor, the column
// constants below and column 5, which OpenItem reads as the document type, all rely on it, so a
// change must be made in each place.
const char *const kAnalitColumns[] = {"DIM2_KONT_DATUM", "DIM1_KONT_FKV_SZAM", "BOXMUVELET",   "T_OSSZEG",
                                      "K_OSSZEG",        "BIZONYLATTIPUS",     "KONT_BIZSZAM", "KONT_MEGJEGYZES",
                                      "ORDERNUMBER",     "DIM12_K_JOGC_ID"};
constexpr int kDebitColumn = 3, kCreditColumn = 4, kOperationColumn = 2;

QString analitAmount(double v)
{
    // Amounts are shown without decimals and with Hungarian grouping: 1234567.8 appears as 1 234
    // 568. Only the display is rounded; the totals are summed from the stored values.
    return QLocale(QLocale::Hungarian).toString(v, 'f', 0);
}

} // namespace

TFormBoxAnalit::TFormBoxAnalit(QWidget *parent) : TZForm(parent, Qt::Dialog)
{
    SetName(QStringLiteral("FormBoxAnalit"));
    setWindowTitle(QStringLiteral("BOX analitika"));
    resize(1000, 560);
    auto *outer = new QVBoxLayout(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumnCount(int(std::size(kAnalitColumns)));
    grid->setHorizontalHeaderLabels({QStringLiteral("Dátum"), QStringLiteral("Fkv. szám"), QStringLiteral("+/-"),
                                     QStringLiteral("Tartozik"), QStringLiteral("Követel"), QStringLiteral("Tipus"),
                                     QStringLiteral("Bizonylat"), QStringLiteral("Megjegyzés"),
                                     QStringLiteral("Rendelés szám"),
                                     GetLangText(2001707, QStringLiteral("Könyvelési jogcím"))});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->verticalHeader()->setVisible(false);
    outer->addWidget(grid, 1);
    // A click and a selection change can both fire for one action. That does no harm, since the
    // totals are rebuilt from the current selection each time and never added to.
    connect(grid, &QTableWidget::cellClicked, this, [this] { UpdateSelectionTotals(); });
    connect(grid, &QTableWidget::itemSelectionChanged, this, [this] { UpdateSelectionTotals(); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { RepGuarded(this, [&] { OpenItem(row); }); });

    m_sums = new QGridLayout;
    // Takes the pointer by reference, so the call sets the member itself.
    auto box = [this](QLineEdit *&e, const char *name) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(160);
    };
    box(edOsszT, "edOsszT");
    box(edOsszK, "edOsszK");
    box(edEgyenleg, "edEgyenleg");
    box(edKijT, "edKijT");
    box(edKijK, "edKijK");
    box(edKijEgyenleg, "edKijEgyenleg");
    m_sums->addWidget(new QLabel(QStringLiteral("Összesen:"), this), 0, 0);
    m_sums->addWidget(edOsszT, 0, 1);
    m_sums->addWidget(edOsszK, 0, 2);
    m_sums->addWidget(new QLabel(QStringLiteral("Egyenleg:"), this), 1, 0);
    m_sums->addWidget(edEgyenleg, 1, 1);
    m_sums->addWidget(new QLabel(QStringLiteral("Kijelölt összesen:"), this), 0, 3);
    m_sums->addWidget(edKijT, 0, 4);
    m_sums->addWidget(edKijK, 0, 5);
    m_sums->addWidget(new QLabel(QStringLiteral("Egyenleg:"), this), 1, 3);
    m_sums->addWidget(edKijEgyenleg, 1, 4);
    // The empty column 6 takes the spare width, which keeps the total boxes together on the left.
    m_sums->setColumnStretch(6, 1);
    outer->addLayout(m_sums);
    auto *buttons = new QHBoxLayout;
    btnTablazat = KMMakeButton(this, "btnTablazat", 0, "Táblázat");
    btnOk = KMMakeButton(this, "btnOk", 0, "OK");
    buttons->addWidget(btnTablazat);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    outer->addLayout(buttons);
    connect(btnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(btnTablazat, &QAbstractButton::clicked, this, [this] {
        const QString title = GetLangText(9000087, QStringLiteral("BOX analitika"));
        ShowGridExportPrint(this, grid, title, title, true, true);
    });
}

void TFormBoxAnalit::keyPressEvent(QKeyEvent *event)
{
    // Escape closes with accept, where QDialog's own handling would reject.
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    // The base class handles the key first, so a selection moved by the keyboard is already in
    // place when the totals are rebuilt.
    TZForm::keyPressEvent(event);
    UpdateSelectionTotals();
}

void TFormBoxAnalit::keyReleaseEvent(QKeyEvent *event)
{
    TZForm::keyReleaseEvent(event);
    UpdateSelectionTotals();
}

// Lists a single label. Its report is looked up first, because fill starts from the report's items
// and then narrows them to the label.
void TFormBoxAnalit::lista_adatok_szamitasa(const QString &key, const QStringList &conditions)
{
    // Only the part before the first slash counts: "123/4" gives label 123, and a key without a
    // slash is taken whole.
    const QString labelId = key.section(u'/', 0, 0).trimmed();
    auto label = RepOpenQuery({QStringLiteral("select k_bm98fej_id from k_bm98_riport_cimke where k_bm98_cimke_id = "
                                             ":pcimke")},
                             {{QStringLiteral("pcimke"), labelId}});
    // The conditions are joined with blanks, and fill puts one " and " before the result. The
    // first must therefore come without a connector and each later one must bring its own, as in
    // "a = 1", "and b = 2".
    fill(RepFieldText(label.get(), "K_BM98FEJ_ID").trimmed(), labelId, conditions.join(u' ').trimmed());
}

void TFormBoxAnalit::ListWholeReport(const QString &reportId)
{
    // An empty label id switches off the label filter in fill, so every label of the report is
    // listed.
    fill(reportId.trimmed(), QString(), QString());
}

void TFormBoxAnalit::fill(const QString &report, const QString &labelId, const QString &condition)
{
    TDMRepedit *m = TDMRepedit::Ensure();
    const TRepRunValues run = m->RunValues();
    QStringList parts;
    QList<QPair<QString, QVariant>> binds;
    int n = 0;
    for (const TRepItem &it : m->ReportItems(report)) {
        // Only kinds F, A and C have items to list. The others, such as the collecting kind G, are
        // left out.
        if ((!labelId.isEmpty() && it.labelId != labelId) || (it.kind != u'F' && it.kind != u'A' && it.kind != u'C'))
            continue;
        // Each row's parameters keep their own names inside the union.
        const TRepStatement st = RepItemStatement(it, run, m->dims, false, QString(), QStringLiteral("r%1_").arg(n++), true);
        // An item that yields no statement is skipped. Its number in the parameter prefix is
        // already used up, and the gap doesn't matter because the prefixes only have to differ.
        if (st.sql.isEmpty())
            continue;
        // The condition is appended with " and ", so RepItemStatement has to return SQL that ends
        // inside a where clause.
        parts << st.sql + (condition.isEmpty() ? QString() : QStringLiteral(" and ") + condition);
        binds << st.binds;
    }
    // Grid and m_items are emptied together; leftover entries would pair new rows with old
    // amounts.
    grid->setRowCount(0);
    m_items.clear();
    if (!parts.isEmpty()) {
        // UNION ALL keeps identical rows. A plain UNION would merge two equal postings into one
        // and make the totals too small. The list is sorted by its first column.
        auto q = RepOpenQuery({QStringLiteral("select * from (") + parts.join(QStringLiteral(" UNION ALL ")) +
                              QStringLiteral(") order by 1")},
                             binds);
        for (q->First(); !q->Eof(); q->Next()) {
            const int row = grid->rowCount();
            grid->insertRow(row);
            int c = 0;
            for (const char *column : kAnalitColumns) {
                QString text = RepFieldText(q.get(), column);
                if (c == kDebitColumn || c == kCreditColumn)
                    text = analitAmount(text.toDouble());
                else if (c == 0)
                    text = text.left(10);
                auto *item = new QTableWidgetItem(text);
                if (c == kDebitColumn || c == kCreditColumn)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(row, c++, item);
            }
            // The posting id has no column of its own. It travels in the user data of the row's
            // first cell, where OpenItem picks it up.
            grid->item(row, 0)->setData(Qt::UserRole, RepFieldText(q.get(), "KONT_ID").trimmed());
            // Appended once per inserted row and with the unrounded amounts.
            m_items.append({RepFieldText(q.get(), "BOXMUVELET"), RepFieldText(q.get(), "T_OSSZEG").toDouble(),
                            RepFieldText(q.get(), "K_OSSZEG").toDouble()});
        }
    }
    btnTablazat->setEnabled(grid->rowCount() > 0);
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    // With debit 100 and credit 130 the difference is -30, so the box shows 30 and stands under
    // the credit total. A balance of exactly zero counts as debit.
    double debit = 0, credit = 0;
    BoxAnalyticsTotals(m_items, debit, credit);
    edOsszT->setText(analitAmount(std::abs(debit)));
    edOsszK->setText(analitAmount(std::abs(credit)));
    m_balanceDebit = debit - credit >= 0;
    edEgyenleg->setText(analitAmount(std::abs(debit - credit)));
    // Adding a widget that is already in the layout moves it, so the balance box changes between
    // column 1 and column 2 without being created again.
    m_sums->addWidget(edEgyenleg, 1, m_balanceDebit ? 1 : 2);
    UpdateSelectionTotals();
}

// Rebuilds the totals of the selected rows from m_items. With nothing selected both sums start
// from an empty list.
void TFormBoxAnalit::UpdateSelectionTotals()
{
    QList<TBoxAnalyticsItem> chosen;
    const QModelIndexList rows = grid->selectionModel() ? grid->selectionModel()->selectedRows() : QModelIndexList();
    // While fill is loading, a grid row exists a moment before its m_items entry, so rows beyond
    // the list are passed over.
    for (const QModelIndex &r : rows)
        if (r.row() < m_items.size())
            chosen << m_items.at(r.row());
    double debit = 0, credit = 0;
    BoxAnalyticsTotals(chosen, debit, credit);
    // Both totals are converted for display before the balance is taken, so the balance always
    // agrees with the two figures shown next to it.
    debit = BoxShownSelectionTotal(debit);
    credit = BoxShownSelectionTotal(credit);
    edKijT->setText(analitAmount(debit));
    edKijK->setText(analitAmount(credit));
    m_selBalanceDebit = debit - credit >= 0;
    edKijEgyenleg->setText(analitAmount(std::abs(debit - credit)));
    m_sums->addWidget(edKijEgyenleg, 1, m_selBalanceDebit ? 4 : 5);
}

// Shows one posting in the shared editor without letting the user change it. The editor may
// already belong to the posting window, so its state has to be handled with care before and after.
void TFormBoxAnalit::OpenItem(int row)
{
    if (row < 0 || row >= grid->rowCount())
        return;
    const QString kontId = grid->item(row, 0)->data(Qt::UserRole).toString();
    const QString kind = grid->item(row, 5) ? grid->item(row, 5)->text().left(1) : QString();
    // Must be asked before Ensure, which may create the instance; afterwards the two cases could
    // no longer be told apart.
    const bool existed = TfrmKontirTetel::Instance() != nullptr;
    TfrmKontirTetel *e = TfrmKontirTetel::Ensure();
    if (!e)
        return;
    // The editor may still hold another item, so its fields are emptied first. If the row has no
    // posting id, or the query finds nothing, they stay empty.
    for (QLineEdit *field : {e->EBIZONYLATSZAM, e->EBIZONYLAT_DATUM, e->ETRANZAKCIO_SORSZAM, e->meFokonyvi_szam,
                             e->EBXFKVSZAM, e->eMegjegyzes, e->eKontirozo})
        field->clear();
    e->meOsszeg->SetValue(0);
    e->rbTartozik->setChecked(true);
    // The caption below names the document type; the editor's own caption by type and its
    // loading of a tray line stay out of a posted item's view.
    e->docKind.clear();
    e->isNewItem = true;
    QString caption = QStringLiteral("Számla kontírozása");
    if (!kontId.isEmpty()) {
        auto q = RepOpenQuery(
            {QStringLiteral("select f.kont_bizszam, f.kont_id, f.kont_t_k, f.dim1_kont_fkv_szam, f.kont_osszeg, "
                            "f.dim2_kont_datum, f.kont_status, f.kont_megjegyzes, f.fkv_id, f.k_ugyi_id_kontirozo, "
                            "u.k_ugyi_nev, f.kont_kontirdat, f.ki_javit, f.kit_javit, f.t_szlafej_id from "
                            "fkv_forgalom f left join k_ugyintezok u on u.k_ugyi_id = f.k_ugyi_id_kontirozo where "
                            "f.kont_id = :pkont")},
            {{QStringLiteral("pkont"), kontId}});
        if (!q->Eof()) {
            e->kontId = RepFieldText(q.get(), "KONT_ID").toInt();
            e->fkvId = RepFieldText(q.get(), "FKV_ID").toInt();
            e->EBIZONYLATSZAM->setText(RepFieldText(q.get(), "KONT_BIZSZAM"));
            e->EBIZONYLAT_DATUM->setText(RepFieldText(q.get(), "DIM2_KONT_DATUM").left(10));
            e->eKontirozo->setText(RepFieldText(q.get(), "K_UGYI_NEV"));
            e->ETRANZAKCIO_SORSZAM->setText(RepFieldText(q.get(), "KONT_ID"));
            e->meFokonyvi_szam->setText(RepFieldText(q.get(), "DIM1_KONT_FKV_SZAM"));
            (RepFieldText(q.get(), "KONT_T_K") == u"T" ? e->rbTartozik : e->rbKovetel)->setChecked(true);
            e->meOsszeg->SetValue(RepFieldText(q.get(), "KONT_OSSZEG").toDouble());
            e->eMegjegyzes->setText(RepFieldText(q.get(), "KONT_MEGJEGYZES"));
        }
    }
    // Maps the first letter of the document type to a text number and a fallback caption. A letter
    // that isn't listed keeps the invoice caption set above.
    const struct
    {
        char kind;
        int id;
        const char *text;
    } captions[] = {{'B', 9200020, "Bank kontírozása"},
                    {'E', 9200021, "Vegyes feladások kontírozása"},
                    {'L', 9200019, "Belső bizonylat kontírozása"},
                    {'N', 9200023, "Nyitó feladások kontírozása"},
                    {'P', 9200018, "Pénztár kontírozása"},
                    {'S', 9200017, "Számla kontírozása"},
                    {'V', 9200022, "Belső vegyes feladások kontírozása"}};
    for (const auto &c : captions)
        if (kind == QChar::fromLatin1(c.kind))
            caption = GetLangText(c.id, QString::fromUtf8(c.text));
    e->setWindowTitle(caption);
    // Seen, not changed.
    e->pKontirTetel->setEnabled(false);
    e->bbtnMegfelelo->setEnabled(false);
    // Blocks until the editor is closed, so the clean-up below runs only after the user has
    // finished looking.
    e->exec();
    // An editor made for this view goes with it; one of the posting window stays usable.
    if (!existed) {
        delete e;
        return;
    }
    // The posting window goes on using this instance, so both controls disabled above have to be
    // enabled again.
    e->pKontirTetel->setEnabled(true);
    e->bbtnMegfelelo->setEnabled(true);
}

void ShowReportBoxAnalytics(const QString &reportId)
{
    TFormBoxAnalit window(QApplication::activeWindow());
    window.ListWholeReport(reportId);
    window.exec();
}

// The list is filled before the modal window appears, and the window lives only for this call.
void ShowBoxAnalytics(const QString &key, const QStringList &conditions)
{
    TFormBoxAnalit window(QApplication::activeWindow());
    window.lista_adatok_szamitasa(key, conditions);
    window.exec();
}
