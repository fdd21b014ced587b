/*
 * Edits outgoing invoice lines that are not articles: a priced line under a booking title, a memo
 * line, and the amount of a deposit to carry over. Each editor is a modal form behind a free
 * function, and the two line editors work on the caller's argument struct. In the priced line the
 * amount fields feed brutto(), which recomputes the line from the net or the gross side as
 * grossDriven says, while m_loading keeps handlers quiet when code fills the controls. Its OK
 * checks the discount limit, the VAT qualification and verify() in that order before write()
 * stores anything.
 */
#include "invoicing/items/sellitemeditors.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zutils.h"
#include "documents/output/bigquestion.h"
#include "invoicing/core/selltotals.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/savedinvitems.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/ksh.h"
#include "rpc/dataset.h"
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
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using qiro::Decimal;
namespace inv = qiro::invoicing;

namespace {

QLineEdit *SellItemEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

TZComboEdit *SellItemComboEdit(QWidget *parent, const char *name)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QComboBox *SellItemCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// The focus moves only after the message box has closed, so it ends on the field at fault. A null
// or disabled field is passed over and the focus stays where it was.
void SellItemWarn(int textId, const char *text, QWidget *focus)
{
    AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
    if (focus && focus->isEnabled())
        focus->setFocus();
}

// Home-currency amount of an invoice-currency amount: converted by the rate unless the
// rate is 0 or 1, rounded to the home currency's decimals.
Decimal SellItemHome(Decimal amount, Decimal rate)
{
    // A rate of 0 stands for no rate given. In both cases the amount is already the home amount
    // and goes back as it is, without rounding.
    if (rate.IsZero() || rate == Decimal(1))
        return amount;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The system parameter says which way round the rate is quoted; ConvertFromCurrency needs it
    // to choose the operation. The rounding comes last: a converted 1234.56 becomes 1235 where the
    // home currency has 0 decimals. Without a data module 2 decimals are used.
    const bool inverse = dm && dm->GetSysParamFlag(QStringLiteral("inverse_rate"));
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    return inv::ConvertFromCurrency(amount, rate, inverse).Rounded(decimals);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Non-article line

Tsell_item_1_frm::Tsell_item_1_frm(TSellNonArticleItemArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    // The constructor goes in stages: controls, layout, lists, the line's values, what may be
    // edited, and at last event filters and signals. The signals are connected after the values
    // are in, so filling the form triggers no recalculation and the line opens with the amounts
    // the caller passed.
    SetName(QStringLiteral("sell_item_1_frm"));
    setWindowTitle(GetLangText(1003029, QStringLiteral("Sale non article item")));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Upper-cased once here, because the later tests compare it with the literals HU, CZ and SK.
    m_locality = dm ? dm->LocalityVersion().toUpper() : QString();
    // Stays set until all values of the line are in. Handlers and markReferenceInvoice() return at
    // once while it is true.
    m_loading = true;
    CurrencyEdit6 = new QSpinBox(this);
    CurrencyEdit6->setObjectName(QStringLiteral("CurrencyEdit6"));
    CurrencyEdit6->setRange(0, 99999);
    e_booking_code = SellItemCombo(this, "e_booking_code");
    e_description = SellItemEdit(this, "e_description");
    e_description->setMaxLength(200);
    ne_q = SellItemEdit(this, "ne_q");
    dbc_unit = SellItemCombo(this, "dbc_unit");
    ne_price = SellItemEdit(this, "ne_price");
    ne_disc = SellItemEdit(this, "ne_disc");
    // The line's discount by name: it travels with the line and is not offered.
    ce_disc = SellItemEdit(this, "ce_disc");
    ce_disc->hide();
    lc_vat_code = SellItemCombo(this, "lc_vat_code");
    ne_netto = SellItemEdit(this, "ne_netto");
    ne_vat = SellItemEdit(this, "ne_vat");
    ne_vat->setReadOnly(true);
    ne_brutto = SellItemEdit(this, "ne_brutto");
    dbc_costcover = SellItemCombo(this, "dbc_costcover");
    ce_ksh = SellItemComboEdit(this, "ce_ksh");
    e_orderno = SellItemComboEdit(this, "e_orderno");
    e_ref_inv = SellItemComboEdit(this, "e_ref_inv");
    chk_not_prev_invoice = new QCheckBox(GetLangText(0, QStringLiteral("Nincs előzmény számla")), this);
    chk_not_prev_invoice->setObjectName(QStringLiteral("chk_not_prev_invoice"));
    // The box is not offered: its value travels with the line as the caller gave it.
    chk_not_prev_invoice->hide();
    e_project = SellItemComboEdit(this, "e_project");
    e_project->setReadOnly(true);
    e_project->SetButtonVisible(false);
    b_prjsel = inv::NewButton(this, "b_prjsel", 0, "...");
    e_variable_symbol = SellItemEdit(this, "e_variable_symbol");
    e_memo = new QPlainTextEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaximumHeight(60);
    cb_printonlyvalue = new QCheckBox(GetLangText(0, QStringLiteral("Csak az érték nyomtatása")), this);
    cb_printonlyvalue->setObjectName(QStringLiteral("cb_printonlyvalue"));
    chk_save = new QCheckBox(GetLangText(1010943, QStringLiteral("Tétel mentése")), this);
    chk_save->setObjectName(QStringLiteral("chk_save"));
    // Last in the tab order: leaving the booking title goes on to the description.
    b_ldsaved = inv::NewButton(this, "b_ldsaved", 1010944, "Mentett tételek");
    for (int i = 0; i < 4; ++i) {
        l_curr[i] = new QLabel(args.currencyCode, this);
        l_curr[i]->setObjectName(QStringLiteral("l_curr%1").arg(i + 1));
    }
    // The index picks the currency label: 0 to 3 stand for price, net, VAT and gross. So
    // withCurrency(ne_netto, 1) puts l_curr[1], named l_curr2, behind the net field.
    const auto withCurrency = [this](QWidget *edit, int i) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(l_curr[i]);
        return row;
    };
    const auto rowLabel = [this](const char *name, int textId, const char *text) {
        auto *label = new QLabel(GetLangText(textId, QString::fromUtf8(text)), this);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    e_booking_codeButton = new QToolButton(this);
    e_booking_codeButton->setObjectName(QStringLiteral("e_booking_codeButton"));
    e_booking_codeButton->setText(QStringLiteral("..."));
    // Without focus of its own the button does not take it from the combo when clicked. Otherwise
    // the click on an empty title would count as leaving it, and eventFilter() would ask for a
    // title as well.
    e_booking_codeButton->setFocusPolicy(Qt::NoFocus);
    auto *bookRow = new QHBoxLayout;
    bookRow->addWidget(e_booking_code, 1);
    bookRow->addWidget(e_booking_codeButton);
    bookRow->addWidget(b_ldsaved);
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(e_project, 1);
    projectRow->addWidget(b_prjsel);
    l_ksh = rowLabel("l_ksh", 0, "KSH szám");
    l_project = rowLabel("l_project", 0, "Projekt");
    l_variable_symbol = rowLabel("l_variable_symbol", 0, "Változó szimbólum");
    auto *form = new QFormLayout;
    form->addRow(GetLangText(1003360, QStringLiteral("Item num.")), CurrencyEdit6);
    form->addRow(GetLangText(0, QStringLiteral("Jogcím")), bookRow);
    form->addRow(GetLangText(1000137, QStringLiteral("Megnevezés")), e_description);
    form->addRow(GetLangText(0, QStringLiteral("Mennyiség")), ne_q);
    form->addRow(GetLangText(0, QStringLiteral("Menny. egység")), dbc_unit);
    l_price = rowLabel("l_price", 0, "Nettó ár");
    form->addRow(l_price, withCurrency(ne_price, 0));
    form->addRow(GetLangText(0, QStringLiteral("Engedmény %")), ne_disc);
    form->addRow(GetLangText(0, QStringLiteral("ÁFA kód")), lc_vat_code);
    form->addRow(GetLangText(0, QStringLiteral("Nettó érték")), withCurrency(ne_netto, 1));
    form->addRow(GetLangText(0, QStringLiteral("ÁFA érték")), withCurrency(ne_vat, 2));
    form->addRow(GetLangText(0, QStringLiteral("Bruttó érték")), withCurrency(ne_brutto, 3));
    form->addRow(GetLangText(0, QStringLiteral("Költséghely")), dbc_costcover);
    form->addRow(l_ksh, ce_ksh);
    form->addRow(l_project, projectRow);
    form->addRow(GetLangText(0, QStringLiteral("Saját rendelési szám")), e_orderno);
    form->addRow(GetLangText(0, QStringLiteral("Eredeti számla")), e_ref_inv);
    form->addRow(l_variable_symbol, e_variable_symbol);
    form->addRow(GetLangText(0, QStringLiteral("Megjegyzés")), e_memo);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(cb_printonlyvalue);
    boxes->addWidget(chk_save);
    boxes->addWidget(chk_not_prev_invoice);
    boxes->addStretch(1);
    form->addRow(QString(), boxes);
    // The name of each amount field, for the messages about it.
    for (int row = 0; row < form->rowCount(); ++row) {
        auto *label = form->itemAt(row, QFormLayout::LabelRole)
                          ? qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget())
                          : nullptr;
        QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
        if (!label || !field)
            continue;
        // Quantity and discount are the row's field itself, while price, net and gross sit in a
        // nested row beside their currency label, so both places are searched. The ampersand that
        // marks a shortcut is taken out, as verify() puts the name into a message.
        for (QLineEdit *e : {ne_q, ne_price, ne_disc, ne_netto, ne_brutto})
            if (field->widget() == e || (field->layout() && field->layout()->indexOf(e) >= 0))
                m_fieldNames.insert(e, label->text().remove(QLatin1Char('&')));
    }
    bOk = inv::NewButton(this, "bOk", 1000582, "&Rendben");
    bCancel = inv::NewButton(this, "bCancel", 1000583, "&Mégsem");
    qiro::invoicing::LayOutFormAndButtons(this, form, bOk, bCancel);

    // The statistical number, the project and the variable symbol stand only where the
    // installation uses them.
    const bool useKsh = dm && dm->GetSysParamFlag(QStringLiteral("use_KSH"));
    l_ksh->setVisible(useKsh);
    ce_ksh->setVisible(useKsh);
    const bool projects = dm && dm->GetSysParamFlag(QStringLiteral("project_exists"));
    for (QWidget *w : std::initializer_list<QWidget *>{l_project, e_project, b_prjsel})
        w->setVisible(projects);
    const bool variableSymbol = m_locality == u"CZ" || m_locality == u"SK";
    l_variable_symbol->setVisible(variableSymbol);
    e_variable_symbol->setVisible(variableSymbol);

    // Lists: the booking titles of outgoing invoice lines of the line's item type (a title
    // deleted since stays for the line that carries it), VAT codes, units and cost covers.
    // Where titles are split into main and sub-titles, a title is known by its split code.
    m_bookCodeColumn = dm && dm->GetSysParamFlag(QStringLiteral("jogcim_bontas"))
                           ? QStringLiteral("K_JOGC_ID")
                           : QStringLiteral("BOOKING_CODE");
    // Item type 2 uses the titles of type 0, every other type its own: 2 gives "0", 1 gives "1".
    // vat_validate() makes the same substitution, so keep the two alike.
    m_bookFilter = QString::number(args.itemType == 2 ? 0 : args.itemType);
    // Each list starts with a blank entry of key 0. That is why the code asks for currentIndex() >
    // 0 to see whether something is chosen, and why std::max(0, IndexOfKey(...)) turns a key that
    // is not listed into the blank entry.
    e_booking_code->addItem(QString(), 0);
    for (const QVariantMap &row : inv::LookupRows(bookingTitles())) {
        if (!row.value(QStringLiteral("DELETED")).toString().isEmpty() &&
            row.value(QStringLiteral("BOOK_ID")).toInt() != args.bookId)
            continue;
        addBookingTitle(row);
    }
    lc_vat_code->addItem(QString(), 0);
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(QStringLiteral(
             "select tax_id, code, tax_value, kulonbozet, reverse_vat, vat_exemption, out_of_vat "
             "from taxcode where deleted is null order by tax_id"))) {
        lc_vat_code->addItem(row.value(QStringLiteral("CODE")).toString(), row.value(QStringLiteral("TAX_ID")));
        // Each VAT entry carries its id as the item data, its rate in UserRole + 1 for taxRate()
        // and the whole row in UserRole + 2 for taxRow(). Booking titles keep their row in
        // UserRole + 1 instead.
        lc_vat_code->setItemData(lc_vat_code->count() - 1, row.value(QStringLiteral("TAX_VALUE")), Qt::UserRole + 1);
        lc_vat_code->setItemData(lc_vat_code->count() - 1, row, Qt::UserRole + 2);
    }
    fillUnits(false);
    dbc_costcover->addItem(QString(), 0);
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select costcover_id, name from costcover where deleted is null order by name")))
        dbc_costcover->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("COSTCOVER_ID")));

    // Values of the line.
    // A line read back from its voucher knows the invoice it refers to by id only.
    if (args.refInvoiceId > 0 && args.refInvoiceNumber.isEmpty())
        args.refInvoiceNumber =
            qiro::masterdata::RegisterQueryRow(
                QStringLiteral("select filing_prefix from invoice where inv_id = :pinv_id"),
                {{QStringLiteral("pinv_id"), args.refInvoiceId}})
                .value(QStringLiteral("FILING_PREFIX"))
                .toString();
    e_ref_inv->setText(args.refInvoiceNumber);
    // The id behind the field is what write() stores; the visible number is for the clerk. An
    // invalid value means that no invoice has been chosen, even if there is text.
    e_ref_inv->SetCustomValue(args.refInvoiceId > 0 ? QVariant(args.refInvoiceId) : QVariant());
    chk_not_prev_invoice->setChecked(args.notPrevInvoice);
    // An exempt buyer or invoice takes the exemption code of its export type, the
    // deposit invoice's variant for a deposit.
    if (args.vatExemption && dm) {
        m_exemptionTaxId = args.depositKind ? dm->GetVatExemptionTaxId(args.exportType, 5, 1, 0, false)
                                            : dm->GetVatExemptionTaxId(args.exportType, 7, 7, 0, false);
        // A code the line already carries is kept. The exemption's code is remembered all the
        // same, because Book_ID_Changed() uses it when the VAT code is empty.
        if (args.taxId == 0)
            args.taxId = m_exemptionTaxId;
    }
    CurrencyEdit6->setValue(args.itemNo);
    CurrencyEdit6->setEnabled(args.itemNoEditable);
    e_booking_code->setCurrentIndex(std::max(0, inv::IndexOfKey(e_booking_code, args.bookId)));
    // The title's description is remembered to tell later whether the text on the line is still
    // the title's own. Whether the title is an official fee is remembered for verify(), which
    // compares it with the title at OK. A title that is not in the list leaves the combo blank,
    // and the argument is set to 0 to agree with it.
    if (e_booking_code->currentIndex() > 0) {
        const QVariantMap book = e_booking_code->currentData(Qt::UserRole + 1).toMap();
        m_bookDescription = book.value(QStringLiteral("K_JOGC_MEGNEVEZES")).toString();
        m_officialFeeAtOpening = !book.value(QStringLiteral("HATOSAGI_DIJ")).toString().isEmpty();
    } else {
        args.bookId = 0;
    }
    // A line that already has a temporary id shows its own description even when that is empty.
    // Only a new line without one starts with the title's text.
    e_description->setText(args.tempItemId != 0 || !args.description.isEmpty() ? args.description : m_bookDescription);
    lc_vat_code->setCurrentIndex(std::max(0, inv::IndexOfKey(lc_vat_code, args.taxId)));
    // A code that is no longer in the list shows as blank, so the argument is cleared too and the
    // clerk has to choose one before verify() lets the line pass.
    if (lc_vat_code->currentIndex() <= 0)
        args.taxId = 0;
    dbc_unit->setCurrentIndex(std::max(0, inv::IndexOfKey(dbc_unit, args.unitId)));
    dbc_costcover->setCurrentIndex(std::max(0, inv::IndexOfKey(dbc_costcover, args.costCoverId)));
    showKsh(args.kshId);
    e_memo->setPlainText(args.memo);
    e_orderno->setText(args.orderNo.toUpper());
    m_projectGuid = args.projectGuid;
    // The project's id is kept even where the project row is hidden, so the line still has it when
    // it is written back. Only the lookup of the name is left out.
    if (projects)
        e_project->setText(args.projectGuid.isEmpty() ? QString()
                                                      : TNeighbourServices::GetProjectName(args.projectGuid));
    e_variable_symbol->setText(args.variableSymbol);
    setAmount(ne_q, args.quantity);
    // Must follow the filling of the quantity, because it reads that field to decide whether unit
    // and price are open.
    unitAndPriceByQuantity();
    setAmount(ne_price, args.price);
    m_discountId = args.discountId;
    ce_disc->setText(args.discountId > 0 && dm ? dm->GetStockDiscountName(args.discountId) : QString());
    setAmount(ne_disc, args.discountPercent);
    setAmount(ne_netto, args.net);
    setAmount(ne_vat, args.vat);
    // The gross is the sum of the two amounts passed in and is not worked out from the rate: a net
    // of 100 and a VAT of 27 show 127. A line that is only opened therefore shows the amounts it
    // was stored with.
    setAmount(ne_brutto, args.net + args.vat);
    cb_printonlyvalue->setChecked(args.printOnlyValue);
    m_costCoverRequired = args.tempTypeId == 7;
    m_loading = false;
    if (!args.editable) {
        // Labels are left enabled so that their text is not greyed. Hiding OK also blocks the
        // keypad shortcut, since keyPressEvent() asks for a visible button.
        for (QWidget *w : findChildren<QWidget *>())
            if (w != bCancel && w->inherits("QWidget") && !w->inherits("QLabel"))
                w->setEnabled(false);
        bCancel->setEnabled(true);
        bOk->hide();
    } else if (!args.amountsEditable) {
        // With locked amounts the title, the cost cover and the project stay open, and the
        // description has a permission of its own. The VAT code and the order number follow their
        // own locks further down.
        for (QWidget *w : std::initializer_list<QWidget *>{ne_q, dbc_unit, ne_price, ne_netto, ne_brutto,
                                                           ne_disc, ce_ksh, e_memo, b_ldsaved})
            w->setEnabled(false);
        e_description->setEnabled(args.descriptionEditable);
        cb_printonlyvalue->setEnabled(false);
        // A line of value only is classified by its gross; its cost cover may stay empty.
        grossDriven = args.valueOnly;
        if (args.valueOnly)
            m_costCoverRequired = false;
    }
    // The test matters: on a read-only form these two calls would enable fields that were disabled
    // just above.
    if (args.editable) {
        lc_vat_code->setEnabled(!args.vatLocked);
        e_orderno->setEnabled(!args.orderNoLocked);
    }
    // A discount is offered only to a clerk who may grant one.
    m_maxDiscount = dm ? Decimal::FromDouble(dm->GetMaxDiscountForGroup(0)) : Decimal();
    // A disabled field still holds the discount the line came with. bOkClick() leaves a disabled
    // discount out of its limit check, so such a line can be confirmed without losing it.
    if (m_maxDiscount.IsZero())
        ne_disc->setEnabled(false);
    // Has to wait until m_loading is off, since it does nothing before that; later changes of the
    // net call it through the signals.
    markReferenceInvoice();
    for (QLineEdit *e : {ne_q, ne_price, ne_netto, ne_brutto, ne_disc}) {
        // The filter brings the rules for entering and leaving the fields, see eventFilter(). The
        // validator limits the characters only and not the form of the number, so verify() parses
        // each field again.
        e->installEventFilter(this);
        // Amounts take digits, a sign and separators; anything else is refused where
        // it is typed, and said so.
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[-+]?[0-9 \u00a0.,]*")), e));
        WatchNumberInput(e);
    }
    e_ref_inv->installEventFilter(this);
    e_booking_code->installEventFilter(this);
    dbc_unit->installEventFilter(this);
    connect(e_booking_code, &QComboBox::currentIndexChanged, this, [this] { Book_ID_Changed(); });
    connect(lc_vat_code, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading)
            return;
        // The answer is not used here. bOkClick() runs the check again and stops on false, so a
        // change of code is followed by a recalculation in either case.
        vat_validate();
        brutto();
    });
    connect(ne_netto, &QLineEdit::textChanged, this, [this] { markReferenceInvoice(); });
    connect(ne_q, &QLineEdit::textChanged, this, [this] { ne_qChange(); });
    connect(ne_disc, &QLineEdit::textChanged, this, [this] { ne_discChange(); });
    connect(ce_disc, &QLineEdit::textEdited, this, [this] { ce_discChange(); });
    connect(e_ref_inv, &TZCustomComboEdit::OnButtonClick, this, [this] { e_ref_invButtonClick(); });
    // textEdited comes from typing and not from setText(). A number filled in by code therefore
    // keeps its id, while any change typed by the clerk drops the id of the invoice chosen before.
    connect(e_ref_inv, &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            e_ref_inv->SetCustomValue(QVariant());
    });
    connect(chk_not_prev_invoice, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        // The box and a reference exclude each other: ticking it clears number and id, and
        // choosing an invoice in e_ref_invButtonClick() takes the tick away.
        if (on) {
            e_ref_inv->clear();
            e_ref_inv->SetCustomValue(QVariant());
        }
        markReferenceInvoice();
    });
    connect(e_orderno, &TZCustomComboEdit::OnButtonClick, this, [this] { e_ordernoButtonClick(); });
    connect(e_orderno, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Compared first because setText() moves the cursor to the end. Text that is in capitals
        // already is left alone, so the clerk can go on typing in the middle.
        if (text != text.toUpper())
            e_orderno->setText(text.toUpper());
    });
    connect(ce_ksh, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_kshButtonClick(); });
    connect(ce_ksh, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        // Typed text has no id behind it, so the former choice no longer holds. Marking it as set
        // by hand makes Book_ID_Changed() ask before a title's own number replaces it.
        m_kshId = 0;
        m_kshByHand = true;
    });
    // activated comes from the clerk's choice and not from setCurrentIndex(), so a cost cover
    // filled in from a title or a saved line does not count as set by hand.
    connect(dbc_costcover, &QComboBox::activated, this, [this] { m_costByHand = true; });
    connect(b_prjsel, &QPushButton::clicked, this, [this] { b_prjselClick(); });
    connect(e_booking_codeButton, &QToolButton::clicked, this, [this] { e_booking_codeButtonClick(); });
    e_project->installEventFilter(this);
    connect(b_ldsaved, &QPushButton::clicked, this, [this] { b_ldsavedClick(); });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    // clicked is not sent by setChecked(). A click makes the state the clerk's own, and ne_qExit()
    // no longer takes the tick back when quantity and price are given.
    connect(cb_printonlyvalue, &QCheckBox::clicked, this, [this] { m_printOnlyByRule = false; });
    FinishCreate();
    // A line that has a number already starts at its description if that may be edited; otherwise
    // the clerk begins with the booking title.
    if (args.editable)
        (args.itemNo != 0 && e_description->isEnabled() ? static_cast<QWidget *>(e_description) : e_booking_code)
            ->setFocus();
    else
        bCancel->setFocus();
}

// An empty field is a valid 0, so verify() does not complain about amounts left blank. Text that
// is not a number is reported through ok alone; callers that pass no pointer work with whatever
// value the parsing yields.
Decimal Tsell_item_1_frm::EditValue(const QLineEdit *edit, bool *ok)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        if (ok)
            *ok = true;
        return {};
    }
    return Decimal::FromString(text, ok);
}

// Zero is shown as an empty field, the counterpart of EditValue(), which reads empty as 0. A value
// of 0 thus survives being written to a field and read back.
void Tsell_item_1_frm::setAmount(QLineEdit *edit, Decimal value)
{
    edit->setText(value.IsZero() ? QString() : inv::AmountEditText(value));
}

// No code and a code of 0 percent both give 0. Where the difference matters the index has to be
// asked, as verify() does.
Decimal Tsell_item_1_frm::taxRate() const
{
    return lc_vat_code->currentIndex() > 0 ? Decimal::FromVariant(lc_vat_code->currentData(Qt::UserRole + 1))
                                           : Decimal();
}

// Holds the rules for entering and leaving fields and for a few keys. Focus events are passed on
// to the base class after the rule has run, so the controls still react to them; only the handled
// keys on the unit and the project are swallowed.
bool Tsell_item_1_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The amount at entry lets the exit rule tell an edit from mere passing through. Tabbing
        // across a gross of 127 leaves grossDriven as it was; changing it to 130 makes the gross
        // lead.
        if (watched == ne_netto)
            m_nettoOnEnter = EditValue(ne_netto);
        else if (watched == ne_brutto)
            m_bruttoOnEnter = EditValue(ne_brutto);
    } else if (event->type() == QEvent::FocusOut && !m_loading) {
        // At most one rule runs for a field that is left. For an empty booking title, focus lost
        // to another window or to a popup, such as the combo's own list, does not count as
        // leaving.
        if (watched == ne_brutto)
            ne_bruttoExit();
        else if (watched == ne_disc)
            ne_discExit();
        else if (watched == ne_q || watched == ne_price || watched == ne_netto)
            ne_qExit();
        else if (watched == e_booking_code && e_booking_code->currentIndex() <= 0 && m_args.editable &&
                 static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
                 static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            // A line left without a title asks for one; the focus has its new owner only once
            // the leaving is done.
            QTimer::singleShot(0, this, [this] {
                // The state is tested again because the timer runs later: the form may have closed
                // or a title may have been chosen. Cancel and the saved lines are let through,
                // since the one gives the line up and the other brings a title of its own.
                const QWidget *to = QApplication::focusWidget();
                if (isVisible() && e_booking_code->currentIndex() <= 0 && to != bCancel && to != b_ldsaved)
                    e_booking_codeButtonClick();
            });
        else if (watched == e_booking_code && QApplication::focusWidget() != bCancel &&
                 QApplication::focusWidget() != b_ldsaved && e_booking_code->currentIndex() > 0 &&
                 m_kshId == 0)
            // A title taken over from the caller brings its defaults once the clerk leaves it.
            Book_ID_Changed();
        else if (watched == e_ref_inv && QApplication::focusWidget() != bOk &&
                 QApplication::focusWidget() != bCancel && !e_ref_inv->text().isEmpty() &&
                 !e_ref_inv->CustomValue().isValid())
            // A number typed without a choice is looked up in the invoice search.
            e_ref_invButtonClick();
    } else if (event->type() == QEvent::KeyPress && watched == dbc_unit &&
               (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete ||
                static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert)) {
        dbc_unitKeyDown(static_cast<QKeyEvent *>(event)->key());
        return true;
    } else if (event->type() == QEvent::KeyPress && watched == e_project &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // The field is read-only, so the key has to be handled here. Id and name go together;
        // clearing the name alone would leave the project on the written line.
        m_projectGuid.clear();
        e_project->clear();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// The common exit rule of quantity, price and net, also called once by b_ldsavedClick() after a
// saved line is filled in. Example: quantity empty, 500 typed as net. Unit and price are cleared,
// the value-only box is ticked by the rule, the changed net turns grossDriven off, and brutto()
// works out VAT and gross from the net.
void Tsell_item_1_frm::ne_qExit()
{
    const Decimal q = EditValue(ne_q);
    if (q.IsZero()) {
        dbc_unit->setCurrentIndex(0);
        ne_price->clear();
    }
    // A line without quantity or price prints its value only. Leaving an empty quantity on
    // the way to the price ticks the box; once both are given, a tick the rule set goes
    // again, so the printed line keeps its quantity and unit price.
    if (!(!q.IsZero() && !EditValue(ne_price).IsZero())) {
        if (!cb_printonlyvalue->isChecked())
            m_printOnlyByRule = true;
        cb_printonlyvalue->setChecked(true);
    } else if (m_printOnlyByRule) {
        cb_printonlyvalue->setChecked(false);
        m_printOnlyByRule = false;
    }
    // A price of -50 is turned into 50 before brutto() reads it. The quantity keeps the sign it
    // was typed with.
    if (EditValue(ne_price) < Decimal())
        setAmount(ne_price, EditValue(ne_price).Abs());
    const Decimal net = EditValue(ne_netto);
    // The net leads again when the focus is now in its field, or when it holds an amount other
    // than the one it was last entered with: entered at 100 and left at 120 counts, an untouched
    // 100 does not.
    if (ne_netto->hasFocus() || (!net.IsZero() && net != m_nettoOnEnter))
        grossDriven = false;
    brutto();
}

void Tsell_item_1_frm::unitAndPriceByQuantity()
{
    // Without a quantity the line is a value: it has no unit or unit price.
    const bool none = EditValue(ne_q).IsZero();
    dbc_unit->setEnabled(!none);
    ne_price->setEnabled(!none);
    l_price->setEnabled(ne_price->isEnabled());
}

void Tsell_item_1_frm::ne_qChange()
{
    if (m_loading)
        return;
    unitAndPriceByQuantity();
    // A quantity typed makes the gross follow from the price; without one it may be typed.
    ne_brutto->setEnabled(EditValue(ne_q).IsZero());
    // A gross typed earlier no longer fits once a quantity is given, so it is emptied and stops
    // leading. Typing 2 over an empty quantity clears a gross of 127 and closes the field; leaving
    // the quantity then fills it again through brutto(). Removing the quantity opens the field
    // once more.
    if (!ne_brutto->isEnabled()) {
        m_loading = true;
        ne_brutto->clear();
        m_loading = false;
        grossDriven = false;
    }
}

// Rebuilds the list of units and keeps the choice: its key is read before clear() and looked up in
// the new entries. A unit that is no longer listed ends on the blank entry. The row's key is
// ART_UNIT_ID, or UNIT_ID where that column is absent.
void Tsell_item_1_frm::fillUnits(bool reload)
{
    const QVariant current = dbc_unit->currentData();
    const QSignalBlocker quiet(dbc_unit);
    dbc_unit->clear();
    dbc_unit->addItem(QString(), 0);
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    for (const QVariantMap &row : inv::LookupRows(lists ? lists->GetArtUnitDS(reload) : nullptr))
        dbc_unit->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                          row.value(QStringLiteral("ART_UNIT_ID"), row.value(QStringLiteral("UNIT_ID"))));
    dbc_unit->setCurrentIndex(std::max(0, inv::IndexOfKey(dbc_unit, current)));
}

void Tsell_item_1_frm::dbc_unitKeyDown(int key)
{
    if (key == Qt::Key_Delete) {
        dbc_unit->setCurrentIndex(0);
        return;
    }
    // A unit the list lacks is added in the units' chooser and taken from there.
    const int chosen = TInvoicingServices::ChooseArtUnit(this, dbc_unit->currentData().toInt());
    if (chosen <= 0)
        return;
    // The list must be read again before the lookup: a unit just added in the chooser is not in
    // the combo yet, and the line would end on the blank entry.
    fillUnits(true);
    dbc_unit->setCurrentIndex(std::max(0, inv::IndexOfKey(dbc_unit, chosen)));
}

// Runs on any change of the text, so the amounts follow while the clerk types. m_discChanging
// keeps out the change that ce_discChange() causes when it clears this field. A percentage other
// than 0 replaces the line's named discount by the hand discount; an empty or zero one leaves id 0
// and no name.
void Tsell_item_1_frm::ne_discChange()
{
    if (m_loading || m_discChanging)
        return;
    m_discChanging = true;
    // A discount typed on the line is the clerk's own: the installation's hand discount.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!EditValue(ne_disc).IsZero()) {
        m_discountId = dm ? dm->HandDiscountId() : 0;
        QString name;
        if (dm)
            dm->GetLingualText(QStringLiteral("DISCOUNT_HEAD"), 2, 0, QString(), false, name);
        ce_disc->setText(name);
    } else {
        m_discountId = 0;
        ce_disc->clear();
    }
    brutto();
    m_discChanging = false;
}

void Tsell_item_1_frm::ce_discChange()
{
    if (m_loading || m_discChanging)
        return;
    m_discChanging = true;
    m_discountId = 0;
    ne_disc->clear();
    m_discChanging = false;
    brutto();
}

void Tsell_item_1_frm::ne_discExit()
{
    // Towards OK the confirmation checks it.
    if (QApplication::focusWidget() == bCancel || QApplication::focusWidget() == bOk)
        return;
    // With a limit of 10, 10 passes and 12 is refused: the focus goes back and the amounts are not
    // recalculated. bOkClick() makes the same test for the way out that skips this one.
    if (EditValue(ne_disc) > m_maxDiscount) {
        SellItemWarn(1003459, "A kedvezmény nagyobb, mint a maximális kedvezmény!", ne_disc);
        return;
    }
    brutto();
}

// A gross that was changed and is not empty becomes the leading amount, and stays so until a
// quantity is typed or the net leads again. Emptying the field does not change the direction; the
// recalculation runs in any case.
void Tsell_item_1_frm::ne_bruttoExit()
{
    const Decimal gross = EditValue(ne_brutto);
    if (!gross.IsZero() && gross != m_bruttoOnEnter)
        grossDriven = true;
    brutto();
}

// The one place that recalculates the line. It reads the fields, has the amounts worked out in the
// direction of grossDriven with the currency's decimals, and writes net, VAT and gross back. It
// leaves m_loading false at the end, so do not call it from within a block that is still loading
// values.
void Tsell_item_1_frm::brutto()
{
    inv::TLineAmounts line;
    line.quantity = EditValue(ne_q);
    line.price = EditValue(ne_price);
    line.discountPercent = EditValue(ne_disc);
    line.taxRate = taxRate();
    line.net = EditValue(ne_netto);
    line.gross = EditValue(ne_brutto);
    const int d = m_args.currencyDecimals;
    if (grossDriven)
        inv::ComputeLineAmountsGrossDriven(line, d);
    else
        inv::ComputeLineAmountsNetDriven(line, d);
    // Writing the net fires its textChanged. The flag makes markReferenceInvoice() ignore that, so
    // the reference is judged once, after all amounts are in.
    m_loading = true;
    setAmount(ne_netto, line.net);
    setAmount(ne_vat, line.vat);
    setAmount(ne_brutto, line.gross);
    // The unit price is corrected only when the gross leads and quantity and price are both given.
    // A line entered as a mere value keeps its empty price.
    if (grossDriven && !line.quantity.IsZero() && !line.price.IsZero())
        setAmount(ne_price, line.price);
    m_loading = false;
    // A net made negative by the quantity or the price asks for the invoice it corrects too.
    markReferenceInvoice();
}

// Runs when the clerk picks another title, and from eventFilter() when he leaves a title that came
// with the line and no statistical number is set. It brings the title's description, statistical
// number, cost cover and VAT code, each under its own condition.
void Tsell_item_1_frm::Book_ID_Changed()
{
    if (m_loading || e_booking_code->currentIndex() <= 0)
        return;
    const QVariantMap book = e_booking_code->currentData(Qt::UserRole + 1).toMap();
    const QString description = book.value(QStringLiteral("K_JOGC_MEGNEVEZES")).toString();
    // The description follows the title while it is the title's own.
    if (e_description->isEnabled() &&
        (e_description->text().isEmpty() || e_description->text() == m_bookDescription))
        e_description->setText(description);
    // Remembered whether or not the text was replaced. Going from title A to title B, a text that
    // still reads "A" becomes "B", while "A, May" stays and is compared with "B" at the next
    // change.
    m_bookDescription = description;
    // The title's statistical number and cost cover; one the clerk set by hand that the
    // title's differs from is kept unless he takes the title's.
    const QVariantMap defaults = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select def_ksh, costcover_id from inv_booking_codes where book_id = :bookid"),
        {{QStringLiteral("bookid"), e_booking_code->currentData()}});
    const int defKsh = defaults.value(QStringLiteral("DEF_KSH")).toInt();
    const int defCost = defaults.value(QStringLiteral("COSTCOVER_ID")).toInt();
    // Only a default that exists and differs can conflict. A number with id 5 set by hand and a
    // title with 7 bring up the question; a title without one, or with 5 as well, does not.
    const bool conflict = (m_kshByHand && defKsh > 0 && defKsh != m_kshId) ||
                          (m_costByHand && defCost > 0 && defCost != dbc_costcover->currentData().toInt());
    const bool take = !conflict || BigQuestion(this, 1003604, 1003606, 0, true, false, false, 1003568, 0,
                                               1003567, 1, 0, 2, 0) == 1;
    if (take) {
        // A title without a default leaves the present value alone. Taking the title's value
        // clears the by-hand mark, so the next title may replace it without asking.
        m_loading = true;
        if (defKsh > 0) {
            showKsh(defKsh);
            m_kshByHand = false;
        }
        if (defCost > 0 && m_args.editable) {
            dbc_costcover->setCurrentIndex(std::max(0, inv::IndexOfKey(dbc_costcover, defCost)));
            m_costByHand = false;
        }
        m_loading = false;
    }
    // An empty VAT code takes the exemption's code or the title's, or the code the title's
    // replaced when that is not valid yet on the VAT date.
    if (lc_vat_code->currentIndex() <= 0) {
        int wanted = m_args.vatExemption ? m_exemptionTaxId : book.value(QStringLiteral("TAX_ID")).toInt();
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!m_args.vatExemption && wanted > 0 && m_args.vatDate.isValid() && dm &&
            !dm->CheckTaxCodeValidOnDate(wanted, false, false, m_args.vatDate, 0)) {
            // Goes back one step only: the predecessor is taken as it is, without testing its own
            // validity here. verify() tests the chosen code against the VAT date at OK.
            const int previous = qiro::masterdata::RegisterQueryRow(
                                     QStringLiteral("select old_tax_id from taxcode where tax_id = :ptaxid"),
                                     {{QStringLiteral("ptaxid"), wanted}})
                                     .value(QStringLiteral("OLD_TAX_ID"))
                                     .toInt();
            if (previous > 0)
                wanted = previous;
        }
        // A change of index fires the combo's signal, which runs vat_validate() and then brutto()
        // with the new rate. A code that is not listed leaves the entry blank, and the clerk has
        // to choose.
        lc_vat_code->setCurrentIndex(std::max(0, inv::IndexOfKey(lc_vat_code, wanted)));
    }
}

// The combo and the chooser both take their titles from here, so they work with the same filter.
TDataSource *Tsell_item_1_frm::bookingTitles() const
{
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    return lists ? lists->GetInvbookDS(2, m_bookFilter, 1, -1) : nullptr;
}

// Adds a title and returns its index, which the chooser uses to select it. A code A1 with the name
// Freight reads "A1 - Freight". The whole row stays with the entry, because officialFee() and
// Book_ID_Changed() read the title from there and not from the database.
int Tsell_item_1_frm::addBookingTitle(const QVariantMap &row)
{
    e_booking_code->addItem(row.value(m_bookCodeColumn).toString() + QStringLiteral(" - ") +
                                row.value(QStringLiteral("K_JOGC_MEGNEVEZES")).toString(),
                            row.value(QStringLiteral("BOOK_ID")));
    e_booking_code->setItemData(e_booking_code->count() - 1, row, Qt::UserRole + 1);
    return e_booking_code->count() - 1;
}

void Tsell_item_1_frm::e_booking_codeButtonClick()
{
    if (!m_args.editable)
        return;
    const QVariantMap current = e_booking_code->currentData(Qt::UserRole + 1).toMap();
    QString code = current.value(m_bookCodeColumn).toString(), name;
    int index = 0, bookId = e_booking_code->currentData().toInt();
    TDataSource *titles = bookingTitles();
    if (!ChooseJogcim(this, code, name, 2, m_bookFilter, 1, titles ? titles->DataSet() : nullptr, index,
                      bookId) ||
        bookId <= 0)
        return;
    // The chooser can return a title the combo does not hold, for instance a deleted one that the
    // constructor left out. It is then added from the list's rows; if it is not there either, the
    // choice is dropped.
    int at = inv::IndexOfKey(e_booking_code, bookId);
    if (at < 0)
        for (const QVariantMap &row : inv::LookupRows(titles))
            if (row.value(QStringLiteral("BOOK_ID")).toInt() == bookId)
                at = addBookingTitle(row);
    if (at < 0)
        return;
    // The title's defaults follow the choice (Book_ID_Changed on the change of index).
    e_booking_code->setCurrentIndex(at);
    // The window's focus is the booking code's again once the chooser has gone.
    if (focusWidget() == e_booking_code || focusWidget() == e_booking_codeButton)
        dbc_costcover->setFocus();
}

void Tsell_item_1_frm::showKsh(int kshId)
{
    m_kshId = kshId > 0 ? kshId : 0;
    // The callers are in a loading block of their own when they come here, so the flag goes back
    // to what it was. Setting it to false would wake the handlers in the middle of their filling.
    const bool was = m_loading;
    m_loading = true;
    if (m_kshId == 0) {
        ce_ksh->clear();
    } else {
        const QVariantMap row = qiro::masterdata::RegisterQueryRow(
            QStringLiteral(
                "select paramsname('KSH_TYPE', :plang, k.ksh_type_id) kshtype, k.ksh_number, "
                "paramsname('KSH_NUMBER', :plang, k.ksh_id) name from ksh_number k where k.ksh_id = "
                ":akt_ksh"),
            {{QStringLiteral("plang"), qiro::masterdata::RegisterLanguageId()},
             {QStringLiteral("akt_ksh"), m_kshId}});
        ce_ksh->setText(QStringList{row.value(QStringLiteral("KSHTYPE")).toString().trimmed(),
                                    row.value(QStringLiteral("KSH_NUMBER")).toString(),
                                    row.value(QStringLiteral("NAME")).toString()}
                            .join(QStringLiteral(", ")));
    }
    m_loading = was;
}

void Tsell_item_1_frm::ce_kshButtonClick()
{
    int kind = 0;
    QString kindName, number, description;
    const int chosen = ChooseKshNumber(m_kshId, false, false, false, kind, kindName, number, description);
    if (chosen <= 0)
        return;
    // The text is built in the same order as in showKsh(): type, number, name. A number picked
    // here counts as set by hand, so a later title does not replace it unasked.
    m_loading = true;
    ce_ksh->setText(QStringList{kindName.trimmed(), number, description}.join(QStringLiteral(", ")));
    m_loading = false;
    m_kshId = chosen;
    m_kshByHand = true;
}

void Tsell_item_1_frm::b_prjselClick()
{
    // The chooser works on local copies, so giving it up leaves both the id and the shown name as
    // they were.
    QString guid = m_projectGuid, name;
    if (!TNeighbourServices::SelectProject(this, 1, guid, name))
        return;
    m_projectGuid = guid;
    e_project->setText(name);
}

void Tsell_item_1_frm::e_ordernoButtonClick()
{
    // What is typed in the field is where the search starts. Of the values the search returns only
    // the order number is used here; the others just receive its output.
    QString order = e_orderno->text().trimmed().toUpper(), vin, plate, motor, carId, factory;
    // New and used vehicles and fixed assets alike.
    QChar kind(u'*');
    if (!VhcOrderNoSearch(order, vin, plate, motor, carId, kind, factory, false, false, false, false, 0, 0, 0,
                          false, false, false, false, false, false, true, false, true, false, false, 0))
        return;
    e_orderno->setText(order.toUpper());
    // The invoice chosen for the former order number is no longer the one referred to.
    e_ref_inv->clear();
    e_ref_inv->SetCustomValue(QVariant());
}

void Tsell_item_1_frm::e_ref_invButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // The search gets the buyer and the typed order number, and puts its result into the field
    // itself: the text and, as custom value, the invoice's id.
    dm->ChooseReferenceInvoice(m_args.customerId, 0, 0, QString(), e_orderno->text().trimmed(), e_ref_inv, 2);
    // An id above 0 means that an invoice was chosen. Taking the tick away fires the box's handler
    // with off, which leaves the new reference in place.
    if (e_ref_inv->CustomValue().toInt() > 0)
        chk_not_prev_invoice->setChecked(false);
    markReferenceInvoice();
}

// Marks the reference as required when the locality is HU, the net is negative and the box for no
// previous invoice is not ticked. There a net of -100 sets the mark and a net of 100 takes it
// away. A field without such a marker is passed over.
void Tsell_item_1_frm::markReferenceInvoice()
{
    if (m_loading || !e_ref_inv->Required())
        return;
    e_ref_inv->Required()->SetRequired(m_locality == u"HU" && !chk_not_prev_invoice->isChecked() &&
                                       EditValue(ne_netto) < Decimal());
}

QVariantMap Tsell_item_1_frm::taxRow() const
{
    return lc_vat_code->currentIndex() > 0 ? lc_vat_code->currentData(Qt::UserRole + 2).toMap()
                                           : QVariantMap();
}

// True means that the line may go on. The check applies only to a 0 percent code in the HU
// locality with online reporting active, and not to one with the KULONBOZET or REVERSE_VAT flag; a
// code of 27 percent passes at once. So does a line with no code at all, which verify() refuses
// afterwards.
bool Tsell_item_1_frm::vat_validate()
{
    const QVariantMap row = taxRow();
    const Decimal rate = taxRate();
    if (row.isEmpty() || m_locality != u"HU" || !rate.IsZero() || !IsNavOnlineInvoiceActive() ||
        !row.value(QStringLiteral("KULONBOZET")).toString().isEmpty() ||
        !row.value(QStringLiteral("REVERSE_VAT")).toString().isEmpty())
        return true;
    // A line without VAT is reported with its qualification; the reporting's check says
    // whether the authority takes it.
    QVariantMap line;
    line.insert(QStringLiteral("out_of_vat"), row.value(QStringLiteral("OUT_OF_VAT")));
    line.insert(QStringLiteral("vat_exemption"), row.value(QStringLiteral("VAT_EXEMPTION")));
    line.insert(QStringLiteral("modify_without_master"), false);
    line.insert(QStringLiteral("vat_description"), row.value(QStringLiteral("CODE")));
    line.insert(QStringLiteral("storno_flag"), m_args.sign < 0 ? QStringLiteral("y") : QString());
    line.insert(QStringLiteral("export_type"), QString::number(m_args.exportType));
    line.insert(QStringLiteral("vat_percent"), row.value(QStringLiteral("TAX_VALUE")).toString());
    line.insert(QStringLiteral("item_number"), QString::number(CurrencyEdit6->value()));
    line.insert(QStringLiteral("item_type"), QString::number(m_args.itemType == 2 ? 0 : m_args.itemType));
    return QueryNavVat(line);
}

// Tests the line in a fixed order and stops at the first failure with a message and the focus on a
// field. The number check comes first, because the recalculation after it would work on unreadable
// text; the rules on amounts come after the recalculation, because they must see what will be
// written.
bool Tsell_item_1_frm::verify()
{
    bool ok = true;
    for (QLineEdit *e : {ne_q, ne_price, ne_disc, ne_netto, ne_brutto}) {
        EditValue(e, &ok);
        if (!ok) {
            // The message names the field, not only the fault.
            const QString field = m_fieldNames.value(e);
            AppMessageDlg(field.isEmpty() ? GetLangText(9520006, QStringLiteral("Érvénytelen szám!"))
                                          : FormatB(GetLangText(9520007, QStringLiteral("%s: érvénytelen szám!")),
                                                    {field}),
                          mtWarning, mbOK);
            if (e->isEnabled())
                e->setFocus();
            return false;
        }
    }
    brutto();
    const Decimal net = EditValue(ne_netto);
    const Decimal gross = EditValue(ne_brutto);
    // A zero net is accepted in correction mode only.
    if (net.IsZero() && !m_args.correctionMode) {
        SellItemWarn(1003916, "A nettó érték nem lehet 0!", ne_netto);
        return false;
    }
    if (m_args.originalItemId > 0) {
        // In correction mode the net must only have the sign of the original, and a zero on either
        // side passes. Otherwise it may not go beyond the original in its own direction: against
        // 100, 120 is refused and 80 passes; against -100, -120 is refused and -80 passes.
        const Decimal original = m_args.originalValue;
        const bool wrong = m_args.correctionMode ? (net.Sign() != 0 && original.Sign() != 0 && net.Sign() != original.Sign())
                                                 : (original > Decimal() ? net > original : net < original);
        if (wrong) {
            SellItemWarn(1011952, "Az érték nem lépheti túl az eredeti tétel értékét!", ne_netto);
            return false;
        }
    }
    // A price typed with more decimals than the currency has, or a fraction of a
    // currency without decimals, is refused rather than rounded away unseen.
    if ((m_args.currencyDecimals == 0 && gross != gross.Rounded(0)) ||
        inv::HasTooManyDecimals(EditValue(ne_price), m_args.currencyDecimals + 2)) {
        // A unit price may have two decimals more than the currency: with 2 decimals, 1.2345
        // passes and 1.23456 is refused. The gross is tested only for a currency without decimals,
        // where 100.5 is refused.
        SellItemWarn(1011882, "A pénznem nem engedi meg a tizedes értéket!", ne_netto);
        return false;
    }
    // A VAT code no longer (or not yet) valid on the VAT date stops a new line; a line
    // that corrects an original one may keep its code when the clerk says so.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_args.vatDate.isValid() && lc_vat_code->currentIndex() > 0 && dm &&
        !dm->CheckTaxCodeValidOnDate(lc_vat_code->currentData().toInt(), true, m_args.originalItemId <= 0,
                                     m_args.vatDate, CurrencyEdit6->value())) {
        lc_vat_code->setFocus();
        return false;
    }
    if (e_booking_code->currentIndex() <= 0) {
        SellItemWarn(1004388, "Jogcím kötelező!", e_booking_code);
        return false;
    }
    if (lc_vat_code->currentIndex() <= 0) {
        SellItemWarn(1008041, "Nincs ÁFA kód megadva!", lc_vat_code);
        return false;
    }
    const bool fee = officialFee();
    // An official fee needs no cost cover even where the line's type asks for one, as write()
    // stores a fee without it.
    if (m_costCoverRequired && !fee && dbc_costcover->currentIndex() <= 0) {
        SellItemWarn(1004550, "Költséghely kötelező!", dbc_costcover);
        return false;
    }
    if (e_description->text().trimmed().isEmpty()) {
        SellItemWarn(1004389, "Megnevezés kötelező!", e_description);
        return false;
    }
    // A line against an original one keeps whether it is an official fee.
    if (m_args.originalItemId > 0 && fee != m_officialFeeAtOpening) {
        SellItemWarn(1012839, "A hatósági díj jellege az eredeti tételhez képest nem változhat!",
                     e_booking_code);
        return false;
    }
    return true;
}

// The flag comes from the title's row kept in the combo, and any text in it means yes. The blank
// entry has no row and gives false.
bool Tsell_item_1_frm::officialFee() const
{
    return !e_booking_code->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("HATOSAGI_DIJ")).toString().isEmpty();
}

// There are three ways to store the line: only in the caller's table, as an official fee, or as a
// full item in the temporary voucher. Each of them ends with updateItemTable() and saveItem().
// Where the voucher is written that comes first, so a refused write returns false and leaves the
// table and the saved lines untouched.
bool Tsell_item_1_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return true;
    // A negative temporary id means, like memoryOnly, that the line has no row in the temporary
    // voucher.
    if (m_args.memoryOnly || m_args.tempItemId < 0) {
        updateItemTable();
        saveItem();
        return true;
    }
    const Decimal net = EditValue(ne_netto), vat = EditValue(ne_vat), price = EditValue(ne_price);
    if (officialFee()) {
        // An authority fee carries only its value: it is written anew as a value line
        // (unit 100), which the totals keep out of the VAT base.
        if (m_args.tempItemId > 0)
            dm->DeleteMoveTempItem(m_args.tempItemId, false);
        // The former row has just been deleted, so its id may not be used again. Clearing it
        // before the write keeps the arguments from naming a row that is gone if the write fails.
        m_args.tempItemId = 0;
        TMoveTempItem fee;
        fee.itemNo = CurrencyEdit6->value();
        fee.arvId = e_booking_code->currentData().toInt();
        fee.value = SellItemHome(net, m_args.rate).ToDouble();
        fee.taxId = lc_vat_code->currentData().toInt();
        // The fee goes in under the memo type, and the line's description becomes its memo text.
        fee.memo = e_description->text().trimmed();
        fee.unitId = inv::kMenuTypeAuthorityFee;
        fee.qMultiplayer = 1;
        fee.currNetto = net.ToDouble();
        fee.agentId = m_args.agentId;
        fee.rate = m_args.rate.ToDouble();
        fee.variableSymbol = e_variable_symbol->text().trimmed();
        int id = 0;
        if (!dm->WriteMoveTempItem1(id, m_args.tempHeadId, inv::kItemMemo, fee))
            return false;
        m_args.tempItemId = id;
        updateItemTable();
        saveItem();
        return true;
    }
    TMoveTempItem item;
    item.itemNo = CurrencyEdit6->value();
    item.arvId = e_booking_code->currentData().toInt();
    item.description = e_description->text().trimmed();
    item.quantity = EditValue(ne_q).ToDouble();
    item.qMultiplayer = 1;
    // Price, net and VAT are stored twice: here in the home currency, and below, as currPrice,
    // currNetto and currVat, in the invoice's currency. At a rate of 0 or 1 both are the same.
    item.price = SellItemHome(price, m_args.rate).ToDouble();
    item.value = SellItemHome(net, m_args.rate).ToDouble();
    item.taxValue = SellItemHome(vat, m_args.rate).ToDouble();
    const Decimal discount = EditValue(ne_disc);
    item.discountId = m_discountId;
    // The discount takes the sign of the voucher: 10 percent with a sign of -1 is stored as -10.
    // TakeSellNonArticleLine() takes the absolute value when it reads the line, so the editor
    // shows 10 again.
    item.discount = (discount.Abs() * Decimal(m_args.sign)).ToDouble();
    item.taxId = lc_vat_code->currentData().toInt();
    item.taxRate = taxRate().ToDouble();
    item.memo = e_memo->toPlainText();
    item.originalId = m_args.originalItemId;
    item.originalInvId = e_ref_inv->CustomValue().toInt();
    item.notPrevInvoice = chk_not_prev_invoice->isChecked();
    item.unitId = dbc_unit->currentData().toInt();
    item.serialNumber = e_orderno->text().trimmed().toUpper();
    item.kshId = m_kshId;
    item.costCoverId = dbc_costcover->currentData().toInt();
    item.lstHide = cb_printonlyvalue->isChecked() ? QStringLiteral("y") : QString();
    item.projectGuid = m_projectGuid;
    item.variableSymbol = e_variable_symbol->text().trimmed();
    item.currPrice = price.ToDouble();
    item.currNetto = net.ToDouble();
    item.currVat = vat.ToDouble();
    item.agentId = m_args.agentId;
    item.rate = m_args.rate.ToDouble();
    // Goes in as the line's present id, 0 for a new one, and comes back as the id of the row
    // written. The arguments take it only after the write has succeeded.
    int id = m_args.tempItemId;
    if (!dm->WriteMoveTempItem1(id, m_args.tempHeadId, m_args.tempTypeId, item))
        return false;
    m_args.tempItemId = id;
    updateItemTable();
    saveItem();
    return true;
}

// Brings the line into the row on which the caller's table stands, so the caller must have placed
// the table on that row beforehand. Without an open table there is nothing to do.
void Tsell_item_1_frm::updateItemTable()
{
    TDataSet *table = m_args.itemTable;
    if (!table || !table->Active())
        return;
    const Decimal net = EditValue(ne_netto), vat = EditValue(ne_vat), price = EditValue(ne_price);
    const Decimal homeNet = SellItemHome(net, m_args.rate), homeVat = SellItemHome(vat, m_args.rate),
                  homePrice = SellItemHome(price, m_args.rate);
    // The editor keeps the id and one joined text, while the table has separate columns for number
    // and type, so these are read again. Without an id both columns become empty.
    const QVariantMap ksh = m_kshId > 0
                                ? qiro::masterdata::RegisterQueryRow(
                                      QStringLiteral("select ksh_number, ksh_type_id from ksh_number where "
                                                     "ksh_id = :pksh"),
                                      {{QStringLiteral("pksh"), m_kshId}})
                                : QVariantMap();
    // The home gross is the sum of the rounded net and VAT and is not converted by itself, so the
    // columns add up. With no decimals, 100.4 and 27.4 give 100 + 27 = 127, where the converted
    // gross of 127.8 would round to 128.
    const QList<QPair<const char *, QVariant>> values{
        {"TAX_ID", lc_vat_code->currentData()},
        {"UNIT_ID", dbc_unit->currentData()},
        {"KSH_ID", m_kshId > 0 ? QVariant(m_kshId) : QVariant()},
        {"PRICE", homePrice.ToDouble()},
        {"curr_price", price.ToDouble()},
        {"QUANTITY", EditValue(ne_q).ToDouble()},
        {"TAX_RATE", taxRate().ToDouble()},
        {"curr_netto", net.ToDouble()},
        {"VALUE", homeNet.ToDouble()},
        {"suppl_value", 0},
        {"curr_vat", vat.ToDouble()},
        {"TAX_VALUE", homeVat.ToDouble()},
        {"DESCRIPTION", e_description->text().trimmed()},
        {"MEMO", e_memo->toPlainText()},
        {"PROJECTGUID", m_projectGuid},
        {"BOOKID", e_booking_code->currentData()},
        {"BRUTTO", (homeNet + homeVat).ToDouble()},
        {"CURR_BRUTTO", (vat + net).ToDouble()},
        {"UNITNAME", dbc_unit->currentText()},
        {"COSTCOVER", dbc_costcover->currentText()},
        {"COSTCOVERID", dbc_costcover->currentData()},
        {"KSH_NUMBER", ksh.value(QStringLiteral("KSH_NUMBER"))},
        {"KSH_TYPE", ksh.value(QStringLiteral("KSH_TYPE_ID"))},
        {"AKT_PRICE", homePrice.ToDouble()},
        {"ORDER_NO", e_orderno->text().trimmed().toUpper()},
        {"pvariable_symbol", e_variable_symbol->text().trimmed()},
    };
    table->Edit();
    // A column the table does not have is skipped, so the same list serves tables with different
    // columns.
    for (const auto &[name, value] : values)
        if (TField *field = table->FindField(QLatin1String(name)))
            field->SetValue(value);
    table->Post();
}

// Runs only when the clerk ticked the box, and after the line itself has been stored. The amounts
// are those in the fields, not converted to the home currency. A server refusal leaves write() as
// an exception.
void Tsell_item_1_frm::saveItem()
{
    if (!chk_save->isChecked())
        return;
    // The line as the clerk confirmed it, for any clerk to pick again.
    TSavedInvoiceItem item;
    item.bookId = e_booking_code->currentData().toInt();
    item.costCoverId = dbc_costcover->currentData().toInt();
    item.unitId = dbc_unit->currentData().toInt();
    item.kshId = m_kshId;
    item.taxId = lc_vat_code->currentData().toInt();
    item.description = e_description->text().trimmed();
    item.memo = e_memo->toPlainText();
    item.quantity = EditValue(ne_q);
    item.price = EditValue(ne_price);
    item.net = EditValue(ne_netto);
    item.valueOnly = cb_printonlyvalue->isChecked();
    StoreSavedInvoiceItem(item);
}

void Tsell_item_1_frm::b_ldsavedClick()
{
    int id = 0;
    TSavedInvoiceItem item;
    // The row is read only when a line was chosen. If the choice is given up or the row no longer
    // exists, the form is left as it was.
    if (!ChooseSavedInvoiceItem(this, id) || !ReadSavedInvoiceItem(id, item))
        return;
    // The controls take the saved values as they stand: no handler reacts while they fill.
    m_loading = true;
    {
        const QSignalBlocker book(e_booking_code);
        e_booking_code->setCurrentIndex(std::max(0, inv::IndexOfKey(e_booking_code, item.bookId)));
    }
    // Done by hand because Book_ID_Changed() does not run here. Without it, the next change of
    // title would compare the description with the wrong title.
    m_bookDescription = e_booking_code->currentData(Qt::UserRole + 1)
                            .toMap()
                            .value(QStringLiteral("K_JOGC_MEGNEVEZES"))
                            .toString();
    showKsh(item.kshId);
    dbc_costcover->setCurrentIndex(std::max(0, inv::IndexOfKey(dbc_costcover, item.costCoverId)));
    e_description->setText(item.description);
    setAmount(ne_q, item.quantity);
    dbc_unit->setCurrentIndex(std::max(0, inv::IndexOfKey(dbc_unit, item.unitId)));
    setAmount(ne_price, item.price);
    setAmount(ne_netto, item.net);
    e_memo->setPlainText(item.memo);
    {
        const QSignalBlocker vat(lc_vat_code);
        lc_vat_code->setCurrentIndex(std::max(0, inv::IndexOfKey(lc_vat_code, item.taxId)));
    }
    m_loading = false;
    // These steps wait until m_loading is off. The saved line carries a net but neither VAT nor
    // gross, so the net has to lead, and ne_qExit() recalculates the rest with the code just set.
    unitAndPriceByQuantity();
    grossDriven = false;
    ne_qExit();
    // Comes after ne_qExit(), which may set or clear the box by its own rule. The saved state
    // wins, and clearing the mark keeps later exits from taking the tick back.
    cb_printonlyvalue->setChecked(item.valueOnly);
    m_printOnlyByRule = false;
    markReferenceInvoice();
}

void Tsell_item_1_frm::bOkClick()
{
    // The field left runs its exit rule before the line is checked.
    bOk->setFocus();
    // The exit rule of the discount leaves this test out when the focus goes to OK, so it is made
    // here. A disabled field is the discount the line came with, and it is not held against the
    // clerk's limit.
    if (ne_disc->isEnabled() && EditValue(ne_disc) > m_maxDiscount) {
        SellItemWarn(1003459, "A kedvezmény nagyobb, mint a maximális kedvezmény!", ne_disc);
        return;
    }
    if (!vat_validate())
        return;
    // verify recalculates once every amount is seen to be a number.
    if (!verify())
        return;
    // write() runs only after all checks have passed, so nothing is stored for a line that is
    // refused.
    inv::WriteAndAccept(this, [this] { return write(); });
}

void Tsell_item_1_frm::keyPressEvent(QKeyEvent *e)
{
    // The numeric-pad plus on a new line confirms it and asks for the next one.
    if (e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier) && m_args.tempItemId == 0 &&
        !e_description->hasFocus() && bOk->isVisible() && bOk->isEnabled()) {
        // Set before the confirmation, because the form may be accepted inside it. If a check
        // fails the form stays open, its result is not Accepted, and the wish for a next line is
        // withdrawn. In the description the plus is ordinary text, hence the focus test above.
        m_args.addNext = true;
        bOkClick();
        if (result() != QDialog::Accepted)
            m_args.addNext = false;
        return;
    }
    TZForm::keyPressEvent(e);
}

// Changing a line needs the right inv_edit; looking at one does not. False stands for a missing
// right as well as for Cancel.
bool EditSellNonArticleItem(QWidget *owner, TSellNonArticleItemArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (args.editable && dm && !dm->CheckRight(QStringLiteral("inv_edit")))
        return false;
    // Both answers are reset first, so a struct used for several lines in a row does not carry
    // them over from the one before.
    args.addNext = false;
    args.itemNoChanged = false;
    // Kept from before the form runs, to tell the caller whether the line was renumbered: opened
    // as 10 and confirmed as 12 sets itemNoChanged.
    const int itemNo = args.itemNo;
    Tsell_item_1_frm form(args, owner);
    if (form.exec() != QDialog::Accepted)
        return false;
    args.itemNoChanged = form.CurrencyEdit6->value() != itemNo;
    args.itemNo = form.CurrencyEdit6->value();
    return true;
}

// Fills the editor's arguments from a voucher line. The columns come through a function, so the
// source can be a dataset or a plain row. homeAmounts selects PRICE, VALUE and TAX_VALUE in place
// of CURR_PRICE, CURR_NETTO and CURR_VAT. Arguments that are no part of the line, such as the rate
// and the permissions, stay as the caller set them.
void TakeSellNonArticleLine(TSellNonArticleItemArgs &a, const std::function<QVariant(const QString &)> &value,
                            bool homeAmounts)
{
    const auto number = [&value](const char *name) {
        return Decimal::FromVariant(value(QLatin1String(name)));
    };
    const auto id = [&value](const char *name) { return value(QLatin1String(name)).toInt(); };
    const auto textOf = [&value](const char *name) { return value(QLatin1String(name)).toString(); };
    a.itemNo = id("ITEM_NO");
    a.discountId = id("DISCOUNT_ID");
    a.taxId = id("TAX_ID");
    a.unitId = id("UNIT_ID");
    // The voucher's lines name the title BOOKID where they are read for an invoice.
    a.bookId = id("BOOKID") > 0 ? id("BOOKID") : id("ARV_ID");
    a.costCoverId = id("COSTCOVERID");
    a.kshId = id("KSH_ID");
    a.quantity = number("QUANTITY");
    a.price = number(homeAmounts ? "PRICE" : "CURR_PRICE");
    a.net = number(homeAmounts ? "VALUE" : "CURR_NETTO");
    a.vat = number(homeAmounts ? "TAX_VALUE" : "CURR_VAT");
    // The stored discount carries the voucher's sign, while the editor works with a plain
    // percentage: -10 becomes 10.
    a.discountPercent = number("DISCOUNT").Abs();
    a.taxRate = number("TAX_RATE");
    a.description = textOf("DESCRIPTION");
    a.memo = textOf("MEMO");
    // The order number travels in the line's serial number, which is also where write() puts it.
    a.orderNo = textOf("SERIAL_NUMBER");
    a.projectGuid = textOf("PROJECTGUID");
    a.printOnlyValue = !textOf("LST_HIDE").isEmpty();
    a.originalItemId = id("ORIGINAL_ID");
    a.refInvoiceId = id("ORIGINAL_INV_ID");
    a.notPrevInvoice = !textOf("NOT_PREV_INVOICE").isEmpty();
    a.variableSymbol = textOf("VARIABLE_SYMBOL");
}

// ---------------------------------------------------------------------------------------
// Memo line

Tsell_memo_frm::Tsell_memo_frm(TSellMemoArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("sell_memo_frm"));
    setWindowTitle(GetLangText(1003032, QStringLiteral("Sell memo")));
    CurrencyEdit6 = new QSpinBox(this);
    CurrencyEdit6->setObjectName(QStringLiteral("CurrencyEdit6"));
    CurrencyEdit6->setRange(0, 99999);
    CurrencyEdit6->setValue(args.itemNo);
    CurrencyEdit6->setEnabled(args.itemNoEditable);
    Edit1 = new QPlainTextEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setPlainText(args.memo);
    CheckBox1 = new QCheckBox(GetLangText(0, QStringLiteral("Listára")), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(args.toList);
    bOk = inv::NewButton(this, "bOk", 1000582, "&Rendben");
    bCancel = inv::NewButton(this, "bCancel", 1000583, "&Mégsem");
    auto *form = new QFormLayout;
    form->addRow(GetLangText(0, QStringLiteral("Tételszám")), CurrencyEdit6);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Edit1, 1);
    layout->addLayout(buttons);
    resize(460, 260);
    // The text is made read-only and not disabled, so a long memo can still be scrolled and
    // copied.
    if (!args.editable) {
        Edit1->setReadOnly(true);
        CheckBox1->setEnabled(false);
        CurrencyEdit6->setEnabled(false);
        bOk->hide();
    }
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
    (args.editable ? static_cast<QWidget *>(Edit1) : bCancel)->setFocus();
}

// Spaces and line breaks alone count as empty. The length is measured on the untrimmed text,
// because that is what gets stored.
bool Tsell_memo_frm::verify()
{
    const QString text = Edit1->toPlainText();
    if (text.trimmed().isEmpty()) {
        SellItemWarn(1004389, "Megnevezés kötelező!", Edit1);
        return false;
    }
    if (text.size() > MaxMemoLength) {
        AppMessageDlg(GetLangText(0, QStringLiteral("A megjegyzés legfeljebb %1 karakter lehet!"))
                          .arg(MaxMemoLength),
                      mtWarning, mbOK);
        Edit1->setFocus();
        return false;
    }
    return true;
}

void Tsell_memo_frm::bOkClick()
{
    if (!verify())
        return;
    // A line with a negative id is not written to the voucher; it goes back to the caller in the
    // arguments alone.
    if (m_args.tempItemId >= 0) {
        Tdata_mod *dm = Tdata_mod::Instance();
        TMoveTempItem item;
        item.itemNo = CurrencyEdit6->value();
        item.memo = Edit1->toPlainText();
        // The stored flag is the opposite of the box: ticked stores an empty value, not ticked
        // stores "y" to hide the line from the list.
        item.lstHide = CheckBox1->isChecked() ? QString() : QStringLiteral("y");
        item.originalId = m_args.originalItemId;
        item.locator1 = m_args.orderNo;
        item.tender = m_args.tenderId;
        int id = m_args.tempItemId;
        try {
            // A refused write leaves the form open with the text in it. The arguments are filled
            // only further down, so the caller's memo is unchanged until the line has been stored.
            if (!dm || !dm->WriteMoveTempItem1Short(id, m_args.tempHeadId, inv::kItemMemo, item))
                return;
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            return;
        }
        m_args.tempItemId = id;
    }
    m_args.memo = Edit1->toPlainText();
    m_args.toList = CheckBox1->isChecked();
    accept();
}

bool EditSellMemo(QWidget *owner, TSellMemoArgs &args)
{
    Tsell_memo_frm form(args, owner);
    return form.exec() == QDialog::Accepted;
}

bool EditSellMemoLine(QWidget *owner, int tempHeadId, int itemNo, const QString &memo, bool toList, int &tempItemId,
                      bool editable)
{
    TSellMemoArgs args;
    args.tempHeadId = tempHeadId;
    args.itemNo = itemNo;
    args.memo = memo;
    args.toList = toList;
    args.tempItemId = tempItemId;
    args.editable = editable;
    const bool written = EditSellMemo(owner, args);
    // Copied back in either case: after OK it is the id of the written row, after Cancel still the
    // one that came in.
    tempItemId = args.tempItemId;
    return written;
}

// ---------------------------------------------------------------------------------------
// Deposit to offset

Tnew_deposit_frm::Tnew_deposit_frm(const QString &caption, Decimal startAmount, QWidget *owner)
    : TZForm(owner), m_start(startAmount)
{
    SetName(QStringLiteral("new_deposit_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Beszámítandó előleg")));
    ZLabel1 = new QLabel(caption, this);
    ZLabel1->setObjectName(QStringLiteral("ZLabel1"));
    ZCurrencyEdit1 = SellItemEdit(this, "ZCurrencyEdit1");
    // The original amount is there for comparison only. The second field starts with the same
    // amount, so OK without typing carries the whole deposit over.
    ZCurrencyEdit1->setEnabled(false);
    ZCurrencyEdit1->setText(inv::AmountEditText(startAmount, 2));
    ZCurrencyEdit2 = SellItemEdit(this, "ZCurrencyEdit2");
    ZCurrencyEdit2->setText(inv::AmountEditText(startAmount, 2));
    bOk = inv::NewButton(this, "bOk", 1000582, "&Rendben");
    bCancel = inv::NewButton(this, "bCancel", 1000583, "&Mégsem");
    auto *form = new QFormLayout;
    form->addRow(ZLabel1);
    form->addRow(GetLangText(0, QStringLiteral("Az eredeti előleg értéke")), ZCurrencyEdit1);
    form->addRow(GetLangText(0, QStringLiteral("Az átvitt előleg értéke")), ZCurrencyEdit2);
    qiro::invoicing::LayOutFormAndButtons(this, form, bOk, bCancel);
    // textEdited does not fire on setText(), so putting the original amount back in the handler
    // does not call the handler again.
    connect(ZCurrencyEdit2, &QLineEdit::textEdited, this, [this] { ZCurrencyEdit2Change(); });
    connect(bOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
    ZCurrencyEdit2->setFocus();
}

// Runs at each keystroke and uses only the capped mark; the amount itself is worked out in
// AskDepositAmount(). With an original of 100, typing 150 brings the message and puts 100 back.
void Tnew_deposit_frm::ZCurrencyEdit2Change()
{
    bool capped = false;
    inv::DepositOffsetAmount(m_start, Decimal::FromString(ZCurrencyEdit2->text()), &capped);
    if (capped) {
        AppMessageDlg(GetLangText(1004542, QStringLiteral("Az átvitt érték nem lehet nagyobb az eredetinél!")),
                      mtWarning, mbOK);
        ZCurrencyEdit2->setText(inv::AmountEditText(m_start, 2));
    }
}

// Cancel gives back the starting amount, so the caller cannot tell it from an unchanged OK. The
// confirmed text goes through the same limit as during typing, so both follow one rule.
Decimal AskDepositAmount(QWidget *owner, const QString &caption, Decimal startAmount)
{
    Tnew_deposit_frm form(caption, startAmount, owner);
    if (form.exec() != QDialog::Accepted)
        return startAmount;
    return inv::DepositOffsetAmount(startAmount, Decimal::FromString(form.ZCurrencyEdit2->text()));
}
