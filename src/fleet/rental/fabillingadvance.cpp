/*
 * Asks for the deposit of a lend and turns it into an invoice, with helpers for pay types,
 * deadlines, banks and closing dates beside it. MakeLendDeposit builds the dialog,
 * InitDepositInvoice fills it from settings, contract and booking code, and one of the two print
 * buttons then drives the rest. Both buttons first call WriteDepositTemp, which stores a temporary
 * voucher on the server, and then WriteInvoice, which has the server make the invoice from it. The
 * id of that voucher, m_tempId, is the shared state: above zero it means a voucher is held and
 * will be reused. Leaving the amount field or closing the window drops a held voucher.
 */
#include "fleet/rental/fabillingadvance.h"

#include "base/datetext.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/rpcmessage.h"
#include "controls/controlhelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "fleet/rental/fadatamod.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/sell/sellform.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/tempvoucherrecords.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro::fleet {

// The literal is decoded as UTF-8, which the accented Hungarian letters need; the id and this text
// travel together to GetLangText.
QString FaBillT(int id, const char *hungarian)
{
    return GetLangText(id, QString::fromUtf8(hungarian), true);
}

// The message comes first and the focus moves once it has been answered. A missing or disabled
// widget is skipped, so callers may pass a control that is closed at the moment.
void FaBillSay(const QString &text, QWidget *focus)
{
    AppMessageDlg(text, mtWarning, mbOK);
    if (focus && focus->isEnabled())
        focus->setFocus();
}

// Callers treat the result as possibly invalid: PaytypeChanged leaves the deadline alone then, and
// FaPerformAfterClose refuses it once there is a closing date.
QDate FaBillDate(TZDateEdit *e)
{
    return ToOptionalQDate(e->Date());
}

// Returns the list already open; the caller owns it and has to keep it alive as long as a data
// source points at it. Deleted pay types are left out, so a customer default that has since been
// deleted is not found by Locate later. A missing deadline is read as 0 days.
std::unique_ptr<TZRpcClientDBQuery> FaOpenPaytypes()
{
    auto paytypes = std::make_unique<TZRpcClientDBQuery>();
    paytypes->SetSession(TFaDataMod::Session());
    paytypes->SetSql({QStringLiteral("select paytype_id, description, ptype_type, coalesce(def_deadline, 0) "
                                     "def_deadline from paytype where deleted is null order by paytype_id")});
    paytypes->Open();
    return paytypes;
}

// The box belongs to its Qt parent, but the list stays with whoever made it. A null list gives a
// box with nothing to choose from. Because 0 is the null key, callers test for "nothing chosen"
// with KeyValue().toInt() <= 0.
TZDBLookupComboBox *FaLookupCombo(QWidget *parent, const char *name, TDataSource *list, const QString &key,
                                  const QString &shown)
{
    auto *combo = new TZDBLookupComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->SetKeyField(key);
    combo->SetListField(shown);
    combo->SetNullValue(0);
    combo->SetListSource(list);
    return combo;
}

TZDBLookupComboBox *FaPaytypeCombo(QWidget *parent, TDataSource *paytypes)
{
    return FaLookupCombo(parent, "dbc_paytype", paytypes, QStringLiteral("PAYTYPE_ID"), QStringLiteral("DESCRIPTION"));
}

// Moves the current row of the pay type list to the given type and reads the days from there. Say
// the customer's type is 3 with 30 days, and type 3 itself has 8: choosing 3 gives 30, or 8 when
// deadlineDefault is set. Choosing type 5 with 0 days gives 0 either way.
int FaPaytypeDeadline(TZRpcClientDBQuery *paytypes, int paytype, int customerPaytype, bool deadlineDefault,
                      int customerDays)
{
    if (paytype > 0 && paytypes->Locate(QStringLiteral("PAYTYPE_ID"), paytype, {}) &&
        (paytype != customerPaytype || deadlineDefault))
        return FaInt(paytypes, "DEF_DEADLINE");
    // Also reached when no pay type is chosen or the chosen one is not in the list.
    return customerDays;
}

// Works on the box's own list, whose current row moves to the chosen account. With no account, no
// currency, no list or no matching row there is nothing to compare, and the caller goes on.
bool FaChooseOtherCurrencyBank(TZDBLookupComboBox *bank, int currencyId)
{
    TDataSet *banks = bank->ListSource() ? bank->ListSource()->DataSet() : nullptr;
    const int chosen = bank->KeyValue().toInt();
    if (chosen <= 0 || currencyId <= 0 || !banks || !banks->Locate(QStringLiteral("BANK_ID"), chosen, {}))
        return false;
    const TField *kept = banks->FindField(QStringLiteral("DEVIZA"));
    // The question is the last operand, so it is asked only when the account has a currency and it
    // differs from the invoice's. Any answer but yes keeps the account.
    if (!kept || kept->IsNull() || kept->AsInteger() == currencyId ||
        AppMessageDlg(FaBillT(1012606, "A bankszámla devizaneme eltér a számla devizanemétől! Kiválaszt másik "
                                       "bankszámlát?"),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // PaytypeChanged may have closed the box because the pay type is not a transfer; it has to be
    // opened again or the user could not act on the answer just given.
    SoftEnableControl(true, bank);
    bank->setEnabled(true);
    bank->setFocus();
    return true;
}

// Without a closing date each date passes, even an empty one. With one, an empty date is refused
// like an early one.
bool FaPerformAfterClose(const QDate &date, const QString &caption, const QDateTime &closeDate, QWidget *focus)
{
    // Only the day of the closing moment counts. With a close on the 31st at noon, the 31st is
    // refused at any hour and the 1st of the next month passes.
    if (!closeDate.isValid() || (date.isValid() && date > closeDate.date()))
        return true;
    FaBillSay(FormatB(FaBillT(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)"),
                      {caption, qiro::ShortDateText(closeDate.date())}),
              focus);
    return false;
}

// Creates the controls, lays them out and connects the signals last. The window is not usable yet
// at the end: InitDepositInvoice has to succeed before exec().
Tfa_billing_advance::Tfa_billing_advance(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("fa_billing_advance"));
    setWindowTitle(FaBillT(2001209, "Kölcsönzés számlázása"));
    // The chain is query, data source, box; the query is kept as a member because
    // FaPaytypeDeadline and the pay type checks search it directly, apart from the box.
    m_paytypes = FaOpenPaytypes();
    m_paytypeSource = std::make_unique<TDataSource>();
    m_paytypeSource->SetDataSet(m_paytypes.get());
    dbc_paytype = FaPaytypeCombo(this, m_paytypeSource.get());
    // May be null; the bank and export type boxes then stay without a list.
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    dbc_bank = FaLookupCombo(this, "dbc_bank", lists ? lists->GetBankDS({}, {}, {}, QStringLiteral("*")) : nullptr,
                             QStringLiteral("BANK_ID"), QStringLiteral("NAME"));
    m_cuspay = new QLineEdit(this);
    m_cuspay->setObjectName(QStringLiteral("m_cuspay"));
    m_cuspay->setMaxLength(60);
    de_create = new TZDateEdit(this);
    de_create->setObjectName(QStringLiteral("de_create"));
    de_perform = new TZDateEdit(this);
    de_perform->setObjectName(QStringLiteral("de_perform"));
    de_deadline = new TZDateEdit(this);
    de_deadline->setObjectName(QStringLiteral("de_deadline"));
    l_prefix = new QLabel(this);
    l_prefix->setObjectName(QStringLiteral("l_prefix"));
    l_currency = new QLabel(this);
    l_currency->setObjectName(QStringLiteral("l_currency"));
    ce_advance = new TZCurrencyEdit(this);
    ce_advance->setObjectName(QStringLiteral("ce_advance"));
    ce_advance->SetDecimalPlaces(2);
    // Negative amounts are allowed on purpose of the range: GenerateClick handles a gross below
    // zero, and only exactly 0 is refused in WriteDepositTemp.
    ce_advance->SetMinValue(-1e12);
    ce_advance->SetMaxValue(1e12);
    export_type = new TZDBLookupComboBox(this);
    export_type->setObjectName(QStringLiteral("export_type"));
    export_type->SetKeyField(QStringLiteral("ID"));
    export_type->SetListField(QStringLiteral("DESCRIPTION"));
    export_type->SetNullValue(0);
    if (lists)
        export_type->SetListSource(lists->GetExportTypeDS(2));
    // The export type is the contract's, filled in InitDepositInvoice and handed on in the voucher
    // head, so the box is marked as closed.
    export_type->setProperty("SoftDisabled", true);
    btn_close = new QPushButton(FaBillT(1000037, "Bezár"), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    btn_szamlaz = new QPushButton(FaBillT(1004153, "Számlák generálása"), this);
    btn_szamlaz->setObjectName(QStringLiteral("btn_szamlaz"));
    btn_proforma = new QPushButton(FaBillT(1006024, "Nyomtatás"), this);
    btn_proforma->setObjectName(QStringLiteral("btn_proforma"));

    auto *form = new QFormLayout;
    form->addRow(FaBillT(9800021, "Fizetési mód"), dbc_paytype);
    form->addRow(FaBillT(9653001, "Bank"), dbc_bank);
    form->addRow(FaBillT(9800022, "Közlemény"), m_cuspay);
    form->addRow(FaBillT(9800023, "Kiállítás dátuma"), de_create);
    form->addRow(FaBillT(9800024, "Teljesítés dátuma"), de_perform);
    form->addRow(FaBillT(9800025, "Fizetési határidő"), de_deadline);
    form->addRow(FaBillT(9800026, "Bizonylat előtag"), l_prefix);
    auto *amount = new QHBoxLayout;
    amount->addWidget(ce_advance, 1);
    amount->addWidget(l_currency);
    form->addRow(FaBillT(1003505, "Előleg összege:"), amount);
    form->addRow(FaBillT(9800027, "Export típus"), export_type);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_proforma);
    buttons->addWidget(btn_szamlaz);
    buttons->addWidget(btn_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(dbc_paytype, &TZDBLookupControl::OnKeyValueChanged, this, [this] { PaytypeChanged(); });
    // A change of bank runs the same method, which puts the site's default account back when the
    // box has been emptied. It also works out the deadline again, so a deadline typed by hand
    // lasts only until the next change of pay type, bank or issue date.
    connect(dbc_bank, &TZDBLookupControl::OnKeyValueChanged, this, [this] { PaytypeChanged(); });
    // A voucher held after a pro-forma carries the amount it was written with. Dropping it here
    // makes the next WriteDepositTemp build a new one from the amount now in the field.
    connect(ce_advance, &TZCustomNumEdit::OnExit, this, [this] { ClearMoveTemp(); });
    // The performance date follows the issue date, and the deadline is counted from the issue
    // date, so both are renewed here. A different performance date has to be entered after this
    // one.
    connect(de_create, &TZCustomDateEdit::OnChange, this, [this] {
        de_perform->SetDate(de_create->Date());
        PaytypeChanged();
    });
    connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(btn_szamlaz, &QPushButton::clicked, this, [this] { GenerateClick(); });
    connect(btn_proforma, &QPushButton::clicked, this, [this] { ProformaClick(); });
    FinishCreate();
    resize(460, 360);
}

Tfa_billing_advance::~Tfa_billing_advance() = default;

// Runs once between construction and exec(). The settings are checked first, so a missing one
// stops before the database is asked; currency, customer and booking code follow. A false result
// leaves the dialog half filled, and MakeLendDeposit then drops it without showing it.
bool Tfa_billing_advance::InitDepositInvoice(int contractId, int lendId, double amount, int currencyId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    m_contractId = contractId;
    m_lendId = lendId;
    // The booking code later supplies the title, VAT code, cost centre and KSH id of the invoice
    // line, so nothing can be written without it.
    m_bookId = dm->GetSysParamInt(QStringLiteral("inv_booking_code_ELO_AFA_2"));
    if (m_bookId <= 0) {
        dm->ShowSysParamNotSet(QStringLiteral("inv_booking_code_ELO_AFA_2"));
        return false;
    }
    m_cashierNumber = dm->GetSysParamStr(QStringLiteral("rent_deposit_prefix_vat"));
    // Two settings can name the prefix. With the VAT flag on it is rent_deposit_prefix and the
    // cashier number may be empty; with the flag off it is deposit_prefix and an empty cashier
    // number stops the window.
    QString prefixParam = QStringLiteral("rent_deposit_prefix");
    if (!dm->GetSysParamFlag(QStringLiteral("deposith_with_vat"))) {
        prefixParam = QStringLiteral("deposit_prefix");
        if (m_cashierNumber.isEmpty()) {
            dm->ShowSysParamNotSet(QStringLiteral("rent_deposit_prefix_vat"));
            return false;
        }
    }
    const QString prefixValue = dm->GetSysParamStr(prefixParam);
    if (prefixValue.isEmpty()) {
        dm->ShowSysParamNotSet(prefixParam);
        return false;
    }
    TZRpcClientDBQuery q;
    q.SetSession(TFaDataMod::Session());
    // The prefix is read back from its table, not taken straight from the setting. If that leaves
    // m_prefix empty, the window still opens and WriteDepositTemp refuses to write.
    q.SetSql({QStringLiteral("select prefix_value, def_bank_id from prefix where prefix_value = :p and deleted is null")});
    TFaDataMod::SetParam(q, QStringLiteral("p"), prefixValue);
    q.Open();
    m_prefix = FaText(&q, "PREFIX_VALUE");
    dbc_bank->SetKeyValue(FaInt(&q, "DEF_BANK_ID"));
    l_prefix->setText(m_prefix);
    // The server's clock, not the workstation's, gives the starting dates and the day of the
    // exchange rate.
    const QDateTime now = dm->GetServerDateTime();
    de_create->SetDate(ToDateTime(now.date()));
    de_perform->SetDate(ToDateTime(now.date()));
    // A deposit of a lend in a foreign currency is invoiced in it, at the day's rate: the
    // amount asked for is the customer's, never read as home money.
    const TCurrencyData &home = dm->DefaultCurrencyData();
    // Zero or a negative id stands for the home currency, whose rate stays exactly 1. Later code
    // relies on that exact 1 to skip the conversion.
    m_currencyId = currencyId > 0 ? currencyId : home.currency_id;
    m_rate = 1;
    QString currencyName = home.currency_iso_code;
    if (m_currencyId != home.currency_id) {
        q.Close();
        q.SetSql({QStringLiteral("select iso_code from currency where currency_id = :c")});
        TFaDataMod::SetParam(q, QStringLiteral("c"), m_currencyId);
        q.Open();
        currencyName = FaText(&q, "ISO_CODE");
        m_rate = dm->GetCurrencyRate(m_currencyId, QStringLiteral("N"), false, now.date(), currencyName);
        // A rate of 0 means none was obtained; going on would turn the home amounts into nothing
        // usable.
        if (m_rate == 0)
            return false;
    }
    // A rate of 1 shows the currency name alone; any other adds the rate in parentheses after it.
    l_currency->setText(
        m_rate == 1 ? currencyName
                    : QStringLiteral("%1 (%2)").arg(currencyName, qiro::FixedNumberText(m_rate, 4)));

    q.Close();
    q.SetSql({QStringLiteral(
        "select c.cus_id, c.def_paytype_id, c.def_deadline, c.deadline_default, k.export_type, k.contract_number from "
        "fa_contract k join customer c on c.cus_id = k.cus_id where k.contract_id = :c")});
    TFaDataMod::SetParam(q, QStringLiteral("c"), contractId);
    q.Open();
    // The customer's defaults have to be in the members before the pay type box is set, because
    // PaytypeChanged compares the chosen type with them.
    m_customerId = FaInt(&q, "CUS_ID");
    m_defPaytype = FaInt(&q, "DEF_PAYTYPE_ID");
    m_defDeadline = FaInt(&q, "DEF_DEADLINE");
    // Only whether the column is filled counts, not what it holds.
    m_deadlineDefault = !FaField(&q, "DEADLINE_DEFAULT").isNull();
    m_contractNumber = FaText(&q, "CONTRACT_NUMBER");
    export_type->SetKeyValue(FaInt(&q, "EXPORT_TYPE"));
    dbc_paytype->SetKeyValue(m_defPaytype);
    // Called outright so that the deadline and the bank box are settled even if setting the key
    // above changed nothing, as with a customer who has no default pay type.
    PaytypeChanged();

    q.Close();
    // The left join keeps the booking code's row when it has no VAT code. TAX_VALUE is a
    // percentage, as the cash check in GenerateClick divides it by 100.
    q.SetSql({QStringLiteral("select b.def_ksh, b.costcover_id, b.def_tax_id, t.tax_value from inv_booking_codes b "
                             "left join taxcode t on t.tax_id = b.def_tax_id where b.book_id = :b")});
    TFaDataMod::SetParam(q, QStringLiteral("b"), m_bookId);
    q.Open();
    m_kshId = FaInt(&q, "DEF_KSH");
    m_costcoverId = FaInt(&q, "COSTCOVER_ID");
    m_taxId = FaInt(&q, "DEF_TAX_ID");
    m_taxRate = FaDecimal(&q, "TAX_VALUE").ToDouble();
    ce_advance->SetValue(amount);
    return true;
}

// Brings the deadline, the bank box and the default account in line with the current choices. It
// can be called repeatedly, since it works everything out from the controls and the customer's
// defaults.
void Tfa_billing_advance::PaytypeChanged()
{
    const int days = FaPaytypeDeadline(m_paytypes.get(), dbc_paytype->KeyValue().toInt(), m_defPaytype,
                                       m_deadlineDefault, m_defDeadline);
    const QDate created = FaBillDate(de_create);
    // Issued on the 10th with 8 days gives the 18th. An empty issue date leaves the old deadline
    // standing.
    if (created.isValid())
        de_deadline->SetDate(ToDateTime(created.addDays(days)));
    // A bank is named only for a transfer; the site's account stands where none is set.
    const int paytype = dbc_paytype->KeyValue().toInt();
    // Locate has to succeed before PTYPE_TYPE is read, otherwise the value would come from
    // whatever row was current.
    const bool transfer = paytype > 0 && m_paytypes->Locate(QStringLiteral("PAYTYPE_ID"), paytype, {}) &&
                          FaInt(m_paytypes.get(), "PTYPE_TYPE") == 2;
    SoftEnableControl(transfer, dbc_bank);
    // The default is filled in for other pay types too, so the voucher head can carry an account
    // although the box is closed. Should setting the key bring control back here, the key is above
    // zero and nothing more is set.
    if (dbc_bank->KeyValue().toInt() <= 0)
        if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->OwnSiteData().default_bank_id > 0)
            dbc_bank->SetKeyValue(dm->OwnSiteData().default_bank_id);
}

// Checks the input one point at a time, stopping at the first refusal, then writes the head and
// its single line. The checks come before any write, so a refusal among them leaves nothing on the
// server.
bool Tfa_billing_advance::WriteDepositTemp()
{
    // A pro-forma keeps its voucher, so a final invoice made straight after it is built from the
    // same one and not from a second copy.
    if (m_tempId > 0)
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_prefix.isEmpty()) {
        FaBillSay(FaBillT(2001553, "Nincs megadva az előlegszámla előtagja!"));
        return false;
    }
    const QDate perform = FaBillDate(de_perform);
    // The performance date is what is checked, but the focus goes to the issue date, which sets
    // it.
    if (!FaPerformAfterClose(perform, FaBillT(9800024, "Teljesítés dátuma"), dm->CloseDateOutInv(), de_create))
        return false;
    if (dbc_paytype->KeyValue().toInt() <= 0) {
        FaBillSay(FaBillT(1000876, "Nincs megadva fizetési mód!"), dbc_paytype);
        return false;
    }
    // Both dates are put to the user or checked by the same call; the second is not looked at when
    // the first is refused.
    if (!dm->ConfirmDateInCurrentYear(FaBillDate(de_create)) || !dm->ConfirmDateInCurrentYear(perform))
        return false;
    if (ce_advance->Value() == 0) {
        FaBillSay(FaBillT(1008075, "Nulla forint előleg nem számlázható."), ce_advance);
        return false;
    }
    TMoveTempHead head;
    head.memo = m_cuspay->text();
    // A site that accounts VAT on a cash basis marks every invoice it issues so.
    head.cashSettlement = dm->OwnSiteData().cash_settlement;
    head.pexport = export_type->KeyValue().toInt();
    head.bankId = dbc_bank->KeyValue().toInt();
    head.rate = m_rate;
    head.currencyId = m_currencyId;
    head.siteId = dm->OwnSiteId();
    head.paytypeId = dbc_paytype->KeyValue().toInt();
    head.prefix = m_prefix;
    head.customer = m_customerId;
    head.deadline = QDateTime(FaBillDate(de_deadline), QTime(0, 0));
    head.vatDate = QDateTime(perform, QTime(0, 0));
    // One date serves as both the VAT date and the performance date.
    head.performDate = head.vatDate;
    head.creDate = QDateTime(FaBillDate(de_create), QTime(0, 0));
    int headId = 0;
    dm->WriteMoveTempHead(headId, dm->LoggedUserData().id, head);
    // Kept at once, because the cashier call and the line below both need the id, and because
    // ClearMoveTemp can only delete a voucher it knows of.
    m_tempId = headId;
    // The cashier id goes as an empty integer; only the voucher id and the configured number carry
    // values.
    if (!m_cashierNumber.isEmpty())
        FaDataMod()->RunProc(QStringLiteral("INSERT_CASHIER_INTO_TEMP"),
                             {{QStringLiteral("cashierid"), QVariant(QMetaType(QMetaType::Int))},
                              {QStringLiteral("tmp_id"), m_tempId},
                              {QStringLiteral("pcashier_number"), m_cashierNumber}});
    TMoveTempItem item;
    // The line's text ends with the contract number, which ties the printed invoice to its
    // contract.
    item.description = FaBillT(2001052, "Kölcsönzési előleg") + QLatin1Char(' ') + m_contractNumber;
    item.quantity = 1;
    item.qMultiplayer = 1;
    // With a quantity of 1 the unit price and the net value are the same figure. The curr fields
    // are in the invoice's currency, the plain ones below in home money, converted only when the
    // rate is not 1.
    item.currPrice = item.currNetto = ce_advance->Value();
    item.price = item.value = m_rate == 1 ? ce_advance->Value() : FaHomeAmount(ce_advance->Value(), m_rate);
    item.taxRate = m_taxRate;
    item.taxId = m_taxId;
    item.kshId = m_kshId;
    item.arvId = m_bookId;
    item.costCoverId = m_costcoverId;
    item.originalInvId = -1;
    item.mayReturnVat = true;
    int itemId = 0;
    return dm->WriteMoveTempItem(itemId, m_tempId, 7, item);
}

// Takes the document built from the temporary head, adds the invoice's own settings and sends it
// in one call. On success reply holds the server's answer, from which WriteInvoice takes the
// invoice id.
bool FaWriteBuyerInvoice(int headId, bool proforma, QVariant &reply)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc = qiro::invoicing::TempVoucherWriteDoc(headId);
    JsonPut(doc, QStringLiteral("pmemo1"), FaBillT(1003692, "Számla"));
    JsonPut(doc, QStringLiteral("delete_temp"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal);
    // The language index counts from 0 while the document wants it from 1, so index 0 goes out as
    // 1.
    JsonPut(doc, QStringLiteral("plang"), dm->GetDefLangIndex() + 1);
    if (proforma)
        JsonPut(doc, QStringLiteral("pproforma"), QStringLiteral("P"));
    try {
        reply = TFaDataMod::Session()->Call(QStringLiteral("invoice_document.write_buyer_invoice"), {doc});
    } catch (const EZClientDBError &e) {
        // Two codes are told to the user here and end in false: -20900 shows the server's own
        // message, 100 goes to the handler for NAV online invoicing. Everything else is raised
        // again for the caller.
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        if (code == -20900) {
            Tdata_mod::ShowOraErrorFormatted(e.Message(), -20900, 1000996, QStringLiteral("%s"));
            return false;
        }
        if (code == 100) {
            HandleNavOnlineInvoiceError(e.Message());
            return false;
        }
        throw;
    }
    return true;
}

// Needs the voucher id that WriteDepositTemp leaves behind. On a handled refusal m_tempId is
// untouched, so a further attempt can use the same voucher.
bool Tfa_billing_advance::WriteInvoice(bool proforma)
{
    QVariant reply;
    if (!FaWriteBuyerInvoice(m_tempId, proforma, reply))
        return false;
    m_invoiceId = JsonReadInt(reply, QStringLiteral("invid"));
    // The lend is linked to the new invoice for a pro-forma just as for a final one.
    FaDataMod()->RunProc(QStringLiteral("FA_SAVE_INVOICE"), {{QStringLiteral("plend_id"), m_lendId},
                                                             {QStringLiteral("pitem_no"), 1},
                                                             {QStringLiteral("pinv_id"), m_invoiceId}});
    // The final invoice took the temporary voucher with it; a pro-forma leaves it held.
    if (!proforma)
        m_tempId = 0;
    return true;
}

// Does nothing when no voucher is held, so it can be called on each exit from the amount field and
// again on closing.
void Tfa_billing_advance::ClearMoveTemp()
{
    if (m_tempId <= 0)
        return;
    const int head = m_tempId;
    // The id is forgotten before the server is asked. If the call raises an error, the window does
    // not try to delete or reuse the same voucher afterwards.
    m_tempId = 0;
    FaDataMod()->RunProc(QStringLiteral("DELETEMOVETEMP"), {{QStringLiteral("tempid"), head},
                                                            {QStringLiteral("border"), QVariant(QMetaType(QMetaType::Int))},
                                                            {QStringLiteral("sorder"), QVariant(QMetaType(QMetaType::Int))},
                                                            {QStringLiteral("ptender"), QVariant(QMetaType(QMetaType::Int))}});
}

// Makes the final invoice: cash limit, bank currency, voucher, invoice, then the message and the
// print window. Each early return leaves the dialog open for correction.
void Tfa_billing_advance::GenerateClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Only pay types of kind 1 are weighed against the cash limit; others go straight to the bank
    // question.
    if (m_paytypes->Locate(QStringLiteral("PAYTYPE_ID"), dbc_paytype->KeyValue().toInt(), {}) &&
        FaInt(m_paytypes.get(), "PTYPE_TYPE") == 1) {
        // The cash limit weighs the gross the customer pays in.
        const double gross = FaHomeAmount(ce_advance->Value(), m_rate) * (1 + m_taxRate / 100);
        // The sign chooses the letter and the size goes without it. A home net of 100000 at 27 %
        // weighs 127000 with J; a net of -100000 weighs the same 127000 with T.
        if (!dm->CheckCashLimit(m_customerId, gross >= 0 ? QStringLiteral("J") : QStringLiteral("T"),
                                FaBillDate(de_deadline), std::abs(gross)))
            return;
    }
    if (FaChooseOtherCurrencyBank(dbc_bank, m_currencyId))
        return;
    if (!WriteDepositTemp() || !WriteInvoice(false))
        return;
    // The server gives the invoice its number, so it has to be read back before it can be shown.
    TZRpcClientDBQuery q;
    q.SetSession(TFaDataMod::Session());
    q.SetSql({QStringLiteral("select filing_prefix, transmission_type from invoice where inv_id = :i")});
    TFaDataMod::SetParam(q, QStringLiteral("i"), m_invoiceId);
    q.Open();
    const QString filing = FaText(&q, "FILING_PREFIX").trimmed();
    QString transmission = FaText(&q, "TRANSMISSION_TYPE");
    if (transmission.isEmpty())
        transmission = QStringLiteral("print");
    l_prefix->setText(filing + QLatin1Char('\r'));
    AppMessageDlg(FaBillT(1008077, "Elkészült a számla:") + QLatin1Char(' ') + filing, mtInformation, mbOK);
    // The invoice window is skipped in one case only: the transmission is print and the cashier
    // setting is on. An empty transmission counts as print.
    if (!(transmission == u"print" && dm->GetSysParamFlag(QStringLiteral("invoice_print_from_cashier")))) {
        int id = m_invoiceId;
        ShowSellInvoice(this, 0, id, QString(), false, true, true, false, false, false, 0, false, true, QString());
    }
    // Closing runs through done(); m_tempId is 0 after a final invoice, so nothing is deleted
    // there.
    accept();
}

// Unlike the final invoice, this skips the cash limit and the bank question and leaves the window
// open. The voucher stays held, so the user can go on to the final invoice or change the amount.
void Tfa_billing_advance::ProformaClick()
{
    if (!WriteDepositTemp() || !WriteInvoice(true))
        return;
    // The pro-forma is kept among the invoices, which the user is told with its print.
    int id = m_invoiceId;
    TellProformaKept(this, ShowSellInvoice(this, 0, id, QString(), false, true, true, false, false, false, 0, false,
                                           true, QString()));
}

// accept() and reject() both end here, which makes it the one place where a voucher left by a
// pro-forma is cleared away.
void Tfa_billing_advance::done(int result)
{
    try {
        ClearMoveTemp();
    } catch (const Exception &) {
        // The voucher stays on the server; closing must not fail over it.
    }
    TZForm::done(result);
}

// Only GenerateClick accepts the dialog. The result is therefore true after a final invoice and
// false when the user closes the window, also after printing a pro-forma.
bool MakeLendDeposit(int contractId, int lendId, int currencyId, double amount, QWidget *owner)
{
    // The window's queries run on this module's session from the constructor on, so it has to
    // exist first.
    if (!EnsureFaDataMod())
        return false;
    Tfa_billing_advance dialog(owner);
    if (!dialog.InitDepositInvoice(contractId, lendId, amount, currencyId))
        return false;
    return dialog.exec() == QDialog::Accepted;
}

} // namespace qiro::fleet
