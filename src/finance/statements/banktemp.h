#pragma once
// Two small windows of the bank statement entry: the user's statements still under entry
// ("Rögzítés alatt lévő bank bizonylatok", `Tfrmbanktemp`), one of which the entry
// resumes, and the printed list of the statement under entry ("Bank lista").

#include "controls/zform.h"

#include <memory>

class QPushButton;
class TDataSet;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TbankForm;
namespace qiro::report {
class TZBandReport;
}

class Tfrmbanktemp : public TZForm
{
    Q_OBJECT
public:
    Tfrmbanktemp(QWidget *owner, TDataSet *rows);
    ~Tfrmbanktemp() override;

    TZcxGridDBTableView *grbank_temp = nullptr;
    QPushButton *modositBtn = nullptr, *kilepBtn = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TDataSource> m_source;
    TZcxGrid *m_grid = nullptr;
};

// True when the user chose a statement (the rows stand on it).
bool ChooseBankStatementInProgress(QWidget *owner, TDataSet *rows);
// The printed list of the statement under entry (nothing for a statement without items).
std::unique_ptr<qiro::report::TZBandReport> BuildBankStatementList(TbankForm *statement);
void PrintBankStatementList(TbankForm *statement, int tempHeadId);
