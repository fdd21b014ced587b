#pragma once
// A record lock held for a scope: taken when the object is made (asking the user to try
// again while another user holds the record), released when it ends, also when an
// exception leaves the scope.

#include <QDateTime>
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

// The lock of a record for one save by a caller whose window holds no lock of it (the
// server saves such a record only for the holder of its lock): taken without asking when
// the object is made, given back when it ends. A record this program holds already (the
// window that edits it) is left as it is, lock and all.
class TSaveLock
{
public:
    TSaveLock(const QString &tableName, const QString &recordKey, const QString &info,
              Tdata_mod *dataModule = nullptr);
    // A vehicle's lock, which is keyed by its GUID.
    static QString CarLockKey(int carId, Tdata_mod *dataModule = nullptr);
    ~TSaveLock();
    TSaveLock(const TSaveLock &) = delete;
    TSaveLock &operator=(const TSaveLock &) = delete;

    // True (and said so, naming the holder) when another user holds the record: the save
    // must not go, and what the user typed stays.
    bool Refused() const;

private:
    Tdata_mod *m_dataModule = nullptr;
    QString m_tableName, m_recordKey;
    bool m_taken = false, m_refused = false;
    QString m_holder;
    QDateTime m_since;
};
