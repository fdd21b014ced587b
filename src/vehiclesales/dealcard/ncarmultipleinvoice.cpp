/*
 * Collects one set of invoice terms in a dialog and applies it to a list of vehicle deals.
 * ExecMultipleInvoiceDialog runs the form and, once CheckEntries has let it close, returns the
 * terms as a JSON document. InvoiceNcarDeals then sends that document to the server once for each
 * eligible deal, with the deal's id filled in, and shows one result per deal. Inside the form the
 * fields drive each other: the invoice date sets the performance date and the deadline, and the
 * performance date and the currency set the rate. FSettingUp silences the change handlers while
 * code writes to the fields itself.
 */
#include "vehiclesales/dealcard/ncarmultipleinvoice.h"
#include "base/datetext.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "vehiclesales/dealcard/bulk/ncarexecmultiplecmd.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

QString miText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Callers test isValid() on the result before they calculate with it.
QDate dayOf(TZDateEdit *e)
{
    return qiro::ToOptionalQDate(e->Date());
}

// An invalid day is written as NoDate, so a date calculated from an invalid one can be passed in
// without a check.
void setDay(TZDateEdit *e, const QDate &d)
{
    e->SetDate(d.isValid() ? qiro::ToDateTime(d) : NoDate);
}

QVariantMap firstRow(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    return qiro::masterdata::RegisterQueryRow(sql, params);
}

} // namespace

Tncar_exec_multiple_invoice::Tncar_exec_multiple_invoice(QWidget *owner, bool deposit) : TZForm(owner), FDeposit(deposit)
{
    SetName(QStringLiteral("ncar_exec_multiple_invoice"));
    setWindowTitle(miText(0, "Jármű többes műveletek"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto date = [this](const char *name) {
        auto *e = new TZDateEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    cdb_paytype = new TZDBLookupComboBox(this);
    cdb_paytype->setObjectName(QStringLiteral("cdb_paytype"));
    cdb_paytype->SetKeyField(QStringLiteral("PAYTYPE_ID"));
    cdb_paytype->SetListField(QStringLiteral("DESCRIPTION"));
    cdb_paytype->SetListSource(m_lists.Add(QStringLiteral(
        "select paytype_id, description, ptype_type, def_deadline from paytype where deleted is null order by paytype_id")));
    lb_paytype = label("lb_paytype", miText(0, "&Fizetési mód"));
    d_dedal_d = date("d_dedal_d");
    lb_dedal_d = label("lb_dedal_d", miText(0, "Fizetési határidő"));
    de_create_d = date("de_create_d");
    lb_create_d = label("lb_create_d", miText(0, "Számla &kelte"));
    de_perform_d = date("de_perform_d");
    lb_perform_d = label("lb_perform_d", miText(0, "Telj.dátum"));
    de_vat_date = date("de_vat_date");
    lb_vat_date = label("lb_vat_date", miText(0, "Áfa dátum"));
    cdb_invoice_currency = new TZDBLookupComboBox(this);
    cdb_invoice_currency->setObjectName(QStringLiteral("cdb_invoice_currency"));
    cdb_invoice_currency->SetKeyField(QStringLiteral("CURRENCY_ID"));
    cdb_invoice_currency->SetListField(QStringLiteral("NAME"));
    cdb_invoice_currency->SetListSource(m_lists.Add(
        QStringLiteral("select currency_id, name, iso_code from currency where deleted is null order by currency_id")));
    lb_invoice_currency = label("lb_invoice_currency", miText(0, "Számlázás devizanem"));
    cue_invoice_currency_rate = new TZCurrencyEdit(this);
    cue_invoice_currency_rate->setObjectName(QStringLiteral("cue_invoice_currency_rate"));
    cue_invoice_currency_rate->SetDecimalPlaces(6);
    lb_invoice_currency_rate = label("lb_invoice_currency_rate", miText(0, "Árfolyam"));
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    form->addRow(lb_paytype, cdb_paytype);
    form->addRow(lb_create_d, de_create_d);
    form->addRow(lb_perform_d, de_perform_d);
    form->addRow(lb_vat_date, de_vat_date);
    form->addRow(lb_dedal_d, d_dedal_d);
    form->addRow(lb_invoice_currency, cdb_invoice_currency);
    form->addRow(lb_invoice_currency_rate, cue_invoice_currency_rate);
    form->addRow(label("lb_memo", miText(0, "Egyéb adatok")), e_memo);
    layout->addLayout(form);

    pnlPreInvoiceParams = new QWidget(this);
    pnlPreInvoiceParams->setObjectName(QStringLiteral("pnlPreInvoiceParams"));
    auto *deposits = new QFormLayout(pnlPreInvoiceParams);
    cue_deposit_inv_amount = new TZCurrencyEdit(pnlPreInvoiceParams);
    cue_deposit_inv_amount->setObjectName(QStringLiteral("cue_deposit_inv_amount"));
    lb_deposit_inv_amount = new QLabel(miText(0, "Most fizetendő előleg"), pnlPreInvoiceParams);
    chk_deposit_inv_with_full_amount = new QCheckBox(miText(0, "Teljes összeg"), pnlPreInvoiceParams);
    chk_deposit_inv_with_full_amount->setObjectName(QStringLiteral("chk_deposit_inv_with_full_amount"));
    chk_deposit_inv_with_full_amount->setToolTip(miText(0, "Előlegek beszámítása a szerződés devizanemében történik"));
    deposits->addRow(lb_deposit_inv_amount, cue_deposit_inv_amount);
    deposits->addRow(chk_deposit_inv_with_full_amount);
    layout->addWidget(pnlPreInvoiceParams);
    // The deposit fields are created in both modes and merely hidden for final invoices, so the
    // handlers and BuildDocument can use their pointers without a null check.
    pnlPreInvoiceParams->setVisible(deposit);

    auto *buttons = new QHBoxLayout;
    btnOk = new TZButton(miText(0, "Számlák elkészítése"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new TZButton(miText(0, "&Mégsem"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cdb_paytype, &TZDBLookupControl::OnKeyValueChanged, this, [this] { cdb_paytypeChange(); });
    connect(cdb_invoice_currency, &TZDBLookupControl::OnKeyValueChanged, this, [this] { LookUpRate(false); });
    // textChanged fires at each edit of the text, including changes made by code, while OnExit
    // comes when the field is left. What depends on a date is split between the two: the
    // performance date and the rate follow at once, the deadline and the VAT date wait for the
    // exit.
    connect(de_create_d, &QLineEdit::textChanged, this, [this] { de_create_dChange(); });
    connect(de_create_d, &TZDateEdit::OnExit, this, [this] { de_create_dExit(); });
    connect(de_perform_d, &QLineEdit::textChanged, this, [this] { de_perform_dChange(); });
    connect(de_perform_d, &TZDateEdit::OnExit, this, [this] { de_perform_dExit(); });
    connect(d_dedal_d, &TZDateEdit::OnExit, this, [this] { d_dedal_dExit(); });
    connect(chk_deposit_inv_with_full_amount, &QCheckBox::toggled, this,
            [this] { chk_deposit_inv_with_full_amountClick(); });
    // Runs last because it fills the widgets created above. The signals are already connected by
    // now, which is why SetUp raises FSettingUp.
    SetUp();
}

Tncar_exec_multiple_invoice::~Tncar_exec_multiple_invoice()
{
    // Child widgets are deleted in the QWidget base destructor, after the members of this class
    // are gone. Detaching the lists here keeps the combo boxes from pointing at list sources that
    // no longer exist by then.
    cdb_paytype->SetListSource(nullptr);
    cdb_invoice_currency->SetListSource(nullptr);
}

void Tncar_exec_multiple_invoice::SetUp()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The rollback restores the flag on each way out. While it is set, the pay type, date change
    // and currency handlers return at once, so the starting values below do not trigger rate
    // lookups or overwrite one another.
    const QScopedValueRollback<bool> setting(FSettingUp, true);
    OpenLookupListQuiet(cdb_paytype);
    OpenLookupListQuiet(cdb_invoice_currency);
    // The server's date is preferred to the local clock. It is kept because LookUpRate returns to
    // this day when a newly entered date has no rate.
    FStartDate = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    for (TZDateEdit *e : {de_create_d, de_perform_d, de_vat_date})
        setDay(e, FStartDate);
    setDay(d_dedal_d, FStartDate.addDays(FDeadlineDays));
    // The default currency is filled in only if opening the list left no key selected. Its rate
    // has to be set by hand, since LookUpRate is silenced here.
    if (cdb_invoice_currency->KeyValue().toInt() <= 0 && dm) {
        cdb_invoice_currency->SetKeyValue(dm->DefaultCurrencyData().currency_id);
        cue_invoice_currency_rate->SetValue(1);
    }
    FPrevCurrencyId = cdb_invoice_currency->KeyValue().toInt();
}

void Tncar_exec_multiple_invoice::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // In deposit mode the amount gets the focus although it sits below the other fields, as
    // CheckEntries demands it or the full amount box in that mode.
    if (FDeposit)
        cue_deposit_inv_amount->setFocus();
    else
        cdb_paytype->setFocus();
}

void Tncar_exec_multiple_invoice::cdb_paytypeChange()
{
    if (FSettingUp)
        return;
    // The type and default deadline are read again by key. A field absent from the row reads as 0,
    // which leads to the second branch with a deadline of 0 days.
    const QVariantMap p = firstRow(QStringLiteral("select ptype_type, def_deadline from paytype where paytype_id = :pid"),
                                   {{QStringLiteral("pid"), cdb_paytype->KeyValue().toInt()}});
    if (p.value(QStringLiteral("PTYPE_TYPE")).toInt() == 1) {
        Tdata_mod *dm = Tdata_mod::Instance();
        // Type 1 resets the invoice date to today and makes the deadline the same day. Without the
        // flag, writing de_create_d would run de_create_dChange and overwrite the performance date
        // as well.
        const QScopedValueRollback<bool> setting(FSettingUp, true);
        setDay(de_create_d, dm ? dm->GetServerDateTime().date() : qiro::ClockToday());
        setDay(d_dedal_d, dayOf(de_create_d));
        FDeadlineDays = 0;
    } else {
        // The day count is remembered so that later changes of the invoice date can move the
        // deadline. With a default of 8, an invoice dated 10 March falls due on 18 March.
        FDeadlineDays = p.value(QStringLiteral("DEF_DEADLINE")).toInt();
        setDay(d_dedal_d, dayOf(de_create_d).addDays(FDeadlineDays));
    }
}

void Tncar_exec_multiple_invoice::de_create_dChange()
{
    if (FSettingUp)
        return;
    // Text that is not yet a valid date is ignored, so the performance date keeps its value during
    // typing. A valid one is copied, and that change in turn runs de_perform_dChange and looks up
    // the rate for the new day.
    const QDate d = dayOf(de_create_d);
    if (d.isValid())
        setDay(de_perform_d, d);
}

void Tncar_exec_multiple_invoice::de_create_dExit()
{
    const QDate d = dayOf(de_create_d);
    if (d.isValid())
        setDay(d_dedal_d, d.addDays(FDeadlineDays));
}

void Tncar_exec_multiple_invoice::de_perform_dChange()
{
    if (FSettingUp || !dayOf(de_perform_d).isValid())
        return;
    // The rate belongs to the performance date, so it is fetched again for the new day. Passing
    // true makes the date, not the currency, the field that is put back if there is no rate.
    LookUpRate(true);
}

void Tncar_exec_multiple_invoice::de_perform_dExit()
{
    const QDate d = dayOf(de_perform_d);
    // The VAT date follows the performance date each time that field is left, replacing a VAT date
    // entered earlier. An invalid performance date clears it too.
    setDay(de_vat_date, d);
    // isHidden is true only if the field itself was hidden, not because its window is not shown
    // yet. With no visible invoice date, the performance date stands in for it and the deadline is
    // counted from there.
    if (de_create_d->isHidden()) {
        setDay(de_create_d, d);
        setDay(d_dedal_d, d.addDays(FDeadlineDays));
    }
}

void Tncar_exec_multiple_invoice::d_dedal_dExit()
{
    const QDate created = dayOf(de_create_d), deadline = dayOf(d_dedal_d);
    // The reverse of the deadline calculation: a deadline typed by hand becomes the new distance.
    // For an invoice of 1 March and a deadline of 16 March it stores 15, so moving the invoice to
    // 5 March later gives 20 March.
    if (created.isValid() && deadline.isValid())
        FDeadlineDays = int(created.daysTo(deadline));
}

void Tncar_exec_multiple_invoice::chk_deposit_inv_with_full_amountClick()
{
    const bool full = chk_deposit_inv_with_full_amount->isChecked();
    // The full amount and a typed amount exclude each other. The amount is zeroed before the field
    // is disabled, so BuildDocument sends 0 together with the full amount flag.
    if (full && cue_deposit_inv_amount->Value() != 0)
        cue_deposit_inv_amount->SetValue(0);
    cue_deposit_inv_amount->setEnabled(!full);
}

// Sets the rate for the chosen currency on the performance date. fromDate tells which field caused
// the lookup, and so which one is reverted when no rate is found.
void Tncar_exec_multiple_invoice::LookUpRate(bool fromDate)
{
    if (FSettingUp)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currency = cdb_invoice_currency->KeyValue().toInt();
    if (!dm || currency <= 0) {
        FPrevCurrencyId = currency;
        return;
    }
    // The default currency needs no lookup, its rate is 1. For other currencies a result of 0
    // counts as no rate.
    double rate = 1;
    if (currency != dm->DefaultCurrencyData().currency_id) {
        QString name;
        dm->GetCurrencyIsoCode(currency, name);
        rate = dm->GetCurrencyRate(currency, QStringLiteral("N"), false, dayOf(de_perform_d), name);
    }
    if (rate != 0) {
        cue_invoice_currency_rate->SetValue(rate);
    } else {
        // The rate field is left alone on this path and the field that caused the lookup goes
        // back: the date to the starting day, or the currency to the last accepted one. The flag
        // stops the date's textChanged from starting another lookup from inside this one.
        const QScopedValueRollback<bool> setting(FSettingUp, true);
        if (fromDate) {
            setDay(de_perform_d, FStartDate);
            de_perform_d->setFocus();
        } else {
            const QSignalBlocker quiet(cdb_invoice_currency);
            cdb_invoice_currency->SetKeyValue(FPrevCurrencyId);
            cdb_invoice_currency->setFocus();
        }
    }
    // The key is read again instead of reusing the local variable, because the failure path may
    // have just put the earlier currency back.
    FPrevCurrencyId = cdb_invoice_currency->KeyValue().toInt();
}

// Checks the entries in a fixed order and stops at the first failure, so the user gets one message
// at a time with the focus on the field to correct.
bool Tncar_exec_multiple_invoice::CheckEntries()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Always returns false, so a check can report and leave in one statement. The & that marks the
    // shortcut letter is removed from the caption: "&Fizetési mód" is shown as "Fizetési mód
    // kötelező!".
    const auto required = [](const QString &caption, QWidget *focus) {
        AppMessageDlg(FormatB(miText(2205198, "%s kötelező!"), {QString(caption).remove(u'&')}), mtWarning, mbOK);
        focus->setFocus();
        return false;
    };
    if (cdb_paytype->KeyValue().toInt() <= 0)
        return required(lb_paytype->text(), cdb_paytype);
    const std::pair<TZDateEdit *, QLabel *> dates[] = {
        {de_perform_d, lb_perform_d}, {de_vat_date, lb_vat_date}, {de_create_d, lb_create_d}, {d_dedal_d, lb_dedal_d}};
    for (const auto &[edit, caption] : dates)
        if (!dayOf(edit).isValid())
            return required(caption->text(), edit);
    // A deposit invoice needs either the full amount box or an amount other than 0; for final
    // invoices the hidden fields are not checked.
    if (FDeposit && !chk_deposit_inv_with_full_amount->isChecked() && cue_deposit_inv_amount->Value() == 0)
        return required(lb_deposit_inv_amount->text(), cue_deposit_inv_amount);
    if (cdb_invoice_currency->KeyValue().toInt() <= 0 || cue_invoice_currency_rate->Value() == 0)
        return required(lb_invoice_currency->text() + QStringLiteral(" / ") + lb_invoice_currency_rate->text(),
                        cdb_invoice_currency);
    // The closing dates, the system parameter and the server time below all come from the data
    // module, so without it the entries are refused, with no message.
    if (!dm)
        return false;
    // Returns true when the day is blocked. The closing day itself is included: with a closing on
    // 31 March, 31 March is refused and 1 April passes. An invalid closing date means there is no
    // limit.
    const auto closed = [](const QDateTime &closing, const QDate &day, QLabel *caption, QWidget *focus) {
        if (!closing.isValid() || day > closing.date())
            return false;
        AppMessageDlg(FormatB(miText(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)"),
                              {caption->text().remove(u'&'), qiro::ShortDateText(closing.date())}),
                      mtWarning, mbOK);
        focus->setFocus();
        return true;
    };
    if (closed(dm->CloseDateOutInv(), dayOf(de_perform_d), lb_perform_d, de_perform_d) ||
        closed(dm->CloseDateOutInv(), dayOf(de_vat_date), lb_vat_date, de_vat_date))
        return false;
    const int maxDiff = dm->GetSysParamInt(QStringLiteral("max_date_diff"));
    // Midnight of the performance day is compared with the current server time plus the allowed
    // days. With a limit of 0 at 14:00, today passes since its midnight is past, while tomorrow's
    // midnight is later than 14:00 today and is refused.
    if (QDateTime(dayOf(de_perform_d), QTime()) > dm->GetServerDateTime().addDays(maxDiff)) {
        AppMessageDlg(FormatB(miText(1011441, "A bizonylat dátuma nem lehet mai nap + %s napnál nagyobb!(\"Maximális "
                                              "bizonylat dátum eltérés a aktuális rendszerdátumtól felfelé\" "
                                              "rendszerkapcsoló)"),
                              {QString::number(maxDiff)}),
                      mtWarning, mbOK);
        de_perform_d->setFocus();
        return false;
    }
    return true;
}

// Turns the fields into the document sent to the server, with flags as "Y" or "N" and dates in ISO
// form such as 2024-03-10. It does no checking of its own and relies on CheckEntries having
// passed.
QVariant Tncar_exec_multiple_invoice::BuildDocument() const
{
    const auto iso = [](TZDateEdit *e) { return dayOf(e).toString(Qt::ISODate); };
    QVariant doc;
    JsonNewObject(doc);
    // Left empty because the terms are shared by all deals; InvoiceNcarDeals writes the id of each
    // deal here.
    JsonPut(doc, QStringLiteral("transaction_guid"), QString());
    JsonPut(doc, QStringLiteral("transaction_type"), 1);
    JsonPut(doc, QStringLiteral("transaction_is_deposit_inv"), FDeposit ? QStringLiteral("Y") : QStringLiteral("N"));
    JsonPut(doc, QStringLiteral("invoice_amount_rounding"), QStringLiteral("N"));
    // For a final invoice the amount is sent as 0 and the full amount flag below as "N", whatever
    // the hidden fields hold.
    JsonPut(doc, QStringLiteral("deposit_inv_amount"), FDeposit ? cue_deposit_inv_amount->Value() : 0.0);
    JsonPut(doc, QStringLiteral("deposit_inv_with_full_amount"),
            FDeposit && chk_deposit_inv_with_full_amount->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    JsonPut(doc, QStringLiteral("deposit_in_contract_currency"), QStringLiteral("N"));
    JsonPut(doc, QStringLiteral("invoice_currency_id"), cdb_invoice_currency->KeyValue().toInt());
    JsonPut(doc, QStringLiteral("payment_method_id"), cdb_paytype->KeyValue().toInt());
    JsonPut(doc, QStringLiteral("delivery_date"), iso(de_perform_d));
    JsonPut(doc, QStringLiteral("vat_date"), iso(de_vat_date));
    JsonPut(doc, QStringLiteral("document_date"), iso(de_create_d));
    JsonPut(doc, QStringLiteral("payment_deadline_date"), iso(d_dedal_d));
    JsonPut(doc, QStringLiteral("invoice_memo"), e_memo->text());
    return doc;
}

void Tncar_exec_multiple_invoice::btnOkClick()
{
    if (CheckEntries())
        accept();
}

bool ExecMultipleInvoiceDialog(QVariant &document, bool deposit)
{
    Tncar_exec_multiple_invoice dialog(QApplication::activeWindow(), deposit);
    // On cancel the caller's document is left unchanged. On accept it is built while the dialog
    // still exists, as the values are read straight from its widgets.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    document = dialog.BuildDocument();
    return true;
}

// Handles the deals one after another and returns one result for each row, in the order of the
// rows. Without a data module the list is empty and no result window appears.
QVariantList InvoiceNcarDeals(QWidget *owner, const QList<TNcarBulkInvoiceRow> &rows, const QVariant &document,
                              bool deposit)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariantList results;
    if (!dm)
        return results;
    QString userName;
    dm->GetUserNameById(dm->LoggedUserData().id, QString(), userName);
    const QString task = deposit ? miText(0, "Előlegszámla készítés") : miText(0, "Végszámla készítés");
    for (const TNcarBulkInvoiceRow &row : rows) {
        QStringList errors;
        QString number;
        // A deposit invoice is allowed in states 0 to 3, a final invoice in state 3 only. A deal
        // in state 2 can thus get a deposit invoice but is refused a final one.
        const bool stateFits = deposit ? row.state >= 0 && row.state <= 3 : row.state == 3;
        if (!stateFits)
            errors << miText(4200296, "A művelet nem engedélyezett (vevői státusz megkötés miatt)");
        // Checked even if the state has already failed, so a deal can report both reasons. Spaces
        // around the site codes do not count as a difference.
        if (row.siteCode.trimmed() != dm->OwnSiteData().code.trimmed())
            errors << miText(4200295, "A művelet nem engedélyezett nem saját telephelyi karton esetén!");
        // A deal that failed a check above is not sent to the server, but still gets its result
        // row below.
        if (errors.isEmpty()) {
            QVariant doc = document;
            JsonPut(doc, QStringLiteral("transaction_guid"), row.basicDataId);
            try {
                const QVariant reply = dm->GetAppSession()->Call(QStringLiteral("VehicleInterface.write_vehicle_invoice"),
                                                                 {doc});
                // The server can refuse a deal in two ways: with an error text in the reply,
                // handled here, or with an exception, caught below. Only a reply without an error
                // text is asked for the invoice number.
                const QString error = JsonReadStr(reply, QStringLiteral("error"), QString(), false);
                if (!error.isEmpty())
                    errors << error;
                else
                    number = JsonReadStr(reply, QStringLiteral("invoice_number"), QString(), false);
            } catch (const std::exception &e) {
                // A refused deal is its own failure; the others are still invoiced.
                errors << QString::fromUtf8(e.what());
            }
        }
        QVariantMap result{{QStringLiteral("order_number"), row.ownOrderNumber},
                           {QStringLiteral("date"), qiro::ClockNow()},
                           {QStringLiteral("user_name"), userName},
                           {QStringLiteral("task_name"), task}};
        result.insert(QStringLiteral("task_status"),
                      errors.isEmpty() ? miText(4200292, "Sikeres") : miText(4200294, "Sikertelen"));
        // A success is worded as a change of value, with the old value empty and the invoice
        // number as the new one. A failure lists its reasons, one on each line.
        result.insert(QStringLiteral("task_result"),
                      errors.isEmpty()
                          ? FormatB(miText(4200293, "Eredeti érték: \"%s\", Új érték: \"%s\""), {QString(), number})
                          : errors.join(u'\n'));
        results << result;
    }
    // Shown once, after the last deal, so successes and failures appear together; the caller gets
    // the same list back.
    ShowBulkOperationResults(owner, results, false);
    return results;
}
