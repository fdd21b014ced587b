// The print counts of the account letters: a compensation letter by its guid, a payment
// reminder by its head id; both remember the layout printed on.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "documentsight.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// A count of a record that is not there is an error, not a silent nothing.
void alpStep(Database &db, const QString &exists, const QString &sql, const QJsonValue &key,
             const ProcedureCall &call, const char *what)
{
    if (firstRow(db, exists, {{"k", key}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen %1").arg(QString::fromUtf8(what)), -20900);
    execute(db, sql, {{"k", key}, {"f", integer(call.value("pform_id"))}});
}

void setupAccountLetterPrint(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("STEP_COMP_LETTER_PRINT_COUNT"), printedDocumentDoor(PrintedDocument::CompensationLetter, "a print counter (and the layout printed) of the letter"), [](Database &d, const ProcedureCall &call) {
        requireMaySeeDocument(d, call.userId, PrintedDocument::CompensationLetter, QJsonValue(text(call.value("pguid"))));
        alpStep(d, QStringLiteral("select 1 x from comp_letter_head where comp_letter_head_id = :k"),
                QStringLiteral("update comp_letter_head set print_count = coalesce(print_count, 0) + 1, form_id = :f "
                               "where comp_letter_head_id = :k"),
                QJsonValue(text(call.value("pguid"))), call, "kompenzáló levél");
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("STEP_ERT_FEJ_PRINT_COUNT"), printedDocumentDoor(PrintedDocument::Reminder, "a print counter (and the layout and day printed) of the reminder"), [](Database &d, const ProcedureCall &call) {
        requireMaySeeDocument(d, call.userId, PrintedDocument::Reminder, QJsonValue(integer(call.value("pid"))));
        alpStep(d, QStringLiteral("select 1 x from ert_fej where id = :k"),
                QStringLiteral("update ert_fej set print_count = coalesce(print_count, 0) + 1, form_id = :f, "
                               "print = coalesce(print, sysdate) where id = :k"),
                QJsonValue(integer(call.value("pid"))), call, "felszólítás");
        return QJsonObject();
    });
}

} // namespace

const AreaRegistration accountLetterPrintArea("financeaccountletterprint", &setupAccountLetterPrint);

} // namespace qiro::server
