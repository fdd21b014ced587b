// The reception kiosk: where its eight service buttons stand (a table of cases); then the
// window against the reference server, touched as a customer would: the buttons of the
// service types (the first by name per number, none outside 1 to 8), the promotion kept
// only for a readable picture with its seconds; a walk-in's ticket numbers of the day up
// to the last one, then "number taken"; an appointment's plate typed on the keys, on time
// or late with its ticket layout, an unknown plate without ticket; every arrival a task;
// the idle return; the module switch and the right. Tickets go to a printer that keeps
// what it printed. Every case uses service types and slots of its own.
#include "../masterdata/registertestsupport.h"
#include "base/clock.h"
#include "base/datetext.h"

#include "controls/zcfmadvertisement.h"
#include "controls/zkioskbtn.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "documents/report/textmeasure.h"
#include "frontoffice/reception/kioskarrivals.h"
#include "frontoffice/core/kiosklayout.h"
#include "frontoffice/reception/zcfmkiosk.h"
#include "frontoffice/reception/zcfmkioskvuv.h"
#include "shell/shareddatamod.h"
#include "textprinters.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

using namespace registertest;

TEST(KioskLayout, ButtonsStandInTwoColumnsOfRowsSharedOutOfTheFreeHeight)
{
    using namespace qiro::frontoffice;
    // The height is the first argument less the second, shared by the rows and rounded half to
    // even: 850 / 4 = 212.5 gives 212, but 854 / 4 = 213.5 gives 214. Plain rounding up would fail
    // the first of these. With 0 rows the answer is 0 instead of a division by zero.
    EXPECT_EQ(KioskRowHeight(1000, 150, 0), 0) << "no service type, nothing shared";
    EXPECT_EQ(KioskRowHeight(1000, 150, 4), 212) << "212.5 to even";
    EXPECT_EQ(KioskRowHeight(1000, 148, 4), 213);
    EXPECT_EQ(KioskRowHeight(1000, 146, 4), 214) << "213.5 to even";
    EXPECT_EQ(KioskRowHeight(1000, 151, 2), 424) << "424.5 to even";
    // Odd numbers stand on the left and even ones on the right, so a pair shares a row: 1 and 2
    // are in row 1, 7 and 8 in row 4.
    const int rows[] = {1, 1, 2, 2, 3, 3, 4, 4};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(KioskButtonRow(n), rows[n - 1]) << n;
    // A button is centred in its half of the width. At width 1280 a half is 640, so a button of
    // 420 leaves 220 and starts at 110, or at 640 + 110 = 750 on the right. Number 8 at width 1000
    // comes to 500 + 99.5 and is expected at 600.
    struct
    {
        int n, width, buttonWidth, left;
    } const lefts[] = {{1, 1280, 420, 110}, {2, 1280, 420, 750}, {3, 1281, 420, 110}, {4, 1282, 421, 751},
                       {5, 1282, 419, 111}, {8, 1000, 301, 600}};
    for (const auto &c : lefts)
        EXPECT_EQ(KioskButtonLeft(c.n, c.width, c.buttonWidth), c.left) << c.n << " " << c.width;
    // Rows below the instruction; a row that would leave the screen stays on it.
    EXPECT_EQ(KioskButtonTop(1, 106, 150, 100, 1000), 290);
    // Button 7 is in row 4, three rows below button 1, and stands 420 lower: a step of 140 for
    // each row.
    EXPECT_EQ(KioskButtonTop(7, 106, 150, 100, 1000), 710);
    // With so high a row the button would begin below the screen, so it is held at 1000 - 100 =
    // 900, where its full height still fits.
    EXPECT_EQ(KioskButtonTop(1, 850, 150, 100, 1000), 900);
}

namespace {

// A receipt printer that keeps each ticket's lines and page.
class TicketPrinters : public qiro::test::TextPrinters
{
public:
    // The three lists grow together, one entry for each printed ticket, so the same index in them
    // means the same ticket.
    QList<QStringList> tickets;
    QList<QSizeF> pages;
    QList<QList<qiro::report::TReportItem>> items;
    void Print(qiro::report::TZBandReport &report, const QString &) override
    {
        // The report is prepared before its items are read. Empty texts are left out of the lines,
        // so a position in tickets counts printed texts, not report items; items keeps the full
        // list with the rectangles.
        report.Prepare();
        QStringList lines;
        for (const qiro::report::TReportItem &item : report.Items())
            if (!item.text.isEmpty())
                lines << item.text;
        tickets << lines;
        // A report without a page size of its own is kept as an invalid size, so the entries stay
        // in step with the tickets.
        pages << report.PageSizeMm.value_or(QSizeF());
        items << report.Items();
    }
};

// Puts the recording printer in place of the process's printer backend for the length of a case
// and supplies the seeds and the key taps. The cases then read the result from three sides: the
// window, the printed tickets and the server's tables.
class ZcfmKiosk : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // Set returns the backend it replaces, which is kept for TearDown. The new backend is a
        // member of this fixture and is not owned by the printing side.
        m_previousPrinters = TPrinterBackend::Set(&printers);
    }
    void TearDown() override
    {
        // The old backend must be back before the fixture is destroyed, or the process would keep
        // a pointer to a printer that no longer exists.
        TPrinterBackend::Set(m_previousPrinters);
        RegisterTest::TearDown();
    }

    // A walk-in service on button 3 (tickets 700 and 701 only), one by appointment on
    // button 4 (10 minutes' tolerance, a promotion picture), one of number 9 and a second
    // of number 3 later by name.
    void seedServices(const QString &picture)
    {
        // Service 18101 names a picture file that the cases never create, so its promotion cannot
        // be read, while 18102 takes the caller's picture. Both paths go through one arg call, so
        // a percent sign inside the first path cannot be taken for the second placeholder.
        serverSql(QStringLiteral(
                      "insert into zcfm_service_type (service_type_id, button_text1, button_text2, button_id, "
                      "first_ticket_num, last_ticket_num, scheduled_flg, tolerated_income, ticket_bottom_text, "
                      "advert_seconds, advert_file) values (18101, 'Gyors', 'javítás', 3, 700, 701, null, 0, 'Viszontlátásra "
                      "18101', 3, '%1'), (18102, 'Előjegyzett', 'szerviz', 4, 1, null, 'y', 10, 'Köszönjük 18102', 2, "
                      "'%2'), (18103, 'Kilences', null, 9, 1, null, null, 0, null, 0, null), (18104, 'Második', 'hármas', "
                      "3, 1, null, null, 0, null, 0, null)")
                      .arg(m_dir.filePath(QStringLiteral("missing.png")), picture));
        // The names decide which of two services with the same number gets the button: "Kioszk A"
        // sorts before "Kioszk Z", so button 3 belongs to 18101 and not to 18104.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('ZCFM_SERVICE_TYPE', 1, 18101, 'Kioszk A 18101'), ('ZCFM_SERVICE_TYPE', 1, 18102, "
                                 "'Kioszk B 18102'), ('ZCFM_SERVICE_TYPE', 1, 18103, 'Kioszk C 18103'), "
                                 "('ZCFM_SERVICE_TYPE', 1, 18104, 'Kioszk Z 18104')"));
    }

    // A real picture file, small but readable. It lies in the case's temporary folder and goes
    // with it.
    QString promotionPicture()
    {
        const QString file = m_dir.filePath(QStringLiteral("promo.png"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(file));
        return file;
    }

    // Waits until the window is really on screen, because the cases go on to click its buttons and
    // ask what is visible. The caller owns the window, which closes with the case, before
    // TearDown.
    std::unique_ptr<TZCFM_kiosk_frm> open()
    {
        auto kiosk = std::make_unique<TZCFM_kiosk_frm>();
        kiosk->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(kiosk.get()));
        return kiosk;
    }

    // Finds a key by its caption and gives null when the keyboard has no such character.
    static TZKioskBtn *key(TZCFM_kiosk_frm &k, QChar c)
    {
        for (TZKioskBtn *b : k.kbtn_keys)
            if (b->text() == QString(c))
                return b;
        return nullptr;
    }

    // Types through the on-screen keys, so the keyboard is tested along with the plate. A failed
    // ASSERT here leaves only this helper, not the case that called it; the case goes on with a
    // shorter plate.
    static void typePlate(TZCFM_kiosk_frm &k, const QString &plate)
    {
        for (QChar c : plate) {
            TZKioskBtn *b = key(k, c);
            ASSERT_NE(b, nullptr) << QString(c).toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }

    // The argument is an SQL LIKE pattern: % and _ are wildcards in it. The subjects come in order
    // of task id, and the lists they are compared with rely on that order.
    QStringList tasks(const QString &like)
    {
        return serverValues(QStringLiteral("select subject from task where subject like '%1' order by task_id").arg(like));
    }

    TicketPrinters printers;
    QTemporaryDir m_dir;

private:
    TPrinterBackend *m_previousPrinters = nullptr;
};

} // namespace

TEST_F(ZcfmKiosk, TheServiceTypesButtonsStandByTheirNumbersAndOnlyAReadablePictureIsKeptAsPromotion)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedServices(promotionPicture());
    // Read before the window opens, as the earlier of the two times that the kiosk's clock may
    // show.
    const QDateTime opened = dm->GetServerDateTime();
    auto kiosk = open();
    // The array counts from 0 and the services from 1, so number n is at index n - 1. Promotion(),
    // further down, takes the service number itself.
    TZKioskBtn *three = kiosk->kbtn_services[2];
    TZKioskBtn *four = kiosk->kbtn_services[3];
    ASSERT_TRUE(three->isVisible() && four->isVisible());
    EXPECT_EQ(three->text(), QStringLiteral("Gyors")) << "the first service type of number 3 by name";
    EXPECT_EQ(three->Caption2ndLine(), QStringLiteral("javítás"));
    EXPECT_EQ(four->text(), QStringLiteral("Előjegyzett"));
    for (int n = 5; n <= 8; ++n)
        EXPECT_FALSE(kiosk->kbtn_services[size_t(n - 1)]->isVisible()) << "no service type of number " << n;
    // The expected places come from the layout functions with the real screen's width, so the case
    // holds at any resolution. The numbers themselves are tested in the layout table.
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(three->x(), qiro::frontoffice::KioskButtonLeft(3, screenWidth, three->width()));
    EXPECT_EQ(four->x(), qiro::frontoffice::KioskButtonLeft(4, screenWidth, four->width()));
    EXPECT_EQ(three->y(), four->y()) << "3 and 4 share a row";
    // The appointment service says what to do without an order, under its button.
    QLabel *assist = kiosk->panel_services->findChild<QLabel *>(QStringLiteral("LAssist_4"));
    ASSERT_NE(assist, nullptr);
    // bottom() of a QRect is its last row of pixels, top + height - 1. A button at 100 with height
    // 50 has its bottom at 149, so the label starts at 154.
    EXPECT_EQ(assist->geometry().top(), four->geometry().bottom() + 5);
    EXPECT_EQ(assist->width(), four->width());
    // A walk-in service needs no order, so it has no such label.
    EXPECT_EQ(kiosk->panel_services->findChild<QLabel *>(QStringLiteral("LAssist_3")), nullptr);
    EXPECT_NE(kiosk->Promotion(4), nullptr);
    EXPECT_EQ(kiosk->Promotion(3), nullptr) << "its picture is missing";
    EXPECT_FALSE(kiosk->ZPanel1->isVisible());
    EXPECT_EQ(kiosk->CurrentScreen(), kiosk->panel_services);
    // The clock the kiosk shows is the server's, read while it opened: a minute may turn
    // between the opening and this check.
    const QString shown = kiosk->l_timeMain->text();
    const QDateTime checked = dm->GetServerDateTime();
    EXPECT_TRUE(shown == opened.toString(QStringLiteral("H:mm")) || shown == checked.toString(QStringLiteral("H:mm")))
        << shown.toStdString();
    // Only the end is compared; whatever stands before the date is left open.
    EXPECT_TRUE(kiosk->l_dateMain->text().endsWith(qiro::ShortDateText(qiro::ClockToday())));
}

// The ticket's closing text is as long as the service type makes it: it wraps within the
// narrow receipt, each line whole, before the date line below it.
TEST_F(ZcfmKiosk, ALongClosingTextWrapsWithinTheTicket)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The ticket is filled by hand and printed directly, so neither a kiosk window nor seeded
    // services are needed here.
    TKioskTicket ticket;
    ticket.number = QStringLiteral("712");
    ticket.buttonText1 = QStringLiteral("Gyors");
    ticket.bottomText = QStringLiteral("Köszönjük, hogy minket választott! Szervizünk hétfőtől péntekig reggel hét és "
                                       "este hat óra között várja Önt, szombaton délig.");
    ticket.dateLine = QStringLiteral("hétfő 2026.01.05.");
    ticket.arrival = QDateTime(QDate(2026, 1, 5), QTime(9, 30));
    PrintKioskTicket(ticket, nullptr);
    ASSERT_EQ(printers.items.size(), 1);
    const QList<qiro::report::TReportItem> &items = printers.items.first();
    // The wrapped text may break after any word, so line breaks are turned into spaces before its
    // start is compared.
    const auto closing = std::find_if(items.cbegin(), items.cend(), [](const qiro::report::TReportItem &i) {
        return QString(i.text).replace(u'\n', u' ').startsWith(QStringLiteral("Köszönjük"));
    });
    ASSERT_NE(closing, items.cend());
    // The whole closing text is one report item with its lines parted by line breaks, not one item
    // for each line.
    const QStringList lines = closing->text.split(u'\n');
    EXPECT_GT(lines.size(), 1) << closing->text.toStdString();
    // Joined with spaces again, the lines must give back the original text. This fails if a word
    // is lost, cut in two or printed twice.
    EXPECT_EQ(lines.join(u' ').simplified(), ticket.bottomText);
    // This font has to match the one the ticket uses for its closing text, or the widths measured
    // below would say nothing about the printed lines.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    for (const QString &line : lines)
        EXPECT_LE(qiro::report::CurrentTextMeasurer().TextWidth(font, line), closing->rect.width()) << line.toStdString();
    const auto date = std::find_if(items.cbegin(), items.cend(),
                                   [&](const qiro::report::TReportItem &i) { return i.text == ticket.dateLine; });
    ASSERT_NE(date, items.cend());
    // The date must start below the last wrapped line. With four lines, for example, it must be at
    // least four rounded line heights below the top of the closing text; a date at a fixed place
    // would run into a long text.
    EXPECT_GE(date->rect.top(), closing->rect.top() +
                                    lines.size() * std::lround(qiro::report::CurrentTextMeasurer().LineHeight(font)));
}

TEST_F(ZcfmKiosk, AWalkInTakesTheDaysNextTicketsUpToTheLastThenHearsTheNumberIsTakenAndEachArrivalIsATask)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Only the walk-in button is used here, so no promotion picture is drawn.
    seedServices(QString());
    auto kiosk = open();
    // The seeded range holds exactly these two numbers. Each round goes from the service screen to
    // the ticket and back, so the second also shows that the kiosk is ready for the next customer.
    for (const char *expected : {"700", "701"}) {
        SCOPED_TRACE(expected);
        QTest::mouseClick(kiosk->kbtn_services[2], Qt::LeftButton);
        ASSERT_EQ(kiosk->CurrentScreen(), kiosk->panel_info) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(kiosk->panel_inf_noScheduled->isVisible());
        // Just one of the four result boxes may show; a walk-in has no appointment, so the name
        // and time labels stay hidden too.
        EXPECT_FALSE(kiosk->panel_inf_lateIncome->isVisible() || kiosk->panel_inf_toleratedIncome->isVisible() ||
                     kiosk->panel_inf_LicPlateNotExist->isVisible());
        EXPECT_FALSE(kiosk->l_inf_customerName->isVisible() || kiosk->l_inf_termin->isVisible());
        EXPECT_EQ(kiosk->l_inf_serviceTypeNameValue->text(), QStringLiteral("Gyors"));
        EXPECT_EQ(kiosk->l_inf_serviceTypeNameValue2->text(), QStringLiteral("javítás"));
        ASSERT_FALSE(printers.tickets.isEmpty());
        const QStringList ticket = printers.tickets.last();
        // value() gives an empty string when the ticket has too few lines, so a short ticket fails
        // the comparison instead of stopping the run.
        EXPECT_EQ(ticket.value(0), QStringLiteral("Az Ön sorszáma"));
        EXPECT_EQ(ticket.value(1), QLatin1String(expected));
        EXPECT_TRUE(ticket.contains(QStringLiteral("Viszontlátásra 18101"))) << ticket.join(u'|').toStdString();
        EXPECT_EQ(printers.pages.last(), QSizeF(65.9, 71.4));
        EXPECT_TRUE(kiosk->timer_idle->isActive());
        // The timer's handler is called directly, which spares the wait. It must go back to the
        // services and stop the timer, or it would go on firing on the start screen.
        kiosk->timer_idleTimer();
        EXPECT_EQ(kiosk->CurrentScreen(), kiosk->panel_services);
        EXPECT_FALSE(kiosk->timer_idle->isActive());
    }
    // The numbers must also be stored on the server with an arrival, not just printed.
    EXPECT_EQ(serverValues(QStringLiteral("select ticket_number from zcfm_queue where service_type_id = 18101 and "
                                          "arrival is not null order by queue_id")),
              (QStringList{QStringLiteral("700"), QStringLiteral("701")}));
    // The underscore stands for exactly one character, so the pattern finds the subjects for 700
    // to 709 and would show a ticket number given out past the range.
    EXPECT_EQ(tasks(QStringLiteral("Ügyfél megérkezes, sorszám: 70_.")),
              (QStringList{QStringLiteral("Ügyfél megérkezes, sorszám: 700."),
                           QStringLiteral("Ügyfél megérkezes, sorszám: 701.")}));
    // The range is used up: no ticket, the message, back to the services.
    const qsizetype printed = printers.tickets.size();
    // Takes away the requests of the two good arrivals, so that the count below covers only the
    // third tap.
    takeSent();
    QTest::mouseClick(kiosk->kbtn_services[2], Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Sorszám foglalt, várjon kérem"));
    EXPECT_EQ(kiosk->CurrentScreen(), kiosk->panel_services);
    EXPECT_EQ(printers.tickets.size(), printed);
    int taskCalls = 0;
    // The first parameter of the call is the procedure's name; each match adds 1.
    for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure")))
        taskCalls += p.at(0).toString() == QLatin1String("ZCFM_INS_NEWCUS_TASK");
    EXPECT_EQ(taskCalls, 1) << "the task is asked for whatever the number";
}

TEST_F(ZcfmKiosk, AnAppointmentsPlateTypedOnTheKeysGivesAnOnTimeOrALateTicketAndAnUnknownPlateNone)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedServices(promotionPicture());
    // The slots are set by the server's clock, since a slot is late or not by that clock and not
    // by this machine's. Cutting to 19 characters drops fractions of a second, and replacing the T
    // accepts both ways of writing a timestamp.
    const QDateTime now =
        QDateTime::fromString(serverValue(QStringLiteral("select sysdate from dual")).left(19).replace(u'T', u' '),
                              QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(now.isValid());
    // Today's slots; a late one only where 30 minutes back is still today.
    const bool lateToday = now.addSecs(-1800).date() == now.date();
    // Three minutes back is within the 10 tolerated. Shortly after midnight that could fall on
    // yesterday, so the slot is then put at this very moment. At 00:10, for example, 30 minutes
    // back is 23:40 of the day before, and the late part is skipped.
    const QString at = now.addSecs(lateToday ? -180 : 0).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // KSK102 is the slot within the tolerance; LATE103 is 30 minutes back, well past the 10
    // allowed.
    serverSql(QStringLiteral("insert into zcfm_queue (queue_id, service_type_id, schedule_date, cus_link_id, "
                             "temp_lic_plate_num, temp_cus_name) values (18101, 18102, '%1', 11, 'KSK102', 'Pontos "
                             "Piroska'), (18102, 18102, '%2', 11, 'LATE103', 'Késő Kornél')")
                  .arg(at, now.addSecs(-1800).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    auto kiosk = open();
    // The customer taps each promotion away as soon as it shows.
    int promotions = 0;
    // The promotion is modal, so it has to be closed while the tap that brought it up is still
    // being handled. A timer can do that; a click written after the tap could come too late. It is
    // declared after the counter and so is destroyed before it.
    QTimer tapper;
    tapper.setInterval(10);
    QObject::connect(&tapper, &QTimer::timeout, [&promotions] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TZCFM_advertisement_frm *>(w); p && p->isVisible()) {
                ++promotions;
                EXPECT_EQ(QApplication::activeModalWidget(), p) << "the promotion is modal over the kiosk";
                QTest::mouseClick(p->image1, Qt::LeftButton);
            }
    });
    tapper.start();

    ASSERT_NE(kiosk->Promotion(4), nullptr);
    // A service by appointment first asks for the plate; the ticket comes only after OK.
    QTest::mouseClick(kiosk->kbtn_services[3], Qt::LeftButton);
    ASSERT_EQ(kiosk->CurrentScreen(), kiosk->panel_identify);
    // Backspace on an empty plate does nothing; a wrong key is taken back.
    QTest::mouseClick(kiosk->kbtn_keyDel, Qt::LeftButton);
    EXPECT_TRUE(kiosk->e_LicPlateNum->text().isEmpty());
    // Types KSK10X, takes back the X and adds a 2, which leaves KSK102. The key must remove one
    // character, not clear the field.
    typePlate(*kiosk, QStringLiteral("KSK10X"));
    QTest::mouseClick(kiosk->kbtn_keyDel, Qt::LeftButton);
    typePlate(*kiosk, QStringLiteral("2"));
    EXPECT_EQ(kiosk->e_LicPlateNum->text(), QStringLiteral("KSK102"));
    QTest::mouseClick(kiosk->kbtn_keyOK, Qt::LeftButton);
    ASSERT_EQ(kiosk->CurrentScreen(), kiosk->panel_info) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(promotions, 1) << "the button's promotion before the result";
    // The customer is some three minutes behind the slot, and the service tolerates 10, so this
    // counts as on time.
    EXPECT_TRUE(kiosk->panel_inf_toleratedIncome->isVisible());
    EXPECT_EQ(kiosk->l_inf_customerNameValue->text(), QStringLiteral("Pontos Piroska"));
    ASSERT_EQ(printers.tickets.size(), 1);
    EXPECT_EQ(printers.pages.last(), QSizeF(65.9, 71.4));
    EXPECT_TRUE(printers.tickets.last().contains(QStringLiteral("KSK102")));
    // The ticket carries the time of the appointment, not of the arrival, with no leading zero on
    // the hour.
    EXPECT_TRUE(printers.tickets.last().contains(QStringLiteral("időpont ") +
                                                 QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                     .toString(QStringLiteral("H:mm"))))
        << printers.tickets.last().join(u'|').toStdString();
    // The arrival is written into the appointment's own row. Service 18102 starts its numbers at
    // 1, and this is the first one taken.
    EXPECT_EQ(serverValue(QStringLiteral("select ticket_number || '|' || nvl2(arrival, 'arrived', '-') from zcfm_queue "
                                         "where queue_id = 18101")),
              QStringLiteral("1|arrived"));
    // The task for an appointment ends with the plate and the customer's name, where a walk-in's
    // has the ticket number.
    EXPECT_EQ(tasks(QStringLiteral("%KSK102, Pontos Piroska")).size(), 1);
    QTest::mouseClick(kiosk->kbtn_infOK, Qt::LeftButton);
    EXPECT_EQ(kiosk->CurrentScreen(), kiosk->panel_services);

    if (lateToday) {
        // The button's promotion may come up again here; the tapper is still running and closes
        // it.
        QTest::mouseClick(kiosk->kbtn_services[3], Qt::LeftButton);
        typePlate(*kiosk, QStringLiteral("LATE103"));
        QTest::mouseClick(kiosk->kbtn_keyOK, Qt::LeftButton);
        EXPECT_TRUE(kiosk->panel_inf_lateIncome->isVisible());
        EXPECT_EQ(kiosk->l_tolerance->text(), QStringLiteral("tolérált 10 percet."));
        ASSERT_EQ(printers.tickets.size(), 2);
        // The late ticket is 13.5 mm longer than the usual one, with two more lines above the
        // heading of the number. A late customer still gets a number.
        EXPECT_EQ(printers.pages.last(), QSizeF(65.9, 84.9));
        EXPECT_EQ(printers.tickets.last().mid(0, 3),
                  (QStringList{QStringLiteral("Késő megerkezés"), QStringLiteral("Keresse a servis asistenst"),
                               QStringLiteral("Az Ön sorszáma")}));
        QTest::mouseClick(kiosk->kbtn_infExit, Qt::LeftButton);
    }

    // A plate without appointment today: its box and no ticket.
    const qsizetype printed = printers.tickets.size();
    // The tapper goes on counting, so an unchanged count shows that an unknown plate brings up no
    // promotion.
    const int shownPromotions = promotions;
    QTest::mouseClick(kiosk->kbtn_services[3], Qt::LeftButton);
    typePlate(*kiosk, QStringLiteral("NOPE1"));
    QTest::mouseClick(kiosk->kbtn_keyOK, Qt::LeftButton);
    EXPECT_EQ(kiosk->CurrentScreen(), kiosk->panel_info);
    EXPECT_TRUE(kiosk->panel_inf_LicPlateNotExist->isVisible());
    EXPECT_EQ(kiosk->l_licplatenum->text(), QStringLiteral("NOPE1"));
    // With no appointment found there is neither a customer nor a service to name, and labels
    // filled for the previous customer must not show.
    EXPECT_FALSE(kiosk->l_inf_customerName->isVisible() || kiosk->l_inf_serviceTypeName->isVisible());
    EXPECT_EQ(printers.tickets.size(), printed);
    EXPECT_EQ(promotions, shownPromotions);
    // The result page of an unknown plate also returns by itself when nobody touches it.
    EXPECT_TRUE(kiosk->timer_idle->isActive());
    // "vissza" on the keyboard leaves without a call.
    kiosk->timer_idleTimer();
    QTest::mouseClick(kiosk->kbtn_services[3], Qt::LeftButton);
    // NOPE1 was typed last, so the field must have been cleared, or the next customer would type
    // on after a stranger's plate.
    EXPECT_TRUE(kiosk->e_LicPlateNum->text().isEmpty()) << "the plate screen starts empty";
    QTest::mouseClick(kiosk->kbtn_keyExit, Qt::LeftButton);
    EXPECT_EQ(kiosk->CurrentScreen(), kiosk->panel_services);
}

TEST_F(ZcfmKiosk, TheKioskOpensOnlyWithTheCustomerFlowOnAndTheKioskRight)
{
    const QString before =
        serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = 'ZCFM_enabled'"));
    // A scope guard, so the switch, the rights and the superuser state are put back even when an
    // ASSERT leaves the case early.
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'ZCFM_enabled'")
                      .arg(before == QStringLiteral("-") || before == QStringLiteral("<none>") ? QStringLiteral("null")
                                                                                               : u'\'' + before + u'\''));
        SetUserRights(QString());
        SetIsSuperUser(false);
    });
    // The flag is changed before the login, and the case logs in again after the next change, so
    // that each opening is tried with the new value.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'ZCFM_enabled'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    {
        // Should the kiosk open against expectation, this rejects it, so the case fails at the
        // check below instead of waiting in a modal window.
        OnModal<TZCFM_kiosk_frm> never([](TZCFM_kiosk_frm *k) { k->reject(); }, 3000);
        ShowReceptionKiosk();
        EXPECT_FALSE(never.answered());
    }
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("ZCFM"))) << dialogs.messages().join(u'|').toStdString();
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'ZCFM_enabled'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The admin's superuser state is taken away, so that the list of rights decides. The one right
    // given belongs to the customer flow but is not the kiosk's, so it must not be enough.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("ZCFM_FUNC_NEXT_CUS,"));
    {
        OnModal<TZCFM_kiosk_frm> never([](TZCFM_kiosk_frm *k) { k->reject(); }, 3000);
        ShowReceptionKiosk();
        EXPECT_FALSE(never.answered());
    }
    // The message names the right by its description where it has one.
    QString right = serverValue(QStringLiteral("select description from zsm_function where function_code = "
                                               "'zcfm_func_kiosk'"));
    // The server may have no row or no description for the right; then the message is expected to
    // name its code. The comparison ignores case, as the code is written in capitals in the rights
    // and in small letters on the server.
    if (right == QStringLiteral("<none>") || right.isEmpty())
        right = QStringLiteral("zcfm_func_kiosk");
    EXPECT_TRUE(dialogs.messages().last().contains(right, Qt::CaseInsensitive))
        << dialogs.messages().join(u'|').toStdString();
    SetUserRights(QStringLiteral("ZCFM_FUNC_KIOSK,"));
    {
        // With both the kiosk opens; the attendant closes it from the keyboard.
        OnModal<TZCFM_kiosk_frm> opened([](TZCFM_kiosk_frm *k) {
            // Closes the modal kiosk with Ctrl+Shift+Q. Without this ShowReceptionKiosk would not
            // return, so the case also shows that the key combination works.
            QTest::keyClick(k, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
        });
        ShowReceptionKiosk();
        EXPECT_TRUE(opened.answered());
    }
}

namespace {

// The picture kiosk over pages drawn into a folder of this case.
class ZcfmPictureKiosk : public ZcfmKiosk
{
protected:
    // Pages 1 to count written as pictures; the folder path ends with its separator.
    QString pages(int count)
    {
        // Every page gets a red value of its own, 20 for page 1 up to 140 for page 7, so the pages
        // differ from one another.
        for (int i = 1; i <= count; ++i) {
            QImage image(160, 100, QImage::Format_RGB32);
            image.fill(QColor(20 * i, 0, 153));
            EXPECT_TRUE(image.save(m_dir.filePath(QStringLiteral("page%1.jpg").arg(i)), "JPG"));
        }
        return m_dir.path() + u'/';
    }

    // Mechanical work in and out on buttons 1 and 3, bodywork in on button 2; none out.
    void seedPictureServices()
    {
        // Two services by appointment with 5 minutes' tolerance and one walk-in whose tickets
        // start at 300. Bodywork taken out is left without a row on purpose: a case below needs a
        // choice that leads to no service.
        serverSql(QStringLiteral(
            "insert into zcfm_service_type (service_type_id, button_text1, button_text2, button_id, first_ticket_num, "
            "scheduled_flg, tolerated_income, ticket_bottom_text) values (18201, 'Mechanika', 'be', 1, 1, 'y', 5, "
            "'Képes 18201'), (18202, 'Karosszéria', 'be', 2, 1, 'y', 5, null), (18203, 'Mechanika', 'ki', 3, 300, null, "
            "0, 'Képes 18203')"));
        // "A0" sorts before the "Kioszk" names of seedServices, which also uses button 3, so by
        // name these services come first.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('ZCFM_SERVICE_TYPE', 1, 18201, 'A0 képes 18201'), ('ZCFM_SERVICE_TYPE', 1, 18202, "
                                 "'A0 képes 18202'), ('ZCFM_SERVICE_TYPE', 1, 18203, 'A0 képes 18203')"));
    }

    // Counts the customer flow's procedure calls by their common prefix, whatever the procedure.
    // It takes the recorded requests with it, so a second call counts only what came after the
    // first; the cases empty the record before the step they watch.
    int arrivalCalls()
    {
        int calls = 0;
        for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure")))
            calls += p.at(0).toString().startsWith(QLatin1String("ZCFM_"));
        return calls;
    }
};

// The keys of this kiosk are known by their tooltip, not by a caption as in the other one. Gives
// null for a character without a key.
QPushButton *pictureKey(TZCFM_kiosk_vuv_frm &k, QChar c)
{
    for (QPushButton *key : k.keys)
        if (key->toolTip() == QString(c))
            return key;
    return nullptr;
}

} // namespace

TEST_F(ZcfmPictureKiosk, AMissingPageStopsTheCreationAndNothingOpens)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Three pages are written, so loading stops at the fourth.
    const QString folder = pages(3);
    // The constructor does not throw on a missing page: the object exists, Loaded() is false and
    // LoadError() names the file. Whoever creates the window has to ask before showing it.
    TZCFM_kiosk_vuv_frm direct(folder);
    EXPECT_FALSE(direct.Loaded());
    EXPECT_TRUE(direct.LoadError().contains(QStringLiteral("page4.jpg"))) << direct.LoadError().toStdString();
    EXPECT_TRUE(direct.l_timeMain->text().isEmpty()) << "the steps after the failed page are not carried out";

    // Opened as the installation's kiosk: the error, no window.
    serverSql(QStringLiteral("insert or ignore into system_params (code, params_type) values ('SYSTEM_TYPE', 'N'), "
                             "('zcfm_vuv_kiosk_path', 'S')"));
    // An update changes nothing where the row is missing, hence the insert before it; where the
    // row exists already, the insert is ignored and the update sets the value.
    serverSql(QStringLiteral("update system_params set num_value = 5 where code = 'SYSTEM_TYPE'"));
    serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'zcfm_vuv_kiosk_path'").arg(folder));
    // A new login after the parameters have changed, as in the case of the module switch.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(QStringLiteral("ZCFM_FUNC_KIOSK,"));
    const auto rights = qScopeGuard([] { SetUserRights(QString()); });
    bool opened = false;
    QTimer watcher;
    watcher.setInterval(10);
    // Looks for a picture kiosk every 10 ms and closes it. If one did open, the flag would record
    // it and the case would fail instead of being held up by the window.
    QObject::connect(&watcher, &QTimer::timeout, [&opened] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *k = qobject_cast<TZCFM_kiosk_vuv_frm *>(w); k && k->isVisible()) {
                opened = true;
                k->reject();
            }
    });
    watcher.start();
    ShowReceptionKiosk();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("page4.jpg"))) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ZcfmPictureKiosk, TheGroupAndTheDirectionChooseTheServiceTypeOfTheTableAndTheTicketFollows)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedPictureServices();
    // Seven pages are enough for the window to load. The constructor has read them by the time
    // Loaded() is asked.
    TZCFM_kiosk_vuv_frm kiosk(pages(7));
    ASSERT_TRUE(kiosk.Loaded()) << kiosk.LoadError().toStdString();
    kiosk.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kiosk));
    EXPECT_EQ(kiosk.CurrentPage(), kiosk.ts_services);
    EXPECT_EQ(kiosk.l_timeMain->text(), dm->GetServerDateTime().toString(QStringLiteral("H:mm")));

    // Warranty: the assistant, nothing registered.
    takeSent();
    // Warranty leads straight to the assistant without asking for the direction, and the idle
    // timer runs there as on the other pages away from the start.
    QTest::mouseClick(kiosk.btn_serviceGarantial, Qt::LeftButton);
    EXPECT_EQ(kiosk.CurrentPage(), kiosk.ts_assitance);
    EXPECT_TRUE(kiosk.timer_idle->isActive());
    EXPECT_EQ(arrivalCalls(), 0);
    // The back buttons are one list for several pages: index 3 is used on the assistant's page,
    // index 0 further down on the page for an unknown plate.
    QTest::mouseClick(kiosk.btn_backs[3], Qt::LeftButton);
    EXPECT_EQ(kiosk.CurrentPage(), kiosk.ts_services);

    // Mechanical work taken out: button 3, a ticket at once.
    QTest::mouseClick(kiosk.btn_serviceMechanical, Qt::LeftButton);
    EXPECT_EQ(kiosk.CurrentPage(), kiosk.ts_services2);
    // The first choice only stores the group. The service type is settled when the direction is
    // tapped.
    EXPECT_EQ(kiosk.SelectedGroup(), 10);
    EXPECT_TRUE(kiosk.timer_idle->isActive());
    QTest::mouseClick(kiosk.btn_serviceOUT, Qt::LeftButton);
    ASSERT_NE(kiosk.CurrentServiceType(), nullptr);
    // Mechanical work and "out" together lead to service 18203, which is not by appointment, so
    // the plate page is skipped.
    EXPECT_EQ(kiosk.CurrentServiceType()->id, 18203);
    EXPECT_EQ(kiosk.CurrentPage(), kiosk.ts_get_ticket) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(printers.tickets.size(), 1);
    EXPECT_EQ(printers.tickets.last().value(1), QStringLiteral("300"));
    EXPECT_TRUE(printers.tickets.last().contains(QStringLiteral("Képes 18203")));
    kiosk.timer_idleTimer();
    EXPECT_EQ(kiosk.CurrentPage(), kiosk.ts_services);

    // Bodywork taken out has no service type: the assistant, nothing registered under
    // the type chosen before.
    takeSent();
    // 18203 is still the service of the customer before. The choice must be emptied when no
    // service fits, or this customer would be registered and given a ticket under mechanical work.
    QTest::mouseClick(kiosk.btn_serviceKaroserial, Qt::LeftButton);
    QTest::mouseClick(kiosk.btn_serviceOUT, Qt::LeftButton);
    EXPECT_EQ(kiosk.CurrentPage(), kiosk.ts_assitance);
    EXPECT_EQ(kiosk.CurrentServiceType(), nullptr);
    EXPECT_EQ(arrivalCalls(), 0);
    EXPECT_EQ(printers.tickets.size(), 1);

    // Mechanical work brought in: the plate, at most 15 characters, cleared and typed.
    kiosk.timer_idleTimer();
    QTest::mouseClick(kiosk.btn_serviceMechanical, Qt::LeftButton);
    QTest::mouseClick(kiosk.btn_serviceIN, Qt::LeftButton);
    ASSERT_EQ(kiosk.CurrentPage(), kiosk.ts_identify);
    // The same group with the other direction gives 18201. It is by appointment, so the plate is
    // asked for first.
    EXPECT_EQ(kiosk.CurrentServiceType()->id, 18201);
    // Taps one key 16 times. The text stops at 15 characters and the last tap is dropped without a
    // message.
    for (int i = 0; i < 16; ++i)
        QTest::mouseClick(pictureKey(kiosk, u'A'), Qt::LeftButton);
    EXPECT_EQ(kiosk.l_LicPlateNum->text(), QString(15, u'A')) << "a 16th key is ignored";
    // Unlike the delete key of the other kiosk, this one empties the whole plate at once.
    QTest::mouseClick(kiosk.btn_identClear, Qt::LeftButton);
    EXPECT_TRUE(kiosk.l_LicPlateNum->text().isEmpty());
    for (QChar c : QStringLiteral("NOPE9"))
        QTest::mouseClick(pictureKey(kiosk, c), Qt::LeftButton);
    QTest::mouseClick(kiosk.btn_identNext, Qt::LeftButton);
    EXPECT_EQ(kiosk.CurrentPage(), kiosk.ts_no_car);
    EXPECT_EQ(kiosk.l_nocarlicplatenum->text(), QStringLiteral("NOPE9"));
    EXPECT_EQ(printers.tickets.size(), 1) << "no ticket for an unknown plate";

    // The appointment of the plate today: the customer's page and the ticket.
    const QString now = serverValue(QStringLiteral("select sysdate from dual")).left(19).replace(u'T', u' ');
    // The appointment is added while the kiosk is already open, so the plate must be looked up at
    // the moment of the tap and not in a list read at the start.
    serverSql(QStringLiteral("insert into zcfm_queue (queue_id, service_type_id, schedule_date, temp_lic_plate_num, "
                             "temp_cus_name) values (18201, 18201, '%1', 'KEP201', 'Képes Kata')")
                  .arg(now));
    // Back from the page of the unknown plate to the services; the group and the direction have to
    // be chosen anew.
    QTest::mouseClick(kiosk.btn_backs[0], Qt::LeftButton);
    QTest::mouseClick(kiosk.btn_serviceMechanical, Qt::LeftButton);
    QTest::mouseClick(kiosk.btn_serviceIN, Qt::LeftButton);
    for (QChar c : QStringLiteral("KEP201"))
        QTest::mouseClick(pictureKey(kiosk, c), Qt::LeftButton);
    QTest::mouseClick(kiosk.btn_identNext, Qt::LeftButton);
    // The slot was set to the server's present time a moment ago, well within the 5 minutes
    // tolerated.
    EXPECT_EQ(kiosk.CurrentPage(), kiosk.ts_was_car) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(kiosk.l_cusname->text(), QStringLiteral("Képes Kata"));
    EXPECT_EQ(kiosk.lservicename->text(), QStringLiteral("Mechanika"));
    // The second ticket of the whole case: between the walk-in's and this one, neither the
    // assistant nor the unknown plate printed anything.
    ASSERT_EQ(printers.tickets.size(), 2);
    EXPECT_TRUE(printers.tickets.last().contains(QStringLiteral("KEP201")));
    // The arrival has to reach the appointment's row on the server; the customer's page alone
    // would not prove it.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl2(arrival, 'arrived', '-') from zcfm_queue where queue_id = 18201")),
              QStringLiteral("arrived"));
}
