// The record-lock list over the reference server: the locks other sessions hold, released
// by the administrator with one confirmation, after which the record can be locked again;
// a user without the right to release them is refused by the server.

#include "chooserfixture.h"

#include "admin/adminmodule.h"
#include "admin/unlockform.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"

using namespace choosertest;

namespace {

class UnlockFormTest : public ChooserSessionTest
{
protected:
    // A session of the user that takes a lock and keeps it (the program that was killed).
    std::unique_ptr<qiro::test::RpcTestClient> holder(const QString &user, const QString &password)
    {
        auto client = std::make_unique<qiro::test::RpcTestClient>(server.port());
        EXPECT_TRUE(client->login(user, password));
        return client;
    }
    static QJsonObject lock(qiro::test::RpcTestClient &client, const QString &table, const QString &record,
                            const QString &info)
    {
        return client.call(QStringLiteral("ClientSupportInterface.lock_record"),
                           {QJsonObject{{QStringLiteral("tablename"), table},
                                        {QStringLiteral("record_id"), record},
                                        {QStringLiteral("info"), info}}});
    }
    static int lockCode(const QJsonObject &reply)
    {
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("oRET_CODE")).toInt(-1);
    }
    QStringList column(Tunlockfrm &w, const char *field)
    {
        QStringList out;
        const int c = w.tv->ColumnByFieldName(QString::fromLatin1(field))->Index();
        for (int row = 0; row < w.tv->RowCount(); ++row)
            out << w.tv->CellText(row, c);
        return out;
    }
    QString lockCount(const QString &table)
    {
        return serverValue(QStringLiteral("select count(*) from lock_table where table_name = '%1'").arg(table));
    }
    void clickRow(Tunlockfrm &w, int row, Qt::KeyboardModifiers modifiers = {}, bool twice = false)
    {
        const int c = w.tv->ColumnByFieldName(QStringLiteral("INFO"))->Index();
        const QPoint at = w.tv->visualRect(w.tv->model()->index(row, c)).center();
        QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, modifiers, at);
        if (twice)
            QTest::mouseDClick(w.tv->viewport(), Qt::LeftButton, modifiers, at);
    }
};

TEST_F(UnlockFormTest, ReleasesTheSelectedLocksOfAnotherSessionWithOneQuestion)
{
    auto killed = holder(QStringLiteral("kissa"), QStringLiteral("secret"));
    ASSERT_EQ(lockCode(lock(*killed, QStringLiteral("ULT_WORKFORM"), QStringLiteral("4711"),
                            QStringLiteral("Munkalap - 4711"))),
              0);
    ASSERT_EQ(lockCode(lock(*killed, QStringLiteral("ULT_NCAR"), QStringLiteral("{A1}"),
                            QStringLiteral("Üzletkártya - A1"))),
              0);
    ASSERT_EQ(lockCode(lock(*killed, QStringLiteral("ULT_UCAR"), QStringLiteral("9"), QStringLiteral("Használt - 9"))),
              0);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // While the lock is held, the administrator's own session cannot take it.
    auto other = holder(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_EQ(lockCode(lock(*other, QStringLiteral("ULT_WORKFORM"), QStringLiteral("4711"), QStringLiteral("x"))), 1);

    Tunlockfrm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Sorted by table name; the seeded locks of other tables may stand beside them.
    const QStringList infos = column(w, "INFO");
    const int workform = int(infos.indexOf(QStringLiteral("Munkalap - 4711")));
    const int deal = int(infos.indexOf(QStringLiteral("Üzletkártya - A1")));
    const int used = int(infos.indexOf(QStringLiteral("Használt - 9")));
    ASSERT_GE(workform, 0);
    ASSERT_GE(deal, 0);
    ASSERT_GE(used, 0);
    EXPECT_LT(deal, used);
    EXPECT_LT(used, workform);
    EXPECT_EQ(column(w, "TABLE_NAME").value(workform), QStringLiteral("ULT_WORKFORM"));
    EXPECT_EQ(column(w, "USERNAME").value(workform), serverValue(QStringLiteral(
                                                         "select username from lock_table where table_name = "
                                                         "'ULT_WORKFORM'")));
    EXPECT_FALSE(w.tv->ColumnByFieldName(QStringLiteral("RECORD_ID"))->Visible());
    EXPECT_TRUE(w.unlockbtn->isEnabled());

    // No: nothing is released.
    clickRow(w, workform);
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.unlockbtn, Qt::LeftButton);
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(dialogs.records().at(0).Message, QStringLiteral("Biztosan feloldja a kijelölt zárolásokat?"));
    EXPECT_EQ(lockCount(QStringLiteral("ULT_WORKFORM")), QStringLiteral("1"));

    // Two of the three chosen with the mouse, one question, both released.
    clickRow(w, workform);
    clickRow(w, deal, Qt::ControlModifier);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.unlockbtn, Qt::LeftButton);
    ASSERT_EQ(dialogs.records().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lockCount(QStringLiteral("ULT_WORKFORM")), QStringLiteral("0"));
    EXPECT_EQ(lockCount(QStringLiteral("ULT_NCAR")), QStringLiteral("0"));
    EXPECT_EQ(lockCount(QStringLiteral("ULT_UCAR")), QStringLiteral("1"));
    EXPECT_FALSE(column(w, "INFO").contains(QStringLiteral("Munkalap - 4711")));
    EXPECT_TRUE(column(w, "INFO").contains(QStringLiteral("Használt - 9")));
    // The freed record can be locked again.
    EXPECT_EQ(lockCode(lock(*other, QStringLiteral("ULT_WORKFORM"), QStringLiteral("4711"), QStringLiteral("x"))), 0);

    // A double click on a row releases it after the question.
    w.Reload();
    const int row = int(column(w, "INFO").indexOf(QStringLiteral("Használt - 9")));
    ASSERT_GE(row, 0);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    clickRow(w, row, {}, true);
    EXPECT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(lockCount(QStringLiteral("ULT_UCAR")), QStringLiteral("0"));
    // What reached the server: forced releases of exactly those records.
    const QList<QJsonArray> releases = paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.unlock_record"));
    for (const QJsonArray &p : releases)
        EXPECT_EQ(p.at(0).toObject().value(QStringLiteral("manual_force_unlock")).toString(), QStringLiteral("y"));
    const int forced = int(releases.size());
    EXPECT_EQ(forced, 3);
}

TEST_F(UnlockFormTest, AnEmptyListCannotReleaseAndAUserWithoutTheRightIsRefused)
{
    serverSql(QStringLiteral("delete from lock_table"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    {
        Tunlockfrm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.tv->RowCount(), 0);
        EXPECT_FALSE(w.unlockbtn->isEnabled());
    }

    auto killed = holder(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_EQ(lockCode(lock(*killed, QStringLiteral("ULT_DEAL"), QStringLiteral("7"), QStringLiteral("Ügylet - 7"))), 0);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // The menu's opener refuses her with the right's message; the server refuses her
    // forced release of another session's lock as well.
    RegisterAdminModule();
    dialogs.clear();
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_lockform"), {}, QStringLiteral("admin")));
    EXPECT_EQ(dialogs.records().size(), 1);
    dialogs.clear();
    dm->UnlockRecordGuid(QStringLiteral("ULT_DEAL"), QStringLiteral("7"), false, QStringLiteral("default"), true);
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_TRUE(dialogs.records().at(0).Message.startsWith(QStringLiteral("Programmer Error")))
        << dialogs.records().at(0).Message.toStdString();
    EXPECT_EQ(lockCount(QStringLiteral("ULT_DEAL")), QStringLiteral("1"));
}

} // namespace
