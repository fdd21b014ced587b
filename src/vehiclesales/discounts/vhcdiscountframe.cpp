/*
 * Lists the discount items of one vehicle deal in an embeddable panel and lets the user add, edit,
 * delete, reorder and value them. CreateFrame builds the panel and LoadForDeal fills it, keeping
 * its arguments in members. The handlers call beforeChange, then a dialog or a stored procedure,
 * and after a successful change finish, which tells the host and loads the list again with the
 * kept arguments. Items of type 5 to 8 modify the discount base, and their values are shown in
 * separate columns. ds_discountDataChange sets the buttons from the current row and the two
 * permission flags.
 */
#include "vehiclesales/discounts/vhcdiscountframe.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/params.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/discounts/vhcdiscountmodel.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <array>

using qiro::masterdata::RegisterSession;
using qiro::masterdata::SetRegisterParam;

namespace qiro::vhc {

// Gives the place, 0 to 5, of the fixed value among the six value columns: percent, net and gross
// of the discount, then the same three of the base modifier. For example type 6 with "B" gives 3 +
// 2 = 5, the modifier's gross value, while type 2 with "N" gives 1, the net discount. The result
// is an index into kValueColumns and not a column number of the grid.
int VhcDiscountBoldColumn(int typeId, const QString &fixValue)
{
    const int offset = typeId >= 5 && typeId <= 8 ? 3 : 0;
    if (fixValue == QLatin1String("N"))
        return offset + 1;
    if (fixValue == QLatin1String("B"))
        return offset + 2;
    // Any other value, an empty one included, means that the percent is the fixed one.
    return offset;
}

} // namespace qiro::vhc

namespace {

// The grid's columns; the value columns in the order VhcDiscountBoldColumn counts them.
struct TVdColumn
{
    const char *field, *caption;
};
// The grid's columns are created in this order, so an index here is also the view's column index.
// Inserting or moving an entry means changing kValueColumns, kPercentColumn and kCalcFromColumn
// with it.
const TVdColumn kColumns[] = {{"POSITION", "Pozíció"},
                              {"DESCRIPTION", "Megnevezés"},
                              {"DISCOUNT", "Százalék"},
                              {"DISCOUNT_VALUE_NE", "Nettó"},
                              {"DISCOUNT_VALUE_BR", "Bruttó"},
                              {"CALC_FROM", "Miből van számolva"},
                              {"DISCOUNT_BASE_NE", "Eng. alap (NE)"},
                              {"DISCOUNT_BASE_BR", "Eng. alap (BR)"},
                              {"DISCOUNT_BASE_MOD_PERCENT", "Eng. alap módosító tétel (%)"},
                              {"DISCOUNT_BASE_MOD_VALUE_NE", "Eng. alap módosító tétel (NE)"},
                              {"DISCOUNT_BASE_MOD_VALUE_BR", "Eng. alap módosító tétel (BR)"}};
// Indexes into kColumns. The two base amounts, 6 and 7, are left out because they are calculated
// and can't be an item's fixed value.
constexpr std::array<int, 6> kValueColumns = {2, 3, 4, 8, 9, 10};
constexpr int kPercentColumn = 2, kCalcFromColumn = 5;

// The stored row's one set of values goes to the discount columns or, for the base
// modifiers, to the modifier columns.
const char *const kListSql =
    "select d.ID, d.GUID, d.DISCOUNT_TYPE_ID, d.DESCRIPTION, d.MEMO, d.POSITION, d.FIX_VALUE, d.INV_ITEM, "
    "d.PRINT_PERCENTS, d.PRINT_DISC_BASE, d.ACTION_ID, d.ACTION_SOURCE_ID, paramsname('ACTION', NULL, d.ACTION_ID) "
    "ACTION_NAME, case when d.DISCOUNT_TYPE_ID between 5 and 8 then 0 else d.DISCOUNT end DISCOUNT, "
    "case when d.DISCOUNT_TYPE_ID between 5 and 8 then 0 else d.DISCOUNT_VALUE_NE end DISCOUNT_VALUE_NE, "
    "case when d.DISCOUNT_TYPE_ID between 5 and 8 then 0 else d.DISCOUNT_VALUE_BR end DISCOUNT_VALUE_BR, "
    "case when d.DISCOUNT_TYPE_ID between 1 and 4 then 0 else d.DISCOUNT end DISCOUNT_BASE_MOD_PERCENT, "
    "case when d.DISCOUNT_TYPE_ID between 1 and 4 then 0 else d.DISCOUNT_VALUE_NE end DISCOUNT_BASE_MOD_VALUE_NE, "
    "case when d.DISCOUNT_TYPE_ID between 1 and 4 then 0 else d.DISCOUNT_VALUE_BR end DISCOUNT_BASE_MOD_VALUE_BR, "
    "VHC_DISCOUNT_PCK.GET_VHC_DISCOUNT_FROM_STR(NULL, d.ID, 'DESCRIPTION') CALC_FROM, "
    "VHC_DISCOUNT_PCK.GET_VHC_DISCOUNT_BASE_NE(d.ID, :pLIST_PRICE_BASE_NE) DISCOUNT_BASE_NE, "
    "VHC_DISCOUNT_PCK.GET_VHC_DISCOUNT_BASE_BR(d.ID, :pLIST_PRICE_BASE_BR) DISCOUNT_BASE_BR "
    "from VHC_DISCOUNT d where d.DELETED is null and d.NCAR_BASIC_DATA_ID = :pNCAR_BASIC_DATA_ID order by d.POSITION";

// Reads a field of the current row, or gives an invalid variant when the set is missing, closed or
// empty or has no such field. The callers count on this: converted, it becomes 0 or an empty
// string, so an empty list reads as ID 0 and position 0.
QVariant vdValue(const TDataSet *set, const char *field)
{
    if (!set || !set->Active() || set->RecordCount() == 0)
        return {};
    const TField *f = set->FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

TZButton *vdButton(QWidget *parent, QHBoxLayout *row, const char *name, const char *caption)
{
    auto *b = new TZButton(GetLangText(0, QString::fromUtf8(caption)), parent);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

} // namespace

TfrmVhcDiscountFrame::TfrmVhcDiscountFrame(QWidget *owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("frmVhcDiscountFrame"));
    setWindowTitle(GetLangText(0, QStringLiteral("Engedmények")));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    p_vhc_discount = new QWidget(this);
    p_vhc_discount->setObjectName(QStringLiteral("p_vhc_discount"));
    auto *panel = new QVBoxLayout(p_vhc_discount);
    panel->setContentsMargins(0, 0, 0, 0);
    p_vhc_discount_buttons = new QWidget(p_vhc_discount);
    p_vhc_discount_buttons->setObjectName(QStringLiteral("p_vhc_discount_buttons"));
    auto *buttons = new QHBoxLayout(p_vhc_discount_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnDiscountNew = vdButton(p_vhc_discount_buttons, buttons, "btnDiscountNew", "Engedmény tétel felvitel");
    btnDiscountEdit = vdButton(p_vhc_discount_buttons, buttons, "btnDiscountEdit", "Engedmény tétel módosítás");
    btnDiscountDel = vdButton(p_vhc_discount_buttons, buttons, "btnDiscountDel", "Engedmény tétel törlés");
    btnDiscountSetValue = vdButton(p_vhc_discount_buttons, buttons, "btnDiscountSetValue", "Engedmény beállítás");
    // In a dialog Enter presses this button, so it acts on the current row without the mouse.
    btnDiscountSetValue->setDefault(true);
    btnDiscountModelChange =
        vdButton(p_vhc_discount_buttons, buttons, "btnDiscountModelChange", "Engedmény model váltás");
    btnDiscountUp = vdButton(p_vhc_discount_buttons, buttons, "btnDiscountUp", "Fel");
    btnDiscountDown = vdButton(p_vhc_discount_buttons, buttons, "btnDiscountDown", "Le");
    buttons->addStretch();
    panel->addWidget(p_vhc_discount_buttons);

    qry_discount = std::make_unique<TZRpcClientDBQuery>();
    qry_discount->Name = QStringLiteral("qry_discount");
    ds_discount = std::make_unique<TDataSource>();
    ds_discount->SetDataSet(qry_discount.get());
    // A null field means that the record as a whole changed, for example by a move to another row.
    // Changes of a single field don't affect the buttons and are passed over.
    ds_discount->OnDataChange = [this](TDataSource *, TField *field) {
        if (!field)
            ds_discountDataChange();
    };
    sp_discount_xchg = std::make_unique<TZRpcClientDBStoredProc>();
    sp_discount_xchg->SetStoredProcName(QStringLiteral("VHC_DISCOUNT_PCK.XCHG_VHC_DISCOUNT"));
    sp_discount_delete = std::make_unique<TZRpcClientDBStoredProc>();
    sp_discount_delete->SetStoredProcName(QStringLiteral("VHC_DISCOUNT_PCK.DELETE_VHC_DISCOUNT"));

    gridVhcDiscount = new TZcxGrid(p_vhc_discount);
    gridVhcDiscount->setObjectName(QStringLiteral("gridVhcDiscount"));
    tvVhcDiscount = gridVhcDiscount->CreateView();
    tvVhcDiscount->setObjectName(QStringLiteral("tvVhcDiscount"));
    tvVhcDiscount->BeginColumnChanges();
    for (const TVdColumn &c : kColumns) {
        TZcxGridDBColumn *column = tvVhcDiscount->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(GetLangText(0, QString::fromUtf8(c.caption)));
        // The rows stay in the order of the calculation.
        column->Sorting = false;
    }
    // The fixed field and the type steer the bold cell; they are not shown.
    for (const TVdColumn &hidden : {TVdColumn{"FIX_VALUE", "Fix"}, TVdColumn{"DISCOUNT_TYPE_ID", "DISCOUNT_TYPE_ID"}}) {
        TZcxGridDBColumn *column = tvVhcDiscount->CreateColumn();
        column->SetFieldName(QLatin1String(hidden.field));
        column->SetCaption(QLatin1String(hidden.caption));
        column->SetVisible(false);
        column->SetVisibleForCustomization(false);
    }
    // The footer of the position column counts the items.
    tvVhcDiscount->GetColumn(0)->FooterKind = qiro::grid::skCount;
    // The list query puts 0 in the discount columns of types 5 to 8 and in the modifier columns of
    // types 1 to 4, so each sum covers its own kind of item only. Percents are not summed, as they
    // may refer to different bases.
    for (const char *sum : {"DISCOUNT_VALUE_NE", "DISCOUNT_VALUE_BR", "DISCOUNT_BASE_MOD_VALUE_NE",
                            "DISCOUNT_BASE_MOD_VALUE_BR"})
        tvVhcDiscount->ColumnByFieldName(QLatin1String(sum))->FooterKind = qiro::grid::skSum;
    tvVhcDiscount->EndColumnChanges();
    tvVhcDiscount->SetFooterVisible(true);
    tvVhcDiscount->SetColumnFiltering(false);
    tvVhcDiscount->OptionsView.ColumnAutoWidth = true;
    // Until a deal is loaded the amounts show with two decimals.
    formatColumns(2);
    tvVhcDiscount->SetDataSource(ds_discount.get());
    // The row's fixed value is drawn in bold.
    tvVhcDiscount->OnCellFont = [this](int row, int column, QFont &font) {
        // The view's row is turned into a position in the query before the type and the fixed
        // field are read, and the values are taken by position so that painting doesn't move the
        // current record. The range check covers rows that have no record behind them.
        const int position = tvVhcDiscount->RowPosition(row);
        const TField *type = qry_discount->Active() ? qry_discount->FindField(QStringLiteral("DISCOUNT_TYPE_ID")) : nullptr;
        const TField *fix = qry_discount->Active() ? qry_discount->FindField(QStringLiteral("FIX_VALUE")) : nullptr;
        if (!type || !fix || position < 0 || position >= qry_discount->RecordCount())
            return;
        const int bold = qiro::vhc::VhcDiscountBoldColumn(qry_discount->ValueAt(position, type).toInt(),
                                                          qry_discount->ValueAt(position, fix).toString());
        // For type 7 with "N" the place is 3 + 1 = 4, and kValueColumns[4] is column 9, the
        // modifier's net value.
        if (column == kValueColumns[std::size_t(bold)])
            font.setBold(true);
    };
    connect(tvVhcDiscount, &QAbstractItemView::doubleClicked, this, [this] { btnDiscountSetValueClick(); });
    panel->addWidget(gridVhcDiscount, 1);
    outer->addWidget(p_vhc_discount);

    connect(btnDiscountNew, &QPushButton::clicked, this, [this] { btnDiscountNewClick(); });
    connect(btnDiscountEdit, &QPushButton::clicked, this, [this] { btnDiscountEditClick(); });
    connect(btnDiscountDel, &QPushButton::clicked, this, [this] { btnDiscountDelClick(); });
    connect(btnDiscountSetValue, &QPushButton::clicked, this, [this] { btnDiscountSetValueClick(); });
    connect(btnDiscountModelChange, &QPushButton::clicked, this, [this] { btnDiscountModelChangeClick(); });
    connect(btnDiscountUp, &QPushButton::clicked, this, [this] { btnDiscountUpClick(); });
    connect(btnDiscountDown, &QPushButton::clicked, this, [this] { btnDiscountDownClick(); });
}

// Defined here, where the dataset headers are included, since the unique_ptr members need complete
// types to delete what they hold.
TfrmVhcDiscountFrame::~TfrmVhcDiscountFrame() = default;

// The Qt parent owns the returned frame, so the caller must not delete it while that parent lives.
// The list stays empty until LoadForDeal is called, and that call needs m_shown, which is set here
// only when a parent panel is given.
TfrmVhcDiscountFrame *TfrmVhcDiscountFrame::CreateFrame(QWidget *owner, QWidget *parentPanel,
                                                        TBeforeChange beforeChange, TAfterChange afterChange,
                                                        bool newAllowed, bool editable, TZRpcClientDBSession *session)
{
    auto *frame = new TfrmVhcDiscountFrame(owner);
    frame->m_beforeChange = std::move(beforeChange);
    frame->m_afterChange = std::move(afterChange);
    frame->m_newAllowed = newAllowed;
    frame->m_editable = editable;
    frame->btnDiscountModelChange->setEnabled(editable);
    frame->btnDiscountNew->setEnabled(newAllowed);
    // These five need a row, and none is loaded yet; ds_discountDataChange enables them later.
    for (TZButton *b : {frame->btnDiscountEdit, frame->btnDiscountDel, frame->btnDiscountSetValue,
                        frame->btnDiscountUp, frame->btnDiscountDown})
        b->setEnabled(false);
    // The list and both procedures get the same session, so the reload after a change reads
    // through the session that made it.
    TZRpcClientDBSession *s = session ? session : RegisterSession();
    frame->qry_discount->SetSession(s);
    frame->sp_discount_xchg->SetSession(s);
    frame->sp_discount_delete->SetSession(s);
    if (parentPanel) {
        // A change of parent hides the widget, hence the show call below. The ownership passes
        // from the owner to the panel. A layout the panel already has is kept, and the frame is
        // added to it.
        frame->setParent(parentPanel);
        if (!parentPanel->layout())
            new QVBoxLayout(parentPanel);
        parentPanel->layout()->setContentsMargins(0, 0, 0, 0);
        parentPanel->layout()->addWidget(frame);
        frame->show();
        frame->m_shown = true;
    }
    return frame;
}

void TfrmVhcDiscountFrame::LoadForDeal(const QString &basicDataId, int currencyDecimals, double listPriceBaseNe,
                                       double listPriceBaseBr, bool newAllowed, bool editable)
{
    // A frame that was not placed in a panel skips the load and keeps the members it had.
    if (!m_shown)
        return;
    // finish passes these members back in for its reload, so every argument that shapes the list
    // or the buttons has to be stored here.
    m_deal = basicDataId;
    m_decimals = currencyDecimals;
    m_baseNe = listPriceBaseNe;
    m_baseBr = listPriceBaseBr;
    m_newAllowed = newAllowed;
    m_editable = editable;
    NcarPriceInitClear();
    // Must be read before Close, because vdValue gives nothing for a closed set.
    const QVariant current = vdValue(qry_discount.get(), "ID");
    qry_discount->Close();
    ResetQuery(qry_discount.get());
    qry_discount->SetSql({QString::fromUtf8(kListSql)});
    // The list prices go to the database functions that work out each item's discount base. They
    // are not stored with the items, so a changed list price shows only after a new load.
    SetRegisterParam(*qry_discount, QStringLiteral("pLIST_PRICE_BASE_NE"), listPriceBaseNe);
    SetRegisterParam(*qry_discount, QStringLiteral("pLIST_PRICE_BASE_BR"), listPriceBaseBr);
    SetRegisterParam(*qry_discount, QStringLiteral("pNCAR_BASIC_DATA_ID"), basicDataId);
    qry_discount->Open();
    // The row is found again by its ID, since its position may have changed. If it is no longer in
    // the list, for instance after a deletion, the first row becomes current. On a first load
    // there is nothing to look for.
    if (current.isValid() && !current.isNull() && !qry_discount->Locate(QStringLiteral("ID"), current, 0))
        qry_discount->First();
    formatColumns(currencyDecimals);
    ds_discountDataChange();
}

void TfrmVhcDiscountFrame::formatColumns(int decimals)
{
    // The amounts (whole numbers too) and their sums in the currency's decimals, the percent
    // with two.
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        if (i >= kPercentColumn && i != kCalcFromColumn) {
            // Columns 0, 1 and 5 hold the position and texts and get no number format. With 0
            // decimals the amounts follow the currency while the percent in column 2 still shows
            // two.
            TZcxGridDBColumn *column = tvVhcDiscount->GetColumn(i);
            column->DisplayFormat = i == kPercentColumn ? QStringLiteral("0.00") : AmountDisplayFormat(decimals);
            column->FooterFormat = column->DisplayFormat;
        }
    tvVhcDiscount->viewport()->update();
}

void TfrmVhcDiscountFrame::ds_discountDataChange()
{
    // A missing row reads as ID 0, so one test covers a closed and an empty list.
    const bool row = vdValue(qry_discount.get(), "ID").toInt() != 0;
    const bool several = qry_discount->Active() && qry_discount->RecordCount() > 1;
    btnDiscountModelChange->setEnabled(m_editable);
    btnDiscountNew->setEnabled(m_newAllowed);
    // Edit and set value stay enabled without the edit permission, because their handlers then
    // open the dialog in mode 2 and skip the reload. Deleting and moving need the permission, and
    // moving also needs at least two rows.
    btnDiscountEdit->setEnabled(row);
    btnDiscountDel->setEnabled(m_editable && row);
    btnDiscountSetValue->setEnabled(row);
    btnDiscountUp->setEnabled(m_editable && several);
    btnDiscountDown->setEnabled(m_editable && several);
}

// Runs before the dialog opens, so the host is called even when the user then cancels.
void TfrmVhcDiscountFrame::beforeChange()
{
    if (m_beforeChange)
        m_beforeChange(true);
}

void TfrmVhcDiscountFrame::finish()
{
    // The host is told first, so that what it changes in the deal is already there when the list
    // is read. The members are read after the callback; if it calls LoadForDeal with new prices,
    // the reload uses those.
    if (m_afterChange)
        m_afterChange(true, false);
    LoadForDeal(m_deal, m_decimals, m_baseNe, m_baseBr, m_newAllowed, m_editable);
}

// Copies the current row into the item for the dialogs. On an empty list the numbers come out as 0
// and the texts empty.
void TfrmVhcDiscountFrame::currentItem(TVhcDiscountItemEdit &item) const
{
    const TDataSet *q = qry_discount.get();
    item.id = vdValue(q, "ID").toInt();
    item.guid = vdValue(q, "GUID").toString();
    item.typeId = vdValue(q, "DISCOUNT_TYPE_ID").toInt();
    item.description = vdValue(q, "DESCRIPTION").toString();
    item.memo = vdValue(q, "MEMO").toString();
    item.position = vdValue(q, "POSITION").toInt();
    item.fixValue = vdValue(q, "FIX_VALUE").toString();
    item.invItem = vdValue(q, "INV_ITEM").toString();
    item.printPercents = vdValue(q, "PRINT_PERCENTS").toString();
    item.printDiscBase = vdValue(q, "PRINT_DISC_BASE").toString();
    item.actionId = vdValue(q, "ACTION_ID").toInt();
    item.actionSourceId = vdValue(q, "ACTION_SOURCE_ID").toInt();
    item.actionName = vdValue(q, "ACTION_NAME").toString();
    // Must follow the same type range as the list query, which moves the values of types 5 to 8. A
    // type 6 item stored with 3 percent has DISCOUNT 0 and DISCOUNT_BASE_MOD_PERCENT 3; read from
    // the wrong column, it would reach the dialog as 0.
    const bool modifier = item.typeId >= 5 && item.typeId <= 8;
    item.percent = vdValue(q, modifier ? "DISCOUNT_BASE_MOD_PERCENT" : "DISCOUNT").toDouble();
    item.valueNe = vdValue(q, modifier ? "DISCOUNT_BASE_MOD_VALUE_NE" : "DISCOUNT_VALUE_NE").toDouble();
    item.valueBr = vdValue(q, modifier ? "DISCOUNT_BASE_MOD_VALUE_BR" : "DISCOUNT_VALUE_BR").toDouble();
    item.baseNe = vdValue(q, "DISCOUNT_BASE_NE").toDouble();
    item.baseBr = vdValue(q, "DISCOUNT_BASE_BR").toDouble();
    item.ncarBasicDataId = m_deal;
}

void TfrmVhcDiscountFrame::btnDiscountNewClick()
{
    beforeChange();
    TVhcDiscountItemEdit item;
    item.owner = window();
    item.mode = 0;
    item.ncarBasicDataId = m_deal;
    // The new item follows the current one; on an empty list it is the first.
    item.insertAfter = vdValue(qry_discount.get(), "POSITION").toInt();
    // finish makes the earlier current row current again, so the new item can be selected only
    // after it.
    if (TVehicleSalesServices::EditVhcDiscountItem(item)) {
        finish();
        if (item.writtenId > 0)
            qry_discount->Locate(QStringLiteral("ID"), item.writtenId, 0);
    }
}

void TfrmVhcDiscountFrame::btnDiscountEditClick()
{
    beforeChange();
    TVhcDiscountItemEdit item;
    item.owner = window();
    currentItem(item);
    // Without the edit permission the dialog opens in mode 2, and its result doesn't lead to a
    // reload or a call to the host.
    item.mode = m_editable ? 1 : 2;
    if (TVehicleSalesServices::EditVhcDiscountItem(item) && m_editable)
        finish();
}

void TfrmVhcDiscountFrame::btnDiscountDelClick()
{
    // The button's state carries both conditions, the edit permission and a current row, so a
    // direct call to this handler obeys them too.
    if (!btnDiscountDel->isEnabled())
        return;
    beforeChange();
    SetVhcProcInputs(*sp_discount_delete, {{QStringLiteral("pID"), vdValue(qry_discount.get(), "ID")}});
    sp_discount_delete->ExecProc();
    finish();
}

// Reads the deal's tax, model, currency and vehicle data for the value dialog. The left join keeps
// the deal's row when no undeleted car belongs to it; the VIN and motor number are then null.
QVariantMap TfrmVhcDiscountFrame::dealBaseData() const
{
    return qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select o.BASIC_DATA_ID, o.OWN_ORDER_NUMBER, c.VIN_NUMBER, c.MOTOR_SERIAL, o.CUSTOMER_ID, "
                       "GET_TAX_VALUE_FROM_ID(o.SELL_TAX_ID) TAX_VALUE, o.BRAND_ID, o.MODEL_ID, o.MODEL_YEAR_ID, "
                       "o.CAR_TYPE_ID, o.DESIGN_ID, o.NCAR_MOTORTYPE_ID, o.ARRES_FENT, o.ALLOW_VARIABLE_MARGIN, "
                       "o.sell_currency_id, DEF_DECIMAL(o.sell_currency_id) sell_currency_dec from vehicle_order o "
                       "left join CAR c on c.CAR_GUID = o.CAR_GUID and c.DELETED is null where o.BASIC_DATA_ID = "
                       ":pBASIC_DATA_ID"),
        {{QStringLiteral("pBASIC_DATA_ID"), m_deal}});
}

void TfrmVhcDiscountFrame::btnDiscountSetValueClick()
{
    // A double click in the grid comes here without passing the button, so the check is what stops
    // it on an empty list.
    if (!btnDiscountSetValue->isEnabled())
        return;
    beforeChange();
    TVhcDiscountItemEdit item;
    item.owner = window();
    currentItem(item);
    item.mode = m_editable ? 1 : 2;
    // Queried anew at each opening, so the dialog works with the deal as it is stored now; the
    // plain edit dialog doesn't get this data.
    item.deal = dealBaseData();
    if (TVehicleSalesServices::EditVhcDiscountValue(item) && m_editable)
        finish();
}

void TfrmVhcDiscountFrame::btnDiscountModelChangeClick()
{
    beforeChange();
    // The whole list may differ after a change of model, so it is loaded again, and if the former
    // current item is gone the first one is selected.
    if (ChangeVhcDiscountModel(m_deal, QString()))
        finish();
}

void TfrmVhcDiscountFrame::btnDiscountUpClick()
{
    beforeChange();
    // The exchange is done by the stored procedure, and finish then reads the rows in their new
    // POSITION order. When nothing was moved the host's after-change callback isn't called.
    if (MoveVhcRowUp(qry_discount.get(), *sp_discount_xchg))
        finish();
}

void TfrmVhcDiscountFrame::btnDiscountDownClick()
{
    beforeChange();
    // Works as the move up does, through the same exchange procedure; the row current at the
    // reload is found by ID and so stays selected at its new place.
    if (MoveVhcRowDown(qry_discount.get(), *sp_discount_xchg))
        finish();
}
