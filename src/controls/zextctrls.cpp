#include "controls/zextctrls.h"

#include "base/componentname.h"
#include "controls/zcontrols.h"
#include "controls/zctrlsupport_p.h"
#include "controls/zutils.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QWheelEvent>

using qiro::detail::buttonFace;
using qiro::detail::setRoleColor;

namespace {

// The tab bar of a page control: coloured tabs, and Ctrl+click on a tab edits the
// caption of its sheet in translation mode.
class PageTabBar : public QTabBar
{
public:
    explicit PageTabBar(TZPageControl *pages) : QTabBar(pages), m_pages(pages) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (m_pages->ZOwnerDraw() && m_pages->OnDrawTab()) {
            // The style draws the tabs' shapes, the owner their captions.
            QPainter painter(this);
            for (int i = 0; i < count(); ++i) {
                if (!isTabVisible(i))
                    continue;
                QStyleOptionTab option;
                initStyleOption(&option, i);
                option.text.clear();
                style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);
                painter.save();
                m_pages->OnDrawTab()(painter, i, tabRect(i), i == currentIndex());
                painter.restore();
            }
            return;
        }
        if (!m_pages->OwnerDraw() || m_pages->ZOwnerDraw()) {
            QTabBar::paintEvent(event);
            return;
        }
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i))
                continue;
            const QRect area = tabRect(i);
            painter.fillRect(area, m_pages->TabColor(i));
            QRect textArea = area;
            const QIcon icon = tabIcon(i);
            if (!icon.isNull()) {
                const QSize size = iconSize();
                painter.drawPixmap(area.left() + 5, area.top() + (area.height() - size.height()) / 2 + 2,
                                   icon.pixmap(size));
                textArea.setLeft(textArea.left() + size.width() + 10);
            }
            painter.setPen(palette().color(QPalette::WindowText));
            DrawPrefixText(painter, font(), m_pages->PrefixColor(), true, nullptr, isEnabled(), tlCenter,
                           taCenter, textArea, 0, tabText(i));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const int index = tabAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index >= 0 && index < m_pages->count()) {
            if (auto *sheet = qobject_cast<TZTabSheet *>(m_pages->widget(index));
                sheet && sheet->Language()->CanEdit()) {
                sheet->Language()->Edit(nullptr);
                event->accept();
                return;
            }
            if (index != currentIndex() && !m_pages->AllowPageChange(index)) {
                event->accept();
                return;
            }
        }
        QTabBar::mousePressEvent(event);
    }

    // The arrow keys step to the next page shown and enabled, asked first like a tab click;
    // the tab bar itself would also turn to a page hidden for the record.
    void keyPressEvent(QKeyEvent *event) override
    {
        const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        if (step == 0) {
            QTabBar::keyPressEvent(event);
            return;
        }
        turnTo(nextSelectable(currentIndex() + step, step));
        event->accept();
    }

    // The wheel turns no page (it would even turn to a page hidden for the record): it goes
    // on to what the pages stand in, which scrolls, also where the program's wheel hook is
    // not installed.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }

private:
    void turnTo(int target)
    {
        if (target >= 0 && target != currentIndex() && m_pages->AllowPageChange(target))
            setCurrentIndex(target);
    }

    // The first enabled, visible tab from index on in the direction step; -1 when none.
    int nextSelectable(int index, int step) const
    {
        for (; index >= 0 && index < count(); index += step)
            if (isTabEnabled(index) && isTabVisible(index))
                return index;
        return -1;
    }

    TZPageControl *m_pages;
};

void setItemViewReadOnly(QAbstractItemView *view, bool value)
{
    view->setEditTriggers(value ? QAbstractItemView::NoEditTriggers
                                : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

} // namespace

// ---------------------------------------------------------------------------------
// TZTabSheet

TZTabSheet::TZTabSheet(const QString &caption, QWidget *parent)
    : QWidget(parent), TZControlBehavior(this, Kind::Container), m_language(new TZCtrlCaption(this)), m_text(caption)
{
    m_language->SetDefCaption(caption);
}

TZPageControl *TZTabSheet::PageControl() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *pages = qobject_cast<TZPageControl *>(w))
            return pages;
    }
    return nullptr;
}

void TZTabSheet::SetText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    if (TZPageControl *pages = PageControl()) {
        const int index = pages->indexOf(this);
        if (index >= 0)
            pages->setTabText(index, text);
    }
    m_language->ControlTextChanged(text);
}

// ---------------------------------------------------------------------------------
// TZPageControl

TZPageControl::TZPageControl(QWidget *parent) : QTabWidget(parent), TZControlBehavior(this, Kind::Container)
{
    setTabBar(new PageTabBar(this));
    m_activeColor = palette().color(QPalette::Light);
    m_inactiveColor = palette().color(QPalette::Button);
}

void TZPageControl::SetOnDrawTab(TDrawTabEvent handler)
{
    m_onDrawTab = std::move(handler);
    tabBar()->update();
}

void TZPageControl::SetOnChanging(TPageChangingEvent handler)
{
    m_onChanging = std::move(handler);
}

bool TZPageControl::AllowPageChange(int newIndex) const
{
    return !m_onChanging || m_onChanging(currentIndex(), newIndex);
}

void TZPageControl::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab and Ctrl+Shift+Tab move to the next or the previous page: asked first like
    // a tab click.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int step = 0;
    if (ctrl && event->key() == Qt::Key_Tab)
        step = 1;
    else if (ctrl && event->key() == Qt::Key_Backtab)
        step = -1;
    if (step != 0 && count() > 1) {
        int target = currentIndex();
        for (int i = 1; i < count(); ++i) {
            const int candidate = (currentIndex() + step * i + count()) % count();
            if (isTabEnabled(candidate) && isTabVisible(candidate)) {
                target = candidate;
                break;
            }
        }
        if (target != currentIndex() && AllowPageChange(target))
            setCurrentIndex(target);
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

TZTabSheet *TZPageControl::AddPage(const QString &caption)
{
    auto *sheet = new TZTabSheet(caption);
    addTab(sheet, caption);
    return sheet;
}

void TZPageControl::SetOwnerDraw(bool value)
{
    m_ownerDraw = value;
    tabBar()->update();
}

void TZPageControl::SetZOwnerDraw(bool value)
{
    m_zOwnerDraw = value;
    tabBar()->update();
}

void TZPageControl::SetActiveColor(const QColor &value)
{
    m_activeColor = value;
    tabBar()->update();
}

void TZPageControl::SetInactiveColor(const QColor &value)
{
    m_inactiveColor = value;
    tabBar()->update();
}

void TZPageControl::SetPrefixColor(const QColor &value)
{
    m_prefixColor = value;
    tabBar()->update();
}

QColor TZPageControl::TabColor(int index) const
{
    if (!m_ownerDraw || m_zOwnerDraw)
        return QColor();
    return index == currentIndex() ? m_activeColor : m_inactiveColor;
}

QList<QObject *> TZPageControl::ContainedControls() const
{
    QList<QObject *> pages;
    for (int i = 0; i < count(); ++i)
        pages.append(widget(i));
    return pages;
}

// ---------------------------------------------------------------------------------
// TZCheckListBox

TZCheckListBox::TZCheckListBox(QWidget *parent)
    : QListWidget(parent), TZControlBehavior(this), m_required(new TZCheckListBoxRequiredField(this))
{
    connect(this, &QListWidget::itemChanged, this, [this] { m_required->UpdateMark(); });
}

QListWidgetItem *TZCheckListBox::AddItem(const QString &text)
{
    auto *item = new QListWidgetItem(text, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

void TZCheckListBox::ApplySoftDisabled(bool value)
{
    qiro::detail::setListSoftDisabled(this, m_required, value);
    m_readOnly = value;
}

void TZCheckListBox::focusOutEvent(QFocusEvent *event)
{
    m_required->BeepIfEmpty();
    QListWidget::focusOutEvent(event);
}

// ---------------------------------------------------------------------------------
// Views that remember their colour

void TZRememberedColorBehavior::ApplySoftDisabled(bool value)
{
    QWidget *view = Self();
    SetViewReadOnly(value);
    view->setFocusPolicy(value ? Qt::ClickFocus : Qt::StrongFocus);
    if (value) {
        m_saved = view->palette().color(QPalette::Base);
        setRoleColor(view, QPalette::Base, buttonFace(view));
        return;
    }
    setRoleColor(view, QPalette::Base, m_saved);
}

TZRichEdit::TZRichEdit(QWidget *parent) : QTextEdit(parent), TZRememberedColorBehavior(this) {}

TZTreeView::TZTreeView(QWidget *parent) : QTreeWidget(parent), TZRememberedColorBehavior(this) {}

void TZTreeView::SetViewReadOnly(bool value)
{
    setItemViewReadOnly(this, value);
}

TZListView::TZListView(QWidget *parent) : QTreeWidget(parent), TZRememberedColorBehavior(this) {}

void TZListView::SetViewReadOnly(bool value)
{
    setItemViewReadOnly(this, value);
}

// ---------------------------------------------------------------------------------
// Thin descendants

TZStatusBar::TZStatusBar(QWidget *parent) : QStatusBar(parent), TZControlBehavior(this) {}

int TZStatusBar::AddPanel(int width)
{
    auto *panel = new QLabel(this);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    if (width > 0) {
        panel->setMinimumWidth(width);
        addPermanentWidget(panel, 0);
    } else {
        addPermanentWidget(panel, 1);
    }
    m_panels.append(panel);
    return int(m_panels.size()) - 1;
}

QString TZStatusBar::PanelText(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels.at(index)->text() : QString();
}

void TZStatusBar::SetPanelText(int index, const QString &text)
{
    if (index >= 0 && index < m_panels.size())
        m_panels.at(index)->setText(text);
}

TZStaticText::TZStaticText(QWidget *parent)
    : QLabel(parent), TZControlBehavior(this), m_language(new TZCtrlCaption(this))
{
    m_language->SetDefCaption(text());
}

void TZStaticText::SetText(const QString &text)
{
    setText(text);
    m_language->ControlTextChanged(text);
}

void TZStaticText::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && qiro::detail::editCaptionInstead(m_language, this))
        return;
    QLabel::mouseReleaseEvent(event);
}

bool TZStringGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!OnCanEditShow)
        return QTableWidget::edit(index, trigger, event);
    const bool allowedTrigger = trigger == AllEditTriggers || (editTriggers() & trigger) != 0;
    bool canShow = allowedTrigger && index.isValid() && (model()->flags(index) & Qt::ItemIsEditable);
    OnCanEditShow(this, canShow);
    if (!canShow)
        return false;
    return QTableWidget::edit(index, AllEditTriggers, event);
}
