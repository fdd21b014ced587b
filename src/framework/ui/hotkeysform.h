#pragma once
// The terminal's own shortcuts of the main menu ("Hot keys"): every shown item of the
// menu in a tree with its shortcut, an ordinary one or a global hot key (which fires its
// item from every window). A shortcut is typed into the combo box (only the allowed
// ones are taken) or chosen from it and assigned to the selected item; Enter on an item
// waits for the key itself. Nothing changes in the menu until OK.

#include "controls/zform.h"

#include <QKeySequence>
#include <QList>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QTreeWidget;
class QTreeWidgetItem;
class TZButton;

class THotKeys_Frm : public TZForm
{
    Q_OBJECT
public:
    // allowed: the shortcuts that may be given (empty: any).
    THotKeys_Frm(QMenuBar *menu, const QList<QKeySequence> &allowed, QWidget *owner = nullptr);
    ~THotKeys_Frm() override;

    QTreeWidget *HotKeyTree = nullptr;
    QComboBox *HotKeyEdit = nullptr;
    TZButton *AssignBtn = nullptr, *ZButton1 = nullptr, *RemoveBtn = nullptr;
    QLabel *InEditModeLabel = nullptr;
    TZButton *OkBtn = nullptr, *CancelBtn = nullptr;

    // The node of a menu item, null when the item is not shown in the tree.
    QTreeWidgetItem *NodeOf(const QAction *item) const;
    // Gives the selected node the shortcut (as a global hot key when global); false and
    // the reason shown when it cannot take it.
    bool AssignShortcut(const QKeySequence &shortcut, bool global);
    void RemoveBtnClick();
    bool InEditMode() const { return m_editMode; }
    // Writes every changed node's shortcut to its item; a global one also enters the
    // global hot-key table, whose refusal of a key it holds reaches the caller.
    void Apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Node
    {
        QAction *item = nullptr;
        QKeySequence shortcut;
        bool changed = false;
        bool global = false;
        bool wasGlobal = false; // entered in the table when the dialog opened
    };
    void fill(QTreeWidgetItem *parent, const QList<QAction *> &actions);
    Node *selected();
    Node *nodeOf(QTreeWidgetItem *item);
    void showNode(QTreeWidgetItem *item);
    void paint(QTreeWidgetItem *item);
    void setEditMode(bool on);
    // A key pressed in the combo box.
    void keyTyped(const QKeyCombination &key);
    QKeySequence comboShortcut() const;
    QList<QKeySequence> m_allowed;
    QList<Node> m_nodes; // one per tree item, in the items' data
    bool m_editMode = false;
};

// Runs the dialog on the menu; true after OK, when the changes were applied.
bool RunHotKeysDialog(QMenuBar *menu, const QList<QKeySequence> &allowed);
