/*
 * Prints a cash document on the fiscal cash register and stores the numbers the device or the
 * server service gives back. PrintOnCashRegister is the way in: it finds the document's desk,
 * selects that desk on the shared register object, and then prints either a copy of a numbered
 * receipt or a new one. A new receipt runs in a fixed order: lock the desk, read head and lines,
 * send the commands, fetch the numbers, write them back, print the duplicate. The register object
 * holds the selected desk and the open command batch, so desk selection has to come before
 * printing. The device type decides how commands are run, where the numbers come from and how a
 * copy is made.
 */
#include "invoicing/cashreg/cashreceipt.h"

#include "base/fieldtype.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/params.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "framework/ui/globaldata.h"
#include "invoicing/cashreg/cashregister.h"
#include "invoicing/cashreg/receiptlines.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace inv = qiro::invoicing;
namespace md = qiro::masterdata;

namespace {

bool crFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module every option reads as off.
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

QString crPrintError()
{
    return GetLangText(2002225, QStringLiteral("A pénztár bizonylat nyomtatása nem sikerült!"));
}

QString crCopyError()
{
    return GetLangText(2002722, QStringLiteral("Hiba másolat nyomtatáskor!"));
}

// Sends the commands through the driver; false when a library command failed.
bool crSend(Tcash_machine_FM40 *reg, const inv::TReceiptCommands &commands)
{
    for (const inv::TReceiptCommand &c : commands) {
        switch (c.kind) {
        case inv::TReceiptCommand::Line:
            reg->WriteCommandLine(c.text);
            break;
        case inv::TReceiptCommand::Dll:
            // Only library commands report a result here. The first failure ends the loop, and
            // nothing takes back the commands already passed on.
            if (!reg->SendDllCommand(c.text, c.parameter))
                return false;
            break;
        case inv::TReceiptCommand::Text:
            reg->PrintTextLine(c.text);
            break;
        }
    }
    return true;
}

// The desk's lock for one receipt, released on every path.
class CrDeskLock
{
public:
    explicit CrDeskLock(int desk) : m_desk(desk) {}
    ~CrDeskLock()
    {
        // Unlocks only what this object locked; after a refused lock the record belongs to someone
        // else and must stay locked.
        if (m_locked)
            if (Tdata_mod *dm = Tdata_mod::Instance())
                dm->UnlockRecord(QStringLiteral("PTAR_ROGZ"), m_desk);
    }
    bool lock(const QString &name)
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        m_locked = dm && dm->LockRecord(QStringLiteral("PTAR_ROGZ"), m_desk, name,
                                        GetLangText(2002232, QStringLiteral("A pénztárat más felhasználó blokolja!")));
        return m_locked;
    }
    // A copy would release the same lock a second time, so copying is ruled out.
    CrDeskLock(const CrDeskLock &) = delete;
    CrDeskLock &operator=(const CrDeskLock &) = delete;

private:
    int m_desk;
    bool m_locked = false;
};

QString crText(const QVariantMap &row, const char *name)
{
    // The rows are keyed by upper-case column names, so the lower-case alias of the query is
    // converted first. An unknown column gives an empty text.
    return row.value(QString::fromLatin1(name).toUpper()).toString();
}

} // namespace

Tcash_machine_paytype_frm::Tcash_machine_paytype_frm(double amount, QWidget *owner) : TZForm(owner), m_amount(amount)
{
    SetName(QStringLiteral("cash_machine_paytype_frm"));
    setWindowTitle(GetLangText(2060548, QStringLiteral("Fizetési mód kiválasztás")));
    sbtn_cash = new QToolButton(this);
    sbtn_cash->setObjectName(QStringLiteral("sbtn_cash"));
    sbtn_cash->setText(GetLangText(2060549, QStringLiteral("Készpénz")));
    sbtn_cash->setCheckable(true);
    sbtn_card = new QToolButton(this);
    sbtn_card->setObjectName(QStringLiteral("sbtn_card"));
    sbtn_card->setText(GetLangText(2060550, QStringLiteral("Kártyával")));
    sbtn_card->setCheckable(true);
    // A button group is exclusive by default, so choosing one button releases the other and a
    // second click on the card button leaves it checked.
    auto *group = new QButtonGroup(this);
    group->addButton(sbtn_cash);
    group->addButton(sbtn_card);
    l_fizetett = new QLabel(GetLangText(1005858, QStringLiteral("Fizetett")), this);
    // The card amount starts as the whole document amount, so a payment made fully by card needs
    // only OK.
    ce_cardvalue = new QLineEdit(qiro::FixedNumberText(amount, 2), this);
    ce_cardvalue->setObjectName(QStringLiteral("ce_cardvalue"));
    btn_ok = new QPushButton(QStringLiteral("OK"), this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    // Keeps the dialog from taking this button as its default, which Enter in the amount field
    // would press.
    btn_ok->setAutoDefault(false);
    auto *choice = new QHBoxLayout;
    choice->addWidget(sbtn_cash);
    choice->addWidget(sbtn_card);
    auto *card = new QHBoxLayout;
    card->addWidget(l_fizetett);
    card->addWidget(ce_cardvalue);
    card->addWidget(btn_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(card);
    // The amount row appears only after the card button is clicked; cash needs no amount and
    // closes the dialog at once.
    for (QWidget *w : std::initializer_list<QWidget *>{l_fizetett, ce_cardvalue, btn_ok})
        w->setVisible(false);
    connect(sbtn_cash, &QToolButton::clicked, this, [this] { sbtn_cashClick(); });
    connect(sbtn_card, &QToolButton::clicked, this, [this] { sbtn_cardClick(); });
    connect(btn_ok, &QPushButton::clicked, this, [this] { btn_okClick(); });
    FinishCreate();
}

void Tcash_machine_paytype_frm::sbtn_cashClick()
{
    cardValue = 0;
    // This flag, not the dialog result, is what ChooseCashRegisterPayType returns. It is set here
    // and after a valid card amount.
    confirmed = true;
    accept();
}

void Tcash_machine_paytype_frm::sbtn_cardClick()
{
    for (QWidget *w : std::initializer_list<QWidget *>{l_fizetett, ce_cardvalue, btn_ok})
        w->setVisible(sbtn_card->isChecked());
}

void Tcash_machine_paytype_frm::btn_okClick()
{
    bool ok = false;
    // The absolute value lets a document of -50 accept card parts up to 50. The tolerance of 0.005
    // covers the two-decimal prefill: 12.346 is shown as 12.35 and still passes, while 12.36 is
    // refused. A refused entry leaves the dialog open.
    const double value = qiro::ReadNumberText(ce_cardvalue->text(), &ok);
    // A card part above the document's amount would leave a negative cash part on the
    // fiscal receipt.
    if (!ok || value < 0 || value > std::fabs(m_amount) + 0.005) {
        AppMessageDlg(GetLangText(0, QStringLiteral("A kártyás összeg 0 és a bizonylat összege között lehet!")),
                      mtWarning, mbOK);
        ce_cardvalue->setFocus();
        return;
    }
    cardValue = value;
    confirmed = true;
    accept();
}

// The card amount is written even when the choice was not confirmed, so the caller has to test the
// result before using it.
bool ChooseCashRegisterPayType(double &cardAmount, double amount)
{
    Tcash_machine_paytype_frm form(amount, QApplication::activeWindow());
    form.exec();
    cardAmount = form.cardValue;
    return form.confirmed;
}

// False means that the register does not take this document, and the output parameters are then
// left as they were. The query itself drops zero amounts and outgoing documents unless a system
// parameter admits them; a null amount counts as zero. The direction is J for incoming and T for
// anything else.
bool GetVoucherCashDesk(const QString &cashDocumentId, int &deskId, QString &direction, QString &date,
                        QString &receiptNumber)
{
    const QList<QVariantMap> rows = md::RegisterQueryRows(
        QStringLiteral("select r.cashmachine, d.ptar_id, d.cash_reg_number cash_machine_num, d.document_date "
                       "ptarfej_datum, decode(d.in_out, 1, 'J', 'T') beki_tipus from cash_doc_cache d, ptar_rogz r "
                       "where r.ptar_id = d.ptar_id and d.document_guid = :pCASHIER_ID and (nvl(d.document_amount, 0) "
                       "<> 0 or :pzero = 'y') and (d.in_out = 1 or :pout = 'y')"),
        {{QStringLiteral("pCASHIER_ID"), cashDocumentId},
         {QStringLiteral("pzero"), crFlag("print_0_cash_voucher") ? QStringLiteral("y") : QStringLiteral("n")},
         {QStringLiteral("pout"), crFlag("cash_machine_print_out_voucher") ? QStringLiteral("y") : QStringLiteral("n")}});
    // A desk without a cash machine entry is treated like a document that was not found.
    if (rows.isEmpty() || crText(rows.first(), "cashmachine").isEmpty())
        return false;
    deskId = rows.first().value(QStringLiteral("PTAR_ID")).toInt();
    direction = crText(rows.first(), "beki_tipus");
    // The first ten characters without the dashes: a year-month-day text becomes eight digits, and
    // a time part is cut off.
    date = crText(rows.first(), "ptarfej_datum").left(10).remove(u'-');
    receiptNumber = crText(rows.first(), "cash_machine_num");
    return true;
}

bool WriteInvoiceItem(Tcash_machine_FM40 *reg, const inv::TReceiptSettings &s, const inv::TReceiptVoucher &v,
                      const inv::TReceiptInvoiceItem &item, int &counter)
{
    // The counter is passed on by reference, so one count runs through all the lines of a receipt.
    return crSend(reg, inv::InvoiceItemCommands(s, v, item, counter));
}

bool WriteCashItem(Tcash_machine_FM40 *reg, const inv::TReceiptSettings &s, const inv::TReceiptVoucher &v,
                   const inv::TReceiptCashItem &item, int &counter)
{
    return crSend(reg, inv::CashItemCommands(s, v, item, counter));
}

// Works on the desk currently selected on the register object, so the caller must have selected
// the document's desk. False means the run stopped early; some of these exits show a message and
// others, such as a refused lock, do not. Database errors may leave as exceptions.
bool PrintCashRegisterReceipt(const QString &cashDocumentId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    Tcash_machine_FM40 *reg = CashRegister();
    if (!dm || !reg)
        return false;
    // Held until the function ends. Every early return and every exception releases it through the
    // destructor, so no exit needs an unlock of its own.
    CrDeskLock lock(reg->CashDeskId());
    if (!lock.lock(reg->CashDeskName()))
        return false;
    TZRpcClientDBSession *session = dm->GetAppSession();
    const bool newTables = dm->IsNewAccounting();
    // The voucher head (ReadVoucherData): the procedure's output parameters.
    TZRpcClientDBStoredProc sp;
    sp.SetSession(session);
    // The accounting mode changes both the procedure and the name of its key parameter. The same
    // switch is made again when the numbers are written back, and the two must agree.
    sp.SetStoredProcName(newTables ? QStringLiteral("pkg_cash_document.get_datas_for_cachereg_print")
                                   : QStringLiteral("cashmachine_voucher_head"));
    const QString key = newTables ? QStringLiteral("pCASHIER_guID") : QStringLiteral("pCASHIER_ID");
    sp.ParamByName(key) = {key, ftString, qiro::ParamType::Input, cashDocumentId};
    // The procedure receives the register's own three rates as pRATE_A, pRATE_B and pRATE_C.
    for (const QChar level : {u'A', u'B', u'C'}) {
        const QString name = QStringLiteral("pRATE_") + level;
        sp.ParamByName(name) = {name, ftInteger, qiro::ParamType::Input, reg->VatRate(level)};
    }
    static const char *const outputs[] = {
        "pTO_PAY", "pINV_ID", "pFOLYOSZAMLA", "pBEKI_TIPUS", "pVOUCHER_NUMBER", "pORIG_VOUCHER_NUMBER", "PCUS_NAME",
        "pUSER_NAME", "pUSER_CODE", "pPARAGON_INV_NUMBER", "pWORKFORM_NUMBER", "pORDER_NUMBER", "pLIC_PLATE_NUME",
        "pVIN_NUMBER", "pCAR_DESC", "pDELEGAT", "pCash_Machine_Num", "pCASH_MACHINE_UID", "pCASH_MACHINE_UID_STORNO",
        "pCARDPAY_WAS_SET"};
    // All outputs are declared as text, amounts and ids included, and are converted when the
    // voucher is filled below.
    for (const char *o : outputs) {
        const QString name = QString::fromLatin1(o);
        sp.ParamByName(name) = {name, ftString, qiro::ParamType::Output, QVariant()};
    }
    sp.ExecProc();
    const auto out = [&sp](const char *name) {
        const QVariant value = sp.ParamByName(QString::fromLatin1(name)).value;
        return value.isNull() ? QString() : value.toString();
    };
    inv::TReceiptVoucher v;
    // Read with a decimal point whatever the user's locale is: 12.50 gives 12.5. An empty or
    // unreadable text gives 0.
    v.amount = QLocale::c().toDouble(out("pTO_PAY"));
    // An empty id becomes 0, which means a voucher without an invoice. Below, a positive id loads
    // invoice lines and a negative one is refused.
    v.invoiceId = out("pINV_ID").toInt();
    v.customerAccount = out("pFOLYOSZAMLA");
    v.direction = out("pBEKI_TIPUS");
    v.voucherNumber = out("pVOUCHER_NUMBER");
    v.origVoucherNumber = out("pORIG_VOUCHER_NUMBER");
    v.customerName = out("PCUS_NAME");
    v.userName = out("pUSER_NAME");
    v.userCode = out("pUSER_CODE");
    v.senderNumber = out("pPARAGON_INV_NUMBER");
    v.workformNumber = out("pWORKFORM_NUMBER");
    v.orderNumber = out("pORDER_NUMBER");
    v.plate = out("pLIC_PLATE_NUME");
    v.vin = out("pVIN_NUMBER");
    v.carText = out("pCAR_DESC");
    v.delegate = out("pDELEGAT");
    v.uidStorno = out("pCASH_MACHINE_UID_STORNO");
    // The card part.
    if (crFlag("cashmachine_save_paycard_value") && out("pCARDPAY_WAS_SET").isEmpty()) {
        // Asked only when the parameter is on and the voucher carries no card setting yet. It
        // comes before the first register command, so backing out here leaves nothing on the
        // device.
        double card = 0;
        if (!ChooseCashRegisterPayType(card, v.amount))
            return false;
        v.cardAmount = card;
    }
    const QString noSale = GetLangText(2002224, QStringLiteral("Hiba a adatbazisban - Nem lehetséges a értékesítés!"));
    if (v.invoiceId < 0) {
        qiro::detail::ShowShellMessage(noSale + QStringLiteral(" (cashier_id=") + cashDocumentId + u')');
        return false;
    }
    QList<inv::TReceiptInvoiceItem> invoiceItems;
    if (v.invoiceId > 0) {
        // The unit price is the gross line amount divided by the quantity, rounded to two places
        // and without a sign; a zero or null quantity counts as 1. Net 100 with VAT 27 and
        // quantity 2 gives 63.50, with quantity 0 it gives 127. The nvl around memo matters
        // because a comparison with null would drop every line without a memo. The left join keeps
        // lines that have no unit.
        for (const QVariantMap &r : md::RegisterQueryRows(
                 QStringLiteral("select i.curr_netto netto, i.curr_vat vat, i.curr_netto + i.curr_vat with_vat, "
                                "round(abs((i.curr_netto + i.curr_vat) / decode(nvl(i.quantity, 0), 0, 1, "
                                "i.quantity)), 2) price, i.quantity, u.code art_unit, i.memo, trim(nvl(i.art_number, "
                                "'') || ' ' || i.art_name) name, i.tax_rate from inv_item i left join art_unit u on "
                                "u.unit_id = i.unit_id where i.inv_id = :pINV_ID and nvl(i.curr_netto, 0) <> 0 and "
                                "nvl(i.memo, ' ') <> 'SUM_ROUND_VAT' and i.temptype_id <> 8 order by i.item_no, "
                                "i.invitem_id"),
                 {{QStringLiteral("pINV_ID"), v.invoiceId}})) {
            inv::TReceiptInvoiceItem item;
            item.netto = r.value(QStringLiteral("NETTO")).toDouble();
            item.vat = r.value(QStringLiteral("VAT")).toDouble();
            item.withVat = r.value(QStringLiteral("WITH_VAT")).toDouble();
            item.price = r.value(QStringLiteral("PRICE")).toDouble();
            item.quantity = r.value(QStringLiteral("QUANTITY")).toDouble();
            // Price and quantity are kept both as numbers and as the text that came with the row.
            item.priceText = crText(r, "price");
            item.quantityText = crText(r, "quantity");
            item.unit = crText(r, "art_unit");
            item.name = crText(r, "name");
            item.taxRate = r.value(QStringLiteral("TAX_RATE")).toDouble();
            invoiceItems << item;
        }
        // An invoice whose lines were all filtered out stops here, before a receipt is opened.
        if (invoiceItems.isEmpty()) {
            qiro::detail::ShowShellMessage(noSale + QStringLiteral(" (cashier_id=") + cashDocumentId + QStringLiteral(" no items)"));
            return false;
        }
    }
    QList<inv::TReceiptCashItem> cashItems;
    // The title falls back from the item's description to the pretence description and then to the
    // name of the booking code. The filing prefix is the reference document number, or the
    // variable symbol when there is none.
    for (const QVariantMap &r : md::RegisterQueryRows(
             // An item without a description of its own is named by its booking title.
             QStringLiteral(
                 "select trim(x.title || ' ' || nvl(x.ref_document_number, '')) name, x.item_amount_f "
                 "value, x.title jogc, nvl(x.ref_document_number, x.variable_symbol) filing_prefix from "
                 "(select nvl(nullif(trim(item_description), ''), nvl(pretence_description, "
                 "paramsname('INV_BOOKING_CODES', null, booking_code))) title, ref_document_number, "
                 "item_amount_f, variable_symbol, sorsz, item_id from cash_doc_cache_item where "
                 "document_guid = :pCASHIER_ID) x order by x.sorsz, x.item_id"),
             {{QStringLiteral("pCASHIER_ID"), cashDocumentId}}))
        cashItems << inv::TReceiptCashItem{crText(r, "name"), crText(r, "jogc"), crText(r, "filing_prefix"),
                                           r.value(QStringLiteral("VALUE")).toDouble()};
    // Needed for invoice vouchers too, because the footer takes the name of the first cash item
    // and an empty list has none.
    if (cashItems.isEmpty()) {
        qiro::detail::ShowShellMessage(noSale + QStringLiteral(" (cashier_id=") + cashDocumentId + u')');
        return false;
    }
    // All reading and checking of the voucher is done by now, so bad data cannot leave a
    // half-written receipt. The command batch is opened only if the register reports ready.
    if (!reg->CheckReadyForSale() || !reg->BeginCommand())
        return false;

    inv::TReceiptSettings s;
    s.type = reg->DeviceType();
    s.rateA = reg->VatRate(u'A');
    s.rateB = reg->VatRate(u'B');
    s.rateC = reg->VatRate(u'C');
    s.printCustomerName = crFlag("cashmachine_print_customer_name");
    s.paytypeOnPrint = crFlag("cashmachine_paytype_on_print");
    s.printCarData = crFlag("cashmachine_print_car_data");
    s.printUserName = crFlag("cashmachine_print_user_name");
    s.printUserCode = crFlag("cashmachine_print_user_code");
    s.printDelegate = crFlag("cashmachine_print_delegat");
    s.cashName = dm->GetSysParamStr(QStringLiteral("cashmachine_cash_name"));
    s.cardName = dm->GetSysParamStr(QStringLiteral("cashmachine_card_name"));
    // Shared by the opening, the lines and the payment; starting it again in between would break
    // the running count.
    int counter = 0;
    if (!crSend(reg, inv::OpeningCommands(s, v, counter)))
        return false;
    // Other vouchers get no lines and no total, only the opening, payment, footer and closing.
    if (v.Incoming() && v.Documented()) {
        if (v.invoiceId != 0) {
            for (const inv::TReceiptInvoiceItem &item : invoiceItems)
                if (!WriteInvoiceItem(reg, s, v, item, counter))
                    return false;
        } else {
            for (const inv::TReceiptCashItem &item : cashItems)
                if (!WriteCashItem(reg, s, v, item, counter))
                    return false;
        }
        if (!crSend(reg, inv::TotalCommands(s, v)))
            return false;
    }
    // Payment, footer and closing are joined in this order and sent as one list, so a failure in
    // any of them ends the receipt at a single place.
    inv::TReceiptCommands rest = inv::PaymentCommands(s, v, counter);
    rest << inv::FooterCommands(s, v, cashItems.first().name) << inv::ClosingCommands(s);
    if (!crSend(reg, rest))
        return false;

    // Filled as far as the device type allows and written back after the switch. A type that
    // reports nothing, such as 4, leaves them empty.
    QString receiptNumber, closingNumber, uid;
    switch (s.type) {
    case 1:
    case 6: {
        if (!reg->ExecuteCommands(false)) {
            qiro::detail::ShowShellMessage(crPrintError());
            return false;
        }
        // The file is read only after the commands ran. Line indexes start at 0, so value(1) is
        // the second line. A file that is missing or too short leaves the numbers empty instead of
        // failing a receipt that has already been run.
        QFile info(reg->FullInfoFileName());
        if (info.open(QIODevice::ReadOnly)) {
            const QStringList lines = QString::fromLatin1(info.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
            if (s.type == 1) {
                receiptNumber = lines.value(1).trimmed();
                closingNumber = lines.value(2).trimmed();
            } else {
                uid = lines.value(1).trimmed();
                receiptNumber = lines.value(3).trimmed();
            }
        }
        break;
    }
    case 2:
        // This type gets no number from the device; the voucher's own number is used.
        receiptNumber = v.voucherNumber;
        break;
    case 3: {
        if (!reg->ExecuteCommands(false)) {
            qiro::detail::ShowShellMessage(crPrintError());
            return false;
        }
        // The sale's batch has to be closed before a second one can ask for the numbers. If that
        // query fails, the numbers stay empty and the run goes on.
        reg->EndCommand();
        if (reg->BeginCommand()) {
            reg->WriteCommandLine(QStringLiteral("getVariable:E21E81"));
            if (reg->ExecuteCommands(false)) {
                QString line;
                while (reg->ReadAnswerLine(line)) {
                    // An answer line of >E21;123 gives receipt number 123. For >E81;45;7 only the
                    // part up to the next semicolon is taken, giving closing number 45.
                    if (line.startsWith(QLatin1String(">E21;")))
                        receiptNumber = line.mid(5);
                    else if (line.startsWith(QLatin1String(">E81;")))
                        closingNumber = line.mid(5).section(u';', 0, 0);
                }
            }
        }
        break;
    }
    case 4:
        if (!reg->ExecuteCommands(false)) {
            qiro::detail::ShowShellMessage(crPrintError());
            return false;
        }
        break;
    case 7: {
        const QVariant r = session->Call(QStringLiteral("ekasa_portos.printDocument"),
                                         {cashDocumentId, v.cardAmount, reg->EkasaText()});
        const auto field = [&r](const char *name) { return JsonReadStr(r, QString::fromLatin1(name), QString(), false); };
        // Number and identifier are read before the status is tested, so whatever the answer holds
        // is stored even when a message is shown.
        receiptNumber = field("receiptNumber");
        uid = field("ouid");
        // A missing or unreadable status turns into 0 and so ends in the general error text.
        const int status = field("status").toInt();
        if (status != 200) {
            const QString lead = status == 202 ? QStringLiteral("Požiadavka bola prijatá, no nebola zaevidovaná v systéme eKasa !")
                                 : status == 400 ? QStringLiteral("Doklad obsahuje chyby !")
                                                 : QStringLiteral("Neočakávaná chyba !");
            const QString nl = QStringLiteral("\n\r");
            qiro::detail::ShowShellMessage(lead + nl + field("title") + nl + field("code") + QStringLiteral(" - ") + field("detail") + nl +
                   field("ekasa_error_code") + u'-' + field("ekasa_error_message"));
        }
        break;
    }
    case 8: {
        const QVariant r = session->Call(QStringLiteral("ekasa_fiskalpro.printDocument"),
                                         {cashDocumentId, v.cardAmount, reg->EkasaText()});
        const auto field = [&r](const char *name) { return JsonReadStr(r, QString::fromLatin1(name), QString(), false); };
        const int error = field("error").toInt();
        // Here 6 is the value that brings the numbers; every other one, including the 0 of an
        // empty field, goes to the error display and leaves them empty.
        if (error != 6) {
            ShowFiskalProError(reg, error);
        } else {
            receiptNumber = field("voucher_number");
            uid = field("uid");
            // The okp field stands in when the answer has no uid. The result also decides further
            // down whether a duplicate is asked for.
            if (uid.isEmpty())
                uid = field("okp");
        }
        break;
    }
    case 9:
        receiptNumber = QStringLiteral("VR");
        break;
    default:
        break;
    }
    // The numbers go back with what is known.
    RunFormatProc(session,
                  newTables ? QStringLiteral("pkg_cash_document.update_cash_reg_data") : QStringLiteral("pbiz_nyomtsz"),
                  {{newTables ? QStringLiteral("pguid") : QStringLiteral("ptarf_id"), cashDocumentId},
                   {QStringLiteral("pPrintParagon"), v.invoiceId != 0 ? QVariant(QStringLiteral("y")) : QVariant()},
                   {QStringLiteral("pCASH_MACHINE_NUM"), receiptNumber},
                   {QStringLiteral("pCASH_MACHINE_VAT"), 0},
                   {QStringLiteral("pCASH_MACHINE_PAYCARD_VAL"), v.cardAmount},
                   {QStringLiteral("pCASH_MACHINE_CLOSE_NUM"), closingNumber},
                   {QStringLiteral("pCASH_MACHINE_UID"), uid}});
    // The copy.
    const bool copy = !crFlag("cashmachine_no_print_duplicate");
    // Copies come after the write-back, so a copy that fails cannot cost the document its numbers.
    // Types 1, 2, 3 and 6 have work to do here even with copies turned off, since their batch is
    // still to be ended or run.
    switch (s.type) {
    case 1:
    case 6:
        reg->EndCommand();
        if (copy) {
            // When the batch cannot be opened the case is left at once, so the EndCommand below
            // belongs to a batch that was really begun.
            if (!reg->BeginCommand()) {
                qiro::detail::ShowShellMessage(crCopyError());
                break;
            }
            // The literals are split on purpose: a hex escape takes all the hex digits that
            // follow, so c or e written directly after 1b would become part of the character code.
            reg->WriteCommandLine(s.type == 1 ? QStringLiteral("\x1b" "c") : QStringLiteral("\x1b" "c\x1b" "e"));
            if (!reg->ExecuteCommands(true))
                qiro::detail::ShowShellMessage(crCopyError());
            reg->EndCommand();
        }
        break;
    case 2:
        if (copy && !reg->SendDllCommand(QStringLiteral("printDuplicateReceipt"), QString()))
            return false;
        reg->ExecuteCommands(false);
        break;
    case 3:
        // Ends the batch that asked for the numbers, so that the repeat command gets one of its
        // own.
        reg->EndCommand();
        if (copy) {
            if (reg->BeginCommand()) {
                reg->WriteCommandLine(QStringLiteral("repeatParagon:"));
                if (!reg->ExecuteCommands(false))
                    qiro::detail::ShowShellMessage(crCopyError());
            } else {
                qiro::detail::ShowShellMessage(crCopyError());
            }
            reg->EndCommand();
        }
        break;
    case 7:
        if (copy)
            session->Call(QStringLiteral("ekasa_portos.reprintDocument"), {cashDocumentId});
        break;
    case 8:
        // The reprint call names no document and repeats the last one. Without an identifier this
        // print did not go through, and the copy could be of an earlier receipt.
        if (copy && !uid.isEmpty())
            session->Call(QStringLiteral("ekasa_fiskalpro.reprintLastDocument"));
        break;
    default:
        break;
    }
    // Two documents with one receipt number: the register's numbering went wrong.
    if (!receiptNumber.isEmpty() &&
        md::RegisterQueryRows(QStringLiteral("select count(*) n from cash_doc_cache where cash_reg_number = "
                                             ":pcash_machine_num"),
                              {{QStringLiteral("pcash_machine_num"), receiptNumber}})
                .value(0)
                .value(QStringLiteral("N"))
                .toInt() > 1)
        qiro::detail::ShowShellMessage(GetLangText(2002734, QStringLiteral("A pénztárgép márt nyomtatott ijen bizonylatszámot! Keresse a "
                                                   "rendszergazdát!")));
    // A duplicate number only causes a message; the numbers are already written back, so the
    // result stays true.
    return true;
}

// The result tells the caller whether the document should also go to the ordinary printer. It is
// true when no register handles the document: on a test system, without a register, or when the
// desk lookup refuses it. Otherwise the parameter for the document's direction decides, whether or
// not the receipt succeeded.
bool PrintOnCashRegister(const QString &cashDocumentId)
{
    if (crFlag("istestsys"))
        return true;
    int desk = 0;
    QString direction, date, receiptNumber;
    if (!EnsureCashRegister() || !GetVoucherCashDesk(cashDocumentId, desk, direction, date, receiptNumber))
        return true;
    // Settled before the register is used, so that each later exit can return it.
    const bool paper = direction == QLatin1String("J") ? crFlag("cashmachine_in_print_to_printer")
                                                       : crFlag("cashmachine_out_print_to_printer");
    Tcash_machine_FM40 *reg = CashRegister();
    if (!reg || !reg->SelectCashDesk(desk)) {
        // The register object is dropped when the desk cannot be selected, so the next call starts
        // from EnsureCashRegister and not from a half-selected desk.
        FreeCashRegister();
        return paper;
    }
    const int type = reg->DeviceType();
    // A document that already has a receipt number gets only a copy on these types, found by date
    // and number, so the sale is not recorded twice.
    if (!receiptNumber.isEmpty() && (type == 1 || type == 2 || type == 6)) {
        if (!reg->BeginCommand())
            return paper;
        crSend(reg, inv::CopyCommands(type, date, receiptNumber));
        if (!reg->ExecuteCommands(true))
            qiro::detail::ShowShellMessage(crCopyError());
        reg->EndCommand();
        return paper;
    }
    try {
        // The result is not needed, since the paper decision does not depend on it. Exceptions are
        // shown here and do not reach the caller.
        PrintCashRegisterReceipt(cashDocumentId);
    } catch (const std::exception &e) {
        md::ShowRegisterError(nullptr, e);
    }
    return paper;
}
