#pragma once
// The two prints of the posting workplace: the posting list of one document (its booked
// and its staged posting rows, with the document's VAT records for invoices, cash and own
// documents) and the detail sheet of an own miscellaneous document. Both are band reports
// shown through the print chooser; the posting list goes to the printer at once when its
// caller asks for it.

#include <QString>

#include <memory>

class QWidget;

namespace qiro::report {
class TZBandReport;
}

// The posting list of the document of the kind ("S", "P", "B", "L", "E" or "V"); null for
// another kind.
std::unique_ptr<qiro::report::TZBandReport> BuildPostingList(const QString &kind, const QString &documentId);
void PrintPostingList(QWidget *owner, const QString &kind, const QString &documentId, bool directPrint);

// The detail sheet of the own miscellaneous document; an empty number is read from the head.
std::unique_ptr<qiro::report::TZBandReport> BuildMiscDocumentSheet(const QString &number, const QString &headId);
void PrintMiscDocument(QWidget *owner, const QString &number, const QString &headId);

// Fills the accounting services' print slots.
void RegisterPostingPrints();
