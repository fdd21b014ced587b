/*
 * Lets the user enter or change one line of a return and writes it to the temporary voucher as a
 * negative movement. EditReturnSupplyItem() checks the rights and runs the dialog on the caller's
 * request, which the form holds by reference and updates in place. Choosing a part loads the stock
 * rows it may leave, and the focused row supplies the place used by the checks and the write.
 * Amounts are shown positive and completed by brutto() as fields lose the focus; write() completes
 * them again, verifies, converts to the home currency and turns the signs. m_loading mutes the
 * handlers while code changes the fields.
 */
#include "parts/supply/receitemst.h"

#include "base/decimal.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsquery.h"
#include "parts/common/partstext.h"
#include "parts/core/returnsupply.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/partselection.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace md = qiro::masterdata;
namespace inv = qiro::invoicing;
using qiro::Decimal;
using namespace qiro::parts;

namespace {

// The rows the part may go back from: the own site's stores of kinds 1 and 4 the user may
// use, of the brand (with automatic change parts and a change part, only the change-part
// store at the supplier's FIFO quantity), or the supplier's consignment stock; quantities in
// the chosen unit.
QStringList rsRowsSql(bool consignment)
{
    // Consignment stock belongs to a partner, so toid is the partner's id and stock_id is 0, while
    // an own store gives its stock id in both. The column names match in the two queries, so row()
    // can read either result.
    if (consignment)
        return {QStringLiteral(
            "select st.cus_id toid, st.location, quantity_artunit(st.art_id, :unitid, st.quantyty) quantyty, "
            "st.storetype_id, 0 stock_id, c.cus_name stockname from store st join customer c on c.cus_id = st.cus_id "
            "where st.art_id = :artid and st.storetype_id = 6 and st.cus_id = :pcus and st.quantyty > 0")};
    // :auto_changepart is 'y' or null, and null switches off both the FIFO quantity and the limit
    // to the change-part store. "order by 6" means the sixth column, stockname, so a column put in
    // before it would change the sorting.
    return {QStringLiteral(
        "select st.stock_id toid, st.location, case when :auto_changepart = 'y' and "
        "is_artgroup_changepart(a.artgroup_id) is not null then get_changepart_fifo_quantyty(st.art_id, st.stock_id, "
        ":psupplier) else quantity_artunit(st.art_id, :unitid, st.quantyty) end quantyty, st.storetype_id, "
        "st.stock_id, s.name stockname from store st join stock s on s.stock_id = st.stock_id join article a on "
        "a.art_id = st.art_id where st.art_id = :artid and st.quantyty > 0 and st.storetype_id in (1, 4) and "
        "s.site_id = :site and is_stock_brand(st.stock_id) is not null and get_sm_right(null, 'STOCK', st.stock_id, "
        "get_aktusr_id, null) > 0 and (:auto_changepart is null or is_artgroup_changepart(a.artgroup_id) is null or "
        "st.stock_id = :changepart_store) order by 6")};
}

Decimal rsNum(TZCustomNumEdit *edit)
{
    return Decimal::FromDouble(edit->Value());
}

} // namespace

// args is not copied: part, unit and item id are written into it while the dialog runs, so it must
// outlive the form, and a cancelled edit can leave its part or unit changed.
Treceipt_storno_item_frm::Treceipt_storno_item_frm(TReturnSupplyItem &args, QWidget *owner)
    : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("receipt_storno_item_frm"));
    setWindowTitle(PartsText(1003025, "Return Supply Item"));
    Tdata_mod *dm = Tdata_mod::Instance();
    MixSetUpScanner(this);
    m_loading = true;
    m_rows = NewPartsQuery(this, m_source);
    MixPartFields(this, PartsText(1001039, "Név szerint"), ce_part, chk_by_name, ne_item_no);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    const int decimals = args.currencyDecimals;
    ne_q = MixNumEdit(this, "ne_q", 3);
    ne_original_q = MixNumEdit(this, "ne_original_q", 3);
    ne_original_q->setEnabled(false);
    ne_freesum = MixNumEdit(this, "ne_freesum", 3);
    ne_freesum->setEnabled(false);
    ne_price = MixNumEdit(this, "ne_price", decimals);
    ne_value = MixNumEdit(this, "ne_value", decimals);
    ne_taxvalue = MixNumEdit(this, "ne_taxvalue", decimals);
    ne_brutto = MixNumEdit(this, "ne_brutto", decimals);
    dbc_unit = qiro::parts::LineUnitCombo(this);
    l_currency = new QLabel(args.currencyName, this);
    tv = MixStockGrid(this, grid, m_source.get());
    bOk = inv::NewButton(this, "bOk", 1000035, "Ok");
    bCancel = inv::NewButton(this, "bCancel", 1000036, "Cancel");

    auto *partRow = new QHBoxLayout;
    partRow->addWidget(ce_part, 1);
    partRow->addWidget(chk_by_name);
    auto *quantityRow = new QHBoxLayout;
    quantityRow->addWidget(ne_q, 1);
    quantityRow->addWidget(dbc_unit);
    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(ne_price, 1);
    priceRow->addWidget(l_currency);
    auto *form = new QFormLayout;
    form->addRow(PartsText(1003001, "Item num."), ne_item_no);
    form->addRow(PartsText(1003002, "Article"), partRow);
    form->addRow(PartsText(1003005, "Quantity"), quantityRow);
    form->addRow(PartsText(0, "Eredeti mennyiség"), ne_original_q);
    form->addRow(PartsText(1003375, "Free store summa"), ne_freesum);
    form->addRow(PartsText(1003004, "Netto price"), priceRow);
    form->addRow(PartsText(0, "Nettó érték"), ne_value);
    form->addRow(PartsText(0, "ÁFA érték"), ne_taxvalue);
    form->addRow(PartsText(0, "Bruttó érték"), ne_brutto);
    form->addRow(PartsText(1003003, "Memo"), Edit1);
    auto *body = new QVBoxLayout;
    body->addLayout(form);
    body->addWidget(grid, 1);
    inv::LayOutFormAndButtons(this, body, bOk, bCancel);

    if (dm)
        dm->LoadArtSearchByName(chk_by_name);
    ne_item_no->setValue(args.itemNo);
    ce_part->setText(args.partText);
    Edit1->setText(args.memo);
    // The window works with absolute values whatever sign the request carries; write() puts the
    // minus back.
    ne_q->SetValue(std::abs(args.quantity));
    ne_original_q->SetValue(args.originalQuantity);
    ne_freesum->SetValue(args.freeStock);
    ne_price->SetValue(std::abs(args.price));
    ne_value->SetValue(std::abs(args.net));
    ne_taxvalue->SetValue(std::abs(args.tax));
    ne_taxvalue->setEnabled(!args.manualTax);
    ne_brutto->SetValue(std::abs(args.net) + std::abs(args.tax));
    // An item from a receipt keeps its part and price.
    for (QWidget *w : std::initializer_list<QWidget *>{ne_price, ne_value, ne_taxvalue, ne_brutto})
        w->setEnabled(!args.fromReceipt && w->isEnabled());
    ce_part->setEnabled(!args.fromReceipt);
    if (dm && args.partId > 0) {
        // The order matters: the units are loaded before one is selected, and it is selected
        // before store_q(), which states the stock quantities in that unit.
        dm->OpenArtUnits(args.partId, 0, QString());
        dbc_unit->SetKeyValue(args.unitId > 0 ? QVariant(args.unitId) : QVariant());
        store_q();
        // Focuses the row the line was saved with; the first match wins when rows share the id.
        // Without a match the first row keeps the focus store_q() gave it.
        for (int r = 0; r < tv->RowCount(); ++r)
            if (m_rows->ValueAt(tv->RowPosition(r), m_rows->FindField(QStringLiteral("TOID"))).toInt() ==
                args.targetId) {
                tv->SetFocusedRowIndex(r);
                break;
            }
    }
    m_loading = false;

    // Filters and connections come after the first fill, so setting the stored values starts no
    // recalculation and does not drop the part id.
    ce_part->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *>{ne_q, ne_price, ne_value, ne_taxvalue, ne_brutto})
        w->installEventFilter(this);
    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_partButtonClick(); });
    // Typing over the text drops the chosen part, and verify() refuses the item until one is
    // selected again. textEdited comes from user input only, so a setText() by code keeps the id.
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            m_args.partId = 0;
    });
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, [this] { unitChanged(); });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    OnScan = [this](QObject *, const QString &code) {
        MixScanPart(
            code, ce_part, m_args.partId > 0, [this] { ce_partButtonClick(); }, ne_q);
    };
    FinishCreate();
}

Treceipt_storno_item_frm::~Treceipt_storno_item_frm() = default;

void Treceipt_storno_item_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    (m_args.partId > 0 ? static_cast<QWidget *>(ne_q) : ce_part)->setFocus();
}

// Reads a field of the focused stock row, with the grid's row index translated into a dataset
// position. Without an open query, a focused row or such a field the result is an invalid
// QVariant: kind, stock and quantity then read as 0 and the location as empty.
QVariant Treceipt_storno_item_frm::row(const char *field) const
{
    const int r = tv->FocusedRowIndex();
    const TField *f = m_rows->Active() ? m_rows->FindField(QLatin1String(field)) : nullptr;
    return f && r >= 0 && r < tv->RowCount() ? m_rows->ValueAt(tv->RowPosition(r), f) : QVariant();
}

// Reloads the stock rows for the current part and unit. The old rows are closed first, so without
// a part the list is empty instead of showing the last part's stock.
void Treceipt_storno_item_frm::store_q()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_rows->Close();
    if (!dm || m_args.partId <= 0)
        return;
    const bool consignment = m_args.targetKind == 6;
    // The unit chosen in the combo wins; while none is chosen the request's unit is used.
    const int unit = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_args.unitId;
    m_rows->SetSql(rsRowsSql(consignment));
    md::SetRegisterParam(*m_rows, QStringLiteral("artid"), m_args.partId);
    md::SetRegisterParam(*m_rows, QStringLiteral("unitid"), unit);
    // The two queries name different parameters, so each branch sets just the ones its text
    // contains.
    if (consignment) {
        md::SetRegisterParam(*m_rows, QStringLiteral("pcus"), m_args.supplierId);
    } else {
        md::SetRegisterParam(*m_rows, QStringLiteral("site"), dm->OwnSiteData().id);
        md::SetRegisterParam(*m_rows, QStringLiteral("auto_changepart"),
                             m_args.autoChangePart ? QVariant(QStringLiteral("y")) : QVariant());
        md::SetRegisterParam(*m_rows, QStringLiteral("psupplier"), m_args.supplierId);
        md::SetRegisterParam(*m_rows, QStringLiteral("changepart_store"),
                             dm->GetSysParamInt(QStringLiteral("changepart_store")));
    }
    // A failed query is reported and goes no further, so the dialog stays open.
    try {
        m_rows->Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    // row() needs a focused row, so the first one is preselected and the checks have a place to
    // work with.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
}

void Treceipt_storno_item_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ce_part->isEnabled())
        return;
    TItemFormContext ctx;
    MixPartContext(ctx, ce_part, ne_price, ne_freesum, m_args.partId);
    ctx.unitLookup = dbc_unit;
    ctx.supplierId = m_args.supplierId;
    ctx.supplierPriceType = dm->GetSysParamInt(QStringLiteral("suplier_price_type"));
    MixSelectPart(dm, ctx, 3, chk_by_name, m_loading);
    bOk->setDefault(true);
    // Everything below depends on a part having been taken; otherwise the stock rows and the
    // line's values stay as they are.
    if (!MixTakePart(ctx, m_args.partId, m_args.unitId))
        return;
    // The price found is in the home currency.
    if (m_args.rate != 1 && m_args.rate != 0)
        ne_price->SetValue(Decimal::FromDouble(ConvertToCurrency(ne_price->Value(), m_args.rate))
                               .Rounded(m_args.currencyDecimals)
                               .ToDouble());
    // Comes after the part and unit were taken into the request, since both are parameters of the
    // stock query.
    store_q();
    tv->setFocus();
    // The old net, tax and gross belong to the previous part; they are cleared so that brutto()
    // starts from the new price.
    ne_value->SetValue(0);
    ne_taxvalue->SetValue(0);
    ne_brutto->SetValue(0);
    brutto();
}

// Sends the numbers on the screen through one calculation and writes back net, tax and gross;
// quantity and price are left alone. The shown values are inputs too, so a caller that wants them
// worked out anew sets them to 0 first, as ne_priceExit() does.
void Treceipt_storno_item_frm::brutto()
{
    const TReturnItemValues v = CompleteReturnItemValues(
        rsNum(ne_q), {rsNum(ne_price), rsNum(ne_value), rsNum(ne_taxvalue), rsNum(ne_brutto)},
        Decimal::FromDouble(m_args.taxRate), m_args.manualTax, m_args.currencyDecimals);
    ne_value->SetValue(v.net.ToDouble());
    ne_taxvalue->SetValue(v.tax.ToDouble());
    ne_brutto->SetValue(v.gross.ToDouble());
}

void Treceipt_storno_item_frm::ne_priceExit()
{
    ne_price->SetValue(std::abs(ne_price->Value()));
    ne_value->SetValue(0);
    // With manual tax the amount is not cleared, so it enters brutto() as it stands.
    if (!m_args.manualTax)
        ne_taxvalue->SetValue(0);
    ne_brutto->SetValue(0);
    brutto();
    // Only without a price may the gross be typed to derive it.
    ne_brutto->setEnabled(ne_price->Value() == 0 && !m_args.fromReceipt);
}

// Works backwards from a typed net, but only while the price is 0: a price that is present decides
// the net, not the other way round. When no price can be derived it stays 0 and brutto() still
// completes the rest.
void Treceipt_storno_item_frm::ne_valueExit()
{
    if (ne_price->Value() != 0)
        return;
    if (const auto price = ReturnPriceFromNet(rsNum(ne_value), rsNum(ne_q), m_args.currencyDecimals))
        ne_price->SetValue(price->ToDouble());
    brutto();
}

// The counterpart for a typed gross: price, net and tax all come from one result. brutto() is not
// called, so the gross stays as it was typed.
void Treceipt_storno_item_frm::ne_bruttoExit()
{
    if (ne_price->Value() != 0)
        return;
    if (const auto v = ReturnValuesFromGross(rsNum(ne_brutto), rsNum(ne_q), Decimal::FromDouble(m_args.taxRate),
                                             m_args.currencyDecimals)) {
        ne_price->SetValue(v->price.ToDouble());
        ne_value->SetValue(v->net.ToDouble());
        ne_taxvalue->SetValue(v->tax.ToDouble());
    }
}

void Treceipt_storno_item_frm::unitChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A result of 0 or less means there is no change to carry out.
    const int unit = qiro::parts::ChangedLineUnit(m_loading, dbc_unit, m_args.unitId);
    if (!dm || unit <= 0)
        return;
    const double before = ne_q->Value();
    // The data module rewrites quantity, price and free stock here; the flag keeps the focus
    // handling from recalculating halfway through.
    m_loading = true;
    dm->ApplyUnitChangeToItemEdits(m_args.partId, m_args.unitId, unit, ne_q, ne_price, ne_freesum);
    m_loading = false;
    // The quantity before and after gives the factor between the units: 24 turned into 2 is a
    // factor of 12, so an original quantity of 36 becomes 3. With 0 on either side there is no
    // factor, and the original quantity stays.
    if (before != 0 && ne_q->Value() != 0)
        ne_original_q->SetValue(ne_original_q->Value() / (before / ne_q->Value()));
    // The request keeps the old unit until the conversion above has used it; store_q() then
    // reloads the stock in the new one.
    m_args.unitId = unit;
    store_q();
}

bool Treceipt_storno_item_frm::quantityFits()
{
    ne_q->SetValue(std::abs(ne_q->Value()));
    TReturnItemQuantity q;
    q.quantity = ne_q->Value();
    q.rowQuantity = row("QUANTYTY").toDouble();
    // Only kind 1 counts as the own store here; kind 4, listed by the same query, and consignment
    // kind 6 do not.
    q.ownStore = row("STORETYPE_ID").toInt() == 1;
    q.freeStock = ne_freesum->Value();
    q.fromReceipt = m_args.fromReceipt;
    // The received quantity is taken from the field and not from the request, because
    // unitChanged() converts the field to the current unit.
    q.received = ne_original_q->Value();
    q.stockCheckOff = m_args.stockCheckOff;
    return ReturnItemQuantityFits(q);
}

// Needs the data module, which write() tests before it calls. The first failed check ends the
// verification.
bool Treceipt_storno_item_frm::verify()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_args.partId <= 0) {
        MixWarn(1003456, "Ismeretlen cikk!", ce_part);
        return false;
    }
    if (!quantityFits()) {
        MixWarn(1004387, "Mennyiség kötelező!", ne_q);
        return false;
    }
    // Consignment rows carry stock id 0, so the part-group check gets 0 for them, and the
    // inventory check further down is limited to kinds 1 and 4, which have a stock of their own.
    const int kind = row("STORETYPE_ID").toInt();
    const int stock = row("STOCK_ID").toInt();
    if (!dm->CheckArtGroupStock(m_args.partId, stock))
        return false;
    if (!m_args.stockCheckOff && (kind == 1 || kind == 4) &&
        dm->CheckInventoryLocationBusy(stock, row("LOCATION").toString()) == 1)
        return false;
    return true;
}

bool Treceipt_storno_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The quick-add key can lead here while a field still has the focus, so the values are
    // completed once more before the checks.
    brutto();
    if (!dm || !verify())
        return false;
    const int home = dm->DefaultCurrencyData().currency_decimal;
    // A rate of 1 is the home currency itself and 0 cannot be converted with; in both cases
    // amounts pass unchanged.
    const bool foreign = m_args.rate != 1 && m_args.rate != 0;
    // Net and tax are rounded to the home currency's decimals, the unit price is not: with 0
    // decimals a net of 1234.56 becomes 1235, while a price of 12.3456 keeps its digits.
    const auto toHome = [&](double amount, bool round) {
        const double value = foreign ? ConvertFromCurrency(amount, m_args.rate) : amount;
        return round ? Decimal::FromDouble(value).Rounded(home).ToDouble() : value;
    };
    TMoveTempItem item;
    item.itemNo = ne_item_no->value();
    item.partId = m_args.partId;
    const QString text = ce_part->text();
    // The field holds the part number, a space and the description: "AB12 Oil filter" gives "Oil
    // filter". Without a space the description stays empty.
    item.description = text.contains(u' ') ? text.section(u' ', 1) : QString();
    // Quantity, net and tax go out negative and the prices positive: 3 pieces at 10 in the home
    // currency are written as quantity -3, price 10 and value -30.
    item.quantity = -std::abs(ne_q->Value());
    item.qMultiplayer = 1;
    item.unitId = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_args.unitId;
    item.price = toHome(ne_price->Value(), false);
    item.value = -toHome(ne_value->Value(), true);
    item.currPrice = ne_price->Value();
    item.currNetto = -ne_value->Value();
    item.currVat = -ne_taxvalue->Value();
    item.taxValue = -toHome(ne_taxvalue->Value(), true);
    item.taxRate = m_args.taxRate;
    item.memo = Edit1->text();
    // The focused stock row at this moment decides which place the goods leave.
    item.toType = row("STORETYPE_ID").toInt();
    item.toId = row("TOID").toInt();
    item.locator = row("LOCATION").toString();
    item.serialNumber = m_args.serialNumber;
    item.originalId = m_args.originalId;
    if (m_args.autoChangePart) {
        item.writeChangePart = true;
        if (m_args.supplierId == dm->GetSysParamInt(QStringLiteral("def_sup")))
            item.changeSellprice = QStringLiteral("0");
    }
    // The write works on a copy of the id, so after a failure the request still holds the old one
    // and a new line stays new for the next try.
    int id = m_args.tempId;
    if (!dm->WriteMoveTempItem1(id, m_args.tempHeadId, 1, item))
        return false;
    m_args.tempId = id;
    return true;
}

void Treceipt_storno_item_frm::bOkClick()
{
    inv::WriteAndAccept(this, [this] { return write(); });
}

bool Treceipt_storno_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ce_part) {
        if (MixPartFieldEvent(
                event, ce_part, bOk, bCancel, m_loading, m_args.partId > 0,
                [this](bool) { ce_partButtonClick(); }, ne_q))
            return true;
    } else if (event->type() == QEvent::FocusOut && !m_loading) {
        // Qt sets the new focus widget before it sends FocusOut, so this is where the user is
        // going.
        QWidget *next = QApplication::focusWidget();
        // Cancel drops the line, OK checks the quantity in verify(), and in the stock grid the
        // user may still pick a row that holds enough, so leaving for these three gives no
        // warning. Elsewhere the warning does not hold him back; the refusal comes with verify().
        if (watched == ne_q && next != bCancel && next != tv && next != bOk) {
            if (!quantityFits())
                MixWarn(1004387, "Mennyiség kötelező!", ne_q);
            brutto();
        } else if (watched == ne_price) {
            ne_priceExit();
        } else if (watched == ne_value) {
            ne_valueExit();
        } else if (watched == ne_taxvalue) {
            // A changed tax moves only the gross; net and price stay as they are.
            ne_brutto->SetValue(ne_value->Value() + ne_taxvalue->Value());
        } else if (watched == ne_brutto) {
            ne_bruttoExit();
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Treceipt_storno_item_frm::keyPressEvent(QKeyEvent *event)
{
    // Quick add is meant for new items, those without an id. The next flag it receives makes
    // B_new_recClick() open another empty item after this one.
    if (MixQuickAdd(event, this, m_args.tempId <= 0, ce_part, m_args.next, [this] { bOkClick(); }))
        return;
    TZForm::keyPressEvent(event);
}

void Treceipt_storno_item_frm::closeEvent(QCloseEvent *event)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
    m_rows->Close();
    TZForm::closeEvent(event);
}

// A return of goods received without a negative invoice needs the right to it.
bool ReturnSupplyAllowed(int moveType)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Move types other than 2 pass at once, as does everyone while use_security is off.
    if (moveType != 2 || !dm || !dm->GetSysParamFlag(QStringLiteral("use_security")))
        return true;
    // only_positive_supply works as a restriction, not a permission: the user must hold supply_all
    // and must not hold this one.
    if (!HasRight(QStringLiteral("only_positive_supply"), false) && HasRight(QStringLiteral("supply_all"), false))
        return true;
    AppMessageDlg(PartsText(1013105, "Nincs joga negatív számla nélküli bevételezéshez!"), mtWarning, mbOK);
    return false;
}

bool EditReturnSupplyItem(TReturnSupplyItem &request)
{
    request.next = false;
    // Either right is enough. Only when both are missing is voucher_edit asked again, with true as
    // its second argument.
    if (!HasRight(QStringLiteral("inv_edit"), false) && !HasRight(QStringLiteral("voucher_edit"), false)) {
        HasRight(QStringLiteral("voucher_edit"), true);
        return false;
    }
    if (!ReturnSupplyAllowed(request.moveType))
        return false;
    Treceipt_storno_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    const bool saved = form.exec() == QDialog::Accepted;
    // The flag may have been set by a quick add that could not be written; after a cancel it must
    // not make the caller's loop open another item.
    if (!saved)
        request.next = false;
    return saved;
}
