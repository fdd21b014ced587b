// Rights checks and record locks against the reference server: what the client shows
// and what the server refuses on its own.

#include "shellfixture.h"

#include "formatscope.h"
#include "shell/recordlock.h"
#include "shell/shareddatamod.h"

#include <functional>
#include <stdexcept>

using shelltest::ShellServerTest;

namespace {

TEST_F(ShellServerTest, CheckRightAnswersFromTheListAndNamesTheMissingRight)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    EXPECT_TRUE(dm.CheckRight(QStringLiteral("inv_edit")));
    EXPECT_TRUE(dm.CheckRight(QStringLiteral("PART_INF")));
    EXPECT_TRUE(dialogs.texts.isEmpty());

    const struct
    {
        const char *code;
        const char *named; // the description, or the code when the server has none
    } refused[] = {{"part_edit", "Alkatrész törzs szerkesztése"},
                   {"read_other_advbook", "Más munkafelvevő előjegyzéseinek megtekintése"},
                   // A name the register does not hold (every right the windows check is there).
                   {"right_not_in_the_register", "right_not_in_the_register"}};
    // The check of the data module and the plain right check with its message say the same.
    const std::function<bool(const QString &)> checks[] = {
        [&dm](const QString &code) { return dm.CheckRight(code); },
        [](const QString &code) { return HasRight(code, true); }};
    for (const auto &check : checks) {
        for (const auto &c : refused) {
            dialogs.texts.clear();
            dialogs.types.clear();
            dialogs.captions.clear();
            EXPECT_FALSE(check(QString::fromLatin1(c.code))) << c.code;
            ASSERT_EQ(dialogs.texts.size(), 1) << c.code;
            EXPECT_EQ(
                dialogs.texts.first(),
                QStringLiteral("Nincsen jogosultsága a(z) \"%1\" művelethez!\nKérem értesítse az Ön cégének "
                               "rendszergazdáját!")
                    .arg(QString::fromUtf8(c.named)));
            EXPECT_EQ(dialogs.types.first(), mtError);
            EXPECT_EQ(dialogs.captions.first(), QStringLiteral("You have no right for this function"));
        }
    }
}

TEST_F(ShellServerTest, RecordRightsAreTheServersAnswerForTheSessionsUser)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const struct
    {
        int record;
        bool readOnly, granted;
    } cases[] = {{10, true, true}, {10, false, false}, {11, false, true}, {12, true, false}};
    for (const auto &c : cases) {
        dialogs.texts.clear();
        EXPECT_EQ(dm.CheckRecordRight(QStringLiteral("STOCK"), c.record, c.readOnly), c.granted) << c.record;
        EXPECT_EQ(dialogs.texts.size(), c.granted ? 0 : 1) << c.record;
        if (!c.granted) {
            EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("STOCK %1").arg(c.record)));
        }
    }
}

TEST_F(ShellServerTest, TheServerRefusesWhatTheUserHasNoRightFor)
{
    Tdata_mod &admin = login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(admin.LockRecord(QStringLiteral("PART"), 1, QStringLiteral("price change")));
    Tdata_mod &kissa = login(QStringLiteral("kissa"), QStringLiteral("secret"));

    // A forced unlock needs the right "unlock".
    dialogs.texts.clear();
    kissa.UnlockRecordGuid(QStringLiteral("PART"), QStringLiteral("1"), false, QStringLiteral("default"), true);
    ASSERT_EQ(dialogs.texts.size(), 1);
    // The server names the right as its register describes it, as the windows do.
    EXPECT_EQ(dialogs.texts.first().toStdString(),
              "Programmer Error : Nincsen jogosultsága a(z) \"Zárolások feloldása\" művelethez!");
    QString info, holder;
    QDateTime since;
    EXPECT_FALSE(kissa.TryLockRecord(QStringLiteral("PART"), QStringLiteral("1"), QStringLiteral("x"), info, holder, since));
    // A numeric parameter needs "system_params".
    double value = 100;
    EXPECT_THROW(kissa.ChangeSysParamNum(QStringLiteral("demo_counter"), value, 101), EZClientDBError);
    EXPECT_EQ(value, 100);
    // Profile entries of another user are neither written nor read.
    EXPECT_THROW(kissa.WriteUserProfileValue(QStringLiteral("S"), QStringLiteral("k"), 1, 0, 0, QVariant(), QVariant(),
                                             QStringLiteral("x"), QStringLiteral("S")),
                 EZClientDBError);
    EXPECT_THROW(kissa.ReadUserProfileValue(QStringLiteral("S"), QStringLiteral("k"), 3, 0), EZClientDBError);

    // The administrator holds "unlock": the forced unlock releases another user's lock.
    ASSERT_TRUE(kissa.LockRecord(QStringLiteral("PART"), 2, QStringLiteral("stock count")));
    dialogs.texts.clear();
    admin.UnlockRecordGuid(QStringLiteral("PART"), QStringLiteral("2"), false, QStringLiteral("default"), true);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_TRUE(admin.TryLockRecord(QStringLiteral("PART"), QStringLiteral("2"), QStringLiteral("y"), info, holder, since));
}

TEST_F(ShellServerTest, ASecondSessionSeesTheLockUntilItIsReleased)
{
    Tdata_mod &first = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tdata_mod &second = login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    const QString longInfo = QString(300, u'i');
    ASSERT_TRUE(first.LockRecord(QStringLiteral("CUSTOMER"), 42, longInfo));
    EXPECT_TRUE(first.LockRecord(QStringLiteral("CUSTOMER"), 42, QStringLiteral("again"))); // its own lock

    QString info, holder;
    QDateTime since;
    EXPECT_FALSE(second.TryLockRecord(QStringLiteral("CUSTOMER"), QStringLiteral("42"), QStringLiteral("edit"), info,
                                      holder, since));
    EXPECT_EQ(holder, QStringLiteral("kissa"));
    EXPECT_EQ(info, QStringLiteral("again"));
    EXPECT_TRUE(since.isValid());
    EXPECT_TRUE(dialogs.texts.isEmpty());

    // No: the user gives up. The time reads in the program's format settings.
    {
        const qiro::test::HungarianFormatScope formats;
        dialogs.answers = {mrNo};
        EXPECT_FALSE(
            second.LockRecord(QStringLiteral("CUSTOMER"), 42, QStringLiteral("edit"), QStringLiteral("Partner")));
        ASSERT_EQ(dialogs.texts.size(), 1);
        EXPECT_EQ(dialogs.texts.first(),
                  QStringLiteral("Partner\nInfo: again\nLocked for kissa (from %1)\nTry again?")
                      .arg(since.toString(QStringLiteral("yyyy.MM.dd H:mm:ss"))));
    }

    // Another try after a refusal; then the holder releases the record and Yes gets it.
    dialogs.texts.clear();
    dialogs.answers = {mrYes, mrYes};
    int asked = 0;
    dialogs.beforeAnswer = [&](const QString &) {
        if (++asked == 2) {
            // Both of its grants end: the record is free only after the second.
            first.UnlockRecord(QStringLiteral("CUSTOMER"), 42);
            first.UnlockRecord(QStringLiteral("CUSTOMER"), 42);
        }
    };
    EXPECT_TRUE(second.LockRecord(QStringLiteral("CUSTOMER"), 42, QStringLiteral("edit")));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("The record is locked by another user!\n")));
    dialogs.beforeAnswer = nullptr;

    // Now the first session is the one refused, and it cannot release the second's lock.
    EXPECT_FALSE(first.TryLockRecord(QStringLiteral("CUSTOMER"), QStringLiteral("42"), QStringLiteral("x"), info,
                                     holder, since));
    EXPECT_EQ(holder, QStringLiteral("nagyb"));
    dialogs.texts.clear();
    first.UnlockRecordGuid(QStringLiteral("CUSTOMER"), QStringLiteral("42"), true);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    first.UnlockRecordGuid(QStringLiteral("CUSTOMER"), QStringLiteral("42"));
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Programmer Error : The record is locked by another user!")});
    EXPECT_FALSE(first.TryLockRecord(QStringLiteral("CUSTOMER"), QStringLiteral("42"), QStringLiteral("x"), info,
                                     holder, since));
}

TEST_F(ShellServerTest, LockInformationIsRequiredAndCutTo255Characters)
{
    Tdata_mod &first = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tdata_mod &second = login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    methodsSinceLastLook();
    EXPECT_FALSE(first.LockRecord(QStringLiteral("CUSTOMER"), 7, QStringLiteral("   ")));
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral("Programmer Error : Must be NOT EMPTY infostring in lock_record_guid!!\n(CUSTOMER-7)")});
    EXPECT_TRUE(methodsSinceLastLook().isEmpty());

    ASSERT_TRUE(first.LockRecord(QStringLiteral("CUSTOMER"), 0, QStringLiteral("  ") + QString(300, u'x')));
    QString info, holder;
    QDateTime since;
    EXPECT_FALSE(second.TryLockRecord(QStringLiteral("CUSTOMER"), QStringLiteral("0"), QStringLiteral("y"), info,
                                      holder, since));
    EXPECT_EQ(info, QString(255, u'x'));
}

TEST_F(ShellServerTest, ALockCallThatFailsNeverGrantsTheLock)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QString info, holder;
    QDateTime since;
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-00054: resource busy"), 54);
    EXPECT_FALSE(dm.TryLockRecord(QStringLiteral("CUSTOMER"), QStringLiteral("9"), QStringLiteral("x"), info, holder,
                                  since, true));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-00054: resource busy"), 54);
    EXPECT_FALSE(dm.TryLockRecord(QStringLiteral("CUSTOMER"), QStringLiteral("9"), QStringLiteral("x"), info, holder,
                                  since));
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Programmer Error : ORA-00054: resource busy")});
}

// A record without a key cannot be locked: one message says so, nothing is asked again
// and nothing reaches the server's locks.
TEST_F(ShellServerTest, ARecordWithoutAKeyIsRefusedOnceWithoutAskingToTryAgain)
{
    Tdata_mod &dm = login(QStringLiteral("admin"), QStringLiteral("admin"));
    dialogs.texts.clear();
    dialogs.answers = {mrYes, mrYes, mrYes, mrNo};
    EXPECT_FALSE(dm.LockRecordGuid(QStringLiteral("CAR"), QString(), QStringLiteral("SPT-941"),
                                   QStringLiteral("A jármű foglalt !")));
    ASSERT_EQ(dialogs.texts.size(), 1) << dialogs.texts.join(u'|').toStdString();
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("A jármű foglalt !"))) << dialogs.texts.first().toStdString();
    EXPECT_FALSE(dialogs.texts.first().contains(QStringLiteral("Try again"))) << dialogs.texts.first().toStdString();
    EXPECT_FALSE(dialogs.texts.first().contains(QStringLiteral("Programmer"))) << dialogs.texts.first().toStdString();
    QString info, holder;
    QDateTime since;
    EXPECT_TRUE(dm.TryLockRecord(QStringLiteral("CAR"), QStringLiteral("7E1C0A52-0000-4000-8000-000000009401"),
                                 QStringLiteral("SPT-941"), info, holder, since));
}

// Two holders of one login (two windows, or a window and its save helper) share the
// server's one lock: it is taken by the first and given back by the last, so that one
// holder's unlock never opens the record to another user while the other still edits.
TEST_F(ShellServerTest, OneLoginsHoldersShareItsLockUntilTheLastLetsGo)
{
    Tdata_mod &first = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tdata_mod &second = login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    const QString table = QStringLiteral("PARTS_ORDER");
    QString info, holder;
    QDateTime since;
    const auto secondGetsIt = [&] {
        const bool got = second.TryLockRecord(table, QStringLiteral("77"), QStringLiteral("edit"), info, holder, since);
        if (got)
            second.UnlockRecord(table, 77);
        return got;
    };

    ASSERT_TRUE(first.LockRecord(table, 77, QStringLiteral("window")));
    {
        // The save helper's lock inside the window's: its end leaves the window's in place.
        TRecordLock helper(table, 77, QStringLiteral("save"), QString(), &first);
        ASSERT_TRUE(helper.Locked());
        EXPECT_EQ(first.RecordLockCount(table, QStringLiteral("77")), 2);
    }
    EXPECT_EQ(first.RecordLockCount(table, QStringLiteral("77")), 1);
    EXPECT_FALSE(secondGetsIt());
    EXPECT_EQ(holder, QStringLiteral("kissa"));

    // Two windows: the first one's unlock reaches nobody but its own count.
    ASSERT_TRUE(first.LockRecord(table, 77, QStringLiteral("second window")));
    methodsSinceLastLook();
    first.UnlockRecord(table, 77);
    EXPECT_FALSE(methodsSinceLastLook().contains(QStringLiteral("ClientSupportInterface.unlock_record")));
    EXPECT_FALSE(secondGetsIt());
    first.UnlockRecord(table, 77);
    EXPECT_EQ(first.RecordLockCount(table, QStringLiteral("77")), 0);
    EXPECT_TRUE(secondGetsIt());
    // An unlock too many still goes to the server, which has nothing left to free.
    first.UnlockRecord(table, 77);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();

    // The key, the back end and the session a lock went to are apart: one's count is not
    // another's.
    ASSERT_TRUE(first.LockRecord(table, 78, QStringLiteral("other record")));
    ASSERT_TRUE(first.LockRecord(table, 77, QStringLiteral("other back end"), QString(), QStringLiteral("archive")));
    ASSERT_TRUE(first.LockRecord(table, 77, QStringLiteral("window")));
    first.UnlockRecord(table, 78);
    first.UnlockRecord(table, 77, QStringLiteral("archive"));
    EXPECT_FALSE(secondGetsIt());
    first.UnlockRecord(table, 77);
    EXPECT_TRUE(secondGetsIt());

    // A forced unlock frees the record whatever the count; a refusal leaves no count behind.
    ASSERT_TRUE(first.LockRecord(table, 77, QStringLiteral("window")));
    ASSERT_TRUE(first.LockRecord(table, 77, QStringLiteral("window")));
    first.UnlockRecordGuid(table, QStringLiteral("77"), false, QStringLiteral("default"), true);
    EXPECT_EQ(first.RecordLockCount(table, QStringLiteral("77")), 0);
    ASSERT_TRUE(second.TryLockRecord(table, QStringLiteral("77"), QStringLiteral("edit"), info, holder, since));
    EXPECT_FALSE(first.TryLockRecord(table, QStringLiteral("77"), QStringLiteral("x"), info, holder, since));
    EXPECT_EQ(first.RecordLockCount(table, QStringLiteral("77")), 0);
    second.UnlockRecord(table, 77);
}

} // namespace

namespace {

TEST_F(ShellServerTest, ARecordLockEndsWhenAnExceptionLeavesItsScope)
{
    Tdata_mod &first = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tdata_mod &second = login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    QString info, holder;
    QDateTime since;
    methodsSinceLastLook();
    try {
        TRecordLock lock(QStringLiteral("WORKFORM"), 9501, QStringLiteral("MUN/2024/1"), QString(), &first);
        ASSERT_TRUE(lock.Locked());
        EXPECT_FALSE(second.TryLockRecord(QStringLiteral("WORKFORM"), QStringLiteral("9501"), QStringLiteral("edit"),
                                          info, holder, since));
        EXPECT_EQ(holder, QStringLiteral("kissa"));
        throw std::runtime_error("the save failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_TRUE(methodsSinceLastLook().contains(QStringLiteral("ClientSupportInterface.unlock_record")));
    EXPECT_TRUE(second.TryLockRecord(QStringLiteral("WORKFORM"), QStringLiteral("9501"), QStringLiteral("edit"), info,
                                     holder, since));
    EXPECT_TRUE(dialogs.texts.isEmpty());

    // A lock that was refused is not released by the scope that asked for it.
    dialogs.answers = {mrNo};
    methodsSinceLastLook();
    {
        TRecordLock refused(QStringLiteral("WORKFORM"), 9501, QStringLiteral("view"), QString(), &first);
        EXPECT_FALSE(refused.Locked());
    }
    EXPECT_FALSE(methodsSinceLastLook().contains(QStringLiteral("ClientSupportInterface.unlock_record")));
    EXPECT_FALSE(first.TryLockRecord(QStringLiteral("WORKFORM"), QStringLiteral("9501"), QStringLiteral("x"), info,
                                     holder, since));
    EXPECT_EQ(holder, QStringLiteral("nagyb"));
}

} // namespace

namespace {

// A save by a caller without a lock of its own holds the record for the save only; a
// record the program holds already (its editing window) keeps its lock; one another user
// holds is refused, naming the holder, and that user's lock stays.
TEST_F(ShellServerTest, ASaveLockHoldsAFreeRecordForTheSaveOnlyAndLeavesHeldOnesAsTheyAre)
{
    Tdata_mod &first = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tdata_mod &second = login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    QString info, holder;
    QDateTime since;
    const auto secondGets = [&](const char *key) {
        const bool granted = second.TryLockRecord(QStringLiteral("CUSTOMER"), QString::fromLatin1(key),
                                                  QStringLiteral("edit"), info, holder, since, true);
        if (granted)
            second.UnlockRecordGuid(QStringLiteral("CUSTOMER"), QString::fromLatin1(key), true);
        return granted;
    };

    // A free record: held while the save runs, given back after.
    {
        const TSaveLock lock(QStringLiteral("CUSTOMER"), QStringLiteral("44"), QStringLiteral("Partner"), &first);
        EXPECT_FALSE(lock.Refused());
        EXPECT_FALSE(secondGets("44"));
        EXPECT_EQ(holder, QStringLiteral("kissa"));
    }
    EXPECT_TRUE(secondGets("44"));

    // The window's own lock: neither taken again nor given back by the save.
    ASSERT_TRUE(first.LockRecord(QStringLiteral("CUSTOMER"), 43, QStringLiteral("Partnerkarton")));
    EXPECT_TRUE(first.HoldsRecordLock(QStringLiteral("CUSTOMER"), QStringLiteral("43")));
    methodsSinceLastLook();
    {
        const TSaveLock lock(QStringLiteral("CUSTOMER"), QStringLiteral("43"), QStringLiteral("Partner"), &first);
        EXPECT_FALSE(lock.Refused());
    }
    const QStringList calls = methodsSinceLastLook();
    EXPECT_FALSE(calls.contains(QStringLiteral("ClientSupportInterface.lock_record"))) << calls.join(u' ').toStdString();
    EXPECT_FALSE(calls.contains(QStringLiteral("ClientSupportInterface.unlock_record")));
    EXPECT_FALSE(secondGets("43"));
    first.UnlockRecord(QStringLiteral("CUSTOMER"), 43);
    EXPECT_FALSE(first.HoldsRecordLock(QStringLiteral("CUSTOMER"), QStringLiteral("43")));

    // Another user's record: refused and said so once; the holder keeps it.
    ASSERT_TRUE(second.LockRecord(QStringLiteral("CUSTOMER"), 45, QStringLiteral("Partnerkarton")));
    dialogs.texts.clear();
    {
        const TSaveLock lock(QStringLiteral("CUSTOMER"), QStringLiteral("45"), QStringLiteral("Partner"), &first);
        EXPECT_TRUE(lock.Refused());
    }
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().contains(QLatin1String("nagyb"))) << dialogs.texts.first().toStdString();
    EXPECT_FALSE(first.TryLockRecord(QStringLiteral("CUSTOMER"), QStringLiteral("45"), QStringLiteral("x"), info,
                                     holder, since, true));
    EXPECT_EQ(holder, QStringLiteral("nagyb"));
}

} // namespace
