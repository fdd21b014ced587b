#pragma once
// The rules of a Ford ESBOL contract registration that need no window: which page a
// contract type shows, the order of its dates, and the texts of the interface's answers.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace qiro::ford {

enum class TEsbolPage { Sara = 0, Sawa = 1, Esbol = 2 };

// "SARA" the used-vehicle service contract page; "SAWA" and "FPU" the service warranty
// page; every other type the new-vehicle contract page.
TEsbolPage EsbolPageOf(const QString &contractType);

// Whether the dates may be registered: a SARA contract starts today or later; on the
// other pages the contract is sold on or before its warranty starts. Empty dates pass
// (the required-field check catches them).
bool EsbolDatesInOrder(const QString &contractType, const QDate &warrantyStart, const QDate &saleDate,
                       const QDate &today);

// The field a number of the interface's "Missing mandatory field(s)" answer stands for.
QString EsbolFieldName(int number);
// The answer's text: the heading and, per line after the first, the field whose number
// stands from the line's ninth character up to its first comma.
QString EsbolMissingFieldsText(const QString &message);
// The refusal of a registration: the heading and one line per entry of "errors", each a
// language text by its "lang_code" with the entry's "string" as the default.
QString EsbolRefusalText(const QVariant &errors);

} // namespace qiro::ford
