#pragma once
// The framework's inspection window for developers: a data-space picker and pages for the
// data space, its logical tables, its objects, an object tree and the object indexes, over
// the live data spaces of the program. The pages share the chosen data space through one
// frame manager and tell each other what was chosen.

#include "plugins/pricelist/adeui/adeobjectframe.h"

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ade {

class TADEBasicFrame;

class TADFrameManager : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The chosen data space; none when it is gone.
    TActiveDataSpace *Subject() const;
    void SetSubject(TActiveDataSpace *space) { m_subject = space; }
    QList<TADEBasicFrame *> Pages;

private:
    TActiveDataSpace *m_subject = nullptr;
};

class TADEBasicFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TADEBasicFrame(QWidget *owner);
    ~TADEBasicFrame() override;

    virtual bool HasSubject() const { return Subject() != nullptr; }
    virtual void SubjectChanged(TADEBasicFrame *sender, int kind, int value, TADRoot *obj);
    // -1 everything, 0 the lists, 1 the details.
    virtual void Refresh(int) {}
    TActiveDataSpace *Subject() const { return m_manager ? m_manager->Subject() : nullptr; }
    // Kind 0 chooses a data space, kind 1 an object.
    void Announce(int kind, TADRoot *obj, int value = 0);
    void SelectSubject(TActiveDataSpace *space) { Announce(0, space); }
    // Every control of the page whose tag (property "tag") equals the number.
    void EnableTagged(int tag, bool enabled);
    TADFrameManager *Manager() const { return m_manager; }

protected:
    static void SetTag(QWidget *w, int tag);

private:
    QPointer<TADFrameManager> m_manager;
};

class TADEDataSpacePicker : public TADEBasicFrame
{
    Q_OBJECT
public:
    explicit TADEDataSpacePicker(QWidget *owner);
    void Refresh(int mode) override;
    QComboBox *DataSpaceCombo;
    QPushButton *RefreshDataSpaceBtn;
};

class TADEDataSpaceInfo : public TADEBasicFrame
{
    Q_OBJECT
public:
    explicit TADEDataSpaceInfo(QWidget *owner);
    void Refresh(int mode) override;
    TADEBaseObjectFrame *DSInfo;
    QPushButton *ClearDataBtn;
};

class TADELogEnvInfo : public TADEBasicFrame
{
    Q_OBJECT
public:
    explicit TADELogEnvInfo(QWidget *owner);
    void Refresh(int mode) override;
    QListWidget *TableList;
    QListWidget *FieldList;
};

class TADEDataObjectList : public TADEBasicFrame
{
    Q_OBJECT
public:
    explicit TADEDataObjectList(QWidget *owner);
    void Refresh(int mode) override;
    QListWidget *ArrayList;
    QListWidget *ObjectList;
    QPlainTextEdit *ObjectDataMemo;
    QCheckBox *SortChk;
    QCheckBox *UseSpecialFormatChk;
    QLineEdit *SpecialFormatEdit;
    QRadioButton *ShowRefsChk;
    QRadioButton *DataOnlyChk;
    QCheckBox *ShowArrayItemsChk;

private:
    void FillLists();
    void FillObjects(const QList<TADObject *> &objects);
    void ShowDump();
    TADObject *m_chosen = nullptr;
};

class TADEObjectDisplayer : public TADEBasicFrame
{
    Q_OBJECT
public:
    explicit TADEObjectDisplayer(QWidget *owner);
    void ShowObject(TADRoot *obj);
    void Refresh(int mode) override;
    void SubjectChanged(TADEBasicFrame *sender, int kind, int value, TADRoot *obj) override;
    QTreeWidget *Tree;
    // The tree's pop-up menu item that makes the selected node's object the root.
    QAction *InspectAction;
    QLabel *ObjectLbl, *DataspaceLbl, *FieldLbl, *FlagLbl;

private:
    QTreeWidgetItem *AddObjectNode(TADObject *obj, QTreeWidgetItem *parent, const QString &prefix, bool reuse);
    void NodeSelected(QTreeWidgetItem *item);
    TADRoot *m_shown = nullptr;
    int m_depth = 0;
    QList<TADObject *> m_path;
};

class TADEIndexedViewer : public TADEBasicFrame
{
    Q_OBJECT
public:
    explicit TADEIndexedViewer(QWidget *owner);
    void Refresh(int mode) override;
    void SetIndexMode(int mode);
    QListWidget *List;
    TADEObjectDisplayer *Displayer;

private:
    int m_mode = -1;
};

class TADEDebugFrm : public QDialog
{
    Q_OBJECT
public:
    explicit TADEDebugFrm(QWidget *parent = nullptr);
    void ShowPage(int tag);
    void RefreshAll();
    TADEDataSpacePicker *Picker;
    QList<TADEBasicFrame *> Pages; // by slot; none for an empty slot
    QStackedWidget *Stack;

protected:
    void showEvent(QShowEvent *event) override;
};

// Opens the inspection window on demand.
class TADEDebugFrame : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~TADEDebugFrame() override;
    bool Visible() const;
    void SetVisible(bool visible);
    TADEDebugFrm *Window() const { return m_window; }

private:
    TADEDebugFrm *m_window = nullptr;
};

} // namespace ade
