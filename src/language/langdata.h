#pragma once
// The data-set based language source: one record per text id, one text column per
// language. It reads and writes its texts through a data source; the language data
// routines (langutils.h) fill that data set from the language file.
//
// Lookups (GetLangText) may come from any thread: every access to the data set is
// made under the source's own lock, and no notification is sent while it is held.

#include "base/languagesource.h"

#include <QRecursiveMutex>
#include <QString>
#include <atomic>
#include <memory>

class TDataSet;
class TDataSource;
class TField;

class TZCustomDbLanguageSource : public TZLanguageSource
{
    Q_OBJECT
public:
    enum StateFlag : unsigned
    {
        Assigned = 1,
        Open = 2,
        IdBound = 4,
        LanguageBound = 8
    };
    using TState = unsigned;

    explicit TZCustomDbLanguageSource(QObject *owner = nullptr);
    ~TZCustomDbLanguageSource() override;

    // Raises EZLanguageError "Active language not valid" without an active language,
    // EZLanguageIdError "Language ID %d does not exists in dataset" for an unknown id.
    QString GetTextByID(int id) override;
    // Checks the id and tells the links; the text itself is stored by SetTextsOfID.
    void SetTextByID(int id, const QString &text) override;
    void GetLanguageIDs(TLanguageIDs &ids) override;
    void GetLanguageTexts(QStringList &strings, int languageIndex) override;
    void GetTextsOfID(QStringList &strings, int id) override;
    // strings holds one text per language in Languages order. A text that the
    // language file cannot hold (';' or a line break) raises EZLanguageError and
    // nothing is stored.
    void SetTextsOfID(const QStringList &strings, int id) override;
    void SetActiveLanguage(int index) override;
    bool IsActive() const override;
    bool HasTextID(int id) override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *value);
    // Makes source the data source and frees it when it is replaced or the source goes.
    void TakeDataSource(std::unique_ptr<TDataSource> source);
    const QString &IdFieldName() const { return m_idFieldName; }
    void SetIdFieldName(const QString &value);
    bool ReadOnlyDataSet() const { return m_readOnlyDataSet; }
    void SetReadOnlyDataSet(bool value);

    TState State() const { return m_state.load(); }
    void IncludeState(TState flags);
    void ExcludeState(TState flags);

    // The data set of the data source, or none.
    TDataSet *DataSet() const;

    // The lock that guards the data set; held by whoever replaces the data set
    // while lookups may run on other threads.
    QRecursiveMutex &DataLock() const { return m_dataLock; }

private:
    class Link;
    friend class Link;
    void LinkActiveChanged();
    void LinkDataChanged();
    void LinkEditingChanged();
    bool LinkActive() const;
    bool LinkReadOnly() const;
    // Positions the data set on id; false when there is none. Caller holds the lock.
    bool LocateId(int id);
    TField *LanguageField() const;
    void RunIncludeSteps(TState flags);
    void RunExcludeSteps(TState flags);
    // Forgets the binding to the data set without closing it.
    void ReleaseBinding();

    std::unique_ptr<Link> m_link;
    std::unique_ptr<TDataSource> m_ownedSource;
    bool m_binding = false;
    TField *m_idField = nullptr;
    QString m_languageFieldName;
    QString m_idFieldName;
    std::atomic<TState> m_state{0};
    bool m_readOnlyDataSet = false;
    bool m_dataChangedDetached = false;
    mutable QRecursiveMutex m_dataLock;
};

// The language store of the product core.
class TZLangData : public TZCustomDbLanguageSource
{
    Q_OBJECT
public:
    using TZCustomDbLanguageSource::TZCustomDbLanguageSource;
};
