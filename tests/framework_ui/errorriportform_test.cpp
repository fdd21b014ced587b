#include "framework/ui/errorriportform.h"

#include "controls/requiredfield.h"
#include "rpc/rpcsession.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <optional>

using namespace qiro;

namespace {

struct Sent
{
    QString user, email, phone, comment;
    bool picture = false;
    QImage image;
    QPoint errorPos, panelPos;
};

class ReportFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        trap.SetActive(true);
        trap.OnSend = [this](TZCustomExceptionTrap *, const QString &user, const QString &email,
                             const QString &phone, const QString &comment, const QImage *picture,
                             QPoint errorPos, QPoint panelPos) {
            sent = Sent{user,     email,   phone, comment, picture != nullptr, picture ? *picture : QImage(),
                        errorPos, panelPos};
        };
        // A window of our own, so there is something to take a picture of.
        other.setStyleSheet(QStringLiteral("background: rgb(0, 200, 0);"));
        other.setGeometry(10, 10, 200, 150);
        other.show();
    }
    void TearDown() override
    {
        SetAutomaticErrorReports(false);
        SetInteractiveErrorReports(false);
    }
    std::unique_ptr<TZRPCErrorRiportForm> makeForm(bool automatic)
    {
        SetAutomaticErrorReports(automatic);
        SetInteractiveErrorReports(false);
        auto form = std::make_unique<TZRPCErrorRiportForm>(&trap);
        form->SenderName = QStringLiteral("Admin");
        form->SenderEmail = QStringLiteral("admin@example.com");
        form->SenderPhone = QStringLiteral("123");
        form->ReportInfoText = QStringLiteral("info line");
        form->ErrorPoint = QPoint(50, 40);
        form->PrepareReportWindow();
        form->show();
        return form;
    }

    TZExceptionTrap trap;
    QWidget other;
    std::optional<Sent> sent;
};

} // namespace

TEST(ReportArrow, NearestCornerRules)
{
    const QRect panel(100, 100, 200, 100); // corners (100,100) (300,100) (100,200) (300,200)
    struct Case
    {
        QPoint point;
        QPoint corner;
    };
    const Case cases[] = {{{0, 0}, {100, 100}},     {{400, 0}, {300, 100}},   {{0, 300}, {100, 200}},
                          {{400, 300}, {300, 200}}, {{200, 150}, {100, 100}}, // all equal: top-left
                          {{200, 300}, {100, 200}}};                          // bottom tie: bottom-left
    for (const Case &c : cases)
        EXPECT_EQ(detail::NearestCorner(panel, c.point), c.corner) << c.point.x() << "," << c.point.y();
}

TEST(ReportPicture, SixteenBitBitmapReadsBack)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    image.setPixel(2, 1, qRgb(0, 0, 255));
    const QByteArray bmp = detail::BitmapFile16(image);
    EXPECT_EQ(bmp.mid(0, 2), QByteArray("BM"));
    EXPECT_EQ(quint8(bmp[28]), 16);
    const QImage back = QImage::fromData(bmp, "BMP");
    ASSERT_EQ(back.size(), image.size());
    EXPECT_GE(QColor(back.pixel(0, 0)).red(), 240); // five bits a colour
    EXPECT_GE(QColor(back.pixel(2, 1)).blue(), 240);
}

TEST_F(ReportFormTest, AutomaticModeSendsAfterItsDelayWithoutPicture)
{
    auto form = makeForm(true);
    EXPECT_TRUE(form->Automatic());
    EXPECT_FALSE(form->pnl_header->isVisible());
    ASSERT_TRUE(form->AutoSendTimer->isActive());
    EXPECT_EQ(form->AutoSendTimer->interval(), 3000);
    EXPECT_FALSE(sent.has_value());
    form->ed_name->clear(); // contact fields are not checked in this mode
    QMetaObject::invokeMethod(form->AutoSendTimer, "timeout");
    ASSERT_TRUE(sent.has_value());
    EXPECT_FALSE(sent->picture);
    EXPECT_EQ(sent->comment, QStringLiteral("Error report has been sent to developers."));
    EXPECT_FALSE(form->AutoSendTimer->isActive());
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
}

TEST_F(ReportFormTest, InteractiveSendChecksFieldsThenSendsPictureOfOurWindows)
{
    test::MessageDialogRecorder recorder;
    auto form = makeForm(false);
    EXPECT_FALSE(form->Automatic());
    EXPECT_FALSE(form->AutoSendTimer->isActive());
    EXPECT_EQ(form->memo_info->toPlainText(), QStringLiteral("info line"));
    ASSERT_FALSE(form->ReportPicture().isNull());
    // The picture shows our green window at its place.
    const QPoint inside = other.geometry().center() - (form->ErrorPoint - form->ErrorPointOnBackground());
    EXPECT_GT(QColor(form->ReportPicture().pixel(inside)).green(), 150);

    form->ed_email->setText(QStringLiteral("  "));
    QTest::mouseClick(form->b_send, Qt::LeftButton);
    form->ed_email->setText(QStringLiteral("a@b.hu"));
    QTest::mouseClick(form->b_send, Qt::LeftButton);
    EXPECT_EQ(recorder.messages(), (QStringList{QStringLiteral("Sender e-mail required!"),
                                                QStringLiteral("User riport text can not be empty")}));
    EXPECT_FALSE(sent.has_value());
    EXPECT_EQ(form->focusWidget(), form->memo_comment);

    QTest::keyClicks(form->memo_comment, QStringLiteral("Grid froze"));
    QTest::mouseClick(form->b_send, Qt::LeftButton);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->comment, QStringLiteral("Grid froze"));
    EXPECT_EQ(sent->email, QStringLiteral("a@b.hu"));
    EXPECT_TRUE(sent->picture);
    EXPECT_EQ(sent->panelPos, form->PanelForm->pos());
    // The arrow is drawn into the picture that goes out: its tip is red.
    const QColor tip = sent->image.pixelColor(form->ErrorPointOnBackground());
    EXPECT_GT(tip.red(), 200);
    EXPECT_LT(tip.green(), 80);
}

TEST_F(ReportFormTest, TheContactFieldsAreMarkedRequired)
{
    auto form = makeForm(false);
    for (QLineEdit *edit : {form->ed_name, form->ed_email, form->ed_phone}) {
        const TZCustomRequiredField *mark = GetRequiredField(edit);
        ASSERT_NE(mark, nullptr) << edit->objectName().toStdString();
        EXPECT_TRUE(mark->Required()) << edit->objectName().toStdString();
        EXPECT_FALSE(mark->Empty()) << "filled from the presets";
    }
    form->ed_email->clear();
    EXPECT_TRUE(GetRequiredField(form->ed_email)->Empty());
    EXPECT_EQ(FindEmptyRequiredControl(form.get()), form->ed_email);
}

TEST_F(ReportFormTest, UntickedPictureSendsNone)
{
    auto form = makeForm(false);
    form->cb_picture->setChecked(false);
    const QImage shown = form->pb_background->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(Qt::black));
    form->memo_comment->setPlainText(QStringLiteral("x"));
    form->b_sendClick();
    ASSERT_TRUE(sent.has_value());
    EXPECT_FALSE(sent->picture);
}

TEST_F(ReportFormTest, EscapeAndDontSendCloseWithoutSending)
{
    for (bool escape : {true, false}) {
        auto form = makeForm(false);
        if (escape)
            QTest::keyClick(form->ed_name, Qt::Key_Escape);
        else
            QTest::mouseClick(form->b_dontsend, Qt::LeftButton);
        EXPECT_EQ(form->result(), int(QDialog::Rejected));
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_FALSE(sent.has_value());
}

TEST_F(ReportFormTest, TipDragsOnlyFromNearIt)
{
    auto form = makeForm(false);
    form->PanelForm->move(400, 300);
    const QPoint tip = form->ErrorPointOnBackground();
    QTest::mousePress(form->pb_background, Qt::LeftButton, {}, tip + QPoint(31, 0));
    EXPECT_FALSE(form->Dragging());
    QTest::mouseRelease(form->pb_background, Qt::LeftButton, {}, tip + QPoint(31, 0));
    EXPECT_EQ(form->ErrorPointOnBackground(), tip);

    QTest::mousePress(form->pb_background, Qt::LeftButton, {}, tip + QPoint(30, -30));
    EXPECT_TRUE(form->Dragging());
    QTest::mouseRelease(form->pb_background, Qt::LeftButton, {}, QPoint(200, 220));
    EXPECT_FALSE(form->Dragging());
    EXPECT_EQ(form->ErrorPointOnBackground(), QPoint(200, 220));
}

TEST_F(ReportFormTest, PanelMovesAwayFromTheErrorPoint)
{
    SetAutomaticErrorReports(false);
    TZRPCErrorRiportForm form(&trap);
    form.show();
    // Where the panel will be centred: the error point in its middle.
    form.resize(form.size());
    form.PrepareReportWindow();
    const QRect centred = form.PanelForm->geometry();
    form.ErrorPoint = form.mapToGlobal(centred.center());
    form.PrepareReportWindow();
    const QPoint p = form.mapFromGlobal(form.ErrorPoint);
    const QRect moved = form.PanelForm->geometry();
    EXPECT_FALSE(moved.contains(p));
    EXPECT_TRUE(moved.top() == p.y() + 20 || moved.bottom() + 1 == p.y() - 20);
    EXPECT_TRUE(moved.left() == p.x() + 20 || moved.right() + 1 == p.x() - 20);
}
