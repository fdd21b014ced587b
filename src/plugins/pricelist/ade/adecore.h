#pragma once
// The data-object framework: field values, objects with an identity described by logical
// tables, references between objects, arrays, and the data space that owns them, files them
// by ID and name and loads and stores them through its environment. Qt Core only.
//
// Ownership follows one rule: a data space owns its objects and frees them in Clear (or one
// graph at a time with DestroyAll); an object owns its field values. Reference targets,
// referrer lists and array items are plain links.

#include "plugins/pricelist/ade/adeclass.h"
#include "plugins/pricelist/ade/adeerrors.h"
#include "plugins/pricelist/ade/ademessages.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace ade {

class TADObject;
class TADArray;
class TADReference;
class TADLogicalTable;
class TADLogicalField;
class TADEnvironment;
class TActiveDataSpace;

// Field flags.
enum : quint16 {
    ffKey = 0x0001,
    ffReference = 0x0002,
    ffArray = 0x0004,
    ffFilter = 0x0008,
    ffExternal = 0x0010,
    ffCalculated = 0x0020,
    ffPostProcess = 0x0040,
    ffMaster = 0x0080,
    ffName = 0x0100,
    ffNotCompared = 0x0200,
    ffNotStored = 0x0400,
};

enum TLogFieldType : quint8 { lfVariant, lfString, lfFloat, lfInteger, lfDateTime, lfBoolean, lfComplex };

enum TADObjectState : quint8 { dsConstructing = 0, dsEmpty = 1, dsNew = 2, dsExsisting = 3, dsUpdated = 4 };

// "[ffKey,ffName]"
QString FieldFlagsText(quint16 flags);
QString FieldTypeText(int type);
QString StateText(int state);

struct TLogFieldDef
{
    int Index = 0;
    const char *Name = "";
    quint16 Flags = 0;
    const TADClass *ADOClass = nullptr;
    const TADClass *RefClass = nullptr;
    TLogFieldType FieldType = lfVariant;
    int Size = 0;
    int Decimals = 0;
    bool AllowNull = false;
};

struct TLogTableDef
{
    int Index = 0;
    const char *Name = "";
    const TADClass *ObjClass = nullptr;
};

// Text comparison of keys, names and values: the user's locale, case-sensitive.
int LocaleCompare(const QString &a, const QString &b);

// A value that does not convert to the type asked for.
QIRO_DECLARE_EXCEPTION(EVariantError, Exception)
// Variant equality: numbers by value, a text against a number converted (EVariantError when
// it does not convert), texts exactly; Null equals only Null.
bool VariantEquals(const QVariant &a, const QVariant &b);
double VariantToFloat(const QVariant &v);

class TCustomDataObject : public TADRoot
{
    ADE_CLASS(TCustomDataObject)
public:
    ~TCustomDataObject() override;
    TCustomDataObject(const TCustomDataObject &) = delete;
    TCustomDataObject &operator=(const TCustomDataObject &) = delete;

    // The data-object constructor: a data space is required (EADECoreError 4).
    virtual void Create(TActiveDataSpace *space);

    virtual void AssignTo(TCustomDataObject *dest);
    virtual void SetLocked(bool value) { m_locked = value; }
    virtual bool AcceptChange() { return true; }
    virtual void Clear();

    QVariant GetData();
    void ChangeData(const QVariant &value);
    void SetData(const QVariant &value);
    QString GetAsString();
    double GetAsFloat();
    double GetAsDateTime() { return GetAsFloat(); }
    qint64 GetAsInteger();
    bool HasValue() const { return !m_data.isNull(); }
    void SetAsString(const QString &s) { SetData(s); }
    void SetAsFloat(double x) { SetData(x); }
    void SetAsInteger(qint64 n) { SetData(n); }
    void SetAsFlag(bool b) { SetData(b ? QVariant(QStringLiteral("Y")) : QVariant()); }
    int GetFlag(int i) const { return m_flags[i]; }
    void SetFlag(int i, int v) { m_flags[i] = v; }
    bool ApplyFieldRules();

    TActiveDataSpace *DataSpace() const { return m_space; }
    TADLogicalField *LogicalField() const { return m_field; }
    TADObject *Owner() const { return m_owner; }
    bool Locked() const { return m_locked; }
    bool Assigned() const { return m_assigned; }
    // The stored value as it stands, without calculation, and its plain replacement (no
    // owner is told).
    const QVariant &RawData() const { return m_data; }
    void SetRawData(const QVariant &v) { m_data = v; }

protected:
    TCustomDataObject() = default;

    void SetLogicalField(TADLogicalField *field) { m_field = field; }
    friend class TADObject;
    friend class TADReference;
    friend class TActiveDataSpace;

private:
    QVariant m_data = 0;
    TActiveDataSpace *m_space = nullptr;
    TADLogicalField *m_field = nullptr;
    TADObject *m_owner = nullptr;
    int m_flags[5] = {0, 0, 0, 0, 0};
    bool m_locked = false;
    bool m_assigned = false;
    // The class it was made as: a destructor no longer sees the derived class.
    const TADClass *m_madeAs = nullptr;
};

class TDataObject : public TCustomDataObject
{
    ADE_CLASS(TDataObject)
public:
    TDataObject() = default;
};

// The field values of one object, in the order of its logical table.
class TDataObjectList
{
public:
    int Count() const { return int(m_items.size()); }
    TCustomDataObject *At(int i) const { return m_items[size_t(i)].get(); }
    // Position of the field with that logical index, -1 when there is none.
    int FindField(int logicalIndex) const;
    void Append(std::unique_ptr<TCustomDataObject> obj) { m_items.push_back(std::move(obj)); }
    void Clear() { m_items.clear(); }

    int IndexOfField(int logicalIndex) const;          // EADECoreError 9
    TCustomDataObject *FieldByIndex(int logicalIndex) const;
    int IndexOfClass(const TADClass &adoClass) const;  // EADECoreError 5
    TADReference *RefByClass(const TADClass &adoClass) const;
    TADReference *RefByIndex(int logicalIndex) const;  // EADECoreError 5
    TADReference *FilterRef() const;                   // EADECoreError 10
    void DetachRefs();

private:
    std::vector<std::unique_ptr<TCustomDataObject>> m_items;
};

class TADObject : public TCustomDataObject
{
    ADE_CLASS(TADObject)
public:
    TADObject() = default;
    ~TADObject() override;

    void AssignTo(TCustomDataObject *dest) override;
    void SetLocked(bool value) override;
    bool AcceptChange() override;

    // The construction that does the work; a data space's CreateObject runs only this.
    virtual void _Create(TActiveDataSpace *space);
    // What the public constructor adds after _Create: the next ID, filing in the data space.
    virtual void AfterCreate();

    void SetModified();
    virtual void DataChanged(TCustomDataObject *field);
    virtual QVariant GetCalculatedValue(int fieldIndex);
    virtual QVariant GetSpareValue(int) { return 0; }
    virtual bool CanCompareWith(TADObject *) { return false; }
    virtual int CompareWith(TADObject *) { return 0; }
    virtual bool AcceptsField(int) { return true; }

    // Frees this object and every object its assigned references reach, each once.
    void DestroyAll();

    virtual void Load(bool loadRefs = true);
    virtual void Store();
    virtual void Remove();

    QVariant GetID() { return GetData(); }
    void SetID(const QVariant &v) { SetData(v); }
    void ApplyAllFieldRules();
    void RebuildName();
    bool AllRefsAssigned() const;
    static bool RefsAssigned(const QList<TADReference *> &refs);

    TADLogicalTable *LogicalTable() const { return m_table; }
    TDataObjectList &Fields() { return m_fields; }
    const TDataObjectList &Fields() const { return m_fields; }
    TCustomDataObject *FieldByIndex(int logicalIndex) const { return m_fields.FieldByIndex(logicalIndex); }
    TADReference *RefByIndex(int logicalIndex) const { return m_fields.RefByIndex(logicalIndex); }
    int State() const { return m_state; }
    void SetState(int s) { m_state = quint8(s); }
    bool ObjectLock() const { return m_objectLock; }
    QList<TADReference *> &Referrers() { return m_referrers; }
    const QString &ObjectName() const { return m_name; }

protected:
    virtual void DestroyAllInner(QSet<TADObject *> &visited);
    friend class TActiveDataSpace;
    friend class TADArray;

private:
    TADLogicalTable *m_table = nullptr;
    TDataObjectList m_fields;
    quint8 m_state = dsConstructing;
    bool m_objectLock = false;
    QList<TADReference *> m_referrers;
    QString m_name;
    bool m_renaming = false;
};

class TADReference : public TDataObject
{
    ADE_CLASS(TADReference)
public:
    TADReference() = default;
    ~TADReference() override;

    bool AcceptChange() override;
    void Create(TActiveDataSpace *space) override;
    void Clear() override;
    virtual bool GetRefObject();
    virtual TADLogicalField *GetRefObjField();
    // Makes sure there is a target; false when a new, empty target was made that must be loaded.
    virtual bool InitRef();
    // false: the target is stored before the owner; true: after it.
    virtual bool SaveSeq() { return false; }
    void RefreshValue();
    void NameChanged();

    bool RefAssigned() const { return m_target != nullptr; }
    TADObject *RefObject();
    TADObject *Target() const { return m_target; }
    const TADClass *TargetClass() const;
    // Links to obj; an object of a wrong class or a change of a locked reference is ignored.
    void SetRefObject(TADObject *obj);
    // Forgets the target without touching it (its destruction or DetachRefs).
    void Unlink() { m_target = nullptr; }

protected:
    bool BaseInitRef();

private:
    TADObject *m_target = nullptr;
};

// Resolves by the referenced ID.
class TADR_MasterDetail : public TADReference
{
    ADE_CLASS(TADR_MasterDetail)
public:
    bool GetRefObject() override;
    TADLogicalField *GetRefObjField() override;
};

// An array's filter object.
class TADR_Filter : public TADR_MasterDetail
{
    ADE_CLASS(TADR_Filter)
};

// The owner's detail array: its items refer to the owner.
class TADR_MoreToThis : public TADReference
{
    ADE_CLASS(TADR_MoreToThis)
public:
    bool GetRefObject() override;
    bool InitRef() override;
    bool SaveSeq() override { return true; }
};

class TADArray : public TADObject
{
    ADE_CLASS(TADArray)
public:
    using CompareFn = std::function<int(TADObject *, TADObject *)>;

    void _Create(TActiveDataSpace *space) override;
    QVariant GetCalculatedValue(int fieldIndex) override;
    void Load(bool loadRefs = true) override;
    void Store() override;
    void Remove() override;

    TADObject *Items(int i) const { return m_items[i]; }
    int Count() const { return int(m_items.size()); }
    int LastIndex() const { return Count() - 1; }
    QList<TADObject *> &ItemList() { return m_items; }
    void Append(TADObject *obj) { m_items.append(obj); }
    void PutItem(int i, TADObject *obj) { m_items[i] = obj; }
    void AppendTo(TADArray *other) const;
    void FreeItems();
    void SetName(const QString &s);
    bool NameFixed() const { return m_nameFixed; }
    TADObject *GetFilter();
    void SetFilter(TADObject *filter);
    TADReference *FilterRef() const { return m_filterRef; }
    TADObject *FindItem(int fieldIndex, const QVariant &value) const;
    // 0 by ID, 1 by name, 2 by the objects' own comparison, 3 none.
    void Sort(int kind);
    void SortWith(const CompareFn &compare);

protected:
    void DestroyAllInner(QSet<TADObject *> &visited) override;

private:
    QList<TADObject *> m_items;
    TADReference *m_filterRef = nullptr;
    TCustomDataObject *m_nameField = nullptr;
    bool m_nameFixed = false;
};

class TADLogicalField : public TADRoot
{
    ADE_CLASS(TADLogicalField)
public:
    TADLogicalField(TADLogicalTable *table, const TLogFieldDef &def) : m_table(table), m_def(def) {}
    // Replaces the definition; a change of ffName renames the class's objects everywhere.
    void Redefine(const TLogFieldDef &def);

    TADLogicalTable *Table() const { return m_table; }
    const TLogFieldDef &Def() const { return m_def; }
    int Index() const { return m_def.Index; }
    QString Name() const { return QString::fromLatin1(m_def.Name); }
    bool Has(quint16 flag) const { return (m_def.Flags & flag) != 0; }
    bool IsReference() const { return m_def.ADOClass && m_def.RefClass; }

private:
    TADLogicalTable *m_table;
    TLogFieldDef m_def;
};

class TADLogicalTable : public TADRoot
{
    ADE_CLASS(TADLogicalTable)
public:
    TADLogicalTable(TActiveDataSpace *space, const TLogTableDef &def, const QList<TLogFieldDef> &fields);

    TActiveDataSpace *DataSpace() const { return m_space; }
    const TLogTableDef &Def() const { return m_def; }
    int Index() const { return m_def.Index; }
    QString Name() const { return QString::fromLatin1(m_def.Name); }
    const TADClass *ObjClass() const { return m_def.ObjClass; }
    int FieldCount() const { return int(m_fields.size()); }
    TADLogicalField *Field(int i) const { return m_fields[size_t(i)].get(); }
    TADLogicalField *KeyField() const;
    TADLogicalField *FieldByIndex(int logicalIndex) const;

private:
    TActiveDataSpace *m_space;
    TLogTableDef m_def;
    std::vector<std::unique_ptr<TADLogicalField>> m_fields;
};

// The storage behind a data space.
class TADEnvironment : public TADRoot
{
    ADE_CLASS(TADEnvironment)
public:
    TADEnvironment();
    ~TADEnvironment() override;
    TADEnvironment(const TADEnvironment &) = delete;
    TADEnvironment &operator=(const TADEnvironment &) = delete;

    virtual void Load(TADObject *) {}
    virtual void LoadArray(TADArray *, TADObject *) {}
    // The base checks the field rules (EADECoreError 12, nothing written).
    virtual void Store(TADObject *obj);
    virtual void Remove(TADObject *) {}

    void SetDataSpace(TActiveDataSpace *space);
    void AfterLoad(TADObject *obj) { obj->RebuildName(); }
    virtual void HandleMessage(TADMessage &m);

    TActiveDataSpace *DataSpace() const { return m_space; }
    TADPostOffice *PostOffice() const { return m_office.get(); }
    bool Cancelled() const { return m_cancelled; }
    void SetCancelled(bool c) { m_cancelled = c; }

private:
    TActiveDataSpace *m_space = nullptr;
    std::unique_ptr<TADPostOffice> m_office;
    bool m_cancelled = false;
};

// A sorted index of objects under a text key: 0 the address, 1 class name and ID, 2 class name
// and object name. A key already present keeps its first object.
class TObjectIndex
{
public:
    explicit TObjectIndex(int mode) : m_mode(mode) {}
    QString KeyOf(const TADObject *obj) const;
    void AddToIndex(TADObject *obj);
    void Unindex(TADObject *obj);
    void Reindex(TADObject *obj)
    {
        Unindex(obj);
        AddToIndex(obj);
    }
    TADObject *FindObject(const TADClass *cls, const QString &key) const;
    bool ContainsObject(const TADObject *obj) const;
    void Clear() { m_entries.clear(); }
    int Count() const { return int(m_entries.size()); }
    QString Key(int i) const { return m_entries[i].first; }
    TADObject *Object(int i) const { return m_entries[i].second; }
    int Mode() const { return m_mode; }

private:
    // Position of key, or of where it belongs; found tells which.
    int Find(const QString &key, bool &found) const;
    int m_mode;
    QList<QPair<QString, TADObject *>> m_entries;
};

class TActiveDataSpace : public TADRoot
{
    ADE_CLASS(TActiveDataSpace)
public:
    TActiveDataSpace();
    ~TActiveDataSpace() override;
    TActiveDataSpace(const TActiveDataSpace &) = delete;
    TActiveDataSpace &operator=(const TActiveDataSpace &) = delete;

    void Clear();
    void RegisterTable(const TLogTableDef &def, const QList<TLogFieldDef> &fields);
    TADObject *CreateObject(const TADClass *cls);
    template <class T> T *CreateObject() { return static_cast<T *>(CreateObject(&T::StaticClass())); }
    // The public construction of an object: _Create and what the class adds (AfterCreate).
    template <class T> T *NewObject()
    {
        auto *obj = static_cast<T *>(T::StaticClass().make(this));
        obj->AfterCreate();
        obj->SetState(dsEmpty);
        return obj;
    }
    TADObject *NewObjectOf(const TADClass *cls);
    TADObject *FindByID(const TADClass *cls, const QVariant &id) const;
    TADObject *FindByName(const QString &name, const TADClass *cls) const;
    TADObject *FindByField(int fieldIndex, const QVariant &value, const TADClass *cls) const;
    TADArray *ArrayOfClass(const TADClass *cls);
    void SetEnvironment(TADEnvironment *env);
    void RenameAllOfClass(const TADClass *cls);
    int NextActionID() { return ++m_actionCounter; }
    TObjectIndex *GetIndex(int i);
    virtual void HandleMessage(TADMessage &m);
    TADObject *ImportObject(TADObject *source);

    void LoadObject(TADObject *obj, bool loadRefs);
    void StoreObject(TADObject *obj);
    void RemoveObject(TADObject *obj);
    void SetupObject(TADObject *obj);
    void LoadArray(TADArray *arr, bool loadRefs);
    void LoadReferences(TADObject *obj);
    void StoreArray(TADArray *arr);
    void StoreReferences(TADObject *obj, int phase);
    void RemoveArray(TADArray *arr);
    // The comparison of two object graphs; answers the root compare object.
    class TADCompareObject *Compare(TADObject *left, TADObject *right, int mode = 0);

    const QList<TADObject *> &Objects() const { return m_objects; }
    int TableCount() const { return int(m_tables.size()); }
    TADLogicalTable *Table(int i) const { return m_tables[size_t(i)].get(); }
    // The table of exactly this class; none (and a recorded core error 2) when absent.
    TADLogicalTable *TableOfClass(const TADClass *cls) const;
    TADEnvironment *Environment() const { return m_env; }
    int NextID() const { return m_nextID; }
    // Where new objects' IDs continue, so that a space's own objects keep clear of stored rows.
    void SetNextID(int id) { m_nextID = id; }
    TADPostOffice *PostOffice() const { return m_office.get(); }
    bool Cancelled() const { return m_cancelled; }
    void SetCancelled(bool c) { m_cancelled = c; }
    bool Clearing() const { return m_clearing; }

    // Every data space of the program.
    static QList<TActiveDataSpace *> AllDataSpaces();
    static void RenameAllOfClassEverywhere(const TADClass *cls);

protected:
    // Registers a descendant's tables; a descendant calls it from its own constructor (the
    // base's constructor has registered the system tables by then).
    virtual void DefineTables() {}

private:
    friend class TADObject;
    friend class TADEnvironment;
    void FileNew(TADObject *obj);
    TADObject *ImportInner(TADObject *source, QList<TADObject *> &path);

    QList<TADObject *> m_objects;
    std::vector<std::unique_ptr<TADLogicalTable>> m_tables;
    TADEnvironment *m_env = nullptr;
    int m_nextID = 1;
    std::unique_ptr<TADPostOffice> m_office;
    bool m_cancelled = false;
    int m_actionCounter = 0;
    bool m_clearing = false;
    TObjectIndex m_nameIndex{2};
    TObjectIndex m_idIndex{1};
    // Objects being stored: a cycle of references stores each object once.
    QSet<TADObject *> m_storing;
};

// Posts an object message to the object's data space.
void PostObjectMessage(TADObject *obj, quint32 code, int param);

// The factory the class objects use.
template <class T> TCustomDataObject *MakeDataObject(TActiveDataSpace *space)
{
    auto *obj = new T;
    try {
        obj->Create(space);
    } catch (...) {
        delete obj;
        throw;
    }
    return obj;
}
template <class T> TCustomDataObject *MakeADObject(TActiveDataSpace *space)
{
    auto *obj = new T;
    try {
        obj->_Create(space);
    } catch (...) {
        delete obj;
        throw;
    }
    return obj;
}

} // namespace ade
