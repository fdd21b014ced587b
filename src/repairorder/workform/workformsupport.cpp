/*
 * Gathers the small helpers the repair-order windows are built from: language texts, server calls,
 * tolerant dataset reads, date conversion, messages, and the making and limiting of controls.
 * Server calls and procedures go through the master-data register's session. Some helpers rely on
 * each other: WfPageLayout finds what WfScrollPage built by its object name, and WfShowWithLabel
 * finds labels by the buddy that WfGridPair sets.
 */
#include "repairorder/workform/workformsupport.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace qiro::repairorder {

QString WfText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

// Each argument fills the leftmost "%s" still in the text: "%s of %s" with 3 and 5 becomes "3 of
// 5". Surplus arguments are dropped and surplus placeholders stay visible.
QString WfFormat(int id, const char *defaultText, const QStringList &args)
{
    QString text = WfText(id, defaultText);
    for (const QString &arg : args) {
        const int at = text.indexOf(QLatin1String("%s"));
        if (at < 0)
            break;
        text.replace(at, 2, arg);
    }
    return text;
}

// The prefix read from the data wins; otherwise the number's part before the first "-" or "/" is
// taken, so "AB-123/2" gives "AB". A number without a separator comes back whole.
QString WfOrderPrefix(const QVariant &readPrefix, const QString &numberText)
{
    const QString read = readPrefix.toString().trimmed();
    if (!read.isEmpty())
        return read;
    static const QRegularExpression separator(QStringLiteral("[-/]"));
    return numberText.section(separator, 0, 0).trimmed();
}

void WfRightTip(QWidget *control, const QString &right, bool granted)
{
    if (control)
        control->setToolTip(granted ? QString()
                                    : WfFormat(1000992, "Nincs jogosultsága a(z) \"%s\" funkcióhoz!", {RightCaption(right)}));
}

Tdata_mod *WfDm()
{
    return Tdata_mod::Instance();
}

// isHidden asks only whether the box itself was hidden. With isVisible a ticked box on a tab page
// not shown at the moment would not count.
bool WfOwsClaim(const TZCheckBox *owsBox)
{
    return owsBox && !owsBox->isHidden() && owsBox->isChecked();
}

QVariant WfCall(const QString &method, const QVariantList &args)
{
    return qiro::masterdata::RegisterSession()->Call(method, args);
}

void WfPrepareProc(TZRpcClientDBStoredProc &sp, const QString &name)
{
    sp.SetSession(qiro::masterdata::RegisterSession());
    sp.SetStoredProcName(name);
}

// Replaces the whole parameter, name, type and direction included, so it can only serve input
// parameters.
void WfSetParam(TZRpcClientDBStoredProc &sp, const char *name, int type, const QVariant &value)
{
    sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), TFieldType(type),
                                                 qiro::ParamType::Input, value};
}

// A positive width applies to every column. With 0 the field name decides: "job_descr" gets 240
// and "item_no" gets 90. The parent widget owns the grid.
TZcxGridDBTableView *WfGrid(QWidget *parent, const char *name, TDataSource *source,
                            std::initializer_list<std::pair<const char *, QString>> columns, int width)
{
    auto *tv = new TZcxGridDBTableView(parent);
    tv->setObjectName(QLatin1String(name));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, caption] : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(caption);
        // Descriptions get room to be read; codes and numbers what their header needs.
        column->SetWidth(width > 0 ? width
                         : QString::fromLatin1(field).contains(QLatin1String("DESCR"), Qt::CaseInsensitive)
                             ? 240
                             : 90);
    }
    tv->SetDataSource(source);
    return tv;
}

QVariant WfDoc(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QVariant doc;
    JsonNewObject(doc);
    for (const auto &[name, value] : values)
        JsonPut(doc, QString::fromLatin1(name), value);
    return doc;
}

// A closed or empty set, an unknown field and a null pointer all give a null variant, which
// toInt() turns into 0. Callers cannot tell these cases from a stored null.
QVariant WfField(const TDataSet *set, const char *name)
{
    if (!set || !set->Active() || set->IsEmpty())
        return QVariant();
    const TField *field = set->FindField(QLatin1String(name));
    return field ? field->Value() : QVariant();
}

bool WfHasRows(const TDataSet *set)
{
    return set && set->Active() && !set->IsEmpty();
}

void WfSetDate(TZDateEdit *edit, const QVariant &value)
{
    const QDateTime d = value.toDateTime();
    // Dates up to the end of 1899 count as no date: 1899-12-30 empties the field, 1900-01-01 is
    // shown.
    edit->SetDate(d.isValid() && d.date().year() > 1899 ? qiro::ToDateTime(d) : NoDate);
}

bool WfHasDate(TZDateEdit *edit)
{
    return edit && edit->Date() != NoDate;
}

// Without a date the result is invalid whatever the time field holds; without a time field the day
// starts at midnight.
QDateTime WfDateTime(TZDateEdit *date, QTimeEdit *time)
{
    if (!WfHasDate(date))
        return QDateTime();
    const QDate day = qiro::ToQDate(date->Date());
    return QDateTime(day, time ? time->time() : QTime(0, 0));
}

QString WfDateTimeText(TZDateEdit *date, QTimeEdit *time)
{
    const QDateTime at = WfDateTime(date, time);
    return at.isValid() ? at.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")) : QString();
}

void WfInform(const QString &text)
{
    AppMessageDlg(text, mtInformation, mbOK);
}

// Moves a page's content into a scroll area inside the same page, so the page keeps its identity
// for its parent while its layout becomes that of the inner body.
void WfScrollPage(QWidget *page)
{
    QLayout *content = page->layout();
    // For a page already wrapped, WfPageLayout returns the body's layout, which differs from the
    // page's own, so a second call does nothing.
    if (!content || WfPageLayout(page) != content)
        return;
    // The list is taken before the layout moves. Laid-out widgets then change parent with it, and
    // the parent test below picks out the ones left behind.
    const QList<QWidget *> loose = page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(page->objectName() + QStringLiteral("_scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    body->setObjectName(page->objectName() + QStringLiteral("_body"));
    // Setting a layout that a widget holds takes it over from that widget, with the widgets
    // it lays out; the page's other widgets follow where they stood.
    body->setLayout(content);
    for (QWidget *w : loose)
        if (w->parentWidget() == page) {
            // setParent puts a widget at the top left of its new parent, so its place is noted
            // first and restored after.
            const QRect where = w->geometry();
            w->setParent(body);
            w->setGeometry(where);
        }
    scroll->setWidget(body);
    // A widget accepts a new layout only when it has none, which holds here because the old one
    // now belongs to the body.
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

// Code that adds controls to a page has to use this instead of page->layout(), which on a wrapped
// page holds just the scroll area. The lookup uses the page's current object name, so renaming a
// wrapped page would break it.
QLayout *WfPageLayout(QWidget *page)
{
    const auto *scroll = page->findChild<QScrollArea *>(page->objectName() + QStringLiteral("_scroll"),
                                                        Qt::FindDirectChildrenOnly);
    return scroll && scroll->widget() ? scroll->widget()->layout() : page->layout();
}

void WfWarn(const QString &text)
{
    AppMessageDlg(text, mtWarning, mbOK);
}

// True means the value was refused and the field has the focus again. Zero passes as not filled
// in: with a least value of 5, 3 is refused while 0 and 5 pass.
bool WfRefuseBelow(TZCustomNumEdit *field, double least, const QString &text)
{
    const double value = field->Value();
    if (value == 0 || value >= least)
        return false;
    WfWarn(text);
    field->setFocus();
    return true;
}

bool WfAskYesNo(const QString &text)
{
    return AppMessageDlg(text, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbYes) == ModalResultOf(mbYes);
}

bool WfAskOkCancel(const QString &text)
{
    return AppMessageDlg(text, mtConfirmation, TMsgDlgButtons(mbOK) | mbCancel, mbOK) == mrOk;
}

int WfLangId()
{
    return qiro::masterdata::RegisterLanguageId();
}

// A zero counts as set, since its text "0" is not empty; only null and empty text do not.
bool WfSet(const QVariant &v)
{
    return !v.isNull() && !v.toString().isEmpty();
}

QString WfCustomerText(const QString &title, const QString &code, const QString &name)
{
    return (JoinCusCodeName(title, code) + name.trimmed()).trimmed();
}

// Cuts the text after the change, so typing, pasting and dropping are all covered, and text set by
// code as well.
void WfLimitMemoLength(QPlainTextEdit *memo, int maxLength)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxLength] {
        const QString text = memo->toPlainText();
        if (text.size() <= maxLength)
            return;
        QTextCursor cursor = memo->textCursor();
        // Replacing the text sends the cursor to the start, so its place is kept, at most at the
        // new end: with a limit of 10, a cursor at 12 goes to 10.
        const int position = qMin(cursor.position(), maxLength);
        // setPlainText would emit textChanged again and re-enter this handler. Other listeners of
        // the memo's signals do not hear of the cut either.
        const QSignalBlocker block(memo);
        memo->setPlainText(text.left(maxLength));
        cursor = memo->textCursor();
        cursor.setPosition(position);
        memo->setTextCursor(cursor);
        QApplication::beep();
    });
}

namespace {

// Refuses the keys and pastes that would make the field's text longer than the limit.
class TTypedLengthLimit : public QObject
{
public:
    // The edit is the filter's parent, so the filter is deleted with it and m_edit cannot outlive
    // its target.
    TTypedLengthLimit(QLineEdit *edit, int maxLength) : QObject(edit), m_edit(edit), m_maxLength(maxLength) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        QString inserted;
        // Paste is tested first because its shortcut carries a modifier that the branch for typed
        // characters excludes. Deleting and cursor keys insert nothing and pass.
        if (key->matches(QKeySequence::Paste))
            inserted = QGuiApplication::clipboard()->text();
        else if (!key->text().isEmpty() && key->text().at(0).isPrint() &&
                 !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            inserted = key->text();
        // Selected text is about to be replaced, so it does not count: with a limit of 10, 9
        // characters of which 2 are selected take a paste of 3 but not of 4. A paste that does not
        // fit is refused whole, not shortened.
        if (inserted.isEmpty() ||
            m_edit->text().size() - m_edit->selectedText().size() + inserted.size() <= m_maxLength)
            return false;
        QApplication::beep();
        return true;
    }

private:
    QLineEdit *m_edit;
    int m_maxLength;
};

} // namespace

// Unlike QLineEdit::setMaxLength, this does not cut a longer text that is already in the field.
void WfLimitTypedLength(QLineEdit *edit, int maxLength)
{
    edit->installEventFilter(new TTypedLengthLimit(edit, maxLength));
    // A drop would pass by the keys.
    edit->setAcceptDrops(false);
}

TZCheckBox *WfCheck(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new TZCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    c->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return c;
}

TZButton *WfButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new TZButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog, Qt buttons are auto-default and could be pressed by Enter in another field.
    b->setAutoDefault(false);
    return b;
}

void WfFillFuelLevels(QComboBox *box, const QString &levels)
{
    // Clearing the box loses the shown level, so it is kept and set again; the blocker hides this
    // refill from the box's listeners.
    const QString shown = box->currentText();
    const QSignalBlocker block(box);
    box->clear();
    for (const QString &line : levels.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts))
        box->addItem(line.trimmed());
    box->setMaxVisibleItems(qMax(1, box->count()));
    box->setCurrentText(shown);
}

// Only a label whose buddy is this control follows it; the search climbs the parents up to and
// including the window.
void WfShowWithLabel(QWidget *control, bool visible)
{
    control->setVisible(visible);
    // The label sits beside the control, or beside a box that holds the control with its
    // buttons: the children of its parents are looked at, not the whole window's controls.
    for (QWidget *parent = control->parentWidget(); parent; parent = parent->isWindow() ? nullptr : parent->parentWidget())
        for (QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == control)
                label->setVisible(visible);
}

// Column 0 uses grid columns 0 and 1, column 1 uses 2 and 3. The row advances only after column 1,
// so a caller that ends on column 0 has to step the row itself.
void WfGridPair(QGridLayout *grid, int &row, int column, const QString &caption, QWidget *control)
{
    auto *label = new QLabel(caption, grid->parentWidget());
    label->setBuddy(control);
    // Two pairs a row must not squeeze a text field below a code or a name's start.
    SetLeastFieldWidth(control, 12);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(control, row, column * 2 + 1);
    if (column == 1)
        ++row;
}

// Returns the id of the pay type to preselect, or 0 when the list is missing, has no rows or no
// "id" field, or nothing in it qualifies.
int WfDefaultPayType(const TZDBLookupComboBox *combo, bool cashOnly)
{
    TDataSet *types = combo && combo->ListSource() ? combo->ListSource()->DataSet() : nullptr;
    const TField *id = WfHasRows(types) ? types->FindField(QStringLiteral("id")) : nullptr;
    const TField *kind = id ? types->FindField(QStringLiteral("ptype_type")) : nullptr;
    const TField *deflt = id ? types->FindField(QStringLiteral("default_flg")) : nullptr;
    // Kind 1 is cash; in a list without "ptype_type" the id itself is compared with 1.
    const auto isCash = [&](int r) { return (kind ? types->ValueAt(r, kind) : types->ValueAt(r, id)).toInt() == 1; };
    // The flagged default first; a list that flags none offers its first cash pay type.
    for (int r = 0; id && deflt && r < types->RecordCount(); ++r)
        if (WfSet(types->ValueAt(r, deflt)) && (!cashOnly || isCash(r)))
            return types->ValueAt(r, id).toInt();
    // This pass runs only when the list has no "default_flg" field at all. Where the field exists
    // but no row is accepted, the result is 0.
    for (int r = 0; id && !deflt && r < types->RecordCount(); ++r)
        if (isCash(r))
            return types->ValueAt(r, id).toInt();
    return 0;
}

} // namespace qiro::repairorder
