// The partner card's club membership page against the reference server: hidden where
// the server offers no club interface; where it does, the page is there, filled by the
// membership's layout with its sample values and its dates counted from the day.

#include "../partners/partnerregisterfixture.h"

#include "base/clock.h"
#include "crm/crmmodule.h"
#include "qtwait.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {

// Opens the partner card of one seeded person twice, under a server set up without the club
// interface and then with it, and checks the tab and the page behind it. The interface row is
// written before each login, so the card is built by a session that starts with that setting. Date
// clock and window are state shared through the fixture: the clock is fixed before a card opens
// and put back last. The page is read as a user sees it, by finding each caption and taking the
// editor beside it.
class CardClubMembershipTest : public PartnerRegisterTest
{
protected:
    void SetUp() override
    {
        PartnerRegisterTest::SetUp();
        RegisterCrmModule();
        previousClock = qiro::SetDateClock([] { return QDateTime(QDate(2025, 6, 15), QTime(9, 0)); });
    }
    void TearDown() override
    {
        // The base class tears down first, so whatever it still closes sees the fixed day; the
        // real clock returns afterwards and does not leak into other tests.
        PartnerRegisterTest::TearDown();
        qiro::SetDateClock(previousClock);
    }

    // Kovács Péter's card, shown.
    TfrmCustomer *openKovacs()
    {
        TfrmCustomer *w = open();
        qiro::test::typeText(w->e_search_full_name, QStringLiteral("kovacs p"));
        qiro::test::pressKey(w->e_search_full_name, Qt::Key_Return);
        focusRow(QStringLiteral("Kovács Péter"));
        qiro::test::pressKey(w->tvSearch, Qt::Key_Return);
        // A non-fatal check, since gtest's ASSERT macros need a function returning void; the card
        // is returned even when this fails, with the collected messages printed.
        EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data) << dialogs.messages().join(u'|').toStdString();
        return w;
    }

    // The text beside the label of that caption on the page.
    static QString fieldText(QWidget *page, const QString &caption)
    {
        for (QLabel *label : page->findChildren<QLabel *>())
            if (label->text() == caption) {
                QWidget *buddy = nullptr;
                auto *grid = qobject_cast<QGridLayout *>(label->parentWidget()->layout());
                if (!grid)
                    return QStringLiteral("<no grid>");
                int row = 0, column = 0, rs = 0, cs = 0;
                grid->getItemPosition(grid->indexOf(label), &row, &column, &rs, &cs);
                // The editor is expected one grid cell to the right of its caption. An empty cell
                // leaves buddy null, both casts then fail, and the bracketed text returned names
                // the step that went wrong.
                if (QLayoutItem *item = grid->itemAtPosition(row, column + 1))
                    buddy = item->widget();
                if (auto *date = qobject_cast<QDateEdit *>(buddy))
                    return date->date().toString(Qt::ISODate);
                if (auto *edit = qobject_cast<QLineEdit *>(buddy))
                    return edit->text();
                return QStringLiteral("<no editor>");
            }
        return QStringLiteral("<no label>");
    }

    qiro::DateClock previousClock;
};

} // namespace

TEST_F(CardClubMembershipTest, ThePageIsThereOnlyWithTheClubInterface)
{
    serverSql(QStringLiteral("delete from installed_interface where name = 'MotorligaInterface'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    {
        TfrmCustomer *w = openKovacs();
        ASSERT_NE(w->ts_motorliga_tag, nullptr);
        EXPECT_FALSE(w->pc_others->isTabVisible(w->pc_others->indexOf(w->ts_motorliga_tag)));
        // The first card is destroyed before the next login, and the inner scope keeps its pointer
        // from being used afterwards.
        window.reset();
    }

    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('MotorligaInterface', "
                             "'send_customer')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmCustomer *w = openKovacs();
    const int tab = w->pc_others->indexOf(w->ts_motorliga_tag);
    ASSERT_GE(tab, 0);
    ASSERT_TRUE(w->pc_others->isTabVisible(tab));
    EXPECT_EQ(w->pc_others->tabText(tab), QStringLiteral("Motorliga tagság"));
    QTabBar *bar = w->pc_others->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
    QIRO_WAIT_TRUE(w->ts_motorliga_tag->isVisible(), 5000);

    // The membership's layout fills the page.
    auto *frame = w->ts_motorliga_tag->findChild<QWidget *>(QStringLiteral("motorliga_tag_frm"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), w->ts_motorliga_tag->rect());
    // With the clock at 2025-06-15 the dates are offsets in days: 350 back gives 2024-06-30, 150
    // ahead gives 2025-11-12 and 3650 back gives 2015-06-18. The last is three days off ten full
    // years because of three leap days.
    const struct
    {
        const char *caption, *text;
    } fields[] = {{"Tagi azonosító", "Tag 123456"},
                  {"Tagsági kategória", "Komfort tagság"},
                  {"Tagi státusz", "Aktív"},
                  {"Árlista", "Nyugdíjas"},
                  {"Fizetés módja", "Díjlehívás"},
                  {"Rendszám", "ABC123"},
                  {"Régi tagi azonosító", "Régi 65432"},
                  {"Neme", "Férfi"},
                  {"Érvényesség kezdete", "2024-06-30"},
                  {"Érvényesség vége", "2025-11-12"},
                  {"Születési dátum", "2015-06-18"}};
    for (const auto &f : fields)
        EXPECT_EQ(fieldText(frame, QString::fromUtf8(f.caption)), QString::fromUtf8(f.text)) << f.caption;
}
