/*
 * Works on the controls of a window as a group: enables, shows, formats, fills, checks and
 * compares them. Many of the walks rest on cthChildren and cthIsContainer, which settle what
 * counts as a child and what is descended into. For required fields, ApplyRequiredSetting sets the
 * marker of a control and the Check functions collect the captions of empty ones; both read level
 * 2 as recommended and 3 as required. HighlightDifferences saves the colour it replaces in a
 * dynamic property that RestoreHighlightColors reads back, so both must be given the same colour.
 */
#include "controls/controlhelpers.h"

#include "base/advutils.h"
#include "base/conversions.h"
#include "base/langtext.h"
#include "framework/amounts.h"
#include "framework/sessionvalues.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "controls/zutils.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Tells whether a walk goes into a widget. Labels and item views or text editors derive from
// QFrame too, so they are taken out of the frame test, and QScrollArea is let in again by its own.
// A plain QWidget is matched by its exact class, because inherits("QWidget") would be true for
// every widget.
bool cthIsContainer(const QWidget *widget)
{
    return (widget->inherits("QFrame") && !widget->inherits("QAbstractScrollArea") && !widget->inherits("QLabel") &&
            !widget->inherits("TZDBLookupControl")) ||
           widget->inherits("QGroupBox") || widget->inherits("QScrollArea") || widget->inherits("QTabWidget") ||
           widget->inherits("QStackedWidget") || widget->inherits("TZTabSheet") ||
           (widget->metaObject() == &QWidget::staticMetaObject);
}

QList<QWidget *> cthChildren(QWidget *container)
{
    QList<QWidget *> children = container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // The pages of a page control and the contents of a scroll box are its children.
    if (auto *tabs = qobject_cast<QTabWidget *>(container)) {
        // The direct children Qt reports here are the tab widget's internal page stack and tab
        // bar, so they are replaced by the pages.
        children.clear();
        for (int i = 0; i < tabs->count(); ++i)
            children.append(tabs->widget(i));
    } else if (auto *scroll = qobject_cast<QScrollArea *>(container)) {
        // The viewport and the scroll bars are dropped in favour of the contents; a scroll area
        // without contents gives an empty list.
        children.clear();
        if (scroll->widget())
            children.append(scroll->widget());
    }
    return children;
}

// Finds declared properties only: a dynamic one added with setProperty is not in the meta-object.
bool cthHasProperty(const QObject *object, const char *name)
{
    return object->metaObject()->indexOfProperty(name) >= 0;
}

const char *const kCthRequiredClasses[] = {"TZComboEdit", "TZDateEdit",         "TZCurrencyEdit",
                                           "TZEdit",      "TZMemo",             "TZFilenameEdit",
                                           "TZMaskEdit",  "TZDBCheckComboBox",  "TZDBLookupComboBox",
                                           "TZCheckBox"};

// Emptiness goes by type: a listed number is empty at 0, a date when it is invalid, a text when it
// holds nothing but blanks. A valid, non-null value of another type, such as a bool, counts as
// filled.
bool cthIsEmptyValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble() == 0;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    case QMetaType::QString:
        return value.toString().trimmed().isEmpty();
    default:
        return false;
    }
}

// With a code, its system parameter decides: 2 adds the caption to recommended, 3 to required, and
// another number drops the field. A blank code means required without asking. The control joins
// controlList only together with its caption.
void cthAddCaption(QStringList &recommended, QStringList &required, const QString &caption, const QString &code,
                   QList<QWidget *> *controlList, QWidget *control)
{
    bool added = false;
    if (!code.trimmed().isEmpty()) {
        const int level = qiro::CurrentSessionValues()->SysParamInt(code.trimmed());
        if (level == 2) {
            recommended.append(StripAmpersands(caption));
            added = true;
        } else if (level == 3) {
            required.append(StripAmpersands(caption));
            added = true;
        }
    } else {
        required.append(StripAmpersands(caption));
        added = true;
    }
    if (added && controlList && control)
        controlList->append(control);
}

QColor cthColourOf(const QWidget *widget)
{
    return widget->palette().color(widget->backgroundRole());
}

void cthPaint(QWidget *widget, const QColor &colour)
{
    const QColor current = cthColourOf(widget);
    // A widget already in the new colour is not saved again; otherwise a second painting would
    // replace the original colour with the highlight, and there would be nothing to restore.
    if (current != colour)
        widget->setProperty("HighlightSavedColor", current);
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The value the comparison reads, by class; null for a class it does not compare.
std::optional<QVariant> cthCompareValue(const QWidget *widget)
{
    if (const auto *lookup = qobject_cast<const TZDBLookupControl *>(widget))
        return lookup->KeyValue();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return QVariant(edit->text());
    if (const auto *memo = qobject_cast<const TZMemo *>(widget))
        return QVariant(memo->toPlainText());
    // The state is compared as a number, so a partially checked box (1) differs from an unchecked
    // (0) and a checked one (2).
    if (const auto *box = qobject_cast<const QCheckBox *>(widget))
        return QVariant(int(box->checkState()));
    if (const auto *grid = qobject_cast<const QTableWidget *>(widget)) {
        // A grid is compared by the length of its text: each existing item adds its characters
        // plus 1, each row adds 2. One row holding "ab" and "c" gives 3 + 2 + 2 = 7.
        int length = 0;
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c)
                if (const QTableWidgetItem *item = grid->item(r, c))
                    length += int(item->text().size()) + 1;
            length += 2; // the line break after each row
        }
        return QVariant(length);
    }
    return std::nullopt;
}

QWidget *cthChildNamed(QWidget *container, const QString &name)
{
    for (QWidget *child : cthChildren(container))
        if (child->objectName() == name)
            return child;
    return nullptr;
}

} // namespace

// A null control, or one without the property, gives 0. Several functions here leave a control
// alone when its tag is -1.
int ControlTag(const QObject *control)
{
    return control ? control->property("Tag").toInt() : 0;
}

// A control that declares SoftDisabledAutoControl as false is left alone. With it true and a
// SoftDisabled property, only that flag is changed; the remaining controls go through
// SetControlEnabled. Both ways write only when the state differs.
void SoftEnableControl(bool enabled, QWidget *control)
{
    if (!control)
        return;
    if (cthHasProperty(control, "SoftDisabledAutoControl")) {
        if (!control->property("SoftDisabledAutoControl").toBool())
            return;
        if (cthHasProperty(control, "SoftDisabled")) {
            // SoftDisabled is the inverse of enabled: with enabled true and the flag true, true !=
            // false holds and the flag becomes false.
            if (control->property("SoftDisabled").toBool() != !enabled)
                control->setProperty("SoftDisabled", !enabled);
            return;
        }
    }
    if (ControlEnabled(control) != enabled)
        SetControlEnabled(control, enabled);
}

void SoftEnableChildren(bool enabled, QWidget *container)
{
    if (!container)
        return;
    // A container that opts out shields everything below it, because the walk ends here.
    if (cthHasProperty(container, "SoftDisabledAutoControl") &&
        !container->property("SoftDisabledAutoControl").toBool())
        return;
    for (QWidget *child : cthChildren(container)) {
        // Without this skip, labels and table views would reach SoftEnableControl and be disabled
        // with the fields.
        if (child->inherits("QLabel") || child->inherits("QTableView") || child->inherits("TZDBGrid") ||
            child->inherits("TZcxGrid"))
            continue;
        // The recursion changes the leaves; the container's own state stays as it was.
        if (cthIsContainer(child))
            SoftEnableChildren(enabled, child);
        else
            SoftEnableControl(enabled, child);
    }
}

void SetChildrenVisible(bool visible, QWidget *container)
{
    for (QWidget *child : cthChildren(container))
        child->setVisible(visible);
}

// Writes the panel's own property and does not walk its children, unlike SoftEnableChildren.
void SetPanelEnabled(bool enabled, QWidget *panel)
{
    if (panel)
        panel->setProperty("SoftDisabled", !enabled);
}

void ShowControlsByRights(const QList<QWidget *> &controls, const QStringList &rightNames)
{
    // An empty list of rights leaves the controls as they are, whereas a list holding nothing but
    // empty names hides them: names then stays empty and visible is false.
    if (controls.isEmpty() || rightNames.isEmpty())
        return;
    QStringList names;
    for (const QString &name : rightNames)
        if (!name.isEmpty())
            names.append(name);
    const bool visible = !names.isEmpty() && qiro::CurrentSessionValues()->HasAnyRight(names);
    for (QWidget *control : controls)
        if (control)
            control->setVisible(visible);
}

int CountVisibleTabs(const QTabWidget *pages)
{
    int count = 0;
    // The null test sits in the loop condition, so a null page control counts 0 tabs.
    for (int i = 0; pages && i < pages->count(); ++i)
        if (pages->isTabVisible(i))
            ++count;
    return count;
}

void SelectTabIfVisible(QTabWidget *pages, int index)
{
    if (!pages)
        return;
    // An index out of range or of a hidden tab falls back to the first page.
    if (index >= pages->count() || index < 0 || !pages->isTabVisible(index))
        index = 0;
    pages->setCurrentIndex(index);
}

namespace {

void cthApplyCurrency(const QList<QWidget *> &edits)
{
    const int decimals = qiro::CurrentSessionValues()->HomeCurrencyDecimals();
    const QString format = AmountDisplayFormat(decimals);
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
        // An edit tagged -1 keeps its own decimals and format.
        if (ControlTag(*it) == -1)
            continue;
        (*it)->setProperty("DecimalPlaces", decimals);
        (*it)->setProperty("DisplayFormat", format);
    }
}

} // namespace

// Reaches the currency edits at any depth, whatever kind of widget they sit in.
void ApplyCurrencyEditFormat(QWidget *window)
{
    QList<QWidget *> edits;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->inherits("TZCurrencyEdit"))
            edits.append(widget);
    cthApplyCurrency(edits);
}

// Unlike ApplyCurrencyEditFormat, this goes down only through what cthIsContainer accepts, so an
// edit inside another kind of widget is not reached. Each level formats its own edits, after those
// of the containers below it.
void ApplyCurrencyEditFormatDeep(QWidget *container)
{
    QList<QWidget *> edits;
    for (QWidget *child : cthChildren(container)) {
        if (child->inherits("TZCurrencyEdit"))
            edits.append(child);
        else if (cthIsContainer(child))
            ApplyCurrencyEditFormatDeep(child);
    }
    cthApplyCurrency(edits);
}

// A combo edit that already has a valid custom value keeps it; the others get 0.
void InitComboEditValues(QWidget *window)
{
    for (TZComboEdit *edit : window->findChildren<TZComboEdit *>())
        if (!edit->CustomValue().isValid())
            edit->SetCustomValue(0);
}

// Removes at most one character per call, which is enough after a keystroke: "12x" becomes "12",
// but a pasted "1a2b" becomes "12b". Only 0 to 9 count as digits.
void DeleteFirstNonDigit(QLineEdit *edit)
{
    const QString text = edit->text();
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) {
            // setText moves the caret to the end, so its place is taken first and put back,
            // limited to the shorter text: after "123x" it is min(4, 3) = 3.
            const int caret = edit->cursorPosition();
            edit->setText(text.left(i) + text.mid(i + 1));
            edit->setCursorPosition(qMin(caret, int(edit->text().size())));
            return;
        }
    }
}

// Moves on to the city once the caret stands behind the last digit of a full postcode, the fourth
// for HU and the fifth for CZ and SK. The stray character has to go first: "123x" with the caret
// at 4 would otherwise count as complete, while the cleaned "123" leaves it at 3.
void PostcodeTyped(QLineEdit *postcode, QWidget *city, const QString &localityIso)
{
    DeleteFirstNonDigit(postcode);
    const int at = postcode->cursorPosition();
    if ((localityIso == QLatin1String("HU") && at == 4) ||
        ((localityIso == QLatin1String("CZ") || localityIso == QLatin1String("SK")) && at == 5))
        city->setFocus();
}

namespace {

// Makes the Delete key choose the first entry of a combo box. Returning true consumes the key, so
// the box does not handle it as well; other events and other kinds of object pass through.
class TClearOnDelete : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
            if (auto *box = qobject_cast<QComboBox *>(watched)) {
                box->setCurrentIndex(0);
                return true;
            }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ClearOnDelete(QObject *owner, std::initializer_list<QComboBox *> boxes)
{
    // One filter serves all the boxes and belongs to owner, so the key works for as long as owner
    // lives. Qt drops a destroyed filter from the objects it watched.
    auto *filter = new TClearOnDelete(owner);
    for (QComboBox *b : boxes)
        b->installEventFilter(filter);
}

// 0 is unchecked, 1 checked, and every other number partially checked. GetCheckBoxState gives -1
// for that third state, so a 5 set here is read back as -1.
void SetCheckBoxState(int state, QCheckBox *box)
{
    if (state != 0 && state != 1)
        box->setTristate(true);
    box->setCheckState(state == 0 ? Qt::Unchecked : (state == 1 ? Qt::Checked : Qt::PartiallyChecked));
}

int GetCheckBoxState(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    default:
        return -1;
    }
}

// Case does not matter. A text other than Y or N, the empty one included, means "no answer" on a
// tristate box and unchecked on a two-state box.
void CheckBoxFromYN(QCheckBox *box, const QString &text)
{
    const QString upper = text.toUpper();
    if (upper == QLatin1String("Y"))
        box->setCheckState(Qt::Checked);
    else if (upper == QLatin1String("N"))
        box->setCheckState(Qt::Unchecked);
    else
        box->setCheckState(box->isTristate() ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Only a tristate box gives "N", since only there does unchecked differ from no answer. On a
// two-state box an unchecked state gives a blank or an empty text, so an "N" loaded by
// CheckBoxFromYN is not written back as "N".
QString CheckBoxToYN(const QCheckBox *box, bool blankWhenUnchecked)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return QStringLiteral("Y");
    case Qt::PartiallyChecked:
        return QString();
    default:
        if (box->isTristate())
            return QStringLiteral("N");
        return blankWhenUnchecked ? QStringLiteral(" ") : QString();
    }
}

void SplitFourLines(const QString &text, QLineEdit *line1, QLineEdit *line2, QLineEdit *line3, QLineEdit *line4)
{
    // An empty text leaves the edits untouched, and so do missing lines: with two lines, the third
    // and fourth edit keep what they held.
    if (text.isEmpty())
        return;
    QString normalised = text;
    // The pair has to be replaced before the single carriage return, or each pair would become two
    // breaks with an empty line between them.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    // A closing line break ends the last line and does not open a new one, so one empty line at
    // the end is dropped.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QLineEdit *edits[] = {line1, line2, line3, line4};
    for (int i = 0; i < 4 && i < lines.size(); ++i)
        if (edits[i])
            edits[i]->setText(lines[i]);
}

void TrimMemoLines(TZMemo *memo)
{
    const int max = memo->MaxLine();
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    // A limit of 0 or less means none. A text within the limit is not set again, because
    // setPlainText resets the caret and the undo history.
    if (max <= 0 || lines.size() <= max)
        return;
    lines = lines.mid(0, max);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

TZEdit *FindEditByName(QWidget *container, const QString &name)
{
    for (TZEdit *edit : container->findChildren<TZEdit *>(QString(), Qt::FindDirectChildrenOnly))
        if (edit->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return edit;
    return nullptr;
}

// Part k goes to the edit named prefix plus k, counted from 1: with the prefix "edit" the second
// part lands in "edit2". A number without an edit is skipped and its part dropped, without
// shifting the later ones. Filled edits are also enabled unless keepDisabled is set.
void FillNumberedEdits(QWidget *container, const QString &commaText, const QString &prefix, bool keepDisabled)
{
    const QStringList parts = SplitToNewList(commaText, QStringLiteral(","));
    for (int k = 1; k <= parts.size(); ++k) {
        TZEdit *edit = FindEditByName(container, prefix + QString::number(k));
        if (!edit)
            continue;
        edit->setText(parts[k - 1]);
        if (!keepDisabled)
            edit->SetSoftDisabled(false);
    }
}

void SoftDisableNumberedEdits(QWidget *container, const QString &prefix, int count)
{
    // Counting starts at 2, so the first edit stays as it is: a count of 3 disables numbers 2 and
    // 3.
    for (int k = 2; k <= count; ++k)
        if (TZEdit *edit = FindEditByName(container, prefix + QString::number(k)))
            edit->SetSoftDisabled(true);
}

// Climbs from the control to its window and asks each step for isHidden, its own flag. isVisible
// would not do, as it is false for everything on a tab behind the front one.
bool ShownOnItsWindow(const QWidget *control)
{
    for (const QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        // The pages behind the one in front are hidden by their stack, not by the installation.
        if (qobject_cast<const QStackedWidget *>(parent)) {
            // A tab page is a child of the tab widget's internal stack, so the tab widget is two
            // levels up. A page whose tab is hidden counts as not shown; a page of a bare stack
            // passes.
            if (const auto *pages = qobject_cast<const QTabWidget *>(parent->parentWidget())) {
                const int index = pages->indexOf(const_cast<QWidget *>(w));
                if (index >= 0 && !pages->isTabVisible(index))
                    return false;
            }
            continue;
        }
        if (w->isHidden())
            return false;
    }
    // A null control never enters the loop and counts as not shown.
    return control != nullptr;
}

// A field counts where its window shows it on one of its pages; a window not shown has
// none to check.
static bool cthFieldShown(const QWidget *control)
{
    return control->window()->isVisible() && ShownOnItsWindow(control);
}

// Level 1 clears both flags, 2 sets recommended and 3 required. Clearing wins over force, and a
// code of blanks alone counts as required. Nothing happens for an empty code, a tag of -1 or a
// field that is not shown.
void ApplyRequiredSetting(QWidget *control, const QString &code, bool clear, bool force)
{
    if (!control || ControlTag(control) == -1 || code.isEmpty() || !cthFieldShown(control))
        return;
    int level = 0;
    if (clear)
        level = 1;
    else if (force || code.trimmed().isEmpty())
        level = 3;
    else
        level = qiro::CurrentSessionValues()->SysParamInt(code);
    bool known = false;
    for (const char *className : kCthRequiredClasses)
        known = known || control->inherits(className);
    // The marker is asked for only when the control is of a listed class; without one there is
    // nothing to set.
    TZCustomRequiredField *marker = known ? GetRequiredField(control) : nullptr;
    if (!marker)
        return;
    // Both flags are toggled first so that each write reaches the marker as a change.
    marker->SetRequired(!marker->Required());
    marker->SetRecommended(!marker->Recommended());
    marker->SetRequired(level == 3);
    marker->SetRecommended(level == 2);
    control->update();
}

void CheckRequiredValue(QStringList &recommended, QStringList &required, const QString &caption,
                        const QString &code, QList<QWidget *> *controlList, QWidget *control, const QVariant &value)
{
    // The control may be null: the value is then judged alone, with no test of whether a field is
    // shown, and only the caption is collected.
    if ((control && !cthFieldShown(control)) || !cthIsEmptyValue(value))
        return;
    cthAddCaption(recommended, required, caption, code, controlList, control);
}

void CheckRequiredLookup(QStringList &recommended, QStringList &required, const QString &caption,
                         const QString &code, QList<QWidget *> *controlList, TZDBLookupControl *lookup)
{
    // A lookup is empty when its key equals its own NullValue, so each control settles what empty
    // means and cthIsEmptyValue is not used.
    if (!lookup || !qiro::LookupVariantsEqual(lookup->KeyValue(), lookup->NullValue()))
        return;
    cthAddCaption(recommended, required, caption, code, controlList, lookup);
}

// The caption comes from the label in the same window whose buddy is the field, the link
// TCaptionedGrid sets up. Without such a label the result is empty, which ReportEmptyRequiredField
// allows for.
QString FieldCaption(const QWidget *field)
{
    if (!field || !field->window())
        return {};
    for (const QLabel *label : field->window()->findChildren<QLabel *>()) {
        if (label->buddy() != field)
            continue;
        QString caption = label->text();
        caption.remove(u'&');
        // Trimming on both sides of the colon loop lets "&Name : " come out as "Name": the first
        // trim brings the colon to the end, the second removes the blank that stood before it.
        caption = caption.trimmed();
        while (caption.endsWith(u':'))
            caption.chop(1);
        return caption.trimmed();
    }
    return {};
}

void GoToField(QWidget *field)
{
    if (!field)
        return;
    // From the outermost page in: a tab page hidden behind another is brought forward.
    QList<QWidget *> chain;
    for (QWidget *w = field; w && !w->isWindow(); w = w->parentWidget())
        chain.prepend(w);
    for (QWidget *w : chain) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!stack)
            continue;
        // A tab page also has a stack as its parent. It is chosen through the tab widget, so that
        // the tab bar and the page shown stay in step.
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
    // Asked only after the pages have been raised, since a field on a page behind is not visible
    // before that.
    if (CanFocusExt(field))
        field->setFocus(Qt::OtherFocusReason);
    // Scroll areas may be nested, so each one around the field is scrolled, from the innermost
    // out.
    for (QWidget *w = field->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(field);
}

// True lets the caller go on. On false the user has already been told and taken to the first field
// found empty, so the caller only has to stop.
bool RequiredFieldsFilled(QWidget *container)
{
    QWidget *empty = FindEmptyRequiredControl(container);
    if (!empty)
        return true;
    ReportEmptyRequiredField(empty);
    return false;
}

void ReportEmptyRequiredField(QWidget *empty)
{
    // Without the database language store (or the id in it) the message must still say
    // what is wrong, never come up empty; it names the field, which the user is taken to.
    QString message =
        qiro::CurrentSessionValues()->DbLangText(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!"));
    const QString caption = FieldCaption(empty);
    if (!caption.isEmpty())
        message += u'\n' + caption;
    AppMessageDlg(message, mtCustom, mbOK);
    GoToField(empty);
}

void PlaceFormInWorkArea(QWidget *window, int mode, double heightFraction, double widthFraction)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The fractions apply to the screen area left free by panels and are cut to whole pixels: 0.5
    // of 1079 gives 539.
    const int h = int(heightFraction * area.height());
    const int w = int(widthFraction * area.width());
    switch (mode) {
    case 2:
        window->setGeometry(area.left(), area.top(), area.width(), h);
        break;
    case 3:
        window->resize(area.width(), h);
        window->move(area.left(), area.height() - window->height());
        break;
    case 4:
        window->setGeometry(area.left(), area.top(), w, area.height());
        break;
    case 5:
        // The window is moved right by its own width, so with a fraction of 0.5 modes 4 and 5
        // stand side by side.
        window->setGeometry(area.left() + w, area.top(), w, area.height());
        break;
    case 8:
        window->resize(w, h);
        window->move(area.left(), area.height() - window->height());
        break;
    case 9:
        window->resize(w, h);
        window->move(area.left() + w, area.height() - window->height());
        break;
    default:
        break;
    }
}

// Serves as a mark and not as paint: given this colour, HighlightDifferences returns the names and
// leaves the controls' colours alone.
QColor CompareOnlyColor()
{
    return QColor::fromRgba(0x20000000);
}

// Pairs the children of both containers by object name and returns the names from the first side
// whose values differ, those in nested containers included. A control without a partner, or of a
// class cthCompareValue does not read, is passed over.
QStringList HighlightDifferences(QWidget *a, QWidget *b, const QColor &colour)
{
    QStringList names;
    const bool compareOnly = colour == CompareOnlyColor();
    try {
        for (QWidget *x : cthChildren(a)) {
            QWidget *y = cthChildNamed(b, x->objectName());
            if (!y)
                continue;
            if (cthIsContainer(x) && !qobject_cast<TZDBLookupControl *>(x))
                names += HighlightDifferences(x, y, colour);
            if (ControlTag(x) == -1)
                continue;
            const std::optional<QVariant> vx = cthCompareValue(x);
            const std::optional<QVariant> vy = cthCompareValue(y);
            if (!vx || !vy)
                continue;
            const bool same = qobject_cast<TZDBLookupControl *>(x) ? qiro::LookupVariantsEqual(*vx, *vy) : *vx == *vy;
            if (same)
                continue;
            names.append(x->objectName());
            if (!compareOnly) {
                cthPaint(x, colour);
                cthPaint(y, colour);
            }
        }
        // At this point names also holds what the nested containers reported, so a tab sheet is
        // coloured for a difference at any depth below it.
        if (!compareOnly && !names.isEmpty() && a->inherits("TZTabSheet") && b->inherits("TZTabSheet")) {
            cthPaint(a, colour);
            cthPaint(b, colour);
        }
    } catch (...) {
        return {};
    }
    return names;
}

void RestoreHighlightColors(QWidget *container, const QColor &colour)
{
    try {
        for (QWidget *child : cthChildren(container)) {
            if (cthIsContainer(child))
                RestoreHighlightColors(child, colour);
            // Leaves out what HighlightDifferences does not paint: controls tagged -1 and those
            // without a comparable value, except tab sheets, which it paints as a whole.
            if (ControlTag(child) == -1 || (!cthCompareValue(child) && !child->inherits("TZTabSheet")))
                continue;
            // Only a control that still shows the highlight and has a saved colour is put back;
            // one that was given another colour since then keeps it.
            if (cthColourOf(child) != colour || !child->property("HighlightSavedColor").isValid())
                continue;
            QPalette palette = child->palette();
            palette.setColor(child->backgroundRole(), child->property("HighlightSavedColor").value<QColor>());
            child->setPalette(palette);
        }
    } catch (...) {
    }
}

void SetLeastFieldWidth(QWidget *field, int characters)
{
    if (!qobject_cast<QLineEdit *>(field) && !qobject_cast<QComboBox *>(field))
        return;
    // The minimum is only ever raised: 10 characters of 7 pixels ask for 70, but a minimum of 90
    // already set stays.
    field->setMinimumWidth(std::max({field->minimumWidth(), field->minimumSizeHint().width(),
                                     field->fontMetrics().averageCharWidth() * characters}));
}
