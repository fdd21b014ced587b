/*
 * Draws the framework's buttons and turns their clicks into dialog results, and helps windows
 * recognise and build cancel buttons. A push button paints its face first and then lets a virtual
 * method fill it, which is where the picture variant steps in. Hovering swaps the palette's text
 * colour, so the earlier colour is saved and has to be put back exactly once. In translation mode
 * a release opens the caption editor instead of clicking.
 */
#include "controls/zbuttons.h"

#include "base/componentname.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "controls/zcontrols.h"
#include "controls/zctrlsupport_p.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <qdrawutil.h>

#include <utility>

using qiro::detail::setRoleColor;

namespace {

// Null when the button's window is no QDialog; a modal result then has no effect.
QDialog *dialogOf(QWidget *widget)
{
    return qobject_cast<QDialog *>(widget->window());
}

// The caption's size with its accelerator marker taken out (tabs as eight blanks).
QSize captionSize(const QFont &font, const QString &text)
{
    return CalcPrefixTextRect(font, text, QRect(0, 0, 10000, 10000)).size();
}

} // namespace

void TZImageList::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

// ---------------------------------------------------------------------------------
// TZButton

TZButton::TZButton(QWidget *parent) : QPushButton(parent), m_language(new TZCtrlCaption(this))
{
    init();
}

TZButton::TZButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent), m_language(new TZCtrlCaption(this))
{
    init();
}

// Shared by both constructors. The highlight colour starts as the button's own text colour, so
// hovering changes nothing visible until SetHighliteColor is called.
void TZButton::init()
{
    m_language->SetDefCaption(text());
    m_highliteColor = palette().color(QPalette::ButtonText);
    // Connected during construction, so it runs before handlers that are connected later: the
    // dialog's result is already set when those are called.
    connect(this, &QAbstractButton::clicked, this, [this] { buttonClicked(); });
}

void TZButton::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

// QPushButton::setText is not virtual and would leave m_language unaware of the new caption, so
// code that changes the caption should come through here.
void TZButton::SetText(const QString &text)
{
    setText(text);
    m_language->ControlTextChanged(text);
}

// The flat look also drops a TZBitBtn's picture, since hasImage asks for this flag.
void TZButton::SetCorelLike(bool value)
{
    m_corelLike = value;
    setFlat(value);
    update();
}

void TZButton::SetPrefixColor(const QColor &value)
{
    m_prefixColor = value;
    update();
}

void TZButton::buttonClicked()
{
    if (Logger)
        Logger->InfoObjFmt(this, QStringLiteral("Button clicked %s "), {objectName()});
    if (m_modalResult != 0) {
        if (QDialog *dialog = dialogOf(this))
            dialog->done(m_modalResult);
    }
}

void TZButton::mouseReleaseEvent(QMouseEvent *event)
{
    // In translation mode Ctrl+click edits the caption instead of clicking.
    if (event->button() == Qt::LeftButton && isDown() && m_language->CanEdit()) {
        // The base handler is skipped so that no click is emitted, and the button must then be
        // raised by hand.
        setDown(false);
        m_language->Edit(this);
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}

void TZButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    m_mouseInside = true;
    // m_highlighted guards the saved colour: a second enter without a leave would otherwise save
    // the highlight colour as the original one.
    if (m_corelLike && isEnabled() && !m_highlighted) {
        m_savedColor = palette().color(QPalette::ButtonText);
        setRoleColor(this, QPalette::ButtonText, m_highliteColor);
        m_highlighted = true;
    }
    emit OnMouseEnter();
    update();
}

void TZButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    m_mouseInside = false;
    if (m_highlighted) {
        setRoleColor(this, QPalette::ButtonText, m_savedColor);
        m_highlighted = false;
    }
    emit OnMouseLeave();
    update();
}

void TZButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    // A button disabled under the pointer gets its own colour back at once. Clearing the flag
    // keeps the later leave event from restoring a second time.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_highlighted) {
        setRoleColor(this, QPalette::ButtonText, m_savedColor);
        m_highlighted = false;
    }
}

// Just the AlignLeft and AlignTop bits of flags count. The default Qt::AlignCenter has neither, so
// the caption is centred both ways.
void TZButton::drawCaption(QPainter &painter, const QRect &area, int flags)
{
    painter.setPen(palette().color(QPalette::ButtonText));
    const TTextAlignKind align = (flags & Qt::AlignLeft) ? taLeftJustify : taCenter;
    const TTextLayoutKind layout = (flags & Qt::AlignTop) ? tlTop : tlCenter;
    DrawPrefixText(painter, font(), m_prefixColor, true, nullptr, isEnabled(), layout, align, area, 0,
                   text());
}

void TZButton::DrawContent(QPainter &painter, const QRect &area)
{
    drawCaption(painter, area);
}

void TZButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect area = rect();
    if (!m_corelLike) {
        // The style draws the bare face; caption and picture come from DrawContent, which can
        // colour the accelerator.
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        DrawContent(painter, style()->subElementRect(QStyle::SE_PushButtonContents, &option, this));
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(4, 4, -4, -4);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
        return;
    }
    // The flat look: raised edges that grow while the pointer is inside.
    painter.fillRect(area, palette().color(QPalette::Button));
    // The outline of a default or focused button takes one pixel on each side, so the area shrinks
    // and the edges are drawn inside it.
    if (isEnabled() && (isDefault() || hasFocus())) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
    }
    const bool pressed = isDown() && isEnabled();
    if (pressed) {
        qDrawShadePanel(&painter, area, palette(), true, 1);
        // The content moves with the area, one pixel right and down, which makes the button look
        // pushed in.
        area.translate(1, 1);
    } else if (isEnabled() && (m_mouseInside || hasFocus())) {
        qDrawShadePanel(&painter, area, palette(), false, 2);
    } else {
        qDrawShadePanel(&painter, area, palette(), false, 1);
    }
    DrawContent(painter, area);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// ---------------------------------------------------------------------------------
// TZBitBtn

void TZBitBtn::SetImages(TZImageList *images)
{
    m_images = images;
    update();
}

void TZBitBtn::SetImageIndex(int value)
{
    m_imageIndex = value;
    update();
}

void TZBitBtn::SetLayout(TButtonLayout value)
{
    m_layout = value;
    update();
}

void TZBitBtn::SetSpacing(int value)
{
    m_spacing = value;
    update();
}

bool TZBitBtn::hasImage() const
{
    // m_images is a QPointer and turns null when the list is deleted, so the button falls back to
    // its caption alone. The index -1 means no picture.
    return !CorelLike() && m_images && m_imageIndex >= 0 && m_imageIndex < m_images->Count();
}

// Centres picture, spacing and caption as one block, first as if the area began at (0, 0). With an
// area of 100×30, a 16×16 picture, a 40×14 caption and spacing 4, x is (100-16-40-4)/2 = 20.
// blGlyphLeft puts the picture at 20 and the caption at 40; blGlyphRight puts the caption at 20
// and the picture at 100-20-16 = 64. In an area too small for the block, x or y goes negative and
// the content sticks out on both sides.
void TZBitBtn::PlaceContent(const QRect &area, QRect &imageRect, QRect &captionRect) const
{
    const QSize text = captionSize(font(), this->text());
    if (!hasImage()) {
        imageRect = QRect();
        // Already includes the area's own offset, so this branch returns before the translation at
        // the end.
        captionRect = QRect(area.left() + (area.width() - text.width()) / 2,
                            area.top() + (area.height() - text.height()) / 2, text.width(), text.height());
        return;
    }
    // Logical pixels: a picture of 32×32 pixels with device pixel ratio 2 counts as 16×16.
    const QSize image = m_images->Image(m_imageIndex).deviceIndependentSize().toSize();
    const int x = (area.width() - image.width() - text.width() - m_spacing) / 2;
    const int y = (area.height() - image.height() - text.height() - m_spacing) / 2;
    const int imageTop = (area.height() - image.height()) / 2;
    const int textTop = (area.height() - text.height()) / 2;
    const int imageLeft = (area.width() - image.width()) / 2;
    const int textLeft = (area.width() - text.width()) / 2;
    switch (m_layout) {
    case blGlyphLeft:
        imageRect = QRect(x, imageTop, image.width(), image.height());
        captionRect = QRect(x + image.width() + m_spacing, textTop, text.width(), text.height());
        break;
    case blGlyphRight:
        imageRect = QRect(area.width() - x - image.width(), imageTop, image.width(), image.height());
        captionRect = QRect(x, textTop, text.width(), text.height());
        break;
    case blGlyphTop:
        imageRect = QRect(imageLeft, y, image.width(), image.height());
        captionRect = QRect(textLeft, y + image.height() + m_spacing, text.width(), text.height());
        break;
    case blGlyphBottom:
        imageRect = QRect(imageLeft, y + text.height() + m_spacing, image.width(), image.height());
        captionRect = QRect(textLeft, y, text.width(), text.height());
        break;
    }
    // Moves both rectangles from (0, 0) to where the area really starts, for instance one pixel
    // further on a pressed flat button.
    imageRect.translate(area.topLeft());
    captionRect.translate(area.topLeft());
}

void TZBitBtn::DrawContent(QPainter &painter, const QRect &area)
{
    if (!hasImage()) {
        TZButton::DrawContent(painter, area);
        return;
    }
    QRect imageRect;
    QRect captionRect;
    PlaceContent(area, imageRect, captionRect);
    // The picture keeps its normal look on a disabled button.
    painter.drawPixmap(imageRect, m_images->Image(m_imageIndex));
    // Left and top alignment keep the caption exactly where PlaceContent put it.
    drawCaption(painter, captionRect.adjusted(0, 0, 1, 1), Qt::AlignLeft | Qt::AlignTop);
}

// ---------------------------------------------------------------------------------
// TZSpeedButton

TZSpeedButton::TZSpeedButton(QWidget *parent) : QToolButton(parent), m_language(new TZCtrlCaption(this))
{
    m_language->SetDefCaption(text());
}

void TZSpeedButton::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

// For a button of 80×24 this gives (-1, 24) below, (81, 24) below in a right-to-left layout, and
// (80, -1) at the right, where the layout direction is not considered.
QPoint TZSpeedButton::MenuAnchor() const
{
    if (m_menuPosition == dmpRight)
        return QPoint(width(), -1);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    return QPoint(rightToLeft ? width() + 1 : -1, height());
}

void TZSpeedButton::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first, so the button is already shown pressed while the menu is open.
    QToolButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled() || m_droppingDown || !m_dropDownMenu)
        return;
    // exec blocks in its own event loop until the menu closes. The flag stops presses and double
    // clicks that arrive meanwhile from opening the menu again.
    m_droppingDown = true;
    m_dropDownMenu->exec(mapToGlobal(MenuAnchor()));
    m_droppingDown = false;
    // The release that closed the menu may not reach the button, so it is raised here; a release
    // arriving afterwards finds it up and does not count as a click.
    setDown(false);
}

void TZSpeedButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_droppingDown)
        return;
    QToolButton::mouseDoubleClickEvent(event);
}

void TZSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isDown() && m_language->CanEdit()) {
        setDown(false);
        m_language->Edit(this);
        return;
    }
    // Decided before the base handler runs, because that raises the button and isDown() would then
    // be false. Click() follows it, so slots on clicked run before the dialog is ended.
    const bool click =
        event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint());
    QToolButton::mouseReleaseEvent(event);
    if (click)
        Click();
}

// An override that should still end the dialog has to call this one.
void TZSpeedButton::Click()
{
    if (m_modalResult != 0) {
        if (QDialog *dialog = dialogOf(this))
            dialog->done(m_modalResult);
    }
}

void TZSpeedButton::enterEvent(QEnterEvent *event)
{
    QToolButton::enterEvent(event);
    // Just auto-raise buttons are highlighted. As in TZButton, the flag protects the saved colour
    // from a repeated enter.
    if (autoRaise() && isEnabled() && !m_highlighted) {
        m_savedColor = palette().color(QPalette::ButtonText);
        setRoleColor(this, QPalette::ButtonText, m_highliteColor);
        m_highlighted = true;
    }
    emit OnMouseEnter();
}

void TZSpeedButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    if (m_highlighted) {
        setRoleColor(this, QPalette::ButtonText, m_savedColor);
        m_highlighted = false;
    }
    emit OnMouseLeave();
}

namespace {
// A dynamic property, so that any QAbstractButton can carry the mark without a class of its own.
const char kCancelsWindow[] = "qiroCancelsWindow";
} // namespace

void MarkCancelButton(QAbstractButton *button)
{
    if (button)
        button->setProperty(kCancelsWindow, true);
}

// Tries the explicit mark first, then the role in a button box, and the caption last. A null
// widget or one that is no button gives false.
bool IsCancelButton(const QWidget *widget)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    if (!button)
        return false;
    if (button->property(kCancelsWindow).toBool())
        return true;
    const auto *box = qobject_cast<const QDialogButtonBox *>(button->parentWidget());
    if (box && box->buttonRole(const_cast<QAbstractButton *>(button)) == QDialogButtonBox::RejectRole)
        return true;
    // "&Mégsem" becomes "Mégsem". The whole caption must match, so a longer one that merely
    // contains "Cancel" is not taken for a cancel button.
    QString caption = button->text();
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    // A button showing just an icon has no caption to judge by.
    if (caption.isEmpty())
        return false;
    // The cancel captions of the language file (their ids) in the session's language, and
    // the program's own defaults.
    static const std::pair<int, const char *> kCancelCaptions[] = {
        {1000036, "Cancel"}, {1005022, "Mégsem"}, {1000149, "Mégsem"}, {1000583, "Mégsem"}, {0, "Mégse"}};
    // Translations are looked up on each call, so the static table holds nothing tied to a
    // language. An id of 0 has no translation, and just its own text is compared.
    for (const auto &[id, text] : kCancelCaptions) {
        const QString fallback = QString::fromUtf8(text);
        if (caption.compare(fallback, Qt::CaseInsensitive) == 0 ||
            (id > 0 && caption.compare(GetLangText(id, fallback, true), Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

bool FocusButtonToAct(QAbstractButton *button)
{
    if (!button)
        return false;
    QWidget *window = button->window();
    // A button that cannot hold the focus leaves nothing.
    if (!button->isEnabled() || !button->isVisibleTo(window))
        return true;
    // Moving the focus makes the field being left handle its focus loss. If it takes the focus
    // back, the window's focus child is that field and the result is false.
    button->setFocus(Qt::OtherFocusReason);
    // The window's focus child, not the application's: a window not yet active takes the
    // focus it is given without anything being left.
    return window->focusWidget() == button;
}

// Both buttons belong to the window, but the row has no parent until the caller adds it to a
// layout. ok and cancel are written without a test, so both pointers must be given.
QHBoxLayout *CreateOkCancelRow(QDialog *window, TZButton **ok, TZButton **cancel)
{
    auto *okButton = new TZButton(QStringLiteral("Ok"), window);
    okButton->SetName(QStringLiteral("b_ok"));
    okButton->Language()->SetLanguageID(1000035);
    // Ends the window through done(), not accept(), so a window's override of accept() is not
    // called by this button.
    okButton->SetModalResult(QDialog::Accepted);
    okButton->setDefault(true);
    auto *cancelButton = new TZButton(QStringLiteral("Cancel"), window);
    cancelButton->SetName(QStringLiteral("b_cancel"));
    cancelButton->Language()->SetLanguageID(1000036);
    // A modal result of 0 (QDialog::Rejected) would not end the window.
    QObject::connect(cancelButton, &QPushButton::clicked, window, &QDialog::reject);
    // An auto-default button becomes the dialog's default while it has the focus; with that off,
    // Ok stays the default.
    cancelButton->setAutoDefault(false);
    MarkCancelButton(cancelButton);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    *ok = okButton;
    *cancel = cancelButton;
    return row;
}
