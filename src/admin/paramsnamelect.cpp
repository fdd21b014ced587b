/*
 * Lets a translator edit, language by language, the names that params_name holds for the records
 * of the modifiable tables. LoadTables fills the table list, OpenRecords lists the focused table's
 * records, e_editClick locks one and rereads its names, and b_okClick writes them through a stored
 * procedure and moves on to the next record. The language list read in the constructor ties
 * everything together: language n, counted from 0, is lang_id n + 1 on the server, edits[n] on the
 * edit page and column n + 1 of the record grid. While m_loading or m_editing is set, a focus
 * change in the table list does not reload the records.
 */
#include "admin/paramsnamelect.h"
#include "shell/crmdatamod.h"

#include "admin/adminhelpers.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Table and key column names are spliced into the SQL text, since a bind parameter cannot stand
// for a name. Just plain ASCII identifiers pass: "COLORS" does, while an empty name, a schema
// prefix such as "a.b", a blank or a quote does not.
bool pnlIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// A language column is named after the language (quoted: names may be any case).
QString pnlColumn(const QString &language)
{
    // Keeps letters, digits and underscores, so "English (UK)" becomes "EnglishUK". The SQL
    // aliases, the memory table's fields and the grid columns all go through here and are then
    // upper-cased, which is how they find each other; languages must therefore still differ after
    // this step.
    QString name;
    for (const QChar c : language)
        if (c.isLetterOrNumber() || c == u'_')
            name += c;
    return name;
}

void pnlShowError(QObject *sender, const Exception &e)
{
    TZAppEventsList::HandleException(sender, e);
}

} // namespace

// Builds the whole window but reads no data: the grids stay empty until LoadTables is called. The
// languages are fetched first because the number of edits and grid columns depends on them.
Tparamsname_lect_frm::Tparamsname_lect_frm(const QString &backendName, QWidget *owner)
    : TZForm(owner), m_backend(backendName)
{
    SetName(QStringLiteral("paramsname_lect_frm"));
    setWindowTitle(QStringLiteral("PARAMS_NAME translation, for translator use only"));
    if (TZLanguageSource *source = GetLanguageSource()) {
        m_languages = source->Languages();
        // A negative index, meaning no active language, becomes 0 so that it can be used as a list
        // index and as lang_id 1.
        m_active = std::max(0, source->ActiveLanguage());
    }
    // The reference is the Hungarian names the translations are made from; a table of
    // three or more languages without one keeps the third.
    m_reference = -1;
    for (int i = 0; i < m_languages.size(); ++i)
        if (m_languages.at(i).toUpper() == QLatin1String("MAGYAR"))
            m_reference = i;
    // With no match, three languages give index 2, while two, one or none give 0. Index 0 may thus
    // be out of range when the list is empty, so later reads use value() or check the size.
    if (m_reference < 0)
        m_reference = m_languages.size() > 2 ? 2 : 0;

    // The grids are bound to the data sources, not to the tables themselves, so LoadTables and
    // OpenRecords can replace a memory table with a new one and point the same source at it.
    m_tables = std::make_unique<TZMemTable>();
    m_tablesSource = std::make_unique<TDataSource>();
    m_tablesSource->SetDataSet(m_tables.get());
    m_records = std::make_unique<TZMemTable>();
    m_recordsSource = std::make_unique<TDataSource>();
    m_recordsSource->SetDataSet(m_records.get());

    auto warning = [this](const char *text) {
        auto *l = new QLabel(QString::fromLatin1(text), this);
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        return l;
    };
    auto counter = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setMaximumWidth(100);
        return e;
    };
    e_total = counter("e_total");
    e_translated = counter("e_translated");
    e_rate = counter("e_rate");
    chk_translated = new QCheckBox(QStringLiteral("Not translated only"), this);
    chk_translated->setObjectName(QStringLiteral("chk_translated"));
    chk_total = new QCheckBox(QStringLiteral("check trans. rate"), this);
    chk_total->setObjectName(QStringLiteral("chk_total"));
    auto *top = new QGridLayout;
    top->addWidget(warning("TRANSLATORS ONLY!! This form doesn't show normally (at the dealerships), you cannot "
                           "translate captions, labels, etc."),
                   0, 0, 1, 6);
    top->addWidget(warning(" Translate the data only!! For the proper table name info please contact Zentho."), 1,
                   0, 1, 6);
    top->addWidget(warning("TRANSLATION DONE HERE WILL BE ACTIVE WHEN PROGRAM RESTARTED!!!!!"), 2, 0, 1, 6);
    top->addWidget(new QLabel(QStringLiteral("Items total"), this), 3, 0);
    top->addWidget(e_total, 3, 1);
    top->addWidget(new QLabel(QStringLiteral("Items translated"), this), 3, 2);
    top->addWidget(e_translated, 3, 3);
    top->addWidget(new QLabel(QStringLiteral("Translation rate"), this), 3, 4);
    top->addWidget(e_rate, 3, 5);
    top->addWidget(chk_translated, 4, 0, 1, 2);
    top->addWidget(chk_total, 4, 2, 1, 2);

    grid_tables = new TZcxGrid(this);
    grid_tables->setObjectName(QStringLiteral("grid_tables"));
    tv_tables = grid_tables->CreateView();
    tv_tables->setObjectName(QStringLiteral("tv_tables"));
    const struct
    {
        const char *field;
        const char *caption;
    } tableColumns[] = {{"TABLE_NAME", "Adatbázisnév"},
                        {"DESCRIPTION", "Megnevezés"},
                        {"MEMO", "Megjegyzés"},
                        {"NEW_ENABLED", "Rendszeradat"}};
    for (const auto &c : tableColumns) {
        TZcxGridDBColumn *column = tv_tables->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(QString::fromUtf8(c.caption));
    }
    // Because the view sorts, a row number in the grid is not the record's position in m_tables.
    // Code that starts from a grid row has to translate it with RowPosition first.
    tv_tables->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tv_tables->SetDataSource(m_tablesSource.get());

    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto *gridPage = new QWidget(pages);
    gridPage->setObjectName(QStringLiteral("ts_grid"));
    grid_records = new TZcxGrid(gridPage);
    grid_records->setObjectName(QStringLiteral("grid_records"));
    tv_records = grid_records->CreateView();
    tv_records->setObjectName(QStringLiteral("tv_records"));
    e_edit = NamedButton(gridPage, "e_edit", QStringLiteral("&Edit"));
    e_edit->setDefault(true);
    b_grid_cancel = NamedButton(gridPage, "b_grid_cancel", QStringLiteral("&Cancel"));
    auto *gridButtons = new QHBoxLayout;
    gridButtons->addStretch(1);
    gridButtons->addWidget(e_edit);
    gridButtons->addWidget(b_grid_cancel);
    auto *gridLayout = new QVBoxLayout(gridPage);
    gridLayout->addWidget(grid_records, 1);
    gridLayout->addLayout(gridButtons);

    auto *editPage = new QWidget(pages);
    editPage->setObjectName(QStringLiteral("ts_edit"));
    auto *editLayout = new QGridLayout(editPage);
    e_lock_id = new QLineEdit(editPage);
    e_lock_id->setObjectName(QStringLiteral("e_lock_id"));
    e_lock_id->setReadOnly(true);
    editLayout->addWidget(new QLabel(QStringLiteral("Rcord Id:"), editPage), 0, 0);
    editLayout->addWidget(e_lock_id, 0, 1);
    // The lock id column must be created before the language columns: the red colouring and
    // fitLanguageColumns both count on it being column 0.
    TZcxGridDBColumn *lockColumn = tv_records->CreateColumn();
    lockColumn->SetFieldName(QStringLiteral("LOCK_ID"));
    lockColumn->SetCaption(QStringLiteral("lock_id"));
    lockColumn->SetWidth(70);
    for (int n = 0; n < m_languages.size(); ++n) {
        auto *label = new QLabel(m_languages.at(n) + QLatin1Char(':'), editPage);
        label->setObjectName(QStringLiteral("Label_%1").arg(n));
        auto *edit = new QLineEdit(editPage);
        edit->setObjectName(QStringLiteral("Edit_%1").arg(n));
        // The reference name is shown but cannot be typed over, because b_okClick uses it to find
        // the records that share it.
        edit->setEnabled(n != m_reference);
        editLayout->addWidget(label, n + 1, 0);
        editLayout->addWidget(edit, n + 1, 1);
        edits << edit;
        TZcxGridDBColumn *column = tv_records->CreateColumn();
        column->setObjectName(QStringLiteral("col_") + pnlColumn(m_languages.at(n)));
        column->SetFieldName(pnlColumn(m_languages.at(n)).toUpper());
        column->SetCaption(m_languages.at(n));
    }
    tv_records->SetDataSource(m_recordsSource.get());
    // The session's language stands out in red.
    tv_records->OnCustomDrawCell = [this](int, int column, bool selected, QColor &text, QColor &) {
        // Column 0 is the lock id, hence the + 1: active language 2 is painted in column 3.
        // Selected rows keep the selection's own text colour.
        if (!selected && column == m_active + 1)
            text = Qt::red;
    };
    b_ok = NamedButton(editPage, "b_ok", QStringLiteral("&OK"));
    b_ok->setDefault(true);
    b_cancel = NamedButton(editPage, "b_cancel", QStringLiteral("&Cancel"));
    chk_next = new QCheckBox(QStringLiteral("Felírás után következő"), editPage);
    chk_next->setObjectName(QStringLiteral("chk_next"));
    chk_next->setChecked(true);
    auto *editButtons = new QHBoxLayout;
    editButtons->addWidget(chk_next);
    editButtons->addStretch(1);
    editButtons->addWidget(b_ok);
    editButtons->addWidget(b_cancel);
    // Row 0 holds the record id and rows 1 to n the languages, so the buttons go to row n + 1 and
    // the stretch to n + 2. With three languages these are rows 4 and 5.
    editLayout->addLayout(editButtons, int(m_languages.size()) + 1, 0, 1, 2);
    editLayout->setRowStretch(int(m_languages.size()) + 2, 1);
    pages->addWidget(gridPage);
    pages->addWidget(editPage);

    auto *body = new QHBoxLayout;
    body->addWidget(grid_tables, 1);
    body->addWidget(pages, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    resize(1000, 600);

    // Reloading during LoadTables would read a table list that is half replaced, and reloading
    // during an edit would replace m_records under the record being edited.
    connect(tv_tables, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!m_loading && !m_editing)
            OpenRecords();
    });
    connect(e_edit, &QPushButton::clicked, this, [this] { e_editClick(); });
    connect(tv_records, &QAbstractItemView::doubleClicked, this, [this] { e_editClick(); });
    connect(b_grid_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    // The clicked signal comes from the user's action and not from setChecked, so setting a box in
    // code starts no queries.
    connect(chk_translated, &QCheckBox::clicked, this, [this] { chk_translatedClick(); });
    connect(chk_total, &QCheckBox::clicked, this, [this] { LoadTables(); });
    FinishCreate();
}

// A window closed in the middle of an edit still gives its lock back here. The views are detached
// because the data sources and memory tables are members and are destroyed before the child
// widgets, which the base class deletes later.
Tparamsname_lect_frm::~Tparamsname_lect_frm()
{
    unlockCurrent();
    tv_tables->SetDataSource(nullptr);
    tv_records->SetDataSource(nullptr);
}

// Takes a zero-based position in m_tables, not a grid row, and returns the record keyed by
// upper-case field name. A position out of range, such as the -1 passed for no focus, gives an
// empty map, from which recordSql makes no query.
QVariantMap Tparamsname_lect_frm::tableRow(int position) const
{
    QVariantMap row;
    if (position < 0 || !m_tables->Active() || position >= m_tables->RecordCount())
        return row;
    for (int i = 0; i < m_tables->FieldCount(); ++i)
        row.insert(m_tables->Fields(i)->FieldName().toUpper(), m_tables->ValueAt(position, m_tables->Fields(i)));
    return row;
}

QString Tparamsname_lect_frm::CurrentTable() const
{
    // Gives an empty string when no row is focused.
    const int row = tv_tables->FocusedRowIndex();
    return tableRow(row >= 0 ? tv_tables->RowPosition(row) : -1).value(QStringLiteral("TABLE_NAME")).toString();
}

// Each language's name of a record, by its id or its guid (the expressions given).
QString Tparamsname_lect_frm::languageColumns(const QString &id, const QString &guid) const
{
    QStringList columns;
    // Makes one scalar subquery per language. The max() guarantees exactly one row, null when
    // there is no name, so a missing translation never drops the record. The id and guid arrive as
    // SQL text: column names in the list query, parameter names in the edit query. Whoever runs
    // the result must bind :tablename.
    for (int n = 0; n < m_languages.size(); ++n)
        columns << QStringLiteral("(select max(p.description) from params_name p where upper(p.table_id) = "
                                  "upper(:tablename) and p.lang_id = %1 and (p.record_id = %3 or "
                                  "p.record_guid = %4)) \"%2\"")
                       .arg(n + 1)
                       .arg(pnlColumn(m_languages.at(n)).toUpper(), id, guid);
    return columns.join(QStringLiteral(", "));
}

// Builds the record query of one table, with the columns record_id, record_guid, lock_id and then
// the languages in order. An empty result means the table cannot be queried, which the callers
// take as no records. If both flags are set, untranslatedOnly wins.
QString Tparamsname_lect_frm::recordSql(const QVariantMap &table, bool untranslatedOnly, bool translatedOnly) const
{
    const QString name = table.value(QStringLiteral("TABLE_NAME")).toString();
    const QString key = table.value(QStringLiteral("COLUMN_NAME")).toString();
    if (!pnlIdentifier(name) || (!key.isEmpty() && !pnlIdentifier(key)) || m_languages.isEmpty())
        return QString();
    const QString columns = languageColumns(QStringLiteral("r.record_id"), QStringLiteral("r.record_guid"));
    QString records;
    // Without a key column the table itself cannot be read, so just the records that already have
    // an entry in params_name are found. With one, the table's own rows are listed, including
    // those that have no name yet.
    if (key.isEmpty()) {
        records = QStringLiteral("select distinct record_id, record_guid from params_name "
                                 "where upper(table_id) = upper(:tablename)");
    } else {
        // A numeric key fills record_id and any other type fills record_guid. The other column is
        // null, so the layout is the same for both kinds and the comparison on it matches nothing.
        const bool numeric = table.value(QStringLiteral("DATA_TYPE")).toString() == QLatin1String("NUMBER");
        records = numeric ? QStringLiteral("select x.%1 record_id, null record_guid from %2 x").arg(key, name)
                          : QStringLiteral("select null record_id, x.%1 record_guid from %2 x").arg(key, name);
        // The condition is added just for tables marked as having a deleted column; on others the
        // query would fail.
        if (!table.value(QStringLiteral("DEL_NAME")).toString().isEmpty())
            records += QStringLiteral(" where x.deleted is null");
    }
    QString sql = QStringLiteral("select r.record_id, r.record_guid, nvl(to_char(r.record_id), r.record_guid) "
                                 "lock_id, %1 from (%2) r")
                      .arg(columns, records);
    const QString active = QStringLiteral("\"%1\"").arg(pnlColumn(m_languages.value(m_active)).toUpper());
    const QString reference = QStringLiteral("\"%1\"").arg(pnlColumn(m_languages.value(m_reference)).toUpper());
    // A name equal to the reference counts as untranslated: with reference "Piros", an active name
    // of "Piros" or null is untranslated and "Red" is translated. A record with an active name but
    // no reference name falls in neither group, since a comparison with null is not true. If the
    // active language is the reference itself, no record counts as translated.
    if (untranslatedOnly)
        sql = QStringLiteral("select * from (%1) where %2 is null or %2 = %3").arg(sql, active, reference);
    else if (translatedOnly)
        sql = QStringLiteral("select * from (%1) where %2 is not null and %2 <> %3").arg(sql, active, reference);
    // Column 3 is lock_id, which is text, so numeric ids sort as strings: "10" comes before "2".
    return sql + QStringLiteral(" order by 3");
}

// Counts on the server by wrapping the record query, so no rows are transferred. Gives 0 for a
// table that recordSql refuses or when there is no data module.
int Tparamsname_lect_frm::countRecords(const QVariantMap &table, bool untranslatedOnly, bool translatedOnly)
{
    const QString sql = recordSql(table, untranslatedOnly, translatedOnly);
    if (sql.isEmpty())
        return 0;
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery *q = dm ? dm->Q() : nullptr;
    if (!q)
        return 0;
    // This query object belongs to the data module and is used by other code too. It is closed
    // before its SQL and parameters are replaced, and its backend is set back to "default" at the
    // end.
    q->Close();
    q->SetBackendName(m_backend);
    q->SetSql({QStringLiteral("select count(*) cnt from (") + sql + QStringLiteral(")")});
    q->SetParams(qiro::Params());
    SetQueryParam(q, QStringLiteral("tablename"), ftString, table.value(QStringLiteral("TABLE_NAME")));
    q->Open();
    const int count = q->Fields(0)->AsInteger();
    q->Close();
    q->SetBackendName(QStringLiteral("default"));
    return count;
}

void Tparamsname_lect_frm::resizeEvent(QResizeEvent *e)
{
    TZForm::resizeEvent(e);
    fitLanguageColumns();
}

void Tparamsname_lect_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    fitLanguageColumns();
}

// The languages share the record grid's width beside the record id.
void Tparamsname_lect_frm::fitLanguageColumns()
{
    if (m_languages.isEmpty())
        return;
    // The 70 is the width of the lock id column. A grid 670 wide with three languages gives each
    // (670 - 70) / 3 = 200; with many languages the width stops at 40 and the grid grows wider
    // than its window. The check above also prevents a division by zero.
    const int width = std::max(40, int((grid_records->width() - 70) / m_languages.size()));
    for (int c = 1; c < tv_records->ColumnCount(); ++c)
        tv_records->GetColumn(c)->SetWidth(width);
}

void Tparamsname_lect_frm::LoadTables()
{
    // The focused table is remembered by name because the rows may come back in different places.
    // This has to happen before m_tables is replaced.
    const QString remembered = CurrentTable();
    m_loading = true;
    try {
        TZRpcClientDBQuery q_tables;
        Tdata_mod *dm = Tdata_mod::Instance();
        q_tables.SetSession(dm ? dm->GetAppSession() : nullptr);
        q_tables.SetBackendName(m_backend);
        // The aliases are the keys that recordSql looks up: column_name, data_type and del_name,
        // the last being null for a table without a deleted column. Descriptions come in the
        // reference language and fall back to the table name.
        q_tables.SetSql({QStringLiteral(
            "select t.table_id, t.table_name, nvl(paramsname('tables', :plang, t.table_id), t.table_name) "
            "description, paramsmemo('tables', :plang, t.table_id) memo, decode(t.new_enabled, null, 'y', 'n') "
            "new_enabled, t.key_column column_name, t.key_type data_type, decode(t.has_deleted, null, null, "
            "'DELETED') del_name from tables t where t.modifiable is not null")});
        SetQueryParam(&q_tables, QStringLiteral("plang"), ftInteger, m_reference + 1);
        q_tables.Open();
        // The view lets go of its source while the table behind it is destroyed and refilled, and
        // is attached again once all rows are in.
        tv_tables->SetDataSource(nullptr);
        m_tables = std::make_unique<TZMemTable>();
        m_tablesSource->SetDataSet(m_tables.get());
        // The first column of the select is the numeric table_id; the rest are stored as text.
        // Adding a column in front of it would break this typing.
        for (int i = 0; i < q_tables.FieldCount(); ++i)
            m_tables->AddField(q_tables.Fields(i)->FieldName().toUpper(),
                               i == 0 ? ftInteger : ftString, i == 0 ? 0 : 200);
        m_tables->Open();
        for (int r = 0; r < q_tables.RecordCount(); ++r) {
            m_tables->Append();
            for (int i = 0; i < q_tables.FieldCount(); ++i)
                m_tables->Fields(i)->SetValue(q_tables.ValueAt(r, q_tables.Fields(i)));
            m_tables->Post();
        }
        tv_tables->SetDataSource(m_tablesSource.get());
    } catch (const Exception &e) {
        m_loading = false;
        pnlShowError(this, e);
        return;
    }
    m_loading = false;
    int total = 0, translated = 0;
    // Counting is optional because it runs two queries for every table in the list.
    if (chk_total->isChecked()) {
        std::unique_ptr<Tfrm_Connecting> wait;
        for (int i = 0; i < m_tables->RecordCount(); ++i) {
            const QVariantMap table = tableRow(i);
            // Closes the previous wait window first. Assignment alone would create the new one
            // before destroying the old, leaving two on screen for a moment.
            wait.reset();
            wait = qiro::detail::ShowWaitWindow(table.value(QStringLiteral("TABLE_NAME")).toString());
            total += countRecords(table, false, false);
            translated += countRecords(table, false, true);
        }
        e_total->setText(QString::number(total));
        e_translated->setText(QString::number(translated));
        // For example 50 translated of 200 shows as "25.00%". With no records there is nothing to
        // divide by, and the rate field keeps its earlier text.
        if (total > 0)
            e_rate->setText(QString::number(translated * 100.0 / total, 'f', 2) + u'%');
    }
    // Row 0 is used when the remembered table is no longer listed or none was focused.
    int row = 0;
    for (int r = 0; r < tv_tables->RowCount(); ++r)
        if (tableRow(tv_tables->RowPosition(r)).value(QStringLiteral("TABLE_NAME")).toString() == remembered)
            row = r;
    if (tv_tables->RowCount() > 0)
        tv_tables->SetFocusedRowIndex(row);
    // Called explicitly, since restoring the focus need not change the row, and an empty list has
    // no row to focus.
    OpenRecords();
}

// Ticking the box removes tables from the list in memory; clearing it has to reload from the
// server, because the removed rows are gone.
void Tparamsname_lect_frm::chk_translatedClick()
{
    if (!chk_translated->isChecked()) {
        LoadTables();
        return;
    }
    // Only the tables that still have an untranslated record stay.
    m_loading = true;
    std::unique_ptr<Tfrm_Connecting> wait;
    // Runs from the end so that a deletion does not shift the positions still to be visited.
    for (int i = m_tables->RecordCount() - 1; i >= 0; --i) {
        wait.reset();
        wait = qiro::detail::ShowWaitWindow(tableRow(i).value(QStringLiteral("TABLE_NAME")).toString());
        if (countRecords(tableRow(i), true, false) > 0)
            continue;
        // Record numbers start at 1 and positions at 0: position 4 is record 5.
        m_tables->SetRecNo(i + 1);
        m_tables->Delete();
    }
    m_loading = false;
    if (tv_tables->RowCount() > 0)
        tv_tables->SetFocusedRowIndex(0);
    OpenRecords();
}

// Rebuilds the record list for the focused table, empty if there is none. The memory table is made
// anew each time, so no row of the previous table can remain after a failed query.
void Tparamsname_lect_frm::OpenRecords()
{
    const int row = tv_tables->FocusedRowIndex();
    const QVariantMap table = tableRow(row >= 0 ? tv_tables->RowPosition(row) : -1);
    tv_records->SetDataSource(nullptr);
    m_records = std::make_unique<TZMemTable>();
    m_recordsSource->SetDataSet(m_records.get());
    // The fields must follow the column order of recordSql, because the copy below goes by index
    // and not by name.
    m_records->AddField(QStringLiteral("RECORD_ID"), ftInteger, 0);
    m_records->AddField(QStringLiteral("RECORD_GUID"), ftString, 40);
    m_records->AddField(QStringLiteral("LOCK_ID"), ftString, 40);
    for (const QString &language : std::as_const(m_languages))
        m_records->AddField(pnlColumn(language).toUpper(), ftString, 200);
    m_records->Open();
    const QString sql = recordSql(table, chk_translated->isChecked(), false);
    if (!sql.isEmpty()) {
        try {
            TZRpcClientDBQuery q;
            Tdata_mod *dm = Tdata_mod::Instance();
            q.SetSession(dm ? dm->GetAppSession() : nullptr);
            q.SetBackendName(m_backend);
            q.SetSql({sql});
            SetQueryParam(&q, QStringLiteral("tablename"), ftString, table.value(QStringLiteral("TABLE_NAME")));
            q.Open();
            for (int r = 0; r < q.RecordCount(); ++r) {
                m_records->Append();
                for (int i = 0; i < q.FieldCount() && i < m_records->FieldCount(); ++i)
                    m_records->Fields(i)->SetValue(q.ValueAt(r, q.Fields(i)));
                m_records->Post();
            }
        } catch (const Exception &e) {
            // After an error the method carries on, so the grid is attached again with the rows
            // read so far and the Edit button matches what is listed.
            pnlShowError(this, e);
        }
    }
    tv_records->SetDataSource(m_recordsSource.get());
    if (tv_records->RowCount() > 0)
        tv_records->SetFocusedRowIndex(0);
    e_edit->setEnabled(tv_records->RowCount() > 0);
}

int Tparamsname_lect_frm::currentRecordPosition() const
{
    // Translates the focused grid row into a position in m_records, or -1 when no row is focused.
    const int row = tv_records->FocusedRowIndex();
    return row >= 0 ? tv_records->RowPosition(row) : -1;
}

// Takes the server lock on the focused record; a refusal leaves the lock fields untouched and
// returns false.
bool Tparamsname_lect_frm::lockCurrent(bool)
{
    const int position = currentRecordPosition();
    if (position < 0)
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString table = CurrentTable();
    const QString id = m_records->ValueAt(position, m_records->FieldByName(QStringLiteral("LOCK_ID"))).toString();
    if (dm && !dm->LockRecordGuid(table, id, table,
                                  GetLangText(1011093, QStringLiteral("The record is locked by another user!")),
                                  m_backend))
        return false;
    // Table and id are kept so that the unlock releases exactly what was locked, whatever row is
    // focused by then.
    m_lockedTable = table;
    m_lockedId = id;
    return true;
}

void Tparamsname_lect_frm::unlockCurrent()
{
    // An empty id means no lock is held, so this may be called more than once, as happens when the
    // destructor follows a cancel.
    if (m_lockedId.isEmpty())
        return;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->UnlockRecordGuid(m_lockedTable, m_lockedId, true, m_backend);
    m_lockedId.clear();
}

// Starts editing from the button, a double click or b_okClick's step to the next record. If the
// record cannot be locked, the list page is shown, which also ends a run of edits coming from
// b_okClick.
void Tparamsname_lect_frm::e_editClick()
{
    const int position = currentRecordPosition();
    if (position < 0 || !lockCurrent(false)) {
        pages->setCurrentIndex(0);
        return;
    }
    m_editing = true;
    pages->setCurrentIndex(1);
    grid_tables->setEnabled(false);
    e_lock_id->setText(m_lockedId);
    // The names as the server holds them now: the list may be older than the lock.
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery *q = dm ? dm->Q() : nullptr;
    for (QLineEdit *edit : std::as_const(edits))
        edit->clear();
    if (q && !m_languages.isEmpty()) {
        try {
            q->Close();
            q->SetBackendName(m_backend);
            q->SetSql({QStringLiteral("select ") +
                       languageColumns(QStringLiteral(":precord_id"), QStringLiteral(":precord_guid")) +
                       QStringLiteral(" from dual")});
            q->SetParams(qiro::Params());
            SetQueryParam(q, QStringLiteral("tablename"), ftString, CurrentTable());
            const QVariant id = m_records->ValueAt(position, m_records->FieldByName(QStringLiteral("RECORD_ID")));
            const QVariant guid = m_records->ValueAt(position, m_records->FieldByName(QStringLiteral("RECORD_GUID")));
            // The key the record does not have is bound as null. Since a comparison with null is
            // never true, only the other key finds names.
            SetQueryParam(q, QStringLiteral("precord_id"), ftInteger, id.isNull() ? QVariant() : id);
            SetQueryParam(q, QStringLiteral("precord_guid"), ftString,
                          guid.toString().isEmpty() ? QVariant() : guid);
            q->Open();
            // The query returns one column per language in the order of the edits, so the index is
            // enough.
            for (int n = 0; n < edits.size() && n < q->FieldCount(); ++n)
                edits.at(n)->setText(q->Fields(n)->AsString());
            q->Close();
            q->SetBackendName(QStringLiteral("default"));
        } catch (const Exception &e) {
            // The shared query must go back to the default backend on this path as well. Edits not
            // yet filled stay empty, and empty edits are not written by b_okClick.
            q->SetBackendName(QStringLiteral("default"));
            pnlShowError(this, e);
        }
    }
    // The reference edit is disabled and could not take the focus.
    if (m_active < edits.size() && m_active != m_reference)
        edits.at(m_active)->setFocus();
}

// Saves the edited names, updates the list in memory without querying again, and moves on. Under
// the untranslated filter a record just translated therefore stays visible until the list is next
// loaded.
void Tparamsname_lect_frm::b_okClick()
{
    const int position = currentRecordPosition();
    if (!m_editing || position < 0)
        return;
    const QString reference = edits.value(m_reference) ? edits.at(m_reference)->text() : QString();
    const QString guid = m_records->ValueAt(position, m_records->FieldByName(QStringLiteral("RECORD_GUID"))).toString();
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        for (int n = 0; n < edits.size(); ++n) {
            const QString text = edits.at(n)->text();
            // An empty edit keeps the stored name.
            if (n == m_reference || text.isEmpty() || !dm)
                continue;
            TZRpcClientDBStoredProc *sp = dm->stpCommon();
            sp->SetStoredProcName(QStringLiteral("write_params_name_lektor"));
            sp->SetBackendName(m_backend);
            // The procedure object is shared as well, so parameters left from an earlier call are
            // removed first.
            sp->Params().clear();
            // No record id is sent. For a record with a numeric key pguid is null, and the call
            // identifies the name by the table and the reference text alone.
            const QList<QPair<QString, QVariant>> params{{QStringLiteral("ptable"), CurrentTable()},
                                                         {QStringLiteral("pdescription_hu"), reference},
                                                         {QStringLiteral("pdescription"), text},
                                                         {QStringLiteral("plang"), n + 1},
                                                         {QStringLiteral("pguid"), guid.isEmpty() ? QVariant() : QVariant(guid)}};
            for (const auto &p : params)
                sp->ParamByName(p.first) = {p.first, p.second.typeId() == QMetaType::Int ? ftInteger : ftString,
                                            qiro::ParamType::Input, p.second};
            sp->ExecProc();
            sp->SetBackendName(QStringLiteral("default"));
        }
    } catch (const Exception &e) {
        // On a failure the edit page, the typed texts and the lock all stay, so the user can press
        // OK again. The languages before the failing one have already been sent.
        if (dm)
            dm->stpCommon()->SetBackendName(QStringLiteral("default"));
        pnlShowError(this, e);
        return;
    }
    // Must come before the step to the next record, because lockCurrent overwrites the remembered
    // lock.
    unlockCurrent();
    // Every listed record with the same reference name takes the texts.
    const TField *referenceField = m_records->FindField(pnlColumn(m_languages.value(m_reference)).toUpper());
    // If three listed records are named "Piros" and "Red" was entered for one, all three now show
    // "Red". Languages left empty keep their old text, as they do on the server.
    for (int r = 0; r < m_records->RecordCount(); ++r) {
        if (m_records->ValueAt(r, referenceField).toString() != reference)
            continue;
        m_records->SetRecNo(r + 1);
        m_records->Edit();
        for (int n = 0; n < edits.size(); ++n)
            if (!edits.at(n)->text().isEmpty())
                m_records->FieldByName(pnlColumn(m_languages.at(n)).toUpper())->SetAsString(edits.at(n)->text());
        m_records->Post();
    }
    m_editing = false;
    grid_tables->setEnabled(true);
    // On to the next record, or back to the list after the last one.
    const int row = tv_records->FocusedRowIndex();
    // With five rows, row 3 leads on to row 4, and row 4 returns to the list. The editing state
    // was cleared above, so e_editClick starts afresh with its own lock.
    if (row + 1 < tv_records->RowCount()) {
        tv_records->SetFocusedRowIndex(row + 1);
        e_editClick();
    } else {
        pages->setCurrentIndex(0);
        tv_records->setFocus();
    }
}

void Tparamsname_lect_frm::b_cancelClick()
{
    // Both Cancel buttons end up here. On page 1, the edit page, the edit is dropped and the lock
    // released; on the list page the window closes.
    if (pages->currentIndex() == 1) {
        unlockCurrent();
        m_editing = false;
        grid_tables->setEnabled(true);
        pages->setCurrentIndex(0);
        return;
    }
    reject();
}

// Runs the translator window for one backend and returns when it is closed. The saved size is
// applied before the tables are loaded and the window is shown.
void ShowParamsNameTranslator(const QString &backendName)
{
    Tparamsname_lect_frm form(backendName, QApplication::activeWindow());
    Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance();
    if (crm)
        crm->LoadFormDimensions(&form);
    form.LoadTables();
    form.tv_tables->setFocus();
    form.exec();
    // The size is kept with the dealer database's user settings only.
    if (crm && backendName == QLatin1String("default"))
        crm->SaveFormDimensions(&form, QString(), true);
}
