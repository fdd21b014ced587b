/*
 * Keeps a cursor over records that a derived class stores, and turns every read, edit, post and
 * delete into calls to that class plus events for the attached controls. A field holds no value
 * itself: reads go to GetFieldValue, which picks the edit buffer, a redirected row or the stored
 * record, and writes go through ConvertValue into the edit buffer. Edit or Insert fills that
 * buffer, Post hands it to InternalPost, and Cancel drops it. Changes travel from DataEvent to
 * each TDataSource and on to its TDataLink objects. The cursor, the buffer and the temporary read
 * redirections are shared state, so the order of steps around handlers matters throughout.
 */
#include "rpc/dataset.h"
#include "base/serviceslots.h"

#include "base/numbertext.h"


#include <QDateTime>
#include <QMutexLocker>
#include <QtGlobal>
#include <cmath>
#include <limits>

namespace {

TDataSet::TExceptionHandler &exceptionHandler()
{
    // A static inside the function is built on the first call, so the handler can be set or used
    // while other static objects are still being constructed.
    static TDataSet::TExceptionHandler handler;
    QIRO_NOTE_SLOT(handler);
    return handler;
}

bool isTextType(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
    case ftGuid:
        return true;
    default:
        return false;
    }
}

// The field types whose text AsString formats from the value.
bool formatsText(TFieldType type)
{
    switch (type) {
    case ftBoolean:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return true;
    default:
        return false;
    }
}

// Scoped redirection of what fields read; restored also when a handler throws.
template <typename T> class Restore
{
public:
    // The old value is copied in the initializer list, before the body overwrites the target.
    // Several of these in one scope unwind in reverse order, so nested redirections of the same
    // member come back correctly.
    Restore(T &target, T value) : m_target(target), m_old(target) { m_target = value; }
    ~Restore() { m_target = m_old; }
    Restore(const Restore &) = delete;
    Restore &operator=(const Restore &) = delete;

private:
    T &m_target;
    T m_old;
};

QString valueText(const QVariant &value)
{
    return value.toString();
}

// Each format must match the whole text, so the order only decides which is tried first:
// "2024-05-01 10:20" fails the two formats with seconds and matches the third. A text with a "T"
// between date and time falls through to the ISO parser. The result is invalid when nothing
// matches, and the caller has to check that.
QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(t, Qt::ISODateWithMs);
}

} // namespace

void qiro::detail::ReadPlainVariant(const QVariant &variant, PlainValue &value)
{
    // A variant made of a type without a value holds that type's default, which is
    // also what each reader gives for a null: both read alike.
    const QMetaType type = variant.metaType();
    // An invalid variant is a definite null. A type other than the wanted one leaves value.got as
    // the caller set it, which tells the caller to convert by the slower way.
    if (!type.isValid()) {
        value.got = PlainValue::Null;
        return;
    }
    switch (value.wanted) {
    case PlainValue::Integer:
        // The type is compared exactly, with no conversion: a qlonglong is not accepted for
        // Integer, even when its number would fit.
        if (type == QMetaType::fromType<int>()) {
            value.integer = *static_cast<const int *>(variant.constData());
            value.got = PlainValue::Integer;
        }
        break;
    case PlainValue::Float:
        if (type == QMetaType::fromType<double>()) {
            value.number = *static_cast<const double *>(variant.constData());
            value.got = PlainValue::Float;
        }
        break;
    case PlainValue::DateTime:
        if (type == QMetaType::fromType<QDateTime>()) {
            *value.dateTime = *static_cast<const QDateTime *>(variant.constData());
            value.got = PlainValue::DateTime;
        }
        break;
    case PlainValue::Text:
        if (type == QMetaType::fromType<QString>()) {
            *value.text = *static_cast<const QString *>(variant.constData());
            value.got = PlainValue::Text;
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------
// Field definitions

QString TFieldDef::TypeName(TFieldType type)
{
    // Indexed by the integer value of TFieldType, so the names must stay in the order of that
    // enumeration. A value past the end of the table reads as ftUnknown.
    static const char *const names[] = {
        "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord",     "ftBoolean", "ftFloat",    "ftCurrency",
        "ftBCD",     "ftDate",   "ftTime",     "ftDateTime", "ftBytes",   "ftVarBytes", "ftAutoInc", "ftBlob",
        "ftMemo",    "ftFixedChar", "ftWideString", "ftLargeint", "ftGuid", "ftWideMemo",
    };
    const int index = int(type);
    if (index < 0 || index >= int(sizeof(names) / sizeof(names[0])))
        return QStringLiteral("ftUnknown");
    return QString::fromLatin1(names[index]);
}

TFieldDef &TFieldDefs::Add(const QString &name, TFieldType dataType, int size, bool required)
{
    // Names are compared without regard to case, so "Id" and "ID" count as the same definition and
    // the second one throws.
    if (IndexOf(name) >= 0)
        throw EDatabaseError(QStringLiteral("A component named %1 already exists").arg(name));
    m_items.emplace_back(name, dataType, size, required);
    return m_items.back();
}

int TFieldDefs::IndexOf(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TFieldDef *TFieldDefs::Find(const QString &name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &m_items[index];
}

// ---------------------------------------------------------------------------------
// Fields

TField::TField(TDataSet *dataSet, const QString &name, TFieldType dataType, int size, TFieldKind kind)
    : m_dataSet(dataSet), m_name(name), m_dataType(dataType), m_size(size), m_kind(kind)
{
}

QVariant TField::Value() const
{
    return m_dataSet->GetFieldValue(this);
}

// Conversion comes before the data set is touched: a value that does not fit the field type throws
// here and leaves the edit buffer as it was.
void TField::SetValue(const QVariant &value)
{
    m_dataSet->SetFieldValue(this, ConvertValue(value));
}

// Text is first fetched without building a QVariant. Types that need formatting skip that route,
// because their stored form is not the text to show. Whatever the quick read cannot deliver goes
// through Value() and the switch on the field type; a null gives an empty string.
QString TField::AsString() const
{
    using qiro::detail::PlainValue;
    const bool formatted = formatsText(m_dataType);
    QString text;
    if (!formatted) {
        // A text of a field whose type needs no formatting comes out as it is stored.
        PlainValue plain(PlainValue::Text);
        plain.text = &text;
        m_dataSet->ReadPlainValue(this, plain);
        if (plain.got == PlainValue::Text || plain.got == PlainValue::Null)
            return text;
    }
    const QVariant v = Value();
    if (!formatted && v.metaType() == QMetaType::fromType<QString>())
        return *static_cast<const QString *>(v.constData());
    if (v.isNull())
        return QString();
    switch (m_dataType) {
    case ftBoolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        // Fifteen significant digits hide the binary rounding tail: the sum 0.1 + 0.2 comes out as
        // 0.3 and not as 0.30000000000000004.
        return QString::number(v.toDouble(), 'g', 15);
    case ftDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case ftTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case ftDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return valueText(v);
    }
}

// Tries the direct read first, then the exact type match on the variant, and converts only when
// both leave the result Unknown. A 64-bit value, for example, is not a plain int and ends in
// toInt(). A null is settled by whichever step recognizes it and raises no error.
int TField::AsInteger() const
{
    using qiro::detail::PlainValue;
    PlainValue plain(PlainValue::Integer);
    m_dataSet->ReadPlainValue(this, plain);
    if (plain.got == PlainValue::Unknown) {
        const QVariant v = Value();
        qiro::detail::ReadPlainVariant(v, plain);
        if (plain.got == PlainValue::Unknown)
            return v.isNull() ? 0 : v.toInt();
    }
    return plain.integer;
}

double TField::AsFloat() const
{
    using qiro::detail::PlainValue;
    PlainValue plain(PlainValue::Float);
    m_dataSet->ReadPlainValue(this, plain);
    if (plain.got == PlainValue::Unknown) {
        const QVariant v = Value();
        qiro::detail::ReadPlainVariant(v, plain);
        if (plain.got == PlainValue::Unknown)
            return v.isNull() ? 0.0 : v.toDouble();
    }
    return plain.number;
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    return v.isNull() ? false : v.toBool();
}

// Both quick reads write through plain.dateTime into the local variable, so it must outlive them.
// A null found there returns the untouched, invalid QDateTime.
QDateTime TField::AsDateTime() const
{
    using qiro::detail::PlainValue;
    QDateTime dateTime;
    PlainValue plain(PlainValue::DateTime);
    plain.dateTime = &dateTime;
    m_dataSet->ReadPlainValue(this, plain);
    if (plain.got != PlainValue::Unknown)
        return dateTime;
    const QVariant v = Value();
    qiro::detail::ReadPlainVariant(v, plain);
    if (plain.got != PlainValue::Unknown)
        return dateTime;
    if (v.isNull())
        return QDateTime();
    // A bare date becomes midnight or the first valid moment of that day; a bare time is placed on
    // 1899-12-30, the same zero day that ZeroValue and ConvertValue use.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

// For the types listed here the variant holds the same C++ type that ConvertValue produces, int
// for the small integers and qlonglong for ftLargeint, so a zero and a stored value compare
// without conversion.
QVariant TField::ZeroValue() const
{
    switch (m_dataType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        return QVariant(0);
    case ftLargeint:
        return QVariant(qlonglong(0));
    case ftBoolean:
        return QVariant(false);
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return QVariant(0.0);
    case ftDate:
        return QVariant(QDate(1899, 12, 30));
    case ftTime:
        return QVariant(QTime(0, 0));
    case ftDateTime:
        return QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
        return QVariant(QByteArray());
    default:
        return QVariant(QString());
    }
}

// Brings any value to the one C++ type a field type is stored as. SetValue relies on it for the
// buffer and FindPosition for comparing keys. Nulls pass as an invalid variant before any check,
// so neither a range nor Required is tested for them here.
QVariant TField::ConvertValue(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const int typeId = value.typeId();
    const bool isFloating = typeId == QMetaType::Double || typeId == QMetaType::Float;
    switch (m_dataType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: {
        bool ok = false;
        qlonglong n = 0;
        if (isFloating) {
            const double d = value.toDouble();
            // llround has no defined result outside the 64-bit range, so infinities, NaN and
            // numbers from 9.2e18 up are refused first; the limit lies just below 2^63, about
            // 9.223e18.
            ok = std::isfinite(d) && std::fabs(d) < 9.2e18;
            // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
            n = ok ? std::llround(d) : 0;
        } else if (typeId == QMetaType::Bool) {
            ok = true;
            n = value.toBool() ? 1 : 0;
        } else if (typeId == QMetaType::QString) {
            // The trimmed text must be a whole number from end to end: " 12 " gives 12, while
            // "12.0" and an empty text throw. Rounding applies to floating point values only.
            n = value.toString().trimmed().toLongLong(&ok);
        } else {
            n = value.toLongLong(&ok);
        }
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value.toString()));
        // The default range is that of 32 bits, for ftInteger and ftAutoInc. ftLargeint returns
        // before the check; for the others the check guarantees that the cast to int below loses
        // nothing. A ftWord field takes 65535 but refuses 65536 and -1.
        qlonglong low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
        if (m_dataType == ftSmallint) {
            low = -32768;
            high = 32767;
        } else if (m_dataType == ftWord) {
            low = 0;
            high = 65535;
        } else if (m_dataType == ftLargeint) {
            return QVariant(n);
        }
        if (n < low || n > high)
            throw EDatabaseError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                     .arg(n)
                                     .arg(m_name)
                                     .arg(low)
                                     .arg(high));
        return QVariant(int(n));
    }
    case ftFloat:
    case ftCurrency:
    case ftBCD: {
        bool ok = false;
        double d = 0;
        if (typeId == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            d = text.toDouble(&ok);
            if (!ok)
                d = qiro::ReadNumberText(text, &ok);
        } else {
            d = value.toDouble(&ok);
        }
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(value.toString()));
        return QVariant(d);
    }
    case ftBoolean: {
        if (typeId == QMetaType::QString) {
            // Only true, false, 1 and 0 are accepted as text, in any case and with surrounding
            // blanks. Other types follow QVariant, where a nonzero number is true.
            const QString text = value.toString().trimmed().toLower();
            if (text == QLatin1String("true") || text == QLatin1String("1"))
                return QVariant(true);
            if (text == QLatin1String("false") || text == QLatin1String("0"))
                return QVariant(false);
            throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(value.toString()));
        }
        return QVariant(value.toBool());
    }
    case ftDate:
    case ftTime:
    case ftDateTime: {
        // Starts invalid and is filled only from a date, a time, a date-time or a text. A plain
        // number therefore stays invalid and throws instead of being read as a day count.
        QDateTime dt;
        if (typeId == QMetaType::QDate)
            dt = value.toDate().startOfDay();
        else if (typeId == QMetaType::QTime)
            dt = QDateTime(QDate(1899, 12, 30), value.toTime());
        else if (typeId == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (typeId == QMetaType::QString)
            dt = parseDateTime(value.toString());
        if (!dt.isValid())
            throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(value.toString()));
        if (m_dataType == ftDate)
            return QVariant(dt.date());
        if (m_dataType == ftTime)
            return QVariant(dt.time());
        return QVariant(dt);
    }
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
        return QVariant(value.toByteArray());
    default:
        if (isTextType(m_dataType) || m_dataType == ftUnknown) {
            QString text = value.toString();
            // Text that is too long is cut silently, not refused. The size counts QChar units, a
            // size of 0 means no limit, and memo and GUID fields are never cut. FindPosition does
            // not convert keys of text fields, so a search key keeps its full length.
            if (m_size > 0 && (m_dataType == ftString || m_dataType == ftFixedChar || m_dataType == ftWideString) &&
                text.size() > m_size)
                text.truncate(m_size);
            return QVariant(text);
        }
        return value;
    }
}

// ---------------------------------------------------------------------------------
// Data set

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // Walks a copy, because the notified links may detach sources. The pointer is cleared before
    // the notification so that a link asking its source finds no data set. The derived part is
    // already gone at this point, so no Internal method may be called here; a derived class has to
    // release its own data in its destructor.
    const QList<TDataSource *> sources = m_dataSources;
    for (TDataSource *source : sources) {
        source->m_dataSet = nullptr;
        source->NotifyActiveChanged();
    }
}

void TDataSet::SetApplicationExceptionHandler(TExceptionHandler handler)
{
    exceptionHandler() = std::move(handler);
}

// Without an installed handler the message goes to the Qt log. The error is passed on by reference
// only, so a handler that needs it later must copy what it wants.
void TDataSet::HandleException(const std::exception &error)
{
    if (exceptionHandler())
        exceptionHandler()(error);
    else
        qWarning("%s", error.what());
}

void TDataSet::SetActive(bool value)
{
    // Setting the current value again does nothing, so the open and close handlers run once per
    // real change.
    if (value == Active())
        return;
    if (value) {
        if (BeforeOpen)
            BeforeOpen(this);
        m_state = dsOpening;
        try {
            InternalOpen();
        } catch (...) {
            // A failed open must leave no trace: the state goes back to inactive and the fields
            // made for this open are dropped, so that the next attempt starts from the persistent
            // ones.
            m_state = dsInactive;
            DestroyDefaultFields();
            throw;
        }
        m_pos = 0;
        m_modified = false;
        m_bof = true;
        // An open data set starts at the first row with m_bof set; with no rows both flags are
        // set, which ends a loop that runs until the end before its first step.
        m_eof = InternalRecordCount() == 0;
        m_calcCacheValid = false;
        m_columnReaderCache.reset();
        m_state = dsBrowse;
        for (TDataSource *source : QList<TDataSource *>(m_dataSources))
            source->NotifyActiveChanged();
        if (AfterOpen)
            AfterOpen(this);
        if (!IsEmpty())
            DoAfterScroll();
    } else {
        if (BeforeClose)
            BeforeClose(this);
        // Closing does not post: an edit in progress is thrown away with the buffer. The state is
        // already inactive when InternalClose runs, so the data set counts as closed even if that
        // call throws; the links are then still told, but AfterClose is skipped.
        m_state = dsInactive;
        m_buffer.clear();
        m_modified = false;
        m_calcCacheValid = false;
        m_columnReaderCache.reset();
        try {
            InternalClose();
        } catch (...) {
            DestroyDefaultFields();
            for (TDataSource *source : QList<TDataSource *>(m_dataSources))
                source->NotifyActiveChanged();
            throw;
        }
        DestroyDefaultFields();
        m_pos = 0;
        m_bof = m_eof = true;
        for (TDataSource *source : QList<TDataSource *>(m_dataSources))
            source->NotifyActiveChanged();
        if (AfterClose)
            AfterClose(this);
    }
}

TField *TDataSet::FindField(const QString &name) const
{
    for (const auto &field : m_fields) {
        if (field->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &name) const
{
    TField *field = FindField(name);
    if (!field)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return field;
}

// Blanks and empty pieces are ignored, so "A; B;" gives two fields and an empty text gives an
// empty list. An unknown name throws through FieldByName.
QList<TField *> TDataSet::GetFieldList(const QString &names) const
{
    QList<TField *> result;
    for (const QString &piece : names.split(QLatin1Char(';'))) {
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            result.append(FieldByName(name));
    }
    return result;
}

TField *TDataSet::AddField(const QString &name, TFieldType dataType, int size, TField::TFieldKind kind)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    if (FindField(name))
        throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    auto field = std::make_unique<TField>(this, name, dataType, size, kind);
    // Marks the field as one that DestroyDefaultFields keeps, so it survives closing and
    // reopening.
    field->m_persistent = true;
    m_fields.push_back(std::move(field));
    ReindexFields();
    return m_fields.back().get();
}

void TDataSet::ClearFields()
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_fields.clear();
}

// One field gives its bare value, any other count gives a list. KeyValueList expects the same
// shape, which lets CalculateFields pass the result straight to Lookup as keys. A list is not null
// as a variant, even when all its entries are.
QVariant TDataSet::FieldValues(const QString &names) const
{
    const QList<TField *> fields = GetFieldList(names);
    if (fields.size() == 1)
        return fields.first()->Value();
    QVariantList values;
    for (TField *field : fields)
        values.append(field->Value());
    return values;
}

// m_index is both the place in m_fields and the column in the record buffers. It has to be
// renumbered after every insertion, removal or reordering, otherwise fields read each other's
// values.
void TDataSet::ReindexFields()
{
    for (int i = 0; i < int(m_fields.size()); ++i)
        m_fields[i]->m_index = i;
}

bool TDataSet::IsCalcKind(const TField *field) const
{
    return field->m_kind == TField::fkCalculated || field->m_kind == TField::fkLookup ||
           field->m_kind == TField::fkInternalCalc;
}

bool TDataSet::HasCalcFields() const
{
    for (const auto &field : m_fields) {
        if (IsCalcKind(field.get()))
            return true;
    }
    return false;
}

// Makes fields and definitions agree. With no data field present, all fields are created from the
// definitions; otherwise the existing fields win, and definitions are only added for data fields
// that lack one. Definitions without a field then stay without one.
void TDataSet::BindFields()
{
    bool hasDataFields = false;
    for (const auto &field : m_fields)
        hasDataFields = hasDataFields || field->IsDataField();
    if (!hasDataFields) {
        CreateFieldsFromDefs();
    } else {
        for (const auto &field : m_fields) {
            if (field->IsDataField() && m_fieldDefs.IndexOf(field->m_name) < 0)
                m_fieldDefs.Add(field->m_name, field->m_dataType, field->m_size, field->Required);
        }
    }
    ReindexFields();
}

void TDataSet::CreateFieldsFromDefs()
{
    std::vector<std::unique_ptr<TField>> created;
    for (int i = 0; i < m_fieldDefs.Count(); ++i) {
        const TFieldDef &def = m_fieldDefs.Items(i);
        auto field = std::make_unique<TField>(this, def.Name, def.DataType, def.Size, TField::fkData);
        field->Required = def.Required;
        created.push_back(std::move(field));
    }
    // Data fields come before the persistent calculated ones.
    for (auto &field : m_fields)
        created.push_back(std::move(field));
    m_fields = std::move(created);
    ReindexFields();
}

void TDataSet::DestroyDefaultFields()
{
    // Destroys the fields that were created automatically, so pointers to them do not outlive the
    // open data set. Persistent fields move up, which is why the indexes are renumbered.
    std::erase_if(m_fields, [](const std::unique_ptr<TField> &field) { return !field->m_persistent; });
    ReindexFields();
}

void TDataSet::SetState(TDataSetState state)
{
    // The event goes out only on a real change of state. SetActive writes m_state directly, since
    // opening and closing are announced through NotifyActiveChanged instead.
    if (m_state == state)
        return;
    m_state = state;
    DataEvent(deUpdateState);
}

void TDataSet::DataEvent(TDataEvent event, qintptr info)
{
    // The listed events leave the stored records as they are; every other event may mean changed
    // data, so the cached calculated row and the column reader are dropped. This happens before
    // the check for disabled controls, so that code running between DisableControls and
    // EnableControls still reads fresh values.
    if (event != deDataSetScroll && event != deUpdateRecord && event != deUpdateState && event != deFieldChange) {
        m_calcCacheValid = false;
        m_columnReaderCache.reset();
    }
    // Events are not queued while controls are disabled; one flag remembers that something
    // happened. deUpdateRecord only asks the controls to hand over their input and changes nothing
    // by itself, so it does not set the flag.
    if (m_disableCount > 0) {
        if (event != deUpdateRecord)
            m_pendingChange = true;
        return;
    }
    if (m_dataSources.isEmpty())
        return;
    // A handler may detach sources: walk a copy, read-only so that it stays shared.
    const QList<TDataSource *> sources = m_dataSources;
    for (TDataSource *source : sources) {
        // A source detached by an earlier handler may already be destroyed, so each pointer is
        // checked against the live list before use.
        if (m_dataSources.contains(source))
            source->Notify(event, info);
    }
}

void TDataSet::DisableControls()
{
    ++m_disableCount;
}

// Calls nest: after two DisableControls only the second EnableControls reports. All events held
// back meanwhile are replaced by a single deDataSetChange, and a surplus call is ignored.
void TDataSet::EnableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingChange) {
        m_pendingChange = false;
        DataEvent(deDataSetChange);
    }
}

void TDataSet::AttachDataSource(TDataSource *source)
{
    if (!m_dataSources.contains(source))
        m_dataSources.append(source);
}

void TDataSet::DetachDataSource(TDataSource *source)
{
    m_dataSources.removeAll(source);
}

void TDataSet::DoBeforeScroll()
{
    if (BeforeScroll)
        BeforeScroll(this);
}

void TDataSet::DoAfterScroll()
{
    if (AfterScroll)
        AfterScroll(this);
}

int TDataSet::RecordCount() const
{
    return Active() ? InternalRecordCount() : 0;
}

void TDataSet::ClampCursor()
{
    const int count = Active() ? InternalRecordCount() : 0;
    if (count == 0) {
        m_pos = 0;
        m_bof = m_eof = true;
        return;
    }
    if (m_pos >= count)
        m_pos = count - 1;
    if (m_pos < 0)
        m_pos = 0;
}

// Clears both end flags even when the position is the first or last row: they record a move that
// hit an end, not the row itself. ClampCursor then sets them again if there are no rows. The
// events are left to the caller.
void TDataSet::SetCursor(int position)
{
    m_pos = position;
    m_bof = m_eof = false;
    ClampCursor();
    m_calcCacheValid = false;
}

static void checkActive(const TDataSet *dataSet)
{
    if (!dataSet->Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::First()
{
    checkActive(this);
    CheckBrowseMode();
    DoBeforeScroll();
    // Read only after CheckBrowseMode and the handler, since posting a pending edit can move the
    // cursor. The scroll event depends on a real move, while the BeforeScroll and AfterScroll
    // handlers run in any case.
    const int old = m_pos;
    m_pos = 0;
    m_bof = true;
    m_eof = InternalRecordCount() == 0;
    if (old != m_pos)
        DataEvent(deDataSetScroll);
    DoAfterScroll();
}

void TDataSet::Last()
{
    checkActive(this);
    CheckBrowseMode();
    DoBeforeScroll();
    const int old = m_pos;
    const int count = InternalRecordCount();
    m_pos = count > 0 ? count - 1 : 0;
    m_eof = true;
    m_bof = count == 0;
    if (old != m_pos)
        DataEvent(deDataSetScroll);
    DoAfterScroll();
}

// Returns the signed distance really moved, which is shorter than asked at either end and 0 for an
// empty data set.
int TDataSet::MoveBy(int distance)
{
    checkActive(this);
    CheckBrowseMode();
    DoBeforeScroll();
    const int count = InternalRecordCount();
    int moved = 0;
    if (count == 0) {
        m_pos = 0;
        m_bof = m_eof = true;
    } else if (distance > 0) {
        // The sum is taken in 64 bits because a very large distance would overflow an int. With 10
        // rows and the cursor at 7, a distance of 5 moves 2 and sets m_eof; a distance of 2 also
        // lands on row 9 but leaves m_eof alone, since the end was reached, not passed.
        if (qint64(m_pos) + distance >= count) {
            moved = count - 1 - m_pos;
            m_pos = count - 1;
            m_eof = true;
        } else {
            moved = distance;
            m_pos += distance;
        }
        // A step that hits the end without moving leaves m_bof as it was, so with a single row
        // both flags can be set at once.
        if (moved > 0)
            m_bof = false;
    } else if (distance < 0) {
        if (qint64(m_pos) + distance < 0) {
            moved = -m_pos;
            m_pos = 0;
            m_bof = true;
        } else {
            moved = distance;
            m_pos += distance;
        }
        if (moved < 0)
            m_eof = false;
    }
    if (moved != 0)
        DataEvent(deDataSetScroll);
    DoAfterScroll();
    return moved;
}

// Counts from 1, and gives -1 for a closed or empty data set. During an insert it is the place the
// new record is meant to take, so after Append on 5 records it is 6.
int TDataSet::RecNo() const
{
    if (!Active())
        return -1;
    if (m_state == dsInsert)
        return m_insertPos + 1;
    if (InternalRecordCount() == 0)
        return -1;
    return m_pos + 1;
}

void TDataSet::SetRecNo(int value)
{
    checkActive(this);
    CheckBrowseMode();
    const int count = InternalRecordCount();
    if (count == 0)
        return;
    // Numbers out of range go to the nearest row instead of failing. If that row is already
    // current, the method ends without handlers or events.
    if (value <= 0)
        value = 1;
    if (value > count)
        value = count;
    if (value == m_pos + 1)
        return;
    DoBeforeScroll();
    SetCursor(value - 1);
    DataEvent(deDataSetScroll);
    DoAfterScroll();
}

int TDataSet::ActivePosition() const
{
    // A redirected read comes first: ValueAt, InternalReadColumn and CalculateFields set
    // m_readPos, and code running inside them must see that row and not the cursor.
    if (m_readPos >= 0)
        return m_readPos;
    if (!Active())
        return -1;
    if (m_state == dsInsert)
        return m_insertPos;
    return InternalRecordCount() == 0 ? -1 : m_pos;
}

// Every move of the cursor starts here, so leaving a changed record posts it and leaving an
// untouched one cancels it. Controls hand over their input first, because that input may be what
// sets m_modified. If Post throws, the exception stops the move and the record stays in editing.
void TDataSet::CheckBrowseMode()
{
    checkActive(this);
    if (m_state == dsEdit || m_state == dsInsert) {
        UpdateRecord();
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::UpdateRecord()
{
    if (m_state == dsEdit || m_state == dsInsert)
        DataEvent(deUpdateRecord);
}

void TDataSet::InternalInitRecord(QVector<QVariant> &buffer)
{
    buffer.fill(QVariant(), FieldCount());
}

void TDataSet::InternalLoadRecord(int position, QVector<QVariant> &buffer) const
{
    buffer.fill(QVariant(), FieldCount());
    for (const auto &field : m_fields) {
        if (field->IsDataField())
            buffer[field->m_index] = InternalGetValue(position, field.get());
    }
    if (HasCalcFields()) {
        // Calculated values are worked out in a separate vector and only their columns are copied,
        // so the data values just loaded into the buffer cannot be disturbed.
        QVector<QVariant> calc(FieldCount());
        CalculateFields(position, calc);
        for (const auto &field : m_fields) {
            if (IsCalcKind(field.get()))
                buffer[field->m_index] = calc[field->m_index];
        }
    }
}

void TDataSet::BeginInsertAppend(bool appending)
{
    checkActive(this);
    CheckBrowseMode();
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    if (BeforeInsert)
        BeforeInsert(this);
    DoBeforeScroll();
    const int count = InternalRecordCount();
    m_appending = appending;
    // An insert goes before the current row, an append after the last one. m_pos itself does not
    // move, so Cancel returns to the row that was current before.
    m_insertPos = appending ? count : (count == 0 ? 0 : m_pos);
    m_buffer = QVector<QVariant>(FieldCount());
    InternalInitRecord(m_buffer);
    // The state has to change before OnNewRecord runs, because SetFieldValue refuses to write
    // outside edit and insert mode.
    SetState(dsInsert);
    if (OnNewRecord)
        OnNewRecord(this);
    // Reset after OnNewRecord, so defaults filled in by the handler do not count as changes: a new
    // record that nobody touches afterwards is cancelled, not posted, by CheckBrowseMode.
    m_modified = false;
    if (HasCalcFields())
        CalculateFields(-1, m_buffer);
    DataEvent(deRecordChange);
    if (AfterInsert)
        AfterInsert(this);
    DoAfterScroll();
}

void TDataSet::Append()
{
    BeginInsertAppend(true);
}

void TDataSet::Insert()
{
    BeginInsertAppend(false);
}

void TDataSet::Edit()
{
    checkActive(this);
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    // There is no record to edit in an empty data set, so editing starts a new one.
    if (InternalRecordCount() == 0) {
        Insert();
        return;
    }
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    if (BeforeEdit)
        BeforeEdit(this);
    // Loaded into a local variable while the state is still browsing, so that reads during loading
    // come from the stored record. If loading throws, neither m_buffer nor the state has changed.
    QVector<QVariant> buffer;
    InternalLoadRecord(m_pos, buffer);
    m_buffer = buffer;
    m_modified = false;
    SetState(dsEdit);
    DataEvent(deRecordChange);
    if (AfterEdit)
        AfterEdit(this);
}

int TDataSet::InsertedRowHint(bool appending, int position) const
{
    const int count = InternalRecordCount();
    // The row where the new record is expected, never negative here. Post treats a negative answer
    // as "not known" and then reports a change of the whole data set instead of one row.
    return appending ? count : qBound(0, position, count);
}

void TDataSet::Post()
{
    checkActive(this);
    // Comes before the state check and BeforePost, so the handler already sees what was typed into
    // the controls. An exception from the handler stops the post with state and buffer intact.
    UpdateRecord();
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    if (BeforePost)
        BeforePost(this);
    if (m_state == dsInsert) {
        // Must be asked before InternalPost, while the count does not yet include the new record;
        // the same row is used for the announcement and for the event after it.
        const int hint = InsertedRowHint(m_appending, m_insertPos);
        if (hint >= 0)
            DataEvent(deRowsAboutToBeInserted, hint);
        TBookmark bookmark;
        try {
            bookmark = InternalPost(true, m_appending, m_insertPos, m_buffer);
        } catch (...) {
            // The controls were told that a row is coming and it did not come, so a full change
            // brings them back in step. State and buffer are kept: the record can be corrected and
            // posted again, or cancelled.
            if (hint >= 0)
                DataEvent(deDataSetChange);
            throw;
        }
        m_buffer.clear();
        m_modified = false;
        SetState(dsBrowse);
        // The cursor follows the new record; a sorted or filtered view may put it
        // anywhere, or hide it.
        const int position = InternalBookmarkPosition(bookmark);
        SetCursor(position >= 0 ? position : m_insertPos);
        if (hint >= 0)
            DataEvent(deRowsInserted, hint);
        else
            DataEvent(deDataSetChange);
    } else {
        // A failure here leaves the record in edit mode, since the buffer is only cleared on the
        // following line.
        InternalPost(false, false, m_pos, m_buffer);
        m_buffer.clear();
        m_modified = false;
        SetState(dsBrowse);
        ClampCursor();
        DataEvent(deRowChanged, m_pos);
    }
    // Runs after the controls have been told and the state is back to browsing, for inserts and
    // edits alike; Delete calls it at the same point.
    InternalChangesPosted();
    if (AfterPost)
        AfterPost(this);
}

void TDataSet::Cancel()
{
    checkActive(this);
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    if (BeforeCancel)
        BeforeCancel(this);
    m_buffer.clear();
    m_modified = false;
    SetState(dsBrowse);
    ClampCursor();
    DataEvent(deRecordChange);
    if (AfterCancel)
        AfterCancel(this);
}

void TDataSet::Delete()
{
    checkActive(this);
    // A new record is not stored yet, so deleting it just cancels the insert; the delete handlers
    // do not run.
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (InternalRecordCount() == 0)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    if (BeforeDelete)
        BeforeDelete(this);
    DoBeforeScroll();
    // Taken after the handlers, which may have moved the cursor. The row index is kept in a local
    // variable because later events can reach code that changes m_pos.
    const int position = m_pos;
    // Changes to the record about to go are dropped without posting them.
    if (m_state == dsEdit) {
        m_buffer.clear();
        m_modified = false;
        SetState(dsBrowse);
    }
    const int hint = DeletedRowHint(position);
    if (hint >= 0)
        DataEvent(deRowsAboutToBeRemoved, hint);
    try {
        InternalDelete(position);
    } catch (...) {
        if (hint >= 0)
            DataEvent(deDataSetChange);
        throw;
    }
    // The same index now holds the following record. When the last one was deleted, ClampCursor
    // steps back: removing row 4 of 5 leaves the cursor on row 3.
    SetCursor(position);
    if (hint >= 0)
        DataEvent(deRowsRemoved, hint);
    else
        DataEvent(deDataSetChange);
    InternalChangesPosted();
    if (AfterDelete)
        AfterDelete(this);
    DoAfterScroll();
}

void TDataSet::AddRecord(const QVariantList &values, bool appending)
{
    BeginInsertAppend(appending);
    try {
        // Values are matched to fields by position. Surplus values are ignored, and a read-only
        // field still uses up its value, so the ones after it stay aligned.
        for (int i = 0; i < values.size() && i < FieldCount(); ++i) {
            TField *field = Fields(i);
            if (!field->ReadOnly)
                field->SetValue(values.at(i));
        }
        Post();
    } catch (...) {
        // Takes the half-filled record back so that the data set is not left in insert mode. If
        // the error came after the record was stored, for example from AfterPost, the state is
        // already browsing and Cancel does nothing.
        Cancel();
        throw;
    }
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    if (BeforeRefresh)
        BeforeRefresh(this);
    InternalRefresh();
    ClampCursor();
    DataEvent(deDataSetChange);
    if (AfterRefresh)
        AfterRefresh(this);
}

TBookmark TDataSet::GetBookmark() const
{
    // A record being inserted has no bookmark yet, since InternalPost is what supplies it.
    if (!Active() || m_state == dsInsert || InternalRecordCount() == 0)
        return std::nullopt;
    return InternalGetBookmark(m_pos);
}

void TDataSet::GotoBookmark(const TBookmark &bookmark)
{
    checkActive(this);
    CheckBrowseMode();
    // Looked up after CheckBrowseMode, because posting may have moved or removed the record. An
    // empty bookmark and one whose record is gone give the same error.
    const int position = bookmark ? InternalBookmarkPosition(bookmark) : -1;
    if (position < 0)
        throw EDatabaseError(QStringLiteral("Record not found"));
    DoBeforeScroll();
    SetCursor(position);
    DataEvent(deDataSetScroll);
    DoAfterScroll();
}

TBookmark TDataSet::BookmarkAt(int position) const
{
    if (!Active() || position < 0 || position >= InternalRecordCount())
        return std::nullopt;
    return InternalGetBookmark(position);
}

int TDataSet::BookmarkPosition(const TBookmark &bookmark) const
{
    return Active() && bookmark ? InternalBookmarkPosition(bookmark) : -1;
}

bool TDataSet::BookmarkValid(const TBookmark &bookmark) const
{
    return Active() && bookmark && InternalBookmarkPosition(bookmark) >= 0;
}

// Orders by bookmark value, not by place in the view. An empty bookmark sorts after any other, and
// two empty ones are equal.
int TDataSet::CompareBookmarks(const TBookmark &a, const TBookmark &b) const
{
    if (!a && !b)
        return 0;
    if (!a)
        return 1;
    if (!b)
        return -1;
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

// Strict about the shape: one field takes a bare value and refuses even a list of one, several
// fields need a list with at least as many entries. Surplus entries are cut off. An empty field
// list throws as well.
QVariantList TDataSet::KeyValueList(int fieldCount, const QVariant &keyValues)
{
    const bool isArray = keyValues.typeId() == QMetaType::QVariantList;
    if (fieldCount < 1 || (fieldCount == 1 && isArray) || (fieldCount > 1 && !isArray) ||
        (fieldCount > 1 && keyValues.toList().size() < fieldCount))
        throw EDatabaseError(QStringLiteral("Key field count and value count does not match"));
    return fieldCount == 1 ? QVariantList{keyValues} : keyValues.toList().mid(0, fieldCount);
}

// Scans all rows from the first and returns the first match, or -1, without moving the cursor.
// Text is compared with outer blanks removed, and loPartialKey accepts a matching beginning, so an
// empty partial key matches the first row. The options have no effect on fields of other types.
int TDataSet::FindPosition(const QString &keyFields, const QVariant &keyValues, TLocateOptions options)
{
    const QList<TField *> fields = GetFieldList(keyFields);
    const QVariantList keys = KeyValueList(int(fields.size()), keyValues);
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const int count = InternalRecordCount();
    for (int position = 0; position < count; ++position) {
        bool match = true;
        for (int i = 0; i < fields.size() && match; ++i) {
            const QVariant value = ValueAt(position, fields[i]);
            if (isTextType(fields[i]->DataType())) {
                const QString text = value.toString().trimmed();
                const QString key = keys[i].toString().trimmed();
                match = (options & loPartialKey) ? text.startsWith(key, cs) : text.compare(key, cs) == 0;
            } else {
                try {
                    // The key is brought to the field's own type first, so the text "42" finds the
                    // integer 42. A key that cannot be converted, such as "abc" for an integer
                    // field, means no match and not an error.
                    match = fields[i]->ConvertValue(keys[i]) == value;
                } catch (const Exception &) {
                    match = false;
                }
            }
        }
        if (match)
            return position;
    }
    return -1;
}

bool TDataSet::Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options)
{
    checkActive(this);
    CheckBrowseMode();
    const int position = FindPosition(keyFields, keyValues, options);
    if (position < 0)
        return false;
    SetRecNo(position + 1);
    return true;
}

// A null key or a closed data set gives a null result without an error. A pending edit in this
// data set is posted or cancelled first, so the search sees stored records only.
QVariant TDataSet::Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    if (keyValues.isNull() || !Active())
        return QVariant();
    CheckBrowseMode();
    const int position = FindPosition(keyFields, keyValues, 0);
    if (position < 0)
        return QVariant();
    // Read the match in place: the current record stays, and no scroll events fire.
    const QList<TField *> fields = GetFieldList(resultFields);
    if (fields.size() == 1)
        return ValueAt(position, fields.first());
    QVariantList values;
    for (TField *field : fields)
        values.append(ValueAt(position, field));
    return values;
}

void qiro::detail::ConvertPlainVariant(const QVariant &variant, PlainValue &value)
{
    ReadPlainVariant(variant, value);
    if (value.got != PlainValue::Unknown)
        return;
    // Null is set in advance, so a failed conversion reads as null. Unlike ReadPlainVariant, this
    // never leaves the result Unknown.
    value.got = PlainValue::Null;
    if (variant.isNull())
        return;
    bool ok = false;
    switch (value.wanted) {
    case PlainValue::Integer:
        value.integer = variant.toInt(&ok);
        if (ok)
            value.got = PlainValue::Integer;
        break;
    case PlainValue::Float:
        value.number = variant.toDouble(&ok);
        if (ok)
            value.got = PlainValue::Float;
        break;
    case PlainValue::DateTime:
        *value.dateTime = variant.toDateTime();
        if (value.dateTime->isValid())
            value.got = PlainValue::DateTime;
        break;
    case PlainValue::Text:
        *value.text = variant.toString();
        value.got = PlainValue::Text;
        break;
    default:
        break;
    }
}

void TDataSet::ReadColumn(const TField *field, qiro::detail::PlainValue &value,
                          const std::function<void(int position)> &each) const
{
    if (!Active() || !field)
        return;
    InternalReadColumn(field, value, each);
}

// The same value object is filled again for every row, so the callback must take what it needs
// before it returns.
void TDataSet::InternalReadColumn(const TField *field, qiro::detail::PlainValue &value,
                                  const std::function<void(int position)> &each) const
{
    const int count = InternalRecordCount();
    for (int position = 0; position < count; ++position) {
        // Has to be reset per row: the answer of the previous row would otherwise look like an
        // answer for this one and suppress the conversion.
        value.got = qiro::detail::PlainValue::Unknown;
        {
            // The redirection ends with the inner block, before the callback runs, so the callback
            // sees the data set at its own cursor again.
            Restore<int> redirect(m_readPos, position);
            ReadPlainValue(field, value);
            if (value.got == qiro::detail::PlainValue::Unknown)
                qiro::detail::ConvertPlainVariant(GetFieldValue(field), value);
        }
        each(position);
    }
}

QVariant TDataSet::ValueAt(int position, const TField *field) const
{
    if (!Active() || !field || position < 0 || position >= InternalRecordCount())
        return QVariant();
    // Redirects the read instead of moving the cursor, so no handler or event fires. A position or
    // field that does not exist gives a null.
    Restore<int> redirect(m_readPos, position);
    return GetFieldValue(field);
}

// Fills the calculated columns of values for one row. A position below 0 means the record being
// edited: data fields are then read from values itself. While the redirections last, SetFieldValue
// sends writes to calculated fields into m_calcTarget, which is how OnCalcFields delivers results
// without edit mode.
void TDataSet::CalculateFields(int position, QVector<QVariant> &values) const
{
    auto *self = const_cast<TDataSet *>(this);
    Restore<TDataSetState> state(m_state, dsCalcFields);
    Restore<int> row(m_readPos, position);
    Restore<const QVector<QVariant> *> buffer(m_readBuffer, position < 0 ? &values : nullptr);
    Restore<QVector<QVariant> *> target(m_calcTarget, &values);
    for (const auto &field : m_fields) {
        if (!IsCalcKind(field.get()))
            continue;
        // Starts from what the derived class supplies for the field, which stays if neither a
        // lookup nor OnCalcFields replaces it.
        if (position >= 0)
            values[field->m_index] = InternalGetValue(position, field.get());
        // Lookups are resolved in field order and before OnCalcFields, so the handler can use
        // their results. The result is cleared first, so that a null key leaves a null and not an
        // old value.
        if (field->m_kind == TField::fkLookup && field->LookupDataSet && field->LookupDataSet != this) {
            values[field->m_index] = QVariant();
            const QVariant keys = FieldValues(field->KeyFields);
            if (!keys.isNull())
                values[field->m_index] =
                    field->LookupDataSet->Lookup(field->LookupKeyFields, keys, field->LookupResultField);
        }
    }
    if (OnCalcFields)
        OnCalcFields(self);
}

// The sources are tried in a fixed order: the row being calculated, a redirected buffer, the
// filter's record reader, a redirected row, the edit buffer, and last the stored record at the
// cursor. Calculations and filters depend on being asked before the edit buffer and the cursor.
QVariant TDataSet::GetFieldValue(const TField *field) const
{
    if (field->m_kind == TField::fkAggregate || field->m_index < 0)
        return QVariant();
    const int index = field->m_index;
    const bool calc = IsCalcKind(field);
    // While a calculation runs, calculated fields give what has been worked out so far. This also
    // keeps OnCalcFields from starting the same calculation again when it reads such a field.
    if (m_calcTarget && calc)
        return m_calcTarget->value(index);
    if (m_readBuffer)
        return m_readBuffer->value(index);
    if (m_state == dsFilter && m_readPos < 0 && m_filterRecordReader)
        return m_filterRecordReader(field);
    int position = m_readPos;
    if (position < 0) {
        if (m_state == dsEdit || m_state == dsInsert)
            return m_buffer.value(index);
        if (!Active() || InternalRecordCount() == 0)
            return QVariant();
        position = m_pos;
    }
    if (calc && !m_calcTarget) {
        // One row is cached, so reading several calculated fields of a record runs OnCalcFields
        // once. The values are worked out in a local vector and the cache is marked valid only
        // afterwards, so an exception cannot leave a half-filled row in it.
        if (!m_calcCacheValid || m_calcCachePos != position) {
            QVector<QVariant> values(FieldCount());
            CalculateFields(position, values);
            m_calcCache = values;
            m_calcCachePos = position;
            m_calcCacheValid = true;
        }
        return m_calcCache.value(index);
    }
    return InternalGetValue(position, field);
}

void TDataSet::SetFieldValue(TField *field, const QVariant &value)
{
    const int index = field->m_index;
    // Results of a calculation go straight to the target: no validation, no events, and the record
    // does not count as modified.
    if (m_calcTarget && IsCalcKind(field)) {
        (*m_calcTarget)[index] = value;
        return;
    }
    if (m_state != dsEdit && m_state != dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (field->ReadOnly)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->m_name));
    if (field->m_kind == TField::fkAggregate || index < 0)
        return;
    // The new value is put in place before OnValidate so that the handler can read it from the
    // field. If the handler throws, the old value returns and m_modified stays as it was.
    const QVariant old = m_buffer.value(index);
    m_buffer[index] = value;
    if (field->OnValidate) {
        try {
            field->OnValidate(field);
        } catch (...) {
            m_buffer[index] = old;
            throw;
        }
    }
    m_modified = true;
    // Only a data field triggers recalculation, and it happens before OnChange, so that handler
    // already sees the new calculated values.
    if (field->IsDataField() && AutoCalcFields && HasCalcFields())
        CalculateFields(-1, m_buffer);
    if (field->OnChange)
        field->OnChange(field);
    DataEvent(deFieldChange, reinterpret_cast<qintptr>(field));
}

// ---------------------------------------------------------------------------------
// Data sources and links

TDataSource::TDataSource() = default;

TDataSource::~TDataSource()
{
    if (m_dataSet)
        m_dataSet->DetachDataSource(this);
    m_dataSet = nullptr;
    const QList<TDataLink *> links = m_links;
    for (TDataLink *link : links) {
        // Links outlive their source: each loses its pointer before it is told, so its destructor
        // will not reach back into this object.
        link->m_source = nullptr;
        link->ActiveChanged();
    }
}

void TDataSource::SetDataSet(TDataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->DetachDataSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->AttachDataSource(this);
    NotifyActiveChanged();
}

void TDataSource::SetEnabled(bool value)
{
    if (m_enabled == value)
        return;
    m_enabled = value;
    NotifyActiveChanged();
}

TDataSet::TDataSetState TDataSource::State() const
{
    // A disabled source reports an inactive data set, which makes its links show nothing and
    // refuse to count as editing.
    return (m_dataSet && m_enabled) ? m_dataSet->State() : TDataSet::dsInactive;
}

// Does not look at m_enabled, because switching a source off is itself one of the changes the
// links must hear about. The list is copied and each link checked again, since a link may remove
// others while it reacts.
void TDataSource::NotifyActiveChanged()
{
    for (TDataLink *link : QList<TDataLink *>(m_links)) {
        if (m_links.contains(link))
            link->ActiveChanged();
    }
    if (OnStateChange)
        OnStateChange(this);
}

void TDataSource::Notify(TDataSet::TDataEvent event, qintptr info)
{
    if (!m_enabled)
        return;
    // The meaning of info depends on the event: a field pointer for deFieldChange, a row number
    // for the row events. It is turned into a pointer only in the first case, and the number is
    // used only in the others.
    TField *field = event == TDataSet::deFieldChange ? reinterpret_cast<TField *>(info) : nullptr;
    for (TDataLink *link : QList<TDataLink *>(m_links)) {
        if (!m_links.contains(link))
            continue;
        const int position = int(info);
        switch (event) {
        case TDataSet::deFieldChange:
            link->RecordChanged(field);
            break;
        case TDataSet::deRecordChange:
            link->RecordChanged(nullptr);
            break;
        case TDataSet::deDataSetChange:
            link->DataSetChanged();
            break;
        case TDataSet::deDataSetScroll:
            link->DataSetScrolled();
            break;
        case TDataSet::deLayoutChange:
            link->LayoutChanged();
            break;
        case TDataSet::deUpdateRecord:
            link->UpdateData();
            break;
        case TDataSet::deUpdateState:
            link->EditingChanged();
            break;
        case TDataSet::deRowsAboutToBeInserted:
            link->RowsAboutToBeInserted(position);
            break;
        case TDataSet::deRowsInserted:
            link->RowsInserted(position);
            break;
        case TDataSet::deRowsAboutToBeRemoved:
            link->RowsAboutToBeRemoved(position);
            break;
        case TDataSet::deRowsRemoved:
            link->RowsRemoved(position);
            break;
        case TDataSet::deRowChanged:
            link->RowChanged(position);
            break;
        }
    }
    // OnDataChange runs once per event, after all links. It is skipped for a request to hand over
    // input and for announcements, where the data has not changed yet; the field is null unless a
    // single field changed.
    switch (event) {
    case TDataSet::deUpdateState:
        if (OnStateChange)
            OnStateChange(this);
        break;
    case TDataSet::deUpdateRecord:
    case TDataSet::deRowsAboutToBeInserted:
    case TDataSet::deRowsAboutToBeRemoved:
        break;
    default:
        if (OnDataChange)
            OnDataChange(this, field);
        break;
    }
}

TDataLink::~TDataLink()
{
    if (m_source)
        m_source->m_links.removeAll(this);
}

void TDataLink::SetDataSource(TDataSource *source)
{
    if (m_source == source)
        return;
    // Leaves the old source before joining the new one, so a link is registered with one source at
    // most and hears each event once.
    if (m_source)
        m_source->m_links.removeAll(this);
    m_source = source;
    if (m_source)
        m_source->m_links.append(this);
    ActiveChanged();
}

bool TDataLink::Active() const
{
    return m_source && m_source->Enabled() && m_source->DataSet() && m_source->DataSet()->Active();
}

bool TDataLink::Editing() const
{
    const TDataSet::TDataSetState state = m_source ? m_source->State() : TDataSet::dsInactive;
    return state == TDataSet::dsEdit || state == TDataSet::dsInsert;
}

TZDataSource::TZDataSource()
{
    // Registers the source in the program-wide list for its whole life. Calling Instance() here
    // also makes sure the list is constructed before the first source is complete, so it is
    // destroyed after a static source.
    TZDataSources::Instance().Add(this);
}

TZDataSource::~TZDataSource()
{
    TZDataSources::Instance().Remove(this);
}

TZDataSources &TZDataSources::Instance()
{
    static TZDataSources instance;
    return instance;
}

void TZDataSources::Add(TZDataSource *source)
{
    // The lock guards the list only, not the sources in it: a pointer handed out by Items or
    // SourcesOf is not kept alive by it.
    QMutexLocker lock(&m_mutex);
    if (!m_items.contains(source))
        m_items.append(source);
}

void TZDataSources::Remove(TZDataSource *source)
{
    QMutexLocker lock(&m_mutex);
    m_items.removeAll(source);
}

int TZDataSources::Count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_items.size());
}

TZDataSource *TZDataSources::Items(int index) const
{
    QMutexLocker lock(&m_mutex);
    // An index out of range gives a null pointer. That can happen even after asking Count(),
    // because the lock is released between the two calls.
    return m_items.value(index);
}

// Returns a list of its own, so the caller can walk it without the lock. A null data set finds the
// sources that have none assigned.
QList<TZDataSource *> TZDataSources::SourcesOf(const TDataSet *dataSet) const
{
    QMutexLocker lock(&m_mutex);
    QList<TZDataSource *> result;
    for (TZDataSource *source : m_items) {
        if (source->DataSet() == dataSet)
            result.append(source);
    }
    return result;
}
