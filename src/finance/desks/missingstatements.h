#pragma once
// The missing bank statements ("Hiányzó bankok listája", `TFrmhbank`): the statement
// numbers missing between the booked statements of an account (of every account when none
// is chosen) in a period, printed as a list.

#include "controls/zform.h"
#include "finance/core/statementgaps.h"

#include <memory>

class QComboBox;
class QPushButton;
class TZDateEdit;

namespace qiro::report {
class TZBandReport;
}

class TFrmhbank : public TZForm
{
    Q_OBJECT
public:
    explicit TFrmhbank(QWidget *owner = nullptr);

    QComboBox *penztComboBox = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QPushButton *b_list = nullptr, *b_close = nullptr, *b_interval = nullptr;

    // The gaps of the last "Lista" (mem_tetel).
    QList<TMissingStatement> mem_tetel;
    void b_listClick();
    std::unique_ptr<qiro::report::TZBandReport> BuildReport(const QString &criteria) const;
};

void ShowMissingBankStatements(QWidget *owner = nullptr);
void RegisterMissingBankStatements();
