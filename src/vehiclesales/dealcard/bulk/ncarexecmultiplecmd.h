#pragma once
// The result list of a bulk vehicle operation ("Jármű többes műveletek"): one row per task
// in the order given (date, order number, user, task, status, result; plate, factory order
// number and VIN hidden by default). From it the listed vehicles go into a vehicle group,
// a vehicle's deal card opens (the whole group once one was assigned), and the list goes
// to the clipboard.

#include "controls/zform.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class TDataSource;
class TZButton;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;

class Tncar_exec_multiple_cmd : public TZForm
{
    Q_OBJECT
public:
    Tncar_exec_multiple_cmd(QWidget *owner, bool offerGroupAndCard);
    ~Tncar_exec_multiple_cmd() override;

    // The group the listed vehicles were last put into (0 until one is chosen).
    int FVehicleGroupId = 0;
    std::unique_ptr<TZMemTable> mtData;
    std::unique_ptr<TDataSource> dsData;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvData = nullptr;
    TZButton *btnVehicleGroupLink = nullptr, *btnShowCard = nullptr, *btnCopyToClipBoard = nullptr,
             *btnClose = nullptr;

    void LoadResults(const QVariant &results);
    void btnVehicleGroupLinkClick();
    void btnShowCardClick();
    void btnCopyToClipBoardClick();
};

// Puts the vehicles of the own order numbers into a vehicle group, one by one: a refusal
// (-20900) is shown and the next number follows, any other server error ends it. Gives the
// refused numbers.
QStringList LinkOrderNumbersToVehicleGroup(int groupId, const QStringList &orderNumbers);

void ShowBulkOperationResults(QWidget *owner, const QVariant &results, bool offerGroupAndCard);
