#include "controls/zform.h"
#include "base/serviceslots.h"
#include "controls/zctrlsupport_p.h"

#include "base/componentname.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "controls/controlhooks.h"
#include "controls/scrollpage.h"
#include "controls/zhtmlhelp.h"
#include "controls/zmenus.h"
#include "controls/zutils.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

QString g_captionSuffix;
qiro::GlobalHotKeyHandler g_hotKeyHandler;
QString g_helpFile;

QList<TZForm *> &formList()
{
    static QList<TZForm *> forms;
    return forms;
}

const QEvent::Type FinishCreateEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

TZForm *formOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *form = qobject_cast<TZForm *>(w))
            return form;
    }
    return nullptr;
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock ||
           key == Qt::Key_unknown;
}

// Where w stands in layout or in one of its inner layouts: the layout and the index.
bool findInLayout(QLayout *layout, QWidget *w, QLayout *&where, int &index)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w) {
            where = layout;
            index = i;
            return true;
        }
        if (QLayout *inner = item->layout(); inner && findInLayout(inner, w, where, index))
            return true;
    }
    return false;
}

// The control a label written before it names: the next widget of its layout (in a
// grid, the next one of its row; in a form, the field of its row).
QWidget *controlAfter(QLabel *label)
{
    QWidget *parent = label->parentWidget();
    if (!parent || !parent->layout())
        return nullptr;
    QLayout *where = nullptr;
    int index = -1;
    if (!findInLayout(parent->layout(), label, where, index))
        return nullptr;
    if (auto *form = qobject_cast<QFormLayout *>(where)) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getItemPosition(index, &row, &role);
        QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
        return field && role == QFormLayout::LabelRole ? field->widget() : nullptr;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(where)) {
        int row = 0, column = 0, rows = 1, columns = 1;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        for (int c = column + columns; c < grid->columnCount(); ++c)
            if (QLayoutItem *next = grid->itemAtPosition(row, c); next && next->widget())
                return next->widget();
        return nullptr;
    }
    for (int i = index + 1; i < where->count(); ++i)
        if (QWidget *next = where->itemAt(i)->widget())
            return next;
    return nullptr;
}

} // namespace

// A "&" in a label marks its mnemonic: the label's key goes to the control the label
// names. A label that names none shows its text without the mark.
void TakeLabelMnemonics(QWidget *window)
{
    static const QRegularExpression mark(QStringLiteral("(?<!&)&(?!&)"));
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->buddy() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            continue;
        const QString text = label->text();
        if (!text.contains(mark))
            continue;
        if (QWidget *control = controlAfter(label); control && !qobject_cast<QLabel *>(control))
            label->setBuddy(control);
        else
            label->setText(QString(text).remove(mark).replace(QStringLiteral("&&"), QStringLiteral("&")));
    }
}

// A window whose controls need more room than the screen leaves would squeeze them
// below their least size (captions cut, fields overlapping): its content moves into a
// scroll area instead, so that every control keeps the room it needs and what does not
// fit scrolls. True when it moved.
bool ScrollWhatDoesNotFit(QWidget *window, const QSize &room)
{
    QLayout *top = window->layout();
    if (!top || top->menuBar() || window->property("qiroScrolled").toBool())
        return false;
    const QSize need = top->totalMinimumSize();
    if (need.width() <= room.width() && need.height() <= room.height())
        return false;
    window->setProperty("qiroScrolled", true);
    TZScrollBox *scroll = ScrollPageContent(window);
    // Moved while the window is being shown: shown with it now, not once the event loop
    // runs, so that its fields take keys and focus from the first moment.
    if (scroll && window->isVisible())
        scroll->show();
    return scroll != nullptr;
}

namespace {

void showError(const QString &text)
{
    qiro::ShowBaseMessage(qiro::MessageBoxKind::Error, text);
}

// The forms see every key before the focused control: one filter on the application
// hands each key press to the form that holds its receiver. A key that the receiver
// leaves unused travels on to the parents as the same event; it is previewed once.
class KeyPreviewFilter : public QObject
{
public:
    static void ensureInstalled()
    {
        static QPointer<KeyPreviewFilter> filter;
        if (filter || !qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        filter = new KeyPreviewFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            m_last = nullptr;
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key == m_last && key->keyCombination() == m_lastKey && key->text() == m_lastText)
            return false;
        m_last = key;
        m_lastKey = key->keyCombination();
        m_lastText = key->text();

        auto *widget = qobject_cast<QWidget *>(watched);
        TZForm *form = widget ? formOf(widget) : nullptr;
        if (!form)
            return false;
        if (form->PreviewKey(key->keyCombination(), key->text())) {
            key->accept();
            return true;
        }
        if (key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            form->ShowHelpFor(widget);
            key->accept();
            return true;
        }
        return false;
    }

private:
    using QObject::QObject;

    const QKeyEvent *m_last = nullptr;
    QKeyCombination m_lastKey;
    QString m_lastText;
};

} // namespace

// ---------------------------------------------------------------------------------
// TZFormCaption

TZFormCaption::TZFormCaption(TZForm *form) : TZCustomCtrlCaption(form)
{
    SetStripText(QStringLiteral("&"));
}

TZForm *TZFormCaption::Form() const
{
    return qobject_cast<TZForm *>(Control());
}

QString TZFormCaption::withoutSuffixAndPrefix(const QString &value) const
{
    QString text = qiro::detail::removeFirst(value, g_captionSuffix);
    if (const TZForm *form = Form())
        text = qiro::detail::removeFirst(text, form->CaptionPrefix());
    return text;
}

QString TZFormCaption::decorated(const QString &text) const
{
    const TZForm *form = Form();
    if (!form || !form->UseCaptionPrefix())
        return text;
    return text + form->CaptionPrefix() + g_captionSuffix;
}

void TZFormCaption::SetText(const QString &value)
{
    TZCustomCtrlCaption::SetText(withoutSuffixAndPrefix(value));
}

void TZFormCaption::SetDefCaption(const QString &value)
{
    TZCustomCtrlCaption::SetDefCaption(withoutSuffixAndPrefix(value));
}

QString TZFormCaption::GetDisplayText()
{
    return decorated(TZCustomCtrlCaption::GetDisplayText());
}

QString TZFormCaption::GetDefDisplayText()
{
    return decorated(TZCustomCtrlCaption::GetDefDisplayText());
}

bool TZFormCaption::CanEdit() const
{
    return TZCaption::CanEdit();
}

QString TZFormCaption::ReadControlText() const
{
    return Control() ? Control()->windowTitle() : QString();
}

void TZFormCaption::WriteControlText(const QString &text)
{
    if (Control())
        Control()->setWindowTitle(text);
}

// ---------------------------------------------------------------------------------
// TZForm

namespace {

// Whether the object's deferred deletion is posted (Qt marks it on the object).
struct DeletionMark : QObject
{
    static bool Pending(const QObject *object) { return (object->*(&DeletionMark::d_ptr))->deleteLaterCalled; }
};

// A window closed with WA_DeleteOnClose waits for its deferred deletion, which takes every
// child with it: a dialog given such a window as its owner (typically the active window of
// a moment ago, a self-closing notice or a window that has just closed itself) would be
// deleted while its exec() still runs, a stack-held one twice. Such a dialog is owned by the
// nearest window that stays, or by none.
QWidget *LivingOwner(QWidget *parent)
{
    for (QWidget *w = parent; w; w = w->parentWidget())
        if (DeletionMark::Pending(w))
            return LivingOwner(w->parentWidget());
    return parent;
}

} // namespace

TZForm::TZForm(QWidget *parent, Qt::WindowFlags flags) : QDialog(LivingOwner(parent), flags)
{
    m_cursorToken = qiro::detail::pushScreenCursor(qiro::CursorFormCreate);
    m_language = new TZFormCaption(this);
    // Title changes made while the window builds itself are not copied into the link.
    m_language->SetBusy(true);
    KeyPreviewFilter::ensureInstalled();
    // Its labels keep the accents of their capitals, whichever start made the window.
    InstallCaptionInkHook();
    formList().append(this);
    QCoreApplication::postEvent(this, new QEvent(FinishCreateEvent));
}

void TZForm::DisconnectFieldsFromWindow()
{
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->disconnect(this);
}

TZForm::~TZForm()
{
    formList().removeOne(this);
    if (!m_createFinished)
        qiro::detail::releaseScreenCursor(m_cursorToken);
}

void TZForm::FinishCreate()
{
    if (m_createFinished)
        return;
    m_createFinished = true;
    qiro::detail::releaseScreenCursor(m_cursorToken);
    m_cursorToken = 0;
    m_language->SetBusy(false);
    m_language->SetDefCaption(windowTitle());
    // Also when the default text did not change: the title gets its prefix and suffix.
    m_language->Changed();
    ClearScanBuffer();
    if (Logger)
        Logger->InfoObjFmt(this, QStringLiteral("Created form %s "), {objectName()});
}

void TZForm::SetLanguage(const TZLanguageLink &link)
{
    m_language->Assign(link);
}

void TZForm::SetName(const QString &name)
{
    // A window named exactly as its class without the first letter carries its designed
    // name, as read from its form resource: its stored size, position and grid layouts
    // are kept under it, so the renaming of default names must not turn two windows
    // ("view_transactions_log_frm", "media_input2_frm") into one
    // "_10_Ezer_Forintot_Fizetek_1". Other default-like names ("ZForm1") follow the rule.
    QString className = QString::fromLatin1(metaObject()->className());
    const qsizetype colons = className.lastIndexOf(QLatin1String("::"));
    if (colons >= 0)
        className.remove(0, colons + 2);
    const bool designed = className.size() > 1 && name == QStringView(className).mid(1);
    setObjectName(MakeComponentName(this, name, designed));
}

void TZForm::SetExtendedKeys(bool value)
{
    if (value == m_extendedKeys)
        return;
    m_extendedKeys = value;
    const QList<QObject *> owned = findChildren<QObject *>();
    for (QObject *object : owned) {
        const int index = object->metaObject()->indexOfProperty("ParentExtKeys");
        if (index >= 0)
            object->metaObject()->property(index).write(object, value);
    }
}

void TZForm::SetCaptionPrefix(const QString &value)
{
    if (value == m_captionPrefix)
        return;
    m_captionPrefix = value;
    m_language->Changed();
}

void TZForm::SetUseCaptionPrefix(bool value)
{
    if (value == m_useCaptionPrefix)
        return;
    m_useCaptionPrefix = value;
    m_language->Changed();
}

void TZForm::SetScanPrefix(const QString &value)
{
    if (value == m_scanPrefix)
        return;
    m_scanPrefix = value;
    ClearScanBuffer();
}

void TZForm::SetScanPostfix(const QString &value)
{
    if (value == m_scanPostfix)
        return;
    m_scanPostfix = value;
    ClearScanBuffer();
}

void TZForm::ClearScanBuffer()
{
    m_matchBuffer.clear();
    m_scanBuffer.clear();
    m_scanning = false;
}

bool TZForm::Enabled() const
{
    return m_extEnabled ? m_enabled : isEnabled();
}

void TZForm::SetEnabled(bool value)
{
    if (!m_extEnabled) {
        setEnabled(value);
        return;
    }
    m_enabled = value;
    applyExtEnabledToChildren();
    update();
}

void TZForm::SetExtEnabled(bool value)
{
    if (value == m_extEnabled)
        return;
    const bool enabled = Enabled();
    m_extEnabled = value;
    m_enabled = enabled;
    {
        m_settingEnabled = true;
        setEnabled(value ? true : enabled);
        m_settingEnabled = false;
    }
    if (value)
        applyExtEnabledToChildren();
    update();
}

void TZForm::applyExtEnabledToChildren()
{
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        ApplyExtEnabled(child, m_enabled);
}

void TZForm::SetSoftDisabled(bool value)
{
    m_softDisabled = value;
    const bool enabled = Enabled() && !value;
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        ApplySoftEnabled(child, enabled);
}

int TZForm::exec()
{
    FinishCreate();
    m_shownModally = true;
    m_showModalError = nullptr;
    const int result = QDialog::exec();
    m_shownModally = false;
    if (m_showModalError) {
        std::exception_ptr error = m_showModalError;
        m_showModalError = nullptr;
        std::rethrow_exception(error);
    }
    return result;
}

bool TZForm::MatchScanText(const QString &pattern, QChar key)
{
    m_matchBuffer.append(key);
    if (m_matchBuffer.size() >= pattern.size()) {
        if (m_matchBuffer == pattern)
            return true;
        m_matchBuffer.clear();
        return false;
    }
    if (!pattern.startsWith(m_matchBuffer))
        m_matchBuffer.clear();
    return false;
}

bool TZForm::ScanChar(QChar key)
{
    if (m_scanPrefix.isEmpty() || m_scanPostfix.isEmpty())
        return false;
    if (!m_scanning) {
        if (!MatchScanText(m_scanPrefix, key))
            return false;
        m_matchBuffer.clear();
        m_scanning = true;
        return true;
    }
    if (MatchScanText(m_scanPostfix, key)) {
        // The postfix characters before the last one went into the buffer.
        m_scanBuffer.truncate(qMax<qsizetype>(0, m_scanBuffer.size() - m_scanPostfix.size() + 1));
        const QString scanned = m_scanBuffer;
        // Cleared first: the handler may well raise, and the next scan starts afresh.
        ClearScanBuffer();
        if (OnScan) {
            try {
                OnScan(this, scanned);
            } catch (const Exception &e) {
                showError(e.Message());
            } catch (const std::exception &e) {
                showError(QString::fromUtf8(e.what()));
            }
        }
        return true;
    }
    // Scanners on a Hungarian keyboard layout type these for "0" and "-".
    const char16_t c = key.unicode();
    if (c == u'ö' || c == u'Ö')
        key = QLatin1Char('0');
    else if (c == u'ü' || c == u'Ü')
        key = QLatin1Char('-');
    m_scanBuffer.append(key);
    return true;
}

bool TZForm::PreviewKey(const QKeyCombination &key, const QString &text)
{
    if (!isModifierKey(key.key()) && g_hotKeyHandler) {
        try {
            if (g_hotKeyHandler(key))
                return true;
        } catch (const Exception &e) {
            showError(e.Message());
            return true;
        } catch (const std::exception &e) {
            showError(QString::fromUtf8(e.what()));
            return true;
        }
    }
    if (text.size() != 1)
        return false;
    return ScanChar(text.at(0));
}

void TZForm::ShowHelpFor(QWidget *control)
{
    QString topic;
    if (auto *menu = qobject_cast<QMenu *>(control)) {
        topic = FindMenuItemTopic(menu);
    } else {
        QWidget *owner = control ? control : this;
        QWidget *found = nullptr;
        for (QWidget *w = owner; w; w = w->parentWidget()) {
            topic = GetControlTopic(w);
            if (!topic.isEmpty()) {
                found = w;
                break;
            }
        }
        if (found) {
            if (GetUseFormTopic(found)) {
                const TZForm *form = formOf(found->parentWidget());
                if (form && !form->Topic().isEmpty())
                    topic = form->Topic() + QLatin1Char('#') + topic;
            }
        } else if (auto *active = qobject_cast<TZForm *>(QApplication::activeWindow())) {
            topic = active->Topic();
        }
    }
    if (topic.isEmpty() || !qiro::HelpRequestAllowed(topic))
        return;
    HtmlHelp(this, qiro::ApplicationHelpFile() + QStringLiteral("::\\") + topic, qiro::HH_DISPLAY_TOPIC, 0);
}

QList<TZForm *> TZForm::Forms()
{
    return formList();
}

bool TZForm::event(QEvent *e)
{
    if (e->type() == FinishCreateEvent) {
        FinishCreate();
        return true;
    }
    if (e->type() == QEvent::Polish) {
        FinishCreate();
        // Before the window is first shown, while no field has the focus yet: controls
        // that need more than the screen go into a scroll area.
        QRect area;
        QMargins frame;
        if (m_scrollWhenTooLarge && isWindow() &&
            !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) &&
            screenRoom(area, frame))
            scrollIfTooLarge(QSize(std::max(1, area.width() - frame.left() - frame.right()),
                                   std::max(1, area.height() - frame.top() - frame.bottom())));
    }
    else if (e->type() == QEvent::WindowTitleChange && m_createFinished && m_language)
        m_language->ControlTextChanged(windowTitle());
    return QDialog::event(e);
}

void TZForm::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::EnabledChange && m_extEnabled && !m_settingEnabled) {
        // The window itself stays enabled; only the children with ExtEnabled follow.
        m_enabled = isEnabled();
        if (!isEnabled()) {
            m_settingEnabled = true;
            setEnabled(true);
            m_settingEnabled = false;
        }
        applyExtEnabledToChildren();
        update();
    }
    QDialog::changeEvent(e);
}

void TZForm::showEvent(QShowEvent *e)
{
    FinishCreate();
    if (m_shownModally) {
        m_shownModally = false;
        if (OnShowModal) {
            try {
                OnShowModal(this);
            } catch (...) {
                // Raised again from exec() once the window has closed.
                m_showModalError = std::current_exception();
                QMetaObject::invokeMethod(
                    this, [this] { done(0); }, Qt::QueuedConnection);
            }
        }
    }
    QDialog::showEvent(e);
    TakeLabelMnemonics(this);
    // After the dialog has placed itself: a window designed for a larger screen, or
    // sized from its contents, must still show all of itself.
    FitIntoAvailableSpace();
}

bool TZForm::screenRoom(QRect &area, QMargins &frame) const
{
    if (isWindow()) {
        QScreen *where = screen();
        if (!where)
            where = QGuiApplication::primaryScreen();
        if (!where)
            return false;
        area = where->availableGeometry();
        const QRect outer = frameGeometry();
        const QRect inner = geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
        // Not decorated yet (the first show): room for a usual title bar and border.
        if (frame.isNull()) {
            const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
            const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
            frame = QMargins(border, title + border, border, border);
        }
        return true;
    }
    if (QWidget *parent = parentWidget()) {
        area = parent->rect();
        return true;
    }
    return false;
}

void TZForm::scrollIfTooLarge(const QSize &room)
{
    const QSize before = size();
    const QSize need = layout() ? layout()->totalMinimumSize() : QSize();
    if (ScrollWhatDoesNotFit(this, room)) {
        // As large as the controls asked for, as far as the screen goes: the scroll
        // bars stand where the screen ends.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        setMinimumSize(0, 0);
        resize(before.expandedTo(need + QSize(bar, bar)).boundedTo(room));
    }
}

void TZForm::FitIntoAvailableSpace()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    QRect area;
    QMargins frame;
    if (!screenRoom(area, frame))
        return;
    const QSize room(std::max(1, area.width() - frame.left() - frame.right()),
                     std::max(1, area.height() - frame.top() - frame.bottom()));
    if (m_scrollWhenTooLarge && isWindow())
        scrollIfTooLarge(room);
    const QSize fitted = size().boundedTo(room);
    if (fitted != size()) {
        // The layout's minimum would keep it too large: the controls give way instead.
        setMinimumSize(minimumSize().boundedTo(fitted));
        resize(fitted);
    }
    // pos() of a window is where its frame begins.
    const int outerWidth = width() + frame.left() + frame.right();
    const int outerHeight = height() + frame.top() + frame.bottom();
    const QPoint at(std::clamp(x(), area.left(), std::max(area.left(), area.left() + area.width() - outerWidth)),
                    std::clamp(y(), area.top(), std::max(area.top(), area.top() + area.height() - outerHeight)));
    if (at != pos())
        move(at);
    // Forms shown inside this one were placed before it took its size.
    for (TZForm *inner : findChildren<TZForm *>(Qt::FindDirectChildrenOnly)) {
        if (!inner->isWindow() && inner->isVisible())
            inner->FitIntoAvailableSpace();
    }
}

void TZForm::keyPressEvent(QKeyEvent *e)
{
    // QDialog rejects on Escape without asking the window whether it may close; closing
    // runs closeEvent (which rejects in turn), so pending edits are asked about first.
    if (e->matches(QKeySequence::Cancel)) {
        // A form shown inside another (a list on a card's tab) is no window to leave: the
        // window around it is, as if the key had been pressed in one of its own fields.
        if (!isWindow()) {
            e->ignore();
            return;
        }
        e->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TZForm::contextMenuEvent(QContextMenuEvent *e)
{
    // No window menu to put it in on this platform: the window's own context menu.
    if (!m_language->CanEdit()) {
        QDialog::contextMenuEvent(e);
        return;
    }
    QMenu menu(this);
    QAction *change = menu.addAction(GetLangText(0, QStringLiteral("Felirat módosítása...")));
    if (menu.exec(e->globalPos()) == change)
        m_language->Edit(this);
}

// ---------------------------------------------------------------------------------
// TZScrollBox

TZScrollBox::TZScrollBox(QWidget *parent) : QScrollArea(parent) {}

void TZScrollBox::SetSoftDisabled(bool value)
{
    m_softDisabled = value;
    QWidget *content = widget();
    if (!content)
        return;
    const bool enabled = ControlEnabled(this) && !value;
    const QList<QWidget *> children = content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        ApplySoftEnabled(child, enabled);
}

// ---------------------------------------------------------------------------------
// Free routines

void SetFormCaptionSuffix(const QString &suffix)
{
    // A title bar shows one line: a line break of the text (the data-system text of
    // the status bar has one) becomes one blank.
    static const QRegularExpression lineBreak(QStringLiteral("[ \\t]*[\\r\\n]+[ \\t]*"));
    g_captionSuffix = QString(suffix).replace(lineBreak, QStringLiteral(" "));
    const QList<TZForm *> forms = formList();
    for (TZForm *form : forms)
        form->Language()->Changed();
}

QString GetFormCaptionSuffix()
{
    return g_captionSuffix;
}

void SetFormCaptionSuffix(QObject *, const QString &suffix)
{
    SetFormCaptionSuffix(suffix);
}

QString GetFormCaptionSuffix(QObject *)
{
    return GetFormCaptionSuffix();
}

QString GetControlTopic(const QObject *control)
{
    return control ? control->property("Topic").toString() : QString();
}

bool GetUseFormTopic(const QObject *control)
{
    return control && control->property("UseFormTopic").toBool();
}

QString GetInheritedHint(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (!w->toolTip().isEmpty())
            return w->toolTip();
    }
    return QString();
}

QWidget *FindControlUnderCursor()
{
    return QApplication::widgetAt(QCursor::pos());
}

namespace qiro {

GlobalHotKeyHandler SetGlobalHotKeyHandler(GlobalHotKeyHandler handler)
{
    GlobalHotKeyHandler previous = std::move(g_hotKeyHandler);
    g_hotKeyHandler = std::move(handler);
    return previous;
}

void EnsureFormKeyPreview()
{
    KeyPreviewFilter::ensureInstalled();
}

namespace {

HelpRequestHook &helpRequestHook()
{
    static HelpRequestHook hook;
    QIRO_NOTE_SLOT_OR(hook, "no component is asked first: the form shows its help topic itself");
    return hook;
}

} // namespace

void SetHelpRequestHook(HelpRequestHook hook)
{
    helpRequestHook() = std::move(hook);
}

bool HelpRequestAllowed(const QString &topic)
{
    const HelpRequestHook &hook = helpRequestHook();
    return !hook || hook(topic);
}

void SetApplicationHelpFile(const QString &file)
{
    g_helpFile = file;
}

QString ApplicationHelpFile()
{
    return g_helpFile;
}

} // namespace qiro
