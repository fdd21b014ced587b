#include "language/langutils.h"

#include "base/cp1250.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/progress.h"
#include "language/langdata.h"
#include "rpc/csvdataset.h"
#include "rpc/dataset.h"
#include "rpc/locationprovider.h"
#include "rpc/memtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QVariant>
#include <QStringView>
#include <algorithm>
#include <limits>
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


// Opens the language table and hands it the rows fill reads (a row source and its count),
// the table's controls off meanwhile; the table stands on its first row after.
template <typename Fill>
void fillLanguageTable(TZMemTable *langData, Fill fill)
{
    langData->Open();
    langData->DisableControls();
    try {
        auto [rows, count] = fill();
        if (count > 0)
            langData->GetRecords()->AppendRows(std::move(rows), count);
    } catch (...) {
        langData->EnableControls();
        throw;
    }
    langData->EnableControls();
    langData->First();
}

// The language table's fields from the file's columns: the first holds the id, the
// others a language each. Every column becomes a named field: the name must be an
// identifier, once.
void defineLanguageFields(TZMemTable *langData, const QStringList &names, const QList<int> &widths)
{
    langData->FieldDefs().Clear();
    QStringList seen;
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        if (!isIdentifier(name))
            throw EZLanguageError(QStringLiteral("Component name \"%1\" is not a valid identifier").arg(name));
        if (seen.contains(name, Qt::CaseInsensitive))
            throw EZLanguageError(QStringLiteral("A component named %1 already exists").arg(name));
        seen.append(name);
        const int width = widths.value(i);
        TField *field = langData->AddField(name, i == 0 ? ftInteger : ftString, i == 0 ? 0 : width);
        field->SetDisplayLabel(name);
        field->SetDisplayWidth(width);
        field->Visible = true;
    }
}

// The rows of the language file as read at start: the decoded file kept whole, each
// row's id converted and its texts kept as places in the file, made into strings only
// when the table asks for them. The program reads a few hundred of its thousands of
// texts, and the strings of all the others would be made and freed for nothing.
class LanguageFileRows final : public TZMemTableRecords::RowSource
{
public:
    LanguageFileRows(QString text, int width) : m_text(std::move(text)), m_width(std::max(width, 1)) {}
    void Add(qint32 id, const std::vector<std::pair<qint32, qint32>> &texts)
    {
        m_ids.push_back(id);
        for (int i = 1; i < m_width; ++i)
            m_spans.push_back(size_t(i - 1) < texts.size() ? texts[size_t(i - 1)] : std::pair<qint32, qint32>{-1, 0});
    }
    int Count() const { return int(m_ids.size()); }

    QVariant DecodeValue(qint32 row, int index) const override
    {
        if (row < 0 || size_t(row) >= m_ids.size() || index < 0 || index >= m_width)
            return QVariant();
        if (index == 0)
            return QVariant(int(m_ids[size_t(row)]));
        const auto &[offset, length] = m_spans[size_t(row) * size_t(m_width - 1) + size_t(index - 1)];
        if (offset < 0)
            return QVariant();
        return QVariant(QString(m_text.constData() + offset, length));
    }
    void DecodePlainValue(qint32 row, int index, qiro::detail::PlainValue &value) const override
    {
        qiro::detail::ReadPlainVariant(DecodeValue(row, index), value);
    }
    void DecodeRow(qint32 row, QVector<QVariant> &values) const override
    {
        values.resize(m_width);
        for (int i = 0; i < m_width; ++i)
            values[i] = DecodeValue(row, i);
    }

private:
    QString m_text;
    int m_width;
    std::vector<qint32> m_ids;
    std::vector<std::pair<qint32, qint32>> m_spans;
};

// What the text data set gives for a column: cut to the line length, then trimmed of
// blanks and control characters.
std::pair<qint32, qint32> languageCell(QStringView line, qsizetype lineOffset, qsizetype begin, qsizetype end)
{
    end = std::min(end, begin + qsizetype(TZCsvDataSet::DefaultMaxLineLength));
    while (begin < end && line.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && line.at(end - 1).unicode() <= ' ')
        --end;
    return {qint32(lineOffset + begin), qint32(end - begin)};
}

// Reads the language file into an empty language table in one pass, as the text data
// set over it would read it (header names the columns; short lines are padded, long ones
// cut; ids converted as the id field converts them).
void ReadLanguageFile(const QString &path, TZMemTable *langData)
{
    if (!QFileInfo(path).isFile())
        throw EDatabaseError(QStringLiteral("File %1 does not exists").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    QString text = DecodeUtf8OrCp1250(file.readAll());
    file.close();
    const QStringView all(text);
    const qsizetype size = all.size();
    // The next line from position: its start and end (without the break), position moved past it.
    auto nextLine = [&](qsizetype &position, qsizetype &begin, qsizetype &end) {
        if (position >= size)
            return false;
        begin = position;
        qsizetype i = position;
        while (i < size && all.at(i) != QLatin1Char('\r') && all.at(i) != QLatin1Char('\n'))
            ++i;
        end = i;
        if (i < size && all.at(i) == QLatin1Char('\r') && i + 1 < size && all.at(i + 1) == QLatin1Char('\n'))
            ++i;
        position = i + 1;
        return true;
    };
    qsizetype position = 0, begin = 0, end = 0;
    if (!nextLine(position, begin, end))
        return; // an empty file has no columns: the table stays closed
    QStringList names;
    for (const QStringView piece : all.mid(begin, end - begin).split(QLatin1Char(';'))) {
        if (!piece.isEmpty())
            names.append(piece.toString());
    }
    if (names.isEmpty())
        return;
    if (langData->Active())
        langData->Close();
    defineLanguageFields(langData, names, QList<int>(names.size(), TZCsvDataSet::DefaultMaxLineLength));
    const int columns = int(names.size());
    fillLanguageTable(langData, [&] {
        auto rows = std::make_shared<LanguageFileRows>(text, columns);
        const QStringView body = all;
        const TField *idField = langData->Fields(0);
        std::vector<std::pair<qint32, qint32>> cells;
        while (nextLine(position, begin, end)) {
            const QStringView line = body.mid(begin, end - begin);
            cells.clear();
            // Each column ends at the next separator (the last one too: what follows it is
            // dropped); columns the line lacks are empty.
            qsizetype cellBegin = 0;
            for (int column = 0; column < columns; ++column) {
                if (cellBegin > line.size()) {
                    cells.emplace_back(qint32(begin), 0);
                    continue;
                }
                qsizetype cellEnd = line.indexOf(QLatin1Char(';'), cellBegin);
                if (cellEnd < 0)
                    cellEnd = line.size();
                cells.push_back(languageCell(line, begin, cellBegin, cellEnd));
                cellBegin = cellEnd + 1;
            }
            const QStringView idText = body.mid(cells[0].first, cells[0].second);
            bool ok = false;
            const qlonglong id = idText.toLongLong(&ok);
            qint32 storedId = 0;
            if (ok && id >= std::numeric_limits<qint32>::min() && id <= std::numeric_limits<qint32>::max())
                storedId = qint32(id);
            else // the id field's own conversion says what is wrong with it
                storedId = idField->ConvertValue(QVariant(idText.toString())).toInt();
            cells.erase(cells.begin());
            rows->Add(storedId, cells);
        }
        const int count = rows->Count();
        return std::pair<std::shared_ptr<TZMemTableRecords::RowSource>, int>(std::move(rows), count);
    });
}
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
        QStringList names;
        QList<int> widths;
        for (int i = 0; i < fileData->FieldCount(); ++i) {
            names.append(fileData->Fields(i)->FieldName());
            widths.append(fileData->Fields(i)->DisplayWidth());
        }
        defineLanguageFields(langData, names, widths);
    }
    // The data sets hold thousands of rows: the columns are paired once, the values
    // converted as a field would store them, and the rows handed to the table in one go
    // instead of an append and a post each.
    fillLanguageTable(langData, [&] {
        auto rows = std::make_shared<LanguageRows>(langData->FieldCount());
        std::vector<std::pair<const TField *, const TField *>> pairs;
        for (int i = 0; i < fileData->FieldCount(); ++i) {
            const TField *column = fileData->Fields(i);
            if (const TField *target = langData->FindField(column->FieldName()))
                pairs.emplace_back(column, target);
        }
        for (fileData->First(); !fileData->Eof(); fileData->Next()) {
            const size_t row = rows->AddRow();
            for (const auto &[column, target] : pairs)
                rows->Set(row, target->Index(), target->ConvertValue(column->Value()));
        }
        const int count = rows->Count();
        return std::pair<std::shared_ptr<TZMemTableRecords::RowSource>, int>(std::move(rows), count);
    });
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

    if (!source->DataSource())
        source->TakeDataSource(std::make_unique<TZDataSource>());
    {
        QMutexLocker lock(&source->DataLock());
        state().rights = std::make_unique<TZMemTable>();
    }
    // The texts are read into a table of their own: while they are read, a lookup (the
    // caption of a refusal's box, a progress step) still finds the texts shown so far.
    auto fresh = std::make_unique<TZMemTable>();
    TZMemTable *langData = fresh.get();
    QStringList languages;

    bool fromServer = false;
    auto finish = [&] {
        // Unbind first (notifying outside the lock), then swap the data sets under the
        // lock, so a lookup on another thread never meets a freed data set.
        source->ExcludeState(TZCustomDbLanguageSource::Open);
        {
            QMutexLocker lock(&source->DataLock());
            source->DataSource()->SetDataSet(nullptr);
            state().languageData = std::move(fresh);
        }
        // A plain reset: the new data may hold other languages.
        source->SetLanguages(QStringList());
        source->SetLanguages(languages);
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
        if (!fromServer)
            ReadLanguageFile(GetLanguageFilePath(), langData);
        progress.Step(GetLangText(1100042, QStringLiteral("Beállítás")), 1);
        QStringList read;
        for (int i = 0; i < langData->FieldDefs().Count(); ++i) {
            TFieldDef &def = langData->FieldDefs().Items(i);
            def.Name = capitalised(def.Name);
            if (def.Name != QLatin1String("Id"))
                read.append(def.Name);
        }
        languages = read;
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
