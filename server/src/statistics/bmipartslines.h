#pragma once
// The part lines behind the parts statistics' sales channels, shared by the report's
// figures and the details' lists, so that both count the same documents.

#include <QString>

namespace qiro::server {

// A select of the part lines of the period's parts and service invoices (no pro-forma, not
// reversed, not reversing), one row per line: channel (the output prefix: d22 tyres and
// d23 oils by the booking group type from either kind of invoice, the rest of a parts
// invoice by the invoice's dealer type, else its buyer's: d1 counter sales, d2 "F", d3
// "A", d4 "V", d5 "K"; null for any other line), inv_id, invitem_id, filing_prefix,
// perform_date, site_id, brand_id, netto and elabe (the certified purchase value of the
// stock move the line took out). Binds :f and :t (the first and last day), :s (the site
// or null) and :b (the brand or null; a line of no brand counts to any brand).
QString bmiPartChannelLines();

// A select of the parts department's direct-cost lines, one row per line and cost
// category: channel (the output d39, d41, d42, d43, d45 for the items of incoming invoices
// of types 3, 4 and 6, no pro-forma, not reversed, not reversing, whose booking code is
// linked to the category of that code; d44 for the bank items of the financing category,
// incoming ones negative), doc_kind ("I" or "B"), doc_id, guid, item_key, filing_prefix,
// perform_date, netto, brand_id (a bank item has none), site_id and costcover_id. Binds
// as bmiPartChannelLines; the cost centre is the caller's to check.
QString bmiPartCostLines();

} // namespace qiro::server
