#pragma once
// The opening amounts of the cash desks ("Pénztár nyitó összegek karbantartása",
// `Tfrmnyito`): every desk with its present opening amount, typed anew and saved all at
// once as each desk's closing record 0.

#include "controls/zform.h"

class QPushButton;
class QTableWidget;

class Tfrmnyito : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmnyito(QWidget *owner = nullptr);

    QTableWidget *nyitgrid = nullptr;
    QPushButton *szerkesztfelirbtn = nullptr, *szerkeszmegsembtn = nullptr;

    // Reads the desks into the grid.
    void Fill();
    void szerkesztfelirbtnClick();
};

// Opens the window modally; without the right "penzt_torzs_karb" nothing opens.
void ShowCashOpeningAmounts(QWidget *owner = nullptr);
// Fills its menu opener.
void RegisterCashOpeningAmounts();
