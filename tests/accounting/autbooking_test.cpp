// The automatic booking conditions against the reference server as the demo accountant,
// on titles this case seeds: each list shows its kind's and direction's titles checked by
// their flag, the select-all box, and "Rendben" writing every title of its own list only.

#include "accountingsession.h"

#include "accounting/ledger/autbooking.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QListWidget>

namespace {

// Each test starts from four titles seeded under ids 9701xx. shown() reads their check marks in
// one list of the open window and flags() reads their stored flags from the server. Comparing the
// two tells a box that was merely ticked from one that was saved.
class AutomaticBooking : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal assertion in the base SetUp() returns from that function alone, so the seeding
        // would otherwise go on without a working session.
        if (HasFatalFailure())
            return;
        serverSql(QStringLiteral("insert into k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, beki_tipus, "
                                 "aut_books_flag) values ('970101', 'Teszt bank kiadás', 'B', 'K', 'y'), ('970102', "
                                 "'Teszt bank díj', 'B', 'K', null), ('970103', 'Teszt bank bevétel', 'B', 'B', null), "
                                 "('970104', 'Teszt vegyes', 'E', null, 'y')"));
        takeSent();
    }
    // The case's titles of a list with their check marks.
    static QStringList shown(const Tfrm_aut_booking::TitleList &t)
    {
        QStringList out;
        for (int i = 0; i < t.list->count(); ++i) {
            // Titles with other ids are skipped, so the result does not depend on what else the
            // list holds.
            const QString id = t.list->item(i)->data(Qt::UserRole).toString();
            if (id.startsWith(QLatin1String("9701")))
                out << id + (t.list->item(i)->checkState() == Qt::Checked ? QStringLiteral("+") : QStringLiteral("-"));
        }
        return out;
    }
    QString flags()
    {
        // A null flag reads as "-", so the seeded state is "970101=y 970102=- 970103=- 970104=y".
        // The inner select sorts the rows before they are joined.
        return serverValue(QStringLiteral("select group_concat(k_jogc_id || '=' || nvl(aut_books_flag, '-'), ' ') from "
                                          "(select * from k_jogcimek where k_jogc_id like '9701%' order by k_jogc_id)"));
    }
};

TEST_F(AutomaticBooking, ListsByKindAndDirectionAndSavesOneListAtATime)
{
    bool ran = false;
    qiro::test::OnModal<Tfrm_aut_booking> window([&](Tfrm_aut_booking *w) {
        ran = true;
        ASSERT_EQ(w->lists.size(), 7);
        EXPECT_EQ(w->pages->currentIndex(), 2);
        const Tfrm_aut_booking::TitleList &bankOut = w->lists.at(4), &bankIn = w->lists.at(5), &misc = w->lists.at(6);
        EXPECT_EQ(shown(bankOut), (QStringList{QStringLiteral("970101+"), QStringLiteral("970102-")}));
        EXPECT_EQ(shown(bankIn), QStringList{QStringLiteral("970103-")});
        EXPECT_EQ(shown(misc), QStringList{QStringLiteral("970104+")});
        EXPECT_TRUE(shown(w->lists.at(0)).isEmpty());

        // Select all, then none: every title unchecked; saved, only this list is written.
        bankOut.all->click();
        EXPECT_EQ(shown(bankOut), (QStringList{QStringLiteral("970101+"), QStringLiteral("970102+")}));
        bankOut.all->click();
        EXPECT_EQ(shown(bankOut), (QStringList{QStringLiteral("970101-"), QStringLiteral("970102-")}));
        for (int i = 0; i < bankIn.list->count(); ++i)
            if (bankIn.list->item(i)->data(Qt::UserRole).toString() == u"970103")
                bankIn.list->item(i)->setCheckState(Qt::Checked);
        // Drops the calls recorded so far, so that the count below covers this one save.
        takeSent();
        QTest::mouseClick(bankOut.ok, Qt::LeftButton);
        // 970103 is ticked in its own list by now but still reads "-", because the other list's
        // button was pressed.
        EXPECT_EQ(flags(), QStringLiteral("970101=- 970102=- 970103=- 970104=y"));
        int writes = 0;
        for (const auto &s : takeSent())
            writes += s.method == u"acc_document.upd_booking" ? 1 : 0;
        // One write per title in the list, the unseeded and unchanged ones included.
        EXPECT_EQ(writes, bankOut.list->count());
        QTest::mouseClick(bankIn.ok, Qt::LeftButton);
        EXPECT_EQ(flags(), QStringLiteral("970101=- 970102=- 970103=y 970104=y"));
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_aut_booking"), {}, QStringLiteral("accounting"));
    // The checks above run inside the window's handler. If the window did not open, none of them
    // would run, and this line fails with the messages shown instead.
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

} // namespace
