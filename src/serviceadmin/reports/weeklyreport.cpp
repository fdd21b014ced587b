/*
 * Produces a workshop's weekly figures, either as a summary or as two detailed lists. The date
 * handlers keep the two date fields on one whole week, and the summary and the lists read the
 * period, brand and site from the same boxes. osszesen fetches the summary, lays it out as text in
 * m_sheet, and then prints that table or writes it to a workbook. For the detailed path,
 * openDetails opens two queries held as members, Twekly_details shows them, and reszletes prints
 * the same open queries if that window was accepted.
 */
#include "serviceadmin/reports/weeklyreport.h"

#include "base/datetext.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/numbertext.h"
#include "base/rpcmessage.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "office/ovapi.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "serviceadmin/common/salookups.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/core/weekreport.h"
#include "serviceadmin/reports/weeklydetails.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <memory>

using namespace qiro::serviceadmin;
using namespace qiro::workshop;
using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TZBandReport;

namespace {

// Maps the second index of m_sheet to a spreadsheet column letter: index 0 holds the captions (A),
// 1 to 6 the days (B to G) and 7 the total (H).
const char *const wrColumns = "ABCDEFGH";

// The repair orders opened in the week, with their reception marks.
const char *const wrOpenedSql[] = {
    "select w.cre_date, to_char(w.cre_date, 'day') day, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wserial,",
    "c.lic_plate_num, w.wkf_id, 1 opened,",
    "(select count(*) from advanced_booking ab where ab.adv_book_id = w.adv_book_id) adv_book,",
    "decode(w.tender_exist, 'y', 1, 0) tender_exist,",
    "(select count(*) from workform o where o.car_id = w.car_id and o.wkf_id <> w.wkf_id and o.wkstat_id <> 10 and",
    " o.close_date between w.cre_date - 5 and w.cre_date - 0.00001 and trunc(o.close_date) < w.cre_date) ismetelt,",
    "decode(w.prewiew, 'y', 1, 0) prewiew,",
    "nvl((select sum(t.quantity) from job j, work_item t where j.wkf_id = w.wkf_id and t.job_id = j.job_id and",
    " t.art_id is not null), 0) q_part,",
    "nvl((select sum(t.quantity) from job j, work_item t where j.wkf_id = w.wkf_id and t.job_id = j.job_id and",
    " t.art_id is not null and (not exists (select 1 from buyer_order b where b.witem_id = t.witem_id) or exists",
    " (select 1 from buyer_order b where b.witem_id = t.witem_id and trunc(b.total_reserve_date) =",
    " trunc(b.order_date)))), 0) q_part_now,",
    "case when w.est_date is null then 1 when w.close_date is not null and trunc(w.close_date) <= trunc(w.est_date)",
    " then 1 else 0 end idoben,",
    "decode(w.repair_ok_date, 'y', 1, 0) repair_ok_date, decode(w.inv_explained, 'y', 1, 0) inv_explained",
    "from workform w, car c",
    "where c.car_id = w.car_id",
    "and is_brand_brand(w.brand_id, :pbarand_id) IS NOT NULL",
    "and w.wkstat_id <> 10",
    "and w.worktype_id = 1",
    "and w.cre_date between :fromdate and :todate",
    "and (w.site_id = :psite OR :psite IS NULL)",
    "order by w.cre_date, 3",
};

// One branch of the closed list: the internal vouchers of a pay type (3 warranty, 6
// internal), their hours and parts in the invoiced or the internal columns.
QString wrVoucherBranch(int payType, bool internal)
{
    // Sums the quantities of the voucher's movements whose work item has type 2. The nvl makes a
    // voucher without such items count 0 and not null.
    const QString hours = QStringLiteral(
        "nvl((select sum(s2.quantity) from storemove s2, work_item t2 where s2.voucher_id = v.voucher_id and "
        "t2.witem_id = s2.witem_id and t2.witype_id = 2), 0)");
    // The complement of the hours: movements whose work item type is not 2, taken by value. elojel
    // supplies a sign argument from the movement's direction, sites and stores.
    const QString parts = QStringLiteral(
        "nvl((select sum(storemove_value(s2.storemove_id, s2.quantity, s2.certified_purchprice, elojel(mt.in_out, "
        "s2.from_site, s2.from_storetype_id, s2.to_site, s2.to_storetype_id, s2.movetype_id))) from storemove s2, "
        "movetype mt, work_item t2 where s2.voucher_id = v.voucher_id and t2.witem_id = s2.witem_id and "
        "t2.witype_id <> 2 and mt.movetype_id = s2.movetype_id), 0)");
    // The joins reach down to single items, so a voucher with three items would appear three
    // times; distinct folds these into one line. The first arg fills every %1 with the pay type,
    // the second fills %2 to %5. With payType 6 and internal true, they become 0, hours, 0, parts;
    // with 3 and false, hours, 0, parts, 0.
    return QStringLiteral(
               "select distinct v.voucher_date perform_date, to_char(v.voucher_date, 'day') day, "
               "prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) vnumber, prefix_str(w.wkf_prefix, "
               "w.wkf_year, w.wkf_serial) wserial, c.lic_plate_num, w.wkf_id, %1 wptype_id, "
               "paramsname('WORKFORM_PAYTYPE', :langid, %1) wptype, %2 szamlazott_ora, %3 belso_ora, %4 "
               "szamlazott_alkatresz, %5 belso_alkatresz\n"
               "from voucher v, prefix p, storemove s, work_item t, job j, workform w, car c\n"
               "where v.movetype = 16 and p.prefix_value = v.voucher_prefix and p.wptype_id = %1 and s.voucher_id = "
               "v.voucher_id and t.witem_id = s.witem_id and j.job_id = t.job_id and w.wkf_id = j.wkf_id and c.car_id "
               "= w.car_id and j.worktype_id = 1 and is_brand_brand(w.brand_id, :pbarand_id) IS NOT NULL and "
               "(v.site_id = :psite OR :psite IS NULL) and v.voucher_date between :fromdate and :todate")
        .arg(payType)
        .arg(internal ? QStringLiteral("0") : hours, internal ? hours : QStringLiteral("0"),
             internal ? QStringLiteral("0") : parts, internal ? parts : QStringLiteral("0"));
}

// Joins three selects with union, so each must give the same twelve columns in the same order; the
// column names come from the first one. Invoices carry the fixed pay type 1 and zeros in the two
// internal columns. The final sort uses positions because it applies to the whole union: 1 is the
// date, 7 the pay type id and 3 the document number.
QStringList wrInvoicedSql()
{
    return {QStringLiteral(
                "select distinct i.perform_date, to_char(i.perform_date, 'day') day, i.filing_prefix vnumber, "
                "prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wserial, c.lic_plate_num, w.wkf_id, 1 wptype_id, "
                "paramsname('WORKFORM_PAYTYPE', :langid, 1) wptype, nvl((select sum(ii.quantity * "
                "nvl(ii.q_multiplayer, 1)) from inv_item ii where ii.inv_id = i.inv_id and exists (select 1 from "
                "witem_divide d2, work_item t2 where d2.invitem_id = ii.invitem_id and t2.witem_id = d2.witem_id and "
                "t2.witype_id = 2)), 0) szamlazott_ora, 0 belso_ora, nvl((select sum(ii.netto) from inv_item ii where "
                "ii.inv_id = i.inv_id and ii.art_id is not null), 0) szamlazott_alkatresz, 0 belso_alkatresz"),
            QStringLiteral("from invoice i, inv_item it, witem_divide d, work_item t, job j, workform w, car c"),
            QStringLiteral("where it.inv_id = i.inv_id and d.invitem_id = it.invitem_id and t.witem_id = d.witem_id and "
                           "j.job_id = t.job_id and w.wkf_id = j.wkf_id and c.car_id = w.car_id and j.worktype_id = 1 "
                           "and is_brand_brand(w.brand_id, :pbarand_id) IS NOT NULL and (i.site_id = :psite OR :psite "
                           "IS NULL) and i.perform_date between :fromdate and :todate"),
            QStringLiteral("union"), wrVoucherBranch(3, false), QStringLiteral("union"), wrVoucherBranch(6, true),
            QStringLiteral("order by 1, 7, 3")};
}

} // namespace

// The signal connections are made after all boxes have their starting values, so building the
// window does not run the date handlers. The dates themselves are set at the first showing.
Tweekly_report_frm::Tweekly_report_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("weekly_report_frm"));
    setWindowTitle(GetLangText(1004775, QStringLiteral("Szerviz heti riport")));
    auto *page = new QVBoxLayout(this);
    auto *period = new QGroupBox(GetLangText(1004166, QStringLiteral("Időszak")), this);
    period->setObjectName(QStringLiteral("ZGroupBox1"));
    auto *g = new QGridLayout(period);
    dattol = new TZDateEdit(period);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(period);
    datig->setObjectName(QStringLiteral("datig"));
    // The end date is never typed in: the code sets it together with the start date, which keeps
    // the period at one week.
    datig->setEnabled(false);
    ZUpDown1 = new QSpinBox(period);
    ZUpDown1->setObjectName(QStringLiteral("ZUpDown1"));
    // The value is a week offset from the week shown at opening: 0 is that week, 1 the one after
    // it, and negative values go back.
    ZUpDown1->setRange(-10000, 1);
    ZUpDown1->setValue(0);
    g->addWidget(SaLabel(period, 1005047, "Dátumtól"), 0, 0);
    g->addWidget(dattol, 0, 1);
    g->addWidget(SaLabel(period, 1005048, "Dátumig"), 0, 2);
    g->addWidget(datig, 0, 3);
    g->addWidget(ZUpDown1, 0, 4);
    lb_site = SaLabel(period, 1003214, "Site");
    dbc_site = new TZDBLookupComboBox(period);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_site->SetListField(QStringLiteral("SITE_NAME"));
    l_brand = SaLabel(period, 2102554, "Márka");
    dbc_brand = SaBrandCheckBox(period, "dbc_brand");
    g->addWidget(lb_site, 1, 0);
    g->addWidget(dbc_site, 1, 1);
    g->addWidget(l_brand, 1, 2);
    g->addWidget(dbc_brand, 1, 3);
    cb_details = new QCheckBox(GetLangText(1005154, QStringLiteral("Részletes lista")), period);
    cb_details->setObjectName(QStringLiteral("cb_details"));
    g->addWidget(cb_details, 2, 0, 1, 2);
    page->addWidget(period);
    auto *buttons = new QHBoxLayout;
    listaBitBtn = WsButton(this, "listaBitBtn", 1005044, QStringLiteral("Lista"));
    ZButton3 = WsButton(this, "ZButton3", 1001140, QStringLiteral("&XLS file"));
    kilepbtn = WsButton(this, "kilepbtn", 1005009, QStringLiteral("Kilép"));
    buttons->addWidget(listaBitBtn);
    buttons->addWidget(ZButton3);
    buttons->addStretch();
    buttons->addWidget(kilepbtn);
    page->addLayout(buttons);

    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        SaBindLookup(dbc_site, [base] { return base->GetSiteDS(QString(), QString(), 0); });
        SaBindLookup(dbc_brand, [base] { return base->GetSystemBrandsDS(WsSiteId()); });
    }
    // No current site means a null key, which later reaches the server as a null site and drops
    // the site condition in the detail queries.
    dbc_site->SetKeyValue(WsSiteId() > 0 ? QVariant(WsSiteId()) : QVariant());
    if (WsBrandId() > 0)
        CheckComboSelectKeys(dbc_brand, QString::number(WsBrandId()), QStringLiteral(","), true);
    SaFollowMainWindowBoxes(dbc_site, lb_site, dbc_brand, l_brand);

    connect(dattol, &QLineEdit::textChanged, this, [this] { dattolChange(); });
    connect(ZUpDown1, &QSpinBox::valueChanged, this, [this] { ZUpDown1Click(); });
    connect(listaBitBtn, &QPushButton::clicked, this, [this] { listaBitBtnClick(); });
    connect(ZButton3, &QPushButton::clicked, this, [this] { ZButton3Click(); });
    connect(kilepbtn, &QPushButton::clicked, this, [this] { reject(); });
    resize(560, 220);
}

// Defined here so that the classes held by unique_ptr members are complete where they are deleted.
Tweekly_report_frm::~Tweekly_report_frm() = default;

void Tweekly_report_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (std::exchange(m_shownOnce, true))
        return;
    // Setting dattol fires textChanged, and dattolChange would then adjust both dates itself; the
    // flag keeps it out until both are in place.
    m_initialising = true;
    // The server's date is preferred so that a wrong clock on the workstation does not shift the
    // week; the local clock serves when there is no data module or no valid server time.
    const QDate today = Tdata_mod::Instance() && Tdata_mod::Instance()->GetServerDateTime().isValid()
                            ? Tdata_mod::Instance()->GetServerDateTime().date()
                            : qiro::ClockToday();
    const auto [from, to] = WeekReportLastWeek(today);
    // Kept unchanged from here on as the origin for the week stepper.
    m_baseFrom = from;
    m_baseTo = to;
    dattol->SetDate(qiro::ToDateTime(from));
    datig->SetDate(qiro::ToDateTime(to));
    dattol->setFocus();
    m_initialising = false;
}

// Moves whatever date was entered to the Monday of its week and sets the end six days later.
// Entering Wednesday the 12th gives the 10th to the 16th.
void Tweekly_report_frm::dattolChange()
{
    // The date is NoDate while the field holds no usable date, so nothing is rewritten then. The
    // flag also stops the nested call caused by SetDate below.
    if (m_initialising || dattol->Date() == NoDate)
        return;
    m_initialising = true;
    const QDate monday = WeekReportMonday(qiro::ToQDate(dattol->Date()));
    dattol->SetDate(qiro::ToDateTime(monday));
    datig->SetDate(qiro::ToDateTime(monday.addDays(6)));
    m_initialising = false;
}

void Tweekly_report_frm::ZUpDown1Click()
{
    // Each step counts from the week shown at opening.
    m_initialising = true;
    // The offset is multiplied from the base week and not from the dates on screen, so -2 is 14
    // days before the base week even after another date was typed in. Using the screen dates would
    // add the whole offset again at each step.
    dattol->SetDate(qiro::ToDateTime(m_baseFrom.addDays(7 * ZUpDown1->value())));
    datig->SetDate(qiro::ToDateTime(m_baseTo.addDays(7 * ZUpDown1->value())));
    m_initialising = false;
}

QString Tweekly_report_frm::datfelt() const
{
    return FormatB(GetLangText(1011178, QStringLiteral("%s - %s")), {dattol->text(), datig->text()});
}

// Row numbers are those of the spreadsheet, 1 to 50, and columns run from 0 to 7; anything outside
// gives an empty text and does not touch the array.
QString Tweekly_report_frm::SheetText(int row, int column) const
{
    if (row < 1 || row > 50 || column < 0 || column > 7)
        return QString();
    return m_sheet[size_t(row)][size_t(column)];
}

// Returns false for invalid dates, a database error or a failed workbook. After printing it
// returns true in any case, since the print call reports nothing back here.
bool Tweekly_report_frm::osszesen(bool print)
{
    const QDate from = qiro::ToQDate(dattol->Date()), to = qiro::ToQDate(datig->Date());
    if (!from.isValid() || !to.isValid())
        return false;
    // A brand or site that is not a positive number is sent as null.
    const int brand = dbc_brand->KeyValue().toInt();
    const int site = LookupValueIsEmpty(dbc_site) ? 0 : dbc_site->KeyValue().toInt();
    QList<QVariantMap> rows;
    try {
        // The procedure runs before the select on weekly_report. In that select the total row is
        // dated one day after the latest day, so sorting by date puts it last. As the sums have no
        // grouping, this row comes back even when the table is empty, with null figures.
        WsProc(QStringLiteral("SERVICE_WEEK"),
               {{QStringLiteral("fromdate"), QDateTime(from, QTime(0, 0))},
                {QStringLiteral("todate"), QDateTime(to, QTime(0, 0))},
                {QStringLiteral("pbrand_id"), brand > 0 ? QVariant(brand) : QVariant()},
                {QStringLiteral("psite"), site > 0 ? QVariant(site) : QVariant()}});
        // The days as written and a total row last.
        rows = WsRows(QStringLiteral(
            "select adate, day, bejel_ugyfelek, bejel_ugyfelek_elojegyzes, elozetes_arajanlat, elozetes_atvizsgalas, "
            "ismetelt_javitasok, alkatresz_rendeles, azonnal_kielegitett, csomagolt, elkeszult, idore_elkeszult, "
            "idoben_kiszamlazva, szamla_magyarazva, jelenleti_ido, produktiv_ido, szamlazott_ora + "
            "belsobiz_gar_belso_ora teljesitett_orak, szamlazott_ora + belsobiz_gar_ora teljesitett_kulso_gar_orak, "
            "szamlazott_alkatresz + belsobiz_gar_alkatresz netto_alkatresz, szamlazott_munkadij + "
            "belsobiz_gar_munkadij netto_munkadij, szamla_netto + belsobiz_gar netto_sum from "
            "weekly_report union select max(adate) + 1, 'Összesen', sum(bejel_ugyfelek), "
            "sum(bejel_ugyfelek_elojegyzes), sum(elozetes_arajanlat), sum(elozetes_atvizsgalas), "
            "sum(ismetelt_javitasok), sum(alkatresz_rendeles), sum(azonnal_kielegitett), sum(csomagolt), "
            "sum(elkeszult), sum(idore_elkeszult), sum(idoben_kiszamlazva), sum(szamla_magyarazva), "
            "sum(jelenleti_ido), sum(produktiv_ido), sum(szamlazott_ora + belsobiz_gar_belso_ora), "
            "sum(szamlazott_ora + belsobiz_gar_ora), sum(szamlazott_alkatresz + belsobiz_gar_alkatresz), "
            "sum(szamlazott_munkadij + belsobiz_gar_munkadij), sum(szamla_netto + belsobiz_gar) from weekly_report "
            "order by adate"));
    } catch (const EZClientDBError &e) {
        // Only database errors are caught here. The method leaves before m_sheet is cleared, so
        // SheetText still gives the previous run's table.
        WsMessage(0, GetLangText(1001098, QStringLiteral("Adatbázis hiba!")) + u' ' + QString::fromUtf8(e.what()));
        return false;
    }

    // The sheet: the header, the day heads and one line per figure.
    for (auto &row : m_sheet)
        row.fill(QString());
    // The array and the header are members, so both are emptied first; otherwise cells that this
    // run leaves unset would keep old texts.
    m_header.clear();
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        dm->FillReportSiteHeader(m_header, dbc_site);
        m_sheet[1][0] = dm->OwnSiteData().self_dealer_code;
    }
    // value(0) gives an empty text when no header was filled, where at(0) would fail.
    m_sheet[2][0] = m_header.value(0);
    m_sheet[3][0] = dattol->text();
    // Turns the returned rows into exactly seven columns: Monday to Saturday, then the total. The
    // result does not depend on how many days the server returned.
    const std::array<QVariantMap, 7> columns = WeekReportColumns(rows);
    const int dayIds[7] = {1011129, 1011130, 1011131, 1011132, 1011133, 1011134, 1011135};
    const char *dayNames[7] = {"Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat", "Összesen"};
    for (int c = 0; c < 7; ++c) {
        // The day's name as the database wrote it wins; the translated name stands in for a column
        // that has none.
        const QString day = columns[size_t(c)].value(QStringLiteral("DAY")).toString();
        m_sheet[5][size_t(c + 1)] = day.isEmpty() ? GetLangText(dayIds[c], QString::fromUtf8(dayNames[c])) : day;
    }
    // Each line definition carries its own sheet row, so rows without a definition stay empty and
    // the table keeps the spacing of the sheet.
    for (const TWeekReportLine &line : WeekReportLines()) {
        m_sheet[size_t(line.row)][0] = GetLangText(line.textId, QString::fromUtf8(line.caption));
        for (int c = 0; c < 7; ++c)
            m_sheet[size_t(line.row)][size_t(c + 1)] = WeekReportValue(line, columns[size_t(c)]);
    }

    if (print) {
        // The callbacks below capture local variables by reference, so the report may only be used
        // while this block is running.
        TZBandReport report;
        report.MarginsMm = QMarginsF(10, 10, 10, 10);
        const QString title = GetLangText(1011128, QStringLiteral("Szerviz heti riport"));
        const QString period = datfelt();
        const QString printDate = GetLangText(1011179, QStringLiteral("Nyomtatás dátuma")) + QStringLiteral(": ") +
                                  qiro::ShortDateText(qiro::ClockToday());
        // Counts the bands already delivered: 0 means the head is still due, and n means that line
        // n - 1 of the list comes next.
        int next = 0;
        // Builds one text element in the report's single font; alignment 1 is set for texts that
        // are to stand at the right edge.
        const auto text = [](const QRect &r, const QString &t, bool bold = false, bool right = false) {
            TBandElement e;
            e.rect = r;
            e.text = t;
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPointSize(7);
            font.setBold(bold);
            e.font = font;
            if (right)
                e.alignment = 1;
            return e;
        };
        // The print date and the page's number at the top right of every page.
        const QString pageText = GetLangText(1011180, QStringLiteral("Lapszám"));
        report.PageHeader = [&](TBand &band, int page, int) {
            band.height = 28;
            band.elements << text(QRect(480, 0, 220, 14), printDate, false, true);
            band.elements << text(QRect(480, 14, 220, 14), pageText + QStringLiteral(": ") + QString::number(page + 1),
                                  false, true);
        };
        report.NeedData = [&, this](TBand &band) mutable {
            if (next == 0) {
                // The head: site, title, period and the day heads.
                band.height = 120;
                // Header lines are 14 high and the title starts at 60, so four of them fit above
                // it.
                for (int i = 0; i < m_header.size(); ++i)
                    band.elements << text(QRect(0, i * 14, 380, 14), m_header.at(i));
                band.elements << text(QRect(0, 60, 700, 20), title, true);
                band.elements << text(QRect(0, 80, 700, 14), period);
                // Columns are 64 apart and 62 wide. The last one starts at 260 + 6 * 64 = 644 and
                // ends at 706, just inside the 708 of the rule lines.
                for (int c = 0; c < 7; ++c)
                    band.elements << text(QRect(260 + c * 64, 100, 62, 16), m_sheet[5][size_t(c + 1)], true, true);
                ++next;
                return true;
            }
            // The comparison is > and not >= because the head took number 0: with 40 lines, next
            // runs from 1 to 40, and 41 ends the report.
            if (next > int(WeekReportLines().size()))
                return false;
            const TWeekReportLine &line = WeekReportLines()[size_t(next - 1)];
            const bool titleLine = line.kind == TWeekLineKind::Title;
            // The first rate line of each section: a rule parts it from the counts above.
            const bool ruled = line.row == 9 || line.row == 14 || line.row == 21 || line.row == 27 ||
                               line.row == 34 || line.row == 43;
            // A ruled line is 4 higher and its texts move down by the same amount, which leaves
            // room for the rule at the top of the band.
            const int top = ruled ? 4 : 0;
            band.height = (titleLine ? 22 : 15) + top;
            if (ruled) {
                TBandElement rule;
                rule.kind = TBandElement::Line;
                rule.rect = QRect(0, 1, 708, 1);
                rule.penWidth = 1;
                band.elements << rule;
            }
            band.elements << text(QRect(0, (titleLine ? 6 : 0) + top, 260, 15), m_sheet[size_t(line.row)][0],
                                  titleLine);
            // Title lines carry no figures, so the loop is skipped for them. Column 6 is the
            // weekly total and is printed in bold.
            for (int c = 0; c < 7 && !titleLine; ++c)
                band.elements << text(QRect(260 + c * 64, top, 62, 15), m_sheet[size_t(line.row)][size_t(c + 1)],
                                      c == 6, true);
            ++next;
            return true;
        };
        PrintQuickReport(this, &report, true);
        return true;
    }

    // A new workbook in the user's own folder, opened by the desktop's program.
    try {
        // The packages are registered and the provider gets its kind before the sheet is created.
        // The workbook file kind needs no installed office program to write the file.
        RegisterOfficePackages();
        TZOVLocalProvider provider(this);
        provider.SetOfficeKind(ovWorkbookFile);
        TZOVSpreadSheet sheet(this);
        sheet.NewDoc();
        // Empty cells are skipped. Row and column are joined into an address, so row 5, column 7
        // becomes H5.
        for (int row = 1; row <= 50; ++row)
            for (int c = 0; c < 8; ++c)
                if (!m_sheet[size_t(row)][size_t(c)].isEmpty())
                    sheet.SetRangeValue(QLatin1Char(wrColumns[c]) + QString::number(row), m_sheet[size_t(row)][size_t(c)]);
        // The cache folder may not exist yet, so it is created first. The file name holds the
        // start date, which means that two exports of one week share the same path.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QDir().mkpath(folder);
        m_workbook =
            QDir(folder).filePath(QStringLiteral("heti_riport_%1.xlsx").arg(from.toString(QStringLiteral("yyyyMMdd"))));
        sheet.SaveDoc(m_workbook);
        sheet.CloseDoc(false);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    // The file is opened only after it has been saved and closed, so the viewing program finds it
    // complete and released.
    GridOpenFileHook()(m_workbook);
    return true;
}

// Opens both queries with the same period, brand and site. If one fails, the error is shown and
// false returned, so the caller never shows the window with half of the data freshly loaded.
bool Tweekly_report_frm::openDetails()
{
    const QDate from = qiro::ToQDate(dattol->Date()), to = qiro::ToQDate(datig->Date());
    if (!from.isValid() || !to.isValid())
        return false;
    const int brand = dbc_brand->KeyValue().toInt();
    const int site = LookupValueIsEmpty(dbc_site) ? 0 : dbc_site->KeyValue().toInt();
    // In this query a repeat repair is another order of the same car closed within the five days
    // before the opening: for an order opened on the 10th at 9:00, one closed on the 7th counts
    // and one closed on the 4th does not. An order without an estimated date counts as in time,
    // while one that has an estimate but is still open does not.
    QStringList opened;
    for (const char *line : wrOpenedSql)
        opened << QString::fromUtf8(line);
    // The tuples hold the addresses of the members, so a query is created at the first run and
    // reused later. Both stay open after this method, since the detail window and reszletes read
    // from them.
    for (auto [query, sql, name] : {std::tuple{&m_opened, opened, "q_opened"},
                                    std::tuple{&m_invoiced, wrInvoicedSql(), "q_invoiced"}}) {
        if (!*query) {
            *query = std::make_unique<TZRpcClientDBQuery>();
            (*query)->Name = QLatin1String(name);
            (*query)->SetSession(qiro::masterdata::RegisterSession());
        }
        TZRpcClientDBQuery &q = **query;
        // The query is closed and its parameters are emptied before the new values are set, so
        // nothing from an earlier run is carried over.
        q.Close();
        q.SetSql(sql);
        q.SetParams(qiro::Params());
        qiro::masterdata::SetRegisterParam(q, QStringLiteral("fromdate"), QDateTime(from, QTime(0, 0)));
        qiro::masterdata::SetRegisterParam(q, QStringLiteral("todate"), QDateTime(to, QTime(0, 0)));
        qiro::masterdata::SetRegisterParam(q, QStringLiteral("pbarand_id"), brand > 0 ? QVariant(brand) : QVariant());
        qiro::masterdata::SetRegisterParam(q, QStringLiteral("psite"), site > 0 ? QVariant(site) : QVariant());
        // Only the invoiced statement names :langid, for the translated pay type.
        if (query == &m_invoiced)
            qiro::masterdata::SetRegisterParam(q, QStringLiteral("langid"), WsLangId());
        try {
            q.Open();
        } catch (const std::exception &e) {
            WsShowError(this, e);
            return false;
        }
    }
    return true;
}

// Prints the opened and the invoiced list one after the other from the queries that openDetails
// left open. The headings come from the caller, in the order of the grids' columns.
void Tweekly_report_frm::reszletes(const QStringList &openedHeads, const QStringList &invoicedHeads)
{
    QStringList header;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->FillReportSiteHeader(header, dbc_site);
    const QString period = datfelt();
    const QString printDate =
        GetLangText(1011179, QStringLiteral("Nyomtatás dátuma")) + QStringLiteral(": ") + qiro::ShortDateText(qiro::ClockToday());
    const QString total = GetLangText(1011187, QStringLiteral("Összesen"));
    // Every element is 14 high, the same as a detail line, so only position and width need to be
    // given.
    const auto text = [](int left, int top, int width, const QString &t, bool bold = false, bool right = false) {
        TBandElement e;
        e.rect = QRect(left, top, width, 14);
        e.text = t;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(7);
        font.setBold(bold);
        e.font = font;
        e.alignment = right ? 1 : 0;
        return e;
    };
    // A list grouped by day: detail lines, each day's sums under it, the list's sums last.
    struct TListColumn
    {
        const char *field;
        const char *format; // "" text, "#" a count, "," an amount
        bool summed;
    };
    // combined marks the invoiced list: its sums take a second line adding invoiced and internal
    // figures, while the other list shows the number of its records instead.
    const auto printList = [&](TDataSet *set, const QString &title, const QStringList &heads,
                               const std::vector<TListColumn> &columns, bool combined) {
        TZBandReport report;
        report.Landscape = true;
        report.MarginsMm = QMarginsF(10, 10, 10, 10);
        // Whole-number division: 13 columns are 76 wide each and 10 columns 100, so the columns
        // together never exceed 1000.
        const int width = 1000 / int(columns.size());
        // The column's format decides the conversion. With an empty format the value stays text,
        // and dates are told apart by their type; otherwise it is read as a number, so null prints
        // as zero.
        const auto cell = [&](const TListColumn &c, const QVariant &value) {
            if (!*c.format) {
                // Dates as the program writes them everywhere.
                if (value.typeId() == QMetaType::QDateTime)
                    return qiro::ShortDateTimeText(value.toDateTime());
                if (value.typeId() == QMetaType::QDate)
                    return qiro::ShortDateText(value.toDate());
                return value.toString();
            }
            return FormatNumberText(*c.format == u'#' ? QStringLiteral("#0;-#0") : QStringLiteral(",##0.00;-,##0.00"),
                                    value.toDouble());
        };
        // Both vectors have a slot for every column, text columns included, so that sums and
        // columns share one index.
        std::vector<double> daySums(columns.size(), 0), allSums(columns.size(), 0);
        int dayCount = 0, allCount = 0;
        const TField *dayField = set ? set->FindField(QStringLiteral("DAY")) : nullptr;
        // A query that is missing or not open counts as zero rows; the list then consists of its
        // headings and a total line of zeros.
        const int rows = set && set->Active() ? set->RecordCount() : 0;
        int next = -1;
        bool footerDue = false, summaryDone = false;
        QString day;
        // Used for the day sums and for the final sums alike. The caption covers the first two
        // columns and the count the next two, which are text columns and so have no sums to
        // collide with.
        const auto sumsBand = [&](TBand &band, const QString &caption, const std::vector<double> &sums, int count) {
            band.height = combined ? 34 : 18;
            band.elements << text(0, 2, width * 2, caption, true);
            // The opened list counts its repair orders.
            if (!combined)
                band.elements << text(2 * width, 2, 2 * width - 2, QString::number(count), true);
            for (size_t i = 0; i < columns.size(); ++i)
                if (columns[i].summed)
                    band.elements << text(int(i) * width, 2, width - 2, cell(columns[i], sums[i]), true, true);
            // The indexes 6 to 9 are positions in the invoiced column list: 6 and 7 are the hours,
            // 8 and 9 the parts. Changing that list means changing them too. With 5.00 invoiced
            // and 2.50 internal hours, the second line shows 7.50 across both columns.
            if (combined) {
                // Invoiced plus internal hours, and parts.
                band.elements << text(6 * width, 18, 2 * width - 2, FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), sums[6] + sums[7]), true, true);
                band.elements << text(8 * width, 18, 2 * width - 2, FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), sums[8] + sums[9]), true, true);
            }
        };
        // The page header: the site, the print date and the page's number, the title, the
        // period, the list's name and the column heads, on every page.
        report.PageHeader = [&](TBand &band, int page, int) {
            band.height = 110;
            for (int i = 0; i < header.size(); ++i)
                band.elements << text(0, i * 14, 400, header.at(i));
            band.elements << text(800, 0, 200, printDate, false, true);
            band.elements << text(800, 14, 200,
                                  GetLangText(1011180, QStringLiteral("Lapszám")) + QStringLiteral(": ") +
                                      QString::number(page + 1),
                                  false, true);
            band.elements << text(0, 56, 600, GetLangText(1011128, QStringLiteral("Szerviz heti riport")), true);
            band.elements << text(0, 70, 600, period);
            band.elements << text(0, 84, 600, title, true);
            // Headings are matched by position, and value() gives an empty text if there are fewer
            // headings than columns.
            for (size_t i = 0; i < columns.size(); ++i)
                band.elements << text(int(i) * width, 96, width - 2, heads.value(int(i)), true);
        };
        // Delivers one band per call and keeps its place in next, footerDue and summaryDone. Two
        // Monday rows and one Tuesday row give six bands: detail, detail, Monday's sums, detail,
        // Tuesday's sums, total.
        report.NeedData = [&](TBand &band) {
            if (next < 0)
                next = 0;
            // The last day has no following row that would reveal its end, so the last detail line
            // sets this flag and the day's sums come out in the next call.
            if (footerDue) {
                sumsBand(band, total + u' ' + day, daySums, dayCount);
                std::fill(daySums.begin(), daySums.end(), 0);
                dayCount = 0;
                footerDue = false;
                return true;
            }
            if (next < rows) {
                const QString rowDay = dayField ? set->ValueAt(next, dayField).toString() : QString();
                // At a change of day the old day's sums are printed under its old name. next is
                // not advanced, so the row just looked at is printed by the following call, when
                // day already matches it. This works only because the queries sort by date first.
                if (next > 0 && rowDay != day) {
                    sumsBand(band, total + u' ' + day, daySums, dayCount);
                    std::fill(daySums.begin(), daySums.end(), 0);
                    dayCount = 0;
                    day = rowDay;
                    return true;
                }
                day = rowDay;
                band.height = 14;
                for (size_t i = 0; i < columns.size(); ++i) {
                    // A field that the query does not have gives an empty value, which prints as
                    // blank or zero and adds nothing to the sums.
                    const TField *f = set->FindField(QLatin1String(columns[i].field));
                    const QVariant value = f ? set->ValueAt(next, f) : QVariant();
                    band.elements << text(int(i) * width, 0, width - 2, cell(columns[i], value), false, *columns[i].format);
                    if (columns[i].summed) {
                        // Both sums grow with each row; only the day's vector is cleared at a
                        // change of day, so allSums reaches the end with the whole list.
                        daySums[i] += value.toDouble();
                        allSums[i] += value.toDouble();
                    }
                }
                ++dayCount;
                ++allCount;
                ++next;
                footerDue = next == rows;
                return true;
            }
            // Comes once after the last day's sums, or at once when there are no rows; the call
            // after it returns false and ends the report.
            if (!summaryDone) {
                summaryDone = true;
                sumsBand(band, total, allSums, allCount);
                return true;
            }
            return false;
        };
        // The callbacks refer to locals of this lambda, so the report must be finished with before
        // the call returns.
        PrintQuickReport(this, &report, true);
    };
    // This list must keep the column order of the opened grid, because the headings are assigned
    // by position. The marks are 0 or 1 or a count, so their sums tell how many orders had each
    // mark.
    printList(m_opened.get(), GetLangText(1011181, QStringLiteral("Megnyitott munkalapok")), openedHeads,
              {{"CRE_DATE", "", false}, {"DAY", "", false}, {"WSERIAL", "", false}, {"LIC_PLATE_NUM", "", false},
               {"ADV_BOOK", "#", true}, {"TENDER_EXIST", "#", true}, {"ISMETELT", "#", true}, {"PREWIEW", "#", true},
               {"Q_PART", ",", true}, {"Q_PART_NOW", ",", true}, {"IDOBEN", "#", true}, {"REPAIR_OK_DATE", "#", true},
               {"INV_EXPLAINED", "#", true}},
              false);
    // The four summed columns must stay at positions 6 to 9, where the combined line of sumsBand
    // expects them.
    printList(m_invoiced.get(), GetLangText(1011182, QStringLiteral("Számlázott munkalapok")), invoicedHeads,
              {{"PERFORM_DATE", "", false}, {"DAY", "", false}, {"VNUMBER", "", false}, {"WSERIAL", "", false},
               {"LIC_PLATE_NUM", "", false}, {"WPTYPE", "", false}, {"SZAMLAZOTT_ORA", ",", true},
               {"BELSO_ORA", ",", true}, {"SZAMLAZOTT_ALKATRESZ", ",", true}, {"BELSO_ALKATRESZ", ",", true}},
              true);
}

// Without the details box ticked, the summary is printed directly. Otherwise the detail window
// opens first, and the two lists follow only if it was closed by its print button.
void Tweekly_report_frm::listaBitBtnClick()
{
    if (!cb_details->isChecked()) {
        osszesen(true);
        return;
    }
    if (!openDetails())
        return;
    // The window gets plain pointers to the member queries. It is a local that ends with this
    // method, so the queries outlive it.
    Twekly_details details(QApplication::activeWindow() ? QApplication::activeWindow() : this, m_opened.get(),
                           m_invoiced.get());
    // Takes the captions of the visible columns from left to right. The views still exist after
    // exec() returns, because the window is destroyed only at the end of the method.
    const auto heads = [](TZcxGridDBTableView *view) {
        QStringList out;
        for (int i = 0; i < view->VisibleColumnCount(); ++i)
            out << view->VisibleColumns(i)->Caption();
        return out;
    };
    if (details.exec() == QDialog::Accepted)
        reszletes(heads(details.tv_open), heads(details.tv_close));
}

void Tweekly_report_frm::ZButton3Click()
{
    // Uses the same figures as the printed summary, written to a workbook; the details box has no
    // effect here.
    osszesen(false);
}

void ShowWeeklyServiceReport(QWidget *owner)
{
    // Runs modally on the stack, so the queries and the sheet last only as long as the window; the
    // active window serves as owner when none is given.
    Tweekly_report_frm window(owner ? owner : QApplication::activeWindow());
    window.exec();
}
