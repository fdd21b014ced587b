#pragma once
// "Tárgyi eszköz autók eredménye": books the result of the cars held as fixed assets for a
// period on a technical transit account, a profit account and a loss account.

#include "controls/zform.h"

class QLineEdit;
class TZButton;
class TZDateEdit;
class TZEdit;

class Taccresult_Form : public TZForm
{
    Q_OBJECT
public:
    explicit Taccresult_Form(QWidget *owner = nullptr);

    // One account: its number, name, picker button and id (0 until found).
    struct Account
    {
        TZEdit *number = nullptr;
        QLineEdit *name = nullptr;
        TZButton *pick = nullptr;
        int id = 0;
    };
    // The account of the typed number in the working year; a collector or an unknown number
    // opens the picker on it.
    void LookUp(Account &account, bool picker);
    void Run();

    TZEdit *nev = nullptr;
    Account tech, profit, loss;
    TZDateEdit *tmeDatumtol = nullptr, *tmeDatumig = nullptr;
    TZButton *BtnDateChoi = nullptr, *btnOk = nullptr, *btnMegsem = nullptr;

protected:
    // A click on an account's name opens the picker; entering a number field that holds
    // text looks the account up.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_lookingUp = false;
};

void ShowFixedAssetCarResult(QWidget *owner = nullptr);
