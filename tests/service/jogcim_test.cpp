// The booking-title chooser with the system's breakdown of titles: a typed code of a
// title without sub-titles comes back without a window; a main title with sub-titles
// opens the window and its lower panel; a code whose only rows are deleted opens the
// window (no endless search) and Cancel leaves the caller's values.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "service/choosergrid.h"
#include "service/jogcim.h"

using namespace choosertest;

namespace {

class JogcimChooser : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
};

TEST_F(JogcimChooser, ATitleWithoutSubTitlesComesBackWithoutAWindow)
{
    QString code = QStringLiteral("102"), name;
    int index = -1, bookId = 0;
    ASSERT_TRUE(ChooseJogcim(nullptr, code, name, 2, QStringLiteral("0"), 1, nullptr, index, bookId));
    EXPECT_EQ(code, QStringLiteral("102"));
    EXPECT_EQ(name, QStringLiteral("Munkadíj"));
    EXPECT_EQ(bookId, 3);
}

TEST_F(JogcimChooser, AMainTitleOpensItsSubTitles)
{
    bool lowerShown = false;
    OnModal<TJogcim_frm> user([&](TJogcim_frm *w) {
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        lowerShown = !w->pnl_lower->isHidden();
        EXPECT_FALSE(w->b_ok->isEnabled());
        if (lowerShown)
            QTest::mouseClick(w->b_ok_lower, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    QString code = QStringLiteral("101"), name;
    int index = -1, bookId = 0;
    ASSERT_TRUE(ChooseJogcim(nullptr, code, name, 2, QStringLiteral("0"), 1, nullptr, index, bookId));
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(lowerShown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(code, QStringLiteral("101001"));
    EXPECT_EQ(name, QStringLiteral("Olaj értékesítés"));
    EXPECT_EQ(bookId, 2);
}

TEST_F(JogcimChooser, ACodeOfDeletedTitlesOnlyOpensTheWindowAndCancelKeepsTheValues)
{
    OnModal<TJogcim_frm> user([](TJogcim_frm *w) { QTest::mouseClick(w->b_cancel, Qt::LeftButton); });
    QString code = QStringLiteral("103"), name = QStringLiteral("régi");
    int index = -1, bookId = 0;
    EXPECT_FALSE(ChooseJogcim(nullptr, code, name, 2, QStringLiteral("0"), 1, nullptr, index, bookId));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(code, QStringLiteral("103"));
    EXPECT_EQ(name, QStringLiteral("régi"));
    EXPECT_EQ(bookId, 0);
}

} // namespace
