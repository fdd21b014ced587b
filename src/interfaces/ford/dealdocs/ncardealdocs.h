#pragma once
// Vehicle-deal documents made from office templates: quotations, pre-contracts,
// contracts, hand-over, consignment and acceptance papers of new and used vehicles.
// Every document is first recorded in the deal's print history; the server assembles
// for that entry everything a template may show (the deal, the vehicle, the parties,
// prices, equipment lists), so the same document can be made again later. A Ford deal's
// entry also keeps the vehicle's WLTP emission values.

#include "documents/dot/dotdm.h"

#include <QString>

namespace qiro::ford {

// The field tables of a deal template: eleven built from the standard site, vehicle,
// user and partner fields under their group's prefix, then the constant ones.
struct TNcarDotTables
{
    TDotFields site, vehicle, currentUser, salesmanUser, administratorUser, customer, customerContact, finance,
        financeContact, seller, sellerContact;
    TDotFields deal, price, series, extras, accessories, accessoriesIncluded, accessoriesDetailed, accessoriesExcluded,
        discounts, mercedesTechnical, legacySite, legacyVehicle, legacyCustomer, legacyFinancier, legacyDeal;
    // The eleven built tables in the order of their groups.
    QVector<TDotFields *> Built();
    QVector<TDotFields *> Lists();
    QVector<TDotFields *> Legacy();
};
// One copy per process, built on first use.
TNcarDotTables &NcarDotTables();
// Each built table's rows take the caption of their group (the translated texts).
void ApplyNcarGroupCaptions();

// True when a document was made (also for an office mode other than 0 word processor
// and 1 spreadsheet, where there is nothing to make).
// The kept document is named by documentNumber, else the contract's number, else the deal's.
bool GenerateNcarTemplateDocument(const QString &basicDataId, const QString &contractNumber, const QString &code,
                                  const QString &name, int mode, const QString &documentNumber = QString());
bool RegenerateNcarTemplateDocument(int printHistId, const QString &templateGuid, int mode, const QString &fileName);
// The new print-history id, -1 when none was written.
int WritePrintHistNcar(const QString &basicDataId, const QString &contractNumber, const QString &templateGuid,
                       const QString &code, const QString &templateName);
// Fills the open document from the print-history entry.
void FillNcarTemplateData(int printHistId);
// The field catalogue of deal templates: every field registered for the open document
// (range handling as the fill has it), and every field listed (legacy ones included).
bool PrepareNcarTemplateFieldCatalog();
bool ListNcarTemplateFields();
// Whether the brand the main window shows contains the text (letter case ignored).
bool MainBrandContains(const QString &text);
// Fills the deal card's and the quotations' generator and reprint slots.
void RegisterNcarDealDocuments();

} // namespace qiro::ford
