/*
 * Checks how a help file name and a topic become a page, and how that page is handed on. The first
 * test builds a small help folder on disk and compares the resolved URLs with a table. The
 * HtmlHelp tests then use a fake viewer to see what reaches it, or run the desktop viewer with its
 * messages captured. Whether help was shown is state that outlives a test, so the second test
 * closes help before it reads the flag.
 */
#include "controls/zhtmlhelp.h"
#include "controls/zcaptionctrls.h"
#include "controlstestsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void touch(const QString &path)
{
    // Creates an empty file along with the folders above it. ASSERT_TRUE returns from this
    // function only, so after a failed open the calling test still runs on.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(HelpTopic, ResolvesPagesOfTheHelpFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    touch(root + QStringLiteral("/qiro/index.html"));
    touch(root + QStringLiteral("/qiro/partners.htm"));
    touch(root + QStringLiteral("/qiro/forms/order.html"));
    // This page really exists beside the help folder, so an empty result for "../secret.html"
    // means the path was refused, not that the page was missing.
    touch(root + QStringLiteral("/secret.html"));
    // No file of this name is created: only the folder "qiro" is there, and the cases with this
    // name must find their pages in it.
    const QString chm = root + QStringLiteral("/qiro.chm");
    const QString folder = root + QStringLiteral("/qiro");

    const struct
    {
        QString helpFile;
        QString topic;
        QString expected; // path relative to root, then "#anchor"; empty: none
    } cases[] = {
        {chm, QStringLiteral("partners.htm"), QStringLiteral("/qiro/partners.htm")},
        {chm, QStringLiteral("partners.htm#phone"), QStringLiteral("/qiro/partners.htm#phone")},
        {folder, QStringLiteral("forms\\order"), QStringLiteral("/qiro/forms/order.html")},
        {chm, QString(), QStringLiteral("/qiro/index.html")},
        {chm, QStringLiteral("missing.htm"), QString()},
        {chm, QStringLiteral("../secret.html"), QString()},
        {root + QStringLiteral("/none.chm"), QStringLiteral("partners.htm"), QString()},
        {QString(), QStringLiteral("partners.htm"), QString()},
    };
    for (const auto &c : cases) {
        const QUrl url = qiro::ResolveHelpTopic(c.helpFile, c.topic);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(url.isEmpty()) << c.topic.toStdString() << " -> " << url.toString().toStdString();
        } else {
            // For "/qiro/partners.htm#phone" field 0 is the path and field 1 is "phone"; without a
            // "#" field 1 is empty, which equals the fragment of a URL that has none.
            const QUrl expected = QUrl::fromLocalFile(root + c.expected.section(QLatin1Char('#'), 0, 0));
            EXPECT_EQ(url.adjusted(QUrl::RemoveFragment), expected) << c.topic.toStdString();
            EXPECT_EQ(url.fragment(), c.expected.section(QLatin1Char('#'), 1)) << c.topic.toStdString();
        }
    }
}

TEST(HtmlHelp, SplitsFileAndTopicAndClosesOnlyWhenUsed)
{
    qiro::CloseHtmlHelp(); // help shown by other tests is closed first
    FakeHelpViewer viewer;
    EXPECT_FALSE(qiro::HtmlHelpUsed());
    qiro::CloseHtmlHelp();
    EXPECT_EQ(viewer.closeAllCalls, 0) << "no help shown: the viewer is not called";
    // The text is cut at "::" and the leading backslash of the topic is dropped, so the viewer
    // gets "/h/qiro.chm" and "a.htm#b".
    EXPECT_EQ(HtmlHelp(nullptr, QStringLiteral("/h/qiro.chm::\\a.htm#b"), qiro::HH_DISPLAY_TOPIC, 0), 1);
    EXPECT_EQ(viewer.shown, QStringList{QStringLiteral("/h/qiro.chm|a.htm#b")});
    EXPECT_TRUE(qiro::HtmlHelpUsed());
    qiro::CloseHtmlHelp();
    EXPECT_EQ(viewer.closeAllCalls, 1);
    // The first close also cleared the used state, so the second one must not reach the viewer and
    // the count stays at 1.
    qiro::CloseHtmlHelp();
    EXPECT_EQ(viewer.closeAllCalls, 1);
}

TEST(HtmlHelp, DesktopViewerTellsWhenTheHelpIsMissing)
{
    BaseMessageCapture messages;
    qiro::DesktopHelpViewer viewer;
    EXPECT_FALSE(viewer.ShowTopic(nullptr, QStringLiteral("/nonexistent/qiro.chm"), QStringLiteral("a.htm")));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("A súgófájl nem található: /nonexistent/qiro.chm")));
}

TEST(HtmlHelp, APageNoBrowserCanShowIsToldAsHelpNotFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.filePath(QStringLiteral("qiro/index.html")));
    const QString helpFile = dir.filePath(QStringLiteral("qiro.chm"));
    for (bool browser : {true, false}) {
        SCOPED_TRACE(browser);
        BaseMessageCapture messages;
        QList<QUrl> asked;
        // The opener's result stands for whether a browser could be started. It captures locals of
        // this round by reference, so it must not stay installed once the round is over.
        const qiro::UrlOpener previous = qiro::SetUrlOpener([&](const QUrl &url) {
            asked.append(url);
            return browser;
        });
        qiro::DesktopHelpViewer viewer;
        EXPECT_EQ(viewer.ShowTopic(nullptr, helpFile, QString()), browser);
        EXPECT_EQ(asked, QList<QUrl>{QUrl::fromLocalFile(dir.filePath(QStringLiteral("qiro/index.html")))});
        EXPECT_EQ(qiro::OpenHelpUrl(QUrl(QStringLiteral("https://docs.example.hu/qiro/"))), browser);
        if (browser) {
            EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
        } else {
            // One message comes from ShowTopic and one from OpenHelpUrl, in that order.
            ASSERT_EQ(messages.texts.size(), 2);
            EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("A súgó nem található: file://")))
                << messages.texts[0].toStdString();
            EXPECT_EQ(messages.texts[1], QStringLiteral("A súgó nem található: https://docs.example.hu/qiro/\r\n"
                                                        "Nem indítható webböngésző a megjelenítéséhez."));
        }
        qiro::SetUrlOpener(previous);
    }
}

} // namespace
