#pragma once
// What the translator reads: EDIFACT segments as lists of elements of components, from a
// source that the EDIFACT file reader (exchange/core/edifactreader.h) feeds. Element 0 is
// the segment tag; the text of an element is its component 0. Strict accesses fail with
// the reader's EEdifactError, so an importer catches one kind of error. Qt Core only.

#include "exchange/core/edifactreader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qiro::exchange {

struct TEdiSegment
{
    // The segment's text as it stood in the file, without its terminator.
    QByteArray text;
    std::vector<QStringList> elements;

    QString Tag() const;
    int ElementCount() const { return int(elements.size()); }
    // Strict: EEdifactError naming the segment when the element or component is missing.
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

// A file read through the EDIFACT reader, its segments split into elements and components
// (release characters resolved, texts decoded as the reader decodes them).
class TEdifactFileSource : public TEdiSegmentSource
{
public:
    // qiro::EInOutError when the file cannot be opened.
    explicit TEdifactFileSource(const QString &path);
    bool NextSegment(TEdiSegment &segment) override;
    qint64 Position() const override { return m_file.Position(); }
    qint64 Size() const override { return m_file.Size(); }
    // The reader's last block.
    QString BufferText() const override;

private:
    TEFFile m_file;
};

// The segment of the reader as the translator reads it.
TEdiSegment EdiSegmentOf(const TEFSegment &segment);

// Opens the segments of a file: the EDIFACT reader unless another opener was installed.
// Opening fails with an EEdifactError when the opener gives nothing.
using TEdiSourceOpener = std::function<std::unique_ptr<TEdiSegmentSource>(const QString &path)>;
TEdiSourceOpener &EdiSourceOpener();
std::unique_ptr<TEdiSegmentSource> OpenEdiSource(const QString &path);

} // namespace qiro::exchange
