// The VAT types of the accounting years: writing a VAT type with its name in the
// language and its change log, its breakdown links, copying a year's set into the next,
// its formula rows, and the VAT computation of a period that marks the posted items of
// each basic row with its VAT type (one computation at a time).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "filestore.h"
#include "ledgerlines.h"
#include "servererror.h"
#include "trayprepost.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPair>

namespace qiro::server {

namespace {

QJsonValue vatFlagOrNull(const QJsonValue &v)
{
    const QString t = text(v).trimmed().toLower();
    return t == u"y" ? QJsonValue(QStringLiteral("y")) : QJsonValue();
}

QJsonValue vatTextOrNull(const QJsonValue &v)
{
    const QString t = text(v).trimmed();
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

int vatLanguage(const ProcedureCall &call)
{
    const qint64 lang = integer(call.value("plang"));
    return lang > 0 ? int(lang) : 1;
}

void vatWriteName(Database &db, qint64 id, int lang, const QString &name)
{
    execute(db,
            QStringLiteral("delete from params_name where table_id = 'K_TAX_TYPE' and lang_id = :l and record_id = "
                           ":id"),
            {{"l", lang}, {"id", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                           "('K_TAX_TYPE', :l, :id, :n)"),
            {{"l", lang}, {"id", id}, {"n", name}});
}

// The log names the caller's accounting user (none for a login that is no accounting user).
void vatWriteLog(Database &db, const ProcedureCall &call, qint64 id, const char *operation)
{
    execute(db,
            QStringLiteral("insert into k_taxtype_log (id, tax_type_id, code, in_out_flag, status, muvelet, datetime, "
                           "k_ugyi_id) select :lid, tax_type_id, code, in_out_flag, status, :m, sysdate, (select "
                           "k.k_ugyi_id from k_ugyintezok k join users u on u.username = k.login_name where u.user_id "
                           "= :uid and k.deleted is null) from k_tax_type where tax_type_id = :id"),
            {{"lid", nextKey(db, "K_TAXTYPE_LOG", "id")},
             {"m", QString::fromLatin1(operation)},
             {"uid", call.userId},
             {"id", id}});
}

QString vatCheckedName(const ProcedureCall &call)
{
    const QString name = text(call.value("pMegnev")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20971: Az áfatípus megnevezése kötelező"), -20971);
    return name.left(120);
}

int vatCheckedSide(const ProcedureCall &call)
{
    const qint64 side = integer(call.value("pinout"));
    if (side != 1 && side != 2)
        throw DatabaseError(QStringLiteral("ORA-20972: Érvénytelen áfa oldal: %1").arg(side), -20972);
    return int(side);
}

QString vatKindOf(const QJsonValue &v)
{
    return text(v).trimmed().toUpper() == u"O" ? QStringLiteral("O") : QStringLiteral("A");
}

// k_afatip_ins: a new live VAT type of the year in the installation's variant; its id
// goes back as pId.
QJsonObject insertVatType(Database &db, const ProcedureCall &call)
{
    const QString name = vatCheckedName(call);
    const int side = vatCheckedSide(call);
    const qint64 year = integer(call.value("pev"));
    if (year < 1900 || year > 2999)
        throw DatabaseError(QStringLiteral("ORA-20973: Érvénytelen év: %1").arg(year), -20973);
    const qint64 id = nextKey(db, "K_TAX_TYPE", "tax_type_id");
    inSavepoint(db, QStringLiteral("vatType_ins"), [&] {
        execute(db,
                QStringLiteral("insert into k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev, status, "
                               "code, in_out_flag, tipus, alabontas, tax_head_id, fix_list) values (:id, :n, :f, "
                               "def_locality(), :y, 'E', :c, :s, :t, :a, :h, :x)"),
                {{"id", id},
                 {"n", name},
                 {"f", side == 1 ? 1 : 0},
                 {"y", year},
                 {"c", vatTextOrNull(call.value("pcode"))},
                 {"s", side},
                 {"t", vatKindOf(call.value("ptipus"))},
                 {"a", vatFlagOrNull(call.value("palabontas"))},
                 {"h", keyOrNull(call.value("ptax_type_head"))},
                 {"x", vatFlagOrNull(call.value("pfix"))}});
        vatWriteName(db, id, vatLanguage(call), name);
        vatWriteLog(db, call, id, "I");
    });
    return {{QStringLiteral("pId"), id}};
}

// k_afatip_upd: the fields of a VAT type, or only its status when deleting or restoring;
// a return form is changed only when one is sent.
QJsonObject updateVatType(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pId"));
    if (firstRow(db, QStringLiteral("select 1 x from k_tax_type where tax_type_id = :id"), {{"id", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20974: Nincs ilyen áfatípus: %1").arg(id), -20974);
    const QString status = text(call.value("wStatus")).trimmed().toUpper();
    if (status != u"E" && status != u"N")
        throw DatabaseError(QStringLiteral("ORA-20975: Érvénytelen állapot: %1").arg(status), -20975);
    const QString name = vatCheckedName(call);
    const int side = vatCheckedSide(call);
    inSavepoint(db, QStringLiteral("vatType_upd"), [&] {
        execute(db,
                QStringLiteral("update k_tax_type set status = :st, megnevezes = :n, flag = :f, in_out_flag = :s, "
                               "code = :c, fix_list = :x where tax_type_id = :id"),
                {{"st", status},
                 {"n", name},
                 {"f", side == 1 ? 1 : 0},
                 {"s", side},
                 {"c", vatTextOrNull(call.value("pcode"))},
                 {"x", vatFlagOrNull(call.value("pfix"))},
                 {"id", id}});
        if (call.find(QStringLiteral("ptipus")))
            execute(db, QStringLiteral("update k_tax_type set tipus = :t, alabontas = :a where tax_type_id = :id"),
                    {{"t", vatKindOf(call.value("ptipus"))}, {"a", vatFlagOrNull(call.value("palabontas"))}, {"id", id}});
        if (integer(call.value("ptax_type_head")) > 0)
            execute(db, QStringLiteral("update k_tax_type set tax_head_id = :h where tax_type_id = :id"),
                    {{"h", integer(call.value("ptax_type_head"))}, {"id", id}});
        vatWriteName(db, id, vatLanguage(call), name);
        vatWriteLog(db, call, id, "U");
    });
    return {};
}

QJsonObject deleteVatTypeItems(Database &db, const ProcedureCall &call)
{
    execute(db, QStringLiteral("delete from tax_type_item where item_tax_type_id = :id"),
            {{"id", integer(call.value("pitem_id"))}});
    return {};
}

QJsonObject insertVatTypeItem(Database &db, const ProcedureCall &call)
{
    const qint64 item = integer(call.value("pitem_id")), head = integer(call.value("phead_id"));
    if (item <= 0 || head <= 0 || item == head)
        throw DatabaseError(QStringLiteral("ORA-20976: Érvénytelen alábontás: %1 - %2").arg(head).arg(item), -20976);
    execute(db,
            QStringLiteral("insert or ignore into tax_type_item (head_tax_type_id, item_tax_type_id) values (:h, :i)"),
            {{"h", head}, {"i", item}});
    return {};
}

// afa_tip_masol: the live VAT types of a year, with their names, breakdown links and
// formula rows, into the target year, unless that year has VAT types already.
QJsonObject copyVatTypes(Database &db, const ProcedureCall &call)
{
    const qint64 from = integer(call.value("pmit")), to = integer(call.value("phova"));
    if (from <= 0 || to <= 0 || from == to)
        throw DatabaseError(QStringLiteral("ORA-20977: Érvénytelen évek: %1 - %2").arg(from).arg(to), -20977);
    if (!firstRow(db,
                  QStringLiteral("select 1 x from k_tax_type where ev = :y and locality_version = def_locality() and "
                                 "status = 'E'"),
                  {{"y", to}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20978: A(z) %1. évre már vannak áfatípusok").arg(to), -20978);
    const QList<QJsonObject> types = select(
        db,
        QStringLiteral("select tax_type_id from k_tax_type where ev = :y and locality_version = def_locality() and "
                       "status = 'E' order by tax_type_id"),
        {{"y", from}});
    inSavepoint(db, QStringLiteral("vatType_copy"), [&] {
        QHash<qint64, qint64> ids;
        for (const QJsonObject &t : types) {
            const qint64 old = integer(t.value("tax_type_id"));
            const qint64 id = nextKey(db, "K_TAX_TYPE", "tax_type_id");
            ids.insert(old, id);
            execute(db,
                    QStringLiteral("insert into k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev, "
                                   "status, code, in_out_flag, tipus, alabontas, tax_head_id, fix_list) select :id, "
                                   "megnevezes, flag, locality_version, :y, status, code, in_out_flag, tipus, "
                                   "alabontas, tax_head_id, fix_list from k_tax_type where tax_type_id = :old"),
                    {{"id", id}, {"y", to}, {"old", old}});
            execute(db,
                    QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) select "
                                   "table_id, lang_id, :id, description, memo from params_name where table_id = "
                                   "'K_TAX_TYPE' and record_id = :old"),
                    {{"id", id}, {"old", old}});
            for (const QJsonObject &d :
                 select(db, QStringLiteral("select id from k_tax_type_dimension where dim32_afatip_id = :old"),
                        {{"old", old}}))
                execute(db,
                        QStringLiteral(
                            "insert into k_tax_type_dimension select :nid, :id, dim10_k_afakod_id, dim12_k_jogc_id, "
                            "dim33_inv_type_id, dim34_export_type_id, vevo_szall, termek_ert, targyi, adoszam_9, "
                            "aranyositott, cash_settlement_periodic, cash_settlement_not_periodic, sign, "
                            "brutto_value_limit, brutto_value, vat_no, biz_tip, former_invoice, elojel, tipus, "
                            "min_sor, max_sor, min_sor2, max_sor2, pozitiv, negativ from k_tax_type_dimension where "
                            "id = :did"),
                        {{"nid", nextKey(db, "K_TAX_TYPE_DIMENSION", "id")}, {"id", id}, {"did", d.value("id")}});
            vatWriteLog(db, call, id, "I");
        }
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            for (const QJsonObject &l :
                 select(db, QStringLiteral("select head_tax_type_id h from tax_type_item where item_tax_type_id = :i"),
                        {{"i", it.key()}}))
                if (ids.contains(integer(l.value("h"))))
                    execute(db,
                            QStringLiteral("insert or ignore into tax_type_item (head_tax_type_id, "
                                           "item_tax_type_id) values (:h, :i)"),
                            {{"h", ids.value(integer(l.value("h")))}, {"i", it.value()}});
    });
    return {};
}

// The formulas changed: the lists recompute the VAT before they read it.
void vatMarkFormulasChanged(Database &db)
{
    execute(db, QStringLiteral("insert into adat_valtozas (code, nev) values ('TAX_TYPE', 'y') on conflict (code) do "
                               "update set nev = 'y'"));
}

QJsonObject deleteFormulaRows(Database &db, const ProcedureCall &call)
{
    execute(db, QStringLiteral("delete from k_tax_type_dimension where dim32_afatip_id = :id"),
            {{"id", integer(call.value("pid"))}});
    vatMarkFormulasChanged(db);
    return {};
}

// k_afatip_dim_ins: one formula row; the dimensions the formulas do not use are taken
// and left out.
QJsonObject insertFormulaRow(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("pDIM32_AFATIP_ID"));
    if (firstRow(db, QStringLiteral("select 1 x from k_tax_type where tax_type_id = :id"), {{"id", type}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20974: Nincs ilyen áfatípus: %1").arg(type), -20974);
    const QString side = text(call.value("pvevo_szall")).trimmed().toUpper();
    const QString sign = text(call.value("psign")).trimmed();
    if (!side.isEmpty() && side != u"V" && side != u"S")
        throw DatabaseError(QStringLiteral("ORA-20979: Érvénytelen folyószámla típus: %1").arg(side), -20979);
    if (!sign.isEmpty() && sign != u"+" && sign != u"-")
        throw DatabaseError(QStringLiteral("ORA-20980: Érvénytelen előjel: %1").arg(sign), -20980);
    execute(db,
            QStringLiteral(
                "insert into k_tax_type_dimension (id, dim32_afatip_id, dim10_k_afakod_id, dim12_k_jogc_id, "
                "dim33_inv_type_id, dim34_export_type_id, vevo_szall, termek_ert, targyi, adoszam_9, aranyositott, "
                "cash_settlement_periodic, cash_settlement_not_periodic, sign, brutto_value_limit, brutto_value, "
                "vat_no, biz_tip, former_invoice, elojel, tipus, min_sor, max_sor, min_sor2, max_sor2, pozitiv, "
                "negativ) values (:id, :t, :d10, :d12, :d33, :d34, :vs, :te, :ta, :a9, :ar, :cp, :cn, :sg, :bl, :bv, "
                ":vn, :bt, :fi, :el, :ti, :mi, :ma, :mi2, :ma2, :po, :ne)"),
            {{"id", nextKey(db, "K_TAX_TYPE_DIMENSION", "id")},
             {"t", type},
             {"d10", vatTextOrNull(call.value("pDIM10_K_AFAKOD_ID"))},
             {"d12", vatTextOrNull(call.value("pDIM12_K_JOGC_ID"))},
             {"d33", vatTextOrNull(call.value("pDIM33_INV_TYPE_ID"))},
             {"d34", vatTextOrNull(call.value("pdim34_export_type_id"))},
             {"vs", side.isEmpty() ? QJsonValue() : QJsonValue(side)},
             {"te", vatFlagOrNull(call.value("ptermek_ert"))},
             {"ta", vatFlagOrNull(call.value("ptargyi"))},
             {"a9", vatTextOrNull(call.value("padoszam_9"))},
             {"ar", vatFlagOrNull(call.value("paranyositott"))},
             {"cp", vatFlagOrNull(call.value("pCASH_SETTLEMENT_PERIODIC"))},
             {"cn", vatFlagOrNull(call.value("pCASH_SETTLEMENT_NOT_PERIODIC"))},
             {"sg", sign.isEmpty() ? QJsonValue() : QJsonValue(sign)},
             {"bl", integer(call.value("pBRUTTO_VALUE_LIMIT"))},
             {"bv", decimalNumber(call.value("pBRUTTO_VALUE"))},
             {"vn", integer(call.value("pVAT_NO"))},
             {"bt", integer(call.value("pbiz_tip"))},
             {"fi", integer(call.value("pformer_invoice"))},
             {"el", vatFlagOrNull(call.value("pelojel"))},
             {"ti", vatKindOf(call.value("ptipus"))},
             {"mi", vatTextOrNull(call.value("pmin_sor"))},
             {"ma", vatTextOrNull(call.value("pmax_sor"))},
             {"mi2", vatTextOrNull(call.value("pmin_sor2"))},
             {"ma2", vatTextOrNull(call.value("pmax_sor2"))},
             {"po", vatTextOrNull(call.value("ppozitiv"))},
             {"ne", vatTextOrNull(call.value("pnegativ"))}});
    vatMarkFormulasChanged(db);
    return {};
}

// The running flag of a VAT computation: a computation already running refuses.
void vatRefuseWhileRunning(Database &db)
{
    if (!firstRow(db, QStringLiteral("select 1 x from k_afa_szamitas_fut")).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20982: Az ÁFA számítás már fut"), -20982);
}

// Marks the posted items that the condition (over fkv_forgalom) picks with the VAT type of
// their year whose formula row they meet.
void vatMarkItems(Database &db, const QString &condition, Binds binds)
{
    vatRefuseWhileRunning(db);
    inSavepoint(db, QStringLiteral("vatCompute"), [&] {
        execute(db, QStringLiteral("insert into k_afa_szamitas_fut (id, kezdete) values (1, sysdate)"));
        // Only the lines on the VAT accounts are declared, each on its account's side, as the
        // booking types them.
        execute(db,
                QStringLiteral("update fkv_forgalom set dim32_afatip_id = %1 where kont_status = 'K' and "
                               "dim10_k_afakod_id is not null and %2 and ")
                        .arg(VatTypeOfLineSql(QStringLiteral("fkv_forgalom")),
                             VatAccountLineSql(QStringLiteral("fkv_forgalom"))) +
                    condition,
                binds);
        execute(db, QStringLiteral("delete from k_afa_szamitas_fut"));
    });
}

QPair<QString, QString> vatPeriod(const QJsonValue &fromValue, const QJsonValue &toValue)
{
    const QDate from = QDate::fromString(text(fromValue).left(10).replace(u'.', u'-'), Qt::ISODate);
    const QDate to = QDate::fromString(text(toValue).left(10).replace(u'.', u'-'), Qt::ISODate);
    if (!from.isValid() || !to.isValid() || to < from)
        throw DatabaseError(QStringLiteral("ORA-20981: Érvénytelen időszak"), -20981);
    return {from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
}

// k_afatip_szamol: marks the posted items of the period with the VAT type of the year
// whose formula row their VAT code (and title and invoice type where the row names them)
// and account side meet. A computation already running refuses.
QJsonObject computeVat(Database &db, const ProcedureCall &call)
{
    const auto [a, b] = vatPeriod(call.value("pDIM2_KONT_DATUM"), call.value("pDIM2_KONT_DATUM_ig"));
    vatMarkItems(db, QStringLiteral("dim2_kont_datum >= :a and dim2_kont_datum < :after"),
                 {{"a", a}, {"after", dayAfterText(b)}});
    execute(db, QStringLiteral("update adat_valtozas set nev = null where code = 'TAX_TYPE'"));
    return {};
}

// k_afatip_szamol_ossz: the VAT figures the lists read, for a site or (null) all sites.
QJsonObject computeVatTotals(Database &db, const ProcedureCall &call)
{
    const auto [a, b] = vatPeriod(call.value("pdattol"), call.value("pdatig"));
    vatMarkItems(db,
                 QStringLiteral("dim2_kont_datum >= :a and dim2_kont_datum < :after and (:s is null or "
                                "dim4_kont_telephely = :s)"),
                 {{"a", a}, {"after", dayAfterText(b)}, {"s", vatTextOrNull(call.value("ptelephely"))}});
    return {};
}

// k_afatip_szamol_egy: one posted item.
QJsonObject computeVatItem(Database &db, const ProcedureCall &call)
{
    vatMarkItems(db, QStringLiteral("kont_id = :id"), {{"id", integer(call.value("pid"))}});
    return {};
}

// get_last_vatlist_date: the end of the last list of the declaration (the general list
// for none); 0 when there is none.
QJsonObject lastVatListDate(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select max(to_date) d from vat_list_rec where tax_head_id = :h"),
        {{"h", integer(call.value("ptax_head_id"))}});
    const QString d = text(row.value("d"));
    return {{QStringLiteral("result"), d.isEmpty() ? QJsonValue(0) : QJsonValue(d)}};
}

// A posted VAT amount as the VAT list counts it: with the sign of the side it is booked on.
// The posting writes a negative VAT (a credit note, a deducted advance) on the other side
// as a positive amount, so payable VAT on the debit side and reclaimable VAT on the credit
// side lower what is due; the base keeps its own sign. Needs the VAT type as "t" and the
// item as "f".
#define QIRO_SIGNED_VAT                                                                                      \
    "(case when (t.in_out_flag = 1 and f.kont_t_k = 'K') or (t.in_out_flag <> 1 and f.kont_t_k = 'T') then " \
    "f.kont_osszeg else -f.kont_osszeg end)"

// A VAT type code as a column name: letters, digits and "_" only.
bool vatColumnCode(const QString &code)
{
    if (code.isEmpty())
        return false;
    for (const QChar c : code)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    return true;
}

// accounting.get_vat: the posted items of the period marked with a VAT type, of a site or
// all sites, payable (fizetendo 1), reclaimable (2) or both (0), of a declaration or all;
// one row per item (type 1) or one per document with a net and a VAT column per VAT type
// (type 0).
QJsonValue vatList(Database &db, const QJsonObject &doc)
{
    const auto [a, b] = vatPeriod(memberOf(doc, QStringLiteral("dattol")), memberOf(doc, QStringLiteral("datig")));
    const qint64 side = integer(memberOf(doc, QStringLiteral("fizetendo")));
    const qint64 head = integer(memberOf(doc, QStringLiteral("tax_head_id")));
    const qint64 order = integer(memberOf(doc, QStringLiteral("order")));
    const bool rows = integer(memberOf(doc, QStringLiteral("type"))) == 1;
    const QString baseWhere = QStringLiteral(
        "from fkv_forgalom f join k_tax_type t on t.tax_type_id = f.dim32_afatip_id left join konyvelesi_cimek c on "
        "c.knyvcim_id = f.dim9_knyvcim_id where f.kont_status = 'K' and f.dim2_kont_datum >= :a and "
        "f.dim2_kont_datum < :after and (:s is null or f.dim4_kont_telephely = :s) and (:side = 0 or "
        "t.in_out_flag = :side) and (:h = 0 or t.tax_head_id = :h)");
    const QString orderBy = order == 1   ? QStringLiteral(" order by 1")
                            : order == 3 ? QStringLiteral(" order by ikt_szam, biz_szam")
                                         : QStringLiteral(" order by k_date, biz_szam");
    const QJsonValue site = vatTextOrNull(memberOf(doc, QStringLiteral("telep")));
    const qint64 sideKey = side == 1 ? 1 : side == 0 ? 0 : 2;
    const QString after = dayAfterText(b);
    // The partial analytics: only the VAT types of the two lists, those of the second
    // subtracted. The lists are ids joined by ", "; anything else in them is left out.
    const auto ids = [&doc](const char *key) {
        QStringList out;
        for (const QString &part : text(memberOf(doc, QString::fromLatin1(key))).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 id = part.trimmed().toLongLong(&ok);
            if (ok)
                out << QString::number(id);
        }
        return out;
    };
    const QStringList listed = ids("afacodelist"), subtracted = ids("afacodelistn");
    QString where = baseWhere;
    // The Romanian reclaimable passes (exp 1 to 3): the documents whose items are settled,
    // those not settled, then all of them with the settling document and the settled sum.
    const qint64 pass = integer(memberOf(doc, QStringLiteral("exp")));
    const QString linksFrom = QStringLiteral(
        "from fkv_kiegyenlites k join fkv_forgalom d on d.kont_id in (k.kont_id_tartozik, k.kont_id_kovetel)");
    const QString linksWhere = QStringLiteral(
        " where k.kapcsolo_status = 'E' and d.kont_bizszam = f.kont_bizszam and d.bizonylattipus = f.bizonylattipus");
    if (pass == 1 || pass == 2)
        where += QStringLiteral(" and %1 exists (select 1 ").arg(pass == 2 ? QStringLiteral("not") : QString()) +
                 linksFrom + linksWhere + u')';
    const QString settlement =
        pass != 3 ? QString()
                  : QStringLiteral(", (select min(o.kont_bizszam) ") + linksFrom +
                        QStringLiteral(" join fkv_forgalom o on o.kont_id = case when d.kont_id = k.kont_id_tartozik "
                                       "then k.kont_id_kovetel else k.kont_id_tartozik end") +
                        linksWhere + QStringLiteral(") kiegy_biz, (select sum(k.kapcsolo_osszeg) ") + linksFrom +
                        linksWhere + QStringLiteral(") kiegy_sum ");
    QString sign = QStringLiteral("1");
    if (!listed.isEmpty() || !subtracted.isEmpty()) {
        where += QStringLiteral(" and t.tax_type_id in (%1)").arg((listed + subtracted).join(u','));
        if (!subtracted.isEmpty())
            sign = QStringLiteral("case when t.tax_type_id in (%1) then -1 else 1 end").arg(subtracted.join(u','));
    }
    if (rows)
        return QJsonValue(db.executeQuery(
            QStringLiteral(
                "select f.kont_bizszam biz_szam, f.t_szlafej_iktatszam ikt_szam, substr(f.dim2_kont_datum, "
                "1, 10) || ' 00:00:00' k_date, c.knyvcim_nev partner, c.knyvcim_adoszam adoszam, "
                "f.dim4_kont_telephely "
                "telephely, t.code afa_code, paramsname('K_TAX_TYPE', 1, t.tax_type_id) afa_tip, "
                "f.kont_afaalap * %1 netto, " QIRO_SIGNED_VAT
                " * %1 afa_ert, case t.in_out_flag when 1 then :pfiz else "
                ":pvissz end afa_in_out, f.kont_id, t.tax_type_id, f.dim9_knyvcim_id knyvcim_id, cast(null "
                "as integer) list_id ")
                    .arg(sign) +
                settlement + where + orderBy,
            bindList({{"a", a},
                      {"after", after},
                      {"s", site},
                      {"side", sideKey},
                      {"h", head},
                      {"pfiz", text(memberOf(doc, QStringLiteral("pfiz")))},
                      {"pvissz", text(memberOf(doc, QStringLiteral("pvissz")))}})));
    QString columns;
    for (const QJsonObject &t :
         select(db, QStringLiteral("select distinct t.code ") + where + QStringLiteral(" order by t.code"),
                {{"a", a}, {"after", after}, {"s", site}, {"side", sideKey}, {"h", head}})) {
        const QString code = text(t.value("code"));
        if (!vatColumnCode(code))
            continue;
        columns +=
            QStringLiteral(", sum(case when t.code = '%1' then f.kont_afaalap else 0 end) netto%1, sum(case "
                           "when t.code = '%1' then " QIRO_SIGNED_VAT " else 0 end) afa_ert%1")
                .arg(code);
    }
    return QJsonValue(db.executeQuery(
        QStringLiteral(
            "select f.kont_bizszam biz_szam, max(f.t_szlafej_iktatszam) ikt_szam, "
            "min(substr(f.dim2_kont_datum, 1, 10)) || ' 00:00:00' k_date, max(c.knyvcim_nev) partner, "
            "max(c.knyvcim_adoszam) adoszam") +
            columns + QStringLiteral(", sum(f.kont_afaalap) netto, sum(" QIRO_SIGNED_VAT ") afa_ert ") +
            settlement + where + QStringLiteral(" group by f.kont_bizszam") + orderBy,
        bindList({{"a", a}, {"after", after}, {"s", site}, {"side", sideKey}, {"h", head}})));
}

// acc_document.get_vat_close: the register of VAT lists of a year.
QJsonValue vatListRegister(Database &db, const QJsonObject &doc)
{
    return QJsonValue(db.executeQuery(
        QStringLiteral("select list_id, main_list_id, from_date, to_date, status, check_vat, record_create, revizionalt, "
                       "reviziokell, tax_head_id, tax_head_name from vat_list_rec where cast(substr(to_date, 1, 4) as "
                       "integer) = :y order by from_date, tax_head_id, list_id"),
        bindList({{"y", integer(memberOf(doc, QStringLiteral("pyear")))}})));
}

// The VAT close date (kind 5) of the books and of the modules, with its history.
void vatSetCloseDate(Database &db, int kind, const QString &day)
{
    const QString d = day + QStringLiteral(" 00:00:00");
    execute(db,
            QStringLiteral("insert into acc_close_date (type, c_date, last_mode_d, k_ugyi_id) values (:t, :d, sysdate, "
                           "get_ugyi_id()) on conflict (type) do update set c_date = excluded.c_date, last_mode_d = "
                           "excluded.last_mode_d, k_ugyi_id = excluded.k_ugyi_id"),
            {{"t", kind}, {"d", d}});
    execute(db,
            QStringLiteral("insert into acc_close_date_log (id, type, c_date, last_mode_d, k_ugyi_id) values (:id, :t, "
                           ":d, sysdate, get_ugyi_id())"),
            {{"id", nextKey(db, "ACC_CLOSE_DATE_LOG", "id")}, {"t", kind}, {"d", d}});
    if (kind == 5)
        execute(db, QStringLiteral("update acc_module_close_date set c_date = :d where type = 5"), {{"d", d}});
}

QString vatDay(const QJsonObject &doc, const char *key)
{
    const QDate d = QDate::fromString(text(memberOf(doc, QString::fromLatin1(key))).left(10).replace(u'.', u'-'),
                                      Qt::ISODate);
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("ORA-20983: Érvénytelen dátum: %1").arg(QLatin1String(key)), -20983);
    return d.toString(Qt::ISODate);
}

// The months of a closed year and of the ledger's closed periods are declared and booked for
// good: no VAT list of theirs is closed, reopened or deleted (its first day lies on or
// before the close), and the VAT close never goes back before those closes (a VAT close on
// the year's or the period's close day itself stands with them). The refusal's text, or
// empty.
QString vatCloseRefusal(Database &db, const QString &listStart, const QString &newClose)
{
    for (const auto &[day, onClose] : {std::pair{listStart, true}, std::pair{newClose, false}}) {
        const QDate d = QDate::fromString(day, Qt::ISODate);
        if (!d.isValid())
            continue;
        const ClosedPeriod closed = closedPeriodOf(db, onClose ? d : d.addDays(1), CloseScope::Books);
        if (closed.kind != 7 && closed.kind != 6)
            continue;
        return QStringLiteral("%1\nZárás dátuma: %2\nMegadott dátum: %3")
            .arg(closed.kind == 7 ? QStringLiteral("Az ÁFA időszak a könyvelési év zárása előtti, lezárt évbe esik!")
                                  : QStringLiteral("Az ÁFA időszak a könyvelési időszak zárása előtti!"),
                 closed.closedTo.toString(QStringLiteral("yyyy.MM.dd.")), d.toString(QStringLiteral("yyyy.MM.dd.")));
    }
    return {};
}

// acc_document.set_vat_datas: the list of the period closed, as a new register row or (a
// reopened list) by updating its row; the general list moves the VAT close date. A period
// overlapping another closed list of the declaration is refused: that list must be
// reopened first.
QJsonValue closeVatList(Database &db, const QJsonObject &doc)
{
    const QString from = vatDay(doc, "pdate_from"), to = vatDay(doc, "pdate_to");
    if (to < from)
        return QJsonValue(QStringLiteral("A dátumhatár kezdő értéke nem lehet nagyobb a záró dátumnál"));
    const qint64 head = integer(memberOf(doc, QStringLiteral("phead_tax_id")));
    const bool update = integer(memberOf(doc, QStringLiteral("plistupdate"))) == 1;
    const qint64 list = integer(memberOf(doc, QStringLiteral("plist_id")));
    if (!firstRow(db,
                  QStringLiteral("select 1 x from vat_list_rec where tax_head_id = :h and status = 'C' and main_list_id "
                                 "is null and list_id <> :l and substr(from_date, 1, 10) <= :b and substr(to_date, 1, "
                                 "10) >= :a"),
                  {{"h", head}, {"l", update ? list : 0}, {"a", from}, {"b", to}})
             .isEmpty())
        return QJsonValue(QStringLiteral("Az időszak egy lezárt ÁFA lista időszakába esik"));
    if (const QString refused = vatCloseRefusal(db, from, head == 0 ? vatDay(doc, "pdate") : QString());
        !refused.isEmpty())
        return QJsonValue(refused);
    inSavepoint(db, QStringLiteral("vatClose"), [&] {
        if (update && list > 0) {
            execute(db,
                    QStringLiteral("update vat_list_rec set status = 'C', record_create = sysdate, from_date = :a, "
                                   "to_date = :b where list_id = :l"),
                    {{"a", from + QStringLiteral(" 00:00:00")}, {"b", to + QStringLiteral(" 00:00:00")}, {"l", list}});
        } else {
            execute(db,
                    QStringLiteral("insert into vat_list_rec (list_id, from_date, to_date, status, record_create, "
                                   "tax_head_id, tax_head_name) values (:id, :a, :b, 'C', sysdate, :h, (select "
                                   "tax_head_name from k_tax_type_head where tax_head_id = :h))"),
                    {{"id", nextKey(db, "VAT_LIST_REC", "list_id")},
                     {"a", from + QStringLiteral(" 00:00:00")},
                     {"b", to + QStringLiteral(" 00:00:00")},
                     {"h", head}});
        }
        if (head == 0)
            vatSetCloseDate(db, 5, vatDay(doc, "pdate"));
    });
    return QJsonValue(QStringLiteral("OK"));
}

// acc_document.set_reopenvat_datas: a closed list reopened; the VAT close date of the
// general list goes back to the day before its start.
QJsonValue reopenVatList(Database &db, const QJsonObject &doc)
{
    const qint64 list = integer(memberOf(doc, QStringLiteral("plist_id")));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select status, tax_head_id, substr(from_date, 1, 10) from_day from vat_list_rec where list_id = :l"),
        {{"l", list}});
    if (text(row.value("status")) != u"C")
        return QJsonValue(QStringLiteral("Csak lezárt lista nyitható vissza"));
    if (const QString refused =
            vatCloseRefusal(db, text(row.value("from_day")),
                            integer(row.value("tax_head_id")) == 0 ? vatDay(doc, "pdate_v") : QString());
        !refused.isEmpty())
        return QJsonValue(refused);
    inSavepoint(db, QStringLiteral("vatReopen"), [&] {
        execute(db, QStringLiteral("update vat_list_rec set status = 'O' where list_id = :l"), {{"l", list}});
        if (integer(row.value("tax_head_id")) == 0)
            vatSetCloseDate(db, 5, vatDay(doc, "pdate_v"));
    });
    return QJsonValue(QStringLiteral("OK"));
}

// acc_document.vat_listrec_delete: a list without revisions deleted; the VAT close date of
// the general list goes back to the day before its start.
QJsonValue deleteVatList(Database &db, const QJsonObject &doc)
{
    const qint64 list = integer(memberOf(doc, QStringLiteral("plist_id")));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select tax_head_id, substr(from_date, 1, 10) from_day from vat_list_rec where list_id = :l"),
        {{"l", list}});
    if (row.isEmpty())
        return QJsonValue(QStringLiteral("Nincs ilyen ÁFA lista"));
    if (const QString refused =
            vatCloseRefusal(db, text(row.value("from_day")),
                            integer(row.value("tax_head_id")) == 0 ? vatDay(doc, "pdate") : QString());
        !refused.isEmpty())
        return QJsonValue(refused);
    if (!firstRow(db, QStringLiteral("select 1 x from vat_list_rec where main_list_id = :l"), {{"l", list}}).isEmpty())
        return QJsonValue(QStringLiteral("A listának önellenőrzései vannak"));
    inSavepoint(db, QStringLiteral("vatDelete"), [&] {
        execute(db, QStringLiteral("delete from vat_list_rec where list_id = :l"), {{"l", list}});
        if (integer(row.value("tax_head_id")) == 0)
            vatSetCloseDate(db, 5, vatDay(doc, "pdate"));
    });
    return QJsonValue(QStringLiteral("OK"));
}

// The VAT figures of the period by VAT type as the XML documents carry them; the XML
// itself is the authority's, written here as a small document of our own.
QString vatXmlDocument(Database &db, const QString &root, const QString &from, const QString &to,
                       const QString &extra = QString())
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<%1 idoszak_tol=\"%2\" "
                                 "idoszak_ig=\"%3\"%4>\n")
                      .arg(root, from, to, extra);
    for (const QJsonObject &r : select(
             db,
             QStringLiteral(
                 "select t.code, sum(f.kont_afaalap) netto, sum(" QIRO_SIGNED_VAT ") afa from fkv_forgalom f "
                 "join k_tax_type t on t.tax_type_id = f.dim32_afatip_id where f.kont_status = 'K' and "
                 "f.dim2_kont_datum >= :a and f.dim2_kont_datum < :after group by t.code order by t.code"),
             {{"a", from}, {"after", dayAfterText(to)}}))
        xml += QStringLiteral("  <sor kod=\"%1\" alap=\"%2\" afa=\"%3\"/>\n")
                   .arg(text(r.value("code")).toHtmlEscaped(), QString::number(decimalNumber(r.value("netto")), 'f', 0),
                        QString::number(decimalNumber(r.value("afa")), 'f', 0));
    return xml + QStringLiteral("</%1>").arg(root);
}

// The items of the period whose VAT code is of a kind (the EU lists' rows): each supply once,
// by the line the VAT list counts it on (the one of a VAT type), under its buyer's or
// supplier's EU tax number as his customer record holds it (else the ledger partner's tax
// number) and his name.
const char *const kVatEuItems =
    "select coalesce(nullif(u.cus_eu_cessnum, ''), c.knyvcim_adoszam) adoszam, coalesce(u.cus_name, "
    "c.knyvcim_nev) partner, f.kont_bizszam biz_szam, substr(f.dim2_kont_datum, 1, 10) k_date, f.kont_afaalap "
    "netto from fkv_forgalom f left join konyvelesi_cimek c on c.knyvcim_id = f.dim9_knyvcim_id left join "
    "customer u on u.cus_id = f.cus_id join k_afakodok k on k.k_afakod_id = f.dim10_k_afakod_id where "
    "f.kont_status = 'K' and f.dim32_afatip_id is not null and f.kont_t_k = :s and f.dim2_kont_datum >= :a and "
    "f.dim2_kont_datum < :after and k.kod in (";

QJsonObject vatItemsOfCodes(Database &db, const QString &from, const QString &to, const QString &side,
                            const QString &codes)
{
    return db.executeQuery(QLatin1String(kVatEuItems) + codes + QStringLiteral(") order by 3"),
                           bindList({{"s", side}, {"a", from}, {"after", dayAfterText(to)}}));
}

// The Hungarian EU statement: each partner of the period's EU supplies and acquisitions
// under his EU tax number, with the base of each kind (B goods supplied, C acquired, D
// services supplied, E received), the list a tax office matches against the partners' own.
QString vatEuStatementXml(Database &db, const QString &from, const QString &to)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osszesito_60 idoszak_tol=\"%1\" "
                                 "idoszak_ig=\"%2\">\n")
                      .arg(from.left(10), to.left(10));
    const struct
    {
        const char *kind, *side, *codes;
    } kinds[] = {{"B", "K", "'EUK'"}, {"C", "T", "'EUK'"}, {"D", "K", "'EUSZ'"}, {"E", "T", "'EUSZ'"}};
    for (const auto &k : kinds)
        for (const QJsonObject &r :
             select(db,
                    QStringLiteral("select adoszam, partner, sum(netto) netto from (") + QLatin1String(kVatEuItems) +
                        QLatin1String(k.codes) +
                        QStringLiteral(")) group by adoszam, partner order by adoszam, partner"),
                    {{"s", QLatin1String(k.side)}, {"a", from}, {"after", dayAfterText(to)}}))
            xml += QStringLiteral("  <partner tipus=\"%1\" adoszam=\"%2\" nev=\"%3\" alap=\"%4\"/>\n")
                       .arg(QLatin1String(k.kind), text(r.value("adoszam")).toHtmlEscaped(),
                            text(r.value("partner")).toHtmlEscaped(),
                            QString::number(decimalNumber(r.value("netto")), 'f', 0));
    return xml + QStringLiteral("</osszesito_60>");
}

QJsonObject deleteProportioning(Database &db, const ProcedureCall &)
{
    execute(db, QStringLiteral("delete from aranyosit"));
    return {};
}

QJsonObject insertProportioning(Database &db, const ProcedureCall &call)
{
    const QString side = text(call.value("pvevo_szall")).trimmed().toUpper();
    if (side != u"V" && side != u"S")
        throw DatabaseError(QStringLiteral("ORA-20979: Érvénytelen folyószámla típus: %1").arg(side), -20979);
    execute(db,
            QStringLiteral("insert into aranyosit (id, dim10_k_afakod_id, vevo_szall, dim12_k_jogc_id) values (:id, "
                           ":c, :s, :t)"),
            {{"id", nextKey(db, "ARANYOSIT", "id")},
             {"c", keyOrNull(call.value("pDIM10_K_AFAKOD_ID"))},
             {"s", side},
             {"t", vatTextOrNull(call.value("pdim12_k_jogc_id"))}});
    return {};
}

// accounting.get_aranyos: set 1 the outgoing items of the formula, set 2 the incoming ones,
// set 3 the incoming ones with their VAT proportioned by the quotient (the formula's outgoing
// net over every outgoing net of the period); every row carries the quotient.
QJsonValue proportioning(Database &db, const QJsonObject &doc)
{
    const auto [a, b] = vatPeriod(memberOf(doc, QStringLiteral("dattol")), memberOf(doc, QStringLiteral("datig")));
    const qint64 set = integer(memberOf(doc, QStringLiteral("aranyosit")));
    const QJsonValue site = vatTextOrNull(memberOf(doc, QStringLiteral("telep")));
    const QString items = QStringLiteral(
        "from fkv_forgalom f left join konyvelesi_cimek c on c.knyvcim_id = f.dim9_knyvcim_id left join k_afakodok k "
        "on k.k_afakod_id = f.dim10_k_afakod_id where f.kont_status = 'K' and f.dim2_kont_datum >= :a and "
        "f.dim2_kont_datum < :after and (:s is null or f.dim4_kont_telephely = :s) and "
        "f.dim10_k_afakod_id is not null");
    const QString ofFormula = QStringLiteral(
        " and f.kont_t_k = :tk and exists (select 1 from aranyosit r where r.vevo_szall = :v and (r.dim10_k_afakod_id "
        "is null or r.dim10_k_afakod_id = f.dim10_k_afakod_id) and (r.dim12_k_jogc_id is null or r.dim12_k_jogc_id = "
        "f.dim12_k_jogc_id))");
    const QJsonObject q = firstRow(
        db,
        QStringLiteral("select coalesce(round(sum(case when exists (select 1 from aranyosit r where r.vevo_szall = 'V' "
                       "and (r.dim10_k_afakod_id is null or r.dim10_k_afakod_id = f.dim10_k_afakod_id) and "
                       "(r.dim12_k_jogc_id is null or r.dim12_k_jogc_id = f.dim12_k_jogc_id)) then f.kont_afaalap "
                       "else 0 end) / nullif(sum(f.kont_afaalap), 0), 4), 1) q ") +
            items + QStringLiteral(" and f.kont_t_k = 'K'"),
        {{"a", a}, {"after", dayAfterText(b)}, {"s", site}});
    const double quotient = decimalNumber(q.value("q"));
    const bool outgoing = set == 1;
    return QJsonValue(db.executeQuery(
        QStringLiteral("select f.kont_id, f.kont_bizszam biz_szam, f.t_szlafej_iktatszam ikt_szam, f.kont_afaalap "
                       "netto, round(f.kont_osszeg * :m, 2) afa_ert, f.kont_osszeg eafa_ert, c.knyvcim_nev partner, "
                       "k.k_afakod_erteke afa_szaz, substr(f.dim2_kont_datum, 1, 10) k_date, f.dim4_kont_telephely "
                       "telephely, :q l_hanyados ") +
            items + ofFormula + QStringLiteral(" order by f.dim2_kont_datum, f.kont_id"),
        bindList({{"a", a},
                  {"after", dayAfterText(b)},
                  {"s", site},
                  {"tk", outgoing ? QStringLiteral("K") : QStringLiteral("T")},
                  {"v", outgoing ? QStringLiteral("V") : QStringLiteral("S")},
                  {"m", set == 3 ? quotient : 1.0},
                  {"q", quotient}})));
}

void setupAccountingVat(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("k_afatip_ins"), declaredWrites(), &insertVatType);
    db.registerProcedure(QStringLiteral("k_afatip_upd"), declaredWrites(), &updateVatType);
    db.registerProcedure(QStringLiteral("afatip_item_del"), declaredWrites(), &deleteVatTypeItems);
    db.registerProcedure(QStringLiteral("afatip_item_ins"), declaredWrites(), &insertVatTypeItem);
    db.registerProcedure(QStringLiteral("afa_tip_masol"), declaredWrites(), &copyVatTypes);
    db.registerProcedure(QStringLiteral("k_afatip_dimdel_tip"), declaredWrites(), &deleteFormulaRows);
    db.registerProcedure(QStringLiteral("k_afatip_dim_ins"), declaredWrites(), &insertFormulaRow);
    db.registerProcedure(QStringLiteral("k_afatip_szamol"), declaredWrites(), &computeVat);
    db.registerProcedure(QStringLiteral("k_afatip_szamol_ossz"), declaredWrites(), &computeVatTotals);
    db.registerProcedure(QStringLiteral("k_afatip_szamol_egy"), declaredWrites(), &computeVatItem);
    db.registerProcedure(QStringLiteral("get_last_vatlist_date"), anyUser(AnyUser::Lookup), &lastVatListDate);
    db.registerProcedure(QStringLiteral("aranyosit_del"), declaredWrites(), &deleteProportioning);
    db.registerProcedure(QStringLiteral("aranyosit_ins"), declaredWrites(), &insertProportioning);
    server.registerMethod(QStringLiteral("accounting.get_aranyos"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        return proportioning(db, p.at(0).toObject());
    });
    server.registerMethod(QStringLiteral("accounting.get_vat"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        return vatList(db, p.at(0).toObject());
    });
    server.registerMethod(QStringLiteral("acc_document.get_vat_close"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        return vatListRegister(db, p.at(0).toObject());
    });
    server.registerMethod(QStringLiteral("acc_document.set_vat_datas"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        return closeVatList(db, p.at(0).toObject());
    });
    server.registerMethod(QStringLiteral("acc_document.set_reopenvat_datas"), declaredWrites(),
                          [&db](RpcContext &, const QJsonArray &p) { return reopenVatList(db, p.at(0).toObject()); });
    server.registerMethod(QStringLiteral("acc_document.vat_listrec_delete"), declaredWrites(),
                          [&db](RpcContext &, const QJsonArray &p) { return deleteVatList(db, p.at(0).toObject()); });
    // vat_interface_65.generate_xml(start, end): the VAT return.
    server.registerMethod(QStringLiteral("vat_interface_65.generate_xml"), anyRightOf({"konyvfunc_afalista_fut", "konyvfunc_afalista_zarassal"}), [&db](RpcContext &, const QJsonArray &p) {
        const auto [a, b] = vatPeriod(p.at(0), p.at(1));
        return QJsonValue(vatXmlDocument(db, QStringLiteral("bevallas_65"), a, b));
    });
    // vat_interface_65.get_vat_form_data_M2 / _M2K(start, end): the M-sheet's partners, read
    // from the ledger under the VAT list's rights.
    for (const char *name : {"vat_interface_65.get_vat_form_data_M2", "vat_interface_65.get_vat_form_data_M2K"})
        server.registerMethod(QString::fromLatin1(name), anyRightOf({"konyvfunc_afalista_fut", "konyvfunc_afalista_zarassal"}), [&db](RpcContext &, const QJsonArray &p) {
            const auto [a, b] = vatPeriod(p.at(0), p.at(1));
            return QJsonValue(db.executeQuery(
                QStringLiteral(
                    "select c.knyvcim_adoszam adoszam, c.knyvcim_nev name, substr(f.dim2_kont_datum, 1, 10) "
                    "k_date, "
                    "substr(f.dim2_kont_datum, 1, 10) kiall_dat, t.in_out_flag tip, f.kont_bizszam "
                    "sbiz_szam, "
                    "f.kont_bizszam biz_szam, f.kont_afaalap netto, " QIRO_SIGNED_VAT
                    " vat, t.in_out_flag afa_in_out, "
                    "f.kont_id szamla_id, 0 eloleg, case k.k_afakod_erteke when 5 then " QIRO_SIGNED_VAT
                    " else 0 end "
                    "vat_5, case k.k_afakod_erteke when 18 then " QIRO_SIGNED_VAT " else 0 end vat_18, case "
                    "k.k_afakod_erteke when 27 then " QIRO_SIGNED_VAT
                    " else 0 end vat_27, 0 vat_arany from fkv_forgalom f "
                    "join k_tax_type t on t.tax_type_id = f.dim32_afatip_id left join k_afakodok k on "
                    "k.k_afakod_id "
                    "= f.dim10_k_afakod_id left join konyvelesi_cimek c on c.knyvcim_id = f.dim9_knyvcim_id "
                    "where "
                    "f.kont_status = 'K' and f.dim2_kont_datum >= :a and f.dim2_kont_datum < :after order by 1, "
                    "3"),
                bindList({{"a", a}, {"after", dayAfterText(b)}})));
        });
    // vat_interface_CS.generate_xml(start, end, country, kind): the Czech and Slovak files;
    // for "CZ" kinds 2 and 3 with the number of their items.
    server.registerMethod(QStringLiteral("vat_interface_CS.generate_xml"), anyRightOf({"konyvfunc_afalista_fut", "konyvfunc_afalista_zarassal"}), [&db](RpcContext &, const QJsonArray &p) {
        const auto [a, b] = vatPeriod(p.at(0), p.at(1));
        const QString country = text(p.at(2)).trimmed().toUpper();
        const qint64 kind = integer(p.at(3));
        if ((country != u"CZ" && country != u"SK") || kind < 1 || kind > 3)
            throw DatabaseError(QStringLiteral("ORA-20984: Érvénytelen bevallás: %1 %2").arg(country).arg(kind), -20984);
        const char *roots[] = {"DPHDP3", "DPHKH1", "DPHSHV"};
        const QString xml = vatXmlDocument(db, QString::fromLatin1(roots[kind - 1]), a, b,
                                           QStringLiteral(" stat=\"%1\"").arg(country));
        if (country == u"CZ" && kind > 1)
            return QJsonValue(QJsonObject{{QStringLiteral("items"), xml.count(QStringLiteral("<sor "))},
                                          {QStringLiteral("export_file"), xml}});
        return QJsonValue(xml);
    });
    // accounting.get_vat_60_items: the EU lists of a Hungarian period (B supplies, C
    // acquisitions, D services supplied, E services received).
    server.registerMethod(QStringLiteral("accounting.get_vat_60_items"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const auto [a, b] = vatPeriod(memberOf(doc, QStringLiteral("dattol")), memberOf(doc, QStringLiteral("datig")));
        return QJsonValue(QJsonObject{{QStringLiteral("ITEMS_B"), vatItemsOfCodes(db, a, b, QStringLiteral("K"), QStringLiteral("'EUK'"))},
                                      {QStringLiteral("ITEMS_C"), vatItemsOfCodes(db, a, b, QStringLiteral("T"), QStringLiteral("'EUK'"))},
                                      {QStringLiteral("ITEMS_D"), vatItemsOfCodes(db, a, b, QStringLiteral("K"), QStringLiteral("'EUSZ'"))},
                                      {QStringLiteral("ITEMS_E"), vatItemsOfCodes(db, a, b, QStringLiteral("T"), QStringLiteral("'EUSZ'"))}});
    });
    // accounting.get_vat_tet: the items of the row's invoice (its number on its VAT day).
    server.registerMethod(QStringLiteral("accounting.get_vat_tet"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const auto [a, b] = vatPeriod(memberOf(doc, QStringLiteral("dattol")), memberOf(doc, QStringLiteral("dattol")));
        return QJsonValue(db.executeQuery(
            QStringLiteral("select coalesce(j.k_jogc_megnevezes, f.kont_megjegyzes, f.kont_bizszam) j_nev, "
                           "f.dim12_k_jogc_id, f.kont_afaalap netto, f.kont_osszeg afa_ert from fkv_forgalom f left "
                           "join k_jogcimek j on j.k_jogc_id = f.dim12_k_jogc_id where f.kont_status = 'K' and "
                           "f.kont_bizszam = :n and f.dim2_kont_datum >= :a and f.dim2_kont_datum < :after and "
                           "(:t = 0 or "
                           "f.dim32_afatip_id = :t) order by f.kont_id"),
            bindList({{"n", text(memberOf(doc, QStringLiteral("pbiz_szam")))},
                      {"a", a},
                      {"after", dayAfterText(a)},
                      {"t", integer(memberOf(doc, QStringLiteral("ptax_type_id")))}})));
    });
    // accounting.get_vat_390_xml: the EU list of other countries.
    server.registerMethod(QStringLiteral("accounting.get_vat_390_xml"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const auto [a, b] = vatPeriod(memberOf(doc, QStringLiteral("dattol")), memberOf(doc, QStringLiteral("datig")));
        return QJsonValue(QJsonObject{
            {QStringLiteral("ITEMS_390_IT"), vatItemsOfCodes(db, a, b, QStringLiteral("K"), QStringLiteral("'EUK', 'EUSZ'"))}});
    });
    // accounting.get_vat_26A60_xml: the Hungarian EU statement (the XML), or with a type the
    // Romanian itemised list, whose file the server leaves under "tmp/".
    server.registerMethod(QStringLiteral("accounting.get_vat_26A60_xml"), declaredWrites(), [&db, &server](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const auto [a, b] = vatPeriod(memberOf(doc, QStringLiteral("dattol")), memberOf(doc, QStringLiteral("datig")));
        const QString type = text(memberOf(doc, QStringLiteral("type"))).trimmed().toUpper();
        if (type.isEmpty())
            return QJsonValue(vatEuStatementXml(db, a, b));
        const QString name = QStringLiteral("D394_%1_%2.xml").arg(b.left(7).remove(u'-'), type);
        server.files().write(QStringLiteral("tmp"), name,
                             vatXmlDocument(db, QStringLiteral("declaratie394"), a, b,
                                            QStringLiteral(" tip=\"%1\"").arg(type))
                                 .toUtf8());
        return QJsonValue(QJsonObject{{QStringLiteral("GEN_XML_FILE_NAME"), name},
                                      {QStringLiteral("ITEMS_394"), vatItemsOfCodes(db, a, b, QStringLiteral("K"),
                                                                                     QStringLiteral("'27', '18', '5'"))}});
    });
    // The lists and returns only read the books: they run beside the writer.
    for (const char *list : {"accounting.get_aranyos", "accounting.get_vat", "acc_document.get_vat_close",
                             "vat_interface_65.generate_xml", "vat_interface_65.get_vat_form_data_M2",
                             "vat_interface_65.get_vat_form_data_M2K", "vat_interface_CS.generate_xml",
                             "accounting.get_vat_60_items", "accounting.get_vat_tet", "accounting.get_vat_390_xml"})
        server.serveOnReaders(QString::fromLatin1(list));
    const RightNeed types{{QStringLiteral("konyvfunc_afa_tipus_edit")}};
    const RightNeed formulas{{QStringLiteral("konyvfunc_afa_tip_keplet_edit")}};
    const RightNeed close{{QStringLiteral("konyvfunc_afalista_zarassal")}};
    // A VAT period is closed or reopened from the VAT list, and from the close-date window.
    const RightNeed closeOrReopen{
        {QStringLiteral("konyvfunc_afalista_zarassal"), QStringLiteral("konyvfunc_zaras_datum_edit")}};
    const RightNeed lists{{QStringLiteral("konyvfunc_afalista_fut"), QStringLiteral("konyvfunc_afalista_zarassal")}};
    requireRightsFor(db, {{"k_afatip_ins", types},
                          {"k_afatip_upd", types},
                          {"afatip_item_del", types},
                          {"afatip_item_ins", types},
                          {"afa_tip_masol", types},
                          {"k_afatip_dimdel_tip", formulas},
                          {"k_afatip_dim_ins", formulas},
                          {"k_afatip_szamol", formulas},
                          {"k_afatip_szamol_ossz", lists},
                          {"k_afatip_szamol_egy", lists},
                          {"acc_document.set_vat_datas", closeOrReopen},
                          {"acc_document.set_reopenvat_datas", closeOrReopen},
                          {"acc_document.vat_listrec_delete", close},
                          {"aranyosit_del", formulas},
                          {"aranyosit_ins", formulas},
                          // The VAT lists are read with their window's right.
                          {"accounting.get_aranyos", lists},
                          {"accounting.get_vat", lists},
                          {"acc_document.get_vat_close", lists},
                          {"accounting.get_vat_60_items", lists},
                          {"accounting.get_vat_tet", lists},
                          {"accounting.get_vat_390_xml", lists},
                          {"accounting.get_vat_26A60_xml", lists}});
}

} // namespace

const AreaRegistration accountingVatArea("accounting_vat", &setupAccountingVat);

} // namespace qiro::server
#undef QIRO_SIGNED_VAT
