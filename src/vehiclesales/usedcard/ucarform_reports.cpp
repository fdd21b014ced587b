// The used-vehicle card's "Riportok" page: the card's document templates printed for
// the vehicle, the documents printed so far and their reprint, and the consignment
// contract with its cancellation.

#include "vehiclesales/usedcard/ucarform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dotadmin.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/dottemplates.h"
#include "documents/dot/ucardot.h"
#include "masterdata/register/masterregister.h"
#include "office/ovchooser.h"
#include "office/ovproviders.h"
#include "office/ovcomponents.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/cardoffice.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Fills and runs a page with two grids over two queries: the templates that can be printed for the
// loaded vehicle and the documents already printed under its order number. Controls, queries and
// signals are set up once; showing the page, switching its tabs or changing the office package
// reopens the query behind the tab in front. Moving through the templates judges the print button
// anew from the vehicle's status and purchase type. Printing either makes a document directly or
// runs one of the card's own operations, and the history is read again afterwards.
QString urpText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The templates of the used-vehicle card's group for the office application in use.
const char *const urpTemplatesSql =
    "select PRNDOTS.*, GET_USER_NAME(PRNDOTS.USER_ID) USER_NAME, PARAMSNAME('DOT', :pLANGID, PRNDOTS.PRINT_DOT_ID) "
    "DESCRIPTION from DOT PRNDOTS where PRNDOTS.SABLON_TYPE = :pSABLON_TYPE and PRNDOTS.AKTIV is not null and "
    "PRNDOTS.ONE_REC is not null and PRNDOTS.TOROLT is null and PRNDOTS.SABLON_APP = :pSABLON_APP";

// The documents printed for the order number; the print record keeps the card's key.
const char *const urpHistorySql =
    "select o.OWN_ORDER_NUMBER OWNORDERNUMBER, d.file_name, d.sablon_type, d.sablon_kind, d.sablon_app, h.* "
    "from UCAR_PRINT_HIST h, ucar_basic_datas o, DOT d where o.BASIC_DATA_ID = h.BASIC_DATA_ID and "
    "d.sablon_id(+) = h.dot_guid and o.OWN_ORDER_NUMBER = :pORDER_NUMBER order by h.print_date desc";

} // namespace

// The order of building matters: each data source gets its dataset before a grid view is created
// on it, and the signals are connected last. QTabWidget reports a current tab as soon as the first
// one is added, so an earlier connection would run pctrlReportMainChange on a half-built page.
void TfrmUcar::buildReportsPage()
{
    auto *page = new QVBoxLayout(PageListak);
    pctrlReportMain = new QTabWidget(PageListak);
    pctrlReportMain->setObjectName(QStringLiteral("pctrlReportMain"));
    page->addWidget(pctrlReportMain);
    const auto query = [this](std::unique_ptr<TZRpcClientDBQuery> &q, std::unique_ptr<TDataSource> &ds,
                              const char *name) {
        q = std::make_unique<TZRpcClientDBQuery>();
        q->Name = QLatin1String(name);
        q->SetOwner(this);
        q->SetSession(RegisterSession());
        ds = std::make_unique<TDataSource>();
        ds->SetDataSet(q.get());
    };
    query(qrydots, dsDots, "qrydots");
    query(qprinthist, dsPrintHist, "qprinthist");

    tsDot_service = new QWidget(pctrlReportMain);
    tsDot_service->setObjectName(QStringLiteral("tsDot_service"));
    auto *templates = new QVBoxLayout(tsDot_service);
    grPrintableReport = new TZcxGrid(tsDot_service);
    grPrintableReport->setObjectName(QStringLiteral("grPrintableReport"));
    tvPrintableReport = CreateCardTemplateView(grPrintableReport, dsDots.get());
    templates->addWidget(grPrintableReport, 1);
    auto *templateButtons = new QHBoxLayout;
    btRipGener = new TZButton(urpText(0, "&Riport nyomtatás"), tsDot_service);
    btRipGener->setObjectName(QStringLiteral("btRipGener"));
    btnDotAdmin = new TZButton(urpText(0, "Sablonok karbantartása"), tsDot_service);
    btnDotAdmin->setObjectName(QStringLiteral("btnDotAdmin"));
    templateButtons->addWidget(btRipGener);
    templateButtons->addWidget(btnDotAdmin);
    // The card's office package; a switch lists the templates of the other application.
    Provider = CreateCardOfficeProvider(this, tsDot_service, ZOVChooser1, [this] { ProviderKindChange(); });
    templateButtons->addWidget(ZOVChooser1);
    templateButtons->addStretch();
    templates->addLayout(templateButtons);
    pctrlReportMain->addTab(tsDot_service, urpText(0, "Nyomtatható riportok"));

    tsPrintHist = new QWidget(pctrlReportMain);
    tsPrintHist->setObjectName(QStringLiteral("tsPrintHist"));
    auto *history = new QVBoxLayout(tsPrintHist);
    grPrintedReport = new TZcxGrid(tsPrintHist);
    grPrintedReport->setObjectName(QStringLiteral("grPrintedReport"));
    tvPrintedReport = CreateRegisterView(grPrintedReport,
                                         {{QStringLiteral("OWNORDERNUMBER"), 0, QStringLiteral("Rendelési szám")},
                                          {QStringLiteral("DOT_NAME"), 0, QStringLiteral("Sablon megnevezés")},
                                          {QStringLiteral("DOT_CODE"), 0, QStringLiteral("Sablon kód")},
                                          {QStringLiteral("DOT_GUID"), 0, QStringLiteral("Sablon azonosító")},
                                          {QStringLiteral("PRINT_DATE"), 0, QStringLiteral("Nyomtatva")}},
                                         dsPrintHist.get());
    history->addWidget(grPrintedReport, 1);
    btNyomtat = new TZButton(urpText(0, "&Riport nyomtatás"), tsPrintHist);
    btNyomtat->setObjectName(QStringLiteral("btNyomtat"));
    auto *historyButtons = new QHBoxLayout;
    historyButtons->addWidget(btNyomtat);
    historyButtons->addStretch();
    history->addLayout(historyButtons);
    pctrlReportMain->addTab(tsPrintHist, urpText(0, "Nyomtatott riportok"));

    connect(pctrlReportMain, &QTabWidget::currentChanged, this, [this] { pctrlReportMainChange(); });
    connect(tvPrintableReport->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ds_dotsDataChange(); });
    connect(btRipGener, &QPushButton::clicked, this, [this] { btRipGenerClick(); });
    connect(btNyomtat, &QPushButton::clicked, this, [this] { btNyomtatClick(); });
    connect(btnDotAdmin, &QPushButton::clicked, this, [this] { btnDotAdminClick(); });
}

// Loads both lists, brings the template tab to the front and then calls the tab handler itself,
// because currentChanged is not emitted when that tab was already the current one.
void TfrmUcar::Show_Page_Listak()
{
    ShowBasicDataPanels(true);
    OpenPrintableTemplates();
    OpenPrintHistory();
    pctrlReportMain->setCurrentWidget(tsDot_service);
    pctrlReportMainChange();
}

// Each call sets the statement again with an empty parameter set, so nothing bound for the
// previous office application is left. Without a Provider the application comes from
// ActiveDotApplication.
void TfrmUcar::OpenPrintableTemplates()
{
    qrydots->Close();
    qrydots->SetSql({QString::fromUtf8(urpTemplatesSql)});
    qrydots->SetParams(qiro::Params());
    SetRegisterParam(*qrydots, QStringLiteral("pLANGID"), RegisterLanguageId());
    // The card's template group, for the office application in use.
    SetRegisterParam(*qrydots, QStringLiteral("pSABLON_TYPE"), 2);
    SetRegisterParam(*qrydots, QStringLiteral("pSABLON_APP"),
                     Provider ? DotApplicationOfOffice(Provider->GetOfficeKind()) : ActiveDotApplication());
    qrydots->Open();
    if (qrydots->RecordCount() > 0)
        tvPrintableReport->SetFocusedRowIndex(0);
    // Called directly as well, because an empty result gives the grid no new current row and so no
    // signal, yet the button still has to be judged anew.
    ds_dotsDataChange();
}

// Leaves the query closed when the card has no order number, so callers test Active before they
// count or read rows. The outer join to DOT keeps print records whose template row is gone; their
// FILE_NAME and SABLON_KIND are then null.
void TfrmUcar::OpenPrintHistory()
{
    qprinthist->Close();
    if (RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).isNull())
        return;
    qprinthist->SetSql({QString::fromUtf8(urpHistorySql)});
    qprinthist->SetParams(qiro::Params());
    SetRegisterParam(*qprinthist, QStringLiteral("pORDER_NUMBER"), RecordValue(QStringLiteral("OWN_ORDER_NUMBER")));
    qprinthist->Open();
}

// Does nothing while the card is loading. On a hidden page the closing call returns at once, and
// the new office kind takes effect when Show_Page_Listak next opens the templates.
void TfrmUcar::ProviderKindChange()
{
    if (gl_loading)
        return;
    // The documents of the other package are made with its own word processor.
    if (TdotDM *dot = DotDM(); dot && dot->WordProc())
        dot->WordProc()->SetActive(false);
    pctrlReportMainChange();
}

// Reads the list behind the current tab again on every switch, so documents printed or templates
// changed meanwhile show up. The guard saves the queries while the form is hidden or another page
// of the card is in front.
void TfrmUcar::pctrlReportMainChange()
{
    if (!isVisible() || PageControlMain->currentWidget() != PageListak)
        return;
    if (pctrlReportMain->currentWidget() == tsDot_service) {
        OpenPrintableTemplates();
        tvPrintableReport->setFocus();
    } else {
        OpenPrintHistory();
        // The history stays closed for a card without an order number, so Active is tested before
        // the count.
        btNyomtat->setEnabled(qprinthist->Active() && qprinthist->RecordCount() > 0);
        tvPrintedReport->setFocus();
    }
}

// Reads a field of the focused template row. RowPosition turns the grid's row index into the
// dataset position that ValueAt takes. A closed query, an unknown field or no focused row gives a
// null value, which ds_dotsDataChange takes as no template.
QVariant TfrmUcar::TemplateValue(const QString &field) const
{
    const TField *f = qrydots->Active() ? qrydots->FindField(field) : nullptr;
    const int row = tvPrintableReport->RowPosition(tvPrintableReport->FocusedRowIndex());
    return f && row >= 0 ? qrydots->ValueAt(row, f) : QVariant();
}

// Decides by template code whether the vehicle's state allows the print. Purchase type 1 is a
// consigned and 2 a purchased vehicle. A purchased vehicle at status 4, for example, may have
// ucar_contract (4 > 1), ucar_release_certificate and ucar_precontract, but not
// ucar_buying_voucher, which needs status 1.
bool TfrmUcar::TemplatePrintable(const QString &code, int status, int purchaseType)
{
    // The template codes are matched in lower case, whatever the table holds.
    const QString c = code.toLower();
    if (c == QLatin1String("ucar_contract"))
        return status > 1;
    if (c == QLatin1String("ucar_contract_consignation") || c == QLatin1String("ucar_consignation") ||
        c == QLatin1String("ucar_consignation_storno"))
        return purchaseType == 1;
    if (c == QLatin1String("ucar_buying_voucher"))
        return status == 1 && purchaseType == 2;
    if (c == QLatin1String("ucar_acceptance_certificate"))
        return status < 5 && purchaseType == 1;
    if (c == QLatin1String("ucar_contract_sub_sale"))
        return purchaseType != 1;
    if (c == QLatin1String("ucar_release_certificate"))
        return status == 4 || status == 5;
    if (c == QLatin1String("ucar_precontract"))
        return status > 1 && purchaseType == 2;
    // A code without a rule of its own can be printed at any status; a template that needs a
    // restriction has to get a branch above.
    return true;
}

// Starts from an enabled button so that a refusal left by the previous row does not stick. The
// rule is applied once there is a vehicle, a template with a key and a ONE_REC mark.
void TfrmUcar::ds_dotsDataChange()
{
    btRipGener->setEnabled(true);
    if (!qryData->Active() || qryData->RecordCount() == 0 || TemplateValue(QStringLiteral("SABLON_ID")).isNull() ||
        TemplateValue(QStringLiteral("ONE_REC")).toString().isEmpty())
        return;
    btRipGener->setEnabled(TemplatePrintable(TemplateValue(QStringLiteral("SABLON_CODE")).toString(),
                                             RecordValue(QStringLiteral("CUSTOMER_STATUS")).toInt(),
                                             RecordValue(QStringLiteral("PURCHASE_TYPE")).toInt()));
}

void TfrmUcar::btRipGenerClick()
{
    if (!qryData->Active() || qryData->RecordCount() == 0 || !btRipGener->isEnabled())
        return;
    const QString code = TemplateValue(QStringLiteral("SABLON_CODE")).toString();
    const QString lower = code.toLower();
    // These three codes change the card as well as print: the first may number the consignment
    // contract, the second cancels it and the third moves the vehicle's status. Sent through
    // GenerateDotDocument alone, they would give a document that the record does not back.
    if (lower == QLatin1String("ucar_consignation"))
        BtnMegbizasClick();
    else if (lower == QLatin1String("ucar_consignation_storno"))
        Btnmegb_torlClick();
    else if (lower == QLatin1String("ucar_release_certificate"))
        btn_release_certificateClick();
    else
        GenerateDotDocument(RecordValue(QStringLiteral("BASIC_DATA_ID")).toString(), QString(), code, QString(),
                            TemplateValue(QStringLiteral("SABLON_KIND")).toInt() == 2 ? 1 : 0);
    // Read again whatever happened above, since the branches hand no result back to this method.
    OpenPrintHistory();
}

// Reprints from the stored print record, not from the template list. SABLON_KIND 2 is passed on as
// 1 and every other value, null included, as 0, the same mapping btRipGenerClick uses.
void TfrmUcar::btNyomtatClick()
{
    const int row = tvPrintedReport->RowPosition(tvPrintedReport->FocusedRowIndex());
    if (!qprinthist->Active() || row < 0)
        return;
    const auto value = [this, row](const char *field) {
        const TField *f = qprinthist->FindField(QLatin1String(field));
        return f ? qprinthist->ValueAt(row, f) : QVariant();
    };
    RegenerateUcarDocument(value("PRINT_HIST_ID").toInt(), value("DOT_GUID").toString(),
                           value("SABLON_KIND").toInt() == 2 ? 1 : 0, value("FILE_NAME").toString());
}

// Group 2 is the one OpenPrintableTemplates asks for. The list is reopened because templates may
// have been changed in the admin window.
void TfrmUcar::btnDotAdminClick()
{
    ShowDotTemplateAdmin(2);
    OpenPrintableTemplates();
}

// Prints the consignment contract and gives it a number first if it has none. A second print finds
// the stored number, skips the numbering and prints under the same one. PURCHASE_TYPE -2 ends it
// without a message.
void TfrmUcar::BtnMegbizasClick()
{
    if (RecordValue(QStringLiteral("PURCHASE_TYPE")).toInt() == -2)
        return;
    const QString basicDataId = RecordValue(QStringLiteral("BASIC_DATA_ID")).toString();
    QString number = RecordValue(QStringLiteral("PURCHASE_CONTRACT_NUMBER")).toString();
    // Numbered on the first print only.
    const bool made = number.isEmpty();
    if (made && !MakeUcarConsignContract(basicDataId, number))
        return;
    // A refusal leaves no number: there is no contract to print.
    if (number.isEmpty())
        return;
    GenerateDotDocument(basicDataId, number, QStringLiteral("ucar_consignation"), QString(), 0);
    // The loaded record still holds the empty number here; without this fresh read the next click
    // would ask for another number.
    if (made)
        OpenUcarRecordQuery();
}

// Cancels a numbered consignment contract while the status is below 3: status 2 with a number goes
// on, status 3 stops without a message. The number is taken before the procedure runs, because the
// cancellation document still has to carry it.
void TfrmUcar::Btnmegb_torlClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("ucar_func_contract_delete")))
        return;
    if (RecordValue(QStringLiteral("PURCHASE_TYPE")).toInt() == -2)
        return;
    const QString number = RecordValue(QStringLiteral("PURCHASE_CONTRACT_NUMBER")).toString();
    if (RecordValue(QStringLiteral("CUSTOMER_STATUS")).toInt() >= 3 || number.isEmpty())
        return;
    const QString basicDataId = RecordValue(QStringLiteral("BASIC_DATA_ID")).toString();
    // A refused cancellation gets no cancellation document.
    if (!RunUcarProc(QStringLiteral("STORNO_UCAR_CONTRACT_CONSIGN"),
                     {{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                      {QStringLiteral("ptransaction_user_name"), dm->LoggedUserData().username},
                      {QStringLiteral("pCONTRACTDATE"), dm->GetServerDateTime()},
                      {QStringLiteral("pCUSTOMER_STATUS"), 99}}))
        return;
    GenerateDotDocument(basicDataId, number, QStringLiteral("ucar_consignation_storno"), QString(), 0);
    // The header and both lists are loaded again, as the status and number shown before the
    // procedure may no longer hold.
    ShowBasicDataHeader(true);
    Show_Page_Listak();
}
