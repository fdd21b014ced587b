#include "trayprepost.h"

#include "arearows.h"
#include "bookrules.h"
#include "customeraccountitems.h"
#include "database.h"
#include "invoicepayments.h"
#include "ledgerlines.h"
#include "serverclock.h"
#include "servererror.h"
#include "titleaccounts.h"

#include <QDate>
#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

const TrayKind &prepostKind(const QString &letter)
{
    if (const TrayKind *k = FindTrayKind(letter))
        return *k;
    throw DatabaseError(QStringLiteral("ORA-20007: unknown document kind %1").arg(letter), -20007);
}

// One proposed posting line.
struct Line
{
    bool debit;
    QString account;
    double amount;
    QJsonValue vatBase, vatCode, vatType;
    // A title of the line's own instead of the item's (the invoice direction's fixed title).
    QJsonValue title;
};

// A line of a negative amount goes on the other side, so the sides still agree.
void add(QList<Line> &lines, bool debit, const QString &account, double amount,
         const QJsonValue &vatBase = {}, const QJsonValue &vatCode = {}, const QJsonValue &vatType = {})
{
    if (std::abs(amount) < 0.005)
        return;
    lines << Line{amount < 0 ? !debit : debit, account, std::abs(amount), vatBase, vatCode, vatType, {}};
}

// The fixed title of an invoice direction ("SV" outgoing, "SS" incoming) that the partner's
// line carries: booking needs no VAT code on it.
QJsonValue fixedTitle(Database &db, bool outgoing)
{
    return firstRow(db, QStringLiteral("select k_jogc_id from fix_jogcimek where kod = :k"),
                    {{"k", outgoing ? QStringLiteral("SV") : QStringLiteral("SS")}})
        .value(QStringLiteral("k_jogc_id"));
}

struct Title
{
    QString debit, credit;
};

// The title's accounts; its own account is the property-dependent one that the document's
// values match, on the side the title posts to, where it has one.
Title titleAccounts(Database &db, const QJsonValue &title, const TrayDocumentRef &document)
{
    const QJsonObject t =
        firstRow(db,
                 QStringLiteral("select k_jogc_fkvszam d, k_jogc_fkvszam_k c, beki_tipus b from k_jogcimek where "
                                "k_jogc_id = :j"),
                 {{"j", text(title)}});
    Title accounts{text(t.value(QStringLiteral("d"))), text(t.value(QStringLiteral("c")))};
    if (t.isEmpty())
        return accounts;
    const QString side = text(t.value(QStringLiteral("b"))) == QLatin1String("B") ? QStringLiteral("K")
                                                                                   : QStringLiteral("T");
    const QString dependent = PropertyDependentAccount(db, text(title), side, document);
    if (!dependent.isEmpty())
        accounts.debit = dependent;
    return accounts;
}

QString orDefault(const QString &account, const char *fallback)
{
    return account.isEmpty() ? QLatin1String(fallback) : account;
}

// The partner's customer (311) or supplier (454) account.
QString partnerAccount(Database &db, const QJsonValue &partner, bool customer)
{
    const QJsonObject p =
        firstRow(db,
                 QStringLiteral(
                     "select vevo_fkv_szam v, szall_fkv_szam s from konyvelesi_cimek where knyvcim_id = :p"),
                 {{"p", integer(partner)}});
    return orDefault(text(p.value(customer ? QStringLiteral("v") : QStringLiteral("s"))),
                     customer ? "311" : "454");
}

// The VAT type of the year a VAT line counts under in the VAT list, by the year's formula
// rows for its VAT code and invoice type on its side (payable or reclaimable), and the
// invoice title such a row names: the line carries it, so that the formula takes it.
struct VatFormula
{
    QJsonValue type, title;
};

VatFormula vatFormulaOf(Database &db, int year, bool payable, const QJsonValue &vatCode,
                        const QJsonValue &invoiceType)
{
    // The row of the invoice type first, then one for every type, then the code's row of
    // another type: a VAT line is declared under its code on its side even when its invoice
    // names no type the formulas know.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select d.dim32_afatip_id t, d.dim12_k_jogc_id j from k_tax_type_dimension d join k_tax_type t "
            "on t.tax_type_id = d.dim32_afatip_id where t.ev = :y and t.status = 'E' and t.tipus = 'A' and "
            "t.in_out_flag = :side and d.dim10_k_afakod_id = :c order by case when d.dim33_inv_type_id = :it "
            "then 0 when d.dim33_inv_type_id is null then 1 else 2 end, d.dim32_afatip_id limit 1"),
        {{"y", year}, {"side", payable ? 1 : 2}, {"c", vatCode}, {"it", invoiceType}});
    return {row.value(QStringLiteral("t")), row.value(QStringLiteral("j"))};
}

QList<Line> invoiceLines(Database &db, const QJsonObject &head, const QJsonObject &item, int year,
                         const TrayDocumentRef &document)
{
    const bool outgoing = text(head.value(QStringLiteral("beki_tipus"))).trimmed() != QLatin1String("B");
    const double gross = decimalNumber(item.value(QStringLiteral("fkv_osszeg")));
    const double net = decimalNumber(item.value(QStringLiteral("netto")));
    const double vat = gross - net;
    const QJsonValue code = item.value(QStringLiteral("k_afakod_id"));
    const Title title = titleAccounts(db, item.value(QStringLiteral("k_jogc_id")), document);
    const QString partner = partnerAccount(db, head.value(QStringLiteral("knyvcim_id")), outgoing);
    const VatFormula formula =
        vatFormulaOf(db, year, outgoing, code, head.value(QStringLiteral("inv_type_id")));
    const QJsonValue vatType = formula.type;
    QList<Line> lines;
    // A line of a VAT code without VAT (an exempt supply) still has its VAT line: of no amount,
    // it carries the base the VAT list declares.
    const auto vatLine = [&](bool debit, const QString &account) {
        const double base = std::round(net * 100) / 100;
        if (std::abs(vat) < 0.005 && isSet(code) && std::abs(net) >= 0.005)
            lines << Line{debit, account, 0, base, code, vatType, {}};
        else
            add(lines, debit, account, vat, base, code, vatType);
        if (!lines.isEmpty() && lines.last().account == account && isSet(formula.title))
            lines.last().title = formula.title;
    };
    if (outgoing) {
        add(lines, true, partner, gross);
        if (!lines.isEmpty())
            lines.last().title = fixedTitle(db, true);
        add(lines, false, orDefault(title.debit, "913"), net, {}, code, vatType);
        vatLine(false, QStringLiteral("467"));
    } else {
        add(lines, true, orDefault(title.debit, "52"), net, {}, code, vatType);
        vatLine(true, QStringLiteral("466"));
        add(lines, false, partner, gross);
        if (!lines.isEmpty() && lines.last().account == partner)
            lines.last().title = fixedTitle(db, false);
    }
    return lines;
}

// The invoice a cash or bank item pays, 0 for none: the tray links the item (by its key
// after the site) to the invoice it settles, named by its own key ("S" and its id).
qint64 settledInvoice(Database &db, const char *kind, const QJsonObject &item, const char *itemKey)
{
    const QString key = text(item.value(QLatin1String(itemKey)));
    const QJsonObject link = firstRow(
        db,
        QStringLiteral("select t_kapcs_biz2_kulsoid i from talca_kapcsolo where t_kapcs_biz1_type = :k and "
                       "t_kapcs_biz1_kulsoid = :p and t_kapcs_biz2_type = 'S'"),
        {{"k", QLatin1String(kind)}, {"p", key.mid(key.indexOf(u'.') + 1)}});
    if (link.isEmpty())
        return 0;
    const QString own = text(link.value(QStringLiteral("i")));
    // A link whose invoice the tray names otherwise still settles it.
    return own.startsWith(u'S') && own.mid(1).toLongLong() > 0 ? own.mid(1).toLongLong() : -1;
}

// What the forints of a payment in another currency fall short of (positive) or pass
// (negative) what its invoice stands at in the books for the currency paid, where the books
// take rate differences by themselves; 0 otherwise.
double paymentRateDifference(Database &db, qint64 invoice, const QJsonObject &item, bool in, double amount)
{
    if (invoice <= 0 ||
        text(firstRow(db, QStringLiteral("select flag from system_params where code = 'aut_rate_enable'"))
                 .value(QStringLiteral("flag")))
                .compare(QLatin1String("y"), Qt::CaseInsensitive) != 0)
        return 0;
    const QJsonObject currency = firstRow(
        db,
        QStringLiteral("select (select nvl(currency_id, 1) from invoice where inv_id = :i) invoice, (select "
                       "currency_id from currency where iso_code = :iso) paid"),
        {{"i", invoice}, {"iso", text(item.value(QStringLiteral("iso_code")))}});
    if (integer(currency.value(QStringLiteral("invoice"))) <= 1)
        return 0;
    const qint64 paidIn = integer(currency.value(QStringLiteral("paid"))) > 0
                              ? integer(currency.value(QStringLiteral("paid")))
                              : 1;
    const double curr = paidIn == 1 ? amount : decimalNumber(item.value(QStringLiteral("curr_value")));
    const QHash<qint64, double> pays = InvoicePaymentsUnchecked(
        db,
        {InvoicePaymentLine{invoice, in ? QStringLiteral("J") : QStringLiteral("T"), paidIn, amount, curr}});
    const double difference = InvoiceHomeOfPaid(db, invoice, pays.value(invoice)) - amount;
    return std::abs(difference) < 0.005 ? 0 : std::round(difference * 100) / 100;
}

// The ledger account a system parameter names.
QString parameterAccount(Database &db, const char *code)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select num_value from system_params where code = :c"),
                 {{"c", QLatin1String(code)}});
    return integer(row.value(QStringLiteral("num_value"))) > 0
               ? QString::number(integer(row.value(QStringLiteral("num_value"))))
               : QString();
}

// A cash or bank item: the money account against the partner's account when it pays an
// invoice, else against the account its title names (an income or a cost taken from a
// named payer is not owed by them, so it stays off their account), else against the
// partner's account, and without either against other income or other services. A title
// whose account is the money account itself names no counter account. A payment of an
// invoice in another currency settles on the partner's account what the invoice stands at
// there; what its forints differ by is a rate loss or gain, of a customer or a supplier as
// the invoice is.
QList<Line> moneyLines(Database &db, const QString &moneyAccount, const QJsonObject &item, bool in,
                       qint64 invoice, const TrayDocumentRef &document)
{
    const bool settles = invoice != 0;
    const double amount = decimalNumber(item.value(QStringLiteral("fkv_osszeg")));
    const Title title = titleAccounts(db, item.value(QStringLiteral("k_jogc_id")), document);
    QString own = in && !title.credit.isEmpty() ? title.credit : title.debit;
    if (own == moneyAccount)
        own.clear();
    const bool payer = integer(item.value(QStringLiteral("knyvcim_id"))) > 0;
    const QString counter = payer && (settles || own.isEmpty())
                                ? partnerAccount(db, item.value(QStringLiteral("knyvcim_id")), in)
                                : orDefault(own, in ? "96" : "53");
    QList<Line> lines;
    const double difference = payer && settles ? paymentRateDifference(db, invoice, item, in, amount) : 0;
    add(lines, true, in ? moneyAccount : counter, in ? amount : amount + difference);
    add(lines, false, in ? counter : moneyAccount, in ? amount + difference : amount);
    if (difference == 0)
        return lines;
    const bool customer =
        text(firstRow(db,
                      QStringLiteral("select '' || nvl(i.in_out, t.in_out) d from invoice i left "
                                     "join inv_type t on t.inv_type_id = i.inv_type_id where "
                                     "i.inv_id = :i"),
                      {{"i", invoice}})
                 .value(QStringLiteral("d"))) == QLatin1String("2");
    // Money taken in short of it, or paid out beyond it, is lost.
    const bool loss = (difference > 0) == in;
    const QString other =
        parameterAccount(db, customer ? (loss ? "aut_rate_diff_out" : "aut_rate_diff_in")
                                      : (loss ? "aut_rate_diff_out_s" : "aut_rate_diff_in_s"));
    if (other.isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20046: the rate difference of the item %1 has no account in the settings")
                .arg(document.itemId),
            -20046);
    add(lines, in, other, difference);
    return lines;
}

QList<Line> itemLines(Database &db, const TrayKind &k, const QJsonObject &head, const QJsonObject &item,
                      int year, const TrayDocumentRef &document)
{
    const QString letter = QLatin1String(k.kind);
    if (letter == u"S")
        return invoiceLines(db, head, item, year, document);
    if (letter == u"P") {
        const QString desk =
            text(firstRow(db, QStringLiteral("select k_ptar_fkvszam a from k_ptar where k_ptar_id = :d"),
                          {{"d", head.value(QStringLiteral("t_ptarfej_ptarszam"))}})
                     .value(QStringLiteral("a")));
        return moneyLines(db, orDefault(desk, "381"), item,
                          text(head.value(QStringLiteral("beki_tipus"))).trimmed() != QLatin1String("KI"),
                          settledInvoice(db, "P", item, k.itemKey), document);
    }
    if (letter == u"B") {
        const QString bank =
            text(firstRow(db, QStringLiteral("select k_bank_fkvszam a from k_bank where k_bank_id = :b"),
                          {{"b", head.value(QStringLiteral("k_bank_id"))}})
                     .value(QStringLiteral("a")));
        return moneyLines(db, orDefault(bank, "384"), item,
                          text(item.value(QStringLiteral("beki_tipus"))).trimmed() != QLatin1String("KI"),
                          settledInvoice(db, "B", item, k.itemKey), document);
    }
    const double amount = decimalNumber(item.value(QStringLiteral("fkv_osszeg")));
    const Title title = titleAccounts(db, item.value(QStringLiteral("k_jogc_id")), document);
    QList<Line> lines;
    if (letter == u"L") {
        // An internal use: the cost of the receiving side against the stock it leaves.
        add(lines, true, orDefault(title.debit, "51"), amount);
        add(lines, false, orDefault(title.credit, "26"), amount);
        return lines;
    }
    // A received miscellaneous item on a partner's account: a customer's debit ('K')
    // against income, a supplier's credit ('B') against cost, and the other way round.
    const bool supplier = text(head.value(QStringLiteral("type"))) == QLatin1String("S");
    const bool raises = text(item.value(QStringLiteral("beki_tipus"))).trimmed() == (supplier ? u"B" : u"K");
    const QString partner = partnerAccount(db, item.value(QStringLiteral("knyvcim_id")), !supplier);
    const QString other = orDefault(title.debit, supplier ? "52" : "96");
    if (supplier) {
        add(lines, !raises, partner, amount);
        add(lines, raises, other, amount);
    } else {
        add(lines, raises, partner, amount);
        add(lines, !raises, other, amount);
    }
    return lines;
}

QJsonValue accountId(Database &db, const QString &account, int year)
{
    return firstRow(db,
                    QStringLiteral(
                        "select fkv_id from fokonyvi_karton where fkv_szamlaszam = :a and fkv_torolt is null "
                        "order by case when fkv_ervenyessegiev = :y then 0 else 1 end, fkv_ervenyessegiev "
                        "desc limit 1"),
                    {{"a", account}, {"y", year}})
        .value(QStringLiteral("fkv_id"));
}

// The booked line of a tray item that stands on a partner account.
} // namespace

const std::array<TrayKind, 5> &TrayKinds()
{
    static const std::array<TrayKind, 5> kinds = {{
        {"S", "talca_szamla_fej", "t_szlafej_id", "talca_szamla_torzs", "t_sztorzs_id", "t_szlafej_teljdat",
         "t_szlafej_bizszama"},
        {"P", "talca_penztar_fej", "t_ptarfej_id", "talca_penztar_torzs", "t_ptorzs_id", "t_ptarfej_datum",
         "t_ptarfej_ptarszam"},
        {"B", "talca_bank_fej", "t_bankfej_id", "talca_bank_torzs", "t_btorzs_id", "t_bankfej_datum",
         "t_bankfej_bszamlaszam"},
        {"L", "talca_belsobiz_fej", "t_befej_id", "talca_belsobiz_torzs", "t_betorz_id", "t_befej_teljdat",
         "t_befej_bizszama"},
        {"E", "talca_egyeb_fej", "t_egyebfej_id", "talca_egyeb_torzs", "t_etorzs_id", "t_egyebfej_datum",
         "t_egyebfej_bizszama"},
    }};
    return kinds;
}

const TrayKind *FindTrayKind(const QString &letter)
{
    for (const TrayKind &k : TrayKinds())
        if (letter == QLatin1String(k.kind))
            return &k;
    return nullptr;
}

namespace {

// The stored columns a table shares with another (generated ones are left out; a column
// only one of them keeps stays empty).
QStringList sharedColumns(Database &db, const QString &table, const QString &other)
{
    QStringList names;
    for (const QJsonObject &c :
         select(db,
                QStringLiteral("select t.name from pragma_table_info(:t) t where exists (select 1 from "
                               "pragma_table_info(:s) s where lower(s.name) = lower(t.name))"),
                {{"t", table}, {"s", other}}))
        names << text(c.value(QStringLiteral("name")));
    return names;
}

} // namespace

void TakeOverStagedDocument(Database &db, const TrayKind &kind, const QString &headId, bool withLines)
{
    const QString head = QLatin1String(kind.head), items = QLatin1String(kind.items),
                  key = QLatin1String(kind.headKey);
    // A document of a closed period does not come into the books, nor replaces the tray copy
    // of one booked into a closed period.
    refuseClosedDays(db,
                     QStringLiteral("select %1 from tmp_%2 where %3 = :id").arg(QLatin1String(kind.date), head, key),
                     bindList({{"id", headId}}));
    refuseClosedDays(db,
                     QStringLiteral("select dim2_kont_datum from fkv_forgalom where %1 = :id and kont_status = 'K'")
                         .arg(key),
                     bindList({{"id", headId}}));
    if (withLines &&
        !firstRow(db,
                  QStringLiteral("select 1 x from fkv_forgalom where %1 = :id and kont_status <> 'N'").arg(key),
                  {{"id", headId}})
             .isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20048: the document %1 is booked in the books already").arg(headId), -20048);
    inSavepoint(db, QStringLiteral("staged_take_over"), [&] {
        for (const QString &table : {head, items}) {
            const QString columns = sharedColumns(db, table, QStringLiteral("tmp_") + table).join(QStringLiteral(", "));
            execute(db, QStringLiteral("delete from %1 where %2 = :id").arg(table, key), {{"id", headId}});
            execute(db,
                    QStringLiteral("insert into %1 (%2) select %2 from tmp_%1 where %3 = :id").arg(table, columns, key),
                    {{"id", headId}});
            execute(db, QStringLiteral("delete from tmp_%1 where %2 = :id").arg(table, key), {{"id", headId}});
        }
        const QList<QJsonObject> staged =
            select(db, QStringLiteral("select kont_id from tmp_fkv_forgalom where %1 = :id and kont_status = 'N' "
                                      "order by kont_id")
                           .arg(key),
                   {{"id", headId}});
        if (withLines) {
            // The tray copy's own unbooked lines give way to the ones the accountant made.
            execute(db, QStringLiteral("delete from fkv_forgalom where %1 = :id and kont_status = 'N'").arg(key),
                    {{"id", headId}});
            QStringList vatColumns =
                sharedColumns(db, QStringLiteral("vat_list_rec_item"), QStringLiteral("tmp_vat_list_rec_item"));
            vatColumns.removeIf([](const QString &c) {
                return c.compare(u"id", Qt::CaseInsensitive) == 0 || c.compare(u"kont_id", Qt::CaseInsensitive) == 0;
            });
            const QString vatList = vatColumns.join(QStringLiteral(", "));
            for (const QJsonObject &line : staged) {
                const QJsonValue from = line.value(QStringLiteral("kont_id"));
                const qint64 to = CopyLedgerLine(db, LedgerLines::Staging, from, LedgerLines::Books);
                for (const QJsonObject &vat :
                     select(db, QStringLiteral("select id from tmp_vat_list_rec_item where kont_id = :from"),
                            {{"from", from}}))
                    execute(db,
                            QStringLiteral("insert into vat_list_rec_item (id, kont_id, %1) select :id, :to, %1 from "
                                           "tmp_vat_list_rec_item where id = :v")
                                .arg(vatList),
                            {{"id", nextKey(db, "vat_list_rec_item", "id")}, {"to", to}, {"v", vat.value(QStringLiteral("id"))}});
            }
        }
        // The staging copy's lines not yet booked go with it.
        for (const QJsonObject &line : staged)
            execute(db, QStringLiteral("delete from tmp_vat_list_rec_item where kont_id = :k"),
                    {{"k", line.value(QStringLiteral("kont_id"))}});
        execute(db, QStringLiteral("delete from tmp_fkv_forgalom where %1 = :id and kont_status = 'N'").arg(key),
                {{"id", headId}});
    });
}

void ProposeTrayPostings(Database &db, const QString &kind, const QString &headId, qint64 clerk,
                         const TrayProposalScope &scope)
{
    const TrayKind &k = prepostKind(kind.trimmed().toUpper());
    const QString letter = QLatin1String(k.kind);
    const auto table = [&scope](const char *name) {
        return scope.temporary ? QStringLiteral("tmp_") + QLatin1String(name) : QString::fromLatin1(name);
    };
    const QString heads = table(k.head), itemTable = table(k.items), postings = table("fkv_forgalom");
    const QJsonObject head = firstRow(
        db, QStringLiteral("select * from %1 where %2 = :h").arg(heads, QLatin1String(k.headKey)), {{"h", headId}});
    if (head.isEmpty())
        return;
    const QJsonValue day = head.value(QLatin1String(k.date));
    const QDate date = QDate::fromString(text(day).left(10), Qt::ISODate);
    const int year = date.isValid() ? date.year() : ServerToday().year();
    const QString site = headId.section(u'.', 0, 0);
    // The lines carry the document's own number (a cash or bank document's, not its desk's
    // or account's).
    const char *documentNumber = k.kind == QLatin1String("P")   ? "t_ptarfej_bizszama"
                                 : k.kind == QLatin1String("B") ? "t_bankfej_bizszama"
                                                                : k.number;
    const QList<QJsonObject> items =
        select(db,
               QStringLiteral("select * from %1 where %2 = :h order by %3")
                   .arg(itemTable, QLatin1String(k.headKey), QLatin1String(k.itemKey)),
               {{"h", headId}});
    for (const QJsonObject &item : items) {
        const QString itemKey = text(item.value(QLatin1String(k.itemKey)));
        // An item already booked keeps its lines; asked for one item, the others keep the
        // lines they have, and only those without any get theirs.
        const bool asked = scope.item.isEmpty() || scope.item == itemKey;
        if (!firstRow(db,
                      QStringLiteral("select 1 x from %1 where %2 = :i and (kont_status <> 'N' or :keep = 1)")
                          .arg(postings, QLatin1String(k.itemKey)),
                      {{"i", itemKey}, {"keep", asked ? 0 : 1}})
                 .isEmpty())
            continue;
        execute(db,
                QStringLiteral("delete from %1 where %2 = :i and kont_status = 'N'").arg(postings, QLatin1String(k.itemKey)),
                {{"i", itemKey}});
        const QJsonValue partner = integer(item.value(QStringLiteral("knyvcim_id"))) > 0
                                       ? item.value(QStringLiteral("knyvcim_id"))
                                       : head.value(QStringLiteral("knyvcim_id"));
        // The customer of the ledger partner: an invoice's own, or that of the invoice a
        // payment settles (two customers may bear one name), else the partner's.
        const QJsonObject invoice =
            letter == u"S"
                ? firstRow(db,
                           QStringLiteral("select i.cus_id from invoice i where %1")
                               .arg(InvoiceOfTrayKeySql(QStringLiteral("i"), QStringLiteral(":o"))),
                           {{"o", head.value(QStringLiteral("t_szlafej_kulsoid"))}})
                : firstRow(db,
                           QStringLiteral(
                               "select min(i.cus_id) cus_id from talca_kapcsolo k join invoice i on %1 "
                               "where k.t_kapcs_biz1_type = :k and k.t_kapcs_biz1_kulsoid = :own and "
                               "k.t_kapcs_biz2_type = 'S' having count(distinct i.cus_id) = 1")
                               .arg(InvoiceOfTrayKeySql(QStringLiteral("i"), QStringLiteral("k.t_kapcs_biz2_kulsoid"))),
                           {{"k", letter}, {"own", itemKey.mid(itemKey.indexOf(u'.') + 1)}});
        // Without one, the line takes its partner's customer as it is written.
        const QJsonValue customer = invoice.value(QStringLiteral("cus_id"));
        const TrayDocumentRef document{heads, QLatin1String(k.headKey), itemTable, QLatin1String(k.itemKey),
                                       headId, itemKey};
        for (const Line &line : itemLines(db, k, head, item, year, document)) {
            const QJsonValue fkv = accountId(db, line.account, year);
            if (fkv.isNull() || fkv.isUndefined())
                throw DatabaseError(
                    QStringLiteral("ORA-20046: the account %1 of the item %2 is not in the chart")
                        .arg(line.account, itemKey),
                    -20046);
            WriteLedgerLine(
                db, scope.temporary ? LedgerLines::Staging : LedgerLines::Books,
                QJsonObject{{QStringLiteral("kont_status"), QStringLiteral("N")},
                 {QStringLiteral("kont_t_k"), line.debit ? QStringLiteral("T") : QStringLiteral("K")},
                 {QStringLiteral("kont_bizszam"), head.value(QLatin1String(documentNumber))},
                 {QStringLiteral("kont_osszeg"), std::round(line.amount * 100) / 100},
                 {QStringLiteral("kont_megjegyzes"),
                  [&] {
                      for (const char *c :
                           {"t_sztorzs_megnevezes", "t_ptorzs_megnevezes", "t_btorzs_megnevezes",
                            "t_betorzs_megnevezes", "t_etorzs_megnevezes"})
                          if (isSet(item.value(QLatin1String(c))))
                              return item.value(QLatin1String(c));
                      return QJsonValue();
                  }()},
                 {QStringLiteral("kont_afaalap"), line.vatBase},
                 {QStringLiteral("kont_teljdat"), day},
                 {QStringLiteral("kont_kialldat"), isSet(head.value(QStringLiteral("t_szlafej_kialldat")))
                                ? head.value(QStringLiteral("t_szlafej_kialldat"))
                                : day},
                 {QStringLiteral("kont_fizhatdat"), isSet(head.value(QStringLiteral("t_szlafej_fizhatdat")))
                             ? head.value(QStringLiteral("t_szlafej_fizhatdat"))
                             : day},
                 {QStringLiteral("kont_afadat"), isSet(head.value(QStringLiteral("t_szlafej_afadat")))
                                ? head.value(QStringLiteral("t_szlafej_afadat"))
                                : day},
                 {QStringLiteral("kont_kontirdat"), ServerNowText()},
                 {QStringLiteral("fkv_id"), fkv},
                 {QStringLiteral("dim1_kont_fkv_szam"), line.account},
                 {QStringLiteral("dim2_kont_datum"), day},
                 {QStringLiteral("dim3_k_ktg_id"), item.value(QStringLiteral("k_ktg_id"))},
                 {QStringLiteral("dim4_kont_telephely"), site},
                 {QStringLiteral("dim31_ktg_telephely"), site},
                 {QStringLiteral("dim9_knyvcim_id"), partner},
                 {QStringLiteral("dim10_k_afakod_id"), line.vatCode},
                 {QStringLiteral("dim12_k_jogc_id"), isSet(line.title) ? line.title : item.value(QStringLiteral("k_jogc_id"))},
                 {QStringLiteral("dim32_afatip_id"), line.vatBase.isDouble() ? line.vatType : QJsonValue()},
                 // Only the VAT line counts in the VAT list: it alone names the invoice type the
                 // VAT formulas read.
                 {QStringLiteral("dim33_inv_type_id"),
                  line.vatBase.isDouble() ? head.value(QStringLiteral("inv_type_id")) : QJsonValue()},
                 {QStringLiteral("bizonylattipus"), QLatin1String(k.kind)},
                 {QStringLiteral("t_szlafej_iktatszam"), head.value(QStringLiteral("t_szlafej_iktatszam"))},
                 {QStringLiteral("beki_tipus"), line.debit ? QStringLiteral("T") : QStringLiteral("K")},
                 {QStringLiteral("k_ugyi_id_kontirozo"), clerk},
                 {QStringLiteral("variable_symbol"), item.value(QStringLiteral("variable_symbol"))},
                 {QStringLiteral("iso_code"), item.value(QStringLiteral("iso_code"))},
                 {QStringLiteral("rate"), item.value(QStringLiteral("rate"))},
                 {QStringLiteral("cus_id"), customer},
                 {QLatin1String(k.headKey), headId},
                 {QLatin1String(k.itemKey), itemKey}});
        }
    }
}

QList<QJsonObject> OpenPartnerLines(Database &db, const QString &keyColumn, const QString &key)
{
    static const QStringList columns{QStringLiteral("t_szlafej_id"), QStringLiteral("t_ptorzs_id"),
                                     QStringLiteral("t_btorzs_id"), QStringLiteral("t_etorzs_id"),
                                     QStringLiteral("t_befej_id")};
    if (!columns.contains(keyColumn))
        return {};
    return select(db,
                  QStringLiteral("select f.kont_id id, f.kont_t_k t_k, a.fkv_szamlaszam fkv, f.dim9_knyvcim_id cim, "
                                 "f.kont_osszeg - coalesce((select sum(k.kapcsolo_osszeg) from fkv_kiegyenlites k "
                                 "where k.kapcsolo_status = 'E' and (case when f.kont_t_k = 'T' then "
                                 "k.kont_id_tartozik else k.kont_id_kovetel end) = f.kont_id), 0) rest from "
                                 "fkv_forgalom f join fokonyvi_karton a on a.fkv_id = f.fkv_id where f.%1 = :k and "
                                 "a.fkv_folyoszamlas in ('V', 'S') and f.kont_status = 'K' and f.ki_javit is null "
                                 "and f.kit_javit is null order by f.kont_id")
                      .arg(keyColumn),
                  {{"k", key}});
}

QList<qint64> SettleOpenLines(Database &db, const QList<QJsonObject> &first, const QList<QJsonObject> &second,
                              double amount, qint64 clerk)
{
    QList<qint64> made;
    QList<double> firstLeft, secondLeft;
    for (const QJsonObject &l : first)
        firstLeft << decimalNumber(l.value(QStringLiteral("rest")));
    for (const QJsonObject &l : second)
        secondLeft << decimalNumber(l.value(QStringLiteral("rest")));
    double left = amount;
    for (qsizetype i = 0; i < first.size() && left > 0.001; ++i) {
        for (qsizetype j = 0; j < second.size() && left > 0.001 && firstLeft[i] > 0.001; ++j) {
            const QJsonObject &a = first.at(i), &b = second.at(j);
            if (secondLeft[j] <= 0.001 || text(a.value(QStringLiteral("t_k"))) == text(b.value(QStringLiteral("t_k"))) ||
                text(a.value(QStringLiteral("fkv"))) != text(b.value(QStringLiteral("fkv"))) ||
                integer(a.value(QStringLiteral("cim"))) != integer(b.value(QStringLiteral("cim"))))
                continue;
            const double part = std::round(std::min({left, firstLeft[i], secondLeft[j]}) * 100) / 100;
            if (part <= 0)
                continue;
            const bool aDebit = text(a.value(QStringLiteral("t_k"))) == u"T";
            const qint64 id = nextKey(db, "fkv_kiegyenlites", "kapcsolo_id");
            execute(db,
                    QStringLiteral("insert into fkv_kiegyenlites (kapcsolo_id, kont_id_tartozik, kont_id_kovetel, "
                                   "kapcsolo_osszeg, kapcsolo_status, kapcsolo_rogzites, k_ugyi_id) values (:id, "
                                   ":t, :k, :a, 'E', :now, :u)"),
                    {{"id", id},
                     {"t", (aDebit ? a : b).value(QStringLiteral("id"))},
                     {"k", (aDebit ? b : a).value(QStringLiteral("id"))},
                     {"a", part},
                     {"now", ServerNowText()},
                     {"u", clerk}});
            made << id;
            left -= part;
            firstLeft[i] -= part;
            secondLeft[j] -= part;
        }
    }
    return made;
}

namespace {

// A payment the ledger settled that no module document of the desk or the bank paid (a
// statement that reached the tray from outside): the ledger's settlement is then the
// invoice's payment, and is recorded as every payment is, on the invoice and on its
// partner's account, so that the desk, the accounts and the ledger read one fact. A module
// document recorded its payments when it was written.
void recordLedgerSettledPayment(Database &db, const QString &payKind, const QString &payItem,
                                const QString &invoiceTrayKey, const QList<qint64> &settlements, qint64 clerk)
{
    const bool bank = payKind == u"B";
    if (!bank && payKind != u"P")
        return;
    const QJsonObject item = firstRow(
        db,
        bank ? QStringLiteral("select h.t_bankfej_kulsoid ext, h.t_bankfej_bizszama num, h.t_bankfej_datum day, "
                              "t.beki_tipus, (select count(*) from bank_document d where 'B' || d.id = "
                              "h.t_bankfej_kulsoid) written from talca_bank_torzs t join talca_bank_fej h on "
                              "h.t_bankfej_id = t.t_bankfej_id where t.t_btorzs_id = :k")
             : QStringLiteral("select h.t_ptarfej_kulsoid ext, h.t_ptarfej_bizszama num, h.t_ptarfej_datum day, "
                              "h.beki_tipus, (select count(*) from cash_doc_cache d where d.document_number = "
                              "h.t_ptarfej_kulsoid) written from talca_penztar_torzs t join talca_penztar_fej h "
                              "on h.t_ptarfej_id = t.t_ptarfej_id where t.t_ptorzs_id = :k"),
        {{"k", payItem}});
    if (item.isEmpty() || integer(item.value(QStringLiteral("written"))) > 0)
        return;
    // The invoice by its tray copy: the module's key where it names the invoice of that
    // number, else the number.
    const QJsonObject invoice = firstRow(
        db,
        QStringLiteral("select i.inv_id from talca_szamla_fej h join invoice i on i.filing_prefix = "
                       "h.t_szlafej_bizszama or i.sup_inv_number = h.t_szlafej_bizszama where h.t_szlafej_id = "
                       ":k order by case when 'S' || i.inv_id = h.t_szlafej_kulsoid then 0 else 1 end, i.inv_id "
                       "limit 1"),
        {{"k", invoiceTrayKey}});
    if (invoice.isEmpty() || settlements.isEmpty())
        return;
    QStringList ids;
    for (const qint64 id : settlements)
        ids << QString::number(id);
    const double amount = decimalNumber(
        firstRow(db, QStringLiteral("select nvl(sum(kapcsolo_osszeg), 0) a from fkv_kiegyenlites where kapcsolo_id "
                                    "in (%1)")
                         .arg(ids.join(u',')))
            .value(QStringLiteral("a")));
    if (amount < 0.005)
        return;
    const QString in = text(item.value(QStringLiteral("beki_tipus"))).trimmed().toUpper();
    const QHash<qint64, double> payments = InvoicePayments(
        db, {InvoicePaymentLine{integer(invoice.value(QStringLiteral("inv_id"))),
                                in == u"KI" || in == u"T" ? QStringLiteral("T") : QStringLiteral("J"), 1, amount,
                                amount}});
    RecordInvoicePayments(db, payments);
    RecordPaymentsOnCustomerAccount(db,
                                    PayingDocument{bank ? 3 : 4, u'{' + payItem + u'}', item.value(QStringLiteral("num")),
                                                   dayOf(item.value(QStringLiteral("day"))), QJsonValue()},
                                    payments, clerk);
}

// The invoice's tray copy and the module invoice it stands for are one document, whichever
// key a link names it by: the copy's own key after the site, the key it came to the tray
// under, or "S" and the module invoice's id. A copy that came to the tray under a key of its
// own stands for the one module invoice of its number and customer. `heads` is the tray's
// head table or the staging tray's.
QString copyOfModuleInvoiceSql(const QString &heads = QStringLiteral("talca_szamla_fej"))
{
    return QStringLiteral("%1 h join invoice i on (i.filing_prefix = h.t_szlafej_bizszama or "
                          "i.sup_inv_number = h.t_szlafej_bizszama) and i.cus_id = %2")
        .arg(heads, CustomerOfLedgerPartnerSql(QStringLiteral("h.knyvcim_id")));
}

// The copy, in the tray or on the staging tray, of the invoice a link of the site names by
// its key (see above).
QJsonValue linkedInvoiceCopy(Database &db, const QString &site, const QJsonValue &key, bool staging = false)
{
    const QString heads = staging ? QStringLiteral("tmp_talca_szamla_fej") : QStringLiteral("talca_szamla_fej");
    const QJsonObject own = firstRow(
        db,
        QStringLiteral("select t_szlafej_id from %1 where t_szlafej_kulsoid = :o or t_szlafej_id = :t order by case "
                       "when t_szlafej_kulsoid = :o then 0 else 1 end limit 1")
            .arg(heads),
        {{"o", key}, {"t", site + u'.' + text(key)}});
    if (!own.isEmpty())
        return own.value(QStringLiteral("t_szlafej_id"));
    return firstRow(db,
                    QStringLiteral("select min(h.t_szlafej_id) t_szlafej_id from %1 where %2 having count(*) = 1")
                        .arg(copyOfModuleInvoiceSql(heads), InvoiceOfTrayKeySql(QStringLiteral("i"), QStringLiteral(":o"))),
                    {{"o", key}})
        .value(QStringLiteral("t_szlafej_id"));
}

// The key a link names the tray copy's module invoice by, where the copy carries another.
QJsonValue moduleKeyOfCopy(Database &db, const QString &trayKey)
{
    return firstRow(db,
                    QStringLiteral("select 'S' || min(i.inv_id) k from %1 where h.t_szlafej_id = :h and "
                                   "h.t_szlafej_kulsoid <> 'S' || i.inv_id having count(*) = 1")
                        .arg(copyOfModuleInvoiceSql()),
                    {{"h", trayKey}})
        .value(QStringLiteral("k"));
}

} // namespace

void SettleInvoiceOwnLines(Database &db, const QString &invoiceTrayKey, qint64 clerk)
{
    QList<QJsonObject> credits, debits;
    double owed = 0;
    for (const QJsonObject &l : OpenPartnerLines(db, QStringLiteral("t_szlafej_id"), invoiceTrayKey)) {
        if (decimalNumber(l.value(QStringLiteral("rest"))) <= 0.001)
            continue;
        const bool debit = text(l.value(QStringLiteral("t_k"))) == u"T";
        (debit ? debits : credits) << l;
        if (!debit)
            owed += decimalNumber(l.value(QStringLiteral("rest")));
    }
    if (!credits.isEmpty() && !debits.isEmpty())
        SettleOpenLines(db, credits, debits, owed, clerk);
}

void SettleBookedTrayLinks(Database &db, const QString &kind, const QString &headId, qint64 clerk)
{
    const QString letter = kind.trimmed().toUpper();
    const QString own = headId.mid(headId.indexOf(u'.') + 1);
    if (letter == u"S")
        SettleInvoiceOwnLines(db, headId, clerk);
    // The links that name the document (an invoice, by either of its keys) or one of its
    // items (a payment).
    const QJsonValue moduleKey = letter == u"S" ? moduleKeyOfCopy(db, headId) : QJsonValue();
    const QList<QJsonObject> links =
        select(db,
               QStringLiteral(
                   "select * from talca_kapcsolo where status in ('0', '1', '2', '3', '5', '6') and "
                   "((t_kapcs_biz2_type = :k and t_kapcs_biz2_kulsoid in (:own, :module)) or (t_kapcs_biz1_type = "
                   ":k and t_kapcs_biz1_kulsoid like :items))"),
               {{"k", letter}, {"own", own}, {"module", moduleKey}, {"items", own + QStringLiteral(".%")}});
    for (const QJsonObject &link : links) {
        const QString payKind = text(link.value(QStringLiteral("t_kapcs_biz1_type")));
        // An advance is settled by what pays it, never by a deduction: that settles its own
        // invoice (SettleInvoiceOwnLines).
        const char *payColumn = payKind == u"P"   ? "t_ptorzs_id"
                                : payKind == u"B" ? "t_btorzs_id"
                                                  : nullptr;
        if (!payColumn || text(link.value(QStringLiteral("t_kapcs_biz2_type"))) != u"S")
            continue;
        const QString payOwn = text(link.value(QStringLiteral("t_kapcs_biz1_kulsoid")));
        const QString payItem = text(link.value(QStringLiteral("t_kapcs_telephely"))) + u'.' + payOwn;
        const QJsonValue invoice = linkedInvoiceCopy(db, text(link.value(QStringLiteral("t_kapcs_telephely"))),
                                                     link.value(QStringLiteral("t_kapcs_biz2_kulsoid")));
        if (!isSet(invoice))
            continue;
        // A payment in another currency settles what the invoice stands at, its rate
        // difference with it: as much as its line on the partner's account holds.
        const QList<QJsonObject> payLines = OpenPartnerLines(db, QLatin1String(payColumn), payItem);
        double onPartner = 0;
        for (const QJsonObject &l : payLines)
            onPartner += decimalNumber(l.value(QStringLiteral("rest")));
        const QList<qint64> made = SettleOpenLines(
            db, payLines,
            OpenPartnerLines(db, QStringLiteral("t_szlafej_id"), text(invoice)),
            std::max(std::abs(decimalNumber(link.value(QStringLiteral("t_kapcs_osszeg")))), onPartner),
            clerk);
        if (made.isEmpty())
            continue;
        recordLedgerSettledPayment(db, payKind, payItem, text(invoice), made, clerk);
        execute(
            db,
            QStringLiteral("update talca_kapcsolo set status = 'Y', kapcsolo_id = :c where t_kapcs_id = :l"),
            {{"c", made.first()}, {"l", link.value(QStringLiteral("t_kapcs_id"))}});
    }
}

void RecordOpenPartnerPayments(Database &db, const QString &kind, const QString &headId, qint64 clerk)
{
    const QString letter = kind.trimmed().toUpper();
    const TrayKind *k = FindTrayKind(letter);
    if (!k || (letter != u"P" && letter != u"B"))
        return;
    const bool bank = letter == u"B";
    const QString itemKey = QLatin1String(k->itemKey);
    for (const QJsonObject &line : select(
             db,
             QStringLiteral(
                 "select f.kont_id, f.%1 item, %4 acc, upper(f.kont_t_k) t_k, f.kont_osszeg a, f.cus_id, "
                 "f.iso_code, f.kont_bizszam num, f.dim2_kont_datum day, f.dim4_kont_telephely site, f.kont_megjegyzes "
                 "memo, (select t.curr_value from %2 t where t.%1 = f.%1) curr from fkv_forgalom f where f.%3 = :h "
                 "and f.kont_status = 'K' and f.ki_javit is null and f.kit_javit is null and f.cus_id is not null "
                 "and %4 is not null and not exists (select 1 "
                 "from talca_kapcsolo l where l.t_kapcs_biz1_type = :k and l.t_kapcs_biz1_kulsoid = substr(f.%1, "
                 "instr(f.%1, '.') + 1) and l.t_kapcs_biz2_type = 'S') and not exists (select 1 from "
                 "customer_account a where a.kont_id = f.kont_id) order by f.kont_id")
                 .arg(itemKey, QLatin1String(k->items), QLatin1String(k->headKey),
                      LedgerPartnerSideSql(QStringLiteral("f"))),
             {{"h", headId}, {"k", letter}})) {
        const bool supplier = text(line.value(QStringLiteral("acc"))) == u"S";
        const bool debitLine = text(line.value(QStringLiteral("t_k"))) == u"T";
        const double home = decimalNumber(line.value(QStringLiteral("a")));
        const QString iso = text(line.value(QStringLiteral("iso_code")));
        const bool foreign = !iso.isEmpty() && iso != u"HUF" && isSet(line.value(QStringLiteral("curr")));
        // The supplier side reads the other way round: what the ledger credits him is what
        // his account owes him.
        RecordPaymentItemOnAccount(
            db,
            PayingDocument{bank ? 3 : 4, u'{' + text(line.value(QStringLiteral("item"))) + u'}',
                           line.value(QStringLiteral("num")), dayOf(line.value(QStringLiteral("day"))),
                           line.value(QStringLiteral("memo"))},
            PaymentItem{line.value(QStringLiteral("cus_id")), supplier, supplier ? debitLine : !debitLine, home,
                        foreign ? std::abs(decimalNumber(line.value(QStringLiteral("curr")))) : home,
                        foreign ? QJsonValue(iso) : QJsonValue(QStringLiteral("HUF")), line.value(QStringLiteral("site")),
                        line.value(QStringLiteral("kont_id"))},
            clerk);
    }
}

bool TrayLinkSideWaits(Database &db, const QString &kind, const QString &site, const QString &own)
{
    const TrayKind *k = FindTrayKind(kind.trimmed().toUpper());
    if (!k)
        return false;
    QJsonValue inTray;
    if (QLatin1String(k->kind) == QLatin1String("S")) {
        // An invoice is named by whichever of its keys (linkedInvoiceCopy).
        if (isSet(linkedInvoiceCopy(db, site, own, true)))
            return true;
        inTray = linkedInvoiceCopy(db, site, own);
    } else {
        // A payment or voucher by its item's key.
        const QString items = QLatin1String(k->items), key = QLatin1String(k->itemKey);
        const Binds binds{{"key", site + u'.' + own}};
        if (!firstRow(db, QStringLiteral("select 1 x from tmp_%1 where %2 = :key").arg(items, key), binds).isEmpty())
            return true;
        inTray = firstRow(db, QStringLiteral("select %1 k from %2 where %1 = :key").arg(key, items), binds)
                     .value(QStringLiteral("k"));
    }
    if (!isSet(inTray))
        return false;
    const QString keyColumn = QLatin1String(QLatin1String(k->kind) == QLatin1String("S") ? k->headKey : k->itemKey);
    return firstRow(db,
                    QStringLiteral("select 1 x from fkv_forgalom where %1 = :k and kont_status = 'K'").arg(keyColumn),
                    {{"k", inTray}})
        .isEmpty();
}

} // namespace qiro::server
