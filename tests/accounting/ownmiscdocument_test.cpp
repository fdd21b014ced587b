// Own miscellaneous documents: the number, posting and VAT rules, and the page of the
// posting window with its item editor over the reference server, as the demo accountant,
// on heads the cases seed themselves (ids "9741..") in the month of the server's date.

#include "accountingsession.h"

#include "accounting/core/postingvalues.h"
#include "accounting/core/kmglobals.h"
#include "accounting/core/ownmiscdocument.h"
#include "accounting/posting/dmkontirozas.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/kontirtetel.h"
#include "accounting/posting/ownimport.h"
#include "accounting/posting/ownitemeditor.h"
#include "accounting/posting/ownmiscpage.h"

#include "base/langtext.h"
#include "controls/znumedit.h"
#include "controls/zdbgrid.h"
#include "office/ovapi.h"
#include "office/ovworkbook.h"
#include "qtwait.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// --- the rules ------------------------------------------------------------------------

TEST(OwnDocumentNumbers, WithAPrefixTheYearGoesInUnlessThePrefixHoldsItOrIsLong)
{
    // Traced: K holds no year, so 24 goes in and the serial is padded to five digits, K + 24 +
    // 00007. K24 already ends in the year and gets the serial alone. SZAML is too long to take a
    // year. With VKA and 2031 the serial 123456 does not fit and keeps its first five digits,
    // 12345. The year 2009 keeps its zero, 09.
    struct Case
    {
        const char *prefix;
        int year, serial;
        const char *expected;
    } cases[] = {{"K", 2024, 7, "K2400007"},       {"K24", 2024, 7, "K2400007"},
                 {"SZAML", 2024, 7, "SZAML00007"}, {"VKA", 2031, 123456, "VKA3112345"},
                 {"AB", 2009, 1, "AB0900001"}};
    for (const Case &c : cases)
        EXPECT_EQ(OwnNumberWithPrefix(QString::fromLatin1(c.prefix), c.year, c.serial), QLatin1String(c.expected))
            << c.prefix;
}

TEST(OwnDocumentNumbers, WithoutPrefixTheRunningNumberOfTheMonthGoesOn)
{
    const QDate march(2024, 3, 15);
    // The month part is V, the month in two digits and a slash. It serves both as the start of a
    // new number and as the filter for the numbers already given.
    const QString part = OwnNumberMonthPart(march);
    EXPECT_EQ(part, QStringLiteral("V03/"));
    // The greatest running number of the month is 12, so 13 follows, padded to three digits. The
    // gap between 1 and 12 is not filled.
    EXPECT_EQ(OwnNumberWithoutPrefix(march, OwnNextRunningNumber({"V03/001/2024", "V03/012/2024"}, part)),
              QStringLiteral("V03/013/2024"));
    // The one existing number belongs to April, so March starts at 001.
    EXPECT_EQ(OwnNumberWithoutPrefix(march, OwnNextRunningNumber({"V04/044/2024"}, part)),
              QStringLiteral("V03/001/2024"));
    // Letters count as 0; a number of another shape holds no running number.
    EXPECT_EQ(OwnRunningNumberOf(QStringLiteral("V03/1A5/2024"), part), 105);
    // The month part matches, but no running number stands between it and the year. The answer is
    // -1, which cannot be mistaken for a number read as 0.
    EXPECT_EQ(OwnRunningNumberOf(QStringLiteral("V03/2024"), part), -1);
    EXPECT_EQ(OwnRunningNumberOf(QStringLiteral("K2400007"), part), -1);
}

TEST(OwnDocumentPostings, TheProposalFillsTheSideThatIsShort)
{
    // Debit is T and credit is K. With nothing posted the item's full amount goes to the debit
    // side. After that the difference of the two sides counts: 1000 against 400 leaves 600 for the
    // credit, 200 against 300 leaves 100 for the debit, even where the sums exceed the item's
    // amount. A balanced item and a negative amount with no postings both give K with 0.
    struct Case
    {
        double amount, debit, credit;
        const char *side;
        double proposed;
    } cases[] = {{1000, 0, 0, "T", 1000},   {1000, 1000, 0, "K", 1000}, {1000, 1000, 400, "K", 600},
                 {1000, 1000, 1000, "K", 0}, {-500, 0, 0, "K", 0},       {100, 300, 200, "K", 100},
                 {100, 200, 300, "T", 100}};
    for (const Case &c : cases) {
        const TOwnPostingProposal p = OwnPostingProposal(c.amount, c.debit, c.credit);
        // The three inputs are printed on failure, because the cases share one line of code.
        EXPECT_EQ(p.side, QLatin1String(c.side)) << c.amount << "/" << c.debit << "/" << c.credit;
        EXPECT_DOUBLE_EQ(p.amount, c.proposed) << c.amount << "/" << c.debit << "/" << c.credit;
    }
}

TEST(OwnDocumentVat, TheBaseFollowsTheRateWithinFivePercent)
{
    // The base is the VAT amount divided by the rate: 270 / 0.27 = 1000. A rate of 0 gives 0
    // instead of a division by zero.
    EXPECT_DOUBLE_EQ(OwnAutomaticVatBase(270, 27), 1000);
    EXPECT_DOUBLE_EQ(OwnAutomaticVatBase(270, 0), 0);
    struct Case
    {
        // The amount 270 at 27 percent calls for a base of 1000. 1040 and 960 are 4 percent away
        // and pass, 1060 and 940 are 6 percent away and give 9001938, unless the deviation is
        // allowed. A base without a rate and a rate without a base have messages of their own,
        // while both being 0 is accepted. The result 0 means no objection.
        double rate, base, amount;
        bool allowed;
        int expected;
    } cases[] = {{27, 1040, 270, false, 0},       {27, 1060, 270, false, 9001938}, {27, 1060, 270, true, 0},
                 {0, 100, 270, false, 9001936},   {27, 0, 270, false, 9001937},    {0, 0, 270, false, 0},
                 {27, 960, 270, false, 0},        {27, 940, 270, false, 9001938}};
    for (const Case &c : cases)
        EXPECT_EQ(OwnVatBaseCheck(c.rate, c.base, c.amount, c.allowed), c.expected) << c.rate << "/" << c.base;
    // A remark of 60 characters is kept whole, but one of 61 is cut to 59, not to 60. The item
    // editor's case below counts on the same length.
    EXPECT_EQ(OwnItemRemark(QString(61, u'x')).size(), 59);
    EXPECT_EQ(OwnItemRemark(QString(60, u'x')).size(), 60);
}

TEST(OwnDocumentDimensions, TheListStatementTakesOnlyPlainNamesAndEndsWithItsOrder)
{
    // The arguments are the table, its id column, its name column and the column to order by. The
    // statement comes back as separate lines, with the condition at index 2 and the order at the
    // end.
    const QStringList vat = OwnDimensionLookupSql(QStringLiteral("K_AFAKODOK"), QStringLiteral("K_AFAKOD_ID"),
                                                  QStringLiteral("PARAMS_NAME"), QStringLiteral("KOD"));
    // Stops the case here if the list is shorter, because at() below must not go past its end.
    ASSERT_EQ(vat.size(), 4);
    // VAT codes are a special table: the name comes from a function that takes the language, and
    // the condition asks whether the code is valid on the posting's date.
    EXPECT_TRUE(vat.at(0).contains(QStringLiteral("paramsname('K_AFAKODOK', :plang, K_AFAKOD_ID)")));
    EXPECT_TRUE(vat.at(2).contains(QStringLiteral("valid_afa_id(k_afakod_id, :pdate) = 'y'")));
    EXPECT_TRUE(vat.last().trimmed().startsWith(QStringLiteral("Order by KOD")));
    // With no order column given a usable statement still has to come out; the partner list is
    // held to the rows of status E.
    const QStringList partners = OwnDimensionLookupSql(QStringLiteral("KONYVELESI_CIMEK"), QStringLiteral("KNYVCIM_ID"),
                                                       QStringLiteral("KNYVCIM_NEV"), QString());
    ASSERT_FALSE(partners.isEmpty());
    EXPECT_EQ(partners.at(2), QStringLiteral("where knyvcim_status = 'E'"));
    // Names are pasted into the statement, so a table or column name with anything beyond a plain
    // identifier yields an empty list instead of a statement. The case tries it once in the table
    // and once in the name column.
    EXPECT_TRUE(OwnDimensionLookupSql(QStringLiteral("k_telephely; drop table x"), QStringLiteral("TELEPHELY"),
                                      QStringLiteral("NEV"), QString())
                    .isEmpty());
    EXPECT_TRUE(OwnDimensionLookupSql(QStringLiteral("K_TELEPHELY"), QStringLiteral("TELEPHELY"),
                                      QStringLiteral("NEV) x, (select 1"), QString())
                    .isEmpty());
}

// --- the page over the reference server -----------------------------------------------

class OwnDocumentPage : public accountingtest::AccountingSession
{
protected:
    // Puts known heads into the server's current month, because the page works out its proposals
    // from what is stored there. Changing a number here changes the numbers the cases expect, such
    // as 952 and 941.
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure in the base method returns from that method alone. Without this check
        // the seeding would go on with no working session.
        if (HasFatalFailure())
            return;
        // The posting window keeps state beyond its own life; dropping it makes a case independent
        // of those that ran before it.
        ForgetPostingWindowSessionState();
        // The date of the server, not of this machine, since the seeded numbers have to fall in
        // the month the page asks about.
        today = ServerNowDate();
        month = OwnNumberMonthPart(today);
        const QString day = accountingtest::SqlDay(today);
        // Two heads of this month without prefix, one of the everybody's prefix, one of the
        // other clerk's prefix, one without items (its filing number is free to take).
        const QString year = QString::number(today.year()), yy = today.toString(QStringLiteral("yy"));
        // The four parts are the id, the number, the prefix with its serial, and the remaining
        // columns. The last two are pieces of SQL with their own quotes, so that null can stand
        // there. The clerk id 12 is the demo accountant's, 1 is the other clerk's.
        const QString heads[][4] = {{QStringLiteral("974101"), month + QStringLiteral("950/") + year, QStringLiteral("null, null"),
                                     QStringLiteral("'IK-974101', 'Teszt fej', '%1', 12")},
                                    {QStringLiteral("974102"), month + QStringLiteral("9A1/") + year, QStringLiteral("null, null"),
                                     QStringLiteral("'IK-974102', 'Teszt fej 2', '%1', 12")},
                                    {QStringLiteral("974103"), QStringLiteral("VK") + yy + QStringLiteral("00940"),
                                     QStringLiteral("'VK', 940"), QStringLiteral("'IK-974103', 'Prefixes', '%1', 12")},
                                    {QStringLiteral("974104"), QStringLiteral("RG") + yy + QStringLiteral("900001"),
                                     QStringLiteral("'RG', 900001"), QStringLiteral("'IK-974104', 'Másé', '%1', 1")},
                                    {QStringLiteral("974105"), month + QStringLiteral("951/") + year, QStringLiteral("null, null"),
                                     QStringLiteral("'IK-974105', 'Üres fej', '%1', 12")}};
        // The day is filled into the last part alone, the one that has a place for it.
        for (const auto &h : heads)
            serverSql(QStringLiteral("insert into k_vegyes_fej (k_vegyes_fejid, sorszam, prefix_value, p_sorszam, "
                                     "iktatszam, megjegyzes1, konyvdat, k_ugyi_id) values (") +
                      h[0] + QStringLiteral(", '") + h[1] + QStringLiteral("', ") + h[2] + QStringLiteral(", ") +
                      h[3].arg(day) + QStringLiteral(")"));
        // Two heads get an item: 974101, on which most cases work, and the other clerk's 974104.
        // Head 974105 must stay without one, as the case of the filing number removes it for being
        // empty.
        serverSql(QStringLiteral("insert into k_vegyes_torzs (k_vegyes_torzsid, k_vegyes_fejid, telephely, k_ugyi_id, "
                                 "osszeg, megjegyzes, rogzitesiido) values (974101, 974101, '001', 12, 5000, "
                                 "'Teszt tétel', '%1'), (974104, 974104, '001', 1, 100, 'Másé', '%1')")
                      .arg(day));
        // Messages from the login and the seeding must not count in a case.
        dialogs.clear();
    }

    QDate ServerNowDate() const { return KMGetServerDate().date(); }

    // Opens the posting window on an own document (empty: a new one), runs the action, closes.
    TPostingWindowRequest open(const QString &id, const std::function<void(TfrmKontirozas *, TOwnDocumentPage *)> &action,
                               bool asCopy = false)
    {
        // The request carries the document in and the outcome back: the caller reads changed and
        // booked from it after the window has closed.
        TPostingWindowRequest r;
        r.kind = QStringLiteral("V");
        r.key = id;
        r.openedAsCopy = asCopy;
        bool shown = false;
        // Set up before ShowPosting, which does not return until the window is closed. The handler
        // runs while it is open.
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            shown = true;
            // An ASSERT that fails in the action leaves just the action, so the window is still
            // closed below.
            action(w, w->OwnPage());
            // Closing may ask a question, for instance about a booking that was begun. The default
            // answer is set after the action, so that inside it unexpected questions are not
            // simply agreed to.
            dialogs.setDefaultAnswer(mrYes);
            w->reject();
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_TRUE(TAccountingServices::ShowPosting(r));
        // Proves that the handler ran. If the window never came up, the checks inside the action
        // would be skipped without a trace.
        EXPECT_TRUE(shown);
        return r;
    }
    // Takes a table with its condition, or a whole join, as everything that follows "from".
    int rows(const QString &where) { return serverValue(QStringLiteral("select count(*) from ") + where).toInt(); }
    // Whether a message holding the words was shown.
    bool shown(const char *words) const
    {
        // The messages are joined with a bar, so that words cannot match across the end of one
        // message and the start of the next.
        return dialogs.messages().join(u'|').contains(QString::fromUtf8(words), Qt::CaseInsensitive);
    }

    // Both are set in SetUp; month is the start of a number without prefix, such as "V03/" in
    // March.
    QDate today;
    QString month;
};

TEST_F(OwnDocumentPage, ANewDocumentProposesTheNextNumberOfTheMonthAndWritesItsHead)
{
    QString written;
    const TPostingWindowRequest r = open(QString(), [&](TfrmKontirozas *w, TOwnDocumentPage *p) {
        // The page is checked before use, as the window can be there without it.
        ASSERT_TRUE(p);
        EXPECT_EQ(w->Pages()->currentWidget(), p);
        // The window has to fit on a screen of 1366 by 768.
        EXPECT_LE(w->width(), 1366);
        EXPECT_LE(w->height(), 768);
        // 951 (the empty head), 950 and 9A1 (letters read as 0: 901): the next is 952.
        EXPECT_EQ(p->bizsz->text(), month + QStringLiteral("952/") + QString::number(today.year()));
        EXPECT_EQ(p->iktatoszam->text(), p->bizsz->text());
        EXPECT_FALSE(p->BitBtn8->isEnabled());
        EXPECT_FALSE(p->btnujsajatv->isEnabled());
        // Nothing of the items or postings runs before the head is written.
        takeSent();
        // The handlers are called directly, because a click on a disabled button would do nothing.
        // They have to refuse by themselves while there is no head.
        p->BitBtn8Click();
        p->btnujsajatvClick();
        p->btntorlsajatvClick();
        EXPECT_TRUE(shown("bizonylat fejét")) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("K_EGYEB_TET_INSERT")).isEmpty());
        dialogs.clear();
        // A number typed by hand.
        p->bizsz->setText(month + QStringLiteral("961/") + QString::number(today.year()));
        p->iktatoszam->setText(p->bizsz->text());
        p->megj1->setText(QStringLiteral("Év végi elhatárolás"));
        // This button writes the head. The log was emptied above, so the one insert found belongs
        // to this click.
        QTest::mouseClick(p->BitBtn11, Qt::LeftButton);
        const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("K_EGYEB_FEJ_INSERT"));
        ASSERT_EQ(calls.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(calls.at(0).value(QStringLiteral("p_egyebfej_bizszama")).toString(), p->bizsz->text());
        // A number without prefix has no serial, and that is sent as null, not as 0.
        EXPECT_TRUE(calls.at(0).value(QStringLiteral("pp_sorszam")).isNull());
        EXPECT_FALSE(p->DocId.isEmpty()) << dialogs.messages().join(u'|').toStdString();
        // The id is carried out of the action, since the page is gone when the stored row is read.
        written = p->DocId;
        EXPECT_TRUE(p->BitBtn8->isEnabled());
        // The number and date of a written head stay as they are.
        EXPECT_FALSE(p->bizsz->isEnabled());
        EXPECT_FALSE(p->emainBizonylat_datum->isEnabled());
    });
    // The caller learns from this flag that something was written, though the window was closed
    // with reject.
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_fej where k_vegyes_fejid = %1 and megjegyzes1 = 'Év végi elhatárolás' "
                                  "and k_ugyi_id = 12")
                       .arg(written)),
              1);
}

TEST_F(OwnDocumentPage, APrefixTakesItsGreatestSerialAndTheServerRefusesAnotherClerksPrefix)
{
    open(QString(), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        // The other clerk's prefix is not offered.
        EXPECT_LT(p->cmbxprefix->findText(QStringLiteral("RG")), 0);
        const int vk = p->cmbxprefix->findText(QStringLiteral("VK"));
        // Index 0 is the empty choice "no prefix", so a real prefix has to be above it.
        ASSERT_GT(vk, 0);
        p->cmbxprefix->setCurrentIndex(vk);
        p->cmbxprefixExit();
        EXPECT_TRUE(p->p_sorszam->isVisible());
        // The greatest stored serial of VK is 940, so 941 is proposed, and the number becomes VK,
        // the year's two digits and 00941.
        EXPECT_EQ(p->p_sorszam->value(), 941);
        EXPECT_EQ(p->bizsz->text(), QStringLiteral("VK") + today.toString(QStringLiteral("yy")) + QStringLiteral("00941"));
        EXPECT_FALSE(p->iktatoszam->isEnabled());
        // The same prefix again keeps the serial.
        p->p_sorszam->setValue(945);
        // Enter and exit are called in the order of a focus passing through. The prefix is the
        // same at both ends, so the 945 set by hand must not be counted back to 941.
        p->cmbxprefixEnter();
        p->cmbxprefixExit();
        EXPECT_EQ(p->p_sorszam->value(), 945);
        // Typing a filing number makes the number a manual one without prefix.
        p->iktatoszam->setEnabled(true);
        // Real key presses are needed here: the switch to a manual number answers to typing.
        QTest::keyClicks(p->iktatoszam, QStringLiteral("X"));
        EXPECT_TRUE(p->cbKezi->isChecked());
        EXPECT_EQ(p->cmbxprefix->currentIndex(), 0);
        p->bizszExit();
        EXPECT_TRUE(p->iktatoszam->isEnabled());
    });
    // A head with the other clerk's prefix is refused by the server, whatever the window.
    qiro::test::RpcTestClient client(server.port());
    // A second client speaks to the server directly, so nothing the window checks can explain the
    // refusal.
    ASSERT_TRUE(client.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    using RpcClient = qiro::test::RpcTestClient;
    const QJsonObject reply = client.procedure(
        QStringLiteral("K_EGYEB_FEJ_INSERT"),
        QJsonArray{RpcClient::param(QStringLiteral("p_egyebfej_bizszama"), QStringLiteral("string"), QStringLiteral("RG-X1")),
                   RpcClient::param(QStringLiteral("pprefix_value"), QStringLiteral("string"), QStringLiteral("RG")),
                   RpcClient::param(QStringLiteral("pkonyvdat"), QStringLiteral("string"), accountingtest::SqlDay(today))});
    EXPECT_FALSE(qiro::test::errorMessage(reply).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_fej where sorszam = 'RG-X1'")), 0);
}

TEST_F(OwnDocumentPage, AnotherClerksPrefixOpensLockedUnlessOpenedAsACopy)
{
    // The document's date is today's and so not in a closed period. DocDateClosed is still set:
    // the page uses this flag for a foreign prefix too, and the buttons follow it.
    open(QStringLiteral("974104"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        EXPECT_TRUE(shown("prefixhez")) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("RG")));
        EXPECT_TRUE(p->DocDateClosed);
        EXPECT_FALSE(p->BitBtn11->isEnabled());
        EXPECT_FALSE(p->BitBtn8->isEnabled());
        EXPECT_FALSE(p->BitBtn9->isEnabled());
        EXPECT_EQ(p->bizsz->text(), QStringLiteral("RG") + today.toString(QStringLiteral("yy")) + QStringLiteral("900001"));
        dialogs.clear();
        // The flag must be set before init_form, which decides on the lock again. As a copy the
        // same document opens without the message and with its buttons enabled.
        p->OpenedAsCopy = true;
        p->init_form();
        EXPECT_FALSE(shown("prefixhez"));
        EXPECT_FALSE(p->DocDateClosed);
        EXPECT_TRUE(p->BitBtn8->isEnabled());
        EXPECT_TRUE(p->BitBtn9->isEnabled());
    });
    // A caller that has just made the document as a copy says so in its request.
    dialogs.clear();
    open(
        QStringLiteral("974104"),
        [&](TfrmKontirozas *w, TOwnDocumentPage *p) {
            // The flag has to travel from the request to the window and on to the page before the
            // page loads, as the message would otherwise be shown already.
            EXPECT_TRUE(w->OpenedAsCopy);
            EXPECT_TRUE(p->OpenedAsCopy);
            EXPECT_FALSE(shown("prefixhez")) << dialogs.messages().join(u'|').toStdString();
            EXPECT_FALSE(p->DocDateClosed);
        },
        true);
}

TEST_F(OwnDocumentPage, AFilingNumberInUseSwitchesToItsDocumentOrRemovesAnEmptyHead)
{
    open(QString(), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        p->iktatoszam->setEnabled(true);
        // Head 974105 has no items. Taking its filing number deletes that head, and the page stays
        // on a new document, with an empty DocId.
        p->iktatoszam->setText(QStringLiteral("IK-974105"));
        p->iktatoszamExit();
        EXPECT_TRUE(p->DocId.isEmpty());
        EXPECT_EQ(rows(QStringLiteral("k_vegyes_fej where k_vegyes_fejid = 974105")), 0);
        // Head 974101 has an item, so its number is not given up. The page says so and loads that
        // document in place of the new one, with its number, its one item and the buttons of an
        // existing document.
        p->iktatoszam->setText(QStringLiteral("IK-974101"));
        p->iktatoszamExit();
        EXPECT_TRUE(shown("bizonylat fejét"));
        EXPECT_EQ(p->DocId, QStringLiteral("974101"));
        EXPECT_EQ(p->bizsz->text(), month + QStringLiteral("950/") + QString::number(today.year()));
        EXPECT_EQ(p->DBCtrlGrid1->model()->rowCount(), 1);
        EXPECT_TRUE(p->bt_svegy_mod->isEnabled());
    });
    // The head switched to must still exist: removal is for empty heads.
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_fej where k_vegyes_fejid = 974101")), 1);
}

TEST_F(OwnDocumentPage, ADocumentOfAClosedPeriodOpensLocked)
{
    // The closing dates have to be loaded before they are read.
    km()->KMLoadCloseDates();
    // Date 6 is taken if it is set, otherwise date 7. With neither, the case cannot be made and
    // stops at the check below.
    const QDateTime closed = km()->CloseDate(6).isValid() ? km()->CloseDate(6) : km()->CloseDate(7);
    ASSERT_TRUE(closed.isValid());
    // The day before the closing date is surely inside the closed period.
    serverSql(QStringLiteral("update k_vegyes_fej set konyvdat = '%1' where k_vegyes_fejid = 974101")
                  .arg(accountingtest::SqlDay(closed.date().addDays(-1))));
    open(QStringLiteral("974101"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        EXPECT_TRUE(p->DocDateClosed);
        EXPECT_FALSE(dialogs.messages().isEmpty());
        // Everything that would change the document is disabled, but the button checked after the
        // loop stays usable.
        for (QPushButton *b : {p->BitBtn11, p->BitBtn8, p->BitBtn9, p->bt_svegy_mod, p->btnujsajatv, p->btntorlsajatv})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(p->btnmodsajatv->isEnabled());
        // A closed document silently takes no new posting.
        takeSent();
        // Called directly, as the button is disabled. The handler must return without sending any
        // procedure.
        p->btnujsajatvClick();
        EXPECT_EQ(countOf(takeSent(), QStringLiteral("db.execute_procedure")), 0);
    });
}

// The own document's posting grid names the rows' dimensions as the tray pages do, with its
// project column and no currency.
TEST_F(OwnDocumentPage, ThePostingRowsShowTheirDimensionsByName)
{
    // The cost centre and the partner get names found nowhere else, so the grid can show them only
    // by looking up the ids 97411 of the posting row.
    serverSql(QStringLiteral("insert into k_koltseghely (k_ktg_id, k_ktg_megnevezes, k_ktg_rovidnev, status) values "
                             "('97411', 'Saját teszt költséghely', 'STK', 'E')"));
    serverSql(QStringLiteral("insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_status) values (97411, "
                             "'Saját Teszt Partner', 'E')"));
    // One posting with a cost centre, a partner and a project. The first two are stored as ids and
    // shown by name, the project is shown as stored.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                             "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, k_vegyes_fejid, k_vegyes_torzsid, "
                             "dim3_k_ktg_id, dim9_knyvcim_id, dim6_ugylet, k_ugyi_id_kontirozo) values (974113, 'T', "
                             "5000, 'N', 18, '53', '%1', 'V', 974101, 974101, '97411', 97411, 'PRJ-974', 12)")
                  .arg(accountingtest::SqlDay(today)));
    // The clerk's name is read from the server, so the check does not depend on how the demo data
    // spell it.
    const QString poster = serverValue(QStringLiteral("select k_ugyi_nev from k_ugyintezok where k_ugyi_id = 12"));
    ASSERT_FALSE(poster.isEmpty());
    open(QStringLiteral("974101"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        TZDBGrid *grid = p->dbgFkv_forgalom_svegyes;
        ASSERT_EQ(grid->model()->rowCount(), 1);
        // Finds the column by its field name, whatever its place or letter case. A missing column
        // gives a text of its own, so that it differs from an empty cell; the currency check below
        // needs that difference.
        const auto cell = [grid](const char *field) {
            for (int i = 0; i < grid->ColumnCount(); ++i)
                if (grid->Columns(i)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                    return grid->CellText(0, i);
            return QStringLiteral("<no column>");
        };
        EXPECT_EQ(cell("ktg_nev"), QStringLiteral("Saját teszt költséghely"));
        EXPECT_EQ(cell("knyvcim_nev"), QStringLiteral("Saját Teszt Partner"));
        EXPECT_EQ(cell("dim6_ugylet"), QStringLiteral("PRJ-974"));
        EXPECT_EQ(cell("rogz_nev"), poster);
        EXPECT_EQ(cell("iso_code"), QStringLiteral("<no column>"));
    });
}

TEST_F(OwnDocumentPage, PostingsAreDeletedInTheBookAndOnlyABookedOneIsReversed)
{
    const QString day = accountingtest::SqlDay(today);
    // Two booked postings, status K, make up a debit and its credit. The third is a credit not yet
    // booked, status N.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                             "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, k_vegyes_fejid, k_vegyes_torzsid) "
                             "values (974111, 'T', 5000, 'K', 18, '53', '%1', 'V', 974101, 974101), "
                             "(974113, 'K', 5000, 'K', 10, '454', '%1', 'V', 974101, 974101), "
                             "(974112, 'K', 5000, 'N', 10, '454', '%1', 'V', 974101, 974101)")
                  .arg(day));
    open(QStringLiteral("974101"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        // Inside this action rows is the dataset behind the grid and hides the fixture's counting
        // method of the same name.
        TZRpcClientDBQuery *rows = TdmKontirozas::Instance()->qFkv_svegyes();
        ASSERT_EQ(p->dbgFkv_forgalom_svegyes->model()->rowCount(), 3);
        // The booked one is not deleted; the unbooked one is not reversed.
        ASSERT_TRUE(rows->Locate(QStringLiteral("KONT_ID"), 974111, 0));
        p->btntorlsajatvClick();
        EXPECT_TRUE(shown("nem törölhető")) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(rows->RecordCount(), 3);
        dialogs.clear();
        ASSERT_TRUE(rows->Locate(QStringLiteral("KONT_ID"), 974112, 0));
        // The same row is first refused for reversal and then accepted for deletion, which shows
        // that the two conditions exclude each other.
        p->btnstornsvegyesClick();
        EXPECT_TRUE(shown("stornózható"));
        dialogs.clear();
        // Deleting asks first. The answer is queued after clear(), so the earlier refusals have no
        // part in it.
        dialogs.answerNext(mrYes);
        p->btntorlsajatvClick();
        EXPECT_EQ(rows->RecordCount(), 2);
        ASSERT_TRUE(rows->Locate(QStringLiteral("KONT_ID"), 974111, 0));
        dialogs.answerNext(mrYes);
        p->btnstornsvegyesClick();
        // The page ticks the box by itself, so that the reversed postings and their reversals are
        // listed at once.
        EXPECT_TRUE(p->ChkVegyesStornois->isChecked());
        // The credit booked with it is reversed with it.
        EXPECT_EQ(rows->RecordCount(), 4);
    });
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 974112")), 0);
    // A reversal points to the posting it reverses through kit_javit, so exactly two such rows
    // must exist on the server.
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kit_javit in (974111, 974113) and k_vegyes_fejid = 974101")), 2);
}

TEST_F(OwnDocumentPage, TheReversedPostingsShowWithTheBoxAndTheCurrentPostingStaysWhileItIsListed)
{
    // A booked debit reversed by its counter posting, and two credit postings of their own.
    const QString day = accountingtest::SqlDay(today);
    // Posting 974121 names its reversal 974123 in ki_javit, and the reversal names it back in
    // kit_javit. Both links are needed for the pair to be hidden together. 974122 and 974124 have
    // neither link.
    serverSql(QStringLiteral(
                  "insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                  "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, k_vegyes_fejid, k_vegyes_torzsid, "
                  "ki_javit, kit_javit) values "
                  "(974121, 'T', 5000, 'K', 18, '53', '%1', 'V', 974101, 974101, 974123, null), "
                  "(974122, 'K', 3000, 'N', 10, '454', '%1', 'V', 974101, 974101, null, null), "
                  "(974123, 'T', -5000, 'K', 18, '53', '%1', 'V', 974101, 974101, null, 974121), "
                  "(974124, 'K', 2000, 'N', 10, '455', '%1', 'V', 974101, 974101, null, null)")
                  .arg(day));
    open(QStringLiteral("974101"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        TZRpcClientDBQuery *rows = TdmKontirozas::Instance()->qFkv_svegyes();
        // Reads by row index and so leaves the current row alone, which is what this case watches.
        // The ids are sorted, because the order in the grid is not the point.
        const auto listed = [&] {
            QStringList ids;
            for (int r = 0; r < rows->RecordCount(); ++r)
                ids << rows->ValueAt(r, rows->FindField(QStringLiteral("KONT_ID"))).toString();
            ids.sort();
            return ids.join(u' ');
        };
        const auto current = [&] { return PostingFieldText(rows, QStringLiteral("KONT_ID")); };
        EXPECT_TRUE(p->ChkVegyesStornois->isVisible());
        EXPECT_FALSE(p->ChkVegyesStornois->isChecked());
        // With the box cleared neither half of the reversed pair is listed.
        EXPECT_EQ(listed(), QStringLiteral("974122 974124"));
        // Ticked: the reversed posting and its reversal join; the one stood on stays current
        // (not the last row).
        ASSERT_TRUE(rows->Locate(QStringLiteral("KONT_ID"), 974122, 0));
        // Changing the box reloads the list, and the row stood on has to be found again by its id.
        p->ChkVegyesStornois->setChecked(true);
        EXPECT_EQ(listed(), QStringLiteral("974121 974122 974123 974124"));
        EXPECT_EQ(current(), QStringLiteral("974122"));
        // Cleared while standing on the reversal: it goes, and the first listed is current.
        ASSERT_TRUE(rows->Locate(QStringLiteral("KONT_ID"), 974123, 0));
        p->ChkVegyesStornois->setChecked(false);
        EXPECT_EQ(listed(), QStringLiteral("974122 974124"));
        // The row stood on is no longer listed, so the first of the remaining rows takes over.
        EXPECT_EQ(current(), QStringLiteral("974122"));
        // A reversed posting is not reversed again.
        p->ChkVegyesStornois->setChecked(true);
        ASSERT_TRUE(rows->Locate(QStringLiteral("KONT_ID"), 974121, 0));
        dialogs.clear();
        p->btnstornsvegyesClick();
        EXPECT_TRUE(shown("stornózható")) << dialogs.messages().join(u'|').toStdString();
    });
}

TEST_F(OwnDocumentPage, ANewPostingProposesTheSideAndAmountThatAreShort)
{
    // The item of 5000 has its debit posted in full and no credit, so the credit side is short by
    // the whole amount.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                             "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, k_vegyes_fejid, k_vegyes_torzsid) "
                             "values (974121, 'T', 5000, 'N', 18, '53', '%1', 'V', 974101, 974101)")
                  .arg(accountingtest::SqlDay(today)));
    QString side;
    // Starts at a value no proposal gives, so an editor that never opened cannot pass the check at
    // the end.
    double amount = -1;
    QStringList defaults;
    open(QStringLiteral("974101"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        ASSERT_TRUE(p->btnujsajatv->isEnabled());
        // A second modal handler inside the first: the posting editor opens over the posting
        // window, and it has to be armed before the click that opens it.
        qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
            side = e->rbKovetel->isChecked() ? QStringLiteral("K") : QStringLiteral("T");
            amount = e->meOsszeg->Value();
            // The item's site and remark are the posting's dimension defaults.
            for (const char *name : {"dim4_kont_telephely", "DIM31_KTG_TELEPHELY", "kont_megjegyzes"}) {
                // The defaults are read while the editor is open, since the page sets them for
                // this one posting. Here they come from the item: site 001 and its remark.
                bool has = false;
                defaults << QLatin1String(name) + u'=' + KMGetPostingValueStr(QLatin1String(name), has);
            }
            e->reject();
        });
        QTest::mouseClick(p->btnujsajatv, Qt::LeftButton);
    });
    EXPECT_EQ(defaults, (QStringList{QStringLiteral("dim4_kont_telephely=001"),
                                     QStringLiteral("DIM31_KTG_TELEPHELY=001"),
                                     QStringLiteral("kont_megjegyzes=Teszt tétel")}));
    // The debit side is posted in full: the credit side is proposed with the item amount.
    EXPECT_EQ(side, QStringLiteral("K"));
    EXPECT_DOUBLE_EQ(amount, 5000);
}

TEST_F(OwnDocumentPage, BookingABalancedDocumentClosesTheWindowAndAnUnbalancedOneIsWithdrawnOnClosing)
{
    const QString day = accountingtest::SqlDay(today);
    // Debit 5000 against credit 4000: the document is 1000 out of balance and must not be booked.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                             "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, k_vegyes_fejid, k_vegyes_torzsid) "
                             "values (974131, 'T', 5000, 'N', 18, '53', '%1', 'V', 974101, 974101), "
                             "(974132, 'K', 4000, 'N', 10, '454', '%1', 'V', 974101, 974101)")
                  .arg(day));
    TPostingWindowRequest r = open(QStringLiteral("974101"), [&](TfrmKontirozas *w, TOwnDocumentPage *p) {
        // The attempt leaves a begun booking on the server, one row in konyv_folyamat, and keeps
        // the window open with a message.
        QTest::mouseClick(p->btnkonyvsvegy, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from konyv_folyamat where biz_tipus = 'V' and biz_id = "
                                             "'974101'")),
                  QStringLiteral("1"));
    });
    EXPECT_FALSE(r.booked);
    // Closing asked and withdrew the begun booking.
    EXPECT_EQ(rows(QStringLiteral("konyv_folyamat where biz_tipus = 'V' and biz_id = '974101'")), 0);
    // Withdrawing the booking must leave the postings unbooked as they were.
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id in (974131, 974132) and kont_status = 'N'")), 2);
    // With the credit raised to 5000 the two sides are equal, and the same click now books them.
    serverSql(QStringLiteral("update fkv_forgalom set kont_osszeg = 5000 where kont_id = 974132"));
    bool closed = false;
    r = open(QStringLiteral("974101"), [&](TfrmKontirozas *w, TOwnDocumentPage *p) {
        QTest::mouseClick(p->btnkonyvsvegy, Qt::LeftButton);
        // Read inside the action, before open() rejects the window: it must have closed by itself.
        closed = !w->isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(r.booked);
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id in (974131, 974132) and kont_status = 'K'")), 2);
}

// The item editor on document 974101: the fields filled, the button pressed.
class OwnItemEditor : public OwnDocumentPage
{
protected:
    // Adds two accounts of the current year to the document's rows: 97410 requires a VAT code,
    // 97411 is a collector that takes no postings. The account picker is replaced, because it is a
    // modal window that nobody here would answer.
    void SetUp() override
    {
        OwnDocumentPage::SetUp();
        if (HasFatalFailure())
            return;
        // An account of the year whose postings carry a VAT code (dimension 10, mandatory).
        serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                                 "fkv_ervenyessegiev, fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status) values "
                                 "(974101, '97410', 'Teszt ÁFA számla', %1, 'N', 'N', 'KKNKNNNNNK'), "
                                 "(974102, '97411', 'Teszt gyűjtő', %1, 'Y', 'N', 'KKNNNNNN')")
                      .arg(today.year()));
        // The account picker (a window of its own) answers "nothing chosen" and counts.
        m_picker = TAccountingServices::SelectLedgerAccountSlot();
        // The lambda refers to this fixture, so it must not outlive it; TearDown puts the former
        // function back.
        TAccountingServices::SelectLedgerAccountSlot() = [this](TLedgerAccountChoice &c) {
            pickerAsked << c.account.FKV_SZAMLASZAM;
            return false;
        };
    }
    void TearDown() override
    {
        // Put back before the base class takes the session down.
        TAccountingServices::SelectLedgerAccountSlot() = m_picker;
        OwnDocumentPage::TearDown();
    }
    // The account numbers with which the picker was asked for, in order.
    QStringList pickerAsked;
    TAccountingServices::SelectLedgerAccountFn m_picker;
    // Runs the editor of a new item on the document and fills it; the action presses.
    void newItem(const std::function<void(TfrmUvegytet *)> &fill)
    {
        // Two modal windows deep: the posting window opens on the document, its button opens the
        // item editor, and fill runs there.
        open(QStringLiteral("974101"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
            qiro::test::OnModal<TfrmUvegytet> editor([&](TfrmUvegytet *e) {
                fill(e);
                // A save that succeeded has closed the editor. It is rejected only if fill left it
                // open, after a refused save for example.
                if (e->isVisible())
                    e->reject();
            });
            QTest::mouseClick(p->BitBtn8, Qt::LeftButton);
        });
    }
    static void account(TfrmUvegytet *e, bool debit, const QString &number)
    {
        QLineEdit *field = debit ? e->tmeFokonyvi_szam : e->kmeFokonyvi_szam;
        field->setText(number);
        // Setting the text moves no focus, so the exit handler is called by hand. It looks up the
        // account and builds the side's dimension panel, and therefore has to run before a case
        // touches the dimensions.
        e->tmeFokonyvi_szamExit(debit);
    }
    // Every mandatory list of the panel still empty takes its first value.
    static void fillMandatory(TDimensionPanel *panel)
    {
        // Index 0 of a list is the empty choice, so the first value stands at 1. Entries without a
        // list, such as the date with its edit, are passed over, and so are lists that already
        // have a value.
        for (const TDimensionPanel::Entry &en : panel->Entries()) {
            if (en.lookup && en.mandatory && en.lookup->currentText().isEmpty() && en.lookup->count() > 1)
                en.lookup->setCurrentIndex(1);
        }
    }
    // Gives null for a dimension the account does not have and for one shown without a list, so
    // callers check the result where it may be missing.
    static QComboBox *dimension(TDimensionPanel *panel, int id)
    {
        for (const TDimensionPanel::Entry &en : panel->Entries()) {
            if (en.dimId == id)
                return en.lookup;
        }
        return nullptr;
    }
};

TEST_F(OwnItemEditor, WritesTheItemAndItsTwoPostingsWithAbsoluteAmounts)
{
    takeSent();
    newItem([&](TfrmUvegytet *e) {
        EXPECT_EQ(e->eBizonylatszam->text(), month + QStringLiteral("950/") + QString::number(today.year()));
        // The accounts come first, as their panels must be there when the site is set: it is
        // copied into the credit side's site dimension.
        account(e, true, QStringLiteral("52"));
        account(e, false, QStringLiteral("454"));
        EXPECT_FALSE(e->tebxfkvszam->text().isEmpty());
        // 454 takes the site dimension (4): the site chosen fills it.
        e->meOsszeg->setText(QStringLiteral("-100"));
        e->SetSite(QStringLiteral("002"));
        // 61 characters, one over the limit, so 59 of them are stored.
        e->eMegjegyzes->setText(QString(61, u'm'));
        e->eVARIABLE_SYMBOL_k->setText(QStringLiteral("VS-974"));
        fillMandatory(e->tsbDimenziok);
        fillMandatory(e->ksbDimenziok);
        EXPECT_EQ(dimension(e->ksbDimenziok, 4)->currentData().toString(), QStringLiteral("002"));
        QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
        // The editor closes only after a successful save; the messages are printed to show what
        // stopped it.
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    const QList<Sent> sent = takeSent();
    EXPECT_EQ(procedureCalls(sent, QStringLiteral("K_EGYEB_TET_INSERT")).size(), 1);
    EXPECT_TRUE(procedureCalls(sent, QStringLiteral("K_EGYEB_TET_UPD")).isEmpty());
    const QList<QJsonObject> rowsSent = procedureCalls(sent, QStringLiteral("fkv_forgalom_new_ins"));
    // Debit first, then credit: two rows are needed before at(1) is read.
    ASSERT_EQ(rowsSent.size(), 2);
    EXPECT_EQ(rowsSent.at(0).value(QStringLiteral("pKONT_T_K")).toString(), QStringLiteral("T"));
    EXPECT_EQ(rowsSent.at(1).value(QStringLiteral("pKONT_T_K")).toString(), QStringLiteral("K"));
    EXPECT_EQ(rowsSent.at(0).value(QStringLiteral("pBIZONYLATTIPUS")).toString(), QStringLiteral("V"));
    // The item keeps the sign of the amount, -100, and the shortened remark.
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_torzs where k_vegyes_fejid = 974101 and osszeg = -100 and telephely = "
                                  "'002' and length(megjegyzes) = 59")),
              1);
    // The postings carry 100, the amount without its sign. Both rows are counted in one statement,
    // and the credit row also has to hold the symbol and the site.
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom f join k_vegyes_torzs t on t.k_vegyes_torzsid = f.k_vegyes_torzsid "
                                  "where t.k_vegyes_fejid = 974101 and f.k_vegyes_fejid = 974101 and f.kont_osszeg = "
                                  "100 and f.bizonylattipus = 'V' and ((f.kont_t_k = 'T' and f.dim1_kont_fkv_szam = "
                                  "'52') or (f.kont_t_k = 'K' and f.dim1_kont_fkv_szam = '454' and f.variable_symbol "
                                  "= 'VS-974' and f.dim4_kont_telephely = '002'))")),
              2);
}

TEST_F(OwnItemEditor, RefusesEmptyAccountsAZeroAmountAnEmptySiteAndAnUnpostableAccount)
{
    // Each case leaves out one thing and fills the others, so that the message can only be about
    // the missing one. In order: the credit account, the amount, the site.
    struct Case
    {
        const char *debit, *credit, *amount, *site;
        const char *message;
    } cases[] = {{"52", "", "1000", "001", "főkönyvi szám nem lehet üres"},
                 {"52", "454", "0", "001", "Összeg mező"},
                 {"52", "454", "1000", "", "Telephely mező"}};
    for (const Case &c : cases) {
        dialogs.clear();
        takeSent();
        newItem([&](TfrmUvegytet *e) {
            account(e, true, QString::fromLatin1(c.debit));
            // For an empty account the field is left untouched and its exit handler is not run, so
            // the save itself has to find it empty.
            if (*c.credit)
                account(e, false, QString::fromLatin1(c.credit));
            e->meOsszeg->setText(QString::fromLatin1(c.amount));
            e->SetSite(QString::fromLatin1(c.site));
            e->eVARIABLE_SYMBOL_k->setText(QStringLiteral("VS"));
            fillMandatory(e->tsbDimenziok);
            fillMandatory(e->ksbDimenziok);
            QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
            // A refused save keeps the editor open with its input; newItem closes it afterwards.
            EXPECT_TRUE(e->isVisible());
        });
        EXPECT_TRUE(shown(c.message)) << c.message << ": " << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("K_EGYEB_TET_INSERT")).isEmpty()) << c.message;
    }
    // A collector account that takes no postings stops the save on its field, silently.
    dialogs.clear();
    newItem([&](TfrmUvegytet *e) {
        account(e, true, QStringLiteral("52"));
        account(e, false, QStringLiteral("97411"));
        EXPECT_TRUE(pickerAsked.contains(QStringLiteral("97411")));
        // The picker has chosen nothing. The number is written in again without the exit handler,
        // so this time the save has to stop on the collector account.
        e->kmeFokonyvi_szam->setText(QStringLiteral("97411"));
        e->meOsszeg->setText(QStringLiteral("10"));
        e->SetSite(QStringLiteral("001"));
        fillMandatory(e->tsbDimenziok);
        QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
        EXPECT_TRUE(e->isVisible());
    });
    // Just the seeded item is left: none of the refused saves wrote one.
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_torzs where k_vegyes_fejid = 974101")), 1);
}

TEST_F(OwnItemEditor, TheVatBaseComesFromTheCodeAndAHandTypedOneMustStayNearIt)
{
    newItem([&](TfrmUvegytet *e) {
        // Account 97410 requires dimension 10, the VAT code, so the debit panel shows its list.
        account(e, true, QStringLiteral("97410"));
        account(e, false, QStringLiteral("52"));
        QComboBox *vat = dimension(e->tsbDimenziok, 10);
        ASSERT_TRUE(vat);
        EXPECT_TRUE(e->tsbDimenziok->isVisibleTo(e));
        e->meOsszeg->setText(QStringLiteral("270"));
        e->SetSite(QStringLiteral("001"));
        // The credit side alone is filled. The VAT code on the debit side stays empty on purpose
        // for the first save.
        fillMandatory(e->ksbDimenziok);
        // A mandatory VAT code left empty stops the save.
        e->afa_alap->setText(QStringLiteral("0"));
        QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
        EXPECT_TRUE(shown("Nincs kitölve")) << dialogs.messages().join(u'|').toStdString();
        dialogs.clear();
        vat->setCurrentIndex(vat->findData(QStringLiteral("1")));
        // Leaving the amount works out the base from the chosen code: 270 at 27 percent gives
        // 1000.00.
        e->meOsszegExit();
        EXPECT_EQ(e->afa_alap->text(), QStringLiteral("1000.00"));
        // With the box for a hand-typed base ticked, 1060 is kept and checked. It is 6 percent
        // above 1000 and refused; 1040 further down is 4 percent above and is written.
        e->afa_alap->setText(QStringLiteral("1060"));
        e->afaalapkezi->setChecked(true);
        QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
        EXPECT_TRUE(shown("ÁFA alap nem egyezik")) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(e->isVisible());
        dialogs.clear();
        e->afa_alap->setText(QStringLiteral("1040"));
        QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    // The base is stored as typed, 1040, not as worked out from the amount.
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom f join k_vegyes_torzs t on t.k_vegyes_torzsid = f.k_vegyes_torzsid "
                                  "where t.k_vegyes_fejid = 974101 and f.kont_t_k = 'T' and f.dim1_kont_fkv_szam = "
                                  "'97410' and f.dim10_k_afakod_id = 1 and f.kont_afaalap = 1040")),
              1);
}

TEST_F(OwnItemEditor, TheListKeysEmptyAValueAndSwitchTheOrderAndAPickerSetsThePartner)
{
    // Its name sorts first and its code 974 after 001, so the entry at index 1 tells which order
    // the list is in.
    serverSql(QStringLiteral("insert into k_telephely (telephely, nev, status) values ('974', 'Aszód', 'E')"));
    // Kept to be put back at the end, as the replacement refers to a local counter.
    auto partnerPicker = TAccountingServices::SelectAccountingPartnerSlot();
    int pickerCalls = 0;
    TAccountingServices::SelectAccountingPartnerSlot() = [&](QWidget *, AccountingPartnerRecord &p) {
        ++pickerCalls;
        // The first call answers as a cancelled picker, the second chooses partner 2.
        if (pickerCalls == 1)
            return false;
        p.knyvcim_id = 2;
        return true;
    };
    newItem([&](TfrmUvegytet *e) {
        account(e, false, QStringLiteral("454"));
        QComboBox *partner = dimension(e->ksbDimenziok, 3);
        QComboBox *site = dimension(e->ksbDimenziok, 4);
        ASSERT_TRUE(site);
        e->SetSite(QStringLiteral("002"));
        EXPECT_EQ(site->currentData().toString(), QStringLiteral("002"));
        // Delete empties the value without a mouse. The list itself stays, with the empty choice
        // current.
        QTest::keyClick(site, Qt::Key_Delete);
        EXPECT_TRUE(site->currentData().toString().isEmpty());
        // Ordered by the name (Aszód first), switched by the second column (the name), and
        // switched back by the first (the code: 001 first).
        EXPECT_EQ(site->itemData(1).toString(), QStringLiteral("974"));
        // The list starts in the order of names, so the first press, which orders by the name
        // column, changes nothing to be seen. The second orders by the code.
        QTest::keyClick(site, Qt::Key_Right);
        EXPECT_EQ(site->itemData(1).toString(), QStringLiteral("974"));
        QTest::keyClick(site, Qt::Key_Right);
        EXPECT_EQ(site->itemData(1).toString(), QStringLiteral("001"));
        ASSERT_TRUE(partner);
        QPushButton *pick = nullptr;
        // The partner dimension has a button beside its list that opens the picker.
        for (const TDimensionPanel::Entry &en : e->ksbDimenziok->Entries())
            if (en.dimId == 3)
                pick = en.picker;
        ASSERT_TRUE(pick);
        // A cancelled picker leaves the partner; a chosen one replaces it.
        partner->setCurrentIndex(partner->findData(QStringLiteral("1")));
        QTest::mouseClick(pick, Qt::LeftButton);
        EXPECT_EQ(partner->currentData().toString(), QStringLiteral("1"));
        QTest::mouseClick(pick, Qt::LeftButton);
        EXPECT_EQ(partner->currentData().toString(), QStringLiteral("2"));
    });
    // Put back once the editor is closed and before the counter goes out of scope.
    TAccountingServices::SelectAccountingPartnerSlot() = partnerPicker;
    EXPECT_EQ(pickerCalls, 2);
}

TEST_F(OwnItemEditor, OnTheCreditSideOnlyTheLeftArrowReordersAListWithOneShownColumn)
{
    // A partner whose name sorts first and whose id sorts last.
    serverSql(QStringLiteral("insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_status) values "
                             "(974974, 'Aba Kft.', 'E')"));
    newItem([&](TfrmUvegytet *e) {
        account(e, false, QStringLiteral("454"));
        QComboBox *partner = dimension(e->ksbDimenziok, 3);
        ASSERT_TRUE(partner);
        // At index 1 stands the first real entry, here the partner whose name sorts first, so the
        // list opens in the order of names.
        EXPECT_EQ(partner->itemData(1).toString(), QStringLiteral("974974"));
        // The partner list shows one column: the right arrow leaves its order on this side.
        QTest::keyClick(partner, Qt::Key_Right);
        // Pressed twice, because a single press could order by the name again and look like no
        // change.
        QTest::keyClick(partner, Qt::Key_Right);
        EXPECT_EQ(partner->itemData(1).toString(), QStringLiteral("974974"));
        // The left arrow switches by the second column (the name), then by the first (the id).
        QTest::keyClick(partner, Qt::Key_Left);
        EXPECT_EQ(partner->itemData(1).toString(), QStringLiteral("974974"));
        QTest::keyClick(partner, Qt::Key_Left);
        // Ordered by the id, partner 1 comes first and 974974 moves to the end.
        EXPECT_EQ(partner->itemData(1).toString(), QStringLiteral("1"));
    });
    serverSql(QStringLiteral("delete from konyvelesi_cimek where knyvcim_id = 974974"));
}

TEST_F(OwnItemEditor, ChangingAnItemUpdatesItAndItsTwoPostingsAndNeverInserts)
{
    const QString day = accountingtest::SqlDay(today);
    // The account number may occur on more than one card, so the subselect takes one of them by
    // its greatest id. The credit row has an old symbol and partner 1, to be seen in the editor.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                             "dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, bizonylattipus, "
                             "k_vegyes_fejid, k_vegyes_torzsid, variable_symbol, dim9_knyvcim_id) values "
                             "(974141, 'T', 5000, 'N', (select max(fkv_id) from fokonyvi_karton where fkv_szamlaszam = "
                             "'53'), '53', '%1', '001', 'V', 974101, 974101, null, null), (974142, 'K', 5000, 'N', "
                             "(select max(fkv_id) from fokonyvi_karton where fkv_szamlaszam = '454'), '454', '%1', "
                             "'001', 'V', 974101, 974101, 'VS-OLD', 1)")
                  .arg(day));
    // The date dimension names where a posting keeps it: its edit shows the row's date.
    serverSql(QStringLiteral("update dimenzio_leiro set where_table = 'FKV_FORGALOM', where_oszlop = "
                             "'DIM2_KONT_DATUM' where dim_id = 2"));
    // The dimension's description is shared by the other cases. The guard restores it even when an
    // ASSERT leaves this one early.
    const auto restoreDate = qScopeGuard([this] {
        serverSql(QStringLiteral("update dimenzio_leiro set where_table = null, where_oszlop = null where dim_id = 2"));
    });
    // What the seeding sent is dropped, so that the counts after the window concern the editor.
    takeSent();
    open(QStringLiteral("974101"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        qiro::test::OnModal<TfrmUvegytet> editor([&](TfrmUvegytet *e) {
            EXPECT_FALSE(e->NewItem);
            // 53 asks for the date (mandatory): an edit with the red mark, outside the tab order,
            // that the mandatory check leaves alone.
            const TDimensionPanel::Entry *date = nullptr;
            for (const TDimensionPanel::Entry &en : e->tsbDimenziok->Entries())
                if (en.dimId == 2)
                    date = &en;
            ASSERT_TRUE(date);
            ASSERT_TRUE(date->edit);
            EXPECT_FALSE(date->lookup);
            EXPECT_TRUE(date->mandatory);
            EXPECT_TRUE(date->circle->isVisibleTo(e->tsbDimenziok));
            // The field takes the focus by a click but not by the Tab key.
            EXPECT_EQ(date->edit->focusPolicy(), Qt::ClickFocus);
            EXPECT_EQ(date->edit->text(), today.toString(QStringLiteral("yyyy.MM.dd")));
            EXPECT_EQ(e->tmeFokonyvi_szam->text(), QStringLiteral("53"));
            EXPECT_EQ(e->kmeFokonyvi_szam->text(), QStringLiteral("454"));
            EXPECT_EQ(e->eVARIABLE_SYMBOL_k->text(), QStringLiteral("VS-OLD"));
            // The editor holds the ids of the rows it loaded. They are what makes the save an
            // update instead of an insert.
            EXPECT_EQ(e->DebitRowId, 974141);
            QComboBox *partner = dimension(e->ksbDimenziok, 3);
            ASSERT_TRUE(partner);
            EXPECT_EQ(partner->currentData().toString(), QStringLiteral("1"));
            // Only the partner and the amount are changed, so the checks at the end can tell a
            // real update from an unchanged row.
            partner->setCurrentIndex(partner->findData(QStringLiteral("2")));
            fillMandatory(e->tsbDimenziok);
            e->meOsszeg->setText(QStringLiteral("6000"));
            QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
            EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
        });
        QTest::mouseClick(p->bt_svegy_mod, Qt::LeftButton);
    });
    const QList<Sent> sent = takeSent();
    EXPECT_TRUE(procedureCalls(sent, QStringLiteral("K_EGYEB_TET_INSERT")).isEmpty());
    EXPECT_TRUE(procedureCalls(sent, QStringLiteral("fkv_forgalom_new_ins")).isEmpty());
    EXPECT_EQ(procedureCalls(sent, QStringLiteral("K_EGYEB_TET_UPD")).size(), 1);
    // One update for the debit and one for the credit, and none of the insert procedures.
    EXPECT_EQ(procedureCalls(sent, QStringLiteral("fkv_forgalom_upd")).size(), 2);
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_torzs where k_vegyes_torzsid = 974101 and osszeg = 6000")), 1);
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id in (974141, 974142) and kont_osszeg = 6000")), 2);
    // The new partner is on the credit row, the side on which it was chosen.
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 974142 and dim9_knyvcim_id = 2")), 1);
}

TEST_F(OwnItemEditor, ANewItemCopiesTheCurrentItemsDimensionsOnlyWhenAskedAndTheSiteFillsAnEmptyOne)
{
    // The current item's credit row names a partner and no site.
    const QString day = accountingtest::SqlDay(today);
    // The credit row names partner 1 and leaves the site null. That one gap shows whether the copy
    // falls back on the item's site.
    serverSql(QStringLiteral(
                  "insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                  "dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, bizonylattipus, "
                  "k_vegyes_fejid, k_vegyes_torzsid, variable_symbol, dim9_knyvcim_id) values "
                  "(974151, 'T', 5000, 'N', (select max(fkv_id) from fokonyvi_karton where fkv_szamlaszam = "
                  "'53'), '53', '%1', '001', 'V', 974101, 974101, null, null), (974152, 'K', 5000, 'N', "
                  "(select max(fkv_id) from fokonyvi_karton where fkv_szamlaszam = '454'), '454', '%1', "
                  "null, 'V', 974101, 974101, 'VS-COPY', 1)")
                  .arg(day));
    struct Seen
    {
        QString debit, credit, symbol, partner, site;
        // -1 means not read, so that the 0 expected later is known to come from the editor.
        int creditRow = -1;
    };
    // Opens a new item with the copy box set as asked and notes what the editor shows. The values
    // are taken out before it is rejected, as its widgets go with it.
    const auto run = [&](bool copy) {
        Seen seen;
        open(QStringLiteral("974101"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
            p->cb_tetmasol->setChecked(copy);
            qiro::test::OnModal<TfrmUvegytet> editor([&](TfrmUvegytet *e) {
                seen.debit = e->tmeFokonyvi_szam->text();
                seen.credit = e->kmeFokonyvi_szam->text();
                seen.symbol = e->eVARIABLE_SYMBOL_k->text();
                seen.creditRow = e->CreditRowId;
                // Without copying there is no account yet and so no panel; 454 is entered to get
                // the lists that are compared. The accounts were noted before this.
                if (!copy)
                    account(e, false, QStringLiteral("454"));
                if (QComboBox *partner = dimension(e->ksbDimenziok, 3))
                    seen.partner = partner->currentData().toString();
                if (QComboBox *site = dimension(e->ksbDimenziok, 4))
                    seen.site = site->currentData().toString();
                e->reject();
            });
            QTest::mouseClick(p->BitBtn8, Qt::LeftButton);
            // Confirms that the editor did open; otherwise the empty values of an uncopied item
            // would look right.
            EXPECT_TRUE(editor.answered());
        });
        return seen;
    };
    // Copying: the accounts, the symbol and the partner of the current item's rows; the row
    // names no site, so the item's site fills it. The copy writes rows of its own.
    const Seen copied = run(true);
    EXPECT_EQ(copied.debit, QStringLiteral("53"));
    EXPECT_EQ(copied.credit, QStringLiteral("454"));
    EXPECT_EQ(copied.symbol, QStringLiteral("VS-COPY"));
    EXPECT_EQ(copied.partner, QStringLiteral("1"));
    EXPECT_EQ(copied.site, QStringLiteral("001"));
    // 0 means no stored row: the copied values must be saved as new postings and not overwrite
    // 974152.
    EXPECT_EQ(copied.creditRow, 0);
    // Not copying: the same account shows no partner, and still the window's site.
    const Seen fresh = run(false);
    EXPECT_TRUE(fresh.debit.isEmpty());
    EXPECT_TRUE(fresh.symbol.isEmpty());
    // Both an empty key and 0 stand for no partner.
    EXPECT_TRUE(fresh.partner.isEmpty() || fresh.partner == QLatin1String("0"))
        << fresh.partner.toStdString();
    // The site is not copied but comes from the window, so it is there in both runs.
    EXPECT_EQ(fresh.site, QStringLiteral("001"));
}

TEST_F(OwnItemEditor, TheCurrencyListOffersTheAccountingsCurrenciesOrWithoutThemEveryCurrencyOfTheServer)
{
    // Opens a fresh editor at each call, so the list is filled anew after the table has been
    // renamed.
    const auto offered = [&] {
        QStringList codes;
        newItem([&](TfrmUvegytet *e) {
            for (int i = 0; i < e->dblcmbx_currency->count(); ++i)
                codes << e->dblcmbx_currency->itemText(i);
        });
        return codes;
    };
    // The accounting's table holds the euro and the dollar besides the forint.
    EXPECT_EQ(offered(), (QStringList{QString(), QStringLiteral("EUR"), QStringLiteral("USD")}));
    // Without it the server's currency register gives the koruna as well; never the forint.
    serverSql(QStringLiteral("alter table k_devizanemek rename to k_devizanemek_off"));
    // With the accounting's table out of reach the editor falls back on the server's register,
    // which adds the koruna to the list.
    EXPECT_EQ(offered(),
              (QStringList{QString(), QStringLiteral("CZK"), QStringLiteral("EUR"), QStringLiteral("USD")}));
}

TEST_F(OwnItemEditor, DeletingAnItemTakesItsUnbookedPostings)
{
    // The posting has status N, not booked, so it may go together with its item.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                             "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, k_vegyes_fejid, k_vegyes_torzsid) "
                             "values (974101, 'T', 5000, 'N', 18, '53', '%1', 'V', 974101, 974101)")
                  .arg(accountingtest::SqlDay(today)));
    open(QStringLiteral("974101"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        EXPECT_EQ(p->dbgFkv_forgalom_svegyes->model()->rowCount(), 1);
        // The deletion asks first; one yes covers the item and its posting.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(p->BitBtn9, Qt::LeftButton);
        EXPECT_EQ(p->DBCtrlGrid1->model()->rowCount(), 0);
        // The posting grid has to be emptied along with the items, or it would go on showing rows
        // of an item that is gone.
        EXPECT_EQ(p->dbgFkv_forgalom_svegyes->model()->rowCount(), 0);
        EXPECT_FALSE(p->BitBtn9->isEnabled());
    });
    // The grids could be empty on the page alone, so the stored rows are counted as well.
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_torzs where k_vegyes_torzsid = 974101")), 0);
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 974101")), 0);
}

} // namespace

// --- the import of items from a workbook ----------------------------------------------

namespace {

TEST(OwnDocumentImportRules, RowsEndAtTheFirstEmptyDebitAndCellsReadAsTheUserWrote)
{
    // The first row is the heading and is skipped. The row with an empty debit ends the reading,
    // so 51 after it is not taken and two rows remain. A row with fewer cells than columns is
    // accepted.
    QList<QStringList> cells{{"Tartozik", "Követel"}, {"52", "454", "", "1234.5"}, {"53", "454"}, {"", "454"},
                             {"51", "52"}};
    const QList<TOwnImportRow> rows = OwnImportRows(cells);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).debit, QStringLiteral("53"));
    QList<QStringList> many{{"fej"}};
    // 1100 filled rows give 998: the reading stops there without an error, however many rows
    // follow.
    for (int i = 0; i < 1100; ++i)
        many << QStringList{QStringLiteral("52")};
    EXPECT_EQ(OwnImportRows(many).size(), 998);
    bool ok = false;
    // Both the point and the comma are taken as the decimal sign.
    EXPECT_DOUBLE_EQ(OwnImportAmount(QStringLiteral("1234.5"), &ok), 1234.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(OwnImportAmount(QStringLiteral("1234,5"), &ok), 1234.5);
    // Text that is not a number gives 0 with ok set to false. The amount alone does not show it,
    // so the caller has to look at ok.
    EXPECT_DOUBLE_EQ(OwnImportAmount(QStringLiteral("12a"), &ok), 0);
    EXPECT_FALSE(ok);
    // The cell names the group and the make, separated by a point.
    EXPECT_EQ(OwnImportMakeParts(QStringLiteral("Ford csoport.Ford")),
              (QPair<QString, QString>{QStringLiteral("Ford csoport"), QStringLiteral("Ford")}));
    EXPECT_EQ(OwnImportMakeParts(QStringLiteral("Volvo")), (QPair<QString, QString>{QStringLiteral("Volv"), QString()}));
}

class OwnDocumentImport : public OwnDocumentPage
{
protected:
    // A workbook of the rows (row 1 the headings).
    QString workbook(const QList<QStringList> &rows)
    {
        // The office packages have to be registered before a spreadsheet is made.
        RegisterOfficePackages();
        const QString file = dir.filePath(QStringLiteral("vegyes.xlsx"));
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        // The column comes first in SetCellValue and both indexes start at 0, so rows.at(0) is the
        // heading in the sheet's first row. Empty cells are not written at all, as in a sheet
        // where the user left them blank.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                if (!rows.at(r).at(c).isEmpty())
                    book->SetCellValue(c, r, rows.at(r).at(c));
        book->SaveDoc(file);
        // The book is closed before the path is handed out, since the import opens the same file.
        book->CloseDoc(false);
        return file;
    }
    // Removed with its files when the fixture is destroyed, so the workbook lasts as long as the
    // case needs it.
    QTemporaryDir dir;
};

TEST_F(OwnDocumentImport, WritesEachRowWithItsLookupsReportsARefusedOneAndGoesOn)
{
    // The first row fills all ten columns. The second names a credit account that does not exist,
    // the third is good again. The fourth has no debit and ends the reading, so the fifth is not
    // reached although it is complete.
    const QString file = workbook({{"Tartozik", "Követel", "Ktg", "Összeg", "Megjegyzés", "VS", "Ügylet", "Rendelés",
                                    "Márka", "Partner"},
                                   {"52", "454", "SZERV", "1234.5", "Import 1", "VS-1", "Flotta projekt", "R-974",
                                    "Ford csoport.Ford", "Rába Logisztika Zrt."},
                                   {"53", "99999", "02", "100", "Import 2"},
                                   {"51", "454", "", "300", "Import 3"},
                                   {"", "454", "", "400", "Nem olvasott"},
                                   {"51", "454", "", "500", "Utána"}});
    bool stayed = false;
    open(QStringLiteral("974101"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        qiro::test::OnModal<Timport_Form> import([&](Timport_Form *f) {
            // No site: refused before anything is written.
            f->Edit7->setText(file);
            // Pressed with the file given but no site. The button keeps its text Start, which
            // shows that no run took place.
            QTest::mouseClick(f->button1, Qt::LeftButton);
            EXPECT_TRUE(shown("telephely")) << dialogs.messages().join(u'|').toStdString();
            EXPECT_EQ(f->button1->text(), QStringLiteral("Start"));
            // The site chosen here goes to all the imported items, as the sheet has no column for
            // it.
            f->telep->setCurrentIndex(f->telep->findData(QStringLiteral("002")));
            QTest::mouseClick(f->button1, Qt::LeftButton);
            // The form stays open after the run because the memo reports the refused row. The
            // button has turned into Ok, and the next click just closes the form.
            stayed = f->isVisible();
            EXPECT_FALSE(f->Memo1->toPlainText().isEmpty());
            EXPECT_EQ(f->button1->text(), QStringLiteral("Ok"));
            QTest::mouseClick(f->button1, Qt::LeftButton);
            EXPECT_FALSE(f->isVisible());
        });
        QTest::mouseClick(p->ZBitBtn1, Qt::LeftButton);
        // The seeded item and three imported ones.
        EXPECT_EQ(p->DBCtrlGrid1->model()->rowCount(), 4);
    });
    EXPECT_TRUE(stayed);
    // The item of the refused row is among the three, since it was written before its credit
    // posting failed.
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_torzs where k_vegyes_fejid = 974101 and telephely = '002'")), 3);
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_torzs where k_vegyes_fejid = 974101 and megjegyzes in ('Nem olvasott', "
                                  "'Utána')")),
              0);
    // The sheet gives names for the project, the make and the partner, and the postings must hold
    // their ids. The count of 2 means that debit and credit both got all the dimensions.
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom f join k_vegyes_torzs t on t.k_vegyes_torzsid = f.k_vegyes_torzsid "
                                  "where t.k_vegyes_fejid = 974101 and t.megjegyzes = 'Import 1' and f.kont_osszeg = "
                                  "1234.5 and f.dim3_k_ktg_id = '02' and f.dim6_ugylet = '32001' and f.dim30_main_gk_marka "
                                  "= 32001 and f.dim9_knyvcim_id = 2 and f.ordernumber = 'R-974' and f.variable_symbol "
                                  "= 'VS-1' and f.dim4_kont_telephely = '002'")),
              2);
    // The refused credit row leaves its item and debit row; the next row is written whole.
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom f join k_vegyes_torzs t on t.k_vegyes_torzsid = f.k_vegyes_torzsid "
                                  "where t.megjegyzes = 'Import 2' and t.k_vegyes_fejid = 974101")),
              1);
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom f join k_vegyes_torzs t on t.k_vegyes_torzsid = f.k_vegyes_torzsid "
                                  "where t.megjegyzes = 'Import 3' and t.k_vegyes_fejid = 974101")),
              2);
}

// Unlike a refused account, which is reported and passed over, an unreadable amount ends the whole
// run.
TEST_F(OwnDocumentImport, AnAmountThatIsNoNumberStopsTheRunAtItsRow)
{
    // A good row, a row whose amount is text with quotes and semicolons, and another good row that
    // must not be reached.
    const QString file = workbook({{"T", "K", "C", "Összeg", "M"},
                                   {"52", "454", "", "250", "Jó sor"},
                                   {"52", "454", "", "1 000 Ft'; drop table k_vegyes_fej; --", "Rossz sor"},
                                   {"52", "454", "", "75", "Utolsó"}});
    open(QStringLiteral("974101"), [&](TfrmKontirozas *, TOwnDocumentPage *p) {
        qiro::test::OnModal<Timport_Form> import([&](Timport_Form *f) {
            f->Edit7->setText(file);
            f->telep->setCurrentIndex(f->telep->findData(QStringLiteral("001")));
            QTest::mouseClick(f->button1, Qt::LeftButton);
            EXPECT_TRUE(f->isVisible());
            // The report starts with the row's number in the sheet, counted with the heading: the
            // second data row is row 3.
            EXPECT_TRUE(f->Memo1->toPlainText().startsWith(QStringLiteral("3.")));
            f->reject();
        });
        QTest::mouseClick(p->ZBitBtn1, Qt::LeftButton);
    });
    // The run is not taken back as a whole: the row written before the stop stays.
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_torzs where k_vegyes_fejid = 974101 and megjegyzes = 'Jó sor'")), 1);
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_torzs where k_vegyes_fejid = 974101 and megjegyzes in ('Rossz sor', "
                                  "'Utolsó')")),
              0);
    // The table of heads still exists and has rows, so the text of the cell was not run as a
    // statement.
    EXPECT_GE(rows(QStringLiteral("k_vegyes_fej")), 1);
}

} // namespace
