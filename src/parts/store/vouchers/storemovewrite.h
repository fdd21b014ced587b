#pragma once
// What the store documents on a temporary voucher share besides its posting: the store
// closing date refusing a voucher date, the temporary voucher dropped, and chosen stock
// rows taken over onto it in calls of fewer than 2 000 characters of ids.

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <functional>

class QDateEdit;

// False (with the message, the date focused when it can be) for a date on or before the
// latest store closing.
bool VoucherDateAfterStoreClosing(QDateEdit *date);

// Drops the temporary voucher with its items.
void DeleteTempStoreVoucher(int tempHeadId);

// The shared progress window tells that items are being loaded (no bar) while it lives.
class TItemsLoadingNotice
{
public:
    TItemsLoadingNotice();
    ~TItemsLoadingNotice();
    TItemsLoadingNotice(const TItemsLoadingNotice &) = delete;
    TItemsLoadingNotice &operator=(const TItemsLoadingNotice &) = delete;
};

// The store rows' take-over (READ_MISC_STORE_ITEMS) onto the voucher ensureHead gives (0:
// stop), under the wait window. The first refusal (-20900, or a locator under
// stock-taking) is shown and stops the rest: false; the calls before it stay.
// A loader of the server (pstore_id_s, phead, langid and its own parameters) run on the ids
// in calls of fewer than 2 000 characters, under the wait window, the head made by
// ensureHead before each call (0: stop). The first refusal (-20900, or a locator under
// stock-taking) is shown and stops the rest: false; the calls before it stay.
bool LoadItemsInChunks(const QString &procedure, const QStringList &ids, const std::function<int()> &ensureHead,
                       const QList<QPair<QString, QVariant>> &params);

struct TStoreItemsTakeOver
{
    QVariant toType, toId, storno, bookId;
};
bool TakeOverStoreItems(const QStringList &storeIds, const std::function<int()> &ensureHead,
                        const TStoreItemsTakeOver &target);
