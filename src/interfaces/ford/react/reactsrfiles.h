#pragma once
// The two files of the REACT sales-report export, written from the same records: the
// EDIFACT INVOIC interchange (segments cut into 80-character lines) and the fixed-width
// records. A writer collects the whole file; the export writes it in one go under a
// temporary name, so that a failed run never leaves half a file behind.

#include "exchange/core/reactsr.h"
#include "interfaces/ford/core/reactsrformat.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <memory>

namespace qiro::ford {

using namespace qiro::exchange;

// One exported document: its header, its vehicle when it has one, and its lines by kind.
struct TReactDocument
{
    TREACTSR_Record header;
    bool hasVehicle = false;
    TREACTSR_VehicleData_Record vehicle;
    QList<TREACTSR_LabourLine_Record> labour;
    QList<TREACTSR_PartsLine_Record> parts;
    QList<TREACTSR_OtherLine_Record> other;
    QList<TREACTSR_WorkshopCommentsLine_Record> comments;
    QList<TREACTSR_VehicleSalesLine_Record> vehicleSales;
    QList<TREACTSR_VehicleTradeInLine_Record> tradeIn;
    QList<TREACTSR_VehicleFinanceLine_Record> finance;
};

// The running sums of one document: the line values as they stand and as the file
// writes them.
struct TReactDocumentSums
{
    double labour = 0, parts = 0, other = 0, vehicleSales = 0, total = 0;
    double labourRounded = 0, partsRounded = 0, otherRounded = 0, vehicleSalesRounded = 0, totalRounded = 0;
};

// What one interchange carries besides its documents.
struct TReactInterchange
{
    QString iln, reference, softwareIdentification;
    QDateTime serverDate;
    bool test = false;
    bool divideBy1000 = false;
    TReactDealerCodes own, main;
};

enum class TReactFileKind { Edifact, FixedWidth };

// "ZEN" "QIRO", a blank and the version, padded with blanks to 21 (never cut).
QString ReactSoftwareIdentification(const QString &version);

// The sums of a document's labour, parts, other and vehicle-sales lines; the rounded
// sums as the kind of file writes amounts.
TReactDocumentSums SumReactDocument(const TReactDocument &document, TReactFileKind kind, bool divideBy1000);

// Compares the header's totals with the sums (two amounts differ when, rounded to 2
// decimals, they are more than 1 apart) and appends the blocks of the errors and the
// warnings log for the document.
void CheckReactTotals(const TReactDocument &document, const TReactDocumentSums &sums, bool divideBy1000,
                      QStringList &errors, QStringList &warnings);

class TReactSrWriter
{
public:
    virtual ~TReactSrWriter() = default;
    virtual void Begin(const TReactInterchange &interchange) = 0;
    // rowNumber: the document's number in the selection, from 1.
    virtual void Document(int rowNumber, const TReactDocument &document, const TReactDocumentSums &sums) = 0;
    // The file's bytes (ISO-8859-2) after the interchange trailer.
    virtual QByteArray Finish(int documentCount) = 0;
    // Amounts cut to their field go to the errors log (the file holds another value);
    // characters the code page lacks, written as "?", to the warnings log.
    QStringList errors, warnings;
};

std::unique_ptr<TReactSrWriter> MakeReactSrWriter(TReactFileKind kind);

} // namespace qiro::ford
