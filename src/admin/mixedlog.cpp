/*
 * Shows the change log of a table, or of one record in it, as a list that can be narrowed by date
 * and user. ShowMixedLog checks the right, sets the record, opens the table and user lookups and
 * runs the dialog; showEvent then loads the list through Refresh. That order matters, because the
 * queries take the table from dblcmbx_tables and the record from recordId and recordGuid. A
 * changed user or date closes the list until it is searched again, and Data_to_panel keeps the
 * buttons in step with the current row.
 */
#include "admin/mixedlog.h"

#include "admin/adminhelpers.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/programerror.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "framework/rightnames.h"
#include "framework/ui/smallhelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Where the date conditions go in each select of the list query.
const char kMixlogDatePlaceholder[] = "/*DATE_FILTER*/";
// Exists only on the client: the select does not return it. The grid column, the calculated field
// and its OnCalcFields handler must all use this one name.
const char kMixlogShownField[] = "CHGDATA_SHOWN";

// One select of the list query; the four ways a record can be addressed differ only in
// the condition on the entry.
QString mixlogSelect(const char *condition)
{
    // login_name is the linked contact's name when the entry has ugyint_kontakt_id, else the user
    // name with the site in brackets: USER1 at site North gives "USER1(North)", and plain "USER1"
    // without a site name. The (+) outer joins keep entries whose site, contact or terminal is not
    // found. An action code other than INS, UPD or DEL is shown as stored.
    return QStringLiteral(
               "select l.table_id, l.record_id, l.record_guid, l.mixlog_chgdate, l.mixlog_action, "
               "l.mixlog_chgdata, "
               "case when l.ugyint_kontakt_id is null then l.modify_user_name || nvl2(s.site_name, '(' || "
               "s.site_name || ')', '') else c.cus_link_name end login_name, "
               "decode(upper(l.mixlog_action), 'INS', :pins, 'UPD', :pupd, 'DEL', :pdel, l.mixlog_action) "
               "action, "
               "t.computer_name computer, t.ip_address, l.tran_id "
               "from mixed_log l, site s, cus_link c, terminal t "
               "where l.table_id = :ptable_id and s.code(+) = l.modify_site_code "
               "and c.cus_link_id(+) = l.ugyint_kontakt_id and t.terminal_id(+) = l.terminal_id "
               "and %1\n%2\n")
        .arg(QLatin1String(condition), QLatin1String(kMixlogDatePlaceholder));
}

// The selects cover entries stored by id alone, by guid alone, for the whole table when neither is
// asked for, and by both. Their conditions exclude each other, so "union all" cannot list an entry
// twice. With id 5 and no guid only the first select can return rows, and it skips entries that
// also carry a guid. A condition changed here has its counterpart in OpenUsers.
QStringList mixlogTemplate()
{
    return {mixlogSelect("l.record_id = :precord_id and :precord_id is not null and l.record_guid is null"),
            QStringLiteral("union all"),
            mixlogSelect("l.record_guid = :precord_guid and :precord_guid is not null and l.record_id is null"),
            QStringLiteral("union all"),
            mixlogSelect(":precord_id is null and :precord_guid is null"),
            QStringLiteral("union all"),
            mixlogSelect("l.record_guid = :precord_guid and l.record_id = :precord_id and :precord_id is not null "
                         "and :precord_guid is not null")};
}

TZLabel *mixlogLabel(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *label = new TZLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(text);
    label->setBuddy(buddy);
    return label;
}

// An open end of the interval (NoDate) gives an empty text, which FilterSummary relies on when
// only one end is set.
QString mixlogShortDate(TDateTime value)
{
    if (value == NoDate)
        return QString();
    const TFormatSettings settings = TFormatSettings::Current();
    return qiro::FormatDateText(qiro::ToQDateTime(value), settings.ShortDateFormat, settings);
}

// Label texts mark their shortcut key with "&", which must not appear in the printed summary:
// "&Adattábla" becomes "Adattábla".
QString mixlogCaption(const QLabel *label)
{
    return QString(label->text()).remove(QLatin1Char('&'));
}

} // namespace

// Turns the raw "field:old<>new" lines of updates and deletes into labelled ones. With the default
// texts, "PRICE:10<>12" becomes "Mező: PRICE, Régi érték: 10, Új érték: 12". Other actions,
// inserts among them, keep their text unchanged.
QString MixedLogDisplayText(const QString &action, const QString &changeText)
{
    const QString upper = action.toUpper();
    if (!upper.contains(QLatin1String("UPD")) && !upper.contains(QLatin1String("DEL")))
        return changeText;
    const QString fieldLabel = GetLangText(1012563, QStringLiteral("Mező:"));
    // A text that already carries the field label is taken as formatted; splitting it again at its
    // first colon would label it twice.
    if (changeText.contains(fieldLabel))
        return changeText;
    const QString oldLabel = GetLangText(1012564, QStringLiteral("Régi érték:"));
    const QString newLabel = GetLangText(1012565, QStringLiteral("Új érték:"));
    QStringList out;
    for (QString line : changeText.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const int colon = int(line.indexOf(QLatin1Char(':')));
        // Without a colon, or with one in first place, there is no field name to label, so the
        // line is kept as it is.
        if (colon < 1) {
            out << line;
            continue;
        }
        // Only the first colon separates the name, so values may contain colons, as times do.
        // value(1) is an empty text when the line has no "<>", so such a line shows an empty new
        // value instead of failing.
        const QStringList values = line.mid(colon + 1).split(QStringLiteral("<>"));
        out << fieldLabel + QLatin1Char(' ') + line.left(colon) + QStringLiteral(", ") + oldLabel +
                   QLatin1Char(' ') + values.value(0) + QStringLiteral(", ") + newLabel + QLatin1Char(' ') +
                   values.value(1);
    }
    return out.join(QLatin1Char('\n'));
}

// Builds the controls and wires the three queries to their sources, but opens none of them. The
// caller can therefore still set recordId, recordGuid and the table before anything is read from
// the server.
Tmixed_log_frm::Tmixed_log_frm(QWidget *owner)
    : TZForm(owner), m_qry(std::make_unique<TZRpcClientDBQuery>()), m_tables(std::make_unique<TZRpcClientDBQuery>()),
      m_users(std::make_unique<TZRpcClientDBQuery>()), m_qrySource(std::make_unique<TDataSource>()),
      m_tablesSource(std::make_unique<TDataSource>()), m_usersSource(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("mixed_log_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Napló")));
    for (TZRpcClientDBQuery *q : {m_qry.get(), m_tables.get(), m_users.get()}) {
        q->SetOwner(this);
        if (Tdata_mod *dm = Tdata_mod::Instance())
            q->SetSession(dm->GetAppSession());
    }
    m_qry->Name = QStringLiteral("qry");
    m_tables->Name = QStringLiteral("q_tables");
    m_users->Name = QStringLiteral("q_user");
    m_qrySource->SetDataSet(m_qry.get());
    m_tablesSource->SetDataSet(m_tables.get());
    m_usersSource->SetDataSet(m_users.get());

    dblcmbx_tables = new TZDBLookupComboBox(this);
    dblcmbx_tables->SetName(QStringLiteral("dblcmbx_tables"));
    dblcmbx_tables->SetListSource(m_tablesSource.get());
    dblcmbx_tables->SetKeyField(QStringLiteral("TABLE_ID"));
    dblcmbx_tables->SetListField(QStringLiteral("TABLE_NAME"));
    e_description = new TZEdit(this);
    e_description->setObjectName(QStringLiteral("e_description"));
    e_description->setReadOnly(true);
    de_date = new TZDateIntervalEdit(this);
    de_date->setObjectName(QStringLiteral("de_date"));
    de_date->SetToDateOffset(true);
    dbc_user = new TZDBLookupComboBox(this);
    dbc_user->SetName(QStringLiteral("dbc_user"));
    dbc_user->SetListSource(m_usersSource.get());
    dbc_user->SetKeyField(QStringLiteral("USERNAME"));
    dbc_user->SetListField(QStringLiteral("USERNAME"));
    b_search = NamedButton(this, "b_search", GetLangText(1005305, QStringLiteral("Search")));
    b_search->setDefault(true);
    lbl_tables = mixlogLabel(this, "lbl_tables", GetLangText(0, QStringLiteral("&Adattábla")), dblcmbx_tables);
    lbl_description = mixlogLabel(this, "lbl_description", GetLangText(0, QStringLiteral("Megnevezés")),
                                  e_description);
    lbl_date = mixlogLabel(this, "lbl_date", GetLangText(0, QStringLiteral("Dátum")), de_date);
    lbl_user = mixlogLabel(this, "lbl_user", GetLangText(0, QStringLiteral("Ügyintéző")), dbc_user);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    const struct
    {
        const char *field;
        const char *caption;
        int width;
    } columns[] = {{"MIXLOG_CHGDATE", "Dátum", 120},      {"LOGIN_NAME", "Ügyintéző", 140},
                   {"ACTION", "Napló típus", 80},         {kMixlogShownField, "Megkegyzés", 380},
                   {"COMPUTER", "Számítógép név", 110},   {"IP_ADDRESS", "IP address", 90},
                   {"TRAN_ID", "Tran ID", 60}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        // The captions hold accented letters and need fromUtf8; the field names are plain ASCII,
        // for which fromLatin1 is enough.
        column->Language()->SetDefCaption(GetLangText(0, QString::fromUtf8(c.caption)));
        column->SetWidth(c.width);
    }
    // MixedLogDisplayText puts each changed field on its own line, so the column is given the memo
    // properties for text of several lines.
    tv->ColumnByFieldName(QString::fromLatin1(kMixlogShownField))
        ->SetPropertiesClassName(QStringLiteral("TcxMemoProperties"));
    // The list query has no "order by", so the order of the entries comes from here. Column 0 is
    // MIXLOG_CHGDATE only because it stands first in the table above; putting another column first
    // would change the sorting too.
    tv->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tv->SetDataSource(m_qrySource.get());

    b_list = NamedButton(this, "b_list", GetLangText(0, QStringLiteral("&Listáz")));
    b_show = NamedButton(this, "b_show", GetLangText(0, QStringLiteral("Részletek")));
    b_tran = NamedButton(this, "b_tran", GetLangText(0, QStringLiteral("Tranzakció éog")));
    b_exit = NamedButton(this, "b_exit", GetLangText(0, QStringLiteral("Kilép")));
    // There is no current entry yet; Data_to_panel enables these once the query has rows.
    for (TZButton *b : {b_list, b_show, b_tran})
        b->setEnabled(false);

    auto *header = new QGridLayout;
    header->addWidget(lbl_tables, 0, 0);
    header->addWidget(dblcmbx_tables, 0, 1);
    header->addWidget(lbl_description, 0, 2);
    header->addWidget(e_description, 0, 3);
    header->addWidget(lbl_date, 1, 0);
    header->addWidget(de_date, 1, 1);
    header->addWidget(lbl_user, 1, 2);
    header->addWidget(dbc_user, 1, 3);
    header->addWidget(b_search, 1, 4);
    header->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_list, b_show, b_tran})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    // The change text as shown; the stored log stays as the server wrote it.
    m_qry->AddField(QString::fromLatin1(kMixlogShownField), ftString, 4000, TField::fkCalculated);
    m_qry->OnCalcFields = [](TDataSet *ds) {
        ds->FieldByName(QString::fromLatin1(kMixlogShownField))
            ->SetValue(MixedLogDisplayText(ds->FieldByName(QStringLiteral("MIXLOG_ACTION"))->AsString(),
                                           ds->FieldByName(QStringLiteral("MIXLOG_CHGDATA"))->AsString()));
    };
    // Moving to another entry can change which buttons apply, as not every entry has a
    // transaction. While m_suppress is set, cursor moves leave the buttons alone.
    m_qry->AfterScroll = [this](TDataSet *) {
        if (!m_suppress)
            Data_to_panel();
    };
    m_sqlTemplate = mixlogTemplate();

    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_show, &QPushButton::clicked, this, [this] { b_showClick(); });
    connect(b_tran, &QPushButton::clicked, this, [this] { b_tranClick(); });
    connect(b_list, &QPushButton::clicked, this, [this] { b_listClick(); });
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbc_user, &TZDBLookupControl::OnKeyValueChanged, this, [this] { FilterChanged(); });
    connect(de_date, &TZDateIntervalEdit::OnChange, this, [this] { FilterChanged(); });
    // Unlike the user and date filters, which only close the list and wait for a search, a new
    // table reloads it at once. The guard keeps the query from running before showEvent has
    // cleared m_suppress.
    connect(dblcmbx_tables, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_suppress)
            Refresh();
    });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_show->isEnabled())
            b_showClick();
    });
    tv->installEventFilter(this);
    FinishCreate();
}

// The data sources are members and are destroyed before the base class deletes the child widgets.
// Unlinking the grid and both combo boxes first keeps them from holding pointers to sources that
// are already gone.
Tmixed_log_frm::~Tmixed_log_frm()
{
    tv->SetDataSource(nullptr);
    dblcmbx_tables->SetListSource(nullptr);
    dbc_user->SetListSource(nullptr);
}

void Tmixed_log_frm::SetDescription(const QString &text)
{
    e_description->setText(text);
}

// Finds the table by name, ignoring case, and selects it in the combo box; false when no row or no
// id comes back. The displayed name is the one paramsname gives, or the raw table name when that
// is null. Setting the key value can signal a change, which ShowMixedLog blocks during this call.
bool Tmixed_log_frm::OpenTables(const QString &tableName)
{
    m_tables->Close();
    m_tables->SetSql({QStringLiteral("select table_id, nvl(paramsname('tables', null, table_id), table_name) "
                                     "table_name, table_name table_code from tables "
                                     "where upper(table_name) = :ptable_name order by 2")});
    m_tables->SetParams(qiro::Params());
    SetQueryParam(m_tables.get(), QStringLiteral("ptable_name"), ftString, tableName.toUpper());
    m_tables->Open();
    if (m_tables->IsEmpty() || m_tables->FieldByName(QStringLiteral("TABLE_ID"))->IsNull())
        return false;
    dblcmbx_tables->SetKeyValue(m_tables->FieldByName(QStringLiteral("TABLE_ID"))->AsInteger());
    return true;
}

// Gives 0 while no table is selected, since an empty key value converts to 0.
int Tmixed_log_frm::TableId() const
{
    return dblcmbx_tables->KeyValue().toInt();
}

// Fills the user filter with the names found in the log of this table and record, so the table and
// the record must be set before the call. The login_name expression has to stay the same as in
// mixlogSelect: Refresh compares the chosen name with that column as text, and a difference in
// format would find nothing.
void Tmixed_log_frm::OpenUsers()
{
    m_users->Close();
    m_users->SetSql({QStringLiteral(
        "select distinct login_name username from (select case when l.ugyint_kontakt_id is null then "
        "l.modify_user_name || nvl2(s.site_name, '(' || s.site_name || ')', '') else c.cus_link_name end "
        "login_name from mixed_log l, site s, cus_link c where l.table_id = :ptable_id "
        "and s.code(+) = l.modify_site_code and c.cus_link_id(+) = l.ugyint_kontakt_id "
        "and ((l.record_id = :precord_id and l.record_guid is null) "
        "or (l.record_guid = :precord_guid and l.record_id is null) "
        "or (:precord_id is null and :precord_guid is null) "
        "or (l.record_guid = :precord_guid and l.record_id = :precord_id))) "
        "where login_name is not null order by 1")});
    m_users->SetParams(qiro::Params());
    const struct
    {
        const char *name;
        TFieldType type;
        QVariant value;
    } params[] = {{"ptable_id", ftInteger, TableId()},
                  {"precord_id", ftInteger, recordId != 0 ? QVariant(recordId) : QVariant()},
                  {"precord_guid", ftString, recordGuid.isEmpty() ? QVariant() : QVariant(recordGuid)}};
    for (const auto &p : params)
        SetQueryParam(m_users.get(), QString::fromLatin1(p.name), p.type, p.value);
    m_users->Open();
}

// Rebuilds the statement from the template on each run, as the number of conditions and parameters
// depends on the filters. With only a start date set, each of the four selects gets "and
// l.mixlog_chgdate >= :fromdate" in place of the placeholder and :todate occurs nowhere. Both ends
// of the interval are inclusive.
void Tmixed_log_frm::Refresh()
{
    m_qry->Close();
    const TDateTime from = de_date->FromDate();
    const TDateTime to = de_date->ToDate();
    QString dateFilter;
    if (from != NoDate)
        dateFilter += QStringLiteral("and l.mixlog_chgdate >= :fromdate ");
    if (to != NoDate)
        dateFilter += QStringLiteral("and l.mixlog_chgdate <= :todate ");
    QStringList sql;
    for (const QString &part : m_sqlTemplate)
        sql << QString(part).replace(QLatin1String(kMixlogDatePlaceholder), dateFilter);
    const QString user = dbc_user->KeyValue().toString();
    if (!user.isEmpty()) {
        // login_name is a column alias, which the "where" of the same select cannot use, so the
        // whole union is wrapped in an outer select. That also applies the user condition to all
        // four parts at once.
        sql.prepend(QStringLiteral("select * from ("));
        sql << QStringLiteral(") where login_name = :puser_name");
    }
    m_qry->SetSql(sql);
    // Starts from an empty parameter set, so that a date or user bound in an earlier run does not
    // remain once its condition has left the statement. The optional parameters below are bound
    // under the same tests that added their conditions.
    m_qry->SetParams(qiro::Params());
    SetQueryParam(m_qry.get(), QStringLiteral("ptable_id"), ftInteger, TableId());
    SetQueryParam(m_qry.get(), QStringLiteral("precord_id"), ftInteger, recordId != 0 ? QVariant(recordId) : QVariant());
    SetQueryParam(m_qry.get(), QStringLiteral("precord_guid"), ftString, recordGuid.isEmpty() ? QVariant() : QVariant(recordGuid));
    SetQueryParam(m_qry.get(), QStringLiteral("pins"), ftString, GetLangText(1000354, QStringLiteral("Felvitel")));
    SetQueryParam(m_qry.get(), QStringLiteral("pupd"), ftString, GetLangText(1000355, QStringLiteral("Módosít")));
    SetQueryParam(m_qry.get(), QStringLiteral("pdel"), ftString, GetLangText(1000356, QStringLiteral("Törlés")));
    if (from != NoDate)
        SetQueryParam(m_qry.get(), QStringLiteral("fromdate"), ftDateTime, qiro::ToQDateTime(from));
    if (to != NoDate)
        SetQueryParam(m_qry.get(), QStringLiteral("todate"), ftDateTime, qiro::ToQDateTime(to));
    if (!user.isEmpty())
        SetQueryParam(m_qry.get(), QStringLiteral("puser_name"), ftString, user);
    m_qry->Open();
    if (recordId > 0)
        m_qry->Locate(QStringLiteral("RECORD_ID"), recordId, 0);
    // Called directly, so the buttons are right even when the result is empty or the scroll
    // handler is held back by m_suppress.
    Data_to_panel();
    b_search->setEnabled(false);
    tv->setFocus();
}

// Closes the list so that the rows on screen never belong to a filter other than the one
// displayed. The search button, which Refresh disables after loading, becomes available again, and
// the entry buttons go off with the rows.
void Tmixed_log_frm::FilterChanged()
{
    m_qry->Close();
    b_search->setEnabled(true);
    Data_to_panel();
}

void Tmixed_log_frm::Data_to_panel()
{
    // The fields below are read only when this is true, so a closed or empty query is never asked
    // for a value.
    const bool rows = m_qry->Active() && !m_qry->IsEmpty();
    b_list->setEnabled(rows);
    b_show->setEnabled(rows && !m_qry->FieldByName(QStringLiteral("TABLE_ID"))->IsNull());
    b_tran->setEnabled(rows && m_qry->FieldByName(QStringLiteral("TRAN_ID"))->AsInteger() > 0);
}

void Tmixed_log_frm::b_showClick()
{
    // Enter in the grid calls this without looking at b_show, so the conditions that enable the
    // button are checked again here.
    if (!m_qry->Active() || m_qry->IsEmpty() || m_qry->FieldByName(QStringLiteral("TABLE_ID"))->IsNull())
        return;
    auto field = [this](const char *name) { return m_qry->FieldByName(QString::fromLatin1(name)); };
    ShowMixedLogEntry(m_tables->Active() ? m_tables->FieldByName(QStringLiteral("TABLE_NAME"))->AsString() : QString(),
                      field("LOGIN_NAME")->AsString(), field("ACTION")->AsString(),
                      field("MIXLOG_CHGDATE")->AsDateTime(), field("IP_ADDRESS")->AsString(),
                      field("COMPUTER")->AsString(), field(kMixlogShownField)->AsString());
}

void Tmixed_log_frm::b_tranClick()
{
    if (!m_qry->Active() || m_qry->IsEmpty())
        return;
    // The transaction log belongs to a later area, which registers its opener.
    TMenuCommand command;
    // The transaction log is called by name, with the entry's TRAN_ID as its only argument, so
    // this code needs no link to that window.
    command.calls << TMenuCall{QStringLiteral("ShowTransactionsLog"),
                               {m_qry->FieldByName(QStringLiteral("TRAN_ID"))->AsInteger()},
                               QString(),
                               QString()};
    TModuleOpeners::Run(this, command);
}

void Tmixed_log_frm::b_listClick()
{
    ShowGridExportPrint(this, tv,
                        windowTitle() + QLatin1Char(' ') +
                            (m_tables->Active() ? m_tables->FieldByName(QStringLiteral("TABLE_NAME"))->AsString()
                                                : QString()),
                        FilterSummary(), true, true);
}

// Describes the active filters for the export and print. The description is always included, the
// dates when at least one end is set, and the user when one is chosen. With only a start date, the
// part after " - " stays empty.
QString Tmixed_log_frm::FilterSummary() const
{
    QString summary = mixlogCaption(lbl_description) + QStringLiteral(": ") + e_description->text();
    const TDateTime from = de_date->FromDate();
    const TDateTime to = de_date->ToDate();
    if (from != NoDate || to != NoDate)
        summary += QLatin1Char(' ') + mixlogCaption(lbl_date) + QStringLiteral(": ") + mixlogShortDate(from) +
                   QStringLiteral(" - ") + mixlogShortDate(to);
    const QString user = dbc_user->KeyValue().toString();
    if (!user.isEmpty())
        summary += QLatin1Char(' ') + mixlogCaption(lbl_user) + QStringLiteral(": ") + user;
    return summary;
}

void Tmixed_log_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; they need neither another check nor another query.
    if (event->spontaneous())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QString::fromLatin1(event_log))) {
        // Queued, so the dialog closes after this show event has been handled and not from within
        // it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // From here on, a change of table reloads the list and moving between rows updates the
    // buttons.
    m_suppress = false;
    if (!m_qry->Active())
        Refresh();
}

void Tmixed_log_frm::closeEvent(QCloseEvent *event)
{
    m_qry->Close();
    TZForm::closeEvent(event);
}

// Enter on the grid opens the current entry. The key is consumed here, since it could otherwise
// reach the dialog, whose default button is b_search.
bool Tmixed_log_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            b_showClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

bool MixedLogOffered()
{
    // Asks about the same right that ShowMixedLog and showEvent check, so the offer and the window
    // itself depend on one condition.
    return HasRight(QString::fromLatin1(event_log), false);
}

void ShowMixedLog(const QString &tableName, int recordId, const QString &description, const QString &recordGuid)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QString::fromLatin1(event_log)))
        return;
    Tmixed_log_frm form(QApplication::activeWindow());
    // The table is set by the caller and is not meant to be changed by the user in this window.
    form.dblcmbx_tables->SetSoftDisabled(true);
    form.recordId = recordId;
    form.recordGuid = recordGuid;
    form.SetDescription(description);
    {
        // Selecting the table would otherwise signal a key change before the users are loaded and
        // the window is shown. The blocker ends with this block, so later changes are signalled
        // normally.
        const QSignalBlocker quiet(form.dblcmbx_tables);
        if (!form.OpenTables(tableName)) {
            // The text is what users have always seen; the log names the table.
            if (Logger)
                Logger->ErrorFmt(QStringLiteral("Change log asked for an unknown table: %s"), {tableName});
            ShowProgramError(QStringLiteral("Mixed_log programmer error: table name \"%\" is not in \"TABLES\" !"));
            return;
        }
    }
    // Needs the table id that OpenTables has just selected, and must come before exec so that the
    // user filter is filled when the window appears.
    form.OpenUsers();
    form.exec();
}
