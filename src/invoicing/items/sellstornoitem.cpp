/*
 * Edits one article line that goes back on a sales invoice and stores it in the temporary voucher,
 * and builds and prints the letter confirming that a credit note has arrived. The editor copies
 * the arguments into its fields, keeps price, currency price, VAT code and unit in step while the
 * clerk edits, and on OK computes the amounts, checks the line and writes it. The handlers share
 * the `filling` flag: while it is set, a change made by code is not taken for the clerk's. The
 * quantity is shown and stored negative whatever sign was typed, so net and VAT come out negative
 * too.
 */
#include "invoicing/items/sellstornoitem.h"
#include "base/clock.h"

#include "base/formatsettings.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/print/printvalues.h"
#include "documents/report/bandreport.h"
#include "invoicing/core/selltotals.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/partselection.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using qiro::Decimal;
namespace inv = qiro::invoicing;

namespace {

// With `negative` set the field takes values down to -1e12, as the quantity fields need; the
// others keep the control's own limits.
TZCustomNumEdit *StornoNumEdit(QWidget *parent, const char *name, int decimals, bool negative = false)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    if (negative) {
        e->SetMinValue(-1e12);
        e->SetMaxValue(1e12);
    }
    return e;
}

// The focus moves only to an enabled field; `ce_part`, for one, is disabled on a line that has an
// original.
void StornoWarn(int textId, const char *text, QWidget *focus)
{
    AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
    if (focus && focus->isEnabled())
        focus->setFocus();
}

} // namespace

Tsell_storno_item_frm::Values Tsell_storno_item_frm::LineValues(Decimal quantity, Decimal price, Decimal currPrice,
                                                                Decimal discountPercent, Decimal taxRate,
                                                                bool discountToPrice, int homeDecimals,
                                                                int currencyDecimals)
{
    // The sign is dropped here and put back below, so 3 and -3 give the same line.
    const Decimal q = quantity.Abs();
    Values v;
    v.value = -q * price;
    v.currNetto = -q * currPrice;
    // With `discountToPrice` the unit price already carries the discount; taking it off the total
    // as well would count it twice.
    if (!discountToPrice) {
        const Decimal keep = Decimal(1) - discountPercent / Decimal(100);
        v.value = v.value * keep;
        v.currNetto = v.currNetto * keep;
    }
    v.value = v.value.Rounded(homeDecimals);
    v.currNetto = v.currNetto.Rounded(currencyDecimals);
    // VAT is taken from the rounded net, so it agrees with the net that is stored. The order
    // matters: with no decimals a net of -1.6 becomes -2 and its 27% VAT -0.54, thus -1, while 27%
    // of -1.6 is -0.432, thus 0.
    v.taxValue = (taxRate * v.value / Decimal(100)).Rounded(homeDecimals);
    v.currVat = (taxRate * v.currNetto / Decimal(100)).Rounded(currencyDecimals);
    return v;
}

// Creates the fields, fills the lists, loads the line, sets what may be edited and connects the
// handlers last. The lists must stand before the values, because stock and VAT code are selected
// by their keys in them.
Tsell_storno_item_frm::Tsell_storno_item_frm(TSellStornoItemArgs &args, QWidget *owner)
    : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("sell_storno_item_frm"));
    setWindowTitle(GetLangText(1003380, QStringLiteral("Sell storno item")));
    Tdata_mod *dm = Tdata_mod::Instance();
    filling = true;
    // Says where the discount goes: into the unit price when set, off the line total otherwise.
    // `ce_partButtonClick()`, `ne_discExit()` and `LineValues()` have to follow the same choice.
    m_discountToPrice = dm && dm->GetSysParamFlag(QStringLiteral("discount_to_price"));
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;

    ce_part = new TZComboEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    l_partname = new QLabel(this);
    l_partname->setObjectName(QStringLiteral("l_partname"));
    CurrencyEdit6 = new QSpinBox(this);
    CurrencyEdit6->setObjectName(QStringLiteral("CurrencyEdit6"));
    CurrencyEdit6->setRange(0, 99999);
    CurrencyEdit6->setEnabled(false);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setEnabled(false);
    ne_disc = StornoNumEdit(this, "ne_disc", 2);
    ne_price = StornoNumEdit(this, "ne_price", 2);
    // A unit price in a currency without decimals still gets two places; a currency with more than
    // two gets its own number.
    ne_curr_price = StornoNumEdit(this, "ne_curr_price", std::max(2, args.currencyDecimals));
    l_def_dev = new QLabel(dm ? dm->DefaultCurrencyData().currency_iso_code : QString(), this);
    l_def_dev->setObjectName(QStringLiteral("l_def_dev"));
    l_akt_dev = new QLabel(args.currencyName, this);
    l_akt_dev->setObjectName(QStringLiteral("l_akt_dev"));
    dbc_stock = new QComboBox(this);
    dbc_stock->setObjectName(QStringLiteral("dbc_stock"));
    e_loc = new QLineEdit(this);
    e_loc->setObjectName(QStringLiteral("e_loc"));
    // A parameter of zero sets no limit, since a maximum length of 0 would let the clerk type
    // nothing.
    if (dm && dm->GetSysParamInt(QStringLiteral("max_locator_length")) > 0)
        e_loc->setMaxLength(dm->GetSysParamInt(QStringLiteral("max_locator_length")));
    ne_q = StornoNumEdit(this, "ne_q", 3, true);
    dbc_unit = new TZDBLookupComboBox(this);
    dbc_unit->setObjectName(QStringLiteral("dbc_unit"));
    if (dm) {
        dbc_unit->SetListSource(dm->ds_art_unit());
        dbc_unit->SetKeyField(QStringLiteral("art_unit_id"));
        dbc_unit->SetListField(QStringLiteral("description"));
    }
    ne_freesum = StornoNumEdit(this, "ne_freesum", 3, true);
    ne_freesum->setEnabled(false);
    CurrencyEdit7 = StornoNumEdit(this, "CurrencyEdit7", 3, true);
    CurrencyEdit7->setEnabled(false);
    ne_listprice = StornoNumEdit(this, "ne_listprice", 2);
    ne_listprice->setEnabled(false);
    lc_vat_code = new QComboBox(this);
    lc_vat_code->setObjectName(QStringLiteral("lc_vat_code"));
    ne_taxrate = StornoNumEdit(this, "ne_taxrate", 2);
    ne_taxrate->setEnabled(false);
    chk_by_name = new QCheckBox(GetLangText(0, QStringLiteral("Név szerint")), this);
    chk_by_name->setObjectName(QStringLiteral("chk_by_name"));
    e_ref_inv = new TZComboEdit(this);
    e_ref_inv->setObjectName(QStringLiteral("e_ref_inv"));
    chk_not_prev_invoice = new QCheckBox(GetLangText(0, QStringLiteral("Nincs előzmény számla")), this);
    chk_not_prev_invoice->setObjectName(QStringLiteral("chk_not_prev_invoice"));
    // Although hidden at creation, the box still carries its flag: it is loaded from the
    // arguments, cleared when a reference invoice is chosen and written with the line.
    chk_not_prev_invoice->hide();
    bOk = inv::NewButton(this, "bOk", 1000582, "&Rendben");
    bCancel = inv::NewButton(this, "bCancel", 1000583, "&Mégsem");

    const auto withLabel = [this](QWidget *edit, QLabel *label) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        if (label)
            row->addWidget(label);
        return row;
    };
    auto *partRow = new QHBoxLayout;
    partRow->addWidget(ce_part, 1);
    partRow->addWidget(chk_by_name);
    auto *form = new QFormLayout;
    form->addRow(GetLangText(1003360, QStringLiteral("Item num.")), CurrencyEdit6);
    form->addRow(GetLangText(0, QStringLiteral("Cikk")), partRow);
    form->addRow(QString(), l_partname);
    form->addRow(GetLangText(0, QStringLiteral("Számlaszám")), Edit3);
    form->addRow(GetLangText(0, QStringLiteral("Raktár")), dbc_stock);
    form->addRow(GetLangText(0, QStringLiteral("Lokátor")), e_loc);
    form->addRow(GetLangText(0, QStringLiteral("Mennyiség")), ne_q);
    form->addRow(GetLangText(0, QStringLiteral("Menny. egység")), dbc_unit);
    form->addRow(GetLangText(0, QStringLiteral("Szabad készlet")), ne_freesum);
    form->addRow(GetLangText(0, QStringLiteral("Eladott mennyiség")), CurrencyEdit7);
    form->addRow(GetLangText(0, QStringLiteral("Akt. ár")), withLabel(ne_listprice, nullptr));
    form->addRow(GetLangText(0, QStringLiteral("Nettó ár")), withLabel(ne_price, l_def_dev));
    form->addRow(QString(), withLabel(ne_curr_price, l_akt_dev));
    form->addRow(GetLangText(0, QStringLiteral("Engedmény %")), ne_disc);
    form->addRow(GetLangText(0, QStringLiteral("ÁFA kód")), withLabel(lc_vat_code, nullptr));
    form->addRow(GetLangText(0, QStringLiteral("ÁFA %")), ne_taxrate);
    form->addRow(GetLangText(0, QStringLiteral("Eredeti számla")), e_ref_inv);
    form->addRow(GetLangText(0, QStringLiteral("Megjegyzés")), Edit1);
    form->addRow(QString(), chk_not_prev_invoice);
    inv::LayOutFormAndButtons(this, form, bOk, bCancel);

    // Lists: the own site's stocks with their store type, the VAT codes.
    const int site = dm ? dm->CurrentSiteId() : 0;
    // Site 0 lists the stocks of every site. A stock without a store type counts as type 1.
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select stock_id, code, name, nvl(storetype_id, 1) storetype_id from stock "
                            "where deleted is null and (site_id = :site or :site = 0) order by code"),
             {{QStringLiteral("site"), site}})) {
        dbc_stock->addItem(row.value(QStringLiteral("CODE")).toString() + QStringLiteral(" - ") +
                               row.value(QStringLiteral("NAME")).toString(),
                           row.value(QStringLiteral("STOCK_ID")));
        // The store type travels beside the key in the second user role, where `stockType()` reads
        // it.
        dbc_stock->setItemData(dbc_stock->count() - 1, row.value(QStringLiteral("STORETYPE_ID")), Qt::UserRole + 1);
    }
    // The empty entry with key 0 must stay first: a tax id that is not in the list falls back to
    // index 0 and so shows no code instead of a wrong one.
    lc_vat_code->addItem(QString(), 0);
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select tax_id, code, tax_value from taxcode where deleted is null order by tax_id"))) {
        lc_vat_code->addItem(row.value(QStringLiteral("CODE")).toString(), row.value(QStringLiteral("TAX_ID")));
        // `lc_vat_codeKeyValueChanged()` takes the rate from this role, so choosing a code needs
        // no further query.
        lc_vat_code->setItemData(lc_vat_code->count() - 1, row.value(QStringLiteral("TAX_VALUE")), Qt::UserRole + 1);
    }
    if (dm)
        dm->LoadArtSearchByName(chk_by_name);

    // Values of the line.
    CurrencyEdit6->setValue(args.itemNo);
    ce_part->setText(args.articleText);
    Edit1->setText(args.memo);
    Edit3->setText(args.originalInvNumber);
    setNum(ne_disc, args.discountPercent);
    setNum(ne_price, args.price);
    setNum(ne_listprice, args.price);
    // A currency price of zero counts as not given and is worked out from the home price.
    setNum(ne_curr_price, args.currPrice.IsZero() ? toCurrency(args.price) : args.currPrice);
    e_loc->setText(args.locator);
    setNum(ne_q, -args.quantity.Abs());
    setNum(ne_freesum, args.freeStock);
    setNum(CurrencyEdit7, args.returnable);
    setNum(ne_taxrate, args.taxRate);
    lc_vat_code->setCurrentIndex(std::max(0, inv::IndexOfKey(lc_vat_code, args.taxId)));
    if (args.stockId > 0)
        inv::SelectByKey(dbc_stock, args.stockId);
    e_ref_inv->setText(args.refInvoiceNumber);
    // The id of the reference invoice sits in the edit's custom value. An invalid value means that
    // the text has not been matched to an invoice, which `eventFilter()` checks when the field is
    // left.
    e_ref_inv->SetCustomValue(args.refInvoiceId > 0 ? QVariant(args.refInvoiceId) : QVariant());
    chk_not_prev_invoice->setChecked(args.notPrevInvoice);
    // Currency id 0 counts as the home currency. The currency price is then only hidden; it is
    // still filled and written with the line.
    const bool homeCurrency = dm && (args.currencyId == 0 || args.currencyId == dm->DefaultCurrencyData().currency_id);
    ne_curr_price->setVisible(!homeCurrency);
    l_akt_dev->setVisible(!homeCurrency);
    // A line with an original keeps the article, prices and discount it came with; quantity, VAT
    // code and memo stay open.
    const bool free = args.originalId == 0;
    for (QWidget *w : std::initializer_list<QWidget *>{ne_price, ne_curr_price, ne_disc, ce_part})
        w->setEnabled(free);
    dbc_stock->setEnabled(args.fromType == 1 || args.fromType == 4);
    m_unitId = args.unitId;
    // The unit list depends on the article, so its units are opened before the unit is selected in
    // it.
    if (dm && args.articleId > 0) {
        dm->OpenArtUnits(args.articleId, 0, QString());
        dbc_unit->SetKeyValue(args.unitId > 0 ? QVariant(args.unitId) : QVariant());
    }
    filling = false;

    // A line opened for viewing has its whole form disabled apart from the labels and Cancel,
    // which remains the way out.
    if (!args.editable) {
        for (QWidget *w : findChildren<QWidget *>())
            if (w != bCancel && !w->inherits("QLabel"))
                w->setEnabled(false);
        bCancel->setEnabled(true);
        bOk->hide();
    }

    // Filters and handlers are attached after loading, so that filling the fields above starts no
    // article search, conversion or price calculation.
    ce_part->installEventFilter(this);
    e_ref_inv->installEventFilter(this);
    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_partButtonClick(); });
    // `textEdited` comes from typing only. Typed text no longer belongs to the article chosen
    // before, so both ids are dropped and the text is looked up again on leaving the field or in
    // `verify()`.
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        if (filling)
            return;
        m_args.articleId = 0;
        m_customerArticleId = 0;
    });
    connect(e_ref_inv, &TZCustomComboEdit::OnButtonClick, this, [this] { e_ref_invButtonClick(); });
    // A retyped number loses the id of the invoice chosen earlier; otherwise the line would be
    // written with a reference that differs from the text shown.
    connect(e_ref_inv, &QLineEdit::textEdited, this, [this] {
        if (!filling)
            e_ref_inv->SetCustomValue(QVariant());
    });
    connect(ne_price, &QLineEdit::textEdited, this, [this] { ne_priceChange(); });
    // Prices are kept positive because the quantity alone carries the sign of the line.
    for (TZCustomNumEdit *e : {ne_price, ne_curr_price})
        connect(e, &TZCustomNumEdit::OnExit, this, [this, e] {
            if (!filling)
                setNum(e, num(e).Abs());
        });
    connect(ne_q, &TZCustomNumEdit::OnExit, this, [this] { ne_qExit(); });
    // A typed discount is booked under the hand discount, replacing the one the article selection
    // gave; typing zero clears the discount id.
    connect(ne_disc, &QLineEdit::textEdited, this, [this] {
        if (!filling)
            m_args.discountId = num(ne_disc).IsZero() ? 0 : (Tdata_mod::Instance() ? Tdata_mod::Instance()->HandDiscountId() : 0);
    });
    connect(ne_disc, &TZCustomNumEdit::OnExit, this, [this] { ne_discExit(); });
    // This signal also comes when code changes the index, hence the `filling` guards around such
    // changes. The stock list uses `activated`, which only the user triggers.
    connect(lc_vat_code, &QComboBox::currentIndexChanged, this, [this] { lc_vat_codeKeyValueChanged(); });
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, [this] { dbc_unitCloseUp(); });
    connect(dbc_stock, &QComboBox::activated, this, [this] { dbc_stockCloseUp(); });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
    // With a known article the quantity is what remains to be entered; without one the article
    // comes first.
    if (args.editable)
        (args.articleId > 0 ? static_cast<QWidget *>(ne_q) : ce_part)->setFocus();
}

Tsell_storno_item_frm::~Tsell_storno_item_frm() = default;

// Reads the field's text instead of its floating-point value, so the amounts are computed as exact
// decimals. A decimal comma is turned into a point for the conversion.
Decimal Tsell_storno_item_frm::num(TZCustomNumEdit *edit) const
{
    return Decimal::FromString(NormalizeNumberText(edit->text()).replace(u',', u'.'));
}

// Puts a value in a field without the handlers taking it for the clerk's. The former state of
// `filling` is restored instead of cleared, so that a call made while the form is still loading
// does not lift the guard early.
void Tsell_storno_item_frm::setNum(TZCustomNumEdit *edit, Decimal value)
{
    const bool was = filling;
    filling = true;
    edit->SetValue(value.ToDouble());
    filling = was;
}

// A rate of 0 or 1 returns the price as it is, unrounded. Otherwise the `inverse_rate` parameter
// decides which way the rate is applied and the result is rounded to the currency's decimals.
Decimal Tsell_storno_item_frm::toCurrency(Decimal price) const
{
    if (m_args.rate.IsZero() || m_args.rate == Decimal(1))
        return price;
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool inverse = dm && dm->GetSysParamFlag(QStringLiteral("inverse_rate"));
    return inv::ConvertToCurrency(price, m_args.rate, inverse).Rounded(m_args.currencyDecimals);
}

// Gives 0 when no stock is selected; `write()` then keeps the from type the line came with.
int Tsell_storno_item_frm::stockType() const
{
    return dbc_stock->currentIndex() < 0 ? 0 : dbc_stock->currentData(Qt::UserRole + 1).toInt();
}

// Keeps OK from being the default button while the article is typed, and turns typed text into a
// chosen record when the clerk leaves the article or reference field.
bool Tsell_storno_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == ce_part) {
        bOk->setDefault(false);
    } else if (event->type() == QEvent::FocusOut && !filling) {
        // By the time the focus-out event arrives this is already the widget that takes the focus,
        // which shows whether the clerk is heading for a button.
        QWidget *next = QApplication::focusWidget();
        if (watched == ce_part && !ce_part->text().trimmed().isEmpty()) {
            bOk->setDefault(true);
            // Text without an article id opens the selection at once, unless the clerk is leaving
            // by Cancel.
            if (m_args.articleId == 0 && next != bCancel)
                ce_partButtonClick();
        } else if (watched == e_ref_inv && next != bOk && next != bCancel && !e_ref_inv->text().isEmpty() &&
                   !e_ref_inv->CustomValue().isValid()) {
            // Unlike the article, an unmatched invoice number does not open the chooser on the way
            // to OK.
            e_ref_invButtonClick();
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Tsell_storno_item_frm::closeEvent(QCloseEvent *e)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
    TZForm::closeEvent(e);
}

// Runs the article selection and takes over its result. The context hands the form's edits to the
// selection, which fills them directly, and brings back ids and flags; afterwards list price, net
// price and currency price are derived anew.
void Tsell_storno_item_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A disabled field means the article is fixed, so its button must not replace it either.
    if (!dm || !ce_part->isEnabled())
        return;
    TItemFormContext ctx;
    ctx.partEdit = ce_part;
    ctx.priceEdit = ne_price;
    ctx.discountEdit = ne_disc;
    ctx.taxEdit = ne_taxrate;
    ctx.freeEdit = ne_freesum;
    ctx.unitLookup = dbc_unit;
    ctx.customerId = m_args.customerId;
    ctx.stockId = dbc_stock->currentData().toInt();
    ctx.partId = m_args.articleId;
    // This slot carries the customer's article id in both directions; `verify()` can later resolve
    // it to an article.
    ctx.supplierId = m_customerArticleId;
    // Without the guard a unit set by the selection would reach `dbc_unitCloseUp()` and convert a
    // quantity and price that already fit that unit.
    filling = true;
    TPartSelectOptions options;
    options.skipDirectLookup = chk_by_name->isChecked();
    dm->SelectPartForItem(ctx, 2, options);
    filling = false;
    m_args.articleId = ctx.partId;
    m_customerArticleId = ctx.supplierId;
    m_args.stocked = ctx.stored;
    m_args.kshId = ctx.kshId;
    m_args.discountId = ctx.discountId;
    m_args.pmDiscountId = ctx.marketingDiscountId;
    m_args.taxId = ctx.taxId;
    m_unitId = ctx.lastUnit;
    // Either id is enough to go on. With neither there is no article to price, and the price and
    // VAT steps below are skipped.
    if (m_args.articleId <= 0 && m_customerArticleId <= 0)
        return;
    filling = true;
    lc_vat_code->setCurrentIndex(std::max(0, inv::IndexOfKey(lc_vat_code, m_args.taxId)));
    filling = false;
    // The price found by the selection becomes the list price, the base for later discounts. At
    // 1000 and 15%, a discount that goes into the price makes the net price 850.00; otherwise it
    // stays 1000 and `LineValues()` takes the 15% off the total.
    const Decimal list = num(ne_price);
    setNum(ne_listprice, list);
    Decimal price = list;
    if (m_discountToPrice)
        price = (list * (Decimal(1) - num(ne_disc) / Decimal(100))).Rounded(2);
    setNum(ne_price, price);
    setNum(ne_curr_price, toCurrency(price));
    // On export the rate is zero and an exemption code replaces the article's own. This comes
    // after the normal VAT code is set because the exemption is looked up from it. The guard keeps
    // the code's handler from overwriting the zero rate.
    if (m_args.isExport) {
        setNum(ne_taxrate, Decimal());
        m_args.taxId = dm->GetVatExemptionTaxId(m_args.exportType, 1, 1, m_args.taxId, false);
        filling = true;
        lc_vat_code->setCurrentIndex(std::max(0, inv::IndexOfKey(lc_vat_code, m_args.taxId)));
        filling = false;
    }
}

// The home price drives the currency price, not the other way round: a currency price typed by
// hand stays until the home price is edited or calculated again.
void Tsell_storno_item_frm::ne_priceChange()
{
    if (!filling)
        setNum(ne_curr_price, toCurrency(num(ne_price)));
}

// Typing 5 or -5 both leave -5 in the field.
void Tsell_storno_item_frm::ne_qExit()
{
    if (!filling)
        setNum(ne_q, -num(ne_q).Abs());
}

// Starts from the list price, not from the current net price, so leaving the field twice does not
// take the discount off twice: 200 with 10% gives 180 each time. Nothing is recalculated on the
// way to Cancel.
void Tsell_storno_item_frm::ne_discExit()
{
    if (filling || QApplication::focusWidget() == bCancel)
        return;
    const Decimal discount = num(ne_disc);
    if (m_discountToPrice && !discount.IsZero()) {
        const Decimal price = (num(ne_listprice) * (Decimal(1) - discount / Decimal(100))).Rounded(2);
        setNum(ne_price, price);
        setNum(ne_curr_price, toCurrency(price));
    }
}

void Tsell_storno_item_frm::lc_vat_codeKeyValueChanged()
{
    if (filling)
        return;
    setNum(ne_taxrate, Decimal::FromVariant(lc_vat_code->currentData(Qt::UserRole + 1)));
    m_args.taxId = lc_vat_code->currentData().toInt();
}

// Converts quantity, price and free stock from the unit used so far to the chosen one.
void Tsell_storno_item_frm::dbc_unitCloseUp()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (filling || !dm)
        return;
    const int unit = dbc_unit->KeyValue().toInt();
    // An unchanged unit ends here, as a second conversion would falsify the amounts.
    if (unit <= 0 || unit == m_unitId)
        return;
    filling = true;
    dm->ApplyUnitChangeToItemEdits(m_args.articleId, m_unitId, unit, ne_q, ne_price, ne_freesum);
    filling = false;
    // Stored only after the conversion, which needs the old unit; the next change starts from this
    // one.
    m_unitId = unit;
}

// Shows where the article lies in the chosen stock. From types 1 and 4 search by stock, type 3 by
// `cus_id`; of several rows the one with the highest `store_id` is used.
void Tsell_storno_item_frm::dbc_stockCloseUp()
{
    if (filling)
        return;
    const int type = m_args.fromType;
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select l.location, s.quantyty from store s left join store_location l on "
                       "l.store_id = s.store_id where s.art_id = :artid and ((s.stock_id = :stid and :storetype in "
                       "(1, 4)) or (s.cus_id = :stid and :storetype = 3)) order by s.store_id"),
        {{QStringLiteral("artid"), m_args.articleId},
         {QStringLiteral("stid"), dbc_stock->currentData().toInt()},
         {QStringLiteral("storetype"), type}});
    const QVariantMap last = rows.isEmpty() ? QVariantMap() : rows.last();
    e_loc->setText(last.value(QStringLiteral("LOCATION")).toString());
    // A place that still holds some of the article fixes the locator; another can be typed only
    // when the quantity is zero. `verify()` skips its locator checks while the field is disabled.
    e_loc->setEnabled(Decimal::FromVariant(last.value(QStringLiteral("QUANTYTY"))).IsZero());
}

void Tsell_storno_item_frm::e_ref_invButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // The article number is the text up to the first space: "AB-12 Steel screw" gives "AB-12".
    const QString number = ce_part->text().section(u' ', 0, 0);
    dm->ChooseReferenceInvoice(m_args.customerId, 0, m_args.articleId, number, QString(), e_ref_inv, 0);
    // A chosen reference invoice contradicts the statement that there is none, so that box is
    // cleared.
    if (e_ref_inv->CustomValue().toInt() > 0)
        chk_not_prev_invoice->setChecked(false);
}

// Decides whether the line may be written. The article is settled first since the stock and
// locator checks need its id. `fromType` and `stockId` are the values `write()` is about to store,
// which can differ from those in the arguments.
bool Tsell_storno_item_frm::verify(int fromType, int stockId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // Catches text that was never matched to an article before OK. The resolver may also change
    // the discount, so both discount ids are taken back along with the article.
    if (m_args.articleId <= 0) {
        int discountId = m_args.discountId, pmDiscountId = m_args.pmDiscountId;
        m_args.articleId = dm->ResolveItemArticle(m_customerArticleId, m_args.customerId,
                                                  ce_part->text().section(u' ', 0, 0), ne_disc, discountId,
                                                  pmDiscountId);
        m_args.discountId = discountId;
        m_args.pmDiscountId = pmDiscountId;
        if (m_args.articleId <= 0) {
            m_args.articleId = 0;
            StornoWarn(1003456, "Ismeretlen cikk!", ce_part);
            return false;
        }
    }
    const QString locator = e_loc->text().trimmed();
    if (m_args.stocked) {
        if (!dm->CheckArtGroupStock(m_args.articleId, stockId))
            return false;
        // A locator is demanded only where the clerk can enter one; a locked field is accepted as
        // it is, even when empty.
        if (dm->GetSysParamFlag(QStringLiteral("need_locator")) && e_loc->isEnabled() && locator.isEmpty()) {
            StornoWarn(1011555, "A lokátor megadása kötelező!", e_loc);
            return false;
        }
        // Looks for another article at the same locator, both in booked stock (`x` = 0) and on
        // vouchers still being entered (`x` = 1). For the latter the message adds that remark to
        // the article number.
        if (dm->GetSysParamFlag(QStringLiteral("unique_locator")) && e_loc->isEnabled() && !locator.isEmpty()) {
            const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
                QStringLiteral("select art_id, (select art_number from article a where a.art_id = s.art_id) "
                               "art_number, quantyty, 0 x from store s join store_location l on l.store_id = s.store_id "
                               "where s.stock_id = :stockid and l.location = :locator union all select t.art_id, (select art_number from article a "
                               "where a.art_id = t.art_id) art_number, t.quantity quantyty, 1 x from "
                               "move_temp_item t where t.to_type = 1 and t.to_id = :stockid and t.locator1 = :locator"),
                {{QStringLiteral("stockid"), stockId}, {QStringLiteral("locator"), locator}});
            if (!rows.isEmpty()) {
                const QVariantMap &r = rows.first();
                const int other = r.value(QStringLiteral("ART_ID")).toInt();
                if (other != 0 && other != m_args.articleId) {
                    QString number = r.value(QStringLiteral("ART_NUMBER")).toString();
                    if (r.value(QStringLiteral("X")).toInt() == 1)
                        number += QStringLiteral(" (") +
                                  GetLangText(1011661, QStringLiteral("rögzítés alatt álló bizonylaton")) +
                                  QLatin1Char(')');
                    // Another article with a positive quantity there rules the locator out. If its
                    // quantity is zero or less, the place is merely assigned to it and the clerk
                    // may go on after a question whose default is No.
                    if (Decimal::FromVariant(r.value(QStringLiteral("QUANTYTY"))) > Decimal()) {
                        AppMessageDlg(FormatB(GetLangText(1004737, QStringLiteral(
                                                                        "A lokátoron másik cikk van készleten: %s")),
                                              {number}),
                                      mtWarning, mbOK);
                        e_loc->setFocus();
                        return false;
                    }
                    if (AppMessageDlg(FormatB(GetLangText(1011639, QStringLiteral(
                                                                       "A lokátor a(z) %s cikkhez tartozik. Folytatja?")),
                                              {number}),
                                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes) {
                        e_loc->setFocus();
                        return false;
                    }
                }
            }
        }
    }
    // The quantity must not be zero, and on a line with an original it must not exceed what can
    // still be returned: with 5 returnable, 5 passes and 6 is refused. A free line has no upper
    // limit.
    const Decimal q = num(ne_q).Abs();
    if ((m_args.stocked && q.IsZero()) || q.IsZero() ||
        (m_args.originalId > 0 && num(CurrencyEdit7) < q)) {
        StornoWarn(1004387, "Mennyiség kötelező!", ne_q);
        return false;
    }
    // Comes last, so the stock count is asked about only once the line is otherwise in order. A
    // result of 1 stops the line.
    if (m_args.stocked && (fromType == 1 || fromType == 4) && dm->CheckInventoryLocationBusy(stockId, locator) == 1)
        return false;
    return true;
}

// Computes the amounts from the fields, has `verify()` check the line and stores it. False leaves
// the temporary item id in the arguments unchanged.
bool Tsell_storno_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const Decimal q = num(ne_q).Abs();
    setNum(ne_q, -q); // shown as written, also when OK was reached without leaving the field
    const Values v = LineValues(q, num(ne_price), num(ne_curr_price), num(ne_disc), num(ne_taxrate),
                                m_discountToPrice, m_homeDecimals, m_args.currencyDecimals);
    int fromType = m_args.fromType;
    const int stockId = dbc_stock->currentData().toInt();
    // The combo lists stocks of different store types, so for from types 1 and 4 the type follows
    // the chosen stock: a line opened with 1 and moved to a stock of type 4 is written with 4.
    // Type 0 keeps the line's own, and other from types are never replaced.
    if (fromType == 1 || fromType == 4)
        fromType = stockType() > 0 ? stockType() : fromType;
    if (!verify(fromType, stockId))
        return false;
    TMoveTempItem item;
    item.itemNo = CurrencyEdit6->value();
    item.partId = m_args.articleId;
    const QString text = ce_part->text();
    // The description is what follows the first space: "AB-12 Steel screw" gives "Steel screw".
    // Text without a space takes the name from the label.
    item.description = text.contains(u' ') ? text.section(u' ', 1) : l_partname->text();
    // Amounts become floating point only here, after they were computed and rounded as decimals.
    item.quantity = (-q).ToDouble();
    item.qMultiplayer = 1;
    item.locator = e_loc->text().trimmed();
    item.price = num(ne_price).ToDouble();
    item.value = v.value.ToDouble();
    item.currPrice = num(ne_curr_price).ToDouble();
    item.currNetto = v.currNetto.ToDouble();
    item.currVat = v.currVat.ToDouble();
    item.discountId = m_args.discountId;
    item.discount = num(ne_disc).ToDouble();
    item.taxId = lc_vat_code->currentData().toInt();
    item.taxValue = v.taxValue.ToDouble();
    item.taxRate = num(ne_taxrate).ToDouble();
    item.memo = Edit1->text();
    item.fromType = fromType;
    item.fromId = stockId;
    // If the lookup has no unit selected, the last known unit is written.
    item.unitId = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_unitId;
    item.originalId = m_args.originalId;
    item.kshId = m_args.kshId;
    item.agentId = m_args.agentId;
    item.pmDiscountId = m_args.pmDiscountId;
    // Without a chosen invoice the custom value is invalid and gives 0, even if a number stands in
    // the field.
    item.originalInvId = e_ref_inv->CustomValue().toInt();
    item.mayReturnVat = true;
    item.notPrevInvoice = chk_not_prev_invoice->isChecked();
    // Works on a copy so that a failed write does not alter the id in the arguments, and a second
    // OK addresses the same line.
    int id = m_args.tempItemId;
    if (!dm->WriteMoveTempItem1(id, m_args.tempHeadId, 1, item))
        return false;
    m_args.tempItemId = id;
    return true;
}

void Tsell_storno_item_frm::bOkClick()
{
    inv::WriteAndAccept(this, [this] { return write(); });
}

// Fills the arguments from a voucher line, read by upper-case column names. Voucher id, customer,
// currency, rate, export flags and free stock are not set here, so the caller has to supply them.
void LoadStornoItemArgs(TSellStornoItemArgs &a, const std::function<QVariant(const QString &)> &row)
{
    const auto num = [&row](const char *field) { return qiro::Decimal::FromVariant(row(QLatin1String(field))); };
    const auto whole = [&row](const char *field) { return row(QLatin1String(field)).toInt(); };
    a.tempItemId = whole("TEMP_ID");
    a.itemNo = whole("ITEM_NO");
    a.articleId = whole("ART_ID");
    a.discountId = whole("DISCOUNT_ID");
    a.pmDiscountId = whole("PM_DISCOUNT_ID");
    a.taxId = whole("TAX_ID");
    a.unitId = whole("UNIT_ID");
    // A null from type means 1, whereas a stored 0 stays 0.
    a.fromType = row(QStringLiteral("FROM_TYPE")).isNull() ? 1 : whole("FROM_TYPE");
    a.stockId = whole("FROM_ID");
    a.kshId = whole("KSH_ID");
    a.originalId = whole("ORIGINAL_ID");
    a.agentId = whole("AGENT_ID");
    a.price = num("PRICE");
    a.currPrice = num("CURR_PRICE");
    a.quantity = num("QUANTITY");
    // The editor works with a positive percentage. With -10, `LineValues()` would multiply by 1.1
    // and raise the amount instead of lowering it.
    a.discountPercent = num("DISCOUNT").Abs();
    a.taxRate = num("TAX_RATE");
    // This is the limit `verify()` sets on the quantity of a line that has an original.
    a.returnable = num("RESERVED_QUANTITY");
    // Number and description are joined by a space because the editor splits them again at the
    // first one.
    a.articleText = (row(QStringLiteral("ART_NUMBER")).toString() + u' ' + row(QStringLiteral("DESCRIPTION")).toString())
                        .trimmed();
    a.memo = row(QStringLiteral("MEMO")).toString();
    a.locator = row(QStringLiteral("LOCATOR")).toString();
    a.originalInvNumber = row(QStringLiteral("ORIGINAL_INV_NUMBER")).toString();
    a.refInvoiceId = whole("ORIGINAL_INV_ID");
    a.refInvoiceNumber = a.originalInvNumber;
    // Whatever text the column holds counts as yes; null or empty counts as no.
    a.notPrevInvoice = !row(QStringLiteral("NOT_PREV_INVOICE")).toString().isEmpty();
    // The stock checks are switched on for a line that has an article, until a new article
    // selection brings its own flag.
    a.stocked = a.articleId > 0;
}

// The `inv_edit` right is checked before the form is built. False covers a refused right as well
// as Cancel.
bool EditSellStornoItem(QWidget *owner, TSellStornoItemArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !dm->CheckRight(QStringLiteral("inv_edit")))
        return false;
    Tsell_storno_item_frm form(args, owner);
    return form.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------------------
// Credit receipt confirmation

QString CreditConfirmationText(const QString &letter, const QDate &date, const QString &amount)
{
    const QString day = PrintDate(QDateTime(date, QTime()), TFormatSettings::Current());
    // The first "%s" takes the date and the first "%n" the amount; a repeated one stays as text.
    // In "On %s: %n" they stand at 3 and 7. A placeholder that does not occur gives -1, which the
    // running position never equals.
    const qsizetype s = letter.indexOf(QStringLiteral("%s")), n = letter.indexOf(QStringLiteral("%n"));
    // Each placeholder is replaced once where it stands, so a date or amount that itself
    // holds "%n" or "%s" is never read as a placeholder.
    QString out;
    qsizetype at = 0;
    while (at < letter.size()) {
        if (at == s) {
            out += day;
            at += 2;
        } else if (at == n) {
            out += amount;
            at += 2;
        } else {
            out += letter.at(at++);
        }
    }
    return out;
}

// Builds the confirmation as a single band with fixed positions: print date and page, title,
// sender and buyer, letter text, then the lines for date and signature. The caller owns the
// report.
std::unique_ptr<qiro::report::TZBandReport> BuildCreditConfirmation(const TCreditConfirmation &d)
{
    using qiro::report::TBand;
    using qiro::report::TBandElement;
    const TFormatSettings fs = TFormatSettings::Current();
    TOwnSiteData site;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        site = dm->OwnSiteData();
    auto report = std::make_unique<qiro::report::TZBandReport>();
    const int width = int(report->PrintableRect().width());
    const auto text = [](const QRect &rect, const QString &t, int points, bool bold = false, int align = 0) {
        TBandElement e;
        e.rect = rect;
        e.text = t;
        e.font = QFont(QStringLiteral("Liberation Sans"));
        e.font.setPointSize(points);
        e.font.setBold(bold);
        e.alignment = align;
        return e;
    };
    const auto line = [](const QRect &rect) {
        TBandElement e;
        e.kind = TBandElement::Line;
        e.rect = rect;
        return e;
    };
    const QString body = CreditConfirmationText(d.letter, d.date, PrintMoney(d.amount.ToDouble(), 2, fs));
    // The height follows the line breaks in the finished text, at 17 units a line. The base layout
    // already holds the first line, so only further ones move the signature part: three lines give
    // a text height of 51, a shift of 34 and a band height of 554.
    const int lines = int(body.count(u'\n')) + 1;
    const int memoHeight = lines * 17;
    const int shift = (lines - 1) * 17;
    TBand band;
    band.height = 520 + shift;
    band.elements = {
        text(QRect(0, 0, width / 2, 18),
             GetLangText(0, QStringLiteral("Nyomtatás dátuma")) + QStringLiteral(": ") +
                 PrintDate(qiro::ClockNow(), fs),
             8),
        text(QRect(width / 2, 0, width / 2, 18),
             GetLangText(0, QStringLiteral("Lapszám:")) + QStringLiteral(" 1"), 8, false, 1),
        text(QRect(0, 30, width, 30),
             GetLangText(1011343, QStringLiteral("Jóváírás megérkezésének megerősítése")) + u' ' + d.invoiceNumber,
             14, true, 2),
        text(QRect(0, 80, width / 2, 80),
             QStringList{site.name, site.city, site.address, site.postcode}.join(u'\n'), 9),
        text(QRect(width / 2, 80, width / 2, 18), GetLangText(0, QStringLiteral("Vevő")), 9, true),
        text(QRect(width / 2, 100, width / 2, 76),
             QStringList{d.buyerName, d.buyerCity, d.buyerAddress, d.buyerPostcode}.join(u'\n'), 9),
        text(QRect(0, 190, 140, 18), GetLangText(0, QStringLiteral("Számla szám")), 10, true),
        text(QRect(140, 190, width - 140, 18), QStringLiteral(": ") + d.invoiceNumber, 10, true),
        text(QRect(0, 230, width, memoHeight), body, 10),
        line(QRect(0, 380 + shift, 220, 1)),
        text(QRect(0, 384 + shift, 220, 18), GetLangText(0, QStringLiteral("Dátum")), 9, false, 2),
        line(QRect(width - 220, 380 + shift, 220, 1)),
        text(QRect(width - 220, 384 + shift, 220, 18), GetLangText(0, QStringLiteral("Aláírás")), 9, false, 2),
    };
    // Both callbacks outlive this function, so they share the flag through a shared pointer and
    // the band is captured by copy. `NeedData` delivers the band once and then reports the end;
    // the reset in `BeforePrint` allows the same report to be run again.
    auto done = std::make_shared<bool>(false);
    report->BeforePrint = [done] { *done = false; };
    report->NeedData = [band, done](TBand &b) {
        if (*done)
            return false;
        b = band;
        *done = true;
        return true;
    };
    return report;
}

// Prints the confirmation either straight to the default printer or after asking the clerk. An
// empty letter means there is nothing to confirm, so neither happens.
void PrintCreditNoteConfirmation(const QString &letter, const QString &invoiceNumber, const QString &buyerName,
                                 bool printDirectly, Decimal amount, const QDate &date, const QString &buyerPostcode,
                                 const QString &buyerAddress, const QString &buyerCity)
{
    if (letter.isEmpty())
        return;
    TCreditConfirmation d;
    d.letter = letter;
    d.invoiceNumber = invoiceNumber;
    d.buyerName = buyerName;
    d.amount = amount;
    d.date = date;
    d.buyerPostcode = buyerPostcode;
    d.buyerAddress = buyerAddress;
    d.buyerCity = buyerCity;
    const std::unique_ptr<qiro::report::TZBandReport> report = BuildCreditConfirmation(d);
    if (printDirectly) {
        TPrinterBackend &printers = TPrinterBackend::Current();
        const int index = printers.DefaultPrinter();
        // A negative index means there is no default printer; direct printing then falls through
        // to the print dialog at the end, without the question.
        if (index >= 0) {
            try {
                printers.Print(*report, printers.Printers().value(index));
            } catch (const std::exception &e) {
                // A printing error is shown and ends the matter; the dialog below is not opened as
                // a second try.
                AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
            }
            return;
        }
    } else if (AppMessageDlg(GetLangText(1011377, QStringLiteral("Do you print creditnote confirmation ?")),
                             mtConfirmation, mbYes | mbNo, mbYes) != mrYes) {
        return;
    }
    PrintQuickReport(QApplication::activeWindow(), report.get(), true);
}
