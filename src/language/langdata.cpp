#include "language/langdata.h"

#include "base/invalidoperation.h"
#include "language/langutils.h"
#include "rpc/dataset.h"

#include <QMutexLocker>
#include <QThread>

// Follows the data source: tells the source when the data set comes and goes,
// when the current record changes while it is edited, and when editing starts.
class TZCustomDbLanguageSource::Link : public TDataLink
{
public:
    explicit Link(TZCustomDbLanguageSource *owner) : m_owner(owner) {}

protected:
    void ActiveChanged() override
    {
        const bool active = Active();
        TDataSet *dataSet = active ? DataSet() : nullptr;
        if (active == m_wasActive && dataSet == m_dataSet)
            return;
        // A data set replaced by another open one counts as gone, then come.
        if (m_wasActive) {
            m_wasActive = false;
            m_dataSet = nullptr;
            m_owner->LinkActiveChanged();
        }
        if (active) {
            m_wasActive = true;
            m_dataSet = dataSet;
            m_owner->LinkActiveChanged();
        }
    }
    void RecordChanged(TField *) override { m_owner->LinkDataChanged(); }
    void EditingChanged() override { m_owner->LinkEditingChanged(); }

private:
    TZCustomDbLanguageSource *m_owner;
    bool m_wasActive = false;
    TDataSet *m_dataSet = nullptr;
};

TZCustomDbLanguageSource::TZCustomDbLanguageSource(QObject *owner)
    : TZLanguageSource(owner), m_link(std::make_unique<Link>(this))
{}

TZCustomDbLanguageSource::~TZCustomDbLanguageSource()
{
    // No lookup from another thread may reach the source while it goes.
    Detach();
    m_link->SetDataSource(nullptr);
    m_link.reset();
}

TDataSource *TZCustomDbLanguageSource::DataSource() const
{
    return m_link ? m_link->DataSource() : nullptr;
}

TDataSet *TZCustomDbLanguageSource::DataSet() const
{
    return m_link ? m_link->DataSet() : nullptr;
}

void TZCustomDbLanguageSource::TakeDataSource(std::unique_ptr<TDataSource> source)
{
    TDataSource *raw = source.get();
    SetDataSource(raw);
    m_ownedSource = std::move(source);
}

void TZCustomDbLanguageSource::SetDataSource(TDataSource *value)
{
    if (value == DataSource())
        return;
    NotifyChanging(0);
    {
        QMutexLocker lock(&m_dataLock);
        m_binding = true;
        // The binding belonged to the old data set, which stays as it is.
        ReleaseBinding();
        m_link->SetDataSource(value);
        m_binding = false;
    }
    NotifyChanged(0);
    if (m_ownedSource && m_ownedSource.get() != value)
        m_ownedSource.reset();
    if (value) {
        if (ActiveLanguage() != -1 && LinkActive())
            IncludeState(LanguageBound);
    } else {
        ExcludeState(Assigned);
    }
}

void TZCustomDbLanguageSource::SetIdFieldName(const QString &value)
{
    if (value == m_idFieldName)
        return;
    const TState saved = m_state;
    // Unbinding stops short of closing: closing a memory data set would drop every text.
    ExcludeState(saved & (IdBound | LanguageBound));
    m_idFieldName = value;
    IncludeState(saved);
}

void TZCustomDbLanguageSource::SetReadOnlyDataSet(bool value)
{
    m_readOnlyDataSet = value || LinkReadOnly();
}

bool TZCustomDbLanguageSource::LinkActive() const
{
    return m_link && m_link->Active();
}

bool TZCustomDbLanguageSource::LinkReadOnly() const
{
    const TDataSet *dataSet = DataSet();
    return dataSet && !dataSet->CanModify();
}

void TZCustomDbLanguageSource::RunIncludeSteps(TState flags)
{
    // Every step runs the steps below it first.
    auto assigned = [this] {
        if (!DataSet())
            throw EInvalidOperation(QStringLiteral("No dataset assigned"));
        m_state |= Assigned;
    };
    auto open = [&] {
        assigned();
        DataSet()->Open();
        m_state |= Open;
    };
    auto idBound = [&] {
        open();
        m_idField = DataSet()->FieldByName(m_idFieldName);
        m_state |= IdBound;
    };
    auto languageBound = [&] {
        idBound();
        m_languageFieldName = Languages().value(ActiveLanguage());
        m_state |= LanguageBound;
    };
    if (flags & Assigned)
        assigned();
    if (flags & Open)
        open();
    if (flags & IdBound)
        idBound();
    if (flags & LanguageBound)
        languageBound();
}

void TZCustomDbLanguageSource::IncludeState(TState flags)
{
    const TState missing = flags & ~m_state;
    if (!missing)
        return;
    NotifyChanging(0);
    try {
        QMutexLocker lock(&m_dataLock);
        m_binding = true;
        try {
            RunIncludeSteps(missing);
        } catch (...) {
            m_binding = false;
            throw;
        }
        m_binding = false;
    } catch (...) {
        NotifyChanged(0);
        throw;
    }
    if (missing & LanguageBound)
        NotifyLanguageHandlers();
    NotifyChanged(0);
}

void TZCustomDbLanguageSource::RunExcludeSteps(TState flags)
{
    auto languageBound = [this] {
        m_state &= ~TState(LanguageBound);
        m_languageFieldName.clear();
    };
    auto idBound = [&] {
        languageBound();
        m_state &= ~TState(IdBound);
        m_idField = nullptr;
    };
    auto open = [&] {
        idBound();
        m_state &= ~TState(Open);
        if (TDataSet *dataSet = DataSet())
            dataSet->Close();
    };
    if (flags & LanguageBound)
        languageBound();
    if (flags & IdBound)
        idBound();
    if (flags & Open)
        open();
}

void TZCustomDbLanguageSource::ExcludeState(TState flags)
{
    const TState present = flags & m_state;
    if (!present)
        return;
    NotifyChanging(0);
    {
        QMutexLocker lock(&m_dataLock);
        m_binding = true;
        try {
            RunExcludeSteps(present);
        } catch (...) {
            m_binding = false;
            NotifyChanged(0);
            throw;
        }
        m_binding = false;
    }
    NotifyChanged(0);
}

void TZCustomDbLanguageSource::ReleaseBinding()
{
    RunExcludeSteps(IdBound);
    m_state &= ~TState(Open);
}

void TZCustomDbLanguageSource::LinkActiveChanged()
{
    // Opening or closing the data set from inside a state step is that step's business.
    if (m_binding)
        return;
    if (!LinkActive()) {
        // The data set closed or left the data source: the binding goes, but no data
        // set is closed here (a data set that took its place keeps its rows).
        if (!(m_state & (Open | IdBound | LanguageBound)))
            return;
        NotifyChanging(0);
        {
            QMutexLocker lock(&m_dataLock);
            ReleaseBinding();
        }
        NotifyChanged(0);
    } else if (ActiveLanguage() != -1) {
        IncludeState(LanguageBound);
    }
}

void TZCustomDbLanguageSource::LinkDataChanged()
{
    if (m_dataChangedDetached || !(m_state & LanguageBound) || !m_idField)
        return;
    const TDataSet *dataSet = DataSet();
    if (!dataSet || dataSet->State() != TDataSet::dsEdit)
        return;
    const int id = m_idField->AsInteger();
    NotifyChanging(id);
    NotifyChanged(id);
}

void TZCustomDbLanguageSource::LinkEditingChanged()
{
    m_readOnlyDataSet = m_readOnlyDataSet || LinkReadOnly();
}

void TZCustomDbLanguageSource::SetActiveLanguage(int index)
{
    ExcludeState(LanguageBound);
    TZLanguageSource::SetActiveLanguage(index);
    if (LinkActive() && ActiveLanguage() != -1)
        IncludeState(LanguageBound);
}

bool TZCustomDbLanguageSource::IsActive() const
{
    return (m_state & LanguageBound) != 0;
}

bool TZCustomDbLanguageSource::LocateId(int id)
{
    TDataSet *dataSet = DataSet();
    return dataSet && dataSet->Active() && dataSet->Locate(m_idFieldName, id, 0);
}

TField *TZCustomDbLanguageSource::LanguageField() const
{
    const TDataSet *dataSet = DataSet();
    return dataSet ? dataSet->FieldByName(m_languageFieldName) : nullptr;
}

bool TZCustomDbLanguageSource::HasTextID(int id)
{
    if (ReadOnly() || !(m_state & LanguageBound))
        return false;
    QMutexLocker lock(&m_dataLock);
    return LocateId(id);
}

QString TZCustomDbLanguageSource::GetTextByID(int id)
{
    if (ActiveLanguage() == -1)
        throw EZLanguageError(QStringLiteral("Active language not valid"));
    // Binding belongs to the source's own thread. A lookup from another thread that
    // meets the source between a reload's unbinding and binding finds no text, and
    // the caller's default stands.
    if (!(m_state & LanguageBound) && QThread::currentThread() != thread())
        return QString();
    IncludeState(LanguageBound);
    QMutexLocker lock(&m_dataLock);
    if (!LocateId(id)) {
        // A reload can empty the rows between the check above and the lock: another
        // thread's lookup then finds no text either, and must not fail for it.
        if (QThread::currentThread() != thread())
            return QString();
        throw EZLanguageIdError(QStringLiteral("Language ID %1 does not exists in dataset").arg(id));
    }
    return LanguageField()->AsString();
}

void TZCustomDbLanguageSource::SetTextByID(int id, const QString &text)
{
    Q_UNUSED(text);
    if (ReadOnly() || m_readOnlyDataSet || id == 0 || id == -1)
        return;
    if (ActiveLanguage() == -1)
        throw EZLanguageError(QStringLiteral("Active language not valid"));
    IncludeState(LanguageBound);
    {
        QMutexLocker lock(&m_dataLock);
        if (!LocateId(id))
            throw EZLanguageIdError(QStringLiteral("Language ID %1 does not exists in dataset").arg(id));
    }
    // Texts are stored through SetTextsOfID; here the links of the id only refresh.
    NotifyChanging(id);
    NotifyChanged(id);
}

void TZCustomDbLanguageSource::GetLanguageIDs(TLanguageIDs &ids)
{
    if (!(m_state & IdBound))
        return;
    QMutexLocker lock(&m_dataLock);
    const TDataSet *dataSet = DataSet();
    const int count = dataSet->RecordCount();
    ids.resize(count);
    for (int i = 0; i < count; ++i)
        ids[i] = dataSet->ValueAt(i, m_idField).toInt();
}

void TZCustomDbLanguageSource::GetLanguageTexts(QStringList &strings, int languageIndex)
{
    QMutexLocker lock(&m_dataLock);
    const TDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    const TField *field = dataSet->FieldByName(Languages().value(languageIndex));
    const int count = dataSet->RecordCount();
    for (int i = 0; i < count; ++i)
        strings.append(dataSet->ValueAt(i, field).toString());
}

void TZCustomDbLanguageSource::GetTextsOfID(QStringList &strings, int id)
{
    if (!(m_state & IdBound))
        return;
    QMutexLocker lock(&m_dataLock);
    if (!LocateId(id))
        return;
    const TDataSet *dataSet = DataSet();
    for (const QString &language : Languages())
        strings.append(dataSet->FieldByName(language)->AsString());
}

void TZCustomDbLanguageSource::SetTextsOfID(const QStringList &strings, int id)
{
    if (!(m_state & IdBound))
        return;
    // Refused before anything changes: the language file could not hold the text,
    // and the next start would read shifted columns.
    for (int i = 0; i < Languages().size() && i < strings.size(); ++i) {
        const QString problem = qiro::LanguageTextProblem(strings.at(i));
        if (!problem.isEmpty())
            throw EZLanguageError(QStringLiteral("The %1 text of id %2 cannot be stored: %3")
                                      .arg(Languages().at(i))
                                      .arg(id)
                                      .arg(problem));
    }
    {
        QMutexLocker lock(&m_dataLock);
        if (!LocateId(id))
            return;
    }
    m_dataChangedDetached = true;
    try {
        NotifyChanging(id);
        {
            QMutexLocker lock(&m_dataLock);
            TDataSet *dataSet = DataSet();
            if (!LocateId(id))
                throw EZLanguageIdError(QStringLiteral("Language ID %1 does not exists in dataset").arg(id));
            dataSet->Edit();
            try {
                for (int i = 0; i < Languages().size(); ++i)
                    dataSet->FieldByName(Languages().at(i))->SetAsString(strings.value(i));
                dataSet->Post();
            } catch (...) {
                dataSet->Cancel();
                throw;
            }
        }
        NotifyChanged(id);
    } catch (...) {
        m_dataChangedDetached = false;
        throw;
    }
    m_dataChangedDetached = false;
}
