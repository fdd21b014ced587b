#pragma once
// The part number of a scanned code: a part number, a part's barcode search code, or a
// unique identifier of a manufacturer's billing data, as the installation's settings say.

#include <QString>

// The part id (0 when none) and number of the code; on a miss the number is the cleaned
// code, or with reportMiss empty after the message.
void FindArticleByBarcode(const QString &code, bool reportMiss, int &partId, QString &partNumber);
void BarcodeToPartNumber(const QString &code, bool reportMiss, QString &partNumber);
