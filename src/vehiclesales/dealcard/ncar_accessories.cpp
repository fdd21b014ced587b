// The deal card's accessories: the list with the deal's totals, the buttons by the deal's
// modification level and its work orders' states (a closed work order keeps all but the
// price and invoicing kind, material taken from the store keeps the accessory), deletion,
// the separate accessory invoice; and the used vehicle's series equipment and extras.

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/zgridhelpers.h"

#include "base/langtext.h"
#include "base/logger.h"
#include "base/params.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "controls/zextctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

using qiro::masterdata::RegisterQueryRow;
using qiro::masterdata::RegisterSession;
using qiro::masterdata::SetRegisterParam;

namespace {

// A closed work order: state 9 and above, except 10 (cancelled).
constexpr int kWorkOrderClosed = 9, kWorkCancelled = 10;
// An accessory closed for changes: only adding stays.
constexpr int kAccessoryClosed = 12;
// The invoicing kind of an accessory invoiced on its own.
const char *const kSeparateKind = "3";

// Reads a field of the current row and gives a null value when the set is missing, closed or
// empty. Callers can therefore chain toInt or toString without checks and get 0 or an empty text.
// A misspelt field name also reads as null, with no error.
QVariant acValue(const TDataSet *set, const char *field)
{
    if (!set || !set->Active() || set->RecordCount() == 0)
        return {};
    const TField *f = set->FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

// The accessory query belongs to the shared sales data module, not to the card. It is null when
// that module can't be had, so callers test it before use.
TZRpcClientDBQuery *acList()
{
    return EnsureDmVHC() ? TdmVHC::Instance()->qryAccessories : nullptr;
}

bool acHasRows(const TDataSet *set)
{
    return set && set->Active() && set->RecordCount() > 0;
}

// The statement must name its count n, because the result is looked up under N. A missing value
// counts as 0, which the callers read as nothing found.
int acCount(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    return RegisterQueryRow(sql, params).value(QStringLiteral("N")).toInt();
}

// Gives null for a field without a column. The callers here use the result directly, so the field
// names they pass must match those given to acGrid.
TZColumn *acColumn(TZDBGrid *grid, const char *field)
{
    for (int i = 0; i < grid->ColumnCount(); ++i)
        if (grid->Columns(i)->FieldName() == QLatin1String(field))
            return grid->Columns(i);
    return nullptr;
}

// The columns come out in the order of the list, each pair being a field name and a UTF-8 caption.
// The parent widget owns the grid; the data source stays with the caller.
TZDBGrid *acGrid(QWidget *parent, const char *name, TDataSource *source,
                 std::initializer_list<std::pair<const char *, const char *>> columns)
{
    auto *grid = new TZDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    for (const auto &[field, caption] : columns) {
        TZColumn *c = grid->AddColumn();
        c->SetFieldName(QLatin1String(field));
        c->SetTitleCaption(GetLangText(0, QString::fromUtf8(caption)));
    }
    grid->SetDataSource(source);
    return grid;
}

TZButton *acButton(QWidget *parent, QHBoxLayout *row, const char *name, const char *caption)
{
    auto *b = new TZButton(GetLangText(0, QString::fromUtf8(caption)), parent);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

} // namespace

// Builds the accessory page and fills the equipment pages with their grids, queries and buttons.
// When the sales data module is not available it returns before creating anything, which is why
// other methods test btnFCJNew, qrySeries or tvSeries first. The tabs ts_discount, ts_series and
// ts_extras must exist before the call.
void TfrmNcar::buildAccessoryPages()
{
    if (!EnsureDmVHC())
        return;
    // The accessories sit among the sale pages, after the discounts.
    ts_accessories = new QWidget(pcSales);
    ts_accessories->setObjectName(QStringLiteral("ts_accessories"));
    pcSales->insertTab(pcSales->indexOf(ts_discount) + 1, ts_accessories, GetLangText(0, QStringLiteral("Tartozékok")));
    auto *page = new QVBoxLayout(ts_accessories);
    p_accessories = new QWidget(ts_accessories);
    p_accessories->setObjectName(QStringLiteral("p_accessories"));
    auto *panel = new QVBoxLayout(p_accessories);
    panel->setContentsMargins(0, 0, 0, 0);
    dsAccessories = std::make_unique<TDataSource>();
    dsAccessories->SetDataSet(TdmVHC::Instance()->qryAccessories);
    // A null field means that the row or the whole list changed. A change of a single field leaves
    // the buttons as they are.
    dsAccessories->OnDataChange = [this](TDataSource *, TField *field) {
        if (!field)
            dsAccessoriesDataChange();
    };
    tvAccessories = acGrid(p_accessories, "tvAccessories", dsAccessories.get(),
                           {{"FCJ_NAME", "Tartozék"},
                            {"SELL_PRICE_NE", "Nettó ár"},
                            {"SELL_PRICE_TAX", "ÁFA"},
                            {"SELL_PRICE_BR", "Bruttó ár"},
                            {"SELL_TAX_NAME", "ÁFA kód"},
                            {"KSH_NAME", "VTSZ"},
                            {"ACC_TYPE_NAME", "Számlázás"}});
    tvAccessories->installEventFilter(this);
    panel->addWidget(tvAccessories);
    auto *buttons = new QHBoxLayout;
    btnFCJNew = acButton(p_accessories, buttons, "btnFCJNew", "Új");
    BtnFCJMode = acButton(p_accessories, buttons, "BtnFCJMode", "Módosít");
    BtnFCJDel = acButton(p_accessories, buttons, "BtnFCJDel", "Törlés");
    Btn_FCJ_Inv = acButton(p_accessories, buttons, "Btn_FCJ_Inv", "Számlázás");
    buttons->addStretch();
    panel->addLayout(buttons);
    page->addWidget(p_accessories);
    // Nothing can be clicked until a loaded list has decided which buttons apply.
    for (TZButton *b : {btnFCJNew, BtnFCJMode, BtnFCJDel, Btn_FCJ_Inv})
        b->setEnabled(false);
    connect(btnFCJNew, &QAbstractButton::clicked, this, [this] { btnFCJNewClick(); });
    connect(BtnFCJMode, &QAbstractButton::clicked, this, [this] { BtnFCJModeClick(); });
    connect(BtnFCJDel, &QAbstractButton::clicked, this, [this] { BtnFCJDelClick(); });
    connect(Btn_FCJ_Inv, &QAbstractButton::clicked, this, [this] { Btn_FCJ_InvClick(); });

    // The series equipment and extras of the equipment page.
    qrySeries = std::make_unique<TZRpcClientDBQuery>();
    qrySeries->Name = QStringLiteral("qrySeries");
    qrySeries->SetSession(RegisterSession());
    qrySeries->SetSql({QStringLiteral("select * from ncar_options_price where options_type = 'S' and basic_data_id = "
                                      ":pid order by options_price_id")});
    qryExtras = std::make_unique<TZRpcClientDBQuery>();
    qryExtras->Name = QStringLiteral("qryExtras");
    qryExtras->SetSession(RegisterSession());
    qryExtras->SetSql({QStringLiteral("select * from ncar_options_price where options_type = 'E' and basic_data_id = "
                                      ":pid order by options_code")});
    dsSeries = std::make_unique<TDataSource>();
    dsSeries->SetDataSet(qrySeries.get());
    dsExtras = std::make_unique<TDataSource>();
    dsExtras->SetDataSet(qryExtras.get());
    // The row's note (its name without one) is the grid's hint.
    const auto hint = [](TZDBGrid *grid, TDataSet *rows) {
        const QString note = acValue(rows, "OPTIONS_NOTE").toString();
        grid->setToolTip(note.isEmpty() ? acValue(rows, "OPTIONS_NAME").toString() : note);
    };
    // The handler looks up tvSeries through the card when it runs, so it can be set before the
    // grid is created further down. It ignores the field, so the hint follows both row moves and
    // edits.
    dsSeries->OnDataChange = [this, hint](TDataSource *, TField *) { hint(tvSeries, qrySeries.get()); };
    dsExtras->OnDataChange = [this, hint](TDataSource *, TField *) { hint(tvExtras, qryExtras.get()); };
    // The page is found by its object name and must already have a vertical layout: the layout is
    // used without a null check and cast to QVBoxLayout for the button row.
    QWidget *series = pcEquipment->findChild<QWidget *>(QStringLiteral("ts_series"));
    tvSeries = acGrid(series, "tvSeries", dsSeries.get(),
                      {{"OPTIONS_CODE", "Kód"}, {"OPTIONS_NAME", "Megnevezés"}, {"EOC_CODE", "EOC"}, {"DOE_CODE", "DOE"},
                       {"VISTA_NAME", "VISTA"}});
    series->layout()->addWidget(tvSeries);
    auto *seriesButtons = new QHBoxLayout;
    btnOptionsInsert = acButton(series, seriesButtons, "btnOptionsInsert", "Hozzáad");
    btnOptionsDelete = acButton(series, seriesButtons, "btnOptionsDelete", "Töröl");
    seriesButtons->addStretch();
    static_cast<QVBoxLayout *>(series->layout())->addLayout(seriesButtons);
    connect(btnOptionsInsert, &QAbstractButton::clicked, this, [this] { btnOptionsInsertClick(); });
    connect(btnOptionsDelete, &QAbstractButton::clicked, this, [this] { btnOptionsDeleteClick(); });
    tvExtras = acGrid(ts_extras, "tvExtras", dsExtras.get(),
                      {{"OPTIONS_CODE", "Kód"}, {"OPTIONS_NAME", "Megnevezés"}, {"SELL_PRICE_NE", "Nettó ár"},
                       {"SELL_PRICE_BR", "Bruttó ár"}, {"EOC_CODE", "EOC"}, {"DOE_CODE", "DOE"}, {"VISTA_NAME", "VISTA"}});
    ts_extras->layout()->addWidget(tvExtras);
    // The option codes the installation keeps; the extras show the same codes as the series.
    for (const char *field : {"EOC_CODE", "DOE_CODE", "VISTA_NAME"}) {
        // The same setting governs both grids at build time. For the series grid
        // pctrlEquipmentsChange later narrows this further by the vehicle shown.
        const bool shown = SeriesCodeColumnUsed(field);
        acColumn(tvSeries, field)->SetVisible(shown);
        acColumn(tvExtras, field)->SetVisible(shown);
    }
    qrySeries->AfterOpen = [this](TDataSet *) { qrySeriesAfterOpen(); };
    qryExtras->AfterOpen = [this](TDataSet *) { qryExtrasAfterOpen(); };
    // Switching the equipment tab only adjusts buttons and columns, while switching the data sheet
    // may also read the lists, since LoadSeries and LoadExtras depend on the sheet shown.
    connect(pcEquipment, &QTabWidget::currentChanged, this, [this] { pctrlEquipmentsChange(); });
    connect(pctrlCarDataSheets, &QTabWidget::currentChanged, this, [this] { LoadOptionLists(); });
}

void TfrmNcar::qrySeriesAfterOpen()
{
    // The amounts with the installation's decimals.
    FormatGridColumns(tvSeries, -1);
}

void TfrmNcar::qryExtrasAfterOpen()
{
    FormatGridColumns(tvExtras, -1);
}

// Rereads the list for the selected deal. It closes the query and empties its parameters first, so
// no value from the previous deal stays bound.
void TfrmNcar::RefreshAccessories()
{
    TZRpcClientDBQuery *list = acList();
    if (!list)
        return;
    list->Close();
    list->SetParams(qiro::Params());
    // The names of the invoicing kinds are sent as parameters in the user's language, next to the
    // codes 1 and 2. The names here must match those in the query's text.
    const QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("pid"), SelectedBasicDataId()},
        {QStringLiteral("pAccessorries_Invoice_Included"), QStringLiteral("1")},
        {QStringLiteral("pAccessorries_Invoice_Detailed"), QStringLiteral("2")},
        {QStringLiteral("pvegosszeg"), GetLangText(1008769, QStringLiteral("Végösszegbe"))},
        {QStringLiteral("ptetelesen"), GetLangText(1008770, QStringLiteral("Tételesen"))},
        {QStringLiteral("pkulon"), GetLangText(1008771, QStringLiteral("Külön"))}};
    for (const auto &p : params)
        SetRegisterParam(*list, p.first, p.second);
    // Each stage is named in the program log before it runs, so a stall shows where.
    const auto trace = [this](const char *stage) {
        if (Logger)
            Logger->DebugObj(this, QStringLiteral("refreshAccessories.") + QLatin1String(stage));
    };
    trace("logSQL");
    LogPreparingQuery(list, this, QStringLiteral("qryAccessories"));
    trace("Open");
    list->Open();
    // The prices read as every amount of the card does.
    trace("setcxGridDisplayFormat");
    FormatGridColumns(tvAccessories, -1);
    trace("Set_acc_functions_Enabled");
    SetAccessoryButtons();
}

// Fetches the deal's net and gross accessory totals from the server instead of adding up the rows
// of the grid. Without a loaded deal the two fields keep their values.
void TfrmNcar::LoadAccessoryTotals()
{
    if (!qryData->Active() || qryData->RecordCount() == 0)
        return;
    double net = 0, gross = 0;
    GetVhcAccessoriesPrices(acValue(qryData.get(), "BASIC_DATA_ID"), net, gross);
    // FLoading is true while the two amounts are set and then returns to its earlier value, not
    // simply to false, so a call made during a larger load does not end that load's flag.
    const QScopedValueRollback<bool> loading(FLoading, true);
    ceACCESSORIES_PRICE_FULL_NE->SetValue(net);
    ceACCESSORIES_PRICE_FULL_BR->SetValue(gross);
}

void TfrmNcar::dsAccessoriesDataChange()
{
    // The list's data source is attached before the buttons are created, so a change can arrive
    // when there is nothing to enable yet.
    if (!btnFCJNew)
        return;
    // A null OWNSITE, which is also what an unloaded deal gives, or card mode 2 switches the four
    // buttons off without looking at the accessory.
    if (!acValue(qryData.get(), "OWNSITE").isNull() && FCardMode != u'2') {
        SetAccessoryButtons();
        return;
    }
    for (TZButton *b : {btnFCJNew, BtnFCJMode, BtnFCJDel, Btn_FCJ_Inv})
        b->setEnabled(false);
}

// Decides the buttons from the accessory on the current row, so it has to run again after each row
// move. CanModify above 7 and the levels up to 7 follow separate rules.
void TfrmNcar::SetAccessoryButtons()
{
    TZRpcClientDBQuery *list = acList();
    if (!btnFCJNew || !list || !list->Active())
        return;
    const bool rows = acHasRows(list);
    const bool closed = acValue(list, "STAT_ID").toInt() == kAccessoryClosed;
    const bool separate = acValue(list, "ACC_TYPE_ID").toString() == QLatin1String(kSeparateKind);
    if (CanModify > 7) {
        // After the final invoice only what is invoiced on its own is still invoiced or dropped.
        Tdata_mod *dm = Tdata_mod::Instance();
        btnFCJNew->setEnabled(dm && dm->GetSysParamFlag(QStringLiteral("add_tart_after_invoice")));
        BtnFCJMode->setEnabled(false);
        // For example, a row of kind 3 in a state other than 12 can be invoiced and deleted, while
        // a row of kind 1 can be neither. Changing is off for both.
        const bool own = rows && separate && !closed;
        Btn_FCJ_Inv->setEnabled(own);
        BtnFCJDel->setEnabled(own);
    } else {
        // Up to level 7 any row not in state 12 can be changed or deleted whatever its kind, and
        // invoicing alone still asks for kind 3. Adding needs no row, so it works on an empty
        // list.
        const bool open = rows && !closed;
        BtnFCJMode->setEnabled(open);
        BtnFCJDel->setEnabled(open);
        Btn_FCJ_Inv->setEnabled(open && separate);
        btnFCJNew->setEnabled(true);
        Tdata_mod *dm = Tdata_mod::Instance();
        if (dm) {
            // The server counts the deal's accessory work orders and is given state 10 as the
            // cancelled one. The call is repeated each time the buttons are set at this level, row
            // moves included.
            qiro::NamedValueDocument args;
            args.put(QStringLiteral("pOWN_ORDER_NUMBER"), acValue(qryData.get(), "OWN_ORDER_NUMBER"));
            args.put(QStringLiteral("pWORK_STATUS_Storno"), QString::number(kWorkCancelled));
            const QVariant jobs =
                dm->GetAppSession()->Call(QStringLiteral("NewVehicleInterface.get_ncar_acc_wkf_exists"), {args});
            // The workshop works from the memo once a work order exists.
            auto *memo = findChild<QPlainTextEdit *>(QStringLiteral("m_tartozek_memo"));
            if (jobs.toInt() > 0 && memo)
                memo->setReadOnly(true);
        }
    }
}

// Checks the current accessory in two steps: the work items of its jobs, then its own state.
// silent suppresses the message about material taken out; a closed accessory is refused without a
// message in either case.
bool TfrmNcar::AccessoryIsDeletable(bool silent)
{
    TZRpcClientDBQuery *list = acList();
    if (!acHasRows(list))
        return false;
    const QVariant id = acValue(list, "NCAR_TARTOZEK_ID");
    // One item is enough to block the deletion. An item in state 3 counts, while one in state 2 or
    // in the cancelled state 10 does not.
    if (acCount(QStringLiteral("select count(*) n from work_item i join job j on j.job_id = i.job_id where "
                               "j.ncar_tartozek_id = :pid and i.wkstat_id > 2 and i.wkstat_id <> :pstorno"),
                {{QStringLiteral("pid"), id}, {QStringLiteral("pstorno"), kWorkCancelled}}) > 0) {
        if (!silent)
            AppMessageDlg(GetLangText(1005535, QStringLiteral("Tartozék nem törölhető, mert az anyagot már kivették "
                                                              "a raktárból!")),
                          mtWarning, mbOK);
        return false;
    }
    return acValue(list, "STAT_ID").toInt() != kAccessoryClosed;
}

// The common ending of a saved edit and a deletion. The list and the totals are read again first,
// so that the field states and the sale prices are worked out after the new amounts are on the
// card.
void TfrmNcar::AfterAccessoryChange()
{
    RefreshAccessories();
    LoadAccessoryTotals();
    setFieldsEnabledState();
    RecalcSalePrices();
    RefreshFloatingWindows();
}

// Collects the deal's and the accessory's data into one structure for the edit window. With
// current set it starts from the selected row and gives up if there is none; otherwise it starts a
// new accessory. The card is refreshed only when the window reports success.
void TfrmNcar::EditAccessory(bool current, bool priceAndKindOnly)
{
    TNcarAccessoryEdit edit;
    edit.owner = this;
    edit.basicDataId = acValue(qryData.get(), "BASIC_DATA_ID").toString();
    edit.ownOrderNumber = acValue(qryData.get(), "OWN_ORDER_NUMBER").toString();
    if (auto *model = findChild<QLineEdit *>(QStringLiteral("eModellCode")))
        edit.modelCode = model->text();
    edit.finalInvoice = CanModify > 7;
    edit.sellCurrencyId = acValue(qryData.get(), "SELL_CURRENCY_ID").toInt();
    const double rate = acValue(qryData.get(), "SELL_CURRENCY_RATE").toDouble();
    // A missing or zero exchange rate is passed as a null value, so the edit window can tell it
    // from a real rate.
    edit.sellCurrencyRate = rate == 0 ? QVariant() : QVariant(rate);
    edit.vehicleSellTaxId = acValue(qryData.get(), "SELL_TAX_ID").toInt();
    edit.vehicleSellTaxName = acValue(qryData.get(), "SELL_TAX_NAME").toString();
    edit.vehicleSellTaxValue = acValue(qryData.get(), "SELL_TAX_VALUE").toDouble();
    edit.vehicleKshId = acValue(qryData.get(), "KSH_ID").toInt();
    edit.vehicleKshName = acValue(qryData.get(), "KSH_NAME").toString();
    edit.priceAndKindOnly = priceAndKindOnly;
    if (current) {
        TZRpcClientDBQuery *a = acList();
        if (!acHasRows(a))
            return;
        edit.accessoryId = acValue(a, "NCAR_TARTOZEK_ID").toInt();
        edit.fcjId = acValue(a, "FCJ_ID").toInt();
        edit.fcjName = acValue(a, "FCJ_NAME").toString();
        edit.kshId = acValue(a, "KSH_ID").toInt();
        edit.kshName = acValue(a, "KSH_NAME").toString();
        edit.sellTaxId = acValue(a, "SELL_TAX_ID").toInt();
        edit.sellTaxName = acValue(a, "SELL_TAX_NAME").toString();
        edit.sellTaxValue = acValue(a, "SELL_TAX_VALUE").toDouble();
        edit.sellPriceBr = acValue(a, "SELL_PRICE_BR").toDouble();
        edit.sellPriceNe = acValue(a, "SELL_PRICE_NE").toDouble();
        edit.sellPriceTax = acValue(a, "SELL_PRICE_TAX").toDouble();
        edit.accTypeId = acValue(a, "ACC_TYPE_ID").toString();
        // The flag counts as set for any non-empty text, whatever the text says.
        edit.noWkfJob = !acValue(a, "NO_WKF_JOB").toString().isEmpty();
    } else {
        // A new accessory takes the vehicle's VAT and statistical code.
        edit.kshId = edit.vehicleKshId;
        edit.kshName = edit.vehicleKshName;
        edit.sellTaxId = edit.vehicleSellTaxId;
        edit.sellTaxName = edit.vehicleSellTaxName;
        edit.sellTaxValue = edit.vehicleSellTaxValue;
    }
    if (TVehicleSalesServices::EditNcarAccessory(edit))
        AfterAccessoryChange();
}

void TfrmNcar::btnFCJNewClick()
{
    // The Insert key calls this handler directly, past the button, so the enabled state is checked
    // again here.
    if (!btnFCJNew->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // One workshop order per deal: a closed one is reopened before anything is added.
    if (dm && dm->GetSysParamFlag(QStringLiteral("only_one_ugk_wkf")) &&
        acCount(QStringLiteral("select count(*) n from workform w join prefix p on p.prefix_value = w.wkf_prefix "
                               "where w.own_order_no = :porder and p.ugk_prefix = 'y' and w.wkstat_id >= :pclosed "
                               "and w.wkstat_id <> :pstorno"),
                {{QStringLiteral("porder"), acValue(qryData.get(), "OWN_ORDER_NUMBER")},
                 {QStringLiteral("pclosed"), kWorkOrderClosed},
                 {QStringLiteral("pstorno"), kWorkCancelled}}) > 0) {
        AppMessageDlg(GetLangText(1005621, QStringLiteral("Már lezárt munkalap! Vissza kell nyitni!")), mtWarning,
                      mbOK);
        return;
    }
    EditAccessory(false, false);
}

void TfrmNcar::BtnFCJModeClick()
{
    if (!BtnFCJMode->isEnabled() || !acHasRows(acList()))
        return;
    bool priceAndKindOnly = false;
    // One closed work order among the accessory's jobs is enough. The user is told about it and
    // can then go on with the price and invoicing kind alone, or answer no and leave the accessory
    // untouched.
    if (acCount(QStringLiteral("select count(*) n from job j join workform w on w.wkf_id = j.wkf_id where "
                               "j.ncar_tartozek_id = :pid and w.wkstat_id >= :pclosed and w.wkstat_id <> :pstorno"),
                {{QStringLiteral("pid"), acValue(acList(), "NCAR_TARTOZEK_ID")},
                 {QStringLiteral("pclosed"), kWorkOrderClosed},
                 {QStringLiteral("pstorno"), kWorkCancelled}}) > 0) {
        AppMessageDlg(GetLangText(1005621, QStringLiteral("Már lezárt munkalap! Vissza kell nyitni!")), mtWarning,
                      mbOK);
        if (AppMessageDlg(GetLangText(1012281, QStringLiteral("Do you want edit price or invoicing type ?")),
                          mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        priceAndKindOnly = true;
    }
    EditAccessory(true, priceAndKindOnly);
}

void TfrmNcar::BtnFCJDelClick()
{
    // The material check comes before the question, so the user is not asked to confirm a deletion
    // that would be refused anyway.
    if (!BtnFCJDel->isEnabled() || !AccessoryIsDeletable(false))
        return;
    if (AppMessageDlg(GetLangText(1008633, QStringLiteral("Valóban törli a kiválasztott tartozékot?")),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    TZRpcClientDBStoredProc sp;
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(QStringLiteral("ncar_accessories_pck.delete_ncar_accessories"));
    SetVhcProcInputs(sp, {{QStringLiteral("pid"), acValue(acList(), "NCAR_TARTOZEK_ID")},
                          {QStringLiteral("pcommit"), QStringLiteral("y")}});
    // A refusal (-20900, -20010) is shown and leaves the list as it was.
    if (!RunVhcProc(sp, true))
        return;
    AfterAccessoryChange();
}

void TfrmNcar::Btn_FCJ_InvClick()
{
    // The tests run from left to right and stop at the first failure, so the tax codes are checked
    // only for a user who has the right.
    if (!Btn_FCJ_Inv->isEnabled() || !HasRight(SaleRight("func_contract_create"), true) || !CheckSaleTaxCodes())
        return;
    MarkFieldChanged(42);
    // The invoice window is given the order number and one check box rather than the card's data,
    // so pending edits have to be stored first. A failed save stops the process before any invoice
    // is opened.
    if (!SaveCardChanges())
        return;
    TVehicleSalesServices::OpenVhcAccessoryInvoice(this, SelectedText("OWN_ORDER_NUMBER"), cbKerekit->isChecked());
    // The invoice call's outcome is not examined, so the whole card is read again in any case. The
    // list and totals follow the deal, since both depend on its row.
    ReloadDealCard();
    RefreshAccessories();
    LoadAccessoryTotals();
    setFieldsEnabledState();
    RecalcSalePrices();
}

// Returns true when the key was used. Insert is tested before the closed state because adding does
// not depend on the current accessory; Delete and Ctrl+Enter act on it and are passed on when it
// is closed. A plain Enter is not used.
bool TfrmNcar::tvAccessoriesKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    const bool closed = acValue(acList(), "STAT_ID").toInt() == kAccessoryClosed;
    if (key == Qt::Key_Insert) {
        btnFCJNewClick();
        return true;
    }
    if (closed)
        return false;
    if (key == Qt::Key_Delete) {
        BtnFCJDelClick();
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
        BtnFCJModeClick();
        return true;
    }
    return false;
}

namespace {

// Reads an equipment list for the deal unless it shows that deal already and the card
// does not ask for a reload.
void acReopenOptions(TZRpcClientDBQuery &list, const QString &deal, bool reload)
{
    // The deal is recognised by the first row's BASIC_DATA_ID. An open list without rows therefore
    // never matches and is read again on each call, and so is one asked for with an empty deal id.
    if (list.Active() && !reload && !deal.isEmpty() && acValue(&list, "BASIC_DATA_ID").toString() == deal)
        return;
    list.Close();
    SetRegisterParam(list, QStringLiteral("pid"), deal);
    list.Open();
}

} // namespace

// Reads the series only while the equipment data sheet is in front, so opening a deal on another
// sheet costs no query. Changing to that sheet calls it again through LoadOptionLists.
void TfrmNcar::LoadSeries()
{
    if (qrySeries && pctrlCarDataSheets->currentWidget() == ts_felszereltsegek)
        acReopenOptions(*qrySeries, SelectedBasicDataId(), FReloadDeal);
}

void TfrmNcar::LoadExtras()
{
    if (!qryExtras)
        return;
    // With the extras tab hidden the list is read whichever data sheet is in front.
    const bool hidden = !pcEquipment->isTabVisible(pcEquipment->indexOf(ts_extras));
    if (pctrlCarDataSheets->currentWidget() == ts_felszereltsegek || hidden)
        acReopenOptions(*qryExtras, SelectedBasicDataId(), FReloadDeal);
}

void TfrmNcar::LoadOptionLists()
{
    LoadSeries();
    LoadExtras();
    // The series page's buttons and columns follow the deal shown.
    pctrlEquipmentsChange();
}

// Sets the series page's buttons and code columns, and does nothing while another equipment tab is
// in front. It runs on a tab change and after the lists are loaded, since the next deal may be of
// the other kind.
void TfrmNcar::pctrlEquipmentsChange()
{
    // Only a used vehicle's series equipment is the dealer's to change; a new one's comes
    // from the factory with its EOC codes.
    if (!tvSeries || pcEquipment->currentWidget() != tvSeries->parentWidget())
        return;
    // Without a loaded deal the flag reads as empty, so the page looks as it does for a new
    // vehicle: no buttons, and the EOC column if the installation uses it.
    const bool used = acValue(qryData.get(), "NEW_USED_FLAG").toString() == u"used";
    btnOptionsInsert->setVisible(used);
    btnOptionsDelete->setVisible(used);
    // A code the installation does not keep stays hidden whatever the vehicle.
    acColumn(tvSeries, "EOC_CODE")->SetVisible(!used && SeriesCodeColumnUsed("EOC_CODE"));
    // The visibility of the extras' net price column serves as the sign that prices are shown, and
    // the series' DOE and VISTA columns follow it. Hiding that column elsewhere hides these two as
    // well.
    const bool prices = acColumn(tvExtras, "SELL_PRICE_NE")->Visible();
    acColumn(tvSeries, "DOE_CODE")->SetVisible(prices && SeriesCodeColumnUsed("DOE_CODE"));
    acColumn(tvSeries, "VISTA_NAME")->SetVisible(prices && SeriesCodeColumnUsed("VISTA_NAME"));
}

// Any field other than EOC_CODE and DOE_CODE is taken as VISTA_NAME, so a further code needs its
// own branch. Without the data module the column counts as unused.
bool TfrmNcar::SeriesCodeColumnUsed(const char *field)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const QLatin1String name(field);
    const char *setting = name == QLatin1String("EOC_CODE")   ? "ncar_use_eoc_code"
                          : name == QLatin1String("DOE_CODE") ? "ncar_use_doe_code"
                                                              : "ncar_use_vista_name";
    return dm->GetSysParamFlag(QLatin1String(setting));
}

// The common gate for adding and deleting series equipment. Deal state 3 and above refuses without
// a message from here, while an empty OWNSITE is explained to the user.
bool TfrmNcar::SeriesChangeAllowed()
{
    if (!HasRight(QStringLiteral("ncar_func_order_edit"), true) || StoredDealState() >= 3)
        return false;
    if (SelectedText("OWNSITE").isEmpty()) {
        AppMessageDlg(GetLangText(2204696, QStringLiteral("Más telephelyen lévő gépkocsi, a művelet nem "
                                                          "engedélyezett!")),
                      mtWarning, mbOK);
        return false;
    }
    return true;
}

void TfrmNcar::btnOptionsInsertClick()
{
    if (!SeriesChangeAllowed())
        return;
    // The picker gets the query itself and may change the list, so the row number is kept; 0
    // stands for a closed list. The old place is restored only if it still exists: row 5 is
    // ignored when three rows remain.
    const int row = qrySeries->Active() ? qrySeries->RecNo() : 0;
    TVehicleSalesServices::PickUcarOptions(this, SelectedBasicDataId(), qrySeries.get(), tvSeries);
    if (qrySeries->Active() && row > 0 && row <= qrySeries->RecordCount())
        qrySeries->SetRecNo(row);
}

void TfrmNcar::btnOptionsDeleteClick()
{
    if (!SeriesChangeAllowed() || !acHasRows(qrySeries.get()))
        return;
    if (AppMessageDlg(GetLangText(1008130, QStringLiteral("Valóban törli a kiválasztott ferlszerelést?")),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The row number is taken before the deletion, because closing the query loses the position.
    const int row = qrySeries->RecNo();
    TZRpcClientDBQuery q;
    q.SetSession(RegisterSession());
    q.SetSql({QStringLiteral("delete from ncar_options_price where options_price_id = :pid")});
    SetRegisterParam(q, QStringLiteral("pid"), acValue(qrySeries.get(), "OPTIONS_PRICE_ID"));
    q.ExecSQL();
    // The query keeps the deal id bound by acReopenOptions, so closing and opening is enough to
    // read the same deal. AfterOpen then formats the columns again.
    qrySeries->Close();
    qrySeries->Open();
    // The same place, or the last row when the list became shorter.
    if (acHasRows(qrySeries.get()))
        qrySeries->SetRecNo(std::min(row, qrySeries->RecordCount()));
}
