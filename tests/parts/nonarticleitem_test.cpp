// The non-article line of a supplier invoice. Its amounts on exact decimals: a quantity
// left at 0 becomes 1, a negative price is kept positive and the sign moves to quantity
// and net, a gross-driven line re-derives net and price from the gross even with a
// price typed, the 5 % deviation and the VAT plausibility (a zero product with a net
// deviates), the claim button's whole-unit comparison with halves to the even neighbour,
// and the vehicle kind of the order search. The dialog against the reference server,
// opened from the supplier invoice window: OK refuses an empty cost cover, a missing
// title and a net far from quantity × price (the No of the question), each writing
// nothing; a title chosen by its code brings its name, cost cover and VAT code; the line
// is written as type 7 with its amounts and the item number read back; an existing line
// keeps its id, refuses OK while its title's cost allocation is pending, and saves once
// the server holds the allocation. Leaving the title's code without a title opens the
// chooser, also straight to OK, but not towards Cancel; an order number left unconfirmed
// is searched for each time; leaving the cost centre gives the line that centre's site,
// or none. The allocation: shares that add up to the cost (the
// last takes the remainder; nothing happens without a total to divide by), the voucher's
// article lines offered once, OK refused short of the cost and writing the shares. The
// division: rows need a cost centre, the line's own site is copied, a short sum is asked
// about, a template name in use is refused, the rows and the template written; a division
// made short of the line again gives back the cost centre it had locked. A title
// with a claim division refuses a positive line and writes a credit line first.

#include "chooserfixture.h"
#include "../vehiclesales/waitwindowwatch.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "invoicing/search/billheadersearch.h"
#include "shell/invoicechooser.h"
#include "parts/certify/certifyform.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/costallocation.h"
#include "parts/core/nonarticleamounts.h"
#include "parts/costs/nonarticleitem.h"
#include "parts/supply/suporderlist.h"
#include "parts/costs/receitemdivide.h"
#include "parts/costs/termsedit.h"
#include "parts/costs/vhcclaimdivide.h"
#include "rpc/rpcdataset.h"
#include "service/jogcim.h"
#include "shell/datamod.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>

using choosertest::OnModal;
using qiro::Decimal;
using namespace qiro::parts;

namespace {

// Parses the figure from text straight into a Decimal, so a literal such as "99.999" or "280.01"
// never passes through a double and the equality checks can be exact.
Decimal naDec(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

// One row of the table below: the routine for the field left, the state it starts from and the
// state it must leave. The rate has no counterpart in the results because it is input only. The
// two flags come last and default to false, so a row that needs grossDriven has to spell out noVat
// in front of it.
struct AmountCase
{
    const char *name;
    void (*step)(TNonArticleAmounts &);
    // quantity, price, net, vat, gross, rate before; quantity, price, net, vat, gross after.
    const char *before[6];
    const char *after[5];
    bool noVat = false, grossDriven = false;
};

// Fills the amounts from the six texts by position: quantity, price, net, VAT, gross, rate. A row
// written in another order would still compile, since all entries are plain texts. noVat and
// grossDriven are not touched here; the caller sets them before running the step.
TNonArticleAmounts naAmounts(const char *const v[6])
{
    TNonArticleAmounts a;
    a.quantity = naDec(v[0]);
    a.price = naDec(v[1]);
    a.net = naDec(v[2]);
    a.vat = naDec(v[3]);
    a.gross = naDec(v[4]);
    a.taxRate = naDec(v[5]);
    return a;
}

} // namespace

// Runs each field's routine on its own, with no dialog around it. Every row starts from a fresh
// structure, so no row depends on the one before it, and all five amounts are compared even where
// the step should leave one alone.
TEST(NonArticleAmounts, EachFieldLeftDrivesTheOthers)
{
    // Some rows traced: quantity -2 with price -150 keeps its -2, so the sign is not turned twice,
    // and 2 × 150 gives net -300, VAT -81 and gross -381. A net of -1000 over 4 pieces gives -4 at
    // 250. A gross of 508 at 27 % is 400 net, 100 for each of 4 pieces. With a price typed, gross
    // 1300 less net 1000 leaves 300 as VAT. Leaving the price keeps a quantity of 0, while leaving
    // the quantity turns it into 1.
    const AmountCase cases[] = {
        {"quantity 0 becomes 1 and fills the totals",
         &NonArticleQuantityLeft,
         {"0", "1000", "0", "0", "0", "27"},
         {"1", "1000", "1000", "270", "1270"}},
        {"a negative price is kept positive",
         &NonArticlePriceLeft,
         {"-2", "-150", "0", "0", "0", "27"},
         {"-2", "150", "-300", "-81", "-381"}},
        {"the price of a zero quantity is the net",
         &NonArticlePriceLeft,
         {"0", "99.999", "0", "0", "0", "27"},
         {"0", "99.999", "100", "27", "127"}},
        {"a negative net flips a positive quantity and sets the missing price",
         &NonArticleNetLeft,
         {"4", "0", "-1000", "0", "0", "27"},
         {"-4", "250", "-1000", "-270", "-1270"}},
        {"an import line gets no VAT",
         &NonArticlePriceLeft,
         {"2", "500", "0", "0", "0", "27"},
         {"2", "500", "1000", "0", "1000"},
         true},
        {"a gross of one piece gives net and price",
         &NonArticleGrossLeft,
         {"1", "0", "0", "0", "1270", "27"},
         {"1", "1000", "1000", "270", "1270"}},
        {"a gross of several pieces gives the unit price",
         &NonArticleGrossLeft,
         {"4", "0", "0", "0", "508", "27"},
         {"4", "100", "400", "108", "508"}},
        {"a negative gross flips the quantity",
         &NonArticleGrossLeft,
         {"1", "0", "0", "0", "-127", "27"},
         {"-1", "100", "-100", "-27", "-127"}},
        {"with a price typed the gross only sets the VAT",
         &NonArticleGrossLeft,
         {"1", "1000", "1000", "270", "1300", "27"},
         {"1", "1000", "1000", "300", "1300"}},
        {"a gross-driven line re-derives net and price over a typed price",
         &NonArticleGrossLeft,
         {"1", "1000", "1000", "270", "635", "27"},
         {"1", "500", "500", "135", "635"},
         false,
         true},
        {"VAT typed is rounded and gives the gross",
         &NonArticleVatLeft,
         {"1", "1000", "1000", "270.456", "0", "27"},
         {"1", "1000", "1000", "270.46", "1270.46"}},
    };
    for (const AmountCase &c : cases) {
        TNonArticleAmounts a = naAmounts(c.before);
        // The flags must be in place before the step runs, because they change its outcome: from
        // the same kind of start, a typed price is kept against gross 1300 but replaced by 500
        // against gross 635 when the line is gross-driven.
        a.noVat = c.noVat;
        a.grossDriven = c.grossDriven;
        c.step(a);
        // Both sides are Decimals, so the comparison is by value and not by the way a figure is
        // written. The expectations do not stop the loop; the row's name in the output tells which
        // case failed.
        const Decimal expected[5] = {naDec(c.after[0]), naDec(c.after[1]), naDec(c.after[2]),
                                     naDec(c.after[3]), naDec(c.after[4])};
        EXPECT_EQ(a.quantity, expected[0]) << c.name;
        EXPECT_EQ(a.price, expected[1]) << c.name;
        EXPECT_EQ(a.net, expected[2]) << c.name;
        EXPECT_EQ(a.vat, expected[3]) << c.name;
        EXPECT_EQ(a.gross, expected[4]) << c.name;
    }
}

// Checks the two warnings and the two small decision rules at their borders, where a changed
// comparison sign or rounding would show first.
TEST(NonArticleAmounts, PlausibilityAndButtonRules)
{
    // Only quantity, price, net, VAT and rate are given; the gross stays at its default, as
    // neither rule is given one. Both rules are asked about every row, so a row aimed at one of
    // them also pins the other's answer.
    struct Check
    {
        const char *q, *p, *net, *vat, *rate;
        bool deviates, vatPlausible;
    };
    // The borders in figures: 2 × 1000 is 2000, so a net of 2100 is 100 off, exactly 5 %, and
    // passes, while 2101 and 1899 are each 101 off. VAT of 280 on 1000 is 28 %, one point above
    // the rate; 280.01 is just beyond it. On a net of 0.01 the 27 % comes to 0.0027, which rounds
    // to nothing, so a VAT of 0 is accepted.
    const Check checks[] = {
        {"2", "1000", "2100", "567", "27", false, true}, // exactly 5 % off passes
        {"2", "1000", "2101", "567", "27", true, true},
        {"2", "1000", "1899", "512.73", "27", true, true},
        {"0", "0", "100", "27", "27", true, true},       // nothing to compare with
        {"1", "1000", "1000", "280", "27", false, true}, // one point off passes
        {"1", "1000", "1000", "280.01", "27", false, false},
        {"-1", "1000", "-1000", "270", "27", false, false}, // VAT against the net's sign
        {"1", "0.01", "0.01", "0", "27", false, true},      // the rate gives no VAT
    };
    for (const Check &c : checks) {
        TNonArticleAmounts a;
        a.quantity = naDec(c.q);
        a.price = naDec(c.p);
        a.net = naDec(c.net);
        a.vat = naDec(c.vat);
        a.taxRate = naDec(c.rate);
        EXPECT_EQ(NonArticleNetDeviates(a), c.deviates) << c.net << " of " << c.q << " x " << c.p;
        EXPECT_EQ(NonArticleVatPlausible(a), c.vatPlausible) << c.vat << " on " << c.net;
    }
    // The claim button compares whole units, halves to the even neighbour.
    EXPECT_TRUE(NonArticleClaimSettled(naDec("-1000"), Decimal()));
    // -1002.5 goes to the even 1002 and 1002.4 also to 1002, so they agree; rounding halves away
    // from zero would give 1003 and break this. -1003.5 goes to 1004 against 1003 and does not
    // agree. The credit is negative and the other value positive, so the signs are set aside. A
    // default Decimal as second value counts as settled, but a part such as 400 of 1000 does not.
    EXPECT_TRUE(NonArticleClaimSettled(naDec("-1002.5"), naDec("1002.4")));
    EXPECT_FALSE(NonArticleClaimSettled(naDec("-1003.5"), naDec("1003.4")));
    EXPECT_FALSE(NonArticleClaimSettled(naDec("-1000"), naDec("400")));
    // The vehicle kind: the claim flags override the title's code, used comes last.
    EXPECT_EQ(NonArticleVehicleKind(QStringLiteral("inv_booking_code_UGK_IN"), false, false, false),
              QChar(u'U'));
    // The second flag is set but the first is not, and the H of the code still stands: on its own
    // the second flag does not override the code.
    EXPECT_EQ(NonArticleVehicleKind(QStringLiteral("inv_booking_code_HGK_IN"), false, true, false),
              QChar(u'H'));
    // With the first flag set the code no longer matters. The second flag gives U, and the third
    // gives H even where the second is set as well, so the order in which the two are looked at
    // counts.
    EXPECT_EQ(NonArticleVehicleKind(QString(), true, true, false), QChar(u'U'));
    EXPECT_EQ(NonArticleVehicleKind(QString(), true, true, true), QChar(u'H'));
    EXPECT_EQ(NonArticleVehicleKind(QStringLiteral("inv_booking_code_UGK_IN"), true, false, true),
              QChar(u'H'));
    // Without the first flag the other two are ignored, and an empty code names no kind, so the
    // answer is the asterisk rather than U or H.
    EXPECT_EQ(NonArticleVehicleKind(QString(), false, true, true), QChar(u'*'));
}

namespace {

// The supplier and the voucher share a number but are keys of different tables. Line ids are built
// as kNaHead * 10 + n, so 128711 is the remark, 128712 the freight or order line, 128713 and
// 128714 the article lines, 128715 the service and 128716 the line already written. A new seeded
// line needs an n that its own test does not use yet.
constexpr int kNaSupplier = 12871, kNaHead = 12871;
// The stand-in's demo titles: a service without divisions and freight with allocation.
constexpr int kServiceTitle = 12863, kFreightTitle = 12861;

// Gives every test one open supplier voucher holding a single remark line, a logged-in session and
// the registered parts module. The remark takes item number 1 and grid row 0, which is why a cost
// line is expected as item 2 and is selected as row 1.
class NonArticleLineTest : public choosertest::ChooserSessionTest
{
protected:
    // The order matters: the base class comes first because the inserts and the login go to the
    // server its session provides, and the rights are read from the session's data module, so they
    // can only be set after the login.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(
            QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, "
                           "cus_firm_flg, def_paytype_id, def_deadline) values (%1, 'T79 Fuvarozó Kft.', "
                           "'6720', 'Szeged', 'Tisza u. 7.', 'Y', 4, 30)")
                .arg(kNaSupplier));
        // The voucher is kept in currency 1 at a rate of 1, so the currency amounts and the home
        // amounts of a line are the same figures. That is why the tests can expect 3000 both as
        // curr_netto and as value.
        serverSql(
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                           "cre_date, perform_date, vat_date, deadline, currency_id, rate, pexport, "
                           "supply_voucher, paytype_id) values (%1, 1, 'BSZ', %2, 1, '2026-12-18 00:00:00', "
                           "'2026-12-18 00:00:00', '2026-12-18 00:00:00', '2027-01-17 00:00:00', 1, 1, '1', "
                           "'T79-SZ-1', 4)")
                .arg(kNaHead)
                .arg(kNaSupplier));
        // A remark of type 8 without title, price or VAT. Besides holding the first place it
        // serves as the target line of an allocation in AChangedLineWaitsForItsAllocation.
        serverSql(
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                           "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, "
                           "tax_rate, tax_value) values (%1, %2, 8, 1, 'T79 megjegyzés', 0, 0, 0, 0, 0, 0, "
                           "NULL, 0, 0)")
                .arg(kNaHead * 10 + 1)
                .arg(kNaHead));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The rights text belongs to the session just opened. A test that logs in again has to
        // repeat this line, as the claim division test does.
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    // A freight line of the voucher, written before the window opens.
    void seedFreightLine(int id)
    {
        // One piece at 4000 with 27 % VAT, which is 1080. No share is written to terms_temp, so
        // the allocation this title calls for is still pending. The memo 'régi' is there to be
        // overwritten: as long as it is read back, no save has gone through.
        serverSql(QStringLiteral(
                      "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, arv_id, "
                      "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, "
                      "tax_rate, tax_value, costcoverid, memo) values (%1, %2, 7, 2, %3, 'T79 fuvar', 1, "
                      "4000, 4000, 4000, 4000, 1080, 1, 27, 1080, 3, 'régi')")
                      .arg(id)
                      .arg(kNaHead)
                      .arg(kFreightTitle));
    }

    // Reads the matching lines of the voucher as one text, in the order type, item number, title,
    // quantity, price, net, VAT, value, VAT code, cost cover, description, memo. Several lines are
    // joined by commas. With no match the text is empty, which the tests use as proof that nothing
    // was written. The condition is appended behind an "and", so one containing "or" would need
    // its own brackets.
    QString line(const QString &where)
    {
        return serverValue(
            QStringLiteral("select group_concat(temptype_id || '|' || item_no || '|' || arv_id || '|' "
                           "|| quantity || '|' || curr_price || '|' || curr_netto || '|' || curr_vat "
                           "|| '|' || value || '|' || tax_id || '|' || costcoverid || '|' || "
                           "description || '|' || nvl(memo, ''), ',') from move_temp_item where "
                           "temp_head_id = %1 and %2")
                .arg(kNaHead)
                .arg(where));
    }

    // Opens the prepared voucher, runs the work in it and closes it keeping the voucher.
    void inInvoice(const std::function<void(TCertify_frm *)> &work)
    {
        // The handler has to be set up before OpenSupplierInvoice is called below, because that
        // call does not return until the window is closed; the work runs while it is waiting. The
        // same holds for every dialog opened further in, so each handler stands before the click
        // that opens its window.
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            // A guard and not a plain last step, because a failed ASSERT inside the work returns
            // early and would otherwise leave the window open, with the modal call never ending.
            // Closing raises a question of its own, whose second button keeps the voucher; the
            // handler for it must exist before the click. If the window is still there afterwards,
            // it is ended directly.
            const auto close = qScopeGuard([w] {
                OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
                QTest::mouseClick(w->b_close, Qt::LeftButton);
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            work(w);
        });
        TSupplierInvoiceRequest request;
        request.tempHeadId = kNaHead;
        TPartsServices::OpenSupplierInvoice(request);
        // A failed ASSERT leaves only this helper, not the test that called it. The caller goes on
        // to its own checks, so the results it collects should start with values that fail them.
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    }

    // Replaces the content of a field as a user would and then reports it as finished. Selecting
    // everything first makes the typing overwrite the old figure instead of adding to it. The
    // signal is raised by hand because Qt sends editingFinished only on Return or when the focus
    // leaves, and here the focus stays in the field.
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        qiro::test::typeText(edit, text);
        QMetaObject::invokeMethod(edit, "editingFinished");
    }
};

} // namespace

// Walks one new line through two refusals and then a save, all in the same dialog, so it also
// shows that a refused OK leaves the line usable. The results are collected inside the handlers
// and judged after all windows are closed.
TEST_F(NonArticleLineTest, ANewCostLineIsCheckedBookedAndWritten)
{
    // The starting values are the opposite of what is expected, or impossible such as -1 rows, so
    // a dialog that never opened cannot pass for a good result.
    bool refusedWithoutCover = false, refusedFarNet = false, closedByOk = false, askedForTitle = false;
    QString titleName, description, net, vat, gross;
    int cover = 0, taxCode = 0, itemNoShown = 0, rowsAfter = -1;
    QString writtenAfterRefusals;
    QStringList offeredBrands, offeredSites;
    // A site closed down is offered no more.
    serverSql(QStringLiteral("insert into site (site_id, code, name, site_name, deleted) values (12899, 'T79Z', "
                             "'T79 bezárt telephely', 'T79 bezárt telephely', 'y')"));
    inInvoice([&](TCertify_frm *w) {
        // The type has to be chosen first: the button for a new record opens the dialog that
        // belongs to the type selected here, and 7 leads to the non-article line.
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(7));
        OnModal<Treceitem_1_frm> item([&](Treceitem_1_frm *d) {
            // Only entries carrying a positive id are collected. An entry for "none" holds no id,
            // converts to 0 and would otherwise spoil the comparison with the server's list.
            for (int i = 0; i < d->dbc_brand->count(); ++i)
                if (d->dbc_brand->itemData(i).toInt() > 0)
                    offeredBrands << d->dbc_brand->itemText(i);
            for (int i = 0; i < d->dbc_site->count(); ++i)
                if (d->dbc_site->itemData(i).toInt() > 0)
                    offeredSites << d->dbc_site->itemData(i).toString();
            // The dialog must be the active window, since focus changes, and with them everything
            // that happens when a field is left, only work there.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            // OK straight from the empty code: leaving it asks for the title first.
            OnModal<TJogcim_frm> noTitle([](TJogcim_frm *j) { j->reject(); });
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            askedForTitle = noTitle.answered();
            // Turning the chooser down does not end the OK: it goes on to the cost cover and stops
            // there. The message looked for further down ties the refusal to the cost cover, as a
            // dialog that merely stays open does not tell why.
            refusedWithoutCover = d->isVisible();
            // The title by its code, the field left: its name, cost cover and VAT code come along.
            typeInto(d->e_booking_code, QStringLiteral("204"));
            titleName = d->e_booking_description->text();
            description = d->e_description->text();
            cover = d->dbc_costcover->currentData().toInt();
            taxCode = d->lc_vat_code->currentData().toInt();
            // The amounts follow from the two fields being left: 2 × 1500 is 3000 net, 27 % of it
            // is 810, together 3810. The net is read before it is changed by hand below.
            typeInto(d->ne_q, QStringLiteral("2"));
            typeInto(d->ne_price, QStringLiteral("1500"));
            net = d->ne_value->text();
            vat = d->ne_taxvalue->text();
            gross = d->ne_brutto->text();
            // A net far from quantity × price is asked about; No keeps the dialog open.
            typeInto(d->ne_value, QStringLiteral("3500"));
            // The answer is queued ahead of the click because the question is asked and answered
            // while the click is still being handled. 3500 is 500 away from 2 × 1500, well over
            // the 150 that 5 % would allow.
            dialogs.answerNext(mrNo);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            refusedFarNet = d->isVisible();
            // Read from the server and not from the dialog, after both refusals, so one empty
            // result covers the missing cost cover as well as the declined question.
            writtenAfterRefusals = line(QStringLiteral("temptype_id = 7"));
            // Putting the net back also brings the VAT back to 810, as leaving the net
            // recalculates it; the row compared at the end holds 810 and not the VAT of 3500.
            typeInto(d->ne_value, QStringLiteral("3000"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            closedByOk = !d->isVisible();
            itemNoShown = d->ce_itemno->value();
            // A dialog that unexpectedly stays open is dismissed here, so the test ends with a
            // failed check and not in an endless modal loop. The other handlers close their
            // windows for the same reason.
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        rowsAfter = w->DBGrid1->RowCount();
    });
    const QString messages = dialogs.messages().join(u'|');
    EXPECT_TRUE(askedForTitle);
    EXPECT_TRUE(refusedWithoutCover);
    // The session's brand list: the makes the site sells.
    EXPECT_EQ(offeredBrands.join(u','),
              serverValue(QStringLiteral("select group_concat(brand, ',') from (select b.brand from ncar_brand b, "
                                         "site_brand s where s.brand_id = b.brand_id and s.site_id = 1 order by "
                                         "b.brand_id)")));
    EXPECT_FALSE(offeredSites.contains(QStringLiteral("12899")));
    // The count is compared as well, since the absence of the closed site alone would also be true
    // of an empty list.
    EXPECT_EQ(offeredSites.size(),
              serverValue(QStringLiteral("select count(*) from site where deleted is null")).toInt());
    EXPECT_TRUE(messages.contains(QStringLiteral("Költséghely kötelező!"))) << messages.toStdString();
    EXPECT_TRUE(refusedFarNet);
    EXPECT_TRUE(messages.contains(QStringLiteral("(3500)"))) << "the question names the net";
    EXPECT_EQ(writtenAfterRefusals, QString()) << "nothing is written while refused";
    EXPECT_EQ(titleName, QStringLiteral("Igénybe vett szolgáltatás"));
    EXPECT_EQ(description, titleName) << "an empty description takes the title's name";
    EXPECT_EQ(cover, 2);
    EXPECT_EQ(taxCode, 1);
    EXPECT_EQ(net, QStringLiteral("3000"));
    EXPECT_EQ(vat, QStringLiteral("810"));
    EXPECT_EQ(gross, QStringLiteral("3810"));
    ASSERT_TRUE(closedByOk) << messages.toStdString();
    EXPECT_EQ(itemNoShown, 2) << "the item number is read back after the first write";
    EXPECT_EQ(rowsAfter, 2);
    // The whole row is compared at once. It ends with a bare separator because no memo was
    // entered, and the cost cover 2 in it came with the title, not from a choice made in the
    // dialog.
    EXPECT_EQ(
        line(QStringLiteral("temptype_id = 7")),
        QStringLiteral("7|2|%1|2|1500|3000|810|3000|1|2|Igénybe vett szolgáltatás|").arg(kServiceTitle));
}

// Leaving the title's code without a title asks for one, also when nothing was typed, but
// not on the way to Cancel; an order number left unconfirmed is searched for each time it
// is left, and so is a reference invoice text without its invoice; leaving the cost
// centre gives the line its site, or none.
TEST_F(NonArticleLineTest, LeavingTheTitleOrderNumberOrCostCentreLooksThemUp)
{
    // The cost centre belongs to site 2 while the dialog opens with site 1, so a site that was not
    // updated can be told from one that was.
    serverSql(QStringLiteral("insert into costcover (costcover_id, costcover_code, name, site_id) values (12871, "
                             "'T79K', 'T79 győri költséghely', 2)"));
    bool titleTowardsCancel = true, titleOnLeave = false, referenceLookedUp = false;
    int siteAtOpening = 0, siteAfterCover = 0, siteAfterNoCover = -1, orderSearches = 0;
    // The dialog is opened directly through EditNonArticleReceiptItem near the end of the test,
    // without the voucher window, so this handler is only prepared here and runs during that call.
    OnModal<Treceitem_1_frm> item([&](Treceitem_1_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        siteAtOpening = d->dbc_site->currentData().toInt();
        {
            OnModal<TJogcim_frm> chooser([](TJogcim_frm *j) { j->reject(); });
            d->e_booking_code->setFocus();
            d->b_cancel->setFocus();
            // Handling the waiting events gives a chooser that opens with a delay its chance to
            // appear. Without this, the false expected on the way to Cancel would prove nothing.
            // The same handler then stays in place for the second way of leaving the code, where
            // the chooser must come.
            QCoreApplication::processEvents();
            titleTowardsCancel = chooser.answered();
            d->e_booking_code->setFocus();
            d->e_description->setFocus();
            QIRO_WAIT_TRUE(chooser.answered(), 5000);
            titleOnLeave = chooser.answered();
        }
        // A typed order number left is searched for, and again when left still unconfirmed.
        for (int pass = 0; pass < 2; ++pass) {
            // Activated again on each pass, because the search window of the previous one took the
            // activation away and the next focus change would otherwise go unnoticed.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            OnModal<TfrmCarSearch> search([&](TfrmCarSearch *v) {
                ++orderSearches;
                v->reject();
            });
            d->ce_ordernumber->setFocus();
            // The number is typed only in the first pass. In the second the field is entered and
            // left untouched, which shows that the search depends on the number being unconfirmed
            // and not on its having been edited. The number matches no seeded order, and the
            // search is turned down both times.
            if (pass == 0)
                qiro::test::typeText(d->ce_ordernumber, QStringLiteral("T79-NINCS"));
            d->e_memo->setFocus();
            QIRO_WAIT_TRUE(search.answered(), 5000);
        }
        // Emptied so that no further order search is due while the following steps move the focus
        // through the dialog.
        d->ce_ordernumber->clear();
        // A reference invoice handed over as a text without its invoice is looked up when left.
        {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            // The invoice search of the invoicing module where it is there, else the shell's chooser.
            OnModal<QDialog> search([](QDialog *v) {
                EXPECT_TRUE(qobject_cast<TBillheader_search_frm *>(v) || qobject_cast<Tinvoice_choose_frm *>(v))
                    << v->metaObject()->className();
                v->reject();
            });
            // Nothing is typed here: the text came with the request, which names no invoice id,
            // and entering and leaving the field is enough to start the lookup.
            d->e_ref_inv->setFocus();
            d->e_memo->setFocus();
            QIRO_WAIT_TRUE(search.answered(), 5000);
            referenceLookedUp = search.answered();
        }
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        // First the cost centre of site 2, then the empty entry, which carries a null value and
        // must clear the site to 0. The choice is made between entering and leaving the field, as
        // the site is taken over when the field is left.
        for (const auto &[cover, site] : {std::pair{QVariant(12871), &siteAfterCover},
                                          std::pair{QVariant(), &siteAfterNoCover}}) {
            d->dbc_costcover->setFocus();
            d->dbc_costcover->setCurrentIndex(d->dbc_costcover->findData(cover));
            d->e_memo->setFocus();
            *site = d->dbc_site->currentData().toInt();
        }
        d->reject();
    });
    // The request stands in for what the voucher window would hand over. siteShown and brandShown
    // are set because the test reads the site field, and the reference invoice is given as a text
    // only.
    TNonArticleItemRequest r;
    r.headId = kNaHead;
    r.partnerId = kNaSupplier;
    r.currencyId = 1;
    r.siteShown = r.brandShown = true;
    r.referenceInvoiceText = QStringLiteral("T79-ELŐZMÉNY");
    // The call returns whether a line was saved, and it only returns once the dialog is gone, so
    // all the values checked below have been collected by then.
    EXPECT_FALSE(EditNonArticleReceiptItem(r)) << "cancelled before anything was written";
    ASSERT_TRUE(item.answered());
    EXPECT_FALSE(titleTowardsCancel);
    EXPECT_TRUE(titleOnLeave) << "an empty code left opens the title chooser";
    EXPECT_EQ(orderSearches, 2);
    EXPECT_TRUE(referenceLookedUp);
    // Exactly two: each declined order search gives the message once, and neither the reference
    // lookup nor the cost centres add another.
    EXPECT_EQ(dialogs.messages().count(GetLangText(1013074, QStringLiteral("Válasszon valós rendelés számot!"))), 2);
    EXPECT_EQ(siteAtOpening, 1);
    EXPECT_EQ(siteAfterCover, 2) << "the cost centre's site";
    EXPECT_EQ(siteAfterNoCover, 0) << "no cost centre, no site";
}

// The keypad's plus saves a new line and asks for the next one from whichever field it is
// pressed in, but the description takes it as a character; a line already written is
// saved only by OK.
TEST_F(NonArticleLineTest, TheKeypadPlusSavesANewLineAndAsksForTheNext)
{
    // This line takes item number 2, so the request for the new line asks for 3, and the final
    // check finds the new line by leaving this id out.
    const int written = kNaHead * 10 + 6;
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, arv_id, "
                             "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, "
                             "tax_rate, tax_value, costcoverid) values (%1, %2, 7, 2, %3, 'T79 kész', 1, 3000, "
                             "3000, 3000, 3000, 810, 1, 27, 810, 2)")
                  .arg(written)
                  .arg(kNaHead)
                  .arg(kServiceTitle));
    // closesOnPrice stands for three results that must agree: the dialog closes, the call reports
    // a save, and the request asks for another line. For the line already written all three are
    // false.
    struct Case
    {
        const char *name;
        int tempId;
        // Pressed in the description first, then in the price.
        bool closesOnPrice;
    };
    for (const Case &c : {Case{"a new line", 0, true}, Case{"a written line", written, false}}) {
        SCOPED_TRACE(c.name);
        bool openAfterDescription = false, openAfterPrice = true;
        QString description;
        OnModal<Treceitem_1_frm> item([&](Treceitem_1_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            if (c.tempId == 0) {
                typeInto(d->e_booking_code, QStringLiteral("204"));
                typeInto(d->ne_q, QStringLiteral("2"));
                typeInto(d->ne_price, QStringLiteral("1500"));
            }
            // Setting the cursor to the end without selecting matters: a selected text would be
            // replaced by the plus, while here the plus must be appended and is looked for as the
            // last character.
            d->e_description->setFocus();
            d->e_description->end(false);
            // The keypad modifier is what marks this as the keypad's key. The character arrives in
            // the description and the dialog stays open, although the same key saves from the
            // price field.
            QTest::keyClick(d->e_description, Qt::Key_Plus, Qt::KeypadModifier);
            openAfterDescription = d->isVisible();
            description = d->e_description->text();
            // Takes the plus away again, so the line saved from the price field carries the
            // title's plain name, as the row compared at the end expects.
            d->e_description->backspace();
            d->ne_price->setFocus();
            QTest::keyClick(d->ne_price, Qt::Key_Plus, Qt::KeypadModifier);
            openAfterPrice = d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        // For the written line the request repeats the values of the seeded row, 1 × 3000 with 810
        // VAT; for the new one everything but the item number stays empty and is typed in the
        // dialog. The request is also the way back: again is read from it after the call.
        TNonArticleItemRequest r;
        r.headId = kNaHead;
        r.partnerId = kNaSupplier;
        r.currencyId = 1;
        r.tempId = c.tempId;
        r.itemNo = c.tempId ? 2 : 3;
        r.bookId = c.tempId ? kServiceTitle : 0;
        r.taxId = c.tempId ? 1 : 0;
        r.costCoverId = c.tempId ? 2 : 0;
        r.description = c.tempId ? QStringLiteral("T79 kész") : QString();
        r.quantity = c.tempId ? 1 : 0;
        r.price = r.net = c.tempId ? 3000 : 0;
        r.vat = c.tempId ? 810 : 0;
        const bool saved = EditNonArticleReceiptItem(r);
        ASSERT_TRUE(item.answered());
        EXPECT_TRUE(openAfterDescription);
        EXPECT_TRUE(description.endsWith(u'+')) << description.toStdString();
        EXPECT_EQ(!openAfterPrice, c.closesOnPrice) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(saved, c.closesOnPrice);
        EXPECT_EQ(r.again, c.closesOnPrice);
    }
    EXPECT_EQ(line(QStringLiteral("temptype_id = 7 and temp_id <> %1").arg(written)),
              QStringLiteral("7|3|%1|2|1500|3000|810|3000|1|2|Igénybe vett szolgáltatás|").arg(kServiceTitle));
}

// Sends the same change through the same steps twice, once with the allocation missing and once
// with it on the server, so the allocation is the only difference between the refusal and the
// save.
TEST_F(NonArticleLineTest, AChangedLineWaitsForItsAllocation)
{
    const int id = kNaHead * 10 + 2;
    seedFreightLine(id);
    bool allocationOpened = false;
    // Opens the freight line for modification, changes its memo and presses OK. The outcome goes
    // back through the references, while allocationOpened is set anew on each run, so it always
    // tells about the latest one.
    const auto modify = [&](bool &closed, QString &shownDescription) {
        inInvoice([&](TCertify_frm *w) {
            w->DBGrid1->SetFocusedRowIndex(1);
            OnModal<Treceitem_1_frm> item([&](Treceitem_1_frm *d) {
                shownDescription = d->e_description->text() + u'/' + d->ne_value->text() + u'/' +
                                   QString::number(d->BookId());
                typeInto(d->e_memo, QStringLiteral("átvéve"));
                // A pending allocation opens; it is left without a change.
                OnModal<Tterms_edit_frm> terms(
                    [](Tterms_edit_frm *t) { QTest::mouseClick(t->b_cancel, Qt::LeftButton); });
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                // On the second run no allocation window is due; its handler then stays unanswered
                // and this becomes false.
                allocationOpened = terms.answered();
                closed = !d->isVisible();
                if (d->isVisible())
                    d->reject();
            });
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            EXPECT_TRUE(item.answered());
        });
    };
    // Starts as true because the first run must turn it to false; had the handler never run, the
    // check would fail.
    bool closed = true;
    QString shown;
    modify(closed, shown);
    EXPECT_EQ(shown, QStringLiteral("T79 fuvar/4000/%1").arg(kFreightTitle));
    EXPECT_FALSE(closed) << "the freight's allocation is still to be made";
    EXPECT_TRUE(allocationOpened);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(
        QStringLiteral("A felosztott érték nem egyezik a felosztandó értékkel!")));
    // The memo typed before the refused OK must not have reached the server, so the old one is
    // still the last field of the row.
    EXPECT_TRUE(line(QStringLiteral("temp_id = %1").arg(id)).endsWith(QStringLiteral("|régi")));
    // Once the server holds the allocation, the line is saved under its own id.
    serverSql(
        QStringLiteral("insert into terms_temp (terms_temp_id, storemove_id, temp_id, tmp_id, value) values "
                       "(12871, 0, %1, %2, 4000)")
            .arg(id)
            .arg(kNaHead * 10 + 1));
    // The single share of 4000, booked on the remark line, equals the net of the freight, so
    // nothing is left to allocate and OK goes straight through.
    modify(closed, shown);
    EXPECT_TRUE(closed) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(allocationOpened);
    EXPECT_EQ(line(QStringLiteral("temp_id = %1").arg(id)),
              QStringLiteral("7|2|%1|1|4000|4000|1080|4000|1|3|T79 fuvar|átvéve").arg(kFreightTitle));
    // Still the remark and the freight: the save changed the existing row and did not add a second
    // one beside it.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(kNaHead)),
              QStringLiteral("2"));
}

// Follows an order link from the line to the list of order lines and back to the server. The
// seeded lines are built so that each wrong choice would be visible in the list.
TEST_F(NonArticleLineTest, ALineIsLinkedToAnotherOrderOfThePartner)
{
    // Two open orders of the partner, of types 6 and 5; the line stands for the first.
    serverSql(QStringLiteral(
        "insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, order_serial, "
        "order_state_id, order_type_id, cus_id, site_id, order_cre_date, cre_usr) values (12871, 'SZR', 2026, "
        "12871, 30, 6, %1, 1, '2026-12-10 00:00:00', 1), (12872, 'SZR', 2026, 12872, 30, 5, %1, 1, "
        "'2026-12-11 00:00:00', 1)")
                  .arg(kNaSupplier));
    serverSql(QStringLiteral(
        "insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, ordered_quantity, "
        "complete_quantity, order_price, order_state_id, order_date) values (12871, 12871, 1, 1, 0, 4000, 30, "
        "'2026-12-10 00:00:00'), (12872, 12871, 2, 3, 0, 4000, 30, '2026-12-10 00:00:00'), (12873, 12872, 1, 2, "
        "0, 4000, 30, '2026-12-11 00:00:00')"));
    const int id = kNaHead * 10 + 2;
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, arv_id, "
                             "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, "
                             "tax_rate, tax_value, costcoverid, sup_order) values (%1, %2, 7, 2, 4, 'T79 anyag', 1, "
                             "4000, 4000, 4000, 4000, 1080, 1, 27, 1080, 3, 12871)")
                  .arg(id)
                  .arg(kNaHead));
    QStringList offered;
    QString before, after;
    inInvoice([&](TCertify_frm *w) {
        w->DBGrid1->SetFocusedRowIndex(1);
        OnModal<Treceitem_1_frm> item([&](Treceitem_1_frm *d) {
            before = d->e_order_number->text();
            EXPECT_TRUE(d->gb_order->isVisible());
            OnModal<Tsuporder_frm> list([&](Tsuporder_frm *l) {
                const TField *line = l->Rows()->FindField(QStringLiteral("SUPPLIER_ORDER_ID"));
                for (int r = 0; r < l->Rows()->RecordCount(); ++r)
                    offered << l->Rows()->ValueAt(r, line).toString();
                // The grid may show the rows in another order than the data set holds them, so
                // each grid row is translated by RowPosition before its id is read, and the focus
                // is set by the grid's own index.
                for (int r = 0; r < l->tv->RowCount(); ++r)
                    if (l->Rows()->ValueAt(l->tv->RowPosition(r), line).toInt() == 12872)
                        l->tv->SetFocusedRowIndex(r);
                QTest::mouseClick(l->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_sup_order, Qt::LeftButton);
            EXPECT_TRUE(list.answered());
            // Read before OK, so it shows that the choice alone fills the order fields; the value
            // in the table is checked separately once the line is saved.
            after = d->e_order_number->text() + u'/' + d->ne_order_quantity->text();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
    });
    EXPECT_TRUE(before.startsWith(QStringLiteral("SZR"))) << before.toStdString();
    EXPECT_EQ(offered, QStringList{QStringLiteral("12872")})
        << "the shown order's other open line: not the line already taken, not the other order";
    EXPECT_TRUE(after.endsWith(QStringLiteral("/3"))) << after.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select sup_order from move_temp_item where temp_id = %1").arg(id)),
              QStringLiteral("12872"))
        << dialogs.messages().join(u'|').toStdString();
}

// Checks the splitting rule by itself, to two decimals. 100 over three lines gives 33.33 twice,
// and the last line gets the 33.34 that is left, so the sum is always the cost. 40 by the values
// 100, 0 and 300 gives 10, 0 and 30: a line without value keeps its place with a share of 0.
TEST(CostAllocationSplit, SharesAddUpToTheCost)
{
    // Joins the shares into one text, so their number, order and amounts are compared together. An
    // empty text means that no share at all came back, which differs from shares of 0.
    const auto split = [](TAllocationPrinciple p, const char *value,
                          std::initializer_list<const char *> weights) {
        QList<Decimal> w;
        for (const char *x : weights)
            w << naDec(x);
        QStringList out;
        for (const Decimal &d : SplitAllocation(p, naDec(value), w, 2))
            out << d.ToString();
        return out.join(u',');
    };
    EXPECT_EQ(split(TAllocationPrinciple::Even, "100", {"1", "1", "1"}), QStringLiteral("33.33,33.33,33.34"));
    // An even split does not look at the weights, so two zeros still give 50 each, while the same
    // zeros by quantity leave nothing to divide by.
    EXPECT_EQ(split(TAllocationPrinciple::Even, "100", {"0", "0"}), QStringLiteral("50,50"));
    EXPECT_EQ(split(TAllocationPrinciple::ByValue, "40", {"100", "0", "300"}), QStringLiteral("10,0,30"));
    EXPECT_EQ(split(TAllocationPrinciple::ByValue, "10", {"1", "1", "1"}), QStringLiteral("3.33,3.33,3.34"));
    EXPECT_EQ(split(TAllocationPrinciple::ByQuantity, "90", {"2", "1"}), QStringLiteral("60,30"));
    EXPECT_EQ(split(TAllocationPrinciple::ByQuantity, "90", {"0", "0"}), QString()) << "nothing to divide by";
    EXPECT_EQ(split(TAllocationPrinciple::ByValue, "90", {}), QString());
}

// Goes through four windows inside one another: voucher, line, allocation, list of article lines.
// Each handler is set up in the one before it, and control comes back through them in reverse
// order.
TEST_F(NonArticleLineTest, FreightIsAllocatedOverTheVouchersParts)
{
    const int freight = kNaHead * 10 + 2;
    seedFreightLine(freight);
    serverSql(
        QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, tax_id) "
                       "values (12871, 'T79-SZURO', 'Szűrő T79', 1, 1, 1)"));
    for (int i = 3; i <= 4; ++i)
        serverSql(
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                           "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, "
                           "tax_rate, tax_value, to_type, to_id) values (%1, %2, 1, %3, 12871, 'Szűrő T79', "
                           "%3, 1000, %4, 1000, %4, 0, 1, 27, 0, 1, 1)")
                .arg(kNaHead * 10 + i)
                .arg(kNaHead)
                .arg(i)
                .arg(i * 1000));
    bool refusedShort = false, savedAfter = false, settledAfter = false, waitLeftOpen = true;
    int offered = -1, offeredAgain = -1, rowsAgain = -1, waitBarAtEnd = -1;
    QString sharesShown;
    QStringList waitTexts;
    inInvoice([&](TCertify_frm *w) {
        w->DBGrid1->SetFocusedRowIndex(1);
        OnModal<Treceitem_1_frm> item([&](Treceitem_1_frm *d) {
            OnModal<Tterms_edit_frm> terms([&](Tterms_edit_frm *t) {
                OnModal<Takt_inv_items_frm> lines([&](Takt_inv_items_frm *l) {
                    offered = l->tv->RowCount();
                    l->chk_all->setChecked(true);
                    QTest::mouseClick(l->b_ok, Qt::LeftButton);
                });
                QTest::mouseClick(t->b_own_items, Qt::LeftButton);
                EXPECT_TRUE(lines.answered());
                // The lines have just been taken over and have no shares yet, so the sum is 0
                // against 4000 and the window must stay.
                QTest::mouseClick(t->b_ok, Qt::LeftButton);
                refusedShort = t->isVisible();
                t->rb_value->setChecked(true);
                QTest::mouseClick(t->b_divide, Qt::LeftButton);
                // 4000 split by 3000 and 4000 gives 1714.29 for the first line, 1714 in whole
                // forints, and the remaining 2286 for the second. Each share is noted with its
                // line id, so a swap would be noticed too.
                for (const TTermsRow &r : t->Rows())
                    sharesShown += r.share.ToString() + u'@' + QString::number(r.tmpId) + u' ';
                // Created only now, so that it records the wait window of the OK that saves and
                // none shown earlier. Its texts and bar position are copied at once because it
                // lives only as long as this handler.
                vhcsalestest::TWaitWindowWatch watch;
                QTest::mouseClick(t->b_ok, Qt::LeftButton);
                waitTexts = watch.texts;
                waitBarAtEnd = watch.position;
                waitLeftOpen = vhcsalestest::TWaitWindowWatch::anyLeftOpen();
                if (t->isVisible())
                    t->reject();
            });
            // OK finds the allocation pending and opens it; the line waits for the next OK.
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            EXPECT_TRUE(terms.answered());
            // Coming back from the allocation does not save the line, but its button must already
            // show as settled; the dialog remains open for the second OK further down.
            settledAfter = Treceitem_1_frm::ButtonSettled(d->btn_terms);
            // Opened again: the allocation as the server holds it, its lines not offered again.
            OnModal<Tterms_edit_frm> again([&](Tterms_edit_frm *t) {
                rowsAgain = int(t->Rows().size());
                OnModal<Takt_inv_items_frm> lines([&](Takt_inv_items_frm *l) {
                    offeredAgain = l->tv->RowCount();
                    QTest::mouseClick(l->b_cancel, Qt::LeftButton);
                });
                QTest::mouseClick(t->b_own_items, Qt::LeftButton);
                QTest::mouseClick(t->b_cancel, Qt::LeftButton);
            });
            QTest::mouseClick(d->btn_terms, Qt::LeftButton);
            EXPECT_TRUE(again.answered());
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            savedAfter = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
    });
    EXPECT_EQ(offered, 2);
    EXPECT_TRUE(refusedShort) << "shares of 0 do not add up to the freight";
    // By value in whole forints, the last line taking the remainder.
    EXPECT_EQ(sharesShown, QStringLiteral("1714@%1 2286@%2 ").arg(kNaHead * 10 + 3).arg(kNaHead * 10 + 4));
    // The shares are written under the wait window, its bar full when it goes.
    EXPECT_EQ(waitTexts, QStringList{GetLangText(1005172, QStringLiteral("Adatok mentése..."))});
    EXPECT_EQ(waitBarAtEnd, 100);
    EXPECT_FALSE(waitLeftOpen);
    EXPECT_TRUE(settledAfter);
    EXPECT_EQ(rowsAgain, 2);
    EXPECT_EQ(offeredAgain, 0);
    EXPECT_TRUE(savedAfter) << dialogs.messages().join(u'|').toStdString();
    // The rows are sorted in the inner select so that the joined text comes in a fixed order and
    // can be compared with a constant.
    EXPECT_EQ(
        serverValue(QStringLiteral("select group_concat(tmp_id || ':' || value, ',') from (select * from "
                                   "terms_temp where temp_id = %1 order by tmp_id)")
                        .arg(freight)),
        QStringLiteral("%1:1714,%2:2286").arg(kNaHead * 10 + 3).arg(kNaHead * 10 + 4));
}

// The allocation's and the voucher lines' amounts show in the home currency's format (here
// whole forints), not as the figures the server holds.
TEST_F(NonArticleLineTest, TheAllocationShowsItsAmountsInTheHomeFormat)
{
    // Builds both windows directly and reads their grids without running them as dialogs, as only
    // the displayed text is of interest and nothing is clicked.
    const int freight = kNaHead * 10 + 2;
    seedFreightLine(freight);
    serverSql(
        QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, tax_id) "
                       "values (12871, 'T79-SZURO', 'Szűrő T79', 1, 1, 1)"));
    // The quantity is 1, so price and value are the same figure. The two amounts round in
    // different directions, 234.56 up to 235 and 99.4 down to 99, so cutting off the decimals
    // would be noticed.
    for (const auto &[id, value] : {std::pair{3, "234.56"}, std::pair{4, "99.4"}})
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                 "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, "
                                 "tax_rate, tax_value, to_type, to_id) values (%1, %2, 1, %3, 12871, 'Szűrő T79', "
                                 "1, %4, %4, %4, %4, 0, 1, 27, 0, 1, 1)")
                      .arg(kNaHead * 10 + id)
                      .arg(kNaHead)
                      .arg(id)
                      .arg(QLatin1String(value)));
    // The share covers the first article line completely. That line therefore appears in the
    // allocation and the second one is all that remains for the list of lines.
    serverSql(QStringLiteral("insert into terms_temp (temp_id, storemove_id, tmp_id, value) values (%1, 0, %2, 234.56)")
                  .arg(freight)
                  .arg(kNaHead * 10 + 3));
    Tterms_edit_frm terms(kNaHead, 0, freight, Decimal::FromString(u"234.56"), true, nullptr);
    // An ASSERT, since the cells of row 0 are read next and would not exist in an empty grid.
    ASSERT_EQ(terms.tv->RowCount(), 1);
    // Reads a cell of the first row as text, the way it is displayed. The column is looked up by
    // its field name, so the check does not depend on the order of the columns.
    const auto cell = [](TZcxGridDBTableView *tv, const char *field) {
        return tv->CellText(0, tv->ColumnByFieldName(QString::fromLatin1(field))->Index());
    };
    EXPECT_EQ(cell(terms.tv, "SVALUE"), QStringLiteral("235"));
    EXPECT_EQ(cell(terms.tv, "TVALUE"), QStringLiteral("235"));
    // The voucher's lines not yet allocated: the second one.
    Takt_inv_items_frm lines(kNaHead, 0, freight, nullptr);
    ASSERT_EQ(lines.tv->RowCount(), 1);
    EXPECT_EQ(cell(lines.tv, "PRICE"), QStringLiteral("99"));
    EXPECT_EQ(cell(lines.tv, "VALUE"), QStringLiteral("99"));
}

// Takes a service of 3000 through a division over two cost centres, from refused rows to a saved
// template, and then reduces it again. The line dialog itself is cancelled at the end: the
// division is written by its own OK.
TEST_F(NonArticleLineTest, AServiceIsDividedOverCostCentresAndKeptAsATemplate)
{
    const int service = kNaHead * 10 + 5;
    serverSql(QStringLiteral(
                  "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, arv_id, "
                  "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, tax_rate, "
                  "tax_value, costcoverid) values (%1, %2, 7, 2, %3, 'T79 szolgáltatás', 1, 3000, 3000, "
                  "3000, 3000, 810, 1, 27, 810, 2)")
                  .arg(service)
                  .arg(kNaHead)
                  .arg(kServiceTitle));
    // A template of the same name kept earlier.
    serverSql(QStringLiteral("insert into receitem_divide_temp (divide_temp_id, temp_id, template_name, "
                             "costcover_id, site_id, value) values (12871, NULL, 'T79 régi', 1, 1, 0)"));
    bool rowRefused = false, shortAsked = false, duplicateRefused = false, closed = false;
    bool siteFixed = false, coverLockedAfter = false, coverFreedAfterShrink = false;
    QString dividedAfter, dividedShrunk, dividedRows;
    QStringList offeredBrands;
    inInvoice([&](TCertify_frm *w) {
        w->DBGrid1->SetFocusedRowIndex(1);
        OnModal<Treceitem_1_frm> item([&](Treceitem_1_frm *d) {
            // The cost centre is left free for the division; the site stays the line's.
            d->dbc_costcover->setCurrentIndex(d->dbc_costcover->findData(QVariant()));
            OnModal<Treceitem_divide_frm> divide([&](Treceitem_divide_frm *v) {
                // The two passes add one row each, for cost centres 1 and 3. Only the first also
                // tries OK without a cost centre. With 1000 typed in each, the rows come to 2000
                // of the 3000 to be divided.
                for (const int cover : {1, 3}) {
                    OnModal<Treceitem_divide_item_frm> row([&](Treceitem_divide_item_frm *r) {
                        siteFixed = !r->dbc_site->isEnabled();
                        // Emptied on every pass, as the list would otherwise hold each brand twice
                        // and fail the comparison with the server.
                        offeredBrands.clear();
                        for (int i = 0; i < r->dbc_brand->count(); ++i)
                            if (r->dbc_brand->itemData(i).toInt() > 0)
                                offeredBrands << r->dbc_brand->itemText(i);
                        if (cover == 1) {
                            QTest::mouseClick(r->b_ok, Qt::LeftButton);
                            rowRefused = r->isVisible();
                        }
                        r->dbc_costcover->setCurrentIndex(r->dbc_costcover->findData(cover));
                        typeInto(r->ne_price, QStringLiteral("1000"));
                        QTest::mouseClick(r->b_ok, Qt::LeftButton);
                    });
                    QTest::mouseClick(v->b_new, Qt::LeftButton);
                    EXPECT_TRUE(row.answered());
                }
                dialogs.answerNext(mrNo);
                QTest::mouseClick(v->b_ok, Qt::LeftButton);
                shortAsked = v->isVisible();
                // Dividing anew replaces the two amounts of 1000 by equal halves of the 3000, 1500
                // each. The sum is now complete, so the next OK gets past the question and reaches
                // the check of the template's name.
                QTest::mouseClick(v->b_divide, Qt::LeftButton);
                v->chk_save->setChecked(true);
                v->ce_saved_items->setText(QStringLiteral("T79 régi"));
                QTest::mouseClick(v->b_ok, Qt::LeftButton);
                duplicateRefused = v->isVisible();
                // The refusal for the name leaves the window and its rows as they were; only the
                // name is changed before the same OK is pressed again.
                v->ce_saved_items->setText(QStringLiteral("T79 két részleg"));
                QTest::mouseClick(v->b_ok, Qt::LeftButton);
                closed = !v->isVisible();
                if (v->isVisible())
                    v->reject();
            });
            EXPECT_TRUE(d->btn_divide->isVisible() && d->btn_divide->isEnabled());
            QTest::mouseClick(d->btn_divide, Qt::LeftButton);
            EXPECT_TRUE(divide.answered());
            dividedAfter = d->ne_divided->text();
            coverLockedAfter = !d->dbc_costcover->isEnabled();
            // Read while the line dialog is still open, which shows that the rows reach the server
            // with the division's own OK and do not wait for the line to be saved.
            dividedRows = serverValue(
                QStringLiteral("select group_concat(costcover_id || ':' || site_id || ':' || value, ',') from "
                               "(select * from receitem_divide_temp where temp_id = %1 order by costcover_id)")
                    .arg(service));
            // A row taken out of the division gives the cost centre back to the line.
            OnModal<Treceitem_divide_frm> shrink([&](Treceitem_divide_frm *v) {
                // With one of the two rows deleted, 1500 of 3000 is left, and OK asks about the
                // short sum once more. This time it is answered with Yes, so the short division is
                // accepted and written.
                v->tv->SetFocusedRowIndex(0);
                QTest::mouseClick(v->b_delete, Qt::LeftButton);
                dialogs.answerNext(mrYes);
                QTest::mouseClick(v->b_ok, Qt::LeftButton);
                if (v->isVisible())
                    v->reject();
            });
            QTest::mouseClick(d->btn_divide, Qt::LeftButton);
            EXPECT_TRUE(shrink.answered());
            dividedShrunk = d->ne_divided->text();
            // While the division was complete, its rows decided the cost centre and the field was
            // locked. A partly divided line needs one of its own again, so the field must be open
            // after the window closes.
            coverFreedAfterShrink = d->dbc_costcover->isEnabled();
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
    });
    const QString messages = dialogs.messages().join(u'|');
    // The brands on offer are the ones the session's site sells, not every make known.
    EXPECT_EQ(offeredBrands.join(u','),
              serverValue(QStringLiteral("select group_concat(brand, ',') from (select b.brand from ncar_brand b, "
                                         "site_brand s where s.brand_id = b.brand_id and s.site_id = 1 order by "
                                         "b.brand_id)")));
    // Makes the comparison above meaningful: if the site sold every known make, a list without any
    // restriction would pass it as well.
    EXPECT_LT(offeredBrands.size(), serverValue(QStringLiteral("select count(*) from ncar_brand")).toInt());
    EXPECT_TRUE(rowRefused) << "a row needs its cost centre";
    EXPECT_TRUE(messages.contains(QStringLiteral("Költséghely kötelező!")));
    EXPECT_TRUE(siteFixed) << "the line's own site is not divided";
    EXPECT_TRUE(shortAsked) << "2000 of 3000 is asked about; No keeps the window";
    EXPECT_TRUE(duplicateRefused);
    EXPECT_TRUE(messages.contains(QStringLiteral("\"T79 régi\""))) << messages.toStdString();
    EXPECT_TRUE(closed) << messages.toStdString();
    // Each entry is cost centre, site and value. Site 1 was never chosen in the rows; it is the
    // line's own, which the division took over.
    EXPECT_EQ(dividedRows, QStringLiteral("1:1:1500,3:1:1500"));
    // A template is kept as rows without a line id, one for each cost centre, under the common
    // name; the rows of the line's division carry its temp_id and are not counted here.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from receitem_divide_temp where temp_id is null and "
                                   "template_name = 'T79 két részleg'")),
        QStringLiteral("2"));
    EXPECT_EQ(dividedAfter, QStringLiteral("3000"));
    EXPECT_TRUE(coverLockedAfter) << "a cost centre the division decides is locked on the line";
    EXPECT_EQ(dividedShrunk, QStringLiteral("1500"));
    EXPECT_TRUE(coverFreedAfterShrink) << "a division short of the line no longer decides its cost centre";
}

// Shows that opening the claim division has a side effect: the line is saved first, and it stays
// saved although both the division and the line dialog are cancelled afterwards.
TEST_F(NonArticleLineTest, AClaimDivisionNeedsACreditAndWritesTheLineFirst)
{
    // Without vehicle costs only a credit is divided.
    const qiro::test::FlagSetting noCosts(server.port(), QStringLiteral("vhc_cost_enabled"), false);
    // SetUp has already logged in under the former setting, so the login is repeated to start a
    // session with the changed one, and the rights are then taken from that new session.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    bool refusedPositive = false, claimsShown = false, termsShown = true, claimsOpened = false;
    QString writtenBefore, netAfter, toDivide;
    inInvoice([&](TCertify_frm *w) {
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(7));
        OnModal<Treceitem_1_frm> item([&](Treceitem_1_frm *d) {
            typeInto(d->e_booking_code, QStringLiteral("203"));
            // The title behind code 203 is divided over claims, so its button replaces the one for
            // the allocation. Both are read right after the title is chosen, because the buttons
            // follow the title.
            claimsShown = d->btnVhcClaimsDivide->isVisible();
            termsShown = d->btn_terms->isVisible();
            typeInto(d->ne_price, QStringLiteral("1000"));
            QTest::mouseClick(d->btnVhcClaimsDivide, Qt::LeftButton);
            refusedPositive = dialogs.messages().join(u'|').contains(
                QStringLiteral("Nem lehet 0 vagy pozitív összeg jóváírás felosztáshoz!"));
            // The refused click must not have written anything yet; the line is saved only once
            // the amount is acceptable.
            writtenBefore = line(QStringLiteral("temptype_id = 7"));
            // A credit: the line is written before its claims are divided, and keeps its value.
            typeInto(d->ne_value, QStringLiteral("-1000"));
            typeInto(d->ne_taxvalue, QStringLiteral("-270"));
            OnModal<TfrmVhcClaimDivide> claims([&](TfrmVhcClaimDivide *c) {
                // The division works with the amount and not with the credit's sign, while the
                // line itself must keep its negative net, which is read back after the window
                // closes.
                toDivide = c->cePriceToDivide->text();
                QTest::mouseClick(c->bCancel, Qt::LeftButton);
            });
            QTest::mouseClick(d->btnVhcClaimsDivide, Qt::LeftButton);
            claimsOpened = claims.answered();
            netAfter = d->ne_value->text();
            d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
    });
    EXPECT_TRUE(claimsShown);
    EXPECT_FALSE(termsShown);
    EXPECT_TRUE(refusedPositive) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(writtenBefore, QString());
    EXPECT_TRUE(claimsOpened);
    EXPECT_EQ(toDivide, QStringLiteral("1000")) << "the credit is divided as a positive value";
    EXPECT_EQ(netAfter, QStringLiteral("-1000"));
    // Only the beginning of the row is compared: the typed net of -1000 has turned the quantity to
    // -1 and left the price at a positive 1000. The fields behind the VAT are left open.
    EXPECT_TRUE(
        line(QStringLiteral("temptype_id = 7")).startsWith(QStringLiteral("7|2|12862|-1|1000|-1000|-270|")))
        << line(QStringLiteral("temptype_id = 7")).toStdString();
}
