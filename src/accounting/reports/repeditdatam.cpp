/*
 * Computes a report's figures and supplies the texts its labels print. The module holds the
 * period, site and dimension settings; ReportItems reads the report's items, adat_leker runs the
 * statement built for an item, and stored procedures keep the amounts under a screen id.
 * ComputeReport is the full run: clear, items, then collectors. Cycle labels are computed here
 * instead, between Ciklus_cimke_sz_elokeszit, which loads the item list they share, and
 * Ciklus_cimke_sz_lezar, which drops it.
 */
#include "accounting/reports/repeditdatam.h"

#include "accounting/reports/repwidgets.h"

#include "accounting/core/kmglobals.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/sharedprogress.h"

namespace {

// Set by the constructor, and null again once the module is destroyed, so Ensure can then create
// another.
QPointer<TDMRepedit> g_repedit;


// A missing column and a NULL both read as 0.
double repFieldNumber(const TZRpcClientDBDataset *q, const QString &name)
{
    const TField *f = q->FindField(name);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// The one-character codes are read through this, since at(0) on an empty text is not allowed; an
// empty code becomes a blank and matches none of the letters tested.
QChar repFirst(const QString &text)
{
    return text.isEmpty() ? QChar(u' ') : text.at(0);
}

// The label's own settings get main_ names and the item's limits get item_ names, because n and c
// both have box_abs and box_maxmin. The sss key sorts a row's collector items (kind G) behind its
// other items.
const QStringList kRepItemSql = {
    QStringLiteral("select n.k_bm98_id, n.k_bm98_cimke_id, c.label_type, c.box_muvelet, n.adat_id,"),
    QStringLiteral("  case when n.adat_tipus = 'G' then 1 else 0 end sss, n.gyujto_id, c.box_abs main_box_abs,"),
    QStringLiteral("  c.box_muvelet main_box_muvelet, c.box_konstans main_box_konstans, c.box_maxmin main_box_maxmin,"),
    QStringLiteral("  c.box_konstans, n.adat_tipus, n.dimenzio_status, n.tetel_filter, c.last_year, n.*,"),
    QStringLiteral("  a.type series_type, n.box_maxmin item_box_maxmin, n.box_abs item_box_abs"),
    QStringLiteral("from k_bm98_riport_new n join k_bm98_riport_cimke c on c.k_bm98_cimke_id = n.k_bm98_cimke_id"),
    QStringLiteral("  left join k_bm98_riport_sor s on s.k_bm98_sor_id = c.k_bm98_sor_id"),
    QStringLiteral("  left join agazati_adatsorok a on a.adat_id = n.adat_id"),
    QStringLiteral("where rtrim(c.k_bm98fej_id) = rtrim(:pfejid) and n.adat_tipus in ('F', 'A', 'C', 'G')"),
    // Auxiliary labels have no row: their items come last.
    QStringLiteral("order by nvl(s.sor_szam, 999999999), sss, n.k_bm98_cimke_id, c.sorrend, n.k_bm98_id"),
};

} // namespace

TDMRepedit::TDMRepedit(TZRpcClientDBSession *session, QObject *parent) : QObject(parent), m_session(session)
{
    setObjectName(QStringLiteral("DMRepedit"));
    g_repedit = this;
    // This is a piece of SQL text, operator included, to be placed after a column name. It is read
    // once here, so a changed parameter takes effect with the next module instance.
    statusCondition = KMGetSysParamFlag(QStringLiteral("virtualis_nyito_hasznalat")) ? QStringLiteral(" in ( 'K', 'V') ")
                                                                                       : QStringLiteral(" = 'K' ");
    const int year = KMGlobals().workingYear > 0 ? KMGlobals().workingYear : qiro::ClockNow().date().year();
    const QDate today = qiro::ClockNow().date();
    // With working year 2023 and today 29 February 2024, min(29, 28) gives 28 February 2023; QDate
    // would be invalid for the 29th.
    periodFrom = QDate(year, 1, 1);
    // 29 February of a year that has none becomes the 28th.
    periodTo = QDate(year, today.month(), qMin(today.day(), QDate(year, today.month(), 1).daysInMonth()));
    auto q = KMMakeQuery(session, {QStringLiteral("select dim_id, id_tipus, where_table, where_oszlop from "
                                                  "dimenzio_leiro where (fo_tipus = '2') and (dim_status = 'E') "
                                                  "order by dim_id")});
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        TRepDimension d;
        d.dimId = int(repFieldNumber(q.get(), QStringLiteral("DIM_ID")));
        d.kind = repFirst(RepFieldText(q.get(), QStringLiteral("ID_TIPUS")));
        const QString table = RepFieldText(q.get(), QStringLiteral("WHERE_TABLE")).trimmed();
        const QString column = RepFieldText(q.get(), QStringLiteral("WHERE_OSZLOP")).trimmed();
        // A dimension without a column keeps an empty string rather than "table.", so emptiness
        // can be tested directly.
        d.column = column.isEmpty() ? QString() : table + QStringLiteral(".") + column;
        dims.append(d);
    }
}

TDMRepedit::~TDMRepedit() = default;

TDMRepedit *TDMRepedit::Instance()
{
    return g_repedit.data();
}

// The new module is a child of the data module, which owns it and whose session it uses. Returns
// null when there is no data module.
TDMRepedit *TDMRepedit::Ensure()
{
    if (g_repedit)
        return g_repedit.data();
    TKMDataModule *km = TKMDataModule::Ensure();
    if (!km)
        return nullptr;
    return new TDMRepedit(km->Session(), km);
}

// Empty when the main data module does not exist; the computing methods refuse such an id.
QString TDMRepedit::ScreenId()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->SystemData().qiro_user_session_guid.trimmed() : QString();
}

// An id of blanks counts as none. Both ComputeReport and ComputeLabelItems call this before they
// touch the stored results, as the latter can also be called on its own.
void TDMRepedit::refuseWithoutScreen(const QString &screenId) const
{
    // Without a session's guid the results would mix with another session's.
    if (screenId.trimmed().isEmpty())
        throw Exception(GetLangText(9670001, QStringLiteral("A riport nem számolható: nincs bejelentkezett munkamenet.")));
}

// The formula arrives in ten pieces: result, then pout2 to pout9, and pout0 last. The order
// matters, and there is no pout1. A piece that is absent adds nothing.
QString TDMRepedit::BoxFormula(const QString &labelId)
{
    const QVariantMap out = ProcOutputs(QStringLiteral("GET_BM98_CIMKE_KEPLET"), {{QStringLiteral("PCIMKE_ID"), labelId}});
    QString formula = out.value(QStringLiteral("result")).toString();
    for (int i = 2; i <= 9; ++i)
        formula += out.value(QStringLiteral("pout%1").arg(i)).toString();
    return formula + out.value(QStringLiteral("pout0")).toString();
}

// Returns the procedure's parameters after the call, inputs included, keyed by lower-case name.
// Look values up in lower case, as BoxFormula does; Proc converts its output name itself.
QVariantMap TDMRepedit::ProcOutputs(const QString &name, const QList<QPair<QString, QVariant>> &inputs)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(m_session);
    sp.SetBackendName(QStringLiteral("accounting"));
    sp.SetStoredProcName(name);
    for (const auto &[n, v] : inputs)
        sp.ParamByName(n) = {n, KMParamTypeOf(v), qiro::ParamType::Input, v};
    sp.ExecProc();
    QVariantMap out;
    for (const qiro::Param &p : sp.Params())
        out.insert(p.name.toLower(), p.value);
    return out;
}

// With an empty output name the procedure still runs, and the result is an invalid QVariant.
QVariant TDMRepedit::Proc(const QString &name, const QList<QPair<QString, QVariant>> &inputs,
                          const QString &output)
{
    const QVariantMap out = ProcOutputs(name, inputs);
    return output.isEmpty() ? QVariant() : out.value(output.toLower());
}

// A copy of the current settings, so that one computation works with the same period and site for
// all its items.
TRepRunValues TDMRepedit::RunValues() const
{
    TRepRunValues r;
    r.from = periodFrom;
    r.to = periodTo;
    r.priorFrom = priorFrom;
    r.priorTo = priorTo;
    r.subFrom = subFrom;
    r.subTo = subTo;
    r.site = site;
    r.statusCondition = statusCondition;
    return r;
}

// The items come in the order of the query, which Ciklus_cimke_szamol relies on to find a label's
// items side by side. Ids are trimmed here because they are later compared with trimmed ids.
QList<TRepItem> TDMRepedit::ReportItems(const QString &reportId)
{
    auto q = KMMakeQuery(m_session, kRepItemSql);
    qiro::Param *p = q->ParamByName(QStringLiteral("pfejid"));
    p->dataType = ftString;
    p->value = reportId.trimmed();
    q->Open();
    QList<TRepItem> items;
    for (q->First(); !q->Eof(); q->Next()) {
        auto s = [&q](const char *name) { return RepFieldText(q.get(), name); };
        TRepItem it;
        it.id = s("K_BM98_ID").trimmed();
        it.labelId = s("K_BM98_CIMKE_ID").trimmed();
        it.gyujtoId = s("GYUJTO_ID").trimmed();
        it.kind = repFirst(s("ADAT_TIPUS"));
        it.adatId = s("ADAT_ID");
        it.seriesType = s("SERIES_TYPE").trimmed();
        it.muvelet = s("MUVELET");
        it.konstans = repFieldNumber(q.get(), QStringLiteral("KONSTANS"));
        it.boxmuvelet = s("BOXMUVELET");
        it.boxMaxmin = s("ITEM_BOX_MAXMIN");
        it.boxAbs = s("ITEM_BOX_ABS");
        it.tetelFilter = s("TETEL_FILTER");
        it.dimenzioStatus = s("DIMENZIO_STATUS");
        it.carFilter = s("CAR_FILTER");
        it.lastYear = s("LAST_YEAR");
        it.mainMaxmin = s("MAIN_BOX_MAXMIN");
        it.mainAbs = s("MAIN_BOX_ABS");
        it.mainMuvelet = s("MAIN_BOX_MUVELET");
        it.mainKonstans = s("MAIN_BOX_KONSTANS");
        // The dimension fields are numbered from 1 but the list from 0: dimension 1 is dims[0],
        // dimension 36 is dims[35].
        for (int d = 1; d <= 36; ++d)
            it.dims << RepFieldText(q.get(), DimFieldName(d));
        items.append(it);
    }
    return items;
}

// The result is the OSSZEG of the first row. An empty statement, a result without rows and a NULL
// sum all give 0, so a caller cannot tell them from a real zero.
double TDMRepedit::adat_leker(const TRepStatement &statement)
{
    if (statement.sql.isEmpty())
        return 0;
    auto q = KMMakeQuery(m_session, {statement.sql});
    for (const auto &[name, value] : statement.binds) {
        qiro::Param *p = q->ParamByName(name);
        p->dataType = KMParamTypeOf(value);
        p->value = value;
    }
    q->Open();
    if (q->IsEmpty())
        return 0;
    q->First();
    return repFieldNumber(q.get(), QStringLiteral("OSSZEG"));
}

// Runs for the year before the period's start: a period from 1 January 2024 passes 2023. The guard
// is a plain flag that does not remember the year, so once it is set a changed period does not
// start another run.
void TDMRepedit::virtualOpening()
{
    if (virtualOpened)
        return;
    Proc(QStringLiteral("virt_fkv_nyitas_zaras"), {{QStringLiteral("pev"), periodFrom.year() - 1}});
    // Set only after success: a failed opening is tried again next time.
    virtualOpened = true;
}

// The order is fixed: the earlier results of this report and screen are cleared first, and the
// collectors come last because they build on the item amounts stored in between. An exception in
// one step leaves the later ones undone.
void TDMRepedit::ComputeReport(const QString &reportId, const QString &screenId)
{
    refuseWithoutScreen(screenId);
    HomeroStepMain(QString());
    HomeroSetSecondText(GetLangText(9200304, QStringLiteral("Kis türelmet!")));
    Proc(QStringLiteral("EREDMENY_TMP_CLEAR"),
              {{QStringLiteral("pfej_id"), reportId.trimmed()}, {QStringLiteral("pscreen"), screenId}});
    HomeroStepMain(GetLangText(9200326, QStringLiteral("Lista adatok számítása:")));
    HomeroResetSecond(10, 1, QString());
    ComputeLabelItems(reportId, screenId);
    HomeroStepMain(GetLangText(9200327, QStringLiteral("Gyűjtők számítása:")));
    HomeroResetSecond(10, 1, QString());
    Proc(QStringLiteral("set_bm98_gyujtok"), {{QStringLiteral("pfejid"), reportId.trimmed()},
                                                   {QStringLiteral("pkerekit"), roundType},
                                                   {QStringLiteral("pscreen"), screenId}});
}

void TDMRepedit::ComputeLabelItems(const QString &reportId, const QString &screenId)
{
    refuseWithoutScreen(screenId);
    virtualOpening();
    const QList<TRepItem> items = ReportItems(reportId);
    // The progress range is at least 1, even for a report without items.
    HomeroResetSecond(qMax(1, int(items.size())), 1, QString());
    const TRepRunValues run = RunValues();
    for (const TRepItem &it : items) {
        // The server resolves the collectors.
        if (it.kind == u'G')
            continue;
        HomeroStepSecond(QString());
        double v = adat_leker(RepItemStatement(it, run, dims, true, QString()));
        // The constant comes before the limits, so the limits act on the adjusted value. The sign
        // is not applied here: boxmuvelet goes to the server along with the amount, while
        // Ciklus_cimke_szamol applies it itself.
        v = RepApplyConstant(v, repFirst(it.muvelet), it.konstans);
        v = RepApplyLimits(v, repFirst(it.boxMaxmin), repFirst(it.boxAbs));
        Proc(QStringLiteral("SET_BM98_OSSZEG"), {{QStringLiteral("pId"), it.id},
                                                      {QStringLiteral("posszeg"), v},
                                                      {QStringLiteral("pmuvelet"), QString(repFirst(it.boxmuvelet))},
                                                      {QStringLiteral("pscreen"), screenId}});
    }
    HomeroResetSecond(10, 1, QString());
}

// Must run before Ciklus_cimke_szamol. The items are read once and kept, so computing a label
// again for each step of a cycle does not repeat the item query.
void TDMRepedit::Ciklus_cimke_sz_elokeszit(const QString &reportId)
{
    m_cycleItems = ReportItems(reportId);
    virtualOpening();
}

double TDMRepedit::Ciklus_cimke_szamol(const QString &labelId, const QString &filter, QString &text,
                                       const QStringList &collectors)
{
    // The text stays "?" when the label has no item in the prepared list, which sets that case
    // apart from a computed zero.
    text = QStringLiteral("?");
    int i = 0;
    while (i < m_cycleItems.size() && m_cycleItems.at(i).labelId != labelId.trimmed())
        ++i;
    if (i >= m_cycleItems.size())
        return 0;
    // These belong to the label, not to the item, so the first item's copy serves for the whole
    // total.
    const QChar maxmin = repFirst(m_cycleItems.at(i).mainMaxmin);
    const QChar abs = repFirst(m_cycleItems.at(i).mainAbs);
    const TRepRunValues run = RunValues();
    double total = 0;
    // Only the items that follow the label's first item without another label between.
    for (; i < m_cycleItems.size() && m_cycleItems.at(i).labelId == labelId.trimmed(); ++i) {
        const TRepItem &it = m_cycleItems.at(i);
        // Kinds other than F and G start from 0 but still go through the constant below. A
        // collector's value comes from the caller's list, not from the server.
        double v = 0;
        if (it.kind == u'F')
            v = adat_leker(RepItemStatement(it, run, dims, true, filter));
        else if (it.kind == u'G')
            v = RepCollectorValue(collectors, it.gyujtoId);
        v = RepApplyConstant(v, repFirst(it.muvelet), it.konstans);
        // Items of 100 and 30, the second with '-', give 100 - 30 = 70. The label's limits are
        // applied to this total afterwards; the items' own limits play no part here.
        total += repFirst(it.boxmuvelet) == u'-' ? -v : v;
    }
    total = RepApplyLimits(total, maxmin, abs);
    text = FormatByRoundType(total);
    return total;
}

// After this a label is no longer found: Ciklus_cimke_szamol returns 0 with the text "?".
void TDMRepedit::Ciklus_cimke_sz_lezar()
{
    m_cycleItems.clear();
}

QString TDMRepedit::GetLabelValueText(const QString &labelId, QChar mode, const QString &screenId)
{
    const QVariant r = Proc(QStringLiteral("GET_1CIMKE_OSSZEG"),
                                 {{QStringLiteral("pid"), labelId.trimmed()}, {QStringLiteral("pscreen"), screenId}},
                                 QStringLiteral("result"));
    QString text = r.isNull() ? QString() : r.toString().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("0");
    const double value = text.toDouble();
    if (mode == u'F')
        return FormatByRoundType(value);
    if (mode == u'N')
        return text;
    return QString::number(qRound64(value));
}

QString TDMRepedit::GetLabelBoxId(const QString &labelId)
{
    return Proc(QStringLiteral("GET_1CIMKE_AZONOSITO"), {{QStringLiteral("pid"), labelId.trimmed()}},
                     QStringLiteral("result"))
        .toString();
}

// Without evaluation the key itself is shown in angle brackets, so a key ABC gives "<ABC>".
QString TDMRepedit::GetVariableText(const QString &labelId, bool evaluate)
{
    const QString key = Proc(QStringLiteral("GET_1VALTOZO_VALUE"), {{QStringLiteral("pid"), labelId.trimmed()}},
                                  QStringLiteral("result"))
                            .toString();
    return evaluate ? EvalVariable(key) : QStringLiteral("<") + key + QStringLiteral(">");
}

// Collects the values a variable may refer to and leaves the choice to RepEvalVariable. It uses an
// existing data module but does not create one; without it the company and site fields keep their
// defaults.
QString TDMRepedit::EvalVariable(const QString &key)
{
    TRepVariableContext c;
    c.from = periodFrom;
    c.to = periodTo;
    c.priorFrom = priorFrom;
    c.priorTo = priorTo;
    c.now = qiro::ClockNow();
    c.filterDescription = filterDescription;
    if (TKMDataModule *km = TKMDataModule::Instance()) {
        TZRpcClientDBQuery *own = km->qryCegadatok();
        if (own) {
            // The query is opened on first use and left open, so later variables read the same row
            // without another request.
            if (!own->Active())
                own->Open();
            auto s = [own](const char *n) { return RepFieldText(own, QString::fromLatin1(n)); };
            c.companyName = s("CEGNEV");
            c.companyCity = s("VAROS");
            c.companyStreet = s("CIM");
            c.companyPhone = s("TELEFON");
            c.companyPostcode = s("IRSZAM");
            c.companyTaxNumber = s("ADOSZAM");
            c.companyStatNumber = s("KSHSZAM");
        }
        // The site's name is filled in only when a site is chosen and its code is found in the
        // lookup.
        if (!site.isEmpty())
            if (TZRpcClientDBQuery *sites = km->OpenLookup(QStringLiteral("qryTelephely")))
                if (sites->Locate(QStringLiteral("TELEPHELY"), site, {}))
                    c.siteName = RepFieldText(sites, QStringLiteral("NEV"));
    }
    return RepEvalVariable(key, c);
}
