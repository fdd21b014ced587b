/*
 * Collects the terms of a percentage credit for one buyer and hands them to the server in a single
 * call; no credit amount is worked out on this side. ShowGroupCreditInvoice checks the right,
 * keeps to one open dialog through Current and runs it modally. The constructor fills the lists
 * first and connects the signals afterwards. Choosing a booking code preselects the cost place and
 * the VAT code, and the VAT code in turn decides the shown rate. b_generationClick tests the
 * inputs in a fixed order, packs them into one JSON document and closes the dialog once the call
 * has succeeded.
 */
#include "invoicing/other/groupcredit.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "service/jogcim.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace inv = qiro::invoicing;
namespace md = qiro::masterdata;

TFrmgroup_credit_invoice *TFrmgroup_credit_invoice::Current = nullptr;

namespace {

QString gcAmount(double value)
{
    return qiro::AmountText(value, 2);
}

} // namespace

TFrmgroup_credit_invoice::TFrmgroup_credit_invoice(int customerId, int tempHeadId, QWidget *owner)
    : TZForm(owner), cus_id(customerId), head_id(tempHeadId)
{
    // Registered before anything else is built, so a ShowGroupCreditInvoice call made while this
    // form is alive finds it and raises it.
    Current = this;
    SetName(QStringLiteral("Frmgroup_credit_invoice"));
    setWindowTitle(GetLangText(0, QStringLiteral("Csoportos jóváírás generálása")));
    // The title's description and its VAT rate are shown, never typed: soft-disabled.
    const auto line = [this](const char *name, bool readOnly) {
        auto *e = new TZEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetSoftDisabled(readOnly);
        return e;
    };
    date_from = new TZDateEdit(this);
    date_from->setObjectName(QStringLiteral("date_from"));
    date_to = new TZDateEdit(this);
    date_to->setObjectName(QStringLiteral("date_to"));
    b_date_selection = inv::NewButton(this, "b_date_selection", 0, "&---");
    e_booking_code = line("e_booking_code", false);
    e_booking_codeButton = new QToolButton(this);
    e_booking_codeButton->setObjectName(QStringLiteral("e_booking_codeButton"));
    e_booking_codeButton->setText(QStringLiteral("..."));
    e_booking_description = line("e_booking_description", true);
    e_booking_description->setMaxLength(60);
    dbc_costcover = new QComboBox(this);
    dbc_costcover->setObjectName(QStringLiteral("dbc_costcover"));
    lc_vat_code = new QComboBox(this);
    lc_vat_code->setObjectName(QStringLiteral("lc_vat_code"));
    ne_taxrate = line("ne_taxrate", true);
    discount = line("discount", false);
    prefix = new QListWidget(this);
    prefix->setObjectName(QStringLiteral("prefix"));
    // b_generationClick does not consult these marks but tests each value itself, so a newly
    // required field needs a test there as well.
    for (QWidget *required : std::initializer_list<QWidget *>{date_from, date_to, e_booking_code, dbc_costcover,
                                                             lc_vat_code, discount})
        inv::MarkRequired(required);
    b_generation = inv::NewButton(this, "b_generation", 0, "Generálás");
    b_generation->setDefault(true);
    kilepbtn = inv::NewButton(this, "kilepbtn", 0, "Kilép");

    auto *dates = new QHBoxLayout;
    dates->addWidget(date_from);
    dates->addWidget(date_to);
    dates->addWidget(b_date_selection);
    auto *code = new QHBoxLayout;
    code->addWidget(e_booking_code);
    code->addWidget(e_booking_codeButton);
    code->addWidget(e_booking_description, 1);
    auto *form = new QFormLayout;
    form->addRow(GetLangText(0, QStringLiteral("Dátumtól")) + QStringLiteral(" - ") +
                     GetLangText(0, QStringLiteral("Dátumig")),
                 dates);
    form->addRow(GetLangText(0, QStringLiteral("Jogcím")), code);
    form->addRow(GetLangText(0, QStringLiteral("Költséghely")), dbc_costcover);
    form->addRow(GetLangText(0, QStringLiteral("ÁFA kód")), lc_vat_code);
    form->addRow(GetLangText(0, QStringLiteral("ÁFA %")), ne_taxrate);
    form->addRow(GetLangText(0, QStringLiteral("Engedmény %")), discount);
    form->addRow(GetLangText(0, QStringLiteral("Prefixek")), prefix);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_generation);
    buttons->addWidget(kilepbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    inv::FillComboFromQuery(dbc_costcover,
                            QStringLiteral("select costcover_id, name from costcover where deleted is null order by "
                                           "costcover_code"),
                            "COSTCOVER_ID", "NAME", true);
    // tax_value is neither the key nor the label here; showTaxRate reads it from the row kept with
    // the entry. Without it in the query the shown and the sent rate would both be 0.
    inv::FillComboFromQuery(lc_vat_code,
                            QStringLiteral("select tax_id, code, tax_value from taxcode where deleted is null order by "
                                           "tax_id"),
                            "TAX_ID", "CODE", true);
    // The site's prefix condition is spliced into the SQL text because it is a piece of SQL
    // itself, while the language goes in as a bound value.
    for (const QVariantMap &row : md::RegisterQueryRows(
             QStringLiteral("select p.prefix_value, nvl(paramsname('PREFIX', :langid, p.prefix_id), p.description) "
                            "description from prefix p where p.in_out = 2 and %1 and p.deleted is null and "
                            "p.can_select is null order by p.prefix_value")
                 .arg(inv::InvoicePrefixCondition(QStringLiteral("p"))),
             {{QStringLiteral("langid"), md::RegisterLanguageId()}})) {
        const QString value = row.value(QStringLiteral("PREFIX_VALUE")).toString();
        auto *item = new QListWidgetItem(value + QStringLiteral("; ") + row.value(QStringLiteral("DESCRIPTION")).toString(),
                                         prefix);
        // The bare prefix is kept apart from the label: an entry shown as "A; Domestic" must reach
        // the server as A alone.
        item->setData(Qt::UserRole, value);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    ApplyDateIntervalPreset(date_from, date_to, date_preset);

    connect(b_date_selection, &QPushButton::clicked, this, [this] { b_date_selectionClick(); });
    connect(e_booking_codeButton, &QToolButton::clicked, this, [this] { e_booking_codeButtonClick(); });
    // Connected after the lists are filled, so the filling itself does not run showTaxRate; the
    // rate appears with the first change of the selection.
    connect(lc_vat_code, &QComboBox::currentIndexChanged, this, [this] { lc_vat_codeExit(); });
    connect(discount, &QLineEdit::editingFinished, this, [this] { discountExit(); });
    connect(b_generation, &QPushButton::clicked, this, [this] { b_generationClick(); });
    connect(kilepbtn, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

TFrmgroup_credit_invoice::~TFrmgroup_credit_invoice()
{
    // The pointer is cleared only if it still refers to this form, since a form constructed later
    // would have put itself there.
    if (Current == this)
        Current = nullptr;
}

// Gives the discount as a percentage number. A result of 0 stands for "no discount given", both in
// discountExit and in the test before generation.
double TFrmgroup_credit_invoice::discountValue() const
{
    return qiro::ReadNumberText(discount->text());
}

// Takes the rate from the row stored beside the key of the selected VAT code. With no stored row
// the map is empty and the rate becomes 0. The text written here is read back by
// b_generationClick, so the rate on the screen is the one that is sent.
void TFrmgroup_credit_invoice::showTaxRate()
{
    const QVariantMap row = lc_vat_code->currentData(Qt::UserRole + 1).toMap();
    // The rate is a whole percentage.
    ne_taxrate->setText(gcAmount(std::trunc(row.value(QStringLiteral("TAX_VALUE")).toDouble())));
}

void TFrmgroup_credit_invoice::b_date_selectionClick()
{
    ShowDateIntervalDialog(windowTitle(), date_from, date_to, date_preset);
}

void TFrmgroup_credit_invoice::e_booking_codeButtonClick()
{
    QString code = e_booking_code->text().trimmed().toUpper(), name;
    int index = 0, chosen = book_id;
    // The chooser works on local copies, so a cancelled or empty choice leaves book_id and both
    // text fields as they were.
    if (!ChooseJogcim(this, code, name, 2, QStringLiteral("0"), 1, nullptr, index, chosen) || chosen <= 0)
        return;
    // The focus is noted before the fields are changed and is moved on only if it stood in the
    // code field; a user working elsewhere is not pulled away.
    const bool hadFocus = e_booking_code->hasFocus();
    book_id = chosen;
    e_booking_code->setText(code);
    e_booking_description->setText(name);
    const QList<QVariantMap> rows = md::RegisterQueryRows(
        QStringLiteral("select b.costcover_id, b.def_tax_id tax_id from inv_booking_codes b where b.book_id = :id"),
        {{QStringLiteral("id"), book_id}});
    if (!rows.isEmpty()) {
        inv::SelectByKey(dbc_costcover, rows.first().value(QStringLiteral("COSTCOVER_ID")));
        inv::SelectByKey(lc_vat_code, rows.first().value(QStringLiteral("TAX_ID")));
    }
    // Called directly because currentIndexChanged is not emitted when the selection ends up on the
    // same index, nor when the query returned no row.
    showTaxRate();
    if (hadFocus)
        dbc_costcover->setFocus();
}

void TFrmgroup_credit_invoice::lc_vat_codeExit()
{
    showTaxRate();
}

void TFrmgroup_credit_invoice::discountExit()
{
    // This runs only once editing of the field has finished. The button can therefore still be
    // pressed before the discount was ever touched, which is why b_generationClick repeats the
    // test.
    b_generation->setEnabled(discountValue() != 0);
}

QString TFrmgroup_credit_invoice::QuotedPrefixList(const QStringList &prefixes)
{
    QStringList quoted;
    // Each prefix is taken by value because replace changes the string in place and the caller's
    // list must stay untouched. A and O'B become 'A', 'O''B'.
    for (QString p : prefixes)
        quoted << u'\'' + p.replace(u'\'', QStringLiteral("''")) + u'\'';
    return quoted.join(QStringLiteral(", "));
}

void TFrmgroup_credit_invoice::b_generationClick()
{
    // Shows one warning and puts the focus on the field at fault. Of the fallback texts used
    // below, only the discount one contains %s, so the replacement leaves the others as they are.
    const auto refuse = [](int id, const char *text, QWidget *focus) {
        AppMessageDlg(GetLangText(id, QString::fromUtf8(text))
                          .replace(QStringLiteral("%s"), GetLangText(0, QStringLiteral("Engedmény %"))),
                      mtWarning, mbOK);
        focus->setFocus();
    };
    // The test is on the chosen id and not on the text of the field: while no code has been picked
    // through the chooser, a code merely typed in is refused.
    if (book_id <= 0)
        return refuse(1004388, "Jogcím kötelező!", e_booking_code);
    if (dbc_costcover->currentData().toInt() <= 0)
        return refuse(1004550, "Költséghely megadása kötelező!", dbc_costcover);
    // Only 0 counts as "not chosen" here, and missing data also converts to 0. A negative tax_id
    // would pass, whereas the cost place above must be positive.
    if (lc_vat_code->currentData().toInt() == 0)
        return refuse(1008041, "ÁFA kód megadása kötelező!", lc_vat_code);
    if (discountValue() == 0)
        return refuse(1012399, "Nincs %s megadva!", discount);
    if (!date_from->HasDateText())
        return refuse(1005319, "A dátum megadása kötelező!", date_from);
    if (!date_to->HasDateText())
        return refuse(1005319, "A dátum megadása kötelező!", date_to);
    QStringList ticked;
    for (int i = 0; i < prefix->count(); ++i)
        if (prefix->item(i)->checkState() == Qt::Checked)
            ticked << prefix->item(i)->data(Qt::UserRole).toString();
    // Without a prefix the server would get a lone quote: one must be ticked.
    if (ticked.isEmpty())
        return refuse(0, "Legalább egy prefixet ki kell választani!", prefix);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    QVariant doc;
    JsonNewObject(doc);
    // An invalid QTime beside a valid date makes QDateTime use midnight, so both ends of the
    // period are sent as the start of their day.
    JsonPut(doc, QStringLiteral("pdate_from"), QDateTime(qiro::ToQDate(date_from->Date()), QTime()));
    JsonPut(doc, QStringLiteral("pdate_to"), QDateTime(qiro::ToQDate(date_to->Date()), QTime()));
    // The discount goes in as typed, not reformatted: 10 with the description Bonus gives "10%
    // Bonus".
    JsonPut(doc, QStringLiteral("pDESCRIPTION"),
            discount->text().trimmed() + QStringLiteral("%  ") + e_booking_description->text());
    JsonPut(doc, QStringLiteral("pdiscount"), discountValue());
    JsonPut(doc, QStringLiteral("pbook_id"), book_id);
    JsonPut(doc, QStringLiteral("pTAX_ID"), lc_vat_code->currentData().toInt());
    JsonPut(doc, QStringLiteral("pcostcover"), dbc_costcover->currentData().toInt());
    JsonPut(doc, QStringLiteral("pcus_id"), cus_id);
    JsonPut(doc, QStringLiteral("pheadid"), head_id);
    // The VAT rate is sent as a fraction and the discount as a percentage: a shown 27 goes out as
    // 0.27, while a discount of 10 stays 10.
    JsonPut(doc, QStringLiteral("pvat_percent"), qiro::ReadNumberText(ne_taxrate->text()) / 100);
    JsonPut(doc, QStringLiteral("pprefix"), QuotedPrefixList(ticked));
    try {
        dm->GetAppSession()->Call(QStringLiteral("invoice_document.insert_inv_item_group_credit"), {doc});
    } catch (const std::exception &e) {
        // After a failed call the dialog stays open with everything still filled in, so the user
        // can correct the input and start again.
        md::ShowRegisterError(this, e);
        return;
    }
    // Success also ends in reject(), so the result of exec() does not tell a generated credit from
    // a cancelled dialog; ShowGroupCreditInvoice ignores it.
    reject();
}

void ShowGroupCreditInvoice(int customerId, int tempHeadId, QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("inv_edit")))
        return;
    // An open dialog is only brought to the front and keeps its own buyer and voucher; the ids
    // passed to this call are dropped.
    if (TFrmgroup_credit_invoice::Current) {
        TFrmgroup_credit_invoice::Current->raise();
        return;
    }
    // The form lives on the stack for the length of exec(), so its destructor has cleared Current
    // by the time this function returns.
    TFrmgroup_credit_invoice form(customerId, tempHeadId, owner);
    form.exec();
}
