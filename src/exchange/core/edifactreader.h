#pragma once
// Reading EDIFACT interchange files: a forward-only stream of segments, each split on
// demand into data elements and those into components.
//
// The service characters are fixed whatever a UNA service string advice announces:
// segment terminator "'", element separator "+", component separator ":", release
// character "?". A UNA line is read like any other segment. Carriage returns and line
// feeds are not part of the syntax and are dropped wherever they stand, so a file may
// hold one segment per line or all of them on one line. The file is read in blocks of
// 1024 bytes, never whole, and elements and components are split only on first access,
// so segments that are only classified by their tag cost one copy of their text.
//
// Texts are the file's bytes; Value and Text of the string form decode them as
// Windows-1250, the manufacturer's files being 8-bit. Numbers use "." as decimal mark.
// A UTF-8 byte-order mark in front of the first segment, as editors on Windows save
// files, is no part of the text and is skipped.
//
// Ownership: the caller owns every segment NextSegment and NextInterchange return; a
// segment owns its elements, an element its components. Qt Core only.

#include "base/exception.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

namespace qiro::exchange {

// The reader's failures: the end of the file where more text was needed, and the
// index errors whose messages quote the segment, the index and the last block read.
QIRO_DECLARE_EXCEPTION(EEdifactError, Exception)

// The text of the block read last, quoted in the index errors and by the translator's
// error texts. One copy per process, guarded: only one reader reads at a time anyway.
QByteArray EFLastBuffer();
void ClearEFLastBuffer();

// Set by the translator when a folder or file it was given does not exist and by the
// abort button of the small message window; the import run clears it before it scans a
// folder. The reader only reads it (SkipToUNA stops when it is set).
extern std::atomic_bool AbortRequested;

class TEFSegment;
class TEFField;

class TEFSubField
{
public:
    TEFSubField(QByteArray text, const TEFField *owner) : m_text(std::move(text)), m_owner(owner) {}

    // The component's text with the release characters resolved.
    const QByteArray &Text() const { return m_text; }
    QString Value() const;
    // "." is always a decimal mark; where the program's decimal separator is another
    // character, that one is accepted too. EConvertError when the text is no number.
    double AsFloat() const;
    // A signed 32-bit integer; EConvertError otherwise.
    int AsInteger() const;
    const TEFField *Owner() const { return m_owner; }

private:
    QByteArray m_text;
    const TEFField *m_owner;
};

class TEFField
{
public:
    TEFField(QByteArray text, const TEFSegment *owner) : m_text(std::move(text)), m_owner(owner) {}

    // The raw text, release characters kept.
    const QByteArray &Text() const { return m_text; }
    // The zero-based component; EEdifactError naming the element when out of range.
    const TEFSubField &Component(int index) const;
    // The same, but an empty component for an index out of range.
    const TEFSubField &ComponentOrEmpty(int index) const;
    int ComponentCount() const;
    // The text of component 0.
    QString Value() const;
    const QByteArray &ValueBytes() const;
    const TEFSegment *Owner() const { return m_owner; }

private:
    void split() const;

    QByteArray m_text;
    const TEFSegment *m_owner;
    mutable std::unique_ptr<std::vector<TEFSubField>> m_components;
    mutable std::unique_ptr<TEFSubField> m_empty;
};

class TEFFile;

class TEFSegment
{
public:
    TEFSegment(QByteArray text, const TEFFile *file) : m_text(std::move(text)), m_file(file) {}

    // Between two unreleased terminators: terminator removed, release characters kept,
    // carriage returns and line feeds removed.
    const QByteArray &Text() const { return m_text; }
    // The first three characters, untrimmed.
    QByteArray Tag() const { return m_text.left(3); }
    // Element 0 is the tag, element 1 the first data element behind it; EEdifactError
    // naming the segment when out of range.
    const TEFField &Element(int index) const;
    // The same, but an empty element (one empty component) for an index out of range.
    const TEFField &ElementOrEmpty(int index) const;
    int ElementCount() const;
    const TEFFile *File() const { return m_file; }

private:
    void split() const;

    QByteArray m_text;
    const TEFFile *m_file;
    mutable std::unique_ptr<std::vector<TEFField>> m_elements;
    mutable std::unique_ptr<TEFField> m_empty;
};

class TEFFile
{
public:
    // Opens the file read-only; qiro::EInOutError when it is missing or unreadable.
    explicit TEFFile(const QString &fileName);
    ~TEFFile();
    TEFFile(const TEFFile &) = delete;
    TEFFile &operator=(const TEFFile &) = delete;

    // The next segment, or null at the end of the file. The end of the file ends a
    // segment without error, so a last segment without terminator comes whole; a
    // terminator followed only by line breaks gives one more, empty segment.
    // A segment longer than MaxSegmentBytes raises EEdifactError instead of filling the
    // memory: no segment of a message is that long.
    std::unique_ptr<TEFSegment> NextSegment();
    // Whether the segment NextSegment gave last ended with its terminator.
    bool LastSegmentTerminated() const { return m_terminated; }
    // The first control byte (NUL or 0x1A, which reads as ">") that segment held; -1 for none.
    int LastSegmentControl() const { return m_control; }
    static constexpr qsizetype MaxSegmentBytes = 1 << 20;
    // Reads up to and including the next UNB segment and returns it; null at the end.
    std::unique_ptr<TEFSegment> NextInterchange();
    // Reads interchanges until one whose UNB names the routing address (element 3,
    // component 2) exactly; true and positioned behind that UNB, false at the end.
    bool FindMessage(const QByteArray &routingAddress);
    // Discards whole lines up to the next line starting with "UNA" and puts that line
    // back (the last line read when the file ends first). A last line without line feed
    // raises EEdifactError "EFFile error: end of file".
    void SkipToUNA();

    // Bytes read from the file so far (a multiple of 1024 or the size) and the size.
    qint64 Position() const { return m_file.pos(); }
    qint64 Size() const { return m_file.size(); }
    QString FileName() const { return m_file.fileName(); }

private:
    bool atEnd() const { return m_file.atEnd(); }
    char readChar();
    QByteArray readLine();
    QByteArray readBlock();

    QFile m_file;
    QByteArray m_pending;
    qsizetype m_pos = 0; // consumed part of m_pending
    bool m_terminated = true;
    int m_control = -1;
};

// What makes the interchange file unfit to import, as the user reads it: an empty file, a
// UTF-16 one, bytes that are no EDIFACT text, segments before any UNB, a file that ends
// inside a segment, a segment too long to be one or holding a NUL or 0x1A byte, a message
// whose UNT counts other than its segments, a message or group reference given twice in
// one interchange, a message or an interchange without its end (UNT, UNZ), data after
// the UNZ. Empty when sound.
QString EdifactInterchangeProblem(const QString &path);

} // namespace qiro::exchange
