// The invoice comment editor against the reference server: a comment edits its value,
// a footer type its footer text (the hidden one goes back unchanged), a cleared value
// and a cleared option code and name reach the server as nulls with both prices, and
// neither Cancel nor an unchanged OK writes anything. The sales invoice's comments page
// of an issued invoice opened for out-edit lists them and reloads after a correction.

#include "chooserfixture.h"

#include "invoicing/cashdesk/sellcomments.h"
#include "invoicing/sell/sellform.h"

#include "controls/zgrid.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace choosertest;

namespace {
class SellCommentsTest : public ChooserSessionTest
{
protected:
    // Reads the stored row from the server, not what a form shows. Each coalesce does two jobs: it
    // tells a null from an empty string, and it keeps the joined text from turning null as a
    // whole, which || does in SQL when one side is null.
    QString comment(int id)
    {
        return serverValue(QStringLiteral("select coalesce(value, 'NULL') || '|' || coalesce(footer, 'NULL') from "
                                          "invoice_comments where id = %1")
                               .arg(id));
    }
};
} // namespace

TEST_F(SellCommentsTest, CommentsAndOptionsAreWrittenOnlyWhenChanged)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Starting from true makes the first check meaningful: saved can only be false afterwards if
    // the call itself reset it.
    bool saved = true;
    // An unchanged OK and a Cancel write nothing.
    {
        // The handler has to exist before EditSellComment is called, because that call returns
        // only once the dialog is closed. The braces end each handler's life before the next
        // dialog is opened.
        OnModal<Tsell_comments_frm> w([](Tsell_comments_frm *f) { QTest::mouseClick(f->bOk, Qt::LeftButton); });
        // The two results are separate: the return value tells that the dialog was closed with OK,
        // saved tells that something was written. An unchanged OK therefore gives true and false.
        EXPECT_TRUE(EditSellComment(saved, 1, 3, QString(), QString(), QString(), 0, 0, QStringLiteral("MR-2024/118"),
                                    QStringLiteral("Megrendelés száma")));
        EXPECT_FALSE(saved);
    }
    {
        OnModal<Tsell_comments_frm> w([](Tsell_comments_frm *f) {
            // The value is really changed before Cancel is pressed, so it is Cancel and not the
            // lack of a change that prevents the write.
            QTest::keyClicks(f->e_value, QStringLiteral("X"));
            QTest::mouseClick(f->b_cancel, Qt::LeftButton);
        });
        EXPECT_FALSE(EditSellComment(saved, 1, 3, QString(), QString(), QString(), 0, 0, QStringLiteral("MR-2024/118"),
                                     QStringLiteral("Megrendelés száma")));
        EXPECT_FALSE(saved);
    }
    // Read after both dialogs, so one query covers the unchanged OK and the Cancel. The row still
    // holds its first value, which the next step clears.
    EXPECT_EQ(comment(1), QStringLiteral("MR-2024/118|NULL"));
    // A comment edits its value; cleared, it is stored as null.
    QString shown;
    {
        OnModal<Tsell_comments_frm> w([&](Tsell_comments_frm *f) {
            // Visibility has to be read while the dialog is open, since a closed dialog's fields
            // are no longer visible. The flags are formatted as 1 and 0, so 1/0 means the value
            // field is shown and the memo is not.
            shown = QStringLiteral("%1/%2/%3").arg(f->e_type->text()).arg(f->e_value->isVisible()).arg(f->e_memo->isVisible());
            f->e_value->selectAll();
            QTest::keyClick(f->e_value, Qt::Key_Delete);
            QTest::mouseClick(f->bOk, Qt::LeftButton);
        });
        // The value passed in is the one still stored, so the emptied field differs from it and
        // counts as a change.
        EXPECT_TRUE(EditSellComment(saved, 1, 3, QString(), QString(), QString(), 0, 0, QStringLiteral("MR-2024/118"),
                                    QStringLiteral("Megrendelés száma")));
        EXPECT_TRUE(saved);
    }
    EXPECT_EQ(shown, QStringLiteral("Megrendelés száma/1/0"));
    EXPECT_EQ(comment(1), QStringLiteral("NULL|NULL"));
    // A footer type edits its footer text.
    {
        OnModal<Tsell_comments_frm> w([&](Tsell_comments_frm *f) {
            shown = QStringLiteral("%1/%2").arg(f->e_value->isVisible()).arg(f->e_memo->isVisible());
            f->e_memo->setPlainText(QStringLiteral("Viszontlátásra!"));
            QTest::mouseClick(f->bOk, Qt::LeftButton);
        });
        // Type 28 switches the editor from the value field to the memo, giving 0/1. The value is
        // passed as null and has to stay null in the row when the new footer is written.
        EXPECT_TRUE(EditSellComment(saved, 2, 28, QString(), QString(), QStringLiteral("Köszönjük a vásárlást!"), 0, 0,
                                    QString(), QStringLiteral("Lábléc szöveg")));
        EXPECT_TRUE(saved);
    }
    EXPECT_EQ(shown, QStringLiteral("0/1"));
    EXPECT_EQ(comment(2), QStringLiteral("NULL|Viszontlátásra!"));
    // A vehicle option with its code and name cleared keeps both prices.
    {
        OnModal<Tsell_comments_frm> w([&](Tsell_comments_frm *f) {
            shown = QStringLiteral("%1/%2").arg(f->e_value->isVisible()).arg(f->e_code->text());
            f->e_code->selectAll();
            QTest::keyClick(f->e_code, Qt::Key_Delete);
            // For a vehicle option the memo holds the option's name, so clearing it is what leads
            // to the null option_name below.
            f->e_memo->clear();
            QTest::mouseClick(f->bOk, Qt::LeftButton);
        });
        // Type 0 sends the change to invoice_comments_vhc_options, so this id 1 is not the comment
        // row 1 edited above. The gross price 317500 is passed before the net price 250000, while
        // the query below lists net first.
        EXPECT_TRUE(EditSellComment(saved, 1, 0, QStringLiteral("TWH"), QStringLiteral("Vonóhorog"), QString(), 317500,
                                    250000, QString(), QStringLiteral("Extra")));
        EXPECT_TRUE(saved);
    }
    EXPECT_EQ(shown, QStringLiteral("0/TWH"));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(option_code, 'NULL') || '|' || coalesce(option_name, 'NULL') "
                                         "|| '|' || option_price_ne || '|' || option_price_br from "
                                         "invoice_comments_vhc_options where id = 1")),
              QStringLiteral("NULL|NULL|250000|317500"));
}

TEST_F(SellCommentsTest, AnIssuedInvoiceOpenedForOutEditListsItsCommentsAndCorrectsThem)
{
    // Invoice 1 carries an order-number comment, a footer and a tow bar as vehicle option;
    // an internal comment type (a history line) is never listed.
    serverSql(QStringLiteral("insert into invoice_comments values (9, 1, 5, 'belső', null)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList rows;
    bool modifyBefore = true, visible = false;
    QStringList hidden;
    QString editorType, afterReload;
    int pageAfterCancel = -1;
    // Nothing in this handler runs until ShowSellInvoice opens the form further down. It collects
    // values in the locals above, and most of them are checked after the form has closed.
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        visible = w->pages->isTabVisible(w->pages->indexOf(w->ts_comments));
        // Taken before any row is focused by the test, so it shows the state that loading alone
        // leaves behind.
        modifyBefore = w->b_upd_comments->isEnabled();
        // Type, option type and id are read, not shown.
        for (int c = 0; c < w->tv_comments->ColumnCount(); ++c) {
            const QString field = w->tv_comments->GetColumn(c)->FieldName();
            hidden << QStringLiteral("%1=%2").arg(field).arg(w->tv_comments->GetColumn(c)->Visible());
        }
        w->pages->setCurrentWidget(w->ts_comments);
        for (int r = 0; r < w->tv_comments->RowCount(); ++r) {
            // commentValue reads from the focused row, so the focus has to be moved before each
            // read.
            w->tv_comments->SetFocusedRowIndex(r);
            // Null fields become empty strings, which leaves bars side by side: the tow bar row
            // has no value and no footer and reads as Extra felszereltség|||TWH|317500.
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(w->commentValue("DESCRIPTION").toString(), w->commentValue("VALUE").toString(),
                             w->commentValue("FOOTER").toString(), w->commentValue("OPTION_CODE").toString(),
                             w->commentValue("OPTION_PRICE_BR").toString());
        }
        // The footer row, corrected in the editor: the page reads the rows again.
        for (int r = 0; r < w->tv_comments->RowCount(); ++r) {
            // The row is looked up by its type, not by a fixed position, so the sort order does
            // not matter here. Leaving the loop at the match keeps that row focused, and it is the
            // one the button then opens.
            w->tv_comments->SetFocusedRowIndex(r);
            if (w->commentValue("TYPE").toInt() == 28)
                break;
        }
        // This handler is nested in the form's own: the editor opens on top of the form, and the
        // click on b_upd_comments returns only after the editor has been closed.
        OnModal<Tsell_comments_frm> editor([&](Tsell_comments_frm *e) {
            editorType = e->e_type->text();
            e->e_memo->setFocus();
            // Selecting everything first makes the typed text replace the old footer instead of
            // being added to it.
            e->e_memo->selectAll();
            QTest::keyClicks(e->e_memo, QStringLiteral("Kellemes utat!"));
            QTest::mouseClick(e->bOk, Qt::LeftButton);
        });
        ASSERT_TRUE(w->b_upd_comments->isEnabled());
        QTest::mouseClick(w->b_upd_comments, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        // The rows were read anew after the correction, so the footer row is searched for again
        // rather than assumed to be still focused.
        for (int r = 0; r < w->tv_comments->RowCount(); ++r) {
            w->tv_comments->SetFocusedRowIndex(r);
            if (w->commentValue("TYPE").toInt() == 28)
                afterReload = w->commentValue("FOOTER").toString();
        }
        QTest::mouseClick(w->b_comments_cancel, Qt::LeftButton);
        pageAfterCancel = w->pages->currentIndex();
        w->reject();
    });
    int invoiceId = 1;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("KSZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    // If the invoice form never came up, the collected messages are printed with the failure and
    // show what was reported instead.
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(visible);
    // The order matters as well as the flags, since the list is built column by column. TYPE is
    // hidden, yet the loops above read it through commentValue.
    EXPECT_EQ(hidden, (QStringList{QStringLiteral("DESCRIPTION=1"), QStringLiteral("VALUE=1"), QStringLiteral("FOOTER=1"),
                                   QStringLiteral("OPTION_NAME=1"), QStringLiteral("OPTION_CODE=1"),
                                   QStringLiteral("OPTION_PRICE_NE=1"), QStringLiteral("OPTION_PRICE_BR=1"),
                                   QStringLiteral("TYPE=0"), QStringLiteral("OPTION_TYPE=0"), QStringLiteral("ID=0")}));
    EXPECT_TRUE(modifyBefore) << "the first row is current once the rows are read";
    // Sorted by description; the option's name comes from its type.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Extra felszereltség|||TWH|317500"),
                                 QStringLiteral("Lábléc szöveg||Köszönjük a vásárlást!||"),
                                 QStringLiteral("Megrendelés száma|MR-2024/118|||")}));
    EXPECT_EQ(editorType, QStringLiteral("Lábléc szöveg"));
    EXPECT_EQ(afterReload, QStringLiteral("Kellemes utat!"));
    // The grid was checked just before; this confirms that the same text is in the server's row
    // and that the value beside it is still null.
    EXPECT_EQ(comment(2), QStringLiteral("NULL|Kellemes utat!"));
    EXPECT_EQ(pageAfterCancel, 0);

    // Without the right the page stays hidden.
    serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'inv_out_edit'"));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Starts as true so that the final check passes only if the handler has really read a hidden
    // tab.
    bool shownWithoutRight = true;
    OnModal<Tsell_frm> again([&](Tsell_frm *w) {
        shownWithoutRight = w->pages->isTabVisible(w->pages->indexOf(w->ts_comments));
        w->reject();
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("KSZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    ASSERT_TRUE(again.answered());
    EXPECT_FALSE(shownWithoutRight);
}

TEST_F(SellCommentsTest, TheFooterHoldsAtMostItsColumn)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    int length = 0;
    OnModal<Tsell_comments_frm> w([&](Tsell_comments_frm *f) {
        // The text is 76 characters over the limit and is set by code, not typed. Reading it back
        // at once shows that the editor itself cuts it to 1024, before any saving.
        f->e_memo->setPlainText(QString(1100, u'x'));
        length = int(f->e_memo->toPlainText().size());
        QTest::mouseClick(f->b_cancel, Qt::LeftButton);
    });
    bool saved = false;
    // The result and saved are not checked, because the dialog is cancelled and only the length
    // read inside it matters.
    EditSellComment(saved, 2, 28, QString(), QString(), QStringLiteral("Köszönjük a vásárlást!"), 0, 0, QString(),
                    QStringLiteral("Lábléc szöveg"));
    EXPECT_EQ(length, 1024);
}
