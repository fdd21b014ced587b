#pragma once
// The services of other areas a register calls: the change log of a record, the
// export and print dialog of its grid, and dropping the cached lookup lists a change
// made stale.

#include <QString>
#include <QStringList>

class QWidget;
class TZcxGridDBTableView;

namespace qiro::masterdata {

// The change log of the record (table name as locks and logs name it).
void ShowRegisterLog(const QString &tableName, int recordId, const QString &title);
// The export and print dialog of the register's grid, without title; the subtitle
// stands over the list when given.
void ShowRegisterList(QWidget *owner, TZcxGridDBTableView *view, const QString &subtitle = QString());
// Whether master data are kept by the accounting system (its message shown): the
// registers then change nothing.
bool MasterDataKeptByAccounting();
// Drops every cached lookup list of these names.
void InvalidateRegisterLookups(const QStringList &names);

} // namespace qiro::masterdata
