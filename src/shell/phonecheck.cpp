/*
 * Asks for the missing parts of a phone number when its text cannot be parsed, and hands back a
 * normalized text. CheckPhoneNumber is the way in: empty and parseable texts are settled without a
 * window, and for the rest it fills a Tfrm_PhoneCheck with whatever the parser got and runs it
 * modally. Every change in the fields rebuilds the standard form, which is the text taken over
 * when the window is accepted. Closing it otherwise leaves the number unaccepted and the text as
 * typed.
 */
#include "shell/phonecheck.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/phonenumber.h"
#include "shell/dmcustomer.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

Tfrm_PhoneCheck::Tfrm_PhoneCheck(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_PhoneCheck"));
    Language()->SetLanguageID(1000825);
    setWindowTitle(GetLangText(1000825, QStringLiteral("Szám ellenőrzés")));
    GroupBox1 = new QGroupBox(GetLangText(1000826, QStringLiteral("Részletes adatok")), this);
    // An empty `allowed` leaves the field without a validator. The connected handler writes to
    // ebxSzabvanyos_formatum, which is made after these fields, so no text may be set on them
    // before it exists.
    const auto edit = [this](const char *name, const QString &allowed) {
        auto *e = new QLineEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(name));
        // Only digits (and the local number's grouping blank), up to the part's length. No
        // input mask: a mask's fill and literal blanks would stand in an empty field.
        if (!allowed.isEmpty())
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), e));
        connect(e, &QLineEdit::textChanged, this, [this] { UpdateStandardForm(); });
        return e;
    };
    ebxCountryCode = edit("ebxCountryCode", QStringLiteral("\\d{0,2}"));
    ebxAreaCode = edit("ebxAreaCode", QStringLiteral("\\d{0,3}"));
    // Three digits, one optional blank and seven more digits: "123 4567" fits, as does "1234567"
    // without the blank.
    ebxLocalNumber = edit("ebxLocalNumber", QStringLiteral("\\d{0,3} ?\\d{0,7}"));
    ebxMellek = edit("ebxMellek", QString());
    ebxSzabvanyos_formatum = new QLineEdit(GroupBox1);
    ebxSzabvanyos_formatum->setObjectName(QStringLiteral("ebxSzabvanyos_formatum"));
    ebxSzabvanyos_formatum->setReadOnly(true);
    ebxSzabvanyos_formatum->setStyleSheet(QStringLiteral("QLineEdit { background: silver; }"));
    auto *form = new QFormLayout(GroupBox1);
    form->addRow(GetLangText(1000828, QStringLiteral("&Országkód:")), ebxCountryCode);
    form->addRow(GetLangText(1000829, QStringLiteral("&Körzetszám:")), ebxAreaCode);
    form->addRow(GetLangText(1000830, QStringLiteral("&Helyi szám:")), ebxLocalNumber);
    form->addRow(GetLangText(1000831, QStringLiteral("M&ellék:")), ebxMellek);
    form->addRow(GetLangText(1000827, QStringLiteral("Teljes szám:")), ebxSzabvanyos_formatum);

    btnOK = new TZButton(GetLangText(1000832, QStringLiteral("&Renden")), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnMegsem = new TZButton(GetLangText(1000833, QStringLiteral("&Mégsem")), this);
    btnMegsem->setObjectName(QStringLiteral("btnMegsem"));
    connect(btnOK, &QAbstractButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegsem, &QAbstractButton::clicked, this, [this] { done(QDialog::Rejected); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegsem);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    FinishCreate();
    ebxAreaCode->setFocus();
}

// Runs on setText as well as on typing, so the values CheckPhoneNumber fills in already show their
// standard form when the window opens. The extension is not part of it.
void Tfrm_PhoneCheck::UpdateStandardForm()
{
    ebxSzabvanyos_formatum->setText(
        PhoneStandardForm(ebxCountryCode->text(), ebxAreaCode->text(), ebxLocalNumber->text()));
}

void Tfrm_PhoneCheck::btnOKClick()
{
    // Checked in this order, and the first empty field stops the acceptance with its own message
    // and takes the focus. The extension is not required.
    const struct
    {
        QLineEdit *edit;
        int textId;
        const char *defaultText;
    } required[] = {{ebxCountryCode, 1000834, "Az országkód megadása kötelező!"},
                    {ebxAreaCode, 1000835, "A körzetszám megadása kötelező!"},
                    {ebxLocalNumber, 1000836, "A helyi szám megadása kötelező!"}};
    for (const auto &r : required) {
        if (r.edit->text().trimmed().isEmpty()) {
            AppMessageDlg(GetLangText(r.textId, QString::fromUtf8(r.defaultText)), mtWarning, mbOK);
            r.edit->setFocus();
            return;
        }
    }
    done(QDialog::Accepted);
}

// `extension` is written only when the window is accepted; on the other ways out the caller's
// value stays. `normalized` is set on all of them.
void CheckPhoneNumber(const QString &text, QString &extension, bool &accepted, QString &normalized)
{
    accepted = false;
    if (text.trimmed().isEmpty()) {
        accepted = true;
        normalized = text;
        return;
    }
    phonenum_type number;
    if (ParsePhoneNumber(text, number)) {
        accepted = true;
        normalized = CompletePhoneNumberText(number);
        return;
    }
    // A popup menu goes away once its command has run, and with it its children: the
    // check window belongs to the window the menu belongs to.
    QWidget *owner = QApplication::activeWindow();
    if (owner && owner->windowType() == Qt::Popup)
        owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
    Tfrm_PhoneCheck window(owner);
    // The parser's partial result is used although it failed; without a country the window starts
    // with 36.
    window.ebxCountryCode->setText(number.Country.isEmpty() ? QStringLiteral("36") : number.Country);
    window.ebxAreaCode->setText(number.Area.trimmed());
    // A local part that reads as a whole number goes to the local number field, anything else to
    // the extension. "1234567" is a local number; "123 4567" fails because of the inner blank, and
    // 3012345678 because it exceeds an int.
    bool isInteger = false;
    number.Local.toInt(&isInteger);
    if (isInteger)
        window.ebxLocalNumber->setText(GroupLocalNumber(number.Local));
    else
        window.ebxMellek->setText(GroupLocalNumber(number.Local));
    if (window.ShowModal() == QDialog::Accepted) {
        accepted = true;
        extension = window.ebxMellek->text();
        const QString standard = window.ebxSzabvanyos_formatum->text().trimmed();
        // A standard form of just "+36" carries no number, so the typed text is kept.
        normalized = standard == QLatin1String("+36") ? text : standard;
    } else {
        normalized = text;
    }
}
