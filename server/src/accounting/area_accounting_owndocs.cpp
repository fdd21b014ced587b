// The own miscellaneous documents the accountant writes in accounting: the head (number,
// prefix and serial, filing number, remarks, book date), its items and the removal of a
// head left without items. Only a live accounting user writes; a prefix is used only by
// the clerk it belongs to (or by everybody when it belongs to nobody), a number is used
// once in a year, and an item with a booked posting is not deleted.

#include "accountingclerk.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "clientreach.h"
#include "database.h"
#include "ledgerlines.h"
#include "serverclock.h"
#include "servererror.h"

#include <QHash>

namespace qiro::server {

namespace {

// Every refusal carries Oracle's user error code -20001 and the procedure name ahead of the
// reason. It does not return, so the code after a check can rely on that check having held.
[[noreturn]] void refuse(const ProcedureCall &call, const QString &why)
{
    throw DatabaseError(QStringLiteral("ORA-20001: %1: %2").arg(call.name, why), -20001);
}

// Text that is empty or only blanks becomes a database null, so SQL tests such as coalesce in
// writeItem see it as absent. Any other value passes through unchanged.
QJsonValue nullIfEmpty(const QJsonValue &v)
{
    return text(v).trimmed().isEmpty() ? QJsonValue(QJsonValue::Null) : v;
}

// The head's values checked: a number, a book date, a live prefix of the clerk's, a
// number not taken by another head of the year.
void checkHead(Database &db, const ProcedureCall &call, qint64 clerk, qint64 headId)
{
    // Trimmed in the same way as writeHead stores it, so the search for a taken number compares
    // like with like, and a number of blanks counts as empty.
    const QString number = text(call.value("p_egyebfej_bizszama")).trimmed();
    if (number.isEmpty())
        refuse(call, QStringLiteral("the document number is empty"));
    const QString date = text(call.value("pkonyvdat")).trimmed();
    if (date.isEmpty())
        refuse(call, QStringLiteral("the book date is empty"));
    // A head may go without a prefix; only a given one is looked up.
    const QString prefix = text(call.value("pprefix_value")).trimmed();
    if (!prefix.isEmpty()) {
        const QJsonObject p = firstRow(db,
                                       QStringLiteral("select count(*) n from prefix where prefix_value = :p and "
                                                      "acc_status = 'E' and (k_ugyi_id is null or k_ugyi_id = :u)"),
                                       {{"p", prefix}, {"u", clerk}});
        if (integer(p.value(QStringLiteral("n"))) == 0)
            refuse(call, QStringLiteral("the prefix %1 is not the clerk's").arg(prefix));
    }
    // The year is the first four characters of the book date, so the date text must begin with it:
    // number 12 dated 2024-03-05 blocks another 12 in 2024 but not in 2025. The prefix plays no
    // part in the comparison. The head's own id is left out, or an update that keeps its number
    // would collide with itself.
    const QJsonObject taken =
        firstRow(db,
                 QStringLiteral("select count(*) n from k_vegyes_fej where sorszam = :s and k_vegyes_fejid <> :i and "
                                "substr(konyvdat, 1, 4) = substr(:d, 1, 4)"),
                 {{"s", number}, {"i", headId}, {"d", date}});
    if (integer(taken.value(QStringLiteral("n"))) > 0)
        refuse(call, QStringLiteral("the number %1 is used in the year").arg(number));
}

// A document whose book date lies in a closed period is not changed, nor are its items.
void refuseClosedHead(Database &db, qint64 headId)
{
    // Looks at the date stored in the head, not at one sent in the call.
    refuseClosedDays(db, QStringLiteral("select konyvdat from k_vegyes_fej where k_vegyes_fejid = :i"),
                     bindList({{"i", headId}}));
}

// The head inserted (its new id out) or, with its id, updated.
QJsonObject writeHead(Database &db, const ProcedureCall &call, bool insert)
{
    // The clerk comes from the calling user's id and not from a parameter, so a caller cannot
    // write in another clerk's name.
    const qint64 clerk = requireLiveClerk(db, call);
    qint64 id = integer(call.value("p_egyebfej_id"));
    // Without this test an update with an unknown id would match no row and still look successful.
    // On insert the id sent in the call is not used.
    if (!insert &&
        firstRow(db, QStringLiteral("select 1 x from k_vegyes_fej where k_vegyes_fejid = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name).arg(id), -1403);
    // A new head has no id yet, so 0 is passed as the head to leave out of the number search.
    checkHead(db, call, clerk, insert ? 0 : id);
    // An update must pass for both dates, the stored one here and the new one below. Otherwise a
    // document could be moved out of a closed period by giving it an open date, or moved into a
    // closed one.
    if (!insert)
        refuseClosedHead(db, id);
    refuseClosedDay(db, call.value("pkonyvdat"));
    if (insert) {
        // Only the key, the clerk and the recording time are inserted; the update below fills the
        // rest, so both paths write the same columns in the same way.
        id = nextKey(db, "K_VEGYES_FEJ", "k_vegyes_fejid");
        execute(db,
                QStringLiteral("insert into k_vegyes_fej (k_vegyes_fejid, k_ugyi_id, rogzitesiido) values (:i, :u, :now)"),
                {{"i", id}, {"u", clerk}, {"now", ServerNowText()}});
    }
    // The clerk and the recording time are not in this list, so a later edit by another clerk
    // leaves the first recorder in place.
    execute(db,
            QStringLiteral("update k_vegyes_fej set sorszam = :s, prefix_value = :p, p_sorszam = :ps, megjegyzes1 = "
                           ":m1, megjegyzes2 = :m2, konyvdat = :d, iktatszam = :ik where k_vegyes_fejid = :i"),
            {{"i", id},
             {"s", text(call.value("p_egyebfej_bizszama")).trimmed()},
             {"p", nullIfEmpty(call.value("pprefix_value"))},
             {"ps", call.value("pp_sorszam")},
             {"m1", call.value("pmegjegyzes1")},
             {"m2", call.value("pmegjegyzes2")},
             {"d", call.value("pkonyvdat")},
             {"ik", call.value("piktatszam")}});
    return insert ? QJsonObject{{QStringLiteral("p_egyebfej_id"), id}} : QJsonObject();
}

// The site of an item must be a live site.
void checkItem(Database &db, const ProcedureCall &call)
{
    // count(*) gives a row even when nothing matches, so the test is on n and not on an empty
    // result.
    const QJsonObject site =
        firstRow(db, QStringLiteral("select count(*) n from k_telephely where telephely = :t and status = 'E'"),
                 {{"t", text(call.value("p_etorzs_telephely")).trimmed()}});
    if (integer(site.value(QStringLiteral("n"))) == 0)
        refuse(call, QStringLiteral("no live site %1").arg(text(call.value("p_etorzs_telephely"))));
}

// The period of an item is decided by the book date of its head, reached through the join. The
// item row must therefore still exist when this is called.
void refuseClosedItem(Database &db, qint64 itemId)
{
    refuseClosedDays(
        db,
        QStringLiteral("select h.konyvdat from k_vegyes_fej h join k_vegyes_torzs t on t.k_vegyes_fejid = "
                       "h.k_vegyes_fejid where t.k_vegyes_torzsid = :i"),
        bindList({{"i", itemId}}));
}

// The item inserted under its head (its new id out) or, with its id, updated.
QJsonObject writeItem(Database &db, const ProcedureCall &call, bool insert)
{
    const qint64 clerk = requireLiveClerk(db, call);
    qint64 id = integer(call.value("p_etorzs_id"));
    // Both amounts are checked before anything is written. The second call serves only as a check,
    // with either sign allowed and the decimals of the item's own currency; the value stored later
    // is the one from the call.
    const double amount = checkedMoney(call.value("p_etorzs_osszeg"), call.name);
    checkedMoney(call.value("pcurr_value"), call.name, MoneySign::Any,
                 currencyDecimals(db, call.value("piso_code")));
    if (insert) {
        const qint64 head = integer(call.value("p_egyebfej_id"));
        // The head must be known to exist before its period is checked, since the query for a
        // missing head finds no date to judge.
        if (firstRow(db, QStringLiteral("select 1 x from k_vegyes_fej where k_vegyes_fejid = :i"), {{"i", head}})
                .isEmpty())
            refuse(call, QStringLiteral("no head %1").arg(head));
        refuseClosedHead(db, head);
        checkItem(db, call);
        id = nextKey(db, "K_VEGYES_TORZS", "k_vegyes_torzsid");
        execute(db,
                QStringLiteral("insert into k_vegyes_torzs (k_vegyes_torzsid, k_vegyes_fejid, k_ugyi_id) values (:i, "
                               ":h, :u)"),
                {{"i", id}, {"h", head}, {"u", clerk}});
    } else {
        if (firstRow(db, QStringLiteral("select 1 x from k_vegyes_torzs where k_vegyes_torzsid = :i"), {{"i", id}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name).arg(id),
                                -1403);
        // An update does not read p_egyebfej_id, so the item stays under the head it was created
        // for, and the period check follows that stored link.
        refuseClosedItem(db, id);
        checkItem(db, call);
    }
    // An empty P_DATUM arrives as null, and coalesce then keeps the stored rogzitesiido;
    // lastmodedat is renewed on each write.
    execute(db,
            QStringLiteral(
                "update k_vegyes_torzs set telephely = :t, osszeg = :o, megjegyzes = :m, iso_code = :iso, "
                "curr_value = :cv, rogzitesiido = coalesce(:d, rogzitesiido), lastmodedat = :now where "
                "k_vegyes_torzsid = :i"),
            {{"i", id},
             {"t", text(call.value("p_etorzs_telephely")).trimmed()},
             {"o", amount},
             {"m", call.value("p_etorzs_megjegyzes")},
             {"iso", nullIfEmpty(call.value("piso_code"))},
             {"cv", call.value("pcurr_value")},
             {"d", nullIfEmpty(call.value("P_DATUM"))},
             {"now", ServerNowText()}});
    return insert ? QJsonObject{{QStringLiteral("ujid"), id}} : QJsonObject();
}

// The item with its postings not yet booked; an item with a booked posting stays.
QJsonObject deleteItem(Database &db, const ProcedureCall &call)
{
    requireLiveClerk(db, call);
    const qint64 id = integer(call.value("p_etorzs_id"));
    // Any status other than 'N' counts as booked, and a single such line is enough to keep the
    // item and all its postings.
    const QJsonObject booked = firstRow(
        db, QStringLiteral("select count(*) n from fkv_forgalom where k_vegyes_torzsid = :i and kont_status <> 'N'"),
        {{"i", id}});
    if (integer(booked.value(QStringLiteral("n"))) > 0)
        refuse(call, QStringLiteral("the item %1 has booked postings").arg(id));
    refuseClosedItem(db, id);
    // The postings go first because they refer to the item. The savepoint holds the two deletes
    // together, so that a failure in the second does not leave an item stripped of its postings.
    inSavepoint(db, QStringLiteral("k_egyeb_tet_del"), [&] {
        execute(db, QStringLiteral("delete from fkv_forgalom where k_vegyes_torzsid = :i"), {{"i", id}});
        execute(db, QStringLiteral("delete from k_vegyes_torzs where k_vegyes_torzsid = :i"), {{"i", id}});
    });
    return {};
}

// A head without items is removed; one with items stays.
QJsonObject deleteEmptyHead(Database &db, const ProcedureCall &call)
{
    requireLiveClerk(db, call);
    // The conditions sit inside the delete, so test and removal are one statement. Postings tied
    // directly to the head keep it too. A head that stays is no error: the caller gets the same
    // empty result either way.
    execute(db,
            QStringLiteral("delete from k_vegyes_fej where k_vegyes_fejid = :i and not exists (select 1 from "
                           "k_vegyes_torzs t where t.k_vegyes_fejid = :i) and not exists (select 1 from fkv_forgalom "
                           "f where f.k_vegyes_fejid = :i)"),
            {{"i", integer(call.value("p_egyebfej_id"))}});
    return {};
}

// k_egyeb_sztorno(p_egyebfej_id, pminus): a copy of an own miscellaneous document with its
// items and live posting lines, unbooked and without a number; with pminus '-' every amount
// turns round (a reversing copy). The new head's id comes back in w_egyebfej_id.
QJsonObject copyDocument(Database &db, const ProcedureCall &call)
{
    const qint64 clerk = requireLiveClerk(db, call);
    const qint64 source = integer(call.value("p_egyebfej_id"));
    // Whole rows are read and written back, so a column not named in this function, such as the
    // book date or the remarks, is carried over as it stands.
    const QJsonObject head =
        firstRow(db, QStringLiteral("select * from k_vegyes_fej where k_vegyes_fejid = :i"), {{"i", source}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name).arg(source), -1403);
    // Only '-' turns the amounts; an empty or any other pminus makes a plain copy.
    const double sign = text(call.value("pminus")).trimmed() == QLatin1String("-") ? -1 : 1;
    // Only a JSON number is turned, so 1500 becomes -1500 while a null stays null instead of
    // turning into 0.
    const auto turned = [sign](QJsonObject &row, const char *column) {
        const QString name = QString::fromLatin1(column);
        if (row.value(name).isDouble())
            row.insert(name, row.value(name).toDouble() * sign);
    };
    QJsonObject copy = head;
    const qint64 id = nextKey(db, "K_VEGYES_FEJ", "k_vegyes_fejid");
    copy.insert(QStringLiteral("k_vegyes_fejid"), id);
    // These must be cleared, since a copied sorszam would use the same number twice in the year,
    // which checkHead refuses.
    for (const char *column : {"sorszam", "p_sorszam", "iktatszam"})
        copy.insert(QString::fromLatin1(column), QJsonValue());
    copy.insert(QStringLiteral("k_ugyi_id"), clerk);
    insertRow(db, QStringLiteral("k_vegyes_fej"), copy);
    // Maps each source item id to the id of its copy. It has to be complete before the posting
    // lines are copied, because they are linked to the new items through it.
    QHash<qint64, qint64> items;
    for (QJsonObject item : select(db, QStringLiteral("select * from k_vegyes_torzs where k_vegyes_fejid = :i order by "
                                                      "k_vegyes_torzsid"),
                                   {{"i", source}})) {
        const qint64 itemId = nextKey(db, "K_VEGYES_TORZS", "k_vegyes_torzsid");
        items.insert(integer(item.value(QStringLiteral("k_vegyes_torzsid"))), itemId);
        item.insert(QStringLiteral("k_vegyes_torzsid"), itemId);
        item.insert(QStringLiteral("k_vegyes_fejid"), id);
        item.insert(QStringLiteral("k_ugyi_id"), clerk);
        turned(item, "osszeg");
        turned(item, "curr_value");
        insertRow(db, QStringLiteral("k_vegyes_torzs"), item);
    }
    // Lines with ki_javit or kit_javit filled are left out, as are those of type 'N'. The nvl lets
    // lines without a type through: in SQL a null compared with 'N' is not true, and they would be
    // dropped silently.
    for (QJsonObject line :
         select(db,
                QStringLiteral("select * from fkv_forgalom where k_vegyes_fejid = :i and ki_javit is null and "
                               "kit_javit is null and nvl(bizonylattipus, ' ') <> 'N' order by kont_id"),
                {{"i", source}})) {
        // The source line's key is taken out altogether, so the copy cannot reuse it.
        line.remove(QStringLiteral("kont_id"));
        line.insert(QStringLiteral("k_vegyes_fejid"), id);
        const qint64 item = integer(line.value(QStringLiteral("k_vegyes_torzsid")));
        // A line whose item is not among the copied ones, such as a line posted on the head alone,
        // gets null and does not point back at the source document's item.
        line.insert(QStringLiteral("k_vegyes_torzsid"), items.contains(item) ? QJsonValue(items.value(item)) : QJsonValue());
        // The copy starts unbooked whatever the source's state, so deleteItem still accepts its
        // items.
        line.insert(QStringLiteral("kont_status"), QStringLiteral("N"));
        line.insert(QStringLiteral("kont_kontirdat"), QJsonValue());
        line.insert(QStringLiteral("kont_bizszam"), QJsonValue());
        turned(line, "kont_osszeg");
        turned(line, "kont_afaalap");
        turned(line, "curr_value");
        WriteLedgerLine(db, LedgerLines::Books, line);
    }
    return QJsonObject{{QStringLiteral("w_egyebfej_id"), id}};
}

void setupOwnDocuments(AppServer &server)
{
    Database &db = server.database();
    // Insert and update share one function, and the flag passed here is all that tells them apart.
    db.registerProcedure(QStringLiteral("K_EGYEB_FEJ_INSERT"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return writeHead(d, c, true); });
    db.registerProcedure(QStringLiteral("K_EGYEB_FEJ_UPDATE"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return writeHead(d, c, false); });
    db.registerProcedure(QStringLiteral("K_EGYEB_TET_INSERT"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return writeItem(d, c, true); });
    db.registerProcedure(QStringLiteral("K_EGYEB_TET_UPD"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return writeItem(d, c, false); });
    db.registerProcedure(QStringLiteral("K_EGYEB_TET_DEL"), declaredWrites(), &deleteItem);
    db.registerProcedure(QStringLiteral("k_egyeb_fej_delete_if_null"), declaredWrites(), &deleteEmptyHead);
    db.registerProcedure(QStringLiteral("k_egyeb_sztorno"), declaredWrites(), &copyDocument);
    // The own items are posted by the posting windows' users: the live accounting user's row
    // says who, the right that he may.
    const RightNeed posting{bookingRights(false)};
    // The names repeat the registrations above, so a procedure added there needs its entry here as
    // well to ask for the posting right.
    requireRightsFor(db, {{"K_EGYEB_FEJ_INSERT", posting},
                          {"K_EGYEB_FEJ_UPDATE", posting},
                          {"K_EGYEB_TET_INSERT", posting},
                          {"K_EGYEB_TET_UPD", posting},
                          {"K_EGYEB_TET_DEL", posting},
                          {"k_egyeb_fej_delete_if_null", posting},
                          {"k_egyeb_sztorno", posting}});
}

// Constructing this object at namespace scope hands setupOwnDocuments over by address, so nothing
// in this file calls it directly.
const AreaRegistration ownDocumentsArea("accounting_own_documents", &setupOwnDocuments);

} // namespace

// The user is tied to the clerk row by login name, and the row must be undeleted with status 'E'.
// When none matches, the missing id reads as 0 and the call is refused, so callers always receive
// a positive clerk id.
qint64 requireLiveClerk(Database &db, const ProcedureCall &call)
{
    noteRightAsked();
    const qint64 clerk = integer(firstRow(db,
                                          QStringLiteral("select k.k_ugyi_id id from k_ugyintezok k join users u on "
                                                         "u.username = k.login_name where u.user_id = :u and "
                                                         "k.deleted is null and k.status = 'E'"),
                                          {{"u", call.userId}})
                                     .value(QStringLiteral("id")));
    if (clerk <= 0)
        refuse(call, QStringLiteral("the user is no accounting user"));
    return clerk;
}

} // namespace qiro::server
