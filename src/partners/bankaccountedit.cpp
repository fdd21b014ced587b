/*
 * Lets the user edit one account number as separate fields and gives it back as one string.
 * EditCusBankAccount picks the locality, then SetText splits the string into the fields, exec runs
 * the dialog and Text joins them again. The layout is fixed in the constructor and decides which
 * of three panels is visible and which fields SetText and Text touch. In the Czech layout the
 * chosen bank also controls the third field through bankCodeChanged, and the event filter starts
 * the check of the first field when the focus leaves it.
 */
#include "partners/bankaccountedit.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/sessionvalues.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace qiro::partners;

namespace {

// Builds a field with a length limit and, if asked, turns typed letters into capitals. The handler
// listens to textEdited, which setText does not emit, so its own correction does not call it
// again. setText moves the cursor to the end, hence the saved position: a letter typed in the
// middle leaves the cursor there.
QLineEdit *beEdit(QWidget *parent, const QString &name, int length, bool upper)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    if (upper)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper()) {
                const int at = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(at);
            }
        });
    return e;
}

// Filling a field's last place moves on to the next field.
void beAdvance(QLineEdit *from, QWidget *to)
{
    // Only typing by the user emits textEdited, so SetText can fill the fields without moving the
    // focus. The cursor must also stand at the end: correcting the second character of a full
    // field does not jump away. The capitals handler of beEdit is connected earlier, so it has
    // already restored the cursor when this runs.
    QObject::connect(from, &QLineEdit::textEdited, to, [from, to] {
        if (from->text().size() == from->maxLength() && from->cursorPosition() == from->maxLength()) {
            QApplication::beep();
            to->setFocus();
        }
    });
}

} // namespace

void Tbankaccount_edit_frm::loadBankCodes(bool byName)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // The chosen bank stays chosen whichever way the list is ordered.
    const QString chosen = lcmbx_teljes_szamcz2->currentData().toString();
    // Clearing the list would otherwise report a change to bankCodeChanged with no bank chosen,
    // and that would wipe the third field each time the order is switched.
    const QSignalBlocker quiet(lcmbx_teljes_szamcz2);
    lcmbx_teljes_szamcz2->clear();
    // The query object comes from the data module and is not owned here, so it is closed before
    // its statement is replaced and again once the list is filled.
    TZRpcClientDBQuery *q = dm->Q();
    q->Close();
    // The banks' names in the user's language.
    q->SetSql({QStringLiteral("select t.bank_code, paramsname('BANKCODE', :langid, t.bank_id) AS description"),
               QStringLiteral("  from bankcode t"), QStringLiteral(" where t.deleted is null"),
               byName ? QStringLiteral("order by 2") : QStringLiteral("order by 1")});
    // The statement gets the active language's number plus one, so 0 is sent as 1 and 2 as 3;
    // without session values it gets 1.
    q->ParamByName(QStringLiteral("langid"))->value =
        qiro::CurrentSessionValues() ? qiro::CurrentSessionValues()->ActiveLanguage() + 1 : 1;
    q->ParamByName(QStringLiteral("langid"))->dataType = ftInteger;
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        const QString code = q->FieldByName(QStringLiteral("bank_code"))->AsString();
        const QString name = q->FieldByName(QStringLiteral("description"))->AsString();
        // The label changes with the order, but the item data is the bare code in both cases.
        // Lookups with findData and the joined text rely on that.
        lcmbx_teljes_szamcz2->addItem(byName ? name + QStringLiteral(" - ") + code : code + QStringLiteral(" - ") + name,
                                      code);
    }
    q->Close();
    // findData gives -1 for a code that is not in the list, and also on the first load when
    // nothing was chosen yet; qMax turns that into the first bank.
    lcmbx_teljes_szamcz2->setCurrentIndex(qMax(0, lcmbx_teljes_szamcz2->findData(chosen)));
}

Tbankaccount_edit_frm::Tbankaccount_edit_frm(const QString &locality, QWidget *owner)
    : TZForm(owner), m_layout(BankAccountLayout(locality))
{
    setObjectName(QStringLiteral("bankaccount_edit_frm"));
    setWindowTitle(GetLangText(1001412, QStringLiteral("Új bankszámlaszám szerkesztés")));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module m_specBank stays empty, and bankCodeChanged then keeps the third
    // Czech field disabled for every bank.
    if (dm)
        m_specBank = dm->GetSysParamStr(QStringLiteral("cz_spec_bank"));

    // All three panels are built whatever the layout is, so the field pointers and lists are
    // filled in every case; only the visibility set further down differs.
    pnlCz = new QWidget(this);
    pnlCz->setObjectName(QStringLiteral("pnlCz"));
    ebxTeljes_szamcz1 = beEdit(pnlCz, QStringLiteral("ebxTeljes_szamcz1"), 20, false);
    lcmbx_teljes_szamcz2 = new QComboBox(pnlCz);
    lcmbx_teljes_szamcz2->setObjectName(QStringLiteral("lcmbx_teljes_szamcz2"));
    ebxTeljes_szamcz3 = beEdit(pnlCz, QStringLiteral("ebxTeljes_szamcz3"), 10, false);
    {
        auto *h = new QHBoxLayout(pnlCz);
        h->addWidget(ebxTeljes_szamcz1);
        h->addWidget(new QLabel(QStringLiteral("/"), pnlCz));
        h->addWidget(lcmbx_teljes_szamcz2);
        h->addWidget(new QLabel(QStringLiteral("-"), pnlCz));
        h->addWidget(ebxTeljes_szamcz3);
    }
    beAdvance(ebxTeljes_szamcz1, lcmbx_teljes_szamcz2);
    auto *order = new QGroupBox(GetLangText(0, QStringLiteral("Sorrend")), pnlCz);
    order->setObjectName(QStringLiteral("rgOrder"));
    rb_order_name = new QRadioButton(GetLangText(0, QStringLiteral("Név")), order);
    rb_order_name->setObjectName(QStringLiteral("rb_order_name"));
    rb_order_code = new QRadioButton(GetLangText(0, QStringLiteral("Kód")), order);
    rb_order_code->setObjectName(QStringLiteral("rb_order_code"));
    rb_order_code->setChecked(true);
    {
        auto *h = new QHBoxLayout(order);
        h->addWidget(rb_order_name);
        h->addWidget(rb_order_code);
    }
    static_cast<QHBoxLayout *>(pnlCz->layout())->addWidget(order);
    if (m_layout == TBankAccountLayout::Czech)
        loadBankCodes(false);
    // One connection covers both directions: this button is switched off when the other one is
    // chosen, so the handler gets true for ordering by name and false for ordering by code.
    connect(rb_order_name, &QRadioButton::toggled, this, [this](bool byName) {
        if (m_layout == TBankAccountLayout::Czech)
            loadBankCodes(byName);
    });
    connect(lcmbx_teljes_szamcz2, &QComboBox::currentIndexChanged, this, [this] { bankCodeChanged(); });
    ebxTeljes_szamcz1->installEventFilter(this);

    pnlSix = new QWidget(this);
    pnlSix->setObjectName(QStringLiteral("pnlSix"));
    {
        auto *h = new QHBoxLayout(pnlSix);
        for (int i = 0; i < 6; ++i) {
            // Only the first of the six groups is forced to capitals; the others keep letters as
            // typed.
            ebxTeljes_szam_ro << beEdit(pnlSix, QStringLiteral("ebxTeljes_szam_ro_%1").arg(i + 1), 4, i == 0);
            h->addWidget(ebxTeljes_szam_ro.last());
        }
        for (int i = 0; i < 5; ++i)
            beAdvance(ebxTeljes_szam_ro.at(i), ebxTeljes_szam_ro.at(i + 1));
    }
    pnlThree = new QWidget(this);
    pnlThree->setObjectName(QStringLiteral("pnlThree"));
    {
        auto *h = new QHBoxLayout(pnlThree);
        for (int i = 0; i < 3; ++i) {
            ebxTeljes_szam << beEdit(pnlThree, QStringLiteral("ebxTeljes_szam%1").arg(i + 1), 8, true);
            if (i > 0)
                h->addWidget(new QLabel(QStringLiteral("-"), pnlThree));
            h->addWidget(ebxTeljes_szam.last());
        }
        for (int i = 0; i < 2; ++i)
            beAdvance(ebxTeljes_szam.at(i), ebxTeljes_szam.at(i + 1));
    }
    pnlCz->setVisible(m_layout == TBankAccountLayout::Czech);
    pnlSix->setVisible(m_layout == TBankAccountLayout::SixGroups);
    pnlThree->setVisible(m_layout == TBankAccountLayout::ThreeGroups);

    b_ok = new TZButton(GetLangText(1000035, QStringLiteral("&Rendben")), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel = new TZButton(GetLangText(1000036, QStringLiteral("&Mégsem")), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlCz);
    layout->addWidget(pnlSix);
    layout->addWidget(pnlThree);
    layout->addLayout(buttons);
    // The number is taken as laid out: only the Czech first field warns, on leaving it.
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The first load ran with the list's signals blocked and before the handler was connected, so
    // the state of the third field has to be set here once.
    bankCodeChanged();
    FinishCreate();
}

Tbankaccount_edit_frm::~Tbankaccount_edit_frm() = default;

void Tbankaccount_edit_frm::SetText(const QString &text)
{
    const QStringList fields = SplitBankAccount(m_layout, text);
    switch (m_layout) {
    case TBankAccountLayout::Czech: {
        ebxTeljes_szamcz1->setText(fields.value(0));
        int index = lcmbx_teljes_szamcz2->findData(fields.value(1));
        if (index < 0 && !fields.value(1).isEmpty()) {
            // A code the register no longer lists stays as it was.
            lcmbx_teljes_szamcz2->addItem(fields.value(1), fields.value(1));
            index = lcmbx_teljes_szamcz2->count() - 1;
        }
        // An empty code leaves index at -1, which shows no bank as chosen instead of the first
        // one.
        lcmbx_teljes_szamcz2->setCurrentIndex(index);
        // Called directly because setCurrentIndex emits nothing when the index stays the same. It
        // has to run before the third field is filled, since it clears that field for any bank
        // other than m_specBank.
        bankCodeChanged();
        ebxTeljes_szamcz3->setText(fields.value(2));
        break;
    }
    case TBankAccountLayout::SixGroups:
        // The groups are cut at fixed positions and may carry blanks, which would use up places of
        // the limited fields.
        for (int i = 0; i < 6; ++i)
            ebxTeljes_szam_ro.at(i)->setText(fields.value(i).trimmed());
        break;
    case TBankAccountLayout::ThreeGroups:
        for (int i = 0; i < 3; ++i)
            ebxTeljes_szam.at(i)->setText(fields.value(i).trimmed());
        break;
    }
}

// The reverse of SetText: collects the visible layout's fields in the order JoinBankAccount
// expects. The bank comes from the item data, so the name in the label does not get into the
// number.
QString Tbankaccount_edit_frm::Text() const
{
    QStringList fields;
    switch (m_layout) {
    case TBankAccountLayout::Czech:
        fields << ebxTeljes_szamcz1->text() << lcmbx_teljes_szamcz2->currentData().toString()
               << ebxTeljes_szamcz3->text();
        break;
    case TBankAccountLayout::SixGroups:
        for (QLineEdit *e : ebxTeljes_szam_ro)
            fields << e->text();
        break;
    case TBankAccountLayout::ThreeGroups:
        for (QLineEdit *e : ebxTeljes_szam)
            fields << e->text();
        break;
    }
    return JoinBankAccount(m_layout, fields);
}

void Tbankaccount_edit_frm::bankCodeChanged()
{
    // The third Czech part belongs to one bank only.
    const bool special = !m_specBank.isEmpty() && lcmbx_teljes_szamcz2->currentData().toString() == m_specBank;
    // For other banks the field is emptied as well as disabled, because Text reads it in either
    // state and JoinBankAccount would append whatever it still held.
    ebxTeljes_szamcz3->setEnabled(special);
    if (!special)
        ebxTeljes_szamcz3->clear();
}

// Works on the two halves of the first field. Text without a dash has an empty prefix, which
// passes the check, so then only the number can raise a question.
bool Tbankaccount_edit_frm::CheckCzFirstField()
{
    const QString text = ebxTeljes_szamcz1->text();
    QString prefix, number;
    SplitCzAccountFirstPart(text, prefix, number);
    const auto ask = [this](const QString &message) {
        if (AppMessageDlg(message, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes)
            return true;
        ebxTeljes_szamcz1->setFocus();
        return false;
    };
    if (!CheckCzAccountPart(prefix) &&
        ask(FormatB(GetLangText(1014096, QStringLiteral("The prefix \"%s\" of account number \"%s\" is probably "
                                                        "entered incorrectly. Do you really want to continue?")),
                    {prefix, text})))
        return true;
    if (!CheckCzAccountPart(number))
        return ask(FormatB(GetLangText(1014097, QStringLiteral("The account number \"%s\" is probably entered "
                                                               "incorrectly. Do you really want to continue?")),
                           {number}));
    return true;
}

bool Tbankaccount_edit_frm::eventFilter(QObject *watched, QEvent *event)
{
    // An empty field is left without a question, and so is a form that is not on screen. The event
    // is still handed to the base class afterwards, so the field gets its normal focus handling.
    if (watched == ebxTeljes_szamcz1 && event->type() == QEvent::FocusOut && isVisible() &&
        !ebxTeljes_szamcz1->text().isEmpty())
        CheckCzFirstField();
    return TZForm::eventFilter(watched, event);
}

bool EditCusBankAccount(QString &text, QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module the locality is taken as HU, which leads to the layout of three
    // groups.
    const QString locality = dm ? dm->LocalityVersion() : QStringLiteral("HU");
    Tbankaccount_edit_frm form(locality, owner ? owner : QApplication::activeWindow());
    form.SetText(text);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The caller's string is written only after OK. It is the joined form of the fields, so its
    // separators can differ from the text that was passed in.
    text = form.Text();
    return true;
}
