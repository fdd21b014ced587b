// The importer's warranty claims as the client holds them, against the stand-in importer:
// the base data loaded once per session, the line totals taken after a write, the ids of a
// first save, the look-ups, and what a dealer may not do.

#include "chooserfixture.h"

#include "interfaces/importer/impgwedm.h"
#include "base/clock.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"

#include <functional>

namespace {

// Tests of the importer's data module against known rows on the server. Visit 41891 with repair
// 41893 belongs to the logged-in dealer 7301, and visit 41892 with repair 41894 to dealer 7302, so
// a test can try the same call on an own and on a foreign claim. Tests change the module's
// datasets, call its write methods, and compare the result with the server through direct queries.
class ImpGweDataModule : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The module keeps its base data until it is dropped, so it goes first and the test's own
        // call loads it afresh.
        DropImpGweDataModule();
        DropPortalConnection();
        // A claim of the demo dealer (7301) and one of another dealer.
        serverSql(QStringLiteral(
            "insert into yrc_gwe_visit (repair_visit_id, site_id, brand_id, repair_date, open_date, vin, cartype_id, "
            "ref_cus_id) values (41891, 11, 1, '2026-12-01 00:00:00', '2026-12-01 00:00:00', 'WF0AXXGCDA1B41891', "
            "41841, 7301), (41892, 41002, 1, '2026-12-01 00:00:00', '2026-12-01 00:00:00', 'WF0AXXGCDA1B41892', "
            "41841, 7302)"));
        serverSql(QStringLiteral("insert into yrc_gwe_repair (repair_detail_id, repair_visit_id, repair_order_number, "
                                 "repair_number, record_type_ind, repair_status_id) values (41893, 41891, '418930', "
                                 "1, '01', 0), (41894, 41892, '418940', 1, '01', 0)"));
        // This part line hangs on the other dealer's repair; it is the target of a delete that
        // must be refused.
        serverSql(QStringLiteral("insert into yrc_gwe_part (parts_data_id, repair_detail_id, part_type_ind, "
                                 "part_number_base, part_quantity, part_price, part_price_imp) values (41895, 41894, "
                                 "'F', '2012345', 1, 120, 100)"));
    }
    void TearDown() override
    {
        DropImpGweDataModule();
        DropPortalConnection();
        // The flag is stored on the server and outlives the module. Left set, it would let the
        // next test do what a dealer is expected to be refused.
        serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = null where usr_id = 1"));
        // The order runs from the lines through the repairs to the visits. Each delete finds its
        // rows through the level above, so removing the visits first would leave repairs and lines
        // that these conditions no longer match.
        for (const char *t : {"yrc_gwe_part", "yrc_gwe_labour", "yrc_gwe_misc", "yrc_gwe_payment"})
            serverSql(QStringLiteral("delete from %1 where repair_detail_id in (select repair_detail_id from "
                                     "yrc_gwe_repair where repair_visit_id in (select repair_visit_id from "
                                     "yrc_gwe_visit where vin like 'WF0TEST%' or repair_visit_id in (41891, 41892)))")
                          .arg(QLatin1String(t)));
        serverSql(QStringLiteral("delete from yrc_gwe_repair where repair_visit_id in (select repair_visit_id from "
                                 "yrc_gwe_visit where vin like 'WF0TEST%' or repair_visit_id in (41891, 41892))"));
        // The VIN pattern catches the claim a test saves itself, whose id the server gives and
        // which is not known here.
        serverSql(QStringLiteral("delete from yrc_gwe_visit where vin like 'WF0TEST%' or repair_visit_id in (41891, "
                                 "41892)"));
        serverSql(QStringLiteral("delete from yrc_gwe_recall_item where code = 'TESTITEM'"));
        // Removes what the code tests add, also when a test stops before its own delete.
        serverSql(QStringLiteral("delete from yrc_gwe_code where code_id = 41899 or code = 'ZZ998'"));
        serverSql(QStringLiteral("delete from yrc_gwe_interval where interval_name = 'Teszt időszak'"));
        ChooserSessionTest::TearDown();
    }
    // Writes a field of the current row, so callers put the dataset into Append or Edit first and
    // finish with Post.
    static void set(TZRpcClientDBDataset &d, const char *field, const QVariant &value)
    {
        d.FieldByName(QString::fromLatin1(field))->SetValue(value);
    }
    static QVariant get(TZRpcClientDBDataset &d, const char *field)
    {
        return d.FieldByName(QString::fromLatin1(field))->Value();
    }
    // Tells only that the call threw something derived from std::exception, not why. Tests
    // therefore pair a refusal with a similar call that succeeds or with a check of the data left
    // behind.
    static bool fails(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const std::exception &) {
            return true;
        }
        return false;
    }
};

TEST_F(ImpGweDataModule, BaseDataAreLoadedOncePerSession)
{
    TIMP_GWEDM *dm = EnsureImpGweDataModule();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(TYRC_Data_Mod::Instance()->brand_id, 1);
    // The count is kept as the reference for the two comparisons after a row is added behind the
    // module's back.
    const int programs = dm->mem_program_code.RecordCount();
    EXPECT_GT(programs, 0);
    EXPECT_GT(dm->mem_recall_code.RecordCount(), 0);
    EXPECT_GT(dm->mem_ccc_code.RecordCount(), 0);
    EXPECT_GT(dm->mem_mechanician.RecordCount(), 0);
    // A dealer gets only the own dealer row with its prices.
    ASSERT_EQ(dm->mem_dealer.RecordCount(), 1);
    EXPECT_EQ(get(dm->mem_dealer, "ref_Cus_id").toInt(), 7301);
    EXPECT_DOUBLE_EQ(get(dm->mem_dealer, "labour_price").toDouble(), 40);
    serverSql(QStringLiteral("insert into yrc_gwe_code values (41899, 1, 'ZZ999', 'Teszt', 'Teszt program', null)"));
    // The same pointer and an unchanged count show that a second call does not load again,
    // although the server now has one more program code.
    EXPECT_EQ(EnsureImpGweDataModule(), dm);
    EXPECT_EQ(dm->mem_program_code.RecordCount(), programs);
    // After the drop dm must not be used any more; the next line fetches the new module, which
    // sees the added row.
    DropImpGweDataModule();
    EXPECT_EQ(EnsureImpGweDataModule()->mem_program_code.RecordCount(), programs + 1);
}

TEST_F(ImpGweDataModule, PartAndLabourLinesTakeTheirIdsAndTotalsAfterTheWrite)
{
    TIMP_GWEDM *dm = EnsureImpGweDataModule();
    // The repair has no part lines yet, so the line appended below is the only and current one
    // that the write works on.
    dm->ImpGweLoadItems(41893);
    TZRpcClientDBDataset &parts = dm->mem_parts_data;
    EXPECT_EQ(parts.RecordCount(), 0);
    parts.Append();
    set(parts, "PART_TYPE_IND", QStringLiteral("F"));
    set(parts, "PART_NUMBER_BASE", QStringLiteral("1738532"));
    set(parts, "PART_QUANTITY", 3);
    set(parts, "PART_PRICE", 2.5);
    set(parts, "PART_PRICE_IMP", 2);
    set(parts, "COST", 99);
    set(parts, "IMP_COST", 99);
    parts.Post();
    // The 99s posted as costs are deliberately wrong. After the write the line holds 3 * 2.5 = 7.5
    // and 3 * 2 = 6, so the totals come from the write and not from the client's values.
    dm->ImpGweWritePartLine(41893, QStringLiteral("42"));
    EXPECT_DOUBLE_EQ(get(parts, "COST").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(get(parts, "IMP_COST").toDouble(), 6);
    // The new id is put into the current row; it is kept to show that the second write hits the
    // same line.
    const int partId = get(parts, "PARTS_DATA_ID").toInt();
    EXPECT_GT(partId, 0);
    // Joining quantity and price into one text checks both server columns with a single query.
    EXPECT_EQ(serverValue(QStringLiteral("select part_quantity || '/' || part_price from yrc_gwe_part where "
                                         "parts_data_id = %1 and repair_detail_id = 41893")
                              .arg(partId)),
              QStringLiteral("3/2.5"));

    TZRpcClientDBDataset &labour = dm->mem_labour_data;
    labour.Append();
    set(labour, "LABOUR_TYPE", QStringLiteral("E"));
    set(labour, "SCHEDULED_LABOUR_CODE", QStringLiteral("123456789FO"));
    set(labour, "LABOUR_HOURS", 1.5);
    set(labour, "LABOUR_RATE", 40);
    set(labour, "LABOUR_RATE_IMP", 36.333);
    set(labour, "TECHNICIAN_ID", 41833);
    labour.Post();
    dm->ImpGweWriteLabourLine(41893);
    EXPECT_GT(get(labour, "LABOUR_DATA_ID").toInt(), 0);
    EXPECT_DOUBLE_EQ(get(labour, "COST").toDouble(), 60);
    // 1.5 * 36.333 is 54.4995, so the expected 54.5 also shows that the total is rounded.
    EXPECT_DOUBLE_EQ(get(labour, "IMP_COST").toDouble(), 54.5);

    // A second write of the same line changes it, no new line.
    parts.Edit();
    set(parts, "PART_QUANTITY", 4);
    parts.Post();
    // With its id already set, the line is updated: the total becomes 4 * 2.5 = 10 and the server
    // still counts one line.
    dm->ImpGweWritePartLine(41893, QString());
    EXPECT_EQ(get(parts, "PARTS_DATA_ID").toInt(), partId);
    EXPECT_DOUBLE_EQ(get(parts, "COST").toDouble(), 10);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_gwe_part where repair_detail_id = 41893")),
              QStringLiteral("1"));
}

TEST_F(ImpGweDataModule, FirstSaveOfANewClaimTakesBackBothIds)
{
    TIMP_GWEDM *dm = EnsureImpGweDataModule();
    // Zero ids stand for a new claim: the datasets come back without rows but with their fields,
    // which the values set below need.
    dm->ImpGweLoadVisit(0, 0);
    EXPECT_EQ(dm->mem_visit_data.RecordCount(), 0);
    EXPECT_EQ(dm->mem_repairs.RecordCount(), 0);
    ASSERT_NE(dm->mem_visit_data.FindField(QStringLiteral("VIN")), nullptr);
    TZRpcClientDBDataset &v = dm->mem_visit_data;
    v.Append();
    set(v, "SITE_ID", 11);
    set(v, "VIN", QStringLiteral("WF0TEST0000041890"));
    set(v, "REPAIR_DATE", QDateTime(QDate(2026, 12, 2), QTime()));
    set(v, "OPEN_DATE", QDateTime(QDate(2026, 12, 1), QTime()));
    set(v, "REPAIR_ORDER_NUMBER", QStringLiteral("418901"));
    set(v, "REPAIR_NUMBER", 1);
    set(v, "RECORD_TYPE_IND", QStringLiteral("04"));
    set(v, "CARTYPE_ID", 41842);
    v.Post();
    // Both ids go in as 0 and are filled by the write.
    int visit = 0, repair = 0;
    dm->ImpGweWriteVisit(visit, repair, 7301, 40, 36, false);
    EXPECT_GT(visit, 0);
    EXPECT_GT(repair, 0);
    // The first save also adds the new repair to the list, without another load.
    ASSERT_EQ(dm->mem_repairs.RecordCount(), 1);
    EXPECT_EQ(get(dm->mem_repairs, "REPAIR_DETAIL_ID").toInt(), repair);
    // Reads the order number from the repair and the date and car type from the visit, so one
    // query shows that both rows were written and joined.
    EXPECT_EQ(serverValue(QStringLiteral("select r.repair_order_number || '/' || date(v.repair_date) || '/' || "
                                         "v.cartype_id from yrc_gwe_visit v join yrc_gwe_repair r on "
                                         "r.repair_visit_id = v.repair_visit_id where r.repair_detail_id = %1")
                              .arg(repair)),
              QStringLiteral("418901/2026-12-02/41842"));

    // A later save keeps the ids and renumbers the repair in the list only.
    v.Edit();
    set(v, "REPAIR_NUMBER", 3);
    v.Post();
    // The write takes the ids by reference, so copies are needed to see that a later save leaves
    // them alone.
    const int savedVisit = visit, savedRepair = repair;
    dm->ImpGweWriteVisit(visit, repair, 7301, 40, 36, false);
    EXPECT_EQ(visit, savedVisit);
    EXPECT_EQ(repair, savedRepair);
    ASSERT_EQ(dm->mem_repairs.RecordCount(), 1);
    EXPECT_EQ(get(dm->mem_repairs, "REPAIR_NUMBER").toInt(), 3);
    // The repair order number is now used on another visit than this one.
    EXPECT_EQ(dm->ImpGweCheckBeforeSave(0, 0, QStringLiteral("418901")), 2);
    // Checked with its own ids, the same order number gives 1 and not 2, so a claim does not clash
    // with itself.
    EXPECT_EQ(dm->ImpGweCheckBeforeSave(visit, repair, QStringLiteral("418901")), 1);
}

// An unknown key is an ordinary answer here, given as false or an empty text and not as an
// exception.
TEST_F(ImpGweDataModule, LookupsAnswerFalseForWhatTheImporterDoesNotKnow)
{
    TIMP_GWEDM *dm = EnsureImpGweDataModule();
    TIMP_GWEDM::TPartData part;
    EXPECT_TRUE(dm->ImpGweGetPartData(QStringLiteral("1738532"), 7301, part));
    // The look-up returns two prices for the dealer, and they differ, so swapping them would show.
    EXPECT_DOUBLE_EQ(part.dealerPrice, 25.5);
    EXPECT_DOUBLE_EQ(part.purchasePrice, 20);
    EXPECT_FALSE(dm->ImpGweGetPartData(QStringLiteral("0000000"), 7301, part));
    QString name;
    double hours = 0;
    EXPECT_TRUE(dm->ImpGweGetLabourData(QStringLiteral("123456789"), 41842, name, hours));
    EXPECT_DOUBLE_EQ(hours, 2.8);
    // The labour code is the one just found; only the car type differs, so the answer depends on
    // both.
    EXPECT_FALSE(dm->ImpGweGetLabourData(QStringLiteral("123456789"), 41843, name, hours));
    EXPECT_EQ(dm->ImpGweMechanicName(41833), QStringLiteral("Szabó István"));
    EXPECT_EQ(dm->ImpGweMechanicName(-5), QString());
}

// Walks one repair through its states: the dealer may move 41893 from 0 to 2 but not to 3, and
// after that only the administrator moves it on.
TEST_F(ImpGweDataModule, DealerReachesOnlyOwnClaimsAndMovesThemOnlyToTheImporter)
{
    TIMP_GWEDM *dm = EnsureImpGweDataModule();
    // Loads an own repair and adds a line in the client only. It serves as a marker: a refused
    // load that emptied the list first would lose it.
    dm->ImpGweLoadItems(41893);
    dm->mem_parts_data.Append();
    set(dm->mem_parts_data, "PART_NUMBER_BASE", QStringLiteral("X"));
    dm->mem_parts_data.Post();
    // Another dealer's repair: refused, and the lines shown stay.
    EXPECT_TRUE(fails([&] { dm->ImpGweLoadItems(41894); }));
    EXPECT_EQ(dm->mem_parts_data.RecordCount(), 1);
    // The line id exists but belongs to repair 41894, so the refusal is about the owner and not
    // about a missing line.
    EXPECT_TRUE(fails([&] { dm->ImpGweDeleteLine(QStringLiteral("P"), 41895); }));
    EXPECT_TRUE(fails([&] { dm->ImpGweSetRepairStatus(41893, 3); }));
    dm->ImpGweSetRepairStatus(41893, 2);
    EXPECT_EQ(serverValue(QStringLiteral("select repair_status_id from yrc_gwe_repair where repair_detail_id = 41893")),
              QStringLiteral("2"));
    // Sent on, the dealer changes nothing more; the administrator moves it on.
    EXPECT_TRUE(fails([&] { dm->ImpGweDeleteRepair(41893); }));
    // Taking the claim back is refused as well, so for the dealer the step to 2 is final.
    EXPECT_TRUE(fails([&] { dm->ImpGweSetRepairStatus(41893, 1); }));
    // The flag changes during the session without a new login, and the next call already follows
    // it.
    serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = 'y' where usr_id = 1"));
    dm->ImpGweSetRepairStatus(41893, 3);
    // Status 4 is refused even for the administrator, and the query below shows that the refused
    // call left 3 in place.
    EXPECT_TRUE(fails([&] { dm->ImpGweSetRepairStatus(41893, 4); }));
    EXPECT_EQ(serverValue(QStringLiteral("select repair_status_id from yrc_gwe_repair where repair_detail_id = 41893")),
              QStringLiteral("3"));
}

TEST_F(ImpGweDataModule, OnlyTheAdministratorChangesCodesCampaignItemsAndIntervals)
{
    TIMP_GWEDM *dm = EnsureImpGweDataModule();
    // The same kind and code are accepted once the flag is set, so the refusal comes from the
    // missing right and not from the values.
    EXPECT_TRUE(fails([&] { dm->ImpGweInsertCode(QStringLiteral("Teszt"), 7, QStringLiteral("ZZ998"), QString()); }));
    serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = 'y' where usr_id = 1"));
    dm->ImpGweInsertCode(QStringLiteral("Teszt költség"), 7, QStringLiteral("ZZ998"), QString());
    // The insert hands back no id, so it is read from the server; the update and the delete below
    // need it.
    const QString id = serverValue(QStringLiteral("select code_id from yrc_gwe_code where code = 'ZZ998' and kind = 7"));
    // An empty text would turn into id 0 in the calls below, so the test stops here.
    ASSERT_FALSE(id.isEmpty());
    dm->ImpGweUpdateCode(id.toInt(), QStringLiteral("Módosított"), 7, QStringLiteral("ZZ998"), QString());
    EXPECT_EQ(serverValue(QStringLiteral("select name from yrc_gwe_code where code_id = %1").arg(id)),
              QStringLiteral("Módosított"));
    dm->ImpGweInsertRecallItem(41811, QStringLiteral("L"), QStringLiteral("TESTITEM"), 2);
    // Only the type letter and the quantity differ from the accepted item: L is taken, X is not.
    EXPECT_TRUE(fails([&] { dm->ImpGweInsertRecallItem(41811, QStringLiteral("X"), QStringLiteral("TESTITEM"), 1); }));
    TZRpcClientDBDataset items;
    dm->ImpGweLoadRecallItems(41811, items);
    int found = 0;
    // The campaign may hold other items, so only the test's own code is counted. One match means
    // that the accepted item was stored and the refused one left nothing.
    for (int r = 0; r < items.RecordCount(); ++r)
        if (items.ValueAt(r, items.FindField(QStringLiteral("CODE"))).toString() == QLatin1String("TESTITEM"))
            ++found;
    EXPECT_EQ(found, 1);
    const QDate from = qiro::ClockNow().date();
    // Id 0 writes a new interval, which is then looked up by its name.
    dm->ImpGweWriteInterval(0, QStringLiteral("Teszt időszak"), from, from.addDays(30));
    EXPECT_EQ(serverValue(QStringLiteral("select date(interval_to) from yrc_gwe_interval where interval_name = "
                                         "'Teszt időszak'")),
              from.addDays(30).toString(Qt::ISODate));
    dm->ImpGweDeleteCode(id.toInt());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_gwe_code where code = 'ZZ998'")), QStringLiteral("0"));
}

} // namespace
