#pragma once
// "Létrejött rendelési számok": the own order numbers an order made (or an import created),
// one a row. From it they all go into a vehicle group in one step, to the clipboard, or
// into the new-vehicle deal card.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;

class TncarOrderNumber : public TZForm
{
    Q_OBJECT
public:
    explicit TncarOrderNumber(QWidget *owner = nullptr);
    ~TncarOrderNumber() override;

    std::unique_ptr<TZMemTable> mtData;
    std::unique_ptr<TDataSource> dsData;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvData = nullptr;
    TZButton *btnVehicleGroupLink = nullptr, *btnShowCard = nullptr, *btnCopyToClipBoard = nullptr,
             *btnClose = nullptr;
    // The group the numbers were put into here (0 until then).
    int VehicleGroupId = 0;

    // Every non-empty piece of the comma-separated text becomes a row as it stands.
    void LoadOrderNumbers(const QString &orderNumbers);
    QStringList OrderNumbers() const;
    void btnVehicleGroupLinkClick();
    void btnShowCardClick();
    void btnCopyToClipBoardClick();
};

// The numbers of a comma-separated text, untrimmed, empty pieces dropped.
QStringList SplitCreatedOrderNumbers(const QString &orderNumbers);
