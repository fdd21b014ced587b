// The invoicing part numbers against the reference server offscreen: kept from the main
// menu (no choosing; a number is made by searching for it in vain, "Új" only without a
// name, the description required), chosen for an article (its own numbers first, all
// when it has none), a deleted number shown but not choosable, deleting and restoring
// (the article links go for good), and the parts move's call with its text pointers.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "parts/common/partsmodule.h"
#include "parts/store/master/invoicepartnumbers.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QLineEdit>

using choosertest::OnModal;

namespace {

// Puts the rows every test here starts from on the server: T56-A linked to article 56001, T56-B
// linked to nothing, T56-X marked deleted, and article 56002 with neither a number nor a supplier.
// The tests put an OnModal handler in place before the call that opens the window, let it act as
// the user and close the window, then compare what it collected.
class InvoicePartNumbersTest : public choosertest::ChooserSessionTest
{
protected:
    // An override replaces the inherited SetUp, so the base one has to be called by hand, and
    // first, as the statements and the login below use the session it prepares.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The supplier of article 56001. The article row below points to it through def_supplier,
        // and its name opens the supplier text checked later.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (56001, 'Teszt Szállító Kft.')"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, def_supplier) values "
                                 "(56001, 'T56-ART-1', 'Teszt betét', 56001), (56002, 'T56-ART-2', 'Teszt szűrő', "
                                 "NULL)"));
        // A live number has NULL in deleted and a deleted one 'y'. That is why the checks below
        // read the column through nvl, which turns NULL into '-'.
        serverSql(QStringLiteral("insert into invoice_partnumbers (part_number, description, deleted) values "
                                 "('T56-A', 'T56 betét szerviz', NULL), ('T56-B', 'T56 szűrő szerviz', NULL), "
                                 "('T56-X', 'T56 régi', 'y')"));
        // The one article link in the data. It makes 56001 the article with numbers of its own and
        // 56002 the one without.
        serverSql(QStringLiteral("insert into art_inv_partnumbers (art_id, part_number) values (56001, 'T56-A')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // Gives the first column in the order the grid shows it, so comparisons with it also fix the
    // order. A list whose query is not open gives the same empty result as a search that found
    // nothing.
    static QStringList rows(Tinvoice_partnumbers_frm *w)
    {
        QStringList out;
        TZRpcClientDBDataset *q = w->q_list();
        if (!q->Active())
            return out;
        for (int r = 0; r < w->tv->RowCount(); ++r)
            out << w->tv->CellText(r, 0);
        return out;
    }
    // Fills both criteria as a user would and presses search. Both fields are set on each call, so
    // nothing typed for an earlier search narrows this one.
    static void search(Tinvoice_partnumbers_frm *w, const QString &number, const QString &name)
    {
        w->e_part_number->setFocus();
        w->e_part_number->selectAll();
        // The typed text replaces the selected one, but typing nothing would leave the old text in
        // place, so an empty criterion needs clear().
        if (number.isEmpty())
            w->e_part_number->clear();
        else
            qiro::test::typeText(w->e_part_number, number);
        w->e_name->setFocus();
        w->e_name->selectAll();
        if (name.isEmpty())
            w->e_name->clear();
        else
            qiro::test::typeText(w->e_name, name);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
    }
};

TEST_F(InvoicePartNumbersTest, MaintainedFromTheMenu)
{
    QStringList empty, found, afterSave;
    // Each flag starts as the opposite of what is expected below, so a step that never ran cannot
    // pass as a success.
    bool chooseShown = true, newForNew = false, newWithName = true, searchEnabledAfterTyping = false,
         dialogAnswered = false;
    QString dialogNumber;
    OnModal<Tinvoice_partnumbers_frm> user([&](Tinvoice_partnumbers_frm *w) {
        chooseShown = w->b_choose->isVisible();
        empty = rows(w);
        // A number nobody has: found in vain, then made with "Új".
        search(w, QStringLiteral("t56-c"), QString());
        found = rows(w);
        newForNew = w->b_new->isEnabled();
        // Any change of the criteria has to make search available again. With a name given the
        // same vain search must no longer offer a new number.
        qiro::test::typeText(w->e_name, QStringLiteral("x"));
        searchEnabledAfterTyping = w->b_search->isEnabled();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        newWithName = w->b_new->isEnabled();
        // Searching once more without the name brings "Új" back for the click below, and leaves
        // T56-C as the number the dialog is expected to take over.
        search(w, QStringLiteral("T56-C"), QString());
        // The handler for the editor has to exist before b_new is clicked, as the dialog opens
        // inside that click.
        OnModal<Tinvoice_partnumbers_insupd_frm> editor([&](Tinvoice_partnumbers_insupd_frm *d) {
            dialogAnswered = true;
            dialogNumber = d->e_part_number->text();
            // Without a description nothing is written and the dialog stays.
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            // The refused first press must leave the dialog open, or the description could not be
            // typed and the second press would have nothing to act on.
            EXPECT_TRUE(d->isVisible());
            d->e_description->setFocus();
            qiro::test::typeText(d->e_description, QStringLiteral("T56 új szám"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        // Read without another search: the list is expected to show the number just made by
        // itself.
        afterSave = rows(w);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ChooseInvoicePartNumber"), {0, 1, -1},
                                     QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(chooseShown);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(found.isEmpty());
    EXPECT_TRUE(newForNew);
    EXPECT_TRUE(searchEnabledAfterTyping);
    EXPECT_FALSE(newWithName);
    EXPECT_TRUE(dialogAnswered);
    EXPECT_EQ(dialogNumber, QStringLiteral("T56-C"));
    // OK is pressed twice, but just the first press lacks a description, so one message is right
    // and two would mean that the second was refused as well.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Description required!")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(afterSave, QStringList{QStringLiteral("T56-C")});
    // Both columns are joined into one value: the typed description, then '-' for a number that is
    // not deleted.
    EXPECT_EQ(serverValue(QStringLiteral("select description || '|' || nvl(deleted, '-') from invoice_partnumbers "
                                         "where part_number = 'T56-C'")),
              QStringLiteral("T56 új szám|-"));
}

TEST_F(InvoicePartNumbersTest, ChosenForAnArticleAndDeletedRowsNotChoosable)
{
    // The article's own numbers come first, with its supplier's view of it.
    QStringList own, all;
    QString supplierPart, supplierAfter;
    bool deletedChoosable = true;
    // No row is picked before choosing, so the number returned is the one the window itself stands
    // on, here the single row T56-A.
    OnModal<Tinvoice_partnumbers_frm> first([&](Tinvoice_partnumbers_frm *w) {
        own = rows(w);
        supplierPart = w->e_supplier_part->text();
        w->b_choose->click();
    });
    TInvoicePartNumberChoice choice;
    choice.artId = 56001;
    // All three descriptions contain T56, so the search name alone would also fit T56-B. That
    // T56-A comes back alone shows that the article's link decides.
    choice.searchName = QStringLiteral("T56");
    ASSERT_TRUE(ChooseInvoicePartNumber(choice));
    EXPECT_EQ(own, QStringList{QStringLiteral("T56-A")});
    // The beginning and the end of the text are compared: supplier name and article number first,
    // the article's name last. What stands between them is left open.
    EXPECT_TRUE(supplierPart.startsWith(QStringLiteral("Teszt Szállító Kft. T56-ART-1 ")) &&
                supplierPart.endsWith(QStringLiteral("Teszt betét")))
        << supplierPart.toStdString();
    EXPECT_EQ(choice.chosenNumber, QStringLiteral("T56-A"));
    EXPECT_EQ(choice.chosenDescription, QStringLiteral("T56 betét szerviz"));

    // An article without numbers of its own: every number is offered; a deleted one is
    // shown with "Töröltek is" but cannot be chosen.
    OnModal<Tinvoice_partnumbers_frm> second([&](Tinvoice_partnumbers_frm *w) {
        all = rows(w);
        supplierAfter = w->e_supplier_part->text();
        // The box is ticked before the search, because T56-X is deleted and is not among the rows
        // listed without it.
        w->cb_deleted->setChecked(true);
        search(w, QStringLiteral("T56-X"), QString());
        deletedChoosable = w->b_choose->isEnabled();
        w->reject();
    });
    TInvoicePartNumberChoice other;
    // This article has no link and a NULL supplier, so the list widens to both live numbers and
    // the supplier text is expected to be empty.
    other.artId = 56002;
    other.searchName = QStringLiteral("T56");
    // The handler leaves with reject(), which the caller sees as false.
    EXPECT_FALSE(ChooseInvoicePartNumber(other));
    EXPECT_EQ(all, (QStringList{QStringLiteral("T56-A"), QStringLiteral("T56-B")}));
    EXPECT_TRUE(supplierAfter.isEmpty());
    EXPECT_FALSE(deletedChoosable);
}

TEST_F(InvoicePartNumbersTest, DeletingDropsTheArticleLinksForGood)
{
    // The second pass works on what the first left behind, since SetUp runs once per test and not
    // per pass. The same button deletes T56-A first and then restores it.
    for (const bool restore : {false, true}) {
        OnModal<Tinvoice_partnumbers_frm> user([&](Tinvoice_partnumbers_frm *w) {
            w->cb_deleted->setChecked(true);
            search(w, QStringLiteral("T56-A"), QString());
            // The answer is queued before the click, because the question is asked while the click
            // is still being handled.
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->b_delete, Qt::LeftButton);
            w->reject();
        });
        TInvoicePartNumberChoice choice;
        // No article is given here, so the window opens for upkeep of the numbers. It is closed
        // with reject(), and the return value of the call plays no part in the test.
        choice.artId = -1;
        ChooseInvoicePartNumber(choice);
        ASSERT_TRUE(user.answered());
        // After the first pass the flag is 'y', after the second it is NULL again and reads as
        // '-'.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from invoice_partnumbers where part_number = "
                                             "'T56-A'")),
                  restore ? QStringLiteral("-") : QStringLiteral("y"));
        // Zero in both passes: deleting removes the link to 56001, and restoring the number does
        // not bring it back.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from art_inv_partnumbers where part_number = 'T56-A'")),
                  QStringLiteral("0"));
    }
}

TEST_F(InvoicePartNumbersTest, ThePartsMoveCallFillsItsTexts)
{
    OnModal<Tinvoice_partnumbers_frm> user([&](Tinvoice_partnumbers_frm *w) { w->b_choose->click(); });
    QString number, name;
    // The same opener as in the menu test, with other arguments. The addresses of the two strings
    // travel as void pointers inside the variants and are written through during the call, so the
    // strings must outlive it and the receiver must take them for QString.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ChooseInvoicePartNumber"),
                                     {QStringLiteral("T56-B"), QString(), QVariant::fromValue<void *>(&number), 0,
                                      QVariant::fromValue<void *>(&name)},
                                     QStringLiteral("parts")));
    EXPECT_EQ(number, QStringLiteral("T56-B"));
    EXPECT_EQ(name, QStringLiteral("T56 szűrő szerviz"));
}

} // namespace
