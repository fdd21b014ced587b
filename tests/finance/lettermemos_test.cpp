// The header and footer texts of the account letters against the reference server: the
// menu item opens the pair of its letter, an empty text or name is refused in order with
// the focus on it and nothing written, a save writes plain lines with the names in the
// current language (a stored rich text too), and a memo without a name in the language
// loads empty.

#include "chooserfixture.h"
#include "financeprocs.h"

#include "finance/letters/lettermemos.h"
#include "shell/moduleopeners.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace choosertest;

namespace {

class LetterMemosTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterLetterMemos();
    }
    QString memoOf(int id) { return serverValue(QStringLiteral("select memo from inv_memo where inv_memo_id = %1").arg(id)); }
    QString nameOf(int id)
    {
        return serverValue(QStringLiteral("select description from params_name where table_id = 'INV_MEMO' and "
                                          "lang_id = 1 and record_id = %1")
                               .arg(id));
    }
    // Opens the menu item's window and runs the action in it; false when none opened.
    bool openMenu(const char *opener, const std::function<void(Tmegj_frm *)> &act)
    {
        bool reached = false;
        OnModal<Tmegj_frm> w([&](Tmegj_frm *f) {
            reached = true;
            act(f);
            if (f->isVisible())
                f->reject();
        });
        TModuleOpeners::Call(nullptr, QLatin1String(opener), {}, QStringLiteral("finance"));
        return reached;
    }
    static void typeInto(QWidget *w, const QString &text)
    {
        w->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            t->selectAll();
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::keyClicks(w, text);
    }
};

} // namespace

TEST_F(LetterMemosTest, EachMenuItemOpensItsPairAndEmptyTextsAndNamesAreRefusedInOrder)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        const char *opener;
        int header, footer;
    } items[] = {{"Open_megjegyz_1", 3, 4}, {"Open_megjegyz_2", 1, 2}, {"Open_megjegyz_3", 5, 6}};
    for (const auto &item : items) {
        QString shown;
        ASSERT_TRUE(openMenu(item.opener, [&](Tmegj_frm *f) {
            shown = f->eb_fejnev->text() + u'|' + f->eb_labnev->text() + u'|' + f->megj_edit->toPlainText() +
                    u'|' + f->megj_edit2->toPlainText();
        })) << item.opener;
        EXPECT_EQ(shown, nameOf(item.header) + u'|' + nameOf(item.footer) + u'|' + memoOf(item.header) + u'|' +
                             memoOf(item.footer))
            << item.opener;
        EXPECT_NE(nameOf(item.header), QStringLiteral("<none>"));
    }

    // Each empty control in turn: its message, the focus on it, the window open, nothing sent.
    const struct
    {
        const char *control;
        int textId;
    } refusals[] = {{"megj_edit", 1005836}, {"megj_edit2", 1005837}, {"eb_fejnev", 1005838}, {"eb_labnev", 1005839}};
    LanguageFileScope language(0);
    for (const auto &r : refusals) {
        dialogs.clear();
        takeSent();
        QString focused;
        bool open = false;
        ASSERT_TRUE(openMenu("Open_megjegyz_1", [&](Tmegj_frm *f) {
            // Every check before this one passes.
            QWidget *target = f->findChild<QWidget *>(QLatin1String(r.control));
            ASSERT_NE(target, nullptr);
            typeInto(target, QString());
            QTest::mouseClick(f->b_ok, Qt::LeftButton);
            open = f->isVisible();
            // The window's own focus child: the application's focus also needs the window active,
            // which a loaded machine may not have made it yet.
            focused = f->focusWidget() ? f->focusWidget()->objectName() : QString();
        }));
        EXPECT_TRUE(open) << r.control;
        EXPECT_EQ(focused, QLatin1String(r.control));
        ASSERT_EQ(dialogs.messages().size(), 1) << r.control;
        EXPECT_EQ(dialogs.messages().at(0), GetLangText(r.textId, QString())) << r.control;
        EXPECT_FALSE(dialogs.messages().at(0).isEmpty());
        EXPECT_TRUE(ProcedureCalls(takeSent(), QStringLiteral("UPDATE_INV_MEMO_ROGZ")).isEmpty());
    }
}

TEST_F(LetterMemosTest, ASaveWritesPlainLinesAndTheNamesARichTextIncluded)
{
    serverSql(QStringLiteral("update inv_memo set memo = '{\\rtf1\\ansi {\\b Kedves} Partner\\par Második sor}' "
                             "where inv_memo_id = 5"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString loaded;
    bool closed = false;
    ASSERT_TRUE(openMenu("Open_megjegyz_3", [&](Tmegj_frm *f) {
        loaded = f->megj_edit->toPlainText();
        typeInto(f->eb_labnev, QStringLiteral("Zaro szoveg"));
        f->megj_edit2->moveCursor(QTextCursor::End);
        f->megj_edit2->setFocus();
        QTest::keyClick(f->megj_edit2, Qt::Key_Return);
        QTest::keyClicks(f->megj_edit2, QStringLiteral("Koszonjuk."));
        QTest::mouseClick(f->b_ok, Qt::LeftButton);
        closed = !f->isVisible();
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(loaded, QStringLiteral("Kedves Partner\nMásodik sor"));
    EXPECT_EQ(memoOf(5), QStringLiteral("Kedves Partner\nMásodik sor"));
    EXPECT_TRUE(memoOf(6).endsWith(QStringLiteral("\nKoszonjuk.")));
    EXPECT_EQ(nameOf(6), QStringLiteral("Zaro szoveg"));
    const QList<QJsonArray> calls = ProcedureCalls(takeSent(), QStringLiteral("UPDATE_INV_MEMO_ROGZ"));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(ProcedureParam(calls, "plang"), QStringLiteral("1"));
    EXPECT_EQ(ProcedureParam(calls, "pid"), QStringLiteral("5"));
}

TEST_F(LetterMemosTest, AMemoWithoutANameInTheLanguageLoadsEmptyAndANewPairGetsNewIds)
{
    serverSql(QStringLiteral("delete from params_name where table_id = 'INV_MEMO' and record_id = 2"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString footer = QStringLiteral("<not loaded>");
    ASSERT_TRUE(openMenu("Open_megjegyz_2", [&](Tmegj_frm *f) {
        footer = f->eb_labnev->text() + f->megj_edit2->toPlainText();
    }));
    EXPECT_EQ(footer, QString());
    EXPECT_NE(memoOf(2), QStringLiteral("<none>"));

    int header = 0, footerId = 0;
    OnModal<Tmegj_frm> fill([&](Tmegj_frm *f) {
        typeInto(f->megj_edit, QStringLiteral("Uj fej"));
        typeInto(f->megj_edit2, QStringLiteral("Uj lab"));
        typeInto(f->eb_fejnev, QStringLiteral("Fej"));
        typeInto(f->eb_labnev, QStringLiteral("Lab"));
        QTest::mouseClick(f->b_ok, Qt::LeftButton);
    });
    EditLetterMemoTexts(nullptr, header, footerId);
    ASSERT_GT(header, 0);
    ASSERT_GT(footerId, 0);
    EXPECT_NE(header, footerId);
    EXPECT_EQ(memoOf(header), QStringLiteral("Uj fej"));
    EXPECT_EQ(nameOf(footerId), QStringLiteral("Lab"));
}
