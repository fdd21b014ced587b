/*
 * Writes the vehicle sales workbook: a first sheet with a line of figures per model in two blocks
 * by kind, and a second sheet that breaks each model down by type, design and motor type with
 * counts and shares. Saving checks the dates and two system parameters, then fills the template
 * sheet by sheet. Queries decide which models and values get a line, while procedures supply the
 * figures. One model query serves both sheets and is reopened each time, so its rows must be used
 * up or copied before the next opening.
 */
#include "vehiclesales/vehiclereports/ncarreportsalexls.h"
#include "base/sessionlocale.h"

#include "base/decimal.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "parts/core/buyerorder.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace qiro::vehiclesales {

// Multiplying by 10000, rounding to a whole number and dividing by 100 keeps two decimals: 1 of 3
// gives 3333.33, then 3333, then 33.33 percent. An exact half goes to the even neighbour, so 1 of
// 800 is 12.5, then 12, then 0.12. Format 'g' drops trailing zeros, so 1 of 2 reads 50%.
QString SalesWorkbookShare(qint64 res, qint64 total, const QLocale &locale)
{
    if (total == 0)
        throw Exception(QStringLiteral("Division by zero"));
    const Decimal share = qiro::parts::RoundHalfEven(Decimal(static_cast<long long>(res * 10000)) / Decimal(static_cast<long long>(total)), 0) /
                          Decimal(100);
    return locale.toString(share.ToDouble(), 'g', 15) + u'%';
}

} // namespace qiro::vehiclesales

namespace {

QString sxText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The deal conditions the model list and the breakdown lists share: a vehicle record
// not deleted, not a temporary card, numbered, not deleted nor of the excluded status,
// finally contracted in the period.
const char sxDealConditions[] =
    "from vehicle_order a, car c, ncar_model m where a.basic_data_id = c.car_guid and c.deleted is null "
    "and substr(a.basic_data_id, 1, 8) <> '-TEMPXXX' and a.own_order_number is not null "
    "and a.customer_status <> 99 and a.customer_status <> :pcustomer_status and m.model_id(+) = a.model_id "
    "and a.vegszerzodes_date between :pdate_from and :pdate_to";

// The breakdown blocks of the second sheet: the list's name column, its caption text
// and the procedure parameter its key goes into.
struct TSxBlock
{
    // The alias t is fixed, as the name column and the key below refer to it.
    const char *table;
    const char *nameColumn;
    const char *key;
    int textId;
    const char *param;
};
// The position is the block number: WriteBreakdownBlock picks its query by the same index and the
// constructor pairs queries and entries likewise, so a new order has to be made in all three
// places.
const TSxBlock sxBlocks[3] = {{"ncar_type t", "t.type", "t.car_type_id = a.car_type_id", 2001540, "carType"},
                              {"ncar_design t", "t.design", "t.design_id = a.design_id", 2001541, "carDesign"},
                              {"ncar_motortype t", "t.motortype", "t.ncar_motortype_id = a.ncar_motortype_id", 2001542,
                               "carMotortype"}};

// The shared conditions start with a from list that lacks the block's table. Everything up to the
// first " where " is therefore cut off and replaced by a list with that table, so this word must
// stay in sxDealConditions in lower case with a space on both sides.
QStringList sxBreakdownSql(const TSxBlock &block)
{
    return {QStringLiteral("select distinct upper(%1) name from vehicle_order a, car c, ncar_model m, %2")
                .arg(QLatin1String(block.nameColumn), QLatin1String(block.table)),
            QString::fromLatin1(sxDealConditions).section(QStringLiteral(" where "), 1).prepend(QStringLiteral("where ")),
            QStringLiteral("and %1 and upper(m.model) = upper(:pmodel)").arg(QLatin1String(block.key)),
            QStringLiteral("order by name")};
}


} // namespace

Tncar_report_sale_xls_frm::Tncar_report_sale_xls_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ncar_report_sale_xls_frm"));
    setWindowTitle(sxText(2204407, "Gépkocsi értékesítés kimutatás"));
    setProperty("helpPage", QStringLiteral("html/NcarRepToXLS.html"));
    // Null for :pbrand_id or :pfajta switches that filter off; the second sheet uses this to list
    // models of every kind.
    CreateVhcReportQuery(QrySaleModels, this, "QrySaleModels",
            {QStringLiteral("select distinct upper(m.model) model, m.stat_sorszam"),
             QString::fromLatin1(sxDealConditions),
             QStringLiteral("and (:pbrand_id is null or a.brand_id = :pbrand_id) and (:pfajta is null or a.fajta = "
                            ":pfajta)"),
             QStringLiteral("order by m.stat_sorszam, model")});
    CreateVhcReportQuery(QryCarType, this, "QryCarType", sxBreakdownSql(sxBlocks[0]));
    CreateVhcReportQuery(QryCarDesign, this, "QryCarDesign", sxBreakdownSql(sxBlocks[1]));
    CreateVhcReportQuery(QryCarMotortype, this, "QryCarMotortype", sxBreakdownSql(sxBlocks[2]));
    Provider = new TZOVLocalProvider(this);

    dbc_brand = CreateVhcReportBrand(this, lb_brand);
    check_other_dealer = new QCheckBox(sxText(2001533, "Beszámítja a más dealernek átadott gépkocsikat is?"), this);
    check_other_dealer->setObjectName(QStringLiteral("check_other_dealer"));
    controls = CreateVhcWorkbookControls(this);
    grp_period = controls.grp_period;
    deDateFrom = controls.deDateFrom;
    deDateTo = controls.deDateTo;
    btn_set_date = controls.btn_set_date;
    b_save = controls.b_save;
    b_cancel = controls.b_cancel;

    auto *brand = new QHBoxLayout;
    brand->addWidget(lb_brand);
    brand->addWidget(dbc_brand, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(brand);
    layout->addWidget(check_other_dealer);
    layout->addWidget(grp_period);
    layout->addLayout(controls.buttons);

    connect(btn_set_date, &QPushButton::clicked, this, [this] { btn_set_dateClick(); });
    connect(b_save, &QPushButton::clicked, this, [this] { B_SaveClick(); });
}

Tncar_report_sale_xls_frm::~Tncar_report_sale_xls_frm() = default;

void Tncar_report_sale_xls_frm::ZFormShowModal()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    deDateFrom->SetDate(qiro::ToDateTime(QDate(today.year(), today.month(), 1)));
    deDateTo->SetDate(qiro::ToDateTime(today));
}

void Tncar_report_sale_xls_frm::btn_set_dateClick()
{
    ShowVhcWorkbookPeriod(controls);
}

// The same value serves the queries, where deals of that status are left out, and the procedures
// as other_dealer. Unticked, 100 excludes the deals of status 100; ticked, -1 takes its place and
// they stay in.
int Tncar_report_sale_xls_frm::OtherDealerValue() const
{
    return check_other_dealer->isChecked() ? -1 : 100;
}

// Kind 0 or 1 limits the list to that kind, a null value lifts the limit. Each call discards the
// rows of the one before.
void Tncar_report_sale_xls_frm::openModels(const QVariant &kind)
{
    QrySaleModels->Close();
    SetRegisterParam(*QrySaleModels, QStringLiteral("pdate_from"), QDateTime(VhcReportDay(deDateFrom), QTime(0, 0)));
    // The end of the last day.
    SetRegisterParam(*QrySaleModels, QStringLiteral("pdate_to"),
                     QDateTime(VhcReportDay(deDateTo), QTime(0, 0)).addSecs(86399));
    SetRegisterParam(*QrySaleModels, QStringLiteral("pbrand_id"),
                     LookupValueIsEmpty(dbc_brand) ? QVariant() : QVariant(dbc_brand->KeyValue().toInt()));
    SetRegisterParam(*QrySaleModels, QStringLiteral("pfajta"), kind);
    SetRegisterParam(*QrySaleModels, QStringLiteral("pcustomer_status"), OtherDealerValue());
    QrySaleModels->Open();
}

// The caller writes the name into column 0; this fills columns 1 to 14. For the total line model
// is empty and sumstate is 1, so the totals come from the procedure and not from adding up the
// rows above.
void Tncar_report_sale_xls_frm::WriteModelReportRow(TZOVSpreadSheet &sheet, int row, const QString &model, int kind,
                                                    bool total)
{
    // The position gives the column: entry i goes to column i + 1. The null entry keeps column 12
    // empty, so wExtraGarNo lands in column 13.
    static const char *const outputs[] = {"wAtadotNo",
                                          "wRaktarNo",
                                          "wIndivNo",
                                          "wBeszerzesArSzamlarolFMCNo",
                                          "wBeszerzesArSzamlarolNonFMCNo",
                                          "wVegsoAladasiArNo",
                                          "wTartozekAlkatreszNo",
                                          "wTartozekSzolgaltatasNo",
                                          "wMANo",
                                          "wFleeatNo",
                                          "wSajatNo",
                                          nullptr,
                                          "wExtraGarNo"};
    QStringList names;
    for (const char *o : outputs)
        if (o)
            names << QLatin1String(o);
    const QVariantMap out = RunRegisterProc(
        QStringLiteral("GET_CAR_REPORT_DATAS"),
        {{QStringLiteral("carModel"), model},
         {QStringLiteral("wFajta"), QString::number(kind)},
         {QStringLiteral("sumstate"), total ? 1 : 0},
         {QStringLiteral("other_dealer"), OtherDealerValue()},
         {QStringLiteral("date_from"), QDateTime(VhcReportDay(deDateFrom), QTime(0, 0))},
         {QStringLiteral("date_to"), QDateTime(VhcReportDay(deDateTo), QTime(0, 0))}},
        names);
    for (int c = 1; c <= 14; ++c)
        sheet.SetCellValue(c, row, QString());
    for (int i = 0; i < int(std::size(outputs)); ++i)
        if (outputs[i])
            sheet.SetCellValue(1 + i, row, out.value(QLatin1String(outputs[i])).toString());
    // Those handed over without an extra warranty.
    const qint64 handed = out.value(QStringLiteral("wAtadotNo")).toLongLong();
    const qint64 extra = out.value(QStringLiteral("wExtraGarNo")).toLongLong();
    // With 40 handed over and 12 extra warranties, 28 is written.
    sheet.SetCellValue(14, row, QString::number(handed - extra));
}

// row is the next free line, counted from zero, and is moved on for the caller. Three models of
// kind 0 starting at row 3 put the heading at 3, the models at 4 to 6 and the total at 7; after
// the empty line the next block starts at 9. Without models nothing is written and row stays, so
// the next block moves up.
void Tncar_report_sale_xls_frm::writeModelBlock(TZOVSpreadSheet &sheet, int kind, int heading, int &row)
{
    openModels(kind);
    if (QrySaleModels->RecordCount() == 0)
        return;
    const QString title = GetLangText(heading, QString());
    sheet.SetCellValue(0, row++, title);
    const TField *model = QrySaleModels->FindField(QStringLiteral("MODEL"));
    for (int r = 0; r < QrySaleModels->RecordCount(); ++r) {
        const QString name = QrySaleModels->ValueAt(r, model).toString();
        sheet.SetCellValue(0, row, name);
        WriteModelReportRow(sheet, row++, name, kind, false);
    }
    sheet.SetCellValue(0, row, GetLangText(2001534, QString()) + u' ' + title);
    WriteModelReportRow(sheet, row++, QString(), kind, true);
    // One empty row after the passenger cars.
    if (kind == 0)
        ++row;
}

void Tncar_report_sale_xls_frm::WriteBreakdownBlock(TZOVSpreadSheet &sheet, int block, const QString &model,
                                                    int column, int &row)
{
    TZRpcClientDBQuery *list = block == 0 ? QryCarType.get() : block == 1 ? QryCarDesign.get() : QryCarMotortype.get();
    list->Close();
    SetRegisterParam(*list, QStringLiteral("pmodel"), model);
    SetRegisterParam(*list, QStringLiteral("pcustomer_status"), OtherDealerValue());
    SetRegisterParam(*list, QStringLiteral("pdate_from"), QDateTime(VhcReportDay(deDateFrom), QTime(0, 0)));
    SetRegisterParam(*list, QStringLiteral("pdate_to"), QDateTime(VhcReportDay(deDateTo), QTime(0, 0)).addSecs(86399));
    list->Open();
    // With all set, the three sort parameters are empty and allCar is 1, which gives the model's
    // total. Otherwise the key goes into the block's own parameter and the other two stay empty.
    const auto count = [&](bool all, const QString &key) {
        QList<QPair<QString, QVariant>> params{
            {QStringLiteral("carModel"), model},
            {QStringLiteral("allCar"), all ? 1 : 0},
            {QStringLiteral("other_dealer"), OtherDealerValue()},
            {QStringLiteral("date_from"), QDateTime(VhcReportDay(deDateFrom), QTime(0, 0))},
            {QStringLiteral("date_to"), QDateTime(VhcReportDay(deDateTo), QTime(0, 0))}};
        for (int b = 0; b < 3; ++b)
            params.append({QLatin1String(sxBlocks[b].param), !all && b == block ? key : QString()});
        return RunRegisterProc(QStringLiteral("GET_CAR_REPORT_DATAS_BY_SORT"), params, {QStringLiteral("res")})
            .value(QStringLiteral("res"))
            .toLongLong();
    };
    // Fetched before the try, so a failure of this call reaches the caller and is not taken for a
    // block that cannot be computed.
    const qint64 total = count(true, QString());
    try {
        sheet.SetCellValue(column, row, GetLangText(sxBlocks[block].textId, QString()));
        sheet.SetCellValue(column + 1, row, GetLangText(2001543, QString()));
        sheet.SetCellValue(column + 2, row, GetLangText(2001539, QString()));
        ++row;
        const TField *name = list->FindField(QStringLiteral("NAME"));
        const QLocale locale = qiro::SessionLocale();
        for (int r = 0; r < list->RecordCount(); ++r) {
            const QString key = list->ValueAt(r, name).toString();
            sheet.SetCellValue(column, row, key);
            const qint64 res = count(false, key);
            sheet.SetCellValue(column + 1, row, QString::number(res));
            // With a total of 0 this throws after the name and count are in the sheet. row then
            // still points at this line, so the next caption follows right below it without an
            // empty line.
            sheet.SetCellValue(column + 2, row, qiro::vehiclesales::SalesWorkbookShare(res, total, locale));
            ++row;
        }
        sheet.SetCellValue(column, row, GetLangText(2001534, QString()));
        sheet.SetCellValue(column + 1, row, QString::number(total));
        sheet.SetCellValue(column + 2, row, QStringLiteral("100%"));
        ++row;
    } catch (const EOVOfficeError &) {
        // Office errors must end the run; this handler stands first so that the broader one below
        // does not take them.
        throw;
    } catch (const Exception &) {
        // A block that cannot be computed (no total for its rows) ends where it stands.
    }
}

void Tncar_report_sale_xls_frm::writeBreakdowns(TZOVSpreadSheet &sheet)
{
    sheet.SetSheetIndex(1);
    openModels(QVariant());
    const TField *model = QrySaleModels->FindField(QStringLiteral("MODEL"));
    QStringList models;
    for (int r = 0; r < QrySaleModels->RecordCount(); ++r)
        models << QrySaleModels->ValueAt(r, model).toString();
    for (int m = 0; m < models.size(); ++m) {
        // Three columns are used and one stays empty: the first model starts in column A, the
        // third at 2 * 4 = 8, which is I.
        const int column = m * 4;
        sheet.SetCellValue(column, 0, models.at(m));
        int row = 1;
        for (int block = 0; block < 3; ++block) {
            // row already stands below the last total, so this adds one empty line. A first block
            // with two values fills rows 1 to 4 and the next caption goes to row 6.
            if (block > 0)
                ++row;
            WriteBreakdownBlock(sheet, block, models.at(m), column, row);
        }
    }
}

void Tncar_report_sale_xls_frm::B_SaveClick()
{
    for (TZDateEdit *edit : {deDateFrom, deDateTo})
        if (!VhcReportDay(edit).isValid()) {
            AppMessageDlg(GetLangText(1008660, QStringLiteral("Incorrect date.")), mtWarning, mbOK);
            edit->setFocus();
            return;
        }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Both parameters are read before either is reported, so a user lacking both sees both
    // messages in one go.
    const bool prefixSet = !dm->GetSysParamStr(QStringLiteral("new_car_buying_prefix")).trimmed().isEmpty();
    const bool warrantySet = dm->GetSysParamInt(QStringLiteral("extra_warranty")) != 0;
    if (!prefixSet)
        dm->ShowSysParamNotSet(QStringLiteral("new_car_buying_prefix"));
    if (!warrantySet)
        dm->ShowSysParamNotSet(QStringLiteral("extra_warranty"));
    if (!prefixSet || !warrantySet)
        return;
    const QString written =
        RunVhcWorkbook(this, Provider, QStringLiteral("ncar_tab_sell_cars"), [this](TZOVSpreadSheet &SSheet) {
            SSheet.SetSheetIndex(0);
            SSheet.SetRangeValue(QStringLiteral("D1"), deDateFrom->text());
            SSheet.SetRangeValue(QStringLiteral("F1"), deDateTo->text());
            // Counted from zero, so the first block starts on the fourth line; the second goes on
            // from where the first leaves it.
            int row = 3;
            writeModelBlock(SSheet, 0, 1008346, row);
            writeModelBlock(SSheet, 1, 1008347, row);
            // Comes last because it switches to the second sheet, where the model blocks would
            // otherwise land.
            writeBreakdowns(SSheet);
        });
    // An empty path leaves the window open for another try; only a written workbook closes it
    // through accept().
    if (written.isEmpty())
        return;
    documentPath = written;
    AppMessageDlg(GetLangText(2001537, QString()), mtInformation, mbOK);
    accept();
}

// The brand list is bound before it follows the main window, and the dates are preset before
// exec() shows the window.
void ShowVehicleSalesWorkbook()
{
    Tncar_report_sale_xls_frm window(QApplication::activeWindow());
    BindVhcReportBrand(window.dbc_brand, window.lb_brand, 1);
    FollowMainWindowBrand(window.dbc_brand, window.lb_brand);
    TakeVhcOtherReportsKind(window.Provider);
    window.ZFormShowModal();
    window.exec();
}
