#pragma once
// The services of the finance area (cash desks, bank statements, customer accounts and
// their documents) that later areas call. The owning window fills its slot at start-up;
// until it does, a call says "This function is not available in this version." and
// answers the neutral value (nothing chosen, nothing written).

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>

class QWidget;

// The bank statement item window on a stored item.
struct TBankItemRequest
{
    QWidget *owner = nullptr;
    // Amounts in the home currency rather than the item's.
    bool homeCurrency = false;
    QString itemGuid;
    // "k": a stored item, loaded by its guid.
    QString mode = QStringLiteral("k");
    int flag = 1;
    int currencyId = 0;
    bool readOnly = false;
    // Out: the item was saved.
    bool saved = false;
};

// A miscellaneous document that balances the open amount of an account item.
struct TBalancingMiscDocument
{
    QWidget *owner = nullptr;
    int customerId = 0;
    int accountType = 0;
    QString variableSymbol, memo, currencyIsoCode;
    double amountInCurrency = 0, amount = 0;
    // Out: the new document and whether it was saved.
    QString documentGuid;
    bool saved = false;
};

// A finance register in choose mode (article booking groups, cost centres, payment types).
struct TFinanceRegisterChoice
{
    QWidget *owner = nullptr;
    // The row chosen at the start; it comes back when the user cancels.
    int currentId = 0;
    bool addAllowed = false, changeAllowed = false;
    // Article booking groups: only the groups without a group type.
    bool untypedOnly = false;
    // Payment types: a type left out of the list (0 for none).
    int excludedId = 0;
    // In: a description prefix to filter by (payment types); out: the chosen row's description.
    QString text;
};

class TFinanceServices
{
public:
    // The bank statement item window on a stored item; true when it saved.
    using ShowBankItemEditorFn = std::function<bool(TBankItemRequest &)>;
    static ShowBankItemEditorFn &ShowBankItemEditorSlot();
    static bool ShowBankItemEditor(TBankItemRequest &request);
    // The bank statement entry opened to change a booked statement by its serial number; true when it saved.
    using OpenBookedStatementForChangeFn = std::function<bool(QWidget *, int)>;
    static OpenBookedStatementForChangeFn &OpenBookedStatementForChangeSlot();
    static bool OpenBookedStatementForChange(QWidget *owner, int serialNumber);
    // The miscellaneous document window (mode "t" views); true when the document was saved.
    using ShowMiscDocumentFn = std::function<bool(QWidget *, const QString &, const QString &)>;
    static ShowMiscDocumentFn &ShowMiscDocumentSlot();
    static bool ShowMiscDocument(QWidget *owner, const QString &mode, const QString &documentGuid);
    // A miscellaneous document that balances the open amount of an account item; true when it was saved.
    using CreateBalancingMiscDocumentFn = std::function<bool(TBalancingMiscDocument &)>;
    static CreateBalancingMiscDocumentFn &CreateBalancingMiscDocumentSlot();
    static bool CreateBalancingMiscDocument(TBalancingMiscDocument &request);
    // A compensation document, read-only.
    using ShowCompensationDocumentFn = std::function<void(QWidget *, const QString &)>;
    static ShowCompensationDocumentFn &ShowCompensationDocumentSlot();
    static void ShowCompensationDocument(QWidget *owner, const QString &itemGuid);
    // The settlements of a document, read-only (kind 1 invoice, 2 invoice item, 3 bank item, 4 cash item, 5
    // miscellaneous document, 6 compensation item).
    using ShowDocumentSettlementFn = std::function<void(QWidget *, const QString &, int, int)>;
    static ShowDocumentSettlementFn &ShowDocumentSettlementSlot();
    static void ShowDocumentSettlement(QWidget *owner, const QString &documentGuid, int documentKind,
                                       int flag);
    // The customer accounts of a partner.
    using ShowCustomerAccountsForFn = std::function<void(QWidget *, const QString &, int, int)>;
    static ShowCustomerAccountsForFn &ShowCustomerAccountsForSlot();
    static void ShowCustomerAccountsFor(QWidget *owner, const QString &partnerText, int customerId,
                                        int accountKindIndex);
    // The bank transfer batches, with the invoices a payment order pays.
    using ShowBankTransferBatchesFn = std::function<void(QWidget *, const QVariantList &)>;
    static ShowBankTransferBatchesFn &ShowBankTransferBatchesSlot();
    static void ShowBankTransferBatches(QWidget *owner, const QVariantList &invoiceRows);
    // Imports the bank statements of the accounting system's files of the exchange folder's
    // bank sub-folder; true when the run took place.
    using ImportByznysStatementsFn = std::function<bool(QWidget *, const QString &)>;
    static ImportByznysStatementsFn &ImportByznysStatementsSlot();
    static bool ImportByznysStatements(QWidget *owner, const QString &bankFolder);
    // The miscellaneous customer-account item editor in mode "i" (new), "m" (change) or "t"
    // (view only); true when it saved.
    using EditMiscAccountItemFn = std::function<bool(QWidget *, const QString &, const QString &)>;
    static EditMiscAccountItemFn &EditMiscAccountItemSlot();
    static bool EditMiscAccountItem(QWidget *owner, const QString &mode, const QString &itemGuid);
    // The customer account window of a customer (0: all).
    using ShowCustomerAccountsFn = std::function<void(QWidget *, int)>;
    static ShowCustomerAccountsFn &ShowCustomerAccountsSlot();
    static void ShowCustomerAccounts(QWidget *owner, int customerId);
    // The ageing list over a customer account query (the document of
    // current_accounting.get_account) and the text describing its filter; the query's two
    // ageing keys come back as empty texts.
    using ShowAgeingListFn = std::function<void(QWidget *, QVariant &, const QString &)>;
    static ShowAgeingListFn &ShowAgeingListSlot();
    static void ShowAgeingList(QWidget *owner, QVariant &query, const QString &condition);
    // The due list's ageing: the items of one side (1 customer, 2 supplier), debit and
    // credit both, of every partner, as of the reference date (empty: today), with a payment
    // deadline in the range (an empty bound: none), shown without the account window.
    using ShowDueItemsAgeingFn = std::function<void(QWidget *, int, const QDate &, const QDate &, const QDate &)>;
    static ShowDueItemsAgeingFn &ShowDueItemsAgeingSlot();
    static void ShowDueItemsAgeing(QWidget *owner, int side, const QDate &referenceDate,
                                   const QDate &deadlineFrom, const QDate &deadlineTo);
    // The head and footer text templates of the letters and statements, edited together on
    // the given ids (0: a new one); the ids of the templates saved come back.
    using EditMemoTemplatesFn = std::function<void(QWidget *, int &, int &)>;
    static EditMemoTemplatesFn &EditMemoTemplatesSlot();
    static void EditMemoTemplates(QWidget *owner, int &headId, int &footerId);
    // The cash data query, restricted to a project when one is given.
    using ShowCashQueryFn = std::function<void(QWidget *, const QString &)>;
    static ShowCashQueryFn &ShowCashQuerySlot();
    static void ShowCashQuery(QWidget *owner, const QString &projectCode);
    // The bank data query, positioned on a bank document when one is given.
    using ShowBankQueryFn = std::function<void(QWidget *, const QString &, const QDate &)>;
    static ShowBankQueryFn &ShowBankQuerySlot();
    static void ShowBankQuery(QWidget *owner, const QString &documentGuid, const QDate &date);
    // The bank statements of a project: the bank data query restricted to it.
    using ShowBankStatementListFn = std::function<void(QWidget *, const QString &)>;
    static ShowBankStatementListFn &ShowBankStatementListSlot();
    static void ShowBankStatementList(QWidget *owner, const QString &projectId);
    // The cash documents of a project: the cash document query restricted to its items.
    using ShowCashDocumentListFn = std::function<void(QWidget *, int, const QString &)>;
    static ShowCashDocumentListFn &ShowCashDocumentListSlot();
    static void ShowCashDocumentList(QWidget *owner, int mode, const QString &projectId);
    // The internal voucher items of a type (2, 3 or 5) of a project.
    using ShowInternalVoucherItemListFn = std::function<void(QWidget *, int, const QString &)>;
    static ShowInternalVoucherItemListFn &ShowInternalVoucherItemListSlot();
    static void ShowInternalVoucherItemList(QWidget *owner, int voucherType, const QString &projectId);
    // The article booking groups as a chooser; the chosen id, else the current one.
    using ChooseArtBookingGroupFn = std::function<int(TFinanceRegisterChoice &)>;
    static ChooseArtBookingGroupFn &ChooseArtBookingGroupSlot();
    static int ChooseArtBookingGroup(TFinanceRegisterChoice &request);
    // The cost centres as a chooser; the chosen id (its description in the request's text), else the current
    // one.
    using ChooseCostcoverFn = std::function<int(TFinanceRegisterChoice &)>;
    static ChooseCostcoverFn &ChooseCostcoverSlot();
    static int ChooseCostcover(TFinanceRegisterChoice &request);
    // The payment types as a chooser (the text filters by description and comes back as the chosen one's);
    // the chosen id, else the current one.
    using ChoosePaytypeFn = std::function<int(TFinanceRegisterChoice &)>;
    static ChoosePaytypeFn &ChoosePaytypeSlot();
    static int ChoosePaytype(TFinanceRegisterChoice &request);
    // Deletes the sent-item marks listed in an export file.
    using ShowSentItemsDeletionFn = std::function<void(QWidget *)>;
    static ShowSentItemsDeletionFn &ShowSentItemsDeletionSlot();
    static void ShowSentItemsDeletion(QWidget *owner);
};
