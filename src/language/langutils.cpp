#include "language/langutils.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/progress.h"
#include "language/langdata.h"
#include "rpc/csvdataset.h"
#include "rpc/locationprovider.h"
#include "rpc/memtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString BackupPrefix = QStringLiteral("wordsr.csv.old.");
constexpr int BackupSlots = 20;

struct LanguageState
{
    std::unique_ptr<TZMemTable> languageData;
    std::unique_ptr<TZMemTable> rights;
    qiro::FetchProofreadingDataHook fetch;
    qiro::BusyCursorHook busy;
};

LanguageState &state()
{
    static LanguageState s;
    return s;
}

// The busy cursor for the lifetime of the object.
class BusyCursor
{
public:
    BusyCursor()
    {
        if (state().busy)
            state().busy(true);
    }
    ~BusyCursor()
    {
        if (state().busy)
            state().busy(false);
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// A text of the active language, or empty; unlike LookupLangText an id missing
// from the language file gives an empty text instead of failing the load.
QString lookupOrEmpty(int id)
{
    TZLanguageSource *source = GetLanguageSource();
    if (!source || !source->IsActive() || !source->HasTextID(id))
        return QString();
    return source->GetTextByID(id);
}

// The base library's error box (captioned "Error", text id -112, by the widget layer).
void errorBox(const QString &text)
{
    qiro::ShowBaseMessage(qiro::MessageBoxKind::Error, text);
}

const char *classNameOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->ClassName();
    return "Exception";
}

QString messageOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->Message();
    return QString::fromLocal8Bit(error.what());
}

bool isIdentifier(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

QString capitalised(const QString &name)
{
    return name.left(1).toUpper() + name.mid(1).toLower();
}

// The fields the language file holds: the id column and the language columns, in
// field order.
QList<TField *> fileFields(TDataSet *data, TZCustomDbLanguageSource *source)
{
    QList<TField *> fields;
    const QString idName =
        source && !source->IdFieldName().isEmpty() ? source->IdFieldName() : QStringLiteral("ID");
    for (int i = 0; i < data->FieldCount(); ++i) {
        TField *field = data->Fields(i);
        if (!field->IsDataField())
            continue;
        const QString name = field->FieldName();
        const bool wanted = !source || name.compare(idName, Qt::CaseInsensitive) == 0 ||
                            source->Languages().contains(name, Qt::CaseInsensitive);
        if (wanted)
            fields.append(field);
    }
    return fields;
}

TZCustomDbLanguageSource *currentDbSource()
{
    return qobject_cast<TZCustomDbLanguageSource *>(GetLanguageSource());
}

int backupSlot(const QString &fileName)
{
    if (!fileName.startsWith(BackupPrefix))
        return 0;
    bool ok = false;
    const int number = fileName.right(3).toInt(&ok, 10);
    if (!ok || fileName.right(3).size() != 3 || number < 1 || number > BackupSlots)
        return 0;
    for (const QChar c : fileName.right(3)) {
        if (!c.isDigit())
            return 0;
    }
    return number;
}

QString backupName(const QString &folder, int slot)
{
    return folder + QLatin1Char('/') + BackupPrefix + QStringLiteral("%1").arg(slot, 3, 10, QLatin1Char('0'));
}

} // namespace

namespace qiro {

QString LanguageTextProblem(const QString &text)
{
    if (text.contains(QLatin1Char(';')))
        return QStringLiteral("a text may not hold \";\": the language file separates its columns with it");
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        return QStringLiteral(
            "a text may not hold a line break: the language file holds one text id per line");
    return QString();
}

void SetFetchProofreadingDataHook(FetchProofreadingDataHook hook)
{
    state().fetch = std::move(hook);
}

void SetLanguageBusyCursorHook(BusyCursorHook hook)
{
    state().busy = std::move(hook);
}

} // namespace qiro

TZMemTable *LanguageDataSet()
{
    return state().languageData.get();
}

TZMemTable *LanguageRightsDataSet()
{
    return state().rights.get();
}

QString GetLanguageFilePath()
{
    QString path;
    if (TZLocationProvider *provider = qiro::CurrentLocationProvider())
        path = provider->GetLangPath();
    else
        path = QCoreApplication::applicationDirPath() + QStringLiteral("/wordsr.csv");
    // A developer run keeps the language file in the source tree's lang folder.
    static const QRegularExpression developer(QStringLiteral(R"(\.\.[\\/]\.\.[\\/]win32[\\/]lang)"),
                                              QRegularExpression::CaseInsensitiveOption);
    path.replace(developer, QStringLiteral("../../lang"));
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void SetActiveLanguageSafe(int languageIndex, TZLanguageSource *source)
{
    if (languageIndex < 0 || languageIndex >= source->Languages().size())
        languageIndex = 0;
    source->SetActiveLanguage(languageIndex);
}

namespace {

// The rows of a language file, made once and read by the language table when asked.
class LanguageRows final : public TZMemTableRecords::RowSource
{
public:
    explicit LanguageRows(int width) : m_width(size_t(std::max(width, 0))) {}
    size_t AddRow()
    {
        m_values.resize(m_values.size() + m_width);
        return m_values.size() / std::max<size_t>(m_width, 1) - 1;
    }
    void Set(size_t row, int index, QVariant value)
    {
        if (index >= 0 && size_t(index) < m_width)
            m_values[row * m_width + size_t(index)] = std::move(value);
    }
    int Count() const { return m_width ? int(m_values.size() / m_width) : 0; }

    QVariant DecodeValue(qint32 row, int index) const override
    {
        return index >= 0 && size_t(index) < m_width ? m_values[size_t(row) * m_width + size_t(index)]
                                                     : QVariant();
    }
    void DecodePlainValue(qint32 row, int index, qiro::detail::PlainValue &value) const override
    {
        if (index >= 0 && size_t(index) < m_width)
            qiro::detail::ReadPlainVariant(m_values[size_t(row) * m_width + size_t(index)], value);
        else
            value.got = qiro::detail::PlainValue::Null;
    }
    void DecodeRow(qint32 row, QVector<QVariant> &values) const override
    {
        const auto first = m_values.begin() + qsizetype(size_t(row) * m_width);
        values = QVector<QVariant>(first, first + qsizetype(m_width));
    }

private:
    size_t m_width;
    std::vector<QVariant> m_values;
};

} // namespace

void CopyCsvToLanguageData(TZCsvDataSet *fileData, TZMemTable *langData)
{
    CopyDataSetToLanguageData(fileData, langData);
}

void CopyDataSetToLanguageData(TDataSet *fileData, TZMemTable *langData)
{
    if (!fileData->Active() || fileData->FieldCount() == 0)
        return;
    if (langData->Active())
        langData->Close();
    if (langData->FieldCount() == 0) {
        langData->FieldDefs().Clear();
        QStringList seen;
        for (int i = 0; i < fileData->FieldCount(); ++i) {
            const TField *column = fileData->Fields(i);
            const QString name = column->FieldName();
            // Every column becomes a named field: the name must be an identifier, once.
            if (!isIdentifier(name))
                throw EZLanguageError(
                    QStringLiteral("Component name \"%1\" is not a valid identifier").arg(name));
            if (seen.contains(name, Qt::CaseInsensitive))
                throw EZLanguageError(QStringLiteral("A component named %1 already exists").arg(name));
            seen.append(name);
            TField *field =
                langData->AddField(name, i == 0 ? ftInteger : ftString, i == 0 ? 0 : column->DisplayWidth());
            field->SetDisplayLabel(name);
            field->SetDisplayWidth(column->DisplayWidth());
            field->Visible = true;
        }
    }
    langData->Open();
    langData->DisableControls();
    // The language file has thousands of rows, read at every start: the columns are
    // paired once, the values converted as a field would store them, and the rows handed
    // to the table in one go instead of an append and a post each.
    auto rows = std::make_shared<LanguageRows>(langData->FieldCount());
    std::vector<std::pair<const TField *, const TField *>> pairs;
    for (int i = 0; i < fileData->FieldCount(); ++i) {
        const TField *column = fileData->Fields(i);
        if (const TField *target = langData->FindField(column->FieldName()))
            pairs.emplace_back(column, target);
    }
    try {
        for (fileData->First(); !fileData->Eof(); fileData->Next()) {
            const size_t row = rows->AddRow();
            for (const auto &[column, target] : pairs)
                rows->Set(row, target->Index(), target->ConvertValue(column->Value()));
        }
        if (const int count = rows->Count(); count > 0)
            langData->GetRecords()->AppendRows(std::move(rows), count);
    } catch (...) {
        langData->EnableControls();
        throw;
    }
    langData->EnableControls();
    langData->First();
}

bool LoadLanguageData(int languageIndex, TZCustomDbLanguageSource *source)
{
    TZAdvProgressDisplayer *displayer = TZAdvProgressDisplayer::Instance();
    TAdvProgressHandler &progress = TAdvProgressHandler::Instance();
    if (displayer) {
        displayer->SetAutoShow(true);
        displayer->SetAutoProcessMessages(true);
        if (source->Editable())
            displayer->SetAutoShowDelay(0);
    }
    progress.BeginTask(QString(), 2);
    const QString stepCaption = GetLangText(-30194, QStringLiteral("Lektorálási adatok betöltése folyik!"));
    const QString refused = FormatB(lookupOrEmpty(1000992), QVariantList{lookupOrEmpty(-30216)});

    BusyCursor busy;
    auto fileData = std::make_unique<TZCsvDataSet>();
    fileData->SetFileName(GetLanguageFilePath());

    if (!source->DataSource())
        source->TakeDataSource(std::make_unique<TZDataSource>());
    // Unbind first (notifying outside the lock), then swap the data sets under the
    // lock, so a lookup on another thread never meets a freed data set.
    source->ExcludeState(TZCustomDbLanguageSource::Open);
    {
        QMutexLocker lock(&source->DataLock());
        source->DataSource()->SetDataSet(nullptr);
        state().languageData = std::make_unique<TZMemTable>();
        state().rights = std::make_unique<TZMemTable>();
    }
    // A plain reset: the new data may hold other languages.
    source->SetLanguages(QStringList());
    TZMemTable *langData = state().languageData.get();

    bool fromServer = false;
    auto finish = [&] {
        {
            QMutexLocker lock(&source->DataLock());
            source->DataSource()->SetDataSet(langData);
        }
        progress.EndTask();
        if (displayer) {
            displayer->SetAutoProcessMessages(false);
            displayer->SetAutoShowDelay(200);
        }
    };
    try {
        progress.Step(stepCaption, 1);
        if (source->Editable() && state().fetch)
            fromServer = state().fetch(langData, state().rights.get(), refused);
        if (!fromServer) {
            fileData->Open();
            CopyCsvToLanguageData(fileData.get(), langData);
            fileData->Close();
        }
        progress.Step(GetLangText(1100042, QStringLiteral("Beállítás")), 1);
        QStringList languages;
        for (int i = 0; i < langData->FieldDefs().Count(); ++i) {
            TFieldDef &def = langData->FieldDefs().Items(i);
            def.Name = capitalised(def.Name);
            if (def.Name != QLatin1String("Id"))
                languages.append(def.Name);
        }
        source->SetLanguages(languages);
        langData->IndexDefs().Clear();
        langData->IndexDefs().Add(QStringLiteral("ID"), QStringLiteral("ID"));
    } catch (...) {
        finish();
        throw;
    }
    finish();
    SetActiveLanguageSafe(languageIndex, source);
    return fromServer;
}

bool CheckWritable(const QString &path, bool quiet)
{
    const QFileInfo info(path);
    const bool writable = info.exists() && info.isWritable();
    if (!writable && !quiet)
        errorBox(
            FormatB(GetLangText(-1, QStringLiteral("Language file or directory (%s) has ReadOnly attributes, "
                                                   "can not save it.")),
                    QVariantList{path}));
    return writable;
}

bool BackupLanguageFile(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath() + QStringLiteral("/Old Csv");
    QDir().mkpath(folder);
    bool taken[BackupSlots + 1] = {};
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        taken[backupSlot(entry)] = true;
    int slot = 0;
    for (int n = 1; n <= BackupSlots && slot == 0; ++n) {
        if (!taken[n])
            slot = n;
    }
    if (slot == 0) {
        QFile::remove(backupName(folder, BackupSlots));
        for (int n = BackupSlots - 1; n >= 1; --n) {
            if (QFile::exists(backupName(folder, n)) && !QFile::exists(backupName(folder, n + 1)))
                QFile::rename(backupName(folder, n), backupName(folder, n + 1));
        }
        slot = 1;
    }
    const QString target = backupName(folder, slot);
    QFile::remove(target);
    QFile source(file);
    if (!source.copy(target)) {
        errorBox(FormatB(
            GetLangText(-30225, QStringLiteral("Error while creating backup file (%s) from the original "
                                               "language file (%s).%bSystem error code: %d, message: %s.")),
            QVariantList{target, file, int(source.error()), source.errorString()}));
        return false;
    }
    return true;
}

bool WriteLanguageFile(const QString &file)
{
    try {
        TZMemTable *data = LanguageDataSet();
        if (!data || !data->Active())
            throw EZLanguageError(QStringLiteral("No language data loaded"));
        TZCustomDbLanguageSource *source = currentDbSource();
        const QList<TField *> fields = fileFields(data, source);
        if (fields.isEmpty())
            throw EZLanguageError(QStringLiteral("No language data loaded"));
        const TField *idField = fields.first();

        // Ascending ids, whatever the order of the data set; the cursor stays.
        const int count = data->RecordCount();
        std::vector<std::pair<qint64, int>> order;
        order.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            order.emplace_back(data->ValueAt(i, idField).toLongLong(), i);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });

        QStringList names;
        for (const TField *field : fields)
            names.append(field->FieldName());
        QString text = names.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        for (const auto &[id, position] : order) {
            QStringList values;
            for (const TField *field : fields) {
                const QString value = data->ValueAt(position, field).toString();
                // Data from the server may still hold what the file cannot: refuse the
                // whole write rather than leave a file whose columns are shifted.
                const QString problem = qiro::LanguageTextProblem(value);
                if (!problem.isEmpty())
                    throw EZLanguageError(
                        QStringLiteral("Text id %1 (%2): %3").arg(id).arg(field->FieldName(), problem));
                values.append(value);
            }
            text += values.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        }

        // Written beside the target and renamed over it: a failed write leaves the
        // old file as it was, and the program still starts.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            throw EZLanguageError(
                QStringLiteral("Cannot create file \"%1\". %2").arg(file, out.errorString()));
        const QByteArray bytes = text.toUtf8();
        if (out.write(bytes) != bytes.size())
            throw EZLanguageError(
                QStringLiteral("Cannot write file \"%1\". %2").arg(file, out.errorString()));
        if (!out.commit())
            throw EZLanguageError(
                QStringLiteral("Cannot write file \"%1\". %2").arg(file, out.errorString()));
        return true;
    } catch (const std::exception &error) {
        errorBox(FormatB(
            GetLangText(-30224, QStringLiteral("Error while saving language file (%s).%bError %s with "
                                               "message %s.")),
            QVariantList{file, QString::fromLatin1(classNameOf(error)), messageOf(error)}));
        return false;
    }
}

void SaveLanguageFile(const QString &fileName)
{
    BusyCursor busy;
    const QString target = fileName.isEmpty() ? GetLanguageFilePath() : fileName;
    try {
        if (fileName.isEmpty()) {
            if (!CheckWritable(QFileInfo(target).absolutePath(), false) || !CheckWritable(target, false))
                return;
            if (!BackupLanguageFile(target))
                return;
        }
        if (!WriteLanguageFile(target))
            return;
        qiro::ShowBaseMessage(
            qiro::MessageBoxKind::Plain,
            FormatB(GetLangText(-30222, QStringLiteral("Saving language file (%s) terminated "
                                                       "successfully.")),
                    QVariantList{target}));
    } catch (const std::exception &error) {
        errorBox(FormatB(
            GetLangText(-30223, QStringLiteral("Unexpected error while saving language file (%s).%bError "
                                               "%s with message %s.")),
            QVariantList{target, QString::fromLatin1(classNameOf(error)), messageOf(error)}));
    }
}
