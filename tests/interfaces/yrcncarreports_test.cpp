// The importer's new-vehicle report lists against the stand-in importer: the dealer's
// search document and the reload on the same vehicle, closing and sending the open rows,
// the importer's take-over and give-back, the expected-sales confirmation's checks, the
// company-car entry with its lock, the card button and a window without the importer login.

#include "../base/testlanguagesource.h"
#include "chooserfixture.h"
#include "formatscope.h"

#include "base/clock.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/core/yrcncarreportdocs.h"
#include "interfaces/importer/yrcgrid.h"
#include "interfaces/importer/yrcncardocuments.h"
#include "interfaces/importer/yrcncarreports.h"
#include "interfaces/importer/yrcshowroom.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/moduleopeners.h"
#include "shell/portalconnection.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using choosertest::OnModal;

// Three sales rows of the demo dealer: sold and open, delivered used and open, closed
// into a head of two days ago; two company cars, one closed.
const char *const kSeed[] = {
    "insert into yrc_ncar_sell_report_head (report_head_id, report_type, cus_id, site_id, vehicle_type, "
    "report_date, report_user) values (42901, 'S', 7301, 11, 3, datetime('now', '-2 days'), 501), (42902, "
    "'C', "
    "7301, 11, null, datetime('now', '-2 days'), 501)",
    "insert into yrc_ncar_sell_report (id, report_type, report_head_id, basic_data_id, cus_id, site_id, "
    "order_no, "
    "vin, customer_status, new_used_flag, model, cus_inv_number, cus_inv_date, retail_date, "
    "cus_inv_car_value, "
    "cus_firm_flag, cus_sale_type, imp_cc_memo) values "
    "(42901, 'S', null, '{NR-TEST-1}', 7301, 11, 'NR-T-1', 'NRTEST0000000001', 2, 'new', 'Tucson', "
    "'SZ-NR-1', "
    "'2026-01-02 00:00:00', '2026-01-03 00:00:00', 9000000, 0, 0, null), "
    "(42902, 'S', null, '{NR-TEST-2}', 7301, 11, 'NR-T-2', 'NRTEST0000000002', 0, 'used', 'i20', null, null, "
    "null, "
    "null, null, null, null), "
    "(42903, 'S', 42901, '{NR-TEST-3}', 7301, 11, 'NR-T-3', 'NRTEST0000000003', 2, 'new', 'Kona', 'SZ-NR-3', "
    "'2026-01-05 00:00:00', '2026-01-06 00:00:00', 8000000, 2, 1, null), "
    "(42904, 'C', null, '{NR-TEST-4}', 7301, 11, 'NR-T-4', 'NRTEST0000000004', 1, 'new', 'i30', null, null, "
    "null, "
    "null, null, null, 'Szervizautó'), "
    "(42905, 'C', 42902, '{NR-TEST-5}', 7301, 11, 'NR-T-5', 'NRTEST0000000005', 2, 'new', 'i30 Kombi', "
    "'SZ-NR-5', "
    "'2026-01-07 00:00:00', '2026-01-08 00:00:00', 9350000, 2, 1, 'Flotta')"};

// Each case starts from the same seeded rows, and the helpers drive the real windows by mouse and
// then read either the grid, the database or the log of calls sent to the importer. That log is
// emptied by reading: documents() and methods() both go through takeSent(), so a case gets one
// look at the calls since the last read and must pick the helper that keeps what it needs.
class YrcNcarReports : public choosertest::ChooserSessionTest
{
protected:
    // The rows go in last, after the base fixture has been set up and the admin logged in.
    // Dropping the portal connection keeps a case from going on with the one an earlier case
    // opened.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        DropPortalConnection();
        for (const char *sql : kSeed)
            serverSql(QString::fromUtf8(sql));
    }
    // The connection is dropped before the base fixture takes its session down, the reverse of the
    // order in SetUp.
    void TearDown() override
    {
        DropPortalConnection();
        ChooserSessionTest::TearDown();
    }
    // The importer's own system: SYSTEM_TYPE 4, logged in again so that it is read.
    void asImporter()
    {
        // The order matters: the setting is changed first, the second login reads it, and the
        // portal connection is dropped so that the next one is made under the new role. A case
        // therefore calls this before EnsureYrcDataModule and before it builds a window.
        serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'SYSTEM_TYPE'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        DropPortalConnection();
    }
    // ASSERT_TRUE only leaves the function it stands in, so when a window is not exposed the
    // failure is recorded here but the calling case still runs on.
    template <class W> void open(W &w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    // Only this case's vehicles.
    static void search(TYrcNcarReportForm &w)
    {
        // The seeded chassis numbers all begin with NRTEST, which keeps the demo's own vehicles
        // out of the list. The text is set again on each call, so a case that wants another
        // chassis filter has to fill the box and click Search itself; the other filters stay as
        // the case left them.
        w.e_vin->setText(QStringLiteral("NRTEST"));
        QTest::mouseClick(w.btnSearch, Qt::LeftButton);
    }
    // Names each grid row by the last character of its chassis number, in the order shown:
    // NRTEST0000000002 becomes "2". This tells vehicles apart only while each one added to the
    // tests ends in a different character.
    static QStringList vins(const TYrcNcarReportForm &w)
    {
        QStringList out;
        for (int r = 0; r < w.cx_gridTV1->RowCount(); ++r)
            out << YrcRowValue(*w.qrySearch(), w.cx_gridTV1, r, "vin").toString().right(1);
        return out;
    }
    // Gives -1 when the vehicle is not in the list, since indexOf does.
    static int rowOf(const TYrcNcarReportForm &w, const QString &vinEnd)
    {
        return int(vins(w).indexOf(vinEnd));
    }
    // Returns the first parameter of each call to exactly this method, in the order sent. Calls to
    // other methods are dropped from the log along with them, so two methods cannot be looked up
    // one after the other; a case that needs both takes the raw list with takeSent().
    QList<QJsonObject> documents(const char *method)
    {
        QList<QJsonObject> out;
        for (const choosertest::Sent &s : takeSent())
            if (s.method == QLatin1String(method))
                out << s.params.at(0).toObject();
        return out;
    }
    // Keeps the names that begin with "connect", which covers both the connectclient and the
    // connectserver calls; other calls of the session do not count when a case expects that
    // nothing was sent.
    QStringList methods()
    {
        QStringList out;
        for (const choosertest::Sent &s : takeSent())
            if (s.method.startsWith(QLatin1String("connect")))
                out << s.method;
        return out;
    }
    // A click in the middle of a button can miss it when the layout has stretched it wider than
    // its text, because Qt takes only the indicator and label area as a hit. Six pixels from the
    // left edge lands on the indicator.
    static void choose(TZRadioGroup *group, int item)
    {
        QAbstractButton *b = group->Buttons().at(item);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Aims at the indicator for the same reason as choose(). The click toggles the box, so its
    // effect depends on the state before it.
    static void click(QCheckBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }
    // The chassis number and the card button sit together in the dialog's vehicle group.
    static void expectVehicleGroup(QLineEdit *vin, QWidget *card)
    {
        auto *group = qobject_cast<QGroupBox *>(vin->parentWidget());
        // The lines below use the group, so the helper stops here when the parent is some other
        // widget.
        ASSERT_NE(group, nullptr) << "the VIN is outside any group";
        // The title is looked up through GetLangText, as the company-car case calls this helper
        // while another language is active.
        EXPECT_EQ(group->title(), GetLangText(1004816, QStringLiteral("Jármú adatok")));
        EXPECT_EQ(card->parentWidget(), group);
        EXPECT_TRUE(vin->isReadOnly());
    }
};

TEST_F(YrcNcarReports, ADealerSearchesItsOwnOpenRowsAndAReloadKeepsTheVehicle)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    // Empties the log of what making the data module sent, so that the check before the first
    // search sees only calls of the window itself.
    takeSent();
    Tyrc_car_sell_report_frm w;
    open(w);
    EXPECT_FALSE(w.dbc_site->isVisible());
    EXPECT_TRUE(w.btn_send->isVisible());
    EXPECT_FALSE(w.btnFinilize->isVisible());
    EXPECT_FALSE(w.btnBackToDealer->isVisible());
    EXPECT_FALSE(w.de_finalized_from->isVisible());
    EXPECT_FALSE(w.cx_gridTV1->ColumnByFieldName(QStringLiteral("FINALIZE_DATE"))->Visible());
    EXPECT_TRUE(w.chk_report->isChecked());
    // The third item stands for both kinds of vehicle. The number sent is the item's index plus
    // one: 2 travels as 3 here, and further down 0 as 1 for new and 1 as 2 for used.
    EXPECT_EQ(w.rgVehicleType->ItemIndex(), 2);
    EXPECT_TRUE(methods().isEmpty()) << "nothing is asked before Search";

    search(w);
    const QList<QJsonObject> docs = documents("connectclient.YRCDealerNcarSellReport");
    ASSERT_EQ(docs.size(), 1);
    const QJsonObject d = docs.at(0);
    // A dealer's search names the dealer twice, as the one asked about and as the one asking, and
    // carries "n" for not being the importer.
    EXPECT_EQ(d.value(QStringLiteral("pcus_id")).toInt(), 7301);
    EXPECT_EQ(d.value(QStringLiteral("premote_cus_id")).toInt(), 7301);
    EXPECT_EQ(d.value(QStringLiteral("premote_is_imp")).toString(), QStringLiteral("n"));
    EXPECT_EQ(d.value(QStringLiteral("pvehicle_type")).toInt(), 3);
    EXPECT_EQ(d.value(QStringLiteral("preport_chk")).toString(), QStringLiteral("y"));
    // toString() gives an empty string for an empty value and for an absent key alike, so either
    // form of an unticked box fits.
    EXPECT_EQ(d.value(QStringLiteral("pretail_chk")).toString(), QString());
    // The ranges of a ticked box and the empty editors still travel, as the zero day.
    EXPECT_EQ(d.value(QStringLiteral("preport_from")).toString(), qiro::interfaces::ReportDateText(QDate()));
    EXPECT_EQ(d.value(QStringLiteral("pfrom_date")).toString(), qiro::interfaces::ReportDateText(QDate()));
    EXPECT_EQ(d.value(QStringLiteral("psort_date_format")).toString(),
              TFormatSettings::Current().ShortDateFormat);
    EXPECT_EQ(d.value(QStringLiteral("pcustype_fo")).toString(), QStringLiteral("Magánszemély"));
    // Not yet closed: the sold one and the used one.
    EXPECT_EQ(vins(w), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // The second row is chosen on purpose: a reload that merely went back to the top would stand
    // on vehicle 1 and the check after it would fail.
    w.cx_gridTV1->SetFocusedRowIndex(rowOf(w, QStringLiteral("2")));
    search(w);
    EXPECT_EQ(w.Current("basic_data_id").toString(), QStringLiteral("{NR-TEST-2}"));
    takeSent();

    // The vehicle type goes with the search; a reload without the vehicle stands on the first row.
    struct Case
    {
        int item, type;
        QStringList shown;
    } cases[] = {{0, 1, {QStringLiteral("1")}}, {1, 2, {QStringLiteral("2")}}};
    // Each search drops the vehicle that had the focus. The first round goes from vehicle 2 to a
    // list holding only vehicle 1, the second from 1 to a list holding only 2, so there is no row
    // to return to and the focus has to land on index 0.
    for (const Case &c : cases) {
        choose(w.rgVehicleType, c.item);
        search(w);
        const QList<QJsonObject> sent = documents("connectclient.YRCDealerNcarSellReport");
        ASSERT_EQ(sent.size(), 1) << c.item;
        EXPECT_EQ(sent.at(0).value(QStringLiteral("pvehicle_type")).toInt(), c.type) << c.item;
        EXPECT_EQ(vins(w), c.shown) << c.item;
        EXPECT_EQ(w.cx_gridTV1->FocusedRowIndex(), 0) << c.item;
    }
    // A ticked retail box asks for the vehicles without a retail date.
    choose(w.rgVehicleType, 2);
    // Vehicle 1 was seeded with a retail date and vehicle 2 without one. The closing box is still
    // ticked, so of the open rows only vehicle 2 is left.
    click(w.chk_RetailDate);
    search(w);
    // value(0) gives an empty document when nothing was sent, so a missing call shows up as a
    // failed comparison instead of an access past the end of the list.
    EXPECT_EQ(
        documents("connectclient.YRCDealerNcarSellReport").value(0).value(QStringLiteral("pretail_chk")),
        QStringLiteral("y"));
    EXPECT_EQ(vins(w), QStringList{QStringLiteral("2")});

    // A date goes as the short date alone at midnight; an empty editor as the zero day.
    const qiro::test::HungarianFormatScope format;
    // The format scope above has to stand before the search, because the date is turned into text
    // when the document is built. Only the lower end of the range is filled, which shows a real
    // day and the zero day side by side in one document.
    w.de_RetailDateForm->SetDate(qiro::ToDateTime(QDate(2026, 1, 1)));
    search(w);
    const QJsonObject dated = documents("connectclient.YRCDealerNcarSellReport").value(0);
    EXPECT_EQ(dated.value(QStringLiteral("pretail_from")).toString(), QStringLiteral("2026.01.01"));
    EXPECT_EQ(dated.value(QStringLiteral("pretail_to")).toString(), QStringLiteral("1899.12.30"));

    // Left by "&Kilép", the window keeps the size it had (the session's module keeps it).
    ASSERT_NE(crm_Data_Mod(), nullptr);
    // Three pixels above the minimum gives a size the layout can grant and that differs from the
    // smallest one. It is read back after resizing, so the comparison uses what the window really
    // got.
    w.resize(w.minimumSizeHint().width() + 3, w.minimumSizeHint().height() + 3);
    const QSize left = w.size();
    // The size is written when the window is left, so the saved width can be read from the server
    // only after this click.
    QTest::mouseClick(w.btn_exit, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = "
                                         "'yrc_car_sell_report_frm' and key_value = 'width'")),
              QString::number(left.width()));
}

// A plain test without the session fixture, as the conversion needs no server, only a fixed date
// format. A value at exactly midnight gives the date alone, one second later the time is added as
// 0:00:01 with no leading zero on the hour, and an invalid value becomes the zero day 1899.12.30.
TEST(YrcNcarReportDates, AReportDateCarriesItsTimeOnlyWhereItHasOne)
{
    const qiro::test::HungarianFormatScope format;
    const struct
    {
        QDateTime value;
        const char *text;
    } cases[] = {
        {QDateTime(QDate(2026, 1, 1), QTime(0, 0)), "2026.01.01"},
        {QDateTime(QDate(2026, 2, 28), QTime(14, 5, 9)), "2026.02.28 14:05:09"},
        {QDateTime(QDate(2026, 3, 1), QTime(0, 0, 1)), "2026.03.01 0:00:01"},
        {QDateTime(), "1899.12.30"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qiro::interfaces::ReportDateText(c.value), QLatin1String(c.text)) << c.text;
    // The overload for a plain day has no time to show; a null day becomes the same zero day as an
    // invalid date with time.
    EXPECT_EQ(qiro::interfaces::ReportDateText(QDate(2026, 1, 31)), QStringLiteral("2026.01.31"));
    EXPECT_EQ(qiro::interfaces::ReportDateText(QDate()), QStringLiteral("1899.12.30"));
}

TEST_F(YrcNcarReports, ADealerClosesItsSoldRowsIntoOneHeadAndTheListReloads)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    Tyrc_car_sell_report_frm w;
    open(w);
    search(w);
    // The search has just sent its own call, which would otherwise be counted against the No
    // below.
    takeSent();
    {
        // The recorder answers the question only within its block, so the No cannot reach the
        // second click.
        qiro::test::MessageDialogRecorder no{mrNo};
        QTest::mouseClick(w.btn_send, Qt::LeftButton);
        EXPECT_EQ(no.messages().size(), 1);
    }
    EXPECT_TRUE(methods().isEmpty()) << "a No sends nothing";
    {
        qiro::test::MessageDialogRecorder yes{mrYes};
        QTest::mouseClick(w.btn_send, Qt::LeftButton);
        EXPECT_EQ(yes.messages(),
                  QStringList{QStringLiteral("Lezárja és elküldi a adatokat a imporornek ?")});
    }
    // The raw list is taken once because both the order of the calls and the content of the first
    // one are checked.
    const QList<choosertest::Sent> sent = takeSent();
    QStringList names;
    for (const choosertest::Sent &s : sent)
        names << s.method;
    // The head has to be written before the list is read again; the other way round the list would
    // still show the vehicle that was just closed. The assertion also guards the access to the
    // first call below.
    ASSERT_EQ(names, (QStringList{QStringLiteral("connectclient.YRCDealerNcarSellReportHeadWrite"),
                                  QStringLiteral("connectclient.YRCDealerNcarSellReport")}));
    const QJsonObject head = sent.at(0).params.at(0).toObject();
    EXPECT_EQ(head.value(QStringLiteral("pcus_id")).toInt(), 7301);
    // The user is compared with the data module's userid, the identity held for the importer's
    // portal, and not with a number written here.
    EXPECT_EQ(head.value(QStringLiteral("pusr_id")).toInt(), TYRC_Data_Mod::Instance()->userid);
    EXPECT_EQ(head.value(QStringLiteral("pvehicle_type")).toInt(), 3);
    // The sold vehicle is closed, the one without its sale stays open and listed.
    EXPECT_NE(
        serverValue(QStringLiteral("select coalesce(report_head_id, 0) from yrc_ncar_sell_report where id = "
                                   "42901")),
        QStringLiteral("0"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select coalesce(report_head_id, 0) from yrc_ncar_sell_report where id = "
                                   "42902")),
        QStringLiteral("0"));
    // Vehicle 1 has left the list because it now belongs to a head and the search asks for open
    // rows. Vehicle 2 was seeded with customer status 0 and without an invoice, and it stays.
    EXPECT_EQ(vins(w), QStringList{QStringLiteral("2")});
    // Nothing left to close: the importer refuses, no head is made and no reload follows.
    const QString heads = serverValue(QStringLiteral("select count(*) from yrc_ncar_sell_report_head"));
    {
        qiro::test::MessageDialogRecorder yes{mrYes};
        QTest::mouseClick(w.btn_send, Qt::LeftButton);
    }
    // The same click sent two calls before. With only the head call in the log, the reload can be
    // seen to depend on the importer accepting the closing.
    EXPECT_EQ(methods(), QStringList{QStringLiteral("connectclient.YRCDealerNcarSellReportHeadWrite")});
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_ncar_sell_report_head")), heads);
    EXPECT_EQ(vins(w), QStringList{QStringLiteral("2")});
}

TEST_F(YrcNcarReports, TheImporterGivesAVehicleBackAndTakesTheClosedRowsOver)
{
    // The role has to be changed before the data module and the window exist, because it decides
    // which buttons and filters the window shows.
    asImporter();
    ASSERT_TRUE(EnsureYrcDataModule());
    Tyrc_car_sell_report_frm w;
    open(w);
    EXPECT_TRUE(w.dbc_site->isVisible());
    EXPECT_FALSE(w.btn_send->isVisible());
    EXPECT_TRUE(w.btnFinilize->isVisible());
    EXPECT_TRUE(w.btnBackToDealer->isVisible());
    EXPECT_TRUE(w.de_finalized_from->isVisible());
    // The importer starts from the opposite side of the dealer's list: the box for open rows is
    // off and the range of closing days covers the last 30 days up to today, counted from the
    // application's clock.
    EXPECT_TRUE(w.chk_finalized->isChecked());
    EXPECT_FALSE(w.chk_report->isChecked());
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_report_from->Date()), qiro::ClockToday().addDays(-30));
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_report_to->Date()), qiro::ClockToday());
    // Row actions before any search do nothing.
    takeSent();
    {
        // The recorder would answer Yes to any question, so the empty message list shows that the
        // actions stop before asking and not because of the answer.
        qiro::test::MessageDialogRecorder yes{mrYes};
        QTest::mouseClick(w.btnBackToDealer, Qt::LeftButton);
        QTest::mouseClick(w.btnEdit, Qt::LeftButton);
        EXPECT_TRUE(yes.messages().isEmpty());
    }
    EXPECT_TRUE(methods().isEmpty());

    // The test clock may stand anywhere: the closing range is set around the head's day.
    const QDate closed = QDate::fromString(
        serverValue(QStringLiteral("select substr(report_date, 1, 10) from yrc_ncar_sell_report_head where "
                                   "report_head_id = 42901")),
        Qt::ISODate);
    // Both ends are set to the same day. The head's report date also carries a time of day, so
    // finding vehicle 3 shows that the last day of the range counts as a whole.
    w.de_report_from->SetDate(qiro::ToDateTime(closed));
    w.de_report_to->SetDate(qiro::ToDateTime(closed));
    search(w);
    const QJsonObject d = documents("connectclient.YRCDealerNcarSellReport").value(0);
    // isNull() holds only for an explicit JSON null. A key that was left out would be undefined
    // and fail here, so the document has to carry the empty dealer.
    EXPECT_TRUE(d.value(QStringLiteral("pcus_id")).isNull()) << "no dealer chosen";
    EXPECT_EQ(d.value(QStringLiteral("premote_is_imp")).toString(), QStringLiteral("y"));
    ASSERT_EQ(vins(w), QStringList{QStringLiteral("3")});

    {
        qiro::test::MessageDialogRecorder yes{mrYes};
        QTest::mouseClick(w.btnBackToDealer, Qt::LeftButton);
        EXPECT_EQ(yes.messages(), QStringList{QStringLiteral("Prajete si vrátiť údaje dealerovi ?")});
    }
    // The vehicle given back is named by its basic_data_id, {NR-TEST-3}, and not by the row's
    // number 42903.
    const QList<QJsonObject> back = documents("connectserver.YRCDealerNcarSellReportBack");
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.at(0).value(QStringLiteral("pncar_guid")).toString(), QStringLiteral("{NR-TEST-3}"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select coalesce(report_head_id, 0) from yrc_ncar_sell_report where id = "
                                   "42903")),
        QStringLiteral("0"));
    // Given back, vehicle 3 has no head any more, so the reload with the same range of closing
    // days no longer finds it.
    EXPECT_TRUE(vins(w).isEmpty());

    {
        qiro::test::MessageDialogRecorder yes{mrYes};
        QTest::mouseClick(w.btnFinilize, Qt::LeftButton);
    }
    const QList<QJsonObject> finalize = documents("connectserver.YRCDealerNcarSellReportFinalize");
    ASSERT_EQ(finalize.size(), 1);
    // The take-over names no single vehicle; it carries the type chosen in the window. Type 3
    // matches the vehicle type of the seeded head 42901, whose finalize date is then expected to
    // be filled, although its row 42903 has just been given back.
    EXPECT_EQ(finalize.at(0).value(QStringLiteral("pvehicle_type")).toInt(), 3);
    EXPECT_NE(
        serverValue(QStringLiteral("select coalesce(finalize_date, '') from yrc_ncar_sell_report_head where "
                                   "report_head_id = 42901")),
        QString());
}

// The calls go straight through PortalCall because a dealer's window hides the buttons for the
// first two and asks only for its own dealer. The refusal thus has to come from the importer's
// side.
TEST_F(YrcNcarReports, ADealerCannotTakeOverOrSearchAnotherDealer)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    struct Case
    {
        const char *method;
        QJsonObject doc;
    } cases[] = {
        {"connectserver.YRCDealerNcarSellReportFinalize", {{QStringLiteral("pvehicle_type"), 3}}},
        {"connectserver.YRCDealerNcarSellReportBack",
         {{QStringLiteral("pncar_guid"), QStringLiteral("{NR-TEST-3}")}}},
        {"connectclient.YRCDealerNcarSellReport",
         {{QStringLiteral("pcus_id"), 7302}, {QStringLiteral("premote_is_imp"), QStringLiteral("n")}}},
    };
    // Dealer 7302 in the third document is not the 7301 that this login belongs to.
    for (const Case &c : cases) {
        EXPECT_THROW(PortalCall(QLatin1String(c.method), {c.doc.toVariantMap()}, false), std::exception)
            << c.method;
    }
    // One value covers both refused changes: the row still belongs to head 42901, and "-" stands
    // for a finalize date that is still null.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select coalesce(report_head_id, 0) || '|' || (select coalesce(finalize_date, "
                  "'-') from yrc_ncar_sell_report_head where report_head_id = 42901) from "
                  "yrc_ncar_sell_report where id = 42903")),
              QStringLiteral("42901|-"));
}

TEST_F(YrcNcarReports, TheExpectedSalesConfirmationStopsAtTheFirstIncompleteContractedRow)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    // Two delivered vehicles not sold yet: 2 (stock) and a contracted one added here.
    serverSql(
        QStringLiteral("insert into yrc_ncar_sell_report (id, report_type, basic_data_id, cus_id, site_id, "
                       "order_no, vin, customer_status, new_used_flag, model) values (42906, 'S', "
                       "'{NR-TEST-6}', 7301, 11, 'NR-T-6', 'NRTEST0000000006', 2, 'new', 'Bayon')"));
    // Only the last column sets the two apart: vehicle 2 has dealer status 1 and vehicle 6 has
    // status 2, the contracted one. Vehicle 2 gets no dates at all and still never stops the
    // confirmation in the cases below.
    serverSql(
        QStringLiteral("insert into yrc_ncar_expected_sell_report (id, basic_data_id, cus_id, site_id, vin, "
                       "dlr_customer_status) values (42902, '{NR-TEST-2}', 7301, 11, 'NRTEST0000000002', 1), "
                       "(42906, '{NR-TEST-6}', 7301, 11, 'NRTEST0000000006', 2)"));
    Tyrc_car_expected_sell_report_frm w;
    open(w);
    EXPECT_FALSE(w.dbc_site->isVisible());
    EXPECT_TRUE(w.btn_send->isVisible());
    EXPECT_FALSE(w.btnFinilize->isVisible());
    // The cases pin down the rule for a contracted row. The contract date is always required; the
    // expected retail date is required only when the vehicle has a location. With both dates
    // missing and a location set, two messages come; without the location, only the first; with
    // the contract date filled and no location, the row passes.
    struct Case
    {
        const char *update; // the contracted row's forecast
        QStringList told;
        bool sent;
    } cases[] = {
        {"dlr_vegszerzodes_date = null, dlr_expected_release_date = null, vhc_location_name = 'Győr, udvar'",
         {QStringLiteral("Zadajte dátum zmluvy!"), QStringLiteral("Zadajte očakávaný dátum retailu!")},
         false},
        {"dlr_vegszerzodes_date = null, dlr_expected_release_date = null, vhc_location_name = null",
         {QStringLiteral("Zadajte dátum zmluvy!")},
         false},
        {"dlr_vegszerzodes_date = '2026-01-10 00:00:00', dlr_expected_release_date = null, vhc_location_name "
         "= "
         "'Győr, udvar'",
         {QStringLiteral("Zadajte očakávaný dátum retailu!")},
         false},
        {"dlr_vegszerzodes_date = '2026-01-10 00:00:00', dlr_expected_release_date = null, vhc_location_name "
         "= null",
         {},
         true},
    };
    // Each update sets all three columns, so no case inherits a value from the one before. The
    // case that is sent has to stay last, because sending ties row 42906 to a head.
    for (const Case &c : cases) {
        serverSql(QStringLiteral("update yrc_ncar_expected_sell_report set %1 where id = 42906")
                      .arg(QString::fromUtf8(c.update)));
        search(w);
        ASSERT_EQ(vins(w), (QStringList{QStringLiteral("2"), QStringLiteral("6")})) << c.update;
        // The focus is put on vehicle 2 so that standing on vehicle 6 afterwards can only come
        // from the check moving to the row it stopped at.
        w.cx_gridTV1->SetFocusedRowIndex(0);
        takeSent();
        // Made anew in each round, so the messages compared below belong to this case alone. The
        // question comes first and the complaints after it, which means the rows are checked only
        // after a Yes.
        qiro::test::MessageDialogRecorder yes{mrYes};
        QTest::mouseClick(w.btn_send, Qt::LeftButton);
        QStringList expected{QStringLiteral("Prajete si potvrdiť údaje pre importéra ?")};
        expected << c.told;
        EXPECT_EQ(yes.messages(), expected) << c.update;
        const QStringList calls = methods();
        EXPECT_EQ(calls.contains(QStringLiteral("connectclient.YRCDealerNcarExpectedSellReportHeadWrite")),
                  c.sent)
            << c.update;
        if (!c.sent) {
            EXPECT_EQ(w.Current("basic_data_id").toString(), QStringLiteral("{NR-TEST-6}")) << c.update;
        }
    }
    EXPECT_NE(
        serverValue(QStringLiteral("select coalesce(report_head_id, 0) from yrc_ncar_expected_sell_report "
                                   "where id = 42906")),
        QStringLiteral("0"));
    // An empty list is confirmed at once.
    w.e_vin->setText(QStringLiteral("NRNONE"));
    // Search is clicked directly here, as search() would put NRTEST back into the box.
    QTest::mouseClick(w.btnSearch, Qt::LeftButton);
    ASSERT_TRUE(vins(w).isEmpty());
    takeSent();
    {
        qiro::test::MessageDialogRecorder yes{mrYes};
        QTest::mouseClick(w.btn_send, Qt::LeftButton);
    }
    EXPECT_TRUE(methods().contains(QStringLiteral("connectclient.YRCDealerNcarExpectedSellReportHeadWrite")));
}

// Covers both sides of the entry's lock: the closed vehicle 5 accepts only a new remark, and the
// open vehicle 4 accepts its invoice data. The closed row is saved twice, once refused and once
// accepted.
TEST_F(YrcNcarReports, ACompanyCarClosedKeepsItsInvoiceDataButTakesANewRemark)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    Tyrc_car_sell_cc_report_frm w;
    open(w);
    EXPECT_FALSE(w.btnBackToDealer->isVisible());
    EXPECT_FALSE(w.btnClaims->isVisible());
    EXPECT_TRUE(w.cx_gridTV1->ColumnByFieldName(QStringLiteral("IMP_CC_MEMO"))->Visible());
    // After this click the list holds the closed vehicle 5 next to the open vehicle 4.
    click(w.chk_report);
    search(w);
    // Undefined means that the key is left out of the company cars' document altogether, unlike
    // the importer's dealer above, which travels as null.
    EXPECT_TRUE(documents("connectclient.YRCDealerNcarSellCCReport")
                    .value(0)
                    .value(QStringLiteral("pvehicle_type"))
                    .isUndefined());
    ASSERT_EQ(vins(w), (QStringList{QStringLiteral("4"), QStringLiteral("5")}));

    w.cx_gridTV1->SetFocusedRowIndex(rowOf(w, QStringLiteral("5")));
    // The legal forms and financing types come from their translated lists, each in one row.
    TestLanguageSource language;
    // The texts are given by language index: the empty first entry is for language 0 and the
    // second for language 1, which is activated below. One comma-separated text yields the items
    // of a group, and the dialog has to be opened after this to pick them up.
    language.Put(3000023, {QString(), QStringLiteral("Private person,Sole trader,Company")});
    language.Put(1008059, {QString(), QStringLiteral("Cash,Leasing,Credit,Long-term rental")});
    language.SetActiveLanguage(1);
    // Expectations inside the handler count only if it runs, so these flags are checked after the
    // click to show that the dialog opened and that the first save was turned down.
    bool checked = false, refused = false;
    // The handler has to be in place before the edit button is clicked, because that click does
    // not return until the modal dialog is closed.
    OnModal<Tfrmcar_sell_cc_reportInsUpd> entry([&](Tfrmcar_sell_cc_reportInsUpd *d) {
        checked = true;
        EXPECT_EQ(d->g_custype->Items(),
                  (QStringList{QStringLiteral("Private person"), QStringLiteral("Sole trader"),
                               QStringLiteral("Company")}));
        // As many columns as items keeps each group in a single row: three legal forms, four
        // financing types.
        EXPECT_EQ(d->g_custype->Columns(), 3);
        EXPECT_EQ(d->rgrpSALES_TYPE->Items(),
                  (QStringList{QStringLiteral("Cash"), QStringLiteral("Leasing"), QStringLiteral("Credit"),
                               QStringLiteral("Long-term rental")}));
        EXPECT_EQ(d->rgrpSALES_TYPE->Columns(), 4);
        // The stored number is the index of the item: cus_firm_flag 2 is the third legal form,
        // Company, and cus_sale_type 1 the second financing type, Leasing.
        EXPECT_EQ(d->g_custype->ItemIndex(), 2);
        EXPECT_EQ(d->rgrpSALES_TYPE->ItemIndex(), 1);
        // The groups are locked by a soft disable, while the two amount fields are really
        // disabled, hence the two kinds of check.
        EXPECT_TRUE(d->gbInvoiceDatas->SoftDisabled());
        EXPECT_TRUE(d->g_custype->SoftDisabled());
        EXPECT_TRUE(d->rgrpSALES_TYPE->SoftDisabled());
        EXPECT_FALSE(d->ce_cus_inv_car_value->isEnabled());
        EXPECT_FALSE(d->ce_cus_inv_accesrs_value->isEnabled());
        EXPECT_TRUE(d->bgRetail->SoftDisabled());
        EXPECT_EQ(d->e_cus_inv_number->text(), QStringLiteral("SZ-NR-5"));
        EXPECT_EQ(d->eVin->text(), QStringLiteral("NRTEST0000000005"));
        expectVehicleGroup(d->eVin, d->btnShowCard);
        EXPECT_EQ(d->m_imp_cc_memo->toPlainText(), QStringLiteral("Flotta"));
        EXPECT_TRUE(d->m_imp_cc_memo->isEnabled());
        // The importer refuses a changed invoice of a closed row even if it were sent.
        d->e_cus_inv_number->setText(QStringLiteral("SZ-NR-X"));
        // The text was set from code, past the lock on the group, so that the changed invoice
        // number reaches the importer and its refusal can be seen.
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        // Read at once, between the two saves: a refused entry stays open and unsaved, and the
        // second OK changes both.
        refused = d->isVisible() && !d->Saved();
        // The original number has to be back before the next save, or the importer would refuse
        // the remark together with it.
        d->e_cus_inv_number->setText(QStringLiteral("SZ-NR-5"));
        // Selecting the old text makes the typed one replace it. The remark is entered through the
        // keyboard and not set from code, which also shows that the field takes input on a closed
        // row.
        d->m_imp_cc_memo->selectAll();
        QTest::keyClicks(d->m_imp_cc_memo, QStringLiteral("Flotta, Pannon Logisztika"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    takeSent();
    QTest::mouseClick(w.btnEdit, Qt::LeftButton);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(refused);
    EXPECT_EQ(
        serverValue(QStringLiteral("select cus_inv_number || '|' || imp_cc_memo from yrc_ncar_sell_report "
                                   "where id = 42905")),
        QStringLiteral("SZ-NR-5|Flotta, Pannon Logisztika"));
    const QList<QJsonObject> writes = documents("connectclient.YRCDealerNcarSellCCReportWrite");
    // Both saves were sent, the refused one first, so the accepted document is at index 1. This
    // works because the log is not read between opening the dialog and this check.
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(writes.at(1).value(QStringLiteral("pid")).toInt(), 42905);
    EXPECT_EQ(writes.at(1).value(QStringLiteral("pncar_basic_datas")).toString(),
              QStringLiteral("{NR-TEST-5}"));
    // Reloaded on the same vehicle, with the new remark.
    EXPECT_EQ(w.Current("imp_cc_memo").toString(), QStringLiteral("Flotta, Pannon Logisztika"));

    // An open row takes its invoice data.
    w.cx_gridTV1->SetFocusedRowIndex(rowOf(w, QStringLiteral("4")));
    // On an open row the same dialog leaves the invoice group and the amount enabled. The remark
    // is not touched, so it has to come back from the database as it was seeded.
    OnModal<Tfrmcar_sell_cc_reportInsUpd> open4([&](Tfrmcar_sell_cc_reportInsUpd *d) {
        EXPECT_FALSE(d->gbInvoiceDatas->SoftDisabled());
        EXPECT_TRUE(d->ce_cus_inv_car_value->isEnabled());
        d->e_cus_inv_number->setText(QStringLiteral("SZ-NR-4"));
        d->ce_cus_inv_car_value->SetValue(7650000);
        // Items are chosen by index and stored as that number: 2 and 3 come back as "2|3" in the
        // joined value below.
        d->g_custype->SetItemIndex(2);
        d->rgrpSALES_TYPE->SetItemIndex(3);
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(w.btnEdit, Qt::LeftButton);
    EXPECT_TRUE(open4.answered());
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select cus_inv_number || '|' || cus_inv_car_value || '|' || cus_firm_flag || "
                  "'|' || cus_sale_type || '|' || imp_cc_memo from yrc_ncar_sell_report where "
                  "id = 42904")),
              QStringLiteral("SZ-NR-4|7650000|2|3|Szervizautó"));
}

TEST_F(YrcNcarReports, TheSaleEntryOpensOnTheRowAndTheCardUsesTheImportersOrderNumber)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    Tyrc_car_sell_report_frm w;
    open(w);
    search(w);
    // Vehicle 1 stands in the first grid row, which is also where the double click further down is
    // aimed.
    w.cx_gridTV1->SetFocusedRowIndex(rowOf(w, QStringLiteral("1")));
    OnModal<Tfrmcar_sell_reportInsUpd> entry([&](Tfrmcar_sell_reportInsUpd *d) {
        EXPECT_EQ(d->e_cus_inv_number->text(), QStringLiteral("SZ-NR-1"));
        EXPECT_EQ(d->eVin->text(), QStringLiteral("NRTEST0000000001"));
        expectVehicleGroup(d->eVin, d->btnShowCard);
        EXPECT_EQ(d->ce_cus_inv_car_value->Value(), 9000000);
        // The entry is left by Cancel, so the later check that nothing was sent also covers
        // opening the dialog.
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    takeSent();
    // A double click on the row: the first click takes the grid, the second pair opens.
    const QModelIndex first = w.cx_gridTV1->model()->index(0, 0);
    QTest::mouseClick(w.cx_gridTV1->viewport(), Qt::LeftButton, {}, w.cx_gridTV1->visualRect(first).center());
    QTest::mouseDClick(w.cx_gridTV1->viewport(), Qt::LeftButton, {},
                       w.cx_gridTV1->visualRect(first).center());
    EXPECT_TRUE(entry.answered());
    EXPECT_TRUE(methods().isEmpty()) << "a cancelled entry reloads nothing";

    // A dealer's card: the importer names the dealer's own deal of the chassis number.
    QList<TNcarDealCardRequest> cards;
    // While this object lives, the request for the card lands in the list and no card window
    // opens. The list is declared before it because the handler holds a reference to it.
    TSlotOverride card(TVehicleSalesServices::ShowNcarDealCardSlot(),
                       [&](const TNcarDealCardRequest &r) { cards << r; });
    // Skipping ends the case here, but the checks of the sale entry above have already been made
    // and still count.
    if (!w.btnShowCard->isEnabled())
        GTEST_SKIP() << "the demo runs without the new-vehicle module";
    QTest::mouseClick(w.btnShowCard, Qt::LeftButton);
    const QList<choosertest::Sent> asked = takeSent();
    // Taken without a filter on the method, so the button may send this one call and nothing else.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).method, QStringLiteral("connectclient.YRCDealerNcarSellReportNcarDatas"));
    // The chassis number travels as a bare text and not inside a document like the searches, so
    // documents() could not be used for it.
    EXPECT_EQ(asked.at(0).params, QJsonArray{QStringLiteral("NRTEST0000000001")});
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.at(0).kind, QStringLiteral("new"));
    // On the deal's page.
    EXPECT_EQ(cards.at(0).page, 1);
}

TEST_F(YrcNcarReports, WithoutTheImporterLoginNoReportOpens)
{
    // The row holds the login to the importer. It has to go before anything connects, and SetUp
    // has already dropped the earlier connection.
    serverSql(QStringLiteral("delete from yrc_account where usr_id = 1"));
    // The three handlers are there for the failing side: a window that did open would be closed at
    // once and the case would go on to report it, where an unattended modal window would hold the
    // run up. The first handler is for the common base of the three report lists.
    OnModal<TYrcNcarReportForm> report([](TYrcNcarReportForm *w) { w->close(); });
    OnModal<Tyrc_ncar_document_frm> documents([](Tyrc_ncar_document_frm *w) { w->close(); });
    OnModal<Tyrc_showroom_traf_rep_frm> showroom([](Tyrc_showroom_traf_rep_frm *w) { w->close(); });
    // The call itself still returns true for each opener; that no window came up is shown only by
    // the handlers below that were never used.
    for (const char *opener :
         {"Open_yrc_car_sell_report", "Open_yrc_car_expected_sell_report", "Open_yrc_car_sell_cc_report",
          "Open_yrc_ncar_document", "Open_yrc_showroom_traffic_report"})
        EXPECT_TRUE(
            TModuleOpeners::Call(nullptr, QString::fromLatin1(opener), {}, QStringLiteral("interfaces")))
            << opener;
    EXPECT_FALSE(report.answered());
    EXPECT_FALSE(documents.answered());
    EXPECT_FALSE(showroom.answered());
    // Checked last, this confirms the cause: without the login the data module cannot be made.
    EXPECT_FALSE(EnsureYrcDataModule());
}

TEST_F(YrcNcarReports, TheClaimsButtonOpensTheVehiclesClaims)
{
    ASSERT_TRUE(EnsureYrcDataModule());
    // The claim is tied to the vehicle by basic_data_id, so exactly one is expected for vehicle 1.
    serverSql(
        QStringLiteral("insert into yrc_ncar_claim (id, basic_data_id, cus_id, recording_date, description) "
                       "values (42901, '{NR-TEST-1}', 7301, datetime('now'), 'Flotta kedvezmény')"));
    Tyrc_car_sell_report_frm w;
    open(w);
    search(w);
    w.cx_gridTV1->SetFocusedRowIndex(rowOf(w, QStringLiteral("1")));
    QString vin;
    int claims = 0;
    // The values are copied out while the dialog is open and compared after it has closed.
    OnModal<Tfrmncar_claims> dialog([&](Tfrmncar_claims *d) {
        vin = d->eVin->text();
        claims = YrcRowCount(*d->qryClaims());
        QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
    });
    QTest::mouseClick(w.btnClaims, Qt::LeftButton);
    // Without an opened dialog the copied values would still be empty and zero, so the case stops
    // here with the real cause.
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(vin, QStringLiteral("NRTEST0000000001"));
    EXPECT_EQ(claims, 1);
}

} // namespace
