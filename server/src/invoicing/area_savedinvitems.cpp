// Saved invoice lines (saved_invitems): INSERT_SAVED_INVITEM stores a non-article line a
// clerk confirmed with "save" in the line editor of the sales documents or of the rental
// billing, for every user to pick again. The list and the delete are the windows' own SQL.
// A saved line names a live booking title, a live cost cover (or none) and finite amounts;
// anything else is refused, as the windows that read the line back take it as it stands.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "calldoor.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

[[noreturn]] void savedItemRefuse(int code, const QString &text)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(text), code);
}

// A number of the call, refused when it is given but is no finite number.
QJsonValue savedItemAmount(const ProcedureCall &call, const char *name)
{
    const QJsonValue v = call.value(name);
    if (v.isNull() || v.isUndefined() || text(v).trimmed().isEmpty())
        return QJsonValue();
    bool ok = false;
    const double d = v.isDouble() ? v.toDouble() : text(v).trimmed().replace(u',', u'.').toDouble(&ok);
    if ((!v.isDouble() && !ok) || !std::isfinite(d))
        savedItemRefuse(-20931, QStringLiteral("Hibás összeg: %1").arg(QString::fromLatin1(name)));
    return d;
}

QJsonObject savedItemInsert(Database &db, const ProcedureCall &call)
{
    const QJsonValue book = keyOrNull(call.value("pBOOK_ID"));
    if (book.isNull() ||
        firstRow(
            db,
            QStringLiteral("select book_id from inv_booking_codes where book_id = :b and deleted is null"),
            {{"b", book}})
            .isEmpty())
        savedItemRefuse(-20930, QStringLiteral("A jogcím nem létezik vagy törölt."));
    const QJsonValue costCover = keyOrNull(call.value("pCOSTCOVER_ID"));
    if (!costCover.isNull() &&
        firstRow(
            db,
            QStringLiteral("select costcover_id from costcover where costcover_id = :c and deleted is null"),
            {{"c", costCover}})
            .isEmpty())
        savedItemRefuse(-20932, QStringLiteral("A költséghely nem létezik vagy törölt."));
    const qint64 id = nextKey(db, "saved_invitems", "ownid");
    execute(db,
            QStringLiteral(
                "insert into saved_invitems (ownid, book_id, costcover_id, description, quantity, unit_id, "
                "netto_price, ksh_id, netto_value, memo, value_only, tax_id) values (:id, :b, :c, :d, :q, "
                ":u, :p, :k, :v, :m, :o, :t)"),
            {{"id", id},
             {"b", book},
             {"c", costCover},
             {"d", text(call.value("pDESCRIPTION"))},
             {"q", savedItemAmount(call, "pQUANTITY")},
             {"u", keyOrNull(call.value("pUNIT_ID"))},
             {"p", savedItemAmount(call, "pNETTO_PRICE")},
             {"k", keyOrNull(call.value("pKSH_ID"))},
             {"v", savedItemAmount(call, "pNETTO_VALUE")},
             {"m", text(call.value("pMEMO"))},
             {"o", isSet(call.value("pVALUE_ONLY")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"t", keyOrNull(call.value("pTAX_ID"))}});
    return QJsonObject{{QStringLiteral("pOWNID"), id}};
}

void setupSavedInvoiceItems(AppServer &server)
{
    // The windows that write non-article lines: the sales documents' line editor and the
    // rental billing's item editor.
    server.database().registerProcedure(QStringLiteral("INSERT_SAVED_INVITEM"),
                                        anyRightOf({"inv_edit", "rent_billing_new", "rent_billing_edit"}),
                                        &savedItemInsert);
}

} // namespace

const AreaRegistration savedInvoiceItemsArea("saved_invitems", &setupSavedInvoiceItems);

} // namespace qiro::server
