// An advance deducted on the invoice that completes the supply, on the demo as scripts/run
// makes it: the invoice takes back, rate by rate, the net and the VAT the advance was
// invoiced with, to the unit, and the writer refuses a deduction that does not match what
// the advance still holds or names an invoice that is no advance. Booked by the
// accountant, the advance's VAT, the completing invoice's and a credit note's stand in the
// month's VAT list as the ledger's VAT account holds them.

#include "servertest.h"

#include <QDate>

#include <cmath>
#include <functional>
#include <map>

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

    // A draft of the prefix for the buyer, dated today, with 27 % lines of the nets given, in
    // forints or in the currency (of two decimals) at the rate.
    int draft(const QString &prefix, const QList<double> &nets, int currency = 1, double rate = 1,
              int buyer = AdvanceBuyer, const QString &maker = QStringLiteral("admin"))
    {
        const int id = ++lastDraft;
        exec(QStringLiteral(
                 "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                 "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) "
                 "values (%1, (select user_id from users where username = '%7'), %2, '%3', '%4 00:00:00', "
                 "'%4 00:00:00', '%4 00:00:00', '%4 00:00:00', %5, %6, 2, 1, '1')")
                 .arg(id)
                 .arg(buyer)
                 .arg(prefix, day)
                 .arg(currency)
                 .arg(rate)
                 .arg(maker));
        int no = 0;
        for (const double net : nets) {
            ++no;
            const double vat = currency == 1 ? std::round(net * 0.27) : std::round(net * 27) / 100;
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
    // A deduction of an invoice on a draft as it waits there: positive amounts (at home at the
    // rate given, as the deposit chooser writes them at the advance's).
    void deduction(int draftId, qint64 advance, double net, double vat, double rate = 1)
    {
        exec(QStringLiteral(
                 "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                 "quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate, deposit_id, rate) "
                 "values (%1, %2, 20, 90, 'Előleg', 1, %3, %4, %6, %7, 1, 27, %5, %8)")
                 .arg(draftId * 100 + 90)
                 .arg(draftId)
                 .arg(net, 0, 'f', 2)
                 .arg(vat, 0, 'f', 2)
                 .arg(advance)
                 .arg(std::round(net * rate), 0, 'f', 2)
                 .arg(std::round(vat * rate), 0, 'f', 2)
                 .arg(rate));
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
    // VSZ-2024/000043, an ordinary invoice of the buyer (60 000 net, 16 200 VAT), the credit
    // note VSZ-2024/000045 of his advance VSZ-2024/000044, and a cancelled advance, refused
    // each for what it is.
    const qint64 ordinary = number(QStringLiteral("select inv_id from invoice where filing_prefix = "
                                                  "'VSZ-2024/000043'"));
    ASSERT_GT(ordinary, 0);
    const qint64 creditNote = number(QStringLiteral("select inv_id from invoice where filing_prefix = "
                                                    "'VSZ-2024/000045'"));
    ASSERT_GT(creditNote, 0);
    const qint64 cancelled = twoLineAdvance();
    const QJsonObject storno = admin->call(
        QStringLiteral("invoice_document.storno_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pinv"), cancelled}, {QStringLiteral("pstornodat"), day}}});
    ASSERT_TRUE(errorMessage(storno).isEmpty()) << errorMessage(storno).toStdString();
    const std::pair<qint64, const char *> cases[] = {{ordinary, "nem előleg számlát von le"},
                                                     {creditNote, "nem előleg számlát von le"},
                                                     {cancelled, "sztornózott előleg számlát von le"}};
    for (const auto &[invoice, refusal] : cases) {
        SCOPED_TRACE(invoice);
        const int end = draft(QStringLiteral("SZ"), {300000});
        deduction(end, invoice, 10000, 2700);
        const QJsonObject reply = write(end);
        EXPECT_TRUE(errorMessage(reply).contains(QString::fromUtf8(refusal)))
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

TEST_F(AdvanceDeductionTest, EveryWriterDeductsOnlyWhatTheAdvanceHolds)
{
    // The writers that take a draft's deductions: the sales invoice's, the vehicle desk's and
    // the repair order's (whose draft belongs to its order). A deduction above what the
    // advance holds is refused with nothing written; all of it is deducted with the net and
    // VAT the advance was invoiced with, naming the advance, and the invoice asks for the rest.
    int order = 98700;
    // The repair order's invoice is written by its service advisor.
    RpcTestClient advisor(server->port());
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword()));
    const std::function<QJsonObject(int)> writers[] = {
        [&](int end) { return write(end); },
        [&](int end) {
            return admin->call(QStringLiteral("invoice_document.write_gk_invoices"),
                               QJsonArray{QJsonObject{{QStringLiteral("pid"), end},
                                                      {QStringLiteral("pcommit"), QStringLiteral("y")}}});
        },
        [&](int end) {
            ++order;
            exec(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                                "wkstat_id, wptype_id, worktype_id, payer, owner, site_id, km_no) values (%1, "
                                "12002, 'MU', 2026, %1, '%2 08:00:00', 9, 1, 1, %3, %3, 1, 1000)")
                     .arg(order)
                     .arg(day)
                     .arg(AdvanceBuyer));
            exec(QStringLiteral("update move_temp_head set original_id = %1, service_type = 1, prefix = 'MSZ', "
                                "usr_id = (select user_id from users where username = 'nagyb') where "
                                "temp_head_id = %2")
                     .arg(order)
                     .arg(end));
            return advisor.call(QStringLiteral("service.write_service_invoices"),
                               QJsonArray{QJsonObject{{QStringLiteral("pwkfid"), order},
                                                      {QStringLiteral("pcustpay"), end}}});
        },
    };
    const char *const names[] = {"sales", "vehicle", "repair order"};
    const struct
    {
        const char *name;
        double net, vat;
        bool refused;
    } cases[] = {
        {"more than it holds", 100003, 27000, true},
        {"its net's VAT", 100002, 27001, true},
        {"all of it", 100002, 27000, false},
    };
    for (int w = 0; w < 3; ++w)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(names[w]) + ", " + c.name);
            const qint64 advance = twoLineAdvance();
            ASSERT_GT(advance, 0);
            const int end = draft(QStringLiteral("SZ"), {300000});
            deduction(end, advance, c.net, c.vat);
            const int invoicesBefore = int(number(QStringLiteral("select count(*) from invoice")));
            const QJsonObject reply = writers[w](end);
            const QString deducted = QStringLiteral(
                                         "select group_concat(l.curr_netto || '|' || l.curr_vat || '|' || l.netto "
                                         "|| '|' || l.tax_value || '|' || i.to_pay, ',') from inv_item l join "
                                         "invoice i on i.inv_id = l.inv_id where l.temptype_id = 20 and "
                                         "l.original_inv_id = %1")
                                         .arg(advance);
            if (c.refused) {
                EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("nem egyezik")))
                    << errorMessage(reply).toStdString();
                EXPECT_EQ(number(QStringLiteral("select count(*) from invoice")), invoicesBefore);
                EXPECT_EQ(value(deducted).toStdString(), "");
                EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)).toStdString(),
                          "127002");
            } else {
                EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
                EXPECT_EQ(value(deducted).toStdString(), "-100002|-27000|-100002|-27000|253998");
                EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)).toStdString(),
                          "0");
            }
        }
}

TEST_F(AdvanceDeductionTest, ACreditNoteGivesBackWhatItsInvoiceDeducted)
{
    // The credit note of an invoice that deducted all of a two-line advance (100 002 /
    // 27 000), made as the sales window makes it (its lines copied from the invoice): its
    // deduction line gives the advance back with the net and VAT deducted, naming the
    // advance, which then holds all of it again; giving back more than the invoice deducted
    // is refused with nothing written.
    const struct
    {
        const char *name;
        double net; // 0: as copied
        bool refused;
    } cases[] = {
        {"more than its invoice deducted", 100003, true},
        {"what it deducted", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 advance = twoLineAdvance();
        ASSERT_GT(advance, 0);
        const int endDraft = draft(QStringLiteral("SZ"), {300000});
        deduction(endDraft, advance, 100002, 27000);
        const qint64 end = written(write(endDraft));
        ASSERT_GT(end, 0);
        const QJsonObject copied = admin->procedure(QStringLiteral("READ_INVOICE_STORNO_TEMP"),
                                                    {param("phead", double(end)), outParam("ptemp"),
                                                     outParam("prefixid")});
        ASSERT_TRUE(errorMessage(copied).isEmpty()) << errorMessage(copied).toStdString();
        const int creditDraft = outOf(copied, "ptemp").toVariant().toInt();
        ASSERT_GT(creditDraft, 0);
        if (c.net != 0)
            exec(QStringLiteral("update move_temp_item set curr_netto = %1, value = %1 where temp_head_id = %2 "
                                "and temptype_id = 20")
                     .arg(c.net)
                     .arg(creditDraft));
        const QJsonObject reply = write(creditDraft);
        const QString credits =
            QStringLiteral("select count(*) from invoice where inv_std_id = %1 and proforma is null").arg(end);
        if (c.refused) {
            EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("nem egyezik")))
                << errorMessage(reply).toStdString();
            EXPECT_EQ(value(credits), QStringLiteral("0"));
            EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)).toStdString(), "0");
            continue;
        }
        const qint64 credit = written(reply);
        ASSERT_GT(credit, 0);
        EXPECT_EQ(figures(credit).toStdString(), "-199998|-54000|-253998");
        EXPECT_EQ(rows(QStringLiteral("select curr_netto, curr_vat, netto, tax_value, original_inv_id from inv_item "
                                      "where inv_id = %1 and temptype_id = 20")
                           .arg(credit))
                      .value(0)
                      .join(u'|')
                      .toStdString(),
                  QStringLiteral("100002|27000|100002|27000|%1").arg(advance).toStdString());
        EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)).toStdString(), "127002");
    }
}

TEST_F(AdvanceDeductionTest, AForeignAdvanceIsDeductedAtHomeWithWhatItWasInvoicedWith)
{
    // An advance in euros at 390 (1 000.00 / 270.00: 390 000 / 105 300 at home) deducted on
    // end invoices in euros at 400 (each a supply of 3 000.00 / 810.00: 1 200 000 / 324 000 at
    // home): at home it is deducted at the advance's rate, so that the advance and its end
    // invoices charge the supplies' home VAT once, to the unit.
    const struct
    {
        const char *name;
        QList<std::pair<double, double>> deductions; // net, VAT in euros, one end invoice each
        QStringList home;                            // the deduction's home net|VAT on each
    } cases[] = {
        {"all of it", {{1000, 270}}, {"-390000|-105300"}},
        {"half, then the rest", {{500, 135}, {500, 135}}, {"-195000|-52650", "-195000|-52650"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 advance = written(write(draft(QStringLiteral("GKE"), {1000}, 2, 390)));
        ASSERT_GT(advance, 0);
        ASSERT_EQ(rows(QStringLiteral("select inv_value, tax_value from invoice where inv_id = %1").arg(advance))
                      .value(0)
                      .join(u'|')
                      .toStdString(),
                  "390000|105300");
        double charged = number(QStringLiteral("select tax_value from invoice where inv_id = %1").arg(advance));
        double supplied = 0;
        for (qsizetype i = 0; i < c.deductions.size(); ++i) {
            const int end = draft(QStringLiteral("SZ"), {3000}, 2, 400);
            deduction(end, advance, c.deductions.at(i).first, c.deductions.at(i).second, 390);
            const qint64 invoice = written(write(end));
            ASSERT_GT(invoice, 0);
            EXPECT_EQ(rows(QStringLiteral("select netto, tax_value from inv_item where inv_id = %1 and temptype_id "
                                          "= 20")
                               .arg(invoice))
                          .value(0)
                          .join(u'|')
                          .toStdString(),
                      c.home.at(i).toStdString());
            charged += number(QStringLiteral("select tax_value from invoice where inv_id = %1").arg(invoice));
            supplied += number(
                QStringLiteral("select sum(tax_value) from inv_item where inv_id = %1 and temptype_id <> 20")
                    .arg(invoice));
        }
        EXPECT_DOUBLE_EQ(supplied, 324000.0 * double(c.deductions.size()));
        EXPECT_DOUBLE_EQ(charged, supplied);
        EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)).toStdString(), "0");
    }
}

TEST_F(AdvanceDeductionTest, EveryWriterDeductsOnlyTheBuyersOwnLiveAdvanceInItsCurrency)
{
    // The demo users whose jobs the writers are: kissa at the sales invoice, nagyb at the
    // repair order, vargae at the rental billing, and admin at the vehicle desk (no other demo
    // user writes vehicle invoices). Each is sent the same bad
    // deductions on an invoice of 300 000 to Dunakanyar Flotta Kft. (in forints, or in euros
    // at 400): another buyer's advance, a forint advance on a euro invoice, a cancelled
    // advance and one its correction credited in full. Each is refused naming why, with
    // nothing written: no invoice, no deduction line, the trays as they were.
    int order = 98900;
    std::map<QString, std::unique_ptr<RpcTestClient>> users;
    for (const char *name : {"kissa", "nagyb", "vargae"}) {
        auto client = std::make_unique<RpcTestClient>(server->port());
        ASSERT_TRUE(client->login(QString::fromLatin1(name), qiro::test::DemoRunPassword())) << name;
        users.emplace(QString::fromLatin1(name), std::move(client));
    }
    const auto writeAs = [&](const char *user, const char *method, int end) {
        return (qstrcmp(user, "admin") == 0 ? *admin : *users.at(QString::fromLatin1(user)))
            .call(QString::fromLatin1(method),
                  QJsonArray{QJsonObject{{QStringLiteral("pid"), end},
                                         {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                         {QStringLiteral("pcommit"), QStringLiteral("y")}}});
    };
    const struct
    {
        const char *name, *user;
        std::function<QJsonObject(int)> write;
    } writers[] = {
        {"sales invoice", "kissa",
         [&](int end) { return writeAs("kissa", "invoice_document.write_buyer_invoice", end); }},
        {"vehicle invoice", "admin",
         [&](int end) { return writeAs("admin", "invoice_document.write_gk_invoices", end); }},
        {"rental billing", "vargae",
         [&](int end) { return writeAs("vargae", "invoice_document.write_buyer_invoice", end); }},
        {"repair order", "nagyb",
         [&](int end) {
             ++order;
             exec(QStringLiteral(
                      "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                      "wkstat_id, wptype_id, worktype_id, payer, owner, site_id, km_no) values (%1, "
                      "12002, 'MU', 2026, %1, '%2 08:00:00', 9, 1, 1, %3, %3, 1, 1000)")
                      .arg(order)
                      .arg(day)
                      .arg(AdvanceBuyer));
             exec(QStringLiteral(
                      "update move_temp_head set original_id = %1, service_type = 1, prefix = 'MSZ' "
                      "where temp_head_id = %2")
                      .arg(order)
                      .arg(end));
             return users.at(QStringLiteral("nagyb"))
                 ->call(QStringLiteral("service.write_service_invoices"),
                        QJsonArray{QJsonObject{{QStringLiteral("pwkfid"), order},
                                               {QStringLiteral("pcustpay"), end}}});
         }},
    };
    // Kovács János's advance; a forint advance; a cancelled one; one credited in full by its
    // correction (its lines copied as the invoice window's correction copies them).
    const auto cancelledAdvance = [&] {
        const qint64 advance = twoLineAdvance();
        const QJsonObject storno = admin->call(
            QStringLiteral("invoice_document.storno_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pinv"), advance}, {QStringLiteral("pstornodat"), day}}});
        EXPECT_TRUE(errorMessage(storno).isEmpty()) << errorMessage(storno).toStdString();
        return advance;
    };
    const auto creditedAdvance = [&] {
        const qint64 advance = twoLineAdvance();
        const QJsonObject copied =
            admin->procedure(QStringLiteral("READ_INVOICE_STORNO_TEMP"),
                             {param("phead", double(advance)), outParam("ptemp"), outParam("prefixid")});
        EXPECT_TRUE(errorMessage(copied).isEmpty()) << errorMessage(copied).toStdString();
        EXPECT_GT(written(write(outOf(copied, "ptemp").toVariant().toInt())), 0);
        return advance;
    };
    const struct
    {
        const char *name;
        std::function<qint64()> advance;
        int currency;
        const char *refusal, *freeAfter;
    } cases[] = {
        {"another buyer's",
         [&] {
             return written(write(draft(QStringLiteral("GKE"), {50001, 50001}, 1, 1, 10001)));
         },
         1, "más vevő előleg számláját vonja le", "127002"},
        {"a forint advance on a euro invoice", [&] { return twoLineAdvance(); }, 2,
         "eltérő devizájú előleg számlát von le", "127002"},
        {"a cancelled one", cancelledAdvance, 1, "sztornózott előleg számlát von le", "0"},
        {"one its correction credited", creditedAdvance, 1, "jóváírással visszaadott előleg számlát von le",
         "0"},
    };
    const auto count = [&](const char *table) {
        return value(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
    };
    for (const auto &w : writers)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            const qint64 advance = c.advance();
            ASSERT_GT(advance, 0);
            const int end = draft(QStringLiteral("SZ"), {300000}, c.currency, c.currency == 1 ? 1 : 400,
                                  AdvanceBuyer, QString::fromLatin1(w.user));
            deduction(end, advance, 100002, 27000);
            const QString invoices = count("invoice"), lines = count("inv_item"),
                          tray = count("tmp_talca_szamla_fej"), trayLines = count("tmp_talca_szamla_torzs");
            const QJsonObject reply = w.write(end);
            EXPECT_TRUE(errorMessage(reply).contains(QString::fromUtf8(c.refusal)))
                << errorMessage(reply).toStdString();
            EXPECT_EQ(count("invoice"), invoices);
            EXPECT_EQ(count("inv_item"), lines);
            EXPECT_EQ(count("tmp_talca_szamla_fej"), tray);
            EXPECT_EQ(count("tmp_talca_szamla_torzs"), trayLines);
            EXPECT_EQ(value(QStringLiteral("select count(*) from inv_item where temptype_id = 20 and "
                                           "original_inv_id = %1")
                                .arg(advance)),
                      QStringLiteral("0"));
            EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)).toStdString(),
                      c.freeAfter);
        }
}

TEST_F(AdvanceDeductionTest, ACreditedOrCancelledAdvanceHoldsNothingFree)
{
    // The demo's VSZ-2024/000044 (31 737,30), credited in full by VSZ-2024/000045, and its
    // credit note hold nothing to deduct; an advance of 1 000,10 + 270,03 in euros deducted in
    // three parts leaves no residue; a cancelled one holds nothing.
    EXPECT_EQ(value(QStringLiteral("select free_deposit(inv_id) from invoice where filing_prefix = "
                                   "'VSZ-2024/000044'")),
              QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select free_deposit(inv_id) from invoice where filing_prefix = "
                                   "'VSZ-2024/000045'")),
              QStringLiteral("0"));
    const int advanceDraft = draft(QStringLiteral("GKE"), {1000.1}, 2, 390);
    exec(QStringLiteral("update move_temp_item set curr_vat = 270.03 where temp_head_id = %1")
             .arg(advanceDraft));
    const qint64 advance = written(write(advanceDraft));
    ASSERT_GT(advance, 0);
    ASSERT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)),
              QStringLiteral("1270.13"));
    const double parts[][2] = {{333.37, 90.01}, {333.37, 90.01}};
    for (const auto &part : parts) {
        const int end = draft(QStringLiteral("SZ"), {3000}, 2, 390);
        deduction(end, advance, part[0], part[1], 390);
        ASSERT_GT(written(write(end)), 0);
    }
    EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)),
              QStringLiteral("423.37"));
    const int last = draft(QStringLiteral("SZ"), {3000}, 2, 390);
    deduction(last, advance, 333.36, 90.01, 390);
    ASSERT_GT(written(write(last)), 0);
    EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)), QStringLiteral("0"));
}

TEST_F(AdvanceDeductionTest, ADeductionReversesItsAdvancesAccountsAndSettlesItsItem)
{
    // vargae bills lend 9701 of contract BSZ-2026/0012 (Dunakanyar Flotta Kft.): its deposit
    // invoice (20 000 + 5 400, booked as the lend's deposit) and the end invoice of 100 000 +
    // 27 000 that deducts all of it (or kissa's sales invoice deducts it); kissa books both
    // from the invoices' tray, in either order. The deduction takes back what the advance was booked on (its
    // revenue-side account and VAT) and its customer item settles the end invoice's own item.
    RpcTestClient vargae(server->port()), kissa(server->port());
    ASSERT_TRUE(vargae.login(QStringLiteral("vargae"), qiro::test::DemoRunPassword()));
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), qiro::test::DemoRunPassword()));
    const auto writeAsVargae = [&](int draftId) {
        return written(
            vargae.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                        QJsonArray{QJsonObject{{QStringLiteral("pid"), draftId},
                                               {QStringLiteral("delete_temp"), QStringLiteral("y")}}}));
    };
    const auto trayKey = [&](qint64 invoice) {
        return value(
            QStringLiteral("select t_szlafej_id from tmp_talca_szamla_fej where t_szlafej_kulsoid = 'S%1'")
                .arg(invoice));
    };
    const auto book = [&](const QString &key) {
        const QJsonObject prePosted =
            kissa.procedure(QStringLiteral("tmp_SZAMLA_KONTIROZO"), {param("pt_szlafej_id", key)});
        ASSERT_TRUE(errorMessage(prePosted).isEmpty()) << errorMessage(prePosted).toStdString();
        const QJsonObject booked =
            kissa.procedure(QStringLiteral("CHK_AND_KONTIR"),
                            {param("pBizTipus", QStringLiteral("S")), param("pBizID", key), outParam("pOUT"),
                             outParam("perrfkv", "CHAR"), outParam("perrkont_id")});
        ASSERT_TRUE(errorMessage(booked).isEmpty()) << errorMessage(booked).toStdString();
        ASSERT_EQ(outOf(booked, "pOUT").toVariant().toInt(), 0) << key.toStdString();
    };
    const auto ledger = [&](const QString &key) {
        QStringList lines;
        for (const QStringList &r :
             rows(QStringLiteral("select dim1_kont_fkv_szam, kont_t_k, sum(kont_osszeg) from "
                                 "fkv_forgalom where t_szlafej_id = '%1' and kont_status = 'K' "
                                 "group by dim1_kont_fkv_szam, kont_t_k order by 1, 2")
                      .arg(key)))
            lines << r.join(u' ');
        return lines.join(u", ").toStdString();
    };
    const auto writeAsKissa = [&](int draftId) {
        return written(
            kissa.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                       QJsonArray{QJsonObject{{QStringLiteral("pid"), draftId},
                                              {QStringLiteral("delete_temp"), QStringLiteral("y")}}}));
    };
    const struct
    {
        const char *name;
        bool rental, advanceFirst;
        const char *endLedger;
    } cases[] = {
        {"the rental billing, the advance booked first", true, true,
         "311 K 25400, 311 T 127000, 453 T 20000, 467 K 27000, 467 T 5400, 914 K 100000"},
        {"the rental billing, the end invoice booked first", true, false,
         "311 K 25400, 311 T 127000, 453 T 20000, 467 K 27000, 467 T 5400, 914 K 100000"},
        // kissa's sales invoice of a service deducting the lend's advance.
        {"the sales invoice", false, true,
         "311 K 25400, 311 T 127000, 453 T 20000, 467 K 27000, 467 T 5400, 913 K 100000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bool advanceFirst = c.advanceFirst;
        const int advanceDraft =
            draft(QStringLiteral("KBE"), {}, 1, 1, AdvanceBuyer, QStringLiteral("vargae"));
        exec(QStringLiteral(
                 "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                 "quantity, price, curr_price, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate, "
                 "arv_id, original_inv_id, may_return_vat) values (%1, %2, 7, 1, 'Kölcsönzési előleg "
                 "BSZ-2026/0012', 1, 20000, 20000, 20000, 5400, 20000, 5400, 1, 27, 5, -1, 'y')")
                 .arg(advanceDraft * 100 + 1)
                 .arg(advanceDraft));
        const qint64 advance = writeAsVargae(advanceDraft);
        ASSERT_GT(advance, 0);
        // Paid at the cash desk: a rental deducts what was paid of its advance.
        exec(QStringLiteral("update invoice set paid_value = 25400 where inv_id = %1").arg(advance));
        const QJsonObject linked = vargae.procedure(
            QStringLiteral("FA_SAVE_INVOICE"),
            {param("plend_id", 9701.0), param("pitem_no", 1.0), param("pinv_id", double(advance))});
        ASSERT_TRUE(errorMessage(linked).isEmpty()) << errorMessage(linked).toStdString();
        const int endDraft = draft(QStringLiteral("SZ"), {100000}, 1, 1, AdvanceBuyer,
                                   QLatin1String(c.rental ? "vargae" : "kissa"));
        if (c.rental)
            exec(QStringLiteral(
                     "update move_temp_item set tender = 9701, description = 'Bérleti díj BSZ-2026/0012' "
                     "where temp_head_id = %1")
                     .arg(endDraft));
        deduction(endDraft, advance, 20000, 5400);
        const qint64 end = c.rental ? writeAsVargae(endDraft) : writeAsKissa(endDraft);
        ASSERT_GT(end, 0);
        EXPECT_EQ(figures(end).toStdString(), "80000|21600|101600");
        EXPECT_EQ(value(QStringLiteral("select end_inv_id from invoice where inv_id = %1").arg(advance)),
                  QString::number(end));
        const QString advanceKey = trayKey(advance), endKey = trayKey(end);
        ASSERT_NE(advanceKey, QStringLiteral("<none>"));
        ASSERT_NE(endKey, QStringLiteral("<none>"));
        for (const QString &key :
             advanceFirst ? QStringList{advanceKey, endKey} : QStringList{endKey, advanceKey})
            book(key);
        // The advance: the customer owes 25 400, the deposit received 20 000, its VAT 5 400.
        EXPECT_EQ(ledger(advanceKey), "311 T 25400, 453 K 20000, 467 K 5400");
        // The end invoice: the rental and its VAT, the advance's deposit and VAT taken back.
        EXPECT_EQ(ledger(endKey), c.endLedger);
        // The deduction's customer item settles the end invoice's own, to the unit; the
        // advance is left for what pays it.
        EXPECT_EQ(rows(QStringLiteral(
                           "select a.t_szlafej_id, d.t_szlafej_id, k.kapcsolo_osszeg from fkv_kiegyenlites "
                           "k join fkv_forgalom a on a.kont_id = k.kont_id_tartozik join fkv_forgalom d on "
                           "d.kont_id = k.kont_id_kovetel where d.t_szlafej_id = '%1' and k.kapcsolo_status = 'E'")
                           .arg(endKey))
                      .value(0)
                      .join(u'|'),
                  endKey + u'|' + endKey + QStringLiteral("|25400"));
        EXPECT_EQ(value(QStringLiteral("select count(*) from fkv_kiegyenlites k join fkv_forgalom a on a.kont_id in "
                                       "(k.kont_id_tartozik, k.kont_id_kovetel) where a.t_szlafej_id = '%1'")
                            .arg(advanceKey)),
                  QStringLiteral("0"));
    }
}

TEST_F(AdvanceDeductionTest, TheRentalBillingOffersAndDeductsOnlyWhatWasPaidOfAnAdvance)
{
    // vargae's rental billing for Dunakanyar Flotta Kft. in forints: the deposit list offers
    // advances only (not VSZ-2024/000044, which its credit note gave back, nor the credit
    // note), and of each what the customer paid and invoices did not deduct yet.
    RpcTestClient vargae(server->port());
    ASSERT_TRUE(vargae.login(QStringLiteral("vargae"), qiro::test::DemoRunPassword()));
    const auto offered = [&] {
        const QJsonObject reply = vargae.call(QStringLiteral("RentcarInterface.get_deposits"),
                                              QJsonArray{QJsonObject{{QStringLiteral("cus_id"), AdvanceBuyer},
                                                                     {QStringLiteral("currency_id"), 1},
                                                                     {QStringLiteral("temp_head_id"), 0}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
        int number = -1, free = -1;
        const QJsonArray columns = result.value(QStringLiteral("cols")).toArray();
        for (int i = 0; i < columns.size(); ++i) {
            const QString c = columns.at(i).toObject().value(QStringLiteral("name")).toString().toLower();
            number = c == u"szlaszam" ? i : number;
            free = c == u"beszamitando" ? i : free;
        }
        QStringList rows;
        for (const QJsonValue &row : result.value(QStringLiteral("rows")).toArray())
            rows << row.toArray().at(number).toString() + u' ' +
                        QString::number(row.toArray().at(free).toDouble(), 'f', 2);
        return rows.join(u", ").toStdString();
    };
    // Nothing of the demo's advances was paid at a desk.
    EXPECT_EQ(offered(), "");
    const qint64 rental =
        number(QStringLiteral("select inv_id from invoice where filing_prefix = 'KBE-2026/000031'"));
    const qint64 repair =
        number(QStringLiteral("select inv_id from invoice where filing_prefix = 'ESZ-2024/000003'"));
    exec(QStringLiteral("update invoice set paid_value = 25400 where inv_id = %1").arg(rental));
    exec(QStringLiteral("update invoice set paid_value = 100000 where inv_id = %1").arg(repair));
    // ESZ-2024/000003: 100 000 paid of its 127 000, of which VSZ-2024/000043 deducted 50 800.
    EXPECT_EQ(offered(), "ESZ-2024/000003 49200.00, KBE-2026/000031 25400.00");
    exec(
        QStringLiteral("update invoice set paid_value = 0 where inv_id in (%1, %2)").arg(rental).arg(repair));

    // A rental's invoice deducts no more than was paid of the advance and not deducted yet.
    const qint64 advance = twoLineAdvance();
    ASSERT_GT(advance, 0);
    const struct
    {
        const char *name;
        double paid, net, vat;
        bool refused;
    } cases[] = {
        {"all of an advance not paid", 0, 100002, 27000, true},
        {"more than was paid", 60000, 50001, 13500, true},
        {"what was paid", 60000, 47244, 12756, false},
        {"more after what was paid was deducted", 60000, 10000, 2700, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("update invoice set paid_value = %1 where inv_id = %2").arg(c.paid).arg(advance));
        const int end = draft(QStringLiteral("SZ"), {100000}, 1, 1, AdvanceBuyer, QStringLiteral("vargae"));
        exec(QStringLiteral("update move_temp_item set tender = 9701 where temp_head_id = %1").arg(end));
        deduction(end, advance, c.net, c.vat);
        const QString invoices = value(QStringLiteral("select count(*) from invoice"));
        const QJsonObject reply =
            vargae.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                        QJsonArray{QJsonObject{{QStringLiteral("pid"), end},
                                               {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        if (c.refused) {
            EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("befizetett")))
                << errorMessage(reply).toStdString();
            EXPECT_EQ(value(QStringLiteral("select count(*) from invoice")), invoices);
        } else {
            EXPECT_GT(written(reply), 0);
        }
    }
    EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)),
              QStringLiteral("67002"));
}

TEST_F(AdvanceDeductionTest, AVehicleDealsInvoiceAlsoDeductsItsFinanciersAdvance)
{
    // Deal UJ-2026-101 bought by Kovács János and financed by Dunakanyar Flotta Kft.: the
    // vehicle desk's invoice to the buyer deducts the financier's advance; an invoice naming
    // no deal does not.
    exec(QStringLiteral("update vehicle_order set financier_id = %1 where own_order_number = 'UJ-2026-101'")
             .arg(AdvanceBuyer));
    for (const bool ofTheDeal : {false, true}) {
        SCOPED_TRACE(ofTheDeal ? "the deal's invoice" : "an invoice of no deal");
        const qint64 advance = twoLineAdvance();
        ASSERT_GT(advance, 0);
        const int end = draft(QStringLiteral("SZ"), {300000}, 1, 1, 10001);
        if (ofTheDeal)
            exec(QStringLiteral("update move_temp_head set order_no = 'UJ-2026-101' where temp_head_id = %1")
                     .arg(end));
        deduction(end, advance, 100002, 27000);
        const QJsonObject reply =
            admin->call(QStringLiteral("invoice_document.write_gk_invoices"),
                        QJsonArray{QJsonObject{{QStringLiteral("pid"), end},
                                               {QStringLiteral("pcommit"), QStringLiteral("y")}}});
        if (ofTheDeal) {
            EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
            EXPECT_EQ(value(QStringLiteral("select free_deposit(%1) from dual").arg(advance)),
                      QStringLiteral("0"));
        } else {
            EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("más vevő előleg számláját vonja le")))
                << errorMessage(reply).toStdString();
        }
    }
    exec(QStringLiteral(
        "update vehicle_order set financier_id = null where own_order_number = 'UJ-2026-101'"));
}
