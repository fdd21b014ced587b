/*
 * Counts the documents still waiting in the tray tables, by source and by age, and lists the
 * counts in a grid. One union query does the counting; keres binds its labels, limits and mode
 * numbers, runs it and notes which rows belong to the older group, so that the grid can colour
 * them. Opening a row passes its mode number and date range to the accounting query window. The
 * query already runs in the constructor, and again each time the window becomes active.
 */
#include "accounting/ledger/konyveletlen.h"

#include "accounting/core/kmsettlementrules.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/data/kmappserver.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/kmlekerdezes.h"
#include "accounting/reports/repwidgets.h"
#include "accounting/ledger/ledgerparts.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QEvent>

using namespace qiro::masterdata;

namespace {

// One group per tray table and age, and the open settlement links; empty groups drop.
QStringList unpostedSql()
{
    // The label and mode are names of query parameters, not values. keres has to bind each of
    // them, so a new tray here needs two new parameters there.
    struct Tray
    {
        const char *table, *date, *label, *mode;
    };
    static const Tray trays[] = {{"tmp_talca_szamla_fej", "t_szlafej_teljdat", ":pszla", ":pisz"},
                                 {"tmp_talca_bank_fej", "t_bankfej_datum", ":pbank", ":pib"},
                                 {"tmp_talca_belsobiz_fej", "t_befej_teljdat", ":pbelso", ":pibe"},
                                 {"tmp_talca_egyeb_torzs", "knyv_datum", ":pvegyes", ":piv"},
                                 {"tmp_talca_penztar_fej", "t_ptarfej_datum", ":pptar", ":pip"}};
    QStringList parts;
    // Each table gives two selects, one per age. A date equal to the limit falls under ">=", so no
    // document is counted in both.
    for (const Tray &t : trays)
        for (const bool older : {true, false})
            parts << QStringLiteral("select max(%1) max_dat, min(%1) min_dat, count(*) db, %2 tip, %3 old_new, %4 pi "
                                    "from %5 where %1 %6 :plimit")
                         .arg(QLatin1String(t.date), QLatin1String(t.label),
                              older ? QStringLiteral(":pold") : QStringLiteral(":pnew"), QLatin1String(t.mode),
                              QLatin1String(t.table), older ? QStringLiteral("<") : QStringLiteral(">="));
    // Open links are those not yet carrying a kapcsolo_id, with a status other than D or Y and an
    // amount above the threshold in either direction. Links with the same document on both sides
    // are left out; nvl makes two nulls count as equal there.
    const QString links = QStringLiteral(
        "select max(t_kapcs_kiegydat) max_dat, min(t_kapcs_kiegydat) min_dat, count(*) db, :pkapcs tip, %1 old_new, "
        ":pik pi from talca_kapcsolo where status not in ('D', 'Y') and kapcsolo_id is null and abs(t_kapcs_osszeg) > "
        ":pthreshold and not (nvl(t_kapcs_biz1_type, ' ') = nvl(t_kapcs_biz2_type, ' ') and "
        "nvl(t_kapcs_biz1_kulsoid, ' ') = nvl(t_kapcs_biz2_kulsoid, ' ')) and %2");
    // Unlike the trays, the older links also have a lower date bound, plinksfrom.
    parts << links.arg(QStringLiteral(":pold"),
                       QStringLiteral("t_kapcs_kiegydat < :plimit and t_kapcs_kiegydat >= :plinksfrom"));
    parts << links.arg(QStringLiteral(":pnew"), QStringLiteral("t_kapcs_kiegydat >= :plimit"));
    QStringList sql{QStringLiteral("select max_dat, min_dat, db, tip, old_new, pi from (")};
    for (int i = 0; i < parts.size(); ++i)
        sql << (i ? QStringLiteral(" union all ") : QString()) + parts.at(i);
    // A count without "group by" returns a row even when nothing matches, so empty groups have to
    // be removed out here. The sort works on the bound label texts and so follows the language in
    // use.
    sql << QStringLiteral(") where db > 0 order by old_new, tip");
    return sql;
}

// The number comes from kDays, the same constant that sets the date limit in keres, so text and
// limit cannot drift apart.
QString withDays(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text)).replace(QStringLiteral("%s"), QString::number(TkonyveletlenForm::kDays));
}

} // namespace

TkonyveletlenForm::TkonyveletlenForm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("konyveletlenForm"));
    setWindowTitle(GetLangText(9002875, QStringLiteral("Könyveletlen bizonylatok")));
    TKMDataModule *km = TKMDataModule::Ensure();
    m_query = KMMakeQuery(km ? km->Session() : nullptr, unpostedSql());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    grid = new TZcxGrid(this);
    tv = CreateRegisterView(grid,
                            {{QStringLiteral("OLD_NEW"), 9750031, QStringLiteral("Minősítés")},
                             {QStringLiteral("TIP"), 9750032, QStringLiteral("Bizonylat tipus")},
                             {QStringLiteral("MIN_DAT"), 9750033, QStringLiteral("Legkisebb dátum")},
                             {QStringLiteral("MAX_DAT"), 9750034, QStringLiteral("Legnagyobb dátum")},
                             {QStringLiteral("DB"), 9750035, QStringLiteral("Darabszám")}},
                            m_source.get());
    // Must be set before keres runs: it is bound as the label of the older group and then compared
    // with the rows to recognise them.
    m_olderText = withDays(9002872, "%s napnál régebbi");
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // m_older is in dataset order, so the view's row is first translated to its position. A
        // position outside the list keeps the normal colours, as does a selected row.
        const int at = tv->RowPosition(row);
        if (selected || at < 0 || at >= m_older.size() || !m_older.at(at))
            return;
        brush = QColor(0xFF, 0xE1, 0xE1);
        text = Qt::black;
    };
    btnKontir = KMMakeButton(this, "btnKontir", 9750036, "Kontir");
    btnLista = KMMakeButton(this, "btnLista", 9750037, "Lista");
    btnKilepes = KMMakeButton(this, "btnKilepes", 9750022, "K&ilépés");
    LedgerListLayout(this, nullptr, grid, {btnKontir, btnLista}, btnKilepes);
    connect(btnKontir, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { nez(); }); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { RepGuarded(this, [this] { nez(); }); });
    connect(btnLista, &QAbstractButton::clicked, this, [this] {
        // The title alone: the list has no subtitle of its own.
        ShowGridExportPrint(this, tv, GetLangText(9002875, QStringLiteral("Könyveletlen bizonylatok")), QString(),
                            true, true, QString(), QString(), 1);
    });
    connect(btnKilepes, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(640, 360);
    // Read here rather than on first show, because ShowUnpostedDocuments needs the row count to
    // decide whether to open the window at all.
    keres();
}

TkonyveletlenForm::~TkonyveletlenForm()
{
    // The data source is a member and is destroyed before the child widgets, so the view has to
    // let go of it first.
    tv->SetDataSource(nullptr);
}

void TkonyveletlenForm::keres()
{
    m_query->Close();
    const Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 0;
    LedgerSetParam(*m_query, "plimit", qiro::ClockNow().addDays(-kDays));
    LedgerSetParam(*m_query, "plinksfrom", QDateTime(QDate(2010, 1, 1), QTime(0, 0)));
    // The smallest amount that counts as open depends on the decimals of the default currency;
    // without a data module 0 decimals are assumed.
    LedgerSetParam(*m_query, "pthreshold", KMOpenAmountThreshold(decimals).ToDouble());
    LedgerSetParam(*m_query, "pold", m_olderText);
    LedgerSetParam(*m_query, "pnew", withDays(9002873, "%s napon belüli"));
    LedgerSetParam(*m_query, "pszla", GetLangText(1000564, QStringLiteral("Számla")));
    LedgerSetParam(*m_query, "pbank", GetLangText(1005532, QStringLiteral("Bank")));
    LedgerSetParam(*m_query, "pbelso", GetLangText(1010182, QStringLiteral("Belső bizonylatok")));
    LedgerSetParam(*m_query, "pvegyes", GetLangText(1005502, QStringLiteral("Vegyes tételek")));
    LedgerSetParam(*m_query, "pptar", GetLangText(9000356, QStringLiteral("Pénztár")));
    LedgerSetParam(*m_query, "pkapcs", GetLangText(1006215, QStringLiteral("Tálca kapcsolatok")));
    // These numbers come back in the PI column and tell nez what to open. The 0 for the links
    // marks rows that have no list behind them.
    LedgerSetParam(*m_query, "pisz", 101);
    LedgerSetParam(*m_query, "pib", 104);
    LedgerSetParam(*m_query, "pibe", 102);
    LedgerSetParam(*m_query, "pip", 103);
    LedgerSetParam(*m_query, "piv", 105);
    LedgerSetParam(*m_query, "pik", 0);
    m_query->Open();
    // Rebuilt on every read, by walking the whole result once. The cursor then goes back to the
    // first row, so a refresh does not keep the user's place.
    m_older.clear();
    for (m_query->First(); !m_query->Eof(); m_query->Next())
        m_older << (RepFieldText(m_query.get(), "OLD_NEW") == m_olderText);
    m_query->First();
    // The row colours depend on m_older, which was filled only after the query opened, so the rows
    // are painted again.
    tv->viewport()->update();
}

int TkonyveletlenForm::RowCount() const
{
    return m_query->Active() ? m_query->RecordCount() : 0;
}

void TkonyveletlenForm::nez()
{
    if (RowCount() == 0)
        return;
    const int mode = RepFieldText(m_query.get(), "PI").toInt();
    if (mode == 0)
        return;
    // The first ten characters are the date part: "2024-03-05T10:00:00" gives 2024-03-05.
    const QDate from = QDate::fromString(RepFieldText(m_query.get(), "MIN_DAT").left(10), Qt::ISODate);
    const QDate to = QDate::fromString(RepFieldText(m_query.get(), "MAX_DAT").left(10), Qt::ISODate);
    // The list is modal: while it runs, every other window is blocked, the query window
    // too, so it hands over to that window and closes first.
    if (isModal() && isVisible())
        accept();
    ShowAccountingQueryFromUnposted(mode, from, to);
}

// Activation changes are also reported when the window loses the focus; isActiveWindow limits the
// new read to gaining it.
void TkonyveletlenForm::changeEvent(QEvent *event)
{
    TZForm::changeEvent(event);
    // Back from the query window the counts may have changed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_query->Active())
        RepGuarded(this, [this] { keres(); });
}

// With nothing to list no window appears; the form is built, queried and dropped again.
void ShowUnpostedDocuments(QWidget *owner)
{
    TkonyveletlenForm form(owner ? owner : QApplication::activeWindow());
    if (form.RowCount() > 0)
        form.exec();
}
