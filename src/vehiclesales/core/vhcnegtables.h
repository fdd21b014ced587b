#pragma once
// The negotiation log's rules that need no widget and no server: the writer tables of the
// negotiation record (which column goes to which procedure parameter, and how its value is
// sent), the vehicle-type sector of a negotiation, the Mercedes brand question, the task
// question of the next steps and the combined media list.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::vhcneg {

// How a column's value is sent.
enum class TNegValueRule
{
    Int,           // the integer, null when 0 or empty
    Date,          // the date, null when empty
    Text,          // the text, "" when null
    KeptText,      // as Text, and an empty text goes out as one, not as the wire's null
    Number,        // the number, 0 when null
    TextOrNull,    // the text, null when empty
    IntOrMinusOne, // the integer, -1 when 0 or empty
    IntOrZero,     // the integer, 0 when empty (never null)
    HeadId,        // the row's integer, else the head's id; always an integer
    Yes,           // always "y" (no column)
};

struct TNegWriterParam
{
    const char *param;  // the parameter name, "p" and the column
    const char *column; // the column of the row
    TNegValueRule rule;
};

struct TNegWriter
{
    const char *procedure;
    QList<TNegWriterParam> params;
    // The output parameters a new row (ID 0 before the call) takes back, by column name.
    QStringList outputs;
};

const TNegWriter &NegHeadWriter();
const TNegWriter &NegVehicleWriter();
const TNegWriter &NegFinancingWriter();
const TNegWriter &NegCompensationWriter();
const TNegWriter &NegAdvertisingLinkWriter();
const TNegWriter &NegRecommendationLinkWriter();

// The value of a parameter from the column's value; headId serves HeadId.
QVariant NegParamValue(const QVariant &columnValue, TNegValueRule rule, int headId = 0);

// The business sector of the vehicle types of the rows: 7 new and used, 4 new only,
// 5 used only, 0 neither.
int NegVehicleTypeFlags(const QList<int> &vehicleTypes);
// Whether any brand text holds "MERCEDES" in capitals.
bool HasMercedesBrand(const QStringList &brands);

struct TNegTaskRow
{
    int statusId = 0;
    int typeId = 0;
    QString typeCode;
    QDateTime start;
};
// Whether a task of the type (id, or code when not empty) is on the list; status 3 never
// counts, openOnly takes status 1 only, fromToday skips tasks that start before today.
bool HasNegTaskIn(const QList<TNegTaskRow> &tasks, int typeId, const QString &typeCode, bool openOnly,
                  bool fromToday, const QDate &today);

// One row of the combined media list.
struct TNegMediaRow
{
    QString displayName;
    int typeId = 0;
    QString typeName;
    QVariant mediaId; // null for the flags
    QVariant mediaName;
};
struct TNegMediaLink
{
    int mediaId = 0;
    QString description;
    bool deleted = false;
};
// The media list of the live links (advertising type 1, recommendations type 2), the free
// text (type 3, media id -1) and the set flags of types 4 to 10, in that order. flags are
// the seven flag texts of types 4 to 10; captions the ten type captions.
QList<TNegMediaRow> BuildNegMediaRows(const QList<TNegMediaLink> &advertising,
                                      const QList<TNegMediaLink> &recommendations, const QString &others,
                                      const QStringList &flags, const QStringList &captions);
// The head columns of the flags of media types 4 to 10, in type order.
const QStringList &NegMediaFlagColumns();

} // namespace qiro::vhcneg
