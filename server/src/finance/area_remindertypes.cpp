// The writers of the payment reminder types and of the workers who receive them, for the
// users who change the customer or supplier accounts.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Throws, so callers need no return after it, and the checks below can rely on what was tested
// before. The minus sign of the code supplies the hyphen: -20001 gives "ORA-20001: ...".
[[noreturn]] void rtRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// Reduces a flag to two stored states: "y" or "Y" becomes "y", and anything else, "n" included,
// becomes null.
QJsonValue rtFlag(const QJsonValue &v)
{
    return text(v).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 ? QJsonValue(QStringLiteral("y"))
                                                                          : QJsonValue();
}

// Shared by the insert and the update of a type. All the checks come before the savepoint, so a
// refused call has written nothing; the name is kept apart from the type, in params_name, by
// language.
QJsonObject rtTypeWrite(Database &db, const ProcedureCall &call, bool insert)
{
    // An insert has no id yet; it takes its key after the checks have passed, so a refused one
    // does not use up a key.
    qint64 id = insert ? 0 : integer(call.value("pid"));
    const QString name = text(call.value("pdescription")).trimmed();
    if (name.isEmpty())
        rtRefuse(-20001, QStringLiteral("A megnevezés kötelező"));
    // A missing or non-positive language falls back to language 1.
    const qint64 lang = integer(call.value("plang")) > 0 ? integer(call.value("plang")) : 1;
    // Fractions are rounded to whole days before the check, so 7.5 becomes 8, and -0.4 becomes 0
    // and passes. Zero is allowed.
    const qint64 days = qRound64(decimalNumber(call.value("pkesedelmes_napok")));
    if (days < 0)
        rtRefuse(-20001, QStringLiteral("A késedelmes napok száma nem lehet negatív"));
    // The identifier and the prefix are checked on insert alone, because the update statement does
    // not write them.
    if (insert) {
        const QString code = text(call.value("pazonosito")).trimmed();
        if (code.isEmpty() || code.size() > 2)
            rtRefuse(-20001, QStringLiteral("Az azonosító egy vagy két karakter"));
        // Deleted types are not excluded here, so an identifier stays taken after its type is
        // deleted.
        if (!firstRow(db, QStringLiteral("select 1 x from felszolitas_tipus where azonosito = :a"), {{"a", code}})
                 .isEmpty())
            rtRefuse(-20001, QStringLiteral("Ez az azonosító már létezik"));
        const qint64 prefix = integer(call.value("pprefix_id"));
        // The prefix must exist and belong to group 10; a missing pprefix_id fails here too.
        if (firstRow(db, QStringLiteral("select 1 x from prefix where prefix_id = :p and prefix_group_id = 10"),
                     {{"p", prefix}})
                .isEmpty())
            rtRefuse(-20001, QStringLiteral("A prefix kötelező, és felszólítás prefix kell legyen"));
        // One prefix serves one type, deleted types included. Reminder numbers are built from the
        // prefix and its serial, so two types sharing one would draw on the same numbering.
        if (!firstRow(db, QStringLiteral("select 1 x from felszolitas_tipus where prefix_id = :p"), {{"p", prefix}})
                 .isEmpty())
            rtRefuse(-20001, QStringLiteral("Ezt a prefixet másik felszólítás típus használja"));
        id = nextKey(db, "felszolitas_tipus", "felsz_tipus_id");
    } else if (firstRow(db, QStringLiteral("select 1 x from felszolitas_tipus where felsz_tipus_id = :id and deleted is "
                                           "null"),
                        {{"id", id}})
                   .isEmpty()) {
        // An update needs a type that is not deleted; without this check the update statement
        // could match nothing and a name would still be stored for the id.
        rtRefuse(-20001, QStringLiteral("Nincs ilyen élő felszólítás típus: %1").arg(id));
    }
    const qint64 format = integer(call.value("pdefault_format_id"));
    // The order counts, since both statements bind these by index: 0 customer side, 1 supplier
    // side, 2 e-mail, and 3 psms, which is stored in the column ziz.
    const QJsonValue flags[4] = {rtFlag(call.value("pvevo")), rtFlag(call.value("pszallito")),
                                 rtFlag(call.value("pe_mail")), rtFlag(call.value("psms"))};
    // A default format and the header and footer templates exclude each other, and the format
    // wins: format 4 sent with header 7 stores 4 and two nulls, while format 0 stores a null
    // format and keeps header 7.
    const QJsonValue formatValue = format > 0 ? QJsonValue(format) : QJsonValue();
    const QJsonValue head = format > 0 ? QJsonValue() : keyOrNull(call.value("psablon_fej_id"));
    const QJsonValue foot = format > 0 ? QJsonValue() : keyOrNull(call.value("psablon_lab_id"));
    // The type and its name are two tables but one change, so they share the savepoint.
    inSavepoint(db, QStringLiteral("felszolitas_tipus_write"), [&] {
        // One statement per stored change, so that the history holds one row for it. The
        // identifier and the prefix are given once, when the type is made.
        if (insert)
            execute(db,
                    QStringLiteral("insert into felszolitas_tipus (felsz_tipus_id, azonosito, prefix_id, "
                                   "kesedelmes_napok, vevo, szallito, e_mail, ziz, default_format_id, sablon_fej_id, "
                                   "sablon_lab_id, ugyint_id, mod_date) values (:id, :a, :p, :d, :v, :s, :e, :z, :f, "
                                   ":h, :l, :u, sysdate)"),
                    {{"id", id},
                     {"a", text(call.value("pazonosito")).trimmed()},
                     {"p", integer(call.value("pprefix_id"))},
                     {"d", days},
                     {"v", flags[0]},
                     {"s", flags[1]},
                     {"e", flags[2]},
                     {"z", flags[3]},
                     {"f", formatValue},
                     {"h", head},
                     {"l", foot},
                     {"u", call.userId}});
        else
            execute(db,
                    QStringLiteral("update felszolitas_tipus set kesedelmes_napok = :d, vevo = :v, szallito = :s, "
                                   "e_mail = :e, ziz = :z, default_format_id = :f, sablon_fej_id = :h, sablon_lab_id "
                                   "= :l, ugyint_id = :u, mod_date = sysdate where felsz_tipus_id = :id"),
                    {{"id", id},
                     {"d", days},
                     {"v", flags[0]},
                     {"s", flags[1]},
                     {"e", flags[2]},
                     {"z", flags[3]},
                     {"f", formatValue},
                     {"h", head},
                     {"l", foot},
                     {"u", call.userId}});
        // Delete and insert replace the name whether or not one existed, so the same steps serve
        // both modes. Names in other languages are left alone.
        execute(db,
                QStringLiteral("delete from params_name where table_id = 'FELSZOLITAS_TIPUS' and lang_id = :l and "
                               "record_id = :id"),
                {{"l", lang}, {"id", id}});
        // The memo is replaced along with the name, so an update must send it again to keep it.
        execute(db,
                QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                               "('FELSZOLITAS_TIPUS', :l, :id, :n, :m)"),
                {{"l", lang}, {"id", id}, {"n", name}, {"m", call.value("pmemo")}});
    });
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// Links a worker to a reminder type. Both ends are checked first in either mode, so an update
// cannot move the link to a deleted type or an unknown worker.
QJsonObject rtRecipientWrite(Database &db, const ProcedureCall &call, bool insert)
{
    const qint64 type = integer(call.value("pfelsz_tipus_ID"));
    const qint64 user = integer(call.value("pusr_id"));
    if (firstRow(db, QStringLiteral("select 1 x from felszolitas_tipus where felsz_tipus_id = :t and deleted is null"),
                 {{"t", type}})
            .isEmpty())
        rtRefuse(-20001, QStringLiteral("Nincs ilyen élő felszólítás típus: %1").arg(type));
    if (firstRow(db, QStringLiteral("select 1 x from usr where usr_id = :u"), {{"u", user}}).isEmpty())
        rtRefuse(-20001, QStringLiteral("Nincs ilyen dolgozó: %1").arg(user));
    // A new key is taken for an insert, after both checks; an update works on the id it was given.
    // Either way the id goes back as pid.
    qint64 id = insert ? nextKey(db, "felsz_cus", "id") : integer(call.value("pid"));
    if (insert)
        execute(db, QStringLiteral("insert into felsz_cus (id, felsz_tipus_id, usr_id) values (:id, :t, :u)"),
                {{"id", id}, {"t", type}, {"u", user}});
    else
        execute(db, QStringLiteral("update felsz_cus set felsz_tipus_id = :t, usr_id = :u where id = :id"),
                {{"id", id}, {"t", type}, {"u", user}});
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// Each pair of procedures shares one writer, and the boolean chooses between insert and update.
void setupReminderTypes(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_felszolitas_tipus"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return rtTypeWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_felszolitas_tipus"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return rtTypeWrite(d, c, false); });
    db.registerProcedure(QStringLiteral("INSERT_FELSZ_CUS"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return rtRecipientWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_felsz_cus"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return rtRecipientWrite(d, c, false); });
    const RightNeed modify{{QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")}};
    // All four writers carry the same need as the reminder procedures. The names must be spelled
    // as registered above, where the letter case differs from one to the next.
    requireRightsFor(db, {{"INSERT_felszolitas_tipus", modify},
                          {"UPDATE_felszolitas_tipus", modify},
                          {"INSERT_FELSZ_CUS", modify},
                          {"UPDATE_felsz_cus", modify}});
}

} // namespace

// Constructed at program start, which passes the setup function on under this area's name.
const AreaRegistration reminderTypesArea("financeremindertypes", &setupReminderTypes);

} // namespace qiro::server
