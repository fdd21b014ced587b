/*
 * Edits one supplier invoice line that is not an article: its title, amounts, VAT code, cost
 * centre and references. The constructor fills the fields from the caller's request; each field
 * left then runs an amount step that reads the fields into one record, recalculates it and shows
 * it again. A changed net reopens the divisions made from it. Saving goes through bOkClick,
 * write_item and verify, and a division button on a new line takes the same write_item first,
 * because the shares need the line's temporary id. The request is held by reference, so that id
 * reaches the caller even after a cancel.
 */
#include "parts/costs/nonarticleitem.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsservices.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/costs/costdivision.h"
#include "rpc/rpcdataset.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/tempvoucherrecords.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <utility>

using qiro::Decimal;
using qiro::parts::TNonArticleAmounts;
namespace inv = qiro::invoicing;
namespace pc = qiro::parts;
using namespace qiro::masterdata;

namespace {

// The literals hold accented Hungarian letters, so they are read explicitly as UTF-8.
QString naText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Flags count as set when they hold anything but blanks: y is set, null and spaces are not, and 0
// or n would be set too.
bool naFlag(const QVariant &value)
{
    return !value.toString().trimmed().isEmpty();
}

// Shows the refusal and puts the focus on its field.
void naRefuse(const QString &message, QWidget *focus)
{
    AppMessageDlg(message, mtWarning, mbOK);
    // A null focus is allowed, as the currency refusal has no field to point to. A disabled field
    // is passed over because it cannot take the focus.
    if (focus && focus->isEnabled())
        focus->setFocus();
}

// Tells whether the user is kept from filling the field, so that bOkClick does not demand a value
// that cannot be typed. Read-only is looked at just for line edits; other controls count as locked
// when disabled.
bool naLocked(const QWidget *w)
{
    if (!w->isEnabled())
        return true;
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->isReadOnly();
    return false;
}

// Hands the window the keys typed into its controls before they see them.
class NaKeyPreview : public QObject
{
public:
    // The window is the parent, so the filter is deleted with it and the application does not keep
    // calling into a closed form.
    NaKeyPreview(QWidget *window, std::function<bool(QKeyEvent *)> take)
        : QObject(window), m_window(window), m_take(std::move(take))
    {
    }

    // Installed on the application, this sees the events of every object, so the tests narrow them
    // down in order: key presses, widgets, not the window itself (its own keyPressEvent does
    // that), and controls inside this window, which leaves other dialogs alone. The event type is
    // tested before the cast to QKeyEvent. Returning true swallows the key.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress && watched->isWidgetType() && watched != m_window &&
               static_cast<QWidget *>(watched)->window() == m_window && m_take(static_cast<QKeyEvent *>(event));
    }

private:
    QWidget *m_window;
    std::function<bool(QKeyEvent *)> m_take;
};

} // namespace

// Works in a fixed order: controls, layout, session defaults, the request's values, locks, and the
// signal connections last, so that most filling happens before a handler could react. The request
// is stored as a reference and must outlive the form, which writes the temporary id, the supplier
// order and the wish for another line back into it.
Treceitem_1_frm::Treceitem_1_frm(TNonArticleItemRequest &request, QWidget *owner)
    : TZForm(owner), m_r(request)
{
    SetName(QStringLiteral("receitem_1_frm"));
    setWindowTitle(naText(0, "Nem cikk tétel bevételezése"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module, home amounts are rounded to two decimals.
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    m_newLine = m_r.tempId == 0;
    const int d = m_r.decimals;
    const QString country = dm ? dm->LocalityVersion() : QString();

    p_fields = new QWidget(this);
    p_fields->setObjectName(QStringLiteral("p_fields"));
    ce_itemno = new QSpinBox(p_fields);
    ce_itemno->setObjectName(QStringLiteral("ce_itemno"));
    ce_itemno->setRange(0, 99999);
    e_booking_code = new TZComboEdit(p_fields);
    e_booking_code->setObjectName(QStringLiteral("e_booking_code"));
    // The form watches this field, and the others that get the same filter below, so that
    // eventFilter sees the focus leaving or the Delete key.
    e_booking_code->installEventFilter(this);
    inv::MarkRequired(e_booking_code);
    e_booking_description = new QLineEdit(p_fields);
    e_booking_description->setObjectName(QStringLiteral("e_booking_description"));
    e_booking_description->setReadOnly(true);
    e_description = new QLineEdit(p_fields);
    e_description->setObjectName(QStringLiteral("e_description"));
    e_description->setMaxLength(80);
    inv::MarkRequired(e_description);
    e_memo = new QLineEdit(p_fields);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    ne_q = pc::LineNumEdit(p_fields, "ne_q", 3);
    inv::MarkRequired(ne_q);
    dbc_unit = new QComboBox(p_fields);
    dbc_unit->setObjectName(QStringLiteral("dbc_unit"));
    dbc_unit->installEventFilter(this);
    inv::FillComboFromQuery(dbc_unit, QStringLiteral("select unit_id, code from art_unit order by unit_id"),
                            "UNIT_ID", "CODE", true);
    ne_price = pc::LineNumEdit(p_fields, "ne_price", 3);
    inv::MarkRequired(ne_price);
    ne_value = pc::LineNumEdit(p_fields, "ne_value", d);
    ne_taxrate = pc::LineNumEdit(p_fields, "ne_taxrate", 2);
    ne_taxvalue = pc::LineNumEdit(p_fields, "ne_taxvalue", d);
    ne_brutto = pc::LineNumEdit(p_fields, "ne_brutto", d);
    ne_divided = pc::LineNumEdit(p_fields, "ne_divided", d, true);
    lc_vat_code = new QComboBox(p_fields);
    lc_vat_code->setObjectName(QStringLiteral("lc_vat_code"));
    inv::FillComboFromQuery(
        lc_vat_code, QStringLiteral("select tax_id, code from taxcode where deleted is null order by tax_id"),
        "TAX_ID", "CODE", true);
    inv::MarkRequired(lc_vat_code);
    dbc_costcover = new QComboBox(p_fields);
    dbc_costcover->setObjectName(QStringLiteral("dbc_costcover"));
    inv::FillComboFromQuery(
        dbc_costcover,
        QStringLiteral("select costcover_id, name from costcover where deleted is null order by "
                       "costcover_code"),
        "COSTCOVER_ID", "NAME", true);
    dbc_site = new QComboBox(p_fields);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    // The sites in use: one closed down takes no more costs.
    inv::FillComboFromQuery(
        dbc_site, QStringLiteral("select site_id, name from site where deleted is null order by site_id"),
        "SITE_ID", "NAME", true);
    dbc_brand = new QComboBox(p_fields);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    FillSessionBrands(dbc_brand);
    l_akt_dev = new QLabel(m_r.currencyText, p_fields);
    l_sign = new QLabel(naText(0, "Ez helyesbítő tétel lesz. Válassza meg az előjelet helyesen!"), p_fields);
    l_sign->setObjectName(QStringLiteral("l_sign"));
    l_ordernumber = new QLabel(naText(0, "Saját rendelés szám"), p_fields);
    ce_ordernumber = new TZComboEdit(p_fields);
    ce_ordernumber->setObjectName(QStringLiteral("ce_ordernumber"));
    ce_ordernumber->installEventFilter(this);
    cbVHC_FACTORY_INV_INDICATOR = new QCheckBox(naText(0, "Gyári számla tétel"), p_fields);
    cbVHC_FACTORY_INV_INDICATOR->setObjectName(QStringLiteral("cbVHC_FACTORY_INV_INDICATOR"));
    l_ref_inv = new QLabel(naText(0, "Előzmény számla"), p_fields);
    e_ref_inv = new TZComboEdit(p_fields);
    e_ref_inv->setObjectName(QStringLiteral("e_ref_inv"));
    e_ref_inv->installEventFilter(this);
    chk_not_prev_invoice = new QCheckBox(naText(0, "Nincs előzmény számla"), p_fields);
    chk_not_prev_invoice->setObjectName(QStringLiteral("chk_not_prev_invoice"));
    chk_may_return_vat = new QCheckBox(naText(0, "Áfa visszaigényelhető"), p_fields);
    chk_may_return_vat->setObjectName(QStringLiteral("chk_may_return_vat"));
    chk_may_return_vat->hide();
    l_variable_symbol = new QLabel(naText(0, "Változó szimbólum"), p_fields);
    e_variable_symbol = new QLineEdit(p_fields);
    e_variable_symbol->setObjectName(QStringLiteral("e_variable_symbol"));
    l_project = new QLabel(naText(0, "Projekt"), p_fields);
    e_project = new TZComboEdit(p_fields);
    e_project->setObjectName(QStringLiteral("e_project"));
    e_project->installEventFilter(this);
    e_project_name = new QLineEdit(p_fields);
    e_project_name->setObjectName(QStringLiteral("e_project_name"));
    e_project_name->setReadOnly(true);
    gb_order = new QGroupBox(naText(0, "Rendelés"), p_fields);
    gb_order->setObjectName(QStringLiteral("gb_order"));
    e_order_number = new QLineEdit(gb_order);
    e_order_number->setObjectName(QStringLiteral("e_order_number"));
    e_order_number->setReadOnly(true);
    ne_order_quantity = pc::LineNumEdit(gb_order, "ne_order_quantity", 3, true);
    {
        auto *box = new QHBoxLayout(gb_order);
        box->addWidget(e_order_number);
        box->addWidget(ne_order_quantity);
        b_sup_order = inv::NewButton(gb_order, "b_sup_order", 0, "...");
        box->addWidget(b_sup_order);
    }
    l_netvalue = new QLabel(naText(0, "Nettó érték"), p_fields);
    l_divided = new QLabel(naText(0, "Felosztva"), p_fields);
    btn_terms = inv::NewButton(p_fields, "btn_terms", 0, "Költségfelosztás");
    btn_divide = inv::NewButton(p_fields, "btn_divide", 0, "Tétel felosztása");
    btnVhcClaimsDivide = inv::NewButton(p_fields, "btnVhcClaimsDivide", 0, "Jármű igény / ktg. felosztás");
    bOk = inv::NewButton(this, "bOk", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");

    auto *grid = new QGridLayout(p_fields);
    int row = 0;
    // Puts one label and field, with an optional third control, on the next grid row. The two rows
    // placed by hand below advance the same counter, so rows can be inserted without renumbering.
    const auto add = [&](QWidget *label, QWidget *field, QWidget *second = nullptr) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (second)
            grid->addWidget(second, row, 2);
        ++row;
    };
    const auto caption = [&](const char *text) { return new QLabel(naText(0, text), p_fields); };
    add(caption("Tétel"), ce_itemno, l_sign);
    add(caption("Jogcím"), e_booking_code, e_booking_description);
    add(caption("Megnevezés"), e_description);
    add(caption("Megjegyzés"), e_memo);
    add(caption("Mennyiség"), ne_q, dbc_unit);
    add(caption("Nettó egységár"), ne_price, l_akt_dev);
    add(l_netvalue, ne_value, btn_terms);
    add(l_divided, ne_divided, btn_divide);
    add(caption("ÁFA kód"), lc_vat_code, ne_taxrate);
    add(caption("ÁFA érték"), ne_taxvalue);
    add(caption("Bruttó érték"), ne_brutto);
    add(caption("Költséghely"), dbc_costcover);
    add(caption("Telephely"), dbc_site, dbc_brand);
    add(l_ordernumber, ce_ordernumber, cbVHC_FACTORY_INV_INDICATOR);
    grid->addWidget(btnVhcClaimsDivide, row++, 2);
    add(l_ref_inv, e_ref_inv, chk_not_prev_invoice);
    add(l_variable_symbol, e_variable_symbol, chk_may_return_vat);
    add(l_project, e_project, e_project_name);
    grid->addWidget(gb_order, row++, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_fields);
    layout->addLayout(buttons);

    // Creation: site and brand as the session has them, where the main window shows them.
    dbc_site->setVisible(m_r.siteShown);
    dbc_brand->setVisible(m_r.brandShown);
    // The session's site and brand are chosen first as defaults; the request's own, where it has
    // them, replace them further down.
    if (dm) {
        inv::SelectByKey(dbc_site, dm->CurrentSiteId());
        inv::SelectByKey(dbc_brand, dm->CurrentBrandId());
    }
    const bool czsk = country == QLatin1String("CZ") || country == QLatin1String("SK");
    l_variable_symbol->setVisible(czsk);
    e_variable_symbol->setVisible(czsk);
    // With a request free of VAT the VAT value cannot be typed.
    ne_taxvalue->setReadOnly(m_r.noVat);

    // The line's values.
    e_ref_inv->setText(m_r.referenceInvoiceText);
    // The invoice id travels as the field's custom value and the text is just for show. Null
    // stands for no reference, and the later tests read it as 0.
    e_ref_inv->SetCustomValue(m_r.referenceInvoiceId != 0 ? QVariant(m_r.referenceInvoiceId) : QVariant());
    chk_not_prev_invoice->setChecked(m_r.notPrevInvoice);
    if (m_r.siteShown && m_r.siteId > 0)
        inv::SelectByKey(dbc_site, m_r.siteId);
    if (m_r.brandId > 0)
        inv::SelectByKey(dbc_brand, m_r.brandId);
    l_sign->setVisible(m_r.sign < 0);
    ce_itemno->setValue(m_r.itemNo);
    ce_itemno->setEnabled(false);
    if (m_r.unitId > 0)
        inv::SelectByKey(dbc_unit, m_r.unitId);
    e_memo->setText(m_r.memo);
    ce_ordernumber->setText(m_r.ownOrderNumber);
    // The stored number counts as confirmed, so leaving the field untouched does not start a
    // search.
    m_confirmedOrder = m_r.ownOrderNumber;
    setNum(ne_value, Decimal::FromDouble(m_r.net), d);
    setNum(ne_price, Decimal::FromDouble(m_r.price), 3);
    setNum(ne_q, Decimal::FromDouble(m_r.quantity), 3);
    cbVHC_FACTORY_INV_INDICATOR->setVisible(!ce_ordernumber->text().isEmpty());
    // The quantity shown is what is still to come: 10 ordered with 4 completed gives 6.
    if (m_r.supplierOrderId > 0) {
        const QVariantMap order = RegisterQueryRow(
            QStringLiteral(
                "select prefix_str(h.order_prefix, h.order_year, h.order_serial) || ' - ' || "
                "nvl(h.rapid_ord_num, '') ordnum, (b.ordered_quantity - nvl(b.complete_quantity, 0)) q "
                "from supplier_order_head h join supplier_order b on b.supplier_order_head_id = "
                "h.supplier_order_head_id where b.supplier_order_id = :sordid"),
            {{QStringLiteral("sordid"), m_r.supplierOrderId}});
        e_order_number->setText(order.value(QStringLiteral("ORDNUM")).toString());
        setNum(ne_order_quantity, Decimal::FromVariant(order.value(QStringLiteral("Q"))), 3);
    }
    gb_order->setVisible(m_r.supplierOrderId > 0);
    // The net, the reference invoice, the no-previous-invoice tick and the confirmed order must be
    // in place before this call, because set_vhc_claim reads them. The description, VAT code, rate
    // and cost centre follow after it, so that the line's own values win over the title's
    // defaults.
    if (m_r.bookId > 0) {
        m_bookId = m_r.bookId;
        set_booking_datas(true);
    } else {
        // With no title yet nothing permits an allocation or a claim division; set_booking_datas
        // shows the buttons when the chosen title does.
        btn_terms->hide();
        btnVhcClaimsDivide->hide();
    }
    const int subcontractorTitle = dm ? dm->GetSysParamInt(QStringLiteral("def_alv_jogcim")) : 0;
    // The title is also fixed while subcontractor items exist and the line carries the very title
    // the system parameter names for them.
    e_booking_code->SetReadOnly(
        !m_r.editable || (m_bookId > 0 && m_r.hasSubcontractorItems && m_bookId == subcontractorTitle));
    e_description->setText(m_r.description);
    setNum(ne_taxrate, Decimal::FromDouble(m_r.taxRate), 2);
    // The code is remembered as preset, so that a later change of title cannot replace it while
    // the box is locked. The rate is read afresh from the code and overrides the rate given in the
    // request.
    if (m_r.taxId > 0) {
        m_presetTaxId = m_r.taxId;
        inv::SelectByKey(lc_vat_code, m_r.taxId);
        setNum(ne_taxrate,
               Decimal::FromVariant(
                   RegisterQueryRow(QStringLiteral("select tax_value from taxcode where tax_id = :t"),
                                    {{QStringLiteral("t"), m_r.taxId}})
                       .value(QStringLiteral("TAX_VALUE"))),
               2);
    }
    if (m_r.costCoverId > 0)
        inv::SelectByKey(dbc_costcover, m_r.costCoverId);
    setNum(ne_taxvalue, Decimal::FromDouble(m_r.vat), d);
    chk_may_return_vat->setChecked(m_r.mayReturnVat);
    cbVHC_FACTORY_INV_INDICATOR->setChecked(m_r.factoryInvoiceItem);
    // The gross is not taken from the request but built from the two parts: a net of 100 and VAT
    // of 27 show 127.
    setNum(ne_brutto, num(ne_taxvalue) + num(ne_value), d);
    grossLock();
    const bool projects = dm && dm->GetSysParamFlag(QStringLiteral("project_exists"));
    for (QWidget *w : std::initializer_list<QWidget *>{l_project, e_project, e_project_name})
        w->setVisible(projects);
    e_project->setText(m_r.projectGuid);
    if (projects && !m_r.projectGuid.isEmpty())
        e_project_name->setText(TNeighbourServices::GetProjectName(m_r.projectGuid));
    // From here on changed fields count as the user's and may reopen divisions or recalculate
    // amounts.
    m_loading = false;

    // An export outside the Union takes the exemption's VAT code.
    if (m_r.taxId == 0 && m_r.exportType == 7 && dm) {
        const int exemption = dm->GetVatExemptionTaxId(7, 0, 7, 0, false);
        if (exemption > 0) {
            inv::SelectByKey(lc_vat_code, exemption);
            m_presetTaxId = exemption;
        }
    }
    // For this export type the box is locked once a code is selected. If no exemption code was
    // found it stays open, where the request allows it, since verify insists on a code.
    lc_vat_code->setEnabled(m_r.vatCodeEditable &&
                            !(m_r.exportType == 7 && lc_vat_code->currentData().toInt() > 0));
    // Disabling the panel disables every control in it, the division buttons included, whatever
    // their own state; Cancel lies outside it and stays usable. The milder case locks the amounts
    // and the VAT code and leaves the title, texts and cost fields open.
    if (!m_r.editable) {
        p_fields->setEnabled(false);
        bOk->hide();
    } else if (!m_r.amountsEditable) {
        for (QWidget *w : std::initializer_list<QWidget *>{ne_price, ne_value, ne_taxvalue, ne_q, dbc_unit,
                                                           ne_brutto, lc_vat_code, ne_taxrate})
            w->setEnabled(false);
    }
    e_variable_symbol->setText(m_r.variableSymbol);
    enable_receitem_divide();
    refreshReferenceRequirement();

    // Ties a field to the calculation that follows when it is left. The step is a plain function
    // over the amounts record, so each field differs just in the step it names, and all share
    // amountStep for reading and showing.
    const auto leave = [this](TZCustomNumEdit *edit, void (*step)(TNonArticleAmounts &)) {
        connect(edit, &QLineEdit::editingFinished, this, [this, step] {
            if (!m_loading)
                run([this, step] { amountStep(step); });
        });
    };
    leave(ne_q, &pc::NonArticleQuantityLeft);
    leave(ne_price, &pc::NonArticlePriceLeft);
    leave(ne_value, &pc::NonArticleNetLeft);
    leave(ne_divided, &pc::NonArticleNetLeft);
    leave(ne_taxvalue, &pc::NonArticleVatLeft);
    leave(ne_brutto, &pc::NonArticleGrossLeft);
    leave(ne_taxrate, &pc::NonArticleTotals);
    // The VAT on show belongs to the old rate, so the first keystroke zeroes it; the totals are
    // worked out when the field is left.
    connect(ne_taxrate, &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            setNum(ne_taxvalue, Decimal(), m_r.decimals);
    });
    // textChanged is used rather than textEdited because the net also changes from code, for
    // instance when the quantity is left.
    connect(ne_value, &QLineEdit::textChanged, this, [this] { netChanged(); });
    connect(ne_divided, &QLineEdit::textChanged, this, [this] { netChanged(); });
    connect(lc_vat_code, &QComboBox::currentIndexChanged, this,
            [this] { run([this] { vatCodeChanged(); }); });
    // activated reports a choice by the user, not a selection made by the code, so filling the box
    // does not move the site.
    connect(dbc_costcover, &QComboBox::activated, this, [this] { costCoverLeft(); });
    dbc_costcover->installEventFilter(this);
    // The tick and a chosen reference exclude each other: ticking clears the reference here, and
    // choosing a reference takes the tick off in e_ref_invButtonClick.
    connect(chk_not_prev_invoice, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        if (on) {
            e_ref_inv->clear();
            e_ref_inv->SetCustomValue(QVariant());
        }
        refreshReferenceRequirement();
    });
    connect(e_booking_code, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { e_booking_codeButtonClick(); }); });
    connect(e_booking_code, &QLineEdit::textEdited, this, [this] { bookingCodeEdited(); });
    // Leaving a field is handled once, by its focus leaving (see eventFilter); the edit's
    // own report covers Enter.
    connect(e_booking_code, &QLineEdit::editingFinished, this, [this] {
        if (!m_fieldLeaving)
            bookingCodeLeft();
    });
    connect(ce_ordernumber, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { ce_ordernumberButtonClick(); }); });
    connect(ce_ordernumber, &QLineEdit::textEdited, this, [this] { orderNumberEdited(); });
    connect(ce_ordernumber, &QLineEdit::editingFinished, this, [this] {
        if (!m_fieldLeaving)
            orderNumberLeft();
    });
    connect(e_ref_inv, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { e_ref_invButtonClick(); }); });
    // A typed text is no longer the chosen invoice, so its id is dropped at once and the field
    // counts as empty until the chooser sets a new one.
    connect(e_ref_inv, &QLineEdit::textEdited, this, [this] { e_ref_inv->SetCustomValue(QVariant()); });
    connect(e_ref_inv, &QLineEdit::editingFinished, this, [this] {
        if (!m_fieldLeaving)
            referenceInvoiceLeft();
    });
    connect(e_project, &TZCustomComboEdit::OnButtonClick, this, [this] {
        run([this] { qiro::parts::ChooseLineProject(this, e_project, e_project_name); });
    });
    connect(btn_terms, &QPushButton::clicked, this, [this] { run([this] { btn_termsClick(); }); });
    connect(b_sup_order, &QPushButton::clicked, this, [this] { run([this] { b_sup_orderClick(); }); });
    connect(btn_divide, &QPushButton::clicked, this, [this] { run([this] { btn_divideClick(); }); });
    connect(btnVhcClaimsDivide, &QPushButton::clicked, this,
            [this] { run([this] { btnVhcClaimsDivideClick(); }); });
    connect(bOk, &QPushButton::clicked, this, [this] { run([this] { bOkClick(); }); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The fields would take the keypad's plus as a character before the window sees it.
    qApp->installEventFilter(new NaKeyPreview(this, [this](QKeyEvent *key) { return keypadPlus(key); }));
}

Treceitem_1_frm::~Treceitem_1_frm() = default;

void Treceitem_1_frm::run(const std::function<void()> &work)
{
    TZAppEventsList::Run(this, work);
}

Decimal Treceitem_1_frm::num(TZCustomNumEdit *edit) const
{
    return pc::EditDecimal(edit);
}

void Treceitem_1_frm::setNum(TZCustomNumEdit *edit, const Decimal &value, int decimals)
{
    qiro::parts::ShowEditDecimal(edit, value, decimals, m_loading);
}

// Takes a snapshot of the six edits and adds the three settings of the request that steer the
// calculation. The edits must be listed in the same order here and in showAmounts; a swap in one
// of them would read the net as VAT, for example.
TNonArticleAmounts Treceitem_1_frm::amounts() const
{
    TNonArticleAmounts a;
    qiro::parts::ReadLineAmounts({ne_q, ne_price, ne_value, ne_taxvalue, ne_brutto, ne_taxrate}, a);
    a.decimals = m_r.decimals;
    a.noVat = m_r.noVat;
    a.grossDriven = m_r.grossDriven;
    return a;
}

// The gross lock is renewed after the values are shown, because it is decided from the amounts
// then in the fields.
void Treceitem_1_frm::showAmounts(const TNonArticleAmounts &a)
{
    qiro::parts::ShowLineAmounts({ne_q, ne_price, ne_value, ne_taxvalue, ne_brutto, ne_taxrate}, a, 3,
                                 m_r.decimals, m_loading);
    grossLock();
}

// Runs one calculation on a copy of the fields and shows the outcome. The net is kept from before
// the step, so a field that is left without moving the net, 100 before and 100 after, does not
// lead to netChanged from here.
void Treceitem_1_frm::amountStep(void (*step)(TNonArticleAmounts &))
{
    TNonArticleAmounts a = amounts();
    const Decimal net = a.net;
    step(a);
    showAmounts(a);
    // Only a net that changed asks for the allocation or division again.
    if (a.net != net)
        netChanged();
}

// A request driven by the gross keeps that field open whatever the amounts say.
void Treceitem_1_frm::grossLock()
{
    ne_brutto->setReadOnly(pc::NonArticleGrossLocked(amounts()) && !m_r.grossDriven);
}

// Converts an amount of the invoice's currency to the home currency. A rate of 1, or of 0 for none
// given, returns it untouched and also unrounded: with no home decimals 12.5 stays 12.5 at rate 1.
// Any other rate gives a result rounded to the home decimals, which matters where btn_termsClick
// compares totals for equality.
Decimal Treceitem_1_frm::homeAmount(const Decimal &amount) const
{
    if (Decimal::FromDouble(m_r.rate) == Decimal(1) || m_r.rate == 0)
        return amount;
    return Decimal::FromDouble(ConvertFromCurrency(amount.ToDouble(), m_r.rate)).Rounded(m_homeDecimals);
}

// A button whose state was not set yet has no such property and reads as false, that is, as still
// pending.
bool Treceitem_1_frm::ButtonSettled(const QPushButton *button)
{
    return button->property("settled").toBool();
}

// The property is the state that verify asks for; the colour just shows it, so both must change
// together here.
void Treceitem_1_frm::setButtonSettled(QPushButton *button, bool settled)
{
    // Red: nothing pending; the window-text colour: the division still has to be made.
    button->setProperty("settled", settled);
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, settled ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    button->setPalette(p);
}

// The sign of the net decides whether a reference is needed, so that is renewed even during
// loading. An allocation becomes pending with any change: going from 100 to 120 and back to 100
// leaves it pending until btn_termsClick compares the totals again. The claim division is instead
// judged against the total last read into m_claims.
void Treceitem_1_frm::netChanged()
{
    refreshReferenceRequirement();
    if (m_loading)
        return;
    setButtonSettled(btn_terms, false);
    setButtonSettled(btnVhcClaimsDivide, pc::NonArticleClaimSettled(num(ne_value), m_claims));
}

// Reads the new code's rate, then zeroes VAT and gross before the totals step, so that figures
// worked out with the former rate do not enter the calculation through the fields.
void Treceitem_1_frm::vatCodeChanged()
{
    if (m_loading)
        return;
    const int tax = lc_vat_code->currentData().toInt();
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select tax_value from taxcode where tax_id = :t"), {{QStringLiteral("t"), tax}});
    setNum(ne_taxrate, Decimal::FromVariant(row.value(QStringLiteral("TAX_VALUE"))), 2);
    setNum(ne_taxvalue, Decimal(), m_r.decimals);
    setNum(ne_brutto, Decimal(), m_r.decimals);
    refreshReferenceRequirement();
    amountStep(&pc::NonArticleTotals);
}

// The site follows the cost centre: none chosen empties it, otherwise the centre's own site is
// selected. This happens each time the box is left or used, so a site picked by hand is replaced
// on the next visit. A hidden or locked site is left as it is.
void Treceitem_1_frm::costCoverLeft()
{
    if (!dbc_site->isVisible() || !dbc_site->isEnabled())
        return;
    const int cover = dbc_costcover->currentData().toInt();
    if (cover <= 0) {
        dbc_site->setCurrentIndex(inv::SelectByKey(dbc_site, QVariant()));
        return;
    }
    const QVariantMap row =
        RegisterQueryRow(QStringLiteral("select site_id from costcover where costcover_id = :c"),
                         {{QStringLiteral("c"), cover}});
    inv::SelectByKey(dbc_site, row.value(QStringLiteral("SITE_ID")));
}

// A previous invoice is needed when the locality is HU, the tick is off, the net is below zero and
// the VAT code has its analitika flag set. A net of -500 can need one; 0 and 500 do not. The tests
// on the form come first, so the server is asked just for a negative line.
bool Treceitem_1_frm::referenceRequired() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || dm->LocalityVersion() != QLatin1String("HU") || chk_not_prev_invoice->isChecked() ||
        num(ne_value) >= Decimal())
        return false;
    const QVariantMap row =
        RegisterQueryRow(QStringLiteral("select analitika from taxcode where tax_id = :t"),
                         {{QStringLiteral("t"), lc_vat_code->currentData().toInt()}});
    return naFlag(row.value(QStringLiteral("ANALITIKA")));
}

// Called wherever the net, the VAT code or the tick changes, as those are what referenceRequired
// looks at.
void Treceitem_1_frm::refreshReferenceRequirement()
{
    if (referenceRequired())
        inv::MarkRequired(e_ref_inv);
    else
        e_ref_inv->setProperty("required", false);
}

// The first typed character makes the loaded title void. With m_bookId at 0, leaving the field
// opens the chooser and verify refuses to save, so a half-typed code cannot be stored under the
// former title. The order number's duty came from that title and goes with it.
void Treceitem_1_frm::bookingCodeEdited()
{
    if (m_loading)
        return;
    m_bookId = 0;
    m_title.clear();
    e_booking_description->clear();
    m_orderRequired = false;
    ce_ordernumber->setProperty("required", false);
}

void Treceitem_1_frm::bookingCodeLeft()
{
    // A line must have its title: leaving the code without one (but not towards Cancel)
    // asks for it, also when nothing was typed.
    if (!m_loading && m_bookId == 0 && !e_booking_code->ReadOnly() && !b_cancel->hasFocus())
        run([this] { e_booking_codeButtonClick(); });
}

// An empty field asks for nothing, nor does a text equal to the confirmed number. With A12
// confirmed, A13 opens the search and A12 typed back does not, provided it is confirmed still;
// typing clears the confirmation.
void Treceitem_1_frm::orderNumberLeft()
{
    // A typed number counts only once the search confirmed it.
    if (!m_loading && !ce_ordernumber->text().isEmpty() && ce_ordernumber->text() != m_confirmedOrder &&
        !ce_ordernumber->ReadOnly() && !b_cancel->hasFocus())
        run([this] { ce_ordernumberButtonClick(); });
}

// Moving to Ok does not open the chooser, because bOkClick makes its own test for a required
// reference and would otherwise be interrupted by a window. Text without an id is what brings the
// chooser up.
void Treceitem_1_frm::referenceInvoiceLeft()
{
    if (!e_ref_inv->text().isEmpty() && e_ref_inv->CustomValue().toInt() == 0 && !e_ref_inv->ReadOnly() &&
        !bOk->hasFocus() && !b_cancel->hasFocus())
        run([this] { e_ref_invButtonClick(); });
}

// The factory invoice tick belongs to a confirmed order. Hiding it has an effect on saving as
// well: write_item stores the flag just when the box is visible.
void Treceitem_1_frm::orderNumberEdited()
{
    m_confirmedOrder.clear();
    cbVHC_FACTORY_INV_INDICATOR->hide();
}

// Offers the titles, starting from the typed code, and takes over the one chosen. A cancel or a
// choice without an id leaves the form as it was, so after typing the title stays missing.
void Treceitem_1_frm::e_booking_codeButtonClick()
{
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    TDataSource *source = lookups ? lookups->GetInvbookDS(1, QStringLiteral("0"), 1, 0) : nullptr;
    QString code = e_booking_code->text().trimmed(), name;
    int index = 0, bookId = m_bookId;
    // Noted before the chooser opens, since the window moves the focus; the jump to the cost
    // centre is meant for a user who was in this field.
    const bool hadFocus = e_booking_code->hasFocus();
    if (!ChooseJogcim(this, code, name, 1, QStringLiteral("0"), 1, source ? source->DataSet() : nullptr,
                      index, bookId) ||
        bookId <= 0)
        return;
    m_bookId = bookId;
    const QString description = e_description->text();
    set_booking_datas(false);
    // The description follows the title as long as the user has not worded it: empty, or still
    // equal to the former title's name, it is replaced; any other text is kept.
    if (description.isEmpty() || description == m_previousTitleName)
        e_description->setText(e_booking_description->text());
    m_previousTitleName = e_booking_description->text();
    if (hadFocus && dbc_costcover->isEnabled())
        dbc_costcover->setFocus();
}

// Loads the title's record and applies what it decides: visible buttons, default cost centre, VAT
// code and whether an order number is needed. With initial set, the constructor is still filling
// the form, so stored amounts are not recalculated; after a choice by the user the totals step
// runs at the end.
void Treceitem_1_frm::set_booking_datas(bool initial)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool breakdown = dm && dm->GetSysParamFlag(QStringLiteral("jogcim_bontas"));
    m_title = RegisterQueryRow(
        QStringLiteral(
            "select b.book_id, b.booking_code, nvl(b.k_jogc_id, b.booking_code) k_jogc_id, "
            "nvl(paramsname('INV_BOOKING_CODES', 1, b.book_id), b.description) k_jogc_megnevezes, "
            "b.termtype, b.ncarclaimdivide, b.ucarclaimdivide, b.costcover_id, b.def_tax_id tax_id, "
            "t.tax_value, t.old_tax_id, o.tax_value old_tax_value, "
            "(select min(p.code) from system_params p where p.code like 'inv_booking_code%' and "
            "p.num_value = b.book_id) sp_code, "
            "(select count(*) from gk_elabe_jogcimek g where g.book_id = b.book_id) order_required "
            "from inv_booking_codes b left join taxcode t on t.tax_id = b.def_tax_id "
            "left join taxcode o on o.tax_id = t.old_tax_id where b.book_id = :b"),
        {{QStringLiteral("b"), m_bookId}});
    // An id without a record is dropped, so that verify asks for a title rather than saving an
    // unknown one.
    if (m_title.isEmpty()) {
        m_bookId = 0;
        return;
    }
    // The former state is kept and put back, not simply cleared, because the constructor calls
    // this while it is loading itself and must stay in that state afterwards.
    const bool was = m_loading;
    m_loading = true;
    e_booking_code->setText(
        m_title.value(breakdown ? QStringLiteral("K_JOGC_ID") : QStringLiteral("BOOKING_CODE")).toString());
    e_booking_description->setText(m_title.value(QStringLiteral("K_JOGC_MEGNEVEZES")).toString());
    if (initial)
        m_previousTitleName = e_booking_description->text();
    const bool terms = naFlag(m_title.value(QStringLiteral("TERMTYPE")));
    const bool claims = naFlag(m_title.value(QStringLiteral("NCARCLAIMDIVIDE"))) ||
                        naFlag(m_title.value(QStringLiteral("UCARCLAIMDIVIDE")));
    // A title offers either the claim division or the general division with its divided total, not
    // both. The cost allocation is independent of the two.
    btn_terms->setVisible(terms);
    btnVhcClaimsDivide->setVisible(claims);
    btn_divide->setVisible(!claims);
    ne_divided->setVisible(!claims);
    l_divided->setVisible(!claims);
    // The title's cost centre just fills a gap; one already chosen stays.
    if (dbc_costcover->currentData().toInt() <= 0 &&
        m_title.value(QStringLiteral("COSTCOVER_ID")).toInt() > 0)
        inv::SelectByKey(dbc_costcover, m_title.value(QStringLiteral("COSTCOVER_ID")));
    int tax = m_title.value(QStringLiteral("TAX_ID")).toInt();
    QVariant rate = m_title.value(QStringLiteral("TAX_VALUE"));
    // When the title's default code is not valid on the VAT date and names a predecessor, that one
    // is used along with its rate. For example, default id 12 with old id 5 and a date before 12
    // applies gives code 5. Without a date or a predecessor the default stands.
    if (tax > 0 && dm && m_r.vatDate.isValid() && m_title.value(QStringLiteral("OLD_TAX_ID")).toInt() != 0 &&
        !dm->CheckTaxCodeValidOnDate(tax, false, false, m_r.vatDate, 0)) {
        tax = m_title.value(QStringLiteral("OLD_TAX_ID")).toInt();
        rate = m_title.value(QStringLiteral("OLD_TAX_VALUE"));
    }
    // A locked box holding a preset code, such as an export exemption, is not overwritten by the
    // title's code. Otherwise a title without a code empties the box on loading, but leaves the
    // present code alone when the user changes titles.
    const bool presetHeld = !lc_vat_code->isEnabled() && m_presetTaxId > 0 && m_presetTaxId != tax;
    if (!presetHeld && (initial || tax != 0)) {
        inv::SelectByKey(lc_vat_code, tax > 0 ? QVariant(tax) : QVariant());
        setNum(ne_taxrate, Decimal::FromVariant(rate), 2);
    }
    m_orderRequired = m_title.value(QStringLiteral("ORDER_REQUIRED")).toInt() > 0;
    if (m_orderRequired)
        inv::MarkRequired(ce_ordernumber);
    else
        ce_ordernumber->setProperty("required", false);
    // On loading, any allocation other than zero counts as settled; a later change of the net
    // reopens it through netChanged.
    if (terms) {
        m_terms = AllocatedTermsTotal(m_r.storedItemId, lookupTempId());
        setButtonSettled(btn_terms, !m_terms.IsZero());
    }
    m_loading = was;
    // Runs after the loading state is put back and needs the title's buttons already set.
    if (claims)
        set_vhc_claim();
    if (!initial)
        amountStep(&pc::NonArticleTotals);
}

// Reads the claim total from the server and brings the fields that depend on it in line. While the
// total is not zero the order number is read-only. The button is marked settled here without a
// comparison; netChanged is what weighs the net against m_claims, so callers that altered the
// division call it afterwards.
void Treceitem_1_frm::set_vhc_claim()
{
    m_claims = ClaimDivisionTotal(m_r.storedItemId, lookupTempId());
    ce_ordernumber->SetReadOnly(!m_claims.IsZero());
    setButtonSettled(btnVhcClaimsDivide, true);
    // The invoice is looked up just for a negative line with claims and with neither a reference
    // nor the tick, so a choice made by the user is not overwritten.
    if (m_claims.IsZero() || num(ne_value) >= Decimal() || chk_not_prev_invoice->isChecked() ||
        e_ref_inv->CustomValue().toInt() != 0)
        return;
    // A credit divided over claims refers to the vehicle's factory invoice of this partner.
    const QVariantMap ref = RegisterQueryRow(
        QStringLiteral("select i.inv_id, i.filing_prefix from vehicle_order v join invoice i on i.inv_id = "
                       "v.factory_invoice_site_inv_id where v.own_order_number = :o and i.cus_id = :c"),
        {{QStringLiteral("o"), m_confirmedOrder}, {QStringLiteral("c"), m_r.partnerId}});
    if (ref.value(QStringLiteral("INV_ID")).toInt() != 0) {
        e_ref_inv->SetCustomValue(ref.value(QStringLiteral("INV_ID")));
        e_ref_inv->setText(ref.value(QStringLiteral("FILING_PREFIX")).toString());
    }
}

// Asks the server how much is divided and which fields the division decides, then locks those
// fields. It must run after each change of the division and once at the start.
void Treceitem_1_frm::enable_receitem_divide()
{
    // isHidden is used because the constructor calls this before the window is shown, when
    // isVisible is still false for all controls. Titles with claim division have no general
    // division to ask about.
    if (btn_divide->isHidden() && !btnVhcClaimsDivide->isHidden())
        return;
    const QVariantMap out = RunRegisterProc(
        QStringLiteral("ENABLE_RECEITEM_DIVIDE"), {{QStringLiteral("ptemp_id"), lookupTempId()}},
        {QStringLiteral("psum"), QStringLiteral("pcostcover"), QStringLiteral("pproject"),
         QStringLiteral("porder"), QStringLiteral("psite"), QStringLiteral("pbrand")});
    const Decimal divided = Decimal::FromVariant(out.value(QStringLiteral("psum")));
    setNum(ne_divided, divided, m_r.decimals);
    // Compared without signs, so that credits work too: -100 divided of -100 covers the line, -60
    // of -100 does not. A division of 0 covers nothing, not even a line of 0.
    const bool covered = !divided.IsZero() && divided.Abs() >= num(ne_value).Abs();
    // A field the division decides stays locked only while the division covers the line:
    // a division made smaller gives it back.
    const auto lockIf = [&](const char *output, QWidget *field) {
        field->setEnabled(!(naFlag(out.value(QString::fromLatin1(output))) && covered));
    };
    lockIf("pcostcover", dbc_costcover);
    lockIf("pproject", e_project);
    lockIf("porder", ce_ordernumber);
    lockIf("psite", dbc_site);
    lockIf("pbrand", dbc_brand);
}

// Searches the vehicle orders and is where a typed number becomes confirmed. The title and its
// claim flags decide the kind of vehicle that is searched for.
void Treceitem_1_frm::ce_ordernumberButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString number = ce_ordernumber->text().trimmed(), vin, plate, motor, carId, factory;
    // With this parameter on, a text of exactly six characters is searched as motor and not as an
    // order number: AB1234 moves over, AB12345 stays.
    if (number.size() == 6 && dm && dm->GetSysParamFlag(QStringLiteral("order_searc_by_motorno"))) {
        motor = number;
        number.clear();
    }
    QChar kind = pc::NonArticleVehicleKind(m_title.value(QStringLiteral("SP_CODE")).toString(),
                                           btnVhcClaimsDivide->isVisible(),
                                           naFlag(m_title.value(QStringLiteral("NCARCLAIMDIVIDE"))),
                                           naFlag(m_title.value(QStringLiteral("UCARCLAIMDIVIDE"))));
    const int brand = dbc_brand->currentData().toInt();
    if (VhcOrderNoSearch(number, vin, plate, motor, carId, kind, factory, false, false, false, false, 0, 0, 0,
                         false, false, true, brand > 0, false, false, true, false, true, false, false,
                         brand)) {
        // The number found is both shown and confirmed. A reference invoice chosen for the former
        // order is dropped, as it need not belong to this one.
        ce_ordernumber->setText(number);
        m_confirmedOrder = number;
        cbVHC_FACTORY_INV_INDICATOR->show();
        e_ref_inv->clear();
        e_ref_inv->SetCustomValue(QVariant());
        return;
    }
    // Cancelling the search is no error while the field still holds the confirmed number; just an
    // unconfirmed text is refused.
    if (ce_ordernumber->text() != m_confirmedOrder) {
        m_confirmedOrder.clear();
        naRefuse(naText(1013074, "Válasszon valós rendelés számot!"), ce_ordernumber);
    }
}

void Treceitem_1_frm::e_ref_invButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    dm->ChooseReferenceInvoice(m_r.partnerId, 3, 0, QString(), ce_ordernumber->text(), e_ref_inv, 0);
    // Taking the tick off runs its own handler, but only if it was on, so the requirement is
    // renewed once more below for the other case.
    if (e_ref_inv->CustomValue().toInt() != 0)
        chk_not_prev_invoice->setChecked(false);
    refreshReferenceRequirement();
}

// The allocation is kept under the line's temporary id, so a new line is saved first; if that is
// refused the window does not open. The amount is handed over in the home currency and the result
// compared with that same figure: 100 allocated of 100 settles the button, 90 leaves it pending.
void Treceitem_1_frm::btn_termsClick()
{
    if (m_r.tempId == 0 && !write_item(btn_terms))
        return;
    const Decimal amount = homeAmount(num(ne_value));
    m_terms =
        EditCostAllocationTerms(this, m_r.headId, m_r.storedItemId, lookupTempId(), amount, m_r.editable);
    setButtonSettled(btn_terms, m_terms == amount);
}

void Treceitem_1_frm::btn_divideClick()
{
    // As with the allocation, a new line needs its temporary id first. The button is passed on so
    // that write_item knows who asked.
    if (m_r.tempId == 0 && !write_item(btn_divide))
        return;
    TReceiptItemDivision division;
    division.tempId = m_r.tempId;
    division.costCoverId = dbc_costcover->currentData().toInt();
    division.siteId = dbc_site->currentData().toInt();
    division.brandId = dbc_brand->currentData().toInt();
    division.projectGuid = e_project->text();
    division.projectName = e_project_name->text();
    division.orderNumber = m_confirmedOrder;
    division.spCode = m_title.value(QStringLiteral("SP_CODE")).toString();
    division.projectShown = e_project->isVisible();
    // The box begins with an empty entry, so two entries mean a single site and three mean at
    // least two.
    division.manySites = dbc_site->count() > 2;
    division.brandShown = dbc_brand->isVisible();
    division.net = num(ne_value);
    // The window's total is shown at once; the call after it reads the server's total again and
    // sets the field locks to match.
    setNum(ne_divided, DivideReceiptItemCost(this, division), m_r.decimals);
    enable_receitem_divide();
}

// Divides a credit or a cost over vehicle claims and then rebuilds the line's amounts from the
// total. The button's visibility and state are tested again because verify calls this directly,
// without a click.
void Treceitem_1_frm::btnVhcClaimsDivideClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !btnVhcClaimsDivide->isVisible() || !btnVhcClaimsDivide->isEnabled() ||
        !dm->CheckRight(QStringLiteral("ncar_func_claim_divide")))
        return;
    if (m_r.currencyId != dm->DefaultCurrencyData().currency_id) {
        naRefuse(naText(4300069,
                        "FIGYELEM! Jármű igény/költség felosztás kizárólag saját devizanemű számla esetén "
                        "lehetséges!"),
                 nullptr);
        return;
    }
    const Decimal net = num(ne_value);
    // With costs enabled any net but 0 can be divided. Without them just a negative net, a credit,
    // is accepted.
    if (dm->GetSysParamFlag(QStringLiteral("vhc_cost_enabled"))) {
        if (net.IsZero()) {
            naRefuse(FormatB(naText(2205198, "%s kötelező!"), {l_netvalue->text()}), ne_value);
            return;
        }
    } else if (net >= Decimal()) {
        naRefuse(naText(2204734, "Nem lehet 0 vagy pozitív összeg jóváírás felosztáshoz!"), ne_value);
        return;
    }
    // The window works with a positive amount and gets the sign separately: a net of -500 becomes
    // sign -1, amount 500 and claim kind 1; 300 becomes sign 1, amount 300 and kind 2.
    const int sign = net >= Decimal() ? 1 : -1;
    const Decimal amount = Decimal(sign) * homeAmount(net);
    if (m_r.tempId == 0 && !write_item(btnVhcClaimsDivide))
        return;
    TVehicleClaimDivision claims;
    claims.module = naFlag(m_title.value(QStringLiteral("NCARCLAIMDIVIDE"))) ? 1 : 2;
    claims.claimKind = sign > 0 ? 2 : 1;
    claims.direction = 1;
    claims.currencyId = m_r.currencyId;
    claims.currencyIso = m_r.currencyIso;
    claims.decimals = m_r.decimals;
    claims.rate = m_r.rate;
    claims.storedItemId = m_r.storedItemId;
    claims.tempId = lookupTempId();
    claims.amount = amount;
    claims.editable = m_r.editable;
    claims.orderNumber = m_confirmedOrder;
    claims.sign = sign;
    const Decimal total = DivideVehicleClaims(this, claims);
    // Read before the amounts change, so that m_claims is up to date when netChanged compares the
    // net with it below.
    set_vhc_claim();
    TNonArticleAmounts a = amounts();
    // The sign goes back on and the line becomes a single unit: a total of 480 for a credit gives
    // net -480, price 480 and quantity -1, whose product is the net again. VAT and gross are
    // zeroed before the net step. A cancelled window returns the amount it was given, so the net
    // then keeps its value.
    a.net = Decimal(sign) * homeAmount(total);
    a.price = a.net.Abs();
    a.quantity = Decimal(sign);
    a.vat = Decimal();
    a.gross = Decimal();
    pc::NonArticleNetLeft(a);
    showAmounts(a);
    // Called outright because the net may be shown with the same text as before, in which case the
    // field reports no change and the claim button would not be judged anew.
    netChanged();
}

// Makes the tests that apply when the form is closed with Ok: cost centre, site, order number and
// reference invoice. They are not part of write_item, so a line saved by a division button can
// still lack them, and this is where they are asked for.
void Treceitem_1_frm::bOkClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Taking the focus makes the field being edited report its text, so its amount step runs
    // before the tests. This matters when saving comes from the keypad's plus, which does not move
    // the focus.
    bOk->setFocus();
    // A box locked by a covering division is not asked for, since the division holds the cost
    // centres then.
    if (dbc_costcover->isEnabled() && dbc_costcover->currentData().toInt() <= 0) {
        naRefuse(naText(1004550, "Költséghely kötelező!"), dbc_costcover);
        return;
    }
    if (dbc_site->isVisible() && dbc_site->isEnabled() && dbc_site->currentData().toInt() <= 0) {
        naRefuse(naText(1003443, "Telephely kötelező!"), dbc_site);
        return;
    }
    // The confirmed number is tested and not the text, so an unconfirmed one does not meet the
    // requirement.
    if (m_orderRequired && !naLocked(ce_ordernumber) && m_confirmedOrder.isEmpty()) {
        naRefuse(l_ordernumber->text() + u' ' + naText(1002076, "kötelező"), ce_ordernumber);
        return;
    }
    if (dm && dm->LocalityVersion() == QLatin1String("HU") && referenceRequired() &&
        e_ref_inv->CustomValue().toInt() == 0) {
        naRefuse(naText(1013175, "Helyesbítő tételnél az előzmény számla kötelező!"), e_ref_inv);
        return;
    }
    if (write_item(bOk))
        accept();
}

// Decides whether the line may be written, after working the amounts out once more. Doubtful
// amounts are questions the user may accept, with No as the default; missing entries are refusals.
// It stops at the first obstacle and puts the focus on a field where it can. The sender is the
// button that started the save, and its own pending state is overlooked.
bool Treceitem_1_frm::verify(QObject *sender)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    amountStep(&pc::NonArticleQuantityLeft);
    const TNonArticleAmounts a = amounts();
    // The question shows both figures, such as a net of 110 against 2 x 50 = 100, so that the user
    // can tell a deliberate difference from a slip.
    if (pc::NonArticleNetDeviates(a)) {
        const QString question =
            FormatB(naText(1003798, "A nettó érték (%s) eltér a mennyiség és az egységár "
                                    "szorzatától (%s)! Elfogadja?"),
                    {a.net.ToString(), (a.quantity * a.price).ToString()});
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes) {
            ne_value->setFocus();
            return false;
        }
    }
    // The figure offered for comparison is net x rate / 100 without rounding: 200 at 27 gives 54.
    if (!pc::NonArticleVatPlausible(a)) {
        const QString question =
            FormatB(naText(1003799, "Az ÁFA érték (%s) eltér a számítottól (%s)! Elfogadja?"),
                    {a.vat.ToString(), (a.net * a.taxRate / Decimal(100)).ToString()});
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes) {
            ne_value->setFocus();
            return false;
        }
    }
    if (m_bookId <= 0) {
        naRefuse(naText(1004388, "Jogcím kötelező!"), e_booking_code);
        return false;
    }
    const QString spCode = m_title.value(QStringLiteral("SP_CODE")).toString();
    // For these two titles an order number is suggested, not required: No goes on with the save,
    // Yes returns to the field. A title with claim division is not asked.
    if ((spCode == QLatin1String("inv_booking_code_UGK_IN") ||
         spCode == QLatin1String("inv_booking_code_HGK_IN")) &&
        m_confirmedOrder.isEmpty() && !btnVhcClaimsDivide->isVisible() &&
        AppMessageDlg(naText(1004728, "Nincs saját rendelés szám. Megadja?"), mtConfirmation, mbYes | mbNo,
                      mbNo) == mrYes) {
        ce_ordernumber->setFocus();
        return false;
    }
    const QString typed = ce_ordernumber->text().trimmed();
    if (!typed.isEmpty() && typed != m_confirmedOrder) {
        const int found = RegisterQueryRow(QStringLiteral("select count(*) n from vehicle_order where "
                                                          "own_order_number = :o"),
                                           {{QStringLiteral("o"), typed}})
                              .value(QStringLiteral("N"))
                              .toInt();
        if (found == 0) {
            naRefuse(naText(1013074, "Válasszon valós rendelés számot!"), ce_ordernumber);
            return false;
        }
    }
    if (e_description->text().trimmed().isEmpty()) {
        naRefuse(naText(1004389, "A megnevezés nem lehet üres!"), e_description);
        return false;
    }
    if (a.quantity.IsZero()) {
        naRefuse(naText(1003457, "Mennyiség kötelező!"), ne_q);
        return false;
    }
    if (a.price.IsZero()) {
        naRefuse(naText(1003428, "Egységár kötelező!"), ne_price);
        return false;
    }
    if (lc_vat_code->currentData().toInt() <= 0) {
        naRefuse(naText(1004452, "ÁFA kód kötelező!"), lc_vat_code);
        return false;
    }
    // A pending allocation or claim division is made before the line may be saved.
    for (QPushButton *button : {btn_terms, btnVhcClaimsDivide}) {
        // Without the test of the sender, btn_termsClick on a new line would call write_item, come
        // back here and be started again. The test lets a division button save the line it needs
        // while its own division is still pending.
        if (!button->isVisible() || ButtonSettled(button) || sender == button)
            continue;
        AppMessageDlg(naText(1011456, "A felosztott érték nem egyezik a felosztandó értékkel!"), mtWarning,
                      mbOK);
        if (button == btn_terms)
            btn_termsClick();
        else
            btnVhcClaimsDivideClick();
        // The save is refused even if the division has just been completed, so the user sees the
        // new amounts and presses Ok again.
        return false;
    }
    Q_UNUSED(dm);
    return true;
}

// Recalculates, verifies and sends the line to the server. True means that the caller may go on:
// bOkClick closes the form, a division button opens its window. The first save of a new line
// changes m_r.tempId, and from then on each later save updates the same line.
bool Treceitem_1_frm::write_item(QObject *sender)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    amountStep(&pc::NonArticleTotals);
    if (!verify(sender))
        return false;
    const TNonArticleAmounts a = amounts();
    // A negative temporary id skips the writing and still returns true.
    if (m_r.tempId >= 0) {
        TMoveTempItem item;
        item.itemNo = ce_itemno->value();
        item.arvId = m_bookId;
        item.description = e_description->text();
        item.memo = e_memo->text();
        item.quantity = a.quantity.ToDouble();
        item.qMultiplayer = 1;
        // The amounts are sent twice, in the home currency and as typed in the invoice's currency.
        // Each home amount is converted and rounded for itself, so the home price times the
        // quantity can differ slightly from the home value.
        item.price = homeAmount(a.price).ToDouble();
        item.value = homeAmount(a.net).ToDouble();
        item.taxValue = homeAmount(a.vat).ToDouble();
        item.currPrice = a.price.ToDouble();
        item.currNetto = a.net.ToDouble();
        item.currVat = a.vat.ToDouble();
        item.taxId = lc_vat_code->currentData().toInt();
        item.taxRate = a.taxRate.ToDouble();
        item.supOrder = m_r.supplierOrderId;
        item.fromId1 = dbc_site->currentData().toInt();
        item.toId1 = dbc_brand->currentData().toInt();
        item.originalId = m_r.storedItemId;
        item.originalInvId = e_ref_inv->CustomValue().toInt();
        item.unitId = dbc_unit->currentData().toInt();
        // The confirmed order goes into both places; the update at the end finds the lines of the
        // order by the serial number.
        item.serialNumber = m_confirmedOrder;
        item.orderNo = m_confirmedOrder;
        item.costCoverId = dbc_costcover->currentData().toInt();
        item.projectGuid = e_project->text().trimmed();
        item.agentId = m_r.agentId;
        item.mayReturnVat = chk_may_return_vat->isChecked();
        // A box hidden because the order number was retyped may still be ticked, so its visibility
        // is part of the answer.
        item.vhcFactoryInvIndicator =
            cbVHC_FACTORY_INV_INDICATOR->isVisible() && cbVHC_FACTORY_INV_INDICATOR->isChecked();
        item.rate = m_r.rate;
        item.variableSymbol = e_variable_symbol->text();
        item.notPrevInvoice = chk_not_prev_invoice->isChecked();
        // Noted now, because the id no longer tells a new line from an old one after the write.
        const bool wasNew = m_r.tempId == 0;
        // The title changed to one without allocation or claim division: its rows go with
        // the line's new title, not before it is saved.
        if (!wasNew && !btn_terms->isVisible())
            RunRegisterProc(QStringLiteral("DELETE_TERMS_TMP"),
                            {{QStringLiteral("pinvitem_id"), m_r.storedItemId},
                             {QStringLiteral("ptemp_id"), m_r.tempId},
                             {QStringLiteral("pcommit"), QStringLiteral("y")}});
        if (!wasNew && !btnVhcClaimsDivide->isVisible())
            RunRegisterProc(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_DIVIDE_TEMP"),
                            {{QStringLiteral("pinvitem_id"), m_r.storedItemId},
                             {QStringLiteral("pMOVE_TEMP_ITEM_ID"), m_r.tempId},
                             {QStringLiteral("pcommit"), QStringLiteral("y")}});
        // The id is written through a copy, so a failed write leaves m_r.tempId at 0 and the next
        // attempt is again treated as a new line.
        int id = m_r.tempId;
        if (!dm->WriteMoveTempItem1(id, m_r.headId, 7, item))
            return false;
        m_r.tempId = id;
        // The number of a new line is read back from the saved row, so the form shows the one the
        // server holds.
        if (wasNew)
            readItemNumber();
        // The factory invoice flag holds for every line of the same vehicle order.
        if (!m_confirmedOrder.isEmpty()) {
            TZRpcClientDBQuery *q = dm->Q();
            q->Close();
            q->SetSql(
                {QStringLiteral("begin update move_temp_item set vhc_factory_inv_indicator = :pflag where "
                                "temp_head_id = :phead and serial_number = :porder and deleted is null; "
                                "commit; end;")});
            // An unticked flag is stored as null and not as a letter. Saving one line without the
            // tick therefore clears it on the other lines of that order under the same head.
            SetRegisterParam(*q, QStringLiteral("pflag"),
                             item.vhcFactoryInvIndicator ? QVariant(QStringLiteral("y")) : QVariant());
            SetRegisterParam(*q, QStringLiteral("phead"), m_r.headId);
            SetRegisterParam(*q, QStringLiteral("porder"), m_confirmedOrder);
            q->ExecSQL();
        }
    }
    return true;
}

void Treceitem_1_frm::readItemNumber()
{
    const QVariantMap row =
        RegisterQueryRow(QStringLiteral("select item_no from move_temp_item where temp_id = :t"),
                         {{QStringLiteral("t"), m_r.tempId}});
    ce_itemno->setValue(row.value(QStringLiteral("ITEM_NO")).toInt());
}

// Handles two things for the watched fields: the focus leaving them, which may open a chooser or
// set the site, and Delete as a way to empty a box or a project. Whatever is not handled goes on
// to the base form.
bool Treceitem_1_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A chooser or a popup taking the activation leaves nothing.
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // Leaving a field counts whether or not its text was edited since it was last
        // reported: the field's own handling (its edited text reported) comes first, once.
        if (left && (watched == e_booking_code || watched == ce_ordernumber || watched == e_ref_inv)) {
            // Delivering the event by hand makes the edit emit editingFinished, whose handler
            // would open the chooser as well. The flag silences that handler, so the chooser opens
            // once, from the call below.
            m_fieldLeaving = true;
            watched->event(event);
            m_fieldLeaving = false;
            if (watched == e_booking_code)
                bookingCodeLeft();
            else if (watched == ce_ordernumber)
                orderNumberLeft();
            else
                referenceInvoiceLeft();
            // The field has already had its event; letting it through would deliver the loss of
            // focus twice.
            return true;
        }
        if (left && watched == dbc_costcover)
            costCoverLeft();
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // The box offers no typing to empty it, so Delete returns it to the entry without a key.
        if (watched == dbc_unit) {
            dbc_unit->setCurrentIndex(inv::SelectByKey(dbc_unit, QVariant()));
            return true;
        }
        // The project's id and its name are cleared together, whatever part of the text was
        // marked, so that no name stays beside an empty id.
        if (watched == e_project) {
            e_project->clear();
            e_project_name->clear();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

bool Treceitem_1_frm::keypadPlus(QKeyEvent *event)
{
    // The keypad's plus saves a new line and asks for the next one, whichever field but the
    // description it is pressed in; there it is a character of the text.
    if (event->key() != Qt::Key_Plus || !(event->modifiers() & Qt::KeypadModifier) ||
        QApplication::focusWidget() == e_description)
        return false;
    // On a line already saved, or with Ok hidden, nothing is written, but the key is still
    // swallowed below and does not appear in an amount field.
    if (m_r.tempId == 0 && bOk->isVisible() && bOk->isEnabled()) {
        // The wish for another line is set before the save and taken back if a test or the write
        // kept the form open; otherwise a later plain Ok would ask for a further line too.
        m_r.again = true;
        run([this] { bOkClick(); });
        if (result() != QDialog::Accepted)
            m_r.again = false;
    }
    return true;
}

// Covers the key reaching the window itself, which NaKeyPreview leaves out on purpose.
void Treceitem_1_frm::keyPressEvent(QKeyEvent *event)
{
    if (keypadPlus(event))
        return;
    TZForm::keyPressEvent(event);
}

// The title comes first because it decides the buttons, the VAT code and the cost centre; a locked
// title does not get the focus.
void Treceitem_1_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_r.editable && e_booking_code->isEnabled() && !e_booking_code->ReadOnly())
        e_booking_code->setFocus();
}

// Runs the form and tells the caller whether a line was written. The request serves both ways:
// site and brand are handed back even after a cancel, while the wish for another line is dropped
// then.
bool EditNonArticleReceiptItem(TNonArticleItemRequest &request)
{
    const int tempOnEntry = request.tempId;
    request.again = false;
    Treceitem_1_frm dialog(request, request.owner ? request.owner : QApplication::activeWindow());
    const bool ok = dialog.exec() == QDialog::Accepted;
    request.siteId = dialog.dbc_site->currentData().toInt();
    request.brandId = dialog.dbc_brand->currentData().toInt();
    if (!ok)
        request.again = false;
    // A division button may have saved a new line before the user cancelled: entered with id 0 and
    // left with 57, the result is true, since the line exists and the caller has to show it.
    return ok || (tempOnEntry == 0 && request.tempId != 0);
}

// Links the line to a supplier order of the same partner. The first order chosen is taken and
// further ones are ignored. The id goes into the request at once, and to the server with the next
// write_item.
void Treceitem_1_frm::b_sup_orderClick()
{
    TSupplierOrdersChoice choice;
    choice.owner = this;
    choice.supplierId = m_r.partnerId;
    choice.statuses = QStringLiteral("6,7,8,14");
    // The constructor shows the order's number and a second number joined by a dash, so the part
    // before it is cut out for the search: 12/5 - R77 gives 12/5.
    choice.orderNumber = e_order_number->text().section(QStringLiteral(" - "), 0, 0).trimmed();
    if (!TPartsServices::ChooseSupplierOrders(choice) || choice.chosen.isEmpty())
        return;
    m_r.supplierOrderId = choice.chosen.first();
    const QVariantMap order = RegisterQueryRow(
        QStringLiteral("select prefix_str(h.order_prefix, h.order_year, h.order_serial) ordnum, b.ordered_quantity q "
                       "from supplier_order_head h join supplier_order b on b.supplier_order_head_id = "
                       "h.supplier_order_head_id where b.supplier_order_id = :sordid"),
        {{QStringLiteral("sordid"), m_r.supplierOrderId}});
    e_order_number->setText(order.value(QStringLiteral("ORDNUM")).toString());
    setNum(ne_order_quantity, Decimal::FromVariant(order.value(QStringLiteral("Q"))), 3);
}
