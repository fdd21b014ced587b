// write_credit_note_link: inserts or updates the external invoice item identifier of a code
// (right booking_codes); a booking title that is no invoice booking title is refused (-20010).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// The right, the texts and the booking title are checked in that order, and each failure throws
// before the single write. That write is one upsert keyed by code, so the caller does not say
// whether the row is new, and success answers with an empty object.
QJsonObject writeCreditNoteLink(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("booking_codes")});
    // Trimmed and upper-cased because it is the conflict key: " ab1 " and "AB1" reach the same
    // row.
    const QString code = text(call.value("pcode")).trimmed().toUpper();
    const QString description = text(call.value("pdescription")).trimmed();
    // Lengths are measured after trimming; a code of 30 characters passes, one of 31 is refused.
    if (code.isEmpty() || code.size() > 30 || description.isEmpty() || description.size() > 50)
        throw DatabaseError(QStringLiteral("Hiányzó vagy túl hosszú kód vagy megnevezés"), -20001);
    const qint64 book = integer(call.value("pbook_id"));
    if (select(db, QStringLiteral("select 1 x from inv_booking_codes where book_id = :b"), {{"b", book}}).isEmpty())
        throw DatabaseError(QStringLiteral("Nem létező számla jogcím: %1").arg(book), -20010);
    const qint64 claim = integer(call.value("pclaim_type_id"));
    // An update replaces all the other fields. A claim type of 0 or less is stored as null, and
    // any pdeleted other than "y" stores "n", which revives a deleted code.
    execute(db,
            QStringLiteral("insert into credit_note_link (code, description, book_id, claim_type_id, deleted_ind) "
                           "values (:c, :d, :b, :t, :x) on conflict (code) do update set description = :d, "
                           "book_id = :b, claim_type_id = :t, deleted_ind = :x"),
            {{"c", code},
             {"d", description},
             {"b", book},
             {"t", claim > 0 ? QJsonValue(claim) : QJsonValue()},
             {"x", text(call.value("pdeleted")) == QLatin1String("y") ? QStringLiteral("y") : QStringLiteral("n")}});
    return QJsonObject();
}

void setupCreditNoteLink(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("write_credit_note_link"), anyRightOf({"booking_codes"}), &writeCreditNoteLink);
}

const AreaRegistration creditNoteLinkArea("creditnotelink", &setupCreditNoteLink);

} // namespace

} // namespace qiro::server
