// The group credit of a sales invoice: the quoted prefix list (quotes inside doubled),
// and the dialog against the reference server typed as a clerk does: a 0 % discount
// disables the generation, the checks refuse one at a time (no booking title, no
// prefix ticked), the booking title brings its cost centre and VAT rate, and the
// server adds one credit line of 10 % of the buyer's net on the ticked prefix.

#include "chooserfixture.h"

#include "base/numbertext.h"
#include "invoicing/other/groupcredit.h"

#include "controls/requiredfield.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace choosertest;

// Checks the quoting of the prefix list, then works the group credit dialog as a user would. Each
// dialog test inserts its own move_temp_head row for customer 2 and passes that row's id to
// ShowGroupCreditInvoice, so the tests do not share generated lines. The handler fills in and
// reads the dialog while it is open. Afterwards the test looks at what it collected and, where a
// generation was tried, at the lines in move_temp_item.
TEST(GroupCreditPrefixes, TheListIsQuotedWithInnerQuotesDoubled)
{
    const struct
    {
        QStringList prefixes;
        const char *quoted;
    } cases[] = {{{QStringLiteral("A")}, "'A'"},
                 {{QStringLiteral("A"), QStringLiteral("B")}, "'A', 'B'"},
                 {{QStringLiteral("O'K"), QStringLiteral("SZ")}, "'O''K', 'SZ'"}};
    // The inner quote of O'K is doubled, giving 'O''K', so the list can stand in an SQL condition
    // without ending the text early.
    for (const auto &c : cases)
        EXPECT_EQ(TFrmgroup_credit_invoice::QuotedPrefixList(c.prefixes), QString::fromUtf8(c.quoted));
}

// Adds nothing to the session fixture; it only gives these tests a suite of their own.
class GroupCreditTest : public ChooserSessionTest
{
};

// The prefixes offered are the outgoing invoice prefixes, whichever group holds them: the
// workshop's MSZ has a group of its own for its copy texts and is an invoice prefix still;
// an outgoing prefix of another document kind is not offered.
TEST_F(GroupCreditTest, ThePrefixListHoldsEveryOutgoingInvoicePrefixWhateverItsGroup)
{
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer) values (9979, 1, 2)"));
    // Picks an outgoing, selectable prefix whose group is of another kind. It serves as the
    // counterexample that must be missing from the list.
    const QString other = serverValue(QStringLiteral(
        "select min(p.prefix_value) from prefix p join prefix_group g on g.prefix_group_id = p.prefix_group_id where "
        "p.in_out = 2 and g.bizt_id <> 3 and p.deleted is null and p.can_select is null"));
    // Without such a prefix the last check of this test would prove nothing.
    ASSERT_NE(other, QStringLiteral("<none>"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList listed;
    OnModal<TFrmgroup_credit_invoice> dialog([&](TFrmgroup_credit_invoice *w) {
        // The prefix value is taken from the item's data, not from the text shown.
        for (int i = 0; i < w->prefix->count(); ++i)
            listed << w->prefix->item(i)->data(Qt::UserRole).toString();
        w->reject();
    });
    ShowGroupCreditInvoice(2, 9979);
    ASSERT_TRUE(dialog.answered());
    for (const char *invoicePrefix : {"MSZ", "VSZ", "GSZ"})
        EXPECT_TRUE(listed.contains(QLatin1String(invoicePrefix))) << invoicePrefix << ": " << listed.join(u',').toStdString();
    EXPECT_FALSE(listed.contains(other)) << other.toStdString();
}

// Goes through the dialog in one sitting: discount 0, no booking title, no prefix ticked, then the
// successful generation. What is seen on the way is appended to one list, whose positions are
// checked after the dialog has closed.
TEST_F(GroupCreditTest, TheCreditLineIsGeneratedForTheTickedPrefix)
{
    // Any selectable outgoing prefix of group 3 will do; the invoices below are put on the one
    // found here.
    const QString prefix = serverValue(QStringLiteral(
        "select min(prefix_value) from prefix where in_out = 2 and prefix_group_id = 3 and deleted is null and "
        "can_select is null"));
    ASSERT_NE(prefix, QStringLiteral("<none>"));
    // Two invoices of the buyer today on the prefix (net 100 000 and 50 000), one older.
    for (const auto &[id, net, day] : {std::tuple{9971, 100000, "date('now')"}, std::tuple{9972, 50000, "date('now')"},
                                       std::tuple{9973, 70000, "'2020-01-10'"}})
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                                 "create_date, perform_date, currency_id, rate, site_id, curr_netto, curr_vat) values "
                                 "(%1, 1, '%2', 2, '%2-X/%1', %4 || ' 00:00:00', %4 || ' 00:00:00', 1, 1, 1, %3, 0)")
                      .arg(id)
                      .arg(prefix)
                      .arg(net)
                      .arg(QLatin1String(day)));
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer) values (9970, 1, 2)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<TFrmgroup_credit_invoice> dialog([&](TFrmgroup_credit_invoice *w) {
        // The window must be active, because the discount is taken over when the focus leaves its
        // field.
        EXPECT_TRUE(qiro::test::showAndActivate(w));
        w->discount->setFocus();
        qiro::test::typeText(w->discount, QStringLiteral("0"));
        w->e_booking_code->setFocus(); // leaving the discount
        seen << (w->b_generation->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        // A click on the disabled button would do nothing, so its handler is called directly. The
        // missing booking title is reported before the zero discount.
        w->b_generationClick();
        // With no messages at all, value() gives an empty text instead of reading outside the
        // list.
        seen << dialogs.messages().value(dialogs.messages().size() - 1);
        qiro::test::typeText(w->e_booking_code, QStringLiteral("102"));
        // The button looks up the typed code and fills in the title, cost centre and VAT rate read
        // on the next line.
        QTest::mouseClick(w->e_booking_codeButton, Qt::LeftButton);
        seen << w->e_booking_description->text() << w->dbc_costcover->currentText() << w->ne_taxrate->text();
        w->discount->setFocus();
        // The old 0 is selected so that typing replaces it; otherwise the digits would be added to
        // it.
        w->discount->selectAll();
        qiro::test::typeText(w->discount, QStringLiteral("10"));
        // Leaving the field with 10 in it enables the button again.
        w->prefix->setFocus();
        seen << (w->b_generation->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        // The button is enabled now, so a real click reaches the check for a ticked prefix.
        QTest::mouseClick(w->b_generation, Qt::LeftButton);
        seen << dialogs.messages().value(dialogs.messages().size() - 1);
        // The prefix ticked with the space key.
        for (int i = 0; i < w->prefix->count(); ++i)
            if (w->prefix->item(i)->data(Qt::UserRole).toString() == prefix)
                w->prefix->setCurrentRow(i);
        // Space ticks the current row, which the loop has just moved to the wanted prefix.
        QTest::keyClick(w->prefix, Qt::Key_Space);
        QTest::mouseClick(w->b_generation, Qt::LeftButton);
        // A successful generation closes the dialog. If it is still open, the messages are
        // recorded and it is rejected, so that the test can go on and fail.
        if (w->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            w->reject();
        }
    });
    ShowGroupCreditInvoice(2, 9970);
    ASSERT_TRUE(dialog.answered());
    // The size is checked first, because at() below needs all seven entries.
    ASSERT_EQ(seen.size(), 7) << seen.join(u'|').toStdString();
    EXPECT_EQ(seen.at(0), QStringLiteral("disabled"));
    EXPECT_EQ(seen.at(1), QStringLiteral("Jogcím kötelező!"));
    EXPECT_EQ(seen.at(2), QStringLiteral("Munkadíj"));
    EXPECT_EQ(seen.at(3), QStringLiteral("Szerviz"));
    // Compared as a number, so the way the field formats the rate does not matter.
    EXPECT_EQ(qiro::ReadNumberText(seen.at(4)), 27);
    EXPECT_EQ(seen.at(5), QStringLiteral("enabled"));
    EXPECT_EQ(seen.at(6), QStringLiteral("Legalább egy prefixet ki kell választani!"));
    // The two invoices of today make 100000 + 50000 = 150000. Ten percent of that is credited as
    // -15000, with 27 percent VAT of -4050. The invoice of 2020 lies outside the period; counted
    // in, it would have made -22000.
    EXPECT_EQ(serverValue(QStringLiteral("select curr_netto || '|' || curr_vat || '|' || tax_rate || '|' || "
                                         "costcoverid || '|' || description from move_temp_item where "
                                         "temp_head_id = 9970")),
              QStringLiteral("-15000|-4050|27|2|10%  Munkadíj"));
}

TEST_F(GroupCreditTest, APeriodWithoutInvoicesAddsNoCreditLine)
{
    // The buyer has nothing on the prefix in the period: the generation adds no line of 0.
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer) values (9975, 1, 2)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString prefix = serverValue(QStringLiteral(
        "select min(prefix_value) from prefix where in_out = 2 and prefix_group_id = 3 and deleted is null and "
        "can_select is null"));
    OnModal<TFrmgroup_credit_invoice> dialog([&](TFrmgroup_credit_invoice *w) {
        // The dialog's own period is replaced by January 2001, in which the buyer has no invoice
        // on the prefix.
        w->date_from->SetDate(EncodeDateParts(2001, 1, 1));
        w->date_to->SetDate(EncodeDateParts(2001, 1, 31));
        qiro::test::typeText(w->e_booking_code, QStringLiteral("102"));
        QTest::mouseClick(w->e_booking_codeButton, Qt::LeftButton);
        w->discount->setFocus();
        qiro::test::typeText(w->discount, QStringLiteral("10"));
        w->prefix->setFocus();
        // The item is ticked through its check state here, not by the keyboard.
        for (int i = 0; i < w->prefix->count(); ++i)
            if (w->prefix->item(i)->data(Qt::UserRole).toString() == prefix)
                w->prefix->item(i)->setCheckState(Qt::Checked);
        QTest::mouseClick(w->b_generation, Qt::LeftButton);
        // An empty period is no error: the dialog must close just as after a generated line.
        if (w->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            w->reject();
        }
    });
    ShowGroupCreditInvoice(2, 9975);
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 9975")),
              QStringLiteral("0"));
}

// Each step repairs the fault of the one before and sets the next, so the steps work only in this
// order. The generation is tried after each of them and must stop with that step's message.
TEST_F(GroupCreditTest, TheChecksRefuseOneAtATimeInTheirOrderAndFocusTheirField)
{
    // A cost centre of an old chart keyed below 0 counts as none.
    serverSql(QStringLiteral("insert into costcover (costcover_id, costcover_code, name, deleted) values (-4, 'REGI', 'Régi költséghely', null)"));
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer) values (9976, 1, 2)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // One refusal: the change that causes it, the message expected and the object name of the
    // field that must get the focus.
    struct Step
    {
        const char *name;
        std::function<void(TFrmgroup_credit_invoice *)> change; // on top of the steps before
        QString message;
        const char *focus;
    };
    const QList<Step> steps = {
        {"no booking title", [](TFrmgroup_credit_invoice *) {}, QStringLiteral("Jogcím kötelező!"), "e_booking_code"},
        {"the title's cost centre taken away",
         [](TFrmgroup_credit_invoice *w) {
             qiro::test::typeText(w->e_booking_code, QStringLiteral("102"));
             QTest::mouseClick(w->e_booking_codeButton, Qt::LeftButton);
             // The lookup has just filled in the title's cost centre, so the first, empty entry
             // has to be chosen after it.
             w->dbc_costcover->setCurrentIndex(0);
         },
         QStringLiteral("Költséghely megadása kötelező!"), "dbc_costcover"},
        {"a cost centre keyed below 0",
         [](TFrmgroup_credit_invoice *w) {
             // An entry is selected this time, but its key of -4 brings the same message as an
             // empty choice.
             w->dbc_costcover->setCurrentIndex(w->dbc_costcover->findText(QStringLiteral("Régi költséghely")));
         },
         QStringLiteral("Költséghely megadása kötelező!"), "dbc_costcover"},
        {"no VAT code",
         [](TFrmgroup_credit_invoice *w) {
             // A proper cost centre lets the checks get as far as the VAT code.
             w->dbc_costcover->setCurrentIndex(w->dbc_costcover->findText(QStringLiteral("Szerviz")));
             w->lc_vat_code->setCurrentIndex(0);
         },
         QStringLiteral("ÁFA kód megadása kötelező!"), "lc_vat_code"},
        {"a discount of 0 with the button reached anyway",
         [](TFrmgroup_credit_invoice *w) {
             w->lc_vat_code->setCurrentIndex(1);
             // The text is set and the handler called directly, so the zero meets the check itself
             // and not just a disabled button.
             w->discount->setText(QStringLiteral("0"));
         },
         QStringLiteral("Nincs Engedmény % megadva!"), "discount"},
        {"no start date",
         [](TFrmgroup_credit_invoice *w) {
             w->discount->setText(QStringLiteral("5"));
             w->date_from->SetDate(NoDate);
         },
         QStringLiteral("A dátum megadása kötelező!"), "date_from"},
        {"no end date",
         [](TFrmgroup_credit_invoice *w) {
             // With the start date filled in again, only the missing end date is left to refuse.
             w->date_from->SetDate(EncodeDateParts(2024, 1, 1));
             w->date_to->SetDate(NoDate);
         },
         QStringLiteral("A dátum megadása kötelező!"), "date_to"},
    };
    // Faults are collected instead of ending the test, so one run reports all the steps that went
    // wrong.
    QStringList problems;
    OnModal<TFrmgroup_credit_invoice> dialog([&](TFrmgroup_credit_invoice *w) {
        EXPECT_TRUE(qiro::test::showAndActivate(w));
        // The inputs of the checks are required fields; the period starts filled.
        for (QWidget *input : std::initializer_list<QWidget *>{w->date_from, w->date_to, w->e_booking_code,
                                                               w->dbc_costcover, w->lc_vat_code, w->discount}) {
            // A field must have a mark and be required. The two dates must start as not empty, the
            // other four as empty.
            TZCustomRequiredField *mark = GetRequiredField(input);
            if (!mark || !mark->Required())
                problems << input->objectName() + QStringLiteral(": not a required field");
            else if (mark->Empty() != (input != w->date_from && input != w->date_to))
                problems << input->objectName() + QStringLiteral(": marked wrongly at the start");
        }
        for (const Step &step : steps) {
            step.change(w);
            const qsizetype before = dialogs.messages().size();
            w->b_generationClick();
            const QString shown = dialogs.messages().size() == before + 1 ? dialogs.messages().last() : QStringLiteral("<none>");
            // The focus may sit on an inner editor of a compound field, so the parent's object
            // name is accepted as well.
            QWidget *focus = QApplication::focusWidget();
            if (shown != step.message || !w->isVisible() || !focus ||
                (focus->objectName() != QLatin1String(step.focus) &&
                 !(focus->parentWidget() && focus->parentWidget()->objectName() == QLatin1String(step.focus))))
                problems << QStringLiteral("%1: %2 / %3").arg(QLatin1String(step.name), shown,
                                                              focus ? focus->objectName() : QStringLiteral("-"));
        }
        // The last step was refused as well, so the dialog is still open and has to be closed
        // here.
        w->reject();
    });
    ShowGroupCreditInvoice(2, 9976);
    ASSERT_TRUE(dialog.answered());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    // None of the refused attempts may have left a line behind.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 9976")),
              QStringLiteral("0"));
}
