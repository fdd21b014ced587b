#pragma once
// The statistics tests write their documents as a user's window does: a temporary
// voucher the test fills, written by the sales invoice's own server procedure.

#include "referenceserver.h"

#include <QJsonObject>

namespace qiro::test {

// Writes the temporary voucher as an invoice (a received one, of an incoming prefix,
// through the supplier invoice's procedure); the error message, empty when written.
inline QString WriteBuyerInvoice(const ReferenceServer &server, int head, bool received = false)
{
    RpcTestClient admin(server.port());
    if (!admin.login(QStringLiteral("admin"), server.adminPassword()))
        return QStringLiteral("login refused");
    return errorMessage(admin.call(received ? QStringLiteral("invoice_document.write_supplier_invoice")
                                            : QStringLiteral("invoice_document.write_buyer_invoice"),
                                   {QJsonObject{{QStringLiteral("pid"), head},
                                                {QStringLiteral("psite"), 1},
                                                {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                                {QStringLiteral("pdec"), 0},
                                                {QStringLiteral("plang"), 1},
                                                {QStringLiteral("pproforma"), QString()}}}));
}

} // namespace qiro::test
