#pragma once
// The part lines behind the parts statistics' sales channels, shared by the report's
// figures and the details' lists, so that both count the same documents.

#include <QString>
#include <QStringList>

namespace qiro::server {

// A select of the part lines of the period's parts and service invoices and service
// internal vouchers (no pro-forma, not reversed, not reversing), one row per line: channel
// (the output prefix: d22 tyres and d23 oils by the booking group type from either kind of
// invoice, the rest of a parts invoice by the invoice's dealer type, else its buyer's: d1
// counter sales, d2 "F", d3 "A", d4 "V", d5 "K"; the rest of a service invoice by its work
// type: the mechanics' d11 (BMI categories 1 and 2) and d12 (3), the body shop's d17; a
// voucher's parts on the workshops' warranty (d13 mechanic, d18 body) and own internal (d14,
// d19) vouchers and, whatever the voucher, those of the new-vehicle sector's cost centre
// d24; null for any other line), doc_kind ("I" invoice, "V" voucher), inv_id (the
// document's id), invitem_id, filing_prefix, perform_date, site_id, brand_id, netto (0 on a
// workshop voucher; the issue net on a new-vehicle worksheet) and elabe (the certified
// purchase value of the stock move the line took out; the line's net on a new-vehicle
// worksheet). Binds :f and :t (the first and last day), :s (the site or null) and :b (the
// brand or null; a line of no brand counts to any brand).
QString bmiPartChannelLines();

// A select of the parts department's direct-cost lines, one row per line and cost
// category: channel (the output d39, d41, d42, d43, d45 for the items of incoming invoices
// of types 3, 4 and 6, no pro-forma, not reversed, not reversing, whose booking code is
// linked to the category of that code; d44 for the bank items of the financing category,
// incoming ones negative), doc_kind ("I" or "B"), doc_id, guid, item_key, filing_prefix,
// perform_date, netto, brand_id (a bank item has none), site_id and costcover_id. Binds
// as bmiPartChannelLines; the cost centre is the caller's to check.
QString bmiPartCostLines();

// The direct-cost lines as bmiPartCostLines for the categories of the codes given (the
// system's own constants) and the financing category's bank items; channel is the code in
// lower case.
QString bmiCostLines(const QStringList &invoiceCodes, const QString &financingCode);

// The direct-cost categories of the mechanic workshop and of the body shop, in the order of
// their detail lists; the last of each is the financing one, read from the bank items.
const QStringList &bmiMechanicCostCodes();
const QStringList &bmiBodyCostCodes();

// A select of the lines behind the service statistics' revenue rows, one row per line:
// shop ('mech' the mechanic workshop, 'body' the body shop, by the line's work type), block
// (the revenue row: the mechanics' 1 revision, 2 repair, 3 promotional by the job's BMI
// category, 4 warranty and 5 own internal vouchers, 6 subcontractors, 7 other services, 8
// environmental protection; the body shop's 1 customer-paid, 2 insurance-paid, 3 warranty,
// 4 own internal, 5 subcontractors, 6 other services, 7 environmental protection), kind ("L"
// a line, "P" a job's productive hours), doc_kind ("I" invoice, "V" internal voucher),
// item_key (unique per line), doc_id, filing_prefix, perform_date, wkf_id, wkfnumber,
// brand_id, site_id, netto, elabe (the subcontractors' share), netto1 (labour at the unit
// price), invtime (sold hours) and prodtime. The period's service invoices (neither
// pro-forma, reversed nor reversing; a credit counts its hours negative) and its warranty or
// own internal vouchers on repair orders (a reversing one counts its hours negative); the
// mechanics' rows but their revision labour count the own site's documents only. Binds as
// bmiPartChannelLines.
QString bmiServiceLines();

} // namespace qiro::server
