#pragma once
// The search by order number: used vehicles (vehicle orders that are not new), new
// vehicles (orders of new cars) and the rental fleet's fixed-asset vehicles found by
// own order number, VIN, plate, engine number or factory order number, with their
// type, status and customer filters. Every typed value reaches the server as a named
// parameter.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct TOrderNoSearchCriteria
{
    QString ownOrderNo, vin, plate, motorSerial, factoryOrderNo;
    bool substrOrderNo = true, substrVin = true, substrPlate = false, substrMotorSerial = true,
         substrFactoryOrderNo = true;
    QString brand, model, type, design, motorType, colour;
    int ownerId = 0, payerId = 0;
    bool used = true, newOnes = true, fixedAssets = false;
    bool notYetSold = false, free = false, reserved = false, deletedToo = false, excludeClosed = false;
    bool received = false, handedOver = false;
    bool brandRestriction = true;
    int restrictionBrandId = 0;
    int mode = 1; // 2: the search for a bid
};

struct TOrderNoSearchStatement
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// Empty sql when no kind of vehicle is asked for.
TOrderNoSearchStatement BuildOrderNoSearch(const TOrderNoSearchCriteria &criteria);
