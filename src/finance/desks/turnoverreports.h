#pragma once
// The turnover lists: of the cash desks ("Pénztár lista", `TFrmpenzfp`: one or every desk
// of the own site, each from its opening with the running balance, daily and desk totals)
// and of a bank account ("Bank lista", `TFrmpenzf`: each statement from its opening
// balance), printed through the print dialog.

#include "controls/zform.h"
#include "finance/core/turnoverlist.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class TZDateEdit;

namespace qiro::report {
class TZBandReport;
}

// What the two lists share: the criteria, the rows and the print.
class TTurnoverListForm : public TZForm
{
    Q_OBJECT
public:
    TTurnoverListForm(QWidget *owner, bool bank);

    QComboBox *penztComboBox = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QPushButton *b_list = nullptr, *b_close = nullptr, *b_interval = nullptr;

    QList<TTurnoverRow> rows;
    QList<TTurnoverLine> lines;
    // The rows and lines of the criteria; false when nothing is to be printed.
    virtual bool Load() = 0;
    std::unique_ptr<qiro::report::TZBandReport> BuildReport() const;
    void b_listClick();

protected:
    QString criteriaLine() const;
    QString dateText(TZDateEdit *edit) const;
    bool m_bank = false;
    bool m_showBalance = true, m_showOpening = true;
};

class TFrmpenzfp : public TTurnoverListForm
{
    Q_OBJECT
public:
    explicit TFrmpenzfp(QWidget *owner = nullptr);
    QCheckBox *nyito = nullptr, *halm = nullptr, *chb_teteles = nullptr;
    // 0 "Időrendben", 1 "Bizonylatszám sorrendben".
    QComboBox *kulcs_RadioGroup = nullptr;
    bool Load() override;
};

class TFrmpenzf : public TTurnoverListForm
{
    Q_OBJECT
public:
    explicit TFrmpenzf(QWidget *owner = nullptr);
    bool Load() override;
};

void ShowCashDeskReport(QWidget *owner = nullptr);
void ShowBankReport(QWidget *owner = nullptr);
void RegisterTurnoverReports();
