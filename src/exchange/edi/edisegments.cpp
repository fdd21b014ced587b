#include "exchange/edi/edisegments.h"

namespace qiro::exchange {

QString TEdiSegment::Tag() const
{
    return elements.empty() || elements.front().isEmpty() ? QString() : elements.front().front();
}

QString TEdiSegment::Component(int element, int component) const
{
    if (element < 0 || element >= ElementCount() || component < 0 || component >= elements[element].size())
        throw EEdiSegmentError(QStringLiteral("Segment %1: no element %2 component %3")
                                   .arg(QString::fromLatin1(text.left(200)))
                                   .arg(element)
                                   .arg(component));
    return elements[element].at(component);
}

QString TEdiSegment::ComponentOrEmpty(int element, int component) const
{
    if (element < 0 || element >= ElementCount() || component < 0 || component >= elements[element].size())
        return QString();
    return elements[element].at(component);
}

double TEdiSegment::Number(int element, int component) const
{
    const QString value = Component(element, component).trimmed();
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(value));
    return number;
}

TEdiSegmentSource::~TEdiSegmentSource() = default;

bool TEdiSegmentSource::NextInterchange(TEdiSegment &unb)
{
    while (NextSegment(unb))
        if (unb.Tag() == QLatin1String("UNB"))
            return true;
    return false;
}

bool TEdiSegmentSource::FindMessage(const QString &routingAddress)
{
    TEdiSegment unb;
    while (NextInterchange(unb))
        if (unb.ComponentOrEmpty(3, 2) == routingAddress)
            return true;
    return false;
}

TEdiSegmentList::TEdiSegmentList(std::vector<TEdiSegment> segments) : m_segments(std::move(segments))
{
    for (const TEdiSegment &s : m_segments)
        m_size += s.text.size() + 1;
}

bool TEdiSegmentList::NextSegment(TEdiSegment &segment)
{
    if (m_next >= m_segments.size())
        return false;
    segment = m_segments[m_next++];
    m_position += segment.text.size() + 1;
    return true;
}

QString TEdiSegmentList::BufferText() const
{
    return m_next == 0 ? QString() : QString::fromLatin1(m_segments[m_next - 1].text);
}

TEdiSegment MakeEdiSegment(const std::vector<QStringList> &elements)
{
    TEdiSegment segment;
    segment.elements = elements;
    QStringList parts;
    for (const QStringList &element : elements)
        parts << element.join(u':');
    segment.text = parts.join(u'+').toLatin1();
    return segment;
}

TEdiSourceOpener &EdiSourceOpener()
{
    static TEdiSourceOpener opener;
    return opener;
}

std::unique_ptr<TEdiSegmentSource> OpenEdiSource(const QString &path)
{
    if (!EdiSourceOpener())
        throw EEdiSegmentError(QStringLiteral("No EDIFACT reader for %1").arg(path));
    std::unique_ptr<TEdiSegmentSource> source = EdiSourceOpener()(path);
    if (!source)
        throw EEdiSegmentError(QStringLiteral("Cannot open %1").arg(path));
    return source;
}

} // namespace qiro::exchange
