// The header change of a written invoice against the reference server: a type 15
// invoice opened from the header search's Modify with its bank and first memo line
// editable, the intermediary's two lines written back as four, an emptied bank sent as
// null and the VAT date kept; a euro deposit invoice read-only but for its memo and
// deposit booking title, both gross values shown; a deposit whose first item has a
// title never offers one.

#include "chooserfixture.h"

#include "base/numbertext.h"
#include "controls/zgrid.h"
#include "invoicing/other/invheadmod.h"
#include "invoicing/search/billheadersearch.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace choosertest;

namespace {

// Drives the header change window as a user would and then reads the stored invoice back from the
// server. seed writes an invoice row straight into the database, the test logs in, and an OnModal
// handler fills in and closes the window while the call that opened it is still waiting. The
// handler therefore has to exist before the click or the ShowInvoiceHeaderChange call, and what it
// saw is checked once that call has returned.
class InvoiceHeaderChangeTest : public ChooserSessionTest
{
protected:
    // An invoice of Dunakanyar Flotta Kft. dated 1 December 2026, VAT date 3 December.
    void seed(int id, int type, int currency, double gross, const QString &extra = QString())
    {
        // The id is used three times: as key, as serial and in the filing number, where a
        // four-digit id completes the six digits, so 9961 becomes KSZ-2026/009961. The rate is 1
        // for currency 1 and 400 otherwise, and inv_value is the gross times that rate: 500 in
        // currency 2 is stored as 200000, while curr_netto, to_pay and gross_value keep 500. VAT
        // is zero, so net and gross agree.
        serverSql(QStringLiteral(
                      "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                      "create_date, perform_date, vat_date, deadline_date, currency_id, rate, inv_year, "
                      "inv_serial, site_id, inv_value, tax_value, curr_netto, curr_vat, to_pay, "
                      "gross_value, paytype_id, bank_id, memo1, order_no, delegat) values (%1, %2, 'KSZ', "
                      "%7, 'KSZ-2026/00%1', '2026-12-01 00:00:00', '2026-12-01 00:00:00', "
                      "'2026-12-03 00:00:00', '2026-12-09 00:00:00', %3, %4, 2026, %1, 1, %5, 0, %6, 0, "
                      "%6, %6, 2, 1, 'Első sor', 'RS-1', 'Kiss Pál' || char(10) || 'ABC-123')")
                      .arg(id)
                      .arg(type)
                      .arg(currency)
                      .arg(currency == 1 ? 1 : 400)
                      .arg(gross * (currency == 1 ? 1 : 400))
                      .arg(gross)
                      .arg(dunakanyarId()));
        // Runs after the invoice row exists, so the statement can update that invoice or hang
        // items on it.
        if (!extra.isEmpty())
            serverSql(extra);
    }
};

} // namespace

TEST_F(InvoiceHeaderChangeTest, ATypeFifteenInvoiceChangesItsBankMemoAndIntermediary)
{
    // Currency 1 means rate 1, so 254000 is both the invoice's own value and its home value, and a
    // single gross field is expected in the window.
    seed(9961, 15, 1, 254000);
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'deleget_visible'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    TBillheader_search_frm search;
    search.show();
    qiro::test::typeText(search.e_number_from, QStringLiteral("KSZ-2026/009961"));
    QTest::mouseClick(search.b_search, Qt::LeftButton);
    ASSERT_EQ(search.q_inv->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(search.b_mod->isEnabled());
    // Expectations inside the handler do not run if the window stays away, so the flag is asserted
    // after the click; without it the test would pass without having looked at anything.
    bool opened = false;
    OnModal<Tinv_head_mod_frm> change([&](Tinv_head_mod_frm *w) {
        opened = true;
        EXPECT_EQ(w->Edit2->text(), QStringLiteral("KSZ-2026/009961"));
        EXPECT_EQ(w->ComboEdit3->text(), QStringLiteral("Dunakanyar Flotta Kft."));
        EXPECT_TRUE(w->dbc_bank->isEnabled());
        EXPECT_FALSE(w->edit5->isReadOnly());
        EXPECT_FALSE(w->cdb_paytype->isEnabled());
        EXPECT_TRUE(w->de_create_date->isReadOnly());
        // What cannot be changed looks it: the head fields are soft-disabled (read-only with
        // the button face behind them) or disabled; what can be changed keeps the edit look.
        const QColor editable = w->edit5->palette().color(QPalette::Base);
        for (QLineEdit *e : {w->Edit2, w->ComboEdit3, w->ce_own_data, w->ne_rate, w->Number_edit8}) {
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
            EXPECT_NE(e->palette().color(QPalette::Base), editable) << e->objectName().toStdString();
            // Click focus leaves a field selectable by mouse but takes it out of the Tab order, so
            // keyboard entry passes from one changeable field to the next.
            EXPECT_EQ(e->focusPolicy(), Qt::ClickFocus) << e->objectName().toStdString();
        }
        for (QPlainTextEdit *m : {w->memo_own_data, w->Memo1}) {
            EXPECT_TRUE(m->isReadOnly());
            EXPECT_NE(m->palette().color(QPalette::Base), editable) << m->objectName().toStdString();
        }
        for (QDateEdit *d : {w->de_create_date, w->de_perform_date, w->de_deadline_date})
            EXPECT_FALSE(d->isEnabled()) << d->objectName().toStdString();
        EXPECT_EQ(w->ZEdit1->palette().color(QPalette::Base), editable);
        EXPECT_EQ(w->edit1->palette().color(QPalette::Base), editable);
        EXPECT_FALSE(w->ZCurrencyEdit1->isVisibleTo(w)); // forints: one gross value
        EXPECT_FALSE(w->cdb_elo_jogcim->isVisibleTo(w));
        EXPECT_TRUE(w->grp_delegat->isVisibleTo(w));
        // The stored text has two lines, split into name and plate; there is no third line, so the
        // id box starts empty.
        EXPECT_EQ(w->e_deleg_name->text(), QStringLiteral("Kiss Pál"));
        EXPECT_EQ(w->e_deleg_plate->text(), QStringLiteral("ABC-123"));
        EXPECT_TRUE(w->e_deleg_id->text().isEmpty());
        w->edit5->setFocus();
        // Selecting the old memo first makes the typing replace it instead of adding to it.
        w->edit5->selectAll();
        qiro::test::typeText(w->edit5, QStringLiteral("Javított sor"));
        w->e_deleg_id->setFocus();
        QTest::keyClicks(w->e_deleg_id, QStringLiteral("123456AB"));
        w->edit1->setFocus();
        w->edit1->selectAll();
        // Typed in lower case on purpose of the check below, which expects the order number stored
        // as RS-2.
        QTest::keyClicks(w->edit1, QStringLiteral("rs-2"));
        w->dbc_bank->setFocus();
        w->dbc_bank->setCurrentIndex(0); // no bank
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        // If OK was refused the window is still open and the click that opened it would not
        // return. The failure is recorded with the dialog texts and the window is rejected so that
        // the test can finish.
        if (w->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            w->reject();
        }
    });
    QTest::mouseClick(search.b_mod, Qt::LeftButton);
    ASSERT_TRUE(opened);
    // nvl turns the emptied bank into the word null, which makes it visible in the joined text.
    // The last part shows that the VAT date of 3 December came through the change untouched.
    EXPECT_EQ(serverValue(QStringLiteral("select memo1 || '|' || order_no || '|' || nvl(bank_id, 'null') || '|' || "
                                         "vat_date from invoice where inv_id = 9961")),
              QStringLiteral("Javított sor|RS-2|null|2026-12-03 00:00:00"));
    // The intermediary's four lines, the two read and the one typed.
    EXPECT_EQ(serverValue(QStringLiteral("select delegat from invoice where inv_id = 9961")).remove(u'\r'),
              QStringLiteral("Kiss Pál\nABC-123\n123456AB\n\n"));
}

TEST_F(InvoiceHeaderChangeTest, NoIntermediaryIsWrittenAsNone)
{
    // One invoice without an intermediary, one whose intermediary is cleared by hand.
    seed(9964, 15, 1, 1000, QStringLiteral("update invoice set delegat = null where inv_id = 9964"));
    // Keeps the two-line intermediary from seed, so here the handler's deleting really clears
    // something, while for 9964 it works on boxes that are already empty.
    seed(9965, 15, 1, 1000);
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'deleget_visible'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    for (int id : {9964, 9965}) {
        SCOPED_TRACE(id);
        OnModal<Tinv_head_mod_frm> change([&](Tinv_head_mod_frm *w) {
            for (QLineEdit *e : {w->e_deleg_name, w->e_deleg_plate, w->e_deleg_id, w->e_deleg_date}) {
                e->setFocus();
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Delete);
            }
            // The memo is changed as well, so the expected row proves that the invoice was written
            // and that the null did not simply stay there from the seed.
            w->edit5->setFocus();
            w->edit5->selectAll();
            qiro::test::typeText(w->edit5, QStringLiteral("Csak a megjegyzés"));
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            if (w->isVisible()) {
                ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
                w->reject();
            }
        });
        EXPECT_TRUE(ShowInvoiceHeaderChange(id, 15, false));
        EXPECT_EQ(serverValue(QStringLiteral("select memo1 || '|' || nvl(delegat, 'null') from invoice where inv_id = %1")
                                  .arg(id)),
                  QStringLiteral("Csak a megjegyzés|null"));
    }
}

TEST_F(InvoiceHeaderChangeTest, AEuroDepositOffersItsBookingTitleOnlyWithoutOne)
{
    // 500 at rate 400 gives the home value 200000 expected below. The one item adds up to the
    // gross (393.70 + 106.30) and has no book_id, which is what makes the window offer a booking
    // title.
    seed(9962, 13, 2, 500,
         QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, curr_netto, curr_vat) values "
                        "(99621, 9962, 13, 1, 393.70, 106.30)"));
    seed(9963, 13, 1, 100000,
         QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, book_id, curr_netto, "
                        "curr_vat) values (99631, 9963, 13, 1, 5, 78740, 21260)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tinv_head_mod_frm> euro([&](Tinv_head_mod_frm *w) {
        EXPECT_FALSE(w->dbc_bank->isEnabled());
        EXPECT_TRUE(w->edit5->isReadOnly());
        EXPECT_NE(w->edit5->palette().color(QPalette::Base), w->ZEdit1->palette().color(QPalette::Base));
        EXPECT_FALSE(w->ZEdit1->isReadOnly());
        EXPECT_TRUE(w->ZCurrencyEdit1->isVisibleTo(w));
        // The texts are copied out because the window is gone by the time they are compared.
        seen << w->Number_edit8->text() << w->ZCurrencyEdit1->text() << w->l_home_currency->text();
        ASSERT_TRUE(w->cdb_elo_jogcim->isVisibleTo(w));
        ASSERT_GE(w->cdb_elo_jogcim->count(), 2);
        // The entry picked here is the one expected as book_id 5 on the item after OK.
        w->cdb_elo_jogcim->setCurrentIndex(1);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        if (w->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            w->reject();
        }
    });
    EXPECT_TRUE(ShowInvoiceHeaderChange(9962, 13, false));
    ASSERT_EQ(seen.size(), 3);
    // Read in the program's format settings, as the window wrote them.
    EXPECT_EQ(qiro::ReadNumberText(seen.at(0)), 500);
    EXPECT_EQ(qiro::ReadNumberText(seen.at(1)), 200000);
    EXPECT_FALSE(seen.at(2).isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select book_id from inv_item where invitem_id = 99621")), QStringLiteral("5"));

    // A first item with a title: no title offered, none sent.
    bool hidden = false;
    // The second deposit's first item already has book_id 5. The handler cancels, so the call is
    // expected to return false, and the hidden flag carries the visibility check out of the
    // window.
    OnModal<Tinv_head_mod_frm> titled([&](Tinv_head_mod_frm *w) {
        hidden = !w->cdb_elo_jogcim->isVisibleTo(w) && !w->l_elo_jogcim->isVisibleTo(w);
        QTest::mouseClick(w->b_Cancel, Qt::LeftButton);
    });
    EXPECT_FALSE(ShowInvoiceHeaderChange(9963, 13, false));
    EXPECT_TRUE(hidden);
}
