/*
 * Shows a modal menu of vehicle reports and fills two fleet spreadsheets from a deal. One static
 * table describes the buttons; the window's constructor turns each entry into a button whose click
 * checks the entry's conditions and then calls its report. The deal data set is handed to the
 * window before it runs and is read only when a report is opened, so it has to outlive the window.
 * While the menu is open its office provider is also published through VhcOtherReportsProvider,
 * and it is withdrawn again on closing. Both fleet sheets go through arFleetDocument, which
 * handles the hourglass and the closing message, so their own code only writes cells.
 */
#include "vehiclesales/vehiclereports/ncaranotherreports.h"
#include "base/datetext.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dotdm.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovchooser.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/vehiclereports/ncarlistsale.h"
#include "vehiclesales/vehiclereports/ncarreportforecastxls.h"
#include "vehiclesales/vehiclereports/ncarreportsalesbysalesman.h"
#include "vehiclesales/vehiclereports/ncarreportsalexls.h"
#include "vehiclesales/vehiclereports/ncarsalesstockstat.h"
#include "vehiclesales/vehiclereports/ncarstockstatprint.h"
#include "vehiclesales/vehiclereports/vhclistinventory.h"
#include "vehiclesales/vehiclereports/vhclistsaleaccount.h"
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// One button of the menu: where it stands, whether it shows, the right it needs (none:
// the report checks its own), whether it needs a spreadsheet, and what it opens.
struct TAnotherReport
{
    // A pointer to member, so that the constructor's loop can fill the window's named button
    // fields straight from the table.
    TZButton *TfrmNcarAnotherReports::*button;
    const char *name;
    int textId;
    const char *caption;
    // Used as an index into the constructor's two row counters as well as the grid column, so only
    // 0 and 1 are valid.
    int column;
    bool visible;
    const char *right;
    bool spreadsheet;
    // May be empty, as for btn_Ordered_Car_List; the click handler tests for that, because calling
    // an empty std::function throws.
    std::function<void(TfrmNcarAnotherReports *)> open;
};

// The list is built on the first call and stays unchanged for the life of the program. The click
// handlers keep pointers to its entries and rely on that.
const QList<TAnotherReport> &anotherReports()
{
    using W = TfrmNcarAnotherReports;
    const char *view = "ncar_func_report_view";
    static const QList<TAnotherReport> reports = {
        {&W::btn_Fleet_Park_Print, "btn_Fleet_Park_Print", 1010415, "Flotta park regisztrációs ürlap", 0, true,
         "ncar_func_edit", true, [](W *w) { PrintFleetParkRegistration(w->deal, w->withDeal); }},
        {&W::BtnGk_Keszlet, "BtnGk_Keszlet", 1008662, "Visszamenôleges gépkocsikészlet", 0, true, view, false,
         [](W *) { ShowNewVehicleRetroactiveStock(); }},
        {&W::b_ncar_keszlet, "b_ncar_keszlet", 1010858, "Gépkocsi készlet statisztika", 0, true, view, false,
         [](W *) { PrintStockStatistic(); }},
        {&W::btn_Weekly_Report, "btn_Weekly_Report", 1010416, "Heti készletgazdálkodási jelentés", 0, true, view,
         true, [](W *) { ShowWeeklyStockReport(); }},
        {&W::btnNcarSalesStockStatistic, "btnNcarSalesStockStatistic", 2204633,
         "Gépkocsi eladás és készlet statisztika", 0, true, nullptr, false, [](W *) { ShowSalesStockStatistic(); }},
        {&W::btn_Ordered_Car_List, "btn_Ordered_Car_List", 1010413, "Megrendelendő autók", 0, false, nullptr, false,
         {}},
        {&W::btn_gkertlst, "btn_gkertlst", 2204406, "Gépkocsi értékesítés lista", 1, true, view, false,
         [](W *) { ShowVehicleSalesList(); }},
        {&W::btn_ncar_list_sale_account, "btn_ncar_list_sale_account", 2204430, "Gépkocsi forgalom lista", 1, true,
         view, false, [](W *) { ShowNewVehicleTurnoverList(); }},
        {&W::btn_gpk_kimut, "btn_gpk_kimut", 2204407, "Gépkocsi értékesítés kimutatás", 1, true, view, true,
         [](W *) { ShowVehicleSalesWorkbook(); }},
        {&W::btnNcarSalesReportBySalesman, "btnNcarSalesReportBySalesman", 2204408,
         "GK értékesítés kimutatás értékesítők szerint", 1, true, nullptr, false,
         [](W *) { ShowSalesReportBySalesman(); }},
        {&W::btnNcarSalesReportMonthly, "btnNcarSalesReportMonthly", 2204409, "GK értékesítés kimutatás havi bontásban",
         1, false, nullptr, false,
         [](W *) { ShowSalesReportMonthly(); }},
        {&W::btnNcarWageAccountReportBySalesman, "btnNcarWageAccountReportBySalesman", 2204410,
         "Fizetés elszámolás kimutatás értékesítők szerint", 1, false, nullptr, false,
         [](W *) { ShowWageAccountReport(); }},
    };
    return reports;
}

// A missing data set or field gives an empty text, so a caller can write the result to a cell
// without checks of its own.
QString arField(TDataSet *rows, const char *name)
{
    const TField *f = rows ? rows->FindField(QLatin1String(name)) : nullptr;
    return f ? f->AsString() : QString();
}

// A partner of the deal by its id field: its name, postcode, city and address; empty when
// the deal has none or the partner is gone.
QVariantMap arPartner(TDataSet *rows, const char *idField)
{
    const TField *f = rows ? rows->FindField(QLatin1String(idField)) : nullptr;
    // Null, zero and negative ids all count as no partner, and no query is sent for them.
    if (!f || f->IsNull() || f->AsInteger() <= 0)
        return {};
    // The callers read the result with upper-case keys such as CUS_NAME although the columns are
    // written in lower case here; QVariantMap keys are case-sensitive, so keep to the upper-case
    // form when reading.
    return RegisterQueryRow(
        QStringLiteral("select cus_name, cus_postcode, cus_city, cus_address from customer where cus_id = :pid"),
        {{QStringLiteral("pid"), f->AsInteger()}});
}

// The template found, the sheet is made and filled under the hourglass; the cursor is
// back before the closing message.
void arFleetDocument(const QString &code, const std::function<void(TZOVSpreadSheet &)> &fill)
{
    // Becomes true only if the callback below has run. Without it, a run that ended before the
    // hourglass was set would restore a cursor that was never changed.
    bool waiting = false;
    const QString written = RunVhcWorkbook(QApplication::activeWindow(), GetActiveOfficeProvider(), code, fill,
                                           [&waiting] {
                                               ShowWaitCursor();
                                               waiting = true;
                                               return true;
                                           });
    if (waiting)
        RestoreCursor();
    // An empty result means no document was written, so the closing message is left out.
    if (written.isEmpty())
        return;
    AppMessageDlg(GetLangText(1005644, QString()), mtInformation, mbOK);
}

TfrmNcarAnotherReports *&openInstance()
{
    static TfrmNcarAnotherReports *instance = nullptr;
    return instance;
}

} // namespace

// No provider, no package and a package without a spreadsheet all end the same way: the warning is
// shown and false returned, so the caller only has to stop. The packages are registered before the
// provider is asked, since a caller need not have the menu open.
bool CheckVhcSpreadSheetInstalled()
{
    RegisterOfficePackages();
    TZOVOfficeProvider *provider = GetActiveOfficeProvider();
    TOVPackage *package = provider ? provider->GetPackage() : nullptr;
    if (package && package->IsSpreadSheetInstalled())
        return true;
    AppMessageDlg(GetLangText(1008151, QStringLiteral("Nincs telepítve táblázatkezelő program!")), mtWarning, mbOK);
    return false;
}

TfrmNcarAnotherReports::TfrmNcarAnotherReports(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmNcarAnotherReports"));
    setWindowTitle(GetLangText(2204119, QStringLiteral("Egyéb újgépkocsi riportok")));
    auto *grid = new QGridLayout;
    // The next free row of each column. Hidden buttons take a row too: in column 0 the entries get
    // rows 0 to 5, and the hidden btn_Ordered_Car_List holds row 5.
    int rows[2] = {0, 0};
    for (const TAnotherReport &r : anotherReports()) {
        // The captions contain accented letters and are decoded as UTF-8; the object names are
        // plain ASCII, so Latin-1 is enough for them.
        auto *b = new TZButton(GetLangText(r.textId, QString::fromUtf8(r.caption)), this);
        b->setObjectName(QLatin1String(r.name));
        b->setVisible(r.visible);
        this->*r.button = b;
        m_buttons << b;
        grid->addWidget(b, rows[r.column]++, r.column);
        // Points into the static table, not at a local copy, so it is still valid when the button
        // is clicked long after the loop.
        const TAnotherReport *report = &r;
        connect(b, &QPushButton::clicked, this, [this, report] {
            if (!report->open)
                return;
            Tdata_mod *dm = Tdata_mod::Instance();
            // The right is checked before the spreadsheet, so a user without the right gets no
            // warning about a missing program. btn_Fleet_Park_Print passes both checks,
            // b_ncar_keszlet only the right, and btnNcarSalesStockStatistic neither.
            if (report->right && dm && !dm->CheckRight(QLatin1String(report->right)))
                return;
            if (report->spreadsheet && !CheckVhcSpreadSheetInstalled())
                return;
            report->open(this);
        });
    }
    RegisterOfficePackages();
    ZOVLocalProvider1 = new TZOVLocalProvider(this);
    ZOVLocalProvider1->AddKindListener(this, [this](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) {
        ZOVLocalProvider1KindChange();
    });
    // A missing package is told where a report needs it.
    ZOVLocalProvider1->OnPackageNotInstalled = [](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) {};
    ZOVLocalProvider1->OnSpreadSheetNotInstalled = [](TZOVOfficeProvider *) {};
    ZOVLocalProvider1->OnWordProcessorNotInstalled = [](TZOVOfficeProvider *) {};
    ZOVChooser1 = new TZOVChooser(this);
    ZOVChooser1->setObjectName(QStringLiteral("ZOVChooser1"));
    ZOVChooser1->SetProvider(ZOVLocalProvider1);
    btnKilepes = new TZButton(GetLangText(2001061, QStringLiteral("&Kilépés")), this);
    btnKilepes->setObjectName(QStringLiteral("btnKilepes"));
    connect(btnKilepes, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(ZOVChooser1);
    bottom->addStretch(1);
    bottom->addWidget(btnKilepes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(bottom);
    // Cleared last: from here on a change of the office kind gets past the guard in
    // ZOVLocalProvider1KindChange.
    loading = false;
}

// Withdraws the published provider only if it is this window's own, so another window's provider
// stays in place. The provider is a child object and still exists here, as Qt deletes children
// after this body.
TfrmNcarAnotherReports::~TfrmNcarAnotherReports()
{
    if (VhcOtherReportsProvider() == ZOVLocalProvider1)
        VhcOtherReportsProvider() = nullptr;
}

void TfrmNcarAnotherReports::ZOVLocalProvider1KindChange()
{
    // Kind changes signalled during construction are not a choice by the user and must not
    // deactivate the word processor.
    if (loading)
        return;
    // The next document starts in the package just chosen.
    if (TdotDM *dot = DotDM())
        if (dot->WordProc())
            dot->WordProc()->SetActive(false);
}

// The window lives on the stack and exec blocks until it closes, so rows is borrowed for just that
// time. Without a deal, rows may be null.
void ShowOtherVehicleReportsFor(TDataSet *rows, bool withDeal)
{
    EnsureDotDM();
    EnsureDmVHC();
    TfrmNcarAnotherReports window(QApplication::activeWindow());
    // Setting the deal after construction is early enough, because the button handlers read it at
    // the click.
    window.deal = rows;
    window.withDeal = withDeal;
    openInstance() = &window;
    VhcOtherReportsProvider() = window.ZOVLocalProvider1;
    window.exec();
    openInstance() = nullptr;
    VhcOtherReportsProvider() = nullptr;
}

void ShowOtherVehicleReports()
{
    ShowOtherVehicleReportsFor(nullptr, false);
}

// Without a deal, or with a closed data set, the fill step returns at once and the form is still
// produced from its template with these cells untouched.
void PrintFleetParkRegistration(TDataSet *rows, bool withDeal)
{
    arFleetDocument(QStringLiteral("ncar_tab_flottare"), [rows, withDeal](TZOVSpreadSheet &sheet) {
        if (!withDeal || !rows || !rows->Active())
            return;
        Tdata_mod *dm = Tdata_mod::Instance();
        // The space is added even when a part is missing, so two empty fields give a single space.
        sheet.SetRangeValue(QStringLiteral("S11"), arField(rows, "brand") + u' ' + arField(rows, "model"));
        sheet.SetRangeValue(QStringLiteral("S13"), arField(rows, "FACTORY_ORDER_NUMBER"));
        sheet.SetRangeValue(QStringLiteral("S15"), arField(rows, "vin_number"));
        if (dm) {
            const TOwnSiteData &site = dm->OwnSiteData();
            sheet.SetRangeValue(QStringLiteral("C12"), site.name);
            sheet.SetRangeValue(QStringLiteral("C16"), site.postcode);
            sheet.SetRangeValue(QStringLiteral("K16"), site.city + QStringLiteral(", ") + site.address);
            sheet.SetRangeValue(QStringLiteral("B19"), site.address);
        }
        // The workstation's day.
        sheet.SetRangeValue(QStringLiteral("U8"), qiro::ShortDateText(qiro::ClockToday()));
        const QVariantMap buyer = arPartner(rows, "CUSTOMER_ID");
        // With no buyer the three cells keep what the template holds instead of being overwritten
        // with empty text.
        if (!buyer.isEmpty()) {
            sheet.SetRangeValue(QStringLiteral("A13"), buyer.value(QStringLiteral("CUS_NAME")).toString());
            sheet.SetRangeValue(QStringLiteral("A15"), buyer.value(QStringLiteral("CUS_POSTCODE")).toString() + u' ' +
                                                           buyer.value(QStringLiteral("CUS_CITY")).toString());
            sheet.SetRangeValue(QStringLiteral("A17"), buyer.value(QStringLiteral("CUS_ADDRESS")).toString());
        }
        // The same lookup as for the buyer, but only the name is used.
        const QVariantMap financier = arPartner(rows, "FINANCIER_ID");
        if (!financier.isEmpty())
            sheet.SetRangeValue(QStringLiteral("A21"), financier.value(QStringLiteral("CUS_NAME")).toString());
    });
}

// Takes no deal flag: an open data set is enough for the cells to be filled, and otherwise the
// sheet keeps its template content.
void PrintFleetSheet(TDataSet *rows)
{
    arFleetDocument(QStringLiteral("ncar_tab_fleetc"), [rows](TZOVSpreadSheet &sheet) {
        if (!rows || !rows->Active())
            return;
        sheet.SetRangeValue(QStringLiteral("A9"), arField(rows, "brand"));
        sheet.SetRangeValue(QStringLiteral("B9"), arField(rows, "model"));
        sheet.SetRangeValue(QStringLiteral("C9"), arField(rows, "vin_number"));
        // Looked up directly rather than through arField, so that the cell receives a number; a
        // missing field gives 0 and not an empty cell.
        const TField *price = rows->FindField(QStringLiteral("LIST_PRICE_FULL_NE"));
        sheet.SetRangeValue(QStringLiteral("E9"), price ? price->AsFloat() : 0.0);
    });
}
