#pragma once
// What the repair-order window keeps beside its controls: the repair order shown, how it
// was opened, its customers, vehicle, prefix settings, payer-sheet settings and the
// results of the server checks the status steps read. Qt Core only.
//
// Reading and the status steps write the head, customer, vehicle and sheet values; saving,
// the payer sheets and invoicing write the temporary heads, the reversal mode, the locked
// vehicle and the unsaved-date-change flag.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct TWorkformSheetState
{
    QString prefix;
    // The prefix allows the sheet; the zero-price warning and refusal.
    bool usable = false;
    bool warnZeroPrice = false, refuseZeroPrice = false;
    // The temporary invoice head written for the sheet, 0 for none.
    int tempHeadId = 0;
    // The line the sheet's grid returns to after a refresh (0: its first line).
    int rememberedTempId = 0;
};

struct TWorkformCustomerState
{
    QString title, name, postcode, city, county, address, phone, fax, mobile, email, taxNumber, bankAccount;
    int payType = 0, deadline = 0;
};

// The open-work findings of OPEN_LABOUR_ITEM, read by the closing checks.
struct TWorkformOpenWork
{
    int openLabours = 0, openLabourJob = 0, openSubcontractorItem = 0, openSubcontractorJob = 0;
    int openItems = 0, openItemJob = 0, openItemType = 0;
    int mainPartNo = 0, mainLabourNo = 0, openMainJob = 0, afterCheckJob = 0;
    bool owsCampaignError = false, warrantySplitError = false;
};

struct TWorkformState
{
    int workOrderId = 0;
    int status = 2, statusAtOpening = 2;
    bool modify = false, changed = false;
    bool fromBooking = false, takenFromBooking = false;
    bool invoiceAtOnce = false;
    // The opener has just had the user confirmed: the first invoicing asks no quick login.
    bool quickLoginPass = false;
    int tenderId = 0;
    int serial = 0;

    int payerId = 0, ownerId = 0, orderCustomerId = 0;
    int payerIdAsRead = 0, ownerIdAsRead = 0;
    int payerVersion = 0, payerVersionAsRead = 0, ownerVersion = 0;
    QString payerMemo, ownerMemo;
    QString payerPostcode, payerCity, payerCounty, payerAddress, payerCountryCode;
    bool euPartner = false, foreignPartner = false;
    QString taxStockPlace, groupTaxNumber;
    int payerPayType = 0, payerDeadline = 0;
    // The prefix's payment type setting (0: none fixed) and deadline of the customer sheet.
    int customerPrefixPayType = 0, customerPrefixDeadline = 0;
    // The currencies last shown after a currency change and after a date change.
    int currencyFromCombo = 0, currencyFromDate = 0;
    bool prefixFixesPayType = false;
    QString defaultCurrency;

    int carId = 0, carIdAsRead = 0, lockedCarId = 0;
    int carOrigin = 0;
    int brandId = 0, modelId = 0, designId = 0, carTypeId = 0, motorTypeId = 0;
    QString vinAsOpened, plateAsOpened, vinAsRead, plateAsRead;
    // The VIN and the plate when their fields got the focus.
    QString vinAtEntry, plateAtEntry;
    QString decodedMake;
    bool carConfirmed = false;
    // The BYD interface was asked for this window's vehicle (once a window).
    bool bydDataTaken = false;
    // The brand is BYD and the BYD interface is there.
    bool bydBrand = false;
    // A Mercedes-Benz or smart order; a Jaguar or Land Rover order where the maker's
    // customer check is installed.
    bool mercedesBrand = false, jaguarBrand = false;
    // The order's warranty is sent to the maker, and the name of the site setting that
    // gives the dealer code the online warranty system is sent (empty without it).
    bool warrantySending = false;
    QString owsDealerCodeParam;
    int odometerAtOpening = 0, engineHoursAtOpening = 0;
    // The status shown before the last change of the status display.
    int previousStatus = 0;

    int orderHeadId = 0;
    bool fordFormat = false, hungarianFord = false;
    bool loading = false;
    // The vehicle's engine type prescribes its fuel: the field is not typed over.
    bool engineTypeFuel = false;
    // Set while a button takes the focus so that the field left runs its exit handler
    // before the button's own work.
    bool leavingField = false;
    int categoryId = 0, defaultInvoiceBookId = 0, prefixBrandId = 0;
    QString adviceUser;
    bool noDiscount = false, serviceShAndInv = false, pdpStatementInFormat = false;
    int vehicleAgeCategory = 0;
    // The warranty interface type of the order's brand (0: its warranty is not claimed from
    // the manufacturer), and whether the warranty sheet's draft is a claim head.
    int guarInterfaceType = 0;
    bool claimHead = false;
    int subcontractorItem = 0;
    int labourAddChargeId = 0;
    QString projectGuid;

    // By payer kind (ids 1..11).
    TWorkformSheetState sheets[12];
    int defaultBank[12] = {};
    int insurancePayType = 0, insuranceDeadline = 0;
    // The warranty customer's sheet defaults of the prefix (payment type 0: none).
    int guarCustomerPrefixPayType = 0, guarCustomerPrefixDeadline = 0;
    int guarCustomerId = 0;
    TWorkformCustomerState guarCustomer;

    QString accessoryText;
    QStringList accessoryNames;
    QList<int> accessoryIds;
    bool accessoriesChanged = false, baseDataChanged = false;
    // Set by a save: the vehicle fields changed since, one was saved, the save created
    // the repair order.
    bool vehicleChanged = false, saved = false, newOrder = false;
    // A save was asked for and refused: what the user entered is not on the server.
    bool saveRefused = false;
    QString fuelLevels;

    double creditAmount = 0;
    QString creditText;

    // Settings read once when the window is created.
    bool xentryInterface = false, exportAvailable = false, fordXfi = false, owsInUse = false;
    bool jaguarInterface = false, qiroconnect = false;
    double jobPriceWarning = -1;
    bool oneJobMode = false;
    QString plateSeparator;

    // The remembered job and work item the grids go back to.
    int jobToShow = 0, itemToShow = 0;
    bool jobGridFocused = true;
    bool suppressAfterScroll = false;
    int emptyJobMode = 0;
    bool mainItemsRequired = false;
    bool reversalMode = false;
    // The customer and version of the invoice a credit draft corrects.
    int reversalCustomer = 0, reversalCustomerVersion = 0;
    bool unsavedDateChange = false;
    TWorkformOpenWork openWork;
    // The marketing opt-outs and contacts of the payer and of the ordering customer:
    // what the notification options offer.
    struct TMarketingContact
    {
        bool noMarketingEmail = false, noMarketingZiz = false;
        QString mobile, email;
    } payerMarketing, orderMarketing;

    QDateTime storedCreationDate;
    // The internal vouchers' supplier price basis: "L" last purchase, "S" factory price
    // list, empty otherwise.
    QString intvSupplierPrice;
    // The vehicle of a booking's vehicle advice the vehicle search took, 0 for none.
    int adviceCarId = 0;
    // The own order number was typed over since the vehicle was read.
    bool ownOrderNumberChanged = false;
    // A price field's value when it got the focus.
    double priceAtEntry = 0;
    // The brand's names and ids of the reception boxes, read when the window is made.
    QVariantMap checklistNames;
    QString nextRevisionName, nextRevisionMemo, radioNumber, keyNumber;
    // The next revision was given on the order since its vehicle was read: the editor then
    // shows what was given, not the vehicle's stored values the order will replace.
    bool nextRevisionGiven = false;
    double autoRepairTime = 0;
    // The remembered invoice customers of the customer-pay and gatherer sheets.
    int invoiceCustomerPay = 0, invoiceCustomerGatherer = 0;
    // The service product type the gatherer draft was started with.
    // The service product type (its name) of the gatherer draft.
    QString gathererProductLine;
    QString gathererText;
    // The pay type of the accounting voucher: the own-site customer's default.
    int accountingPayType = 0;
    // The remark printed at the foot of the order's invoices (the vehicle's service invoice
    // memo as read), which the draft heads carry.
    QString invoiceFooter;
    // The book of the jobs' automatic overhead-material line, from the totals.
    int overheadBookId = 0;
};
