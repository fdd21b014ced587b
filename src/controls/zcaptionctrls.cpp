/*
 * Draws and drives labels, check boxes, radio buttons, group boxes and panels whose captions can
 * carry a coloured accelerator letter. A caption set through SetText goes to the Qt widget and
 * then to its language link, and a mouse release may open that link's editor instead of acting as
 * a click. Label links are normalised and then handed to one replaceable opener. A radio group
 * owns its buttons and alone decides which one is checked; its item list, selected index and
 * button states must agree, so changes to the items end in UpdateButtons.
 */
#include "controls/zcaptionctrls.h"
#include "base/serviceslots.h"

#include "base/componentname.h"
#include "controls/zcontrols.h"
#include "controls/zctrlsupport_p.h"
#include "controls/zstdctrls.h"
#include "controls/zutils.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

using qiro::detail::captionLinkReady;
using qiro::detail::editCaptionInstead;
using qiro::detail::newCaptionLink;
using qiro::detail::setRoleColor;

namespace {

// Returns a reference to the one opener of the process, so SetUrlOpener changes what OpenUrl sees.
// Being local to the function, it is constructed on first use.
qiro::UrlOpener &urlOpener()
{
    static qiro::UrlOpener opener;
    QIRO_NOTE_SLOT_OR(opener, "the desktop opens the address");
    return opener;
}

// Enter with Shift, Ctrl or another modifier does not count and goes on to the normal key
// handling.
bool isPlainEnter(const QKeyEvent *event)
{
    return qiro::detail::isEnterKey(event) && event->modifiers() == Qt::NoModifier;
}

// Draws a check box or radio button: the style's indicator, then the caption with
// its accelerator in the prefix colour and the text in the palette's text colour.
void paintButton(QAbstractButton *button, QStyle::PrimitiveElement indicator,
                 QStyle::SubElement indicatorRect, QStyle::SubElement contentsRect, const QColor &prefixColor)
{
    QStylePainter painter(button);
    QStyleOptionButton option;
    option.initFrom(button);
    option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (auto *check = qobject_cast<QCheckBox *>(button); check && check->checkState() == Qt::PartiallyChecked)
        option.state = (option.state & ~QStyle::State_Off) | QStyle::State_NoChange;
    if (button->isDown())
        option.state |= QStyle::State_Sunken;
    option.rect = button->style()->subElementRect(indicatorRect, &option, button);
    painter.drawPrimitive(indicator, option);

    // The first option's rect has been narrowed to the indicator, so the caption area is measured
    // from a fresh option that again covers the whole button.
    QStyleOptionButton textOption;
    textOption.initFrom(button);
    const QRect textRect = button->style()->subElementRect(contentsRect, &textOption, button);
    painter.setPen(button->palette().color(button->foregroundRole()));
    QSize size;
    const QRect placed =
        DrawPrefixText(painter, button->font(), prefixColor, true, &size, button->isEnabled(), tlCenter,
                       taLeftJustify, textRect, 0, button->text());
    // The focus frame follows the rectangle DrawPrefixText returned, not the whole contents area.
    // It gains one pixel at the left and top and two at the right and bottom: 50 by 14 at (20, 4)
    // becomes 53 by 17 at (19, 3).
    if (button->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        focus.rect = placed.adjusted(-1, -1, 2, 2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace

namespace qiro {

// Hands back the replaced opener so that a caller can reinstall it later. An empty opener makes
// OpenUrl use the desktop again.
UrlOpener SetUrlOpener(UrlOpener opener)
{
    UrlOpener previous = std::move(urlOpener());
    urlOpener() = std::move(opener);
    return previous;
}

bool OpenUrl(const QUrl &url)
{
    if (urlOpener())
        return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}

} // namespace qiro

// ---------------------------------------------------------------------------------
// TZLabel

TZLabel::TZLabel(QWidget *parent) : QLabel(parent), TZControlBehavior(this), m_language(newCaptionLink(this))
{
    init();
}

TZLabel::TZLabel(const QString &text, QWidget *parent) : QLabel(text, parent), TZControlBehavior(this), m_language(newCaptionLink(this))
{
    init();
}

// The link font is derived once from the font at construction; a later setFont leaves it alone, so
// a label with a new font needs SetLinkFont too.
void TZLabel::init()
{
    captionLinkReady(m_language, text());
    m_linkFont = font();
    m_linkFont.setUnderline(true);
}

// Setting the text with plain setText changes what is shown without telling the language link;
// callers that want both use this method.
void TZLabel::SetText(const QString &text)
{
    setText(text);
    m_language->ControlTextChanged(text);
}

// Besides becoming the label's buddy, the control is searched for a TZHighlite among its direct
// children, which is then told about this label. Null only clears the buddy.
void TZLabel::SetFocusControl(QWidget *control)
{
    setBuddy(control);
    if (!control)
        return;
    if (auto *highlite = control->findChild<TZHighlite *>(QString(), Qt::FindDirectChildrenOnly))
        highlite->SetControl(this);
}

void TZLabel::SetUseLink(bool value)
{
    m_useLink = value;
    if (value)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

// Only stores the values: a label under the pointer keeps its present look until the pointer
// enters it again.
void TZLabel::SetLinkFont(const QFont &font, const QColor &color)
{
    m_linkFont = font;
    m_linkColor = color;
}

void TZLabel::SetPrefixColor(const QColor &value)
{
    m_prefixColor = value;
    update();
}

// Turns typed text into a URL that may be opened, or returns an empty QUrl. Only http, https and
// mailto pass; text without a recognised scheme is taken as a host and gets https.
QUrl TZLabel::NormalizedLink(const QString &link)
{
    QString text = link.trimmed();
    if (text.isEmpty())
        return QUrl();
    // Old links were written with backslashes after the scheme ("http:\\host").
    static const QRegularExpression backslashScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):\\\\\\\\"));
    // Has to come before the scheme test below, which looks for two forward slashes. Only the pair
    // right after the scheme is replaced.
    text.replace(backslashScheme, QStringLiteral("\\1://"));
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch match = scheme.match(text);
    // A word and a colon are not enough, because "host:8080" looks the same; it counts as a host
    // with a port and gets the https prefix. Mailto is the one scheme accepted without slashes.
    const bool hasScheme =
        match.hasMatch() && (text.mid(match.capturedEnd(), 2) == QLatin1String("//") ||
                             match.captured(1).compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0);
    if (!hasScheme)
        text.prepend(QLatin1String("https://"));
    const QUrl url(text, QUrl::TolerantMode);
    const QString urlScheme = url.scheme().toLower();
    if (!url.isValid() || (urlScheme != QLatin1String("http") && urlScheme != QLatin1String("https") &&
                           urlScheme != QLatin1String("mailto")))
        return QUrl();
    // A mail address has no host part, so only the web schemes must have one; a scheme followed by
    // nothing but slashes ends here.
    if (urlScheme != QLatin1String("mailto") && url.host().isEmpty())
        return QUrl();
    return url;
}

// Text without an ampersand is left to QLabel with all its features. Otherwise the label paints
// its own background and caption, since QLabel would not colour the accelerator letter.
void TZLabel::paintEvent(QPaintEvent *event)
{
    if (!text().contains(QLatin1Char('&'))) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    painter.setPen(palette().color(foregroundRole()));
    const Qt::Alignment align = alignment();
    // Right wins over centre, and any other horizontal flag means left. Vertically, neither top
    // nor bottom means centre.
    const TTextAlignKind horizontal = align & Qt::AlignRight     ? taRightJustify
                                      : align & Qt::AlignHCenter ? taCenter
                                                                 : taLeftJustify;
    const TTextLayoutKind vertical = align & Qt::AlignTop      ? tlTop
                                     : align & Qt::AlignBottom ? tlBottom
                                                               : tlCenter;
    // A label never shows the disabled look.
    DrawPrefixText(painter, font(), m_prefixColor, true, nullptr, true, vertical, horizontal, contentsRect(),
                   wordWrap() ? int(Qt::TextWordWrap) : 0, text());
}

void TZLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click needs a left press on this label and a left release inside it. Caption editing comes
// first, then the link; a label in link mode does not emit OnClick, even when its link is refused.
void TZLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (!click || editCaptionInstead(m_language, this))
        return;
    if (m_useLink) {
        const QUrl url = NormalizedLink(m_link);
        if (url.isValid())
            qiro::OpenUrl(url);
        return;
    }
    emit OnClick();
}

void TZLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    // The hover flag keeps a second enter event from saving the link look as the normal one, which
    // leaveEvent could then never undo.
    if (!m_useLink || m_hovered)
        return;
    m_hovered = true;
    m_savedFont = font();
    m_savedPalette = palette();
    setFont(m_linkFont);
    setRoleColor(this, foregroundRole(), m_linkColor);
}

void TZLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    // Tests the hover flag rather than m_useLink, so the normal look also returns when link mode
    // was switched off under the pointer.
    if (!m_hovered)
        return;
    m_hovered = false;
    setFont(m_savedFont);
    setPalette(m_savedPalette);
}

// ---------------------------------------------------------------------------------
// TZCheckBox

TZCheckBox::TZCheckBox(QWidget *parent) : QCheckBox(parent), TZControlBehavior(this), m_language(newCaptionLink(this))
{
    init();
}

TZCheckBox::TZCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent), TZControlBehavior(this), m_language(newCaptionLink(this))
{
    init();
}

void TZCheckBox::init()
{
    captionLinkReady(m_language, text());
    SetParentExtKeys(true);
    // Must exist before the connection below, whose handler updates the mark at each change of
    // state.
    m_required = new TZCheckBoxRequiredField(this);
    connect(this, &QCheckBox::stateChanged, this, [this] {
        m_required->UpdateMark();
        update();
    });
}

void TZCheckBox::SetText(const QString &text)
{
    setText(text);
    m_language->ControlTextChanged(text);
}

void TZCheckBox::SetPrefixColor(const QColor &value)
{
    m_prefixColor = value;
    update();
}

// When a required, empty box has its caption in the empty colour, the accelerator takes the
// application's window text colour instead of its own. All three conditions must hold; a caption
// that merely has the same colour keeps m_prefixColor.
QColor TZCheckBox::ShownPrefixColor() const
{
    const QColor textColor = palette().color(foregroundRole());
    if (m_required->Required() && m_required->Empty() && textColor == m_required->EmptyColor())
        return QApplication::palette(this).color(QPalette::WindowText);
    return m_prefixColor;
}

void TZCheckBox::paintEvent(QPaintEvent *)
{
    paintButton(this, QStyle::PE_IndicatorCheckBox, QStyle::SE_CheckBoxIndicator, QStyle::SE_CheckBoxContents,
                ShownPrefixColor());
}

void TZCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_language->CanEdit()) {
        // The base handler, which would end the press and toggle the box, is skipped here. The
        // pressed look is therefore cleared by hand and the check state stays as it was.
        setDown(false);
        editCaptionInstead(m_language, this);
        return;
    }
    QCheckBox::mouseReleaseEvent(event);
}

void TZCheckBox::keyPressEvent(QKeyEvent *event)
{
    if (ExtendedEnter(event))
        return;
    QCheckBox::keyPressEvent(event);
}

void TZCheckBox::focusOutEvent(QFocusEvent *event)
{
    m_required->BeepIfEmpty();
    QCheckBox::focusOutEvent(event);
}

// ---------------------------------------------------------------------------------
// TZRadioButton

TZRadioButton::TZRadioButton(QWidget *parent) : QRadioButton(parent), TZControlBehavior(this)
{
    // Buttons inside a TZRadioGroup get their captions from the group's item strings and have no
    // link of their own. m_language stays null for them, so each use in this class tests it first.
    if (!qobject_cast<TZRadioGroup *>(parent)) {
        m_language = newCaptionLink(this);
        captionLinkReady(m_language, text());
    }
    SetParentExtKeys(true);
}

void TZRadioButton::SetText(const QString &text)
{
    setText(text);
    if (m_language)
        m_language->ControlTextChanged(text);
}

void TZRadioButton::SetPrefixColor(const QColor &value)
{
    m_prefixColor = value;
    update();
}

void TZRadioButton::paintEvent(QPaintEvent *)
{
    paintButton(this, QStyle::PE_IndicatorRadioButton, QStyle::SE_RadioButtonIndicator,
                QStyle::SE_RadioButtonContents, m_prefixColor);
}

void TZRadioButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_language && event->button() == Qt::LeftButton && m_language->CanEdit()) {
        setDown(false);
        editCaptionInstead(m_language, this);
        return;
    }
    QRadioButton::mouseReleaseEvent(event);
}

void TZRadioButton::keyPressEvent(QKeyEvent *event)
{
    if (ExtendedEnter(event))
        return;
    QRadioButton::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------
// TZGroupBox

TZGroupBox::TZGroupBox(QWidget *parent)
    : QGroupBox(parent), TZControlBehavior(this, Kind::Container), m_language(newCaptionLink(this))
{
    init();
}

TZGroupBox::TZGroupBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent), TZControlBehavior(this, Kind::Container), m_language(newCaptionLink(this))
{
    init();
}

TZGroupBox::~TZGroupBox()
{
    // Destroying the child widgets can move the focus after this class's members are gone. Qt
    // would drop the connection only in the QObject destructor, which is too late for that.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TZGroupBox::init()
{
    captionLinkReady(m_language, title());
    m_highliteFont = font();
    m_highliteFont.setUnderline(true);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *old, QWidget *now) { focusChanged(old, now); });
}

void TZGroupBox::SetText(const QString &text)
{
    setTitle(text);
    m_language->ControlTextChanged(text);
}

// Moving between two children changes nothing. FocusLeft runs when the focus was on a child and
// goes outside the box or nowhere, as when the application loses it.
void TZGroupBox::focusChanged(QWidget *old, QWidget *now)
{
    const bool inside = now && isAncestorOf(now);
    if (inside != m_highlighted) {
        m_highlighted = inside;
        update();
    }
    if (old && isAncestorOf(old) && !inside)
        FocusLeft();
}

void TZGroupBox::SetPrefixColor(const QColor &value)
{
    m_prefixColor = value;
    update();
}

void TZGroupBox::SetHighliteFont(const QFont &font, const QColor &color)
{
    m_highliteFont = font;
    m_highliteColor = color;
    update();
}

void TZGroupBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Measured while the option still holds the caption, because the text is cleared before the
    // frame is drawn.
    const QRect labelRect =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const QString caption = option.text;
    option.text.clear();
    option.subControls &= ~QStyle::SC_GroupBoxLabel;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
    if (caption.isEmpty())
        return;
    const bool highlight = UsesHighliteFont() && m_highlighted;
    const QFont captionFont = highlight ? m_highliteFont : font();
    // The label rectangle fits the normal font, while the highlight font may be wider, so the
    // caption may run to the right edge of the box: at width 200, to pixel 199.
    QRect area = labelRect;
    area.setRight(width() - 1);
    // Wipes the frame line behind the caption, as the frame was drawn without a title and has no
    // gap there.
    painter.fillRect(labelRect, palette().color(backgroundRole()));
    painter.setPen(highlight ? m_highliteColor : palette().color(foregroundRole()));
    DrawPrefixText(painter, captionFont, m_prefixColor, true, nullptr, isEnabled(), tlCenter, taLeftJustify,
                   area, 0, caption);
}

// ---------------------------------------------------------------------------------
// TZPanel

TZPanel::TZPanel(QWidget *parent)
    : QFrame(parent), TZControlBehavior(this, Kind::Container), m_language(newCaptionLink(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    captionLinkReady(m_language, m_text);
}

void TZPanel::SetText(const QString &text)
{
    // An unchanged text causes neither a repaint nor a notice to the language link.
    if (m_text == text)
        return;
    m_text = text;
    update();
    m_language->ControlTextChanged(text);
}

void TZPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // No mnemonic flag is passed, so an ampersand in a panel's text appears as it is.
    painter.drawText(contentsRect(), Qt::AlignCenter, m_text);
}

// ---------------------------------------------------------------------------------
// TGroupButton

TGroupButton::TGroupButton(TZRadioGroup *group) : TZRadioButton(group), m_group(group)
{
    // The group clears the other buttons itself. With Qt's own exclusivity the checked button
    // could not be unchecked, and item index -1 would be impossible to show.
    setAutoExclusive(false);
    // Stays hidden until ArrangeButtons has given it a cell in the grid.
    setVisible(false);
    setEnabled(group->isEnabled());
    // Qt emits clicked for a user's click but not for setChecked, so the group's own updates do
    // not come back through here.
    connect(this, &QAbstractButton::clicked, this, [this] { m_group->ButtonClick(this); });
}

void TGroupButton::mouseReleaseEvent(QMouseEvent *event)
{
    // In a group that cannot be modified the release stops here, so no toggle and no clicked
    // signal follow.
    if (!m_group->CanModify()) {
        setDown(false);
        return;
    }
    TZRadioButton::mouseReleaseEvent(event);
}

void TGroupButton::keyPressEvent(QKeyEvent *event)
{
    // Only keys that could press the button are swallowed; Enter can still move the focus on in a
    // group that cannot be modified.
    if (!m_group->CanModify() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Backspace))
        return;
    if (isPlainEnter(event) && m_group->ExtendedKeys()) {
        FocusNextTabControl(this);
        return;
    }
    TZRadioButton::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------
// TZRadioGroup

TZRadioGroup::TZRadioGroup(QWidget *parent) : TZGroupBox(parent), m_itemLanguage(new TZCtrlStrings(this))
{
    connect(m_itemLanguage, &TZLanguageLink::OnChange, this, [this] { itemLanguageChanged(); });
    SetParentExtKeys(true);
    // Installs itself as the group's layout. ArrangeButtons casts layout() to a grid without
    // checking its type, so a layout of another kind must not replace it.
    new QGridLayout(this);
    m_required = new TZRadioGroupRequiredField(this);
}

TZRadioGroup::~TZRadioGroup()
{
    // Makes ButtonClick ignore anything that arrives while the group is being torn down.
    m_updating = true;
}

void TZRadioGroup::SetItems(const QStringList &items)
{
    m_items = items;
    itemsChanged();
}

// The busy flag stops a change signal from the link, raised by the new defaults, from re-entering
// itemLanguageChanged and replacing m_items. An index past the end moves to the last item: index 4
// becomes 2 with three items and -1 with none.
void TZRadioGroup::itemsChanged()
{
    if (!m_itemsBusy) {
        m_itemsBusy = true;
        m_itemLanguage->SetDefaultItems(m_items);
        m_itemsBusy = false;
    }
    if (m_itemIndex >= m_items.size())
        m_itemIndex = int(m_items.size()) - 1;
    UpdateButtons();
}

// The opposite direction of itemsChanged: the link's strings replace m_items. The guard releases
// the busy flag on every way out, otherwise later changes from the link would be ignored.
void TZRadioGroup::itemLanguageChanged()
{
    if (m_itemsBusy)
        return;
    m_itemsBusy = true;
    auto guard = qScopeGuard([this] { m_itemsBusy = false; });
    m_items = m_itemLanguage->GetStrings().Items();
    if (m_itemIndex >= m_items.size())
        m_itemIndex = int(m_items.size()) - 1;
    UpdateButtons();
}

// Grows and shrinks at the end only, so the remaining buttons keep their index. A button leaves
// the list before it is deleted, so the list holds no dangling pointer.
void TZRadioGroup::SetButtonCount(int count)
{
    while (m_buttons.size() < count)
        m_buttons.append(new TGroupButton(this));
    while (m_buttons.size() > count)
        delete m_buttons.takeLast();
}

void TZRadioGroup::UpdateButtons()
{
    // The loop reads one item per button, so the counts must match first.
    SetButtonCount(int(m_items.size()));
    m_updating = true;
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setText(m_items.at(i));
        m_buttons[i]->setChecked(i == m_itemIndex);
    }
    m_updating = false;
    ArrangeButtons();
    m_required->UpdateMark();
    update();
}

void TZRadioGroup::ArrangeButtons()
{
    auto *grid = static_cast<QGridLayout *>(layout());
    if (m_buttons.isEmpty() || !grid)
        return;
    const int count = int(m_buttons.size());
    // Rounds up, and items run down each column: 7 items in 3 columns give (7 + 2) / 3 = 3 rows,
    // and item 4 lands in row 1, column 1.
    const int rows = (count + m_columns - 1) / m_columns;
    for (TGroupButton *button : std::as_const(m_buttons))
        grid->removeWidget(button);
    for (int i = 0; i < count; ++i) {
        grid->addWidget(m_buttons[i], i % rows, i / rows);
        m_buttons[i]->setVisible(true);
    }
    // Covers all 16 columns SetColumns allows, so columns no longer in use lose their stretch:
    // going from 4 to 2 resets columns 2 and 3.
    for (int c = 0; c < 16; ++c)
        grid->setColumnStretch(c, c < m_columns ? 1 : 0);
}

void TZRadioGroup::SetColumns(int value)
{
    // The lower bound also keeps ArrangeButtons from dividing by zero.
    value = qBound(1, value, 16);
    if (m_columns == value)
        return;
    m_columns = value;
    ArrangeButtons();
    update();
}

// The value is bounded by the existing buttons, so items must be set before the index: with three
// buttons 7 becomes 2, and -5 becomes -1, meaning none. A real change emits OnChange and then
// OnClick even when it comes from code, and both see the new index.
void TZRadioGroup::SetItemIndex(int value)
{
    value = qBound(-1, value, int(m_buttons.size()) - 1);
    if (value == m_itemIndex)
        return;
    if (m_itemIndex >= 0 && m_itemIndex < m_buttons.size())
        m_buttons[m_itemIndex]->setChecked(false);
    m_itemIndex = value;
    if (value >= 0) {
        m_updating = true;
        m_buttons[value]->setChecked(true);
        m_updating = false;
    }
    m_required->UpdateMark();
    emit OnChange();
    emit OnClick();
}

void TZRadioGroup::ButtonClick(TGroupButton *button)
{
    if (m_updating)
        return;
    const int index = int(m_buttons.indexOf(button));
    for (TGroupButton *other : std::as_const(m_buttons)) {
        if (other != button)
            other->setChecked(false);
    }
    // Clicking the checked button has just unchecked it, because the buttons are not exclusive in
    // Qt; this checks it again, and the unchanged index then ends the call without signals.
    button->setChecked(true);
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    m_required->UpdateMark();
    emit OnChange();
    emit OnClick();
}

void TZRadioGroup::FocusLeft()
{
    m_required->BeepIfEmpty();
    // Takes the first checked button as the truth and brings m_itemIndex in line with it, with the
    // usual signals if they differed.
    int checked = -1;
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->isChecked()) {
            checked = i;
            break;
        }
    }
    if (checked != m_itemIndex) {
        m_itemIndex = checked;
        m_required->UpdateMark();
        emit OnChange();
        emit OnClick();
    }
}

void TZRadioGroup::changeEvent(QEvent *event)
{
    TZGroupBox::changeEvent(event);
    // Each button carries an enabled state of its own, set at construction, so it has to follow
    // the group explicitly.
    if (event->type() == QEvent::EnabledChange) {
        for (TGroupButton *button : std::as_const(m_buttons))
            button->setEnabled(isEnabled());
    }
}

void TZRadioGroup::mouseReleaseEvent(QMouseEvent *event)
{
    m_required->UpdateMark();
    // Title and items have separate links, so up to two editors open, the title's first, each only
    // for a link with a positive ID.
    if (m_itemLanguage->CanEdit()) {
        if (Language()->LanguageID() > 0)
            Language()->Edit(this);
        if (m_itemLanguage->LanguageID() > 0)
            m_itemLanguage->Edit(this);
        return;
    }
    TZGroupBox::mouseReleaseEvent(event);
}

void TZRadioGroup::keyPressEvent(QKeyEvent *event)
{
    // Moves on from the widget that has the focus, not from the group. The key is consumed even
    // when nothing has the focus.
    if (ExtendedKeys() && isPlainEnter(event)) {
        if (QWidget *focused = QApplication::focusWidget())
            FocusNextTabControl(focused);
        return;
    }
    TZGroupBox::keyPressEvent(event);
}
