#pragma once
// The services of the accounting area (its data modules, the posting window, the pickers
// of its master data, its queries) that other areas call, and the records they exchange.
// The owning window fills its slot at start-up; until it does, a call says "This function
// is not available in this version." and answers the neutral value (nothing chosen,
// nothing written). Queries asked on every path answer their neutral value silently.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;
class IPostingWindow;
class TDataSource;
class TZRpcClientDBQuery;

// A ledger account of the chart of accounts, as the pickers fill it.
struct TFokonyviSzamRec
{
    int FKV_ID = 0;
    QString FKV_SZAMLASZAM, FKV_MEGNEVEZES;
    // The dimension number of the customer-account dimension.
    int FKV_FOLYOSZAMLA_DIM_NO = 0;
    // The names in the second and third language.
    QString FKV_MEGNEVEZES2, FKV_MEGNEVEZES3;
    // The validity year; 0: the accounting working year.
    int FKV_ERVENYESSEGIEV = 0;
    QString FKV_TOROLT;
    // Collector account ("I"/"N") and whether a collector takes postings.
    QString FKV_GYUJTOSZAM, FKV_GYUJTOREKONT;
    double FKV_NYITO_TARTOZIK = 0, FKV_NYITO_KOVETEL = 0, FKV_EGYENLEG = 0;
    QString FKV_DIM_STATUS;
    // The customer-account kind of the account.
    QString fkv_folyoszamlas;
    // The debit and credit balances (FKV_EGYENLEG is debit less credit).
    double FKV_TEGYENLEG = 0, FKV_KEGYENLEG = 0;
    // The operation letter and the administrator id the account carries.
    QString FKV_MUVELET;
    int K_UGYI_ID = 0;
    // The VAT kind ("V" reclaimable, "F" payable, empty none); whether postings need a
    // variable symbol or a currency ("Y"): the picker leaves these two empty.
    QString FKV_AFA, VARIABLE_SYMBOL, CURR;
};

// An accounting title: its id (as text, the first field), name, type letter and side.
struct tjogcimrec
{
    QString k_jogc_id, name, typeLetter, side;
};

// An accounting partner (ledger address).
struct AccountingPartnerRecord
{
    int knyvcim_id = 0;
    // At most 80 characters.
    QString name;
    QString city, postcode, street, taxNumber, euTaxNumber, groupTaxNumber, phone, country;
    QString cus_guid;
};

// The chart-of-accounts picker.
struct TLedgerAccountChoice
{
    QWidget *owner = nullptr;
    // In: the number, id or name to position on; out: the chosen account.
    TFokonyviSzamRec account;
    // The customer-account kinds listed (empty: all).
    QString kinds;
    bool postableOnly = false;
    // With an exact number match the picker answers at once, without showing.
    bool acceptExact = false;
};

// The accounting titles picker.
struct TAccountingTitleChoice
{
    QWidget *owner = nullptr;
    // In: the title to position on; out: the chosen one.
    tjogcimrec title;
    // The title-kind filter (S, P, L, E, B, N, G, R, M) and whether it may be changed.
    QString kind;
    bool kindLocked = false;
    // The date the titles are valid on; null: today.
    QDate date;
};

// The posting window on one document.
struct TPostingWindowRequest
{
    // The document kind letter (B, E, L, P, S, V, N) and its key.
    QString kind, key;
    // The temporary (tray) turnover tables.
    bool temp = false;
    bool readOnly = false;
    // Out: the posting was changed; the document was booked.
    bool changed = false, booked = false;
    // The item of a tray document (kind "E"), or the year of new opening items.
    QString trayItem;
    // An own miscellaneous document just made as a copy of another: its own-document
    // checks are relaxed and its lists are read again after booking.
    bool openedAsCopy = false;
};

// The search of one posted document by its number.
struct TPostingDocumentSearch
{
    QWidget *owner = nullptr;
    // In and out.
    QString documentNumber, kind, documentId, siteCode;
    int bankAccountId = 0;
    int year = 0;
};

class TAccountingServices
{
public:
    // The accounting close date of a kind (the end of its day); null while there is none.
    using GetAccountingCloseDateFn = std::function<QDateTime(int)>;
    static GetAccountingCloseDateFn &GetAccountingCloseDateSlot();
    static QDateTime GetAccountingCloseDate(int kind);
    // The posting window of the session, made on first use.
    using CreatePostingWindowFn = std::function<IPostingWindow *(QWidget *)>;
    static CreatePostingWindowFn &CreatePostingWindowSlot();
    static IPostingWindow *CreatePostingWindow(QWidget *owner);
    // The posting window on a document; true when it opened.
    using ShowPostingFn = std::function<bool(TPostingWindowRequest &)>;
    static ShowPostingFn &ShowPostingSlot();
    static bool ShowPosting(TPostingWindowRequest &request);
    // The differences between a tray document and its booked copy: 0 closed, 1 the tray document deleted or
    // copied into the book, 2 the booked one deleted.
    using ShowDocumentDifferencesFn = std::function<int(const QString &, const QString &, bool)>;
    static ShowDocumentDifferencesFn &ShowDocumentDifferencesSlot();
    static int ShowDocumentDifferences(const QString &kind, const QString &documentId, bool modal);
    // The search of one posted document by its number; true with the chosen document.
    using FindPostingDocumentFn = std::function<bool(TPostingDocumentSearch &)>;
    static FindPostingDocumentFn &FindPostingDocumentSlot();
    static bool FindPostingDocument(TPostingDocumentSearch &request);
    // A local log file in the text viewer (an empty mode reads it line by line).
    using ShowVatLogViewFn = std::function<void(const QString &, const QString &)>;
    static ShowVatLogViewFn &ShowVatLogViewSlot();
    static void ShowVatLogView(const QString &fileName, const QString &mode);
    // The problematic or missing documents of a period: 0 when the caller may go on, 1 otherwise.
    using CheckMissingDocumentsFn = std::function<int(const QString &, const QDate &, const QDate &)>;
    static CheckMissingDocumentsFn &CheckMissingDocumentsSlot();
    static int CheckMissingDocuments(const QString &kind, const QDate &from, const QDate &to);
    // Prints the posting list of a tray document.
    using PrintPostingListFn = std::function<void(QWidget *, const QString &, const QString &)>;
    static PrintPostingListFn &PrintPostingListSlot();
    static void PrintPostingList(QWidget *owner, const QString &kind, const QString &trayDocumentId);
    // Prints a miscellaneous document.
    using PrintMiscDocumentFn = std::function<void(QWidget *, const QString &, const QString &)>;
    static PrintMiscDocumentFn &PrintMiscDocumentSlot();
    static void PrintMiscDocument(QWidget *owner, const QString &number, const QString &documentId);
    // The accounting close dates.
    using ShowCloseDatesFn = std::function<void(QWidget *)>;
    static ShowCloseDatesFn &ShowCloseDatesSlot();
    static void ShowCloseDates(QWidget *owner);
    // The posting templates as a chooser; the chosen id, else the current one.
    using ChoosePostingTemplateFn = std::function<int(QWidget *, int)>;
    static ChoosePostingTemplateFn &ChoosePostingTemplateSlot();
    static int ChoosePostingTemplate(QWidget *owner, int currentId);
    // The chart-of-accounts picker; true with the account record filled.
    using SelectLedgerAccountFn = std::function<bool(TLedgerAccountChoice &)>;
    static SelectLedgerAccountFn &SelectLedgerAccountSlot();
    static bool SelectLedgerAccount(TLedgerAccountChoice &request);
    // The accounting titles picker; true with the title record filled.
    using SelectAccountingTitleFn = std::function<bool(TAccountingTitleChoice &)>;
    static SelectAccountingTitleFn &SelectAccountingTitleSlot();
    static bool SelectAccountingTitle(TAccountingTitleChoice &request);
    // The title chooser over the caller's titles list (its query and data source); true
    // with the chosen id and name, which are left as they were otherwise.
    using ChooseListedTitleFn =
        std::function<bool(QWidget *, QString &, QString &, TZRpcClientDBQuery *, TDataSource *)>;
    static ChooseListedTitleFn &ChooseListedTitleSlot();
    static bool ChooseListedTitle(QWidget *owner, QString &id, QString &name, TZRpcClientDBQuery *titles,
                                  TDataSource *source);
    // The accounting-partner picker searching by the record's name; true with the record filled.
    using SelectAccountingPartnerFn = std::function<bool(QWidget *, AccountingPartnerRecord &)>;
    static SelectAccountingPartnerFn &SelectAccountingPartnerSlot();
    static bool SelectAccountingPartner(QWidget *owner, AccountingPartnerRecord &partner);
    // The cost-centre picker; true with the chosen id and name.
    using SelectCostCentreFn = std::function<bool(QWidget *, QString &, QString &)>;
    static SelectCostCentreFn &SelectCostCentreSlot();
    static bool SelectCostCentre(QWidget *owner, QString &costCentreId, QString &name);
    // The date of the accounting queries window; today while none is open.
    using QueriesWindowDateFn = std::function<QDate()>;
    static QueriesWindowDateFn &QueriesWindowDateSlot();
    static QDate QueriesWindowDate();
    // The main dimension group of the accounting queries window; -1 while none is open.
    using QueriesWindowMainDimGroupFn = std::function<int()>;
    static QueriesWindowMainDimGroupFn &QueriesWindowMainDimGroupSlot();
    static int QueriesWindowMainDimGroup();
    // The accounting queries window in a mode, brought to the front when open.
    using ShowAccountingQueryFn = std::function<void(int)>;
    static ShowAccountingQueryFn &ShowAccountingQuerySlot();
    static void ShowAccountingQuery(int mode);
};

// The accounting-partner picker for callers that keep id, name and guid apart: they change
// only when a partner was chosen.
bool SelectAccountingPartnerGuid(QWidget *owner, int &partnerId, QString &name, QString &guid);
