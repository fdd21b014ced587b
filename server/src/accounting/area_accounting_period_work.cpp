// The period work of the books: the close dates of the kinds with their history and the
// VAT periods they close or reopen, the checks run before a period is closed (gaps in the
// numbering of the tray documents, documents posted wrongly or not at all), the VAT log of
// accepted problems, the opening of a new ledger year and the year-end transfers, and the
// staging procedures that move a received document into the accounting tray.
//
// The writer of a change is always the session's user: a user id a caller sends along is
// never trusted.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "clientreach.h"
#include "database.h"
#include "filestore.h"
#include "ledgerlines.h"
#include "serverclock.h"
#include "servererror.h"
#include "trayprepost.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>

#include <cmath>

namespace qiro::server {

namespace {

QJsonObject docOf(const QJsonArray &p)
{
    return p.isEmpty() ? QJsonObject() : p.at(0).toObject();
}

// "yyyy.mm.dd" (or an ISO date) as the date columns hold it; invalid: null.
QDate periodDay(const QJsonValue &v)
{
    QString s = text(v).trimmed().left(10);
    s.replace(u'.', u'-');
    return QDate::fromString(s, Qt::ISODate);
}

QString dayText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// The accounting user of the session's user (null when none).
QJsonValue sessionAccountingUser(Database &db, qint64 userId)
{
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select k.k_ugyi_id id from k_ugyintezok k join users u on "
                                                    "u.username = k.login_name where u.user_id = :u"),
                                     {{"u", userId}});
    return row.isEmpty() ? QJsonValue() : row.value(QStringLiteral("id"));
}

// Writes a kind's close date and its history row.
void writeCloseDate(Database &db, qint64 userId, int kind, const QDate &day)
{
    const QJsonValue who = sessionAccountingUser(db, userId);
    const QString now = ServerNowText();
    execute(db,
            QStringLiteral("insert into acc_close_date (type, c_date, last_mode_d, k_ugyi_id) values (:t, :d, :n, :u) "
                           "on conflict (type) do update set c_date = excluded.c_date, last_mode_d = excluded.last_mode_d, "
                           "k_ugyi_id = excluded.k_ugyi_id"),
            {{"t", kind}, {"d", dayText(day)}, {"n", now}, {"u", who}});
    execute(db,
            QStringLiteral("insert into acc_close_date_log (id, type, c_date, last_mode_d, k_ugyi_id) values "
                           "(:id, :t, :d, :n, :u)"),
            {{"id", nextKey(db, "acc_close_date_log", "id")}, {"t", kind}, {"d", dayText(day)}, {"n", now}, {"u", who}});
}

// The latest end of a VAT period known: the VAT handling of a close date reaches that far.
QJsonValue lastVatPeriodEnd(Database &db)
{
    return firstRow(db, QStringLiteral("select max(to_date) m from vat_list_rec")).value(QStringLiteral("m"));
}

// The documents of a kind letter of the missing-documents check: the head table, the
// number and the date, and whether the table has a staging twin (the tray's kinds). The
// stock and vehicle cost-of-sales bookings are numbered by prefix, year and serial, and the
// compensations by their document number.
struct NumberedKind
{
    const char *letter, *table, *number, *date;
    bool twin;
};
const NumberedKind numberedKinds[] = {
    {"S", "talca_szamla_fej", "t_szlafej_bizszama", "t_szlafej_teljdat", true},
    {"C", "talca_penztar_fej", "t_ptarfej_bizszama", "t_ptarfej_datum", true},
    {"E", "talca_egyeb_fej", "t_egyebfej_bizszama", "t_egyebfej_datum", true},
    {"B", "talca_bank_fej", "t_bankfej_bizszama", "t_bankfej_datum", true},
    {"L", "talca_belsobiz_fej", "t_befej_bizszama", "t_befej_teljdat", true},
    {"R", "booking_head",
     "booking_prefix || '-' || booking_year || '/' || substr('000000' || booking_serial, -6, 6)",
     "booking_date", false},
    {"G", "gk_elabe_head",
     "booking_prefix || '-' || booking_year || '/' || substr('000000' || booking_serial, -6, 6)",
     "close_date", false},
    {"K", "kompenzal", "document_number", "document_date", false},
};

// acc_document.missing_documents: the numbers missing between the first and the last
// document of each number series (the letters before the serial) in the span.
QJsonValue missingDocuments(Database &db, const QJsonObject &doc)
{
    const QString letter = text(memberOf(doc, QStringLiteral("ptype"))).trimmed().toUpper();
    const QString name = text(memberOf(doc, QStringLiteral("pname")));
    const QDate from = periodDay(memberOf(doc, QStringLiteral("date_from")));
    const QDate to = periodDay(memberOf(doc, QStringLiteral("date_to")));
    // The gaps go back as a query result: one row of bound values per missing number (a
    // values list, which has no limit of compound terms).
    QStringList parts;
    QJsonArray binds;
    auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
        return u':' + name;
    };
    auto answer = [&] {
        if (parts.isEmpty())
            return QJsonValue(db.executeQuery(
                QStringLiteral("select '' type, '' filing_prefix, '' biz_date where 1 = 0"), binds));
        return QJsonValue(
            db.executeQuery(QStringLiteral("select column1 type, column2 filing_prefix, column3 biz_date "
                                           "from (values ") +
                                parts.join(QStringLiteral(", ")) + u')',
                            binds));
    };
    const NumberedKind *kind = nullptr;
    for (const NumberedKind &k : numberedKinds)
        if (letter == QLatin1String(k.letter))
            kind = &k;
    if (!kind || !from.isValid() || !to.isValid())
        return answer();
    const QString part = QStringLiteral("select %1 num, %2 day from %3 where substr(%2, 1, 10) between :f and :t");
    QString sql =
        part.arg(QLatin1String(kind->number), QLatin1String(kind->date), QLatin1String(kind->table));
    if (kind->twin)
        sql += QStringLiteral(" union ") + part.arg(QLatin1String(kind->number), QLatin1String(kind->date),
                                                    QStringLiteral("tmp_") + QLatin1String(kind->table));
    const QList<QJsonObject> rows =
        select(db, sql, {{"f", from.toString(Qt::ISODate)}, {"t", to.toString(Qt::ISODate)}});
    struct Series
    {
        int width = 0;
        QMap<qint64, QString> days; // serial -> its date
    };
    QMap<QString, Series> series;
    static const QRegularExpression numbered(QStringLiteral("^(.*?)(\\d+)$"));
    for (const QJsonObject &r : rows) {
        const QRegularExpressionMatch m = numbered.match(text(r.value(QStringLiteral("num"))).trimmed());
        if (!m.hasMatch())
            continue;
        Series &s = series[m.captured(1)];
        s.width = qMax(s.width, int(m.captured(2).size()));
        s.days.insert(m.captured(2).toLongLong(), text(r.value(QStringLiteral("day"))));
    }
    for (auto it = series.cbegin(); it != series.cend(); ++it) {
        const QList<qint64> serials = it->days.keys();
        for (int i = 1; i < serials.size(); ++i)
            for (qint64 n = serials.at(i - 1) + 1; n < serials.at(i) && parts.size() < 1000; ++n) {
                const QString at = QString::number(parts.size());
                parts << QStringLiteral("(%1, %2, %3)")
                             .arg(bind(QStringLiteral("t") + at, name),
                                  bind(QStringLiteral("f") + at,
                                       it.key() + QString::number(n).rightJustified(it->width, u'0')),
                                  bind(QStringLiteral("d") + at, it->days.value(serials.at(i - 1))));
            }
    }
    return answer();
}

// The booked invoices of the span whose posting balances but whose VAT lines (on the accounts
// the chart marks as input or output VAT) do not add up to the VAT of the invoice's items:
// one union part of the problem list, of type "A".
QString wrongVatPart(const QString &sums, const QString &span)
{
    const QString postedVat = QStringLiteral("(select nvl(sum(f.t_osszeg - f.k_osszeg), 0) from fkv_forgalom "
                                             "f where f.t_szlafej_id = h.t_szlafej_id and "
                                             "f.kont_status = 'K' and f.dim1_kont_fkv_szam in (select "
                                             "a.fkv_szamlaszam from fokonyvi_karton a where "
                                             "a.fkv_afa in ('V', 'F')))");
    const QString itemVat =
        QStringLiteral("(select nvl(sum(t.fkv_osszeg - t.netto), 0) from talca_szamla_torzs t "
                       "where t.t_szlafej_id = h.t_szlafej_id)");
    return QStringLiteral(" union all select h.t_szlafej_bizszama, :pname_a, h.t_szlafej_iktatszam, ") +
           sums + QStringLiteral(", 'K', 'A' from talca_szamla_fej h") + span +
           QStringLiteral(
               " and exists (select 1 from fkv_forgalom f where f.t_szlafej_id = h.t_szlafej_id and "
               "f.kont_status = 'K') and abs((select nvl(sum(t_osszeg - k_osszeg), 0) from fkv_forgalom f "
               "where f.t_szlafej_id = h.t_szlafej_id)) < 0.005 and abs(abs(") +
           postedVat + QStringLiteral(") - abs(") + itemVat + QStringLiteral(")) >= 0.005");
}

// acc_document.get_Incorrect_accounting: the invoices of the span posted with unequal
// sides ("M"), with wrong VAT ("A"), not booked ("T"), or still waiting in the staging tray
// ("S").
QJsonValue incorrectAccounting(Database &db, const QJsonObject &doc)
{
    const QDate from = periodDay(memberOf(doc, QStringLiteral("date_from")));
    const QDate to = periodDay(memberOf(doc, QStringLiteral("date_to")));
    if (!from.isValid() || !to.isValid())
        return QJsonArray();
    const QString sums = QStringLiteral(
        "(select nvl(sum(t.netto), 0) from %1talca_szamla_torzs t where t.t_szlafej_id = h.t_szlafej_id) ossz, "
        "(select nvl(sum(t.fkv_osszeg - t.netto), 0) from %1talca_szamla_torzs t where t.t_szlafej_id = h.t_szlafej_id) "
        "afa, h.beki_tipus bk, h.t_szlafej_teljdat teljdat, h.t_szlafej_telephely telep, h.t_szlafej_id");
    const QString span = QStringLiteral(" where substr(h.t_szlafej_teljdat, 1, 10) between :f and :t");
    const QString sql =
        QStringLiteral("select h.t_szlafej_bizszama biz, :pname tmp, h.t_szlafej_iktatszam iktat, ") +
        sums.arg(QString()) + QStringLiteral(", 'K' afat, 'M' type from talca_szamla_fej h") + span +
        QStringLiteral(
            " and exists (select 1 from fkv_forgalom f where f.t_szlafej_id = h.t_szlafej_id) and abs("
            "(select nvl(sum(t_osszeg - k_osszeg), 0) from fkv_forgalom f where f.t_szlafej_id = "
            "h.t_szlafej_id)) >= 0.005") +
        wrongVatPart(sums.arg(QString()), span) +
        QStringLiteral(" union all select h.t_szlafej_bizszama, :pname_n, h.t_szlafej_iktatszam, ") +
        sums.arg(QString()) + QStringLiteral(", 'N', 'T' from talca_szamla_fej h") + span +
        QStringLiteral(
            " and not exists (select 1 from fkv_forgalom f where f.t_szlafej_id = h.t_szlafej_id and "
            "f.kont_status = 'K')") +
        QStringLiteral(" union all select h.t_szlafej_bizszama, :pname_h, h.t_szlafej_iktatszam, ") +
        sums.arg(QStringLiteral("tmp_")) + QStringLiteral(", 'N', 'S' from tmp_talca_szamla_fej h") + span +
        QStringLiteral(" order by 2, 1");
    return db.executeQuery(sql, bindList({{"f", from.toString(Qt::ISODate)},
                                          {"t", to.toString(Qt::ISODate)},
                                          {"pname", text(memberOf(doc, QStringLiteral("pname")))},
                                          {"pname_n", text(memberOf(doc, QStringLiteral("pname_n")))},
                                          {"pname_a", text(memberOf(doc, QStringLiteral("pname_a")))},
                                          {"pname_h", text(memberOf(doc, QStringLiteral("pname_h")))}}));
}

// acc_document.write_to_file({pname}, path): adds one line to the VAT log of a year
// ("/tmp/vat_log" + year + ".txt", kept below the store's folder); any other file of the
// store (another user's upload among them) is not its to write.
QJsonValue writeToFile(AppServer &server, const QJsonArray &p)
{
    const QString line = text(memberOf(docOf(p), QStringLiteral("pname")));
    static const QRegularExpression vatLog(QStringLiteral(R"(^/*tmp/(vat_log\d{4}\.txt)$)"));
    const QRegularExpressionMatch own = vatLog.match(text(p.at(1)).trimmed());
    if (!own.hasMatch() || line.contains(u'\n'))
        return QStringLiteral("FALSE");
    const QString folder = QStringLiteral("tmp"), name = own.captured(1);
    FileStore &files = server.files();
    const QString relative = folder.isEmpty() ? name : folder + u'/' + name;
    QByteArray data = files.exists(relative) ? files.read(relative) : QByteArray();
    data += line.toUtf8() + "\n";
    files.write(folder, name, data);
    return QStringLiteral("OK");
}

QJsonValue closeDateOfKind(Database &db, const QJsonObject &doc)
{
    return db.executeQuery(
        QStringLiteral("select c.c_date, c.last_mode_d, k.k_ugyi_nev name, :m maxdate from acc_close_date c left join "
                       "k_ugyintezok k on k.k_ugyi_id = c.k_ugyi_id where c.type = :t"),
        bindList({{"t", integer(memberOf(doc, QStringLiteral("pdate_type")))}, {"m", lastVatPeriodEnd(db)}}));
}

QJsonValue closeDateHistory(Database &db, const QJsonObject &doc)
{
    return db.executeQuery(
        QStringLiteral("select l.c_date, k.k_ugyi_nev name, l.last_mode_d from acc_close_date_log l left join "
                       "k_ugyintezok k on k.k_ugyi_id = l.k_ugyi_id where l.type = :t order by l.last_mode_d desc, "
                       "l.id desc"),
        bindList({{"t", integer(memberOf(doc, QStringLiteral("pdate_type")))}}));
}

// acc_document.upd_closedate: "OK", or "FALSE" for an unknown kind or date.
QJsonValue updateCloseDate(Database &db, qint64 userId, const QJsonObject &doc)
{
    const int kind = int(integer(memberOf(doc, QStringLiteral("pdate_type"))));
    const QDate day = periodDay(memberOf(doc, QStringLiteral("pdate")));
    if (kind < 1 || kind > 7 || !day.isValid())
        return QStringLiteral("FALSE");
    writeCloseDate(db, userId, kind, day);
    return QStringLiteral("OK");
}

// The balances a year leaves on the accounts numbered below "5" that exist in the next
// year too, by site for the accounts without customer account (bit 1) or by partner for
// the customer accounts (bit 2), from the booked items.
QList<QJsonObject> carriedBalances(Database &db, qint64 year, int bit)
{
    const QString compare = bit == 1 ? QStringLiteral("=") : QStringLiteral("<>");
    const QString group = bit == 1 ? QStringLiteral("o.dim31_ktg_telephely") : QStringLiteral("o.dim9_knyvcim_id");
    return select(db,
                  QStringLiteral("select n.fkv_id, a.fkv_id old_fkv_id, n.fkv_szamlaszam, %1 part, min(o.kont_id) "
                                 "first_id, sum(o.t_osszeg - o.k_osszeg) bal from fkv_forgalom o join fokonyvi_karton a "
                                 "on a.fkv_id = o.fkv_id join fokonyvi_karton n on n.fkv_szamlaszam = a.fkv_szamlaszam "
                                 "and n.fkv_ervenyessegiev = :n where a.fkv_ervenyessegiev = :y and a.fkv_szamlaszam < "
                                 "'5' and nvl(a.fkv_folyoszamlas, 'N') %2 'N' and o.kont_status = 'K' group by "
                                 "n.fkv_id, a.fkv_id, n.fkv_szamlaszam, %1 having abs(sum(o.t_osszeg - o.k_osszeg)) >= 0.005")
                      .arg(group, compare),
                  {{"y", year}, {"n", year + 1}});
}

// One item carrying a balance: the debit side for a positive one.
struct TCarriedItem
{
    QString status, number, kind, closing;
    QJsonValue account, accountNumber, site, partner, openedItem, who;
    QDate day;
    double balance = 0;
};

// A carried item is written whole: a partner's stands on his customer, as his lines of the
// year it carries do.
void insertCarriedItem(Database &db, const TCarriedItem &item)
{
    WriteLedgerLine(db, LedgerLines::Books,
                    {{QStringLiteral("kont_t_k"), item.balance > 0 ? QStringLiteral("T") : QStringLiteral("K")},
                     {QStringLiteral("kont_bizszam"), item.number},
                     {QStringLiteral("kont_osszeg"), std::abs(item.balance)},
                     {QStringLiteral("kont_status"), item.status},
                     {QStringLiteral("kont_tipus"), item.closing.isEmpty() ? QJsonValue() : QJsonValue(item.closing)},
                     {QStringLiteral("fkv_id"), item.account},
                     {QStringLiteral("dim1_kont_fkv_szam"), item.accountNumber},
                     {QStringLiteral("dim2_kont_datum"), dayText(item.day)},
                     {QStringLiteral("bizonylattipus"), item.kind.isEmpty() ? QJsonValue() : QJsonValue(item.kind)},
                     {QStringLiteral("dim31_ktg_telephely"), item.site},
                     {QStringLiteral("dim9_knyvcim_id"), item.partner},
                     {QStringLiteral("opened_kont_id"), item.openedItem},
                     {QStringLiteral("k_ugyi_id_kontirozo"), item.who}});
}

// The opening item of the next year for one carried balance (status "K" when booked, "V"
// when virtual).
TCarriedItem openingItem(const QJsonObject &b, qint64 year, int bit, const QString &status, const QString &number,
                         const QJsonValue &who)
{
    TCarriedItem item;
    item.status = status;
    item.number = number;
    item.kind = QStringLiteral("N");
    item.account = b.value(QStringLiteral("fkv_id"));
    item.accountNumber = b.value(QStringLiteral("fkv_szamlaszam"));
    item.site = bit == 1 ? b.value(QStringLiteral("part")) : QJsonValue();
    item.partner = bit == 2 ? b.value(QStringLiteral("part")) : QJsonValue();
    item.openedItem = bit == 2 ? b.value(QStringLiteral("first_id")) : QJsonValue();
    item.who = who;
    item.day = QDate(int(year + 1), 1, 1);
    item.balance = b.value(QStringLiteral("bal")).toDouble();
    return item;
}

// accounting.write_cus_account_closing(year, mode, flag, user): the opening items of the
// next year, made anew from the booked balances of the accounts numbered below "5" that
// exist in both years: mode 1 the accounts without customer account (per site), mode 2 the
// customer accounts (per partner), 3 both.
QJsonValue openLedgerYear(Database &db, qint64 userId, const QJsonArray &p)
{
    const qint64 year = integer(p.at(0));
    const qint64 mode = integer(p.at(1));
    if (year < 1900 || year > 2999 || mode < 1 || mode > 3)
        throw DatabaseError(QStringLiteral("ORA-20001: write_cus_account_closing: invalid year or mode"), -20001);
    const QJsonValue who = sessionAccountingUser(db, userId);
    inSavepoint(db, QStringLiteral("ledger_opening"), [&] {
        // The booked opening takes the place of the virtual closing and opening.
        execute(db, QStringLiteral("delete from fkv_forgalom where kont_status = 'V' and kont_bizszam in (:o, :c)"),
                {{"o", QStringLiteral("VNY%1").arg(year + 1)}, {"c", QStringLiteral("VZ%1").arg(year)}});
        const QString mine = QStringLiteral(
            " and fkv_id in (select n.fkv_id from fokonyvi_karton n where n.fkv_ervenyessegiev = :n and "
            "nvl(n.fkv_folyoszamlas, 'N') %1 'N')");
        for (int bit = 1; bit <= 2; bit <<= 1) {
            if (!(mode & bit))
                continue;
            const QString compare = bit == 1 ? QStringLiteral("=") : QStringLiteral("<>");
            execute(db, QStringLiteral("delete from fkv_forgalom where bizonylattipus = 'N' and substr(dim2_kont_datum, "
                                       "1, 4) = :ny") + mine.arg(compare),
                    {{"ny", QString::number(year + 1)}, {"n", year + 1}});
            for (const QJsonObject &b : carriedBalances(db, year, bit))
                insertCarriedItem(db, openingItem(b, year, bit, QStringLiteral("K"), QStringLiteral("NY%1").arg(year + 1),
                                                  who));
        }
        execute(db,
                QStringLiteral("insert into acc_year (ev, status, opening_date) values (:n, 'E', :now) on conflict (ev) "
                               "do update set opening_date = excluded.opening_date"),
                {{"n", year + 1}, {"now", ServerNowText()}});
    });
    return QStringLiteral("OK");
}

// VIRT_FKV_NYITAS_ZARAS(pev): the virtual closing of the year and the virtual opening of
// the next one (status "V"), made anew from the year's booked balances as the opening run
// would carry them: per site and per partner, a closing item on the year's last day
// (kind "C", the other side) and an opening item on the next year's first day. Reports that
// take virtual items in thus count the year's balances before its opening is booked; once
// the next year has booked opening items, no virtual opening is made beside them.
QJsonObject virtualLedgerOpening(Database &db, const ProcedureCall &call)
{
    const qint64 year = integer(call.value("pev"));
    if (year < 1900 || year > 2999)
        throw DatabaseError(QStringLiteral("ORA-20001: VIRT_FKV_NYITAS_ZARAS: invalid year"), -20001);
    const QString opening = QStringLiteral("VNY%1").arg(year + 1);
    const QString closing = QStringLiteral("VZ%1").arg(year);
    inSavepoint(db, QStringLiteral("virtual_opening"), [&] {
        execute(db, QStringLiteral("delete from fkv_forgalom where kont_status = 'V' and kont_bizszam in (:o, :c)"),
                {{"o", opening}, {"c", closing}});
        const QJsonObject booked = firstRow(
            db,
            QStringLiteral("select count(*) c from fkv_forgalom where bizonylattipus = 'N' and kont_status = 'K' and "
                           "dim2_kont_datum >= :ny and dim2_kont_datum < :after"),
            {{"ny", QDate(year + 1, 1, 1).toString(Qt::ISODate)},
             {"after", QDate(year + 2, 1, 1).toString(Qt::ISODate)}});
        if (integer(booked.value(QStringLiteral("c"))) > 0)
            return;
        for (int bit = 1; bit <= 2; bit <<= 1)
            for (const QJsonObject &b : carriedBalances(db, year, bit)) {
                TCarriedItem item = openingItem(b, year, bit, QStringLiteral("V"), opening, QJsonValue());
                insertCarriedItem(db, item);
                item.number = closing;
                item.kind.clear();
                item.closing = QStringLiteral("C");
                item.account = b.value(QStringLiteral("old_fkv_id"));
                item.openedItem = QJsonValue();
                item.day = QDate(int(year), 12, 31);
                item.balance = -item.balance;
                insertCarriedItem(db, item);
            }
    });
    return {};
}

// FKV_ZARAS(PCLOSEDYEAR): the year-end transfers close the year; a year not open is refused.
QJsonObject closeLedgerYear(Database &db, const ProcedureCall &call)
{
    const qint64 year = integer(call.value("PCLOSEDYEAR"));
    const QJsonObject row = firstRow(db, QStringLiteral("select status from acc_year where ev = :y"), {{"y", year}});
    if (row.isEmpty() || text(row.value(QStringLiteral("status"))) != u"E")
        throw DatabaseError(QStringLiteral("ORA-20001: FKV_ZARAS: the year %1 is not open").arg(year), -20001);
    execute(db, QStringLiteral("update acc_year set status = 'Z' where ev = :y"), {{"y", year}});
    return {};
}

QJsonObject closeDateProcedure(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(db, QStringLiteral("select c_date from acc_close_date where type = :t"),
                                     {{"t", integer(call.value("pclosedate_type"))}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found (GET_CLOSE_DATE)"), -1403);
    return QJsonObject{{QStringLiteral("result"), row.value(QStringLiteral("c_date"))}};
}

// The staging procedures: the head and items of a staging document move into the tray
// (replacing a copy received before) with their proposed posting lines; an incomplete
// document ("H") stays.
struct StagedKind
{
    const char *procedure, *param, *head, *items, *key, *letter;
};
const StagedKind stagedKinds[] = {
    {"tmp_SZAMLA_KONTIROZO", "pt_szlafej_id", "talca_szamla_fej", "talca_szamla_torzs", "t_szlafej_id", "S"},
    {"tmp_PENZTAR_KONTIROZO", "pt_ptarfej_id", "talca_penztar_fej", "talca_penztar_torzs", "t_ptarfej_id",
     "P"},
    {"tmp_BANK_KONTIROZO", "pt_bankfej_id", "talca_bank_fej", "talca_bank_torzs", "t_bankfej_id", "B"},
    {"tmp_BELSOBIZ_KONTIROZO", "pt_befej_id", "talca_belsobiz_fej", "talca_belsobiz_torzs", "t_befej_id",
     "L"},
    {"tmp_EGYEB_KONTIROZO", "pt_egyebfej_id", "talca_egyeb_fej", "talca_egyeb_torzs", "t_egyebfej_id", "E"},
};

QJsonObject moveStagedDocument(Database &db, const ProcedureCall &call, const StagedKind &kind)
{
    const QString head = QLatin1String(kind.head), key = QLatin1String(kind.key);
    const QJsonValue id = call.value(kind.param);
    const QJsonObject staged =
        firstRow(db, QStringLiteral("select rtrim(t_biz_all_azonosito) st from tmp_%1 where %2 = :id").arg(head, key),
                 {{"id", id}});
    if (staged.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: %1: no staging document %2").arg(call.name, text(id)), -20001);
    if (text(staged.value(QStringLiteral("st"))) == u"H")
        throw DatabaseError(QStringLiteral("ORA-20002: %1: the document %2 is incomplete").arg(call.name, text(id)),
                            -20002);
    const TrayKind *tray = FindTrayKind(QLatin1String(kind.letter));
    if (!tray)
        throw DatabaseError(QStringLiteral("ORA-20007: %1: unknown document kind").arg(call.name), -20007);
    inSavepoint(db, QStringLiteral("staged_move"), [&] {
        TakeOverStagedDocument(db, *tray, text(id), false);
        // Taken over, the document gets its proposed posting lines.
        ProposeTrayPostings(db, QLatin1String(kind.letter), text(id),
                            integer(sessionAccountingUser(db, call.userId)));
    });
    return {};
}

void setupAccountingPeriodWork(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("acc_document.missing_documents"), anyUser(AnyUser::Lookup, "the gaps in the numbering of a kind of document"),
                          [&db](RpcContext &, const QJsonArray &p) { return missingDocuments(db, docOf(p)); });
    server.registerMethod(QStringLiteral("acc_document.get_Incorrect_accounting"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return incorrectAccounting(db, docOf(p)); });
    server.registerMethod(QStringLiteral("acc_document.write_to_file"), declaredWrites(),
                          [&server](RpcContext &, const QJsonArray &p) { return writeToFile(server, p); });
    server.registerMethod(QStringLiteral("acc_document.get_closedate_accdate"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return closeDateOfKind(db, docOf(p)); });
    server.registerMethod(QStringLiteral("acc_document.get_closedate_acclog"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return closeDateHistory(db, docOf(p)); });
    server.registerMethod(QStringLiteral("acc_document.upd_closedate"), declaredWrites(), [&db](RpcContext &ctx, const QJsonArray &p) {
        return updateCloseDate(db, ctx.session.userId, docOf(p));
    });
    server.registerMethod(QStringLiteral("accounting.write_cus_account_closing"), declaredWrites(),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return openLedgerYear(db, ctx.session.userId, p);
                          });
    db.registerProcedure(QStringLiteral("GET_CLOSE_DATE"), anyUser(AnyUser::Lookup), &closeDateProcedure);
    db.registerProcedure(QStringLiteral("FKV_ZARAS"), declaredWrites(), &closeLedgerYear);
    db.registerProcedure(QStringLiteral("VIRT_FKV_NYITAS_ZARAS"), declaredWrites(), &virtualLedgerOpening);
    for (const StagedKind &kind : stagedKinds)
        db.registerProcedure(QLatin1String(kind.procedure), declaredWrites(), [&kind](Database &d, const ProcedureCall &c) {
            return moveStagedDocument(d, c, kind);
        });
    const RightNeed closeDates{{QStringLiteral("konyvfunc_zaras_datum_edit")}};
    const RightNeed checks{{QStringLiteral("konyvfunc_konyvelest_ellenoriz"),
                            QStringLiteral("konyvfunc_zaras_datum_edit")}};
    const RightNeed opening{{QStringLiteral("konyvfunc_fkv_nyitas")}};
    const RightNeed batch{{QStringLiteral("konyvfunc_autkont_futhat"), QStringLiteral("konyvfunc_elokont_futhat")}};
    // The virtual items are made for the reports that read the ledger, by whoever may read it.
    const RightNeed ledgerReaders{rightsToReadBooks(QStringLiteral("fkv_forgalom"))};
    requireRightsFor(db, {{"acc_document.upd_closedate", closeDates},
                          {"acc_document.write_to_file", checks},
                          {"accounting.write_cus_account_closing", opening},
                          {"FKV_ZARAS", opening},
                          {"VIRT_FKV_NYITAS_ZARAS", ledgerReaders},
                          {"tmp_SZAMLA_KONTIROZO", batch},
                          {"tmp_PENZTAR_KONTIROZO", batch},
                          {"tmp_BANK_KONTIROZO", batch},
                          {"tmp_BELSOBIZ_KONTIROZO", batch},
                          {"tmp_EGYEB_KONTIROZO", batch}});
}

} // namespace

const AreaRegistration accountingPeriodWorkArea("accounting_period_work", &setupAccountingPeriodWork);

} // namespace qiro::server
