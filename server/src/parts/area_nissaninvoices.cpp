// Nissan's parts invoices as the reference server takes them: each invoice head of the
// file becomes an unfinished supplier invoice (a temporary voucher of the incoming
// prefix and the seller), each item a part line into the warehouse chosen, and the
// gross total of an invoice in a currency without decimals is kept rounded as the file
// says. The supplier invoice window finishes them.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>
#include <QJsonObject>
#include <QString>

namespace qiro::server {

namespace {

[[noreturn]] void niRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

QString niText(const ProcedureCall &call, const char *name)
{
    return text(call.value(name)).trimmed();
}

// A date of the file: "yyyy.mm.dd", "yyyymmdd" or ISO; null when empty.
QJsonValue niDate(const ProcedureCall &call, const char *name)
{
    const QString t = niText(call, name);
    if (t.isEmpty())
        return QJsonValue();
    for (const char *format : {"yyyy.MM.dd", "yyyy.MM.dd.", "yyyyMMdd", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    }
    niRefuse(-20003, QStringLiteral("Hibás dátum (%1): %2").arg(QLatin1String(name), t));
}

// A number of the file ("." or "," as the decimal separator); null when empty.
QJsonValue niNumber(const ProcedureCall &call, const char *name)
{
    QString t = niText(call, name);
    t.remove(u' ').replace(u',', u'.');
    if (t.isEmpty())
        return QJsonValue();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        niRefuse(-20004, QStringLiteral("Hibás szám (%1): %2").arg(QLatin1String(name), t));
    return d;
}

// NISSAN_BILING_DATA_HEAD: a new temporary supplier invoice; -20002 when the seller's
// invoice of that number exists (written or unfinished), -20001 when the invoice it
// credits is unknown.
QJsonObject niHead(Database &db, const ProcedureCall &call)
{
    const qint64 seller = integer(call.value("pcusomer"));
    const QString number = niText(call, "szamlaszam");
    const QString credited = niText(call, "jovairt_szla");
    if (seller <= 0)
        niRefuse(-20003, QStringLiteral("Hiányzó eladó!"));
    if (number.isEmpty())
        niRefuse(-20003, QStringLiteral("Hiányzó számlaszám!"));
    if (!firstRow(db,
                  QStringLiteral("select 1 x from invoice where in_out = '1' and cus_id = :c and sup_inv_number = :n "
                                 "union all select 1 from move_temp_head where customer = :c and supply_voucher = :n"),
                  {{"c", seller}, {"n", number}})
             .isEmpty())
        niRefuse(-20002, QStringLiteral("A számla már létezik: %1").arg(number));
    if (!credited.isEmpty() &&
        firstRow(db, QStringLiteral("select 1 x from invoice where in_out = '1' and cus_id = :c and sup_inv_number = :n"),
                 {{"c", seller}, {"n", credited}})
            .isEmpty())
        niRefuse(-20001, QStringLiteral("A jóváírandó számla nem található: %1").arg(credited));
    const qint64 id = nextKey(db, "move_temp_head", "temp_head_id");
    const QJsonValue perform = niDate(call, "pperform_date");
    QString memo = niText(call, "fizetesi_mod");
    if (!credited.isEmpty())
        memo += (memo.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("Jóváírt számla: ") + credited;
    execute(db,
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, supply_voucher, "
                           "cre_date, deadline, perform_date, vat_date, memo, site_id) values (:id, :u, :c, :p, :n, "
                           ":cre, :dead, :perf, :perf, :memo, :site)"),
            {{"id", id},
             {"u", call.userId},
             {"c", seller},
             {"p", niText(call, "pprefix")},
             {"n", number},
             {"cre", niDate(call, "pcre_date")},
             {"dead", niDate(call, "pdeadline_date")},
             {"perf", perform},
             {"memo", memo.isEmpty() ? QJsonValue() : QJsonValue(memo)},
             {"site", keyOrNull(qint64(db.actor().siteId))}});
    return QJsonObject{{QStringLiteral("wtmp"), id}};
}

// NISSAN_BILING_DATA_ITEM: one part line of the invoice; the part must have a card.
QJsonObject niItem(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("head_id"));
    const QString part = niText(call, "cikkszam");
    if (firstRow(db, QStringLiteral("select 1 x from move_temp_head where temp_head_id = :h"), {{"h", head}}).isEmpty())
        niRefuse(-20900, QStringLiteral("A(z) %1 bizonylat nem található.").arg(head));
    if (part.isEmpty())
        niRefuse(-20001, QStringLiteral("Hiányzó cikkszám!"));
    const QJsonObject article = firstRow(
        db, QStringLiteral("select art_id, unit_id from article where upper(art_number) = upper(:n) and deleted is null"),
        {{"n", part}});
    if (article.isEmpty())
        niRefuse(-20002, QStringLiteral("Ismeretlen cikkszám: %1").arg(part));
    const qint64 itemNo =
        integer(firstRow(db, QStringLiteral("select coalesce(max(item_no), 0) + 1 n from move_temp_item where "
                                            "temp_head_id = :h"),
                         {{"h", head}})
                    .value(QStringLiteral("n")));
    const qint64 stock = integer(call.value("pstock_id"));
    execute(db,
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                           "description, quantity, q_multiplayer, unit_id, price, value, tax_rate, tax_value, to_type, "
                           "to_id, shipment_note_num, order_reference_num, memo) values (:id, :h, 1, :no, :a, :d, :q, 1, "
                           ":unit, :p, :v, :r, :t, :tt, :to, :sn, :o, :memo)"),
            {{"id", nextKey(db, "move_temp_item", "temp_id")},
             {"h", head},
             {"no", itemNo},
             {"a", article.value(QStringLiteral("art_id"))},
             {"d", niText(call, "cikknev")},
             {"q", niNumber(call, "mennyiseg")},
             {"unit", article.value(QStringLiteral("unit_id"))},
             {"p", niNumber(call, "egysegar")},
             {"v", niNumber(call, "netto")},
             {"r", niNumber(call, "afa_s")},
             {"t", niNumber(call, "afa")},
             {"tt", stock > 0 ? QJsonValue(1) : QJsonValue()},
             {"to", keyOrNull(stock)},
             {"sn", niText(call, "szallev_szam")},
             {"o", niText(call, "rendeles_szam")},
             {"memo", niText(call, "vtsz").isEmpty() ? QJsonValue()
                                                     : QJsonValue(QStringLiteral("VTSZ: ") + niText(call, "vtsz"))}});
    return {};
}

// nissan_bilingdata_round: the invoice's gross total as the file rounded it.
QJsonObject niRound(Database &db, const ProcedureCall &call)
{
    execute(db, QStringLiteral("update move_temp_head set gross_total = :g where temp_head_id = :h"),
            {{"g", decimalNumber(call.value("pbrutto"))}, {"h", integer(call.value("pid"))}});
    return {};
}

void setupNissanInvoices(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("NISSAN_BILING_DATA_HEAD"), anyRightOf({"inv_edit"}), &niHead);
    db.registerProcedure(QStringLiteral("NISSAN_BILING_DATA_ITEM"), anyRightOf({"inv_edit"}), &niItem);
    db.registerProcedure(QStringLiteral("nissan_bilingdata_round"), anyRightOf({"inv_edit"}), &niRound);
}

} // namespace

const AreaRegistration nissanInvoicesArea("parts.nissan_invoices", &setupNissanInvoices);

} // namespace qiro::server
