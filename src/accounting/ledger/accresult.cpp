/*
 * Collects a remark, three ledger accounts and a period, and hands them to one server procedure.
 * Every account joins a typed number to an id, and LookUp is the one way to that id, whether it
 * starts from the typed number, the picker button, a click on the name or the focus entering the
 * number. The constructor fills the accounts from system parameters and looks them up at once. Run
 * checks the user's right, the remark and the accounts, in that order, before it calls the
 * procedure.
 */
#include "accounting/ledger/accresult.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Builds the controls of one account and stores them in the caller's struct; the id is left at 0
// until a look-up. The name is read-only because it is a result of the look-up, not an input.
QGroupBox *accountBox(QWidget *parent, int id, const char *caption, Taccresult_Form::Account &a)
{
    auto *box = new QGroupBox(GetLangText(id, QString::fromUtf8(caption)), parent);
    auto *row = new QHBoxLayout(box);
    a.number = new TZEdit(box);
    a.number->setMaximumWidth(110);
    a.name = new QLineEdit(box);
    a.name->setReadOnly(true);
    a.pick = NamedButton<TZButton>(box, "btnPick", 9870040, "&---");
    row->addWidget(a.number);
    row->addWidget(a.name, 1);
    row->addWidget(a.pick);
    return box;
}

} // namespace

Taccresult_Form::Taccresult_Form(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("accresult_Form"));
    setWindowTitle(GetLangText(1013299, QStringLiteral("Tárgyi eszköz autók eredménye")));
    nev = new TZEdit(this);
    nev->setObjectName(QStringLiteral("nev"));
    auto *comment = new QHBoxLayout;
    comment->addWidget(LedgerCaption(this, GetLangText(9000186, QStringLiteral("Megjegyzés")), nev));
    comment->addWidget(nev, 1);
    QGroupBox *techBox = accountBox(this, 9870113, "Átfutó technikai főkönyvi szám", tech);
    QGroupBox *profitBox = accountBox(this, 9870114, "Nyereség főkönyvi szám", profit);
    QGroupBox *lossBox = accountBox(this, 9870115, "Veszteség főkönyvi szám", loss);
    tmeDatumtol = new TZDateEdit(this);
    tmeDatumig = new TZDateEdit(this);
    BtnDateChoi = NamedButton<TZButton>(this, "BtnDateChoi", 9870040, "&---");
    auto *period = new QHBoxLayout;
    period->addWidget(tmeDatumtol);
    period->addWidget(tmeDatumig);
    period->addWidget(BtnDateChoi);
    period->addStretch(1);
    btnOk = NamedButton<TZButton>(this, "btnOk", 9870116, "&OK");
    btnOk->setDefault(true);
    btnMegsem = NamedButton<TZButton>(this, "btnMegsem", 9660029, "&Mégsem");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnMegsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(comment);
    for (QGroupBox *b : {techBox, profitBox, lossBox})
        layout->addWidget(b);
    layout->addLayout(period);
    layout->addLayout(buttons);
    for (Account *a : {&tech, &profit, &loss}) {
        // The lambdas keep the address of a form member, which stays valid as long as the
        // connections do. Leaving an empty field starts no look-up, so tabbing through the dialog
        // does not open a picker.
        connect(a->number, &QLineEdit::editingFinished, this, [this, a] {
            if (!a->number->text().trimmed().isEmpty())
                RepGuarded(this, [this, a] { LookUp(*a, false); });
        });
        connect(a->pick, &QAbstractButton::clicked, this, [this, a] { RepGuarded(this, [this, a] { LookUp(*a, true); }); });
        a->number->installEventFilter(this);
        a->name->installEventFilter(this);
    }
    connect(BtnDateChoi, &QAbstractButton::clicked, this, [this] {
        // The dates go in as the current period and are written back only when the period window
        // returns true, so a cancel changes nothing. The site is there because the call takes one;
        // its value is not used.
        QDate from = DeskDay(tmeDatumtol), to = DeskDay(tmeDatumig);
        QString site;
        if (KMSelectPeriod(this, GetLangText(9200096, QStringLiteral("Dátum megadás")), from, to, false, site, -1)) {
            tmeDatumtol->SetDate(qiro::ToDateTime(from));
            tmeDatumig->SetDate(qiro::ToDateTime(to));
        }
    });
    connect(btnOk, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Run(); }); });
    connect(btnMegsem, &QAbstractButton::clicked, this, &QDialog::reject);
    const QDate today = qiro::ClockNow().date();
    // The period starts as the current year to date: opened on 15 May 2024, it runs from 1 January
    // to 15 May 2024.
    tmeDatumtol->SetDate(qiro::ToDateTime(QDate(today.year(), 1, 1)));
    tmeDatumig->SetDate(qiro::ToDateTime(today));
    resize(620, 360);
    // The accounts the system parameters name.
    const std::pair<Account *, const char *> preset[] = {
        {&tech, "targyi_tech"}, {&profit, "targyi_nyer"}, {&loss, "targyi_veszt"}};
    for (const auto &[account, code] : preset) {
        // setText does not emit editingFinished, so the look-up has to be called here. An empty
        // parameter leaves the id at 0, and Run then refuses to post until the user gives an
        // account.
        account->number->setText(KMGetSysParamStr(QString::fromLatin1(code)).trimmed());
        if (!account->number->text().isEmpty())
            RepGuarded(this, [this, account] { LookUp(*account, false); });
    }
}

void Taccresult_Form::LookUp(Account &a, bool picker)
{
    // The picker takes the focus from the field, which ends its editing: that is no second
    // look-up.
    if (m_lookingUp)
        return;
    // One flag serves all three accounts, so a look-up running for one also holds back the others.
    // The rollback clears it even when the look-up raises; left set, it would turn every later
    // look-up into a no-op.
    const QScopedValueRollback busy(m_lookingUp, true);
    LedgerLookUpAccount(this, a.number, a.name, a.id, picker);
}

// A click on a name is consumed here, so the line edit does not see it. The focus event of a
// number field is passed on, because the field still needs it to become active.
bool Taccresult_Form::eventFilter(QObject *watched, QEvent *event)
{
    for (Account *a : {&tech, &profit, &loss}) {
        if (watched == a->name && event->type() == QEvent::MouseButtonPress) {
            RepGuarded(this, [this, a] { LookUp(*a, true); });
            return true;
        }
        // Entered by the keyboard or the mouse; the focus coming back from the picker does
        // not look it up again.
        if (watched == a->number && event->type() == QEvent::FocusIn && !a->number->text().trimmed().isEmpty()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // The look-up is queued so that it runs after the focus change is complete; it may
            // open a picker, which would otherwise take the focus in the middle of that change.
            // Other focus reasons, such as a window being activated again, start nothing.
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
                QMetaObject::invokeMethod(
                    this, [this, a] { RepGuarded(this, [this, a] { LookUp(*a, false); }); }, Qt::QueuedConnection);
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Taccresult_Form::Run()
{
    if (!HasRight(QStringLiteral("konyvfunc_targyieszk_edit"), true))
        return;
    if (nev->text().trimmed().isEmpty()) {
        AppMessageDlgByID(9870127, mtWarning, mbOK, QStringLiteral("A megjegyzés kitöltése kötelező!"));
        nev->setFocus();
        return;
    }
    // A number typed but never found counts as missing, so that no posting goes to an
    // account from before.
    for (Account *a : {&tech, &profit, &loss})
        if (a->number->text().trimmed().isEmpty() || a->id == 0) {
            AppMessageDlgByID(9870128, mtWarning, mbOK, QStringLiteral("A főkönyvi szám megadása kötelező!"));
            a->number->setFocus();
            return;
        }
    // Each account travels twice, as the id from the look-up and as the number in the field. Both
    // dates are sent at midnight, so a period ending on 31 March carries 31 March 00:00, the start
    // of its last day.
    RunRegisterProc(QStringLiteral("fkv_forgalom_targyi_eredmeny"),
                    {{QStringLiteral("pmegj"), nev->text().trimmed()},
                     {QStringLiteral("fkv_tech"), tech.id},
                     {QStringLiteral("fkv_tech_code"), tech.number->text().trimmed()},
                     {QStringLiteral("fkv_nyereseg"), profit.id},
                     {QStringLiteral("fkv_nyereseg_code"), profit.number->text().trimmed()},
                     {QStringLiteral("fkv_veszteseg"), loss.id},
                     {QStringLiteral("fkv_veszteseg_code"), loss.number->text().trimmed()},
                     {QStringLiteral("wdat_from"), QDateTime(DeskDay(tmeDatumtol), QTime(0, 0))},
                     {QStringLiteral("wdat_to"), QDateTime(DeskDay(tmeDatumig), QTime(0, 0))}});
    // Reached only when the call has not raised. The dialog stays open afterwards, since Run never
    // accepts it.
    AppMessageDlgByID(1000515, mtInformation, mbOK, QStringLiteral("Kész"));
}

void ShowFixedAssetCarResult(QWidget *owner)
{
    Taccresult_Form form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
