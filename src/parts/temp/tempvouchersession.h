#pragma once
// One temporary voucher in its window: the head written before the first item, the
// record lock on "MOVE_TEMP_HEAD" (and on the source document's head), the closing
// question (drop, keep as a suspended voucher, or stay) and the finish. Whatever way the
// window ends, also by an exception on its way to the error trap, the locks it took are
// released when the session object goes.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;
class Tdata_mod;

class TTempVoucherSession
{
public:
    // The closing answers: 0 when there was nothing to close.
    enum TCloseAnswer
    {
        caNothing = 0,
        caStay = 2,
        caDrop = 6,
        caKeep = 7
    };
    enum TCloseQuestion
    {
        cqLong,
        cqShort,
        // A copy of an existing document or a read-only window: never suspended.
        cqDropWithoutAsking
    };
    // Writes the head (inserting it while the id is 0, the new id coming back); false
    // when it was not written.
    using WriteHeadFn = std::function<bool(int &tempHeadId)>;

    explicit TTempVoucherSession(Tdata_mod *dataModule = nullptr);
    ~TTempVoucherSession();
    TTempVoucherSession(const TTempVoucherSession &) = delete;
    TTempVoucherSession &operator=(const TTempVoucherSession &) = delete;

    int HeadId() const { return m_headId; }
    bool HasHead() const { return m_headId > 0; }
    bool HeadLocked() const { return m_headLocked; }
    // The voucher number the lock shows to other users.
    void SetLockInfo(const QString &info) { m_info = info; }
    // The document the voucher was copied from, named when the copy is dropped.
    void SetSourceDocument(int buyerOrderId, int supplierOrderId, int tenderId);

    // Opens an existing temporary voucher (a suspended one, or the copy a document
    // loader returned): locks it, asking to try again while another user holds it.
    // False when the user gave up; the voucher is then not taken.
    bool lockHead(int tempHeadId);
    // Takes the held head's lock once more where it was lost while a window shared the
    // voucher (nothing when the voucher's own grant still holds it); false without a held
    // head or when refused.
    bool retakeLock();
    // Locks the head of the document the voucher is loaded from under its own table
    // name; false when refused. Released with the voucher's lock.
    bool lockSource(const QString &tableName, int recordId);
    // The head for a first item: written (inserted) and locked when there is none yet.
    // Without the lock the head is left for another window to open and lock.
    bool ensureHead(const WriteHeadFn &writeHead, bool lock = true);

    // After the finishing procedure wrote the document and removed the temporary rows.
    void finish();
    // Closing the window without finishing. Drop deletes the voucher, keep writes the
    // head once more and leaves it suspended; both release the locks. Stay (also when
    // the question is closed without an answer) changes nothing. A drop the window's
    // own check (mayDrop) refuses keeps the voucher as it is and releases the locks.
    int close(QWidget *owner, TCloseQuestion question, const WriteHeadFn &writeHead = {},
              const std::function<bool()> &mayDrop = {});
    // Drops the voucher at once (no question) and releases the locks.
    void drop();
    // Releases every lock held; the voucher stays as it is on the server.
    void release();

private:
    Tdata_mod *dm() const;
    bool takeLock(int tempHeadId);

    Tdata_mod *m_dataModule = nullptr;
    int m_headId = 0;
    bool m_headLocked = false;
    QString m_info;
    QList<QPair<QString, int>> m_sourceLocks;
    int m_buyerOrderId = 0, m_supplierOrderId = 0, m_tenderId = 0;
};

// Items appended to a temporary voucher by a source loader procedure ("READ_STORE_ITEMS"
// and the like), the source ids sent in chunks below 2,000 characters.
struct TSourceItemsLoad
{
    QString procedure;
    QStringList ids;
    // The loader's own parameters besides pstore_id_s, phead and langid.
    QList<QPair<QString, QVariant>> params;
    // A second id list that travels beside the first, chunk for chunk, under its own name
    // (left out when it is shorter than the first).
    QString pairedName;
    QStringList pairedIds;
    // Further refusals of the server shown by a text of their own (code -> text id).
    QMap<int, int> errorTexts;
    // A head written here is not locked: the window that goes on with it locks it.
    bool keepUnlocked = false;
    // The voucher number the lock shows, and the list not redrawn row by row meanwhile.
    QString lockInfo;
    QWidget *quiet = nullptr;

    void add(const char *key, const QVariant &value) { params << qMakePair(QString::fromLatin1(key), value); }
    // What a sale voucher's loads take alike: from the stock rows (READ_STORE_ITEMS) those
    // of the buyer (every row of a part, or one each), from the other sources the stock the
    // lines are taken from.
    void addSaleSource(int customerId, bool allRows, int stockId);
};

// Loads chunk by chunk (writing and locking the head first when there is none),
// stopping at a store location under stock-taking or at a refusal the load knows;
// other errors pass on. True when every chunk was loaded.
bool LoadSourceItems(TTempVoucherSession &session, const TSourceItemsLoad &load,
                     const TTempVoucherSession::WriteHeadFn &writeHead);
