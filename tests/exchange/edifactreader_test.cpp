// The EDIFACT reader on files written by the test: segments with released service
// characters, line breaks, a UNA line, the last segment without terminator, the index
// errors' texts, FindMessage, SkipToUNA and the numbers of a component.

#include "exchange/core/edifactreader.h"

#include "../support/formatscope.h"
#include "base/inifile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace qiro::exchange;

// The reader works on a path, so every input is first written to a real file in a directory of the
// test's own. QTemporaryDir removes that directory when the fixture is destroyed.
class EdifactReaderTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &content)
    {
        // The counter gives each call a new file name, so a test can write several inputs without
        // overwriting one that a reader still has open.
        const QString path = dir.filePath(QStringLiteral("f%1.edi").arg(++count));
        QFile file(path);
        // EXPECT and not ASSERT, because googletest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes may still be buffered here; the QFile closes when it goes out of scope, so
        // they are on disk before the caller's reader opens the path.
        file.write(content);
        return path;
    }
    // Every segment's text up to the end of the file.
    QList<QByteArray> segments(const QByteArray &content)
    {
        TEFFile reader(write(content));
        QList<QByteArray> texts;
        // Only a null result ends the loop. A segment with empty text still counts and is added,
        // which the case with a line break after the last terminator depends on.
        while (auto segment = reader.NextSegment())
            texts.append(segment->Text());
        return texts;
    }

    QTemporaryDir dir;
    int count = 0;
};

TEST_F(EdifactReaderTest, SegmentsOfAFile)
{
    struct Case
    {
        const char *name;
        QByteArray content;
        QList<QByteArray> texts;
    };
    const Case cases[] = {
        {"one per line", "UNB+A'\r\nUNH+1'\r\nUNZ+1'", {"UNB+A", "UNH+1", "UNZ+1"}},
        {"all on one line", "UNB+A'UNH+1'UNZ+1'", {"UNB+A", "UNH+1", "UNZ+1"}},
        {"line break inside a segment", "UNB+\r\nA'UNH\n+1'", {"UNB+A", "UNH+1"}},
        {"released terminator stays", "FTX+a?'b'X'", {"FTX+a?'b", "X"}},
        {"released release before the terminator", "FTX+a?" "?'X'", {"FTX+a??", "X"}},
        {"UNA line read as a segment", "UNA:+.? '\nUNB+UNOC:3'", {"UNA:+.? ", "UNB+UNOC:3"}},
        {"other separators announced stay unused", "UNA*|.# '\nUNB|X*Y'", {"UNA*|.# ", "UNB|X*Y"}},
        {"last segment without terminator", "UNB+A'UNZ+1", {"UNB+A", "UNZ+1"}},
        {"terminator then line break", "UNB+A'\r\n", {"UNB+A", ""}},
        {"blank before a tag stays", "UNB+A'\n UNH+1'", {"UNB+A", " UNH+1"}},
        {"byte 1A reads as >", "FTX+a\x1A" "b'", {"FTX+a>b"}},
        {"a UTF-8 byte-order mark is skipped", "\xEF\xBB\xBFUNA:+.? '\nUNB+X'", {"UNA:+.? ", "UNB+X"}},
        {"a byte-order mark later is text", "UNB+A'\xEF\xBB\xBFUNH+1'", {"UNB+A", "\xEF\xBB\xBFUNH+1"}},
        {"empty file", "", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(segments(c.content), c.texts) << c.name;
}

TEST_F(EdifactReaderTest, SegmentsLongerThanABlock)
{
    // Segments that cross the 1024-byte blocks, a release at a block's last byte.
    QByteArray content;
    QList<QByteArray> expected;
    // The run of x grows from 0 to 16 and starts over, so segment ends drift against the block
    // borders instead of meeting them at one fixed offset. The shortest text, for i = 0, is 9
    // bytes, or 12 with terminator and line break.
    for (int i = 0; i < 300; ++i) {
        const QByteArray text = "LIN+" + QByteArray::number(i) + "+" + QByteArray(i % 17, 'x') + "?'y";
        content += text + "'\r\n";
        expected.append(text);
    }
    TEFFile reader(write(content));
    QList<QByteArray> texts;
    while (auto segment = reader.NextSegment()) {
        texts.append(segment->Text());
        // Position() tells how far the file has been read in blocks, not where the segment ended:
        // after the first 12 bytes it must already stand on a multiple of 1024. Only the last,
        // shorter block leaves it at the file size.
        EXPECT_TRUE(reader.Position() % 1024 == 0 || reader.Position() == reader.Size());
    }
    expected.append(QByteArray()); // the final line break
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(reader.Position(), reader.Size());
}

TEST_F(EdifactReaderTest, ElementsAndComponents)
{
    struct Case
    {
        const char *name;
        QByteArray segment;
        QList<QList<QByteArray>> elements; // components of each element
    };
    const Case cases[] = {
        {"message header", "UNH+1+INVOIC:D:96A:UN", {{"UNH"}, {"1"}, {"INVOIC", "D", "96A", "UN"}}},
        {"released service characters", "FTX+a?+b?:c?'d??e", {{"FTX"}, {"a+b:c'd?e"}}},
        {"released release before a separator", "FTX+a??+b??:c", {{"FTX"}, {"a?"}, {"b?", "c"}}},
        {"two separators give an empty element", "NAD++X", {{"NAD"}, {""}, {"X"}}},
        {"trailing separator gives no empty element", "NAD+A+B+", {{"NAD"}, {"A"}, {"B"}}},
        {"trailing component separator", "DTM+137:20240105:", {{"DTM"}, {"137", "20240105"}}},
        {"empty components between", "C+::x", {{"C"}, {"", "", "x"}}},
        {"empty segment", "", {{""}}},
    };
    for (const Case &c : cases) {
        // The terminator is added here, so the case for the empty segment writes a file holding
        // just one quote.
        const QString path = write(c.segment + "'");
        TEFFile reader(path);
        const auto segment = reader.NextSegment();
        // A null segment must stop the test here, because the next line dereferences it.
        ASSERT_TRUE(segment) << c.name;
        // The counts are asserted before the loops, as an index past the end would throw instead
        // of reporting a difference.
        ASSERT_EQ(segment->ElementCount(), c.elements.size()) << c.name;
        for (int e = 0; e < c.elements.size(); ++e) {
            const TEFField &element = segment->Element(e);
            ASSERT_EQ(element.ComponentCount(), c.elements[e].size()) << c.name << " element " << e;
            for (int k = 0; k < c.elements[e].size(); ++k)
                EXPECT_EQ(element.Component(k).Text(), c.elements[e][k]) << c.name << " " << e << ":" << k;
        }
    }
}

TEST_F(EdifactReaderTest, ElementTextsKeepTheirReleases)
{
    // The released + does not split, so the elements are FTX, "a?+b?:c" and "d".
    TEFFile reader(write("FTX+a?+b?:c+d'"));
    const auto segment = reader.NextSegment();
    EXPECT_EQ(segment->Tag(), "FTX");
    // Unlike a component's text, the element's text is the raw one, with its question marks still
    // in it.
    EXPECT_EQ(segment->Element(1).Text(), "a?+b?:c");
    EXPECT_EQ(segment->Element(2).Value(), QStringLiteral("d"));
}

TEST_F(EdifactReaderTest, IndexErrorsNameTheSegmentAndTheBlock)
{
    const QByteArray content = "UNH+1+INVOIC:D:96A:UN'";
    TEFFile reader(write(content));
    const auto segment = reader.NextSegment();
    // The tag is element 0, so the message type is element 2, and its fourth component is the
    // highest valid index, 3.
    EXPECT_EQ(segment->Element(2).Component(3).Value(), QStringLiteral("UN"));
    // A try block rather than EXPECT_THROW, because the whole message is compared.
    try {
        segment->Element(5);
        FAIL() << "no error for element 5";
    } catch (const EEdifactError &e) {
        // The list of known fields shows just the first component of each element, so element 2
        // appears as INVOIC, while the segment and the buffer are given in full.
        EXPECT_EQ(e.Message(), QStringLiteral("Segment: UNH+1+INVOIC:D:96A:UN\rIndex: 5 Field index is out of "
                                              "range ! (Buffer:UNH+1+INVOIC:D:96A:UN') Known fields:0:UNH|1:1|2:INVOIC|"));
    }
    try {
        segment->Element(2).Component(4);
        FAIL() << "no error for component 4";
    } catch (const EEdifactError &e) {
        // Here the list covers every component of the one element, and the message starts with
        // that element's text instead of the segment's.
        EXPECT_EQ(e.Message(), QStringLiteral("Field: INVOIC:D:96A:UN\rIndex: 4 SubField index is out of range ! "
                                              "(Buffer:UNH+1+INVOIC:D:96A:UN') Known subfields: 0:INVOIC|1:D|2:96A|3:UN|"));
    }
    // A negative index fails like one that is too high.
    EXPECT_THROW(segment->Element(-1), EEdifactError);
    // The buffer is the block as read, terminator included. The 22 bytes of this file fit into one
    // 1024-byte block, so it equals the content.
    EXPECT_EQ(EFLastBuffer(), content);
    // Out of range on the lenient side: an empty element with one empty component.
    EXPECT_EQ(segment->ElementOrEmpty(9).Text(), QByteArray());
    // The single component means that component 0 can be read even from an element that is not
    // there.
    EXPECT_EQ(segment->ElementOrEmpty(9).ComponentCount(), 1);
    EXPECT_EQ(segment->Element(1).ComponentOrEmpty(3).Text(), QByteArray());
}

TEST_F(EdifactReaderTest, InterchangesAndMessages)
{
    // Two interchanges in one file, each behind its own UNA line. They differ in the third
    // component of the recipient, which FindMessage compares, and in the reference at the end of
    // the UNB.
    const QByteArray content = "UNA:+.? '\nUNB+UNOC:3+FORD+DLR:X:PARTSBILL1+240105:0705+1'UNH+1+INVOIC'UNZ+1+1'\n"
                               "UNA:+.? '\nUNB+UNOC:3+FORD+DLR:X:VISTAOTD1+240105:0705+2'UNH+7+ORDRSP'UNZ+1+2'\n";
    {
        TEFFile reader(write(content));
        EXPECT_TRUE(reader.FindMessage("VISTAOTD1"));
        // The search stops right behind the matching UNB, so the next segment is that
        // interchange's first message header.
        EXPECT_EQ(reader.NextSegment()->Text(), "UNH+7+ORDRSP");
    }
    {
        TEFFile reader(write(content));
        EXPECT_FALSE(reader.FindMessage("vistaotd1")); // compared case-sensitively
        // The failed search has used up both interchanges. At most one segment may follow, the
        // empty one that the final line break can give; a second would mean that data was left
        // unread.
        EXPECT_FALSE(reader.NextSegment() && reader.NextSegment());
        EXPECT_EQ(reader.Position(), reader.Size());
    }
    {
        TEFFile reader(write(content));
        auto unb = reader.NextInterchange();
        // Element 3 is the recipient and component 2 its third part, the same place FindMessage
        // looks at.
        EXPECT_EQ(unb->Element(3).Component(2).Value(), QStringLiteral("PARTSBILL1"));
        // Moves on from inside the first interchange; the UNH, UNZ and UNA between are passed
        // over.
        unb = reader.NextInterchange();
        EXPECT_EQ(unb->Element(5).Value(), QStringLiteral("2"));
        EXPECT_FALSE(reader.NextInterchange());
    }
    {
        // A UNB whose recipient has fewer than three components fails with the index error.
        TEFFile reader(write("UNB+UNOC:3+FORD+DLR:X+1'"));
        // "DLR:X" has components 0 and 1 only, so reading component 2 throws, where a lenient read
        // would have reported no match.
        EXPECT_THROW(reader.FindMessage("X"), EEdifactError);
    }
}

TEST_F(EdifactReaderTest, SkipToUNA)
{
    {
        TEFFile reader(write("UNB+A'\nUNZ+1'\nUNA:+.? '\nUNB+B'\n"));
        // Puts the reader inside the first interchange, so that the skip starts in the middle of
        // the file.
        reader.NextSegment();
        reader.SkipToUNA();
        // The UNA line itself is not consumed by the skip; it comes back as the next segment.
        EXPECT_EQ(reader.NextSegment()->Text(), "UNA:+.? ");
        EXPECT_EQ(reader.NextSegment()->Text(), "UNB+B");
    }
    {
        // No UNA further on: stops at the end and puts the last line back.
        TEFFile reader(write("UNB+A'\nUNZ+1'\nXYZ+2'\n"));
        reader.NextSegment();
        reader.SkipToUNA();
        // UNZ+1 is gone, since only the last line read is put back.
        EXPECT_EQ(reader.NextSegment()->Text(), "XYZ+2");
    }
    {
        // A last line without a line feed: the end-of-file error reaches the caller.
        TEFFile reader(write("UNB+A'\nUNZ+1'\nXYZ+2'"));
        reader.NextSegment();
        // The skip works by lines. XYZ+2' has its terminator but no line feed, so the search for
        // the line's end runs into the end of the file.
        try {
            reader.SkipToUNA();
            FAIL() << "no error at the end of the file";
        } catch (const EEdifactError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("EFFile error: end of file"));
        }
    }
}

TEST_F(EdifactReaderTest, NumbersOfAComponent)
{
    // The scope object has to live through the whole loop. With the comma as decimal sign, both
    // "1234.56" and "1234,56" must still give 1234.56.
    qiro::test::HungarianFormatScope hungarian; // decimal comma in the program's settings
    struct Case
    {
        QByteArray text;
        bool isFloat;
        // Compared only when isFloat or isInteger is set; the zeros in the rows that must throw
        // are never looked at.
        double number;
        bool isInteger;
    };
    // 2147483648 is one more than the largest 32-bit int, 2147483647, so it is valid as a float
    // but must fail as an integer. A fraction fails as an integer too and is not rounded.
    const Case cases[] = {
        {"1234.56", true, 1234.56, false}, {"1234,56", true, 1234.56, false}, {"-7", true, -7, true},
        {"12", true, 12, true},             {"abc", false, 0, false},          {"", false, 0, false},
        {"2147483648", true, 2147483648.0, false},
    };
    for (const Case &c : cases) {
        TEFFile reader(write("QTY+" + c.text + "'"));
        const auto segment = reader.NextSegment();
        // The lenient accessors are needed for the empty text: "QTY+" ends in a separator and so
        // has no element 1, and Element(1) would throw an index error before any conversion was
        // tried.
        const TEFSubField &value = segment->ElementOrEmpty(1).ComponentOrEmpty(0);
        if (c.isFloat)
            EXPECT_DOUBLE_EQ(value.AsFloat(), c.number) << c.text.constData();
        else
            EXPECT_THROW(value.AsFloat(), EConvertError) << c.text.constData();
        if (c.isInteger)
            EXPECT_EQ(value.AsInteger(), int(c.number)) << c.text.constData();
        else
            EXPECT_THROW(value.AsInteger(), EConvertError) << c.text.constData();
    }
}

TEST_F(EdifactReaderTest, MissingFileRaises)
{
    // The constructor itself opens the file, so the error comes before any segment is asked for,
    // and as an in/out error rather than an EDIFACT one.
    EXPECT_THROW(TEFFile(dir.filePath(QStringLiteral("none.edi"))), qiro::EInOutError);
}

} // namespace

// What makes an interchange unfit to import, told in the user's words: a message closed
// by another message's UNT, an interchange whose UNZ counts or names it wrongly, data
// after its UNZ (junk too), a second message opened before the first is closed, a message
// or group reference given twice, a NUL or 0x1A byte in a value, segments before any UNB,
// an empty or UTF-16 file and bytes that are no EDIFACT text at all; a sound interchange
// has no problem, a UTF-8 byte-order mark in front of it none either.
TEST_F(EdifactReaderTest, AnInterchangeThatDoesNotHoldTogetherIsToldWhy)
{
    // Opens an interchange with reference 77 and leaves it open, so each case adds its own
    // messages and the UNZ, which must name 77 again.
    const QByteArray head = "UNA:+.? '\nUNB+UNOA:1+FORD:ZZ+DEALER:ZZ:PARTSBILL1+261201:1200+77'\n";
    // The 3 in the UNT counts UNH, BGM and the UNT itself; the 1 behind it repeats the reference
    // of the UNH.
    const QByteArray message = "UNH+1+MSG:D:96A'\nBGM+380'\nUNT+3+1'\n";
    QByteArray random;
    // A fixed formula instead of a random source, so every run checks the same bytes. The step and
    // 251 share no factor, so each value from 0 to 250 turns up within 251 bytes, quotes, question
    // marks and NUL among them. The first byte is 13, a carriage return.
    for (int i = 0; i < 4096; ++i)
        random.append(char((i * 7919 + 13) % 251));
    // One problem is told for each file, even when several apply: the message opened inside
    // another also repeats reference 1, yet the missing UNT is what gets reported. Segment numbers
    // count the UNA line, so in the case without a tag UNA, UNB and UNH are 1 to 3 and "+380" is
    // the fourth. The long cases carry 1100000 bytes of x, which is over the limit of 1048576.
    const struct
    {
        const char *what;
        // Contents with a NUL byte are built with an explicit length, because a QByteArray made
        // from a plain literal ends at the first NUL.
        QByteArray bytes;
        // The complete expected sentence; an empty one means that the interchange is sound.
        // Control bytes appear in it as hex in angle brackets, such as <03>, but a 1A byte inside
        // a segment is shown as >, the way the reader delivers it, and is named separately as
        // 0x1A.
        const char *problem;
    } cases[] = {
        {"sound", head + message + "UNZ+1+77'\n", ""},
        {"sound, two messages", head + message + "UNH+2+MSG:D:96A'\nUNT+2+2'\nUNZ+2+77'\n", ""},
        // A segment tag is three letters or digits.
        {"sound, tags with digits", head + "UNH+1+DIS:D:96A'\nS01+DEL'\nE1A+5'\nUNT+4+1'\nUNZ+1+77'\n", ""},
        {"data after UNZ under a tag with digits", head + message + "UNZ+1+77'\nS01+DEL'\n",
         "Az interchange UNZ szegmense után is van adat (S01)."},
        {"another message's UNT", head + "UNH+1+MSG:D:96A'\nBGM+380'\nUNT+3+2'\nUNZ+1+77'\n",
         "A(z) 1 üzenetet a(z) 2 üzenet UNT szegmense zárja."},
        {"UNZ counting two", head + message + "UNZ+2+77'\n",
         "Az interchange UNZ szegmense 2 üzenetet jelez, az interchange 1 üzenetből áll."},
        {"UNZ of another interchange", head + message + "UNZ+1+78'\n",
         "Az interchange UNZ szegmense a(z) 78 hivatkozást zárja, az UNB szegmense 77 hivatkozást nyitott."},
        {"data after UNZ", head + message + "UNZ+1+77'\nFTX+DEL++6'\n",
         "Az interchange UNZ szegmense után is van adat (FTX)."},
        {"a message opened inside another", head + "UNH+1+MSG:D:96A'\nFTX+DEL'\n" + message + "UNZ+2+77'\n",
         "A(z) 1 üzenet UNT szegmens nélkül ér véget."},
        {"random bytes", random, "A fájl nem EDIFACT üzenet: nem UNA vagy UNB szegmenssel kezdődik."},
        {"text without UNB", "Kedves Partnerünk!\nMellékelten küldjük.\n",
         "A fájl nem EDIFACT üzenet: nem UNA vagy UNB szegmenssel kezdődik."},
        {"sound behind a UTF-8 byte-order mark", "\xEF\xBB\xBF" + head + message + "UNZ+1+77'\n", ""},
        {"UTF-16 with its mark", QByteArray("\xFF\xFEU\0N\0A\0", 8),
         "A fájl UTF-16 kódolású (bájtsorrend-jellel kezdődik): nem EDIFACT üzenet."},
        {"empty", "", "A fájl üres."},
        {"line breaks only", "\r\n\r\n", "A fájl üres."},
        {"a message before any UNB", "UNA:+.? '\n" + message,
         "A(z) UNH szegmens előtt nincs UNB szegmens: a fájl "
         "nem interchange-dzsel kezdődik."},
        {"a service string advice alone", "UNA:+.? '\n", "A fájlban nincs UNB szegmens."},
        {"a message reference twice", head + message + "UNH+1+MSG:D:96A'\nUNT+2+1'\nUNZ+2+77'\n",
         "A(z) 1 üzenethivatkozás kétszer szerepel az interchange-ben."},
        {"a group reference twice",
         head + "UNG+INVOIC+FORD+DEALER+261201:1200+5+UN+D:96A'\n" + message + "UNE+1+5'\n" +
             "UNG+INVOIC+FORD+DEALER+261201:1200+5+UN+D:96A'\nUNH+2+MSG:D:96A'\nUNT+2+2'\nUNE+1+5'\nUNZ+2+77'"
             "\n",
         "A(z) 5 csoporthivatkozás kétszer szerepel az interchange-ben."},
        {"a zip archive's bytes after UNZ",
         head + message + "UNZ+1+77'\n" + QByteArray("PK\x03\x04\x14\0\x08\0", 8),
         "Az interchange UNZ szegmense után is van adat (PK<03><04><14><00><08><00>)."},
        {"a NUL inside a value",
         head + "UNH+1+MSG:D:96A'\nFTX+DEL++a" + QByteArray(1, '\0') + "b'\nUNT+3+1'\nUNZ+1+77'\n",
         "A(z) FTX szegmens vezérlőkaraktert (NUL) tartalmaz: FTX+DEL++a<00>b"},
        {"a 1A byte inside a value",
         head + "UNH+1+MSG:D:96A'\nFTX+DEL++a\x1A"
                "b'\nUNT+3+1'\nUNZ+1+77'\n",
         "A(z) FTX szegmens vezérlőkaraktert (0x1A) tartalmaz: FTX+DEL++a>b"},
        // A second interchange opened inside the first, in a message or between two.
        {"a second UNB inside a message",
         head + "UNH+1+MSG:D:96A'\nBGM+380'\nUNB+UNOA:1+FORD:ZZ+DEALER:ZZ+261201:1200+78'\n" + message +
             "UNZ+1+78'\n",
         "A(z) 77 hivatkozású interchange-en belül újabb UNB szegmens áll (78): az interchange nincs UNZ "
         "szegmenssel "
         "lezárva."},
        {"a second UNB between messages",
         head + message + "UNB+UNOA:1+FORD:ZZ+DEALER:ZZ+261201:1200+78'\n" + message + "UNZ+1+78'\n",
         "A(z) 77 hivatkozású interchange-en belül újabb UNB szegmens áll (78): az interchange nincs UNZ "
         "szegmenssel "
         "lezárva."},
        {"a segment without a tag inside a message", head + "UNH+1+MSG:D:96A'\n+380'\nUNT+3+1'\nUNZ+1+77'\n",
         "A fájl 4. szegmense nem szegmenscímkével kezdődik: +380"},
        {"an associated-data package",
         head + "UNO+1+1:1+11'\nHello World'\nUNP+11+1'\n" + message + "UNZ+1+77'\n",
         "A fájl társított adatcsomagot (UNO ... UNP) tartalmaz, amelyet a beolvasó nem olvas: UNO+1+1:1+11"},
        // A reference left empty is told missing, and an empty one closed is named so.
        {"an interchange without its reference",
         "UNA:+.? '\nUNB+UNOA:1+FORD:ZZ+DEALER:ZZ+261201:1200'\n" + message + "UNZ+1'\n",
         "Az UNB szegmens nem ad interchange-hivatkozást."},
        {"a message without its reference", head + "UNH++MSG:D:96A'\nBGM+380'\nUNT+3'\nUNZ+1+77'\n",
         "Az UNH szegmens nem ad üzenethivatkozást."},
        {"a UNZ closing no reference", head + message + "UNZ+1'\n",
         "Az interchange UNZ szegmense a(z) (üres) hivatkozást zárja, az UNB szegmense 77 hivatkozást "
         "nyitott."},
        {"a UNT closing no message", head + "UNH+1+MSG:D:96A'\nBGM+380'\nUNT+3'\nUNZ+1+77'\n",
         "A(z) 1 üzenetet a(z) (üres) üzenet UNT szegmense zárja."},
        // A count left empty is told missing, not left a gap in the sentence.
        {"a UNT without its count", head + "UNH+1+MSG:D:96A'\nBGM+380'\nUNT++1'\nUNZ+1+77'\n",
         "A(z) 1 üzenet UNT szegmense nem adja meg, hány szegmensből áll; az üzenet 3 szegmensből áll."},
        {"a UNZ without its count", head + message + "UNZ++77'\n",
         "Az interchange UNZ szegmense nem adja meg, hány üzenetből áll; az interchange 1 üzenetből áll."},
        // Bytes without a terminator past what a segment may hold are named by their tag, and
        // bytes that are no tag are not named as one.
        {"a long segment", head + "FTX+" + QByteArray(1100000, 'x'),
         "A(z) FTX szegmense hosszabb 1048576 bájtnál: a fájl nem EDIFACT üzenet."},
        {"a long run of bytes without a terminator", head + QByteArray("PK\x03\x04", 4) + QByteArray(1100000, 'x'),
         "A fájl egy szegmense hosszabb 1048576 bájtnál, és nem szegmenscímkével kezdődik (PK<03><04>xxxxxxxx...): "
         "a fájl nem EDIFACT üzenet."},
    };
    for (const auto &c : cases) {
        // Names the case in a failure, which the compared sentences alone would not do, as several
        // cases expect the same text.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EdifactInterchangeProblem(write(c.bytes)), QString::fromUtf8(c.problem));
    }
}
