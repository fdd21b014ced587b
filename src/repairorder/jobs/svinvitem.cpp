/*
 * Lets the user change one line of a draft invoice and writes it back when OK is pressed.
 * ShowServiceInvoiceItem runs the form on a copy of the line. Leaving a field calls Recalculate,
 * which collects the fields in FromControls, has SvInvItemRecalculate bring them into agreement
 * and puts the result back through ToControls. m_refreshing marks the time when code fills the
 * fields, so the handlers return instead of starting a second calculation. bOkClick checks the
 * discount where the quantity may be changed and then calls the write procedure.
 */
#include "repairorder/jobs/svinvitem.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/znumedit.h"
#include "repairorder/jobs/jobdata.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

QString siText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// m_refreshing starts as true and is cleared on the last line, so nothing that fires while the
// form is being built recalculates the stored amounts. The line's price is also kept as
// m_listPrice, against which OK measures the typed price, and m_discountId starts as the line's
// own discount rule.
Tservice_invitem_frm::Tservice_invitem_frm(const TServiceInvoiceItem &item, QWidget *owner)
    : TZForm(owner), m_item(item), m_listPrice(item.price), m_discountId(item.discountId)
{
    setObjectName(QStringLiteral("service_invitem_frm"));
    setWindowTitle(siText(1004553, "Szerviz számla tétel"));
    Tdata_mod *dm = Tdata_mod::Instance();
    ne_price = WsNumEdit(this, "ne_price", 2);
    ne_curr_price = WsNumEdit(this, "ne_curr_price", item.currencyDecimals);
    ne_curr_price->SetReadOnly(true);
    ne_disc = WsNumEdit(this, "ne_disc", 2);
    ce_disc = new QLineEdit(this);
    ce_disc->setObjectName(QStringLiteral("ce_disc"));
    ne_maxdiscount = WsNumEdit(this, "ne_maxdiscount", 2);
    ne_maxdiscount->SetReadOnly(true);
    ne_listprice = WsNumEdit(this, "ne_listprice", 2);
    ne_listprice->SetReadOnly(true);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    p_quantity = new QWidget(this);
    ne_q = WsNumEdit(p_quantity, "ne_q", 3);
    dbc_unit = new QComboBox(p_quantity);
    dbc_unit->setObjectName(QStringLiteral("dbc_unit"));
    p_net_vat = new QWidget(this);
    ne_netto = WsNumEdit(p_net_vat, "ne_netto", 2);
    ne_taxvalue = WsNumEdit(p_net_vat, "ne_taxvalue", 2);
    ne_curr_netto = WsNumEdit(p_net_vat, "ne_curr_netto", item.currencyDecimals);
    ne_curr_vat = WsNumEdit(p_net_vat, "ne_curr_vat", item.currencyDecimals);
    lc_vat_code = new QComboBox(this);
    lc_vat_code->setObjectName(QStringLiteral("lc_vat_code"));
    ne_taxrate = WsNumEdit(this, "ne_taxrate", 2);
    ne_taxrate->SetReadOnly(true);
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));

    auto *form = new QFormLayout;
    l_home_currency = new QLabel(dm ? dm->DefaultCurrencyData().currency_name : QString(), this);
    l_home_currency->setObjectName(QStringLiteral("l_home_currency"));
    l_item_currency = new QLabel(item.currencyName, this);
    l_item_currency->setObjectName(QStringLiteral("l_item_currency"));
    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(ne_price);
    priceRow->addWidget(l_home_currency);
    priceRow->addWidget(ne_curr_price);
    priceRow->addWidget(l_item_currency);
    form->addRow(siText(1003004, "Nettó ár"), priceRow);
    form->addRow(siText(1003020, "Kedvezmény értéke"), ne_disc);
    form->addRow(siText(1003019, "Kedvezmény csoport"), ce_disc);
    form->addRow(siText(1003376, "Max. kedvezmény"), ne_maxdiscount);
    form->addRow(siText(1011210, "Eladási ár"), ne_listprice);
    form->addRow(siText(1003003, "Megjegyzés"), Edit1);
    form->addRow(siText(1003018, "Megnevezés"), Edit2);
    auto *quantityRow = new QHBoxLayout(p_quantity);
    quantityRow->setContentsMargins(0, 0, 0, 0);
    quantityRow->addWidget(ne_q);
    quantityRow->addWidget(dbc_unit);
    form->addRow(siText(1003005, "Quantity"), p_quantity);
    auto *netRow = new QFormLayout(p_net_vat);
    netRow->setContentsMargins(0, 0, 0, 0);
    // Each amount with its twin in the draft's currency beside it.
    const auto twins = [this](TZCustomNumEdit *home, TZCustomNumEdit *draft) {
        auto *row = new QHBoxLayout;
        row->addWidget(home);
        row->addWidget(draft);
        return row;
    };
    netRow->addRow(siText(1003155, "Nettó érték"), twins(ne_netto, ne_curr_netto));
    netRow->addRow(siText(1003012, "ÁFA érték"), twins(ne_taxvalue, ne_curr_vat));
    form->addRow(p_net_vat);
    form->addRow(siText(0, "ÁFA &kód:"), lc_vat_code);
    form->addRow(siText(0, "ÁFA %"), ne_taxrate);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    // The values as the line has them.
    Edit2->setReadOnly(!(dm && dm->GetSysParamFlag(QStringLiteral("wkf_invitem_desc_change"))));
    // The lists are filled before the line's unit and VAT code are selected, because a selection
    // needs its entry to be there.
    JobFillCombo(lc_vat_code, JobLookupRows(QStringLiteral("get_taxcode")), {"TAX_ID", "ID"}, {"DESCRIPTION"});
    JobFillCombo(dbc_unit, JobLookupRows(QStringLiteral("get_art_unit")), {"art_unit_id", "ID"},
                 {"DESCRIPTION", "NAME"});
    JobSelect(dbc_unit, item.unitId);
    JobSelect(lc_vat_code, item.taxId);
    Edit2->setText(item.description);
    Edit1->setText(item.memo);
    ne_price->SetValue(item.price);
    ne_listprice->SetValue(item.price);
    ne_curr_price->SetValue(item.currencyPrice);
    ne_netto->SetValue(item.net);
    ne_curr_netto->SetValue(item.currencyNet);
    ne_taxvalue->SetValue(item.vat);
    ne_curr_vat->SetValue(item.currencyVat);
    ne_taxrate->SetValue(item.vatRate);
    ne_disc->SetValue(item.discount);
    ne_q->SetValue(item.quantity);
    ce_disc->setText(dm && item.discountId > 0 ? dm->GetStockDiscountName(item.discountId) : QString());
    // Rates 0 and 1 both stand for a line in the home currency. The second set of amounts would
    // only repeat the first, so its fields are hidden; with a rate of 390 they appear beside the
    // home amounts.
    const bool homeCurrency = item.rate == 0 || item.rate == 1;
    for (QWidget *w : {static_cast<QWidget *>(ne_curr_price), static_cast<QWidget *>(ne_curr_netto),
                       static_cast<QWidget *>(ne_curr_vat), static_cast<QWidget *>(l_item_currency)})
        w->setVisible(!homeCurrency);
    p_net_vat->setVisible(item.netAndVatShown);
    ne_price->SetReadOnly(!(item.netAndVatShown || item.stornoMode));
    p_quantity->setEnabled(item.stornoMode);
    ne_q->SetReadOnly(item.quantityLocked);
    ne_maxdiscount->SetValue(dm ? dm->GetMaxDiscountForGroup(item.articleGroupId) : 0);
    const QString country = dm ? dm->LocalityVersion().trimmed().toUpper() : QString();
    // The discount can be typed only where the locality is CZ or SK and group 0 has a maximum
    // other than 0. Elsewhere, and without a data module, the field is read-only, and the
    // comparison with the maximum on leaving it is skipped.
    ne_disc->SetReadOnly(!((country == u"CZ" || country == u"SK") && dm && dm->GetMaxDiscountForGroup(0) != 0));

    using TLast = TSvInvItemAmounts::TLast;
    // QLineEdit sends textEdited for typing and not for setText, so only a price typed by the user
    // turns the line's discount rule into the manual one.
    connect(ne_price, &QLineEdit::textEdited, this, [this] {
        if (m_refreshing)
            return;
        ManualDiscount();
    });
    connect(ne_price, &TZCustomNumEdit::OnExit, this, [this] { ne_priceExit(); });
    // A net value typed by hand carries no discount; its amount in the draft's currency follows.
    connect(ne_netto, &QLineEdit::textEdited, this, [this] {
        if (m_refreshing)
            return;
        // The rollback object gives the flag its earlier value back on every way out of the
        // handler, an exception included.
        const QScopedValueRollback<bool> refreshing(m_refreshing, true);
        ne_disc->SetValue(0);
        ne_curr_netto->SetValue(SvInvItemConvert(ne_netto->Value(), m_item.rate, m_item.currencyDecimals));
    });
    connect(ne_taxvalue, &QLineEdit::textEdited, this, [this] {
        if (m_refreshing)
            return;
        const QScopedValueRollback<bool> refreshing(m_refreshing, true);
        ne_curr_vat->SetValue(SvInvItemConvert(ne_taxvalue->Value(), m_item.rate, m_item.currencyDecimals));
    });
    connect(ne_netto, &TZCustomNumEdit::OnExit, this, [this] {
        if (!m_refreshing)
            Recalculate(TLast::Net);
    });
    // Leaving the amount in the draft's currency works as leaving the quantity does.
    connect(ne_curr_netto, &TZCustomNumEdit::OnExit, this, [this] {
        if (m_refreshing || !p_quantity->isEnabled() || focusWidget() == b_cancel)
            return;
        Recalculate(TLast::Other);
    });
    connect(ne_taxvalue, &TZCustomNumEdit::OnExit, this, [this] {
        if (!m_refreshing)
            Recalculate(TLast::Vat);
    });
    connect(ne_q, &TZCustomNumEdit::OnExit, this, [this] { ne_qExit(); });
    connect(ne_disc, &TZCustomNumEdit::OnExit, this, [this] {
        // With the focus already on Cancel nothing is checked, so a discount that is too high
        // cannot hold the user in the window.
        if (m_refreshing || focusWidget() == b_cancel)
            return;
        if (!ne_disc->ReadOnly() && ne_disc->Value() > ne_maxdiscount->Value()) {
            WsMessage(1003459, QStringLiteral("A kedvezmény nagyobb, mint a maximális kedvezmény!"));
            ne_disc->setFocus();
            return;
        }
        ManualDiscount();
        Recalculate(TLast::Price);
    });
    connect(ce_disc, &QLineEdit::textEdited, this, [this] {
        if (m_refreshing)
            return;
        m_discountId = 0;
        ne_disc->SetValue(0);
        Recalculate(TLast::Price);
    });
    connect(lc_vat_code, &QComboBox::currentIndexChanged, this, [this] {
        if (m_refreshing)
            return;
        const int tax = JobComboId(lc_vat_code);
        // The rate stays -1 when no code is chosen or the chosen one has no row in the list;
        // otherwise it is the TAX_VALUE of the matching row. The new rate must be in its field
        // before Recalculate, which reads it from there.
        double rate = -1;
        for (const QVariantMap &row : JobLookupRows(QStringLiteral("get_taxcode")))
            if (JobRowValue(row, {"TAX_ID", "ID"}).toInt() == tax && tax > 0)
                rate = JobRowValue(row, {"TAX_VALUE"}).toDouble();
        ne_taxrate->SetValue(rate);
        Recalculate(TLast::Other);
    });
    connect(b_ok, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_refreshing = false;
}

void Tservice_invitem_frm::ne_priceExit()
{
    if (!m_refreshing)
        Recalculate(TSvInvItemAmounts::TLast::Price);
}

void Tservice_invitem_frm::ne_qExit()
{
    // The quantity counts only while its panel is enabled, which the constructor allows in storno
    // mode alone.
    if (m_refreshing || !p_quantity->isEnabled() || focusWidget() == b_cancel)
        return;
    // The sign is dropped first and the limit applied after it. For an article with 3 reserved, a
    // typed -5 becomes 5 and then 3; a line without an article keeps the 5.
    double q = qAbs(ne_q->Value());
    // An article line gives back at most what it reserved.
    if (m_item.articleId > 0 && q > qAbs(m_item.reserved))
        q = qAbs(m_item.reserved);
    ne_q->SetValue(q);
    Recalculate(TSvInvItemAmounts::TLast::Quantity);
}

// Puts the manual discount rule in place of the line's own and shows its name. The percentage is
// not touched. Without a data module the rule becomes 0 and the name is emptied.
void Tservice_invitem_frm::ManualDiscount()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_discountId = dm ? dm->HandDiscountId() : 0;
    ce_disc->setText(dm && m_discountId > 0 ? dm->GetStockDiscountName(m_discountId) : QString());
}

// Builds the input of the calculation from what the fields show now. Multiplier, reserved
// quantity, rate and currency decimals come from the line, as no field edits them. The price is
// taken without its sign, and its value in the draft's currency is converted again instead of
// being read from its read-only field.
TSvInvItemAmounts Tservice_invitem_frm::FromControls() const
{
    TSvInvItemAmounts a;
    a.quantity = ne_q->Value();
    a.multiplier = m_item.multiplier;
    a.reserved = m_item.reserved;
    a.price = qAbs(ne_price->Value());
    a.currencyPrice = SvInvItemConvert(a.price, m_item.rate, m_item.currencyDecimals);
    a.discount = ne_disc->Value();
    a.net = ne_netto->Value();
    a.currencyNet = ne_curr_netto->Value();
    a.vatRate = ne_taxrate->Value();
    a.vat = ne_taxvalue->Value();
    a.currencyVat = ne_curr_vat->Value();
    a.rate = m_item.rate;
    Tdata_mod *dm = Tdata_mod::Instance();
    a.amountDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    a.currencyDecimals = m_item.currencyDecimals;
    return a;
}

void Tservice_invitem_frm::ToControls(const TSvInvItemAmounts &a)
{
    ne_price->SetValue(a.price);
    ne_curr_price->SetValue(a.currencyPrice);
    ne_netto->SetValue(a.net);
    ne_curr_netto->SetValue(a.currencyNet);
    ne_taxvalue->SetValue(a.vat);
    ne_curr_vat->SetValue(a.currencyVat);
}

// The argument names the amount the user changed last, which tells the calculation which of the
// linked amounts to keep and which to derive. Fields are read before and written after the
// calculation, all with the guard on, since writing them would otherwise look like new input.
void Tservice_invitem_frm::Recalculate(TSvInvItemAmounts::TLast last)
{
    m_refreshing = true;
    TSvInvItemAmounts a = FromControls();
    a.last = last;
    SvInvItemRecalculate(a);
    ToControls(a);
    m_refreshing = false;
}

void Tservice_invitem_frm::bOkClick()
{
    // Taking the focus to OK makes a field still being edited lose it, so its leave handler has
    // corrected and recalculated the amounts before they are read below.
    b_ok->setFocus();
    Tdata_mod *dm = Tdata_mod::Instance();
    // The discount is checked only where the quantity can be changed and the line asks for the
    // check. A refusal sends the user to the discount if one is given and can be edited, otherwise
    // to the price.
    if (p_quantity->isEnabled() && m_item.priceCheck &&
        !SvInvItemPriceAllowed(ne_q->Value(), ne_price->Value(), m_listPrice, ne_disc->Value(), m_discountId,
                               dm ? dm->HandDiscountId() : 0, ne_maxdiscount->Value())) {
        WsMessage(2000005, QStringLiteral("Az engedmény nagyobb a megengedettnél!"));
        if (ne_disc->Value() != 0 && !ne_disc->ReadOnly())
            ne_disc->setFocus();
        else
            ne_price->setFocus();
        return;
    }
    try {
        // All amounts go as the fields show them, in both currencies. A line without a discount
        // rule sends null for it, not 0, and the overhead marker is filled only in storno mode.
        WsProc(QStringLiteral("UPDATE_MOVETEMP_PRICE"),
               {{QStringLiteral("pquantity"), ne_q->Value()},
                {QStringLiteral("pprice"), ne_price->Value()},
                {QStringLiteral("pvalue"), ne_netto->Value()},
                {QStringLiteral("pcurr_price"), ne_curr_price->Value()},
                {QStringLiteral("pcurr_netto"), ne_curr_netto->Value()},
                {QStringLiteral("pvat"), ne_taxvalue->Value()},
                {QStringLiteral("pcurrvat"), ne_curr_vat->Value()},
                {QStringLiteral("pdiscount"), ne_disc->Value()},
                {QStringLiteral("pdiscid"), m_discountId > 0 ? QVariant(m_discountId) : QVariant()},
                {QStringLiteral("ptax_id"), JobComboId(lc_vat_code)},
                {QStringLiteral("ptax_rate"), ne_taxrate->Value()},
                {QStringLiteral("ptempid"), m_item.itemId},
                {QStringLiteral("pmemo"), Edit1->text()},
                {QStringLiteral("pdescription"), Edit2->text()},
                {QStringLiteral("no_calculate_overhead"), m_item.stornoMode ? QVariant(QStringLiteral("y")) : QVariant()}});
    } catch (const std::exception &e) {
        // A failed write is shown and the window stays open with the values entered; accept is
        // reached only after the procedure returned.
        WsShowError(this, e);
        return;
    }
    accept();
}

// The form copies the item, so the caller's item keeps its old values even after OK. The changes
// are in the draft, and a caller that shows the line has to read it again.
bool ShowServiceInvoiceItem(TServiceInvoiceItem &item)
{
    Tservice_invitem_frm w(item, QApplication::activeWindow());
    return w.exec() == QDialog::Accepted;
}
