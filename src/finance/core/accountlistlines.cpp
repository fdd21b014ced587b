/*
 * Works out the connector lines of one list row at a time, carrying the settled amount and the
 * running sum from row to row, so rows must be passed in display order, each document before its
 * settlements.
 */
#include "finance/core/accountlistlines.h"

#include <cmath>

void TAccountListConnector::Row(int kind, double sides, double open, int width, QList<QLine> &first,
                                QList<QLine> &others)
{
    first.clear();
    others.clear();
    const int left = 1, right = width - 2, middle = int(std::lround(right / 2.0));
    const double whole = std::round(sides), rest = std::round(open);
    if (kind == 0) {
        settled = whole - rest;
        running = 0;
        first << QLine(left, 10, right, 10);
        if (settled != 0)
            first << QLine(middle, 10, middle, 21);
        others = first;
        return;
    }
    if (kind == 3) {
        settled = running = 0;
        first << QLine(left, 10, right, 10);
        others = first;
        return;
    }
    // After a document with sides 100 and open 40, settled is 60. A settlement of 25 draws the
    // branch down to 21; the next, of 35, brings running to 60 and stops it at 10.
    running += whole;
    // The branch goes on while settlement rows are still to come.
    const QLine down(middle, 0, middle, settled > running ? 21 : 10);
    first << down << QLine(middle, 10, right, 10);
    others << down << QLine(left, 10, middle, 10);
}
