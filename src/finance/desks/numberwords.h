#pragma once
// "Számok szöveges kiírásának ellenőrzése" (`TfrmConvert`): a number typed in the workstation's
// number format written in Hungarian or Romanian words, as printed vouchers write amounts.

#include "controls/zform.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmConvert : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmConvert(QWidget *owner = nullptr);

    QLineEdit *edInput = nullptr, *edOutput = nullptr;
    QRadioButton *rbHungarian = nullptr, *rbRomanian = nullptr;
    QPushButton *btnConvert = nullptr;

    // An empty input changes nothing; one that is no number is refused, the output kept.
    void btnConvertClick();
};

void RegisterNumberWords();
