/*
 * Tracks which input controls are required or recommended and still empty, and colours them
 * accordingly. A value change leads to UpdateMark, which asks the marker's IsEmpty, stores the
 * answer and paints the matching colour. Two static lists of members, one for background and one
 * for text colours, hand a changed shared colour to the markers that still follow it. Markers
 * enter a further static list when they first become required or recommended, and the search for
 * an empty control walks that list. The search trusts the stored state, so a control's marker must
 * be updated after each change of value.
 */
#include "controls/requiredfield.h"
#include "base/serviceslots.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVariant>

namespace {

// A static inside the function is built on first call, so the list exists whenever the first
// marker registers.
QList<TZCustomRequiredField *> &requiredList()
{
    static QList<TZCustomRequiredField *> list;
    return list;
}

// Created on first use, never freed while markers may still leave them.
TZGlobalColorUsers &backgroundUsers()
{
    // Written as blue, green, red: 0xB0B0FF is red 255, green 176, blue 176, a light red. The
    // invalid third colour makes filled controls fall back to the palette.
    static TZGlobalColorUsers users(qiro::ColorFromBGR(0xB0B0FF), qiro::ColorFromBGR(0x8CDCFB), QColor());
    return users;
}

TZGlobalColorUsers &textUsers()
{
    // The same three roles for texts: red when required, yellow when recommended, the palette's
    // colour when filled.
    static TZGlobalColorUsers users(qiro::ColorFromBGR(0x0000FF), qiro::ColorFromBGR(0x00FFFF), QColor());
    return users;
}

TZGlobalColorUsers &usersOf(TZCustomColoredRequiredField::Family family)
{
    return family == TZCustomColoredRequiredField::Family::Background ? backgroundUsers() : textUsers();
}

qiro::BeepHook &beepHook()
{
    static qiro::BeepHook hook;
    QIRO_NOTE_SLOT_OR(hook, "the desktop's beep sounds");
    return hook;
}

// A control that never set the property yields an invalid variant, which reads as false.
bool isSoftDisabled(const QWidget *control)
{
    return control && control->property("SoftDisabled").toBool();
}

// The text of a line edit as far as the user typed it: a masked edit reports its
// literal characters also when nothing was typed.
QString maskLiterals(const QString &mask)
{
    // For the mask "99.99" the untouched text is ".", since text() leaves out the blank positions.
    QLineEdit probe;
    probe.setInputMask(mask);
    probe.clear();
    return probe.text();
}

} // namespace

namespace qiro {

// Passing the returned hook back in restores the former state; an empty hook brings back the
// platform beep.
BeepHook SetBeepHook(BeepHook hook)
{
    BeepHook previous = std::move(beepHook());
    beepHook() = std::move(hook);
    return previous;
}

void Beep()
{
    if (beepHook())
        beepHook()();
    else
        QApplication::beep();
}

QColor ColorFromBGR(quint32 bgr)
{
    // The lowest byte is red: 0x8CDCFB gives red 251, green 220, blue 140.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace qiro

// ---------------------------------------------------------------------------------
// TZCustomRequiredField

TZCustomRequiredField::TZCustomRequiredField(QWidget *control) : QObject(control), m_control(control)
{
    UpdateMark();
}

TZCustomRequiredField::~TZCustomRequiredField()
{
    // The static list holds plain pointers, so a marker must leave it before it is gone.
    requiredList().removeAll(this);
}

void TZCustomRequiredField::SetRequired(bool value)
{
    if (m_required == value)
        return;
    m_required = value;
    RequirementChanged();
}

void TZCustomRequiredField::SetRecommended(bool value)
{
    if (m_recommended == value)
        return;
    m_recommended = value;
    RequirementChanged();
}

// Registration happens once and lasts until destruction. A field that is no longer required keeps
// its place in the list, so readers of the list must test Required themselves.
void TZCustomRequiredField::RequirementChanged()
{
    if (m_required || m_recommended) {
        if (!m_inList) {
            requiredList().append(this);
            m_inList = true;
        }
        UpdateMark();
    } else {
        // UpdateMark does nothing once both flags are off, so the state is reset to filled here,
        // which also paints the normal colour.
        SetEmptyState(false);
    }
    // The control re-applies its enabled look, which may override the mark.
    if (m_control && m_control->metaObject()->indexOfMethod("UpdateEnabledLook()") >= 0)
        QMetaObject::invokeMethod(m_control, "UpdateEnabledLook", Qt::DirectConnection);
}

void TZCustomRequiredField::UpdateMark()
{
    if (m_required || m_recommended)
        SetEmptyState(IsEmpty());
}

void TZCustomRequiredField::SetEmptyState(bool empty)
{
    // While soft-disabled the control shows its own colour and the state is frozen.
    if (isSoftDisabled(m_control))
        return;
    // The state must be stored before painting: the coloured markers ignore the argument of
    // PaintMark and read Empty().
    m_empty = empty;
    PaintMark(empty);
}

// Uses the stored state and does not ask IsEmpty again.
void TZCustomRequiredField::BeepIfEmpty()
{
    if (m_required && m_beepOnEmpty && m_empty)
        qiro::Beep();
}

void TZCustomRequiredField::Assign(const TZCustomRequiredField &source)
{
    SetRequired(source.Required());
    m_beepOnEmpty = source.BeepOnEmpty();
}

// ---------------------------------------------------------------------------------
// TZCustomColoredRequiredField

TZCustomColoredRequiredField::TZCustomColoredRequiredField(QWidget *control, Family family)
    : TZCustomRequiredField(control), m_family(family), m_emptyColor(qiro::ColorFromBGR(0xB0B0FF)),
      m_recommendedColor(qiro::ColorFromBGR(0x8CDCFB))
{
    // The flag starts as false, so this call really joins the family's set. It also replaces the
    // background colours given above, which matters for the text family.
    SetUseGlobalColors(true);
}

TZCustomColoredRequiredField::~TZCustomColoredRequiredField()
{
    // The set keeps plain pointers and would otherwise hand its next colour change to a destroyed
    // marker.
    usersOf(m_family).Remove(this);
}

void TZCustomColoredRequiredField::PaintMark(bool empty)
{
    Q_UNUSED(empty);
    SetMarkColor(MarkColor());
}

// Required wins over recommended: an empty field with both flags shows the required colour.
QColor TZCustomColoredRequiredField::MarkColor() const
{
    if (!Empty())
        return m_nonEmptyColor;
    if (Required())
        return m_emptyColor;
    if (Recommended())
        return m_recommendedColor;
    return m_nonEmptyColor;
}

void TZCustomColoredRequiredField::SetMarkColor(const QColor &color)
{
    QWidget *control = Control();
    if (!control)
        return;
    // Only the roles set below change; the rest of the control's palette is kept. An invalid
    // colour takes the application's palette for this kind of control, which removes an earlier
    // mark.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base,
                     color.isValid() ? color : QApplication::palette(control).color(QPalette::Base));
    // A combo box one cannot type into paints its box in the button colour.
    if (auto *box = qobject_cast<QComboBox *>(control); box && !box->isEditable())
        palette.setColor(QPalette::Button,
                         color.isValid() ? color : QApplication::palette(control).color(QPalette::Button));
    control->setPalette(palette);
}

void TZTextColoredRequiredField::SetMarkColor(const QColor &color)
{
    QWidget *control = Control();
    if (!control)
        return;
    QPalette palette = control->palette();
    // The control itself names the role its text is drawn in, so the colour reaches the text
    // whichever role that is.
    const QPalette::ColorRole role = control->foregroundRole();
    palette.setColor(role, color.isValid() ? color : QApplication::palette(control).color(role));
    control->setPalette(palette);
}

void TZCustomColoredRequiredField::SetEmptyColor(const QColor &value)
{
    if (m_emptyColor == value)
        return;
    m_emptyColor = value;
    // Repaints only when this colour is the one on show.
    if (Required() && Empty())
        PaintMark(true);
    // A colour that differs from the shared one takes the marker out of the set, so later shared
    // changes no longer overwrite it. Setting exactly the shared colour keeps the membership.
    if (m_useGlobalColors && value != usersOf(m_family).EmptyColor())
        SetUseGlobalColors(false);
}

void TZCustomColoredRequiredField::SetRecommendedColor(const QColor &value)
{
    if (m_recommendedColor == value)
        return;
    m_recommendedColor = value;
    // A field that is also required shows the required colour, so it needs no repaint here.
    if (Recommended() && !Required() && Empty())
        PaintMark(true);
    if (m_useGlobalColors && value != usersOf(m_family).RecommendedColor())
        SetUseGlobalColors(false);
}

void TZCustomColoredRequiredField::SetNonEmptyColor(const QColor &value)
{
    if (m_nonEmptyColor == value)
        return;
    m_nonEmptyColor = value;
    // An unmarked field is not repainted; the new colour is used the next time a mark is painted.
    if ((Required() || Recommended()) && !Empty())
        PaintMark(false);
    if (m_useGlobalColors && value != usersOf(m_family).NonEmptyColor())
        SetUseGlobalColors(false);
}

// Joining overwrites the marker's own three colours with the shared ones. Leaving keeps the
// colours it had last, so nothing changes on screen.
void TZCustomColoredRequiredField::SetUseGlobalColors(bool value)
{
    if (m_useGlobalColors == value)
        return;
    m_useGlobalColors = value;
    TZGlobalColorUsers &users = usersOf(m_family);
    if (value) {
        users.Add(this);
        TakeColors(users.EmptyColor(), users.RecommendedColor(), users.NonEmptyColor());
    } else {
        users.Remove(this);
    }
}

// Writes the fields directly and paints once at the end, where the three setters could each
// repaint and compare against the set.
void TZCustomColoredRequiredField::TakeColors(const QColor &empty, const QColor &recommended,
                                              const QColor &nonEmpty)
{
    m_emptyColor = empty;
    m_recommendedColor = recommended;
    m_nonEmptyColor = nonEmpty;
    if (Required() || Recommended())
        PaintMark(Empty());
}

QColor TZCustomColoredRequiredField::GlobalEmptyColor() const
{
    return usersOf(m_family).EmptyColor();
}

// Recolours every marker of the family that still uses the shared colours, not just this one.
void TZCustomColoredRequiredField::SetGlobalEmptyColor(const QColor &value)
{
    usersOf(m_family).SetEmptyColor(value);
}

QColor TZCustomColoredRequiredField::GlobalRecommendedColor() const
{
    return usersOf(m_family).RecommendedColor();
}

void TZCustomColoredRequiredField::SetGlobalRecommendedColor(const QColor &value)
{
    usersOf(m_family).SetRecommendedColor(value);
}

QColor TZCustomColoredRequiredField::GlobalNonEmptyColor() const
{
    return usersOf(m_family).NonEmptyColor();
}

void TZCustomColoredRequiredField::SetGlobalNonEmptyColor(const QColor &value)
{
    usersOf(m_family).SetNonEmptyColor(value);
}

void TZCustomColoredRequiredField::Assign(const TZCustomRequiredField &source)
{
    TZCustomRequiredField::Assign(source);
}

// ---------------------------------------------------------------------------------
// Concrete markers

bool TZEditRequiredField::IsEmpty() const
{
    if (auto *edit = qobject_cast<const QLineEdit *>(Control()))
        return edit->text().isEmpty();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(Control()))
        return memo->document()->isEmpty();
    // A control of an unexpected kind counts as filled, so it can never hold up a window that
    // looks for empty fields.
    return false;
}

bool TZComboBoxRequiredField::IsEmpty() const
{
    auto *combo = qobject_cast<const QComboBox *>(Control());
    // The text decides, not the index: no current item gives an empty text, and so does a chosen
    // item whose text is empty.
    return combo && combo->currentText().isEmpty();
}

TZSpinBoxRequiredField::TZSpinBoxRequiredField(QWidget *control)
    : TZColoredRequiredField(control)
{
    // With the marker as the connection's context object, the connection ends when the marker is
    // destroyed.
    if (auto *box = qobject_cast<QSpinBox *>(control))
        connect(box, &QSpinBox::valueChanged, this, [this] { UpdateMark(); });
    else if (auto *real = qobject_cast<QDoubleSpinBox *>(control))
        connect(real, &QDoubleSpinBox::valueChanged, this, [this] { UpdateMark(); });
}

bool TZSpinBoxRequiredField::IsEmpty() const
{
    if (auto *box = qobject_cast<const QSpinBox *>(Control()))
        return box->value() == 0;
    if (auto *real = qobject_cast<const QDoubleSpinBox *>(Control()))
        return real->value() == 0;
    return false;
}

bool TZListBoxRequiredField::IsEmpty() const
{
    auto *list = qobject_cast<const QAbstractItemView *>(Control());
    if (!list || !list->selectionModel())
        return false;
    // With several selectable items the current index says nothing about the selection, so the
    // selection itself is tested. In the other modes a current row is enough.
    if (list->selectionMode() == QAbstractItemView::MultiSelection ||
        list->selectionMode() == QAbstractItemView::ExtendedSelection)
        return !list->selectionModel()->hasSelection();
    return !list->currentIndex().isValid();
}

bool TZMaskEditRequiredField::IsEmpty() const
{
    auto *edit = qobject_cast<const QLineEdit *>(Control());
    if (!edit)
        return false;
    if (edit->inputMask().isEmpty())
        return edit->text().isEmpty();
    // With the mask "99.99" an untouched edit reads "." on both sides and is empty; after typing
    // 12 it reads "12." and is filled.
    return edit->text() == maskLiterals(edit->inputMask());
}

bool TZCheckListBoxRequiredField::IsEmpty() const
{
    auto *list = qobject_cast<const QListWidget *>(Control());
    if (!list)
        return false;
    // One item checked or partially checked is enough to count as filled. A list without items is
    // empty.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() != Qt::Unchecked)
            return false;
    }
    return true;
}

bool TZCheckBoxRequiredField::IsEmpty() const
{
    auto *check = qobject_cast<const QCheckBox *>(Control());
    return check && check->checkState() == Qt::PartiallyChecked;
}

bool TZRadioGroupRequiredField::IsEmpty() const
{
    // A missing ItemIndex property reads as 0, so such a control counts as filled.
    return Control() && Control()->property("ItemIndex").toInt() < 0;
}

// ---------------------------------------------------------------------------------
// TZGlobalColorUsers

TZGlobalColorUsers::TZGlobalColorUsers(const QColor &empty, const QColor &recommended, const QColor &nonEmpty)
    : m_empty(empty), m_recommended(recommended), m_nonEmpty(nonEmpty)
{}

// An equal value returns early and spares the members a repaint.
void TZGlobalColorUsers::SetEmptyColor(const QColor &value)
{
    if (m_empty == value)
        return;
    m_empty = value;
    ForEach();
}

void TZGlobalColorUsers::SetRecommendedColor(const QColor &value)
{
    if (m_recommended == value)
        return;
    m_recommended = value;
    ForEach();
}

void TZGlobalColorUsers::SetNonEmptyColor(const QColor &value)
{
    if (m_nonEmpty == value)
        return;
    m_nonEmpty = value;
    ForEach();
}

void TZGlobalColorUsers::Add(TZCustomColoredRequiredField *member)
{
    // Keeps each member in the list once, so a colour change reaches it once.
    if (!m_members.contains(member))
        m_members.append(member);
}

void TZGlobalColorUsers::Remove(TZCustomColoredRequiredField *member)
{
    m_members.removeAll(member);
}

void TZGlobalColorUsers::ForEach()
{
    // A copy: repainting must not be disturbed by a member that leaves meanwhile.
    const QList<TZCustomColoredRequiredField *> members = m_members;
    for (TZCustomColoredRequiredField *member : members)
        member->TakeColors(m_empty, m_recommended, m_nonEmpty);
}

// ---------------------------------------------------------------------------------

const QList<TZCustomRequiredField *> &RequiredFieldList()
{
    // This is the live list, not a copy: it changes as markers register or are destroyed, so do
    // not create or delete markers while iterating over it.
    return requiredList();
}

TZCustomRequiredField *GetRequiredField(const QObject *control)
{
    // Only direct children are searched, so a container does not return the marker of a control
    // inside it.
    return control ? control->findChild<TZCustomRequiredField *>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

// A marker that exists is reused without new connections, so repeated calls do not stack them up.
// A null control gives nullptr.
TZCustomRequiredField *MarkRequiredControl(QWidget *control)
{
    TZCustomRequiredField *mark = GetRequiredField(control);
    if (!mark) {
        if (auto *box = qobject_cast<QComboBox *>(control)) {
            mark = new TZComboBoxRequiredField(box);
            // Both signals are needed: typing in an editable box changes the text without choosing
            // another item.
            QObject::connect(box, &QComboBox::currentIndexChanged, mark, [mark] { mark->UpdateMark(); });
            QObject::connect(box, &QComboBox::currentTextChanged, mark, [mark] { mark->UpdateMark(); });
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            mark = new TZEditRequiredField(edit);
            QObject::connect(edit, &QLineEdit::textChanged, mark, [mark] { mark->UpdateMark(); });
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
            mark = new TZEditRequiredField(memo);
            QObject::connect(memo, &QPlainTextEdit::textChanged, mark, [mark] { mark->UpdateMark(); });
        } else if (qobject_cast<QSpinBox *>(control) || qobject_cast<QDoubleSpinBox *>(control)) {
            // This marker connects itself to the value in its constructor, so no connection is
            // made here.
            mark = new TZSpinBoxRequiredField(control);
        }
    }
    if (mark) {
        mark->SetRequired(true);
        // SetRequired returns early when the field was required already, so the state is refreshed
        // explicitly.
        mark->UpdateMark();
    }
    return mark;
}

QWidget *FindEmptyRequiredControl(QWidget *parent)
{
    for (TZCustomRequiredField *field : requiredList()) {
        QWidget *control = field->Control();
        // Empty() is the last stored result; a value changed without UpdateMark is judged by its
        // old state.
        if (!control || !field->Required() || isSoftDisabled(control) || !field->Empty())
            continue;
        // isHidden covers only the control's own hidden state, while isEnabled also takes in its
        // ancestors.
        if (control->isHidden() || !control->isEnabled())
            continue;
        // isVisibleTo asks whether the control would show if parent were shown, so a window can be
        // searched before it is on screen. A control on a hidden page inside parent is passed
        // over.
        if (parent && (!parent->isAncestorOf(control) || !control->isVisibleTo(parent) ||
                       !control->isEnabledTo(parent)))
            continue;
        return control;
    }
    return nullptr;
}
