#pragma once
// The rows the WLTP windows show, read from the interface's replies without a window:
// the catalogues of a catalogue search and the emission values of one catalogue.

#include <QList>
#include <QString>
#include <QVariant>

namespace qiro::ford {

struct TWltpCatalogRow
{
    QString catalogId, specMarket, marketingModelYear, nameplate, salesMarket;
};

struct TWltpEmissionRow
{
    QString key, value, unit;
};

// The reply's second element lists the catalogues; the first is not read.
QList<TWltpCatalogRow> FordWltpCatalogRows(const QVariant &reply);
// NEDC consumption then CO2 rows, the same for WLTP, then the further values by name.
QList<TWltpEmissionRow> FordWltpEmissionRows(const QVariant &reply);

// The parameter of write_ncar_wltp_for_print an emission row's key fills (keys compared
// exactly), empty for a row that is not kept with a print.
QString FordWltpPrintParameter(const QString &key);

} // namespace qiro::ford
