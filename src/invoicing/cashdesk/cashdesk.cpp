/*
 * Decides which cash desk a cash settlement is booked on and hands the choice back to the caller.
 * SettleDocumentCashDesk() picks between the automatic desk, no desk at all and the chooser;
 * ChooseCashDesk() then fills and runs the form, or skips it, and stores the result with a
 * temporary voucher. Desk id 0 stands for "no desk" throughout: it is the blank entry of the list,
 * the state that disables OK and the value after a cancel. PayWrittenInvoiceAtCardTerminal()
 * serves the later step, when the invoice already exists.
 */
#include "invoicing/cashdesk/cashdesk.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;

namespace {

// Section and key of the user's profile entry that holds the last chosen desk id as text.
constexpr const char *kCashDeskSection = "VNKINI_STORE";
constexpr const char *kCashDeskKey = "default_cashier";

} // namespace

// Builds the form with an empty desk list; openDesks() has to be called before a desk can be
// selected.
Tchoose_cashier_frm::Tchoose_cashier_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("choose_cashier_frm"));
    setWindowTitle(GetLangText(1005002, QStringLiteral("Pénztár kiválasztás")));
    ZLabel1 = new QLabel(GetLangText(1011127, QStringLiteral("Befizetett összeg")), this);
    ZLabel1->setObjectName(QStringLiteral("ZLabel1"));
    ZLabel2 = new QLabel(this);
    ZLabel2->setObjectName(QStringLiteral("ZLabel2"));
    penztComboBox = new QComboBox(this);
    penztComboBox->setObjectName(QStringLiteral("penztComboBox"));
    bszam = new QLineEdit(this);
    bszam->setObjectName(QStringLiteral("bszam"));
    hataredt = new QDateEdit(this);
    hataredt->setObjectName(QStringLiteral("hataredt"));
    hataredt->setCalendarPopup(true);
    l_biz = new QLabel(GetLangText(1005013, QStringLiteral("Bizonylatszám:")), this);
    l_dat = new QLabel(GetLangText(1005029, QStringLiteral("Dátum:")), this);
    b_ok = inv::NewButton(this, "b_ok", 1011126, "A fenti összeget átvettem");
    b_cancel = inv::NewButton(this, "b_cancel", 1000149, "Megsem");
    auto *form = new QFormLayout;
    form->addRow(ZLabel1, ZLabel2);
    form->addRow(GetLangText(1005001, QStringLiteral("Pénztár")), penztComboBox);
    form->addRow(l_biz, bszam);
    form->addRow(l_dat, hataredt);
    qiro::invoicing::LayOutFormAndButtons(this, form, b_ok, b_cancel);
    // Connected after b_ok exists, because the handler enables or disables that button.
    connect(penztComboBox, &QComboBox::currentIndexChanged, this, [this] { penztComboBoxChange(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

// Refills the list for one currency. Clearing it and adding the first entry change the current
// index, which runs penztComboBoxChange() and leaves OK disabled until a desk is picked.
void Tchoose_cashier_frm::openDesks(int currencyId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    penztComboBox->clear();
    // The blank entry with key 0 stays at index 0; selectDesk() falls back to it.
    penztComboBox->addItem(QString(), 0);
    if (!dm)
        return;
    // The right is the session's own: the server's get_sm_right trusts no user id sent.
    const QList<QVariantMap> rows = FormatQueryRows(
        dm->GetAppSession(),
        QStringLiteral("select p.ptar_id, nvl((select n.description from params_name n where n.table_id = "
                       "'PTAR_ROGZ' and n.record_id = p.ptar_id and n.lang_id = :langid), p.ptar_nev) ptar_nev, "
                       "p.cashmachine from ptar_rogz p where get_sm_right(null, 'PTAR_ROGZ', p.ptar_id, :usr_id, 'y') > 0 "
                       "and p.deviza = :pcurr and p.site_id = self_site and p.deleted is null "
                       "order by p.cashmachine, p.ptar_id"),
        {{QStringLiteral("langid"), dm->GetDefLangIndex() + 1},
         {QStringLiteral("usr_id"), dm->LoggedUserData().id},
         {QStringLiteral("pcurr"), currencyId}});
    for (const QVariantMap &row : rows)
        penztComboBox->addItem(row.value(QStringLiteral("ptar_nev")).toString(), row.value(QStringLiteral("ptar_id")));
}

// Gives 0 for the blank entry and also when nothing is selected, since an invalid QVariant
// converts to 0.
int Tchoose_cashier_frm::chosenDesk() const
{
    return penztComboBox->currentData().toInt();
}

// A desk that is not in the list, for example one in another currency, selects the blank entry
// instead of keeping the previous desk.
void Tchoose_cashier_frm::selectDesk(int deskId)
{
    const int index = inv::IndexOfKey(penztComboBox, deskId);
    penztComboBox->setCurrentIndex(index >= 0 ? index : 0);
    // Called explicitly because setCurrentIndex() emits no signal when the index stays the same.
    penztComboBoxChange();
}

void Tchoose_cashier_frm::penztComboBoxChange()
{
    b_ok->setEnabled(chosenDesk() > 0);
}

void Tchoose_cashier_frm::b_okClick()
{
    // Checked again although OK is disabled without a desk, so a direct call cannot accept the
    // form with desk 0 either.
    if (chosenDesk() > 0) {
        accept();
        return;
    }
    AppMessageDlg(GetLangText(1005388, QStringLiteral("Nincs pénztár kiválasztva!")), mtWarning, mbOK);
    penztComboBox->setFocus();
}

// Runs in three steps: prepare the form, get the desk from the user or from deskId, then store it
// with the voucher. The early returns leave deskId and the voucher untouched, whereas a cancel
// goes on to the end and sets 0 in both.
bool ChooseCashDesk(int tempHeadId, const QString &amountText, int kind, int &deskId, int currencyId,
                    const QDate &date, bool noWindow)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    Tchoose_cashier_frm form(QApplication::activeWindow());
    form.openDesks(currencyId);
    // Only the currency code shown behind the amount comes from here; without a currency row the
    // amount stands alone.
    const QList<QVariantMap> iso =
        FormatQueryRows(dm->GetAppSession(), QStringLiteral("select t.iso_code from currency t where t.currency_id = :dev"),
                        {{QStringLiteral("dev"), currencyId}});
    form.ZLabel2->setText(amountText + QLatin1Char(' ') +
                          (iso.isEmpty() ? QString() : iso.first().value(QStringLiteral("iso_code")).toString()));
    // Receipt number and date get their defaults even when their fields are never shown, because
    // both are sent to the server with the voucher below.
    form.bszam->clear();
    form.hataredt->setDate(dm->GetServerDateTime().date());
    int chosen = 0;
    bool result = false;
    if (!noWindow) {
        const int owner = dm->LoggedUserData().id;
        const QString remembered = dm->ProfileReadString(QString::fromLatin1(kCashDeskSection),
                                                         QString::fromLatin1(kCashDeskKey), QString(), owner);
        form.selectDesk(remembered.isEmpty() ? form.penztComboBox->itemData(qMin(1, form.penztComboBox->count() - 1)).toInt()
                                             : remembered.toInt());
        // The caller's desk always comes last, also a 0.
        form.selectDesk(deskId);
        const bool manual = dm->GetSysParamFlag(QStringLiteral("manual_cash_paragon"));
        for (QWidget *w : std::initializer_list<QWidget *>{form.bszam, form.hataredt, form.l_biz, form.l_dat}) {
            w->setVisible(manual);
            w->setEnabled(manual);
        }
        // The sign reads differently by kind. With kind 2, "500" is taken in and "-500" paid out;
        // with any other kind, "500" is paid out and "-500" taken in. The label and the OK button
        // follow this.
        const bool negative = amountText.trimmed().startsWith(QLatin1Char('-'));
        const bool takenIn = kind == 2 ? !negative : negative;
        form.ZLabel1->setText(takenIn ? GetLangText(1011127, QStringLiteral("Befizetett összeg"))
                                      : GetLangText(1003722, QStringLiteral("Kifizetett összeg")));
        form.b_ok->setText(takenIn ? GetLangText(1011126, QStringLiteral("A fenti összeget átvettem"))
                                   : GetLangText(1003723, QStringLiteral("A fenti összeget kifizettem")));
        const QStringList codes = kind == 2 ? QStringList{QStringLiteral("receipt_code"), QStringLiteral("receipt_code_st")}
                                            : QStringList{QStringLiteral("receipt_code_sz"),
                                                          QStringLiteral("receipt_code_szt")};
        // Both receipt codes for the kind must be set before the window opens. The first one that
        // is 0 is reported and ends the call.
        for (const QString &code : codes)
            if (dm->GetSysParamInt(code) == 0) {
                dm->ShowSysParamNotSet(code);
                return false;
            }
        // Has to come after the loop above, which would enable the date field again when receipts
        // are entered manually.
        if (date.isValid()) {
            form.hataredt->setDate(date);
            form.hataredt->setEnabled(false);
        }
        if (form.exec() == QDialog::Accepted) {
            chosen = form.chosenDesk();
            result = true;
            // Compared as text, as the profile stores it, so choosing the same desk again writes
            // nothing.
            if (QString::number(chosen) != remembered)
                dm->ProfileWriteString(QString::fromLatin1(kCashDeskSection), QString::fromLatin1(kCashDeskKey),
                                       QString::number(chosen), owner);
        }
    } else {
        // Without the window the desk is not compared with the user's list, and the receipt codes
        // are not checked.
        chosen = deskId;
        if (date.isValid())
            form.hataredt->setDate(date);
        result = true;
    }
    if (tempHeadId > 0) {
        // A cancelled choice is stored too, as desk 0. The date goes out as midnight, because
        // QDateTime replaces an invalid time with the start of the day.
        try {
            RunFormatProc(dm->GetAppSession(), QStringLiteral("INSERT_CASHIER_INTO_TEMP"),
                          {{QStringLiteral("TMP_ID"), tempHeadId},
                           {QStringLiteral("CASHIERID"), chosen},
                           {QStringLiteral("pcashier_number"), form.bszam->text()},
                           {QStringLiteral("pcashier_date"), QDateTime(form.hataredt->date(), QTime())}});
        } catch (const EZClientDBError &e) {
            AppMessageDlg(GetLangText(1001098, QStringLiteral("Hiba a pénztár tárolásakor!")) + QLatin1Char('\r') +
                              e.Message(),
                          mtError, mbOK);
            // A failed store counts as no choice, so the caller does not carry on with a desk the
            // voucher lacks.
            chosen = 0;
            result = false;
        }
    }
    // Written on success, cancel and failed store alike, so the caller's value is replaced in all
    // three cases.
    deskId = chosen;
    return result;
}

// Either setting is enough: a library path or a port above 0.
bool CardTerminalConfigured()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && (!dm->GetSysParamStr(QStringLiteral("payment_card_dll_path")).isEmpty() ||
                  dm->GetSysParamInt(QStringLiteral("payment_card_bplus_port")) > 0);
}

bool PayWrittenInvoiceAtCardTerminal(QWidget *owner, int invoiceId, int payKind, int currencyDecimals)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Only cash (1) and card (3) go on, and the invoice needs its id, so it must have been written
    // before.
    if (!dm || invoiceId <= 0 || (payKind != 1 && payKind != 3))
        return false;
    const int automatic = dm->GetSysParamInt(QStringLiteral("automatically_cashier"));
    // Both an automatic desk and a terminal are required; otherwise nothing is started and the
    // caller gets false.
    if (automatic == 0 || !CardTerminalConfigured())
        return false;
    TInvoiceCashPayRequest request;
    request.owner = owner;
    request.cashDeskId = automatic;
    request.invoiceId = invoiceId;
    request.currencyDecimals = currencyDecimals;
    TInvoicingServices::PrintInvoiceAndPayCash(request);
    // Means that the request was handed on, not that the money was taken.
    return true;
}

// Returns true when writing the document may go on, which includes the cases where no desk is
// needed and deskId stays as it came in.
bool SettleDocumentCashDesk(TDocumentCashDesk &desk, const std::function<void()> &receiptCorrection)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return true;
    const int automatic = dm->GetSysParamInt(QStringLiteral("automatically_cashier"));
    // Tested before the receipt branch, so a cash receipt that gets the automatic desk skips both
    // the correction and the window. ChooseCashDesk() is still called, to store the desk with the
    // voucher.
    if (automatic != 0 && desk.payKind == 1 && !CardTerminalConfigured()) {
        desk.deskId = automatic;
        return ChooseCashDesk(desk.tempHeadId, QString(), 2, desk.deskId, desk.currencyId, QDate(), true);
    }
    if (!desk.receipt)
        return true;
    // Runs before desk.grossText is read below, so a correction that changes the gross is what the
    // clerk sees.
    if (receiptCorrection)
        receiptCorrection();
    // Evaluated left to right: a proforma, or receipts created at the cash desk, end with true and
    // the chooser never opens.
    return desk.proforma || dm->GetSysParamFlag(QStringLiteral("paragon_create_from_cashier")) ||
           ChooseCashDesk(desk.tempHeadId, desk.grossText, 2, desk.deskId, desk.currencyId, desk.created, false);
}
