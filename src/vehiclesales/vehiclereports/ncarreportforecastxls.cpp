/*
 * Counts the vehicles of each model by factory status, contract period and customer status, and
 * writes the counts into a spreadsheet template, one column per model. ShowWeeklyStockReport opens
 * the window, and ZFormShowModal works out the stock week and the month before it and ticks the
 * database's own site. Saving checks the input and hands RunVhcWorkbook the writer
 * WriteModelColumns, which calls WriteModelCounts for each model. The counting reads the shared
 * fields week and previousMonth, which the date handlers keep, while loading holds those handlers
 * back during writes made by the code itself.
 */
#include "vehiclesales/vehiclereports/ncarreportforecastxls.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace qiro::vehiclesales {

// Qt numbers Monday 1 to Sunday 7. On a Wednesday the 15th the step back is 3 + 1 = 4 days, to
// Saturday the 11th, and the week starts on Monday the 6th. Run on a Saturday it goes back a full
// 7 days, so the result is a week that has already ended.
TWeeklyPeriod WeeklyStockWeek(QDate serverDate)
{
    // Sunday counts 1 and Saturday 7: going back that many days lands on the last Saturday.
    const QDate to = serverDate.addDays(-(serverDate.dayOfWeek() % 7 + 1));
    return {to.addDays(-5), to};
}

// The end is the first day after the month, to be compared with "less than". A start of 6 May
// gives 1 April to 1 May, and a start in January gives December of the year before.
TWeeklyPeriod WeeklyPreviousMonth(QDate from)
{
    const QDate first(from.year(), from.month(), 1);
    return {first.addMonths(-1), first};
}

// The tests are independent, so one vehicle can raise several counts: one with status ZOLL, a
// first contract inside the week and customer status 3 adds to customs, week and contracted.
void CountWeeklyVehicle(TWeeklyCounts &counts, const QString &factoryStatus, const QDateTime &firstContract,
                        int customerStatus, const TWeeklyPeriod &week, const TWeeklyPeriod &previousMonth)
{
    // Surrounding blanks are dropped, but the comparison is case-sensitive; a status other than
    // these three adds to none of the factory counts.
    const QString status = factoryStatus.trimmed();
    if (status == QLatin1String("ZOLL"))
        ++counts.customs;
    if (status == QLatin1String("SPEDITION"))
        ++counts.transport;
    if (status == QLatin1String("MANUFACTURED"))
        ++counts.production;
    // A missing contract date skips only the month and week counts; the status counts apply
    // regardless.
    if (firstContract.isValid()) {
        const auto at = [](QDate d) { return QDateTime(d, QTime(0, 0)); };
        // The upper bound is excluded: a contract at 23:59 on the month's last day counts, one at
        // 00:00 on the first of the next month does not.
        if (firstContract >= at(previousMonth.from) && firstContract < at(previousMonth.to))
            ++counts.previousMonth;
        // The week ends at the last day's midnight.
        if (firstContract >= at(week.from) && firstContract <= at(week.to))
            ++counts.week;
    }
    if (customerStatus == 3)
        ++counts.contracted;
    if (customerStatus == 0)
        ++counts.free;
}

} // namespace qiro::vehiclesales

namespace {

QString fxText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}


} // namespace

Tncar_report_forecast_xls_frm::Tncar_report_forecast_xls_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ncar_report_forecast_xls_frm"));
    setWindowTitle(fxText(1010416, "Heti készletgazdálkodási jelentés"));
    setProperty("helpPage", QStringLiteral("html/NcarRepToXLS.html"));
    // The database's own site among the sites of the session's brand.
    CreateVhcReportQuery(QrySite2, this, "QrySite2",
            {QStringLiteral("select distinct s.site_id, s.code site_code, s.code || ' ' || s.name sitecodeplusname, s.name "
                            "cegnev, s.city varos, s.postcode irszam, s.address cim, s.tax_number adoszam, s.phone "
                            "telefon, s.fax telefax, s.opening_hours nyitvatartasi_ido"),
             QStringLiteral("from site_brand sb, site s where s.site_id = sb.site_id and (:pbrand_id is null or sb.brand_id = "
                            ":pbrand_id) and "
                            "s.site_id = self_site")});
    // A deleted model is still offered while an order with a null bid refers to it, so its
    // vehicles do not drop out of the report.
    CreateVhcReportQuery(QryModells, this, "QryModells",
            {QStringLiteral("select distinct m.model_id, m.model model_desc, m.stat_sorszam from ncar_model m"),
             QStringLiteral("where (m.deleted is null or m.model_id in (select vo.model_id from vehicle_order vo "
                            "where vo.bid is null)) and (:pbrand_id is null or m.brand_id = :pbrand_id)"),
             QStringLiteral("order by m.stat_sorszam, model_desc")});
    // Brings back all orders of the model, with no date or status condition; the sorting out is
    // left to CountWeeklyVehicle. The factory status must arrive as text because it is compared
    // with words there.
    CreateVhcReportQuery(qryCars, this, "qryCars",
            {QStringLiteral("select first_contract_date, basic_data_id, get_factory_status(factory_status_id) "
                            "factory_status, vegszerzodes_date, customer_status, release_date from vehicle_order "
                            "where model_id = :pmodel_id")});
    // Has no brand condition, so a matching deal of any brand leads to the questions asked when
    // saving.
    CreateVhcReportQuery(QryBlank, this, "QryBlank",
            {QStringLiteral("select * from vehicle_order where customer_status > 1 and customer_status < 90 and "
                            "first_contract_date is null")});
    dsSite2 = std::make_unique<TDataSource>();
    dsSite2->SetDataSet(QrySite2.get());
    Provider = new TZOVLocalProvider(this);

    lb_site = new QLabel(fxText(1000101, "Telephely:"), this);
    CB_Site_Search = new TZDBCheckComboBox(this);
    CB_Site_Search->setObjectName(QStringLiteral("CB_Site_Search"));
    CB_Site_Search->SetKeyField(QStringLiteral("SITE_ID"));
    CB_Site_Search->SetListField(QStringLiteral("SITECODEPLUSNAME"));
    CB_Site_Search->SetListSource(dsSite2.get());
    CB_Site_Search->SetUseMultipleText(true);
    CB_Site_Search->MultipleText()->SetDefCaption(fxText(1010214, "Több választás"));
    // The user cannot change the ticks; ZFormShowModal sets them. If it finds no matching site the
    // box stays empty and B_SaveClick refuses to go on.
    CB_Site_Search->setEnabled(false);
    dbc_brand = CreateVhcReportBrand(this, lb_brand);
    controls = CreateVhcWorkbookControls(this);
    grp_period = controls.grp_period;
    deDateFrom = controls.deDateFrom;
    deDateTo = controls.deDateTo;
    btn_set_date = controls.btn_set_date;
    b_save = controls.b_save;
    b_cancel = controls.b_cancel;

    auto *top = new QGridLayout;
    top->addWidget(lb_site, 0, 0);
    top->addWidget(CB_Site_Search, 0, 1);
    top->addWidget(lb_brand, 1, 0);
    top->addWidget(dbc_brand, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grp_period);
    layout->addLayout(controls.buttons);

    // textChanged is also emitted when the code sets the text, hence the loading test in the
    // handler.
    connect(deDateFrom, &QLineEdit::textChanged, this, [this] { eDateFromChange(); });
    deDateFrom->OnAcceptDate = [this](QObject *, TDateTime &date, bool &) {
        deDateFromAcceptDate(qiro::ToQDateTime(date).date());
    };
    deDateTo->OnAcceptDate = [this](QObject *, TDateTime &date, bool &) {
        deDateToAcceptDate(qiro::ToQDateTime(date).date());
    };
    connect(btn_set_date, &QPushButton::clicked, this, [this] { btn_set_dateClick(); });
    connect(b_save, &QPushButton::clicked, this, [this] { B_SaveClick(); });
}

// dsSite2 is a member and goes before the base class deletes the child widgets, so the box has to
// drop its pointer to it here.
Tncar_report_forecast_xls_frm::~Tncar_report_forecast_xls_frm()
{
    CB_Site_Search->SetListSource(nullptr);
}

void Tncar_report_forecast_xls_frm::ZFormShowModal()
{
    // Without this, filling the start date would run eDateFromChange, which rewrites the end date
    // just set.
    loading = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    week = qiro::vehiclesales::WeeklyStockWeek(dm ? dm->GetServerDateTime().date() : qiro::ClockToday());
    deDateTo->SetDate(qiro::ToDateTime(week.to));
    deDateFrom->SetDate(qiro::ToDateTime(week.from));
    // Reads the start date box, so it has to follow the SetDate calls.
    SetPreviousMonth();
    loading = false;
    if (!dm)
        return;
    try {
        QrySite2->Close();
        // A session without a brand still finds its own site.
        SetRegisterParam(*QrySite2, QStringLiteral("pbrand_id"),
                         dm->CurrentBrandId() > 0 ? QVariant(dm->CurrentBrandId()) : QVariant());
        QrySite2->Open();
        const TField *code = QrySite2->FindField(QStringLiteral("SITE_CODE"));
        const TField *id = QrySite2->FindField(QStringLiteral("SITE_ID"));
        // The loop does not run if either field is missing from the result. Codes are compared
        // without surrounding blanks, so padded values still match.
        for (int r = 0; code && id && r < QrySite2->RecordCount(); ++r)
            if (QrySite2->ValueAt(r, code).toString().trimmed() == dm->OwnSiteData().code.trimmed())
                CheckComboSelectKeys(CB_Site_Search, QrySite2->ValueAt(r, id).toString(), QStringLiteral(","), true);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Call this after any change to the start date; otherwise the month count would go on using the
// month before the old one.
void Tncar_report_forecast_xls_frm::SetPreviousMonth()
{
    previousMonth = qiro::vehiclesales::WeeklyPreviousMonth(VhcReportDay(deDateFrom));
}

void Tncar_report_forecast_xls_frm::eDateFromChange()
{
    if (loading)
        return;
    const QDate from = VhcReportDay(deDateFrom);
    // A half-typed date is ignored, so the end date and the month keep their last values until the
    // text is a full date again.
    if (!from.isValid())
        return;
    loading = true;
    deDateTo->SetDate(qiro::ToDateTime(from.addDays(7)));
    loading = false;
    SetPreviousMonth();
}

void Tncar_report_forecast_xls_frm::deDateFromAcceptDate(QDate date)
{
    // While loading is set the value comes from the code, and ZFormShowModal has already filled
    // week.
    if (!loading)
        week.from = date;
}

void Tncar_report_forecast_xls_frm::deDateToAcceptDate(QDate date)
{
    if (loading)
        return;
    week.to = date;
    SetPreviousMonth();
}

void Tncar_report_forecast_xls_frm::btn_set_dateClick()
{
    ShowVhcWorkbookPeriod(controls);
}

// Decides whether anything is counted at all. It is false without a data module, before the site
// query has opened, or when the row with the own site's code is not among the ticked keys.
bool Tncar_report_forecast_xls_frm::ownSiteTicked() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !QrySite2->Active())
        return false;
    const QStringList ticked = CheckComboSelectedKeys(CB_Site_Search);
    const TField *code = QrySite2->FindField(QStringLiteral("SITE_CODE"));
    const TField *id = QrySite2->FindField(QStringLiteral("SITE_ID"));
    for (int r = 0; code && id && r < QrySite2->RecordCount(); ++r)
        if (QrySite2->ValueAt(r, code).toString().trimmed() == dm->OwnSiteData().code.trimmed() &&
            ticked.contains(QrySite2->ValueAt(r, id).toString()))
            return true;
    return false;
}

// Fills one model's column from row 5 to row 15. The vehicles are read again for each model, and
// only if the own site is ticked.
void Tncar_report_forecast_xls_frm::WriteModelCounts(TZOVSpreadSheet &sheet, int column, int modelId)
{
    qiro::vehiclesales::TWeeklyCounts counts;
    if (ownSiteTicked()) {
        qryCars->Close();
        SetRegisterParam(*qryCars, QStringLiteral("pmodel_id"), modelId);
        qryCars->Open();
        TField *status = qryCars->FieldByName(QStringLiteral("FACTORY_STATUS"));
        TField *first = qryCars->FieldByName(QStringLiteral("FIRST_CONTRACT_DATE"));
        TField *customer = qryCars->FieldByName(QStringLiteral("CUSTOMER_STATUS"));
        // A null date is passed as an invalid QDateTime, which is what CountWeeklyVehicle tests
        // for.
        for (qryCars->First(); !qryCars->Eof(); qryCars->Next())
            qiro::vehiclesales::CountWeeklyVehicle(counts, status->AsString(),
                                                   first->IsNull() ? QDateTime() : first->AsDateTime(),
                                                   customer->AsInteger(), week, previousMonth);
    }
    // These rows get no figure from the program; they are emptied so that nothing from the
    // template remains in them.
    for (int row : {5, 6, 7, 11})
        sheet.SetCellValue(column, row, QString());
    // Goes to rows 8, 9 and 10 in this order, so the order of the array is the order of the lines
    // in the template.
    const int values[] = {counts.customs, counts.transport, counts.production};
    for (int i = 0; i < 3; ++i)
        sheet.SetCellValue(column, 8 + i, QString::number(values[i]));
    // Goes to rows 12 to 15, leaving row 11 blank between the two groups.
    const int later[] = {counts.previousMonth, counts.week, counts.contracted, counts.free};
    for (int i = 0; i < 4; ++i)
        sheet.SetCellValue(column, 12 + i, QString::number(later[i]));
}

// Row 2 takes the heading: site name, user, month number and the two dates as shown in the boxes.
// Row 4 takes the column titles.
void Tncar_report_forecast_xls_frm::WriteModelColumns(TZOVSpreadSheet &sheet)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString user;
    dm->GetUserNameById(dm->LoggedUserData().id, QString(), user);
    sheet.SetCellValue(1, 2, dm->OwnSiteData().name);
    sheet.SetCellValue(4, 2, user);
    sheet.SetCellValue(10, 2, QString::number(VhcReportDay(deDateFrom).month()));
    sheet.SetCellValue(13, 2, deDateFrom->text());
    sheet.SetCellValue(16, 2, deDateTo->text());
    QryModells->Close();
    // No brand chosen means null, and the query then returns the models of all brands.
    SetRegisterParam(*QryModells, QStringLiteral("pbrand_id"),
                     LookupValueIsEmpty(dbc_brand) ? QVariant() : QVariant(dbc_brand->KeyValue().toInt()));
    QryModells->Open();
    const TField *id = QryModells->FindField(QStringLiteral("MODEL_ID"));
    const TField *name = QryModells->FindField(QStringLiteral("MODEL_DESC"));
    int column = 2;
    for (int r = 0; r < QryModells->RecordCount(); ++r, ++column) {
        WriteModelCounts(sheet, column, QryModells->ValueAt(r, id).toInt());
        sheet.SetCellValue(column, 4, QryModells->ValueAt(r, name).toString());
    }
    // Carries on from the column after the last model: with 4 models in columns 2 to 5, these
    // titles go to 6, 7 and 8. Only the title is written in those columns.
    for (int textId : {1008649, 1008650, 1008651})
        sheet.SetCellValue(column++, 4, GetLangText(textId, QString()));
}

void Tncar_report_forecast_xls_frm::B_SaveClick()
{
    // Stops at the first invalid date and puts the cursor there. An invalid date must not get
    // further, since the heading and the month are taken from these boxes.
    for (TZDateEdit *edit : {deDateFrom, deDateTo})
        if (!VhcReportDay(edit).isValid()) {
            AppMessageDlg(GetLangText(1008660, QString()), mtWarning, mbOK);
            edit->setFocus();
            return;
        }
    if (CheckComboSelectedKeys(CB_Site_Search).isEmpty()) {
        AppMessageDlg(GetLangText(1008089, QString()), mtWarning, mbOK);
        CB_Site_Search->setFocus();
        return;
    }
    // Deals in progress without a first contract date are counted nowhere: told once the
    // template is there to write with.
    const auto dealsWithoutContractTold = [this] {
        try {
            if (!ownSiteTicked())
                return true;
            QryBlank->Close();
            QryBlank->Open();
            if (QryBlank->RecordCount() == 0)
                return true;
            // Yes opens the list of those deals first; whichever answer is given, the second
            // question follows, and that one alone decides.
            if (AppMessageDlg(GetLangText(1008090, QString()), mtConfirmation, mbYes | mbNo) == mrYes)
                TVehicleSalesServices::ShowBadCarsList(this);
            return AppMessageDlg(GetLangText(1008091, QString()), mtConfirmation, mbYes | mbNo) == mrYes;
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
            return false;
        }
    };
    // The writer and the check are passed as callbacks, so RunVhcWorkbook decides when each is
    // run.
    const QString written = RunVhcWorkbook(
        this, Provider, QStringLiteral("ncar_tab_forecast"), [this](TZOVSpreadSheet &sheet) { WriteModelColumns(sheet); },
        dealsWithoutContractTold);
    // An empty path means no document was written; the window stays open with its settings.
    if (written.isEmpty())
        return;
    // The path is stored before accept() ends the dialog, so it is there for whoever reads it
    // after exec() returns.
    documentPath = written;
    accept();
}

// The brand and the provider's kind are set before exec(), because saving from the window uses
// both.
void ShowWeeklyStockReport()
{
    Tncar_report_forecast_xls_frm window(QApplication::activeWindow());
    BindVhcReportBrand(window.dbc_brand, window.lb_brand, 1);
    FollowMainWindowBrand(window.dbc_brand, window.lb_brand);
    TakeVhcOtherReportsKind(window.Provider);
    window.ZFormShowModal();
    window.exec();
}
