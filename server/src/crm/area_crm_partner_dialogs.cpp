// The partner card's dialogs on the server: e-mail addresses of a partner or contact
// person (one live address per role and owner, one default), relations between two
// partners (one live relation per type and pair, never a partner with itself), the
// manual validation of an address and the partner's codes in outside systems. Every
// write needs the right to edit partners.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// Checks and writes the partner dialogs' data in cus_email, cus_tree and partner_outer. Two stored
// procedures and two interface methods lead here, and each asks for the editing right before it
// reads or writes a table. The two procedures share a pattern: turn the parameters into nulls or
// values, refuse bad input, look for a live row that would clash, then insert or update depending
// on whether an id came. Uniqueness and the single default address are kept by these statements,
// so another writer of the tables has to repeat them.
void pcdRequireEditing(Database &db, qint64 userId)
{
    // A missing right has its own code, -20900, which sets it apart from refused input (-20001)
    // and from a relation that already exists (-1).
    if (!userHasRight(db, userId, QStringLiteral("customer_editing")))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs jogosultsága: customer_editing"), -20900);
}

// Zero and negative ids become null. The writers rely on this: a null row id means insert, and a
// null owner means that this kind of owner was not given.
QJsonValue pcdId(const QJsonValue &v)
{
    return integer(v) > 0 ? QJsonValue(integer(v)) : QJsonValue();
}

// Any non-empty text sets the flag, even "n"; only an empty value clears it to null.
QJsonValue pcdFlag(const QJsonValue &v)
{
    return text(v).isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y"));
}

// INSERT_CUS_EMAIL: pid empty inserts, else updates. result 1 (nothing written) when
// another live address of the owner has the role already.
QJsonObject pcdWriteEmail(Database &db, const ProcedureCall &call)
{
    pcdRequireEditing(db, call.userId);
    const QJsonValue id = pcdId(call.value("pid"));
    const QJsonValue cus = pcdId(call.value("pcus_id")), link = pcdId(call.value("pcus_link_id"));
    const QString email = text(call.value("pemail")).trimmed();
    const QString role = text(call.value("pemail_role"));
    // The two sides are equal when both owners are missing or both are given, and either case is
    // refused. With pcus_id 12 and pcus_link_id 0 only the second is null, so the call goes on.
    if (cus.isNull() == link.isNull())
        throw DatabaseError(QStringLiteral("ORA-20001: Az e-mail cím gazdája egy partner vagy egy kapcsolattartó"),
                            -20001);
    if (email.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: Az e-mail cím nem lehet üres"), -20001);
    // The owner's condition is one of two fixed texts and is used twice, for the role check and
    // for clearing other defaults, so both look at the same owner's addresses.
    const QString owner = cus.isNull() ? QStringLiteral("cus_link_id = :o") : QStringLiteral("cus_id = :o");
    const QJsonValue ownerId = cus.isNull() ? link : cus;
    // An address without a role skips this check, so an owner may have several of them. For a new
    // address the id is null and coalesce turns it into -1; comparing with null directly would
    // match no row and let a second address take the role. On an update the row's own id is left
    // out, so it does not clash with itself. The clash is reported as a result, not as an error.
    if (!role.isEmpty() &&
        !firstRow(db,
                  QStringLiteral("select cus_email_id from cus_email where %1 and email_role = :r and deleted is null "
                                 "and cus_email_id <> coalesce(:id, -1)")
                      .arg(owner),
                  {{"o", ownerId}, {"r", role}, {"id", id}})
             .isEmpty())
        return {{QStringLiteral("result"), 1}, {QStringLiteral("pid"), id}};
    const QJsonValue isDefault = pcdFlag(call.value("pdefault"));
    // One set of binds serves both statements. The update does not write the owner columns, so an
    // existing address stays with the partner or contact it was created for.
    const Binds values{{"e", email},
                                                   {"d", isDefault},
                                                   {"i", pcdFlag(call.value("pinv_email"))},
                                                   {"r", role.isEmpty() ? QJsonValue() : QJsonValue(role)},
                                                   {"c", cus},
                                                   {"l", link},
                                                   {"id", id}};
    qint64 written = integer(id);
    if (id.isNull()) {
        execute(db,
                QStringLiteral("insert into cus_email (cus_id, cus_link_id, email, default_flag, inv_email, email_role) "
                               "values (:c, :l, :e, :d, :i, :r)"),
                values);
        // SQLite reports the rowid of the connection's latest insert, so this must come before any
        // other insert. The id is needed both for the reply and for sparing this row when the
        // other defaults are cleared.
        written = integer(firstRow(db, QStringLiteral("select last_insert_rowid() id from dual"))
                              .value(QStringLiteral("id")));
    } else {
        execute(db,
                QStringLiteral("update cus_email set email = :e, default_flag = :d, inv_email = :i, email_role = :r "
                               "where cus_email_id = :id"),
                values);
    }
    // One default address per owner.
    if (!isDefault.isNull())
        execute(db,
                QStringLiteral("update cus_email set default_flag = null where %1 and cus_email_id <> :id").arg(owner),
                {{"o", ownerId}, {"id", written}});
    // Result 0 means written; pid is the given id or the new row's.
    return {{QStringLiteral("result"), 0}, {QStringLiteral("pid"), written}};
}

// WRITE_CUS_TREE: pID empty inserts, else updates. A live relation needs a type and is
// unique for its type and pair; a partner is never related to itself.
QJsonObject pcdWriteRelation(Database &db, const ProcedureCall &call)
{
    pcdRequireEditing(db, call.userId);
    const QJsonValue id = pcdId(call.value("pID"));
    // The order matters: pCUS_1 is stored as cus_1 and pCUS_2 as cus_2, and the duplicate check
    // below compares them in the same places.
    const qint64 superior = integer(call.value("pCUS_1")), inferior = integer(call.value("pCUS_2"));
    const QJsonValue type = pcdId(call.value("pCUS_CONTACT_TYPE_ID"));
    const QJsonValue deleted = pcdFlag(call.value("pDELETED"));
    // Holds for deleted relations too, since both ids are written in either case.
    if (superior <= 0 || inferior <= 0 || superior == inferior)
        throw DatabaseError(QStringLiteral("ORA-20001: A kapcsolat két különböző partnert köt össze"), -20001);
    // A relation being deleted skips the type and duplicate checks, so one without a type can
    // still be closed. Sending pDELETED empty for a deleted row makes it live again, and then both
    // checks apply.
    if (deleted.isNull()) {
        if (type.isNull())
            throw DatabaseError(QStringLiteral("ORA-20001: A kapcsolat típusa kötelező"), -20001);
        // As with the e-mail roles, coalesce gives a new relation the id -1 so that the comparison
        // works, and an updated row is not counted against itself. Deleted relations do not block
        // a new one of the same type and pair. The error carries the number Oracle uses for a
        // broken unique constraint.
        if (!firstRow(db,
                      QStringLiteral("select id from cus_tree where cus_contact_type_id = :t and cus_1 = :a and "
                                     "cus_2 = :b and deleted is null and id <> coalesce(:id, -1)"),
                      {{"t", type}, {"a", superior}, {"b", inferior}, {"id", id}})
                 .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-00001: A kapcsolat már létezik"), -1);
    }
    const Binds values{{"t", type},
                                                   {"a", superior},
                                                   {"b", inferior},
                                                   {"d", pcdFlag(call.value("pDEFAULT"))},
                                                   {"p", pcdFlag(call.value("pPOSTAL_CONTACT_TYPE"))},
                                                   {"x", deleted},
                                                   {"id", id}};
    // The update writes every column from the call, so flags left empty are cleared.
    if (!id.isNull()) {
        execute(db,
                QStringLiteral("update cus_tree set cus_contact_type_id = :t, cus_1 = :a, cus_2 = :b, default_flag = :d, "
                               "postal_contact_type = :p, deleted = :x where id = :id"),
                values);
        return {{QStringLiteral("pID"), id}};
    }
    execute(db,
            QStringLiteral("insert into cus_tree (cus_contact_type_id, cus_1, cus_2, default_flag, postal_contact_type, "
                           "deleted) values (:t, :a, :b, :d, :p, :x)"),
            values);
    // Must directly follow the insert, because it reads the connection's last inserted rowid.
    return {{QStringLiteral("pID"), firstRow(db, QStringLiteral("select last_insert_rowid() id from dual"))
                                        .value(QStringLiteral("id"))}};
}

// The two procedures check the right inside their own functions, while the two methods below do it
// as the first step of their handlers; a new entry needs its own check as well.
void setupCrmPartnerDialogs(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_CUS_EMAIL"), byData("the partner editing right; the address's owner is a partner or a contact", {"customer_editing"}), &pcdWriteEmail);
    db.registerProcedure(QStringLiteral("WRITE_CUS_TREE"), byData("the partner editing right", {"customer_editing"}), &pcdWriteRelation);
    // The user confirmed the address by hand: its live rows are marked validated.
    server.registerMethod(QStringLiteral("Qexchange.manual_validate"), byData("the partner editing right", {"customer_editing"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        pcdRequireEditing(db, ctx.session.userId);
        // The row is found by address alone, without regard to case, so every owner with this live
        // address gets the mark. The second parameter is appended to the status text.
        execute(db,
                QStringLiteral("update cus_email set validation_status = 'Kézzel validálva: ' || :u where "
                               "lower(email) = lower(:e) and deleted is null"),
                {{"e", text(p.at(0))}, {"u", text(p.at(1))}});
        return QJsonValue();
    });
    // proc_ins "I" adds a code of the brand, empty changes the partner's code of it.
    server.registerMethod(QStringLiteral("PartyInterface.write_partner_outer"), byData("the partner editing right", {"customer_editing"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              pcdRequireEditing(db, ctx.session.userId);
                              const QJsonObject d = p.at(0).toObject();
                              const QString code = text(d.value(QStringLiteral("customer_code")));
                              // Trimming serves only this test: a code of blanks is refused, but
                              // an accepted code is stored with its spaces as sent.
                              if (code.trimmed().isEmpty())
                                  throw DatabaseError(QStringLiteral("ORA-20001: A partner kód kötelező"), -20001);
                              // Without a positive brand_id the brand is null, which stands for a
                              // code that belongs to no brand.
                              const Binds values{
                                  {"c", integer(d.value(QStringLiteral("cus_id")))},
                                  {"k", code},
                                  {"a", d.value(QStringLiteral("assoc_type"))},
                                  {"b", pcdId(d.value(QStringLiteral("brand_id")))}};
                              // Only an exact "I" inserts; any other value updates. The update
                              // compares the brand with "is" because "=" is never true for null,
                              // so a code without a brand could not be changed. It sets the code
                              // and assoc_type on all rows of that partner and brand.
                              if (text(d.value(QStringLiteral("proc_ins"))) == QStringLiteral("I"))
                                  execute(db,
                                          QStringLiteral("insert into partner_outer (cus_id, customer_code, "
                                                         "assoc_type, brand_id) values (:c, :k, :a, :b)"),
                                          values);
                              else
                                  execute(db,
                                          QStringLiteral("update partner_outer set customer_code = :k, assoc_type = "
                                                         ":a where cus_id = :c and brand_id is :b"),
                                          values);
                              return QJsonValue();
                          });
}

const AreaRegistration crmPartnerDialogsArea("crm.partner_dialogs", &setupCrmPartnerDialogs);

} // namespace

} // namespace qiro::server
