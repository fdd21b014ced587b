// The Mazda menu's "Mazda árlista import" as the program's start joins the areas: it
// starts the configurable file import of the live "mazda_pricelist" format, owned by the
// active window, and opens nothing where the format has no live version.

#include "chooserfixture.h"

#include "exchange/fileformats/filestart.h"
#include "programmodules.h"
#include "shell/moduleopeners.h"
#include "widgets/widgettestsupport.h"

using namespace choosertest;

namespace {

class MazdaPriceListTest : public ChooserSessionTest
{
};

TEST_F(MazdaPriceListTest, TheMenuItemStartsTheLiveFormatsImportOrNothing)
{
    RegisterProgramModules();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QWidget active;
    active.show();
    qiro::test::showAndActivate(&active);
    QString caption;
    QWidget *owner = nullptr;
    {
        OnModal<Tfile_start_frm> start([&](Tfile_start_frm *w) {
            caption = w->windowTitle();
            owner = w->parentWidget();
            QTest::mouseClick(w->bClose, Qt::LeftButton);
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_order_type_2"), {}, QStringLiteral("parts")));
        ASSERT_TRUE(start.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // The demo's format, under the window that was active.
    EXPECT_EQ(caption, QStringLiteral("Mazda árlista"));
    EXPECT_EQ(owner, &active);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    // Without a live version: no window and no message.
    serverSql(QStringLiteral("update file_format_head set deleted = 'y' where format_head_id = 'mazda_pricelist'"));
    bool opened = false;
    OnModal<Tfile_start_frm> none([&](Tfile_start_frm *w) {
        opened = true;
        w->reject();
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_order_type_2"), {}, QStringLiteral("parts")));
    EXPECT_FALSE(opened);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

} // namespace
