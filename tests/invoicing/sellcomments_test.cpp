// The invoice comment editor against the reference server: a comment edits its value,
// a footer type its footer text (the hidden one goes back unchanged), a cleared value
// and a cleared option code and name reach the server as nulls with both prices, and
// neither Cancel nor an unchanged OK writes anything.

#include "chooserfixture.h"

#include "invoicing/cashdesk/sellcomments.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace choosertest;

namespace {
class SellCommentsTest : public ChooserSessionTest
{
protected:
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
    bool saved = true;
    // An unchanged OK and a Cancel write nothing.
    {
        OnModal<Tsell_comments_frm> w([](Tsell_comments_frm *f) { QTest::mouseClick(f->bOk, Qt::LeftButton); });
        EXPECT_TRUE(EditSellComment(saved, 1, 3, QString(), QString(), QString(), 0, 0, QStringLiteral("MR-2024/118"),
                                    QStringLiteral("Megrendelés száma")));
        EXPECT_FALSE(saved);
    }
    {
        OnModal<Tsell_comments_frm> w([](Tsell_comments_frm *f) {
            QTest::keyClicks(f->e_value, QStringLiteral("X"));
            QTest::mouseClick(f->b_cancel, Qt::LeftButton);
        });
        EXPECT_FALSE(EditSellComment(saved, 1, 3, QString(), QString(), QString(), 0, 0, QStringLiteral("MR-2024/118"),
                                     QStringLiteral("Megrendelés száma")));
        EXPECT_FALSE(saved);
    }
    EXPECT_EQ(comment(1), QStringLiteral("MR-2024/118|NULL"));
    // A comment edits its value; cleared, it is stored as null.
    QString shown;
    {
        OnModal<Tsell_comments_frm> w([&](Tsell_comments_frm *f) {
            shown = QStringLiteral("%1/%2/%3").arg(f->e_type->text()).arg(f->e_value->isVisible()).arg(f->e_memo->isVisible());
            f->e_value->selectAll();
            QTest::keyClick(f->e_value, Qt::Key_Delete);
            QTest::mouseClick(f->bOk, Qt::LeftButton);
        });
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
            f->e_memo->clear();
            QTest::mouseClick(f->bOk, Qt::LeftButton);
        });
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
