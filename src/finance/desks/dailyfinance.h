#pragma once
// The daily finance list ("Pénzügyi napi gyorslista", `TFrmpenz_gy`): the cash and bank
// movements of one day and the invoices falling due on it, printed by row type with each
// type's sums, opening and closing.

#include "controls/zform.h"
#include "finance/core/dailyfinance.h"

#include <memory>

class QPushButton;
class TZDateEdit;

namespace qiro::report {
class TZBandReport;
}

class TFrmpenz_gy : public TZForm
{
    Q_OBJECT
public:
    explicit TFrmpenz_gy(QWidget *owner = nullptr);

    TZDateEdit *dat = nullptr;
    QPushButton *b_list = nullptr, *b_close = nullptr;

    // The groups of the last "Lista" (q_tetelek).
    QList<TDailyFinanceGroup> groups;
    void b_listClick();
    // Reads the day's rows; false when the server refused (its error shown).
    bool Load();
    std::unique_ptr<qiro::report::TZBandReport> BuildReport() const;
};

// The heading of a row type's group.
QString DailyFinanceTypeHeading(int type);

void ShowDailyFinanceList(QWidget *owner = nullptr);
void RegisterDailyFinanceList();
