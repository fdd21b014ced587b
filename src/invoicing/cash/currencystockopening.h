#pragma once
// The opening amounts of a foreign-currency cash desk ("Nyitó összeg rögzítése"): with
// FIFO rates on, the desk's opening currency amount is kept as dated batches (currency
// amount, home value, rate) that must add up to it before the server opens the desk's
// currency stock. One batch is entered in the small "Érték" window.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QDate>
#include <QList>
#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TZCurrencyEdit;

struct TCurrencyBatch
{
    int cstockId = 0; // 0: not on the server yet
    QDate moveDate;
    qiro::Decimal currValue, value, rate;
};

class TnyForm : public TZForm
{
    Q_OBJECT
public:
    TnyForm(const QString &mode, QWidget *owner = nullptr);

    QComboBox *dbc_desk = nullptr;
    QLabel *l_year = nullptr;
    // The desk's currency code and the home currency's ISO code by the amounts.
    QLabel *l_currency = nullptr, *l_home_currency = nullptr;
    QLineEdit *e_opening = nullptr, *e_recorded = nullptr, *e_recorded_home = nullptr, *e_difference = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *b_new = nullptr, *b_modify = nullptr, *b_close = nullptr, *b_write = nullptr;

    // Chooses the desk of that id; false when the list has none.
    bool selectDesk(int deskId);
    void loadDesk();
    qiro::Decimal difference() const { return m_opening - m_recorded; }
    const QList<TCurrencyBatch> &batches() const { return m_batches; }

    void b_newClick();
    void b_modifyClick();
    void b_writeClick();

private:
    void showBatches();
    void computeTotals();

    QString m_mode, m_currency, m_deskGuid, m_deskName;
    QDate m_startDate;
    qiro::Decimal m_opening, m_recorded, m_recordedHome;
    QList<TCurrencyBatch> m_batches;
};

class Tfmr_pnyit_tet : public TZForm
{
    Q_OBJECT
public:
    Tfmr_pnyit_tet(const QString &currencyCode, const QDate &startDate, QWidget *owner = nullptr);

    TZCurrencyEdit *ne_curr = nullptr, *ne_value = nullptr, *ne_rate = nullptr;
    QDateEdit *de_date = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    void valueExit();
    void dateExit();

private:
    QDate m_startDate;
};

// Shows the batch window; true with the batch filled on "Rendben".
bool EditCurrencyStockBatch(QWidget *owner, const QString &action, const QString &currencyCode, const QDate &startDate,
                            TCurrencyBatch &batch);

// False only when the window was shown and not closed with OK. Without FIFO rates it is
// never shown; otherwise it shows when forced or when the desk's batches do not add up.
bool OpenCurrencyStockOpening(QWidget *owner, int deskId, const QString &mode, bool forced);

void RegisterCurrencyStockOpening();
