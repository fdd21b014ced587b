// The order form's shell: its two pages, the opening routines, choosing a type, confirming,
// cancelling and closing, each of which ends the temporary record on the server.

#include "vehiclesales/ordering/ncarorder.h"
#include "vehiclesales/ordering/ncarorderparts.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/ncarordernumber.h"
#include "vehiclesales/ordering/orderingapi.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using qiro::masterdata::RunRegisterProc;

namespace ncarorder {

// The source's Hungarian texts hold accented letters, so the literal is read as UTF-8; the setting
// codes and object names below are plain ASCII and go through QLatin1String.
QString Text(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Reads as false when there is no data module, so whatever a setting would show or open simply
// stays off.
bool Flag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

// Sets the visibility of the three code columns from their settings, in either direction. A view
// that lacks one of the columns is passed over, because the result of ColumnByFieldName is tested
// first.
void ShowManufacturerCodeColumns(TZcxGridDBTableView *view)
{
    for (const auto &[field, flag] : {std::pair{"EOC_CODE", "ncar_use_eoc_code"},
                                      std::pair{"DOE_CODE", "ncar_use_doe_code"},
                                      std::pair{"VISTA_NAME", "ncar_use_vista_name"}})
        if (TZcxGridDBColumn *column = view->ColumnByFieldName(QLatin1String(field)))
            ShowGridColumn(column, Flag(flag));
}

// LoadOrder asks this for the type change button: with the setting off the button stays disabled
// even for an order that may be edited.
bool PlacedOrderTypeChangeable()
{
    return Flag("enable_post_modification_of_specification");
}

// A missing data module and a setting of 0 give the same answer, so callers treat 0 as not set:
// LoadOrder then adds 91 days to today, and a default currency of 0 leaves the side without a
// currency.
int SysInt(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetSysParamInt(QLatin1String(code)) : 0;
}

// Reads a field of the row the set's cursor stands on, so the caller places the cursor first. A
// null or closed set, an empty one and an unknown field all give an invalid QVariant, which
// converts to 0, 0.0 or an empty text; that is why the loading code reads ids and prices without
// testing the set each time.
QVariant Value(const TDataSet *set, const char *field)
{
    if (!set || !set->Active() || set->IsEmpty())
        return QVariant();
    TField *f = set->FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

// The custom value holds the chosen record's id beside the shown text. It starts at 0, which the
// page's checks read as nothing chosen.
TZComboEdit *Combo(const char *name, QWidget *parent)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetCustomValue(0);
    return e;
}

// The wide default range lets negative amounts in. A box with narrower limits sets them
// afterwards, as the order multiplier does with 1 to 999.
TZCurrencyEdit *Amount(const char *name, QWidget *parent, int decimals)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    e->SetMinValue(-1e15);
    e->SetMaxValue(1e15);
    return e;
}

// Turns the form's value for nothing chosen into a database null for the procedures' id
// parameters: 12 goes as 12, while 0 and -1 go as null.
QVariant KeyOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

} // namespace ncarorder

using namespace ncarorder;

namespace {

// The session's brand: without one no order window opens.
bool HasSessionBrand()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->CurrentBrandId() > 0)
        return true;
    // The user is told here, so the opening routines can just return after a false. A missing data
    // module ends in the same warning.
    AppMessageDlg(Text(2204429, "Kérem előbb válasszon márkát a főablakban!"), mtWarning, mbOK);
    return false;
}

} // namespace

// The six tables must exist before BuildSpecPanel ties three of them to data sources, and both
// pages before LoadDefaultCriteria and the grid layouts touch their controls. m_creating stays
// true until the last line. The window starts on the type search; EditNcarOrder moves it on to the
// order page afterwards.
TfrmNcarOrder::TfrmNcarOrder(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmNcarOrder"));
    setWindowTitle(Text(0, "Új jármű rendelés karbantartás"));
    resize(1340, 720);
    UseNchPrice = Flag("ncar_price_nch");
    for (auto *table : {&memData, &memSeries, &memExtras, &memColor, &memCarpet, &memOptions})
        *table = std::make_unique<TZMemTable>();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    pctrlNcarOrder = new QTabWidget(this);
    pctrlNcarOrder->setObjectName(QStringLiteral("pctrlNcarOrder"));
    tsSearch = new QWidget(pctrlNcarOrder);
    tsSearch->setObjectName(QStringLiteral("tsSearch"));
    tsOrder = new QWidget(pctrlNcarOrder);
    tsOrder->setObjectName(QStringLiteral("tsOrder"));
    pctrlNcarOrder->addTab(tsSearch, Text(0, "Típus keresés"));
    pctrlNcarOrder->addTab(tsOrder, Text(0, "Rendelés generálás"));
    layout->addWidget(pctrlNcarOrder);
    BuildSearchPage();
    BuildOrderPage();
    // A page is left by its own buttons only; the tabs just show which one is open.
    pctrlNcarOrder->tabBar()->setEnabled(false);
    // At this point the search page, added first, is the current one and HeadId is 0, so building
    // the window loads no order.
    connect(pctrlNcarOrder, &QTabWidget::currentChanged, this, [this] {
        if (pctrlNcarOrder->currentWidget() == tsOrder)
            LoadOrder();
    });
    ButtonRendel->setEnabled(false);
    EditFelelos->setText(Tdata_mod::Instance() ? Tdata_mod::Instance()->LoggedUserData().displayname : QString());
    EditFelelos->SetCustomValue(Tdata_mod::Instance() ? Tdata_mod::Instance()->LoggedUserData().id : 0);
    SetTabVisible(tsOrder, false);
    pctrlNcarOrder->setCurrentWidget(tsSearch);
    pctrlAdditionalDatas->setCurrentWidget(tsAdditionalOtherDatas);
    LoadDefaultCriteria();
    for (TZcxGridDBTableView *v : {tvSeries, tvExtras, tvOptions}) {
        LoadGridLayout(QStringLiteral("NCAR_ORDER_") + v->objectName(), v);
        // A layout saved while a code was switched off would hide it for good.
        ShowManufacturerCodeColumns(v);
    }
    m_creating = false;
}

TfrmNcarOrder::~TfrmNcarOrder()
{
    // The brand list goes before the box that shows it (and before the search it resets).
    if (dbc_brand) {
        disconnect(dbc_brand, nullptr, this, nullptr);
        dbc_brand->SetListSource(nullptr);
    }
    // A window that goes without closing still leaves no record behind.
    try {
        // After done has run HeadId is 0 and no server call is made here. A failure is swallowed,
        // because an exception that leaves a destructor ends the program.
        DropTempOrder();
    } catch (const std::exception &) {
    }
    // The data sources are members and are destroyed right after this body, while the views, as
    // child widgets, live on until the base class is destroyed. Without this they would hold
    // pointers to sources already gone.
    for (TZcxGridDBTableView *v : {tvSearch, tvSeries, tvExtras, tvOptions})
        if (v)
            v->SetDataSource(nullptr);
}

void TfrmNcarOrder::SetTabVisible(QWidget *page, bool visible)
{
    pctrlNcarOrder->setTabVisible(pctrlNcarOrder->indexOf(page), visible);
}

void TfrmNcarOrder::ShowSearchPage()
{
    const QScopedValueRollback<bool> changing(m_pageChanging, true);
    // The page to show is made visible and current before the other one is hidden; hiding the
    // current tab first would let QTabWidget choose the next page itself.
    SetTabVisible(tsSearch, true);
    pctrlNcarOrder->setCurrentWidget(tsSearch);
    SetTabVisible(tsOrder, false);
    if (qrySearch->Active() && !qrySearch->IsEmpty())
        tvSearch->setFocus();
    else
        SModel->setFocus();
}

// Making the tab current already loads the order through currentChanged. The call at the end
// covers the case where the tab was current before and no signal came; otherwise it finds memData
// open and returns.
void TfrmNcarOrder::ShowOrderPage()
{
    SetTabVisible(tsOrder, true);
    pctrlNcarOrder->setCurrentWidget(tsOrder);
    SetTabVisible(tsSearch, false);
    LoadOrder();
}

// Ends the work on one record: deletes it on the server, closes the six tables and clears the VAT
// rates and the variant mark that belonged to it. Closing memData is essential, because LoadOrder
// does nothing while that table is open. It may be called with no record, and then only the local
// state is cleared.
void TfrmNcarOrder::DropTempOrder()
{
    if (HeadId != 0) {
        const int head = HeadId;
        // Zeroed before the call, so if the call throws, a later DropTempOrder, such as the
        // destructor's, does not ask for the same record again.
        HeadId = 0;
        RunRegisterProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_DEL"),
                        {{QStringLiteral("phead_id"), head}});
    }
    for (auto *table : {memData.get(), memSeries.get(), memExtras.get(), memColor.get(), memCarpet.get(),
                        memOptions.get()})
        table->Close();
    SellTaxRate = PurcTaxRate = RegVatTaxRate = 0;
    Variants = false;
    if (ButtonRendelesOK)
        ButtonRendelesOK->setEnabled(false);
}

// Takes the current row of the search result as the order's type. Any record still open is
// deleted, the server makes a new one from the type, and its head id carries all further work on
// the order page. When a stored order is being modified its BasicDataId goes along; for a new one
// that text is empty.
void TfrmNcarOrder::ButtonRendelClick()
{
    if (!qrySearch->Active() || qrySearch->IsEmpty() || !ButtonRendel->isEnabled())
        return;
    if (OrderFormMode == 1 &&
        AppMessageDlg(Text(2204237, "Figyelem, ezzel a funkcióval a jelenlegi árak, szériák, extrák "
                                    "megváltozhatnak! Valóban folytatni szeretné?"),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    DropTempOrder();
    BasicTypeId = Value(qrySearch.get(), "BASIC_TYPE_ID").toInt();
    const QVariantMap out = RunRegisterProc(
        QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_READ_ORD"),
        {{QStringLiteral("pBASIC_TYPE_ID"), BasicTypeId},
         {QStringLiteral("pbid"), OrderFormMode == 2 || OrderFormMode == 3 ? QVariant(QStringLiteral("y")) : QVariant()},
         {QStringLiteral("pBASIC_DATA_ID"), BasicDataId}},
        {QStringLiteral("phead_id")});
    // An answer without phead_id gives 0: the confirming button then stays disabled and LoadOrder
    // loads nothing.
    HeadId = out.value(QStringLiteral("phead_id")).toInt();
    ButtonRendelesOK->setEnabled(HeadId != 0);
    ShowOrderPage();
}

// Yes saves, No leaves without saving, and both then delete the temporary record; any other answer
// changes nothing. A save that fails returns before DropTempOrder, so the record survives and the
// user can correct the page and try again. A new order that is not a copy leads back to the type
// search for the next one, the rest close the window.
void TfrmNcarOrder::ButtonRendelesOKClick()
{
    // Taking the focus away from the box being edited raises its editingFinished, so a price just
    // typed is calculated before the question and the saving.
    ButtonRendelesOK->setFocus();
    const int question =
        OrderFormMode == 0
            ? AppMessageDlg(Text(1008402, "Valóban megrendeli az autót?"), mtConfirmation, mbYes | mbNo | mbCancel)
        : OrderFormMode == 2
            ? AppMessageDlg(Text(2002021, "Valóban Felírja az árajánlatot?"), mtConfirmation, mbYes | mbNo | mbCancel)
            : AppMessageDlg(Text(1002275, "Valóban elmenti a változtatásokat?"), mtConfirmation, mbYes | mbNo | mbCancel);
    if (question != mrYes && question != mrNo)
        return;
    // Emptied first, because after No the window can close as accepted too; the opener then gets
    // an empty key.
    ResultText.clear();
    if (question == mrYes && !SaveOrder())
        return;
    DropTempOrder();
    if (OrderFormMode != 0 || CopyMode) {
        accept();
        return;
    }
    ShowSearchPage();
}

// Modifying and copying close the window as rejected. A new order, a quotation and a negotiation's
// vehicle return to the type search, where another type can be taken.
void TfrmNcarOrder::ButtonRendelesMegsemClick()
{
    if (AppMessageDlg(Text(2200106, "Valóban kilép a szerkesztésből?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    DropTempOrder();
    if (OrderFormMode == 1 || CopyMode) {
        reject();
        return;
    }
    ShowSearchPage();
}

// The temporary record stays alive here: ButtonRendelClick deletes it once another type is taken,
// and done if the window is closed instead. The factory order number and the memo are kept because
// LoadOrderFields prefers them, when not empty, to those of the next record.
void TfrmNcarOrder::btnOrderModifyClick()
{
    KeptFactoryOrderNumber = eFACTORY_ORDER_NUMBER->text();
    KeptMemo = aMemo->toPlainText();
    const QScopedValueRollback<bool> changing(m_pageChanging, true);
    SetTabVisible(tsSearch, true);
    pctrlNcarOrder->setCurrentWidget(tsSearch);
    SetTabVisible(tsOrder, false);
}

void TfrmNcarOrder::closeEvent(QCloseEvent *event)
{
    // On the order page only "&Rendelés" and "&Mégsem" end the editing.
    if (pctrlNcarOrder->currentWidget() != tsSearch) {
        event->ignore();
        return;
    }
    TZForm::closeEvent(event);
}

// In a QDialog both accept and reject end in done, so the record is deleted and the grid layouts
// are saved for either outcome. The layout names must match those the constructor loads.
void TfrmNcarOrder::done(int result)
{
    DropTempOrder();
    for (TZcxGridDBTableView *v : {tvSeries, tvExtras, tvOptions})
        SaveGridLayout(QStringLiteral("NCAR_ORDER_") + v->objectName(), v);
    TZForm::done(result);
}

// Escape cancels the innermost thing that is open: the price entry of an extra, else the order
// page with its question, else the window. It is caught here because QDialog would otherwise
// reject at once and skip the page's own cancel routine.
void TfrmNcarOrder::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (pctrlNcarOrder->currentWidget() == tsOrder) {
            if (PanelRendelesAr->isVisible())
                ButtonRendelesArMegsemClick();
            else
                ButtonRendelesMegsemClick();
        } else {
            reject();
        }
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

void TfrmNcarOrder::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (pctrlNcarOrder->currentWidget() == tsSearch)
        SModel->setFocus();
    else
        RG_OrderType->setFocus();
}

// --- Opening ---------------------------------------------------------------------------------------

void ShowNcarOrder(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("ncar_func_order_create")) || !HasSessionBrand())
        return;
    TfrmNcarOrder form(owner);
    form.OrderFormMode = 0;
    form.EditAllowed = true;
    form.BasicDataId.clear();
    form.exec();
}

bool ShowNcarOrderForBid(QWidget *owner, int mode, int brandId, QString &result, int modelId,
                         const QString &model, int typeId, const QString &type, int designId,
                         const QString &design, int motorTypeId, const QString &motorType, const QString &brand)
{
    if (!HasSessionBrand())
        return false;
    TfrmNcarOrder form(owner);
    form.OrderFormMode = mode;
    for (QWidget *w : std::initializer_list<QWidget *>{form.lbRendelsSzorzo, form.lbRendelsSzorzoUnit,
                                                       form.aRendelsSzorzo, form.btnSetMultipleColour})
        w->hide();
    form.EditAllowed = true;
    form.RG_OrderTypeButtons->button(0)->setChecked(true);
    form.RG_OrderType->setTitle(Text(2200105, "Rendelés típusa"));
    form.BasicDataId.clear();
    // The brand id wins. Without one the brand list is searched for the name, and if that is not
    // found either, the box keeps the brand it had.
    if (brandId > 0)
        form.dbc_brand->SetKeyValue(brandId);
    else if (TDataSet *brands = form.dbc_brand->ListSource() ? form.dbc_brand->ListSource()->DataSet() : nullptr;
             brands && brands->Active() && !brand.isEmpty())
        for (brands->First(); !brands->Eof(); brands->Next())
            if (Value(brands, "BRAND").toString() == brand) {
                form.dbc_brand->SetKeyValue(Value(brands, "BRAND_ID"));
                break;
            }
    const struct
    {
        TZComboEdit *edit;
        int id;
        const QString &text;
    } presets[] = {{form.SModel, modelId, model},
                   {form.SType, typeId, type},
                   {form.SDesign, designId, design},
                   {form.SMotorType, motorTypeId, motorType}};
    for (const auto &p : presets) {
        if (p.id > 0 || !p.text.isEmpty()) {
            form.SModel->blockSignals(true);
            p.edit->setText(p.text);
            p.edit->SetCustomValue(p.id);
            form.SModel->blockSignals(false);
        }
    }
    form.setWindowTitle(Text(1008746, "Új jármű konfigurálás"));
    form.pctrlNcarOrder->setTabText(form.pctrlNcarOrder->indexOf(form.tsOrder), Text(1008747, "Konfigurálás"));
    form.ButtonRendelesOK->setText(Text(1008748, "&Rendben"));
    if (form.exec() != QDialog::Accepted)
        return false;
    result = form.ResultText;
    return true;
}

bool EditNcarOrder(QWidget *owner, const QString &basicDataId, QString &result, bool quotation, bool copy,
                   bool editAllowed, int headId, QString *createdOrders)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("ncar_func_order_edit")) || !HasSessionBrand())
        return false;
    TfrmNcarOrder form(owner);
    form.CopyMode = copy;
    for (QWidget *w : std::initializer_list<QWidget *>{form.lbRendelsSzorzo, form.lbRendelsSzorzoUnit,
                                                       form.aRendelsSzorzo, form.btnSetMultipleColour})
        w->hide();
    // With a head id the record already exists, so nothing is read and the window works as for a
    // new order or a quotation. Otherwise TMP_READ makes a temporary record from the stored order.
    // A copy runs in mode 0, like a new order, but CopyMode makes the window close after saving.
    if (headId != 0) {
        form.BasicDataId.clear();
        form.OrderFormMode = quotation ? 2 : 0;
        form.HeadId = headId;
        // With 0 here LoadOrder takes the type from the temporary record itself.
        form.BasicTypeId = 0;
    } else {
        form.BasicDataId = basicDataId;
        const QVariantMap out =
            RunRegisterProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_READ"),
                            {{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                             {QStringLiteral("pcopy"), copy ? QVariant(QStringLiteral("y")) : QVariant()},
                             {QStringLiteral("pbid"), copy && quotation ? QVariant(QStringLiteral("y")) : QVariant()}},
                            {QStringLiteral("phead_id"), QStringLiteral("pBASIC_TYPE_ID")});
        form.OrderFormMode = copy ? 0 : 1;
        form.HeadId = out.value(QStringLiteral("phead_id")).toInt();
        form.BasicTypeId = out.value(QStringLiteral("pBASIC_TYPE_ID")).toInt();
    }
    form.ButtonRendelesOK->setEnabled(form.HeadId != 0);
    form.EditAllowed = editAllowed;
    if (!editAllowed) {
        if (Flag("ncar_order_edit_after_contract_enabled"))
            dm->CheckRight(QStringLiteral("ncar_func_order_edit_aft_contr"));
        else
            AppMessageDlg(Text(1008126, "Csak szabad, foglalt, előszerződött státuszú jármű ára módosítható!"),
                          mtInformation, mbOK);
    }
    form.chk_extra_price_edit->hide();
    form.pctrlAdditionalDatas->setCurrentWidget(form.tsAdditionalOtherDatas);
    form.setWindowTitle(Text(1008405, "Új jármű rendelés módosítás"));
    form.pctrlNcarOrder->setTabText(form.pctrlNcarOrder->indexOf(form.tsOrder), Text(1008747, "Konfigurálás"));
    form.ButtonRendelesOK->setText(Text(1008748, "&Rendben"));
    // This loads the order at once, so the head id, the mode and EditAllowed must be set by now:
    // without a head id the page would stay empty, and EditAllowed decides which boxes are opened.
    form.ShowOrderPage();
    const bool ok = form.exec() == QDialog::Accepted;
    result = form.ResultText;
    if (createdOrders)
        *createdOrders = form.CreatedOrders;
    return ok;
}

// Hands the opening routines to the module list and the sales services, whose callers then need no
// knowledge of this form. It has to run before any of those slots is used.
void RegisterNcarOrderForm()
{
    TModuleOpeners::Register(QStringLiteral("Open_ncar_order"), [](QWidget *owner, const QVariantList &) {
        ShowNcarOrder(owner);
        return true;
    });
    // The quotation search's new quotation: the type search in quotation mode; the key of
    // the written quotation's vehicle order comes back.
    TVehicleSalesServices::NewBidVehicleFromTypeCatalogueSlot() = [](TNcarTypeSelection &s) {
        return ShowNcarOrderForBid(s.owner, 2, s.brandId, s.basicDataId, s.modelId, s.model, s.typeId, s.type,
                                   s.designId, s.design, s.motorTypeId, s.motorType, s.brand);
    };
    // The negotiation's vehicle: the same search in the negotiation's mode.
    TVehicleSalesServices::ComposeNcarTypeSelectionSlot() = [](TNcarTypeSelection &s) {
        return ShowNcarOrderForBid(s.owner, s.mode, s.brandId, s.basicDataId, s.modelId, s.model, s.typeId,
                                   s.type, s.designId, s.design, s.motorTypeId, s.motorType, s.brand);
    };
    TVehicleSalesServices::OpenNcarOrderForDealSlot() = [](QWidget *owner, const QString &basicDataId,
                                                          bool quotation, bool copy, bool editAllowed) {
        QString result;
        // Head id 0 means that the order is read by its BasicDataId. Only the accepted or rejected
        // outcome goes back to the caller, not the written key.
        return EditNcarOrder(owner, basicDataId, result, quotation, copy, editAllowed, 0);
    };
}
