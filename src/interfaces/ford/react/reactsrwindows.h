#pragma once
// Around the REACT sales reports: the receive window that reads an interchange through
// the EDIFACT importer and shows its nine tables, and the log of the export runs.

#include "controls/zform.h"

#include <memory>

class QTabWidget;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZDateEdit;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tford_reactsr_receive_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tford_reactsr_receive_frm(QWidget *owner);

    QTabWidget *pc_reactsr = nullptr;
    TZButton *bClose = nullptr, *bImport = nullptr, *bCreateColumns = nullptr;
    // The nine views in the order of the tables of the REACT data module.
    QList<TZcxGridDBTableView *> views;

    // Binds each view to its table again and makes one 80-pixel column per field.
    void CreateColumns();
};

class Tford_reactsr_log_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tford_reactsr_log_frm(QWidget *owner);
    ~Tford_reactsr_log_frm() override;

    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    TZButton *bDates = nullptr, *bSearch = nullptr, *bClose = nullptr;
    TZEdit *eReference = nullptr;
    TZCheckBox *cbTest = nullptr, *cbAutomatic = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qryLog;
    std::unique_ptr<TDataSource> dsLog;

    void bSearchClick();
};

void ShowReactSrReceive();
void ShowReactSrLog();
