/*
 * Holds the catalogue of output fields for the work item search and gives access to it by number
 * and by caption. The table is written in groups of related fields, not in number order;
 * WfItemFields() sorts it once into a vector whose index is the catalogue number.
 * WfItemFieldText() turns a number into the caption shown, and WfItemFieldByText() goes the other
 * way by comparing those captions. BuildWfItemStatement() reads the same vector and joins the SQL
 * fragments of the chosen fields into its statement, so the numbers here and the numbers tested
 * there have to agree.
 */
#include "serviceadmin/core/wfitemcore.h"

#include "base/langtext.h"

#include <algorithm>
#include <utility>

namespace qiro::serviceadmin {

namespace {

// Pairs a field with its catalogue number, which lets the table keep its own order. The SQL
// fragments in the field are pieces of comma-separated lists, so those for the select and group
// lists end with a comma that the statement builder relies on. Inner fragments use the aliases of
// the inner query (j, i, pt, cch); outer ones read its result as x or use tables joined outside,
// such as wkf, car and customer_p.
struct TEntry
{
    // Index of the field in WfItemFields(). The numbers run from 0 to 69 without a gap or a
    // repeat, and the rules of BuildWfItemStatement() test them directly: 31 is workername, 32
    // move_date, 13 and 14 the end vouchers, 44 the campaign. Renumbering an entry means changing
    // those tests and the field groups next to them as well.
    int entry;
    TWfItemField field;
};

// The 70 output fields by their catalogue number.
const TEntry wfEntries[] = {
    {0,
     {"wkf_number", 1004256, "Rep.ord.num.", 120, "",
      "wkf.wkf_id, prefix_str(wkf.wkf_prefix, wkf.wkf_year, wkf.wkf_serial) wkf_number,",
      "wkf.wkf_prefix,wkf.wkf_year, wkf.wkf_serial,wkf.wkf_id,", "", "", false, true}},
    {1,
     {"lic_plate_num", 1000842, "Lic. plate no.", 65, "", "car.lic_plate_num,", "=", "", "", false, false}},
    {51,
     {"first_install_date", 1004069, "Első üz.hely.", 66, "", "car.first_install_date,", "=", "", "", false,
      false}},
    {2,
     {"own_order_number", 1003504, "Saját rend. szám", 88, "", "ownordernumber(car.car_id) own_order_number,",
      "car.car_id,", "", "", false, false}},
    {3, {"vin_number", 1010760, "VIN.number", 120, "", "car.vin_number,", "=", "", "", false, false}},
    {4, {"cartype_desc", 1004065, "Beírt modell", 70, "", "car.cartype_desc,", "=", "", "", false, false}},
    {5,
     {"brand", 1010194, "Márka", 60, "", "ncar_brand.brand,", "=", "ncar_brand,",
      "ncar_brand.brand_id(+) = car.brand_id", false, false}},
    {39,
     {"vehicle_class", 1010213, "Jármű jelleg", 60, "",
      "paramsname('vehicle_class', NULL, nvl(car.fajta,0)) vehicle_class,", "car.fajta,", "", "", false,
      false}},
    {6, {"modell", 1010190, "modell", 70, "", "car.modell,", "=", "", "", false, false}},
    {7, {"cartype_id", 1004858, "felszereltseg", 70, "", "car.cartype_id,", "=", "", "", false, false}},
    {8,
     {"wkf_status", 1004916, "Munkalap állapot", 90, "w.wkstat_id wkf_stat_id,",
      "paramsname('WORK_STATUS',{lang},x.wkf_stat_id) wkf_status,", "x.wkf_stat_id,", "", "", true, false}},
    {9,
     {"cus_link_name", 1004188, "Munka felvevo", 130, "w.advisor,", "cus_link.cus_link_name,", "=",
      "cus_link,", "cus_link.cus_link_id(+) = x.advisor", false, false}},
    {12, {"cre_date", 1004774, "nyitás dátum", 66, "", "wkf.cre_date,", "=", "", "", false, false}},
    {57, {"km_no", 1004070, "Km óra állás", 66, "", "wkf.km_no,", "=", "", "", false, false}},
    {45, {"guar_request", 1004576, "Gar. igényszám", 80, "", "wkf.guar_request,", "=", "", "", false, true}},
    {46, {"damage_no", 1004566, "Kárszám", 80, "", "wkf.damage_no,", "=", "", "", false, true}},
    {13,
     {"end_inv_voucher", 1004914, "Végbiz. száma", 110, "", "{end_voucher_numbers}", "", "", "", false,
      false}},
    {14,
     {"end_inv_vou_date", 1004915, "Végbiz. dátuma", 90, "", "{end_voucher_dates}", "", "", "", false,
      false}},

    {10,
     {"payer_name", 1014098, "payer_name", 165, "",
      "get_cusname_with_code(customer_p.cus_name,customer_p.cus_code) payer_name,",
      "customer_p.cus_name, customer_p.cus_code,", "", "", false, false}},
    {33,
     {"cus_p_postcode", 1013308, "cus_p_postcode", 50, "", "customer_p.cus_postcode cus_p_postcode,",
      "customer_p.cus_postcode,", "", "", false, false}},
    {34,
     {"cus_p_city", 1013307, "cus_p_city", 100, "", "customer_p.cus_city cus_p_city,", "customer_p.cus_city,",
      "", "", false, false}},
    {35,
     {"cus_p_address", 1013309, "cus_p_address", 165, "", "customer_p.cus_address cus_p_address,",
      "customer_p.cus_address,", "", "", false, false}},
    {36,
     {"cus_p_tel", 1013311, "cus_p_tel", 100, "", "customer_p.cus_tel cus_p_tel,", "customer_p.cus_tel,", "",
      "", false, false}},
    {37,
     {"cus_p_mobil", 1013312, "cus_p_mobil", 100, "", "customer_p.cus_mobil cus_p_mobil,",
      "customer_p.cus_mobil,", "", "", false, false}},
    {52,
     {"p_main_email", 1013310, "p_main_email", 100, "", "customer_p.main_email p_main_email,",
      "customer_p.main_email,", "", "", false, false}},
    {11,
     {"owner_name", 1013313, "owner_name", 165, "",
      "get_cusname_with_code(customer_o.cus_name,customer_o.cus_code) owner_name,",
      "customer_o.cus_name,customer_o.cus_code,", "", "", false, false}},
    {59,
     {"cus_o_postcode", 1013315, "cus_o_postcode", 50, "", "customer_o.cus_postcode cus_o_postcode,",
      "customer_o.cus_postcode,", "", "", false, false}},
    {58,
     {"cus_o_city", 1013314, "cus_o_city", 100, "", "customer_o.cus_city cus_o_city,", "customer_o.cus_city,",
      "", "", false, false}},
    {60,
     {"cus_o_address", 1013316, "cus_o_address", 165, "", "customer_o.cus_address cus_o_address,",
      "customer_o.cus_address,", "", "", false, false}},
    {62,
     {"cus_o_tel", 1013318, "cus_o_tel", 100, "", "customer_o.cus_tel cus_o_tel,", "customer_o.cus_tel,", "",
      "", false, false}},
    {63,
     {"cus_o_mobil", 1013319, "cus_o_mobil", 100, "", "customer_o.cus_mobil cus_o_mobil,",
      "customer_o.cus_mobil,", "", "", false, false}},
    {61,
     {"o_main_email", 1013317, "o_main_email", 100, "", "customer_o.main_email o_main_email,",
      "customer_o.main_email,", "", "", false, false}},
    {40,
     {"contact_name", 1013320, "contact_name", 165, "",
      "get_cusname_with_code(customer_c.cus_name,customer_c.cus_code) contact_name,",
      "customer_c.cus_name,customer_c.cus_code,", "", "", false, false}},
    {65,
     {"cus_c_postcode", 1013322, "cus_c_postcode", 50, "", "customer_c.cus_postcode cus_c_postcode,",
      "customer_c.cus_postcode,", "", "", false, false}},
    {64,
     {"cus_c_city", 1013321, "cus_c_city", 100, "", "customer_c.cus_city cus_c_city,", "customer_c.cus_city,",
      "", "", false, false}},
    {66,
     {"cus_c_address", 1013323, "cus_c_address", 165, "", "customer_c.cus_address cus_c_address,",
      "customer_c.cus_address,", "", "", false, false}},
    {68,
     {"cus_c_tel", 1013325, "cus_c_tel", 100, "", "customer_c.cus_tel cus_c_tel,", "customer_c.cus_tel,", "",
      "", false, false}},
    {69,
     {"cus_c_mobil", 1013326, "cus_c_mobil", 100, "", "customer_c.cus_mobil cus_c_mobil,",
      "customer_c.cus_mobil,", "", "", false, false}},
    {67,
     {"c_main_email", 1013324, "c_main_email", 100, "", "customer_c.main_email c_main_email,",
      "customer_c.main_email,", "", "", false, false}},

    {15,
     {"worktype", 1011478, "Munka típusa", 60, "j.worktype_id,",
      "paramsname('WORK_TYPE',{lang}, x.worktype_id) worktype,", "x.worktype_id,", "", "", false, false}},
    {16,
     {"work_paytype", 1004917, "Fizetés módja", 60, "j.wptype_id,",
      "paramsname('WORKFORM_PAYTYPE',{lang}, x.wptype_id) work_paytype,", "x.wptype_id,", "", "", false,
      false}},
    {17,
     {"job_status", 1012053, "Job állapot", 90, "j.wkstat_id job_stat_id,",
      "paramsname('WORK_STATUS',{lang},x.job_stat_id) job_status,", "x.job_stat_id,", "", "", true, false}},
    {18,
     {"menu_orign", 1004088, "Menü típus", 70, "j.orign_id,",
      "paramsname('ORIGN',{lang},x.orign_id) menu_orign,", "x.orign_id,", "", "", true, false}},
    {19, {"menucode", 1011289, "Menü ", 70, "j.menucode,", "x.menucode,", "=", "", "", true, false}},
    {20,
     {"gwe_type", 2102458, "GWE javítás típus", 150, "j.gwe_repair_data_type,",
      "paramsname('GWE_TYPE',{lang},x.gwe_repair_data_type) gwe_type,", "x.gwe_repair_data_type,", "", "",
      false, false}},
    {21,
     {"bmi_category", 2102459, "BMI kategória", 70, "j.bmi_category_id,",
      "paramsname('JOB_BMI_CATEGORY',{lang},x.bmi_category_id) bmi_category,", "x.bmi_category_id,", "", "",
      true, false}},
    {22,
     {"job_desc", 1004920, "Megrendelt munka leírás", 150, "j.description job_desc,", "x.job_desc,", "=", "",
      "", true, false}},
    {44,
     {"campaign_desc", 1009000, "Kampány", 150, "nvl(cch.description,cch.campaign_code) campaign_desc,",
      "x.campaign_desc,", "=", "", "", true, false}},
    {41, {"w_start", 1004819, "Munka kezdete", 110, "pt.w_start,", "x.w_start,", "=", "", "", true, false}},
    {42, {"w_end", 1010799, "Munka vége", 110, "pt.w_end,", "x.w_end,", "=", "", "", true, false}},
    {43, {"hours", 1004315, "Produktív idő", 60, "pt.hours,", "x.hours,", "=", "", "", true, false, true}},
    {53,
     {"prodtime_worker", 1003286, "Produktív dolgozó", 110, "pt.cus_link_id prodtime_workerid,",
      "get_user_name( x.prodtime_workerid) prodtime_worker,", "x.prodtime_workerid,", "", "", true, false}},
    {47,
     {"ows_send_date", 1012490, "OWS állapot dátum", 100, "",
      "get_ows_status_date(x.jobid, x.ows_status_id) ows_send_date,", "", "", "", false, false}},
    {48,
     {"ows_statusname", 1005960, "OWS állapot", 100, "",
      "paramsname('ows_status', def_language, x.ows_status_id) ows_statusname,", "", "", "", false, false}},
    {49,
     {"exception_str", 1012491, "OWS állapot memo", 150, "",
      "get_ows_status_memo(x.jobid, x.ows_status_id) exception_str,", "", "", "", false, false}},
    {50,
     {"job_ACCEPT_NUMBER", 1012494, "Gar. elfogadás szám", 150, "",
      "get_job_ACCEPT_NUMBER(x.jobid) job_ACCEPT_NUMBER,", "", "", "", false, false}},

    {23,
     {"witem_type", 1004093, "Tétel típus", 70, "i.witype_id,",
      "paramsname('WORKITEM_TYPE',{lang},x.witype_id) witem_type,", "x.witype_id,", "", "", true, false}},
    {56,
     {"labour_skill", 1004320, "Munka kategória", 100, "i.skill_id,",
      "paramsname('labour_skill',{lang},x.skill_id) labour_skill,", "x.skill_id,", "", "", true, false}},
    {24,
     {"item_status", 1004921, "Tétel állapot", 90, "i.wkstat_id item_stat_id,",
      "paramsname('WORK_STATUS',{lang},x.item_stat_id) item_status,", "x.item_stat_id,", "", "", true,
      false}},
    {25,
     {"labour_code", 1011288, "Munka kód ", 90, "i.labour_code,", "x.labour_code,", "=", "", "", true,
      false}},
    {26,
     {"item_desc", 1004919, "Tétel leírás", 150, "i.description item_desc,", "x.item_desc,", "=", "", "",
      true, false}},
    {38,
     {"unit_desc", 1000092, "Mennyiségi egység", 60,
      "decode(i.witype_id, 1, a.store_unit_id, i.art_unit_id) art_unit_id,",
      "paramsname('art_unit', def_language, x.art_unit_id) unit_desc,", "x.art_unit_id,", "", "", true,
      false}},
    {55,
     {"price", 1001417, "Nettó egységár", 50, "i.price price,", "x.price,", "=", "", "", true, false, true}},
    {27,
     {"item_category", 1004922, "Munkadíj ktgória", 100, "i.cat_id,",
      "paramsname('LABOUR_CATEGORY',{lang},x.cat_id) item_category,", "x.cat_id,", "", "", true, false}},
    {28,
     {"item_book", 1003204, "Tétel jogcím", 100, "i.book_id,",
      "paramsname('INV_BOOKING_CODES',{lang},x.book_id) item_book,", "x.book_id,", "", "", true, false}},
    {29,
     {"alvname", 1010897, "Alvállalkozó", 130, "i.witem_id witem_id,",
      "get_cusname_with_code(customer_alv.cus_name,customer_alv.cus_code) alvname,",
      "customer_alv.cus_name,customer_alv.cus_code,", "customer customer_alv,external_divide exd,",
      "customer_alv.cus_id(+) = exd.alv_cus and exd.invitem_id is null and exd.intvitem_id is null and "
      "exd.witem_id(+) = x.witem_id",
      true, false}},
    {30,
     {"art_number", 1000389, "Cikkszám", 70, "i.art_id,", "article.art_number,", "=", "article,",
      "article.art_id(+) = x.art_id", true, false}},
    {54,
     {"inv_partnumber", 1013169, "Számlázási cikkszám ", 90, "i.inv_partnumber,", "x.inv_partnumber,", "=",
      "", "", true, false}},
    {31,
     {"workername", 1004117, "Dolgozó", 110, "{workerid}", "get_user_name( x.workerid) workername,",
      "x.workerid,", "", "", true, false}},
    {32,
     {"move_date", 1011622, "Raktárforg. dát.", 90, "{move_date}", "x.move_date,", "move_date,", "", "", true,
      false}},
};

} // namespace

// Several fragments are not finished SQL. {lang} becomes the language number, and for entries 13,
// 14, 31 and 32 the builder writes the whole fragment in place of the token. A group text of "="
// means that the outer fragment is repeated in the group by list, as for car.lic_plate_num. Code
// that uses a fragment directly has to resolve these first.
const std::vector<TWfItemField> &WfItemFields()
{
    // Built on the first call and kept for the rest of the program, so references into it stay
    // valid. C++ guarantees that this initialisation runs once even if several threads arrive
    // together.
    static const std::vector<TWfItemField> fields = [] {
        // Sized by the number of table rows, so the highest catalogue number must be one less than
        // that count. With 70 rows the valid indexes are 0 to 69.
        std::vector<TWfItemField> out(std::size(wfEntries));
        // Entry 51 is the third row of the table but goes to index 51. A number outside the size
        // makes at() throw on the first use of the catalogue, while a number used twice would
        // overwrite the earlier row and leave another index with an empty field.
        for (const TEntry &e : wfEntries)
            out.at(size_t(e.entry)) = e.field;
        return out;
    }();
    return fields;
}

// Gives the caption as shown, by handing the caption id and the stored text to GetLangText(). The
// result is trimmed because some stored captions end in a blank, for example "Menü " and "Munka
// kód ", and WfItemFieldByText() compares trimmed texts.
QString WfItemFieldText(int entry)
{
    const std::vector<TWfItemField> &fields = WfItemFields();
    // The sign is tested before the cast, since a negative number cast to size_t would become a
    // very large one. An unknown number gives a null string, not an error.
    if (entry < 0 || size_t(entry) >= fields.size())
        return QString();
    const TWfItemField &f = fields[size_t(entry)];
    return GetLangText(f.captionId, QString::fromUtf8(f.caption)).trimmed();
}

// Finds a field by comparing the text with the caption of each entry in turn, so the result
// depends on what GetLangText() returns at the time of the call; a caption stored under another
// language may no longer be found. The comparison is exact, including upper and lower case, apart
// from blanks at the ends.
int WfItemFieldByText(const QString &text)
{
    const QString wanted = text.trimmed();
    // The search goes up by catalogue number and not by table order. If two captions are equal in
    // the current language, the lower number wins, and the higher one cannot be reached by its
    // text.
    for (int i = 0; i < int(WfItemFields().size()); ++i)
        if (WfItemFieldText(i) == wanted)
            return i;
    // The caller has to test for -1 before using the result as an index; WfItemFieldText() and the
    // statement builder both tolerate it, the vector itself does not.
    return -1;
}

} // namespace qiro::serviceadmin
