#pragma once
// A record lock held for a scope: taken when the object is made (asking the user to try
// again while another user holds the record), released when it ends, also when an
// exception leaves the scope.

#include <QString>

class Tdata_mod;

class TRecordLock
{
public:
    // Locks the record of the table by its id; Locked() tells whether it was granted.
    TRecordLock(const QString &tableName, int recordId, const QString &info, const QString &messageHead = QString(),
                Tdata_mod *dataModule = nullptr);
    // The same by a text key (a guid).
    TRecordLock(const QString &tableName, const QString &recordKey, const QString &info,
                const QString &messageHead = QString(), Tdata_mod *dataModule = nullptr);
    ~TRecordLock();
    TRecordLock(const TRecordLock &) = delete;
    TRecordLock &operator=(const TRecordLock &) = delete;

    bool Locked() const { return m_locked; }
    explicit operator bool() const { return m_locked; }
    // Releases the lock now (nothing when it is not held).
    void Release();

private:
    Tdata_mod *m_dataModule = nullptr;
    QString m_tableName, m_recordKey;
    bool m_locked = false;
};
