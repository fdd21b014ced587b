/*
 * Settles what a print or tender contains before anything is printed: footer texts, the PDF path,
 * the copies and the job list. All input is passed in, and no file or dialog is touched. For
 * copies, the question whether to ask comes first, and its answer then feeds the function that
 * lists them.
 */
#include "repairorder/core/printrules.h"

#include <QDir>
#include <QStringList>

namespace qiro::repairorder {

namespace {

// A text that already holds a CR is left alone, so an existing CR LF does not turn into CR CR LF.
QString crlf(QString text)
{
    if (text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

} // namespace

QString WorkformFooterText(const QList<TFooterRow> &rows, const QString &orderPrefix, int prefixBrand)
{
    QStringList texts;
    for (const TFooterRow &r : rows) {
        const bool noPrefix = r.prefix.isEmpty();
        if ((!noPrefix && r.prefix == orderPrefix) || (noPrefix && r.brandId == prefixBrand) ||
            (noPrefix && r.brandId == 0))
            texts << crlf(r.description);
    }
    return texts.join(QStringLiteral("\r\n"));
}

QString TenderFooterText(const QList<TFooterRow> &rows, const QString &orderPrefix, const QString &tenderPrefix,
                         int prefixBrand)
{
    // Each call scans the whole list for one rule, so the rank of the rule beats the list order: a
    // row with the order's prefix wins even when it stands last. The pointer refers into rows and
    // is used only within this function.
    const auto first = [&rows](auto match) -> const TFooterRow * {
        for (const TFooterRow &r : rows)
            if (match(r))
                return &r;
        return nullptr;
    };
    const TFooterRow *found = first([&](const TFooterRow &r) { return !r.prefix.isEmpty() && r.prefix == orderPrefix; });
    if (!found)
        found = first([&](const TFooterRow &r) { return !r.prefix.isEmpty() && r.prefix == tenderPrefix; });
    if (!found)
        found = first([&](const TFooterRow &r) { return r.prefix.isEmpty() && r.brandId == prefixBrand; });
    if (!found)
        found = first([](const TFooterRow &r) { return r.prefix.isEmpty() && r.brandId == 0; });
    return found ? crlf(found->description) : QString();
}

QString WorkformPdfPath(const QString &folder, const QString &workOrderNumber)
{
    QString name = workOrderNumber.trimmed();
    if (folder.trimmed().isEmpty() || name.isEmpty())
        return QString();
    // "W/2024 15" becomes "W_2024_15.pdf"; accented letters count as letters and stay.
    for (QChar &c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
            c = QLatin1Char('_');
    return QDir(folder.trimmed()).filePath(name + QStringLiteral(".pdf"));
}

// False in exactly the three cases where WorkformCopies returns before looking at dialogResult.
// The conditions are repeated there, so change both together.
bool WorkformCopyAsked(const TWorkformCopyFacts &facts)
{
    return !((facts.vehicleOrigin == 2 || facts.vehicleOrigin == 3) && facts.firstCopyTextEmpty) &&
           facts.status != 14 && !facts.customerAndServiceCopy;
}

QList<TWorkformCopy> WorkformCopies(const TWorkformCopyFacts &facts, int dialogResult)
{
    TWorkformCopy customer;
    customer.title = TWorkformCopy::CustomerTitle;
    customer.itemDetail = true;
    TWorkformCopy service;
    service.items = true;
    service.serviceFlag = true;
    if ((facts.vehicleOrigin == 2 || facts.vehicleOrigin == 3) && facts.firstCopyTextEmpty)
        return {service};
    if (facts.status == 14) {
        TWorkformCopy closed;
        closed.title = TWorkformCopy::CustomerTitle;
        closed.items = true;
        return {closed};
    }
    // Only this duplicate may get the claim title; the early return above and the format choice
    // below use the untitled one.
    TWorkformCopy titledService = service;
    if (facts.complaintReference)
        titledService.title = TWorkformCopy::ClaimServiceTitle;
    if (facts.customerAndServiceCopy)
        return {customer, titledService};
    switch (dialogResult) {
    case 1:
        return {customer};
    case 2:
        return {titledService};
    case 3: {
        TWorkformCopy complaint;
        complaint.title = TWorkformCopy::ComplaintTitle;
        complaint.jobs = false;
        complaint.itemDetail = true;
        return {complaint};
    }
    default:
        // Any other answer lands here, including 0, which gives a service copy with format id 0.
        service.formatId = dialogResult;
        return {service};
    }
}

bool TenderJobOpen(int status)
{
    return status < 9 || (status >= 15 && status <= 17);
}

// The selected flag matters only in a partial tender. The count in collected is overwritten, not
// added to; with no job taken it is 0 and the list is empty.
QString TenderJobList(const QList<TTenderJob> &jobs, bool full, int &collected)
{
    QStringList ids;
    for (const TTenderJob &j : jobs) {
        if (!full && !j.selected)
            continue;
        // A selected job at status 16 is taken by a partial tender but skipped by a full one;
        // status 8 passes in both.
        if (j.status > 8 && (full || j.status < 15 || j.status > 17))
            continue;
        if (j.maxItemNo < 1)
            continue;
        ids << QString::number(j.jobId);
    }
    collected = int(ids.size());
    return ids.join(QLatin1Char(','));
}

} // namespace qiro::repairorder
