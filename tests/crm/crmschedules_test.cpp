// The CRM data module's working hours, worker schedules, attendance and bay capacity
// against the reference server.

#include "../shell/crmfixture.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"

#include <QScopeGuard>

using shelltest::CrmServerSuite;

namespace {

// Checks how the CRM data module reads and writes opening hours, worker schedule entries, bay
// capacity and coded settings, by comparing its results with rows read straight from the server.
// Calls go through crm_Data_Mod() after a login, while serverSql prepares or restores the rows a
// case depends on. Several cases change shared settings, so they put them back themselves.
class CrmSchedules : public CrmServerSuite
{
protected:
    // Returns the first column of the row as text, so numbers are compared as strings: a count of
    // 2 is "2".
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }
};

TEST_F(CrmSchedules, WorkingHoursAreReadOncePerModule)
{
    // Times are stored as fractions of a day: 0.3125 * 24 = 7.5, which is 7:30, and 0.6875 * 24 =
    // 16.5, which is 16:30. They are set before the first load because later loads do not read
    // them.
    serverSql(QStringLiteral("update ncar_brand set starttime = 0.3125, endtime = 0.6875 where brand_id = 1"));
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    EXPECT_FALSE(crm->WorkDayStart.isValid());
    crm->LoadWorkingHours();
    EXPECT_EQ(crm->WorkDayStart.time(), QTime(7, 30));
    EXPECT_EQ(crm->WorkDayEnd.time(), QTime(16, 30));
    EXPECT_EQ(crm->WeekendStart.time(), QTime(8, 0));
    EXPECT_EQ(crm->WeekendEnd.time(), QTime(12, 0));
    // 0.625 would be 15:00, so a second read would show up as a changed weekend end instead of the
    // 12:00 already held.
    serverSql(QStringLiteral("update ncar_brand set endtime_weekend = 0.625 where brand_id = 1"));
    crm->LoadWorkingHours();
    EXPECT_EQ(crm->WeekendEnd.time(), QTime(12, 0)) << "not read again";
    // Puts the brand row back by hand: 0.5 is the 12:00 weekend end expected above.
    serverSql(QStringLiteral("update ncar_brand set endtime_weekend = 0.5, starttime = null, endtime = null "
                             "where brand_id = 1"));
}

TEST_F(CrmSchedules, ScheduleEntriesAreWrittenByTheirLetterAndReadByDay)
{
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    const QDate day(2026, 7, 6);
    const QString before = stored(QStringLiteral("select count(*) from worker_schedule"));
    // A recognisable value shows whether the call touched the guid. The unknown letter X must
    // leave both this text and the number of rows alone.
    QString guid = QStringLiteral("keep");
    crm->WriteWorkerSchedule(u'X', 11, 2, QStringLiteral("x"), QString(), QDateTime(day, QTime(8, 0)),
                             QDateTime(day, QTime(16, 0)), day, guid);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from worker_schedule")), before);
    EXPECT_EQ(guid, QStringLiteral("keep"));

    crm->WriteWorkerSchedule(u'I', 11, 2, QStringLiteral("Szabadság"), QString(), QDateTime(day, QTime(8, 0)),
                             QDateTime(day, QTime(16, 0)), day, guid);
    ASSERT_FALSE(guid.isEmpty());
    ASSERT_NE(guid, QStringLiteral("keep"));
    crm->WriteWorkerSchedule(u'U', 11, 3, QStringLiteral("Betegszabadság"), QString(), QDateTime(day, QTime(8, 0)),
                             QDateTime(day, QTime(16, 0)), day, guid);
    TZMemTable rows;
    crm->LoadWorkerScheduleOfDay(&rows, 11, day);
    // One row with type 3 proves that U changed the entry; a second insert would have given two
    // rows.
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.ValueAt(0, rows.FieldByName(QStringLiteral("type_id"))).toInt(), 3);

    // A business line's workers get an entry each.
    crm->WriteAttendanceGroups(QStringLiteral("2"), 4, QDateTime(day.addDays(1), QTime(9, 0)),
                               QDateTime(day.addDays(1), QTime(12, 0)));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from worker_schedule where type_id = 4 and w_start like "
                                    "'2026-07-07%'")),
              stored(QStringLiteral("select count(*) from cus_link where agazat_id = 2 and deleted is null")));
    TZRpcClientDBDataset items;
    methodsSinceLastLook();
    crm->LoadAttendanceItems(&items, QString(), QStringLiteral("yyyy.mm.dd"), 0, QDateTime(day, QTime(14, 25, 7)));
    EXPECT_GE(items.RecordCount(), 2);
    // The time of day reaches the server with the date.
    QString sent;
    // Keeps the date of the last matching request. Without a match the text stays empty and the
    // comparison fails.
    for (const auto &request : s_server->requests(true))
        if (request.method == QStringLiteral("TaskInterface.get_attandance_items"))
            sent = request.params.at(0).toObject().value(QStringLiteral("pdate")).toString();
    // In Qt formats MM is the month and mm the minutes, so the expected text is "2026.07.06
    // 14:25:07".
    EXPECT_EQ(sent, day.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 14:25:07"));
}

TEST_F(CrmSchedules, BayCapacityRowsWithoutAnEndAreNotStoredAndAnEmptySetRemovesTheRows)
{
    // The service bays are the workshop's settings, kept under their right.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'service_params')"));
    // Set up right after the insert, so the right is also removed when a failed ASSERT leaves the
    // test early.
    const auto revoke = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'service_params'")); });
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    TZMemTable rows;
    crm->LoadBayCapacity(&rows, 1, 0, 0);
    EXPECT_EQ(rows.RecordCount(), 2);

    TZMemTable edited;
    for (const char *name : {"FROM_TIME", "TO_TIME"})
        edited.FieldDefs().Add(QString::fromLatin1(name), ftFloat);
    for (const char *name : {"MON", "TUE", "WED", "THU", "FRY", "SAT", "SUN"})
        edited.FieldDefs().Add(QString::fromLatin1(name), ftInteger);
    edited.Open();
    // The values follow the field order: 0.3333333 is 8:00 and 0.5 is 12:00, then the seven days
    // from MON to SUN. Field and value order must be changed together.
    edited.AppendRecord({0.3333333, 0.5, 5, 5, 5, 5, 5, 1, 0});
    edited.AppendRecord({0.5, 0.0, 9, 9, 9, 9, 9, 9, 9}); // no end: left out
    // Added last but starting at 0.0, so it must come back as the first row.
    edited.AppendRecord({0.0, 0.25, 1, 0, 0, 0, 0, 0, 0});
    crm->SaveBayCapacity(&edited, 1, 0, 0);
    crm->LoadBayCapacity(&rows, 1, 0, 0);
    // Two of the three edited rows are stored. If saving added to the two rows loaded at the
    // start, there would be four.
    ASSERT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(rows.ValueAt(0, rows.FieldByName(QStringLiteral("TO_TIME"))).toDouble(), 0.25) << "ordered by start";
    EXPECT_EQ(rows.ValueAt(1, rows.FieldByName(QStringLiteral("FRY"))).toInt(), 5);

    // This table has no fields and is never opened, and saving it still clears the stored rows.
    TZMemTable empty;
    crm->SaveBayCapacity(&empty, 1, 0, 0);
    crm->LoadBayCapacity(&rows, 1, 0, 0);
    EXPECT_EQ(rows.RecordCount(), 0);
}

TEST_F(CrmSchedules, APlannersSettingIsStoredByItsCode)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    crm_Data_Mod()->WriteSystemParam(QStringLiteral("legacy_send_invoice_by_email"), QStringLiteral("F"), true, 0,
                                     QString(), 0);
    // True is stored as 'y'. The second write with false leaves null, which coalesce turns into
    // '-' below.
    EXPECT_EQ(stored(QStringLiteral("select flag from system_params where code = 'legacy_send_invoice_by_email'")),
              QStringLiteral("y"));
    crm_Data_Mod()->WriteSystemParam(QStringLiteral("legacy_send_invoice_by_email"), QStringLiteral("F"), false, 0,
                                     QString(), 0);
    EXPECT_EQ(stored(QStringLiteral("select coalesce(flag, '-') from system_params where code = "
                                    "'legacy_send_invoice_by_email'")),
              QStringLiteral("-"));
}

} // namespace
