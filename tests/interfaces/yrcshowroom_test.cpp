// The showroom traffic report and the Salesforce send log against the stand-in: what each
// opens on, the send of the offers not sent yet, the importer's side without the send, the
// log's required dates and the resend of one entry.

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/importer/yrcgrid.h"
#include "interfaces/importer/yrcshowroom.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/logindialog.h"
#include "shell/portalconnection.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QTest>

namespace {

// Drives the showroom report and the Salesforce log by mouse and keyboard, and checks each step
// from up to three sides: the calls that went out, the rows the window lists and the values left
// in the server's tables. The fixture logs in, registers the module and adds three offers dated
// relative to the test clock, so the expected day ranges hold whatever the day is. Reading the
// sent calls also empties their record, so a test discards earlier calls before the click it
// examines and reads the record once afterwards.
class YrcShowroomAndSalesforce : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        DropPortalConnection();
        // Offers of the demo dealer: 10 and 40 days old not sent, 5 days old sent 3 days ago.
        serverSql(
            QStringLiteral(
                "insert into yrc_showroom_traffic (id, cus_id, site_id, cus_code, cus_firm_flag, "
                "ofer_user_name, "
                "ofer_date, model, send_date) values (42901, 7301, 11, 'ST-T-1', 2, 'Kiss Péter', date('%1', "
                "'-10 days'), 'Tucson', null), (42902, 7301, 11, 'ST-T-2', 0, 'Kiss Péter', date('%1', '-40 "
                "days'), "
                "'Kona', null), (42903, 7301, 11, 'ST-T-3', 1, 'Nagy Éva', date('%1', '-5 days'), 'i30', "
                "date('%1', "
                "'-3 days'))")
                .arg(qiro::ClockToday().toString(Qt::ISODate)));
    }
    void TearDown() override
    {
        DropPortalConnection();
        ChooserSessionTest::TearDown();
    }
    // Filters by the code prefix of the fixture's own offers, so other rows in the report can't
    // disturb a comparison. The order of the dataset is kept, and an offer listed twice would
    // appear twice.
    static QStringList ours(const TZRpcClientDBDataset *set)
    {
        QStringList out;
        for (int r = 0; r < YrcRowCount(*set); ++r)
            if (YrcValueAt(*set, r, "cus_code").toString().startsWith(QLatin1String("ST-T-")))
                out << YrcValueAt(*set, r, "cus_code").toString();
        return out;
    }
    // Returns the first parameter of each call to the given method, in sending order. The whole
    // record is consumed, calls to other methods included, so a second query after the same click
    // finds nothing. A matching call must have at least one parameter.
    QList<QJsonObject> documents(const char *method)
    {
        QList<QJsonObject> out;
        for (const choosertest::Sent &s : takeSent())
            if (s.method == QLatin1String(method))
                out << s.params.at(0).toObject();
        return out;
    }
};

TEST_F(YrcShowroomAndSalesforce, ADealerSeesItsUnsentOffersOfTheLastMonthAndSendsThem)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    Tyrc_showroom_traf_rep_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.btn_send->isVisible());
    EXPECT_TRUE(w.chk_report->isChecked());
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_from->Date()), qiro::ClockToday().addDays(-30));
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_to->Date()), qiro::ClockToday());
    // Calls made while the window opened are discarded here, so that the first report call found
    // below is the one the search button caused.
    takeSent();
    QTest::mouseClick(w.btnSearch, Qt::LeftButton);
    // Without such a call, value(0) yields an empty object, and the checks on its fields fail
    // instead of reading past the end of the list.
    const QJsonObject d = documents("connectclient.YRCNcarShowroomTrafficReport").value(0);
    EXPECT_EQ(d.value(QStringLiteral("psended_chk")).toString(), QStringLiteral("y"));
    EXPECT_EQ(d.value(QStringLiteral("ppack")).toString(), QStringLiteral("y"));
    // ST-T-2 is 40 days old and falls before the 30-day range; ST-T-3 is 5 days old but already
    // has a send date. That leaves ST-T-1.
    EXPECT_EQ(ours(w.qrySearch()), QStringList{QStringLiteral("ST-T-1")});

    {
        qiro::test::MessageDialogRecorder yes{mrYes};
        QTest::mouseClick(w.btn_send, Qt::LeftButton);
        EXPECT_EQ(yes.messages(), QStringList{QStringLiteral("Tényleg elküldi az adatokat az importőrnek?")});
    }
    QStringList methods;
    for (const choosertest::Sent &s : takeSent())
        methods << s.method;
    // The whole list is compared, so the order counts: the send comes first, then a fresh search
    // that reloads the grid. An additional call would fail the test too.
    EXPECT_EQ(methods, (QStringList{QStringLiteral("connectclient.YRCSendNcarShowroomTrafficReport"),
                                    QStringLiteral("connectclient.YRCNcarShowroomTrafficReport")}));
    // Everything not sent went, also the offer outside the shown month.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from yrc_showroom_traffic where id in (42901, 42902) and "
                                   "send_date is not null")),
        QStringLiteral("2"));
    EXPECT_TRUE(ours(w.qrySearch()).isEmpty());

    // Left by its exit button, the window keeps the size it had (the session's module keeps it).
    ASSERT_NE(crm_Data_Mod(), nullptr);
    // Three pixels above the minimum hint gives a size the layout permits. The size is read back
    // from the window before leaving, and that value is the one compared with the stored width.
    w.resize(w.minimumSizeHint().width() + 3, w.minimumSizeHint().height() + 3);
    const QSize left = w.size();
    QTest::mouseClick(w.btn_exit, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = "
                                         "'yrc_showroom_traf_rep_frm' and key_value = 'width'")),
              QString::number(left.width()));
}

TEST_F(YrcShowroomAndSalesforce, TheImporterSeesWhatWasSentAndHasNoSend)
{
    // The system type is changed before logging in again, and the portal connection is dropped
    // after it, so the window below is built on a session that began with the new setting.
    serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'SYSTEM_TYPE'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    DropPortalConnection();
    ASSERT_TRUE(EnsureYrcDataModule());
    Tyrc_showroom_traf_rep_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.btn_send->isVisible());
    EXPECT_FALSE(w.chk_report->isVisible());
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_report_from->Date()), qiro::ClockToday().addDays(-30));
    takeSent();
    QTest::mouseClick(w.btnSearch, Qt::LeftButton);
    const QList<QJsonObject> sent = documents("connectserver.YRCNcarShowroomTrafficReport");
    ASSERT_EQ(sent.size(), 1);
    // A missing field also reads as an empty string, so this accepts the filter being left out as
    // well as being sent empty.
    EXPECT_EQ(sent.at(0).value(QStringLiteral("psended_chk")).toString(), QString());
    // Of the three offers only ST-T-3 has a send date, so the two unsent ones must not show up
    // here.
    EXPECT_EQ(ours(w.qrySearch()), QStringList{QStringLiteral("ST-T-3")});
}

TEST_F(YrcShowroomAndSalesforce, TheSalesforceLogNeedsBothDatesAndResendsOneEntry)
{
    // The entry has an error and no sent date, which makes it one of the bad ones the ticked
    // filter lists later.
    serverSql(
        QStringLiteral("insert into yrc_sf_log (id, create_date, object, doc, start_date, error_date, error, "
                       "usr_id) values (42901, datetime('%1 08:00:00'), 'Account', 'SF-T-1', datetime('%1 "
                       "08:00:00'), datetime('%1 08:00:01'), 'REQUIRED_FIELD_MISSING', 1)")
            .arg(qiro::ClockToday().toString(Qt::ISODate)));
    Tsalesforce_log_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_from->Date()), qiro::ClockToday());
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_to->Date()), qiro::ClockToday());
    EXPECT_EQ(YrcRowCount(*w.q_data()), 0) << "nothing before Search";
    takeSent();
    // Resending from an empty log does nothing.
    QTest::mouseClick(w.btn_run, Qt::LeftButton);
    EXPECT_TRUE(takeSent().isEmpty());

    // Each pass blanks one date while the other stays filled, proving that either one alone stops
    // the search. The date is put back at the end, as the next pass and the real search need both.
    for (TZDateEdit *missing : {w.de_from, w.de_to}) {
        const TDateTime kept = missing->Date();
        missing->SetDate(NoDate);
        // Messages accumulate, so the first pass's message would otherwise break the exact
        // comparison in the second.
        dialogs.clear();
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Dátum required!")});
        EXPECT_TRUE(documents("connectclient.sfLog").isEmpty());
        missing->SetDate(kept);
    }

    // The click lands 4 pixels from the left edge at half height, on the box itself, since the
    // middle of a wide check box may lie outside its clickable part.
    QTest::mouseClick(w.cbx_sended_to, Qt::LeftButton, {}, QPoint(4, w.cbx_sended_to->height() / 2));
    // The log is read under the loading caption of the waiting window.
    ConnectingWindow()->setWindowTitle(QString());
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    // The title was blanked before the search, so this caption can only have been set by it; the
    // window itself must be hidden again by now.
    EXPECT_EQ(ConnectingWindow()->windowTitle(), QStringLiteral("Adatok betöltése..."));
    EXPECT_FALSE(ConnectingWindow()->isVisible());
    const QJsonObject d = documents("connectclient.sfLog").value(0);
    EXPECT_EQ(d.value(QStringLiteral("pdate_from")).toString(), qiro::ClockToday().toString(Qt::ISODate));
    EXPECT_EQ(d.value(QStringLiteral("ponly_bad")).toString(), QStringLiteral("y"));
    // The row is looked up by its document in the grid's own order, because focusing takes a grid
    // row. If it isn't listed, -1 stops the test before anything is focused.
    int row = -1;
    for (int r = 0; r < w.tv->RowCount(); ++r)
        if (YrcRowValue(*w.q_data(), w.tv, r, "doc").toString() == QLatin1String("SF-T-1"))
            row = r;
    ASSERT_GE(row, 0);
    w.tv->SetFocusedRowIndex(row);
    QTest::mouseClick(w.btn_run, Qt::LeftButton);
    const QList<QJsonObject> resent = documents("connectclient.sfLogResend");
    ASSERT_EQ(resent.size(), 1);
    EXPECT_EQ(resent.at(0).value(QStringLiteral("pid")).toInt(), 42901);
    // A null sent date is turned into an empty string, so the comparison fails as long as the
    // entry is unsent.
    EXPECT_NE(serverValue(QStringLiteral("select coalesce(sent_date, '') from yrc_sf_log where id = 42901")),
              QString());
    // Searched again: only the bad ones, so the resent entry is gone.
    for (int r = 0; r < w.tv->RowCount(); ++r)
        EXPECT_NE(YrcRowValue(*w.q_data(), w.tv, r, "doc").toString(), QStringLiteral("SF-T-1"));
}

TEST_F(YrcShowroomAndSalesforce, EditingALogDateByHandDropsTheRememberedPreset)
{
    Tsalesforce_log_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.Preset(), -1);
    // A preset chosen in the interval dialog is remembered; typing a date drops it.
    choosertest::OnModal<TfrmDateInterval> interval([](TfrmDateInterval *d) {
        QTest::mouseClick(d->PresetButton(3), Qt::LeftButton);
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(w.btnInterval, Qt::LeftButton);
    ASSERT_TRUE(interval.answered());
    ASSERT_EQ(w.Preset(), 3);
    // The date is typed with keys over the selected text, as a user's edit, and not set by code.
    // Preset 3 was confirmed just before, so the final -1 comes from this typing.
    w.de_from->setFocus();
    w.de_from->selectAll();
    QTest::keyClicks(w.de_from, qiro::ShortDateText(qiro::ClockToday().addDays(-2)));
    EXPECT_EQ(w.Preset(), -1);
}

} // namespace
