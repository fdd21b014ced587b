// The prints of the delivery note: the written note (counted on the server), the
// temporary voucher as a proforma note (never counted, so a written note's print count
// stays its own), the issue ticket of the note's stock voucher after writing, and the
// electronic delivery note handed to the file-format start.

#include "parts/common/partstext.h"
#include "parts/documents/shipment/shipmentv.h"

#include "base/conversions.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/jsondoc.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "documents/print/voucherprint.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/storno/stockissueprint.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "parts/core/salereturn.h"
#include "parts/store/print/storeprints.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using qiro::Decimal;
using qiro::parts::PartsText;
namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

namespace {

// The written note's head as the prints read it: the buyer's data, the note's prefix and
// its stock voucher's, the recorder and the print count.
const char *const kPrintHeadSql =
    "select h.shipment_id, h.shipment_prefix prefix_id, h.shipment_year prefix_year, h.shipment_serial "
    "prefix_serial, prefix_str(h.shipment_prefix, h.shipment_year, h.shipment_serial) filing_prefix, "
    "h.shipment_date cre_date, h.memo, h.voucher_id, h.shipment_address_id, h.shipment_std_id, h.wkf_id, "
    "(select w.wkf_prefix from workform w where w.wkf_id = h.wkf_id) wkf_prefix, (select w.wkf_year from workform w "
    "where w.wkf_id = h.wkf_id) wkf_year, (select w.wkf_serial from workform w where w.wkf_id = h.wkf_id) wkf_serial, "
    "c.cus_name, c.cus_postcode, c.cus_city "
    "city, c.cus_address, c.cus_code, c.cus_cessnum, c.ksh_ico cus_ksh_ico, c.person_number, c.identity_card_number, "
    "c.excise_number, c.business_license_number, c.inv_lang_id, c.shipment_without_price, c.cus_firm_flg, "
    "(select count(*) from cus_article ca where ca.cus_id = h.cus_id) cusart, p.default_format_id, "
    "p.voucher_format_id, nvl(p.prefix_group_id, 4) prefix_group_id, v.voucher_prefix, v.voucher_year, "
    "v.voucher_serial, v.excise_voucher, vp.voucher_format_id voucher_format, vp.csomag_lista, "
    "(select u.displayname from users u where u.user_id = h.usr_id) cus_link_name, (select count(*) from "
    "voucher_print_count n where n.proc_name = 'step_shipment_print_count' and n.record_id = h.shipment_id) "
    "nyomtatas_sz from shipment_head h left join customer c on c.cus_id = h.cus_id left join prefix p on "
    "p.prefix_value = h.shipment_prefix left join voucher v on v.voucher_id = h.voucher_id left join prefix vp on "
    "vp.prefix_value = v.voucher_prefix where h.shipment_id = :headid";

// The VAT summary of a written note, per rate.
const char *const kNoteVatSql =
    "select i.tax_rate, sum(i.tax_value) ttax_value, sum(i.value) tinv_value, sum(i.value + nvl(i.tax_value, 0)) "
    "tbrutto, to_char(i.tax_rate) || '%' afanev from shipment_item i where i.shipment_id = :headid and "
    "nvl(i.value, 0) <> 0 group by i.tax_rate order by i.tax_rate";

// The VAT summary of the temporary voucher, memo lines left out.
const char *const kTempVatSql =
    "select i.tax_rate, sum(i.tax_value) ttax_value, sum(i.value) tinv_value, sum(i.value + nvl(i.tax_value, 0)) "
    "tbrutto, to_char(i.tax_rate) || '%' afanev from move_temp_item i where i.temp_head_id = :headid and "
    "nvl(i.temptype_id, 1) <> 8 group by i.tax_rate order by i.tax_rate";

// The temporary voucher's part lines merged for the proforma, one row per part, price,
// discount, VAT rate and locators; its other lines one by one.
const char *const kTempSumSql =
    "select a.art_number, i.art_id, i.description, 1 itemtype, i.tax_rate, i.price, i.discount, sum(i.quantity) "
    "quantity, sum(i.tax_value) tax_value, sum(i.value) value, sum(i.value + nvl(i.tax_value, 0)) brutto, (select "
    "u.code from art_unit u where u.unit_id = a.unit_id) unitname, i.locator locator_from, 0 item_no from "
    "move_temp_item i left join article a on a.art_id = i.art_id where i.temp_head_id = :headid and "
    "nvl(i.temptype_id, 1) = 1 group by a.art_number, i.art_id, i.description, i.tax_rate, i.price, i.discount, "
    "a.unit_id, i.locator union all select null art_number, i.art_id, i.description, i.temptype_id itemtype, "
    "i.tax_rate, i.price, i.discount, i.quantity, i.tax_value, i.value, i.value + nvl(i.tax_value, 0) brutto, null "
    "unitname, null locator_from, i.item_no from move_temp_item i where i.temp_head_id = :headid and "
    "nvl(i.temptype_id, 1) <> 1 order by art_number, item_no";

// The issue ticket's rows: the part lines of the stock voucher at the certified purchase
// prices of its moves, by locator.
const char *const kIssueRowsSql =
    "select a.art_number, i.description, i.quantity, (select u.code from art_unit u where u.unit_id = a.unit_id) "
    "unitname, nvl((select max(s.certified_purchprice) from storemove s where s.voucher_id = :voucher and s.art_id "
    "= i.art_id), i.price) price, null value, i.art_id, i.locator locator_from, 1 itemtype "
    "from shipment_item i, article a where i.shipment_id = :headid and nvl(i.temptype_id, 1) = 1 and "
    "a.art_id = i.art_id order by i.locator, i.item_no";

// The rows come with their column names in capitals.
QVariant cell(const QVariantMap &row, const char *column)
{
    // Callers may write the column in lower case. A column the row lacks gives an invalid
    // QVariant, which reads as 0 or as empty text further on.
    return row.value(QString::fromLatin1(column).toUpper());
}

// Null, missing and blank columns all end up as an empty string, so callers need a single isEmpty
// test.
QString trimmed(const QVariantMap &row, const char *column)
{
    return cell(row, column).toString().trimmed();
}

// The two identifiers of the buyer: person and ID card number for a private person in a
// Romanian installation, else the tax and statistical numbers.
void customerIds(tvheadrec &h, const QVariantMap &row, bool firm)
{
    // With no data module the country is unknown and the buyer gets the tax and statistical
    // numbers.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool romanian = dm && dm->GetSysParamStr(QStringLiteral("country_code")).trimmed() == QLatin1String("RO");
    // Both conditions must hold: with country code RO, a buyer with firm false gets person_number
    // and identity_card_number, while one with firm true gets cus_cessnum and cus_ksh_ico.
    if (romanian && !firm) {
        h.customerTaxNumber = trimmed(row, "person_number");
        h.extraFields.insert(QStringLiteral("VEVO_KSH"), trimmed(row, "identity_card_number"));
    } else {
        h.customerTaxNumber = trimmed(row, "cus_cessnum");
        h.extraFields.insert(QStringLiteral("VEVO_KSH"), trimmed(row, "cus_ksh_ico"));
    }
}

// The written note's buyer: name, address and identifiers.
void noteCustomer(tvheadrec &h, const QVariantMap &r, bool firm)
{
    h.customerName = trimmed(r, "cus_name");
    h.customerZip = trimmed(r, "cus_postcode");
    // The head query returns cus_city under the alias city. The proforma's customer query keeps
    // the name cus_city, so its row does not fit this helper.
    h.customerCity = trimmed(r, "city");
    h.customerStreet = trimmed(r, "cus_address");
    customerIds(h, r, firm);
}

// What both prints of the written note say alike: the own company, the memo, the note's
// direction (out), who issued it and whether it goes without prices or carries excise goods.
void noteIssue(tvheadrec &h, const QVariantMap &r, const QString &memo)
{
    FillOwnCompany(h);
    h.memo = memo;
    h.direction = 2;
    h.issuedBy = trimmed(r, "cus_link_name");
    // The content of the column does not matter, only whether there is any: a non-blank value
    // leaves the prices off, null or blanks keep them.
    h.withoutPrices = !trimmed(r, "shipment_without_price").isEmpty();
    h.exciseGoods = cell(r, "excise_voucher").toInt() > 0;
}

// Hands back an opened query that the caller owns and must keep alive as long as its rows are
// read. Parameters are bound before Open. A name that occurs twice in the statement, as headid
// does in kTempSumSql, is given once.
std::unique_ptr<TZRpcClientDBQuery> openQuery(const char *sql, const QList<QPair<QString, QVariant>> &params)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetSession(RegisterSession());
    q->SetSql(QStringList{QString::fromLatin1(sql)});
    for (const auto &[name, value] : params)
        SetRegisterParam(*q, name, value);
    q->Open();
    return q;
}

} // namespace

// The caller owns the result. Lines with a null or zero value are left out by the query. Two lines
// at 27 percent with values 100 and 200 and taxes 27 and 54 come back as one row: value 300, tax
// 81, gross 381.
std::unique_ptr<TZRpcClientDBQuery> OpenNoteVatSummary(int shipmentId)
{
    return openQuery(kNoteVatSql, {{QStringLiteral("headid"), shipmentId}});
}

QString NoteLicenceText(const QString &exciseNumber, const QString &businessLicence)
{
    // SaleReturnLicence decides which of the two numbers is named and with what caption; this
    // method only joins the parts.
    const qiro::parts::TLicenceLine line = qiro::parts::SaleReturnLicence(
        exciseNumber, businessLicence, PartsText(1002261, "Vevő"),
        PartsText(4000046, "jövedéki engedély szám"), PartsText(4000133, "működési engedély szám"));
    // No separator is put between caption and number here. An empty caption means there is no
    // licence to name, and the callers then leave the ENGEDELY_SZAM field out altogether.
    return line.caption.isEmpty() ? QString() : line.caption + line.number;
}

// Reads by the shipment_id member, so that must already hold the wanted note; print_after_write
// sets it for this reason. Each call queries the server again, which keeps the print count
// current, and an unknown id gives an empty map.
QVariantMap Tshipment_v_frm::writtenHead() const
{
    return RegisterQueryRow(QString::fromLatin1(kPrintHeadSql), {{QStringLiteral("headid"), shipment_id}});
}

bool Tshipment_v_frm::b_printClick()
{
    // A positive id means the note is written and prints from its stored head. Otherwise the
    // temporary voucher is saved first and printed as a proforma.
    if (shipment_id > 0) {
        // Has to be set before printshipment, which reads the member. Without the base data module
        // it is null and the note prints with no copy texts.
        m_copyTexts = Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetCopyTextDS(prefix) : nullptr;
        printed = printshipment(m_items.get(), print_only && print_flag, false);
        if (printed && isVisible())
            read_head();
        return printed;
    }
    int head = temp_head_id;
    // The proforma's summary queries read the voucher from the server by temp_head_id, so what the
    // window holds must be written before them. If either step fails nothing is printed.
    if (!new_head(false) || !write_head(head))
        return false;
    m_copyTexts = Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetCopyTextDS(prefix) : nullptr;
    Tdata_mod *dm = Tdata_mod::Instance();
    // With the flag on, two part lines of 2 and 3 pieces that agree in part, description, price,
    // discount, VAT rate and locator print as one line of 5. A different discount alone keeps them
    // apart. With the flag off the window's own lines are printed as they stand.
    if (dm && dm->GetSysParamFlag(QStringLiteral("print_merge_dupl_part"))) {
        const auto merged = openQuery(kTempSumSql, {{QStringLiteral("headid"), temp_head_id}});
        printed = print_proforma_shipment(merged.get(), false, false);
    } else {
        printed = print_proforma_shipment(m_items.get(), false, false);
    }
    return printed;
}

// Fills the print head from the stored note and prints the rows the caller supplies, which stay
// the caller's. The amounts come from the window's m_net and m_vat, not from the rows, so those
// must match the note. Missing rows, a missing data module or an unknown note return false and
// leave the printed flag untouched.
bool Tshipment_v_frm::printshipment(TDataSet *rows, bool secondPrint, bool afterWrite)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap r = writtenHead();
    if (!dm || r.isEmpty() || !rows)
        return false;
    const auto v = [&r](const char *column) { return cell(r, column); };
    const QString notePrefix = trimmed(r, "prefix_id");
    const QString voucherPrefix = trimmed(r, "voucher_prefix");
    tvheadrec h;
    h.printLanguage = v("inv_lang_id").toInt();
    h.defaultFormatId = v("default_format_id").toInt();
    // The stock voucher's prefix decides the format only when it exists and differs from the
    // note's. Note prefix A with voucher prefix B takes B's format; with voucher prefix A, or
    // none, the format of A is used.
    h.voucherFormatId = !voucherPrefix.isEmpty() && voucherPrefix != notePrefix ? v("voucher_format").toInt()
                                                                                 : v("voucher_format_id").toInt();
    h.prefixGroup = v("prefix_group_id").toInt();
    h.prefix = notePrefix;
    h.year = v("prefix_year").toInt();
    h.serial = v("prefix_serial").toInt();
    h.voucherNumber = trimmed(r, "filing_prefix");
    h.voucherDate = QDateTime(inv::ReplyDate(v("cre_date")), QTime(0, 0));
    noteCustomer(h, r, firm_flag);
    h.customerCode = trimmed(r, "cus_code");
    // Unlike the proforma, the written note passes the business licence too, so SaleReturnLicence
    // has both numbers to choose from.
    const QString licence = NoteLicenceText(trimmed(r, "excise_number"), trimmed(r, "business_license_number"));
    if (!licence.isEmpty())
        h.extraFields.insert(QStringLiteral("ENGEDELY_SZAM"), licence);
    noteIssue(h, r, e_memo->text());
    h.maskPartNumbers = hide_part_numbers;
    // The repair order the note was written for.
    h.workOrderPrefix = trimmed(r, "wkf_prefix");
    h.workOrderYear = v("wkf_year").toInt();
    h.workOrderSerial = v("wkf_serial").toInt();
    // The count was read with the head at the start of this method, so it is the number of prints
    // before this one.
    h.extraFields.insert(QStringLiteral("NYOMTATAS_SZ"), QString::number(v("nyomtatas_sz").toInt()));
    // Held in a local so that the VAT rows stay open until the print call returns.
    const auto vat = OpenNoteVatSummary(shipment_id);
    // The gross is added up as Decimal and converted to double afterwards, which keeps binary
    // rounding out of the sum. The comparison with zero marks a negative note: a net of -100
    // passes true, a net of 0 or more passes false.
    const bool ok = PrintVoucherFull(h, rows, m_copyTexts ? m_copyTexts->DataSet() : nullptr, vat.get(), shipment_id,
                                     5, m_net.ToDouble(), m_vat.ToDouble(), (m_net + m_vat).ToDouble(), 0,
                                     m_net < Decimal(), secondPrint, afterWrite, cdb_currency->currentText(), 1, 0,
                                     false);
    printed = ok;
    return ok;
}

// Prints from the temporary voucher and the window's fields, with only the buyer's details
// queried. A missing customer row does not stop the print; the address and the identifiers merely
// stay empty.
bool Tshipment_v_frm::print_proforma_shipment(TDataSet *rows, bool secondPrint, bool afterWrite)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !rows)
        return false;
    const QVariantMap c = RegisterQueryRow(
        QStringLiteral("select cus_postcode, cus_city, cus_address, cus_cessnum, group_tax_number, cus_code, "
                       "cus_tel||' '||cus_mobil cus_tel, KSH_ICO, person_number, identity_card_number, excise_number, "
                       "paramsname('county', def_language(), county_id) county from customer where cus_id = :cusid"),
        {{QStringLiteral("cusid"), customer_id}});
    tvheadrec h;
    // The language index starts at 0 while the print language starts at 1, so index 0 is passed as
    // 1. The written note takes the buyer's own language instead.
    h.printLanguage = dm->GetDefLangIndex() + 1;
    h.defaultFormatId = default_format_id;
    h.prefixGroup = 4;
    h.prefix = prefix;
    h.voucherDate = QDateTime(inv::OptionalDate(de_create_d), QTime(0, 0));
    // Comes from the window's field because the query above does not select the name.
    h.customerName = cb_customer->text().trimmed();
    h.customerZip = trimmed(c, "cus_postcode");
    h.customerCity = trimmed(c, "cus_city");
    h.customerStreet = trimmed(c, "cus_address");
    h.customerPhone = trimmed(c, "cus_tel");
    h.customerCode = trimmed(c, "cus_code");
    h.customerCounty = trimmed(c, "county");
    // The buyer's excise licence, as the written note names it.
    const QString licence = NoteLicenceText(trimmed(c, "excise_number"), QString());
    if (!licence.isEmpty())
        h.extraFields.insert(QStringLiteral("ENGEDELY_SZAM"), licence);
    // customerIds looks for cus_ksh_ico, but this query returns the column as KSH_ICO. The copy
    // gets the value under the expected name too; without it a buyer identified by tax number
    // would print with an empty VEVO_KSH.
    QVariantMap ids = c;
    ids.insert(QStringLiteral("CUS_KSH_ICO"), c.value(QStringLiteral("KSH_ICO")));
    customerIds(h, ids, firm_flag);
    FillOwnCompany(h);
    h.memo = e_memo->text();
    h.direction = 2;
    h.issuedBy = dm->LoggedUserData().displayname;
    h.contactPersonNumber = dm->LoggedUserData().person_number;
    h.voucherNumber = e_vnumber->text();
    h.proforma = true;
    // Taken from the window's state, whereas the written note reads the same choice from the
    // customer's row.
    h.withoutPrices = without_price;
    h.maskPartNumbers = hide_part_numbers;
    // Summed over the temporary lines on the server, so it agrees with the printed rows only after
    // write_head has run, as b_printClick ensures.
    const auto vat = openQuery(kTempVatSql, {{QStringLiteral("headid"), temp_head_id}});
    // Not counted: the temporary voucher's id is no note's.
    const bool ok = PrintVoucherFull(h, rows, nullptr, vat.get(), 0, 5, m_net.ToDouble(), m_vat.ToDouble(),
                                     (m_net + m_vat).ToDouble(), 0, false, secondPrint, afterWrite,
                                     cdb_currency->currentText(), 1, 0, false);
    printed = ok;
    return ok;
}

// Prints the note just written and then, if the installation asks for it, the issue ticket of its
// stock voucher. The result speaks for the note alone; a ticket that fails or has no rows does not
// change it.
bool Tshipment_v_frm::print_after_write(int noteId, int stockVoucherId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || noteId <= 0)
        return false;
    // writtenHead, printshipment and print_voucher all work from the shipment_id member, so it
    // points at the new note for the length of this method. It is put back at the end; a return
    // added in between would leave the window on the written note.
    const int was = shipment_id;
    shipment_id = noteId;
    const QVariantMap r = writtenHead();
    // The field now shows the final number. This must come before print_voucher, which prints the
    // number from this field.
    e_vnumber->setText(trimmed(r, "filing_prefix"));
    m_copyTexts = Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetCopyTextDS(prefix) : nullptr;
    // The written lines as the note holds them, or one row per part where merged.
    auto rows = std::make_unique<TZRpcClientDBQuery>();
    rows->SetSession(RegisterSession());
    // Whether the lines are merged is decided for this note by mergedLines, not by the proforma's
    // print_merge_dupl_part flag.
    rows->SetSql(writtenItemSql(mergedLines(noteId)));
    SetRegisterParam(*rows, QStringLiteral("headid"), noteId);
    rows->Open();
    bool ok = printshipment(rows.get(), true, true);
    // The ticket needs both the parameter and a real voucher id; a note written without a stock
    // voucher has nothing to issue.
    if (dm->GetSysParamFlag(QStringLiteral("kivet_after_szla")) && stockVoucherId > 0)
        print_voucher(stockVoucherId, true, true);
    shipment_id = was;
    return ok;
}

// Prints the parts of the note in shipment_id under the given stock voucher, so the two must
// belong together. The head comes from the note, while the row prices and the print's record id go
// by the voucher.
bool Tshipment_v_frm::print_voucher(int stockVoucherId, bool secondPrint, bool afterWrite)
{
    const QVariantMap r = writtenHead();
    const auto v = [&r](const char *column) { return cell(r, column); };
    const QString notePrefix = trimmed(r, "prefix_id");
    const QString voucherPrefix = trimmed(r, "voucher_prefix");
    // Copy texts are required here: without them there is no ticket, while printshipment prints
    // the note even when it has none.
    TDataSet *copies = IssueTicketCopyTexts(voucherPrefix, notePrefix);
    if (!copies)
        return false;
    // A part with no certified purchase price among the voucher's moves falls back to the price on
    // the note's line. Where a part has several moves, the highest price is used for all its
    // lines.
    const auto rows = openQuery(kIssueRowsSql, {{QStringLiteral("voucher"), stockVoucherId},
                                                {QStringLiteral("headid"), shipment_id}});
    // A note without part lines, for example one made up of other line types only, gets no ticket.
    if (rows->RecordCount() == 0)
        return false;
    // The query returns null as the row value, so the total is built here from quantity times
    // price: 2 at 150 and 3 at 100 give 600. If either column is missing the loop does not run and
    // the total stays 0.
    Decimal value;
    const TField *q = rows->FindField(QStringLiteral("QUANTITY"));
    const TField *p = rows->FindField(QStringLiteral("PRICE"));
    for (int i = 0; q && p && i < rows->RecordCount(); ++i)
        value += Decimal::FromVariant(rows->ValueAt(i, q)) * Decimal::FromVariant(rows->ValueAt(i, p));
    tvheadrec h;
    // The same rule as in printshipment: the stock voucher's format is used only when its prefix
    // is filled and is not the note's.
    const bool ownPrefix = !voucherPrefix.isEmpty() && voucherPrefix != notePrefix;
    h.defaultFormatId = v("default_format_id").toInt();
    h.voucherFormatId = ownPrefix ? v("voucher_format").toInt() : v("voucher_format_id").toInt();
    h.prefixGroup = v("prefix_group_id").toInt();
    // Prefix, year and serial are the stock voucher's, but the number shown below is the one in
    // the window's field, which print_after_write has set to the note's.
    h.prefix = voucherPrefix;
    h.year = v("voucher_year").toInt();
    h.serial = v("voucher_serial").toInt();
    h.voucherNumber = e_vnumber->text();
    h.voucherDate = QDateTime(inv::ReplyDate(v("cre_date")), QTime(0, 0));
    noteCustomer(h, r, firm_flag);
    noteIssue(h, r, e_memo->text());
    // The ticket of a note that reverses another says so.
    const bool reversal = v("shipment_std_id").toInt() != 0;
    // Rounding to the home currency's decimals happens once, on the finished total, so the
    // fractions of single lines are not lost on the way.
    const bool ok = PrintVoucher(h, rows.get(), copies, stockVoucherId, 6, value.Rounded(m_homeDecimals).ToDouble(),
                                 0, reversal, secondPrint, afterWrite, QString(), 1, 0, false);
    // The package list follows the voucher prefix's setting and is printed whether or not the
    // ticket succeeded; its outcome does not reach the caller.
    if (v("csomag_lista").toInt() > 0)
        PrintPackageList(this, stockVoucherId, false);
    return ok;
}

void Tshipment_v_frm::shipment_write()
{
    QVariant document;
    JsonNewObject(document);
    // The document carries nothing but the number in the window's field, so the field must hold
    // the written note's number when this is called.
    JsonPut(document, QStringLiteral("shipment_note_num"), e_vnumber->text());
    TFileFormatStart request;
    request.owner = this;
    request.formatCode = enote_format;
    request.document = document;
    // The slashes are taken out because they would split a file name into folders: AB/2024/15
    // gives SHIPMENTAB202415. The removal works on a copy, so the field keeps its text.
    request.defaultFileName = QStringLiteral("SHIPMENT") + QString(e_vnumber->text()).remove(u'/');
    TPartsServices::ShowFileFormatStart(request);
}
