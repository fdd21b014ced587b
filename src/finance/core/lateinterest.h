#pragma once
// The late-payment interest of one interest period: its days and its interest, kept
// unrounded so that the sums of an invoice and a partner round once, when printed.

#include <QDate>

// Whole days from the period's start (the deadline for the first) to its end.
int LateInterestDays(const QDate &from, const QDate &to);
// The base / 100 * the yearly rate / 365 * the days.
double LateInterest(double base, double yearlyPercent, int days);
