/*
 * Edits one line of a tender in a dialog and writes it to the temporary voucher. The caller's
 * TTenderItemEdit is held by reference: the constructor fills the fields from it, and the handlers
 * change its ids while the user works. A part comes from ce_partButtonClick(), reached by the
 * button, by leaving the field or by a scan, and it sets price, discount and tax. After price,
 * discount or quantity changes brutto() recomputes the totals. Ok runs write(), which calls
 * verify() first. The busy flag marks values set by code, so that handlers do not take them for
 * user input.
 */
#include "parts/tender/tenderitem.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingwidgets.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsservices.h"
#include "parts/core/buyerorder.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/partselection.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

using qiro::Decimal;
namespace inv = qiro::invoicing;
using qiro::parts::LineNum;
using qiro::parts::SetLineNum;

namespace {

// The part number of a "number description" text.
QString TiPartNumber(const QString &text)
{
    // "AB12 Oil filter" gives "AB12". A text that begins with a space gives an empty number, since
    // the section before the first space is empty.
    return text.section(u' ', 0, 0).trimmed();
}

} // namespace

// Builds the fields, fills them from args and only then connects the handlers, so the first
// filling counts as no edit. The args object must outlive the form, which keeps a reference to it.
TTen_order_item_frm::TTen_order_item_frm(TTenderItemEdit &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("ten_order_item_frm"));
    setWindowTitle(GetLangText(1003035, QStringLiteral("Tender item")));
    Tdata_mod *dm = Tdata_mod::Instance();
    busy = true;
    // Without a data module amounts are computed with two decimals.
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    // Decides whether the discount rate stays visible once it has been worked into the unit price;
    // see chk_disc_topriceClick().
    m_keepRate = dm && dm->GetSysParamFlag(QStringLiteral("discount_rate_if_discount_to_price"));

    ce_part = new TZComboEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    // eventFilter() needs this to see the focus changes and the scanner's suffix key in the part
    // field.
    ce_part->installEventFilter(this);
    chk_by_name = new QCheckBox(GetLangText(1001039, QStringLiteral("Név szerint")), this);
    chk_by_name->setObjectName(QStringLiteral("chk_by_name"));
    e_item_no = new QLineEdit(this);
    e_item_no->setObjectName(QStringLiteral("e_item_no"));
    e_item_no->setReadOnly(true);
    e_item_no->setFocusPolicy(Qt::NoFocus);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    ne_q = qiro::parts::LineNumEdit(this, "ne_q", 2);
    dbc_unit = qiro::parts::LineUnitCombo(this);
    ne_price = qiro::parts::LineNumEdit(this, "ne_price", 2);
    ne_sprice = qiro::parts::LineNumEdit(this, "ne_sprice", 2);
    ne_disc = qiro::parts::LineNumEdit(this, "ne_disc", 2);
    ce_disc = new QLineEdit(this);
    ce_disc->setObjectName(QStringLiteral("ce_disc"));
    ce_disc->setReadOnly(true);
    ce_disc->setFocusPolicy(Qt::NoFocus);
    ne_maxdisc = qiro::parts::LineNumEdit(this, "ne_maxdisc", 2, true);
    ne_taxrate = qiro::parts::LineNumEdit(this, "ne_taxrate", 2, true);
    ne_listprice = qiro::parts::LineNumEdit(this, "ne_listprice", 2, true);
    rb_show_discount = new QPushButton(QStringLiteral("&?"), this);
    rb_show_discount->setObjectName(QStringLiteral("rb_show_discount"));
    // Push buttons in a QDialog are auto-default; without this, Enter could open the discount
    // information instead of accepting the line.
    rb_show_discount->setAutoDefault(false);
    chk_disc_toprice = new QCheckBox(GetLangText(1011517, QStringLiteral("Engedményt egységárra")), this);
    chk_disc_toprice->setObjectName(QStringLiteral("chk_disc_toprice"));
    bOk = inv::NewButton(this, "bOk", 1000035, "Ok");
    bCancel = inv::NewButton(this, "bCancel", 1000036, "Cancel");

    auto *partRow = new QHBoxLayout;
    partRow->addWidget(ce_part, 1);
    partRow->addWidget(chk_by_name);
    auto *form = new QFormLayout;
    form->addRow(GetLangText(1003001, QStringLiteral("Item num.")), e_item_no);
    form->addRow(GetLangText(1003002, QStringLiteral("Article")), partRow);
    form->addRow(GetLangText(1003003, QStringLiteral("Memo")), e_memo);
    auto *quantityRow = new QHBoxLayout;
    quantityRow->addWidget(ne_q, 1);
    quantityRow->addWidget(dbc_unit, 1);
    form->addRow(GetLangText(1003005, QStringLiteral("Quantity")), quantityRow);
    form->addRow(GetLangText(1003004, QStringLiteral("Netto price")), ne_price);
    form->addRow(GetLangText(1002280, QStringLiteral("Br. Price")), ne_sprice);
    auto *discRow = new QHBoxLayout;
    discRow->addWidget(ne_disc, 1);
    discRow->addWidget(new QLabel(QStringLiteral("%"), this));
    discRow->addWidget(rb_show_discount);
    form->addRow(GetLangText(1003020, QStringLiteral("Discount value")), discRow);
    form->addRow(QString(), chk_disc_toprice);
    auto *data = new QGroupBox(GetLangText(1003472, QStringLiteral("Parts data")), this);
    auto *dataForm = new QFormLayout(data);
    dataForm->addRow(GetLangText(1003019, QStringLiteral("Discount group")), ce_disc);
    dataForm->addRow(GetLangText(1003376, QStringLiteral("Max discount")), ne_maxdisc);
    dataForm->addRow(GetLangText(1003011, QStringLiteral("Tax rate")), ne_taxrate);
    dataForm->addRow(GetLangText(1011210, QStringLiteral("Act.price")), ne_listprice);
    form->addRow(data);
    inv::LayOutFormAndButtons(this, form, bOk, bCancel);
    resize(520, sizeHint().height());
    if (dm)
        dm->LoadArtSearchByName(chk_by_name);

    // The line as the voucher holds it.
    m_supplierId = 0;
    // The unit list is opened for the part before the line's unit is selected in it.
    if (dm && args.partId > 0) {
        dm->OpenArtUnits(args.partId, 0, QString());
        if (args.unitId > 0)
            dbc_unit->SetKeyValue(args.unitId);
    }
    e_item_no->setText(args.itemNo > 0 ? QString::number(args.itemNo) : QString());
    ce_part->setText(args.partText);
    e_memo->setText(args.memo);
    SetLineNum(ne_price, Decimal::FromDouble(args.price));
    chk_disc_toprice->setChecked(args.discountToPrice);
    SetLineNum(ne_listprice, Decimal::FromDouble(args.listPrice));
    SetLineNum(ne_disc, Decimal::FromDouble(args.discount));
    // Kept so that clearing chk_disc_toprice can bring the rate back after the field was set to
    // zero.
    m_savedDiscount = Decimal::FromDouble(args.discount);
    SetLineNum(ne_taxrate, Decimal::FromDouble(args.taxRate));
    SetLineNum(ne_q, Decimal::FromDouble(args.quantity));
    if (dm) {
        ce_disc->setText(args.discountId != 0 ? dm->GetStockDiscountName(args.discountId) : QString());
        SetLineNum(ne_maxdisc, Decimal::FromDouble(dm->GetMaxDiscountForGroup(args.partGroupId)));
        // A user who may give no discount at all changes neither the discount nor the price.
        if (dm->GetMaxDiscountForGroup(0) == 0)
            for (QWidget *w : std::initializer_list<QWidget *>{ne_disc, ne_price, ne_sprice})
                w->setEnabled(false);
    }
    showDiscountButton();
    // The gross price is derived from the fields filled above, so this has to follow price,
    // discount, tax rate and quantity.
    brutto();
    busy = false;
    // Read-only comes after the filling and locks the inputs and Ok. Cancel and the discount
    // information button are left as they are.
    if (args.readOnly) {
        bOk->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{ce_part, chk_by_name, e_memo, ne_q, dbc_unit, ne_price,
                                                           ne_sprice, ne_disc, chk_disc_toprice})
            w->setEnabled(false);
    }

    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_partButtonClick(); });
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        if (busy)
            return;
        // Typed text no longer belongs to the chosen part. With both ids at 0, leaving the field
        // or scanning looks the part up again, and verify() refuses the line until that succeeds.
        m_args.partId = 0;
        m_supplierId = 0;
        m_args.priceModelDiscountId = 0;
        m_args.referenceSupplierPrice = 0;
        m_args.itemDate = QDateTime();
        showDiscountButton();
    });
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        Tdata_mod *d = Tdata_mod::Instance();
        const int unit = qiro::parts::ChangedLineUnit(busy, dbc_unit, m_args.unitId);
        if (!d || unit <= 0 || m_args.partId <= 0)
            return;
        // Quantity and price are converted from the old unit to the new one, so m_args.unitId is
        // replaced only after the call. Busy keeps the fields' handlers quiet meanwhile.
        busy = true;
        d->ApplyUnitChangeToItemEdits(m_args.partId, m_args.unitId, unit, ne_q, ne_price, nullptr);
        busy = false;
        m_args.unitId = unit;
        brutto();
    });
    connect(ne_disc, &QLineEdit::textEdited, this, [this] {
        if (busy)
            return;
        // A typed rate other than zero is a manual discount; typing 0 takes the manual mark away
        // again.
        setManualDiscount(!LineNum(ne_disc).IsZero());
        brutto();
    });
    connect(ne_disc, &QLineEdit::editingFinished, this, [this] {
        if (busy || bCancel->hasFocus())
            return;
        // The price is worked out from the list price, not from the current price, so changing the
        // rate repeatedly does not pile one discount on another. This waits until the field is
        // left, as a half-typed rate would give a wrong price.
        if (chk_disc_toprice->isChecked())
            SetLineNum(ne_price, qiro::parts::DiscountedUnitPrice(LineNum(ne_listprice), LineNum(ne_disc)));
        brutto();
    });
    connect(ne_price, &QLineEdit::textEdited, this, [this] {
        if (busy)
            return;
        // A price of one's own drops the price-list rule that proposed the old one.
        m_args.priceModelDiscountId = 0;
        m_args.referenceSupplierPrice = 0;
        m_args.itemDate = QDateTime();
        brutto();
    });
    connect(ne_price, &QLineEdit::editingFinished, this, [this] { ne_priceExit(); });
    connect(ne_sprice, &QLineEdit::editingFinished, this, [this] {
        if (busy || bCancel->hasFocus())
            return;
        busy = true;
        // The sign is dropped, so -127 is taken as 127. The net price is rounded to two decimals,
        // and the gross shown afterwards is computed back from it, so it can differ slightly from
        // what was typed.
        SetLineNum(ne_price,
                   qiro::parts::NetFromGrossPrice(LineNum(ne_sprice).Abs(), LineNum(ne_taxrate)).Rounded(2));
        // Busy must be off before ne_priceExit(), which returns at once while it is set and would
        // then not mark the manual discount.
        busy = false;
        brutto();
        ne_priceExit();
    });
    connect(ne_q, &QLineEdit::editingFinished, this, [this] { brutto(); });
    connect(chk_disc_toprice, &QCheckBox::clicked, this, [this] { chk_disc_topriceClick(); });
    connect(rb_show_discount, &QPushButton::clicked, this, [this] { rb_show_discountClick(); });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The scanner's framing characters come from the system parameters.
    if (dm && dm->GetSysParamInt(QStringLiteral("barcode_prefix")) != 0 &&
        dm->GetSysParamFlag(QStringLiteral("use_barcode"))) {
        // The parameter holds a character code, so a value of 2 becomes the character U+0002.
        SetScanPrefix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_prefix")))));
        SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
    }
    // A scanned code is a part number while no part is chosen.
    OnScan = [this](QObject *, const QString &code) {
        if (m_args.partId <= 0 && m_supplierId <= 0 && ce_part->isEnabled()) {
            ce_part->setText(code);
            barcodeEntry();
        }
    };
}

// The check box can still be read here, because Qt deletes child widgets only in the base class
// destructor.
TTen_order_item_frm::~TTen_order_item_frm()
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
}

// Recomputes net, VAT and gross price from the current fields. m_net and m_vat are what write()
// stores, so a change to the fields behind them needs this call before writing.
void TTen_order_item_frm::brutto()
{
    const qiro::parts::TBuyerOrderLineValue v =
        qiro::parts::BuyerOrderLineValue(LineNum(ne_q), LineNum(ne_price), LineNum(ne_disc),
                                         LineNum(ne_taxrate), chk_disc_toprice->isChecked(), m_homeDecimals);
    m_net = v.net;
    m_vat = v.vat;
    // Some callers run this with busy already set. Restoring the former value, not false, keeps
    // their protection until they end it themselves.
    const bool was = busy;
    busy = true;
    SetLineNum(ne_sprice, v.grossPrice);
    busy = was;
}

// A line that already has a part starts at the quantity, a new one at the part field.
void TTen_order_item_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_args.partId > 0 && ne_q->isEnabled())
        ne_q->setFocus();
    else if (ce_part->isEnabled())
        ce_part->setFocus();
}

bool TTen_order_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    // QDialog clicks its default button on Enter, so Ok gives up that role while the part field
    // has the focus. It gets it back on leaving, unless it is disabled as in a read-only line.
    if (watched == ce_part && event->type() == QEvent::FocusIn)
        bOk->setDefault(false);
    // Leaving the part field with a typed number and no part looks it up.
    if (watched == ce_part && event->type() == QEvent::FocusOut) {
        // Cancel is exempt, so that leaving the dialog with a half-typed number starts no search.
        if (!busy && m_args.partId <= 0 && m_supplierId <= 0 && !ce_part->text().trimmed().isEmpty() &&
            !bCancel->hasFocus())
            ce_partButtonClick();
        bOk->setDefault(bOk->isEnabled());
    }
    // The scanner's suffix typed after a number looks it up and is not kept.
    if (watched == ce_part && event->type() == QEvent::KeyPress &&
        qiro::parts::MixIsBarcodeSuffix(static_cast<QKeyEvent *>(event))) {
        barcodeEntry();
        // Returning true swallows the key, so the suffix character never reaches the text.
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// Runs the part lookup marked as a scan: ce_partButtonClick() reads m_barcodeEntry to decide
// whether the code may be a unique identifier. The guard clears the mark even when the lookup
// throws, so a later manual search is not taken for a scan.
void TTen_order_item_frm::barcodeEntry()
{
    m_barcodeEntry = true;
    const auto done = qScopeGuard([this] { m_barcodeEntry = false; });
    ce_partButtonClick();
    if (ne_q->isEnabled())
        ne_q->setFocus();
}

void TTen_order_item_frm::keyPressEvent(QKeyEvent *event)
{
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        // The part search shortcut chooses a part while there is none; with one chosen it shows
        // that part's information instead.
        if (m_args.partId <= 0 && m_supplierId <= 0 && ce_part->isEnabled())
            ce_partButtonClick();
        else if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(TiPartNumber(ce_part->text()));
        return;
    }
    // In a text field the question mark is ordinary input, so it opens the discount information
    // only when the focus is elsewhere.
    if (event->text() == QLatin1String("?") && !qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
        rb_show_discountClick();
        return;
    }
    // The keypad's plus on a new line writes it and asks the voucher for the next one.
    if (event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier) && m_args.lineId == 0 &&
        !ce_part->hasFocus() && bOk->isEnabled()) {
        // Set before the write, because a successful one closes the dialog. If the form is still
        // visible afterwards the line was not accepted, and the request for another is withdrawn.
        m_args.again = true;
        bOkClick();
        if (isVisible())
            m_args.again = false;
        return;
    }
    TZForm::keyPressEvent(event);
}

// Lets the user or a direct lookup choose a part and takes over everything that depends on it. The
// context carries the current ids in and the chosen ones out, and it is given the price, discount,
// tax and unit fields.
void TTen_order_item_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ce_part->isEnabled())
        return;
    TItemFormContext ctx;
    qiro::parts::PricedLineContext(ctx, ce_part, ne_listprice, ne_disc, ne_taxrate, dbc_unit);
    ctx.customerId = m_args.customerId;
    ctx.partId = m_args.partId;
    ctx.supplierId = m_supplierId;
    ctx.supplierPriceType = dm->GetSysParamInt(QStringLiteral("supplier_price"));
    ctx.needChangePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    // Stays set until all fields are in step, since the selection and the lines below change
    // several of them.
    busy = true;
    TPartSelectOptions options;
    // In a search by name the typed text is no part number, so the direct lookup is skipped.
    options.skipDirectLookup = chk_by_name->isChecked();
    options.uniqueBarcode = m_barcodeEntry && dm->HasUniqueIdentifierQrSuppliers();
    dm->SelectPartForItem(ctx, 2, options);
    m_args.partId = ctx.partId;
    // At most one of the two ids stays set: an article 50 with supplier 7 gives part 50 and
    // supplier 0, while article 0 with supplier 7 keeps supplier 7, and write() resolves the
    // article later.
    m_supplierId = ctx.partId > 0 ? 0 : ctx.supplierId;
    m_args.partGroupId = ctx.partGroupId;
    m_args.taxId = ctx.taxId;
    m_args.discountId = ctx.discountId;
    m_args.priceModelDiscountId = ctx.marketingDiscountId;
    m_args.itemDate = ctx.dateTime;
    m_args.referenceSupplierPrice = ctx.referenceSupplierPrice;
    // A selection without a last unit leaves the line's former unit in place.
    if (ctx.lastUnit > 0)
        m_args.unitId = ctx.lastUnit;
    if (m_args.partId <= 0 && m_supplierId <= 0) {
        busy = false;
        return;
    }
    SetLineNum(ne_maxdisc, Decimal::FromDouble(dm->GetMaxDiscountForGroup(m_args.partGroupId)));
    const Decimal list = LineNum(ne_listprice);
    // With the discount worked into the price the new part starts at the reduced price, otherwise
    // at the list price with the rate shown beside it.
    SetLineNum(ne_price, chk_disc_toprice->isChecked()
                             ? qiro::parts::DiscountedUnitPrice(list, LineNum(ne_disc))
                             : list);
    // Replaces the former part's rate, so that toggling the check box later restores this part's
    // discount.
    m_savedDiscount = LineNum(ne_disc);
    ce_disc->setText(m_args.discountId != 0 ? dm->GetStockDiscountName(m_args.discountId) : QString());
    // An export sale carries the VAT exemption of its export type.
    if (m_args.exportItem) {
        m_args.taxId = dm->GetVatExemptionTaxId(m_args.exportType, 1, 1, m_args.taxId, false);
        // The rate is zeroed before brutto(), so the VAT amount matches the exemption.
        SetLineNum(ne_taxrate, Decimal());
    }
    // A newly chosen part starts at quantity 1, even when the line held another quantity before.
    SetLineNum(ne_q, Decimal(1));
    brutto();
    showDiscountButton();
    busy = false;
    ne_q->setFocus();
    ne_q->selectAll();
}

// Moves the discount between its own field and the unit price. With list price 200 and saved rate
// 15, clearing the box puts back price 200 and discount 15.
void TTen_order_item_frm::chk_disc_topriceClick()
{
    if (busy)
        return;
    busy = true;
    if (chk_disc_toprice->isChecked()) {
        // The price needs the rate, so it is computed before the discount field is emptied. The
        // field keeps its value only when m_keepRate is set.
        SetLineNum(ne_price, qiro::parts::DiscountedUnitPrice(LineNum(ne_listprice), LineNum(ne_disc)));
        if (!m_keepRate)
            SetLineNum(ne_disc, Decimal());
    } else {
        SetLineNum(ne_price, LineNum(ne_listprice));
        SetLineNum(ne_disc, m_savedDiscount);
    }
    busy = false;
    brutto();
}

// Completes a price entry when its field is left, and is also called after a gross price was
// converted to net. Nothing happens while code is setting fields or when the user is on the way to
// Cancel.
void TTen_order_item_frm::ne_priceExit()
{
    if (busy || !ne_price->isEnabled() || bCancel->hasFocus())
        return;
    busy = true;
    // Prices are kept positive: -50 becomes 50.
    SetLineNum(ne_price, LineNum(ne_price).Abs());
    busy = false;
    // A price of one's own against the list price is a manual discount.
    if (!chk_disc_toprice->isChecked() && LineNum(ne_price) != LineNum(ne_listprice))
        setManualDiscount(true);
    brutto();
}

// The id that stands for a manual discount comes from ShowHandDiscount(), which is also given the
// group name field. The information button follows, because it depends on that id.
void TTen_order_item_frm::setManualDiscount(bool manual)
{
    m_args.discountId = qiro::parts::ShowHandDiscount(ce_disc, manual);
    showDiscountButton();
}

void TTen_order_item_frm::showDiscountButton()
{
    rb_show_discount->setEnabled(m_args.discountId != 0 || m_args.priceModelDiscountId != 0);
}

void TTen_order_item_frm::rb_show_discountClick()
{
    // The question mark key calls this directly, so the disabled button alone does not keep it
    // from running without a discount.
    if (m_args.discountId == 0 && m_args.priceModelDiscountId == 0)
        return;
    TCustomerDiscountInfo info;
    info.owner = this;
    info.discountId = m_args.discountId;
    info.priceModelDiscountId = m_args.priceModelDiscountId;
    info.itemDate = m_args.itemDate.date();
    info.referenceSupplierPrice = m_args.referenceSupplierPrice;
    TPartsServices::ShowCustomerDiscountInfo(info);
}

// Checks the line in the order part, quantity, price, discount and stops at the first refusal,
// with the focus or the message directed at the field concerned. It changes nothing in the
// voucher.
bool TTen_order_item_frm::verify()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A price-list part needs its number and name to become an article.
    const QString text = ce_part->text();
    // The search for the space starts at the second character: "AB12 Filter" finds it at 4 and
    // passes, while "AB12" alone gives -1 and is refused like a missing part.
    const bool supplierPart = m_supplierId > 0 && text.indexOf(u' ', 1) > 0;
    if (m_args.partId <= 0 && !supplierPart) {
        qiro::parts::RefuseLine(1003456, "Cikk kötelező!", ce_part);
        return false;
    }
    if (LineNum(ne_q).IsZero()) {
        qiro::parts::RefuseLine(1003457, "Mennyiség kötelező!", ne_q);
        return false;
    }
    if (!Tdata_mod::CheckItemUnitPrice(m_args.zeroPriceWarning, m_args.zeroPriceBanned,
                                       LineNum(ne_price).ToDouble())) {
        ne_price->setFocus();
        return false;
    }
    // Brings m_net and m_vat up to date with the fields, since write() stores them right after a
    // successful check.
    brutto();
    if (dm && !dm->CheckItemPriceDiscount(LineNum(ne_q).ToDouble(), LineNum(ne_listprice).ToDouble(),
                                          LineNum(ne_price).ToDouble(), LineNum(ne_disc).ToDouble(),
                                          LineNum(ne_maxdisc).ToDouble(), m_args.discountId,
                                          chk_disc_toprice->isChecked(), LineNum(ne_price).ToDouble())) {
        // Points the user to the field to correct: with a maximum of 10, a discount of 15 leads to
        // the discount field, while a discount of 5 means the price caused the refusal.
        const bool discountTooHigh = LineNum(ne_disc) > LineNum(ne_maxdisc) && ne_disc->isEnabled();
        qiro::parts::RefuseLine(2000005, "Az engedmény túllépi a megengedettet!",
                                discountTooHigh ? ne_disc : ne_price);
        return false;
    }
    return true;
}

// Checks the line, turns a supplier's part into an article when needed and writes the item. False
// leaves the dialog's entries in place for another try.
bool TTen_order_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !verify())
        return false;
    if (m_args.partId <= 0) {
        const int article = dm->ResolveItemArticle(m_supplierId, m_args.customerId, TiPartNumber(ce_part->text()),
                                                   ne_disc, m_args.discountId, m_args.priceModelDiscountId);
        if (article <= 0)
            return false;
        // Recorded at once, so that a second Ok after a failed write does not resolve the article
        // again.
        m_args.partId = article;
        m_supplierId = 0;
        // The discount field and both discount ids were handed to the resolving call, so the
        // totals are computed again before they are stored.
        brutto();
    }
    TMoveTempItem item;
    item.itemNo = m_args.itemNo;
    item.partId = m_args.partId;
    item.description = dm->GetArticleName(m_args.partId, dm->GetDefLangIndex() + 1);
    item.quantity = LineNum(ne_q).ToDouble();
    item.qMultiplayer = 1;
    item.price = LineNum(ne_price).ToDouble();
    // The curr fields repeat the plain amounts; no conversion takes place here.
    item.currPrice = item.price;
    item.value = m_net.ToDouble();
    item.currNetto = item.value;
    item.taxValue = m_vat.ToDouble();
    item.currVat = item.taxValue;
    item.discountId = m_args.discountId;
    item.discount = LineNum(ne_disc).ToDouble();
    item.taxId = m_args.taxId;
    item.taxRate = LineNum(ne_taxrate).ToDouble();
    item.memo = e_memo->text();
    item.originalId = m_args.sourceItemId;
    // When the unit list has no selection, the unit remembered in the arguments is written.
    item.unitId = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_args.unitId;
    item.discountToPrice = chk_disc_toprice->isChecked();
    item.pmDiscountId = m_args.priceModelDiscountId;
    item.referenceSupplPrice = m_args.referenceSupplierPrice;
    item.itemDate = m_args.itemDate;
    item.writeChangePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    // The call works on a copy, so lineId changes only after success. Until then a new line keeps
    // 0, which the keypad's plus relies on.
    int id = m_args.lineId;
    if (!dm->WriteMoveTempItem1(id, m_args.tempHeadId, 6, item))
        return false;
    m_args.lineId = id;
    return true;
}

void TTen_order_item_frm::bOkClick()
{
    // The focus moves first, so the leave handlers of the field in hand run.
    bOk->setFocus();
    inv::WriteAndAccept(this, [this] { return write(); });
}

// Runs the dialog for one line and reports whether it was written. Since the form edits args
// directly, they can differ from before even after Cancel, and only the return value tells whether
// the voucher changed.
bool EditTenderItem(TTenderItemEdit &args)
{
    args.again = false;
    TTen_order_item_frm form(args, args.owner ? args.owner : QApplication::activeWindow());
    const bool written = form.exec() == QDialog::Accepted;
    // A request for another line counts only together with a written one.
    if (!written)
        args.again = false;
    return written;
}
