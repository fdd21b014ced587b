#pragma once
// The importer's warranty claims as the client holds them, one module per session: the
// warranty system's code lists, the importer's dealers with their labour prices, a dealer's
// service advisors and mechanics, one claim (a repair visit with its current repair) with
// its part, labour and expense lines, payments and print data, and the date intervals.
// Every read and write is one connectclient call of the importer connection with the wait
// window around it; a failed call leaves the data sets as they were and reaches the caller.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

class TZRpcClientDBDataset;
struct TImpGweSearch;

class TIMP_GWEDM
{
    // Declared first: the data sets below are made before their names are bound to them.
    struct Sets;
    std::unique_ptr<Sets> m_sets;

public:
    TIMP_GWEDM();
    ~TIMP_GWEDM();

    // The module of the session, null before EnsureImpGweDataModule.
    static TIMP_GWEDM *Instance();

    // Base data.
    TZRpcClientDBDataset &mem_ccc_code, &mem_dealer, &mem_cartype, &mem_REPAIR_VISIT_STATUS, &mem_fordstatus,
        &mem_code_type;
    // Code kinds 1 to 8.
    TZRpcClientDBDataset &mem_program_code, &mem_condition_code, &mem_acp_code, &mem_pseudo_part,
        &mem_pseudo_labour, &mem_non_scheduled_labour, &mem_expense_code, &mem_recall_code;
    TZRpcClientDBDataset &mem_advisor, &mem_mechanician, &mem_wkf_search;
    // One claim: the visit with its current repair, the visit's repairs, the manufacturer's answer.
    TZRpcClientDBDataset &mem_visit_data, &mem_repairs, &mem_ford_data;
    TZRpcClientDBDataset &mem_parts_data, &mem_labour_data, &mem_expense_data;
    TZRpcClientDBDataset &mem_payments, &mem_payments_ford;
    TZRpcClientDBDataset &mem_print_head, &mem_print_parts, &mem_print_labour, &mem_print_misc;
    TZRpcClientDBDataset &mem_intervals, &mem_articlereport;

    // The list of a code kind (1 to 8), null for any other kind.
    TZRpcClientDBDataset *CodeList(int kind);

    void ImpGweLoadBaseData();
    void ImpGweLoadCodes(int kind, TZRpcClientDBDataset &target);
    void ImpGweLoadWorkers(int siteId);
    void ImpGweLoadVisit(int visitId, int repairDetailId);
    // Sends the posted visit row; takes back the new ids of a first save.
    void ImpGweWriteVisit(int &visitId, int &repairDetailId, int dealerCustomerId, double dealerLabourPrice,
                          double importerLabourPrice, bool admin);
    // 2 when the repair order number is used already.
    int ImpGweCheckBeforeSave(int visitId, int repairDetailId, const QString &orderNumber);
    void ImpGweDeleteRepair(int repairDetailId);
    void ImpGweSetRepairStatus(int repairDetailId, int status);
    void ImpGweLoadItems(int repairDetailId);
    // The current row of the line set, written; its id and totals taken back.
    void ImpGweWritePartLine(int repairDetailId, const QString &claimConditionCode);
    void ImpGweWriteLabourLine(int repairDetailId);
    void ImpGweWriteExpenseLine(int repairDetailId);
    // Line kinds "P", "L", "M".
    void ImpGweDeleteLine(const QString &kind, int lineId);
    void ImpGweAcceptQuantity(const QString &kind, int lineId, double quantity);
    struct TPartData
    {
        QString name;
        double dealerPrice = -1, purchasePrice = -1, maintenancePrice = -1;
    };
    // True when the importer knows the part (its dealer price is not -1).
    bool ImpGweGetPartData(const QString &partNumber, int dealerCustomerId, TPartData &data);
    bool ImpGweGetLabourData(const QString &labourCode, int carTypeId, QString &name, double &hours);
    void ImpGweMarkImporterCommentsRead(int repairDetailId);
    void ImpGweLoadPayments(int repairDetailId);
    void ImpGweWritePayment(int paymentId, int repairDetailId, double amount, const QDateTime &date,
                            const QString &memo);
    void ImpGweDeletePayment(int paymentId);
    void ImpGweLoadFordPayments(int repairDetailId);
    // The sum of the dealer payments created and the repair's approved amount.
    void ImpGwePaymentBeforeClose(int repairDetailId, double &payments, double &toPay);
    void ImpGweLoadPrintData(int visitId, int repairDetailId);
    void ImpGweLoadIntervals();
    void ImpGweWriteInterval(int intervalId, const QString &name, const QDate &from, const QDate &to);
    void ImpGweDeleteInterval(int intervalId);
    // The code lists' own rows (the importer's administrator): kind 1 to 8.
    void ImpGweInsertCode(const QString &name, int kind, const QString &code, const QString &operationCode);
    void ImpGweUpdateCode(int codeId, const QString &name, int kind, const QString &code,
                          const QString &operationCode);
    void ImpGweDeleteCode(int codeId);
    // The items of a campaign code: kind "P", "L" or "M".
    void ImpGweLoadRecallItems(int recallCodeId, TZRpcClientDBDataset &target);
    void ImpGweInsertRecallItem(int recallCodeId, const QString &kind, const QString &code, double quantity);
    void ImpGweUpdateRecallItem(int recallItemId, int recallCodeId, const QString &kind, const QString &code,
                                double quantity);
    void ImpGweDeleteRecallItem(int recallItemId);
    // The claim made of the dealer's repair order: its visit and repair ids.
    void ImpGweSendWorkformToImporter(int workformId, int &visitId, int &repairDetailId);
    void ImpGweMarkWorkformSent(int workformId, const QString &orderNumber);
    // The claim search into mem_wkf_search (the filters of the claim list).
    void ImpGweSearch(const TImpGweSearch &filters);
    // The parts of the claims repaired in the period, into mem_articlereport.
    void ImpGweLoadArticleReport(const QDate &from, const QDate &to);
    // The claim handed to the manufacturer's OWS: its OWS claim id, 0 for none.
    int ImpGweCopyToOws(int visitId);
    // The mechanic's name; empty for an id not in the list.
    QString ImpGweMechanicName(int mechanicId) const;
};

// The claim list's filters: ids, texts, comma lists of keys and six date ranges
// (invalid dates are not set).
struct TImpGweSearch
{
    int subDealerId = 0;
    QString roNumber, vin, states, repairNumber, fordStatus, advisors;
    QDate sentToImporterFrom, sentToImporterTo, sentToFordFrom, sentToFordTo, closedFrom, closedTo, createdFrom,
        createdTo, fordPayFrom, fordPayTo, paymentsFrom, paymentsTo;
};

// The session's module, made and filled with its base data on first use.
TIMP_GWEDM *EnsureImpGweDataModule();
// Forgets the session's module (the next use loads the base data again).
void DropImpGweDataModule();
