/*
 * Turns the criteria of an invoice item search into the text of an Oracle query, its bound values
 * and a description of its result columns. A static field table says what each field reads in the
 * inner select, which works on invoice i and inv_item m, and what the outer select makes of it,
 * mostly a name looked up by an already grouped key. The builder first collects conditions, then
 * the columns and groups of the chosen fields, then the sums, and joins these lists into text at
 * the very end, so whatever adds a table, condition or bind has to run before that. A shop/service
 * or incoming/outgoing split adds a second inner select by union, and the outer select brings both
 * halves together. When something needed is not chosen, the result carries an error text and no
 * query lines.
 */
#include "invoicing/core/invoiceitemsql.h"

#include "framework/sqlbuilders.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace qiro::invoicing {

namespace {

// What a field brings besides its columns.
enum TItemFieldKeys
{
    // Bit flags, combined with | in the table and tested with & in the builder, so a new key needs
    // the next free power of two (8).
    fkInvoice = 1,  // the hidden invoice id
    fkView = 2,     // the invoice and its type: the invoice can be viewed
    fkCustomer = 4, // the hidden partner id (outer columns read the partner by it)
};

// One row of the field table. Captions and SQL are plain char pointers into string literals, read
// as UTF-8 when used. A row has to be consistent across the two levels: whatever outer reads as
// x.name must come out of inner under that name, or be a hidden key that the keys flags bring.
struct TItemField
{
    // The number a field is asked for by. It is compared by value and is not the position in the
    // array, so rows may be moved, but a number must not be reused for another field because saved
    // lists hold it.
    int index;
    const char *caption;
    const char *outer;      // outer column (and its grouping unless outerGroup is set)
    // Has to be filled whenever outer carries an alias or is an expression, since the text goes
    // into "group by" as it stands. The builder splits it at ", ", so several columns are written
    // as "x.discount, x.discount_id".
    const char *outerGroup; // empty: the outer column itself
    const char *inner;      // inner column; empty: none (the field reads a key)
    // The same rule as for outerGroup: needed when inner has an alias, is a subquery or contains a
    // comma. "i.memo1 head_memo" cannot stand in a group by, hence "i.memo1" here. For a subquery
    // it names the columns of i, m or a joined table that the subquery depends on.
    const char *innerGroup; // empty: the inner column itself
    const char *field;      // the result column (upper case)
    // Hidden columns to be added beside the field, as a combination of TItemFieldKeys. A partner
    // field without its flag would read x.cus_id, which the inner select then would not deliver.
    unsigned keys = 0;
    // An inner table (put in front of the others once) and its join condition.
    const char *innerTable = "";
    // Written with (+) throughout the table, so an item without a car, article or stock move keeps
    // its row and shows an empty field. A plain join here would make the choice of a column drop
    // items from the list.
    const char *innerJoin = "";
};

// The partner fields read the partner of the hidden partner id in the outer level.
#define QIRO_CUSTOMER_FIELD(index, caption, column, field)                                                      \
    {index, caption, "(select c." column " from customer c where c.cus_id = x.cus_id) " column, "x.cus_id", "",    \
     "", field, fkCustomer}

// What the repair order of a line says: the work item the line was divided from
// (witem_divide), its job and the job's repair order. A line divided from several work
// items shows the greatest value.
#define QIRO_WORK_ITEMS "witem_divide wid, work_item wki"
// Ties the work items to the current line m, so it works only inside a subquery of the inner
// select. max over no rows gives null, which leaves the field empty for a line that came from no
// work item.
#define QIRO_WORK_ITEM_LINK "wid.invitem_id = m.invitem_id and wki.witem_id = wid.witem_id"
// The inner group is m.invitem_id because the subquery depends on the line. The inner select
// therefore has a row for each line, and the outer group by x.name puts them together again: two
// lines of the same job with net 10 and 20 become one result row with 30.
#define QIRO_JOB_FIELD(index, caption, expression, name, field)                                                \
    {index, caption, "x." name, "", "(select max(" expression ") from " QIRO_WORK_ITEMS ", job where "          \
     QIRO_WORK_ITEM_LINK " and job.job_id = wki.job_id) " name, "m.invitem_id", field}
// Goes one step further than the job field, from the job to its workform through job.wkf_id. A job
// whose wkf_id finds no workform contributes nothing to the max.
#define QIRO_WORKFORM_FIELD(index, caption, expression, name, field)                                           \
    {index, caption, "x." name, "", "(select max(" expression ") from " QIRO_WORK_ITEMS ", job, workform wkf "  \
     "where " QIRO_WORK_ITEM_LINK " and job.job_id = wki.job_id and wkf.wkf_id = job.wkf_id) " name,            \
     "m.invitem_id", field}

// The fields the item search offers; the indexes are those of the saved field lists.
const TItemField kItemFields[] = {
    {0, "Számla típus", "paramsname('INV_TYPE', :langid, x.inv_type_id) invoice_type", "x.inv_type_id",
     "i.inv_type_id", "", "INVOICE_TYPE"},
    {1, "Prefix", "x.inv_prefix", "", "i.prefix inv_prefix", "i.prefix", "INV_PREFIX"},
    {2, "Iktatószám", "x.filing_number", "", "prefix_str(i.inv_prefix, i.inv_year, i.inv_serial) filing_number",
     "i.inv_prefix, i.inv_year, i.inv_serial", "FILING_NUMBER", fkInvoice | fkView},
    {3, "Tétel sorszám", "x.item_no", "", "m.item_no", "", "ITEM_NO"},
    {4, "Sztornó számla", "x.cancel_invoice", "",
     "(select prefix_str(ist.inv_prefix, ist.inv_year, ist.inv_serial) from invoice ist where ist.inv_id = "
     "i.inv_st_id) cancel_invoice",
     "i.inv_st_id", "CANCEL_INVOICE", fkInvoice},
    {5, "Sztornózott számla", "x.cancalled_invoice", "",
     "(select prefix_str(istd.inv_prefix, istd.inv_year, istd.inv_serial) from invoice istd where istd.inv_id = "
     "i.inv_std_id) cancalled_invoice",
     "i.inv_std_id", "CANCALLED_INVOICE", fkInvoice},
    {6, "Teljesítés dátuma", "x.perform_date", "", "i.perform_date", "", "PERFORM_DATE"},
    // The reference server keeps the site on the invoice: its items are of its site.
    {7, "Telephely", "(select nvl(s.site_name, s.name) from site s where s.site_id = x.site_id) site_name", "x.site_id",
     "i.site_id", "", "SITE_NAME"},
    {8, "Vevő", "(select get_cusname_with_code(c.cus_name, c.cus_code) from customer c where c.cus_id = x.cus_id) "
     "cus_name", "x.cus_id", "", "", "CUS_NAME", fkCustomer},
    {9, "Fizetési mód", "paramsname('PAYTYPE', :langid, x.paytype_id) paytype", "x.paytype_id", "i.paytype_id", "",
     "PAYTYPE"},
    {10, "Cikkszám", "x.art_number", "", "m.art_number", "", "ART_NUMBER"},
    {11, "Ár", "x.price", "", "m.price", "", "PRICE"},
    {12, "Engedmény",
     "nvl(to_char(x.discount), '0') || '%' || ' ' || nvl((select paramsname('DISCOUNT_HEAD', :langid, "
     "d.discount_head_id) from discount d where d.discount_id = x.discount_id), '') discount",
     "x.discount, x.discount_id", "m.discount, m.discount_id", "m.discount, m.discount_id", "DISCOUNT"},
    {13, "ÁFA %", "x.tax_rate", "", "m.tax_rate", "", "TAX_RATE"},
    // The stock voucher the line left (or came back to) the stock on.
    {14, "Bizonylatszám",
     "(select prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) from storemove st, voucher v where "
     "st.storemove_id = x.storemove_id and v.voucher_id = st.voucher_id) voucher_number",
     "x.storemove_id", "m.storemove_id", "", "VOUCHER_NUMBER"},
    {15, "Rendelésszám", "x.order_no", "", "m.order_no", "", "ORDER_NO"},
    {16, "Számlaszám", "x.invoice_number", "", "i.filing_prefix invoice_number", "i.filing_prefix",
     "INVOICE_NUMBER", fkInvoice | fkView},
    // The line's booking title, named in the user's language; a line without one by the
    // kind of the stock move it made. The booking title's column joins first (below).
    {17, "Jogcím", "inv_booking_name(x.book_id, x.movetype_id, :langid) jogcim", "x.book_id, x.movetype_id",
     "sm.movetype_id", "", "JOGCIM", 0, "storemove sm", "sm.storemove_id(+) = m.storemove_id"},
    {18, "Cikknév", "x.art_name", "", "decode(m.temptype_id, 8, m.memo, m.art_name) art_name",
     "m.temptype_id, m.art_name, m.memo", "ART_NAME"},
    {19, "Költséghely", "(select cc.name from costcover cc where cc.costcover_id = x.costcover_id) koltseghely",
     "x.costcover_id", "m.costcover_id", "", "KOLTSEGHELY"},
    {20, "Partner típus",
     "(select paramsname('CUSTYPE_DEALER', :langid, cd.custytedealer_id) from custype_dealer cd where cd.code = "
     "x.dealertype) custype",
     "x.dealertype", "(select cu.dealer_type from customer cu where cu.cus_id = i.cus_id) dealertype", "i.cus_id",
     "CUSTYPE"},
    {21, "Tétel megjegyzés", "x.memo", "", "m.memo", "", "MEMO"},
    {22, "Ügynök", "(select cag.cus_name from customer cag where cag.cus_id = x.agent_id) agentname", "x.agent_id",
     "m.agent_id", "", "AGENTNAME"},
    {23, "Projekt", "(select prj.proj_name from projects prj where prj.proj_id = x.projectguid) proj_name",
     "x.projectguid", "m.projectguid", "", "PROJ_NAME"},
    {24, "Rendszám", "x.lic_plate_num", "", "car.lic_plate_num", "", "LIC_PLATE_NUM", 0, "car",
     "car.car_id(+) = m.car_id"},
    {25, "Márka", "(select br.brand from ncar_brand br where br.brand_id = x.brand_id) brand", "x.brand_id",
     "m.brand_id", "", "BRAND"},
    QIRO_CUSTOMER_FIELD(26, "postcode", "cus_postcode", "CUS_POSTCODE"),
    QIRO_CUSTOMER_FIELD(27, "Város", "cus_city", "CUS_CITY"),
    QIRO_CUSTOMER_FIELD(28, "Cím", "cus_address", "CUS_ADDRESS"),
    QIRO_CUSTOMER_FIELD(29, "telefon", "cus_tel", "CUS_TEL"),
    QIRO_CUSTOMER_FIELD(30, "Mobil", "cus_mobil", "CUS_MOBIL"),
    {31, "Statkód", "x.statcode", "",
     "(select us.statcode || ' - ' || nvl(us.name, '') from user_statcode us where us.statcode_id = "
     "get_art_statcode(m.art_id, :statcodetype)) statcode",
     "m.art_id", "STATCODE"},
    {32, "Fizetési határidő", "x.deadline_date", "", "i.deadline_date", "", "DEADLINE_DATE"},
    QIRO_CUSTOMER_FIELD(33, "Cégjegyzék", "ksh_ico", "KSH_ICO"),
    QIRO_CUSTOMER_FIELD(34, "e-mail", "main_email", "MAIN_EMAIL"),
    {35, "Áfa dátum", "x.vat_date", "", "i.vat_date", "", "VAT_DATE"},
    {36, "Számla kelte", "x.create_date", "", "i.create_date", "", "CREATE_DATE"},
    // The article's own margin group, else its article group's.
    {37, "Árréscsoport", "(select mg.description from margin mg where mg.margin_id = x.margin_id) margin_name",
     "x.margin_id",
     "nvl(aa.margin_id, (select g.margin_id from artgroup g where g.artgroup_id = aa.artgroup_id)) margin_id",
     "aa.margin_id, aa.artgroup_id", "MARGIN_NAME", 0, "article aa", "aa.art_id(+) = m.art_id"},
    {38, "Áfa kód", "(select t.code from taxcode t where t.tax_id = x.tax_id) tax_code", "x.tax_id", "m.tax_id", "",
     "TAX_CODE"},
    {39, "Értékesítési irány",
     "(select el.description from code_list el where el.list_name = 'export_type' and el.item_id = x.export_type) "
     "export_type",
     "x.export_type", "i.export_type", "", "EXPORT_TYPE"},
    {40, "Cikkcsoport", "(select g.description from artgroup g where g.artgroup_id = x.artgroup_id) artgroup_name",
     "x.artgroup_id", "aa.artgroup_id", "", "ARTGROUP_NAME", 0, "article aa", "aa.art_id(+) = m.art_id"},
    {41, "Jogcim kód", "(select ib.k_jogc_id from inv_booking_codes ib where ib.book_id = x.book_id) jogcim_code",
     "x.book_id", "m.book_id", "", "JOGCIM_CODE"},
    {42, "Rögzítette", "get_user_name(x.usr_id) cus_link_name", "x.usr_id", "i.usr_id", "", "CUS_LINK_NAME"},
    {43, "Engedmény csoport",
     "(select paramsname('DISCOUNT_HEAD', :langid, d.discount_head_id) from discount d where d.discount_id = "
     "x.discount_id) discount_group",
     "x.discount_id", "m.discount_id", "", "DISCOUNT_GROUP"},
    {44, "Könyvelési csoport",
     "(select bg.description from art_booking_group bg where bg.artgroup_id = x.art_bookinggroup_id) "
     "art_bookinggroup_name",
     "x.art_bookinggroup_id", "av.artgroup_id art_bookinggroup_id", "av.artgroup_id", "ART_BOOKINGGROUP_NAME", 0,
     "art_version av", "av.arv_id(+) = m.arv_id"},
    QIRO_CUSTOMER_FIELD(45, "Adószám", "cus_cessnum", "CUS_CESSNUM"),
    QIRO_CUSTOMER_FIELD(46, "EU adószám", "cus_eu_cessnum", "CUS_EU_CESSNUM"),
    {47, "Ország",
     "(select cc.description from customer c, country_code cc where c.cus_id = x.cus_id and cc.country_code_id = "
     "c.country_code_id) cus_country",
     "x.cus_id", "", "", "CUS_COUNTRY", fkCustomer},
    {48, "Fej megjegyzés", "x.head_memo", "", "i.memo1 head_memo", "i.memo1", "HEAD_MEMO"},
    // The delivery note the line names, else that of the delivery note line it invoices.
    {49, "Szállítólevél szám",
     "(select prefix_str(sh.shipment_prefix, sh.shipment_year, sh.shipment_serial) from shipment_head sh where "
     "sh.shipment_id = x.shipment_id) shipment_number",
     "x.shipment_id",
     "nvl(m.shipment_id, (select shi.shipment_id from shipment_item shi where shi.sh_item_id = m.sh_item_id)) "
     "shipment_id",
     "m.shipment_id, m.sh_item_id", "SHIPMENT_NUMBER"},
    {50, "Alvázszám", "x.vin_number", "", "m.vin_number", "", "VIN_NUMBER"},
    QIRO_WORKFORM_FIELD(51, "Munkalap szám",
                        "prefix_str(wkf.wkf_prefix, wkf.wkf_year, wkf.wkf_serial, get_site_code(wkf.site_id))",
                        "wkf_num", "WKF_NUM"),
    QIRO_WORKFORM_FIELD(52, "Munkafelvevő", "get_user_name(wkf.advisor)", "advisor", "ADVISOR"),
    {53, "Modell", "x.modell", "", "car.modell", "", "MODELL", 0, "car", "car.car_id(+) = m.car_id"},
    {54, "felszereltség", "x.felszereltseg", "", "car.felszereltseg", "", "FELSZERELTSEG", 0, "car",
     "car.car_id(+) = m.car_id"},
    {55, "Első üzembehelyezés", "x.first_install_date", "", "car.first_install_date", "", "FIRST_INSTALL_DATE", 0,
     "car", "car.car_id(+) = m.car_id"},
    QIRO_JOB_FIELD(56, "Megrendelt munka", "job.description", "job_description", "JOB_DESCRIPTION"),
    {57, "Munkadíj kategória", "x.labour_category", "",
     "(select max(lc.description) from " QIRO_WORK_ITEMS ", labour_category lc where " QIRO_WORK_ITEM_LINK
     " and lc.cat_id = wki.cat_id) labour_category",
     "m.invitem_id", "LABOUR_CATEGORY"},
    QIRO_JOB_FIELD(58, "Fix áras menu", "decode(nvl(job.fixed_price, 0), 0, '', 'F')", "job_fixprice",
                   "JOB_FIXPRICE"),
    {59, "Beírt modell", "x.cartype_desc", "", "car.cartype_desc", "", "CARTYPE_DESC", 0, "car",
     "car.car_id(+) = m.car_id"},
    QIRO_JOB_FIELD(60, "FCJ menü",
                   "case when job.orign_id = 1 then 'F' else case when job.orign_id = 2 then 'D' else '' end end",
                   "job_menu", "JOB_MENU"),
    {61, "Eredeti számla", "x.original_inv_number", "",
     "(select io.filing_prefix from invoice io where io.inv_id = m.original_inv_id) original_inv_number",
     "m.original_inv_id", "ORIGINAL_INV_NUMBER"},
    {62, "Kiegyenlítés dátuma", "x.pay_date", "",
     "trunc(pkg_customer_account.get_doc_paid_date(i.inv_guid, 1, '')) pay_date", "i.inv_guid", "PAY_DATE"},
    // The number and name of the article itself (the line may print other ones).
    {63, "Száll. cikkszám", "x.artnumber supplier_partnumber", "x.artnumber",
     "(select ar.art_number from article ar where ar.art_id = m.art_id) artnumber", "m.art_id",
     "SUPPLIER_PARTNUMBER"},
    {64, "Száll. cikknév", "x.artname supplier_partname", "x.artname",
     "(select ar.art_name from article ar where ar.art_id = m.art_id) artname", "m.art_id", "SUPPLIER_PARTNAME"},
    {65, "üzemanyag", "x.fuel_type", "", "paramsname('fuel', null, car.fuel_id) fuel_type", "car.fuel_id",
     "FUEL_TYPE", 0, "car", "car.car_id(+) = m.car_id"},
    {66, "Igény/Költség", "x.claim_name", "",
     "(select max(vhcc.description) from vhc_claim_divide vhccd, vhc_claim vhcc where vhcc.claim_id = "
     "vhccd.claim_id and vhccd.invitem_id = m.invitem_id) claim_name",
     "m.invitem_id", "CLAIM_NAME"},
};

#undef QIRO_CUSTOMER_FIELD
#undef QIRO_JOB_FIELD
#undef QIRO_WORKFORM_FIELD
#undef QIRO_WORK_ITEM_LINK
#undef QIRO_WORK_ITEMS

// Searches the table by the index value and returns a pointer into the static table, which the
// caller must not free. An unknown index, for instance from an old saved list, gives nullptr, and
// the builder then skips that field without an error.
const TItemField *FindItemField(int index)
{
    for (const TItemField &f : kItemFields)
        if (f.index == index)
            return &f;
    return nullptr;
}

// The alias a column expression ends with ("... cus_name"), else the expression itself.
QString ItemColumnName(const QString &expression)
{
    // The last blank decides: "(select br.brand from ... ) brand" gives "brand", while "x.item_no"
    // has no blank and comes back whole, its "x." still in front. An outer expression must
    // therefore end with its alias and have nothing after it, since the name is used for the sort
    // order.
    const qsizetype blank = expression.lastIndexOf(u' ');
    return blank < 0 ? expression : expression.mid(blank + 1);
}

} // namespace

// The LIKE pattern of a typed part number: wildcards of the user become SQL ones; a
// leading "%" when searched by part, a trailing one unless the pattern already ends with
// its first wildcard after the first character.
QString ItemPartNumberPattern(const QString &typed, bool byPart)
{
    // The blanks round the typed text go first, since a trailing blank would otherwise become part
    // of the pattern. Case is left as it is here, unlike the other text searches, and the
    // conditions compare the part number without upper().
    QString pattern = WildcardToLike(typed.trimmed());
    if (byPart && !pattern.startsWith(u'%'))
        pattern.prepend(u'%');
    // The search starts at position 1, so a leading "%" does not count as the closing one. "AB%"
    // has its wildcard at 2, the last place, and stays as it is; "A%B" has it at 1 of 3 characters
    // and becomes "A%B%"; "%AB" finds none after the start and becomes "%AB%".
    const qsizetype wildcard = pattern.indexOf(u'%', 1);
    if (!(wildcard >= 1 && wildcard == pattern.size() - 1))
        pattern += u'%';
    return pattern;
}

// Gives index and caption in the order of the table, for a field chooser. The captions are held as
// UTF-8 bytes, so fromUtf8 is needed to keep the accented letters.
QList<QPair<int, QString>> InvoiceItemFieldCaptions()
{
    QList<QPair<int, QString>> out;
    for (const TItemField &f : kItemFields)
        out.append({f.index, QString::fromUtf8(f.caption)});
    return out;
}

// The fields are invoice number, booking title and item name, given by their table indexes. Field
// 16 also brings the hidden invoice keys, so a default list allows viewing the invoice.
QList<int> DefaultInvoiceItemFields()
{
    return {16, 17, 18};
}

// Reads the numbers out of a list text: digits are gathered and any character other than a blank
// or a bracket closes the number. "(3, 4, 21)" gives 3, 4 and 21, and an empty text gives an empty
// list.
QList<int> ParseInvoiceTypeList(const QString &text)
{
    QList<int> out;
    QString digits;
    // Closes the number gathered so far and does nothing without digits, so ",," or a leading
    // comma adds no 0. A number too large for int is added as 0, which is what toInt returns when
    // it fails.
    const auto flush = [&] {
        if (!digits.isEmpty())
            out << digits.toInt();
        digits.clear();
    };
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
        else if (c != u' ' && c != u'(' && c != u')')
            flush();
    }
    // The last number has no separator behind it and would be lost without this call.
    flush();
    return out;
}

// The caller has to look at errorText first: on an error the function returns early with no lines,
// though some params or columns may already be filled. All typed texts reach the query as bound
// values; what goes into the text itself are fixed fragments, numbers and the checked margin
// operator.
TInvoiceItemQuery BuildInvoiceItemSql(const TInvoiceItemCriteria &c, int languageId)
{
    TInvoiceItemQuery q;
    // The lists are the parts of the two select levels and become text only at the end. The sums
    // are kept apart from the columns because both inner selects of a split share the columns but
    // need different sums; innerSums and secondSums must therefore grow together.
    QStringList conds, outerCols, outerGroup, innerCols, innerGroup, outerSums, innerSums, secondSums;
    QStringList innerTables; // put in front of "invoice i, inv_item m", each once
    // Binds each name once and keeps the first value. This allows the same placeholder in several
    // places, as with :art_number, which is repeated in every branch of the article set. Two
    // different values under one name would lose the second, so a new condition needs a name of
    // its own.
    const auto param = [&q](const QString &name, const QVariant &value) {
        for (const auto &p : std::as_const(q.params))
            if (p.first == name)
                return;
        q.params.append({name, value});
    };
    // Makes an upper-case pattern, so the column beside it has to stand in upper(). " abc " gives
    // "ABC%", and with contains "%ABC%". An empty text would give a pattern that passes every
    // non-null value, which is why the callers test for empty text first.
    const auto like = [](const QString &text, bool contains) {
        return (contains ? QStringLiteral("%") : QString()) + text.trimmed().toUpper() + QStringLiteral("%");
    };
    const auto text = [&](const QString &condition, const QString &name, const QVariant &value) {
        conds << condition;
        param(name, value);
    };
    // Compares the whole text of the entry. It lets fields that read the same inner column share
    // it: fields 17 and 41 both read m.book_id, which then appears once.
    const auto once = [](QStringList &list, const QString &item) {
        if (!list.contains(item))
            list << item;
    };
    // Adds a table together with its join condition, recognised by table and alias together.
    // "storemove sm", "storemove st" and "storemove s" are thus three separate joins that can
    // stand side by side with different conditions, while the car fields all share the one "car".
    // Adding the condition a second time is avoided by the same test.
    const auto innerTable = [&](const QString &table, const QString &join) {
        if (innerTables.contains(table))
            return;
        innerTables.prepend(table);
        conds << join;
    };

    // Neither direction ticked would leave nothing to search, so this ends with a message before
    // any condition is built.
    if (!c.outgoing && !c.incoming) {
        q.errorText = QStringLiteral("Nincs kiválasztva számla típus!");
        return q;
    }
    // Conditions on the items and their invoices; pro-forma invoices are never read.
    conds << QStringLiteral("i.proforma is null and i.inv_id = m.inv_id");
    // With both directions ticked no condition is needed. Otherwise the invoice type decides,
    // through in_out: 2 for outgoing, 1 for incoming.
    if (c.outgoing != c.incoming) {
        conds << QStringLiteral("i.inv_type_id in (select t.inv_type_id from inv_type t where t.in_out = :in_out)");
        param(QStringLiteral("in_out"), c.outgoing ? 2 : 1);
    }
    // Makes an "in" condition with one placeholder for each value: pay types 3 and 4 give
    // "i.paytype_id in (:paytype0, :paytype1)" with two params. An empty list means no limit and
    // adds nothing, because "in ()" is not valid SQL.
    const auto keys = [&](const QList<int> &list, const QString &column, const char *name) {
        if (list.isEmpty())
            return;
        QStringList names;
        for (int i = 0; i < list.size(); ++i) {
            names << QStringLiteral(":%1%2").arg(QLatin1String(name)).arg(i);
            param(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i), list[i]);
        }
        conds << QStringLiteral("%1 in (%2)").arg(column, names.join(QStringLiteral(", ")));
    };
    // Adds the yes or the no condition, and none for All. The two need not cover everything
    // between them: for the sign of an item, "m.netto < 0" and "m.netto > 0" both leave out an
    // item with net 0, which appears only under All.
    const auto yesNo = [&](TYesNoAll value, const char *yes, const char *no) {
        if (value != TYesNoAll::All)
            conds << QString::fromLatin1(value == TYesNoAll::Yes ? yes : no);
    };

    // The article set: the articles of a group or with a special search value.
    QString articleSet;
    // A chosen article settles the question alone: the group, search value, statistical codes,
    // number, name, booking group, margin group and KSH number below are then not looked at.
    if (c.articleId > 0) {
        text(QStringLiteral("m.art_id = :art_id"), QStringLiteral("art_id"), c.articleId);
    } else {
        // The set starts with the article table but is used only if at least one condition joins
        // it. Without conditions setTables is dropped, so lines without an article stay in the
        // result.
        QStringList setTables{QStringLiteral("article a")}, setConds;
        if (c.articleGroupId > 0) {
            setConds << QStringLiteral("a.artgroup_id = :artgroup_id");
            param(QStringLiteral("artgroup_id"), c.articleGroupId);
        }
        // Type and value work as a pair; one without the other adds nothing. The search value is
        // compared in upper case, matching what like() returns.
        if (!c.searchType.isEmpty() && !c.searchValue.trimmed().isEmpty()) {
            setTables << QStringLiteral("art_search sc");
            setConds << QStringLiteral("a.art_id = sc.art_id and sc.searchtype_code = :searchtype and "
                                       "upper(sc.searchvalue) like :searchvalue");
            param(QStringLiteral("searchtype"), c.searchType);
            param(QStringLiteral("searchvalue"), like(c.searchValue, c.searchValueByPart));
        }
        // Statistical codes of the article; a competitor's code may stand beside them.
        QString statcode;
        // Codes chosen from the list win over a typed code. The typed one also needs a code type,
        // since it is looked up among the codes of that type, and matches from the start of the
        // code.
        if (!c.statCodes.isEmpty()) {
            QStringList names;
            for (int i = 0; i < c.statCodes.size(); ++i) {
                names << QStringLiteral(":statcode%1").arg(i);
                param(QStringLiteral("statcode%1").arg(i), c.statCodes[i]);
            }
            statcode = QStringLiteral("ac.statcode_id in (%1)").arg(names.join(QStringLiteral(", ")));
        } else if (!c.statCodeText.trimmed().isEmpty() && c.statCodeType > 0) {
            statcode = QStringLiteral("ac.statcode_id in (select u.statcode_id from user_statcode u where "
                                      "u.statcodetype_id = :statcodetype and upper(u.statcode) like :statcode_text)");
            param(QStringLiteral("statcodetype"), c.statCodeType);
            param(QStringLiteral("statcode_text"), like(c.statCodeText, false));
        }
        const QString competitor = QStringLiteral(
            "ac.statcode_id in (select uu.statcode_id from user_statcode uu, statcode_type ss where uu.pdp is not null "
            "and uu.statcodetype_id = ss.statcodetype_id)");
        // Three cases: only a statistical code, only the competitor condition, or both joined by
        // "or". The brackets in the last case are needed because the conditions are later joined
        // by "and", which binds tighter and would otherwise tear the "or" away from the join on
        // ac.art_id.
        if (!statcode.isEmpty() || c.competitorCode) {
            setTables << QStringLiteral("article_statcode ac");
            setConds << QStringLiteral("ac.art_id = a.art_id and ") +
                            (statcode.isEmpty()    ? competitor
                             : c.competitorCode ? u'(' + statcode + QStringLiteral(" or ") + competitor + u')'
                                                : statcode);
        }
        // Synonyms and replacements are those of the articles of the typed number or name:
        // the number and the name then choose articles of the set, not invoice lines.
        const bool typed = !c.articleNumber.trimmed().isEmpty() || !c.articleName.trimmed().isEmpty();
        // Asking for synonyms or replacements has an effect only when a number or a name is typed.
        // With related set, the conditions on the line's own number and name further down are left
        // out, since a synonym's line would not match the typed text.
        const bool related = typed && (c.withSynonyms || c.withReplacements);
        if (related) {
            if (!c.articleNumber.trimmed().isEmpty()) {
                setConds << QStringLiteral("a.art_number like :art_number");
                param(QStringLiteral("art_number"), ItemPartNumberPattern(c.articleNumber, c.articleNumberByPart));
            }
            if (!c.articleName.trimmed().isEmpty()) {
                setConds << QStringLiteral("upper(a.art_name) like :art_name");
                param(QStringLiteral("art_name"), like(c.articleName, c.articleNameByPart));
            }
        }
        // The same tables and conditions are repeated in each branch, because every branch starts
        // from the articles that were searched for. The values are bound once under their names,
        // so the repetition adds no params.
        if (!setConds.isEmpty()) {
            const QString tables = setTables.join(QStringLiteral(", ")), where = setConds.join(QStringLiteral(" and "));
            QStringList branches{QStringLiteral("select a.art_id from %1 where %2").arg(tables, where)};
            if (related && c.withSynonyms)
                branches << QStringLiteral("select distinct s.art_id1 art_id from synonym_article s, %1 where s.art_id "
                                           "= a.art_id and %2")
                                .arg(tables, where);
            // Replacements are found through the original number: all rows of replace_art with the
            // same original_art as the typed article give their old and new numbers, and the
            // articles with those numbers join the set. If X was replaced by Y under one original
            // number, a search for either finds both.
            if (related && c.withReplacements)
                for (const char *side : {"old_art", "new_art"})
                    branches << QStringLiteral("select distinct a1.art_id from article a1, replace_art r, %1 where "
                                               "r.original_art = original_artnumber(a.art_number) and a1.art_number = "
                                               "r.%3 and %2")
                                    .arg(tables, where, QLatin1String(side));
            // The set stands as a derived table under the alias a, which is also the alias of the
            // article table inside it. There is no clash, as the inner a is not visible outside.
            // Where there are several branches, union leaves each article in the set once, so a
            // line is not counted twice.
            articleSet = u'(' + branches.join(QStringLiteral(" union ")) + QStringLiteral(") a");
            conds << QStringLiteral("a.art_id = m.art_id");
        }
        // Reached without synonyms and replacements: the typed number is then compared with the
        // invoice lines themselves instead of choosing articles.
        if (!related && !c.articleNumber.trimmed().isEmpty()) {
            // With invoice part numbers the line's number is the printed one: the
            // article's own number is compared.
            text(c.usesInvoicePartNumbers
                     ? QStringLiteral("m.art_id in (select ap.art_id from article ap where ap.art_number like "
                                      ":art_number)")
                     : QStringLiteral("m.art_id is not null and m.art_number like :art_number"),
                 QStringLiteral("art_number"), ItemPartNumberPattern(c.articleNumber, c.articleNumberByPart));
        }
        if (!related && !c.articleName.trimmed().isEmpty())
            text(QStringLiteral("upper(decode(m.temptype_id, 8, m.memo, m.art_name)) like :art_name"),
                 QStringLiteral("art_name"), like(c.articleName, c.articleNameByPart));
        // Uses the same table text as field 44, so filter and column share one join. The join is
        // an outer one, but the condition on av.artgroup_id still removes lines without an article
        // version, because null equals nothing.
        if (c.artBookingGroupId > 0) {
            innerTable(QStringLiteral("art_version av"), QStringLiteral("av.arv_id(+) = m.arv_id"));
            text(QStringLiteral("av.artgroup_id = :art_bookinggroup"), QStringLiteral("art_bookinggroup"),
                 c.artBookingGroupId);
        }
        // The margin group of the article's selling price valid on the performance day.
        if (c.marginGroupId > 0)
            text(QStringLiteral("exists (select 1 from sell_price sp where sp.art_id = m.art_id and sp.margin_id = "
                                ":margin_id and i.perform_date between sp.valid_from and nvl(sp.valid_to, "
                                "to_date('2999.12.31', 'yyyy.mm.dd')))"),
                 QStringLiteral("margin_id"), c.marginGroupId);
        // Both the number type and the number are needed. The two binds belong to the one
        // condition, so the second is added by param alone.
        if (c.kshTypeId > 0 && !c.kshNumber.trimmed().isEmpty()) {
            text(QStringLiteral("m.ksh_id in (select k.ksh_id from ksh_number k where k.ksh_type_id = :ksh_type and "
                                "upper(k.ksh_number) like :ksh_number)"),
                 QStringLiteral("ksh_number"), like(c.kshNumber, c.kshNumberByPart));
            param(QStringLiteral("ksh_type"), c.kshTypeId);
        }
    }
    // Applies beside a chosen article too, since it stands outside that choice. It compares the
    // number printed on the line, which differs from the article's own number when invoice part
    // numbers are in use.
    if (c.usesInvoicePartNumbers && !c.invPartNumber.trimmed().isEmpty())
        text(QStringLiteral("m.art_number like :inv_partnumber"), QStringLiteral("inv_partnumber"),
             ItemPartNumberPattern(c.invPartNumber, false));
    // The shop/service split always works on lines with an article. Because this case is tested
    // first, asking for lines without an article has no effect together with either of its flags.
    if (c.withoutOffList || c.shopService)
        conds << QStringLiteral("m.art_id is not null");
    else if (c.partsNone)
        conds << QStringLiteral("m.art_id is null");
    if (c.noDeposit)
        conds << QStringLiteral("m.temptype_id <> 20");
    yesNo(c.negative, "m.netto < 0", "m.netto > 0");
    yesNo(c.nonPrintable, "m.non_printable_item is not null", "m.non_printable_item is null");
    // A chosen partner stands alone: the partner name, the partner types and the pay types are
    // then not used. Without one, a typed name takes precedence over the partner types, and the
    // two are never combined.
    if (c.customerId > 0) {
        text(QStringLiteral("i.cus_id = :cus_id"), QStringLiteral("cus_id"), c.customerId);
    } else {
        if (c.customerByPart && !c.customerText.trimmed().isEmpty())
            text(QStringLiteral("i.cus_id in (select cus_id from customer where nls_name like hungstr(:cus_name) || "
                                "'%')"),
                 QStringLiteral("cus_name"), c.customerText.trimmed());
        else if (!c.customerTypes.isEmpty()) {
            QStringList names;
            for (int i = 0; i < c.customerTypes.size(); ++i) {
                names << QStringLiteral(":custype%1").arg(i);
                param(QStringLiteral("custype%1").arg(i), c.customerTypes[i]);
            }
            conds << QStringLiteral("i.cus_id in (select cus_id from custype_link cl where cl.deleted is null and "
                                    "cl.custype_id in (%1))")
                         .arg(names.join(QStringLiteral(", ")));
        }
        keys(c.payTypes, QStringLiteral("i.paytype_id"), "paytype");
    }
    if (c.agentId > 0)
        text(QStringLiteral("m.agent_id = :agent_id"), QStringLiteral("agent_id"), c.agentId);
    // The project and its sub-projects at any depth.
    if (!c.projectCode.trimmed().isEmpty())
        text(QStringLiteral("m.projectguid in (with prj_tree (proj_id) as (select p.proj_id from projects p where "
                            "p.proj_id = :project union all select p.proj_id from projects p, prj_tree t where "
                            "p.parent_proj_id = t.proj_id) select proj_id from prj_tree)"),
             QStringLiteral("project"), c.projectCode.trimmed());
    keys(c.exportTypes, QStringLiteral("i.export_type"), "export_type");
    if (c.countryId > 0)
        text(QStringLiteral("i.cus_id in (select cus_id from customer where country_code_id = :country_id)"),
             QStringLiteral("country_id"), c.countryId);
    if (!c.itemMemo.trimmed().isEmpty())
        text(QStringLiteral("upper(m.memo) like :item_memo"), QStringLiteral("item_memo"), like(c.itemMemo, true));
    keys(c.costCovers, QStringLiteral("m.costcover_id"), "costcover");
    keys(c.bookCodes, QStringLiteral("m.book_id"), "book");
    keys(c.taxCodes, QStringLiteral("m.tax_id"), "tax");
    // The reference server keeps the site on the invoice.
    if (c.siteId > 0)
        text(QStringLiteral("i.site_id = :site_id"), QStringLiteral("site_id"), c.siteId);
    keys(c.invoiceTypes, QStringLiteral("i.inv_type_id"), "inv_type");
    if (c.currencyId > 0)
        text(QStringLiteral("i.currency_id = :currency_id"), QStringLiteral("currency_id"), c.currencyId);
    // Invoice numbers are compared as text, so order follows the characters and not the numeric
    // value. With "A12" at both ends, the upper limit becomes "A12z" and "A1234" falls between the
    // two.
    const QString from = c.invNumberFrom.trimmed(), to = c.invNumberTo.trimmed();
    if (!from.isEmpty())
        text(QStringLiteral("i.filing_prefix >= :inv_number_from"), QStringLiteral("inv_number_from"), from);
    // One number finds every invoice number that starts with it.
    if (!to.isEmpty())
        text(QStringLiteral("i.filing_prefix <= :inv_number_to"), QStringLiteral("inv_number_to"),
             to == from ? to + u'z' : to);
    // Voucher numbers by their parts (filing numbers, delivery notes); a year is not
    // compared where a performance date bounds that side.
    const auto numberRange = [&](const TVoucherNumberParts &low, const TVoucherNumberParts &high,
                                 const QStringList &columns, const QString &name) {
        // The values come back in a list of their own and are passed through param, which drops a
        // name that is already bound. The filing and the delivery note range therefore pass
        // different base names.
        QList<QPair<QString, QVariant>> values;
        const QStringList out = VoucherNumberRangeConditions(low, high, columns, name, c.performFrom.isValid(),
                                                             c.performTo.isValid(), values);
        for (const auto &v : std::as_const(values))
            param(v.first, v.second);
        return out;
    };
    if (!c.filingFrom.isEmpty() || !c.filingTo.isEmpty())
        conds << numberRange(c.filingFrom, c.filingTo,
                             {QStringLiteral("i.inv_prefix"), QStringLiteral("i.inv_year"), QStringLiteral("i.inv_serial")},
                             QStringLiteral("filing"));
    if (!c.orderNo.trimmed().isEmpty())
        text(QStringLiteral("upper(m.order_no) like :order_no"), QStringLiteral("order_no"), like(c.orderNo, false));
    // Any record of the same vehicle: its plate may have changed since.
    if (!c.licPlate.trimmed().isEmpty())
        text(QStringLiteral("m.car_id in (select cr.car_id from car cr where cr.ref_id in (select cp.ref_id from car "
                            "cp where upper(cp.lic_plate_num) like :lic_plate))"),
             QStringLiteral("lic_plate"), like(c.licPlate, false));
    // Either end may be left open: an invalid date adds no condition. The name gives the binds, so
    // perform dates use :perform_from and :perform_to. The last day needs the time 23:59:59,
    // because a limit at midnight would cut off everything dated later on that day.
    const auto range = [&](const QDate &dFrom, const QDate &dTo, const char *column, const char *name) {
        if (dFrom.isValid())
            text(QStringLiteral("%1 >= :%2_from").arg(QLatin1String(column), QLatin1String(name)),
                 QStringLiteral("%1_from").arg(QLatin1String(name)), QDateTime(dFrom, QTime(0, 0)));
        // Up to the end of the last day.
        if (dTo.isValid())
            text(QStringLiteral("%1 <= :%2_to").arg(QLatin1String(column), QLatin1String(name)),
                 QStringLiteral("%1_to").arg(QLatin1String(name)), QDateTime(dTo, QTime(23, 59, 59)));
    };
    range(c.performFrom, c.performTo, "i.perform_date", "perform");
    range(c.vatFrom, c.vatTo, "i.vat_date", "vat");
    range(c.createFrom, c.createTo, "i.create_date", "create");
    range(c.deadlineFrom, c.deadlineTo, "i.deadline_date", "deadline");
    range(c.recordFrom, c.recordTo, "i.record_create_date", "record");
    if (!c.headMemo.trimmed().isEmpty())
        text(QStringLiteral("upper(i.memo1) like :head_memo"), QStringLiteral("head_memo"), like(c.headMemo, true));
    // The test for the vehicle's own insurance counts only together with a chosen insurance. It
    // looks for the item's car and the invoice's workform, and takes the casco or the third-party
    // flag depending on whether i.casco is filled.
    if (c.insuranceId > 0) {
        // Only where the vehicle's own insurance of the kind the invoice is paid as pays.
        if (c.ownInsurance)
            conds << QStringLiteral("exists (select 1 from car cr, car_insurance ci, workform w where cr.car_id = "
                                    "m.car_id and ci.car_guid = cr.car_guid and w.wkf_id = i.wkf_id and (i.casco is "
                                    "not null and ci.self_casco is not null or i.casco is null and "
                                    "ci.self_third_party is not null))");
        text(QStringLiteral("i.insurance_id = :insurance_id"), QStringLiteral("insurance_id"), c.insuranceId);
    }
    // Items without a make pass every make.
    if (!c.brands.isEmpty()) {
        QStringList names;
        for (int i = 0; i < c.brands.size(); ++i) {
            names << QStringLiteral(":brand%1").arg(i);
            param(QStringLiteral("brand%1").arg(i), c.brands[i]);
        }
        conds << QStringLiteral("(m.brand_id is null or m.brand_id in (%1))").arg(names.join(QStringLiteral(", ")));
    }
    // Settlement: settled and unsettled together say nothing of their own.
    if (!(c.settled && c.unsettled && c.partlySettled && c.overSettled)) {
        QStringList states;
        if (c.settled != c.unsettled) {
            if (c.settled)
                states << QStringLiteral("abs(paidvalue(i.inv_id)) = abs(i.inv_value + i.tax_value)");
            else
                states << QStringLiteral("paidvalue(i.inv_id) = 0 and i.inv_type_id not in (85, 86, 87) and "
                                         "i.inv_value + i.tax_value <> 0");
        }
        if (c.partlySettled)
            states << QStringLiteral("abs(paidvalue(i.inv_id)) < abs(i.inv_value + i.tax_value) and "
                                     "paidvalue(i.inv_id) <> 0 and i.inv_type_id not in (85, 86, 87)");
        if (c.overSettled)
            states << QStringLiteral("abs(paidvalue(i.inv_id)) > abs(i.inv_value + i.tax_value)");
        // The states are alternatives joined by "or". Inside a state "and" binds tighter, so the
        // states need no brackets, but the whole does, as it is joined to the other conditions by
        // "and". With no state there is no condition.
        if (!states.isEmpty())
            conds << u'(' + states.join(QStringLiteral(" or ")) + u')';
    }
    if (!c.shipmentFrom.isEmpty() || !c.shipmentTo.isEmpty())
        conds << QStringLiteral("m.sh_item_id in (select shi.sh_item_id from shipment_item shi, shipment_head shh "
                                "where shh.shipment_id = shi.shipment_id and %1)")
                     .arg(numberRange(c.shipmentFrom, c.shipmentTo,
                                      {QStringLiteral("shh.shipment_prefix"), QStringLiteral("shh.shipment_year"),
                                       QStringLiteral("shh.shipment_serial")},
                                      QStringLiteral("shipment"))
                              .join(QStringLiteral(" and ")));
    // Lines of type 8 show their memo as the item name and have no unit, as field 18 and the unit
    // column show. They appear in the item-by-item list and are left out when lines are added up.
    if (!c.byItems)
        conds << QStringLiteral("m.temptype_id <> 8");
    yesNo(c.quickOrderPrice, "m.sell_price_1 is not null", "m.sell_price_1 is null");

    // Result fields.
    bool usesLanguage = false;
    QStringList fieldNames; // the aliases of the shown fields, in order
    // A key column has to pass through both levels: it is selected and grouped in the inner
    // select, then selected and grouped again as x.name outside. It gets no caption and is marked
    // hidden in q.columns. Fields 2 and 16 both ask for the invoice id; the second call finds the
    // same inner text and adds nothing.
    const auto hidden = [&](const QString &inner, const QString &name) {
        if (innerCols.contains(inner + u' ' + name))
            return;
        innerCols << inner + u' ' + name;
        innerGroup << inner;
        outerCols << QStringLiteral("x.") + name;
        outerGroup << QStringLiteral("x.") + name;
        q.columns.append({name.toUpper(), QString(), false, true});
    };
    for (int index : c.fields) {
        // Unknown indexes are passed over, so a list that holds a removed field still gives a
        // result with the remaining ones.
        const TItemField *f = FindItemField(index);
        if (!f)
            continue;
        // The column reads get_art_statcode(m.art_id, :statcodetype) and so cannot work without a
        // chosen type. The filter on a typed code binds the same name with the same value, and
        // param keeps the first one.
        if (index == 31) {
            // The stat code column shows the codes of one type.
            if (c.statCodeType <= 0) {
                q.errorText = QStringLiteral("Válasszon statisztikai kód típust!");
                q.errorTextId = 1011708;
                return q;
            }
            param(QStringLiteral("statcodetype"), c.statCodeType);
        }
        const QString outer = QString::fromUtf8(f->outer), inner = QString::fromUtf8(f->inner);
        // The expression of field 17 reads x.book_id as well as x.movetype_id, while its table row
        // has room for one inner column. The second is added here, in the columns and in the
        // group.
        if (index == 17) {
            once(innerCols, QStringLiteral("m.book_id"));
            once(innerGroup, QStringLiteral("m.book_id"));
        }
        // The flag is taken from the outer text alone. A new field that uses :langid in its inner
        // text would leave the placeholder without a value.
        usesLanguage = usesLanguage || outer.contains(QLatin1String(":langid"));
        outerCols << outer;
        // Takes the group text apart at ", " so that columns shared by fields are compared one by
        // one: "x.discount, x.discount_id" and "x.discount_id" lead to two entries, not three.
        for (const QString &g : (*f->outerGroup ? QString::fromUtf8(f->outerGroup) : outer).split(QStringLiteral(", ")))
            once(outerGroup, g);
        if (!inner.isEmpty()) {
            once(innerCols, inner);
            for (const QString &g : (*f->innerGroup ? QString::fromUtf8(f->innerGroup) : inner).split(QStringLiteral(", ")))
                once(innerGroup, g);
        }
        if (*f->innerTable)
            innerTable(QString::fromUtf8(f->innerTable), QString::fromUtf8(f->innerJoin));
        // The statistical code column is headed by the name of the chosen code type when there is
        // one, else by the caption of the table. The result name stays STATCODE either way.
        q.columns.append({QString::fromLatin1(f->field),
                          index == 31 && !c.statCodeTypeName.isEmpty() ? c.statCodeTypeName
                                                                        : QString::fromUtf8(f->caption),
                          false, false});
        // Collects the bare result names for the sort order: "x.item_no" has no alias and loses
        // its "x.", a subquery has already been cut down to its alias. Hidden keys are not
        // collected, so they never take part in the sorting.
        fieldNames << ItemColumnName(outer).remove(QRegularExpression(QStringLiteral("^x\\.")));
        // Hidden keys the result's actions need: the invoice (and its type) beside its
        // number, the partner beside its fields (both fixed by what is grouped already).
        if (f->keys & fkInvoice)
            hidden(QStringLiteral("m.inv_id"), QStringLiteral("inv_id"));
        if (f->keys & fkView) {
            hidden(QStringLiteral("i.inv_type_id"), QStringLiteral("inv_type_id"));
            q.viewAllowed = true;
        }
        // The partner fields have an empty inner column and read x.cus_id in the outer select.
        // This hidden key is what supplies it, so it is needed for the query itself and not just
        // for actions on the result.
        if (f->keys & fkCustomer) {
            hidden(QStringLiteral("i.cus_id"), QStringLiteral("cus_id"));
            q.customerFields = true;
        }
    }
    if (c.byItems) {
        hidden(QStringLiteral("m.invitem_id"), QStringLiteral("invitem_id"));
        hidden(QStringLiteral("m.book_id"), QStringLiteral("book_id"));
    }
    // Bound only when a chosen field uses it, so no value is passed for a placeholder that the
    // query does not contain.
    if (usesLanguage)
        param(QStringLiteral("langid"), languageId);

    // Values. In a split the first part fills the plain columns, the second the "s" ones.
    const bool split = c.shopService || c.inOut;
    // The credit view is switched off in a split, so there the quantities and nets are the full
    // invoiced ones.
    const bool credit = c.creditMode && !split;
    // Keeps the sums of the outer select and of both inner selects in step, and describes the
    // result column. The second description is added just for a split, where one value fills two
    // columns.
    const auto value = [&](const QString &outer, const QString &first, const QString &second,
                           const TInvoiceItemColumn &column, const TInvoiceItemColumn &splitColumn) {
        outerSums << outer;
        innerSums << first;
        secondSums << second;
        q.columns.append(column);
        if (split)
            q.columns.append(splitColumn);
    };
    // Without a split, "netto" gives the inner "sum(m.netto) netto" and the outer "sum(x.netto)
    // netto".
    const auto pair = [&](const QString &name, const QString &outerSum, const QString &innerSum,
                          const QString &caption, const QString &splitCaption, bool summed, bool formatted,
                          bool splitSummed, bool splitFormatted) {
        const QString s = u's' + name;
        if (!split) {
            value(outerSum.arg(QStringLiteral("x.") + name) + u' ' + name, innerSum + u' ' + name, QString(),
                  {name.toUpper(), caption, summed, false, formatted}, {});
            return;
        }
        // In a split the first select delivers "sum(m.netto) netto, 0 snetto" and the second "0
        // netto, sum(m.netto) snetto". The zeros keep number and order of columns equal, which
        // union requires. The outer sum is a plain sum here; the outerSum text passed in is not
        // used.
        value(QStringLiteral("sum(x.%1) %1, sum(x.%2) %2").arg(name, s),
              QStringLiteral("%1 %2, 0 %3").arg(innerSum, name, s), QStringLiteral("0 %1, %2 %3").arg(name, innerSum, s),
              {name.toUpper(), caption, summed, false, formatted},
              {s.toUpper(), splitCaption, splitSummed, false, splitFormatted});
    };
    // What was credited of a line's quantity is kept on its stock move.
    if (credit)
        innerTable(QStringLiteral("storemove st"), QStringLiteral("st.storemove_id(+) = m.storemove_id"));
    // The outer join and nvl go together: a line without a stock move counts as nothing credited.
    // With quantity 10, multiplier 1 and 4 credited, 6 are left. Without the credit view the alias
    // st is not joined, so this text must not name it.
    const QString quantity = credit ? QStringLiteral("sum(m.quantity * m.q_multiplayer - nvl(st.storno_quantity, 0))")
                                    : QStringLiteral("sum(m.quantity * m.q_multiplayer)");
    const QString net = credit ? QStringLiteral("sum(m.netto - nvl(m.storno_value, 0))") : QStringLiteral("sum(m.netto)");
    // The list value of an item: its net for a quantity of 0, else the quantity at the list
    // price (the price without one; for lines without an article the price, or the net
    // value per piece when the price is 0).
    const QString base = QStringLiteral(
        "decode(m.quantity, 0, m.netto, m.quantity * decode(m.art_id, null, decode(m.price, 0, m.netto / m.quantity, "
        "m.price), decode(nvl(m.list_price, 0), 0, m.price, m.list_price)))");
    const QString purchase = QStringLiteral("sum(invitem_elabe(m.invitem_id, m.temptype_id, m.quantity, null, null))");
    // The incoming/outgoing split keeps just quantity, net and gross; the other value bits are
    // cleared here. Everything below must test v and not c.values, or it would refer to sums that
    // were never selected.
    const int v = c.values & ~(c.inOut ? (ivBaseNetto | ivDiscount | ivPurchase | ivMargin | ivVat) : 0);
    if (v & ivQuantity) {
        // Quantities with two decimals in every row, as amounts are.
        pair(QStringLiteral("quantity"), QStringLiteral("sum(%1)"), quantity, QStringLiteral("Mennyiség"),
             QStringLiteral("Szerv. mennyiség"), true, true, true, true);
        // The unit depends on the line type and the unit id, so both go into the inner group.
        // Choosing the quantity therefore splits rows by unit, and pieces are not added to litres.
        innerCols << QStringLiteral("decode(m.temptype_id, 8, '', (select u.code from art_unit u where u.unit_id = "
                                    "m.unit_id)) art_unit");
        once(innerGroup, QStringLiteral("m.temptype_id"));
        once(innerGroup, QStringLiteral("m.unit_id"));
        outerCols << QStringLiteral("x.art_unit");
        outerGroup << QStringLiteral("x.art_unit");
        // Listed after QUANTITY here, while in the query the unit stands among the outer columns,
        // ahead of all sums. The order of q.columns is thus not that of the select, and result
        // values have to be found by name.
        q.columns.append({QStringLiteral("ART_UNIT"), QStringLiteral("Mértékegység"), false, false});
    }
    if (v & ivNetto)
        pair(QStringLiteral("netto"), QStringLiteral("sum(%1)"), net, QStringLiteral("Nettó érték"),
             QStringLiteral("Szerv. nettó"), true, true, true, true);
    // The list value and the discount are split only into shop and service.
    if (v & ivBaseNetto)
        pair(QStringLiteral("base_netto"), QStringLiteral("sum(nvl(%1, 0))"), QStringLiteral("sum(%1)").arg(base),
             QStringLiteral("Alap nettó"), QStringLiteral("Szerv. alap nettó"), true, true, false, false);
    // The discount is list value minus net. Quantity 2 at list price 500 and net 900 gives 1000 -
    // 900 = 100. For quantity 0 the list value is the net itself, so the discount is 0; testing
    // that case first also keeps the net per piece from dividing by 0.
    if (v & ivDiscount)
        pair(QStringLiteral("disc_value"), split ? QStringLiteral("sum(%1)") : QStringLiteral("round(sum(%1), 3)"),
             QStringLiteral("sum(%1 - m.netto)").arg(base), QStringLiteral("Engedmény"), QStringLiteral("Szerv. engedmény"),
             true, true, false, false);
    if (v & ivVat)
        pair(QStringLiteral("tax_value"), QStringLiteral("sum(%1)"), QStringLiteral("sum(m.tax_value)"),
             QStringLiteral("Áfa"), QStringLiteral("Szerv. áfa"), true, true, true, true);
    if (v & ivGross)
        pair(QStringLiteral("total_value"), QStringLiteral("sum(%1)"), QStringLiteral("sum(m.netto + m.tax_value)"),
             QStringLiteral("Bruttó"), QStringLiteral("Szerv. bruttó"), true, true, true, true);
    if (v & ivPurchase)
        pair(QStringLiteral("supl_value"), QStringLiteral("sum(%1)"), purchase, QStringLiteral("Besz. érték"),
             QStringLiteral("Szerv. besz. érték"), true, true, true, true);
    if (v & ivMargin) {
        // The margin needs the net and purchase sums even when they are not shown.
        const auto needs = [&](int bit, const QString &name, const QString &sum) {
            // A value that is shown has already added its sums, and adding them again would give
            // the inner select two columns of one name. A missing one is added to the inner sums
            // alone, so it feeds the margin but gets no result column.
            if (v & bit)
                return;
            const QString s = u's' + name;
            innerSums << (split ? QStringLiteral("%1 %2, 0 %3").arg(sum, name, s) : sum + u' ' + name);
            secondSums << QStringLiteral("0 %1, %2 %3").arg(name, sum, s);
        };
        needs(ivNetto, QStringLiteral("netto"), net);
        // Without the purchase value column the cost is that of the line's stock move.
        if (!(v & ivPurchase))
            innerTable(QStringLiteral("storemove s"), QStringLiteral("s.storemove_id(+) = inv_storemove_id(m.invitem_id)"));
        // Reads the alias s joined just above, under the same test. The sign of the line is
        // carried over to the cost: for a line of -2 whose stock move has quantity 2 and price
        // 100, the cost is -200.
        needs(ivPurchase, QStringLiteral("supl_value"),
              QStringLiteral("sum(sign(m.quantity) * s.quantity * certifiedpurchprice(s.storemove_id, null, null, "
                             "null))"));
        // The percentage is worked out in the outer select from the finished sums, as percentages
        // of single lines cannot be added. For the same reason the column is not marked as summed.
        outerSums << QStringLiteral("rabbat_percent(sum(x.netto), sum(x.supl_value)) akt_rabbat");
        q.columns.append({QStringLiteral("AKT_RABBAT"), QStringLiteral("Akt. rabbat"), false, false, true});
        if (split) {
            // The second half has its own margin from the "s" columns; the doubled s in
            // x.ssupl_value is the prefix put before supl_value.
            outerSums << QStringLiteral("rabbat_percent(sum(x.snetto), sum(x.ssupl_value)) sakt_rabbat");
            q.columns.append({QStringLiteral("SAKT_RABBAT"), QStringLiteral("Szerv. akt. rabbat"), false, false, true});
        }
    }
    // A fixed-price job is sold at its price: its list value is its net value and it
    // shows no discount.
    if (c.fields.contains(58)) {
        const QString fixed = QStringLiteral("case when x.job_fixprice = 'F' then ");
        // Finds the sums by their exact text as built above. If the wording of those expressions
        // changes, the texts here must change too, or the replacement silently stops. In a split
        // the outer texts differ, so they stay as they are. The net must be among the values,
        // since x.netto is read.
        for (QString &sum : outerSums) {
            if (sum == QLatin1String("sum(nvl(x.base_netto, 0)) base_netto") && (v & ivNetto))
                sum = fixed + QStringLiteral("sum(x.netto) else sum(nvl(x.base_netto, 0)) end base_netto");
            else if (sum == QLatin1String("round(sum(x.disc_value), 3) disc_value") && (v & ivNetto) &&
                     (v & ivBaseNetto))
                sum = fixed + QStringLiteral("null else round(sum(x.disc_value), 3) end disc_value");
        }
        // chopped(9) cuts off " discount", a blank and eight letters, so that the case can be put
        // round the expression and the alias set again at the end. The discount group column ends
        // differently and is not touched. x.job_fixprice may be read here because field 58 has put
        // it into the outer group.
        for (QString &column : outerCols)
            if (column.endsWith(QLatin1String(" discount")) && column.contains(QLatin1String("x.discount")))
                column = fixed + QStringLiteral("null else ") + column.chopped(9) + QStringLiteral(" end discount");
    }
    // Without any column the text would be a bare "select from". This can happen when no value is
    // ticked and no known field is in the list.
    if (q.columns.isEmpty() || (outerCols.isEmpty() && outerSums.isEmpty())) {
        q.errorText = QStringLiteral("Nincs megjelenítendő mező kiválasztva");
        return q;
    }

    // Group conditions: what is left to credit, the limits of a row's value.
    QStringList having;
    // Keeps groups with something left to credit: 10 sold and 4 credited leaves 6 and stays, 10
    // credited leaves 0 and drops out. Groups with quantity 0 are judged by the net that is left,
    // if the net is shown, and otherwise kept. With the net alone, that decides. With neither
    // value there is no limit.
    if (credit) {
        const QString leftQuantity = quantity;
        if ((v & ivQuantity) && (v & ivNetto))
            having << QStringLiteral("(sum(m.quantity) > 0 and %1 > 0 or sum(m.quantity) = 0 and %2 > 0)")
                          .arg(leftQuantity, net);
        else if (v & ivQuantity)
            having << QStringLiteral("(sum(m.quantity) > 0 and %1 > 0 or sum(m.quantity) = 0)").arg(leftQuantity);
        else if (v & ivNetto)
            having << QStringLiteral("%1 > 0").arg(net);
    }
    // The limits apply to the net if it is shown, else to the gross, and compare sizes without
    // sign: from 100 to 600 also finds a row of -500. An upper limit of 0 means none. The test
    // stands in the inner select, so in a split each half is measured by its own sum.
    if ((c.valueFrom != 0 || c.valueTo != 0) && (v & (ivNetto | ivGross))) {
        const QString sum = (v & ivNetto) ? net : QStringLiteral("sum(m.netto + m.tax_value)");
        param(QStringLiteral("fromvalue"), c.valueFrom);
        if (c.valueTo != 0) {
            having << QStringLiteral("abs(%1) between abs(:fromvalue) and abs(:tovalue)").arg(sum);
            param(QStringLiteral("tovalue"), c.valueTo);
        } else {
            having << QStringLiteral("abs(%1) >= abs(:fromvalue)").arg(sum);
        }
    }
    QStringList outerHaving;
    // Needs the discount among the values, because x.disc_value exists only then. It tests the
    // summed row: a total discount of 0.8 is dropped, one of -5 stays.
    if (c.withDiscount && (v & ivDiscount) && !split)
        outerHaving << QStringLiteral("abs(sum(x.disc_value)) > 1");
    // The operator comes from a fixed list; anything else compares nothing.
    static const QStringList kMarginOperators{QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="),
                                              QStringLiteral(">="), QStringLiteral(">"), QStringLiteral("<>")};
    // An operator cannot be bound and has to go into the text, hence the test against the list;
    // the value itself is bound as :rabbat. The margin bit is required because it guarantees both
    // x.netto and x.supl_value.
    if ((v & ivMargin) && !split && kMarginOperators.contains(c.marginOperator)) {
        outerHaving << QStringLiteral("rabbat_percent(sum(x.netto), sum(x.supl_value)) %1 :rabbat").arg(c.marginOperator);
        param(QStringLiteral("rabbat"), c.marginValue);
    }

    // Taken over here as a copy, so a table added to innerTables after this line would be missing
    // from the query while its join condition was already in conds.
    QStringList sources = innerTables;
    if (!articleSet.isEmpty())
        sources.prepend(articleSet);
    sources << QStringLiteral("invoice i") << QStringLiteral("inv_item m");
    // Builds one inner select. Both halves of a split share columns, conditions, groups and
    // limits, and differ in their sums and in the condition on the invoice type. The lists are
    // read at the time of the call, so they must be complete by then.
    const auto innerPart = [&](const QStringList &sums, const QString &splitCondition) {
        QStringList select = innerCols;
        select << sums;
        QStringList part{QStringLiteral("select ") + select.join(QStringLiteral(", ")),
                         QStringLiteral("from ") + sources.join(QStringLiteral(", ")),
                         QStringLiteral("where ") + conds.join(QStringLiteral(" and ")) +
                             (splitCondition.isEmpty() ? QString() : QStringLiteral(" and ") + splitCondition)};
        if (!innerGroup.isEmpty())
            part << QStringLiteral("group by ") + innerGroup.join(QStringLiteral(", "));
        if (!having.isEmpty())
            part << QStringLiteral("having ") + having.join(QStringLiteral(" and "));
        return part;
    };
    QString firstSplit, secondSplit;
    // The first condition belongs to the plain columns and the second to the "s" ones: type 1
    // fills the shop values, type 2 the service values. If both splits are asked for, this one is
    // taken.
    if (c.shopService) {
        firstSplit = QStringLiteral("i.inv_type_id = 1");
        secondSplit = QStringLiteral("i.inv_type_id = 2");
    } else if (c.inOut) {
        firstSplit = QStringLiteral("i.inv_type_id in (3, 4, 21, 6, 12, 14, 15, 86, 87)");
        QStringList outgoing;
        for (int t : c.outgoingTypes)
            outgoing << QString::number(t);
        // An empty list of outgoing types becomes "in (-1)", as empty brackets would not be valid
        // SQL. The numbers go straight into the text, which is possible because they are ints.
        secondSplit = QStringLiteral("i.inv_type_id in (%1)")
                          .arg(outgoing.isEmpty() ? QStringLiteral("-1") : outgoing.join(QStringLiteral(", ")));
    }
    QStringList outerSelect = outerCols;
    outerSelect << outerSums;
    q.lines << QStringLiteral("select ") + outerSelect.join(QStringLiteral(", "));
    QStringList first = innerPart(innerSums, firstSplit);
    first[0].prepend(QStringLiteral("from ("));
    q.lines << first;
    // The outer sum merges the halves: a group with netto 100, snetto 0 from the first select and
    // netto 0, snetto 40 from the second ends as one row with 100 and 40. The bound values serve
    // both halves, since these use the same names.
    if (split) {
        QStringList second = innerPart(secondSums, secondSplit);
        second[0].prepend(QStringLiteral("union "));
        q.lines << second;
    }
    q.lines << QStringLiteral(") x");
    // Without outer columns there is no grouping and the values come as one total row.
    if (!outerGroup.isEmpty())
        q.lines << QStringLiteral("group by ") + outerGroup.join(QStringLiteral(", "));
    if (!outerHaving.isEmpty())
        q.lines << QStringLiteral("having ") + outerHaving.join(QStringLiteral(" and "));
    // The first three shown columns order the list.
    QStringList order;
    // Fewer than three fields give a shorter order, and none at all leaves "order by" out. The
    // names are result aliases, which Oracle accepts in the order by of a grouped query.
    for (const QString &name : std::as_const(fieldNames))
        if (order.size() < 3)
            order << name;
    if (!order.isEmpty())
        q.lines << QStringLiteral("order by ") + order.join(QStringLiteral(", "));
    return q;
}

} // namespace qiro::invoicing
