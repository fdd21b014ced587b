#pragma once
// The query of the invoice header search without a screen: the criteria and the field
// list become the lines of one SQL text, its named parameters and the list's columns.
// Every typed value travels as a named parameter; the text holds only parameter names.

#include "base/decimal.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::invoicing {

// A voucher number split into its parts by the server (the site code only where the
// number carries one); empty parts give no condition.
struct TVoucherNumberParts
{
    QString prefix;
    int year = 0, serial = 0;
    QString siteCode;
    bool isEmpty() const { return siteCode.isEmpty() && prefix.isEmpty() && year == 0 && serial == 0; }
};

// The conditions of a voucher number range on its prefix, year and serial columns: equal
// ends give "=", else ">=" and "<=" for the ends given; each value is a named parameter
// "<name>_prefix_from" and so on, appended to params. A side whose date bounds it
// (dropYearFrom, dropYearTo) compares no year.
QStringList VoucherNumberRangeConditions(const TVoucherNumberParts &low, const TVoucherNumberParts &high,
                                         const QStringList &columns, const QString &name, bool dropYearFrom,
                                         bool dropYearTo, QList<QPair<QString, QVariant>> &params);

// Tri-state criteria of the search ("Igen", "Nem", "Mind").
enum class TYesNoAll
{
    Yes,
    No,
    All
};

struct TInvoiceSearchCriteria
{
    // When not 0 the search lists this one invoice and ignores every other criterion.
    int onlyInvoiceId = 0;
    bool outgoing = true, incoming = true;
    // The sites: with neither box only the session site's invoices ("Más telephelyi
    // számlák is" adds the other sites', "Csak idegen számlák" lists only theirs).
    int siteId = 0;
    bool otherSites = false, onlyOtherSites = false;
    // Empty: every type of the directions.
    QList<int> invoiceTypes;
    // Empty: every payment type.
    QList<int> payTypes;
    // A part of the internal memo.
    QString internalMemo;
    int customerId = 0;
    QString numberFrom, numberTo, prefix, orderNo, memo;
    QDate performFrom, performTo, createFrom, createTo, vatFrom, vatTo, deadlineFrom, deadlineTo;
    // 0 net, 1 VAT, 2 gross; limits of 0 give no condition.
    int amountKind = 2;
    Decimal amountFrom, amountTo;
    int currencyId = 0;
    bool onlyCancelled = false, onlyCancels = false, noCancelled = false, noCancels = false;
    bool proformaToo = false;
    bool returnedToo = true;
    TYesNoAll cashSettlement = TYesNoAll::All;
    TYesNoAll payable = TYesNoAll::All;
    // "A partner adószámmal rendelkezik", "A partner belföldi" (the partner as he stood on
    // the invoice) and "A számla NAV-nak elküldve".
    TYesNoAll hasTaxNumber = TYesNoAll::All, domestic = TYesNoAll::All, sentToNav = TYesNoAll::All;
    // Checked customer types (only without a chosen customer); empty: no filter.
    QList<int> customerTypes;
    // Subcontractor certification ("Igazolt", "Részben igazolt", "Nem igazolt"): compared
    // only while the boxes are shown (incoming invoices) and the installation names the
    // certification's title (system parameter def_alv_jogcim, 0 none).
    bool subcontractorShown = false;
    bool certified = true, partlyCertified = true, notCertified = true;
    int certificationTitle = 0;
    // Settlement ("kiegyenlitettek", "kiegyenlitetlenek", "Részben kiegyenlitett", "Túl
    // egyenlitett"); a mode other than 0 replaces them by the open balance's sign.
    bool settled = true, unsettled = true, partlySettled = false, overSettled = false;
    int openBalanceMode = 0;
    QDate recordFrom, recordTo;
    // The filing number range as the server split it (empty parts: no condition).
    TVoucherNumberParts filingFrom, filingTo;
    // "Nyitott előlegszámla": deposit invoices with something left to offset (at the date
    // when one is given).
    bool openDeposit = false;
    QDate depositDate;
    // Above 0: only the advances the repair order or the temporary invoice may deduct.
    int depositWkfId = 0, depositTempHeadId = 0;
    // "Üres ÁFA dátum": only the invoices without a VAT date.
    bool emptyVatDate = false;
    // The days the invoice was settled and the days it was modified.
    QDate settleFrom, settleTo, modifyFrom, modifyTo;
    // The beginning of the plate of the invoice's vehicle (any vehicle record of that car).
    QString plate;
    // Without a chosen customer: a beginning of the partner's name ("Résznév szerint" with the
    // name typed), a tax number, an EU tax number (either found when both are given).
    QString partName, taxNumber, euTaxNumber;
    // The invoices that credit or correct this one.
    int originalInvoiceId = 0;
    // Empty: every export kind (an invoice without one counts as kind 1).
    QList<int> exportTypes;
    // A beginning of the variable symbol.
    QString variableSymbol;
    // Without a chosen customer: the partners that chose the small-business tax ("KATA") on
    // the invoice's day.
    bool kata = false;
    // "Nincs Elküldés" where the installation mails invoices to partners: 1 not delivered
    // yet, 0 delivered, -1 (grayed) either; in a Czech or Slovak installation the delivery is
    // the electronic invoice file sent to the partner.
    int noDelivery = -1;
    bool czOrSk = false;
    // "Nyugta": 1 receipts paid at a desk only, 0 no receipt and no cashier's, -1 (grayed) either.
    int receipt = -1;
    // The field numbers of the list, in order.
    QList<int> fields;
    // The delivery fields (50 to 52) are listed only while the window offers the
    // electronic delivery of invoices.
    bool eDeliveryShown = false;
    // The amount to pay in the home currency: the session's currency decimals, and whether
    // the rates are kept inverted (system flag inverse_rate: divide by the rate).
    int currencyDecimals = 2;
    bool inverseRate = false;
};

struct TInvoiceSearchColumn
{
    QString field;   // the query's column name (upper case)
    QString caption;
    int textId = 0;
    bool amount = false; // shown with the amount format
    bool sum = false;    // summed in the footer and the group footers
};

struct TInvoiceSearchQuery
{
    QStringList lines;
    QList<QPair<QString, QVariant>> params;
    QList<TInvoiceSearchColumn> columns;
    // Not 0 when the search cannot run: the text to show (no field, no direction).
    int errorTextId = 0;
    QString errorText;
    // The list holds the free deposit column (its rows' rules read it).
    bool freeDepositShown = false;
};

// The field numbers of the default list: number, partner, performance date, order number,
// memo, net, gross, to pay, cancelling and cancelled invoice.
QList<int> DefaultInvoiceSearchFields();
// The captions of the field numbers the search offers, by number.
QList<QPair<int, QString>> InvoiceSearchFieldCaptions();

TInvoiceSearchQuery BuildInvoiceSearchSql(const TInvoiceSearchCriteria &criteria, int languageId);

// The invoice types a caller's one type checks in the type list, the type itself last
// (only types that exist are checked). Deposit and deposit-offset types bring their kin;
// a Czech or Slovak installation keeps type 13 or 14 alone when it exists; in choose
// mode (Ok visible) the other countries leave 13 and 14 out of the kin.
QList<int> InvoiceTypesOfCaller(int invTypeId, bool czOrSk, bool okVisible, const QList<int> &existing);

} // namespace qiro::invoicing

namespace qiro::invoicing {

// The row of the invoice list as the row rules read it.
struct TInvoiceRow
{
    bool empty = true;
    int invTypeId = 0;
    bool ownSite = true;
    bool cancelled = false; // cancelling or cancelled, or returned ("S")
    bool proforma = false;
    bool external = false;
    int modified = 0; // invoices that replaced this one
    QDate performDate;
    bool shipmentInvoice = false;
    int demands = 0; // reminder items of the invoice not printed yet
    Decimal freeDeposit; // read only where the list shows it
};

struct TInvoiceRowState
{
    bool editMode = true;
    bool chooseMode = false; // Ok visible
    bool brandOk = true;
    QDate supplierClosingDate;
    bool freeDepositShown = false;
};

struct TInvoiceRowActions
{
    bool ok = false, view = false, modify = false, copy = false, print = false, send = false, storno = false;
    bool correction = false, giveBack = false;
    // The outputs of the row: its event log, its settlements, the spreadsheet, the envelope.
    bool eventLog = false, settlements = false, spreadsheet = false, envelope = false;
    // The reminders sent about it; the payability of a received invoice of the own site.
    bool demandNotes = false, payability = false;
    // Storno deletes the row instead of cancelling it (a proforma, types 21, 22, 85, 86)
    // and says so on its caption.
    bool stornoDeletes = false;
};

bool IsOutgoingInvoiceType(int invTypeId);
bool IsIncomingInvoiceType(int invTypeId);
// Which actions the current row allows.
TInvoiceRowActions InvoiceRowActions(const TInvoiceRow &row, const TInvoiceRowState &state);
// Whether an invoice of the type may be copied into a new one.
bool InvoiceTypeCopyable(int invTypeId);

} // namespace qiro::invoicing
