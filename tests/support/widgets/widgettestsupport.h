#pragma once
// Widget test helpers. No dialog may block a test: program message dialogs are
// answered through the dialog hook (MessageDialogRecorder); any other modal window
// is answered from a timer that finds QApplication::activeModalWidget().

#include "controls/zmessagedlg.h"
#include "widgets/modalanswer.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QWidget;

class QTableView;

namespace qiro::test {

// Records every program message dialog while it exists and answers it without
// showing it: with the next queued answer, else the default answer. A default of
// nothing lets the dialog show (for a ModalAnswerer to handle).
class MessageDialogRecorder
{
public:
    struct Record
    {
        TMsgDlgType DlgType;
        TMsgDlgButtons Buttons;
        QString Caption;
        QString Message;
        QStringList ButtonCaptions; // in the order shown
        QString DefaultButton;      // object name ("Yes", "OK" ...), empty for none
        QString CancelButton;
    };

    explicit MessageDialogRecorder(std::optional<int> defaultAnswer = mrOk);
    ~MessageDialogRecorder();
    MessageDialogRecorder(const MessageDialogRecorder &) = delete;
    MessageDialogRecorder &operator=(const MessageDialogRecorder &) = delete;

    void answerNext(int modalResult) { m_answers.append(modalResult); }
    void setDefaultAnswer(std::optional<int> answer) { m_default = answer; }
    const QList<Record> &records() const { return m_records; }
    QStringList messages() const;
    // Forgets what was shown so far (messages() returns a copy; clearing that changes nothing).
    void clear() { m_records.clear(); }

private:
    QList<Record> m_records;
    QList<int> m_answers;
    std::optional<int> m_default;
    qiro::MessageDialogHook m_previous;
};

// Runs action once on the next modal widget, whatever its class (OnModal<T>, in
// widgets/onmodal.h, waits for a window of one class). Gives up after timeoutMs; like
// OnModal it fails the case and closes the window, never hangs, when a window stands
// unanswered or its answer leaves it open (detail::ModalAnswer).
class ModalAnswerer : public detail::ModalAnswer
{
public:
    explicit ModalAnswerer(std::function<void(QWidget *modal)> action, int timeoutMs = 5000);
};

// Ends the next modal dialog with done(result).
ModalAnswerer *answerNextModal(int result, QObject *parent = nullptr);
// Clicks the button with this object name in the next modal dialog.
ModalAnswerer *clickInNextModal(const QString &buttonName, QObject *parent = nullptr);

// Types each character of text into widget as one key press with that text
// (characters outside Latin-1 letters and digits go as Qt::Key_unknown).
void typeText(QWidget *widget, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void pressKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Focuses the field, selects what it holds with Ctrl+A and types text over it, as a user does.
void typeOver(QWidget *field, const QString &text);
// Focuses the field and types text into it key by key until chosen() tells that a choice
// was taken: a partner field opens its chooser after its first letters (auto_cussearch_char),
// active window or not, and the letters typed on after the choice would go into the name it
// wrote. Whether the choice was taken.
bool typeUntilChosen(QWidget *field, const QString &text, const std::function<bool()> &chosen);
// A left click in the middle of widget (or at pos).
void click(QWidget *widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint pos = QPoint());
// Turns the mouse wheel by steps notches (positive: down, toward the user) with the pointer
// at the point of window, as the platform delivers it: to the control under the pointer,
// from where what that control does not take goes on to what it stands in.
void wheelAt(QWidget *window, QPoint at, int steps);
// A left click on the action's row of an open menu.
void clickMenuItem(QMenu *menu, QAction *action, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// How a user puts a date into a date field after clicking into it: typed key by key over
// the date shown from the field's start, dots and all; its digits alone typed over the whole
// text selected; or pasted whole over it.
enum class DateEntry
{
    TypedOver,
    DigitsOnly,
    Pasted
};
void enterDate(QWidget *field, const QString &date, DateEntry how);
// Shows the widget's window, activates it and waits until it is exposed and is the active
// window itself: the one wait of a case whose typing or focus moves need the active window
// (QTest::qWaitForWindowActive takes a dialog for active while the window under it is).
bool showAndActivate(QWidget *widget, int timeoutMs = 5000);

// The refusal of an empty required field as the windows tell it: the message, then the
// caption the field stands under.
QString RequiredRefusal(const QWidget *field);

// The cells of the given columns (all rows) whose text does not fit its column: the text
// in the cell's font, with the item view's text margins and the grid line, wider than the
// column ("T41-2055516-ALPIN in 2: 121 > 78"). Empty when every value shows whole.
QStringList CutCells(const QTableView *view, const QList<int> &columns);

// The object names of the drop-down lists window shows with no label: no label on their
// row to their left and none naming them its buddy. Empty when every list is labelled.
QStringList UnlabelledLists(QWidget *window);
// Whether field, shown in window, has a label shown beside it so: on its row to its left,
// or naming it its buddy.
bool StandsLabelled(QWidget *window, const QWidget *field);

// How many rows of ink a label's text shows: as the label draws it in its rect, and as the
// text takes drawn in the label's font on a page of its own. A label that cuts its text
// (the accents of its capitals above its rect) shows fewer rows than the free text takes.
int LabelInkRows(QLabel *label);
int FreeInkRows(const QLabel *label);

// Counts the widgets of an object name that are shown while it lives (it watches the whole
// application), so that a test reads the showing of a window that closes itself by time
// without waiting for it.
class ShowCatcher : public QObject
{
public:
    explicit ShowCatcher(const QString &objectName);
    ~ShowCatcher() override;
    int shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_name;
    int m_shown = 0;
};

} // namespace qiro::test
