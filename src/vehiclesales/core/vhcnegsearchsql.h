#pragma once
// The negotiation search's query, built from its filters without any widget: the
// conditions of the five filter tabs and the base panel in their fixed order, the joins
// the select list and the conditions need, the frame every search shares, and the
// readable description of the criteria. Every text the user typed (and the text keys of
// the order numbers) reaches the server only as a named parameter; "%", "_" and "\" in
// it match themselves. Integer keys are written as numbers and multi-select keys come
// already written as their IN clause (LookupSelectionInClause).

#include "framework/searchconditions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qiro::vhcneg {

struct TNegSearchCriteria
{
    // Base panel.
    qiro::TSearchTextFilter serialNumber;
    bool serialBySubstring = false;
    qiro::TSearchSelectionFilter statuses, substatuses, states, sites, salesCategories;
    qiro::TSearchCheckFilter nonCategorized;
    qiro::TSearchKeyFilter customer, contact, salesman, administrator, recordCreateUser, recordModifyUser;
    qiro::TSearchDateFilter planPurchaseDate, nextCallbackDate, nextNegotiationDate, recordCreateDate,
        recordModifyDate;
    // Financing tab; financed: -1 grayed (no filter), 0 cleared, 1 checked.
    qiro::TSearchAmountFilter maxPurchasePrice, maxSelfSourceAmount, maxAmountPerMonth;
    QString financedCaption;
    int financed = -1;
    qiro::TSearchKeyFilter financier;
    qiro::TSearchSelectionFilter financingTypes, currencies;
    // Vehicle tab.
    qiro::TSearchCheckFilter vehicleTypeNew{QString(), true}, vehicleTypeUsed{QString(), true};
    qiro::TSearchSelectionFilter vehicleKinds;
    qiro::TSearchTextKeyFilter vehicleOrderNo;
    qiro::TSearchTextFilter vehicleMemo, brand, model, type, design, motorType, color, modelYear, modelCode,
        colorCode;
    // Media tab, the ten boxes in the order of the tab.
    qiro::TSearchCheckFilter mediaAdvertising, mediaCustomerRecommendation, mediaOthers,
        mediaTestVehicleProgram, mediaExternalRecommendation, mediaIncomingCustomer, mediaReturningCustomer,
        mediaWebInterestCustomer, mediaServiceRepairCustomer, mediaImporterLead;
    qiro::TSearchKeyFilter mediaAdvertisingSource, mediaRecommendingCustomer;
    qiro::TSearchTextFilter mediaOthersMemo;
    // Trade-in tab.
    qiro::TSearchCheckFilter compensationExists, compensationCreditExists;
    qiro::TSearchSelectionFilter compensationKinds;
    qiro::TSearchTextFilter compensationLicPlateNo;
    qiro::TSearchTextKeyFilter compensationOrderNo;
    qiro::TSearchTextFilter compensationMemo, compensationBrand, compensationModel, compensationType,
        compensationDesign, compensationMotorType, compensationColor, compensationProductYear;
    qiro::TSearchKeyFilter compensationFuel;
    // Others tab.
    qiro::TSearchDateFilter realizeDate, delayDate, cancelDate, deleteDate, closeDate;
    qiro::TSearchKeyFilter realizeUser, delayUser, cancelUser, deleteUser, closeUser;
    qiro::TSearchKeyFilter delayReason, cancelReason, deleteReason;
};

struct TNegSearchQuery
{
    QStringList sql;
    // Named parameters (name without the colon, text value).
    QList<QPair<QString, QString>> params;
    QString description;
};

// The query: selectList holds the chosen fields' lines (each ending with a line break),
// vehicleFieldChosen tells that a vehicle field is among them (the vehicle filters are then
// written on the joined vehicle rows: a row per live vehicle).
TNegSearchQuery BuildNegotiationSearch(const TNegSearchCriteria &criteria, const QString &selectList,
                                       bool vehicleFieldChosen);

} // namespace qiro::vhcneg
