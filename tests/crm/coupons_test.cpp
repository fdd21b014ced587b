// Coupons against the reference server: a new coupon is numbered by the server and saved
// recorded, issued once with its date and user, its amounts follow each other at the
// default VAT rate; a view shows nothing to change; the list searches, and as a chooser
// gives the selected coupons' ids; a partner's usable coupons are announced; a print is
// recorded on the server and made from the coupon template.

#include "../documents/dotfakes.h"
#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "crm/coupons.h"
#include "crmregisterfixture.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/dotproviders.h"
#include "office/officemodule.h"
#include "office/ovapi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

using namespace crmregistertest;

namespace {

// Drives the coupon dialog and the coupon list through their own windows and compares what they
// show with what the server stored. A handler is armed with OnModalWindow before the call that
// opens the window, because that call is modal and returns only after the handler has closed it.
// What the handler reads goes into locals of the test, most of them checked once the window is
// gone. Message texts collect in dialogs.texts, and a reply to a question has to be waiting in
// dialogs.answers beforehand.
class Coupons : public CrmRegisterSuite
{
protected:
    // Keeps one entry per row in display order, empty and repeated texts included, so the size of
    // the result equals the number of rows listed.
    static QStringList column(TfrmCouponFrame *w, int col)
    {
        QStringList out;
        for (int row = 0; row < w->tvSearch->RowCount(); ++row)
            out << w->tvSearch->CellText(row, col);
        return out;
    }
};

} // namespace

TEST_F(Coupons, ANewCouponIsNumberedSavedRecordedAndIssuedOnce)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    double gross = 0, netBack = 0;
    QString serial, stateAfterIssue, issuedBy;
    bool applyEnabled = false;
    OnModalWindow<TfrmCouponInsUpd> user([&](TfrmCouponInsUpd *w) {
        // The refused OK leaves the dialog open, which is why the handler can go on filling in the
        // same window.
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton); // no partner
        w->cmbeCustomer->setText(QStringLiteral("Nagy Bt."));
        w->cmbeCustomer->SetCustomValue(6);
        typeInto(w, "eDescription", QStringLiteral("Nyári klíma ellenőrzés"));
        // The gross amount follows at once: 10000 * 1.27 = 12700. It is read here because the next
        // step overwrites both amounts.
        w->ceAmountNetto->setValue(10000);
        gross = w->ceAmountBrutto->value();
        // The other direction: 2540 / 1.27 = 2000. The 2540 stays in the field and is the gross
        // amount expected in the stored row.
        w->ceAmountBrutto->setValue(2540);
        netBack = w->ceAmountNetto->value();
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton); // no validity date
        w->deValidityDate->setDate(QDate(2027, 6, 30));
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
    });
    int id = 0;
    // The first 0 stands for no existing coupon; the call writes the new coupon's id into id,
    // which the queries and the second opening below rely on.
    ASSERT_TRUE(EditCoupon(0, 0, id));
    ASSERT_TRUE(user.answered());
    EXPECT_NEAR(gross, 12700, 0.001); // 27 % of the default tax code
    EXPECT_NEAR(netBack, 2000, 0.001);
    // An ASSERT, since at(0) and at(1) need both texts to exist. Exactly two also means that the
    // third OK raised no message.
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_EQ(dialogs.texts.at(0), QStringLiteral("Partner kötelező!"));
    EXPECT_EQ(dialogs.texts.at(1), QStringLiteral("Érvényesség dátum kötelező!"));
    // State, serial number and gross amount are joined into one text. With the clock in 2026 it
    // reads "1|KUP/2026/00001|2540"; the year comes from the program's clock, so the test does not
    // age.
    EXPECT_EQ(stored(QStringLiteral("select coupon_state_id || '|' || serial_number || '|' || amount_brutto from coupon "
                                    "where coupon_id = ") + QString::number(id)),
              QStringLiteral("1|KUP/%1/00001|2540").arg(qiro::ClockToday().year()));

    OnModalWindow<TfrmCouponInsUpd> issue([&](TfrmCouponInsUpd *w) {
        serial = w->eSerialNumber->text();
        // Queued before the click, because the question is asked while the click is still being
        // handled.
        dialogs.answers.push_back(mrYes);
        QTest::mouseClick(w->btnRelease, Qt::LeftButton);
        // Read while the window is still open, so the issue must show without a save by OK.
        stateAfterIssue = w->eStatus->text();
        issuedBy = w->eReleaseUser->text();
        // Both halves must hold: the description is locked once the coupon is issued, yet Apply
        // stays available.
        applyEnabled = w->btnApply->isEnabled() && !w->eDescription->isEnabled();
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton); // saves again in the issued state
    });
    int again = id;
    ASSERT_TRUE(EditCoupon(id, 1, again));
    EXPECT_EQ(serial, QStringLiteral("KUP/%1/00001").arg(qiro::ClockToday().year()));
    EXPECT_EQ(stateAfterIssue, QStringLiteral("Kiadott"));
    EXPECT_EQ(issuedBy, QStringLiteral("Administrator"));
    EXPECT_TRUE(applyEnabled);
    // substr cuts the time off the release date. Expected are state 2, today's date and user 1; as
    // the query runs after the last OK, it also shows that saving again kept the issue.
    EXPECT_EQ(stored(QStringLiteral("select coupon_state_id || '|' || substr(release_date, 1, 10) || '|' || "
                                    "release_usr_id from coupon where coupon_id = ") + QString::number(id)),
              QStringLiteral("2|%1|1").arg(qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd"))));
}

TEST_F(Coupons, AViewChangesNothingTheListSearchesAndChoosesSeveral)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Starts as true so that the check below fails if the handler never ran.
    bool anythingEditable = true;
    OnModalWindow<TfrmCouponInsUpd> view([&](TfrmCouponInsUpd *w) {
        // One enabled control is enough to make this true; the OK button is judged by being
        // visible, not by being enabled.
        anythingEditable = w->eDescription->isEnabled() || w->btnRelease->isEnabled() || w->btnApply->isEnabled() ||
                           w->BtnDelete->isEnabled() || w->btn_Ok->isVisible();
        EXPECT_TRUE(w->btnPrint->isEnabled());
        w->reject();
    });
    int id = 1;
    EXPECT_FALSE(EditCoupon(1, 2, id));
    EXPECT_FALSE(anythingEditable);

    QStringList all, issued;
    OnModalWindow<TfrmCouponFrame> list([&](TfrmCouponFrame *w) {
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        all = column(w, 0);
        w->lcbStatus->setCurrentIndex(w->lcbStatus->findText(QStringLiteral("Kiadott")));
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        issued = column(w, 0);
        // Index 0 lifts the status filter again, so that SelectAll covers the same rows as the
        // first search.
        w->lcbStatus->setCurrentIndex(0);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        w->tvSearch->SelectAll();
        QTest::mouseClick(w->btnChoose, Qt::LeftButton);
    });
    QStringList ids;
    ASSERT_TRUE(ShowCouponList(0, ids, nullptr, false));
    EXPECT_TRUE(all.contains(QStringLiteral("KUP/2025/00002")));
    EXPECT_TRUE(issued.contains(QStringLiteral("KUP/2025/00001")));
    EXPECT_FALSE(issued.contains(QStringLiteral("KUP/2025/00002")));
    // Only the sizes can be compared, as one list holds ids and the other serial numbers. No fixed
    // count is expected, so coupons added to the same server by another test do no harm.
    EXPECT_EQ(ids.size(), all.size());
    EXPECT_TRUE(ids.contains(QStringLiteral("1")));
}

TEST_F(Coupons, APartnersUsableCouponIsAnnouncedAndListed)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList listed;
    bool partnerLocked = false;
    OnModalWindow<TfrmCouponFrame> list([&](TfrmCouponFrame *w) {
        // Read without pressing Search: the list must come up already filled for the partner.
        listed = column(w, 0);
        partnerLocked = !w->cmbeCustomer->isEnabled();
        EXPECT_FALSE(w->btnChoose->isVisible());
        w->reject();
    });
    CheckCustomerCoupons(dunakanyarId()); // an issued coupon valid until next spring
    ASSERT_TRUE(list.answered()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Létezik felhasználható kupon a partner számára.")});
    EXPECT_EQ(listed, QStringList{QStringLiteral("KUP/2025/00001")});
    EXPECT_TRUE(partnerLocked);

    // Armed for a window that must not open. Should it open after all, it is rejected and
    // answered() turns true, so the test fails instead of hanging.
    OnModalWindow<TfrmCouponFrame> none([](TfrmCouponFrame *w) { w->reject(); });
    CheckCustomerCoupons(kovacsJanosId()); // only a used one
    EXPECT_FALSE(none.answered());
}

// "Nyomtatás" of a saved coupon records the print on the server and makes the document
// from the coupon template.
TEST_F(Coupons, PrintMakesTheCouponDocumentAndRecordsThePrint)
{
    // Comes before the insert and the print, since these change the two tables.
    keepRows(QStringLiteral("dot"));
    keepRows(QStringLiteral("coupon_print"));
    // Copies an existing template row under the new id 9166 and the code 'coupon'. The insert
    // names no columns, so the select has to give every column of dot in table order.
    serverSql(QStringLiteral(
        "insert into dot select 9166, 'coupon', sablon_ver, sablon_kind, sablon_app, sablon_type, "
        "brand_id, sablon_id, file_name, aktiv, torolt, stand_r, one_rec, user_id, datum from dot "
        "where print_dot_id = 2"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The templates of the office suite's package, made by a writer that only records.
    RegisterOfficeModule();
    // Declared before the restore guard and therefore destroyed after it: the package pointer is
    // reset while the writer still exists.
    dottest::FakeWordPackage writer;
    SetDotOfficePackage(&writer);
    // Empties the shared call list and keeps its old content, so that calls.first() below belongs
    // to this test.
    const QStringList previousCalls = std::exchange(dottest::FakeWordProcessor::calls, {});
    const int previousRefreshes = dottest::FakeWordProcessor::refreshes;
    // Runs on every way out, including the early return of a failed ASSERT.
    const auto restore = qScopeGuard([&] {
        FreeDotDM();
        SetDotOfficePackage(nullptr);
        dottest::FakeWordProcessor::calls = previousCalls;
        dottest::FakeWordProcessor::refreshes = previousRefreshes;
    });
    // Reports success without opening anything; the previous opener is returned and put back by
    // the guard below.
    const auto opener = qiro::SetUrlOpener([](const QUrl &) { return true; });
    const auto restoreOpener = qScopeGuard([&] { qiro::SetUrlOpener(opener); });
    const QString serial = stored(QStringLiteral("select serial_number from coupon where coupon_id = 1"));
    bool printEnabled = false;
    OnModalWindow<TfrmCouponInsUpd> view([&](TfrmCouponInsUpd *w) {
        printEnabled = w->btnPrint->isEnabled();
        QTest::mouseClick(w->btnPrint, Qt::LeftButton);
        w->reject();
    });
    int id = 1;
    EditCoupon(1, 2, id);
    ASSERT_TRUE(view.answered());
    EXPECT_TRUE(printEnabled);
    // The count of 1 shows a single record, so both max() calls simply give that row's values.
    // Without a print the joined text could not match.
    EXPECT_EQ(
        stored(QStringLiteral("select count(*) || '|' || max(serial_number) || '|' || max(dot_code) from "
                              "coupon_print where coupon_id = 1")),
        QStringLiteral("1|%1|coupon").arg(serial));
    // Must stop the test when empty, because first() needs an element.
    ASSERT_FALSE(dottest::FakeWordProcessor::calls.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_TRUE(dottest::FakeWordProcessor::calls.first().startsWith(QStringLiteral("NewDoc:")));
    EXPECT_TRUE(dialogs.texts.filter(QStringLiteral("not available")).isEmpty())
        << dialogs.texts.join(u'|').toStdString();
}
