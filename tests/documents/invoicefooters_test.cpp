// Invoice footers and the imported-invoice prefixes against the reference server: the
// footer of the chosen combination of keys is found, made, changed and deleted; the
// modes and groups show their filters; the mapping of imported invoices is replaced by
// the grid's complete rows.

#include "chooserfixture.h"
#include "languagefilescope.h"
#include "qtwait.h"

#include "documents/prefixes/impinvtypeprefix.h"
#include "documents/prefixes/invoicefooters.h"
#include "controls/zcomboedit.h"
#include "shell/mainform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace choosertest;

namespace {

// Fixture for the tests of both windows. The windows work through the session logged in by SetUp,
// while rows() asks the server over a connection of its own, so a check on the tables sees what
// was really stored and not what a window still holds.
class InvoiceFooterTest : public ChooserSessionTest
{
protected:
    // The base class sets up first, because the login needs the server and session it provides.
    // Every test therefore starts as admin; a test that needs another user logs in again itself.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // Logs in a new admin client on each call, so it works whoever the window's session belongs
    // to. The cells of a row are joined with a bar: three columns 1, null and 3 read through
    // nvl(..., 0) give "1|0|3". Without nvl a null becomes an empty cell. A reply that holds no
    // rows gives an empty list.
    QStringList rows(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        QStringList out;
        for (const QJsonValue &row :
             admin.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray()) {
            QStringList cells;
            for (const QJsonValue &v : row.toArray())
                cells << v.toVariant().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // Takes the first entry that begins with the text, so callers pass enough to be unique: "SZ, "
    // with its comma and blank cannot match a longer prefix that merely begins with SZ. A missing
    // entry is recorded as a failure and leaves the box as it was, and the test goes on. The box
    // signals a change only if the index really changes.
    static void choose(QComboBox *box, const QString &textStart)
    {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).startsWith(textStart)) {
                box->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no " << textStart.toStdString() << " in " << box->objectName().toStdString();
    }
};

} // namespace

// Walks one footer through its whole life: found, missing, made, changed, change cancelled,
// deleted. The enabled buttons tell the state: a combination with a footer offers change and
// delete, one without offers only a new footer.
TEST_F(InvoiceFooterTest, TheFooterOfTheChosenPrefixIsFoundMadeChangedAndDeleted)
{
    Tfooters_frm w;
    w.show();
    // Invoices: the mode selector, no quotation box; the invoices' general footer.
    EXPECT_EQ(w.dbcb_prefix_group->currentData().toInt(), 3);
    EXPECT_TRUE(w.memo->toPlainText().startsWith(QStringLiteral("Köszönjük, hogy minket választott!")));
    EXPECT_TRUE(w.b_mod_rec->isEnabled());
    EXPECT_TRUE(w.Rg_footermode->isVisibleTo(&w));
    EXPECT_FALSE(w.chk_wkf_tender->isVisibleTo(&w));
    choose(w.lcbx_prefix, QStringLiteral("EX, "));
    EXPECT_EQ(w.memo->toPlainText(), QStringLiteral("Köszönjük, hogy nálunk vásárolt!"));
    EXPECT_TRUE(w.b_mod_rec->isEnabled());
    EXPECT_TRUE(w.b_del_rec->isEnabled());
    EXPECT_FALSE(w.b_new_rec->isEnabled());
    EXPECT_TRUE(w.memo->isReadOnly());

    choose(w.lcbx_prefix, QStringLiteral("SZ, "));
    EXPECT_TRUE(w.memo->toPlainText().isEmpty());
    // Asserted, not expected: the steps below type into the memo and save, which means nothing if
    // no new footer can be started.
    ASSERT_TRUE(w.b_new_rec->isEnabled());
    QTest::keyClick(&w, Qt::Key_Insert);
    ASSERT_TRUE(w.editing);
    EXPECT_FALSE(w.memo->isReadOnly());
    // The prefix is locked during the edit, so the text can only be saved under the combination it
    // was begun for.
    EXPECT_FALSE(w.lcbx_prefix->isEnabled());
    // Empty and over-long texts are refused; 4000 characters are taken.
    QTest::mouseClick(w.btn_Ok, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Description required!"));
    // One character over the limit. The refusal must leave the edit open, so the next text can be
    // saved in the same edit without starting again.
    w.memo->setPlainText(QString(4001, QLatin1Char('a')));
    QTest::mouseClick(w.btn_Ok, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A lábléc szövege legfeljebb 4000 karakter lehet!"));
    EXPECT_TRUE(w.editing);
    w.memo->setPlainText(QString(4000, QLatin1Char('a')));
    QTest::mouseClick(w.btn_Ok, Qt::LeftButton);
    EXPECT_FALSE(w.editing);
    // Reads as length 4000, language 1, prefix 1, then three keys left null: group and customer
    // type shown as 0, the quotation mark as "-". A footer made for a prefix does not store the
    // prefix's group as well.
    EXPECT_EQ(rows(QStringLiteral("select length(description), lang_id, prefix_id, nvl(prefix_group_id, 0), "
                                  "nvl(custype_id, 0), nvl(wkf_tender, '-') from inv_footer where prefix_id = 1")),
              QStringList{QStringLiteral("4000|1|1|0|0|-")});
    EXPECT_TRUE(w.b_mod_rec->isEnabled());

    // A change, a cancelled change, then the delete after the question.
    QTest::keyClick(&w, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(w.editing);
    w.memo->setPlainText(QStringLiteral("Fizetés 8 napon belül."));
    QTest::mouseClick(w.btn_Ok, Qt::LeftButton);
    QTest::mouseClick(w.b_mod_rec, Qt::LeftButton);
    w.memo->setPlainText(QStringLiteral("elvetve"));
    // Escape has to bring back the last saved text in the memo and send nothing to the server; the
    // two checks below cover one half each.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.memo->toPlainText(), QStringLiteral("Fizetés 8 napon belül."));
    EXPECT_EQ(rows(QStringLiteral("select description from inv_footer where prefix_id = 1")),
              QStringList{QStringLiteral("Fizetés 8 napon belül.")});
    // The answer is set before the click because the question comes up while the click is being
    // handled.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_del_rec, Qt::LeftButton);
    EXPECT_TRUE(rows(QStringLiteral("select id from inv_footer where prefix_id = 1")).isEmpty());
    // With its footer gone the combination is back where it began, and a new one may be made.
    EXPECT_TRUE(w.b_new_rec->isEnabled());
    // The other footers stay.
    EXPECT_EQ(rows(QStringLiteral("select nvl(prefix_id, 0), nvl(prefix_group_id, 0) from inv_footer order by id")),
              (QStringList{"4|0", "0|3", "11|0", "0|6"}));
}

// Follows how the chosen mode, prefix group and quotation box together decide which footer is
// looked up, and which of these keys are written when a new one is saved.
TEST_F(InvoiceFooterTest, ModesAndGroupsShowTheirFiltersAndQuotationsHaveTheirOwnFooters)
{
    Tfooters_frm w;
    w.show();
    // Mode 2: customer type and prefix.
    QTest::mouseClick(w.rb_mode[2], Qt::LeftButton);
    EXPECT_TRUE(w.lcbx_custype->isVisibleTo(&w));
    EXPECT_TRUE(w.lcbx_prefix->isVisibleTo(&w));
    EXPECT_FALSE(w.lcbx_paytype->isVisibleTo(&w));
    // Mode 1: the payment type alone.
    QTest::mouseClick(w.rb_mode[1], Qt::LeftButton);
    EXPECT_TRUE(w.lcbx_paytype->isVisibleTo(&w));
    EXPECT_FALSE(w.lcbx_prefix->isVisibleTo(&w));
    // Index 1 is chosen next, so the list needs at least two entries.
    ASSERT_GT(w.lcbx_paytype->count(), 1);
    w.lcbx_paytype->setCurrentIndex(1);
    QTest::mouseClick(w.b_new_rec, Qt::LeftButton);
    w.memo->setPlainText(QStringLiteral("Készpénzes fizetés."));
    QTest::mouseClick(w.btn_Ok, Qt::LeftButton);
    // Payment type 1, no prefix, group 3. Here no prefix is chosen, so the group is stored, unlike
    // the prefix footer of the test above, whose group stays null.
    EXPECT_EQ(rows(QStringLiteral("select paytype_id, nvl(prefix_id, 0), prefix_group_id from inv_footer where "
                                  "paytype_id is not null")),
              QStringList{QStringLiteral("1|0|3")});

    // Orders: no mode selector, the footer by prefix group with every other key null.
    choose(w.dbcb_prefix_group, QStringLiteral("Rendelés"));
    EXPECT_FALSE(w.Rg_footermode->isVisibleTo(&w));
    EXPECT_FALSE(w.lcbx_paytype->isVisibleTo(&w));
    // The payment type footer just saved belongs to group 3 and must not turn up under orders.
    EXPECT_TRUE(w.memo->toPlainText().isEmpty());
    EXPECT_TRUE(w.b_new_rec->isEnabled());

    // Quotations: the box shows; ticked, only quotation prefixes and quotation footers.
    choose(w.dbcb_prefix_group, QStringLiteral("Árajánlat"));
    ASSERT_TRUE(w.chk_wkf_tender->isVisibleTo(&w));
    EXPECT_GE(w.lcbx_prefix->findText(QStringLiteral("AJ, Árajánlat")), 0);
    QTest::mouseClick(w.chk_wkf_tender, Qt::LeftButton);
    // findText looks for the whole text, so -1 means the entry has left the list: the tick refills
    // the prefixes, it does not only change the footer lookup.
    EXPECT_EQ(w.lcbx_prefix->findText(QStringLiteral("AJ, Árajánlat")), -1);
    QTest::mouseClick(w.b_new_rec, Qt::LeftButton);
    w.memo->setPlainText(QStringLiteral("Az ajánlat 30 napig érvényes."));
    QTest::mouseClick(w.btn_Ok, Qt::LeftButton);
    // Group 1 with the mark "y". The mark is part of the key, so the same group can have one
    // footer with it and another without.
    EXPECT_EQ(rows(QStringLiteral("select prefix_group_id, wkf_tender from inv_footer where prefix_group_id = 1")),
              QStringList{QStringLiteral("1|y")});
    // Without the tick the quotation footer is not the group's footer.
    QTest::mouseClick(w.chk_wkf_tender, Qt::LeftButton);
    EXPECT_TRUE(w.memo->toPlainText().isEmpty());
    QTest::mouseClick(w.chk_wkf_tender, Qt::LeftButton);
    EXPECT_EQ(w.memo->toPlainText(), QStringLiteral("Az ajánlat 30 napig érvényes."));
}

TEST_F(InvoiceFooterTest, AUserWithoutTheRightChangesNothing)
{
    // Taken before the user changes, to be compared with the table at the end; ids and texts are
    // both read, so an added, removed or altered footer would show.
    const QStringList footers = rows(QStringLiteral("select id, description from inv_footer order by id"));
    logout();
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tfooters_frm w;
    w.show();
    choose(w.lcbx_prefix, QStringLiteral("SZ, "));
    // Messages gather over the test, so only a higher count proves that this click brought one up.
    const int before = int(dialogs.messages().size());
    QTest::mouseClick(w.b_new_rec, Qt::LeftButton);
    EXPECT_FALSE(w.editing);
    EXPECT_GT(dialogs.messages().size(), before);
    // Nor does the server take it from her.
    qiro::test::RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    using qiro::test::RpcTestClient;
    // Calls the procedure directly, past the window and its check, with a language, a prefix and a
    // text. The refusal must then come from the server.
    const QJsonObject reply = kissa.procedure(
        QStringLiteral("INSERT_INV_FOOTER"),
        QJsonArray{RpcTestClient::param(QStringLiteral("plang"), QStringLiteral("NUMBER"), 1),
                   RpcTestClient::param(QStringLiteral("pprefix"), QStringLiteral("NUMBER"), 1),
                   RpcTestClient::param(QStringLiteral("pdescription"), QStringLiteral("CHAR"), QStringLiteral("x"))});
    EXPECT_NE(qiro::test::errorMessage(reply), QString());
    EXPECT_EQ(rows(QStringLiteral("select id, description from inv_footer order by id")), footers);
}

// Opens the window three times, each in a block of its own, so that the next one loads the table
// afresh: first closed without saving, then saved with an added row, then saved empty.
TEST_F(InvoiceFooterTest, ImportedInvoicePrefixesAreReplacedByTheGridsCompleteRows)
{
    {
        Timp_invtype_prefix_frm w;
        w.show();
        ASSERT_EQ(w.grid->rowCount(), 2) << "the stored row and the new-row line";
        // Gives the combo box in a cell, or null if the cell holds none. Column 0 is the invoice
        // type, column 1 the prefix and column 2 the brand.
        auto cell = [&w](int row, int column) { return qobject_cast<QComboBox *>(w.grid->cellWidget(row, column)); };
        EXPECT_EQ(cell(0, 0)->currentText(), QStringLiteral("Normál számla"));
        EXPECT_TRUE(cell(0, 1)->currentText().startsWith(QStringLiteral("BSZ")));
        // "Delete" then "Bezárás" leaves the stored rows.
        w.grid->setCurrentCell(0, 0);
        // The button removes the grid's current row, hence the cell chosen just before it.
        QTest::mouseClick(w.b_del_rec, Qt::LeftButton);
        EXPECT_EQ(w.grid->rowCount(), 1);
        QTest::mouseClick(w.b_close, Qt::LeftButton);
    }
    // Type 1, no brand, prefix 5: the row taken out of the grid is still in the table, as only
    // saving writes.
    EXPECT_EQ(rows(QStringLiteral("select inv_type_id, nvl(brand_id, 0), prefix_id from inp_invtype_prefix")),
              QStringList{QStringLiteral("1|0|5")});
    {
        Timp_invtype_prefix_frm w;
        w.show();
        auto cell = [&w](int row, int column) { return qobject_cast<QComboBox *>(w.grid->cellWidget(row, column)); };
        QTest::mouseClick(w.b_new, Qt::LeftButton);
        // The new row goes in above the new-row line: the stored row is 0, the new one 1 and the
        // line moves to 2.
        ASSERT_EQ(w.grid->rowCount(), 3);
        choose(cell(1, 0), QStringLiteral("Jármű számla"));
        choose(cell(1, 1), QStringLiteral("BSZ"));
        // A row without a prefix is dropped.
        QTest::mouseClick(w.b_new, Qt::LeftButton);
        choose(cell(2, 0), QStringLiteral("Előleg számla"));
        QTest::mouseClick(w.cus_save, Qt::LeftButton);
        // The incomplete row does not hold up the save; the window closes as accepted and the row
        // is left out.
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(rows(QStringLiteral("select inv_type_id, nvl(brand_id, 0), prefix_id from inp_invtype_prefix order by "
                                  "inv_type_id")),
              (QStringList{QStringLiteral("1|0|5"), QStringLiteral("7|0|5")}));
    {
        // An empty grid saved leaves the table empty.
        Timp_invtype_prefix_frm w;
        w.show();
        // Stops at one row, not none: the new-row line cannot be deleted, so waiting for an empty
        // grid would never end.
        while (w.grid->rowCount() > 1) {
            w.grid->setCurrentCell(0, 0);
            QTest::mouseClick(w.b_del_rec, Qt::LeftButton);
        }
        QTest::mouseClick(w.cus_save, Qt::LeftButton);
    }
    EXPECT_TRUE(rows(QStringLiteral("select inv_type_id from inp_invtype_prefix")).isEmpty());
}

// Below the rows stands an empty new-row line: focusing it starts a row, and a new line
// stands below that one; the line itself is never removed or stored.
TEST_F(InvoiceFooterTest, FocusingTheNewRowLineOfTheImportedInvoicePrefixesStartsARow)
{
    {
        Timp_invtype_prefix_frm w;
        // Keyboard focus needs an active window, so plain show() as in the tests above is not
        // enough here.
        ASSERT_TRUE(qiro::test::showAndActivate(&w));
        auto cell = [&w](int row, int column) { return qobject_cast<QComboBox *>(w.grid->cellWidget(row, column)); };
        ASSERT_EQ(w.grid->rowCount(), 2) << "the stored row and the new-row line";
        ASSERT_TRUE(w.grid->verticalHeaderItem(1));
        EXPECT_EQ(w.grid->verticalHeaderItem(1)->text(), QStringLiteral("*"));
        // "Delete" on the line removes nothing.
        cell(1, 0)->setFocus();
        // Focus may arrive only after events have run, so it is waited for, up to 5000 ms, before
        // the grid is checked.
        QIRO_WAIT_TRUE(cell(1, 0)->hasFocus(), 5000);
        EXPECT_EQ(w.grid->rowCount(), 3) << "focusing the line started a row";
        EXPECT_FALSE(w.grid->verticalHeaderItem(1)) << "a started row shows its number";
        EXPECT_EQ(w.grid->verticalHeaderItem(2)->text(), QStringLiteral("*"));
        choose(cell(1, 0), QStringLiteral("Jármű számla"));
        choose(cell(1, 1), QStringLiteral("BSZ"));
        w.grid->setCurrentCell(2, 0);
        QTest::mouseClick(w.b_del_rec, Qt::LeftButton);
        // Still the stored row, the started one and the line.
        EXPECT_EQ(w.grid->rowCount(), 3);
        // Enter from the last started cell goes on into the line and starts another row.
        cell(1, 1)->setFocus();
        QIRO_WAIT_TRUE(cell(1, 1)->hasFocus(), 5000);
        QTest::keyClick(cell(1, 1), Qt::Key_Return);
        EXPECT_TRUE(cell(2, 0)->hasFocus());
        // Stored row, two started rows and the line. The second started row stays empty, so the
        // save below leaves it out and two rows are stored.
        EXPECT_EQ(w.grid->rowCount(), 4);
        QTest::mouseClick(w.cus_save, Qt::LeftButton);
    }
    EXPECT_EQ(rows(QStringLiteral("select inv_type_id, nvl(brand_id, 0), prefix_id from inp_invtype_prefix order by "
                                  "inv_type_id")),
              (QStringList{QStringLiteral("1|0|5"), QStringLiteral("7|0|5")}));
}

// The invoice types and brands of the mapping show in the desk's language where a
// translation is kept, else by their own names.
TEST_F(InvoiceFooterTest, ImportedInvoicePrefixesNameTypesAndBrandsInTheDesksLanguage)
{
    // One type and one brand get a translation and the others none, so the same lists show both
    // the translated name and the fallback.
    serverSql(QStringLiteral("INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES "
                             "('INV_TYPE', 2, 1, 'Normal invoice'), ('NCAR_BRAND', 2, 42702, 'Smart cars')"));
    LanguageFileScope language(1);
    Timp_invtype_prefix_frm w;
    w.show();
    ASSERT_EQ(w.grid->rowCount(), 2);
    auto *type = qobject_cast<QComboBox *>(w.grid->cellWidget(0, 0));
    auto *brand = qobject_cast<QComboBox *>(w.grid->cellWidget(0, 2));
    ASSERT_TRUE(type && brand);
    EXPECT_EQ(type->currentText(), QStringLiteral("Normal invoice"));
    EXPECT_GE(type->findText(QStringLiteral("Előleg számla")), 0) << "an untranslated type keeps its name";
    // The translation takes the place of the type's own name; the two must not stand side by side.
    EXPECT_EQ(type->findText(QStringLiteral("Normál számla")), -1);
    EXPECT_GE(brand->findText(QStringLiteral("Smart cars")), 0);
    EXPECT_GE(brand->findText(QStringLiteral("MERCEDES-BENZ")), 0);
}

// The brand filter offers the brands of the session's site, as the brand choice of the
// main window does, not every brand of the system.
TEST_F(InvoiceFooterTest, TheBrandFilterOffersTheSitesBrands)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main && main->e_brand);
    main->e_brand->setVisible(true);
    const QStringList siteBrands = rows(QStringLiteral("select b.brand from ncar_brand b, site_brand s where "
                                                       "s.brand_id = b.brand_id and s.site_id = %1 order by 1")
                                            .arg(dm->CurrentSiteId()));
    ASSERT_FALSE(siteBrands.isEmpty());
    // If the site had every brand, the comparison below would pass without any filter.
    ASSERT_LT(siteBrands.size(), rows(QStringLiteral("select brand from ncar_brand")).size())
        << "the seed has brands of other sites";
    Tfooters_frm w;
    ASSERT_TRUE(w.dbc_brands->isVisibleTo(&w));
    QStringList offered;
    // Starts at 1 because the first entry is not one of the brands compared.
    for (int i = 1; i < w.dbc_brands->count(); ++i)
        offered << w.dbc_brands->itemText(i);
    // Both lists are put in order, so only the brands count and not their places in the box.
    offered.sort();
    EXPECT_EQ(offered, siteBrands);
}

// In the imported-invoice prefixes Enter moves on to the next cell (the hidden brand
// column skipped), and a focused cell's row is the one "Delete" removes.
TEST_F(InvoiceFooterTest, EnterMovesToTheNextCellOfTheImportedInvoicePrefixes)
{
    Timp_invtype_prefix_frm w;
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    QTest::mouseClick(w.b_new, Qt::LeftButton);
    ASSERT_EQ(w.grid->rowCount(), 3) << "the stored row, the new one and the new-row line";
    // With column 2 hidden, column 1 is the last cell of a row, so Enter there must go to column 0
    // of the next.
    ASSERT_TRUE(w.grid->isColumnHidden(2));
    QWidget *first = w.grid->cellWidget(0, 0);
    first->setFocus();
    QIRO_WAIT_TRUE(first->hasFocus(), 5000);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(w.grid->cellWidget(0, 1)->hasFocus());
    QTest::keyClick(w.grid->cellWidget(0, 1), Qt::Key_Return);
    EXPECT_TRUE(w.grid->cellWidget(1, 0)->hasFocus()) << "the next row";
    EXPECT_EQ(w.grid->currentRow(), 1);
    // Only the focus moves back to row 0, with no setCurrentCell: the deletion below shows that
    // the grid's current row follows the focus.
    w.grid->cellWidget(0, 1)->setFocus();
    QIRO_WAIT_TRUE(w.grid->cellWidget(0, 1)->hasFocus(), 5000);
    QTest::mouseClick(w.b_del_rec, Qt::LeftButton);
    ASSERT_EQ(w.grid->rowCount(), 2);
    // The new row, in which nothing was chosen, has moved up to row 0, so its type box stands at
    // its first entry.
    EXPECT_EQ(qobject_cast<QComboBox *>(w.grid->cellWidget(0, 0))->currentIndex(), 0) << "the stored row went";
}
