/*
 * Turns loading, storing and removing objects into SQL text and runs it through the virtual
 * operations of TSQLEnv. The logical table's index selects a TSQLEnvTable, which supplies the
 * column names; a query object collects columns and literals, and its Build writes the statement
 * lines. Those lines are copied to m_last before Prepare, since Prepare takes no argument; then
 * Open or ExecSQL runs them, values are read with GetValue, and Close ends the work. Load and
 * LoadArray report failures they catch as EADESqlError 3, Store as 4.
 */
#include "plugins/pricelist/ade/adesqlenv.h"

#include "base/formatsettings.h"

#include <QDateTime>

namespace ade {

ADE_DEFINE_CLASS(TSQLEnv, TADEnvironment, nullptr)

namespace {
const QString Hyphens = QString(53, QLatin1Char('-'));

// Ends a log block on every way out.
struct LogBlock
{
    TSQLEnv *env;
    ~LogBlock() { env->Log(Hyphens); }
};

// Numbers count as true only when exactly 1, so 2 and -1 are false. A text is judged by its first
// letter: "Yes" and "y" are true, "true" and "1" are false. An invalid variant or any type not
// listed is false.
bool IsTrue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Short: case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UChar:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::UInt: case QMetaType::ULongLong:
        return v.toDouble() == 1;
    case QMetaType::QString: {
        const QString s = v.toString();
        return !s.isEmpty() && (s.at(0) == QLatin1Char('Y') || s.at(0) == QLatin1Char('y'));
    }
    default: return false;
    }
}

// Doubling the inner quotes keeps the text one literal: O'Neil becomes 'O''Neil'.
QString Quoted(const QString &s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString Fmt3(const QString &a, const QString &b, const QString &c)
{
    return a + QLatin1Char(' ') + b + QLatin1Char(' ') + c;
}
} // namespace

QString ListText(const QStringList &lines)
{
    QString text;
    for (const QString &l : lines)
        text += l + QLatin1Char('\n');
    return text;
}

void TSQLQuery::SetText(const QString &text)
{
    // Reverses ListText: "a\nb\n" splits into "a", "b" and an empty piece, which is dropped so
    // that Text() does not grow by a blank line on each round trip. An empty text leaves no lines.
    Lines = text.split(QLatin1Char('\n'));
    if (!Lines.isEmpty() && Lines.last().isEmpty())
        Lines.removeLast();
}

QString TSQLEnvTable::Column(int fieldIndex) const
{
    for (const TSqlEnvFieldDef &f : m_fields)
        if (f.FieldIndex == fieldIndex)
            return QString::fromLatin1(f.Column);
    // An unmapped field stops the operation here, before an empty column name can get into a
    // statement. The table does not know its environment, hence the null source.
    throw EADESqlError(nullptr, QString::number(fieldIndex), 2);
}

bool IsSqlField(const TCustomDataObject *data)
{
    const TADLogicalField *lf = data->LogicalField();
    return lf && !lf->Has(ffCalculated | ffExternal | ffNotStored | ffArray);
}

QString SQLLiteral(TCustomDataObject *data)
{
    const TADLogicalField *lf = data->LogicalField();
    const TLogFieldType type = lf ? lf->Def().FieldType : lfVariant;
    const QVariant v = data->GetData();
    // A null in a field that does not allow null goes on to the rule of its type below, so a text
    // field writes a quoted string instead of NULL.
    if (v.isNull() && lf && lf->Def().AllowNull && type != lfComplex)
        return QStringLiteral("NULL");
    switch (type) {
    case lfFloat:
    case lfInteger:
        return data->GetAsString();
    case lfDateTime: {
        const TFormatSettings fs = TFormatSettings::Current();
        // A value that is not a QDateTime is taken as a count of days from 30 December 1899, with
        // the time as the fraction. 1.5 gives 129600000 ms, which is noon on 31 December 1899.
        QDateTime dt = v.typeId() == QMetaType::QDateTime
                           ? v.toDateTime()
                           : QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(data->GetAsFloat() * 86400000.0));
        return dt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))
            .replace(QLatin1Char('/'), fs.DateSeparator)
            .replace(QLatin1Char(':'), fs.TimeSeparator);
    }
    // True is stored as 'Y' and false as the empty text, which IsTrue reads back as false. Null is
    // tested separately, because IsTrue is false for it too.
    case lfBoolean:
        if (IsTrue(v))
            return QStringLiteral("'Y'");
        if (v.isNull())
            return QStringLiteral("NULL");
        return QStringLiteral("''");
    // The empty string is a signal, not a value: AddColumn sees it and leaves the column out. An
    // empty text value still yields two quotes, so the two cases cannot be confused.
    case lfComplex:
        return QString();
    default: {
        // A NUL ends the text early for the database's client library: the rest of the
        // statement would be cut off after it, so such a value is never written.
        const QString text = data->GetAsString();
        if (text.contains(QChar(0)))
            throw EADESqlError(nullptr, QStringLiteral("A text value holds a NUL character"), 4);
        return Quoted(text);
    }
    }
}

void TSQLSelectQuery::Build()
{
    // Separators are added to copies, so the public lists stay bare and a second Build gives the
    // same statement. Each item but the last gets one; columns ID and NAME become "ID," and "NAME"
    // on two lines.
    QStringList cols = Columns, from = From, where = Where;
    for (int i = 0; i + 1 < from.size(); ++i)
        from[i] += QLatin1Char(',');
    for (int i = 0; i + 1 < cols.size(); ++i)
        cols[i] += QLatin1Char(',');
    for (int i = 0; i + 1 < where.size(); ++i)
        where[i] += QStringLiteral(" AND ");
    // The parts go in through a single arg call, which replaces the markers in one pass. With
    // chained calls, a "%2" inside a stored text would be taken for a marker.
    if (!where.isEmpty())
        SetText(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(ListText(cols), ListText(from), ListText(where)));
    else
        SetText(QStringLiteral("SELECT %1 FROM %2").arg(ListText(cols), ListText(from)));
}

// The comma is added to the previous entry only when another one follows, so the last entry has
// none. Values and ColumnNames grow together and share indices; a skipped field touches neither.
// The result is the index of the new entry.
int TSQLStoreQuery::AddColumn(const QString &column, TCustomDataObject *data)
{
    const QString literal = SQLLiteral(data);
    if (literal.isEmpty())
        return -1;
    if (!Values.isEmpty())
        Values.last() += QLatin1Char(',');
    Values << literal;
    if (!ColumnNames.isEmpty())
        ColumnNames.last() += QLatin1Char(',');
    ColumnNames << column;
    return int(Values.size()) - 1;
}

// Differs from the inherited method in leaving the column names bare: Build writes name and value
// as a pair, so the comma may stand only after the value.
int TSQLUpdateQuery::AddColumn(const QString &column, TCustomDataObject *data)
{
    const QString literal = SQLLiteral(data);
    if (literal.isEmpty())
        return -1;
    if (!Values.isEmpty())
        Values.last() += QLatin1Char(',');
    Values << literal;
    ColumnNames << column;
    return int(Values.size()) - 1;
}

void TSQLInsertQuery::Build()
{
    // The column and value lists contain line breaks of their own. Joining the two parts and
    // passing them through SetText splits them again, so that each entry of Lines is one line.
    // RETURNING hands the new key to the named parameter.
    Lines = QStringList{
        QStringLiteral("INSERT INTO %1 ( %2 ) VALUES ( %3 )").arg(TableName, ListText(ColumnNames), ListText(Values)),
        QStringLiteral(" RETURNING %1 INTO :%2").arg(KeyColumn, QString::fromLatin1(TSQLEnv::ReturnedKeyParam))};
    SetText(ListText(Lines));
}

// Index -1 asks for the key of the last insert, so this must run after ExecSQL; Store also calls
// it before Close. An update uses the inherited method and gets back the key given to SetKey.
QVariant TSQLInsertQuery::GetReturnedKey()
{
    Key = m_env->GetValue(-1);
    return Key;
}

// Each pair ends with a blank, which is why %2 and WHERE touch in the template. Columns ID and
// NAME with 7 and 'A' give "SET ID = 7, NAME = 'A' WHERE ID = 7".
void TSQLUpdateQuery::Build()
{
    QString set;
    for (int i = 0; i < ColumnNames.size() && i < Values.size(); ++i)
        set += Fmt3(ColumnNames[i], QStringLiteral("="), Values[i]) + QLatin1Char(' ');
    const QString key = Fmt3(KeyColumn, QStringLiteral("="), Key.toString());
    SetText(QStringLiteral("UPDATE %1 SET %2WHERE %3").arg(TableName, set, key));
}

TSQLEnv::TSQLEnv() = default;
TSQLEnv::~TSQLEnv() = default;

void TSQLEnv::AddTable(const TSqlEnvTableDef &def, const QList<TSqlEnvFieldDef> &fields)
{
    // The environment owns the tables. They are held by pointer, so a result of TableByID stays
    // valid when more tables are added. If two share an ID, the first one added is found.
    m_tables.push_back(std::make_unique<TSQLEnvTable>(def, fields));
}

TSQLEnvTable *TSQLEnv::TableByID(int tableID) const
{
    for (const auto &t : m_tables)
        if (t->Def().TableID == tableID)
            return t.get();
    throw EADESqlError(this, QString::number(tableID), 1);
}

// Maps the key field of the object's logical table to its SQL column. An object without a logical
// table, or a table without a key field, raises error 2 with "-1" as its text.
QString TSQLEnv::KeyColumn(TADObject *obj, TSQLEnvTable *table) const
{
    TADLogicalField *key = obj->LogicalTable() ? obj->LogicalTable()->KeyField() : nullptr;
    if (!key)
        throw EADESqlError(this, QString::number(-1), 2);
    return table->Column(key->Index());
}

void TSQLEnv::Run(TSQLQuery &query)
{
    query.Build();
    // The statement is recorded and logged before Prepare, so a statement that the database
    // refuses can still be read in the log and through LastStatement.
    m_last.Lines = query.Lines;
    Log(QStringLiteral("->") + m_last.Text());
    Prepare();
}

void TSQLEnv::Load(TADObject *obj)
{
    LogBlock block{this};
    const QString cls = obj->ClassName();
    const QString id = obj->GetAsString();
    Log(QStringLiteral("LOAD: %1 %2: ---------------------------").arg(cls, id));
    try {
        TSQLEnvTable *table = TableByID(obj->LogicalTable() ? obj->LogicalTable()->Index() : 0);
        TSQLSelectQuery q(this);
        q.From << table->Name();
        // Links each field to its place in the SELECT list, -1 meaning not selected. If the second
        // of three fields is not stored, the list is 0, -1, 1.
        QList<int> positions;
        for (int i = 0; i < obj->Fields().Count(); ++i) {
            TCustomDataObject *f = obj->Fields().At(i);
            if (IsSqlField(f)) {
                positions << int(q.Columns.size());
                q.Columns << table->Column(f->LogicalField()->Index());
            } else {
                positions << -1;
            }
        }
        q.Where << Fmt3(KeyColumn(obj, table), QStringLiteral("="), id);
        Run(q);
        Open();
        const int rows = RowCount();
        Log(QStringLiteral("->RETURNED %1 ROWS").arg(rows));
        // Checked before any field is changed, so an object whose row is missing keeps its values.
        // If several rows come back, only the first is read.
        if (rows == 0)
            throw EADESqlError(this, QStringLiteral("%1: %2").arg(cls, id), 5);
        for (int i = 0; i < positions.size(); ++i)
            if (positions[i] >= 0)
                obj->Fields().At(i)->ChangeData(GetValue(positions[i]));
        // Runs after all the selected fields are filled and while the result is still open.
        AfterLoad(obj);
        Close();
    } catch (const ELoggedException &e) {
        Log(QStringLiteral("->FAILED! Error: %1: %2 (%3) ")
                .arg(QString::fromLatin1(e.ClassName()), e.Message())
                .arg(e.Code()));
        // The original class, message and code go to the log only; the caller sees this general
        // text with code 3.
        throw EADESqlError(this, QStringLiteral("Load Failed!"), 3);
    } catch (const Exception &e) {
        throw EADESqlError(this, QStringLiteral("%1: %2").arg(QString::fromLatin1(e.ClassName()), e.Message()), 3);
    } catch (const std::exception &e) {
        throw EADESqlError(this, QStringLiteral("Exception: %1").arg(QString::fromUtf8(e.what())), 3);
    }
}

// Uses filter as a query by example: its assigned fields become conditions joined by AND, and with
// none assigned every row of the table is read. The objects found are appended to arr, after
// anything it already holds.
void TSQLEnv::LoadArray(TADArray *arr, TADObject *filter)
{
    SetCancelled(false);
    LogBlock block{this};
    Log(QStringLiteral("LOAD ARRAY: %1 %2: %3 ---------------------------")
            .arg(arr->ClassName(), arr->GetAsString(), arr->ObjectName()));
    try {
        for (const auto &t : m_tables)
            t->Alias.clear();
        TSQLEnvTable *table = TableByID(filter->LogicalTable() ? filter->LogicalTable()->Index() : 0);
        TSQLSelectQuery q(this);
        // The alias number is the size of From before the table is added, here 0, giving TBL0. It
        // must be set before QualifiedName is used below.
        table->Alias = QStringLiteral("TBL%1").arg(q.From.size());
        q.From << table->Name() + QLatin1Char(' ') + table->Alias;
        QList<int> positions;
        for (int i = 0; i < filter->Fields().Count(); ++i) {
            TCustomDataObject *f = filter->Fields().At(i);
            if (!IsSqlField(f)) {
                positions << -1;
                continue;
            }
            const QString name = table->QualifiedName(f->LogicalField()->Index());
            positions << int(q.Columns.size());
            q.Columns << name;
            // A reference is compared through the literal of its target object, not through its
            // own value.
            if (auto *ref = dynamic_cast<TADReference *>(f)) {
                if (ref->RefAssigned())
                    q.Where << Fmt3(name, QStringLiteral("="), SQLLiteral(ref->Target()));
            } else if (f->Assigned()) {
                // In SQL a comparison "= NULL" matches no row, so a null condition is written with
                // "is".
                q.Where << Fmt3(name, f->RawData().isNull() ? QStringLiteral(" is ") : QStringLiteral("="),
                                SQLLiteral(f));
            }
        }
        // The key is added once more after the field columns, so its place is known whatever
        // fields the filter has. With two field columns at 0 and 1, keyPos is 2.
        const int keyPos = int(q.Columns.size());
        q.Columns << table->Alias + QLatin1Char('.') + KeyColumn(filter, table);
        Run(q);
        Open();
        const int rows = RowCount();
        Log(QStringLiteral("->RETURNED %1 ROWS").arg(rows));
        const TADClass *cls = &filter->ClassType();
        for (int r = 0; r < rows; ++r) {
            const QVariant key = GetValue(keyPos);
            TADObject *obj = DataSpace() ? DataSpace()->FindByID(cls, key) : nullptr;
            // An object already in the data space is appended as it stands; the row's values are
            // not copied over it, so changes in memory survive. Only new objects are filled and
            // given the key.
            if (!obj) {
                obj = arr->DataSpace()->CreateObject(cls);
                for (int i = 0; i < positions.size() && i < obj->Fields().Count(); ++i)
                    if (positions[i] >= 0)
                        obj->Fields().At(i)->ChangeData(GetValue(positions[i]));
                obj->SetFlag(1, arr->GetFlag(1));
                obj->SetID(key);
            }
            arr->Append(obj);
            // Open leaves the first row current, so moving on comes at the end of the pass, for
            // known and new objects alike.
            Next();
        }
        Close();
    } catch (const ELoggedException &e) {
        Log(QStringLiteral("->FAILED! Error: %1: %2 (%3) ")
                .arg(QString::fromLatin1(e.ClassName()), e.Message())
                .arg(e.Code()));
        throw EADESqlError(this, QString(), 3);
    } catch (const Exception &e) {
        Log(QStringLiteral("->FAILED! Error: %1: %2").arg(QString::fromLatin1(e.ClassName()), e.Message()));
        throw EADESqlError(this, QStringLiteral("%1: %2").arg(QString::fromLatin1(e.ClassName()), e.Message()), 3);
    }
}

// Writes an object only in state dsNew, with an INSERT, or dsUpdated, with an UPDATE. The state is
// read after the inherited Store has run; any other state returns without a statement or a log
// entry.
void TSQLEnv::Store(TADObject *obj)
{
    TADEnvironment::Store(obj);
    const bool insert = obj->State() == dsNew;
    if (!insert && obj->State() != dsUpdated)
        return;
    TSQLEnvTable *table = TableByID(obj->LogicalTable() ? obj->LogicalTable()->Index() : 0);
    // Declared outside the try block so that the handler can put the statement text into the
    // error.
    std::unique_ptr<TSQLStoreQuery> q;
    if (insert)
        q = std::make_unique<TSQLInsertQuery>(this);
    else
        q = std::make_unique<TSQLUpdateQuery>(this);
    LogBlock block{this};
    try {
        q->TableName = table->Name();
        for (int i = 0; i < obj->Fields().Count(); ++i) {
            TCustomDataObject *f = obj->Fields().At(i);
            if (IsSqlField(f))
                q->AddColumn(table->Column(f->LogicalField()->Index()), f);
        }
        q->KeyColumn = KeyColumn(obj, table);
        // An update needs the key for its WHERE clause, so it must be set before Build. For an
        // insert it is replaced by the key the database returns.
        q->SetKey(obj->GetID());
        q->Build();
        // The returning parameter is announced before Prepare, and only for an insert, because an
        // UPDATE statement has no such parameter.
        if (insert)
            PrepareReturning();
        m_last.Lines = q->Lines;
        Prepare();
        Log(QStringLiteral("STORE: %1 %2: %3 ---------------------------")
                .arg(obj->ClassName(), obj->GetAsString(), obj->ObjectName()));
        Log(QStringLiteral("->") + m_last.Text());
        ExecSQL();
        const QVariant key = q->GetReturnedKey();
        obj->SetID(key);
        Log(QStringLiteral("->RETURNED: %1").arg(key.toString()));
        Close();
    } catch (const Exception &e) {
        Log(QStringLiteral("->FAILED! Error: %1: %2").arg(QString::fromLatin1(e.ClassName()), e.Message()));
        throw EADESqlError(this,
                           QStringLiteral("%1: %2\nSQL: %3")
                               .arg(QString::fromLatin1(e.ClassName()), e.Message(), q->Text()),
                           4);
    }
}

// Deletes the row but leaves the object itself unchanged. There is no handler here: an exception
// from Prepare or ExecSQL reaches the caller as it was thrown.
void TSQLEnv::Remove(TADObject *obj)
{
    TSQLEnvTable *table = TableByID(obj->LogicalTable() ? obj->LogicalTable()->Index() : 0);
    const QString keyColumn = KeyColumn(obj, table);
    LogBlock block{this};
    Log(QStringLiteral("REMOVE: %1 %2: %3 ---------------------------")
            .arg(obj->ClassName(), obj->GetAsString(), obj->ObjectName()));
    TSQLQuery q(this);
    q.SetText(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table->Name(), Fmt3(keyColumn, QStringLiteral("="), obj->GetAsString())));
    m_last.Lines = q.Lines;
    Log(QStringLiteral("->") + m_last.Text());
    Prepare();
    ExecSQL();
    Close();
}

} // namespace ade
