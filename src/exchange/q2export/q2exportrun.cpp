#include "exchange/q2export/q2exportrun.h"

#include "base/langtext.h"
#include "exchange/core/q2sections.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace qiro::exchange {

const QString kQ2PrepareSendData = QStringLiteral("PrepareSendData");
const QString kQ2StartSendData = QStringLiteral("StartSendData");
const QString kQ2DataHeader = QStringLiteral("Q2EXPORT_COMM_DATAHEADER");
const QString kQ2EndSendData = QStringLiteral("EndSendData");

namespace {

bool g_running = false;

struct TRunningGuard
{
    TRunningGuard()
    {
        if (g_running)
            throw EQ2ExportError(GetLangText(9690001, QStringLiteral("Egy adatexport már fut, a következő csak "
                                                                     "utána indítható.")));
        g_running = true;
    }
    ~TRunningGuard() { g_running = false; }
};

// The current row of a data set as the section writers read it.
TQ2Row CurrentRow(const TDataSet &ds)
{
    QVariantMap values;
    for (int i = 0; i < ds.FieldCount(); ++i)
        values.insert(ds.Fields(i)->FieldName(), ds.Fields(i)->Value());
    return Q2MapRow(values);
}

const QString kCustomersSql = QStringLiteral(
    "select c.cus_id customer, c.cus_guid, h.cus_h_name cus_name, h.cus_h_cessnum cus_cessnum, "
    "h.cus_h_postcode cus_postcode, h.cus_h_city city, h.cus_h_address cus_address, h.ksh_ico, "
    "h.cush_bank_accountno, c.cus_tel phone, c.cus_code, c.def_paytype_id, c.record_modify_date lastmod_date, "
    "c.record_modify_user_name cus_link_name from cus_history h, customer c "
    "where c.cus_id = h.cus_id and h.valid_to is null and h.exported is null order by c.cus_id");
const QString kWorkersSql = QStringLiteral(
    "select l.cus_link_id customer, l.cus_link_guid cus_guid, l.cus_link_name cus_name, "
    "l.cus_link_postcode cus_postcode, l.cus_link_city city, l.cus_link_address cus_address, l.phone "
    "from cus_link l where l.cus_id = :pdolg and l.exported is null order by l.cus_link_id");

} // namespace

TQ2ExportRun::TQ2ExportRun(TZRpcClientDBSession *session)
    : m_session(session)
{
}

bool TQ2ExportRun::IsRunning()
{
    return g_running;
}

TQ2VoucherTypes TQ2ExportRun::BuiltKinds()
{
    // The order kinds have neither a selection nor a file.
    return Q2Bit(EQ2Kind::Customers) | Q2Bit(EQ2Kind::Workers) | Q2Bit(EQ2Kind::SupplierOrderVoucher) |
           Q2Bit(EQ2Kind::IntraSiteOrderVoucher) | Q2Bit(EQ2Kind::IntraSiteShippingNoteVoucher);
}

int TQ2ExportRun::CountOf(const QString &sql, const QString &param, const QVariant &value)
{
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    q.SetSql({QStringLiteral("select count(*) n from (") + sql + u')'});
    if (!param.isEmpty())
        BindQueryParam(q, param, value);
    q.Open();
    return q.FieldByName(QStringLiteral("n"))->AsInteger();
}

void TQ2ExportRun::Exec(const QString &sql)
{
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    q.SetSql({sql});
    q.ExecSQL();
}

void TQ2ExportRun::StartFile(const QString &prefix)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDateTime now = dm ? dm->GetServerDateTime() : QDateTime::currentDateTime();
    m_writer.site = dm ? dm->OwnSiteData().code : QString();
    m_writer.exportId = Q2ExportId(now);
    m_writer.fileName = Q2FileBaseName(prefix, m_writer.exportId);
    m_writer.lastAddressCustomer = 0;
    m_writer.WriteHeader(now.date());
}

void TQ2ExportRun::ExportCustomers(QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    q.SetSql({kCustomersSql});
    q.Open();
    if (q.IsEmpty())
        return;
    StartFile(QStringLiteral("CUS_"));
    QList<QStringList> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.append(Q2AddressBookValues(CurrentRow(q)));
    m_writer.WriteSection(QStringLiteral("ADDRESS_BOOK"), kQ2AddressBookColumns, rows);

    // The types of the same customers: dealer types by their dealer flag.
    const QString unexported =
        QStringLiteral("select h.cus_id from cus_history h where h.valid_to is null and h.exported is null");
    TZRpcClientDBQuery types;
    types.SetSession(m_session);
    types.SetSql({QStringLiteral("select distinct case when t.standard_flag = 'R' then t.dealer_flag "
                                 "else to_char(t.custype_code) end code, t.description name, x.cus_id from "
                                 "(select k.custype_id, nvl(k.cus_id, (select l.cus_id from cus_link l "
                                 "where l.cus_link_id = k.cus_link_id)) cus_id from custype_link k "
                                 "where k.deleted is null) x, custype t where t.custype_id = x.custype_id "
                                 "and x.cus_id in (") +
                  unexported + QStringLiteral(") order by 1, 3")});
    types.Open();
    QList<QStringList> typeRows, links;
    QStringList seen;
    for (types.First(); !types.Eof(); types.Next()) {
        const QString code = types.FieldByName(QStringLiteral("code"))->AsString();
        if (code.isEmpty())
            continue;
        if (!seen.contains(code)) {
            seen.append(code);
            typeRows.append({code, types.FieldByName(QStringLiteral("name"))->AsString()});
        }
        links.append({code, types.FieldByName(QStringLiteral("cus_id"))->AsString()});
    }
    if (!typeRows.isEmpty())
        m_writer.WriteSection(QStringLiteral("CUSTOMERTYPE"), {QStringLiteral("ID"), QStringLiteral("NAME")},
                              typeRows);
    if (!links.isEmpty())
        m_writer.WriteSection(QStringLiteral("CUSTYPE_LINK"), {QStringLiteral("ID"), QStringLiteral("ADDRESSID")},
                              links);
    // Marked before the file is handed over: a failed write does not send them again.
    Exec(QStringLiteral("update cus_history set exported = 'y' where exported is null"));
    name = m_writer.fileName;
    out = m_writer.Finish();
}

void TQ2ExportRun::ExportWorkers(QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    q.SetSql({kWorkersSql});
    BindQueryParam(q, QStringLiteral("pdolg"), m_dolgCus);
    q.Open();
    if (q.IsEmpty())
        return;
    StartFile(QStringLiteral("WORKER_"));
    QList<QStringList> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.append(Q2WorkerValues(CurrentRow(q)));
    m_writer.WriteSection(QStringLiteral("WORKERS"), kQ2WorkerColumns, rows);
    name = m_writer.fileName;
    out = m_writer.Finish();
    // Every contact person counts as exported, of whatever customer.
    Exec(QStringLiteral("update cus_link set exported = '*' where exported is null"));
}

bool TQ2ExportRun::Run(const TQ2ExportRequest &request, const TQ2ExportCallback &callback, const bool &stop)
{
    if (stop)
        return false;
    TRunningGuard running;
    Tdata_mod *dm = Tdata_mod::Instance();
    m_dolgCus = dm ? dm->DolgCus() : 0;

    TZRpcClientDBQuery org;
    org.SetSession(m_session);
    org.SetSql({QStringLiteral("select * from organization where org_id = :porg order by org_name")});
    BindQueryParam(org, QStringLiteral("porg"), request.orgId);
    org.Open();
    if (org.IsEmpty())
        throw EQ2ExportError(Q2UnknownOrganizationText(request.orgId));
    const bool notInvStoreMoves = dm && dm->GetSysParamFlag(QStringLiteral("not_inv_storemoves"));
    const TQ2VoucherTypes allowed = Q2OrganizationKinds(
        [&org](const QString &column) {
            TField *f = org.FindField(column);
            return f && !f->AsString().isEmpty();
        },
        notInvStoreMoves);
    const QString refusal = Q2KindRefusalText(request.kinds, allowed);
    if (!refusal.isEmpty())
        throw EQ2ExportError(refusal);
    if (Q2Has(request.kinds, EQ2Kind::BM90Export) && (!request.from.isValid() || !request.to.isValid()))
        throw EQ2ExportError(QStringLiteral("A BM90 feladáshoz dátumhatárok kötelezőek !"));
    const TQ2VoucherTypes missing = request.kinds & ~BuiltKinds();
    if (missing != 0) {
        QString names;
        for (const EQ2Kind kind : Q2KindRefusalOrder())
            if (Q2Has(missing, kind))
                names += Q2KindMemberName(kind) + QStringLiteral("\r\n");
        throw EQ2ExportError(GetLangText(9690002, QStringLiteral("Ezek a fajták ebben a változatban nem "
                                                                 "exportálhatók:")) +
                             QStringLiteral("\r\n") + names);
    }

    if (stop)
        return false;
    callback(kQ2PrepareSendData, QString(), QString());
    if (stop)
        return false;

    int total = 0;
    if (Q2Has(request.kinds, EQ2Kind::Customers))
        total += CountOf(kCustomersSql) + 1;
    if (stop)
        return false;
    if (Q2Has(request.kinds, EQ2Kind::Workers))
        total += CountOf(kWorkersSql, QStringLiteral("pdolg"), m_dolgCus) + 1;
    callback(kQ2StartSendData, QString::number(total) + QStringLiteral("\r\n"), QString());

    using TRoutine = void (TQ2ExportRun::*)(QStringList &, QString &, const bool &);
    const QList<QPair<EQ2Kind, TRoutine>> groups{{EQ2Kind::Customers, &TQ2ExportRun::ExportCustomers},
                                                 {EQ2Kind::Workers, &TQ2ExportRun::ExportWorkers}};
    for (const EQ2Kind kind : Q2KindSendingOrder()) {
        if (stop)
            return false;
        for (const auto &[groupKind, routine] : groups) {
            if (groupKind != kind || !Q2Has(request.kinds, kind))
                continue;
            QStringList lines;
            QString name;
            (this->*routine)(lines, name, stop);
            callback(kQ2DataHeader, Q2FileText(lines), name);
        }
    }
    if (stop)
        return false;
    callback(kQ2EndSendData, QString(), QString());
    return true;
}

} // namespace qiro::exchange
