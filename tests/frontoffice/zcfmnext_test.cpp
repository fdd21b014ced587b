// Calling the next customer against the reference server and displays that listen on
// loopback ports: the server's choice of the next waiting customer of this place, the
// window's rows, the frames the master and slave displays receive, the blinks and what
// the server keeps as shown; the call-outs report's filters and its call; the
// waiting-queue panel. Every case uses a workplace, a service type, displays and
// queue rows of its own.
#include "schedulefixture.h"
#include "base/numbertext.h"

#include "base/langtext.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/reception/queuedisplays.h"
#include "frontoffice/reception/zcfmnext.h"
#include "frontoffice/reception/zcfmquery.h"
#include "frontoffice/reception/zcfmqueue.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "widgets/onmodal.h"
#include "rpc/clientidentity.h"

#include <QElapsedTimer>
#include <QTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QMutexLocker>
#include <QStyle>
#include <QScopeGuard>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

using scheduletest::ScheduleSuite;

namespace {

// A display: accepts connections on a loopback port and keeps the bytes of each one.
class FakeDisplay
{
public:
    // Binding to port 0 lets the kernel pick a free port, and getsockname() reads back which one
    // it was. The socket already listens before the thread starts, so a connection made right
    // after construction waits in the backlog even if run() has not reached accept() yet.
    FakeDisplay()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_fd, 64);
        socklen_t size = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    // The order matters: the shutdown wakes the accept() the thread blocks in, run() returns on
    // its negative result, and only then can join() finish.
    ~FakeDisplay()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    int port() const { return m_port; }
    // The frames received so far (each connection's bytes, once it was closed).
    QList<QByteArray> frames() const
    {
        // The lock and the copy let a case read the list while the display's thread is still
        // adding to it.
        QMutexLocker lock(&m_mutex);
        return m_frames;
    }

private:
    // Serves one connection after the other and reads each one until the sender closes it. So one
    // connection makes one entry, entries stand in the order the connections were accepted, and a
    // frame is not visible in frames() before its connection has ended. That is why the cases wait
    // for a count before they compare contents.
    void run()
    {
        while (!m_stop) {
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0)
                return;
            QByteArray bytes;
            char buffer[256];
            for (ssize_t n; (n = ::read(client, buffer, sizeof buffer)) > 0;)
                bytes.append(buffer, n);
            ::close(client);
            // Taken only for the append, after the read is over, so frames() never waits for a
            // slow sender.
            QMutexLocker lock(&m_mutex);
            m_frames << bytes;
        }
    }
    int m_fd = -1, m_port = 0;
    // Written by the destructor and read by the display's thread, hence atomic; m_frames is the
    // other shared member and is guarded by m_mutex.
    std::atomic_bool m_stop{false};
    std::thread m_thread;
    mutable QMutex m_mutex;
    QList<QByteArray> m_frames;
};

// A port nothing listens on.
int deadPort()
{
    // The socket is bound only to learn a free port number and never listens. A connection to that
    // port is refused at once, unlike one to StuckDisplay, which hangs.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A display that never answers: a listener whose one-place accept queue another
// connection fills, so that the kernel drops every further connection attempt and the
// caller waits for its timeout.
class StuckDisplay
{
public:
    StuckDisplay()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, 0);
        socklen_t size = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size);
        m_port = ntohs(address.sin_port);
        // The kernel completes this connection on its own, and no code here calls accept(), so the
        // single place stays taken for as long as the object lives.
        m_filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(m_filler, reinterpret_cast<sockaddr *>(&address), sizeof address);
    }
    ~StuckDisplay()
    {
        ::close(m_filler);
        ::close(m_listener);
    }
    int port() const { return m_port; }

private:
    int m_listener = -1, m_filler = -1, m_port = 0;
};

// The daily queue lists only today's arrivals. A case that seeds arrivals some minutes
// ago cannot run in the first hour after midnight: they would fall on the day before.
bool ArrivalsFallOnYesterday()
{
    // The limit is 01:05: the oldest arrival the cases seed through seedCustomer() is 60 minutes
    // back, plus five minutes to spare. At 00:50, for example, such an arrival would fall on 23:50
    // of the day before and drop out of the queue.
    return qiro::ClockNow().time().msecsSinceStartOfDay() < 65 * 60 * 1000;
}

// Makes the program believe it runs on the computer named in m_computer and records the pauses
// between blinks instead of waiting for them. A case seeds its place and customers, opens a
// window, and then compares the window, the frames and the server's tables.
class QueueCall : public ScheduleSuite
{
protected:
    void SetUp() override
    {
        ScheduleSuite::SetUp();
        // The service advisor calls the reception queue's customers.
        serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (3, "
                                 "'zcfm_func_next_cus')"));
        qiro::detail::HostLookups lookups;
        // The lambda reads m_computer when it is called, so a case can still change the name after
        // SetUp(), which seedPlace() does.
        lookups.HostName = [this] { return m_computer; };
        m_hostBefore = qiro::detail::SetHostLookups(lookups);
        m_pauseBefore = QueueDisplayPause();
        // Nothing sleeps here: a call with three blinks asks for 3 x (200 + 100) = 900 ms, which
        // would otherwise be added to every call.
        QueueDisplayPause() = [this](int ms) { pauses << ms; };
    }
    void TearDown() override
    {
        // Both hooks outlive the fixture and their replacements capture `this`, so they have to be
        // put back before the object goes.
        QueueDisplayPause() = m_pauseBefore;
        qiro::detail::SetHostLookups(m_hostBefore);
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = 'zcfm_func_next_cus'"));
        ScheduleSuite::TearDown();
    }

    // This case's place (terminal id, place number) on its own display and service type;
    // the display has a slave when `slavePort` is given.
    void seedPlace(int id, const QString &place, int masterPort, int slavePort = 0)
    {
        // The one id serves as terminal, service type and display id, and a slave display takes id
        // + 1. Ids of cases must therefore leave a gap: place 15501 with a slave also uses display
        // 15502.
        m_computer = QStringLiteral("Q%1").arg(id);
        serverSql(QStringLiteral("insert into terminal (terminal_id, computer_name, zcfm_place_num, zcfm_display_id) "
                                 "values (%1, '%2', '%3', %1)")
                      .arg(id)
                      .arg(m_computer, place));
        serverSql(QStringLiteral("insert into terminal_zcfm_service (terminal_id, service_type_id) values (%1, %1)").arg(id));
        // The lengths give the frame's layout, with values padded on the left by the empty
        // character. Ticket 12 at place 3 becomes '#', then '-7' (ident in 2), '--12' (ticket in
        // 4), '-3' (place in 2) and the gong '*', together "#-7--12-3*".
        serverSql(QStringLiteral("insert into zcfm_display (display_id, ip_address, port, ident, s_start_char, "
                                 "s_empty_char, s_id_len, s_ticket_len, s_place_len, s_ticket_len2, s_beep, "
                                 "slave_display_id) values (%1, '127.0.0.1', '%2', '7', '#', '-', 2, 4, 2, 0, '*', %3)")
                      .arg(id)
                      .arg(masterPort)
                      .arg(slavePort > 0 ? QString::number(id + 1) : QStringLiteral("null")));
        // The slave has other characters and lengths than the master, so a frame built with the
        // wrong display's settings would show. Ticket 9 at place 2 gives '$', '8', '..9' and '2'.
        // No s_beep is set, and the expected slave frame ends without a gong.
        if (slavePort > 0)
            serverSql(QStringLiteral("insert into zcfm_display (display_id, ip_address, port, ident, s_start_char, "
                                     "s_empty_char, s_id_len, s_ticket_len, s_place_len, s_ticket_len2) values (%1, "
                                     "'127.0.0.1', '%2', '8', '$', '.', 1, 3, 1, 0)")
                          .arg(id + 1)
                          .arg(slavePort));
    }
    // A customer of the case's service type who arrived `minutesAgo` ago.
    static void seedCustomer(int queueId, int serviceType, const QString &ticket, int minutesAgo,
                             const QString &extra = QString())
    {
        // `extra` adds columns to the insert in the form "columns|values", each part with its
        // leading comma: ", queue_item_cat_id|, 15501" puts the first half after planned_hours and
        // the second after 1.5. Left empty, both places vanish.
        serverSql(QStringLiteral("insert into zcfm_queue (queue_id, service_type_id, ticket_number, temp_cus_name, "
                                 "temp_lic_plate_num, arrival, planned_hours%5) values (%1, %2, '%3', 'Vevő %3', "
                                 "'Q-%3', datetime('now', 'localtime', '-%4 minutes'), 1.5%6)")
                      .arg(queueId)
                      .arg(serviceType)
                      .arg(ticket)
                      .arg(minutesAgo)
                      .arg(extra.isEmpty() ? QString() : extra.section(u'|', 0, 0))
                      .arg(extra.isEmpty() ? QString() : extra.section(u'|', 1, 1)));
    }

    // The milliseconds asked for, in call order. Each case gets a fixture object of its own, so
    // the list starts empty.
    QList<int> pauses;
    // The computer name the program sees. Cases that do not use seedPlace() set it themselves
    // before they open a window.
    QString m_computer = QStringLiteral("DEMO-PC");

private:
    qiro::detail::HostLookups m_hostBefore;
    std::function<void(int)> m_pauseBefore;
};

} // namespace

// Follows one call from start to end: the window before any call, the call itself, its repetition,
// and a window opened afterwards.
TEST_F(QueueCall, TheNextCustomerIsCalledShownAndAnnouncedWithGongBlinksAndThePreviousCallOnTheSlave)
{
    if (ArrivalsFallOnYesterday())
        GTEST_SKIP() << "arrivals minutes ago fall on the day before in the first hour after midnight";
    FakeDisplay master, slave;
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    seedPlace(15501, QStringLiteral("3"), master.port(), slave.port());
    // Stands for the call made before this one, ticket 9 at place 2. The new call has to move it
    // from the master to the slave.
    serverSql(QStringLiteral("insert into zcfm_display_last (display_id, last_ticket, last_place) values (15501, '9', '2')"));
    serverSql(QStringLiteral("insert into zcfm_queue_item_cat (queue_item_cat_id, service_type_id) values (15501, 15501)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_QUEUE_ITEM_CAT', 1, 15501, 'Fékjavítás 15501')"));
    // Only this customer has a category, so the text expected in e_category can come from no other
    // row.
    seedCustomer(15501, 15501, QStringLiteral("12"), 20, QStringLiteral(", queue_item_cat_id|, 15501"));
    seedCustomer(15502, 15501, QStringLiteral("13"), 10);
    // Another place's service waits longer but is not this place's.
    seedCustomer(15503, 15599, QStringLiteral("99"), 60);

    TZCFM_Next_frm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // With id 0 the window only shows this place's last call of today; it calls nobody by itself.
    // The call needs the click on btn_next below.
    form.InitNextWindow(0);
    EXPECT_EQ(form.ShownQueueId(), 0) << "this place called nobody today";
    EXPECT_TRUE(master.frames().isEmpty());

    QTest::mouseClick(form.btn_next, Qt::LeftButton);
    EXPECT_EQ(form.ShownQueueId(), 15501) << "the first arrived of this place's service";
    EXPECT_EQ(form.lbl_ticket->text(), QStringLiteral("12"));
    EXPECT_EQ(form.e_customer->text(), QStringLiteral("Vevő 12"));
    EXPECT_EQ(form.e_plate->text(), QStringLiteral("Q-12"));
    EXPECT_EQ(form.e_category->text(), QStringLiteral("Fékjavítás 15501"));
    EXPECT_EQ(form.lbl_waited->text(), QStringLiteral("20"));
    // The expected text is formatted by the same helper with two decimals, so the check does not
    // depend on the decimal sign in use.
    EXPECT_EQ(form.lbl_planned->text(), qiro::AmountText(1.5, 2));
    // A call marks the row with the calling terminal and a session start; the start is only tested
    // for being set, because its time varies.
    EXPECT_EQ(serverValue(QStringLiteral("select call_terminal_id || '|' || (session_start is not null) from zcfm_queue "
                                         "where queue_id = 15501")),
              QStringLiteral("15501|1"));

    // The slave took the previous call, the master the new one with its gong, then three
    // blinks: a blank frame and the call again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return master.frames().size() == 7 && slave.frames().size() == 1; }))
        << master.frames().size() << " " << slave.frames().size();
    // The slave gets a single frame and does not blink.
    EXPECT_EQ(slave.frames(), QList<QByteArray>{"$8..92"});
    // The blank frame keeps the start character and ident and fills the six ticket and place
    // positions with the empty character. The gong is added only to the first frame, so the blinks
    // repeat the call silently: 1 + 3 x 2 = 7 frames.
    const QByteArray call = "#-7--12-3", blank = "#-7------";
    EXPECT_EQ(master.frames(), (QList<QByteArray>{call + "*", blank, call, blank, call, blank, call}));
    // Two pauses for each of the three blinks.
    EXPECT_EQ(pauses, (QList<int>{200, 100, 200, 100, 200, 100}));
    // The store has moved along with the displays: the master keeps the new call, and the slave
    // keeps what was the master's. The inner select sorts the rows before they are joined into one
    // text.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(display_id || ':' || last_ticket || '/' || last_place, ' ') "
                                         "from (select * from zcfm_display_last where display_id in (15501, 15502) "
                                         "order by display_id)")),
              QStringLiteral("15501:12/3 15502:9/2"));

    // Again: the same call, nothing new for the slave, the server not asked.
    s_server->requests(true);
    QTest::mouseClick(form.btn_again, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return master.frames().size() == 14; }));
    // A repetition must not push the master's current call on to the slave, so the slave still has
    // its one frame.
    EXPECT_EQ(slave.frames().size(), 1);
    // Index 7 is the first frame of the second series, and it carries the gong again.
    EXPECT_EQ(master.frames().at(7), call + "*");
    const QList<QJsonArray> procedures =
        qiro::test::paramsOf(s_server->requests(true), QStringLiteral("db.execute_procedure"));
    EXPECT_TRUE(std::none_of(procedures.begin(), procedures.end(), [](const QJsonArray &p) {
        return p.at(0).toString() == QLatin1String("ZCFM_NEXT_CUS");
    }));
    // The call log also keeps one entry, so repeating does not count as calling the customer
    // twice.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from zcfm_queue_call where queue_id = 15501")),
              QStringLiteral("1"));

    // The window opened afterwards shows this place's last call without calling.
    TZCFM_Next_frm again;
    // The first window is still open here; the new one gets its contents from the id 0 lookup
    // alone.
    again.InitNextWindow(0);
    EXPECT_EQ(again.ShownQueueId(), 15501);
    EXPECT_EQ(again.lbl_ticket->text(), QStringLiteral("12"));
}

// Covers the two ways to choose a customer, an id given by the caller and the server's own choice,
// and what happens when the queue runs empty.
TEST_F(QueueCall, ARowGivenByTheCallerIsCalledItselfAndNobodyWaitingLeavesTheDisplaysAlone)
{
    if (ArrivalsFallOnYesterday())
        GTEST_SKIP() << "arrivals minutes ago fall on the day before in the first hour after midnight";
    FakeDisplay master;
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    seedPlace(15511, QStringLiteral("4"), master.port());
    // Ticket 21 has waited 30 minutes and ticket 22 only 5. Calling 22 therefore shows that the
    // given id overrides the order of arrival.
    seedCustomer(15511, 15511, QStringLiteral("21"), 30);
    seedCustomer(15512, 15511, QStringLiteral("22"), 5);

    // The later customer, named by the planner: exactly that row is called.
    {
        TZCFM_Next_frm form;
        s_server->requests(true);
        // Unlike id 0, a real queue id makes the call at once, without a click on btn_next.
        form.InitNextWindow(15512);
        EXPECT_EQ(form.ShownQueueId(), 15512);
        EXPECT_EQ(form.lbl_ticket->text(), QStringLiteral("22"));
        // The window could show the right row by chance, so the request itself is searched:
        // element 0 is the procedure's name, element 1 its parameters as name and value objects.
        bool named = false;
        for (const QJsonArray &p : qiro::test::paramsOf(s_server->requests(true), QStringLiteral("db.execute_procedure")))
            if (p.at(0).toString() == QLatin1String("ZCFM_NEXT_CUS"))
                for (const QJsonValue &param : p.at(1).toArray())
                    named = named || (param.toObject().value(QStringLiteral("name")).toString() == QLatin1String("pQUEUE_ID") &&
                                      param.toObject().value(QStringLiteral("value")).toVariant().toInt() == 15512);
        EXPECT_TRUE(named);
        // The customer who was passed over must still be waiting, since the second window calls
        // him.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from zcfm_queue where queue_id = 15511 and session_start "
                                             "is null")),
                  QStringLiteral("1"));
        // Frames arrive on the display's own thread, so the count is awaited before the first
        // frame is read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return master.frames().size() == 7; }));
        EXPECT_EQ(master.frames().first(), QByteArray("#-7--22-4*"));
        // A master without slave: only its own store.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from zcfm_display_last where display_id = 15512")),
                  QStringLiteral("0"));
    }
    // The earlier one, then nobody: the message, an empty window, no frame.
    TZCFM_Next_frm form;
    // Id 0 shows the call of ticket 22 again without sending frames. The click then takes ticket
    // 21 as the only one left, which brings the display to 7 + 7 = 14 frames.
    form.InitNextWindow(0);
    QTest::mouseClick(form.btn_next, Qt::LeftButton);
    EXPECT_EQ(form.ShownQueueId(), 15511);
    ASSERT_TRUE(QTest::qWaitFor([&] { return master.frames().size() == 14; }));
    const qsizetype shown = dialogs.messages().size();
    QTest::mouseClick(form.btn_next, Qt::LeftButton);
    // An ASSERT, because last() on the next line needs a message to be there.
    ASSERT_EQ(dialogs.messages().size(), shown + 1);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Nincsen várakozó ügyfél!"));
    EXPECT_TRUE(form.lbl_ticket->text().isEmpty());
    EXPECT_TRUE(form.e_customer->text().isEmpty());
    EXPECT_EQ(master.frames().size(), 14);
}

// Both halves use the same terminal and customer. The first must refuse the call and leave the
// customer waiting, so that the second can call him once the place is set up.
TEST_F(QueueCall, WithoutAPlaceNumberNobodyIsCalledAndADeadDisplayIsSkippedWithTheStoreKept)
{
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    m_computer = QStringLiteral("Q15521");
    // No place number, display or service: the call has to stop with a message that points to the
    // terminal's installation.
    serverSql(QStringLiteral("insert into terminal (terminal_id, computer_name) values (15521, 'Q15521')"));
    seedCustomer(15521, 15521, QStringLiteral("31"), 5);
    {
        TZCFM_Next_frm form;
        form.InitNextWindow(0);
        const qsizetype shown = dialogs.messages().size();
        QTest::mouseClick(form.btn_next, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Terminal installation")));
        // The refusal must come before the customer is marked as called, otherwise he would be
        // lost from the queue.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from zcfm_queue where queue_id = 15521 and session_start "
                                             "is null")),
                  QStringLiteral("1"));
        // Calling takes a lock on the displays' store, and the refused call must release it too.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'ZCFM_DISPLAY_LAST'")),
                  QStringLiteral("0"))
            << "the calling lock was given back";
    }
    // A display nobody listens on: the call goes through and the store is written.
    serverSql(QStringLiteral("update terminal set zcfm_place_num = '5', zcfm_display_id = 15521 where terminal_id = 15521"));
    serverSql(QStringLiteral("insert into terminal_zcfm_service (terminal_id, service_type_id) values (15521, 15521)"));
    // Ident and lengths are left out because nobody receives these frames; only the address has to
    // lead to a refused connection.
    serverSql(QStringLiteral("insert into zcfm_display (display_id, ip_address, port, s_start_char, s_empty_char) values "
                             "(15521, '127.0.0.1', '%1', '#', '-')")
                  .arg(deadPort()));
    TZCFM_Next_frm form;
    form.InitNextWindow(0);
    QTest::mouseClick(form.btn_next, Qt::LeftButton);
    EXPECT_EQ(form.ShownQueueId(), 15521);
    // The store records the call although no display showed it, so a display's failure does not
    // undo the server's side.
    EXPECT_EQ(serverValue(QStringLiteral("select last_ticket || '/' || last_place from zcfm_display_last where "
                                         "display_id = 15521")),
              QStringLiteral("31/5"));
    // All six come from the second half, so the refused call made none, and a dead display does
    // not cut the blinks short.
    EXPECT_EQ(pauses.size(), 6);
}

// A refused connection fails at once, while this display makes each attempt run into the
// connection timeout. The case measures that later frames do not pay for it again.
TEST_F(QueueCall, ADisplayThatNeverAnswersCostsOneTimeoutNotOneABlink)
{
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    m_computer = QStringLiteral("Q15522");
    serverSql(QStringLiteral("insert into terminal (terminal_id, computer_name, zcfm_place_num, zcfm_display_id) values "
                             "(15522, 'Q15522', '6', 15522)"));
    serverSql(QStringLiteral("insert into terminal_zcfm_service (terminal_id, service_type_id) values (15522, 15522)"));
    // Arrived just now, so the case needs no guard for the hour after midnight.
    seedCustomer(15522, 15522, QStringLiteral("32"), 0);
    StuckDisplay stuck;
    serverSql(QStringLiteral("insert into zcfm_display (display_id, ip_address, port, s_start_char, s_empty_char) values "
                             "(15522, '127.0.0.1', '%1', '#', '-')")
                  .arg(stuck.port()));
    TZCFM_Next_frm form;
    form.InitNextWindow(0);
    // Started after InitNextWindow() so that only the call is measured. The pauses are recorded
    // and not slept, which leaves the wait for the display as the main cost.
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(form.btn_next, Qt::LeftButton);
    const qint64 elapsed = timer.elapsed();
    EXPECT_EQ(form.ShownQueueId(), 15522);
    EXPECT_EQ(serverValue(QStringLiteral("select last_ticket || '/' || last_place from zcfm_display_last where "
                                         "display_id = 15522")),
              QStringLiteral("32/6"));
    // The call and its six blinks would wait seven times for the dead display.
    EXPECT_LT(elapsed, 4000) << elapsed;
    // The blink sequence is still run through in full; only the waiting for the display is saved.
    EXPECT_EQ(pauses.size(), 6);
}

// Six queue rows, each in another state, are narrowed by the report's filters, then a row of
// yesterday and one of today are compared for what may be called.
TEST_F(QueueCall, TheCallOutsReportFiltersByServiceDayAndStateAndCallsOnlyTodaysArrivals)
{
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    m_computer = QStringLiteral("Q15531");
    // The 10 minutes separate on time from late: 15531 came 5 minutes after its appointment and
    // counts as on time, 15532 came 30 minutes after and counts as late.
    serverSql(QStringLiteral("insert into zcfm_service_type (service_type_id, tolerated_income) values (15531, 10)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_SERVICE_TYPE', 1, 15531, 'Riport szerviz 15531')"));
    serverSql(QStringLiteral("insert into terminal (terminal_id, computer_name, zcfm_place_num) values (15531, 'Q15531', "
                             "'9')"));
    serverSql(QStringLiteral("insert into terminal_zcfm_service (terminal_id, service_type_id) values (15531, 15531)"));
    // On time and called, late and waiting, booked but not here, a walk-in waiting, a
    // walk-in of yesterday, an empty slot.
    const auto today = [](int minutes) {
        return QStringLiteral("datetime('now', 'localtime', 'start of day', '+%1 minutes')").arg(minutes);
    };
    // 15531 is booked for 09:00, arrives at 09:05 and is called at 09:10. 15532 is booked for
    // 10:00 and arrives at 10:30. 15533 is booked for 11:00 and never arrives. 15534 walks in at
    // 11:40, 15535 walked in yesterday, and 15536 is a 12:00 slot without a customer.
    serverSql(QStringLiteral("insert into zcfm_queue (queue_id, service_type_id, terminal_id, schedule_date, arrival, "
                             "session_start, temp_lic_plate_num, ticket_number) values "
                             "(15531, 15531, 15531, %1, %2, %3, 'RPT-531', 'R1'), "
                             "(15532, 15531, 15531, %4, %5, null, 'RPT-532', 'R2'), "
                             "(15533, 15531, 15531, %6, null, null, 'RPT-533', null), "
                             "(15534, 15531, null, null, %7, null, null, 'R4'), "
                             "(15535, 15531, null, null, datetime('now', 'localtime', '-1 day'), null, null, 'R5'), "
                             "(15536, 15531, 15531, %8, null, null, null, null)")
                  .arg(today(540), today(545), today(550), today(600), today(630), today(660), today(700), today(720)));

    TZCFM_Query_frm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.cb_service_type->currentData().toInt(), 15531) << "this computer's service";
    // Collects the ids the grid's data set holds. A data set that is not open counts as an empty
    // list, and the sorting keeps the report's own row order out of the comparison.
    const auto listed = [&form] {
        QList<int> ids;
        TDataSet *rows = form.tv_data->DataSource()->DataSet();
        for (int i = 0; rows->Active() && i < rows->RecordCount(); ++i)
            ids << rows->ValueAt(i, rows->FieldByName(QStringLiteral("QUEUE_ID"))).toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // The report opens with the waiting filter on: 15531 is already called, 15533 never arrived,
    // and 15535 is not of today.
    EXPECT_EQ(listed(), (QList<int>{15532, 15534})) << "today's waiting customers";
    // This click switches the waiting filter off, which leaves the plain day's list as the base
    // for the filters below.
    QTest::mouseClick(form.chk_waiting, Qt::LeftButton);
    EXPECT_EQ(listed(), (QList<int>{15531, 15532, 15533, 15534})) << "no empty slot";
    // Each box is clicked on and off again, so every filter is tested alone. The walk-in 15534 has
    // no appointment and is therefore neither on time nor late, but it does count as arrived.
    const struct
    {
        QCheckBox *box;
        QList<int> ids;
    } states[] = {{form.chk_arrivalOK, {15531}},
                  {form.chk_lateArrival, {15532}},
                  {form.chk_noArrival, {15533}},
                  {form.chk_sessionStart, {15531}},
                  {form.chk_arrival, {15531, 15532, 15534}}};
    for (const auto &state : states) {
        QTest::mouseClick(state.box, Qt::LeftButton);
        EXPECT_EQ(listed(), state.ids) << state.box->objectName().toStdString();
        QTest::mouseClick(state.box, Qt::LeftButton);
    }
    // Two filters at once narrow the list together and do not add up; no row is both on time and
    // late, so nothing is left.
    form.chk_arrivalOK->setChecked(true);
    QTest::mouseClick(form.chk_lateArrival, Qt::LeftButton);
    EXPECT_TRUE(listed().isEmpty()) << "on time and late at once";
    form.chk_arrivalOK->setChecked(false);
    form.chk_lateArrival->setChecked(false);

    // From yesterday: yesterday's walk-in is listed but cannot be called.
    form.de_from->SetDate(qiro::ToDateTime(qiro::ClockNow().date().addDays(-1)));
    QTest::mouseClick(form.btn_search, Qt::LeftButton);
    ASSERT_TRUE(listed().contains(15535));
    // Walks the grid until the form reports the wanted id and leaves that row current, which the
    // button and field checks below rely on.
    const auto selectRow = [&form](int queueId) {
        for (int r = 0; r < form.tv_data->model()->rowCount(); ++r) {
            form.tv_data->setCurrentIndex(form.tv_data->model()->index(r, 0));
            if (form.CurrentQueueId() == queueId)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(selectRow(15535));
    EXPECT_FALSE(form.btn_call->isEnabled());
    ASSERT_TRUE(selectRow(15531));
    TDataSet *rows = form.tv_data->DataSource()->DataSet();
    // Late is arrival minus appointment, 545 - 540 = 5. Waiting is session start minus arrival,
    // 550 - 545 = 5.
    EXPECT_EQ(rows->FieldByName(QStringLiteral("LATE_MINUTES"))->AsInteger(), 5);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("WAITING_MINUTES"))->AsInteger(), 5);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("ZCFM_PLACE_NUM"))->AsString(), QStringLiteral("9"));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("SERVICE_NAME"))->AsString(), QStringLiteral("Riport szerviz 15531"));

    // Today's walk-in is called from here: exactly that row.
    ASSERT_TRUE(selectRow(15534));
    ASSERT_TRUE(form.btn_call->isEnabled());
    QString shownTicket;
    // Has to be in place before the click: the click does not return until the modal window is
    // closed, and this handler is what closes it, after noting the ticket.
    qiro::test::OnModal<TZCFM_Next_frm> next([&shownTicket](TZCFM_Next_frm *w) {
        shownTicket = w->lbl_ticket->text();
        w->reject();
    });
    QTest::mouseClick(form.btn_call, Qt::LeftButton);
    EXPECT_EQ(shownTicket, QStringLiteral("R4"));
    EXPECT_EQ(serverValue(QStringLiteral("select call_terminal_id from zcfm_queue where queue_id = 15534")),
              QStringLiteral("15531"));
    // 15532 arrived before 15534 and serves the same place, so it would come first by order of
    // arrival. That it still waits shows the selected row was called.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from zcfm_queue where queue_id = 15532 and session_start is "
                                         "null")),
              QStringLiteral("1"));
}

namespace {

// The waiting-queue panel on a server of its own: the demo's customers wait for another
// adviser, so the panel of this adviser lists only what the case seeded.
class QueuePanel : public QueueCall
{
protected:
    void TearDown() override
    {
        // dm is null when a case ends before the login, as a skipped one does. The poll session
        // was handed over as a bare pointer, so it is taken back before the base class tears down.
        if (dm)
            dm->SetPollSession(nullptr);
        QueueCall::TearDown();
    }
    static void settle()
    {
        // Objects released with deleteLater() go only when their event is delivered. This delivers
        // those events now, so that checks for a closed panel and its lock see the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A double click as the mouse makes it: the press and release of the first click, then
    // the double click.
    static void doubleClick(TZCFM_Queue_frm *panel)
    {
        // The click lands on the current row, so a case has to select the row it means beforehand.
        const QPoint at = panel->table_queue->visualRect(panel->table_queue->currentIndex()).center();
        QTest::mouseClick(panel->table_queue->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(panel->table_queue->viewport(), Qt::LeftButton, {}, at);
    }
    static QString lockCount()
    {
        // The panel's lock is one row per user. The record id 3 is the user whom SetUp() gives the
        // right to call.
        return serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'ZCFM_QUEUE' and "
                                          "record_id = '3'"));
    }
};

} // namespace

// Takes the panel through its whole life: not shown while nobody waits, opened with two customers,
// refreshed after a colleague's call, and closed after the last one is called.
TEST_F(QueuePanel, WaitingCustomersShowBesideTheMainWindowAreCalledByDoubleClickAndThePanelGoesWhenNobodyWaits)
{
    if (ArrivalsFallOnYesterday())
        GTEST_SKIP() << "arrivals minutes ago fall on the day before in the first hour after midnight";
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    // These customers belong to service type 1 and not to one of the case's own, so they could
    // show up elsewhere. The guard removes them even when an ASSERT leaves the case early.
    const auto cleanUp = qScopeGuard([] { serverSql(QStringLiteral("delete from zcfm_queue where queue_id in (15541, 15542)")); });
    m_computer = QStringLiteral("Q15541");
    serverSql(QStringLiteral("insert or ignore into terminal (terminal_id, computer_name, zcfm_place_num) values (15541, "
                             "'Q15541', '2')"));
    // Without the poll session no panel is tried; with it, nobody waiting leaves none.
    ShowWaitingQueuePanel();
    EXPECT_EQ(TZCFM_Queue_frm::Current(), nullptr);
    EXPECT_EQ(lockCount(), QStringLiteral("0"));
    // The panel depends on this session; the previous attempt without it did not even take the
    // lock.
    dm->SetPollSession(session.get());
    ShowWaitingQueuePanel();
    settle();
    EXPECT_EQ(TZCFM_Queue_frm::Current(), nullptr);
    EXPECT_EQ(lockCount(), QStringLiteral("0")) << "the lock went back";

    // A booked customer who came 10 minutes late and a walk-in.
    serverSql(QStringLiteral("insert into zcfm_queue (queue_id, service_type_id, schedule_date, arrival, ticket_number, "
                             "temp_cus_name, temp_lic_plate_num) values (15541, 1, datetime('now', 'localtime', "
                             "'-40 minutes'), datetime('now', 'localtime', '-30 minutes'), 'P1', 'Panel Pál', 'PNL-541'), "
                             "(15542, 1, null, datetime('now', 'localtime', '-5 minutes'), 'P2', 'Sétáló Sára', null)"));
    ShowWaitingQueuePanel();
    TZCFM_Queue_frm *panel = TZCFM_Queue_frm::Current();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(208, 312));
    EXPECT_EQ(panel->RowCount(), 2);
    // The role's value also carries vertical flags, so the mask keeps the horizontal part for the
    // comparison.
    EXPECT_EQ(panel->table_queue->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignHCenter))
        << "the tickets stand in the middle of the narrow panel";
    EXPECT_EQ(panel->table_queue->toolTipDuration(), 3000) << "a ticket's hint goes after three seconds";
    QWidget *tickets = panel->table_queue->viewport();
    // Asked with the viewport as the widget, because the delay may be set for this table alone and
    // the viewport is what the pointer rests on.
    EXPECT_EQ(tickets->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, tickets), 250)
        << "and comes a quarter second after the pointer rests on it";
    EXPECT_EQ(lockCount(), QStringLiteral("1"));
    // Selecting a row also sets the table's hint for that row, so the hint is read after each
    // selection.
    ASSERT_TRUE(panel->SelectQueueRow(15541));
    const QString booked = panel->table_queue->toolTip();
    // The words are fetched by their text ids, so the check holds in whichever language the
    // program runs.
    EXPECT_TRUE(booked.contains(GetLangText(2002454, QStringLiteral("Late")) + QStringLiteral(" 10 ") +
                                GetLangText(2002452, QStringLiteral("Minutes"))))
        << booked.toStdString();
    EXPECT_TRUE(booked.contains(QStringLiteral("Panel Pál")));
    EXPECT_TRUE(booked.contains(QStringLiteral("PNL-541")));
    ASSERT_TRUE(panel->SelectQueueRow(15542));
    const QString walkIn = panel->table_queue->toolTip();
    // One line break means two lines, so no appointment or lateness was added for the walk-in.
    EXPECT_EQ(walkIn.count(u'\n'), 1) << "only the arrival: " << walkIn.toStdString();
    EXPECT_FALSE(walkIn.contains(QStringLiteral("Sétáló Sára")));
    // No second panel of the same user.
    ShowWaitingQueuePanel();
    EXPECT_EQ(TZCFM_Queue_frm::Current(), panel);

    // A colleague called the walk-in meanwhile: who did is told, and the list refreshes.
    serverSql(QStringLiteral("update zcfm_queue set session_start = datetime('now', 'localtime'), session_usr = 1 where "
                             "queue_id = 15542"));
    // Falls back to the login name in case the colleague has no display name.
    const QString colleague = serverValue(QStringLiteral("select coalesce(displayname, username) from users where user_id = 1"));
    const qsizetype shown = dialogs.messages().size();
    doubleClick(panel);
    ASSERT_EQ(dialogs.messages().size(), shown + 1);
    EXPECT_TRUE(dialogs.messages().last().contains(colleague)) << dialogs.messages().last().toStdString();
    // The failed call has reloaded the list, and only the booked customer is left in it.
    EXPECT_EQ(panel->RowCount(), 1);

    // The booked one is called from the panel; then nobody waits and the panel goes.
    int called = 0;
    // Set up before the double click, which blocks until this handler closes the modal window.
    qiro::test::OnModal<TZCFM_Next_frm> next([&called](TZCFM_Next_frm *w) {
        called = w->ShownQueueId();
        w->reject();
    });
    ASSERT_TRUE(panel->SelectQueueRow(15541));
    doubleClick(panel);
    EXPECT_EQ(called, 15541);
    // The panel is deleted in a deferred way, so its end and the release of its lock show only
    // after this.
    settle();
    EXPECT_EQ(TZCFM_Queue_frm::Current(), nullptr);
    EXPECT_EQ(lockCount(), QStringLiteral("0"));
}
