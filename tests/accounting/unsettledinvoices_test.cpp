// The unsettled incoming invoices against the reference server: which invoices of a VAT
// range count as not settled in full as of the last settlement date (a cent of rounding
// does not), their figures, the refusals of a search without dates, the menu's one
// modeless window with its posting, and the VAT list's modal call for its period.

#include "accountingsession.h"
#include "qtwait.h"

#include "accounting/common/accountingservices.h"
#include "accounting/ledger/kiegyenlitettlen.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QMap>
#include <QScopeGuard>

namespace {

using accountingtest::SqlDay;

// Seeds invoices into a month three years back, searches them through the real window and compares
// the rows it lists. invoice() writes the document head, its ledger lines and any payments;
// typeDate() fills the filter by keyboard; rowsOf() turns the window's query into a map that the
// tests compare. The window is reached in three ways, as a local object, through the menu and as a
// modal call, and TkiegyenlitettlenForm::Instance() tells whether one is still alive.
class UnsettledInvoices : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        // A month long past, which the demo's own invoices do not reach.
        const QDate today = qiro::ClockToday();
        // On 20 May 2031 this gives 1 May 2028, and last becomes 31 May 2028. Going one month on
        // and one day back finds the month's end whatever its length.
        first = QDate(today.year() - 3, today.month(), 1);
        last = first.addMonths(1).addDays(-1);
    }
    void TearDown() override
    {
        // A test that stopped early may leave the modeless window behind. It has to go before the
        // session it works on is closed, and before the next test asks for the instance.
        if (TkiegyenlitettlenForm *w = TkiegyenlitettlenForm::Instance())
            delete w;
        AccountingSession::TearDown();
    }

    // An invoice with its supplier line (credit, or debit for a credit note), its VAT line
    // and, for each payment, a debit line linked to it on that day.
    struct Payment
    {
        double amount;
        QDate day;
    };
    // The one date serves as VAT, fulfilment and issue date and as the posting date of both ledger
    // lines. Direction B is an incoming invoice, K an outgoing one. Payments are linked as the
    // debit side against the supplier line as the credit side, so they fit only an invoice whose
    // side is K.
    void invoice(const QString &id, const QString &direction, const QDate &vatDay, double gross, double vat,
                 double advance = 0, const QList<Payment> &payments = {}, const char *side = "K")
    {
        serverSql(QStringLiteral("insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                                 "knyvcim_id, t_szlafej_afadat, t_szlafej_teljdat, t_szlafej_keltdat, "
                                 "t_szlafej_bizszama, betudott_eloleg) values ('%1', '001', '%2', 1, '%3', '%3', '%3', "
                                 "'N-%1', %4)")
                      .arg(id, direction, SqlDay(vatDay), QString::number(advance)));
        // Kept in a variable because m_line moves on with the VAT line and the payments, and each
        // payment must still name the supplier line.
        const int line = ++m_line;
        // Three fixed decimals carry an amount such as 1000.005 to the server; the default number
        // format has six significant digits and would lose the last one. The code SS marks the
        // supplier line, SSA the VAT line below.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, "
                                 "dim2_kont_datum, dim12_k_jogc_id, t_szlafej_id) values (%1, '%2', %3, 'K', '%4', "
                                 "(select k_jogc_id from fix_jogcimek where kod = 'SS'), '%5')")
                      .arg(line)
                      .arg(QLatin1String(side), QString::number(gross, 'f', 3), SqlDay(vatDay), id));
        // The tax base is gross less VAT: 2540 and 540 give 2000. This line is a debit whichever
        // side the supplier line is on.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_afaalap, kont_status, "
                                 "dim2_kont_datum, dim12_k_jogc_id, t_szlafej_id) values (%1, 'T', %2, %3, 'K', '%4', "
                                 "(select k_jogc_id from fix_jogcimek where kod = 'SSA'), '%5')")
                      .arg(++m_line)
                      .arg(vat)
                      .arg(gross - vat)
                      .arg(SqlDay(vatDay), id));
        for (const Payment &p : payments) {
            const int pay = ++m_line;
            // The payment is a ledger line of its own without an invoice id; only the settlement
            // row below ties it to the invoice. Its posting date is what the settlement date is
            // measured against.
            serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, "
                                     "dim2_kont_datum) values (%1, 'T', %2, 'K', '%3')")
                          .arg(pay)
                          .arg(p.amount, 0, 'f', 3)
                          .arg(SqlDay(p.day)));
            // The payment's line number doubles as the settlement's key, which keeps the keys
            // unique without a second counter.
            serverSql(QStringLiteral("insert into fkv_kiegyenlites (kapcsolo_id, kont_id_tartozik, kont_id_kovetel, "
                                     "kapcsolo_osszeg, kapcsolo_status) values (%1, %2, %3, %4, 'E')")
                          .arg(pay)
                          .arg(pay)
                          .arg(line)
                          .arg(p.amount, 0, 'f', 3));
        }
    }

    static void typeDate(TZDateEdit *edit, const QDate &value)
    {
        edit->setFocus();
        // Selecting the old text lets the new digits replace it, so a field can be filled several
        // times in one test.
        edit->selectAll();
        // Digits only, as 20280501; the edit puts in the separators itself.
        QTest::keyClicks(edit, value.toString(QStringLiteral("yyyyMMdd")));
        // Checks that the control took the typed text as this date. A failure ends only this
        // helper, not the calling test.
        ASSERT_EQ(qiro::ToOptionalQDate(edit->Date()), value) << edit->text().toStdString();
    }

    // The listed rows of this case's invoices: id -> field -> text.
    static QMap<QString, QMap<QString, QString>> rowsOf(TkiegyenlitettlenForm &w)
    {
        QMap<QString, QMap<QString, QString>> out;
        TZRpcClientDBQuery *q = w.qryBizonylatok();
        // A window that has not searched yet gives an empty map.
        if (!q->Active())
            return out;
        // The walk moves the window's own cursor; First() at the end puts it on the first row
        // again.
        for (q->First(); !q->Eof(); q->Next()) {
            const QString id = q->FieldByName(QStringLiteral("T_SZLAFEJ_ID"))->AsString();
            // Two groups of ids pass: the seeded 001.U ones and the demo invoices whose number
            // starts with S3458 at whatever site. Other rows the server may hold are ignored.
            if (!id.startsWith(QLatin1String("001.U")) && !id.contains(QLatin1String(".S3458")))
                continue;
            // The map is sorted by invoice id, so keys() has a fixed order whatever the order of
            // the list.
            for (const char *f : {"KIEGY", "KONT_OSSZEG", "KONT_AFAALAP", "AFA", "ELOLEGGEL", "T_SZLAFEJ_AFADAT"})
                out[id][QLatin1String(f)] = q->FieldByName(QLatin1String(f))->AsString();
        }
        q->First();
        return out;
    }

    QDate first, last;
    // Last ledger line number given out; the first invoice of a test gets 963501 for its supplier
    // line and 963502 for its VAT line.
    int m_line = 963500;
};

TEST_F(UnsettledInvoices, ListsWhatIsNotSettledInFullAsOfTheLastSettlementDate)
{
    // The same number of days that the VAT list's modal call adds to the end of its period.
    const QDate vdat = last.addDays(TkiegyenlitettlenForm::kSettlementDays);
    invoice(QStringLiteral("001.U1"), QStringLiteral("B"), first.addDays(2), 2540, 540, 500);
    // Paid in full a day before the month ends, well inside the settlement date, so it must not be
    // listed.
    invoice(QStringLiteral("001.U2"), QStringLiteral("B"), first.addDays(3), 5000, 1000, 0,
            {{5000, last.addDays(-1)}});
    // Paid in full before the settlement date only in part: the later payment does not count.
    invoice(QStringLiteral("001.U3"), QStringLiteral("B"), first.addDays(4), 8000, 1600, 0,
            {{3000, last}, {5000, vdat.addDays(1)}});
    // 1000 paid of 1000.005: within a cent, settled.
    invoice(QStringLiteral("001.U4"), QStringLiteral("B"), first.addDays(5), 1000.005, 200, 0, {{1000, first.addDays(6)}});
    // An outgoing invoice, and an incoming one outside the range.
    invoice(QStringLiteral("001.U5"), QStringLiteral("K"), first.addDays(5), 3000, 600);
    // One day past the end of the range, which checks the upper bound at its edge.
    invoice(QStringLiteral("001.U6"), QStringLiteral("B"), last.addDays(1), 3000, 600);
    // A credit note: its supplier line is a debit, its figures negated.
    invoice(QStringLiteral("001.U7"), QStringLiteral("B"), first.addDays(7), 1270, 270, 0, {}, "T");

    TkiegyenlitettlenForm w;
    w.show();
    // Without dates, and with a reversed range, nothing is searched.
    QTest::mouseClick(w.btnKereses, Qt::LeftButton);
    // value(0) gives an empty text when no message came, so a missing refusal fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Adja meg az áfa dátumok időszakát és az utolsó kiegyenlítés dátumát!"));
    EXPECT_FALSE(w.qryBizonylatok()->Active());
    // The two ends are typed the wrong way round while the settlement date is valid, so only the
    // order of the range can cause the refusal.
    typeDate(w.dattol, last);
    typeDate(w.datig, first);
    typeDate(w.vdat, vdat);
    QTest::mouseClick(w.btnKereses, Qt::LeftButton);
    // The messages are not cleared between the searches, hence index 1 for the second refusal.
    EXPECT_EQ(dialogs.messages().value(1), QStringLiteral("Az időszak kezdete nem lehet későbbi a végénél!"));
    EXPECT_FALSE(w.qryBizonylatok()->Active());

    typeDate(w.dattol, first);
    typeDate(w.datig, last);
    QTest::mouseClick(w.btnKereses, Qt::LeftButton);
    ASSERT_TRUE(w.qryBizonylatok()->Active());
    const auto rows = rowsOf(w);
    // U2 and U4 are settled, U5 is outgoing and U6 lies outside the range.
    EXPECT_EQ(rows.keys(), (QStringList{QStringLiteral("001.U1"), QStringLiteral("001.U3"), QStringLiteral("001.U7")}));
    // A missing row or field reads as 0 here, so the zero expected for KIEGY means something only
    // together with the key comparison above.
    const auto number = [&](const QString &id, const char *f) { return rows.value(id).value(QLatin1String(f)).toDouble(); };
    EXPECT_DOUBLE_EQ(number(QStringLiteral("001.U1"), "KONT_OSSZEG"), 2540);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("001.U1"), "AFA"), 540);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("001.U1"), "KONT_AFAALAP"), 2000);
    // The gross of 2540 plus the advance of 500 stored on the invoice head.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("001.U1"), "ELOLEGGEL"), 3040);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("001.U1"), "KIEGY"), 0);
    // Payments are shown as negative amounts. Only the 3000 counts; the 5000 was paid one day
    // after the settlement date.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("001.U3"), "KIEGY"), -3000);
    // Only the start is compared, since the field's text may go on with a time of day.
    EXPECT_TRUE(rows.value(QStringLiteral("001.U3")).value(QStringLiteral("T_SZLAFEJ_AFADAT")).startsWith(
        first.addDays(4).toString(Qt::ISODate)));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("001.U7"), "KONT_OSSZEG"), -1270);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("001.U7"), "AFA"), -270);

    // With the settlement date after the second payment the part-paid invoice is settled.
    typeDate(w.vdat, vdat.addDays(1));
    QTest::mouseClick(w.btnKereses, Qt::LeftButton);
    // The second payment now falls on the settlement date itself and counts: 3000 and 5000 make up
    // the full 8000, so U3 drops out.
    EXPECT_EQ(rowsOf(w).keys(), (QStringList{QStringLiteral("001.U1"), QStringLiteral("001.U7")}));
}

TEST_F(UnsettledInvoices, TheMenuOpensOneModelessWindowWhoseRowOpensItsPosting)
{
    invoice(QStringLiteral("001.U8"), QStringLiteral("B"), first.addDays(1), 1270, 270);
    QList<TPostingWindowRequest> opened;
    const auto previousSlot = TAccountingServices::ShowPostingSlot();
    // Stands in for the posting window and records the request. It refers to the local list, so it
    // must not stay installed beyond this test.
    TAccountingServices::ShowPostingSlot() = [&](TPostingWindowRequest &r) {
        opened << r;
        return true;
    };
    // Runs on an early return from a failed assertion as well, so the previous slot is always put
    // back.
    const auto restore = qScopeGuard([&] { TAccountingServices::ShowPostingSlot() = previousSlot; });
    TMenuCommand command;
    command.calls.append(
        TMenuCall{QStringLiteral("Open_kiegyenlitettlen"), {}, QString(), QStringLiteral("Open_kiegyenlitettlen")});
    ASSERT_TRUE(TModuleOpeners::Run(nullptr, command));
    TkiegyenlitettlenForm *w = TkiegyenlitettlenForm::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->isVisible());
    // An empty date field still shows its separators; with blanks and dots removed nothing may be
    // left, which means no date is filled in beforehand.
    EXPECT_TRUE(w->dattol->text().trimmed().remove(u'.').isEmpty()) << w->dattol->text().toStdString();
    TModuleOpeners::Run(nullptr, command);
    // The second run of the command finds the open window and creates no other.
    EXPECT_EQ(TkiegyenlitettlenForm::Instance(), w);

    typeDate(w->dattol, first);
    typeDate(w->datig, last);
    typeDate(w->vdat, last);
    QTest::mouseClick(w->btnKereses, Qt::LeftButton);
    ASSERT_EQ(rowsOf(*w).keys(), QStringList{QStringLiteral("001.U8")});
    // Setting the focused row moves the query's cursor along, so the record can be read after each
    // step. The loop stops on U8, which the posting button then takes as its invoice.
    for (int r = 0; r < w->tv->RowCount(); ++r) {
        w->tv->SetFocusedRowIndex(r);
        if (w->qryBizonylatok()->FieldByName(QStringLiteral("T_SZLAFEJ_ID"))->AsString() == u"001.U8")
            break;
    }
    // Drops the traffic of the first search, so the query counted below can only come from after
    // the button was clicked.
    takeSent();
    QTest::mouseClick(w->btnKontir, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).kind, QStringLiteral("S"));
    EXPECT_EQ(opened.at(0).key, QStringLiteral("001.U8"));
    // Back from the posting the list is searched again.
    EXPECT_GE(countOf(takeSent(), QStringLiteral("db.execute_query")), 1);

    QTest::mouseClick(w->btnKilepes, Qt::LeftButton);
    // Closing frees the window later through the event loop, so the test has to wait for the
    // instance to vanish.
    QIRO_WAIT_TRUE(TkiegyenlitettlenForm::Instance() == nullptr, 5000);
}

TEST_F(UnsettledInvoices, TheVatListOpensItsPeriodModallyWithTheSettlementDateTwentyDaysOn)
{
    // March is fixed, so the expected date does not vary with the month the test runs in: 31 March
    // plus 20 days is 20 April.
    const QDate march(first.year(), 3, 1), marchEnd(first.year(), 3, 31);
    invoice(QStringLiteral("001.U9"), QStringLiteral("B"), march.addDays(9), 2540, 540);
    QDate settlement;
    bool locked = false, modal = false;
    QStringList listed;
    // Everything is read inside the handler, because the window no longer exists once the call has
    // returned. The list is already filled there without a click on the search button.
    qiro::test::OnModal<TkiegyenlitettlenForm> shown([&](TkiegyenlitettlenForm *f) {
        settlement = qiro::ToOptionalQDate(f->vdat->Date());
        // With the filter panel disabled the period given by the caller cannot be changed.
        locked = !f->pnlFilter->isEnabled();
        modal = f->isModal();
        listed = rowsOf(*f).keys();
        // Ends the modal call; until then Call() below does not return.
        f->btnKilepes->click();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowUnsettledInvoicesForVatPeriod"), {march, marchEnd},
                                     QStringLiteral("accounting")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(settlement, QDate(first.year(), 4, 20));
    EXPECT_TRUE(locked);
    EXPECT_TRUE(modal);
    EXPECT_EQ(listed, QStringList{QStringLiteral("001.U9")});
    // The modal use frees the window.
    EXPECT_EQ(TkiegyenlitettlenForm::Instance(), nullptr);
    // A call without its period opens nothing.
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowUnsettledInvoicesForVatPeriod"), {},
                                      QStringLiteral("accounting")));
}

TEST_F(UnsettledInvoices, TheDemoMonthShowsItsOpenAndPartPaidSupplierInvoices)
{
    // The month is taken from the demo invoice itself, since its date is not fixed in the test.
    // The first ten characters are the ISO date without a time.
    const QDate day = QDate::fromString(
        serverValue(QStringLiteral("select substr(t_szlafej_afadat, 1, 10) from talca_szamla_fej where t_szlafej_id = "
                                   "'001.S34581'")),
        Qt::ISODate);
    ASSERT_TRUE(day.isValid());
    QStringList listed;
    QString paid;
    qiro::test::OnModal<TkiegyenlitettlenForm> shown([&](TkiegyenlitettlenForm *f) {
        const auto rows = rowsOf(*f);
        listed = rows.keys();
        paid = rows.value(QStringLiteral("002.S34582")).value(QStringLiteral("KIEGY"));
        f->btnKilepes->click();
    });
    // Calls the function directly instead of by its opener name, for the whole month of that
    // invoice.
    ShowUnsettledInvoicesForVatPeriod(nullptr, QDate(day.year(), day.month(), 1),
                                      QDate(day.year(), day.month(), 1).addMonths(1).addDays(-1));
    ASSERT_TRUE(shown.answered());
    // The two invoices belong to sites 001 and 002, so the list is not limited to one site.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("001.S34581"), QStringLiteral("002.S34582")}));
    // The part paid so far, negative like the other payment figures.
    EXPECT_DOUBLE_EQ(paid.toDouble(), -150000);
}

} // namespace
