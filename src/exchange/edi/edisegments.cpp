/*
 * Turns the reader's segments into lists of decoded texts and serves them through a source that
 * only moves forward. OpenEdiSource goes through the installed opener, and NextInterchange and
 * FindMessage are built on the virtual NextSegment alone, so they work with whatever source the
 * opener gives. What a search passes over cannot be read again: the next read continues after the
 * UNB that was found.
 */
#include "exchange/edi/edisegments.h"

#include "base/cp1250.h"
#include "base/langtext.h"

namespace qiro::exchange {

QString TEdiSegment::Tag() const
{
    return elements.empty() || elements.front().isEmpty() ? QString() : elements.front().front();
}

QString TEdiSegment::Component(int element, int component) const
{
    // An index below 0 or past the end raises. The message counts components from 1 but elements
    // as they are stored, so a missing Component(2, 1) is told as element 2, component 2.
    if (element < 0 || element >= ElementCount() || component < 0 || component >= elements[element].size())
        throw EEdifactError(GetLangText(2170211, QStringLiteral("A(z) %1 szegmensnek nincs %2. adateleme %3. "
                                                                "összetevővel."))
                                .arg(QString::fromLatin1(text.left(200)))
                                .arg(element)
                                .arg(component + 1));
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
    // An empty text is no number either: it raises EConvertError instead of giving 0.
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

TEdiSegment EdiSegmentOf(const TEFSegment &segment)
{
    TEdiSegment out;
    out.text = segment.Text();
    const int elements = segment.ElementCount();
    out.elements.reserve(size_t(elements));
    for (int e = 0; e < elements; ++e) {
        const TEFField &field = segment.Element(e);
        QStringList components;
        const int count = field.ComponentCount();
        for (int c = 0; c < count; ++c)
            components << field.Component(c).Value();
        out.elements.push_back(components);
    }
    return out;
}

TEdifactFileSource::TEdifactFileSource(const QString &path) : m_file(path) {}

bool TEdifactFileSource::NextSegment(TEdiSegment &segment)
{
    const std::unique_ptr<TEFSegment> next = m_file.NextSegment();
    if (!next)
        return false;
    segment = EdiSegmentOf(*next);
    return true;
}

QString TEdifactFileSource::BufferText() const
{
    return Cp1250ToUnicode(EFLastBuffer());
}

TEdiSourceOpener &EdiSourceOpener()
{
    // Built on the first call and returned by reference, so assigning to the result replaces the
    // opener for later OpenEdiSource calls.
    static TEdiSourceOpener opener = [](const QString &path) -> std::unique_ptr<TEdiSegmentSource> {
        return std::make_unique<TEdifactFileSource>(path);
    };
    return opener;
}

std::unique_ptr<TEdiSegmentSource> OpenEdiSource(const QString &path)
{
    // Calling an empty std::function would throw std::bad_function_call, which importers do not
    // expect; this test turns it into an EEdifactError.
    if (!EdiSourceOpener())
        throw EEdifactError(QStringLiteral("No EDIFACT reader for %1").arg(path));
    std::unique_ptr<TEdiSegmentSource> source = EdiSourceOpener()(path);
    if (!source)
        throw EEdifactError(QStringLiteral("Cannot open %1").arg(path));
    return source;
}

} // namespace qiro::exchange
