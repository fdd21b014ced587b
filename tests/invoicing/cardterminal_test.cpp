// The card terminal: the frames of the TCP terminal protocol, the reader that cuts the
// terminal's stream, the parsed replies and texts as tables; the window against a fake
// terminal on loopback: an approved payment closes it and pays the invoice by card, a
// declined or unsolicited reply pays nothing, a NAK is reported and not answered, "Cash"
// pays in cash, a missing amount sends nothing, and no log holds a card number or expiry;
// the window listens on loopback, serves only the configured terminal and logs a flood
// once.

#include "chooserfixture.h"
#include "base/clock.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/znumedit.h"
#include "invoicing/cardterminal/gpepos.h"
#include "invoicing/cash/cashsettlement.h"
#include "invoicing/core/cardterminalprotocol.h"
#include "invoicing/invoicingservices.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QLibrary>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

using namespace choosertest;
namespace inv = qiro::invoicing;
using qiro::Decimal;

namespace {

// Builds the amount from its decimal text, so 1234.56 never passes through a double and the
// comparisons below are exact.
Decimal Money(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

// Latin-1 turns each character below 256 into exactly one byte, so the control characters of a
// frame stay single bytes at their places.
QByteArray Bytes(const QString &text)
{
    return text.toLatin1();
}

} // namespace

TEST(CardTerminalProtocol, FramesCarryTheHeaderTheDataLengthAndTheFields)
{
    // A fixed time makes the whole frame predictable: it appears in the header as 261220090507,
    // with the hour, minute and second padded to two digits.
    const QDateTime time(QDate(2026, 12, 20), QTime(9, 5, 7));
    // The sale of 1234.56 CZK for invoice 123 as the second request of a window.
    const QByteArray sale = inv::CardTerminalFrame(inv::CardPaymentFields(Money("1234.56"), Decimal(), 203, QStringLiteral("123")),
                                                   2, time);
    // The length 0019 is hexadecimal and counts the data from the first FS up to, but not
    // including, ETX: six separators and 1+6, 2, 4, 4, 3 characters less one separator for the
    // first field give 1+7+1+2+1+4+1+4+1+3 = 25 = 0x19. The literal is cut into pieces because a
    // hex escape takes every hex digit that follows, so STX and "B1" written together would become
    // one character.
    EXPECT_EQ(sale, Bytes(QStringLiteral("\x02"
                                         "B1" "02" "TID01234" "261220090507" "0004" "0019" "A5A5" "0000" "0002"
                                         "\x1c"
                                         "B123456\x1c"
                                         "C0\x1c"
                                         "E203\x1c"
                                         "S123\x1c"
                                         "T00\x03")));
    // Each of these has a two-character and a three-character field, each behind its own FS:
    // 1+2+1+3 = 7. The last row shows that a request number above 9999 is not cut to four digits
    // but makes the header one character longer.
    const struct
    {
        QStringList fields;
        int request;
        const char *length, *requestId;
    } frames[] = {{{QStringLiteral("B1"), QStringLiteral("T60")}, 1, "0007", "0001"},
                  {{QStringLiteral("B1"), QStringLiteral("T95")}, 12, "0007", "0012"},
                  {{QStringLiteral("B2"), QStringLiteral("T86")}, 12345, "0007", "12345"}};
    for (const auto &f : frames) {
        const QByteArray frame = inv::CardTerminalFrame(f.fields, f.request, time);
        // The data length stands at offsets 29 to 32, the request number from 41. The response
        // code between them, at 37, is what the fake terminal further down overwrites.
        EXPECT_EQ(frame.mid(29, 4), QByteArray(f.length)) << f.request;
        EXPECT_EQ(frame.mid(41, int(qstrlen(f.requestId))), QByteArray(f.requestId)) << f.request;
    }
    // The payment kinds by their amounts; the invoice only when given.
    const struct
    {
        const char *amount, *cashback;
        const char *invoice;
        // Amounts go out in hundredths without a sign. A plain sale is T00, a sale with cashback
        // T08, and a negative amount T04 with its absolute value in B, so the direction is carried
        // by T alone. The cashback is not added to B: 100 with 50 back gives B10000 and C5000.
        const char *fields;
    } payments[] = {{"1234.56", "0", "", "B123456|C0|E203|T00"},
                    {"100", "50", "77", "B10000|C5000|E203|S77|T08"},
                    {"-100", "0", "77", "B10000|C0|E203|S77|T04"},
                    {"0.1", "0", "", "B10|C0|E203|T00"}};
    for (const auto &p : payments)
        EXPECT_EQ(inv::CardPaymentFields(Money(p.amount), Money(p.cashback), 203, QString::fromLatin1(p.invoice)).join(u'|'),
                  QString::fromLatin1(p.fields))
            << p.amount;
    // A reversal also sends the absolute amount, 25.5 as 2550, and names the transaction to
    // reverse in h. The empty last argument adds no field.
    EXPECT_EQ(inv::CardReversalFields(Money("-25.5"), QStringLiteral("H1"), QString()).join(u'|'), QStringLiteral("B2550|T10|hH1"));
    // Unlike the payment fields, a totals sum keeps its sign and is padded to 18 digits of
    // hundredths: 150.00 is a plus and 15000 with 13 zeros before it.
    EXPECT_EQ(inv::CardTotalsSumText(Money("150.00")), QStringLiteral("+000000000000015000"));
    EXPECT_EQ(inv::CardTotalsSumText(Money("-2")), QStringLiteral("-000000000000000200"));
    // The lookup ignores case. A currency it does not know gives 0, which callers have to treat as
    // no code.
    EXPECT_EQ(inv::CardCurrencyCode(QStringLiteral("huf")), 348);
    EXPECT_EQ(inv::CardCurrencyCode(QStringLiteral("USD")), 0);
}

TEST(CardTerminalProtocol, TheReaderCutsTheStreamHoweverItArrives)
{
    inv::TCardTerminalReader reader;
    const QByteArray reply = inv::CardTerminalFrame({QStringLiteral("T00"), QStringLiteral("hH77")}, 3, qiro::ClockNow());
    // One ACK byte and the first ten bytes of a frame arrive together: the ACK is reported at
    // once, while the cut frame yields no event and leaves the reader inside a message.
    QList<inv::TCardTerminalReader::Event> events = reader.feed(QByteArray("\x06") + reply.left(10));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().byte, inv::bplus::ACK);
    EXPECT_TRUE(reader.inMessage());
    // The rest completes the frame, which comes out whole with its STX and ETX. Bytes outside a
    // message are reported one by one, even a letter that is no control character.
    events = reader.feed(reply.mid(10) + QByteArray("A\x04"));
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events.at(0).message, reply);
    EXPECT_EQ(events.at(1).byte, 'A');
    EXPECT_EQ(events.at(2).byte, inv::bplus::EOT);
    // A message that never ends is dropped at its bound and the stream goes on.
    events = reader.feed(QByteArray(1, inv::bplus::STX) + QByteArray(inv::bplus::MaxMessageLength + 10, 'x') + "\x16");
    // The reader gives up after STX and MaxMessageLength letters, which is one dropped event. The
    // ten letters left over and the SYN are then single bytes: 1 + 10 + 1 = 12.
    ASSERT_EQ(events.size(), 12);
    EXPECT_TRUE(events.at(0).dropped);
    EXPECT_EQ(events.at(1).byte, 'x') << "the bytes after the bound are outside a message";
    EXPECT_EQ(events.last().byte, inv::bplus::SYN);
    EXPECT_FALSE(reader.inMessage());
}

TEST(CardTerminalProtocol, RepliesTheirFieldsTotalsAndTexts)
{
    // The frame builder writes response code 0000, so a reply with another code is made by
    // overwriting four characters at offset 37. The replacement must be exactly as long, or every
    // later offset moves.
    QByteArray frame = inv::CardTerminalFrame({QStringLiteral("T10"), QStringLiteral("hSEQ1"), QStringLiteral("FAPP9")}, 4,
                                              qiro::ClockNow());
    frame.replace(37, 4, "0190");
    const inv::TCardTerminalMessage reply = inv::ParseCardTerminalMessage(frame);
    ASSERT_TRUE(reply.valid);
    EXPECT_EQ(reply.responseCode, 190);
    // The data starts with an FS, so splitting at the separators leaves an empty piece in front.
    // Code that walks the pieces must expect it.
    EXPECT_EQ(reply.pieces.first(), QString()) << "the piece before the first FS";
    EXPECT_EQ(reply.field(u'h'), QStringLiteral("SEQ1"));
    EXPECT_EQ(reply.field(u'F'), QStringLiteral("APP9"));
    EXPECT_FALSE(reply.hasField(u'm'));
    // The header is listed part by part in frame order; the response code is the eighth part,
    // hence index 7.
    EXPECT_TRUE(reply.headerLines().at(7).endsWith(QStringLiteral("0190")));
    // A frame with STX and ETX but too short for the header is marked invalid instead of being
    // read past its end.
    EXPECT_FALSE(inv::ParseCardTerminalMessage(QByteArray("\x02"
                                                          "B1\x03"))
                     .valid);
    // Shift 1, batch 2, 5 debits of 1234.50, 1 credit of 20.00, no adjustments.
    const QString batch = QStringLiteral("001002") + QStringLiteral("0005+000000000000123450") +
                          QStringLiteral("0001-000000000000002000") + QStringLiteral("00x0+00000000000000000y");
    // The text has fixed widths: three characters for the shift, three for the batch, then three
    // groups of a four-digit count and a signed sum of 18 digits in hundredths. 123450 therefore
    // reads as 1234.50.
    const inv::TCardBatchTotals totals = inv::ParseCardBatchTotals(batch);
    EXPECT_EQ(totals.shift, QStringLiteral("001"));
    EXPECT_EQ(totals.batch, QStringLiteral("002"));
    EXPECT_EQ(totals.debits, 5);
    EXPECT_EQ(totals.debitSum, Money("1234.50"));
    EXPECT_EQ(totals.credits, 1);
    // The credits arrive with a minus sign, but their sum is kept as a positive amount; the name
    // of the member already tells the direction.
    EXPECT_EQ(totals.creditSum, Money("20"));
    // A count or sum with a stray letter becomes zero, and the groups read before it keep their
    // values.
    EXPECT_EQ(totals.adjustments, 0) << "not a whole number";
    EXPECT_EQ(totals.adjustmentSum, Decimal());
    const struct
    {
        int code;
        // A code without a text gives an empty string, as 5 does here. The texts hold Czech
        // letters, so they are compared as UTF-8 and not as Latin-1.
        const char *result;
    } results[] = {{117, "Zamítnuto / špatný PIN"}, {9999, "Poškozená zpráva (neúplná nebo neplatná) / NAK"}, {5, ""}};
    for (const auto &r : results)
        EXPECT_EQ(inv::CardTerminalResultText(r.code), QString::fromUtf8(r.result)) << r.code;
    EXPECT_EQ(inv::CardTransactionTypeName(95), QStringLiteral("HANDSHAKE"));
    EXPECT_EQ(inv::CardResponseText(63, true), QStringLiteral("Vypršel limit"));
    EXPECT_EQ(inv::CardLibraryErrorText(-108), QStringLiteral("Probíhá transakce nebo je terminál zaneprázdněn"));
    EXPECT_EQ(inv::CardPanInputText(QStringLiteral("L1")), QStringLiteral("Contact-less card"));
    // Logs: control characters by name, card data masked.
    EXPECT_EQ(inv::CardLogLine(QStringLiteral("\x02"
                                              "ab\x1c"
                                              "c\x03"),
                               QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6))),
              QStringLiteral("02.01.2026 03:04:05.006 <STX>ab<FS>c<ETX>"));
    // The last four digits stay readable so that a payment can be matched to its receipt; the
    // other twelve become stars.
    EXPECT_EQ(inv::MaskCardNumber(QStringLiteral("4111111111111111")), QStringLiteral("************1111"));
    // Masking works on the whole frame by field letter: the card number in P and the expiry in Q
    // are covered, and the closing ETX survives, so the masked text still has the shape of a
    // frame.
    const QString masked = inv::MaskedCardFrame(inv::CardTerminalFrame(
        {QStringLiteral("P4111111111111111"), QStringLiteral("Q2512")}, 5, qiro::ClockNow()));
    EXPECT_FALSE(masked.contains(QStringLiteral("4111111111111111")));
    EXPECT_FALSE(masked.contains(QStringLiteral("Q2512")));
    EXPECT_TRUE(masked.contains(QStringLiteral("Q****")));
    EXPECT_TRUE(masked.endsWith(QLatin1Char(inv::bplus::ETX)));
}

namespace {

// A terminal on loopback: it connects to the window's server, keeps what it receives and
// answers with frames of its own.
class FakeTerminal
{
public:
    // The window's server lives in this same thread. Waiting with qWaitFor keeps the event loop
    // turning, so the window can accept the connection and send its first request meanwhile.
    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        return QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    // The next whole message of the window; empty after the timeout.
    QByteArray nextFrame(int timeout = 5000)
    {
        (void)QTest::qWaitFor([this] { return read(), !m_frames.isEmpty(); }, timeout);
        // Only the oldest message is taken; later ones stay queued for the next call. An empty
        // result after a short timeout is how the tests show that the window sent nothing.
        return m_frames.isEmpty() ? QByteArray() : m_frames.takeFirst();
    }
    QList<char> controls()
    {
        read();
        return m_controls;
    }
    void reply(const QString &code, const QStringList &fields)
    {
        // The reply is built with the window's own frame builder and then turned into a
        // terminal's: B0 instead of B1 as the message type, and the given response code at offset
        // 37. The code must have four characters, such as 0117. Replies carry their own running
        // number, independent of the request they answer.
        QByteArray frame = inv::CardTerminalFrame(fields, ++m_replies, qiro::ClockNow());
        frame.replace(1, 2, "B0");
        frame.replace(37, 4, code.toLatin1());
        send(frame);
    }
    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        // Flushing hands the bytes to the system now instead of waiting for the next turn of the
        // event loop.
        m_socket.flush();
    }

private:
    void read()
    {
        // Sorts what has arrived: whole messages into one queue, single bytes into the other. A
        // dropped message has neither and is left out, so it does not appear as a stray byte.
        for (const auto &event : m_reader.feed(m_socket.readAll())) {
            if (!event.message.isEmpty())
                m_frames << event.message;
            else if (!event.dropped)
                m_controls << event.byte;
        }
    }

    QTcpSocket m_socket;
    // Kept as a member because a frame may arrive in several reads; the reader holds the
    // unfinished part between them.
    inv::TCardTerminalReader m_reader;
    QList<QByteArray> m_frames;
    QList<char> m_controls;
    int m_replies = 0;
};

// The value of the field with this letter, without the letter: "00" for T00.
QString Field(const QByteArray &frame, QChar letter)
{
    return inv::ParseCardTerminalMessage(frame).field(letter);
}

class CardTerminalTest : public ChooserSessionTest
{
protected:
    // The port parameter has to be non-zero for the window to take the TCP road; the library test
    // sets it to zero for the other one. The static listen port is set to 0 so that the system
    // picks a free port, which the tests then learn from serverPort().
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_port = Tgpepos_frm::ListenPort();
        Tgpepos_frm::ListenPort() = 0;
        serverSql(QStringLiteral("UPDATE system_params SET num_value = 33333 WHERE code = 'payment_card_bplus_port'"));
    }
    // The listen port is static and outlives the window, so it is put back for the tests that
    // follow.
    void TearDown() override
    {
        Tgpepos_frm::ListenPort() = m_port;
        ChooserSessionTest::TearDown();
    }
    // Connects the terminal and answers the window's first request (the last transaction).
    static bool connectTerminal(Tgpepos_frm *w, FakeTerminal &terminal)
    {
        // The server may start a little after the window shows, and its port is known only then.
        if (!QTest::qWaitFor([w] { return w->serverPort() != 0; }, 5000) || !terminal.connectTo(w->serverPort()))
            return false;
        // On a new connection the window asks for the last transaction, type 82, before it offers
        // a payment. This uses up request number 1, so the first payment of a window is number 2.
        const QByteArray first = terminal.nextFrame();
        if (Field(first, u'T') != QLatin1String("82"))
            return false;
        terminal.reply(QStringLiteral("0000"), {QStringLiteral("T82"), QStringLiteral("hOLD1")});
        // The h value of the answer lands in the reversal field, and only then is the card button
        // enabled. A test that clicked sooner would click a disabled button and nothing would be
        // sent.
        return QTest::qWaitFor([w] { return w->reversal_h->text() == QLatin1String("OLD1") && w->btn_card->isEnabled(); },
                               5000);
    }

private:
    quint16 m_port = 0;
};

} // namespace

TEST_F(CardTerminalTest, AnApprovedPaymentClosesTheWindowAndPaysTheInvoiceByCard)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    FakeTerminal terminal;
    QByteArray sale;
    bool connected = false;
    QString logFile, windowLog, receiptLog;
    Tgpepos_frm::TResultPicture waiting = Tgpepos_frm::rpNone, approvedPicture = Tgpepos_frm::rpNone;
    bool approvedPixmap = false;
    // The handler runs while the modal window is open, that is, inside the PayInvoiceByCard call
    // below. It must end with the window closing, or that call would not return; hence the reject
    // when no connection was made. What is to be checked is copied out, since the window is gone
    // afterwards.
    OnModal<Tgpepos_frm> window([&](Tgpepos_frm *w) {
        connected = connectTerminal(w, terminal);
        if (!connected)
            return w->reject();
        logFile = w->logFilePath();
        QTest::mouseClick(w->btn_card, Qt::LeftButton);
        // Read straight after the click, before the event loop can bring any answer.
        waiting = w->resultPicture();
        sale = terminal.nextFrame();
        // The card number and expiry are sent on purpose: the checks at the end look for them in
        // the window's log, the receipt and the traffic file.
        terminal.reply(QStringLiteral("0000"), {QStringLiteral("T00"), QStringLiteral("JVISA"), QStringLiteral("P4111111111111111"),
                                                QStringLiteral("Q2512"), QStringLiteral("FAPP42")});
        // The progress bar appears with the approval, while the window is still open for a moment.
        // This is the time to read its picture and logs.
        QIRO_WAIT_TRUE(w->ProgressBar1->isVisible(), 5000);
        approvedPicture = w->resultPicture();
        approvedPixmap = !w->img_result->pixmap().isNull();
        windowLog = w->mlog->toPlainText();
        receiptLog = w->plog->toPlainText();
    });
    Decimal paid, cashback;
    bool card = false;
    // Returns once the window has closed. The amount paid, whether it was by card and the cashback
    // come back through the reference arguments.
    const bool done = PayInvoiceByCard(QStringLiteral("VS-2026/0042"), QStringLiteral("CZK"), paid, Money("1234.56"), card, cashback);
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(connected);
    EXPECT_TRUE(done);
    EXPECT_TRUE(card);
    EXPECT_EQ(paid, Money("1234.56"));
    EXPECT_EQ(cashback, Decimal());
    EXPECT_EQ(waiting, Tgpepos_frm::rpWaiting);
    EXPECT_EQ(approvedPicture, Tgpepos_frm::rpApproved);
    EXPECT_TRUE(approvedPixmap);
    EXPECT_EQ(Field(sale, u'B'), QStringLiteral("123456"));
    EXPECT_EQ(Field(sale, u'E'), QStringLiteral("203"));
    EXPECT_EQ(Field(sale, u'S'), QStringLiteral("20260042")) << "the digits of the variable symbol";
    EXPECT_EQ(Field(sale, u'T'), QStringLiteral("00"));
    // Number 2, because the question for the last transaction was number 1.
    EXPECT_EQ(sale.mid(41, 4), QByteArray("0002"));
    EXPECT_TRUE(receiptLog.contains(QStringLiteral("VISA"))) << receiptLog.toStdString();
    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << logFile.toStdString();
    const QString traffic = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(traffic.contains(QStringLiteral("<STX>"))) << "the traffic is logged";
    for (const QString &log : {traffic, windowLog, receiptLog}) {
        EXPECT_FALSE(log.contains(QStringLiteral("4111111111111111")));
        // The expiry could leak in two forms: as the raw field Q2512 or as a labelled line ending
        // in ": 2512". Both are looked for.
        EXPECT_FALSE(log.contains(QStringLiteral("Q2512")) || log.contains(QStringLiteral(": 2512")));
    }
}

// At the stand-alone console the close of the day's totals answered by the terminal shows
// the totals picture, not an approval.
TEST_F(CardTerminalTest, TheTerminalsTotalsShowTheTotalsPicture)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    FakeTerminal terminal;
    Tgpepos_frm w(true);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The stand-alone console does not listen by itself; its server has to be started with the
    // connect button.
    w.btn_connectClick();
    ASSERT_TRUE(connectTerminal(&w, terminal));
    ASSERT_TRUE(w.btn_close_totals->isEnabled());
    QTest::mouseClick(w.btn_close_totals, Qt::LeftButton);
    EXPECT_EQ(w.resultPicture(), Tgpepos_frm::rpWaiting);
    EXPECT_EQ(Field(terminal.nextFrame(), u'T'), QStringLiteral("60"));
    terminal.reply(QStringLiteral("0000"), {QStringLiteral("T60")});
    QIRO_WAIT_TRUE(w.resultPicture() != Tgpepos_frm::rpWaiting, 5000);
    EXPECT_EQ(w.resultPicture(), Tgpepos_frm::rpTotals);
    // The answer to the totals carries 0000, the same code as an approved sale, and still must not
    // count as money paid.
    EXPECT_EQ(w.paidTotal(), Decimal());
}

TEST_F(CardTerminalTest, DeclinedUnsolicitedAndBrokenRepliesPayNothingAndCashPaysInCash)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    FakeTerminal terminal;
    bool connected = false, stillOpen = false;
    QString declined, broken, afterUnsolicited;
    Decimal paidAfterDecline, paidAfterUnsolicited;
    // Starts at -1, so a handler that never got this far cannot pass for "no frame sent".
    int framesAfterNak = -1;
    QList<Tgpepos_frm::TResultPicture> pictures;
    OnModal<Tgpepos_frm> window([&](Tgpepos_frm *w) {
        connected = connectTerminal(w, terminal);
        if (!connected)
            return w->reject();
        QTest::mouseClick(w->btn_card, Qt::LeftButton);
        terminal.nextFrame();
        terminal.reply(QStringLiteral("0117"), {QStringLiteral("T00")});
        // The result label begins with this word as long as the request is open, so a different
        // beginning means the reply has been handled.
        QIRO_WAIT_TRUE(!w->l_result->text().startsWith(QStringLiteral("Čekám")), 5000);
        declined = w->l_result->text();
        pictures << w->resultPicture();
        paidAfterDecline = w->paidTotal();
        // A reply nobody asked for is ignored: no payment, no approval shown.
        terminal.reply(QStringLiteral("0000"), {QStringLiteral("T00")});
        // The ignored reply changes nothing on the screen, so this log line is the only sign that
        // it has been handled. Without waiting for it the checks below would compare the state
        // from before the reply and pass for nothing.
        QIRO_WAIT_TRUE(w->mlog->toPlainText().contains(QStringLiteral("no request waits")), 5000);
        afterUnsolicited = w->l_result->text();
        paidAfterUnsolicited = w->paidTotal();
        stillOpen = w->isVisible() && !w->ProgressBar1->isVisible();
        terminal.send(QByteArray(1, inv::bplus::NAK));
        QIRO_WAIT_TRUE(w->l_result->text().startsWith(QStringLiteral("Poškozená")), 5000);
        broken = w->l_result->text();
        pictures << w->resultPicture();
        // Gives the window 300 ms to send again; an empty frame has size 0.
        framesAfterNak = int(terminal.nextFrame(300).size());
        QTest::mouseClick(w->btn_cash, Qt::LeftButton);
    });
    Decimal paid, cashback;
    // Set to true beforehand, so that the false expected at the end must have been written by the
    // cash payment.
    bool card = true;
    const bool done = PayInvoiceByCard(QStringLiteral("42"), QStringLiteral("CZK"), paid, Money("500"), card, cashback);
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(connected);
    EXPECT_EQ(declined, QStringLiteral("Zamítnuto / špatný PIN"));
    EXPECT_EQ(paidAfterDecline, Decimal());
    EXPECT_EQ(paidAfterUnsolicited, Decimal());
    EXPECT_EQ(afterUnsolicited, declined);
    EXPECT_TRUE(stillOpen);
    // The label shows at most the first 25 characters, which ends this text after "(neúplná". The
    // text for 0117 has 22 characters and is shown whole, so it is compared in full above.
    EXPECT_EQ(broken, inv::CardTerminalResultText(9999).left(25));
    EXPECT_EQ(framesAfterNak, 0) << "a NAK is not answered by sending again";
    EXPECT_EQ(pictures, (QList<Tgpepos_frm::TResultPicture>{Tgpepos_frm::rpDeclined, Tgpepos_frm::rpError}));
    EXPECT_TRUE(done);
    EXPECT_FALSE(card) << "paid in cash";
    EXPECT_EQ(paid, Money("500"));
}

TEST_F(CardTerminalTest, OnlyTheConfiguredTerminalIsServed)
{
    // Set before the login, and to an address from the range reserved for documentation, so a
    // connection from loopback cannot match it.
    serverSql(QStringLiteral("UPDATE system_params SET str_value = '192.0.2.7' WHERE code = 'payment_card_bplus_terminal'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tgpepos_frm w(true);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.btn_connectClick();
    ASSERT_NE(w.serverPort(), 0);
    // This computer only, unless the system parameter names an address.
    EXPECT_EQ(w.serverAddress(), QHostAddress(QHostAddress::LocalHost));
    // The connection itself succeeds, because the system accepts it for the listening port; the
    // window then hangs up. Waiting for the unconnected state makes sure each attempt was handled
    // before the next begins.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTcpSocket stranger;
        stranger.connectToHost(QHostAddress::LocalHost, w.serverPort());
        QIRO_WAIT_TRUE(stranger.state() == QAbstractSocket::UnconnectedState, 5000);
    }
    EXPECT_FALSE(w.btn_card->isEnabled());
    const QString log = w.mlog->toPlainText();
    // Of the three refusals the first is written out and the other two are only counted; their
    // number follows later in one summary line, which is why the last check waits.
    EXPECT_EQ(log.count(QStringLiteral("Refused connection from 127.0.0.1")), 1) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("online"))) << log.toStdString();
    QIRO_WAIT_TRUE(w.mlog->toPlainText().contains(QStringLiteral("2 further input(s) from the terminal ignored")), 5000);
}

TEST_F(CardTerminalTest, AFloodOfStrayBytesIsLoggedOnce)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    FakeTerminal terminal;
    // Held by pointer so that the test can destroy the window before it reads the traffic file.
    auto w = std::make_unique<Tgpepos_frm>(true);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->btn_connectClick();
    ASSERT_TRUE(connectTerminal(w.get(), terminal));
    const QString logFile = w->logFilePath();
    // The traffic file is shared by every window of the user: only what this case adds counts.
    const qint64 before = QFileInfo(logFile).size();
    // The first of the 300 bytes is logged in full and the remaining 299 go into one summary line,
    // so a chattering line cannot fill the log.
    terminal.send(QByteArray(300, 'x'));
    QIRO_WAIT_TRUE(w->mlog->toPlainText().contains(QStringLiteral("299 further input(s) from the terminal ignored")), 5000);
    EXPECT_EQ(w->mlog->toPlainText().count(QStringLiteral("else b = ")), 1);
    EXPECT_EQ(w->paidTotal(), Decimal());
    // Closing the window writes out what its log thread still held.
    w.reset();
    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << logFile.toStdString();
    ASSERT_TRUE(file.seek(before));
    const QString added = QString::fromUtf8(file.readAll());
    EXPECT_EQ(added.count(QStringLiteral("else b = ")), 1) << added.toStdString();
    EXPECT_EQ(added.count(QStringLiteral("299 further input(s)")), 1) << added.toStdString();
}

TEST_F(CardTerminalTest, OpeningTheWindowMakesNoFolderItsFirstTrafficDoes)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("bplus"));
    // The folder may be left from another case; removing it first makes its absence below
    // meaningful.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    FakeTerminal terminal;
    auto w = std::make_unique<Tgpepos_frm>(true);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Asking for the path is allowed to name a file that does not exist yet, and must not create
    // the folder either.
    EXPECT_EQ(QFileInfo(w->logFilePath()).absolutePath(), folder);
    EXPECT_FALSE(QFileInfo::exists(folder));
    w->btn_connectClick();
    ASSERT_TRUE(connectTerminal(w.get(), terminal));
    terminal.send(QByteArray(3, 'x'));
    QIRO_WAIT_TRUE(w->mlog->toPlainText().contains(QStringLiteral("further input(s) from the terminal ignored")), 5000);
    // Taken before the reset, since the window can no longer be asked afterwards.
    const QString logFile = w->logFilePath();
    w.reset();
    EXPECT_TRUE(QFileInfo(logFile).isFile()) << logFile.toStdString();
}

TEST_F(CardTerminalTest, AFloodOfAcknowledgementsIsLoggedOnceIntoAFileOfItsOwner)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    FakeTerminal terminal;
    auto w = std::make_unique<Tgpepos_frm>(true);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->btn_connectClick();
    ASSERT_TRUE(connectTerminal(w.get(), terminal));
    const QString logFile = w->logFilePath();
    const qint64 before = QFileInfo(logFile).size();
    // The fake terminal sends no ACK while connecting, so the single "Received <ACK>" line in the
    // file can only come from this flood: one logged and 19999 counted.
    terminal.send(QByteArray(20000, inv::bplus::ACK));
    QIRO_WAIT_TRUE(
        w->mlog->toPlainText().contains(QStringLiteral("19999 further input(s) from the terminal ignored")),
        5000);
    w.reset();
    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << logFile.toStdString();
    ASSERT_TRUE(file.seek(before));
    const QString added = QString::fromUtf8(file.readAll());
    EXPECT_EQ(added.count(QStringLiteral("Received <ACK>")), 1) << added.left(400).toStdString();
    EXPECT_EQ(added.count(QStringLiteral("19999 further input(s)")), 1) << added.left(400).toStdString();
    // Masks out the owner's bits; what remains must be empty, so neither the group nor others may
    // read or write the traffic file.
    EXPECT_EQ(QFileInfo(logFile).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(CardTerminalTest, ThePaymentIsRefusedWithoutAmountOrWithARefundsCashback)
{
    // With cashback limited to 100 up to 3000, the amounts 5000 and 50 tried below fall just on
    // either side of what is allowed.
    serverSql(QStringLiteral("UPDATE system_params SET num_value = 100 WHERE code = 'payment_card_cashback_min'"));
    serverSql(QStringLiteral("UPDATE system_params SET num_value = 3000 WHERE code = 'payment_card_cashback_max'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    FakeTerminal terminal;
    bool connected = false;
    int framesSent = -1;
    double cashbackAfterRefund = -1;
    OnModal<Tgpepos_frm> window([&](Tgpepos_frm *w) {
        // The console starts its server by hand.
        QTest::mouseClick(w->btn_connect, Qt::LeftButton);
        connected = connectTerminal(w, terminal);
        if (!connected)
            return w->reject();
        w->dbc_currency->setCurrentIndex(w->dbc_currency->findText(QStringLiteral("CZK")));
        const struct
        {
            // One row for each refusal: no amount, a refund with cashback, cashback above the
            // upper limit, cashback below the lower limit.
            double amount, cashback;
        } refused[] = {{0, 0}, {-100, 50}, {200, 5000}, {200, 50}};
        for (const auto &r : refused) {
            w->e_amount->SetValue(r.amount);
            w->e_cashback->SetValue(r.cashback);
            QTest::mouseClick(w->btn_card, Qt::LeftButton);
            // The refund is the only row with a negative amount. Its message says that the
            // cashback field is reset, so the field is read back before the next row overwrites
            // it.
            if (r.amount < 0)
                cashbackAfterRefund = w->e_cashback->Value();
        }
        // One wait after all four clicks is enough: frames queue up in the fake terminal, so a
        // frame from any of them would be found here.
        framesSent = int(terminal.nextFrame(300).size());
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
    });
    // Opened as the menu's "Bank card terminal" does.
    RegisterInvoicingModule();
    TModuleOpeners::Call(nullptr, QStringLiteral("Tgpepos_frm"), {}, QStringLiteral("invoicing"));
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(connected);
    const QString messages = dialogs.messages().join(u'|');
    EXPECT_TRUE(messages.contains(QStringLiteral("Set the amount !"))) << messages.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("With refund is not possible make cashback ! Field reset.")));
    EXPECT_TRUE(messages.contains(QStringLiteral("je větší než max.povolená pro cashback")));
    EXPECT_TRUE(messages.contains(QStringLiteral("je menší než minimální pro cashback")));
    EXPECT_EQ(cashbackAfterRefund, 0.0);
    EXPECT_EQ(framesSent, 0) << "nothing reached the terminal";
}

TEST_F(CardTerminalTest, ACzechInvoiceAtACashRegisterDeskIsPaidByCardOrLeftUnbooked)
{
    serverSql(QStringLiteral("UPDATE system_params SET str_value = 'CZ' WHERE code = 'locality_version'"));
    RegisterInvoicingModule();
    // The printer slot is shared by the whole program. It is replaced by one that only notes the
    // invoice and reports success, and put back at the end, because the replacement refers to a
    // local list.
    const TInvoicingServices::InvoicePrinter savedPrinter = TInvoicingServices::InvoicePrinterSlot();
    QList<int> printed;
    TInvoicingServices::InvoicePrinterSlot() = [&printed](QWidget *, int id, bool) {
        printed << id;
        return true;
    };
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString finalQuestion = GetLangText(2002269, QStringLiteral("Elkészüljön a pénztárbizonylat?"));
    const struct
    {
        bool approve;
        const char *documents;
        double paid;
    } cases[] = {{false, "", 0}, {true, "1:48260:1", 48260}};
    // The order matters: the first run leaves the invoice unpaid, so the second can still pay it.
    // The other way round there would be nothing left to pay. In the expected text 1:48260:1
    // stands for the ptar_id, the document's amount and the number of its items.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.approve ? "approved" : "left");
        printed.clear();
        // Messages pile up over both runs; this position lets the check below look only at those
        // of the current run.
        const qsizetype before = dialogs.messages().size();
        bool connected = false;
        QString sentAmount;
        FakeTerminal terminal;
        OnModal<Tgpepos_frm> terminalWindow([&](Tgpepos_frm *w) {
            connected = connectTerminal(w, terminal);
            if (!connected)
                return w->reject();
            if (!c.approve)
                return QTest::mouseClick(w->btn_close, Qt::LeftButton);
            QTest::mouseClick(w->btn_card, Qt::LeftButton);
            sentAmount = Field(terminal.nextFrame(), u'B');
            // The approval closes the window on its own.
            terminal.reply(QStringLiteral("0000"), {QStringLiteral("T00")});
            QIRO_WAIT_TRUE(w->ProgressBar1->isVisible(), 5000);
        });
        // The cashier leaves once the run printed its invoice; the run itself goes on
        // under the cashier's window, so the answer does not wait inside it.
        QTimer leave;
        OnModal<TpenzszForm> cashier([&](TpenzszForm *w) {
            QObject::connect(&leave, &QTimer::timeout, w, [&printed, &leave, w] {
                // Printing alone is not enough: while another modal window is on top, the
                // cashier's window cannot take the click. The timer is stopped before clicking, so
                // that a nested event loop cannot click a second time.
                if (!printed.isEmpty() && QApplication::activeModalWidget() == w) {
                    leave.stop();
                    QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
                }
            });
            leave.start(20);
        });
        TCashSettlementArgs args;
        args.cashDeskId = 2;
        args.invoiceId = 71001;
        args.autoStart = true;
        // Returns only after the cashier's window has closed, so the whole run, with both windows,
        // happens inside this call.
        PrintInvoiceAndPayCash(nullptr, args);
        ASSERT_TRUE(cashier.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(terminalWindow.answered());
        ASSERT_TRUE(connected);
        // Without a document group_concat gives null, which nvl turns into the empty text expected
        // for the run that was left.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(group_concat(ptar_id || ':' || document_amount || ':' || (select "
                                             "count(*) from cash_doc_cache_item i where i.document_guid = "
                                             "d.document_guid), ';'), '') from cash_doc_cache d where cus_id = 7101 and "
                                             "in_out = 1")),
                  QLatin1String(c.documents))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from penztar_fej_rogz_temp")), QStringLiteral("0"));
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(paid_value, 0) from invoice where inv_id = 71001")).toDouble(), c.paid);
        EXPECT_FALSE(dialogs.messages().mid(before).contains(finalQuestion)) << "the terminal answered for the cashier";
        EXPECT_EQ(printed, QList<int>{71001});
        if (c.approve) {
            // 48260.00 in hundredths.
            EXPECT_EQ(sentAmount, QStringLiteral("4826000"));
        }
    }
    TInvoicingServices::InvoicePrinterSlot() = savedPrinter;
}

TEST_F(CardTerminalTest, TheLibraryRoadPaysThroughTheTerminalLibrarysTags)
{
    // The library road: no TCP port, the library's folder set.
    serverSql(QStringLiteral("UPDATE system_params SET num_value = 0 WHERE code = 'payment_card_bplus_port'"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString library = folder.filePath(QStringLiteral("GpeEcrCommLib.dll"));
    // The simulator is copied under the file name the window looks for in the configured folder;
    // the system loads it by its content, whatever its extension.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/libqiro_simcardterminal.so"), library));
    QFile configuration(folder.filePath(QStringLiteral("EcrCfg.ini")));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write("[ECR]\nport=sim\n");
    configuration.close();
    // The working folder is remembered here and set back after the payments below, so nothing
    // later depends on a temporary folder.
    const QString previousFolder = QDir::currentPath();
    login(QStringLiteral("admin"), QStringLiteral("admin"));

    // Without the library in the folder: told, and no transaction.
    QTemporaryDir empty;
    ASSERT_TRUE(QFile::copy(configuration.fileName(), empty.filePath(QStringLiteral("EcrCfg.ini"))));
    serverSql(QStringLiteral("UPDATE system_params SET str_value = '%1/' WHERE code = 'payment_card_dll_path'").arg(empty.path()));
    // The parameters are cached and this one changes after the login, so without the reload the
    // window would go on using the old folder.
    dm->ReloadSysParamCache();
    OnModal<Tgpepos_frm> missing([](Tgpepos_frm *w) {
        QTest::mouseClick(w->btn_card, Qt::LeftButton);
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
    });
    Decimal paid, cashback;
    bool card = false;
    EXPECT_FALSE(PayInvoiceByCard(QStringLiteral("1"), QStringLiteral("CZK"), paid, Money("10"), card, cashback));
    ASSERT_TRUE(missing.answered());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("není na")));

    serverSql(QStringLiteral("UPDATE system_params SET str_value = '%1/' WHERE code = 'payment_card_dll_path'").arg(folder.path()));
    dm->ReloadSysParamCache();
    // The test loads the very file the window will load, so both share one copy of the library in
    // memory. That is what lets the test set the outcome and read what the window passed in.
    QLibrary sim(library);
    ASSERT_TRUE(sim.load()) << sim.errorString().toStdString();
    const auto reset = reinterpret_cast<void (*)(int)>(sim.resolve("SimCardReset"));
    const auto simLog = reinterpret_cast<const char *(*)()>(sim.resolve("SimCardLog"));
    ASSERT_TRUE(reset && simLog);
    // The argument is the response code the simulator will give: 0 approves, while the 51 used
    // further down declines.
    reset(0);
    QString windowLog, receiptLog, tags;
    Tgpepos_frm::TResultPicture libraryPicture = Tgpepos_frm::rpNone;
    OnModal<Tgpepos_frm> window([&](Tgpepos_frm *w) {
        // The window remembers the configuration last used; this one is the library's.
        w->e_configuration->setText(configuration.fileName());
        w->chk_log->setChecked(true);
        // The answer is queued before the click, because the signature question comes up while the
        // click is still being handled.
        dialogs.answerNext(mrYes); // the signature is right
        QTest::mouseClick(w->btn_card, Qt::LeftButton);
        // No wait is needed on this road: the transaction has finished by the time the click
        // returns, unlike over TCP.
        libraryPicture = w->resultPicture();
        windowLog = w->mlog->toPlainText();
        receiptLog = w->plog->toPlainText();
        // What the library was given, read while the window holds it.
        tags = QString::fromLatin1(simLog());
    });
    // The symbol has 14 digits, but the library is given only the first ten, 1234567890, as the
    // tag check below shows. The amount goes in hundredths here too.
    const bool done =
        PayInvoiceByCard(QStringLiteral("VS 12345678901234"), QStringLiteral("CZK"), paid, Money("1234.56"), card, cashback);
    QDir::setCurrent(previousFolder);
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(done);
    EXPECT_TRUE(card);
    EXPECT_EQ(paid, Money("1234.56"));
    for (const char *tag : {"tree:1", "int:11:3=123456", "int:11:5=203", "str:11:10=1234567890", "run:1:10", "close"})
        EXPECT_TRUE(tags.contains(QLatin1String(tag))) << tag << "\n" << tags.toStdString();
    // A cashback of zero is left out altogether, whereas the TCP frame sends C0.
    EXPECT_FALSE(tags.contains(QStringLiteral("int:11:4="))) << "no cashback";
    EXPECT_TRUE(windowLog.contains(QStringLiteral("GPE ECR DLL ver.:1.2.3.4"))) << windowLog.toStdString();
    EXPECT_TRUE(windowLog.contains(QStringLiteral("RespCode: 0 -> Transaction approved")));
    EXPECT_TRUE(receiptLog.contains(QStringLiteral("RECEIPT 1234")));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Please compare the signature")));
    EXPECT_FALSE(windowLog.contains(QStringLiteral("4111111111111111")));
    EXPECT_FALSE(windowLog.contains(QStringLiteral("\"2512\"")));
    EXPECT_TRUE(windowLog.contains(QStringLiteral("************1111")));
    EXPECT_EQ(libraryPicture, Tgpepos_frm::rpApproved);
    EXPECT_FALSE(receiptLog.contains(QStringLiteral("[Immediate]")));

    // A declined card whose receipt the terminal wants printed at once: the marker stands
    // above the receipt, the declined picture beside the result, and nothing is paid.
    // The window let the library go when it closed: it is taken up again.
    QLibrary again(library);
    ASSERT_TRUE(again.load()) << again.errorString().toStdString();
    const auto resetAgain = reinterpret_cast<void (*)(int)>(again.resolve("SimCardReset"));
    const auto immediate = reinterpret_cast<void (*)(int)>(again.resolve("SimCardImmediate"));
    ASSERT_TRUE(resetAgain && immediate);
    resetAgain(51);
    immediate(1);
    Tgpepos_frm::TResultPicture declinedPicture = Tgpepos_frm::rpNone;
    QString declinedReceipt;
    bool openAfterDecline = false;
    OnModal<Tgpepos_frm> declined([&](Tgpepos_frm *w) {
        w->e_configuration->setText(configuration.fileName());
        dialogs.answerNext(mrYes); // the signature is right
        QTest::mouseClick(w->btn_card, Qt::LeftButton);
        declinedPicture = w->resultPicture();
        declinedReceipt = w->plog->toPlainText();
        openAfterDecline = w->isVisible() && w->btn_card->isEnabled();
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
    });
    // The variables still hold 1234.56 and true from the approved payment, so the last two checks
    // show that a declined one clears both instead of leaving old values for the caller.
    EXPECT_FALSE(PayInvoiceByCard(QStringLiteral("VS 12345678901234"), QStringLiteral("CZK"), paid, Money("99"), card,
                                  cashback));
    QDir::setCurrent(previousFolder);
    ASSERT_TRUE(declined.answered());
    EXPECT_EQ(declinedPicture, Tgpepos_frm::rpDeclined);
    // Compared as a whole text: the marker, a line break and the receipt, with nothing carried
    // over from the earlier window.
    EXPECT_EQ(declinedReceipt, QStringLiteral("---------- [Immediate] ----------\nRECEIPT 1234"));
    EXPECT_TRUE(openAfterDecline);
    EXPECT_FALSE(card);
    EXPECT_EQ(paid, Decimal());
}
