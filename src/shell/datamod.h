#pragma once
// The global data module: created once per session, it reads the start-up data after
// login and keeps the session state every window reads (user, site and brand, own
// site, terminal, languages, country, currency, rights, installed interfaces, closing
// dates), and carries the shared services of the business windows: system parameters
// from a client-side cache, rights checks, record locks, profile entries on the
// server and the interface check.
//
// Main thread only. Nothing here needs a screen except the message boxes, which go
// through the program's message dialogs (tests answer them through the dialog hook).

#include "base/fieldtype.h"
#include "framework/sessionvalues.h"
#include "shell/sessionrecords.h"
#include "shell/tempvoucherrecords.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <tuple>

class QAbstractButton;
class QMenuBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class ISerialPort;
class QThread;
class QTimeEdit;
class QWidget;
class TDataSet;
class TDataSource;
class TZCustomComboEdit;
class TZDateEdit;
class TZDualListDialog;
class TZMultiDateCalendar;
struct TItemFormContext;
struct TPartSelectOptions;
class TZDBLookupComboBox;
class TZDBLookupControl;
class TZIndexDefs;
class TZCustomNumEdit;
class TZCustomDBLookupComboBox;
class TZCustomDateEdit;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZRpcClientDBStoredProc;
class TZcxGridDBTableView;

// A node of the labour-code and fixed-price menu trees of the workshop windows.
struct tfcj
{
    int id = 0;
    int parentId = 0;
    int originId = 0;
    bool lastLevel = false;
    QString code;
    QString description;
    int jobTypeId = 0;
    int instrumentId = 0;
    int brandId = 0;
    int quickCount = 0;
    int accessoryCount = 0;
    double hoursOrFixedPrice = 0; // hours of a labour code, the price of a fixed-price item
    bool deleted = false;
    bool leaf = false;
};

// The default tax details of a sector and vehicle class.
struct TVhcDefaultTaxDetails
{
    int kshId = 0, taxId = 0, regTaxId = 0;
    double taxRate = 0, regTaxRate = 0;
    QString sectorName, vehicleClassName, taxName, regTaxName, kshName, kshText, kshNumber;
};

class Tdata_mod : public QObject
{
    Q_OBJECT
public:
    // `session` is the application session every request of the module goes to.
    explicit Tdata_mod(TZRpcClientDBSession *session, QObject *owner = nullptr);
    ~Tdata_mod() override;

    // The module registered by the last creation, or nullptr.
    static Tdata_mod *Instance();

    TZRpcClientDBSession *GetAppSession() const;
    // The core's poll session ("PollDB"), which lock calls may be directed to; null when
    // there is none (the calls then go to the application session).
    void SetPollSession(TZRpcClientDBSession *session);
    TZRpcClientDBSession *GetPollSession() const;
    // Gives the poll session the session's site and brand, which the login told the
    // application session only (the poll session is opened after it).
    void TellPollSessionState();

    // --- Start-up data ---------------------------------------------------------
    // Sends "ClientSupportInterface.get_init_data" with the login's credentials and
    // fills the session state. True also for a refused login (see Authenticated());
    // `step` names the sub-step an error arose in. Failed calls raise.
    bool getInitData(QString &step);
    // The message of an authentication error code of the start-up reply (none for 0).
    static void ShowAuthError(int code);
    // The text ShowAuthError shows for a code; empty for 0.
    static QString AuthErrorText(int code);

    bool Authenticated() const { return m_authenticated; }
    // The last start-up reply (other steps read further keys from it).
    const QVariant &InitData() const { return m_initData; }

    // Record readers: with a document they read it; with none (null) they fetch the
    // record first by their own call.
    void SetSystemData(const QVariant &document);
    void SetLoggedUserData(const QVariant &document);
    void SetOwnSiteData(const QVariant &document);
    void SetTerminalData(const QVariant &document);
    void SetCurrentLanguageData(const QVariant &document);
    void SetDefaultLanguageData(const QVariant &document);
    void SetDefaultCountryData(const QVariant &document);
    void SetDefaultCurrencyData(const QVariant &document);

    const TSystemData &SystemData() const { return m_systemData; }
    const TLoggedUserData &LoggedUserData() const { return m_loggedUserData; }
    // The logged-in user's service limits after their own worker record changed.
    void SetServiceLimits(double maxDiscount, double minMargin)
    {
        m_loggedUserData.service_max_discount = maxDiscount;
        m_loggedUserData.service_min_margin = minMargin;
    }
    const TOwnSiteData &OwnSiteData() const { return m_ownSiteData; }
    const TTerminalData &TerminalRecord() const { return m_terminalData; }
    const TLanguageData &CurrentLanguageData() const { return m_currentLanguageData; }
    const TLanguageData &DefaultLanguageData() const { return m_defaultLanguageData; }
    const TCountryCodeData &DefaultCountryData() const { return m_defaultCountryData; }
    const TCurrencyData &DefaultCurrencyData() const { return m_defaultCurrencyData; }

    // Session values.
    int CurrentSiteId() const { return m_currentSiteId; }
    int OwnSiteId() const { return m_ownSiteId; }
    int CurrentBrandId() const { return m_currentBrandId; }
    QString CurrentBrandName() const { return m_currentBrandName; }
    // Set by the brand and site changes of the session.
    void SetCurrentBrand(int brandId, const QString &brandName);
    void SetCurrentSiteId(int siteId) { m_currentSiteId = siteId; }
    QString ResultStr() const { return m_resultStr; }
    QString OldestVersionInProduction() const { return m_oldestVersion; }
    QString DeletedSessionsOther() const { return m_deletedSessionsOther; }
    QString DeletedSessionsMany() const { return m_deletedSessionsMany; }
    bool ExceptionSendAuto() const { return m_exceptionSendAuto; }
    QVariant MsiClientList() const { return m_msiClientList; }
    // The rights list as stored: upper case, a comma after every name.
    QString UserRightsText() const { return m_userRights; }
    QStringList Interfaces() const { return m_interfaces; }
    bool EbankVisible() const { return m_ebankVisible; }
    QString ChecklistFunctionName() const { return m_checklistFunctionName; }
    int UniqueIdentifier() const { return m_uniqueIdentifier; }
    void SetUniqueIdentifier(int count) { m_uniqueIdentifier = count; }
    QDateTime CloseDateOutInv() const { return m_closeDateOutInv; }
    QDateTime CloseDateInInv() const { return m_closeDateInInv; }
    QDateTime CloseDateStore() const { return m_closeDateStore; }
    QDateTime CloseDateFull() const { return m_closeDateFull; }
    QDateTime CloseDateVat() const { return m_closeDateVat; }
    // A close date of the session after the close-date window changed it: kinds 1 customer
    // invoices, 2 supplier invoices, 3 stock, 4 the whole module, 5 VAT; others are ignored.
    void SetSessionCloseDate(int kind, const QDateTime &date);
    QString LocalityVersion() const { return m_localityVersion; }
    int HandDiscountId() const { return m_handDiscountId; }
    int DolgCus() const { return m_dolgCus; }
    QString UserBrandsStr() const { return m_userBrandsStr; }
    QString SystemBrandsStr() const { return m_systemBrandsStr; }
    bool IsAllRightsGranted() const { return m_allRightsGranted; }
    bool AutoChangePart() const { return m_autoChangePart; }
    int AlertTimerInterval() const { return m_alertTimerInterval; }
    int CurrentYear() const { return m_currentYear; }
    void SetCurrentYear(int year) { m_currentYear = year; }
    int AmountDecimals() const { return m_amountDecimals; }

    // The user's first-level support role; without it and with showMessage a program
    // error names the role.
    bool HasSupportLevel1Role(bool showMessage);

    // --- System parameters (brand and site 0: the session's) ---------------------
    int GetSysParamInt(const QString &code, int brand = 0, int site = 0, bool reload = false);
    double GetSysParamFloat(const QString &code, int brand = 0, int site = 0, bool reload = false);
    QString GetSysParamStr(const QString &code, int brand = 0, int site = 0, bool reload = false);
    bool GetSysParamFlag(const QString &code, int brand = 0, int site = 0, bool reload = false);
    bool IsSysParamSet(const QString &code);
    // The group title, " - " and the parameter's title.
    QString GetSysParamTitle(const QString &code);
    void ShowSysParamNotSet(const QString &code);
    // Changes a numeric parameter of the session's brand; oldValue becomes newValue.
    void ChangeSysParamNum(const QString &code, double &oldValue, double newValue);
    int GetDefLangIndex();
    int GetDefPhoneKind();
    int GetDefFaxKind();
    int GetDefMobileKind();
    // Loads the cache when it is not open; the reload closes it first.
    void LoadSysParamCache();
    void ReloadSysParamCache();
    // Positions the cache on the row for the code, brand and site (with the fallbacks
    // brand/site 0, brand 0/site, brand 0/site 0); false when none matches.
    bool FindSysParam(const QString &code, int brand, int site);

    // --- Rights -----------------------------------------------------------------
    bool CheckRight(const QString &functionCode);
    bool CheckRecordRight(const QString &tableName, int recordId, bool readOnly);
    // The same asked without a word: whether the user holds the record right.
    bool HasRecordRight(const QString &tableName, int recordId, bool readOnly);
    void ShowNoRightMsg(const QString &functionCode, const QString &tableName = QString(), int recordId = 0,
                        bool readOnly = true);
    QString GetRightMemo(const QString &functionCode, const QString &tableName, int recordId, bool readOnly);
    // "prefix display name" of every enabled user holding the right, a quick user's
    // login name in parentheses after the name.
    QStringList GetUsersWithRight(const QString &functionCode, const QString &prefix);

    // --- Record locks ------------------------------------------------------------
    // The locks are the server's; the module counts the grants of each record (per
    // session it went to, back end, table and key), since two holders of one login (two
    // windows, a window and a save helper) share the server's single lock: the first
    // grant takes it, and only the last unlock gives it back. A refusal drops the count
    // (the server says the session holds nothing), a forced unlock always goes to the
    // server, and the counts end with the login, as the server's locks do.
    // True when the lock was granted; otherwise the holder's information, name and
    // since-date are given back. An error of the call gives false (never an edit
    // without a lock); without `silent` its text is shown.
    bool TryLockRecord(const QString &tableName, const QString &recordKey, const QString &info,
                       QString &holderInfo, QString &holder, QDateTime &lockedSince, bool silent = false,
                       const QString &backend = QStringLiteral("default"), bool onPollSession = false,
                       bool *answered = nullptr);
    // Asks the user to try again while another user holds the record; false when the
    // user gave up.
    bool LockRecordGuid(const QString &tableName, const QString &recordKey, const QString &info,
                        const QString &messageHead = QString(),
                        const QString &backend = QStringLiteral("default"), bool onPollSession = false);
    bool LockRecord(const QString &tableName, int recordId, const QString &info,
                    const QString &messageHead = QString(),
                    const QString &backend = QStringLiteral("default"), bool onPollSession = false);
    // Errors are shown unless silent and never raised.
    void UnlockRecordGuid(const QString &tableName, const QString &recordKey, bool silent = false,
                          const QString &backend = QStringLiteral("default"), bool forced = false,
                          bool onPollSession = false);
    void UnlockRecord(const QString &tableName, int recordId,
                      const QString &backend = QStringLiteral("default"), bool onPollSession = false);
    // Whether this program holds the record's lock on its application session: granted
    // to it and not given back since (the server may have ended it with an idle session).
    bool HoldsRecordLock(const QString &tableName, const QString &recordKey) const;
    // How many grants of the record this module holds (0 when none).
    int RecordLockCount(const QString &tableName, const QString &recordKey,
                        const QString &backend = QStringLiteral("default"), bool onPollSession = false) const;

    // --- Profile entries on the server --------------------------------------------
    // Entries of owner 0 are the installation's: a user without the system parameters'
    // editing right writes his own entry instead, and reads his own before the shared one.
    bool KeepsOwnProfileEntries() const;
    void WriteUserProfileValue(const QString &section, const QString &key, int owner, int terminalId,
                               int reserved, const QVariant &flagValue, const QVariant &numberValue,
                               const QVariant &textValue, const QString &valueType);
    QVariant ReadUserProfileValue(const QString &section, const QString &key, int owner, int terminalId,
                                  int reserved = 0);
    void ProfileWriteString(const QString &section, const QString &key, const QString &text, int owner = 0);
    void ProfileWriteInteger(const QString &section, const QString &key, int value, int owner = 0);
    void ProfileWriteBool(const QString &section, const QString &key, bool value, int owner = 0);
    // The menu's shortcuts become the terminal's stored ones: the old ones go
    // ("delete_shortcuts"), then every item's shortcut other than F1, F10, F11 and F12 is
    // written under "GLOBAL_SHORTCUTS" when it is a global hot key, else "SHORTCUTS".
    void SaveShortcuts(QMenuBar *menu);
    QString ProfileReadString(const QString &section, const QString &key, const QString &defaultValue,
                              int owner = 0);
    // The stored number, also a stored 0; the default only when there is no entry.
    int ProfileReadInteger(const QString &section, const QString &key, int defaultValue, int owner = 0);
    bool ProfileReadBool(const QString &section, const QString &key, bool defaultValue, int owner = 0);
    void LoadArtSearchByName(QAbstractButton *checkBox);
    void SaveArtSearchByName(QAbstractButton *checkBox);

    // --- Server interfaces ---------------------------------------------------------
    // Without a method and with kind "rpc": whether the start-up data lists the
    // interface (any letter case), no call; otherwise the server answers. A failing
    // call answers false.
    bool CheckInterface(const QString &name, const QString &method = QString(),
                        const QString &kind = QStringLiteral("rpc"));

    // --- Server values, translated texts and formatting helpers ----------------------
    // Money: amounts travel as double, as everywhere in the program, and every rounding
    // here is done on the value's shortest decimal form (the digits it was written with),
    // half away from zero: 2.345 and 1.005 round up as written, and no binary drift
    // shows in a rounded result.
    QDateTime GetServerDateTime();
    void GetServerDateStr(QString &text);
    void GetServerGuid(QString &text);
    void GetSynonymStr(const QString &text, QString &result);
    // Language 0: the current language. A record GUID, when given, finds the row instead
    // of the record id. Empty when the table has no translation of the record.
    void GetLingualText(const QString &tableName, int recordId, int language, const QString &recordGuid,
                        bool memo, QString &text);
    void GetLingualMemo(const QString &tableName, int recordId, int language, const QString &recordGuid,
                        QString &text);
    // The installation's character conversion (NLS_DATA) applied to the text.
    void ConvertNlsText(const QString &text, QString &result);
    // Each character found in `from` (at its first place k) becomes the character k of `to`.
    static QString ConvertNlsChars(const QString &text, const QString &from, const QString &to);
    // The site's "postcode  city" and address lines.
    QStringList SiteAddressLines(int siteId);
    // The header lines of a report: the chosen site (or all sites) or the own site, then
    // the server name. `siteId` -1: no site lookup; 0: a lookup without a choice.
    QStringList ReportSiteHeaderLines(int siteId = -1);
    QStringList ReportBillingHeaderLines() const;
    // The header lines of the row of a site list whose key field holds the key.
    QStringList SiteRowHeaderLines(TDataSet *sites, const QString &keyField, const QVariant &key) const;
    void GetSiteHeaderLines(QStringList &lines) const;
    void GetPrintFooterLines(QStringList &lines);
    // The site's two address lines put into the memo (cleared first).
    void LoadSiteAddressMemo(int siteId, QPlainTextEdit *memo);
    // The report header lines: with a site lookup whose key is set, that site of the
    // lookup's list; with a lookup without a key, "all sites"; without a lookup, the
    // own site. The server name comes last.
    void FillReportSiteHeader(QStringList &memo, const TZDBLookupControl *siteLookup = nullptr);
    void FillReportBillingHeader(QStringList &memo) const;
    // The date's day plus the time's fraction of a day; null without a date.
    static QDateTime DateTimeFromEdits(const QDate &date, const QTime &time);
    // The same of a date edit and an optional time edit.
    static QDateTime DateTimeFromEdits(TZCustomDateEdit *dateEdit, const QTimeEdit *timeEdit);
    // The index definitions of a component that has them (memory tables), else null;
    // the index name is set only on such a component.
    static TZIndexDefs *GetComponentIndexDefs(TDataSet *component);
    static void SetComponentIndexName(TDataSet *component, const QString &indexName);
    // The index of the document kind's assigned printer in the local printer list; -1
    // when the kind has no printer assigned; an index below -1 that names the assigned
    // printer when this workstation has no printer of that name (MissingPrinterName), so
    // that the print says so instead of going to the default printer unasked.
    int GetAssignedPrinterIndex(int documentKindId, const QString &documentText);
    // The printer index that stands for the named printer, which is not installed.
    static int MissingPrinterIndex(const QString &printer);
    // The name an index of MissingPrinterIndex stands for; empty for any other index.
    static QString MissingPrinterName(int printerIndex);
    void ResolveBizFormLanguage(int layoutId, int wantedLanguage, int &layoutLanguage);
    // The user's name; the default when the id is 0, the name is empty or the server
    // fails (" ? ? ? " then when the default is empty).
    void GetUserNameById(int userId, const QString &defaultText, QString &name);
    int GetCurrencyDecimals(int currencyId);
    bool IsCountryCZ() const;
    // The temporary folder with a trailing separator.
    static void GetWindowsTempDir(QString &path);
    // A new empty file of a unique name beginning with the prefix; the extension (when
    // given) is appended to the returned name.
    static void MakeTempFileName(const QString &prefix, const QString &extension, QString &name);
    // Bit set of the days marked "N" in a Monday-to-Sunday text: Monday bit 1 ... Sunday bit 0.
    static int GetWeekendDays(const QString &week);
    static void FormatYearMonth(bool yearOnly, QString &text, const QDate &date);
    // The first day of a "year.month" or "year" text; a null date when invalid.
    static QDate ParseYearMonth(const QString &text);
    static bool IsYearOnlyText(const QString &text);
    // n decimals in fixed notation; n = 3 asks for halves (x.0 or x.5) instead.
    static double RoundDecimals(int decimals, double value);
    // Appends the joiner and the conditions of a voucher-number range (prefix texts as
    // quoted literals, years and serials as integers) when there is any condition.
    static void BuildRangeConditions(QString &filter, const QString &joiner, const QString &prefixColumn,
                                     const QString &yearColumn, const QString &serialColumn,
                                     const QString &prefixFrom, const QString &prefixTo, int yearFrom, int yearTo,
                                     int serialFrom, int serialTo);
    static void KeepCheckBoxPairChecked(QAbstractButton *first, QAbstractButton *second);

    // --- Currencies, exchange rates and amount helpers ------------------------------
    // True when the automatic rate difference is off or all four of its accounts are set.
    bool CheckAutoRateSettings();
    void GetCurrencyIsoCode(int currencyId, QString &isoCode);
    // The default country's ISO code when the country has none.
    void GetCountryIsoCode(int countryId, QString &isoCode);
    // Exactly one rate row for the day; otherwise a message and false.
    bool HasRateForToday(int currencyId);
    bool HasRateOnDate(int currencyId, const QDate &date);
    // The rate of the day (null date: the server's today); 0 when none, with a message
    // naming the currency when its name is given.
    double GetCurrencyRate(int currencyId, const QString &rateType, bool lessGood, const QDate &date,
                           const QString &currencyName);
    double GetCountryCurrencyRate(const QDate &date);
    // True when a currency is chosen and the rate is not 0; otherwise a message, and the
    // focus goes to an enabled currency control that has no choice.
    static bool CheckCurrencyAndRate(int currencyId, double rate, QWidget *currencyControl = nullptr);
    // The value as text with the database language's decimal separator.
    void FloatToSqlNumber(QString &text, double value) const;
    // The correction that rounds a cash amount in forints to a multiple of 5.
    static int CashRoundingAdjustment(int amount);

    // --- Voucher prefixes and voucher numbers ---------------------------------------
    // The number text the server builds; a database error is shown and leaves the text.
    void GetPrefixStr(const QString &prefix, int year, int serial, QString &text);
    // Splits a typed number through the server; false (and "Bad prefix!" when asked)
    // when the server refuses it. An empty number gives true with empty parts.
    bool SplitVoucherNumberSite(const QString &number, QString &siteCode, QString &prefix, int &year, int &serial,
                                bool showErrors);
    bool SplitVoucherNumber(const QString &number, QString &prefix, int &year, int &serial, bool showErrors);
    // The prefix's movement type; its other settings through the outputs (0 when the
    // prefix does not exist).
    int GetPrefixMoveSettings(const QString &prefix, int &direction, int &defaultInvoiceBook,
                              int &defaultStoreBook, int &autoPrint, int &barcodeListPrint);
    int GetPrefixInvoiceSettings(const QString &prefix, int &direction, int &invoiceType, int &defaultInvoiceBook,
                                 int &autoPrint);

    // --- Temporary voucher heads and items -----------------------------------------
    // Each writer inserts when `tempId` is 0 (the new id comes back in it) and updates
    // that row otherwise. A refusal of the server raises; the id is then unchanged.
    bool WriteMoveTempHead(int &tempId, int userId, const TMoveTempHead &head);
    // The rarely used head fields empty; one date serves as performance and VAT date.
    bool WriteMoveTempHeadStd(int &tempId, int userId, const TMoveTempHead &head);
    // As Std, without vehicle, currency, rate, bank account, agent, counter, shipment address.
    bool WriteMoveTempHeadInv(int &tempId, int userId, const TMoveTempHead &head);
    // As Std, with the vehicle; without invoice, order number, site, own cost centre,
    // insurance, currency, rate, bank account, agent, counter and shipment address.
    bool WriteMoveTempHeadBasic(int &tempId, int userId, const TMoveTempHead &head);
    bool WriteMoveTempItem(int &tempId, int headId, int itemType, const TMoveTempItem &item);
    bool WriteMoveTempItemShort(int &tempId, int headId, int itemType, const TMoveTempItem &item);
    bool WriteMoveTempItem1(int &tempId, int headId, int itemType, const TMoveTempItem &item);
    bool WriteMoveTempItem1Short(int &tempId, int headId, int itemType, const TMoveTempItem &item);

    // --- Temporary voucher items and stock checks ------------------------------------
    // False for an id of 0 or less; otherwise deletes (or only marks deleted) the item.
    bool DeleteMoveTempItem(int itemId, bool markOnly);
    // Removes the item's row from the window's data set and the server, with its
    // linked change-part item; false when the row is not in the data set.
    bool RemoveMoveTempItemRow(TDataSet *items, int itemId, bool markOnly);
    bool DeleteMoveTempItemSrv(int itemId, bool &result, bool renumberHead);
    // The first live item of the head for the article, type and orders; 0 when none.
    int FindMoveTempItem(int headId, int articleId, int itemType, int supplierOrderId, int buyerOrderId,
                         int linkType, int linkId);
    // False after one of the reservation refusals the server explains; other errors raise.
    bool WriteBuyerReserve(int orderId, int partId, bool notFromSupplierOrder, double quantity, bool reversal,
                           double multiplier);
    // 0 when the voucher may be closed; otherwise the blocking item id.
    int VerifyMoveTemp(int headId);
    // 0 when the goods receipt may be reversed; -1 otherwise.
    int VerifyStornoReceipt(int headId);
    // 0 when reversing the stock voucher (the short variant: an invoice's receipt) on the day
    // leaves no stock negative; otherwise the blocking item id, or -1 when the refusal names
    // none.
    int CheckStornoNegativeStock(int voucherId, QString &text, bool shortVariant, const QDateTime &date);
    // 1 when the locator is under fixed stock-taking; a warning only (0) otherwise.
    int CheckInventoryLocationBusy(int storeId, const QString &locator);
    void ReportInventoryLocationBusy(int &itemId, const QString &locator);
    bool CheckBuyerOrderItemDelete(int buyerOrderId, const QString &itemText, bool strict);

    // --- Temporary voucher, stock and warranty helpers --------------------------------
    // The server's check before a voucher is finalised: 0 when it may be, else the item
    // where the check stopped (or the last item it reported), -1 for a line it blocked
    // without naming the item. Date null: no VAT check.
    int VerifyMoveTempOnServer(int tempId, bool flag, bool errorOnly, const QDateTime &date);
    bool DeleteMoveTemp(int tempId, int buyerOrderId, int supplierOrderId, int tenderId);
    // The item types go into the statement as integers.
    void DeleteMoveTempItemsByType(int tempId, const QList<int> &itemTypes);
    QString GetLocatorCode(int articleId, QString &text);
    // The largest "item_no" of the rows; 0 when empty. The data set is left at its end.
    static int MaxItemNo(TDataSet *dataSet);
    bool CheckArtGroupStock(int partId, int stockId);
    bool CheckExciseStockArticle(int partId, int stockId, const QString &partText, const QString &stockText);
    // Fills an empty stock lookup with the default stock ("def_store").
    void SelectDefaultStore(TZDBLookupComboBox *control);
    bool CheckArtSearchValueUnique(int articleId, const QString &searchType, const QString &value);
    bool IsArticleChangeTrackingEnabled();
    bool IsShipmentInSyncEnabled();
    QDateTime GetFirstStoreCloseDate();
    bool IsBuyerOrderPermitted(int articleId);
    // Whether some supplier uses unique-identifier QR codes (read once per run).
    bool HasUniqueIdentifierQrSuppliers();
    bool CheckWarrantyVoucherPrerequisites(int jobId);
    // The query of those preconditions (parameter pjob_id).
    static QStringList VerifyWarrantyPrepareSql();
    // The margin query's calculated description: the trimmed description and "%".
    static void q_marginvalueCalcFields(TDataSet *dataSet);

    // --- Discounts and price checks -----------------------------------------------------
    // The discount the server finds for an item (price type from the first flag set:
    // 1, 4, 5, 6; else none with noDiscount, 7 for rental, 0). The name edit, when
    // given, shows the discount group's translated name.
    void GetItemDiscountValue(int artGroupId, int articleId, int customerId, int categoryId, int stockId,
                              int &discountId, QLineEdit *nameEdit, bool priceType1, bool priceType4,
                              bool priceType5, bool priceType6, bool noDiscount, double &discountValue,
                              double &fixedPrice, bool secondVoucherType, int vhcAgeCategoryId,
                              const QString &vehicleGuid, int workTypeId, bool rental);
    // The user's maximum discount percent for the part group; the general one otherwise.
    double GetMaxDiscountForGroup(int artGroupId);
    bool CheckPaymentDeadline(int grantedDays, int requestedDays);
    // Only a manual discount is checked: true when the discounted price is within the
    // maximum discount. Shows nothing; the caller does.
    bool CheckItemPriceDiscount(double quantity, double listPrice, double unitPrice, double discountPercent,
                                double maxDiscount, int discountId, bool discountOnPrice, double givenPrice) const;
    static bool CheckItemUnitPrice(bool warn, bool mandatory, double unitPrice);
    static bool CheckDocumentSalePrices(bool warn, bool mandatory, const QString &articleName, double salePrice);

    // --- Partner data validation ------------------------------------------------------
    // True when the party interface accepts the partner (or the installation has none).
    bool CheckPartyValidation(const QVariant &partnerDocument, QVariant &result);
    // False when it showed the validation errors of the text; true for an empty text.
    static bool ShowPartyValidationErrors(const QString &errorText);

    // --- Invoice, deposit and cash checks ---------------------------------------------
    // True when the invoice date fits the numbering, the performance date and the
    // online-invoice tolerance (the user may accept the last two).
    bool VerifyInvoiceDates(const QString &prefix, int invoiceId, bool skipTolerance, const QDate &invoiceDate,
                            const QDate &performDate);
    bool ConfirmDateInCurrentYear(const QDate &date);
    // The number column must be a plain column name (it goes into the statement).
    bool CheckInvoiceNumberUnique(QLineEdit *edit, int partnerId, int invoiceId, const QString &numberColumn,
                                  int captionTextId);
    bool CheckCashLimit(int partnerId, const QString &cashType, const QDate &date, double amount);
    void GetDepositInvTypeList(QString &text);
    bool CheckDepositOffsetNavLimit(double invoiceValue, double offset);
    void SetVatDateNote(QString &text, const QString &label, const QDate &documentDate, const QDate &vatDate);
    void EditSetVatDateNote(QLineEdit *edit, const QString &label, const QDate &documentDate, const QDate &vatDate);
    // The question whether the buyer's deposit invoices not offset yet on the temporary
    // voucher are offset now, naming each by its number and the amount left to offset.
    QString DepositOffsetQuestion(int headId, int currencyId);
    // Writes a deposit settlement item (type 20) for every deposit invoice chosen in
    // the invoice search; false when none was chosen or there is no head.
    bool AddDepositSettlementItems(QWidget *owner, int partnerId, int currencyId, int headId, int workOrderId);
    // The reference invoice of a credit item: the edit shows the chosen invoice's number
    // and keeps its id as its value (emptied when the search was cancelled).
    void ChooseReferenceInvoice(int partnerId, int searchKind, int articleId, const QString &articleText,
                                const QString &orderNumber, TZCustomComboEdit *edit, int searchMode);
    bool RegisterCompensation(const QString &documentNumber, const QString &note, const QString &invoiceKind,
                              double amount, const QDate &date, const QString &partner, const QString &legalTitle,
                              const QDate &settlementDate, bool deleteEntry, const QString &note2, int &resultCode);

    // --- Article data of the item forms ------------------------------------------------
    // Resolves the typed part number of an item form: the direct lookup when it suits
    // the acceptance mode (0 stock parts, 1 other parts, 2 any, negative: stock parts or
    // a form that had a stock part), else the part search window; then the form's
    // controls are filled. True when the search window chose something.
    bool SelectPartForItem(TItemFormContext &context, int acceptMode, const TPartSelectOptions &options);
    bool SelectPartForItemStd(TItemFormContext &context, int acceptMode);
    // Any hit; the search window filters by brand.
    bool SelectPartForItemPriced(TItemFormContext &context, int priceType, bool service);
    // Runs ARTICLE_DATAS for the number and fills the form's controls and values. Without
    // a part id on entry, the part and supplier found come back.
    void ReadArticleData(int &partId, int &supplierId, bool &stored, TItemFormContext &context,
                         const QString &partNumber, bool firstSearch, bool uniqueBarcode);
    // The article of a supplier's part number (made when there is none); the part group
    // chooser opens when the server needs a group. The discounts come with it for a
    // customer.
    int ResolveItemArticle(int partnerId, int customerId, const QString &partNumber, TZCustomNumEdit *discountEdit,
                           int &discountId, int &marketingDiscountId);
    // The new (or existing) article id; -100 when a part group is needed.
    int InsertCustomerArticle(int partnerId, const QString &partNumber, int partGroup);
    // Reopens the unit query for an article, or for a supplier's part number.
    void OpenArtUnits(int articleId, int supplierId, const QString &partNumber);
    // Price type 0 or less asks for type 1.
    double GetSupplierPrice(int articleId, int supplierId, const QString &partNumber, int priceType);
    double GetPartFreeStock(int articleId);
    double ConvertArtUnitQuantity(int articleId, int unitId, int targetArticleId, double quantity);
    // Rescales the quantity, price and third edit from the old unit to the new one.
    void ApplyUnitChangeToItemEdits(int articleId, int oldUnitId, int newUnitId, TZCustomNumEdit *quantityEdit,
                                    TZCustomNumEdit *priceEdit, TZCustomNumEdit *thirdEdit);
    // Empty on any error.
    QString GetArticleName(int articleId, int languageId);
    QString GetArticleNumber(int articleId);
    QString GetArtUnitName(int unitId, int languageId);
    // Empty when the "stock" interface is not installed.
    QString GetStockDiscountName(int discountId);
    // 0 on any error.
    double GetDiscountListPrice(bool net, int articleId, int partnerId, bool service);
    // Store types 0 and above 7 have no owner column: 0.
    double GetStoreQuantity(int articleId, int storeType, int ownerId);
    // The part search window in information mode; false without "part_inf" or "part_edit".
    bool ShowPartInfoSearch(const QString &partNumber);
    static double MarkupToMarginPct(double markup);
    static double MarginToMarkupPct(double margin);

    // --- Vehicle and workshop helpers -------------------------------------------------
    // True when no other vehicle (rows of the same vehicle aside) has the plate or VIN;
    // otherwise the vehicles are listed and the edit concerned takes the focus.
    bool CheckVehicleUnique(int carId, QLineEdit *plateEdit, QLineEdit *vinEdit);
    bool IsVinAcceptable(const QString &vin);
    // The first replacement whose old text occurs in the VIN, once.
    void ApplyVinReplacement(QLineEdit *vinEdit);
    // The new repair order's id; 0 after a refusal that was explained.
    int CreateWorkOrderFromBooking(int bookingId, int workOrderId, const QString &prefix,
                                   const QString &customerCardNumber, int status, bool sendToXentry);
    void CheckJobPriceLimit(int workOrderId, double &total, double approvedAmount, double addedAmount);
    // A repair order from the booking with the prefix's default status; without a prefix
    // the repair-order prefixes are offered. With `openAfterwards` the id only when the
    // repair order opened (or its status is above 2).
    int GetPrefixWorkDefaults(int chooserFilter, int bookingId, const QString &customerCardNumber,
                              bool openAfterwards, const QString &prefix, bool chooserOption, bool sendToXentry);
    // Pairs the repair order with the diagnostic system's work order (the user chooses
    // among unpaired ones) and settles the conflicts the server reports, the user
    // deciding whose change stands. True when it ended without refusal. waitTextId names the
    // wait window's text, the caption of the command that started it (0: the general text).
    bool SyncWorkOrderWithXentry(QVariant &reply, int workOrderId, const QString &processType, const QString &jobId,
                                 const QString &vin, const QString &plate, int waitTextId, bool reopened);
    // The chosen job's id; empty for a new work order; "X" when cancelled.
    QString ChooseXentryJob(const QVariant &jobs);

    // --- Combo-edit events and window helpers ----------------------------------------
    // A change of the text clears the chosen value (0 or an empty text).
    static void _cmbeChangeEvent(QObject *sender);
    // Leaving an edit with typed text but nothing chosen runs its button.
    static void _cmbeExitEvent(QObject *sender);
    static void DropDownIfEmpty(TZCustomDBLookupComboBox *combo);
    static bool FontExists(const QString &fontName);
    static void CopyTextToClipboard(const QString &text);
    static QColor EditableColor(bool editable);
    static QWidget *FormOrActiveForm(QWidget *form);
    // Missing parts from today; a 29 February without a year falls in 1976.
    static QDate DateFromParts(int year, int month, int day, const QDate &today);
    static void SetDateEditParts(TZCustomDateEdit *edit, int year, int month, int day);
    static void ComposeVehicleTypeText(QLineEdit *target, bool compose, const QLineEdit *brand, const QLineEdit *model,
                                       const QLineEdit *type, const QLineEdit *design, const QLineEdit *further1,
                                       const QLineEdit *further2);
    static int RepairOrderStateTextId(const QString &state);
    // The number after the prefix; -1 without the prefix, 0 (with a message) when no number.
    static int ParseBarcodeNumber(const QString &text, const QString &prefix);
    static bool CheckRequiredFieldsFilled(QWidget *container);
    // Button handlers of customer and user combo edits: the chooser opens with the
    // edit's value and text; a choice becomes the edit's text and value.
    void _cmbeCustomerButtonClickEvent(QObject *sender);
    // In a new-vehicle installation ("SYSTEM_TYPE" 4) the chooser's new-vehicle mode.
    void _cmbeCustomerButtonClickEvent_fromNCAR(QObject *sender);
    void _cmbeUserButtonClickEvent(QObject *sender);
    // The error event of the module's serial port.
    void Tcom_1Error(int errorCode);
    // Presses the button at (1, 1) and releases it 200 ms later, as a mouse would.
    static void SimulateButtonClick(QAbstractButton *button);
    // The dialog's items that are not chosen become its source list.
    static void FillDualListAvailable(TZDualListDialog *dialog);
    static void RenameDualListItem(TZDualListDialog *dialog, QListWidget *listBox, int index,
                                   const QString &newText);
    // The installed printers with the default one selected (index -1 when there is
    // none); false when there is no printer.
    static bool FillPrinterCombo(QComboBox *combo, int &index);
    static QDate GetCalendarFirstDate(const TZMultiDateCalendar *calendar);
    static QDate GetCalendarLastDate(const TZMultiDateCalendar *calendar);

    // --- Shared business routines ------------------------------------------------------
    // Makes the named brand (any letter case) of the session's system brands the
    // session's brand; an unknown name or the current one changes nothing.
    void SwitchBrandByName(const QString &brandName);
    // True when the server reports a conflict of the schedule entry.
    bool CheckScheduleConflict(int customerLinkId, const QDateTime &start, const QDateTime &end, int scheduleId);
    // True when the entry may be placed there; otherwise the reason is shown.
    bool CheckScheduleMove(int customerLinkId, int scheduleId, const QDateTime &start, const QDateTime &end);
    // Starts one call of the method with the document on a thread of its own; the
    // reply is not looked at. The session's end stops the threads still running.
    void RemoteExecute(QObject *window, const QString &method, const QVariant &parameters);
    int RunningRemoteExecutes() const;
    void StopRemoteExecutes();
    // True when the online-invoice service lets the invoice be issued.
    bool ValidateOnlineInvoice(int invoiceId);
    // True when the text has the form of a vehicle identification number; otherwise
    // the reason is shown.
    static bool CheckVinFormat(const QString &vin);
    // The reason a text is no VIN (0 when it is one): 1012747 length, 1012748 characters.
    static int VinFormatError(const QString &vin);
    // False when the user rejects the address the invoice notification goes to.
    bool ConfirmInvoiceNotificationEmail(int tempHeadId);
    // {"FIELD":"Caption",...} of the visible columns: (field name, caption) in order.
    static QString GridColumnsToJson(const QList<QPair<QString, QString>> &visibleColumns);
    // The same of the visible columns of a grid view, in their order.
    static QString GridColumnsToJson(const TZcxGridDBTableView *view);
    // Lets the user edit a text of the document-exchange interface: read with
    // "Qexchange.<readMethod>" (country code), written back with
    // "Qexchange.<writeMethod>" (text, country code) when the user confirms.
    void EditServerText(const QString &readMethod, const QString &writeMethod);
    // Has the server write the list into "expimp/output/<file name>" (when a list is
    // given) and copies that file into the chosen folder. Only the file-name part of
    // the edit's text is used, so the file stays in both folders.
    void ExportListToServerFile(TZRpcClientDBQuery *list, QLineEdit *fileNameEdit, QLineEdit *folderEdit,
                                const TZcxGridDBTableView *view, const QLabel *folderLabel);
    // Sets up the urgency surcharge when the box is ticked: the discount goes to
    // `amount`. False after an error, with the box cleared.
    bool ApplyRustFee(QAbstractButton *checkBox, double &amount);

    // --- Tax codes, VAT exemption, export types and partner tax checks ---------------
    // Export types of an invoice.
    enum ExportType
    {
        etDomestic = 1,
        etEuWithTaxNumber = 2,
        etThirdCountryWithTaxNumber = 3,
        etThirdCountryWithoutTaxNumber = 4,
        etEuWithoutTaxNumber = 5,
        etTaxWarehouse = 6,
        etGroup = 7
    };
    struct TPartnerTaxData
    {
        QString name, taxNumber, euTaxNumber, thirdCountryTaxNumber, groupTaxNumber, taxStockPlace, isoCode,
            postCode;
        bool isFirm = false, isEu = false, isForeign = false, taxNumberValidated = false,
             taxNumberApproved = false, hasRegionalTaxNumber = false;
    };
    // True when the code is valid on the date; otherwise silent (no report), a message
    // (error only) or the user's answer to the question.
    bool CheckTaxCodeValidOnDate(int taxId, bool report, bool errorOnly, const QDate &date, int itemNo);
    bool IsTaxCodeDeleted(int taxId, bool report, int itemNo);
    double GetTaxRate(int taxId);
    // Fills an empty tax-code lookup: the given code, else the default (or the code it
    // replaced, when the default is not valid on the date yet) when the list has it.
    void SetDefaultTaxCode(bool useGiven, int givenTaxId, int defaultTaxId, const QDate &date,
                           TZDBLookupComboBox *control, int &taxId);
    // The booking and tax defaults of the prefix's overhead row; with `compute` the tax is
    // the VAT exemption's for the export and invoice type, with value 0.
    void GetPrefixTaxAndBooking(const QString &prefix, int &bookId, int &taxId, int &statisticalId,
                                double &taxValue, QString &account, QString &statisticalNumber,
                                QString &description, bool compute, int exportType, int invoiceType);
    // 0 after an error of the server's settings (shown) or of the database (silent).
    int GetVatExemptionTaxId(int exportType, int invoiceType, int moveTempType, int defaultTaxId, bool newCar);
    int GetDefaultExportType(int partnerId);
    bool ReadPartnerTaxData(int partnerId, TPartnerTaxData &data);
    // True when the export type fits the partner; otherwise the reason is shown (unless
    // silent for an export prefix) and `exportType` is changed to the fitting one.
    // `shownText` is what the export-type control shows; 0 is its null value.
    bool ValidateExportType(int partnerId, int &exportType, const QString &shownText, bool silent,
                            bool exportPrefix, const TPartnerTaxData &data);
    bool CheckExportTypeForPartner(int partnerId, int &exportType, const QString &shownText, bool exportPrefix,
                                   bool silent);
    // True when the partner may be invoiced as far as its tax numbers go.
    bool CheckPartnerTaxData(int partnerId, const TPartnerTaxData &data, bool skipValidation);
    bool CheckPartnerTaxDataForInvoice(int partnerId, bool skipValidation);
    // 4 to 30 characters beginning with two letters A to Z.
    static bool IsEuTaxNumberForm(const QString &euTaxNumber);

    // --- Master-data lookups and session switches ----------------------------------
    // The first name's name day in the country (the name in the country's language).
    bool FindNameDay(int countryId, const QString &firstName, QString &gender, int &day, int &month);
    bool IsNameDay(int countryId, int month, int day, const QString &firstName);
    // Whether the server runs the new accounting back end (read once per session).
    bool IsNewAccounting();
    // Country 0: the default country. The first place found fills the outputs.
    bool FindPostcode(int countryId, const QString &postcode, QString &town, int &foundCountryId, int &countyId,
                      QString &countryName, QString &countyName);
    bool FindZipByTown(int countryId, QString &postcode, const QString &town, int &foundCountryId, int &countyId,
                       QString &countryName, QString &countyName);
    // Fills the id and translated name of the task type when the id is still 0; without
    // a code and a type id the code is "PHONE".
    void GetTaskTypeIdName(int &taskTypeId, QString &name, const QString &systemTypeCode, const QString &typeId);
    bool IsZizSystemEnabled();
    bool IsEmailSystemEnabled();
    bool IsZizOrEmailEnabled();
    // Unless strict, first-level support has every customer type.
    bool UserHasCustype(int userId, int custypeCode, bool strict);
    int GetCustypeId(int custypeCode);
    void GetCustypeName(int custypeCode, QString &name);
    bool IsMultiSite() const;
    bool IsEBankVisible() const { return m_ebankVisible; }
    // True when the accounting package keeps the master data (shown when asked).
    bool CheckMasterDataFromAccounting(bool report);
    int GetBizFormLangId(int formLanguageId);
    // The stored spelling of a brand or model, else the given text.
    void NormalizeVehicleBrand(const QString &name, QString &result);
    void NormalizeVehicleModel(const QString &name, QString &result);
    int GetVehicleBrandId(const QString &name);
    int GetVehicleModelId(const QString &name);
    int GetFuelId(const QString &fuelCode);
    void GetVhcDefaultTaxDetails(int sectorId, int vehicleClassId, TVhcDefaultTaxDetails &details);
    // The details of new vehicles (sector 4) of the class.
    void GetVehicleDefaultTaxes(int vehicleClassId, TVhcDefaultTaxDetails &details);
    // Keeps the default VAT and registration-tax ids of vehicle classes 0 and 1 for the
    // vehicle price-list plug-in.
    void LoadVehicleDefaultTaxIds();
    int VehicleDefaultVatId(int vehicleClassId) const { return m_vehicleDefaultVatIds.value(vehicleClassId); }
    int VehicleDefaultRegTaxId(int vehicleClassId) const { return m_vehicleDefaultRegTaxIds.value(vehicleClassId); }
    // The vehicle type-list and order maintenance, under the lock of its table; a brand
    // must be chosen first.
    void OpenVehiclePriceListMaintenance();
    // Asks for a brand name and makes it a system brand on the server.
    void CreateSystemBrand();
    // The text of system parameter "support".
    void ShowSupportInfo();
    // The company (customer) of the logged-in user; false when there is none or several.
    bool GetUserCompany(int &customerId, QString &name);
    // The "data_value" of the row (valid_from, valid_to) valid on the date, rows in order.
    static void GetDataValueOnDate(TDataSet *dataSet, QString &text, const QDate &date);

    // --- Server error texts ----------------------------------------------------------
    // A refusal of a stored procedure reads "ORA-20xxx:" and its user part up to the
    // first line feed; the routines below take the user part apart and show it translated.
    // 100 for a message of the online-invoice interface, else the signed number after
    // "ORA" (0 when there is none or it is not a number).
    static int ExtractOraErrorCode(const QString &message);
    // The user part of the error of that number; false when the message lacks its marker.
    static bool OraErrorUserPart(const QString &message, int errorCode, QString &userPart);
    // The arguments written in braces in the user part, in order.
    static QStringList GetOraErrorArgs(const QString &message, int errorCode);
    // The texts the two Show routines show; empty when nothing is to be shown.
    static QString OraErrorTextByTextId(const QString &message, int errorCode, int textId);
    static QString OraErrorTextFormatted(const QString &message, int errorCode, int textId,
                                         const QString &defaultText);
    static void ShowOraErrorByTextId(const QString &message, int errorCode, int textId);
    static void ShowOraErrorFormatted(const QString &message, int errorCode, int textId,
                                      const QString &defaultText);
    // The text with the values of passwords, tokens and secrets replaced by "***", so
    // that no message of the server shows one.
    static QString HideSecrets(const QString &text);
    // What a user reads of a server refusal: the user part after "ORA", the error number
    // and ":" with the lines that go on it, when the message has one (the number taken from
    // the message when 0), else the whole message; secrets hidden either way.
    static QString ServerRefusalText(const QString &message, int errorCode = 0);
    // A save the server refused because the window does not hold the record's lock
    // (another user holds it, or the window's lock ended and the record may have changed
    // since): its text is shown and true given back, so that the window stays in edit
    // mode with what the user typed. False, and nothing shown, for any other error.
    static bool ShowRecordLockRefusal(const QString &message);

    // Whether the "Sprint" interface is installed; a message when it is not.
    bool CheckSprintInstalled();
    // Calls interface.method with the document; false after a failure, which is shown.
    bool RunInterfaceCall(const QString &interfaceName, const QString &method, const QVariant &document);
    // Copies serverPath/fileName of the file store into the local folder; true when it
    // was copied (otherwise the reason is shown).
    bool CopyServerFileToLocalDir(const QString &localFolder, const QString &serverPath, const QString &fileName);
    // Copies a file of the file store into the temporary folder (or `folder`) under
    // the last part of its name (or `localName`'s); with `open` the desktop opens it.
    // The local path, empty when nothing was copied.
    QString DownloadServerFile(const QString &serverPath, bool open, const QString &folder,
                               const QString &localName = QString());
    // The same into the temporary folder, or into the folder the user chooses (a
    // cancelled choice copies nothing).
    QString DownloadServerFile(QWidget *owner, const QString &serverPath, bool open, bool toTemp,
                               const QString &localName = QString());
    static void AddPathDelimiterCopy(const QString &path, QString &text);
    bool SessionBrandContains(const QString &text) const;
    bool SystemBrandsContain(const QString &text) const;
    // The remote-tools front end's address for the logged-in user: the server's
    // "remote_systems"."TREVIX_FRONTEND_URL" with the login name and the lower-case
    // country code as URL-encoded query values; empty when the server names none.
    QString BuildTrevixFrontendUrl() const;
    // Starts BYD's part price-list import on the server; true (and told so) when started.
    bool StartBydPartListImport();

    // --- Post-login steps, session brand and site -------------------------------
    // Each step of the chain; false ends the session where the step can fail.
    bool initSessionBrand_site();
    bool checkSiteCode();
    // Raises when the server refuses the terminal or ini data.
    bool getIniFileData();
    void setMainFormScreenInfo(bool loggedIn, bool connected);
    void initMainWindowBrowser();
    void setApplicationHelpFile();
    void setApplicationIconColor();
    void checkLocalCurrentYear();
    void checkSuspendedVouchers();
    void checkDefaultBank();
    void initIdleTimerProc();
    // Makes the brand the session's; tellServer sends it to the main and poll sessions;
    // menuRefresh is the menu refresh's argument (non-zero: the online-invoice messages).
    void SetSessionBrand(int brandId, bool tellServer, int menuRefresh);
    // Lets the user choose another site and switches the session to it.
    void SwitchSessionSite();
    // The site chooser SwitchSessionSite opens: the chosen site id, or 0 when cancelled.
    static std::function<int(QWidget *owner, int currentSiteId)> &SiteChooser();
    void SetSessionLanguage(TZRpcClientDBSession *session, int languageNumber);
    void RegisterMainHotKeys();
    // The icon with every pixel that is white in `original` painted in `color`.
    static QImage RecolorIcon(const QImage &icon, const QImage &original, const QColor &color);
    // The office package kind of "global_office_kind": 0 Microsoft Office, 1 OpenOffice.
    int ApplyGlobalOfficeKind();
    // The idle timer's callback; true when the same user logged in again.
    bool OnIdleTimeout();
    // The serial port settings of the terminal record.
    void InitTerminalComPort();
    // The session's own terminal was saved: the session keeps the terminal's new settings
    // and the serial port is set up again with the reader's port and speed (none: the
    // port goes back to its default).
    void ApplyTerminalComPort(const TTerminalData &data);
    static int BaudRateOf(int rfidBaudRate);
    QString ComPortName() const { return m_comPortName; }
    int ComPortBaudRate() const { return m_comPortBaudRate; }
    // The session's brand list (the own site's brands).
    TDataSet *BrandList();
    // The colour last applied to the icon (white at first).
    QColor LastIconColor() const { return m_lastIconColor; }
    QString HelpFile() const { return m_helpFile; }
    // The values read from this terminal's stored settings.
    struct TIniFileValues
    {
        QString edifact_imp_dir, billing_data_imp_dir, reactsr_export_dir, rapidip_dir, rapidip_dir_v,
            rapidip_dir_s, sap_export_dir, export_dir, xls_dir, last_importfile, eEwanpiPath;
        int default_year = 0;
        bool quick_login_enabled = false;
        bool quick_login_on_transactions = false;
        int debug = 0;
    };
    const TIniFileValues &IniFileValues() const { return m_iniValues; }
    TIniFileValues &EditIniFileValues() { return m_iniValues; }
    int TerminalId() const { return m_terminalId; }

    // --- Main-window timers and server jobs ----------------------------------------
    // Long imports and editors switch the reminder, queue, session and idle timers off
    // while they work and on again afterwards (restart in a protected block).
    void StopMainFormTimers();
    void RestartMainFormTimers();
    // Watches a job the server runs for a call that did not wait for it.
    void AddServerJob(const QString &jobId);

    // --- Login driver and re-login -----------------------------------------------
    // The kinds of voucher a user change reopens for the next user.
    enum PendingDocumentKind
    {
        pdNone = 0,
        pdRepairOrder = 1,
        pdCounterVoucher = 2,
        pdSellInvoice = 3,
        pdBuyerOrder = 4,
        pdCashDocument = 5
    };
    struct TPendingDocument
    {
        int kind = pdNone;
        int documentId = 0;
        int type = 0;
        QString text;
        int savedBrand = 0;
    };
    TPendingDocument &PendingDocument() { return m_pending; }
    // The login dialog for the stored login; true when the user confirmed.
    bool ShowLoginDialog(QString &loginName, QString &password, bool lockName, bool terminateOnCancel);
    void TerminateForMissingPassword();
    // True when the same login name logged in again.
    bool RequireReLogin(bool quick);
    void ReLoginFromMenu();
    void LockWindow();
    void ChangeOwnPassword();
    void LogoutSessionUser();
    static void CloseChildModuleForms(QObject *owner);
    void DropSessionUser();
    void AfterUserChanged();
    // The server information of the current session (read when it connected).
    static QVariant CurrentServerInfo();
    // The title the login dialogs show after "Belépés".
    static QString LoginTitle();
    // Asks the application to end; tests replace it.
    static std::function<void()> &TerminateApplication();
    // Whether a cancelled login has asked the program to end.
    bool Terminating() const { return m_terminating; }

    // The common components many small requests use.
    TZRpcClientDBQuery *Q() const { return m_q.get(); }
    TZRpcClientDBQuery *qryCommon() const { return m_qryCommon.get(); }
    TZRpcClientDBStoredProc *stpCommon() const { return m_stpCommon.get(); }
    TZRpcClientDBDataset *sysparam_cache() const { return m_sysparamCache.get(); }
    // The units of one article (q_art_unit) and the data source the unit lookups use.
    TZRpcClientDBQuery *q_art_unit() const { return m_qArtUnit.get(); }
    TDataSource *ds_art_unit() const { return m_dsArtUnit.get(); }
    // The list sections and the labels of a voucher print layout (":pid").
    TZRpcClientDBQuery *list_form() const { return m_listForm.get(); }
    TZRpcClientDBQuery *QryCimkek() const { return m_qryCimkek.get(); }
    // What the warranty check needs of one job (":pjob_id").
    TZRpcClientDBQuery *q_verify_warranty_prepare() const { return m_qVerifyWarrantyPrepare.get(); }
    TZRpcClientDBStoredProc *sp_pipe() const { return m_spPipe.get(); }
    TZRpcClientDBDataset *qd() const { return m_qd.get(); }
    // Date holders for routines that need a date control (made on first use).
    TZDateEdit *medFrom();
    TZDateEdit *medTo();
    // The serial port of the terminal's reader (made on first use with the terminal's
    // port and speed); its errors go to Tcom_1Error. Null when serial ports cannot be
    // made here (the serial-port module is missing: the reason goes to Tcom_1Error's log).
    ISerialPort *Tcom_1();

private:
    void clearSessionValues();
    // The module's other queries with their SQL, bound to the session.
    void createComponents();
    void customerButtonClick(QObject *sender, int mode);
    // A call of the diagnostic-system interface; a failure is shown and gives false.
    // waitTextId names the wait window's text (0: the general one).
    bool xentryCall(const QString &method, const QVariant &document, QVariant &reply, int waitTextId = 0);
    void readInitReply(QString &step);
    void rebuildSysParamIndex();
    QVariant sysParamValue(const QString &code, int brand, int site, bool reload, const char *column);
    TZRpcClientDBSession *lockSession(bool onPollSession) const;
    QString lockShareKey(const QString &tableName, const QString &recordKey, const QString &backend,
                         bool onPollSession) const;
    // The columns of the first row of the SQL on the common query; false when none.
    bool lookupRow(const QStringList &sql, const QList<std::tuple<QString, TFieldType, QVariant>> &params,
                   const QStringList &columns, QVariantList &values);
    bool findPlace(int countryId, const QString &condition, const QString &value, QString &postcode, QString &town,
                   int &foundCountryId, int &countyId, QString &countryName, QString &countyName);
    // Runs the SQL on the common query with the parameters (name, type, value) and gives
    // the column's value of the first row.
    // The common query closed, with the SQL and the parameters (name, type, value) set.
    TZRpcClientDBQuery *prepareQuery(const QStringList &sql,
                                     const QList<std::tuple<QString, TFieldType, QVariant>> &params);
    // Runs a statement on the common query with the parameters (name, type, value).
    void execSql(const QStringList &sql, const QList<std::tuple<QString, TFieldType, QVariant>> &params);
    // The shared answer of the verify procedures (the common stored procedure holds it).
    int handleStockVerifyResult(bool withStoreMove, bool &blocked);
    QVariant queryValue(const QStringList &sql, const QString &column,
                        const QList<std::tuple<QString, TFieldType, QVariant>> &params = {});

    QPointer<TZRpcClientDBSession> m_session;
    QPointer<TZRpcClientDBSession> m_pollSession;
    std::unique_ptr<TZRpcClientDBQuery> m_q;
    std::unique_ptr<TZRpcClientDBQuery> m_qryCommon;
    std::unique_ptr<TZRpcClientDBStoredProc> m_stpCommon;
    std::unique_ptr<TZRpcClientDBDataset> m_sysparamCache;
    std::unique_ptr<TZRpcClientDBQuery> m_qArtUnit;
    std::unique_ptr<TDataSource> m_dsArtUnit;
    std::unique_ptr<TZRpcClientDBQuery> m_listForm;
    std::unique_ptr<TZRpcClientDBQuery> m_qryCimkek;
    std::unique_ptr<TZRpcClientDBQuery> m_qVerifyWarrantyPrepare;
    std::unique_ptr<TZRpcClientDBStoredProc> m_spPipe;
    std::unique_ptr<TZRpcClientDBDataset> m_qd;
    std::unique_ptr<TZDateEdit> m_medFrom;
    std::unique_ptr<TZDateEdit> m_medTo;
    std::unique_ptr<ISerialPort> m_com;
    // The helpers' view of the session while this module lives; the one before it.
    std::shared_ptr<const qiro::SessionValues> m_previousSessionValues;
    // "CODE;BRAND;SITE" -> first row of the cache, so that no lookup scans the rows.
    QHash<QString, int> m_sysparamIndex;

    QVariant m_initData;
    bool m_authenticated = false;
    TSystemData m_systemData;
    TLoggedUserData m_loggedUserData;
    TOwnSiteData m_ownSiteData;
    TTerminalData m_terminalData;
    TLanguageData m_currentLanguageData;
    TLanguageData m_defaultLanguageData;
    TCountryCodeData m_defaultCountryData;
    TCurrencyData m_defaultCurrencyData;

    int m_currentSiteId = 0;
    int m_ownSiteId = 0;
    int m_currentBrandId = 0;
    QString m_currentBrandName;
    QString m_resultStr;
    QString m_oldestVersion;
    QString m_deletedSessionsOther;
    QString m_deletedSessionsMany;
    bool m_exceptionSendAuto = false;
    QVariant m_msiClientList;
    QString m_userRights;
    QStringList m_interfaces;
    bool m_ebankVisible = false;
    QString m_checklistFunctionName;
    int m_uniqueIdentifier = -1;
    QDateTime m_closeDateOutInv, m_closeDateInInv, m_closeDateStore, m_closeDateFull, m_closeDateVat;
    QString m_localityVersion;
    int m_handDiscountId = 0;
    int m_dolgCus = 0;
    QString m_userBrandsStr;
    QString m_systemBrandsStr;
    bool m_allRightsGranted = false;
    bool m_autoChangePart = false;
    int m_alertTimerInterval = 0;
    int m_currentYear = 0;
    int m_amountDecimals = 0;
    int m_defLangIndex = -1;
    QString m_newAccounting = QStringLiteral("*"); // "*" until read
    QString m_artSearchByName; // cached for the program run; empty until read
    QHash<int, int> m_vehicleDefaultVatIds, m_vehicleDefaultRegTaxIds;

    QList<QPointer<QThread>> m_remoteThreads;
    // Grants of the record locks this login holds, by lockShareKey.
    QHash<QString, int> m_lockShares;
    TIniFileValues m_iniValues;
    int m_terminalId = 0;
    QColor m_lastIconColor = Qt::white;
    QString m_helpFile;
    QString m_comPortName;
    int m_comPortBaudRate = 2400;
    TPendingDocument m_pending;
    // Set once the user cancelled a login that ends the program.
    bool m_terminating = false;
};
