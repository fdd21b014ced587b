/*
 * Keeps one static table of result columns and turns it, on first use, into two lists that share
 * the same positions: how a column looks and what it makes the search ask for. The remaining
 * functions convert values at the edges of the search: an opener's status text into ids, checked
 * ids into a filter text and a flag, typed numbers into one spelling, reply values into display
 * words. Apart from the two lists nothing is kept between calls, so the functions do not depend on
 * an order of calls.
 */
#include "serviceadmin/core/wkfsearchcore.h"

#include "base/langtext.h"
#include "framework/columndefs.h"

namespace qiro::serviceadmin {

namespace {

// A row's place in the table is its identity: it becomes the column's ID, decides whether the
// column is chosen by default and is what the header's Xentry constant (43, the x_jobid row)
// refers to. Inserting or moving a row shifts the rows behind it, so the two constants in the
// header have to be checked with it.
struct WkfFieldRow
{
    // UTF-8 bytes, like caption, which is why both lists are built with fromUtf8; another
    // conversion would garble the accented captions.
    const char *field;
    int captionId;
    const char *caption;
    int width;
    // Empty when the column needs no extra field from the server: "brand" names itself here, while
    // "modell" asks for nothing.
    const char *extra;
    // The one row with postAddress set, cus_post_address, has customer set as well. The amount
    // flag marks the unbroken run of rows at positions 45 to 64.
    bool customer, postAddress, amount;
};

// Amount captions that the language file words; the defaults name what is summed.
const WkfFieldRow wkfFieldRows[] = {
    {"repair_order_number", 1004256, "Munkalap szám.", 120, "", false, false, false},
    {"lisence_plate_num", 1001301, "Rendszám", 64, "", false, false, false},
    {"own_order_number", 1006027, "Saját rend. szám", 88, "", false, false, false},
    {"CUS_NAME", 1004189, "Költségviselö", 164, "", true, false, false},
    {"STATUSNAME", 1004251, "Állapot", 90, "", false, false, false},
    {"CAR_ARRIVED", 1004261, "Gk. megérkezett", 120, "", false, false, false},
    {"create_date", 1004774, "Nyitás dátum", 120, "", false, false, false},
    {"CLOSE_DATE", 1004732, "Zárás dátum", 120, "", false, false, false},
    {"advisor_namwe", 1005706, "Munkafelvevö", 129, "", false, false, false},
    {"PROJ_NAME", 1012228, "Project", 120, "", false, false, false},
    {"CALLBACK_DATE", 1000976, "Visszahivás dátum", 120, "", false, false, false},
    {"ELEGEDETT", 1011572, "Elégedett", 50, "", false, false, false},
    {"customer_memo_other", 1004311, "Partner megjegyzései", 300, "", false, false, false},
    {"cus_postcode", 1005104, "Ir.szám", 50, "", true, false, false},
    {"cus_city", 1000164, "Város", 100, "", true, false, false},
    {"cus_address", 1000160, "Cím", 150, "", true, false, false},
    {"CUS_TEL", 1000683, "Telefon", 50, "", true, false, false},
    {"cus_mobil", 1000858, "Mobil", 60, "", true, false, false},
    {"cus_email", 1004368, "E-mail", 100, "", true, false, false},
    {"surname", 2000013, "Vezeték név", 100, "", true, false, false},
    {"forename", 2000012, "Kereszt név", 100, "", true, false, false},
    {"vin_number", 1001425, "Vin", 150, "", false, false, false},
    {"dealercode", 1000922, "Dealer kód", 90, "dealercode", false, false, false},
    {"first_install_date", 1004069, "Első üz.hely.", 65, "", false, false, false},
    {"km_no", 1004070, "Km.", 60, "", false, false, false},
    {"proposed_date", 1004125, "Javítás határideje", 120, "", false, false, false},
    {"test_drive", 1006200, "Próbaúton volt", 10, "", false, false, false},
    {"product_date", 1000848, "Gyártási év", 50, "", false, false, false},
    {"brand", 1000692, "Gyártmány", 60, "brand", false, false, false},
    {"modell", 1000696, "Modell", 60, "", false, false, false},
    {"design", 1006069, "Kivitel", 50, "", false, false, false},
    {"end_vouchers_number", 1004914, "Végbizonylat száma", 110, "end_vouchers_number", false, false, false},
    {"gwe_finalized_flag", 1011710, "Garancia lezárva", 40, "", false, false, false},
    {"gwe_export_flag", 1011711, "Garancia feladva", 40, "", false, false, false},
    {"original_repair_order", 1011715, "Eredeti munklap", 100, "original_repair_order", false, false, false},
    {"rekl_wkf", 1011719, "Reklamációs ml.", 100, "rekl_wkf", false, false, false},
    {"uj_prefxu_wkf", 1011721, "Új prefixű ml.", 100, "uj_prefxu_wkf", false, false, false},
    {"cus_post_address", 3000020, "Levelezési cím", 150, "", true, true, false},
    {"customer_memo", 1004361, "Partner panasza", 200, "customer_memo", false, false, false},
    {"guar_request", 1004576, "Gar. igényszám", 100, "guar_request", false, false, false},
    {"guar_confirm", 1004577, "Gar. eng.szám", 100, "guar_confirm", false, false, false},
    {"wkf_items_count_sum", 2060294, "Tét.meny. Alk./Munka/Egyébb/Alvál.", 100, "wkf_items_count_sum", false, false,
     false},
    {"wkf_open_days", 2060295, "Nyitva napok", 100, "wkf_open_days", false, false, false},
    {"x_jobid", 1011670, "Xentry munkalap", 40, "", false, false, false},
    {"end_voucher_users", 1013030, "Végbizonylatot rögzítette", 200, "end_voucher_users", false, false, false},
    {"custpay_part_netto", 1013113, "Összesen - Partner fizet - Alkatrész netó", 100, "custpay_part_netto", false, false,
     true},
    {"custpay_lab_netto", 1013114, "Összesen - Partner fizet - Munkadíj netó", 100, "custpay_lab_netto", false, false,
     true},
    {"custpay_other_netto", 1013115, "Összesen - Partner fizet - Egyéb netó", 100, "custpay_other_netto", false, false,
     true},
    {"custpay_sum_netto", 1013116, "Összesen - Partner fizet - Össz. netó", 100, "custpay_sum_netto", false, false,
     true},
    {"custpay_part_brutto", 1013117, "Összesen - Partner fizet - Alkatrész bruttó", 100, "custpay_part_brutto", false,
     false, true},
    {"custpay_lab_brutto", 1013118, "Összesen - Partner fizet - Munkadíj bruttó", 100, "custpay_lab_brutto", false,
     false, true},
    {"custpay_other_brutto", 1013119, "Összesen - Partner fizet - Egyéb bruttó", 100, "custpay_other_brutto", false,
     false, true},
    {"custpay_sum_brutto", 1013120, "Összesen - Partner fizet - Össz. bruttó", 100, "custpay_sum_brutto", false, false,
     true},
    {"self_part_netto", 1013121, "Összesen - Belső - Alkatrész netó", 100, "self_part_netto", false, false, true},
    {"self_lab_netto", 1013122, "Összesen - Belső - Munkadíj netó", 100, "self_lab_netto", false, false, true},
    {"self_other_netto", 1013123, "Összesen - Belső - Egyéb netó", 100, "self_other_netto", false, false, true},
    {"self_sum_netto", 1013124, "Összesen - Belső - Össz. netó", 100, "self_sum_netto", false, false, true},
    {"guar_part_netto", 1013125, "Összesen - Garancia - Alkatrész netó", 100, "guar_part_netto", false, false, true},
    {"guar_lab_netto", 1013126, "Összesen - Garancia - Munkadíj netó", 100, "guar_lab_netto", false, false, true},
    {"uar_other_netto", 1013127, "Összesen - Garancia - Egyéb netó", 100, "uar_other_netto", false, false, true},
    {"guar_sum_netto", 1013128, "Összesen - Garancia - Össz. netó", 100, "guar_sum_netto", false, false, true},
    {"sum_part_netto", 1013129, "Összesen - Alkatrész netó", 100, "sum_part_netto", false, false, true},
    {"sum_lab_netto", 1013130, "Összesen - Munkadíj netó", 100, "sum_lab_netto", false, false, true},
    {"sum_other_netto", 1013131, "Összesen - Egyéb netó", 100, "sum_other_netto", false, false, true},
    {"sum_sum_netto", 1013132, "Összesen - Össz. netó", 100, "sum_sum_netto", false, false, true},
    {"service_memo", 1004370, "Car memo", 300, "service_memo", false, false, false},
    {"car_memo", 1004362, "Service memo", 300, "car_memo", false, false, false},
    {"insurance_cus_name", 1002259, "Insurance customer name", 300, "insurance_cus_name", false, false, false},
};

} // namespace

// The list is built by the first call and lives until the program ends, so callers may keep the
// reference. An entry's index is the same as in WkfSearchFields, which walks the same table.
const std::vector<TZColumnDef> &WkfSearchColumns()
{
    static const std::vector<TZColumnDef> columns = [] {
        std::vector<TZColumnDef> out;
        int position = 0;
        for (const WkfFieldRow &row : wkfFieldRows) {
            TZColumnDef def;
            // The ID equals the index in the list, so it can be used directly to look up the
            // matching entry of WkfSearchFields.
            def.ID = position;
            def.FieldName = QString::fromUtf8(row.field);
            def.CaptionId = row.captionId;
            def.Caption = QString::fromUtf8(row.caption);
            def.Width = row.width;
            // With a default count of 9, positions 0 to 8 (repair_order_number to advisor_namwe)
            // start chosen and position 9 (PROJ_NAME) does not.
            def.DefaultChosen = position < WkfSearchDefaultFieldCount;
            out.push_back(def);
            ++position;
        }
        return out;
    }();
    return columns;
}

// Runs over the table in the same order as WkfSearchColumns and skips no row; filtering rows in
// one of the two would pair columns with the wrong extra fields.
const std::vector<TWkfSearchField> &WkfSearchFields()
{
    static const std::vector<TWkfSearchField> fields = [] {
        std::vector<TWkfSearchField> out;
        for (const WkfFieldRow &row : wkfFieldRows)
            out.push_back({QString::fromUtf8(row.extra), row.customer, row.postAddress, row.amount});
        return out;
    }();
    return fields;
}

// The link runs one way: 9 brings 18, but 18 does not bring 9. A status without a link gives an
// empty list.
QList<int> LinkedWkfStatuses(int statusId)
{
    if (statusId == 9)
        return {18};
    if (statusId == 12)
        return {19};
    return {};
}

// For "9,12" the result is 9, 18, 12, 19; for "18,9" it is 18, 9, since 18 is already there when 9
// brings it. Text without digits gives an empty list. A minus sign is a separator like the rest,
// so "-9" reads as 9.
QList<int> ParseWkfStatusList(const QString &text)
{
    QList<int> ids;
    // Keeps the order of first appearance and drops repeats, whether an id was written in the text
    // or brought along by another.
    const auto add = [&ids](int id) {
        if (!ids.contains(id))
            ids << id;
    };
    QString run;
    const auto flush = [&] {
        // Two separators in a row, as in "9, 12", arrive here with nothing collected and must not
        // add an id.
        if (run.isEmpty())
            return;
        bool ok = false;
        const int id = run.toInt(&ok);
        // Cleared before the result is tested, so that digits too large for an int are dropped and
        // do not run into the next id.
        run.clear();
        if (!ok)
            return;
        add(id);
        for (int linked : LinkedWkfStatuses(id))
            add(linked);
    };
    for (const QChar c : text) {
        // Compares with the ASCII digits and not with QChar::isDigit, which also accepts digits of
        // other scripts.
        if (c >= u'0' && c <= u'9')
            run += c;
        else
            flush();
    }
    // An id at the very end of the text has no separator behind it; without this call "9,12" would
    // lose the 12 and its 19.
    flush();
    return ids;
}

// Both outputs are overwritten, whatever they held before. Checked ids 9, 18, 7 give "9,18" and
// true; 7 alone gives an empty text and true, so an empty text by itself does not mean that
// nothing was checked.
void BuildWkfOrderStatus(const QList<int> &checked, QString &orderStatus, bool &reserved)
{
    QStringList ids;
    reserved = false;
    for (int id : checked) {
        if (id == 7)
            reserved = true;
        else
            ids << QString::number(id);
    }
    orderStatus = ids.join(u',');
}

QString NormaliseWkfNumber(const QString &text)
{
    QString out = text;
    // The two code points are the capital and the small letter, so the replacement does not depend
    // on upper-casing first: "mö12" becomes "M012".
    out.replace(QChar(0x00D6), u'0').replace(QChar(0x00F6), u'0');
    return out.toUpper();
}

QString WkfSatisfiedText(const QString &callbackDate, const QString &satisfied)
{
    // The callback date decides first: without one, even an answer of "y" shows nothing. A date of
    // blanks counts as missing.
    if (callbackDate.trimmed().isEmpty())
        return QString();
    if (satisfied.isEmpty())
        return GetLangText(1007101, QStringLiteral("Not"));
    // The answer is compared exactly, without trimming or folding case, so "Y" falls through to
    // the last text.
    if (satisfied == QLatin1String("y"))
        return GetLangText(1007100, QStringLiteral("Yes"));
    return GetLangText(2205796, QStringLiteral("No answer"));
}

} // namespace qiro::serviceadmin
