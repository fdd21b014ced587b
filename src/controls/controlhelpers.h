#pragma once
// Routines of the edit windows that work on their controls: soft enabling, currency
// formats, "Y"/"N" check boxes, required and recommended fields by system parameter,
// the required-field check before saving, comparing two copies of a window and
// placing a window in a part of the screen.
//
// A control whose dynamic property "Tag" is -1 is left out of every routine here that
// walks a window's controls.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QWidget;
class TZDBLookupControl;
class TZEdit;
class TZMemo;

// A single-line field (a line edit or a combo box) laid out beside others keeps room
// for `characters` average characters, never less than it asks for itself; other
// controls are left as they are.
void SetLeastFieldWidth(QWidget *field, int characters);

// The control's Tag (0 when it has none).
int ControlTag(const QObject *control);

// With SoftDisabledAutoControl: false leaves the control alone, true sets SoftDisabled
// (or Enabled without it); a control without the switch gets Enabled. Unchanged values
// are not written.
void SoftEnableControl(bool enabled, QWidget *control);
// Walks the direct children: containers recursively (unless their own switch is off),
// labels and grids skipped, the rest through SoftEnableControl.
void SoftEnableChildren(bool enabled, QWidget *container);
void SetChildrenVisible(bool visible, QWidget *container);
void SetPanelEnabled(bool enabled, QWidget *panel);
// Shows the controls when the user has at least one of the rights, else hides them;
// nothing when either list is empty.
void ShowControlsByRights(const QList<QWidget *> &controls, const QStringList &rightNames);
int CountVisibleTabs(const QTabWidget *pages);
// An index beyond the last tab, or a hidden tab, activates tab 0.
void SelectTabIfVisible(QTabWidget *pages, int index);

// Currency edits get the home currency's decimals and display format.
void ApplyCurrencyEditFormat(QWidget *window);
void ApplyCurrencyEditFormatDeep(QWidget *container);
// Combo edits without a custom value get the integer 0.
void InitComboEditValues(QWidget *window);
// Removes the first character that is not a digit, keeping the caret where it was.
void DeleteFirstNonDigit(QLineEdit *edit);
// A home postcode as it is typed: digits only; with the caret at its full length (4 in
// Hungary, 5 in the Czech and Slovak Republics) the focus moves on to the city.
void PostcodeTyped(QLineEdit *postcode, QWidget *city, const QString &localityIso);
// Delete in any of the boxes (a list's filters) empties it: its first, empty entry.
void ClearOnDelete(QObject *owner, std::initializer_list<QComboBox *> boxes);
// 0 unchecked, 1 checked, anything else grayed; the reader gives -1 for grayed.
void SetCheckBoxState(int state, QCheckBox *box);
int GetCheckBoxState(const QCheckBox *box);
void CheckBoxFromYN(QCheckBox *box, const QString &text);
QString CheckBoxToYN(const QCheckBox *box, bool blankWhenUnchecked);
// Lines 1 to 4 of the text into the four edits; edits without a line keep their text.
void SplitFourLines(const QString &text, QLineEdit *line1, QLineEdit *line2, QLineEdit *line3, QLineEdit *line4);
// Keeps only as many leading lines as the memo's MaxLine allows.
void TrimMemoLines(TZMemo *memo);
TZEdit *FindEditByName(QWidget *container, const QString &name);
// Part k (from 1) of the comma text into the edit named prefix + k; its SoftDisabled
// is cleared unless keepDisabled.
void FillNumberedEdits(QWidget *container, const QString &commaText, const QString &prefix, bool keepDisabled);
// Soft-disables the edits prefix + 2 .. prefix + count.
void SoftDisableNumberedEdits(QWidget *container, const QString &prefix, int count);

// The control stands on its window as the installation set it up: neither it nor a
// container around it is hidden, whichever page of a tab widget is in front (a hidden tab
// hides its page). A window not shown counts as showing every control it would show.
bool ShownOnItsWindow(const QWidget *control);

// Level 1 with clear, 3 with force or an empty code, else the system parameter:
// 3 makes the field required, 2 recommended. Hidden controls and empty codes are left alone.
void ApplyRequiredSetting(QWidget *control, const QString &code, bool clear, bool force);
// An empty value adds the caption (without '&') to the recommended (level 2) or
// required (level 3, or no code) list, and the control to controlList.
void CheckRequiredValue(QStringList &recommended, QStringList &required, const QString &caption,
                        const QString &code, QList<QWidget *> *controlList, QWidget *control, const QVariant &value);
// The lookup counts as empty when its key value equals its NullValue.
void CheckRequiredLookup(QStringList &recommended, QStringList &required, const QString &caption,
                         const QString &code, QList<QWidget *> *controlList, TZDBLookupControl *lookup);
// The first empty required field inside the container: message 1004548 naming the field,
// the field shown and focused, false.
bool RequiredFieldsFilled(QWidget *container);
// The required-fields message naming the empty field, then the field is gone to.
void ReportEmptyRequiredField(QWidget *empty);
// The caption a user reads beside the field (its label's text without '&' and ':'), or
// empty when no label names it.
QString FieldCaption(const QWidget *field);
// Takes the user to the field a refusal names: the pages it stands on are shown, the
// scroll areas it sits in scroll it into view and, where it takes the focus, it gets it.
void GoToField(QWidget *field);

// Modes 2 (top band), 3 (bottom band), 4 (left band), 5 (right), 8 (bottom left),
// 9 (bottom right) of the screen's work area; any other mode changes nothing.
void PlaceFormInWorkArea(QWidget *window, int mode, double heightFraction, double widthFraction);
// The names of the controls of a whose values differ from the controls of the same
// name in b; both are painted in colour unless it is CompareOnlyColor().
QStringList HighlightDifferences(QWidget *a, QWidget *b, const QColor &colour);
void RestoreHighlightColors(QWidget *container, const QColor &colour);
// The colour that asks HighlightDifferences to paint nothing.
QColor CompareOnlyColor();
