// The warranty card's templates against the reference server offscreen: with no files
// on the server both editors open empty and a save stores both files and the heights;
// a header height past the window's limit is refused and the control keeps its value.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zbuttons.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "serviceadmin/registers/warrantycard.h"
#include "shell/datamod.h"

#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

using choosertest::OnModal;

#include <algorithm>

namespace {

class WarrantyCard : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        for (const char *name : {"rtf/jotallas_head.rtf", "rtf/jotallas_body.rtf"})
            if (copy()->ExistsOnServer(QString::fromLatin1(name)))
                copy()->RemoveFromServer(QString::fromLatin1(name));
        serverSql(
            QStringLiteral("update jotalas_rtf set rtf_height = case sor when 1 then 120 else 480 end"));
    }
    static TZCopy *copy() { return Tdata_mod::Instance()->GetAppSession()->GetCopy(); }
};

TEST_F(WarrantyCard, EmptyTemplatesAreSavedAsTwoFilesWithTheirHeights)
{
    bool reached = false;
    OnModal<Tjotallas_frm> drive([&](Tjotallas_frm *w) {
        reached = true;
        EXPECT_TRUE(w->re_head->toPlainText().isEmpty());
        EXPECT_TRUE(w->re_body->toPlainText().isEmpty());
        EXPECT_EQ(w->ud_header->value(), 120);
        EXPECT_EQ(w->re_head->height(), 120);
        // Past the limit: the header, the body and the top panel above 1043 pixels (the
        // body is as tall as the screen leaves it).
        const int tooTall = std::max(450, Tjotallas_frm::kMaxHeight - 149 - w->re_body->height() + 1);
        ASSERT_LE(tooTall, w->ud_header->maximum());
        ASSERT_GT(w->re_body->height() + 149 + tooTall, Tjotallas_frm::kMaxHeight);
        w->ud_header->setValue(tooTall);
        EXPECT_EQ(w->ud_header->value(), 120) << "refused";
        EXPECT_EQ(w->re_head->height(), 120);
        w->ud_header->setValue(150);
        EXPECT_EQ(w->re_head->height(), 150);
        w->re_head->setPlainText(QStringLiteral("Demo Autóház Kft. – jótállási jegy"));
        w->re_body->setPlainText(QStringLiteral("A javított gépkocsira 6 hónap jótállást vállalunk."));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    ShowWarrantyCardTemplates();
    ASSERT_TRUE(reached);
    EXPECT_TRUE(copy()->ExistsOnServer(QStringLiteral("rtf/jotallas_head.rtf")));
    EXPECT_TRUE(copy()->ExistsOnServer(QStringLiteral("rtf/jotallas_body.rtf")));
    EXPECT_EQ(serverValue(QStringLiteral("select rtf_height from jotalas_rtf where sor = 1")).toInt(), 150);
    // Opened again, the texts come back from the files.
    OnModal<Tjotallas_frm> again([&](Tjotallas_frm *w) {
        EXPECT_EQ(w->re_head->toPlainText(), QStringLiteral("Demo Autóház Kft. – jótállási jegy"));
        EXPECT_TRUE(w->re_body->toPlainText().contains(QStringLiteral("6 hónap")));
        EXPECT_EQ(w->ud_header->value(), 150);
        w->reject();
    });
    ShowWarrantyCardTemplates();
    EXPECT_TRUE(again.answered());
}

// Shown on a screen lower than the card, the window fits the screen: the body's height
// stays the stored one and OK stores it unchanged; a height changed by hand is the body's.
TEST_F(WarrantyCard, FittingTheWindowIntoTheScreenKeepsTheBodysHeightAndAHandResizeChangesIt)
{
    for (const bool byHand : {false, true}) {
        serverSql(QStringLiteral("update jotalas_rtf set rtf_height = case sor when 1 then 120 else 480 end"));
        int shown = 0;
        OnModal<Tjotallas_frm> drive([&](Tjotallas_frm *w) {
            const QScreen *screen = w->screen();
            ASSERT_NE(screen, nullptr);
            // The header, the body and the panels are taller than the test's screen.
            ASSERT_GT(120 + 480 + 149 + 40, screen->availableGeometry().height() - 40);
            EXPECT_LE(w->frameGeometry().height(), screen->availableGeometry().height());
            // The test's screen reports no desktop panel: the window leaves room for one.
            ASSERT_EQ(screen->availableGeometry(), screen->geometry());
            EXPECT_LE(w->frameGeometry().height(), screen->availableGeometry().height() - 40);
            EXPECT_EQ(w->ud_body->value(), 480);
            if (byHand) {
                const int body = w->re_body->height();
                w->windowHandle()->resize(w->width(), w->height() - 40);
                QIRO_WAIT_EQ(w->re_body->height(), body - 40, 5000);
                shown = w->ud_body->value();
            } else {
                shown = w->ud_body->value();
            }
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
            if (w->isVisible())
                w->reject();
        });
        ShowWarrantyCardTemplates();
        ASSERT_TRUE(drive.answered());
        EXPECT_EQ(serverValue(QStringLiteral("select rtf_height from jotalas_rtf where sor = 2")).toInt(),
                  byHand ? shown : 480);
        if (byHand) {
            EXPECT_LT(shown, 480);
        }
    }
}

} // namespace
