#pragma once
// Small routines the files of the repair-order window share: texts by id, the session's
// calls, dataset fields and the date editors' texts.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <initializer_list>
#include <utility>

class QComboBox;
class QGridLayout;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QWidget;
class TZButton;
class TZCheckBox;
class TZCustomNumEdit;
class TDataSet;
class TZDBLookupComboBox;
class TZDateEdit;
class TZRpcClientDBStoredProc;
class TDataSource;
class TZcxGridDBTableView;
class Tdata_mod;

namespace qiro::repairorder {

QString WfText(int id, const char *defaultText);
// The text of the id formatted with the arguments (%s, as the language file writes them).
QString WfFormat(int id, const char *defaultText, const QStringList &args);
// A control disabled for lack of a right says which right in its tooltip; with the right
// the tooltip is cleared.
void WfRightTip(QWidget *control, const QString &right, bool granted);
// The repair order's prefix: the one read with the order, else what the number field shows
// before the year ("MU-2026/000001" and a new order's bare "MU" alike).
QString WfOrderPrefix(const QVariant &readPrefix, const QString &numberText);
Tdata_mod *WfDm();
QVariant WfCall(const QString &method, const QVariantList &args);
// The order's warranty goes to the manufacturer's online system: its box shown and ticked.
bool WfOwsClaim(const TZCheckBox *owsBox);
// The procedure on the session, by name.
void WfPrepareProc(TZRpcClientDBStoredProc &sp, const QString &name);
// An input parameter of the procedure.
void WfSetParam(TZRpcClientDBStoredProc &sp, const char *name, int type, const QVariant &value);
// A read-only grid over the source with the columns (field, caption; width 0: by the field).
TZcxGridDBTableView *WfGrid(QWidget *parent, const char *name, TDataSource *source,
                            std::initializer_list<std::pair<const char *, QString>> columns, int width = 0);
// A named-value request document of the values.
QVariant WfDoc(std::initializer_list<std::pair<const char *, QVariant>> values);
// A field of the current row; null for a closed, empty or unknown one.
QVariant WfField(const TDataSet *set, const char *name);
bool WfHasRows(const TDataSet *set);
void WfSetDate(TZDateEdit *edit, const QVariant &value);
bool WfHasDate(TZDateEdit *edit);
// The date of the editor with the time of the time editor, as the server reads it
// ("yyyy.MM.dd HH:mm:ss"); empty without a date.
QString WfDateTimeText(TZDateEdit *date, QTimeEdit *time);
QDateTime WfDateTime(TZDateEdit *date, QTimeEdit *time);
// The information, warning and question dialogs of the window.
void WfInform(const QString &text);
void WfWarn(const QString &text);
// A reading that is set but below the one it must reach is refused and keeps the focus;
// true when refused.
bool WfRefuseBelow(TZCustomNumEdit *field, double least, const QString &text);
bool WfAskYesNo(const QString &text);
bool WfAskOkCancel(const QString &text);
// The current language's id as the server takes it.
int WfLangId();
// A value that is not empty as text.
bool WfSet(const QVariant &v);
// The pay type the combo's list flags as its default (a cash one, when asked), or, in a
// list that flags none, its first cash pay type; 0 when there is none.
int WfDefaultPayType(const TZDBLookupComboBox *combo, bool cashOnly);
// A customer's text in the window's customer boxes: the code with its separator, the title
// and the name, blanks only between them.
QString WfCustomerText(const QString &title, const QString &code, const QString &name);

// A page of the window whose content needs more height than a laptop screen leaves it
// scrolls instead of making the window taller than the screen: its layout and widgets move
// into a scrolled body. The page itself stays the tab's page.
void WfScrollPage(QWidget *page);
// The layout that holds a page's content, scrolled or not.
QLayout *WfPageLayout(QWidget *page);

// A control of the window under its name.
template <typename T> T *WfMake(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}
// The memo takes at most the given number of characters: typing or pasting beyond it is
// cut back with a beep, the caret where it was.
void WfLimitMemoLength(QPlainTextEdit *memo, int maxLength);
// Typing makes the field's text no longer than the given length (an edit that would is
// undone with a beep); a text the program writes there may be longer.
void WfLimitTypedLength(QLineEdit *edit, int maxLength);
// A check box as wide as its caption: a click beside the caption is no click on the box.
TZCheckBox *WfCheck(QWidget *parent, const char *name, const QString &caption);
// A named button that is not the window's default.
TZButton *WfButton(QWidget *parent, const char *name, const QString &caption);
// The fuel levels of the site, one a line, as the box's items; what the box shows stays.
void WfFillFuelLevels(QComboBox *box, const QString &levels);
// Shows or hides the control with the labels that name it (their buddy).
void WfShowWithLabel(QWidget *control, bool visible);
// A label naming the control and the control on a row of the grid (pair column 0 or 1);
// the row moves on after the second pair.
void WfGridPair(QGridLayout *grid, int &row, int column, const QString &caption, QWidget *control);

} // namespace qiro::repairorder
