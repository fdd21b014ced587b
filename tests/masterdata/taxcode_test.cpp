// What the VAT codes add to the pattern: one qualification at most and one for a rate
// of 0, the margin percentage with the margin scheme only, names unique per language,
// codes of the system kept, and the merge with its checks.

#include "registertestsupport.h"

#include "masterdata/registers/taxcode.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QToolButton>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;

namespace {

// Drives the VAT code register through its own windows with simulated keys and clicks, then checks
// what reached the server's tables. Tests of the register hand openTaxCodes a lambda that works in
// the open window; the last test calls the chooser function directly. The windows are modal, so an
// OnModal handler has to exist before the key or click that opens its window, and handlers nest as
// the windows do. Values to be compared later are copied into locals of the test, because the
// window is gone by then.
class TaxCodeTest : public RegisterTest
{
protected:
    // Runs the action in the open register and closes the register afterwards, unless the action
    // already did: a window left open would keep the modal call below from returning. answered()
    // catches a register that never opened, in which case none of the checks inside the action
    // would have run.
    void openTaxCodes(const std::function<void(Ttaxcode_frm *)> &action)
    {
        OnModal<Ttaxcode_frm> user([&](Ttaxcode_frm *w) {
            action(w);
            if (w->isVisible())
                w->reject();
        });
        OpenRegister([](QWidget *owner) { return new Ttaxcode_frm(owner); });
        EXPECT_TRUE(user.answered());
    }
};

// All attempts happen in one dialog that stays open after a refusal, so the inputs build on one
// another. The rate is never touched and is saved as 0, the case in which a qualification is
// compulsory.
TEST_F(TaxCodeTest, ANewCodeNeedsExactlyTheQualificationsItsRateAllows)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    bool helpShown = false;
    openTaxCodes([&](Ttaxcode_frm *w) {
        OnModal<Ttaxcode_insupd_frm> dialog([&](Ttaxcode_insupd_frm *d) {
            helpShown = d->findChild<QToolButton *>(QStringLiteral("btn_vat_exemption_help"))->isVisible();
            const auto box = [d](const char *name) { return d->findChild<QCheckBox *>(QLatin1String(name)); };
            typeInto(d, "ebx_description", QStringLiteral("Belföldi fordított"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // rate 0 without a qualification
            box("chk_reverse_vat")->click();
            box("chk_kulonbozet")->click();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // two qualifications
            box("chk_kulonbozet")->click();
            // The second click has unticked the margin scheme, so the 5 percent has nothing to
            // belong to. It goes back to 0 afterwards, so that the next refusal can only come from
            // the name.
            d->findChild<QDoubleSpinBox *>(QStringLiteral("ebx_margin_percent"))->setValue(5);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // a percentage without the margin scheme
            d->findChild<QDoubleSpinBox *>(QStringLiteral("ebx_margin_percent"))->setValue(0);
            typeInto(d, "ebx_description", QStringLiteral("27% áfa"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // the name of code 1 in another case
            typeInto(d, "ebx_description", QStringLiteral("Belföldi fordított"));
            // Copied before the last Ok, so the list holds just the four refusals, in the order of
            // the attempts.
            refusals = dialogs.messages();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Belföldi fordított"));
    });
    EXPECT_TRUE(helpShown);
    EXPECT_EQ(refusals, (QStringList{"Áfa minősítés kötelező!", "Csak egy ÁFA minősítést lehet bekattintani!",
                                     "Különbözeti ÁFA százalék csak különbözeti ÁFA esetén tölthető ki!",
                                     "Duplicated description!"}));
    // The new id is not known here, so the row is found by its name. kulonbozet was ticked and
    // unticked again and is expected as null, hence the nvl. may_return and analitika are y
    // although the test never sets them: the dialog for a new code brings these values with it.
    EXPECT_EQ(serverValues(QStringLiteral("select tax_value || '/' || reverse_vat || '/' || nvl(kulonbozet, '-') || "
                                          "'/' || may_return || '/' || analitika from taxcode t where "
                                          "paramsname('TAXCODE', 1, t.tax_id) = 'Belföldi fordított'")),
              QStringList{"0/y/-/y/y"});
}

TEST_F(TaxCodeTest, UntickingTheExemptionEmptiesItsCodeAndASystemCodeIsNotDeleted)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    openTaxCodes([&](Ttaxcode_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TAX_ID"), 4)); // exempt (EU), delivered with the system
        // Queued before the key, because the message box is answered while pressKey is still
        // running.
        dialogs.answerNext(mrOk);
        pressKey(w->tv, Qt::Key_Delete);
        OnModal<Ttaxcode_insupd_frm> dialog([&](Ttaxcode_insupd_frm *d) {
            EXPECT_EQ(d->Text(QStringLiteral("ebx_vat_exemption")), QStringLiteral("KBAET"));
            // The validity is never written here: its fields take no input and show so.
            for (const char *name : {"e_valid_from", "e_valid_to"}) {
                auto *edit = d->findChild<QLineEdit *>(QLatin1String(name));
                // A fatal assertion returns from the innermost lambda only, so a lacking field
                // ends this handler and not the test. Without it the next check would dereference
                // null.
                ASSERT_NE(edit, nullptr) << name;
                EXPECT_FALSE(edit->isEnabled()) << name;
            }
            EXPECT_TRUE(d->findChild<QCheckBox *>(QStringLiteral("chk_zentho"))->isChecked());
            // Reverse VAT takes the place of the exemption, so one qualification remains at the
            // save. The code KBAET is not cleared by hand: its null in the table is the effect of
            // the untick.
            d->findChild<QCheckBox *>(QStringLiteral("chk_vat_exemption"))->click();
            d->findChild<QCheckBox *>(QStringLiteral("chk_reverse_vat"))->click();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(dialog.answered());
    });
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Alapértelmezett rekord nem törölhető!"));
    EXPECT_EQ(serverValues(QStringLiteral("select nvl(vat_exemption, '-') || '/' || reverse_vat || '/' || "
                                          "nvl(deleted, '-') from taxcode where tax_id = 4")),
              QStringList{"-/y/-"});
}

// The constant is the VAT share of a gross amount: the invoices take VAT out of gross
// prices with it, so a 12 % code saved with 0 would put no VAT on them.
TEST_F(TaxCodeTest, TheConstantFollowsTheRateTypedUntilTheUserTypesOne)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Types into the field as a user would, because the test is about numbers the user typed.
    // selectAll lets the text replace the old number, and Tab moves the focus away, which ends the
    // edit before the caller reads the constant.
    const auto typeNumber = [](QWidget *d, const char *name, const QString &text) {
        auto *spin = d->findChild<QDoubleSpinBox *>(QLatin1String(name));
        spin->setFocus();
        spin->selectAll();
        qiro::test::typeText(spin, text);
        pressKey(spin, Qt::Key_Tab);
        return spin;
    };
    QStringList shown;
    openTaxCodes([&](Ttaxcode_frm *w) {
        OnModal<Ttaxcode_insupd_frm> dialog([&](Ttaxcode_insupd_frm *d) {
            typeInto(d, "ebx_description", QStringLiteral("12% csökkentett"));
            auto *constant = d->findChild<QDoubleSpinBox *>(QStringLiteral("ebx_tax_constans"));
            // The constant is rate / (100 + rate) to four decimals: 12 / 112 = 0.1071, then 18 /
            // 118 = 0.1525. The second rate shows that a computed constant does not count as typed
            // and goes on following.
            typeNumber(d, "ebx_tax_value", QStringLiteral("12"));
            shown << constant->text();
            typeNumber(d, "ebx_tax_value", QStringLiteral("18"));
            shown << constant->text();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // A constant the user typed stays when the rate changes.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TAX_ID"), 3));
        OnModal<Ttaxcode_insupd_frm> modify([&](Ttaxcode_insupd_frm *d) {
            // The constant is typed before the rate. Computed from 6 it would be 6 / 106 = 0.0566,
            // so 0,05 can only be the typed one.
            auto *constant = typeNumber(d, "ebx_tax_constans", QStringLiteral("0,05"));
            typeNumber(d, "ebx_tax_value", QStringLiteral("6"));
            shown << constant->text();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modify.answered());
    });
    EXPECT_EQ(shown, (QStringList{"0,1071", "0,1525", "0,05"}));
    // The code named 12% was saved with the second rate, 18. Code 3 has the lower id and comes
    // first; the server writes a decimal point where the fields show a comma.
    EXPECT_EQ(serverValues(QStringLiteral("select tax_value || '/' || tax_cz_const from taxcode t where "
                                          "paramsname('TAXCODE', 1, t.tax_id) = '12% csökkentett' or tax_id = 3 "
                                          "order by tax_id")),
              (QStringList{"6/0.05", "18/0.1525"}));
}

TEST_F(TaxCodeTest, MergingNeedsTheSameRateAndMovesTheOtherCodesUse)
{
    serverSql(QStringLiteral("insert into taxcode (tax_id, code, tax_value, may_return, analitika) values "
                             "(9, '27B', 27, 'y', 'y')"));
    serverSql(QStringLiteral("insert into params_name values ('TAXCODE', 1, 9, NULL, 'ÁFA 27% (régi kód)', NULL)"));
    // Gives code 9 a use, without which the test could not tell a merge that moves references from
    // one that only marks the code deleted.
    serverSql(QStringLiteral("update prefix set tax_id = 9 where prefix_id = 2"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    openTaxCodes([&](Ttaxcode_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TAX_ID"), 1));
        // The register's current row, code 1, is the one kept, and the chooser picks the one that
        // goes. The merge window stays open after the refusal, so the second choice is made in the
        // same window.
        OnModal<Ttax_concatenate_frm> merge([&](Ttax_concatenate_frm *m) {
            // The chooser offers the codes; 18 % is picked first, then the other 27 % code.
            OnModal<Ttaxcode_frm> chooser([](Ttaxcode_frm *c) {
                c->LocateBy(QStringLiteral("TAX_ID"), 2);
                pressKey(c->tv, Qt::Key_Return);
            });
            QTest::mouseClick(m->ceSourceButton, Qt::LeftButton);
            QTest::mouseClick(m->bOk, Qt::LeftButton);
            OnModal<Ttaxcode_frm> second([](Ttaxcode_frm *c) {
                c->LocateBy(QStringLiteral("TAX_ID"), 9);
                pressKey(c->tv, Qt::Key_Return);
            });
            QTest::mouseClick(m->ceSourceButton, Qt::LeftButton);
            refusals = dialogs.messages();
            QTest::mouseClick(m->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_abridgement, Qt::LeftButton);
        EXPECT_TRUE(merge.answered());
    });
    EXPECT_EQ(refusals, QStringList{"Az ÁFA kulcsok eltérnek!"});
    EXPECT_EQ(serverValues(QStringLiteral("select nvl(deleted, '-') from taxcode where tax_id = 9")), QStringList{"y"});
    EXPECT_EQ(serverValues(QStringLiteral("select tax_id from prefix where prefix_id = 2")), QStringList{"1"});
}

TEST_F(TaxCodeTest, TheChooserGivesTheRowOrNothing)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret")); // choosing needs no right
    // Enter is pressed without moving to a row first, so the expected 3 means that the chooser
    // opened on the code fitting the text passed in, 5%. The id passed is 0 and cannot have led
    // there.
    OnModal<Ttaxcode_frm> pick([](Ttaxcode_frm *c) { pressKey(c->tv, Qt::Key_Return); });
    QString description = QStringLiteral("5%");
    QString memo;
    double rate = 0;
    EXPECT_EQ(ChooseTaxCode(0, true, true, true, description, memo, rate), 3);
    EXPECT_EQ(description, QStringLiteral("5% ÁFA"));
    EXPECT_EQ(rate, 5);
    // Escape gives 0 even though 1 was passed as the code, and the caller's text has to stay as it
    // was.
    OnModal<Ttaxcode_frm> cancel([](Ttaxcode_frm *c) { pressKey(c->tv, Qt::Key_Escape); });
    description = QStringLiteral("x");
    EXPECT_EQ(ChooseTaxCode(1, true, true, true, description, memo, rate), 0);
    EXPECT_EQ(description, QStringLiteral("x"));
}

} // namespace
