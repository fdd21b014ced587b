#pragma once
// A checksum of the rows of some tables, read from a server's database file beside the
// running server: a refused write is seen to leave them as they were.

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <string>

namespace qiro::test {

inline std::string TablesChecksum(const QString &file, const QStringList &tables)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "unreadable";
    }
    sqlite3_busy_timeout(db, 10000);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &table : tables) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "select * from " + table.toUtf8() + " order by rowid";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            hash.addData("missing " + table.toUtf8());
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char *v = sqlite3_column_text(st, i);
                hash.addData(v ? QByteArray(reinterpret_cast<const char *>(v))
                               : QByteArrayLiteral("\x01null"));
                hash.addData("\x02");
            }
            hash.addData("\x03");
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return hash.result().toHex().toStdString();
}

} // namespace qiro::test
