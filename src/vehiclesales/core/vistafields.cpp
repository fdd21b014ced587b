/*
 * Keeps the caption table of the VISTA record's columns and gives it out either whole, as a span
 * in display order, or one caption at a time by column name. The table is constant data with
 * static storage, so the span and its pointers stay valid while the program runs. The span carries
 * the raw Hungarian captions; the single lookup passes its caption through the language store.
 */
#include "vehiclesales/core/vistafields.h"

#include "base/langtext.h"

namespace qiro::vhc {

namespace {

const TVistaField kVistaRecordFields[] = {
    {"DOCUMENTDATE", "Adatok dátuma"},
    {"ORBITNUMBER", "ORBIT szám"},
    {"ORDERVERSION", "ORBIT verzió"},
    {"DEALERORDERNUMBER", "Gyári rendelési szám"},
    {"VIN", "Alvázszám"},
    {"DEALERORDERDATE", "Rendelés dátuma"},
    {"DEALERORDERTYPE", "Rendelés típus"},
    {"DEALERPRIORITY", "Rendelés prioritás"},
    {"EOCFEASIBILITY", "Gyártható"},
    {"RECEIVINGDEALERCODE", "Fogadó dealer"},
    {"ALLOCATEDDEALERCODE", "Rendelő dealer"},
    {"DELIVERYDEALERCODE", "Kiszállítás dealer"},
    {"SVOCODE", "SVO-s"},
    {"CVDBLOCATION", "Hely"},
    {"DELAYCODE", "Késés"},
    {"DELAYENDDATE", "Késett határidő"},
    {"STATUSCODE", "Státusz"},
    {"VISTASTAT_STR", "Státusz megnevezés"},
    {"BUILDSCHEDULEDATE", "Tervezett gyártás"},
    {"BUILDSEGMENTEDDATE", "Beütemezett gyártás"},
    {"ETADATE", "Várható kiszállítás ideje"},
    {"ETAWEEKENDDATE", "Várható kiszállítás határideje"},
    {"ASSEMBLYOFFLINEDATE", "Gyártósor elhagyás"},
    {"GATERELEASEDATE", "Gyárelhagyás (gate release)"},
    {"COMPOUNDENTRYDATE", "Vámraktárba beérkezés"},
    {"COMPOUNDEXITDATE", "Vámraktárból kiszállítva"},
    {"DEALERDELIVERYDATE", "Dealerhez kiszállítva"},
    {"DEALERCANCELDATE", "Dealer lemondás"},
    {"FLEETOPNUMBER", "Flotta szám"},
    {"RETAILSALESPROCESSDATE", "Vevőnek átadva"},
    {"RETAILDEALERDATE", "Lejelentés"},
    {"CONTRACTNUMBER", "Szerződés szám"},
    {"RETAILADVICERECEIPTDATE", "Szerződés dátum"},
};

} // namespace

std::span<const TVistaField> VistaRecordFields()
{
    return kVistaRecordFields;
}

QString VistaFieldCaption(const char *column)
{
    // The scan ends at the first match without regard to case: "vin" finds the VIN row and gives
    // the caption stored as "Alvázszám". A name outside the table, such as "COLOUR", comes back as
    // it was given, untranslated.
    const QLatin1String wanted(column);
    for (const TVistaField &f : kVistaRecordFields)
        if (wanted.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0)
            return GetLangText(0, QString::fromUtf8(f.caption));
    return QString(wanted);
}

} // namespace qiro::vhc
