#pragma once
// The framework's common and extended controls: the page control with translated,
// colour-drawn tabs and page-level soft-disabling, the check list box with its
// required mark, the views that remember their colour while soft-disabled, the
// string grid that asks before its editor opens, and thin descendants that only add
// the shared properties.

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "controls/requiredfield.h"
#include "controls/zcontrolbehavior.h"

class QPainter;
class TZCtrlCaption;
class TZPageControl;

class TZTabSheet : public QWidget, public TZControlBehavior
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText)
    QIRO_ENABLING_PROPERTIES
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZTabSheet(const QString &caption = QString(), QWidget *parent = nullptr);

    TZCtrlCaption *Language() const { return m_language; }
    // The tab's caption.
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    // The page control the sheet is a page of, or nullptr.
    TZPageControl *PageControl() const;

private:
    TZCtrlCaption *m_language;
    QString m_text;
};

class TZPageControl : public QTabWidget, public TZControlBehavior
{
    Q_OBJECT
    QIRO_ENABLING_PROPERTIES
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZPageControl(QWidget *parent = nullptr);

    TZTabSheet *AddPage(const QString &caption);
    // The framework paints the tabs in the colours below unless ZOwnerDraw is on.
    bool OwnerDraw() const { return m_ownerDraw; }
    void SetOwnerDraw(bool value);
    bool ZOwnerDraw() const { return m_zOwnerDraw; }
    void SetZOwnerDraw(bool value);
    QColor ActiveColor() const { return m_activeColor; }
    void SetActiveColor(const QColor &value);
    QColor InactiveColor() const { return m_inactiveColor; }
    void SetInactiveColor(const QColor &value);
    QColor PrefixColor() const { return m_prefixColor; }
    void SetPrefixColor(const QColor &value);
    bool FreeResources() const { return m_freeResources; }
    void SetFreeResources(bool value) { m_freeResources = value; }
    // The colour a tab is filled with (invalid: the style's own).
    QColor TabColor(int index) const;

    // Asked before the user moves to another page (a tab click, the arrow keys on the
    // tabs, Ctrl+Tab; the mouse wheel over the tabs scrolls the window instead, see
    // InstallScrolledFieldWheelHook); false keeps the current page. A change made by the
    // program is not asked.
    using TPageChangingEvent = std::function<bool(int currentIndex, int newIndex)>;
    void SetOnChanging(TPageChangingEvent handler);
    // Whether the user may move from the current page to the page of that index.
    bool AllowPageChange(int newIndex) const;

    // The owner's drawing of a tab's caption over the style's tab shape (with ZOwnerDraw
    // on); the painter is the tab bar's, the rectangle the tab's.
    using TDrawTabEvent = std::function<void(QPainter &painter, int index, const QRect &rect, bool active)>;
    void SetOnDrawTab(TDrawTabEvent handler);
    const TDrawTabEvent &OnDrawTab() const { return m_onDrawTab; }

protected:
    // The pages, whatever page is shown.
    QList<QObject *> ContainedControls() const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TZTabSheet;
    bool m_ownerDraw = false;
    bool m_zOwnerDraw = false;
    QColor m_activeColor;
    QColor m_inactiveColor;
    QColor m_prefixColor = Qt::red;
    bool m_freeResources = true;
    TPageChangingEvent m_onChanging;
    TDrawTabEvent m_onDrawTab;
};

class TZCheckListBox : public QListWidget, public TZControlBehavior
{
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly MEMBER m_readOnly)
    QIRO_SOFTDISABLED_PROPERTY
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZCheckListBox(QWidget *parent = nullptr);

    // Adds an unchecked, checkable item.
    QListWidgetItem *AddItem(const QString &text);
    bool ReadOnly() const { return m_readOnly; }
    TZCheckListBoxRequiredField *Required() const { return m_required; }

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void ApplySoftDisabled(bool value) override;

private:
    bool m_readOnly = false;
    TZCheckListBoxRequiredField *m_required;
};

// A view that soft-disables read-only, without tab stop and in the button-face
// colour, and gets its former colour back.
class TZRememberedColorBehavior : public TZControlBehavior
{
public:
    using TZControlBehavior::TZControlBehavior;

protected:
    void ApplySoftDisabled(bool value) override;
    // Read-only or editable again.
    virtual void SetViewReadOnly(bool value) = 0;

private:
    QColor m_saved;
};

class TZRichEdit : public QTextEdit, public TZRememberedColorBehavior
{
    Q_OBJECT
    QIRO_SOFTDISABLED_PROPERTY
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZRichEdit(QWidget *parent = nullptr);

protected:
    void SetViewReadOnly(bool value) override { setReadOnly(value); }
};

class TZTreeView : public QTreeWidget, public TZRememberedColorBehavior
{
    Q_OBJECT
    QIRO_SOFTDISABLED_PROPERTY
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZTreeView(QWidget *parent = nullptr);

protected:
    void SetViewReadOnly(bool value) override;
};

class TZListView : public QTreeWidget, public TZRememberedColorBehavior
{
    Q_OBJECT
    QIRO_SOFTDISABLED_PROPERTY
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZListView(QWidget *parent = nullptr);

protected:
    void SetViewReadOnly(bool value) override;
};

// Containers soft-disable these by switching their Enabled.
class TZStatusBar : public QStatusBar, public TZControlBehavior
{
    Q_OBJECT
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZStatusBar(QWidget *parent = nullptr);
    // Panels from left to right; a width of 0 stretches.
    int AddPanel(int width = 0);
    int PanelCount() const { return int(m_panels.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);

private:
    QList<QLabel *> m_panels;
};

class TZProgressBar : public QProgressBar, public TZControlBehavior
{
    Q_OBJECT
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZProgressBar(QWidget *parent = nullptr) : QProgressBar(parent), TZControlBehavior(this) {}
};

class TZToolBar : public QToolBar, public TZControlBehavior
{
    Q_OBJECT
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZToolBar(QWidget *parent = nullptr) : QToolBar(parent), TZControlBehavior(this) {}
};

class TZSplitter : public QSplitter
{
    Q_OBJECT
public:
    using QSplitter::QSplitter;
};

// A static caption with a language link.
class TZStaticText : public QLabel, public TZControlBehavior
{
    Q_OBJECT
    QIRO_TOPIC_PROPERTIES
public:
    explicit TZStaticText(QWidget *parent = nullptr);
    TZCtrlCaption *Language() const { return m_language; }
    void SetText(const QString &text);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TZCtrlCaption *m_language;
};

class TZStringGrid : public QTableWidget, public TZControlBehavior
{
    Q_OBJECT
    QIRO_TOPIC_PROPERTIES
public:
    explicit TZStringGrid(QWidget *parent = nullptr) : QTableWidget(parent), TZControlBehavior(this) {}
    TZStringGrid(int rows, int columns, QWidget *parent = nullptr)
        : QTableWidget(rows, columns, parent), TZControlBehavior(this)
    {}
    // Decides, after the grid's own answer, whether the cell editor may open.
    std::function<void(QObject *sender, bool &aCanShow)> OnCanEditShow;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
};
