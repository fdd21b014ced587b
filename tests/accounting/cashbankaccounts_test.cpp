// The cash desk and bank account registers of accounting as the demo accountant, on rows
// the cases seed themselves (ids 966..): the ledger account check of any year, the print
// type a cash desk needs, the view by Enter, deleting a cash desk with its own values, and
// a bank account's full number in three groups.

#include "accountingsession.h"

#include "accounting/masterdata/cashbankaccounts.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "textprinters.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QCheckBox>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Each case starts with the two rows SetUp inserts: cash desk 96641 and bank account 96642. A
// register is opened through its module opener and driven from inside a modal handler, so the
// checks run while the opener call is still waiting. What the case caused is compared afterwards
// in three places: the messages shown, the procedure calls sent to the server and the values left
// in the tables.
class CashBankAccounts : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would still run on a session that did not come up.
        if (HasFatalFailure())
            return;
        // Print type 7 is chosen to be refused on OK, while the prefix and the memo are there to
        // be compared later: the prefix in the dialogs, the memo after the deletion.
        serverSql(QStringLiteral(
            "insert into k_ptar (k_ptar_id, k_ptar_nev, ptar_telephely, k_ptar_fkvszam, print_typ, prefix, memo) values "
            "(96641, 'Teszt pénztár', '001', '381', 7, 'PT1', 'régi megjegyzés')"));
        // The full number is stored as one text of three groups of eight digits joined by hyphens,
        // which the dialog has to split.
        serverSql(QStringLiteral(
            "insert into k_bank (k_bank_id, k_bank_nev, k_bank_vezeto, k_bank_fkvszam, k_bank_teljes_szam) values "
            "(96642, 'Teszt bankszámla', 'Teszt Bank', '384', '12345678-87654321-11112222')"));
        // Drops what was sent so far, so that a case counts only the calls it causes itself.
        takeSent();
    }
    // The handler has to exist before the opener is called, because the call returns only once the
    // modal window has closed. A failed ASSERT inside check leaves only check, so the window is
    // still closed and the case cannot hang.
    template <class W> void onRegister(const char *opener, const std::function<void(W *)> &check)
    {
        qiro::test::OnModal<W> window([&](W *w) {
            check(w);
            w->close();
        });
        TModuleOpeners::Call(nullptr, QString::fromLatin1(opener), {}, QStringLiteral("accounting"));
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // Gives null when the field is missing or is not a line edit. Callers use the result at once,
    // so the name must be that of a line edit in the dialog.
    static QLineEdit *edit(TMasterEditDialog *d, const char *name)
    {
        return qobject_cast<QLineEdit *>(d->Field(QString::fromLatin1(name)));
    }
};

// Enter, Ctrl+Enter and Delete are pressed in turn on the same row, and the messages are compared
// only after the register has closed.
TEST_F(CashBankAccounts, ACashDeskNeedsAnAccountBeginningAndAPrintTypeAndIsDeletedWithItsOwnValues)
{
    onRegister<Tfrm_Penztar_Karb>("Open_KM_Penztar_Karb", [&](Tfrm_Penztar_Karb *w) {
        // Makes the seeded desk the current row, on which the key presses below act.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_PTAR_ID"), 96641));
        // The view leaves the prefix blank although the row holds PT1; the modify dialog further
        // down shows it.
        qiro::test::OnModal<Tfrm_Penztar_Karb_INSUPD> view([&](Tfrm_Penztar_Karb_INSUPD *d) {
            EXPECT_EQ(edit(d, "ebxPtar_nev")->text(), QStringLiteral("Teszt pénztár"));
            EXPECT_TRUE(edit(d, "prefix")->text().isEmpty());
            d->reject();
        });
        QTest::keyClick(w->tv, Qt::Key_Return);
        ASSERT_TRUE(view.answered());
        qiro::test::OnModal<Tfrm_Penztar_Karb_INSUPD> modify([&](Tfrm_Penztar_Karb_INSUPD *d) {
            EXPECT_EQ(edit(d, "prefix")->text(), QStringLiteral("PT1"));
            EXPECT_TRUE(edit(d, "ebxPtar_nev")->isReadOnly());
            // No account begins with 9Q, so this OK brings the first expected message. The dialog
            // stays open after a refusal, which lets the same handler try again.
            edit(d, "ebxPtar_fkvszam")->setText(QStringLiteral("9Q"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // A single digit begins some live account.
            edit(d, "ebxPtar_fkvszam")->setText(QStringLiteral("3"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // print type 7 is none of the three
            EXPECT_TRUE(d->isVisible());
            d->reject();
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(modify.answered());
        // The answer is queued before the key press, as the question is asked and answered within
        // it.
        dialogs.answerNext(mrOk);
        QTest::keyClick(w->tv, Qt::Key_Delete);
    });
    // Comparing the whole list proves the order of the checks, account before print type, and that
    // nothing else was shown.
    EXPECT_EQ(dialogs.messages(),
              QStringList({GetLangText(9001288, QStringLiteral("Nincs ilyen főkönyvi szám!")),
                           GetLangText(9002671, QStringLiteral("A pénztár nyomtatási típusa nincs megadva!")),
                           GetLangText(9001345, QStringLiteral("Biztosan töröltté teszi a kijelölt tételt?"))}));
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("K_PTAR_UPD"));
    // The deletion goes through the update procedure with status N and without a memo parameter,
    // and the memo on the server must survive that.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().value(QStringLiteral("pstatus")).toString(), QStringLiteral("N"));
    EXPECT_FALSE(calls.first().contains(QStringLiteral("pmemo")));
    EXPECT_EQ(serverValue(QStringLiteral("select status || '/' || memo from k_ptar where k_ptar_id = 96641")),
              QStringLiteral("N/régi megjegyzés"));
}

TEST_F(CashBankAccounts, ABankAccountShowsItsNumberInGroupsAndTakesOnlyAnExistingAccount)
{
    onRegister<Tfrm_Bank_Karb>("Open_KM_Bank_Karb", [&](Tfrm_Bank_Karb *w) {
        // This register offers no deletion: the button is hidden, and the Delete key pressed below
        // must have no effect. The single message and the status E checked at the end confirm it.
        EXPECT_FALSE(w->b_del_rec->isVisible());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_BANK_ID"), 96642));
        QTest::keyClick(w->tv, Qt::Key_Delete);
        qiro::test::OnModal<Tfrm_Bank_Karb_INSUPD> modify([&](Tfrm_Bank_Karb_INSUPD *d) {
            EXPECT_EQ(edit(d, "ebxTeljes_szam1")->text(), QStringLiteral("12345678"));
            EXPECT_EQ(edit(d, "ebxTeljes_szam2")->text(), QStringLiteral("87654321"));
            EXPECT_EQ(edit(d, "ebxTeljes_szam3")->text(), QStringLiteral("11112222"));
            EXPECT_FALSE(edit(d, "ebxTeljes_szam2")->isEnabled());
            edit(d, "ebxBank_fkvszam")->setText(QStringLiteral("Q1"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // 3811 is accepted, so this OK closes the dialog and no reject is needed.
            edit(d, "ebxBank_fkvszam")->setText(QStringLiteral("3811"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        ASSERT_TRUE(modify.answered());
    });
    EXPECT_EQ(dialogs.messages(), QStringList({GetLangText(9001244, QStringLiteral("Nincs ilyen főkönyvi szám!"))}));
    // Status and account are read together: the account went from 384 to 3811 and the status
    // stayed E.
    EXPECT_EQ(serverValue(QStringLiteral("select status || '/' || k_bank_fkvszam from k_bank where k_bank_id = 96642")),
              QStringLiteral("E/3811"));
}

// Deleting a cash desk writes its change-log entry, which the event log (Ctrl+E) of the
// current row shows; the bank accounts' list prints the active accounts in full.
TEST_F(CashBankAccounts, TheEventLogShowsADeletedCashDeskAndTheListTheBankAccounts)
{
    // Declared before the guard so that it is destroyed after it: the previous backend is back in
    // place before this object goes. The guard also runs when an ASSERT leaves the case early.
    qiro::test::TextPrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    const auto restorePrinters = qScopeGuard([previousPrinters] { TPrinterBackend::Set(previousPrinters); });
    // Makes a handler that collects the texts of the prepared report and then cancels the print
    // dialog. It keeps a reference to the list, so the list must outlive the handler.
    auto capture = [](QStringList &printed) {
        return [&printed](Tfrm_choose_printer *p) {
            p->report->Prepare();
            for (const qiro::report::TReportItem &i : p->report->Items())
                printed << i.text;
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        };
    };
    QStringList logged;
    onRegister<Tfrm_Penztar_Karb>("Open_KM_Penztar_Karb", [&](Tfrm_Penztar_Karb *w) {
        EXPECT_FALSE(w->b_log->isHidden());
        // With deleted desks shown as well, the row can still be located after the deletion below.
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_PTAR_ID"), 96641));
        dialogs.answerNext(mrOk);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_PTAR_ID"), 96641));
        // Ctrl+E leads through a period form and an options form to the print dialog. All three
        // handlers must be in place before the key press, since the whole chain runs inside it.
        qiro::test::OnModal<TKMDateEditForm> period([](TKMDateEditForm *f) { QTest::mouseClick(f->btnOK, Qt::LeftButton); });
        qiro::test::OnModal<TLista_KezdoForm> options([](TLista_KezdoForm *f) { QTest::mouseClick(f->bbtnOK, Qt::LeftButton); });
        qiro::test::OnModal<Tfrm_choose_printer> print(capture(logged));
        QTest::keyClick(w->tv, Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(print.answered()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_TRUE(logged.contains(GetLangText(9000697, QStringLiteral("Pénztárhelyek eseménynaplója"))));
    EXPECT_TRUE(logged.contains(QStringLiteral("Teszt pénztár"))) << logged.join(u'|').toStdString();
    EXPECT_TRUE(logged.contains(GetLangText(9001400, QStringLiteral("Nem élő"))));
    // Only the current desk's entries: not the demo's desks.
    EXPECT_FALSE(logged.contains(QStringLiteral("Házipénztár Budapest")));

    QStringList listed;
    onRegister<Tfrm_Bank_Karb>("Open_KM_Bank_Karb", [&](Tfrm_Bank_Karb *w) {
        // Only the print dialog is handled here, as the list needs no period or options first.
        qiro::test::OnModal<Tfrm_choose_printer> print(capture(listed));
        QTest::mouseClick(w->b_list, Qt::LeftButton);
        ASSERT_TRUE(print.answered());
    });
    EXPECT_TRUE(listed.contains(GetLangText(9001434, QStringLiteral("Bankszámlák listája"))));
    EXPECT_TRUE(listed.contains(QStringLiteral("12345678-87654321-11112222"))) << listed.join(u'|').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Teszt Bank")));
}

// The site prefix shows in the cash desk dialog only where the locality's language has a
// prefix mode, filled from the desk's site; it is not stored.
TEST_F(CashBankAccounts, TheSitePrefixShowsWhereTheLanguageHasAPrefixMode)
{
    // Site 001 is the site of the seeded desk, so B17 is the prefix its dialog should pick up.
    serverSql(QStringLiteral("update k_telephely set prefix_code = 'B17' where telephely = '001'"));
    // The register and the dialog are opened anew in each pass, after the language row has been
    // changed.
    for (bool prefixMode : {false, true}) {
        SCOPED_TRACE(prefixMode ? "prefix mode" : "no prefix mode");
        serverSql(QStringLiteral("update language set prefix_mode = %1 where iso_country_code = def_locality()")
                      .arg(prefixMode ? QStringLiteral("'y'") : QStringLiteral("null")));
        onRegister<Tfrm_Penztar_Karb>("Open_KM_Penztar_Karb", [&](Tfrm_Penztar_Karb *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("K_PTAR_ID"), 96641));
            qiro::test::OnModal<Tfrm_Penztar_Karb_INSUPD> modify([&](Tfrm_Penztar_Karb_INSUPD *d) {
                // Without the mode the field is hidden and empty; with it the field is shown and
                // holds B17. It is read-only in both.
                EXPECT_EQ(d->prexif_telep->isHidden(), !prefixMode);
                EXPECT_EQ(d->prexif_telep->text(), prefixMode ? QStringLiteral("B17") : QString());
                EXPECT_TRUE(d->prexif_telep->isReadOnly());
                d->reject();
            });
            QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
            ASSERT_TRUE(modify.answered());
        });
    }
}

} // namespace
