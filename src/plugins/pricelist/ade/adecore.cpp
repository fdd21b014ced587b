/*
 * Implements the object model of the framework: values with field rules, objects built from
 * logical tables, references between them, arrays, and the data space that owns and indexes it
 * all. A class's make function runs the second construction step, in which SetupObject creates the
 * fields; the data space then files the object under a new ID. A changed field value goes to its
 * owner, which applies the field rules, marks itself modified and, for name fields, rebuilds its
 * name, the index entry and the names of its referrers. Each linked reference is listed in its
 * target's referrers, and both ends must be kept in step. Loading and storing walk the references
 * here and leave the actual data access to the attached environment.
 */
#include "plugins/pricelist/ade/adecore.h"

#include "base/sessionlocale.h"
#include "plugins/pricelist/ade/adesystbl.h"
#include "plugins/pricelist/ade/adetrace.h"

#include <QCollator>
#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <cmath>

namespace ade {

// Classes with a null maker cannot be created through the data space; CreateObject and NewObjectOf
// answer them with error 11.
ADE_DEFINE_CLASS(TCustomDataObject, TADRoot, nullptr)
ADE_DEFINE_CLASS(TDataObject, TCustomDataObject, &MakeDataObject<TDataObject>)
ADE_DEFINE_CLASS(TADObject, TCustomDataObject, &MakeADObject<TADObject>)
ADE_DEFINE_CLASS(TADReference, TDataObject, &MakeDataObject<TADReference>)
ADE_DEFINE_CLASS(TADR_MasterDetail, TADReference, &MakeDataObject<TADR_MasterDetail>)
ADE_DEFINE_CLASS(TADR_Filter, TADR_MasterDetail, &MakeDataObject<TADR_Filter>)
ADE_DEFINE_CLASS(TADR_MoreToThis, TADReference, &MakeDataObject<TADR_MoreToThis>)
ADE_DEFINE_CLASS(TADArray, TADObject, &MakeADObject<TADArray>)
ADE_DEFINE_CLASS(TADLogicalField, TADRoot, nullptr)
ADE_DEFINE_CLASS(TADLogicalTable, TADRoot, nullptr)
ADE_DEFINE_CLASS(TADEnvironment, TADRoot, nullptr)
ADE_DEFINE_CLASS(TActiveDataSpace, TADRoot, nullptr)

// ---- texts and values -------------------------------------------------------------------------

QString FieldFlagsText(quint16 flags)
{
    // The position of a name is its bit number, so the order must follow the flag values. 0x101
    // has bits 0 and 8 set and gives [ffKey,ffName]; 0 gives [].
    static const char *const names[] = {"ffKey",      "ffReference",   "ffArray",  "ffFilter",
                                        "ffExternal", "ffCalculated",  "ffPostProcess", "ffMaster",
                                        "ffName",     "ffNotCompared", "ffNotStored"};
    QStringList parts;
    for (int i = 0; i < 11; ++i)
        if (flags & (1u << i))
            parts << QString::fromLatin1(names[i]);
    return QStringLiteral("[%1]").arg(parts.join(QLatin1Char(',')));
}

QString FieldTypeText(int type)
{
    // The type number is the index into this list; a number outside 0 to 6 gives a null string.
    static const char *const names[] = {"lfVariant",    "lfString",  "lfFloat",  "lfInteger",
                                        "lfDateTime",   "lfBoolean", "lfComplex"};
    return type >= 0 && type <= 6 ? QString::fromLatin1(names[type]) : QString();
}

QString StateText(int state)
{
    // An object still under construction has no name of its own here and shows as unknown.
    switch (state) {
    case dsEmpty: return QStringLiteral("dsEmpty");
    case dsNew: return QStringLiteral("dsNew");
    case dsExsisting: return QStringLiteral("dsExsisting");
    case dsUpdated: return QStringLiteral("dsUpdated");
    default: return QStringLiteral("unknown");
    }
}

int LocaleCompare(const QString &a, const QString &b)
{
    // The result is brought down to -1, 0 or 1, and 0 is returned for identical texts only. If the
    // collator holds "a" and "A" equal, the plain comparison decides and gives 1. The object
    // indexes rely on this to keep such keys apart in their binary search.
    const int r = qiro::SessionCollator().compare(a, b);
    if (r != 0 || a == b)
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    // Texts the locale holds equal but that differ are still two keys.
    const int plain = QString::compare(a, b);
    return plain < 0 ? -1 : 1;
}

namespace {
bool IsNumber(const QVariant &v)
{
    // Booleans count as numbers, so VariantEquals holds True equal to 1.
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::UChar: case QMetaType::SChar: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}
bool IsFloat(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}
} // namespace

// Null reads as 0. Text is trimmed and must use a decimal point: " 2.5 " gives 2.5, while "2,5" or
// an empty text throws EVariantError.
double VariantToFloat(const QVariant &v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QDateTime) {
        // Days since 30 December 1899, as the stored date values count.
        const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
        // Parts of a day become the fraction: noon on 31 December 1899 gives 1.5.
        return double(base.msecsTo(v.toDateTime())) / 86400000.0;
    }
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok)
        throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (Double)")
                                .arg(QString::fromLatin1(v.typeName())));
    return d;
}

// Null equals only null, not 0. As soon as one side is a number both are compared as numbers, so 5
// equals "5", and a text that is no number throws. Two texts are compared as they are, so "5" and
// "5.0" differ.
bool VariantEquals(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (IsNumber(a) || IsNumber(b))
        return VariantToFloat(a) == VariantToFloat(b);
    return a.toString() == b.toString();
}

// ---- data objects -----------------------------------------------------------------------------

TCustomDataObject::~TCustomDataObject()
{
    // In a base destructor ClassType no longer reaches the derived class, so the class noted in
    // Create is used for the trace.
    const TADClass &cls = m_madeAs ? *m_madeAs : ClassType();
    TraceCallOf(tkDestructor, cls.Name(), this, cls.size, "Destroy", "()");
}

void TCustomDataObject::Create(TActiveDataSpace *space)
{
    // Second construction step, called after the C++ constructor; only then does ClassType give
    // the real class.
    m_madeAs = &ClassType();
    TraceCall(tkConstructor, this, "Create", "( ADataSpace: TActiveDataSpace )");
    m_space = space;
    // Nothing works without a data space, so a null one is refused with error 4.
    if (!space)
        throw EADECoreError(this, ClassName(), 4);
    m_field = nullptr;
    // A new value is 0, not null.
    m_data = 0;
    for (int &f : m_flags)
        f = 0;
    m_locked = false;
    m_assigned = false;
}

// Copies the value only between data objects of the same logical index. In all other cases, a null
// destination included, nothing happens and no error is raised.
void TCustomDataObject::AssignTo(TCustomDataObject *dest)
{
    if (dest && dest->m_field && m_field && dest->m_field->Index() == m_field->Index())
        dest->SetData(GetData());
}

void TCustomDataObject::Clear()
{
    // Writes the value directly: no field rules run and the owner is not told.
    m_data = 0;
    m_assigned = false;
}

QVariant TCustomDataObject::GetData()
{
    TraceCall(tkProperty, this, "GetData", "(): variant");
    // A calculated field is worked out afresh on every read, and the stored copy is overwritten.
    // Reading the raw value instead would give the result of the last GetData.
    if (m_field && m_field->Has(ffCalculated) && m_owner)
        m_data = m_owner->GetCalculatedValue(m_field->Index());
    return m_data;
}

void TCustomDataObject::ChangeData(const QVariant &value)
{
    TraceCall(tkMethod, this, "ChangeData", "( AData: Variant )");
    const bool allowNull = m_field && m_field->Def().AllowNull;
    // Null survives only where the field definition allows it; otherwise, and also without a
    // logical field, it turns into 0.
    m_data = value.isNull() ? (allowNull ? QVariant() : QVariant(0)) : value;
    m_assigned = true;
    // The owner applies the field rules at this point and may rewrite the value just stored.
    if (m_owner)
        m_owner->DataChanged(this);
}

void TCustomDataObject::SetData(const QVariant &value)
{
    // AcceptChange has the last word: a locked reference, for example, refuses, and the old value
    // comes back. The owner is told a second time so that its name is built from the value that
    // finally stands.
    const QVariant old = m_data;
    ChangeData(value);
    if (!AcceptChange())
        m_data = old;
    if (m_owner)
        m_owner->DataChanged(this);
}

// This text also goes into object names and index keys, so a changed format changes what lookups
// find.
QString TCustomDataObject::GetAsString()
{
    const QVariant v = GetData();
    if (v.isNull())
        return QString();
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads as 0.3.
    if (IsFloat(v))
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char(','), QLatin1Char('.'));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    return v.toString();
}

double TCustomDataObject::GetAsFloat()
{
    return VariantToFloat(GetData());
}

qint64 TCustomDataObject::GetAsInteger()
{
    const QVariant v = GetData();
    if (v.isNull())
        return 0;
    // Fractions are rounded, not cut, and in the default rounding mode halves go to the even
    // number: 2.5 gives 2 and 3.5 gives 4. Texts take the same way, so one that is no number
    // throws.
    if (IsFloat(v) || v.typeId() == QMetaType::QString)
        return qint64(std::nearbyint(VariantToFloat(v)));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // Types without a direct integer form are tried as a float.
    if (!ok)
        return qint64(std::nearbyint(VariantToFloat(v)));
    return n;
}

// Brings the stored value into the form its definition asks for, writing it directly so that the
// owner is not told again. False comes back only for an integer field whose value cannot be read.
bool TCustomDataObject::ApplyFieldRules()
{
    if (!m_field)
        return true;
    const TLogFieldDef &def = m_field->Def();
    if (m_data.isNull() && def.AllowNull)
        return true;
    switch (def.FieldType) {
    case lfString: {
        // The text is cut to size first and trimmed afterwards, so leading blanks use up room:
        // with size 5, "  abcdef" becomes "  abc" and then "abc". All characters up to the blank
        // are trimmed, control characters included.
        QString s = m_data.isNull() ? QString() : m_data.toString();
        if (def.Size > 0 && s.size() > def.Size)
            s.truncate(def.Size);
        qsizetype from = 0, to = s.size();
        while (from < to && s.at(from).unicode() <= ' ')
            ++from;
        while (to > from && s.at(to - 1).unicode() <= ' ')
            --to;
        m_data = s.mid(from, to - from);
        return true;
    }
    case lfFloat:
        // Decimals of -1 switches rounding off. With 2 decimals the factor is 100, and 2.346
        // becomes 234.6, then 235, then 2.35. An unreadable value becomes 0 and still counts as
        // accepted, unlike in an integer field.
        if (def.Decimals != -1) {
            try {
                const double f = std::nearbyint(std::pow(10.0, def.Decimals));
                m_data = std::nearbyint(VariantToFloat(m_data) * f) / f;
                if (m_data.isNull())
                    m_data = 0;
            } catch (const EVariantError &) {
                m_data = 0;
            }
        }
        return true;
    case lfInteger:
        try {
            // Null is sent the same way as unreadable text: the value becomes 0 and the rule
            // reports failure.
            if (m_data.isNull())
                throw EVariantError(QStringLiteral("Null"));
            m_data = qint64(std::nearbyint(VariantToFloat(m_data)));
            return true;
        } catch (const EVariantError &) {
            m_data = 0;
            return false;
        }
    default:
        return true;
    }
}

// ---- field lists ------------------------------------------------------------------------------

int TDataObjectList::FindField(int logicalIndex) const
{
    // Gives the position in the list, which is not the logical index: the key field is held by the
    // object itself and is not in the list. With key 0 and fields 1 and 2, logical index 1 is at
    // position 0.
    for (int i = 0; i < Count(); ++i)
        if (At(i)->LogicalField() && At(i)->LogicalField()->Index() == logicalIndex)
            return i;
    return -1;
}

int TDataObjectList::IndexOfField(int logicalIndex) const
{
    // The strict form of FindField: a missing field is error 9, not -1.
    const int i = FindField(logicalIndex);
    if (i < 0)
        throw EADECoreError(nullptr, QString::number(logicalIndex), 9);
    return i;
}

TCustomDataObject *TDataObjectList::FieldByIndex(int logicalIndex) const
{
    return At(IndexOfField(logicalIndex));
}

int TDataObjectList::IndexOfClass(const TADClass &adoClass) const
{
    // Compares the declared class for identity, so a field declared for a parent or a descendant
    // does not match. The first match wins, and none is error 5.
    for (int i = 0; i < Count(); ++i)
        if (At(i)->LogicalField() && At(i)->LogicalField()->Def().ADOClass == &adoClass)
            return i;
    throw EADECoreError(nullptr, adoClass.Name(), 5);
}

TADReference *TDataObjectList::RefByClass(const TADClass &adoClass) const
{
    auto *ref = dynamic_cast<TADReference *>(At(IndexOfClass(adoClass)));
    if (!ref)
        throw EADECoreError(nullptr, adoClass.Name(), 5);
    return ref;
}

TADReference *TDataObjectList::RefByIndex(int logicalIndex) const
{
    // A missing field and a field that is no reference end in the same error 5.
    const int i = FindField(logicalIndex);
    auto *ref = i < 0 ? nullptr : dynamic_cast<TADReference *>(At(i));
    if (!ref)
        throw EADECoreError(nullptr, QString::number(logicalIndex), 5);
    return ref;
}

TADReference *TDataObjectList::FilterRef() const
{
    // The first filter reference in field order is taken; a table without one raises error 10.
    for (int i = 0; i < Count(); ++i)
        if (auto *ref = dynamic_cast<TADR_Filter *>(At(i)))
            return ref;
    throw EADECoreError(nullptr, QString(), 10);
}

void TDataObjectList::DetachRefs()
{
    for (int i = 0; i < Count(); ++i)
        if (auto *ref = dynamic_cast<TADReference *>(At(i)))
            ref->Unlink();
}

// ---- objects ----------------------------------------------------------------------------------

void PostObjectMessage(TADObject *obj, quint32 code, int param)
{
    // Without a data space or a post office the message is dropped silently. The callers here pass
    // 0 before a step and 1 after it.
    TActiveDataSpace *space = obj->DataSpace();
    if (!space || !space->PostOffice())
        return;
    TADObjectMessage m;
    m.Code = code;
    m.Param = param;
    m.Sender = obj;
    m.Office = space->PostOffice();
    m.DataSpace = space;
    space->PostOffice()->Deliver(m);
}

namespace {
// An object's fields and its referrers are the framework's field lists in the trace.
void TraceFieldList(TraceKind kind, const void *list, std::size_t size)
{
    if (kind == tkConstructor)
        TraceCallOf(kind, QStringLiteral("TDataObjectList"), list, size, "Create", "( AOwnsObjects: Boolean )");
    else
        TraceCallOf(kind, QStringLiteral("TDataObjectList"), list, size, "Destroy", "");
}
} // namespace

TADObject::~TADObject()
{
    TActiveDataSpace *space = DataSpace();
    // While the data space is being cleared, referrers may already be freed and the lists are
    // already empty, so nothing outside this object may be touched. Otherwise each reference to
    // this object is unlinked first, or it would be left pointing at freed memory.
    if (space && !space->Clearing()) {
        for (TADReference *ref : std::as_const(m_referrers))
            ref->Unlink();
        space->m_nameIndex.Unindex(this);
        space->m_idIndex.Unindex(this);
        space->m_objects.removeOne(this);
    }
    m_referrers.clear();
    TraceFieldList(tkDestructor, &m_referrers, sizeof(m_referrers));
    // Freeing the fields also takes their references out of the referrers of the objects they
    // point at.
    m_fields.Clear();
    TraceFieldList(tkDestructor, &m_fields, sizeof(m_fields));
    SetRawData(QVariant());
}

void TADObject::_Create(TActiveDataSpace *space)
{
    // The order matters: Create supplies the data space that everything after it uses, and the
    // constructing state tells calculated fields that their sources may be absent. SetupObject
    // builds the fields, and only then can the name be formed. The ID is still 0 here; FileNew
    // gives the real one later.
    Create(space);
    m_state = dsConstructing;
    TraceCall(tkConstructor, this, "_Create", "( ADataSpace: TActiveDataSpace; Dummy: integer = 0 );");
    TraceFieldList(tkConstructor, &m_fields, sizeof(m_fields));
    TraceFieldList(tkConstructor, &m_referrers, sizeof(m_referrers));
    m_table = nullptr;
    m_objectLock = false;
    PostObjectMessage(this, msg::CREATE_OBJECT, 0);
    space->SetupObject(this);
    AcceptChange();
    RebuildName();
}

void TADObject::AfterCreate()
{
    // A hook that NewObjectOf runs. CreateObject files the object directly, so the extra setup of
    // an overriding class does not happen there.
    DataSpace()->FileNew(this);
}

void TADObject::AssignTo(TCustomDataObject *dest)
{
    auto *other = dynamic_cast<TADObject *>(dest);
    // Both objects must belong to the same logical table; otherwise nothing is copied. The base
    // call copies the object's own value, and the fields follow by position.
    if (!other || !other->m_table || !m_table || other->m_table->Index() != m_table->Index())
        return;
    TCustomDataObject::AssignTo(dest);
    const int n = std::min(m_fields.Count(), other->m_fields.Count());
    for (int i = 0; i < n; ++i)
        m_fields.At(i)->AssignTo(other->m_fields.At(i));
}

void TADObject::SetLocked(bool value)
{
    m_objectLock = value;
    // The fields follow the object's data-object lock, not the object lock just stored.
    for (int i = 0; i < m_fields.Count(); ++i)
        m_fields.At(i)->SetLocked(Locked());
}

bool TADObject::AcceptChange()
{
    // A new ID is first copied into every reference that points here and then into the ID index,
    // so links and lookups keep matching. An object accepts each change.
    for (TADReference *ref : std::as_const(m_referrers))
        ref->RefreshValue();
    if (DataSpace())
        DataSpace()->m_idIndex.Reindex(this);
    return true;
}

void TADObject::SetModified()
{
    // Empty becomes new and loaded becomes updated. Other states stay, so changes during
    // construction do not mark the object. StoreObject goes by this state.
    if (m_state == dsEmpty)
        m_state = dsNew;
    else if (m_state == dsExsisting)
        m_state = dsUpdated;
}

void TADObject::DataChanged(TCustomDataObject *field)
{
    SetModified();
    // The rules run before the name is built, so the name holds the cut or rounded value.
    field->ApplyFieldRules();
    if (field->LogicalField() && field->LogicalField()->Has(ffName))
        RebuildName();
}

QVariant TADObject::GetCalculatedValue(int)
{
    return 0;
}

void TADObject::DestroyAll()
{
    // Frees this object together with all that can be reached over linked references; the object
    // must not be used after the call. The set keeps cycles from being walked twice.
    QSet<TADObject *> visited;
    DestroyAllInner(visited);
}

void TADObject::DestroyAllInner(QSet<TADObject *> &visited)
{
    visited.insert(this);
    // Read each target when its turn comes: freeing one target detaches the references of
    // the others that pointed at it.
    for (int i = 0; i < m_fields.Count(); ++i) {
        auto *ref = dynamic_cast<TADReference *>(m_fields.At(i));
        if (ref && ref->Target() && !visited.contains(ref->Target()))
            ref->Target()->DestroyAllInner(visited);
    }
    delete this;
}

void TADObject::Load(bool loadRefs)
{
    TraceCall(tkMethod, this, "Load", "(ALoadRefs:  boolean = true )");
    DataSpace()->LoadObject(this, loadRefs);
}

void TADObject::Store()
{
    TraceCall(tkMethod, this, "Store", "()");
    DataSpace()->StoreObject(this);
}

void TADObject::Remove()
{
    TraceCall(tkMethod, this, "Remove", "()");
    DataSpace()->RemoveObject(this);
}

void TADObject::ApplyAllFieldRules()
{
    for (int i = 0; i < m_fields.Count(); ++i)
        m_fields.At(i)->ApplyFieldRules();
}

void TADObject::RebuildName()
{
    // Names made of each other's names would rebuild without end.
    if (m_renaming)
        return;
    m_renaming = true;
    m_name.clear();
    for (int i = 0; i < m_fields.Count(); ++i) {
        TCustomDataObject *f = m_fields.At(i);
        if (!f->LogicalField() || !f->LogicalField()->Has(ffName))
            continue;
        if (auto *ref = dynamic_cast<TADReference *>(f)) {
            // An unlinked reference adds nothing, not even the blank.
            if (ref->RefAssigned())
                m_name += ref->Target()->ObjectName() + QLatin1Char(' ');
        } else {
            m_name += f->GetAsString() + QLatin1Char(' ');
        }
    }
    // The index is updated before the referrers hear of the change, so a lookup made while they
    // rename finds the new name.
    if (DataSpace())
        DataSpace()->m_nameIndex.Reindex(this);
    // A copy is walked, so changes to the list during the renaming do not disturb the loop.
    const QList<TADReference *> referrers = m_referrers;
    for (TADReference *ref : referrers)
        ref->NameChanged();
    m_renaming = false;
}

bool TADObject::AllRefsAssigned() const
{
    // An object without references counts as complete.
    for (int i = 0; i < m_fields.Count(); ++i)
        if (auto *ref = dynamic_cast<TADReference *>(m_fields.At(i)); ref && !ref->RefAssigned())
            return false;
    return true;
}

bool TADObject::RefsAssigned(const QList<TADReference *> &refs)
{
    for (TADReference *ref : refs)
        if (!ref->RefAssigned())
            return false;
    return true;
}

// ---- references -------------------------------------------------------------------------------

TADReference::~TADReference()
{
    // During a clear the target may already be gone, so its referrers are left alone.
    if (m_target && DataSpace() && !DataSpace()->Clearing())
        m_target->Referrers().removeOne(this);
}

bool TADReference::AcceptChange()
{
    // A new value may mean another target, so the link is looked up again. False for a locked
    // reference makes SetData put the old value back.
    GetRefObject();
    return !Locked();
}

void TADReference::Create(TActiveDataSpace *space)
{
    TDataObject::Create(space);
    m_target = nullptr;
}

void TADReference::Clear()
{
    TDataObject::Clear();
    // The value alone is not enough: the link and the entry in the target's referrers must go as
    // well.
    SetRefObject(nullptr);
}

bool TADReference::GetRefObject()
{
    // The plain reference points at its own owner. False tells the caller that no object was
    // looked up; the derived classes do a real search.
    m_target = Owner();
    return false;
}

TADLogicalField *TADReference::GetRefObjField()
{
    return Owner() && Owner()->LogicalTable() ? Owner()->LogicalTable()->KeyField() : nullptr;
}

bool TADReference::BaseInitRef()
{
    TraceCall(tkMethod, this, "InitRef", "()");
    // True means there is nothing to load: the value is empty or the object is already in the data
    // space. False means a new object was made that has only its ID, and the caller has to load
    // it.
    if (RawData().isNull() || GetRefObject())
        return true;
    TADObject *obj = DataSpace()->CreateObject(TargetClass());
    // The ID must be set before linking, because SetRefObject copies the target's value into this
    // reference. In the other order the reference would take the fresh number from FileNew.
    obj->SetID(RawData());
    SetRefObject(obj);
    return false;
}

bool TADReference::InitRef()
{
    return BaseInitRef();
}

void TADReference::RefreshValue()
{
    // Called by the target when its ID changes. The raw value is written so that the owner is
    // neither marked as modified nor renamed.
    if (m_target)
        SetRawData(m_target->RawData());
}

void TADReference::NameChanged()
{
    // Only a reference that is part of its owner's name passes the change on.
    if (LogicalField() && LogicalField()->Has(ffName) && Owner())
        Owner()->RebuildName();
}

TADObject *TADReference::RefObject()
{
    // Looks the target up on first need; as long as none is found, each call tries again.
    if (!m_target)
        GetRefObject();
    return m_target;
}

const TADClass *TADReference::TargetClass() const
{
    // A linked target gives its real class, which may be a descendant of the declared one.
    if (m_target)
        return &m_target->ClassType();
    return LogicalField() ? LogicalField()->Def().ADOClass : nullptr;
}

void TADReference::SetRefObject(TADObject *obj)
{
    const TADClass *allowed = LogicalField() ? LogicalField()->Def().ADOClass : nullptr;
    // An object of the wrong class, a field without a declared class and a locked reference are
    // refused silently. A caller that must know has to check the link afterwards.
    if ((obj && (!allowed || !obj->InheritsFrom(*allowed))) || Locked())
        return;
    // The old target forgets this reference first, so the entry appears once even when the same
    // object is set again.
    if (m_target)
        m_target->Referrers().removeOne(this);
    m_target = obj;
    if (obj) {
        // The reference stores the target's ID. The owner is then told, which marks it as modified
        // and rebuilds its name if the field is part of it.
        SetRawData(obj->GetData());
        if (Owner())
            Owner()->DataChanged(this);
        obj->Referrers().append(this);
    } else {
        // Unlinking empties the value as well, and the owner is not told.
        SetRawData(QVariant());
    }
}

bool TADR_MasterDetail::GetRefObject()
{
    if (RawData().isNull())
        return false;
    // Searches only among objects already in the data space; nothing is loaded. The declared class
    // must match the object's class exactly.
    TADObject *found = DataSpace()->FindByID(LogicalField() ? LogicalField()->Def().ADOClass : nullptr, RawData());
    if (!found)
        return false;
    SetRefObject(found);
    return true;
}

TADLogicalField *TADR_MasterDetail::GetRefObjField()
{
    TADLogicalTable *table = DataSpace()->TableOfClass(TargetClass());
    return table ? table->KeyField() : nullptr;
}

bool TADR_MoreToThis::GetRefObject()
{
    if (!Owner())
        return false;
    // The search uses the owner's ID, not a value of the reference itself: what it points at
    // shares its ID with the owner.
    TADObject *found = DataSpace()->FindByID(TargetClass(), Owner()->RawData());
    if (!found)
        return false;
    SetRefObject(found);
    return true;
}

bool TADR_MoreToThis::InitRef()
{
    // Adds to the base step the filter that a new detail array needs. False makes LoadReferences
    // load the array afterwards.
    if (BaseInitRef())
        return true;
    auto *arr = dynamic_cast<TADArray *>(Target());
    if (!arr || !Owner())
        return false;
    TActiveDataSpace *space = DataSpace();
    TADObject *filter = space->CreateObject(arr->FilterRef()->TargetClass());
    // The filter gets the negated owner ID: owner 7 gives filter -7, which keeps it apart from an
    // object of that class with ID 7. Its reference to the owner then selects the items that
    // belong to it.
    filter->SetID(-Owner()->GetAsInteger());
    filter->Fields().RefByClass(Owner()->ClassType())->SetRefObject(Owner());
    // The array takes the owner's ID, so the next GetRefObject finds it and makes no second one.
    arr->SetID(Owner()->GetData());
    arr->SetFilter(filter);
    return false;
}

// ---- arrays -----------------------------------------------------------------------------------

void TADArray::_Create(TActiveDataSpace *space)
{
    m_items.clear();
    TADObject::_Create(space);
    // An array depends on its table for the filter and name fields, so a missing one is an error
    // here, while a plain object would just stay without fields.
    if (!LogicalTable())
        throw EADECoreError(this, QString(), 10);
    m_filterRef = Fields().FilterRef();
    m_nameField = Fields().FieldByIndex(1);
    // Until SetName is called the name may follow the filter. The ID is still 0 here, so the first
    // name is "Array 0".
    m_nameFixed = false;
    m_nameField->SetAsString(QStringLiteral("Array %1").arg(GetAsString()));
}

QVariant TADArray::GetCalculatedValue(int fieldIndex)
{
    // Field 2 of an array is its item count, worked out on each read.
    if (fieldIndex == 2)
        return Count();
    return TADObject::GetCalculatedValue(fieldIndex);
}

void TADArray::Load(bool loadRefs)
{
    TraceCall(tkMethod, this, "Load", "( ALoadRefs: boolean = true )");
    DataSpace()->LoadArray(this, loadRefs);
}

void TADArray::Store()
{
    TraceCall(tkMethod, this, "Store", "()");
    DataSpace()->StoreArray(this);
}

void TADArray::Remove()
{
    TraceCall(tkMethod, this, "Remove", "()");
    DataSpace()->RemoveArray(this);
}

void TADArray::AppendTo(TADArray *other) const
{
    // Only pointers are added; both arrays then share the same objects.
    if (other)
        other->m_items.append(m_items);
}

void TADArray::FreeItems()
{
    // The list is emptied before the first delete, so nothing that runs during the freeing meets a
    // dead item in it.
    const QList<TADObject *> items = m_items;
    m_items.clear();
    for (TADObject *item : items)
        delete item;
}

void TADArray::SetName(const QString &s)
{
    m_nameField->SetAsString(s);
    // From now on SetFilter leaves the name alone.
    m_nameFixed = true;
}

TADObject *TADArray::GetFilter()
{
    return m_filterRef ? m_filterRef->RefObject() : nullptr;
}

void TADArray::SetFilter(TADObject *filter)
{
    m_filterRef->SetRefObject(filter);
    // A filter object always carries a negative or zero ID: 7 becomes -7, while -7 and 0 stay as
    // they are.
    if (m_filterRef->RefAssigned() && m_filterRef->Target()->GetAsInteger() > 0)
        m_filterRef->Target()->SetID(-m_filterRef->Target()->GetAsInteger());
    if (m_nameFixed)
        return;
    if (m_filterRef->RefAssigned())
        m_nameField->SetAsString(
            QStringLiteral("Array of %1 %2").arg(m_filterRef->Target()->ClassName(), GetAsString()));
    else
        m_nameField->SetAsString(QStringLiteral("Array %1").arg(GetAsString()));
}

TADObject *TADArray::FindItem(int fieldIndex, const QVariant &value) const
{
    const TADClass *lastClass = nullptr;
    int pos = -1;
    for (TADObject *item : m_items) {
        // The field position is worked out again only when the class changes, which saves a search
        // per item in arrays of one class.
        if (&item->ClassType() != lastClass) {
            lastClass = &item->ClassType();
            pos = item->Fields().FindField(fieldIndex);
        }
        // An item whose class lacks the field ends the whole search, even if later items have it.
        if (pos < 0)
            return nullptr;
        try {
            if (VariantEquals(item->Fields().At(pos)->GetData(), value))
                return item;
        } catch (const EVariantError &) {
            // A value that does not compare is not the one sought.
        }
    }
    return nullptr;
}

void TADArray::Sort(int kind)
{
    // Kind 0 sorts by ID, 1 by name and 2 by the objects' own comparison; for other numbers all
    // items rank as equal.
    CompareFn compare;
    switch (kind) {
    case 0:
        compare = [](TADObject *a, TADObject *b) {
            TADLogicalField *key = a->LogicalField();
            if (key && (key->Def().FieldType == lfFloat || key->Def().FieldType == lfInteger)) {
                // The difference is cut to a whole number, so only distances of 1 or more decide
                // the order.
                const qint64 d = qint64(a->GetAsFloat() - b->GetAsFloat());
                return d < 0 ? -1 : (d > 0 ? 1 : 0);
            }
            return LocaleCompare(a->GetAsString(), b->GetAsString());
        };
        break;
    case 1:
        compare = [](TADObject *a, TADObject *b) { return LocaleCompare(a->ObjectName(), b->ObjectName()); };
        break;
    case 2:
        compare = [](TADObject *a, TADObject *b) {
            // Either side may know how to compare. If only the second does, it is asked the other
            // way round and the sign is turned; if neither does, error 13 ends the sort.
            if (a->CanCompareWith(b))
                return a->CompareWith(b);
            if (b->CanCompareWith(a))
                return -b->CompareWith(a);
            throw EADECoreError(a, a->ClassName() + QStringLiteral("><") + b->ClassName(), 13);
        };
        break;
    default:
        compare = [](TADObject *, TADObject *) { return 0; };
        break;
    }
    SortWith(compare);
}

void TADArray::SortWith(const CompareFn &compare)
{
    TActiveDataSpace *space = DataSpace();
    // Drops a cancel left over from earlier work, so sorting also resets the flag for a caller
    // that is in the middle of its own loop.
    space->SetCancelled(false);
    TADActionControl action(space, space->PostOffice());
    action.Begin(msg::SORT, space->NextActionID(), Count() * 10);
    // Quicksort in place: it recurses into the left part and loops on for the right. Equal items
    // are swapped too, so their order is not kept: two equal items A, B come out as B, A.
    std::function<void(int, int)> quickSort = [&](int l, int r) {
        int i = l;
        do {
            i = l;
            int j = r;
            // The pivot is held as a pointer because its position changes with the swaps.
            TADObject *pivot = m_items[(l + r) / 2];
            do {
                // These scans have no bounds check and stop at the pivot. The comparison must
                // therefore be consistent and give 0 for an object with itself, or the index
                // leaves the list.
                while (compare(m_items[i], pivot) < 0)
                    ++i;
                while (compare(m_items[j], pivot) > 0)
                    --j;
                if (i <= j) {
                    m_items.swapItemsAt(i, j);
                    action.StepObject(m_items[i]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (l < j)
                quickSort(l, j);
            l = i;
        } while (i < r);
    };
    // An empty array must not enter the sort, since the pivot is read before any test.
    if (Count() > 0)
        quickSort(0, LastIndex());
}

void TADArray::DestroyAllInner(QSet<TADObject *> &visited)
{
    visited.insert(this);
    // The items are taken out before any is freed. One item may free another through a reference;
    // the set then holds its pointer, and the test skips it without touching the freed object.
    const QList<TADObject *> items = m_items;
    m_items.clear();
    for (TADObject *item : items)
        if (!visited.contains(item))
            item->DestroyAllInner(visited);
    TADObject::DestroyAllInner(visited);
}

// ---- logical tables ---------------------------------------------------------------------------

void TADLogicalField::Redefine(const TLogFieldDef &def)
{
    // The flag has to be compared before the definition is overwritten, and the renaming has to
    // follow it, since RebuildName reads the new flags. Names change in all data spaces, not just
    // in this table's own.
    const bool nameChanged = ((m_def.Flags ^ def.Flags) & ffName) != 0;
    m_def = def;
    if (nameChanged && m_table && m_table->ObjClass())
        TActiveDataSpace::RenameAllOfClassEverywhere(m_table->ObjClass());
}

TADLogicalTable::TADLogicalTable(TActiveDataSpace *space, const TLogTableDef &def,
                                 const QList<TLogFieldDef> &fields)
    : m_space(space), m_def(def)
{
    // Each field sits in its own allocation because objects keep pointers to it. The order given
    // here becomes the order of the fields in every object of the table.
    for (const TLogFieldDef &f : fields)
        m_fields.push_back(std::make_unique<TADLogicalField>(this, f));
}

TADLogicalField *TADLogicalTable::KeyField() const
{
    for (const auto &f : m_fields)
        if (f->Has(ffKey))
            return f.get();
    return nullptr;
}

TADLogicalField *TADLogicalTable::FieldByIndex(int logicalIndex) const
{
    for (const auto &f : m_fields)
        if (f->Index() == logicalIndex)
            return f.get();
    return nullptr;
}

// ---- environments -----------------------------------------------------------------------------

TADEnvironment::TADEnvironment()
    : m_office(std::make_unique<TADPostOffice>(this, [this](TADMessage &m) { HandleMessage(m); }))
{
}

TADEnvironment::~TADEnvironment()
{
    // The offices have to be separated while this one still exists.
    SetDataSpace(nullptr);
}

void TADEnvironment::Store(TADObject *obj)
{
    for (int i = 0; i < obj->Fields().Count(); ++i) {
        TCustomDataObject *f = obj->Fields().At(i);
        // Stops at the first field that the rules reject and names it in error 12.
        if (!f->ApplyFieldRules())
            throw EADECoreError(obj,
                                QStringLiteral("Incorrect data in field %1!")
                                    .arg(f->LogicalField() ? f->LogicalField()->Name() : QString()),
                                12);
    }
}

void TADEnvironment::SetDataSpace(TActiveDataSpace *space)
{
    if (space == m_space)
        return;
    if (m_space) {
        // Both sides hold a pointer to each other, and both must be dropped together. The test
        // leaves the space alone if it already has another environment.
        m_office->Detach(m_space->PostOffice());
        if (m_space->m_env == this)
            m_space->m_env = nullptr;
    }
    m_space = space;
    if (space) {
        m_office->Attach(space->PostOffice());
        space->m_env = this;
    }
}

void TADEnvironment::HandleMessage(TADMessage &m)
{
    if (m.Code == msg::CANCEL_REQUEST)
        m_cancelled = true;
}

// ---- the object index -------------------------------------------------------------------------

QString TObjectIndex::KeyOf(const TADObject *obj) const
{
    if (!obj)
        return QString();
    // The getters are not const because reading may recalculate a value.
    auto *o = const_cast<TADObject *>(obj);
    switch (m_mode) {
    // The mode decides what identifies an object: its address, its class with the ID, or its class
    // with the name. An array with ID 7 has the key "TADArray7" in mode 1.
    case 0: return QString::number(quintptr(obj));
    case 1: return o->ClassName() + o->GetAsString();
    case 2: return o->ClassName() + o->ObjectName();
    default: return QString();
    }
}

// Binary search over entries kept in LocaleCompare order. A hit leaves the loop at once with its
// position; without one the result is the place to insert. For "b" among "a" and "c" that is 1.
int TObjectIndex::Find(const QString &key, bool &found) const
{
    found = false;
    int lo = 0, hi = int(m_entries.size()) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = LocaleCompare(m_entries[mid].first, key);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                lo = mid;
            }
        }
    }
    return lo;
}

void TObjectIndex::AddToIndex(TADObject *obj)
{
    const QString key = KeyOf(obj);
    bool found = false;
    const int pos = Find(key, found);
    // The first object with a key keeps it. A second one of the same class and name is not entered
    // and cannot be found through this index.
    if (!found)
        m_entries.insert(pos, {key, obj});
}

void TObjectIndex::Unindex(TADObject *obj)
{
    if (m_mode == 0) {
        bool found = false;
        const int pos = Find(KeyOf(obj), found);
        if (found)
            m_entries.removeAt(pos);
        return;
    }
    // Class, ID or name may have changed since the entry was made, and in a destructor the class
    // name is already that of the base. The key therefore cannot be trusted to find the entry, and
    // the pointer is searched instead.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].second == obj) {
            m_entries.removeAt(i);
            return;
        }
}

TADObject *TObjectIndex::FindObject(const TADClass *cls, const QString &key) const
{
    if (!cls)
        return nullptr;
    bool found = false;
    // The key starts with the exact class name, so objects of descendant classes are not found.
    const int pos = Find(cls->Name() + key, found);
    return found ? m_entries[pos].second : nullptr;
}

bool TObjectIndex::ContainsObject(const TADObject *obj) const
{
    bool found = false;
    // Fits only an index keyed by address; the other modes start their keys with a class name. The
    // object is not read, so the pointer may already be dead.
    Find(QString::number(quintptr(obj)), found);
    return found;
}

// ---- the data space ---------------------------------------------------------------------------

namespace {
QMutex &SpacesMutex()
{
    static QMutex m;
    return m;
}
// The list is shared by all threads and must be used only with the mutex held.
QList<TActiveDataSpace *> &Spaces()
{
    static QList<TActiveDataSpace *> list;
    return list;
}

// Resets the flag on every way out, exceptions included.
struct ClearingScope
{
    bool &flag;
    explicit ClearingScope(bool &f) : flag(f) { flag = true; }
    ~ClearingScope() { flag = false; }
};
} // namespace

TActiveDataSpace::TActiveDataSpace()
    : m_office(std::make_unique<TADPostOffice>(this, [this](TADMessage &m) { HandleMessage(m); }))
{
    RegisterSystemTables(*this);
    Clear();
    QMutexLocker lock(&SpacesMutex());
    // Entered last, so a renaming across all data spaces does not meet a half-built one.
    Spaces().append(this);
}

TActiveDataSpace::~TActiveDataSpace()
{
    // The environment goes first and the list entry second, so neither can reach this space while
    // its objects are freed.
    SetEnvironment(nullptr);
    {
        QMutexLocker lock(&SpacesMutex());
        Spaces().removeOne(this);
    }
    // Objects still held would be lost otherwise.
    Clear();
}

QList<TActiveDataSpace *> TActiveDataSpace::AllDataSpaces()
{
    QMutexLocker lock(&SpacesMutex());
    // Returns a copy, so the lock is not held while the caller walks it. The pointers are good
    // only as long as the spaces exist.
    return Spaces();
}

void TActiveDataSpace::RenameAllOfClassEverywhere(const TADClass *cls)
{
    for (TActiveDataSpace *space : AllDataSpaces())
        space->RenameAllOfClass(cls);
}

void TActiveDataSpace::Clear()
{
    // The flag tells the destructors to leave indexes, lists and referrers alone. Without it
    // objects would unlink references inside others that are already freed.
    ClearingScope scope(m_clearing);
    m_nameIndex.Clear();
    m_idIndex.Clear();
    const QList<TADObject *> objects = m_objects;
    m_objects.clear();
    for (TADObject *obj : objects)
        delete obj;
}

void TActiveDataSpace::RegisterTable(const TLogTableDef &def, const QList<TLogFieldDef> &fields)
{
    try {
        m_tables.push_back(std::make_unique<TADLogicalTable>(this, def, fields));
    } catch (const std::exception &) {
        throw EADECoreError(this, QString::fromLatin1(def.Name), 1);
    }
}

void TActiveDataSpace::FileNew(TADObject *obj)
{
    // Numbers are handed out in rising order and not reused. A caller that needs a certain ID sets
    // it afterwards and replaces this one.
    obj->SetID(m_nextID++);
    m_objects.append(obj);
    PostObjectMessage(obj, msg::CREATE_OBJECT, 1);
}

TADObject *TActiveDataSpace::CreateObject(const TADClass *cls)
{
    if (!cls || !cls->make)
        throw EADECoreError(this, QStringLiteral("No Class Definied!"), 11);
    auto *obj = dynamic_cast<TADObject *>(cls->make(this));
    if (!obj)
        throw EADECoreError(this, QStringLiteral("No Class Definied!"), 11);
    FileNew(obj);
    // Set last, since the steps before it work in the constructing state. From here the next
    // change makes the object new.
    obj->SetState(dsEmpty);
    return obj;
}

TADObject *TActiveDataSpace::NewObjectOf(const TADClass *cls)
{
    if (!cls || !cls->make)
        throw EADECoreError(this, QStringLiteral("No Class Definied!"), 11);
    auto *obj = dynamic_cast<TADObject *>(cls->make(this));
    if (!obj)
        throw EADECoreError(this, QStringLiteral("No Class Definied!"), 11);
    // Differs from CreateObject in this call: classes that override AfterCreate get their extra
    // setup only this way.
    obj->AfterCreate();
    obj->SetState(dsEmpty);
    return obj;
}

TADObject *TActiveDataSpace::FindByID(const TADClass *cls, const QVariant &id) const
{
    if (id.isNull())
        return nullptr;
    qint64 n = 0;
    try {
        // The index holds IDs as whole numbers in text form, so 7, 7.0 and "7" all lead to the key
        // "7". Text that is no number finds nothing and raises no error.
        n = qint64(std::nearbyint(VariantToFloat(id)));
    } catch (const EVariantError &) {
        return nullptr;
    }
    return m_idIndex.FindObject(cls, QString::number(n));
}

TADObject *TActiveDataSpace::FindByName(const QString &name, const TADClass *cls) const
{
    return m_nameIndex.FindObject(cls, name);
}

TADObject *TActiveDataSpace::FindByField(int fieldIndex, const QVariant &value, const TADClass *cls) const
{
    for (TADObject *obj : m_objects) {
        // Descendants match here, unlike in the indexed searches. A matching object whose table
        // lacks the field raises error 9, and a value that cannot be compared throws as well.
        if (!cls || !obj->InheritsFrom(*cls))
            continue;
        if (VariantEquals(obj->Fields().FieldByIndex(fieldIndex)->GetData(), value))
            return obj;
    }
    return nullptr;
}

TADArray *TActiveDataSpace::ArrayOfClass(const TADClass *cls)
{
    // The list is taken before the new array is filed, or an array of all arrays would contain
    // itself. Only objects of exactly this class are collected.
    const QList<TADObject *> objects = m_objects;
    auto *arr = NewObject<TADArray>();
    for (TADObject *obj : objects)
        if (&obj->ClassType() == cls)
            arr->Append(obj);
    return arr;
}

void TActiveDataSpace::SetEnvironment(TADEnvironment *env)
{
    // The old environment lets go first, which also clears m_env here. SetDataSpace on the new one
    // then sets both pointers and joins the offices.
    if (m_env)
        m_env->SetDataSpace(nullptr);
    m_env = env;
    if (env)
        env->SetDataSpace(this);
}

void TActiveDataSpace::RenameAllOfClass(const TADClass *cls)
{
    const QList<TADObject *> objects = m_objects;
    for (TADObject *obj : objects)
        if (cls && obj->InheritsFrom(*cls))
            obj->RebuildName();
}

TObjectIndex *TActiveDataSpace::GetIndex(int i)
{
    return i == 0 ? &m_idIndex : (i == 1 ? &m_nameIndex : nullptr);
}

void TActiveDataSpace::HandleMessage(TADMessage &m)
{
    if (m.Code == msg::CANCEL_REQUEST)
        m_cancelled = true;
}

TADLogicalTable *TActiveDataSpace::TableOfClass(const TADClass *cls) const
{
    // The class must match exactly; a descendant needs a table of its own.
    for (const auto &t : m_tables)
        if (t->ObjClass() == cls)
            return t.get();
    EADECoreError(this, cls ? cls->Name() : QString(), 2);
    return nullptr;
}

void TActiveDataSpace::SetupObject(TADObject *obj)
{
    PostObjectMessage(obj, msg::SETUP_OBJECT, 0);
    TADLogicalTable *table = TableOfClass(&obj->ClassType());
    obj->m_table = table;
    // Without a table the object stays without fields and without a key.
    if (table) {
        for (int i = 0; i < table->FieldCount(); ++i) {
            TADLogicalField *lf = table->Field(i);
            // The key field gets no data object of its own: the object itself takes that role, and
            // its value is the ID.
            if (lf->Has(ffKey)) {
                obj->SetLogicalField(lf);
                continue;
            }
            const TADClass *cls = lf->IsReference() ? lf->Def().RefClass : &TDataObject::StaticClass();
            // The maker resets the logical field, so owner and field can only be set after it.
            std::unique_ptr<TCustomDataObject> field(cls->make(this));
            field->m_owner = obj;
            field->m_field = lf;
            obj->m_fields.Append(std::move(field));
        }
    }
    PostObjectMessage(obj, msg::SETUP_OBJECT, 1);
}

void TActiveDataSpace::LoadObject(TADObject *obj, bool loadRefs)
{
    PostObjectMessage(obj, msg::LOAD_OBJECT, 0);
    if (m_env)
        m_env->Load(obj);
    // Order counts: the environment fills the raw values, the rules put them in form, and the
    // references are then resolved from them. These steps can mark the object as changed, so the
    // loaded state is set last.
    obj->ApplyAllFieldRules();
    if (loadRefs)
        LoadReferences(obj);
    obj->SetState(dsExsisting);
    PostObjectMessage(obj, msg::LOAD_OBJECT, 1);
}

void TActiveDataSpace::StoreObject(TADObject *obj)
{
    obj->ApplyAllFieldRules();
    PostObjectMessage(obj, msg::STORE_OBJECT, 0);
    // Only new or changed objects are written. The start message has already gone out by then, so
    // it may have no matching end message.
    if (obj->State() != dsNew && obj->State() != dsUpdated)
        return;
    // The object is already being stored further up, reached again through a circle of references.
    if (m_storing.contains(obj))
        return;
    for (int i = 0; i < obj->Fields().Count(); ++i) {
        TCustomDataObject *f = obj->Fields().At(i);
        auto *ref = dynamic_cast<TADReference *>(f);
        const TLogFieldDef &def = f->LogicalField()->Def();
        // A required reference without a target means that the object is not complete; it is left
        // unstored without an error and keeps its state.
        if (!(def.Flags & ffExternal) && ref && !ref->RefAssigned() && !def.AllowNull)
            return;
    }
    m_storing.insert(obj);
    try {
        // Phase 0 stores the targets that must exist before this object, phase 1 those that come
        // after it.
        StoreReferences(obj, 0);
        if (m_env)
            m_env->Store(obj);
        StoreReferences(obj, 1);
    } catch (...) {
        // Without this a failed object would be taken for one in progress, and each later attempt
        // would be skipped.
        m_storing.remove(obj);
        throw;
    }
    m_storing.remove(obj);
    obj->SetState(dsExsisting);
    PostObjectMessage(obj, msg::STORE_OBJECT, 1);
}

void TActiveDataSpace::RemoveObject(TADObject *obj)
{
    // Linked details go first, then the object that they hang on. The object in memory is not
    // deleted here.
    for (int i = 0; i < obj->Fields().Count(); ++i)
        if (auto *detail = dynamic_cast<TADR_MoreToThis *>(obj->Fields().At(i)); detail && detail->RefAssigned())
            detail->Target()->Remove();
    if (m_env)
        m_env->Remove(obj);
}

void TActiveDataSpace::LoadReferences(TADObject *obj)
{
    for (int i = 0; i < obj->Fields().Count(); ++i) {
        auto *ref = dynamic_cast<TADReference *>(obj->Fields().At(i));
        if (!ref)
            continue;
        const TLogFieldDef &def = ref->LogicalField()->Def();
        // Such references are not resolved; setting null also empties their stored value.
        if ((def.Flags & (ffExternal | ffNotStored)) || (ref->RawData().isNull() && def.AllowNull)) {
            ref->SetRefObject(nullptr);
            continue;
        }
        // Only a newly made target is loaded. This ends circles: if object 3 refers to 5 and 5
        // back to 3, then 3 is found by its ID and is not loaded again.
        if (!ref->InitRef()) {
            try {
                ref->Target()->Load(true);
            } catch (const EADESqlError &) {
                // The referenced object stays with its ID only.
            }
        }
    }
}

void TActiveDataSpace::StoreReferences(TADObject *obj, int phase)
{
    for (int i = 0; i < obj->Fields().Count(); ++i) {
        auto *ref = dynamic_cast<TADReference *>(obj->Fields().At(i));
        if (!ref || ref->LogicalField()->Has(ffMaster | ffExternal | ffNotStored))
            continue;
        // SaveSeq false belongs to phase 0 and true to phase 1, so each reference is stored in
        // exactly one of the two.
        if (ref->SaveSeq() == (phase == 1) && ref->RefAssigned())
            ref->Target()->Store();
    }
}

void TActiveDataSpace::LoadArray(TADArray *arr, bool loadRefs)
{
    m_cancelled = false;
    TADObject *filter = arr->GetFilter();
    // The filter says which items belong to the array; without one nothing is loaded and no
    // message is sent.
    if (!filter)
        return;
    PostObjectMessage(arr, msg::LOAD_OBJECT, 0);
    if (m_env)
        m_env->LoadArray(arr, filter);
    {
        TADActionControl action(this, m_office.get());
        action.Begin(msg::LOAD_ARRAY, NextActionID(), arr->Count());
        if (loadRefs) {
            for (TADObject *item : arr->ItemList()) {
                // Items already loaded keep their references and are left as they are.
                if (item->State() == dsExsisting)
                    continue;
                LoadReferences(item);
                // Resolving the references may have marked the item as updated, so the state is
                // set after it.
                item->SetState(dsExsisting);
                item->ApplyAllFieldRules();
                action.StepObject(item);
            }
        }
    }
    PostObjectMessage(arr, msg::LOAD_OBJECT, 1);
}

void TActiveDataSpace::StoreArray(TADArray *arr)
{
    m_cancelled = false;
    TADActionControl action(this, m_office.get());
    action.Begin(msg::STORE_ARRAY, NextActionID(), arr->Count());
    // Works on a copy of the list, so changes to the array while items are stored do not disturb
    // the loop.
    const QList<TADObject *> items = arr->ItemList();
    for (TADObject *item : items) {
        action.StepObject(item);
        item->Store();
    }
}

void TActiveDataSpace::RemoveArray(TADArray *arr)
{
    m_cancelled = false;
    TADActionControl action(this, m_office.get());
    action.Begin(msg::REMOVE_ARRAY, NextActionID(), arr->Count());
    // A copy again, since removing an item may change the array.
    const QList<TADObject *> items = arr->ItemList();
    for (TADObject *item : items) {
        action.StepObject(item);
        item->Remove();
    }
}

TADObject *TActiveDataSpace::ImportObject(TADObject *source)
{
    // The path holds the objects that are being copied in the calls now open.
    QList<TADObject *> path;
    return ImportInner(source, path);
}

TADObject *TActiveDataSpace::ImportInner(TADObject *source, QList<TADObject *> &path)
{
    // An object met again inside its own copying gives null, which ends circles.
    if (!source || path.contains(source))
        return nullptr;
    path.append(source);
    TADObject *copy = CreateObject(&source->ClassType());
    // The copy takes over the source's ID in place of the number that CreateObject gave it.
    copy->SetID(source->GetID());
    const int n = std::min(source->Fields().Count(), copy->Fields().Count());
    for (int i = 0; i < n; ++i) {
        TCustomDataObject *sf = source->Fields().At(i);
        TCustomDataObject *df = copy->Fields().At(i);
        auto *sref = dynamic_cast<TADReference *>(sf);
        auto *dref = dynamic_cast<TADReference *>(df);
        if (!sref || !dref) {
            df->SetData(sf->GetData());
            continue;
        }
        TADObject *target = sref->RefObject();
        if (!target)
            continue;
        // Arrays are copied each time and not matched by name, since their items have to be
        // collected anew.
        if (dynamic_cast<TADArray *>(target)) {
            dref->SetRefObject(ImportInner(target, path));
            continue;
        }
        // An object of the same name and exact class in this space is reused, so common targets
        // are not doubled. Only without one is the target copied.
        TADObject *existing = FindByName(target->ObjectName(), &target->ClassType());
        dref->SetRefObject(existing ? existing : ImportInner(target, path));
    }
    if (auto *arr = dynamic_cast<TADArray *>(source)) {
        auto *copyArr = static_cast<TADArray *>(copy);
        for (TADObject *item : arr->ItemList()) {
            const TADClass *cls = item->LogicalTable() ? item->LogicalTable()->ObjClass() : &item->ClassType();
            TADObject *found = FindByName(item->ObjectName(), cls);
            if (!found)
                found = ImportInner(item, path);
            if (found)
                copyArr->Append(found);
        }
    }
    // Taken off again, so that the same source may be reached once more by another branch; only a
    // circle is blocked.
    path.removeOne(source);
    return copy;
}

} // namespace ade
