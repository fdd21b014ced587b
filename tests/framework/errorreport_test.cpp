#include "framework/errorreport.h"

#include "base/advutils.h"
#include "base/jsondoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace qiro;

namespace {

TvxReport sampleReport()
{
    TvxReport r;
    r.User = QStringLiteral("Kovács Éva");
    r.Email = QStringLiteral("eva@example.com");
    r.Phone = QStringLiteral("+36 1 234 5678");
    r.Comment = QStringLiteral("The invoice grid froze\r\nafter saving.");
    r.ErrorPos = QPoint(-5, 300);
    r.PanelPos = QPoint(70000, -129);
    r.Values.TicketCreateDate = QStringLiteral("2024.03.01 14:05:09");
    r.Values.Project = QStringLiteral("3.972.02.01");
    r.Values.ComputerName = QStringLiteral("ws-12");
    r.Values.SiteName = QStringLiteral("Győr");
    r.Values.SiteOpeningHours = QString(300, u'x');
    r.Info = QStringList{QStringLiteral("This is an error riport"), QString(), QStringLiteral("Last keys pressed:")};
    // A 2 x 1 bitmap file image: 14-byte file header, 40-byte info header, 4 bytes of pixels.
    QByteArray bmp("BM");
    const quint32 size = 58;
    for (int i = 0; i < 4; ++i)
        bmp.append(char((size >> (8 * i)) & 0xFF));
    bmp.append(QByteArray(48, 0));
    bmp.append("\x1F\x00\xE0\x03", 4);
    r.Picture = bmp;
    return r;
}

} // namespace

TEST(ReportFile, RoundTripKeepsEveryValue)
{
    for (bool withPicture : {true, false}) {
        TvxReport r = sampleReport();
        if (!withPicture)
            r.Picture.clear();
        const TvxReport back = DecodeReportFile(EncodeReportFile(r));
        EXPECT_EQ(back.User, r.User);
        EXPECT_EQ(back.Email, r.Email);
        EXPECT_EQ(back.Phone, r.Phone);
        EXPECT_EQ(back.Comment, r.Comment);
        EXPECT_EQ(back.ErrorPos, r.ErrorPos);
        EXPECT_EQ(back.PanelPos, r.PanelPos);
        EXPECT_EQ(back.Values.TicketCreateDate, r.Values.TicketCreateDate);
        EXPECT_EQ(back.Values.Project, r.Values.Project);
        EXPECT_EQ(back.Values.ComputerName, r.Values.ComputerName);
        EXPECT_EQ(back.Values.SiteName, r.Values.SiteName);
        EXPECT_EQ(back.Values.SiteId, QStringLiteral("UNKNOWN"));
        EXPECT_EQ(back.Values.SiteOpeningHours, r.Values.SiteOpeningHours);
        EXPECT_EQ(back.Info, r.Info);
        EXPECT_EQ(back.Picture, r.Picture);
    }
}

TEST(ReportFile, TextsAndIntegersUseTheSmallestTag)
{
    struct Case
    {
        QString text;
        QByteArray head; // tag and length bytes
    };
    const Case cases[] = {
        {QStringLiteral("abc"), QByteArray("\x06\x03", 2)},
        {QString(255, u'a'), QByteArray("\x06\xFF", 2)},
        {QString(256, u'a'), QByteArray("\x0C\x00\x01\x00\x00", 5)},
        {QStringLiteral("é"), QByteArray("\x14\x02\x00\x00\x00", 5)},
    };
    for (const Case &c : cases) {
        TvxReport r;
        r.User = c.text;
        const QByteArray bytes = EncodeReportFile(r);
        ASSERT_TRUE(bytes.startsWith("TPF0"));
        EXPECT_EQ(bytes.mid(4, c.head.size()), c.head) << c.text.left(10).toStdString();
        EXPECT_EQ(DecodeReportFile(bytes).User, c.text);
    }
    struct IntCase
    {
        int value;
        QByteArray bytes;
    };
    const IntCase ints[] = {
        {127, QByteArray("\x02\x7F", 2)},
        {-128, QByteArray("\x02\x80", 2)},
        {128, QByteArray("\x03\x80\x00", 3)},
        {-32769, QByteArray("\x04\xFF\x7F\xFF\xFF", 5)},
    };
    for (const IntCase &c : ints) {
        TvxReport r;
        r.User = r.Email = r.Phone = r.Comment = QString();
        r.ErrorPos = QPoint(c.value, 0);
        const QByteArray bytes = EncodeReportFile(r);
        EXPECT_EQ(bytes.mid(4 + 4 * 2, c.bytes.size()), c.bytes) << c.value;
        EXPECT_EQ(DecodeReportFile(bytes).ErrorPos.x(), c.value);
    }
}

TEST(ReportFile, DamagedFilesAreRefused)
{
    const QByteArray good = EncodeReportFile(sampleReport());
    // Every cut of a good file is refused, never read past its end.
    for (qsizetype n = 0; n < good.size(); n += 7)
        EXPECT_THROW(DecodeReportFile(good.left(n)), EReportFileError) << n;

    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    QByteArray hugeLength("TPF0\x0C\xFF\xFF\xFF\x7F", 9);
    QByteArray negativeLength("TPF0\x14\xFF\xFF\xFF\xFF", 9);
    QByteArray badUtf8("TPF0\x14\x02\x00\x00\x00\xC3\x28", 11);
    QByteArray wrongTag = good;
    wrongTag[4] = '\x02';
    QByteArray badPicture = good;
    badPicture[badPicture.size() - 58 + 2] = '\x7F'; // the bitmap claims more bytes than the file holds
    const Case cases[] = {{"signature", QByteArray("TPF1")},
                          {"length past the end", hugeLength},
                          {"negative length", negativeLength},
                          {"invalid UTF-8", badUtf8},
                          {"integer where a text belongs", wrongTag},
                          {"bitmap size", badPicture}};
    for (const Case &c : cases)
        EXPECT_THROW(DecodeReportFile(c.bytes), EReportFileError) << c.what;
}

TEST(ReportFile, FileIsPrivateAndMissingFileRaises)
{
    QTemporaryDir dir;
    const QString name = NewReportFileName(dir.path());
    EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QLatin1String("Error riport {")));
    EXPECT_TRUE(name.endsWith(QLatin1String("}.dat")));
    WriteReportFile(name, sampleReport());
    EXPECT_EQ(QFile(name).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_EQ(ReadReportFile(name).Comment, sampleReport().Comment);
    EXPECT_THROW(ReadReportFile(dir.filePath(QStringLiteral("none.dat"))), EReportFileError);
    EXPECT_EQ(PendingReportFiles(dir.path()), QStringList{name});
}

TEST(ReportBody, KeyLinesInOrder)
{
    TvxReportValues v;
    v.TicketCreateDate = QStringLiteral("2024.03.01 14:05:09");
    v.SenderUserDisplayName = QStringLiteral("Admin");
    v.ComputerName = QStringLiteral("ws-12");
    v.SiteCode = QStringLiteral("GY01");
    const QDateTime sent(QDate(2024, 3, 2), QTime(8, 9, 10));
    const QStringList info{QStringLiteral("line 1"), QStringLiteral("line 2")};

    const QStringList noComment =
        BuildReportBody(v, QString(), info, QPoint(1, 2), QPoint(3, 4), sent).split(QStringLiteral("\r\n"));
    EXPECT_EQ(noComment.first(), QStringLiteral("@BODY"));
    EXPECT_EQ(noComment.last(), QStringLiteral("@BODYEND"));
    for (const QString &line : {QStringLiteral("@TICKET_CREATE_DATE:2024.03.01 14:05:09"),
                                QStringLiteral("@DISPLAYNAME:Admin"), QStringLiteral("@COMPUTERNAME:ws-12"),
                                QStringLiteral("@COMPUTER_NAME:ws-12"), QStringLiteral("@SITE_CODE:GY01"),
                                QStringLiteral("@SITE_ID:UNKNOWN"), QStringLiteral("@ERRORPOS:1,2"),
                                QStringLiteral("@PANELPOS:3,4"), QStringLiteral("@DATE:2024.03.02"),
                                QStringLiteral("@TIME:08:09:10")})
        EXPECT_TRUE(noComment.contains(line)) << line.toStdString();
    EXPECT_LT(noComment.indexOf(QStringLiteral("@TIME:08:09:10")), noComment.indexOf(QStringLiteral("@PROBLEM:")));
    const qsizetype debug = noComment.indexOf(QStringLiteral("@DEBUG:"));
    EXPECT_EQ(noComment.mid(debug + 1, 2), info);

    const QStringList withComment =
        BuildReportBody(v, QStringLiteral("It broke"), info, QPoint(), QPoint(), sent).split(QStringLiteral("\r\n"));
    EXPECT_EQ(withComment.mid(0, 3), (QStringList{QStringLiteral("It broke"), QString(), QStringLiteral("@BODY")}));
    EXPECT_EQ(withComment[withComment.indexOf(QStringLiteral("@PROBLEM:")) + 1], QStringLiteral("It broke"));
}

TEST(ReportRpc, FiveDocumentsWithTheirMembers)
{
    TvxReportValues v;
    v.SiteCode = QStringLiteral("GY01");
    v.UserLoginName = QStringLiteral("admin");
    v.SenderUserLoginName = QStringLiteral("admin");
    v.ComputerIP = QStringLiteral("10.0.0.5");
    v.Project = QStringLiteral("3.972.02.01");
    const QVariantList params = BuildInsertTvxParams(v, QStringLiteral("Typed Name"), QStringLiteral("t@x.hu"),
                                                     QStringLiteral("123"), QStringLiteral("comment"),
                                                     {QStringLiteral("a"), QStringLiteral("b")}, QByteArray("JPG"),
                                                     QPoint(10, 20), QPoint(30, 40));
    ASSERT_EQ(params.size(), 5);
    EXPECT_EQ(JsonReadStr(params[0], QStringLiteral("code")), QStringLiteral("GY01"));
    EXPECT_EQ(documentOf(params[0]).name(0), QStringLiteral("code"));
    EXPECT_EQ(JsonReadStr(params[1], QStringLiteral("login_name")), QStringLiteral("admin"));
    EXPECT_EQ(JsonReadStr(params[2], QStringLiteral("display_name")), QStringLiteral("Typed Name"));
    EXPECT_EQ(JsonReadStr(params[3], QStringLiteral("ip")), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(JsonReadStr(params[4], QStringLiteral("screenshot")), QStringLiteral("SlBH"));
    EXPECT_EQ(JsonReadStr(params[4], QStringLiteral("datas")), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(JsonReadInt(params[4], QStringLiteral("panel_y")), 40);
}

TEST(ReportFolder, PrivateToTheUser)
{
    QTemporaryDir data;
    const QString folder = EnsurePrivateReportFolder(data.path(), QStringLiteral("QIRO "));
    EXPECT_EQ(QFileInfo(folder).fileName(), QStringLiteral("QIRO  Offile Error Riports"));
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A folder left open to others is closed again.
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    EnsurePrivateReportFolder(data.path(), QStringLiteral("QIRO "));
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link planted in its place is refused.
    QTemporaryDir other;
    QTemporaryDir data2;
    ASSERT_TRUE(QFile::link(other.path(), QDir(data2.path()).filePath(QStringLiteral("X Offile Error Riports"))));
    EXPECT_THROW(EnsurePrivateReportFolder(data2.path(), QStringLiteral("X")), EOSError);
}
