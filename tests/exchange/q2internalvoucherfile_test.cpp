// The internal voucher files of the dealer-data export over the reference server: the
// seeded new-vehicle voucher written line for line and sent once, the workshop voucher's
// maker cost centre and its part line that goes only with the switches, a voucher whose
// every line stays home, and the date filter.

#include "q2documentfixture.h"

#include "q2filecheck.h"

#include <algorithm>

using namespace qiro::exchange;

namespace {

class Q2InternalVoucherFileTest : public Q2DocumentFileTest
{
protected:
    void SetUp() override
    {
        Q2DocumentFileTest::SetUp();
        // Only the vouchers of this case are still to be sent.
        serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, "
                                 "'37002', to_char(voucher_id) from internal_voucher_head where voucher_id not in "
                                 "(37221, 37222) and voucher_id not like '3796%'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    const TQ2VoucherTypes both = Q2Bit(EQ2Kind::VehicleInternalVoucher) | Q2Bit(EQ2Kind::WorkshopInternalVoucher);
};

// The new-vehicle voucher after its currencies; %1 is the own site's code.
const char *const kGoldenVoucher = R"([COSTCENTER]
{ID	CODE	NAME}
3	ALK	Alkatrész
38631	UGKSZ	Új gépkocsi értékesítés
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
37221	L	K	BUJFELK	L21	Új jármű felkészítése eladásra
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
37222	L	K	BSZKAR	L22	Belső karosszéria munka
[END]
[PROJECTS]
{NAME	ID}
%2	PRJ-FLOTTA-2024
[END]
[VEHICLEBRAND]
{ID	NAME}
1.Kuga	FORD - Kuga
[END]
[VEHICLEBOARD]
{VIN	CAR_ID	ORDERID	BRANDID	DESIGNID	STOCKTYPEID	USER	CAR_GUID	ORDER_TYPE	FLEET}
WF0AXXWPMARB54321	24	UJ-2024-0117	1.Kuga			0	7E1C0A52-0000-4000-8000-000000000024		
[END]
[VOUCHERHEADER]
{INTVNUMBER	ID	FULFILLDATE	INVOICESETOUTDATE	INOUTFLAG	USERID	STORNOTARGET	FILLOUTCOSTCENTERNAME	RECIVERCOSTCENTERNAME	NOTE1	RECIVERSITE}
BUJ-2026/000001	37221	2026.12.09	2026.12.09	K	1		38631	38631	Kuga felkészítése átadásra	%1
[END]
[VOUCHERITEMS]
{ID	HEADERID	NET	DEVIZATYPEID	DESCRIPTION	CODEID	ITEMTYPE	SERVICETYPEID	VIN	CAR_ID	ORDERID	QUANTITY	PART_ID	STOREBOOKING	PROJECT_GUID	COSTCENTERCODE}
37221	37221	45000	1	Átadás előtti felkészítés, fóliázás eltávolítása, belső taka	37221	Új gépjármű belső felhasználás		WF0AXXWPMARB54321	24	UJ-2024-0117				PRJ-FLOTTA-2024	38631
37222	37221	%3	1	Fényezési anyag	37222	Új gépjármű belső felhasználás	S002000000								3
[END])";

// The body of a file after its last currency section.
QStringList afterCurrencies(const QStringList &lines)
{
    const qsizetype last = lines.lastIndexOf(QStringLiteral("[CURRENCY]"));
    return lines.mid(last + 4, lines.size() - last - 5);
}

} // namespace

TEST_F(Q2InternalVoucherFileTest, TheNewVehicleVoucherIsWrittenLineForLineAndSentOnce)
{
    const QList<TQ2DocumentFile> files = run(both);
    ASSERT_TRUE(result);
    EXPECT_EQ(count, QStringLiteral("2\r\n"));
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0).name, QStringLiteral("B_BUJ-2026_000001"));
    EXPECT_EQ(files.at(1).name, QStringLiteral("B_BMK-2026_000001"));
    const QStringList &lines = files.at(0).lines;
    ASSERT_GT(lines.size(), 12);
    EXPECT_EQ(lines.at(1), QStringLiteral("EXPORT_ID=37221"));
    EXPECT_EQ(sectionOf(lines, QStringLiteral("USER")),
              (QStringList{QStringLiteral("[USER]"), QStringLiteral("{ID\tNAME}"), QStringLiteral("1\tRendszergazda"),
                           QStringLiteral("[END]")}));
    // The home currency's rounding of the paint material's 12500.5.
    const int decimals = dm->DefaultCurrencyData().currency_decimal;
    const QStringList golden =
        QString::fromUtf8(kGoldenVoucher)
            .arg(dm->OwnSiteData().code,
                 serverValue(QStringLiteral("select proj_name from projects where proj_id = 'PRJ-FLOTTA-2024'")),
                 Q2Number(Tdata_mod::RoundDecimals(decimals, 12500.5)))
            .split(u'\n');
    const QStringList body = afterCurrencies(lines);
    for (qsizetype i = 0; i < qMax(golden.size(), body.size()); ++i)
        EXPECT_EQ(body.value(i), golden.value(i)) << "line " << i;
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
    EXPECT_TRUE(Q2FileChecksumVerifies(files.at(1).lines));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent where org_id = 37001 and table_id = '37002' "
                                         "and identifier in ('37221', '37222')")),
              QStringLiteral("2"));
    // Recorded: a second run sends nothing.
    EXPECT_TRUE(run(both).isEmpty());
    EXPECT_EQ(count, QStringLiteral("0\r\n"));
}

TEST_F(Q2InternalVoucherFileTest, TheWorkshopVouchersPartGoesOnlyWithTheSwitches)
{
    // The body repair only: its head has no cost centre, the work form is body work.
    serverSql(QStringLiteral("insert into items_sent (org_id, table_id, identifier) values (37001, '37002', '37221')"));
    const struct
    {
        const char *sendParts, *sendElabe;
        bool partLine, elabeColumn;
    } cases[] = {{nullptr, nullptr, false, false}, {"send_internal_parts", nullptr, true, false},
                 {nullptr, "send_elabe", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sendParts ? c.sendParts : c.sendElabe ? c.sendElabe : "no switch");
        serverSql(QStringLiteral("delete from items_sent where org_id = 37001 and table_id = '37002' and identifier "
                                 "= '37222'"));
        setFlag("send_internal_parts", c.sendParts != nullptr);
        setFlag("send_elabe", c.sendElabe != nullptr);
        const QList<TQ2DocumentFile> files = run(Q2Bit(EQ2Kind::WorkshopInternalVoucher));
        ASSERT_EQ(files.size(), 1);
        const QStringList &lines = files.at(0).lines;
        const QStringList head = sectionOf(lines, QStringLiteral("VOUCHERHEADER"));
        ASSERT_EQ(head.size(), 4);
        // The maker's body-shop cost centre issues it; the receiving one is the last listed.
        const QStringList headValues = head.at(2).split(u'\t');
        EXPECT_EQ(headValues.value(7), QStringLiteral("39602"));
        EXPECT_EQ(headValues.value(8), QStringLiteral("39602"));
        EXPECT_EQ(sectionOf(lines, QStringLiteral("SERVICE_TYPE")).value(2),
                  QStringLiteral("S002000006\tGarancia Belső"));
        // The repaired demo car is no new vehicle.
        EXPECT_EQ(sectionOf(lines, QStringLiteral("VEHICLEBOARD_1")).value(2),
                  QStringLiteral("WF0DXXGCBD3722100\t37221\tFORD Focus Trend 5 ajtós\t\t7E1C0A52-0000-4000-8000-000000037221"));
        const QStringList items = sectionOf(lines, QStringLiteral("VOUCHERITEMS"));
        ASSERT_EQ(items.size(), c.partLine ? 5 : 4);
        EXPECT_EQ(items.at(1).endsWith(QStringLiteral("\tELABE}")), c.elabeColumn);
        EXPECT_TRUE(items.at(2).startsWith(QStringLiteral("37223\t37222\t80000\t1\tSárvédő egyengetés, fényezés\t37222\t"
                                                          "Munkalap belső bizonylat\tS002000006\tWF0DXXGCBD3722100\t37221\t\t\t\t\t\t39602")))
            << items.at(2).toStdString();
        EXPECT_EQ(lines.contains(QStringLiteral("[ARTICLE]")), c.partLine);
        if (c.partLine) {
            // Two pieces of the part; its code is the store move's; its cost value 2 × 6000.
            const QStringList part = items.at(3).split(u'\t');
            EXPECT_EQ(part.mid(0, 3), (QStringList{QStringLiteral("37224"), QStringLiteral("37222"), QStringLiteral("15000")}));
            EXPECT_EQ(part.value(5), QStringLiteral("37223"));
            EXPECT_EQ(part.value(7), QStringLiteral("S002000006"));
            EXPECT_EQ(part.mid(11, 2), (QStringList{QStringLiteral("2"), QStringLiteral("37221")}));
            EXPECT_EQ(part.size(), c.elabeColumn ? 17 : 16);
            if (c.elabeColumn) {
                EXPECT_EQ(part.last(), QStringLiteral("12000"));
            }
            EXPECT_EQ(sectionOf(lines, QStringLiteral("ARTICLE")).value(1), QStringLiteral("{ID\tCODE\tNAME\t}"));
        }
        EXPECT_TRUE(Q2FileChecksumVerifies(lines));
    }
}

// A workshop voucher's lines name the repaired car's current record: a car changed since
// (a newer version of the same vehicle) is named by that version.
TEST_F(Q2InternalVoucherFileTest, TheWorkshopLinesNameTheCarsCurrentRecord)
{
    serverSql(QStringLiteral("insert into items_sent (org_id, table_id, identifier) values (37001, '37002', '37221')"));
    serverSql(QStringLiteral("insert into car (car_id, ref_id, car_guid, vin_number) select 37299, 37221, car_guid, "
                             "vin_number from car where car_id = 37221"));
    const QList<TQ2DocumentFile> files = run(Q2Bit(EQ2Kind::WorkshopInternalVoucher));
    ASSERT_EQ(files.size(), 1);
    const QStringList items = sectionOf(files.at(0).lines, QStringLiteral("VOUCHERITEMS"));
    ASSERT_GE(items.size(), 3);
    const QStringList line = items.at(2).split(u'\t');
    EXPECT_EQ(line.value(8), QStringLiteral("WF0DXXGCBD3722100"));
    EXPECT_EQ(line.value(9), QStringLiteral("37299"));
}

TEST_F(Q2InternalVoucherFileTest, AVoucherOfPartsAloneWritesNothingAndTheDatesFilter)
{
    serverSql(QStringLiteral("insert into items_sent (org_id, table_id, identifier) values (37001, '37002', '37221'), "
                             "(37001, '37002', '37222')"));
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, voucher_date, internal_voucher_type_id, user_id) values (37961, 'BMK', "
                             "2026, 37961, '2026-11-20 00:00:00', 2, 1), (37962, 'BK', 2026, 37962, "
                             "'2026-10-05 00:00:00', 5, 1)"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, art_id, "
                             "storemove_id, quantity, value) values (37961, 37961, 1, 1, 1, 37221, 1, 500)"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, "
                             "description, value, costcover_id) values (37962, 37962, 1, 7, 'Átterhelés', 1000, 2)"));
    // November only: the parts voucher, whose one line stays home.
    EXPECT_TRUE(run(Q2Bit(EQ2Kind::WorkshopInternalVoucher), QDate(2026, 11, 1), QDate(2026, 11, 30)).isEmpty());
    EXPECT_EQ(count, QStringLiteral("1\r\n"));
    // Recorded all the same, so that the next run leaves it out; October is still open.
    const QList<TQ2DocumentFile> files = run(Q2Bit(EQ2Kind::WorkshopInternalVoucher));
    EXPECT_EQ(count, QStringLiteral("1\r\n"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).name, QStringLiteral("B_BK-2026_037962"));
}

// A repair order billed to its own account through the server's invoicing: each line of
// the internal voucher keeps the work-item division it came from, and the export books a
// workshop line to the division's cost centre: its work item's own, else its job's work
// type's. The job's name line has no work item and no division.
TEST_F(Q2InternalVoucherFileTest, ABilledRepairOrdersLinesGoToTheirWorkItemDivisionsCostCentres)
{
    serverSql(QStringLiteral(
        "insert into items_sent (org_id, table_id, identifier) values (37001, '37002', '37221'), "
        "(37001, '37002', '37222')"));
    // The body shop's demo order gets a job of work type 2 with a labour line booked to the
    // body shop and another line of no cost centre of its own.
    serverSql(QStringLiteral(
        "insert into job (job_id, wkf_id, job_name, job_status, wkstat_id, orign_id, "
        "worktype_id, wptype_id, job_type_id) values (37291, 37221, 'Ajtó javítás', 2, 2, 3, 2, "
        "6, 2)"));
    serverSql(
        QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                       "discount, tax_rate, wkstat_id, item_no, costcover_id) values (37291, 37291, 2, "
                       "'Ajtó egyengetés', 2, 20000, 0, 27, 2, 1, 39602), (37292, 37291, 3, 'Takarítás', 1, "
                       "5000, 0, 27, 2, 2, null)"));
    const QString workTypeCentre =
        serverValue(QStringLiteral("select costcover_id from work_type where worktype_id = 2"));
    ASSERT_FALSE(workTypeCentre.isEmpty());
    ASSERT_NE(workTypeCentre, QStringLiteral("39602"));
    // The advisor's own draft (nagyb is user 3).
    serverSql(
        QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, cre_date, perform_date, "
                       "original_id, service_type, currency_id, rate) values (37291, 3, 'BMK', "
                       "'2026-12-11 00:00:00', '2026-12-11 00:00:00', 37221, 6, 1, 1)"));

    qiro::test::RpcTestClient advisor(server.port());
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const QJsonObject moved = advisor.procedure(
        QStringLiteral("WRITE_JOB_TO_MOVE_TEMP"),
        {qiro::test::RpcTestClient::param(QStringLiteral("pjob_id"), QStringLiteral("NUMBER"), 37291),
         qiro::test::RpcTestClient::param(QStringLiteral("phead"), QStringLiteral("NUMBER"), 37291),
         qiro::test::RpcTestClient::param(QStringLiteral("pwptype_id"), QStringLiteral("NUMBER"), 6),
         qiro::test::RpcTestClient::param(QStringLiteral("pdec"), QStringLiteral("NUMBER"), 0)});
    ASSERT_TRUE(qiro::test::errorMessage(moved).isEmpty()) << qiro::test::errorMessage(moved).toStdString();
    const QJsonObject written = advisor.call(QStringLiteral("service.write_service_invoices"),
                                             {QJsonObject{{QStringLiteral("pwkfid"), 37221},
                                                          {QStringLiteral("pselfpay"), 37291},
                                                          {QStringLiteral("pproforma"), QString()}}});
    ASSERT_TRUE(qiro::test::errorMessage(written).isEmpty())
        << qiro::test::errorMessage(written).toStdString();
    const QString voucher =
        serverValue(QStringLiteral("select max(voucher_id) from internal_voucher_head where "
                                   "wkf_id = 37221 and wptype_id = 6"));
    ASSERT_NE(voucher, QStringLiteral("37222"));
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select internal_voucher_type_id from internal_voucher_head where voucher_id "
                              "= %1")
                              .arg(voucher)),
              QStringLiteral("2"));
    // Written with the voucher: one division per work item, for the own account (6).
    EXPECT_EQ(serverValue(
                  QStringLiteral("select group_concat(x, ',') from (select d.witem_id || ':' || d.wptype_id "
                                 "|| ':' || i.description x from witem_divide d join internal_voucher_item i "
                                 "on i.item_id = d.intvitem_id and i.witdivide_id = d.witdivide_id where "
                                 "i.voucher_id = %1 order by d.witem_id)")
                      .arg(voucher)),
              QStringLiteral("37291:6:Ajtó egyengetés,37292:6:Takarítás"));

    const QList<TQ2DocumentFile> files = run(Q2Bit(EQ2Kind::WorkshopInternalVoucher));
    ASSERT_EQ(files.size(), 1);
    const QStringList &lines = files.at(0).lines;
    const QStringList items = sectionOf(lines, QStringLiteral("VOUCHERITEMS"));
    ASSERT_EQ(items.size(), 5) << items.join(u'\n').toStdString();
    const QStringList columns = items.at(1).mid(1, items.at(1).size() - 2).split(u'\t');
    const qsizetype centre = columns.indexOf(QStringLiteral("COSTCENTERCODE"));
    const qsizetype service = columns.indexOf(QStringLiteral("SERVICETYPEID"));
    ASSERT_GE(centre, 0);
    ASSERT_GE(service, 0);
    const struct
    {
        const char *description;
        QString costCentre;
    } cases[] = {{"Ajtó egyengetés", QStringLiteral("39602")}, {"Takarítás", workTypeCentre}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].description);
        const QStringList line = items.at(2 + i).split(u'\t');
        EXPECT_EQ(line.value(4), QString::fromUtf8(cases[i].description));
        EXPECT_EQ(line.value(centre), cases[i].costCentre);
        // The job's type and the voucher prefix's pay type.
        EXPECT_EQ(line.value(service), QStringLiteral("S002000006"));
    }
    // Both cost centres are listed with the voucher's.
    const QStringList centres = sectionOf(lines, QStringLiteral("COSTCENTER"));
    for (const QString &id : {QStringLiteral("39602"), workTypeCentre})
        EXPECT_TRUE(std::any_of(centres.cbegin(), centres.cend(),
                                [&](const QString &row) { return row.startsWith(id + u'\t'); }))
            << id.toStdString() << "\n"
            << centres.join(u'\n').toStdString();
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
}
