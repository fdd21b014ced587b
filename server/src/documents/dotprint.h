#pragma once
// The print history of office templates, shared by the areas whose documents are
// printed from templates: a print's snapshots (the row a source query read at print
// time, kept as JSON and read back as one row of fixed field names), the history
// numbers, and the demo templates' OpenDocument packages.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace qiro::server {

class Database;
class FileStore;
struct ProcedureCall;

// The next print-history id.
qint64 dotNextHistId(Database &db);
// The display name of a user (the login name where it has none).
QString dotUserName(Database &db, qint64 user);
// Keeps the row the source (with :i for the id) reads as the snapshot of a role; an
// empty id or 0 keeps an empty snapshot.
void dotSnapshot(Database &db, qint64 histId, int role, const QString &kind, const QString &source, const QJsonValue &id);
void dotStoreSnapshot(Database &db, qint64 histId, int role, const QString &kind, const QJsonObject &row);
// One row with a column per name, valued from data (absent names as nulls); no row
// when present is false.
QJsonObject dotSnapshotRow(Database &db, const QJsonObject &data, const QStringList &names, bool present);
// A print of a record (the key column of the history table) from the template the call
// names (pDOT_GUID, pDOT_NAME, pDOT_CODE), by the calling user now; the main snapshot
// (role 0) keeps the live row's values of the names. The new history id.
qint64 dotWritePrintHist(Database &db, const ProcedureCall &call, const QString &table, const QString &keyColumn,
                         qint64 key, const QString &kind, const QStringList &names, const QJsonObject &live);
// The site a print shows: the record's, else the own one.
qint64 dotSiteOr(Database &db, qint64 site);
// A list of snapshot field names written one after the other, separated by blanks.
QStringList dotNames(const char *names);
// The main snapshot (role 0) of a print of the kind as that row; no row without one.
QJsonObject dotPrintedMainRow(Database &db, qint64 histId, const QString &kind, const QStringList &names);
// The snapshot sources of a site and of a partner, by id; of a vehicle by its car guid;
// of a user by id.
const QString &dotSiteSource();
const QString &dotCustomerSource();
const QString &dotVehicleSource();
const QString &dotUserSource();
// An OpenDocument text template whose {Name} marks are user fields.
QByteArray dotTextTemplate(const QStringList &paragraphs);
// Writes the templates (file name in the store's "dot" folder, paragraphs) that the
// file store does not hold yet.
struct TDotTemplateSeed
{
    const char *file;
    const QStringList *paragraphs;
};
void dotSeedTextTemplates(FileStore &files, std::initializer_list<TDotTemplateSeed> seeds);

} // namespace qiro::server
