#pragma once
// The memory table: rows built on the client, kept in process memory, with named
// sorted views that never move records, searches through them, filtering by the
// OnFilterRecord event and a copy of any other data set.

#include "rpc/dataset.h"

#include <memory>
#include <vector>

class TZMemTableRecords;
class TZCustomMemTable;

QIRO_DECLARE_EXCEPTION(EMemTableError, Exception)

enum TZIndexOption : unsigned {
    ixDescending = 1,
    ixInCaseSensitive = 2,
};
using TZIndexOptions = unsigned;

class TZIndexDefs;
struct TZIndexKeys;

// One named sorted view. Its order maps places of the ascending order to records of
// the visible list; it is built on first use and dropped when the rows change. The
// building reads each record's keys once; the numbers among them stay with the
// order, so a search through it compares without reading the records again.
class TZIndexDef
{
public:
    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    const QString &Fields() const { return m_fields; }
    void SetFields(const QString &fields);
    TZIndexOptions Options() const { return m_options; }
    void SetOptions(TZIndexOptions options);
    bool Active() const { return m_active; }
    // Writing builds the order when the table is open, whatever the value.
    void SetActive(bool value);
    void Assign(const TZIndexDef &source);

private:
    friend class TZIndexDefs;
    friend class TZMemTableRecords;
    friend class TZCustomMemTable;
    explicit TZIndexDef(TZIndexDefs *owner) : m_owner(owner) {}
    void Build();
    void Drop();
    int MapPosition(int position);

    TZIndexDefs *m_owner;
    QString m_name;
    QString m_fields;
    TZIndexOptions m_options = 0;
    bool m_active = false;
    // A record was edited after the order was built: it may no longer be sorted.
    bool m_stale = false;
    std::vector<int> m_order;
    // The inverse of m_order: the place of each record of the visible list.
    std::vector<int> m_place;
    // The keys read when the order was built, by record of the visible list.
    std::shared_ptr<const TZIndexKeys> m_keys;
};

class TZIndexDefs
{
public:
    ~TZIndexDefs();
    int Count() const { return int(m_items.size()); }
    TZIndexDef *Items(int index) const { return m_items.at(index); }
    TZIndexDef *Add(const QString &name = QString(), const QString &fields = QString(),
                    TZIndexOptions options = 0);
    void Delete(int index);
    void Clear();
    // Names compare without regard to case.
    TZIndexDef *Find(const QString &name) const;
    void Assign(const TZIndexDefs &source);
    TZIndexDef *Current() const { return m_current; }

private:
    friend class TZIndexDef;
    friend class TZMemTableRecords;
    friend class TZCustomMemTable;
    explicit TZIndexDefs(TZMemTableRecords *records) : m_records(records) {}
    void Changed(TZIndexDef *def);

    TZMemTableRecords *m_records;
    std::vector<TZIndexDef *> m_items;
    TZIndexDef *m_current = nullptr;
};

// The record store of a memory table.
class TZMemTableRecords
{
public:
    // Rows that arrive in bulk (a parsed server reply) stay in the form they came in:
    // a value is read from there when asked for, and the row becomes values of its
    // own only when it is changed. Values are indexed like the table's fields.
    class RowSource
    {
    public:
        virtual ~RowSource() = default;
        virtual QVariant DecodeValue(qint32 row, int index) const = 0;
        // The value when it is at hand in the wanted type (see TDataSet::ReadPlainValue).
        virtual void DecodePlainValue(qint32, int, qiro::detail::PlainValue &) const {}
        virtual void DecodeRow(qint32 row, QVector<QVariant> &values) const = 0;
        // Reads the value of one field of rows 0 to count - 1 in turn, as for
        // DecodePlainValue (a value not at hand in the wanted type is worked out from
        // DecodeValue), calling each(row) after each; false when the source cannot.
        virtual bool DecodePlainColumn(int, int, qiro::detail::PlainValue &,
                                       const std::function<void(int row)> &) const
        {
            return false;
        }
    };

    struct Record
    {
        qint32 Id = 0;
        QVariant Value(int index) const
        {
            return m_source ? m_source->DecodeValue(m_sourceRow, index) : m_values.value(index);
        }
        void ReadPlainValue(int index, qiro::detail::PlainValue &value) const
        {
            if (m_source)
                m_source->DecodePlainValue(m_sourceRow, index, value);
            else if (index >= 0 && index < m_values.size())
                qiro::detail::ReadPlainVariant(m_values.at(index), value);
            else
                value.got = qiro::detail::PlainValue::Null;
        }
        const QVector<QVariant> &Values() const
        {
            if (m_source)
                Decode();
            return m_values;
        }
        QVector<QVariant> &Values()
        {
            if (m_source)
                Decode();
            return m_values;
        }

    private:
        friend class TZMemTableRecords;
        void Decode() const;
        mutable const RowSource *m_source = nullptr;
        qint32 m_sourceRow = -1;
        // Made as one of a chunk of records (see RecordChunk), not on its own.
        bool m_inChunk = false;
        mutable QVector<QVariant> m_values;
    };

    explicit TZMemTableRecords(TZCustomMemTable *table);
    ~TZMemTableRecords();
    TZMemTableRecords(const TZMemTableRecords &) = delete;
    TZMemTableRecords &operator=(const TZMemTableRecords &) = delete;

    TZIndexDefs &IndexDefs() { return m_indexDefs; }
    // Records in the current order (visible list read through the current index).
    int Count();
    Record *GetRecord(int position);
    void BuildLayout();
    void ClearLayout();
    void Clear();
    // Appends count records whose values the source gives when read (rows 0 to
    // count - 1 of the source). The store keeps the source until it is cleared.
    void AppendRows(std::shared_ptr<const RowSource> source, int count);
    // Next id handed to a new record; -1 means the ids are used up.
    qint32 NextId() const { return m_nextId; }
    void SetNextId(qint32 id) { m_nextId = id; }

private:
    friend class TZCustomMemTable;
    friend class TZIndexDef;
    friend class TZIndexDefs;
    const std::vector<Record *> &Visible() { return m_filtered ? FilteredVisible() : m_all; }
    const std::vector<Record *> &FilteredVisible();
    void RowsChanged();
    qint32 TakeId();
    // Lets go of a record of m_all: one made on its own is deleted, one of a chunk
    // gives up its values and stays until its chunk goes.
    static void Release(Record *record);

    // The records of rows that arrive in bulk are made together in one allocation.
    struct RecordChunk
    {
        std::unique_ptr<Record[]> records;
        size_t capacity = 0;
    };
    static RecordChunk TakeRecordChunk(size_t count);
    static void GiveRecordChunk(RecordChunk chunk);

    TZCustomMemTable *m_table;
    TZIndexDefs m_indexDefs;
    std::vector<Record *> m_all;
    std::vector<Record *> m_visible;
    std::vector<int> m_slotFields;
    std::vector<std::shared_ptr<const RowSource>> m_sources;
    std::vector<RecordChunk> m_chunks;
    qint32 m_nextId = 1;
    // Record i is row i of the only source, none changed: a column is read straight
    // from the source.
    bool m_inSourceOrder = false;
    bool m_filtered = false;
    bool m_filterStale = true;
};

class TZCustomMemoryTable : public TDataSet
{
public:
    const char *ClassName() const override { return "TZCustomMemoryTable"; }
    bool ReadOnly() const { return m_readOnly; }
    virtual void SetReadOnly(bool value);
    bool CanModify() const override { return !m_readOnly; }
    virtual TZMemTableRecords *GetRecords() = 0;

    // Makes target's fields and definitions those of source (storable types only).
    static void CopyStructure(TDataSet *source, TZCustomMemoryTable *target);
    static void CopyFieldProperties(const TDataSet *source, TDataSet *target);

protected:
    bool m_readOnly = false;
};

class TZCustomMemTable : public TZCustomMemoryTable
{
public:
    TZCustomMemTable();
    ~TZCustomMemTable() override;
    const char *ClassName() const override { return "TZCustomMemTable"; }

    TZMemTableRecords *GetRecords() override { return &m_records; }
    TZIndexDefs &IndexDefs() { return m_records.m_indexDefs; }
    void SetIndexDefs(const TZIndexDefs &defs) { m_records.m_indexDefs.Assign(defs); }
    QString IndexName() const;
    void SetIndexName(const QString &name);

    void SetFiltered(bool value) override;
    // Only OnFilterRecord filters: any filter text is refused.
    void SetFilter(const QString &value) override;
    void SetReadOnly(bool value) override;

    void RecreateFields();
    void EmptyTable();
    void CopyFromDataSet(TDataSet *source);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    int InternalRecordCount() const override;
    QVariant InternalGetValue(int position, const TField *field) const override;
    void InternalInitRecord(QVector<QVariant> &buffer) override;
    TBookmark InternalPost(bool inserting, bool appending, int position, const QVector<QVariant> &buffer) override;
    void InternalDelete(int position) override;
    TBookmark InternalGetBookmark(int position) const override;
    int InternalBookmarkPosition(const TBookmark &bookmark) const override;
    int InsertedRowHint(bool appending, int position) const override;
    int DeletedRowHint(int position) const override;
    int FindPosition(const QString &keyFields, const QVariant &keyValues, TLocateOptions options) override;
    QVariant GetFieldValue(const TField *field) const override;
    void ReadPlainValue(const TField *field, qiro::detail::PlainValue &value) const override;
    void InternalReadColumn(const TField *field, qiro::detail::PlainValue &value,
                            const std::function<void(int position)> &each) const override;
    void SetFieldValue(TField *field, const QVariant &value) override;
    // The field types that get a slot in a record; others fail to open.
    virtual bool StoresFieldType(TFieldType type) const;

private:
    friend class TZMemTableRecords;
    friend class TZIndexDef;
    friend class TZIndexDefs;
    void IndexChanged(TZIndexDef *def);
    void FastCopy(TZCustomMemoryTable *source);
    void CopyRecords(TDataSet *source);
    bool IsLineNumber(const TField *field) const
    {
        const QString &name = field->FieldName();
        return name.size() == 10 && name.compare(QLatin1String("LINENUMBER"), Qt::CaseInsensitive) == 0;
    }
    // The stored record a plain read of the field reads: null when there is none,
    // and false when the general rules decide.
    bool PlainReadRecord(const TField *field, const TZMemTableRecords::Record *&record) const;
    TZMemTableRecords &Store() const { return const_cast<TZMemTableRecords &>(m_records); }

    TZMemTableRecords m_records;
};

class TZMemTable : public TZCustomMemTable
{
public:
    const char *ClassName() const override { return "TZMemTable"; }
};
