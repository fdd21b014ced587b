#pragma once
// The negotiation search's query, built from its filters without any widget: the
// conditions of the five filter tabs and the base panel in their fixed order, the joins
// the select list and the conditions need, the frame every search shares, and the
// readable description of the criteria. Every text the user typed (and the text keys of
// the order numbers) reaches the server only as a named parameter; "%", "_" and "\" in
// it match themselves. Integer keys are written as numbers and multi-select keys come
// already written as their IN clause (LookupSelectionInClause).

#include "framework/sqlbuilders.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtMath>

namespace qiro::vhcneg {

// A filter's label as the window shows it.
struct TNegTextFilter
{
    QString caption, text;
};
// A combo edit's text and integer key (a key above 0 filters).
struct TNegKeyFilter
{
    QString caption, text;
    int key = 0;
};
// An order-number edit: its text and its text key (the vehicle's basic-data key).
struct TNegTextKeyFilter
{
    QString caption, text, key;
};
struct TNegDateFilter
{
    QString caption;
    QDate from, to;
    QString fromText, toText;
};
struct TNegAmountFilter
{
    QString caption;
    double from = 0, to = 0;
    QString fromText, toText;
};
// The checked rows of a multi-select filter: " IN (...)" or "= k" and their captions.
struct TNegSelectionFilter
{
    QString caption, clause, checkedCaptions;
};
struct TNegCheckFilter
{
    QString caption;
    bool checked = false;
};

struct TNegSearchCriteria
{
    // Base panel.
    TNegTextFilter serialNumber;
    bool serialBySubstring = false;
    TNegSelectionFilter statuses, substatuses, states, sites, salesCategories;
    TNegCheckFilter nonCategorized;
    TNegKeyFilter customer, contact, salesman, administrator, recordCreateUser, recordModifyUser;
    TNegDateFilter planPurchaseDate, nextCallbackDate, nextNegotiationDate, recordCreateDate, recordModifyDate;
    // Financing tab; financed: -1 grayed (no filter), 0 cleared, 1 checked.
    TNegAmountFilter maxPurchasePrice, maxSelfSourceAmount, maxAmountPerMonth;
    QString financedCaption;
    int financed = -1;
    TNegKeyFilter financier;
    TNegSelectionFilter financingTypes, currencies;
    // Vehicle tab.
    TNegCheckFilter vehicleTypeNew{QString(), true}, vehicleTypeUsed{QString(), true};
    TNegSelectionFilter vehicleKinds;
    TNegTextKeyFilter vehicleOrderNo;
    TNegTextFilter vehicleMemo, brand, model, type, design, motorType, color, modelYear, modelCode, colorCode;
    // Media tab, the ten boxes in the order of the tab.
    TNegCheckFilter mediaAdvertising, mediaCustomerRecommendation, mediaOthers, mediaTestVehicleProgram,
        mediaExternalRecommendation, mediaIncomingCustomer, mediaReturningCustomer, mediaWebInterestCustomer,
        mediaServiceRepairCustomer, mediaImporterLead;
    TNegKeyFilter mediaAdvertisingSource, mediaRecommendingCustomer;
    TNegTextFilter mediaOthersMemo;
    // Trade-in tab.
    TNegCheckFilter compensationExists, compensationCreditExists;
    TNegSelectionFilter compensationKinds;
    TNegTextFilter compensationLicPlateNo;
    TNegTextKeyFilter compensationOrderNo;
    TNegTextFilter compensationMemo, compensationBrand, compensationModel, compensationType, compensationDesign,
        compensationMotorType, compensationColor, compensationProductYear;
    TNegKeyFilter compensationFuel;
    // Others tab.
    TNegDateFilter realizeDate, delayDate, cancelDate, deleteDate, closeDate;
    TNegKeyFilter realizeUser, delayUser, cancelUser, deleteUser, closeUser;
    TNegKeyFilter delayReason, cancelReason, deleteReason;
};

struct TNegSearchQuery
{
    QStringList sql;
    // Named parameters (name without the colon, text value).
    QList<QPair<QString, QString>> params;
    QString description;
};

// A typed text as a LIKE value that matches it literally, "%" appended (prefix) or put on
// both sides (contains).
QString NegLikeValue(const QString &text, bool contains);

// Writes a search's conditions (ANDed lines), its named parameters and the readable
// description of the filters applied, one filter at a time.
class TNegSearchBuilder
{
public:
    QString where, description;
    QList<QPair<QString, QString>> params;

    void condition(const QString &c) { AppendAndLine(where, c); }
    void describe(const QString &item)
    {
        if (!description.isEmpty())
            description += QStringLiteral(", ");
        description += item;
    }
    void describe(const QString &caption, const QString &value) { describe(QStringLiteral("%1 = %2").arg(caption, value)); }

    // A named parameter holding the value.
    QString param(const QString &value)
    {
        const QString name = QStringLiteral("pflt%1").arg(params.size() + 1);
        params.append({name, value});
        return QLatin1Char(':') + name;
    }
    // The case-insensitive match of the column against the typed text.
    QString like(const QString &column, const QString &text, bool contains)
    {
        return QStringLiteral("UPPER(%1) LIKE UPPER(%2) ESCAPE '\\'").arg(column, param(NegLikeValue(text, contains)));
    }

    // Filters written straight as conditions on the negotiation.
    void text(const TNegTextFilter &f, const QString &column, bool contains)
    {
        if (f.text.isEmpty())
            return;
        condition(like(column, f.text, contains));
        describe(f.caption, f.text);
    }
    void key(const TNegKeyFilter &f, const QString &prefix)
    {
        if (f.key <= 0)
            return;
        condition(prefix + QString::number(f.key));
        describe(f.caption, f.text);
    }
    void selection(const TNegSelectionFilter &f, const QString &prefix)
    {
        if (f.clause.trimmed().isEmpty())
            return;
        condition(prefix + f.clause);
        describe(f.caption, f.checkedCaptions);
    }
    void date(const TNegDateFilter &f, const QString &column)
    {
        QString c;
        if (AddDateFromCondition(c, column, false, f.from))
            condition(c.trimmed());
        c.clear();
        if (AddDateToCondition(c, column, false, f.to))
            condition(c.trimmed());
        if (f.from.isValid() || f.to.isValid())
            describe(QStringLiteral("%1 = %2-%3").arg(f.caption, f.fromText, f.toText));
    }
    void amount(const TNegAmountFilter &f, const QString &column)
    {
        // Amounts are compared as whole numbers.
        const qint64 from = qRound64(f.from), to = qRound64(f.to);
        if (from != 0)
            condition(QStringLiteral("%1 >= %2").arg(column).arg(from));
        if (to != 0)
            condition(QStringLiteral("%1 <= %2").arg(column).arg(to));
        if (from != 0 || to != 0)
            describe(QStringLiteral("%1 = %2..%3").arg(f.caption, f.fromText, f.toText));
    }
    void flag(const TNegCheckFilter &f, const QString &c)
    {
        if (!f.checked)
            return;
        condition(c);
        describe(f.caption);
    }
};

// The query: selectList holds the chosen fields' lines (each ending with a line break),
// vehicleFieldChosen tells that a vehicle field is among them (the vehicle filters are then
// written on the joined vehicle rows: a row per live vehicle).
TNegSearchQuery BuildNegotiationSearch(const TNegSearchCriteria &criteria, const QString &selectList,
                                       bool vehicleFieldChosen);

} // namespace qiro::vhcneg
