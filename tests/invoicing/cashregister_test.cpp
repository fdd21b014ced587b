// The cash-register driver against a simulated register: the file handshake in a folder
// (a device program played by the driver's wait hook: it takes the command file, removes
// the trigger and writes the answer), the readiness check's status words, the named
// command protocol, the device library loaded from a test shared library (commands
// received in the register's code page), the eKasa check through the reference server
// and the re-check questions of a register that does not answer.

#include "chooserfixture.h"
#include "base/clock.h"

#include "invoicing/cashreg/cashregclosing.h"
#include "invoicing/cashreg/cashreceipt.h"
#include "invoicing/cashreg/cashregister.h"

#include "base/cp1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

// The device program beside the register: each wait of the driver is a moment in which
// it may take the commands and answer.
struct SimDevice
{
    // For the one-file register trigger and commandFile hold the same path; for the named-command
    // register they are two files in one folder. answerFile is filled by start(), the other two by
    // the test.
    QString trigger, commandFile, answerFile;
    // Taken from the front, one per answer written; the inner list is the lines of that answer.
    // With the list empty the device takes commands and stays silent.
    QList<QStringList> answers; // one answer per exchange
    // The raw bytes of the command files in the order they were taken, so a test can check the
    // code page and the line ends too. at(0) is the first exchange of the test, often the
    // readiness query.
    QList<QByteArray> received;
    // Two ways to fail: without takes the trigger stays in the folder, without answers_ the
    // commands are taken and no answer file appears.
    bool takes = true, answers_ = true;
    // Runs within the same wait, so a second file that belongs to the answer is there before the
    // driver goes on.
    std::function<void()> onAnswer; // after each answer written
    int waits = 0;
    // One call can do both halves: take the commands, then answer them. A queued answer is thus
    // ready after a single wait, and the driver needs no real time between its looks at the
    // folder.
    void tick()
    {
        ++waits;
        if (takes && QFile::exists(trigger)) {
            // The commands are read before the trigger is removed: with the one-file register both
            // are the same file, and removing it first would lose them.
            QFile c(commandFile);
            if (c.open(QIODevice::ReadOnly))
                received << c.readAll();
            QFile::remove(trigger);
        }
        // An answer needs the trigger gone, at least one command received and no earlier answer
        // still lying there. The last condition keeps a queued answer from overwriting one the
        // driver has not yet removed.
        if (answers_ && !QFile::exists(trigger) && !received.isEmpty() && !QFile::exists(answerFile) &&
            !answers.isEmpty()) {
            // The lines are joined and ended with CR LF in the register's code page: {"9999", "1"}
            // becomes the file "9999\r\n1\r\n".
            QFile a(answerFile);
            if (a.open(QIODevice::WriteOnly))
                a.write(UnicodeToCp1250(answers.takeFirst().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
            // Closed before onAnswer, so the answer is complete on disk when the hook writes
            // further files.
            a.close();
            if (onAnswer)
                onAnswer();
        }
    }
};

// Joins the driver to the simulated device. The driver's wait hook runs device.tick() and its
// question hook goes to askAnswer, so a whole exchange is played inside one driver call, on one
// thread. A test prepares its server rows, calls start(), sets the device's paths and answers, and
// then creates the driver.
class CashRegisterTest : public ChooserSessionTest
{
protected:
    // The saved hooks are filled by start(), so a test of this fixture has to call it, and once: a
    // second call would save the fixture's own hooks as the previous ones. A later login in a test
    // therefore goes through login() directly.
    void TearDown() override
    {
        // The driver goes first, while its hooks still work. This also runs when no driver is
        // left, as after the refused library.
        FreeCashRegister();
        // The installed hooks hold a pointer to this fixture and live outside it; left in place
        // they would call into a destroyed object in the next test.
        CashRegisterWait() = previousWait;
        CashRegisterAsk() = previousAsk;
        ChooserSessionTest::TearDown();
    }
    // Logs in with the register settings of a device type.
    void start(int type, const QString &output, const QString &port = QStringLiteral("0"),
               const QString &library = QString())
    {
        // Overwrites one column of an existing system_params row: numbers go to num_value, names
        // and paths to str_value. A code without a row would change nothing.
        const auto set = [&](const char *code, const QString &column, const QString &value) {
            serverSql(QStringLiteral("update system_params set %1 = '%2' where code = '%3'")
                          .arg(column, value, QString::fromLatin1(code)));
        };
        set("cash_machine_type", QStringLiteral("num_value"), QString::number(type));
        set("cashmachine_output_filename", QStringLiteral("str_value"), output);
        set("cashmachine_input_filename", QStringLiteral("str_value"), dir.filePath(QStringLiteral("valasz.txt")));
        set("cashmachine_fullinfo_filename", QStringLiteral("str_value"), dir.filePath(QStringLiteral("info.txt")));
        set("cashmachine_port_number", QStringLiteral("num_value"), port);
        set("cashmachine_dll_path", QStringLiteral("str_value"), library);
        // The settings are written before the login, so the new session starts with them. Tests
        // that change a setting later log in again or ask for the flag anew.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The same path as cashmachine_input_filename above: what the driver reads as input is
        // what the device writes.
        device.answerFile = dir.filePath(QStringLiteral("valasz.txt"));
        previousWait = CashRegisterWait();
        previousAsk = CashRegisterAsk();
        // The length of the wait is ignored and nothing sleeps, so even hundreds of waits pass at
        // once.
        CashRegisterWait() = [this](int) { device.tick(); };
        // askAnswer is looked up at the moment of the question, so a test may replace it after
        // start().
        CashRegisterAsk() = [this](const QString &q) {
            questions << q;
            return askAnswer(q);
        };
    }

    QTemporaryDir dir;
    SimDevice device;
    QStringList questions;
    // "No" by default: a device that stays silent ends the exchange at the first question instead
    // of keeping the driver waiting.
    std::function<bool(const QString &)> askAnswer = [](const QString &) { return false; };
    std::function<void(int)> previousWait;
    std::function<bool(const QString &)> previousAsk;
};

} // namespace

// The second line of the answer is a number whose bits stand for states. Several messages can come
// from one word, and a message does not by itself refuse the sale: 8192 shows one and the register
// is still ready.
TEST_F(CashRegisterTest, TheStatusWordOfTheFileRegisterDecidesTheSale)
{
    // Type 0 is taken as type 1: one command file that is its own trigger.
    start(0, dir.filePath(QStringLiteral("parancs.txt")));
    device.trigger = device.commandFile = dir.filePath(QStringLiteral("parancs.txt"));
    ASSERT_TRUE(InitCashRegister(2));
    Tcash_machine_FM40 *reg = CashRegister();
    // The setting says 0, the driver reports 1: the rest of the test runs by the rules of the
    // one-file register.
    EXPECT_EQ(reg->DeviceType(), 1);
    EXPECT_EQ(reg->CashDeskName(), QStringLiteral("Szerviz pénztár"));
    EXPECT_EQ(reg->VatRate(u'A'), 27);
    // Zero is judged as a whole word, not by its lowest bit: 8192 is even like 0, yet it is not
    // reported as unconnected. 515 is 512 + 2 + 1 and gives three messages, 32784 is 32768 + 16
    // and gives one.
    const struct
    {
        const char *status;
        bool ready;
        QStringList messages;
    } cases[] = {{"1", true, {}},
                 {"0", false, {QStringLiteral("FT4000 nie je pripojené!")}},
                 {"515", false, // 0x203
                  {QStringLiteral("Nutnosť volať servisné stredisko !"), QStringLiteral("Display je v BUSY stave!"),
                   QStringLiteral("Tlačiareň je v BUSY stave!")}},
                 {"8192", true, {QStringLiteral("Už bola vykonané DU v tomto dni!")}},
                 {"32784", false, {QStringLiteral("Je rozpracovaný bloček !")}}};
    for (const auto &c : cases) {
        // The first line is the marker the driver looks for, the second the status word. Assigning
        // a fresh list also drops anything left over from the case before.
        device.answers = {{QStringLiteral("9999"), QString::fromLatin1(c.status)}};
        // The messages pile up over the whole test; the mark lets mid() cut out those of this
        // case, and an empty list proves that the case showed none.
        const qsizetype before = dialogs.messages().size();
        // The query, the wait and the answer all happen within this call, through the wait hook.
        EXPECT_EQ(reg->CheckReadyForSale(), c.ready) << c.status;
        EXPECT_EQ(dialogs.messages().mid(before), c.messages) << c.status;
        // The loop depends on this too: the device holds back its next answer while the old file
        // exists.
        EXPECT_FALSE(QFile::exists(device.answerFile)) << "type 1 removes the answer";
    }
    // The readiness query is a command file of its own with this one line; no receipt is opened
    // for it.
    EXPECT_EQ(device.received.last(), QByteArray("\x1b\x11\r\n"));
    // An answer without 9999 is no register.
    device.answers = {{QStringLiteral("0000"), QStringLiteral("1")}};
    EXPECT_FALSE(reg->CheckReadyForSale());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Test Before Sell: 9999 not found!"));
}

// Two silences are told apart: the trigger that is not taken and the answer that does not come.
// Each has its own question, and a "no" to either makes ExecuteCommands return false.
TEST_F(CashRegisterTest, ARegisterThatDoesNotAnswerIsAskedAboutAgain)
{
    start(1, dir.filePath(QStringLiteral("parancs.txt")));
    device.trigger = device.commandFile = dir.filePath(QStringLiteral("parancs.txt"));
    ASSERT_TRUE(InitCashRegister(2));
    Tcash_machine_FM40 *reg = CashRegister();
    // The trigger file stays: after the waits the question, "no" ends the exchange.
    device.takes = false;
    // Text lines are gathered between BeginCommand and EndCommand. The batch begun here serves
    // both runs below; a failed run does not call for a new BeginCommand.
    ASSERT_TRUE(reg->BeginCommand());
    reg->PrintTextLine(QStringLiteral("Köszönjük a vásárlást"));
    EXPECT_FALSE(reg->ExecuteCommands(false));
    // One question for the whole run: the "no" of the default askAnswer ends it without a second
    // round.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(QStringLiteral("még mindig létezik")));
    // The driver has to be patient before it disturbs the user: at least 600 waits go by before it
    // gives up.
    EXPECT_GE(device.waits, 600);
    // "Yes" after the program took the file goes on; the answer never comes: asked until "no".
    device.takes = true;
    device.answers_ = false;
    int asked = 0;
    // The tick inside the question plays a device program that takes the file while the user is
    // still reading. Without it the first "yes" would find the trigger unchanged.
    askAnswer = [&](const QString &q) {
        if (q.contains(QStringLiteral("még mindig létezik")))
            device.tick();
        // The first two questions get "yes" and the third "no" (1 < 3, 2 < 3, 3 < 3 fails). The
        // count is what ends the exchange, since this device gives no answer.
        return ++asked < 3;
    };
    // Emptied so that the question of the first run is not counted among those of the second.
    questions.clear();
    EXPECT_FALSE(reg->ExecuteCommands(false));
    ASSERT_GE(questions.size(), 2);
    EXPECT_TRUE(questions.last().contains(QStringLiteral("nemlétezik")));
    // One PrintTextLine is one line ended by CR LF, with the accented letters as single bytes of
    // the register's code page and no other command around it.
    EXPECT_EQ(UnicodeToCp1250(QStringLiteral("Köszönjük a vásárlást\r\n")), device.received.last());
    reg->EndCommand();
}

// Type 3 uses two files, the commands and a separate trigger, and writes its commands as words.
// The answer counts as a success by its "00/" line, with the values asked for on a line before it.
TEST_F(CashRegisterTest, TheNamedCommandRegisterAndTheSixthType)
{
    // The output setting is a folder here, not a file: the driver puts its own two file names
    // after it, so the path ends in a slash.
    start(3, dir.path() + QLatin1Char('/'));
    device.trigger = dir.filePath(QStringLiteral("vstupny_subor.pri"));
    device.commandFile = dir.filePath(QStringLiteral("prikazy.txt"));
    ASSERT_TRUE(InitCashRegister(2));
    Tcash_machine_FM40 *reg = CashRegister();
    // Both answers end in "00/OK"; the check must read the value of F11 itself. The ten zeros mean
    // ready, the leading 1 makes the second check fail although the command succeeded.
    device.answers = {{QStringLiteral(">F11;0000000000"), QStringLiteral("00/OK")},
                      {QStringLiteral(">F11;1000000000"), QStringLiteral("00/OK")}};
    EXPECT_TRUE(reg->CheckReadyForSale());
    EXPECT_EQ(device.received.last(), QByteArray("getVariable:F11\r\n"));
    // The same call again takes the second queued answer.
    EXPECT_FALSE(reg->CheckReadyForSale());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("StavSDC hlási chybu !"));
    // Text lines are numbered and cut at 40 characters; no "00/" line is a failure.
    ASSERT_TRUE(reg->BeginCommand());
    reg->PrintTextLine(QStringLiteral("Első sor"));
    // The 50 letters come out as 40 after "printAnnouncement:2,": the cut applies to the text, and
    // the command name and number are not counted in it.
    reg->PrintTextLine(QString(50, u'x'));
    device.answers = {{QStringLiteral("E21;hiba")}};
    // The exchange itself is complete here, with the commands taken and an answer read; false
    // comes from the content of the answer.
    EXPECT_FALSE(reg->ExecuteCommands(false));
    reg->EndCommand();
    EXPECT_EQ(device.received.last(), UnicodeToCp1250(QStringLiteral("printAnnouncement:1,Első sor\r\nprintAnnouncement:2,") +
                                                      QString(40, u'x') + QStringLiteral("\r\n")));
}

// Type 2 uses no files and so no waits of the device: the commands are calls into a shared
// library, and the library's own log shows what arrived and in what order.
TEST_F(CashRegisterTest, TheDeviceLibraryGetsItsCommandsInTheRegistersCodePage)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/libqiro_simcashregister.so");
    // The port number 3 is passed on to the library and is seen again in the log as "connect:3".
    start(2, QString(), QStringLiteral("3"), path);
    ASSERT_TRUE(InitCashRegister(2)) << dialogs.messages().join(u'|').toStdString();
    Tcash_machine_FM40 *reg = CashRegister();
    // Loading the same path a second time gives the library already in the process, not a fresh
    // copy, so SimLog sees the calls made by the driver.
    QLibrary sim(path);
    ASSERT_TRUE(sim.load());
    // The casts must match the signatures of the library's functions, as nothing checks them. A
    // name that is not found gives null, which the ASSERT below catches before the first call.
    auto log = reinterpret_cast<const char *(*)()>(sim.resolve("SimLog"));
    auto reset = reinterpret_cast<void (*)(int)>(sim.resolve("SimReset"));
    ASSERT_TRUE(log && reset);
    reset(0);
    ASSERT_TRUE(reg->BeginCommand());
    // Ď and Ő are in code page 1250 but not in Latin-1, so a conversion through the wrong code
    // page would change the bytes in the log.
    reg->PrintTextLine(QStringLiteral("Ďakujeme, Őrült jó"));
    EXPECT_TRUE(reg->ExecuteCommands(false));
    // One batch is one connection: connect, the command with its parameters, disconnect. The text
    // must arrive unchanged after the tab.
    EXPECT_EQ(QByteArray(log()), QByteArray("connect:3\nprintRecMessage|2\t") +
                                     UnicodeToCp1250(QStringLiteral("Ďakujeme, Őrült jó")) + QByteArray("\ndisconnect\n"));
    // A refused command shows the library's text for its code.
    reset(12);
    ASSERT_TRUE(reg->BeginCommand());
    EXPECT_FALSE(reg->SendDllCommand(QStringLiteral("printRecItem"), QStringLiteral("x")));
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Chyba zariadenia 12"));
    reg->ExecuteCommands(false);
    // A library that lacks one entry point is refused, and so is a missing one.
    FreeCashRegister();
    // The path is read with the session's settings, so the change needs the new login below, and
    // the old driver had to be freed before it.
    serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'cashmachine_dll_path'")
                  .arg(QCoreApplication::applicationDirPath() + QStringLiteral("/libqiro_simcashregister_partial.so")));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_FALSE(InitCashRegister(2));
    // The message names the function that was not found, so that the user can tell a wrong library
    // from a wrong path.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Nepodarilo sa funkciu GetLastCommandResponse z DLL ! "));
    // A refused library leaves no half-made driver behind: after a failed InitCashRegister the
    // pointer is null and must not be used.
    EXPECT_EQ(CashRegister(), nullptr);
}

// Type 7 has no command file: the readiness comes from the server, where the test changes the row
// that the reference server answers from. Some values warn and let the sale go on, others refuse
// it.
TEST_F(CashRegisterTest, TheEkasaCheckReadsTheServersAnswer)
{
    start(7, QString());
    ASSERT_TRUE(InitCashRegister(2));
    // Takes the assignments as SQL text. What is not named keeps its value, so the states of the
    // steps add up.
    const auto state = [&](const QString &assignments) {
        serverSql(QStringLiteral("update ekasa_state set ") + assignments);
    };
    const qsizetype before = dialogs.messages().size();
    EXPECT_TRUE(CashRegister()->CheckReadyForSale());
    EXPECT_EQ(dialogs.messages().size(), before);
    state(QStringLiteral("cert_check_days = 29, storage_check_used = 81"));
    EXPECT_TRUE(CashRegister()->CheckReadyForSale());
    // Both warnings are expected, the certificate before the storage, and the check still returns
    // true.
    EXPECT_EQ(dialogs.messages().mid(before),
              (QStringList{QStringLiteral("Certifikát je platný do 29  !"), QStringLiteral("Dochádza priestor v úložisku !")}));
    state(QStringLiteral("storage_check_status_code = 500"));
    EXPECT_FALSE(CashRegister()->CheckReadyForSale());
    // The warning values of the step before are still set, so only the last message is compared.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Chyba pri overení stavu úložiska !"));
    EXPECT_EQ(FiskalProErrorText(15), QStringLiteral("Chyba platby- súčet položiek sa nerovná sume totalu."));
    // A code without a text gives an empty string, not an invented message; a caller has to print
    // the number itself.
    EXPECT_TRUE(FiskalProErrorText(9).isEmpty());
}

// The window is worked from inside its handler while ShowCashRegisterClosing waits for it to
// close. The test follows three things: the command file, the number of recorded closings and the
// sums the next window starts from.
TEST_F(CashRegisterTest, TheDailyClosingIsSentToTheRegisterAndRecorded)
{
    start(1, dir.filePath(QStringLiteral("parancs.txt")));
    device.trigger = device.commandFile = dir.filePath(QStringLiteral("parancs.txt"));
    device.takes = false; // the closing waits for no answer: the command file stays to be read
    // The window shows its sums as text in the Hungarian format, so the expected numbers go
    // through the same locale instead of being typed with separators.
    const QLocale hu(QLocale::Hungarian);
    // Counts on the server, not in the window. One closing is there from the start, so 1 means
    // that nothing was recorded.
    const auto closings = [&] { return serverValue(QStringLiteral("select count(*) from cash_register_closing")); };
    QStringList commands;
    bool shown = false;
    // Set up before the window is opened: the call that opens it does not return until the handler
    // has closed it.
    OnModal<Tfm40_close_frm> window([&](Tfm40_close_frm *w) {
        shown = true;
        // Takings since the last closing: two in cash, one by card.
        EXPECT_EQ(w->ce_cash->text(), hu.toString(16510.0, 'f', 2));
        EXPECT_EQ(w->ce_card->text(), hu.toString(48260.0, 'f', 2));
        // The sum of the two above: 16510 + 48260 = 64770.
        EXPECT_EQ(w->ce_total->text(), hu.toString(64770.0, 'f', 2));
        EXPECT_EQ(w->e_reprint_date->text(), qiro::ClockToday().toString(QStringLiteral("yyyyMMdd")));
        EXPECT_TRUE(w->btn_close_particular->isVisibleTo(w));
        // The interval starts "by date" and "collected": one choice of each pair.
        EXPECT_TRUE(w->rbtn_by_date->isChecked());
        EXPECT_TRUE(w->rbtn_groupby->isChecked());
        EXPECT_TRUE(w->ce_cash->isReadOnly());
        // The intraday report goes to the register only.
        dialogs.answerNext(mrYes);
        // The answer to the question is queued before the click, as the question is asked and
        // answered while the click is still being handled.
        QTest::mouseClick(w->btn_close_particular, Qt::LeftButton);
        QFile x(device.commandFile);
        EXPECT_TRUE(x.open(QIODevice::ReadOnly));
        // Read at once: the daily closing further down writes its command to the same file.
        commands << QString::fromLatin1(x.readAll());
        EXPECT_EQ(closings(), QStringLiteral("1"));
        // An interval without its end date does nothing.
        QTest::keyClicks(w->e_from_date, QStringLiteral("01-05-2024"));
        // No answer is queued for this click, because without the end date no question is
        // expected.
        QTest::mouseClick(w->btn_interval_close, Qt::LeftButton);
        QTest::mouseClick(w->rbtn_by_number, Qt::LeftButton);
        EXPECT_FALSE(w->rbtn_by_date->isChecked());
        EXPECT_TRUE(w->rbtn_groupby->isChecked()) << "the other pair keeps its choice";
        // The same check the other way round: a choice in the second pair must not move the first
        // pair back from "by number".
        QTest::mouseClick(w->rbtn_details, Qt::LeftButton);
        EXPECT_TRUE(w->rbtn_by_number->isChecked());
        EXPECT_FALSE(w->rbtn_groupby->isChecked());
        // The daily closing: the register's command, the closing recorded, the window closed.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_close_day, Qt::LeftButton);
        QFile z(device.commandFile);
        EXPECT_TRUE(z.open(QIODevice::ReadOnly));
        commands << QString::fromLatin1(z.readAll());
    });
    ASSERT_TRUE(InitCashRegister(2));
    ShowCashRegisterClosing();
    ASSERT_TRUE(shown);
    // The literal of the second command is split because a hex escape takes every hex digit that
    // follows: "\x1bd" would be one character, not ESC and d. The x of the first command is no hex
    // digit and needs no split.
    EXPECT_EQ(commands, (QStringList{QStringLiteral("\x1bx\r\n"), QStringLiteral("\x1b" "dYES\r\n")}));
    // One more than at the start: the daily closing added a row, the intraday report did not.
    EXPECT_EQ(closings(), QStringLiteral("2"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select cash_value || '/' || card_value || '/' || usr_id from "
                                   "cash_register_closing order by closed_at desc, closing_id desc limit 1")),
        QStringLiteral("16510/48260/1"));
    // Nothing has been taken since: the next window counts from the new closing.
    QString cash;
    OnModal<Tfm40_close_frm> again([&](Tfm40_close_frm *w) {
        cash = w->ce_cash->text();
        // No to the question closes the window without a command or a record.
        dialogs.answerNext(mrNo);
        // Removed so that a command written after the "no" would show up as a new file.
        QFile::remove(device.commandFile);
        QTest::mouseClick(w->btn_close_day, Qt::LeftButton);
    });
    ShowCashRegisterClosing();
    // The sums are counted from the latest closing, and the one just recorded took in all the
    // takings.
    EXPECT_EQ(cash, hu.toString(0.0, 'f', 2));
    EXPECT_FALSE(QFile::exists(device.commandFile));
    EXPECT_EQ(closings(), QStringLiteral("2"));
}

// Type 9 sends nothing to a device, so the record does not depend on a command file or an answer;
// the count goes from 1 to 2.
TEST_F(CashRegisterTest, WithoutADeviceTheClosingIsRecordedAtOnce)
{
    start(9, QString());
    ASSERT_TRUE(InitCashRegister(2));
    OnModal<Tfm40_close_frm> window([&](Tfm40_close_frm *w) {
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_close_day, Qt::LeftButton);
    });
    ShowCashRegisterClosing();
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_register_closing")), QStringLiteral("2"));
}

TEST_F(CashRegisterTest, TheMenuEntryOpensTheClosingOnlyWithTheRightAndARegisterOfTheSite)
{
    // The own site's register is the service desk (2), whose incoming prefix is the site's.
    const struct
    {
        // The cases run on the same server one after another, so their order matters. The third
        // and fourth first put back what the case before took away; this way one condition at a
        // time is missing.
        const char *name;
        const char *change; // server state before the login, or null
        bool opens;
    } cases[] = {
        {"the right and the site's register", nullptr, true},
        {"no desk of the site has a register", "update ptar_rogz set cashmachine = null where ptar_id = 2", false},
        {"the register's desk has no incoming prefix of the site",
         "update ptar_rogz set cashmachine = 'y', prefix_in = null where ptar_id = 2", false},
        {"without the right to record cash documents",
         "update ptar_rogz set prefix_in = 1 where ptar_id = 2; delete from zsm_user_right where function_code = "
         "'penzt_felvitel'",
         false},
    };
    start(9, QString());
    for (const auto &c : cases) {
        // Run one by one, split at the semicolon, since the last case holds two statements. A
        // value inside a statement must not contain a semicolon.
        if (c.change)
            for (const QString &statement : QString::fromLatin1(c.change).split(u';'))
                serverSql(statement.trimmed());
        // A new login reads the rights again; the driver is made anew by the menu entry.
        FreeCashRegister();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        QString desk;
        OnModal<Tfm40_close_frm> window(
            [&](Tfm40_close_frm *w) {
                // Read while the window is open, as the driver is made by the menu entry just
                // before. The null check turns a missing driver into a failed comparison instead
                // of a crash.
                desk = CashRegister() ? CashRegister()->CashDeskName() : QString();
                QTest::mouseClick(w->btn_close, Qt::LeftButton);
            },
            c.opens ? 5000 : 300);
        OpenCashRegisterClosing();
        // An entry that is refused opens no window at all, so the handler must have stayed unused.
        EXPECT_EQ(window.answered(), c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(desk, QStringLiteral("Szerviz pénztár")) << c.name;
        }
    }
    // Opening the window and leaving it by its close button records nothing, however often it is
    // done.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_register_closing")), QStringLiteral("1"));
}

TEST_F(CashRegisterTest, TheMenuEntryOfALaterLoginWorksOnThatLoginsSession)
{
    // The driver outlives a login: the menu entry of the next login (the first one's
    // session ended) finds the register of the new session's site instead of calling
    // through the ended one.
    start(9, QString());
    // Opens the closing through the menu entry and leaves it by the close button; the text tells
    // which login failed.
    const auto openAndClose = [&](const char *when) {
        OnModal<Tfm40_close_frm> window(
            [&](Tfm40_close_frm *w) { QTest::mouseClick(w->btn_close, Qt::LeftButton); });
        OpenCashRegisterClosing();
        EXPECT_TRUE(window.answered()) << when;
    };
    openAndClose("the first login");
    ASSERT_NE(CashRegister(), nullptr);
    // The driver is deliberately not freed between the logins: the menu entry itself has to notice
    // that it belongs to an ended session.
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    openAndClose("the next login");
    ASSERT_NE(CashRegister(), nullptr);
    // Compares the session held by the driver with the current one. The window alone would open
    // just as well with a driver that kept the old session.
    EXPECT_EQ(CashRegister()->Session(), dm->GetAppSession());
    EXPECT_EQ(CashRegister()->CashDeskName(), QStringLiteral("Szerviz pénztár"));
}

TEST_F(CashRegisterTest, AnUnconfiguredRegisterNamesItsSettingAndRecordsNoClosing)
{
    // The named-command register without its folder: the creation names the setting, and
    // the closing does again instead of ending without a word; no command file appears in
    // the working folder and no closing is recorded.
    const auto closings = [&] { return serverValue(QStringLiteral("select count(*) from cash_register_closing")); };
    const QString before = closings();
    const QString previousFolder = QDir::currentPath();
    // Without a folder setting the driver's file names would be relative. Working in the temporary
    // folder means that a stray file lands where the checks below look for it.
    QDir::setCurrent(dir.path());
    // The guard also runs when an ASSERT leaves the test early, and before the temporary folder is
    // removed with the fixture.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previousFolder); });
    start(3, QString());
    // A missing setting does not stop the creation: the driver exists, a message names the
    // setting, and the refusal comes when the driver is used.
    ASSERT_TRUE(InitCashRegister(2));
    // Taken after the creation, so the message at shown - 1 is the one that named the setting,
    // used for the comparison below.
    const qsizetype shown = dialogs.messages().size();
    OnModal<Tfm40_close_frm> window([&](Tfm40_close_frm *w) {
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_close_day, Qt::LeftButton);
    });
    ShowCashRegisterClosing();
    ASSERT_TRUE(window.answered());
    // The question, then the setting named again.
    ASSERT_EQ(dialogs.messages().size(), shown + 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().last(), dialogs.messages().at(shown - 1));
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Kérem állítsa be")))
        << dialogs.messages().last().toStdString();
    EXPECT_EQ(closings(), before);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("prikazy.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("vstupny_subor.pri"))));
    // The file register without its answer file: the readiness check is refused the same
    // way, before any command file is written.
    FreeCashRegister();
    serverSql(QStringLiteral("update system_params set num_value = 1 where code = 'cash_machine_type'"));
    // The output file is set this time, so the missing answer file is the only reason left for the
    // refusal.
    serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'cashmachine_output_filename'")
                  .arg(dir.filePath(QStringLiteral("parancs.txt"))));
    serverSql(QStringLiteral("update system_params set str_value = null where code = 'cashmachine_input_filename'"));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(InitCashRegister(2));
    // Taken after the creation, which may show a message too; the check must add exactly one of
    // its own.
    const qsizetype atCheck = dialogs.messages().size();
    EXPECT_FALSE(CashRegister()->CheckReadyForSale());
    ASSERT_EQ(dialogs.messages().size(), atCheck + 1);
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Kérem állítsa be")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("parancs.txt"))));
    // The refusal comes before the first wait, in both halves of the test: a register that could
    // not be read would otherwise be waited for in vain.
    EXPECT_EQ(device.waits, 0);
}

// One print is three steps: the readiness query, the receipt, and the copy. The numbers in the
// info file then go back to the document, and because of them the next print asks for a copy
// instead of a new receipt.
TEST_F(CashRegisterTest, AnInvoicesCashDocumentIsPrintedAsAReceiptAndThenCopied)
{
    // An invoice of one 27 % line paid in cash on the register's desk.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, site_id, "
                             "curr_netto, curr_vat, gross_value) values (9991, 1, 'SZ', 2, 'SZ-2024/000991', 1, 100, "
                             "27, 127)"));
    // The amounts belong to the whole line, not to one piece: (100 + 27) / 2 pieces gives the unit
    // price 63.50 printed below.
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_number, art_name, "
                             "quantity, curr_netto, curr_vat, tax_rate) values (99911, 9991, 1, 1, 'OF-1', "
                             "'Olajszűrő', 2, 100, 27, 27)"));
    serverSql(QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, document_amount, "
                             "cus_id, document_number, document_date, inv_id) values ('{HD-RECEIPT}', 2, 1, 1, 127, 2, "
                             "'PB-2024/000991', '2024-01-05 10:00:00', 9991)"));
    serverSql(QStringLiteral("insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                             "item_description, ref_document_number) values (99911, '{HD-RECEIPT}', 1, 127, "
                             "'Befizetés', 'SZ-2024/000991')"));
    start(1, dir.filePath(QStringLiteral("parancs.txt")));
    device.trigger = device.commandFile = dir.filePath(QStringLiteral("parancs.txt"));
    // The readiness answer, then the receipt's: the register names receipt 123 of closing 45.
    device.answers = {{QStringLiteral("9999"), QStringLiteral("1")}, {QStringLiteral("1")}};
    // The path given to the driver as cashmachine_fullinfo_filename.
    const QString info = dir.filePath(QStringLiteral("info.txt"));
    // Called after both answers, but the info file belongs to the receipt. At the readiness answer
    // received holds one entry, at the receipt's answer two, and only then is it written.
    device.onAnswer = [&] {
        if (device.received.size() == 2) {
            QFile f(info);
            if (f.open(QIODevice::WriteOnly))
                f.write("R\r\n123\r\n45\r\n");
        }
    };
    // False means that the register has dealt with the voucher and no paper is to be printed. It
    // does not tell whether the register accepted it.
    EXPECT_FALSE(PrintOnCashRegister(QStringLiteral("{HD-RECEIPT}")));
    ASSERT_GE(device.received.size(), 2) << dialogs.messages().join(u'|').toStdString();
    const QString esc = QStringLiteral("\x1b");
    // Entry 0 is the readiness query, entry 1 the receipt. The last line also ends in CR LF, so
    // the split gives an empty string at the end, expected below.
    const QStringList receipt = Cp1250ToUnicode(device.received.at(1)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(receipt,
              (QStringList{esc + u'b', QStringLiteral("OF-1 Olajszűrő"),
                           QStringLiteral("   2.000 ks x  63.50   ") + esc + QStringLiteral("1B   127.00 EUR"),
                           esc + QStringLiteral("k127 EUR"), QStringLiteral("Belső biz.száma PB-2024/000991"),
                           esc + u'e', QString()}));
    // Receipt 123 is the second line of the info file, closing 45 the third.
    EXPECT_EQ(serverValue(QStringLiteral("select cash_reg_number || '/' || cash_reg_close_number from cash_doc_cache "
                                         "where document_guid = '{HD-RECEIPT}'")),
              QStringLiteral("123/45"));
    // The copy ends the receipt: written for the register without waiting.
    QFile copy(device.commandFile);
    // The file is still there because no further wait gives the device a chance to take it.
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("\x1b" "c\r\n"));
    // Closed so that the same object can be opened again and read the command of the second print.
    copy.close();

    // Printed once: the next print is a copy of receipt 123 of 5 January 2024.
    EXPECT_FALSE(PrintOnCashRegister(QStringLiteral("{HD-RECEIPT}")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // CB, the document's date as 20240105 and the receipt number 123, without the closing number.
    // This time the print is the copy command alone, with no receipt before it.
    EXPECT_EQ(copy.readAll(), QByteArray("\x1b" "CB20240105123\r\n"));
}

// The register has already printed when the repeated number is found, so the print cannot be taken
// back: the user is told, and the rest goes on as usual.
TEST_F(CashRegisterTest, AReceiptNumberTheRegisterGaveBeforeIsReportedOnceAndThePrintStands)
{
    // A deposit on the register's desk; an earlier document already holds receipt 123.
    serverSql(QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, document_amount, "
                             "cus_id, document_number, document_date, cash_reg_number) values ('{HD-EARLIER}', 2, 1, "
                             "1, 80, 2, 'PB-2024/000990', '2024-01-04 09:00:00', '123'), ('{HD-TWIN}', 2, 1, 1, 50, 2, "
                             "'PB-2024/000994', '2024-01-05 11:00:00', null)"));
    serverSql(QStringLiteral("insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                             "item_description) values (99941, '{HD-TWIN}', 1, 50, 'Befizetés')"));
    start(1, dir.filePath(QStringLiteral("parancs.txt")));
    device.trigger = device.commandFile = dir.filePath(QStringLiteral("parancs.txt"));
    device.answers = {{QStringLiteral("9999"), QStringLiteral("1")}, {QStringLiteral("1")}};
    const QString info = dir.filePath(QStringLiteral("info.txt"));
    // The closing number 46 is new, yet the receipt number 123 alone is enough for the report.
    device.onAnswer = [&] {
        if (device.received.size() == 2) {
            QFile f(info);
            if (f.open(QIODevice::WriteOnly))
                f.write("R\r\n123\r\n46\r\n");
        }
    };
    const qsizetype before = dialogs.messages().size();
    EXPECT_FALSE(PrintOnCashRegister(QStringLiteral("{HD-TWIN}")));
    ASSERT_GE(device.received.size(), 2) << dialogs.messages().join(u'|').toStdString();
    const QStringList shown = dialogs.messages().mid(before);
    // Counted as a whole text within this print's messages: the duplicate must be reported, and
    // not a second time when the copy is printed.
    EXPECT_EQ(shown.count(QStringLiteral("A pénztárgép márt nyomtatott ijen bizonylatszámot! Keresse a "
                                         "rendszergazdát!")),
              1)
        << shown.join(u'|').toStdString();
    // The numbers are written back all the same and the copy still ends the receipt.
    EXPECT_EQ(serverValue(QStringLiteral("select cash_reg_number || '/' || cash_reg_close_number from cash_doc_cache "
                                         "where document_guid = '{HD-TWIN}'")),
              QStringLiteral("123/46"));
    QFile copy(device.commandFile);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("\x1b" "c\r\n"));
}

// A cash item without a description of its own prints the name of its booking title.
TEST_F(CashRegisterTest, ACashItemWithoutADescriptionPrintsItsTitlesName)
{
    serverSql(QStringLiteral(
        "insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, document_amount, "
        "cus_id, document_number, document_date, customer_account) values ('{HD-TITLE}', 2, 1, "
        "1, 60, 2, 'PB-2024/000995', '2024-01-05 12:00:00', 'x')"));
    // The item's own description is null and the title's name stands in pretence_description,
    // which is the text expected on the receipt.
    serverSql(
        QStringLiteral("insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                       "item_description, pretence_description) values (99951, '{HD-TITLE}', 1, 60, null, "
                       "'Kaució befizetés')"));
    start(1, dir.filePath(QStringLiteral("parancs.txt")));
    device.trigger = device.commandFile = dir.filePath(QStringLiteral("parancs.txt"));
    device.answers = {{QStringLiteral("9999"), QStringLiteral("1")}, {QStringLiteral("1")}};
    // This device writes no info file, and the print is still taken as dealt with by the register.
    EXPECT_FALSE(PrintOnCashRegister(QStringLiteral("{HD-TITLE}")));
    ASSERT_GE(device.received.size(), 2) << dialogs.messages().join(u'|').toStdString();
    const QStringList receipt = Cp1250ToUnicode(device.received.at(1)).split(QStringLiteral("\r\n"));
    // Looks for the line alone; the other lines of the receipt are compared in the invoice test.
    EXPECT_TRUE(receipt.contains(QStringLiteral("Kaució befizetés"))) << receipt.join(u'|').toStdString();
}

// PrintOnCashRegister returns true where the voucher is to be printed on paper. GetVoucherCashDesk
// decides first whether a register's desk belongs to the document, and the test flag overrides
// even a desk that was found.
TEST_F(CashRegisterTest, WithoutARegisterOrWithTheTestFlagTheVoucherGoesToPaper)
{
    // Each document misses in one way: HD-PAPER is on desk 1, HD-ZERO has the amount 0, and HD-OUT
    // has the direction 2.
    serverSql(QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, document_amount, "
                             "document_number, document_date) values ('{HD-PAPER}', 1, 1, 1, 500, 'PB-1', "
                             "'2024-01-05 10:00:00'), ('{HD-ZERO}', 2, 1, 1, 0, 'PB-2', '2024-01-05 10:00:00'), "
                             "('{HD-OUT}', 2, 2, 1, 50, 'PK-3', '2024-01-05 10:00:00')"));
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'cashmachine_in_print_to_printer'"));
    start(1, dir.filePath(QStringLiteral("parancs.txt")));
    device.trigger = device.commandFile = dir.filePath(QStringLiteral("parancs.txt"));
    // A desk without a register, a zero amount and an outgoing document are not found.
    for (const char *guid : {"{HD-PAPER}", "{HD-ZERO}", "{HD-OUT}"}) {
        int desk = 0;
        QString direction, date, number;
        EXPECT_FALSE(GetVoucherCashDesk(QString::fromLatin1(guid), desk, direction, date, number)) << guid;
        EXPECT_TRUE(PrintOnCashRegister(QString::fromLatin1(guid))) << guid;
    }
    // Not even a readiness query is sent for a document that goes to paper.
    EXPECT_TRUE(device.received.isEmpty());
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'print_0_cash_voucher'"));
    // The result is not used: the flag was changed after the login, and this call makes the
    // session take up the new value before the next lookup.
    dm->GetSysParamFlag(QStringLiteral("print_0_cash_voucher"), 0, 0, true);
    int desk = 0;
    QString direction, date, number;
    EXPECT_TRUE(GetVoucherCashDesk(QStringLiteral("{HD-ZERO}"), desk, direction, date, number));
    EXPECT_EQ(desk, 2);
    // The date comes without separators and without the time, in the form the copy command needs.
    EXPECT_EQ(date, QStringLiteral("20240105"));
    // A test installation sends nothing to a register.
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'istestsys'"));
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("istestsys"), 0, 0, true));
    // HD-ZERO has just been found to have a register's desk, so the test flag is the one reason
    // left for paper.
    EXPECT_TRUE(PrintOnCashRegister(QStringLiteral("{HD-ZERO}")));
    EXPECT_TRUE(device.received.isEmpty());
}

TEST_F(CashRegisterTest, ThePayTypeDialogKeepsTheCardPartWithinTheAmount)
{
    start(9, QString());
    // Starts from a value that no choice gives, so the 0 after a cash payment is proved to have
    // been written by the dialog.
    double card = -1;
    OnModal<Tcash_machine_paytype_frm> cash([](Tcash_machine_paytype_frm *w) {
        EXPECT_FALSE(w->ce_cardvalue->isVisibleTo(w));
        QTest::mouseClick(w->sbtn_cash, Qt::LeftButton);
    });
    // Choosing cash closes the dialog at once, with no card part; the OK button is not needed.
    EXPECT_TRUE(ChooseCashRegisterPayType(card, 100));
    EXPECT_EQ(card, 0);
    bool stayed = false;
    OnModal<Tcash_machine_paytype_frm> byCard([&](Tcash_machine_paytype_frm *w) {
        QTest::mouseClick(w->sbtn_card, Qt::LeftButton);
        EXPECT_TRUE(w->ce_cardvalue->isVisibleTo(w));
        // 150 is more than the 100 to be paid, so OK must leave the dialog open; 40 lies within it
        // and is returned as the card part.
        w->ce_cardvalue->setText(QStringLiteral("150"));
        QTest::mouseClick(w->btn_ok, Qt::LeftButton);
        // Kept in a variable and checked after the dialog: the handler goes on to the second value
        // either way, so the dialog is closed even when this fails.
        stayed = w->isVisible();
        w->ce_cardvalue->setText(QStringLiteral("40"));
        QTest::mouseClick(w->btn_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(ChooseCashRegisterPayType(card, 100));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(card, 40);
    OnModal<Tcash_machine_paytype_frm> closed([](Tcash_machine_paytype_frm *w) { w->reject(); });
    // A dialog closed without a choice returns false, and the caller must not go on with the
    // payment.
    EXPECT_FALSE(ChooseCashRegisterPayType(card, 100));
}

// The receipt goes to the server's service, not into a file. The reference server answers from
// ekasa_print_reply and notes the calls in ekasa_print_call, so the test sets the answer before
// the print and reads the calls afterwards.
TEST_F(CashRegisterTest, TheEkasaServicesPrintOnTheServerAndTheirAnswersAreWrittenBack)
{
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, site_id, "
                             "curr_netto, curr_vat, gross_value) values (9992, 1, 'SZ', 2, 'SZ-2024/000992', 1, 100, "
                             "27, 127)"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                             "curr_netto, curr_vat, tax_rate) values (99921, 9992, 1, 1, 'Olajszűrő', 1, 100, 27, 27)"));
    serverSql(QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, document_amount, "
                             "cus_id, document_number, document_date, inv_id) values ('{HD-EKASA}', 2, 1, 1, 127, 2, "
                             "'PB-2024/000992', '2024-01-05 10:00:00', 9992)"));
    serverSql(QStringLiteral("insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                             "item_description) values (99921, '{HD-EKASA}', 1, 127, 'Befizetés')"));
    // Accepted but not yet registered: the answer is shown, the numbers still written back.
    serverSql(QStringLiteral("update ekasa_print_reply set status = 202, title = 'Offline', code = 'E1', detail = "
                             "'Nincs kapcsolat', ekasa_error_code = '-100', ekasa_error_message = 'timeout' where "
                             "service = 'portos'"));
    start(7, QString());
    // Status 202 is a success with a remark: the message is shown, and both the write-back and the
    // copy still follow.
    EXPECT_FALSE(PrintOnCashRegister(QStringLiteral("{HD-EKASA}")));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    // Title, then code and detail, then the two eKasa fields joined by a hyphen: "-100", "-" and
    // "timeout" give "-100-timeout".
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Požiadavka bola prijatá, no nebola zaevidovaná v systéme eKasa !\n\rOffline\n\rE1 - "
                             "Nincs kapcsolat\n\r-100-timeout"));
    EXPECT_EQ(serverValue(QStringLiteral("select cash_reg_number || '|' || cash_machine_uid from cash_doc_cache where "
                                         "document_guid = '{HD-EKASA}'")),
              QStringLiteral("EK-PB-2024/000992|O-HD-EKASA"));
    // The footer went as the receipt's text; the copy was asked for.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(method || ':' || nvl(receipt_text, ''), ',') from "
                                         "(select * from ekasa_print_call order by call_id)")),
              QStringLiteral("ekasa_portos.printDocument:Belső biz.száma PB-2024/000992,ekasa_portos.reprintDocument:"));
    // An eKasa register prints an already printed document again, not a copy.
    EXPECT_FALSE(PrintOnCashRegister(QStringLiteral("{HD-EKASA}")));
    // Two calls after two prints, although the document already had its number. The one-file
    // register sends a copy command in the same situation.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ekasa_print_call where method = "
                                         "'ekasa_portos.printDocument'")),
              QStringLiteral("2"));
}

// Type 8 differs from type 7 in its answer: an error number that the driver turns into text
// through FiskalProErrorText. A refusal writes back no number and no unique id.
TEST_F(CashRegisterTest, AFiskalProRefusalLeavesTheNumbersEmpty)
{
    serverSql(QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, document_amount, "
                             "cus_id, document_number, document_date) values ('{HD-FP}', 2, 1, 1, 50, 2, 'PB-9', "
                             "'2024-01-05 10:00:00')"));
    serverSql(QStringLiteral("insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                             "item_description) values (99931, '{HD-FP}', 1, 50, 'Vklad')"));
    serverSql(QStringLiteral("update ekasa_print_reply set error = 7 where service = 'fiskalpro'"));
    start(8, QString());
    // False even for a refused print: the error has been shown, and the voucher does not go to
    // paper instead.
    EXPECT_FALSE(PrintOnCashRegister(QStringLiteral("{HD-FP}")));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Chyba 7: ") + FiskalProErrorText(7));
    // nvl makes the empty fields visible as "-" in the joined text. The print is counted although
    // it was refused, so print_count is no proof of a receipt.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(cash_reg_number, '-') || '|' || nvl(cash_machine_uid, '-') || '|' "
                                         "|| print_count from cash_doc_cache where document_guid = '{HD-FP}'")),
              QStringLiteral("-|-|1"));
    // Without a unique id no reprint is asked for.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ekasa_print_call where method = "
                                         "'ekasa_fiskalpro.reprintLastDocument'")),
              QStringLiteral("0"));
}
