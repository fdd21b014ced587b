#pragma once
// Multiple choice over a list data set: a lookup list box whose rows carry check
// boxes, and a combo box with such a list as its drop-down. The checked rows are
// kept as bookmarks of the list data set, in the data set's bookmark order; windows
// walk them (Count, Items), move the list data set to each and read the key field.

#include "base/languagelink.h"
#include "controls/zdbctrls.h"

#include <functional>

class TZDBCheckListBox;
class TZHighlite;

class TZBookmarkList
{
public:
    explicit TZBookmarkList(TZDBCheckListBox *owner) : m_owner(owner) {}

    int Count() const { return int(m_items.size()); }
    const TBookmark &Items(int index) const { return m_items.at(index); }
    // Empties the list (repaints the owner when it held anything).
    void Clear();
    // The bookmark of the list data set's current row; raises EDatabaseError
    // "Dataset not active" without an open list.
    TBookmark CurrentBookmark() const;
    bool CurrentRowChecked();
    // Binary search in bookmark order; index receives where the bookmark is or would
    // be inserted. The last search is cached.
    bool Find(const TBookmark &bookmark, int &index);
    void SetCurrentChecked(bool value);

private:
    TDataSet *ActiveDataSet() const;
    void Changed();

    TZDBCheckListBox *m_owner;
    QList<TBookmark> m_items;
    TBookmark m_lastBookmark;
    int m_lastIndex = -1;
    bool m_lastResult = false;
};

class TZDBCheckListBox : public TZDBLookupListBox
{
    Q_OBJECT
    Q_PROPERTY(bool ExclusiveSelect READ ExclusiveSelect WRITE SetExclusiveSelect)
public:
    explicit TZDBCheckListBox(QWidget *parent = nullptr);
    ~TZDBCheckListBox() override;

    TZBookmarkList *CheckedList() const { return m_checkedList.get(); }
    bool ExclusiveSelect() const { return m_exclusiveSelect; }
    void SetExclusiveSelect(bool value) { m_exclusiveSelect = value; }
    TZHighlite *Highlite() const { return m_highlite; }
    bool FocusedLook() const { return m_focusedLook; }
    void SetFocusedLook(bool value);

    // With ExclusiveSelect all checks are cleared first.
    void SetCurrentChecked(bool value);
    // The texts of the last list field of the checked rows, "; " between them, cut to
    // 97 characters and "..." once it reaches 100.
    QString CheckedItemsText();
    // The check-box column (the box plus 4 pixels).
    int CheckColumnWidth() const;
    int CheckBoxWidth() const;

    void ScrollRows(int distance) override;
    void SelectCurrent() override;

signals:
    void OnCheckedChanged(TZDBCheckListBox *sender);

protected:
    friend class TZBookmarkList;
    void KeyValueChanged() override;
    void UpdateListFields() override;
    int FieldsLeft() const override { return CheckColumnWidth(); }
    void PaintRowExtras(QPainter &painter, const QRect &rowRect, int position) override;
    bool RowHighlighted(int position, bool keyRow) const override;
    bool RowChecked(int position) const;

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void TimerScroll() override;

    std::unique_ptr<TZBookmarkList> m_checkedList;
    bool m_dragChecking = false;
    bool m_exclusiveSelect = true;
    bool m_focusedLook = false;
    bool m_moving = false;
    TZHighlite *m_highlite;
};

class TZCheckPopupDataList : public TZDBCheckListBox
{
    Q_OBJECT
public:
    explicit TZCheckPopupDataList(QWidget *parent = nullptr);
};

// A caption with an id and a default text; it adds nothing to the link.
class TZDBCaption : public TZCaption
{
    Q_OBJECT
public:
    using TZCaption::TZCaption;
};

class TZDBCheckComboBoxRequiredField : public TZDBLookupRequiredField
{
    Q_OBJECT
public:
    using TZDBLookupRequiredField::TZDBLookupRequiredField;
};

class TZDBCheckComboBox : public TZCustomDBLookupComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool UseMultipleText READ UseMultipleText WRITE SetUseMultipleText)
    Q_PROPERTY(bool ExclusiveSelect READ ExclusiveSelect WRITE SetExclusiveSelect)
public:
    explicit TZDBCheckComboBox(QWidget *parent = nullptr);

    TZBookmarkList *GetCheckedList() const;
    TZCheckPopupDataList *CheckList() const;
    bool UseMultipleText() const { return m_useMultipleText; }
    void SetUseMultipleText(bool value);
    TZDBCaption *MultipleText() const { return m_multipleText; }
    bool ExclusiveSelect() const;
    void SetExclusiveSelect(bool value);
    TZHighlite *Highlite() const { return m_highlite; }
    // The checked-items text becomes the tool tip when the list closes.
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool value) { m_showHint = value; }
    bool IsEmptyValue() const override;

    void DropDown() override;
    void CloseUp(bool accept) override;
    void ProcessSearchKey(QChar key) override;
    // The text shown in the closed box, from the checked rows.
    QString DisplayText() const;

    // The millisecond clock of the search's restart (tests install their own).
    static std::function<qint64()> &SearchClock();

protected:
    void KeyValueChanged() override;
    void ListLinkDataChanged() override;
    void UpdateListFields() override;
    void ClearByDelete() override;
    bool SearchClearedBy(ushort code) const override { return code == 8 || code == 27; }
    void BeforeSearchCharacter() override;
    void ListEnter(Qt::KeyboardModifiers modifiers) override;
    bool SwallowKeysWhenReadOnly() const override { return false; }
    void ListMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos) override;
    bool ButtonActive() const override { return m_listActive; }
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void RefreshText();

    bool m_useMultipleText = true;
    bool m_showHint = false;
    TZDBCaption *m_multipleText;
    TZHighlite *m_highlite;
    qint64 m_lastSearchTime = 0;
};
