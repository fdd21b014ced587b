// The deal card's change marks and the handlers that set them.

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"

#include <QComboBox>
#include <QPlainTextEdit>

void TfrmNcar::ResetFieldChanges(QChar ch)
{
    FieldChangeFlags.Reset(ch);
    btn_ok2->setEnabled(FieldChangeFlags.HasChanges());
}

void TfrmNcar::MarkFieldChanged(int position)
{
    FieldChangeFlags.Mark(position);
    if (FCardMode == u'0' || FCardMode == u'1' || FCardMode == u'2')
        btn_ok2->setEnabled(true);
}

bool TfrmNcar::HasFieldChanges() const
{
    return FieldChangeFlags.HasChanges();
}

void TfrmNcar::connectChangeHandlers()
{
    const auto mark = [this](int position) {
        return [this, position] {
            if (!FLoading)
                MarkFieldChanged(position);
        };
    };
    connect(ebFactoryOrderNumber, &QLineEdit::textChanged, this, mark(3));
    connect(deEXPECTED_RELEASE_DATE, &QLineEdit::textChanged, this, mark(6));
    connect(dblcmbCustomerStatus, &QComboBox::currentIndexChanged, this, mark(23));
    connect(dblcmbFactoryStatus, &QComboBox::currentIndexChanged, this, mark(24));
    connect(aMemo, &QPlainTextEdit::textChanged, this, mark(34));
    connect(e_orbitno, &QLineEdit::textChanged, this, mark(45));
    connect(ebVIN, &QLineEdit::textChanged, this, mark(4));
    connect(ebMotorSerialNumber, &QLineEdit::textChanged, this, mark(5));
    connect(ebLicPlateNumber, &QLineEdit::textChanged, this, mark(35));
    connect(ceSALESMAN_USR, &TZCustomComboEdit::OnButtonClick, this, [this] { ceSALESMAN_USRButtonClick(); });
    connect(ceSALESMAN_USR, &QLineEdit::textEdited, this, [this] {
        if (FLoading)
            return;
        ceSALESMAN_USR->SetCustomValue(0);
        MarkFieldChanged(42);
    });
    connect(ceSALESMAN_USR, &QLineEdit::editingFinished, this, [this] {
        if (!m_choosingPartner && ceSALESMAN_USR->CustomValue().toInt() == 0 &&
            !ceSALESMAN_USR->text().trimmed().isEmpty())
            ceSALESMAN_USRButtonClick();
    });
    connect(ceCustomer, &TZCustomComboEdit::OnButtonClick, this, [this] { ceCustomerButtonClick(); });
    connect(ceCustomer, &QLineEdit::textEdited, this, [this] { ceCustomerChange(); });
    connect(ceCustomer, &QLineEdit::editingFinished, this, [this] { ceCustomerExit(); });
    connect(ceCustomer_contact, &TZCustomComboEdit::OnButtonClick, this, [this] { ceCustomer_contactButtonClick(); });
    connect(ceCustomer_contact, &QLineEdit::textEdited, this, [this] { ceCustomer_contactChange(); });
    connect(ceCustomer_contact, &QLineEdit::editingFinished, this, [this] { ceCustomer_contactExit(); });
}

QVariant TfrmNcar::positionValue(int position) const
{
    const auto key = [](QComboBox *combo) {
        const QVariant data = combo->currentData();
        return data.isValid() ? data : QVariant(-1);
    };
    const auto date = [](TZDateEdit *edit) {
        const TDateTime d = edit->Date();
        return d == NoDate ? QVariant() : QVariant(qiro::ToQDate(d));
    };
    switch (position) {
    case 1:
        return ceCustomer->CustomValue();
    case 2:
        return ceCustomer_contact->CustomValue();
    case 3:
        return ebFactoryOrderNumber->text();
    case 6:
        return date(deEXPECTED_RELEASE_DATE);
    case 23:
        return key(dblcmbCustomerStatus);
    case 24:
        return key(dblcmbFactoryStatus);
    case 32:
        return ceDEPOSIT_PRICE_BR->Value();
    case 34:
        return aMemo->toPlainText();
    case 42:
        return ceSALESMAN_USR->CustomValue();
    case 43:
        return cmbeADMINISTRATOR_USR->CustomValue();
    case 45:
        return e_orbitno->text();
    default:
        return {};
    }
}
