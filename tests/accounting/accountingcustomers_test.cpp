// The accounting customers as the demo accountant, on customers the cases seed themselves
// (names "Teszt Ügyfél ..."): the search document and its criteria, deleting and restoring,
// the ledger account check of the editor, merging several customers, and the picker.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/masterdata/accountingcustomers.h"

#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/portalconnection.h"
#include "textprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

// Each case works on customers seeded afresh by SetUp, drives the register window through
// onRegister, then reads the result back from the server's rows and from the requests the client
// sent. The ids 96631 to 96637 are taken here and 96638 by the merging case, so a new seed row
// needs another id.
class AccountingCustomers : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the seeding uses the server.
        if (HasFatalFailure())
            return;
        // Five customers have status 'E' and one, 96636, has 'N'. The cases count on this: a
        // search for "Teszt" gives five rows, and the sixth only with the deleted ones included.
        // Only 96631 starts with a value in vevo_fkv_szam.
        serverSql(QStringLiteral(
            "insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_varos, vevo_fkv_szam, knyvcim_status) "
            "values (96631, 'Teszt Ügyfél Egy', 'Pécs', '311', 'E'), (96632, 'Teszt Ügyfél Kettő', 'Eger', null, "
            "'E'), (96633, 'Teszt Ügyfél Három', 'Vác', null, 'E'), (96634, 'Teszt Ügyfél Négy', 'Zalaegerszeg', "
            "null, 'E'), (96635, 'Teszt Ügyfél Öt', 'Sopron', null, 'E'), (96636, 'Teszt Ügyfél Törölt', 'Győr', "
            "null, 'N')"));
        // The account belongs to the working year and begins with 311, which is what lets the
        // editor case enter 311 as the beginning of an account.
        serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                                 "fkv_ervenyessegiev, fkv_folyoszamlas) values (96637, '3119', 'Teszt vevők', %1, "
                                 "'V')")
                      .arg(KMGlobals().workingYear));
        // Drops the requests recorded so far, so that a case finds only its own in searches() or
        // takeSent().
        takeSent();
    }
    // Runs the check while the register is open and closes the window afterwards. An ASSERT that
    // fails inside the check leaves only the check, and the one below leaves only this method, so
    // the case itself goes on after either.
    void onRegister(const std::function<void(Tfrm_Konyvelesi_Cimek_Karb *)> &check)
    {
        // The handler stands before the opener is called, since the window has to be answered by
        // the time that call returns.
        qiro::test::OnModal<Tfrm_Konyvelesi_Cimek_Karb> window([&](Tfrm_Konyvelesi_Cimek_Karb *w) {
            check(w);
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_KM_Konyvelesi_Cimek_Karb"), {},
                             QStringLiteral("accounting"));
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // The search documents sent since the last look.
    QList<QJsonObject> searches()
    {
        QList<QJsonObject> out;
        // Taking the requests empties the record, the other methods' requests included. A case
        // that also needs procedure calls must call takeSent() once itself and filter that list.
        for (const accountingtest::Sent &s : takeSent())
            if (s.method == u"accounting.get_booking_customers")
                out << s.params.at(0).toObject();
        return out;
    }
    // Reads one column of a customer straight from the server; a null comes back as "-".
    QString customer(const char *column, int id)
    {
        return serverValue(QStringLiteral("select nvl(%1, '-') from konyvelesi_cimek where knyvcim_id = %2")
                               .arg(QLatin1String(column))
                               .arg(id));
    }
};

TEST_F(AccountingCustomers, TheSearchSendsItsCriteriaAndDeletedCustomersNeedTheSwitch)
{
    onRegister([&](Tfrm_Konyvelesi_Cimek_Karb *w) {
        EXPECT_EQ(w->tv->RowCount(), 0);
        QTest::keyClicks(w->e_search_full_name, QStringLiteral("Teszt"));
        QTest::keyClicks(w->e_period_to, QStringLiteral("2030.06.30"));
        // The caption is cleared first, so the check after the click can pass only if this search
        // set it again.
        ConnectingWindow()->setWindowTitle(QString());
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The wait window stood over the search under its caption, and is gone.
        EXPECT_EQ(ConnectingWindow()->windowTitle(), GetLangText(1001434, QStringLiteral("Kérem várjon!")));
        EXPECT_FALSE(ConnectingWindow()->isVisible());
        // Nothing was posted for them: the period leaves none.
        EXPECT_EQ(w->tv->RowCount(), 0);
        // A search leaves the button disabled until a criterion changes; the later searches of
        // this case each follow such a change.
        EXPECT_FALSE(w->btn_search->isEnabled());
        // Selecting everything lets one Backspace empty the whole date, which takes the period out
        // of the next search.
        w->e_period_to->selectAll();
        QTest::keyClick(w->e_period_to, Qt::Key_Backspace);
        EXPECT_TRUE(w->btn_search->isEnabled());
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        EXPECT_EQ(w->tv->RowCount(), 5);
        EXPECT_FALSE(w->LocateBy(QStringLiteral("KNYVCIM_ID"), 96636));
        w->cbx_deleted_too->click();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("KNYVCIM_ID"), 96636));
        // A deleted customer is not open to a change; it is restored with its own values.
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        // The answer is queued before the key press, because the question is asked while the key
        // is being handled.
        dialogs.answerNext(mrOk);
        // On a deleted customer the Delete key restores: after the confirmation the status goes
        // from 'N' to 'E', and the row stays the current one.
        QTest::keyClick(w->tv, Qt::Key_Delete);
        EXPECT_EQ(customer("knyvcim_status", 96636), QStringLiteral("E"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("KNYVCIM_ID")).toInt(), 96636);
    });
    const QList<QJsonObject> docs = searches();
    // The documents stand in the order of the clicks: 0 with the period, 1 without it, 2 with the
    // deleted customers. More than three are accepted.
    ASSERT_GE(docs.size(), 3);
    // Only the end of the period was typed; the start sent with it is 2000.01.01.
    EXPECT_EQ(docs.at(0).value(QStringLiteral("from_date")).toString(), QStringLiteral("2000.01.01"));
    EXPECT_EQ(docs.at(0).value(QStringLiteral("to_date")).toString(), QStringLiteral("2030.06.30"));
    EXPECT_EQ(docs.at(0).value(QStringLiteral("pname")).toString(), QStringLiteral("Teszt"));
    EXPECT_EQ(docs.at(0).value(QStringLiteral("status")).toString(), QStringLiteral("E"));
    EXPECT_FALSE(docs.at(1).contains(QStringLiteral("from_date")));
    // A missing key and an empty text both read as an empty QString, so this holds for either way
    // of sending no status.
    EXPECT_EQ(docs.at(2).value(QStringLiteral("status")).toString(), QString());
    // The whole list is compared, so any other message during the case would fail here too.
    EXPECT_EQ(dialogs.messages(), QStringList({GetLangText(9001346, QStringLiteral("Visszaállítja a kijelölt tételt?"))}));
    EXPECT_EQ(customer("knyvcim_varos", 96636), QStringLiteral("Győr"));
}

TEST_F(AccountingCustomers, TheEditorChangesOnlyTheTypeAndLedgerAccountsAndChecksTheAccounts)
{
    onRegister([&](Tfrm_Konyvelesi_Cimek_Karb *w) {
        QTest::keyClicks(w->e_search_full_name, QStringLiteral("Teszt "));
        // Replaces the typed text with a full name that one seeded customer bears.
        w->e_search_full_name->setText(QStringLiteral("Teszt Ügyfél Egy"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("KNYVCIM_ID"), 96631));
        qiro::test::OnModal<Tfrm_Konyvelesi_Cimek_Karb_INSUPD> editor([&](Tfrm_Konyvelesi_Cimek_Karb_INSUPD *d) {
            auto *name = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("ebxNev")));
            auto *account = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("ebxSzallFkvszam")));
            EXPECT_TRUE(name->isReadOnly());
            EXPECT_FALSE(account->isReadOnly());
            account->setText(QStringLiteral("99Q"));
            // Calls the field's exit check directly; false means the account is refused. This is
            // the source of the single message expected at the end, as 311 and the OK button add
            // none.
            EXPECT_FALSE(d->LedgerAccountExit(QStringLiteral("ebxSzallFkvszam")));
            // The beginning of an account of the working year passes.
            account->setText(QStringLiteral("311"));
            EXPECT_TRUE(d->LedgerAccountExit(QStringLiteral("ebxSzallFkvszam")));
            auto *type = qobject_cast<QComboBox *>(d->Field(QStringLiteral("cmbxTipus")));
            // The type is found by its id, not its place in the list. An id not offered would give
            // index -1 and clear the choice, and the check of ugyftip_id below would fail.
            type->setCurrentIndex(type->findData(32003));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(editor.answered());
    });
    EXPECT_EQ(dialogs.messages(), QStringList({GetLangText(9001288, QStringLiteral("Nincs ilyen főkönyvi szám!"))}));
    EXPECT_EQ(customer("szall_fkv_szam", 96631), QStringLiteral("311"));
    EXPECT_EQ(customer("ugyftip_id", 96631), QStringLiteral("32003"));
    EXPECT_EQ(customer("knyvcim_nev", 96631), QStringLiteral("Teszt Ügyfél Egy"));
}

// "Eseménynapló" (Ctrl+E): the period and the list options, then the changes of the period,
// of the current customer or of all, with or without data entries, each with its clerk; a
// change made in the editor is logged under the accountant who made it.
TEST_F(AccountingCustomers, TheEventLogListsTheChangesOfThePeriodWithTheirClerk)
{
    qiro::test::TextPrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    // Declared after the printers, so it runs before they are destroyed and the backend never
    // points at a dead object.
    const auto restorePrinters = qScopeGuard([previousPrinters] { TPrinterBackend::Set(previousPrinters); });
    const QDate today = qiro::ClockToday();
    // The first row lies two years back, outside the current year the log offers as its period.
    // The other two are of today: an 'I' row for 96632 and a 'U' row for 96633 with status 'N'.
    serverSql(QStringLiteral("insert into konyv_cim_log (knyvcim_id, knyvcim_nev, knyvcim_varos, knyvcim_status, "
                             "muvelet, modify_date, k_ugyi_id) values "
                             "(96632, 'Teszt Ügyfél Kettő', 'Régi Eger', 'E', 'U', '%1', null), "
                             "(96632, 'Teszt Ügyfél Kettő', 'Új Eger', 'E', 'I', '%2', null), "
                             "(96633, 'Teszt Ügyfél Három', 'Vác', 'N', 'U', '%2', null)")
                  .arg(accountingtest::SqlDay(today.addYears(-2)), accountingtest::SqlDay(today)));
    const QString clerk = serverValue(QStringLiteral("select k_ugyi_nev from k_ugyintezok where login_name = 'kissa'"));
    ASSERT_FALSE(clerk.isEmpty());
    const QString inserted = GetLangText(9001401, QStringLiteral("Felvitel"));
    const QString updated = GetLangText(9001402, QStringLiteral("Módosítás"));
    const QString notLive = GetLangText(9001400, QStringLiteral("Nem élő"));
    // One pass of the log: the two options to set, the texts that must be printed and those that
    // must not.
    struct Run
    {
        bool noDataEntry, all;
        QStringList shown, hidden;
    };
    // The first pass lists the current customer 96631 alone, so only the editor's change shows.
    // The second lists all with data entries, and "Régi Eger" still stays out because of its date.
    // The third drops the 'I' row, so "Új Eger" goes while the 'U' row of "Vác" stays.
    const QList<Run> runs{
        {true, false, {QStringLiteral("Pécs"), updated, clerk}, {QStringLiteral("Új Eger"), QStringLiteral("Vác"), inserted}},
        {false, true, {QStringLiteral("Pécs"), QStringLiteral("Új Eger"), QStringLiteral("Vác"), inserted, notLive}, {QStringLiteral("Régi Eger")}},
        {true, true, {QStringLiteral("Pécs"), QStringLiteral("Vác")}, {QStringLiteral("Új Eger"), QStringLiteral("Régi Eger")}}};
    onRegister([&](Tfrm_Konyvelesi_Cimek_Karb *w) {
        EXPECT_FALSE(w->b_log->isHidden());
        QTest::keyClicks(w->e_search_full_name, QStringLiteral("Teszt"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("KNYVCIM_ID"), 96631));
        // The change is made before the log is opened, so that 96631 has a row of its own carrying
        // the clerk's name.
        qiro::test::OnModal<Tfrm_Konyvelesi_Cimek_Karb_INSUPD> editor([&](Tfrm_Konyvelesi_Cimek_Karb_INSUPD *d) {
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("ebxSzallFkvszam")))->setText(QStringLiteral("311"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(editor.answered());
        // Makes 96631 current again after the edit, since the first pass depends on the current
        // customer.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("KNYVCIM_ID"), 96631));
        for (const Run &run : runs) {
            QStringList printed;
            // One Ctrl+E leads through the period, the options and the print window in turn, so
            // all three handlers must be in place before the key.
            qiro::test::OnModal<TKMDateEditForm> period([&](TKMDateEditForm *f) {
                EXPECT_EQ(qiro::ToOptionalQDate(f->medFrom->Date()), QDate(today.year(), 1, 1));
                EXPECT_EQ(qiro::ToOptionalQDate(f->medTo->Date()), QDate(today.year(), 12, 31));
                QTest::mouseClick(f->btnOK, Qt::LeftButton);
            });
            qiro::test::OnModal<TLista_KezdoForm> options([&](TLista_KezdoForm *f) {
                EXPECT_FALSE(f->mind->isHidden());
                EXPECT_FALSE(f->ossz->isHidden());
                f->mind->setChecked(run.noDataEntry);
                f->ossz->setChecked(run.all);
                QTest::mouseClick(f->bbtnOK, Qt::LeftButton);
            });
            qiro::test::OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
                // Prepare() lays the report out so that its items can be read; the window is then
                // cancelled.
                p->report->Prepare();
                for (const qiro::report::TReportItem &i : p->report->Items())
                    printed << i.text;
                QTest::mouseClick(p->b_cancel, Qt::LeftButton);
            });
            QTest::keyClick(w->tv, Qt::Key_E, Qt::ControlModifier);
            ASSERT_TRUE(print.answered()) << period.answered() << options.answered()
                                          << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(printed.contains(GetLangText(9000605, QStringLiteral("Könyvelési ügyfelek eseménynaplója"))));
            // The list is searched for a whole item, not for part of one: a town must stand as a
            // printed text by itself.
            for (const QString &shown : run.shown)
                EXPECT_TRUE(printed.contains(shown)) << shown.toStdString() << " " << printed.join(u'|').toStdString();
            for (const QString &hidden : run.hidden)
                EXPECT_FALSE(printed.contains(hidden)) << hidden.toStdString();
        }
    });
    // The inner join leaves out log rows without a clerk, so this counts only the editor's change.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from konyv_cim_log l join k_ugyintezok u on u.k_ugyi_id = "
                                         "l.k_ugyi_id where l.knyvcim_id = 96631 and l.muvelet = 'U' and "
                                         "u.login_name = 'kissa'")),
              QStringLiteral("1"));
}

TEST_F(AccountingCustomers, MergingFiveCustomersAsksTwiceAndMergesFourIntoTheCurrentOne)
{
    // A ledger item on 96634, one of the customers merged away, shows whether the merge carries
    // the postings over.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, "
                             "dim9_knyvcim_id) values (96638, 'T', 100, 'K', 96634)"));
    onRegister([&](Tfrm_Konyvelesi_Cimek_Karb *w) {
        QTest::keyClicks(w->e_search_full_name, QStringLiteral("Teszt"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_EQ(w->tv->RowCount(), 5);
        w->tv->SelectAll();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("KNYVCIM_ID"), 96632));
        // Selected again after the move to 96632, so that all five rows are selected whatever the
        // move did to the selection, with 96632 as the one to keep.
        w->tv->SelectAll();
        dialogs.answerNext(mrOk);
        dialogs.answerNext(mrOk);
        w->ZBitBtn1Click();
        EXPECT_EQ(w->CurrentValue(QStringLiteral("KNYVCIM_ID")).toInt(), 96632);
    });
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("Teszt Ügyfél Kettő")));
    // The spaces make sure that the number stands alone and is not part of a longer one.
    EXPECT_TRUE(dialogs.messages().at(1).contains(QStringLiteral(" 5 ")));
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("KONYVELESI_CIMEK_OSSZEV"));
    // Five selected customers less the one kept make four calls, each naming 96632 as pknyvcim_id.
    ASSERT_EQ(calls.size(), 4);
    for (const QJsonObject &call : calls)
        EXPECT_EQ(call.value(QStringLiteral("pknyvcim_id")).toVariant().toInt(), 96632);
    EXPECT_EQ(customer("knyvcim_status", 96634), QStringLiteral("N"));
    EXPECT_EQ(serverValue(QStringLiteral("select dim9_knyvcim_id from fkv_forgalom where kont_id = 96638")),
              QStringLiteral("96632"));
}

TEST_F(AccountingCustomers, ThePickerSearchesByTheIdAloneAndFillsTheRecord)
{
    AccountingPartnerRecord partner;
    partner.knyvcim_id = 96633;
    // The name belongs to 96631 while the id is that of 96633, so the single row found shows that
    // the id decides.
    partner.name = QStringLiteral("Teszt Ügyfél Egy");
    qiro::test::OnModal<Tfrm_Konyvelesi_Cimek_Karb> window([](Tfrm_Konyvelesi_Cimek_Karb *w) {
        EXPECT_EQ(w->tv->RowCount(), 1);
        // Esc does nothing in choose mode.
        QTest::keyClick(w->tv, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    ASSERT_TRUE(TAccountingServices::SelectAccountingPartner(nullptr, partner));
    EXPECT_TRUE(window.answered());
    EXPECT_EQ(partner.knyvcim_id, 96633);
    // The chosen row overwrites the name passed in: "Teszt Ügyfél Egy" becomes "Teszt Ügyfél
    // Három".
    EXPECT_EQ(partner.name, QStringLiteral("Teszt Ügyfél Három"));
    EXPECT_EQ(partner.city, QStringLiteral("Vác"));
    const QList<QJsonObject> docs = searches();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs.first().value(QStringLiteral("pid")).toVariant().toInt(), 96633);
    EXPECT_FALSE(docs.first().contains(QStringLiteral("guid")));

    // Without an id the picker searches by the name, and finds the five customers that are not
    // deleted.
    AccountingPartnerRecord kept;
    kept.name = QStringLiteral("Teszt Ügyfél");
    qiro::test::OnModal<Tfrm_Konyvelesi_Cimek_Karb> cancel([](Tfrm_Konyvelesi_Cimek_Karb *w) {
        EXPECT_EQ(w->tv->RowCount(), 5);
        QTest::mouseClick(w->btnMegsem, Qt::LeftButton);
    });
    EXPECT_FALSE(TAccountingServices::SelectAccountingPartner(nullptr, kept));
    // Cancelling returns false and leaves the record without an id.
    EXPECT_EQ(kept.knyvcim_id, 0);
}

} // namespace
