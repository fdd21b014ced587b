#pragma once
// Used-vehicle office documents: consignment contract and its cancellation, the sale
// contracts, acceptance and release certificates made from office templates. A print
// is recorded on the server (WRITE_PRINT_HIST_UCAR) with snapshots of the deal, the
// vehicle, the site and the parties, and the template's placeholders are filled from
// that record, so a document made again later shows the data of its first print.

#include "documents/dot/dotdm.h"

// The nine field tables: the deal (two sets of names), the equipment as lines and as
// one line, the site, the vehicle, the buyer, the finance company and the seller.
struct TUcarDotTables
{
    TDotFields deal, dealShort, equipments, equipmentsMerged, site, vehicle, buyer, finance, seller;
    QVector<const TDotFields *> All() const
    {
        return {&deal, &dealShort, &equipments, &equipmentsMerged, &site, &vehicle, &buyer, &finance, &seller};
    }
};
const TUcarDotTables &UcarDotTables();

// A print of a vehicle deal's template recorded by the procedure (the used or the new
// vehicles' one) with the deal's key, the contract number and the template; the new
// print-history id, -1 when none was written.
int WriteVehiclePrintHistory(const QString &procedure, const QString &basicDataId, const QString &contractNumber,
                             const QString &templateId, const QString &code, const QString &description);
// Makes the document of a template code (officeKind 0 word processor, 1 spreadsheet)
// for the used vehicle's deal; an empty title names it "Bizonylat" in the closing
// message. True when the document was produced. The kept document is named by
// documentNumber, else the contract's number, else the deal's.
bool GenerateDotDocument(const QString &basicDataId, const QString &contractNumber, const QString &templateCode,
                         const QString &title, int officeKind, const QString &documentNumber = QString());
// The document of an earlier print made again from its record.
bool RegenerateUcarDocument(int printHistId, const QString &templateGuid, int officeKind, const QString &title);
// Fills every placeholder of the nine tables from the print record.
void FillUcarDocumentValues(int printHistId);
// The spreadsheet's field sheet with every placeholder and its caption.
bool PrepareUcarSpreadsheetFields();
