// The cash desk register's writers: a desk with its names per language, its currency, its
// receipt and payment prefixes (of the cash desk prefix group, each on one desk only), its
// site, make, print type and cash register flags. The currency of a desk with documents
// stays as it is.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Takes the code with its sign: -20001 and a message become "ORA-20001: message", the hyphen
// coming from the minus. The message is put in last, so a percent sign inside it is not taken for
// a placeholder. As it does not return, callers go on after it without an else.
[[noreturn]] void cdRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// The prefix of the cash desk group for the direction (1 receipt, 2 payment) by its value;
// null for an empty value.
QJsonValue cdPrefix(Database &db, const QString &value, int inOut, qint64 desk)
{
    // A desk may go without a prefix. Blanks alone count as empty, and the null returned here
    // clears the column in the update of cdWrite.
    if (value.trimmed().isEmpty())
        return QJsonValue();
    // The direction is part of the search, so a payment prefix typed into the receipt field is
    // refused as unknown rather than accepted.
    const QJsonObject prefix =
        firstRow(db,
                 QStringLiteral("select prefix_id from prefix where prefix_value = :v and "
                                "prefix_group_id = 19 and in_out = :io and deleted is null"),
                 {{"v", value.trimmed()}, {"io", inOut}});
    if (prefix.isEmpty())
        cdRefuse(-20001, QStringLiteral("Nincs ilyen pénztár prefix: %1").arg(value));
    const qint64 id = integer(prefix.value(QStringLiteral("prefix_id")));
    // Both columns are searched, since a prefix that is the receipt prefix of one desk may not be
    // the payment prefix of another either. The desk being saved is left out, or saving it
    // unchanged would clash with itself. A desk marked deleted does not hold its prefixes.
    if (!firstRow(db,
                  QStringLiteral("select ptar_id from ptar_rogz where ptar_id <> :d and deleted is null and "
                                 "(prefix_in = :p or prefix_out = :p)"),
                  {{"d", desk}, {"p", id}})
             .isEmpty())
        cdRefuse(-20888, QStringLiteral("A(z) %1 prefixet másik pénztár használja").arg(value));
    return id;
}

// Serves both the insert and the update. The checks come first and write nothing; then an insert
// makes a bare row, and the update that follows fills in the remaining columns for both cases, so
// a new column belongs in that update.
QJsonObject cdWrite(Database &db, const ProcedureCall &call, bool insert)
{
    if (!userHasRight(db, call.userId, QStringLiteral("penzt_torzs_karb")))
        cdRefuse(-20900, QStringLiteral("Nincs joga a pénztárhelyek karbantartásához"));
    // With this flag set, new desks and changes to existing ones are both refused, even for a user
    // who has the upkeep right.
    if (!firstRow(db, QStringLiteral("select 1 x from system_params where code = 'torzsek_konyvelesbol' and "
                                     "upper(flag) = 'Y'"))
             .isEmpty())
        cdRefuse(-20900, QStringLiteral("A törzsadatokat a könyvelő program kezeli"));
    // A new desk counts as 0 until its key is drawn below; cdPrefix is called with that 0, as
    // there is no row of its own to leave out yet.
    qint64 desk = insert ? 0 : integer(call.value("pid"));
    const QString name = text(call.value("pdescription")).trimmed();
    if (name.isEmpty())
        cdRefuse(-20001, QStringLiteral("A pénztár neve kötelező"));
    const bool currencyDesk =
        text(call.value("pdev_tip")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    // A desk marked as a currency desk must name its currency. Without the mark a missing one is
    // filled with the default currency, while one that was sent is kept.
    qint64 currency = integer(call.value("pdeviza"));
    if (currencyDesk && currency <= 0)
        cdRefuse(-20001, QStringLiteral("A devizanem kötelező"));
    if (currency <= 0)
        currency = integer(
            firstRow(db, QStringLiteral("select def_currency c from dual")).value(QStringLiteral("c")));
    const qint64 site = integer(call.value("psite_id"));
    if (site <= 0)
        cdRefuse(-20001, QStringLiteral("A telephely kötelező"));
    // A desk is kept by the users of its site: made at, and moved from and to, the user's sites.
    requireSite(db, call.userId, site);
    if (!insert) {
        const QJsonObject old =
            firstRow(db, QStringLiteral("select deviza, site_id from ptar_rogz where ptar_id = :d"), {{"d", desk}});
        if (old.isEmpty())
            cdRefuse(-20001, QStringLiteral("Nincs ilyen pénztár: %1").arg(desk));
        // The new site was checked above; the old one is checked too, or a user could pull over a
        // desk from a site that is not theirs.
        requireSite(db, call.userId, integer(old.value(QStringLiteral("site_id"))));
        // One document is enough, closed or not, to fix the desk's currency and site, because the
        // amounts already written are in that currency.
        const bool inUse =
            !firstRow(db, QStringLiteral("select 1 x from cash_doc_cache where ptar_id = :d limit 1"), {{"d", desk}})
                 .isEmpty();
        // The comparison uses the currency after the default was filled in. If the default is 1
        // and a desk with documents is kept in 2, a save that sends no currency and no currency
        // mark ends up with 1 and is refused.
        if (inUse && integer(old.value(QStringLiteral("deviza"))) != currency)
            cdRefuse(-20001, QStringLiteral("Bizonylattal rendelkező pénztár devizaneme nem változtatható"));
        if (inUse && integer(old.value(QStringLiteral("site_id"))) != site)
            cdRefuse(-20001, QStringLiteral("Bizonylattal rendelkező pénztár telephelye nem változtatható"));
    }
    // Both prefixes are looked up before the savepoint, so an unknown or occupied one stops the
    // save before a row is written.
    const QJsonValue in = cdPrefix(db, text(call.value("pprefix_in")), 1, desk);
    const QJsonValue out = cdPrefix(db, text(call.value("pprefix_out")), 2, desk);
    const qint64 lang = integer(call.value("plang")) > 0 ? integer(call.value("plang")) : 1;
    // The lambda captures by reference: the key drawn inside it is the one the later statements
    // use and the one returned after the savepoint.
    inSavepoint(db, QStringLiteral("ptar_rogz_write"), [&] {
        if (insert) {
            desk = nextKey(db, "ptar_rogz", "ptar_id");
            // The name goes in here whatever the language, so a desk first entered in language 2
            // still has a ptar_nev; the update below would leave it unset.
            execute(db,
                    QStringLiteral(
                        "insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id) values (:d, :n, :c, :s)"),
                    {{"d", desk}, {"n", name}, {"c", currency}, {"s", site}});
            // Gives the desk a row for each print type, in the order of the type ids: types 1, 2
            // and 3 start at places 1, 2 and 3. cdPrintOrder updates these rows and does not
            // insert, so they have to exist from the start.
            execute(db,
                    QStringLiteral("insert into cashier_print_s (cash_id, type_id, sequence) select :d, id, id from "
                                   "cashier_print_type"),
                    {{"d", desk}});
        }
        // Language 1 also sets the desk's own name; saving in language 2 leaves ptar_nev alone and
        // changes the params_name row written below. The other columns do not depend on the
        // language and are overwritten at each save.
        execute(
            db,
            QStringLiteral(
                "update ptar_rogz set ptar_nev = case when :lang = 1 then :n else ptar_nev end, deviza = :c, "
                "site_id = :s, dev_tip = :dev, prefix_in = :pin, prefix_out = :pout, print_typ = :pt, "
                "brand_id = :b, cashmachine = :cm, automata = :au, cassa_dir = :dir, file_name = :fn, "
                "eet_cashdesk_id = :eid, eet_cashdesk_name = :ename, eet_site_id = :esite where ptar_id = "
                ":d"),
            {{"lang", lang},
             {"n", name},
             {"c", currency},
             {"s", site},
             {"dev", currencyDesk ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"pin", in},
             {"pout", out},
             {"pt", call.value("pprint_type")},
             {"b", keyOrNull(call.value("pbrand_id"))},
             {"cm", isSet(call.value("pcashmachine")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"au", isSet(call.value("pautomata")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"dir", call.value("pcassa_dir")},
             {"fn", call.value("pfile_name")},
             {"eid", call.value("pEET_CASHDESK_ID")},
             {"ename", call.value("pEET_CASHDESK_NAME")},
             {"esite", call.value("pEET_SITE_ID")},
             {"d", desk}});
        // Delete and insert together replace the name of this language, whether or not it had a
        // row before. Names in other languages stay.
        execute(
            db,
            QStringLiteral(
                "delete from params_name where table_id = 'PTAR_ROGZ' and lang_id = :l and record_id = :d"),
            {{"l", lang}, {"d", desk}});
        execute(db,
                QStringLiteral(
                    "insert into params_name (table_id, lang_id, record_id, record_guid, description, memo) "
                    "values ('PTAR_ROGZ', :l, :d, null, :n, :m)"),
                {{"l", lang}, {"d", desk}, {"n", name}, {"m", call.value("pmemo")}});
    });
    return QJsonObject{{QStringLiteral("pid"), desk}};
}

// Deletes ("pdel" "y") or restores a desk ("pid", the desk id as text).
QJsonValue cdDeleteOrRestore(Database &db, qint64 userId, const QJsonObject &doc)
{
    if (!userHasRight(db, userId, QStringLiteral("penzt_torzs_karb")))
        cdRefuse(-20900, QStringLiteral("Nincs joga a pénztárhelyek karbantartásához"));
    // Text that is not a number becomes 0 and is then looked up like any other id.
    const qint64 desk = text(memberOf(doc, QStringLiteral("pid"))).trimmed().toLongLong();
    if (firstRow(db, QStringLiteral("select ptar_id from ptar_rogz where ptar_id = :d"), {{"d", desk}}).isEmpty())
        cdRefuse(-20001, QStringLiteral("Nincs ilyen pénztár: %1").arg(desk));
    // A value other than "y" in either case restores the desk, so the caller has to send the mark
    // explicitly to delete.
    const bool remove = text(memberOf(doc, QStringLiteral("pdel"))).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    // Deleting sets a mark and leaves the row in place with its documents, names and print order,
    // which is why a restore has nothing to rebuild but the mark itself.
    execute(db, QStringLiteral("update ptar_rogz set deleted = :del where ptar_id = :d"),
            {{"del", remove ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"d", desk}});
    return QJsonValue(QStringLiteral("OK"));
}

// The place of one kind of copy in a desk's print order.
QJsonObject cdPrintOrder(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("penzt_torzs_karb")))
        cdRefuse(-20900, QStringLiteral("Nincs joga a pénztárhelyek karbantartásához"));
    // Moves one print type and does not shift the others: to swap two places the caller sends two
    // calls. If the desk has no row for the type, nothing is changed and no error is raised.
    execute(db,
            QStringLiteral("update cashier_print_s set sequence = :s where cash_id = :d and type_id = :t"),
            {{"s", integer(call.value("psequence"))},
             {"d", integer(call.value("pcash_id"))},
             {"t", integer(call.value("ptype_id"))}});
    return {};
}

void setupCashDesks(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("update_CASHIER_PRINT_S"), byData("the cash desks' upkeep right", {"penzt_torzs_karb"}), &cdPrintOrder);
    // The lambda keeps a reference to the server's database, which therefore has to outlive the
    // registered method; the procedures below are handed theirs with each call. A call without
    // parameters works on an empty document.
    server.registerMethod(QStringLiteral("cash_document.upd_cash"), byData("the cash desks' upkeep right", {"penzt_torzs_karb"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        return cdDeleteOrRestore(db, ctx.session.userId, p.isEmpty() ? QJsonObject() : p.at(0).toObject());
    });
    db.registerProcedure(
        QStringLiteral("INSERT_PTAR_ROGZ"),
        byData("the cash desks' upkeep right; the desk's sites among the user's", {"penzt_torzs_karb"}),
        [](Database &d, const ProcedureCall &call) { return cdWrite(d, call, true); });
    db.registerProcedure(
        QStringLiteral("UPDATE_PTAR_ROGZ"),
        byData("the cash desks' upkeep right; the desk's sites among the user's", {"penzt_torzs_karb"}),
        [](Database &d, const ProcedureCall &call) { return cdWrite(d, call, false); });
}

} // namespace

const AreaRegistration cashDesksArea("financecashdesks", &setupCashDesks);

} // namespace qiro::server
