/*
 * Reads the latest close date, sends the head through one stored procedure, then passes the draft
 * id it returns to a second procedure that adds the line. The first refusal ends the sequence and
 * becomes the error text.
 */
#pragma once
// A cash document's draft as the cashier's window makes it: its head at a desk and one
// line, dated after every close, ready for cash_document.write_cash_document.

#include "referenceserver.h"

#include <QDate>

namespace qiro::test {

// The draft's id, 0 when the server refused it (`error` then says why).
inline qint64 WriteCashDraft(RpcTestClient &client, int desk, const QString &kind, double amount,
                             QString *error = nullptr)
{
    // The JSON type picks the bound type: a number goes as NUMBER, anything else as CHAR, so the
    // day travels as text.
    const auto param = [](const char *name, const QJsonValue &value) {
        return RpcTestClient::param(QString::fromLatin1(name),
                                    value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"),
                                    value);
    };
    // An answer without rows gives an empty string, as reading past a JSON array's end yields an
    // undefined value.
    const auto first = [&client](const QString &sql) {
        return client.query(sql)
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray()
            .at(0)
            .toArray()
            .at(0)
            .toVariant()
            .toString();
    };
    // A last close on 2024-03-30 gives "2024-04-02 00:00:00".
    const QString day =
        QDate::fromString(first(QStringLiteral("select substr(max(c_date), 1, 10) from acc_close_date")),
                          Qt::ISODate)
            .addDays(3)
            .toString(Qt::ISODate) +
        QStringLiteral(" 00:00:00");
    const QJsonObject head = client.procedure(
        QStringLiteral("PTAR_FEJ_INS_TEMP"),
        {param("pptar_id", double(desk)), param("pbeki_tipus", kind), param("pptarfej_datum", day)});
    QString refused = errorMessage(head);
    qint64 draft = 0;
    // A refused head has no id for a line to refer to.
    if (refused.isEmpty()) {
        draft =
            head.value(QStringLiteral("result")).toObject().value(QStringLiteral("pptarfej_id")).toInteger();
        const QJsonObject item = client.procedure(
            QStringLiteral("PTAR_TET_INS_TEMP"),
            {param("pptarfej_id", double(draft)), param("pbeki_tipus", kind),
             param("pptorzs_megnevezes", QStringLiteral("Befizetés")), param("pptorzs_osszeg", amount),
             param("pptorzs_dev_osszeg", amount), param("pdevizanem_id", 1.0)});
        refused = errorMessage(item);
    }
    // Written on success too, which clears any older text the caller's string held.
    if (error)
        *error = refused;
    // A refused line gives 0 even though the head already has its id.
    return refused.isEmpty() ? draft : 0;
}

} // namespace qiro::test
