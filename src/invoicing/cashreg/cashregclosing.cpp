/*
 * Shows the takings since the last closing and runs the register's closings.
 * OpenCashRegisterClosing checks the right, makes sure of a driver and selects the site's desk
 * before ShowCashRegisterClosing fills the sums and runs the window. The sums come from the server
 * through CloseSum, which also records a closing when asked to. The daily and intraday slots use
 * the shared driver from CashRegister() and put the report command of the device type between
 * BeginCommand and ExecuteCommands. Device type 7 stands outside that sequence: its daily closing
 * is a server document that is then printed, and its intraday button is hidden.
 */
#include "invoicing/cashreg/cashregclosing.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "documents/print/cashdocprint.h"
#include "invoicing/cashreg/cashregister.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A read-only field is soft-disabled: it shows the sums with the read-only look.
QLineEdit *ccEdit(QWidget *parent, const char *name, bool readOnly = false)
{
    // The parent widget owns the field. The object name repeats the member's name, so the field
    // can also be found by name.
    auto *e = new TZEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetSoftDisabled(readOnly);
    return e;
}

QPushButton *ccButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // A push button in a dialog is auto-default unless told otherwise, and Enter in a field would
    // then press it; here that could start a closing.
    b->setAutoDefault(false);
    return b;
}

QString ccMoney(double value)
{
    return qiro::AmountText(value, 2);
}

// The connecting window while the register works, closed on every way out.
struct CcWait
{
    std::unique_ptr<Tfrm_Connecting> window;
    CcWait()
    {
        window = qiro::detail::ShowWaitWindow(GetLangText(2002239, QStringLiteral("Pénztárgép zárás")));
        // The register work that follows blocks the event loop, so the window has to be painted
        // now or it would stay blank.
        QApplication::processEvents();
    }
    ~CcWait()
    {
        // The window goes first and the events are handled after it, so it is off the screen
        // before the caller continues or shows an error.
        window.reset();
        QApplication::processEvents();
    }
};

} // namespace

// Builds the window in code: first the fields and buttons as children of their boxes, then the
// layouts, then the connections. Qt frees the children with the form. FinishCreate stays last,
// when every widget has its name and place.
Tfm40_close_frm::Tfm40_close_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("fm40_close_frm"));
    setWindowTitle(GetLangText(2002195, QStringLiteral("FM zárás")));
    auto *sums = new QGroupBox(GetLangText(0, QStringLiteral("Utolsó zárástól summa")), this);
    ce_cash = ccEdit(sums, "ce_cash", true);
    ce_card = ccEdit(sums, "ce_card", true);
    ce_total = ccEdit(sums, "ce_total", true);
    auto *sg = new QGridLayout(sums);
    sg->addWidget(new QLabel(GetLangText(0, QStringLiteral("Készpénz")), sums), 0, 0);
    sg->addWidget(ce_cash, 0, 1);
    sg->addWidget(new QLabel(GetLangText(0, QStringLiteral("Kártya")), sums), 1, 0);
    sg->addWidget(ce_card, 1, 1);
    sg->addWidget(new QLabel(GetLangText(0, QStringLiteral("Összesen")), sums), 2, 0);
    sg->addWidget(ce_total, 2, 1);
    btn_close_day = ccButton(this, "btn_close_day", GetLangText(0, QStringLiteral("Napi zárás")));
    btn_close_particular = ccButton(this, "btn_close_particular", GetLangText(0, QStringLiteral("Napközi zárás")));
    btn_close = ccButton(this, "btn_close", GetLangText(0, QStringLiteral("&Kilépés")));
    de_reprint_date = new TZDateEdit(this);
    de_reprint_date->setObjectName(QStringLiteral("de_reprint_date"));
    e_reprint_date = ccEdit(this, "e_reprint_date", true);
    auto *interval = new QGroupBox(GetLangText(0, QStringLiteral("Intervallumos záras")), this);
    rbtn_by_date = new QRadioButton(GetLangText(0, QStringLiteral("Dátum szerint")), interval);
    rbtn_by_date->setObjectName(QStringLiteral("rbtn_by_date"));
    rbtn_by_number = new QRadioButton(GetLangText(0, QStringLiteral("Napi zár. szerint")), interval);
    rbtn_by_number->setObjectName(QStringLiteral("rbtn_by_number"));
    rbtn_groupby = new QRadioButton(GetLangText(0, QStringLiteral("Gyüjtő zárás")), interval);
    rbtn_groupby->setObjectName(QStringLiteral("rbtn_groupby"));
    rbtn_details = new QRadioButton(GetLangText(0, QStringLiteral("Részletes zárás")), interval);
    rbtn_details->setObjectName(QStringLiteral("rbtn_details"));
    // Each pair is one choice: clicking one unticks the other. The pairs are grouped
    // before the defaults are ticked: the four share one box, and ticking the second
    // default would otherwise untick the first.
    for (auto [a, b] : {std::pair{rbtn_by_date, rbtn_by_number}, std::pair{rbtn_groupby, rbtn_details}}) {
        auto *group = new QButtonGroup(interval);
        group->addButton(a);
        group->addButton(b);
    }
    rbtn_by_date->setChecked(true);
    rbtn_groupby->setChecked(true);
    e_from_date = ccEdit(interval, "e_from_date");
    e_to_date = ccEdit(interval, "e_to_date");
    e_from_number = ccEdit(interval, "e_from_number");
    e_to_number = ccEdit(interval, "e_to_number");
    // The date choice is the ticked default, so the number pair starts disabled.
    e_from_number->setEnabled(false);
    e_to_number->setEnabled(false);
    btn_interval_close =
        ccButton(interval, "btn_interval_close", GetLangText(0, QStringLiteral("Intervallum zárást készít")));
    auto *ig = new QGridLayout(interval);
    ig->addWidget(rbtn_by_date, 0, 0);
    ig->addWidget(rbtn_by_number, 0, 1);
    ig->addWidget(new QLabel(GetLangText(0, QStringLiteral("naptól (dd-mm-yyyy):")), interval), 1, 0);
    ig->addWidget(e_from_date, 1, 1);
    ig->addWidget(new QLabel(GetLangText(0, QStringLiteral("napig (dd-mm-yyyy):")), interval), 2, 0);
    ig->addWidget(e_to_date, 2, 1);
    ig->addWidget(new QLabel(GetLangText(0, QStringLiteral("NZ számtól:")), interval), 3, 0);
    ig->addWidget(e_from_number, 3, 1);
    ig->addWidget(new QLabel(GetLangText(0, QStringLiteral("NZ számig:")), interval), 4, 0);
    ig->addWidget(e_to_number, 4, 1);
    ig->addWidget(rbtn_groupby, 5, 0);
    ig->addWidget(rbtn_details, 5, 1);
    ig->addWidget(btn_interval_close, 6, 0, 1, 2);
    auto *reprint = new QHBoxLayout;
    reprint->addWidget(new QLabel(GetLangText(0, QStringLiteral("Dátum")), this));
    reprint->addWidget(de_reprint_date);
    reprint->addWidget(e_reprint_date);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_close_day);
    buttons->addWidget(btn_close_particular);
    buttons->addStretch(1);
    buttons->addWidget(btn_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sums);
    layout->addLayout(reprint);
    layout->addWidget(interval);
    layout->addLayout(buttons);
    connect(btn_close_day, &QPushButton::clicked, this, &Tfm40_close_frm::btn_close_dayClick);
    connect(btn_close_particular, &QPushButton::clicked, this, &Tfm40_close_frm::btn_close_particularClick);
    connect(btn_interval_close, &QPushButton::clicked, this, &Tfm40_close_frm::btn_interval_closeClick);
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    // The text copy of the date follows only when the date field is left; a date set from code
    // needs an explicit call of de_reprint_dateExit.
    connect(de_reprint_date, &TZCustomDateEdit::OnExit, this, &Tfm40_close_frm::de_reprint_dateExit);
    FinishCreate();
}

// Turns the chosen date into digits, year first: day 5 of month 3 ends in 0305. An empty or
// invalid date clears the text instead of leaving the previous one.
void Tfm40_close_frm::de_reprint_dateExit()
{
    const QDate d = qiro::ToQDate(de_reprint_date->Date());
    e_reprint_date->setText(d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString());
}

// One server procedure does both jobs: it returns the sums, and with doClose it is also told to
// close. The fields are refilled on both paths. Server errors are not caught here, so each caller
// needs its own handler.
void Tfm40_close_frm::CloseSum(bool doClose, QString *guid)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(Tdata_mod::Instance()->GetAppSession());
    sp.SetStoredProcName(QStringLiteral("pkg_cash_document.CASHMACHINE_CLOSE_SUM"));
    // The request to close is the text "y"; a plain reading passes null.
    sp.ParamByName(QStringLiteral("pDO_CLOSE")) = {QStringLiteral("pDO_CLOSE"), ftString, qiro::ParamType::Input,
                                                   doClose ? QVariant(QStringLiteral("y")) : QVariant()};
    // The output parameters have to be declared before the call, because their values are read
    // back by name after it.
    for (const char *out : {"pCASH_VALUE", "pPAYCARD_VALUE", "pCASH_DOC_GUID"})
        sp.ParamByName(QLatin1String(out)) = {QLatin1String(out), ftString, qiro::ParamType::Output, {}};
    sp.ExecProc();
    // The sums arrive as text. A value that is not a number becomes 0, so an empty result shows as
    // a zero sum.
    const double cash = sp.ParamByName(QStringLiteral("pCASH_VALUE")).value.toDouble();
    const double card = sp.ParamByName(QStringLiteral("pPAYCARD_VALUE")).value.toDouble();
    ce_cash->setText(ccMoney(cash));
    ce_card->setText(ccMoney(card));
    // The total is added here and not read from the server: 120.50 in cash and 79.50 by card show
    // 200.00.
    ce_total->setText(ccMoney(cash + card));
    if (guid)
        *guid = sp.ParamByName(QStringLiteral("pCASH_DOC_GUID")).value.toString();
}

// Keeps exceptions from closeDay inside the slot, since Qt does not support them passing through
// its event loop. The window closes afterwards in each case: after a closing, after an error and
// after the answer No.
void Tfm40_close_frm::btn_close_dayClick()
{
    try {
        closeDay();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    accept();
}

void Tfm40_close_frm::closeDay()
{
    // Null when no driver exists. The question is still asked then, but nothing is sent or
    // recorded.
    Tcash_machine_FM40 *reg = CashRegister();
    if (AppMessageDlg(GetLangText(2002212, QStringLiteral("Elkészíti a pénztárgép napi zárását?")), mtConfirmation,
                      mbYes | mbNo, mbNo) == mrYes &&
        reg) {
        // Declared after the answer, so the wait window does not cover the question; leaving the
        // block closes it, also by an exception.
        CcWait wait;
        if (reg->DeviceType() == 7) {
            // The server records the closing first; its document is then fiscalised.
            QString guid;
            CloseSum(true, &guid);
            // Without a document id there is nothing to fiscalise, so the print is left out.
            if (!guid.isEmpty())
                PrintCashDocument(guid, 2, true);
        } else if (reg->BeginCommand()) {
            switch (reg->DeviceType()) {
            case 1:
                reg->WriteCommandLine(QString(QChar(0x1B)) + QStringLiteral("dYES"));
                break;
            case 2:
                reg->SendDllCommand(QStringLiteral("printZReport"), QString());
                break;
            case 3:
                reg->WriteCommandLine(QStringLiteral("printReport:Z,1"));
                break;
            case 4:
                reg->WriteCommandLine(QStringLiteral("Z,1,______,_,__;;;;;;;"));
                break;
            case 6:
                reg->WriteCommandLine(QString(QChar(0x1B)) + QLatin1Char('d'));
                break;
            case 8:
                // This device type is closed by a server call, not by a command line. If the call
                // throws, control leaves before CloseSum(true) and the server records no closing.
                Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("ekasa_fiskalpro.zClose"));
                break;
            default:
                break;
            }
            // A closing the register did not take is not recorded.
            if (reg->ExecuteCommands(true))
                CloseSum(true);
            // Runs after a refused closing as well, so the exchange's answer state does not stay
            // behind.
            reg->EndCommand();
        }
    }
}

// The intraday report only goes to the register: CloseSum is not called, so no closing is recorded
// and the sums in the window stay as they are.
void Tfm40_close_frm::btn_close_particularClick()
{
    Tcash_machine_FM40 *reg = CashRegister();
    // The driver is tested first, so without a register the user is not asked at all.
    if (!reg || AppMessageDlg(GetLangText(2002214, QStringLiteral("Készít napközi zárást a pénztárgépen?")),
                              mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    CcWait wait;
    if (!reg->BeginCommand())
        return;
    switch (reg->DeviceType()) {
    case 1:
    case 6:
        reg->WriteCommandLine(QString(QChar(0x1B)) + QLatin1Char('x'));
        break;
    case 2:
        reg->SendDllCommand(QStringLiteral("printXReport"), QString());
        break;
    case 3:
        reg->WriteCommandLine(QStringLiteral("printReport:X,1"));
        break;
    case 4:
        reg->WriteCommandLine(QStringLiteral("X,1,______,_,__;;;;;;;"));
        break;
    case 8:
        // Caught on the spot because the slot has no outer handler, and because ExecuteCommands
        // and EndCommand below must still finish the exchange.
        try {
            Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("ekasa_fiskalpro.xClose"));
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
        break;
    default:
        break;
    }
    reg->ExecuteCommands(true);
    reg->EndCommand();
}

void Tfm40_close_frm::btn_interval_closeClick()
{
    // Dates only have to be filled in, while numbers must be above zero. Text that is not a number
    // converts to 0 and so counts as not ready; "12" and "15" pass, "12" and "x" do not.
    const bool ready = rbtn_by_date->isChecked()
                           ? !e_from_date->text().trimmed().isEmpty() && !e_to_date->text().trimmed().isEmpty()
                           : e_from_number->text().toInt() > 0 && e_to_number->text().toInt() > 0;
    // The register takes no interval report from here: only the sign of work is given.
    if (ready)
        CcWait wait;
}

void ShowCashRegisterClosing(QWidget *owner)
{
    Tfm40_close_frm form(owner ? owner : QApplication::activeWindow());
    form.de_reprint_date->SetDate(TodayDate());
    // Setting the date from code is not leaving the field, so the text copy is filled by hand
    // here.
    form.de_reprint_dateExit();
    try {
        // Reads without closing. If the sums cannot be read, the error is shown and the window
        // does not open.
        form.CloseSum(false);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(&form, e);
        return;
    }
    // An intraday report has no command for type 7 in btn_close_particularClick, so its button is
    // hidden.
    if (Tcash_machine_FM40 *reg = CashRegister())
        form.btn_close_particular->setVisible(reg->DeviceType() != 7);
    form.exec();
}

void OpenCashRegisterClosing(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The right is checked before a driver is made. After EnsureCashRegister the pointer from
    // CashRegister() is not null, which the calls below rely on.
    if (!dm || !dm->CheckRight(QStringLiteral("penzt_felvitel")) || !EnsureCashRegister())
        return;
    int desk = 0;
    // The desk must be selected before the window opens: this loads the device library of type 2
    // and the VAT rates. A site without a register desk ends here quietly.
    if (!CashRegister()->FindSiteCashRegisterDesk(desk) || !CashRegister()->SelectCashDesk(desk))
        return;
    ShowCashRegisterClosing(owner);
}

void RegisterCashRegisterClosing()
{
    // The text is only the key of the opener; what it opens is the closing window. The opener
    // returns true even when a missing right or desk kept the window from opening.
    TModuleOpeners::Register(QStringLiteral("Open_cash_machine_paytype"), [](QWidget *owner, const QVariantList &) {
        OpenCashRegisterClosing(owner);
        return true;
    });
}
