/*
 * Lets the user pick a row of a list data set by its key and writes that key to a field of another
 * data set, through a list box or a combo box with a list window. One link resolves the field to
 * write and hands its value to SetKeyValue, the other resolves the key and the shown fields. A
 * choice runs through SelectKeyValue to the field and comes back as a record change, which ends in
 * KeyValueChanged of the derived class. The list data set's cursor marks the current row and is
 * shared state, so moving it can reach other controls.
 */
#include "controls/zdbctrls.h"

#include "base/componentname.h"
#include "controls/zstdctrls.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolTip>

#include <climits>

namespace {

// Coarse classes of key values: variants whose types differ but fall into one class can be
// compared by value.
enum class ZdbKind
{
    Null,
    Integer,
    Float,
    Text,
    Date,
    Boolean,
    Other
};

ZdbKind zdbKindOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return ZdbKind::Null;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return ZdbKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ZdbKind::Float;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return ZdbKind::Text;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return ZdbKind::Date;
    case QMetaType::Bool:
        return ZdbKind::Boolean;
    default:
        return ZdbKind::Other;
    }
}

bool zdbIsNumber(ZdbKind kind)
{
    // Booleans count as numbers, so true equals 1 in a key comparison.
    return kind == ZdbKind::Integer || kind == ZdbKind::Float || kind == ZdbKind::Boolean;
}

bool zdbIsTextField(const TField *field)
{
    return field && (field->FieldKind() == TField::fkData || field->FieldKind() == TField::fkInternalCalc) &&
           (field->DataType() == ftString || field->DataType() == ftWideString);
}

bool zdbIsNumericField(const TField *field)
{
    return field && IsNumericFieldType(field->DataType());
}

QString zdbFieldNotFound(const QString &name)
{
    return QStringLiteral("Field '%1' not found").arg(name);
}

// The character a key event types, as the platform's character codes: Backspace 8,
// Tab 9, Enter 13, Escape 27; a null character when it types nothing.
QChar zdbTypedChar(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    default:
        break;
    }
    const QString text = event->text();
    return text.isEmpty() ? QChar() : text.at(0);
}

} // namespace

namespace qiro {

// Compares keys across types. Null equals only null. A number and a text match when the whole
// trimmed text reads as that number: " 12 " equals 12, "12a" does not. Two texts are compared
// character by character, so "01" and "1" differ.
bool LookupVariantsEqual(const QVariant &a, const QVariant &b)
{
    const ZdbKind ka = zdbKindOf(a);
    const ZdbKind kb = zdbKindOf(b);
    if (ka == ZdbKind::Null || kb == ZdbKind::Null)
        return ka == kb;
    if (zdbIsNumber(ka) && zdbIsNumber(kb)) {
        // Whole numbers are compared as 64-bit integers because a double holds them exactly only
        // up to 2^53; as doubles, 9007199254740993 and 9007199254740992 would count as equal.
        if (ka != ZdbKind::Float && kb != ZdbKind::Float)
            return a.toLongLong() == b.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    if ((zdbIsNumber(ka) && kb == ZdbKind::Text) || (ka == ZdbKind::Text && zdbIsNumber(kb))) {
        const QVariant &text = ka == ZdbKind::Text ? a : b;
        const QVariant &number = ka == ZdbKind::Text ? b : a;
        bool ok = false;
        const double value = text.toString().trimmed().toDouble(&ok);
        return ok && value == number.toDouble();
    }
    if (ka == ZdbKind::Text && kb == ZdbKind::Text)
        return a.toString() == b.toString();
    // A plain date converts to the start of its day, so it equals a date-time at that moment.
    if (ka == ZdbKind::Date && kb == ZdbKind::Date)
        return a.toDateTime() == b.toDateTime();
    if (ka != kb)
        return false;
    return a == b;
}

// Tells apart what LookupVariantsEqual takes as the same: 0 and "0" are equal there but differ in
// kind, and so do 5 and 5.0. Callers combine both tests where the type matters too.
bool LookupVariantsSameKind(const QVariant &a, const QVariant &b)
{
    return zdbKindOf(a) == zdbKindOf(b);
}

// The value that Delete writes, chosen by the type of the key field: a text for text fields, 0 for
// the listed numeric types, null for other types and for a missing field.
QVariant LookupBlankValue(const TField *keyField)
{
    switch (keyField ? keyField->DataType() : ftUnknown) {
    case ftString:
    case ftWideString:
        return QVariant(QStringLiteral(""));
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftAutoInc:
    case ftLargeint:
        return QVariant(0);
    default:
        return QVariant();
    }
}

} // namespace qiro

// ---------------------------------------------------------------------------------
// Links

void TZDataSourceLink::ActiveChanged()
{
    if (m_control)
        m_control->UpdateDataFields();
}

void TZDataSourceLink::LayoutChanged()
{
    if (m_control)
        m_control->UpdateDataFields();
}

void TZDataSourceLink::DataSetChanged()
{
    RecordChanged(nullptr);
}

void TZDataSourceLink::RecordChanged(TField *field)
{
    if (m_control)
        m_control->DataLinkRecordChanged(field);
}

void TZListSourceLink::ActiveChanged()
{
    if (m_control)
        m_control->UpdateListFields();
}

void TZListSourceLink::LayoutChanged()
{
    if (m_control)
        m_control->UpdateListFields();
}

void TZListSourceLink::DataSetChanged()
{
    if (m_control)
        m_control->ListLinkDataChanged();
}

void TZListSourceLink::DataSetScrolled()
{
    if (m_control)
        m_control->ListLinkDataChanged();
}

void TZListSourceLink::RecordChanged(TField *)
{
    if (m_control)
        m_control->ListLinkDataChanged();
}

// ---------------------------------------------------------------------------------
// Required marker

TZDBLookupRequiredField::TZDBLookupRequiredField(TZDBLookupControl *control) : TZColoredRequiredField(control) {}

bool TZDBLookupRequiredField::IsEmpty() const
{
    const auto *control = qobject_cast<const TZDBLookupControl *>(Control());
    return control && control->IsEmptyValue();
}

void TZDBLookupRequiredField::PaintMark(bool empty)
{
    TZColoredRequiredField::PaintMark(empty);
    if (QWidget *control = Control())
        control->update();
}

// ---------------------------------------------------------------------------------
// TZDBLookupControl

TZDBLookupControl::TZDBLookupControl(QWidget *parent)
    : QFrame(parent), m_lookupSource(std::make_unique<TDataSource>()),
      m_dataLink(std::make_unique<TZDataSourceLink>(this)), m_listLink(std::make_unique<TZListSourceLink>(this)),
      m_required(new TZDBLookupRequiredField(this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
}

TZDBLookupControl::~TZDBLookupControl()
{
    // The links are cut from the control first: detaching the sources can send notifications, and
    // these must not reach a control that is being destroyed.
    m_dataLink->ClearControl();
    m_listLink->ClearControl();
    m_dataLink->SetDataSource(nullptr);
    m_listLink->SetDataSource(nullptr);
}

void TZDBLookupControl::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

void TZDBLookupControl::SetDataSource(TDataSource *source)
{
    m_dataLink->SetDataSource(source);
}

void TZDBLookupControl::SetDataField(const QString &name)
{
    if (m_dataFieldName == name)
        return;
    m_dataFieldName = name;
    UpdateDataFields();
}

// Lookup mode feeds the list from the internal m_lookupSource, so no source is reported to the
// outside then.
TDataSource *TZDBLookupControl::ListSource() const
{
    return m_lookupMode ? nullptr : m_listLink->DataSource();
}

void TZDBLookupControl::CheckNotLookup() const
{
    if (m_lookupMode)
        throw EDatabaseError(QStringLiteral("Property already defined by lookup field"));
}

void TZDBLookupControl::SetListSource(TDataSource *source)
{
    CheckNotLookup();
    m_listLink->SetDataSource(source);
}

QString TZDBLookupControl::KeyField() const
{
    return m_lookupMode ? QString() : m_keyFieldName;
}

void TZDBLookupControl::SetKeyField(const QString &name)
{
    CheckNotLookup();
    if (m_keyFieldName == name)
        return;
    m_keyFieldName = name;
    UpdateListFields();
}

void TZDBLookupControl::SetListField(const QString &names)
{
    if (m_listFieldNames == names)
        return;
    m_listFieldNames = names;
    UpdateListFields();
}

void TZDBLookupControl::SetListFieldIndex(int index)
{
    if (m_listFieldIndex == index)
        return;
    m_listFieldIndex = index;
    UpdateListFields();
}

// Equality is loose on types here: setting "5" over 5 changes nothing and the old variant stays.
// This test also ends the round trip in which a chosen key is written to the field and reported
// back by the link.
void TZDBLookupControl::SetKeyValue(const QVariant &value)
{
    if (qiro::LookupVariantsEqual(m_keyValue, value))
        return;
    m_keyValue = value;
    KeyValueChanged();
}

void TZDBLookupControl::SetNullValue(const QVariant &value)
{
    if (qiro::LookupVariantsSameKind(value, m_nullValue) && qiro::LookupVariantsEqual(value, m_nullValue))
        return;
    // A key that was blank stays blank: with a null NullValue and no key, setting NullValue to 0
    // also moves the key to 0. m_nullValue still holds the old value while KeyValueChanged runs,
    // so the marker is updated again below.
    if (qiro::LookupVariantsEqual(m_keyValue, m_nullValue))
        SetKeyValue(value);
    m_nullValue = value;
    m_required->UpdateMark();
    update();
}

// The kinds must match as well as the values: with NullValue 0 a key of "0" is a real choice, not
// a blank.
bool TZDBLookupControl::IsEmptyValue() const
{
    if (m_keyValue.isNull())
        return true;
    return qiro::LookupVariantsSameKind(m_keyValue, m_nullValue) && qiro::LookupVariantsEqual(m_keyValue, m_nullValue);
}

void TZDBLookupControl::SetReadOnly(bool value)
{
    m_readOnly = value;
    update();
}

void TZDBLookupControl::SetExtEnabled(bool value)
{
    if (m_extEnabled == value)
        return;
    // Read before the mode flag changes, then applied again by SetEnabled under the new mode.
    const bool enabled = Enabled();
    m_extEnabled = value;
    if (!value) {
        // In extended mode a disabled control is a read-only one; plain mode disables the widget
        // itself, so the leftover flag is dropped.
        m_readOnly = false;
        m_required->UpdateMark();
    }
    QWidget::setEnabled(true);
    SetEnabled(enabled);
}

void TZDBLookupControl::SetEnabled(bool value)
{
    if (m_extEnabled) {
        // Extended enabling: the control stays selectable, only its look and
        // read-only state follow.
        setProperty("zdbExtDisabled", !value);
        QWidget::setEnabled(true);
        m_readOnly = !value;
        if (value)
            m_required->UpdateMark();
        update();
        return;
    }
    // An invalid variant removes the dynamic property, which BackgroundColor would otherwise still
    // read as the look of a disabled control.
    setProperty("zdbExtDisabled", QVariant());
    QWidget::setEnabled(value);
}

void TZDBLookupControl::SetSoftDisabled(bool value)
{
    if (m_softDisabled == value)
        return;
    m_softDisabled = value;
    m_readOnly = value;
    if (!value)
        m_required->UpdateMark();
    update();
}

bool TZDBLookupControl::CanFocusLookup() const
{
    return CanFocusExt(this);
}

// Without a data source an active list is enough. With one, the field to write has to be there and
// writable, and its data set has to accept changes; in lookup mode that field is the key field
// behind the lookup, not the shown one.
bool TZDBLookupControl::CanModify() const
{
    if (!m_listActive || m_readOnly)
        return false;
    if (m_dataLink->DataSource()) {
        if (!m_masterField || !m_dataLink->Active() || m_masterField->ReadOnly)
            return false;
        return m_masterField->DataSet()->CanModify();
    }
    return true;
}

// Moves the list's cursor to the row of the key, so callers can read the row's fields right after
// a true result. An exception from the search counts as no match.
bool TZDBLookupControl::LocateKey()
{
    if (m_keyValue.isNull() || !ListDataSet() || !ListDataSet()->Active() || !m_keyField)
        return false;
    try {
        return ListDataSet()->Locate(m_keyField->FieldName(), m_keyValue, 0);
    } catch (...) {
        return false;
    }
}

// With a field the key value is not set here: the write goes into the record, and the link's
// report brings it back through DataLinkRecordChanged. Without a field SetKeyValue takes it
// directly. The search text is cleared in both cases, so a caller that goes on searching has to
// restore it.
void TZDBLookupControl::SelectKeyValue(const QVariant &value)
{
    if (m_masterField) {
        TDataSet *dataSet = m_masterField->DataSet();
        bool editing = m_dataLink->Editing();
        if (!editing) {
            dataSet->Edit();
            editing = m_dataLink->Editing();
        }
        // Edit may leave the data set in its former state; the value is then dropped and the key
        // stays.
        if (editing)
            m_masterField->SetValue(value);
    } else {
        SetKeyValue(value);
    }
    update();
    m_searchText.clear();
    emit OnClick(this);
}

void TZDBLookupControl::KeyValueChanged()
{
    m_required->UpdateMark();
    update();
    if (!m_keyEventsBlocked)
        emit OnKeyValueChanged(this);
}

QVariant TZDBLookupControl::MasterValue() const
{
    return m_masterField ? m_masterField->Value() : QVariant();
}

void TZDBLookupControl::DataLinkRecordChanged(TField *field)
{
    if (!field || field == m_masterField)
        SetKeyValue(MasterValue());
}

// If list and data shared one data set, moving the list's cursor would change the record being
// written.
void TZDBLookupControl::CheckNotCircular() const
{
    TDataSet *list = m_listLink->DataSet();
    TDataSource *source = m_dataLink->DataSource();
    if (m_listLink->Active() && source && source->DataSet() == list)
        throw EDatabaseError(QStringLiteral("Circular data links not allowed"));
}

void TZDBLookupControl::UpdateDataFields()
{
    // Cleared first, so that no pointer to a field of the former data set survives when the link
    // is inactive or the data field is not found.
    m_dataField = nullptr;
    m_masterField = nullptr;
    if (m_dataLink->Active() && !m_dataFieldName.isEmpty()) {
        CheckNotCircular();
        TDataSet *dataSet = m_dataLink->DataSet();
        m_dataField = dataSet->FieldByName(m_dataFieldName);
        // A lookup field only shows a value; what gets written is the field named by its
        // KeyFields.
        m_masterField = m_dataField->FieldKind() == TField::fkLookup ? dataSet->FieldByName(m_dataField->KeyFields)
                                                                        : m_dataField;
    }
    const bool lookup = m_dataField && m_dataField->FieldKind() == TField::fkLookup;
    if (lookup) {
        m_lookupMode = true;
        m_masterField = m_dataLink->DataSet()->FieldByName(m_dataField->KeyFields);
        m_lookupSource->SetDataSet(m_dataField->LookupDataSet);
        // Set before the source is attached: attaching can activate the list link, and
        // UpdateListFields gives up while the key field name is empty.
        m_keyFieldName = m_dataField->LookupKeyFields;
        m_listLink->SetDataSource(m_lookupSource.get());
    } else if (m_lookupMode) {
        // Leaving lookup mode has to take back the source and the key name that came from the
        // field, otherwise the control would go on listing the former lookup data set.
        m_lookupMode = false;
        m_listLink->SetDataSource(nullptr);
        m_keyFieldName.clear();
        m_lookupSource->SetDataSet(nullptr);
        m_masterField = m_dataField;
    }
    // The key value is read again even when no field is bound; MasterValue then gives null and the
    // control shows no choice.
    DataLinkRecordChanged(nullptr);
}

void TZDBLookupControl::UpdateListFields()
{
    // m_listActive turns true only as the last step. A return or an exception on the way leaves
    // the list inactive, and the other methods test this flag before they use the resolved fields.
    m_listActive = false;
    m_keyField = nullptr;
    m_listField = nullptr;
    m_listFields.clear();
    if (!m_listLink->Active() || m_keyFieldName.isEmpty())
        return;
    CheckNotCircular();
    TDataSet *dataSet = m_listLink->DataSet();
    m_keyField = dataSet->FieldByName(m_keyFieldName);
    QList<TField *> fields;
    for (const QString &piece : m_listFieldNames.split(QLatin1Char(';'))) {
        const QString name = piece.trimmed();
        // Empty pieces are skipped, so "Name; City;" gives two fields. ConfigureList relies on
        // this, as it ends the names with a semicolon.
        if (name.isEmpty())
            continue;
        TField *field = dataSet->FindField(name);
        if (!field) {
            m_keyField = nullptr;
            throw EDatabaseError(zdbFieldNotFound(m_listFieldNames));
        }
        fields.append(field);
    }
    m_listFields = fields;
    if (m_lookupMode) {
        TField *result = dataSet->FindField(m_dataField->LookupResultField);
        if (!result)
            throw EDatabaseError(zdbFieldNotFound(m_dataField->LookupResultField));
        // The result field has to be among the shown ones; when the names leave it out it becomes
        // the first column.
        if (!m_listFields.contains(result))
            m_listFields.prepend(result);
        m_listField = result;
    } else {
        if (m_listFields.isEmpty())
            m_listFields.append(m_keyField);
        // An index outside the list falls back to the first field: with two fields, 2 and -1 both
        // give the first.
        m_listField = m_listFieldIndex >= 0 && m_listFieldIndex < m_listFields.size() ? m_listFields[m_listFieldIndex]
                                                                                      : m_listFields.first();
    }
    m_listActive = true;
}

bool TZDBLookupControl::DispatchTypedKey(QKeyEvent *event, const std::function<void(QChar)> &search)
{
    const QChar typed = zdbTypedChar(event);
    if (typed.isNull())
        return false;
    search(typed);
    // Enter, Escape and Tab also belong to the window (default and cancel buttons).
    const ushort code = typed.unicode();
    if (code == 13 || code == 27 || code == 9)
        event->ignore();
    else
        event->accept();
    return true;
}

void TZDBLookupControl::ProcessSearchKey(QChar key)
{
    SearchOnField(key, m_listField, m_keyField ? m_keyField->FieldName() : QString());
}

// Incremental search: each character is tried together with the text found so far, and the row
// found is selected at once. With "Bu" typed, an "x" that no row continues leaves both the text
// and the choice on "Bu".
void TZDBLookupControl::SearchOnField(QChar key, TField *field, const QString &selectFieldName)
{
    if (!zdbIsTextField(field))
        return;
    const ushort code = key.unicode();
    if (code < 32) {
        if (SearchClearedBy(code))
            m_searchText.clear();
        return;
    }
    if (!CanModify())
        return;
    BeforeSearchCharacter();
    if (m_searchText.size() >= 32)
        return;
    const QString candidate = m_searchText + key;
    TDataSet *dataSet = ListDataSet();
    try {
        if (dataSet->Locate(field->FieldName(), candidate, loCaseInsensitive | loPartialKey)) {
            // SelectKeyValue clears m_searchText, so the longer text is stored after it. In the
            // reverse order each character would start a new search.
            SelectKeyValue(dataSet->FieldByName(selectFieldName)->Value());
            m_searchText = candidate;
        }
    } catch (...) {
        m_searchText = candidate;
    }
}

QColor TZDBLookupControl::BackgroundColor() const
{
    if (m_softDisabled || property("zdbExtDisabled").toBool())
        return palette().color(QPalette::Button);
    return palette().color(QPalette::Base);
}

int TZDBLookupControl::TextHeight() const
{
    return fontMetrics().height();
}

void TZDBLookupControl::focusInEvent(QFocusEvent *event)
{
    m_searchText.clear();
    QFrame::focusInEvent(event);
    update();
}

void TZDBLookupControl::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
    // BeepIfEmpty or a slot of OnExit can move the focus, which would lead back here; m_exiting
    // keeps the exit from being reported twice.
    if (m_exiting)
        return;
    m_exiting = true;
    m_required->BeepIfEmpty();
    emit OnExit(this);
    m_exiting = false;
}

void TZDBLookupControl::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            m_required->UpdateMark();
        update();
    }
}

// ---------------------------------------------------------------------------------
// TZDBLookupListBox

TZDBLookupListBox::TZDBLookupListBox(QWidget *parent)
    : TZDBLookupControl(parent), m_scrollBar(new QScrollBar(Qt::Vertical, this)), m_scrollTimer(new QTimer(this))
{
    m_scrollBar->setRange(0, 0);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
        if (m_settingScroll)
            return;
        m_searchText.clear();
        TDataSet *dataSet = ListDataSet();
        if (m_listActive && dataSet && dataSet->Active()) {
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd:
                dataSet->MoveBy(1);
                break;
            case QAbstractSlider::SliderSingleStepSub:
                dataSet->MoveBy(-1);
                break;
            case QAbstractSlider::SliderPageStepAdd:
                dataSet->MoveBy(m_rowCount - 1);
                break;
            case QAbstractSlider::SliderPageStepSub:
                dataSet->MoveBy(1 - m_rowCount);
                break;
            case QAbstractSlider::SliderToMinimum:
                dataSet->First();
                break;
            case QAbstractSlider::SliderToMaximum:
                dataSet->Last();
                break;
            // The bar runs from 0 to 4 and rests at 0, 2 or 4. Dragging to 1 or 3 moves by a page
            // less one row, with 7 rows by 6, so one old row stays in view; 2 moves nothing.
            case QAbstractSlider::SliderMove: {
                const int pos = m_scrollBar->sliderPosition();
                if (pos <= 0)
                    dataSet->First();
                else if (pos == 1)
                    dataSet->MoveBy(1 - m_rowCount);
                else if (pos == 3)
                    dataSet->MoveBy(m_rowCount - 1);
                else if (pos >= 4)
                    dataSet->Last();
                break;
            }
            default:
                break;
            }
        }
        // Qt emits actionTriggered before the slider's new position becomes its value, so the bar
        // is set back from the data set once the event loop runs again.
        QTimer::singleShot(0, this, [this] { UpdateScrollBar(); });
    });
    m_scrollTimer->setSingleShot(true);
    connect(m_scrollTimer, &QTimer::timeout, this, [this] { TimerScroll(); });
    resize(121, 7 * TextHeight() + 2 * frameWidth());
}

void TZDBLookupListBox::SetRowCount(int value)
{
    value = qBound(1, value, 100);
    // Set here as well as in resizeEvent, because Qt holds back the resize event of a hidden
    // widget until it is shown, and a drop-down list gets its rows while hidden.
    m_rowCount = value;
    resize(width(), value * TextHeight() + 2 * frameWidth());
    SyncWindow();
    update();
}

void TZDBLookupListBox::resizeEvent(QResizeEvent *event)
{
    TZDBLookupControl::resizeEvent(event);
    const QRect area = contentsRect();
    const int scrollWidth = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(area.right() - scrollWidth + 1, area.top(), scrollWidth, area.height());
    const int rows = qMax(1, area.height() / qMax(1, TextHeight()));
    if (rows != m_rowCount) {
        m_rowCount = qMin(rows, 100);
        ListLinkDataChanged();
    }
}

int TZDBLookupListBox::VisibleRecordCount() const
{
    TDataSet *dataSet = ListDataSet();
    if (!m_listActive || !dataSet || !dataSet->Active())
        return 0;
    return qBound(0, dataSet->RecordCount() - m_top, m_rowCount);
}

// Moves the window of visible rows just far enough to hold the cursor: with 7 rows and m_top 0, a
// cursor on row 9 gives m_top 3, showing 3 to 9. The last bound stops the window from running past
// the end after records have gone.
void TZDBLookupListBox::SyncWindow()
{
    TDataSet *dataSet = ListDataSet();
    if (!m_listActive || !dataSet || !dataSet->Active()) {
        m_top = 0;
        return;
    }
    const int count = dataSet->RecordCount();
    const int current = qMax(0, dataSet->RecNo() - 1);
    if (current < m_top)
        m_top = current;
    else if (current >= m_top + m_rowCount)
        m_top = current - m_rowCount + 1;
    m_top = qBound(0, m_top, qMax(0, count - m_rowCount));
}

void TZDBLookupListBox::UpdateScrollBar()
{
    TDataSet *dataSet = ListDataSet();
    int max = 0;
    int pos = 0;
    if (m_listActive && dataSet && dataSet->Active()) {
        const int count = dataSet->RecordCount();
        // When all records fit, the range stays at 0 to 0 and there is nothing to scroll.
        // Otherwise the bar tells only whether the cursor is on the first row, the last row or
        // somewhere between.
        if (count > 0 && VisibleRecordCount() == m_rowCount && count > m_rowCount) {
            max = 4;
            const int current = dataSet->RecNo() - 1;
            pos = current <= 0 ? 0 : (current >= count - 1 ? 4 : 2);
        }
    }
    m_settingScroll = true;
    if (m_scrollBar->maximum() != max)
        m_scrollBar->setRange(0, max);
    if (m_scrollBar->value() != pos)
        m_scrollBar->setValue(pos);
    m_scrollBar->setPageStep(1);
    m_settingScroll = false;
}

void TZDBLookupListBox::ListLinkDataChanged()
{
    SyncWindow();
    TDataSet *dataSet = ListDataSet();
    // False only with no key while the cursor is on the first row; paintEvent then marks the top
    // row without comparing keys.
    m_keySelected = !(m_keyValue.isNull() && dataSet && dataSet->Active() && dataSet->RecNo() <= 1);
    UpdateScrollBar();
    update();
}

void TZDBLookupListBox::KeyValueChanged()
{
    // m_lockPosition says that the cursor is already on the chosen row. Locating again could land
    // on another row with the same key, and a failed search would jump to the first row.
    if (m_listActive && !m_lockPosition) {
        if (!LocateKey()) {
            try {
                ListDataSet()->First();
            } catch (...) {
            }
        }
    }
    m_selectedItem = m_listActive && m_listField && ListDataSet()->RecordCount() > 0 ? m_listField->AsString()
                                                                                     : QString();
    ListLinkDataChanged();
    TZDBLookupControl::KeyValueChanged();
    if (m_popup)
        ShowHint();
}

void TZDBLookupListBox::UpdateListFields()
{
    // Its destructor runs on each way out, so the list is refreshed even when a field name is
    // wrong. It runs after ResolveHintField and calls KeyValueChanged virtually, so the hint field
    // is known by then and a derived list gets its own reaction.
    struct Finish
    {
        TZDBLookupListBox *box;
        ~Finish()
        {
            if (box->m_listActive)
                box->KeyValueChanged();
            else
                box->ListLinkDataChanged();
        }
    };
    Finish finish{this};
    m_hintField = nullptr;
    TZDBLookupControl::UpdateListFields();
    ResolveHintField();
}

void TZDBLookupListBox::SetHintField(const QString &name)
{
    m_hintFieldName = name;
    ResolveHintField();
}

void TZDBLookupListBox::ResolveHintField()
{
    m_hintField = nullptr;
    if (!m_listActive || m_hintFieldName.isEmpty())
        return;
    m_hintField = ListDataSet()->FindField(m_hintFieldName);
    if (!m_hintField)
        throw EDatabaseError(zdbFieldNotFound(m_hintFieldName));
}

void TZDBLookupListBox::ShowHint()
{
    if (!m_hintField || !m_dropped || !ListDataSet() || ListDataSet()->RecordCount() == 0) {
        HideHint();
        return;
    }
    m_hintText = m_hintField->AsString();
    if (m_hintText.isEmpty()) {
        HideHint();
        return;
    }
    // A row within the window, not within the data set: record number 12 with m_top 8 is row 3.
    const int row = qMax(0, ListDataSet()->RecNo() - 1 - m_top);
    const QRect r = RowRect(row);
    QToolTip::showText(mapToGlobal(QPoint(width(), r.top())), m_hintText, this);
}

void TZDBLookupListBox::HideHint()
{
    m_hintText.clear();
    if (QToolTip::isVisible())
        QToolTip::hideText();
}

void TZDBLookupListBox::ScrollRows(int distance)
{
    if (distance == 0)
        return;
    m_searchText.clear();
    TDataSet *dataSet = ListDataSet();
    if (!m_listActive || !dataSet || !dataSet->Active())
        return;
    if (distance == -2147483647) {
        dataSet->First();
    } else if (distance == 2147483647) {
        dataSet->Last();
    } else {
        // LocateKey below moves the cursor, and the link's report may shift m_top through
        // SyncWindow; the window the user saw is therefore kept from before.
        const int windowTop = m_top;
        bool inWindow = false;
        if (!m_keyValue.isNull() && LocateKey()) {
            const int pos = dataSet->RecNo() - 1;
            inWindow = pos >= windowTop && pos < windowTop + m_rowCount;
        }
        // When the key's row was scrolled out of view, or there is no key, the first key press
        // only brings the cursor back to the key's row or to the first row and selects it; the
        // distance is not applied.
        if (!inWindow) {
            KeyValueChanged();
            distance = 0;
        }
        if (distance != 0)
            dataSet->MoveBy(distance);
    }
    SelectCurrent();
}

void TZDBLookupListBox::SelectCurrent()
{
    TDataSet *dataSet = ListDataSet();
    if (!m_listActive || !dataSet || dataSet->RecordCount() == 0)
        return;
    // Selecting reports a new key to KeyValueChanged, which must not search for the row this
    // method just took the key from. The flag is taken back on an exception too, or later key
    // values would no longer move the cursor.
    m_lockPosition = true;
    try {
        SelectKeyValue(m_keyField->Value());
    } catch (...) {
        m_lockPosition = false;
        throw;
    }
    m_lockPosition = false;
    m_searchText.clear();
}

// Gives a 0-based position in the data set, comparable with RecNo() - 1. A point outside the area
// counts as the nearest visible row. With enough records, a row height of 16 and m_top 5, a point
// 40 pixels below the top gives 5 + 2 = 7.
int TZDBLookupListBox::RowAt(int y) const
{
    const QRect area = contentsRect();
    y = qBound(area.top(), y, area.bottom()) - area.top();
    const int row = y / qMax(1, TextHeight());
    const int count = VisibleRecordCount();
    return m_top + qBound(0, row, qMax(0, count - 1));
}

QRect TZDBLookupListBox::RowRect(int row) const
{
    const QRect area = contentsRect();
    const int h = TextHeight();
    return QRect(area.left(), area.top() + row * h, area.width() - m_scrollBar->width(), h);
}

void TZDBLookupListBox::SelectRowAt(int y)
{
    TDataSet *dataSet = ListDataSet();
    if (!m_listActive || !dataSet || dataSet->RecordCount() == 0)
        return;
    const int target = RowAt(y);
    const int current = dataSet->RecNo() - 1;
    if (target != current)
        dataSet->MoveBy(target - current);
    SelectCurrent();
}

// Scrolls one row per call while a pressed pointer is above or below the list, and restarts its
// own single-shot timer.
void TZDBLookupListBox::TimerScroll()
{
    TDataSet *dataSet = ListDataSet();
    if (!m_tracking || !dataSet || !dataSet->Active())
        return;
    const QRect area = contentsRect();
    int distance = 0;
    int delta = 0;
    if (m_lastMouseY < area.top()) {
        distance = -1;
        delta = area.top() - m_lastMouseY;
    } else if (m_lastMouseY > area.bottom()) {
        distance = 1;
        delta = m_lastMouseY - area.bottom();
    }
    if (distance == 0) {
        m_scrollTimer->stop();
        return;
    }
    // At either end of the data set MoveBy returns 0 and nothing is selected, so the end row's key
    // is not reported again and again.
    if (dataSet->MoveBy(distance) != 0)
        SelectCurrent();
    // The farther the pointer, the shorter the pause: 4 pixels give 140 ms, 14 or more give 0.
    m_scrollTimer->start(qMax(0, 200 - 15 * delta));
}

void TZDBLookupListBox::keyPressEvent(QKeyEvent *event)
{
    if (m_readOnly || m_softDisabled) {
        event->accept();
        return;
    }
    int distance = 0;
    if (CanModify()) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            distance = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            distance = 1;
            break;
        case Qt::Key_PageUp:
            distance = 1 - m_rowCount;
            break;
        case Qt::Key_PageDown:
            distance = m_rowCount - 1;
            break;
        // Home and End pass the extreme distances, which ScrollRows reads as first and last row
        // and not as counts.
        case Qt::Key_Home:
            distance = -2147483647;
            break;
        case Qt::Key_End:
            distance = 2147483647;
            break;
        case Qt::Key_Delete:
            SelectKeyValue(qiro::LookupBlankValue(m_keyField));
            event->accept();
            return;
        default:
            break;
        }
    }
    if (distance != 0) {
        ScrollRows(distance);
        event->accept();
        return;
    }
    if (!DispatchTypedKey(event, [this](QChar typed) { ProcessSearchKey(typed); }))
        TZDBLookupControl::keyPressEvent(event);
}

void TZDBLookupListBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        TZDBLookupControl::mousePressEvent(event);
        return;
    }
    m_searchText.clear();
    if (!m_popup) {
        setFocus(Qt::MouseFocusReason);
        if (!hasFocus())
            return;
    }
    if (!CanModify())
        return;
    m_tracking = true;
    m_lastMouseY = event->position().toPoint().y();
    SelectRowAt(m_lastMouseY);
}

void TZDBLookupListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first press of the pair has already made the row current. If the pointer has moved to
    // another row in between, the second press counts as an ordinary one.
    if (event->button() == Qt::LeftButton && CanModify() && ListDataSet() &&
        RowAt(event->position().toPoint().y()) == ListDataSet()->RecNo() - 1) {
        emit OnDblClick(this);
        return;
    }
    mousePressEvent(event);
}

void TZDBLookupListBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return;
    m_lastMouseY = event->position().toPoint().y();
    SelectRowAt(m_lastMouseY);
    TimerScroll();
}

void TZDBLookupListBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tracking) {
        m_tracking = false;
        m_scrollTimer->stop();
        SelectRowAt(event->position().toPoint().y());
    }
    // Emitted for any button and also without tracking; a combo box closes its list from here,
    // after the final row has been selected.
    emit OnMouseUp(this, event->button(), event->modifiers(), event->position().toPoint());
}

// Fields too wide together get equal shares; otherwise each gets its own width plus 4. The last
// column takes what is left: at 7 pixels per digit, fields of 5 and 10 characters in a width of
// 200 get 39 and 161, in a width of 100 they get 50 each.
QList<int> TZDBLookupListBox::ColumnWidths(int width) const
{
    QList<int> widths;
    const int count = int(m_listFields.size());
    if (count == 0)
        return widths;
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int natural = 0;
    for (TField *field : m_listFields)
        natural += field->DisplayWidth() * digit;
    if (natural > width) {
        for (int i = 0; i < count; ++i)
            widths.append(width / count);
    } else {
        for (TField *field : m_listFields)
            widths.append(field->DisplayWidth() * digit + 4);
    }
    int used = 0;
    for (int i = 0; i < count - 1; ++i)
        used += widths[i];
    widths[count - 1] = qMax(0, width - used);
    return widths;
}

bool TZDBLookupListBox::RowHighlighted(int position, bool keyRow) const
{
    Q_UNUSED(position);
    return keyRow;
}

void TZDBLookupListBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(0, 0, -m_scrollBar->width(), 0);
    painter.fillRect(area, BackgroundColor());
    TDataSet *dataSet = ListDataSet();
    const int count = VisibleRecordCount();
    if (count == 0 || !dataSet)
        return;
    const bool looksFocused = hasFocus() || m_dropped;
    const QColor textColor = isEnabled() ? palette().color(QPalette::Text)
                                         : palette().color(QPalette::Disabled, QPalette::Text);
    const QColor separator = BackgroundColor() == palette().color(QPalette::Button)
                                 ? palette().color(QPalette::Dark)
                                 : palette().color(QPalette::Button);
    // Room that a derived list keeps at the left for its own drawing; the text columns share the
    // rest.
    const int extras = FieldsLeft();
    const QList<int> widths = ColumnWidths(area.width() - extras);
    const int current = dataSet->RecNo() - 1;
    for (int row = 0; row < count; ++row) {
        const int position = m_top + row;
        QRect rowRect = RowRect(row);
        bool keyRow = false;
        if (m_keySelected) {
            // Values are read by position, so painting leaves the cursor alone; a move would
            // notify the links and ask for yet another repaint.
            keyRow = m_keyField && qiro::LookupVariantsEqual(dataSet->ValueAt(position, m_keyField), m_keyValue);
        } else {
            keyRow = row == 0;
        }
        const bool highlighted = RowHighlighted(position, keyRow);
        QColor fore = textColor;
        if (highlighted) {
            painter.fillRect(rowRect, looksFocused ? palette().color(QPalette::Highlight)
                                                   : palette().color(QPalette::Disabled, QPalette::Text));
            fore = palette().color(QPalette::HighlightedText);
        }
        PaintRowExtras(painter, rowRect, position);
        int x = rowRect.left() + extras;
        for (int i = 0; i < m_listFields.size(); ++i) {
            TField *field = m_listFields[i];
            const QRect cell(x, rowRect.top(), widths[i], rowRect.height());
            const QString text = dataSet->ValueAt(position, field).toString();
            painter.setPen(fore);
            if (zdbIsNumericField(field))
                painter.drawText(cell.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
            else
                painter.drawText(cell.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
            x += widths[i];
            if (i < m_listFields.size() - 1) {
                painter.setPen(separator);
                painter.drawLine(x - 1, rowRect.top(), x - 1, rowRect.bottom());
            }
        }
        // The frame marks the key row even where RowHighlighted follows something else. A popup
        // has no focus of its own, so it counts as focused.
        if (keyRow && (hasFocus() || m_popup)) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = rowRect;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
        Q_UNUSED(current);
    }
}

// ---------------------------------------------------------------------------------
// TZPopupDataList

TZPopupDataList::TZPopupDataList(QWidget *parent) : TZDBLookupListBox(parent)
{
    m_popup = true;
}

// ---------------------------------------------------------------------------------
// TZCustomDBLookupComboBox

TZCustomDBLookupComboBox::TZCustomDBLookupComboBox(QWidget *parent, TZDBLookupListBox *list)
    : TZDBLookupControl(parent), m_dataList(list)
{
    // A tool window that takes no focus: the keyboard stays with the combo box, which forwards the
    // keys. As a child of the combo box it is deleted together with it.
    m_dataList->setParent(this, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_dataList->setAttribute(Qt::WA_ShowWithoutActivating);
    m_dataList->setFocusPolicy(Qt::NoFocus);
    m_dataList->hide();
    connect(m_dataList, &TZDBLookupListBox::OnMouseUp, this,
            [this](TZDBLookupListBox *, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos) {
                ListMouseUp(button, modifiers, pos);
            });
    resize(145, sizeHint().height());
    setFixedHeight(sizeHint().height());
}

QSize TZCustomDBLookupComboBox::sizeHint() const
{
    return QSize(145, TextHeight() + 2 * frameWidth() + 4);
}

QString TZCustomDBLookupComboBox::HintField() const
{
    return m_dataList->HintField();
}

void TZCustomDBLookupComboBox::SetHintField(const QString &name)
{
    m_dataList->SetHintField(name);
}

QRect TZCustomDBLookupComboBox::ButtonRect() const
{
    const QRect area = contentsRect();
    const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return QRect(area.right() - w + 1, area.top(), w, area.height());
}

void TZCustomDBLookupComboBox::SetText(const QString &text, Qt::Alignment alignment)
{
    m_text = text;
    m_alignment = alignment;
    update();
}

void TZCustomDBLookupComboBox::StyleList()
{
    m_dataList->setPalette(palette());
    m_dataList->setFont(font());
}

// Hands the fields already resolved here to the list by name, so the list of a lookup field works
// as a plain one. Each property is set only when it differs, since a changed one rebuilds the
// list's fields and, in a check list, drops the checks.
void TZCustomDBLookupComboBox::ConfigureList()
{
    QString names;
    for (TField *field : std::as_const(m_listFields))
        names += field->FieldName() + QLatin1Char(';');
    const int index = std::max<qsizetype>(0, m_listFields.indexOf(m_listField));
    if (m_dataList->KeyField() != m_keyFieldName)
        m_dataList->SetKeyField(m_keyFieldName);
    if (m_dataList->ListField() != names)
        m_dataList->SetListField(names);
    if (m_dataList->ListFieldIndex() != index)
        m_dataList->SetListFieldIndex(int(index));
    if (m_dataList->ListSource() != m_listLink->DataSource())
        m_dataList->SetListSource(m_listLink->DataSource());
}

// Opens below the combo box, or above it when the list would pass the bottom of the screen: with
// the top at 1000, a height of 24, a list of 120 and the bottom at 1079, 1144 is too far and the
// list starts at 880.
void TZCustomDBLookupComboBox::PlaceList(QWidget *list)
{
    const int w = list->width();
    const int h = list->height();
    QPoint origin = mapToGlobal(QPoint(0, height()));
    const QScreen *screen = this->screen();
    const int screenBottom = screen ? screen->geometry().bottom() : INT_MAX;
    if (origin.y() + h > screenBottom)
        origin.setY(mapToGlobal(QPoint(0, 0)).y() - h);
    TDropDownAlign align = m_dropDownAlign;
    if (layoutDirection() == Qt::RightToLeft) {
        if (align == daLeft)
            align = daRight;
        else if (align == daRight)
            align = daLeft;
    }
    if (align == daRight)
        origin.setX(origin.x() + width() - w);
    else if (align == daCenter)
        origin.setX(origin.x() + (width() - w) / 2);
    list->move(origin);
}

void TZCustomDBLookupComboBox::ShowList()
{
    m_dataList->resize(m_dropDownWidth > 0 ? m_dropDownWidth : width(), m_dataList->height());
    m_dataList->SetReadOnly(!CanModify());
    int rows = m_dropDownRows;
    TDataSet *dataSet = ListDataSet();
    const int records = dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
    if (records > 0 && records < rows)
        rows = records;
    m_dataList->SetRowCount(rows);
    PlaceList(m_dataList);
    m_dataList->SetDropped(true);
    m_dataList->show();
    m_dataList->raise();
    m_listVisible = true;
    // The filter sees the events of the whole program, so it is installed only while the list is
    // open.
    qApp->installEventFilter(this);
    update();
}

QVariant TZCustomDBLookupComboBox::HideList()
{
    qApp->removeEventFilter(this);
    if (QWidget *grabber = QWidget::mouseGrabber(); grabber == m_dataList)
        m_dataList->releaseMouse();
    // Read before the caller detaches the list source or writes the key, either of which can
    // change it.
    const QVariant value = m_dataList->KeyValue();
    m_dataList->HideHint();
    m_dataList->hide();
    m_dataList->SetDropped(false);
    m_listVisible = false;
    return value;
}

bool TZCustomDBLookupComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // A press anywhere but on the combo or its list closes the list, as a
    // cancel-mode notification from another control does.
    if (m_listVisible && event->type() == QEvent::MouseButtonPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // The combo box itself is left out because its mousePressEvent closes the list; closed
        // here already, the same press would open it again.
        if (widget && widget != this && widget != m_dataList && !m_dataList->isAncestorOf(widget) &&
            !isAncestorOf(widget))
            CloseUp(false);
    }
    return TZDBLookupControl::eventFilter(watched, event);
}

void TZCustomDBLookupComboBox::ListMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &pos)
{
    if (button == Qt::LeftButton && m_listVisible)
        CloseUp(m_dataList->rect().contains(pos));
}

void TZCustomDBLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    if (SwallowKeysWhenReadOnly() && (m_readOnly || m_softDisabled)) {
        event->accept();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Delete && m_listActive) {
        ClearByDelete();
        event->accept();
        return;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && m_listActive) {
        if (event->modifiers() & Qt::AltModifier) {
            if (m_listVisible)
                CloseUp(true);
            else
                DropDown();
            event->accept();
            return;
        }
        // With the list closed the arrows walk through the records directly: from the key's row
        // one up or down, or to the first row when the key has none.
        if (!m_listVisible) {
            TDataSet *dataSet = ListDataSet();
            if (LocateKey())
                dataSet->MoveBy(key == Qt::Key_Up ? -1 : 1);
            else
                dataSet->First();
            if (dataSet->RecordCount() > 0)
                SelectKeyValue(m_keyField->Value());
            event->accept();
            return;
        }
    }
    if (m_listVisible) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListEnter(event->modifiers());
            event->accept();
            return;
        }
        if (key == Qt::Key_Escape) {
            CloseUp(false);
            event->accept();
            return;
        }
        // The list has no focus, so the other keys are passed to it by hand. Enter and Escape are
        // caught above, because closing is the combo box's task.
        QCoreApplication::sendEvent(m_dataList, event);
        event->accept();
        return;
    }
    if (!DispatchTypedKey(event, [this](QChar typed) { ComboSearchKey(typed); }))
        TZDBLookupControl::keyPressEvent(event);
}

void TZCustomDBLookupComboBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        TZDBLookupControl::mousePressEvent(event);
        return;
    }
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
        if (!hasFocus())
            return;
    }
    if (m_listVisible)
        CloseUp(false);
    else if (m_listActive)
        DropDown();
}

void TZCustomDBLookupComboBox::focusOutEvent(QFocusEvent *event)
{
    // A platform that activates the shown list anyway: the keyboard stays here.
    if (m_listVisible && event->reason() == Qt::ActiveWindowFocusReason &&
        QApplication::activeWindow() == m_dataList) {
        window()->activateWindow();
        return;
    }
    // Leaving the combo box cancels the open list before the base class emits OnExit, so a slot no
    // longer finds the list open.
    if (m_listVisible)
        CloseUp(false);
    TZDBLookupControl::focusOutEvent(event);
}

void TZCustomDBLookupComboBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect button = ButtonRect();
    QRect textRect = contentsRect();
    textRect.setRight(button.left() - 1);
    const bool selected = hasFocus() && !m_listVisible;
    painter.fillRect(textRect, selected ? palette().color(QPalette::Highlight) : BackgroundColor());
    QColor fore = isEnabled() ? palette().color(QPalette::Text) : palette().color(QPalette::Disabled, QPalette::Text);
    if (selected)
        fore = palette().color(QPalette::HighlightedText);
    painter.setPen(fore);
    if (m_alignment & Qt::AlignRight)
        painter.drawText(textRect.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, m_text);
    else if (m_alignment & Qt::AlignHCenter)
        painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter, m_text);
    else
        painter.drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);

    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = button;
    if (!ButtonActive())
        option.state &= ~QStyle::State_Enabled;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    QStyleOption arrow = option;
    arrow.rect = button.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}

// ---------------------------------------------------------------------------------
// TZDBLookupComboBox

TZDBLookupComboBox::TZDBLookupComboBox(QWidget *parent) : TZCustomDBLookupComboBox(parent, new TZPopupDataList) {}

void TZDBLookupComboBox::KeyValueChanged()
{
    // LocateKey has moved the cursor to the row, so the fields give its texts; two fields read
    // like "Bolt | M8". The base comes last, so a slot of OnKeyValueChanged finds the new text.
    if (m_listActive && LocateKey()) {
        QStringList texts;
        for (TField *field : std::as_const(m_listFields))
            texts.append(field->AsString());
        SetText(texts.join(QStringLiteral(" | ")), zdbIsNumericField(m_listField) ? Qt::AlignRight : Qt::AlignLeft);
    } else {
        SetText(QString(), Qt::AlignLeft);
    }
    TZDBLookupControl::KeyValueChanged();
}

void TZDBLookupComboBox::ListLinkDataChanged()
{
    // Read without moving the list's cursor: other controls may share the list, and a
    // move would call them back. A row being edited is read once it is posted.
    TDataSet *list = ListDataSet();
    if (!m_listActive || !m_keyField || m_keyValue.isNull() || !list || list->State() != TDataSet::dsBrowse)
        return;
    const QString keyName = m_keyField->FieldName();
    // Looking up the key field by its own value tests whether the row still exists; a null answer
    // clears the text.
    if (list->Lookup(keyName, m_keyValue, keyName).isNull()) {
        SetText(QString(), Qt::AlignLeft);
        return;
    }
    QStringList texts;
    for (TField *field : std::as_const(m_listFields))
        texts.append(list->Lookup(keyName, m_keyValue, field->FieldName()).toString());
    SetText(texts.join(QStringLiteral(" | ")), zdbIsNumericField(m_listField) ? Qt::AlignRight : Qt::AlignLeft);
}

void TZDBLookupComboBox::UpdateListFields()
{
    TZDBLookupControl::UpdateListFields();
    KeyValueChanged();
}

void TZDBLookupComboBox::ProcessSearchKey(QChar key)
{
    if (!m_listActive || m_listFields.isEmpty())
        return;
    SearchOnField(key, m_listFields.first(), m_keyFieldName);
}

void TZDBLookupComboBox::DropDown()
{
    if (m_listVisible || !m_listActive)
        return;
    // Emitted before the list is bound, so a slot can still change the list data and have it shown
    // at once.
    emit OnDropDown(this);
    StyleList();
    ConfigureList();
    // The closed list had no source; it has to be bound again before the key is set, as setting
    // the key locates its row.
    m_dataList->SetKeyValue(m_keyValue);
    ShowList();
    m_searchText.clear();
    m_dataList->SetSearchText(QString());
}

void TZDBLookupComboBox::CloseUp(bool accept)
{
    if (!m_listVisible)
        return;
    const QVariant value = HideList();
    // Detached while closed, so the hidden list does not follow the moves of the shared cursor.
    m_dataList->SetListSource(nullptr);
    m_searchText.clear();
    m_dataList->SetSearchText(QString());
    if (accept && CanModify())
        SelectKeyValue(value);
    update();
    emit OnCloseUp(this);
}

void TZDBLookupComboBox::focusInEvent(QFocusEvent *event)
{
    TZDBLookupControl::focusInEvent(event);
    if (m_autoDropDown && !m_listVisible)
        DropDown();
}

void TZDBLookupComboBox::ClearByDelete()
{
    if (m_required->Required()) {
        qiro::Beep();
        return;
    }
    if (!m_nullValue.isNull()) {
        // The key passes through null first, so the step to NullValue is a change even when the
        // old key merely compares equal to it, as "0" does to 0. The signal is held back
        // meanwhile, and slots of OnKeyValueChanged hear only of the final value.
        const bool old = SetKeyValueEventsBlocked(true);
        try {
            SelectKeyValue(QVariant());
        } catch (...) {
            SetKeyValueEventsBlocked(old);
            throw;
        }
        SetKeyValueEventsBlocked(old);
        SelectKeyValue(m_nullValue);
        return;
    }
    SelectKeyValue(qiro::LookupBlankValue(m_keyField));
}
