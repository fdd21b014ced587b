#pragma once
// "Folyószámlán kis összegek kiegyenlítése" (`Tfrmfoly_kisosszeg`): writes off in one run the
// residues of the customer and supplier accounts below a limit, up to a day, under the four
// booking titles and the cost centre the system parameters name.

#include "controls/zform.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TZCurrencyEdit;
class TZDateEdit;

class Tfrmfoly_kisosszeg : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmfoly_kisosszeg(QWidget *owner);

    TZDateEdit *datig = nullptr, *voucherDate = nullptr;
    TZCurrencyEdit *limit = nullptr;
    QLineEdit *memo = nullptr;
    // Customer, customer with the larger settlement, supplier, supplier with the larger one.
    QComboBox *titles[4] = {};
    QPushButton *b_ok = nullptr, *b_close = nullptr;
    int costcoverId = 0;
    // A system parameter was missing: the window is not shown.
    bool parametersMissing = false;

    void b_okClick();
};

// For a user with "account_mod_customer", failing that "account_mod_supplier"; not shown when
// a system parameter is missing (each one named).
void ShowSmallBalanceWriteOff(QWidget *owner);
void RegisterSmallBalanceWriteOff();
