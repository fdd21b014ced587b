/*
 * Reads an EDIFACT file block by block, cuts it into segments, elements and components, and checks
 * a whole file for the first problem in its interchange structure. TEFFile gathers a segment's raw
 * text up to its terminator; the segment splits into elements, and an element into components,
 * only when first asked, and the results are kept. Release characters stay in the text until the
 * last split, so each level can tell data from separators. Line and segment reading share one
 * pending buffer and position. The last block loaded for segment reading is also kept
 * process-wide, to be quoted in error messages.
 */
#include "exchange/core/edifactreader.h"

#include "base/cp1250.h"
#include "base/formatsettings.h"
#include "base/inifile.h"
#include "base/langtext.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

#include <mutex>

namespace qiro::exchange {

namespace {

// These are EDIFACT's default service characters, and all splitting below uses them as they stand.
constexpr char Terminator = '\'';
constexpr char ElementSeparator = '+';
constexpr char ComponentSeparator = ':';
constexpr char Release = '?';
constexpr qint64 BlockSize = 1024;
constexpr char Substitute = '\x1A';
const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

// One buffer serves all readers in the process, so it is touched only under the lock. An error
// quotes the block loaded last, by whichever reader.
std::mutex lastBufferLock;
QByteArray lastBuffer;

void setLastBuffer(const QByteArray &text)
{
    std::lock_guard guard(lastBufferLock);
    lastBuffer = text;
}

[[noreturn]] void endOfFile()
{
    // NextSegment catches this as the end of its text; from readLine it goes on to the caller of
    // SkipToUNA.
    throw EEdifactError(QStringLiteral("EFFile error: end of file"));
}

// Splits on an unreleased separator. keepRelease keeps the "?" with the character it
// releases (elements keep their raw form); otherwise the "?" is dropped. A text ending
// in the separator adds no empty last part; an empty text gives one empty part.
QList<QByteArray> splitReleased(const QByteArray &text, char separator, bool keepRelease)
{
    // Split at ":", the text "a?:b:c" gives "a:b" and "c" when the release is dropped, "a?:b" and
    // "c" when it is kept.
    QList<QByteArray> parts;
    QByteArray current;
    bool released = false;
    bool pending = false; // a part is under way (something or a separator came)
    for (const char c : text) {
        if (released) {
            current.append(c);
            released = false;
            pending = true;
        } else if (c == Release) {
            released = true;
            if (keepRelease)
                current.append(c);
            pending = true;
        } else if (c == separator) {
            parts.append(current);
            current.clear();
            pending = false;
        } else {
            current.append(c);
            pending = true;
        }
    }
    // After "A+B+" nothing is under way, so the parts are "A" and "B" only.
    if (pending || parts.isEmpty())
        parts.append(current);
    return parts;
}

} // namespace

std::atomic_bool AbortRequested{false};

QByteArray EFLastBuffer()
{
    std::lock_guard guard(lastBufferLock);
    return lastBuffer;
}

void ClearEFLastBuffer()
{
    setLastBuffer(QByteArray());
}

// TEFSubField

QString TEFSubField::Value() const
{
    return Cp1250ToUnicode(m_text);
}

double TEFSubField::AsFloat() const
{
    QByteArray text = m_text;
    // The conversion reads only a dot, so with a comma as the local separator "12,5" becomes
    // "12.5" first. A separator outside ASCII is left alone, as it has no sure single-byte form in
    // the text. Empty text is an error, not zero.
    const QChar separator = TFormatSettings::Current().DecimalSeparator;
    if (separator != QLatin1Char('.') && separator.unicode() < 0x80)
        text.replace(char(separator.unicode()), '.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Value()));
    return value;
}

int TEFSubField::AsInteger() const
{
    bool ok = false;
    const int value = m_text.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Value()));
    return value;
}

// TEFField

void TEFField::split() const
{
    // The first access splits and later ones reuse the result, so a reference handed out by
    // Component stays valid as long as the field does.
    if (m_components)
        return;
    m_components = std::make_unique<std::vector<TEFSubField>>();
    // This is the last split, so the release characters are dropped here.
    const QList<QByteArray> parts = splitReleased(m_text, ComponentSeparator, false);
    m_components->reserve(parts.size());
    for (const QByteArray &part : parts)
        m_components->emplace_back(part, this);
}

int TEFField::ComponentCount() const
{
    split();
    return int(m_components->size());
}

const TEFSubField &TEFField::Component(int index) const
{
    split();
    if (index < 0 || index >= int(m_components->size())) {
        // The message is put together from raw file bytes and converted once at the end;
        // converting the pieces singly would mix two encodings.
        QByteArray message = "Field: " + m_text + "\rIndex: " + QByteArray::number(index) +
                             " SubField index is out of range ! (Buffer:" + EFLastBuffer() + ")" +
                             " Known subfields: ";
        for (size_t i = 0; i < m_components->size(); ++i)
            message += QByteArray::number(qulonglong(i)) + ":" + (*m_components)[i].Text() + "|";
        throw EEdifactError(Cp1250ToUnicode(message));
    }
    return (*m_components)[size_t(index)];
}

const TEFSubField &TEFField::ComponentOrEmpty(int index) const
{
    split();
    if (index >= 0 && index < int(m_components->size()))
        return (*m_components)[size_t(index)];
    // The empty component is made once and kept, so the reference returned lives as long as the
    // field.
    if (!m_empty)
        m_empty = std::make_unique<TEFSubField>(QByteArray(), this);
    return *m_empty;
}

QString TEFField::Value() const
{
    // Component 0 exists even in an empty field, because splitting an empty text gives one empty
    // part; the index error cannot come up here.
    return Component(0).Value();
}

const QByteArray &TEFField::ValueBytes() const
{
    return Component(0).Text();
}

// TEFSegment

void TEFSegment::split() const
{
    if (m_elements)
        return;
    m_elements = std::make_unique<std::vector<TEFField>>();
    // The release characters stay in, as the elements are split again: "NAD+A?+B:C" gives the
    // element "A?+B:C", and that one gives the components "A+B" and "C".
    const QList<QByteArray> parts = splitReleased(m_text, ElementSeparator, true);
    m_elements->reserve(parts.size());
    for (const QByteArray &part : parts)
        m_elements->emplace_back(part, this);
}

int TEFSegment::ElementCount() const
{
    split();
    return int(m_elements->size());
}

const TEFField &TEFSegment::Element(int index) const
{
    split();
    // Element 0 is the text before the first "+", the tag, so the data elements count from 1.
    if (index < 0 || index >= int(m_elements->size())) {
        QByteArray message = "Segment: " + m_text + "\rIndex: " + QByteArray::number(index) +
                             " Field index is out of range ! (Buffer:" + EFLastBuffer() + ") Known fields:";
        for (size_t i = 0; i < m_elements->size(); ++i)
            message += QByteArray::number(qulonglong(i)) + ":" + (*m_elements)[i].ValueBytes() + "|";
        throw EEdifactError(Cp1250ToUnicode(message));
    }
    return (*m_elements)[size_t(index)];
}

const TEFField &TEFSegment::ElementOrEmpty(int index) const
{
    split();
    if (index >= 0 && index < int(m_elements->size()))
        return (*m_elements)[size_t(index)];
    // The empty element has one empty component, so ElementOrEmpty followed by ComponentOrEmpty(0)
    // gives an empty text for a segment that is too short, without a throw.
    if (!m_empty)
        m_empty = std::make_unique<TEFField>(QByteArray(), this);
    return *m_empty;
}

// TEFFile

TEFFile::TEFFile(const QString &fileName) : m_file(fileName)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("I/O error: %1 (%2)").arg(m_file.errorString(), fileName));
    // The mark is only peeked at, so a file without it loses no bytes. Left in, it would stand
    // before the first tag and spoil it.
    if (m_file.peek(3) == Utf8ByteOrderMark)
        m_file.read(3);
}

TEFFile::~TEFFile() = default;

QByteArray TEFFile::readBlock()
{
    const QByteArray block = m_file.read(BlockSize);
    // An empty block is allowed only at the end of the file. Elsewhere it has to throw, because
    // the reading loops would otherwise ask for the next block without end.
    if (block.isEmpty() && !m_file.atEnd())
        throw EInOutError(QStringLiteral("I/O error: %1 (%2)").arg(m_file.errorString(), m_file.fileName()));
    return block;
}

char TEFFile::readChar()
{
    for (;;) {
        // Line ends are layout, not data, and are dropped even in the middle of a segment.
        while (m_pos < m_pending.size() && (m_pending[m_pos] == '\n' || m_pending[m_pos] == '\r'))
            ++m_pos;
        if (m_pos < m_pending.size()) {
            const char c = m_pending[m_pos++];
            if (c != '\0' && c != Substitute)
                return c;
            // Only the first control byte of a segment is remembered, for the caller to report.
            // NUL is stored as 0, which is why a negative number stands for none.
            if (m_control < 0)
                m_control = uchar(c);
            return c == Substitute ? '>' : c;
        }
        if (atEnd())
            endOfFile();
        // The pending text keeps the file's bytes, which the line reading takes unchanged.
        m_pending = m_pending.mid(m_pos) + readBlock();
        m_pos = 0;
        setLastBuffer(QByteArray(m_pending).replace(Substitute, '>'));
    }
}

QByteArray TEFFile::readLine()
{
    for (;;) {
        // The line keeps its line end and its control bytes, so SkipToUNA can put it back exactly
        // as it was. Where no line end is pending, the rest is kept in front of the next block, so
        // a line can span several blocks.
        const qsizetype lf = m_pending.indexOf('\n', m_pos);
        if (lf >= 0) {
            const QByteArray line = m_pending.mid(m_pos, lf + 1 - m_pos);
            m_pos = lf + 1;
            return line;
        }
        if (atEnd())
            endOfFile();
        m_pending = m_pending.mid(m_pos) + readBlock();
        m_pos = 0;
    }
}

namespace {
// Declared ahead because NextSegment uses it before its definition; the default limit may stand
// only here.
QString efShown(const QByteArray &bytes, qsizetype limit = 60);
} // namespace

std::unique_ptr<TEFSegment> TEFFile::NextSegment()
{
    // Null means that neither the file nor the pending text holds anything more.
    if (atEnd() && m_pos >= m_pending.size())
        return nullptr;
    QByteArray text;
    bool released = false;
    // Both marks are reset here, so they describe the latest segment alone and have to be read
    // before the next call.
    m_terminated = false;
    m_control = -1;
    for (;;) {
        char c = 0;
        try {
            c = readChar();
        } catch (const EEdifactError &) {
            // At the end of the file the text gathered so far is still returned, with m_terminated
            // false. A line break after the last terminator thus gives one more, empty segment,
            // which callers must expect.
            break;
        }
        if (released) {
            released = false;
        } else if (c == Release) {
            released = true;
        } else if (c == Terminator) {
            m_terminated = true;
            break;
        }
        // Tested after the terminator and before the character is added, so a segment of exactly
        // MaxSegmentBytes passes. Without the limit, a file that has no terminator would be
        // gathered whole in memory.
        if (text.size() >= MaxSegmentBytes) {
            // Its first bytes name the segment only where they are a tag.
            const QByteArray tag = text.left(3);
            const bool named = tag.size() == 3 && std::all_of(tag.begin(), tag.end(), [](char t) {
                                   return (t >= 'A' && t <= 'Z') || (t >= 'a' && t <= 'z') || (t >= '0' && t <= '9');
                               });
            if (!named)
                throw EEdifactError(
                    GetLangText(2172334, QStringLiteral("A fájl egy szegmense hosszabb %1 bájtnál, és nem "
                                                        "szegmenscímkével kezdődik (%2): a fájl nem EDIFACT üzenet."))
                        .arg(MaxSegmentBytes)
                        .arg(efShown(text, 12)));
            throw EEdifactError(
                GetLangText(2170202, QStringLiteral("A(z) %1 szegmense hosszabb %2 bájtnál: a fájl nem EDIFACT üzenet."))
                    .arg(QString::fromLatin1(tag))
                    .arg(MaxSegmentBytes));
        }
        // The "?" is added as well, since the later splits need it.
        text.append(c);
    }
    return std::make_unique<TEFSegment>(std::move(text), this);
}

std::unique_ptr<TEFSegment> TEFFile::NextInterchange()
{
    // Segments before the next UNB are read and dropped, the rest of an interchange in hand
    // included.
    while (std::unique_ptr<TEFSegment> segment = NextSegment()) {
        if (segment->Tag() == "UNB")
            return segment;
    }
    return nullptr;
}

bool TEFFile::FindMessage(const QByteArray &routingAddress)
{
    while (std::unique_ptr<TEFSegment> unb = NextInterchange()) {
        // In "UNB+UNOC:3+S+R:14:X" the compared text is "X". A UNB without that component throws
        // and is not passed over. After a match, reading goes on right behind that UNB.
        if (unb->Element(3).Component(2).Text() == routingAddress)
            return true;
    }
    return false;
}

void TEFFile::SkipToUNA()
{
    QByteArray line;
    for (;;) {
        line = readLine();
        // Events go on being handled during a long skip. A handler run here can set
        // AbortRequested, which ends the loop after the line in hand.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (atEnd() && m_pending.indexOf('\n', m_pos) < 0 && m_pos >= m_pending.size())
            break;
        if (line.startsWith("UNA") || AbortRequested)
            break;
    }
    // The line that ended the search goes back in front of the unread text, so the next segment
    // starts with it.
    m_pending = line + m_pending.mid(m_pos);
    m_pos = 0;
}

namespace {

// A segment's tag is three letters or digits (directories name segments such as "S01";
// a "una" service string advice is read as one, as the file is split); anything else is
// no tag, and the file is no EDIFACT text.
bool efIsTag(const QByteArray &tag)
{
    return tag.size() == 3 && std::all_of(tag.begin(), tag.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

QString efNotEdifact()
{
    return GetLangText(2172301, QStringLiteral("A fájl nem EDIFACT üzenet: nem UNA vagy UNB szegmenssel kezdődik."));
}

// A piece of the file as the user can read it in a message: control bytes and bytes of
// no character shown by their number, long texts cut.
QString efShown(const QByteArray &bytes, qsizetype limit)
{
    // The limit counts bytes of the file, not characters shown: the byte 0x1F takes one place of
    // it and appears as "<1F>".
    QString shown;
    for (const char c : bytes.left(limit)) {
        const uchar u = uchar(c);
        if (u < 0x20 || u == 0x7F)
            shown += QStringLiteral("<%1>").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            shown += Cp1250ToUnicode(QByteArray(1, c));
    }
    return bytes.size() > limit ? shown + QStringLiteral("...") : shown;
}

} // namespace

// A reference as a message names it: an empty one is said to be empty, not left a gap.
QString efReference(const QByteArray &reference)
{
    return reference.isEmpty() ? GetLangText(2172327, QStringLiteral("(üres)")) : efShown(reference);
}

// Walks the file once and returns the first problem as a text for the user, or an empty text when
// it finds none. The order of the checks decides which message a file with several problems gets:
// the general ones (no EDIFACT, no tag, cut short) come before those on counts and references. A
// file may hold several interchanges, each checked against its own UNB.
QString EdifactInterchangeProblem(const QString &path)
{
    // A missing element reads as empty text, so a short segment leads to a message of its own and
    // not to an index error.
    const auto text = [](const TEFSegment &segment, int element) {
        return segment.ElementOrEmpty(element).ComponentOrEmpty(0).Text();
    };
    try {
        TEFFile file(path);
        {
            // The UTF-16 marks are looked for through a second handle, which leaves the reader's
            // position alone.
            QFile raw(path);
            if (raw.open(QIODevice::ReadOnly)) {
                const QByteArray start = raw.peek(2);
                if (start == "\xFF\xFE" || start == "\xFE\xFF")
                    return GetLangText(2172320, QStringLiteral("A fájl UTF-16 kódolású (bájtsorrend-jellel kezdődik): "
                                                               "nem EDIFACT üzenet."));
            }
        }
        QByteArray messageRef, interchangeRef;
        QSet<QByteArray> messageRefs, groupRefs; // of the open interchange
        int inMessage = 0; // segments of the open message, its UNH counted
        int messages = 0;  // messages of the open interchange
        // closed is true only between a UNZ and the next UNB; first holds until one segment has
        // passed the tag checks.
        bool interchange = false, closed = false, first = true, any = false;
        int segments = 0;
        while (std::unique_ptr<TEFSegment> segment = file.NextSegment()) {
            const QByteArray tag = segment->Tag().toUpper();
            // Blank segments, such as the one that a line break after the last terminator gives,
            // are skipped before anything is counted.
            if (segment->Text().trimmed().isEmpty())
                continue;
            any = true;
            ++segments;
            const bool service = tag == "UNA" || tag == "UNB";
            // Whatever follows the end of an interchange, another one aside, is told as that.
            if (closed && !service)
                return GetLangText(2172302, QStringLiteral("Az interchange UNZ szegmense után is van adat (%1)."))
                    .arg(efIsTag(tag) ? QString::fromLatin1(tag) : efShown(segment->Text().left(12)));
            // What is not EDIFACT text is told so, not read as segments of a message; inside
            // an interchange, the segment that lacks its tag is named.
            if (first && (!efIsTag(tag) || !service))
                return efNotEdifact();
            if (!efIsTag(tag))
                return GetLangText(2172328,
                                   QStringLiteral("A fájl %1. szegmense nem szegmenscímkével kezdődik: %2"))
                    .arg(segments)
                    .arg(efShown(segment->Text()));
            first = false;
            // This catches a file that goes from its UNA straight to a message.
            if (!interchange && tag != "UNA" && tag != "UNB")
                return GetLangText(2172322, QStringLiteral("A(z) %1 szegmens előtt nincs UNB szegmens: a fájl nem "
                                                           "interchange-dzsel kezdődik."))
                    .arg(QString::fromLatin1(tag));
            // Tested after the tags, so a file of another kind is told to be that and not to be
            // cut short.
            if (!file.LastSegmentTerminated())
                return GetLangText(2170203, QStringLiteral("A fájl csonka: a(z) %1 szegmens közepén ér véget."))
                    .arg(QString::fromLatin1(tag));
            if (const int control = file.LastSegmentControl(); control >= 0)
                return GetLangText(2172326, QStringLiteral("A(z) %1 szegmens vezérlőkaraktert (%2) tartalmaz: %3"))
                    .arg(QString::fromLatin1(tag),
                         control == 0 ? QStringLiteral("NUL") : QStringLiteral("0x1A"),
                         efShown(segment->Text()));
            // An interchange is closed before another opens, in a message or between two.
            if (service && interchange && !closed)
                return GetLangText(2172329,
                                   QStringLiteral("A(z) %1 hivatkozású interchange-en belül újabb %2 "
                                                  "szegmens áll (%3): az interchange nincs UNZ szegmenssel "
                                                  "lezárva."))
                    .arg(efReference(interchangeRef), QString::fromLatin1(tag),
                         tag == "UNB" ? efReference(text(*segment, 5)) : efShown(segment->Text()));
            // The objects of an associated-data package are no segments: its bytes are not read
            // as if they were.
            if (tag == "UNO" || tag == "UNP")
                return GetLangText(2172330,
                                   QStringLiteral("A fájl társított adatcsomagot (UNO ... UNP) tartalmaz, "
                                                  "amelyet a beolvasó nem olvas: %1"))
                    .arg(efShown(segment->Text()));
            // The references that pair a service segment with its end are given.
            const auto missing = [&](const QByteArray &ref, int id, const char *told) {
                return ref.isEmpty() ? GetLangText(id, QString::fromUtf8(told)) : QString();
            };
            if (tag == "UNB") {
                // References have to be unique only within one interchange, so both sets and the
                // message count start afresh.
                interchange = true;
                closed = false;
                messages = 0;
                messageRefs.clear();
                groupRefs.clear();
                interchangeRef = text(*segment, 5);
                if (const QString told =
                        missing(interchangeRef, 2172331, "Az UNB szegmens nem ad interchange-hivatkozást.");
                    !told.isEmpty())
                    return told;
            } else if (tag == "UNG") {
                // A message still open here ends the loop, and the test after the loop reports it
                // as lacking its UNT.
                if (inMessage > 0)
                    break;
                const QByteArray ref = text(*segment, 5);
                if (const QString told = missing(ref, 2172332, "Az UNG szegmens nem ad csoporthivatkozást.");
                    !told.isEmpty())
                    return told;
                if (groupRefs.contains(ref))
                    return GetLangText(2172325, QStringLiteral("A(z) %1 csoporthivatkozás kétszer szerepel az "
                                                               "interchange-ben."))
                        .arg(efShown(ref));
                groupRefs.insert(ref);
            } else if (tag == "UNH") {
                // Tested before messageRef is replaced, so the report after the loop names the
                // open message and not the new one.
                if (inMessage > 0)
                    break;
                inMessage = 1;
                ++messages;
                messageRef = text(*segment, 1);
                if (const QString told =
                        missing(messageRef, 2172333, "Az UNH szegmens nem ad üzenethivatkozást.");
                    !told.isEmpty())
                    return told;
                if (messageRefs.contains(messageRef))
                    return GetLangText(2172324, QStringLiteral("A(z) %1 üzenethivatkozás kétszer szerepel az "
                                                               "interchange-ben."))
                        .arg(efShown(messageRef));
                messageRefs.insert(messageRef);
            } else if (tag == "UNT") {
                if (inMessage == 0)
                    return GetLangText(2172303, QStringLiteral("A fájl UNT szegmense nem zár üzenetet."));
                // The UNT counts itself: a message of UNH, BGM and UNT has 3 segments.
                ++inMessage;
                const QByteArray count = text(*segment, 1);
                if (count.isEmpty())
                    return GetLangText(2172335, QStringLiteral("A(z) %1 üzenet UNT szegmense nem adja meg, hány "
                                                               "szegmensből áll; az üzenet %2 szegmensből áll."))
                        .arg(efReference(messageRef))
                        .arg(inMessage);
                // A count that is no number reads as 0, which cannot match, as inMessage is at
                // least 2 here.
                if (count.toInt() != inMessage)
                    return GetLangText(2170204, QStringLiteral("A(z) %1 üzenet UNT szegmense %2 szegmenst jelez, az "
                                                               "üzenet %3 szegmensből áll."))
                        .arg(QString::fromLatin1(messageRef), QString::fromLatin1(count))
                        .arg(inMessage);
                if (const QByteArray closes = text(*segment, 2); closes != messageRef)
                    return GetLangText(2172304,
                                       QStringLiteral("A(z) %1 üzenetet a(z) %2 üzenet UNT szegmense zárja."))
                        .arg(efReference(messageRef), efReference(closes));
                inMessage = 0;
            } else if (tag == "UNZ") {
                if (inMessage > 0)
                    break;
                if (text(*segment, 1).isEmpty())
                    return GetLangText(2172336, QStringLiteral("Az interchange UNZ szegmense nem adja meg, hány "
                                                               "üzenetből áll; az interchange %1 üzenetből áll."))
                        .arg(messages);
                if (const QByteArray count = text(*segment, 1); count.toInt() != messages)
                    return GetLangText(2172305, QStringLiteral("Az interchange UNZ szegmense %1 üzenetet jelez, az "
                                                               "interchange %2 üzenetből áll."))
                        .arg(QString::fromLatin1(count))
                        .arg(messages);
                if (const QByteArray ref = text(*segment, 2); ref != interchangeRef)
                    return GetLangText(2172306,
                                       QStringLiteral("Az interchange UNZ szegmense a(z) %1 hivatkozást "
                                                      "zárja, az UNB szegmense %2 hivatkozást nyitott."))
                        .arg(efReference(ref), efReference(interchangeRef));
                closed = true;
            } else if (inMessage > 0) {
                // Segments outside a message, such as a UNE, take part in no count.
                ++inMessage;
            }
        }
        if (!any)
            return GetLangText(2172321, QStringLiteral("A fájl üres."));
        if (inMessage > 0)
            return GetLangText(2170205, QStringLiteral("A(z) %1 üzenet UNT szegmens nélkül ér véget."))
                .arg(QString::fromLatin1(messageRef));
        // A file that holds just a UNA gets here.
        if (!interchange)
            return GetLangText(2172323, QStringLiteral("A fájlban nincs UNB szegmens."));
        // Only the last interchange can still be open here; an earlier one was reported when the
        // next UNA or UNB came.
        if (!closed)
            return GetLangText(2170206, QStringLiteral("Az interchange UNZ szegmens nélkül ér véget."));
        return QString();
    } catch (const Exception &e) {
        // Errors from opening, from reading or from an overlong segment become the answer too, so
        // the caller has one text to test.
        return e.Message();
    }
}

} // namespace qiro::exchange
