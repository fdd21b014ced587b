#pragma once
// The rules of an interest period before it is saved.

#include <QDate>

// A new period starts strictly after the latest start; an existing one may not start
// before it (the same day is allowed). No latest start (an invalid date): any day.
bool InterestPeriodStartAllowed(bool newPeriod, const QDate &start, const QDate &latestStart);
