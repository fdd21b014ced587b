/*
 * Fills the pages of the partner card: balances, groups, relations, purchases, tenders, tasks and
 * fields of activity. A page's constructor builds its widgets and a query of its own on the shared
 * session, and Load then hands it the partner in a context that later clicks read again. Balances,
 * groups, relations and activities are read during Load, while purchases, tenders and tasks wait
 * for their search button and are emptied when a criterion changes. Inserts and deletions in the
 * lists write first, then read the list again and try to focus the row concerned. Button states
 * are worked out from the context and the focused row, so they have to be refreshed after the
 * query was opened or closed.
 */
#include "partners/customerpages.h"
#include "partners/cardpagetools.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "framework/sessionvalues.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "masterdata/registers/custype.h"
#include "masterdata/registers/custypelink.h"
#include "partners/customerselect.h"
#include "partners/partnercodelists.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QAbstractSpinBox>

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qiro::partners {

// Gives null while there is no data module instead of going through a null pointer. The pages pass
// the result to SetSession as it is, and they ask for it once, in their constructors, so a page
// keeps the session it was built with.
TZRpcClientDBSession *CardPageSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// The session counts its languages from one less than the :langid of the statements:
// ActiveLanguage() 0 is bound as 1, and 1 as 2. Without session values the answer is 1, the same
// as for the first language.
int CardPageLanguage()
{
    return qiro::CurrentSessionValues() ? qiro::CurrentSessionValues()->ActiveLanguage() + 1 : 1;
}

// Knows two kinds of value: a QString is declared as a string, everything else as an integer, a
// null QVariant included. A date or a fraction would be declared as an integer too, so bind whole
// numbers and text here. The name has to be a parameter of the statement already set on the query.
void CardPageBind(TZRpcClientDBQuery *query, const char *name, const QVariant &value)
{
    qiro::Param *p = query->ParamByName(QString::fromLatin1(name));
    p->dataType = value.typeId() == QMetaType::QString ? ftString : ftInteger;
    p->value = value;
}

// NoDate has to be caught before the conversion: an empty field then becomes an invalid QDate,
// which callers can tell from a date, and not whatever day the sentinel value would convert to.
QDate CardPageDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d == NoDate ? QDate() : qiro::ToQDate(d);
}

// Call it with focus events alone, as the cast is unchecked. Losing the focus to another window or
// to a popup, such as an opened drop-down list, does not count as leaving the field; Tab,
// Shift+Tab and a mouse click elsewhere in the window do.
bool LeftWithinWindow(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Loads nothing itself; it hands the partner, the template code and the title to the registered
// template printer and reports when that did not work.
void PrintPdpStatementTemplate(QWidget *owner, int cusId, const QString &templateCode)
{
    const QString title = GetLangText(4300156, QStringLiteral("Partner adatkezelési nyilatkozat"));
    // Without the template printer in the program its own message says so.
    const bool available = TModuleOpeners::IsRegistered(QStringLiteral("PrintDotTemplate"));
    // The order of the tests matters. Without a partner id the printer is not called at all and
    // the failure is reported at once. Otherwise the printer runs, and its false counts as a
    // failure only if it was registered; this keeps the user from getting two messages when there
    // is no printer.
    if (cusId <= 0 ||
        (!TModuleOpeners::Call(owner, QStringLiteral("PrintDotTemplate"), {cusId, templateCode, title, 0},
                               QStringLiteral("documents")) &&
         available))
        AppMessageDlg(GetLangText(4000069, QStringLiteral("Sikertelen sablon generálás.")), mtWarning, mbOK);
}

TZButton *CardPageButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a dialog a QPushButton is auto-default, so Enter pressed in some field could click a
    // page button. The lists handle Enter themselves through their event filters.
    b->setAutoDefault(false);
    return b;
}

namespace {

// Keeps the mouse wheel from changing combo boxes and spin boxes that happen to lie under the
// pointer while the user scrolls a page. Over a field without focus the wheel moves the scroll
// area; a field that has the focus gets the wheel as usual.
class TScrolledFieldsGuard : public QObject
{
public:
    // The area is both parent and watched object: as parent it deletes the guard together with
    // itself, and as watched object it reports the Show events that start another pass over the
    // fields.
    explicit TScrolledFieldsGuard(QScrollArea *area) : QObject(area), m_area(area) { area->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Fields added after the page was built are taken when it shows.
        if (watched == m_area && event->type() == QEvent::Show) {
            // Repeating the pass on every show is harmless. Installing a filter that is already
            // installed only moves it to the front, so a field does not get it twice.
            guardFields();
        } else if (watched != m_area && event->type() == QEvent::Wheel && !static_cast<QWidget *>(watched)->hasFocus()) {
            // The cast in the condition holds because the filter is installed on widgets only. The
            // event goes to the scroll bar, and returning true then stops it from reaching the
            // field, which would otherwise change its value as the page moves.
            QCoreApplication::sendEvent(m_area->verticalScrollBar(), event);
            return true;
        }
        // Everything else goes on untouched, the area's own Show event included, since the area
        // still has to handle it.
        return false;
    }

    // Searches the content at any depth, but finds only the fields that exist at this moment,
    // which is why the Show event calls it again. QAbstractSpinBox also covers Qt's own date and
    // time edits.
    void guardFields()
    {
        // widget() is null until setWidget was called; there is nothing to guard then.
        if (!m_area->widget())
            return;
        for (QWidget *w : m_area->widget()->findChildren<QWidget *>())
            if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) {
                // The wheel no longer takes the focus either.
                if (w->focusPolicy() == Qt::WheelFocus)
                    w->setFocusPolicy(Qt::StrongFocus);
                // Comes after the change of the focus policy above: with WheelFocus the field
                // could take the focus on a turn of the wheel and then pass the hasFocus test in
                // eventFilter. StrongFocus still allows Tab and click.
                w->installEventFilter(this);
            }
    }

private:
    // Not owned. It is the parent of this object and therefore outlives it.
    QScrollArea *m_area;
};

} // namespace

// The guard made here is not lost, as its constructor makes the area its parent. The pass over the
// present fields is made at once; later ones follow when the area is shown. One call per area is
// enough.
void GuardScrolledFields(QScrollArea *area)
{
    (new TScrolledFieldsGuard(area))->guardFields();
}

// Puts a scroll area into the page and returns the inner widget, into which the caller lays out
// its fields. The page must not have a layout yet and must already have its object name, because
// the names of the parts come from it: a page ts_account would get ts_account_scroll and
// ts_account_body.
QWidget *CardPageScrollBody(QWidget *page)
{
    auto *area = new QScrollArea(page);
    area->setObjectName(page->objectName() + QStringLiteral("_scroll"));
    area->setFrameShape(QFrame::NoFrame);
    // Lets the body follow the size of the area. Without this it would keep its own size and the
    // fields would not use the width of the page.
    area->setWidgetResizable(true);
    auto *body = new QWidget(area);
    body->setObjectName(page->objectName() + QStringLiteral("_body"));
    area->setWidget(body);
    // The body is still empty at this point, so the first pass finds nothing. The fields the
    // caller adds afterwards are taken when the area is shown.
    GuardScrolledFields(area);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return body;
}

TZCheckBox *cpCheck(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *c = new TZCheckBox(GetLangText(textId, QString::fromUtf8(caption)), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The control must have its object name before this call, since the label's name is built from it:
// a control named x gives l_x. As buddy, the control receives the focus when the user presses the
// label's mnemonic key.
QLabel *cpCaption(QWidget *parent, QWidget *control, int textId, const char *text)
{
    auto *l = new TZLabel(GetLangText(textId, QString::fromUtf8(text)), parent);
    l->setObjectName(QStringLiteral("l_") + control->objectName());
    l->setBuddy(control);
    return l;
}

TZDateEdit *cpDate(QWidget *parent, const char *name)
{
    auto *d = new TZDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    return d;
}

// The "&---" button of a page's period: the period starts on the last year (or empty),
// and the button chooses another in the date-interval dialog under the period's caption.
TZButton *cpPeriodButton(QWidget *page, const char *name, QLabel *caption, TZDateEdit *from, TZDateEdit *to,
                         bool lastYear = true)
{
    // Callers connect textChanged of the two fields after this call, so filling in the preset does
    // not run their handlers. With lastYear false the fields stay as they are.
    if (lastYear)
        ApplyDateIntervalPreset(from, to, 9);
    TZButton *button = CardPageButton(page, name, 0, "&---");
    // The page is the context object, so the connection ends with it. The label and both fields
    // are captured as plain pointers and have to live as long as the page; the pages here meet
    // this by being their parent.
    QObject::connect(button, &QPushButton::clicked, page, [caption, from, to] {
        // Local to one click, so the dialog starts from no preset each time and the interval
        // picked is not remembered. The chosen dates arrive in the fields themselves.
        int preset = -1;
        ShowDateIntervalDialog(caption->text(), from, to, preset);
    });
    return button;
}

// A read-only list of the page's query with the given columns.
TZcxGridDBTableView *cpGrid(QWidget *parent, const char *name, TDataSource *source,
                            std::initializer_list<std::tuple<const char *, int, const char *>> columns)
{
    auto *tv = new TZcxGridDBTableView(parent);
    tv->setObjectName(QString::fromLatin1(name));
    // Several pages open the record on a double click; without this line the same click could
    // start editing the cell.
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns appear in the order given. Each field name has to match an alias in the page's
    // statement, odd spellings included: caregory is written the same way in the groups statement,
    // and changing one side alone would leave that column without its field.
    for (const auto &[field, id, caption] : columns) {
        TZcxGridDBColumn *c = tv->CreateColumn();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetCaption(GetLangText(id, QString::fromUtf8(caption)));
    }
    tv->SetDataSource(source);
    return tv;
}

// The focused row's value of the query shown in the grid (null without a row).
QVariant cpRowValue(TZRpcClientDBQuery *query, TZcxGridDBTableView *tv, const char *field)
{
    // A closed query, an empty grid and a grid without focus all give an invalid QVariant. The
    // callers rely on it: toInt then yields 0 and cpIsSet false, which disables the buttons that
    // need a row.
    if (!query->Active() || tv->RowCount() == 0 || tv->FocusedRowIndex() < 0)
        return QVariant();
    // The focused index counts the rows as the grid displays them, while ValueAt wants the
    // record's position in the query. RowPosition translates between the two, and a negative
    // answer is treated like no row.
    const int at = tv->RowPosition(tv->FocusedRowIndex());
    const TField *f = query->FindField(QString::fromLatin1(field));
    return f && at >= 0 ? query->ValueAt(at, f) : QVariant();
}

// Text made up of blanks counts as not set, but the number 0 counts as set, as its text is "0".
// The relations page depends on this difference for its rows with relation id 0.
bool cpIsSet(const QVariant &v)
{
    return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty();
}

// Focuses the first row whose field holds the id. An id of 0 or less, an unknown field or an id
// that is not in the list leads to row 0, so an open list that has rows ends up with a focused
// row.
void cpSelect(TZRpcClientDBQuery *query, TZcxGridDBTableView *tv, const char *field, int id)
{
    if (!query->Active() || tv->RowCount() == 0)
        return;
    // The loop runs over grid rows and not over record positions, because SetFocusedRowIndex
    // expects the former. The test on f in the loop condition covers a field the query does not
    // have.
    const TField *f = query->FindField(QString::fromLatin1(field));
    for (int r = 0; f && id > 0 && r < tv->RowCount(); ++r)
        if (query->ValueAt(tv->RowPosition(r), f).toInt() == id) {
            tv->SetFocusedRowIndex(r);
            return;
        }
    tv->SetFocusedRowIndex(0);
}

// Turns an exception from the server into a shown message and false. Read fields only after true;
// the button refreshes that follow either way go through cpRowValue, which asks first whether the
// query is active.
bool cpOpen(QWidget *owner, TZRpcClientDBQuery *query)
{
    try {
        query->Open();
        return true;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
        return false;
    }
}

// Runs a write statement of a page; false after the server's error was shown.
bool cpExec(QWidget *owner, const QString &sql, const QList<QPair<const char *, QVariant>> &params)
{
    // Uses a query of its own, so the page's list stays open with its focused row while the write
    // runs. Callers read the row's id from that list to build the parameters.
    TZRpcClientDBQuery q;
    q.SetSession(CardPageSession());
    q.SetSql({sql});
    // Parameters are bound after the text is set, as they belong to the statement. Each name in
    // the list has to occur in it.
    for (const auto &p : params)
        CardPageBind(&q, p.first, p.second);
    try {
        q.ExecSQL();
        return true;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
        return false;
    }
}

// Takes any event, so a filter can pass on whatever it receives; all but key presses give None.
// Ctrl makes a difference for Enter only: Ctrl+Insert is still Insert.
TListKey cpListKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return TListKey::None;
    // The cast is good here because the event type was checked above.
    auto *k = static_cast<QKeyEvent *>(event);
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return k->modifiers() & Qt::ControlModifier ? TListKey::CtrlEnter : TListKey::Enter;
    case Qt::Key_Insert:
        return TListKey::Insert;
    case Qt::Key_Delete:
        return TListKey::Delete;
    default:
        return TListKey::None;
    }
}

// Runs the button's action when the button is enabled; true when the key was one of ours.
bool cpPress(TZButton *button)
{
    if (button && button->isEnabled())
        button->click();
    // A disabled button also answers true, so the key is used up without any effect and does not
    // go on to the grid. Only a missing button lets the key through.
    return button != nullptr;
}

// The new layout has no parent. The caller has to add it to the page's layout, which takes it
// over; the widgets keep the parent they were made with.
QHBoxLayout *cpRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets)
        row->addWidget(w);
    // Takes up the spare width, so the widgets stay together on the left instead of being spread
    // out.
    row->addStretch(1);
    return row;
}

QVBoxLayout *cpButtons(std::initializer_list<TZButton *> buttons)
{
    auto *column = new QVBoxLayout;
    for (TZButton *b : buttons)
        column->addWidget(b);
    // Keeps the buttons at the top of the column however high the list beside it is.
    column->addStretch(1);
    return column;
}

} // namespace qiro::partners

using namespace qiro::partners;

// --- Page base ---------------------------------------------------------------------------

TCusCardPage::TCusCardPage(QWidget *parent) : QWidget(parent) {}
TCusCardPage::~TCusCardPage() = default;

// --- Balances ----------------------------------------------------------------------------

TCusBalancePage::TCusBalancePage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_account"));
    m_qry = std::make_unique<TZRpcClientDBQuery>();
    m_qry->SetSession(CardPageSession());
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(GetLangText(0, QStringLiteral("Egyenleg")), this), 0, 1);
    g->addWidget(new QLabel(GetLangText(0, QStringLiteral("Lejárt fizetési határidejü egyenleg")), this), 0, 2);
    g->addWidget(new QLabel(GetLangText(0, QStringLiteral("Nem lejárt fizetési határidejü egyenleg")), this), 0, 3);
    // Ties each balance to the members that will hold its three fields. Pointers to the members
    // are stored because the controls do not exist yet; the loop below creates them and writes
    // them back through these pointers.
    const struct
    {
        const char *caption, *name;
        TZCurrencyEdit **total, **overdue, **notDue;
    } rows[] = {
        {"Raktári bejövő egyenleg", "cue_incoming_ballance", &cue_incoming_ballance, &cue_incoming_ballance_lej,
         &cue_incoming_ballance_nem},
        {"Raktári kimenő egyenleg", "cue_outgoing_ballance", &cue_outgoing_ballance, &cue_outgoing_ballance_lej,
         &cue_outgoing_ballance_nem},
        {"Szervíz egyenleg", "cue_service_balance", &cue_service_balance, &cue_service_balance_lej,
         &cue_service_balance_nem},
        {"Gépkocsi egyenleg", "cue_car_balance", &cue_car_balance, &cue_car_balance_lej, &cue_car_balance_nem},
        {"Előlegek", "cue_eloleg", &cue_eloleg, &cue_eloleg_lej, &cue_eloleg_nem},
        {"Nyitó kimenő egyenleg", "cue_kim_nyit", &cue_kim_nyit, &cue_kim_nyit_lej, &cue_kim_nyit_nem},
        {"Egyéb kimenő egyenleg", "cue_egyeb", &cue_egyeb, &cue_egyeb_lej, &cue_egyeb_nem},
    };
    // The incoming balance is the supplier side's, the others the customer side's: each
    // shows with a right of its side.
    const auto hasAny = [](std::initializer_list<const char *> rights) {
        return std::any_of(rights.begin(), rights.end(),
                           [](const char *r) { return HasRight(QString::fromLatin1(r), false); });
    };
    const bool supplierSide = hasAny({"account_query_supplier_all", "account_mod_supplier", "account_query_supplier"});
    const bool customerSide = hasAny({"account_query_customer_all", "account_mod_customer", "account_query_customer"});
    int row = 1;
    for (const auto &r : rows) {
        // The supplier row is recognised by the address of its member and not by its caption, so a
        // changed text does not alter who sees it.
        const bool shown = r.total == &cue_incoming_ballance ? supplierSide : customerSide;
        auto *label = new QLabel(GetLangText(0, QString::fromUtf8(r.caption)), this);
        label->setVisible(shown);
        g->addWidget(label, row, 0);
        int column = 1;
        // The object names come from the base name and a suffix: the advances get cue_eloleg,
        // cue_eloleg_lej and cue_eloleg_nem, in the grid columns 1, 2 and 3 under the headings for
        // total, overdue and not yet due.
        for (auto [target, suffix] : {std::pair{r.total, ""}, std::pair{r.overdue, "_lej"}, std::pair{r.notDue, "_nem"}}) {
            // The fields are created even when the rights hide them, because Load writes into all
            // of them without asking about rights.
            auto *e = new TZCurrencyEdit(this);
            e->setObjectName(QString::fromLatin1(r.name) + QLatin1String(suffix));
            // The lower limit has to be negative, as a balance in the partner's favour is shown
            // with its minus sign.
            e->SetMinValue(-1e15);
            e->SetMaxValue(1e15);
            e->SetDecimalPlaces(2);
            e->SetReadOnly(true);
            e->setVisible(shown);
            *target = e;
            g->addWidget(e, row, column++);
        }
        ++row;
    }
    b_accounts = CardPageButton(this, "b_accounts", 0, "Folyószámla lekérdezés és karbantartás");
    // The seven balances took the grid rows 1 to 7, so the button stands in row 8 across two
    // columns, and row 9 gets the stretch that pushes everything up.
    g->addWidget(b_accounts, row++, 0, 1, 2);
    // The partner is read when the button is clicked and not when it is connected, so the button
    // follows the partner loaded last. Without a partner the click does nothing.
    connect(b_accounts, &QPushButton::clicked, this, [this] {
        if (m_context.cusId > 0)
            TModuleOpeners::Call(this, QStringLiteral("ShowCustomerAccount"), {m_context.cusId, 0},
                                 QStringLiteral("finance"));
    });
    g->setRowStretch(row, 1);
    g->setColumnStretch(4, 1);
}

TCusBalancePage::~TCusBalancePage() = default;

// Reads the balances anew on every call, whether forced or not, as one row selected from dual. The
// columns are built in a loop, and shown below under the same aliases.
void TCusBalancePage::Load(const TCardPageContext &context, bool)
{
    m_context = context;
    m_qry->Close();
    // Kind 1 outgoing stock, 2 service, 5 advances, 7 other, 10 rental, 22 opening,
    // 8 and 9 vehicles; the same with the overdue part.
    QStringList sql{QStringLiteral("SELECT :cusid AS cus_id,")};
    const struct
    {
        const char *alias, *kinds;
    } kinds[] = {{"outgoing_ballance", "1"}, {"service_balance", "2"}, {"eloleg", "5"},  {"egyeb", "7"},
                 {"rentcar", "10"},          {"nyito", "22"},         {"car_balance", "8+9"}};
    // Each group of kinds gives one column per function. For the vehicles, "8+9" becomes
    // NVL(customer_credit(:cusid, 8, NULL), 0) + NVL(customer_credit(:cusid, 9, NULL), 0) AS
    // car_balance, and the second round gives the same with customer_credit_ded AS
    // car_balance_ded.
    for (const char *function : {"customer_credit", "customer_credit_ded"}) {
        const bool ded = QLatin1String(function).endsWith(QLatin1String("_ded"));
        for (const auto &k : kinds) {
            QStringList parts;
            // NVL stands around each kind and not around the sum: in SQL one null addend would
            // make the whole sum null, and the other kind's amount would be lost.
            for (const QString &kind : QString::fromLatin1(k.kinds).split(u'+'))
                parts << QStringLiteral("NVL(%1(:cusid, %2, NULL), 0)").arg(QLatin1String(function), kind);
            // Every column made here ends with a comma. That fits because the incoming balance
            // always follows; if it were removed or moved, the last comma would have to go too.
            sql << QStringLiteral("       %1 AS %2%3,").arg(parts.join(QLatin1String(" + ")), QLatin1String(k.alias),
                                                           ded ? QStringLiteral("_ded") : QString());
        }
    }
    // The supplier side does not use the functions but sums folyoszamla directly, s_szamla_ert
    // less s_kiegy_ert. In the overdue part an entry without fiz_hat counts as due. SYSDATE is cut
    // to midnight, so an entry with yesterday's date is overdue and one with today's is not.
    sql << QStringLiteral("       (SELECT NVL(SUM(s_szamla_ert), 0) - NVL(SUM(s_kiegy_ert), 0) FROM folyoszamla "
                          "WHERE cus_id = :cusid) AS incoming_ballance,")
        << QStringLiteral("       (SELECT NVL(SUM(s_szamla_ert), 0) - NVL(SUM(s_kiegy_ert), 0) FROM folyoszamla "
                          "WHERE cus_id = :cusid AND ((fiz_hat IS NULL) OR (fiz_hat < trunc(SYSDATE)))) AS "
                          "incoming_ballance_ded")
        << QStringLiteral("  FROM dual");
    m_qry->SetSql(sql);
    // The same name stands in the statement many times; it is bound once here.
    CardPageBind(m_qry.get(), "cusid", context.cusId);
    if (!cpOpen(this, m_qry.get()))
        return;
    // A field missing from the result counts as 0.0.
    const auto value = [this](const QString &field) {
        const TField *f = m_qry->FindField(field);
        return f ? f->AsFloat() : 0.0;
    };
    // Repeats the members of the constructor's table, this time as pointers to the finished
    // controls, beside the aliases of the statement. A new balance needs an entry in both tables
    // and a column in the statement.
    const struct
    {
        const char *field;
        TZCurrencyEdit *total, *overdue, *notDue;
    } shown[] = {
        {"incoming_ballance", cue_incoming_ballance, cue_incoming_ballance_lej, cue_incoming_ballance_nem},
        {"outgoing_ballance", cue_outgoing_ballance, cue_outgoing_ballance_lej, cue_outgoing_ballance_nem},
        {"service_balance", cue_service_balance, cue_service_balance_lej, cue_service_balance_nem},
        {"car_balance", cue_car_balance, cue_car_balance_lej, cue_car_balance_nem},
        {"eloleg", cue_eloleg, cue_eloleg_lej, cue_eloleg_nem},
        {"nyito", cue_kim_nyit, cue_kim_nyit_lej, cue_kim_nyit_nem},
        {"egyeb", cue_egyeb, cue_egyeb_lej, cue_egyeb_nem},
    };
    for (const auto &s : shown) {
        const double total = value(QString::fromLatin1(s.field));
        // Only a debt counts as overdue: a credit in favour of the partner is never due.
        const double overdue = qMax(0.0, value(QString::fromLatin1(s.field) + QLatin1String("_ded")));
        s.total->SetValue(total);
        s.overdue->SetValue(overdue);
        // The three fields of a row add up. A total of 100000 with 30000 overdue leaves 70000 not
        // yet due; a credit of -5000 whose _ded value is also -5000 shows 0 overdue and -5000 not
        // due.
        s.notDue->SetValue(total - overdue);
    }
}

// --- Partner groups ----------------------------------------------------------------------

TCusGroupsPage::TCusGroupsPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_custype"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    // The list is read-only; groups are added and removed with the buttons, or with the Insert and
    // Delete keys that the event filter turns into the same clicks.
    tv_custype = cpGrid(this, "tv_custype", m_source.get(),
                        {{"code", 0, "Kód"}, {"description", 0, "Megnevezés"},
                         {"caregory", 0, "Kategória"}, {"brand_name", 0, "Márka"}});
    tv_custype->installEventFilter(this);
    b_custype_insert = CardPageButton(this, "b_custype_insert", 0, "Új csoport");
    b_custype_disc_insert = CardPageButton(this, "b_custype_disc_insert", 0, "Új eng. csoport");
    b_custype_sales_insert = CardPageButton(this, "b_custype_sales_insert", 0, "Új mark. csoport");
    b_custype_delete = CardPageButton(this, "b_custype_delete", 1000034, "Töröl");
    b_custype_log = CardPageButton(this, "b_custype_log", 1000352, "Eseménynapló");
    b_custype_discount = CardPageButton(this, "b_custype_discount", 0, "Akciós engedmények");
    b_custype_contract_discount = CardPageButton(this, "b_custype_contract_discount", 0, "Szerződéses engedmények");
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tv_custype, 1);
    layout->addLayout(cpButtons({b_custype_insert, b_custype_disc_insert, b_custype_sales_insert, b_custype_delete,
                                 b_custype_log, b_custype_discount, b_custype_contract_discount}));
    // The three insert buttons share one handler, which tells them apart by the pointer it
    // receives. b is captured by value, since the loop variable is gone when the click comes.
    for (TZButton *b : {b_custype_insert, b_custype_disc_insert, b_custype_sales_insert})
        connect(b, &QPushButton::clicked, this, [this, b] { b_custype_insertClick(b); });
    connect(b_custype_delete, &QPushButton::clicked, this, [this] { b_custype_deleteClick(); });
    connect(b_custype_log, &QPushButton::clicked, this, [this] { b_custype_logClick(); });
    connect(b_custype_discount, &QPushButton::clicked, this, [this] { b_custype_discountClick(); });
    connect(b_custype_contract_discount, &QPushButton::clicked, this, [this] { b_custype_contract_discountClick(); });
    // Deleting and the log depend on the focused row, so their state has to be worked out again
    // whenever the focus moves.
    connect(tv_custype, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { SetButtons(); });
    SetButtons();
}

TCusGroupsPage::~TCusGroupsPage() = default;

// Reads the groups when forced, when the partner is another one or when the list is not open.
// Otherwise the list stays with its focused row.
void TCusGroupsPage::Load(const TCardPageContext &context, bool force)
{
    // Has to be worked out before m_context is overwritten in the next line, or the comparison
    // would always find the same partner.
    const bool same = m_query->Active() && m_context.cusId == context.cusId;
    m_context = context;
    if (force || !same)
        reload(0);
    // Also needed when the list was kept, because the editable flag may differ from the last call
    // for the same partner.
    SetButtons();
}

// typeId is the group to focus afterwards, 0 for the first row. The outer joins keep groups
// without a category or brand. A null standard_flag is let through by its own condition, as a
// comparison with null is not true in SQL and such groups would drop out. "order by 6" means the
// description, so a column put in before it would change the order.
void TCusGroupsPage::reload(int typeId)
{
    m_query->Close();
    // Groups of the worker-group category "D" belong to workers and are never listed here.
    m_query->SetSql(
        {QStringLiteral("select cl.custype_link_id, cl.cus_id, cl.custype_id, ct.code, ct.standard_flag,"),
         QStringLiteral("       paramsname('CUSTYPE', :langid, ct.custype_id) description,"),
         QStringLiteral("       paramsname('CUSTYPE_TYPE', :langid, ct_type.custytetype_id) caregory,"),
         QStringLiteral("       ct.dealer_flag, ct.brand_id, b.brand brand_name"),
         QStringLiteral("  from custype_link cl, custype ct, custype_type ct_type, ncar_brand b"),
         QStringLiteral(" where cl.cus_id = :cusid and ct.custype_id = cl.custype_id"),
         QStringLiteral("   and ct_type.code(+) = ct.standard_flag and b.brand_id(+) = ct.brand_id"),
         QStringLiteral("   and (ct.standard_flag <> :pstandard_flag or ct.standard_flag is null)"),
         QStringLiteral("   and cl.deleted is null"), QStringLiteral(" order by 6")});
    CardPageBind(m_query.get(), "cusid", m_context.cusId);
    CardPageBind(m_query.get(), "langid", CardPageLanguage());
    CardPageBind(m_query.get(), "pstandard_flag", QStringLiteral("D"));
    // The search goes by custype_id and not by the id of the link, so after an insert the caller
    // can pass the group just chosen without knowing the id the new link received.
    if (cpOpen(this, m_query.get()))
        cpSelect(m_query.get(), tv_custype, "custype_id", typeId);
    SetButtons();
}

QVariant TCusGroupsPage::rowValue(const char *field) const
{
    return cpRowValue(m_query.get(), tv_custype, field);
}

// A new link needs an editable card and a partner that has an id; deleting needs an editable card
// and a row. The log changes nothing and therefore asks for a row only, and the two discount
// buttons only for a partner.
void TCusGroupsPage::SetButtons()
{
    const bool insert = m_context.editable && m_context.cusId != 0;
    for (TZButton *b : {b_custype_insert, b_custype_disc_insert, b_custype_sales_insert})
        b->setEnabled(insert);
    const bool row = cpIsSet(rowValue("custype_id"));
    b_custype_delete->setEnabled(m_context.editable && row);
    b_custype_log->setEnabled(row);
    b_custype_discount->setEnabled(m_context.cusId != 0);
    b_custype_contract_discount->setEnabled(m_context.cusId != 0);
}

// Works in steps: settle the group category by the button, check the limit for "M", let the user
// choose, look for a link of the same pair, then bring that link back or insert a new one. Each
// step can end the whole without anything written.
void TCusGroupsPage::b_custype_insertClick(TZButton *button)
{
    if (!button->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The plain insert button passes a string holding one NUL character. Its length is 1, so it is
    // not the same as an empty string and differs from "R" and "M" as well.
    QString flag(QChar(u'\0'));
    if (button == b_custype_disc_insert) {
        // The right is asked for discount groups alone, and before the choice is offered. Without
        // a data module the answer counts as no.
        if (!dm || !dm->CheckRight(QStringLiteral("actions")))
            return;
        flag = QStringLiteral("R");
    } else if (button == b_custype_sales_insert) {
        flag = QStringLiteral("M");
    }
    // Taken once, so the check, the choice and the write all concern the same partner even if the
    // context changed while a dialog was open.
    const int cusId = m_context.cusId;
    try {
        // Checked before the choice opens, so the user does not pick a group that could not be
        // linked anyway. The message names the category and lists the groups that stand in the
        // way.
        if (flag == QLatin1String("M") && !CheckCusTypeBrand(cusId, 0, flag)) {
            AppMessageDlg(
                FormatB(GetLangText(4300071, QStringLiteral("\"%s\" kategóriájú partner csoportból maximum 1 lehet "
                                                            "hozzárendelve.")),
                        {GetCusTypeTypeName(flag)}) +
                    QLatin1Char('\n') +
                    FormatB(GetLangText(4300073, QStringLiteral("Szüntesse meg az alábbi hozzárendelést, majd adja "
                                                                "hozzá az újat! %b%b%s")),
                            {ListPartnerCusTypes(cusId, flag)}),
                mtWarning, mbOK);
            return;
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // 0 or less means that nothing was chosen.
    const int typeId = ChooseCusType(flag);
    if (typeId <= 0)
        return;
    QVariantMap link;
    try {
        // The outer join starts from custype, so a row comes back even if the partner never had
        // the group: CODE is then filled while CUSTYPE_LINK_ID and DELETED are null. This way one
        // read serves both the test of the code and the search for an old link.
        link = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("SELECT l.custype_link_id, l.deleted, c.code FROM custype_link l, custype c "
                           "WHERE l.cus_id(+) = :cusid AND l.custype_id(+) = c.custype_id AND c.custype_id = :custype"),
            {{QStringLiteral("cusid"), cusId}, {QStringLiteral("custype"), typeId}});
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // The group with code 20 cannot be given while this interface is switched on. The test has to
    // stand after the read, as the code is known only from there.
    if (dm && link.value(QStringLiteral("CODE")).toString().trimmed() == QLatin1String("20") &&
        dm->CheckInterface(QStringLiteral("MotorligaInterface"))) {
        AppMessageDlg(QStringLiteral("Szállító típus nem választhat!"), mtInformation, mbOK);
        return;
    }
    // A null id reads as 0 and means there is no link yet. A live link ends the insert with a
    // message; a deleted one is revived below by clearing DELETED, so the pair does not get a
    // second row.
    const int linkId = link.value(QStringLiteral("CUSTYPE_LINK_ID")).toInt();
    if (linkId > 0 && !cpIsSet(link.value(QStringLiteral("DELETED")))) {
        AppMessageDlg(GetLangText(1001111, QStringLiteral("Group already linked.")), mtWarning, mbOK);
        return;
    }
    const bool written =
        linkId > 0 ? cpExec(this,
                            QStringLiteral("BEGIN UPDATE custype_link SET DELETED = NULL WHERE custype_link_id = "
                                           ":pid; COMMIT; END;"),
                            {{"pid", linkId}})
                   : cpExec(this,
                            QStringLiteral("BEGIN INSERT INTO custype_link ( cus_id, custype_id ) VALUES ( :pcus_id, "
                                           ":pcustype_id ); COMMIT; END;"),
                            {{"pcus_id", cusId}, {"pcustype_id", typeId}});
    // The statement commits by itself, so the reload already sees the new link and can focus it by
    // its group. After an error the list stays as it was.
    if (written)
        reload(typeId);
}

// The link is only marked: DELETED becomes "y", which the list leaves out through "cl.deleted is
// null" and which a later insert of the same group sets back to null. There is no question before
// it.
void TCusGroupsPage::b_custype_deleteClick()
{
    if (!b_custype_delete->isEnabled())
        return;
    if (cpExec(this,
               QStringLiteral("BEGIN UPDATE custype_link SET DELETED = :pdeleted WHERE custype_link_id = :pid; COMMIT; "
                              "END;"),
               {{"pdeleted", QStringLiteral("y")}, {"pid", rowValue("custype_link_id").toInt()}}))
        reload(0);
}

void TCusGroupsPage::b_custype_logClick()
{
    if (!b_custype_log->isEnabled())
        return;
    // The log is asked for by the id of the link and not of the group, so it concerns this
    // partner's assignment. The title joins the partner's name and the group's description.
    qiro::masterdata::ShowRegisterLog(QStringLiteral("custype_link"), rowValue("custype_link_id").toInt(),
                                      m_context.fullName + QStringLiteral(" - ") +
                                          rowValue("description").toString());
}

void TCusGroupsPage::b_custype_discountClick()
{
    // The partner's discount group: the current row when it is one, else the first one.
    int group = 0;
    // Needs no test for an open list: without a row the flag is an empty text, which is not "R",
    // and group stays 0.
    if (rowValue("standard_flag").toString() == QLatin1String("R"))
        group = rowValue("custype_id").toInt();
    const TField *flag = m_query->Active() ? m_query->FindField(QStringLiteral("standard_flag")) : nullptr;
    const TField *id = m_query->Active() ? m_query->FindField(QStringLiteral("custype_id")) : nullptr;
    // Goes by record positions, so the first "R" group is the first in the order of the statement,
    // however the grid is sorted. A non-zero group ends the loop, and it also skips it when the
    // focused row already gave one. With no such group 0 is passed on.
    for (int r = 0; group == 0 && flag && id && r < m_query->RecordCount(); ++r)
        if (m_query->ValueAt(r, flag).toString() == QLatin1String("R"))
            group = m_query->ValueAt(r, id).toInt();
    TModuleOpeners::Call(this, QStringLiteral("ShowPromotionDiscounts"), {group}, QStringLiteral("parts"));
}

void TCusGroupsPage::b_custype_contract_discountClick()
{
    TModuleOpeners::Call(this, QStringLiteral("ShowContractDiscounts"), {m_context.cusId}, QStringLiteral("parts"));
}

// Handles the keys of the list. Insert stands for the plain insert button and not for the other
// two; keys that are not handled go to the base class.
bool TCusGroupsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_custype) {
        switch (cpListKey(event)) {
        case TListKey::Insert:
            return cpPress(b_custype_insert);
        case TListKey::Delete:
            return cpPress(b_custype_delete);
        default:
            break;
        }
    }
    return TCusCardPage::eventFilter(watched, event);
}

// --- Relations ---------------------------------------------------------------------------

TCusContactsPage::TCusContactsPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_contact"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    tv_contact = cpGrid(this, "tv_contact", m_source.get(),
                        {{"cus_link_cat_name", 0, "Jelleg"},
                         {"cus_contact_type_name", 0, "Kapcsolat típus"},
                         {"cus_name", 0, "Név"},
                         {"cus_address", 0, "Cím"},
                         {"cus_phone", 0, "Telefon"},
                         {"cus_email", 0, "E-mail"},
                         {"cus_contact_type_default", 0, "Alapértelmezett"},
                         {"cus_contact_type_post_cont", 0, "Levelezési"},
                         {"cus_contact_type_deleted", 0, "Törölt"}});
    tv_contact->installEventFilter(this);
    b_contact_insert = CardPageButton(this, "b_contact_insert", 1000032, "Új");
    b_contact_update = CardPageButton(this, "b_contact_update", 1000033, "Módosít");
    b_contact_show = CardPageButton(this, "b_contact_show", 0, "Megtekint");
    b_contact_delete = CardPageButton(this, "b_contact_delete", 1000034, "Töröl");
    b_contact_cus_view = CardPageButton(this, "b_contact_cus_view", 0, "Partner karton");
    b_contact_log = CardPageButton(this, "b_contact_log", 1000352, "Eseménynapló");
    cb_contact_deleted = cpCheck(this, "cb_contact_deleted", 0, "Törölt tételek is");
    cb_contact_superior = cpCheck(this, "cb_contact_superior", 0, "Fölérendeltek is");
    cb_contact_inferior = cpCheck(this, "cb_contact_inferior", 0, "Alárendeltek is");
    // Both directions are switched on before the toggled signal is connected further down, so the
    // first settings do not start a read for a page that has no partner yet.
    cb_contact_superior->setChecked(true);
    cb_contact_inferior->setChecked(true);
    auto *left = new QVBoxLayout;
    left->addLayout(cpRow({cb_contact_inferior, cb_contact_superior, cb_contact_deleted}));
    left->addWidget(tv_contact, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(cpButtons(
        {b_contact_insert, b_contact_update, b_contact_show, b_contact_delete, b_contact_cus_view, b_contact_log}));
    connect(b_contact_insert, &QPushButton::clicked, this, [this] { b_contact_insertClick(); });
    // Changing and viewing share one handler and differ in the mode: 1 changes the relation, 2
    // shows it.
    connect(b_contact_update, &QPushButton::clicked, this, [this] { b_contact_updateClick(1); });
    connect(b_contact_show, &QPushButton::clicked, this, [this] { b_contact_updateClick(2); });
    connect(b_contact_delete, &QPushButton::clicked, this, [this] { b_contact_deleteClick(); });
    connect(b_contact_cus_view, &QPushButton::clicked, this, [this] { b_contact_cus_viewClick(); });
    connect(b_contact_log, &QPushButton::clicked, this, [this] { b_contact_logClick(); });
    // The boxes are parameters of the statement, so the list has to be read again. It must be
    // forced, because the partner is the same and the call would otherwise return with the old
    // rows.
    for (TZCheckBox *c : {cb_contact_deleted, cb_contact_superior, cb_contact_inferior})
        connect(c, &QCheckBox::toggled, this, [this] { LoadPartnerContacts(0, true); });
    // With false the insert button is left out, as it depends on the card and not on the focused
    // row.
    connect(tv_contact, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { SetButtons(false); });
    connect(tv_contact, &QAbstractItemView::doubleClicked, this, [this] { cpPress(b_contact_show); });
    SetButtons();
}

TCusContactsPage::~TCusContactsPage() = default;

// The context has to be stored first, because LoadPartnerContacts takes the partner from it.
// Whether a read is needed is decided there with m_loadedFor and not by comparing contexts here.
void TCusContactsPage::Load(const TCardPageContext &context, bool force)
{
    m_context = context;
    LoadPartnerContacts(0, force);
}

QVariant TCusContactsPage::rowValue(const char *field) const
{
    return cpRowValue(m_query.get(), tv_contact, field);
}

namespace {

// A related partner's name as the relations list shows it: the title ("Dr.") before it.
const QString cpTitledName = QStringLiteral(
    "trim(nvl(paramsname('CUS_TITLE', :langid, c.cus_title_id), '') || ' ' || c.cus_name)");

} // namespace

// relationId is the cus_tree id to focus after the read; 0 means the row focused now. Without
// force, a list already read for this partner is kept and only the buttons are refreshed.
void TCusContactsPage::LoadPartnerContacts(int relationId, bool force)
{
    if (!force && m_query->Active() && m_loadedFor == m_context.cusId) {
        SetButtons();
        return;
    }
    // Must come before Close, as the focused row can be read from an open query only. If the id is
    // not in the new list, for instance after a change of partner, cpSelect falls back to the
    // first row.
    if (m_query->Active() && relationId == 0)
        relationId = rowValue("cus_tree_id").toInt();
    m_query->Close();
    // Set before the read is tried. This does not hide a read that went wrong, since the test at
    // the top also wants the query to be active.
    m_loadedFor = m_context.cusId;
    // The mark of deletion is worth a column only when deleted relations are listed, and the
    // direction only when both directions are; with a single one it would be the same in each
    // relation row.
    for (int c = 0; c < tv_contact->ColumnCount(); ++c) {
        TZcxGridDBColumn *column = tv_contact->GetColumn(c);
        if (column->FieldName() == QLatin1String("cus_contact_type_deleted"))
            column->SetVisible(cb_contact_deleted->isChecked());
        else if (column->FieldName() == QLatin1String("cus_link_cat_name"))
            column->SetVisible(cb_contact_superior->isChecked() && cb_contact_inferior->isChecked());
    }
    // One part per direction of the relation; the third lists the other partners with
    // the same tax number under the contact type given by its guid.
    const auto part = [](int category, const char *name, const char *own, const char *other, const char *when) {
        // Builds the same select for either direction. "own" is the side of cus_tree that holds
        // this partner and "other" the side whose partner is shown. "when" names a parameter that
        // switches the whole part off if it is null, so the text of the statement stays the same
        // whatever is ticked.
        return QStringList{
            QStringLiteral("select %1 cus_link_cat, %2 cus_link_cat_name, t.id cus_tree_id, c.cus_id, c.cus_place,")
                .arg(category)
                .arg(QLatin1String(name)),
            QStringLiteral("       c.memo cus_memo, ") + cpTitledName + QStringLiteral(" cus_name, c.cus_postcode || ' ' || "
                           "c.cus_city || ' ' || c.cus_address cus_address,"),
            QStringLiteral("       trim(c.cus_tel || ' ' || c.cus_mobil) cus_phone, c.main_email cus_email,"),
            QStringLiteral("       t.cus_contact_type_id, paramsname('CUS_CONTACT_TYPE', :langid, "
                           "t.cus_contact_type_id) cus_contact_type_name,"),
            QStringLiteral("       t.default_flag cus_contact_type_default, decode(t.default_flag, null, 'N', "
                           "'Y') cus_contact_type_default_ind,"),
            QStringLiteral("       t.postal_contact_type cus_contact_type_post_cont, decode(t.postal_contact_type, "
                           "null, 'N', 'Y') cus_contact_type_post_cont_ind,"),
            QStringLiteral("       t.deleted cus_contact_type_deleted, decode(t.deleted, null, 'N', 'Y') "
                           "cus_contact_type_deleted_ind,"),
            QStringLiteral("       t.cus_1 cus1_id, t.cus_2 cus2_id, ct.code cus_contact_type_code,"),
            QStringLiteral("       (select count(*) from cus_email e where e.cus_id = c.cus_id and e.deleted is null "
                           "and e.inv_email is not null and e.validation_status is not null and c.cus_firm_flg is "
                           "null) email_validated"),
            QStringLiteral("  from cus_tree t, customer c, cus_contact_type ct"),
            QStringLiteral(" where t.%1 = :pcus_id and c.cus_id = t.%2 and ct.id(+) = t.cus_contact_type_id")
                .arg(QLatin1String(own), QLatin1String(other)),
            QStringLiteral("   and %1 is not null and (t.deleted is null or :pdeleted is not null)")
                .arg(QLatin1String(when))};
    };
    // In part 1 this partner stands in cus_1 and the ones from cus_2 are listed as inferior; part
    // 2 turns this round for the superior ones. The category number 1 or 2 is what
    // liveRelationsOfCategory counts by.
    QStringList sql = part(1, ":pcus_link_cat_name_inferior", "cus_1", "cus_2", ":pcus_link_cat_inferior");
    sql << QStringLiteral("union all");
    sql << part(2, ":pcus_link_cat_name_superior", "cus_2", "cus_1", ":pcus_link_cat_superior");
    // This part must give the same 22 columns in the same order, as a union goes by position and
    // takes the names from the first part. Category and relation id are 0, so "order by 1, 7" puts
    // these rows first, sorted by name. A partner without a tax number gets none of them, because
    // null equals nothing in SQL. The boxes have no influence here.
    sql << QStringLiteral("union all")
        << QStringLiteral("select 0, '', 0, c.cus_id, c.cus_place, c.memo, ") + cpTitledName +
               QStringLiteral(", c.cus_postcode || ' ' || c.cus_city || ' ' || c.cus_address,")
        << QStringLiteral("       trim(c.cus_tel || ' ' || c.cus_mobil), c.main_email, ct.id, "
                          "paramsname('CUS_CONTACT_TYPE', :langid, ct.id),")
        << QStringLiteral("       null, 'N', null, 'N', null, 'N', c.cus_id, c.cus_id, ct.code, 0")
        << QStringLiteral("  from customer c, customer me, cus_contact_type ct")
        << QStringLiteral(" where me.cus_id = :pcus_id and c.cus_cessnum = me.cus_cessnum and c.cus_id <> me.cus_id")
        << QStringLiteral("   and c.deleted is null and ct.guid = :cus_contact_guid")
        << QStringLiteral(" order by 1, 7");
    m_query->SetSql(sql);
    // The statement asks only whether these parameters are null, so a ticked box needs just some
    // text and an unticked one passes a null string.
    const auto flag = [](TZCheckBox *box) { return box->isChecked() ? QStringLiteral("y") : QString(); };
    CardPageBind(m_query.get(), "pcus_id", m_context.cusId);
    CardPageBind(m_query.get(), "langid", CardPageLanguage());
    // The translated words are bound as parameters and not written into the statement, so an
    // apostrophe in a translation cannot break it.
    CardPageBind(m_query.get(), "pcus_link_cat_name_superior", GetLangText(4000647, QStringLiteral("Fölérendelt")));
    CardPageBind(m_query.get(), "pcus_link_cat_name_inferior", GetLangText(4000648, QStringLiteral("Alárendelt")));
    CardPageBind(m_query.get(), "cus_contact_guid", QStringLiteral("5068958EAE49D93AE050030ABD126498"));
    CardPageBind(m_query.get(), "pcus_link_cat_superior", flag(cb_contact_superior));
    CardPageBind(m_query.get(), "pcus_link_cat_inferior", flag(cb_contact_inferior));
    CardPageBind(m_query.get(), "pdeleted", flag(cb_contact_deleted));
    // Without a partner the query stays closed and the list empty; the buttons below then go by
    // that.
    if (m_context.cusId != 0 && cpOpen(this, m_query.get()))
        cpSelect(m_query.get(), tv_contact, "cus_tree_id", relationId);
    SetButtons();
}

// Three conditions play a part here. An editable card and a real relation allow changing and
// deleting; linkedMode blocks only new relations; viewing and opening the partner need nothing but
// a row.
void TCusContactsPage::SetButtons(bool withInsert)
{
    if (withInsert)
        b_contact_insert->setEnabled(m_context.editable && !m_context.linkedMode && m_context.cusId != 0);
    // The partners with the same tax number carry relation id 0: nothing to change there.
    const bool relation = rowValue("cus_tree_id").toInt() > 0;
    // Differs from the test above: a partner found by the tax number has relation id 0, which is
    // set but not greater than 0. Such a row can be viewed and its partner opened, but it has no
    // log and cannot be changed.
    const bool row = cpIsSet(rowValue("cus_tree_id"));
    b_contact_update->setEnabled(m_context.editable && relation);
    b_contact_delete->setEnabled(m_context.editable && relation);
    b_contact_show->setEnabled(row);
    b_contact_log->setEnabled(relation);
    b_contact_cus_view->setEnabled(row);
}

// Counts in the rows already listed and does not ask the server. Deleted relations are on the list
// only while their box is ticked, and the "N" test leaves them out then as well, so the box does
// not change the result.
int TCusContactsPage::liveRelationsOfCategory(int category) const
{
    const TField *cat = m_query->FindField(QStringLiteral("cus_link_cat"));
    const TField *deleted = m_query->FindField(QStringLiteral("cus_contact_type_deleted_ind"));
    int count = 0;
    for (int r = 0; cat && deleted && r < m_query->RecordCount(); ++r)
        if (m_query->ValueAt(r, cat).toInt() == category && m_query->ValueAt(r, deleted).toString() == u'N')
            ++count;
    return count;
}

// A new relation is written by the dialog of the other module; this method passes the starting
// values and afterwards looks for what was added.
void TCusContactsPage::b_contact_insertClick()
{
    if (!b_contact_insert->isEnabled())
        return;
    const bool first = !m_query->Active() || m_query->RecordCount() == 0;
    const int before = m_query->Active() ? m_query->RecordCount() : 0;
    // The arguments stand in the same order as in b_contact_updateClick: relation id, language,
    // mode, number of relations, contact type id and name, partner, the two sides, then the
    // default, postal and deleted flags. So the first relation of a partner starts out marked as
    // the default one, with the partner on the first side.
    if (!TModuleOpeners::Call(this, QStringLiteral("EditCusContact"),
                              {0, CardPageLanguage(), 0, before, 0, QString(), m_context.cusId, m_context.cusId, 0,
                               first, false, false},
                              QStringLiteral("crm")))
        return;
    // The new relation is the partner's newest one.
    int newest = 0;
    // This read serves only to place the focus. If it fails, newest stays 0, and the reload below
    // still runs and goes back to the row focused before.
    try {
        newest = qiro::masterdata::RegisterQueryRow(
                     QStringLiteral("select max(id) id from cus_tree where cus_1 = :c or cus_2 = :c"),
                     {{QStringLiteral("c"), m_context.cusId}})
                     .value(QStringLiteral("ID"))
                     .toInt();
    } catch (const Exception &) {
    }
    LoadPartnerContacts(newest, true);
}

// mode 1 opens the relation for changing, mode 2 for viewing. Both pass the values of the focused
// row, so the dialog gets the state shown in the list.
void TCusContactsPage::b_contact_updateClick(int mode)
{
    // Asks the button that belongs to the mode, because a row with relation id 0 can be viewed but
    // not changed.
    if (!(mode == 1 ? b_contact_update : b_contact_show)->isEnabled())
        return;
    // Read before the dialog opens, so the reload can return to this relation.
    const int relationId = rowValue("cus_tree_id").toInt();
    if (!TModuleOpeners::Call(this, QStringLiteral("EditCusContact"),
                              {relationId, CardPageLanguage(), mode,
                               liveRelationsOfCategory(rowValue("cus_link_cat").toInt()),
                               rowValue("cus_contact_type_id").toInt(), rowValue("cus_contact_type_name").toString(),
                               m_context.cusId, rowValue("cus1_id").toInt(), rowValue("cus2_id").toInt(),
                               rowValue("cus_contact_type_default_ind").toString() == u'Y',
                               rowValue("cus_contact_type_post_cont_ind").toString() == u'Y',
                               rowValue("cus_contact_type_deleted_ind").toString() == u'Y'},
                              QStringLiteral("crm")))
        return;
    // Viewing changes nothing, so the list and its focus are left alone.
    if (mode == 1)
        LoadPartnerContacts(relationId, true);
}

// Works as a switch: a live relation is marked as deleted, a deleted one is restored, and the
// question to the user is worded to match. Both go through the same stored procedure.
void TCusContactsPage::b_contact_deleteClick()
{
    if (!b_contact_delete->isEnabled())
        return;
    const bool deleted = rowValue("cus_contact_type_deleted_ind").toString() == u'Y';
    const bool isDefault = rowValue("cus_contact_type_default_ind").toString() == u'Y';
    // The default relation cannot go while others of its category are alive: with two live ones it
    // is refused, with the default as the only one left it is allowed. Restoring is not held up by
    // this.
    if (!deleted && isDefault && liveRelationsOfCategory(rowValue("cus_link_cat").toInt()) > 1) {
        AppMessageDlgByID(4000650, mtWarning, mbOK, QStringLiteral("Alapértelmezett rekord nem törölhető!"));
        return;
    }
    const QString question = deleted ? GetLangText(1001095, QStringLiteral("Restoring deleted record - are you sure?"))
                                     : GetLangText(1001094, QStringLiteral("Marking record to delete - are you sure?"));
    if (AppMessageDlg(question, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    const int relationId = rowValue("cus_tree_id").toInt();
    TZRpcClientDBStoredProc sp;
    sp.SetSession(CardPageSession());
    sp.SetStoredProcName(QStringLiteral("WRITE_CUS_TREE"));
    // The procedure gets the whole relation and not just the mark that changes, so the values to
    // be kept are read from the row and sent along. Unlike CardPageBind this sets the type
    // explicitly, as several of the values may be null.
    const auto param = [&sp](const char *name, const QVariant &value, TFieldType type) {
        sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input, value};
    };
    const QVariant type = rowValue("cus_contact_type_id");
    param("pID", relationId, ftInteger);
    // A relation without a contact type is sent as null; toInt would make it 0, which would look
    // like an id.
    param("pCUS_CONTACT_TYPE_ID", cpIsSet(type) ? type : QVariant(), ftInteger);
    param("pCUS_1", rowValue("cus1_id").toInt(), ftInteger);
    param("pCUS_2", rowValue("cus2_id").toInt(), ftInteger);
    param("pPOSTAL_CONTACT_TYPE",
          rowValue("cus_contact_type_post_cont_ind").toString() == u'Y' ? QVariant(QStringLiteral("y")) : QVariant(),
          ftString);
    // A restored relation comes back marked as the default one.
    param("pDELETED", deleted ? QVariant() : QVariant(QStringLiteral("y")), ftString);
    param("pDEFAULT", deleted ? QVariant(QStringLiteral("y")) : QVariant(), ftString);
    try {
        sp.ExecProc();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // If deleted relations are not listed, the one just deleted is gone from the new list and the
    // first row gets the focus. With the box ticked it stays focused and can be restored at once.
    LoadPartnerContacts(relationId, true);
}

void TCusContactsPage::b_contact_cus_viewClick()
{
    if (!b_contact_cus_view->isEnabled())
        return;
    // Serves as the caller's field that the options ask for. It lives on the stack, so it has to
    // stay in scope until ChooseCustomer returns.
    TZComboEdit edit;
    TCustomerChooseOptions options;
    options.CallerEdit = &edit;
    options.InitialCusId = rowValue("cus_id").toInt();
    options.Owner = this;
    int id = options.InitialCusId;
    // id starts as the partner of the row. What comes back in it is not used, because this page
    // opens the partner and does not take over a choice.
    ChooseCustomer(id, options);
    // The partner's name, address or phone may have been changed there, so the read is forced; 0
    // keeps the focus on the same relation.
    LoadPartnerContacts(0, true);
}

void TCusContactsPage::b_contact_logClick()
{
    if (!b_contact_log->isEnabled())
        return;
    qiro::masterdata::ShowRegisterLog(QStringLiteral("cus_tree"), rowValue("cus_tree_id").toInt(),
                                      m_context.fullName + QStringLiteral(" - ") + rowValue("cus_name").toString());
}

// Enter views and Ctrl+Enter changes the relation, so a plain Enter does the same as a double
// click. Keys of a disabled button are used up without effect.
bool TCusContactsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_contact) {
        switch (cpListKey(event)) {
        case TListKey::Enter:
            return cpPress(b_contact_show);
        case TListKey::CtrlEnter:
            return cpPress(b_contact_update);
        case TListKey::Insert:
            return cpPress(b_contact_insert);
        case TListKey::Delete:
            return cpPress(b_contact_delete);
        default:
            break;
        }
    }
    return TCusCardPage::eventFilter(watched, event);
}

// --- Purchases ---------------------------------------------------------------------------

namespace {

// The statement's line the search replaces with its conditions.
constexpr int cpSaleConditionLine = 7;
// The invoice types the sales-invoice window shows.
const QList<int> cpSellFormTypes{1, 2, 5, 7, 8, 9, 10, 11, 13, 15, 22, 23, 85};

} // namespace

TCusSalesPage::TCusSalesPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_sale"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    de_sale_from = cpDate(this, "de_sale_from");
    de_sale_to = cpDate(this, "de_sale_to");
    cb_sale_new_vehicle = cpCheck(this, "cb_sale_new_vehicle", 0, "Új jármű");
    cb_sale_used_vehicle = cpCheck(this, "cb_sale_used_vehicle", 0, "Használt jármű");
    cb_sale_rent_vehicle = cpCheck(this, "cb_sale_rent_vehicle", 0, "Kölcsönző");
    cb_sale_parts = cpCheck(this, "cb_sale_parts", 0, "Alkatrész");
    cb_sale_service = cpCheck(this, "cb_sale_service", 0, "Szervíz");
    cb_sale_others = cpCheck(this, "cb_sale_others", 0, "Egyéb");
    cb_sale_other_site_items = cpCheck(this, "cb_sale_other_site_items", 0, "Más telephely tételei is");
    // All kinds are ticked from the start, so the first search is not narrowed by kind. The box
    // for the other sites stays off.
    for (TZCheckBox *c : {cb_sale_new_vehicle, cb_sale_used_vehicle, cb_sale_rent_vehicle, cb_sale_parts,
                          cb_sale_service, cb_sale_others})
        c->setChecked(true);
    b_sale_search = CardPageButton(this, "b_sale_search", 0, "Keresés");
    b_sale_show = CardPageButton(this, "b_sale_show", 0, "Megtekint");
    tv_sale = cpGrid(this, "tv_sale", m_source.get(),
                     {{"invoice_type", 0, "Számla típus"},
                      {"invoice_number", 0, "Számlaszám"},
                      {"create_date", 0, "Kiállítás"},
                      {"perform_date", 0, "Teljesítés"},
                      {"value_netto", 0, "Nettó érték"},
                      {"value_brutto", 0, "Bruttó érték"}});
    tv_sale->installEventFilter(this);
    auto *left = new QVBoxLayout;
    auto *saleDates = new QLabel(GetLangText(0, QStringLiteral("Teljesítés")), this);
    // Fills in the last year as period. It has to stand before the textChanged connections below,
    // and it needs both date fields to exist already.
    ZButton1 = cpPeriodButton(this, "ZButton1", saleDates, de_sale_from, de_sale_to);
    left->addLayout(cpRow({saleDates, de_sale_from, new QLabel(QStringLiteral("-"), this), de_sale_to, ZButton1,
                           b_sale_search}));
    left->addLayout(cpRow({cb_sale_new_vehicle, cb_sale_used_vehicle, cb_sale_rent_vehicle, cb_sale_parts,
                           cb_sale_service, cb_sale_others, cb_sale_other_site_items}));
    left->addWidget(tv_sale, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(cpButtons({b_sale_show}));
    connect(b_sale_search, &QPushButton::clicked, this, [this] { b_sale_searchClick(); });
    connect(b_sale_show, &QPushButton::clicked, this, [this] { b_sale_showClick(); });
    connect(tv_sale, &QAbstractItemView::doubleClicked, this, [this] { cpPress(b_sale_show); });
    // Any change of a criterion empties the list, so the rows shown belong to the criteria on the
    // page. The next read is started by the search button, not by each key typed into a date.
    for (TZDateEdit *d : {de_sale_from, de_sale_to})
        connect(d, &QLineEdit::textChanged, this, [this] { closeQuery(); });
    for (TZCheckBox *c : {cb_sale_new_vehicle, cb_sale_used_vehicle, cb_sale_rent_vehicle, cb_sale_parts,
                          cb_sale_service, cb_sale_others, cb_sale_other_site_items})
        connect(c, &QCheckBox::toggled, this, [this] { closeQuery(); });
    b_sale_show->setEnabled(false);
}

TCusSalesPage::~TCusSalesPage() = default;

// A new partner empties the list but keeps the criteria, so the same search can be repeated for
// the next one. For the same partner the rows remain. The comparison has to come before the
// context is overwritten.
void TCusSalesPage::Load(const TCardPageContext &context, bool)
{
    if (m_context.cusId != context.cusId)
        closeQuery();
    m_context = context;
    b_sale_show->setEnabled(cpIsSet(cpRowValue(m_query.get(), tv_sale, "inv_id")));
}

// The boxes are matched by position: new, used and rental vehicles, parts, service, others, other
// sites. With a shorter list the remaining boxes stay as they are, and surplus values are ignored.
// An invalid date empties its field. Changes made here also empty the list, so a search has to
// follow.
void TCusSalesPage::CopyCriteria(const QDate &from, const QDate &to, const QList<bool> &boxes)
{
    de_sale_from->SetDate(from.isValid() ? qiro::ToDateTime(from) : NoDate);
    de_sale_to->SetDate(to.isValid() ? qiro::ToDateTime(to) : NoDate);
    const QList<TZCheckBox *> own{cb_sale_new_vehicle, cb_sale_used_vehicle, cb_sale_rent_vehicle, cb_sale_parts,
                                  cb_sale_service,     cb_sale_others,       cb_sale_other_site_items};
    for (int i = 0; i < own.size() && i < boxes.size(); ++i)
        own[i]->setChecked(boxes[i]);
}

void TCusSalesPage::closeQuery()
{
    m_query->Close();
    b_sale_show->setEnabled(false);
}

// Puts the conditions together first, sets them into their line of the statement, and then binds
// the language and the partner. The query is closed at the start, so after a failed read no old
// rows remain.
void TCusSalesPage::b_sale_searchClick()
{
    m_query->Close();
    QString condition;
    AddDateFromCondition(condition, QStringLiteral("inv.perform_date"), true, CardPageDate(de_sale_from));
    AddDateToCondition(condition, QStringLiteral("inv.perform_date"), true, CardPageDate(de_sale_to));
    QStringList types;
    // Pairs each box with the invoice type it stands for.
    const struct
    {
        TZCheckBox *box;
        int type;
    } boxes[] = {{cb_sale_new_vehicle, 8}, {cb_sale_used_vehicle, 9}, {cb_sale_rent_vehicle, 10},
                 {cb_sale_parts, 1},       {cb_sale_service, 2},      {cb_sale_others, 7}};
    // With parts and service ticked the condition reads "in (1,2)". With nothing ticked it becomes
    // "in (null)", which is valid SQL and matches no row, whereas empty brackets would be a syntax
    // error.
    for (const auto &b : boxes)
        if (b.box->isChecked())
            types << QString::number(b.type);
    // No box checked lists nothing.
    condition += QStringLiteral("  and inv_type_id in (%1)")
                     .arg(types.isEmpty() ? QStringLiteral("null") : types.join(u','));
    condition += cb_sale_other_site_items->isChecked() ? QStringLiteral("  and inv.own in ('Y', 'N')")
                                                       : QStringLiteral("  and inv.own = 'Y'");
    m_condition = condition;
    QStringList sql{
        QStringLiteral("select inv.own, inv.cus_id, inv.inv_id, inv.inv_type_id, inv.create_date, inv.perform_date,"),
        QStringLiteral("       paramsname('INV_TYPE', :langid, inv.inv_type_id) invoice_type,"),
        QStringLiteral("       inv.filing_prefix invoice_number, inv.inv_value value_netto,"),
        QStringLiteral("       NVL(inv.inv_value, 0) + NVL(inv.tax_value, 0) value_brutto"),
        QStringLiteral("  from (select 'Y' own, i.* from invoice i) inv"),
        QStringLiteral(" WHERE inv.proforma IS NULL and  inv.cus_id = :cusid"),
        QStringLiteral("   and 1 = 1"),
        QString(),
        QStringLiteral(" order by inv.perform_date desc, inv.inv_id desc")};
    // Counted from 0, entry 7 is the empty line between "and 1 = 1" and the order by. Whoever adds
    // or removes a line before it has to change cpSaleConditionLine as well, or the condition
    // overwrites another part of the statement.
    sql[cpSaleConditionLine] = condition;
    m_query->SetSql(sql);
    CardPageBind(m_query.get(), "langid", CardPageLanguage());
    CardPageBind(m_query.get(), "cusid", m_context.cusId);
    if (cpOpen(this, m_query.get())) {
        FormatGridColumns(tv_sale, 2);
        tv_sale->SetFocusedRowIndex(0);
    }
    // Has to wait until the first row has the focus, since cpRowValue gives nothing without it.
    // After a failed read or an empty result the button is disabled.
    b_sale_show->setEnabled(cpIsSet(cpRowValue(m_query.get(), tv_sale, "inv_id")));
    // Lets the user go through the result with the keys at once. A grid that is not visible does
    // not ask for the focus.
    if (tv_sale->isVisible())
        tv_sale->setFocus();
}

void TCusSalesPage::b_sale_showClick()
{
    if (!b_sale_show->isEnabled())
        return;
    const int type = cpRowValue(m_query.get(), tv_sale, "inv_type_id").toInt();
    // The search lists the types 1, 2, 7, 8, 9 and 10, all of which are in cpSellFormTypes. The
    // message therefore shows up only if a type is added to the boxes and not to that list.
    if (!cpSellFormTypes.contains(type)) {
        AppMessageDlg(QStringLiteral("Programmer error : bad invtype %1").arg(type), mtError, mbOK);
        return;
    }
    // Anything other than "Y", a null included, is taken as an invoice of another site.
    const bool otherSite = cpRowValue(m_query.get(), tv_sale, "own").toString() != QLatin1String("Y");
    TModuleOpeners::Call(this, QStringLiteral("ShowSellForm"),
                         {cpRowValue(m_query.get(), tv_sale, "inv_id").toInt(), otherSite},
                         QStringLiteral("invoicing"));
}

// Enter on the list opens the invoice like a double click. The list has no other keys of its own.
bool TCusSalesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_sale && cpListKey(event) == TListKey::Enter)
        return cpPress(b_sale_show);
    return TCusCardPage::eventFilter(watched, event);
}

// --- Tenders -----------------------------------------------------------------------------

TCusTenderPage::TCusTenderPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_tender"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    de_tender_from = cpDate(this, "de_tender_from");
    de_tender_to = cpDate(this, "de_tender_to");
    cb_tender_live = cpCheck(this, "cb_tender_live", 0, "Élő");
    cb_tender_not_realized = cpCheck(this, "cb_tender_not_realized", 0, "Nem realizálódott");
    cb_tender_realized = cpCheck(this, "cb_tender_realized", 0, "Realizálódott");
    for (TZCheckBox *c : {cb_tender_live, cb_tender_not_realized, cb_tender_realized})
        c->setChecked(true);
    b_tender_search = CardPageButton(this, "b_tender_search", 0, "Keresés");
    b_tender_show = CardPageButton(this, "b_tender_show", 0, "Megtekint");
    tv_tender = cpGrid(this, "tv_tender", m_source.get(),
                       {{"bid_number", 0, "Ajánlat szám"},
                        {"own_order_number", 0, "Saját rendelésszám"},
                        {"create_date", 0, "Dátum"},
                        {"model", 0, "Modell"},
                        {"type", 0, "Típus"},
                        {"design", 0, "Kivitel"},
                        {"list_price_full_br", 0, "Bruttó listaár"}});
    tv_tender->installEventFilter(this);
    auto *left = new QVBoxLayout;
    auto *tenderDates = new QLabel(GetLangText(0, QStringLiteral("Dátum")), this);
    // Sets the last year as period before the signals are connected further down, as on the
    // purchases page.
    ZButton2 = cpPeriodButton(this, "ZButton2", tenderDates, de_tender_from, de_tender_to);
    left->addLayout(cpRow({tenderDates, de_tender_from, new QLabel(QStringLiteral("-"), this), de_tender_to, ZButton2,
                           b_tender_search}));
    left->addLayout(cpRow({cb_tender_live, cb_tender_not_realized, cb_tender_realized}));
    left->addWidget(tv_tender, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(cpButtons({b_tender_show}));
    connect(b_tender_search, &QPushButton::clicked, this, [this] { b_tender_searchClick(); });
    connect(b_tender_show, &QPushButton::clicked, this, [this] { b_tender_showClick(); });
    connect(tv_tender, &QAbstractItemView::doubleClicked, this, [this] { cpPress(b_tender_show); });
    // The list is read again for a new period or new states.
    for (TZDateEdit *d : {de_tender_from, de_tender_to})
        connect(d, &QLineEdit::textChanged, this, [this] { closeQuery(); });
    for (TZCheckBox *c : {cb_tender_live, cb_tender_not_realized, cb_tender_realized})
        connect(c, &QCheckBox::toggled, this, [this] { closeQuery(); });
    b_tender_show->setEnabled(false);
}

TCusTenderPage::~TCusTenderPage() = default;

// Behaves like the purchases page: another partner empties the list, the same one keeps it, and a
// read takes place only on request.
void TCusTenderPage::Load(const TCardPageContext &context, bool)
{
    if (m_context.cusId != context.cusId)
        closeQuery();
    m_context = context;
    b_tender_show->setEnabled(cpIsSet(cpRowValue(m_query.get(), tv_tender, "bid_id")));
}

void TCusTenderPage::closeQuery()
{
    m_query->Close();
    b_tender_show->setEnabled(false);
}

void TCusTenderPage::b_tender_searchClick()
{
    m_query->Close();
    QString condition;
    AddDateFromCondition(condition, QStringLiteral("b.create_date"), true, CardPageDate(de_tender_from));
    AddDateToCondition(condition, QStringLiteral("b.create_date"), true, CardPageDate(de_tender_to));
    QStringList states;
    // Pairs the boxes with the values of bid_status. Live and realized ticked give "in (1,3)";
    // with no box "in (null)" lists nothing.
    const struct
    {
        TZCheckBox *box;
        int state;
    } boxes[] = {{cb_tender_live, 1}, {cb_tender_not_realized, 2}, {cb_tender_realized, 3}};
    for (const auto &b : boxes)
        if (b.box->isChecked())
            states << QString::number(b.state);
    condition += QStringLiteral("  and b.bid_status in (%1)")
                     .arg(states.isEmpty() ? QStringLiteral("null") : states.join(u','));
    // The condition is a line of its own between the joins and the order by, so no index has to be
    // kept in step here. The outer joins keep tenders that have no model, type or design.
    m_query->SetSql(
        {QStringLiteral("select b.bid_id, b.ncar_basic_datas_id, b.bid_number, b.own_order_number, b.cus_id,"),
         QStringLiteral("       b.create_date, m.model, t.type, d.design, b.list_price_full_br,"),
         QStringLiteral("       (select max(o.basic_data_id) from vehicle_order o where o.own_order_number = "
                        "b.own_order_number) orig_guid"),
         QStringLiteral("  from ncar_bid b, ncar_model m, ncar_type t, ncar_design d"),
         QStringLiteral(" where b.cus_id = :cusid and m.model_id(+) = b.model_id"),
         QStringLiteral("   and t.car_type_id(+) = b.car_type_id and d.design_id(+) = b.design_id"), condition,
         QStringLiteral(" order by b.create_date")});
    CardPageBind(m_query.get(), "cusid", m_context.cusId);
    if (cpOpen(this, m_query.get())) {
        FormatGridColumns(tv_tender, 2);
        tv_tender->SetFocusedRowIndex(0);
    }
    // Read after the first row was focused. Because it stands outside the branch, it also disables
    // the button when the query could not be opened.
    b_tender_show->setEnabled(cpIsSet(cpRowValue(m_query.get(), tv_tender, "bid_id")));
    if (tv_tender->isVisible())
        tv_tender->setFocus();
}

// The id is taken from the row before the window opens. The search that follows reads the whole
// list again, so the focus is on the first row afterwards and not on the tender that was shown.
void TCusTenderPage::b_tender_showClick()
{
    if (!b_tender_show->isEnabled())
        return;
    TModuleOpeners::Call(this, QStringLiteral("ShowNcarBidById"),
                         {cpRowValue(m_query.get(), tv_tender, "bid_id").toInt()}, QStringLiteral("vehicles"));
    // The tender may have changed there.
    b_tender_searchClick();
}

bool TCusTenderPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_tender && cpListKey(event) == TListKey::Enter)
        return cpPress(b_tender_show);
    return TCusCardPage::eventFilter(watched, event);
}

// --- Tasks -------------------------------------------------------------------------------

TCusTaskPage::TCusTaskPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_task"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    dbcmb_task_category = new QComboBox(this);
    dbcmb_task_category->setObjectName(QStringLiteral("dbcmb_task_category"));
    de_task_from = cpDate(this, "de_task_from");
    de_task_to = cpDate(this, "de_task_to");
    cb_task_just_own = cpCheck(this, "cb_task_just_own", 0, "Csak a saját feladatok");
    b_task_search = CardPageButton(this, "b_task_search", 0, "Keresés");
    b_task_insert = CardPageButton(this, "b_task_insert", 1000032, "Új");
    b_task_calendar = CardPageButton(this, "b_task_calendar", 0, "Naptár");
    tv_task = cpGrid(this, "tv_task", m_source.get(),
                     {{"registration_date", 0, "Rögzítve"},
                      {"task_status", 0, "Állapot"},
                      {"subject", 0, "Tárgy"},
                      {"notes", 0, "Megjegyzés"},
                      {"cus_link_name", 0, "Megbízó"}});
    auto *registered = new QLabel(GetLangText(0, QStringLiteral("Rögzítve")), this);
    // With false the period starts empty, unlike on the purchases and tenders pages, so tasks of
    // any date are found. The button needs no member, as nothing touches it after the constructor.
    TZButton *rb_regdate = cpPeriodButton(this, "rb_regdate", registered, de_task_from, de_task_to, false);
    auto *left = new QVBoxLayout;
    left->addLayout(cpRow({new QLabel(GetLangText(0, QStringLiteral("Állapot")), this), dbcmb_task_category,
                           registered, de_task_from, new QLabel(QStringLiteral("-"), this), de_task_to, rb_regdate,
                           cb_task_just_own, b_task_search}));
    left->addWidget(tv_task, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(cpButtons({b_task_insert, b_task_calendar}));
    connect(b_task_search, &QPushButton::clicked, this, [this] { b_task_searchClick(); });
    connect(b_task_insert, &QPushButton::clicked, this, [this] { b_task_insertClick(false); });
    connect(b_task_calendar, &QPushButton::clicked, this, [this] { b_task_insertClick(true); });
    connect(tv_task, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { setButtons(); });
    for (TZDateEdit *d : {de_task_from, de_task_to})
        connect(d, &QLineEdit::textChanged, this, [this] { closeQuery(); });
    // This signal also comes while Load fills the list of states; closeQuery then returns early
    // because of m_loading.
    connect(dbcmb_task_category, &QComboBox::currentIndexChanged, this, [this] { closeQuery(); });
    connect(cb_task_just_own, &QCheckBox::toggled, this, [this] { closeQuery(); });
    setButtons();
}

TCusTaskPage::~TCusTaskPage() = default;

// Sets the criteria back on every call, even for the same partner: the states are read again, the
// period is emptied and the list closed. The box for the user's own tasks keeps its setting.
void TCusTaskPage::Load(const TCardPageContext &context, bool)
{
    m_context = context;
    // Clearing and filling the combo box and emptying the dates all send signals that lead to
    // closeQuery. The flag holds these back, and one call at the end does the work instead.
    m_loading = true;
    dbcmb_task_category->clear();
    // The blank entry carries 0, which the search takes as any state. As it is added first, it is
    // there even when the states cannot be read.
    dbcmb_task_category->addItem(QString(), 0);
    TZRpcClientDBQuery statuses;
    statuses.SetSession(CardPageSession());
    statuses.SetSql({QStringLiteral("select ts.task_status_id, paramsname('TASK_STATUSES', :langid, "
                                    "ts.task_status_id) name from task_statuses ts order by 1")});
    CardPageBind(&statuses, "langid", CardPageLanguage());
    if (cpOpen(this, &statuses)) {
        const TField *id = statuses.FindField(QStringLiteral("task_status_id"));
        const TField *name = statuses.FindField(QStringLiteral("name"));
        for (int r = 0; r < statuses.RecordCount(); ++r)
            dbcmb_task_category->addItem(statuses.ValueAt(r, name).toString(), statuses.ValueAt(r, id).toInt());
    }
    // Open tasks of any date; the list stays empty until the search.
    dbcmb_task_category->setCurrentIndex(qMax(0, dbcmb_task_category->findData(1)));
    de_task_from->SetDate(NoDate);
    de_task_to->SetDate(NoDate);
    // Has to be reset before the call below, which would otherwise return at once and leave the
    // old partner's tasks on the page.
    m_loading = false;
    closeQuery();
}

void TCusTaskPage::closeQuery()
{
    if (m_loading)
        return;
    m_query->Close();
    setButtons();
}

// The calendar opens on a task and needs a focused row, while a new task needs an editable card
// and a partner.
void TCusTaskPage::setButtons()
{
    b_task_insert->setEnabled(m_context.editable && m_context.cusId != 0);
    b_task_calendar->setEnabled(cpIsSet(cpRowValue(m_query.get(), tv_task, "task_id")));
}

// Builds the statement from the state, the period and, if wanted, the user's own worker id.
// Closing first means that leaving early through an error shows an empty list and not the former
// result.
void TCusTaskPage::b_task_searchClick()
{
    m_query->Close();
    QString condition;
    // 0 comes from the blank entry, and also from a combo box without a choice; the condition on
    // the state is then left out.
    const int status = dbcmb_task_category->currentData().toInt();
    if (status > 0)
        AddNumCondition(condition, QStringLiteral("t.task_status_id"), false, status, true, false);
    AddDateFromCondition(condition, QStringLiteral("t.registration_date"), true, CardPageDate(de_task_from));
    AddDateToCondition(condition, QStringLiteral("t.registration_date"), true, CardPageDate(de_task_to));
    // "Own" tasks are the ones whose administrator is the user's own worker.
    QVariant own;
    if (cb_task_just_own->isChecked()) {
        try {
            // min makes sure that exactly one row comes back: the lowest id if the user has
            // several workers, a null if there is none.
            own = qiro::masterdata::RegisterQueryRow(QStringLiteral("select min(cus_link_id) id from cus_link where usr_id = "
                                                  "get_aktusr_id"))
                      .value(QStringLiteral("ID"));
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
            return;
        }
        // A null would meet ":akt_usr_id is null" in the statement and list everybody's tasks.
        // With -1 the filter stays on for a user without a worker.
        if (!cpIsSet(own))
            own = -1;
    }
    m_query->SetSql(
        {QStringLiteral("select t.link_customer cus_id, t.task_id, t.registration_date, t.task_status_id,"),
         QStringLiteral("       paramsname('TASK_STATUSES', :langid, t.task_status_id) task_status, t.subject,"),
         QStringLiteral("       t.notes, t.mandator usr_id, l.cus_link_name"),
         QStringLiteral("  from cus_link l, task t"), QStringLiteral(" where l.cus_link_id(+) = t.mandator"),
         QStringLiteral("   And ((t.administrator = :akt_usr_id) or (:akt_usr_id is null))"), condition,
         QStringLiteral("   And t.deleted is null"), QStringLiteral("   And t.link_customer  = :cusid"),
         QStringLiteral(" order by t.registration_date desc, t.task_id desc")});
    CardPageBind(m_query.get(), "langid", CardPageLanguage());
    CardPageBind(m_query.get(), "cusid", m_context.cusId);
    // Bound by hand, because the value is null when the box is not ticked and the parameter still
    // has to be an integer. The null is what switches the filter off; an id found above is
    // converted to a whole number first.
    qiro::Param *p = m_query->ParamByName(QStringLiteral("akt_usr_id"));
    p->dataType = ftInteger;
    p->value = cpIsSet(own) ? QVariant(own.toInt()) : QVariant();
    if (cpOpen(this, m_query.get()))
        tv_task->SetFocusedRowIndex(0);
    setButtons();
    if (tv_task->isVisible())
        tv_task->setFocus();
}

// One handler for both buttons: with calendar true it opens the focused task, otherwise a new one.
void TCusTaskPage::b_task_insertClick(bool calendar)
{
    if (!(calendar ? b_task_calendar : b_task_insert)->isEnabled())
        return;
    // 0 stands for a new task. The id has to be read now, as the search at the end closes the
    // list.
    const int taskId = calendar ? cpRowValue(m_query.get(), tv_task, "task_id").toInt() : 0;
    // The partner's calendar (kind 3), editable, on the task or for a new one.
    TModuleOpeners::Call(this, QStringLiteral("ShowTaskCalendar"),
                         {m_context.cusId, m_context.fullName, 3, true, taskId, false}, QStringLiteral("crm"));
    // Runs after the calendar whatever happened there, with the criteria on the page. A new task
    // that does not fit them, for example by its state, is not listed although it was saved.
    b_task_searchClick();
}

// --- Fields of activity ------------------------------------------------------------------

TCusActivityPage::TCusActivityPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_activity"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    tv_activity = cpGrid(this, "tv_activity", m_source.get(), {{"description", 2102053, "Tevékenységi kör"}});
    // The order is set on the grid's column, so the rows keep it by description as displayed.
    // Reading a row therefore has to go through cpRowValue, which translates the grid row into a
    // record position.
    tv_activity->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    b_activity_insert = CardPageButton(this, "b_activity_insert", 1000045, "Új");
    b_activity_delete = CardPageButton(this, "b_activity_delete", 1000047, "Töröl");
    b_activity_show = CardPageButton(this, "b_activity_show", 1003057, "Megtekint");
    b_activity_log = CardPageButton(this, "b_activity_log", 1000352, "Eseménynapló");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv_activity, 1);
    layout->addLayout(cpRow({b_activity_insert, b_activity_delete, b_activity_show, b_activity_log}));
    connect(b_activity_insert, &QPushButton::clicked, this, [this] { b_activity_insertClick(); });
    connect(b_activity_delete, &QPushButton::clicked, this, [this] { b_activity_deleteClick(); });
    connect(b_activity_show, &QPushButton::clicked, this, [this] { b_activity_showClick(); });
    connect(b_activity_log, &QPushButton::clicked, this, [this] { b_activity_logClick(); });
    connect(tv_activity, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { SetButtons(); });
    SetButtons();
}

TCusActivityPage::~TCusActivityPage() = default;

// The context is stored first, since the refresh takes the partner from it; the refresh also
// decides whether the list can be kept.
void TCusActivityPage::Load(const TCardPageContext &context, bool force)
{
    m_context = context;
    RefreshActivityLinks(0, force);
}

QVariant TCusActivityPage::rowValue(const char *field) const
{
    return cpRowValue(m_query.get(), tv_activity, field);
}

// linkId is the link to focus after the read; 0 means the one focused now. Without force, a list
// that is open for the same partner is kept and only the buttons are refreshed.
void TCusActivityPage::RefreshActivityLinks(int linkId, bool force)
{
    // Load has already overwritten m_context, so the partner of the open list is taken from the
    // parameter it was read with. The parameter is asked for only when the query is active, that
    // is, when the statement containing it has been set.
    if (!force && m_query->Active() && m_query->ParamByName(QStringLiteral("pcus_id"))->value.toInt() == m_context.cusId) {
        SetButtons();
        return;
    }
    // Read before Close, because a closed query has no focused row.
    if (m_query->Active() && linkId == 0)
        linkId = rowValue("link_activity_id").toInt();
    m_query->Close();
    m_query->SetSql({QStringLiteral("SELECT"), QStringLiteral("lnk.id link_activity_id,"), QStringLiteral("lnk.cus_id,"),
                     QStringLiteral("lnk.activity_id,"),
                     QStringLiteral("paramsname('activity', NULL, act.activity_id) description"), QStringLiteral("FROM"),
                     QStringLiteral("link_activity lnk, activity act"), QStringLiteral("WHERE"),
                     QStringLiteral("lnk.cus_id = :pcus_id"), QStringLiteral("and act.activity_id = lnk.activity_id"),
                     QStringLiteral("and act.deleted IS NULL"), QStringLiteral("and lnk.deleted IS NULL"),
                     QStringLiteral("ORDER BY"), QStringLiteral("description")});
    CardPageBind(m_query.get(), "pcus_id", m_context.cusId);
    // Moves the query itself to the link, while the other pages focus a grid row with cpSelect.
    // With linkId 0 nothing is looked for.
    if (cpOpen(this, m_query.get()) && linkId > 0)
        m_query->Locate(QStringLiteral("link_activity_id"), linkId, TLocateOptions());
    SetButtons();
}

// This page goes by its own Modifying switch and not by the editable flag of the context, so
// whoever opens the page for changes has to set it, and the buttons must be refreshed after that.
// Viewing and the log need a row only.
void TCusActivityPage::SetButtons()
{
    const bool row = rowValue("link_activity_id").toInt() > 0;
    b_activity_insert->setEnabled(Modifying && m_context.cusId != 0);
    b_activity_delete->setEnabled(Modifying && row);
    b_activity_show->setEnabled(row);
    b_activity_log->setEnabled(row);
}

// Finds the link of a partner and an activity, deleted ones included, and returns 0 if there is
// none. "deleted" is written on every return and is false without a link, so look at it together
// with the id. Errors of the read go on to the caller.
int TCusActivityPage::FindActivityLink(int cusId, int activityId, bool &deleted)
{
    // Both ids are whole numbers written into the statement.
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select id link_activity_id, deleted from link_activity where cus_id = %1 and activity_id = %2")
            .arg(cusId)
            .arg(activityId));
    deleted = cpIsSet(row.value(QStringLiteral("DELETED")));
    return row.value(QStringLiteral("LINK_ACTIVITY_ID")).toInt();
}

void TCusActivityPage::b_activity_insertClick()
{
    if (!b_activity_insert->isEnabled())
        return;
    QString name;
    // 0 or less means the user chose nothing. The name comes back too but is not needed here.
    const int activity = ChooseActivity(0, name, true, true);
    if (activity <= 0)
        return;
    bool deleted = false;
    int link = 0;
    try {
        link = FindActivityLink(m_context.cusId, activity, deleted);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // Only a live link stops the insert; a deleted one goes on to be restored.
    if (link > 0 && !deleted) {
        AppMessageDlg(GetLangText(2102123, QStringLiteral("Relationship already exists !")), mtWarning, mbOK);
        return;
    }
    // A deleted link comes back instead of a second one.
    const bool written =
        link > 0 ? cpExec(this,
                          QStringLiteral("BEGIN UPDATE link_activity SET DELETED = NULL WHERE id = :pid; COMMIT; END;"),
                          {{"pid", link}})
                 : cpExec(this,
                          QStringLiteral("BEGIN INSERT INTO link_activity ( cus_id, activity_id ) VALUES ( :pcus_id, "
                                         ":pactivity_id ); COMMIT; END;"),
                          {{"pcus_id", m_context.cusId}, {"pactivity_id", activity}});
    if (!written)
        return;
    // The insert does not give back the id of the new link, so it is looked up by partner and
    // activity. A restored link already has its id from the first search.
    if (link == 0)
        link = FindActivityLink(m_context.cusId, activity, deleted);
    // Forced, as the partner is the same and the open list would otherwise be kept without the new
    // row.
    RefreshActivityLinks(link, true);
}

// Asks first, unlike the deletion on the groups page. The row is only marked with "y"; the list
// leaves marked links out, and choosing the same activity again brings the link back.
void TCusActivityPage::b_activity_deleteClick()
{
    if (!b_activity_delete->isEnabled())
        return;
    if (AppMessageDlg(GetLangText(2102253, QStringLiteral("Are you sure to delete the selected record ?")),
                      mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(CardPageSession());
    q.SetSql({QStringLiteral("BEGIN UPDATE link_activity SET DELETED = :pdeleted WHERE id = :pid; COMMIT; END;")});
    CardPageBind(&q, "pdeleted", QStringLiteral("y"));
    // Taken from the focused row after the question was answered, while the list is still open.
    CardPageBind(&q, "pid", rowValue("link_activity_id").toInt());
    try {
        q.ExecSQL();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // Reached only after a successful write. The link focused before is no longer in the new list,
    // so looking for it finds nothing.
    RefreshActivityLinks(0, true);
}

void TCusActivityPage::b_activity_showClick()
{
    if (!b_activity_show->isEnabled())
        return;
    QString name;
    // Opens the same chooser as the insert, but with both switches off, and ignores what comes
    // back, so nothing is linked from here.
    ChooseActivity(0, name, false, false);
}

void TCusActivityPage::b_activity_logClick()
{
    if (b_activity_log->isEnabled())
        qiro::masterdata::ShowRegisterLog(QStringLiteral("link_activity"), rowValue("link_activity_id").toInt(),
                                          QString());
}
