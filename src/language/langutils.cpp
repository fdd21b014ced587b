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
#include <QSaveFile>
#include <QStringList>
#include <QVariant>
#include <QStringView>
#include <algorithm>
#include <cstring>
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

// A letter or an underscore, then letters, digits and underscores (ASCII only). Not a
// regular expression: it is asked at every start, where building one costs more than
// the whole test.
bool isIdentifier(const QString &name)
{
    const auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    if (name.isEmpty() || !letter(name.front().unicode()))
        return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [&](QChar c) { return letter(c.unicode()) || (c >= u'0' && c <= u'9'); });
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
    // A developer run keeps the language file in the source tree's lang folder. Either
    // separator may stand in the old path: they are all made forward first.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.replace(QLatin1String("../../win32/lang"), QLatin1String("../../lang"), Qt::CaseInsensitive);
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

// The rows of the language file as read at start: the file's UTF-8 bytes kept whole,
// each row's id converted and its texts kept as places in the bytes, made into strings
// only when the table asks for them. The program reads a few hundred of its thousands
// of texts: decoding all of them (twice the bytes, as UTF-16) at every start would be
// done for nothing.
class LanguageFileRows final : public TZMemTableRecords::RowSource
{
public:
    // A text's place: its start in the bytes and its length; a start below -1 names a
    // text kept decoded (one cut to the longest text a column holds, in UTF-16 units).
    using Span = std::pair<qint32, qint32>;
    static constexpr Span Missing{-1, 0};

    LanguageFileRows(QByteArray bytes, int width) : m_bytes(std::move(bytes)), m_width(std::max(width, 1)) {}
    void Reserve(size_t rows)
    {
        m_ids.reserve(rows);
        m_spans.reserve(rows * size_t(m_width - 1));
    }
    void AddId(qint32 id) { m_ids.push_back(id); }
    void AddText(Span span) { m_spans.push_back(span); }
    Span KeepDecoded(QString text)
    {
        m_decoded.push_back(std::move(text));
        return {qint32(-2 - qint32(m_decoded.size() - 1)), 0};
    }
    int Count() const { return int(m_ids.size()); }

    QVariant DecodeValue(qint32 row, int index) const override
    {
        if (row < 0 || size_t(row) >= m_ids.size() || index < 0 || index >= m_width)
            return QVariant();
        if (index == 0)
            return QVariant(int(m_ids[size_t(row)]));
        const Span span = m_spans[size_t(row) * size_t(m_width - 1) + size_t(index - 1)];
        return span == Missing ? QVariant() : QVariant(Text(span));
    }
    QString Text(Span span) const
    {
        const auto [offset, length] = span;
        if (offset < Missing.first)
            return m_decoded[size_t(-2 - offset)];
        return offset < 0 ? QString() : QString::fromUtf8(m_bytes.constData() + offset, length);
    }
    void DecodePlainValue(qint32 row, int index, qiro::detail::PlainValue &value) const override
    {
        // The id index reads every id at the first look-up: straight from the vector,
        // as the variant of DecodeValue would give it.
        if (index == 0 && value.wanted == qiro::detail::PlainValue::Integer && row >= 0 &&
            size_t(row) < m_ids.size()) {
            value.integer = m_ids[size_t(row)];
            value.got = qiro::detail::PlainValue::Integer;
            return;
        }
        qiro::detail::ReadPlainVariant(DecodeValue(row, index), value);
    }
    void DecodeRow(qint32 row, QVector<QVariant> &values) const override
    {
        values.resize(m_width);
        for (int i = 0; i < m_width; ++i)
            values[i] = DecodeValue(row, i);
    }

private:
    QByteArray m_bytes;
    int m_width;
    std::vector<qint32> m_ids;
    std::vector<Span> m_spans;
    std::vector<QString> m_decoded;
};

// What the text data set gives for a column of a line (the bytes from begin to end):
// trimmed of blanks and control characters and cut to the line length, which counts
// UTF-16 units. A byte at or below the blank is such a character itself, never part of
// a longer one, so the trimming needs no decoding; only a column of more bytes than the
// limit may be longer than it, and that one is decoded to be measured and cut.
LanguageFileRows::Span languageCell(const QByteArray &bytes, qsizetype begin, qsizetype end,
                                    LanguageFileRows &rows)
{
    const char *data = bytes.constData();
    const auto blank = [](char c) { return uchar(c) <= ' '; };
    const qsizetype limit = TZCsvDataSet::DefaultMaxLineLength;
    if (end - begin > limit) {
        QString text = QString::fromUtf8(data + begin, end - begin);
        if (text.size() > limit) {
            text.truncate(limit);
            qsizetype first = 0, last = text.size();
            while (first < last && text.at(first).unicode() <= ' ')
                ++first;
            while (last > first && text.at(last - 1).unicode() <= ' ')
                --last;
            return rows.KeepDecoded(text.mid(first, last - first));
        }
    }
    while (begin < end && blank(data[begin]))
        ++begin;
    while (end > begin && blank(data[end - 1]))
        --end;
    return {qint32(begin), qint32(end - begin)};
}

// An id of an optional minus and at most nine digits, the form of every id of the file;
// anything else is left to the general conversion (ok false).
qlonglong plainId(const char *text, qsizetype length, bool &ok)
{
    ok = false;
    const bool negative = length > 0 && text[0] == '-';
    const qsizetype first = negative ? 1 : 0;
    if (length - first < 1 || length - first > 9)
        return 0;
    qlonglong value = 0;
    for (qsizetype i = first; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        value = value * 10 + (text[i] - '0');
    }
    ok = true;
    return negative ? -value : value;
}

// The file's bytes as UTF-8: a file in the old code page (not valid UTF-8) is converted,
// a byte-order mark dropped.
QByteArray languageFileUtf8(QByteArray bytes)
{
    if (!IsValidUtf8(bytes))
        return Cp1250ToUnicode(bytes).toUtf8();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes;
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
    const QByteArray bytes = languageFileUtf8(file.readAll());
    file.close();
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    // The next line from position: its start and end (without the break), position moved
    // past it. A line ends at a CR, an LF or a CR LF.
    auto nextLine = [&](qsizetype &position, qsizetype &begin, qsizetype &end) {
        if (position >= size)
            return false;
        begin = position;
        // The LF is looked for first, then a CR before it: both with memchr, as the file
        // is read at every start.
        const void *lf = std::memchr(data + position, '\n', size_t(size - position));
        qsizetype i = lf ? static_cast<const char *>(lf) - data : size;
        if (const void *cr = std::memchr(data + position, '\r', size_t(i - position)))
            i = static_cast<const char *>(cr) - data;
        end = i;
        if (i < size && data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        position = i + 1;
        return true;
    };
    qsizetype position = 0, begin = 0, end = 0;
    if (!nextLine(position, begin, end))
        return; // an empty file has no columns: the table stays closed
    QStringList names;
    // The header is kept in a local: the pieces are views of it, and a temporary would be
    // gone before the loop reads them.
    const QString header = QString::fromUtf8(data + begin, end - begin);
    for (const QStringView piece : QStringView(header).split(QLatin1Char(';'))) {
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
        auto rows = std::make_shared<LanguageFileRows>(bytes, columns);
        // About one line in fifty bytes: the vectors grow once or twice instead of often.
        rows->Reserve(size_t(size / 40 + 16));
        const TField *idField = langData->Fields(0);
        while (nextLine(position, begin, end)) {
            // Each column ends at the next separator (the last one too: what follows it is
            // dropped); columns the line lacks are empty.
            qsizetype cellBegin = begin;
            for (int column = 0; column < columns; ++column) {
                LanguageFileRows::Span cell{qint32(end), 0};
                if (cellBegin <= end) {
                    const void *separator = std::memchr(data + cellBegin, ';', size_t(end - cellBegin));
                    const qsizetype cellEnd = separator ? static_cast<const char *>(separator) - data : end;
                    cell = languageCell(bytes, cellBegin, cellEnd, *rows);
                    cellBegin = cellEnd + 1;
                }
                if (column > 0) {
                    rows->AddText(cell);
                    continue;
                }
                // The id: the id field's own conversion says what is wrong with one that
                // is not a number of its range.
                bool ok = false;
                qlonglong id = 0;
                if (cell.first >= 0) {
                    id = plainId(data + cell.first, cell.second, ok);
                    if (!ok)
                        id = QByteArrayView(data + cell.first, cell.second).toLongLong(&ok);
                }
                if (!ok) {
                    const QString idText = rows->Text(cell);
                    id = idText.toLongLong(&ok);
                    if (!ok || id < std::numeric_limits<qint32>::min() || id > std::numeric_limits<qint32>::max()) {
                        rows->AddId(idField->ConvertValue(QVariant(idText)).toInt());
                        continue;
                    }
                }
                if (id >= std::numeric_limits<qint32>::min() && id <= std::numeric_limits<qint32>::max())
                    rows->AddId(qint32(id));
                else
                    rows->AddId(idField->ConvertValue(QVariant(rows->Text(cell))).toInt());
            }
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
