/*
 * Holds two report windows that fetch their rows through portal calls and show them in a grid. The
 * showroom traffic report serves both sides: one flag, taken when the window is created, decides
 * the default dates, the visible controls and which remote method is called. The Salesforce log
 * builds on TYrcPeriodLogForm and adds only its columns, its search and a resend of the focused
 * row. In both windows a successful send runs the search again, and a failed search leaves the
 * rows already shown.
 */
#include "interfaces/importer/yrcshowroom.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "interfaces/core/yrcncarreportdocs.h"
#include "interfaces/importer/yrcgrid.h"
#include "interfaces/importer/yrcncarreports.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;
using qiro::workshop::WsAsk;
using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// Loading and saving must use the same key. Changing it means that layouts stored under the old
// one are no longer found.
const char kShowroomLayout[] = "IMP_Nshowroom_traffic_REPORT";

// An editor without a date gives an invalid QDate, so a filter may stay empty.
QDate stDay(TZDateEdit *e)
{
    return qiro::ToOptionalQDate(e->Date());
}

void stSetDay(TZDateEdit *e, const QDate &day)
{
    e->SetDate(qiro::ToDateTime(day));
}

// Counterpart of stSave. Without the data module the window keeps its built-in size and columns.
void stRestore(QWidget *w, const char *layout, TZcxGridDBTableView *view)
{
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->LoadFormDimensions(w);
        crm->LoadGridLayout(QLatin1String(layout), view);
    }
}

void stSave(QWidget *w, const char *layout, TZcxGridDBTableView *view)
{
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->SaveFormDimensions(w, QString(), true);
        crm->SaveGridLayout(QLatin1String(layout), view);
    }
}

} // namespace

// The flag is set before any control exists and the rest of the constructor depends on it.
Tyrc_showroom_traf_rep_frm::Tyrc_showroom_traf_rep_frm(QWidget *owner)
    : TZForm(owner), m_importer(YrcImporterInstallation()), m_rows(std::make_unique<TZRpcClientDBDataset>()),
      m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("yrc_showroom_traf_rep_frm"));
    setWindowTitle(GetLangText(2060604, QStringLiteral("Showroom traffic report")));
    m_source->SetDataSet(m_rows.get());
    auto *filters = new QGridLayout;
    // Each date row has its own slot in m_presets, so the two periods remember their presets
    // separately. Only the second row asks for a check box.
    AddYrcDateRange(this, filters, 0, {2060443, "Dealerre számlázva", "de_from", "de_to", "rb_date", nullptr},
                    de_from, de_to, rb_date, nullptr, m_presets[0]);
    AddYrcDateRange(
        this, filters, 1,
        {1104542, "Küldés ideje", "de_report_from", "de_report_to", "btnDateReport", "chk_report"},
        de_report_from, de_report_to, btnDateReport, &chk_report, m_presets[1]);
    btnSearch = WsButton(this, "btnSearch", 1000038, QStringLiteral("Search"));
    auto *top = new QHBoxLayout;
    top->addLayout(filters);
    top->addWidget(btnSearch, 0, Qt::AlignBottom);
    top->addStretch(1);
    cx_grid = new TZcxGrid(this);
    cx_grid->setObjectName(QStringLiteral("cx_grid"));
    cx_gridTV1 = md::CreateRegisterView(
        cx_grid,
        {YrcColumn("cus_code", 2060607, "ID zákazníka"),
         YrcColumn("cus_firm_name", 2060456, "Vevő jogi formája"), YrcColumn("site_name", 2050159, "Dealer"),
         YrcColumn("ofer_user_name", 2204532, "Értékesítő"), YrcColumn("ofer_date", 2205693, "Ajánlat dátum"),
         YrcColumn("model", 1000696, "Model"), YrcColumn("design", 1004517, "Kivitel"),
         YrcColumn("car_type", 1000704, "Felszereltség"), YrcColumn("motor", 2060212, "Motortípus"),
         YrcColumn("color", 2060217, "Szín"), YrcColumn("disc_price_netto", 2060605, "Engeményes nettó ár"),
         YrcColumn("disc_price_brutto", 2060606, "Engeményes bruttó ár"),
         YrcColumn("send_date", 1104542, "Küldés ideje")},
        m_source.get());
    cx_gridTV1->setObjectName(QStringLiteral("cx_gridTV1"));
    btn_exit = WsButton(this, "btn_exit", 1005022, QStringLiteral("&Kilép"));
    btn_send = WsButton(this, "btn_send", 2060608, QStringLiteral("A még nem elküldött adatok küldése"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_send);
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(cx_grid, 1);
    main->addLayout(buttons);
    resize(1250, 640);
    // Sending and the filter for unsent rows belong to the dealer's side; the importer gets
    // neither control.
    btn_send->setVisible(!m_importer);
    chk_report->setVisible(!m_importer);
    // Has to follow the creation of the view and the default resize, which the saved values
    // override.
    stRestore(this, kShowroomLayout, cx_gridTV1);

    // The importer looks at what came in the last month; a dealer at its offers of the last
    // month not sent yet.
    const QDate today = qiro::ClockToday();
    // Only one pair of dates is filled, the other is left as it is. On 31 March the period starts
    // on 1 March: the importer gets it in the sending dates, a dealer in the offer dates.
    stSetDay(m_importer ? de_report_from : de_from, today.addDays(-30));
    stSetDay(m_importer ? de_report_to : de_to, today);
    // For the importer the box is hidden and must stay unticked, or a filter nobody can see would
    // go into each search.
    chk_report->setChecked(!m_importer);

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btn_send, &QPushButton::clicked, this, [this] { btn_sendClick(); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

Tyrc_showroom_traf_rep_frm::~Tyrc_showroom_traf_rep_frm() = default;

// Neither period is required here, unlike in the Salesforce log, so there is no check before the
// call.
void Tyrc_showroom_traf_rep_frm::btnSearchClick()
{
    using qiro::interfaces::ReportDateText;
    const QVariant d =
        YrcDocument({{"pofer_from", ReportDateText(stDay(de_from))},
                     {"pofer_to", ReportDateText(stDay(de_to))},
                     {"psort_date_format", TFormatSettings::Current().ShortDateFormat},
                     {"psend_from", ReportDateText(stDay(de_report_from))},
                     {"psend_to", ReportDateText(stDay(de_report_to))},
                     {"psended_chk", chk_report->isChecked() ? QStringLiteral("y") : QString()},
                     {"pcustype_fo", GetLangText(4000175, QStringLiteral("Magánszemély"))},
                     {"pcustype_fop", GetLangText(4000173, QStringLiteral("Egyéni vállalkozó"))},
                     {"pcustype_po", GetLangText(4000174, QStringLiteral("Társas vállalkozás"))},
                     {"ppack", QStringLiteral("y")}});
    QVariant rows;
    try {
        // Both sides send the same document; only the prefix differs, connectserver for the
        // importer and connectclient for a dealer.
        rows = PortalCall(m_importer ? QStringLiteral("connectserver.YRCNcarShowroomTrafficReport")
                                     : QStringLiteral("connectclient.YRCNcarShowroomTrafficReport"),
                          {d});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Reached only after a successful call, so an error leaves the previous result in the grid.
    m_rows->Close();
    m_rows->LoadJsonResult(rows);
    if (cx_gridTV1->RowCount() > 0)
        cx_gridTV1->SetFocusedRowIndex(0);
    if (cx_gridTV1->isEnabled() && cx_gridTV1->isVisible())
        cx_gridTV1->setFocus();
}

void Tyrc_showroom_traf_rep_frm::btn_sendClick()
{
    // The flag is tested first, so the importer is not even asked the question, although its
    // button is hidden anyway.
    if (m_importer || !WsAsk(2060272, QStringLiteral("Tényleg elküldi az adatokat az importőrnek?")))
        return;
    if (RunYrcCall(this, QStringLiteral("connectclient.YRCSendNcarShowroomTrafficReport"), {}))
        btnSearchClick();
}

// Saves size and layout while the window is still open, then lets the base class end it with the
// given result.
void Tyrc_showroom_traf_rep_frm::done(int result)
{
    stSave(this, kShowroomLayout, cx_gridTV1);
    TZForm::done(result);
}

void ShowShowroomTrafficReport()
{
    // The report goes through the importer connection: nothing without its login.
    if (!EnsureYrcDataModule())
        return;
    Tyrc_showroom_traf_rep_frm window(QApplication::activeWindow());
    window.ShowModal();
}

// The values fill TYrcPeriodLogSetup by position, so their order must match the struct: name,
// title, box text, layout key, columns, then the action button.
Tsalesforce_log_frm::Tsalesforce_log_frm(QWidget *owner)
    : TYrcPeriodLogForm(
          {"salesforce_log_frm",
           2060717,
           "Salesforce log",
           2060714,
           "Csak a nem felírtak",
           "salesforce_log_GRID",
           {YrcColumn("CREATE_DATE", 0, "Létrehozás dátuma"),
            YrcColumn("organization__c", 0, "organization__c", false), YrcColumn("type", 0, "Típus", false),
            YrcColumn("object", 0, "Objektum"), YrcColumn("salesforce_id", 0, "salesforce_id", false),
            YrcColumn("qiro_id__c", 0, "qiro_id__c", false), YrcColumn("doc", 0, "Bizonylatszám"),
            YrcColumn("start_date", 0, "Küldés kezdete"), YrcColumn("sent_date", 0, "Küldés dátuma"),
            YrcColumn("error_date", 0, "Hiba dátuma"), YrcColumn("error", 0, "Visszajelzés"),
            YrcColumn("user_name", 0, "Felhasználó")},
           "btn_run",
           1005787,
           "Ujraküldés"},
          owner)
{
    // Not a second button: btn_run points to the action button the base class created, so the base
    // class lays it out and this class gives it its click.
    btn_run = btn_action;
    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(btn_run, &QPushButton::clicked, this, [this] { btn_runClick(); });
}

void Tsalesforce_log_frm::b_searchClick()
{
    // PeriodDocument needs both dates, so the search ends here while one is missing; the user has
    // already been told.
    if (!DatesGiven())
        return;
    QVariant rows;
    try {
        // Lives only as long as the try block, so it is gone before an error is shown or the grid
        // is filled.
        const TConnectingWindowScope loading(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
        // The box is sent as "y" or "n" here, whereas the traffic report sends "y" or an empty
        // string.
        rows = PortalCall(QStringLiteral("connectclient.sfLog"),
                          {PeriodDocument("ponly_bad", QStringLiteral("y"), QStringLiteral("n"))}, false);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    ShowRows(rows);
}

// Resends one entry, the focused one. An empty list or no focus ends it without a message.
void Tsalesforce_log_frm::btn_runClick()
{
    if (YrcRowCount(*m_rows) == 0 || tv->FocusedRowIndex() < 0)
        return;
    if (RunYrcCall(this, QStringLiteral("connectclient.sfLogResend"),
                   {YrcDocument({{"pid", YrcCurrentValue(*m_rows, tv, "id").toInt()}})}, false))
        b_searchClick();
}

// The window opens empty, with both dates on today, and shows rows only after a search.
void ShowSalesforceLog()
{
    Tsalesforce_log_frm window(QApplication::activeWindow());
    window.ShowModal();
}
