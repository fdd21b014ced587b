/*
 * Two modal search windows over stored value changes: one lists changes to closed stock, the other
 * changes to the prices and closed flags of stock movements. Both collect criteria, turn them into
 * SQL conditions with named parameters and pass these to ocRun, which puts them into the fixed
 * statement and opens the query behind the grid. A change of criteria closes the result and
 * enables Search again, so that old rows do not stand beside new criteria. The first window can
 * open the second for its current row and closes itself afterwards. The two Show functions check a
 * user right, preset the criteria and leave starting the search to the user.
 */
#include "parts/store/stock/oldstorechanges.h"

#include "parts/common/tempvoucherform.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/tempvoucherform.h"
#include "parts/core/modvouchers.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace {

QString ocText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// ocDateRange tests the result with isValid(), so a bound without a valid date simply adds no
// condition.
QDate ocDate(TZDateEdit *e)
{
    return qiro::ToOptionalQDate(e->Date());
}

// The article groups of the session's brand in a plain box (0: none chosen).
void ocFillGroups(QComboBox *box, QObject *owner)
{
    // Query and source live only for this fill; the box keeps its own copies of text and id, so
    // nothing stays bound to the dataset.
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TZRpcClientDBQuery> q = NewPartsQuery(owner, source);
    // The columns are read by position below: field 0 is the id kept as item data, field 1 the
    // code and description shown. "order by 2" sorts by that joined text.
    q->SetSql(
        {QStringLiteral("select artgroup_id, code || ' ' || description description from artgroup where "
                        "deleted is null order by 2")});
    // The blank entry must stay first: the Show functions fall back to index 0 for an unknown
    // group, and the searches take a group only when its id is above 0.
    box->addItem(QString(), 0);
    try {
        q->Open();
    } catch (const std::exception &) {
        // A failed read leaves just the blank entry and shows no message; the window still opens
        // and can search by its other criteria.
        return;
    }
    for (int i = 0; i < q->RecordCount(); ++i)
        box->addItem(q->ValueAt(i, q->Fields(1)).toString(), q->ValueAt(i, q->Fields(0)).toInt());
}

// A change date or movement date range, the to date up to its end.
void ocDateRange(QString &where, QVariantMap &params, const QString &column, const QString &name,
                 const QDate &from, const QDate &to)
{
    // The column goes into the SQL as text, so callers pass fixed names; only the dates travel as
    // parameters. The name must differ between ranges of one search, since a second range with the
    // same name would overwrite the first one's values in the map.
    if (from.isValid()) {
        where += QStringLiteral(" and ") + column + QStringLiteral(" >= :") + name + QStringLiteral("_from");
        params.insert(name + QStringLiteral("_from"), from);
    }
    if (to.isValid()) {
        where += QStringLiteral(" and ") + column + QStringLiteral(" < :") + name + QStringLiteral("_to");
        // The bound is the start of the next day and is compared with "<". A to date of 31 March
        // becomes "< 1 April", so a change made at 15:40 on the 31st is still found, which "<= 31
        // March" at midnight would lose.
        params.insert(name + QStringLiteral("_to"), to.addDays(1));
    }
}

QToolButton *ocPicker(QWidget *owner)
{
    auto *b = new QToolButton(owner);
    b->setText(QStringLiteral("..."));
    return b;
}

// The criteria both windows open with: the part number with its picker and the part's name
// in the first row, the article group in the second.
QGridLayout *ocArticleCriteria(QWidget *owner, QLineEdit *number, QToolButton *picker, QLineEdit *name,
                               QComboBox *group)
{
    // Rows 0 and 1 are taken here; both windows add their own criteria from row 2 on. The group
    // box spans columns 1 and 2, the width of the number edit and its picker.
    auto *crit = new QGridLayout;
    crit->addWidget(new QLabel(ocText(1002005, "Art number"), owner), 0, 0);
    crit->addWidget(number, 0, 1);
    crit->addWidget(picker, 0, 2);
    crit->addWidget(new QLabel(ocText(1002007, "Name"), owner), 0, 3);
    crit->addWidget(name, 0, 4);
    crit->addWidget(new QLabel(ocText(1002006, "Artgroup"), owner), 1, 0);
    crit->addWidget(group, 1, 1, 1, 2);
    return crit;
}

TZcxGridDBTableView *ocGrid(QWidget *owner, TZcxGrid *&grid,
                            std::initializer_list<std::tuple<const char *, int, const char *>> columns)
{
    // The new grid goes back through the reference into the window's member, while the view is the
    // return value; the caller needs both, the grid for the layout and the view for columns and
    // data source.
    grid = new TZcxGrid(owner);
    TZcxGridDBTableView *tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(std::get<0>(c)));
        // Id 0 gives an empty caption, as for the voucher number column of the movement window.
        column->SetCaption(std::get<1>(c) ? ocText(std::get<1>(c), std::get<2>(c)) : QString());
    }
    return tv;
}

// The article picker into the number edit: the number keeps only the part number, the
// name goes into the read-only name edit.
bool ocPickArticle(QWidget *owner, QLineEdit *number, QLineEdit *name, int &artId)
{
    TArticleIntoEdit request;
    request.owner = owner;
    request.edit = number;
    request.articleId = artId;
    // Without a chosen article the function stops here, and artId and the name edit keep what they
    // had.
    if (!TPartsServices::PickArticleIntoEdit(request) || request.articleId <= 0)
        return false;
    artId = request.articleId;
    // The edit's text is cut at its first blank: "1234567 Brake pad" leaves "1234567" in the
    // number edit and puts "Brake pad" into the name edit. Without a blank both edits stay as they
    // are. The setText below fires textChanged, so the caller must hold its guard during this
    // call.
    const QString text = number->text();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        number->setText(text.left(blank));
        name->setText(text.mid(blank + 1));
    }
    return true;
}

// Runs a search: the conditions in place of the empty line before the ordering, the
// values as parameters; the grid on its first row and "Search" off until a filter
// changes.
bool ocRun(QWidget *owner, TZRpcClientDBQuery *q, QStringList sql, const QString &where,
           const QVariantMap &params, TZcxGridDBTableView *tv, QPushButton *search)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Index 3 is the empty element both statement builders leave between "where 1 = 1" and the
    // ordering. Each condition therefore starts with " and ", and an empty string is valid too. A
    // builder with another number of elements before that gap would have the wrong part replaced.
    sql[3] = where;
    try {
        // The order matters: the old result is closed before the text changes, and the parameters
        // are set after SetSql because they belong to the new statement.
        q->Close();
        q->SetSql(sql);
        // The language index counts from 0 and the database's language ids from 1, so index 0 is
        // sent as 1 and index 2 as 3. Without the data module language 1 is used.
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            qiro::masterdata::SetRegisterParam(*q, it.key(), it.value());
        q->Open();
    } catch (const std::exception &e) {
        // On failure Search is left as it was, so the user can try again without changing a
        // criterion first.
        qiro::masterdata::ShowRegisterError(owner, e);
        return false;
    }
    tv->ApplyArrangement();
    // An empty result has no row to focus, so the focus is set only when there is one.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    search->setEnabled(false);
    search->setDefault(false);
    return true;
}

// The article filter: the picker fills the article and its name; typing a number forgets
// them; either way the result is reset.
void ocConnectArticle(QObject *context, QLineEdit *number, QLineEdit *name, QToolButton *picker, int *artId,
                      bool *guard, const std::function<void()> &reset)
{
    // The guard is up while the picker writes into the number edit; otherwise the textChanged
    // handler below would take that as typing and set the article just chosen back to 0. The
    // lambdas copy the pointers, so artId and guard must be members that live as long as the
    // window.
    QObject::connect(picker, &QToolButton::clicked, context, [=] {
        *guard = true;
        if (ocPickArticle(picker->window(), number, name, *artId))
            reset();
        *guard = false;
    });
    // textChanged also fires when code sets the text, not only on typing. Whoever presets the
    // window must therefore set the number first, then the name and the article id, or this
    // handler wipes them.
    QObject::connect(number, &QLineEdit::textChanged, context, [=] {
        if (*guard)
            return;
        *artId = 0;
        name->clear();
        reset();
    });
}

// The windows' wiring: search runs the query, close leaves, and the article and its group
// reset the list when they change.
struct TOcCriteria
{
    // Both windows fill this struct by position. Search and close share a type, as do number and
    // name, so swapping a pair still compiles and only shows as wrong behaviour; keep the order of
    // the fields.
    QPushButton *search = nullptr, *close = nullptr;
    QLineEdit *number = nullptr, *name = nullptr;
    QToolButton *picker = nullptr;
    QComboBox *group = nullptr;
    int *artId = nullptr;
    bool *guard = nullptr;
};

// Call this after the group box is filled: its index signal also fires for changes made by code,
// and each one runs reset.
void ocConnect(QDialog *window, const TOcCriteria &c, const std::function<void()> &search,
               const std::function<void()> &reset)
{
    QObject::connect(c.search, &QPushButton::clicked, window, search);
    QObject::connect(c.close, &QPushButton::clicked, window, &QDialog::reject);
    ocConnectArticle(window, c.number, c.name, c.picker, c.artId, c.guard, reset);
    QObject::connect(c.group, &QComboBox::currentIndexChanged, window, reset);
}

} // namespace

QStringList OldStoreChangesSql()
{
    // The parts are addressed by position: ocRun overwrites the fourth. The search conditions rely
    // on the aliases h and a, so renaming one here means changing b_searchClick as well. The joins
    // are inner ones, so a change shows only when its closing head and its article exist.
    return {
        QStringLiteral("select h.art_id, h.ch_date, h.old_price, h.new_price, h.old_q, h.new_q, a.art_number "
                       "artnumber, artname(:langid, h.art_id) artname, sh.close_date"),
        QStringLiteral("from storeclose_history h join store_close_head sh on sh.store_close_id = "
                       "h.store_close_id join article a on a.art_id = h.art_id"),
        QStringLiteral("where 1 = 1"), QString(), QStringLiteral("order by a.art_number, h.ch_date")};
}

QStringList StoreMoveChangesSql()
{
    // Built to the same five-part pattern. The conditions use sm for the movement, h for its
    // change and a for the article; through the inner joins a change is listed only if its
    // movement, voucher and article are all found.
    return {
        QStringLiteral(
            "select sm.art_id, h.ch_date, h.old_price, h.new_price, h.old_closed_flag, "
            "h.new_closed_flag, a.art_number artnumber, artname(:langid, sm.art_id) artname, "
            "sm.move_date, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) vnumber, "
            "paramsname('MOVETYPES', :langid, sm.movetype_id) movetype"),
        QStringLiteral("from storemove_history h join storemove sm on sm.storemove_id = h.storemove_id join "
                       "voucher v on v.voucher_id = sm.voucher_id join article a on a.art_id = sm.art_id"),
        QStringLiteral("where 1 = 1"), QString(),
        QStringLiteral("order by a.art_number, sm.move_date, h.ch_date")};
}

Told_store_changes_frm::Told_store_changes_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("old_store_changes_frm"));
    setWindowTitle(ocText(1003801, "Régi készletérték változások"));
    // NewPartsQuery also fills m_source, which is why the source can be bound to the grid further
    // down without being created here.
    m_result = NewPartsQuery(this, m_source);
    e_artnumber = new QLineEdit(this);
    e_artnumber->setObjectName(QStringLiteral("e_artnumber"));
    e_artnumberButton = ocPicker(this);
    e_artname = new QLineEdit(this);
    e_artname->setReadOnly(true);
    dbc_artgroup = new QComboBox(this);
    dbc_artgroup->setObjectName(QStringLiteral("dbc_artgroup"));
    ocFillGroups(dbc_artgroup, this);
    de_from = new TZDateEdit(this);
    de_to = new TZDateEdit(this);
    b_interval = new QPushButton(QStringLiteral("&---"), this);
    b_search = new QPushButton(ocText(1000038, "Search"), this);
    b_search->setObjectName(QStringLiteral("b_search"));
    b_close = new QPushButton(ocText(1000037, "Close"), this);
    b_moves = new QPushButton(ocText(1003805, "Forgalmak értékváltozásai"), this);
    b_moves->setObjectName(QStringLiteral("b_moves"));
    QGridLayout *crit = ocArticleCriteria(this, e_artnumber, e_artnumberButton, e_artname, dbc_artgroup);
    crit->addWidget(new QLabel(ocText(1003804, "Date"), this), 2, 0);
    crit->addWidget(de_from, 2, 1);
    crit->addWidget(de_to, 2, 3);
    crit->addWidget(b_interval, 2, 4);
    crit->addWidget(b_search, 3, 4);
    tv = ocGrid(this, m_grid,
                {{"artnumber", 1003103, "Finis code"},
                 {"artname", 1003104, "Part description"},
                 {"ch_date", 1003804, "Változás dátuma"},
                 {"close_date", 1004194, "Zárás dátuma"},
                 {"old_q", 1003802, "Eredeti készlet"},
                 {"new_q", 1003241, "Quantity"},
                 {"old_price", 1003803, "Eredeti egységár"},
                 {"new_price", 1003559, "Storeprice"}});
    tv->ColumnByFieldName(QStringLiteral("artnumber"))->ContentBold = true;
    tv->ColumnByFieldName(QStringLiteral("artnumber"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    // Prices show four decimals and the quantities below two; the part after the semicolon is the
    // pattern for negative values.
    for (const char *f : {"old_price", "new_price"})
        tv->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0.0000;-,##0.0000");
    for (const char *f : {"old_q", "new_q"})
        tv->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    tv->SetDataSource(m_source.get());
    qiro::parts::LayOutListWindow(this, crit, m_grid, {b_moves}, {b_close});
    resize(900, 520);
    ocConnect(this, {b_search, b_close, e_artnumber, e_artname, e_artnumberButton, dbc_artgroup, &art_id, &m_guard},
              [this] { b_searchClick(); }, [this] { reset(); });
    // textEdited reports only the user's typing. Dates written by the interval dialog do not raise
    // it, so the handler below calls reset itself.
    for (TZDateEdit *e : {de_from, de_to})
        connect(e, &QLineEdit::textEdited, this, [this] { reset(); });
    connect(b_interval, &QPushButton::clicked, this, [this] {
        // The preset starts at -1 on each click and is dropped afterwards, so the dialog's choice
        // is not remembered.
        int preset = -1;
        ShowDateIntervalDialog(ocText(1003804, "Date"), de_from, de_to, preset);
        reset();
    });
    // The movements' value changes of the current row's article up to its change.
    connect(b_moves, &QPushButton::clicked, this, [this] {
        // After a reset the query is closed, and a search may find nothing; in both cases there is
        // no row to take an article from.
        if (!m_result->Active() || m_result->RecordCount() == 0)
            return;
        // The grid sorts its rows itself, so a row index is not a record number: RowPosition
        // translates it. A focus index below 0 counts as the first row.
        const int position = tv->RowPosition(std::max(0, tv->FocusedRowIndex()));
        const auto value = [&](const char *f) {
            return m_result->ValueAt(position, m_result->FieldByName(QLatin1String(f)));
        };
        // The change date becomes the upper limit of the movement date. toDate() drops the time
        // and the search includes the whole day, so a change at 10:15 on 5 March brings movements
        // up to the end of that day. Group, lower date, movement types and voucher numbers stay
        // open.
        ShowStoreMoveValueChanges(value("art_id").toInt(), 0, value("artnumber").toString(),
                                  value("ch_date").toDate(), QDate(), QString(), QString(), QString(),
                                  value("artname").toString(), this);
        // The call above returns only when the movement window is closed; then this window closes
        // as well instead of coming back to the front.
        reject();
    });
}

Told_store_changes_frm::~Told_store_changes_frm() = default;

void Told_store_changes_frm::reset()
{
    // The rows go at once, and Search becomes the default button again, so that Enter starts the
    // next search.
    m_result->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

bool Told_store_changes_frm::b_searchClick()
{
    QString where;
    QVariantMap params;
    // Only one of the three article criteria applies, the narrowest first: the picked article,
    // else the typed number, else the group. A group chosen beside a number has no effect.
    if (art_id > 0) {
        where += QStringLiteral(" and h.art_id = :art_id");
        params.insert(QStringLiteral("art_id"), art_id);
    } else if (!e_artnumber->text().trimmed().isEmpty()) {
        where += QStringLiteral(" and a.art_number like :art_number");
        // The typed number is matched as a beginning in capitals: " ab12 " is searched as "AB12%"
        // and finds AB12 as well as AB1234.
        params.insert(QStringLiteral("art_number"), e_artnumber->text().trimmed().toUpper() + u'%');
    } else if (dbc_artgroup->currentData().toInt() > 0) {
        where += QStringLiteral(" and a.artgroup_id = :artgroup_id");
        params.insert(QStringLiteral("artgroup_id"), dbc_artgroup->currentData().toInt());
    }
    ocDateRange(where, params, QStringLiteral("h.ch_date"), QStringLiteral("ch_date"), ocDate(de_from),
                ocDate(de_to));
    return ocRun(this, m_result.get(), OldStoreChangesSql(), where, params, tv, b_search);
}

Tstoremov_ch_frm::Tstoremov_ch_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("storemov_ch_frm"));
    setWindowTitle(ocText(1003805, "Forgalmak értékváltozásai"));
    m_result = NewPartsQuery(this, m_source);
    m_types = NewPartsQuery(this, m_typesSource);
    Tdata_mod *dm = Tdata_mod::Instance();
    // nvl falls back to the table's own description for a type that has no text in the user's
    // language, so no entry is blank merely for want of a translation.
    m_types->SetSql({QStringLiteral("select movetype_id, nvl(paramsname('MOVETYPES', :langid, movetype_id), "
                                    "description) description from movetypes order by 2")});
    qiro::masterdata::SetRegisterParam(*m_types, QStringLiteral("langid"),
                                       dm ? dm->GetDefLangIndex() + 1 : 1);
    try {
        m_types->Open();
    } catch (const std::exception &) {
        // Without the list no movement type can be ticked.
    }
    e_artnumber = new QLineEdit(this);
    e_artnumber->setObjectName(QStringLiteral("e_artnumber"));
    e_artnumberButton = ocPicker(this);
    e_artname = new QLineEdit(this);
    e_artname->setReadOnly(true);
    dbc_artgroup = new QComboBox(this);
    ocFillGroups(dbc_artgroup, this);
    de_ch_from = new TZDateEdit(this);
    de_ch_to = new TZDateEdit(this);
    de_move_from = new TZDateEdit(this);
    de_move_to = new TZDateEdit(this);
    b_ch_interval = new QPushButton(QStringLiteral("&---"), this);
    b_move_interval = new QPushButton(QStringLiteral("&---"), this);
    e_from_number = new QLineEdit(this);
    e_from_number->setObjectName(QStringLiteral("e_from_number"));
    e_to_number = new QLineEdit(this);
    e_to_number->setObjectName(QStringLiteral("e_to_number"));
    dbc_movetype = new TZDBCheckComboBox(this);
    dbc_movetype->setObjectName(QStringLiteral("dbc_movetype"));
    dbc_movetype->SetKeyField(QStringLiteral("MOVETYPE_ID"));
    dbc_movetype->SetListField(QStringLiteral("DESCRIPTION"));
    dbc_movetype->SetUseMultipleText(true);
    // The list is bound only if its query opened; SetMoveTypes checks ListSource() for the same
    // reason before it ticks anything.
    if (m_types->Active())
        dbc_movetype->SetListSource(m_typesSource.get());
    b_search = new QPushButton(ocText(1000038, "Search"), this);
    b_search->setObjectName(QStringLiteral("b_search"));
    b_close = new QPushButton(ocText(1000037, "Close"), this);
    QGridLayout *crit = ocArticleCriteria(this, e_artnumber, e_artnumberButton, e_artname, dbc_artgroup);
    crit->addWidget(new QLabel(ocText(1003804, "Változás dátuma"), this), 2, 0);
    crit->addWidget(de_ch_from, 2, 1);
    crit->addWidget(de_ch_to, 2, 3);
    crit->addWidget(b_ch_interval, 2, 4);
    crit->addWidget(new QLabel(ocText(1010791, "Forgalom dátuma"), this), 3, 0);
    crit->addWidget(de_move_from, 3, 1);
    crit->addWidget(de_move_to, 3, 3);
    crit->addWidget(b_move_interval, 3, 4);
    crit->addWidget(new QLabel(ocText(1003293, "V.number"), this), 4, 0);
    crit->addWidget(e_from_number, 4, 1);
    crit->addWidget(e_to_number, 4, 3);
    crit->addWidget(new QLabel(ocText(1003292, "Move type"), this), 5, 0);
    crit->addWidget(dbc_movetype, 5, 1, 1, 3);
    crit->addWidget(b_search, 5, 4);
    tv = ocGrid(this, m_grid,
                {{"artnumber", 1003103, "Finis code"},
                 {"artname", 1003104, "Part description"},
                 {"move_date", 1003263, "Zárás dátuma"},
                 {"vnumber", 0, ""},
                 {"ch_date", 1003804, "Változás dátuma"},
                 {"old_closed_flag", 1003806, "Régi flag"},
                 {"new_closed_flag", 1003807, "Új flag"},
                 {"old_price", 1003803, "Eredeti egységár"},
                 {"new_price", 1003559, "Storeprice"},
                 {"movetype", 1003264, "Movetype"}});
    for (const char *f : {"old_price", "new_price"})
        tv->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0.0000;-,##0.0000");
    tv->SetDataSource(m_source.get());
    qiro::parts::LayOutListWindow(this, crit, m_grid, {}, {b_close});
    resize(980, 560);
    ocConnect(this, {b_search, b_close, e_artnumber, e_artname, e_artnumberButton, dbc_artgroup, &art_id, &m_guard},
              [this] { b_searchClick(); }, [this] { reset(); });
    // The from number carries the to number and makes the movement dates needless.
    connect(e_from_number, &QLineEdit::textEdited, this, [this] {
        // setText does not raise textEdited, so writing the capitals back does not call this
        // handler again, and filling the to number does not run that edit's own handler.
        e_from_number->setText(e_from_number->text().toUpper());
        e_to_number->setText(e_from_number->text());
        // Emptying the from number also empties the to number, but dates cleared earlier are not
        // brought back.
        if (!e_from_number->text().isEmpty()) {
            de_move_from->SetDate(NoDate);
            de_move_to->SetDate(NoDate);
        }
        reset();
    });
    // The to number can be changed afterwards to search a range; typing in the from number again
    // overwrites it.
    connect(e_to_number, &QLineEdit::textEdited, this, [this] {
        e_to_number->setText(e_to_number->text().toUpper());
        reset();
    });
    for (TZDateEdit *e : {de_ch_from, de_ch_to, de_move_from, de_move_to})
        connect(e, &QLineEdit::textEdited, this, [this] { reset(); });
    connect(b_ch_interval, &QPushButton::clicked, this, [this] {
        int preset = -1;
        ShowDateIntervalDialog(ocText(1003804, "Változás dátuma"), de_ch_from, de_ch_to, preset);
        reset();
    });
    connect(b_move_interval, &QPushButton::clicked, this, [this] {
        int preset = -1;
        ShowDateIntervalDialog(ocText(1010791, "Forgalom dátuma"), de_move_from, de_move_to, preset);
        reset();
    });
}

Tstoremov_ch_frm::~Tstoremov_ch_frm() = default;

void Tstoremov_ch_frm::SetMoveTypes(const QString &typeList)
{
    // The ids are rebuilt as a plain comma list, the form the check box list is given: 3 and 12
    // become "3,12". When no id is found the present ticks stay as they are.
    QStringList keys;
    for (int id : qiro::parts::DigitRuns(typeList))
        keys << QString::number(id);
    if (!keys.isEmpty() && dbc_movetype->ListSource())
        CheckComboSelectKeys(dbc_movetype, keys.join(u','), QStringLiteral(","), true);
}

void Tstoremov_ch_frm::reset()
{
    if (m_guard)
        return;
    m_result->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

bool Tstoremov_ch_frm::b_searchClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::parts::TModVoucherCriteria numbers;
    // Both numbers are split into prefix, year and serial before anything else happens. If either
    // cannot be split the search ends with false, and the present result and the Search button
    // stay unchanged.
    if (dm && !dm->SplitVoucherNumber(e_from_number->text().trimmed(), numbers.from.prefix, numbers.from.year,
                                      numbers.from.serial, true))
        return false;
    if (dm && !dm->SplitVoucherNumber(e_to_number->text().trimmed(), numbers.to.prefix, numbers.to.year,
                                      numbers.to.serial, true))
        return false;
    const qiro::parts::TModVoucherConditions voucher = qiro::parts::ModVoucherConditions(numbers);
    // The voucher conditions start the string and the parameter map; all later criteria are
    // appended to both, so their parameter names must not clash.
    QString where = voucher.where;
    QVariantMap params = voucher.params;
    if (art_id > 0) {
        where += QStringLiteral(" and sm.art_id = :art_id");
        params.insert(QStringLiteral("art_id"), art_id);
    } else if (dbc_artgroup->currentData().toInt() > 0) {
        where += QStringLiteral(" and a.artgroup_id = :artgroup_id");
        params.insert(QStringLiteral("artgroup_id"), dbc_artgroup->currentData().toInt());
    }
    QStringList types = CheckComboSelectedKeys(dbc_movetype);
    QStringList ids;
    // These ids go into the SQL as text, not as parameters. The trip through toInt() makes sure
    // that only a number is written; a key that is not numeric would become 0.
    for (const QString &t : types)
        ids << QString::number(t.toInt());
    // No tick means no condition and so all movement types. One tick gives "sm.movetype_id = 3",
    // two give "sm.movetype_id in (3,12)".
    if (ids.size() == 1)
        where += QStringLiteral(" and sm.movetype_id = ") + ids.first();
    else if (ids.size() > 1)
        where += QStringLiteral(" and sm.movetype_id in (") + ids.join(u',') + u')';
    // The movement date and the change date are separate ranges and must both hold when both are
    // filled in.
    ocDateRange(where, params, QStringLiteral("sm.move_date"), QStringLiteral("move_date"),
                ocDate(de_move_from), ocDate(de_move_to));
    ocDateRange(where, params, QStringLiteral("h.ch_date"), QStringLiteral("ch_date"), ocDate(de_ch_from),
                ocDate(de_ch_to));
    return ocRun(this, m_result.get(), StoreMoveChangesSql(), where, params, tv, b_search);
}

void ShowOldStoreValueChanges(int artId, int artgroupId, const QString &partNumber, const QString &artName,
                              QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the right, or without the data module, the call returns silently and no window
    // appears.
    if (!dm || !dm->CheckRight(QStringLiteral("store_inf")))
        return;
    Told_store_changes_frm w(owner ? owner : QApplication::activeWindow());
    // The number comes first on purpose: setting it clears the name and sets the article id to 0,
    // so these two are filled in after it.
    w.e_artnumber->setText(partNumber.trimmed());
    w.e_artname->setText(artName.trimmed());
    w.art_id = artId;
    // findData gives -1 for an unknown group, which becomes index 0, the blank entry. A group id
    // of 0 leads there directly.
    w.dbc_artgroup->setCurrentIndex(std::max(0, w.dbc_artgroup->findData(artgroupId)));
    w.exec();
}

// For both the dates and the voucher numbers the upper limit comes before the lower one. Each pair
// shares a type, so the compiler does not notice swapped arguments.
void ShowStoreMoveValueChanges(int artId, int artgroupId, const QString &partNumber, const QDate &moveDateTo,
                               const QDate &moveDateFrom, const QString &moveTypes, const QString &voucherTo,
                               const QString &voucherFrom, const QString &artName, QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("store_inf")))
        return;
    Tstoremov_ch_frm w(owner ? owner : QApplication::activeWindow());
    w.e_artnumber->setText(partNumber.trimmed());
    w.e_artname->setText(artName.trimmed());
    w.art_id = artId;
    w.dbc_artgroup->setCurrentIndex(std::max(0, w.dbc_artgroup->findData(artgroupId)));
    // An invalid date means no limit and leaves the edit as the constructor made it.
    if (moveDateTo.isValid())
        w.de_move_to->SetDate(qiro::ToDateTime(moveDateTo));
    if (moveDateFrom.isValid())
        w.de_move_from->SetDate(qiro::ToDateTime(moveDateFrom));
    // Set by code, the from number does not raise textEdited: it neither overwrites the to number
    // nor clears the movement dates set just above, as typing it would. The capitals must
    // therefore be made here.
    w.e_from_number->setText(voucherFrom.trimmed().toUpper());
    w.e_to_number->setText(voucherTo.trimmed().toUpper());
    // Needs the type list the constructor has loaded and comes before exec(), so the ticks are in
    // place when the window opens.
    w.SetMoveTypes(moveTypes);
    w.exec();
}
