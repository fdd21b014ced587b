/*
 * Edits one sale line of a voucher still being written, in a dialog seeded from the request m_r,
 * which also takes the results. Choosing a part fills the price, VAT and discount fields, loads
 * the stock rows it can be sold from, and ends in Calculate, which derives the line's net, VAT and
 * currency amounts. Moving between stock rows changes store, cost price and perhaps discount, then
 * recalculates. OK runs Verify, stores the line through Tdata_mod and refreshes the caller's list.
 * Two shared flags steer this: m_busy keeps the field handlers quiet while code fills fields, and
 * m_stockBound says whether the line takes from a stock row at all.
 */
#include "parts/documents/saleline/sellitem.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "framework/sessionvalues.h"
#include "invoicing/core/selltotals.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsservices.h"
#include "parts/common/supordertypes.h"
#include "parts/core/buyerorder.h"
#include "parts/core/saleline.h"
#include "parts/receipt/supordsearch.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/partselection.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPalette>
#include <QScopeGuard>

#include <utility>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using qiro::Decimal;
namespace inv = qiro::invoicing;
using qiro::parts::LineNum;
using qiro::parts::SetLineNum;
namespace pc = qiro::parts;

namespace {

// A quantity above what the stock row gives: the refusal names how much is free there.
QString siQuantityRefusalText(int refusal, const pc::TSaleQuantityCheck &check)
{
    // Refusal 1003627 concerns the service minimum, so it gets a sentence without a figure. Any
    // other code falls through to the text with the available quantity, so a new refusal code that
    // needs other words must be handled before that return.
    if (refusal == 1003627)
        return GetLangText(1003627, QStringLiteral("Szerviz minimum alá nem értékesíthet!"));
    return AdvFormat(GetLangText(9517604, QStringLiteral("A mennyiség nem megfelelő! Szabad mennyiség: %s")),
                     {FormatNumberText(QStringLiteral(",0.###"), pc::SaleLineQuantityAvailable(check).ToDouble())});
}

// Used by both the quantity field's own handler and Verify, so that a negative quantity is refused
// with the same words while typing and at OK.
void siRefuseNegative(QWidget *quantity)
{
    qiro::parts::RefuseLine(9517605, "Negatív mennyiség nem adható meg!", quantity);
}

// Works on the widget's own palette but takes the normal colours from the application palette, so
// switching red off restores the usual colour however often it was switched on. Both roles are set
// because Qt draws the text of edit fields with Text and that of labels with WindowText.
void siRed(QWidget *w, bool red)
{
    QPalette p = w->palette();
    const QPalette base = QApplication::palette();
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : base.color(QPalette::Text));
    p.setColor(QPalette::WindowText, red ? QColor(Qt::red) : base.color(QPalette::WindowText));
    w->setPalette(p);
}

// Rounds through double because the shared rounding of Tdata_mod works on doubles. Calculate hands
// this function to SaleLineValues and setCurrencyPriceFromUnitPrice calls it directly, so line
// amounts and the currency price follow one rounding rule. The number of decimals comes first, the
// value second.
Decimal siRound(int decimals, const Decimal &value)
{
    return Decimal::FromDouble(Tdata_mod::RoundDecimals(decimals, value.ToDouble()));
}

// The system parameter is passed to the conversions in both directions, to the voucher's currency
// and back. Both must use the same setting, or a price converted there and back would not return
// to where it started. Without a data module the rate counts as not inverse.
bool siInverseRate()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("inverse_rate"));
}

} // namespace

// Works in a fixed order: create the widgets, lay them out, complete the request from the
// database, fill the fields, load the stock rows, calculate, and connect the field handlers last.
// Filling a field therefore cannot start a handler that would recalculate or overwrite what the
// request brought. A new field should be filled before the connections are made.
Tsell_item_frm::Tsell_item_frm(TSaleArticleItemRequest &request, QWidget *owner) : TZForm(owner), m_r(request)
{
    SetName(QStringLiteral("sell_item_frm"));
    setWindowTitle(GetLangText(1003031, QStringLiteral("Sale article item")));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Held until the fields are filled. ItemTypeChanged is called from this constructor and skips
    // its "may not be ordered" refusal while the flag is set, so opening an existing line neither
    // shows that message nor loses its part.
    m_busy = true;
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    // Decides whether the percentage stays visible once the discount has been folded into the unit
    // price. When it is off, the discount field is emptied on folding, and enableDiscount locks it
    // as long as the price differs from the list price.
    m_keepRate = dm && dm->GetSysParamFlag(QStringLiteral("discount_rate_if_discount_to_price"));
    // Lets LoadStockRows search by the typed part number when no part id is known; see listNumber
    // there.
    m_hospice = dm && dm->GetSysParamFlag(QStringLiteral("hospice"));
    m_store = std::make_unique<TZRpcClientDBQuery>();
    m_store->SetSession(qiro::masterdata::RegisterSession());
    // The grid reads the rows through this source, while the code reads the focused row directly
    // from m_store with storeValue.
    m_storeSource = std::make_unique<TDataSource>();
    m_storeSource->SetDataSet(m_store.get());

    ce_part = new TZComboEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    // The filter does the work a plain edit field lacks: Enter, the scanner's closing character
    // and leaving the field each start the part lookup, and OK stops being the default button
    // while the field has the focus.
    ce_part->installEventFilter(this);
    chk_by_name = new QCheckBox(GetLangText(1001039, QStringLiteral("Név szerint")), this);
    chk_by_name->setObjectName(QStringLiteral("chk_by_name"));
    CurrencyEdit6 = new QSpinBox(this);
    CurrencyEdit6->setObjectName(QStringLiteral("CurrencyEdit6"));
    CurrencyEdit6->setRange(0, 99999);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    dbc_unit = qiro::parts::LineUnitCombo(this);
    ne_q = qiro::parts::LineNumEdit(this, "ne_q", 3);
    ne_price = qiro::parts::LineAmountEdit(this, "ne_price");
    ne_sprice = qiro::parts::LineAmountEdit(this, "ne_sprice");
    ne_disc = qiro::parts::LineNumEdit(this, "ne_disc", 2);
    l_disc = new QLabel(GetLangText(1003020, QStringLiteral("Discount value")), this);
    chk_disc_toprice = new QCheckBox(GetLangText(1011517, QStringLiteral("Engedményt egységárra")), this);
    chk_disc_toprice->setObjectName(QStringLiteral("chk_disc_toprice"));
    ne_curr_price = qiro::parts::LineAmountEdit(this, "ne_curr_price");
    ne_curr_price_brutto = qiro::parts::LineAmountEdit(this, "ne_curr_price_brutto");
    l_def_dev = new QLabel(this);
    l_akt_dev = new QLabel(this);
    ce_disc = new QLineEdit(this);
    ce_disc->setObjectName(QStringLiteral("ce_disc"));
    ce_disc->setReadOnly(true);
    ne_taxrate = qiro::parts::LineNumEdit(this, "ne_taxrate", 2, true);
    ne_maxdisc = qiro::parts::LineNumEdit(this, "ne_maxdisc", 2, true);
    ne_freesum = qiro::parts::LineNumEdit(this, "ne_freesum", 3, true);
    ne_rowfree = qiro::parts::LineNumEdit(this, "ne_rowfree", 3, true);
    // Free quantities with the three decimals a quantity has, as the refusal writes them.
    for (TZCustomNumEdit *e : {ne_freesum, ne_rowfree})
        e->SetDisplayFormat(QStringLiteral(",0.###"));
    ne_listprice = qiro::parts::LineAmountEdit(this, "ne_listprice", true);
    ne_listprice_1 = qiro::parts::LineAmountEdit(this, "ne_listprice_1", true);
    l_listprice_1 = new QLabel(GetLangText(1012248, QStringLiteral("Act.price")), this);
    ne_servmin = qiro::parts::LineNumEdit(this, "ne_servmin", 3, true);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    CurrencyEdit7 = qiro::parts::LineNumEdit(this, "CurrencyEdit7", 3, true);
    e_ref_inv = new QLineEdit(this);
    e_ref_inv->setObjectName(QStringLiteral("e_ref_inv"));
    e_ref_inv->setReadOnly(true);
    chk_not_prev_invoice = new QCheckBox(GetLangText(1013199, QStringLiteral("Nincs előzmény számla")), this);
    chk_not_prev_invoice->setObjectName(QStringLiteral("chk_not_prev_invoice"));
    cxGrid1 = new TZcxGridDBTableView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The rows are for choosing, not editing: the focused one is the stock the line takes from.
    // Changing the focus runs StockRowChanged.
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The field names must match the column names of both stock queries in LoadStockRows, QUANTYTY
    // included. The SELL_PRICE column is shown or hidden there, depending on whether a partner
    // list row was found.
    for (const auto &[field, id, caption] :
         {std::tuple{"STOCKNAME", 1004383, "Store"}, std::tuple{"LOCATION", 1004384, "Locator"},
          std::tuple{"QUANTYTY", 1004385, "Quantity"}, std::tuple{"SELL_PRICE", 1012083, "Akciós ár"}}) {
        TZcxGridDBColumn *column = cxGrid1->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(GetLangText(id, QString::fromUtf8(caption)));
        // The price grouped with its two decimals, as every amount reads.
        if (QLatin1String(field) == QLatin1String("SELL_PRICE"))
            column->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    }
    cxGrid1->SetDataSource(m_storeSource.get());
    cxGrid1->installEventFilter(this);
    ne_part_cost = qiro::parts::LineAmountEdit(this, "ne_part_cost", true);
    ne_part_profit = qiro::parts::LineAmountEdit(this, "ne_part_profit", true);
    // Margin and profit percentages can be typed as well as read: their handlers turn the wanted
    // percentage into a discount on the list price. Calculate then writes the resulting
    // percentages back, so the figure shown may differ slightly from the typed one, the discount
    // being rounded to two decimals.
    ne_part_margin = qiro::parts::LineNumEdit(this, "ne_part_margin", 2);
    ne_part_margin->SetMaxValue(100);
    ne_part_profit_per = qiro::parts::LineNumEdit(this, "ne_part_profit_per", 2);
    ne_part_profit_per->SetMaxValue(100);
    rb_show_discount = NamedButton<TZButton>(this, "rb_show_discount", QStringLiteral("?"));
    // Qt makes push buttons in a dialog auto-default. Without this, Enter could open the discount
    // information instead of going to OK.
    rb_show_discount->setAutoDefault(false);
    e_project = new QLineEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    e_project->setReadOnly(true);
    e_project->installEventFilter(this);
    b_prjsel = NamedButton<TZButton>(this, "b_prjsel", QStringLiteral("..."));
    l_project = new QLabel(GetLangText(1000104, QStringLiteral("Project")), this);
    dbc_sprint_sale_type = new TZDBLookupComboBox(this);
    dbc_sprint_sale_type->setObjectName(QStringLiteral("dbc_sprint_sale_type"));
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        dbc_sprint_sale_type->SetListSource(lists->GetSprintSaleTypeDS());
    dbc_sprint_sale_type->SetKeyField(QStringLiteral("id"));
    dbc_sprint_sale_type->SetListField(QStringLiteral("description"));
    l_sprint_sale_type = new QLabel(GetLangText(1012867, QStringLiteral("Ford Sprint típus")), this);
    chk_dims_relevant = new QCheckBox(GetLangText(0, QStringLiteral("Dims nem releváns")), this);
    chk_dims_relevant->setObjectName(QStringLiteral("chk_dims_relevant"));
    // Filled further down, once the offered types are known. Whether this box is hidden matters
    // beyond the layout: currentItemType reads the box when it is shown and the request when it is
    // not.
    dbc_itemtype = new QComboBox(this);
    dbc_itemtype->setObjectName(QStringLiteral("dbc_itemtype"));
    l_itemtype = new QLabel(GetLangText(1003134, QStringLiteral("Item type")), this);
    dbc_lost_sale_type = new QComboBox(this);
    dbc_lost_sale_type->setObjectName(QStringLiteral("dbc_lost_sale_type"));
    l_lost_sale_type = new QLabel(GetLangText(1012313, QStringLiteral("Elveszett ügylet típus")), this);
    dbc_order_type = new QComboBox(this);
    dbc_order_type->setObjectName(QStringLiteral("dbc_order_type"));
    l_order_type = new QLabel(GetLangText(2300004, QStringLiteral("Szállítói Rendelés tipus")), this);
    chk_sellprice_1 = new QCheckBox(GetLangText(1011845, QStringLiteral("Eladás emelt áron")), this);
    chk_sellprice_1->setObjectName(QStringLiteral("chk_sellprice_1"));
    ne_add_charge = qiro::parts::LineNumEdit(this, "ne_add_charge", 2, true);
    ce_supplier = new TZComboEdit(this);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    l_supplier = new QLabel(GetLangText(1003049, QStringLiteral("Supplier")), this);
    bOk = NamedButton<TZButton>(this, "bOk", 1000035, "Ok");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000036, "Cancel");

    auto *partRow = new QHBoxLayout;
    partRow->addWidget(ce_part, 1);
    partRow->addWidget(chk_by_name);
    auto *form = new QFormLayout;
    form->addRow(GetLangText(1003001, QStringLiteral("Item num.")), CurrencyEdit6);
    form->addRow(l_itemtype, dbc_itemtype);
    form->addRow(l_lost_sale_type, dbc_lost_sale_type);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(dbc_order_type, 1);
    typeRow->addWidget(chk_sellprice_1);
    typeRow->addWidget(ne_add_charge);
    form->addRow(l_order_type, typeRow);
    form->addRow(l_supplier, ce_supplier);
    form->addRow(GetLangText(1000389, QStringLiteral("Cikkszám")), partRow);
    form->addRow(GetLangText(1003005, QStringLiteral("Quantity")), ne_q);
    form->addRow(GetLangText(0, QStringLiteral("Menny. egység")), dbc_unit);
    form->addRow(GetLangText(1003004, QStringLiteral("Netto price")), ne_price);
    form->addRow(GetLangText(1002280, QStringLiteral("Br. Price")), ne_sprice);
    form->addRow(l_listprice_1, ne_listprice_1);
    auto *discRow = new QHBoxLayout;
    discRow->addWidget(ne_disc, 1);
    discRow->addWidget(rb_show_discount);
    form->addRow(l_disc, discRow);
    form->addRow(QString(), chk_disc_toprice);
    auto *currRow = new QHBoxLayout;
    currRow->addWidget(ne_curr_price, 1);
    currRow->addWidget(ne_curr_price_brutto, 1);
    currRow->addWidget(l_akt_dev);
    form->addRow(l_def_dev, currRow);
    form->addRow(GetLangText(1003003, QStringLiteral("Memo")), Edit1);
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(e_project, 1);
    projectRow->addWidget(b_prjsel);
    form->addRow(l_project, projectRow);
    form->addRow(l_sprint_sale_type, dbc_sprint_sale_type);
    form->addRow(QString(), chk_dims_relevant);
    auto *refRow = new QHBoxLayout;
    refRow->addWidget(e_ref_inv, 1);
    refRow->addWidget(chk_not_prev_invoice);
    form->addRow(GetLangText(1003494, QStringLiteral("Eredeti számla")), refRow);
    auto *data = new QGroupBox(GetLangText(1003472, QStringLiteral("Parts data")), this);
    data->setObjectName(QStringLiteral("ZGroupBox1"));
    auto *dataForm = new QFormLayout(data);
    // Kept as a member, unlike most captions, because the handler below colours it when the
    // discount name changes.
    l_disc_group = new QLabel(GetLangText(1003019, QStringLiteral("Discount group")), data);
    dataForm->addRow(l_disc_group, ce_disc);
    // The caption says a discount group is in force.
    connect(ce_disc, &QLineEdit::textChanged, this,
            [this](const QString &name) { siRed(l_disc_group, !name.trimmed().isEmpty()); });
    dataForm->addRow(GetLangText(1003011, QStringLiteral("Tax rate")), ne_taxrate);
    dataForm->addRow(GetLangText(1003376, QStringLiteral("Max discount")), ne_maxdisc);
    dataForm->addRow(GetLangText(1003375, QStringLiteral("Free store summa")), ne_freesum);
    // The chosen row's figure under the caption a refused quantity names it by.
    dataForm->addRow(GetLangText(9517647, QStringLiteral("Szabad mennyiség")), ne_rowfree);
    dataForm->addRow(GetLangText(1011210, QStringLiteral("Act.price")), ne_listprice);
    dataForm->addRow(GetLangText(1003618, QStringLiteral("Szerviz minimum")), ne_servmin);
    dataForm->addRow(GetLangText(1003736, QStringLiteral("Elabe")), ne_part_cost);
    dataForm->addRow(GetLangText(2001424, QStringLiteral("Nyereség")), ne_part_profit);
    dataForm->addRow(GetLangText(2002545, QStringLiteral("Árrés %")), ne_part_margin);
    dataForm->addRow(GetLangText(1005507, QStringLiteral("Nyereség %")), ne_part_profit_per);
    auto *order = new QGroupBox(GetLangText(1003473, QStringLiteral("Order data")), this);
    // takeOpenBuyerOrder finds the box by this object name to show it later, so the two strings
    // must stay the same.
    order->setObjectName(QStringLiteral("ZGroupBox2"));
    auto *orderForm = new QFormLayout(order);
    orderForm->addRow(GetLangText(1003010, QStringLiteral("Order number")), Edit3);
    orderForm->addRow(GetLangText(1003014, QStringLiteral("Order q.")), CurrencyEdit7);
    // Starts hidden and appears once the line belongs to a buyer's order, either from the request
    // or picked in takeOpenBuyerOrder.
    order->setVisible(false);
    auto *top = new QHBoxLayout;
    top->addLayout(form, 3);
    auto *side = new QVBoxLayout;
    side->addWidget(data);
    side->addWidget(order);
    top->addLayout(side, 2);
    auto *all = new QVBoxLayout;
    all->addLayout(top);
    all->addWidget(cxGrid1, 1);
    inv::LayOutFormAndButtons(this, all, bOk, b_cancel);
    resize(760, 620);
    // Cost, profit and margin only for those who may see purchase prices.
    const bool costs = HasRight(QStringLiteral("can_view_beszerzar"), false);
    // The caption is looked up through the form layout, since no pointer to it is kept, and hidden
    // with its field. Calculate goes on filling these fields when they are hidden, so the
    // arithmetic does not depend on the right.
    for (TZCustomNumEdit *e : {ne_part_cost, ne_part_profit, ne_part_margin, ne_part_profit_per}) {
        e->setVisible(costs);
        if (QWidget *label = dataForm->labelForField(e))
            label->setVisible(costs);
    }
    // Restores the "by name" choice of the part search; the destructor stores it again.
    if (dm)
        dm->LoadArtSearchByName(chk_by_name);

    // The line as the caller gives it; a changed line of the voucher is read from it.
    if (m_r.itemId > 0 && m_r.partId <= 0) {
        // A caller may pass just the id of a stored line. The part id is the sign of that: with an
        // id but no part, the request is filled from the stored row, while a caller that passes
        // the part is taken at its word. The map is read with upper-case keys, and
        // DICOUNT_TO_PRICE is the column's spelling in the query.
        const QVariantMap item = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select i.art_id, i.item_no, i.quantity, i.price, i.discount, i.discount_id, i.tax_id, "
                           "i.tax_rate, i.memo, i.unit_id, i.from_type, i.from_id, i.curr_price, "
                           "i.dicount_to_price, i.buyer_order, a.art_number || ' ' || i.description part_text, "
                           "a.artgroup_id, a.list_price from move_temp_item i left join article a on a.art_id = "
                           "i.art_id where i.temp_id = :t"),
            {{QStringLiteral("t"), m_r.itemId}});
        m_r.partId = item.value(QStringLiteral("ART_ID")).toInt();
        m_r.itemNo = item.value(QStringLiteral("ITEM_NO")).toInt();
        m_r.quantity = item.value(QStringLiteral("QUANTITY")).toDouble();
        m_r.unitPrice = item.value(QStringLiteral("PRICE")).toDouble();
        m_r.discountPercent = item.value(QStringLiteral("DISCOUNT")).toDouble();
        m_r.discountId = item.value(QStringLiteral("DISCOUNT_ID")).toInt();
        m_r.vatId = item.value(QStringLiteral("TAX_ID")).toInt();
        m_r.vatRate = item.value(QStringLiteral("TAX_RATE")).toDouble();
        m_r.memo = item.value(QStringLiteral("MEMO")).toString();
        m_r.unitId = item.value(QStringLiteral("UNIT_ID")).toInt();
        // This column has two meanings. For item type 4 write stores the lost sale type in it,
        // otherwise the store type. The code below tells them apart by the item type before using
        // the value.
        m_r.storeType = item.value(QStringLiteral("FROM_TYPE")).toInt();
        m_r.stockId = item.value(QStringLiteral("FROM_ID")).toInt();
        m_r.currencyUnitPrice = item.value(QStringLiteral("CURR_PRICE")).toDouble();
        // The column is a flag held as text: anything but an empty value means yes.
        m_r.discountIntoUnitPrice = !item.value(QStringLiteral("DICOUNT_TO_PRICE")).toString().isEmpty();
        m_r.buyerOrderId = item.value(QStringLiteral("BUYER_ORDER")).toInt();
        m_r.partText = item.value(QStringLiteral("PART_TEXT")).toString();
        m_r.partGroupId = item.value(QStringLiteral("ARTGROUP_ID")).toInt();
        m_r.listPrice = item.value(QStringLiteral("LIST_PRICE")).toDouble();
        m_r.stockBound = m_r.storeType > 0;
    }
    if (m_r.tempHeadId > 0 && (m_r.customerId <= 0 || m_r.itemNo <= 0 || m_r.voucherCurrency.isEmpty())) {
        const QVariantMap head = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select h.customer, h.rate, (select nvl(max(i.item_no), 0) + 1 from move_temp_item i "
                           "where i.temp_head_id = h.temp_head_id) next_no, (select c.iso_code from currency c "
                           "where c.currency_id = h.currency_id) iso from move_temp_head h where h.temp_head_id = :h"),
            {{QStringLiteral("h"), m_r.tempHeadId}});
        if (m_r.customerId <= 0)
            m_r.customerId = head.value(QStringLiteral("CUSTOMER")).toInt();
        if (m_r.itemNo <= 0)
            m_r.itemNo = head.value(QStringLiteral("NEXT_NO")).toInt();
        if (m_r.voucherCurrency.isEmpty())
            m_r.voucherCurrency = head.value(QStringLiteral("ISO")).toString();
        // Unlike the values above, a positive rate on the head replaces the caller's, since it
        // comes from the same row as the currency. A missing or zero rate leaves the caller's in
        // force.
        if (head.value(QStringLiteral("RATE")).toDouble() > 0)
            m_r.exchangeRate = head.value(QStringLiteral("RATE")).toDouble();
    }
    // A new line is taken to draw on stock whatever the caller says; a stored one keeps the
    // setting it came with.
    if (m_r.itemId == 0)
        m_r.stockBound = true;
    m_stockBound = m_r.stockBound;
    m_rate = Decimal::FromDouble(m_r.exchangeRate);
    const QString home = dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
    l_def_dev->setText(home);
    l_akt_dev->setText(m_r.voucherCurrency);
    // The currency price fields appear when the voucher's currency is known and differs from the
    // home currency. With an unknown currency they stay hidden, though
    // setCurrencyPriceFromUnitPrice still fills them, since write stores the currency price as
    // well.
    const bool foreign = !m_r.voucherCurrency.isEmpty() && m_r.voucherCurrency != home;
    for (QWidget *w : std::initializer_list<QWidget *>{ne_curr_price, ne_curr_price_brutto, l_akt_dev, l_def_dev})
        w->setVisible(foreign);
    CurrencyEdit6->setValue(m_r.itemNo);
    // A new line can be given any number; a stored one only if the caller allows it. bOkClick
    // compares the field with m_r.itemNo and reports a change through itemNoChanged.
    CurrencyEdit6->setEnabled(m_r.itemNoEditable || m_r.itemId == 0);
    ce_part->setText(m_r.partText);
    Edit1->setText(m_r.memo);
    if (m_r.unitId > 0)
        dbc_unit->SetKeyValue(m_r.unitId);
    SetLineNum(ne_price, Decimal::FromDouble(m_r.unitPrice));
    // The price the line opened with is remembered because Verify passes it to the price and
    // discount check along with the current one.
    m_initialPrice = Decimal::FromDouble(m_r.unitPrice);
    chk_disc_toprice->setChecked(m_r.discountIntoUnitPrice);
    SetLineNum(ne_curr_price, Decimal::FromDouble(m_r.currencyUnitPrice));
    SetLineNum(ne_disc, Decimal::FromDouble(m_r.discountPercent));
    // Unticking "discount into price" puts this percentage back in the discount field. Zero is
    // taken as "not given by the caller", so the line's own discount is used.
    if (m_r.keptDiscountPercent == 0)
        m_r.keptDiscountPercent = m_r.discountPercent;
    if (dm && m_r.discountId != 0)
        ce_disc->setText(dm->GetStockDiscountName(m_r.discountId));
    SetLineNum(ne_taxrate, Decimal::FromDouble(m_r.vatRate));
    SetLineNum(ne_q, Decimal::FromDouble(m_r.quantity));
    SetLineNum(ne_listprice, Decimal::FromDouble(m_r.listPrice));
    SetLineNum(ne_listprice_1, Decimal::FromDouble(m_r.listPrice));
    // A second copy of the list price for view mode: the "Parts data" box that normally shows it
    // is hidden there.
    ne_listprice_1->setVisible(!m_r.editable);
    l_listprice_1->setVisible(!m_r.editable);
    SetLineNum(ne_freesum, Decimal::FromDouble(m_r.freeQuantity));
    e_ref_inv->setText(m_r.originalInvoiceText);
    chk_not_prev_invoice->setChecked(m_r.noPreviousInvoice);
    if (dm)
        SetLineNum(ne_maxdisc, Decimal::FromDouble(dm->GetMaxDiscountForGroup(m_r.partGroupId)));
    const bool projects = dm && dm->GetSysParamFlag(QStringLiteral("project_exists"));
    for (QWidget *w : std::initializer_list<QWidget *>{e_project, b_prjsel, l_project})
        w->setVisible(projects);
    if (projects && !m_r.projectGuid.trimmed().isEmpty())
        e_project->setText(TNeighbourServices::GetProjectName(m_r.projectGuid));
    // The discount field is missing from this list on purpose: enableDiscount, called next,
    // decides on it from more conditions than the price right.
    for (QWidget *w : std::initializer_list<QWidget *>{ne_price, ne_sprice, ne_curr_price, ne_curr_price_brutto,
                                                       dbc_unit, chk_disc_toprice})
        w->setEnabled(m_r.pricesEditable);
    enableDiscount();
    showDiscountState();
    // The item types offered: the caller's of 1, 3, 4 and 6, or those four.
    const QList<int> offered{1, 3, 4, 6};
    QList<int> types;
    // An active list from the caller narrows the types but cannot add to the four known here. If
    // it contains none of them the box stays empty; when such a box is shown, the item type
    // becomes 0 and Verify refuses the line.
    if (m_r.allowedItemTypes && m_r.allowedItemTypes->Active()) {
        const TField *id = m_r.allowedItemTypes->FindField(QStringLiteral("ID"));
        // The id column may come under either of two names. With neither, the loop below does not
        // run and no type is offered.
        if (!id)
            id = m_r.allowedItemTypes->FindField(QStringLiteral("TEMPTYPE_ID"));
        for (int r = 0; id && r < m_r.allowedItemTypes->RecordCount(); ++r)
            if (offered.contains(m_r.allowedItemTypes->ValueAt(r, id).toInt()))
                types << m_r.allowedItemTypes->ValueAt(r, id).toInt();
    } else {
        types = offered;
    }
    // Names are collected first and matched afterwards, so the box keeps the order of the offered
    // types, not that of the lookup list.
    QMap<int, QString> typeNames;
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance()) {
        if (TDataSource *all = lists->GetMoveTempTypeDS(QString()); all && all->DataSet()) {
            TDataSet *set = all->DataSet();
            const TField *id = set->FindField(QStringLiteral("ID"));
            const TField *name = set->FindField(QStringLiteral("DESCRIPTION"));
            for (int r = 0; id && name && r < set->RecordCount(); ++r)
                typeNames.insert(set->ValueAt(r, id).toInt(), set->ValueAt(r, name).toString());
        }
        if (TDataSource *lost = lists->GetLostSaleTypeDS(); lost && lost->DataSet()) {
            TDataSet *set = lost->DataSet();
            const TField *id = set->FindField(QStringLiteral("ID"));
            const TField *name = set->FindField(QStringLiteral("DESCRIPTION"));
            // The empty first entry with value 0 stands for "nothing chosen". ItemTypeChanged
            // looks for that 0 before it preselects a lost sale type, and OrderTypeChanged treats
            // 0 in the order type box as no special order type.
            dbc_lost_sale_type->addItem(QString(), 0);
            for (int r = 0; id && name && r < set->RecordCount(); ++r)
                dbc_lost_sale_type->addItem(set->ValueAt(r, name).toString(), set->ValueAt(r, id));
        }
        if (TDataSource *orders = lists->GetBuyerOrderTypeDS(0, QString(), QString()); orders && orders->DataSet()) {
            TDataSet *set = orders->DataSet();
            const TField *id = set->FindField(QStringLiteral("ID"));
            const TField *name = set->FindField(QStringLiteral("DESCRIPTION"));
            dbc_order_type->addItem(QString(), 0);
            for (int r = 0; id && name && r < set->RecordCount(); ++r)
                dbc_order_type->addItem(set->ValueAt(r, name).toString(), set->ValueAt(r, id));
        }
    }
    // A type missing from the lookup list is still offered, under its number: type 6 without a
    // name reads "6".
    for (int type : types)
        dbc_itemtype->addItem(typeNames.value(type, QString::number(type)), type);
    const int typeIndex = dbc_itemtype->findData(m_r.itemType);
    dbc_itemtype->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);
    // bOkClick asks for confirmation when the type at OK differs from this one. ce_partButtonClick
    // moves the value along when the user has already agreed to turn the line into an ordered
    // item.
    m_initialItemType = m_r.itemType;
    // A line of a buyer's order keeps its type, so no choice is shown for it. Once the box is
    // hidden, currentItemType returns the request's type.
    const bool typeChoice = m_r.restrictItemTypes && m_r.buyerOrderId <= 0;
    dbc_itemtype->setVisible(typeChoice);
    l_itemtype->setVisible(typeChoice);
    if (m_r.itemType == 4) {
        const int lost = dbc_lost_sale_type->findData(m_r.storeType);
        dbc_lost_sale_type->setCurrentIndex(lost >= 0 ? lost : 0);
    }
    if (m_r.supplierId > 0)
        ce_supplier->setText(inv::CustomerName(m_r.supplierId));
    m_onPriceList = m_r.onSupplierPriceList;
    // For item type 4 the request's store type holds the lost sale type, which must not be
    // mistaken for a stock. Both values start at 0 then.
    m_storeType = m_r.itemType == 4 ? 0 : m_r.storeType;
    m_stockId = m_r.itemType == 4 ? 0 : m_r.stockId;
    // The fallback when LoadStockRows has no current stock to look for, for instance after a load
    // that found no row has cleared m_stockId.
    m_defaultStockId = m_r.stockId;
    if (m_r.partId > 0 && dm)
        dm->OpenArtUnits(m_r.partId, 0, QString());
    if (!m_r.editable) {
        bOk->hide();
        data->hide();
        // findChildren goes down the whole tree, but only direct children of the dialog are
        // touched. Qt disables the contents of a disabled widget with it, so this is enough.
        // Labels stay enabled to remain readable, and Cancel stays as the way out.
        for (QWidget *w : findChildren<QWidget *>())
            if (w != b_cancel && !qobject_cast<QLabel *>(w) && w->parentWidget() == this)
                w->setEnabled(false);
    }
    // Remains zero without a buyer's order, and the addition to the free stock further down is
    // skipped then.
    Decimal reserved;
    if (m_r.buyerOrderId > 0) {
        const QVariantMap o = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select prefix_str(h.order_prefix, h.order_year, h.order_serial) || ' - ' || "
                           "nvl(h.cus_ord_num, '') ordnum, b.reserved_quantity from buyer_order b join "
                           "buyer_order_head h on h.buyer_order_head_id = b.buyer_order_head_id where "
                           "b.buyer_order_id = :bordid"),
            {{QStringLiteral("bordid"), m_r.buyerOrderId}});
        Edit3->setText(o.value(QStringLiteral("ORDNUM")).toString());
        // The reserved quantity is shown in the order box and also counted as available to this
        // line: with 4 free and 3 reserved, the free stock field ends at 7, and a quantity of 7
        // can be checked against it.
        reserved = Decimal::FromVariant(o.value(QStringLiteral("RESERVED_QUANTITY")));
        SetLineNum(CurrencyEdit7, reserved);
        order->setVisible(!Edit3->text().trimmed().isEmpty());
    }
    // What the order reserved for the line is stock it may take besides the free stock.
    // (The voucher's own unwritten lines hold no stock, so a changed line's quantity is
    // free already and is not added again.)
    if (m_r.itemType == 1 && m_stockBound && !reserved.IsZero())
        SetLineNum(ne_freesum, Decimal::FromDouble(m_r.freeQuantity) + reserved);
    // A line bound to an order, a tender or a store move keeps its part.
    if (m_r.buyerOrderId > 0 || m_r.tenderId > 0 || m_r.storeMoveId > 0 || m_r.originalItemId < 0)
        ce_part->setEnabled(false);
    // The store move fixes both how much is moved and from where, so neither the quantity nor the
    // stock row may be changed here. With the quantity field disabled, Verify skips its quantity
    // tests.
    if (m_r.storeMoveId > 0) {
        ne_q->setEnabled(false);
        cxGrid1->setEnabled(false);
    }
    // Must come before the order type and surcharge are restored: it shows or hides their fields,
    // preselects a default order type for lines without one, and clears the surcharge on lines
    // that are not ordered items.
    ItemTypeChanged();
    // The order type handler is not connected yet, so selecting the stored type does not run
    // OrderTypeChanged. That would read the list price again and replace the price the line was
    // stored with.
    if (m_r.supplierOrderTypeId > 0) {
        const int index = dbc_order_type->findData(m_r.supplierOrderTypeId);
        if (index >= 0)
            dbc_order_type->setCurrentIndex(index);
        chk_sellprice_1->setChecked(m_r.sellAtRaisedPrice);
    }
    if (m_r.itemId > 0)
        SetLineNum(ne_add_charge, Decimal::FromDouble(m_r.surchargePercent));
    ne_add_charge->setVisible(!LineNum(ne_add_charge).IsZero());
    // Puts the classification fields at their defaults for the part. The stored values are set
    // after it, since this call would overwrite them.
    setMakeClassification();
    // isVisibleTo is used because the dialog is not on screen yet: isVisible would be false for
    // each child here, and the stored classification would not be restored.
    if (dbc_sprint_sale_type->isVisibleTo(this) && m_r.sprintSaleTypeId > 0)
        dbc_sprint_sale_type->SetKeyValue(m_r.sprintSaleTypeId);
    else if (chk_dims_relevant->isVisibleTo(this))
        chk_dims_relevant->setChecked(m_r.sprintSaleTypeId > 1);
    m_busy = false;
    if (m_r.editable) {
        // Keeps StockRowChanged from fetching the stock's discount during this first load, so that
        // an opened line shows the discount it was given and not today's one.
        m_initialising = true;
        run([this] { LoadStockRows(); });
        m_initialising = false;
    }
    // Called once more because the stock load can end early without calculating, for instance on a
    // line not bound to stock, and view mode does not load rows at all.
    Calculate();

    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { run([this] { ce_partButtonClick(); }); });
    // Typing over the part text means another part, so what was derived from the old one is
    // dropped, and the line counts as stock-bound again. With no id left, leaving the field or
    // pressing Enter looks the new text up. Qt emits textEdited for the user's typing but not for
    // setText, so filling the field from code does not clear the ids.
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        if (m_busy)
            return;
        m_r.partId = 0;
        m_menuHeadId = 0;
        m_supplierPartId = 0;
        m_r.priceMultiplierId = 0;
        m_r.referenceSupplierPrice = 0;
        m_r.itemDate = QDate();
        m_stockBound = true;
        setMakeClassification();
    });
    connect(cxGrid1, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { run([this] { StockRowChanged(); }); });
    // While a net price is typed, the gross and currency prices follow it: 1000 at 27 % VAT shows
    // 1270. A typed price no longer comes from a price multiplier, so the multiplier and its
    // reference price are dropped.
    connect(ne_price, &QLineEdit::textEdited, this, [this] {
        if (m_busy)
            return;
        m_busy = true;
        SetLineNum(ne_sprice, LineNum(ne_price).Abs() * (Decimal(1) + LineNum(ne_taxrate) / Decimal(100)));
        m_r.priceMultiplierId = 0;
        m_r.referenceSupplierPrice = 0;
        // Unticked while m_busy is set. Otherwise the box's own handler would run and put the list
        // price over the price being typed.
        chk_disc_toprice->setChecked(false);
        setCurrencyPriceFromUnitPrice();
        m_busy = false;
    });
    // The sign is dropped here, when the field is left, not during typing. A price that differs
    // from the list price marks the line as having a hand discount, unless the difference comes
    // from a discount folded into the price.
    connect(ne_price, &QLineEdit::editingFinished, this, [this] {
        SetLineNum(ne_price, LineNum(ne_price).Abs());
        if (m_r.pricesEditable && !chk_disc_toprice->isChecked() &&
            LineNum(ne_listprice) != LineNum(ne_price))
            setHandDiscount(true);
        Calculate();
    });
    // Works backwards from the gross price: 1270 at 27 % gives 1270 / 127 * 100 = 1000 net.
    // Nothing is done when the focus goes to Cancel, as the dialog is about to close.
    connect(ne_sprice, &QLineEdit::editingFinished, this, [this] {
        if (m_busy || b_cancel->hasFocus())
            return;
        m_busy = true;
        const Decimal gross = LineNum(ne_sprice).Abs();
        SetLineNum(ne_price, gross / (LineNum(ne_taxrate) + Decimal(100)) * Decimal(100));
        SetLineNum(ne_curr_price,
                   inv::ConvertToCurrency(LineNum(ne_price), m_rate, siInverseRate()).Rounded(2));
        m_busy = false;
        if (m_r.pricesEditable && !chk_disc_toprice->isChecked() &&
            LineNum(ne_listprice) != LineNum(ne_price))
            setHandDiscount(true);
        Calculate();
    });
    // The chain runs from currency gross to currency net and then, through the rate, to the home
    // unit price. setUnitPriceFromCurrencyPrice reads ne_curr_price, so that field has to be set
    // first.
    connect(ne_curr_price_brutto, &QLineEdit::editingFinished, this, [this] {
        if (m_busy || b_cancel->hasFocus())
            return;
        m_busy = true;
        const Decimal gross = LineNum(ne_curr_price_brutto).Abs();
        SetLineNum(ne_curr_price, gross / (LineNum(ne_taxrate) + Decimal(100)) * Decimal(100));
        setUnitPriceFromCurrencyPrice();
        m_busy = false;
        Calculate();
    });
    connect(ne_curr_price, &QLineEdit::textEdited, this, [this] {
        if (m_busy)
            return;
        m_busy = true;
        setUnitPriceFromCurrencyPrice();
        m_busy = false;
    });
    // Any typed percentage other than zero makes it a hand discount, zero removes it. With the
    // discount folded into the price, the price is worked out again from the list price and not
    // from the current price, so repeated typing does not pile one reduction on another.
    connect(ne_disc, &QLineEdit::textEdited, this, [this] {
        if (m_busy)
            return;
        setHandDiscount(!LineNum(ne_disc).IsZero());
        if (chk_disc_toprice->isChecked()) {
            m_busy = true;
            SetLineNum(ne_price, pc::DiscountedUnitPrice(LineNum(ne_listprice), LineNum(ne_disc)));
            setCurrencyPriceFromUnitPrice();
            m_busy = false;
        }
        Calculate();
    });
    connect(ne_disc, &QLineEdit::editingFinished, this, [this] {
        // Once the discount has been folded into the price the field is disabled and shows
        // no rate; the focus it loses then must not price the line from that empty rate.
        if (m_r.editable && chk_disc_toprice->isChecked() && ne_disc->isEnabled()) {
            SetLineNum(ne_price, pc::DiscountedUnitPrice(LineNum(ne_listprice), LineNum(ne_disc)));
            setCurrencyPriceFromUnitPrice();
        }
        Calculate();
    });
    // Ticking remembers the percentage, reduces the price from the list price and, unless
    // m_keepRate is set, empties the discount field. Unticking goes back to the list price and the
    // remembered percentage. With 10 in the field, ticking stores 10 and shows 0; unticking shows
    // 10 again beside the full list price.
    connect(chk_disc_toprice, &QCheckBox::toggled, this, [this](bool folded) {
        if (m_busy)
            return;
        m_busy = true;
        if (folded) {
            m_r.keptDiscountPercent = LineNum(ne_disc).ToDouble();
            SetLineNum(ne_price, pc::DiscountedUnitPrice(LineNum(ne_listprice), LineNum(ne_disc)));
            if (!m_keepRate)
                SetLineNum(ne_disc, Decimal());
        } else {
            SetLineNum(ne_price, LineNum(ne_listprice));
            SetLineNum(ne_disc, Decimal::FromDouble(m_r.keptDiscountPercent));
        }
        setCurrencyPriceFromUnitPrice();
        m_busy = false;
        // Comes after the prices are set, because enableDiscount compares the unit price with the
        // list price to decide whether the discount field is locked.
        enableDiscount();
        showDiscountState();
        Calculate();
    });
    // Turns a wanted margin into a discount, from the list price and the cost price of the focused
    // stock row. Setting the field from code does not emit textEdited, so the hand discount is
    // marked here explicitly. The profit handler below works the same way.
    connect(ne_part_margin, &QLineEdit::editingFinished, this, [this] {
        if (m_busy || !ne_part_margin->isEnabled())
            return;
        SetLineNum(
            ne_disc,
            pc::DiscountForMargin(LineNum(ne_listprice), m_costPrice, LineNum(ne_part_margin)).Rounded(2));
        setHandDiscount(!LineNum(ne_disc).IsZero());
        Calculate();
    });
    connect(ne_part_profit_per, &QLineEdit::editingFinished, this, [this] {
        if (m_busy || !ne_part_profit_per->isEnabled())
            return;
        SetLineNum(ne_disc,
                   pc::DiscountForProfit(LineNum(ne_listprice), m_costPrice, LineNum(ne_part_profit_per))
                       .Rounded(2));
        setHandDiscount(!LineNum(ne_disc).IsZero());
        Calculate();
    });
    connect(ne_q, &QLineEdit::editingFinished, this, [this] {
        if (m_busy)
            return;
        // A negative quantity where none is allowed is refused, not turned round.
        if (!m_r.negativeQuantitiesAllowed && LineNum(ne_q).Sign() < 0) {
            siRefuseNegative(ne_q);
            ne_q->selectAll();
            return;
        }
        // An early word on the stock, which OK checks again.
        if (m_stockBound && m_r.itemType == 1 && m_r.buyerOrderId <= 0 && m_store->Active() &&
            m_store->RecordCount() > 0 && !b_cancel->hasFocus()) {
            // Limited to stock lines without a buyer's order. It warns but leaves the quantity as
            // typed; the same check in Verify is the one that stops the line.
            const pc::TSaleQuantityCheck check = quantityCheck(LineNum(ne_q));
            const int refusal = pc::SaleLineQuantityRefusal(check);
            // The other refusal codes stay silent here and are dealt with in Verify.
            if (refusal == 1004387 || refusal == 1003627)
                AppMessageDlg(siQuantityRefusalText(refusal, check), mtWarning, mbOK);
        }
        Calculate();
    });
    // Converts the line to the newly chosen unit. m_r.unitId is the unit the fields are still in,
    // so it must be replaced only after the conversion. The guards leave out parts menus, lines
    // without a part and a unit that has not really changed.
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        Tdata_mod *dm = Tdata_mod::Instance();
        const int unit = dbc_unit->KeyValue().toInt();
        if (m_busy || !dm || m_menuHeadId > 0 || m_r.partId <= 0 || unit <= 0 || unit == m_r.unitId)
            return;
        const Decimal oldPrice = LineNum(ne_price);
        m_busy = true;
        dm->ApplyUnitChangeToItemEdits(m_r.partId, m_r.unitId, unit, ne_q, ne_price, ne_freesum);
        // The list price is scaled by the factor the unit price changed by: if the price goes from
        // 100 to 1200, a list price of 110 becomes 1320. With an old price of zero there is no
        // factor to derive, and the list price stays.
        if (!oldPrice.IsZero())
            SetLineNum(ne_listprice, LineNum(ne_listprice) * (LineNum(ne_price) / oldPrice));
        m_r.unitId = unit;
        m_busy = false;
        // The stock query takes the unit as a parameter, so the rows are read again. LoadStockRows
        // manages m_busy itself, which is why the flag is released before the call.
        run([this] { LoadStockRows(); });
        Calculate();
    });
    connect(dbc_itemtype, &QComboBox::currentIndexChanged, this, [this] { run([this] { ItemTypeChanged(); }); });
    connect(dbc_order_type, &QComboBox::currentIndexChanged, this, [this] { run([this] { OrderTypeChanged(); }); });
    // Shared by the button and by leaving the field with an unresolved name. If nobody is chosen,
    // neither the id nor the text changes.
    const auto chooseSupplier = [this] {
        QString text = ce_supplier->text();
        const int chosen = ChooseSellPartner(this, m_r.supplierId, text, 0);
        if (chosen > 0) {
            m_r.supplierId = chosen;
            ce_supplier->setText(text);
        }
    };
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, chooseSupplier);
    // The id is dropped at the first typed character, so that a supplier chosen earlier cannot be
    // saved under a different name.
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] { m_r.supplierId = 0; });
    // A typed name left without a supplier chosen is looked up.
    connect(ce_supplier, &QLineEdit::editingFinished, this, [this, chooseSupplier] {
        if (m_r.supplierId == 0 && !ce_supplier->text().trimmed().isEmpty() && !b_cancel->hasFocus())
            run(chooseSupplier);
    });
    connect(b_prjsel, &QPushButton::clicked, this, [this] {
        QString guid = m_r.projectGuid, name;
        if (!TNeighbourServices::SelectProject(this, 0, guid, name))
            return;
        m_r.projectGuid = guid;
        e_project->setText(name);
    });
    // The same condition that enables the button in showDiscountState. The "?" key also ends up
    // here, through click().
    connect(rb_show_discount, &QPushButton::clicked, this, [this] {
        if (m_r.discountId == 0 && m_r.priceMultiplierId == 0)
            return;
        TCustomerDiscountInfo info;
        info.owner = this;
        info.discountId = m_r.discountId;
        info.priceModelDiscountId = m_r.priceMultiplierId;
        info.itemDate = m_r.itemDate;
        info.referenceSupplierPrice = m_r.referenceSupplierPrice;
        TPartsServices::ShowCustomerDiscountInfo(info);
    });
    // Two codes act as buttons: "OK" and "CANCEL". Any other code is taken as a part number, but
    // only while the line has no part and the part field is open, so a stray scan does not replace
    // a chosen part.
    OnScan = [this](QObject *, const QString &code) {
        if (code == QLatin1String("OK")) {
            if (bOk->isEnabled() && bOk->isVisible())
                bOkClick();
        } else if (code == QLatin1String("CANCEL")) {
            reject();
        } else if (m_r.partId <= 0 && ce_part->isEnabled()) {
            ce_part->setText(code);
            run([this] { ce_partButtonClick(); });
        }
    };
    // Whole-scan recognition needs a prefix character. The suffix is useful without one:
    // eventFilter then treats it as the end of a code typed into the part field by the scanner.
    if (dm && dm->GetSysParamFlag(QStringLiteral("use_barcode"))) {
        const int prefix = dm->GetSysParamInt(QStringLiteral("barcode_prefix"));
        const int suffix = dm->GetSysParamInt(QStringLiteral("barcode_suffix"));
        if (prefix != 0) {
            SetScanPrefix(QString(QChar(prefix)));
            SetScanPostfix(QString(QChar(suffix)));
        }
        if (suffix != 0)
            m_barcodeSuffix = QChar(suffix);
    }
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The check box still exists at this point: Qt deletes child widgets in the base class destructor,
// which runs after this body.
Tsell_item_frm::~Tsell_item_frm()
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
}

void Tsell_item_frm::run(const std::function<void()> &work)
{
    TZAppEventsList::Run(this, work);
}

// Reads a column of the focused stock row. The grid's row number is translated to a data set
// position first, as the two orders may differ. With a closed query, no focused row or an unknown
// column it returns an empty QVariant, which callers see as 0 or an empty text; a store type of 0
// therefore means "no row".
QVariant Tsell_item_frm::storeValue(const char *field) const
{
    const int row = cxGrid1->FocusedRowIndex();
    if (!m_store->Active() || row < 0)
        return QVariant();
    const int position = cxGrid1->RowPosition(row);
    const TField *f = m_store->FindField(QString::fromLatin1(field));
    return f && position >= 0 && position < m_store->RecordCount() ? m_store->ValueAt(position, f) : QVariant();
}

// Collects what the quantity rules need from the focused row, the free stock and service minimum
// fields and the request. The quantity handler, Verify and showRowFree all build their check here,
// so the figure shown and the figure refused against agree.
pc::TSaleQuantityCheck Tsell_item_frm::quantityCheck(const Decimal &quantity) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    pc::TSaleQuantityCheck check;
    check.quantity = quantity;
    check.rowQuantity = Decimal::FromVariant(storeValue("QUANTYTY"));
    check.freeQuantity = LineNum(ne_freesum);
    check.serviceMinimum = LineNum(ne_servmin);
    check.quantityLimit = Decimal::FromDouble(m_r.quantityLimit);
    check.storeType = storeValue("STORETYPE_ID").toInt();
    // Going below the service minimum takes both the system-wide switch and the user's own right.
    check.mayUnderServiceMinimum = dm && dm->GetSysParamFlag(QStringLiteral("sell_under_service_min")) &&
                                   HasRight(QStringLiteral("sell_under_service_min"), false);
    return check;
}

void Tsell_item_frm::showRowFree()
{
    // Only a line that takes from a stock row has a row to name; the site's free stock
    // stands alone otherwise.
    const bool row = m_stockBound && m_r.itemType == 1 && m_r.buyerOrderId <= 0 && m_store->Active() &&
                     m_store->RecordCount() > 0 && cxGrid1->FocusedRowIndex() >= 0;
    // Zero is passed because no entered quantity is being judged here; the wanted result is what
    // the row has to offer.
    SetLineNum(ne_rowfree, row ? pc::SaleLineQuantityAvailable(quantityCheck(Decimal())) : Decimal());
    ne_rowfree->setVisible(row);
    if (auto *form = qobject_cast<QFormLayout *>(ne_rowfree->parentWidget()->layout()))
        if (QWidget *label = form->labelForField(ne_rowfree))
            label->setVisible(row);
}

// Sets the unit price from a new list price. With folding on, the price is reduced and the
// percentage then cleared unless m_keepRate is set, so the same discount does not stand beside a
// price that already contains it. The gross price is left to Calculate, which callers run
// afterwards, and they hold m_busy during this call.
void Tsell_item_frm::priceFromList(const Decimal &list)
{
    if (chk_disc_toprice->isChecked()) {
        SetLineNum(ne_price, pc::DiscountedUnitPrice(list, LineNum(ne_disc)));
        if (!m_keepRate)
            SetLineNum(ne_disc, Decimal());
    } else {
        SetLineNum(ne_price, list);
    }
    setCurrencyPriceFromUnitPrice();
}

// A rate of 0 or 1 means there is nothing to convert, and the currency price is a copy of the unit
// price. Otherwise the result is rounded to the currency's decimals, or two if the request gives
// none. The currency gross price follows: 100 at 27 % gives 127.
void Tsell_item_frm::setCurrencyPriceFromUnitPrice()
{
    const bool foreign = !m_rate.IsZero() && m_rate != Decimal(1);
    SetLineNum(ne_curr_price,
               foreign ? siRound(m_r.currencyDecimals > 0 ? m_r.currencyDecimals : 2,
                                 inv::ConvertToCurrency(LineNum(ne_price), m_rate, siInverseRate()))
                       : LineNum(ne_price));
    SetLineNum(ne_curr_price_brutto,
               LineNum(ne_curr_price) * (Decimal(1) + LineNum(ne_taxrate) / Decimal(100)));
}

// The opposite direction of setCurrencyPriceFromUnitPrice. It leaves ne_curr_price itself alone,
// because it runs while the user is typing there, and rewriting the field would disturb the entry.
// The caller holds m_busy and calls Calculate when the entry is finished.
void Tsell_item_frm::setUnitPriceFromCurrencyPrice()
{
    const Decimal currency = LineNum(ne_curr_price).Abs();
    SetLineNum(ne_curr_price_brutto, currency * (Decimal(1) + LineNum(ne_taxrate) / Decimal(100)));
    SetLineNum(ne_price, inv::ConvertFromCurrency(currency, m_rate, siInverseRate()).Rounded(2));
    SetLineNum(ne_sprice, LineNum(ne_price) * (Decimal(1) + LineNum(ne_taxrate) / Decimal(100)));
}

// Call this after the discount field has its new value, since showDiscountState colours the
// captions by what the field contains.
void Tsell_item_frm::setHandDiscount(bool hand)
{
    m_r.discountId = qiro::parts::ShowHandDiscount(ce_disc, hand);
    showDiscountState();
}

// The button depends on there being a discount group or price multiplier to explain, the red of
// the field and its caption on a percentage other than zero. The two can differ, for instance when
// a group's discount has been folded into the price and the percentage is empty.
void Tsell_item_frm::showDiscountState()
{
    const bool any = m_r.discountId != 0 || m_r.priceMultiplierId != 0;
    rb_show_discount->setEnabled(any);
    siRed(rb_show_discount, any);
    siRed(ne_disc, !LineNum(ne_disc).IsZero());
    siRed(l_disc, !LineNum(ne_disc).IsZero());
}

// The field is locked by any of three things: prices may not be edited, the maximum asked for
// group 0 is 0, or the discount is already in the price and its percentage is not kept. With a
// list price of 100 and the box ticked, a price of 90 locks the field, while a price of 100 leaves
// it open.
void Tsell_item_frm::enableDiscount()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool noDiscount = dm && dm->GetMaxDiscountForGroup(0) == 0;
    const bool folded =
        chk_disc_toprice->isChecked() && !m_keepRate && LineNum(ne_price) != LineNum(ne_listprice);
    ne_disc->setEnabled(m_r.pricesEditable && !noDiscount && !folded);
}

// Uses isHidden, not isVisible, because it is also called before the dialog is shown: isHidden
// reports whether the box itself was hidden, whatever the state of its parent.
int Tsell_item_frm::currentItemType() const
{
    return dbc_itemtype->isHidden() ? m_r.itemType : dbc_itemtype->currentData().toInt();
}

// Adapts the fields to the item type: order type, raised price, surcharge and supplier for type 3,
// the lost sale type for type 4. It also stores the type in the request, where Verify and write
// read it.
void Tsell_item_frm::ItemTypeChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    int type = currentItemType();
    // An ordered item only of a line that takes goods from a stock.
    if (!m_stockBound && type == 3) {
        // Without the blocker, setting the box back would start this method again from its own
        // signal. findData gives -1 when type 1 is not offered, and the first entry is taken then.
        const QSignalBlocker quiet(dbc_itemtype);
        dbc_itemtype->setCurrentIndex(std::max(0, static_cast<int>(dbc_itemtype->findData(1))));
        m_r.itemType = 1;
        return;
    }
    m_r.itemType = type;
    const int defaultType = dm ? dm->GetSysParamInt(QStringLiteral("default_sup_order_type")) : 0;
    const bool ordered = type == 3;
    // Order types are offered only where a default one is configured. Hiding the box has further
    // effects: OrderTypeChanged does nothing, and write stores no order type and no raised price.
    const bool typeShown = ordered && defaultType >= 1;
    dbc_order_type->setVisible(typeShown);
    l_order_type->setVisible(typeShown);
    chk_sellprice_1->setVisible(typeShown);
    if (typeShown) {
        // The part number is the first word of the part text: "AB12 Oil filter" gives "AB12". The
        // same cut is made wherever the number is needed, so the text must keep the number, a
        // space, then the description.
        if (m_r.partId > 0 || m_supplierPartId > 0)
            m_onPriceList = pc::IsArticleOnPriceList(m_r.partId, ce_part->text().section(u' ', 0, 0).trimmed());
        // Preselects the default for a line that brings no order type of its own. Once the dialog
        // is open, this selection runs OrderTypeChanged and can change the price.
        if (m_r.supplierOrderTypeId <= 0) {
            const int index = dbc_order_type->findData(defaultType);
            if (index >= 0)
                dbc_order_type->setCurrentIndex(index);
        }
    } else {
        // A surcharge belongs to an order type, so a line that is no longer ordered must not carry
        // one into write.
        SetLineNum(ne_add_charge, Decimal());
        ne_add_charge->setVisible(false);
    }
    const bool suppliers = ordered && dm && dm->GetSysParamFlag(QStringLiteral("sup_order_cus_enabled"));
    ce_supplier->setVisible(suppliers);
    l_supplier->setVisible(suppliers);
    const bool lost = type == 4;
    dbc_lost_sale_type->setVisible(lost);
    l_lost_sale_type->setVisible(lost);
    // A lost sale with nothing free gets lost sale type 1 as a suggestion, if that type exists and
    // the user has not chosen another.
    if (lost && dbc_lost_sale_type->currentData().toInt() == 0 && LineNum(ne_freesum).IsZero()) {
        const int first = dbc_lost_sale_type->findData(1);
        if (first >= 0)
            dbc_lost_sale_type->setCurrentIndex(first);
    }
    // An ordered part short of stock must be one that may be ordered.
    if (!m_busy && ordered && m_r.partId > 0 && LineNum(ne_freesum) < LineNum(ne_q) && dm &&
        !dm->IsBuyerOrderPermitted(m_r.partId)) {
        qiro::parts::RefuseLine(1003607, "A cikk nem rendelhető!", nullptr);
        // The text stays but the part is gone, so Verify refuses the line until a part is chosen
        // that may be ordered.
        m_r.partId = 0;
        ce_part->setFocus();
    }
    setMakeClassification();
}

// Applies the surcharge and the raised price of the chosen order type by reading the list price
// afresh and deriving the unit price from it. A unit price typed earlier is replaced.
void Tsell_item_frm::OrderTypeChanged()
{
    if (m_busy || dbc_order_type->isHidden())
        return;
    const int type = dbc_order_type->currentData().toInt();
    const pc::TSupplierOrderTypeCharge charge = pc::SupplierOrderTypeCharge(type);
    SetLineNum(ne_add_charge, charge.addCharge);
    // For types 0 and 16 the raised price box is cleared and locked. For the others it is ticked
    // on each change of type, and the user may untick it.
    const bool rush = type != 0 && type != 16;
    chk_sellprice_1->setEnabled(rush);
    chk_sellprice_1->setChecked(rush);
    if (m_r.partId > 0 || m_supplierPartId > 0) {
        // The raised price is requested only if the type's charge does not itself raise the list
        // price; otherwise the increase would be applied twice. A part known just from a
        // supplier's list is covered through its number and m_supplierPartId.
        Decimal list = pc::ReadOrderListPrice(m_r.partId, ce_part->text().section(u' ', 0, 0).trimmed(),
                                              m_supplierPartId, m_r.customerId,
                                              !charge.raisesListPrice && chk_sellprice_1->isChecked());
        // The surcharge is added for a part on the price list whose order type raises the list
        // price. In other cases it is set to zero, so the field does not show a charge that is not
        // in the price.
        if (m_onPriceList && charge.raisesListPrice)
            list = pc::WithAddCharge(list, LineNum(ne_add_charge));
        else
            SetLineNum(ne_add_charge, Decimal());
        m_busy = true;
        SetLineNum(ne_listprice, list);
        priceFromList(list);
        m_busy = false;
    }
    ne_add_charge->setVisible(!LineNum(ne_add_charge).IsZero());
    Calculate();
}

// Shows the classification fields that suit the part's make and the configured interfaces, and
// sets them back to their defaults. Because it overwrites a choice already made, the constructor
// restores the stored values after calling it.
void Tsell_item_frm::setMakeClassification()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool part = m_r.partId > 0;
    const bool sprint = part && m_r.makeCode == QLatin1String("F") && m_r.itemType == 1 && dm &&
                        dm->CheckInterface(QStringLiteral("Sprint"));
    const bool dims = part && m_r.makeCode == QLatin1String("M") && dm && dm->CheckInterface(QStringLiteral("Dims"));
    dbc_sprint_sale_type->setVisible(sprint);
    l_sprint_sale_type->setVisible(sprint);
    // The flags are tried from the highest down: with both sprintType3 and sprintType2 set, the
    // value is 3; with neither, 1. A hidden field gets 0, so no earlier choice is left behind.
    dbc_sprint_sale_type->SetKeyValue(sprint ? (m_r.sprintType3 ? 3 : (m_r.sprintType2 ? 2 : 1)) : 0);
    dbc_sprint_sale_type->setEnabled(m_r.sprintTypeEditable || !sprint);
    chk_dims_relevant->setVisible(dims);
    if (!dims)
        chk_dims_relevant->setChecked(false);
}

// Two controls share one stored value. They cannot both be shown, since each needs a different
// make code. A ticked Dims box is stored as 3, which the constructor recognises as "greater than
// 1" when the line is opened again.
int Tsell_item_frm::sprintSaleType() const
{
    if (!dbc_sprint_sale_type->isHidden())
        return dbc_sprint_sale_type->KeyValue().toInt();
    return !chk_dims_relevant->isHidden() && chk_dims_relevant->isChecked() ? 3 : 0;
}

void Tsell_item_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The focus goes to what the user is likely to need next: Cancel in view mode, the quantity
    // when the part is known (or the price if the quantity is locked), else the part field.
    if (!m_r.editable)
        b_cancel->setFocus();
    else if (m_r.partId > 0)
        (ne_q->isEnabled() ? static_cast<QWidget *>(ne_q) : ne_price)->setFocus();
    else
        ce_part->setFocus();
    // A part text handed over without its part is looked up at once, as a scanned one.
    if (m_r.editable && m_r.partId <= 0 && !ce_part->text().trimmed().isEmpty() && ce_part->isEnabled())
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The lookup is queued so that the dialog is on screen before a search window can
                // open over it. By the time it runs, a part may have been found or the dialog
                // closed, hence the second test.
                if (m_r.partId > 0 || !isVisible())
                    return;
                run([this] { ce_partButtonClick(); });
            },
            Qt::QueuedConnection);
}

void Tsell_item_frm::keyPressEvent(QKeyEvent *event)
{
    // The main menu's part search shortcut has two uses here: without a part it fills this line,
    // with one it opens the part information for the number in the field.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        if (m_r.partId <= 0 && ce_part->isEnabled())
            run([this] { ce_partButtonClick(); });
        else if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(m_r.partId > 0 ? ce_part->text().section(u' ', 0, 0) : QString());
        return;
    }
    // Inside an edit field the question mark has to remain a character that can be typed.
    if (event->text() == QLatin1String("?") && !qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
        rb_show_discount->click();
        return;
    }
    // The keypad's plus on a new line writes it and asks for the next.
    if (event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier) && m_r.itemId == 0 &&
        !ce_part->hasFocus() && bOk->isEnabled() && bOk->isVisible()) {
        // The flag is set before the write because an accepted dialog returns to the caller at
        // once, and the caller reads it then. If the dialog is still visible afterwards, the line
        // was refused or the question answered with no, and the wish for a next line is withdrawn.
        m_r.nextLine = true;
        bOkClick();
        if (isVisible())
            m_r.nextLine = false;
        return;
    }
    TZForm::keyPressEvent(event);
}

bool Tsell_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ce_part && event->type() == QEvent::FocusIn)
        bOk->setDefault(false);
    // The suffix marks the end of a scanned code, so the part is looked up at once and the
    // quantity gets the focus if something was found. Returning true keeps the character itself
    // out of the field.
    if (watched == ce_part && event->type() == QEvent::KeyPress && !m_barcodeSuffix.isNull() &&
        static_cast<QKeyEvent *>(event)->text() == QString(m_barcodeSuffix)) {
        run([this] { ce_partButtonClick(); });
        if (m_r.partId > 0 || m_supplierPartId > 0 || m_menuHeadId > 0)
            ne_q->setFocus();
        return true;
    }
    // Enter on a typed part number looks the part up, as leaving the field does.
    if (watched == ce_part && event->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
         static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter) &&
        !m_busy && m_r.partId <= 0 && m_supplierPartId <= 0 && m_menuHeadId <= 0 && ce_part->isEnabled() &&
        !ce_part->text().trimmed().isEmpty()) {
        // Consuming the key also keeps the dialog from treating Enter as a press of its default
        // button before the part is known.
        run([this] { ce_partButtonClick(); });
        return true;
    }
    if (watched == e_project && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // The project field is read-only and is filled by the selection button; Delete is the way
        // to empty it. The id and the shown name are cleared together.
        m_r.projectGuid.clear();
        e_project->clear();
        return true;
    }
    if (watched == ce_part && event->type() == QEvent::FocusOut) {
        // Looks up text that has no part, supplier part or menu behind it yet. Going to Cancel is
        // exempt, so the user can leave without a search opening. OK becomes the default button
        // again after the lookup.
        if (!m_busy && m_r.partId <= 0 && m_supplierPartId <= 0 && m_menuHeadId <= 0 &&
            !ce_part->text().trimmed().isEmpty() && !b_cancel->hasFocus())
            run([this] { ce_partButtonClick(); });
        bOk->setDefault(bOk->isEnabled());
    }
    // Leaving the stock rows on a row the line cannot take from returns to them.
    if (watched == cxGrid1 && event->type() == QEvent::FocusOut && !b_cancel->hasFocus() && m_r.itemType == 1 &&
        m_store->Active()) {
        const int type = storeValue("STORETYPE_ID").toInt();
        int refusal = 0;
        // Rows of other sites and partner lists show where the part can be found, nothing more. If
        // such a row is the only one, the focus may leave, as there would be no other row to go
        // to. The customer's own stock is accepted only when the request allows consignment.
        if ((type == pc::kStoreElsewhere || type == pc::kStorePartnerList) && m_store->RecordCount() > 1)
            refusal = 1011691;
        else if (type == pc::kStoreCustomerOwn && !m_r.consignmentAllowed)
            refusal = 1011736;
        if (refusal != 0) {
            AppMessageDlg(refusal == 1011691
                              ? GetLangText(1011691, QStringLiteral("Ez a sor csak a cikk elérhetőségét mutatja, "
                                                                    "innen nem adható ki!"))
                              : GetLangText(1011736, QStringLiteral("Vevő saját készletéből nem adható el!")),
                          mtWarning, mbOK);
            cxGrid1->setFocus();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Looks up the typed text or opens the search, then rebuilds the line around the result: ids and
// VAT, stock rows, price, and offers for an open buyer's order or an ordered item. The order
// matters: the stock row can bring its own discount, and that has to be in the field before the
// price is derived from the list price.
void Tsell_item_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ce_part->isEnabled())
        return;
    // Remembered before the search, because the search is handed the discount field itself and may
    // fill it.
    const int handId = dm->HandDiscountId();
    const int discountBefore = m_r.discountId;
    const Decimal discountValueBefore = LineNum(ne_disc);
    TItemFormContext ctx;
    qiro::parts::PricedLineContext(ctx, ce_part, ne_listprice, ne_disc, ne_taxrate, dbc_unit);
    ctx.freeEdit = ne_freesum;
    ctx.serviceMinEdit = ne_servmin;
    ctx.customerId = m_r.customerId;
    ctx.stockId = m_stockId;
    ctx.priceType = m_r.priceType;
    ctx.supplierPriceType = dm->GetSysParamInt(QStringLiteral("suplier_price_type"));
    ctx.needChangePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    ctx.secondVoucherType = m_r.type2Voucher;
    ctx.partId = m_r.partId;
    ctx.supplierId = m_supplierPartId;
    // A menu id asks the part search to offer parts menus too.
    ctx.serviceMenuPackageId = m_menuHeadId > 0 ? m_menuHeadId : 1;
    // From here on, the request and members are taken from the context. The two assignments below
    // leave at most one of part, supplier part and parts menu set, in that order of preference.
    const bool chosen = qiro::parts::MixSelectPart(dm, ctx, 2, chk_by_name, m_busy);
    m_r.partId = ctx.partId;
    m_supplierPartId = ctx.partId > 0 ? 0 : ctx.supplierId;
    // The menu id is used only after a successful choice: the context went in with at least 1 in
    // that place, and a cancelled search would otherwise look like menu 1.
    m_menuHeadId = chosen && ctx.partId <= 0 && ctx.supplierId <= 0 ? ctx.serviceMenuPackageId : 0;
    m_r.vatId = ctx.taxId;
    m_r.statcodeId = ctx.kshId;
    m_r.partGroupId = ctx.partGroupId;
    m_r.priceMultiplierId = ctx.marketingDiscountId;
    m_r.referenceSupplierPrice = ctx.referenceSupplierPrice;
    m_r.itemDate = ctx.dateTime.date();
    m_r.makeCode = ctx.sprintArticle;
    if (ctx.lastUnit > 0)
        m_r.unitId = ctx.lastUnit;
    // A VAT code not yet valid on the voucher's date gives way to its predecessor.
    if (m_r.voucherDate.isValid() && m_r.vatId > 0 &&
        !dm->CheckTaxCodeValidOnDate(m_r.vatId, false, false, m_r.voucherDate, 0)) {
        // The inner join returns a row only if the code has a predecessor. Without one the part's
        // code stays, and Verify tests it against the voucher's date again.
        const QVariantMap old = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select t.old_tax_id, ot.tax_value old_tax_value from taxcode t join taxcode ot on "
                           "ot.tax_id = t.old_tax_id where t.tax_id = :ptaxid"),
            {{QStringLiteral("ptaxid"), m_r.vatId}});
        if (old.value(QStringLiteral("OLD_TAX_ID")).toInt() > 0) {
            m_r.vatId = old.value(QStringLiteral("OLD_TAX_ID")).toInt();
            SetLineNum(ne_taxrate, Decimal::FromVariant(old.value(QStringLiteral("OLD_TAX_VALUE"))));
        }
    }
    // A hand discount stays when the part has none of its own.
    if (discountBefore == handId && handId != 0 && ctx.discountId == 0) {
        // Example: 5 % was typed by hand and the new part has no discount of its own, so 5 returns
        // to the field. In the other case the new part's percentage also becomes the one that
        // unticking "discount into price" restores.
        m_r.discountId = handId;
        SetLineNum(ne_disc, discountValueBefore);
    } else {
        m_r.discountId = ctx.discountId;
        m_r.keptDiscountPercent = LineNum(ne_disc).ToDouble();
    }
    ce_disc->setText(m_r.discountId != 0 ? dm->GetStockDiscountName(m_r.discountId) : QString());
    // Nothing was found or the search was cancelled. The old stock rows and prices stay as they
    // are, and Verify refuses a line without a part.
    if (m_r.partId <= 0 && m_supplierPartId <= 0 && m_menuHeadId <= 0)
        return;
    LoadStockRows();
    if (m_menuHeadId > 0) {
        // A parts menu is expanded into its own lines by a database procedure that receives the
        // quantity but no price, so there is nothing for these fields to do.
        for (QWidget *w : std::initializer_list<QWidget *>{ne_price, ne_sprice, ne_disc, ne_curr_price,
                                                           ne_curr_price_brutto})
            w->setEnabled(false);
        Calculate();
        return;
    }
    // Starts only after LoadStockRows, which ends with the flag released and would have undone it.
    // From here the price fields are filled from the list price without their handlers joining in.
    m_busy = true;
    const Decimal list = LineNum(ne_listprice);
    priceFromList(list);
    // Exemption goes over whatever VAT the part brought, including a predecessor code found above.
    // It precedes Calculate, so the gross price and VAT are worked out with rate 0.
    if (m_r.vatExempt) {
        m_r.vatId = dm->GetVatExemptionTaxId(m_r.exportTypeId, 1, 1, 0, false);
        SetLineNum(ne_taxrate, Decimal());
    }
    m_busy = false;
    SetLineNum(ne_maxdisc, Decimal::FromDouble(dm->GetMaxDiscountForGroup(m_r.partGroupId)));
    Calculate();
    if (m_r.partId > 0 && m_r.customerId > 0 && m_r.buyerOrderId <= 0 && currentItemType() == 1 && m_stockBound)
        takeOpenBuyerOrder();
    // Nothing free: the line may become an ordered item where the caller offers one.
    if (m_stockBound && LineNum(ne_freesum).IsZero() && !dbc_itemtype->isHidden() && currentItemType() == 1 &&
        dbc_itemtype->findData(3) >= 0 &&
        AppMessageDlg(GetLangText(1004598, QStringLiteral("Nincs szabad készlet. Rendelt tétel legyen?")),
                      mtConfirmation, mbYes | mbNo) == mrYes) {
        // Selecting the entry runs ItemTypeChanged through the signal, which shows the ordering
        // fields. m_initialItemType follows, so that OK does not ask about a change the user has
        // just confirmed.
        dbc_itemtype->setCurrentIndex(dbc_itemtype->findData(3));
        m_initialItemType = 3;
    }
    if (!dbc_order_type->isHidden()) {
        // The new part may or may not be on the price list, so the surcharge of the chosen order
        // type has to be applied again or removed.
        m_onPriceList = pc::IsArticleOnPriceList(m_r.partId, ce_part->text().section(u' ', 0, 0).trimmed());
        if (m_onPriceList)
            OrderTypeChanged();
        else
            SetLineNum(ne_add_charge, Decimal());
    }
    // An ordered line only of a part that may be ordered.
    if (m_r.itemType == 3 && m_r.partId > 0 && !dm->IsBuyerOrderPermitted(m_r.partId)) {
        qiro::parts::RefuseLine(1003607, "A cikk nem rendelhető!", nullptr);
        m_r.partId = 0;
        ce_part->setFocus();
        return;
    }
    setMakeClassification();
    showDiscountState();
    if (ne_q->isEnabled()) {
        ne_q->setFocus();
        ne_q->selectAll();
    }
}

// Offers the customer's reserved orders for the chosen part and, if one is picked, binds the line
// to it. Declining leaves an ordinary stock line. Called after LoadStockRows and Calculate, so the
// free stock it adds to is already that of the new part.
void Tsell_item_frm::takeOpenBuyerOrder()
{
    // The buyer's orders of the part whose reserved quantity waits for it, in the line's unit,
    // none already on a voucher.
    TZRpcClientDBQuery orders;
    orders.SetSession(qiro::masterdata::RegisterSession());
    // Order lines already used on a voucher line that is not deleted are left out, so one
    // reservation is not issued twice. artunit_quantity converts the reserved quantity to the
    // line's unit, which makes it comparable with the quantity field. The oldest order comes
    // first.
    orders.SetSql(QStringList{QStringLiteral(
        "select prefix_str(h.order_prefix, h.order_year, h.order_serial) || ' - ' || nvl(h.cus_ord_num, '') sordnum, "
        "h.order_cre_date order_date, b.buyer_order_id, artunit_quantity(b.art_id, :unit_id, b.reserved_quantity, 1) "
        "reserved from buyer_order b join buyer_order_head h on h.buyer_order_head_id = b.buyer_order_head_id where "
        "b.art_id = :artid and b.cus_id = :cusid and nvl(b.reserved_quantity, 0) > 0 and b.order_state_id < 80 and "
        "not exists (select 1 from move_temp_item t where t.buyer_order = b.buyer_order_id and t.deleted is null) "
        "order by h.order_cre_date, b.buyer_order_id")});
    qiro::masterdata::SetRegisterParam(orders, QStringLiteral("artid"), m_r.partId);
    qiro::masterdata::SetRegisterParam(orders, QStringLiteral("cusid"), m_r.customerId);
    qiro::masterdata::SetRegisterParam(orders, QStringLiteral("unit_id"), m_r.unitId);
    orders.Open();
    QVariantMap chosen;
    if (!PickOrderRow(this, &orders, chosen))
        return;
    m_r.buyerOrderId = chosen.value(QStringLiteral("BUYER_ORDER_ID")).toInt();
    const Decimal reserved = Decimal::FromVariant(chosen.value(QStringLiteral("RESERVED")));
    Edit3->setText(chosen.value(QStringLiteral("SORDNUM")).toString().trimmed());
    SetLineNum(CurrencyEdit7, reserved);
    // The quantity becomes the reserved one, and the free stock grows by the same amount: with 3
    // free and 2 reserved, the line gets quantity 2 and 5 available. Without the addition the
    // order's own reservation would count against it.
    SetLineNum(ne_q, reserved);
    SetLineNum(ne_freesum, LineNum(ne_freesum) + reserved);
    if (auto *order = findChild<QWidget *>(QStringLiteral("ZGroupBox2")))
        order->setVisible(true);
    Calculate();
}

// Reads the stocks the part can be taken from, puts the focus on the line's own stock and passes
// on to StockRowChanged. It always leaves m_busy false, even if it was true before, so a caller
// must not count on holding the flag across this call.
void Tsell_item_frm::LoadStockRows()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_busy = true;
    // Releases the flag on each way out, including the early returns and an exception from the
    // query.
    const auto done = qScopeGuard([this] { m_busy = false; });
    m_store->Close();
    const QString number = ce_part->text().section(u' ', 0, 0).trimmed();
    // With the hospice setting, text of the form "number description" is enough to search by
    // number, even though no part id is known.
    const bool listNumber = m_hospice && ce_part->text().contains(u' ');
    // Nothing to look for, or a line not tied to stock: the store is cleared, and a known part
    // still gets quantity 1 if none was entered.
    if ((m_r.partId <= 0 && !listNumber && m_menuHeadId <= 0) || !m_stockBound) {
        m_storeType = 0;
        m_stockId = 0;
        if (m_r.partId > 0 && LineNum(ne_q).IsZero())
            SetLineNum(ne_q, Decimal(1));
        return;
    }
    if (m_menuHeadId > 0) {
        // For a parts menu, the database works out for each stock how many complete menus it can
        // supply, and stocks with none are dropped. Columns a menu has no value for are returned
        // as null or 0, so that the grid and storeValue find the same names as in the ordinary
        // query. A null site falls back to self_site.
        m_store->SetSql(QStringList{QStringLiteral(
            "select * from (select 1 has_store, k.stock_id, 1 storetype_id, null cus_id, null location, "
            "stock_store_art_menu(k.stock_id, :artid) quantyty, k.name stockname, null sell_price, 0 "
            "storeprice "
            "from stock k where k.site_id = nvl(:site, self_site) and k.deleted is null) where quantyty > "
            "0")});
        qiro::masterdata::SetRegisterParam(*m_store, QStringLiteral("artid"), m_menuHeadId);
        qiro::masterdata::SetRegisterParam(*m_store, QStringLiteral("site"),
                                           dm && dm->CurrentSiteId() > 0 ? QVariant(dm->CurrentSiteId())
                                                                         : QVariant());
        m_store->Open();
        // m_busy is still set here, so StockRowChanged does not react to the new focus. That is
        // why the store type, the stock and the quantity are set by hand in the following lines.
        cxGrid1->SetFocusedRowIndex(m_store->RecordCount() > 0 ? 0 : -1);
        m_storeType = m_store->RecordCount() > 0 ? 1 : 0;
        m_stockId = m_store->RecordCount() > 0 ? storeValue("STOCK_ID").toInt() : 0;
        if (m_store->RecordCount() > 0 && LineNum(ne_q).IsZero())
            SetLineNum(ne_q, Decimal(1));
        return;
    }
    pc::TSaleStockFilter filter;
    filter.language = qiro::CurrentSessionValues()->ActiveLanguage() + 1;
    filter.partId = m_r.partId;
    filter.unitId = dbc_unit->KeyValue().toInt();
    filter.customerId = m_r.customerId;
    // The stocks of the site the user works at are his own; another site's are availability.
    filter.siteId = dm ? dm->CurrentSiteId() : 0;
    filter.consignment = m_r.consignmentAllowed;
    filter.partNumber = listNumber ? number : QString();
    if (dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 5)
        filter.linkName = GetLangText(1011759, QStringLiteral("Partner rendszer"));
    // All stocks are asked for when the caller limits the quantity, or when negatives are allowed
    // and the quantity is zero or below. The quantity is read at load time, so changing its sign
    // later does not reload the rows.
    filter.allStocks = m_r.quantityLimit != 0 || (m_r.negativeQuantitiesAllowed && LineNum(ne_q).Sign() <= 0);
    // With a quantity limit or a store move, the user cannot pick another row; the row chosen
    // below stays the line's stock.
    cxGrid1->setEnabled(m_r.quantityLimit == 0 && m_r.storeMoveId <= 0);
    const pc::TSaleStockQuery query = pc::SaleStockRowsQuery(filter);
    m_store->SetSql(QStringList{query.sql});
    for (const auto &[name, value] : query.params)
        qiro::masterdata::SetRegisterParam(*m_store, name, value);
    m_store->Open();
    // Prices come into play with partner list rows, so the column is shown when at least one such
    // row was returned.
    if (TZcxGridDBColumn *price = cxGrid1->ColumnByFieldName(QStringLiteral("SELL_PRICE"))) {
        bool partnerList = false;
        const TField *type = m_store->FindField(QStringLiteral("STORETYPE_ID"));
        for (int r = 0; type && r < m_store->RecordCount(); ++r)
            partnerList = partnerList || m_store->ValueAt(r, type).toInt() == pc::kStorePartnerList;
        price->SetVisible(partnerList);
    }
    // Without a stock in use, the one the request named is tried as an own stock before the
    // configured default store.
    if ((m_storeType == 0 || m_stockId == 0) && m_defaultStockId > 0) {
        m_storeType = pc::kStoreOwn;
        m_stockId = m_defaultStockId;
    }
    // The row of the line's stock, else the default store, else the first.
    const int wantedStock = m_storeType > 0 && m_stockId > 0
                                ? m_stockId
                                : (dm ? dm->GetSysParamInt(QStringLiteral("def_store")) : 0);
    // m_stockId holds a stock id for own stock but can hold a partner id for the other store
    // types, as StockRowChanged sets it. The column compared has to be chosen to match, or a
    // partner could be mistaken for a stock with the same number.
    const char *key = m_storeType > 0 && m_storeType != pc::kStoreOwn && m_stockId > 0 ? "CUS_ID" : "STOCK_ID";
    int focus = m_store->RecordCount() > 0 ? 0 : -1;
    const TField *keyField = m_store->FindField(QString::fromLatin1(key));
    // Goes through the rows in the grid's order, since the focus is set by grid row, and
    // translates each to its data set position. If nothing matches, the first row keeps the focus;
    // an empty result gives -1, meaning no row.
    for (int row = 0; keyField && row < cxGrid1->RowCount(); ++row)
        if (m_store->ValueAt(cxGrid1->RowPosition(row), keyField).toInt() == wantedStock && wantedStock > 0) {
            focus = row;
            break;
        }
    cxGrid1->SetFocusedRowIndex(focus);
    m_costPrice = Decimal::FromVariant(storeValue("STOREPRICE"));
    // Released early because StockRowChanged returns at once while the flag is set. The focus
    // change above was ignored for that reason, so the row is processed exactly once, here.
    m_busy = false;
    StockRowChanged();
}

// Takes over the focused row as the source of the line: store type, stock or partner id, cost
// price and, outside the first load, the discount valid for that stock. Ends with Calculate, since
// cost and discount both affect the result.
void Tsell_item_frm::StockRowChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_busy || !m_stockBound)
        return;
    if (!m_store->Active() || m_store->RecordCount() == 0 || cxGrid1->FocusedRowIndex() < 0) {
        m_storeType = 0;
        m_stockId = 0;
        return;
    }
    m_storeType = storeValue("STORETYPE_ID").toInt();
    const int stock = storeValue("STOCK_ID").toInt();
    const int partner = storeValue("CUS_ID").toInt();
    // For a row elsewhere the partner is kept even if the row has a stock id: STOCK_ID 12 with
    // CUS_ID 40 gives 40 there, but 12 for own stock. A row without a stock id also falls back to
    // the partner.
    m_stockId = stock != 0 && m_storeType != pc::kStoreElsewhere ? stock : partner;
    if (m_stockId == 0)
        m_storeType = m_storeType == pc::kStoreElsewhere ? 0 : m_storeType;
    const Decimal rowQuantity = Decimal::FromVariant(storeValue("QUANTYTY"));
    // Suggests quantity 1 when the row has stock that can be issued. A quantity already entered is
    // never replaced, and the focus moves only once the dialog is on screen.
    if (LineNum(ne_q).IsZero() && rowQuantity.Sign() > 0 &&
        storeValue("STORETYPE_ID").toInt() != pc::kStoreElsewhere) {
        SetLineNum(ne_q, Decimal(1));
        if (isVisible()) {
            ne_q->setFocus();
            ne_q->selectAll();
        }
    }
    // Another stock may have a discount of its own.
    if (!m_initialising && dm && m_r.discountId != dm->HandDiscountId() && m_r.partId > 0 && m_r.editable) {
        // Reached only for an editable line with a part, after the first load, and not with a hand
        // discount, which the user's change of row must not overwrite.
        int discountId = 0;
        double discount = 0, fixedPrice = 0;
        dm->GetItemDiscountValue(m_r.partGroupId, m_r.partId, m_r.customerId, 0, m_stockId, discountId, ce_disc,
                                 m_r.priceType != 4, m_r.priceType == 4, false, false, false, discount, fixedPrice,
                                 m_r.type2Voucher, 0, QString(), 0, false);
        m_r.discountId = discountId;
        // With the discount folded into the price and its percentage not kept, the field has to
        // stay as it is: a rate put there would appear beside a price that is already reduced.
        if (!(chk_disc_toprice->isChecked() && !m_keepRate))
            SetLineNum(ne_disc, Decimal::FromDouble(discount));
        showDiscountState();
    }
    m_costPrice = Decimal::FromVariant(storeValue("STOREPRICE"));
    Calculate();
}

// The one place where the line's amounts are derived. It reads the fields, fills the dependent
// ones and leaves net and VAT in both currencies in members that write and updateCallerLine store.
// Anything that changes quantity, price, discount, VAT or cost has to be followed by a call.
void Tsell_item_frm::Calculate()
{
    pc::TSaleLineValues v;
    // When prices may not be edited, the caller's amounts are kept. Working them out again could
    // differ by rounding from what has already been recorded.
    if (!m_r.pricesEditable) {
        v.net = Decimal::FromDouble(m_r.netValue);
        v.currencyNet = Decimal::FromDouble(m_r.currencyNetValue);
        v.vat = Decimal::FromDouble(m_r.vatValue);
        v.currencyVat = Decimal::FromDouble(m_r.currencyVatValue);
    } else {
        pc::TSaleLineInput in;
        in.quantity = LineNum(ne_q);
        in.unitPrice = LineNum(ne_price);
        in.discount = LineNum(ne_disc);
        in.vatRate = LineNum(ne_taxrate);
        in.listPrice = LineNum(ne_listprice);
        in.costPrice = m_costPrice;
        in.currencyUnitPrice = LineNum(ne_curr_price);
        in.rate = m_rate;
        in.discountInPrice = chk_disc_toprice->isChecked();
        in.homeDecimals = m_homeDecimals;
        in.currencyDecimals = m_r.currencyDecimals > 0 ? m_r.currencyDecimals : 2;
        v = pc::SaleLineValues(in, siRound);
        // The former state is put back instead of simply clearing the flag, so a caller that holds
        // it keeps holding it.
        const bool was = m_busy;
        m_busy = true;
        SetLineNum(ne_sprice, v.grossPrice);
        SetLineNum(ne_curr_price_brutto, v.currencyGrossPrice);
        SetLineNum(ne_part_cost, v.cost);
        SetLineNum(ne_part_profit, v.profit);
        SetLineNum(ne_part_margin, v.marginPercent);
        SetLineNum(ne_part_profit_per, v.profitPercent);
        m_busy = was;
    }
    m_net = v.net;
    m_vat = v.vat;
    m_currNet = v.currencyNet;
    m_currVat = v.currencyVat;
    showRowFree();
}

// Checks the line before it is written and stops at the first failure. Some findings only warn: a
// part already on the voucher and a sale below the service minimum by someone who may do so. The
// checks rely on the focused stock row, so the rows must still be the ones loaded for this part.
bool Tsell_item_frm::Verify()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_r.itemType <= 0) {
        qiro::parts::RefuseLine(1003508, "Tétel típus kötelező!", nullptr);
        return false;
    }
    // A part known only from a supplier's list is enough for types other than 1, since write
    // resolves it to an article. A stock line needs the part itself, or a parts menu.
    const bool anyPart = m_r.partId > 0 || m_menuHeadId > 0 || (m_r.itemType != 1 && m_supplierPartId > 0);
    if (!anyPart) {
        qiro::parts::RefuseLine(1003456, "Cikk kötelező!", ce_part);
        return false;
    }
    if (m_r.partId > 0 && ce_part->isEnabled() && dm) {
        if (m_stockBound && m_stockId > 0 && m_storeType == pc::kStoreOwn &&
            !dm->CheckArtGroupStock(m_r.partId, m_stockId))
            return false;
        const int other = dm->FindMoveTempItem(m_r.tempHeadId, m_r.partId, m_r.itemType, 0, m_r.buyerOrderId,
                                               m_stockBound ? m_storeType : 0, m_stockBound ? m_stockId : 0);
        // The same part on another line with the same type, order and stock is reported but not
        // refused. Its id goes to the caller in existingItemId. The line being edited is excluded,
        // as it would otherwise find itself.
        if (other > 0 && other != m_r.itemId) {
            m_r.existingItemId = other;
            AppMessageDlg(GetLangText(1003584, QStringLiteral("A cikk már szerepel a bizonylaton!")), mtWarning,
                          mbOK);
        }
    }
    // A locked quantity, such as that of a store move, was not entered here and is not judged
    // here.
    if (ne_q->isEnabled()) {
        const Decimal q = LineNum(ne_q);
        if (m_r.partId > 0 && m_r.itemType == 3 && m_stockBound && LineNum(ne_freesum) < q && dm &&
            !dm->IsBuyerOrderPermitted(m_r.partId)) {
            qiro::parts::RefuseLine(1003607, "A cikk nem rendelhető!", ce_part);
            return false;
        }
        const bool negatives = m_r.negativeQuantitiesAllowed;
        if (!negatives && q.Sign() < 0) {
            siRefuseNegative(ne_q);
            return false;
        }
        // Where negatives are not allowed, this covers lines of type 1 and any zero quantity; a
        // type 3 line with quantity 2 passes by. Where they are allowed, it covers lines of type 1
        // with a quantity, so a zero there is neither refused nor checked against stock.
        if ((!negatives && (q.IsZero() || m_r.itemType == 1)) || (negatives && m_r.itemType == 1 && !q.IsZero())) {
            // A parts menu has no VAT code of its own to test against the voucher's date.
            if (m_r.voucherDate.isValid() && m_menuHeadId <= 0 && dm &&
                !dm->CheckTaxCodeValidOnDate(m_r.vatId, true, false, m_r.voucherDate, CurrencyEdit6->value()))
                return false;
            if (q.IsZero() && !negatives) {
                qiro::parts::RefuseLine(1004387, "Mennyiség kötelező!", ne_q);
                return false;
            }
            if (m_stockBound && m_store->Active() && m_store->RecordCount() > 0) {
                const pc::TSaleQuantityCheck check = quantityCheck(q);
                const int refusal = pc::SaleLineQuantityRefusal(check);
                // This code means the user may go below the service minimum: it is a warning and
                // the line goes on. Any other code that is not zero stops it.
                if (refusal == 1011677) {
                    AppMessageDlg(GetLangText(1011677, QStringLiteral("Szerviz minimum alá értékesít!")), mtWarning,
                                  mbOK);
                } else if (refusal != 0) {
                    AppMessageDlg(siQuantityRefusalText(refusal, check), mtWarning, mbOK);
                    ne_q->setFocus();
                    return false;
                }
            }
        }
        // A negative quantity puts goods back, so there has to be a stock row to put them into.
        if (q.Sign() < 0 && (!m_store->Active() || m_store->RecordCount() == 0)) {
            qiro::parts::RefuseLine(9517606, "A mennyiség nem megfelelő!", ne_q);
            return false;
        }
    }
    // Brings the amounts up to date with the fields before prices are judged and write picks up
    // the members.
    Calculate();
    // Price rules apply to lines that sell something; negative and zero quantities and prices
    // fixed by the caller are not tested.
    if (m_r.pricesEditable && LineNum(ne_q).Sign() > 0 && dm) {
        if (!Tdata_mod::CheckItemUnitPrice(m_r.warnOnZeroPrice, m_r.unitPriceMandatory,
                                           LineNum(ne_price).ToDouble())) {
            ne_price->setFocus();
            return false;
        }
        if (!dm->CheckItemPriceDiscount(LineNum(ne_q).ToDouble(), LineNum(ne_listprice).ToDouble(),
                                        LineNum(ne_price).ToDouble(), LineNum(ne_disc).ToDouble(),
                                        LineNum(ne_maxdisc).ToDouble(), m_r.discountId,
                                        chk_disc_toprice->isChecked(), m_initialPrice.ToDouble())) {
            // Sends the user to the field that can be corrected: with 15 % against a maximum of 10
            // that is the discount, if it is open. If it is locked, or the percentage itself is
            // within the limit, the price is what has to change.
            const bool tooHigh = LineNum(ne_disc) > LineNum(ne_maxdisc) && ne_disc->isEnabled();
            qiro::parts::RefuseLine(2000005, "Az engedmény túllépi a megengedettet!", tooHigh ? ne_disc : ne_price);
            return false;
        }
    }
    // A locator under stock-taking gives nothing.
    if (m_stockBound && m_store->Active() && m_store->RecordCount() > 0 && dm) {
        // Stock-taking is tested for the two own store types; a locator of a partner or another
        // site is not asked about.
        const int type = storeValue("STORETYPE_ID").toInt();
        if ((type == pc::kStoreOwn || type == pc::kStoreOwnSecond) &&
            dm->CheckInventoryLocationBusy(m_stockId, storeValue("LOCATION").toString()) == 1)
            return false;
    }
    return true;
}

// Verifies and stores the line, returning false if anything was refused, so that the dialog stays
// open. A parts menu goes to a database procedure, anything else becomes one TMoveTempItem.
bool Tsell_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !Verify())
        return false;
    const int currencyDecimals = m_r.currencyDecimals > 0 ? m_r.currencyDecimals : 2;
    if (m_menuHeadId > 0) {
        try {
            qiro::masterdata::RunRegisterProc(
                QStringLiteral("READ_ART_MENU_ITEMS"),
                {{QStringLiteral("phead"), m_r.tempHeadId},
                 {QStringLiteral("pitem_type"), m_r.itemType},
                 {QStringLiteral("part_menu_head_id"), m_menuHeadId},
                 {QStringLiteral("pstock"), m_stockId > 0 ? QVariant(m_stockId) : QVariant()},
                 {QStringLiteral("pdec"), m_homeDecimals},
                 {QStringLiteral("pcdec"), currencyDecimals},
                 {QStringLiteral("pquantity"), LineNum(ne_q).ToDouble()},
                 {QStringLiteral("prate"), m_rate.ToDouble()}},
                {});
        } catch (const Exception &e) {
            // Oracle leaves the range from -20000 to -20999 to errors raised by application code.
            // This one is shown as a refused quantity, so the user can correct it; any other error
            // is passed on.
            if (Tdata_mod::ExtractOraErrorCode(e.Message()) != -20001)
                throw;
            qiro::parts::RefuseLine(9517606, "A mennyiség nem megfelelő!", ne_q);
            return false;
        }
        // A menu does not yield one line with one id, so -1 tells the caller that something was
        // written without naming a line.
        m_r.itemId = -1;
        return true;
    }
    // A negative id does not name a stored row that could be updated, so without a menu there is
    // nothing to write and the line is accepted as it is.
    if (m_r.itemId < 0)
        return true;
    if (m_r.partId <= 0 && m_supplierPartId > 0) {
        // A part chosen from a supplier's list has no article id yet, and the line needs one. On
        // success the supplier id is cleared, so a second attempt after a failed write uses the
        // article found.
        const int article = dm->ResolveItemArticle(m_supplierPartId, m_r.customerId,
                                                   ce_part->text().section(u' ', 0, 0).trimmed(), ne_disc,
                                                   m_r.discountId, m_r.priceMultiplierId);
        if (article <= 0)
            return false;
        m_r.partId = article;
        m_supplierPartId = 0;
    }
    TMoveTempItem item;
    item.itemNo = CurrencyEdit6->value();
    item.partId = m_r.partId;
    // What follows the first space of the part text: "AB12 Oil filter" is stored with the
    // description "Oil filter".
    item.description = ce_part->text().section(u' ', 1).trimmed();
    item.quantity = LineNum(ne_q).ToDouble();
    item.qMultiplayer = 1;
    item.locator = m_stockBound ? storeValue("LOCATION").toString() : QString();
    item.price = LineNum(ne_price).ToDouble();
    // The amounts come from the Calculate call inside Verify, not from the fields, so they belong
    // to the quantity, price and discount being stored.
    item.value = m_net.ToDouble();
    item.discountId = m_r.discountId;
    item.discount = LineNum(ne_disc).ToDouble();
    item.taxId = m_r.vatId;
    item.taxValue = m_vat.ToDouble();
    item.taxRate = LineNum(ne_taxrate).ToDouble();
    item.memo = Edit1->text();
    item.buyerOrder = m_r.buyerOrderId;
    item.tender = m_r.tenderId;
    item.storeMove = m_r.storeMoveId;
    // The counterpart of reading FROM_TYPE in the constructor: the lost sale type for item type 4,
    // the store type otherwise.
    item.fromType = m_r.itemType == 4 ? dbc_lost_sale_type->currentData().toInt() : m_storeType;
    item.fromId = m_stockId;
    // A supplier left over from a time when the field was shown is not stored once it is hidden.
    // The order type and raised price below follow the same rule.
    item.toId1 = ce_supplier->isHidden() ? 0 : m_r.supplierId;
    item.originalId = m_r.originalItemId;
    item.unitId = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_r.unitId;
    item.kshId = m_r.statcodeId;
    item.costCoverId = m_r.costCoverId;
    item.projectGuid = m_r.projectGuid;
    item.currPrice = LineNum(ne_curr_price).ToDouble();
    item.currNetto = m_currNet.ToDouble();
    item.currVat = m_currVat.ToDouble();
    item.agentId = m_r.agentId;
    item.supOrderType = dbc_order_type->isHidden() ? 0 : dbc_order_type->currentData().toInt();
    item.sellPrice1 = !dbc_order_type->isHidden() && chk_sellprice_1->isChecked();
    item.discountToPrice = chk_disc_toprice->isChecked();
    item.rate = m_rate.ToDouble();
    item.pmDiscountId = m_r.priceMultiplierId;
    item.originalInvId = m_r.originalInvoiceId;
    item.referenceSupplPrice = m_r.referenceSupplierPrice;
    item.itemDate = m_r.itemDate.isValid() ? QDateTime(m_r.itemDate, QTime()) : QDateTime();
    item.sprintSaleTypeId = sprintSaleType();
    item.addCharge = LineNum(ne_add_charge).ToDouble();
    item.notPrevInvoice = chk_not_prev_invoice->isChecked();
    item.writeChangePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    // Works on a copy, so that m_r.itemId changes only after a successful write. The call takes 0
    // for a new line and leaves the stored id in the variable.
    int id = m_r.itemId;
    if (!dm->WriteMoveTempItem1(id, m_r.tempHeadId, m_r.itemType, item))
        return false;
    m_r.itemId = id;
    return true;
}

// Writes into the record the caller's set currently stands on, so the caller has to leave it on
// the edited line. Runs after write, when the ids and amounts are final.
void Tsell_item_frm::updateCallerLine()
{
    // The caller's own list shows the line as written without reading it again.
    TDataSet *lines = m_r.lines;
    if (!lines || !lines->Active() || lines->RecordCount() == 0)
        return;
    const int unit = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_r.unitId;
    // These flag columns hold "y" for yes and null for no, not an empty text or "n".
    const QVariant yesOrNull = QVariant(QStringLiteral("y"));
    const int sprint = sprintSaleType();
    const std::pair<const char *, QVariant> values[] = {
        {"ART_ID", m_r.partId},
        {"TAX_ID", m_r.vatId},
        {"UNIT_ID", unit},
        {"KSH_ID", m_r.statcodeId},
        {"PRICE", LineNum(ne_price).ToDouble()},
        {"curr_price", LineNum(ne_curr_price).ToDouble()},
        {"QUANTITY", LineNum(ne_q).ToDouble()},
        {"TAX_RATE", LineNum(ne_taxrate).ToDouble()},
        {"TAXNAME", QString()},
        {"TAX_CONSTANS", 0},
        {"curr_netto", m_currNet.ToDouble()},
        {"VALUE", m_net.ToDouble()},
        {"suppl_value", 0},
        {"curr_vat", m_currVat.ToDouble()},
        {"TAX_VALUE", m_vat.ToDouble()},
        {"MEMO", Edit1->text()},
        {"PROJECTGUID", m_r.projectGuid},
        {"BRUTTO", (m_vat + m_net).ToDouble()},
        {"CURR_BRUTTO", (m_currNet + m_currVat).ToDouble()},
        {"UNITNAME", dbc_unit->Text()},
        {"AKT_PRICE", LineNum(ne_listprice).ToDouble()},
        {"DISCOUNT_ID", m_r.discountId},
        {"DISCOUNT", LineNum(ne_disc).ToDouble()},
        {"slow_order", chk_disc_toprice->isChecked() ? yesOrNull : QVariant()},
        {"sell_price_1",
         !dbc_order_type->isHidden() && chk_sellprice_1->isChecked() ? yesOrNull : QVariant()},
        {"sprint_sale_type_id", sprint > 0 ? QVariant(sprint) : QVariant()},
        {"add_charge", LineNum(ne_add_charge).ToDouble()},
    };
    lines->Edit();
    // Columns the caller's set does not have are skipped, so lists with different columns can
    // share this table of values.
    for (const auto &[name, value] : values)
        if (TField *field = lines->FindField(QString::fromLatin1(name)))
            field->SetValue(value);
    lines->Post();
}

// Stores the line and closes the dialog. When OK takes the focus, the field just left finishes its
// editing, and its handler corrects prices before Calculate reads them; this is why the focus step
// comes first, also for a scan or the plus key.
void Tsell_item_frm::bOkClick()
{
    if (!FocusButtonToAct(bOk))
        return;
    Calculate();
    // Asked before anything is written. A change the user has agreed to in ce_partButtonClick has
    // already moved m_initialItemType and is not asked about again.
    if (currentItemType() != m_initialItemType &&
        AppMessageDlg(GetLangText(1004735, QStringLiteral("A tétel típusa megváltozott. Folytatja?")), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        return;
    inv::WriteAndAccept(this, [this] {
        if (!write())
            return false;
        updateCallerLine();
        // The results are handed back only after a successful write, so a refused line leaves
        // these values as the caller passed them. The discount is the field's content, which can
        // be 0 when the percentage has been folded into the unit price.
        m_r.discountPercent = LineNum(ne_disc).ToDouble();
        m_r.unitPrice = LineNum(ne_price).ToDouble();
        m_r.quantity = LineNum(ne_q).ToDouble();
        m_r.netValue = m_net.ToDouble();
        m_r.vatValue = m_vat.ToDouble();
        m_r.itemNoChanged = CurrencyEdit6->value() != m_r.itemNo;
        return true;
    });
}

// Shows the dialog and returns true when the line was accepted. The right to edit is needed only
// for an editable line; viewing is open without it. The results are in the request, including
// nextLine and existingItemId.
bool EditSaleArticleItem(TSaleArticleItemRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (request.editable && dm && !dm->CheckRight(QStringLiteral("inv_edit")))
        return false;
    // Both are results of a previous run if the caller uses the same request for several lines.
    // Without the reset, one press of the plus key would keep asking for further lines.
    request.nextLine = false;
    request.existingItemId = 0;
    Tsell_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
}
