// The deal card's status commands and claims over the reference server: suspending and
// resuming, deleting with a reason (nine characters refused, ten taken) and undeleting,
// closing a handed-over deal with the closing's recommended fields and reopening it, the
// hand-over to another dealer and back; the claim decisions, and a commission of 0 giving
// its recorded claim the deleted kind.

#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "vehiclesales/core/ncarclaimsteps.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using qiro::Decimal;
using qiro::vhc::TNcarClaimKind;
using qiro::vhc::TNcarClaimStep;

// Tries the claim decision as a plain function over a table, with no server or card, so each rule
// can be met by bare numbers. The tests after it drive the real card by clicks, with the answers
// to its questions queued beforehand, and read the outcome from the database.
TEST(NcarClaimSteps, OnlyASingleRecordedClaimIsChangedAndAmountsMeetInWholeUnits)
{
    // Here claim is the net price already on the claim and amount the one on the card. A kindId of
    // 1 is a recorded claim; any other used here is past that. The flag noCreate stands for a
    // sales type that never proposes a claim.
    struct Case
    {
        const char *name;
        TNcarClaimKind kind;
        int count, kindId;
        double claim, amount;
        bool box, noCreate;
        TNcarClaimStep step;
    };
    using K = TNcarClaimKind;
    using S = TNcarClaimStep;
    // Amounts are rounded before they are compared: 1,000.4 becomes 1,000 and is equal, 1,000.6
    // becomes 1,001 and differs. noCreate stops only a new claim; the deletion at commission 0 is
    // offered in spite of it. Two claims give Several even when the first is recorded and the
    // amount is 0. For an action claim the box decides, so clearing it offers the deletion
    // although 300 still equals 300.
    const Case cases[] = {
        {"commission without claim", K::Commission, 0, 0, 0, 5000, false, false, S::OfferNew},
        {"the sales type never proposes", K::Commission, 0, 0, 0, 5000, false, true, S::Nothing},
        {"1,000.4 against 1,000 is equal", K::Commission, 1, 1, 1000, 1000.4, false, false, S::Equal},
        {"1,000.6 against 1,000 differs", K::Commission, 1, 1, 1000, 1000.6, false, false, S::OfferUpdate},
        {"commission 0 offers the deletion", K::Commission, 1, 1, 1000, 0, false, true, S::OfferDelete},
        {"a claim past recorded", K::Commission, 1, 2, 1000, 900, false, false, S::NotRecordedManual},
        {"past recorded and 0", K::Commission, 1, 2, 1000, 0, false, false, S::NotRecordedNoDelete},
        {"two claims are never touched", K::Commission, 2, 1, 1000, 0, false, false, S::Several},
        {"action box clear, no claim", K::Action, 0, 0, 0, 300, false, false, S::BoxNotTicked},
        {"action box ticked, no claim", K::Action, 0, 0, 0, 300, true, false, S::OfferNew},
        {"action box cleared with a claim", K::Action, 1, 1, 300, 300, false, false, S::OfferDelete},
        {"action discount changed", K::Action, 1, 1, 300, 350, true, false, S::OfferUpdate},
        {"fleet claim recorded, box ticked", K::Fleet, 1, 1, 0, 0, true, false, S::OfferModify},
        {"fleet claim past recorded, box ticked", K::Fleet, 1, 5, 0, 0, true, false, S::OfferView},
        {"fleet claim past recorded, box clear", K::Fleet, 1, 5, 0, 0, false, false, S::NotRecordedNoDelete},
        {"fleet box clear, no claim", K::Fleet, 0, 0, 0, 0, false, false, S::BoxNotTicked},
    };
    for (const Case &c : cases) {
        // Made anew for each case, so no value of the previous one carries over.
        qiro::vhc::TVhcActionClaims claims;
        claims.count = c.count;
        claims.kindId = c.kindId;
        claims.netPrice = Decimal::FromDouble(c.claim);
        // Compared as int so that a failure prints readable numbers; the case's name tells which
        // rule broke.
        EXPECT_EQ(int(qiro::vhc::NcarClaimStep(c.kind, claims, Decimal::FromDouble(c.amount), c.box, c.noCreate)),
                  int(c.step))
            << c.name;
    }
}

// Gives each test three fresh deals: 17721 free and without a customer, 17722 handed over, 17723
// free with a customer. Results are read with state() from the server and not from the card, so
// they show what was really stored.
class NcarStatusActions : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        // Must precede the inserts: it removes leftovers with the same ids and would also take
        // away the right granted next.
        cleanUp();
        // Suspending and deleting a deal ask the order delete right of the server too.
        serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values "
                                 "(1, 'ncar_func_order_delete')"));
        // Customer status 0 is free and 5 handed over. All three start with factory status 2, the
        // value a refused closing has to leave behind.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, customer_id, factory_status_id) "
                                 "values (17721, '17721', 'NST-17721', 'new', 1, 1, 0, NULL, 2), (17722, '17722', "
                                 "'NST-17722', 'new', 1, 1, 5, 1, 2), (17723, '17723', 'NST-17723', 'new', 1, 1, 0, "
                                 "1, 2)"));
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    // Used before and after each test, so it must cope with rows that are not there.
    void cleanUp()
    {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code = "
                                 "'ncar_func_order_delete'"));
        serverSql(QStringLiteral("delete from vhc_claim where claim_id between 17721 and 17729"));
        // The closing history is found by the deals' text keys, as its own ids are given by the
        // server. A leftover row would spoil the comparison of the whole history in the closing
        // test.
        serverSql(QStringLiteral("delete from ncar_closing_history where basic_data_id in ('17721', '17722', '17723')"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 17721 and 17729"));
    }
    // Gives status and delete reason in one string, such as "90|" or "99|Visszalépett". Without
    // nvl a null reason would make the whole concatenation null and hide the status as well.
    QString state(const char *key)
    {
        return serverValue(QStringLiteral("select customer_status || '|' || nvl(delete_reason_memo, '') from "
                                          "vehicle_order where basic_data_id = '%1'")
                               .arg(QLatin1String(key)));
    }
    // The card from the menu with the deal found on its search page.
    void onSearchRow(const char *order, const std::function<void(TfrmNcar *)> &check)
    {
        bool checked = false;
        // Set up before the card is opened, because OpenNcarDealCard returns only when the modal
        // card is closed.
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            w->eOwnOrderNumber_Search->setText(QLatin1String(order));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            check(w);
            checked = true;
            // Ends the modal card; without it the call below would not come back.
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
        // When the card never appeared, the messages shown instead explain why.
        ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(checked);
    }
};

TEST_F(NcarStatusActions, SuspendingAndResumingAFreeDealTurnsItsCaption)
{
    QString suspendedCaption, resumedCaption, suspended;
    onSearchRow("NST-17721", [&](TfrmNcar *w) {
        ASSERT_TRUE(w->btnSuspend->isEnabled());
        // The answer has to be queued before the click, since the question comes up while the
        // click is still being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnSuspend, Qt::LeftButton);
        suspended = state("17721");
        suspendedCaption = w->btnSuspend->text();
        dialogs.answerNext(mrYes);
        // The same button resumes a suspended deal: the status goes 0, 90, 0, and the arrow in the
        // caption marks the suspended state between the clicks.
        QTest::mouseClick(w->btnSuspend, Qt::LeftButton);
        resumedCaption = w->btnSuspend->text();
    });
    EXPECT_EQ(suspended, QStringLiteral("90|"));
    EXPECT_EQ(suspendedCaption, QStringLiteral("Felfü&ggesztés <--"));
    EXPECT_EQ(resumedCaption, QStringLiteral("Felfü&ggesztés"));
    EXPECT_EQ(state("17721"), QStringLiteral("0|"));
}

// The search page's deal commands by the captions a user reads; "Módosítás" opens the found
// deal on its sale page.
TEST_F(NcarStatusActions, TheSearchPagesDealCommandsCarryTheirCaptionsAndModifyOpensTheDeal)
{
    // The captions include the & of the shortcut key, so a changed shortcut fails the test too.
    const struct
    {
        const char *caption;
        const char *button;
    } commands[] = {{"&Módosítás", "btnDatas"},
                    {"&Szerkesztés újként", "btnCopyAsNew"},
                    {"&Ármegadás", "btnPurchase"},
                    {"Felfü&ggesztés", "btnSuspend"},
                    {"&Törlés", "btnDelete"}};
    QStringList found;
    bool opened = false;
    onSearchRow("NST-17721", [&](TfrmNcar *w) {
        // Only buttons of the search page are searched; the same caption elsewhere on the card
        // does not count.
        const QList<QPushButton *> buttons = w->PageCarSearch->findChildren<QPushButton *>();
        // The captions form the outer loop, so found follows the order of the table. A missing
        // caption, a second button with the same one or a wrong object name makes the lists
        // differ.
        for (const auto &c : commands)
            for (QPushButton *b : buttons)
                if (b->text() == QString::fromUtf8(c.caption))
                    found << QString::fromUtf8(c.caption) + u'=' + b->objectName();
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        // Both are needed: the sale page in front, and the deal on it being the one found by the
        // search.
        opened = w->PageControlMain->currentWidget() == w->PageCarSale &&
                 w->ebOwnOrderNumber->text() == QStringLiteral("NST-17721");
        // Leaves the opened deal before onSearchRow closes the card; when it did not open there is
        // nothing to cancel.
        if (opened)
            QTest::mouseClick(w->Btn_Cancel_Panel_Data, Qt::LeftButton);
    });
    QStringList expected;
    for (const auto &c : commands)
        expected << QString::fromUtf8(c.caption) + u'=' + QLatin1String(c.button);
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(opened);
}

TEST_F(NcarStatusActions, ADeleteNeedsTenCharactersOfReasonAndUndeletingKeepsIt)
{
    QString afterShort, shortMessage, afterDelete, deletedCaption;
    bool askedShort = false, askedLong = false;
    onSearchRow("NST-17721", [&](TfrmNcar *w) {
        // Deleted deals stay in the list only when asked for.
        for (QCheckBox *box : {w->chk_cus_szabad, w->chk_cus_deleted})
            box->setChecked(true);
        {
            // Each dialog handler lives in its own block, so the first is gone before the second
            // is set up.
            choosertest::OnModal<QInputDialog> reason([&](QInputDialog *d) {
                askedShort = true;
                // left(11) keeps two spaces and the nine letters of "Visszalép". The raw text is
                // longer than ten, so the refusal shows that the length is taken after trimming.
                d->setTextValue(QStringLiteral("  Visszalép  ").left(11));
                d->accept();
            });
            // Remembers how many messages there were, so that mid(before) returns only those of
            // this click.
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(w->btnDelete, Qt::LeftButton);
            shortMessage = dialogs.messages().mid(before).join(u'|');
            afterShort = state("17721");
        }
        {
            choosertest::OnModal<QInputDialog> reason([&](QInputDialog *d) {
                askedLong = true;
                // Twelve letters once trimmed, enough for the delete; the stored reason is
                // expected without the outer spaces.
                d->setTextValue(QStringLiteral(" Visszalépett "));
                d->accept();
            });
            // Only the accepted reason leads to a question, so the refused attempt above queues no
            // answer.
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnDelete, Qt::LeftButton);
            afterDelete = state("17721");
            deletedCaption = w->btnDelete->text();
        }
        // Undeleting asks no reason.
        dialogs.answerNext(mrYes);
        // No input dialog is expected here, so only the Yes is prepared.
        QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    });
    EXPECT_TRUE(askedShort);
    EXPECT_TRUE(askedLong);
    EXPECT_EQ(afterShort, QStringLiteral("0|"));
    EXPECT_EQ(shortMessage, QStringLiteral("\"Törlés megjegyés\" minimális hossza: 10 karakter!"));
    EXPECT_EQ(afterDelete, QStringLiteral("99|Visszalépett"));
    EXPECT_EQ(deletedCaption, QStringLiteral("&Törlés <--"));
    // Undeleting sets the status back to 0 and leaves the reason in the row.
    EXPECT_EQ(state("17721"), QStringLiteral("0|Visszalépett"));
}

TEST_F(NcarStatusActions, ClosingAsksOnceForRecommendedFieldsAndReopeningLogsToo)
{
    // A num_value of 2 makes a field recommended; the test of required fields uses 3. Deal 17722
    // is seeded without a car, so both fields are empty when it is closed.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) values "
                             "(17721, 100, 'ncar_required_fields_closing_vhc_vin_number', 'I', 2), (17722, 100, "
                             "'ncar_required_fields_closing_vhc_motor_serial_number', 'I', 2)"));
    const auto params = qScopeGuard(
        [this] { serverSql(QStringLiteral("delete from system_params where param_id in (17721, 17722)")); });
    // Logs in after the parameters are written, so the session starts with them in place.
    loginDealUser();
    QString closed, reopened, questions;
    onDeal("NST-17722", [&](TfrmNcar *w) {
        w->ShowSalePage(w->ts_release);
        // Two answers for one click: the first for the closing question, the second to go on
        // without the recommended fields.
        dialogs.answerNext(mrYes);
        dialogs.answerNext(mrYes);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnClosing, Qt::LeftButton);
        // Taken before the reopening, so that its question is not counted with those of the
        // closing.
        questions = dialogs.messages().mid(before).join(u'|');
        closed = state("17722");
        // The same button reopens a closed deal and asks only once.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnClosing, Qt::LeftButton);
        reopened = state("17722");
    });
    EXPECT_EQ(closed, QStringLiteral("6|"));
    EXPECT_EQ(reopened, QStringLiteral("5|"));
    // The closing question, then one question naming both recommended fields.
    EXPECT_EQ(questions.count(QStringLiteral("ajánlott mező")), 1) << questions.toStdString();
    EXPECT_TRUE(questions.contains(QStringLiteral("Alvázszám\nMotorszám"))) << questions.toStdString();
    // The inner select sorts the rows first, because group_concat promises no order of its own.
    // "6,5" means that the closing and then the reopening were logged, one row each.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(customer_status, ',') from (select customer_status from "
                                         "ncar_closing_history where basic_data_id = '17722' order by "
                                         "ncar_closing_history_id)")),
              QStringLiteral("6,5"));
}

// Required registration data are asked whichever page of the card is in front: the
// closing is refused naming both fields, from the release page as from their own page.
TEST_F(NcarStatusActions, ClosingAsksForRequiredFieldsOfEveryPage)
{
    // A num_value of 3 makes the fields required, so the closing is refused instead of asking
    // whether to go on.
    serverSql(QStringLiteral(
        "insert into system_params (param_id, ref_id, code, params_type, num_value) values "
        "(17724, 100, 'ncar_required_fields_closing_vhc_vehicle_licence_number', 'I', 3), (17725, "
        "100, 'ncar_required_fields_closing_vhc_green_card_number', 'I', 3)"));
    // The earlier flag is kept for the guard, as this parameter belongs to the installation and
    // not to the test. A null is read as an empty string.
    const QString greenBefore = serverValue(
        QStringLiteral("select nvl(flag, '') from system_params where code = 'need_green_valid'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'need_green_valid'"));
    // Puts the flag back as it was: an empty string becomes an unquoted null, any other value goes
    // back in quotes.
    const auto params = qScopeGuard([this, greenBefore] {
        serverSql(QStringLiteral("delete from system_params where param_id in (17724, 17725)"));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'need_green_valid'")
                      .arg(greenBefore.isEmpty() ? QStringLiteral("null")
                                                 : QStringLiteral("'%1'").arg(greenBefore)));
    });
    loginDealUser();
    // The same deal serves both rounds, since a refused closing leaves it at status 5.
    for (const bool fieldsInFront : {false, true}) {
        QString messages, afterClosing;
        onDeal("NST-17722", [&](TfrmNcar *w) {
            auto *licence = w->findChild<QWidget *>(QStringLiteral("ebVEHICLE_LICENCE_NUMBER"));
            ASSERT_TRUE(licence);
            if (fieldsInFront)
                GoToField(licence);
            else
                w->ShowSalePage(w->ts_release);
            // Makes sure the two rounds really differ. If the field were visible in both, or in
            // neither, the test would prove nothing about the page in front.
            ASSERT_EQ(licence->isVisible(), fieldsInFront);
            // A single Yes for the closing question; missing required fields leave nothing more to
            // agree to.
            dialogs.answerNext(mrYes);
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(w->btnClosing, Qt::LeftButton);
            messages = dialogs.messages().mid(before).join(u'|');
            afterClosing = state("17722");
        });
        EXPECT_TRUE(messages.contains(QStringLiteral("kötelelző mező")))
            << fieldsInFront << messages.toStdString();
        // Both captions have to stand in one message, one under the other, so the check does not
        // stop at the first missing field.
        EXPECT_TRUE(messages.contains(QStringLiteral("Forgalmi engedély száma\nZöldkártya száma")))
            << fieldsInFront << messages.toStdString();
        EXPECT_EQ(afterClosing, QStringLiteral("5|")) << fieldsInFront;
    }
}

TEST_F(NcarStatusActions, AClosingWhoseSaveIsRefusedLeavesTheDealHandedOver)
{
    // The installation names a factory status that does not exist: the save after the
    // status refuses it.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) values "
                             "(17723, 100, 'ncar_def_fstatus_closed', 'I', 977)"));
    const auto params =
        qScopeGuard([this] { serverSql(QStringLiteral("delete from system_params where param_id = 17723")); });
    loginDealUser();
    QString messages, afterClosing;
    // Starts at -1, and changesLeft at true, values that fail the checks below, so a card that
    // never opened cannot pass.
    int cardFactoryStatus = -1;
    bool changesLeft = true;
    onDeal("NST-17722", [&](TfrmNcar *w) {
        w->ShowSalePage(w->ts_release);
        dialogs.answerNext(mrYes);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnClosing, Qt::LeftButton);
        messages = dialogs.messages().mid(before).join(u'|');
        // Read while the card is still open and once more after it is closed: neither the refused
        // save nor leaving the card may write the closed status.
        afterClosing = state("17722");
        cardFactoryStatus = w->dblcmbFactoryStatus->currentData().toInt();
        changesLeft = w->HasFieldChanges();
    });
    EXPECT_TRUE(messages.contains(QStringLiteral("Gyári státusz kötelező!"))) << messages.toStdString();
    EXPECT_EQ(afterClosing, QStringLiteral("5|"));
    EXPECT_EQ(state("17722"), QStringLiteral("5|"));
    // The factory status in the database is still the seeded 2 and not the 977 of the parameter.
    EXPECT_EQ(serverValue(QStringLiteral("select factory_status_id from vehicle_order where basic_data_id = '17722'")),
              QStringLiteral("2"));
    // The card shows the stored factory status again, with nothing left to save.
    EXPECT_EQ(cardFactoryStatus, 2);
    EXPECT_FALSE(changesLeft);
}

TEST_F(NcarStatusActions, AFreeDealGoesToAnotherDealerAndComesBackFree)
{
    QString handed;
    onDeal("NST-17723", [&](TfrmNcar *w) {
        w->ShowSalePage(w->ts_release);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnSendToOtherDealer, Qt::LeftButton);
        // Read between the clicks, as the second one brings the deal back: 100 is with another
        // dealer, 0 free.
        handed = state("17723");
        // Back below the invoiced level: free, even where a hand-over date would say otherwise.
        w->CanModify = 7;
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnSendToOtherDealer, Qt::LeftButton);
    });
    EXPECT_EQ(handed, QStringLiteral("100|"));
    EXPECT_EQ(state("17723"), QStringLiteral("0|"));
}

// The server refuses the hand-over (the deal was contracted meanwhile): the refusal is shown
// and the card keeps what it showed, not reloaded from the server.
TEST_F(NcarStatusActions, ARefusedHandOverToAnotherDealerKeepsTheCard)
{
    QString messages;
    int shownState = -1;
    onDeal("NST-17723", [&](TfrmNcar *w) {
        w->ShowSalePage(w->ts_release);
        // Written after the card has loaded the deal, so the card still shows 0 while the server
        // holds 3. Earlier, the card would have read 3 itself and the refusal would not come from
        // the server.
        serverSql(
            QStringLiteral("update vehicle_order set customer_status = 3 where basic_data_id = '17723'"));
        dialogs.answerNext(mrYes);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnSendToOtherDealer, Qt::LeftButton);
        messages = dialogs.messages().mid(before).join(u'|');
        // This is the state the card holds and not a read from the database: a reload after the
        // refusal would give 3, the kept card gives 0.
        shownState = w->StoredDealState();
    });
    serverSql(QStringLiteral("update vehicle_order set customer_status = 0 where basic_data_id = '17723'"));
    EXPECT_TRUE(messages.contains(QStringLiteral("átadás más dealernek"))) << messages.toStdString();
    EXPECT_EQ(shownState, 0);
}

TEST_F(NcarStatusActions, ACommissionOfNoughtGivesItsRecordedClaimTheDeletedKind)
{
    // One claim of kind 1 tied to deal 17723: the case in which the decision table offers the
    // deletion at commission 0.
    serverSql(QStringLiteral("insert into vhc_claim (claim_id, claim_guid, description, claim_type_id, claim_kind_id, "
                             "netto_price, ncar_basic_data_id, in_out) values (17721, 'CL17721', 'Jutalék', 17101, 1, "
                             "25000, '17723', 1)"));
    QString question;
    onDeal("NST-17723", [&](TfrmNcar *w) {
        w->ShowSalePage(w->ts_financing);
        // Set on the card only; the step compares this amount with the 25,000 of the claim.
        w->cueFIN_COMMISSION_AMOUNT->SetValue(0);
        dialogs.answerNext(mrYes);
        const qsizetype before = dialogs.messages().size();
        // Qt ignores clicks on a disabled button, so it is enabled here whatever the card decided
        // for this deal.
        w->btnClaimFinance->setEnabled(true);
        QTest::mouseClick(w->btnClaimFinance, Qt::LeftButton);
        question = dialogs.messages().mid(before).join(u'|');
    });
    EXPECT_TRUE(question.contains(QStringLiteral("Töröljük a „Finanszírozási jutalék visszaigénylés” típusú"))) << question.toStdString();
    // The claim is not removed from the table: its kind goes from 1 to 6 and the price of 25,000
    // stays.
    EXPECT_EQ(serverValue(QStringLiteral("select claim_kind_id || '/' || netto_price from vhc_claim where claim_id = "
                                         "17721")),
              QStringLiteral("6/25000"));
}

} // namespace
