// The partner search costs what it finds, not what the register holds: by the beginning of
// a name (in its search form and by synonyms), of a code and of a tax number, as the search window builds
// its statement, it reads as many rows after 20,000 other partners are added as before. The
// cost is the virtual machine's steps of the call, which the server counts in its test mode.

#include "framework/columndefs.h"
#include "partners/customersearchcolumns.h"
#include "partners/partnersearchsql.h"
#include "referenceserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using namespace qiro::partners;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

namespace {

QString partnerSearchStatement(const std::function<void(TPartnerSearchCriteria &)> &set)
{
    TPartnerSearchCriteria c;
    set(c);
    QStringList chosen{BuildColumnDefCaption(CustomerSearchColumnDefs()[13])}; // NAME
    TPartnerSearchContext ctx;
    ctx.notProvidedText = QStringLiteral("NINCS");
    PartnerSearchSql builder(c, chosen, ctx);
    std::array<QString, DuplicateSlotCount> duplicates;
    QStringList lines;
    QString error;
    EXPECT_TRUE(builder.Build(0, duplicates, lines, error)) << error.toStdString();
    return lines.join(u'\n');
}

} // namespace

TEST(PartnerSearchScale, ASearchReadsThePartnersItFindsNotTheRegister)
{
    ReferenceServer server;
    server.start(qiro::test::DemoAsRunMakesIt());
    RpcTestClient admin(server.port()), kissa(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), qiro::test::DemoRunPassword()));
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), qiro::test::DemoRunPassword()));

    const QString taxNumber =
        admin.query(QStringLiteral("select cus_cessnum from customer where cus_cessnum glob '[0-9]*' and deleted is "
                                   "null and cus_id > 2 order by cus_id limit 1"))
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray()
            .at(0)
            .toArray()
            .at(0)
            .toString();
    ASSERT_GE(taxNumber.size(), 4);
    const struct
    {
        const char *name;
        std::function<void(TPartnerSearchCriteria &)> set;
    } searches[] = {
        {"by the tax number's beginning", [&](TPartnerSearchCriteria &c) { c.taxNumber = taxNumber.left(4); }},
        {"by the name's beginning", [](TPartnerSearchCriteria &c) { c.fullName = QStringLiteral("kov"); }},
        {"by the name's beginning, synonyms",
         [](TPartnerSearchCriteria &c) {
             c.fullName = QStringLiteral("dunak");
             c.synonyms = true;
         }},
        {"by the code's beginning", [](TPartnerSearchCriteria &c) { c.code = QStringLiteral("P00"); }},
    };
    const auto run = [&](const QString &sql, QString &found) {
        const QJsonObject reply = kissa.query(sql);
        if (!reply.value(QStringLiteral("error")).isNull() || !reply.value(QStringLiteral("result")).isObject()) {
            found = QStringLiteral("error: ") + QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
            return 0.0;
        }
        found = QString::fromUtf8(
            QJsonDocument(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
                .toJson(QJsonDocument::Compact));
        return qiro::test::LastCallSteps(kissa);
    };
    std::vector<double> before;
    std::vector<QString> foundBefore;
    for (const auto &s : searches) {
        QString found;
        before.push_back(run(partnerSearchStatement(s.set), found));
        foundBefore.push_back(found);
        EXPECT_FALSE(found.startsWith(QLatin1String("error")) || found == QLatin1String("[]"))
            << s.name << ": " << found.toStdString();
    }

    // 20,000 other partners, none of whose names, codes or tax numbers begin as the searched
    // ones.
    const QJsonObject seeded = admin.seedSql(QStringLiteral(
        "insert into customer (cus_id, cus_code, cus_name, nls_name, nls_cuscode, synonym_name, cus_cessnum) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
        "select 800000 + i, 'Z' || i, 'Zseed Kft. ' || i, hungstr('Zseed Kft. ' || i), hungstr('Z' || i), "
        "synonym_str('Zseed Kft. ' || i), '0' || i || '-2-41' from n"));
    ASSERT_EQ(qiro::test::errorMessage(seeded).toStdString(), "");

    for (size_t i = 0; i < std::size(searches); ++i) {
        QString found;
        const double after = run(partnerSearchStatement(searches[i].set), found);
        EXPECT_EQ(found.toStdString(), foundBefore[i].toStdString()) << searches[i].name;
        EXPECT_LT(after, before[i] * 1.5 + 500)
            << searches[i].name << ": " << before[i] << " steps at the demo's size, " << after
            << " with 20,000 more partners";
    }
}
