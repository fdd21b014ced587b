/*
 * Keeps a set of checked rows over a list data set and shows it as check boxes in a list and as
 * one text in a combo box. Checks are set on the data set's current row, so a row has to be made
 * current before it can be checked. Key changes reported by the base class check the located row,
 * except while m_moving marks a cursor move made by mouse or keyboard. A change of the set
 * repaints the list and emits OnCheckedChanged, from which the combo box rebuilds its text.
 */
#include "controls/zdbchecklist.h"

#include "base/langtext.h"
#include "controls/zstdctrls.h"
#include "controls/zutils.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

// ---------------------------------------------------------------------------------
// TZBookmarkList

TDataSet *TZBookmarkList::ActiveDataSet() const
{
    if (!m_owner || !m_owner->ListLinkActive())
        throw EDatabaseError(QStringLiteral("Dataset not active"));
    return m_owner->ListDataSet();
}

// Each change of m_items has to end here: an index cached by Find is stale once an item has been
// inserted or removed, so m_lastIndex goes back to -1 before a slot of OnCheckedChanged can search
// again.
void TZBookmarkList::Changed()
{
    m_lastIndex = -1;
    if (m_owner) {
        m_owner->update();
        emit m_owner->OnCheckedChanged(m_owner);
    }
}

void TZBookmarkList::Clear()
{
    if (m_items.isEmpty())
        return;
    m_items.clear();
    Changed();
}

TBookmark TZBookmarkList::CurrentBookmark() const
{
    return ActiveDataSet()->GetBookmark();
}

bool TZBookmarkList::CurrentRowChecked()
{
    int index = 0;
    return Find(CurrentBookmark(), index);
}

bool TZBookmarkList::Find(const TBookmark &bookmark, int &index)
{
    TDataSet *dataSet = ActiveDataSet();
    if (m_lastIndex >= 0 && m_lastBookmark == bookmark) {
        index = m_lastIndex;
        return m_lastResult;
    }
    int low = 0;
    int high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int c = dataSet->CompareBookmarks(m_items[middle], bookmark);
        if (c < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            // On a hit high is middle - 1 and low becomes middle, which ends the loop with low on
            // the match. Without a hit low ends on the insertion point: with bookmarks of rows 2,
            // 5 and 9, a search for row 7 tries 5, then 9, and stops with low = 2.
            if (c == 0) {
                found = true;
                low = middle;
            }
        }
    }
    index = low;
    m_lastBookmark = bookmark;
    m_lastIndex = index;
    m_lastResult = found;
    return found;
}

void TZBookmarkList::SetCurrentChecked(bool value)
{
    const TBookmark current = CurrentBookmark();
    if (!current)
        return;
    int index = 0;
    // Find serves twice: its result tells whether there is anything to change, and its index is
    // the sorted place for the insert or the item to remove. Appending instead would break the
    // binary search.
    if (Find(current, index) == value)
        return;
    if (value)
        m_items.insert(index, current);
    else
        m_items.removeAt(index);
    Changed();
}

// ---------------------------------------------------------------------------------
// TZDBCheckListBox

TZDBCheckListBox::TZDBCheckListBox(QWidget *parent)
    : TZDBLookupListBox(parent), m_checkedList(std::make_unique<TZBookmarkList>(this)),
      m_highlite(new TZHighlite(this))
{
}

TZDBCheckListBox::~TZDBCheckListBox() = default;

int TZDBCheckListBox::CheckBoxWidth() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
}

int TZDBCheckListBox::CheckColumnWidth() const
{
    return CheckBoxWidth() + 4;
}

void TZDBCheckListBox::SetFocusedLook(bool value)
{
    if (m_focusedLook == value)
        return;
    m_focusedLook = value;
    update();
}

// Without ExclusiveSelect the row joins the set. With it, a row that is already checked is removed
// and inserted again, so OnCheckedChanged is emitted twice, the first time with an empty set.
void TZDBCheckListBox::SetCurrentChecked(bool value)
{
    if (m_exclusiveSelect)
        m_checkedList->Clear();
    m_checkedList->SetCurrentChecked(value);
}

// Compares by position and leaves the cursor alone, because painting calls it for each visible
// row. The scan is linear and bypasses Find, whose cache keeps the bookmark searched last.
bool TZDBCheckListBox::RowChecked(int position) const
{
    TDataSet *dataSet = ListDataSet();
    if (!dataSet || m_checkedList->Count() == 0)
        return false;
    const TBookmark bookmark = dataSet->BookmarkAt(position);
    for (int i = 0; i < m_checkedList->Count(); ++i)
        if (dataSet->CompareBookmarks(m_checkedList->Items(i), bookmark) == 0)
            return true;
    return false;
}

QString TZDBCheckListBox::CheckedItemsText()
{
    QString text;
    TDataSet *dataSet = ListDataSet();
    if (!m_listActive || !dataSet || m_listFields.isEmpty())
        return text;
    TField *field = m_listFields.last();
    const TBookmark saved = dataSet->GetBookmark();
    dataSet->DisableControls();
    try {
        for (int i = 0; i < m_checkedList->Count() && text.size() < 100; ++i) {
            dataSet->GotoBookmark(m_checkedList->Items(i));
            if (!text.isEmpty())
                text += QStringLiteral("; ");
            text += field->AsString();
            // Cutting to 97 characters plus the dots gives exactly 100, which also ends the loop:
            // 95 characters, the separator and a text of 10 make 107, which is cut back to 100,
            // and no further row is read.
            if (text.size() >= 100)
                text = text.left(97) + QStringLiteral("...");
        }
        if (saved && dataSet->BookmarkValid(saved))
            dataSet->GotoBookmark(saved);
    } catch (...) {
        dataSet->EnableControls();
        throw;
    }
    dataSet->EnableControls();
    return text;
}

// The base puts the cursor on the key's row or, failing that, on the first one; LocateKey is asked
// again so that this fallback row is not checked. During a move made by the user the mouse and key
// handlers decide about the checks themselves.
void TZDBCheckListBox::KeyValueChanged()
{
    TZDBLookupListBox::KeyValueChanged();
    if (m_listActive && !m_moving && LocateKey())
        SetCurrentChecked(true);
}

void TZDBCheckListBox::UpdateListFields()
{
    // Runs when UpdateListFields is left, by return or by exception, and so after the base has
    // called KeyValueChanged, which may have checked the key's row. A rebinding therefore ends
    // without checks, and the caller has to apply the key value again to get one.
    struct ClearChecks
    {
        TZBookmarkList *list;
        ~ClearChecks() { list->Clear(); }
    };
    ClearChecks clear{m_checkedList.get()};
    TZDBLookupListBox::UpdateListFields();
}

// Moves the key row without touching the checks: m_moving makes KeyValueChanged skip its checking
// while SelectCurrent reports the new key. It is reset on the exception path too, since a flag
// left on would stop later key values from being checked.
void TZDBCheckListBox::ScrollRows(int distance)
{
    TDataSet *dataSet = ListDataSet();
    if (!m_listActive || !dataSet || !dataSet->Active())
        return;
    m_moving = true;
    try {
        if (distance == -2147483647) {
            dataSet->First();
        } else if (distance == 2147483647) {
            dataSet->Last();
        } else {
            // Without a row of the key the first row is the starting point, as in
            // the plain list box.
            if (!LocateKey()) {
                dataSet->First();
                distance = 0;
            }
            if (distance != 0)
                dataSet->MoveBy(distance);
        }
        SelectCurrent();
    } catch (...) {
        m_moving = false;
        throw;
    }
    m_moving = false;
}

void TZDBCheckListBox::SelectCurrent()
{
    TZDBLookupListBox::SelectCurrent();
}

void TZDBCheckListBox::keyPressEvent(QKeyEvent *event)
{
    // Goes straight to the bookmark list and not through SetCurrentChecked of this class, so Space
    // adds or removes one row and leaves the other checks, even with ExclusiveSelect. An empty
    // list still swallows the key.
    if (event->key() == Qt::Key_Space) {
        if (m_listActive && ListDataSet()->RecordCount() > 0)
            m_checkedList->SetCurrentChecked(!m_checkedList->CurrentRowChecked());
        event->accept();
        return;
    }
    TZDBLookupListBox::keyPressEvent(event);
}

void TZDBCheckListBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        TZDBLookupListBox::mousePressEvent(event);
        return;
    }
    m_moving = true;
    try {
        TZDBLookupListBox::mousePressEvent(event);
    } catch (...) {
        m_moving = false;
        throw;
    }
    m_moving = false;
    TDataSet *dataSet = ListDataSet();
    if (!m_listActive || !dataSet || dataSet->RecordCount() == 0 || !CanModify())
        return;
    if (m_popup)
        SetFocusedLook(true);
    const QPoint pos = event->position().toPoint();
    if (RowAt(pos.y()) != dataSet->RecNo() - 1)
        return;
    const int x = pos.x() - contentsRect().left();
    // The box itself or Ctrl toggles one row and keeps the rest. Elsewhere in the row the check is
    // set, after clearing the others when ExclusiveSelect is on, and a drag that follows adds more
    // rows.
    if ((event->modifiers() & Qt::ControlModifier) || (x > 0 && x < CheckBoxWidth())) {
        m_checkedList->SetCurrentChecked(!m_checkedList->CurrentRowChecked());
    } else {
        SetCurrentChecked(true);
        m_dragChecking = true;
    }
}

void TZDBCheckListBox::mouseMoveEvent(QMouseEvent *event)
{
    m_moving = true;
    TZDBLookupListBox::mouseMoveEvent(event);
    m_moving = false;
    // Checks are added past the exclusive clearing, so the rows entered by the drag collect
    // instead of replacing one another.
    if (m_dragChecking && m_listActive && ListDataSet()->RecordCount() > 0)
        m_checkedList->SetCurrentChecked(true);
}

void TZDBCheckListBox::TimerScroll()
{
    m_moving = true;
    TZDBLookupListBox::TimerScroll();
    m_moving = false;
    if (m_dragChecking && m_listActive && ListDataSet()->RecordCount() > 0)
        m_checkedList->SetCurrentChecked(true);
}

void TZDBCheckListBox::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragChecking = false;
    m_moving = true;
    TZDBLookupListBox::mouseReleaseEvent(event);
    m_moving = false;
}

void TZDBCheckListBox::focusInEvent(QFocusEvent *event)
{
    TZDBLookupListBox::focusInEvent(event);
    SetFocusedLook(true);
}

void TZDBCheckListBox::focusOutEvent(QFocusEvent *event)
{
    TZDBLookupListBox::focusOutEvent(event);
    if (!m_popup)
        SetFocusedLook(false);
}

void TZDBCheckListBox::changeEvent(QEvent *event)
{
    TZDBLookupListBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_highlite->OwnerEnabledChanged();
}

// The highlight follows the checks and not the key row; the key row shows only by the focus frame
// that the base class draws in paintEvent.
bool TZDBCheckListBox::RowHighlighted(int position, bool keyRow) const
{
    Q_UNUSED(keyRow);
    return RowChecked(position);
}

void TZDBCheckListBox::PaintRowExtras(QPainter &painter, const QRect &rowRect, int position)
{
    QStyleOptionButton option;
    option.initFrom(this);
    const int w = CheckBoxWidth();
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    option.rect = QRect(rowRect.left() + (CheckColumnWidth() - w) / 2, rowRect.top() + (rowRect.height() - h) / 2, w,
                        h);
    option.state |= RowChecked(position) ? QStyle::State_On : QStyle::State_Off;
    if (!isEnabled())
        option.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
}

// ---------------------------------------------------------------------------------
// TZCheckPopupDataList

TZCheckPopupDataList::TZCheckPopupDataList(QWidget *parent) : TZDBCheckListBox(parent)
{
    m_popup = true;
}

// ---------------------------------------------------------------------------------
// TZDBCheckComboBox

TZDBCheckComboBox::TZDBCheckComboBox(QWidget *parent)
    : TZCustomDBLookupComboBox(parent, new TZCheckPopupDataList), m_multipleText(new TZDBCaption(this)),
      m_highlite(new TZHighlite(this))
{
    delete m_required;
    m_required = new TZDBCheckComboBoxRequiredField(this);
    m_multipleText->SetDefCaption(QStringLiteral("<Több kiválasztva>"));
    connect(CheckList(), &TZDBCheckListBox::OnCheckedChanged, this, [this] { RefreshText(); });
}

std::function<qint64()> &TZDBCheckComboBox::SearchClock()
{
    static std::function<qint64()> clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return clock;
}

TZCheckPopupDataList *TZDBCheckComboBox::CheckList() const
{
    return static_cast<TZCheckPopupDataList *>(m_dataList);
}

TZBookmarkList *TZDBCheckComboBox::GetCheckedList() const
{
    return CheckList()->CheckedList();
}

bool TZDBCheckComboBox::ExclusiveSelect() const
{
    return CheckList()->ExclusiveSelect();
}

void TZDBCheckComboBox::SetExclusiveSelect(bool value)
{
    CheckList()->SetExclusiveSelect(value);
}

void TZDBCheckComboBox::SetUseMultipleText(bool value)
{
    m_useMultipleText = value;
    RefreshText();
}

// Emptiness is judged by the checks and not by the key value, so the required marker has to be
// updated after the checks change.
bool TZDBCheckComboBox::IsEmptyValue() const
{
    return GetCheckedList()->Count() == 0;
}

QString TZDBCheckComboBox::DisplayText() const
{
    const TZBookmarkList *checked = GetCheckedList();
    if (!m_useMultipleText || checked->Count() == 0)
        return QString();
    if (checked->Count() > 1)
        return m_multipleText->IsActive() ? m_multipleText->Text() : m_multipleText->DefCaption();
    TDataSet *dataSet = ListDataSet();
    if (!dataSet || m_listFields.isEmpty())
        return QString();
    const int position = dataSet->BookmarkPosition(checked->Items(0));
    return position < 0 ? QString() : dataSet->ValueAt(position, m_listFields.first()).toString();
}

void TZDBCheckComboBox::RefreshText()
{
    SetText(DisplayText(), m_alignment);
}

void TZDBCheckComboBox::KeyValueChanged()
{
    m_required->UpdateMark();
    TZDBLookupControl::KeyValueChanged();
    if (m_listActive && LocateKey()) {
        // SetKeyValue does nothing when the list already holds an equal key, so the row is checked
        // explicitly afterwards; otherwise the key's row could stay unchecked after its check had
        // been taken away.
        CheckList()->SetKeyValue(m_keyValue);
        if (CheckList()->ListLinkActive())
            CheckList()->SetCurrentChecked(true);
    } else {
        if (CheckList()->ListLinkActive())
            GetCheckedList()->Clear();
        SetText(QString(), Qt::AlignLeft);
    }
    RefreshText();
    // The marker is updated again because the calls above ran before the checks had changed.
    m_required->UpdateMark();
    update();
}

void TZDBCheckComboBox::ListLinkDataChanged()
{
    if (m_listLink->Active())
        ConfigureList();
    else if (CheckList()->ListSource())
        CheckList()->SetListSource(nullptr);
}

// The list is bound first, which may drop its checks, and the key value is applied last to check
// its row again. In the reverse order the combo box could come out unchecked.
void TZDBCheckComboBox::UpdateListFields()
{
    TZDBLookupControl::UpdateListFields();
    ListLinkDataChanged();
    KeyValueChanged();
}

void TZDBCheckComboBox::ProcessSearchKey(QChar key)
{
    if (!m_listActive || m_listFields.isEmpty())
        return;
    SearchOnField(key, m_listFields.first(), m_keyFieldName);
}

void TZDBCheckComboBox::BeforeSearchCharacter()
{
    const qint64 now = SearchClock()();
    // A setting of 1 allows (1 + 1) * 250 = 500 ms between characters: after 500 the text goes on,
    // after 501 it starts anew.
    if (now - m_lastSearchTime > qint64(GetKeyboardDelay() + 1) * 250)
        m_searchText.clear();
    m_lastSearchTime = now;
}

void TZDBCheckComboBox::ClearByDelete()
{
    SelectKeyValue(qiro::LookupBlankValue(m_keyField));
}

void TZDBCheckComboBox::DropDown()
{
    if (m_listVisible || !m_listActive)
        return;
    ListLinkDataChanged();
    emit OnDropDown(this);
    StyleList();
    CheckList()->SetFocusedLook(true);
    setToolTip(QString());
    ShowList();
}

void TZDBCheckComboBox::CloseUp(bool accept)
{
    m_required->UpdateMark();
    if (!m_listVisible)
        return;
    const QVariant value = HideList();
    update();
    m_searchText.clear();
    if (m_showHint)
        setToolTip(CheckList()->CheckedItemsText());
    if (accept && CanModify())
        SelectKeyValue(value);
    RefreshText();
    emit OnCloseUp(this);
}

// Plain Enter adds a check here only when nothing is checked; with Ctrl or Shift it toggles the
// current row. Either way the list closes and passes its key on.
void TZDBCheckComboBox::ListEnter(Qt::KeyboardModifiers modifiers)
{
    TZDBCheckListBox *list = CheckList();
    if (list->ListActive() && list->ListDataSet()->RecordCount() > 0) {
        if (GetCheckedList()->Count() == 0)
            list->SetCurrentChecked(true);
        else if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))
            GetCheckedList()->SetCurrentChecked(!GetCheckedList()->CurrentRowChecked());
    }
    CloseUp(true);
}

void TZDBCheckComboBox::ListMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos)
{
    if (button != Qt::LeftButton || !m_listVisible)
        return;
    TZDBCheckListBox *list = CheckList();
    TDataSet *dataSet = list->ListDataSet();
    const bool onCurrentRow = dataSet && list->ListActive() && dataSet->RecordCount() > 0 &&
                              list->RowAt(pos.y()) == dataSet->RecNo() - 1 &&
                              list->rect().contains(pos);
    const int x = pos.x() - list->contentsRect().left();
    // A release on the check-box column or with Shift or Ctrl leaves the list open, so that
    // several rows can be chosen in one go. Other releases close it, accepted inside the list and
    // cancelled outside.
    if ((onCurrentRow && x >= 0 && x < list->CheckColumnWidth()) ||
        (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)))
        return;
    CloseUp(list->rect().contains(pos));
}

void TZDBCheckComboBox::focusInEvent(QFocusEvent *event)
{
    TZDBLookupControl::focusInEvent(event);
    if (m_autoDropDown && !m_listVisible && GetCheckedList()->Count() == 0)
        DropDown();
}

void TZDBCheckComboBox::focusOutEvent(QFocusEvent *event)
{
    TZCustomDBLookupComboBox::focusOutEvent(event);
}

void TZDBCheckComboBox::mousePressEvent(QMouseEvent *event)
{
    m_required->UpdateMark();
    TZCustomDBLookupComboBox::mousePressEvent(event);
}

void TZDBCheckComboBox::changeEvent(QEvent *event)
{
    TZCustomDBLookupComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_highlite->OwnerEnabledChanged();
}

void TZDBCheckComboBox::paintEvent(QPaintEvent *event)
{
    TZCustomDBLookupComboBox::paintEvent(event);
}
