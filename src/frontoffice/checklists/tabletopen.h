#pragma once
// Opening a repair order's tablet health check: the order's data, the FORD data checks,
// the checklist (the only one, or the one the adviser picks, standing on the default),
// the order's own copy of it (made when missing), and the record locks of the order
// (unless the caller holds it) and of the copy, held until the check ends.

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class QWidget;
class TRecordLock;

struct TTabletOpening
{
    int workOrderId = 0;
    bool lockHeldByCaller = false;

    QVariantMap basic;             // BasicDatas
    QList<QVariantMap> checklists; // Checklists
    QList<QVariantMap> tyreBrands, tyreSizes, tyreTypes;
    int checklistId = 0;
    int wkfChecklistId = 0;
    QString checklistName;

    std::unique_ptr<TRecordLock> workOrderLock;
    std::unique_ptr<TRecordLock> checklistLock;

    TTabletOpening();
    ~TTabletOpening();
};

namespace qiro::frontoffice {
struct TTabletHeaderSave;
}

// True when the check may be shown; false after a refusal the user has been told of.
bool OpenTabletCheck(QWidget *owner, TTabletOpening &opening);
// Writes the check's header (tyres, body marks, mileage, fuel, remarks) to the server.
void SaveTabletData(const qiro::frontoffice::TTabletHeaderSave &save);
