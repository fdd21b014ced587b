#pragma once
// The choosers of records that windows of earlier areas link to but later areas keep (a
// repair order, a vehicle deal, a negotiation, a vehicle, a filing, a part, a delivery
// note): (owner, search text, chosen) → true with the chosen record's text and key. The
// area that keeps such records fills its kinds at start-up; an empty one says the function
// is not available.

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

struct TChosenRecord
{
    QString text;
    QVariant key;
    // In: the partner whose records the chooser offers, where it offers a partner's only
    // (the delivery notes); 0 for any.
    int customerId = 0;
    bool HasKey() const;
};

enum TRecordKind
{
    rkRepairOrder = 0,
    rkNewVehicleDeal,
    rkUsedVehicleDeal,
    rkNegotiation,
    rkVehicle,
    rkFiling,
    rkArticle,
    rkDeliveryNote,
    rkCount
};

using TRecordChooser = std::function<bool(QWidget *owner, const QString &search, TChosenRecord &chosen)>;
TRecordChooser &RecordChooserHook(TRecordKind kind);
// The chooser of the kind; false, after the "not available" message, while it is empty.
bool ChooseRecord(TRecordKind kind, QWidget *owner, const QString &search, TChosenRecord &chosen);
