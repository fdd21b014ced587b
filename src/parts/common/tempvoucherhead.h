#pragma once
// What the parts vouchers kept as temporary vouchers (buyer orders, delivery notes) do
// alike with their head: the buyer's address as the head shows it, the sale direction's
// VAT put on the lines, the buyer's discounts put on the lines, and an amount typed with
// a decimal comma or blanks read exactly.

#include "base/decimal.h"
#include "parts/core/lineamounts.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QLineEdit;
class QPushButton;
class QPlainTextEdit;
class QValidator;
class QWidget;
class QDate;
class TDataSet;
class Tdata_mod;
class TDataSource;
class TZCustomNumEdit;
class TZRpcClientDBQuery;
struct TMoveTempHead;

namespace qiro::parts {

// The number a temporary head shows from its PREFIX_ID, PREFIX_YEAR and PREFIX_SERIAL:
// the prefix's number once it has a year, else the prefix alone (which the head's write
// splits again); prefix takes the head's prefix.
QString TempHeadNumber(const QVariantMap &head, QString &prefix);
// The number typed into a head split into its prefix, year and serial; a number without a
// year takes the day's, else the server's. False (told) when it does not parse.
bool SplitTempHeadNumber(const QString &typed, const QDate &day, TMoveTempHead &head);

// "postcode city" on the first line, the street address on the second, from the row's
// CUS_POSTCODE, CUS_CITY and CUS_ADDRESS.
QString VoucherAddressText(const QVariantMap &row);
// The lines of the temporary voucher take the VAT of the sale direction (an export's
// exemption, else their own); false, with the warning shown, when the server has no
// export VAT code. Other server errors pass on. The invoice type goes along when given.
bool SetTempVoucherExportTax(int tempHeadId, int exportType, int homeDecimals, int invoiceType = 0);
// The lines of the temporary voucher take the discounts of the buyer; a type-2 (list-price)
// voucher's lines are priced as such.
void UpdateTempVoucherDiscounts(int tempHeadId, int customerId, int homeDecimals, bool secondType = false);
// WRITE_STOREMOVE of the temporary voucher (deleted afterwards) with the session's user,
// site, home decimals and language and the memo text given; out the stock voucher (VOUID),
// the internal voucher written with it (INTVOUID),
// the excise flag (EXCISE_VOUCHER) and the written note (SHIPMENT_ID). False, with the
// reason shown, when the server refused the voucher by an excise flag below zero or by
// one of its known errors; other errors pass on.
bool WriteStoreMove(int tempHeadId, const QString &memo, QVariantMap &out);
// The column of the rows pasted into a voucher's line list (those without a TEMP_ID),
// each value as text, an empty one as " ", with "," read as "." where asked.
QStringList PastedColumn(TDataSet *rows, const char *field, bool decimalPoint);
// An excise voucher id below 0 is the server's refusal of the excise rules: told (where
// the code has a text) and true; false for a voucher written or none needed.
bool ExciseVoucherRefused(int excise);
// A window's rows: a query on the register session, and the source its grid shows them
// through.
std::unique_ptr<TZRpcClientDBQuery> NewRegisterRows(std::unique_ptr<TDataSource> &source);
// The item rows of a temporary voucher window: such a query of the statement.
std::unique_ptr<TZRpcClientDBQuery> NewTempItemQuery(const char *sql, std::unique_ptr<TDataSource> &source);
// The own company's data under the head: read-only, three lines high (named memo_own_data).
QPlainTextEdit *OwnDataMemo(QWidget *parent);
// Refuses a voucher date after today (no day is allowed ahead) and puts the focus on it.
void RefuseVoucherDateAhead(QWidget *dateField);
// Asks whether the item is to be deleted, No being the default; true for Yes.
bool ConfirmItemDelete();
// The data module when the voucher's item can go: there is one, its delete button is
// enabled and the user said Yes; else null and nothing is to be done.
Tdata_mod *ConfirmedItemDelete(int tempItemId, const QPushButton *deleteButton);
// The texts as the server's array parameters take them.
QVariantList TextArray(const QStringList &values);
// The part numbers the server could not add ("pbad_numbers" of its reply) told.
void TellUnknownPartNumbers(const QVariant &reply, bool withHint);

// Part numbers and quantities made lines of a sale's temporary voucher by the server
// (stock.write_article_temp_items in its 22-value form): pasted rows carry their prices
// and units, a catalogue's list the voucher's sale direction.
struct TSaleArticleItems
{
    int tempHeadId = 0, customerId = 0, itemType = 1, stockId = 0;
    QStringList numbers, quantities, prices, units;
    int homeDecimals = 2, currencyDecimals = 2;
    double rate = 1;
    QVariant brandId;
    // Pasted rows: "y"; the sale direction's export flag text.
    QString pasted, exportFlag;
};
// The server's reply (pbad_numbers, inventory_busy); the discount is put into the price
// where the installation does so.
QVariant WriteSaleArticleItems(const TSaleArticleItems &items);
// The buyer-order lines whose price or discount differs from the order's (after rounding
// to the home decimals) are listed and the user chooses: the order's prices put on them,
// today's kept, or (Cancel) the order lines removed. True when the lines changed.
bool OfferOrderPrices(QWidget *owner, TDataSet *rows, int tempHeadId, int homeDecimals);
// The amount in the edit, a decimal comma read as the point and blanks dropped.
qiro::Decimal EditDecimal(const QLineEdit *edit);
// A line editor's amount fields.
struct TLineAmountEdits
{
    TZCustomNumEdit *quantity = nullptr, *price = nullptr, *net = nullptr, *vat = nullptr, *gross = nullptr,
                    *taxRate = nullptr;
};
// The amounts as the fields hold them (the decimals left as they are).
void ReadLineAmounts(const TLineAmountEdits &edits, TLineAmounts &amounts);
// Shows the amount rounded to its decimals while guard is set, so that the window's change
// handlers leave it, and has the edit take it as its number: otherwise entering the field
// would bring back the number it held before.
void ShowEditDecimal(TZCustomNumEdit *edit, const qiro::Decimal &value, int decimals, bool &guard);
// Quantity and price to their decimals, net, VAT and gross to the currency's.
void ShowLineAmounts(const TLineAmountEdits &edits, const TLineAmounts &amounts, int quantityDecimals,
                     int decimals, bool &guard);
// An exchange rate as a voucher's rate field shows it: its six decimals in the session's
// number format ("1,000000", "392,150000"); EditDecimal reads it back.
QString VoucherRateText(const qiro::Decimal &rate);
// A validator for such an amount edit: a number as the user types it (grouping blanks, a
// decimal comma or point, a sign), never letters.
QValidator *NewAmountValidator(QObject *parent);

} // namespace qiro::parts
