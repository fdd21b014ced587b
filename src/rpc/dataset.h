#pragma once
// The data set every window holds its rows in: typed fields by name, a current
// record, the browse/edit/insert states with their events, bookmarks, and the data
// sources through which grids and data-aware controls follow it.
//
// A data set keeps no rows itself: a descendant (memory table, CSV file, RPC result)
// stores them and answers by position in its current order. The base keeps the
// cursor, the edit buffer and the state rules, so every descendant behaves alike.

#include "base/exception.h"
#include "base/fieldtype.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class TDataSet;
class TDataSource;
class TDataLink;

QIRO_DECLARE_EXCEPTION(EDatabaseError, Exception)

namespace qiro::detail {

// One value read for a typed reader of a field (AsInteger, AsFloat, AsDateTime,
// AsString) without boxing it in a QVariant. `got` stays Unknown when the value is
// not at hand in the wanted type; the reader then takes the field's Value().
struct PlainValue
{
    enum Kind : quint8
    {
        Unknown,
        Null,
        Integer,
        Float,
        DateTime,
        Text,
        TextBytes
    };

    explicit PlainValue(Kind wantedKind) : wanted(wantedKind) {}
    Kind wanted;
    Kind got = Unknown;
    int integer = 0;
    double number = 0.0;
    QDateTime *dateTime = nullptr; // where a wanted date-time goes
    QString *text = nullptr;       // where a wanted text goes
    // A reader that only tells texts apart (grouping, distinct values) sets this: a
    // wanted text may then come as the bytes it is made from (got == TextBytes),
    // equal bytes making equal texts, and TextOfBytes() makes the text when needed.
    bool bytesWanted = false;
    std::string_view bytes;
    QString (*bytesToText)(std::string_view bytes, qsizetype limit) = nullptr;
    qsizetype bytesLimit = 0;
    QString TextOfBytes() const { return bytesToText(bytes, bytesLimit); }
};

// Takes the value when the variant holds the wanted type or nothing at all.
void ReadPlainVariant(const QVariant &variant, PlainValue &value);
// Takes the value in the wanted kind, converting what the variant holds (numbers to
// numbers, anything to text, dates to date-times); Null when it converts to nothing.
void ConvertPlainVariant(const QVariant &variant, PlainValue &value);

} // namespace qiro::detail

// A bookmark names one record for as long as it lives; empty means "no record".
using TBookmark = std::optional<qint32>;

enum TLocateOption : unsigned {
    loCaseInsensitive = 1,
    loPartialKey = 2,
};
using TLocateOptions = unsigned;

// One field definition: what a column is, independent of a field object.
class TFieldDef
{
public:
    TFieldDef(const QString &name, TFieldType dataType, int size = 0, bool required = false)
        : Name(name), DataType(dataType), Size(size), Required(required)
    {
    }
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    bool Required = false;

    // "ftString", "ftBCD" ...: the names error texts use for field types.
    static QString TypeName(TFieldType type);
};

class TFieldDefs
{
public:
    int Count() const { return int(m_items.size()); }
    const TFieldDef &Items(int index) const { return m_items.at(index); }
    TFieldDef &Items(int index) { return m_items[index]; }
    // A second definition of one name (letter case ignored) is refused.
    TFieldDef &Add(const QString &name, TFieldType dataType, int size = 0, bool required = false);
    void Delete(int index) { m_items.erase(m_items.begin() + index); }
    void Clear() { m_items.clear(); }
    int IndexOf(const QString &name) const;
    const TFieldDef *Find(const QString &name) const;

private:
    std::vector<TFieldDef> m_items;
};

// One column of the open data set. A field reads and writes the data set's active
// record: the current record in browse state, the edit buffer while editing.
class TField
{
public:
    enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

    TField(TDataSet *dataSet, const QString &name, TFieldType dataType, int size, TFieldKind kind);

    TDataSet *DataSet() const { return m_dataSet; }
    const QString &FieldName() const { return m_name; }
    TFieldType DataType() const { return m_dataType; }
    int Size() const { return m_size; }
    TFieldKind FieldKind() const { return m_kind; }
    bool IsDataField() const { return m_kind == fkData; }
    // Position in the data set's field list.
    int Index() const { return m_index; }

    QVariant Value() const;
    void SetValue(const QVariant &value);
    bool IsNull() const { return Value().isNull(); }
    void Clear() { SetValue(QVariant()); }

    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    void SetAsString(const QString &value) { SetValue(value); }

    // Converts a value to this field's type (a null stays null); raises
    // EConvertError when the value does not convert.
    QVariant ConvertValue(const QVariant &value) const;
    // The zero value of the type: empty text, 0, false, an invalid date.
    QVariant ZeroValue() const;

    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void SetDisplayLabel(const QString &label) { m_displayLabel = label; }
    int DisplayWidth() const { return m_displayWidth > 0 ? m_displayWidth : m_size; }
    void SetDisplayWidth(int width) { m_displayWidth = width; }
    QString DisplayFormat;
    QString EditFormat;
    QString EditMask;
    bool Visible = true;
    bool ReadOnly = false;
    bool Required = false;

    // Lookup fields: the value of LookupResultField of the record of LookupDataSet
    // whose LookupKeyFields equal this record's KeyFields.
    TDataSet *LookupDataSet = nullptr;
    QString KeyFields;
    QString LookupKeyFields;
    QString LookupResultField;

    std::function<void(TField *)> OnChange;
    std::function<void(TField *)> OnValidate;

private:
    friend class TDataSet;
    TDataSet *m_dataSet;
    QString m_name;
    TFieldType m_dataType;
    int m_size;
    TFieldKind m_kind;
    int m_index = -1;
    QString m_displayLabel;
    int m_displayWidth = 0;
    bool m_persistent = false;
};

class TDataSet
{
public:
    enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter, dsOpening };
    using TDataSetNotifyEvent = std::function<void(TDataSet *)>;
    using TFilterRecordEvent = std::function<void(TDataSet *, bool &accept)>;

    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    virtual const char *ClassName() const { return "TDataSet"; }
    QString Name;

    // Open and close.
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    bool Active() const { return m_state != dsInactive; }
    virtual void SetActive(bool value);
    TDataSetState State() const { return m_state; }

    // Fields. Fields added before opening are persistent: they survive a close.
    TFieldDefs &FieldDefs() { return m_fieldDefs; }
    const TFieldDefs &FieldDefs() const { return m_fieldDefs; }
    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int index) const { return m_fields.at(index).get(); }
    TField *FindField(const QString &name) const;
    // Raises EDatabaseError "Field '%s' not found".
    TField *FieldByName(const QString &name) const;
    // The fields of names separated by ';' (letter case ignored).
    QList<TField *> GetFieldList(const QString &names) const;
    TField *AddField(const QString &name, TFieldType dataType, int size = 0,
                     TField::TFieldKind kind = TField::fkData);
    void ClearFields();
    // The values of the named fields: one value, or a list for several names.
    QVariant FieldValues(const QString &names) const;

    // Navigation.
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    int MoveBy(int distance);
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    bool IsEmpty() const { return RecordCount() == 0; }
    virtual int RecordCount() const;
    virtual int RecNo() const;
    virtual void SetRecNo(int value);

    // Changes.
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void AppendRecord(const QVariantList &values) { AddRecord(values, true); }
    void InsertRecord(const QVariantList &values) { AddRecord(values, false); }
    // Posts a pending change that holds modifications, cancels one that holds none.
    void CheckBrowseMode();
    void Refresh();
    bool Modified() const { return m_modified; }
    virtual bool CanModify() const { return true; }
    // Asks the data-aware controls to write what they hold into the fields.
    void UpdateRecord();

    // Bookmarks.
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark &bookmark);
    bool BookmarkValid(const TBookmark &bookmark) const;
    // The bookmark of the record at a position of the current order, and the other
    // way round (-1 when the record is not visible); neither moves the cursor.
    TBookmark BookmarkAt(int position) const;
    int BookmarkPosition(const TBookmark &bookmark) const;
    // Negative, zero or positive; a missing bookmark orders after a present one.
    virtual int CompareBookmarks(const TBookmark &a, const TBookmark &b) const;

    // Searching (scans in the current order; descendants search faster).
    virtual bool Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options);
    virtual QVariant Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);

    // Filtering and calculated fields.
    bool Filtered() const { return m_filtered; }
    virtual void SetFiltered(bool value) { m_filtered = value; }
    QString Filter() const { return m_filter; }
    virtual void SetFilter(const QString &value) { m_filter = value; }
    bool AutoCalcFields = true;

    // Reading any record without moving the cursor: what grids call for each cell.
    QVariant ValueAt(int position, const TField *field) const;
    // Reading one field of every record in the current order in one pass (what a
    // grid's sorting, filtering and grouping read): value is filled in its wanted
    // kind (converted where the record holds another) or marked Null, then each is
    // called with the record's position. Neither the cursor nor the state moves.
    void ReadColumn(const TField *field, qiro::detail::PlainValue &value,
                    const std::function<void(int position)> &each) const;

    // Data sources and controls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }
    const QList<TDataSource *> &DataSources() const { return m_dataSources; }

    // Events.
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh, OnNewRecord, OnCalcFields;
    TFilterRecordEvent OnFilterRecord;

    // What a data set reports to its data sources.
    enum TDataEvent {
        deFieldChange,      // info: the field
        deRecordChange,     // the current record's values or the edit buffer changed
        deDataSetChange,    // anything may have changed: re-read everything
        deDataSetScroll,    // the cursor moved
        deLayoutChange,     // fields were added, removed or re-ordered
        deUpdateRecord,     // controls write their pending values
        deUpdateState,      // the state changed
        deRowsAboutToBeInserted, deRowsInserted, // info: position
        deRowsAboutToBeRemoved, deRowsRemoved,   // info: position
        deRowChanged,                            // info: position
    };

    // An error inside the framework's own operations (a filter handler, a record of
    // a copy) goes to the application's handler, which shows it; the operation goes on.
    // What readers of whole columns decoded from the records (the grid engine's
    // columns), kept with the data set so that every view and engine over it shares
    // them; dropped whenever records, their order or the fields may have changed and
    // on opening and closing.
    const std::shared_ptr<void> &ColumnReaderCache() const { return m_columnReaderCache; }
    void SetColumnReaderCache(std::shared_ptr<void> cache) const { m_columnReaderCache = std::move(cache); }

    using TExceptionHandler = std::function<void(const std::exception &)>;
    static void SetApplicationExceptionHandler(TExceptionHandler handler);
    static void HandleException(const std::exception &error);

protected:
    // What a descendant provides.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual int InternalRecordCount() const = 0;
    virtual QVariant InternalGetValue(int position, const TField *field) const = 0;
    virtual void InternalInitRecord(QVector<QVariant> &buffer);
    virtual void InternalLoadRecord(int position, QVector<QVariant> &buffer) const;
    // Stores the buffer: over the record at the position, or as a new record at the
    // position (at the end when appending). Returns the bookmark of the stored record.
    virtual TBookmark InternalPost(bool inserting, bool appending, int position,
                                   const QVector<QVariant> &buffer) = 0;
    virtual void InternalDelete(int position) = 0;
    virtual TBookmark InternalGetBookmark(int position) const = 0;
    // Position of the record in the current order; -1 when it is not visible.
    virtual int InternalBookmarkPosition(const TBookmark &bookmark) const = 0;
    virtual void InternalRefresh() {}
    // Runs after a post or a delete has completed (a file-backed set saves here).
    virtual void InternalChangesPosted() {}
    // Position of the first record whose key fields match, or -1 (no move).
    virtual int FindPosition(const QString &keyFields, const QVariant &keyValues, TLocateOptions options);
    // The key values as one value per key field; raises on a count mismatch.
    static QVariantList KeyValueList(int fieldCount, const QVariant &keyValues);
    // Where a new record will show in the current order, or -1 when the whole order
    // changes (sorted or filtered views).
    virtual int InsertedRowHint(bool appending, int position) const;
    virtual int DeletedRowHint(int position) const { return position; }

    // Field values of the active record; descendants add virtual fields. One that
    // overrides this for some fields overrides ReadPlainValue for them too.
    virtual QVariant GetFieldValue(const TField *field) const;
    // What the typed readers of a field ask first: the active record's value when the
    // data set holds it as the wanted type, without a QVariant. It gives what
    // GetFieldValue gives, or nothing (the reader then asks GetFieldValue).
    virtual void ReadPlainValue(const TField *, qiro::detail::PlainValue &) const {}
    // The pass of ReadColumn; descendants that hold records walk them directly. The
    // default reads record by record as ValueAt does.
    virtual void InternalReadColumn(const TField *field, qiro::detail::PlainValue &value,
                                    const std::function<void(int position)> &each) const;
    virtual void SetFieldValue(TField *field, const QVariant &value);
    friend class TField;

    // Field set-up at open: default fields from the definitions when there are no
    // data fields, else definitions for persistent data fields that lack one.
    void BindFields();
    void DestroyDefaultFields();
    void CreateFieldsFromDefs();

    void SetState(TDataSetState state);
    void DataEvent(TDataEvent event, qintptr info = 0);
    void DoBeforeScroll();
    void DoAfterScroll();
    // Puts the cursor on a valid position after the rows changed.
    void ClampCursor();
    void SetCursor(int position);
    int CursorPosition() const { return m_pos; }
    // The position whose record fields read: the cell being read by ValueAt, else the cursor.
    int ActivePosition() const;
    // The position whose stored value a data field reads when no other rule applies
    // (browsing, or the cell being read by ValueAt); -1 when the general rules decide.
    int PlainReadPosition(const TField *field) const
    {
        if (field->m_kind != TField::fkData || field->m_index < 0 || m_readBuffer)
            return -1;
        if (m_readPos >= 0)
            return m_readPos;
        return m_state == dsBrowse ? m_pos : -1;
    }
    // Calculated and lookup fields for the record at position, or the edit buffer.
    void CalculateFields(int position, QVector<QVariant> &values) const;
    void InvalidateCalcCache() { m_calcCacheValid = false; }
    const QVector<QVariant> &EditBuffer() const { return m_buffer; }
    void SetInsertPosition(int position) { m_insertPos = position; }

    // The record the filter pass is testing; reads go to it while set.
    std::function<QVariant(const TField *)> m_filterRecordReader;
    bool HasCalcFields() const;
    // Switches the state for an internal pass (filtering) without telling anyone.
    void SetStateSilently(TDataSetState state) const { m_state = state; }

private:
    void AddRecord(const QVariantList &values, bool appending);
    void BeginInsertAppend(bool appending);
    void AttachDataSource(TDataSource *source);
    void DetachDataSource(TDataSource *source);
    void ReindexFields();
    bool IsCalcKind(const TField *field) const;
    friend class TDataSource;

    mutable TDataSetState m_state = dsInactive;
    TFieldDefs m_fieldDefs;
    std::vector<std::unique_ptr<TField>> m_fields;
    QList<TDataSource *> m_dataSources;
    int m_pos = 0;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    bool m_filtered = false;
    QString m_filter;
    int m_insertPos = 0;
    bool m_appending = false;
    int m_disableCount = 0;
    bool m_pendingChange = false;
    QVector<QVariant> m_buffer;
    // Read redirection while one cell or one calculation is evaluated.
    mutable int m_readPos = -1;
    mutable QVector<QVariant> *m_calcTarget = nullptr;
    mutable const QVector<QVariant> *m_readBuffer = nullptr;
    mutable QVector<QVariant> m_calcCache;
    mutable int m_calcCachePos = -1;
    mutable bool m_calcCacheValid = false;
    mutable std::shared_ptr<void> m_columnReaderCache;
};

// A link between one data set and the controls that show it.
class TDataSource
{
public:
    TDataSource();
    virtual ~TDataSource();
    TDataSource(const TDataSource &) = delete;
    TDataSource &operator=(const TDataSource &) = delete;

    QString Name;
    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);
    // A disabled source tells its controls that nothing is there; enabling it
    // again makes them read everything anew.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    TDataSet::TDataSetState State() const;

    std::function<void(TDataSource *, TField *)> OnDataChange;
    std::function<void(TDataSource *)> OnStateChange;

    const QList<TDataLink *> &DataLinks() const { return m_links; }

private:
    friend class TDataSet;
    friend class TDataLink;
    void Notify(TDataSet::TDataEvent event, qintptr info);
    void NotifyActiveChanged();

    TDataSet *m_dataSet = nullptr;
    bool m_enabled = true;
    QList<TDataLink *> m_links;
};

// What a data-aware control or grid implements to follow a data source.
class TDataLink
{
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;

    TDataSource *DataSource() const { return m_source; }
    void SetDataSource(TDataSource *source);
    TDataSet *DataSet() const { return m_source ? m_source->DataSet() : nullptr; }
    // The source is enabled and its data set open.
    bool Active() const;
    bool Editing() const;

protected:
    friend class TDataSource;
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField *) {}
    virtual void EditingChanged() {}
    virtual void UpdateData() {}
    // Row-level changes; by default a link re-reads everything once the change is done.
    virtual void RowsAboutToBeInserted(int) {}
    virtual void RowsInserted(int) { DataSetChanged(); }
    virtual void RowsAboutToBeRemoved(int) {}
    virtual void RowsRemoved(int) { DataSetChanged(); }
    virtual void RowChanged(int) { RecordChanged(nullptr); }

private:
    TDataSource *m_source = nullptr;
};

// A data source that files itself in the process-wide list while it lives.
class TZDataSource : public TDataSource
{
public:
    TZDataSource();
    ~TZDataSource() override;
};

// Every TZDataSource of the process: a data set finds through it the sources that
// show it, to disable them while it loads.
class TZDataSources
{
public:
    static TZDataSources &Instance();

    void Add(TZDataSource *source);
    void Remove(TZDataSource *source);
    int Count() const;
    TZDataSource *Items(int index) const;
    // The sources whose data set is the given one.
    QList<TZDataSource *> SourcesOf(const TDataSet *dataSet) const;

private:
    TZDataSources() = default;
    mutable QMutex m_mutex;
    QList<TZDataSource *> m_items;
};
