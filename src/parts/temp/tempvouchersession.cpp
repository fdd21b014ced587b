/*
 * Keeps one temporary voucher head and its record locks together while a window works on it, and
 * feeds source items into it chunk by chunk. A head enters through lockHead(), when it exists
 * already, or through ensureHead(), which calls the window's writer for the first item. From then
 * on m_headId and m_headLocked describe it, and m_sourceLocks lists the source documents locked
 * beside it. finish(), drop() and each ending of close() other than stay go through release(),
 * which still needs m_headId, so the id is cleared only afterwards.
 */
#include "parts/temp/tempvouchersession.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zextctrls.h"
#include "documents/output/bigquestion.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/shellmessages_p.h"

#include <QProgressBar>
#include <QScopeGuard>
#include <QWidget>

#include <memory>

namespace {

const QString kTempHeadTable = QStringLiteral("MOVE_TEMP_HEAD");

} // namespace

TTempVoucherSession::TTempVoucherSession(Tdata_mod *dataModule) : m_dataModule(dataModule) {}

TTempVoucherSession::~TTempVoucherSession()
{
    // Never an exception out of a destructor: a failed unlock is only shown.
    try {
        release();
    } catch (...) {
    }
}

// A module given to the constructor wins; otherwise the global instance is looked up on each call.
// The result can be null, so callers test it.
Tdata_mod *TTempVoucherSession::dm() const
{
    return m_dataModule ? m_dataModule : Tdata_mod::Instance();
}

void TTempVoucherSession::SetSourceDocument(int buyerOrderId, int supplierOrderId, int tenderId)
{
    m_buyerOrderId = buyerOrderId;
    m_supplierOrderId = supplierOrderId;
    m_tenderId = tenderId;
}

bool TTempVoucherSession::lockHead(int tempHeadId)
{
    if (tempHeadId <= 0)
        return false;
    Tdata_mod *data = dm();
    // A head this session has already locked is not locked again, so one unlock stays enough for
    // it.
    if (m_headLocked && m_headId == tempHeadId)
        return true;
    // The new lock is taken before the old one is given up: when it is refused, the session still
    // holds its former head unchanged.
    if (!data || !takeLock(tempHeadId))
        return false;
    if (m_headLocked && m_headId != tempHeadId)
        data->UnlockRecord(kTempHeadTable, m_headId);
    m_headId = tempHeadId;
    m_headLocked = true;
    return true;
}

// Asks for the lock without touching m_headId or m_headLocked; the callers record the grant. With
// blank lock info the id itself is passed as the text.
bool TTempVoucherSession::takeLock(int tempHeadId)
{
    Tdata_mod *data = dm();
    const QString info = m_info.trimmed().isEmpty() ? QString::number(tempHeadId) : m_info;
    return data &&
           data->LockRecord(kTempHeadTable, tempHeadId, info, GetLangText(1003455, QStringLiteral("Számla rögzítése")));
}

bool TTempVoucherSession::retakeLock()
{
    if (!m_headLocked || m_headId <= 0)
        return false;
    // A window that shared the head gave back only its own grant: the voucher's own one
    // still holds the lock, and another grant would outlive the voucher.
    Tdata_mod *data = dm();
    if (data && data->RecordLockCount(kTempHeadTable, QString::number(m_headId)) > 0)
        return true;
    return takeLock(m_headId);
}

bool TTempVoucherSession::lockSource(const QString &tableName, int recordId)
{
    Tdata_mod *data = dm();
    if (!data || recordId <= 0)
        return false;
    // A source locked earlier counts as success without a second entry, so release() unlocks each
    // pair once.
    for (const auto &held : std::as_const(m_sourceLocks))
        if (held.first == tableName && held.second == recordId)
            return true;
    const QString info = m_info.trimmed().isEmpty() ? QString::number(recordId) : m_info;
    if (!data->LockRecord(tableName, recordId, info,
                          GetLangText(1003455, QStringLiteral("Számla rögzítése"))))
        return false;
    m_sourceLocks << qMakePair(tableName, recordId);
    return true;
}

bool TTempVoucherSession::ensureHead(const WriteHeadFn &writeHead, bool lock)
{
    // With a head in place the writer is not called; at most the missing lock is taken.
    if (m_headId > 0)
        return !lock || m_headLocked || lockHead(m_headId);
    int id = 0;
    if (!writeHead || !writeHead(id) || id <= 0)
        return false;
    // The new head is kept even when its lock fails, so that closing still drops it.
    m_headId = id;
    return !lock || lockHead(id);
}

void TTempVoucherSession::finish()
{
    release();
    m_headId = 0;
}

int TTempVoucherSession::close(QWidget *owner, TCloseQuestion question, const WriteHeadFn &writeHead,
                               const std::function<bool()> &mayDrop)
{
    // Source locks can be held before a head was written, so they are released even when there is
    // nothing to ask about.
    if (m_headId <= 0) {
        release();
        return caNothing;
    }
    // cqDropWithoutAsking leaves this preset untouched and so goes straight to the drop branch.
    int answer = caDrop;
    if (question == cqLong)
        answer = AskDiscardTempVoucher(owner);
    else if (question == cqShort)
        answer = AskDiscardTempVoucherShort(owner);
    if (answer == caDrop) {
        if (mayDrop && !mayDrop()) {
            release();
            m_headId = 0;
            return caKeep;
        }
        drop();
        return caDrop;
    }
    if (answer == caKeep) {
        // The writer gets a copy of the id, so m_headId still names the locked record when
        // release() runs.
        int id = m_headId;
        if (writeHead)
            writeHead(id);
        release();
        m_headId = 0;
        return caKeep;
    }
    return caStay;
}

void TTempVoucherSession::drop()
{
    if (m_headId > 0) {
        // The voucher is deleted while its lock is still held, so nobody else can open it in
        // between.
        if (Tdata_mod *data = dm())
            data->DeleteMoveTemp(m_headId, m_buyerOrderId, m_supplierOrderId, m_tenderId);
    }
    release();
    m_headId = 0;
}

void TTempVoucherSession::release()
{
    Tdata_mod *data = dm();
    // The lock state is emptied before the first unlock, so a second release(), such as the
    // destructor's, does not unlock the same records again.
    const QList<QPair<QString, int>> sources = std::exchange(m_sourceLocks, {});
    const bool headLocked = std::exchange(m_headLocked, false);
    if (!data)
        return;
    if (headLocked && m_headId > 0)
        data->UnlockRecord(kTempHeadTable, m_headId);
    for (const auto &source : sources)
        data->UnlockRecord(source.first, source.second);
}

void TSourceItemsLoad::addSaleSource(int customerId, bool allRows, int stockId)
{
    if (procedure.toUpper() == QLatin1String("READ_STORE_ITEMS")) {
        add("cusid", customerId);
        add("only_1", allRows ? QStringLiteral("n") : QStringLiteral("y"));
    } else {
        add("pstock", stockId);
    }
}

bool LoadSourceItems(TTempVoucherSession &session, const TSourceItemsLoad &load,
                     const TTempVoucherSession::WriteHeadFn &writeHead)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!load.lockInfo.isEmpty())
        session.SetLockInfo(load.lockInfo);
    // The former redraw state is remembered, so a list whose updates the caller had already
    // switched off stays off afterwards.
    const bool redraw = load.quiet && load.quiet->updatesEnabled();
    if (load.quiet)
        load.quiet->setUpdatesEnabled(false);
    const auto restore = qScopeGuard([&load, redraw] {
        if (load.quiet)
            load.quiet->setUpdatesEnabled(redraw);
    });
    std::unique_ptr<Tfrm_Connecting> wait =
        qiro::detail::ShowWaitWindow(GetLangText(1003564, QStringLiteral("Tételek betöltése...")));
    if (wait) {
        wait->ZProgressBar1->setVisible(false);
        wait->RProgressBar2->setVisible(false);
    }
    const bool paired = !load.pairedName.isEmpty() && load.pairedIds.size() >= load.ids.size();
    qsizetype sent = 0;
    for (const QString &chunk : InvoiceIdChunks(load.ids)) {
        // The first chunk creates the head if needed; for later chunks this returns at once with
        // the same id.
        if (!session.ensureHead(writeHead, !load.keepUnlocked))
            return false;
        QList<QPair<QString, QVariant>> params{
            {QStringLiteral("pstore_id_s"), chunk},
            {QStringLiteral("phead"), session.HeadId()},
            {QStringLiteral("langid"), qiro::masterdata::RegisterLanguageId()}};
        // Ids are counted by their commas: "11,12,13" has two, hence three ids. With sent at 0 the
        // paired entries 0 to 2 go along, and the next chunk starts at entry 3.
        const qsizetype count = chunk.count(u',') + 1;
        if (paired)
            params.append({load.pairedName, load.pairedIds.mid(sent, count).join(u',')});
        sent += count;
        params += load.params;
        QVariantMap out;
        try {
            out =
                qiro::masterdata::RunRegisterProc(load.procedure, params, {QStringLiteral("INVENTORY_BUSY")});
        } catch (const Exception &e) {
            const QString message = e.Message();
            const int code = Tdata_mod::ExtractOraErrorCode(message);
            // Code -20900 has a fixed text; other codes are looked up in errorTexts, and one not
            // listed gives 0 and is thrown on.
            const int textId = code == -20900 ? 1000996 : load.errorTexts.value(code, 0);
            if (textId == 0)
                throw;
            // The wait window goes first, so it does not stand over the message.
            wait.reset();
            Tdata_mod::ShowOraErrorFormatted(message, code, textId, QStringLiteral("%s"));
            return false;
        }
        const QString busy = out.value(QStringLiteral("INVENTORY_BUSY")).toString();
        if (!busy.isEmpty()) {
            wait.reset();
            int none = 0;
            if (dm)
                dm->ReportInventoryLocationBusy(none, busy);
            return false;
        }
    }
    return true;
}
