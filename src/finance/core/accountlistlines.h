#pragma once
// The connector lines of the account list: small pictures beside each row that tie a
// document to the settlement rows under it. Amounts are rounded to whole numbers first.

#include <QLine>
#include <QList>

struct TAccountListConnector
{
    double settled = 0; // what the current document had settled
    double running = 0; // the settlement rows under it so far

    void Clear() { settled = running = 0; }
    // The lines of one row's pictures of the width: the first picture's and the others'.
    // kind: 0 a document, 3 the end of a document's block, else a settlement row; sides:
    // the row's four side amounts added; open: its two open amounts added.
    void Row(int kind, double sides, double open, int width, QList<QLine> &first, QList<QLine> &others);
};
