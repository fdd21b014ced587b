// The mobility module's site settings and service edit against the reference server
// offscreen: the current site's settings shown, the same hours written for every day
// while hours by day are off, another site's settings replacing unsaved edits, the colour
// dialog's answer kept or not, a refused write keeping the window open; a new service of
// a category already served refused unwritten, an existing one changed without asking.

#include "chooserfixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/zdbctrls.h"
#include "framework/appevents.h"
#include "controls/znumedit.h"
#include "serviceadmin/registers/volmsettings.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimeEdit>

using choosertest::OnModal;

namespace {

// Tests of the mobility settings window and the service edit, run as the administrator over one
// settings row and one service that SetUp writes anew. Each test drives a window through its own
// controls and then reads the tables back through stored() or serverValue(), so a passing check
// concerns what the server holds and not just what a widget shows. The login has to come before
// site is read, and both the settings row and stored() are keyed by that site.
class VolmSettingsTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        site = dm->CurrentSiteId();
        // This suite's own settings of the session's site, with hours by day; none elsewhere.
        serverSql(QStringLiteral("delete from volm_default_settings"));
        // The hours are fractions of a day: 0.3125 × 24 = 7.5 is 7:30, 0.6875 is 16:30, 0.29166667
        // is 7:00 and 0.58333333 is 14:00. Of the hours by day just Monday's start and Friday's
        // end are filled; the others stay null, which the first test needs for its day without
        // hours.
        serverSql(QStringLiteral("insert into volm_default_settings (id, color_open_appointment, dtp_wt_start, "
                                 "dtp_wt_stop, time_employment, next_working_day, last_working_day, differens_day, "
                                 "monday_start, friday_stop) values (%1, 255, 0.3125, 0.6875, 30, 3, 45, 'y', "
                                 "0.29166667, 0.58333333)")
                      .arg(site));
        serverSql(QStringLiteral("delete from volm_mobilities"));
        // No column list is given, so the values follow the table's own order: category, title,
        // description, priority.
        serverSql(QStringLiteral("insert into volm_mobilities values ('CSERE', 'Csereautó', 'Teszt', 3)"));
    }
    // The argument goes into the select as it stands, so it may be one column or a whole
    // expression joined into one string. It must hold no place marker such as %1, because the
    // second arg() would fill that one instead of the id.
    QString stored(const QString &columns)
    {
        return serverValue(QStringLiteral("select %1 from volm_default_settings where id = %2").arg(columns).arg(site));
    }
    int site = 0;
};

TEST_F(VolmSettingsTest, TheSitesSettingsAreShownAndWithoutHoursByDayEveryDayGetsTheGeneralHours)
{
    Tdefault_settings_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.dbs_site->KeyValue().toInt(), site);
    EXPECT_EQ(w.dtp_wt_start->time(), QTime(7, 30));
    EXPECT_EQ(w.dtp_wt_stop->time(), QTime(16, 30));
    EXPECT_DOUBLE_EQ(w.time_employment->Value(), 30);
    EXPECT_DOUBLE_EQ(w.last_working_day->Value(), 45);
    EXPECT_EQ(w.color_open_appointment->Color(), QColor(255, 0, 0)) << "red is the lowest byte";
    EXPECT_TRUE(w.cb_differens_day->isChecked());
    EXPECT_TRUE(w.gb_days->isVisible());
    // Index 0 is Monday and 4 is Friday, the two days whose hours SetUp stored; index 1 is
    // Tuesday, which has none.
    EXPECT_EQ(w.day_start[0]->time(), QTime(7, 0));
    EXPECT_EQ(w.day_stop[4]->time(), QTime(14, 0));
    EXPECT_EQ(w.day_stop[1]->time(), QTime(16, 0)) << "a day without hours shows the usual ones";

    // The stored row has the flag on, so this click turns it off. Monday's 7:00 and Friday's 14:00
    // are still in the row at this point and have to be overwritten by the save.
    QTest::mouseClick(w.cb_differens_day, Qt::LeftButton);
    EXPECT_FALSE(w.gb_days->isVisible());
    w.dtp_wt_start->setFocus();
    w.dtp_wt_start->setTime(QTime(6, 45));
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted) << dialogs.messages().join(u'|').toStdString();
    // A fraction times 1440 gives minutes: 6:45 is 405 and 16:30 is 990. Friday's end was 14:00,
    // or 840, and has become 990, and Saturday, null before, has 405. Rounding removes the error
    // of the stored fraction but leaves a real number, hence the ".0". The empty text before the
    // first bar is the flag, null or empty once it is off.
    EXPECT_EQ(stored(QStringLiteral("coalesce(differens_day, '') || '|' || round(monday_start * 1440) || '-' || "
                                    "round(monday_stop * 1440) || '|' || round(friday_stop * 1440) || '|' || "
                                    "round(saturday_start * 1440) || '|' || time_employment || '|' || "
                                    "color_open_appointment")),
              QStringLiteral("|405.0-990.0|990.0|405.0|30|255"));
}

TEST_F(VolmSettingsTest, AnotherSiteReplacesUnsavedEditsAndTheColourDialogsAnswerCounts)
{
    Tdefault_settings_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.time_employment->SetValue(99);
    // Any site but the session's own will do, since SetUp emptied the table and wrote a row for
    // that one alone.
    const int other = site == 1 ? 2 : 1;
    w.dbs_site->SelectKeyValue(other);
    EXPECT_DOUBLE_EQ(w.time_employment->Value(), 20) << "a site without settings shows the usual ones";
    EXPECT_EQ(w.dtp_wt_start->time(), QTime(8, 0));
    EXPECT_FALSE(w.cb_differens_day->isChecked());
    // Coming back must read the row again: 30 is the stored value, 99 was the edit and 20 came
    // from the other site.
    w.dbs_site->SelectKeyValue(site);
    EXPECT_DOUBLE_EQ(w.time_employment->Value(), 30) << "the unsaved edit is gone";

    // The answer is set up before the click, because it has to act while the colour dialog is
    // open. Blue is picked before the rejection, so a window that read the dialog's colour without
    // looking at its result would fail here.
    OnModal<QColorDialog> cancel([](QColorDialog *d) {
        d->setCurrentColor(QColor(0, 0, 255));
        d->reject();
    });
    QTest::mouseClick(w.color_canceled_appointment, Qt::LeftButton);
    EXPECT_TRUE(cancel.answered());
    EXPECT_EQ(w.color_canceled_appointment->Color(), QColor(Qt::white)) << "Cancel keeps the colour";
    OnModal<QColorDialog> choose([](QColorDialog *d) {
        d->setCurrentColor(QColor(0, 0, 255));
        d->accept();
    });
    QTest::mouseClick(w.color_canceled_appointment, Qt::LeftButton);
    EXPECT_TRUE(choose.answered());
    EXPECT_EQ(w.color_canceled_appointment->Color(), QColor(0, 0, 255));
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
    // Blue sits in the highest of the three bytes, so QColor(0, 0, 255) is stored as 0xFF0000, the
    // mirror of the red stored as 255.
    EXPECT_EQ(stored(QStringLiteral("color_canceled_appointment")), QString::number(0xFF0000));
}

TEST_F(VolmSettingsTest, AWriteWithoutTheRightIsRefusedAndTheWindowStays)
{
    // The server checks the right itself: a user without it is refused there.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // The test rests on this user lacking the right; with it the write would succeed and nothing
    // would be refused.
    ASSERT_EQ(serverValue(QStringLiteral("select count(*) from zsm_effective_right where user_id = 2 and function_id = "
                                         "'SERVICE_PARAMS'")),
              QStringLiteral("0"));
    Tdefault_settings_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.time_employment->SetValue(44);
    QStringList shown;
    // Errors and refusals are collected in separate lists, so the checks below can tell which of
    // the two ways the server's answer took.
    TZAppEventsList::SetStandardExceptionDisplay([&](QObject *, const Exception &e) { shown << e.Message(); });
    QStringList refused;
    TZAppEventsList::SetRefusalDisplay([&](QObject *, const QString &words) { refused << words; });
    // Both handlers refer to lists local to this test, so they must be taken out before those
    // lists go, also when an assertion leaves early.
    const auto restore = qScopeGuard([] {
        TZAppEventsList::SetStandardExceptionDisplay({});
        TZAppEventsList::SetRefusalDisplay({});
    });
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
    // Told as the server's refusal in its words, never as a program error.
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_TRUE(refused.join(u'|').contains(QStringLiteral("a(z) \"Szerviz törzsadatok szerkesztése\" művelethez"))) << refused.join(u'|').toStdString();
    EXPECT_TRUE(w.isVisible());
    // The row still holds SetUp's 30 and not the 44 typed. The field site was set under the
    // administrator's login and is not read again after the second one.
    EXPECT_EQ(stored(QStringLiteral("time_employment")), QStringLiteral("30"));
}

TEST_F(VolmSettingsTest, ANewServiceOfAServedCategoryIsRefusedAndAnExistingOneIsChanged)
{
    // Gives the whole table as one string, fields parted by colons and rows by spaces. The inner
    // select orders by category, so CSERE comes before TAXI whatever order the rows were written
    // in. The priority is left out and is checked by itself at the end.
    const auto services = [this] {
        return serverValue(QStringLiteral("select group_concat(category || ':' || title || ':' || description, ' ') "
                                          "from (select * from volm_mobilities order by category)"));
    };
    {
        OnModal<Tvolm_mobilities_insupd_frm> answer([](Tvolm_mobilities_insupd_frm *d) {
            d->dbc_category->SelectKeyValue(QStringLiteral("CSERE"));
            qiro::test::typeText(d->e_title, QStringLiteral("Másik"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        // Empty texts and an invalid priority ask for a new service; the last call, with "1" and
        // the current values, edits an existing one.
        EXPECT_FALSE(EditVolmMobility(QString(), QString(), QString(), QString(), QVariant()));
        EXPECT_TRUE(answer.answered());
    }
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Van már ilyen kódu funkciója")));
    EXPECT_EQ(services(), QStringLiteral("CSERE:Csereautó:Teszt"));
    {
        OnModal<Tvolm_mobilities_insupd_frm> answer([](Tvolm_mobilities_insupd_frm *d) {
            // No row has this category yet, so the same steps that were refused for CSERE now
            // return true.
            d->dbc_category->SelectKeyValue(QStringLiteral("TAXI"));
            qiro::test::typeText(d->e_title, QStringLiteral("Taxi"));
            qiro::test::typeText(d->e_description, QStringLiteral("Hazavisszük"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        EXPECT_TRUE(EditVolmMobility(QString(), QString(), QString(), QString(), QVariant()));
    }
    // The refusal above has already left a message, so the count is taken here and compared after
    // the edit: no new message means no question was asked.
    const qsizetype shown = dialogs.messages().size();
    {
        OnModal<Tvolm_mobilities_insupd_frm> answer([](Tvolm_mobilities_insupd_frm *d) {
            EXPECT_EQ(d->e_title->text(), QStringLiteral("Csereautó"));
            EXPECT_DOUBLE_EQ(d->e_priority->Value(), 3);
            // The field opens with the old description, which has to go before the new one is
            // typed.
            d->e_description->clear();
            qiro::test::typeText(d->e_description, QStringLiteral("Nagyobb autó"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        EXPECT_TRUE(EditVolmMobility(QStringLiteral("1"), QStringLiteral("Csereautó"), QStringLiteral("Teszt"),
                                     QStringLiteral("CSERE"), 3));
    }
    EXPECT_EQ(dialogs.messages().size(), shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(services(), QStringLiteral("CSERE:Csereautó:Nagyobb autó TAXI:Taxi:Hazavisszük"));
    EXPECT_EQ(serverValue(QStringLiteral("select priority from volm_mobilities where category = 'CSERE'")),
              QStringLiteral("3"));
}

} // namespace
