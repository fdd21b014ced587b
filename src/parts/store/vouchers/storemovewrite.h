#pragma once
// What the store documents on a temporary voucher share: the store closing date refusing
// a voucher date, the temporary voucher dropped, chosen stock rows taken over onto it in
// calls of fewer than 2 000 characters of ids, the part numbers a paste did not place
// named, and the posting of the voucher (WRITE_STOREMOVE) with the server's refusals
// shown each with its own text, an excise refusal named, any other error passed on.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QDateEdit;

struct TStoreMoveWritten
{
    int voucherId = 0, intVoucherId = 0;
};

// Posts the temporary voucher and deletes it on the server; false when it was refused
// (the refusal is shown, nothing is written).
bool WriteTempStoreMove(int tempHeadId, TStoreMoveWritten &written);

// False (with the message, the date focused when it can be) for a date on or before the
// latest store closing.
bool VoucherDateAfterStoreClosing(QDateEdit *date);

// Drops the temporary voucher with its items.
void DeleteTempStoreVoucher(int tempHeadId);

// The store rows' take-over (READ_MISC_STORE_ITEMS) onto the voucher ensureHead gives (0:
// stop), under the wait window. The first refusal (-20900, or a locator under
// stock-taking) is shown and stops the rest: false; the calls before it stay.
struct TStoreItemsTakeOver
{
    QVariant toType, toId, storno, bookId;
};
bool TakeOverStoreItems(const QStringList &storeIds, const std::function<int()> &ensureHead,
                        const TStoreItemsTakeOver &target);

// The part numbers of a stock.write_article_temp_items reply that were not placed, in
// one message; nothing when all were.
void ReportPartNumbersNotTaken(const QVariant &reply);
