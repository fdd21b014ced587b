#pragma once
// The repair-order search without widgets: the catalogue of the columns the user may
// show (with the extra fields and the customer block each one asks the server for),
// the reading of an opener's status list, the status filter's key texts, and the
// normalising of typed or scanned repair-order numbers.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

struct TZColumnDef;

namespace qiro::serviceadmin {

// One choosable column: the extra field it asks for (empty when none), whether it is
// part of the customer block and whether it shows an amount.
struct TWkfSearchField
{
    QString extraField;
    bool customerField = false;
    bool postAddress = false;
    bool amount = false;
};

// Positions 0 to 67, in the order of the field list; 0 to 8 are chosen at creation.
const std::vector<TZColumnDef> &WkfSearchColumns();
const std::vector<TWkfSearchField> &WkfSearchFields();
inline constexpr int WkfSearchDefaultFieldCount = 9;
// The position of the Xentry column, offered only with the Xentry interface.
inline constexpr int WkfSearchXentryField = 43;

// The status ids of an opener's list: each run of digits is an id, anything else ends
// it; 9 brings 18 and 12 brings 19 along (once each, after the id).
QList<int> ParseWkfStatusList(const QString &text);
// The ids that checking one status checks with it.
QList<int> LinkedWkfStatuses(int statusId);

// The status filter as the search sends it: the checked ids but 7 joined by commas,
// and whether 7 (reserved) was among them.
void BuildWkfOrderStatus(const QList<int> &checked, QString &orderStatus, bool &reserved);

// A typed or scanned repair-order number: "Ö" and "ö" become "0", upper case.
QString NormaliseWkfNumber(const QString &text);

// The texts of a reply's "satisfied" display field: empty without a callback date,
// else "Not" without an answer, "Yes" for "y" and "No answer" for anything else.
QString WkfSatisfiedText(const QString &callbackDate, const QString &satisfied);

} // namespace qiro::serviceadmin
