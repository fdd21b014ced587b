/*
 * Masked line editors, and a combo form of them with an inner button and a drop-down window. Text
 * changes go from textChanged through Change to MaskEditChange, which refreshes the field's look
 * and emits OnChange. The button leads to ButtonClick, which opens or closes the popup; the popup
 * answers with OnCloseUp, and ClosePopup moves its value into the text. While m_popupVisible is
 * set, the field is read-only, its text changes stay silent and an application-wide event filter
 * watches for presses elsewhere.
 */
#include "controls/zcomboedit.h"

#include "base/componentname.h"
#include "controls/zctrlsupport_p.h"
#include "controls/zutils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

#include <algorithm>

using qiro::detail::buttonFace;
using qiro::detail::isEnterKey;
using qiro::detail::setRoleColor;

namespace {

// Three 2 x 2 dots in a picture of the button's width less 6 and 4 pixels high.
QPixmap ellipsisGlyph(int buttonWidth)
{
    const int width = qMax(1, buttonWidth - 6);
    QImage image(width, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // For a button 21 wide the picture is 15 wide: the gap is 9 / 2 = 4, cut to 3, the first dot
    // starts at (15 - 6 - 6) / 2 = 1 and the others at 6 and 11. The lower bound of 1 keeps the
    // dots apart on a narrow button.
    const int gap = qBound(1, (width - 6) / 2, 3);
    int x = (width - 6 - 2 * gap) / 2;
    QPainter painter(&image);
    for (int dot = 0; dot < 3; ++dot) {
        painter.fillRect(QRect(x, 1, 2, 2), Qt::black);
        x += 2 + gap;
    }
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

// ---------------------------------------------------------------------------------
// TZCustomMaskEdit

TZCustomMaskEdit::TZCustomMaskEdit(QWidget *parent)
    : QLineEdit(parent), TZControlBehavior(this), m_highlite(new TZHighlite(this)),
      m_required(new TZMaskEditRequiredField(this))
{
    SetFocusMarks(m_highlite, m_required);
    // textChanged also fires for setText, so values set by the program take the same path as typed
    // ones.
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

// Takes ownership of the marker. The old one's settings are copied before it is deleted, and the
// focus marks are registered again because they were given the old pointer. The current marker
// passed again is ignored; otherwise it would be deleted and then used.
void TZCustomMaskEdit::ReplaceRequiredField(TZMaskEditRequiredField *marker)
{
    if (!marker || marker == m_required)
        return;
    marker->Assign(*m_required);
    delete m_required;
    m_required = marker;
    SetFocusMarks(m_highlite, m_required);
    m_required->UpdateMark();
}

void TZCustomMaskEdit::Change()
{
    MaskEditChange();
}

void TZCustomMaskEdit::MaskEditChange()
{
    if (!parentWidget() || m_inChange)
        return;
    // A text change made by the steps below or by an OnChange handler comes back here through
    // textChanged; the flag drops that inner call, so OnChange is not nested. The scope guard
    // clears the flag on the way out.
    m_inChange = true;
    auto guard = qScopeGuard([this] { m_inChange = false; });
    qiro::detail::applyCharCase(this, m_charCase);
    m_required->UpdateMark();
    UpdateEnabledLook();
    emit OnChange();
}

// An empty masked field takes what is typed from its first place, wherever its caret was
// left (setting an empty text leaves it past the blanks, where nothing can be typed).
void TZCustomMaskEdit::caretToStartWhenEmpty()
{
    if (inputMask().isEmpty() || hasSelectedText())
        return;
    // The text of an empty masked field still holds the mask's separators, such as the dots of a
    // date, so isEmpty would not do; only a letter or digit counts as typed.
    const QString typed = text();
    const bool nothingTyped =
        std::none_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    if (nothingTyped)
        setCursorPosition(0);
}

void TZCustomMaskEdit::focusInEvent(QFocusEvent *event)
{
    // The base handler may move the caret or select the text itself, so the caret is corrected
    // after it.
    QLineEdit::focusInEvent(event);
    caretToStartWhenEmpty();
    FocusEntered();
}

void TZCustomMaskEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        caretToStartWhenEmpty();
}

void TZCustomMaskEdit::focusOutEvent(QFocusEvent *event)
{
    // The window losing the activation (a chooser opened from this field, another program
    // brought to the front) leaves the focus in the field: nothing was left, so no exit
    // handler may run. QLineEdit would report editingFinished for it (an exit handler that
    // opens its chooser then put a second one over the first) and forget that the text was
    // edited, so that the real exit later reported nothing.
    if (event->reason() == Qt::ActiveWindowFocusReason) {
        QWidget::focusOutEvent(event);
        return;
    }
    // Runs before the base handler because that one emits editingFinished: the leave handling is
    // done by the time its handlers run.
    FocusLeaving();
    QLineEdit::focusOutEvent(event);
}

// ---------------------------------------------------------------------------------
// TZMaskEdit

TZMaskEdit::TZMaskEdit(QWidget *parent) : TZCustomMaskEdit(parent) {}

void TZMaskEdit::ExtEnabledLeft()
{
    qiro::detail::leaveEditorExtEnabled(this, Required());
}

void TZMaskEdit::ApplySoftDisabled(bool value)
{
    qiro::detail::setEditorSoftDisabled(this, Required(), value);
}

// The states are tested in order of precedence: soft-disabled leaves the look alone, then
// ExtEnabled decides through Enabled, and only without it does Qt's own enabled state count. Under
// ExtEnabled a disabled field is made read-only and given the button colour.
void TZMaskEdit::UpdateEnabledLook()
{
    if (SoftDisabled())
        return;
    if (ExtEnabled()) {
        setReadOnly(!Enabled());
        if (!Enabled()) {
            setRoleColor(this, QPalette::Base, buttonFace(this));
            return;
        }
        setRoleColor(this, QPalette::Base, Required()->NonEmptyColor());
        Required()->UpdateMark();
        return;
    }
    if (!isEnabled())
        setRoleColor(this, QPalette::Base, Required()->NonEmptyColor());
    else
        Required()->UpdateMark();
}

void TZMaskEdit::changeEvent(QEvent *event)
{
    TZCustomMaskEdit::changeEvent(event);
    EnabledChangeEvent(event);
}

// ---------------------------------------------------------------------------------
// TZPopupWindow

TZPopupWindow::TZPopupWindow(TZCustomComboEdit *editor)
    : QFrame(editor, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_editor(editor)
{
    // The popup must not take the activation or the focus: the editor handles Enter and Escape for
    // it and closes it as soon as it loses the focus itself.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    hide();
}

void TZPopupWindow::HidePopup()
{
    hide();
}

void TZPopupWindow::ShowPopup(const QPoint &origin)
{
    move(origin);
    show();
    raise();
}

void TZPopupWindow::CloseUp(bool accept)
{
    // Only reports the wish to close. The editor connected in SetPopup does the hiding and takes
    // the value.
    emit OnCloseUp(accept);
}

void TZPopupWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // The widget that got the press also gets the release, even outside its area, so dragging out
    // of the popup before letting go closes it without accepting.
    if (event->button() == Qt::LeftButton)
        CloseUp(rect().contains(event->position().toPoint()));
    else
        QFrame::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------
// TZEditButton

TZEditButton::TZEditButton(TZCustomComboEdit *editor) : TZSpeedButton(editor), m_editor(editor)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void TZEditButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // A press while the popup is open accepts it and must not reopen it.
        m_swallowNextClick = m_editor->IsPopupVisible();
        m_editor->ClosePopup(true);
    }
    TZSpeedButton::mousePressEvent(event);
}

void TZEditButton::Click()
{
    TZSpeedButton::Click();
    // Each left press sets the flag anew, before ClosePopup clears the visible state it is read
    // from. A press dragged off the button therefore cannot swallow a later mouse click.
    if (m_swallowNextClick) {
        m_swallowNextClick = false;
        return;
    }
    m_editor->InnerButtonClick();
}

// ---------------------------------------------------------------------------------
// TZCustomComboEdit

TZCustomComboEdit::TZCustomComboEdit(QWidget *parent)
    : TZCustomMaskEdit(parent), m_button(new TZEditButton(this))
{
    SetParentExtKeys(true);
    updateGlyph();
    updateButtonGeometry();
}

TZCustomComboEdit::~TZCustomComboEdit()
{
    qApp->removeEventFilter(this);
}

QPoint TZCustomComboEdit::PopupOrigin(const QRect &editRect, const QSize &popupSize, const QRect &screen,
                                      TPopupAlign align)
{
    const QPoint p = editRect.topLeft();
    int y = p.y() + editRect.height();
    // QRect's bottom and right are the last pixel inside, hence the + 1. On a screen 768 high, a
    // field at y 700 and 20 high would put a 400 high popup at 720 to 1120, so it goes above the
    // field, at 300.
    if (y + popupSize.height() > screen.bottom() + 1)
        y = p.y() - popupSize.height();
    int x;
    if (align == epaRight) {
        // Right alignment matches the right edges, and falls back to the field's left edge if the
        // popup would start left of the screen. The other branch mirrors this.
        x = p.x() + editRect.width() - popupSize.width();
        if (x < screen.left())
            x = p.x();
    } else {
        x = p.x();
        if (p.x() + popupSize.width() > screen.right() + 1)
            x = p.x() + editRect.width() - popupSize.width();
    }
    if (x < screen.left())
        x = screen.left();
    // Checked after the left edge, so a popup wider than the screen keeps its right edge visible.
    if (x + popupSize.width() > screen.right() + 1)
        x = screen.right() + 1 - popupSize.width();
    return QPoint(x, y);
}

void TZCustomComboEdit::SetPopupMaker(std::function<TZPopupWindow *()> maker)
{
    m_popupMaker = std::move(maker);
}

// Builds the popup on first request. The maker is moved out and cleared before it is called, so a
// call to Popup from inside it returns null instead of recursing, and a maker that returns null is
// not tried again.
TZPopupWindow *TZCustomComboEdit::Popup() const
{
    if (!m_popup && m_popupMaker) {
        auto *self = const_cast<TZCustomComboEdit *>(this);
        const std::function<TZPopupWindow *()> maker = std::move(self->m_popupMaker);
        self->m_popupMaker = nullptr;
        self->SetPopup(maker());
    }
    return m_popup;
}

void TZCustomComboEdit::SetPopup(TZPopupWindow *popup)
{
    // A popup set directly replaces a pending maker, which would otherwise never be needed.
    m_popupMaker = nullptr;
    m_popup = popup;
    if (popup)
        connect(popup, &TZPopupWindow::OnCloseUp, this, [this](bool accept) { ClosePopup(accept); });
}

bool TZCustomComboEdit::IsPopupVisible() const
{
    return m_popup && m_popupVisible;
}

void TZCustomComboEdit::OpenPopup()
{
    if (!HasPopup() || GetReadOnly() || m_popupVisible)
        return;
    Popup();
    const QRect editRect(mapToGlobal(QPoint(0, 0)), size());
    // Without a screen a huge rectangle stands in, so that the popup is practically never moved to
    // fit.
    const QRect screenRect = screen() ? screen()->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    // A popup not yet shown may not have its final size, so the larger of its hint and its current
    // size is used for placing it.
    const QPoint origin =
        PopupOrigin(editRect, m_popup->sizeHint().expandedTo(m_popup->size()), screenRect, m_popupAlign);
    // An empty text is passed as an invalid QVariant, which the popup can tell from an empty
    // string.
    SetPopupValue(text().isEmpty() ? QVariant() : QVariant(text()));
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::PopupFocusReason);
    m_popup->ShowPopup(origin);
    m_popupVisible = true;
    qApp->installEventFilter(this);
    applyReadOnly();
}

void TZCustomComboEdit::ClosePopup(bool accept)
{
    if (!m_popup || !m_popupVisible)
        return;
    auto guard = qScopeGuard([this] {
        m_popupVisible = false;
        qApp->removeEventFilter(this);
        applyReadOnly();
    });
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // Read before the popup is hidden, so hiding cannot affect the value taken.
    const QVariant value = m_popup->GetValue();
    m_popup->HidePopup();
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::PopupFocusReason);
    // Must be cleared before AcceptValue: Change skips MaskEditChange while the popup counts as
    // visible, and the accepted value would then raise no OnChange.
    m_popupVisible = false;
    applyReadOnly();
    update();
    if (accept && AcceptPopup(value) && EditCanModify()) {
        AcceptValue(value);
        if (hasFocus())
            selectAll();
    }
}

bool TZCustomComboEdit::AcceptPopup(const QVariant &)
{
    return true;
}

void TZCustomComboEdit::AcceptValue(const QVariant &value)
{
    const QString newText = value.toString();
    // An unchanged value leaves the text and its modified flag alone. The flag is set after
    // setText because setText clears it.
    if (newText != text()) {
        setText(newText);
        setModified(true);
    }
}

void TZCustomComboEdit::SetPopupValue(const QVariant &value)
{
    if (m_popup)
        m_popup->SetValue(value);
}

void TZCustomComboEdit::ButtonClick()
{
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::OtherFocusReason);
    emit OnButtonClick();
    if (!HasPopup())
        return;
    if (m_popupVisible)
        ClosePopup(true);
    else
        OpenPopup();
}

void TZCustomComboEdit::ClickButton()
{
    // Tests the stored flag, not QLineEdit's read-only state, which is also on without direct
    // input, where the button is the way to choose a value.
    if (!m_readOnly)
        ButtonClick();
}

void TZCustomComboEdit::InnerButtonClick()
{
    ClickButton();
}

void TZCustomComboEdit::SelectAllIfDirectInput()
{
    if (m_directInput)
        selectAll();
}

void TZCustomComboEdit::SetReadOnly(bool value)
{
    m_readOnly = value;
    applyReadOnly();
}

void TZCustomComboEdit::SetDirectInput(bool value)
{
    m_directInput = value;
    applyReadOnly();
}

// Derives the line edit's read-only state from all its causes at once, so that ending one, such as
// closing the popup, does not unlock a field still held by another. Call it after changing any of
// them.
void TZCustomComboEdit::applyReadOnly()
{
    const bool lookReadOnly = SoftDisabled() || (ExtEnabled() && !Enabled());
    setReadOnly(m_readOnly || !m_directInput || m_popupVisible || lookReadOnly);
}

void TZCustomComboEdit::SetGlyphKind(TGlyphKind value)
{
    m_glyphKind = value;
    updateGlyph();
}

void TZCustomComboEdit::SetGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    m_glyphKind = gkCustom;
    updateGlyph();
}

void TZCustomComboEdit::updateGlyph()
{
    // Arrow and icon are both cleared first, since each kind sets at most one and the other would
    // remain from the previous kind.
    m_button->setArrowType(Qt::NoArrow);
    m_button->setIcon(QIcon());
    switch (m_glyphKind) {
    case gkDropDown:
        m_button->setArrowType(Qt::DownArrow);
        break;
    case gkEllipsis:
        m_button->setIcon(QIcon(ellipsisGlyph(m_buttonWidth)));
        m_button->setIconSize(QSize(qMax(1, m_buttonWidth - 6), 4));
        break;
    case gkDefault: {
        const QPixmap bitmap = GetDefaultBitmap();
        if (!bitmap.isNull()) {
            m_button->setIcon(QIcon(bitmap));
            m_button->setIconSize(bitmap.deviceIndependentSize().toSize());
            // The button grows to fit the picture but does not shrink: a picture 16 wide turns 21
            // into 22. A width of 0 means hidden and is kept.
            if (m_buttonWidth > 0)
                m_buttonWidth = qMax(m_buttonWidth, int(bitmap.deviceIndependentSize().width()) + 6);
        }
        break;
    }
    case gkCustom:
        if (!m_glyph.isNull()) {
            m_button->setIcon(QIcon(m_glyph));
            m_button->setIconSize(m_glyph.deviceIndependentSize().toSize());
        }
        break;
    }
    updateButtonGeometry();
}

void TZCustomComboEdit::SetButtonWidth(int value)
{
    value = qMax(0, value);
    if (value == m_buttonWidth)
        return;
    m_buttonWidth = value;
    // The ellipsis picture is drawn for the button's width, so a new width needs a new glyph;
    // updateGlyph also places the button.
    updateGlyph();
}

void TZCustomComboEdit::SetButtonVisible(bool value)
{
    SetButtonWidth(value ? 21 : 0);
}

QString TZCustomComboEdit::ButtonHint() const
{
    return m_button->toolTip();
}

void TZCustomComboEdit::SetButtonHint(const QString &hint)
{
    m_button->setToolTip(hint);
}

void TZCustomComboEdit::updateButtonGeometry()
{
    const bool shown = m_buttonWidth > 0 && !SoftDisabled() && !(ExtEnabled() && !Enabled());
    m_button->setVisible(shown);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The right text margin keeps the text from running under the button. A field 200 wide with a
    // frame of 2 and a button of 21 puts the button at 177; a hidden button gives its room back.
    setTextMargins(0, 0, shown ? m_buttonWidth : 0, 0);
    if (shown)
        m_button->setGeometry(width() - m_buttonWidth - frame, frame, m_buttonWidth, height() - 2 * frame);
}

void TZCustomComboEdit::resizeEvent(QResizeEvent *event)
{
    TZCustomMaskEdit::resizeEvent(event);
    updateButtonGeometry();
}

void TZCustomComboEdit::ExtEnabledLeft()
{
    setRoleColor(this, QPalette::Base, Required()->NonEmptyColor());
    Required()->UpdateMark();
}

void TZCustomComboEdit::ApplySoftDisabled(bool value)
{
    // A soft-disabled field can still be clicked into but is skipped by Tab. The calls below read
    // SoftDisabled() and not the parameter, so the new state must already be stored.
    setFocusPolicy(value ? Qt::ClickFocus : Qt::StrongFocus);
    applyReadOnly();
    updateButtonGeometry();
    if (value) {
        setRoleColor(this, QPalette::Base, buttonFace(this));
    } else {
        setRoleColor(this, QPalette::Base, Required()->NonEmptyColor());
        Required()->UpdateMark();
    }
}

void TZCustomComboEdit::UpdateEnabledLook()
{
    // Enabled() counts only under ExtEnabled; otherwise Qt's enabled state alone decides.
    m_button->setEnabled(isEnabled() && (Enabled() || !ExtEnabled()));
    applyReadOnly();
    updateButtonGeometry();
    if (SoftDisabled())
        return;
    if (ExtEnabled() && !Enabled()) {
        setRoleColor(this, QPalette::Base, buttonFace(this));
        return;
    }
    if (!isEnabled()) {
        setRoleColor(this, QPalette::Base, Required()->NonEmptyColor());
        return;
    }
    if (ExtEnabled())
        setRoleColor(this, QPalette::Base, Required()->NonEmptyColor());
    Required()->UpdateMark();
}

void TZCustomComboEdit::changeEvent(QEvent *event)
{
    TZCustomMaskEdit::changeEvent(event);
    EnabledChangeEvent(event);
}

void TZCustomComboEdit::Change()
{
    if (m_suppressChange)
        return;
    // With an auto-click length of 5, going from 4 to 5 characters clicks the button and skips
    // OnChange for that step. Pasting 5 characters into an empty field (0 to 5) or deleting from 6
    // to 5 does not, because the length must grow by exactly one.
    const int length = int(text().size());
    const int previous = m_lastLength;
    m_lastLength = length;
    // The user typed the last character of a code of the given length. The field is its
    // window's focus field then, whether or not the platform has activated the window yet
    // (that depends on the machine's load): the same typing opens the same chooser.
    if (window()->focusWidget() == this && m_autoClickLength > 0 && length == m_autoClickLength &&
        length == previous + 1) {
        ButtonClick();
        return;
    }
    if (!m_popupVisible)
        MaskEditChange();
}

void TZCustomComboEdit::keyPressEvent(QKeyEvent *event)
{
    // An open popup gets Enter and Escape first; otherwise ExtendedEnter could act on the Enter
    // meant to accept the value.
    if (m_popupVisible && (isEnterKey(event) || event->key() == Qt::Key_Escape)) {
        ClosePopup(event->key() != Qt::Key_Escape);
        event->accept();
        return;
    }
    if (ExtendedEnter(event))
        return;
    const QKeySequence pressed(event->keyCombination());
    if (pressed == m_clickKey) {
        // The click key is used up even when the button is hidden, so it does not reach the line
        // edit.
        if (m_buttonWidth > 0)
            InnerButtonClick();
        event->accept();
        return;
    }
    TZCustomMaskEdit::keyPressEvent(event);
}

void TZCustomComboEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (!hasFocus() && focusPolicy() != Qt::NoFocus)
            setFocus(Qt::MouseFocusReason);
        // If the focus could not be obtained, the press is dropped and the caret stays where it
        // is.
        if (!hasFocus())
            return;
        ClosePopup(false);
    }
    TZCustomMaskEdit::mousePressEvent(event);
}

void TZCustomComboEdit::focusOutEvent(QFocusEvent *event)
{
    // Done for every reason, including the window losing its activation, where the base class
    // returns early.
    ClosePopup(false);
    TZCustomMaskEdit::focusOutEvent(event);
}

bool TZCustomComboEdit::eventFilter(QObject *watched, QEvent *event)
{
    // A press anywhere else closes the popup without taking its value.
    if (m_popupVisible && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // The filter sits on the application and sees events of objects that are not widgets too;
        // the isWidgetType test makes this cast valid. The button counts as ours because its own
        // press handler accepts the value.
        auto *widget = static_cast<QWidget *>(watched);
        const bool ours = widget == this || widget == m_button || widget == m_popup ||
                          (m_popup && m_popup->isAncestorOf(widget));
        if (!ours)
            ClosePopup(false);
    }
    // The press is passed on, so it closes the popup and still works on the widget it hit.
    return TZCustomMaskEdit::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------

TZComboEdit::TZComboEdit(QWidget *parent) : TZCustomComboEdit(parent) {}
