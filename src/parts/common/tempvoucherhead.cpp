/*
 * Builds and reads the head number of a temporary voucher, sends its lines and the finished
 * voucher to server procedures, and moves line amounts between edit fields and exact decimals. The
 * functions keep no state between calls: the windows pass in the head id, rows or edits, and the
 * user, site and defaults come from Tdata_mod. Server errors arrive as exceptions;
 * SetTempVoucherExportTax and WriteStoreMove turn the codes they know into a message and false,
 * while the rest reach the caller. Amounts are shown through ShowEditDecimal and read back through
 * EditDecimal, so a change in one text form has to suit the other.
 */
#include "parts/common/tempvoucherhead.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/tempvoucherrecords.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QList>
#include <QPair>
#include <QPlainTextEdit>
#include <QValidator>

namespace qiro::parts {

QString TempHeadNumber(const QVariantMap &head, QString &prefix)
{
    prefix = head.value(QStringLiteral("PREFIX_ID")).toString();
    QString number;
    // A missing or null PREFIX_YEAR reads as 0, so a head that has no number yet skips the call
    // and number stays empty.
    if (head.value(QStringLiteral("PREFIX_YEAR")).toInt() > 0)
        Tdata_mod::Instance()->GetPrefixStr(prefix, head.value(QStringLiteral("PREFIX_YEAR")).toInt(),
                                            head.value(QStringLiteral("PREFIX_SERIAL")).toInt(), number);
    // Also covers a call that left number empty: the head then still shows its prefix instead of
    // nothing.
    return number.isEmpty() ? prefix : number;
}

// Parses into locals first, so head keeps its old prefix, year and serial when the text is
// refused. The last two lookups for the year need day or the server, the typed text comes first.
bool SplitTempHeadNumber(const QString &typed, const QDate &day, TMoveTempHead &head)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString prefix;
    int year = 0, serial = 0;
    if (!dm->SplitVoucherNumber(typed.trimmed(), prefix, year, serial, true))
        return false;
    // 0 means the text held no year. A null QDate has year 0 too, so an empty date field falls
    // through to the server's date.
    if (year == 0)
        year = day.year() > 0 ? day.year() : dm->GetServerDateTime().date().year();
    head.prefix = prefix;
    head.prefixYear = year;
    head.prefixSerial = serial;
    return true;
}

// The line break is added even when the columns are missing or empty, so the result has the break
// in it and is never an empty string.
QString VoucherAddressText(const QVariantMap &row)
{
    return CusPostCodeCityLine(row.value(QStringLiteral("CUS_POSTCODE")).toString(),
                               row.value(QStringLiteral("CUS_CITY")).toString()) +
           u'\n' + row.value(QStringLiteral("CUS_ADDRESS")).toString();
}

// Works in two steps: the parameters are gathered, the invoice type only if there is one, then the
// procedure runs and a single error code is translated. True means that the procedure ran through.
bool SetTempVoucherExportTax(int tempHeadId, int exportType, int homeDecimals, int invoiceType)
{
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pdec"), homeDecimals},
        {QStringLiteral("ptmp"), tempHeadId},
        {QStringLiteral("export"), IsExportSaleType(exportType) ? QStringLiteral("1") : QString()},
        {QStringLiteral("pexport_type"), exportType}};
    // With the default 0 the parameter is left out of the call altogether rather than sent as 0.
    if (invoiceType > 0)
        params << qMakePair(QStringLiteral("pinvoice_type"), QVariant(invoiceType));
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("SET_TMP_EXPORT_TAX"), params);
    } catch (const Exception &e) {
        // Only -20001 stands for the missing export VAT code. The bare throw passes the original
        // exception on, so a lock or connection error is not reported as a missing setting.
        if (Tdata_mod::ExtractOraErrorCode(e.Message()) != -20001)
            throw;
        AppMessageDlg(GetLangText(1011486, QStringLiteral("Az export ÁFA kód nincs beállítva!")), mtWarning, mbOK);
        return false;
    }
    return true;
}

// Nothing is caught here: a server error goes to the caller. VOUCHERTYPE_2 is sent in both cases,
// as "y" or as a null text, and pdiscount goes as 0.
void UpdateTempVoucherDiscounts(int tempHeadId, int customerId, int homeDecimals, bool secondType)
{
    qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_INSPAY_TEMP"),
                                      {{QStringLiteral("tempheadid"), tempHeadId},
                                       {QStringLiteral("pins"), customerId},
                                       {QStringLiteral("pdec"), homeDecimals},
                                       {QStringLiteral("VOUCHERTYPE_2"),
                                        secondType ? QVariant(QStringLiteral("y")) : QVariant(QString())},
                                       {QStringLiteral("pdiscount"), 0}});
}

// out is assigned only when the procedure returns, so after a caught error it still holds what the
// caller put there. After an excise refusal it is filled although the result is false; callers
// must go by the result, not by out.
bool WriteStoreMove(int tempHeadId, const QString &memo, QVariantMap &out)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    QList<QPair<QString, QVariant>> params{{QStringLiteral("pid"), tempHeadId},
                                           {QStringLiteral("puser"), dm->LoggedUserData().id},
                                           {QStringLiteral("psite"), dm->OwnSiteData().id}};
    // An empty memo is not sent at all, unlike the other parameters, which go with every call.
    if (!memo.isEmpty())
        params.append({QStringLiteral("pmemo1"), memo});
    params.append({QStringLiteral("delete_temp"), QStringLiteral("y")});
    params.append({QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal});
    // The program counts languages from 0, the procedure gets them from 1: index 0 is sent as 1.
    params.append({QStringLiteral("plang"), dm->GetDefLangIndex() + 1});
    try {
        // The second list names the output values to bring back; a value that is not listed here
        // cannot be expected in out.
        out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("WRITE_STOREMOVE"), params,
            {QStringLiteral("VOUID"), QStringLiteral("INTVOUID"), QStringLiteral("EXCISE_VOUCHER"),
             QStringLiteral("SHIPMENT_ID")});
    } catch (const Exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        // Codes whose message is built from the server's own error text, each with the id of its
        // language text. A new code of this kind needs only a row here; those with a fixed text or
        // another display have their own branch below.
        static const struct
        {
            int code, textId;
        } formatted[] = {{-20900, 1000996}, {-20444, 1003838}, {-20122, 1011361}, {-20121, 1011464},
                         {-20104, 1011224}, {-20103, 1011223}, {-20102, 1011222}, {-20101, 1011221},
                         {-20050, 1011543}};
        for (const auto &f : formatted)
            if (f.code == code) {
                Tdata_mod::ShowOraErrorFormatted(e.Message(), code, f.textId, QStringLiteral("%s"));
                return false;
            }
        if (code == -20100) {
            AppMessageDlg(GetLangText(1011476, QStringLiteral("Zárás megsértése")), mtWarning, mbOK);
            return false;
        }
        if (code == -20668) {
            AppMessageDlg(GetLangText(1013073, QStringLiteral("Törölt állapotú rendelésre nem lehet hivatkozni!")),
                          mtWarning, mbOK);
            return false;
        }
        if (code == -20051) {
            Tdata_mod::ShowOraErrorByTextId(e.Message(), code, 1012676);
            return false;
        }
        // Still inside the handler, so this passes on the same exception with its message for the
        // caller to show.
        throw;
    }
    // The procedure can succeed and yet refuse the voucher through this flag. A missing value
    // reads as 0, which counts as not refused.
    return !ExciseVoucherRefused(out.value(QStringLiteral("EXCISE_VOUCHER")).toInt());
}

// The sign alone decides the result, the table only picks the message: -3 shows its text and gives
// true, -2 has no row and gives true without a message, 0 gives false.
bool ExciseVoucherRefused(int excise)
{
    if (excise >= 0)
        return false;
    static const struct
    {
        int code, textId;
        const char *text;
    } refusals[] = {
        {-6, 1012914, "Jövedéki bizonylaton csak jövedéki termék leheetséges!"},
        {-5, 1012913, "Jövedéki bizonylaton csak jövedéki értékesítés lehetséges"},
        {-4, 1012912, "Jövedéki értékesítés cak jövedéki bizonylaton lehetséges"},
        {-3, 1012680, "Jövedéki cikk mozgatása jövedéki partnernek csak jövedéki raktárból lehetséges"},
        {-1, 1012678, "Jövedéki raktárból nem jövedéki partner-nek nem mozgathat"},
    };
    for (const auto &r : refusals)
        if (r.code == excise)
            AppMessageDlg(GetLangText(r.textId, QString::fromUtf8(r.text)), mtWarning, mbOK);
    return true;
}

// Gives one entry for each pasted row, in row order, so that columns fetched by separate calls
// line up by index. A field the rows lack yields " " for each of them, not a shorter list; null or
// closed rows, or rows without TEMP_ID, yield an empty list.
QStringList PastedColumn(TDataSet *rows, const char *field, bool decimalPoint)
{
    QStringList out;
    const TField *temp = rows && rows->Active() ? rows->FindField(QStringLiteral("TEMP_ID")) : nullptr;
    const TField *column = temp ? rows->FindField(QString::fromLatin1(field)) : nullptr;
    for (int r = 0; temp && r < rows->RecordCount(); ++r) {
        // A positive TEMP_ID marks a row that is already a line of the voucher; a null one reads
        // as 0 and counts as pasted.
        if (rows->ValueAt(r, temp).toInt() > 0)
            continue;
        QString value = column ? rows->ValueAt(r, column).toString().trimmed() : QString();
        if (decimalPoint)
            value.replace(u',', u'.');
        // The blank holds the row's place: leaving the entry out would shift the later values onto
        // the wrong part numbers.
        out << (value.isEmpty() ? QStringLiteral(" ") : value);
    }
    return out;
}

void TellUnknownPartNumbers(const QVariant &reply, bool withHint)
{
    QStringList bad;
    // Blank entries are dropped first, so a reply holding nothing else brings up no message.
    for (const QString &number : qiro::documentTexts(JsonReadVar(reply, QStringLiteral("pbad_numbers"))))
        if (!number.trimmed().isEmpty())
            bad << number.trimmed();
    if (bad.isEmpty())
        return;
    QString message = FormatB(GetLangText(1012858, QStringLiteral("A következő cikkszámok nem találhatók: %s")),
                              {bad.join(QStringLiteral(", "))});
    if (withHint)
        message += u' ' + GetLangText(1012392, QStringLiteral("Ezek a tételek nem kerültek a számlára."));
    AppMessageDlg(message, mtWarning, mbOK);
}

// The source gets a plain pointer and does not share ownership: the caller must keep the returned
// query for as long as the source uses it. Moving the unique_ptr leaves the query at its address,
// so the link survives the return. An object already in source is destroyed by the assignment.
std::unique_ptr<TZRpcClientDBQuery> NewRegisterRows(std::unique_ptr<TDataSource> &source)
{
    auto rows = std::make_unique<TZRpcClientDBQuery>();
    rows->SetSession(qiro::masterdata::RegisterSession());
    source = std::make_unique<TDataSource>();
    source->SetDataSet(rows.get());
    return rows;
}

// The statement is read as Latin-1 and set as a single line.
std::unique_ptr<TZRpcClientDBQuery> NewTempItemQuery(const char *sql, std::unique_ptr<TDataSource> &source)
{
    auto items = NewRegisterRows(source);
    items->SetSql(QStringList{QString::fromLatin1(sql)});
    return items;
}

QPlainTextEdit *OwnDataMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("memo_own_data"));
    memo->setReadOnly(true);
    memo->setMaximumHeight(48);
    return memo;
}

void RefuseVoucherDateAhead(QWidget *dateField)
{
    // The text may hold its day count as "%s" or "%1".
    const QString text =
        GetLangText(1011441, QStringLiteral("A bizonylat dátuma nem lehet mai nap + %s napnál "
                                            "nagyobb!(\"Maximális bizonylat dátum eltérés a aktuális "
                                            "rendszerdátumtól felfelé\" rendszerkapcsoló)"));
    AppMessageDlg(text.contains(QLatin1String("%s")) ? FormatB(text, {QStringLiteral("0")}) : text.arg(0),
                  mtWarning, mbOK);
    // Comes after the message has been closed, so that the user lands in the field to be
    // corrected.
    dateField->setFocus();
}

bool ConfirmItemDelete()
{
    return AppMessageDlg(GetLangText(1003450, QStringLiteral("Biztos hogy törli a rekordot?")),
                         mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
}

// Deletes nothing itself; the caller does that with the module it gets. The question stands last
// in the condition, so the user is not asked when there is no item or the button is disabled.
// deleteButton must not be null.
Tdata_mod *ConfirmedItemDelete(int tempItemId, const QPushButton *deleteButton)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || tempItemId <= 0 || !deleteButton->isEnabled() || !ConfirmItemDelete())
        return nullptr;
    return dm;
}

// Each text becomes a QVariant of its own, so the result is a list of variants and not one variant
// holding a QStringList. No values give an empty list.
QVariantList TextArray(const QStringList &values)
{
    QVariantList out;
    out.reserve(values.size());
    for (const QString &v : values)
        out << v;
    return out;
}

// The values go by position, so the empty ones between them are placeholders: dropping or moving
// one would shift all that follow.
QVariant WriteSaleArticleItems(const TSaleArticleItems &items)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Prices and units go as null when there are none, whereas numbers and quantities are sent as
    // arrays even when empty.
    const auto optionalArray = [](const QStringList &values) {
        return values.isEmpty() ? QVariant() : QVariant(TextArray(values));
    };
    return qiro::masterdata::RegisterSession()->Call(
        QStringLiteral("stock.write_article_temp_items"),
        {items.tempHeadId, items.customerId, TextArray(items.numbers), TextArray(items.quantities), items.itemType,
         items.stockId, items.homeDecimals, items.rate, items.currencyDecimals, items.brandId, QVariant(), QString(),
         QVariant(), QVariant(), items.pasted, items.exportFlag, optionalArray(items.prices),
         optionalArray(items.units), QVariant(), QVariant(), QVariantList(),
         dm && dm->GetSysParamFlag(QStringLiteral("discount_to_price")) ? QStringLiteral("Y") : QString()});
}

// Collects the order lines, has SellOrderPriceDifferences compare them, and asks only if it
// reports something. False covers both nothing to do and today's prices kept; after true the rows
// held by the window no longer match the server.
bool OfferOrderPrices(QWidget *owner, TDataSet *rows, int tempHeadId, int homeDecimals)
{
    if (!rows || !rows->Active() || tempHeadId <= 0)
        return false;
    const auto field = [rows](const char *name) { return rows->FindField(QString::fromLatin1(name)); };
    const TField *order = field("BUYER_ORDER");
    const TField *art = field("ART_NUMBER");
    QList<TSellOrderPriceLine> lines;
    for (int p = 0; order && p < rows->RecordCount(); ++p) {
        // Lines that come from no buyer order have no order price to compare with.
        if (rows->ValueAt(p, order).toInt() <= 0)
            continue;
        const auto value = [&](const char *name) {
            const TField *f = field(name);
            return f ? qiro::Decimal::FromVariant(rows->ValueAt(p, f)) : qiro::Decimal();
        };
        lines << TSellOrderPriceLine{art ? rows->ValueAt(p, art).toString() : QString(), value("ORDER_PRICE"),
                                     value("ORDER_DISCOUNT"), value("PRICE"), value("DISCOUNT")};
    }
    const auto text = [](int id, const char *fallback) { return GetLangText(id, QString::fromUtf8(fallback)); };
    const QStringList differences = SellOrderPriceDifferences(
        lines, homeDecimals, text(1012908, "%s: rendelési ár %s, engedmény %s%% - mostani ár %s, engedmény %s%%"));
    if (differences.isEmpty())
        return false;
    // The numbers after the button texts are their answers: 6 for the order's price, 7 for
    // today's, 2 for cancel. The code below tests 6 and 7, so these must change together.
    const int answer = BigQuestionText(
        owner, text(-111, "Figyelmeztetés"), differences.join(QLatin1Char('\n')),
        text(1005081, "A rendelés óta megváltozott a tételek ára vagy engedménye. Melyik árat számlázza?"), true, false,
        false, text(1004415, "Rendelési ár"), text(1005080, "Mostani ár"), text(1000036, "Mégsem"), 6, 7, 2, 1);
    // Today's prices are already on the lines, so there is nothing to run. Any answer other than 6
    // and 7 goes on to the removal of the order lines.
    if (answer == 7)
        return false;
    // The order's price, or else the order lines come off the voucher again.
    qiro::masterdata::RunRegisterProc(answer == 6 ? QStringLiteral("set_order_price_to_temp")
                                                  : QStringLiteral("delete_order_items_from_temp"),
                                      {{QStringLiteral("pid"), tempHeadId}});
    return true;
}

namespace {

// Judges the whole text after each change, using the same number reading as the other fields; its
// parent is the edit it guards, which is how the range mark finds its field.
class AmountValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        const QString text = input.trimmed();
        // An empty field or a lone sign is the start of a number. Invalid here would make the edit
        // refuse the keystroke, so "-5" could not be typed.
        if (text.isEmpty() || text == u"-" || text == u"+")
            return Intermediate;
        bool ok = false;
        const double value = NumberTextToFloat(NormalizeNumberText(text), &ok);
        // Called for fitting and unreadable texts too, with false, so that the mark follows the
        // current text. A readable number beyond the range is both marked and refused.
        MarkNumberOutOfRange(parent(), ok && !FitsTypedNumber(value));
        return ok && FitsTypedNumber(value) ? Acceptable : Invalid;
    }
};

} // namespace

// The parent owns the validator. Creating it does not attach it: the caller still has to set it on
// the edit.
QValidator *NewAmountValidator(QObject *parent)
{
    // The edit it guards refuses what it rejects as every number field does.
    WatchNumberInput(qobject_cast<QLineEdit *>(parent));
    return new AmountValidator(parent);
}

// All six edits must be set, since each is read without a null check.
void ReadLineAmounts(const TLineAmountEdits &edits, TLineAmounts &amounts)
{
    amounts.quantity = EditDecimal(edits.quantity);
    amounts.price = EditDecimal(edits.price);
    amounts.net = EditDecimal(edits.net);
    amounts.vat = EditDecimal(edits.vat);
    amounts.gross = EditDecimal(edits.gross);
    amounts.taxRate = EditDecimal(edits.taxRate);
}

// The guard's earlier value is put back rather than false, so a caller that already holds it stays
// protected through several calls. With 2 decimals 12.3456 is shown as 12.35, while value itself
// is not changed.
void ShowEditDecimal(TZCustomNumEdit *edit, const qiro::Decimal &value, int decimals, bool &guard)
{
    const bool was = guard;
    guard = true;
    edit->setText(value.Rounded(decimals).ToString());
    edit->Value();
    guard = was;
}

// Only the display is rounded; amounts keeps its full precision, and reading the fields back
// afterwards gives the rounded figures. The tax rate field is left alone.
void ShowLineAmounts(const TLineAmountEdits &edits, const TLineAmounts &amounts, int quantityDecimals,
                     int decimals, bool &guard)
{
    ShowEditDecimal(edits.quantity, amounts.quantity, quantityDecimals, guard);
    ShowEditDecimal(edits.price, amounts.price, quantityDecimals, guard);
    ShowEditDecimal(edits.net, amounts.net, decimals, guard);
    ShowEditDecimal(edits.vat, amounts.vat, decimals, guard);
    ShowEditDecimal(edits.gross, amounts.gross, decimals, guard);
}

// Takes "12 345,50" to "12 345.50" and then to "12345.50". A comma is read as the decimal sign, so
// digits may be grouped by blanks only.
qiro::Decimal EditDecimal(const QLineEdit *edit)
{
    QString text = edit->text().trimmed();
    text.replace(u',', u'.');
    // Every kind of blank: the amounts are shown grouped by the session's separator.
    text.removeIf([](QChar c) { return c.isSpace(); });
    return qiro::Decimal::FromString(text);
}

QString VoucherRateText(const qiro::Decimal &rate)
{
    return qiro::FixedNumberText(rate.ToDouble(), 6);
}

} // namespace qiro::parts
