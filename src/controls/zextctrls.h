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

class TZCtrlCaption;
class TZPageControl;

class TZTabSheet : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText)
    Q_PROPERTY(bool ExtEnabled READ ExtEnabled WRITE SetExtEnabled)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    explicit TZTabSheet(const QString &caption = QString(), QWidget *parent = nullptr);

    TZCtrlCaption *Language() const { return m_language; }
    // The tab's caption.
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    bool ExtEnabled() const { return m_extEnabled; }
    void SetExtEnabled(bool value);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool SoftDisabled() const { return m_softDisabled; }
    void SetSoftDisabled(bool value);
    // The page control the sheet is a page of, or nullptr.
    TZPageControl *PageControl() const;

private:
    TZCtrlCaption *m_language;
    QString m_text;
    bool m_extEnabled = false;
    bool m_enabled = true;
    bool m_softDisabled = false;
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
};

class TZPageControl : public QTabWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ExtEnabled READ ExtEnabled WRITE SetExtEnabled)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    explicit TZPageControl(QWidget *parent = nullptr);

    void SetName(const QString &name);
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
    bool ExtEnabled() const { return m_extEnabled; }
    void SetExtEnabled(bool value);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool SoftDisabled() const { return m_softDisabled; }
    void SetSoftDisabled(bool value);
    // The colour a tab is filled with (invalid: the style's own).
    QColor TabColor(int index) const;

private:
    friend class TZTabSheet;
    bool m_ownerDraw = false;
    bool m_zOwnerDraw = false;
    QColor m_activeColor;
    QColor m_inactiveColor;
    QColor m_prefixColor = Qt::red;
    bool m_freeResources = true;
    bool m_extEnabled = false;
    bool m_enabled = true;
    bool m_softDisabled = false;
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
};

class TZCheckListBox : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly MEMBER m_readOnly)
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    explicit TZCheckListBox(QWidget *parent = nullptr);

    void SetName(const QString &name);
    // Adds an unchecked, checkable item.
    QListWidgetItem *AddItem(const QString &text);
    bool ReadOnly() const { return m_readOnly; }
    bool SoftDisabled() const { return m_softDisabled; }
    void SetSoftDisabled(bool value);
    TZCheckListBoxRequiredField *Required() const { return m_required; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_readOnly = false;
    bool m_softDisabled = false;
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
    TZCheckListBoxRequiredField *m_required;
};

namespace qiro::detail {
// Soft-disabled state of a view that remembers the colour it had before.
struct RememberedColor
{
    bool softDisabled = false;
    QColor saved;
    void apply(QWidget *view, bool value);
};
} // namespace qiro::detail

class TZRichEdit : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    using QTextEdit::QTextEdit;
    void SetName(const QString &name);
    bool SoftDisabled() const { return m_soft.softDisabled; }
    // Read-only, no tab stop, button-face colour; the former colour comes back.
    void SetSoftDisabled(bool value);

private:
    qiro::detail::RememberedColor m_soft;
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
};

class TZTreeView : public QTreeWidget
{
    Q_OBJECT
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    using QTreeWidget::QTreeWidget;
    void SetName(const QString &name);
    bool SoftDisabled() const { return m_soft.softDisabled; }
    // Read-only, no tab stop, button-face colour; the former colour comes back.
    void SetSoftDisabled(bool value);

private:
    qiro::detail::RememberedColor m_soft;
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
};

class TZListView : public QTreeWidget
{
    Q_OBJECT
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    using QTreeWidget::QTreeWidget;
    void SetName(const QString &name);
    bool SoftDisabled() const { return m_soft.softDisabled; }
    // Read-only, no tab stop, button-face colour; the former colour comes back.
    void SetSoftDisabled(bool value);

private:
    qiro::detail::RememberedColor m_soft;
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
};

// Containers soft-disable these by switching their Enabled.
class TZStatusBar : public QStatusBar
{
    Q_OBJECT
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    using QStatusBar::QStatusBar;
    void SetName(const QString &name);
    // Panels from left to right; a width of 0 stretches.
    int AddPanel(int width = 0);
    int PanelCount() const { return int(m_panels.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);

private:
    QList<QLabel *> m_panels;
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
};

class TZProgressBar : public QProgressBar
{
    Q_OBJECT
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    using QProgressBar::QProgressBar;
    void SetName(const QString &name);

private:
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
};

class TZToolBar : public QToolBar
{
    Q_OBJECT
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    using QToolBar::QToolBar;
    void SetName(const QString &name);

private:
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
};

class TZSplitter : public QSplitter
{
    Q_OBJECT
public:
    using QSplitter::QSplitter;
};

// A static caption with a language link.
class TZStaticText : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    explicit TZStaticText(QWidget *parent = nullptr);
    TZCtrlCaption *Language() const { return m_language; }
    void SetText(const QString &text);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TZCtrlCaption *m_language;
    QString m_topic;
    bool m_useFormTopic = false;
};

class TZStringGrid : public QTableWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    using QTableWidget::QTableWidget;
    void SetName(const QString &name);
    // Decides, after the grid's own answer, whether the cell editor may open.
    std::function<void(QObject *sender, bool &aCanShow)> OnCanEditShow;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    QString m_topic;
    bool m_useFormTopic = false;
};
