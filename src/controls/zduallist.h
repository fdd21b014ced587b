#pragma once
// The dual list dialog: a modal window with a source list and a destination list
// side by side and buttons that move items between them. Windows use it to choose
// and order a subset of named things (columns of a list, fields of a report); after
// an accepted dialog the destination list is the user's choice in its order.

#include "base/languagelink.h"
#include "controls/zform.h"
#include "controls/zstdctrls.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QLabel;
class TZButton;
class TZDualListDialog;

// A caption over one of the two lists.
class TZDualCaption : public TZCaption
{
    Q_OBJECT
public:
    using TZCaption::TZCaption;
};

// The translatable item list; a line holding only ListSeparator divides the initial
// source items from the initial destination items.
class TZLangDualStrings : public TZLangStrings
{
    Q_OBJECT
public:
    using TZLangStrings::TZLangStrings;
    QChar ListSeparator() const { return m_listSeparator; }
    void SetListSeparator(QChar value) { m_listSeparator = value; }

private:
    QChar m_listSeparator = QLatin1Char('|');
};

// A list box whose horizontal scroll range follows its widest item.
class TZTextListBox : public TZListBox
{
    Q_OBJECT
public:
    explicit TZTextListBox(QWidget *parent = nullptr);
    // The widest item's width (its text followed by "x").
    int MaxItemWidth() const { return m_maxWidth; }
    // The item operations keep the width up to date.
    void AddItem(const QString &text, const QVariant &object = QVariant());
    void DeleteItem(int row);
    void ClearItems();
    void RecomputeWidth();

protected:
    void changeEvent(QEvent *event) override;

private:
    int ItemWidth(const QString &text) const;
    void ApplyExtent();
    int m_maxWidth = 0;
};

class TZDualListForm : public TZForm
{
    Q_OBJECT
public:
    explicit TZDualListForm(TZDualListDialog *dialog, QWidget *parent = nullptr);

    TZTextListBox *SrcList = nullptr;
    TZTextListBox *DstList = nullptr;
    QLabel *SrcLabel = nullptr;
    QLabel *DstLabel = nullptr;
    TZButton *OkBtn = nullptr;
    TZButton *CancelBtn = nullptr;
    TZButton *HelpBtn = nullptr;
    TZButton *CorrixBtn = nullptr;
    TZButton *IncBtn = nullptr;
    TZButton *IncAllBtn = nullptr;
    TZButton *ExclBtn = nullptr;
    TZButton *ExclAllBtn = nullptr;

    void IncBtnClick();
    void IncAllBtnClick();
    void ExclBtnClick();
    void ExclAllBtnClick();
    void ListClick();
    void CorrixBtnClick();
    void HelpBtnClick();
    // Moves the current item of an unsorted list one place (Ctrl+Up, Ctrl+Down,
    // dragging inside the list).
    void MoveWithinList(TZTextListBox *list, int from, int to);
    void SetShowHelp(bool value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void MoveSelected(TZTextListBox *from, TZTextListBox *to);
    void MoveAll(TZTextListBox *from, TZTextListBox *to);
    void PlaceButtons();

    QPointer<TZDualListDialog> m_dialog;
    QWidget *m_bottom = nullptr;
    bool m_showHelp = true;
};

class TZDualListDialog : public QObject
{
    Q_OBJECT
public:
    explicit TZDualListDialog(QObject *owner = nullptr);

    void SetName(const QString &name);

    bool ScrSorted = true;
    bool Sorted = false;
    int Width = 460;
    int Height = 360;
    QString Title;
    QString OkBtnCaption, CancelBtnCaption, HelpBtnCaption;
    int HelpContext = 0;
    bool ShowHelp = true;
    bool PreserveListState = true;
    // The items of the last accepted dialog (or what the caller put there).
    QStringList SrcItems;
    QStringList DstItems;

    TZDualCaption *Label1Caption() const { return m_label1; }
    TZDualCaption *Label2Caption() const { return m_label2; }
    TZLangDualStrings *Language() const { return m_language; }
    void ClearLists();

    // Shows the window modally; on OK copies its lists into SrcItems and DstItems.
    bool Execute();
    // The same over a catalogue of items known by their position in texts: the chosen
    // positions on the right, the rest on the left; on OK items holds the chosen
    // positions in their new order.
    bool ExecuteItems(const QStringList &texts, QList<int> &items);
    // The open window while Execute runs (tests drive it).
    TZDualListForm *Form() const { return m_form; }

private:
    TZDualCaption *m_label1;
    TZDualCaption *m_label2;
    TZLangDualStrings *m_language;
    QPointer<TZDualListForm> m_form;
};
