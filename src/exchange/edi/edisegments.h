#pragma once
// What the translator reads: EDIFACT segments as lists of elements of components, from a
// source that an EDIFACT file reader feeds. Element 0 is the segment tag; the text of an
// element is its component 0. Qt Core only.

#include "base/exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qiro::exchange {

// A strict access to an element or component that the segment does not hold.
QIRO_DECLARE_EXCEPTION(EEdiSegmentError, Exception)

struct TEdiSegment
{
    // The segment's text as it stood in the file, without its terminator.
    QByteArray text;
    std::vector<QStringList> elements;

    QString Tag() const;
    int ElementCount() const { return int(elements.size()); }
    // Strict: EEdiSegmentError naming the segment when the element or component is missing.
    QString Component(int element, int component) const;
    // The text of the element (its component 0), strict.
    QString Element(int element) const { return Component(element, 0); }
    // Lenient: empty for what is missing.
    QString ComponentOrEmpty(int element, int component) const;
    double Number(int element, int component) const;
};

// A forward-only stream of segments of one file.
class TEdiSegmentSource
{
public:
    virtual ~TEdiSegmentSource();
    // The next segment; false at the end of the file.
    virtual bool NextSegment(TEdiSegment &segment) = 0;
    // The byte position after the segment read last, and the file's size.
    virtual qint64 Position() const = 0;
    virtual qint64 Size() const = 0;
    // The text around the position, quoted in the record checks' errors.
    virtual QString BufferText() const = 0;

    // Reads up to and including the next "UNB"; false when none follows.
    bool NextInterchange(TEdiSegment &unb);
    // Reads up to and including the first "UNB" whose routing address (E3.C2) is the name.
    bool FindMessage(const QString &routingAddress);
};

// Segments kept in memory, each with its text; the position counts the texts' bytes and
// one terminator each.
class TEdiSegmentList : public TEdiSegmentSource
{
public:
    explicit TEdiSegmentList(std::vector<TEdiSegment> segments);
    bool NextSegment(TEdiSegment &segment) override;
    qint64 Position() const override { return m_position; }
    qint64 Size() const override { return m_size; }
    QString BufferText() const override;

private:
    std::vector<TEdiSegment> m_segments;
    size_t m_next = 0;
    qint64 m_position = 0, m_size = 0;
};

// One segment from its elements (element 0 the tag), its text joined with the EDIFACT
// separators.
TEdiSegment MakeEdiSegment(const std::vector<QStringList> &elements);

// Opens the segments of a file; the EDIFACT file reader installs itself here. Without
// one, opening fails with an EEdiSegmentError.
using TEdiSourceOpener = std::function<std::unique_ptr<TEdiSegmentSource>(const QString &path)>;
TEdiSourceOpener &EdiSourceOpener();
std::unique_ptr<TEdiSegmentSource> OpenEdiSource(const QString &path);

} // namespace qiro::exchange
