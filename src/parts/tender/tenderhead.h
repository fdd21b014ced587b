#pragma once
// The print head of a tender (to a customer or from a supplier) from its head row: the
// row's prefix, dates, partner, contact and layout columns and the session's own site.

#include "documents/print/voucherprint.h"

#include <QVariantMap>

namespace qiro::parts {

// kind: 2 a customer tender, 1 a supplier tender. The row's names are upper case.
TTenderHeadRec TenderHeadRecord(const QVariantMap &row, int kind);

} // namespace qiro::parts
