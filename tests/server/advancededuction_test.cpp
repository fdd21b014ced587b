// An advance deducted on the invoice that completes the supply, on the demo as scripts/run
// makes it: the invoice takes back, rate by rate, the net and the VAT the advance was
// invoiced with, to the unit, and the writer refuses a deduction that does not match what
// the advance still holds or names an invoice that is no advance. Booked by the
// accountant, the advance's VAT, the completing invoice's and a credit note's stand in the
// month's VAT list as the ledger's VAT account holds them.

#include "servertest.h"

#include <QDate>

#include <cmath>

namespace {

using qiro::test::errorMessage;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

// Dunakanyar Flotta Kft., a fleet customer of the demo.
constexpr int AdvanceBuyer = 10002;

class AdvanceDeductionTest : public ::testing::Test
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
        admin = std::make_unique<RpcTestClient>(server->port());
        ASSERT_TRUE(admin->login(QStringLiteral("admin"), server->adminPassword()));
        day = value(QStringLiteral("select substr(sysdate, 1, 10) from dual"));
        ASSERT_TRUE(QDate::fromString(day, Qt::ISODate).isValid()) << day.toStdString();
    }

    QList<QStringList> rows(const QString &sql)
    {
        QList<QStringList> out;
        for (const QJsonValue &row : admin->query(sql)
                                         .value(QStringLiteral("result"))
                                         .toObject()
                                         .value(QStringLiteral("rows"))
                                         .toArray()) {
            QStringList cells;
            for (const QJsonValue &v : row.toArray())
                cells << v.toVariant().toString();
            out << cells;
        }
        return out;
    }
    QString value(const QString &sql)
    {
        const QList<QStringList> r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QStringLiteral("<none>") : r.first().first();
    }
    double number(const QString &sql) { return value(sql).toDouble(); }
    void exec(const QString &sql)
    {
        const QJsonObject reply = admin->seedSql(sql);
        ASSERT_TRUE(errorMessage(reply).isEmpty())
            << sql.toStdString() << ": " << errorMessage(reply).toStdString();
    }

    // A draft of the prefix for the buyer, dated today, with 27 % lines of the nets given.
    int draft(const QString &prefix, const QList<double> &nets)
    {
        const int id = ++lastDraft;
        exec(QStringLiteral(
                 "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                 "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) "
                 "values (%1, 1, %2, '%3', '%4 00:00:00', '%4 00:00:00', '%4 00:00:00', '%4 00:00:00', "
                 "1, 1, 2, 1, '1')")
                 .arg(id)
                 .arg(AdvanceBuyer)
                 .arg(prefix, day));
        int no = 0;
        for (const double net : nets) {
            ++no;
            const double vat = std::round(net * 0.27);
            exec(QStringLiteral(
                     "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                     "description, quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate) "
                     "values (%1, %2, 7, %3, 'Gépkocsi', 1, %4, %5, %4, %5, 1, 27)")
                     .arg(id * 100 + no)
                     .arg(id)
                     .arg(no)
                     .arg(net, 0, 'f', 2)
                     .arg(vat, 0, 'f', 2));
        }
        return id;
    }
    // A deduction of an invoice on a draft as it waits there: positive amounts.
    void deduction(int draftId, qint64 advance, double net, double vat)
    {
        exec(QStringLiteral(
                 "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                 "quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate, deposit_id, rate) "
                 "values (%1, %2, 20, 90, 'Előleg', 1, %3, %4, %3, %4, 1, 27, %5, 1)")
                 .arg(draftId * 100 + 90)
                 .arg(draftId)
                 .arg(net, 0, 'f', 2)
                 .arg(vat, 0, 'f', 2)
                 .arg(advance));
    }
    QJsonObject write(int draftId)
    {
        return admin->call(QStringLiteral("invoice_document.write_buyer_invoice"),
                           QJsonArray{QJsonObject{{QStringLiteral("pid"), draftId},
                                                  {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
    }
    qint64 written(const QJsonObject &reply)
    {
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return reply.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("INVID"))
            .toVariant()
            .toLongLong();
    }
    // An advance of the vehicle desk's deposit prefix of two lines of 50 001 at 27 %:
    // 100 002 net, 27 000 VAT (13 500 on each line), 127 002 gross.
    qint64 twoLineAdvance() { return written(write(draft(QStringLiteral("GKE"), {50001, 50001}))); }
    QString figures(qint64 invoice)
    {
        const QList<QStringList> r =
            rows(QStringLiteral("select curr_netto, curr_vat, to_pay from invoice where inv_id = %1")
                     .arg(invoice));
        return r.isEmpty() ? QStringLiteral("<none>") : r.first().join(u'|');
    }

    // The VAT a booked document holds on the payable VAT account: its credits less its debits.
    double ledgerVat(const QString &trayKey)
    {
        return number(
            QStringLiteral("select coalesce(sum(case kont_t_k when 'K' then kont_osszeg else -kont_osszeg "
                           "end), 0) from fkv_forgalom where t_szlafej_id = '%1' and dim1_kont_fkv_szam = "
                           "'467' and kont_status = 'K'")
                .arg(trayKey));
    }

    static ReferenceServer *server;
    std::unique_ptr<RpcTestClient> admin;
    QString day;
    // The suite's drafts, numbered on across its cases (they share the server).
    static int lastDraft;
};

ReferenceServer *AdvanceDeductionTest::server = nullptr;
int AdvanceDeductionTest::lastDraft = 98000;

} // namespace

TEST_F(AdvanceDeductionTest, AnAdvanceIsDeductedWithTheNetAndVatItWasInvoicedWith)
{
    const qint64 first = twoLineAdvance();
    ASSERT_GT(first, 0);
    EXPECT_EQ(value(QStringLiteral("select inv_type_id from invoice where inv_id = %1").arg(first)),
              QStringLiteral("5"));
    EXPECT_EQ(figures(first).toStdString(), "100002|27000|127002");
    const struct
    {
        const char *name;
        double net, vat;
        // Empty: written with these figures; else a part of the refusal.
        const char *refusal;
        const char *invoice, *deducted;
        const char *freeAfter;
    } cases[] = {
        // The whole advance on an invoice of 300 000 net (81 000 VAT): the two invoices
        // charge 81 000 of VAT on the supply, the buyer pays 253 998 more.
        {"all of it", 100002, 27000, "", "199998|54000|253998", "-100002|-27000", "0"},
        // What the first line's VAT made of it: 13 500 VAT, the rest as net.
        {"the first line's VAT only", 113502, 13500, "nem egyezik", "", "", "127002"},
        // The VAT its net would carry now: one unit more than the advance charged.
        {"its net's VAT", 100002, 27001, "nem egyezik", "", "", "127002"},
        {"more than it holds", 100003, 27000, "nem egyezik", "", "", "127002"},
        // A part: the VAT that 50 000 holds at 27 %.
        {"a part", 39370, 10630, "", "260630|70370|331000", "-39370|-10630", "77002"},
        {"a part split at another rate", 40000, 10000, "nem egyezik", "", "", "127002"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 advance = twoLineAdvance();
        ASSERT_GT(advance, 0);
        const int end = draft(QStringLiteral("SZ"), {300000});
        deduction(end, advance, c.net, c.vat);
        const QJsonObject reply = write(end);
        if (*c.refusal) {
            EXPECT_TRUE(errorMessage(reply).contains(QString::fromUtf8(c.refusal)))
                << errorMessage(reply).toStdString();
            EXPECT_EQ(value(QStringLiteral("select count(*) from inv_item where temptype_id = 20 and "
                                           "original_inv_id = %1")
                                .arg(advance)),
                      QStringLiteral("0"));
        } else {
            const qint64 invoice = written(reply);
            ASSERT_GT(invoice, 0);
            EXPECT_EQ(figures(invoice).toStdString(), c.invoice);
            EXPECT_EQ(rows(QStringLiteral("select curr_netto, curr_vat from inv_item where inv_id = %1 and "
                                          "temptype_id = 20")
                               .arg(invoice))
                          .value(0)
                          .join(u'|')
                          .toStdString(),
                      c.deducted);
        }
        EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)).toStdString(),
                  c.freeAfter);
    }
}

TEST_F(AdvanceDeductionTest, OnlyAnAdvanceIsDeducted)
{
    // VSZ-2024/000043, an ordinary invoice of the buyer (60 000 net, 16 200 VAT), and a
    // cancelled advance.
    const qint64 ordinary = number(QStringLiteral("select inv_id from invoice where filing_prefix = "
                                                  "'VSZ-2024/000043'"));
    ASSERT_GT(ordinary, 0);
    const qint64 cancelled = twoLineAdvance();
    const QJsonObject storno = admin->call(
        QStringLiteral("invoice_document.storno_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pinv"), cancelled}, {QStringLiteral("pstornodat"), day}}});
    ASSERT_TRUE(errorMessage(storno).isEmpty()) << errorMessage(storno).toStdString();
    for (const qint64 invoice : {ordinary, cancelled}) {
        SCOPED_TRACE(invoice);
        const int end = draft(QStringLiteral("SZ"), {300000});
        deduction(end, invoice, 10000, 2700);
        const QJsonObject reply = write(end);
        EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("nem előleg számlát von le")))
            << errorMessage(reply).toStdString();
        EXPECT_EQ(value(QStringLiteral(
                            "select count(*) from inv_item where temptype_id = 20 and original_inv_id = %1")
                            .arg(invoice)),
                  QStringLiteral("0"));
    }
}

TEST_F(AdvanceDeductionTest, AnAdvanceOfTwoRatesIsSplitByWhatEachRateHolds)
{
    // A deduction added as one line (as the deposit page adds it: at the first rate, with
    // the gross asked) splits into one line per rate of the advance, each taking its share
    // of the gross by what the rate still holds; what is left of a rate is taken exactly.
    const struct Step
    {
        double gross;
        QStringList lines; // "net|VAT|tax id", by tax id
        const char *invoice, *freeAfter;
    } whole[] =
        {
            // 50 002 and 50 002 at 27 % (13 501 VAT each) and 20 000 at 5 %: 100 004 / 27 002
            // and 20 000 / 1 000. The 27 % share's gross, 127 006, would carry 27 001 of VAT.
            {148006, {"100004|27002|1", "20000|1000|3"}, "179996|52998|232994", "0"},
        },
      halves[] = {
          // 50 001 and 50 001 at 27 % and 20 000 at 5 %: 100 002 / 27 000 and 20 000 / 1 000;
          // half of it is 63 501 of the 27 % rate's 127 002 and 10 500 of the 5 % rate's.
          {74001, {"50001|13500|1", "10000|500|3"}, "239999|67000|306999", "74001"},
          {74001, {"50001|13500|1", "10000|500|3"}, "239999|67000|306999", "0"},
      };
    const struct
    {
        const char *name;
        double net27;
        QList<Step> steps;
    } cases[] = {
        {"all of it at once", 50002, {std::begin(whole), std::end(whole)}},
        {"half, then the rest", 50001, {std::begin(halves), std::end(halves)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int advanceDraft = draft(QStringLiteral("GKE"), {c.net27, c.net27});
        exec(QStringLiteral(
                 "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                 "quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate) values (%1, %2, 7, 3, "
                 "'Tartozék', 1, 20000, 1000, 20000, 1000, 3, 5)")
                 .arg(advanceDraft * 100 + 3)
                 .arg(advanceDraft));
        const qint64 advance = written(write(advanceDraft));
        ASSERT_GT(advance, 0);
        for (const Step &step : c.steps) {
            const int end = draft(QStringLiteral("SZ"), {300000});
            const double vat = std::round(step.gross * 27 / 127);
            deduction(end, advance, step.gross - vat, vat);
            const QJsonObject split =
                admin->call(QStringLiteral("stock.split_deposit_temp"), QJsonArray{end});
            ASSERT_TRUE(errorMessage(split).isEmpty()) << errorMessage(split).toStdString();
            EXPECT_EQ(split.value(QStringLiteral("result")).toInt(), 1);
            QStringList lines;
            for (const QStringList &r :
                 rows(QStringLiteral(
                          "select curr_netto, curr_vat, tax_id from move_temp_item where temp_head_id = "
                          "%1 and temptype_id = 20 order by tax_id")
                          .arg(end)))
                lines << r.join(u'|');
            EXPECT_EQ(lines.join(u',').toStdString(), step.lines.join(u',').toStdString());
            // Split as it should be, it stands.
            EXPECT_EQ(admin->call(QStringLiteral("stock.split_deposit_temp"), QJsonArray{end})
                          .value(QStringLiteral("result"))
                          .toInt(),
                      0);
            const qint64 invoice = written(write(end));
            ASSERT_GT(invoice, 0);
            EXPECT_EQ(figures(invoice).toStdString(), step.invoice);
            EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)).toStdString(),
                      step.freeAfter);
        }
    }
}

TEST_F(AdvanceDeductionTest, TheVatListCountsEachDocumentAsTheLedgersVatAccountHoldsIt)
{
    // The vehicle desk's advance, the invoice that deducts it, a credit note of that
    // invoice and a plain service invoice, booked by the accountant.
    const qint64 advance = twoLineAdvance();
    ASSERT_GT(advance, 0);
    const int endDraft = draft(QStringLiteral("SZ"), {300000});
    deduction(endDraft, advance, 100002, 27000);
    const qint64 end = written(write(endDraft));
    ASSERT_GT(end, 0);
    const QJsonObject storno = admin->call(
        QStringLiteral("invoice_document.storno_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pinv"), end}, {QStringLiteral("pstornodat"), day}}});
    ASSERT_TRUE(errorMessage(storno).isEmpty()) << errorMessage(storno).toStdString();
    const qint64 credit = storno.value(QStringLiteral("result"))
                              .toObject()
                              .value(QStringLiteral("STORNOID"))
                              .toVariant()
                              .toLongLong();
    ASSERT_GT(credit, 0);
    const qint64 plain = written(write(draft(QStringLiteral("SZ"), {20000})));
    ASSERT_GT(plain, 0);

    auto kissa = std::make_unique<RpcTestClient>(server->port());
    ASSERT_TRUE(kissa->login(QStringLiteral("kissa"), qiro::test::DemoRunPassword()));
    QMap<QString, QString> keys; // document number -> tray key
    for (const qint64 invoice : {advance, end, credit, plain}) {
        const QString key = value(
            QStringLiteral("select t_szlafej_id from tmp_talca_szamla_fej where t_szlafej_kulsoid = 'S%1'")
                .arg(invoice));
        ASSERT_NE(key, QStringLiteral("<none>")) << invoice;
        keys.insert(value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice)),
                    key);
        const QJsonObject prePosted =
            kissa->procedure(QStringLiteral("tmp_SZAMLA_KONTIROZO"), {param("pt_szlafej_id", key)});
        ASSERT_TRUE(errorMessage(prePosted).isEmpty()) << errorMessage(prePosted).toStdString();
        const QJsonObject booked =
            kissa->procedure(QStringLiteral("CHK_AND_KONTIR"),
                             {param("pBizTipus", QStringLiteral("S")), param("pBizID", key), outParam("pOUT"),
                              outParam("perrfkv", "CHAR"), outParam("perrkont_id")});
        ASSERT_TRUE(errorMessage(booked).isEmpty()) << errorMessage(booked).toStdString();
        ASSERT_EQ(outOf(booked, "pOUT").toVariant().toInt(), 0) << key.toStdString();
    }

    // The month's VAT list, item by item and by document, against 467 (credit less debit).
    const QDate today = QDate::fromString(day, Qt::ISODate);
    const QDate first(today.year(), today.month(), 1);
    const auto list = [&](int type) {
        const QJsonObject reply = kissa->call(
            QStringLiteral("accounting.get_vat"),
            QJsonArray{QJsonObject{{QStringLiteral("dattol"), first.toString(QStringLiteral("yyyy.MM.dd"))},
                                   {QStringLiteral("datig"),
                                    first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy.MM.dd"))},
                                   {QStringLiteral("fizetendo"), 0},
                                   {QStringLiteral("type"), type},
                                   {QStringLiteral("order"), 2}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
        const QJsonArray columns = result.value(QStringLiteral("cols")).toArray();
        int numberColumn = -1, vat = -1, base = -1;
        for (int i = 0; i < columns.size(); ++i) {
            const QString c = columns.at(i).toObject().value(QStringLiteral("name")).toString().toLower();
            numberColumn = c == u"biz_szam" ? i : numberColumn;
            vat = c == u"afa_ert" ? i : vat;
            base = c == u"netto" ? i : base;
        }
        QMap<QString, QPair<double, double>> sums; // number -> (base, VAT)
        for (const QJsonValue &row : result.value(QStringLiteral("rows")).toArray()) {
            const QJsonArray r = row.toArray();
            auto &s = sums[r.at(numberColumn).toString()];
            s.first += r.at(base).toVariant().toDouble();
            s.second += r.at(vat).toVariant().toDouble();
        }
        return sums;
    };
    const auto items = list(1), documents = list(0);
    const struct
    {
        qint64 invoice;
        double base, vat;
    } expected[] = {
        {advance, 100002, 27000}, {end, 199998, 54000}, {credit, -199998, -54000}, {plain, 20000, 5400}};
    for (const auto &e : expected) {
        const QString filing =
            value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(e.invoice));
        SCOPED_TRACE(filing.toStdString());
        EXPECT_DOUBLE_EQ(ledgerVat(keys.value(filing)), e.vat);
        EXPECT_DOUBLE_EQ(items.value(filing).second, e.vat);
        EXPECT_DOUBLE_EQ(items.value(filing).first, e.base);
        EXPECT_DOUBLE_EQ(documents.value(filing).second, e.vat);
    }
}

TEST_F(AdvanceDeductionTest, EveryInvoiceKindThatCarriesVatHasItsVatType)
{
    const auto listed = [](const QList<QStringList> &rows) {
        QStringList kinds;
        for (const QStringList &r : rows)
            kinds << r.join(u'/');
        return kinds.join(u", ").toStdString();
    };
    // The kinds as the books take them (parts, service and vehicle invoices as the outgoing
    // invoice, 1), on their side: outgoing VAT payable, received VAT reclaimable. Opening
    // invoices carry no VAT line. Each finds the year's VAT type of the 27 % code.
    const QList<QStringList> missing =
        rows(QStringLiteral(
                 "select distinct k.kind, k.side from (select case when inv_type_id in (2, 7, 8, 9, 10) then "
                 "1 else "
                 "inv_type_id end kind, in_out side from inv_type union select 13, 2 from dual) k where "
                 "k.side in (1, 2) "
                 "and k.kind not in (21, 22, 85, 86, 87) and not exists (select 1 from k_tax_type_dimension "
                 "d join "
                 "k_tax_type t on t.tax_type_id = d.dim32_afatip_id where t.ev = %1 and t.status = 'E' and "
                 "t.tipus = 'A' "
                 "and t.in_out_flag = case k.side when 2 then 1 else 2 end and d.dim10_k_afakod_id = 1 and "
                 "(d.dim33_inv_type_id is null or d.dim33_inv_type_id = k.kind)) order by 1, 2")
                 .arg(day.left(4)));
    EXPECT_TRUE(missing.isEmpty()) << listed(missing);
    // The VAT computation of a period marks an item by its code and kind: no kind has rows
    // of both sides for a code.
    const QList<QStringList> bothSides = rows(
        QStringLiteral(
            "select d.dim33_inv_type_id, d.dim10_k_afakod_id from k_tax_type_dimension d join k_tax_type t "
            "on t.tax_type_id = d.dim32_afatip_id where t.ev = %1 and t.status = 'E' and t.tipus = 'A' "
            "and d.dim33_inv_type_id is not null group by d.dim33_inv_type_id, d.dim10_k_afakod_id having "
            "count(distinct t.in_out_flag) > 1")
            .arg(day.left(4)));
    EXPECT_TRUE(bothSides.isEmpty()) << listed(bothSides);
}
