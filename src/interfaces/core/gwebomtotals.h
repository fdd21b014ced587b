#pragma once
// The five totals of a page of a warranty claim's bill of materials: what the dealer
// requests and what was accepted, and what the importer's prices make; the accepted and the
// after-DAWA totals scaled by the claim's DAWA percentage of the page when it is above 0.

#include <QList>

namespace qiro::interfaces {

struct TGweBomLine
{
    double dealerAmount = 0, importerAmount = 0, accepted = 0;
};

struct TGweBomTotals
{
    double dealerRequested = 0, dealerAccepted = 0, dealerAfterDawa = 0, importerRequested = 0,
           importerAfterDawa = 0;
};

TGweBomTotals GweBomTotals(const QList<TGweBomLine> &lines, int dawaPercent);

} // namespace qiro::interfaces
