// The standard dialogs take their names by the house rule.
#include "controls/zdialogs.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// A name made of the class name and a number is replaced by one with the prefix of its kind, while
// any other name is kept. Only the start is compared, so the test does not fix what follows the
// prefix.
TEST(DialogsTest, DesignerNamesBecomeHousePrefixes)
{
    // The parent of all four dialogs; it deletes them at the end of the test.
    QWidget owner;
    auto *open = new TZOpenDialog(&owner);
    auto *save = new TZSaveDialog(&owner);
    auto *picture = new TZOpenPictureDialog(&owner);
    auto *font = new TZFontDialog(&owner);
    open->SetName(QStringLiteral("ZOpenDialog1"));
    save->SetName(QStringLiteral("ZSaveDialog1"));
    picture->SetName(QStringLiteral("ZOpenPictureDialog1"));
    font->SetName(QStringLiteral("ZFontDialog1"));
    EXPECT_TRUE(open->objectName().startsWith(QStringLiteral("opdiag"))) << open->objectName().toStdString();
    EXPECT_TRUE(save->objectName().startsWith(QStringLiteral("sadiag")));
    EXPECT_TRUE(picture->objectName().startsWith(QStringLiteral("opicdiag")));
    EXPECT_TRUE(font->objectName().startsWith(QStringLiteral("fontdiag")));
    // The mode and the filters below come from the classes themselves; the test sets neither.
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(picture->nameFilters().join(' ').contains(QStringLiteral("*.png")));
    save->SetName(QStringLiteral("dlgExport"));
    EXPECT_EQ(save->objectName(), QStringLiteral("dlgExport")) << "a chosen name stays";
}

} // namespace
