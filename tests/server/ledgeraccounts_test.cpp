// A day of the demo as scripts/run makes it, its documents written as the users whose jobs
// they are and booked by the accountant Kiss Anna (kissa) as her batch and her posting
// window do: then every account beside the ledger is read by the method its window reads
// it with and held against the ledger — the customer's and the supplier's account, what
// the bank desk offers to pay, and "Főkönyvi egyeztetés".

#include "servertest.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace {

using qiro::test::errorMessage;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

class LedgerAccountsDay : public ::testing::Test
{
protected:
    static QJsonObject param(const char *name, const QJsonValue &value)
    {
        return RpcTestClient::param(QString::fromLatin1(name),
                                    value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"),
                                    value);
    }
    static QJsonObject outParam(const char *name, const char *kind = "NUMBER")
    {
        return RpcTestClient::param(QString::fromLatin1(name), QString::fromLatin1(kind), QJsonValue(),
                                    QStringLiteral("OUT"));
    }
    static QJsonValue outOf(const QJsonObject &reply, const char *name)
    {
        const QJsonValue result = reply.value(QStringLiteral("result"));
        const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
        for (auto it = outputs.begin(); it != outputs.end(); ++it)
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value();
        return QJsonValue();
    }
    static std::unique_ptr<RpcTestClient> as(const char *user)
    {
        auto client = std::make_unique<RpcTestClient>(server->port());
        EXPECT_TRUE(client->login(QString::fromLatin1(user), user == std::string("admin")
                                                                  ? server->adminPassword()
                                                                  : qiro::test::DemoRunPassword()))
            << user;
        return client;
    }

    static void SetUpTestSuite()
    {
        server = new ReferenceServer;
        server->start(qiro::test::DemoAsRunMakesIt());
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        admin = as("admin");
        kissa = as("kissa");
        vargae = as("vargae");
        day = value(QStringLiteral("select substr(sysdate, 1, 10) from dual"));
        ASSERT_TRUE(QDate::fromString(day, Qt::ISODate).isValid()) << day.toStdString();
    }

    QString value(const QString &sql)
    {
        const QJsonArray rows =
            admin->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() || rows.first().toArray().isEmpty()
                   ? QStringLiteral("<none>")
                   : rows.first().toArray().first().toVariant().toString();
    }
    double number(const QString &sql) { return value(sql).toDouble(); }
    static void ok(const QJsonObject &reply, const char *what)
    {
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << what << ": " << errorMessage(reply).toStdString();
    }
    qint64 customer(const char *name)
    {
        return value(QStringLiteral("select min(cus_id) from customer where cus_name = '%1'")
                         .arg(QString::fromUtf8(name)))
            .toLongLong();
    }

    // The temporary voucher a sale or a goods-in window keeps for its user, dated today, one
    // line per net given, at 27 % or under the tax code given (an exempt EU supply's "EUK").
    int voucher(RpcTestClient &c, const char *user, const QString &prefix, qint64 partner,
                const QList<double> &nets, const QString &taxCode = QStringLiteral("27"), int currency = 1,
                double xrate = 1)
    {
        const double rate = number(QStringLiteral("select tax_value from taxcode where code = '%1'").arg(taxCode));
        const int head = ++lastVoucher;
        // The VAT of a net: to the forint, or to the cent in another currency.
        const auto vatOf = [&](double net) {
            return currency == 1 ? std::round(net * rate / 100) : std::round(net * rate) / 100;
        };
        ok(c.sql(QStringLiteral(
                     "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                     "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, "
                     "supply_voucher) values (%1, (select user_id from users where username = '%4'), %2, "
                     "'%3', '%5', '%5', '%5', '%5', %6, %7, 2, 1, '1', 'SZ-%1')")
                     .arg(head)
                     .arg(partner)
                     .arg(prefix, QString::fromLatin1(user), day)
                     .arg(currency)
                     .arg(xrate)),
           "voucher head");
        int no = 0;
        for (const double net : nets) {
            ++no;
            ok(c.sql(QStringLiteral(
                         "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                         "description, quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate) "
                         "values (%1, %2, 7, %3, 'Alkatrész', 1, %4, %5, %8, %9, (select min(tax_id) from "
                         "taxcode where code = '%6' and valid_to is null and deleted is null), %7)")
                         .arg(head * 10 + no)
                         .arg(head)
                         .arg(no)
                         .arg(net, 0, 'f', 2)
                         .arg(vatOf(net), 0, 'f', 2)
                         .arg(taxCode)
                         .arg(rate)
                         .arg(std::round(net * xrate), 0, 'f', 2)
                         .arg(std::round(vatOf(net) * xrate), 0, 'f', 2)),
               "voucher line");
        }
        return head;
    }
    // A deduction of an advance on an invoice: all it holds (no net given), or the net and VAT given.
    struct Deduction
    {
        Deduction(qint64 advance, double net = 0, double vat = 0) : advance(advance), net(net), vat(vat) {}
        qint64 advance;
        double net, vat;
    };
    // The invoice the user writes of a voucher of the prefix (an advance "GKE" or an end
    // invoice "SZ") to the buyer of lines of the nets under the tax code, with its
    // deductions: its id.
    qint64 sale(RpcTestClient &c, const char *user, const QString &prefix, qint64 buyer, const QList<double> &nets,
                const QList<Deduction> &deductions = {}, const QString &taxCode = QStringLiteral("27"),
                int currency = 1, double xrate = 1)
    {
        const int head = voucher(c, user, prefix, buyer, nets, taxCode, currency, xrate);
        int no = 90;
        for (const Deduction &d : deductions) {
            ++no;
            const QString amounts = d.net == 0 ? QStringLiteral("curr_netto, curr_vat, netto, tax_value")
                                               : QStringLiteral("%1, %2, %1, %2").arg(d.net, 0, 'f', 2).arg(d.vat, 0, 'f', 2);
            ok(c.sql(QStringLiteral(
                         "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                         "quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate, deposit_id, rate) "
                         "select %1, %2, 20, %3, 'Előleg', 1, %5, tax_id, tax_rate, inv_id, (select nvl(nullif(rate, 0), 1) "
                         "from invoice where inv_id = %4) from inv_item where inv_id = %4 and temptype_id <> 20 "
                         "order by item_no limit 1")
                         .arg(head * 10 + no)
                         .arg(head)
                         .arg(no)
                         .arg(d.advance)
                         .arg(amounts)),
               "deduction");
        }
        const QJsonObject reply = c.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                                         QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                                                {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
    }
    // The user's credit note of the invoice as the sales window makes it (its lines copied
    // from the invoice): its id.
    qint64 creditNote(RpcTestClient &c, qint64 invoice)
    {
        const QJsonObject copied = c.procedure(QStringLiteral("READ_INVOICE_STORNO_TEMP"),
                                               {param("phead", double(invoice)), outParam("ptemp"),
                                                outParam("prefixid")});
        EXPECT_TRUE(errorMessage(copied).isEmpty()) << errorMessage(copied).toStdString();
        const QJsonObject reply =
            c.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                   QJsonArray{QJsonObject{{QStringLiteral("pid"), outOf(copied, "ptemp").toVariant().toInt()},
                                          {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
    }
    // Varga Éva takes the amount (in the currency, at the rate) at her cash desk on the
    // invoice: the document's key on the staging tray.
    QString cashPayment(qint64 invoice, double amount, int currency = 1, double xrate = 1)
    {
        const QJsonObject head = vargae->procedure(
            QStringLiteral("PTAR_FEJ_INS_TEMP"), {param("pptar_id", 1), param("pbeki_tipus", "J"),
                                                  param("pptarfej_datum", day + QStringLiteral(" 00:00:00"))});
        EXPECT_TRUE(errorMessage(head).isEmpty()) << errorMessage(head).toStdString();
        const qint64 temp = value(QStringLiteral("select max(ptarfej_id) from penztar_fej_rogz_temp")).toLongLong();
        const QJsonObject item = vargae->procedure(
            QStringLiteral("PTAR_TET_INS_TEMP"),
            {param("pptarfej_id", double(temp)), param("pbeki_tipus", "J"),
             param("pptorzs_megnevezes", "Számla kiegyenlítés"), param("pptorzs_osszeg", std::round(amount * xrate)),
             param("pptorzs_dev_osszeg", amount), param("pdevizanem_id", currency), param("prate", xrate),
             param("pszlafej_id", double(invoice)),
             param("pknyvcim_id", value(QStringLiteral("select cus_id from invoice where inv_id = %1").arg(invoice)).toDouble())});
        EXPECT_TRUE(errorMessage(item).isEmpty()) << errorMessage(item).toStdString();
        const QJsonObject written = vargae->call(QStringLiteral("cash_document.write_cash_document"), {temp});
        EXPECT_TRUE(errorMessage(written).isEmpty()) << errorMessage(written).toStdString();
        return value(QStringLiteral("select t_ptarfej_id from tmp_talca_penztar_fej where t_ptarfej_kulsoid = (select "
                                    "document_number from cash_doc_cache where document_guid = (select "
                                    "cash_document_guid from customer_account where account_id = (select "
                                    "max(account_id) from customer_account where cash_document_guid is not null)))"));
    }
    // What the ledger leaves open of a booked document's lines on the partner accounts, by
    // the document's tray key column: each open line's side and what settles it not, in order.
    std::string ledgerOpen(const char *column, const QString &key)
    {
        QStringList open;
        for (const QVariantMap &r : rowMaps(
                 admin
                     ->query(QStringLiteral(
                                 "select * from (select f.kont_id, f.kont_t_k t_k, round(f.kont_osszeg - coalesce((select "
                                 "sum(k.kapcsolo_osszeg) from fkv_kiegyenlites k where k.kapcsolo_status = 'E' and "
                                 "(case when f.kont_t_k = 'T' then k.kont_id_tartozik else k.kont_id_kovetel end) = "
                                 "f.kont_id), 0), 2) rest from fkv_forgalom f join fokonyvi_karton a on a.fkv_id = "
                                 "f.fkv_id where f.%1 like '%2' and a.fkv_folyoszamlas in ('V', 'S') and "
                                 "f.kont_status = 'K' and f.ki_javit is null and f.kit_javit is null) where abs(rest) "
                                 ">= 0.005 order by kont_id")
                                 .arg(QLatin1String(column), key))
                     .value(QStringLiteral("result"))
                     .toObject()))
            open << QStringLiteral("%1 %2").arg(r.value(QStringLiteral("t_k")).toString())
                        .arg(r.value(QStringLiteral("rest")).toDouble(), 0, 'f', 0);
        return open.join(QStringLiteral(", ")).toStdString();
    }
    // What the customer account leaves open of an invoice's own item: what it stands at less
    // what is linked to it.
    double accountOpen(qint64 invoice)
    {
        return number(QStringLiteral("select round(a.cus_debit_amount - a.cus_credit_amount - coalesce((select "
                                     "sum(r.amount) from customer_account_relation r where r.acc_guid_1 = a.guid or "
                                     "r.acc_guid_2 = a.guid), 0) * (case when a.cus_debit_amount > 0 then 1 else -1 "
                                     "end), 2) from customer_account a where a.inv_id = %1 and a.document_type_id = 1")
                          .arg(invoice));
    }
    // Varga Éva's supplier invoice of the nets to the supplier: its id.
    qint64 supplierInvoice(qint64 supplier, const QList<double> &nets)
    {
        const QJsonObject reply = vargae->call(
            QStringLiteral("invoice_document.write_supplier_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), voucher(*vargae, "vargae", QStringLiteral("BSZ"),
                                                                   supplier, nets)},
                                   {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return value(QStringLiteral("select max(inv_id) from invoice where prefix = 'BSZ' and cus_id = %1")
                         .arg(supplier))
            .toLongLong();
    }

    // A line of a bank statement: money in ("J") or out ("T"), the partner, the amount, and
    // the invoice it names (0: none).
    struct BankLine
    {
        const char *kind;
        qint64 partner;
        double amount;
        qint64 invoice = 0;
        // The desk's booking code of the line (0: none).
        int bookingCode = 0;
        // Another currency than the forint: its id, the amount in it and the rate.
        int currency = 1;
        double curr = 0, xrate = 1;
    };
    // Varga Éva's statement of the main account of the lines, written as the bank desk writes
    // it: its key on the staging tray.
    QString bankStatement(const QList<BankLine> &lines)
    {
        double in = 0, out = 0;
        for (const BankLine &l : lines)
            (QLatin1String(l.kind) == u"J" ? in : out) += l.amount;
        const QJsonObject head = vargae->procedure(
            QStringLiteral("BANK_FEJ_INS_TEMP"),
            {param("pbank_id", 1), param("pbankfej_bizszama", QString::number(++lastStatement)),
             param("pbankfej_datum", day), param("pbankfej_jovairas", in), param("pbankfej_terheles", out),
             outParam("pbankfej_id")});
        const int temp = outOf(head, "pbankfej_id").toVariant().toInt();
        EXPECT_GT(temp, 0) << errorMessage(head).toStdString();
        int no = 0;
        for (const BankLine &l : lines) {
            QJsonArray item{param("pbankfej_id", temp),
                            param("psorsz", ++no),
                            param("pbeki_tipus", QString::fromLatin1(l.kind)),
                            param("pbtorzs_megnevezes", "Átutalás"),
                            param("pbtorzs_osszeg", l.amount),
                            param("pfkv_osszeg", l.amount),
                            param("pknyvcim_id", double(l.partner)),
                            outParam("pbtorzs_id", "CHAR")};
            if (l.invoice > 0)
                item << param("pszlafej_id", double(l.invoice));
            if (l.bookingCode > 0)
                item << param("pjogcim_id", l.bookingCode);
            if (l.currency != 1)
                item << param("pdevizanem_id", l.currency) << param("pbtorzs_dev_osszeg", l.curr)
                     << param("prate", l.xrate);
            const QJsonObject r = vargae->procedure(QStringLiteral("BANK_TET_INS_TEMP"), item);
            EXPECT_TRUE(errorMessage(r).isEmpty()) << errorMessage(r).toStdString();
        }
        const QJsonObject written = vargae->call(QStringLiteral("bank_document.write_bank_document_from_tmp"),
                                                 QJsonArray{QString::number(temp)});
        EXPECT_TRUE(errorMessage(written).isEmpty()) << errorMessage(written).toStdString();
        return value(QStringLiteral("select t_bankfej_id from tmp_talca_bank_fej where t_bankfej_kulsoid = 'B' "
                                    "|| (select max(id) from bank_document)"));
    }
    QString invoiceTrayKey(qint64 invoice)
    {
        return value(
            QStringLiteral("select t_szlafej_id from tmp_talca_szamla_fej where t_szlafej_kulsoid = 'S%1' union "
                           "all select t_szlafej_id from talca_szamla_fej where t_szlafej_kulsoid = 'S%1'")
                .arg(invoice));
    }

    // Kiss Anna's batch takes the staged document over (kind S, P or B) and her posting
    // window books it: true when booked.
    bool book(const char *kind, const QString &key)
    {
        const char *batch = *kind == 'S' ? "tmp_SZAMLA_KONTIROZO" : *kind == 'P' ? "tmp_PENZTAR_KONTIROZO"
                                                                                 : "tmp_BANK_KONTIROZO";
        const char *keyParam = *kind == 'S' ? "pt_szlafej_id" : *kind == 'P' ? "pt_ptarfej_id" : "pt_bankfej_id";
        if (value(QStringLiteral("select count(*) from tmp_talca_%1_fej where t_%2_id = '%3'")
                      .arg(QLatin1String(*kind == 'S'   ? "szamla"
                                         : *kind == 'P' ? "penztar"
                                                        : "bank"),
                           QLatin1String(*kind == 'S'   ? "szlafej"
                                         : *kind == 'P' ? "ptarfej"
                                                        : "bankfej"),
                           key)) != u"0") {
            const QJsonObject taken = kissa->procedure(QString::fromLatin1(batch), {param(keyParam, key)});
            EXPECT_TRUE(errorMessage(taken).isEmpty()) << batch << ": " << errorMessage(taken).toStdString();
        }
        const QJsonObject reply = kissa->procedure(
            QStringLiteral("CHK_AND_KONTIR"), {param("pBizTipus", QString::fromLatin1(kind)), param("pBizID", key),
                                               outParam("pOUT"), outParam("perrfkv", "CHAR"),
                                               outParam("perrkont_id")});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return errorMessage(reply).isEmpty() && outOf(reply, "pOUT").toVariant().toInt() == 0;
    }

    // The rows of a query reply by their lower-case column names.
    static QList<QVariantMap> rowMaps(const QJsonObject &rows)
    {
        QHash<QString, int> at;
        const QJsonArray cols = rows.value(QStringLiteral("cols")).toArray();
        for (qsizetype i = 0; i < cols.size(); ++i)
            at.insert(cols.at(i).toObject().value(QStringLiteral("name")).toString().toLower(), int(i));
        QList<QVariantMap> out;
        for (const QJsonValue &r : rows.value(QStringLiteral("rows")).toArray()) {
            QVariantMap row;
            for (auto it = at.cbegin(); it != at.cend(); ++it)
                row.insert(it.key(), r.toArray().at(it.value()).toVariant());
            out << row;
        }
        return out;
    }
    // What the bank desk offers to pay of the partner's invoices on his side of the account
    // (1 customer, 2 supplier), as its invoice chooser asks: number and open amount.
    QMap<QString, double> offeredAtTheBank(qint64 partner, int side)
    {
        const QJsonObject reply = vargae->call(
            QStringLiteral("bank_document.get_invoice_datas_for_bank_temp"),
            QJsonArray{QJsonObject{{QStringLiteral("pcustomer_id"), partner},
                                   {QStringLiteral("acc_type"), side},
                                   {QStringLiteral("inv_types"),
                                    side == 1 ? QString() : QStringLiteral(" ( 3, 4, 21, 6 , 12, 14, 15, 86, 87 )")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        QMap<QString, double> out;
        for (const QVariantMap &r : rowMaps(reply.value(QStringLiteral("result")).toObject()))
            out[r.value(QStringLiteral("filing_prefix")).toString()] += r.value(QStringLiteral("ertek")).toDouble();
        return out;
    }
    // "Főkönyvi egyeztetés" up to the end of today (or of the day given), as Kiss Anna reads
    // its every partner:
    // the partner's line when his account and ledger balances differ (with `always`, in any
    // case), else empty.
    QString reconciliationOf(qint64 partner, bool always = false, const QString &end = QString())
    {
        const QJsonObject reply =
            kissa->call(QStringLiteral("accounting.get_account_booking_ballance"),
                        QJsonArray{QString(end.isEmpty() ? day : end).replace(u'-', u'.') + QStringLiteral(" 23:59:59"),
                                   0.5, QStringLiteral("READ"), 6});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        const QString name = value(QStringLiteral("select cus_name from customer where cus_id = %1").arg(partner));
        for (const QJsonValue &v :
             reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("result")).toArray()) {
            const QJsonObject p = v.toObject();
            if (p.value(QStringLiteral("CUS_NAME")).toString() == name &&
                (always || p.value(QStringLiteral("diff")).toString() == u"y"))
                return QStringLiteral("%1: customer %2 / %3, supplier %4 / %5")
                    .arg(name)
                    .arg(p.value(QStringLiteral("CUS_BALLANCE")).toDouble(), 0, 'f', 2)
                    .arg(p.value(QStringLiteral("B_CUS_BALLANCE")).toDouble(), 0, 'f', 2)
                    .arg(p.value(QStringLiteral("SUP_BALLANCE")).toDouble(), 0, 'f', 2)
                    .arg(p.value(QStringLiteral("B_SUP_BALLANCE")).toDouble(), 0, 'f', 2);
        }
        return QString();
    }

    static ReferenceServer *server;
    static int lastVoucher, lastStatement;
    std::unique_ptr<RpcTestClient> admin, kissa, vargae;
    QString day;
};

ReferenceServer *LedgerAccountsDay::server = nullptr;
int LedgerAccountsDay::lastVoucher = 96000;
int LedgerAccountsDay::lastStatement = 9600;

} // namespace

// Varga Éva's supplier invoice to Autóalkatrész Nagyker Zrt. (280,000 and its VAT), paid by
// bank with the line naming it; Kiss Anna books both. The invoice is paid, the supplier's
// account holds the payment settling it, so the bank desk offers it no more, and
// "Főkönyvi egyeztetés" finds the supplier as the ledger has him. Before, the payment's item
// was looked for on the customer side only: the account still owed the supplier all of it.
TEST_F(LedgerAccountsDay, ASupplierInvoicePaidByBankIsSettledOnTheSuppliersAccount)
{
    const qint64 supplier = customer("Autóalkatrész Nagyker Zrt.");
    ASSERT_GT(supplier, 0);
    const qint64 invoice = supplierInvoice(supplier, {280000});
    ASSERT_GT(invoice, 0);
    const QString supplierNumber = value(
        QStringLiteral("select coalesce(sup_inv_number, filing_prefix) from invoice where inv_id = %1").arg(invoice));
    const QMap<QString, double> offered = offeredAtTheBank(supplier, 2);
    EXPECT_NEAR(offered.value(supplierNumber), 355600, 0.005);
    const QString statement = bankStatement({{"T", supplier, 355600, invoice}});
    ASSERT_NE(statement, QStringLiteral("<none>"));
    ASSERT_TRUE(book("S", invoiceTrayKey(invoice)));
    ASSERT_TRUE(book("B", statement));

    EXPECT_EQ(value(QStringLiteral("select paid_value from invoice where inv_id = %1").arg(invoice)).toStdString(),
              "355600");
    EXPECT_NEAR(number(QStringLiteral("select sum(t_osszeg) from fkv_forgalom where t_bankfej_id = '%1' and "
                                      "dim1_kont_fkv_szam like '45%' and kont_status = 'K'")
                           .arg(statement)),
                355600, 0.005);
    EXPECT_FALSE(offeredAtTheBank(supplier, 2).contains(supplierNumber));
    EXPECT_EQ(value(QStringLiteral("select round(sum(sup_debit_amount - sup_credit_amount), 2) from "
                                   "customer_account where customer_id = %1 and (inv_id = %2 or "
                                   "bank_document_guid = (select guid from bank_document where id = (select "
                                   "max(id) from bank_document)))")
                        .arg(supplier)
                        .arg(invoice))
                  .toStdString(),
              "0");
    EXPECT_EQ(reconciliationOf(supplier).toStdString(), "");
}

// The demo's bank statement on the tray (its item naming SZ-2025/00112, 177,800) is booked
// by Kiss Anna and settled from her posting window: the ledger settles the invoice's two
// items, and the invoice is paid as the ledger has it — on its customer's account, where
// the payment settles its item, and at Varga Éva's cash desk, which offers it no more.
// Before, the invoice stayed unpaid outside the ledger and the desk took the whole again.
TEST_F(LedgerAccountsDay, AnInvoiceSettledInTheLedgerIsPaidAtTheDeskAndOnTheAccount)
{
    const qint64 invoice =
        value(QStringLiteral("select inv_id from invoice where filing_prefix = 'SZ-2025/00112'")).toLongLong();
    ASSERT_GT(invoice, 0);
    const qint64 buyer = value(QStringLiteral("select cus_id from invoice where inv_id = %1").arg(invoice)).toLongLong();
    const auto offeredAtTheDesk = [&] {
        const QJsonObject reply = vargae->call(QStringLiteral("cash_document.get_invoice_datas_for_cash_temp"),
                                               QJsonArray{QJsonObject{{QStringLiteral("pcustomer_id"), buyer}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        double open = 0;
        for (const QVariantMap &r : rowMaps(reply.value(QStringLiteral("result")).toObject()))
            if (r.value(QStringLiteral("inv_id")).toLongLong() == invoice)
                open += r.value(QStringLiteral("to_pay")).toDouble();
        return open;
    };
    EXPECT_NEAR(offeredAtTheDesk(), 177800, 0.005);
    ASSERT_TRUE(book("B", QStringLiteral("001.B0001")));
    const QJsonObject settled = kissa->procedure(QStringLiteral("KIEGY_ONE_MAINBIZ_FROM_TKAPCS"),
                                                 {param("pbiztype", "B"), param("pmbizid", "001.B0001")});
    ASSERT_TRUE(errorMessage(settled).isEmpty()) << errorMessage(settled).toStdString();
    EXPECT_NEAR(number(QStringLiteral("select sum(k.kapcsolo_osszeg) from fkv_kiegyenlites k join fkv_forgalom f on "
                                      "f.kont_id = k.kont_id_tartozik where f.t_szlafej_id = '001.S0001'")),
                177800, 0.005);

    EXPECT_EQ(value(QStringLiteral("select paid_value from invoice where inv_id = %1").arg(invoice)).toStdString(),
              "177800");
    EXPECT_NEAR(offeredAtTheDesk(), 0, 0.005);
    EXPECT_EQ(value(QStringLiteral("select round(a.cus_debit_amount - (select sum(r.amount) from "
                                   "customer_account_relation r where r.acc_guid_1 = a.guid), 2) from "
                                   "customer_account a where a.inv_id = %1 and a.document_type_id = 1")
                        .arg(invoice))
                  .toStdString(),
              "0");
    // Settled again, the statement pays nothing twice.
    ASSERT_TRUE(errorMessage(kissa->procedure(QStringLiteral("KIEGY_ONE_MAINBIZ_FROM_TKAPCS"),
                                              {param("pbiztype", "B"), param("pmbizid", "001.B0001")}))
                    .isEmpty());
    EXPECT_EQ(value(QStringLiteral("select paid_value from invoice where inv_id = %1").arg(invoice)).toStdString(),
              "177800");
    EXPECT_EQ(reconciliationOf(buyer).toStdString(), "");
}

// Dunakanyar Flotta Kft. pays 289,900 by bank and the line names no invoice; Kiss Anna
// books the statement on his customer account (384 against 311). The payment then stands on
// his account as the account window lists it, open, for an invoice to be settled against,
// and "Főkönyvi egyeztetés" finds him as the ledger has him. Before, the account had no
// item of it and stood 289,900 above the ledger.
TEST_F(LedgerAccountsDay, APaymentNamingNoInvoiceStandsOnThePartnersAccount)
{
    const qint64 buyer = customer("Dunakanyar Flotta Kft.");
    ASSERT_GT(buyer, 0);
    const QString before = reconciliationOf(buyer);
    const QString statement = bankStatement({{"J", buyer, 289900}});
    ASSERT_NE(statement, QStringLiteral("<none>"));
    ASSERT_TRUE(book("B", statement));
    EXPECT_NEAR(number(QStringLiteral("select sum(k_osszeg) from fkv_forgalom where t_bankfej_id = '%1' and "
                                      "dim1_kont_fkv_szam like '31%' and cus_id = %2 and kont_status = 'K'")
                           .arg(statement)
                           .arg(buyer)),
                289900, 0.005);
    const QString number = value(
        QStringLiteral("select t_bankfej_bizszama from talca_bank_fej where t_bankfej_id = '%1'").arg(statement));
    const QJsonObject reply =
        kissa->call(QStringLiteral("current_accounting.get_account"),
                    QJsonArray{QJsonObject{{QStringLiteral("akt_cus"), buyer}, {QStringLiteral("types"), 1}}});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    QStringList items;
    for (const QVariantMap &r : rowMaps(reply.value(QStringLiteral("result")).toObject()))
        if (r.value(QStringLiteral("document_number")).toString() == number &&
            r.value(QStringLiteral("sorsz_tip")).toInt() == 0)
            items << QStringLiteral("%1/%2")
                         .arg(r.value(QStringLiteral("cus_debit_amount")).toDouble(), 0, 'f', 0)
                         .arg(r.value(QStringLiteral("cus_credit_amount")).toDouble(), 0, 'f', 0);
    EXPECT_EQ(items.join(u' ').toStdString(), "0/289900");
    EXPECT_EQ(reconciliationOf(buyer).toStdString(), before.toStdString());
    EXPECT_EQ(before.toStdString(), "");
    EXPECT_TRUE(reconciliationOf(buyer, true).endsWith(QStringLiteral("supplier 0.00 / 0.00")))
        << reconciliationOf(buyer, true).toStdString();
}

// Kiss Anna's exempt supply of parts to Alpen Autohandel GmbH (500,000 under "EUK"), booked:
// the EU list of the day names it once, under the buyer's EU tax number ATU12345678 its
// customer record holds, and the list's XML carries the buyer with the base supplied to it.
// Before, the list took the tax number from the ledger partner (empty), listed the revenue
// line beside its VAT line, and the XML held the VAT return's rows and no buyer.
TEST_F(LedgerAccountsDay, TheEuListNamesEachSupplyOnceUnderItsBuyersEuTaxNumber)
{
    const qint64 buyer = customer("Alpen Autohandel GmbH");
    ASSERT_GT(buyer, 0);
    const QJsonObject sale = kissa->call(
        QStringLiteral("invoice_document.write_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pid"), voucher(*kissa, "kissa", QStringLiteral("SZ"), buyer, {500000},
                                                               QStringLiteral("EUK"))},
                               {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
    ASSERT_TRUE(errorMessage(sale).isEmpty()) << errorMessage(sale).toStdString();
    const qint64 invoice =
        sale.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
    ASSERT_GT(invoice, 0);
    ASSERT_TRUE(book("S", invoiceTrayKey(invoice)));
    const QString supply = value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice));
    const QString period = QString(day).replace(u'-', u'.');
    const QJsonObject period60{{QStringLiteral("dattol"), period}, {QStringLiteral("datig"), period}};
    const QJsonObject list = kissa->call(QStringLiteral("accounting.get_vat_60_items"), QJsonArray{period60});
    ASSERT_TRUE(errorMessage(list).isEmpty()) << errorMessage(list).toStdString();
    QStringList listed;
    for (const QVariantMap &r :
         rowMaps(list.value(QStringLiteral("result")).toObject().value(QStringLiteral("ITEMS_B")).toObject()))
        if (r.value(QStringLiteral("biz_szam")).toString() == supply)
            listed << QStringLiteral("%1 %2 %3")
                          .arg(r.value(QStringLiteral("adoszam")).toString(), r.value(QStringLiteral("partner")).toString())
                          .arg(r.value(QStringLiteral("netto")).toDouble(), 0, 'f', 0);
    EXPECT_EQ(listed.join(QStringLiteral("; ")).toStdString(), "ATU12345678 Alpen Autohandel GmbH 500000");
    const QJsonObject xml = kissa->call(QStringLiteral("accounting.get_vat_26A60_xml"), QJsonArray{period60});
    ASSERT_TRUE(errorMessage(xml).isEmpty()) << errorMessage(xml).toStdString();
    const QString text = xml.value(QStringLiteral("result")).toString();
    EXPECT_TRUE(text.contains(QStringLiteral("<osszesito_60 "))) << text.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("adoszam=\"ATU12345678\" nev=\"Alpen Autohandel GmbH\" alap=\"500000\"")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("kod=\"A01\""))) << text.toStdString();
}

// Kovácsné Szabó Éva pays an advance of 40,000 by bank under the booking code of customer
// advances, no invoice yet; Kiss Anna books it 384 against 453, the advances received,
// which the chart keeps on no partner's account. "Főkönyvi egyeztetés" then finds her as
// before, no supplier. Before, it read every 45x line as the supplier side: the advance
// made her a supplier of 40,000.
TEST_F(LedgerAccountsDay, AnAdvanceOn453IsNoSuppliersBalance)
{
    const qint64 buyer = customer("Kovácsné Szabó Éva");
    ASSERT_GT(buyer, 0);
    const QString before = reconciliationOf(buyer);
    const QString advanceCode = value(QStringLiteral("select min(book_id) from inv_booking_codes where k_jogc_id = "
                                                     "(select min(k_jogc_id) from k_jogcimek where k_jogc_fkvszam = "
                                                     "'453' and torolt is null)"));
    ASSERT_GT(advanceCode.toInt(), 0);
    const QString statement = bankStatement({{"J", buyer, 40000, 0, advanceCode.toInt()}});
    ASSERT_NE(statement, QStringLiteral("<none>"));
    ASSERT_TRUE(book("B", statement));
    EXPECT_NEAR(number(QStringLiteral("select sum(k_osszeg) from fkv_forgalom where t_bankfej_id = '%1' and "
                                      "dim1_kont_fkv_szam = '453' and cus_id = %2 and kont_status = 'K'")
                           .arg(statement)
                           .arg(buyer)),
                40000, 0.005);
    EXPECT_EQ(reconciliationOf(buyer).toStdString(), before.toStdString());
    EXPECT_EQ(before.toStdString(), "");
    EXPECT_TRUE(reconciliationOf(buyer, true).endsWith(QStringLiteral("supplier 0.00 / 0.00")))
        << reconciliationOf(buyer, true).toStdString();
}

// One bank line of Tóth Gábor's pays each of his two new invoices (76,200 and 59,200),
// booked: the account window's booked columns give each payment item what it pays, and
// flag neither. Before, each item was given the whole statement's 135,400 and both were
// flagged.
TEST_F(LedgerAccountsDay, EachPaymentItemOfOneStatementIsHeldAgainstItsOwnPart)
{
    const qint64 buyer = customer("Tóth Gábor");
    ASSERT_GT(buyer, 0);
    QList<qint64> invoices;
    for (const double net : {60000.0, 46614.17}) {
        const QJsonObject sale = kissa->call(
            QStringLiteral("invoice_document.write_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), voucher(*kissa, "kissa", QStringLiteral("SZ"), buyer, {net})},
                                   {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        ASSERT_TRUE(errorMessage(sale).isEmpty()) << errorMessage(sale).toStdString();
        invoices << sale.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
        ASSERT_TRUE(book("S", invoiceTrayKey(invoices.last())));
    }
    const double first = number(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoices[0]));
    const double second = number(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoices[1]));
    ASSERT_NEAR(first, 76200, 0.005);
    const QString statement = bankStatement({{"J", buyer, first, invoices[0]}, {"J", buyer, second, invoices[1]}});
    ASSERT_TRUE(book("B", statement));
    const QString number = value(
        QStringLiteral("select t_bankfej_bizszama from talca_bank_fej where t_bankfej_id = '%1'").arg(statement));
    const QJsonObject reply = kissa->call(QStringLiteral("current_accounting.get_account"),
                                          QJsonArray{QJsonObject{{QStringLiteral("akt_cus"), buyer},
                                                                 {QStringLiteral("booking_datas"), QStringLiteral("y")},
                                                                 {QStringLiteral("switch_not"), QStringLiteral("y")},
                                                                 {QStringLiteral("must_show"), QStringLiteral("y")}}});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    QStringList items;
    for (const QVariantMap &r : rowMaps(reply.value(QStringLiteral("result")).toObject()))
        if (r.value(QStringLiteral("document_number")).toString() == number &&
            r.value(QStringLiteral("sorsz_tip")).toInt() == 0)
            items << QStringLiteral("%1/%2 %3")
                         .arg(r.value(QStringLiteral("cus_credit_amount")).toDouble(), 0, 'f', 0)
                         .arg(r.value(QStringLiteral("b_cus_credit_amount")).toDouble(), 0, 'f', 0)
                         .arg(r.value(QStringLiteral("booking_diff")).toString());
    items.sort();
    EXPECT_EQ(items.join(u';').toStdString(), "59200/59200 ;76200/76200 ");
}

// Szabó Lajos pays an advance of 100,000 and its VAT at Varga Éva's desk; Kiss Anna writes
// the end invoice of 300,000 that deducts it, books all three in either order, then
// credits the end invoice and deducts the advance again on a new one. The advance is
// settled by its payment, in the ledger as on the account; a deduction is part of the
// invoice that makes it, so an invoice leaves open in the ledger what it asks, as its item
// on the account does; the credit note gives the advance back to be deducted anew, and the
// new deduction is settled as the first was. Before, the ledger settled the advance by its
// deduction, leaving the payment open beside the end invoice's whole, and the credit note
// left the advance named as deducted.
TEST_F(LedgerAccountsDay, AnAdvanceIsSettledByItsPaymentAndItsDeductionIsPartOfItsInvoice)
{
    const qint64 buyer = customer("Szabó Lajos");
    ASSERT_GT(buyer, 0);
    for (const bool paymentFirst : {true, false}) {
        SCOPED_TRACE(paymentFirst ? "the payment booked before the end invoice" : "the end invoice booked first");
        const qint64 advance = sale(*kissa, "kissa", QStringLiteral("GKE"), buyer, {100000});
        ASSERT_GT(advance, 0);
        ASSERT_TRUE(book("S", invoiceTrayKey(advance)));
        const QString payment = cashPayment(advance, 127000);
        ASSERT_NE(payment, QStringLiteral("<none>"));
        const qint64 end = sale(*kissa, "kissa", QStringLiteral("SZ"), buyer, {300000}, {advance});
        ASSERT_GT(end, 0);
        ASSERT_NEAR(number(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(end)), 254000, 0.005);
        for (const bool pay : paymentFirst ? QList<bool>{true, false} : QList<bool>{false, true})
            ASSERT_TRUE(pay ? book("P", payment) : book("S", invoiceTrayKey(end)));
        EXPECT_EQ(ledgerOpen("t_szlafej_id", invoiceTrayKey(advance)), "");
        EXPECT_EQ(ledgerOpen("t_ptorzs_id", payment + QStringLiteral(".%")), "");
        EXPECT_EQ(ledgerOpen("t_szlafej_id", invoiceTrayKey(end)), "T 254000");
        EXPECT_NEAR(accountOpen(advance), 0, 0.005);
        EXPECT_NEAR(accountOpen(end), 254000, 0.005);

        const qint64 credit = creditNote(*kissa, end);
        ASSERT_GT(credit, 0);
        ASSERT_TRUE(book("S", invoiceTrayKey(credit)));
        EXPECT_EQ(ledgerOpen("t_szlafej_id", invoiceTrayKey(credit)), "K 254000");
        EXPECT_NEAR(accountOpen(credit), -254000, 0.005);
        const QJsonObject endOf =
            vargae->call(QStringLiteral("invoice_document.get_end_invoice_id"), QJsonArray{double(advance)});
        EXPECT_EQ(endOf.value(QStringLiteral("result")).toVariant().toLongLong(), 0);
        EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)).toStdString(), "127000");

        const qint64 again = sale(*kissa, "kissa", QStringLiteral("SZ"), buyer, {200000}, {advance});
        ASSERT_GT(again, 0);
        ASSERT_TRUE(book("S", invoiceTrayKey(again)));
        EXPECT_EQ(ledgerOpen("t_szlafej_id", invoiceTrayKey(again)), "T 127000");
        EXPECT_NEAR(accountOpen(again), 127000, 0.005);
        EXPECT_EQ(ledgerOpen("t_szlafej_id", invoiceTrayKey(advance)), "");
        EXPECT_EQ(vargae->call(QStringLiteral("invoice_document.get_end_invoice_id"), QJsonArray{double(advance)})
                      .value(QStringLiteral("result"))
                      .toVariant()
                      .toLongLong(),
                  again);
    }
}

// Varga Éva's statement line of 1,000.00 euros received from Alpen Autohandel GmbH at 400
// (400,000 forints), its currency sent by its id alone, is written and booked in euros as
// the partner's account holds it; a line whose currency code names another currency than its
// id is refused. Before, the line without its code was booked as forints while the account
// credited the euros, and the pair that disagrees was taken.
TEST_F(LedgerAccountsDay, ABankLinesCurrencyIsOneFactOfItsIdAndCode)
{
    const qint64 buyer = customer("Alpen Autohandel GmbH");
    ASSERT_GT(buyer, 0);
    const struct
    {
        const char *name, *code;
        bool refused;
    } cases[] = {{"its id alone", "", false}, {"an id and a code of another currency", "HUF", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject head = vargae->procedure(
            QStringLiteral("BANK_FEJ_INS_TEMP"),
            {param("pbank_id", 1), param("pbankfej_bizszama", QString::number(++lastStatement)),
             param("pbankfej_datum", day), param("pbankfej_jovairas", 400000), param("pbankfej_terheles", 0),
             outParam("pbankfej_id")});
        const int temp = outOf(head, "pbankfej_id").toVariant().toInt();
        ASSERT_GT(temp, 0) << errorMessage(head).toStdString();
        QJsonArray item{param("pbankfej_id", temp),         param("psorsz", 1),
                        param("pbeki_tipus", "J"),          param("pbtorzs_megnevezes", "Átutalás"),
                        param("pbtorzs_osszeg", 400000),    param("pfkv_osszeg", 400000),
                        param("pbtorzs_dev_osszeg", 1000),  param("pdevizanem_id", 2),
                        param("prate", 400),                param("pknyvcim_id", double(buyer)),
                        outParam("pbtorzs_id", "CHAR")};
        if (*c.code)
            item << param("pdevizanem", QString::fromLatin1(c.code));
        const QJsonObject r = vargae->procedure(QStringLiteral("BANK_TET_INS_TEMP"), item);
        if (c.refused) {
            EXPECT_TRUE(errorMessage(r).contains(QStringLiteral("devizanem"))) << errorMessage(r).toStdString();
            EXPECT_EQ(value(QStringLiteral("select count(*) from bank_torzs_rogz_temp where bankfej_id = %1").arg(temp)),
                      QStringLiteral("0"));
            continue;
        }
        ASSERT_TRUE(errorMessage(r).isEmpty()) << errorMessage(r).toStdString();
        const QJsonObject written = vargae->call(QStringLiteral("bank_document.write_bank_document_from_tmp"),
                                                 QJsonArray{QString::number(temp)});
        ASSERT_TRUE(errorMessage(written).isEmpty()) << errorMessage(written).toStdString();
        const QString statement = value(QStringLiteral("select t_bankfej_id from tmp_talca_bank_fej where "
                                                       "t_bankfej_kulsoid = 'B' || (select max(id) from bank_document)"));
        ASSERT_TRUE(book("B", statement));
        EXPECT_EQ(value(QStringLiteral("select group_concat(distinct iso_code) from fkv_forgalom where t_bankfej_id = "
                                       "'%1' and dim1_kont_fkv_szam like '31%'")
                            .arg(statement))
                      .toStdString(),
                  "EUR");
        EXPECT_EQ(value(QStringLiteral("select currency_iso_code || ' ' || round(cus_credit_amount_curr, 2) || ' ' || "
                                       "round(cus_credit_amount, 2) from customer_account where bank_document_guid like "
                                       "'{' || '%1' || '%'")
                            .arg(statement))
                      .toStdString(),
                  "EUR 1000.0 400000.0");
    }
}

// Two customers bear the name Szabó Péter. A bank line of the ledger partner of the younger
// one (naming no invoice) is booked on that customer, and a sale to the elder one goes to
// the books under a ledger partner of his own, whose lines are his: a ledger partner and
// its customer are one by key, never by name. Before, the line went to the elder namesake
// (the lowest of the name), and the elder's sale to the younger's ledger partner.
TEST_F(LedgerAccountsDay, ALedgerPartnerIsItsCustomerByKeyNotByName)
{
    const QString both = value(QStringLiteral("select group_concat(cus_id) from (select cus_id from customer where "
                                              "cus_name = 'Szabó Péter' order by cus_id)"));
    ASSERT_EQ(both.count(u','), 1) << both.toStdString();
    const qint64 elder = both.section(u',', 0, 0).toLongLong(), younger = both.section(u',', 1, 1).toLongLong();
    ASSERT_EQ(value(QStringLiteral("select count(*) from konyvelesi_cimek where knyvcim_id = %1").arg(younger)), u"1");
    const QString statement = bankStatement({{"J", younger, 12700}});
    ASSERT_TRUE(book("B", statement));
    EXPECT_EQ(value(QStringLiteral("select group_concat(distinct cus_id) from fkv_forgalom where t_bankfej_id = '%1' "
                                   "and dim9_knyvcim_id is not null")
                        .arg(statement))
                  .toLongLong(),
              younger);
    EXPECT_EQ(value(QStringLiteral("select group_concat(distinct customer_id) from customer_account where "
                                   "bank_document_guid like '{%1.%'")
                        .arg(statement))
                  .toLongLong(),
              younger);

    const qint64 sold = sale(*kissa, "kissa", QStringLiteral("SZ"), elder, {10000});
    ASSERT_GT(sold, 0);
    ASSERT_TRUE(book("S", invoiceTrayKey(sold)));
    const qint64 partner =
        value(QStringLiteral("select knyvcim_id from talca_szamla_fej where t_szlafej_id = '%1'").arg(invoiceTrayKey(sold)))
            .toLongLong();
    EXPECT_NE(partner, younger);
    EXPECT_EQ(value(QStringLiteral("select group_concat(distinct f.cus_id) from fkv_forgalom f where f.dim9_knyvcim_id = "
                                   "%1 and f.cus_id is not null")
                        .arg(partner))
                  .toLongLong(),
              elder);
}

// Kiss Anna copies this year's chart to the next and opens the next year's customer and
// supplier accounts from this year's booked balances: each partner's opening line stands on his customer, and "Főkönyvi egyeztetés"
// on the next year's first day reads the ledger from that opening, finding Kovács Péter
// as today. Before, the opening lines had no customer, and once they had, the comparison
// summed this year and the opening that carries it.
TEST_F(LedgerAccountsDay, TheNextYearsOpeningStandsOnItsCustomersAndIsReadFromItself)
{
    const qint64 buyer = customer("Kovács Péter");
    ASSERT_GT(buyer, 0);
    const int year = day.left(4).toInt();
    const QString today = reconciliationOf(buyer, true);
    ASSERT_FALSE(today.isEmpty());
    // The next year's chart first, copied from this year's.
    const QJsonObject chart = kissa->procedure(QStringLiteral("SZLATUKOR_MASOL"),
                                               {param("pmit", year), param("phova", year + 1)});
    ASSERT_TRUE(errorMessage(chart).isEmpty()) << errorMessage(chart).toStdString();
    const QJsonObject opened = kissa->call(QStringLiteral("accounting.write_cus_account_closing"),
                                           QJsonArray{year, 2, QStringLiteral("y"), 0});
    ASSERT_TRUE(errorMessage(opened).isEmpty()) << errorMessage(opened).toStdString();
    const QString lines = QStringLiteral("from fkv_forgalom where kont_bizszam = 'NY%1' and bizonylattipus = 'N' and "
                                         "kont_status = 'K' and dim9_knyvcim_id is not null")
                              .arg(year + 1);
    ASSERT_GT(number(QStringLiteral("select count(*) ") + lines), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) ") + lines + QStringLiteral(" and cus_id is null")), u"0");
    EXPECT_EQ(value(QStringLiteral("select count(*) ") + lines + QStringLiteral(" and dim9_knyvcim_id = %1 and cus_id = %1").arg(buyer)),
              u"1");
    const QString firstDay = QStringLiteral("%1-01-01").arg(year + 1);
    EXPECT_EQ(reconciliationOf(buyer, false, firstDay).toStdString(), "");
    EXPECT_EQ(reconciliationOf(buyer, true, firstDay).toStdString(), today.toStdString());
}

// Kiss Anna's account window holds every partner's items against the ledger: it flags an
// item only of a partner "Főkönyvi egyeztetés" finds different, never one the year's opening
// carries (an item of an earlier year stands in the ledger in the opening, not as its own
// document). Before, the demo's items of 2024 and 2025 were flagged beside the opening
// NY2026 that carries them, though their partners' balances agree.
TEST_F(LedgerAccountsDay, TheAccountWindowFlagsOnlyWhatTheComparisonFindsDifferent)
{
    const QJsonObject reply = kissa->call(QStringLiteral("current_accounting.get_account"),
                                          QJsonArray{QJsonObject{{QStringLiteral("booking_datas"), QStringLiteral("y")},
                                                                 {QStringLiteral("switch_not"), QStringLiteral("y")},
                                                                 {QStringLiteral("must_show"), QStringLiteral("y")}}});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    const QJsonObject compared =
        kissa->call(QStringLiteral("accounting.get_account_booking_ballance"),
                    QJsonArray{QString(day).replace(u'-', u'.') + QStringLiteral(" 23:59:59"), 0.5,
                               QStringLiteral("READ"), 6});
    ASSERT_TRUE(errorMessage(compared).isEmpty()) << errorMessage(compared).toStdString();
    QSet<QString> differing;
    for (const QJsonValue &v :
         compared.value(QStringLiteral("result")).toObject().value(QStringLiteral("result")).toArray())
        if (v.toObject().value(QStringLiteral("diff")).toString() == u"y")
            differing << v.toObject().value(QStringLiteral("CUS_NAME")).toString();
    QStringList flagged;
    int items = 0;
    for (const QVariantMap &r : rowMaps(reply.value(QStringLiteral("result")).toObject())) {
        if (r.value(QStringLiteral("sorsz_tip")).toInt() != 0)
            continue;
        ++items;
        if (r.value(QStringLiteral("booking_diff")).toString() == u"y" &&
            !differing.contains(r.value(QStringLiteral("cus_name")).toString()))
            flagged << QStringLiteral("%1 %2 %3").arg(r.value(QStringLiteral("cus_name")).toString(),
                                                      r.value(QStringLiteral("document_number")).toString(),
                                                      r.value(QStringLiteral("document_date")).toString().left(10));
    }
    EXPECT_GT(items, 23);
    EXPECT_EQ(flagged.join(QStringLiteral("; ")).toStdString(), "");
}

// Horváth Zsófia pays advances of 100,000 at 27 %, 18 % and 5 % at Varga Éva's desk; Kiss
// Anna bills each supply twice, below the advance (50,000 deducting half of it) and above it
// (200,000 deducting the rest), and books the day. Every document then leaves open in the
// ledger what it leaves open on her account, "Főkönyvi egyeztetés" and the account window
// find her as the ledger has her, and the day's VAT list holds each invoice's VAT as its
// VAT account lines do.
TEST_F(LedgerAccountsDay, ADaysAdvancesAtThreeRatesStandAlikeOnTheAccountAndInTheLedger)
{
    const qint64 buyer = customer("Horváth Zsófia");
    ASSERT_GT(buyer, 0);
    QList<qint64> invoices;
    QStringList payments;
    for (const char *code : {"27", "18", "5"}) {
        SCOPED_TRACE(code);
        const QString tax = QString::fromLatin1(code);
        const double rate = tax.toDouble();
        const qint64 advance = sale(*kissa, "kissa", QStringLiteral("GKE"), buyer, {100000}, {}, tax);
        ASSERT_GT(advance, 0);
        payments << cashPayment(advance, 100000 + std::round(1000 * rate));
        const double half = std::round(500 * rate);
        const qint64 below = sale(*kissa, "kissa", QStringLiteral("SZ"), buyer, {50000}, {{advance, 50000, half}}, tax);
        const qint64 above = sale(*kissa, "kissa", QStringLiteral("SZ"), buyer, {200000},
                                  {{advance, 50000, std::round(1000 * rate) - half}}, tax);
        ASSERT_GT(below, 0);
        ASSERT_GT(above, 0);
        EXPECT_NEAR(number(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(below)), 0, 0.005);
        EXPECT_NEAR(number(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(above)),
                    150000 + std::round(1500 * rate), 0.005);
        invoices << advance << below << above;
    }
    for (const qint64 invoice : invoices)
        ASSERT_TRUE(book("S", invoiceTrayKey(invoice)));
    for (const QString &payment : payments)
        ASSERT_TRUE(book("P", payment));
    for (const qint64 invoice : invoices) {
        SCOPED_TRACE(value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice)).toStdString());
        const double open = accountOpen(invoice);
        EXPECT_EQ(ledgerOpen("t_szlafej_id", invoiceTrayKey(invoice)),
                  std::abs(open) < 0.005 ? std::string()
                                         : QStringLiteral("T %1").arg(open, 0, 'f', 0).toStdString());
    }
    for (const QString &payment : payments)
        EXPECT_EQ(ledgerOpen("t_ptorzs_id", payment + QStringLiteral(".%")), "") << payment.toStdString();
    EXPECT_EQ(reconciliationOf(buyer).toStdString(), "");
    const QJsonObject reply = kissa->call(QStringLiteral("current_accounting.get_account"),
                                          QJsonArray{QJsonObject{{QStringLiteral("akt_cus"), buyer},
                                                                 {QStringLiteral("booking_datas"), QStringLiteral("y")},
                                                                 {QStringLiteral("switch_not"), QStringLiteral("y")},
                                                                 {QStringLiteral("must_show"), QStringLiteral("y")}}});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    QStringList flagged;
    for (const QVariantMap &r : rowMaps(reply.value(QStringLiteral("result")).toObject()))
        if (r.value(QStringLiteral("sorsz_tip")).toInt() == 0 && r.value(QStringLiteral("booking_diff")).toString() == u"y")
            flagged << r.value(QStringLiteral("document_number")).toString();
    EXPECT_EQ(flagged.join(u' ').toStdString(), "");

    // The day's VAT list, computed as its window computes it, against the VAT account.
    const QString period = QString(day).replace(u'-', u'.');
    ok(kissa->procedure(QStringLiteral("k_afatip_szamol"),
                        {param("pDIM2_KONT_DATUM", period), param("pDIM2_KONT_DATUM_ig", period)}),
       "VAT computation");
    const QJsonObject list = kissa->call(QStringLiteral("accounting.get_vat"),
                                         QJsonArray{QJsonObject{{QStringLiteral("dattol"), period},
                                                                {QStringLiteral("datig"), period},
                                                                {QStringLiteral("fizetendo"), 1},
                                                                {QStringLiteral("type"), 1},
                                                                {QStringLiteral("pfiz"), QStringLiteral("F")},
                                                                {QStringLiteral("pvissz"), QStringLiteral("V")}}});
    ASSERT_TRUE(errorMessage(list).isEmpty()) << errorMessage(list).toStdString();
    QHash<QString, double> listed;
    for (const QVariantMap &r : rowMaps(list.value(QStringLiteral("result")).toObject()))
        listed[r.value(QStringLiteral("biz_szam")).toString()] += r.value(QStringLiteral("afa_ert")).toDouble();
    for (const qint64 invoice : invoices) {
        const QString filing = value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice));
        SCOPED_TRACE(filing.toStdString());
        const double ledger =
            number(QStringLiteral("select coalesce(sum(case kont_t_k when 'K' then kont_osszeg else -kont_osszeg end), "
                                  "0) from fkv_forgalom where t_szlafej_id = '%1' and dim1_kont_fkv_szam = '467' and "
                                  "kont_status = 'K'")
                       .arg(invoiceTrayKey(invoice)));
        EXPECT_NEAR(listed.value(filing), ledger, 0.005);
        EXPECT_NEAR(ledger, number(QStringLiteral("select sum(tax_value) from inv_item where inv_id = %1").arg(invoice)),
                    0.005);
    }
}

// Kiss Márta's two advances in euros, 1,000.00 at 390 and 500.00 at 400 (and their VAT), are
// paid at other rates, the first at Varga Éva's desk at 395, the second by bank at 405; Kiss
// Anna's end invoice of 3,000.00 at 410 deducts both, and the day is booked. Every document
// leaves open in the ledger, in forints, what it leaves open on her account (the payments'
// rate gains booked apart), and the comparisons find her as the ledger has her.
TEST_F(LedgerAccountsDay, AEuroEndInvoiceOfTwoAdvancesPaidAtOtherRatesStandsAlikeOnTheAccountAndInTheLedger)
{
    const qint64 buyer = customer("Kiss Márta");
    ASSERT_GT(buyer, 0);
    const QString euro = QStringLiteral("27");
    const qint64 first = sale(*kissa, "kissa", QStringLiteral("GKE"), buyer, {1000}, {}, euro, 2, 390);
    const qint64 second = sale(*kissa, "kissa", QStringLiteral("GKE"), buyer, {500}, {}, euro, 2, 400);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    const QString cash = cashPayment(first, 1270, 2, 395);
    ASSERT_NE(cash, QStringLiteral("<none>"));
    BankLine byBank{"J", buyer, std::round(635 * 405.0), second};
    byBank.currency = 2;
    byBank.curr = 635;
    byBank.xrate = 405;
    const QString statement = bankStatement({byBank});
    ASSERT_NE(statement, QStringLiteral("<none>"));
    const qint64 end = sale(*kissa, "kissa", QStringLiteral("SZ"), buyer, {3000}, {{first}, {second}}, euro, 2, 410);
    ASSERT_GT(end, 0);
    EXPECT_NEAR(number(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(end)), 1905, 0.005);
    for (const qint64 invoice : {first, second, end})
        ASSERT_TRUE(book("S", invoiceTrayKey(invoice)));
    ASSERT_TRUE(book("P", cash));
    ASSERT_TRUE(book("B", statement));
    for (const qint64 invoice : {first, second, end}) {
        SCOPED_TRACE(value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice)).toStdString());
        const double open = accountOpen(invoice);
        EXPECT_EQ(ledgerOpen("t_szlafej_id", invoiceTrayKey(invoice)),
                  std::abs(open) < 0.005 ? std::string()
                                         : QStringLiteral("T %1").arg(open, 0, 'f', 0).toStdString());
    }
    // What the end invoice asks stands at its own rate, the advances taken off at theirs.
    EXPECT_NEAR(accountOpen(end), 1562100 - 495300 - 254000, 0.005);
    EXPECT_EQ(ledgerOpen("t_ptorzs_id", cash + QStringLiteral(".%")), "");
    EXPECT_EQ(ledgerOpen("t_btorzs_id", statement + QStringLiteral(".%")), "");
    EXPECT_EQ(reconciliationOf(buyer).toStdString(), "");
}

// Varga Éva bills lend 9701 of Dunakanyar Flotta Kft.: its rental advance (20,000 and its
// VAT), paid at her desk, and the rental end invoice of 100,000 that deducts it; Kiss Anna
// books the day. The advance is settled by its payment, the end invoice leaves open what it
// asks, on the account as in the ledger, and the comparison finds the partner as the ledger
// has him.
TEST_F(LedgerAccountsDay, ARentalEndInvoiceStandsAlikeOnTheAccountAndInTheLedger)
{
    const qint64 buyer = customer("Dunakanyar Flotta Kft.");
    ASSERT_GT(buyer, 0);
    const int advanceDraft = voucher(*vargae, "vargae", QStringLiteral("KBE"), buyer, {});
    ok(vargae->sql(QStringLiteral(
                       "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                       "quantity, price, curr_price, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate, "
                       "arv_id, original_inv_id, may_return_vat) values (%1, %2, 7, 1, 'Kölcsönzési előleg', 1, "
                       "20000, 20000, 20000, 5400, 20000, 5400, 1, 27, 5, -1, 'y')")
                       .arg(advanceDraft * 10 + 1)
                       .arg(advanceDraft)),
       "rental advance line");
    const QJsonObject written = vargae->call(QStringLiteral("invoice_document.write_buyer_invoice"),
                                             QJsonArray{QJsonObject{{QStringLiteral("pid"), advanceDraft},
                                                                    {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
    ASSERT_TRUE(errorMessage(written).isEmpty()) << errorMessage(written).toStdString();
    const qint64 advance =
        written.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
    ASSERT_GT(advance, 0);
    const QString payment = cashPayment(advance, 25400);
    ASSERT_NE(payment, QStringLiteral("<none>"));
    ok(vargae->procedure(QStringLiteral("FA_SAVE_INVOICE"),
                         {param("plend_id", 9701.0), param("pitem_no", 1.0), param("pinv_id", double(advance))}),
       "the lend's advance");
    const int endDraft = voucher(*vargae, "vargae", QStringLiteral("SZ"), buyer, {100000});
    ok(vargae->sql(QStringLiteral("update move_temp_item set tender = 9701, description = 'Bérleti díj' where "
                                  "temp_head_id = %1")
                       .arg(endDraft)),
       "the rental line");
    ok(vargae->sql(QStringLiteral(
                       "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                       "quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate, deposit_id, rate) values "
                       "(%1, %2, 20, 90, 'Előleg', 1, 20000, 5400, 20000, 5400, 1, 27, %3, 1)")
                       .arg(endDraft * 10 + 9)
                       .arg(endDraft)
                       .arg(advance)),
       "the deduction");
    const QJsonObject billed = vargae->call(QStringLiteral("invoice_document.write_buyer_invoice"),
                                            QJsonArray{QJsonObject{{QStringLiteral("pid"), endDraft},
                                                                   {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
    ASSERT_TRUE(errorMessage(billed).isEmpty()) << errorMessage(billed).toStdString();
    const qint64 end = billed.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
    ASSERT_GT(end, 0);
    EXPECT_NEAR(number(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(end)), 101600, 0.005);
    ASSERT_TRUE(book("S", invoiceTrayKey(end)));
    ASSERT_TRUE(book("P", payment));
    ASSERT_TRUE(book("S", invoiceTrayKey(advance)));
    EXPECT_EQ(ledgerOpen("t_szlafej_id", invoiceTrayKey(advance)), "");
    EXPECT_NEAR(accountOpen(advance), 0, 0.005);
    EXPECT_EQ(ledgerOpen("t_ptorzs_id", payment + QStringLiteral(".%")), "");
    EXPECT_EQ(ledgerOpen("t_szlafej_id", invoiceTrayKey(end)), "T 101600");
    EXPECT_NEAR(accountOpen(end), 101600, 0.005);
    EXPECT_EQ(reconciliationOf(buyer).toStdString(), "");
}

// Kiss Anna's VAT return of the day (after the day's documents the suite booked) holds what
// the VAT accounts hold: its payable rows the VAT booked on 467, its reclaimable rows the VAT
// booked on 466, each line counted once under its VAT type.
TEST_F(LedgerAccountsDay, TheDaysVatReturnHoldsWhatTheVatAccountsHold)
{
    const qint64 buyer = customer("Horváth Éva");
    ASSERT_GT(buyer, 0);
    const qint64 sold = sale(*kissa, "kissa", QStringLiteral("SZ"), buyer, {10000, 20000}, {}, QStringLiteral("18"));
    ASSERT_GT(sold, 0);
    ASSERT_TRUE(book("S", invoiceTrayKey(sold)));
    const QString period = QString(day).replace(u'-', u'.');
    ok(kissa->procedure(QStringLiteral("k_afatip_szamol"),
                        {param("pDIM2_KONT_DATUM", period), param("pDIM2_KONT_DATUM_ig", period)}),
       "VAT computation");
    const QJsonObject reply =
        kissa->call(QStringLiteral("vat_interface_65.generate_xml"), QJsonArray{period, period});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    const QString xml = reply.value(QStringLiteral("result")).toString();
    double payable = 0, reclaimable = 0;
    static const QRegularExpression row(QStringLiteral("<sor kod=\"([^\"]*)\" alap=\"[^\"]*\" afa=\"([^\"]*)\""));
    for (auto m = row.globalMatch(xml); m.hasNext();) {
        const QRegularExpressionMatch r = m.next();
        const QString side = value(QStringLiteral("select min(in_out_flag) from k_tax_type where code = '%1' and ev = %2")
                                       .arg(r.captured(1))
                                       .arg(day.left(4)));
        (side == u"1" ? payable : reclaimable) += r.captured(2).toDouble();
    }
    const auto booked = [&](const char *account, const char *side) {
        return number(QStringLiteral("select coalesce(sum(case kont_t_k when '%2' then kont_osszeg else -kont_osszeg "
                                     "end), 0) from fkv_forgalom where dim1_kont_fkv_szam = '%1' and kont_status = 'K' "
                                     "and substr(dim2_kont_datum, 1, 10) = '%3'")
                          .arg(QLatin1String(account), QLatin1String(side), day));
    };
    EXPECT_GT(payable, 0) << xml.toStdString();
    EXPECT_NEAR(payable, booked("467", "K"), 0.5) << xml.toStdString();
    EXPECT_NEAR(reclaimable, booked("466", "T"), 0.5) << xml.toStdString();
}

// Kiss Anna posts next year's opening item of Kovács Péter's account and a VAT line in her
// posting window, as it writes them: each line stands on its account, its customer and its
// VAT type as it is written, before any booking; her dimension panel then names another
// partner, the younger Szabó Péter, and the line stands on him, not on his elder namesake.
// Before, the account's customer and the VAT type were filled in by the booking only, so an
// opening waiting for its booking stood on no customer.
TEST_F(LedgerAccountsDay, APostedLineStandsOnItsAccountCustomerAndVatTypeAsItIsWritten)
{
    const qint64 buyer = customer("Kovács Péter");
    const QString both = value(QStringLiteral("select group_concat(cus_id) from (select cus_id from customer where "
                                              "cus_name = 'Szabó Péter' order by cus_id)"));
    ASSERT_EQ(both.count(u','), 1) << both.toStdString();
    const qint64 younger = both.section(u',', 1, 1).toLongLong();
    ASSERT_EQ(value(QStringLiteral("select count(*) from konyvelesi_cimek where knyvcim_id = %1").arg(younger)), u"1");
    const int year = day.left(4).toInt();
    const auto account = [&](const char *number) {
        return value(QStringLiteral("select min(fkv_id) from fokonyvi_karton where fkv_szamlaszam = '%1' and "
                                    "fkv_ervenyessegiev = %2")
                         .arg(QLatin1String(number))
                         .arg(year))
            .toDouble();
    };
    // A VAT code the ledger's booked VAT lines on 467 count under a VAT type.
    const double vatCode = number(QStringLiteral("select min(dim10_k_afakod_id) from fkv_forgalom where "
                                                 "dim1_kont_fkv_szam = '467' and dim32_afatip_id is not null and "
                                                 "substr(dim2_kont_datum, 1, 4) = '%1'")
                                      .arg(year));
    ASSERT_GT(vatCode, 0);
    const auto post = [&](const char *side, const char *number, double amount, const char *kind,
                          const QJsonArray &more) {
        QJsonArray params{param("pKONT_T_K", side),
                          param("pKONT_OSSZEG", amount),
                          param("pFKV_ID", account(number)),
                          param("pDIM1_KONT_FKV_SZAM", number),
                          param("pDIM2_KONT_DATUM", day + QStringLiteral(" 00:00:00")),
                          param("pKONT_BIZSZAM", "TESZT-1"),
                          param("pBIZONYLATTIPUS", kind),
                          outParam("pID")};
        for (const QJsonValue &p : more)
            params << p;
        const QJsonObject reply = kissa->procedure(QStringLiteral("fkv_forgalom_new_ins"), params);
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return outOf(reply, "pID").toVariant().toLongLong();
    };
    const qint64 opening = post("T", "311", 4700, "N", {param("pdim9_knyvcim_id", double(buyer))});
    const qint64 vat = post("K", "467", 2700, "V", {param("pdim10_k_afakod_id", vatCode), param("pkont_afaalap", 10000)});
    ASSERT_GT(opening, 0);
    ASSERT_GT(vat, 0);
    const auto line = [&](qint64 id) {
        return value(QStringLiteral("select coalesce(fkv_id, '-') || ' ' || coalesce(cus_id, '-') || ' ' || "
                                    "case when dim32_afatip_id is null then 'no VAT type' else 'VAT type' end from "
                                    "fkv_forgalom where kont_id = %1")
                         .arg(id))
            .toStdString();
    };
    EXPECT_EQ(line(opening), QStringLiteral("%1 %2 no VAT type").arg(account("311")).arg(buyer).toStdString());
    EXPECT_EQ(line(vat), QStringLiteral("%1 - VAT type").arg(account("467")).toStdString());

    ok(kissa->sql(QStringLiteral("update fkv_forgalom set dim9_knyvcim_id = %1 where kont_id = %2").arg(younger).arg(opening)),
       "the dimension panel's partner");
    EXPECT_EQ(line(opening), QStringLiteral("%1 %2 no VAT type").arg(account("311")).arg(younger).toStdString());
    // A VAT line moved off the VAT account counts under no VAT type.
    ok(kissa->sql(QStringLiteral("update fkv_forgalom set dim1_kont_fkv_szam = '311' where kont_id = %1").arg(vat)),
       "the account");
    EXPECT_EQ(line(vat), QStringLiteral("%1 - no VAT type").arg(account("311")).toStdString());

    for (const qint64 id : {opening, vat})
        ok(kissa->procedure(QStringLiteral("FKV_FORGALOM_DEL"), {param("pKONT_ID", double(id))}), "the line's deletion");
}

// Kiss Anna merges the ledger partner of Rába Szerviz Bt., who paid 5,000 by bank naming no
// invoice, into that of Rába Szerviz Kft., who paid 3,000: the moved lines stand on the kept
// partner's customer, his account holds both payments, and "Főkönyvi egyeztetés" finds him
// as the ledger has him. Before, the lines kept the old customer and the account the old
// items, so the kept partner's ledger and account parted.
TEST_F(LedgerAccountsDay, MergedLedgerPartnersBringTheirLinesCustomerAndAccountItems)
{
    const QJsonObject seeded = admin->seedSql(QStringLiteral(
        "insert into customer (cus_id, cus_name, cus_guid) values (96601, 'Rába Szerviz Bt.', "
        "'{9a6b0000-0000-4000-8000-000000096601}'), (96602, 'Rába Szerviz Kft.', "
        "'{9a6b0000-0000-4000-8000-000000096602}')"));
    ASSERT_TRUE(errorMessage(seeded).isEmpty()) << errorMessage(seeded).toStdString();
    const QString oldStatement = bankStatement({{"J", 96601, 5000}});
    const QString keptStatement = bankStatement({{"J", 96602, 3000}});
    ASSERT_TRUE(book("B", oldStatement));
    ASSERT_TRUE(book("B", keptStatement));
    const auto partner = [&](qint64 customerId) {
        return value(QStringLiteral("select knyvcim_id from konyvelesi_cimek where cus_guid = (select cus_guid from "
                                    "customer where cus_id = %1)")
                         .arg(customerId))
            .toDouble();
    };
    const double old = partner(96601), kept = partner(96602);
    ASSERT_GT(old, 0);
    ASSERT_GT(kept, 0);
    ASSERT_NE(old, kept);
    const auto lines = [&](const QString &statement) {
        return value(QStringLiteral("select group_concat(distinct dim9_knyvcim_id || '/' || cus_id) from fkv_forgalom "
                                    "where t_bankfej_id = '%1' and dim9_knyvcim_id is not null")
                         .arg(statement))
            .toStdString();
    };
    ASSERT_EQ(lines(oldStatement), QStringLiteral("%1/96601").arg(old).toStdString());

    ok(kissa->procedure(QStringLiteral("KONYVELESI_CIMEK_OSSZEV"),
                        {param("pknyvcim_id", kept), param("pknyvcim_id_regi", old)}),
       "the merge");
    EXPECT_EQ(lines(oldStatement), QStringLiteral("%1/96602").arg(kept).toStdString());
    EXPECT_EQ(value(QStringLiteral("select count(*) || ' ' || sum(cus_credit_amount - cus_debit_amount) from "
                                   "customer_account where customer_id = 96602")),
              u"2 8000");
    EXPECT_EQ(value(QStringLiteral("select count(*) from customer_account where customer_id = 96601")), u"0");
    EXPECT_EQ(reconciliationOf(96602).toStdString(), "");
}

// Tisza Autó Kft. pays 5,000 by bank naming no invoice; Kiss Anna books it, then posts a
// further 1,000 of the same statement line on his account in her posting window and books
// that too: each booked line stands on his account as its own payment item, so his account
// holds 6,000 as the ledger does. Before, an item was written once per statement line (by
// its guid), and the second line's 1,000 never reached the account.
TEST_F(LedgerAccountsDay, EachBookedPaymentLineStandsOnTheAccountOnce)
{
    const QJsonObject seeded = admin->seedSql(QStringLiteral(
        "insert into customer (cus_id, cus_name, cus_guid) values (96603, 'Tisza Autó Kft.', "
        "'{9a6b0000-0000-4000-8000-000000096603}')"));
    ASSERT_TRUE(errorMessage(seeded).isEmpty()) << errorMessage(seeded).toStdString();
    const QString statement = bankStatement({{"J", 96603, 5000}});
    ASSERT_TRUE(book("B", statement));
    const auto account = [&] {
        return value(QStringLiteral("select count(*) || ' ' || sum(cus_credit_amount - cus_debit_amount) from "
                                    "customer_account where customer_id = 96603"));
    };
    ASSERT_EQ(account(), u"1 5000");
    const QVariantMap partnerLine =
        rowMaps(admin
                    ->query(QStringLiteral("select f.t_btorzs_id item, f.fkv_id, f.dim1_kont_fkv_szam acc, "
                                           "f.dim9_knyvcim_id partner from fkv_forgalom f join fokonyvi_karton a on "
                                           "a.fkv_id = f.fkv_id where f.t_bankfej_id = '%1' and a.fkv_folyoszamlas in "
                                           "('V', 'S')")
                                .arg(statement))
                    .value(QStringLiteral("result"))
                    .toObject())
            .value(0);
    const QVariantMap moneyLine =
        rowMaps(admin
                    ->query(QStringLiteral("select f.fkv_id, f.dim1_kont_fkv_szam acc from fkv_forgalom f join "
                                           "fokonyvi_karton a on a.fkv_id = f.fkv_id where f.t_bankfej_id = '%1' and "
                                           "nvl(a.fkv_folyoszamlas, 'N') not in ('V', 'S')")
                                .arg(statement))
                    .value(QStringLiteral("result"))
                    .toObject())
            .value(0);
    ASSERT_FALSE(partnerLine.value(QStringLiteral("item")).toString().isEmpty());
    ASSERT_FALSE(moneyLine.value(QStringLiteral("acc")).toString().isEmpty());
    const auto post = [&](const char *side, const QVariantMap &on, bool partner) {
        QJsonArray params{param("pKONT_T_K", side),
                          param("pKONT_OSSZEG", 1000),
                          param("pFKV_ID", on.value(QStringLiteral("fkv_id")).toDouble()),
                          param("pDIM1_KONT_FKV_SZAM", on.value(QStringLiteral("acc")).toString()),
                          param("pDIM2_KONT_DATUM", day + QStringLiteral(" 00:00:00")),
                          param("pKONT_BIZSZAM", QString::number(lastStatement)),
                          param("pBIZONYLATTIPUS", "B"),
                          param("pT_BANKFEJ_ID", statement),
                          param("pT_BTORZS_ID", partnerLine.value(QStringLiteral("item")).toString()),
                          outParam("pID")};
        if (partner)
            params << param("pdim9_knyvcim_id", partnerLine.value(QStringLiteral("partner")).toDouble());
        ok(kissa->procedure(QStringLiteral("fkv_forgalom_new_ins"), params), "the posted line");
    };
    post("K", partnerLine, true);
    post("T", moneyLine, false);
    ASSERT_TRUE(book("B", statement));
    EXPECT_EQ(account(), u"2 6000");
    EXPECT_EQ(reconciliationOf(96603).toStdString(), "");
    // Booked once more, the statement writes no item again.
    ASSERT_FALSE(book("B", statement));
    EXPECT_EQ(account(), u"2 6000");
}

// Varga Éva pays the demo's supplier invoice BE-0077 (63,500 to Szabó Autóalkatrész Kft.,
// booked in December) by bank, the line naming it; Kiss Anna books the statement: the
// ledger settles the invoice's item on the supplier account with the payment, as his account
// does. Before, the payment's link named the module's invoice while the invoice's tray copy
// carries the key it was booked under, so the link waited for ever and the ledger left both
// items open.
TEST_F(LedgerAccountsDay, APaymentOfAnInvoiceBookedUnderItsTrayKeySettlesItInTheLedger)
{
    const QString invoice = value(QStringLiteral("select inv_id from invoice where filing_prefix = 'BE-0077'"));
    const QString trayKey =
        value(QStringLiteral("select t_szlafej_id from talca_szamla_fej where t_szlafej_bizszama = 'BE-0077'"));
    ASSERT_NE(trayKey, QStringLiteral("<none>"));
    ASSERT_NE(value(QStringLiteral("select t_szlafej_kulsoid from talca_szamla_fej where t_szlafej_id = '%1'").arg(trayKey)),
              QStringLiteral("S") + invoice);
    ASSERT_EQ(ledgerOpen("t_szlafej_id", trayKey), "K 63500");
    const qint64 supplier = customer("Szabó Autóalkatrész Kft.");
    const QString statement = bankStatement({{"T", supplier, 63500, invoice.toLongLong()}});
    ASSERT_TRUE(book("B", statement));
    EXPECT_EQ(ledgerOpen("t_szlafej_id", trayKey), "");
    EXPECT_EQ(ledgerOpen("t_bankfej_id", statement), "");
    EXPECT_EQ(value(QStringLiteral("select status from talca_kapcsolo where t_kapcs_biz1_kulsoid like '%1.%' and "
                                   "t_kapcs_biz2_type = 'S'")
                        .arg(statement.section(u'.', 1))),
              u"Y");
}

// Kiss Anna books 12,345 a customer paid in with a miscellaneous voucher of her own (384
// against 311 on his ledger partner). Such a voucher is the ledger's own:
// no item of the customer's account stands for it (the account's items are the module's
// documents), so "Főkönyvi egyeztetés" and the account window's booked columns leave it out
// of what they hold the account against, and the customer stays as they found him. Before,
// the voucher's line made him differ by the 12,345.
TEST_F(LedgerAccountsDay, AnOwnMiscellaneousVoucherOnAPartnersAccountIsNoDifferenceOfHisAccount)
{
    const QString partnerOf = QStringLiteral(
        "select min(k.knyvcim_id) from konyvelesi_cimek k join customer c on c.cus_guid = k.cus_guid where c.cus_id "
        "= %1");
    const qint64 buyer = value(QStringLiteral("select min(c.cus_id) from customer c join konyvelesi_cimek k on "
                                              "k.cus_guid = c.cus_guid where c.cus_name like 'Kov%'"))
                             .toLongLong();
    ASSERT_GT(buyer, 0);
    const qint64 partner = value(partnerOf.arg(buyer)).toLongLong();
    ASSERT_GT(partner, 0);
    const QString before = reconciliationOf(buyer, true);
    ASSERT_FALSE(before.isEmpty());
    const auto itemsCompared = [&] {
        const QJsonObject reply = kissa->call(
            QStringLiteral("current_accounting.get_account"),
            QJsonArray{QJsonObject{{QStringLiteral("akt_cus"), buyer},
                                   {QStringLiteral("booking_datas"), QStringLiteral("y")},
                                   {QStringLiteral("switch_not"), QStringLiteral("y")},
                                   {QStringLiteral("must_show"), QStringLiteral("y")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        QStringList rows;
        for (const QVariantMap &r : rowMaps(reply.value(QStringLiteral("result")).toObject()))
            if (r.value(QStringLiteral("sorsz_tip")).toInt() == 0)
                rows << QStringLiteral("%1 %2/%3 %4")
                            .arg(r.value(QStringLiteral("document_number")).toString())
                            .arg(r.value(QStringLiteral("b_cus_debit_amount")).toDouble(), 0, 'f', 2)
                            .arg(r.value(QStringLiteral("b_cus_credit_amount")).toDouble(), 0, 'f', 2)
                            .arg(r.value(QStringLiteral("booking_diff")).toString());
        rows.sort();
        return rows.join(u'|');
    };
    const QString itemsBefore = itemsCompared();
    const QJsonObject head = kissa->procedure(
        QStringLiteral("K_EGYEB_FEJ_INSERT"),
        {param("p_egyebfej_bizszama", "LA-OWN-1"), param("pkonyvdat", day + QStringLiteral(" 00:00:00")),
         param("pmegjegyzes1", "Átvezetés saját vegyes bizonylaton"), outParam("p_egyebfej_id")});
    ok(head, "K_EGYEB_FEJ_INSERT");
    const QJsonValue headId = outOf(head, "p_egyebfej_id");
    const QJsonObject item = kissa->procedure(
        QStringLiteral("K_EGYEB_TET_INSERT"),
        {param("p_egyebfej_id", headId), param("p_etorzs_telephely", "001"), param("p_etorzs_osszeg", 12345),
         param("p_etorzs_megjegyzes", "Befizetés"), outParam("p_etorzs_id")});
    ok(item, "K_EGYEB_TET_INSERT");
    const auto account = [&](const QString &number) {
        return number.isEmpty() ? 0.0
                                : value(QStringLiteral("select fkv_id from fokonyvi_karton where fkv_szamlaszam = "
                                                       "'%1' and fkv_ervenyessegiev = %2")
                                            .arg(number, day.left(4)))
                                      .toDouble();
    };
    const QString bank = QStringLiteral("384");
    ASSERT_GT(account(bank), 0);
    for (const auto &[number, side] : {std::pair{bank, "T"}, std::pair{QStringLiteral("311"), "K"}}) {
        QJsonArray params{param("pT_SEGYEBFEJ_ID", headId), param("pT_SETORZS_ID", outOf(item, "p_etorzs_id")),
                          param("pBIZONYLATTIPUS", "V"), param("pDIM2_KONT_DATUM", day + QStringLiteral(" 00:00:00")),
                          param("pFKV_ID", account(number)), param("pDIM1_KONT_FKV_SZAM", number),
                          param("pKONT_T_K", side), param("pKONT_OSSZEG", 12345),
                          param("pKONT_BIZSZAM", "LA-OWN-1"), param("pdim4_kont_telephely", "001"),
                          outParam("pID")};
        if (number == u"311")
            params << param("pdim9_knyvcim_id", partner);
        ok(kissa->procedure(QStringLiteral("fkv_forgalom_new_ins"), params), "fkv_forgalom_new_ins");
    }
    const QJsonObject booked = kissa->procedure(
        QStringLiteral("CHK_AND_KONTIR"), {param("pBizTipus", "V"), param("pBizID", headId), outParam("pOUT"),
                                           outParam("perrfkv", "CHAR"), outParam("perrkont_id")});
    ok(booked, "CHK_AND_KONTIR");
    ASSERT_EQ(outOf(booked, "pOUT").toVariant().toInt(), 0);
    ASSERT_NEAR(number(QStringLiteral("select sum(kont_osszeg) from fkv_forgalom where k_vegyes_fejid = %1 and "
                                      "dim1_kont_fkv_szam = '311' and cus_id = %2 and kont_status = 'K'")
                           .arg(headId.toVariant().toLongLong())
                           .arg(buyer)),
                12345, 0.005);
    EXPECT_EQ(reconciliationOf(buyer, true).toStdString(), before.toStdString());
    EXPECT_EQ(itemsCompared().toStdString(), itemsBefore.toStdString());
}
