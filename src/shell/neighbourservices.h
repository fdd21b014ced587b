#pragma once
// Windows of later areas that the global data module's services open (the stock
// movements of an article, the part group chooser, the part search, the online-invoice
// message window). The owning area fills the hook at start-up; until it does, a call
// shows "This function is not available in this version." with the area named.

#include <QString>

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

struct TArticleStockMovesRequest
{
    int articleId = 0;
    QString partNumber, partName;
    int storeMove = 0;
    double quantity = 0;
    QString date, moveType, title, prefix;
    // The pending movement left out of the list, and the voucher number of the message.
    bool hidePending = false;
    QString voucherNumber;
};

// What the part search window in information mode is opened with.
struct TPartInfoSearchRequest
{
    QString partNumber;
    // New, Modify, merge and locator change shown (right "part_edit").
    bool canEdit = false;
    bool newAllowed = true;
};

// The part search window opened for an item form: what it starts with, what was chosen.
struct TPartSearchRequest
{
    QString partNumber;
    // Put into the window's vehicle-type filter.
    QString vehicleType;
    int acceptMode = 0;
    bool brandFilter = false;
    int customerId = 0, stockId = 0;
    // The choice; a chosen service menu package comes instead of a part.
    int partId = 0, supplierId = 0, serviceMenuPackageId = 0;
    QString chosenNumber;
};

// The invoice header search as a chooser.
struct TInvoiceSearchRequest
{
    QWidget *owner = nullptr;
    bool multiSelect = false;
    int partnerId = 0;
    QList<int> invoiceTypes;
    int currencyId = 0, tempHeadId = 0, workOrderId = 0;
    int searchKind = 0, searchMode = 0;
    QString searchText;
    // Presets of the invoice header search beyond a plain chooser's: the direction (bit 0
    // incoming, bit 1 outgoing, 0 both), the columns by field number, the performance
    // dates (a day count: above 0 that day, -1 empty, 0 as the search starts), the
    // subcontractor boxes (0 as they start; bit 0 "Igazolt", bit 1 "Nem igazolt", bit 2
    // "Részben igazolt"), the earliest invoice date, the lower amount limit, and the item
    // indexes of "A partner adószámmal rendelkezik", "A partner belföldi" and "A számla
    // NAV-nak elküldve" (0 Igen, 1 Nem, 2 Mind).
    int baseType = 0;
    QList<int> fieldList;
    double performDate = 0;
    int subcontractorFlags = 0;
    bool editMode = false;
    QDate createDateFrom;
    double amountFrom = 0;
    int hasTaxNumber = 2, domestic = 2, sentToNav = 2;
    // The chosen invoices, in the order of the list.
    QList<int> chosen;
    // Chosen invoices of other sites in a single-site installation: "site code,id".
    QStringList otherSiteIds;
};

class TDataSet;
class TZMemTable;

// The filing register opened on one filing entry of a document.
struct TDocketingRequest
{
    QWidget *owner = nullptr;
    int docketingId = 0;
    QString filingNumber;
    bool allowNew = true;
    int invoiceId = 0;
    int mode = 0; // 0 new, 1 modify, 2 details
    bool ownOkButton = true;
    bool allowModify = true;
};

// The part group register in choose mode.
struct TPartGroupChoice
{
    QWidget *owner = nullptr;
    int currentId = 0;
    bool newAllowed = true, modifyAllowed = true;
    // The statistical (KSH) group chooser, and the group type listed (0: the current
    // group's type, else 2).
    bool kshChooser = false;
    int groupType = 0;
};

// The repair-order window on a new or an existing repair order.
struct TWorkformOpenRequest
{
    QWidget *owner = nullptr;
    // A new repair order's voucher prefix, vehicle (VIN, plate), work type, payer, owner
    // and adviser (0 for none: the user who opens it); ignored for an existing one.
    QString prefix, vin, plateNumber;
    int workTypeId = 0, payerId = 0, ownerId = 0, advisorId = 0;
    // In and out: 0 or less for a new repair order; on return the one the window last held.
    int workOrderId = 0;
    // Open to modify (the repair order is locked) rather than to view.
    bool modify = false;
    bool fromBooking = false;
    QString text;
    QString ownOrderNumber;
    // Generate the invoices at once when the invoicing page has nothing left to divide.
    bool invoiceAtOnce = false;
    // The opener has just confirmed the user (a window reopened for the user who logged in):
    // the first invoicing does not ask for the login again.
    bool quickLoginPass = false;
    // A tender to show, 0 for none.
    int tenderId = 0;
    QString customerComplaint;
};

// The repair-order search as a chooser.
struct TRepairOrderChoice
{
    QWidget *owner = nullptr;
    QString plate, ownOrderNumber, vin, repairOrderNumber;
    // Status ids; the status filter cannot be changed when given.
    QString statusList;
    // The calling repair order: the copy button shows instead of New and Modify.
    int senderWorkOrderId = 0;
    // Out: the chosen repair order's number.
    QString chosenNumber;
};

class TNeighbourServices
{
public:
    // CRM: the filing register (docketing) of a document; true when it saved.
    static std::function<bool(const TDocketingRequest &request)> &DocketingHook();
    static bool ShowDocketing(const TDocketingRequest &request);
    // Parts master: the part search window in information mode; its result flag.
    static std::function<bool(const TPartInfoSearchRequest &request)> &PartInfoSearchHook();
    static bool ShowPartInfoSearch(const TPartInfoSearchRequest &request);
    // Parts store: the stock movements that would make the article's stock negative.
    static std::function<void(const TArticleStockMovesRequest &request)> &ArticleStockMovesHook();
    static void ShowArticleStockMoves(const TArticleStockMovesRequest &request);
    // Parts store: the part group register in choose mode; the chosen group, else the
    // current one.
    static std::function<int(const TPartGroupChoice &request)> &PartGroupChooserHook();
    static int ChoosePartGroup(const TPartGroupChoice &request);
    // Parts master: the part search window for an item form; true when something was chosen.
    static std::function<bool(TPartSearchRequest &request)> &PartSearchHook();
    static bool ShowPartSearch(TPartSearchRequest &request);
    // Partners: the customer chooser with the current id and text (the text becomes the
    // chosen customer's name); the chosen id, 0 when none.
    static std::function<int(QWidget *owner, int currentId, QString &text, int mode)> &CustomerChooserHook();
    static int ChooseCustomer(QWidget *owner, int currentId, QString &text, int mode);
    // Partners: the customer chooser listing the partners linked to a customer (an
    // orderer among the payer's contacts); without a linked customer the plain chooser.
    static std::function<int(QWidget *owner, int currentId, QString &text, int linkedId)> &
    LinkedCustomerChooserHook();
    static int ChooseLinkedCustomer(QWidget *owner, int currentId, QString &text, int linkedId);
    // Workers: the worker chooser searching the text; the chosen id (0: none) and name.
    static std::function<int(QWidget *owner, const QString &searchText, QString &name)> &WorkerChooserHook();
    static int ChooseWorker(QWidget *owner, const QString &searchText, QString &name);
    // Voucher prefixes: the chooser of repair-order prefixes; the prefix, empty when none.
    static std::function<QString(int workType, bool showSite)> &RepairOrderPrefixChooserHook();
    static QString ChooseRepairOrderPrefix(int workType, bool showSite);
    // Printing: the barcode cards of the workers in the rows ("NAME", "CUS_LINK_ID").
    static std::function<void(QWidget *owner, TDataSet *rows)> &WorkerBarcodeListHook();
    static void PrintWorkerBarcodeList(QWidget *owner, TDataSet *rows);
    // Workshop: opens the repair order; true when it opened.
    static std::function<bool(QWidget *owner, int workOrderId)> &OpenWorkOrderHook();
    static bool OpenWorkOrder(QWidget *owner, int workOrderId);
    // The package list of a stock voucher, where its prefix asks for one (the parts store's);
    // true when it was printed.
    static std::function<bool(QWidget *owner, int stockVoucherId)> &PackageListPrintHook();
    static bool PrintPackageList(QWidget *owner, int stockVoucherId);
    // Sales invoicing: the invoice header search as a chooser. Until the invoicing area
    // fills the hook, the global data module's own chooser answers.
    static std::function<bool(TInvoiceSearchRequest &request)> &InvoiceHeaderSearchHook();
    static bool ShowInvoiceHeaderSearch(TInvoiceSearchRequest &request);
    // Sales invoicing: the online-invoice message window (modal).
    static std::function<void(const QString &caption, const QString &text, bool timerOn, bool showLinks,
                              int height, int width)> &OnlineInvoiceMessageHook();
    static void ShowOnlineInvoiceMessage(const QString &caption, const QString &text, bool timerOn,
                                         bool showLinks, int height, int width);
    // Sales invoicing: whether online invoice reporting is active (false until the
    // invoicing area tells).
    static std::function<bool()> &NavOnlineInvoiceActiveHook();
    static bool IsNavOnlineInvoiceActive();
    // Sales invoicing: the tax authority's answer about a tax number ("False": invalid).
    static std::function<QString(const QString &taxNumber)> &QueryTaxNumberHook();
    static QString QueryTaxNumber(const QString &taxNumber);

    // Repair order: opens the repair-order window and returns when it closes; true when
    // the repair order was changed.
    using OpenWorkformFn = std::function<bool(TWorkformOpenRequest &request)>;
    static OpenWorkformFn &OpenWorkformSlot();
    static bool OpenWorkform(TWorkformOpenRequest &request);

    // Finance: the cost centre register as a chooser; the chosen id, else the current one.
    using ChooseCostCoverFn = std::function<int(int currentId)>;
    static ChooseCostCoverFn &ChooseCostCoverSlot();
    static int ChooseCostCover(int currentId);

    // Repair-order search as a chooser: the chosen repair order, 0 when cancelled.
    using ChooseRepairOrderFn = std::function<int(TRepairOrderChoice &request)>;
    static ChooseRepairOrderFn &ChooseRepairOrderSlot();
    static int ChooseRepairOrder(TRepairOrderChoice &request);

    // Customer flow: the kiosk's service types as a chooser without New, Modify and Delete;
    // the chosen service type and its name, else the given id.
    using ChooseZcfmServiceTypeFn = std::function<int(int id, QString &description)>;
    static ChooseZcfmServiceTypeFn &ChooseZcfmServiceTypeSlot();
    static int ChooseZcfmServiceType(int id, QString &description);

    // Importer connection: what other dealers offer on the importer's parts exchange for
    // a part number (the connection sends its own customer id at the importer with it),
    // loaded into rows (the columns artnumber, artname, quantity, price, memo,
    // cus_name); false when nothing could be asked.
    using SearchOldArticlesFn = std::function<bool(const QString &partNumber, TZMemTable *rows)>;
    static SearchOldArticlesFn &SearchOldArticlesSlot();
    static bool SearchOldArticles(const QString &partNumber, TZMemTable *rows);

    // Projects: a project's name by its id; empty for a blank or unknown id. Until the
    // projects area fills the slot, the name comes from the projects table.
    using GetProjectNameFn = std::function<QString(const QString &projectGuid)>;
    static GetProjectNameFn &GetProjectNameSlot();
    static QString GetProjectName(const QString &projectGuid);

    // Projects: the project picker (mode 0: the register's chooser); true with the chosen
    // project's id and name. Until the projects area fills the slot, its opener answers.
    using SelectProjectFn = std::function<bool(QWidget *owner, int mode, QString &projectGuid, QString &name)>;
    static SelectProjectFn &SelectProjectSlot();
    static bool SelectProject(QWidget *owner, int mode, QString &projectGuid, QString &name);

    // Projects: the project picker of search filters; true with the chosen project's code
    // and name. Until the projects area fills the slot, its opener answers.
    using SelectProjectForSearchFn = std::function<bool(QWidget *owner, QString &projectCode, QString &name)>;
    static SelectProjectForSearchFn &SelectProjectForSearchSlot();
    static bool SelectProjectForSearch(QWidget *owner, QString &projectCode, QString &name);

    // Projects: the multi-selection project picker; true with the chosen projects' codes, each in braces,
    // joined by commas.
    using SelectProjectListFn = std::function<bool(QWidget *, int, QString &, const QString &)>;
    static SelectProjectListFn &SelectProjectListSlot();
    static bool SelectProjectList(QWidget *owner, int mode, QString &projectList,
                                  const QString &allowedStatuses);
    // Accounting: makes the accounting data modules of a new session, owned by it.
    using AccountingModulesFactoryFn = std::function<void(QObject *)>;
    static AccountingModulesFactoryFn &AccountingModulesFactorySlot();
    static void AccountingModulesFactory(QObject *session);
    // Accounting: the start-up steps after the accounting login of a user.
    using AccountingStartupFn = std::function<void(int)>;
    static AccountingStartupFn &AccountingStartupSlot();
    static void AccountingStartup(int accountingUserId);
    // Accounting: a text parameter of the accounting settings the start-up loaded (the
    // locality its menu rows follow); empty before the start-up.
    using AccountingTextParamFn = std::function<QString(const QString &)>;
    static AccountingTextParamFn &AccountingTextParamSlot();
    static QString AccountingTextParam(const QString &name);
};
