// The application object's style (the program's own, which the crawl's process runs
// under): the menu bar's extension icons are the common style's images, in either
// direction, whenever the icon is first drawn after it was made.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// One icon in one layout direction, with the images it has to hold.
struct ExtensionIconCase
{
    // Used as the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char *name;
    QStyle::StandardPixmap pixmap;
    Qt::LayoutDirection direction;
    // In the order in which the icon lists its sizes, smallest first, since the two lists are
    // compared item by item.
    QStringList files;
};

class ApplicationStyleExtensionIcon : public ::testing::TestWithParam<ExtensionIconCase>
{
};

// Builds the paths of the images that Qt carries as resources: the stem "toolbar-ext-h-" with size
// "16" gives "toolbar-ext-h-16.png".
QStringList commonStyleImages(const QString &stem, std::initializer_list<const char *> sizes)
{
    QStringList files;
    for (const char *size : sizes)
        files.append(QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + stem + QLatin1String(size) +
                     QStringLiteral(".png"));
    return files;
}

TEST_P(ApplicationStyleExtensionIcon, HoldsTheCommonStylesImagesOfItsDirection)
{
    const ExtensionIconCase &c = GetParam();
    QStyleOption option;
    // The style learns the direction from the option alone, as no widget is passed.
    option.direction = c.direction;
    const QIcon icon = QApplication::style()->standardIcon(c.pixmap, &option, nullptr);
    ASSERT_FALSE(icon.isNull());
    QList<QSize> expectedSizes;
    for (const QString &file : c.files) {
        QImageReader reader(file);
        // Both sides are brought to one format, because images of different formats can compare
        // unequal with the same picture in them.
        const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(expected.isNull()) << qPrintable(file);
        expectedSizes.append(expected.size());
        // Asking for the file's own size avoids scaling, so the pixels can be compared exactly.
        const QImage drawn = icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(drawn, expected) << qPrintable(file);
    }
    QList<QSize> sizes = icon.availableSizes();
    // Also fails when the icon holds a size beyond those listed, which the loop alone would miss.
    EXPECT_EQ(sizes, expectedSizes);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ApplicationStyleExtensionIcon,
    ::testing::Values(
        ExtensionIconCase{"HorizontalLeftToRight", QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight,
                          commonStyleImages(QStringLiteral("toolbar-ext-h-"), {"8", "16", "32"})},
        ExtensionIconCase{"HorizontalRightToLeft", QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft,
                          commonStyleImages(QStringLiteral("toolbar-ext-h-rtl-"), {"8", "16", "32"})},
        ExtensionIconCase{"Vertical", QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight,
                          commonStyleImages(QStringLiteral("toolbar-ext-v-"), {"5", "10", "20"})}),
    [](const ::testing::TestParamInfo<ExtensionIconCase> &info) { return std::string(info.param.name); });

// The menu bar's own button: made with the bar, its icon read when it is first asked for,
// it is the left-to-right image.
TEST(ApplicationStyleExtensionIcon, TheMenuBarsButtonDrawsTheImage)
{
    // The bar is never shown: its extension button exists as soon as the bar is made, and is found
    // by the object name that Qt gives it.
    QMenuBar bar;
    QToolButton *extension = nullptr;
    for (QToolButton *button : bar.findChildren<QToolButton *>())
        if (button->objectName() == QLatin1String("qt_menubar_ext_button"))
            extension = button;
    // Stops here if no child has that name, before the pointer is used.
    ASSERT_NE(extension, nullptr);
    QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png"));
    const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(extension->icon().pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              expected);
}

} // namespace
