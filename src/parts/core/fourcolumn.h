#pragma once
// The four-column stock list: the result rows, in article-group order, packed four to a
// printed line under a header line per group (the group's text in the first slot).

#include <QList>
#include <QString>

namespace qiro::parts {

struct TFourColumnRow
{
    QString artgroup, artnumber;
    double price = 0, freeStock = 0;
};

struct TFourColumnLine
{
    QString art[4];
    double price[4] = {0, 0, 0, 0};
    double q[4] = {0, 0, 0, 0};
    // A group header: every quantity 0 (it is framed when printed).
    bool isHeader() const { return q[0] == 0 && q[1] == 0 && q[2] == 0 && q[3] == 0; }
};

QList<TFourColumnLine> PackFourColumns(const QList<TFourColumnRow> &rows);

} // namespace qiro::parts
