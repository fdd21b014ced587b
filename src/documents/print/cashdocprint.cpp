/*
 * Prints a cash document by filling the rows of a layout with the document's data, one block of
 * rows per copy. PrintCashDocument loads the data sets, puts them into the values held by its form
 * and adds rows; the form answers the layout's field requests through ResolveCashDocumentField.
 * That function depends on shared state: the current record of the item set, the rounding and
 * past-the-end flags and the current copy number, which the block loop sets before adding a row.
 * The server is told of the print only after do_print has succeeded.
 */
#include "documents/print/cashdocprint.h"
#include "shell/runslot.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "documents/print/bizform.h"
#include "documents/print/printvalues.h"
#include "framework/amounts.h"
#include "framework/ui/globaldata.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cmath>
#include <memory>

namespace {

// A null, closed or empty set and an unknown column all give an empty string, so callers need no
// checks of their own. It also means that a missing column can't be told from an empty value.
QString cdCol(TDataSet *set, const char *column)
{
    const TField *f = set && set->Active() && !set->IsEmpty() ? set->FindField(QString::fromLatin1(column)) : nullptr;
    return f ? f->AsString() : QString();
}

// Same guards as cdCol, with 0 as the answer when there is nothing to read.
double cdNum(TDataSet *set, const char *column)
{
    const TField *f = set && set->Active() && !set->IsEmpty() ? set->FindField(QString::fromLatin1(column)) : nullptr;
    return f ? f->AsFloat() : 0;
}

// Decides which pair of amount columns is used: the plain ones for the home currency, the "_curr"
// ones otherwise. Without a data module the answer is false, so the "_curr" columns are read.
bool cdHomeCurrency(TDataSet *head)
{
    Tdata_mod *dm = PrintDataModule();
    return dm && cdCol(head, "currency_id").toInt() == dm->DefaultCurrencyData().currency_id;
}

// Language ids run one ahead of the index from GetDefLangIndex: index 0 matches language_id 1.
// With no data module or no language chosen (id 0 or below) the default language is assumed.
bool cdDefaultLanguage()
{
    Tdata_mod *dm = PrintDataModule();
    return !dm || dm->CurrentLanguageData().language_id <= 0 ||
           dm->CurrentLanguageData().language_id == dm->GetDefLangIndex() + 1;
}

QString cdMoney(double value)
{
    return PrintMoney(value, 2, TFormatSettings::Current());
}

bool cdRomanian()
{
    Tdata_mod *dm = PrintDataModule();
    return dm && dm->LocalityVersion() == QLatin1String("RO");
}

// The document form of one print: the row engine answering the cash document's fields.
class TCashDocumentForm : public Tbiz_form
{
public:
    // The data set pointers in here are borrowed; the sets belong to the locals of
    // PrintCashDocument and must stay alive until the print is done.
    TCashDocumentValues values;
    QString get_field_value(const QString &field, const QString &, const QString &rowName, int, int) override
    {
        // Only the field and row names matter. Everything else comes from the state of the values
        // at the moment of the request.
        return ResolveCashDocumentField(values, field, rowName);
    }
};

} // namespace

// The members are, in order, the copies in one report, no page breaks, and the copy-count
// question. Kind 1, for example, gives three copies with page breaks allowed and a question.
// PrintCashDocument tests for kinds 1 and 2 itself before asking, so a change of the third value
// has to be made there too.
TCashPrintKind CashPrintKindOf(int kind)
{
    switch (kind) {
    case 0:
        return {3, true, false};
    case 1:
        return {3, false, true};
    case 2:
        return {1, true, true};
    case 3:
        return {2, false, false};
    default:
        return {1, true, false};
    }
}

// Returns a reference to the one stored function, so assigning to the result registers a driver.
// Until then it is empty and must be tested before it is called.
std::function<bool(const QString &)> &CashRegisterCopyHook()
{
    static std::function<bool(const QString &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

// Like the hook above, a replaceable slot, but with a working default. The default starts the
// program detached, so it runs on by itself and its exit code is not seen here.
std::function<bool(const QString &, const QStringList &, const QString &)> &CashRegisterProgramStarter()
{
    static std::function<bool(const QString &, const QStringList &, const QString &)> starter =
        [](const QString &program, const QStringList &arguments, const QString &folder) {
            return QProcess::startDetached(program, arguments, folder);
        };
    return starter;
}

// The result says that the program file was found. With blank parameters this is purely an
// existence check and nothing is started; the starter's own answer is not passed on.
bool RunCashRegisterProgram(const QString &parameters, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("datprint.exe"));
    if (!QFileInfo(path).isFile()) {
        const QString text =
            GetLangText(9000145, QStringLiteral("Nem találtam telepített kasszagép programot !")) + QLatin1Char(' ') + path;
        if (TZGlobalData::Instance())
            TZGlobalData::Instance()->ShowMessage(text);
        return false;
    }
    // splitCommand keeps quoted parts together: a "b c" becomes the two arguments a and b c.
    if (!parameters.trimmed().isEmpty())
        CashRegisterProgramStarter()(path, QProcess::splitCommand(parameters), folder);
    return true;
}

// Answers one layout field by a chain of name tests in which the first match wins, so the order
// counts. The special item rows come first, then fields valid on any row, then a stop for item
// rows, and last the fields that only head and foot rows may use.
QString ResolveCashDocumentField(const TCashDocumentValues &v, const QString &field, const QString &rowName)
{
    const bool itemRow = rowName == QLatin1String("penzt_tet") || rowName == QLatin1String("penzt_tet_k");
    // On the rounding row the item set already stands past its last record, so no item column may
    // be read. Only the name and the amount get a value; other fields are blank.
    if (itemRow && v.onRoundingRow) {
        if (field == QLatin1String("PTORZS_MEGNEVEZES"))
            return GetLangText(1005863, QStringLiteral("Kerekítés"));
        if (field == QLatin1String("PTORZS_OSSZEG"))
            return cdMoney(v.rounding);
        return QStringLiteral(" ");
    }
    // Filler rows keep the height of the block but show nothing, whatever field the layout asks
    // for.
    if (itemRow && v.pastLastItem)
        return QStringLiteral(" ");
    TDataSet *h = v.head;
    // Only in_out 1 is a receipt; any other value, also a missing one, is handled as a payment.
    const bool receipt = cdCol(h, "in_out").toInt() == 1;
    const bool home = cdHomeCurrency(h);
    const bool defaultLanguage = cdDefaultLanguage();
    Tdata_mod *dm = PrintDataModule();
    const auto amount = [&] { return home ? cdNum(h, "document_amount") : cdNum(h, "document_amount_curr"); };
    // Layouts may name a field by its translated text as well as by the fixed one. An untranslated
    // text is empty and must not match, or an empty field name would be taken for it.
    const auto langIs = [&](int id) {
        const QString t = GetLangText(id, QString());
        return !t.isEmpty() && field == t;
    };
    if (field == QStringLiteral("Pénztár bizonylat") || langIs(1005424)) {
        QString t = receipt ? GetLangText(1005425, QStringLiteral("Bevételi pénztár bizonylat"))
                            : GetLangText(1005426, QStringLiteral("Kiadási pénztár bizonylat"));
        if (PrintSysFlag("istestsys"))
            t = GetLangText(1005668, QStringLiteral("Teszt")) + QLatin1Char(' ') + t;
        return t;
    }
    if (field == QLatin1String("CASHIER_IN_OUT_DESC"))
        return receipt ? GetLangText(4200148, QStringLiteral("Befizető:")) : GetLangText(4200149, QStringLiteral("Átvevő:"));
    if (field == QStringLiteral("Pénztár fizessen az alábbiak szerint:") || langIs(1005427))
        return receipt ? QString() : GetLangText(1005427, QStringLiteral("Pénztár fizessen az alábbiak szerint:"));
    if (field == QLatin1String("-nak"))
        return receipt ? GetLangText(1005431, QStringLiteral("által megbízásából kifizetett"))
                       : GetLangText(1005430, QStringLiteral("-nak"));
    // The fixed wording carries the name of the home currency, so it fits only a home-currency
    // document in the default language. In other cases the currency's name comes from the head
    // record.
    if (field == QLatin1String("forintot")) {
        if (receipt)
            return home && defaultLanguage
                       ? GetLangText(1005429, QStringLiteral("forintot az alábbiak szerint kell bevételezni:"))
                       : cdCol(h, "currency_name") + QLatin1Char(' ') +
                             GetLangText(1005635, QStringLiteral("az alábbiak szerint kell bevételezni:"));
        return home && defaultLanguage ? GetLangText(1005428, QStringLiteral("forintot")) : cdCol(h, "currency_name");
    }
    if (field == QLatin1String("Ft azaz"))
        return home && defaultLanguage ? GetLangText(1005677, QStringLiteral("Ft azaz"))
                                       : cdCol(h, "currency_name") + QLatin1Char(' ');
    if (field == QLatin1String("CURRENCY_FULL_NAME"))
        return cdCol(h, "currency_name");
    if (field == QLatin1String("CURRENCY_NAME"))
        return cdCol(h, "currency_short_name");
    if (field == QLatin1String("CURRENCY_ISO_CODE"))
        return cdCol(h, "currency_iso_code");
    if (field == QLatin1String("CURRENCY_DECIMALS_NAME"))
        return cdCol(h, "currency_decimals_name");
    if (field == QLatin1String("PTARFEJ_OSSZEG"))
        return cdMoney(amount());
    // The amount is spelled without its sign, so -1500 gives the same words as 1500.
    if (field == QLatin1String("ERTEK_BETUVEL") || field == QLatin1String("pf_azaz_a")) {
        bool negative = false;
        QString words;
        AmountToWords(negative, qiro::kWordsHungarian, words, std::fabs(amount()));
        return words.trimmed();
    }
    // Only the fraction is meant here: 12.00 prints nothing, while 12.50 prints its fraction in
    // words followed by the name of the currency's decimals.
    if (field == QLatin1String("VALTOPENZ")) {
        const double a = std::fabs(amount());
        if (a == std::floor(a))
            return QString();
        QString words;
        CentsToWords(qiro::kWordsHungarian, words, a);
        return words + QLatin1Char(' ') + cdCol(h, "currency_decimals_name");
    }
    // The rate is multiplied, so it is the euro value of one home unit: a rate of 0.0025 and an
    // amount of 10000 give 25.00. Documents in another currency leave both fields empty.
    if (field == QLatin1String("EUR_VALUE") || field == QLatin1String("EUR_RATE")) {
        if (!home || !dm)
            return QString();
        const double rate = dm->GetSysParamFloat(QStringLiteral("EUR_rate"));
        return cdMoney(field == QLatin1String("EUR_RATE") ? rate : rate * cdNum(h, "document_amount"));
    }
    if (field == QLatin1String("CUS_LINK_NAME"))
        return cdCol(h, "record_create_user_name");
    if (field == QLatin1String("CUS_LINK_PERSON_NUMBER"))
        return cdCol(h, "user_person_number");
    if (field == QLatin1String("CAPITAL_SOCIAL"))
        return dm ? dm->GetSysParamStr(QStringLiteral("site_capital_social_value")) : QString();
    if (field == QLatin1String("ADOSZAM"))
        return dm ? dm->OwnSiteData().tax_number : QString();
    if (field == QLatin1String("KSH_ICO"))
        return dm ? dm->OwnSiteData().corporate_registration_number : QString();
    // For a Romanian document whose closed_flag contains "ss" only the first word of the memo is
    // printed, after the cancellation label. MEGJ below prints the rest of a Romanian memo.
    if (field == QLatin1String("PTARFEJ_MEGJEGYZES")) {
        const QString memo = cdCol(h, "memo");
        if (cdRomanian() && !memo.isEmpty() && cdCol(h, "closed_flag").contains(QLatin1String("ss")))
            return QStringLiteral("Chitanţă stornată:") + QLatin1Char(' ') + memo.section(QLatin1Char(' '), 0, 0) +
                   QLatin1Char(' ');
        return memo;
    }
    if (field == QLatin1String("MEGJ")) {
        const QString memo = cdCol(h, "memo");
        if (!cdRomanian())
            return memo;
        // The first two words carry the cancelled document's reference.
        int blanks = 0;
        // The text is cut at the second blank and keeps that blank: "A12 34 wrong sum" gives "
        // wrong sum". Blanks in a row count separately, and a memo with fewer than two gives an
        // empty text.
        for (int i = 0; i < memo.size(); ++i)
            if (memo.at(i) == QLatin1Char(' ') && ++blanks == 2)
                return memo.mid(i);
        return QString();
    }
    if (field == QLatin1String("CUS_NAME")) {
        const QString title = cdCol(h, "cus_title");
        return title.isEmpty() ? cdCol(h, "CUS_NAME") : title + QLatin1Char(' ') + cdCol(h, "CUS_NAME");
    }
    if (field == QLatin1String("CIM"))
        return cdCol(h, "address");
    // Selects the source of both identifiers below: the personal numbers for "M", the company
    // columns for any other value.
    const bool person = cdCol(h, "cus_gender") == QLatin1String("M");
    if (field == QLatin1String("CUS_ADOSZAM"))
        return person ? cdCol(h, "person_number") : cdCol(h, "CUS_CESSNUM");
    if (field == QLatin1String("KSH"))
        return person ? cdCol(h, "identity_card_number") : cdCol(h, "KSH_ICO");
    // Reads whichever record the item set stands on, so the caller must place the cursor before
    // the row is added.
    if (field == QLatin1String("PTORZS_OSSZEG"))
        return cdMoney(home ? cdNum(v.items, "item_amount_f") : cdNum(v.items, "item_amount_curr_f"));
    if (field == QLatin1String("PTORZS_MEGNEVEZES"))
        return cdCol(v.items, "item_description");
    if (field == QLatin1String("PTARFEJ_BIZSZAMA"))
        return cdCol(h, "document_number");
    // A time of exactly midnight counts as no time: such a document shows the date alone, one from
    // 08:30 shows date and time. A missing or invalid date prints nothing.
    if (field == QLatin1String("PTARFEJ_DATUM")) {
        const TField *f = h && h->Active() ? h->FindField(QStringLiteral("document_date")) : nullptr;
        QDateTime t = f ? f->AsDateTime() : QDateTime();
        if (!t.isValid())
            return QString();
        const TFormatSettings formats = TFormatSettings::Current();
        return qiro::FormatDateText(t, t.time() == QTime(0, 0) ? formats.ShortDateFormat
                                                              : formats.ShortDateFormat + QLatin1Char(' ') +
                                                                    formats.LongTimeFormat,
                                    formats);
    }
    if (field == QLatin1String("filing_prefix"))
        return cdCol(v.items, "ref_document_number");
    if (field == QLatin1String("VARIABLE_SYMBOL"))
        return cdCol(v.items, "variable_symbol");
    // The table holds pointers into v, so no text is copied until one matches. Apart from the
    // regime, which has a default text, these stay empty when no sales record was loaded.
    const std::pair<const char *, const QString *> eet[] = {
        {"EET_FIK", &v.fik},          {"EET_BKP", &v.bkp},
        {"EET_PKP", &v.pkp},          {"EET_SITECODE", &v.eetSiteId},
        {"EET_CASHIER_CODE", &v.eetCashdeskId}, {"EET_TRANSATION_TIME", &v.saleTime},
        {"EET_SALE_REGIME", &v.saleRegime},     {"EET_CASHDESK_NAME", &v.eetCashdeskName}};
    for (const auto &[name, value] : eet)
        if (field == QLatin1String(name))
            return *value;
    if (field == QLatin1String("PTAR_NEV"))
        return cdCol(h, "cash_name");
    // Item rows stop here, so the fields below can't be used on them and print ERROR instead.
    if (itemRow)
        return QStringLiteral("ERROR");
    if (field == QLatin1String("REG_MEMO"))
        return dm ? dm->OwnSiteData().memo : QString();
    if (field == QLatin1String("PTARFEJ_TELEP"))
        return cdCol(h, "ownsite_billing_name") + QLatin1Char(' ') + cdCol(h, "ownsite_billing_city") + QLatin1Char(' ') +
               cdCol(h, "ownsite_billing_address");
    // The copy's name is the print type whose sequence equals the current copy, searched only when
    // the report holds several copies. The search moves the cursor of printTypes; without a match
    // CopyMark gets an empty name.
    if (field == QLatin1String("pld.")) {
        QString mark;
        if (v.copiesInReport > 1 && v.printTypes && v.printTypes->Active()) {
            for (v.printTypes->First(); !v.printTypes->Eof(); v.printTypes->Next())
                if (cdCol(v.printTypes, "sequence").toInt() == v.currentCopy) {
                    mark = cdCol(v.printTypes, "name");
                    break;
                }
        }
        return CopyMark(mark, cdNum(h, "document_print_count"));
    }
    // An unknown field prints the word ERROR on the paper, and the log names the field, which
    // helps to find a mistyped name in a layout.
    if (Logger)
        Logger->SafeLogSource(qiro::LevelDebug, QStringLiteral("print_cash_document"),
                              QStringLiteral("The cash document has no field %1").arg(field));
    return QStringLiteral("ERROR");
}

// Runs the whole print: register question, copy count, loading, layout, rows, printing, marking.
// False covers a refusal by the user or the register as well as a missing document or a failed
// print; in those cases the server's mark is not set.
bool PrintCashDocument(const QString &documentGuid, int kind, bool directPrint)
{
    Tdata_mod *dm = PrintDataModule();
    if (!dm)
        return false;
    const QString locality = dm->LocalityVersion();
    // The first call of CashRegisterCopyHook only tests whether a function is registered, the
    // second runs it. A test system skips the question, and a false answer ends the print before
    // any data is loaded.
    if ((locality == QLatin1String("SK") || locality == QLatin1String("RO")) && !PrintSysFlag("istestsys") &&
        CashRegisterCopyHook() && !CashRegisterCopyHook()(documentGuid))
        return false;
    const TCashPrintKind kindOf = CashPrintKindOf(kind);
    int askedCopies = 0;
    // Asked before anything is loaded, so that cancelling costs no server call. A count of 0 or
    // less is a cancel; askedCopies staying 0 later means that the copies are laid out as blocks
    // in the report.
    if (PrintSysFlag("copytext_not_used_cash") && (kind == 1 || kind == 2)) {
        askedCopies = AskCopyCount(2);
        if (askedCopies <= 0)
            return false;
    }
    TZRpcClientDBSession *session = dm->GetAppSession();
    // Each set is owned by the local that receives it, while the form keeps raw pointers. Those
    // locals must therefore stay in scope until do_print returns.
    const auto load = [&](const QString &method, const QVariantList &args) {
        auto set = std::make_unique<TZRpcClientDBDataset>();
        set->LoadJsonResult(session->Call(method, args));
        return set;
    };
    // The holder of the document's data sets while the print runs.
    const auto q_fej = load(QStringLiteral("cash_document.get_cache_document_datas"), {documentGuid});
    const auto q_tetelsor = load(QStringLiteral("cash_document.get_cache_document_item_datas"), {documentGuid});
    if (q_fej->IsEmpty()) {
        if (TZGlobalData::Instance())
            TZGlobalData::Instance()->ShowMessage(
                QStringLiteral("Print_cash_document: there is no cash document %1").arg(documentGuid));
        return false;
    }
    TCashDocumentForm doc;
    TCashDocumentValues &v = doc.values;
    v.head = q_fej.get();
    v.items = q_tetelsor.get();
    // Stays in place unless a Czech sales record is found below.
    v.saleRegime = GetLangText(2060340, QStringLiteral("no regime"));
    std::unique_ptr<TZRpcClientDBDataset> q_cz_eet_datas;
    if (locality == QLatin1String("CZ") &&
        dm->CheckInterface(QStringLiteral("cz_eet_interface"), QString(), QStringLiteral("rpc"))) {
        q_cz_eet_datas = load(QStringLiteral("cz_eet_interface.get_data_for_print"), {documentGuid, 0});
        if (!q_cz_eet_datas->IsEmpty()) {
            TDataSet *e = q_cz_eet_datas.get();
            v.fik = cdCol(e, "fik");
            v.bkp = cdCol(e, "bkp");
            v.pkp = cdCol(e, "pkp");
            v.eetSiteId = cdCol(e, "eet_site_id");
            v.eetCashdeskId = cdCol(e, "eet_cashdesk_id");
            v.saleTime = cdCol(e, "sale_time");
            v.eetCashdeskName = cdCol(e, "eet_cashdesk_name");
            v.saleRegime = cdCol(e, "sale_regime") == QLatin1String("0")
                               ? GetLangText(2060338, QStringLiteral("normal regime"))
                               : GetLangText(2060339, QStringLiteral("easy regime"));
        }
    }
    // The items list what was paid; where the document's amount was rounded off their sum,
    // a row says by how much, so the slip's lines add up to its total.
    const bool home = cdHomeCurrency(v.head);
    // Items of the document's own kind, or with no kind, add to the sum; items of the opposite
    // kind reduce it. On a payment ("T"), 1000 of kind T and 200 of kind J sum to 800.
    const QString documentKind = cdCol(v.head, "in_out").toInt() == 1 ? QStringLiteral("J") : QStringLiteral("T");
    double itemSum = 0;
    for (v.items->First(); v.items->Active() && !v.items->Eof(); v.items->Next()) {
        const QString kind = cdCol(v.items, "item_kind");
        const double itemAmount = home ? cdNum(v.items, "item_amount_f") : cdNum(v.items, "item_amount_curr_f");
        itemSum += kind.isEmpty() || kind == documentKind ? itemAmount : -itemAmount;
    }
    const double documentAmount = home ? cdNum(v.head, "document_amount") : cdNum(v.head, "document_amount_curr");
    // With items of 1003 and a document amount of 1005 the rounding row shows 2.00; an amount of
    // 1000 gives -3.00. Rounding to two decimals removes the tiny remainders of floating-point
    // sums.
    v.rounding = std::round((documentAmount - itemSum) * 100) / 100;
    // The value is already a multiple of 0.01, so half of that separates zero from the smallest
    // real difference. A document without items gets no rounding row.
    const bool roundingRow = v.items->Active() && !v.items->IsEmpty() && std::fabs(v.rounding) >= 0.005;
    const int itemCount = (v.items->Active() ? v.items->RecordCount() : 0) + (roundingRow ? 1 : 0);
    // The parameter is a minimum, never a limit. With 6 set, three items and a rounding row leave
    // two filler rows; with nine items the block simply grows to nine rows.
    const int rowsPerCopy = std::max(dm->GetSysParamInt(QStringLiteral("pbiz_sor")), itemCount);
    if (!doc.begin_plain(cdCol(v.head, "document_format_id"), directPrint, true, true, false,
                         dm->GetAssignedPrinterIndex(1, QString()), 0, 0))
        return false;
    // The layout may bring its own page head, penzt_fej1; otherwise the block's head row serves
    // for the first and the following pages too.
    const QString head = doc.has_row(QStringLiteral("penzt_fej1")) ? QStringLiteral("penzt_fej1")
                                                                    : QStringLiteral("penzt_fej");
    doc.set_first_head(head);
    doc.set_next_head(head);
    v.copiesInReport = kindOf.copiesInReport;
    doc.noPageBreaks = kindOf.noPageBreaks;
    const auto q_print_types = load(QStringLiteral("cash_document.get_cah_print_format_types"), {documentGuid});
    v.printTypes = q_print_types.get();
    // The choice follows the rows per copy, fillers included, not the number of items. Both names
    // are known to ResolveCashDocumentField as item rows; another row name would have to be added
    // there.
    const QString itemRow = rowsPerCopy > 3 && doc.has_row(QStringLiteral("penzt_tet_k")) ? QStringLiteral("penzt_tet_k")
                                                                                         : QStringLiteral("penzt_tet");
    // Lays out one copy: head, items, rounding row, fillers, foot. The flag and the cursor are
    // reset first because the block before left the set at its end with pastLastItem on.
    const auto block = [&](int copy) {
        v.currentCopy = copy;
        v.pastLastItem = false;
        v.items->First();
        doc.add_row(QStringLiteral("penzt_fej"));
        int rows = 0;
        for (; !v.items->Eof(); v.items->Next(), ++rows)
            doc.add_row(itemRow);
        if (roundingRow) {
            // The flag is on for this one row only; left on, it would turn the fillers into
            // further rounding rows.
            v.onRoundingRow = true;
            doc.add_row(itemRow);
            v.onRoundingRow = false;
            ++rows;
        }
        // Fillers bring each copy to the same number of rows, so the foot follows at the same
        // distance from the head in each block.
        v.pastLastItem = true;
        for (; rows < rowsPerCopy; ++rows)
            doc.add_row(itemRow);
        doc.add_row(QStringLiteral("penzt_lab"));
    };
    // When the user gave a count, one block is laid out and do_print gets the count. It carries
    // the number of the last copy, so kind 1 prints the mark with sequence 3.
    if (askedCopies > 0) {
        block(kindOf.copiesInReport);
    } else {
        for (int copy = 1; copy <= kindOf.copiesInReport; ++copy)
            block(copy);
    }
    // The job and a PDF made of it are named by the slip's number.
    if (!doc.do_print(askedCopies, cdCol(v.head, "document_number"), QString()))
        return false;
    // Reached only after a successful print, so a cancelled or failed one is not recorded on the
    // server.
    TZRpcClientDBStoredProc sp;
    sp.SetSession(session);
    sp.SetStoredProcName(QStringLiteral("pkg_cash_document.update_cash_reg_data"));
    sp.ParamByName(QStringLiteral("pguid")).value = documentGuid;
    sp.ExecProc();
    return true;
}
