#pragma once
// The cash desk's entries: the desk chooser ("Pénztár kiválasztás") that opens a receipt,
// a payment or the invoice cash settlement of the chosen desk (and confirms itself when
// it has only one desk to offer or is started automatically), and the change dialog
// ("Visszajáró") shown after the money was taken.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

class Tpenztkivfrm : public TZForm
{
    Q_OBJECT
public:
    // mode: "J" receipt, "T" payment, "N" invoice cash settlement, " " choice only;
    // record: the partner ("J", "T") or the invoice ("N").
    Tpenztkivfrm(const QString &mode, bool autoStart, int cashDeskId, int record, QWidget *owner = nullptr);

    QComboBox *penztComboBox = nullptr;
    QPushButton *b_rendben = nullptr, *b_megsem = nullptr;

    void b_rendbenClick();
    void b_megsemClick();
    int chosenDesk() const { return m_chosen; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_mode;
    bool m_autoStart = false;
    int m_givenDesk = 0, m_record = 0, m_chosen = 0;
    bool m_shownOnce = false;
};

// The chosen cash desk id; 0 when cancelled.
int ChooseCashDeskByMode(const QString &mode, bool autoStart, int cashDeskId, int record);
bool EnterCashReceipt();
bool EnterCashPayment();
bool OpenInvoiceCashSettlement();

class Tfmrvisszaj : public TZForm
{
    Q_OBJECT
public:
    Tfmrvisszaj(int decimals, const qiro::Decimal &toPay, QWidget *owner = nullptr);
    QLineEdit *e_fizetendo = nullptr, *e_fizetett = nullptr, *e_visszajaro = nullptr;
    QPushButton *b_kilep = nullptr;
    // False when "Fizetett" holds what is no amount: refused in words, kept as typed.
    bool fizetettExit();

private:
    bool m_refused = false;
    int m_decimals = 0;
};

void ShowChangeDialog(QWidget *owner, int decimals, const qiro::Decimal &toPay);

// The menu entries and the other areas' calls of the cash desk.
void RegisterCashDeskEntries();
