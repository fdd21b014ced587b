#pragma once
// "Nyitott munkalapok": before a vehicle deal is invoiced or handed over, the vehicle's
// open repair orders are listed. Where the installation lets open repair orders block
// the operation, the list only informs and the operation stops; otherwise the user may
// go on past it.

#include "controls/zform.h"

#include <memory>

class QLabel;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
struct TOpenWorkformsCheck;

class Tvhc_open_workforms_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvhc_open_workforms_frm(QWidget *owner = nullptr);
    ~Tvhc_open_workforms_frm() override;

    QLabel *lInfo = nullptr, *lNote = nullptr;
    TZcxGrid *gridReport = nullptr;
    TZcxGridDBTableView *tvGridReport = nullptr;
    TZButton *b_next = nullptr, *b_exit = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qryReport;
    std::unique_ptr<TDataSource> dsReport;

    // Reads the open repair orders of the vehicle; false when it has none.
    bool Prepare(const TOpenWorkformsCheck &check);
    // The double-clicked repair order opens in its window.
    void tvGridReportDblClick();

private:
    bool m_blocked = false;
};

// True when the operation may go on: the vehicle has no open repair orders, or the user
// went on past their list where they do not block.
bool CheckOpenWorkforms(const TOpenWorkformsCheck &check);
