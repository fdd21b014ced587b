/*
 * Shows parts sales for a period in one grid, and the SYSTEM_TYPE parameter decides where the rows
 * come from. ShowArtSellReport checks the login where one is needed and runs the window modally. A
 * search turns the two date edits into text, calls the server and loads the JSON reply into
 * m_items, which reaches the grid through m_source. Sending is a separate call that uses neither
 * the grid's rows nor the dates on the form.
 */
#include "interfaces/importer/yrcartsellreport.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "interfaces/importer/yrcgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;
using qiro::workshop::WsAsk;
using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// A period bound as the importer reads it: the short date, the zero day for none.
QString asDay(TZDateEdit *edit)
{
    // An empty date edit comes out as an invalid QDate, which is replaced here so that the call
    // still gets a day in text form and the parameter list keeps its length.
    const QDate day = qiro::ToOptionalQDate(edit->Date());
    return qiro::ShortDateText(day.isValid() ? day : qiro::ZeroDay());
}

} // namespace

Tyrc_art_sell_report_frm::Tyrc_art_sell_report_frm(QWidget *owner)
    : TZForm(owner), m_items(std::make_unique<TZRpcClientDBDataset>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("yrc_art_sell_report_frm"));
    setWindowTitle(GetLangText(2060271, QStringLiteral("Alkatrész értékesítés riport importőrnek")));
    Tdata_mod *dm = Tdata_mod::Instance();
    // This must be settled before the widgets are built, because the send button and the
    // importer_purchprice column below both depend on it. Without a data module the window behaves
    // as a dealer's.
    m_importer = dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
    // The view created below is bound to m_source, so refilling m_items later is enough to change
    // what the grid shows.
    m_source->SetDataSet(m_items.get());
    auto *label = new QLabel(GetLangText(1003984, QStringLiteral("&Idoszak")), this);
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    label->setBuddy(de_from);
    btn_period = WsButton(this, "btn_period", 0, QStringLiteral("&---"));
    btn_search = WsButton(this, "btn_search", 1000038, QStringLiteral("Search"));
    // The id of this caption names the English word in the language file.
    btn_send = WsButton(this, "btn_send", 0, QStringLiteral("&Küldés"));
    btn_exit = WsButton(this, "btn_exit", 1005009, QStringLiteral("Odísť"));
    btn_send->setVisible(!m_importer);
    cx_grid = new TZcxGrid(this);
    cx_grid->setObjectName(QStringLiteral("cx_grid"));
    tv = md::CreateRegisterView(cx_grid,
                                {YrcColumn("dealer_code", 1000922, "Dealer kód"),
                                 YrcColumn("cus_code", 2002272, "Parner kód"),
                                 YrcColumn("cus_name", 1011111, "Partner"),
                                 YrcColumn("cus_category", 1000861, "Kategória"),
                                 YrcColumn("art_ref_type", 0, ""),
                                 YrcColumn("art_number", 1000389, "Cikkszám"),
                                 YrcColumn("invoice_number", 1003071, "Számla szám"),
                                 YrcColumn("invoice_date", 1003226, "Telj.dátum"),
                                 YrcColumn("invoice_quantity", 1002156, "Mennyiség"),
                                 YrcColumn("currency_code", 1000106, "Mena"),
                                 YrcColumn("invoice_price", 1010951, "Ne.egys."),
                                 YrcColumn("recom_retail_price", 2050070, "Kisker"),
                                 YrcColumn("recom_dealer_price", 2050071, "Nagyker"),
                                 YrcColumn("importer_purchprice", 1002091, "N.Szállítói ár", m_importer),
                                 YrcColumn("salesman_code", 1003121, "Pracovník"),
                                 YrcColumn("vin_number", 1001425, "VIN"),
                                 YrcColumn("mli_code", 1002243, "MLI kód")},
                                m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(de_from);
    top->addWidget(new QLabel(QStringLiteral("-"), this));
    top->addWidget(de_to);
    top->addWidget(btn_period);
    top->addWidget(btn_search);
    top->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_send);
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(cx_grid, 1);
    main->addLayout(buttons);
    // The default size comes first, so that LoadFormDimensions can still replace it with the
    // stored one.
    resize(1200, 600);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);

    // Both dates are filled from the preset before the window appears, so a search can be started
    // at once.
    ApplyDateIntervalPreset(de_from, de_to, m_preset);
    // The dialog takes its title from the label without the mnemonic sign: "&Idoszak" becomes
    // "Idoszak". The label is a child of the window, so the captured pointer is valid as long as
    // the button can be clicked.
    connect(btn_period, &QPushButton::clicked, this,
            [this, label] { ShowDateIntervalDialog(label->text().remove(u'&'), de_from, de_to, m_preset); });
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(btn_send, &QPushButton::clicked, this, [this] { btn_sendClick(); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Defined here because the header only forward-declares the dataset and the data source, and
// unique_ptr needs the complete types to delete them. The source is declared last and so goes
// before the dataset it points to.
Tyrc_art_sell_report_frm::~Tyrc_art_sell_report_frm() = default;

// Fetches the report of the chosen period and replaces the grid's rows with it. The two kinds of
// system differ in the calls made; the reply is read in the same way for both.
void Tyrc_art_sell_report_frm::btn_searchClick()
{
    // The dates travel as text, so the short date format goes with them as the third parameter.
    const QVariantList period{asDay(de_from), asDay(de_to), TFormatSettings::Current().ShortDateFormat};
    QVariant reply;
    try {
        if (m_importer) {
            reply = PortalCall(QStringLiteral("connectserver.YRCDealerArtSellReport"), period, false);
        } else {
            // The importer connection makes the report of the period anew before it is read.
            PortalCall(QStringLiteral("connectclient.YRCDealerArtSellReportGen"), period, false);
            // No period is passed here: the reading call relies on the generating call just before
            // it. If that one throws, this line is not reached and no older report is shown as the
            // new one.
            reply = PortalCall(QStringLiteral("connectclient.YRCDealerArtSellReport"), {}, false);
        }
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // The old rows are dropped after the calls have succeeded, so a failed search leaves the
    // previous list on the screen.
    m_items->Close();
    m_items->LoadJsonResult(JsonReadVar(reply, QStringLiteral("DealerArtSellReport")));
    if (tv->isEnabled() && tv->isVisible())
        tv->setFocus();
}

// Sends the report after a confirmation. The success message is reached when the call has not
// thrown; a failure shows the error and ends the method.
void Tyrc_art_sell_report_frm::btn_sendClick()
{
    if (!WsAsk(2060272, QStringLiteral("Tényleg elküldi az adatokat a importőrnek ?")))
        return;
    try {
        PortalCall(QStringLiteral("connectclient.YRCDealerArtSellReportSend"), {});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    AppMessageDlg(GetLangText(2060273, QStringLiteral("Adatoakt el lettek küldve.")), mtInformation, mbOK, mbOK);
}

// Handles the shortcut while this window is modal, taking the part number from the row that is
// current in the grid.
void Tyrc_art_sell_report_frm::keyPressEvent(QKeyEvent *event)
{
    // The main window's part search key opens the part search for the current row.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        // The key counts as handled even when there is no data module to open the search with, so
        // it does not go on to the base class.
        event->accept();
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(YrcCurrentValue(*m_items, tv, "ART_NUMBER").toString());
        return;
    }
    TZForm::keyPressEvent(event);
}

void Tyrc_art_sell_report_frm::done(int result)
{
    // The size is stored before the base class ends the dialog, while the window still has the
    // dimensions the user left it with.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

void ShowArtSellReport()
{
    // A dealer's report goes through the importer connection: nothing without its login.
    // The importer's own system reads the dealers' reports itself and has no account there.
    Tdata_mod *dm = Tdata_mod::Instance();
    // The same test as in the constructor, repeated because the login has to be decided before a
    // window exists.
    const bool importer = dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
    if (!importer && !EnsureYrcDataModule())
        return;
    // The window lives on the stack: ShowModal returns after it is closed, and its dataset is
    // freed with it at the end of the function.
    Tyrc_art_sell_report_frm window(QApplication::activeWindow());
    window.ShowModal();
}
