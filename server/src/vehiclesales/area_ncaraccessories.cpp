// The accessories of a new-vehicle deal on the reference server: one written new (from
// the price list or typed freely) or changed. An accessory whose work order is closed
// (state 12) keeps everything: its change is refused with -20010.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// The minus sign of the code doubles as the hyphen of the message: -20900 gives "ORA-20900: ...".
// Callers must therefore pass the code as a negative number. It also travels as a number in the
// error itself.
DatabaseError naRefusal(int code, const QString &what)
{
    return DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(what), code);
}

// The accessory's codes and amounts, checked alike for a new and a changed one.
void naCheck(Database &db, const ProcedureCall &call)
{
    // The deal's id is compared as text on both sides, hence the trim here and the cast in the
    // query.
    const QString deal = text(call.value("pbasic_data_id")).trimmed();
    if (firstRow(db, QStringLiteral("select 1 x from vehicle_order where cast(basic_data_id as text) = :b"), {{"b", deal}})
            .isEmpty())
        throw naRefusal(-20900, QStringLiteral("Nincs ilyen jármű: {%1}").arg(deal));
    // A null tax id equals no row in SQL, so a code that was not given and one that does not exist
    // end in the same refusal.
    if (firstRow(db, QStringLiteral("select 1 x from taxcode where tax_id = :t"), {{"t", call.value("ptax_id")}}).isEmpty())
        throw naRefusal(-20900, QStringLiteral("Az ÁFA kód kötelező."));
    // The kind is compared as text and ends up in chk_szamlara. An empty kind is refused like an
    // unknown one.
    const QString type = text(call.value("ptype_id"));
    if (type != u"1" && type != u"2" && type != u"3")
        throw naRefusal(-20900, QStringLiteral("Ismeretlen tartozék típus: {%1}").arg(type));
}

// The column knows two states, null and "y". What the text says does not matter, only whether
// there is one.
QJsonValue naFlag(const ProcedureCall &call, const char *name)
{
    return text(call.value(name)).isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y"));
}

QJsonObject naInsert(Database &db, const ProcedureCall &call)
{
    // All checks come before the key is taken and the row written, so a refusal leaves the table
    // as it was.
    naCheck(db, call);
    const QString name = text(call.value("pname")).trimmed();
    if (name.isEmpty())
        throw naRefusal(-20900, QStringLiteral("A tartozék megnevezése kötelező."));
    const qint64 id = nextKey(db, "ncar_tartozek", "tartozek_id");
    // ksh_number is looked up from the chosen ksh_id and not taken from the caller; without a
    // ksh_id the subselect finds nothing and both stay null. stat_id starts as null, so a new
    // accessory is open to changes.
    execute(db,
            QStringLiteral("insert into ncar_tartozek (tartozek_id, fcj_id, basic_data_id, fcj_name, chk_szamlara, "
                           "stat_id, sell_price_ne, sell_price_br, ksh_id, ksh_number, sell_tax_id, no_wkf_job, "
                           "sell_currency_id, sell_currency_rate) values (:id, :f, :b, :n, :t, null, :ne, :br, :k, "
                           "(select ksh_number from ksh_number where ksh_id = :k), :tax, :nj, :cur, :rate)"),
            {{"id", id},
             {"f", keyOrNull(call.value("pfcj_id"))},
             {"b", text(call.value("pbasic_data_id"))},
             {"n", name},
             {"t", text(call.value("ptype_id"))},
             {"ne", call.value("pprice_net")},
             {"br", call.value("pprice_gross")},
             {"k", keyOrNull(call.value("pksh_id"))},
             {"tax", call.value("ptax_id")},
             {"nj", naFlag(call, "pno_wkf_job")},
             {"cur", keyOrNull(call.value("pcurrency_id"))},
             {"rate", call.value("pcurrency_rate")}});
    return {{QStringLiteral("pid"), id}};
}

// The name, the fcj_id and the deal of the row stay as they were inserted. The caller must still
// send pbasic_data_id, because naCheck looks for that deal.
QJsonObject naUpdate(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    const QJsonObject row = firstRow(db, QStringLiteral("select stat_id from ncar_tartozek where tartozek_id = :id"),
                                     {{"id", id}});
    if (row.isEmpty())
        throw naRefusal(-20900, QStringLiteral("A tartozék nem létezik."));
    // The state is tested before naCheck, so a closed accessory answers -20010 even when the
    // values sent are wrong too.
    if (integer(row.value(QStringLiteral("stat_id"))) == 12)
        throw naRefusal(-20010, QStringLiteral("A tartozék munkalapja lezárt."));
    naCheck(db, call);
    // As in naInsert, ksh_number is read again from the new ksh_id, which keeps the pair in step;
    // clearing the id clears the number.
    execute(db,
            QStringLiteral("update ncar_tartozek set chk_szamlara = :t, sell_price_ne = :ne, sell_price_br = :br, "
                           "ksh_id = :k, ksh_number = (select ksh_number from ksh_number where ksh_id = :k), "
                           "sell_tax_id = :tax, no_wkf_job = :nj, sell_currency_id = :cur, sell_currency_rate = :rate "
                           "where tartozek_id = :id"),
            {{"id", id},
             {"t", text(call.value("ptype_id"))},
             {"ne", call.value("pprice_net")},
             {"br", call.value("pprice_gross")},
             {"k", keyOrNull(call.value("pksh_id"))},
             {"tax", call.value("ptax_id")},
             {"nj", naFlag(call, "pno_wkf_job")},
             {"cur", keyOrNull(call.value("pcurrency_id"))},
             {"rate", call.value("pcurrency_rate")}});
    return {};
}

void setupNcarAccessories(AppServer &server)
{
    // Inserting and updating are registered with the same pair of rights, so whoever may add an
    // accessory may also change one.
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("NCAR_ACCESSORIES_PCK.INSERT_NCAR_ACCESSORIES"),
                         anyRightOf({"ncar_func_order_edit", "ncar_func_bid_create"}), &naInsert);
    db.registerProcedure(QStringLiteral("NCAR_ACCESSORIES_PCK.UPDATE_NCAR_ACCESSORIES"),
                         anyRightOf({"ncar_func_order_edit", "ncar_func_bid_create"}), &naUpdate);
}

} // namespace

// Constructing this constant during static initialisation hands over the setup function under its
// area name; nothing else in the code here calls it.
const AreaRegistration ncarAccessoriesArea("ncaraccessories", &setupNcarAccessories);

} // namespace qiro::server
