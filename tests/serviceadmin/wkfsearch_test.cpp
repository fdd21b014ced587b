// The repair-order search: the status list, number and satisfaction rules on their own,
// and the window against the reference server: what a search sends and shows, the
// question about too few filters, the chosen columns, and the chooser other windows
// open.

#include "../documents/documentstestsupport.h"
#include "pdfread.h"
#include "testcups.h"
#include "flows/deskflows.h"
#include "../repairorder/workformfixture.h"

#include "base/barcodefonts.h"
#include "base/formatsettings.h"
#include "controls/zbuttons.h"
#include "documents/prefixes/prefixchooser.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "rpc/clientidentity.h"
#include "documents/output/printerbackend.h"
#include "documents/print/bizformmodul.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "framework/columndefs.h"
#include "rpc/rpcdataset.h"
#include "repairorder/printservices.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/workform.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/print/wkfprint.h"
#include "serviceadmin/print/wkfprintopener.h"
#include "workshop/wsdata.h"
#include "serviceadmin/core/wkfsearchcore.h"
#include "serviceadmin/search/advsearch.h"
#include "serviceadmin/search/wkfsearch.h"
#include "documents/report/bandreport.h"
#include "serviceadmin/print/wkfsheets.h"
#include "frontoffice/common/frontofficeservices.h"
#include "repairorder/neighbours.h"
#include "shell/neighbourservices.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"
#include "shell/logindialog.h"
#include "shell/menudefinition.h"

#include <QMap>
#include <QBuffer>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

using namespace qiro::serviceadmin;
using qiro::workshop::WsBrandId;
using qiro::workshop::WsCall;
using qiro::workshop::WsSiteId;

namespace {

// Both rules run here without a window or a server. The rows of each table are checked with
// EXPECT, so one wrong row does not hide the rows after it.
TEST(WkfSearchCore, StatusListsAndOrderStatus)
{
    // Rows of input text and the ids they must give. A 9 brings 18 with it and a 12 brings 19,
    // directly behind the id that caused it, so "a12;;7" becomes 12, 19, 7: letters and empty
    // pieces drop out and both separators count. "9,18" shows that an 18 already there is not
    // added a second time, and an empty text gives an empty list.
    const struct
    {
        const char *text;
        QList<int> ids;
    } lists[] = {{"2,3,4", {2, 3, 4}}, {"9", {9, 18}}, {"a12;;7", {12, 19, 7}}, {"", {}}, {"9,18", {9, 18}}};
    for (const auto &c : lists)
        EXPECT_EQ(ParseWkfStatusList(QString::fromLatin1(c.text)), c.ids) << c.text;

    // Checked ids and what must be made of them. Status 7 does not go into the comma list but
    // turns the reserved flag on: {7, 3} gives "3" with the flag set, {7} gives an empty list with
    // the flag set. Ids without a 7 pass through in their order and leave the flag off.
    const struct
    {
        QList<int> checked;
        const char *orderStatus;
        bool reserved;
    } statuses[] = {{{7}, "", true}, {{7, 3}, "3", true}, {{9, 18}, "9,18", false}, {{}, "", false}};
    for (const auto &c : statuses) {
        QString orderStatus;
        // The flag starts as the opposite of the expected value, so a builder that left its output
        // argument untouched would fail on every row, including those that expect false.
        bool reserved = !c.reserved;
        BuildWkfOrderStatus(c.checked, orderStatus, reserved);
        EXPECT_EQ(orderStatus, QString::fromLatin1(c.orderStatus));
        EXPECT_EQ(reserved, c.reserved);
    }
}

TEST(WkfSearchCore, NumbersSatisfactionAndFields)
{
    // Ö and ö both become the digit 0, wherever they stand, and the letters become capitals:
    // "Ömun" turns into "0MUN" and "ö12" into "012". ScannedNumberSearchesAtOnce relies on the
    // same rule through the window.
    EXPECT_EQ(NormaliseWkfNumber(QStringLiteral("Ömun/2026/ö12")), QStringLiteral("0MUN/2026/012"));
    // An empty first argument decides alone: although the answer is "y", the text stays empty. The
    // answer matters from the next lines on, where the date is filled.
    EXPECT_EQ(WkfSatisfiedText(QString(), QStringLiteral("y")), QString());
    EXPECT_EQ(WkfSatisfiedText(QStringLiteral("2026.12.01."), QStringLiteral("y")), QStringLiteral("Yes"));
    EXPECT_EQ(WkfSatisfiedText(QStringLiteral("2026.12.01."), QString()), QStringLiteral("Not"));
    EXPECT_EQ(WkfSatisfiedText(QStringLiteral("2026.12.01."), QStringLiteral("n")), QStringLiteral("No answer"));
    // 68 columns, the first nine chosen at start; every amount column is numeric.
    ASSERT_EQ(WkfSearchColumns().size(), size_t(68));
    // The column table and the field table are parallel: the loop below reads both with one index.
    // The sizes are therefore asserted, not just expected, before anything is indexed.
    ASSERT_EQ(WkfSearchFields().size(), size_t(68));
    int chosen = 0, amounts = 0;
    for (size_t i = 0; i < WkfSearchColumns().size(); ++i) {
        chosen += WkfSearchColumns()[i].DefaultChosen ? 1 : 0;
        amounts += WkfSearchFields()[i].amount ? 1 : 0;
    }
    EXPECT_EQ(chosen, WkfSearchDefaultFieldCount);
    EXPECT_EQ(amounts, 20);
    // These positions work as names elsewhere. ChosenColumnsAskForExtraFieldsAndTheCustomerBlock
    // picks position 37 as the postal address, so inserting a column before it shifts the meaning
    // of that case and of this check together.
    EXPECT_TRUE(WkfSearchFields()[37].postAddress);
    EXPECT_EQ(WkfSearchColumns()[WkfSearchXentryField].FieldName, QStringLiteral("x_jobid"));
}

// Fixture for the repair-order search window. A case seeds its rows with SQL straight into the
// server's database, drives a window of its own through its widgets, and then compares two things:
// the criteria the server received, read with searches(), and the rows the window shows, read with
// cell().
class WkfSearchWindow : public workformtest::WorkformSuite
{
protected:
    // The login has to precede the body of a case, because seed() takes the brand from dm and the
    // windows work in the session that the login sets up.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login();
        RegisterServiceAdminModule();
    }

    // A repair order of this suite under the prefix "SAT" (no demo row carries it).
    void seed(int id, int status, const QString &plate, const QString &extra = QString())
    {
        // One id serves as car id, order id and serial number, so a case can work out everything
        // from it: 14801 gets the VIN "VINSAT14801" and the number SAT-2026/014801. "insert or
        // replace" lets several cases use the same id, the later seed replacing the rows of the
        // earlier one.
        serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number, brand_id) values "
                                 "(%1, '%2', 'VINSAT%1', %3)")
                      .arg(id)
                      .arg(plate)
                      .arg(dm->CurrentBrandId()));
        // The text in extra is pasted in as SQL, not as a value. It must hold exactly two
        // expressions, for callback_date and customer_satisfied in that order, with their own
        // quotes, as in '2026-12-18 10:00:00', 'y'. Left empty, both columns become null.
        serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, "
                                 "wkf_serial, cre_date, wkstat_id, wptype_id, worktype_id, payer, owner, site_id, "
                                 "brand_id, advisor, callback_date, customer_satisfied) values (%1, %1, 'SAT', 2026, "
                                 "%1, '2026-12-15 08:00:00', %2, 1, 1, 2, 2, %3, %4, 0, %5)")
                      .arg(id)
                      .arg(status)
                      .arg(site())
                      .arg(dm->CurrentBrandId())
                      .arg(extra.isEmpty() ? QStringLiteral("null, null") : extra));
    }

    // Builds the number in the form the window shows, with the prefix and year that seed() writes
    // and the serial padded to six digits: 14801 gives "SAT-2026/014801". Changing either constant
    // in seed() means changing it here.
    static QString number(int id) { return QStringLiteral("SAT-2026/%1").arg(id, 6, 10, QLatin1Char('0')); }

    // The search documents that reached the server since the last clear.
    QList<QJsonObject> searches()
    {
        // The first parameter of a search call is the criteria object, and that is what is
        // collected, in the order of sending. The second parameter, the list of extra fields, is
        // read separately by the case on chosen columns.
        QList<QJsonObject> out;
        for (const QJsonArray &p : qiro::test::paramsOf(s_server->requests(), QStringLiteral("service.get_repair_orders")))
            out << p.at(0).toObject();
        return out;
    }

    // Returns a marker text for an unknown field instead of using a null pointer, so a misspelt or
    // dropped field shows up as a readable mismatch in the comparison. The row must lie within
    // RecordCount().
    static QString cell(Tworkform_search_frm &w, int row, const char *field)
    {
        const TField *f = w.q_wkf()->FindField(QLatin1String(field));
        return f ? w.q_wkf()->ValueAt(row, f).toString() : QStringLiteral("<no field>");
    }
};

// The second seeded order is there to be left out: a search that ignored the number would bring
// back more than the single row expected at the end.
TEST_F(WkfSearchWindow, NumberSearchSendsNoBrandConditionAndShowsTheRow)
{
    seed(14801, 2, QStringLiteral("SAT-801"));
    seed(14802, 3, QStringLiteral("SAT-802"));
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A checked status is dropped by typing a number.
    w.CheckIds(w.dbc_wkf_status, {3});
    // Proves that the status is really checked before the typing starts. Without it the later
    // check for an empty status list would pass even if CheckIds had done nothing.
    ASSERT_EQ(w.CheckedIds(w.dbc_wkf_status), QList<int>{3});
    // The number is typed key by key into the focused field, so the edit handlers run as they do
    // for a user. The typed text is in small letters, and the upper end of the range follows the
    // lower one in its normalised form.
    w.e_wkf_no_from->setFocus();
    QTest::keyClicks(w.e_wkf_no_from, QStringLiteral("sat-2026/014801"));
    EXPECT_EQ(w.e_wkf_no_to->text(), number(14801));
    EXPECT_TRUE(w.CheckedIds(w.dbc_wkf_status).isEmpty());
    // Starts the journal afresh right before the click, so that searches() returns what this click
    // sent and nothing from the login or from opening the window.
    s_server->journal(true);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);

    const QList<QJsonObject> sent = searches();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(QStringLiteral("repair_order_number")).toString(), number(14801));
    // value() gives an empty string both for a key that is not there and for one sent empty, so
    // either form is accepted here. The next line is stricter: there the key itself must be
    // absent.
    EXPECT_EQ(sent[0].value(QStringLiteral("is_brand_brand")).toString(), QString());
    EXPECT_FALSE(sent[0].contains(QStringLiteral("order_status")));
    EXPECT_EQ(sent[0].value(QStringLiteral("return_pack")).toString(), QStringLiteral("y"));
    // 2 is also the position the callback group returns to when the criteria are cleared, as the
    // case on saved filter sets checks. An untouched group therefore still sends its value.
    EXPECT_EQ(sent[0].value(QStringLiteral("calbacked")).toInt(), 2);
    ASSERT_TRUE(w.q_wkf()->Active());
    ASSERT_EQ(w.q_wkf()->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "lisence_plate_num"), QStringLiteral("SAT-801"));
    EXPECT_EQ(w.SelectedWkfId(), 14801);
    EXPECT_EQ(w.SelectedNumber(), number(14801));
    // The row buttons follow the state of the selected order: seeded with status 2, it can be
    // viewed and modified. The order with status 12 in the case on chosen columns gets the
    // complaint button as well.
    EXPECT_TRUE(w.b_view->isEnabled());
    EXPECT_TRUE(w.b_modify->isEnabled());
    EXPECT_FALSE(w.b_reklam->isEnabled()) << "a repair order in progress has no complaint order";
    EXPECT_EQ(w.btn_search->text(), GetLangText(1004703, QStringLiteral("Keresés újra")));
    // A filter change closes the result again.
    QTest::keyClicks(w.ce_lic_plate_num, QStringLiteral("x"));
    // One further character in a filter is enough to close the result and switch the row buttons
    // off, so nothing can be opened from a list that no longer matches the criteria on the screen.
    EXPECT_FALSE(w.q_wkf()->Active());
    EXPECT_FALSE(w.b_view->isEnabled());
}

// The FIN identifier is offered while the session's brand says its vehicles carry one,
// not otherwise; the brand and its list are the session's as the login sets them.
TEST_F(WkfSearchWindow, TheFinCriterionShowsForABrandWhoseVehiclesCarryOne)
{
    // The server rows and the session are tied together by the brand id, so a valid brand is
    // asserted before anything is written to its row.
    const int brand = dm->CurrentBrandId();
    ASSERT_GT(brand, 0);
    // nvl turns a null flag into "-", which keeps null apart from a stored letter. The guard below
    // needs that difference to write back null, not the text "-".
    const QString kept = serverValue(QStringLiteral("select nvl(use_fin, '-') from ncar_brand where brand_id = %1").arg(brand));
    // The brand row belongs to the shared demo data and not to this case. The scope guard puts it
    // back on every way out, including the early return of a failed ASSERT.
    const auto restore = qScopeGuard([brand, kept] {
        serverSql(QStringLiteral("update ncar_brand set use_fin = %1 where brand_id = %2")
                      .arg(kept == QLatin1String("-") ? QStringLiteral("null") : QStringLiteral("'%1'").arg(kept))
                      .arg(brand));
    });
    // The flag goes on, off and on again, so both changes are covered: a window that kept the
    // first answer would fail in the second round, and one that stuck at "off" in the third.
    for (const bool fin : {true, false, true}) {
        SCOPED_TRACE(fin);
        serverSql(QStringLiteral("update ncar_brand set use_fin = %1 where brand_id = %2")
                      .arg(fin ? QStringLiteral("'y'") : QStringLiteral("null"))
                      .arg(brand));
        // The login's brand step reads the brand list again.
        ASSERT_TRUE(dm->initSessionBrand_site());
        ASSERT_EQ(dm->CurrentBrandId(), brand);
        Tworkform_search_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // isVisibleTo() asks whether the field is hidden relative to the window itself, so the
        // answer depends on the show or hide state of the field and its parents inside the window.
        EXPECT_EQ(w.eb_fin->isVisibleTo(&w), fin);
    }
}

// In a window lower than the criteria need, the criteria scroll and give way: the list
// keeps room for its rows and the search button stays in sight.
TEST_F(WkfSearchWindow, InALowWindowTheCriteriaScrollAndTheListKeepsItsRows)
{
    seed(14811, 2, QStringLiteral("SAT-811"));
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // As low as the criteria alone: a laptop's screen, or a window the user made lower.
    const int low = w.p_serach_crit->layout()->sizeHint().height();
    // resize() cannot go below a window's minimum height, so the height check that follows also
    // proves that the criteria do not impose their full height on the window as a minimum.
    w.resize(w.width(), low);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.height(), low);
    // The list has to keep at least ten text lines of height, measured with the window's own font,
    // so the demand grows with the font size instead of being a fixed number of pixels.
    EXPECT_GE(w.grid->height(), 10 * w.fontMetrics().height());
    // Every criterion row keeps its height: none is squeezed, they scroll instead.
    EXPECT_GE(w.p_serach_crit->height(), w.p_serach_crit->layout()->sizeHint().height());
    // The button lies inside nested widgets, so its corner is first mapped to window coordinates.
    // The rectangle test shows that it is within the window; the visible region on the line after
    // also catches a button cut off or covered by a parent.
    const QPoint searchAt = w.btn_search->mapTo(&w, QPoint(0, 0));
    EXPECT_TRUE(w.rect().contains(QRect(searchAt, w.btn_search->size())));
    EXPECT_FALSE(w.btn_search->visibleRegion().isEmpty());
    // Being in sight is not enough: the number is typed and the search run at this low height,
    // which shows that the controls still work when the criteria are scrolled.
    w.e_wkf_no_from->setFocus();
    QTest::keyClicks(w.e_wkf_no_from, QStringLiteral("sat-2026/014811"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_wkf()->Active());
    EXPECT_EQ(w.q_wkf()->RecordCount(), 1);
}

// Three orders share the beginning of a plate but differ in status: 9, 18 and 12. The final
// filter, plate SAT-812 with status 9 checked, must find the order with status 18, which works
// only if 18 was sent along with 9.
TEST_F(WkfSearchWindow, StatusFilterSendsPairsAndReservedFlag)
{
    seed(14811, 9, QStringLiteral("SAT-811"));
    seed(14812, 18, QStringLiteral("SAT-812"));
    seed(14813, 12, QStringLiteral("SAT-813"));
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // CheckIds sets the check marks directly, so the change signal is emitted by hand afterwards
    // to run the handler that completes the pair.
    w.CheckIds(w.dbc_wkf_status, {9, 7});
    // The check list's change brings 18 along with 9.
    emit w.dbc_wkf_status->OnKeyValueChanged(w.dbc_wkf_status);
    EXPECT_TRUE(w.CheckedIds(w.dbc_wkf_status).contains(18));
    QTest::keyClicks(w.ce_lic_plate_num, QStringLiteral("SAT-81"));
    w.ce_lic_plate_num->setText(QStringLiteral("SAT-812"));
    s_server->journal(true);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    const QList<QJsonObject> sent = searches();
    ASSERT_EQ(sent.size(), 1);
    // The list is split at the commas and compared item by item. A plain text search for "9" would
    // also be satisfied by another id containing that digit, and the order of the ids does not
    // matter here.
    const QStringList statuses = sent[0].value(QStringLiteral("order_status")).toString().split(u',');
    EXPECT_TRUE(statuses.contains(QStringLiteral("9")) && statuses.contains(QStringLiteral("18")))
        << sent[0].value(QStringLiteral("order_status")).toString().toStdString();
    // Status 7 must not appear among the ids: it travels as the wkfstat_reserved flag checked on
    // the next line, the same split that BuildWkfOrderStatus is tested for above.
    EXPECT_FALSE(statuses.contains(QStringLiteral("7")));
    EXPECT_EQ(sent[0].value(QStringLiteral("wkfstat_reserved")).toString(), QStringLiteral("y"));
    ASSERT_EQ(w.q_wkf()->RecordCount(), 1);
    EXPECT_EQ(w.SelectedWkfId(), 14812);
}

// With no filter set, the first click sends one search and then asks. Yes means going back to the
// filters, so nothing more is sent and the list stays closed; No repeats the search with
// search_crit_not_need set to "y" and fills the list.
TEST_F(WkfSearchWindow, TooFewFiltersAsksAndSendsAgainOnNo)
{
    seed(14821, 2, QStringLiteral("SAT-821"));
    for (int answer : {mrYes, mrNo}) {
        Tworkform_search_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        s_server->journal(true);
        // The answer is queued before the click, because the question comes up while the click is
        // still being handled and the test gets control back only after it was answered.
        dialogs.answerNext(answer);
        // The count is taken before the click and compared afterwards, so the check is on exactly
        // one new dialog, whatever the recorder already holds from the earlier round.
        const int before = dialogs.records().size();
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        ASSERT_EQ(dialogs.records().size(), before + 1);
        EXPECT_TRUE(dialogs.records().last().Message.contains(QStringLiteral("Kevés szűrő")));
        const QList<QJsonObject> sent = searches();
        if (answer == mrYes) {
            EXPECT_EQ(sent.size(), 1);
            EXPECT_FALSE(w.q_wkf()->Active());
        } else {
            // Asserted because the second document is read by index below. The first of the two
            // must not carry the flag yet; it is the answer to the question that adds it.
            ASSERT_EQ(sent.size(), 2);
            EXPECT_FALSE(sent[0].contains(QStringLiteral("search_crit_not_need")));
            EXPECT_EQ(sent[1].value(QStringLiteral("search_crit_not_need")).toString(), QStringLiteral("y"));
            ASSERT_TRUE(w.q_wkf()->Active());
            EXPECT_GT(w.q_wkf()->RecordCount(), 0);
        }
    }
}

// The demo's repair orders, whichever area's case seeded them, each show a number of
// the repair-order form ("MU-2026/000101") and a state in the unfiltered list.
TEST_F(WkfSearchWindow, EveryListedRepairOrderHasANumberAndAState)
{
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    dialogs.answerNext(mrNo); // "few filters": search all the same
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_wkf()->Active());
    // The pattern is anchored at both ends and fixes the digit counts: "MU-2026/000101" fits,
    // while "MU-2026/101" or a number with text behind it does not.
    const QRegularExpression form(QStringLiteral("^[A-Z]+-\\d{4}/\\d{6}$"));
    int listed = 0;
    for (int row = 0; row < w.q_wkf()->RecordCount(); ++row, ++listed) {
        SCOPED_TRACE(testing::Message() << "wkf_id " << cell(w, row, "wkf_id").toStdString());
        EXPECT_TRUE(form.match(cell(w, row, "repair_order_number")).hasMatch())
            << "number \"" << cell(w, row, "repair_order_number").toStdString() << '"';
        EXPECT_FALSE(cell(w, row, "statusname").trimmed().isEmpty());
    }
    // Guards the loop itself: with an empty list it would run zero times and the case would pass
    // without having looked at a single order.
    EXPECT_GT(listed, 10) << "the demo's repair orders were not listed";
}

TEST_F(WkfSearchWindow, ChosenColumnsAskForExtraFieldsAndTheCustomerBlock)
{
    // Status 12 makes the complaint button available, and the callback date together with the
    // answer "y" gives the satisfaction column something to show.
    seed(14831, 12, QStringLiteral("SAT-831"), QStringLiteral("'2026-12-18 10:00:00', 'y'"));
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // SetChosenFields identifies columns by their caption, with the accelerator mark "&" taken
    // out. Building the caption from the column table keeps the case independent of the wording
    // and the language.
    const auto caption = [](int position) {
        return BuildColumnDefCaption(WkfSearchColumns()[size_t(position)]).remove(u'&');
    };
    // Number, owner's postal address, satisfaction, one amount.
    w.SetChosenFields({caption(0), caption(37), caption(11), caption(64)});
    // Index 1 of the address group is the owner, which is what customer_type must say in the
    // document sent below.
    w.rgrp_address->SetItemIndex(1);
    w.e_wkf_no_from->setText(number(14831));
    s_server->journal(true);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    const QList<QJsonObject> sent = searches();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(QStringLiteral("customer_type")).toString(), QStringLiteral("owner"));
    // The criteria object holds only half of the request. The extra fields the chosen columns need
    // travel as an array in the second parameter of the same call.
    const QList<QJsonArray> params =
        qiro::test::paramsOf(s_server->requests(), QStringLiteral("service.get_repair_orders"));
    QStringList extra;
    for (const QJsonValue &v : params.at(0).at(1).toArray())
        extra << v.toString();
    EXPECT_TRUE(extra.contains(QStringLiteral("customer")) && extra.contains(QStringLiteral("post_address")) &&
                extra.contains(QStringLiteral("sum_sum_netto")))
        << extra.join(u',').toStdString();
    // The grid shows exactly the chosen columns in the order they were given, so the amount picked
    // last stands at index 3.
    ASSERT_EQ(w.tv_wkf->ColumnCount(), 4);
    EXPECT_EQ(w.tv_wkf->GetColumn(3)->FieldName(), QStringLiteral("sum_sum_netto"));
    ASSERT_EQ(w.q_wkf()->RecordCount(), 1);
    // The server delivers the date and the answer; the text shown follows the rule of
    // WkfSatisfiedText, where a filled date with "y" gives "Yes".
    EXPECT_EQ(cell(w, 0, "ELEGEDETT"), QStringLiteral("Yes"));
    EXPECT_FALSE(cell(w, 0, "cus_post_address").isEmpty());
    EXPECT_TRUE(w.b_reklam->isEnabled()) << "an invoiced repair order may get a complaint order";

    // Without any chosen field nothing is sent.
    w.SetChosenFields({});
    s_server->journal(true);
    // The field dialog comes up modally during the click that follows. The handler has to be armed
    // beforehand and must close the dialog, or the click would not return.
    choosertest::OnModal<QDialog> closeFieldDialog([](QDialog *d) { d->reject(); });
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_TRUE(searches().isEmpty());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nincs kiválasztott mező")));
}

// The opener hands its result back through pointers. Confirming must write the id and the number,
// and closing must write 0 and an empty text.
TEST_F(WkfSearchWindow, ChooserReturnsTheChosenRepairOrderOrNothing)
{
    seed(14841, 3, QStringLiteral("SAT-841"));
    for (bool confirm : {true, false}) {
        // Both results start with values that fit neither "nothing chosen" outcome: -1 instead of
        // 0 and a filled number instead of an empty one. The closing round therefore proves that
        // the chooser overwrites them, not that it left them alone.
        int id = -1;
        QString chosen = number(14841);
        // The handler runs inside the modal chooser, so it is set up before the call that opens
        // it. As a chooser the window shows other buttons than as a list, and the statuses passed
        // by the caller are checked and locked.
        choosertest::OnModal<Tworkform_search_frm> choose([confirm](Tworkform_search_frm *w) {
            EXPECT_TRUE(w->RB_new_rec->isVisible());
            EXPECT_FALSE(w->B_new_rec->isVisible());
            EXPECT_FALSE(w->b_modify->isVisible());
            EXPECT_FALSE(w->dbc_wkf_status->isEnabled());
            EXPECT_EQ(w->CheckedIds(w->dbc_wkf_status), (QList<int>{3, 4}));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            // If OK is unexpectedly disabled, the window is closed all the same, so a failure
            // appears in the checks below and does not leave the modal loop waiting.
            if (confirm && w->b_ok->isEnabled())
                QTest::mouseClick(w->b_ok, Qt::LeftButton);
            else
                QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        s_server->journal(true);
        // The arguments go by position in a variant list. The two result variables are passed as
        // void pointers to locals, which works because the call returns only after the chooser has
        // closed, while both locals still exist.
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ChooseRepairOrder"),
                                         {QString(), QString(), 14841, QVariantList{3, 4},
                                          QVariant::fromValue<void *>(&id), QVariant::fromValue<void *>(&chosen)},
                                         QStringLiteral("service")));
        EXPECT_TRUE(choose.answered());
        const QList<QJsonObject> sent = searches();
        ASSERT_FALSE(sent.isEmpty());
        // The third argument is the order the chooser was called for. It reaches the server as
        // senderwkf, apart from the number criterion.
        EXPECT_EQ(sent[0].value(QStringLiteral("senderwkf")).toInt(), 14841);
        if (confirm) {
            EXPECT_EQ(id, 14841);
            EXPECT_EQ(chosen, number(14841));
        } else {
            EXPECT_EQ(id, 0);
            EXPECT_TRUE(chosen.isEmpty()) << chosen.toStdString();
        }
    }
}

} // namespace

namespace {

// Fixture for the booking search window. Its cases keep to their own rows by plate: seedBooking()
// gives each booking a car whose plate holds the booking's id, and a case types the common
// beginning of its plates as the filter.
class AdvSearchWindow : public workformtest::WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login();
    }

    // A booking of this suite on the session's site, its vehicle's plate beginning "ADV".
    void seedBooking(int id, int status, int workType, const QString &day)
    {
        // Car and booking share the id, so booking 14951 has the plate "ADV-14951". The car's
        // payer is customer 2, while the booking gets no customer of its own; a case that needs
        // one adds it with an update.
        serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number, payer) values "
                                 "(%1, 'ADV-%1', 'VINADV%1', 2)")
                      .arg(id));
        // The note contains the id, which lets a case tell which booking a text came from. The day
        // is expected as year-month-day, since the time is appended to it as text.
        serverSql(QStringLiteral("insert or replace into advanced_booking (adv_book_id, site_id, car_id, advisor, "
                                 "book_date, status, worktype_id, memo) values (%1, %2, %1, 3, '%3 09:00:00', %4, "
                                 "%5, 'Teszt előjegyzés %1')")
                      .arg(id)
                      .arg(site())
                      .arg(day)
                      .arg(status)
                      .arg(workType));
    }

    // Runs one search over the fixture's 1495x bookings. Both dates are emptied so that bookings
    // far in the future are not cut off by a date range, and "ADV-1495" as the beginning of a
    // plate matches 14951 as well as 14952.
    static void search(Tadvise_search_frm &w, int statusIndex)
    {
        w.Edit6->setText(QStringLiteral("ADV-1495"));
        w.DateEdit4->SetDate(NoDate);
        w.DateEdit5->SetDate(NoDate);
        w.ZRadioGroup1->SetItemIndex(statusIndex);
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
    }
};

// The booking editor keeps the customer's complaint in its own column: the list shows it, and
// a booking with only a note shows the note.
TEST_F(AdvSearchWindow, TheComplaintColumnShowsWhatTheCustomerSaid)
{
    // The two bookings cover both sources of the column. For 14961 the update fills the complaint
    // and empties the note; 14962 keeps the seeded note and has no complaint.
    seedBooking(14961, 1, 1, QStringLiteral("2027-01-20"));
    seedBooking(14962, 1, 1, QStringLiteral("2027-01-21"));
    serverSql(QStringLiteral("update advanced_booking set cus_memo = 'Fékek nyikorognak', memo = null where "
                             "adv_book_id = 14961"));
    Tadvise_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Edit6->setText(QStringLiteral("ADV-1496"));
    w.DateEdit4->SetDate(NoDate);
    w.DateEdit5->SetDate(NoDate);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_wkf()->Active());
    // The texts are collected by booking id, so the comparison does not depend on the order in
    // which the rows arrive.
    QMap<int, QString> shown;
    const TField *id = w.q_wkf()->FindField(QStringLiteral("ADV_BOOK_ID"));
    const TField *memo = w.q_wkf()->FindField(QStringLiteral("CUS_MEMO"));
    ASSERT_TRUE(memo);
    for (int i = 0; i < w.q_wkf()->RecordCount(); ++i)
        shown.insert(w.q_wkf()->ValueAt(i, id).toInt(), w.q_wkf()->ValueAt(i, memo).toString());
    EXPECT_EQ(shown.value(14961), QStringLiteral("Fékek nyikorognak"));
    EXPECT_EQ(shown.value(14962), QStringLiteral("Teszt előjegyzés 14962"));

    // The notes are free text: a click on their header sorts nothing, the payer's sorts.
    const auto clickHeader = [&w](const QString &field) -> TZcxGridDBColumn * {
        // Looks the column up by field name and clicks the middle of its header section, away from
        // the edges where a press would resize the column. It returns null for an unknown field,
        // which the callers assert before using the result.
        for (int i = 0; i < w.tv->ColumnCount(); ++i)
            if (w.tv->GetColumn(i)->FieldName() == field) {
                QHeaderView *header = w.tv->horizontalHeader();
                // sectionViewportPosition() already takes horizontal scrolling into account, so
                // the point is right for the viewport that receives the click.
                const QPoint at(header->sectionViewportPosition(i) + header->sectionSize(i) / 2, header->height() / 2);
                QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                return w.tv->GetColumn(i);
            }
        return nullptr;
    };
    TZcxGridDBColumn *notes = clickHeader(QStringLiteral("CUS_MEMO"));
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->SortOrder(), qiro::grid::SortOrder::None);
    TZcxGridDBColumn *payer = clickHeader(QStringLiteral("PAYER"));
    ASSERT_TRUE(payer);
    EXPECT_EQ(payer->SortOrder(), qiro::grid::SortOrder::Ascending);
}

// One open booking and one that was taken over, whose repair order points back to it through
// adv_book_id. Between them they give each position of the status group a different result.
TEST_F(AdvSearchWindow, StatusFilterAndTakenOverRepairOrders)
{
    seedBooking(14951, 1, 1, QStringLiteral("2027-01-20"));
    seedBooking(14952, 2, 1, QStringLiteral("2027-01-21"));
    serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, "
                             "wkstat_id, adv_book_id, site_id) values (14952, 14952, 'SAT', 2027, 14952, 2, 14952, %1)")
                  .arg(site()));
    Tadvise_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // Position 0 lists open bookings, 1 those taken over and 2 both. The repair-order number is a
    // column of the result only where taken-over bookings can appear, so at position 0 the field
    // itself is absent and not just empty.
    const struct
    {
        int statusIndex;
        QList<int> bookings;
        bool numberColumn;
    } cases[] = {{0, {14951}, false}, {1, {14952}, true}, {2, {14951, 14952}, true}};
    for (const auto &c : cases) {
        search(w, c.statusIndex);
        ASSERT_TRUE(w.q_wkf()->Active()) << c.statusIndex;
        QList<int> found;
        const TField *id = w.q_wkf()->FindField(QStringLiteral("ADV_BOOK_ID"));
        for (int i = 0; i < w.q_wkf()->RecordCount(); ++i)
            found << w.q_wkf()->ValueAt(i, id).toInt();
        // The ids are sorted because the case makes no statement about the order of the list.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.bookings) << c.statusIndex;
        EXPECT_EQ(w.q_wkf()->FindField(QStringLiteral("WKFNUMBER")) != nullptr, c.numberColumn) << c.statusIndex;
    }
    // The taken-over booking shows its repair order and offers to open it, not to make one.
    search(w, 1);
    // Exactly one row must be left before row 0 is read. Its number is put together from the
    // linked order's prefix, year and serial: SAT, 2027 and 14952 give "SAT-2027/014952".
    ASSERT_EQ(w.q_wkf()->RecordCount(), 1);
    EXPECT_EQ(w.q_wkf()->ValueAt(0, w.q_wkf()->FindField(QStringLiteral("WKFNUMBER"))).toString(),
              QStringLiteral("SAT-2027/014952"));
    EXPECT_TRUE(w.b_wkf_view->isEnabled());
    EXPECT_FALSE(w.b_make_wkf->isEnabled());
    EXPECT_FALSE(w.b_modify->isEnabled());
    // A typed plate reaches the statement only as a parameter.
    w.Edit6->setText(QStringLiteral("ADV' OR 1=1 --"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_wkf()->Active());
    EXPECT_EQ(w.q_wkf()->RecordCount(), 0);
    EXPECT_FALSE(w.LastSql().contains(QStringLiteral("OR 1=1")));
}

// "Make Rep.Order" reads the booking into a new repair order as the planning boards do: under
// the prefix chosen for the booking's work type, with the booking's customer as payer and its
// jobs, the booking taken over; the new order opens as made from the booking.
TEST_F(AdvSearchWindow, MakeRepairOrderReadsTheBookingIntoANewOrderWithItsJobs)
{
    seedBooking(14981, 1, 1, QStringLiteral("2027-01-26"));
    // The booking's customer is 3 while the car's payer is 2. When the new order ends up with 3 as
    // payer and owner, the customer must have come from the booking.
    serverSql(QStringLiteral("update advanced_booking set cus_id = 3 where adv_book_id = 14981"));
    // The job hangs on the booking alone, its wkf_id being 0. After the takeover the same job row
    // must carry the id of the new order.
    serverSql(QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, adv_book_id, worktype_id) values "
                             "(14981, 0, 'Fékbetét csere', 14981, 1)"));
    QList<int> asked;
    // Takes the place of the prefix dialog, notes the work type it was asked for and answers "MU".
    // The recorded list later shows that it was asked once, for the booking's work type 1.
    TSlotOverride prefix(TNeighbourServices::RepairOrderPrefixChooserHook(), [&asked](int workType, bool) {
        asked << workType;
        return QStringLiteral("MU");
    });
    int opened = 0;
    bool fromBooking = false;
    // Records the request instead of opening a window. The flag becomes true only if the order is
    // opened both as coming from a booking and for editing.
    TSlotOverride openWorkform(TNeighbourServices::OpenWorkformSlot(), [&](TWorkformOpenRequest &r) {
        opened = r.workOrderId;
        fromBooking = r.fromBooking && r.modify;
        return true;
    });
    Tadvise_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Edit6->setText(QStringLiteral("ADV-14981"));
    w.DateEdit4->SetDate(NoDate);
    w.DateEdit5->SetDate(NoDate);
    w.ZRadioGroup1->SetItemIndex(0);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(w.q_wkf()->RecordCount(), 1);
    ASSERT_TRUE(w.b_make_wkf->isEnabled());
    QTest::mouseClick(w.b_make_wkf, Qt::LeftButton);
    EXPECT_EQ(asked, QList<int>{1});
    // The id of the new order is not known beforehand, so it is read back through the booking it
    // was made from. The same id must have been passed to the opener and written into the job.
    const QString order = serverValue(QStringLiteral("select wkf_id from workform where adv_book_id = 14981"));
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(QString::number(opened), order);
    EXPECT_TRUE(fromBooking);
    // Prefix, payer and owner are joined into one text, so a single query and a single comparison
    // cover the three.
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_prefix || '|' || payer || '|' || owner from workform where wkf_id = %1")
                              .arg(order)),
              QStringLiteral("MU|3|3"));
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from job where job_id = 14981")), order);
    EXPECT_EQ(serverValue(QStringLiteral("select status from advanced_booking where adv_book_id = 14981")),
              QStringLiteral("2"));
}

// The caller asks for work type 5. The booking with type 7 can be seen but not confirmed, while
// the one with type 0 can: a booking without a work type suits the caller.
TEST_F(AdvSearchWindow, ChooserOffersOnlyBookingsOfTheCallersWorkType)
{
    seedBooking(14961, 1, 7, QStringLiteral("2027-01-22"));
    seedBooking(14962, 1, 0, QStringLiteral("2027-01-22"));
    for (const auto &[booking, okEnabled] : {std::pair{14961, false}, std::pair{14962, true}}) {
        int chosen = -1;
        choosertest::OnModal<Tadvise_search_frm> choose([booking, okEnabled](Tadvise_search_frm *w) {
            EXPECT_TRUE(w->b_ok->isVisible());
            EXPECT_FALSE(w->b_make_wkf->isVisible());
            w->ZRadioGroup1->SetItemIndex(2);
            w->DateEdit4->SetDate(NoDate);
            w->DateEdit5->SetDate(NoDate);
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            // Both bookings are on the same day and the filter is opened wide, so the single row
            // comes from the carId given by the caller: each booking has a car with its own id.
            EXPECT_EQ(w->q_wkf()->RecordCount(), 1);
            EXPECT_EQ(w->CurrentBookingId(), booking);
            EXPECT_EQ(w->b_ok->isEnabled(), okEnabled) << booking;
            if (w->b_ok->isEnabled())
                QTest::mouseClick(w->b_ok, Qt::LeftButton);
            else
                QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        // Only the car and the work type are filled in. The chooser answers with the booking's id
        // after OK and with 0 after Cancel, which is what the last check compares.
        TAdvanceBookingChoice choice;
        choice.carId = booking;
        choice.workTypeId2 = 5;
        chosen = ChooseAdvanceBookingFromSearch(choice);
        EXPECT_TRUE(choose.answered());
        EXPECT_EQ(chosen, okEnabled ? booking : 0);
    }
}

} // namespace

namespace {

// Fixture for printing repair orders. Most cases call the "PrintWorkform" opener with an order id,
// a copy kind and, for a PDF, a file path. Then they read the text of the file, the messages shown
// and the counters in the database.
class WkfPrint : public workformtest::WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login();
        RegisterServiceAdminModule();
    }

    // A repair order of this suite on the workshop prefix, with one labour line.
    void seedOrder(int id)
    {
        // Car, order, job and work item all carry the same id, and each visible text contains it,
        // so a printed page can be matched to its order: 14881 prints the plate PRN-14881 and the
        // job "Futómű bemérés 14881".
        serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number) values (%1, "
                                 "'PRN-%1', 'VINPRN%1')")
                      .arg(id));
        // print_count is not among the columns, so a replaced order falls back to the column's
        // default. That is why cases can expect exact counts after seeding.
        serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, "
                                 "cre_date, wkstat_id, wptype_id, worktype_id, payer, owner, site_id, km_no, cus_memo, "
                                 "advisor) values (%1, %1, 'MUN', 2026, %1, '2026-12-15 08:00:00', 2, 1, 1, 2, 2, %2, "
                                 "0, 'Kopog a futómű %1', 3)")
                      .arg(id)
                      .arg(site()));
        serverSql(QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, job_status, orign_id) values "
                                 "(%1, %1, 'Futómű bemérés %1', 2, 3)")
                      .arg(id));
        serverSql(QStringLiteral("insert or replace into work_item (witem_id, job_id, witype_id, description, "
                                 "quantity, price, discount, tax_rate, item_no, wkstat_id, cat_id) values (%1, %1, 2, "
                                 "'Bemérés', 1, 18000, 0, 27, 1, 2, 2)")
                      .arg(id));
    }

    static QString pdfText(const QString &path)
    {
        return qiro::test::PdfLayoutText(path);
    }
};

// The three arguments after the opener's name are the order, the kind of copy and the target file.
// With a file given, the print goes straight there and no printer window has to be answered.
TEST_F(WkfPrint, CustomerCopiesFollowThePrefixCopyTextsAndCountThePrint)
{
    seedOrder(14881);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("wkf.pdf"));
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"), {14881, QStringLiteral("customer"), pdf},
                                     QStringLiteral("service")))
       ;
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("MUN-2026/014881"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("PRN-14881")));
    // One copy per copy text, each with its counter.
    EXPECT_TRUE(text.contains(QStringLiteral("Ügyfél példány")) && text.contains(QStringLiteral("Műhely példány")))
        << text.toStdString();
    // The counter reads total first, then the number of the copy: two copy texts give "(2/1." on
    // the first copy and "(2/2." on the second.
    EXPECT_TRUE(text.contains(QStringLiteral("(2/1.")) && text.contains(QStringLiteral("(2/2.")));
    // The labour category of the order's line, not the order's own price name.
    EXPECT_TRUE(text.contains(QStringLiteral("Karosszéria munkadíj")));
    EXPECT_TRUE(text.contains(QStringLiteral("Futómű bemérés 14881")));
    // The print is counted once although it made two copies: the counter follows the calls, not
    // the pages.
    EXPECT_EQ(serverValue(QStringLiteral("select print_count from workform where wkf_id = 14881")), QStringLiteral("1"));
}

// A customer copy of an order printed before is its copy: one page captioned "Másolat" where
// the layout names the copy, never the field's error mark.
TEST_F(WkfPrint, ACustomerCopyPrintedAgainIsCaptionedAsACopy)
{
    seedOrder(14885);
    // Setting the counter by hand stands in for an earlier print. A count above zero is what turns
    // the customer's print into a single copy without the prefix's copy texts.
    serverSql(QStringLiteral("update workform set print_count = 1 where wkf_id = 14885"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("again.pdf"));
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"), {14885, QStringLiteral("customer"), pdf},
                                     QStringLiteral("service")));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("MUN-2026/014885"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Másolat"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("*ERR*"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Ügyfél példány"))) << text.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select print_count from workform where wkf_id = 14885")), QStringLiteral("2"));
}

// The workshop's copy printed at reception is counted by its own version: the customer's
// first print afterwards is still the original, one copy per copy text of the prefix, and
// only that print makes the next customer print a "Másolat".
TEST_F(WkfPrint, TheWorkshopsCopyLeavesTheCustomersFirstPrintTheOriginal)
{
    seedOrder(14886);
    // Gives the case a workstation whose prints end up as PDF files, listed in files, so a print
    // through the printer window can be read like the others.
    qiro::test::flows::PdfWorkstation workstation;
    // Without a file path the print goes through the printer window. If the button does not close
    // it, it is rejected, so that the opener returns and the failure shows in the file count.
    choosertest::OnModal<Tfrm_choose_printer> answer([](Tfrm_choose_printer *d) {
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"), {14886, QStringLiteral("service")},
                                     QStringLiteral("service")));
    ASSERT_EQ(workstation.files.size(), 1);
    EXPECT_TRUE(pdfText(workstation.files.first()).contains(QStringLiteral("MUN-2026/014886")));
    // The workshop's copies have a counter in a table of their own. print_count stays untouched by
    // them, and so the customer's first print still counts as the original.
    EXPECT_EQ(serverValue(QStringLiteral("select version from wkf_serv_copy_version where wkf_id = 14886")),
              QStringLiteral("1"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The order of the two rounds matters: the first print raises the counter that makes the
    // second one a copy. Each round therefore expects the opposite of the other for both captions.
    for (const auto &[file, original] : {std::pair{"first.pdf", true}, std::pair{"second.pdf", false}}) {
        const QString pdf = dir.filePath(QString::fromLatin1(file));
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"),
                                         {14886, QStringLiteral("customer"), pdf}, QStringLiteral("service")));
        const QString text = pdfText(pdf);
        EXPECT_EQ(text.contains(QStringLiteral("Ügyfél példány")) && text.contains(QStringLiteral("Műhely példány")),
                  original)
            << file << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Másolat")), !original) << file << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("*ERR*"))) << file;
    }
    // Three prints were made but only the two for the customer are counted here.
    EXPECT_EQ(serverValue(QStringLiteral("select print_count from workform where wkf_id = 14886")), QStringLiteral("2"));
}

// The demo's repair orders numbered under MSZ, never printed, print their customer copies
// with the copy texts of MSZ's own group; the invoice prefixes it shared a group with
// gain no copies.
TEST_F(WkfPrint, ANeverPrintedMszOrderPrintsTheCustomersAndTheWorkshopsCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &[id, number] : {std::pair{1, "MSZ-2024/000311"}, std::pair{2, "MSZ-2025/000027"}}) {
        // A precondition on the demo data: had one of these orders been printed before, it would
        // come out as a single copy and the texts checked below could not appear.
        ASSERT_EQ(serverValue(QStringLiteral("select coalesce(print_count, 0) from workform where wkf_id = %1").arg(id)),
                  QStringLiteral("0"));
        const QString pdf = dir.filePath(QStringLiteral("msz%1.pdf").arg(id));
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"), {id, QStringLiteral("customer"), pdf},
                                         QStringLiteral("service")))
            << dialogs.messages().join(u'|').toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QString::fromLatin1(number))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Ügyfél példány")) && text.contains(QStringLiteral("Műhely példány")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("(2/1.")) && text.contains(QStringLiteral("(2/2.")));
    }
    // Joining through the prefix group finds copy texts that would reach these prefixes
    // indirectly, as they would if the group were shared again.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from copy_text c join prefix p on p.prefix_group_id = "
                                         "c.prefix_group_id where p.prefix_value in ('SZ', 'VSZ', 'PU')")),
              QStringLiteral("0"));
}

// Two kinds of copy of one order, compared by their traces: a reclamation copy raises print_count,
// a service copy touches only its own version table.
TEST_F(WkfPrint, ServiceAndReclamationCopies)
{
    seedOrder(14882);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rekl.pdf"));
    // A reclamation copy prints no jobs and closes with its own footer.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"),
                                     {14882, QStringLiteral("reclamation"), pdf}, QStringLiteral("service")))
       ;
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Reklamációs munkalap vége"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Futómű bemérés 14882")));
    EXPECT_EQ(serverValue(QStringLiteral("select print_count from workform where wkf_id = 14882")), QStringLiteral("1"));

    // A service copy goes to the printer (there is none here): not printed, not counted,
    // but its version was taken.
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"), {14882, QStringLiteral("service")},
                                      QStringLiteral("service")));
    // Still 1, the value left by the reclamation copy. The version on the next line is already 1,
    // so the version is taken before the printing is known to succeed.
    EXPECT_EQ(serverValue(QStringLiteral("select print_count from workform where wkf_id = 14882")), QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select version from wkf_serv_copy_version where wkf_id = 14882")),
              QStringLiteral("1"));
}

// Repair orders assigned on this computer to a printer it does not have (a misspelt
// queue) open the print window with no printer chosen and the reason in red, not on the
// default printer; the one the user then chooses prints the order, through the test's
// own CUPS.
TEST_F(WkfPrint, AnOrderAssignedToAMissingPrinterAsksForOneAndPrintsWhereChosen)
{
    qiro::test::TestCups cups;
    // On a machine where no scheduler can be started the case is skipped with the reason, as it
    // cannot say anything about the program there.
    if (!cups.Ok())
        GTEST_SKIP() << "no CUPS scheduler: " << cups.Reason().toStdString();
    // Two queues are needed to tell the outcomes apart: one is the default, the other is the one
    // chosen by hand. A job that silently went to the default would show up in the wrong queue.
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Qiro_PDF"), true)) << cups.Reason().toStdString();
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Irodai"))) << cups.Reason().toStdString();
    // Set() returns the backend that was in place. The guard puts it back and removes the
    // assignment, which would otherwise send the later prints of this computer to a queue that
    // does not exist.
    TPrinterBackend *previous = TPrinterBackend::Set(nullptr);
    const auto restore = qScopeGuard([&] {
        TPrinterBackend::Set(previous);
        serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = 6"));
    });
    serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = 6"));
    // The assignment is stored under this computer's name. "Irodai_2" is close to the existing
    // queue "Irodai", so the case also shows that a similar name is not taken as a match.
    serverSql(QStringLiteral("insert into printer_assignment values ('%1', null, 6, null, 'Irodai_2')")
                  .arg(GetWindowsComputerName()));
    seedOrder(14885);
    // The four variables start with values other than the expected ones. If the window never
    // appeared, none of the checks on them could pass by accident.
    QString status, style;
    int chosen = 0;
    bool ready = true;
    choosertest::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
        // The state is read before a printer is selected, because the selection changes it: the
        // message and the disabled button belong to the moment when no printer is chosen.
        status = d->l_status->text();
        style = d->l_status->styleSheet();
        chosen = d->cb_printers->currentIndex();
        ready = d->b_printer->isEnabled();
        d->cb_printers->setCurrentIndex(d->cb_printers->findText(QStringLiteral("Irodai")));
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"), {14885, QStringLiteral("service")},
                                     QStringLiteral("service")));
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(status, QStringLiteral("Nincs ilyen nyomtató: Irodai_2"));
    EXPECT_TRUE(style.contains(QStringLiteral("red")));
    // -1 is the index of a combo box without a selection, so no printer was proposed in place of
    // the unknown one.
    EXPECT_EQ(chosen, -1);
    EXPECT_FALSE(ready);
    // The scheduler handles a job after the call has returned, so the case waits for it before
    // reading the job's file.
    ASSERT_TRUE(cups.WaitForJobs(QStringLiteral("Irodai"), 1));
    EXPECT_TRUE(qiro::test::PdfText(cups.Jobs(QStringLiteral("Irodai")).first().file).contains(QStringLiteral("MUN-2026/014885")));
    EXPECT_TRUE(cups.Jobs(QStringLiteral("Qiro_PDF")).isEmpty());
}

// The new prefix has neither a layout nor copy texts. The print must fail with a message naming
// the prefix and leave the counter alone.
TEST_F(WkfPrint, RefusesAPrefixWithoutFormatOrCopyTexts)
{
    seedOrder(14883);
    serverSql(QStringLiteral("insert or ignore into prefix (prefix_id, prefix_value, site_id, description) values "
                             "(14883, 'NOF', 1, 'Formátum nélkül')"));
    serverSql(QStringLiteral("update workform set wkf_prefix = 'NOF' where wkf_id = 14883"));
    QTemporaryDir dir;
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"),
                                      {14883, QStringLiteral("customer"), dir.filePath(QStringLiteral("x.pdf"))},
                                      QStringLiteral("service")));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("NOF")));
    // A counter that was never written may be null; coalesce lets null and 0 count as the same
    // "not printed".
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(print_count, 0) from workform where wkf_id = 14883")),
              QStringLiteral("0"));
}

} // namespace

namespace {

TEST_F(WkfPrint, BarcodesAreDrawnByTheProgramAndRefusedWithoutItsEncoder)
{
    seedOrder(14884);
    // The parameter is changed on the server, so the login that follows is needed for the session
    // to read it.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'workform_print_barcode'"));
    login();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bar.pdf"));
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"), {14884, QStringLiteral("customer"), pdf},
                                     QStringLiteral("service")))
       ;
    // The barcode is a picture, not a text in a missing font.
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(images.waitForFinished(30000));
    // The tool's list begins with two heading lines, a row of names and a row of dashes. More than
    // two lines therefore means that at least one picture is in the file.
    EXPECT_GT(QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size(), 2);
    // A Code 39 barcode set in a font needs the number between asterisks as text. Not finding that
    // text shows that the bars were drawn as a picture.
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("*MUN-2026/014884*")));

    // Without the encoder the missing font is refused, and nothing is counted.
    const auto previous = Code39EncoderAvailable();
    // The function returns a reference to a replaceable check, so assigning to it makes the
    // encoder look unavailable for the next print.
    Code39EncoderAvailable() = [] { return false; };
    const bool printed = TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"),
                                              {14884, QStringLiteral("customer"), pdf}, QStringLiteral("service"));
    // The check and the parameter are both put back before the first expectation, so that later
    // cases find them as they were, whatever the result is here.
    Code39EncoderAvailable() = previous;
    serverSql(QStringLiteral("update system_params set flag = null where code = 'workform_print_barcode'"));
    EXPECT_FALSE(printed);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Free 3 of 9 Regular")));
    // The count is 1 from the first print; the refused one has not added to it.
    EXPECT_EQ(serverValue(QStringLiteral("select print_count from workform where wkf_id = 14884")), QStringLiteral("1"));
}

} // namespace

namespace {

TEST_F(WkfSearchWindow, RowActionsOpenTheRepairOrderAndCopyTheCaller)
{
    seed(14851, 12, QStringLiteral("SAT-851"));
    seed(14852, 2, QStringLiteral("SAT-852"));
    serverSql(QStringLiteral("update workform set xentry_locked = 'y' where wkf_id = 14852"));
    QList<std::pair<int, bool>> opened;
    bool passed = false;
    // Notes order and mode of each request and returns false, so no real repair-order window
    // opens. The flag collects over all requests and would stay true once any of them claimed a
    // quick login.
    TSlotOverride openWorkform(TNeighbourServices::OpenWorkformSlot(), [&opened, &passed](TWorkformOpenRequest &r) {
        opened.append({r.workOrderId, r.modify});
        passed = passed || r.quickLoginPass;
        return false;
    });
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto find = [&w](int id) {
        w.e_wkf_no_from->setText(number(id));
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
    };
    // Modify and View open the row; a double click modifies.
    find(14851);
    ASSERT_EQ(w.SelectedWkfId(), 14851);
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    QTest::mouseClick(w.b_modify, Qt::LeftButton);
    // The same row is opened twice, first for viewing and then for editing. The recorded pairs
    // differ only in the modify flag.
    EXPECT_EQ(opened, (QList<std::pair<int, bool>>{{14851, false}, {14851, true}}));
    // A user's own click confirms nobody: the window's invoicing keeps its own login check.
    EXPECT_FALSE(passed);
    EXPECT_TRUE(w.p_functions->isEnabled());
    // A repair order locked by Xentry is refused for editing, with a message.
    opened.clear();
    find(14852);
    ASSERT_EQ(w.SelectedWkfId(), 14852);
    QTest::mouseClick(w.b_modify, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Xentry")));

    // As the chooser of repair order 14851, the copy button copies the caller.
    const QString before = serverValue(QStringLiteral("select count(*) from workform where ref_id is null and "
                                                      "car_id = 14851"));
    // The presets make the window a chooser called from order 14851. Its new-record button then
    // copies that order, not the row that happens to be selected.
    TWkfSearchPresets presets;
    presets.senderWkfId = 14851;
    presets.repairOrderNumber = number(14851);
    choosertest::OnModal<Tworkform_search_frm> copy([](Tworkform_search_frm *c) {
        QTest::mouseClick(c->RB_new_rec, Qt::LeftButton);
        QTest::mouseClick(c->b_close, Qt::LeftButton);
    });
    ShowRepairOrderSearch(presets, nullptr, true, &w);
    EXPECT_TRUE(copy.answered());
    // Compared with the count taken before, plus one, so the check holds whatever orders the car
    // already had. The copy is recognised by carrying the same car.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from workform where car_id = 14851")).toInt(),
              before.toInt() + 1);
}

// Where the brand is required and the main window shows it, a repair order of another of
// the site's brands is edited only under that brand; one of a brand the site does not sell
// opens as any other.
TEST_F(WkfSearchWindow, ModifyRefusesARepairOrderOfAnotherListedBrandOnly)
{
    // coalesce turns a null flag into an empty text, and the guard writes null back for it, so the
    // parameter returns to the exact state it had.
    const QString flag =
        serverValue(QStringLiteral("select coalesce(flag, '') from system_params where code = 'main_brand_required'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'main_brand_required'"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'main_brand_required'")
                      .arg(flag.isEmpty() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(flag)));
    });
    // The site sells a second brand besides the session's; the third it does not sell.
    serverSql(QStringLiteral("insert or replace into ncar_brand (brand_id, brand) values (14872, 'SAT MÁSIK'), "
                             "(14873, 'SAT KÜLSŐ')"));
    serverSql(QStringLiteral("insert or replace into site_brand (site_id, brand_id) values (%1, 14872)").arg(site()));
    // Removes the additional site brand and then reads the brand list again with the refresh
    // argument; deleting the row alone would leave the list already held in memory unchanged.
    const auto restoreSite = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from site_brand where brand_id = 14872"));
        base->GetSystemBrandsDS(site(), true);
    });
    // The brand was added behind the program's back, so the list has to be read again before the
    // window can count it among the site's brands.
    base->GetSystemBrandsDS(site(), true);
    seed(14871, 2, QStringLiteral("SAT-871"));
    seed(14873, 2, QStringLiteral("SAT-873"));
    // Brand 14873 exists but was not given to the site. That is the difference the case is about,
    // since both orders have a brand other than the session's.
    serverSql(QStringLiteral("update workform set brand_id = 14873 where wkf_id = 14873"));
    QList<int> opened;
    TSlotOverride openWorkform(TNeighbourServices::OpenWorkformSlot(), [&opened](TWorkformOpenRequest &r) {
        opened.append(r.workOrderId);
        return false;
    });
    // The main window offers the brand, as where the site sells several.
    TMainForm main(session.get(), dm.get());
    main.e_brand->setVisible(true);
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    serverSql(QStringLiteral("update workform set brand_id = 14872 where wkf_id = 14871"));
    // Searches for the order, presses Modify and returns only the messages this click caused, cut
    // off from those before it. An empty text therefore means that no question or refusal came up.
    const auto modify = [&](int id) -> QString {
        opened.clear();
        w.e_wkf_no_from->setText(number(id));
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        EXPECT_EQ(w.SelectedWkfId(), id);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w.b_modify, Qt::LeftButton);
        return dialogs.messages().mid(before).join(u'|');
    };
    EXPECT_TRUE(modify(14871).contains(QStringLiteral("SAT MÁSIK")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(modify(14873).isEmpty());
    // One entry, the order of the brand the site does not sell; the refused order left nothing in
    // the list because modify() clears it at the start.
    EXPECT_EQ(opened, QList<int>{14873});
}

} // namespace

namespace {

TEST_F(WkfSearchWindow, SavedFilterSetRestoresFiltersAndColumns)
{
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto caption = [](int position) {
        return BuildColumnDefCaption(WkfSearchColumns()[size_t(position)]).remove(u'&');
    };
    // One filter of each kind is set before saving: plain text, a radio group, a check list and
    // the chosen columns, so that each way of storing a value is exercised.
    w.ce_lic_plate_num->setText(QStringLiteral("SET-001"));
    w.e_damage_no->setText(QStringLiteral("K-14-77"));
    w.grgp_calbacked->SetItemIndex(0);
    w.CheckIds(w.dbc_wkf_status, {3});
    w.SetChosenFields({caption(0), caption(24)});
    choosertest::OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
        s->e_sscname->setText(QStringLiteral("Teszt halmaz 14"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    // The row that names a set is the one without a field id; its value is the name typed in the
    // dialog. Its ssc_id is what the loader takes below.
    const QString setId = serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_field_id is "
                                                     "null and ssc_field_value = 'Teszt halmaz 14'"));
    ASSERT_NE(setId, QStringLiteral("<none>"));

    // Clearing first makes the restore meaningful: the values checked after loading can only come
    // from the stored set.
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    EXPECT_TRUE(w.ce_lic_plate_num->text().isEmpty());
    EXPECT_EQ(w.grgp_calbacked->ItemIndex(), 2);
    Tsscload_frm load(&w);
    ASSERT_TRUE(load.open_ssc(setId));
    w.LoadCriteriaSet(&load);
    EXPECT_EQ(w.ce_lic_plate_num->text(), QStringLiteral("SET-001"));
    EXPECT_EQ(w.e_damage_no->text(), QStringLiteral("K-14-77"));
    EXPECT_EQ(w.grgp_calbacked->ItemIndex(), 0);
    EXPECT_EQ(w.CheckedIds(w.dbc_wkf_status), QList<int>{3});
    EXPECT_EQ(w.ChosenFields(), (QStringList{caption(0), caption(24)}));
    // Loading a set fills in the criteria but does not search; the list stays closed until the
    // user asks for it.
    EXPECT_FALSE(w.q_wkf()->Active());
}

} // namespace

namespace {

// Calls the server directly, without a window, to show that the server itself keeps two rules: a
// complaint order needs an invoiced order, and a booking is turned into a repair order once.
TEST_F(AdvSearchWindow, ServerCopiesAndMakesRepairOrdersOnlyWhereAllowed)
{
    using qiro::test::RpcTestClient;
    seedBooking(14971, 1, 1, QStringLiteral("2027-01-25"));
    // The order has status 2, which is not invoiced, and belongs to the booking's car but not to
    // the booking. It later counts as one of the car's two orders.
    serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, "
                             "wkstat_id, site_id) values (14972, 14971, 'SAT', 2026, 14972, 2, %1)")
                  .arg(site()));
    RpcTestClient client(s_server->port());
    ASSERT_TRUE(client.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const auto in = [](const char *name, const QString &kind, const QJsonValue &v) {
        return RpcTestClient::param(QString::fromLatin1(name), kind, v);
    };
    // The parameter for the new order's id carries no value and is marked as output, so the
    // procedure has somewhere to return it.
    const QJsonObject out = RpcTestClient::param(QStringLiteral("new_wkf_id"), QStringLiteral("NUMBER"), QJsonValue(),
                                                 QStringLiteral("OUT"));
    // A complaint order only from an invoiced repair order.
    const QJsonObject refused = client.procedure(
        QStringLiteral("COPY_WORKFORM"),
        {in("wkfid", QStringLiteral("NUMBER"), 14972), in("pusr", QStringLiteral("NUMBER"), 3),
         in("pref_flag", QStringLiteral("CHAR"), QStringLiteral("R")), in("pprefix", QStringLiteral("CHAR"),
                                                                          QStringLiteral("SAT")),
         out});
    EXPECT_TRUE(qiro::test::errorMessage(refused).contains(QStringLiteral("20900"))) << qiro::test::errorMessage(refused).toStdString();
    // A booking becomes one repair order, once, with what the customer said of the car, by the
    // booking read every window making a repair order from a booking calls.
    serverSql(QStringLiteral("update advanced_booking set cus_memo = 'Fékek nyikorognak' where adv_book_id = 14971"));
    // The arguments are kept in a variable because the same request is sent twice, the second time
    // to be refused.
    const QJsonArray booking{QJsonObject{{QStringLiteral("pinvbook"), 14971},
                                         {QStringLiteral("pprefix"), QStringLiteral("MU")},
                                         {QStringLiteral("pUSR_ID"), 3},
                                         {QStringLiteral("pwkstat_id"), 2}}};
    const QJsonObject made = client.call(QStringLiteral("service.read_inv_book"), booking);
    ASSERT_TRUE(qiro::test::errorMessage(made).isEmpty()) << qiro::test::errorMessage(made).toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from workform where adv_book_id = 14971")), QStringLiteral("1"));
    // Three facts in one text: the customer's words, the chosen prefix, and 1 for "the serial is
    // greater than zero", which shows that the order was given a real number.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_memo || '|' || wkf_prefix || '|' || (wkf_serial > 0) from "
                                         "workform where adv_book_id = 14971")),
              QStringLiteral("Fékek nyikorognak|MU|1"));
    EXPECT_EQ(serverValue(QStringLiteral("select status from advanced_booking where adv_book_id = 14971")),
              QStringLiteral("2"));
    // Made once: asked again it is refused, and no second (numberless) order is written.
    EXPECT_TRUE(qiro::test::errorMessage(client.call(QStringLiteral("service.read_inv_book"), booking))
                    .contains(QStringLiteral("20900")));
    // Two orders for the car: the one seeded at the start and the one made from the booking. A
    // second order written by the refused call would make it three, even if it had no link to the
    // booking.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from workform where car_id = 14971")), QStringLiteral("2"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from workform where adv_book_id = 14971")), QStringLiteral("1"));
}

} // namespace

namespace {

// After a new order is saved, the window searches for it by its number without a click on Search,
// although no list was open before.
TEST_F(WkfSearchWindow, NewRepairOrderIsFoundAtOnceWhenTheListWasEmpty)
{
    seed(14861, 2, QStringLiteral("SAT-861"));
    QStringList prefixes;
    // The repair-order window saves the new order as the one seeded above.
    TSlotOverride openWorkform(TNeighbourServices::OpenWorkformSlot(), [&prefixes](TWorkformOpenRequest &r) {
        // Keeps the prefix the window passed on, then answers with the id of the seeded order and
        // true, as if the order had just been saved.
        prefixes << r.prefix;
        r.workOrderId = 14861;
        return true;
    });
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    choosertest::OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        // Moves the focus from row to row until the chooser reports the wanted prefix, so the case
        // does not depend on the row's position. If it is not found, the last row stays focused
        // and the prefix check below fails.
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("MUN"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    s_server->journal(true);
    QTest::mouseClick(w.B_new_rec, Qt::LeftButton);
    EXPECT_TRUE(chooser.answered());
    ASSERT_EQ(prefixes, QStringList{QStringLiteral("MUN")});
    // The number begins with SAT although MUN was chosen, so it was read from the order whose id
    // came back, not put together from the chosen prefix.
    EXPECT_EQ(w.e_wkf_no_from->text(), number(14861));
    ASSERT_TRUE(w.q_wkf()->Active());
    ASSERT_EQ(w.q_wkf()->RecordCount(), 1);
    EXPECT_EQ(w.SelectedWkfId(), 14861);
}

// A new repair order started from the list takes the adviser, vehicle and customers the
// filters name: the window opens on them.
TEST_F(WkfSearchWindow, NewRepairOrderTakesTheAdviserOfTheFilter)
{
    // This case lets the real repair-order window open, so the module behind it is registered; the
    // neighbouring case replaces that window with a recorder.
    RegisterRepairOrderModule();
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The advisers are read from the list behind the combo box. At least two are required, since
    // one of them has to be somebody other than the logged-in user.
    TDataSet *advisers = w.dbc_foreman->ListSource() ? w.dbc_foreman->ListSource()->DataSet() : nullptr;
    ASSERT_TRUE(advisers && advisers->Active() && advisers->RecordCount() > 1);
    // Not the one who is logged in, who is the new order's adviser by default.
    const int user = int(dm->LoggedUserData().id);
    QVariant adviser;
    const TField *id = advisers->FindField(QStringLiteral("ID"));
    // Stops at the first adviser who is not the user. The loop condition tests the result itself,
    // so no break is needed and an unsuccessful search leaves it invalid for the assertion below.
    for (int i = 0; i < advisers->RecordCount() && !adviser.isValid(); ++i)
        if (advisers->ValueAt(i, id).toInt() != user)
            adviser = advisers->ValueAt(i, id);
    ASSERT_TRUE(adviser.isValid());
    w.dbc_foreman->SetKeyValue(adviser);
    workformtest::typeInto(w.ce_lic_plate_num, QStringLiteral("SAT-862"));
    QVariant shownAdviser;
    QString shownPlate;
    // Reads the adviser and the plate from the window as it opens and then closes it unsaved. The
    // handler is armed before the click, as is the one for the prefix chooser that comes first.
    choosertest::OnModal<Tworkform_frm> order([&](Tworkform_frm *o) {
        shownAdviser = o->dbc_advice->KeyValue();
        shownPlate = o->eb_lic_plate_num->text();
        o->close();
    });
    choosertest::OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("MUN"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    QTest::mouseClick(w.B_new_rec, Qt::LeftButton);
    ASSERT_TRUE(chooser.answered());
    ASSERT_TRUE(order.answered());
    EXPECT_EQ(shownPlate, QStringLiteral("SAT-862"));
    EXPECT_EQ(shownAdviser.toInt(), adviser.toInt());
}

} // namespace

namespace {

// Of two bookings on the same day only 14981 has a schedule entry with a state. With a date range
// that fits neither, only that one may be listed, and its state's colour must appear in its own
// cell.
TEST_F(AdvSearchWindow, VolmStatesPassAnyDateRangeInTheirColour)
{
    seedBooking(14981, 1, 1, QStringLiteral("2027-03-01"));
    seedBooking(14982, 1, 1, QStringLiteral("2027-03-01"));
    serverSql(QStringLiteral("insert or replace into worker_schedule (wschd_id, cus_link_id, adv_book_id, w_start) "
                             "values (14981, 3, 14981, '2027-03-01 09:00:00')"));
    serverSql(QStringLiteral("insert or replace into worker_schedule_volm (wsch_id, volm_state) values (14981, "
                             "'BOOKED')"));
    // The interface counts as installed through this row, and the new login makes the session
    // notice it before the window is built.
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('VolmInterface')"));
    login();
    Tadvise_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const bool volm = w.VolmInstalled();
    w.Edit6->setText(QStringLiteral("ADV-1498"));
    w.ZRadioGroup1->SetItemIndex(2);
    // A range that holds neither booking.
    w.DateEdit4->SetDate(qiro::ToDateTime(QDate(2027, 1, 1)));
    w.DateEdit5->SetDate(qiro::ToDateTime(QDate(2027, 1, 2)));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // The row is removed before the assertions start, because a failed ASSERT leaves the case at
    // once and would keep the interface installed for the cases after it. The answer was saved in
    // a variable for that reason.
    serverSql(QStringLiteral("delete from installed_interface where name = 'VolmInterface'"));
    ASSERT_TRUE(volm);
    ASSERT_TRUE(w.q_wkf()->Active());
    ASSERT_EQ(w.q_wkf()->RecordCount(), 1);
    const auto value = [&w](const char *field) {
        return w.q_wkf()->ValueAt(0, w.q_wkf()->FindField(QLatin1String(field))).toString();
    };
    EXPECT_EQ(value("ADV_BOOK_ID"), QStringLiteral("14981"));
    EXPECT_EQ(value("volm_status_name"), QStringLiteral("Lefoglalva"));
    // The number holds red in its lowest byte, then green, then blue: 255 would be pure red and
    // 65280 pure green. The three shifts that follow take it apart in that order.
    const int colour = value("color").toInt();
    EXPECT_NE(colour, 0);
    // The state's colour fills its own cell; the other cells of the row keep theirs.
    const QColor stateColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    int stateColumn = -1, plateColumn = -1;
    for (int c = 0; c < w.tv->ColumnCount(); ++c) {
        if (w.tv->GetColumn(c)->FieldName() == QLatin1String("volm_status_name"))
            stateColumn = c;
        if (w.tv->GetColumn(c)->FieldName() == QLatin1String("LIC_PLATE_NUM"))
            plateColumn = c;
    }
    ASSERT_GE(stateColumn, 0);
    ASSERT_GE(plateColumn, 0);
    // A selected row is painted in the selection colour, which would hide the colours compared
    // here.
    w.tv->clearSelection();
    const QImage shown = w.tv->viewport()->grab().toImage();
    const auto cellColour = [&](int column) {
        // The sample is taken two pixels inside the right edge at half height, where the cell's
        // background is expected and not its text.
        const QRect r = w.tv->visualRect(w.tv->model()->index(0, column));
        return shown.pixelColor(r.right() - 2, r.center().y());
    };
    EXPECT_EQ(cellColour(stateColumn), stateColour);
    EXPECT_NE(cellColour(plateColumn), stateColour);
}

} // namespace

namespace {

// The orderer of a chosen payer is looked for among the payer's partners; without a
// payer among every customer.
TEST_F(WkfSearchWindow, TheOrdererIsChosenAmongThePayersPartners)
{
    // Two recorders show which chooser was used: a counter for the general one, a list of the ids
    // passed on for the one limited to a customer's partners.
    QList<int> linkedTo;
    int plain = 0;
    TSlotOverride customer(TNeighbourServices::CustomerChooserHook(), [&plain](QWidget *, int, QString &text, int) {
        ++plain;
        text = QStringLiteral("Teszt Ügyfél");
        return 2;
    });
    TSlotOverride orderer(TNeighbourServices::LinkedCustomerChooserHook(),
                          [&linkedTo](QWidget *, int, QString &text, int linked) {
                              linkedTo << linked;
                              text = QStringLiteral("Teszt Kapcsolat");
                              return 3;
                          });
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // No payer has been chosen yet, so the orderer comes from the general chooser. The count of 1
    // is checked before the payer's own button uses the same chooser.
    w.ce_contact->ClickButton();
    EXPECT_TRUE(linkedTo.isEmpty());
    EXPECT_EQ(plain, 1);
    w.ce_payer->ClickButton();
    w.ce_contact->ClickButton();
    // 2 is the id the general chooser returned for the payer. The single entry shows that the
    // limited chooser was called once, after the payer was known.
    EXPECT_EQ(linkedTo, QList<int>{2});
    EXPECT_EQ(w.ce_contact->text(), QStringLiteral("Teszt Kapcsolat"));
}

// The export goes with an ordinary search: the file name is checked first, then one request both
// fills the list and makes the server write the file.
TEST_F(WkfSearchWindow, ExportWritesTheListIntoTheChosenFolderAndRefusesPaths)
{
    seed(14891, 2, QStringLiteral("SAT-891"));
    QTemporaryDir folder;
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_wkf_no_from->setText(number(14891));
    w.deExportFileDir->setText(folder.path());
    // A name with a folder in it is refused before anything is sent.
    w.e_export_filename->setText(QStringLiteral("../munkalapok.csv"));
    s_server->journal(true);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // The refusal comes before the request, so the journal is still empty and the message repeats
    // the name as it was typed.
    EXPECT_TRUE(searches().isEmpty());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("../munkalapok.csv")));
    // A plain name: the server writes the list and it is copied into the folder.
    w.e_export_filename->setText(QStringLiteral("munkalapok.csv"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // One request in total since the journal was restarted, which again confirms that the refused
    // attempt sent nothing.
    ASSERT_EQ(searches().size(), 1);
    EXPECT_TRUE(searches()[0].value(QStringLiteral("export_fields")).toString().contains(QStringLiteral("REPAIR_ORDER_NUMBER")));
    QFile file(folder.filePath(QStringLiteral("munkalapok.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("SAT-891")));
    // The export does not replace the list: the same search also shows its row in the window.
    EXPECT_EQ(w.q_wkf()->RecordCount(), 1);
}

} // namespace

namespace {

// Nobody presses Search here. The scanned text "sat-2026/Ö14871" becomes SAT-2026/014871, with Ö
// read as 0, and the window searches for it straight away.
TEST_F(WkfSearchWindow, ScannedNumberSearchesAtOnce)
{
    seed(14871, 3, QStringLiteral("SAT-871"));
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    s_server->journal(true);
    w.ScanCode(QStringLiteral("sat-2026/Ö14871"));
    EXPECT_EQ(w.e_wkf_no_from->text(), number(14871));
    ASSERT_EQ(searches().size(), 1);
    EXPECT_EQ(w.SelectedWkfId(), 14871);
}

} // namespace

namespace {

// A terminal that asks for a quick login on transactions: another user's quick code at
// Modify logs the adviser out with the repair order left to reopen; the new user's
// search comes back on that order and opens it without asking again.
TEST_F(WkfSearchWindow, AnotherUsersQuickLoginReopensTheSearchOnTheSameOrder)
{
    seed(14861, 2, QStringLiteral("SAT-861"));
    // Stores the setting for this terminal and reads the settings again, so the session works with
    // it. It is called once more after the second login, and the last assertion makes sure it took
    // effect.
    const auto quickLoginOnTransactions = [this] {
        dm->WriteUserProfileValue(QStringLiteral("VNKINI_STORE"), QStringLiteral("quick_login_on_transactions"), 0,
                                  dm->TerminalId(), 0, QStringLiteral("y"), QVariant(), QVariant(),
                                  QStringLiteral("F"));
        ASSERT_TRUE(dm->getIniFileData());
        ASSERT_TRUE(dm->IniFileValues().quick_login_on_transactions);
    };
    quickLoginOnTransactions();
    QList<std::pair<int, bool>> opened;
    QList<bool> passes;
    TSlotOverride openWorkform(TNeighbourServices::OpenWorkformSlot(), [&opened, &passes](TWorkformOpenRequest &r) {
        opened.append({r.workOrderId, r.modify});
        passes.append(r.quickLoginPass);
        return false;
    });
    // Declared outside the block because the search window is destroyed at the end of it, while
    // the pending order is needed for the next session.
    Tdata_mod::TPendingDocument pending;
    {
        Tworkform_search_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.e_wkf_no_from->setText(number(14861));
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        ASSERT_EQ(w.SelectedWkfId(), 14861);
        s_server->journal(true);
        // "KS2468" is kissa's quick code: another user than the adviser.
        choosertest::OnModal<TfrmSecurityLogin> quick([](TfrmSecurityLogin *d) {
            d->ebPassword->setFocus();
            QTest::keyClicks(d->ebPassword, QStringLiteral("KS2468"));
        });
        QTest::mouseClick(w.b_modify, Qt::LeftButton);
        EXPECT_TRUE(quick.answered());
        // The order must not open under the adviser who was logged in; it is only remembered, with
        // its kind, id and number, and the server is told to drop the session's user.
        EXPECT_TRUE(opened.isEmpty());
        pending = dm->PendingDocument();
        EXPECT_EQ(pending.kind, int(Tdata_mod::pdRepairOrder));
        EXPECT_EQ(pending.documentId, 14861);
        EXPECT_EQ(pending.text, number(14861));
        EXPECT_FALSE(qiro::test::paramsOf(s_server->requests(), QStringLiteral("ClientSupportInterface.drop_session_user"))
                         .isEmpty());
    }

    // The next user's session reopens the pending order as the main window does after
    // the change: the search finds it and opens it for editing, with no second login.
    login();
    quickLoginOnTransactions();
    s_server->journal(true);
    // Watches for a login dialog that must not come. If it did, it would be rejected so the case
    // could go on, and answered() would report it at the end.
    choosertest::OnModal<TfrmSecurityLogin> unexpected([](TfrmSecurityLogin *d) { d->reject(); }, 3000);
    // The command carries the id, type and number remembered from the first session, passed by
    // position to the opener's name.
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("OpenPendingRepairOrder"),
                                   {pending.documentId, pending.type, pending.text},
                                   QString(),
                                   QStringLiteral("OpenPendingRepairOrder")});
    TModuleOpeners::Run(nullptr, command);
    // The order is opened from the event loop after Run() has returned, so the case waits for the
    // recorder to be filled, for ten seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, 10000));
    EXPECT_EQ(opened, (QList<std::pair<int, bool>>{{14861, true}}));
    // The user has just logged in: the window's first invoicing does not ask again.
    EXPECT_EQ(passes, QList<bool>{true});
    EXPECT_FALSE(unexpected.answered());
    const QList<QJsonObject> sent = searches();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value(QStringLiteral("repair_order_number")).toString(), number(14861));
    // The search window was made by the opener, not by this case, so it has to be found among the
    // top-level windows. It is closed here because nobody else in the case holds it.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *search = qobject_cast<Tworkform_search_frm *>(top)) {
            EXPECT_EQ(search->SelectedWkfId(), 14861);
            search->close();
        }
}

} // namespace

namespace {

// The first search, by plate alone, has to find both orders. Only then does the drop to one row
// after ticking the box prove that the box made the difference.
TEST_F(WkfSearchWindow, UncertifiedSubcontractorItemsFindTheirRepairOrders)
{
    // Two cars under one plate: 14871 has a subcontracted item whose invoice is not
    // certified, 14872 a certified one.
    for (int id : {14871, 14872}) {
        // Both orders get the same plate, so the plate filter cannot tell them apart. The job, the
        // item and the subcontractor's invoice use the order id times ten, 148710 and 148720.
        seed(id, 2, QStringLiteral("SAT-870"));
        serverSql(QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, job_status, orign_id) values "
                                 "(%1, %2, 'Fényezés', 2, 3)")
                      .arg(id * 10)
                      .arg(id));
        serverSql(QStringLiteral("insert or replace into work_item (witem_id, job_id, witype_id, description, "
                                 "quantity, price, discount, tax_rate, item_no, wkstat_id) values (%1, %1, 4, "
                                 "'Fényezés alvállalkozóval', 1, 80000, 0, 27, 1, 2)")
                      .arg(id * 10));
        // The invoice hangs on the work item through witem_id. Apart from its ids, the certified
        // flag is the one thing in which the two orders differ: null for 14871 and "y" for 14872.
        serverSql(QStringLiteral("insert or replace into external_divide (ext_div_id, alv_cus, invoice_number, value, "
                                 "certified, witem_id) values (%1, 2, 'ALV-%1', 80000, %2, %1)")
                      .arg(id * 10)
                      .arg(id == 14871 ? QStringLiteral("null") : QStringLiteral("'y'")));
    }
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.ce_lic_plate_num->setText(QStringLiteral("SAT-870"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_wkf()->Active());
    ASSERT_EQ(w.q_wkf()->RecordCount(), 2);
    w.ZCheckBox1->setChecked(true);
    s_server->journal(true);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_wkf()->Active());
    const QList<QJsonObject> sent = searches();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value(QStringLiteral("non_certified_work_items")).toString(), QStringLiteral("y"));
    ASSERT_EQ(w.q_wkf()->RecordCount(), 1);
    EXPECT_EQ(w.SelectedWkfId(), 14871);
}

} // namespace

namespace {

// One set of three orders serves three groups of filters in turn. After each group its filters are
// put back, so the next one acts alone.
TEST_F(WkfSearchWindow, WarrantyOwsAndCampaignFiltersChooseTheirRepairOrders)
{
    // 14891: warranty closed and sent, linked to campaign 2, both jobs accepted by OWS;
    // 14892: closed only, its campaign link deleted, one job accepted and one open;
    // 14893: none of these.
    for (int id : {14891, 14892, 14893}) {
        seed(id, 2, QStringLiteral("SAT-890"));
        // Two jobs per order, numbered from the order id: 14891 gets 148911 and 148912. The state
        // is 2 for both of them, 2 and 1 for the jobs of 14892, and null for those of 14893.
        for (int job = 1; job <= 2; ++job)
            serverSql(QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, job_status, orign_id, "
                                     "ows_status_id) values (%1, %2, 'Garanciális javítás', 2, 3, %3)")
                          .arg(id * 10 + job)
                          .arg(id)
                          .arg(id == 14893 ? QStringLiteral("null")
                                           : QString::number(id == 14892 && job == 2 ? 1 : 2)));
    }
    serverSql(QStringLiteral("update workform set gwe_finalized_flag = 'y', gwe_export_flag = 'y' where wkf_id = "
                             "14891"));
    serverSql(QStringLiteral("update workform set gwe_finalized_flag = 'y' where wkf_id = 14892"));
    serverSql(QStringLiteral("insert or replace into srv_marketing_campaign_lnk (lnk_id, campaign_id, wkf_id, "
                             "deleted) values (14891, 2, 14891, null), (14892, 2, 14892, 'y')"));

    // The OWS states are offered for the Ford brand (OWS is on in the demo).
    const int brandId = dm->CurrentBrandId();
    // Only the brand's name is changed while its id stays, so the seeded orders still belong to
    // the session's brand. The guard gives the name back at the end.
    const QString brandName = dm->CurrentBrandName();
    dm->SetCurrentBrand(brandId, QStringLiteral("FORD"));
    const auto restoreBrand = qScopeGuard([&] { dm->SetCurrentBrand(brandId, brandName); });
    Tworkform_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_FALSE(w.rg_ows->isHidden());
    w.ce_lic_plate_num->setText(QStringLiteral("SAT-890"));
    // Presses Search and returns the ids in sorted order. A closed list gives an empty result, so
    // a search that failed appears as a mismatch against the expected ids.
    const auto found = [&] {
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        QList<int> ids;
        if (!w.q_wkf()->Active())
            return ids;
        for (int row = 0; row < w.q_wkf()->RecordCount(); ++row)
            ids << cell(w, row, "WKF_ID").toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    ASSERT_EQ(found(), (QList<int>{14891, 14892, 14893}));

    // In both groups position 0 asks for the flag to be set, 1 for it not to be set, and 2 does
    // not filter. {0, 1} means closed but not sent, which leaves 14892 alone; {1, 2} means not
    // closed, which leaves 14893.
    const struct
    {
        int finalized, exported;
        QList<int> ids;
    } warranty[] = {{0, 2, {14891, 14892}}, {1, 2, {14893}}, {2, 0, {14891}}, {0, 1, {14892}}};
    for (const auto &c : warranty) {
        w.rgrp_gwe_finalized->SetItemIndex(c.finalized);
        w.rgrp_gwe_exported->SetItemIndex(c.exported);
        EXPECT_EQ(found(), c.ids) << c.finalized << "/" << c.exported;
    }
    // Position 2 takes the warranty groups out of play before the campaign filter is tried.
    w.rgrp_gwe_finalized->SetItemIndex(2);
    w.rgrp_gwe_exported->SetItemIndex(2);

    // A deleted campaign link does not count.
    w.CheckIds(w.dbccbox_srv_marketing_campaign, {2});
    s_server->journal(true);
    EXPECT_EQ(found(), (QList<int>{14891}));
    ASSERT_EQ(searches().size(), 1);
    EXPECT_EQ(searches().first().value(QStringLiteral("marketing_campaign")).toString(), QStringLiteral("2"));
    // The campaign has to be unchecked again; left on, it would keep 14892 out of the results
    // below.
    w.dbccbox_srv_marketing_campaign->GetCheckedList()->Clear();

    // "Minden job": every job in a checked state; "Van ilyen job": one is enough.
    w.CheckIds(w.dbc_ows_status, {2});
    w.rg_stattype->SetItemIndex(0);
    EXPECT_EQ(found(), (QList<int>{14891}));
    w.rg_stattype->SetItemIndex(1);
    s_server->journal(true);
    EXPECT_EQ(found(), (QList<int>{14891, 14892}));
    ASSERT_EQ(searches().size(), 1);
    EXPECT_EQ(searches().first().value(QStringLiteral("ows_status")).toString(), QStringLiteral("2"));
    EXPECT_EQ(searches().first().value(QStringLiteral("ows_status_type")).toInt(), 1);
    // With states 1 and 2 both checked, the two jobs of 14892 are covered, so the order passes
    // even the strict rule. 14893 stays out because its jobs have no state.
    w.CheckIds(w.dbc_ows_status, {1, 2});
    w.rg_stattype->SetItemIndex(0);
    EXPECT_EQ(found(), (QList<int>{14891, 14892}));
}

} // namespace

namespace {

// Follows the payer field through focus changes and then checks what a new booking takes over from
// the filters. Recorders replace the customer chooser and the booking editor, so no dialog opens.
TEST_F(AdvSearchWindow, TypedPayerIsChosenOnLeavingAndPresetsANewBooking)
{
    seedBooking(14971, 1, 1, QStringLiteral("2027-01-25"));
    QStringList typed;
    TSlotOverride customer(TNeighbourServices::CustomerChooserHook(),
                           [&typed](QWidget *, int, QString &text, int) {
                               typed << text;
                               text = QStringLiteral("Teszt Ügyfél");
                               return 2;
                           });
    // Holds the last request the editor got. The recorder returns false, so for the window no
    // booking was saved.
    TAdvBookingEdit edited;
    TSlotOverride editor(TFrontOfficeServices::EditAdvBookingSlot(), [&edited](TAdvBookingEdit &r) {
        edited = r;
        return false;
    });
    Tadvise_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Leaving towards Close opens nothing; leaving elsewhere chooses the typed customer.
    w.ComboEdit1->setFocus();
    w.ComboEdit1->setText(QStringLiteral("tesz"));
    w.b_cancel->setFocus();
    EXPECT_TRUE(typed.isEmpty());
    // Coming back and leaving towards another filter is the ordinary way out of the field: the
    // chooser receives the typed beginning and its answer replaces the text.
    w.ComboEdit1->setFocus();
    w.eb_vin->setFocus();
    ASSERT_EQ(typed, QStringList{QStringLiteral("tesz")});
    EXPECT_EQ(w.ComboEdit1->text(), QStringLiteral("Teszt Ügyfél"));
    // The orderer's field becomes usable once a payer has been chosen.
    EXPECT_TRUE(w.ComboEdit3->isEnabled());
    // The orderer is looked for among the payer's partners.
    QList<int> linkedTo;
    {
        // This recorder returns 0, which means that nothing was chosen; the case is interested
        // only in the payer's id it was given.
        TSlotOverride orderer(TNeighbourServices::LinkedCustomerChooserHook(),
                              [&linkedTo](QWidget *, int, QString &, int linked) {
                                  linkedTo << linked;
                                  return 0;
                              });
        w.ComboEdit3->ClickButton();
    }
    EXPECT_EQ(linkedTo, QList<int>{2});
    EXPECT_EQ(typed.size(), 1);
    // A chosen customer is not asked again.
    w.ComboEdit1->setFocus();
    w.Edit6->setFocus();
    EXPECT_EQ(typed.size(), 1);

    w.DateEdit4->SetDate(NoDate);
    w.DateEdit5->SetDate(NoDate);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_wkf()->Active());
    EXPECT_GE(w.q_wkf()->RecordCount(), 1);
    // The VIN is typed after the search and without searching again, so the new booking takes its
    // values from the filter fields and not from the selected row.
    w.eb_vin->setText(QStringLiteral("VINADV1497"));
    QTest::mouseClick(w.b_new, Qt::LeftButton);
    // Booking id 0 asks the editor for a new booking. The payer's id 2 came from the chooser, not
    // from the text in the field.
    EXPECT_EQ(edited.bookingId, 0);
    EXPECT_EQ(edited.payerId, 2);
    EXPECT_EQ(edited.vin, QStringLiteral("VINADV1497"));
    // Insert on the list and Ctrl+Insert elsewhere in the window open a new booking too.
    struct Key
    {
        QWidget *target;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Key k :
         {Key{w.tv, Qt::NoModifier}, Key{w.tv, Qt::ControlModifier}, Key{w.Edit6, Qt::ControlModifier}}) {
        SCOPED_TRACE(k.target->objectName().toStdString());
        // The request is emptied and its id set to -1, which the editor never gets for a new
        // booking. The 0 checked afterwards therefore proves that this key press reached the
        // editor.
        edited = TAdvBookingEdit();
        edited.bookingId = -1;
        k.target->setFocus();
        QTest::keyClick(k.target, Qt::Key_Insert, k.modifiers);
        EXPECT_EQ(edited.bookingId, 0);
        EXPECT_EQ(edited.vin, QStringLiteral("VINADV1497"));
    }
}

} // namespace

namespace {

// The demo prints in Hungarian: a repair order without a document language of its own
// prints on its prefix's Hungarian layout, and no box asks for a layout in another language.
TEST_F(WkfPrint, ARepairOrderOfTheDemoPrintsOnItsHungarianLayoutWithoutALanguageQuestion)
{
    seedOrder(14888);
    THeadRec_Workform h;
    ASSERT_TRUE(FillWorkformPrintHeader(14888, h));
    // 0 stands for an order without a language of its own, which leaves the choice of layout to
    // the print.
    h.documentLanguageId = 0;
    TZRpcClientDBDataset prefix;
    prefix.LoadJsonResult(WsCall(QStringLiteral("ClientSupportInterface.get_copy_text"), {h.voucherPrefix}));
    QTemporaryDir dir;
    h.pdfFilePath = dir.filePath(QStringLiteral("order.pdf"));
    // The request only points to the header and the prefix row, so both have to stay alive until
    // the print call has returned.
    TWorkformPrintRequest request;
    request.header = &h;
    request.prefixRow = &prefix;
    request.workOrderId = 14888;
    request.brandId = WsBrandId();
    request.siteId = WsSiteId();
    EXPECT_TRUE(do_print_workform(request)) << dialogs.messages().join(u'|').toStdString();
    for (const QString &message : dialogs.messages())
        EXPECT_FALSE(message.contains(QStringLiteral("nyelvű formátum"))) << message.toStdString();
    EXPECT_TRUE(pdfText(h.pdfFilePath).contains(QStringLiteral("PRN-14888"))) << pdfText(h.pdfFilePath).toStdString();
}

// The Kia warranty sheet draws the make's emblem from the print pictures on each of its
// three pages.
TEST_F(WkfPrint, TheKiaSheetCarriesTheEmblemOnEachOfItsPages)
{
    // The dealer's print pictures are where the server keeps them.
    const QDir pictures(QDir(s_server->filesDir()).filePath(QStringLiteral("bmp")));
    // The folder may not exist yet in a fresh server directory; mkpath also succeeds when it is
    // already there.
    ASSERT_TRUE(QDir().mkpath(pictures.path()));
    QImage emblem(40, 20, QImage::Format_RGB32);
    emblem.fill(Qt::darkRed);
    // The file name has no extension from which the format could be derived, so the format is
    // given explicitly.
    ASSERT_TRUE(emblem.save(pictures.filePath(QStringLiteral("kia_emblema")), "PNG"));
    const auto removeEmblem = qScopeGuard([&pictures] { QFile::remove(pictures.filePath(QStringLiteral("kia_emblema"))); });
    // The sheet is fed from two tables in memory, without an order in the database. The fields are
    // defined before Open(), and rows can be added only after it.
    TZMemTable workform, jobs;
    workform.FieldDefs().Add("wkfserial", ftString, 30);
    workform.Open();
    workform.AppendRecord({"KIA-2026/000007"});
    jobs.FieldDefs().Add("description", ftString, 60);
    jobs.FieldDefs().Add("WPTYPE_ID", ftInteger);
    jobs.Open();
    jobs.AppendRecord({"Garanciális javítás", 3});
    TBrandSheetPrint request;
    request.sheet = TBrandSheetPrint::Kia;
    request.workform = &workform;
    request.jobs = &jobs;
    const auto report = BuildBrandSheetReport(request);
    ASSERT_TRUE(report->BeforePrint && report->NeedData);
    // Plays the part of the report engine: BeforePrint once, then NeedData again and again until
    // it returns false, each call filling one band.
    report->BeforePrint();
    QList<int> picturesPerPage;
    qiro::report::TBand band;
    while (report->NeedData(band)) {
        // Only pictures that were really loaded are counted; an element whose file was not found
        // would have an empty picture and must not pass for the emblem.
        int pictures = 0;
        for (const qiro::report::TBandElement &e : band.elements)
            pictures += e.kind == qiro::report::TBandElement::Picture && !e.picture.isNull() ? 1 : 0;
        picturesPerPage << pictures;
        // A fresh band for the next call, so that elements of the previous one cannot be counted
        // twice.
        band = qiro::report::TBand();
    }
    EXPECT_EQ(picturesPerPage, (QList<int>{1, 1, 1}));
}

// The lines of each job are read for that job when the set holds another job's lines or
// none at all: a job without lines between two others loses the lines of none.
TEST_F(WkfPrint, EachJobPrintsItsOwnLinesAfterAJobWithoutAny)
{
    // Together with the job from seedOrder the order has three: 14893 with the labour line, 148931
    // without lines and 148932 with a single memo line. That line is the one that must still be
    // printed.
    seedOrder(14893);
    serverSql(QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, job_status, orign_id) values "
                             "(148931, 14893, 'Átvizsgálás', 2, 3), (148932, 14893, 'Kerékcsere', 2, 3)"));
    serverSql(QStringLiteral("insert or replace into work_item (witem_id, job_id, witype_id, memo, quantity, price, "
                             "item_no, wkstat_id) values (148932, 148932, 8, 'Kerékcsavar utánhúzva', 1, 0, 1, 2)"));
    THeadRec_Workform h;
    ASSERT_TRUE(FillWorkformPrintHeader(14893, h));
    TZRpcClientDBDataset prefix;
    prefix.LoadJsonResult(WsCall(QStringLiteral("ClientSupportInterface.get_copy_text"), {h.voucherPrefix}));
    TZMemTable jobs;
    jobs.FieldDefs().Add("job_id", ftInteger);
    jobs.FieldDefs().Add("WPTYPE_ID", ftInteger);
    for (const char *c : {"menucode", "DESCRIPTION", "def_workername"})
        jobs.FieldDefs().Add(QLatin1String(c), ftString, 60);
    jobs.Open();
    // The order in which the jobs are printed, and the job whose lines are already in the set when
    // the print begins.
    struct Case
    {
        const char *name;
        QList<int> order;
        int loadedFor;
    };
    // The set handed over holds the first job's lines: the labour line, or none.
    for (const Case &c : {Case{"the empty job first", {148931, 148932}, 148931},
                          Case{"the empty job between", {14893, 148931, 148932}, 14893}}) {
        SCOPED_TRACE(c.name);
        jobs.EmptyTable();
        for (int job : c.order)
            jobs.AppendRecord({job, 1, QString(), QStringLiteral("Munka %1").arg(job), QString()});
        TZRpcClientDBDataset items;
        // Loads the lines of the named job only. In the first round that is the empty job, so the
        // print starts with a set without rows; in the second it holds the first job's labour
        // line.
        items.LoadJsonResult(WsCall(QStringLiteral("service.get_wkf_item_list"), {c.loadedFor, 1}));
        ASSERT_TRUE(items.Active());
        QTemporaryDir dir;
        // Each round prints from its own copy of the header, so the file path of one round does
        // not reach the other.
        THeadRec_Workform head = h;
        head.pdfFilePath = dir.filePath(QStringLiteral("jobs.pdf"));
        TWorkformPrintRequest request;
        request.header = &head;
        request.jobs = &jobs;
        request.workItems = &items;
        request.prefixRow = &prefix;
        request.workOrderId = 14893;
        request.brandId = WsBrandId();
        request.siteId = WsSiteId();
        ASSERT_TRUE(do_print_workform(request)) << dialogs.messages().join(u'|').toStdString();
        const QString text = pdfText(head.pdfFilePath);
        EXPECT_TRUE(text.contains(QStringLiteral("Munka 148932"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Kerékcsavar utánhúzva"))) << text.toStdString();
    }
}

// The same order is printed twice, without and with a signature, and the number of pictures in the
// two files is compared. Other pictures on the layout cancel out.
TEST_F(WkfPrint, SignatureFromTheHeadIsDrawnOnTheReclamationCopy)
{
    seedOrder(14887);
    THeadRec_Workform h;
    ASSERT_TRUE(FillWorkformPrintHeader(14887, h));
    TZRpcClientDBDataset prefix;
    prefix.LoadJsonResult(WsCall(QStringLiteral("ClientSupportInterface.get_copy_text"), {h.voucherPrefix}));
    QTemporaryDir dir;
    const auto images = [&](const QByteArray &signature) {
        THeadRec_Workform head = h;
        head.signaturePicture = signature;
        // The length of the picture data goes into the file name, so the print without a signature
        // becomes sig0.pdf and the other one does not overwrite it.
        head.pdfFilePath = dir.filePath(QStringLiteral("sig%1.pdf").arg(signature.size()));
        TWorkformPrintRequest request;
        request.header = &head;
        request.prefixRow = &prefix;
        request.workOrderId = 14887;
        request.brandId = WsBrandId();
        request.siteId = WsSiteId();
        EXPECT_TRUE(do_print_workform(request)) << dialogs.messages().join(u'|').toStdString();
        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), head.pdfFilePath});
        list.waitForFinished(30000);
        // The result includes the tool's heading lines. That does no harm, because only the
        // difference between two such results is used.
        return QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size();
    };
    QImage picture(60, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // The picture is encoded to PNG in memory, since the header takes the signature as bytes and
    // not as a file.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    // One signature on the footer of each copy the prefix's copy texts ask for.
    int copies = 0;
    // Counts the filled copy texts among COPYTEXT1 to COPYTEXT10. A column that is absent or blank
    // asks for no copy.
    for (int i = 1; i <= 10; ++i)
        if (const TField *f = prefix.FindField(QStringLiteral("COPYTEXT%1").arg(i)); f && !f->AsString().trimmed().isEmpty())
            ++copies;
    // With no copies the two prints would be expected to hold equally many pictures, and the case
    // would pass without any signature being drawn.
    ASSERT_GT(copies, 0);
    const int without = images(QByteArray());
    EXPECT_EQ(images(png), without + copies);
}

} // namespace

namespace {

// The tender's lines are made up in memory, so each rule about showing and hiding can be set up
// exactly. It is printed once with an insurer and once without.
TEST_F(WkfPrint, TenderPrintsItsLinesMenusAndTheInsurersSettlement)
{
    TZMemTable items;
    for (const char *c : {"memo", "hide_price", "hide_print_items", "description", "menucode", "ART_NUMBER"})
        items.FieldDefs().Add(QLatin1String(c), ftString, 60);
    for (const char *c : {"itemtype", "witype_id", "menutype"})
        items.FieldDefs().Add(QLatin1String(c), ftInteger);
    items.FieldDefs().Add("tet_brutto", ftFloat);
    items.Open();
    // Adds a line with a price of 1000. The three numbers are the item type, the kind of line and
    // the menu type; the optional texts are the memo and the flag that hides the lines below a
    // menu.
    const auto add = [&](int type, int kind, int menu, const char *description, const char *memo = "",
                         const char *hide = "") {
        items.AppendRecord({QLatin1String(memo), QString(), QLatin1String(hide), QString::fromUtf8(description),
                            QString(), QString(), type, kind, menu, 1000.0});
    };
    // A menu that hides its lines, its material (hidden) and its overhead line (shown),
    // then a job with a part of its own.
    add(8, 0, 1, "Kisszerviz menü", "", "y");
    // This line follows the menu that hides its lines, so its name must not be printed. The
    // overhead line after it is shown in spite of the flag because of its memo text.
    add(1, 1, 0, "Olajszűrő rejtett");
    add(1, 1, 0, "Rezsianyag", "OVERHEAD_ITEM");
    add(8, 0, 3, "Fékjavítás");
    add(1, 1, 0, "Fékbetét");

    doctest::FakePrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    const auto previousOpen = Tfrm_choose_printer::OpenFileHook();
    // Replaces the step that opens a finished PDF, so that the test does not start a viewer. The
    // earlier hook is put back by the guard.
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    const auto restore = qScopeGuard([&] {
        TPrinterBackend::Set(previousPrinters);
        Tfrm_choose_printer::OpenFileHook() = previousOpen;
    });
    QTemporaryDir dir;
    const auto print = [&](const QString &insurer, const QString &file) {
        THeadRec_workform_tender h;
        h.defaultFormatId = 14202;
        h.documentLanguageId = 1;
        h.voucherPrefix = QStringLiteral("MUN");
        h.grossTotal = 5000;
        // The two prints differ in the insurer alone: the amounts to be paid are filled in both.
        // An empty name is therefore what suppresses the lines about the insurer's and the
        // customer's share.
        h.insurer = insurer;
        h.amountTheCustomerPays = 1500;
        h.amountTheInsurerPays = 3500;
        choosertest::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
            // The target is typed into the printer window and its PDF button pressed, the way a
            // user would save the tender to a file.
            d->e_filename->setText(file);
            QTest::mouseClick(d->b_pdf, Qt::LeftButton);
        });
        EXPECT_TRUE(TRepairOrderNeighbours::PrintWorkformTender(h, &items, 0));
        EXPECT_TRUE(answer.answered());
        return pdfText(file);
    };
    const QString insured = print(QStringLiteral("Allianz"), dir.filePath(QStringLiteral("insured.pdf")));
    for (const char *shown : {"Kisszerviz menü", "Rezsianyag", "Fékjavítás", "Fékbetét", "Összesen bruttó",
                              "Biztosító (Allianz) fizet", "Ügyfél fizet"})
        EXPECT_TRUE(insured.contains(QString::fromUtf8(shown))) << shown << "\n" << insured.toStdString();
    EXPECT_FALSE(insured.contains(QStringLiteral("Olajszűrő")));
    const QString plain = print(QString(), dir.filePath(QStringLiteral("plain.pdf")));
    EXPECT_TRUE(plain.contains(QStringLiteral("Összesen bruttó")));
    EXPECT_FALSE(plain.contains(QStringLiteral("Biztosító")));
    EXPECT_FALSE(plain.contains(QStringLiteral("Ügyfél fizet")));

    // No lines: refused before any dialog.
    TZMemTable empty;
    empty.FieldDefs().Add("itemtype", ftInteger);
    empty.Open();
    // No handler for the printer window is armed at this point, which fits the rule tested: with
    // an empty set the call must return false before a window comes up.
    EXPECT_FALSE(TRepairOrderNeighbours::PrintWorkformTender(THeadRec_workform_tender{}, &empty, 0));
}

} // namespace

namespace {

// The same order is printed with the flag on and then off, and the list kept by the fake printers
// must show duplex for the first print and not for the second.
TEST_F(WkfPrint, BackPageTurnsThePrinterToDuplexOnlyWithItsFlag)
{
    seedOrder(14888);
    // The printers note whether each print went to both sides of the sheet.
    doctest::FakePrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([&] {
        TPrinterBackend::Set(previousPrinters);
        serverSql(QStringLiteral("update system_params set flag = null where code = 'print_douplex_workform'"));
    });
    for (const bool flag : {true, false}) {
        // The flag is read at login, so each round logs in again after changing it.
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'print_douplex_workform'")
                      .arg(flag ? QStringLiteral("'y'") : QStringLiteral("null")));
        login();
        choosertest::OnModal<Tfrm_choose_printer> answer(
            [](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"), {14888, QStringLiteral("service")},
                                         QStringLiteral("service")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(answer.answered());
    }
    // The second entry matters as much as the first: it shows that the duplex setting of one print
    // does not carry over to the next.
    EXPECT_EQ(printers.duplex, (QList<bool>{true, false}));
    // The report engine is not left on duplex for the next document.
    EXPECT_FALSE(Tbiz_form_modul::Instance()->QuickRep1().Duplex);
}

} // namespace

namespace {

// A tender written from a demo order's job and printed as the repair order's window prints
// it (its lines as the server gives them): the job heads its lines as the work ordered,
// each line with its quantity, unit and unit price, and with the job sums asked for, the
// job's sum.
TEST_F(WkfPrint, ATendersJobHeadsItsLinesWithTheirUnitsAndUnitPricesAndItsSumWhenAskedFor)
{
    // The service advisor writes it: demo order 101, its brake job (a brake pad, 1.2 hours
    // of labour at 16 500, cleaner spray).
    qiro::test::RpcTestClient advisor(s_server->port());
    // The tender is written through a connection of its own, logged in separately from the
    // window's session.
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const QJsonObject reply = advisor.procedure(
        QStringLiteral("WRITE_WKF_TENDER"),
        {qiro::test::RpcTestClient::param(QStringLiteral("pwkf_id"), QStringLiteral("NUMBER"), 101),
         qiro::test::RpcTestClient::param(QStringLiteral("pdec"), QStringLiteral("NUMBER"), 0),
         qiro::test::RpcTestClient::param(QStringLiteral("pjob_id_s"), QStringLiteral("VARCHAR2"), QStringLiteral("101")),
         qiro::test::RpcTestClient::param(QStringLiteral("pprefix"), QStringLiteral("VARCHAR2"), QStringLiteral("AJ"))});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    // The newest tender of the order is the one just written, as the ids grow; the demo or an
    // earlier run may have left others.
    const int tender = serverValue(QStringLiteral("select max(ten_id) from wkf_tender where wkf_id = 101")).toInt();
    ASSERT_GT(tender, 0);
    TZRpcClientDBDataset items;
    items.LoadJsonResult(WsCall(QStringLiteral("service.wkf_tender_item"), {tender, QVariant()}));
    // The job's own line and its three items make at least four rows. Fewer would mean that the
    // tender was not filled from the job.
    ASSERT_GT(items.RecordCount(), 3);

    doctest::FakePrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    const auto previousOpen = Tfrm_choose_printer::OpenFileHook();
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    const auto restore = qScopeGuard([&] {
        TPrinterBackend::Set(previousPrinters);
        Tfrm_choose_printer::OpenFileHook() = previousOpen;
    });
    QTemporaryDir dir;
    const auto print = [&](const QString &file) {
        THeadRec_workform_tender h;
        h.defaultFormatId = 14202;
        h.documentLanguageId = 1;
        h.voucherPrefix = QStringLiteral("AJ");
        h.grossTotal = 5000;
        choosertest::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
            d->e_filename->setText(file);
            QTest::mouseClick(d->b_pdf, Qt::LeftButton);
        });
        EXPECT_TRUE(TRepairOrderNeighbours::PrintWorkformTender(h, &items, 0)) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(answer.answered());
        return qiro::test::PdfCells(qiro::test::PdfWords(file));
    };
    // Finds the cells beginning with the name and returns the texts of all cells on the same line,
    // the named one included. No match gives an empty list, which fails the comparisons below.
    const auto lineOf = [](const QList<qiro::test::PdfCell> &cells, const QString &name) {
        QStringList line;
        for (const qiro::test::PdfCell &c : cells)
            if (c.text.startsWith(name))
                for (const qiro::test::PdfCell &o : cells)
                    if (qiro::test::SameLine(c, o))
                        line << o.text;
        return line;
    };
    const QList<qiro::test::PdfCell> plain = print(dir.filePath(QStringLiteral("plain.pdf")));
    // The job's name on a line of its own, its lines with their quantities, units and
    // unit prices (the labour's 16 500 an hour, the pad's 18 900 a piece).
    EXPECT_EQ(lineOf(plain, QStringLiteral("Fékjavítás")), QStringList{QStringLiteral("Fékjavítás")});
    // The line's cells without their blanks: "1,2 | óra | 16500,00 | ...", "1 | DB | 18900,00 | ...";
    // labour goes by the hour.
    const QChar point = TFormatSettings::Current().DecimalSeparator;
    // Joins the cells with "|" and removes blanks, including the two no-break kinds that may
    // separate thousands. "16 500,00" becomes "16500,00", and the bars make sure that a value
    // fills its whole cell.
    const auto squeezed = [](const QStringList &line) {
        return line.join(u'|').remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}\\x{202F}]")));
    };
    const QString labour = squeezed(lineOf(plain, QStringLiteral("Fékbetét csere munkadíj")));
    // The decimal sign comes from the current format settings, so the check holds under either
    // convention: with a comma it looks for "|1,2|óra|16500,00|".
    EXPECT_TRUE(labour.contains(QStringLiteral("|1") + point + QStringLiteral("2|óra|16500") + point + QStringLiteral("00|"))) << labour.toStdString();
    const QString pad = squeezed(lineOf(plain, QStringLiteral("1K0698151A")));
    EXPECT_TRUE(pad.contains(QStringLiteral("|1|DB|18900") + point + QStringLiteral("00|"))) << pad.toStdString();
    // With the job sums asked for, the job's line carries its gross.
    const qiro::test::FlagSetting jobSums(s_server->port(), QStringLiteral("print_jobsum"), true);
    // The flag was changed on the server after the session had read its parameters, so the cached
    // values are refreshed before the second print.
    dm->ReloadSysParamCache();
    // The expected sums come from the tender's rows without a menu type, which leaves out the
    // heading row of the job.
    const QString sums = serverValue(QStringLiteral("select sum(netto) || '|' || sum(brutto) from wkf_tender_item where "
                                                    "ten_id = %1 and menutype is null")
                                         .arg(tender));
    const double jobNet = sums.section(u'|', 0, 0).toDouble(), jobGross = sums.section(u'|', 1, 1).toDouble();
    // Net and gross must differ and be above zero, otherwise two swapped or empty columns could
    // not be told from the right ones.
    ASSERT_GT(jobGross, jobNet);
    ASSERT_GT(jobNet, 0);
    // Its net sum under the lines' net column, its gross under their gross.
    const QStringList summed = lineOf(print(dir.filePath(QStringLiteral("summed.pdf"))), QStringLiteral("Fékjavítás"));
    double shownNet = 0, shown = 0;
    // The job's line must now have three cells: its name, the net sum and the gross sum. The sums
    // are compared with a tolerance of one hundredth, as they are read back from printed text.
    EXPECT_TRUE(summed.size() == 3 && qiro::test::PdfAmount(summed.value(1), shownNet) &&
                std::abs(shownNet - jobNet) < 0.01 && qiro::test::PdfAmount(summed.value(2), shown) &&
                std::abs(shown - jobGross) < 0.01)
        << summed.join(u'|').toStdString() << " / " << jobNet << " / " << jobGross;
}

} // namespace
