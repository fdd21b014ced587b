#include "shell/recordlock.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <exception>

TRecordLock::TRecordLock(const QString &tableName, int recordId, const QString &info, const QString &messageHead,
                         Tdata_mod *dataModule)
    : TRecordLock(tableName, QString::number(recordId), info, messageHead, dataModule)
{
}

TRecordLock::TRecordLock(const QString &tableName, const QString &recordKey, const QString &info,
                         const QString &messageHead, Tdata_mod *dataModule)
    : m_dataModule(dataModule ? dataModule : Tdata_mod::Instance()), m_tableName(tableName), m_recordKey(recordKey)
{
    m_locked = m_dataModule && m_dataModule->LockRecordGuid(m_tableName, m_recordKey, info, messageHead);
}

TRecordLock::~TRecordLock()
{
    Release();
}

void TRecordLock::Release()
{
    if (!m_locked)
        return;
    m_locked = false;
    // Never raises: the lock ends even while an exception unwinds the scope (then without
    // a message).
    m_dataModule->UnlockRecordGuid(m_tableName, m_recordKey, std::uncaught_exceptions() > 0);
}

TSaveLock::TSaveLock(const QString &tableName, const QString &recordKey, const QString &info,
                     Tdata_mod *dataModule)
    : m_dataModule(dataModule ? dataModule : Tdata_mod::Instance()), m_tableName(tableName), m_recordKey(recordKey)
{
    // A record without a key (not stored yet) has no lock to take.
    if (!m_dataModule || m_recordKey.trimmed().isEmpty() || m_recordKey == QLatin1String("0") ||
        m_dataModule->HoldsRecordLock(m_tableName, m_recordKey))
        return;
    QString holderInfo;
    m_taken = m_dataModule->TryLockRecord(m_tableName, m_recordKey, info.trimmed().isEmpty() ? m_tableName : info,
                                          holderInfo, m_holder, m_since, true);
    // Not granted without a holder (the call failed): the save goes, and the server's
    // answer to it is what the user reads.
    m_refused = !m_taken && (!m_holder.isEmpty() || m_since.isValid());
}

QString TSaveLock::CarLockKey(int carId, Tdata_mod *dataModule)
{
    Tdata_mod *dm = dataModule ? dataModule : Tdata_mod::Instance();
    if (!dm || carId <= 0)
        return {};
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    q.SetSql({QStringLiteral("select car_guid from car where car_id = :pcar_id")});
    q.ParamByName(QStringLiteral("pcar_id"))->dataType = ftInteger;
    q.ParamByName(QStringLiteral("pcar_id"))->value = carId;
    q.Open();
    return q.Eof() ? QString() : q.FieldByName(QStringLiteral("car_guid"))->AsString();
}

TSaveLock::~TSaveLock()
{
    if (m_taken)
        m_dataModule->UnlockRecordGuid(m_tableName, m_recordKey, true);
}

bool TSaveLock::Refused() const
{
    if (!m_refused)
        return false;
    // Told the way the server tells a save under another user's lock.
    Tdata_mod::ShowRecordLockRefusal(
        QStringLiteral("ORA-20951: ") +
        FormatB(GetLangText(9665001, QStringLiteral("A rekordot más felhasználó zárolta (%s, %s óta): a mentés nem "
                                                    "történt meg.")),
                {m_holder, qiro::ShortDateText(m_since.date()) + u' ' + qiro::LongTimeText(m_since.time())}));
    return true;
}
