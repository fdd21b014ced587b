/*
 * Builds the model by salesman table in a workbook, and opens two windows that only copy their own
 * template. Saving first resolves the period and loads the models and salesmen. fill() then reads
 * the anchor cells from the template, enlarges the table, writes the formulas and calls a
 * procedure for the two counts of each model and salesman. The order of those lists fixes the row
 * and column of each count, so it must not change midway. A year repeats this on twelve sheets and
 * adds them up on a thirteenth.
 */
#include "vehiclesales/vehiclereports/ncarreportsalesbysalesman.h"
#include "base/datetext.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/lookuphelpers.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "controls/zextctrls.h"
#include "controls/zcaptionctrls.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "vehicles/sales/dmvhc.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace qiro::vehiclesales {

// Column letters have no zero digit, hence c starts at column + 1 and drops by one before every
// division. Column 27, row 4 gives c = 28, 'B', then c = 1, 'A' put in front, so "AB5".
QString SalesmanCell(int column, int row)
{
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

// For a month or a year only the from date counts and the to date may be invalid, which
// ResolvePeriod relies on. 15 February 2024 gives 1 to 29 February for kind 1 and the whole of
// 2024 for kind 2.
TSalesmanPeriod SalesmanReportPeriod(int kind, QDate from, QDate to)
{
    if (kind == 1)
        return {QDate(from.year(), from.month(), 1), QDate(from.year(), from.month(), from.daysInMonth())};
    if (kind == 2)
        return {QDate(from.year(), 1, 1), QDate(from.year(), 12, 31)};
    return {from, to};
}

// For the sheets 01 and 02 and the cell C6 the result is ='01'!C6+'02'!C6. The quotes are needed
// because a sheet name starting with a digit cannot stand bare in a formula.
QString SalesmanYearTotal(const QStringList &monthSheets, const QString &cell)
{
    QStringList parts;
    for (const QString &sheet : monthSheets)
        parts << QStringLiteral("'%1'!%2").arg(sheet, cell);
    return u'=' + parts.join(u'+');
}

} // namespace qiro::vehiclesales

using qiro::vehiclesales::SalesmanCell;
using qiro::vehiclesales::TSalesmanPeriod;

namespace {

// The models and salesmen of the deals contracted or reported in the period.
const char sbDeals[] = "from vehicle_order vo where vo.bid is null and (vo.vegszerzodes_date between :pdate_from and "
                       ":pdate_to or vo.reporting_date between :pdate_from and :pdate_to) and (:pbrand_id is null or "
                       "vo.brand_id = :pbrand_id)";

// An empty lookup and the key 0 both become a null parameter, which switches off the brand
// condition in sbDeals.
QVariant sbBrand(TZDBLookupComboBox *lookup)
{
    return LookupValueIsEmpty(lookup) || lookup->KeyValue().toInt() == 0 ? QVariant() : QVariant(lookup->KeyValue().toInt());
}

void sbFormula(TZOVSpreadSheet &sheet, int column, int row, const QString &formula)
{
    if (TOVAbstractSheetRange *range = sheet.GetRange(SalesmanCell(column, row)))
        range->SetFormula(formula);
}

// The queries compare with "between", so the upper bound carries the last second; with midnight,
// deals stamped later on the last day would drop out.
QDateTime sbEnd(QDate day)
{
    return QDateTime(day, QTime(23, 59, 59));
}

// The program's "Please wait!" window of these workbooks: both bars at 0, the first (the
// months) only where asked, the second always; shown only over a window on screen.
std::unique_ptr<Tfrm_Connecting> sbShowWait(QWidget *owner, bool monthBar)
{
    // Callers get null here and must test the window before moving its bars, as WriteCounts and
    // fill do.
    if (!owner->isVisible())
        return nullptr;
    auto wait = std::make_unique<Tfrm_Connecting>(owner);
    wait->Label2->setText(GetLangText(1000906, QStringLiteral("Please wait!")));
    wait->ZProgressBar1->setValue(0);
    wait->RProgressBar2->setValue(0);
    wait->ZProgressBar1->setVisible(monthBar);
    wait->RProgressBar2->setVisible(true);
    wait->show();
    return wait;
}

} // namespace

Tfrm_ncar_report_sales_by_salesman::Tfrm_ncar_report_sales_by_salesman(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_ncar_report_sales_by_salesman"));
    setWindowTitle(GetLangText(2204408, QStringLiteral("Gépkocsi értékesítés kimutatás értékesítők szerint")));
    // Both lists use the same deal conditions. In the model query these sit inside a subselect,
    // which the added parenthesis closes.
    CreateVhcReportQuery(qNcarSalesModel, this, "qNcarSalesModel",
                         {QStringLiteral("select distinct m.model_id, m.model model_desc, m.stat_sorszam from "
                                         "ncar_model m where m.model_id in (select vo.model_id"),
                          QString::fromLatin1(sbDeals) + u')', QStringLiteral("order by m.stat_sorszam, model_desc")});
    CreateVhcReportQuery(qNcarSalesSalesman, this, "qNcarSalesSalesman",
                         {QStringLiteral("select distinct vo.salesman_usr_id, get_user_name(vo.salesman_usr_id) "
                                         "user_name"),
                          QString::fromLatin1(sbDeals) + QStringLiteral(" and vo.salesman_usr_id is not null")});
    Provider = new TZOVLocalProvider(this);
    dbc_brand = CreateVhcReportBrand(this, lb_brand);
    controls = CreateVhcWorkbookControls(this);
    controls.grp_period->setTitle(GetLangText(2204418, QStringLiteral("Időszak")));
    deDateFrom = controls.deDateFrom;
    deDateTo = controls.deDateTo;
    btn_set_date = controls.btn_set_date;
    b_save = controls.b_save;
    b_cancel = controls.b_cancel;
    // The labels are told apart by their order in the group box: the first is taken as the from
    // label, the second as the to label. value() gives null when one is absent, so later uses test
    // for it.
    const QList<QLabel *> labels = controls.grp_period->findChildren<QLabel *>();
    lb_from = labels.value(0);
    lb_to = labels.value(1);
    if (lb_from)
        lb_from->setText(GetLangText(2204419, QStringLiteral("Dátumtól")));
    if (lb_to)
        lb_to->setText(GetLangText(2204420, QStringLiteral("Dátumig")));
    auto *kinds = new QGroupBox(GetLangText(2204414, QStringLiteral("Riport típus")), this);
    rbtnReportTypePeriod = new QRadioButton(GetLangText(2204415, QStringLiteral("Időszakos")), kinds);
    rbtnReportTypePeriod->setObjectName(QStringLiteral("rbtnReportTypePeriod"));
    rbtnReportTypeMonth = new QRadioButton(GetLangText(2204416, QStringLiteral("Havi")), kinds);
    rbtnReportTypeMonth->setObjectName(QStringLiteral("rbtnReportTypeMonth"));
    rbtnReportTypeYear = new QRadioButton(GetLangText(2204417, QStringLiteral("Éves")), kinds);
    rbtnReportTypeYear->setObjectName(QStringLiteral("rbtnReportTypeYear"));
    rbtnReportTypePeriod->setChecked(true);
    auto *kindLayout = new QHBoxLayout(kinds);
    for (QRadioButton *rb : {rbtnReportTypePeriod, rbtnReportTypeMonth, rbtnReportTypeYear}) {
        kindLayout->addWidget(rb);
        // A change of type fires toggled twice, for the button going off and the one going on. The
        // handler only applies the current state, so the second run changes nothing.
        connect(rb, &QRadioButton::toggled, this, [this] { rbtnReportTypePeriodClick(); });
    }
    auto *brand = new QHBoxLayout;
    brand->addWidget(lb_brand);
    brand->addWidget(dbc_brand, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(brand);
    layout->addWidget(controls.grp_period);
    layout->addWidget(kinds);
    layout->addLayout(controls.buttons);
    connect(btn_set_date, &QPushButton::clicked, this, [this] { ShowVhcWorkbookPeriod(controls); });
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
}

// Defined here because the header only forward-declares the classes held by its unique_ptr
// members, and deleting them needs the full types.
Tfrm_ncar_report_sales_by_salesman::~Tfrm_ncar_report_sales_by_salesman() = default;

// Presets the first of the current month to today, by the server's date if there is a data module.
// sbShow sets the same dates in its own lines, so a new default has to go into both.
void Tfrm_ncar_report_sales_by_salesman::ZFormShowModal()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    deDateFrom->SetDate(qiro::ToDateTime(QDate(today.year(), today.month(), 1)));
    deDateTo->SetDate(qiro::ToDateTime(today));
}

int Tfrm_ncar_report_sales_by_salesman::ReportKind() const
{
    return rbtnReportTypeMonth->isChecked() ? 1 : rbtnReportTypeYear->isChecked() ? 2 : 0;
}

// The to date is hidden for a month or a year but keeps its value for a return to the free period.
void Tfrm_ncar_report_sales_by_salesman::rbtnReportTypePeriodClick()
{
    const int kind = ReportKind();
    // A month shows its year and month, a year its year alone.
    deDateFrom->SetDatePart(kind == 0 ? dpAllParts : kind == 1 ? TDateParts(dpYear | dpMonth) : TDateParts(dpYear));
    for (QWidget *w : {static_cast<QWidget *>(deDateTo), static_cast<QWidget *>(btn_set_date),
                       static_cast<QWidget *>(lb_to)})
        if (w)
            w->setVisible(kind == 0);
}

// Fills period only when it returns true. On a missing date it names the field by its label, moves
// the focus there and stops the run.
bool Tfrm_ncar_report_sales_by_salesman::ResolvePeriod(TSalesmanPeriod &period)
{
    const int kind = ReportKind();
    for (TZDateEdit *edit : {deDateFrom, deDateTo}) {
        // The hidden to date plays no part in a month or a year, so it must not block the save.
        if (edit == deDateTo && kind != 0)
            continue;
        if (!VhcReportDay(edit).isValid()) {
            QLabel *label = edit == deDateFrom ? lb_from : lb_to;
            AppMessageDlg(FormatB(GetLangText(2204411, QStringLiteral("Kérem adja meg a \"%s\" időszakot!")),
                                  {label ? label->text().remove(u'&') : QString()}),
                          mtWarning, mbOK);
            edit->setFocus();
            return false;
        }
    }
    period = qiro::vehiclesales::SalesmanReportPeriod(kind, VhcReportDay(deDateFrom), VhcReportDay(deDateTo));
    return true;
}

// An empty list stops the run with its own message. For a year the period spans all twelve months,
// so every month sheet gets the same rows and columns even where a month has no deal; the sums
// across the sheets depend on that.
bool Tfrm_ncar_report_sales_by_salesman::OpenLists(const TSalesmanPeriod &period)
{
    // Each record becomes a pair of id and name: the name goes into the sheet, the id into the
    // count procedure.
    const auto open = [&](TZRpcClientDBQuery &q, const char *id, const char *name, QList<QPair<int, QString>> &out) {
        q.Close();
        SetRegisterParam(q, QStringLiteral("pdate_from"), QDateTime(period.from, QTime(0, 0)));
        SetRegisterParam(q, QStringLiteral("pdate_to"), sbEnd(period.to));
        SetRegisterParam(q, QStringLiteral("pbrand_id"), sbBrand(dbc_brand));
        q.Open();
        out.clear();
        const TField *idField = q.FindField(QLatin1String(id));
        const TField *nameField = q.FindField(QLatin1String(name));
        for (int r = 0; r < q.RecordCount(); ++r)
            out.append({q.ValueAt(r, idField).toInt(), q.ValueAt(r, nameField).toString()});
    };
    open(*qNcarSalesModel, "MODEL_ID", "MODEL_DESC", m_models);
    if (m_models.isEmpty()) {
        AppMessageDlg(GetLangText(2204412, QStringLiteral("Nincs megjeleníthető modell!")), mtInformation, mbOK);
        return false;
    }
    open(*qNcarSalesSalesman, "SALESMAN_USR_ID", "USER_NAME", m_salesmen);
    if (m_salesmen.isEmpty()) {
        AppMessageDlg(GetLangText(2204413, QStringLiteral("Nincs megjeleníthető értékesítő!")), mtInformation, mbOK);
        return false;
    }
    return true;
}

// The template brings one model row and one pair of salesman columns; the rest is inserted after
// them, so the model row and salesman column anchors stay valid. Five models add 4 rows, three
// salesmen add 2 * 3 - 2 = 4 columns. It must run before the table is written, since the writers
// use positions of the enlarged table.
void Tfrm_ncar_report_sales_by_salesman::GrowTable(TZOVSpreadSheet &sheet, const TAnchors &a)
{
    const int m = int(m_models.size()), n = int(m_salesmen.size());
    if (m > 1)
        if (TOVAbstractSheetRange *r = sheet.GetRange(SalesmanCell(a.mc, a.mr + 1)))
            r->InsertRows(m - 1);
    if (n > 1)
        if (TOVAbstractSheetRange *r = sheet.GetRange(SalesmanCell(a.sc + 2, a.sr)))
            r->InsertColumns(2 * n - 2);
}

void Tfrm_ncar_report_sales_by_salesman::WriteModelRows(TZOVSpreadSheet &sheet, const TAnchors &a)
{
    const int n = int(m_salesmen.size());
    for (int k = 0; k < m_models.size(); ++k) {
        const int row = a.mr + k;
        sheet.SetCellValue(a.mc, row, m_models.at(k).second);
        // The two total columns pick their figures by heading. With 3 salesmen, a.sc = 2, a.sr = 3
        // and row 5, shift 0 writes =SUMIF(C5:G5;I5;C6:G6) into I6. The range also covers columns
        // of the other kind, so the two headings must differ from each other and match those over
        // the totals.
        for (int shift : {0, 1})
            sbFormula(sheet, a.sc + 2 * n + shift, row,
                      FormatB(QStringLiteral("=SUMIF(%s:%s;%s;%s:%s)"),
                              {SalesmanCell(a.sc + shift, a.sr + 1), SalesmanCell(a.sc + 2 * n - 2 + shift, a.sr + 1),
                               SalesmanCell(a.sc + 2 * n + shift, a.sr + 1), SalesmanCell(a.sc + shift, row),
                               SalesmanCell(a.sc + 2 * n - 2 + shift, row)}));
    }
}

void Tfrm_ncar_report_sales_by_salesman::WriteSalesmanColumns(TZOVSpreadSheet &sheet, const TAnchors &a)
{
    const int m = int(m_models.size()), n = int(m_salesmen.size());
    // This takes the names in row a.sr, the headings below them and the first model at a.sr + 2.
    // With 5 models and a.sr = 3 the models fill rows 5 to 9 and the total stands in row 10,
    // counted from zero.
    const int total = a.sr + m + 2;
    const auto sum = [&](int column) {
        sbFormula(sheet, column, total,
                  FormatB(QStringLiteral("=sum(%s:%s)"), {SalesmanCell(column, a.mr), SalesmanCell(column, a.sr + m + 1)}));
    };
    for (int j = 0; j < n; ++j) {
        const int column = a.sc + 2 * j;
        sheet.SetCellValue(column, a.sr, m_salesmen.at(j).second);
        sheet.SetCellValue(column, a.sr + 1, a.s1);
        sheet.SetCellValue(column + 1, a.sr + 1, a.s2);
        sum(column);
        sum(column + 1);
    }
    // The two columns after the last salesman hold the SUMIF results of WriteModelRows; summing
    // them gives the grand totals.
    sum(a.sc + 2 * n);
    sum(a.sc + 2 * n + 1);
}

// One procedure call is made for each pair of model and salesman: 10 models and 8 salesmen mean 80
// calls, and a year 960. The bounds are formed as in OpenLists, from midnight to the last second.
void Tfrm_ncar_report_sales_by_salesman::WriteCounts(TZOVSpreadSheet &sheet, const TAnchors &a,
                                                      const TSalesmanPeriod &period)
{
    for (int k = 0; k < m_models.size(); ++k) {
        for (int j = 0; j < m_salesmen.size(); ++j) {
            const QVariantMap out = RunRegisterProc(
                QStringLiteral("GET_NCAR_SALES_BY_SALESMAN"),
                {{QStringLiteral("pBRAND_ID"), sbBrand(dbc_brand)},
                 {QStringLiteral("pMODEL_ID"), m_models.at(k).first},
                 {QStringLiteral("pUSR_ID"), m_salesmen.at(j).first},
                 {QStringLiteral("pDATE_FROM"), QDateTime(period.from, QTime(0, 0))},
                 {QStringLiteral("pDATE_TO"), sbEnd(period.to)}},
                {QStringLiteral("wCONTRACT_COUNT"), QStringLiteral("wREPORT_COUNT")});
            const auto count = [&out](const char *name) {
                const qint64 v = out.value(QLatin1String(name)).toLongLong();
                // A salesman without sales of the model leaves the cell empty.
                return v == 0 ? QString() : QString::number(v);
            };
            sheet.SetCellValue(a.sc + 2 * j, a.mr + k, count("wCONTRACT_COUNT"));
            sheet.SetCellValue(a.sc + 2 * j + 1, a.mr + k, count("wREPORT_COUNT"));
        }
        if (m_wait) {
            m_wait->RProgressBar2->setRange(1, int(m_models.size()));
            m_wait->RProgressBar2->setValue(k + 1);
        }
        // Lets the bars repaint during the long loop but holds back clicks and keys, so Save
        // cannot be started again from inside this run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// Only the salesman columns are linked to the months; the total columns and the total row come
// from the formulas that WriteModelRows and WriteSalesmanColumns put on this sheet.
void Tfrm_ncar_report_sales_by_salesman::WriteYearTotals(TZOVSpreadSheet &sheet, const TAnchors &a,
                                                          const QStringList &sheets)
{
    // The last name is the total sheet's own; left in, each formula would refer to its own cell.
    const QStringList months = sheets.mid(0, sheets.size() - 1);
    for (int k = 0; k < m_models.size(); ++k)
        for (int c = 0; c < 2 * m_salesmen.size(); ++c)
            sbFormula(sheet, a.sc + c, a.mr + k,
                      qiro::vehiclesales::SalesmanYearTotal(months, SalesmanCell(a.sc + c, a.mr + k)));
}

// The anchors are read once from the untouched first sheet and hold for its copies as well. A
// missing name throws before anything is written.
void Tfrm_ncar_report_sales_by_salesman::fill(TZOVSpreadSheet &sheet, const TSalesmanPeriod &period)
{
    TAnchors a;
    const auto anchor = [&sheet](const char *name, int &column, int &row) {
        TOVAbstractSheetRange *r = sheet.GetNamedRange(QLatin1String(name));
        if (!r)
            throw Exception(QStringLiteral("The template has no range named \"%1\".").arg(QLatin1String(name)));
        column = r->GetCol();
        row = r->GetRow();
    };
    sheet.SetSheetIndex(0);
    anchor("model", a.mc, a.mr);
    anchor("salesman", a.sc, a.sr);
    anchor("filter_date", a.fc, a.fr);
    // The headings come from the template, so its wording decides what the SUMIF formulas match
    // on.
    a.s1 = sheet.GetCellValue(a.sc, a.sr + 1).toString();
    a.s2 = sheet.GetCellValue(a.sc + 1, a.sr + 1).toString();
    const int kind = ReportKind();
    TOVAbstractSheetList *sheets = sheet.GetSheets();
    if (kind != 2) {
        TOVAbstractSheet *first = sheets->GetSheet(0);
        if (kind == 1) {
            first->SetName(QStringLiteral("%1").arg(period.from.month(), 2, 10, QLatin1Char('0')));
            // The date cell is filled before GrowTable in every branch, as inserted rows or
            // columns could move it away from the position read above.
            sheet.SetCellValue(a.fc, a.fr,
                               FormatB(QStringLiteral("%s.%s."), {QString::number(period.from.year()),
                                                                  QStringLiteral("%1").arg(period.from.month(), 2, 10,
                                                                                           QLatin1Char('0'))}));
        } else {
            first->SetName(QStringLiteral("1"));
            sheet.SetCellValue(a.fc, a.fr,
                               FormatB(QStringLiteral("%s - %s"), {qiro::ShortDateText(period.from),
                                                                   qiro::ShortDateText(period.to)}));
        }
        GrowTable(sheet, a);
        WriteModelRows(sheet, a);
        WriteSalesmanColumns(sheet, a);
        WriteCounts(sheet, a, period);
        return;
    }
    // The copies are made while the first sheet holds no data, otherwise they would carry its
    // rows. With a template of one sheet this gives 13: a sheet for each month and the total.
    for (int i = 2; i <= 13; ++i) {
        TOVAbstractSheet *copy = sheets->InsertCopy(0);
        copy->SetName(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    for (int month = 1; month <= 12; ++month) {
        sheet.SetSheetIndex(month - 1);
        sheet.SetCellValue(a.fc, a.fr, QStringLiteral("%1.").arg(month, 2, 10, QLatin1Char('0')));
        const QDate first(period.from.year(), month, 1);
        GrowTable(sheet, a);
        WriteModelRows(sheet, a);
        WriteSalesmanColumns(sheet, a);
        // The month's own bounds replace the year's, for month 2 of 2024 the 1st to the 29th,
        // while the model and salesman lists stay those of the whole year.
        WriteCounts(sheet, a, {first, QDate(first.year(), month, first.daysInMonth())});
        if (m_wait) {
            m_wait->ZProgressBar1->setRange(1, 12);
            m_wait->ZProgressBar1->setValue(month);
        }
    }
    const int last = sheets->GetCount() - 1;
    sheet.SetSheetIndex(last);
    sheets->GetSheet(last)->SetName(QStringLiteral("Összesen"));
    sheet.SetCellValue(a.fc, a.fr, QStringLiteral("%1.").arg(period.from.year()));
    QStringList names;
    // Names are read back from the workbook instead of being built, because the first sheet keeps
    // the name the template gave it.
    for (int i = 0; i <= last; ++i)
        names << sheets->GetSheet(i)->GetName();
    GrowTable(sheet, a);
    WriteModelRows(sheet, a);
    WriteSalesmanColumns(sheet, a);
    WriteYearTotals(sheet, a, names);
}

void Tfrm_ncar_report_sales_by_salesman::b_saveClick()
{
    // Filled by the checking callback and read by the writing one, so the check has to run first.
    TSalesmanPeriod period;
    // The hourglass for the whole run, given back on every path.
    ShowWaitCursor();
    auto restoreCursor = qScopeGuard([] { RestoreCursor(); });
    // "Please wait!" with the month bar for a year and the model bar always, closed on every path.
    const auto closeWait = qScopeGuard([this] { m_wait.reset(); });
    const QString written = RunVhcWorkbook(
        this, Provider, QStringLiteral("ncar_tab_sales_report_by_salesman"),
        [&](TZOVSpreadSheet &sheet) { fill(sheet, period); },
        [&] {
            m_wait = sbShowWait(this, ReportKind() == 2);
            return ResolvePeriod(period) && OpenLists(period);
        });
    // Closed by hand so that the window is gone before the message below; the guard covers the
    // other exits.
    m_wait.reset();
    if (written.isEmpty())
        return;
    documentPath = written;
    // The guard is dismissed and the cursor given back by hand, so the message appears with the
    // normal cursor and the restore runs once.
    restoreCursor.dismiss();
    RestoreCursor();
    AppMessageDlg(GetLangText(1008084, QStringLiteral("Lista generálás véget ért.")), mtInformation, mbOK);
}

Tfrm_ncar_report_template_only::Tfrm_ncar_report_template_only(QWidget *owner, const char *name, int titleId,
                                                               const char *title, const QString &code)
    : TZForm(owner), templateCode(code)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(GetLangText(titleId, QString::fromUtf8(title)));
    Provider = new TZOVLocalProvider(this);
    dbc_brand = CreateVhcReportBrand(this, lb_brand);
    controls = CreateVhcWorkbookControls(this);
    auto *brand = new QHBoxLayout;
    brand->addWidget(lb_brand);
    brand->addWidget(dbc_brand, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(brand);
    layout->addWidget(controls.grp_period);
    layout->addLayout(controls.buttons);
    connect(controls.btn_set_date, &QPushButton::clicked, this, [this] { ShowVhcWorkbookPeriod(controls); });
    connect(controls.b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
}

void Tfrm_ncar_report_template_only::b_saveClick()
{
    // The template computes everything itself; it is copied under the wait window and the
    // hourglass.
    ShowWaitCursor();
    auto restoreCursor = qScopeGuard([] { RestoreCursor(); });
    // Declared after the cursor guard, so on an exception the wait window goes first and the
    // cursor is restored after it.
    std::unique_ptr<Tfrm_Connecting> wait;
    const QString written = RunVhcWorkbook(
        this, Provider, templateCode, [](TZOVSpreadSheet &) {},
        [&] {
            // Both bars are shown but stay at 0, as no step here moves them.
            wait = sbShowWait(this, true);
            return true;
        });
    wait.reset();
    if (written.isEmpty())
        return;
    documentPath = written;
    restoreCursor.dismiss();
    RestoreCursor();
    AppMessageDlg(GetLangText(1008084, QStringLiteral("Lista generálás véget ért.")), mtInformation, mbOK);
}

namespace {

// Works for either window class through the members they share by name: dbc_brand, lb_brand,
// Provider and controls. The brand list is bound before it follows the main window, and the dates
// are preset before exec(), which returns once the window closes.
template <class W> void sbShow(W &window)
{
    BindVhcReportBrand(window.dbc_brand, window.lb_brand, 1);
    FollowMainWindowBrand(window.dbc_brand, window.lb_brand);
    TakeVhcOtherReportsKind(window.Provider);
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    window.controls.deDateFrom->SetDate(qiro::ToDateTime(QDate(today.year(), today.month(), 1)));
    window.controls.deDateTo->SetDate(qiro::ToDateTime(today));
    window.exec();
}

} // namespace

void ShowSalesReportBySalesman()
{
    EnsureDmVHC();
    Tfrm_ncar_report_sales_by_salesman window(QApplication::activeWindow());
    sbShow(window);
}

void ShowSalesReportMonthly()
{
    EnsureDmVHC();
    // The last argument is the template code passed to RunVhcWorkbook on saving; the name, number
    // and title only label the window.
    Tfrm_ncar_report_template_only window(QApplication::activeWindow(), "frm_ncar_report_sales_monthly", 2204409,
                                          "GK értékesítés kimutatás havi bontásban",
                                          QStringLiteral("ncar_tab_sales_report_monthly"));
    sbShow(window);
}

void ShowWageAccountReport()
{
    Tfrm_ncar_report_template_only window(QApplication::activeWindow(),
                                          "frm_ncar_report_wage_account_report_by_salesman", 2204410,
                                          "Fizetés elszámolás kimutatás értékesítők szerint",
                                          QStringLiteral("ncar_tab_wage_account_report_by_salesman"));
    sbShow(window);
}
