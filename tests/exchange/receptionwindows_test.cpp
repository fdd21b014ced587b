// The booking monitor (today's open bookings; one taken into a repair order goes at the next
// refresh) and the eCOC import (every XML file of the folder uploaded and imported in path
// order, any letter case of the extension, subfolders left alone, an empty folder too).

#include "chooserfixture.h"
#include "progresscaptions.h"
#include "qtwait.h"

#include "base/clock.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/reports/receptionwindows.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace choosertest;

namespace {

// Both windows are modal, so each test sets up an OnModal handler first, opens the window by name
// through TModuleOpeners, and asserts afterwards on what the handler copied into local variables.
class ReceptionWindowsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The tests open their windows under the module name "exchange", so the module is
        // registered before any test body runs.
        RegisterExchangeModule();
    }

    // The test's own bookings in the grid's row order, as plate and time, such as "TST-102@08:30".
    // Rows without the TST- prefix are skipped, so other bookings on the server don't disturb the
    // comparison.
    static QStringList plates(Tadvbook_monitor_frm *w)
    {
        QStringList out;
        const int column = w->grid->ColumnByFieldName(QStringLiteral("LIC_PLATE_NUM"))->Index();
        for (int r = 0; r < w->grid->RowCount(); ++r)
            if (w->grid->CellText(r, column).startsWith(QLatin1String("TST-")))
                out << w->grid->CellText(r, column) + u'@' +
                           w->grid->CellText(r, w->grid->ColumnByFieldName(QStringLiteral("ADVICE_DATE"))->Index());
        return out;
    }

    // A failed ASSERT leaves only this helper, not the calling test. The file is closed when f
    // goes out of scope, so the content is written out by the time the helper returns.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
};

} // namespace

TEST_F(ReceptionWindowsTest, TheMonitorShowsTodaysOpenBookingsAndDropsOneTakenOver)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ClockNow().date();
    // Half past the given hour in the server's text form: hour 8 gives 08:30:00 on that day.
    const auto at = [](const QDate &d, int hour) {
        return QDateTime(d, QTime(hour, 30)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, cartype_desc) values (937801, 'TST-101', 'Fabia'), "
                             "(937802, 'TST-102', 'Octavia'), (937803, 'TST-103', 'Kodiaq')"));
    serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, car_id, status, cus_memo) values "
                             "(937801, 937801, 1, 'Olajcsere'), (937802, 937802, 1, 'Fékek'), (937803, 937803, 1, 'Holnap')"));
    // The booking with the lower id gets the later time (937801 at 10:30, 937802 at 08:30), so the
    // expected order can only come from the time. The third is for tomorrow and must not show.
    serverSql(QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, w_start, w_end, adv_book_id) values "
                             "(937801, 1, '%1', '%1', 937801), (937802, 1, '%2', '%2', 937802), (937803, 1, '%3', '%3', 937803)")
                  .arg(at(today, 10), at(today, 8), at(today.addDays(1), 9)));
    QStringList first, afterTakeOver;
    bool frameless = false;
    int interval = 0;
    OnModal<Tadvbook_monitor_frm> shown([&](Tadvbook_monitor_frm *w) {
        first = plates(w);
        frameless = w->windowFlags().testFlag(Qt::FramelessWindowHint);
        // Read before the handler shortens it, so the 30000 asserted below is the window's own
        // setting.
        interval = w->Timer1->interval();
        // Only a repair order pointing at booking 937802 is added. The booking's own row keeps
        // status 1, so the link alone must take it off the monitor.
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, adv_book_id, wkf_prefix, wkf_year, wkf_serial) "
                                 "values (937801, 937802, 937802, 'MUNK', 2026, 937801)"));
        // Lets the next refresh come within the wait below instead of after half a minute.
        w->Timer1->setInterval(50);
        QIRO_WAIT_EQ(plates(w).size(), 1, 5000);
        afterTakeOver = plates(w);
        // Closes the window with the keys its opening message names, which also ends the modal
        // call.
        QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
    });
    dialogs.clear();
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_advbook_monitor"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(dialogs.messages().value(0), GetLangText(2060300, QStringLiteral("Az ablakot a ALT + F4 kombinációval zárja be.")));
    EXPECT_EQ(first, (QStringList{QStringLiteral("TST-102@08:30"), QStringLiteral("TST-101@10:30")}));
    EXPECT_EQ(afterTakeOver, QStringList{QStringLiteral("TST-101@10:30")});
    EXPECT_TRUE(frameless);
    EXPECT_EQ(interval, 30000);
}

// The files are created with b before a, so the expected order cannot be that of creation. The
// text file and the one in the subfolder must leave no trace in the calls or in the log.
TEST_F(ReceptionWindowsTest, TheEcocImportTakesEveryXmlFileOfTheFolderInOrder)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("b.XmL")), "<coc><VIN>TMBJJ7NE5L0000002</VIN></coc>");
    writeFile(dir.filePath(QStringLiteral("a.xml")), "<coc><VIN>TMBJJ7NE5L0000001</VIN></coc>");
    writeFile(dir.filePath(QStringLiteral("notes.txt")), "nem tanúsítvány");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    writeFile(dir.filePath(QStringLiteral("sub/c.xml")), "<coc><VIN>TMBJJ7NE5L0000003</VIN></coc>");
    // The log may already hold rows, so the test compares the growth: two files imported, two rows
    // more.
    const QString before = serverValue(QStringLiteral("select count(*) from ecoc_import_log"));
    QString memo, caption;
    bool enabled = false;
    QList<Sent> sent;
    qiro::test::EnsureProgressManager();
    // Created before the import starts, to have its captions and steps at hand for the checks
    // below.
    qiro::test::TaskCaptions tasks;
    OnModal<Tecoc_import_Form> shown([&](Tecoc_import_Form *w) {
        w->edit7->setText(dir.path());
        // Drops the calls made up to now, so that the next takeSent() holds only those of the
        // click.
        takeSent();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        // Taken straight after the click without waiting: the import has to be finished when the
        // click returns.
        sent = takeSent();
        memo = w->Memo1->toPlainText();
        caption = w->Button1->text();
        enabled = w->Button1->isEnabled();
        w->reject();
    });
    dialogs.clear();
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tecoc_import_Form"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    QStringList imported;
    // Other calls of the import are passed over. The first parameter is the server-side path,
    // which keeps the file's name and letter case.
    for (const Sent &s : sent)
        if (s.method == QLatin1String("connectclient.eCOC_import"))
            imported << s.params.at(0).toString();
    EXPECT_EQ(imported, (QStringList{QStringLiteral("tmp/a.xml"), QStringLiteral("tmp/b.XmL")}));
    // Only the answer for the last file is left in the memo; the one for a.xml is no longer there.
    EXPECT_EQ(memo, QStringLiteral("OK b.XmL (TMBJJ7NE5L0000002)"));
    // Each upload shows as its own task with its step.
    EXPECT_TRUE(tasks.Captions().contains(QStringLiteral("Downloading file to server")))
        << tasks.Captions().join(u'|').toStdString();
    EXPECT_TRUE(tasks.Steps().contains(QStringLiteral("File processing ..."))) << tasks.Steps().join(u'|').toStdString();
    EXPECT_TRUE(enabled);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ecoc_import_log")), QString::number(before.toInt() + 2));
    // Joining all messages also proves there was just one, naming the folder and not the single
    // files.
    EXPECT_EQ(dialogs.messages().join(u'|'),
              GetLangText(2204292, QStringLiteral("\"%s\" import fájl betöltése sikeresen befejeződött!"))
                  .replace(QLatin1String("%s"), dir.path()));
    EXPECT_FALSE(caption.isEmpty());

    // An empty folder: nothing sent, the success message all the same.
    QTemporaryDir empty;
    // Without this the first import's message would be counted in the size checked at the end.
    dialogs.clear();
    OnModal<Tecoc_import_Form> none([&](Tecoc_import_Form *w) {
        w->edit7->setText(empty.path());
        takeSent();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        sent = takeSent();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tecoc_import_Form"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(none.answered());
    for (const Sent &s : sent)
        EXPECT_NE(s.method, QStringLiteral("connectclient.eCOC_import"));
    EXPECT_EQ(dialogs.messages().size(), 1);
}
