#pragma once
// Nissan's parts-invoice file: one record a line, fields between "|" (field 1 the
// record type): A the file's own name and its number of invoices, B an invoice head, C
// an item of the head before it. Widget-free.

#include "base/decimal.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::parts {

struct TNissanRecord
{
    QString line;
    // Field 1 first; every apostrophe turned into a double quote, each value trimmed.
    QStringList fields;
    QString type() const { return fields.value(0); }
    // Field n counted from 1; empty when the record is shorter.
    QString field(int n) const { return fields.value(n - 1); }
};

TNissanRecord NissanRecord(const QString &line);

// Whether the A record names the file read: its field 2 against the file's own name
// (the part after the last "/" or "\"), double quotes removed.
bool NissanFileNamed(const TNissanRecord &a, const QString &path);

using TNissanParams = QList<QPair<QString, QVariant>>;
// The head procedure's values of a B record (texts), without the seller and prefix.
TNissanParams NissanHeadParams(const TNissanRecord &b);
// The item procedure's values of a C record (texts), without the head, seller, supplier
// and warehouse.
TNissanParams NissanItemParams(const TNissanRecord &c);

// The invoice's gross total (field 9, "." as the decimal separator) rounded to a whole
// number, a half to the even neighbour; false when the field is not a number.
bool NissanRoundedGross(const TNissanRecord &b, Decimal &gross);

} // namespace qiro::parts
