#include "database.h"
#include "arearows.h"
#include "databaseinternal.h"
#include "serverclock.h"

#include "clientreach.h"
#include "drafts.h"
#include "schemascript.h"

#include "servererror.h"
#include "sqlcompat.h"
#include "statementcache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QtGlobal>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

namespace qiro::server {

namespace {

struct Column
{
    QString name;
    QString kind; // empty: decided from the values
    int size = 0;
};

Column columnFromDecl(const QString &name, const char *decl)
{
    Column c{name, QString(), 0};
    if (!decl)
        return c;
    const QString d = QString::fromUtf8(decl).toUpper().trimmed();
    static const QRegularExpression sizeRe(QStringLiteral(R"(\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))"));
    const auto m = sizeRe.match(d);
    const int size = m.hasMatch() ? m.captured(1).toInt() : 0;
    const bool hasScale = m.hasMatch() && !m.captured(2).isEmpty() && m.captured(2).toInt() > 0;
    if (d.startsWith(QLatin1String("DATE")) || d.startsWith(QLatin1String("TIMESTAMP")) ||
        d.startsWith(QLatin1String("DATETIME")))
        c.kind = QStringLiteral("DATE");
    else if (d.contains(QLatin1String("INT")))
        c.kind = QStringLiteral("INTEGER");
    else if (d.startsWith(QLatin1String("NUMBER")) || d.startsWith(QLatin1String("NUMERIC")) ||
             d.startsWith(QLatin1String("DECIMAL")))
        c.kind = m.hasMatch() && !hasScale ? QStringLiteral("INTEGER") : QStringLiteral("FLOAT");
    else if (d.startsWith(QLatin1String("REAL")) || d.startsWith(QLatin1String("FLOAT")) ||
             d.startsWith(QLatin1String("DOUBLE")))
        c.kind = QStringLiteral("FLOAT");
    else if (d.contains(QLatin1String("CLOB")) || d == QLatin1String("LONG"))
        c.kind = QStringLiteral("CLOB");
    else if (d.contains(QLatin1String("BLOB")) || d.startsWith(QLatin1String("RAW")))
        c.kind = QStringLiteral("BLOB");
    else {
        c.kind = QStringLiteral("CHAR");
        c.size = size;
    }
    return c;
}

// The name SQLite gives an unnamed expression is its text, rewrites included; put the
// Oracle forms back so that the column reads as the client wrote it.
QString columnName(const char *raw)
{
    QString name = QString::fromUtf8(raw);
    if (!name.contains(QLatin1String("qiro_")) && !name.contains(QLatin1String("SYSDATE()")))
        return name;
    static const QRegularExpression nextval(QStringLiteral(R"(qiro_nextval\('([^']*)'\))"));
    static const QRegularExpression currval(QStringLiteral(R"(qiro_currval\('([^']*)'\))"));
    name.replace(nextval, QStringLiteral("\\1.NEXTVAL"));
    name.replace(currval, QStringLiteral("\\1.CURRVAL"));
    name.replace(QLatin1String("SYSDATE()"), QLatin1String("SYSDATE"));
    return name;
}

QString numberText(const QJsonValue &v)
{
    const double d = v.toDouble();
    if (d == std::trunc(d) && std::fabs(d) < 9e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// Whether bytes are UTF-8 as a QString would read them unchanged.
bool dbValidUtf8(const uint8_t *p, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const uint8_t c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

// "yyyy-MM-dd HH:mm:ss" naming a real moment: the date text as the client reads it,
// written again unchanged.
bool dbCanonicalDateText(std::string_view t)
{
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return false;
    int v[6];
    const int at[6] = {0, 5, 8, 11, 14, 17};
    const int len[6] = {4, 2, 2, 2, 2, 2};
    for (int f = 0; f < 6; ++f) {
        int x = 0;
        for (int k = 0; k < len[f]; ++k) {
            const char c = t[size_t(at[f] + k)];
            if (c < '0' || c > '9')
                return false;
            x = x * 10 + (c - '0');
        }
        v[f] = x;
    }
    return QDate::isValid(v[0], v[1], v[2]) && v[3] < 24 && v[4] < 60 && v[5] < 60;
}

// The rows of a result as SQLite gave them, kept compactly while the statement steps:
// the kinds of computed columns and the sizes of texts are known only after the last
// row. Then written as the reply's JSON text, without a JSON object per value; the
// text is what Qt's JSON writer makes of the same values.
class ResultRows
{
public:
    explicit ResultRows(int columnCount) : m_columnCount(columnCount) {}

    // Takes a cell of the current row; gives its size in bytes.
    qint64 add(sqlite3_stmt *stmt, int i)
    {
        Cell cell;
        cell.type = uint8_t(sqlite3_column_type(stmt, i));
        qint64 bytes = 0;
        switch (cell.type) {
        case SQLITE_NULL:
            break;
        // A number counts its eight bytes (asking SQLite for its text size would
        // write it as text first).
        case SQLITE_INTEGER:
            cell.i = sqlite3_column_int64(stmt, i);
            bytes = 8;
            break;
        case SQLITE_FLOAT:
            cell.d = sqlite3_column_double(stmt, i);
            bytes = 8;
            break;
        default: {
            // A blob is read as UTF-8 text, as a text is.
            const void *p = cell.type == SQLITE_BLOB ? sqlite3_column_blob(stmt, i)
                                                     : static_cast<const void *>(sqlite3_column_text(stmt, i));
            const int n = sqlite3_column_bytes(stmt, i);
            cell.type = SQLITE_TEXT;
            cell.offset = m_text.size();
            cell.length = uint32_t(n);
            if (n > 0)
                m_text.append(static_cast<const char *>(p), size_t(n));
            bytes = n;
            break;
        }
        }
        m_cells.push_back(cell);
        return bytes;
    }

    QByteArray write(QList<Column> &columns, bool withRowCount)
    {
        const size_t rowCount = m_columnCount ? m_cells.size() / size_t(m_columnCount) : 0;
        for (int c = 0; c < m_columnCount; ++c) {
            Column &column = columns[c];
            if (column.kind.isEmpty())
                column.kind = inferKind(c, rowCount);
            if ((column.kind == QLatin1String("CHAR") && column.size == 0) || column.kind == QLatin1String("CLOB") ||
                column.kind == QLatin1String("BLOB")) {
                const int longest = longestText(c, rowCount, column.kind);
                column.size = column.kind == QLatin1String("CHAR") ? qMax(1, longest) : longest;
            }
        }
        std::vector<Kind> kinds;
        for (const Column &column : std::as_const(columns))
            kinds.push_back(kindOf(column.kind));

        m_out.clear();
        // Numbers and texts run about as long as they were in the database.
        m_out.reserve(m_text.size() + m_cells.size() * 12 + 256);
        QJsonArray cols;
        for (const Column &column : std::as_const(columns))
            cols.append(QJsonObject{{QStringLiteral("name"), column.name},
                                    {QStringLiteral("kind"), column.kind},
                                    {QStringLiteral("size"), column.size}});
        // Members in the order Qt writes an object's: by name.
        m_out += "{\"cols\":";
        const QByteArray colsText = QJsonDocument(cols).toJson(QJsonDocument::Compact);
        m_out.append(colsText.constData(), size_t(colsText.size()));
        if (withRowCount) {
            m_out += ",\"rowcount\":";
            appendInteger(qint64(rowCount));
        }
        m_out += ",\"rows\":[";
        for (size_t r = 0; r < rowCount; ++r) {
            if (r)
                m_out += ',';
            m_out += '[';
            for (int c = 0; c < m_columnCount; ++c) {
                if (c)
                    m_out += ',';
                writeCell(at(r, c), kinds[size_t(c)]);
            }
            m_out += ']';
        }
        m_out += "]}";
        return QByteArray(m_out.data(), qsizetype(m_out.size()));
    }

private:
    struct Cell
    {
        uint8_t type = SQLITE_NULL;
        uint32_t length = 0;
        union {
            qint64 i;
            double d;
            size_t offset;
        };
        Cell() : i(0) {}
    };
    enum class Kind
    {
        Text, // CHAR, CLOB: numbers become their text
        Date,
        Number, // INTEGER, FLOAT: texts that read as numbers become numbers
        Other   // BLOB and the rest: as they are
    };
    static Kind kindOf(const QString &kind)
    {
        if (kind == QLatin1String("CHAR") || kind == QLatin1String("CLOB"))
            return Kind::Text;
        if (kind == QLatin1String("DATE"))
            return Kind::Date;
        if (kind == QLatin1String("INTEGER") || kind == QLatin1String("FLOAT"))
            return Kind::Number;
        return Kind::Other;
    }

    const Cell &at(size_t row, int column) const { return m_cells[row * size_t(m_columnCount) + size_t(column)]; }
    std::string_view text(const Cell &cell) const { return std::string_view(m_text).substr(cell.offset, cell.length); }
    QString qtext(const Cell &cell) const
    {
        const std::string_view t = text(cell);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }
    static QJsonValue numberValue(const Cell &cell)
    {
        return cell.type == SQLITE_INTEGER ? QJsonValue(cell.i) : QJsonValue(cell.d);
    }

    // The kind of a computed column, from its values: all integers, all numbers, all
    // date texts, else text. The client reads an integer column as 32-bit integers, so a
    // whole number beyond them (a sum of amounts) makes the column a number column.
    QString inferKind(int c, size_t rowCount) const
    {
        constexpr double kLowest = std::numeric_limits<qint32>::min(), kHighest = std::numeric_limits<qint32>::max();
        bool anyValue = false, allInt = true, allNumber = true, allDate = true;
        for (size_t r = 0; r < rowCount; ++r) {
            const Cell &cell = at(r, c);
            if (cell.type == SQLITE_NULL)
                continue;
            anyValue = true;
            if (cell.type == SQLITE_INTEGER) {
                allDate = false;
                if (cell.i < std::numeric_limits<qint32>::min() || cell.i > std::numeric_limits<qint32>::max())
                    allInt = false;
            } else if (cell.type == SQLITE_FLOAT) {
                allDate = false;
                if (cell.d != std::trunc(cell.d) || cell.d < kLowest || cell.d > kHighest)
                    allInt = false;
            } else {
                allInt = allNumber = false;
                if (allDate && !isDateText(cell))
                    allDate = false;
            }
        }
        if (!anyValue)
            return QStringLiteral("CHAR");
        if (allInt)
            return QStringLiteral("INTEGER");
        if (allNumber)
            return QStringLiteral("FLOAT");
        if (allDate)
            return QStringLiteral("DATE");
        return QStringLiteral("CHAR");
    }
    // A date text of 19 characters.
    bool isDateText(const Cell &cell) const
    {
        const std::string_view t = text(cell);
        if (dbCanonicalDateText(t))
            return true;
        // Other spellings (a "T", spaces around) are rare: read them the long way.
        if (t.size() < 19 || t.size() > 19 * 3)
            return false;
        const QString s = qtext(cell);
        return s.size() == 19 && parseDateText(s).has_value();
    }
    // The longest value of a text column, in characters as the client counts them.
    int longestText(int c, size_t rowCount, const QString &kind) const
    {
        const bool numbersAsText = kind != QLatin1String("BLOB");
        qsizetype longest = 0;
        for (size_t r = 0; r < rowCount; ++r) {
            const Cell &cell = at(r, c);
            qsizetype n = 0;
            if (cell.type == SQLITE_TEXT)
                n = utf16Length(cell);
            else if (cell.type != SQLITE_NULL && numbersAsText)
                n = numberText(numberValue(cell)).size();
            longest = qMax(longest, n);
        }
        return int(longest);
    }
    qsizetype utf16Length(const Cell &cell) const
    {
        const std::string_view t = text(cell);
        const auto *p = reinterpret_cast<const uint8_t *>(t.data());
        if (!dbValidUtf8(p, t.size()))
            return qtext(cell).size();
        qsizetype n = 0;
        for (size_t i = 0; i < t.size(); ++i)
            n += (p[i] & 0xC0) != 0x80 ? (p[i] >= 0xF0 ? 2 : 1) : 0;
        return n;
    }

    // A value in the form the client reads for its column's kind: dates as
    // "yyyy-MM-dd HH:mm:ss", numbers in text columns as their text, texts that read as
    // numbers in number columns as numbers, the rest as it is.
    void writeCell(const Cell &cell, Kind kind)
    {
        switch (cell.type) {
        case SQLITE_NULL:
            m_out += "null";
            return;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            if (kind == Kind::Text) {
                appendString(numberText(numberValue(cell)).toUtf8());
                return;
            }
            if (cell.type == SQLITE_INTEGER)
                appendInteger(cell.i);
            else
                appendDouble(cell.d);
            return;
        default:
            break;
        }
        const std::string_view t = text(cell);
        if (kind == Kind::Date && !dbCanonicalDateText(t)) {
            const auto dt = parseDateText(qtext(cell));
            if (dt) {
                appendString(formatDateText(*dt).toUtf8());
                return;
            }
        } else if (kind == Kind::Number) {
            bool ok = false;
            const double d = qtext(cell).toDouble(&ok);
            if (ok) {
                appendDouble(d);
                return;
            }
        }
        const auto *p = reinterpret_cast<const uint8_t *>(t.data());
        if (dbValidUtf8(p, t.size()))
            appendString(t);
        else
            appendString(qtext(cell).toUtf8()); // broken sequences read as Qt reads them
    }
    void appendString(const QByteArray &s) { appendString(std::string_view(s.constData(), size_t(s.size()))); }
    void appendString(std::string_view s)
    {
        static constexpr char hex[] = "0123456789abcdef";
        m_out += '"';
        size_t plain = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const uint8_t c = uint8_t(s[i]);
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            m_out.append(s.data() + plain, i - plain);
            plain = i + 1;
            m_out += '\\';
            switch (c) {
            case '"':
                m_out += '"';
                break;
            case '\\':
                m_out += '\\';
                break;
            case '\b':
                m_out += 'b';
                break;
            case '\f':
                m_out += 'f';
                break;
            case '\n':
                m_out += 'n';
                break;
            case '\r':
                m_out += 'r';
                break;
            case '\t':
                m_out += 't';
                break;
            default:
                m_out += "u00";
                m_out += hex[c >> 4];
                m_out += hex[c & 15];
            }
        }
        m_out.append(s.data() + plain, s.size() - plain);
        m_out += '"';
    }
    void appendInteger(qint64 v)
    {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        m_out.append(buffer, size_t(end - buffer));
    }
    void appendDouble(double d)
    {
        if (!std::isfinite(d)) {
            m_out += "null"; // as Qt writes what JSON cannot hold
            return;
        }
        // The shortest text that reads back as the same number, in printf's %g form.
        char buffer[40];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general).ptr;
        m_out.append(buffer, size_t(end - buffer));
    }

    int m_columnCount;
    std::vector<Cell> m_cells;
    std::string m_text;
    std::string m_out;
};

} // namespace

namespace {

// The reader connection the calling thread holds, of which database.
struct HeldReader
{
    const Database *db = nullptr;
    DbConnection *connection = nullptr;
};
thread_local HeldReader t_reader;

} // namespace

namespace {
thread_local ProcedureParamsRead *paramsRead = nullptr;
}

ProcedureParamsRead::ProcedureParamsRead() : m_outer(paramsRead)
{
    paramsRead = this;
}

ProcedureParamsRead::~ProcedureParamsRead()
{
    paramsRead = m_outer;
}

const ProcedureParam *ProcedureCall::find(const QString &paramName) const
{
    if (paramsRead && !paramsRead->m_names.contains(paramName.toUpper()))
        paramsRead->m_names.append(paramName.toUpper());
    for (const ProcedureParam &p : params)
        if (p.name.compare(paramName, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QJsonValue ProcedureCall::value(const char *paramName) const
{
    const ProcedureParam *p = find(QString::fromLatin1(paramName));
    return p ? p->value : QJsonValue();
}

void Database::registerFunction(const char *name, int args, int flags, void *userData, SqlFunction fn,
                                void (*destroy)(void *))
{
    registerSqlFunction(handle(), name, args, flags, userData, fn, destroy);
}

Database::Database(const QString &file, const QString &schemaDir, std::function<QDateTime()> clock)
    : m_main(std::make_unique<DbConnection>()), m_file(file)
{
    m_main->state.clock = std::move(clock);
    InstallServerClockForSqlite();
    const QByteArray path = file.toUtf8();
    // The file holds password hashes and everyone's data: made for its owner only.
    // SQLite gives its journal files the same mode.
    if (!file.isEmpty() && file != QLatin1String(":memory:") && !file.startsWith(QLatin1String("file:"))) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        else if (errno != EEXIST)
            throw DatabaseError(QStringLiteral("Cannot create the database %1: %2")
                                    .arg(file, QString::fromLocal8Bit(strerror(errno))));
    }
    if (sqlite3_open_v2(path.constData(), &m_main->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const QString msg = m_main->db ? QString::fromUtf8(sqlite3_errmsg(m_main->db)) : QStringLiteral("out of memory");
        sqlite3_close(m_main->db);
        m_main->db = nullptr;
        throw DatabaseError(QStringLiteral("Cannot open the database %1: %2").arg(file, msg));
    }
    try {
        setUpConnection(schemaDir);
    } catch (...) {
        // A schema that fails to load leaves no open connection behind.
        closeConnection();
        throw;
    }
}

void Database::configureConnection(sqlite3 *handle)
{
    sqlite3_busy_timeout(handle, 5000);
    // No write to sqlite_schema, no shadow-table tricks, whatever a statement asks.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // A plan never depends on a bound value: otherwise binding a LIKE pattern makes SQLite
    // prepare the statement again at its first step, and a client write prepared so is
    // refused (its rights were checked on the first prepare), on every try.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
}

void Database::setUpConnection(const QString &schemaDir)
{
    configureConnection(handle());
    // An acknowledged write stays written through a crash, without a sync per page.
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(QStringLiteral("PRAGMA synchronous = FULL"));
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // LIKE is case-sensitive in the Oracle dialect.
    exec(QStringLiteral("PRAGMA case_sensitive_like = ON"));
    registerCompatFunctions(handle(), &cur().state);
    registerSecretFunctions(handle());
    registerBooksFunctions(handle(), this);
    registerDraftFunctions(handle(), this);
    sqlite3_create_function_v2(
        handle(), "row_held_by_other", 2, SQLITE_UTF8, this,
        [](sqlite3_context *ctx, int argc, sqlite3_value **argv) {
            Database::rowHeldByOther(ctx, argc, reinterpret_cast<void **>(argv));
        },
        nullptr, nullptr, nullptr);
    applySchema(schemaDir);
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS qiro_session (session_hash TEXT PRIMARY KEY, "
                        "user_id INTEGER NOT NULL, created INTEGER NOT NULL, last_used INTEGER NOT NULL)"));
    // The replies of the writes by their users' request ids, for the resends (AppServer),
    // are kept in qiro_request_reply (core/i97_kept_replies_by_user.sql).
    // Sessions were once kept by their plain ids, where any reader could take them over.
    exec(QStringLiteral("DROP TABLE IF EXISTS sessions"));
    sqlite3_limit(handle(), SQLITE_LIMIT_LENGTH, MaxValueBytes);
    sqlite3_limit(handle(), SQLITE_LIMIT_SQL_LENGTH, MaxSqlBytes);
    sqlite3_limit(handle(), SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(handle(), &Database::authorize, this);
    sqlite3_progress_handler(handle(), 1000, &Database::progress, this);
    keepStatementsOf(handle(), &m_main->clientActive);
    sqlite3_trace_v2(handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &Database::trace, this);
}

int Database::openReaders(int count)
{
    if (m_serverReader)
        return int(m_readers.size());
    if (m_file.isEmpty() || m_file == QLatin1String(":memory:") || m_file.startsWith(QLatin1String("file:")))
        return 0;
    const QByteArray path = m_file.toUtf8();
    const auto open = [&] {
        auto reader = std::make_unique<DbConnection>();
        reader->readOnly = true;
        reader->state.clock = m_main->state.clock;
        reader->state.sequences = m_main->state.sequences;
        if (sqlite3_open_v2(path.constData(), &reader->db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            const QString msg = reader->db ? QString::fromUtf8(sqlite3_errmsg(reader->db)) : QStringLiteral("out of memory");
            sqlite3_close(reader->db);
            throw DatabaseError(QStringLiteral("Cannot open the database %1 to read: %2").arg(m_file, msg));
        }
        sqlite3 *db = reader->db;
        configureConnection(db);
        for (const char *pragma : {"PRAGMA foreign_keys = ON", "PRAGMA case_sensitive_like = ON"})
            if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
                const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
                sqlite3_close(db);
                throw DatabaseError(msg);
            }
        registerCompatFunctions(db, &reader->state);
        // Every other function the areas gave the writer, with the same data: a function
        // keeps no state of one connection in it, or it tells its own connection apart.
        copySqlFunctions(m_main->db, db);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, MaxValueBytes);
        sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, MaxSqlBytes);
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_set_authorizer(db, &Database::authorize, this);
        sqlite3_progress_handler(db, 1000, &Database::progress, this);
        keepStatementsOf(db, &reader->clientActive);
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &Database::trace, this);
        return reader;
    };
    for (int i = 0; i < count; ++i) {
        m_readers.push_back(open());
        m_freeReaders.push_back(m_readers.back().get());
    }
    m_serverReader = open();
    return int(m_readers.size());
}

bool Database::hasServerThreadReader() const
{
    return m_serverReader != nullptr;
}

int Database::readerCount() const
{
    return int(m_readers.size());
}

Database::ReaderScope::ReaderScope(Database &db, Kind kind) : m_db(db), m_pooled(kind == Pooled)
{
    if (!m_pooled) {
        // The server's own thread has a reader of its own: it never waits for the pool's.
        if (!db.m_serverReader)
            throw DatabaseError(QStringLiteral("The database has no reader for the server's thread"));
        m_connection = db.m_serverReader.get();
    } else {
        std::unique_lock<std::mutex> lock(db.m_readerLock);
        db.m_readerFree.wait(lock, [&db] { return !db.m_freeReaders.empty(); });
        m_connection = db.m_freeReaders.back();
        db.m_freeReaders.pop_back();
    }
    m_connection->triedToWrite = false;
    m_connection->outer = nullptr;
    t_reader = {&db, m_connection};
}

Database::ReaderScope::~ReaderScope()
{
    t_reader = {};
    if (!m_pooled)
        return;
    {
        const std::lock_guard<std::mutex> guard(m_db.m_readerLock);
        m_db.m_freeReaders.push_back(m_connection);
    }
    m_db.m_readerFree.notify_one();
}

Database::CallTransaction::CallTransaction(Database &db) : m_db(db)
{
    DbConnection &c = db.cur();
    if (c.inCall || !sqlite3_get_autocommit(c.db))
        return; // inside one already: the outer call's transaction holds this one's work
    // The writer takes its lock now rather than at the first write: a call that read
    // first and then found the lock taken could not go on with what it read.
    db.exec(c.readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    c.inCall = true;
    c.keptAfterRollback.clear();
    m_open = true;
}

Database::CallTransaction::~CallTransaction()
{
    if (m_open)
        rollBack();
}

void Database::CallTransaction::commit()
{
    if (!m_open)
        return;
    DbConnection &c = m_db.cur();
    if (sqlite3_get_autocommit(c.db)) {
        // What ran after SQLite ended the transaction committed statement by statement.
        rollBack();
        throw DatabaseError(QStringLiteral("The call's transaction was rolled back by the database before it "
                                           "ended; its work is not whole"),
                            -20985);
    }
    if (sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(c.db));
        const int code = sqlite3_extended_errcode(c.db);
        rollBack();
        throw DatabaseError(QStringLiteral("The call's changes could not be committed: %1").arg(msg), code);
    }
    m_open = false;
    c.inCall = false;
    c.keptAfterRollback.clear();
}

void Database::CallTransaction::rollBack()
{
    DbConnection &c = m_db.cur();
    m_open = false;
    c.inCall = false;
    if (!sqlite3_get_autocommit(c.db))
        sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    const std::vector<std::function<void()>> kept = std::exchange(c.keptAfterRollback, {});
    for (const std::function<void()> &write : kept) {
        try {
            write();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "qiro-server: a write kept after a rollback failed: %s\n", e.what());
        }
    }
}

void Database::keepAfterRollback(std::function<void()> write)
{
    DbConnection &c = cur();
    if (c.inCall)
        c.keptAfterRollback.push_back(std::move(write));
}

int Database::takeTransactionCount()
{
    return std::exchange(cur().transactions, 0);
}

qint64 Database::takeStepCount()
{
    return std::exchange(cur().steps, 0);
}

bool Database::ReaderScope::triedToWrite() const
{
    return m_connection->triedToWrite;
}

Database::LookupScope::LookupScope(Database &db, const QString &call)
    : m_db(db), m_saved(db.cur().lookupCall), m_outer(db.cur().lookupCall.isEmpty())
{
    DbConnection &c = db.cur();
    if (m_outer) {
        c.lookupWrite.clear();
        // The writer's kept statements were prepared before the scope: setting the pragma
        // expires them, so that each is prepared again, and judged, at its next use; and the
        // connection refuses any write besides. A reader is opened read-only.
        if (!c.readOnly) {
            ServerSql server(db);
            db.exec(QStringLiteral("PRAGMA query_only = 1"));
        }
    }
    c.lookupCall = call;
}

Database::LookupScope::~LookupScope()
{
    DbConnection &c = m_db.cur();
    c.lookupCall = m_saved;
    if (m_outer && !c.readOnly) {
        ServerSql server(m_db);
        sqlite3_exec(c.db, "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
    }
}

void Database::LookupScope::check() const
{
    if (const QString wrote = m_db.cur().lookupWrite; !wrote.isEmpty())
        throw SecurityError(wrote, LookupWriteCode);
}

QString Database::lookupWrite() const
{
    return cur().lookupWrite;
}

Database::RequestScope::RequestScope(Database &db) : m_db(db), m_wasBounded(db.cur().bounded)
{
    DbConnection &c = db.cur();
    c.bounded = true;
    if (!m_wasBounded) {
        c.outer = nullptr;
        c.requestStarted.start();
    }
}

Database::RequestScope::~RequestScope()
{
    m_db.cur().bounded = m_wasBounded;
}

DbConnection &Database::cur() const
{
    return t_reader.db == this ? *t_reader.connection : *m_main;
}

sqlite3 *Database::handle() const
{
    return cur().db;
}

const Database::Actor &Database::actor() const
{
    return cur().actor;
}

QString Database::takeRefusal()
{
    return std::exchange(cur().refusal, QString());
}

int Database::takeRefusalCode()
{
    return std::exchange(cur().refusalCode, 0);
}

void Database::setRefusal(const QString &why, int code)
{
    cur().refusal = why;
    cur().refusalCode = code;
}

bool Database::inClientSql() const
{
    return cur().clientActive;
}

qint64 Database::clientUser() const
{
    const DbConnection &c = cur();
    return c.clientActive ? c.clientUser : 0;
}

void Database::setPreparing(bool on, bool replacing)
{
    cur().preparing = on;
    cur().replacing = on && replacing;
}

int Database::trace(unsigned type, void *self, void *statement, void *)
{
    // The outermost statement running on the connection: the statements a function or a
    // trigger runs inside it count towards its time.
    DbConnection &c = static_cast<Database *>(self)->cur();
    auto *stmt = static_cast<sqlite3_stmt *>(statement);
    if (type == SQLITE_TRACE_STMT && !c.outer) {
        c.outer = stmt;
        c.outerStarted.start();
        if (sqlite3_get_autocommit(c.db))
            ++c.transactions;
    } else if (type == SQLITE_TRACE_PROFILE) {
        // What a statement cost, however long it took: its steps since it last ran.
        c.steps += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
        if (c.outer == stmt)
            c.outer = nullptr;
    }
    return 0;
}

namespace {

QString booksWriteRefusal(const QString &table)
{
    return QStringLiteral("Hozzáférés megtagadva: a(z) %1 tábla a könyvelés része, csak a szerver eljárásai "
                          "írhatják")
        .arg(table);
}

// The first word of a statement past its blanks and comments. A blank is any space or
// invisible character (a byte order mark, a zero-width or no-break space, a word joiner):
// SQLite passes over a byte order mark, so what is not seen here would still run.
QString firstKeyword(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(?:[\s\p{Z}\p{Cf}]+|--[^\n]*(?:\n|$)|/\*.*?\*/)*([A-Za-z_]+))"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// Every call is one transaction, begun and ended by the server: client text that would
// commit it, end it, roll it back or set a savepoint inside it is refused, however it is
// written. A PL/SQL block ("begin ...; end;") is no transaction of its own and runs whole.
void refuseTransactionControl(const QString &sql, bool isBlock)
{
    const QString word = firstKeyword(sql);
    static const QSet<QString> control{QStringLiteral("BEGIN"),     QStringLiteral("COMMIT"),
                                       QStringLiteral("END"),       QStringLiteral("ROLLBACK"),
                                       QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    if (!control.contains(word) || (word == QLatin1String("BEGIN") && isBlock))
        return;
    throw SecurityError(
        QStringLiteral("%1 is not allowed in client SQL: every call is one transaction, which the "
                       "server begins and ends")
            .arg(word),
        -20403);
}

} // namespace

Database::ClientSql::ClientSql(Database &db, qint64 userId, const QByteArray &sessionId)
    : m_db(db), m_wasActive(db.cur().clientActive), m_savedUser(db.cur().clientUser),
      m_savedSession(db.cur().clientSession)
{
    if (!m_wasActive) {
        qint64 limit = m_db.m_statementTimeoutMs;
        m_db.cur().clientSliced = false;
        if (limit > 0 && m_db.m_timeShareWindowMs > 0 && userId != 0) {
            // What the user's share still holds, but never less than a short slice, so an
            // ordinary query of a user who ran long ones still gets its answer.
            const qint64 slice = std::max<qint64>(20, limit / 100);
            const double left = m_db.shareLeftMs(userId, QDateTime::currentMSecsSinceEpoch());
            if (left < limit) {
                limit = std::max<qint64>(slice, qint64(left));
                m_db.cur().clientSliced = true;
            }
        }
        m_db.cur().clientDeadline = limit > 0 ? QDeadlineTimer(limit) : QDeadlineTimer(QDeadlineTimer::Forever);
        m_db.cur().clientStarted.start();
    }
    // Decided before any client statement runs: the authorizer may not run SQL itself.
    m_savedMayListTokens = m_db.cur().clientMayListTokens;
    {
        ServerSql server(m_db);
        m_db.cur().clientMayListTokens =
            userId != 0 && m_db.m_rightCheck && m_db.m_rightCheck(userId, QStringLiteral("auth_token_maintenance"));
        m_db.refreshViewTriggers();
    }
    m_db.cur().clientActive = true;
    m_db.cur().clientUser = userId;
    m_db.cur().clientSession = sessionId;
    m_db.cur().refusal.clear();
    m_db.cur().refusalCode = 0;
    m_db.cur().neededRights.clear();
}

Database::ClientSql::~ClientSql()
{
    if (!m_wasActive && m_db.cur().clientUser != 0 && m_db.m_timeShareWindowMs > 0 && m_db.cur().clientStarted.isValid()) {
        m_db.spendShare(m_db.cur().clientUser, QDateTime::currentMSecsSinceEpoch(),
                        double(m_db.cur().clientStarted.elapsed()));
    }
    m_db.cur().clientActive = m_wasActive;
    m_db.cur().clientUser = m_savedUser;
    m_db.cur().clientSession = m_savedSession;
    m_db.cur().clientMayListTokens = m_savedMayListTokens;
}

Database::ServerSql::ServerSql(Database &db) : m_db(db), m_wasActive(db.cur().clientActive)
{
    m_db.cur().clientActive = false;
}

Database::ServerSql::~ServerSql()
{
    m_db.cur().clientActive = m_wasActive;
}

int Database::authorize(void *self, int action, const char *a, const char *b, const char *,
                        const char *trigger)
{
    auto *db = static_cast<Database *>(self);
    DbConnection &c = db->cur();
    const bool lookup = !c.lookupCall.isEmpty();
    if (c.readOnly || lookup) {
        // A look-up's write is its own fault, not a reason to run it again on the writer.
        const auto refuse = [&] {
            if (lookup) {
                QString what = action == SQLITE_INSERT   ? QStringLiteral("inserts into ")
                               : action == SQLITE_UPDATE ? QStringLiteral("updates ")
                               : action == SQLITE_DELETE ? QStringLiteral("deletes from ")
                                                         : QStringLiteral("changes ");
                what += QString::fromUtf8(a ? a : "the database");
                c.refusal = QStringLiteral("%1 is open to every user as a look-up, but it %2")
                                .arg(c.lookupCall, what);
                if (c.lookupWrite.isEmpty())
                    c.lookupWrite = c.refusal;
            } else {
                c.triedToWrite = true;
                c.refusal = QStringLiteral("The statement writes and is run by the writer");
            }
            return SQLITE_DENY;
        };
        switch (action) {
        case SQLITE_READ:
        case SQLITE_SELECT:
        case SQLITE_FUNCTION:
        case SQLITE_RECURSIVE:
        case SQLITE_TRANSACTION:
        case SQLITE_SAVEPOINT:
            break;
        case SQLITE_UPDATE:
            // A table-valued function (json_each, pragma_table_info) declares its table on a
            // connection's first use of it, which SQLite asks for as an update of the schema
            // table that it never runs. The connection is opened read-only: nothing of a
            // schema update could be written through it anyway.
            if (a && (qstricmp(a, "sqlite_master") == 0 || qstricmp(a, "sqlite_temp_master") == 0))
                break;
            return refuse();
        case SQLITE_PRAGMA:
            // The layout and the schema's version are read, and the data's version (which a
            // full-text index asks before it reads); no other pragma on a reader.
            if (a && (qstricmp(a, "table_info") == 0 || qstricmp(a, "table_xinfo") == 0 ||
                      qstricmp(a, "index_list") == 0 || qstricmp(a, "index_info") == 0 ||
                      qstricmp(a, "foreign_key_list") == 0 || (qstricmp(a, "schema_version") == 0 && !b) ||
                      (qstricmp(a, "data_version") == 0 && !b)))
                break;
            [[fallthrough]];
        default:
            // Anything that would change the database goes to the writer.
            return refuse();
        }
    }
    return c.clientActive ? db->authorizeClient(action, a, b, trigger) : SQLITE_OK;
}

Database::ActorScope::ActorScope(Database &db, Actor actor) : m_db(db), m_saved(std::exchange(db.cur().actor, actor))
{
}

Database::ActorScope::~ActorScope()
{
    m_db.cur().actor = m_saved;
}

double Database::shareLeftMs(qint64 userId, qint64 nowMs)
{
    const std::lock_guard<std::mutex> guard(m_shareLock);
    TimeShare &share = m_timeShares[userId];
    if (share.atMs != 0 && nowMs > share.atMs)
        share.usedMs = std::max(0.0, share.usedMs - double(nowMs - share.atMs) * m_statementTimeoutMs /
                                                        double(m_timeShareWindowMs));
    share.atMs = nowMs;
    return double(m_statementTimeoutMs) - share.usedMs;
}

int Database::shareWaitMs(qint64 userId)
{
    if (userId == 0 || m_statementTimeoutMs <= 0 || m_timeShareWindowMs <= 0)
        return 0;
    const double slice = std::max<qint64>(20, m_statementTimeoutMs / 100);
    const double left = shareLeftMs(userId, QDateTime::currentMSecsSinceEpoch());
    if (left >= slice)
        return 0;
    // The share comes back at the statement limit per window.
    const double wait = (slice - left) * double(m_timeShareWindowMs) / double(m_statementTimeoutMs);
    return int(std::min<double>(MaxShareWaitMs, std::ceil(wait)));
}

void Database::spendShare(qint64 userId, qint64 nowMs, double ms)
{
    shareLeftMs(userId, nowMs); // brings the share up to now first
    const std::lock_guard<std::mutex> guard(m_shareLock);
    m_timeShares[userId].usedMs += ms;
}

bool Database::requestTimeUp() const
{
    const DbConnection &c = cur();
    return c.bounded && m_requestTimeoutMs > 0 && c.requestStarted.isValid() &&
           c.requestStarted.elapsed() > m_requestTimeoutMs;
}

QString Database::requestTimeUpText() const
{
    return QStringLiteral("The request ran longer than the server's limit of %1 ms and was stopped")
        .arg(m_requestTimeoutMs);
}

int Database::progress(void *self)
{
    auto *db = static_cast<Database *>(self);
    DbConnection &c = db->cur();
    if (db->requestTimeUp()) {
        c.refusal = db->requestTimeUpText();
        return 1;
    }
    if (!c.clientActive) {
        // The server's own statements of a request: bounded too, so that no search or
        // report holds the connection for long, whoever wrote its SQL.
        if (!c.bounded || db->m_serverStatementTimeoutMs <= 0 || !c.outer ||
            c.outerStarted.elapsed() <= db->m_serverStatementTimeoutMs)
            return 0;
        c.refusal = QStringLiteral("The statement ran longer than the server's limit of %1 ms and was stopped")
                        .arg(db->m_serverStatementTimeoutMs);
        return 1;
    }
    // A slice of a spent share holds the writer only for a moment while others wait for it,
    // a long statement of a whole share a quarter of a second.
    if (!c.readOnly && db->m_writerWaiting && db->m_writerWaiting->load() > 0 &&
        c.clientStarted.elapsed() >= (c.clientSliced ? SliceYieldMs : LongWriteYieldMs)) {
        c.refusal =
            c.clientSliced
                ? QStringLiteral("The statement was stopped: this user's share of the server's time is "
                                 "spent by long statements, and other users' calls are waiting; try again in a "
                                 "few seconds")
                : QStringLiteral("The statement was stopped: it held the server's writing for long while "
                                 "other users' calls are waiting; try again in a few seconds");
        return 1;
    }
    if (!c.clientDeadline.hasExpired())
        return 0;
    if (c.clientSliced) {
        c.refusal = QStringLiteral("The statement was stopped: this user's share of the server's time is "
                                   "spent by long statements; try again in a few seconds");
        return 1;
    }
    c.refusal = QStringLiteral("The statement ran longer than the server's limit of %1 ms and was stopped")
                    .arg(db->m_statementTimeoutMs);
    return 1;
}

int Database::authorizeClient(int action, const char *a, const char *b, const char *trigger)
{
    const QString first = QString::fromUtf8(a ? a : "").toLower();
    const QString second = QString::fromUtf8(b ? b : "").toLower();
    auto deny = [this](const QString &why) {
        cur().refusal = why;
        return SQLITE_DENY;
    };
    auto secrets = [&](const QString &table) {
        return deny(QStringLiteral("Access denied: the table %1 holds secrets, read and written only through "
                                   "its interface").arg(table));
    };
    auto authData = [&](const QString &table) {
        return deny(QStringLiteral("Access denied: the table %1 holds authentication data, out of reach of "
                                   "client SQL")
                        .arg(table));
    };
    switch (action) {
    case SQLITE_ATTACH:
        return deny(QStringLiteral("ATTACH is not allowed in client SQL"));
    case SQLITE_DETACH:
        return deny(QStringLiteral("DETACH is not allowed in client SQL"));
    case SQLITE_PRAGMA:
        // A full-text index asks the data's version before it reads or writes, also for a
        // client's statement whose trigger keeps it: read-only, it tells nothing else.
        if (first == QLatin1String("data_version") && second.isEmpty())
            return SQLITE_OK;
        return deny(QStringLiteral("PRAGMA %1 is not allowed in client SQL").arg(first));
    case SQLITE_FUNCTION:
        if (second == QLatin1String("load_extension"))
            return deny(QStringLiteral("Loading extensions (load_extension) is not allowed in client SQL"));
        // A function of the server that reads the books reads them for the statement calling
        // it: under the same rule as the statement's own reads.
        if (cur().preparing) {
            if (const QString table = booksReadByFunction(second); !table.isEmpty())
                cur().neededRights.insert({table, false}, rightsToReadBooks(table));
        }
        return SQLITE_OK;
    case SQLITE_READ:
        // The token register lists tokens, never their hashes, to holders of its right.
        if (first == QLatin1String("zsm_auth_token") && cur().clientMayListTokens)
            return second == QLatin1String("token_hash") ? SQLITE_IGNORE : SQLITE_OK;
        if (reachOf(first) == TableReach::AuthState)
            return authData(first);
        if (reachOf(first) == TableReach::SecretStore)
            return secrets(first);
        if (first == QLatin1String(ChangeLogTable) && cur().preparing)
            cur().neededRights.insert({first, false}, {QStringLiteral("event_log")});
        // The books are read where the user holds the right of a window that reads them
        // (the server's functions a statement calls read them on its behalf).
        if (reachOf(first) == TableReach::Books && cur().preparing) {
            if (const QStringList rights = rightsToReadBooks(first); !rights.isEmpty())
                cur().neededRights.insert({first, false}, rights);
        }
        // A secret's column reads as null, so that "select * from users" still works; the
        // server keeps the values for its own use.
        if (isSecretName(second))
            return SQLITE_IGNORE;
        return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
        // SQLite's own tables (the schema, the AUTOINCREMENT counters, the statistics) are
        // SQLite's: no client statement writes them, from a trigger neither.
        // (The schema's own table is written by a change of the schema, refused below.)
        if (first.startsWith(QLatin1String("sqlite_")) && cur().preparing && first != QLatin1String("sqlite_master") &&
            first != QLatin1String("sqlite_temp_master") && first != QLatin1String("sqlite_schema") &&
            first != QLatin1String("sqlite_temp_schema"))
            return deny(QStringLiteral("Hozzáférés megtagadva: a(z) %1 táblát csak az adatbázis maga írja").arg(first));
        // A view's trigger writes the tables behind the view for the statement that writes
        // the view: those writes are the statement's own and keep its rules. Only the
        // server's own triggers on tables write on with the server's rights.
        if (trigger && cur().preparing && cur().viewTriggers.contains(QString::fromUtf8(trigger).toLower()))
            trigger = nullptr;
        auto need = [&](const QString &table, const QStringList &rights) {
            cur().neededRights.insert({table, true}, rights);
            return SQLITE_OK;
        };
        if (reachOf(first) == TableReach::AuthState)
            return authData(first);
        // The server's own triggers keep secret parameters out of system_params.
        if (reachOf(first) == TableReach::SecretStore &&
            !(trigger && QByteArray(trigger).startsWith(SecretTriggerPrefix)))
            return secrets(first);
        if (reachOf(first) == TableReach::ServerOwned)
            return deny(QStringLiteral("Access denied: the table %1 belongs to the server").arg(first));
        // The change log is written only by the server's own triggers, and only added to.
        if (first == QLatin1String(ChangeLogTable) &&
            (action != SQLITE_INSERT || !trigger || !QByteArray(trigger).startsWith(ChangeLogTriggerPrefix)))
            return deny(QStringLiteral("Access denied: the change log is written only by the server"));
        // The books change through the server's procedures, which keep their rules; client
        // SQL makes only the few changes of windows that write them, under the window's
        // right, and the books' triggers check them. The server's own triggers write on.
        if (reachOf(first) == TableReach::Books && !trigger) {
            const QStringList rights = rightsToWriteBooks(first, action, second);
            if (rights.isEmpty() || !cur().preparing)
                return deny(booksWriteRefusal(first));
            return need(first, rights);
        }
        // What a procedure's rule reads changes only through the procedures; the server's
        // own triggers and functions write on.
        if (reachOf(first) == TableReach::ProcedureKept && !trigger && cur().preparing &&
            keptByProcedures(first, action, second))
            return deny(action == SQLITE_UPDATE && !second.isEmpty()
                            ? QStringLiteral("Hozzáférés megtagadva: a(z) %1 tábla %2 oszlopát csak a rendszer "
                                             "eljárásai írják")
                                  .arg(first, second)
                            : QStringLiteral("Hozzáférés megtagadva: a(z) %1 tábla sorait csak a rendszer "
                                             "eljárásai írják")
                                  .arg(first));
        // What the procedures' rules read is written by the server; client SQL makes only the
        // changes a window of the client makes through its own SQL, under that window's right,
        // and what a named procedure of the server writes of its table through the generic
        // writer, under the procedure's own right.
        if ((reachOf(first) == TableReach::ReadOnly || reachOf(first) == TableReach::WindowWritten ||
             reachOf(first) == TableReach::ProcedureKept) &&
            !trigger && cur().preparing && !first.startsWith(QLatin1String("sqlite_"))) {
            // A named procedure's own table: any change the procedure makes, under the right
            // it asks, or where it asks none, the rights of the windows that make that change.
            if (first == cur().procedureTable) {
                if (const QStringList rights = windowWriteRights(first, action);
                    !cur().procedureAsksRight && !rights.isEmpty())
                    return need(first, rights);
                return SQLITE_OK;
            }
            QStringList rights;
            if (!windowWrites(first, action, second, &rights))
                return deny(action == SQLITE_UPDATE && windowWriteChanges(first).contains(u'u')
                                ? QStringLiteral("Hozzáférés megtagadva: a(z) %1 tábla %2 oszlopát csak a rendszer "
                                                 "eljárásai írják")
                                      .arg(first, second)
                                : QStringLiteral("Hozzáférés megtagadva: a(z) %1 táblát a kliens SQL csak "
                                                 "olvashatja, a rendszer eljárásai írják")
                                      .arg(first));
            // A replacing statement deletes the rows it displaces: it needs the delete too.
            if (cur().replacing && action != SQLITE_DELETE && !windowWrites(first, SQLITE_DELETE, QString()))
                return deny(QStringLiteral("Hozzáférés megtagadva: a REPLACE a(z) %1 tábla sorait törli is, amit "
                                           "a kliens SQL nem tehet meg")
                                .arg(first));
            if (!rights.isEmpty())
                return need(first, rights);
            return SQLITE_OK;
        }
        // A register the books read is written under the right of the window that keeps it.
        if (reachOf(first) == TableReach::Register && !trigger && cur().preparing)
            return need(first, rightsToWriteRegister(first));
        if (action == SQLITE_UPDATE && first == QLatin1String("users") &&
            second == QLatin1String("password_hash"))
            return deny(QStringLiteral("Access denied: passwords change only through the password change"));
        const QString right = rightToChange(first);
        if (right.isEmpty())
            return SQLITE_OK;
        if (!cur().preparing)
            return deny(QStringLiteral("Access denied: the table %1 changes only through the security "
                                       "procedures")
                            .arg(first));
        return need(first, {right});
    }
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
        // A trigger runs with the rights of whoever fires it, the server included.
        return deny(QStringLiteral("CREATE TRIGGER is not allowed in client SQL"));
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TEMP_INDEX:
        // Every client shares the connection: a temporary table would hide a real one for all.
        return deny(QStringLiteral("CREATE TEMP is not allowed in client SQL"));
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VTABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_ALTER_TABLE:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE: {
        // The schema is the server's: no window changes its layout.
        // ALTER TABLE names the database first and the table second; indexes their table second.
        const QString table = action == SQLITE_ALTER_TABLE || action == SQLITE_CREATE_INDEX ||
                                      action == SQLITE_DROP_INDEX || action == SQLITE_CREATE_TEMP_INDEX ||
                                      action == SQLITE_DROP_TEMP_INDEX
                                  ? second
                                  : first;
        return deny(QStringLiteral("Hozzáférés megtagadva: az adatbázis szerkezetét (%1) a kliens SQL nem "
                                   "változtathatja meg")
                        .arg(table));
    }
    default:
        return SQLITE_OK;
    }
}

void Database::refreshViewTriggers()
{
    int version = 0;
    {
        Statement stmt(handle(), QStringLiteral("PRAGMA schema_version"));
        if (stmt.step())
            version = sqlite3_column_int(stmt.get(), 0);
    }
    if (version == cur().viewTriggersVersion)
        return;
    QSet<QString> triggers;
    Statement stmt(handle(), QStringLiteral("SELECT lower(t.name) FROM sqlite_master t JOIN sqlite_master v ON "
                                            "v.name = t.tbl_name AND v.type = 'view' WHERE t.type = 'trigger'"));
    while (stmt.step())
        triggers.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0))));
    cur().viewTriggers = std::move(triggers);
    cur().viewTriggersVersion = version;
}

void Database::checkNeededRights()
{
    const auto needed = std::exchange(cur().neededRights, {});
    if (needed.isEmpty())
        return;
    const qint64 user = cur().clientUser;
    ServerSql server(*this);
    for (auto it = needed.begin(); it != needed.end(); ++it) {
        const QStringList &rights = it.value();
        const bool held =
            user != 0 && (m_anyRightCheck ? m_anyRightCheck(user, rights)
                                          : m_rightCheck && std::any_of(rights.begin(), rights.end(), [&](const QString &r) {
                                                return m_rightCheck(user, r);
                                            }));
        if (held)
            continue;
        const QString &table = it.key().first;
        if (reachOf(table) == TableReach::Books)
            throw SecurityError(it.key().second
                                    ? QStringLiteral("Hozzáférés megtagadva: a(z) %1 tábla módosításához a(z) "
                                                     "\"%2\" jog szükséges")
                                          .arg(table, rights.join(QStringLiteral("\" vagy \"")))
                                    : QStringLiteral("Hozzáférés megtagadva: a(z) %1 tábla a könyvelés része, "
                                                     "olvasásához az azt olvasó ablak joga szükséges")
                                          .arg(table),
                                -20403);
        throw SecurityError(it.key().second
                                ? QStringLiteral("Access denied: changing the table %1 needs the right \"%2\"")
                                      .arg(table, rights.join(QStringLiteral("\" or \"")))
                                : QStringLiteral("Access denied: reading the table %1 needs the right \"%2\"")
                                      .arg(table, rights.join(QStringLiteral("\" or \""))),
                            -20403);
    }
}

Database::~Database()
{
    closeConnection();
}

void Database::closeConnection()
{
    // Statements the areas keep prepared for their functions go first, or a connection
    // would not close.
    auto close = [](sqlite3 *&db) {
        if (!db)
            return;
        forgetStatementsOf(db);
        // A virtual table (the full-text index of part names) keeps statements of its own,
        // which it finalizes itself when a close disconnects it: the first close does that,
        // and only what is left then is finalized here — finalized twice, one would be freed
        // twice.
        if (sqlite3_close(db) != SQLITE_OK) {
            while (sqlite3_stmt *stmt = sqlite3_next_stmt(db, nullptr))
                sqlite3_finalize(stmt);
            sqlite3_close(db);
        }
        forgetSqlFunctions(db);
        db = nullptr;
    };
    for (auto &reader : m_readers)
        close(reader->db);
    m_readers.clear();
    m_freeReaders.clear();
    if (m_serverReader)
        close(m_serverReader->db);
    m_serverReader.reset();
    close(m_main->db);
}

void Database::exec(const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "unknown error");
        sqlite3_free(err);
        // A statement stopped by its time limit says so.
        if (const QString refusal = takeRefusal(); !refusal.isEmpty() && sqlite3_errcode(handle()) == SQLITE_INTERRUPT)
            throw DatabaseError(refusal, -1013);
        throw DatabaseError(msg, sqlite3_extended_errcode(handle()));
    }
}

void Database::checkpoint()
{
    int logFrames = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(m_main->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied) !=
        SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_main->db)),
                            sqlite3_extended_errcode(m_main->db));
}

void Database::applySchema(const QString &schemaDir)
{
    exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS qiro_schema (file TEXT PRIMARY KEY, applied TEXT NOT NULL)"));
    // Files load in the order of their names across every folder, and a database knows a
    // file by its name alone (see SchemaFiles): a file moved to another folder is the same
    // file to a database that applied it.
    const QStringList files = SchemaFiles(schemaDir);
    if (files.isEmpty())
        throw DatabaseError(QStringLiteral("No schema files in %1").arg(schemaDir));
    // All files that are new to this database go in as one: one sync at the end instead
    // of one per file, and a file that fails leaves the database as it was.
    Transaction all(*this);
    // The triggers the areas make at every start (the change logs, the partners' search
    // forms, ...) call SQL functions that exist only once the areas are set up; on a
    // database that already has them, a new file writing to their tables would meet them
    // before those functions exist. What a schema file seeds is no user's change either,
    // so every trigger no schema file makes goes until the start makes it again.
    bool triggersDropped = false;
    const auto dropServerTriggers = [&] {
        static const QRegularExpression made(
            QStringLiteral("CREATE\\s+TRIGGER\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?\"?(\\w+)"),
            QRegularExpression::CaseInsensitiveOption);
        QSet<QString> schemaTriggers;
        for (const QString &file : files) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto it = made.globalMatch(text); it.hasNext();)
                schemaTriggers.insert(it.next().captured(1).toLower());
        }
        QStringList serverTriggers;
        {
            Statement triggers(handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"));
            while (triggers.step()) {
                const QString trigger =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(triggers.get(), 0)));
                if (trigger.startsWith(QLatin1String(ChangeLogTriggerPrefix)) ||
                    !schemaTriggers.contains(trigger.toLower()))
                    serverTriggers << trigger;
            }
        }
        for (const QString &trigger : std::as_const(serverTriggers))
            exec(QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"")
                     .arg(QString(trigger).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
    };
    const QHash<QString, QStringList> formerNames = SchemaFormerNames(schemaDir);
    const auto recorded = [this](const QString &name) {
        Statement check(handle(), QStringLiteral("SELECT 1 FROM qiro_schema WHERE file = ?1"));
        bindText(check.get(), 1, name);
        return check.step();
    };
    for (const QString &path : files) {
        const QString name = QFileInfo(path).fileName();
        if (recorded(name))
            continue;
        // A renamed file that this database applied under its former name is the same
        // file: its record takes the name now and keeps the time it was applied.
        bool renamed = false;
        for (const QString &former : formerNames.value(name)) {
            if (!recorded(former))
                continue;
            Statement rename(handle(), QStringLiteral("UPDATE qiro_schema SET file = ?1 WHERE file = ?2"));
            bindText(rename.get(), 1, name);
            bindText(rename.get(), 2, former);
            rename.step();
            renamed = true;
            break;
        }
        if (renamed)
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw DatabaseError(QStringLiteral("Cannot read the schema file %1").arg(f.fileName()));
        if (!triggersDropped) {
            dropServerTriggers();
            triggersDropped = true;
        }
        Transaction tx(*this);
        try {
            ExecSchemaScript(handle(), f.readAll());
        } catch (DatabaseError &e) {
            e.setMessage(QStringLiteral("Schema file %1: %2").arg(name, e.Message()));
            throw;
        }
        Statement mark(handle(), QStringLiteral("INSERT INTO qiro_schema (file, applied) VALUES (?1, ?2)"));
        bindText(mark.get(), 1, name);
        bindText(mark.get(), 2, formatDateText(cur().state.clock()));
        mark.step();
        tx.commit();
    }
    all.commit();
}

QJsonObject Database::executeQuery(const QString &sql, const QJsonArray &params)
{
    return QJsonDocument::fromJson(run(sql, params, false)).object();
}

QJsonObject Database::executeSql(const QString &sql, const QJsonArray &params)
{
    return QJsonDocument::fromJson(run(sql, params, true)).object();
}

QByteArray Database::executeQueryText(const QString &sql, const QJsonArray &params)
{
    return run(sql, params, false);
}

QByteArray Database::executeSqlText(const QString &sql, const QJsonArray &params)
{
    return run(sql, params, true);
}

QByteArray Database::runClientText(ClientText kind, const QString &sql, const QJsonArray &params, qint64 userId,
                                   const QByteArray &sessionId)
{
    ClientSql client(*this, userId, sessionId);
    return run(sql, params, kind == ClientText::Sql);
}

Database::BlockCall Database::blockProcedureCall(const QString &statement,
                                                 const QList<ProcedureParam> &params) const
{
    static const QRegularExpression callForm(
        QStringLiteral(R"(^([A-Za-z_][\w$#]*(?:\.[A-Za-z_][\w$#]*)*)\s*(?:\((.*)\))?$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = callForm.match(statement);
    const QString name =
        m.hasMatch() ? m.captured(1) : statement.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
    if (!m.hasMatch() || !hasProcedure(name))
        throw UnsupportedSqlError(
            QStringLiteral("Unsupported SQL construct PL/SQL block: \"%1\" is neither insert, "
                           "update, delete, commit nor a procedure of the server")
                .arg(name.left(60)),
            -20901);
    BlockCall out;
    ProcedureCall &call = out.call;
    call.name = name;
    // The arguments: top-level commas outside quotes and parentheses part them.
    const QStringList args = TopLevelSqlItems(m.captured(2));
    static const QRegularExpression named(QStringLiteral(R"(^(\w+)\s*=>\s*(.+)$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bind(QStringLiteral(R"(^:(\w+)$)"));
    static const QRegularExpression number(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString paramName;
        QString value = args.at(i);
        if (const QRegularExpressionMatch n = named.match(value); n.hasMatch()) {
            paramName = n.captured(1);
            value = n.captured(2).trimmed();
        }
        ProcedureParam p;
        if (const QRegularExpressionMatch b = bind.match(value); b.hasMatch()) {
            const ProcedureParam *given = nullptr;
            for (const ProcedureParam &candidate : params)
                if (candidate.name.compare(b.captured(1), Qt::CaseInsensitive) == 0)
                    given = &candidate;
            if (!given)
                throw DatabaseError(QStringLiteral("Not all variables bound: :%1").arg(b.captured(1)), -1008);
            p = *given;
            p.name = paramName.isEmpty() ? given->name : paramName;
            out.binds.append(given->name);
        } else if (paramName.isEmpty()) {
            throw UnsupportedSqlError(
                QStringLiteral("Unsupported SQL construct PL/SQL block: argument %1 of %2 "
                               "must be a bind variable or named (name => value)")
                    .arg(i + 1)
                    .arg(name),
                -20901);
        } else {
            p.name = paramName;
            p.inout = QStringLiteral("IN");
            out.binds.append(QString());
            if (value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                p.value = QJsonValue();
            else if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
                p.value = value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            else if (number.match(value).hasMatch())
                p.value = value.toDouble();
            else
                throw UnsupportedSqlError(
                    QStringLiteral("Unsupported SQL construct PL/SQL block: argument %1 of %2 "
                                   "is neither a bind variable nor a literal")
                        .arg(paramName, name),
                    -20901);
        }
        call.params.append(p);
    }
    return out;
}

QByteArray Database::run(const QString &sql, const QJsonArray &paramList, bool forExecuteSql)
{
    // A request that runs many short statements is bounded as a whole as well.
    if (requestTimeUp())
        throw DatabaseError(requestTimeUpText(), -1013);
    const auto objectText = [](const QJsonObject &object) {
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    const QList<ProcedureParam> params = parseParams(paramList);
    // Oracle lets "delete table where ..." go without FROM.
    static const QRegularExpression deleteWithoutFrom(QStringLiteral(R"(^\s*delete\s+(?!from\b))"),
                                                      QRegularExpression::CaseInsensitiveOption);
    if (deleteWithoutFrom.match(sql).hasMatch())
        return run(QString(sql).replace(deleteWithoutFrom, QStringLiteral("delete from ")), paramList,
                   forExecuteSql);
    const QString trimmed = sql.trimmed();
    // "begin s1; s2; commit; end;": plain statements and calls of registered procedures
    // run in order, all or none; anything else (declarations, control flow, a procedure
    // the server does not have) refuses the whole block.
    static const QRegularExpression block(QStringLiteral(R"(^begin\s+(.*?);?\s*end\s*;?$)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    if (cur().clientActive)
        refuseTransactionControl(sql, block.match(trimmed).hasMatch());
    if (const QRegularExpressionMatch m = block.match(trimmed); forExecuteSql && m.hasMatch()) {
        QStringList statements;
        QString current;
        bool quoted = false;
        for (const QChar c : m.captured(1)) {
            if (c == u'\'')
                quoted = !quoted;
            if (c == u';' && !quoted) {
                statements.append(current.trimmed());
                current.clear();
            } else {
                current += c;
            }
        }
        statements.append(current.trimmed());
        static const QRegularExpression plain(QStringLiteral(R"(^(insert|update|delete|commit)\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
        QList<std::optional<BlockCall>> calls;
        for (const QString &statement : std::as_const(statements)) {
            if (statement.isEmpty() || plain.match(statement).hasMatch()) {
                calls.append(std::nullopt);
                continue;
            }
            calls.append(blockProcedureCall(statement, params));
        }
        Transaction tx(*this);
        QJsonObject out;
        for (qsizetype i = 0; i < statements.size(); ++i) {
            const QString &statement = statements.at(i);
            if (calls.at(i)) {
                BlockCall blockCall = *calls.at(i);
                blockCall.call.userId = cur().clientActive ? cur().clientUser : 0;
                blockCall.call.sessionId = cur().clientActive ? cur().clientSession : QByteArray();
                {
                    ServerSql rights(*this);
                    checkProcedureDoor(blockCall.call.name, blockCall.call.userId);
                    checkCallRights(blockCall.call.name, blockCall.call.userId);
                }
                // A procedure runs as the server's own code, as it does when called alone.
                ServerSql server(*this);
                const QJsonObject results = callProcedure(blockCall.call);
                for (qsizetype a = 0; a < blockCall.call.params.size(); ++a) {
                    if (blockCall.binds.at(a).isEmpty())
                        continue; // a literal argument, no variable to fill
                    for (auto it = results.begin(); it != results.end(); ++it)
                        if (it.key().compare(blockCall.call.params.at(a).name, Qt::CaseInsensitive) == 0)
                            out.insert(blockCall.binds.at(a), it.value());
                }
            } else if (!statement.isEmpty() &&
                       statement.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) != 0) {
                run(statement, paramList, true);
            }
        }
        tx.commit();
        return objectText(out);
    }
    const TranslatedSql translated =
        translateOracleSql(sql, [this](const QString &name, const QSet<QString> &words) {
            return isColumnOfTableAmong(name, words);
        });
    if (cur().clientActive && firstKeyword(translated.sql) == QLatin1String("VACUUM"))
        throw SecurityError(QStringLiteral("VACUUM is not allowed in client SQL"), -20403);

    Transaction tx(*this);
    Statement stmt(handle(), translated.sql, this);
    if (!forExecuteSql && !sqlite3_stmt_readonly(stmt.get()))
        throw DatabaseError(
            QStringLiteral("db.execute_query runs queries only; use db.execute_sql to change data"), -20905);
    for (qsizetype i = 0; i < translated.params.size(); ++i) {
        const ProcedureParam *p = nullptr;
        for (const ProcedureParam &candidate : params)
            if (candidate.name.compare(translated.params[i], Qt::CaseInsensitive) == 0)
                p = &candidate;
        if (!p)
            throw DatabaseError(QStringLiteral("Not all variables bound: :%1").arg(translated.params[i]),
                                -1008);
        bindParam(stmt.get(), int(i + 1), *p);
    }

    const int columnCount = sqlite3_column_count(stmt.get());
    if (!translated.returningInto.isEmpty()) {
        if (!forExecuteSql)
            throw DatabaseError(QStringLiteral("RETURNING INTO needs db.execute_sql"), -20905);
        QJsonObject out;
        if (stmt.step()) {
            for (int i = 0; i < columnCount && i < translated.returningInto.size(); ++i)
                for (const ProcedureParam &p : params)
                    if (p.name.compare(translated.returningInto[i], Qt::CaseInsensitive) == 0)
                        out.insert(p.name, cellValue(stmt.get(), i));
            if (stmt.step())
                throw DatabaseError(QStringLiteral("RETURNING INTO: the statement changed more than one row"),
                                    -1422);
        }
        tx.commit();
        return objectText(out);
    }
    if (columnCount == 0) {
        stmt.step();
        tx.commit();
        QJsonObject out;
        if (forExecuteSql)
            for (const ProcedureParam &p : params)
                if (p.inout == QLatin1String("OUT") || p.inout == QLatin1String("INOUT"))
                    out.insert(p.name, p.inout == QLatin1String("OUT") ? QJsonValue::Null : p.value);
        return objectText(out);
    }

    QList<Column> columns;
    for (int i = 0; i < columnCount; ++i)
        columns.append(columnFromDecl(columnName(sqlite3_column_name(stmt.get(), i)),
                                      sqlite3_column_decltype(stmt.get(), i)));
    ResultRows rows(columnCount);
    qint64 resultBytes = 0;
    while (stmt.step()) {
        for (int i = 0; i < columnCount; ++i)
            resultBytes += rows.add(stmt.get(), i) + 8;
        if (cur().clientActive && resultBytes > m_maxResultBytes)
            throw DatabaseError(
                QStringLiteral("The result is larger than the server's limit of %1 bytes: narrow the query")
                    .arg(m_maxResultBytes),
                -20909);
    }
    tx.commit();
    return rows.write(columns, forExecuteSql);
}

} // namespace qiro::server
