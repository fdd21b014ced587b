// The server speed and availability tests against the reference server: the voucher
// test writes its technical invoice and logs it in the run's number format, leaving the
// workstation's format as it was; the log is saved where asked, and an unsaved log is
// asked for on closing; a refused run gives the buttons back; the availability
// measurement stores its average with this workstation's terminal only.
#include "../masterdata/registertestsupport.h"

#include "base/formatsettings.h"
#include "controls/zbuttons.h"
#include "controls/znumedit.h"
#include "frontoffice/scheduling/servertests.h"
#include "invoicing/search/billheadersearch.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace registertest;

namespace {

// Adds nothing to RegisterTest; it only gives these tests a suite name of their own.
class ServerTests : public RegisterTest
{
};

// The split keeps empty parts, so a log ending in a line break yields one extra, empty last entry,
// and an empty log still counts as one line.
QStringList logLines(const Tfrm_speed_test &w)
{
    return w.m_result->toPlainText().split(u'\n');
}

} // namespace

TEST(ServerTestTexts, MillisecondsTakeAPointAndBlanksWhateverTheSettings)
{
    // The last case ties rounding to grouping: 999.9996 rounds up to 1000.000 at three decimals
    // and must then get its thousands blank, "1 000.000". Grouping the unrounded number would miss
    // it.
    const struct
    {
        double ms;
        const char *text;
    } cases[] = {{0, "0.000"}, {12.5, "12.500"}, {1234567.891, "1 234 567.891"}, {999.9996, "1 000.000"}};
    for (const auto &c : cases)
        EXPECT_EQ(SpeedTestMillisecondsText(c.ms), QString::fromUtf8(c.text)) << c.ms;
    // The milliseconds are not padded: 7 ms reads ".7", while minutes and seconds keep two digits.
    EXPECT_EQ(SpeedTestTimeText(QDateTime(QDate(2026, 12, 20), QTime(13, 5, 1, 7))),
              QStringLiteral("2026.12.20 13:05:01.7"));
}

// Follows one run from the click to the saved file and the server's rows. The window lives in an
// inner block, so it is gone before the file is read back.
TEST_F(ServerTests, ARunWritesTheTestInvoiceLogsItAndTheLogIsSavedWhereAsked)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Counted before the run and compared with one more at the end, so test invoices left from
    // earlier runs do no harm.
    const QStringList before = serverValues(QStringLiteral("select count(*) from invoice where prefix = 'TEST'"));
    const QChar decimal = TFormatSettings::Current().DecimalSeparator;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("speed.log"));
    {
        Tfrm_speed_test w;
        w.show();
        EXPECT_FALSE(w.b_save->isEnabled()) << "nothing to save yet";
        QTest::mouseClick(w.b_start, Qt::LeftButton);
        const QStringList lines = logLines(w);
        // An ASSERT, since the entries up to lines[7] are indexed below. The log is read straight
        // after the click, so the whole run has to finish inside the button's handler. On failure
        // the collected messages show why it stopped short.
        ASSERT_EQ(lines.size(), 8) << (errors + dialogs.messages()).join(u'|').toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Teszt indítása: ")));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Felírt számla: TEST"))) << lines[1].toStdString();
        // The server's time is a whole number of milliseconds, without decimals or grouping.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Szerver végrehajtási idő: \\d+ msec\\.$")).match(lines[4]).hasMatch())
            << lines[4].toStdString();
        // The total time has a point, three decimals and blanks between thousands: "1 234.567
        // msec." matches, "1234,567 msec." does not. A decimal comma here would mean the run used
        // the workstation's format.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Teljes végrehajtási idő: [\\d ]+\\.\\d{3} msec\\.$"))
                        .match(lines[6])
                        .hasMatch())
            << lines[6].toStdString();
        // The log ends in a line break, so of the eight entries seven hold text and the last is
        // empty.
        EXPECT_EQ(lines[7], QString());
        EXPECT_EQ(TFormatSettings::Current().DecimalSeparator, decimal) << "the workstation's format is back";
        EXPECT_TRUE(w.b_start->isEnabled());
        EXPECT_TRUE(w.b_cancel->isEnabled());
        EXPECT_FALSE(w.Saved());
        // The written invoice is found among the test invoices.
        const QString number = lines[1].mid(QStringLiteral("Felírt számla: ").size());
        QStringList found;
        {
            // The handler has to be in place before the click that opens the search window. It
            // runs the search, gathers the invoice numbers and rejects the window; answered() then
            // proves that the window really came up.
            OnModal<TBillheader_search_frm> list([&](TBillheader_search_frm *s) {
                QTest::mouseClick(s->b_search, Qt::LeftButton);
                for (int r = 0; r < s->q_inv->RecordCount(); ++r)
                    found << s->q_inv->ValueAt(r, s->q_inv->FindField(QStringLiteral("INVOICE_NUMBER"))).toString();
                s->reject();
            });
            QTest::mouseClick(w.b_invoices, Qt::LeftButton);
            EXPECT_TRUE(list.answered());
        }
        EXPECT_TRUE(found.contains(number)) << found.join(u',').toStdString() << " / " << number.toStdString();
        // The button was disabled on opening; with a log present and a file name typed in, it has
        // to be available.
        QTest::keyClicks(w.e_fname, file);
        ASSERT_TRUE(w.b_save->isEnabled());
        QTest::mouseClick(w.b_save, Qt::LeftButton);
        EXPECT_TRUE(w.Saved());
        QTest::mouseClick(w.b_cancel, Qt::LeftButton); // saved: closes without asking
        EXPECT_FALSE(w.isVisible());
    }
    // The file is read only after the window has been destroyed, so what is checked is what
    // reached the disk.
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QStringList written = QString::fromUtf8(saved.readAll()).split(u'\n');
    ASSERT_GE(written.size(), 3);
    // The file begins with a title line which the window's log does not have. Everything moves
    // down by one: the invoice line is entry 1 in the log and entry 2 here.
    EXPECT_EQ(written[0], QStringLiteral("Bizonylat felírási teszt"));
    EXPECT_TRUE(written[2].startsWith(QStringLiteral("Felírt számla: TEST")));
    // The whole message list is compared, so a question asked on closing the saved log would fail
    // here as well.
    EXPECT_EQ(errors + dialogs.messages(),
              QStringList{QStringLiteral("Saving file (%1) terminated successfully.").arg(file)});
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from invoice where prefix = 'TEST'")).value(0).toInt(),
              before.value(0).toInt() + 1);
    // The highest voucher_id with the TEST prefix is taken as this run's voucher. "50|50" means
    // fifty store movements with a total quantity of fifty.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) || '|' || sum(m.quantity) from storemove m join voucher v "
                                          "on v.voucher_id = m.voucher_id where v.voucher_id = (select max(voucher_id) "
                                          "from voucher where voucher_prefix = 'TEST')")),
              QStringList{QStringLiteral("50|50")})
        << "the fifty test parts were received";
}

// Closes an unsaved log twice: first the file dialog is cancelled, then it is given a name.
TEST_F(ServerTests, AnUnsavedLogWithoutANameAsksWhereAndCancellingClosesAnyway)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("asked.log"));
    Tfrm_speed_test w;
    w.show();
    QTest::mouseClick(w.b_start, Qt::LeftButton);
    ASSERT_EQ(logLines(w).size(), 8);
    bool asked = false;
    {
        OnModal<QFileDialog> dialog([&](QFileDialog *d) {
            asked = true;
            d->reject();
        });
        QTest::mouseClick(w.b_cancel, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    EXPECT_TRUE(asked);
    EXPECT_FALSE(w.isVisible());
    // Also fixes the starting point for the second half, where the same path must exist after the
    // dialog is accepted.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(errors + dialogs.messages(), QStringList());

    // A second window: the name chosen in the dialog is where the log goes.
    Tfrm_speed_test again;
    again.show();
    QTest::mouseClick(again.b_start, Qt::LeftButton);
    {
        OnModal<QFileDialog> dialog([&](QFileDialog *d) {
            // Qt's own file dialog names its edit box "fileNameEdit"; a native system dialog would
            // offer no such child. A failed ASSERT inside the lambda leaves only the lambda, and
            // the test goes on after it.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(again.b_cancel, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    EXPECT_TRUE(QFile::exists(file));
}

// This user's run is turned down by the server, and the window must come back to a usable state
// with the number format restored.
TEST_F(ServerTests, ARefusedRunGivesTheButtonsAndTheFormatBack)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QChar decimal = TFormatSettings::Current().DecimalSeparator;
    Tfrm_speed_test w;
    w.show();
    QTest::mouseClick(w.b_start, Qt::LeftButton);
    EXPECT_EQ(logLines(w).size(), 1) << "only the start line";
    EXPECT_TRUE(w.b_start->isEnabled());
    EXPECT_TRUE(w.b_cancel->isEnabled());
    EXPECT_EQ(TFormatSettings::Current().DecimalSeparator, decimal);
    // The refusal may arrive in either list, so the two are joined; exactly one entry is required
    // before first() is called.
    ASSERT_EQ(errors.size() + dialogs.messages().size(), 1);
    EXPECT_TRUE((errors + dialogs.messages()).first().contains(QStringLiteral("speed_test")));
    QTemporaryDir dir;
    QTest::keyClicks(w.e_fname, dir.filePath(QStringLiteral("refused.log")));
    // Saving first keeps close() from asking for a file name, a dialog for which no handler is set
    // here.
    QTest::mouseClick(w.b_save, Qt::LeftButton);
    w.close();
}

// The order matters: the first half needs a workstation without a terminal, which holds only until
// getIniFileData() has been called.
TEST_F(ServerTests, TheAvailabilityAverageIsStoredWithThisTerminalOnly)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    {
        // Before the terminal is read the workstation has none: the value is shown, not stored.
        ASSERT_EQ(Tdata_mod::Instance()->TerminalId(), 0);
        Tfrm_http_test w;
        w.show();
        QTest::mouseClick(w.b_start, Qt::LeftButton);
        EXPECT_GT(w.ne_value->Value(), 0.0);
        EXPECT_EQ(errors + dialogs.messages(),
                  QStringList{QStringLiteral("Ez a munkaállomás nincs terminálként telepítve, a mérés nem tárolható.")});
    }
    // Remembers how many messages the first half left. A new entry in either list makes the joined
    // list longer, so mid(seen) is empty only if nothing was added.
    const qsizetype seen = (errors + dialogs.messages()).size();
    ASSERT_TRUE(dm->getIniFileData());
    const int terminal = Tdata_mod::Instance()->TerminalId();
    ASSERT_GT(terminal, 0) << "the workstation is an installed terminal";
    Tfrm_http_test w;
    w.show();
    QTest::mouseClick(w.b_start, Qt::LeftButton);
    const double value = w.ne_value->Value();
    EXPECT_GT(value, 0.0);
    // The stored value must equal the displayed one written with two decimals, so 12.5 would have
    // to read back as "12.50".
    EXPECT_EQ(serverValues(QStringLiteral("select conn_test_result from terminal where terminal_id = %1").arg(terminal)),
              QStringList{QString::number(value, 'f', 2)});
    EXPECT_EQ((errors + dialogs.messages()).mid(seen), QStringList());
    // Another workstation's row is not this session's to write.
    const QString other = serverValues(QStringLiteral("select min(terminal_id) from terminal where terminal_id <> %1 "
                                                      "and deleted is null")
                                           .arg(terminal))
                              .value(0);
    // min() over no rows gives null, so an empty text means there is no second live terminal to
    // try the refusal on.
    ASSERT_FALSE(other.isEmpty());
    const QString otherBefore =
        serverValues(QStringLiteral("select coalesce(conn_test_result, '-') from terminal where terminal_id = %1").arg(other))
            .value(0);
    // Calls the server's method directly, past the window, with a terminal that is not this
    // session's. The row is read again afterwards, because an exception alone would not prove that
    // nothing was written.
    EXPECT_ANY_THROW(Tdata_mod::Instance()->GetAppSession()->Call(
        QStringLiteral("ClientSupportInterface.write_httptest_to_terminal"), {other.toInt(), 1.5}));
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(conn_test_result, '-') from terminal where terminal_id = %1")
                               .arg(other)),
              QStringList{otherBefore});
}
