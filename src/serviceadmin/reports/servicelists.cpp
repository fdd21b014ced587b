/*
 * Gathers service invoices or internal vouchers for a date window, site and set of brands, and
 * prints or exports them. A button click turns the filter boxes into m_filter and runs the
 * detailed list, the summary or both. Both first load the item types into m_types, and the
 * detailed list also uses m_codes and m_names, which come from the same load, for its type
 * columns. Statements are built elsewhere from the kind and the filter, get their parameters in
 * prepare, and are read row by row into report bands. One window class serves both kinds, and
 * m_kind decides which boxes, columns and tables appear.
 */
#include "serviceadmin/reports/servicelists.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/salookups.h"
#include "serviceadmin/common/sareport.h"
#include "serviceadmin/core/servicelists.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

using namespace qiro::serviceadmin;
using namespace qiro::workshop;
using namespace qiro::masterdata;
using qiro::report::TBand;
using qiro::report::TZBandReport;

namespace {

// The caption arrives as a narrow literal and is decoded as UTF-8, so accented Hungarian fallback
// texts need a source file saved in UTF-8.
QCheckBox *slCheck(QWidget *parent, const char *name, int id, const char *text, bool checked)
{
    auto *c = new QCheckBox(GetLangText(id, QString::fromUtf8(text)), parent);
    c->setObjectName(QLatin1String(name));
    c->setChecked(checked);
    return c;
}

QVariant slCell(TDataSet *q, int row, const QString &field)
{
    const TField *f = q->FindField(field);
    return f ? q->ValueAt(row, f) : QVariant();
}

// The detailed list's columns: number, payment method, total, the type columns between
// the total and "other", VAT, partner.
constexpr int slTotalLeft = 172, slWidth = 68, slOtherLeft = 760, slVatLeft = 830, slPartnerLeft = 900;

} // namespace

// One item type's totals, as read by open_q_tipus. The code "NULL" marks the "other" type, which
// gets a row in the summary but no type column of its own in the detailed list. net1 and net2 are
// the net amounts printed under the captions of work types 1 and 2.
struct Tfrmszervl::TypeRow
{
    QString code, name;
    double tax = 0, gross = 0, net = 0, net1 = 0, net2 = 0;
};

Tfrmszervl::Tfrmszervl(QWidget *owner) : Tfrmszervl(owner, TServiceListKind::Invoices)
{
}

// The base constructor does the whole build for this kind, leaving out the three invoice check
// boxes. Only the object name and title are replaced, so these two calls have to follow it.
Tservice_internal_vouchers_frm::Tservice_internal_vouchers_frm(QWidget *owner)
    : Tfrmszervl(owner, TServiceListKind::InternalVouchers)
{
    setObjectName(QStringLiteral("service_internal_vouchers_frm"));
    setWindowTitle(GetLangText(1004937, QStringLiteral("Szerviz belső bizonyatok listája")));
}

Tfrmszervl::Tfrmszervl(QWidget *owner, TServiceListKind kind) : TZForm(owner), m_kind(kind)
{
    const bool invoices = kind == TServiceListKind::Invoices;
    setObjectName(QStringLiteral("frmszervl"));
    setWindowTitle(GetLangText(1005152, QStringLiteral("Szerviz számlák listája")));
    // This query lives as long as the window because the export grid reads it through
    // m_detailSource. The other statements run in short-lived queries from open().
    m_detail = std::make_unique<TZRpcClientDBQuery>();
    m_detail->SetSession(RegisterSession());
    m_detailSource = std::make_unique<TDataSource>();
    m_detailSource->SetDataSet(m_detail.get());

    auto *page = new QVBoxLayout(this);
    auto *filters = new QWidget(this);
    auto *g = new QGridLayout(filters);
    dattol = new TZDateEdit(filters);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(filters);
    datig->setObjectName(QStringLiteral("datig"));
    rb_date_choi = WsButton(filters, "rb_date_choi", 0, QStringLiteral("&---"));
    g->addWidget(SaLabel(filters, 1005047, "Dátumtól"), 0, 0);
    g->addWidget(dattol, 0, 1);
    g->addWidget(SaLabel(filters, 1005048, "Dátumig"), 0, 2);
    g->addWidget(datig, 0, 3);
    g->addWidget(rb_date_choi, 0, 4);
    lb_site = SaLabel(filters, 1003214, "Site");
    dbc_site = SaLookupBox(filters, "dbc_site", "SITE_ID", "SITE_NAME");
    g->addWidget(lb_site, 1, 0);
    g->addWidget(dbc_site, 1, 1);
    lb_brands = SaLabel(filters, 2102554, "Márka");
    dbc_brands = SaBrandCheckBox(filters, "dbc_brands");
    g->addWidget(lb_brands, 1, 2);
    g->addWidget(dbc_brands, 1, 3);
    nyito = slCheck(filters, "nyito", 1005154, "Részletes lista", false);
    g->addWidget(nyito, 2, 0, 1, 2);
    // These boxes are created for invoices only. Code that both kinds reach must test the pointer
    // or m_kind before using them, as prepare does with chk_notpaid_paragon.
    if (invoices) {
        brutt = slCheck(filters, "brutt", 1005155, "Brutto értékek", false);
        const bool czech = Tdata_mod::Instance() && Tdata_mod::Instance()->IsCountryCZ();
        // Ticked by default except in a Czech installation. With no data module czech is false, so
        // the box starts ticked.
        vat_paytype = slCheck(filters, "vat_paytype", 1005520, "Fizetési mód és ÁFA szerinti bontásban", !czech);
        chk_notpaid_paragon = slCheck(filters, "chk_notpaid_paragon", 2002319, "Nem kifizetett paragonokat is", false);
        // Without the system flag the box is hidden and stays unticked, so prepare binds a null
        // for pnotpaid_paragon.
        chk_notpaid_paragon->setVisible(Tdata_mod::Instance() &&
                                        Tdata_mod::Instance()->GetSysParamFlag(
                                            QStringLiteral("paragon_create_from_cashier")));
        g->addWidget(brutt, 2, 2, 1, 2);
        g->addWidget(vat_paytype, 3, 0, 1, 2);
        g->addWidget(chk_notpaid_paragon, 3, 2, 1, 2);
    }
    page->addWidget(filters);
    auto *buttons = new QHBoxLayout;
    listaBitBtn = WsButton(this, "listaBitBtn", 1005044, QStringLiteral("Lista"));
    listaBitBtn->setDefault(true);
    b_xls = WsButton(this, "b_xls", 1011483, QStringLiteral("Tételes lista Excel táblába"));
    kilepbtn = WsButton(this, "kilepbtn", 1005009, QStringLiteral("Kilép"));
    buttons->addWidget(listaBitBtn);
    buttons->addWidget(b_xls);
    buttons->addStretch();
    buttons->addWidget(kilepbtn);
    page->addLayout(buttons);

    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        SaBindLookup(dbc_site, [base] { return base->GetSiteDS(QString(), QString(), 0); });
    if (WsSiteId() > 0)
        dbc_site->SetKeyValue(WsSiteId());
    // Both ends start at the server's date, so an untouched window lists the current day even if
    // the workstation's clock is wrong. Without a data module the edits keep their own initial
    // state.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const QDate today = dm->GetServerDateTime().date();
        dattol->SetDate(qiro::ToDateTime(today));
        datig->SetDate(qiro::ToDateTime(today));
    }
    connect(rb_date_choi, &QPushButton::clicked, this,
            [this] { ShowDateIntervalDialog(QString(), dattol, datig, m_datePreset, false, true); });
    connect(listaBitBtn, &QPushButton::clicked, this, [this] { listaBitBtnClick(false); });
    connect(b_xls, &QPushButton::clicked, this, [this] { listaBitBtnClick(true); });
    connect(kilepbtn, &QPushButton::clicked, this, [this] { reject(); });
    resize(700, 220);
}

// Defined here and not in the header because destroying m_types needs the full TypeRow, which is
// known only in this source file.
Tfrmszervl::~Tfrmszervl() = default;

void Tfrmszervl::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // exchange returns the old flag, so the first show goes on to fill the boxes and later shows
    // stop here. Showing the window again thus does not refill the brand box.
    if (std::exchange(m_shownOnce, true))
        return;
    SaFillBrandBox(dbc_brands);
    SaFollowMainWindowBoxes(dbc_site, lb_site, dbc_brands, lb_brands);
}

// Makes a query ready to open: closes it, replaces the statement and drops the old parameters.
// Closing first lets m_detail be reused even when an earlier run ended in an exception before its
// own Close.
void Tfrmszervl::prepare(TZRpcClientDBQuery &q, const QStringList &sql) const
{
    q.Close();
    q.SetSql(sql);
    q.SetParams(qiro::Params());
    const QString text = sql.join(u'\n');
    const QDate from = qiro::ToOptionalQDate(dattol->Date()), to = qiro::ToOptionalQDate(datig->Date());
    // Statements differ in the placeholders they carry, so a value is bound only if ":name" occurs
    // in the text. The test is a plain substring search: a new parameter whose name begins with an
    // existing one, such as "pto2" beside "pto", would make the shorter name match too.
    const auto bind = [&](const char *name, const QVariant &value) {
        if (text.contains(u':' + QLatin1String(name)))
            SetRegisterParam(q, QLatin1String(name), value);
    };
    bind("pfrom", QDateTime(from, QTime(0, 0)));
    // The upper bound runs to 23:59:59 so that the last day counts in full. With both edits on the
    // same day the window is 00:00:00 to 23:59:59 of that day.
    bind("pto", QDateTime(to, QTime(23, 59, 59)));
    bind("langid", WsLangId());
    bind("egyeb", GetLangText(1100065, QString()));
    bind("ptip", 2);
    bind("pnotpaid_paragon",
         chk_notpaid_paragon && chk_notpaid_paragon->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
}

// The caller owns the returned query, which is already open, and must keep it alive while reading
// rows. Exceptions pass through to listaBitBtnClick.
std::unique_ptr<TZRpcClientDBQuery> Tfrmszervl::open(const QStringList &sql) const
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetSession(RegisterSession());
    prepare(*q, sql);
    q->Open();
    return q;
}

// Builds the part of the page header that both reports share; the detailed list adds its column
// headings to the returned band. The site lines are 12 high and cut at four, so they end at 48,
// just above the title at 50. The period line ends at 82, where the detailed list's type captions
// begin.
TBand Tfrmszervl::pageHead(int height, int width, const QString &title, bool withSite) const
{
    QStringList site;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->FillReportSiteHeader(site, dbc_site);
    TBand header;
    header.height = height;
    for (int i = 0; i < site.size() && i < 4; ++i)
        header.elements << SaReportText(QRect(0, i * 12, 400, 12), site.at(i));
    header.elements << SaReportText(QRect(0, 50, width, 18), title, true, 2);
    // The period, and on the detailed list the site chosen.
    QString period = AdvFormat(GetLangText(1011178, QString()), {dattol->text(), datig->text()});
    if (withSite)
        period += u' ' + dbc_site->Text();
    header.elements << SaReportText(QRect(0, 68, width, 14), period, false, 2);
    return header;
}

// Runs one request from either button. The plain list prints the detailed report if nyito is
// ticked and then the summary, while the export runs the detailed part alone, whatever nyito says.
// An exception in the detailed part is shown to the user and skips the summary.
void Tfrmszervl::listaBitBtnClick(bool exporting)
{
    QString brand;
    const qiro::CheckComboOf brands(dbc_brands);
    BuildLookupFunctionFilter(QStringLiteral("is_brand_brand"), brand, QStringLiteral("t.brand_id"), nullptr, &brands, 0);
    bool ok = false;
    const int site = dbc_site->KeyValue().toInt(&ok);
    // The filter is told whether each date is valid, not the dates themselves; those are bound
    // later in prepare, which reads the edits again. A site key that does not convert to a number
    // becomes 0.
    m_filter = ServiceListFilter(m_kind, qiro::ToOptionalQDate(dattol->Date()).isValid(), qiro::ToOptionalQDate(datig->Date()).isValid(),
                                 brand.trimmed(), ok ? site : 0);
    // Drops the types of an earlier request, since open_q_tipus would otherwise return them for a
    // filter that has changed. Within one request they are kept, so the detailed list and the
    // summary share one load.
    m_types.reset();
    try {
        if (nyito->isChecked() || exporting)
            reszletes(exporting);
        if (!exporting)
            osszesen();
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    m_types.reset();
}

// Loads the types once per request and returns true in both cases. m_types is set only after the
// statement has opened, so a failed query leaves it empty and the next call tries again.
bool Tfrmszervl::open_q_tipus()
{
    if (m_types)
        return true;
    const bool gross = brutt && brutt->isChecked();
    auto q = open(ServiceListTypeSql(m_kind, m_filter, gross));
    m_types = std::make_unique<QList<TypeRow>>();
    for (int i = 0; i < q->RecordCount(); ++i)
        *m_types << TypeRow{slCell(q.get(), i, QStringLiteral("witype_id")).toString().trimmed(),
                            slCell(q.get(), i, QStringLiteral("nev")).toString(),
                            slCell(q.get(), i, QStringLiteral("tax")).toDouble(),
                            slCell(q.get(), i, QStringLiteral("brutto")).toDouble(),
                            slCell(q.get(), i, QStringLiteral("netto")).toDouble(),
                            slCell(q.get(), i, QStringLiteral("netto1")).toDouble(),
                            slCell(q.get(), i, QStringLiteral("netto2")).toDouble()};
    // Every type but "other" has a column.
    m_codes.clear();
    // m_codes and m_names stay parallel: index k - 1 in both belongs to the amount column
    // snetto<k>. Any change to what is skipped or to the order must touch both lists alike.
    m_names.clear();
    for (const TypeRow &t : std::as_const(*m_types))
        if (t.code != QLatin1String("NULL")) {
            m_codes << t.code;
            m_names << t.name;
        }
    return true;
}

// Needs m_filter to be set. The types come first because the detail statement is built from
// m_codes, one amount column per code. The export branch hands the open query to a grid and
// returns; the print branch turns the rows into bands.
void Tfrmszervl::reszletes(bool exporting)
{
    const bool invoices = m_kind == TServiceListKind::Invoices;
    const bool gross = brutt && brutt->isChecked();
    open_q_tipus();
    prepare(*m_detail, ServiceListDetailSql(m_kind, m_codes, m_filter, gross, false));
    m_detail->Open();
    // Counts the type columns, leaving out "other" when it is the last row. The minimum of 1 keeps
    // the division below valid when there are no types, or "other" alone.
    const int columns = std::max(1, int(m_types->size()) -
                                        (!m_types->isEmpty() && m_types->last().code == QLatin1String("NULL") ? 1 : 0));
    // The type columns share the space between the total and "other": 760 - 172 - 68 - 2 = 518.
    // Seven types give a step of 74, starting at 242; the last begins at 686 and, being 72 wide,
    // ends at 758, just before 760. More types make every column narrower.
    const int step = (slOtherLeft - slTotalLeft - slWidth - 2) / columns;
    const int first = slTotalLeft + slWidth + 2;

    if (exporting) {
        // The money columns in the money format, summed in the footer.
        const QString moneyFormat = QStringLiteral(",##0.00;-,##0.00");
        const auto money = [&moneyFormat](const QString &field, int textId, const QString &caption) {
            TRegisterColumn c{field, textId, caption};
            c.displayFormat = moneyFormat;
            return c;
        };
        QList<TRegisterColumn> fields{
            {QStringLiteral("INVOICE_NUMBER"), 1008510, QStringLiteral("Számlaszám")},
            {QStringLiteral("PAYTYPE"), 1005492, QStringLiteral("Fizetési mód")},
            money(QStringLiteral("SNETTO"), 1003155, QStringLiteral("Nettó érték")),
            money(QStringLiteral("SNETTO0"), 1003221, QStringLiteral("Egyéb")),
        };
        QStringList sums{QStringLiteral("SNETTO"), QStringLiteral("SNETTO0")};
        if (invoices)
            fields << TRegisterColumn{QStringLiteral("CUS_NAME"), 1005170, QStringLiteral("Partner")};
        // Field numbers start at 1 and list indexes at 0, so SNETTO1 takes its caption from
        // m_names.at(0). The text id is 0 because the caption comes from the database and not from
        // the language texts.
        for (int k = 1; k <= m_codes.size(); ++k) {
            fields << money(QStringLiteral("SNETTO%1").arg(k), 0, m_names.at(k - 1));
            sums << QStringLiteral("SNETTO%1").arg(k);
        }
        // The grid of an earlier export stays as a hidden child until the next export replaces it
        // here. On the first export the pointer is null, and deleting null does nothing.
        delete datagrid;
        datagrid = new TZcxGrid(this);
        datagrid->setObjectName(QStringLiteral("datagrid"));
        TZcxGridDBTableView *view = CreateRegisterView(datagrid, fields, m_detailSource.get());
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        SaSumFooters(view, sums);
        datagrid->hide();
        ShowGridExportPrint(this, datagrid, windowTitle(), QString(), false, true);
        // The grid draws its rows from this query, so it may be closed only after the export call
        // has returned.
        m_detail->Close();
        return;
    }

    // A row of amounts: total, the type columns, other, VAT.
    const QString mask = !invoices || (Tdata_mod::Instance() &&
                                       Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal != 0)
                             ? QStringLiteral(",##0.00;-,##0.00")
                             : QStringLiteral(",##0;-,##0");
    // Places one row of amounts, used alike for items, subtotals and totals so that they line up.
    // value() gives 0 past the end, so an empty list prints as zeros. With three types the order
    // is 0 for the total, 1 to 3 for the types, 4 for "other" and 5 for VAT, which is printed for
    // invoices only.
    const auto amounts = [&](TBand &band, int top, const QList<double> &v, bool bold) {
        // v: total, types..., other, VAT
        band.elements << SaReportText(QRect(slTotalLeft, top, slWidth, 14), FormatNumberText(mask, v.value(0)), bold, 1);
        for (int k = 1; k <= m_codes.size(); ++k)
            band.elements << SaReportText(QRect(first + (k - 1) * step, top, step - 2, 14),
                                          FormatNumberText(mask, v.value(k)), bold, 1);
        band.elements << SaReportText(QRect(slOtherLeft, top, slWidth, 14),
                                      FormatNumberText(mask, v.value(int(m_codes.size()) + 1)), bold, 1);
        if (invoices)
            band.elements << SaReportText(QRect(slVatLeft, top, slWidth, 14),
                                          FormatNumberText(mask, v.value(int(m_codes.size()) + 2)), bold, 1);
    };
    // Builds the list in the order amounts expects, with m_codes.size() + 3 entries for both
    // kinds. The VAT entry is there for vouchers too, though amounts does not print it.
    const auto rowValues = [&](TDataSet *q, int row) {
        QList<double> v{slCell(q, row, QStringLiteral("snetto")).toDouble()};
        for (int k = 1; k <= m_codes.size(); ++k)
            v << slCell(q, row, QStringLiteral("snetto%1").arg(k)).toDouble();
        v << slCell(q, row, QStringLiteral("snetto0")).toDouble() << slCell(q, row, QStringLiteral("stax")).toDouble();
        return v;
    };
    // An empty sum takes its size from the first row added, after which the lists must be equally
    // long. rowValues keeps that rule by giving the same length for every row of a request.
    const auto add = [](QList<double> &sum, const QList<double> &v) {
        if (sum.isEmpty())
            sum = QList<double>(v.size(), 0.0);
        for (int i = 0; i < v.size(); ++i)
            sum[i] += v.at(i);
    };
    QList<TBand> bands;
    QList<double> grand;
    // The outer loop has no step of its own: the inner one moves i. It always takes at least one
    // row, because the prefix was just read from row i, so the loop ends and sub is never empty.
    for (int i = 0; i < m_detail->RecordCount();) {
        const QString prefix = slCell(m_detail.get(), i, QStringLiteral("inv_prefix")).toString();
        QList<double> sub;
        // A group is a run of neighbouring rows with the same prefix. Rows in the order A, A, B, A
        // would give three subtotals, so the statement has to return each prefix together.
        for (; i < m_detail->RecordCount() &&
               slCell(m_detail.get(), i, QStringLiteral("inv_prefix")).toString() == prefix;
             ++i) {
            TBand row;
            row.height = 14;
            row.elements << SaReportText(QRect(0, 0, 110, 14),
                                         slCell(m_detail.get(), i, QStringLiteral("invoice_number")).toString());
            row.elements << SaReportText(QRect(112, 0, 58, 14),
                                         slCell(m_detail.get(), i, QStringLiteral("paytype")).toString());
            const QList<double> v = rowValues(m_detail.get(), i);
            amounts(row, 0, v, false);
            row.elements << SaReportText(QRect(slPartnerLeft, 0, 147, 14),
                                         slCell(m_detail.get(), i, QStringLiteral("cus_name")).toString());
            bands << row;
            add(sub, v);
        }
        TBand foot;
        foot.height = 18;
        foot.elements << SaReportText(QRect(0, 2, 170, 14), GetLangText(1005513, QStringLiteral("Részösszesen:")), true);
        amounts(foot, 2, sub, true);
        bands << foot;
        // The grand total is built from the subtotals. With no rows at all it stays empty, and the
        // total line prints zeros.
        add(grand, sub);
    }
    // The same statement with its last flag set supplies the cancelled amounts from its first row.
    // They are printed below the total for information and are not taken off grand; no row means
    // zeros.
    auto cancelled = open(ServiceListDetailSql(m_kind, m_codes, m_filter, gross, true));
    TBand total;
    total.height = 36;
    total.elements << SaReportText(QRect(0, 4, 170, 14), GetLangText(1004103, QStringLiteral("Összesen:")), true);
    amounts(total, 4, grand, true);
    total.elements << SaReportText(QRect(0, 20, 170, 14),
                                   GetLangText(1005514, QStringLiteral("Ebből stornók összesen:")), true);
    amounts(total, 20, cancelled->RecordCount() > 0 ? rowValues(cancelled.get(), 0) : QList<double>(), false);
    bands << total;

    TBand header = pageHead(112, 1040,
                            invoices ? GetLangText(1005152, QStringLiteral("Szerviz számlák listája"))
                                     // The window's caption under 1004937 is spelt otherwise.
                                     : QStringLiteral("Szerviz belső bizonylatok listája"),
                            true);
    header.elements << SaReportText(QRect(0, 96, 110, 14), GetLangText(1005099, QStringLiteral("Számlaszám")), true);
    header.elements << SaReportText(QRect(112, 96, 58, 14), GetLangText(1005119, QStringLiteral("Fizmód")), true);
    header.elements << SaReportText(QRect(slTotalLeft, 96, slWidth, 14),
                                    gross ? GetLangText(2000036, QString()) : GetLangText(2000037, QString()), true, 1);
    // These captions use the same first and step as the amounts, so a change to the column layout
    // must reach both. They start at 82 and are 28 high, against 14 for the other headings, which
    // leaves room for longer type names.
    for (int k = 1; k <= m_names.size(); ++k)
        header.elements << SaReportText(QRect(first + (k - 1) * step, 82, step - 2, 28), m_names.at(k - 1), true, 1);
    header.elements << SaReportText(QRect(slOtherLeft, 96, slWidth, 14), GetLangText(1003221, QStringLiteral("Egyéb")),
                                    true, 1);
    if (invoices)
        header.elements << SaReportText(QRect(slVatLeft, 96, slWidth, 14), GetLangText(1003970, QStringLiteral("ÁFA")),
                                        true, 1);
    header.elements << SaReportText(QRect(slPartnerLeft, 96, 147, 14), GetLangText(1005170, QStringLiteral("Partner")),
                                    true);
    SaPrintBands(this, true, header, bands);
    m_detail->Close();
}

// Prints the totals per item type, then tables that depend on the kind: payment method and VAT for
// invoices, payer type for vouchers. It can run without the detailed list, so it asks for the
// types itself.
void Tfrmszervl::osszesen()
{
    const bool invoices = m_kind == TServiceListKind::Invoices;
    open_q_tipus();
    // The workshop kinds' names.
    const QString mechanics = GetLangText(1003773, QStringLiteral("Szerelő műhely"));
    const QString bodyShop = GetLangText(1003768, QStringLiteral("Karosszéria műhely"));
    QString kind1 = mechanics;
    QString kind2 = bodyShop;
    {
        // The language id is written into the statement itself, so prepare finds no placeholder to
        // bind. Only ids 1 and 2 are used, and an empty name leaves the workshop caption set above
        // in place.
        auto kinds = open({QStringLiteral("select worktype_id, paramsname('WORK_TYPE', %1, worktype_id) name from "
                                          "work_type ")
                               .arg(WsLangId())});
        for (int i = 0; i < kinds->RecordCount(); ++i) {
            const QString name = slCell(kinds.get(), i, QStringLiteral("name")).toString().trimmed();
            const int id = slCell(kinds.get(), i, QStringLiteral("worktype_id")).toInt();
            if (id == 1 && !name.isEmpty())
                kind1 = name;
            if (id == 2 && !name.isEmpty())
                kind2 = name;
        }
    }
    const QString mask = QStringLiteral(",##0.00;-,##0.00");
    // Amount columns stand 110 apart from 250 on. The four invoice columns start at 250, 360, 470
    // and 580, and the last ends at 685, inside the 700 wide page; a fifth would run over it.
    // heads uses the same positions.
    const auto cells = [&](TBand &band, int top, const QString &caption, const QList<double> &v, bool bold) {
        band.elements << SaReportText(QRect(0, top, 240, 14), caption, bold);
        for (int c = 0; c < v.size(); ++c)
            band.elements << SaReportText(QRect(250 + c * 110, top, 105, 14), FormatNumberText(mask, v.at(c)), bold, 1);
    };
    const auto heads = [&](const QString &title, const QStringList &columns) {
        TBand band;
        band.height = 34;
        band.elements << SaReportText(QRect(0, 6, 400, 14), title, true);
        for (int c = 0; c < columns.size(); ++c)
            band.elements << SaReportText(QRect(250 + c * 110, 20, 105, 14), columns.at(c), true, 1);
        return band;
    };
    const QString net = GetLangText(1003155, QStringLiteral("Nettó érték"));
    const QString grossText = GetLangText(1003157, QStringLiteral("Bruttó érték"));
    const QString vat = GetLangText(1003970, QStringLiteral("ÁFA"));
    const QString total = GetLangText(1004103, QStringLiteral("Összesen:"));
    QList<TBand> bands;
    bands << heads(GetLangText(1004942, QStringLiteral("Tétel típus szerinti bontás")),
                   invoices ? QStringList{net, grossText, kind1, kind2} : QStringList{net, kind1, kind2});
    // The size must match the value list of each row, four for invoices and three for vouchers,
    // because the loop indexes sums by the row's columns.
    QList<double> sums(invoices ? 4 : 3, 0.0);
    // Runs over m_types and not m_codes, so the "other" type has its row here and counts in the
    // footer.
    for (const TypeRow &t : std::as_const(*m_types)) {
        TBand row;
        row.height = 14;
        const QList<double> v = invoices ? QList<double>{t.net, t.gross, t.net1, t.net2}
                                         : QList<double>{t.net, t.net1, t.net2};
        cells(row, 0, t.name, v, false);
        for (int c = 0; c < v.size(); ++c)
            sums[c] += v.at(c);
        bands << row;
    }
    TBand typeFoot;
    typeFoot.height = 18;
    cells(typeFoot, 2,
          invoices ? GetLangText(2000035, QStringLiteral("Számlák összesen"))
                   : QStringLiteral("Bizonylatok öszesen"),
          sums, true);
    bands << typeFoot;
    if (invoices) {
        if (vat_paytype->isChecked()) {
            // Per payment method and VAT code, each method closed by its subtotal.
            auto pay = open(ServiceListPaySql(m_kind, m_filter, false));
            bands << heads(GetLangText(1005520, QStringLiteral("Fizetési mód és ÁFA szerinti bontásban")),
                           {net, vat, grossText});
            // Works like the prefix groups of the detailed list: the inner loop advances i, and a
            // method's rows must be neighbours or it gets several headings and subtotals.
            for (int i = 0; i < pay->RecordCount();) {
                const QString method = slCell(pay.get(), i, QStringLiteral("pnev")).toString();
                TBand name;
                name.height = 14;
                name.elements << SaReportText(QRect(0, 0, 240, 14), method, true);
                bands << name;
                QList<double> sub(3, 0.0);
                for (; i < pay->RecordCount() && slCell(pay.get(), i, QStringLiteral("pnev")).toString() == method; ++i) {
                    const QList<double> v{slCell(pay.get(), i, QStringLiteral("netto")).toDouble(),
                                          slCell(pay.get(), i, QStringLiteral("tax")).toDouble(),
                                          slCell(pay.get(), i, QStringLiteral("brutto")).toDouble()};
                    TBand row;
                    row.height = 14;
                    cells(row, 0, QStringLiteral("   ") + slCell(pay.get(), i, QStringLiteral("nev")).toString(), v,
                          false);
                    bands << row;
                    for (int c = 0; c < 3; ++c)
                        sub[c] += v.at(c);
                }
                TBand foot;
                foot.height = 16;
                cells(foot, 0, total, sub, true);
                bands << foot;
            }
        }
        // This table is printed for invoices whether or not vat_paytype is ticked. The last
        // argument is what sets its statement apart from the one per payment method.
        auto perVat = open(ServiceListPaySql(m_kind, m_filter, true));
        bands << heads(GetLangText(1005521, QStringLiteral("ÁFA szerinti bontásban")), {net, vat, grossText});
        QList<double> vatSums(3, 0.0);
        for (int i = 0; i < perVat->RecordCount(); ++i) {
            const QList<double> v{slCell(perVat.get(), i, QStringLiteral("netto")).toDouble(),
                                  slCell(perVat.get(), i, QStringLiteral("tax")).toDouble(),
                                  slCell(perVat.get(), i, QStringLiteral("brutto")).toDouble()};
            TBand row;
            row.height = 14;
            cells(row, 0, slCell(perVat.get(), i, QStringLiteral("nev")).toString(), v, false);
            bands << row;
            for (int c = 0; c < 3; ++c)
                vatSums[c] += v.at(c);
        }
        TBand foot;
        foot.height = 18;
        cells(foot, 2, total, vatSums, true);
        bands << foot;
    } else {
        // Per payer type of the voucher's prefix and job type; these columns are the two
        // workshops by name, whatever the work types are called.
        auto payers = open(ServiceListPaySql(m_kind, m_filter, false));
        bands << heads(QStringLiteral("Bizonylat típusa szerinti bontás"), {net, mechanics, bodyShop});
        for (int i = 0; i < payers->RecordCount(); ++i) {
            TBand row;
            row.height = 14;
            // Values go in the order of the headings above: net, then the two workshops. This
            // table has no footer, so no sums are kept.
            cells(row, 0, slCell(payers.get(), i, QStringLiteral("pnev")).toString(),
                  {slCell(payers.get(), i, QStringLiteral("netto")).toDouble(),
                   slCell(payers.get(), i, QStringLiteral("netto1")).toDouble(),
                   slCell(payers.get(), i, QStringLiteral("netto2")).toDouble()},
                  false);
            bands << row;
        }
    }

    const TBand header = pageHead(90, 700,
                                  invoices ? GetLangText(1005519, QStringLiteral("Szerviz számlák összesítése"))
                                           : QStringLiteral("Szerviz belső bizonylatok öszesítése"),
                                  false);
    SaPrintBands(this, false, header, bands);
}

// Runs the window modally and returns when it is closed. A new window is built on each call, so
// the filters start from their defaults again. Its parent is the main form or, if there is none,
// the active window.
void ShowServiceInvoiceList()
{
    Tfrmszervl window(TMainForm::Instance() ? static_cast<QWidget *>(TMainForm::Instance())
                                            : QApplication::activeWindow());
    window.exec();
}

void ShowServiceInternalVoucherList()
{
    Tservice_internal_vouchers_frm window(TMainForm::Instance() ? static_cast<QWidget *>(TMainForm::Instance())
                                                                : QApplication::activeWindow());
    window.exec();
}
