// The month close against the reference server as the demo chief accountant: the proposal
// after the last close, the refusals (no date, a future date, a date already closed), a
// close booked by the server, and deleting the last close back to the month before. The
// case sets the close date itself, relative to the server's day.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/ledger/monthclose.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "finance/desks/deskgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

// A plain TEST without a session: the rule is a static function of the date alone, so neither
// server nor window is needed.
TEST(MonthCloseRules, TheProposalIsTheLastDayOfTheNextMonth)
{
    // The pairs cover a longer month followed by a shorter one, the turn of the year and February
    // in a leap year. The last one starts in mid-month: 15 January 2025 gives 28 February, so the
    // day within the month plays no part.
    const QDate cases[][2] = {{QDate(2025, 3, 31), QDate(2025, 4, 30)},
                              {QDate(2025, 11, 30), QDate(2025, 12, 31)},
                              {QDate(2025, 12, 31), QDate(2026, 1, 31)},
                              {QDate(2024, 1, 31), QDate(2024, 2, 29)},
                              {QDate(2025, 1, 15), QDate(2025, 2, 28)}};
    for (const auto &c : cases)
        EXPECT_EQ(Tfrm_month_close::ProposedCloseDate(c[0]), c[1]) << c[0].toString(Qt::ISODate).toStdString();
    // Without a last close there is nothing to count from: a null date gives a null date back, not
    // some default month.
    EXPECT_FALSE(Tfrm_month_close::ProposedCloseDate(QDate()).isValid());
}

class MonthClose : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the SQL below would run against a session that did not start.
        if (HasFatalFailure())
            return;
        // The last close: the end of the month three months back.
        const QDate today = qiro::ClockNow().date();
        // Counting from the first of the month keeps the result independent of today's day. On 20
        // May 2025 this is 1 March, last becomes 28 February and the proposal 31 March. The
        // proposal thus lies in the past on any day, and closing it cannot run into the refusal of
        // future dates.
        const QDate month = QDate(today.year(), today.month(), 1).addMonths(-2);
        last = month.addDays(-1);
        // The update relies on a row of type 6 being there already. The case reads the same row
        // back after the close.
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 6")
                      .arg(accountingtest::SqlDay(last)));
        takeSent();
    }
    // The date of the last close as the server has it when a case starts.
    QDate last;
};

// The steps build on each other in one window: the refusals must leave the last close as it was,
// the close moves it one month on, and the deletion brings it back to where it started.
TEST_F(MonthClose, ProposesRefusesClosesAndDeletesTheLastClose)
{
    bool ran = false;
    qiro::test::OnModal<Tfrm_month_close> window([&](Tfrm_month_close *w) {
        ran = true;
        const QDate proposal = Tfrm_month_close::ProposedCloseDate(last);
        EXPECT_EQ(w->LastDate(), last);
        EXPECT_EQ(DeskDay(w->Dedit_New_cdate), proposal);
        // Refusals: no date, a future date, the last close again.
        const struct
        {
            // An invalid day stands for the empty date field; the loop passes it on as NoDate.
            QDate day;
            const char *message;
        } refusals[] = {{QDate(), "Dátumot kötelező megadni!"},
                        {qiro::ClockNow().date().addDays(40), "A dátum nem lehet későbbi a mai napnál!"},
                        {last, "Erre a dátumra már történt zárás!"}};
        // The whole message list is compared, so each refused date has to give its own message and
        // no other.
        for (const auto &r : refusals) {
            dialogs.clear();
            w->Dedit_New_cdate->SetDate(r.day.isValid() ? qiro::ToDateTime(r.day) : NoDate);
            QTest::mouseClick(w->btnZaras, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(r.message)});
        }
        // Taken after all three refusals: the window must turn these dates down by itself, without
        // calling the closing procedure.
        EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("fkv_havi_zaras")).size(), 0);

        // The proposal closed: the next proposal starts from it and only its row can go.
        w->Dedit_New_cdate->SetDate(qiro::ToDateTime(proposal));
        dialogs.clear();
        QTest::mouseClick(w->btnZaras, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A havi zárás megtörtént.")});
        // The window has to show the new state without being reopened. With last on 28 February
        // 2025, the last date is now 31 March and the next proposal 30 April.
        EXPECT_EQ(w->LastDate(), proposal);
        EXPECT_EQ(DeskDay(w->Dedit_New_cdate), Tfrm_month_close::ProposedCloseDate(proposal));
        // Checks the server's row besides the window's display. substr cuts the value to its
        // yyyy-MM-dd part, so a time of day behind it does not matter.
        EXPECT_EQ(serverValue(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 6")),
                  proposal.toString(Qt::ISODate));
        EXPECT_TRUE(w->btnTorles->isEnabled());

        // Deleted: back to the end of the month before.
        dialogs.clear();
        QTest::mouseClick(w->btnTorles, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A havi zárás törlése megtörtént.")});
        const QList<QJsonObject> deleted = procedureCalls(takeSent(), QStringLiteral("fkv_havi_zaras_del"));
        ASSERT_EQ(deleted.size(), 1);
        // The procedure is given the date to go back to, not the date being deleted: with 31 March
        // closed after 28 February, pclose_date is 28 February.
        EXPECT_EQ(deleted.at(0).value(QStringLiteral("pclose_date")).toString().left(10), last.toString(Qt::ISODate));
        EXPECT_EQ(w->LastDate(), last);
        // Neither the close nor the deletion closes the window, so the case does it to let the
        // opener return.
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_month_close_2"), {}, QStringLiteral("accounting"));
    // Guards against a case that passes because the window never opened and none of the
    // expectations above ran.
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

class Revaluation : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        // Two days back, so the date is not in the future, and later than the bookings below,
        // which are dated another five days earlier.
        day = qiro::ClockNow().date().addDays(-2);
        // 8771 is the currency account to be revalued and 8772 takes the gain. The ids are fixed
        // because the cases compare them with the ids the window finds.
        serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                                 "fkv_ervenyessegiev, fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, "
                                 "fkv_folyoszamlas) values (97201, '8771', 'Teszt devizaszámla', %1, 'N', 'N', "
                                 "'KKNNNNNN', 'N'), (97202, '8772', 'Teszt árfolyamnyereség', %1, 'N', 'N', 'KKNNNNNN', "
                                 "'N')")
                      .arg(KMGlobals().workingYear));
        // 1000 USD in at 390, 500 out at 390: 500 USD booked at 195000.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, iso_code, curr_value) "
                                 "values (97211, 'T', 'DEV-1', 390000, 'K', 97201, '8771', '%1', 'B', 'USD', 1000), "
                                 "(97212, 'K', 'DEV-2', 195000, 'K', 97201, '8771', '%1', 'B', 'USD', 500)")
                      .arg(accountingtest::SqlDay(day.addDays(-5))));
        // Removes documents whose number starts with R, so the numbers RTESZT1 and RTESZT2 used by
        // the cases are free and their queries find nothing from an earlier run.
        serverSql(QStringLiteral("delete from k_vegyes_fej where sorszam like 'R%'"));
        takeSent();
    }
    // The day of the revaluation, from which the dates of the other test rows are counted too.
    QDate day;
};

TEST_F(Revaluation, PostsTheDifferenceAndReversesIt)
{
    bool ran = false;
    qiro::test::OnModal<Tfrm_month_close> window([&](Tfrm_month_close *w) {
        ran = true;
        // The same window class serves both tasks. Opened through Open_month_close_1 it works in
        // mode R, while the month close above comes through Open_month_close_2.
        EXPECT_EQ(w->Mode(), QChar(u'R'));
        EXPECT_TRUE(w->btnStorno->isVisible());
        w->Dedit_New_cdate->SetDate(qiro::ToDateTime(day));
        // findText gives -1 for a currency that is not in the list, which would leave the box
        // without a selection. The assertion after it stops the case there.
        w->dblcmbx_currency->setCurrentIndex(w->dblcmbx_currency->findText(QStringLiteral("USD")));
        ASSERT_GE(w->dblcmbx_currency->currentIndex(), 0);
        w->ebx_central_price->setText(QStringLiteral("400"));
        dialogs.clear();
        // The first click comes before the accounts are filled in, to see the missing account
        // number refused.
        QTest::mouseClick(w->btnZaras, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A főkönyvi számot meg kell adni!")});
        w->tmeFokonyvi_szam->setText(QStringLiteral("8771"));
        // Setting the text from code does not emit editingFinished, so the case emits it, as
        // leaving the field would. The account's id is expected right after that.
        emit w->tmeFokonyvi_szam->editingFinished();
        EXPECT_EQ(w->debitId, 97201);
        w->kmeFokonyvi_szam->setText(QStringLiteral("8772"));
        emit w->kmeFokonyvi_szam->editingFinished();
        EXPECT_EQ(w->creditId, 97202);
        // The number the booking is filed under; the query below finds the document by it, and the
        // reversal's remark repeats it.
        w->bizsz->setText(QStringLiteral("RTESZT1"));
        w->megj1->setText(QStringLiteral("Év végi átértékelés"));
        dialogs.clear();
        QTest::mouseClick(w->btnZaras, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Az átértékelés megtörtént.")});
        // 500 USD at 400 less 195000 booked: 5000 from the currency account to the gains.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(kont_t_k || fkv_id || '=' || kont_osszeg, ' ') from "
                                             "(select f.* from fkv_forgalom f join k_vegyes_fej h on h.k_vegyes_fejid = "
                                             "f.k_vegyes_fejid where h.sorszam = 'RTESZT1' order by f.kont_t_k desc)")),
                  QStringLiteral("T97201=5000 K97202=5000"));
        EXPECT_EQ(w->LastDate(), day);
        // The same day again is allowed; a reversal swaps the sides.
        w->Q_closes()->Last();
        dialogs.clear();
        // The row to reverse is the one the list of closes stands on, which is why the case moves
        // to the last row first.
        QTest::mouseClick(w->btnStorno, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A stornó megtörtént.")});
        // The reversal is a document of its own, found by its remark and not by the number of the
        // document it reverses. The accounts have changed sides and the amount stays positive.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(kont_t_k || fkv_id || '=' || kont_osszeg, ' ') from "
                                             "(select f.* from fkv_forgalom f join k_vegyes_fej h on h.k_vegyes_fejid = "
                                             "f.k_vegyes_fejid where h.megjegyzes1 = 'Storno: RTESZT1' order by "
                                             "f.kont_t_k desc)")),
                  QStringLiteral("T97202=5000 K97201=5000"));
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_month_close_1"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

// In a Czech or Slovak session the numbers go without the mode letter and the list holds
// every currency document since the ledger's close date, whatever its number.
TEST_F(Revaluation, ASlovakSessionNumbersWithoutTheModeLetterAndListsCurrencyDocumentsSinceTheCloseDate)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    ASSERT_NE(dm, nullptr);
    // Swaps the session's default country for one with the given ISO code. The other fields are
    // the same fixed values on each call, so restoring brings back the code but not the rest of
    // the earlier country data.
    const auto country = [dm](const QString &iso) {
        QVariant document;
        ASSERT_TRUE(JsonParseVar(QStringLiteral(R"({"country_code_id": 1, "country_code_guid": "", )"
                                                R"("country_code_iso_code": "%1", "country_code_eu_member": "y", )"
                                                R"("country_code_deleted": "", "country_code_description": "", )"
                                                R"("country_code_memo": ""})")
                                     .arg(iso),
                                 document));
        dm->SetDefaultCountryData(document);
    };
    // Read before the change below, since it is what the guard puts back. The data module is a
    // shared instance, and a later case would otherwise go on in a Slovak session.
    const QString home = dm->DefaultCountryData().country_code_iso_code;
    const auto restore = qScopeGuard([&] { country(home); });
    country(QStringLiteral("SK"));
    serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 7")
                  .arg(accountingtest::SqlDay(day.addDays(-10))));
    // Of the three documents one belongs in the list. TP00041 is in USD and dated after the close
    // date. TP00040 is in USD too but ten days older than the close date, and TP00039 is recent
    // enough but has no currency.
    serverSql(QStringLiteral("insert into k_vegyes_fej (k_vegyes_fejid, sorszam, prefix_value, p_sorszam, konyvdat, "
                             "iso) values (97221, 'TP00041', 'TP', 41, '%1', 'USD'), (97222, 'TP00040', 'TP', 40, "
                             "'%2', 'USD'), (97223, 'TP00039', 'TP', 39, '%1', null)")
                  .arg(accountingtest::SqlDay(day.addDays(-1)), accountingtest::SqlDay(day.addDays(-20))));
    bool ran = false;
    qiro::test::OnModal<Tfrm_month_close> window([&](Tfrm_month_close *w) {
        ran = true;
        QStringList listed;
        TZRpcClientDBQuery *q = w->Q_closes();
        for (q->First(); !q->Eof(); q->Next())
            listed << RepFieldText(q, "SORSZAM").trimmed();
        // The number TP00041 does not start with R, so its being listed also shows that the number
        // is not filtered by the mode letter.
        EXPECT_EQ(listed, QStringList{QStringLiteral("TP00041")});
        // The case adds the prefix itself and selects the last entry, so it does not depend on
        // which prefixes the box was filled with.
        w->cmbxprefix->addItem(QStringLiteral("TP"));
        w->cmbxprefix->setCurrentIndex(w->cmbxprefix->count() - 1);
        // The highest p_sorszam under TP is 41, so the next is 42, padded to five digits and put
        // straight after the prefix.
        EXPECT_EQ(w->bizsz->text(), QStringLiteral("TP00042"));
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_month_close_1"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

// The rate of a revaluation is a number: letters typed into it are not taken, and a rate of
// nothing is refused, the focus on it, before anything is booked at it.
TEST_F(Revaluation, ARateIsTypedAsANumberAndNoneIsRefused)
{
    bool ran = false;
    qiro::test::OnModal<Tfrm_month_close> window([&](Tfrm_month_close *w) {
        ran = true;
        // The check on the focus further down needs an active window: QApplication::focusWidget()
        // gives a widget of the active window and null when there is none.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->Dedit_New_cdate->SetDate(qiro::ToDateTime(day));
        w->dblcmbx_currency->setCurrentIndex(w->dblcmbx_currency->findText(QStringLiteral("USD")));
        ASSERT_GE(w->dblcmbx_currency->currentIndex(), 0);
        // Accounts, currency, date and number are all filled in, which leaves the rate as the sole
        // reason for the refusal.
        w->tmeFokonyvi_szam->setText(QStringLiteral("8771"));
        emit w->tmeFokonyvi_szam->editingFinished();
        w->kmeFokonyvi_szam->setText(QStringLiteral("8772"));
        emit w->kmeFokonyvi_szam->editingFinished();
        w->bizsz->setText(QStringLiteral("RTESZT2"));
        qiro::test::typeOver(w->ebx_central_price, QStringLiteral("abc"));
        // Checks that the letters are absent rather than that the field is empty, since a number
        // field may still show a number of its own.
        EXPECT_FALSE(w->ebx_central_price->text().contains(QStringLiteral("abc"))) << w->ebx_central_price->text().toStdString();
        // Unlike the letters, a zero can be typed, so it is the button that has to refuse it.
        qiro::test::typeOver(w->ebx_central_price, QStringLiteral("0"));
        dialogs.clear();
        QTest::mouseClick(w->btnZaras, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Az árfolyam nem lehet 0!")});
        EXPECT_EQ(QApplication::focusWidget(), w->ebx_central_price);
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_month_close_1"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
    // Asks the server too: a message alone would not prove that no document was created before the
    // refusal.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from k_vegyes_fej where sorszam = 'RTESZT2'")),
              QStringLiteral("0"));
}

// Shorter numbers get zeros in front, and longer ones keep their first five digits: 123456 gives
// 12345. The result thus has five characters in both cases, but serials from 100000 up are no
// longer distinct, as 123450 to 123459 share one result.
TEST(RevaluationRules, SerialsArePaddedToFiveDigits)
{
    EXPECT_EQ(Tfrm_month_close::PaddedSerial(42), QStringLiteral("00042"));
    EXPECT_EQ(Tfrm_month_close::PaddedSerial(123456), QStringLiteral("12345"));
}

} // namespace
