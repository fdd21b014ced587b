#include "shell/recordlock.h"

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
