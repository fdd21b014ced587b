#pragma once
// The number check window ("Szám ellenőrzés"): the user completes the country code,
// area code and local number of a phone number that did not parse; the standard form
// is shown as the user types.

#include "controls/zform.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TZButton;

class Tfrm_PhoneCheck : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_PhoneCheck(QWidget *owner = nullptr);

    QGroupBox *GroupBox1;
    QLineEdit *ebxCountryCode;
    QLineEdit *ebxAreaCode;
    QLineEdit *ebxLocalNumber;
    QLineEdit *ebxMellek;
    QLineEdit *ebxSzabvanyos_formatum;
    TZButton *btnOK;
    TZButton *btnMegsem;

    void btnOKClick();

private:
    void UpdateStandardForm();
};
