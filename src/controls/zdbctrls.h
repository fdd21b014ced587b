#pragma once
// The lookup controls: a list box and a combo box that show the rows of a list data
// set and let the user choose one row, identified by the value of its key field.
// Windows mostly use them unbound: they fill the list data set, read and write
// KeyValue and react to OnKeyValueChanged. Typing searches the list incrementally
// (a prefix of the display field, any case, no time-out, at most 32 characters);
// Delete clears the choice. The rows are painted straight from the data set, so a
// list of any length costs only the rows on screen.

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>

#include "base/exception.h"
#include "controls/requiredfield.h"
#include "rpc/dataset.h"

class QScrollBar;
class QTimer;
class TZDBLookupControl;
class TZPopupDataList;

namespace qiro {
// Key values compare as the platform's variants do: null equals null, numbers by
// value, a text against a number by the text's number; a comparison that cannot be
// made (a text that is no number) counts as unequal.
bool LookupVariantsEqual(const QVariant &a, const QVariant &b);
// Both values are of one kind (null, integer, float, text, date, boolean).
bool LookupVariantsSameKind(const QVariant &a, const QVariant &b);
// The value that clears a key of that field type: an empty text for texts, 0 for
// integer and float keys, null for every other type.
QVariant LookupBlankValue(const TField *keyField);
} // namespace qiro

class TZDataSourceLink : public TDataLink
{
public:
    explicit TZDataSourceLink(TZDBLookupControl *control) : m_control(control) {}
    void ClearControl() { m_control = nullptr; }

protected:
    void ActiveChanged() override;
    void LayoutChanged() override;
    void DataSetChanged() override;
    void RecordChanged(TField *field) override;

private:
    TZDBLookupControl *m_control;
};

class TZListSourceLink : public TDataLink
{
public:
    explicit TZListSourceLink(TZDBLookupControl *control) : m_control(control) {}
    void ClearControl() { m_control = nullptr; }

protected:
    void ActiveChanged() override;
    void LayoutChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled() override;
    void RecordChanged(TField *field) override;

private:
    TZDBLookupControl *m_control;
};

// Empty when the key value is null or of the same kind as NullValue and equal to it.
class TZDBLookupRequiredField : public TZColoredRequiredField
{
    Q_OBJECT
public:
    explicit TZDBLookupRequiredField(TZDBLookupControl *control);
    bool IsEmpty() const override;

protected:
    void PaintMark(bool empty) override;
};

class TZDBLookupControl : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QVariant KeyValue READ KeyValue WRITE SetKeyValue)
    Q_PROPERTY(QVariant NullValue READ NullValue WRITE SetNullValue)
    Q_PROPERTY(QString SearchText READ SearchText WRITE SetSearchText)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool ExtEnabled READ ExtEnabled WRITE SetExtEnabled)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    explicit TZDBLookupControl(QWidget *parent = nullptr);
    ~TZDBLookupControl() override;

    void SetName(const QString &name);

    TDataSource *DataSource() const { return m_dataLink->DataSource(); }
    void SetDataSource(TDataSource *source);
    QString DataField() const { return m_dataFieldName; }
    void SetDataField(const QString &name);
    // In lookup mode (the data field is a lookup field) both read as empty and
    // raise "Property already defined by lookup field" when written.
    TDataSource *ListSource() const;
    void SetListSource(TDataSource *source);
    QString KeyField() const;
    void SetKeyField(const QString &name);
    QString ListField() const { return m_listFieldNames; }
    void SetListField(const QString &names);
    int ListFieldIndex() const { return m_listFieldIndex; }
    void SetListFieldIndex(int index);

    QVariant KeyValue() const { return m_keyValue; }
    void SetKeyValue(const QVariant &value);
    QVariant NullValue() const { return m_nullValue; }
    void SetNullValue(const QVariant &value);
    QString SearchText() const { return m_searchText; }
    void SetSearchText(const QString &text) { m_searchText = text; }

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    bool ExtEnabled() const { return m_extEnabled; }
    void SetExtEnabled(bool value);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value);
    bool SoftDisabled() const { return m_softDisabled; }
    void SetSoftDisabled(bool value);
    bool SoftDisabledAutoControl() const { return m_softDisabledAutoControl; }
    void SetSoftDisabledAutoControl(bool value) { m_softDisabledAutoControl = value; }
    TZDBLookupRequiredField *Required() const { return m_required; }
    // The marker's settings are copied, as the designer's assignment does.
    void SetRequired(const TZDBLookupRequiredField &value) { m_required->Assign(value); }

    bool ListActive() const { return m_listActive; }
    // The list source is set, enabled and its data set open.
    bool ListLinkActive() const { return m_listLink->Active(); }
    // What the required marker asks: no choice made.
    virtual bool IsEmptyValue() const;
    bool LookupMode() const { return m_lookupMode; }
    TDataSet *ListDataSet() const { return m_listLink->DataSet(); }
    TField *KeyFieldObject() const { return m_keyField; }
    // The display field and all resolved list fields.
    TField *ListFieldObject() const { return m_listField; }
    const QList<TField *> &ListFields() const { return m_listFields; }
    TField *MasterField() const { return m_masterField; }

    virtual bool CanModify() const;
    // True when the key is not null and a row of the list carries it (the list's
    // current row then is that row); a failing search counts as not found.
    bool LocateKey();
    // value goes to the master field, or to KeyValue without one; then SearchText is
    // cleared and OnClick fires.
    virtual void SelectKeyValue(const QVariant &value);
    // A typed character code (8 Backspace, 13 Enter, 27 Escape ...).
    virtual void ProcessSearchKey(QChar key);

    // While blocked, OnKeyValueChanged does not fire (the event "detached").
    bool KeyValueEventsBlocked() const { return m_keyEventsBlocked; }
    bool SetKeyValueEventsBlocked(bool value)
    {
        const bool old = m_keyEventsBlocked;
        m_keyEventsBlocked = value;
        return old;
    }

    // Whether the control and its parents up to the window can take the focus.
    bool CanFocusLookup() const;

signals:
    void OnKeyValueChanged(TZDBLookupControl *sender);
    void OnClick(TZDBLookupControl *sender);
    void OnExit(TZDBLookupControl *sender);

protected:
    friend class TZDataSourceLink;
    friend class TZListSourceLink;
    friend class TZDBLookupRequiredField;

    virtual void KeyValueChanged();
    virtual void ListLinkDataChanged() {}
    virtual void UpdateDataFields();
    virtual void UpdateListFields();
    void DataLinkRecordChanged(TField *field);
    // The control's own search on a given field (the combo uses its first list field).
    void SearchOnField(QChar key, TField *field, const QString &selectFieldName);
    // Control codes that clear the search text (8 to 27 here).
    virtual bool SearchClearedBy(ushort code) const { return code >= 8 && code <= 27; }
    // Runs before a typed character is searched.
    virtual void BeforeSearchCharacter() {}
    // Hands the character a key event types to search; false when it types none.
    static bool DispatchTypedKey(QKeyEvent *event, const std::function<void(QChar)> &search);
    void CheckNotCircular() const;
    void CheckNotLookup() const;
    QVariant MasterValue() const;
    // The background the marker asks for (or the button face when soft-disabled).
    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor &color);
    int TextHeight() const;

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

    std::unique_ptr<TDataSource> m_lookupSource;
    std::unique_ptr<TZDataSourceLink> m_dataLink;
    std::unique_ptr<TZListSourceLink> m_listLink;
    QString m_dataFieldName;
    QString m_keyFieldName;
    QString m_listFieldNames;
    int m_listFieldIndex = 0;
    TField *m_dataField = nullptr;
    TField *m_masterField = nullptr;
    TField *m_listField = nullptr;
    QList<TField *> m_listFields;
    TField *m_keyField = nullptr;
    QVariant m_keyValue;
    QVariant m_nullValue;
    QString m_searchText;
    bool m_lookupMode = false;
    bool m_listActive = false;
    bool m_readOnly = false;
    bool m_exiting = false;
    bool m_extEnabled = false;
    bool m_softDisabled = false;
    bool m_softDisabledAutoControl = true;
    bool m_keyEventsBlocked = false;
    QString m_topic;
    bool m_useFormTopic = true;
    QColor m_background;
    TZDBLookupRequiredField *m_required;
};

class TZDBLookupListBox : public TZDBLookupControl
{
    Q_OBJECT
public:
    explicit TZDBLookupListBox(QWidget *parent = nullptr);

    int RowCount() const { return m_rowCount; }
    void SetRowCount(int value);
    // The list data set's position of the first row shown.
    int TopRow() const { return m_top; }
    QString SelectedItem() const { return m_selectedItem; }
    bool IsPopup() const { return m_popup; }
    bool Dropped() const { return m_dropped; }
    void SetDropped(bool value) { m_dropped = value; }

    virtual void ScrollRows(int distance);
    virtual void SelectCurrent();
    // The data set's position of the row at y (client coordinates), clamped.
    int RowAt(int y) const;
    QRect RowRect(int row) const;
    // Rows from the top that show; record positions from TopRow().
    int VisibleRecordCount() const;

    // Drop-down lists: a field whose text is shown as a hint beside the selected row
    // ("Field '%s' not found" for an unknown name once the list is active).
    QString HintField() const { return m_hintFieldName; }
    void SetHintField(const QString &name);
    QString HintText() const { return m_hintText; }
    void HideHint();

signals:
    void OnDblClick(TZDBLookupListBox *sender);
    void OnMouseUp(TZDBLookupListBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                   const QPoint &pos);

protected:
    void KeyValueChanged() override;
    void UpdateListFields() override;
    void ListLinkDataChanged() override;
    // Follows the data set's cursor the way a data link's buffer does.
    void SyncWindow();
    void UpdateScrollBar();
    void SelectRowAt(int y);
    virtual void TimerScroll();
    // Column widths of the list fields within width.
    QList<int> ColumnWidths(int width) const;
    virtual int FieldsLeft() const { return 0; }
    virtual void PaintRowExtras(QPainter &, const QRect &, int) {}
    virtual bool RowHighlighted(int position, bool keyRow) const;

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    int m_rowCount = 7;
    int m_top = 0;
    bool m_keySelected = false;
    bool m_tracking = false;
    bool m_lockPosition = false;
    bool m_popup = false;
    bool m_dropped = false;
    int m_lastMouseY = 0;
    QString m_selectedItem;
    QScrollBar *m_scrollBar;
    QTimer *m_scrollTimer;
    bool m_settingScroll = false;
    QString m_hintFieldName;
    TField *m_hintField = nullptr;
    QString m_hintText;

    void ResolveHintField();
    void ShowHint();
};

// The drop-down list of a lookup combo box.
class TZPopupDataList : public TZDBLookupListBox
{
    Q_OBJECT
public:
    explicit TZPopupDataList(QWidget *parent = nullptr);
};

// What the single and the multiple choice combo boxes share: the closed box with
// its text and button, and the drop-down list shown under it without taking focus.
class TZCustomDBLookupComboBox : public TZDBLookupControl
{
    Q_OBJECT
public:
    enum TDropDownAlign
    {
        daLeft,
        daRight,
        daCenter
    };

    TZDBLookupListBox *DataList() const { return m_dataList; }
    QString Text() const { return m_text; }
    bool ListVisible() const { return m_listVisible; }
    int DropDownRows() const { return m_dropDownRows; }
    void SetDropDownRows(int value) { m_dropDownRows = value; }
    int DropDownWidth() const { return m_dropDownWidth; }
    void SetDropDownWidth(int value) { m_dropDownWidth = value; }
    TDropDownAlign DropDownAlign() const { return m_dropDownAlign; }
    void SetDropDownAlign(TDropDownAlign value) { m_dropDownAlign = value; }
    bool AutoDropDown() const { return m_autoDropDown; }
    void SetAutoDropDown(bool value) { m_autoDropDown = value; }
    QString HintField() const;
    void SetHintField(const QString &name);

    virtual void DropDown() = 0;
    virtual void CloseUp(bool accept) = 0;

    QSize sizeHint() const override;

signals:
    void OnDropDown(TZCustomDBLookupComboBox *sender);
    void OnCloseUp(TZCustomDBLookupComboBox *sender);

protected:
    // The combo owns list (created hidden).
    TZCustomDBLookupComboBox(QWidget *parent, TZDBLookupListBox *list);

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QRect ButtonRect() const;
    // Width, read-only state, row count and position of the list, then shows it.
    void ShowList();
    // Hides the list; returns its key value.
    QVariant HideList();
    // Delete, Enter, Escape: what the two kinds do differently.
    virtual void ClearByDelete() = 0;
    virtual void ListEnter(Qt::KeyboardModifiers modifiers) { Q_UNUSED(modifiers); CloseUp(true); }
    virtual bool SwallowKeysWhenReadOnly() const { return true; }
    virtual void ListMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    virtual bool ButtonActive() const { return m_listActive && isEnabled(); }
    // The combo's own search while the list is closed.
    virtual void ComboSearchKey(QChar key) { ProcessSearchKey(key); }
    // The text in the closed box, its alignment.
    void SetText(const QString &text, Qt::Alignment alignment);
    // Configures the list from the combo's fields (key field, list fields, index, source).
    void ConfigureList();
    // Under (or above, near the screen edge) the combo, aligned by DropDownAlign.
    void PlaceList(QWidget *list);
    // Colour and font of the combo.
    void StyleList();

    TZDBLookupListBox *m_dataList;
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_dropDownRows = 7;
    int m_dropDownWidth = 0;
    TDropDownAlign m_dropDownAlign = daLeft;
    bool m_listVisible = false;
    bool m_autoDropDown = false;
};

class TZDBLookupComboBox : public TZCustomDBLookupComboBox
{
    Q_OBJECT
public:
    explicit TZDBLookupComboBox(QWidget *parent = nullptr);

    void DropDown() override;
    void CloseUp(bool accept) override;
    void ProcessSearchKey(QChar key) override;

protected:
    void KeyValueChanged() override;
    void UpdateListFields() override;
    // A refilled or changed list: the shown text follows the key's row.
    void ListLinkDataChanged() override;
    void focusInEvent(QFocusEvent *event) override;
    void ClearByDelete() override;
};
