/*
 * Picks a cash desk and starts the work chosen for it, works out the change after a payment, and
 * registers these entries by name for the menu and other areas. ChooseCashDeskByMode runs the
 * chooser; its confirm handler checks the desk, opens the voucher or the invoice settlement by
 * mode and leaves the desk id in m_chosen, which is then returned. The change dialog stands apart:
 * it compares the amount handed over with the amount due and returns nothing to its caller.
 */
#include "invoicing/cash/cashdeskchoice.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "invoicing/cash/cashreplies.h"
#include "invoicing/cash/cashvoucher.h"
#include "invoicing/cashreg/cashregister.h"
#include "invoicing/core/cashrounding.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/storno/stornomemo.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace inv = qiro::invoicing;
using qiro::Decimal;

Tpenztkivfrm::Tpenztkivfrm(const QString &mode, bool autoStart, int cashDeskId, int record, QWidget *owner)
    : TZForm(owner), m_mode(mode), m_autoStart(autoStart), m_givenDesk(cashDeskId), m_record(record)
{
    SetName(QStringLiteral("penztkivfrm"));
    setWindowTitle(GetLangText(1005002, QStringLiteral("Pénztár kiválasztás")));
    penztComboBox = new QComboBox(this);
    penztComboBox->setObjectName(QStringLiteral("penztComboBox"));
    penztComboBox->setMaxVisibleItems(4);
    // Only the desks the user may write on are offered: one she may not use would be refused
    // once chosen.
    QList<QVariantMap> desks = inv::CashDeskRows();
    // Without a data module there are no rights to ask, and the list stays unfiltered.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        desks.removeIf([dm](const QVariantMap &desk) {
            return !dm->HasRecordRight(QStringLiteral("PTAR_ROGZ"), desk.value(QStringLiteral("ptar_id")).toInt(), false);
        });
    // b_rendbenClick reads the desk id from the entry's default data and the desk's whole row from
    // the role after it.
    inv::FillComboFromRows(penztComboBox, desks, "ptar_id", "description", false);
    b_rendben = inv::NewButton(this, "b_rendben", 1000148, "Rendben");
    b_megsem = inv::NewButton(this, "b_megsem", 1000149, "Megsem");
    auto *form = new QFormLayout;
    form->addRow(GetLangText(1005001, QStringLiteral("Pénztár")), penztComboBox);
    inv::LayOutFormAndButtons(this, form, b_rendben, b_megsem);
    connect(b_rendben, &QPushButton::clicked, this, &Tpenztkivfrm::b_rendbenClick);
    connect(b_megsem, &QPushButton::clicked, this, &Tpenztkivfrm::b_megsemClick);
    // Return takes the desk shown, as "Rendben" does.
    b_rendben->setDefault(true);
    FinishCreate();
}

void Tpenztkivfrm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A window can be shown more than once, for instance after being minimised; the automatic
    // start belongs to the first time.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_autoStart) {
        if (!dm->CheckRight(QStringLiteral("penzt_felvitel"))) {
            // The cancel is queued so that it runs once exec() is in its event loop, not in the
            // middle of showing the window.
            QTimer::singleShot(0, this, [this] { b_megsemClick(); });
            return;
        }
        // A desk id of zero means that none was given, and the combo's own selection stands
        // without a message.
        if (inv::IndexOfKey(penztComboBox, m_givenDesk) >= 0) {
            inv::SelectByKey(penztComboBox, m_givenDesk);
        } else if (m_givenDesk > 0) {
            QString name;
            dm->GetLingualText(QStringLiteral("PTAR_ROGZ"), m_givenDesk, 0, QString(), false, name);
            AppMessageDlg(FormatB(GetLangText(1, QStringLiteral("%s")), {name}), mtWarning, mbOK);
        }
    }
    // The click is queued for the same reason as the cancel above. With the button as the timer's
    // context it is dropped if the button is gone by then. An automatic start with no desk to
    // offer still clicks, and b_rendbenClick then says that no desk is chosen.
    if (m_autoStart || penztComboBox->count() == 1)
        QTimer::singleShot(0, b_rendben, [this] { b_rendben->click(); });
}

void Tpenztkivfrm::b_rendbenClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The row is needed beside the id: its register, currency, print type, brand and decimals go
    // into the voucher's arguments.
    const QVariantMap desk = penztComboBox->currentData(Qt::UserRole + 1).toMap();
    m_chosen = penztComboBox->currentData().toInt();
    if (m_chosen <= 0) {
        AppMessageDlg(GetLangText(1005388, QStringLiteral("Nincs pénztár kiválasztva!")), mtWarning, mbOK);
        return;
    }
    const QString cashRegister = desk.value(QStringLiteral("cashmachine")).toString();
    // On a Slovak site a desk with a cash register must have it started and ready before money is
    // taken in; payments are exempt. The tests run from left to right, so CashRegister() is asked
    // after the start succeeded and used once it is not null.
    if (dm->LocalityVersion() == QLatin1String("SK") && m_mode != QLatin1String("T") && !cashRegister.isEmpty() &&
        !(InitCashRegister(m_chosen) && CashRegister() && CashRegister()->CheckReadyForSale())) {
        m_chosen = 0;
        return;
    }
    if (m_mode == QLatin1String("J") || m_mode == QLatin1String("T")) {
        const int currency = desk.value(QStringLiteral("currency_id")).toInt();
        // With fifo_rate on, a desk in a foreign currency needs its currency stock opening before
        // a voucher. If that call answers false, the chooser stays open and no voucher is started.
        if (currency != dm->DefaultCurrencyData().currency_id && dm->GetSysParamFlag(QStringLiteral("fifo_rate")) &&
            !TModuleOpeners::Call(this, QStringLiteral("OpenCurrencyStockOpening"),
                                  {m_chosen, QStringLiteral("C"), false}, QStringLiteral("invoicing")))
            return;
        TCashVoucherArgs args;
        args.cashDeskId = m_chosen;
        args.kind = m_mode;
        args.currencyId = currency;
        args.printType = desk.value(QStringLiteral("print_typ")).toInt();
        args.editable = true;
        args.brandId = desk.value(QStringLiteral("brand_id")).toInt();
        args.decimals = desk.value(QStringLiteral("dec")).toInt();
        args.cashRegister = cashRegister;
        args.autoNewItem = m_autoStart;
        args.partnerId = m_record;
        // The chooser gets out of the way first, and the voucher is given the chooser's parent as
        // its owner. The answer of ShowCashVoucher is not looked at, so the desk counts as chosen
        // whatever happens in the voucher.
        hide();
        ShowCashVoucher(parentWidget(), args);
        accept();
        return;
    }
    if (m_mode == QLatin1String("N")) {
        hide();
        TModuleOpeners::Call(parentWidget(), QStringLiteral("PrintInvoiceAndPayCash"),
                             {m_chosen, desk.value(QStringLiteral("print_typ")), desk.value(QStringLiteral("dec")),
                              m_autoStart, m_record, false},
                             QStringLiteral("invoicing"));
    }
    accept();
}

void Tpenztkivfrm::b_megsemClick()
{
    // A desk confirmed earlier but held up by a check may still be in m_chosen; zero tells the
    // caller that none was chosen.
    m_chosen = 0;
    reject();
}

int ChooseCashDeskByMode(const QString &mode, bool autoStart, int cashDeskId, int record)
{
    // The voucher or settlement opens from inside exec(), so this call returns after that work is
    // done.
    Tpenztkivfrm form(mode, autoStart, cashDeskId, record, QApplication::activeWindow());
    form.exec();
    return form.chosenDesk();
}

bool EnterCashReceipt()
{
    if (!Tdata_mod::Instance()->CheckRight(QStringLiteral("penzt_felvitel")))
        return false;
    return ChooseCashDeskByMode(QStringLiteral("J"), false, 0, 0) > 0;
}

bool EnterCashPayment()
{
    if (!Tdata_mod::Instance()->CheckRight(QStringLiteral("penzt_felvitel")))
        return false;
    return ChooseCashDeskByMode(QStringLiteral("T"), false, 0, 0) > 0;
}

bool OpenInvoiceCashSettlement()
{
    return ChooseCashDeskByMode(QStringLiteral("N"), false, 0, 0) > 0;
}

namespace {

QString ChangeFormat(int decimals)
{
    // Any number of decimals other than zero is shown as two: 1 and 3 both give 12.50.
    return decimals != 0 ? QStringLiteral(",##0.00;-,##0.00") : QStringLiteral(",##0;-,##0");
}

} // namespace

Tfmrvisszaj::Tfmrvisszaj(int decimals, const Decimal &toPay, QWidget *owner) : TZForm(owner), m_decimals(decimals)
{
    SetName(QStringLiteral("fmrvisszaj"));
    setWindowTitle(GetLangText(1005859, QStringLiteral("Visszajáró")));
    e_fizetendo = new QLineEdit(FormatNumberText(ChangeFormat(decimals), toPay.ToDouble()), this);
    e_fizetendo->setObjectName(QStringLiteral("e_fizetendo"));
    e_fizetendo->setReadOnly(true);
    e_fizetett = new QLineEdit(this);
    e_fizetett->setObjectName(QStringLiteral("e_fizetett"));
    // The amount handed over takes figures, a sign and separators; a letter is refused as it
    // is typed, and said so, never found only when the field is left.
    e_fizetett->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9 \u00a0.,]*")), e_fizetett));
    WatchNumberInput(e_fizetett);
    e_visszajaro = new QLineEdit(this);
    e_visszajaro->setObjectName(QStringLiteral("e_visszajaro"));
    e_visszajaro->setReadOnly(true);
    for (QLineEdit *e : {e_fizetendo, e_fizetett, e_visszajaro})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The payment is written when this shows: its button closes, it cancels nothing.
    b_kilep = inv::NewButton(this, "b_kilep", 1000007, "&Kilép");
    auto *layout = new QFormLayout(this);
    layout->addRow(GetLangText(1005857, QStringLiteral("Fizetendő")), e_fizetendo);
    layout->addRow(GetLangText(1005858, QStringLiteral("Fizetett")), e_fizetett);
    layout->addRow(GetLangText(1005859, QStringLiteral("Visszajáró")), e_visszajaro);
    layout->addRow(QString(), b_kilep);
    connect(e_fizetett, &QLineEdit::editingFinished, this, &Tfmrvisszaj::fizetettExit);
    // A refusal is remembered until the text is edited, so the same mistake is not reported again
    // by the next signal.
    connect(e_fizetett, &QLineEdit::textEdited, this, [this] { m_refused = false; });
    // Moving to the button makes the field lose the focus, which finishes the edit and works out
    // the change. After a refusal the cursor stays in the field.
    connect(e_fizetett, &QLineEdit::returnPressed, this, [this] {
        if (!m_refused)
            b_kilep->setFocus();
    });
    connect(b_kilep, &QPushButton::clicked, this, [this] {
        // Leaving the field for the button has told a refusal already: it is not told twice.
        const bool told = m_refused;
        // Clearing the flag lets the next click check the field afresh, so a mistake left
        // uncorrected is told again then.
        m_refused = false;
        if (!told && fizetettExit())
            accept();
        else if (told)
            e_fizetett->setFocus();
    });
    FinishCreate();
}

bool Tfmrvisszaj::fizetettExit()
{
    // An empty field is no error: it clears the change and returns true, so the dialog can be
    // closed without typing anything. The return value decides whether the button may close it.
    bool ok = false;
    const double paid = qiro::ReadNumberText(e_fizetett->text(), &ok);
    // A figure of more digits than an amount keeps would give a change no one can hand back.
    const bool outOfRange = ok && !FitsTypedNumber(paid);
    if (!ok || outOfRange) {
        // Nothing typed computes nothing; a typing slip is told, not taken as no payment.
        e_visszajaro->clear();
        if (e_fizetett->text().trimmed().isEmpty())
            return true;
        if (!m_refused) {
            // Set before the refusal is shown, as the refusal may move the focus and bring this
            // method round again.
            m_refused = true;
            MarkNumberOutOfRange(e_fizetett, outOfRange);
            RefuseNumberInput(e_fizetett);
        }
        return false;
    }
    bool toPayOk = false;
    // The amount due is read back from its field, so the change is worked out from what the
    // customer sees: 1999.60 in a dialog without decimals is shown and counted as 2 000.
    // Unreadable text counts as 0.
    const double toPay = qiro::ReadNumberText(e_fizetendo->text(), &toPayOk);
    // The amount taken is the one shown: in the dialog's decimals and read as the two beside
    // it ("60 000"), however it was typed.
    const Decimal taken = Decimal::FromDouble(paid).Rounded(m_decimals != 0 ? 2 : 0);
    const Decimal change = inv::CashChange(taken, Decimal::FromDouble(toPayOk ? toPay : 0));
    e_fizetett->setText(FormatNumberText(ChangeFormat(m_decimals), taken.ToDouble()));
    e_visszajaro->setText(FormatNumberText(ChangeFormat(m_decimals), change.ToDouble()));
    return true;
}

void ShowChangeDialog(QWidget *owner, int decimals, const Decimal &toPay)
{
    Tfmrvisszaj dialog(decimals, toPay, owner);
    dialog.exec();
}

void RegisterCashDeskEntries()
{
    TModuleOpeners::Register(QStringLiteral("Open_penztkiv_2"), [](QWidget *, const QVariantList &) {
        return EnterCashReceipt();
    });
    TModuleOpeners::Register(QStringLiteral("Open_penztkiv_1"), [](QWidget *, const QVariantList &) {
        return EnterCashPayment();
    });
    TModuleOpeners::Register(QStringLiteral("Open_penztkiv_3"), [](QWidget *, const QVariantList &) {
        return OpenInvoiceCashSettlement();
    });
    // The quick login's pending cash document: {partner, desk, kind}.
    TModuleOpeners::Register(QStringLiteral("OpenPendingCashDocument"), [](QWidget *, const QVariantList &args) {
        // The arguments {4711, 3, "J"} open a receipt at desk 3 for partner 4711. A missing kind
        // becomes a blank, which chooses a desk and opens nothing; missing numbers read as 0.
        const QString kind = args.value(2).toString();
        return ChooseCashDeskByMode(kind.isEmpty() ? QStringLiteral(" ") : kind.left(1), true, args.value(1).toInt(),
                                    args.value(0).toInt()) > 0;
    });
    // The event lists open a written document for viewing: {guid, site code}.
    TModuleOpeners::Register(QStringLiteral("ShowCashVoucher"), [](QWidget *owner, const QVariantList &args) {
        TCashVoucherArgs view;
        view.editable = false;
        view.documentGuid = args.value(0).toString();
        // A given guid makes the answer true even if the viewer itself answers false.
        return ShowCashVoucher(owner, view) || !view.documentGuid.isEmpty();
    });
    // Cancellations in the areas before invoicing ask the memo here: {TStornoMemoArgs *}.
    TModuleOpeners::Register(QStringLiteral("AskStornoMemo"), [](QWidget *owner, const QVariantList &args) {
        // The caller has to store the pointer as void *, since a value of another type reads back
        // as null and the answer is then false. The cast cannot check the type behind it, so it
        // must be a TStornoMemoArgs that lives until this call returns.
        auto *memo = static_cast<TStornoMemoArgs *>(args.value(0).value<void *>());
        return memo && AskStornoMemo(owner, *memo);
    });
}
