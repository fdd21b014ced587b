#pragma once
// The one writer of ledger lines (fkv_forgalom and its staging twin tmp_fkv_forgalom): a line
// is written whole when it is made, with its account's id, the customer of its ledger
// partner by key and, on a VAT account, its VAT type; and a line whose account, day, partner,
// VAT code, title or invoice type changes takes the ones that follow from them anew, unless
// the same change sets them itself. Every statement that makes a ledger line goes through
// here (a build check holds the server's sources to it), so the accounts, the comparisons and
// the VAT list read every line as it was booked, however it was made.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>

namespace qiro::server {

class Database;

// The ledger's lines, or the staging tray's.
enum class LedgerLines { Books, Staging };

// The table of the lines: fkv_forgalom or tmp_fkv_forgalom.
QString LedgerLineTable(LedgerLines lines);

// Writes one line from its columns (keyed by column name, any case; names the table lacks,
// and its computed columns, are left out). Without a "kont_id" the line takes the next key of
// its table. Its account's id (fkv_id), customer (cus_id) and VAT type (dim32_afatip_id) are
// the ones given, and where not given or null, those of its account number and year, of its
// ledger partner and of its VAT code on a VAT account. Returns the line's key.
qint64 WriteLedgerLine(Database &db, LedgerLines lines, const QJsonObject &line);

// Writes a line as a copy of another (of `from`, by key) with the columns of `changes` in
// place of its own, under a new key of the target table. Returns the new line's key.
qint64 CopyLedgerLine(Database &db, LedgerLines from, const QJsonValue &fromId, LedgerLines to,
                      const QJsonObject &changes = {});

// The customer a ledger partner (konyvelesi_cimek) stands for, as an SQL expression over the
// partner's id `partner` (a column or a bind): the customer of its master partner's guid,
// else, for a partner without one, the customer whose id and name it was made with. By key
// alone: a namesake is another customer.
QString CustomerOfLedgerPartnerSql(const QString &partner);
// Whether the module invoice `invoice` (an alias of the invoice table) is the one a tray key
// `key` names ("S" and the invoice's id), as an SQL condition the invoice's key serves: a
// comparison of the key with "S" || inv_id alone reads every invoice.
QString InvoiceOfTrayKeySql(const QString &invoice, const QString &key);
// The VAT type a ledger line on a VAT account counts under in the VAT list, as an SQL
// expression over the fkv_forgalom row named `line`: the type of the line's year whose
// formula row names its VAT code on the account's side (payable 467, reclaimable 466), that
// of its invoice type first, then one for every type, then another; of its title before
// another title. Null on other accounts.
QString VatTypeOfLineSql(const QString &line);
// Whether the fkv_forgalom row named `line` stands on a VAT account, as an SQL condition.
QString VatAccountLineSql(const QString &line);

// Makes the triggers that keep a changed line whole (run at every start, as the server's own
// triggers are).
void KeepLedgerLinesWhole(Database &db);

} // namespace qiro::server
