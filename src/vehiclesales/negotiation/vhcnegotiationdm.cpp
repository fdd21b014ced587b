/*
 * Reads one negotiation and the lists around it into memory tables that windows can show through
 * data sources, and sends edited rows back to the server. A read builds a select list, runs it and
 * copies the result row by row into its table; a write makes one stored procedure call per row,
 * guided by a writer description. The head table is the shared centre: its ID goes into the
 * section rows on writing, and its lead type narrows the substatus list. So the head has to be
 * loaded before the substatuses and written before the vehicles, financing, trade-ins and media
 * links. The free functions at the end read the same head row through the module's single
 * instance.
 */
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "base/clock.h"

#include "base/conversions.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "controls/formhelpers.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/savedsearch.h"
#include "shell/mainform.h"
#include "controls/zcomboedit.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/core/vhcnegtables.h"

#include <QPointer>

#include <algorithm>
#include <array>
#include <vector>

using qiro::vhcneg::TNegValueRule;
using qiro::vhcneg::TNegWriter;

namespace {

// Returns a reference so that EnsureDmVhcNegotiation can set it. The QPointer turns null by itself
// when the module is deleted together with its parent, so Instance() then gives null and not a
// dangling address, and a later Ensure call can build a new module.
QPointer<TdmVhcNegotiation> &negInstance()
{
    static QPointer<TdmVhcNegotiation> instance;
    return instance;
}

// The rows of a memory table visited with its filter off; the filter and the current row
// are set back on every way out.
class TNegUnfilteredScan
{
public:
    // The bookmark is taken before the filter goes off, so it marks the row that was current for
    // the window. A closed table gets no bookmark, and a null table turns the whole scan into a
    // no-op, which spares the callers a test of their own.
    explicit TNegUnfilteredScan(TZMemTable *table) : m_table(table)
    {
        if (!m_table)
            return;
        m_filtered = m_table->Filtered();
        if (m_table->Active())
            m_bookmark = m_table->GetBookmark();
        m_table->SetFiltered(false);
    }
    // The filter goes back first and the row second: the jump has to be the last step, so that the
    // table ends on the remembered row whatever the filter change did to the position. The
    // bookmark is tested again because the table may have been closed, or the row may no longer be
    // reachable, since the scan began.
    ~TNegUnfilteredScan()
    {
        if (!m_table)
            return;
        m_table->SetFiltered(m_filtered);
        if (m_table->Active() && m_bookmark && m_table->BookmarkValid(m_bookmark))
            m_table->GotoBookmark(m_bookmark);
    }
    // A copy would put the filter and the row back a second time, the first of them while the
    // other scan was still walking the table.
    TNegUnfilteredScan(const TNegUnfilteredScan &) = delete;
    TNegUnfilteredScan &operator=(const TNegUnfilteredScan &) = delete;

private:
    // Borrowed, not owned: the table must outlive the scan object.
    TZMemTable *m_table;
    bool m_filtered = false;
    TBookmark m_bookmark;
};

// Accepts null and closed tables, so loaders and accessors can ask before anything has been
// loaded. Where rows behind a filter count too, a TNegUnfilteredScan is created before this test,
// so that the question is asked with the filter off.
bool negHasRows(const TZMemTable *table)
{
    return table && table->Active() && !table->IsEmpty();
}

// The result already contains its alias, so it goes to AddSelectExpr. The plain SqlParamsName form
// has none and goes to AddSelectColumn, which takes the alias as a separate argument.
QString negTr(const char *table, const char *idExpression, const char *alias)
{
    return SqlParamsNameAs(QLatin1String(table), QLatin1String(idExpression), QLatin1String(alias));
}

// Reduces a nullable mark column to a letter: null reads N and any content reads Y. Only null
// counts as no; a column that stored the letter N would read Y as well.
QString negInd(const char *column, const char *alias)
{
    return SqlDecode4As(QLatin1String(column), QStringLiteral("NULL"), QStringLiteral("N"), QStringLiteral("Y"),
                        QLatin1String(alias));
}

// The select list of the columns read as tbl and their own name.
void negAddColumns(QString &s, const QStringList &columns)
{
    // The alias repeats the column name because the memory table takes its field names from the
    // result, and the writers and accessors find the values by those names.
    for (const QString &c : columns)
        AddSelectColumn(s, QStringLiteral("tbl.") + c, c, false);
}

// Built once on first use and shared. The head and the three section tables that start with
// negSectionHead read the same six columns through it, so a change here reaches all four selects.
const QStringList &negAuditColumns()
{
    static const QStringList c{QStringLiteral("RECORD_CREATE_DATE"),   QStringLiteral("RECORD_CREATE_USR_ID"),
                               QStringLiteral("RECORD_CREATE_USR_NAME"), QStringLiteral("RECORD_MODIFY_DATE"),
                               QStringLiteral("RECORD_MODIFY_USR_ID"),   QStringLiteral("RECORD_MODIFY_USR_NAME")};
    return c;
}

void negShowRefusal(const EZClientDBError &e)
{
    Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(e.what()), -20900, 1000996, QStringLiteral("%s"));
}

// The code carried by the exception is used first; when it is 0, the number is taken out of the
// message text. The value -20900 lies in Oracle's range for errors raised by application code,
// -20999 to -20000, so it marks a message from the server's own procedures and not a database
// fault. Callers show such a refusal and go on, and rethrow everything else.
bool negIsRefusal(const EZClientDBError &e)
{
    const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what()));
    return code == -20900;
}

} // namespace

// Owns the tables, data sources, query and procedure; the md and ds pointers of the module only
// point into it. The vectors hold unique pointers, so when they grow the pointers move but the
// objects keep their addresses. Members are destroyed in reverse order, which removes the data
// sources before the tables they refer to.
struct TdmVhcNegotiation::Parts
{
    std::vector<std::unique_ptr<TZMemTable>> tables;
    std::vector<std::unique_ptr<TDataSource>> sources;
    std::unique_ptr<TZRpcClientDBQuery> qry;
    std::unique_ptr<TZRpcClientDBStoredProc> stp;

    // Creates a named table and, when a place for it is given, a data source already attached to
    // it. Passing null for source gives a table without one, as for the lead data and the two
    // width tables.
    TZMemTable *table(const QString &name, TDataSource **source)
    {
        auto t = std::make_unique<TZMemTable>();
        t->Name = name;
        // Taken before the move below, after which t is empty.
        TZMemTable *raw = t.get();
        tables.push_back(std::move(t));
        if (source) {
            auto ds = std::make_unique<TDataSource>();
            ds->SetDataSet(raw);
            *source = ds.get();
            sources.push_back(std::move(ds));
        }
        return raw;
    }
};

// The session is read once here and kept by both the query and the procedure object.
// EnsureDmVhcNegotiation tests that a session exists before it creates the module, so creation
// should go through that function.
TdmVhcNegotiation::TdmVhcNegotiation() : m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("dmVhcNegotiation"));
    Parts &p = *m_parts;
    p.qry = std::make_unique<TZRpcClientDBQuery>();
    p.qry->Name = QStringLiteral("qry");
    p.qry->SetOwner(this);
    p.qry->SetSession(qiro::masterdata::RegisterSession());
    p.stp = std::make_unique<TZRpcClientDBStoredProc>();
    p.stp->Name = QStringLiteral("stp");
    p.stp->SetOwner(this);
    p.stp->SetSession(qiro::masterdata::RegisterSession());
// Member names and object names come from one word, so they cannot drift apart: NEG_TABLE(Search)
// becomes mdSearch = p.table("mdSearch", &dsSearch). A new table therefore needs members called md
// and ds plus that same word.
#define NEG_TABLE(name) md##name = p.table(QStringLiteral("md" #name), &ds##name)
    NEG_TABLE(VHC_NEGOTIATION);
    NEG_TABLE(VHC_NEG_VEHICLE);
    NEG_TABLE(VHC_NEG_FINANCING);
    NEG_TABLE(VHC_NEG_COMPENSATION);
    NEG_TABLE(MEDIA_ADVERTISING_LINK);
    NEG_TABLE(MEDIA_CUST_RECOMM_LINK);
    NEG_TABLE(VHC_NEG_MEDIA);
    NEG_TABLE(VHC_NEG_TASK);
    NEG_TABLE(VHC_NEG_BID);
    NEG_TABLE(VHC_NEG_SALES);
    NEG_TABLE(VHC_NEG_HISTORY);
    NEG_TABLE(VHC_NEG_STATUS);
    NEG_TABLE(VHC_NEG_SUBSTATUS);
    NEG_TABLE(VHC_NEG_SUBSTATUS_SEARCH);
    NEG_TABLE(VHC_NEG_STATE);
    NEG_TABLE(VHC_NEG_SALES_CATEGORY);
    NEG_TABLE(VHC_NEG_VEHICLE_TYPE);
    NEG_TABLE(VHC_NEG_VEHICLE_KIND);
    NEG_TABLE(VHC_NEG_COMPENSATION_KIND);
    NEG_TABLE(VHC_FINANCING_TYPE);
    NEG_TABLE(CUS_CONTACT_TYPE);
    NEG_TABLE(Search);
    NEG_TABLE(FORDCZ_LMS_REJECTION);
    NEG_TABLE(FORDCZ_LMS_FORM);
    NEG_TABLE(FORDCZ_LMS_CAMPAIGNE);
    NEG_TABLE(FORDCZ_LMS_ORIGIN);
    NEG_TABLE(FORDCZ_LMS_SOURCE);
    NEG_TABLE(FORDCZ_LMS_STATE);
    NEG_TABLE(FORDCZ_LMS_SALE_MAN);
#undef NEG_TABLE
    mdVHC_NEG_LMS = p.table(QStringLiteral("mdVHC_NEG_LMS"), nullptr);
    mdGidWidths = p.table(QStringLiteral("mdGidWidths"), nullptr);
    mdPivotGidWidths = p.table(QStringLiteral("mdPivotGidWidths"), nullptr);
}

QString TdmVhcNegotiation::UserDefaultCriteriaSet(int formId) const
{
    // The user's own default set wins over everybody's; none, or more than one, is none.
    return DefaultSavedSearchSetId(formId);
}

// Defined here and not in the class declaration because destroying m_parts needs the complete
// Parts type, which exists only in this source.
TdmVhcNegotiation::~TdmVhcNegotiation() = default;

// Null until EnsureDmVhcNegotiation has succeeded, and null again once the session's data module
// has deleted the instance; callers have to test it.
TdmVhcNegotiation *TdmVhcNegotiation::Instance()
{
    return negInstance();
}

// Hands out one shared object, emptied at each call. A statement under construction is lost as
// soon as anything else calls qry(), so between this call and loadInto a loader may only use
// helpers that leave the query alone. GetMercedesLeadType is such a helper: it reads the head's
// memory table.
TZRpcClientDBQuery &TdmVhcNegotiation::qry()
{
    ResetQuery(m_parts->qry.get());
    return *m_parts->qry;
}

// Clears the parameters and the name so that nothing from the previous procedure travels with the
// next. Output values live in the same parameter list, so they must be read before stp() is called
// again.
TZRpcClientDBStoredProc &TdmVhcNegotiation::stp()
{
    TZRpcClientDBStoredProc &sp = *m_parts->stp;
    sp.Params().clear();
    sp.SetStoredProcName(QString());
    return sp;
}

// Can be called before each use: the module is created only when there is none. The data module
// and the session are tested first, even when an instance exists, so false also means that the
// session is no longer there.
bool EnsureDmVhcNegotiation()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !qiro::masterdata::RegisterSession())
        return false;
    if (!negInstance()) {
        // Lives as long as the session's data module.
        auto *module = new TdmVhcNegotiation();
        module->setParent(dm);
        negInstance() = module;
    }
    return true;
}

// Copies a whole result into a memory table: the fields are defined from the query, the rows
// appended and the first one made current. The target is reset before the query runs, so after an
// error it no longer holds the earlier rows. The name serves the log only; the query is reset on
// both ways out, which leaves the shared one ready for the next loader.
void TdmVhcNegotiation::loadInto(TZRpcClientDBQuery &query, TZMemTable *target, const QString &name)
{
    ResetDataSetFields(target);
    LogPreparingQuery(&query, this, name);
    try {
        query.Open();
        // The windows write names and texts into these rows (a chosen partner's name into a
        // new head): a text column is at least as wide as a name, whatever width the
        // result gave the expression it was read from.
        for (int i = 0; i < query.FieldCount(); ++i) {
            const TField *f = query.Fields(i);
            const bool text = f->DataType() == ftString || f->DataType() == ftWideString ||
                              f->DataType() == ftFixedChar;
            // The larger of the two widths is used for texts: a 40 character column becomes 255
            // wide, a 1000 character one stays at 1000. Other types keep their own size.
            target->FieldDefs().Add(f->FieldName(), f->DataType(), text ? std::max(f->Size(), 255) : f->Size());
        }
        target->Open();
        for (query.First(); !query.Eof(); query.Next()) {
            target->Append();
            // Matching by position works because the field definitions were added just above in
            // the order of the query's own columns.
            for (int i = 0; i < query.FieldCount(); ++i)
                target->Fields(i)->SetValue(query.Fields(i)->Value());
            target->Post();
        }
        target->First();
    } catch (...) {
        // The exception passes on to the caller, but the shared query must not stay behind half
        // open with the failed statement in it.
        ResetQuery(&query);
        throw;
    }
    ResetQuery(&query);
}

// --- Code tables ---------------------------------------------------------------------------

void TdmVhcNegotiation::loadCodeTable(TZMemTable *target, const QString &table, const QString &name,
                                      const QString &where)
{
    // Gives each code table the same shape, ID and DESCRIPTION, the latter being the name
    // SqlParamsName looks up for the row's ID. The where text is a complete clause, or empty to
    // read the whole table. Both it and the table name go into the statement as they stand, so
    // callers pass fixed texts, not user input.
    TZRpcClientDBQuery &q = qry();
    QString list;
    AddSelectColumn(list, SqlParamsName(table, QStringLiteral("tbl.ID")), QStringLiteral("DESCRIPTION"), false);
    q.SetSql({QStringLiteral("SELECT  tbl.ID "), list, QStringLiteral("FROM    ") + table + QStringLiteral(" tbl "),
              where});
    loadInto(q, target, name);
}

void TdmVhcNegotiation::LoadNegStatuses()
{
    loadCodeTable(mdVHC_NEG_STATUS, QStringLiteral("VHC_NEG_STATUS"), QStringLiteral("mdVHC_NEG_STATUS"), QString());
}

void TdmVhcNegotiation::LoadNegSubstatuses(int statusId, TZMemTable *target)
{
    // Without a target the module's own list is filled. A caller's table gets the same columns,
    // but may see more rows, as the code filter below treats the two cases differently.
    TZMemTable *into = target ? target : mdVHC_NEG_SUBSTATUS;
    TZRpcClientDBQuery &q = qry();
    QString list;
    AddSelectColumn(list, QStringLiteral("tbl.STATUS_ID"), QStringLiteral("STATUS_ID"), false);
    AddSelectColumn(list, SqlParamsName(QStringLiteral("VHC_NEG_SUBSTATUS"), QStringLiteral("tbl.ID")),
                    QStringLiteral("DESCRIPTION"), false);
    AddSelectColumn(list, SqlParamsName(QStringLiteral("VHC_NEG_STATUS"), QStringLiteral("tbl.STATUS_ID")),
                    QStringLiteral("STATUS_DESCRIPTION"), false);
    QString conditions;
    // A status of 0 means no restriction, so the substatuses of all statuses are listed, each with
    // its STATUS_ID and status name.
    if (statusId != 0)
        AppendAndLine(conditions, QStringLiteral("tbl.STATUS_ID = %1").arg(statusId));
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool showAll = dm && dm->GetSysParamFlag(QStringLiteral("mercedes_loc_show_all_substatuses"));
    // Comes from the loaded head row. Without a head, or with a head that has no lead type, the
    // text is empty and the second branch below decides.
    const QString leadType = GetMercedesLeadType();
    bool leadParam = false;
    // The part of the code before the slash names a lead type. For lead type B the list keeps
    // codes such as B/1 and those starting with A/. Without a lead type the module's own list
    // keeps only codes without a slash, while a caller's target is not filtered by code. The
    // system flag switches all of this off. In SQL a null code satisfies neither LIKE nor NOT
    // LIKE, so such rows appear only when no code filter applies.
    if (!showAll) {
        if (!leadType.isEmpty()) {
            AppendAndLine(conditions, QStringLiteral("((tbl.code like :plead_type) or (tbl.code like 'A/%'))"));
            leadParam = true;
        } else if (!target) {
            AppendAndLine(conditions, QStringLiteral("(tbl.code not like '%/%') "));
        }
    }
    q.SetSql({QStringLiteral("SELECT  tbl.ID "), list, QStringLiteral("FROM    VHC_NEG_SUBSTATUS tbl "),
              QStringLiteral("WHERE   tbl.ID IS NOT NULL "), QStringLiteral("  AND   tbl.DELETED IS NULL"),
              conditions, QStringLiteral("ORDER BY tbl.ID")});
    // Set only when the condition that names the parameter was added, so that the statement and
    // its parameters agree. A lead type of B is sent as B/%, which matches every code starting
    // with B/.
    if (leadParam)
        qiro::masterdata::SetRegisterParam(q, QStringLiteral("plead_type"), leadType + QStringLiteral("/%"));
    loadInto(q, into, into->Name);
}

void TdmVhcNegotiation::LoadNegStates()
{
    loadCodeTable(mdVHC_NEG_STATE, QStringLiteral("VHC_NEG_STATE"), QStringLiteral("mdVHC_NEG_STATE"), QString());
}

void TdmVhcNegotiation::LoadSalesCategories()
{
    // Not a loadCodeTable list: the key column keeps its name custype_id and there is no ID field,
    // so a lookup on this table has to use that name. Only undeleted rows whose standard_flag is M
    // are read.
    TZRpcClientDBQuery &q = qry();
    QString list;
    AddSelectColumn(list, QStringLiteral("tbl.code"), QStringLiteral("code"), false);
    AddSelectColumn(list, QStringLiteral("tbl.standard_flag"), QStringLiteral("standard_flag"), false);
    AddSelectColumn(list, QStringLiteral("tbl.system_category"), QStringLiteral("system_category"), false);
    AddSelectColumn(list, SqlParamsName(QStringLiteral("custype"), QStringLiteral("tbl.custype_id")),
                    QStringLiteral("DESCRIPTION"), false);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("tbl.standard_flag = 'M'"));
    q.SetSql({QStringLiteral("SELECT  tbl.custype_id "), list, QStringLiteral("FROM    custype tbl "),
              QStringLiteral("WHERE   tbl.custype_id IS NOT NULL "), QStringLiteral("  AND   tbl.DELETED IS NULL"),
              conditions});
    loadInto(q, mdVHC_NEG_SALES_CATEGORY, QStringLiteral("mdVHC_NEG_SALES_CATEGORY"));
}

void TdmVhcNegotiation::LoadCompensationKinds()
{
    loadCodeTable(mdVHC_NEG_COMPENSATION_KIND, QStringLiteral("VHC_NEG_COMPENSATION_KIND"),
                  QStringLiteral("mdVHC_NEG_COMPENSATION_KIND"), QString());
}

void TdmVhcNegotiation::LoadVehicleTypes()
{
    loadCodeTable(mdVHC_NEG_VEHICLE_TYPE, QStringLiteral("VHC_NEG_VEHICLE_TYPE"),
                  QStringLiteral("mdVHC_NEG_VEHICLE_TYPE"), QString());
}

void TdmVhcNegotiation::LoadVehicleKinds()
{
    loadCodeTable(mdVHC_NEG_VEHICLE_KIND, QStringLiteral("VHC_NEG_VEHICLE_KIND"),
                  QStringLiteral("mdVHC_NEG_VEHICLE_KIND"), QString());
}

void TdmVhcNegotiation::LoadFinancingTypes()
{
    // Rows with an ID of 0 or below are kept out of the list.
    loadCodeTable(mdVHC_FINANCING_TYPE, QStringLiteral("VHC_FINANCING_TYPE"), QStringLiteral("mdVHC_FINANCING_TYPE"),
                  QStringLiteral("WHERE   tbl.ID > 0"));
}

void TdmVhcNegotiation::LoadContactTypes()
{
    // As with the financing types, IDs of 0 and below are left out, and here deleted types too.
    // The clause is passed as one text, so it carries its own line break.
    loadCodeTable(mdCUS_CONTACT_TYPE, QStringLiteral("CUS_CONTACT_TYPE"), QStringLiteral("mdCUS_CONTACT_TYPE"),
                  QStringLiteral("WHERE   tbl.ID > 0\r\n  AND   tbl.DELETED IS NULL"));
}

// --- Head and versions ----------------------------------------------------------------------

void TdmVhcNegotiation::LoadVhcNegotiation(int id)
{
    // An id of 0 asks for a new negotiation. The query runs all the same, because its result
    // supplies the field definitions, and a row of nulls is then appended. For any other id that
    // is not found the table stays open and empty, and the accessors at the end of this source
    // answer 0 or an empty text.
    TZRpcClientDBQuery &q = qry();
    QString list;
    negAddColumns(list, {QStringLiteral("GUID"), QStringLiteral("SITE_ID")});
    negAddColumns(list, negAuditColumns());
    negAddColumns(list,
                  {QStringLiteral("SERIAL_NUMBER"),
                   QStringLiteral("SERIAL_NUMBER_PREFIX"),
                   QStringLiteral("SERIAL_NUMBER_SERIAL"),
                   QStringLiteral("SERIAL_NUMBER_YEAR"),
                   QStringLiteral("SERIAL_NUMBER_REVISION"),
                   QStringLiteral("STATUS_ID"),
                   QStringLiteral("SUBSTATUS_ID"),
                   QStringLiteral("STATE_ID"),
                   QStringLiteral("SALESMAN_USR_ID"),
                   QStringLiteral("ADMINISTRATOR_USR_ID"),
                   QStringLiteral("CUS_ID"),
                   QStringLiteral("CUS_CONTACT_ID"),
                   QStringLiteral("CUS_CONTACT_TYPE_ID"),
                   QStringLiteral("FIN_FINANCED_VEHICLE"),
                   QStringLiteral("FIN_MAX_PURCHASE_PRICE"),
                   QStringLiteral("FIN_MAX_SELF_SOURCE_AMOUNT"),
                   QStringLiteral("FIN_MAX_AMOUNT_PER_MONTH"),
                   QStringLiteral("MEDIA_ADVERTISING"),
                   QStringLiteral("MEDIA_CUSTOMER_RECOMMENDATION"),
                   QStringLiteral("MEDIA_OTHERS")});
    // The flag columns come from the same list that BuildMediaList reads back, so a flag added
    // there is selected here without a further change.
    negAddColumns(list, qiro::vhcneg::NegMediaFlagColumns());
    negAddColumns(list,
                  {QStringLiteral("MEMO"), QStringLiteral("REALIZE_USER_ID"), QStringLiteral("REALIZE_DATE"),
                   QStringLiteral("DELAY_REASON_ID"), QStringLiteral("DELAY_USER_ID"), QStringLiteral("DELAY_DATE"),
                   QStringLiteral("DELAY_END_DATE"), QStringLiteral("CANCEL_REASON_ID"),
                   QStringLiteral("CANCEL_USER_ID"), QStringLiteral("CANCEL_DATE"), QStringLiteral("DELETE_REASON_ID"),
                   QStringLiteral("DELETE_USER_ID"), QStringLiteral("DELETE_DATE"), QStringLiteral("CLOSE_USER_ID"),
                   QStringLiteral("CLOSE_DATE"), QStringLiteral("PLAN_PURCHASE_DATE"),
                   QStringLiteral("NEXT_CALLBACK_DATE"), QStringLiteral("NEXT_NEGOTIATION_DATE")});
    // The names are looked up on the server and stored beside their ids. They are copies for
    // display: when a window changes an id in the row, it must set the name as well, since nothing
    // here looks it up again.
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(tbl.CUS_ID)"), QStringLiteral("CUS_NAME"), false);
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(tbl.CUS_CONTACT_ID)"), QStringLiteral("CUS_CONTACT_NAME"),
                    false);
    // Each entry gives an id column and a name: SALESMAN_USR becomes
    // GET_USER_NAME(tbl.SALESMAN_USR_ID) under the name SALESMAN_USR_NAME.
    for (const char *who : {"SALESMAN_USR", "ADMINISTRATOR_USR", "REALIZE_USER", "DELAY_USER", "CANCEL_USER",
                            "DELETE_USER", "CLOSE_USER"})
        AddSelectColumn(list, QStringLiteral("GET_USER_NAME(tbl.%1_ID)").arg(QLatin1String(who)),
                        QStringLiteral("%1_NAME").arg(QLatin1String(who)), false);
    AddSelectExpr(list, negTr("CUS_CONTACT_TYPE", "tbl.CUS_CONTACT_TYPE_ID", "CUS_CONTACT_TYPE_NAME"), false);
    AddSelectExpr(list, negTr("VHC_NEG_STATUS", "tbl.STATUS_ID", "STATUS_NAME"), false);
    AddSelectExpr(list, negTr("VHC_NEG_SUBSTATUS", "tbl.SUBSTATUS_ID", "SUBSTATUS_NAME"), false);
    AddSelectExpr(list, negTr("VHC_NEG_STATE", "tbl.STATE_ID", "STATE_NAME"), false);
    AddSelectExpr(list, negTr("VHC_DELAY_REASON", "tbl.DELAY_REASON_ID", "DELAY_REASON_NAME"), false);
    AddSelectExpr(list, negTr("VHC_CANCELLATION_REASON", "tbl.CANCEL_REASON_ID", "CANCEL_REASON_NAME"), false);
    AddSelectExpr(list, negTr("VHC_DELETE_REASON", "tbl.DELETE_REASON_ID", "DELETE_REASON_NAME"), false);
    negAddColumns(list, {QStringLiteral("range_id")});
    // Null and 0 both read as 1, while 3 stays 3, so a stored negotiation shows at least one
    // vehicle unless the column is negative.
    AddSelectColumn(list, QStringLiteral("DECODE(NVL(tbl.no_of_vehicles,0),0,1,tbl.no_of_vehicles)"),
                    QStringLiteral("no_of_vehicles"), false);
    negAddColumns(list, {QStringLiteral("opportunity_rating"), QStringLiteral("fleet_sales_opportunity"),
                         QStringLiteral("fleet_discount_percentage"), QStringLiteral("snl_code"),
                         QStringLiteral("fleet_financing_company_id")});
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(tbl.fleet_financing_company_id)"),
                    QStringLiteral("fleet_financing_company_name"), false);
    // Null reads as 1 for these three ids, so the windows find a value in every stored
    // negotiation. A new head does not get this default, since all its fields are cleared below.
    for (const char *c : {"activity_type_id", "type_of_buyer_id", "warranty_type_id"})
        AddSelectColumn(list, QStringLiteral("NVL(tbl.%1,1)").arg(QLatin1String(c)), QLatin1String(c), false);
    negAddColumns(list, {QStringLiteral("marketing_trigger_id"), QStringLiteral("used_car_source_id"),
                         QStringLiteral("work_order_no"), QStringLiteral("contract_no"), QStringLiteral("offer_id")});
    // Not a column of the negotiation table but a value kept for the record's guid.
    // GetMercedesLeadType reads it from here, and through it the substatus list depends on this
    // column.
    AddSelectColumn(list,
                    QStringLiteral("get_table_str_value(ptable => 'VHC_NEGOTIATION',pdata_name => "
                                   "'MERCEDES_LEAD_TYPE',precord_guid => tbl.guid)"),
                    QStringLiteral("mercedes_lead_type"), false);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("tbl.ID = %1").arg(id));
    q.SetSql({QStringLiteral("SELECT  tbl.ID "), list, QStringLiteral("FROM    VHC_NEGOTIATION tbl "),
              QStringLiteral("WHERE   tbl.ID IS NOT NULL "), conditions});
    loadInto(q, mdVHC_NEGOTIATION, QStringLiteral("mdVHC_NEGOTIATION"));
    if (id == 0) {
        // A new memory row holds zero values; the new head starts with every column null.
        mdVHC_NEGOTIATION->Append();
        // The ID is cleared along with the rest, and that is how WriteRows recognises the row as
        // new.
        for (int i = 0; i < mdVHC_NEGOTIATION->FieldCount(); ++i)
            mdVHC_NEGOTIATION->Fields(i)->Clear();
        mdVHC_NEGOTIATION->Post();
    }
}

// Calls the writer's procedure once for each row, changed or not. Parameters are filled from the
// row by the writer's column names and rules. When the server refuses a row, its message is shown
// and the loop carries on with the next; any other error leaves by exception, after the rows
// before it have already been sent. The caller gets no count of refused rows.
void TdmVhcNegotiation::WriteRows(TZMemTable *rows, const TNegWriter &writer)
{
    // Made before the test for rows, so that rows hidden by a window's filter are written too. It
    // also returns the window to its row on each way out, exceptions included.
    TNegUnfilteredScan scan(rows);
    if (!negHasRows(rows))
        return;
    // Child rows receive the ID of the head row through their rule. For the head itself it is 0,
    // as the head has no parent. With a new negotiation the head must be written first: only then
    // does its row hold the ID the server gave.
    const int headId = negHasRows(mdVHC_NEGOTIATION) && rows != mdVHC_NEGOTIATION
                           ? mdVHC_NEGOTIATION->FieldByName(QStringLiteral("ID"))->AsInteger()
                           : 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TZRpcClientDBStoredProc &sp = stp();
        sp.SetStoredProcName(QLatin1String(writer.procedure));
        QList<QPair<QString, QVariant>> params;
        for (const auto &p : writer.params) {
            // An empty column name in the writer means that the parameter takes nothing from the
            // row, and a column the table does not have is treated the same way. NegParamValue
            // then gets an invalid value and decides by the rule, with the head's ID at hand.
            const TField *field = *p.column ? rows->FindField(QLatin1String(p.column)) : nullptr;
            params.append({QLatin1String(p.param),
                           qiro::vhcneg::NegParamValue(field ? field->Value() : QVariant(), p.rule, headId)});
        }
        SetVhcProcInputs(sp, params);
        // A fixed-length text keeps its empty value on the wire, where a plain one goes as null.
        for (const auto &p : writer.params)
            if (p.rule == qiro::vhcneg::TNegValueRule::KeptText)
                sp.ParamByName(QLatin1String(p.param)).dataType = ftFixedChar;
        // Decided before the call, from the row as the window left it. An ID of 0 or null means
        // the server has not stored the row yet; existing rows take nothing back from the outputs.
        const TField *idField = rows->FindField(QStringLiteral("ID"));
        const bool isNew = idField && idField->AsInteger() == 0;
        try {
            sp.ExecProc();
        } catch (const EZClientDBError &e) {
            if (!negIsRefusal(e))
                throw;
            negShowRefusal(e);
            continue;
        }
        // Each output column is read from the parameter with a p in front of its name, so ID comes
        // from pID. Once the ID is stored in the row, a second save in the same window sees an
        // existing row and does not insert it again.
        if (isNew && !writer.outputs.isEmpty()) {
            rows->Edit();
            for (const QString &column : writer.outputs) {
                TField *field = rows->FindField(column);
                const qiro::Param *out = sp.Params().findParam(QStringLiteral("p") + column);
                if (field && out)
                    field->SetValue(out->value);
            }
            rows->Post();
        }
    }
}

void TdmVhcNegotiation::WriteVhcNegotiation()
{
    WriteRows(mdVHC_NEGOTIATION, qiro::vhcneg::NegHeadWriter());
}

// The id is both input and answer. Called with 120, an output of 135 changes it to 135; a refusal,
// a missing output or a value of 0 leaves 120. A caller can therefore tell success only by
// comparing the id before and after.
void TdmVhcNegotiation::CopyVhcNegotiation(int &id)
{
    TZRpcClientDBStoredProc &sp = stp();
    sp.SetStoredProcName(QStringLiteral("PKG_VHC_NEGOTIATION.COPY_VHC_NEGOTIATION"));
    SetVhcProcInputs(sp, {{QStringLiteral("pVHC_NEGOTIATION_ID_IN"), id}});
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        if (!negIsRefusal(e))
            throw;
        negShowRefusal(e);
        return;
    }
    const qiro::Param *out = sp.Params().findParam(QStringLiteral("pVHC_NEGOTIATION_ID_OUT"));
    if (out && out->value.toInt() > 0)
        id = out->value.toInt();
}

// The versions of a negotiation are separate rows with their own ID but one common GUID, so
// selecting by GUID brings them all, including the one being shown. They are sorted by creation
// date with the oldest first.
void TdmVhcNegotiation::LoadNegHistory(const QString &negotiationGuid)
{
    TZRpcClientDBQuery &q = qry();
    QString list;
    negAddColumns(list, {QStringLiteral("GUID"), QStringLiteral("RECORD_CREATE_DATE"),
                         QStringLiteral("RECORD_CREATE_USR_NAME"), QStringLiteral("RECORD_MODIFY_DATE"),
                         QStringLiteral("RECORD_MODIFY_USR_NAME"), QStringLiteral("SERIAL_NUMBER"),
                         QStringLiteral("SERIAL_NUMBER_REVISION"), QStringLiteral("STATUS_ID"),
                         QStringLiteral("SUBSTATUS_ID"), QStringLiteral("STATE_ID")});
    AddSelectExpr(list, negTr("VHC_NEG_STATUS", "tbl.STATUS_ID", "STATUS_NAME"), false);
    AddSelectExpr(list, negTr("VHC_NEG_SUBSTATUS", "tbl.SUBSTATUS_ID", "SUBSTATUS_NAME"), false);
    AddSelectExpr(list, negTr("VHC_NEG_STATE", "tbl.STATE_ID", "STATE_NAME"), false);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("tbl.GUID = :pguid"));
    q.SetSql({QStringLiteral("SELECT  tbl.ID "), list, QStringLiteral("FROM    VHC_NEGOTIATION tbl "),
              QStringLiteral("WHERE   tbl.ID IS NOT NULL "), conditions,
              QStringLiteral("ORDER BY tbl.RECORD_CREATE_DATE ")});
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pguid"), negotiationGuid);
    loadInto(q, mdVHC_NEG_HISTORY, QStringLiteral("mdVHC_NEG_HISTORY"));
}

// --- Sections --------------------------------------------------------------------------------

namespace {

// The columns that the vehicle, financing and trade-in tables have in common. DELETED is read raw
// here; each loader adds DELETED_INDICATOR with the same content as N or Y.
void negSectionHead(QString &list)
{
    negAddColumns(list, {QStringLiteral("GUID")});
    negAddColumns(list, negAuditColumns());
    negAddColumns(list, {QStringLiteral("DELETED"), QStringLiteral("VHC_NEGOTIATION_ID")});
}

} // namespace

// Reads by the ID of one version, not by the common GUID, so each version has vehicles of its own.
// Rows marked deleted are not left out; DELETED_INDICATOR tells them apart.
void TdmVhcNegotiation::LoadNegVehicles(int negotiationId)
{
    TZRpcClientDBQuery &q = qry();
    QString list;
    negSectionHead(list);
    negAddColumns(list, {QStringLiteral("VHC_NEG_VEHICLE_TYPE_ID"), QStringLiteral("VHC_NEG_VEHICLE_KIND_ID"),
                         QStringLiteral("NCAR_BASIC_DATA_ID"), QStringLiteral("UCAR_BASIC_DATA_ID"),
                         QStringLiteral("BRAND"), QStringLiteral("MODEL"), QStringLiteral("TYPE"),
                         QStringLiteral("DESIGN"), QStringLiteral("MOTORTYPE"), QStringLiteral("COLOR"),
                         QStringLiteral("MODEL_YEAR"), QStringLiteral("MODEL_CODE"), QStringLiteral("COLOR_CODE"),
                         QStringLiteral("MEMO")});
    AddSelectExpr(list, negInd("tbl.DELETED", "DELETED_INDICATOR"), false);
    AddSelectExpr(list, negTr("VHC_NEG_VEHICLE_TYPE", "tbl.VHC_NEG_VEHICLE_TYPE_ID", "VHC_NEG_VEHICLE_TYPE_NAME"),
                  false);
    AddSelectExpr(list, negTr("VHC_NEG_VEHICLE_KIND", "tbl.VHC_NEG_VEHICLE_KIND_ID", "VHC_NEG_VEHICLE_KIND_NAME"),
                  false);
    // A vehicle row can point to a new car order or a used car order. The new car's number is
    // taken first and the used one's only when that is null, so one column serves both kinds.
    AddSelectColumn(list,
                    QStringLiteral("NVL(GET_NCAR_ORDERNO_BY_GUID(tbl.NCAR_BASIC_DATA_ID), "
                                   "GET_UCAR_ORDERNO_BY_GUID(tbl.UCAR_BASIC_DATA_ID))"),
                    QStringLiteral("ORDER_NO"), false);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("tbl.VHC_NEGOTIATION_ID = %1").arg(negotiationId));
    q.SetSql({QStringLiteral("SELECT  tbl.ID "), list, QStringLiteral("FROM    VHC_NEG_VEHICLE tbl "),
              QStringLiteral("WHERE   tbl.ID IS NOT NULL "), conditions});
    loadInto(q, mdVHC_NEG_VEHICLE, QStringLiteral("mdVHC_NEG_VEHICLE"));
}

void TdmVhcNegotiation::LoadNegFinancing(int negotiationId)
{
    TZRpcClientDBQuery &q = qry();
    QString list;
    negSectionHead(list);
    negAddColumns(list, {QStringLiteral("FIN_FINANCING_TYPE_ID"), QStringLiteral("FIN_CUSTOMER_ID"),
                         QStringLiteral("FIN_CREDIT_AMOUNT"), QStringLiteral("FIN_SELF_SOURCE_AMOUNT"),
                         QStringLiteral("FIN_SELF_SOURCE_PERCENT"), QStringLiteral("FIN_DURATION"),
                         QStringLiteral("FIN_AMOUNT_PER_MONTH"), QStringLiteral("FIN_CURRENCY_ID"),
                         QStringLiteral("FIN_OFFER_MADE"), QStringLiteral("MEMO"), QStringLiteral("FIN_CASCO_NO_CASCO"),
                         QStringLiteral("FIN_CASCO_CASCO"), QStringLiteral("FIN_CASCO_BUILT_IN_CASCO")});
    // The columns are also read under their own names above. The indicators carry only N or Y, so
    // the stored value has to be taken from the original field.
    AddSelectExpr(list, negInd("tbl.DELETED", "DELETED_INDICATOR"), false);
    AddSelectExpr(list, negInd("tbl.FIN_OFFER_MADE", "FIN_OFFER_MADE_IND"), false);
    AddSelectExpr(list, negInd("tbl.FIN_CASCO_NO_CASCO", "FIN_CASCO_NO_CASCO_IND"), false);
    AddSelectExpr(list, negInd("tbl.FIN_CASCO_CASCO", "FIN_CASCO_CASCO_IND"), false);
    AddSelectExpr(list, negInd("tbl.FIN_CASCO_BUILT_IN_CASCO", "FIN_CASCO_BUILT_IN_CASCO_IND"), false);
    AddSelectExpr(list, negTr("VHC_FINANCING_TYPE", "tbl.FIN_FINANCING_TYPE_ID", "FIN_FINANCING_TYPE_NAME"), false);
    AddSelectExpr(list, negTr("CURRENCY", "tbl.FIN_CURRENCY_ID", "FIN_CURRENCY_NAME"), false);
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(tbl.FIN_CUSTOMER_ID)"), QStringLiteral("FIN_CUSTOMER_NAME"),
                    false);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("tbl.VHC_NEGOTIATION_ID = %1").arg(negotiationId));
    q.SetSql({QStringLiteral("SELECT  tbl.ID "), list, QStringLiteral("FROM    VHC_NEG_FINANCING tbl "),
              QStringLiteral("WHERE   tbl.ID IS NOT NULL "), conditions});
    loadInto(q, mdVHC_NEG_FINANCING, QStringLiteral("mdVHC_NEG_FINANCING"));
}

void TdmVhcNegotiation::LoadNegCompensation(int negotiationId)
{
    TZRpcClientDBQuery &q = qry();
    QString list;
    negSectionHead(list);
    negAddColumns(list, {QStringLiteral("VHC_NEG_COMPENSATION_KIND_ID"), QStringLiteral("UCAR_BASIC_DATA_ID"),
                         QStringLiteral("LIC_PLATE_NO"), QStringLiteral("BRAND"), QStringLiteral("MODEL"),
                         QStringLiteral("TYPE"), QStringLiteral("DESIGN"), QStringLiteral("MOTORTYPE"),
                         QStringLiteral("COLOR"), QStringLiteral("FUEL_ID"), QStringLiteral("VEHICLE_CLASS_ID"),
                         QStringLiteral("PRODUCT_DATE"), QStringLiteral("FIRST_INSTALL_DATE"),
                         QStringLiteral("VEHICLE_LICENCE_VALIDITY_DATE"), QStringLiteral("GUARANTEE_VALIDITY_DATE")});
    // These three are renamed to the names LoadVehicle and LoadUsedVehicle give the same data of a
    // registered car, so a trade-in and a car can be matched field by field. The writer has to use
    // the new names too, because WriteRows looks the values up in the memory table and not by the
    // database column.
    AddSelectColumn(list, QStringLiteral("tbl.TACHOMETER_STATE"), QStringLiteral("ODOMETER_READING"), false);
    AddSelectColumn(list, QStringLiteral("tbl.NUMBER_OF_OWNER"), QStringLiteral("NUMBER_OF_OWNERS"), false);
    AddSelectColumn(list, QStringLiteral("tbl.SEATING_CONFIGURATION"), QStringLiteral("NUMBER_OF_PASSENGERS"), false);
    negAddColumns(list, {QStringLiteral("CUSTOMER_PRICE"), QStringLiteral("EUROTAX_PURCHASE_PRICE"),
                         QStringLiteral("AGREED_PRICE"), QStringLiteral("CONDITION_STATUS_EXISTS"),
                         QStringLiteral("CREDIT_EXISTS"), QStringLiteral("CREDIT_DATE"), QStringLiteral("CREDIT_AMOUNT"),
                         QStringLiteral("CREDIT_DURATION"), QStringLiteral("CREDIT_AMOUNT_PERMONTH"),
                         QStringLiteral("TOTAL_CREDIT_AMOUNT"), QStringLiteral("MEMO")});
    AddSelectExpr(list, negInd("tbl.DELETED", "DELETED_INDICATOR"), false);
    AddSelectExpr(list, negInd("tbl.CONDITION_STATUS_EXISTS", "CONDITION_STATUS_EXISTS_IND"), false);
    AddSelectExpr(list, negInd("tbl.CREDIT_EXISTS", "CREDIT_EXISTS_IND"), false);
    AddSelectExpr(list,
                  negTr("VHC_NEG_COMPENSATION_KIND", "tbl.VHC_NEG_COMPENSATION_KIND_ID", "VHC_NEG_COMPENSATION_KIND_NAME"),
                  false);
    AddSelectExpr(list, negTr("FUEL", "tbl.FUEL_ID", "FUEL_NAME"), false);
    AddSelectExpr(list, negTr("VEHICLE_CLASS", "tbl.VEHICLE_CLASS_ID", "VEHICLE_CLASS_NAME"), false);
    AddSelectColumn(list, QStringLiteral("GET_UCAR_ORDERNO_BY_GUID(tbl.UCAR_BASIC_DATA_ID)"),
                    QStringLiteral("UCAR_ORDER_NO"), false);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("tbl.VHC_NEGOTIATION_ID = %1").arg(negotiationId));
    q.SetSql({QStringLiteral("SELECT  tbl.ID "), list, QStringLiteral("FROM    VHC_NEG_COMPENSATION tbl "),
              QStringLiteral("WHERE   tbl.ID IS NOT NULL "), conditions});
    loadInto(q, mdVHC_NEG_COMPENSATION, QStringLiteral("mdVHC_NEG_COMPENSATION"));
}

// Like the other section writers, takes the negotiation's ID from the head row, so for a new
// negotiation it has to run after WriteVhcNegotiation.
void TdmVhcNegotiation::WriteNegVehicles()
{
    WriteRows(mdVHC_NEG_VEHICLE, qiro::vhcneg::NegVehicleWriter());
}

void TdmVhcNegotiation::WriteNegFinancing()
{
    WriteRows(mdVHC_NEG_FINANCING, qiro::vhcneg::NegFinancingWriter());
}

void TdmVhcNegotiation::WriteNegCompensation()
{
    WriteRows(mdVHC_NEG_COMPENSATION, qiro::vhcneg::NegCompensationWriter());
}

// Counts the vehicles in memory, saved or not, including those a window's filter hides. The scan
// gives the grid its current row back, so this can be asked while the section is open. Without
// rows the answer is the flags of an empty list.
int TdmVhcNegotiation::GetNegVehicleTypeFlags()
{
    TNegUnfilteredScan scan(mdVHC_NEG_VEHICLE);
    QList<int> types;
    if (negHasRows(mdVHC_NEG_VEHICLE))
        for (mdVHC_NEG_VEHICLE->First(); !mdVHC_NEG_VEHICLE->Eof(); mdVHC_NEG_VEHICLE->Next())
            types << mdVHC_NEG_VEHICLE->FieldByName(QStringLiteral("VHC_NEG_VEHICLE_TYPE_ID"))->AsInteger();
    return qiro::vhcneg::NegVehicleTypeFlags(types);
}

// Works on the brand texts in memory, with the filter off as in GetNegVehicleTypeFlags, so a
// vehicle just entered counts before it is saved.
bool TdmVhcNegotiation::HasMercedesVehicle()
{
    TNegUnfilteredScan scan(mdVHC_NEG_VEHICLE);
    QStringList brands;
    if (negHasRows(mdVHC_NEG_VEHICLE))
        for (mdVHC_NEG_VEHICLE->First(); !mdVHC_NEG_VEHICLE->Eof(); mdVHC_NEG_VEHICLE->Next())
            brands << mdVHC_NEG_VEHICLE->FieldByName(QStringLiteral("BRAND"))->AsString();
    return qiro::vhcneg::HasMercedesBrand(brands);
}

// --- Related lists ---------------------------------------------------------------------------

void TdmVhcNegotiation::LoadCustomer(int customerId, TZMemTable *target)
{
    // With no customer the target stays as it was. It is not emptied, so a caller that reuses its
    // table must not take the rows in it for the result of this call. The vehicle loaders below
    // behave the same way.
    if (customerId == 0 || !target)
        return;
    TZRpcClientDBQuery &q = qry();
    QString list;
    AddSelectExpr(list, SqlParamsNameAs(QStringLiteral("CUS_TITLE"), QStringLiteral("cus.CUS_TITLE_ID"),
                                        QStringLiteral("TITLE")),
                  false);
    AddSelectExpr(list, SqlParamsNameAs(QStringLiteral("COUNTRY_CODE"), QStringLiteral("cus.COUNTRY_CODE_ID"),
                                        QStringLiteral("COUNTRY_CODE")),
                  false);
    AddSelectExpr(list, SqlParamsNameAs(QStringLiteral("COUNTY"), QStringLiteral("cus.COUNTY_ID"),
                                        QStringLiteral("COUNTY")),
                  false);
    const QList<QPair<const char *, const char *>> columns{
        {"cus.CUS_CODE", "CODE"}, {"cus.CUS_NAME", "NAME"},   {"cus.CUS_POSTCODE", "POSTCODE"},
        {"cus.CUS_CITY", "CITY"}, {"cus.CUS_ADDRESS", "ADDRESS"}, {"cus.CUS_TEL", "PHONE"},
        {"cus.CUS_FAX", "FAX"},   {"cus.CUS_MOBIL", "MOBILE"}, {"cus.MAIN_EMAIL", "EMAIL"}};
    for (const auto &c : columns)
        AddSelectColumn(list, QLatin1String(c.first), QLatin1String(c.second), false);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("cus.CUS_ID = %1").arg(customerId));
    q.SetSql({QStringLiteral("SELECT  cus.CUS_ID "), list, QStringLiteral("FROM    CUSTOMER cus "),
              QStringLiteral("WHERE   cus.CUS_ID IS NOT NULL "), conditions});
    loadInto(q, target, QStringLiteral("mdCUSTOMER"));
}

namespace {

// The vehicle columns of a registered car, read as car.
void negAddCarColumns(QString &list, bool withIdentity)
{
    const QList<QPair<const char *, const char *>> identity{{"car.VIN_NUMBER", "VIN_NUMBER"},
                                                            {"car.LIC_PLATE_NUM", "LIC_PLATE_NO"},
                                                            {"car.BRAND_ID", "BRAND_ID"},
                                                            {"GET_CAR_BRAND_DESC(car.BRAND_ID)", "BRAND"},
                                                            {"car.MODELL", "MODEL"},
                                                            {"car.FELSZERELTSEG", "TYPE"},
                                                            {"car.KIVITEL", "DESIGN"},
                                                            {"car.MOTOR_TYPE", "MOTORTYPE"},
                                                            {"car.COLOUR", "COLOR"}};
    const QList<QPair<const char *, const char *>> details{
        {"car.FUEL_ID", "FUEL_ID"},
        {"car.FAJTA", "VEHICLE_CLASS_ID"},
        {"car.PRODUCT_DATE", "PRODUCT_DATE"},
        {"car.FIRST_INSTALL_DATE", "FIRST_INSTALL_DATE"},
        {"car.CAR_VALID", "VEHICLE_LICENCE_VALIDITY_DATE"},
        {"car.GUARANTEE_VALIDITY_DATE", "GUARANTEE_VALIDITY_DATE"},
        {"car.ODOMETER_READING", "ODOMETER_READING"},
        {"car.NUMBER_OF_OWNERS", "NUMBER_OF_OWNERS"},
        {"car.NUMBER_OF_PASSENGERS", "NUMBER_OF_PASSENGERS"},
        {"car.CAR_MEMO", "MEMO"}};
    // LoadNewVehicle passes false because it has already added these nine names, taking brand,
    // model and the rest from the order and the plate and VIN from the car. Adding them again
    // would give the result two columns of the same name.
    if (withIdentity)
        for (const auto &c : identity)
            AddSelectColumn(list, QLatin1String(c.first), QLatin1String(c.second), false);
    for (const auto &c : details)
        AddSelectColumn(list, QLatin1String(c.first), QLatin1String(c.second), false);
    // The car's FAJTA column is read as VEHICLE_CLASS_ID, and its name is looked up in the
    // VEHICLE_CLASS table from the same column.
    AddSelectExpr(list, negTr("FUEL", "car.FUEL_ID", "FUEL_NAME"), false);
    AddSelectExpr(list, negTr("VEHICLE_CLASS", "car.FAJTA", "VEHICLE_CLASS_NAME"), false);
}

} // namespace

void TdmVhcNegotiation::LoadVehicle(int carId, TZMemTable *target)
{
    if (carId == 0 || !target)
        return;
    TZRpcClientDBQuery &q = qry();
    QString list;
    negAddCarColumns(list, true);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("car.CAR_ID = %1").arg(carId));
    q.SetSql({QStringLiteral("SELECT  car.CAR_ID "), list, QStringLiteral("FROM    CAR car "),
              QStringLiteral("WHERE   car.CAR_ID IS NOT NULL "), conditions});
    loadInto(q, target, QStringLiteral("mdVEHICLE"));
}

void TdmVhcNegotiation::LoadNewVehicle(const QString &basicDataId, TZMemTable *target)
{
    // Reads a new car order by its id. Oracle's (+) marks the car as the optional side of the
    // join. Because it also stands on the DELETED test, a deleted car counts as no car: the order
    // still gives its row, with the car columns empty, and does not vanish from the result.
    if (basicDataId.isEmpty() || !target)
        return;
    TZRpcClientDBQuery &q = qry();
    QString list;
    AddSelectColumn(list, QStringLiteral("car.VIN_NUMBER"), QStringLiteral("VIN_NUMBER"), false);
    AddSelectColumn(list, QStringLiteral("car.LIC_PLATE_NUM"), QStringLiteral("LIC_PLATE_NO"), false);
    // Each key of the order is followed by its description.
    const QList<std::array<const char *, 4>> keys{
        {"tbl.BRAND_ID", "BRAND_ID", "get_car_brand_desc(tbl.BRAND_ID)", "BRAND"},
        {"tbl.MODEL_ID", "MODEL_ID", "get_car_model_desc(tbl.MODEL_ID)", "MODEL"},
        {"tbl.car_type_id", "TYPE_ID", "get_car_type_desc(tbl.car_type_id)", "TYPE"},
        {"tbl.DESIGN_ID", "DESIGN_ID", "get_car_design_desc(tbl.DESIGN_ID)", "DESIGN"},
        {"tbl.ncar_motortype_id", "MOTORTYPE_ID", "get_car_motortype_desc(tbl.ncar_motortype_id)", "MOTORTYPE"},
        {"tbl.MODEL_YEAR_ID", "MODEL_YEAR_ID", "get_car_model_year_desc(tbl.MODEL_YEAR_ID)", "MODEL_YEAR"}};
    // The brand, for instance, gives BRAND_ID and then BRAND with its description, so a window has
    // both the key to store and the text to show.
    for (const auto &k : keys) {
        AddSelectColumn(list, QLatin1String(k[0]), QLatin1String(k[1]), false);
        AddSelectColumn(list, QLatin1String(k[2]), QLatin1String(k[3]), false);
    }
    // Keeps the COLOR_ID field in the table, without a value. TO_NUMBER gives the null a numeric
    // type, which the memory field then takes over. The colour's text and code are looked up from
    // the order instead.
    AddSelectColumn(list, QStringLiteral("TO_NUMBER(NULL)"), QStringLiteral("COLOR_ID"), false);
    AddSelectColumn(list, QStringLiteral("get_car_color_desc(tbl.BASIC_DATA_ID)"), QStringLiteral("COLOR"), false);
    AddSelectColumn(list, QStringLiteral("tbl.MODEL_CODE"), QStringLiteral("MODEL_CODE"), false);
    AddSelectColumn(list, QStringLiteral("get_ncar_colour_id_code(tbl.BASIC_DATA_ID)"), QStringLiteral("COLOR_CODE"),
                    false);
    negAddCarColumns(list, false);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("tbl.BASIC_DATA_ID = :pBASIC_DATA_ID"));
    // The car is optional: an order without one gives its row with empty car columns.
    q.SetSql({QStringLiteral("SELECT  tbl.BASIC_DATA_ID "), QStringLiteral("      , car.CAR_ID        "), list,
              QStringLiteral("FROM    CAR              car "), QStringLiteral("      , vehicle_order    tbl "),
              QStringLiteral("WHERE   car.DELETED(+) IS NULL "), QStringLiteral("  AND   car.CAR_GUID(+) = tbl.CAR_GUID "),
              conditions});
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pBASIC_DATA_ID"), basicDataId);
    loadInto(q, target, QStringLiteral("mdNEW_VEHICLE"));
}

void TdmVhcNegotiation::LoadUsedVehicle(const QString &basicDataId, TZMemTable *target)
{
    if (basicDataId.isEmpty() || !target)
        return;
    // Unlike a new order, a used one is joined to its car without the outer join and by CAR_ID: an
    // order whose car is missing gives no row at all, and the target ends up open but empty.
    TZRpcClientDBQuery &q = qry();
    QString list;
    negAddCarColumns(list, true);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("tbl.BASIC_DATA_ID = :pBASIC_DATA_ID"));
    q.SetSql({QStringLiteral("SELECT  tbl.BASIC_DATA_ID "), QStringLiteral("      , car.CAR_ID        "), list,
              QStringLiteral("FROM    CAR              car "), QStringLiteral("      , vehicle_order    tbl "),
              QStringLiteral("WHERE   car.CAR_ID = tbl.CAR_ID "), conditions});
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pBASIC_DATA_ID"), basicDataId);
    loadInto(q, target, QStringLiteral("mdUSED_VEHICLE"));
}

namespace {

// The site's brand list positioned on the named brand; null when it has none of that name.
TDataSet *negSiteBrand(const QString &brandName)
{
    // Walks the site's own brand list and stops on the row it finds, so the caller can read
    // further columns from the current row. The list belongs to the base data module: it must not
    // be deleted, and its position has changed after the call. An empty name, a missing module or
    // a list that is not open gives null.
    Tdata_mod *dm = Tdata_mod::Instance();
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    if (brandName.isEmpty() || !dm || !base)
        return nullptr;
    TDataSource *source = base->GetSystemBrandsDS(dm->CurrentSiteId());
    TDataSet *brands = source ? source->DataSet() : nullptr;
    if (!brands || !brands->Active())
        return nullptr;
    for (brands->First(); !brands->Eof(); brands->Next()) {
        const TField *name = brands->FindField(QStringLiteral("brand"));
        // The names are compared exactly, letter case included.
        if (name && name->AsString() == brandName)
            return brands;
    }
    return nullptr;
}

} // namespace

// False also covers an empty name and a brand list that is not loaded, not only a brand the site
// does not have.
bool TdmVhcNegotiation::SiteHasBrand(const QString &brandName)
{
    return negSiteBrand(brandName) != nullptr;
}

// Changes the brand for the session, not just for this negotiation. Nothing happens when the main
// window already shows that name or the site has no such brand. The first test comes before the
// search, so a needless switch does not move the brand list either.
void TdmVhcNegotiation::SwitchSessionBrand(const QString &brandName)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TMainForm *main = TMainForm::Instance();
    if (brandName.isEmpty() || !dm || (main && main->e_brand && main->e_brand->text() == brandName))
        return;
    if (TDataSet *brands = negSiteBrand(brandName))
        dm->SetCurrentBrand(brands->FieldByName(QStringLiteral("brand_id"))->AsInteger(), brandName);
}

void TdmVhcNegotiation::LoadNegTasks(int customerId, int contactId)
{
    // A query of its own, freed afterwards.
    TZRpcClientDBQuery q;
    // The shared query stays untouched, so this load does not disturb a statement being built
    // there. loadInto works with either and resets whichever it was given.
    q.Name = QStringLiteral("qryTasks");
    q.SetOwner(this);
    q.SetSession(qiro::masterdata::RegisterSession());
    QString list;
    for (const char *c : {"ORIG_TASK_ID", "COMMON_TASK_ID", "START_TIME", "END_TIME", "TASK_STATUS_ID", "TASK_TYPE_ID",
                          "SUBJECT", "NOTES", "AGAZAT_ID", "TASK_PRIORITY", "USR_ID", "MANDATOR", "ADMINISTRATOR",
                          "LINK_CUSTOMER"})
        AddSelectColumn(list, QStringLiteral("t.") + QLatin1String(c), QLatin1String(c), false);
    AddSelectColumn(list, QStringLiteral("GET_TASK_USERS(t.COMMON_TASK_ID)"), QStringLiteral("TASK_USERS"), false);
    AddSelectColumn(list, QStringLiteral("GET_USER_NAME(t.MANDATOR)"), QStringLiteral("MANDATOR_NAME"), false);
    AddSelectColumn(list, QStringLiteral("GET_USER_NAME(t.ADMINISTRATOR)"), QStringLiteral("ADMINISTRATOR_NAME"), false);
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(t.LINK_CUSTOMER)"), QStringLiteral("CUS_NAME"), false);
    // The type's system code comes from the joined type table. HasNegTask hands it on together
    // with the type id, so this column has to stay in the list.
    AddSelectColumn(list, QStringLiteral("tt.SYSTEM_TYPE"), QStringLiteral("TASK_TYPE_CODE"), false);
    AddSelectExpr(list, negInd("t.FIXED_TIME", "FIXED_TIME"), false);
    // A priority of null or 1 reads N, any other, such as 2, reads Y.
    AddSelectColumn(list, QStringLiteral("DECODE(NVL(t.TASK_PRIORITY,1),1,'N','Y')"), QStringLiteral("CHK_PRIORITY"),
                    false);
    AddSelectExpr(list, negTr("AGAZAT", "t.AGAZAT_ID", "AGAZAT_NAME"), false);
    AddSelectExpr(list, negTr("TASK_STATUSES", "t.TASK_STATUS_ID", "TASK_STATUS_NAME"), false);
    AddSelectExpr(list, negTr("TASK_TYPE", "t.TASK_TYPE_ID", "TASK_TYPE_NAME"), false);
    QString conditions;
    // Tasks are found through the person and not through the negotiation, so those that arose from
    // another negotiation with the same customer or contact are listed as well. For customer 15
    // and contact 22 the condition reads t.LINK_CUSTOMER IN (15, 22).
    AppendAndLine(conditions, QStringLiteral("%1 IN (%2, %3)").arg(QStringLiteral("t.LINK_CUSTOMER")).arg(customerId).arg(contactId));
    q.SetSql({QStringLiteral("SELECT  t.TASK_ID "), list, QStringLiteral("FROM    TASK_TYPE   tt "),
              QStringLiteral("      , TASK        t  "), QStringLiteral("WHERE   tt.TASK_TYPE_ID = t.TASK_TYPE_ID "),
              QStringLiteral("  AND   t.DELETED IS NULL                "), conditions});
    loadInto(q, mdVHC_NEG_TASK, QStringLiteral("mdVHC_NEG_TASK"));
}

void TdmVhcNegotiation::LoadNegBids(int customerId, int contactId)
{
    TZRpcClientDBQuery &q = qry();
    QString list;
    // Two order ids are kept for a bid: the one the bid itself points to, and the one found from
    // its own order number. Prices, extras and model data come from the first; the car with its
    // plate and VIN is joined through the second.
    AddSelectColumn(list, QStringLiteral("bid.NCAR_BASIC_DATAS_ID"), QStringLiteral("NCAR_BASIC_DATAS_ID_CURR"), false);
    AddSelectColumn(list, QStringLiteral("GET_NCAR_GUID_BY_ORDERNO(bid.OWN_ORDER_NUMBER)"),
                    QStringLiteral("NCAR_BASIC_DATAS_ID_ORIG"), false);
    AddSelectColumn(list, QStringLiteral("bid.OWN_ORDER_NUMBER"), QStringLiteral("OWN_ORDER_NUMBER"), false);
    AddSelectColumn(list, QStringLiteral("bid.BID_NUMBER"), QStringLiteral("BID_NUMBER"), false);
    AddSelectColumn(list, QStringLiteral("bid.BID_STATUS"), QStringLiteral("BID_STATUS_ID"), false);
    AddSelectColumn(list, QStringLiteral("bid.BID_USR"), QStringLiteral("BID_USER_ID"), false);
    AddSelectColumn(list, QStringLiteral("bid.CREATE_DATE"), QStringLiteral("BID_DATE"), false);
    AddSelectColumn(list, QStringLiteral("bid.BID_EXPIRY"), QStringLiteral("BID_EXPIRY"), false);
    AddSelectColumn(list, QStringLiteral("car.LIC_PLATE_NUM"), QStringLiteral("LIC"), false);
    AddSelectColumn(list, QStringLiteral("car.VIN_NUMBER"), QStringLiteral("VIN"), false);
    AddSelectColumn(list, QStringLiteral("nbd.CUSTOMER_ID"), QStringLiteral("customer_id"), false);
    AddSelectColumn(list, QStringLiteral("nbd.CONTACT_ID"), QStringLiteral("contact_id"), false);
    AddSelectColumn(list, QStringLiteral("ncar_price_pck.get_ncar_sell_price(3, nbd.BASIC_DATA_ID)"),
                    QStringLiteral("sell_price_full_ne"), false);
    AddSelectColumn(list, QStringLiteral("ncar_price_pck.get_ncar_sell_price(4, nbd.BASIC_DATA_ID)"),
                    QStringLiteral("sell_price_full_br"), false);
    AddSelectColumn(list, QStringLiteral("get_ncar_extra_str(nbd.BASIC_DATA_ID, 'S')"), QStringLiteral("options_series"),
                    false);
    AddSelectColumn(list, QStringLiteral("get_ncar_extra_str(nbd.BASIC_DATA_ID, 'E')"), QStringLiteral("options_extras"),
                    false);
    AddSelectExpr(list, negTr("VHC_BID_STATUS", "bid.BID_STATUS", "BID_STATUS_NAME"), false);
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(bid.CUS_ID)"), QStringLiteral("CUSTOMER_NAME"), false);
    AddSelectColumn(list, QStringLiteral("GET_USER_NAME(bid.BID_USR)"), QStringLiteral("BID_USER_NAME"), false);
    // The pairs are written without template arguments. Deduction turns both literals into const
    // char pointers, so all entries have one type and can stand in one list although the texts
    // differ in length.
    for (const auto &d : {std::pair{"GET_CAR_BRAND_DESC(nbd.BRAND_ID)", "BRAND"},
                          std::pair{"GET_CAR_MODEL_DESC(nbd.MODEL_ID)", "MODEL"},
                          std::pair{"GET_CAR_MODEL_YEAR_DESC(nbd.MODEL_YEAR_ID)", "MODEL_YEAR"},
                          std::pair{"GET_CAR_TYPE_DESC(nbd.CAR_TYPE_ID)", "TYPE"},
                          std::pair{"GET_CAR_DESIGN_DESC(nbd.DESIGN_ID)", "DESIGN"},
                          std::pair{"GET_CAR_MOTORTYPE_DESC(nbd.NCAR_MOTORTYPE_ID)", "MOTORTYPE"},
                          std::pair{"GET_CAR_COLOR_DESC(nbd.BASIC_DATA_ID)", "COLOR"},
                          std::pair{"GET_CAR_CARPET_DESC(nbd.BASIC_DATA_ID)", "CARPET"}})
        AddSelectColumn(list, QLatin1String(d.first), QLatin1String(d.second), false);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("bid.CUS_ID IN (%1, %2)").arg(customerId).arg(contactId));
    // The order row must exist, while the car is optional, so a bid whose car is not registered or
    // is deleted still appears with empty plate and VIN. The BID_ID in the sort settles bids with
    // the same creation date, so their order does not change from load to load.
    q.SetSql({QStringLiteral("SELECT  bid.BID_ID "), list, QStringLiteral("FROM    NCAR_BID          bid "),
              QStringLiteral("      , vehicle_order     nbd "), QStringLiteral("      , CAR               car "),
              QStringLiteral("WHERE   bid.NCAR_BASIC_DATAS_ID = nbd.BASIC_DATA_ID"),
              QStringLiteral("    AND car.deleted(+) IS NULL"),
              QStringLiteral("    AND car.CAR_GUID(+) = GET_NCAR_GUID_BY_ORDERNO(bid.OWN_ORDER_NUMBER)"), conditions,
              // The quotations section lists the newest first.
              QStringLiteral("ORDER BY bid.CREATE_DATE DESC, bid.BID_ID DESC")});
    loadInto(q, mdVHC_NEG_BID, QStringLiteral("mdVHC_NEG_BID"));
}

void TdmVhcNegotiation::LoadNegSales(int customerId, int contactId)
{
    TZRpcClientDBQuery &q = qry();
    // The two halves of the union are matched by position and take their names from this first
    // one. Both have twenty columns, and one added here needs a counterpart at the same place in
    // the used car half. The leading 1 or 2 becomes VEHICLE_TYPE_ID. Orders with a value in bid
    // are left out of both.
    const QString newOrders = QStringLiteral(
        "SELECT  1 VEHICLE_TYPE_ID, o.BASIC_DATA_ID SALES_ID, o.BASIC_DATA_ID CAR_GUID, o.OWN_ORDER_NUMBER, "
        "o.CUSTOMER_ID, o.SALESMAN_USR_ID SALES_USER_ID, o.CUSTOMER_STATUS SALES_STATUS_ID, "
        "paramsname('NCAR_CUSTOMER_STATUS', NULL, o.CUSTOMER_STATUS) SALES_STATUS_NAME, "
        "GET_CAR_BRAND_DESC(o.BRAND_ID) BRAND, GET_CAR_MODEL_DESC(o.MODEL_ID) MODEL, "
        "GET_CAR_MODEL_YEAR_DESC(o.MODEL_YEAR_ID) MODEL_YEAR, GET_CAR_TYPE_DESC(o.CAR_TYPE_ID) TYPE, "
        "GET_CAR_DESIGN_DESC(o.DESIGN_ID) DESIGN, GET_CAR_MOTORTYPE_DESC(o.NCAR_MOTORTYPE_ID) MOTORTYPE, "
        "GET_CAR_COLOR_DESC(o.BASIC_DATA_ID) COLOR, GET_CAR_CARPET_DESC(o.BASIC_DATA_ID) CARPET, "
        "ncar_price_pck.get_ncar_sell_price(3, o.BASIC_DATA_ID) sell_price_full_ne, "
        "ncar_price_pck.get_ncar_sell_price(4, o.BASIC_DATA_ID) sell_price_full_br, "
        "get_ncar_extra_str(o.BASIC_DATA_ID, 'S') options_series, get_ncar_extra_str(o.BASIC_DATA_ID, 'E') "
        "options_extras FROM vehicle_order o WHERE   bid IS NULL and new_used_flag='new'");
    // Only the brand is looked up for used cars. The eleven nulls hold the places of model, model
    // year, type, design, motor type, colour, carpet, both prices and both option texts.
    const QString usedOrders = QStringLiteral(
        "SELECT  2, o.BASIC_DATA_ID, o.CAR_GUID, o.OWN_ORDER_NUMBER, o.CUSTOMER_ID, o.SALESMAN_USR_ID, "
        "o.CUSTOMER_STATUS, paramsname('UCAR_CUSTOMER_STATUS', NULL, o.CUSTOMER_STATUS), "
        "GET_CAR_BRAND_DESC(o.BRAND_ID), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL "
        "FROM vehicle_order o WHERE   bid IS NULL and new_used_flag='used'");
    QString list;
    for (const char *c : {"OWN_ORDER_NUMBER", "CUSTOMER_ID", "SALES_USER_ID", "SALES_STATUS_ID", "SALES_STATUS_NAME",
                          "VEHICLE_TYPE_ID", "sell_price_full_ne", "sell_price_full_br", "options_series",
                          "options_extras"})
        AddSelectColumn(list, QStringLiteral("tbl.") + QLatin1String(c), QLatin1String(c), false);
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(tbl.CUSTOMER_ID)"), QStringLiteral("CUSTOMER_NAME"), false);
    AddSelectColumn(list, QStringLiteral("GET_USER_NAME(tbl.SALES_USER_ID)"), QStringLiteral("SALES_USER_NAME"), false);
    AddSelectColumn(list, QStringLiteral("car.LIC_PLATE_NUM"), QStringLiteral("LIC"), false);
    AddSelectColumn(list, QStringLiteral("car.VIN_NUMBER"), QStringLiteral("VIN"), false);
    // The order's own text wins and the registered car fills the gap. A used order arrives with a
    // null MODEL, so car.MODELL is shown. MODEL_YEAR and CARPET have no such fallback below and
    // stay empty for used cars.
    AddSelectColumn(list, QStringLiteral("NVL(tbl.BRAND, GET_CAR_BRAND_DESC(car.BRAND_ID))"), QStringLiteral("BRAND"),
                    false);
    AddSelectColumn(list, QStringLiteral("NVL(tbl.MODEL, car.MODELL)"), QStringLiteral("MODEL"), false);
    AddSelectColumn(list, QStringLiteral("NVL(tbl.TYPE, car.FELSZERELTSEG)"), QStringLiteral("TYPE"), false);
    AddSelectColumn(list, QStringLiteral("NVL(tbl.DESIGN, car.KIVITEL)"), QStringLiteral("DESIGN"), false);
    AddSelectColumn(list, QStringLiteral("NVL(tbl.MOTORTYPE, car.MOTOR_TYPE)"), QStringLiteral("MOTORTYPE"), false);
    AddSelectColumn(list, QStringLiteral("NVL(tbl.COLOR, car.COLOUR)"), QStringLiteral("COLOR"), false);
    AddSelectColumn(list, QStringLiteral("tbl.MODEL_YEAR"), QStringLiteral("MODEL_YEAR"), false);
    AddSelectColumn(list, QStringLiteral("tbl.CARPET"), QStringLiteral("CARPET"), false);
    // The type's name in the server's default language, as the statuses of the orders.
    AddSelectColumn(list, QStringLiteral("paramsname('VHC_NEG_VEHICLE_TYPE', NULL, tbl.VEHICLE_TYPE_ID)"),
                    QStringLiteral("VEHICLE_TYPE_NAME"), false);
    QString conditions;
    AppendAndLine(conditions, QStringLiteral("tbl.CUSTOMER_ID IN (%1, %2)").arg(customerId).arg(contactId));
    // The car is joined without the outer mark, unlike in the bids: an order appears only when it
    // has a registered car that is not deleted.
    q.SetSql({QStringLiteral("SELECT  tbl.SALES_ID "), list,
              QStringLiteral("FROM    (") + newOrders + QStringLiteral(" UNION ") + usedOrders +
                  QStringLiteral(") tbl "),
              QStringLiteral("      , CAR car "), QStringLiteral("WHERE   car.deleted IS NULL"),
              QStringLiteral("    AND car.CAR_GUID = tbl.CAR_GUID"), conditions});
    loadInto(q, mdVHC_NEG_SALES, QStringLiteral("mdVHC_NEG_SALES"));
}

bool TdmVhcNegotiation::HasNegTask(int taskTypeId, const QString &taskTypeCode, bool openOnly, bool fromToday)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The server's date is preferred, so that a wrong clock on the workstation does not shift what
    // counts as today; the local date serves only when there is no data module.
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    TNegUnfilteredScan scan(mdVHC_NEG_TASK);
    // Sees only what LoadNegTasks has put in memory: before that load, or when the customer and
    // the contact have no tasks, the answer is false. The rows are copied into plain records, and
    // HasNegTaskIn makes the decision without touching a table.
    if (!negHasRows(mdVHC_NEG_TASK))
        return false;
    QList<qiro::vhcneg::TNegTaskRow> tasks;
    for (mdVHC_NEG_TASK->First(); !mdVHC_NEG_TASK->Eof(); mdVHC_NEG_TASK->Next())
        tasks.append({mdVHC_NEG_TASK->FieldByName(QStringLiteral("TASK_STATUS_ID"))->AsInteger(),
                      mdVHC_NEG_TASK->FieldByName(QStringLiteral("TASK_TYPE_ID"))->AsInteger(),
                      mdVHC_NEG_TASK->FieldByName(QStringLiteral("TASK_TYPE_CODE"))->AsString(),
                      mdVHC_NEG_TASK->FieldByName(QStringLiteral("START_TIME"))->Value().toDateTime()});
    return qiro::vhcneg::HasNegTaskIn(tasks, taskTypeId, taskTypeCode, openOnly, fromToday, today);
}

// --- Media ----------------------------------------------------------------------------------

void TdmVhcNegotiation::loadLinks(TZMemTable *target, const QString &name, const QString &guid, bool advertising)
{
    // Two link tables are read into one shape. An advertising link's ACTION_SOURCE_ID and a
    // recommendation's CUS_ID both become MEDIA_ID, and the source's name or the customer's name
    // becomes DESCRIPTION, so BuildMediaList and negAppendLink need no separate code for the two.
    TZRpcClientDBQuery &q = qry();
    const QString alias = advertising ? QStringLiteral("malnk") : QStringLiteral("mcrlnk");
    QString list;
    AddSelectColumn(list, alias + QStringLiteral(".VHC_NEGOTIATION_ID"), QStringLiteral("VHC_NEGOTIATION_ID"), false);
    AddSelectColumn(list, alias + (advertising ? QStringLiteral(".ACTION_SOURCE_ID") : QStringLiteral(".CUS_ID")),
                    QStringLiteral("MEDIA_ID"), false);
    AddSelectColumn(list, alias + QStringLiteral(".DELETED"), QStringLiteral("DELETED"), false);
    AddSelectColumn(list,
                    advertising ? SqlParamsName(QStringLiteral("ACTION_SOURCE"), QStringLiteral("ma.ACTION_SOURCE_ID"))
                                : QStringLiteral("mcr.CUS_NAME"),
                    QStringLiteral("DESCRIPTION"), false);
    QString conditions;
    // Goes through the guid and so collects the links of all versions of the negotiation.
    // VHC_NEGOTIATION_ID in each row tells which version a link belongs to.
    AppendAndLine(conditions, alias + QStringLiteral(".VHC_NEGOTIATION_ID IN (SELECT id FROM VHC_NEGOTIATION WHERE "
                                                     "guid = :pguid)"));
    // Tests the linked source or customer only. A link that is itself marked deleted is still
    // loaded, with its DELETED value, and BuildMediaList passes that mark on.
    AppendAndLine(conditions, advertising ? QStringLiteral("ma.DELETED IS NULL") : QStringLiteral("mcr.DELETED IS NULL"));
    if (advertising)
        q.SetSql({QStringLiteral("SELECT  malnk.ID "), list, QStringLiteral("FROM    MEDIA_ADVERTISING_LINK malnk  "),
                  QStringLiteral("      , ACTION_SOURCE          ma     "),
                  QStringLiteral("WHERE   ma.ACTION_SOURCE_ID = malnk.ACTION_SOURCE_ID "), conditions,
                  QStringLiteral("ORDER BY malnk.ID")});
    else
        q.SetSql({QStringLiteral("SELECT  mcrlnk.ID "), list, QStringLiteral("FROM    MEDIA_CUST_RECOMM_LINK mcrlnk  "),
                  QStringLiteral("      , CUSTOMER               mcr     "),
                  QStringLiteral("WHERE   mcr.CUS_ID = mcrlnk.CUS_ID "), conditions,
                  QStringLiteral("ORDER BY mcrlnk.ID")});
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pguid"), guid);
    loadInto(q, target, name);
}

void TdmVhcNegotiation::LoadAdvertisingLinks(const QString &negotiationGuid)
{
    loadLinks(mdMEDIA_ADVERTISING_LINK, QStringLiteral("mdMEDIA_ADVERTISING_LINK"), negotiationGuid, true);
}

void TdmVhcNegotiation::LoadCustRecommLinks(const QString &negotiationGuid)
{
    loadLinks(mdMEDIA_CUST_RECOMM_LINK, QStringLiteral("mdMEDIA_CUST_RECOMM_LINK"), negotiationGuid, false);
}

namespace {

// Sets no ID, so WriteRows takes the row for a new link on the next save. The table must have been
// opened by its loader first; on a null or closed table the call does nothing and reports nothing.
void negAppendLink(TZMemTable *links, int negotiationId, int mediaId, const QString &description)
{
    if (!links || !links->Active())
        return;
    links->Append();
    links->FieldByName(QStringLiteral("VHC_NEGOTIATION_ID"))->SetValue(negotiationId);
    links->FieldByName(QStringLiteral("MEDIA_ID"))->SetValue(mediaId);
    links->FieldByName(QStringLiteral("DESCRIPTION"))->SetValue(description);
    links->Post();
}

} // namespace

void TdmVhcNegotiation::AppendAdvertisingLink(TZMemTable *links, int negotiationId, int sourceId,
                                              const QString &description)
{
    negAppendLink(links, negotiationId, sourceId, description);
}

void TdmVhcNegotiation::AppendCustRecommLink(TZMemTable *links, int negotiationId, int customerId,
                                             const QString &description)
{
    negAppendLink(links, negotiationId, customerId, description);
}

// Runs after the head has been written, since new links need its ID. Links already stored are sent
// again along with the new ones.
void TdmVhcNegotiation::WriteMediaLinks()
{
    WriteRows(mdMEDIA_ADVERTISING_LINK, qiro::vhcneg::NegAdvertisingLinkWriter());
    WriteRows(mdMEDIA_CUST_RECOMM_LINK, qiro::vhcneg::NegRecommendationLinkWriter());
}

// Defines the fields but does not open the table; AppendMediaRow opens it with the first row, and
// BuildMediaList does so itself. It must come before either, as the rows are filled by field name.
void TdmVhcNegotiation::CreateMediaFields(TZMemTable *media)
{
    ResetDataSetFields(media);
    media->FieldDefs().Add(QStringLiteral("MEDIA_DISPLAY_GUID"), ftString, 255);
    media->FieldDefs().Add(QStringLiteral("MEDIA_DISPLAY_NAME"), ftString, 255);
    media->FieldDefs().Add(QStringLiteral("MEDIA_TYPE_ID"), ftInteger);
    media->FieldDefs().Add(QStringLiteral("MEDIA_TYPE_NAME"), ftString, 255);
    media->FieldDefs().Add(QStringLiteral("MEDIA_ID"), ftInteger);
    media->FieldDefs().Add(QStringLiteral("MEDIA_NAME"), ftString, 255);
}

void TdmVhcNegotiation::AppendMediaRow(TZMemTable *media, const QString &displayGuid, const QString &displayName,
                                       int typeId, const QString &typeName, int mediaId, const QString &mediaName)
{
    if (!media->Active())
        media->Open();
    media->Append();
    media->FieldByName(QStringLiteral("MEDIA_DISPLAY_GUID"))->SetValue(displayGuid);
    media->FieldByName(QStringLiteral("MEDIA_DISPLAY_NAME"))->SetValue(displayName);
    media->FieldByName(QStringLiteral("MEDIA_TYPE_ID"))->SetValue(typeId);
    media->FieldByName(QStringLiteral("MEDIA_TYPE_NAME"))->SetValue(typeName);
    // An id of 0 and an empty name are stored as null, so a row that stands for a mere flag does
    // not look as if it pointed to a record.
    media->FieldByName(QStringLiteral("MEDIA_ID"))->SetValue(mediaId != 0 ? QVariant(mediaId) : QVariant());
    media->FieldByName(QStringLiteral("MEDIA_NAME"))->SetValue(mediaName.isEmpty() ? QVariant() : QVariant(mediaName));
    media->Post();
}

// Rebuilds the list from nothing out of three sources: the two link tables, the flags and the free
// text in the head row. Nothing typed into the list itself survives, and each row gets a new
// display guid, so a guid remembered from the previous build finds no row.
void TdmVhcNegotiation::BuildMediaList()
{
    CreateMediaFields(mdVHC_NEG_MEDIA);
    // Any text in DELETED counts as deleted. A table that is closed or has no rows gives an empty
    // list, so the media can be shown before any link exists.
    auto links = [](TZMemTable *t) {
        QList<qiro::vhcneg::TNegMediaLink> out;
        if (!negHasRows(t))
            return out;
        for (t->First(); !t->Eof(); t->Next())
            out.append({t->FieldByName(QStringLiteral("MEDIA_ID"))->AsInteger(),
                        t->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                        !t->FieldByName(QStringLiteral("DELETED"))->AsString().isEmpty()});
        return out;
    };
    QString others;
    QStringList flags;
    // Without a head row both the text and the list of flags stay empty. Otherwise the flags
    // follow the order of NegMediaFlagColumns, which BuildNegMediaRows has to rely on, as it gets
    // the values without their names.
    if (negHasRows(mdVHC_NEGOTIATION)) {
        others = mdVHC_NEGOTIATION->FieldByName(QStringLiteral("MEDIA_OTHERS"))->AsString();
        for (const QString &c : qiro::vhcneg::NegMediaFlagColumns())
            flags << mdVHC_NEGOTIATION->FieldByName(c)->AsString();
    }
    QStringList captions;
    // The types count from 1 and the list from 0: the caption of type 1 stands at index 0 and that
    // of type 10 at index 9.
    for (int type = 1; type <= 10; ++type)
        captions << MediaTypeCaption(type);
    const auto rows = qiro::vhcneg::BuildNegMediaRows(links(mdMEDIA_ADVERTISING_LINK), links(mdMEDIA_CUST_RECOMM_LINK),
                                                      others, flags, captions);
    // Opened even when there is nothing to add, so the window gets an open, empty table instead of
    // a closed one.
    mdVHC_NEG_MEDIA->Open();
    for (const auto &r : rows)
        AppendMediaRow(mdVHC_NEG_MEDIA, NewGuidString(), r.displayName, r.typeId, r.typeName,
                       r.mediaId.isNull() ? 0 : r.mediaId.toInt(), r.mediaName.toString());
}

// --- Lead management and CRM lookups -------------------------------------------------------

namespace {

// The lead's columns in the order the lead system sends and takes them.
const char *const kNegLmsColumns[] = {
    "LEAD_ID",       "CARD_NUMBER", "JOBCARD_NUMBER", "RANK",         "CUSTOMER_MEMO", "PRIORITY",    "INTERNAL_MEMO",
    "REJECTION_ID",  "REJECTION_MEMO", "LEAD_SOURCE_ID", "CAMPAIGN_ID", "FORM_ID",      "ORIGIN_ID",   "STATE",
    "SALEMAN_ID",    "CREATE_DATE", "CREATED_BY",     "MODIFY_DATE",  "MODIFY_BY",     "SELLED_CAR_ID", "SURENAME",
    "FORENAME",      "TITTLE",      "TITTLE_SUFFIX",  "GENDER",       "SALUTATION",    "BIRTHDATE",   "ADDRESS",
    "CITY",          "POSTCODE",    "COUNTRY",        "FIRM_FLAG",    "COMPANY",       "ICO",         "POSITION",
    "PHONE",         "EMAIL"};

// The lead's person data, from SURENAME on.
constexpr int kNegLmsPersonFrom = 20;

// Fills the memory table from a dataset result; its fields are made at the first fill and
// kept afterwards, the rows matched to them by name.
void negFillFromResult(TZMemTable *target, const QVariant &result)
{
    // Unlike loadInto, keeps the fields made at the first fill. A column that first appears in a
    // later result has no field to go to and is skipped, and a field the new result lacks gets no
    // value from it.
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(result);
    if (target->FieldCount() == 0) {
        for (int i = 0; i < rows.FieldCount(); ++i) {
            const TField *f = rows.Fields(i);
            const bool text = f->DataType() == ftString || f->DataType() == ftWideString;
            target->FieldDefs().Add(f->FieldName(), f->DataType(), text ? std::max(f->Size(), 255) : f->Size());
        }
    }
    // Closing and opening again removes the rows of the previous fill while the field definitions
    // stay.
    target->Close();
    target->Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        target->Append();
        for (int i = 0; i < rows.FieldCount(); ++i)
            if (TField *f = target->FindField(rows.Fields(i)->FieldName()))
                f->SetValue(rows.Fields(i)->Value());
        target->Post();
    }
    target->First();
}

// A missing table, row, column or value reads as empty text, so the documents sent to the server
// carry each name with a text and no nulls.
QString negLmsText(const TZMemTable *lead, const char *column)
{
    const TField *f = lead && lead->Active() && !lead->IsEmpty() ? lead->FindField(QLatin1String(column)) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

// Makes two calls: the first answers with all seven choice lists in one document, each under its
// table name, the second with the lead of the given negotiation. Without a session the tables keep
// what they had.
void TdmVhcNegotiation::LoadLmsData(int negotiationId)
{
    TZRpcClientDBSession *session = qiro::masterdata::RegisterSession();
    if (!session)
        return;
    const QVariant masters = session->Call(QStringLiteral("fordcz_lms_interface.read_lms_master_datas"));
    const QList<QPair<const char *, TZMemTable *>> lists{{"FORDCZ_LMS_REJECTION", mdFORDCZ_LMS_REJECTION},
                                                         {"FORDCZ_LMS_FORM", mdFORDCZ_LMS_FORM},
                                                         {"FORDCZ_LMS_CAMPAIGNE", mdFORDCZ_LMS_CAMPAIGNE},
                                                         {"FORDCZ_LMS_ORIGIN", mdFORDCZ_LMS_ORIGIN},
                                                         {"FORDCZ_LMS_SOURCE", mdFORDCZ_LMS_SOURCE},
                                                         {"FORDCZ_LMS_STATE", mdFORDCZ_LMS_STATE},
                                                         {"FORDCZ_LMS_SALE_MAN", mdFORDCZ_LMS_SALE_MAN}};
    for (const auto &l : lists)
        negFillFromResult(l.second, JsonReadVar(masters, QLatin1String(l.first)));
    const QVariant lead = session->Call(QStringLiteral("fordcz_lms_interface.read_lms_datas"), {negotiationId});
    negFillFromResult(mdVHC_NEG_LMS, lead);
    // A negotiation without a lead gets one row of nulls, so the window has a row to edit.
    // negLmsText later reads these nulls as empty texts.
    if (mdVHC_NEG_LMS->IsEmpty()) {
        mdVHC_NEG_LMS->Append();
        for (int i = 0; i < mdVHC_NEG_LMS->FieldCount(); ++i)
            mdVHC_NEG_LMS->Fields(i)->Clear();
        mdVHC_NEG_LMS->Post();
    }
}

// Sends the whole lead and not just what changed: all 37 columns go out as text, the empty ones
// included. The negotiation is named by its guid from the head row, so the head must be loaded,
// and a new one must already have been given its guid.
void TdmVhcNegotiation::WriteLmsData()
{
    TZRpcClientDBSession *session = qiro::masterdata::RegisterSession();
    if (!session)
        return;
    QVariant document;
    JsonNewObject(document);
    JsonPut(document, QStringLiteral("NEGOTIATION_GUID"), GetNegotiationGuid());
    for (const char *c : kNegLmsColumns)
        JsonPut(document, QLatin1String(c), negLmsText(mdVHC_NEG_LMS, c));
    session->Call(QStringLiteral("fordcz_lms_interface.write_lms_datas"), {document});
}

// Both results are set to 0 first, so a missing session or a reply without the ids leaves 0 and
// not the caller's old values. The caller has to treat 0 as no customer or no contact.
void TdmVhcNegotiation::ProcessCustomerFromLead(int &customerId, int &contactId)
{
    customerId = 0;
    contactId = 0;
    TZRpcClientDBSession *session = qiro::masterdata::RegisterSession();
    if (!session)
        return;
    QVariant document;
    JsonNewObject(document);
    JsonPut(document, QStringLiteral("LEAD_ID"), negLmsText(mdVHC_NEG_LMS, "LEAD_ID"));
    // SURENAME stands at index 20 of the 37 names, so the loop sends entries 20 to 36, seventeen
    // in all. A column inserted before SURENAME moves that start, and kNegLmsPersonFrom has to
    // move with it.
    for (int i = kNegLmsPersonFrom; i < int(std::size(kNegLmsColumns)); ++i)
        JsonPut(document, QLatin1String(kNegLmsColumns[i]), negLmsText(mdVHC_NEG_LMS, kNegLmsColumns[i]));
    const QVariant reply =
        session->Call(QStringLiteral("fordcz_lms_interface.process_customer_from_lead"), {document});
    customerId = JsonReadInt(reply, QStringLiteral("cus_id"), 0, true);
    contactId = JsonReadInt(reply, QStringLiteral("cus_id_contact"), 0, true);
}

// Returns a data source the caller uses but must not delete; null means that there is no session
// or data module. An owner has to be given, because the holder object placed under it is what
// frees the rows at the end. Each call asks the server again, so two owners get separate lists.
TDataSource *TdmVhcNegotiation::createCrmLookup(QObject *owner, const QString &method)
{
    TZRpcClientDBSession *session = qiro::masterdata::RegisterSession();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!session || !dm)
        return nullptr;
    QString guid;
    dm->GetServerGuid(guid);
    // The source and its rows live as long as the owner.
    auto *holder = new QObject(owner);
    // The server's guid keeps the names apart when the same lookup is created twice under one
    // owner.
    holder->setObjectName(QStringLiteral("ds_") + method + guid);
    auto *dataset = new TZRpcClientDBDataset;
    auto *source = new TDataSource;
    source->SetDataSet(dataset);
    // The source goes first because it refers to the dataset.
    QObject::connect(holder, &QObject::destroyed, [dataset, source] {
        delete source;
        delete dataset;
    });
    dataset->SetOwner(owner);
    // Comes after the holder has been connected: should the call fail with an exception, the
    // dataset and the source are still freed together with the owner.
    dataset->LoadJsonResult(session->Call(QStringLiteral("VehicleNegotiationInterface.") + method));
    return source;
}

TDataSource *TdmVhcNegotiation::CreateOpportunityRatingLookup(QObject *owner)
{
    return createCrmLookup(owner, QStringLiteral("get_crm_opportunity_rating"));
}

TDataSource *TdmVhcNegotiation::CreateModelRangeLookup(QObject *owner)
{
    return createCrmLookup(owner, QStringLiteral("get_crm_model_range"));
}

TDataSource *TdmVhcNegotiation::CreateTypeOfBuyerLookup(QObject *owner)
{
    return createCrmLookup(owner, QStringLiteral("get_crm_type_of_buyer"));
}

TDataSource *TdmVhcNegotiation::CreateWarrantyTypeLookup(QObject *owner)
{
    return createCrmLookup(owner, QStringLiteral("get_crm_warranty_type"));
}

TDataSource *TdmVhcNegotiation::CreateActivityTypeLookup(QObject *owner)
{
    return createCrmLookup(owner, QStringLiteral("get_crm_activity_type"));
}

TDataSource *TdmVhcNegotiation::CreateUsedCarSourceLookup(QObject *owner)
{
    return createCrmLookup(owner, QStringLiteral("get_crm_used_car_source"));
}

TDataSource *TdmVhcNegotiation::CreateMarketingTriggerLookup(QObject *owner)
{
    return createCrmLookup(owner, QStringLiteral("get_crm_marketing_trigger"));
}

// --- Accessors ------------------------------------------------------------------------------

namespace {

// Gives an invalid value when there is no module, no head row or no such column. The accessors
// below turn that into 0 or an empty text, so they can be called at any time, but their answer
// does not tell a missing negotiation from a column that is null.
QVariant ngHeadValue(const char *column)
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    if (!m || !negHasRows(m->mdVHC_NEGOTIATION))
        return QVariant();
    const TField *f = m->mdVHC_NEGOTIATION->FindField(QLatin1String(column));
    return f ? f->Value() : QVariant();
}

} // namespace

// 0 for a new negotiation until the save has put the server's ID into the head row.
int GetNegotiationId()
{
    return ngHeadValue("ID").toInt();
}

QString GetNegotiationGuid()
{
    return ngHeadValue("GUID").toString();
}

QString GetNegotiationSerialNumber()
{
    return ngHeadValue("SERIAL_NUMBER").toString();
}

int GetNegotiationCusId()
{
    return ngHeadValue("CUS_ID").toInt();
}

int GetNegotiationContactId()
{
    return ngHeadValue("CUS_CONTACT_ID").toInt();
}

QString GetMercedesLeadType()
{
    return ngHeadValue("mercedes_lead_type").toString();
}

// The contact person comes before the customer: with customer 15 and contact 22 the answer is 22,
// with a null contact it is 15. The test is for null and not for 0, so to leave the contact empty
// a window has to clear the field instead of setting it to 0.
int GetNegotiationPartnerId()
{
    const QVariant contact = ngHeadValue("CUS_CONTACT_ID");
    return !contact.isNull() ? contact.toInt() : GetNegotiationCusId();
}

// Answers 0 when there is no data module, so a caller must not store the result unchecked as a
// user's id.
int GetCurrentUserId()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->LoggedUserData().id : 0;
}

// The numbers are the type ids of the media rows, and BuildMediaList asks for them from 1 to 10 in
// this order. A further type needs a case here and a higher bound in that loop; an unknown number
// gives an empty caption.
QString MediaTypeCaption(int type)
{
    switch (type) {
    case 1:
        return GetLangText(2205599, QStringLiteral("Hirdetés"));
    case 2:
        return GetLangText(2205601, QStringLiteral("Ügyfél ajánlás"));
    case 3:
        return GetLangText(2205605, QStringLiteral("Egyéb"));
    case 4:
        return GetLangText(2205609, QStringLiteral("Tesztautó program"));
    case 5:
        return GetLangText(2205606, QStringLiteral("Külső ajánlás"));
    case 6:
        return GetLangText(2205610, QStringLiteral("Betérő ügyfél"));
    case 7:
        return GetLangText(2205607, QStringLiteral("Visszatérő ügyfél"));
    case 8:
        return GetLangText(2205611, QStringLiteral("WEB-es érdeklődő"));
    case 9:
        return GetLangText(2205608, QStringLiteral("Szervizen volt"));
    case 10:
        return GetLangText(4300440, QStringLiteral("Importőr lead"));
    default:
        return QString();
    }
}

QString MediaCaptionSeparator()
{
    return QString(30, QLatin1Char('-'));
}
