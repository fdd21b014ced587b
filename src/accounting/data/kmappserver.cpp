/*
 * Turns calls about report definitions, dimensions and the own company into server requests on one
 * database session. The report methods pack their arguments into named inputs for run, and most of
 * them reduce the outputs it returns to true or false through resultIsZero. Dimension and company
 * data come from queries that the constructor prepares and the readers reopen at each call. The
 * constructor also publishes the object in a file-wide pointer, through which Instance and the
 * free functions find it.
 */
#include "accounting/data/kmappserver.h"

#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/logger.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

namespace {

QPointer<TKMAppServer> g_appServer;

// Reduces a type column to one upper-case character: "char" gives 'C' and "n" gives 'N'. A column
// absent from the result, a null and an empty text all end alike.
QChar typeChar(const TField *f)
{
    const QString text = f && !f->IsNull() ? f->AsString() : QString();
    // A missing type is stored as a character that is neither 'C' nor 'N'.
    return text.isEmpty() ? QChar(u' ') : text.at(0).toUpper();
}

} // namespace

// Int, LongLong, Double and QDateTime keep a type of their own. Anything else goes out as text, a
// bool or a plain QDate included, so a caller who needs another type converts the value first.
TFieldType KMParamTypeOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return ftInteger;
    case QMetaType::Double:
        return ftFloat;
    case QMetaType::QDateTime:
        return ftDateTime;
    default:
        return ftString;
    }
}

// The queries are prepared here but not opened. The session pointer is kept without ownership and
// run uses it for each procedure, so the session must outlive those calls.
TKMAppServer::TKMAppServer(TZRpcClientDBSession *session, QObject *parent)
    : QObject(parent), m_session(session)
{
    setObjectName(QStringLiteral("KMAppServer"));
    auto make = [session](const QStringList &sql) { return KMMakeQuery(session, sql); };
    // The order by telephely decides which row readCompany falls back to: the first one by site
    // code.
    m_cegNev = make({QStringLiteral("select * from sajat_cegadatok order by telephely")});
    // The short aliases are the field names KMLoadDimension reads, so both must change together: a
    // name that no longer matches is read as an empty text, 0 or a blank type, without an error.
    // The rtrim calls strip the padding of fixed-length columns.
    m_qryDimenzio =
        make({QStringLiteral("select dimenzio_id DIMID, fo_tipus FOTIPUS, rtrim(megnevezes) NEV, "
                             "rtrim(tablanev) TN, rtrim(id_oszlop) IO, rtrim(id_tipus) IT,"),
              QStringLiteral("  rtrim(oszlop_nev1) ON1, rtrim(oszlop_nev2) ON2, rtrim(oszlop_nev5) ON5, "
                             "rtrim(oszlop_tip1) OT1, "
                             "rtrim(oszlop_tip2) OT2, separator_no1 SN1, separator_no2 SN2, separator_no5 SN5,"),
              QStringLiteral("  rtrim(where_table) WT, rtrim(where_oszlop) WO, rtrim(kapcs_table_id) KTID, "
                             "rtrim(kapcs_table) KTAB, rtrim(kapcs_id) KID"),
              QStringLiteral("from dimenzio_leiro where dimenzio_id = :PDIMID")});
    m_qryGetfkvForg = make({QStringLiteral("SELECT * FROM fkv_forgalom WHERE kont_id = :pid")});
    g_appServer = this;
}

TKMAppServer::~TKMAppServer()
{
    // Clears the pointer only while it still names this object, so the end of an older module does
    // not hide a newer one. Done here, it also makes Instance return null while the members are
    // being destroyed.
    if (g_appServer == this)
        g_appServer = nullptr;
}

TKMAppServer *TKMAppServer::Instance()
{
    return g_appServer.data();
}

QVariantMap TKMAppServer::run(const QString &procedure, const QList<QPair<QString, QVariant>> &inputs,
                              bool raise)
{
    // A fresh procedure object for each call keeps the parameters of one procedure from reaching
    // the next.
    TZRpcClientDBStoredProc sp;
    sp.SetSession(m_session);
    sp.SetBackendName(QStringLiteral("accounting"));
    sp.SetStoredProcName(procedure);
    for (const auto &[name, value] : inputs)
        sp.ParamByName(name) = {name, KMParamTypeOf(value), qiro::ParamType::Input, value};
    QVariantMap out;
    try {
        sp.ExecProc();
    } catch (const Exception &e) {
        // With raise the same exception goes on to the caller. Otherwise the empty map goes back,
        // which resultIsZero reads as a failure, so a server error and a refusal look alike to the
        // caller.
        if (raise)
            throw;
        Logger->LogObj(qiro::LevelWarning, this, e.Message());
        return out;
    }
    const qiro::Params &params = sp.Params();
    // Copies the whole parameter list, so the inputs come back beside the outputs. The keys are
    // lower-cased, and callers therefore look up "result" or "oselstate" whatever case the server
    // used.
    for (int i = 0; i < params.count(); ++i)
        out.insert(params[i].name.toLower(), params[i].value);
    return out;
}

// Compares as trimmed text, so the number 0 and the text " 0 " both succeed, while "1", a null and
// a missing RESULT fail.
bool TKMAppServer::resultIsZero(const QVariantMap &outputs)
{
    const QVariant result = outputs.value(QStringLiteral("result"));
    return result.isValid() && !result.isNull() && result.toString().trimmed() == QLatin1String("0");
}

bool TKMAppServer::KMValClose()
{
    return resultIsZero(
        run(QStringLiteral("DIM.VAL_CLOSE"), {{QStringLiteral("ctip"), QStringLiteral("T")}}));
}

bool TKMAppServer::KMReportWhereApply(const QString &value, int dimensionId, const QString &collector,
                                      const QString &minus, const QString &name1, const QString &name2,
                                      const QString &screenId)
{
    run(QStringLiteral("RIP.WHERE_APPLY"), {{QStringLiteral("PERTEK"), value},
                                            {QStringLiteral("PDIMENZIO_ID"), dimensionId},
                                            {QStringLiteral("PERTEK_GYUJTO"), collector},
                                            {QStringLiteral("PERTEK_MINUSZ"), minus},
                                            {QStringLiteral("PNEV1"), name1},
                                            {QStringLiteral("PNEV2"), name2},
                                            {QStringLiteral("PSCREEN_ID"), screenId}});
    return true;
}

bool TKMAppServer::KMReportClear(const QString &screenId)
{
    return resultIsZero(run(QStringLiteral("rip.clear"), {{QStringLiteral("atip"), QStringLiteral("T")},
                                                          {QStringLiteral("PSCREEN_ID"), screenId}}));
}

bool TKMAppServer::KMReportColumnAdd(int columnId, const QString &screenId)
{
    return resultIsZero(run(QStringLiteral("RIP.COLUMN_ADD"), {{QStringLiteral("POSZLOPID"), columnId},
                                                               {QStringLiteral("PSCREEN_ID"), screenId}}));
}

bool TKMAppServer::KMReportColumnMove(int fromIndex, int toIndex, const QString &screenId)
{
    return resultIsZero(run(QStringLiteral("RIP.COLUMN_MOVE"), {{QStringLiteral("PFROMINDEX"), fromIndex},
                                                                {QStringLiteral("PTOINDEX"), toIndex},
                                                                {QStringLiteral("PSCREEN_ID"), screenId}}));
}

bool TKMAppServer::KMReportColumnDelete(int index, const QString &screenId)
{
    return resultIsZero(run(QStringLiteral("RIP.COLUMN_DELETE"),
                            {{QStringLiteral("PINDEX"), index}, {QStringLiteral("PSCREEN_ID"), screenId}}));
}

bool TKMAppServer::KMReportSelectionState(int dimensionId, const QString &value, const QString &separator,
                                          const QString &screenId, bool collectorValue, int &state)
{
    const QVariantMap out =
        run(QStringLiteral("RIP.GET_SELECTION_STATE"),
            {{QStringLiteral("PDIMENZIOID"), dimensionId},
             {QStringLiteral("PERTEK"), value},
             {QStringLiteral("PSEPARATOR"), separator},
             {QStringLiteral("PSCREEN_ID"), screenId},
             {QStringLiteral("PERTEKGYUJTO"), collectorValue ? QStringLiteral("I") : QStringLiteral("N")}});
    const bool ok = resultIsZero(out);
    // The caller's state is overwritten in either case, with 0 on failure, so no value of an
    // earlier call stays behind.
    state = ok ? out.value(QStringLiteral("oselstate")).toInt() : 0;
    return ok;
}

bool TKMAppServer::KMReportLoad(const QString &reportId, const QString &screenId, bool &readOnly)
{
    const QVariantMap out = run(QStringLiteral("RIP.LOAD"), {{QStringLiteral("PRIPORTFEJID"), reportId},
                                                             {QStringLiteral("PSCREEN_ID"), screenId}});
    const bool ok = resultIsZero(out);
    // Read-only needs both a successful load and an explicit "N" in omodosithato. A failed load
    // also leaves readOnly false, so the return value has to be checked first.
    readOnly = ok && out.value(QStringLiteral("omodosithato")).toString() == QLatin1String("N");
    return ok;
}

// An exception leaves before reportId is assigned, and the caller then keeps its old id. A call
// that returns has replaced reportId with the output, or with an empty text when there was none,
// even if RESULT is not 0.
bool TKMAppServer::KMReportSave(int mainType, const QString &title, const QString &zenthoId,
                                const QString &screenId, QString &reportId)
{
    const QVariantMap out = run(QStringLiteral("RIP.SAVE"),
                                {{QStringLiteral("PFOTIPUS"), mainType},
                                 {QStringLiteral("PRIPORTCIM"), title},
                                 {QStringLiteral("PZENTHOID"), zenthoId},
                                 {QStringLiteral("PSCREEN_ID"), screenId}},
                                true);
    reportId = out.value(QStringLiteral("oriportfejid")).toString();
    return resultIsZero(out);
}

bool TKMAppServer::KMReportResultSelect(const QString &screenId, QString &selectText, QString &fromText,
                                        QString &whereText, QString &orderText)
{
    const QVariantMap out =
        run(QStringLiteral("CR_RESULT_SELECT_NEW"), {{QStringLiteral("pscreen"), screenId}});
    if (!resultIsZero(out)) {
        selectText.clear();
        fromText.clear();
        whereText.clear();
        return false;
    }
    // Joins the pieces in the order 0 to 9 with nothing between them: for "osel" it reads osel0,
    // osel1 and so on to osel9. Blanks at the joints must thus come from the server, and a missing
    // piece adds nothing.
    auto joined = [&out](const char *prefix) {
        QString text;
        for (int i = 0; i < 10; ++i)
            text += out.value(QString::fromLatin1(prefix) + QString::number(i)).toString();
        return text;
    };
    selectText = joined("osel");
    fromText = joined("ofrom");
    whereText = joined("owhere");
    orderText = joined("oorder");
    return true;
}

bool TKMAppServer::KMReportColumnSummary(int index, const QString &wanted, const QString &kind,
                                         const QString &screenId)
{
    return resultIsZero(
        run(QStringLiteral("RIP.COLUMN_OSSZEGZES"), {{QStringLiteral("PINDEX"), index},
                                                     {QStringLiteral("POSSZEGKELL"), wanted},
                                                     {QStringLiteral("POSSZEGTIP"), kind},
                                                     {QStringLiteral("PSCREEN_ID"), screenId}}));
}

bool TKMAppServer::KMReportColumnSummaryKind(int index, const QString &wanted, const QString &screenId)
{
    return resultIsZero(
        run(QStringLiteral("RIP.COLUMN_MILYENOSSZEGZES"), {{QStringLiteral("PINDEX"), index},
                                                           {QStringLiteral("POSSZEGKELL"), wanted},
                                                           {QStringLiteral("PSCREEN_ID"), screenId}}));
}

bool TKMAppServer::KMReportNew(int mainType, const QString &screenId)
{
    return resultIsZero(run(QStringLiteral("RIP.NEW"), {{QStringLiteral("PFOTIPUS"), mainType},
                                                        {QStringLiteral("PSCREEN_ID"), screenId}}));
}

bool TKMAppServer::KMReportColumnWidth(int index, int screenWidth, int printWidth, int sumColor,
                                       const QString &screenId)
{
    return resultIsZero(run(QStringLiteral("RIP.COLUMN_WIDTH"), {{QStringLiteral("PINDEX"), index},
                                                                 {QStringLiteral("PSCR_WIDTH"), screenWidth},
                                                                 {QStringLiteral("PPRINT_WIDTH"), printWidth},
                                                                 {QStringLiteral("PSUM_COLOR"), sumColor},
                                                                 {QStringLiteral("PSCREEN_ID"), screenId}}));
}

bool TKMAppServer::KMReportDelete(const QString &reportId, bool raise)
{
    return resultIsZero(run(QStringLiteral("RIP.REPORT_DELETE"), {{QStringLiteral("PRIPID"), reportId}}, raise));
}

void TKMAppServer::KMReportColumnNull(const QString &summaryKind, const QString &screenId)
{
    run(QStringLiteral("RIP.COLUMN_null"),
        {{QStringLiteral("POSSZEGTIP"), summaryKind}, {QStringLiteral("PSCREEN_ID"), screenId}});
}

bool TKMAppServer::KMLoadDimension(int dimensionId, TDimenzioLeiroRec &dim)
{
    // Closed before the new id is bound, so that Open runs the statement again for this dimension.
    // When no row is found, dim keeps what the caller had in it.
    m_qryDimenzio->Close();
    qiro::Param *p = m_qryDimenzio->ParamByName(QStringLiteral("PDIMID"));
    p->dataType = ftInteger;
    p->value = dimensionId;
    m_qryDimenzio->Open();
    if (m_qryDimenzio->IsEmpty()) {
        m_qryDimenzio->Close();
        return false;
    }
    auto s = [this](const char *name) {
        const TField *f = m_qryDimenzio->FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsString() : QString();
    };
    auto n = [this](const char *name) {
        const TField *f = m_qryDimenzio->FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsInteger() : 0;
    };
    // Reset first, so that a member not set below cannot keep a value from a dimension loaded
    // earlier.
    dim = TDimenzioLeiroRec();
    dim.DIMID = n("DIMID");
    dim.FOTIPUS = n("FOTIPUS");
    dim.NEV = s("NEV");
    dim.TN = s("TN");
    dim.IO = s("IO");
    dim.IT = typeChar(m_qryDimenzio->FindField(QStringLiteral("IT")));
    dim.ON1 = s("ON1");
    dim.ON2 = s("ON2");
    dim.ON5 = s("ON5");
    dim.OT1 = typeChar(m_qryDimenzio->FindField(QStringLiteral("OT1")));
    dim.OT2 = typeChar(m_qryDimenzio->FindField(QStringLiteral("OT2")));
    dim.SN1 = n("SN1");
    dim.SN2 = n("SN2");
    dim.SN5 = n("SN5");
    dim.WT = s("WT");
    dim.WO = s("WO");
    dim.KTID = s("KTID");
    dim.KTAB = s("KTAB");
    dim.KID = s("KID");
    m_qryDimenzio->Close();
    return true;
}

// Reads afresh at each call, so a change in the company table shows in the next header. On false
// the four texts stay as the caller passed them. The rows remain open until the next call closes
// them.
bool TKMAppServer::readCompany(QString &name, QString &city, QString &postcode, QString &street)
{
    m_cegNev->Close();
    m_cegNev->Open();
    if (m_cegNev->IsEmpty())
        return false;
    // The own company of this installation's site when it is listed, else the first.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_cegNev->Locate(QStringLiteral("TELEPHELY"), dm->OwnSiteData().code, {});
    auto s = [this](const char *f) { return m_cegNev->FieldByName(QString::fromLatin1(f))->AsString(); };
    name = s("CEGNEV");
    city = s("VAROS");
    postcode = s("IRSZAM");
    street = s("CIM");
    return true;
}

void TKMAppServer::KMFillCompanyHeaderMemo(QStringList &lines)
{
    QString name, city, postcode, street;
    lines.clear();
    if (!readCompany(name, city, postcode, street))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString serverName = dm ? dm->SystemData().server_name : QString();
    TKMDataModule *km = TKMDataModule::Instance();
    // The locality comes from the system parameter while the accounting data module exists and
    // from the global settings otherwise; here it only decides the order of the lines.
    const QString locality =
        km ? km->KMGetSysParamStr(QStringLiteral("locality_version")) : KMGlobals().localityVersion;
    lines = KMCompanyHeaderLines(name, city, postcode, street, locality, serverName);
}

void TKMAppServer::KMFillCompanyAddressList(QStringList &lines)
{
    QString name, city, postcode, street;
    lines.clear();
    if (!readCompany(name, city, postcode, street))
        return;
    lines << name << city << postcode + u' ' + street;
}

// Gives four lines in both cases. With postcode 1000, street S and city C, "CZ" yields the name,
// "1000 S", C and the server name; "HU" or an empty locality yields the name, C, "1000 S" and the
// server name. The comparison is case-sensitive, so "cz" takes the second order.
QStringList KMCompanyHeaderLines(const QString &name, const QString &city, const QString &postcode,
                                 const QString &street, const QString &locality, const QString &serverName)
{
    QStringList lines{name};
    const QString address = postcode + u' ' + street;
    if (locality == QLatin1String("CZ") || locality == QLatin1String("SK"))
        lines << address << city;
    else
        lines << city << address;
    lines << FormatB(QStringLiteral("%s"), {serverName});
    return lines;
}

// Without a module the answer is the same false as for an unknown dimension, and dim is not
// touched.
bool KMLoadDimension(int dimensionId, TDimenzioLeiroRec &dim)
{
    TKMAppServer *s = TKMAppServer::Instance();
    return s && s->KMLoadDimension(dimensionId, dim);
}
