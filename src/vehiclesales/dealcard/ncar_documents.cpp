// The deal card's reports page: the office templates printable for the deal (by the
// vehicle kind of the search, the card's office package and the chosen brand), the
// documents printed for it and their reprint, the template administration, the other
// reports; and "Tablet", which sends the customer to the sales tablet.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dotadmin.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/dottemplates.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovchooser.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/sessionrecords.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/cardoffice.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncardocuments.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The single-record templates of the card's vehicle kind and office application, of the
// chosen brand when one is given.
const char *const kDotsSql =
    "select d.*, GET_USER_NAME(d.USER_ID) USER_NAME, PARAMSNAME('DOT', :pLANGID, d.PRINT_DOT_ID) DESCRIPTION "
    "from DOT d where d.AKTIV is not null and d.ONE_REC is not null and d.TOROLT is null and "
    "d.SABLON_TYPE = :pSABLON_TYPE and d.SABLON_APP = :pSABLON_APP and (:pBRAND_ID is null or "
    "d.BRAND_ID = :pBRAND_ID) order by DESCRIPTION";

// The documents printed for the order number; a print whose template is gone stays.
const char *const kPrintHistSql =
    "select h.*, d.file_name, d.sablon_type, d.sablon_kind, d.sablon_app from NCAR_PRINT_HIST h, DOT d "
    "where d.sablon_id(+) = h.dot_guid and h.OwnOrderNumber = :pORDER_NUMBER order by h.print_date desc";

// The button belongs to the parent widget; the row only places it. The object name is set apart
// from the caption, so it stays the same in every language.
TZButton *ndButton(QWidget *parent, QHBoxLayout *row, const char *name, const char *caption)
{
    auto *b = new TZButton(GetLangText(0, QString::fromUtf8(caption)), parent);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

// Reads a field of the row focused in the grid. The view's row index is first turned into a
// position in the data set, as the two need not agree. A closed set, an unknown field or no
// focused row gives an empty value, which callers see as null, empty text or 0.
QVariant ndRowValue(TDataSet *set, TZcxGridDBTableView *view, const char *field)
{
    const TField *f = set && set->Active() ? set->FindField(QLatin1String(field)) : nullptr;
    const int row = view->RowPosition(view->FocusedRowIndex());
    return f && row >= 0 ? set->ValueAt(row, f) : QVariant();
}

// Makes a query on the register session together with its data source, which goes out through the
// reference. The source holds a plain pointer to the query; moving the unique_ptr out leaves the
// object where it is, so that pointer stays good. No SQL is set yet: pctrlReportMainChange does
// that on each load.
std::unique_ptr<TZRpcClientDBQuery> ndQuery(QObject *owner, const char *name, std::unique_ptr<TDataSource> &source)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->Name = QLatin1String(name);
    q->SetOwner(owner);
    q->SetSession(RegisterSession());
    source = std::make_unique<TDataSource>();
    source->SetDataSet(q.get());
    return q;
}

} // namespace

// Builds both tabs of the reports page, templates and printed documents. The queries come first
// because the grid views are created on their data sources, and the connections last because they
// need the finished views and buttons.
void TfrmNcar::buildReportControls()
{
    // While the office provider is being created, a change of its kind can already call
    // ovLocProvKindChange. The flag makes that return, since ovLocProv is assigned only after the
    // creation and the template list reads the office kind from it.
    const QScopedValueRollback<bool> creating(m_creatingReports, true);
    QryDots = ndQuery(this, "QryDots", DSDots);
    QPrintHist = ndQuery(this, "QPrintHist", dsPrintHist);

    // The cast is unchecked: both tabs must come with a vertical box layout, as the history tab
    // does below.
    auto *templates = static_cast<QVBoxLayout *>(tsDot_service->layout());
    grPrintableReport = new TZcxGrid(tsDot_service);
    grPrintableReport->setObjectName(QStringLiteral("grPrintableReport"));
    tvPrintableReport = CreateCardTemplateView(grPrintableReport, DSDots.get());
    templates->addWidget(grPrintableReport, 1);
    auto *templateButtons = new QHBoxLayout;
    btRipGener = ndButton(tsDot_service, templateButtons, "btRipGener", "&Riport nyomtatás");
    btnDotAdmin = ndButton(tsDot_service, templateButtons, "btnDotAdmin", "Sablonok karbantartása");
    btnNcarAnotherReports = ndButton(tsDot_service, templateButtons, "btnNcarAnotherReports", "Egyéb UGK riportok");
    // The call also creates the chooser through the ZOVChooser1 reference, so it has to come
    // before the chooser is added to the row.
    ovLocProv = CreateCardOfficeProvider(this, tsDot_service, ZOVChooser1, [this] { ovLocProvKindChange(); });
    templateButtons->addWidget(ZOVChooser1);
    lRipGenerReason = new QLabel(tsDot_service);
    lRipGenerReason->setObjectName(QStringLiteral("lRipGenerReason"));
    lRipGenerReason->setStyleSheet(QStringLiteral("color: red"));
    lRipGenerReason->setWordWrap(true);
    // The stretch gives the reason text the rest of the row, where it can wrap instead of pushing
    // the buttons aside.
    templateButtons->addWidget(lRipGenerReason, 1);
    templates->addLayout(templateButtons);

    auto *history = static_cast<QVBoxLayout *>(tsPrintHist->layout());
    grPrintedReport = new TZcxGrid(tsPrintHist);
    grPrintedReport->setObjectName(QStringLiteral("grPrintedReport"));
    tvPrintedReport = CreateRegisterView(grPrintedReport,
                                         {{QStringLiteral("OwnOrderNumber"), 0, QStringLiteral("Rendelési szám")},
                                          {QStringLiteral("contractnumber"), 0, QStringLiteral("Szerződésszám")},
                                          {QStringLiteral("DOT_NAME"), 0, QStringLiteral("Sablon megnevezés")},
                                          {QStringLiteral("DOT_CODE"), 0, QStringLiteral("Sablon kód")},
                                          {QStringLiteral("DOT_GUID"), 0, QStringLiteral("Sablon azonosító")},
                                          {QStringLiteral("print_usr_name"), 0, QStringLiteral("Nyomtatta")},
                                          {QStringLiteral("PRINT_DATE"), 0, QStringLiteral("Nyomtatva")}},
                                         dsPrintHist.get());
    history->addWidget(grPrintedReport, 1);
    auto *historyButtons = new QHBoxLayout;
    btNyomtat = ndButton(tsPrintHist, historyButtons, "btNyomtat", "&Riport nyomtatás");
    historyButtons->addStretch();
    history->addLayout(historyButtons);

    connect(pctrlReportMain, &QTabWidget::currentChanged, this, [this] { pctrlReportMainChange(); });
    // Every move to another template checks again whether it can be printed. The connection
    // belongs to the view's present selection model; Qt makes a new one when a view is given
    // another model, and this would then have to be connected again.
    connect(tvPrintableReport->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { DSDotsDataChange(); });
    connect(btRipGener, &QPushButton::clicked, this, [this] { btRipGenerClick(); });
    connect(btNyomtat, &QPushButton::clicked, this, [this] { btNyomtatClick(); });
    connect(btnDotAdmin, &QPushButton::clicked, this, [this] { btnDotAdminClick(); });
    connect(btnNcarAnotherReports, &QPushButton::clicked, this, [this] { btnNcarAnotherReportsClick(); });
}

// Puts the button next to the customer button, in the same cell, whose layout must be a horizontal
// box.
void TfrmNcar::buildTabletButton()
{
    QWidget *cell = btnCustomer->parentWidget();
    bt_tablet = new TZButton(GetLangText(0, QStringLiteral("Tablet")), cell);
    bt_tablet->setObjectName(QStringLiteral("bt_tablet"));
    static_cast<QHBoxLayout *>(cell->layout())->addWidget(bt_tablet);
    // Only the installations with the sales tablet offer it.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module the button stays hidden too. bt_tabletClick repeats the same test
    // before it sends anything, so the two conditions should change together.
    bt_tablet->setVisible(dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 5);
    connect(bt_tablet, &QPushButton::clicked, this, [this] { bt_tabletClick(); });
}

// The template list and the template administration both take their type from here, so the
// administration opens on the kind of templates the page is showing.
int TfrmNcar::DotTemplateType() const
{
    return rgSearchNCAR->isChecked() ? 1 : 2;
}

// Loads the tab in view and leaves the other until it is chosen. It also serves as the refresh
// after the administration and after a change of office package. Nothing is queried while the form
// is hidden, another main page is open or the queries do not exist yet.
void TfrmNcar::pctrlReportMainChange()
{
    if (!isVisible() || PageControlMain->currentWidget() != PageListak || !QryDots)
        return;
    if (pctrlReportMain->currentWidget() == tsDot_service) {
        // Closed first and given its text and parameters anew, so that each opening runs with the
        // present vehicle kind, office package and brand.
        QryDots->Close();
        QryDots->SetSql({QString::fromUtf8(kDotsSql)});
        QryDots->SetParams(qiro::Params());
        SetRegisterParam(*QryDots, QStringLiteral("pLANGID"), RegisterLanguageId());
        SetRegisterParam(*QryDots, QStringLiteral("pSABLON_TYPE"), DotTemplateType());
        SetRegisterParam(*QryDots, QStringLiteral("pSABLON_APP"), DotApplicationOfOffice(ovLocProv->GetOfficeKind()));
        const QVariant brand = dblcboxBrand_Search->currentData();
        // A null brand switches the brand condition of the query off. Brand 12 in a new-vehicle
        // search lists only templates of brand 12; no brand chosen, or a used-vehicle search,
        // lists those of all brands. The null carries the integer type so that the parameter keeps
        // it.
        SetRegisterParam(*QryDots, QStringLiteral("pBRAND_ID"),
                         brand.toInt() > 0 && !rgSearchUCAR->isChecked() ? brand
                                                                         : QVariant(QMetaType::fromType<int>()));
        QryDots->Open();
        if (QryDots->RecordCount() > 0)
            tvPrintableReport->SetFocusedRowIndex(0);
        // Called directly because Qt reports a change of the current row only when it really
        // changes; a reload that ends on the same row might otherwise keep the old button state
        // and reason.
        DSDotsDataChange();
        grPrintableReport->setFocus();
    } else {
        QPrintHist->Close();
        QPrintHist->SetSql({QString::fromUtf8(kPrintHistSql)});
        QPrintHist->SetParams(qiro::Params());
        // The history is tied to the order number of the deal selected in the search, not to the
        // template filters above.
        SetRegisterParam(*QPrintHist, QStringLiteral("pORDER_NUMBER"), SelectedText("OWN_ORDER_NUMBER"));
        QPrintHist->Open();
        btNyomtat->setEnabled(QPrintHist->RecordCount() > 0);
        grPrintedReport->setFocus();
    }
}

// Decides whether the focused template can be printed for the deal and shows why not. It needs a
// found deal and a focused single-record template.
void TfrmNcar::DSDotsDataChange()
{
    if (!qrySearch->Active() || qrySearch->RecordCount() == 0 ||
        ndRowValue(QryDots.get(), tvPrintableReport, "SABLON_ID").isNull() ||
        ndRowValue(QryDots.get(), tvPrintableReport, "ONE_REC").toString().isEmpty())
        return;
    // The rule gets only these few facts of the deal, with the state as stored and not as it may
    // be edited on the card.
    qiro::vhc::TNcarDocumentDeal deal;
    deal.filled = qryData->Active() && qryData->RecordCount() > 0;
    deal.storedState = StoredDealState();
    deal.openedForOrderOnVehiclePage = FOpenedForOrder && FOpenPage == 1;
    const QString reason = qiro::vhc::NcarTemplateNotPrintableReason(
        ndRowValue(QryDots.get(), tvPrintableReport, "SABLON_CODE").toString(), deal);
    // An empty reason means printable. The same text goes to the button's tooltip and to the red
    // label, so both clear together when a printable template is focused.
    btRipGener->setEnabled(reason.isEmpty());
    btRipGener->setToolTip(reason);
    lRipGenerReason->setText(reason);
}

// Prints the focused template: the fleet sheet by its own service, all others as a document
// request filled from the deal.
void TfrmNcar::btRipGenerClick()
{
    if (!btRipGener->isEnabled() || !QryDots->Active() || QryDots->RecordCount() == 0)
        return;
    // Lowered once, because the comparisons below are with lower-case names and distinguish case.
    // The request gets this lower-case form as well.
    const QString code = ndRowValue(QryDots.get(), tvPrintableReport, "SABLON_CODE").toString().toLower();
    const int kind = ndRowValue(QryDots.get(), tvPrintableReport, "SABLON_KIND").toInt();
    // The fleet sheet is made from the whole deal record, so it leaves before a request is put
    // together.
    if (code == QLatin1String("ncar_tab_fleetc")) {
        TVehicleSalesServices::PrintFleetSheet(qryData.get());
        return;
    }
    // Gives empty text when the deal is not loaded or has no such field, so the request can be
    // filled without a check at each field.
    const auto order = [this](const char *field) {
        const TField *f = qryData->Active() ? qryData->FindField(QLatin1String(field)) : nullptr;
        return f ? f->AsString() : QString();
    };
    TNcarTemplateDocument request;
    request.basicDataId = order("BASIC_DATA_ID");
    // Only the pre-contract and the contract carry a number, each from its own field; for other
    // templates the contract number stays empty.
    if (code == QLatin1String("ncar_precontract"))
        request.contractNumber = order("ELOSZERZODES_SZAMA");
    else if (code == QLatin1String("ncar_contract"))
        request.contractNumber = order("VEGSZERZODES_SZAMA");
    // The certificate is made all the same; the check only warns.
    if (code == QLatin1String("ncar_release_certificate"))
        CheckInvoicedFcjAccessories(order("OWN_ORDER_NUMBER"));
    request.templateCode = code;
    request.title = ndRowValue(QryDots.get(), tvPrintableReport, "DESCRIPTION").toString();
    request.output = qiro::vhc::NcarTemplateOutput(kind);
    // A result of 0 means that no document was made, and this is the only outcome reported here.
    if (TVehicleSalesServices::GenerateNcarTemplateDocument(request) == 0)
        AppMessageDlg(GetLangText(2204705, QStringLiteral("Sablon generálás sikertelen.")), mtWarning, mbOK);
}

// Prints again from the focused history row, using the template id and file kept with it instead
// of the template list.
void TfrmNcar::btNyomtatClick()
{
    const int row = tvPrintedReport->RowPosition(tvPrintedReport->FocusedRowIndex());
    if (!QPrintHist->Active() || row < 0)
        return;
    const auto value = [&](const char *field) { return ndRowValue(QPrintHist.get(), tvPrintedReport, field); };
    // The kind and file name come from the joined template. When that is gone the outer join
    // leaves them null, which arrive here as kind 0 and an empty file name.
    TVehicleSalesServices::ReprintNcarDocument(value("PRINT_HIST_ID").toInt(), value("DOT_GUID").toString(),
                                               qiro::vhc::NcarTemplateOutput(value("SABLON_KIND").toInt()),
                                               value("FILE_NAME").toString());
}

void TfrmNcar::btnDotAdminClick()
{
    ShowDotTemplateAdmin(DotTemplateType());
    // The administration may have added, changed or switched off templates, so the list is read
    // again afterwards.
    pctrlReportMainChange();
}

void TfrmNcar::btnNcarAnotherReportsClick()
{
    TVehicleSalesServices::ShowOtherVehicleReportsFor(qryData.get(), true);
}

void TfrmNcar::ovLocProvKindChange()
{
    if (m_creatingReports)
        return;
    // The next document is made with the new package's word processor.
    if (TdotDM *dot = DotDM(); dot && dot->WordProc())
        dot->WordProc()->SetActive(false);
    // The template list is filtered by office application, so it has to be loaded again for the
    // new package.
    pctrlReportMainChange();
}

// Sends the deal's contact person, or the customer when there is none, and reports the outcome.
// The call blocks, so a waiting window stands on the screen meanwhile.
void TfrmNcar::bt_tabletClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) != 5)
        return;
    auto wait = std::make_unique<Tfrm_Connecting>(this);
    wait->setWindowTitle(QStringLiteral("Prebieha komunikácia so Salesforce."));
    wait->show();
    // Lets the window paint before the blocking call. User input is held back, so a second click
    // cannot start another sending from inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Closed on every way out, also when the call fails.
    const auto closeWait = qScopeGuard([&wait] {
        // The guard is declared after the window, so it runs before the window is destroyed and
        // its reference still holds. On the normal way the window is already closed and closing it
        // again does no harm.
        wait->close();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const int contact = ceCustomer_contact->CustomValue().toInt();
    // The contact goes before the customer: contact 0 with customer 345 sends 345, contact 78
    // sends 78. With neither there is nobody to send and the call ends without a message; the
    // guard closes the window.
    const int partner = contact > 0 ? contact : ceCustomer->CustomValue().toInt();
    if (partner == 0)
        return;
    const QVariant answer = dm->GetAppSession()->Call(QStringLiteral("connectclient.sfSendCustomer"),
                                                      {QString(), dm->LoggedUserData().id, partner});
    // Closed before the answer is shown, so that the waiting window does not stay up beside the
    // message.
    wait->close();
    // The tablet's PIN in the answer is the user's own; it is not shown.
    const QString error = JsonReadStr(answer, QStringLiteral("error"), QString(), true);
    // Success is exactly the text OK. An answer without the field reads as empty text and so
    // counts as an error.
    if (error != QLatin1String("OK"))
        AppMessageDlg(QStringLiteral("Error: ") + error, mtError, mbOK);
    else
        AppMessageDlg(QStringLiteral("Kontakt bol označený, o chvíľu sa zobrazí na tablete ak ste prihlásený cez "
                                     "Váš PIN "),
                      mtInformation, mbOK);
}
