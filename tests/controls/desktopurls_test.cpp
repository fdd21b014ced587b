// What the program hands the desktop to open reaches the test process's recorder
// (tests/support/process/desktopurls.cpp), never the user's browser, mail program or viewer.

#include "controls/zcaptionctrls.h"
#include "widgets/urlcatcher.h"

#include <QUrl>

#include <gtest/gtest.h>

TEST(DesktopUrls, EveryAddressTheProgramOpensIsRecordedNotOpened)
{
    qiro::test::UrlCatcher every;
    qiro::test::UrlCatcher mail(QStringLiteral("mailto"));
    const QList<QUrl> addresses{QUrl(QStringLiteral("https://www.example.invalid/lap")),
                                QUrl(QStringLiteral("http://www.example.invalid/")),
                                QUrl(QStringLiteral("mailto:kovacs.peter@example.invalid")),
                                QUrl::fromLocalFile(QStringLiteral("/nincs/ilyen/szamla.pdf")),
                                QUrl(QStringLiteral("smb://server/share/x.exe"))};
    for (const QUrl &address : addresses)
        EXPECT_TRUE(qiro::OpenUrl(address)) << address.toString().toStdString();
    EXPECT_EQ(every.urls, addresses);
    EXPECT_EQ(mail.urls, QList<QUrl>{addresses.at(2)});
}
