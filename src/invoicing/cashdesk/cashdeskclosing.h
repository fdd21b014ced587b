#pragma once
// The denomination count of a cash-desk closing (`TpzarForm`): the cashier types the
// pieces of every note and coin; the count is accepted only when its value reaches the
// computed closing balance (within 0.1). The counts go back into the caller's record
// whether the count was accepted or cancelled.

#include "controls/zform.h"

#include <array>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The denominations handed over by the closing window (at most 30).
struct tomb_t
{
    std::array<QString, 30> names;
    std::array<int, 30> ids{};
    std::array<int, 30> counts{};
    std::array<double, 30> values{};
};

class TpzarForm : public TZForm
{
    Q_OBJECT
public:
    explicit TpzarForm(QWidget *owner = nullptr);

    QLineEdit *nyito = nullptr, *osszeg = nullptr, *rosszeg = nullptr;
    QTableWidget *ZARGRID = nullptr;
    QPushButton *szerkesztfelirbtn = nullptr, *szerkeszmegsembtn = nullptr;

    void Fill(int count, const tomb_t &record, double closingBalance, double openingBalance);
    // The value of the pieces counted so far (shown in rosszeg).
    double Recount();
    int CountAt(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void accept_count();

    tomb_t m_record;
    int m_count = 0;
    double m_closing = 0;
};

bool ShowCashDeskClosing(int count, tomb_t &record, int dayNumber, double closingBalance, double openingBalance);
// The opener "ShowCashDeskClosing" of the finance area's closing window.
void RegisterCashDeskClosing();
