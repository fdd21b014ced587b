#pragma once
// Reading vehicle identification numbers: the make, model, body, plant and production
// date of a Ford VIN. Pure data, no server.

#include <QString>

struct TFordVinInfo
{
    QString manufacturer, assemblyCompany, plant, make, model, body;
    // The year, a full stop and the two-digit month ("2005.03"), the year alone, or
    // empty.
    QString productionDate;
};

// Decodes a Ford VIN (any letter case); a VIN that fits no rule gives empty texts.
TFordVinInfo DecodeFordVin(const QString &vin);
// The positional form of the routine the other windows call.
void DecodeFordVin(const QString &vin, QString &manufacturer, QString &assemblyCompany, QString &plant,
                   QString &make, QString &model, QString &body, QString &productionDate);
