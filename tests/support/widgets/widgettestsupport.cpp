/*
 * Drives widgets as a user would and reads back what they show. Message dialogs are caught by a
 * hook that MessageDialogRecorder installs for its lifetime, and other modal windows go to
 * answerers built on detail::ModalAnswer. The input helpers send Qt key, mouse and wheel events to
 * the widget they are given, so typing into a dialog may first need showAndActivate. The remaining
 * functions measure labels, table cells and drawn text and report what is unlabelled or cut.
 */
#include "widgets/widgettestsupport.h"

#include "controls/controlhelpers.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>

namespace qiro::test {

// The hook keeps a pointer to this recorder and replaces the one set before, which the destructor
// puts back. Nested recorders therefore have to end in the reverse order of their creation, or the
// hook of one already gone would be set again.
MessageDialogRecorder::MessageDialogRecorder(std::optional<int> defaultAnswer) : m_default(defaultAnswer)
{
    m_previous = qiro::SetMessageDialogHook([this](const qiro::MessageDialogRecord &r) -> std::optional<int> {
        Record record{r.DlgType, r.Buttons, r.Caption, r.Message, {}, {}, {}};
        if (r.Form) {
            for (QPushButton *button : r.Form->findChildren<QPushButton *>())
                record.ButtonCaptions.append(button->text());
            if (r.Form->DefaultButtonWidget())
                record.DefaultButton = r.Form->DefaultButtonWidget()->objectName();
            if (r.Form->CancelButtonWidget())
                record.CancelButton = r.Form->CancelButtonWidget()->objectName();
        }
        m_records.append(record);
        // Queued answers go out in the order given, one to a dialog: with one queued, the first
        // dialog takes it and the second gets the default.
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return m_default;
    });
}

MessageDialogRecorder::~MessageDialogRecorder()
{
    qiro::SetMessageDialogHook(m_previous);
}

QStringList MessageDialogRecorder::messages() const
{
    QStringList result;
    for (const Record &r : m_records)
        result.append(r.Message);
    return result;
}

ModalAnswerer::ModalAnswerer(std::function<void(QWidget *)> action, int timeoutMs)
    : detail::ModalAnswer([](QWidget *modal) { return modal; }, std::move(action), timeoutMs)
{
}

// Without a parent the caller owns the answerer. A modal window that is no QDialog has no result
// to set, so it is closed and result goes unused.
ModalAnswerer *answerNextModal(int result, QObject *parent)
{
    auto *answerer = new ModalAnswerer([result](QWidget *modal) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(result);
        else
            modal->close();
    });
    answerer->setParent(parent);
    return answerer;
}

// When the button is missing a dialog is rejected. Another kind of window is left open, which
// ModalAnswer reports as a failure.
ModalAnswerer *clickInNextModal(const QString &buttonName, QObject *parent)
{
    auto *answerer = new ModalAnswerer([buttonName](QWidget *modal) {
        if (auto *button = modal->findChild<QPushButton *>(buttonName))
            button->click();
        else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
    answerer->setParent(parent);
    return answerer;
}

namespace {

// Qt's key codes for Latin-1 characters equal the code of the capital: é (0xE9) becomes 0xC9,
// which is Qt::Key_Eacute. The capital of ő is U+0150, outside the ranges, so it goes as
// Key_unknown.
Qt::Key keyOf(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= 0x20 && u <= 0x7e) ||
        (u >= 0xc0 && u <= 0xff))
        return Qt::Key(u);
    return Qt::Key_unknown;
}

} // namespace

// The character travels as the event's text beside the key code, so a line edit inserts ő even
// though its key is unknown.
void typeText(QWidget *widget, const QString &text, Qt::KeyboardModifiers modifiers)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, keyOf(c), QString(c), modifiers);
}

void pressKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
}

// An empty text erases nothing: the old content is left selected.
void typeOver(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    typeText(field, text);
}

// Asks chosen() after each key, so a choice taken at the second letter of five leaves three
// untyped. An empty text returns false without asking.
bool typeUntilChosen(QWidget *field, const QString &text, const std::function<bool()> &chosen)
{
    field->setFocus();
    for (const QChar c : text) {
        typeText(field, QString(c));
        if (chosen())
            return true;
    }
    return false;
}

// QPoint(0, 0) is a null point and means the middle, so the top left corner pixel can't be clicked
// through pos.
void click(QWidget *widget, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, pos.isNull() ? widget->rect().center() : pos);
}

void wheelAt(QWidget *window, QPoint at, int steps)
{
    QWidget *under = window->childAt(at);
    if (!under)
        under = window;
    const QPointF local = under->mapFrom(window, QPointF(at));
    // One notch is 120 units, and turning toward the user is negative: steps = 3 gives an angle of
    // -360.
    QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // QApplication::notify offers a wheel event that the control ignores to its parents in turn.
    qApp->notify(under, &wheel);
}

// TypedOver relies on the field itself to overwrite what stands after the cursor, since nothing is
// selected. The other two ways replace the selected text, and Pasted leaves the date on the
// clipboard.
void enterDate(QWidget *field, const QString &date, DateEntry how)
{
    // The click lands on the text, as the user's does (not on the field's frame).
    auto *text = field->findChild<QLineEdit *>();
    click(text ? static_cast<QWidget *>(text) : field);
    if (how == DateEntry::TypedOver) {
        pressKey(field, Qt::Key_Home);
        typeText(field, date);
        return;
    }
    pressKey(field, Qt::Key_A, Qt::ControlModifier);
    if (how == DateEntry::DigitsOnly) {
        typeText(field, QString(date).remove(u'.'));
        return;
    }
    QGuiApplication::clipboard()->setText(date);
    pressKey(field, Qt::Key_V, Qt::ControlModifier);
}

// Menu rows are no widgets of their own, so the menu gets the click, at the middle of the action's
// rectangle.
void clickMenuItem(QMenu *menu, QAction *action, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(menu, Qt::LeftButton, modifiers, menu->actionGeometry(action).center());
}

// The wait for exposure may take the whole timeout and each wait for activation half of it: with
// 5000 ms a failing call can last about 10 seconds.
bool showAndActivate(QWidget *widget, int timeoutMs)
{
    QWidget *window = widget->window();
    window->show();
    if (!QTest::qWaitForWindowExposed(window, timeoutMs))
        return false;
    const auto active = [window] { return window->isActiveWindow(); };
    if (active())
        return true;
    // The widget's own activation, never the platform window's: a dialog's window counts as
    // active as soon as the window under it is (a transient window is active with its
    // parent), and typing or moving the focus in a dialog that is not the active window
    // leaves no field and opens no chooser.
    window->activateWindow();
    if (QTest::qWaitFor(active, timeoutMs / 2))
        return true;
    // The offscreen platform does not always activate a dialog over another modal window on
    // its request; a person's click on it would.
    QApplication::setActiveWindow(window);
    return QTest::qWaitFor(active, timeoutMs / 2);
}

QString RequiredRefusal(const QWidget *field)
{
    const QString caption = FieldCaption(field);
    return QStringLiteral("Kérem, töltse ki a kötelező mezőket!") + (caption.isEmpty() ? QString() : u'\n' + caption);
}

// A visible label with text that names the field its buddy settles it at once. Otherwise the
// nearest such label on the row to the left is looked for, and then any other input between the
// two.
bool StandsLabelled(QWidget *window, const QWidget *field)
{
    // In the window's coordinates: a label of another row's layout still stands beside it.
    const auto rectOf = [window](const QWidget *w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    const QRect box = rectOf(field);
    // On the row means that the vertical centre lies within the field's height: for a field from y
    // 40 to 60, a label centred at 50 counts and one at 65 does not.
    const auto onRowLeft = [&](const QRect &at) {
        return at.right() <= box.left() && at.center().y() >= box.top() && at.center().y() <= box.bottom();
    };
    // The nearest label to its left is its own only when no other field stands between.
    const QLabel *nearest = nullptr;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty())
            continue;
        if (label->buddy() == field)
            return true;
        if (onRowLeft(rectOf(label)) && (!nearest || rectOf(label).right() > rectOf(nearest).right()))
            nearest = label;
    }
    if (!nearest)
        return false;
    const int from = rectOf(nearest).right();
    for (const QWidget *other : window->findChildren<QWidget *>()) {
        // Editable combo boxes and spin boxes hold a line edit of their own, so inputs inside the
        // field, or around it, are not taken for neighbours.
        const bool input = qobject_cast<const QLineEdit *>(other) || qobject_cast<const QComboBox *>(other) ||
                           qobject_cast<const QAbstractSpinBox *>(other);
        if (!input || other == field || !other->isVisibleTo(window) || field->isAncestorOf(other) ||
            other->isAncestorOf(field))
            continue;
        const QRect at = rectOf(other);
        // With a label ending at x 100, an input from 110 to 180 and the field at 200, the label
        // belongs to that input.
        if (onRowLeft(at) && at.left() >= from)
            return false;
    }
    return true;
}

QStringList UnlabelledLists(QWidget *window)
{
    QStringList found;
    for (QComboBox *list : window->findChildren<QComboBox *>())
        if (list->isVisibleTo(window) && !StandsLabelled(window, list))
            found << list->objectName();
    return found;
}

QStringList CutCells(const QTableView *view, const QList<int> &columns)
{
    QStringList cut;
    const QAbstractItemModel *model = view->model();
    // A cell's text stands inside the focus frame's margin and a pixel more on either side.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
    for (int column : columns)
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            // A font the model gives for the cell, such as a bold one, changes the width, so it
            // goes before the view's.
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
            const int needed = metrics.horizontalAdvance(text) + margins;
            if (needed > view->columnWidth(column))
                cut << QStringLiteral("%1 in %2: %3 > %4").arg(text).arg(column).arg(needed).arg(view->columnWidth(column));
        }
    return cut;
}

namespace {

// The number of rows of an image that lie between its first and last row of ink: a pixel
// darker than the background by more than a faint edge.
int inkRows(const QImage &image, const QColor &background)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(background.rgb()) - 24) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    // Blank rows between an accent and its letter are counted too: ink from row 5 to row 18 makes
    // 14. An image without ink gives 0.
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

int LabelInkRows(QLabel *label)
{
    return inkRows(label->grab().toImage(), label->palette().color(label->backgroundRole()));
}

int FreeInkRows(const QLabel *label)
{
    const QFontMetrics fm(label->font());
    const QColor background = label->palette().color(label->backgroundRole());
    // With the baseline at half of four font heights, accents and descenders have about two
    // heights of room each, and 4 pixels are free on either side.
    QImage free(fm.horizontalAdvance(label->text()) + 8, 4 * fm.height(), QImage::Format_RGB32);
    free.fill(background);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&free);
        p.setFont(label->font());
        p.setPen(label->palette().color(label->foregroundRole()));
        p.drawText(4, 2 * fm.height(), label->text());
    }
    return inkRows(free, background);
}

ShowCatcher::ShowCatcher(const QString &objectName) : m_name(objectName)
{
    // A filter on the application object sees the events of the widgets before they do, including
    // those created later.
    QCoreApplication::instance()->installEventFilter(this);
}

ShowCatcher::~ShowCatcher()
{
    // The application may already be gone when a catcher outlives it.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool ShowCatcher::eventFilter(QObject *watched, QEvent *event)
{
    // Showing the same widget again counts again. The event is only watched and goes on to its
    // widget.
    if (event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == m_name)
        ++m_shown;
    return QObject::eventFilter(watched, event);
}

} // namespace qiro::test
