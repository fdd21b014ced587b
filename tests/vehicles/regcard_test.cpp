// The registration-card reader: the service's result names, its reader lists and the
// card's length fields as tables with hostile inputs; the chunked reading against a
// recorded card, with answers cut short or too long; the binding without a library;
// and, over a stand-in card service, a reader object following its card, the window's
// reader monitoring and ReadRegistrationCard with the first of two readers.

#include "../support/chooserfixture.h"
#include "fakepcsc.h"

#include "vehicles/regcard/evrcread.h"
#include "vehicles/regcard/evrcreader.h"
#include "vehicles/regcard/pcscraw.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using choosertest::OnModal;

namespace {

// Lets queued reports arrive until the condition holds or two seconds passed.
bool settle(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tried before the first wait, so one that already holds costs no time. qWait
    // runs the event loop, without which reports queued from the reader threads would not be
    // delivered.
    while (!condition() && timer.elapsed() < 2000)
        QTest::qWait(10);
    // Asked once more after the loop, so a condition met during the last wait still counts. It
    // must therefore be repeatable without side effects.
    return condition();
}

QByteArray atrBytes()
{
    return QByteArray::fromHex("3B8F8001");
}

// Gives a card whose file has a 5-byte first field and a data length written in 2 length bytes;
// with the default length of 1000 evrc::DataSize makes that 1011 bytes.
fakepcsc::Card registrationCard(int length = 1000)
{
    fakepcsc::Card card;
    card.atr = atrBytes();
    card.file = fakepcsc::RegistrationFile(5, length, 2);
    return card;
}

} // namespace

TEST(PcscNames, ResultCodesAreNamedAsTheServiceNamesThem)
{
    // Besides known codes the table holds neighbours just outside the named ranges, such as
    // 0x8010002F, 0x80100064 and 0x8010006F, which must give the unknown name. The space at the
    // end of "SCARD_E_NOT_READY " belongs to the expected text.
    const std::pair<quint32, const char *> cases[] = {
        {0, "SCARD_S_SUCCESS"},
        {0x80100001, "SCARD_F_INTERNAL_ERROR"},
        {0x80100002, "SCARD_E_CANCELLED"},
        {0x8010000C, "SCARD_E_NO_SMARTCARD"},
        {0x80100010, "SCARD_E_NOT_READY "},
        {0x8010002E, "SCARD_E_NO_READERS_AVAILABLE"},
        {0x8010002F, "SCARD_??"},
        {0x80100064, "SCARD_??"},
        {0x80100065, "SCARD_W_UNSUPPORTED_CARD"},
        {0x80100069, "SCARD_W_REMOVED_CARD"},
        {0x8010006E, "SCARD_W_CANCELLED_BY_USER"},
        {0x8010006F, "SCARD_??"},
        {87, "SCARD_??"},
    };
    for (const auto &[code, name] : cases)
        EXPECT_EQ(TPCSCRaw::ErrorName(code), QLatin1String(name)) << std::hex << code;
}

TEST(PcscNames, TheReaderListIsSplitOnlyWhenProperlyEnded)
{
    // Longer than the 255 characters a single name may keep: the last row expects it cut to that
    // length, not refused.
    const QByteArray longName(300, 'x');
    struct Case
    {
        // Buffers with zeros inside need their length given, since a C string would end at the
        // first one. "Reader A\0Reader B\0\0" is 8 + 1 + 8 + 1 + 1 = 19 bytes; with 9 bytes,
        // "Reader A\0" lacks the closing empty name and is refused.
        const char *name;
        QByteArray buffer;
        int result;
        QStringList names;
    } cases[] = {
        {"nothing", QByteArray(), 0, {}},
        {"one zero", QByteArray(1, '\0'), 0, {}},
        {"one letter", QByteArray("A"), -1, {}},
        {"empty list", QByteArray(2, '\0'), 0, {}},
        {"two readers", QByteArray("Reader A\0Reader B\0\0", 19), 0,
         {QStringLiteral("Reader A"), QStringLiteral("Reader B")}},
        {"not ended by an empty name", QByteArray("Reader A\0", 9), -1, {}},
        {"no terminator", QByteArray("Reader A"), -1, {}},
        {"a name longer than the service allows", longName + QByteArray(2, '\0'), 0,
         {QString(255, u'x')}},
    };
    for (const Case &c : cases) {
        // The leftover entry shows that a successful split replaces the list instead of adding to
        // it, also when the result is empty.
        QStringList names{QStringLiteral("stale")};
        // A default QByteArray is null, so the first row passes a null pointer with length 0; the
        // split must cope with that pair.
        const int result = SplitMultiString(c.buffer.isNull() ? nullptr : c.buffer.constData(), c.buffer.size(), names);
        EXPECT_EQ(result, c.result) << c.name;
        // The names are compared only after success; for -1 the table makes no promise about the
        // list's content.
        if (result == 0) {
            EXPECT_EQ(names, c.names) << c.name;
        }
    }
}

TEST(EvrcDataSize, TheHeadersLengthFieldsAreCheckedAgainstHeaderAndImage)
{
    // Pads a hand-written beginning with zeros to the 32 bytes of a header, so that such rows fail
    // for their fields and not for being too short.
    const auto header = [](const QByteArray &start) { return (start + QByteArray(32, '\0')).left(32); };
    struct Case
    {
        // Offsets count from the start of the 32-byte header. With 78 1D the first field covers
        // bytes 2 to 30, so the next length would stand at offset 32, outside. With 78 1C the byte
        // 0x82 lands on offset 31, and the two length bytes it announces would follow at 32 and
        // 33.
        const char *name;
        QByteArray header;
        // The size is that of the whole file or -1. The limit is 65000: a data length of 64989
        // plus 11 bytes in front just reaches it, and 64990 is one too many.
        int size;
    } cases[] = {
        {"two-byte length of 1,000 after 5 bytes", fakepcsc::RegistrationFile(5, 1000, 2).left(32), 1011},
        {"short form", fakepcsc::RegistrationFile(2, 0x40, 0).left(32), 0x40 + 5 + 2},
        {"one length byte", fakepcsc::RegistrationFile(2, 0xC8, 1).left(32), 0xC8 + 6 + 2},
        {"largest image", fakepcsc::RegistrationFile(5, 64989, 2).left(32), 65000},
        {"one byte too many for the image", fakepcsc::RegistrationFile(5, 64990, 2).left(32), -1},
        {"three length bytes beyond the image", fakepcsc::RegistrationFile(5, 0x10000, 3).left(32), -1},
        {"not a registration file", header(QByteArray::fromHex("6F05")), -1},
        {"header cut short", fakepcsc::RegistrationFile(5, 1000, 2).left(20), -1},
        {"second length outside the header", header(QByteArray::fromHex("781D")), -1},
        {"length bytes reaching past the header", header(QByteArray::fromHex("781C") + QByteArray(29, 'a') + "\x82"),
         -1},
        {"no length bytes", header(QByteArray::fromHex("7802414271") + QByteArray(1, char(0x80))), -1},
        {"four length bytes", header(QByteArray::fromHex("7802414271") + QByteArray(1, char(0x84))), -1},
        {"127 length bytes", header(QByteArray::fromHex("7802414271") + QByteArray(1, char(0xFF))), -1},
    };
    for (const Case &c : cases) {
        QString why;
        EXPECT_EQ(evrc::DataSize(c.header, &why), c.size) << c.name;
        // A reason must be given exactly when the size is refused, because it is what the user
        // gets to read in the log.
        EXPECT_EQ(why.isEmpty(), c.size >= 0) << c.name << ": " << why.toStdString();
    }
}

TEST(EvrcRead, TheFileIsReadInChunksAndBadAnswersGiveNothing)
{
    const QByteArray file = fakepcsc::RegistrationFile(5, 1000, 2);
    // A card answering from the file; change alters the answer to the nth READ BINARY.
    const auto card = [&](QList<QByteArray> &sent, int nth, const std::function<void(QByteArray &)> &change) {
        // nth and change are copied, since they are parameters that end with the outer call. The
        // command list and the file are captured by reference and must outlive the returned
        // function.
        return [&, nth, change](const QByteArray &command, QByteArray &response) {
            sent << command;
            // 90 00 is the card's status for success. It is the whole answer to a select command
            // and follows the data of a read.
            response = QByteArray::fromHex("9000");
            if (command.startsWith(QByteArray::fromHex("00B0"))) {
                // Bytes 2 and 3 of a read command are the offset, high byte first, and byte 4 is
                // the length: 00B003C020 asks for 32 bytes from 0x03C0 = 960.
                const int offset = (uchar(command.at(2)) << 8) | uchar(command.at(3));
                response = file.mid(offset, uchar(command.at(4))) + response;
                // Counts the reads including the current one, which is already in the list. With
                // nth 0 no read matches, so the card answers correctly throughout.
                int reads = 0;
                for (const QByteArray &c : std::as_const(sent))
                    reads += c.startsWith(QByteArray::fromHex("00B0"));
                if (reads == nth && change)
                    change(response);
                // No change for the chosen read stands for a failed service call, as opposed to a
                // bad answer from the card.
                if (reads == nth && !change)
                    return false;
            }
            return true;
        };
    };
    QList<QByteArray> sent;
    QString why;
    const QByteArray image = evrc::ReadImage(card(sent, 0, {}), &why);
    // One byte more than the 1011 of the file: the image ends with the first status byte, 0x90, of
    // the last answer. ReadRegistrationCard's text has the same extra byte, so the size must be
    // kept as it is.
    ASSERT_EQ(image.size(), 1012) << why.toStdString();
    EXPECT_EQ(evrc::HexText(image).size(), 2024);
    EXPECT_EQ(image.left(1011), file.left(1011));
    EXPECT_EQ(uchar(image.back()), 0x90);
    // Two selects and the header read, then 32 chunks: 31 of 32 bytes make 992, and the last one
    // fetches the remaining 19 (0x13).
    ASSERT_EQ(sent.size(), 3 + 32);
    EXPECT_EQ(sent.at(0), QByteArray::fromHex("00A404000BA0000004564556522D3031"));
    EXPECT_EQ(sent.at(1), QByteArray::fromHex("00A4020402D001"));
    EXPECT_EQ(sent.at(2), QByteArray::fromHex("00B0000020"));
    // The first chunk reads the header's bytes again from offset 0, so the image is built from the
    // chunks alone.
    EXPECT_EQ(sent.at(3), QByteArray::fromHex("00B0000020"));
    EXPECT_EQ(sent.at(33), QByteArray::fromHex("00B003C020"));
    EXPECT_EQ(sent.last(), QByteArray::fromHex("00B003E013"));

    struct Case
    {
        const char *name;
        // Counts reads, not commands: 1 is the header, 2 the first chunk and 33 the last.
        int nth;
        std::function<void(QByteArray &)> change;
    } bad[] = {
        {"header answer cut short", 1, [](QByteArray &r) { r.remove(10, 1); }},
        {"header refused by the card", 1, [](QByteArray &r) { r = QByteArray::fromHex("6B00"); }},
        {"chunk answer cut short", 7, [](QByteArray &r) { r.remove(0, 1); }},
        {"chunk answer too long", 7, [](QByteArray &r) { r.prepend('x'); }},
        {"last chunk too long", 33, [](QByteArray &r) { r.append("xx"); }},
        {"service call failed", 5, {}},
    };
    for (const Case &c : bad) {
        QList<QByteArray> commands;
        QString reason;
        EXPECT_TRUE(evrc::ReadImage(card(commands, c.nth, c.change), &reason).isEmpty()) << c.name;
        // The two selects plus nth reads is the most that may have been sent; one more command
        // would mean that the bad answer was not noticed at once.
        EXPECT_LE(commands.size(), 2 + c.nth) << c.name << ": reading went on after the bad answer";
    }
}

TEST(PcscBinding, WithoutTheLibraryEveryCallFailsWithoutCalling)
{
    TPCSCRaw missing;
    // 1 means that the library could not be loaded.
    EXPECT_EQ(missing.Initialise(QStringLiteral("libqiro-no-such-card-service.so.1")), 1);
    TPCSCRaw incomplete;
    // 2 means that the library was loaded but lacks the card functions; the C library serves as
    // one that is certain to be there.
    EXPECT_EQ(incomplete.Initialise(QStringLiteral("libc.so.6")), 2);
    for (TPCSCRaw *binding : {&missing, &incomplete}) {
        EXPECT_FALSE(binding->Initialised());
        pcsc::SCARDCONTEXT context = 0;
        pcsc::DWORD length = 0, protocol = 0;
        pcsc::SCARDHANDLE card = 0;
        unsigned char buffer[4];
        // The cast reduces the result to the 32 bits of the service's codes, so codes with the top
        // bit set compare equal.
        EXPECT_EQ(quint32(binding->EstablishContext(pcsc::SCOPE_SYSTEM, context)), pcsc::F_INTERNAL_ERROR);
        EXPECT_EQ(quint32(binding->ListReaders(1, nullptr, nullptr, length)), pcsc::F_INTERNAL_ERROR);
        EXPECT_EQ(quint32(binding->Connect(1, "r", 2, 3, card, protocol)), pcsc::F_INTERNAL_ERROR);
        EXPECT_EQ(quint32(binding->Transmit(1, nullptr, buffer, 1, nullptr, buffer, length)), pcsc::F_INTERNAL_ERROR);
        // Nothing was bound, so there is nothing to let go and Finalise says so; after a
        // successful Initialise it returns true once and leaves the object unbound.
        EXPECT_FALSE(binding->Finalise());
    }
    fakepcsc::Service service;
    TPCSCRaw bound;
    EXPECT_EQ(bound.Initialise(), 0);
    EXPECT_TRUE(bound.Finalise());
    EXPECT_FALSE(bound.Initialised());
}

TEST(PcscReaderObject, FollowsItsCardAndNeedsANewConnectAfterReinsertion)
{
    // Declared first so that it is destroyed last, after the binding and the reader that call into
    // it.
    fakepcsc::Service service;
    service.PlugReader(QStringLiteral("Reader A"));
    TPCSCRaw binding;
    ASSERT_EQ(binding.Initialise(), 0);
    pcsc::SCARDCONTEXT context = 0;
    ASSERT_EQ(binding.EstablishContext(pcsc::SCOPE_SYSTEM, context), 0);
    {
        // Lives in a block of its own because its destructor has to end the card-state thread
        // before the open contexts are counted below.
        TReaderObject reader(QStringLiteral("Reader A"), &binding);
        QList<TCardState> seen;
        reader.OnStateChange = [&](TReaderObject *r) { seen << r->CardState(); };
        // The state arrives from the monitoring thread, so each change of the card is waited for
        // and not read straight after the call that caused it.
        ASSERT_TRUE(settle([&] { return reader.CardState() == csNoCard; }));

        service.InsertCard(QStringLiteral("Reader A"), registrationCard());
        ASSERT_TRUE(settle([&] { return reader.CardState() == csAvailable; }));
        EXPECT_EQ(reader.Atr(), QStringLiteral("3B 8F 80 01 "));
        EXPECT_EQ(reader.Connect(context, pcsc::SHARE_SHARED), 0);
        EXPECT_EQ(reader.ActiveProtocol(), pcsc::PROTOCOL_T1);
        // Kept to tell a repeated Connect, which leaves the handle alone, from the one after
        // reinsertion, which has to give a new one.
        const pcsc::SCARDHANDLE first = reader.CardHandle();
        EXPECT_EQ(reader.Connect(context, pcsc::SHARE_SHARED), 0); // already connected: nothing happens
        EXPECT_EQ(reader.CardHandle(), first);
        ASSERT_TRUE(settle([&] { return reader.CardState() == csShared; }));

        service.RemoveCard(QStringLiteral("Reader A"));
        ASSERT_TRUE(settle([&] { return reader.CardState() == csNoCard; }));
        // The reader drops its connection by itself when the card goes. Putting a card back makes
        // it available but does not connect it.
        EXPECT_FALSE(reader.Connected());
        service.InsertCard(QStringLiteral("Reader A"), registrationCard());
        ASSERT_TRUE(settle([&] { return reader.CardState() == csAvailable; }));
        unsigned char response[evrc::kResponseBufferSize];
        // Works both ways: the room in the buffer before the call and the bytes received after it.
        // It is therefore set again before each Transmit.
        pcsc::DWORD length = sizeof response;
        const QByteArray select = evrc::SelectApplicationCommand();
        // Without a connection there is no active protocol, and the same code is returned as for
        // an unusable one.
        EXPECT_EQ(reader.Transmit(reinterpret_cast<const unsigned char *>(select.constData()), pcsc::DWORD(select.size()),
                                  response, length),
                  pcsc::kWrongProtocol);
        ASSERT_EQ(reader.Connect(context, pcsc::SHARE_SHARED), 0);
        EXPECT_NE(reader.CardHandle(), first);
        length = sizeof response;
        EXPECT_EQ(reader.Transmit(reinterpret_cast<const unsigned char *>(select.constData()), pcsc::DWORD(select.size()),
                                  response, length),
                  0);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(response), int(length)), QByteArray::fromHex("9000"));
        EXPECT_EQ(reader.Disconnect(), 0);
        EXPECT_EQ(reader.Disconnect(), 0); // not connected any more
        EXPECT_EQ(service.Connections(), 0);
        // Reports may lag behind CardState(), so the test waits for the fifth before comparing.
        // Later ones are cut off by mid().
        ASSERT_TRUE(settle([&] { return seen.size() >= 5; }));
        EXPECT_EQ(seen.mid(0, 5), (QList<TCardState>{csNoCard, csAvailable, csShared, csNoCard, csAvailable}));

        // A card speaking only the raw protocol is connected but never sent to.
        service.RemoveCard(QStringLiteral("Reader A"));
        fakepcsc::Card raw = registrationCard();
        raw.protocol = pcsc::PROTOCOL_RAW;
        service.InsertCard(QStringLiteral("Reader A"), raw);
        ASSERT_TRUE(settle([&] { return reader.CardState() == csAvailable && seen.last() == csAvailable; }));
        ASSERT_EQ(reader.Connect(context, pcsc::SHARE_SHARED), 0);
        EXPECT_EQ(reader.ActiveProtocol(), pcsc::PROTOCOL_RAW);
        // The error code alone would not show that the card was left alone; the unchanged number
        // of commands does.
        const int sentBefore = int(service.Commands().size());
        length = sizeof response;
        EXPECT_EQ(reader.Transmit(reinterpret_cast<const unsigned char *>(select.constData()), pcsc::DWORD(select.size()),
                                  response, length),
                  pcsc::kWrongProtocol);
        EXPECT_EQ(service.Commands().size(), sentBefore);
        reader.Disconnect();
    }
    // The card-state thread ended and gave back its own context.
    EXPECT_EQ(service.OpenContexts(), 1);
    // The one context still open is the test's own, which the reader used for Connect but does not
    // own.
    EXPECT_EQ(binding.ReleaseContext(context), 0);
}

TEST(EvrcReaderWindow, FollowsReadersAndCardsAndEndsItsThreads)
{
    fakepcsc::Service service;
    service.PlugReader(QStringLiteral("Reader A"));
    {
        TevrcReaderForm form;
        const auto log = [&] { return form.Log->toPlainText(); };
        // No waiting here: a reader present at the start must be listed once the constructor is
        // done. Later changes arrive through the monitoring and need settle.
        ASSERT_EQ(form.ReaderListBox->count(), 1);
        EXPECT_TRUE(log().contains(QStringLiteral("Winscard.dll successfully loaded.")));
        EXPECT_TRUE(log().contains(QStringLiteral("New reader found: Reader A")));
        service.PlugReader(QStringLiteral("Reader B"));
        ASSERT_TRUE(settle([&] { return form.ReaderListBox->count() == 2; })) << log().toStdString();
        EXPECT_TRUE(log().contains(QStringLiteral("New reader found: Reader B")));
        // A second reader must not move the selection away from the one in use.
        EXPECT_EQ(form.ReaderListBox->currentRow(), 0);
        service.InsertCard(QStringLiteral("Reader B"), registrationCard());
        ASSERT_TRUE(settle([&] { return log().contains(QStringLiteral("Card State changed in Reader B available")); }))
            << log().toStdString();
        service.UnplugReader(QStringLiteral("Reader A"));
        ASSERT_TRUE(settle([&] { return form.ReaderListBox->count() == 1; }));
        EXPECT_TRUE(log().contains(QStringLiteral("Reader removed: Reader A")));
        // Removing the selected reader passes the selection on to the one that is left.
        EXPECT_EQ(form.SelectedReader()->ReaderName(), QStringLiteral("Reader B"));
        form.show();
        form.ReaderListBox->viewport()->repaint(); // the entries draw their card states
    }
    // Destroying the form must end its threads and release their contexts, also those for the
    // reader that was unplugged.
    EXPECT_EQ(service.OpenContexts(), 0);
}

TEST(EvrcReaderWindow, ReadsTheFirstReadersCardWithoutShowingItself)
{
    fakepcsc::Service service;
    service.PlugReader(QStringLiteral("Reader A"));
    service.PlugReader(QStringLiteral("Reader B"));
    // A different length makes the two cards' texts differ, so reading the wrong reader would be
    // noticed.
    fakepcsc::Card other = registrationCard(40);
    service.InsertCard(QStringLiteral("Reader A"), registrationCard());
    service.InsertCard(QStringLiteral("Reader B"), other);
    // Armed only to catch an unwanted window: a successful read must return its text without
    // showing one.
    OnModal<TevrcReaderForm> shown([](TevrcReaderForm *w) { w->reject(); }, 500);
    const QString text = ReadRegistrationCard();
    EXPECT_FALSE(shown.answered());
    const QByteArray file = fakepcsc::RegistrationFile(5, 1000, 2);
    // The expected text includes the status byte 90 after the 1011 bytes of the file, in
    // hexadecimal.
    EXPECT_EQ(text, evrc::HexText(file.left(1011) + QByteArray::fromHex("90")));
    EXPECT_EQ(service.Connections(), 0);
    EXPECT_EQ(service.OpenContexts(), 0);
}

TEST(EvrcReaderWindow, AFailedReadShowsTheLogOfTheFailingStep)
{
    struct Case
    {
        const char *name;
        // Runs after Reader A is plugged in, so a row can insert a card, unplug the reader or make
        // the service fail before the read starts.
        std::function<void(fakepcsc::Service &)> arrange;
        const char *logged;
    } cases[] = {
        {"no card", [](fakepcsc::Service &) {},
         "SCardConnect failed with error code 8010000C (SCARD_E_NO_SMARTCARD)."},
        {"no readers",
         [](fakepcsc::Service &s) { s.UnplugReader(QStringLiteral("Reader A")); },
         "SCardListReaders failed with error code 8010002E (SCARD_E_NO_READERS_AVAILABLE)."},
        {"no service", [](fakepcsc::Service &s) { s.EstablishError = 0x8010001D; },
         "SCardEstablishContext failed with error code 8010001D (SCARD_E_NO_SERVICE)."},
        {"a card of another kind",
         [](fakepcsc::Service &s) {
             fakepcsc::Card card = registrationCard();
             // Such a card answers with the two status bytes only, where the read expects 32 bytes
             // of data and 2 of status, hence "2 bytes instead of 34".
             card.foreign = true;
             s.InsertCard(QStringLiteral("Reader A"), card);
         },
         "The card answered 2 bytes instead of 34."},
        {"truncated chunk",
         [](fakepcsc::Service &s) {
             s.InsertCard(QStringLiteral("Reader A"), registrationCard());
             s.Tamper = [](const QByteArray &c, QByteArray &a) {
                 // Hits only the chunk at offset 0x20, after the header was read correctly.
                 // Dropping 3 of its 34 bytes gives the 31 in the message.
                 if (c == QByteArray::fromHex("00B0002020"))
                     a.remove(0, 3);
             };
         },
         "The card answered 31 bytes instead of 34."},
        {"oversized answer",
         [](fakepcsc::Service &s) {
             s.InsertCard(QStringLiteral("Reader A"), registrationCard());
             // The service claims a longer answer than the response buffer holds. The claimed
             // length has to be refused before it is used to take bytes out of the buffer.
             s.ReportedLength = 4096;
         },
         "Card response of 4096 bytes does not fit the buffer."},
        {"more data than the image holds",
         [](fakepcsc::Service &s) { s.InsertCard(QStringLiteral("Reader A"), registrationCard(64990)); },
         "The card announces more data (65002 bytes) than can be read."},
    };
    for (const Case &c : cases) {
        // A fresh service for each row, so that no card, error setting or count carries over to
        // the next.
        fakepcsc::Service service;
        service.PlugReader(QStringLiteral("Reader A"));
        c.arrange(service);
        QString log;
        OnModal<TevrcReaderForm> shown([&](TevrcReaderForm *w) {
            // Read while the window is open: on failure ReadRegistrationCard shows it and returns
            // only after it is closed.
            log = w->Log->toPlainText();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
        });
        EXPECT_TRUE(ReadRegistrationCard().isEmpty()) << c.name;
        EXPECT_TRUE(shown.answered()) << c.name;
        EXPECT_TRUE(log.contains(QLatin1String(c.logged))) << c.name << ":\n" << log.toStdString();
        // A failure at any of these steps must still give back the card and the context, or the
        // next read would start with them held.
        EXPECT_EQ(service.Connections(), 0) << c.name;
        EXPECT_EQ(service.OpenContexts(), 0) << c.name;
    }
}
