#pragma once
// The discount rows as the discount windows read them: every field of the record with
// the group's validity and the names the lists show (":langid" the language), and the
// values of one read row.

#include "parts/master/discounts/discountrecord.h"

#include <QString>

class TDataSet;

// "select ... from discount d, discount_head h where <the join>": conditions follow as
// "and ..." lines. withLog adds who recorded and deleted each discount (the change log,
// read only by those who may see it).
QString DiscountRowsSql(bool withLog = false);
TDiscountValues DiscountValuesAt(const TDataSet *rows, int position, bool importerOwnMargin, bool sitesUsed);
