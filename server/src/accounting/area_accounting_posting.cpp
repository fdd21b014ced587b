// The posting procedures of the accounting tray: a new posting line and the change of one
// (on the turnover table or its temporary twin for documents still in the temporary
// tray), the server time, the customer-account side of an item's pre-postings, whether a
// document still needs posting, the vehicle check of an invoice item and the check of a
// temporary document's booked copy. Only a live accounting user posts; a booked line is
// not changed.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "clientreach.h"
#include "compatfunctions.h"
#include "database.h"
#include "filestore.h"
#include "ledgerlines.h"
#include "serverclock.h"
#include "servererror.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <tuple>

namespace qiro::server {

namespace {

// The columns a new posting line takes, by the parameter that carries each.
struct PostingColumn
{
    const char *param, *column;
};
const PostingColumn kPostingColumns[] = {
    {"pKONT_BIZSZAM", "kont_bizszam"},
    {"pDIM2_KONT_DATUM", "dim2_kont_datum"},
    {"pFKV_ID", "fkv_id"},
    {"pDIM1_KONT_FKV_SZAM", "dim1_kont_fkv_szam"},
    {"PIKTAT", "t_szlafej_iktatszam"},
    {"pKONT_T_K", "kont_t_k"},
    {"pKONT_OSSZEG", "kont_osszeg"},
    {"pKONT_MEGJEGYZES", "kont_megjegyzes"},
    {"pVARIABLE_SYMBOL", "variable_symbol"},
    {"pcurr_value", "curr_value"},
    {"piso_code", "iso_code"},
    {"pKONT_KONTIRDAT", "kont_kontirdat"},
    {"pBIZONYLATTIPUS", "bizonylattipus"},
    {"pT_BANKFEJ_ID", "t_bankfej_id"},
    {"pT_BTORZS_ID", "t_btorzs_id"},
    {"pT_EGYEBFEJ_ID", "t_egyebfej_id"},
    {"pT_ETORZS_ID", "t_etorzs_id"},
    {"pT_BEFEJ_ID", "t_befej_id"},
    {"pT_BETORZ_ID", "t_betorz_id"},
    {"pT_PTARFEJ_ID", "t_ptarfej_id"},
    {"pT_PTORZS_ID", "t_ptorzs_id"},
    {"pT_SZLAFEJ_ID", "t_szlafej_id"},
    {"pT_SZTORZS_ID", "t_sztorzs_id"},
    {"pT_SEGYEBFEJ_ID", "k_vegyes_fejid"},
    {"pT_SETORZS_ID", "k_vegyes_torzsid"},
    {"pK_UGYI_ID_KONTIROZO", "k_ugyi_id_kontirozo"},
    {"pkont_afaalap", "kont_afaalap"},
    {"pkont_valuta1", "kont_valuta1"},
    {"pkont_valuta2", "kont_valuta2"},
    {"pkont_arfolyam1", "kont_arfolyam1"},
    {"pkont_arfolyam2", "kont_arfolyam2"},
    {"pkont_teljdat", "kont_teljdat"},
    {"pkont_kialldat", "kont_kialldat"},
    {"pkont_fizhatdat", "kont_fizhatdat"},
    {"pkont_beerkdat", "kont_beerkdat"},
    {"pkont_iktatdat", "kont_iktatdat"},
    {"pkont_afadat", "kont_afadat"},
    {"pdim3_k_ktg_id", "dim3_k_ktg_id"},
    {"pdim4_kont_telephely", "dim4_kont_telephely"},
    {"pdim5_ktgfunkcio", "dim5_ktgfunkcio"},
    {"pdim6_ugylet", "dim6_ugylet"},
    {"pdim7_k_ugyi_id", "dim7_k_ugyi_id"},
    {"pdim8_ugynok", "dim8_ugynok"},
    {"pdim9_knyvcim_id", "dim9_knyvcim_id"},
    {"pdim10_k_afakod_id", "dim10_k_afakod_id"},
    {"pdim11_k_ugyftip_id", "dim11_k_ugyftip_id"},
    {"pdim12_k_jogc_id", "dim12_k_jogc_id"},
    {"pdim14_k_gkmarka_id", "dim14_k_gkmarka_id"},
    {"pdim15_k_dolgtip_id", "dim15_k_dolgtip_id"},
    {"pdim16_k_cikkcs_id", "dim16_k_cikkcs_id"},
    {"pdim17_k_keszltip_id", "dim17_k_keszltip_id"},
    {"pdim18_xxx", "dim18_xxx"},
    {"pk_gkkiv_id", "k_gkkiv_id"},
    {"pt_gk_alvazszam", "t_gk_alvazszam"},
    {"pk_ugyltip_id", "k_ugyltip_id"},
    {"pdim_19", "dim_19"},
    {"pdim_20", "dim_20"},
    {"pdim_21", "dim_21"},
    {"pdim_22", "dim_22"},
    {"pdim23", "dim23"},
    {"pdim24", "dim24"},
    {"pdim25", "dim25"},
    {"pdim26", "dim26"},
    {"pordernumber", "ordernumber"},
    {"pdim30", "dim30_main_gk_marka"},
    {"pdim31", "dim31_ktg_telephely"},
    {"pdim32", "dim32_afatip_id"},
    {"pdim33", "dim33_inv_type_id"},
    {"pbeki_tipus", "beki_tipus"},
};

const char *turnoverTable(bool temporary)
{
    return temporary ? "tmp_fkv_forgalom" : "fkv_forgalom";
}

// The live accounting user of the caller; a refusal for anyone else.
qint64 requireAccountingUser(Database &db, const ProcedureCall &call)
{
    noteRightAsked();
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select k.k_ugyi_id id from k_ugyintezok k join users u on "
                                "u.username = k.login_name where u.user_id = :u and "
                                "k.deleted is null"),
                 {{"u", call.userId}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: %1: the user is no accounting user").arg(call.name),
                            -20001);
    return integer(row.value(QStringLiteral("id")));
}

void requireSide(const ProcedureCall &call)
{
    const QString side = text(call.value("pKONT_T_K")).trimmed().toUpper();
    if (side != QLatin1String("T") && side != QLatin1String("K"))
        throw DatabaseError(QStringLiteral("ORA-20002: %1: the side must be T or K").arg(call.name), -20002);
}

void requireAccount(Database &db, const ProcedureCall &call)
{
    if (select(db, QStringLiteral("select 1 from fokonyvi_karton where fkv_id = :f"),
               {{"f", call.value("pFKV_ID")}})
            .isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-02291: %1: no ledger account %2").arg(call.name, text(call.value("pFKV_ID"))),
            -2291);
}

// The amounts of a posting line: finite numbers in the decimals of the books and of the
// line's currency.
void requireAmounts(Database &db, const ProcedureCall &call)
{
    checkedMoney(call.value("pKONT_OSSZEG"), call.name, MoneySign::Any, 2, true);
    checkedMoney(call.value("pkont_afaalap"), call.name);
    checkedMoney(call.value("pcurr_value"), call.name, MoneySign::Any,
                 currencyDecimals(db, call.value("piso_code")));
}

QJsonObject insertPosting(Database &db, const ProcedureCall &call, bool temporary)
{
    // The poster is the caller, whatever the call names.
    const qint64 poster = requireAccountingUser(db, call);
    requireSide(call);
    requireAccount(db, call);
    requireAmounts(db, call);
    refuseClosedDay(db, call.value("pDIM2_KONT_DATUM"));
    refuseClosedDay(db, call.value("pkont_afadat"), CloseScope::Vat);
    QJsonObject line{{QStringLiteral("kont_status"), QStringLiteral("N")},
                     {QStringLiteral("k_ugyi_id_kontirozo"), poster}};
    for (const PostingColumn &c : kPostingColumns) {
        const ProcedureParam *p = call.find(QLatin1String(c.param));
        if (!p || QLatin1String(c.column) == QLatin1String("k_ugyi_id_kontirozo"))
            continue;
        QJsonValue v = call.value(c.param);
        if (QLatin1String(c.column) == QLatin1String("kont_t_k"))
            v = text(v).trimmed().toUpper();
        line.insert(QLatin1String(c.column), v.isUndefined() ? QJsonValue() : v);
    }
    const qint64 id = WriteLedgerLine(db, temporary ? LedgerLines::Staging : LedgerLines::Books, line);
    return QJsonObject{{QStringLiteral("pID"), id}};
}

QJsonObject updatePosting(Database &db, const ProcedureCall &call, bool temporary)
{
    requireAccountingUser(db, call);
    requireSide(call);
    requireAccount(db, call);
    requireAmounts(db, call);
    const QString table = QLatin1String(turnoverTable(temporary));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select kont_status, dim2_kont_datum from %1 where kont_id = :k").arg(table),
        {{"k", call.value("pKONT_ID")}});
    if (row.isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name, text(call.value("pKONT_ID"))),
            -1403);
    const QString status = text(row.value(QStringLiteral("kont_status")));
    if (status == QLatin1String("K") || status == QLatin1String("A"))
        throw DatabaseError(
            QStringLiteral("ORA-20003: %1: a booked posting line is not changed").arg(call.name), -20003);
    // Neither a line of a closed period is changed nor one moved into it.
    refuseClosedDay(db, row.value(QStringLiteral("dim2_kont_datum")));
    refuseClosedDay(db, call.value("pdim2_kont_datum"));
    QString sql =
        QStringLiteral("update %1 set fkv_id = :f, dim1_kont_fkv_szam = :a, kont_t_k = upper(:s), "
                       "kont_osszeg = :o, kont_megjegyzes = :m, variable_symbol = :v, kont_kontirdat = :d, "
                       "dim2_kont_datum = :bd, kont_afaalap = :va, curr_value = :cv")
            .arg(table);
    if (call.find(QStringLiteral("piso_code")))
        sql += QStringLiteral(", iso_code = :iso");
    sql += QStringLiteral(" where kont_id = :k");
    execute(db, sql,
            {{"f", call.value("pFKV_ID")},
             {"a", call.value("pDIM1_KONT_FKV_SZAM")},
             {"s", call.value("pKONT_T_K")},
             {"o", call.value("pKONT_OSSZEG")},
             {"m", call.value("pKONT_MEGJEGYZES")},
             {"v", call.value("pVARIABLE_SYMBOL")},
             {"d", call.value("pKONT_KONTIRDAT")},
             {"bd", call.value("pdim2_kont_datum")},
             {"va", call.value("pkont_afaalap")},
             {"cv", call.value("pcurr_value")},
             {"iso", call.value("piso_code")},
             {"k", call.value("pKONT_ID")}});
    return {};
}

// The tray tables of a kind letter: head table, head key, item table, item key.
struct PostingTrayKind
{
    const char *letter, *head, *headKey, *item, *itemKey;
};
const PostingTrayKind kPostingTray[] = {
    {"S", "talca_szamla_fej", "t_szlafej_id", "talca_szamla_torzs", "t_sztorzs_id"},
    {"P", "talca_penztar_fej", "t_ptarfej_id", "talca_penztar_torzs", "t_ptorzs_id"},
    {"B", "talca_bank_fej", "t_bankfej_id", "talca_bank_torzs", "t_btorzs_id"},
    {"L", "talca_belsobiz_fej", "t_befej_id", "talca_belsobiz_torzs", "t_betorz_id"},
    {"E", "talca_egyeb_fej", "t_egyebfej_id", "talca_egyeb_torzs", "t_etorzs_id"}};

const PostingTrayKind *postingTrayKind(const QJsonValue &letter)
{
    const QString k = text(letter).trimmed().toUpper();
    for (const PostingTrayKind &t : kPostingTray) {
        if (k == QLatin1String(t.letter))
            return &t;
    }
    return nullptr;
}

// The customer-account side of an item's postings: the highest of "VT", "VK", "ST",
// "SK" over its lines on customer or supplier accounts (a negative amount turns the side
// round); empty when none.
QJsonObject itemCustomerSide(Database &db, const ProcedureCall &call)
{
    const PostingTrayKind *k = postingTrayKind(call.value("pbiztipus"));
    if (!k)
        return QJsonObject{{QStringLiteral("pfoly_type"), QJsonValue::Null}};
    const bool temporary = text(call.value("ptmp")).trimmed().toUpper() == QLatin1String("Y");
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select max(k.fkv_folyoszamlas || case when (f.kont_osszeg >= 0 and f.kont_t_k = 'T') or "
            "(f.kont_osszeg < 0 and f.kont_t_k = 'K') then 'T' else 'K' end) t from %1 f join "
            "fokonyvi_karton k on k.fkv_id = f.fkv_id where f.%2 = :i and k.fkv_folyoszamlas in ('V', 'S') "
            "and f.ki_javit is null and f.kit_javit is null")
            .arg(QLatin1String(turnoverTable(temporary)), QLatin1String(k->itemKey)),
        {{"i", call.value("pbizid")}});
    return QJsonObject{{QStringLiteral("pfoly_type"), row.value(QStringLiteral("t"))}};
}

// 1 while a tray document is not booked yet, else 0; an unknown document 0.
QJsonObject needsPosting(Database &db, const ProcedureCall &call)
{
    const PostingTrayKind *k = postingTrayKind(call.value("PBIZTIPUS"));
    if (!k)
        return QJsonObject{{QStringLiteral("POUT"), 0}};
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral(
                     "select count(*) n from %1 where %2 = :i and nvl(trim(t_biz_all_azonosito), 'N') <> 'K'")
                     .arg(QLatin1String(k->head), QLatin1String(k->headKey)),
                 {{"i", call.value("PBIZID")}});
    return QJsonObject{{QStringLiteral("POUT"), integer(row.value(QStringLiteral("n"))) > 0 ? 1 : 0}};
}

// The number of vehicle cards of the identification number (the site's external car id
// is no column of the demo's cards).
QJsonObject validVin(Database &db, const ProcedureCall &call)
{
    const QString vin = text(call.value("palvazszam")).trimmed();
    if (vin.isEmpty())
        return QJsonObject{{QStringLiteral("result"), 0}};
    const QJsonObject row = firstRow(
        db, QStringLiteral("select count(*) n from t_gk_karton where t_gk_alvazszam = :v"), {{"v", vin}});
    return QJsonObject{{QStringLiteral("result"), integer(row.value(QStringLiteral("n")))}};
}

// 0 while the temporary document has no booked copy in the tray proper, 1 when it has.
// The items of a received invoice whose VAT code or amount differs from the booked copy's,
// or that one of the two copies lacks: one line each.
QStringList vatDifferencesOf(Database &db, const QString &id)
{
    QStringList out;
    const QString sql = QStringLiteral(
        "select a.t_sztorzs_id item, a.k_afakod_id code, a.fkv_osszeg amount, b.t_sztorzs_id other_item, "
        "b.k_afakod_id other_code, b.fkv_osszeg other_amount from %1 a left join %2 b on b.t_sztorzs_id = a.t_sztorzs_id and "
        "b.t_szlafej_id = :id where a.t_szlafej_id = :id and (b.t_sztorzs_id is null or nvl(a.k_afakod_id, -1) <> "
        "nvl(b.k_afakod_id, -1) or abs(nvl(a.fkv_osszeg, 0) - nvl(b.fkv_osszeg, 0)) >= 0.005) order by 1");
    for (const auto &[from, to, label] :
         {std::tuple{"tmp_talca_szamla_torzs", "talca_szamla_torzs", "Érkezett"},
          std::tuple{"talca_szamla_torzs", "tmp_talca_szamla_torzs", "Könyvelt"}}) {
        for (const QJsonObject &r :
             select(db, sql.arg(QLatin1String(from), QLatin1String(to)), {{"id", id}})) {
            // Both copies of a differing item are met twice: the received side says it.
            if (QLatin1String(label) == QLatin1String("Könyvelt") && !text(r.value(QStringLiteral("other_item"))).isEmpty())
                continue;
            out << QStringLiteral("%1 %2: ÁFA %3 / %4 <> %5 / %6")
                       .arg(QString::fromUtf8(label), text(r.value(QStringLiteral("item"))),
                            text(r.value(QStringLiteral("code"))), text(r.value(QStringLiteral("amount"))),
                            text(r.value(QStringLiteral("other_code"))), text(r.value(QStringLiteral("other_amount"))));
        }
    }
    return out;
}

QJsonObject checkTemporaryBooked(Database &db, const ProcedureCall &call)
{
    const PostingTrayKind *k = postingTrayKind(call.value("pbiz_type"));
    if (!k)
        throw DatabaseError(QStringLiteral("ORA-20004: CHK_TMP_KONYVELT_BIZ: unknown kind %1")
                                .arg(text(call.value("pbiz_type"))),
                            -20004);
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select count(*) n from %1 where %2 in (:a, :b) and nvl(trim(t_biz_all_azonosito), 'N') = 'K'")
            .arg(QLatin1String(k->head), QLatin1String(k->headKey)),
        {{"a", call.value("pbiz_id")}, {"b", call.value("ptbiz_id")}});
    // wdb2: the VAT data of a received invoice whose booked copy is in the books differ
    // from that copy's (items missing on either side, or another VAT code or amount).
    const bool booked = integer(row.value(QStringLiteral("n"))) > 0;
    const qint64 vatDifferences =
        booked && QLatin1String(k->letter) == QLatin1String("S")
            ? static_cast<qint64>(vatDifferencesOf(db, text(call.value("pbiz_id"))).size())
            : 0;
    return QJsonObject{{QStringLiteral("result"), booked ? 1 : 0}, {QStringLiteral("wdb2"), vatDifferences}};
}

// accounting.vat_compare(document id, server file, 1, description): true when the received
// invoice's VAT data match its booked copy's; otherwise the differences, one a line, go
// to the server file (below expimp/vat/) and the answer is false.
QJsonValue compareVat(AppServer &server, Database &db, const QJsonArray &p)
{
    const QString id = text(p.at(0));
    const QString file = text(p.at(1));
    // A document number may hold slashes: the file then lies in folders below expimp/vat/.
    static const QRegularExpression plain(
        QStringLiteral("^expimp/vat/[A-Za-z0-9_.\\-]+(/[A-Za-z0-9_.\\-]+)*$"));
    if (!plain.match(file).hasMatch() || file.contains(QStringLiteral("..")))
        throw DatabaseError(QStringLiteral("ORA-20001: vat_compare: the file is not below expimp/vat/"),
                            -20001);
    const QStringList differences = vatDifferencesOf(db, id);
    if (differences.isEmpty())
        return QJsonValue(true);
    const QString content = text(p.at(3)) + u'\n' + differences.join(u'\n') + u'\n';
    server.files().write(QStringLiteral("expimp/vat"), file.mid(QStringLiteral("expimp/vat/").size()), content.toUtf8());
    return QJsonValue(false);
}

// valid_afa_id(code, date): 'y' for a live VAT code whose validity holds the date.
void validVatCode(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT CASE WHEN count(*) > 0 THEN 'y' ELSE 'n' END FROM k_afakodok WHERE k_afakod_id = ?1 "
                 "AND status = 'E' AND (valid_date_from IS NULL OR date(valid_date_from) <= date(?2)) "
                 "AND (valid_date_to IS NULL OR date(valid_date_to) >= date(?2))",
                 {argText(v[0]), argText(v[1])});
}

void setupAccountingPosting(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("accounting.vat_compare"), needs(RightNeed{bookingRights(true)}),
                          [&server, &db](RpcContext &, const QJsonArray &p) { return compareVat(server, db, p); });
    registerSqlFunction(db.handle(), "VALID_AFA_ID", 2, SQLITE_UTF8, nullptr, validVatCode);
    db.registerProcedure(QStringLiteral("fkv_forgalom_new_ins"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return insertPosting(d, c, false); });
    db.registerProcedure(QStringLiteral("tmp_fkv_forgalom_new_ins"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return insertPosting(d, c, true); });
    db.registerProcedure(QStringLiteral("fkv_forgalom_upd"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return updatePosting(d, c, false); });
    db.registerProcedure(QStringLiteral("tmp_fkv_forgalom_upd"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return updatePosting(d, c, true); });
    // The accounting user's register row says who posts; the right of a posting window says
    // that he may.
    const RightNeed booked{bookingRights(false)};
    const RightNeed staged{bookingRights(true)};
    requireRightsFor(db, {{"fkv_forgalom_new_ins", booked},
                          {"tmp_fkv_forgalom_new_ins", staged},
                          {"fkv_forgalom_upd", booked},
                          {"tmp_fkv_forgalom_upd", staged}});
    db.registerProcedure(QStringLiteral("GET_DATETIME"), anyUser(AnyUser::Lookup), [](Database &, const ProcedureCall &) {
        return QJsonObject{{QStringLiteral("pDate"), ServerNowText()}};
    });
    db.registerProcedure(QStringLiteral("get_kont_foly_type"), anyUser(AnyUser::Lookup), &itemCustomerSide);
    db.registerProcedure(QStringLiteral("KELL_E_KONTIR"), anyUser(AnyUser::Lookup, "whether a document waits on its tray"), &needsPosting);
    db.registerProcedure(QStringLiteral("VALID_GK_VIN"), anyUser(AnyUser::Lookup), &validVin);
    db.registerProcedure(QStringLiteral("CHK_TMP_KONYVELT_BIZ"), anyUser(AnyUser::Lookup, "whether a tray document is booked, and how many of its VAT lines differ"), &checkTemporaryBooked);
}

const AreaRegistration accountingPostingArea("accounting_posting", &setupAccountingPosting);

} // namespace

} // namespace qiro::server
