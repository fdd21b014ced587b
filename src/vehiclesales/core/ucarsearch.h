#pragma once
// The used-vehicle search of the card as one statement with named parameters: the
// head columns every view needs, the shown columns, the filled filters as conditions in
// a fixed order, and the outer joins only the used aliases need. Typed text reaches the
// server only as a bound value. Each filter that narrows also adds a piece to the
// criteria text, made of the caption its control shows and the text as typed.

#include "vehiclesales/core/ucarmasks.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::vehiclesales {

// The date kinds of the date filter, in the order their conditions are joined.
enum class TUcarDateKind
{
    FirstInstall,
    CarValid,
    GreenValid,
    Guarantee,
    Contract,
    ConsignReview,
    ExpectedRelease,
    Release,
    Purchase,
    Invoice,
    ConditionSurvey,
    Storno,
    LastModification,
};

struct TUcarSearchCriteria
{
    // The chosen result columns by their built captions.
    QStringList fields;
    // The captions the filters' labels and boxes show, by the label's or box's name;
    // a name missing here stands with its default caption.
    QHash<QString, QString> captions;
    // The other-criteria page: the ticked users of the five user lists, the usage
    // obligation and decommissioning marks and their date ranges.
    QList<int> purchaseUsers, surveyUsers, salesmanUsers, lastModificationUsers, decommissioningUsers;
    bool usageObligation = false, decommissioned = false;
    QDate usageFrom, usageTo, decommissioningFromFrom, decommissioningFromTo, decommissioningToFrom,
        decommissioningToTo;
    QString usageFromText, usageToText, decommissioningFromFromText, decommissioningFromToText,
        decommissioningToFromText, decommissioningToToText;
    // The stock radio buttons: 0 all, 1 in stock, 2 not in stock.
    int stock = 0;
    // The vehicle panel.
    QString ownOrderNumber, licensePlate, vin, motorSerial;
    bool ownOrderNumberPart = false, licensePlatePart = false, vinPart = false, motorSerialPart = false;
    QString model, modelYear, type, design, motorType, colour, options;
    int brandId = 0;
    QString brandText;
    int fuelId = 0;
    QString fuelText, priceFromText, priceToText, kmFromText, kmToText;
    double minPrice = 0, maxPrice = 0;
    int kmFrom = 0, kmTo = 0;
    QString yearFrom, yearTo;
    // -1 either, 0 not managed by the customer, 1 managed.
    int leasingOwnManaged = -1;
    // Partners chosen on the filter pages (0: none).
    int customerId = 0, customerContactId = 0, financierId = 0, financierContactId = 0, sellerId = 0,
        sellerContactId = 0;
    QString customerText, customerContactText, financierText, financierContactText, sellerText, sellerContactText;
    QString projectGuid, projectText;
    bool stockElimination = false, asset = false;
    // Purchase types ticked (0 Idegen, 1 Bizományos, 2 Megvásárolt) and the trade-in box.
    QList<int> purchaseTypes;
    bool tradeIn = false;
    QString tradeInOrderNumber;
    // Sales types ticked (0 normal, 1 leasing, 2 instalment, 3 long-term rental).
    QList<int> salesTypes;
    // Ticked customer statuses; none ticked: any. The texts of the ticked items, for the
    // criteria text (the numbers when not given).
    QList<int> statuses;
    QStringList statusTexts;
    // The date page, when its filter is set.
    bool datesActive = false;
    QList<TUcarDateKind> dateKinds;
    QDate dateFrom, dateTo;
    QString dateFromText, dateToText;
    bool emptyDate = false;
    // Sites of the search; empty: the session's own site.
    QList<int> siteIds;
    int ownSiteId = 0;
    int languageId = 1;
};

struct TUcarSearchStatement
{
    QString sql;
    TUcarParams params;
    // The criteria in words, for print and export titles.
    QString description;
};

TUcarSearchStatement BuildUcarSearch(const TUcarSearchCriteria &criteria);

// The equipment text cut into its parts: at each "&" while one remains, then at each
// "^"; trimmed and upper-cased. `all` is true when every part must hold ("&" used).
QStringList SplitUcarOptionsText(const QString &text, bool &all);

} // namespace qiro::vehiclesales
