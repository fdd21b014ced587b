#include "controls/zstdctrls.h"

#include "base/componentname.h"
#include "base/languagelink.h"
#include "controls/zcontrols.h"
#include "controls/zctrlsupport_p.h"
#include "controls/zutils.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QTextBlock>
#include <QWheelEvent>

using qiro::detail::buttonFace;
using qiro::detail::isEnterKey;
using qiro::detail::setRoleColor;

namespace {

bool takesTabFocus(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

bool canFocus(const QWidget *widget)
{
    // Framework controls declare ExtEnabled: a disabled one may still take the focus.
    if (widget->metaObject()->indexOfProperty("ExtEnabled") >= 0)
        return CanFocusExt(widget);
    return widget->isVisible() && widget->isEnabled();
}

// The look shared by edit and memo (the enabled-changed handling).
template <typename Control>
void applyEditLook(Control *control, bool extEnabled, bool enabled, bool softDisabled,
                   TZCustomColoredRequiredField *marker)
{
    if (softDisabled)
        return;
    if (extEnabled) {
        control->setReadOnly(!enabled);
        if (!enabled) {
            setRoleColor(control, QPalette::Base, buttonFace(control));
            return;
        }
        setRoleColor(control, QPalette::Base, marker->NonEmptyColor());
        marker->UpdateMark();
        return;
    }
    if (!control->isEnabled()) {
        setRoleColor(control, QPalette::Base, marker->NonEmptyColor());
        return;
    }
    marker->UpdateMark();
}

} // namespace

// ---------------------------------------------------------------------------------
// Navigation

bool CanFocusExt(const QWidget *control)
{
    if (!control)
        return false;
    const QWidget *form = control->window();
    if (!form || form == control)
        return false;
    for (const QWidget *w = control; w && w != form; w = w->parentWidget()) {
        if (w->isHidden())
            return false;
        const bool enabled = qiro::detail::ownEnabled(w) && ControlEnabled(w);
        if (!enabled && !w->property("ExtEnabled").toBool())
            return false;
    }
    return form->isVisible();
}

QWidget *FindNextTabControl(QWidget *control, bool forward)
{
    if (!control)
        return nullptr;
    QWidget *form = control->window();
    if (!form)
        return nullptr;
    // A widget that hands its focus to another is represented by that one.
    QWidget *self = control;
    while (self->focusProxy())
        self = self->focusProxy();
    QList<QWidget *> order;
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (w->window() == form && takesTabFocus(w) && !w->focusProxy() && !order.contains(w))
            order.append(w);
    }
    if (order.isEmpty())
        return nullptr;
    const qsizetype count = order.size();
    qsizetype start = order.indexOf(self);
    if (start < 0) {
        // The inner part of a composite control (the edit of a combo box) stands for it.
        for (qsizetype i = 0; i < count && start < 0; ++i) {
            if (control->isAncestorOf(order.at(i)))
                start = i;
        }
    }
    if (start < 0)
        start = count - 1;
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype index = forward ? (start + step) % count : (start - step + count * 2) % count;
        QWidget *candidate = order.at(index);
        if (step < count && candidate != self && control->isAncestorOf(candidate))
            continue;
        if (canFocus(candidate))
            return candidate;
    }
    return nullptr;
}

void FocusNextTabControl(QWidget *control)
{
    if (QWidget *next = FindNextTabControl(control, true))
        next->setFocus(Qt::TabFocusReason);
}

// ---------------------------------------------------------------------------------
// WrapTextEx

QString WrapTextEx(const QString &text, const QString &breakText, const QString &breakChars, int maxLength,
                   int *caretPos)
{
    const qsizetype n = text.size();
    const qsizetype limit = maxLength > 0 ? maxLength : std::numeric_limits<int>::max();
    QString result;
    result.reserve(n + n / 8);
    qsizetype lineStart = 0;
    qsizetype lastBreak = -1;
    qsizetype column = 0;
    QChar quote;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (!breakText.isEmpty() &&
                   QStringView(text).mid(i, breakText.size()).compare(breakText, Qt::CaseInsensitive) == 0) {
            i += breakText.size();
            result += QStringView(text).mid(lineStart, i - lineStart);
            lineStart = i;
            lastBreak = -1;
            column = 0;
            continue;
        } else if (breakChars.contains(c)) {
            lastBreak = i;
        }
        ++column;
        if (column > limit && lastBreak > lineStart) {
            result += QStringView(text).mid(lineStart, lastBreak + 1 - lineStart);
            qsizetype next = lastBreak + 1;
            const qsizetype insertAt = next;
            while (next < n && (text.at(next) == QLatin1Char('\r') || text.at(next) == QLatin1Char('\n'))) {
                result += text.at(next);
                ++next;
            }
            if (next == insertAt && next < n) {
                result += breakText;
                if (caretPos && insertAt < *caretPos)
                    *caretPos += int(breakText.size());
            }
            lineStart = next;
            lastBreak = -1;
            if (i < next)
                i = next - 1;
            column = i - next + 1;
        }
        ++i;
    }
    result += QStringView(text).mid(lineStart);
    return result;
}

// ---------------------------------------------------------------------------------
// TZHighlite

TZHighlite::TZHighlite(QWidget *owner) : QObject(owner), m_owner(owner)
{
    m_font.setUnderline(true);
    m_fontColor = Qt::blue;
}

bool TZHighlite::ownerFocused() const
{
    return m_owner && m_owner->hasFocus();
}

void TZHighlite::SetControl(QWidget *label)
{
    if (label == m_control || label == m_owner)
        return;
    if (m_highlighted)
        Unhighlight();
    m_control = label;
    if (ownerFocused())
        Highlight();
    if (auto *qlabel = qobject_cast<QLabel *>(label); qlabel && qlabel->buddy() != m_owner)
        qlabel->setBuddy(m_owner);
}

void TZHighlite::SetFont(const QFont &font, const QColor &color)
{
    m_font = font;
    m_fontColor = color;
    if (m_highlighted) {
        Unhighlight();
        Highlight();
    }
}

void TZHighlite::SetEnabled(bool value)
{
    if (m_enabled == value)
        return;
    if (!value)
        Unhighlight();
    m_enabled = value;
    if (value && ownerFocused())
        Highlight();
}

void TZHighlite::Highlight()
{
    if (!m_control || !m_enabled || m_highlighted)
        return;
    m_savedFont = m_control->font();
    m_savedPalette = m_control->palette();
    QFont font = m_control->font();
    font.setUnderline(m_font.underline());
    font.setBold(m_font.bold());
    font.setItalic(m_font.italic());
    m_control->setFont(font);
    setRoleColor(m_control, m_control->foregroundRole(), m_fontColor);
    m_highlighted = true;
}

void TZHighlite::Unhighlight()
{
    if (!m_highlighted)
        return;
    m_highlighted = false;
    if (!m_control)
        return;
    m_control->setFont(m_savedFont);
    m_control->setPalette(m_savedPalette);
}

void TZHighlite::OwnerEnabledChanged()
{
    if (m_enabled && m_control && m_owner)
        m_control->setEnabled(m_owner->isEnabled());
}

void TZHighlite::Assign(const TZHighlite &source)
{
    SetControl(source.Control());
    SetFont(source.Font(), source.FontColor());
    SetEnabled(source.Enabled());
}

// ---------------------------------------------------------------------------------
// TZEdit

TZEdit::TZEdit(QWidget *parent)
    : QLineEdit(parent), TZControlBehavior(this), m_highlite(new TZHighlite(this)),
      m_required(new TZEditRequiredField(this))
{
    SetFocusMarks(m_highlite, m_required);
    SetParentExtKeys(true);
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

void TZEdit::ExtEnabledLeft()
{
    qiro::detail::leaveEditorExtEnabled(this, m_required);
}

void TZEdit::ApplySoftDisabled(bool value)
{
    qiro::detail::setEditorSoftDisabled(this, m_required, value);
}

void TZEdit::UpdateEnabledLook()
{
    applyEditLook(this, ExtEnabled(), Enabled(), SoftDisabled(), m_required);
}

void TZEdit::Change()
{
    if (!parentWidget() || m_inChange)
        return;
    m_inChange = true;
    auto guard = qScopeGuard([this] { m_inChange = false; });
    qiro::detail::applyCharCase(this, m_charCase);
    m_required->UpdateMark();
    UpdateEnabledLook();
}

void TZEdit::keyPressEvent(QKeyEvent *event)
{
    if (ExtendedEnter(event))
        return;
    QLineEdit::keyPressEvent(event);
}

void TZEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    FocusEntered();
}

void TZEdit::focusOutEvent(QFocusEvent *event)
{
    FocusLeaving();
    QLineEdit::focusOutEvent(event);
}

void TZEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    EnabledChangeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_highlite->OwnerEnabledChanged();
}

// ---------------------------------------------------------------------------------
// TZMemoStrings

QStringList TZMemoStrings::lines() const
{
    return m_memo->toPlainText().split(QLatin1Char('\n'));
}

void TZMemoStrings::setLines(const QStringList &lines)
{
    SetText(lines.join(QLatin1Char('\n')));
}

int TZMemoStrings::Count() const
{
    const QStringList all = lines();
    int count = int(all.size());
    if (all.last().isEmpty())
        --count;
    return count;
}

QString TZMemoStrings::Get(int index) const
{
    const QStringList all = lines();
    if (index < 0 || index >= all.size())
        return QString();
    return all.at(index).left(4096);
}

void TZMemoStrings::Put(int index, const QString &line)
{
    QStringList all = lines();
    if (index < 0 || index >= all.size())
        return;
    all[index] = line;
    setLines(all);
}

void TZMemoStrings::Insert(int index, const QString &line)
{
    if (m_memo->MaxLine() > 0 && Count() >= m_memo->MaxLine()) {
        qiro::Beep();
        return;
    }
    QStringList all = Count() == 0 ? QStringList() : lines();
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    all.insert(qBound(0, index, int(all.size())), line);
    setLines(all);
}

void TZMemoStrings::Delete(int index)
{
    QStringList all = lines();
    if (index < 0 || index >= all.size())
        return;
    all.removeAt(index);
    setLines(all);
}

void TZMemoStrings::Clear()
{
    SetText(QString());
}

QString TZMemoStrings::Text() const
{
    return m_memo->toPlainText();
}

void TZMemoStrings::SetText(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    {
        // The limits are applied once, below, not again from the change notification.
        const bool wasInChange = m_memo->m_inChange;
        m_memo->m_inChange = true;
        m_memo->setPlainText(plain);
        m_memo->m_inChange = wasInChange;
    }
    m_memo->ApplyMemoLimits();
    m_memo->m_required->UpdateMark();
    m_memo->UpdateEnabledLook();
}

// ---------------------------------------------------------------------------------
// TZMemo

TZMemo::TZMemo(QWidget *parent)
    : QPlainTextEdit(parent), TZControlBehavior(this), m_lines(this), m_highlite(new TZHighlite(this)),
      m_required(new TZEditRequiredField(this))
{
    SetFocusMarks(m_highlite, m_required);
    setTabChangesFocus(true);
    SetParentExtKeys(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Change(); });
}

void TZMemo::SetMaxLine(int value)
{
    m_maxLine = value;
    if (value > 0)
        SetWordWrap(false);
}

void TZMemo::SetMaxLineLength(int value)
{
    m_maxLineLength = value;
    if (value > 0)
        SetWordWrap(false);
    ApplyMemoLimits();
}

void TZMemo::SetWordWrap(bool value)
{
    // The window's own wrapping and the hard limits exclude each other.
    m_wordWrap = value;
    setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    if (value) {
        m_maxLine = -1;
        m_maxLineLength = -1;
    }
}

void TZMemo::ExtEnabledLeft()
{
    qiro::detail::leaveEditorExtEnabled(this, m_required);
}

void TZMemo::ApplySoftDisabled(bool value)
{
    qiro::detail::setEditorSoftDisabled(this, m_required, value);
}

void TZMemo::UpdateEnabledLook()
{
    applyEditLook(this, ExtEnabled(), Enabled(), SoftDisabled(), m_required);
}

void TZMemo::ApplyMemoLimits()
{
    QTextCursor cursor = textCursor();
    const int plainStart = cursor.selectionStart();
    const int length = cursor.selectionEnd() - cursor.selectionStart();
    const QString plain = toPlainText();
    // The wrapping works on CR LF line breaks; positions are mapped both ways.
    const int start = plainStart + int(QStringView(plain).left(plainStart).count(QLatin1Char('\n')));
    QString current = plain;
    current.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    int caret = start;
    const QString wrapped =
        WrapTextEx(current, QStringLiteral("\r\n"), QStringLiteral("\t -"), m_maxLineLength, &caret);
    int newStart = start;
    if (wrapped != current) {
        const int lineCount = int(wrapped.count(QLatin1String("\r\n"))) + 1;
        if (m_maxLine > 0 && lineCount > m_maxLine) {
            qiro::Beep();
        } else {
            QString newPlain = wrapped;
            newPlain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            const bool wasInChange = m_inChange;
            m_inChange = true;
            setPlainText(newPlain);
            m_inChange = wasInChange;
            newStart = caret;
            const int plainPos =
                newStart - int(QStringView(wrapped).left(newStart).count(QLatin1String("\r\n")));
            QTextCursor restored = textCursor();
            restored.setPosition(qBound(0, plainPos, int(newPlain.size())));
            restored.setPosition(qBound(0, plainPos + length, int(newPlain.size())), QTextCursor::KeepAnchor);
            setTextCursor(restored);
            return;
        }
    }
    QTextCursor restored = textCursor();
    restored.setPosition(qBound(0, plainStart, int(plain.size())));
    restored.setPosition(qBound(0, plainStart + length, int(plain.size())), QTextCursor::KeepAnchor);
    setTextCursor(restored);
}

QPoint TZMemo::GetCaretPos() const
{
    const QTextCursor cursor = textCursor();
    return QPoint(cursor.positionInBlock(), cursor.blockNumber());
}

void TZMemo::Change()
{
    if (!parentWidget() || m_inChange)
        return;
    m_inChange = true;
    auto guard = qScopeGuard([this] { m_inChange = false; });
    ApplyMemoLimits();
    m_required->UpdateMark();
    UpdateEnabledLook();
}

void TZMemo::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event) && event->modifiers() == Qt::NoModifier && !m_wantReturns) {
        // A memo that takes no new lines leaves Enter to the window (its default
        // button), unless Enter moves on to the next control.
        if (ExtendedKeys()) {
            FocusNextTabControl(this);
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TZMemo::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    FocusEntered();
}

void TZMemo::focusOutEvent(QFocusEvent *event)
{
    FocusLeaving();
    QPlainTextEdit::focusOutEvent(event);
}

void TZMemo::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    EnabledChangeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_highlite->OwnerEnabledChanged();
}

// ---------------------------------------------------------------------------------
// TZComboBox

TZComboBox::TZComboBox(QWidget *parent)
    : QComboBox(parent), TZControlBehavior(this), m_highlite(new TZHighlite(this)),
      m_required(new TZComboBoxRequiredField(this))
{
    SetFocusMarks(m_highlite, m_required);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // A wheel turned while scrolling a page must neither take the focus nor the value.
    setFocusPolicy(Qt::StrongFocus);
    SetParentExtKeys(true);
    connect(this, &QComboBox::currentTextChanged, this, [this] { Change(); });
}

void TZComboBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus() || m_readOnly) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TZComboBox::ApplyEnabled(bool)
{
    // The combo box publishes no Enabled of its own: ExtEnabled only changes its look.
    UpdateEnabledLook();
}

void TZComboBox::ApplySoftDisabled(bool value)
{
    qiro::detail::setListSoftDisabled(this, m_required, value);
    m_readOnly = value;
}

void TZComboBox::UpdateEnabledLook()
{
    if (SoftDisabled())
        return;
    if (ExtEnabled()) {
        m_readOnly = !isEnabled();
        if (!isEnabled()) {
            setRoleColor(this, QPalette::Base, buttonFace(this));
            return;
        }
        setRoleColor(this, QPalette::Base, m_required->NonEmptyColor());
        m_required->UpdateMark();
        return;
    }
    m_readOnly = !isEnabled();
    if (!isEnabled())
        setRoleColor(this, QPalette::Base, m_required->NonEmptyColor());
    else
        m_required->UpdateMark();
}

void TZComboBox::Change()
{
    m_required->UpdateMark();
    UpdateEnabledLook();
}

void TZComboBox::keyPressEvent(QKeyEvent *event)
{
    if (ExtendedKeys() && isEnterKey(event) && event->modifiers() == Qt::NoModifier) {
        if (view() && view()->isVisible()) {
            const int row = view()->currentIndex().row();
            hidePopup();
            if (row >= 0)
                setCurrentIndex(row);
        }
        FocusNextTabControl(this);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TZComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    FocusEntered();
}

void TZComboBox::focusOutEvent(QFocusEvent *event)
{
    FocusLeaving();
    QComboBox::focusOutEvent(event);
}

void TZComboBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        UpdateEnabledLook();
        m_highlite->OwnerEnabledChanged();
    }
}

// ---------------------------------------------------------------------------------
// TZListBox

TZListBox::TZListBox(QWidget *parent)
    : QListWidget(parent), TZControlBehavior(this), m_language(new TZCtrlStrings(this)), m_highlite(new TZHighlite(this)),
      m_required(new TZListBoxRequiredField(this))
{
    SetFocusMarks(m_highlite, m_required);
    SetParentExtKeys(true);
    connect(m_language, &TZLanguageLink::OnChange, this, [this] { languageChanged(); });
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { m_required->UpdateMark(); });
    connect(this, &QListWidget::currentRowChanged, this, [this] { m_required->UpdateMark(); });
}

TZListBox::~TZListBox() = default;

void TZListBox::ApplySoftDisabled(bool value)
{
    qiro::detail::setListSoftDisabled(this, m_required, value);
    m_readOnly = value;
}

void TZListBox::UpdateEnabledLook()
{
    if (SoftDisabled())
        return;
    if (!isEnabled())
        setRoleColor(this, QPalette::Base, m_required->NonEmptyColor());
    else
        m_required->UpdateMark();
}

void TZListBox::languageChanged()
{
    if (m_languageBusy)
        return;
    m_languageBusy = true;
    auto guard = qScopeGuard([this] { m_languageBusy = false; });
    clear();
    addItems(m_language->GetStrings().Items());
}

void TZListBox::keyPressEvent(QKeyEvent *event)
{
    if (ExtendedEnter(event))
        return;
    QListWidget::keyPressEvent(event);
}

void TZListBox::mousePressEvent(QMouseEvent *event)
{
    m_required->UpdateMark();
    if (m_language->CanEdit()) {
        m_language->Edit(this);
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void TZListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    FocusEntered();
}

void TZListBox::focusOutEvent(QFocusEvent *event)
{
    FocusLeaving();
    QListWidget::focusOutEvent(event);
}
