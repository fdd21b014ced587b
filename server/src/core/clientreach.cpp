#include "clientreach.h"

#include "arearows.h"
#include "bookrules.h"
#include "database.h"
#include "servererror.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The rights of the accounting's windows: each of them reads the ledger, the trays and the
// closes (the queries, the journal, the extract, the posting and its checks, the assets).
const QStringList &accountingRights()
{
    static const QStringList rights = [] {
        QStringList r;
        for (const char *name :
             {"konyvfunc_szla_kontirozhat", "konyvfunc_szla_megtekinthet", "konyvfunc_ptar_kontirozhat",
              "konyvfunc_ptar_megtekinthet", "konyvfunc_bank_kontirozhat", "konyvfunc_bank_megtekinthet",
              "konyvfunc_belbizt_kontirozhat", "konyvfunc_belbizt_megtekinthet", "konyvfunc_svegyest_kontirozhat",
              "konyvfunc_svegyest_megtekinthet", "konyvfunc_evegyest_kontirozhat", "konyvfunc_evegyest_megtekinthet",
              "konyvfunc_ins_svegyes", "konyvfunc_fkvkiv_fut", "konyvfunc_fokonyv_naplo", "konyvfunc_afalista_fut",
              "konyvfunc_afalista_zarassal", "konyvfunc_all_lek_fut", "konyvfunc_all_lek_edit",
              "konyvfunc_all_rip_fut", "konyvfunc_all_rip_edit", "konyvfunc_felh_riport_fut",
              "konyvfunc_felhaszn_leker_fut", "konyvfunc_autkont_futhat", "konyvfunc_elokont_futhat",
              "konyvfunc_konyvelest_ellenoriz", "konyvfunc_kont_ellenor_fut", "konyvfunc_evvaltas",
              "konyvfunc_evet_valthat", "konyvfunc_fkv_nyitas", "konyvfunc_nyito_tetelek_lek",
              "konyvfunc_nyito_tetelek_edit", "konyvfunc_kiegyenlitetlen_szall_szla",
              "konyvfunc_hatarun_tuli_szamlak_lek", "konyvfunc_folyoszla_riport_fut",
              "konyvfunc_folyoszla_autkiegy", "konyvfunc_talca_kiegykapcs_fut", "konyvfunc_talca_kiegykapcs_edit",
              "konyvfunc_talca_biz_del", "konyvfunc_targyieszk_lek", "konyvfunc_targyieszk_edit",
              "konyvfunc_targyieszk_felad", "konyvfunc_zaras_datum_fut", "konyvfunc_zaras_datum_edit",
              "konyvfunc_ugyfel_analitika_fut", "konyvfunc_setdat_kontirozas", "konyvfunc_szlatuk_fut",
              "konyvfunc_merleg_fut", "konyvfunc_eredmenykimutatas_fut", "konyvfunc_rendszkapcs_fut",
              "konyvfunc_jogcimek_lek", "konyvfunc_jogcimek_edit", "konyvfunc_ptarhelyek_lek",
              "konyvfunc_ptarhelyek_edit", "konyvfunc_bankszamlak_lek", "konyvfunc_bankszamlak_edit",
              "konyvfunc_kontirozasok_lek", "konyvfunc_kontirozasok_edit", "konyvfunc_adatot_exportalhat"})
            r << QLatin1String(name);
        return r;
    }();
    return rights;
}

// The rights of the windows that read the finance documents: the cashier's and the bank's
// windows, the customer accounts and letters, the counter's receipts and the cash desk
// choice of invoicing and the parts counter, the customer's events and pages, the vehicle
// finance of the workshop, the rental's and the projects' payments, the exports.
const QStringList &financeRights()
{
    static const QStringList rights = [] {
        QStringList r = accountingRights();
        for (const char *name :
             {"penzt_felvitel", "penzt_lekerd", "penzt_modositas", "penzt_torzs_karb", "cash_desk_view",
              "cashier_storno", "penzugyi_napi_gyorsr", "bank_karbant", "bank_lekerd", "bank_torzs_karb",
              "bank_account_number_view", "import_bank", "account_mod_customer", "account_mod_supplier",
              "account_query_customer", "account_query_customer_all", "account_query_supplier",
              "account_query_supplier_all", "comp_letter_edit", "inv_edit", "inv_info", "customer_view",
              "workform_view", "workform_edit", "rent_use", "exporting"})
            r << QLatin1String(name);
        return r;
    }();
    return rights;
}

// Every table of the books, with the rights of the windows that read it (none: read by all).
const QHash<QString, const QStringList *> &booksReaders()
{
    static const QHash<QString, const QStringList *> tables = [] {
        QHash<QString, const QStringList *> t;
        // The ledger and its log, the trays, the closes, the VAT closes, the asset movements,
        // the accounting's own miscellaneous documents.
        for (const char *name :
             {"fkv_forgalom", "fkv_forgalom_napi", "tmp_fkv_forgalom", "fkv_forg_log", "fkv_kiegyenlites", "fkv_nyito_beolvasas",
              "talca_kapcsolo", "torolt_talca_sor", "acc_close_date", "acc_close_date_log", "acc_year",
              "acc_module_close_date", "acc_module_close_date_log", "vat_list_rec", "vat_list_rec_item",
              "tmp_vat_list_rec_item", "targyi_forg", "targyi_forg_p", "k_vegyes_fej", "k_vegyes_torzs",
              "k_ptar", "k_bank"})
            t.insert(QLatin1String(name), &accountingRights());
        for (const char *kind : {"szamla", "penztar", "belsobiz", "bank", "egyeb"})
            for (const char *part : {"fej", "torzs"})
                for (const char *prefix : {"", "tmp_"})
                    t.insert(QStringLiteral("%1talca_%2_%3").arg(QLatin1String(prefix), QLatin1String(kind),
                                                                  QLatin1String(part)),
                             &accountingRights());
        // The desks and bank accounts: read by every window that takes or shows a payment
        // (the invoices' bank account, the counter's desk), written only by their registers'
        // procedures.
        for (const char *name : {"ptar_rogz", "bank_rogz", "bank"})
            t.insert(QLatin1String(name), nullptr);
        // The cash and bank documents and their lines, the statements, the settlements and the
        // account items.
        for (const char *name :
             {"cash_document", "cash_doc_cache", "cash_doc_cache_item",
              "cash_document_log_head", "cash_document_log_item", "penztar_fej_rogz_temp", "penztar_torzs_rogz_temp",
              "ny_zaro_rek", "bank_document", "bank_document_item", "bank_document_log_head",
              "bank_document_log_item", "bank_fej_rogz_temp", "bank_torzs_rogz_temp", "ebank_statement_head",
              "ebank_statement_item", "customer_account", "customer_account_relation",
              "customer_account_relation_log", "kompenzal", "kompenzacio", "misc_document", "folyoszamla"})
            t.insert(QLatin1String(name), &financeRights());
        return t;
    }();
    return tables;
}

// The rights of the posting windows: each kind's and the own items'.
const QStringList &postingRights()
{
    static const QStringList rights{QStringLiteral("konyvfunc_szla_kontirozhat"),
                                    QStringLiteral("konyvfunc_ptar_kontirozhat"),
                                    QStringLiteral("konyvfunc_bank_kontirozhat"),
                                    QStringLiteral("konyvfunc_belbizt_kontirozhat"),
                                    QStringLiteral("konyvfunc_svegyest_kontirozhat"),
                                    QStringLiteral("konyvfunc_evegyest_kontirozhat"),
                                    QStringLiteral("konyvfunc_ins_svegyes")};
    return rights;
}

// The changes of the books that windows make through client SQL, each with the rights of
// its window; the triggers of sealBooks check them as the procedures check the same rows.
struct BooksWrite
{
    const char *table;
    int action;
    // Of an update: the columns it may set ("dim" for every dimension column).
    QStringList columns;
    QStringList rights;
};

const QList<BooksWrite> &booksWrites()
{
    const QStringList &posting = postingRights();
    static const QList<BooksWrite> writes{
        // The posting window's and the own items' dimensions of a line.
        {"fkv_forgalom", SQLITE_UPDATE, {QStringLiteral("dim"), QStringLiteral("kont_afaalap")}, posting},
        {"tmp_fkv_forgalom", SQLITE_UPDATE, {QStringLiteral("dim"), QStringLiteral("kont_afaalap")}, posting},
        // The posting window's filing number of an invoice.
        {"talca_szamla_fej", SQLITE_UPDATE, {QStringLiteral("konyv_iktat_no")},
         {QStringLiteral("konyvfunc_szla_kontirozhat")}},
        {"tmp_talca_szamla_fej", SQLITE_UPDATE, {QStringLiteral("konyv_iktat_no")},
         {QStringLiteral("konyvfunc_szla_kontirozhat")}},
        // The bank accounts' default account.
        {"bank_rogz", SQLITE_UPDATE, {QStringLiteral("alap_ert")}, {QStringLiteral("bank_torzs_karb")}},
        // The statement entry's credit lines at the day's rate.
        {"bank_torzs_rogz_temp", SQLITE_UPDATE, {QStringLiteral("rate"), QStringLiteral("btorzs_osszeg")},
         {QStringLiteral("bank_karbant")}},
        // The cash settlement's card desk of the document being entered.
        {"penztar_fej_rogz_temp", SQLITE_UPDATE, {QStringLiteral("ptar_id")}, {QStringLiteral("penzt_felvitel")}},
        // The export's mark of a compensation sent.
        {"kompenzal", SQLITE_UPDATE, {QStringLiteral("fej_id")}, {QStringLiteral("exporting")}},
        // The pre-posting batch's clearing of staged miscellaneous heads without lines.
        {"tmp_talca_egyeb_fej", SQLITE_DELETE, {},
         {QStringLiteral("konyvfunc_elokont_futhat"), QStringLiteral("konyvfunc_autkont_futhat")}},
    };
    return writes;
}

// A rule's refusal carried out of an SQL function: the statement fails with the rule's text
// and code.
void refuseInSql(sqlite3_context *ctx, Database &db, const ServerError &e)
{
    db.setRefusal(e.Message(), e.code());
    const QByteArray text = e.Message().toUtf8();
    sqlite3_result_error(ctx, text.constData(), int(text.size()));
}

void sqlBooksClient(sqlite3_context *ctx, int, sqlite3_value **)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    sqlite3_result_int(ctx, db->inClientSql() ? 1 : 0);
}

// books_open_day(day, scope): 1, or the close's refusal of a day inside a closed period.
void sqlBooksOpenDay(sqlite3_context *ctx, int, sqlite3_value **v)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    if (!db->inClientSql() || sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    const QString scope = argText(v[1]);
    try {
        Database::ServerSql server(*db);
        refuseClosedDay(*db, bookDay(QJsonValue(argText(v[0]))),
                        scope == QLatin1String("vat")      ? CloseScope::Vat
                        : scope == QLatin1String("module") ? CloseScope::Module
                                                           : CloseScope::Books);
        sqlite3_result_int(ctx, 1);
    } catch (const ServerError &e) {
        refuseInSql(ctx, *db, e);
    } catch (...) {
        sqlite3_result_error(ctx, "books_open_day failed", -1);
    }
}

// books_refuse(text): the refusal of a change the books' rules forbid.
void sqlBooksRefuse(sqlite3_context *ctx, int, sqlite3_value **v)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    refuseInSql(ctx, *db, SecurityError(argText(v[0]), -20403));
}

// books_amount(value, what): the value, or the amount rule's refusal.
void sqlBooksAmount(sqlite3_context *ctx, int, sqlite3_value **v)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    const int type = sqlite3_value_type(v[0]);
    if (!db->inClientSql() || type == SQLITE_NULL) {
        sqlite3_result_value(ctx, v[0]);
        return;
    }
    try {
        const QJsonValue value = type == SQLITE_INTEGER || type == SQLITE_FLOAT
                                     ? QJsonValue(sqlite3_value_double(v[0]))
                                     : QJsonValue(argText(v[0]));
        // A rate times an amount in currency keeps more decimals than the column shows.
        checkedMoney(value, argText(v[1]), MoneySign::Any, 8);
        sqlite3_result_value(ctx, v[0]);
    } catch (const ServerError &e) {
        refuseInSql(ctx, *db, e);
    } catch (...) {
        sqlite3_result_error(ctx, "books_amount failed", -1);
    }
}

// The registers the books read whose windows keep them: client SQL writes them only under
// the right of that window (the procedures of the window check the same right). No window
// of this system writes the accounting users or the VAT codes through SQL, and the chart and
// the accounting partners are written by their procedures; the rights are those of the
// windows that maintain them, for a statement of an administrator's tool.
const QHash<QString, QStringList> &registerWriters()
{
    static const QHash<QString, QStringList> tables{
        // Who may post, book and reverse: the procedures of the books ask for a live row.
        {QStringLiteral("k_ugyintezok"), {QStringLiteral("konyvfunc_ugyintezok_edit")}},
        {QStringLiteral("fokonyvi_karton"), {QStringLiteral("konyvfunc_szlatuk_edit")}},
        {QStringLiteral("k_afakodok"), {QStringLiteral("konyvfunc_afakod_edit")}},
        {QStringLiteral("konyvelesi_cimek"), {QStringLiteral("konyvfunc_partnerek_edit")}},
    };
    return tables;
}

// What the server's procedures alone write, because their rules read it: of an update the
// columns listed (none: every column), and the rows themselves where `rows` says so; these
// are refused by name. No window changes the other columns of an invoice or a stock row
// through its SQL either (kWindowWrites names none), so they are refused as well.
struct KeptByProcedures
{
    QStringList columns;
    bool rows = true;
};

const QHash<QString, KeptByProcedures> &procedureKept()
{
    static const QHash<QString, KeptByProcedures> tables{
        // An invoice's amounts and payment state: a payment is taken up to what it still owes.
        {QStringLiteral("invoice"),
         {{QStringLiteral("rate"), QStringLiteral("gross_value"), QStringLiteral("inv_value"),
          QStringLiteral("tax_value"), QStringLiteral("curr_netto"), QStringLiteral("curr_vat"),
          QStringLiteral("to_pay"), QStringLiteral("paid_value"), QStringLiteral("deposit_value"),
          QStringLiteral("insurance_value"), QStringLiteral("currency_id"), QStringLiteral("stornoflag"),
          QStringLiteral("proforma"), QStringLiteral("inv_year"), QStringLiteral("inv_serial")}}},
        // A vehicle's deal state: each step and the status set by hand have their procedure,
        // which asks the step's right and keeps the closing history.
        {QStringLiteral("vehicle_order"), {{QStringLiteral("customer_status")}, false}},
        // The stock quantity a posting checks before it issues.
        {QStringLiteral("store"), {{QStringLiteral("quantyty")}, false}},
        // How often a document was printed, which tells its reprints from the original: the
        // print steps count it.
        {QStringLiteral("voucher"), {{QStringLiteral("print_count")}, false}},
        // Whose pro-forma print an internal voucher is, which its deletion asks.
        {QStringLiteral("internal_voucher_head"),
         {{QStringLiteral("print_count"), QStringLiteral("proforma_usr_id")}, false}},
        {QStringLiteral("tender_head"), {{QStringLiteral("print_count")}, false}},
        {QStringLiteral("sup_tender_head"), {{QStringLiteral("print_count")}, false}},
        {QStringLiteral("buyer_order_head"), {{QStringLiteral("print_count")}, false}},
        {QStringLiteral("supplier_order_head"), {{QStringLiteral("print_count")}, false}},
        // The serials: taken through nextval, never set by hand.
        {QStringLiteral("qiro_sequences"), {}},
        // The change log: added to by the server's own triggers only.
        {QString::fromLatin1(ChangeLogTable), {}},
    };
    return tables;
}

// The tables whose rows the rules of the server's procedures read, read by client SQL and
// written only by the server (its procedures, its SQL functions, its triggers), but for the
// changes kWindowWrites names: the invoice kinds (the direction a payment is taken by), an
// invoice's lines (what a credit is measured by), the stock closes, the titles and the
// posting templates, rules and tax kinds the booking and the VAT lists take their accounts
// from, the VAT codes and the exchange rates, the record locks and the users' discount
// limits.
const char *const kReadOnlyTables[] = {
    "inv_type inv_item store_close_head k_jogcimek kontir_fej kontir_sor kontir_torzs fix_jogcimek jogcim_fkv",
    "k_tax_type k_tax_type_dimension taxcode rate lock_table usr_maxdiscount",
    // The part names' word index and its own tables: kept by the triggers on article.
    "article_name_words article_name_words_config article_name_words_data article_name_words_docsize",
    "article_name_words_idx",
};

// The changes the client's windows make through their own SQL of a table that is not open
// (read-only, or kept by the procedures): the table, the kinds of change (i insert, u
// update, d delete), the rights of the windows that make them, any one of which allows the
// change, and of an update the columns it may set (none: every column no procedure keeps).
// A table may stand more than once, a kind of change or a set of columns under the right of
// the window that makes it. A change every logged-in user may make has EveryUser for its
// rights and says why. The server's tests read the client's SQL texts and fail on such a
// table written there and not declared here, on a table declared here that no window
// writes, and on an entry with neither a right nor a reason.
struct WindowWrite
{
    const char *table;
    const char *changes;
    const char *rights;
    const char *columns = "";
    const char *why = "";
};

constexpr const char EveryUser[] = "*";

// The windows that write voucher drafts (the server's draft procedures ask the same).
constexpr const char kDraftRights[] =
    "customer_order_edit intv_edit inv_edit rent_billing_edit rent_billing_new site_orderedit sup_tender_edit "
    "supplier_order_edit tender_edit voucher_edit W-MOVETYPE_Tarol_atv workform_edit";

const WindowWrite kWindowWrites[] = {
    // The bill list: a line's agent, project and booking title.
    {"inv_item", "u", "inv_edit", "agent_id projectguid book_id"},
    // The titles' register: a title's status and delete flag; its accounts go through its
    // procedures.
    {"k_jogcimek", "u", "konyvfunc_jogcimek_edit", "status torolt"},
    // The posting templates: the accounts and dimensions of a template's line.
    {"kontir_torzs", "u", "konyvfunc_kontirozasok_edit"},
    // The VAT codes' register (its INSERT_/UPDATE_TAXCODE write as client SQL, and its list
    // flags a code deleted).
    {"taxcode", "iu", "vat_code"},
    // The areas' registers, documents and working tables the windows write through their own
    // SQL, with the rights the writing windows ask, as the client's SQL texts write them.
    // An entry without a right is one whose window's right is not settled yet: the server's
    // tests list them, and the list only shrinks.
    {"accessories", "iu", "service_params"},
    {"action", "iu", "func_car_discount_edit"},
    {"action_category", "iu", "func_car_discount_edit"},
    {"action_source", "iu", "car_params"},
    {"activity", "iu", "cus_params"},
    {"advanced_booking", "u", "adv_booking_edit modify_advisor_code"},
    {"agazati_adatsorok", "iu", "konyvfunc_all_rip_edit konyvfunc_felh_riport_edit"},
    {"approach", "iu", "cus_params"},
    {"art_booking_group", "iu", "part_edit"},
    {"art_booking_group", "u", "bmi_parmeters"},
    {"art_booking_group_type", "u", "part_edit", "deleted"},
    {"art_inv_partnumbers", "d", "service_params"},
    {"art_menu_head", "iu", "part_edit"},
    {"art_menu_item", "iu", "part_edit"},
    {"art_name", "iu", "srv_func_ecat_edit"},
    {"art_search", "d", "part_edit"},
    {"art_unit", "iu", "part_edit"},
    {"artgroup", "iu", "part_edit"},
    {"artgroup_brand", "id", "modify_system_brand"},
    // The part card (its delete mark and replacement), the receipt's margin code of a part,
    // the supplier order's default supplier, the Ford catalogue's part name; a part's cost
    // and list prices go through its procedures.
    {"article", "i", "part_edit"},
    {"article", "u", "part_edit", "deleted replacement_id"},
    {"article", "u", "part_edit voucher_edit", "margin_id"},
    {"article", "u", "supplier_order_edit", "def_supplier"},
    {"article", "u", "srv_func_ecat_edit", "art_name"},
    {"attachment", "u", "attachment_delete"},
    {"attachment_type", "iu", "attachment_params_edit"},
    {"attandance_register_type", "d", "service_params"},
    {"bankcode", "iu", "bank_torzs_karb"},
    {"belso_kts", "u", "movetypes_edit", "deleted"},
    {"billing_data", "ud", "biling_data_import"},
    {"biz_files", "d", "form_editor"},
    {"biz_form_picture_name", "d", "form_editor"},
    {"biz_szekcio", "iu", "form_editor"},
    {"buyer_order", "u", "customer_order_edit inv_edit reserve_edit"},
    {"buyer_order_head", "u", "customer_order_edit reserve_edit secmf_plv_order_send_to_pel workform_edit"},
    {"car", "iu", "car_edit"},
    {"car_segmentation", "iu", "cus_params"},
    {"car_type", "iu", "service_params"},
    {"car_type", "u", "edifact_importing"},
    {"cartype_search", "d", "edifact_importing"},
    {"cash", "u", "penzt_torzs_karb", "deleted"},
    {"cashier_print_s", "u", "penzt_torzs_karb"},
    {"checklist", "iu", "checklist_administrator service_params"},
    {"checklist_denial_reason", "u", "checklist_administrator service_params", "deleted"},
    {"checklist_fcj_preselect", "u", "checklist_administrator service_params", "deleted"},
    {"checklist_item", "u", "checklist_administrator service_params", "deleted"},
    {"checklist_item_job", "d", "checklist_administrator service_params"},
    {"checklist_item_memo", "d", "checklist_administrator service_params"},
    {"colour", "iu", "service_params"},
    {"company_group", "id", "konyvfunc_telephelyek_edit"},
    {"copy_text", "iu", "copy_text_edit"},
    {"costcover", "iu", "booking_codes costcovers movetypes_edit"},
    {"country_code", "iu", "cus_params"},
    {"county", "iu", "cus_params"},
    {"currency", "iu", "currency_edit"},
    {"cus_address", "i", "customer_editing"},
    {"cus_address_kind", "iu", "cus_params"},
    {"cus_address_type", "iu", "cus_params"},
    {"cus_article", "d", "supplier_part_ref"},
    {"cus_car_park", "iu", "customer_editing"},
    {"cus_contact_type", "iu", "cus_params customer_editing service_params"},
    {"cus_email", "iu", "customer_editing"},
    {"cus_history", "u", "exporting", "exported"},
    // The employees' register marks a link deleted; the export marks links sent. A link's
    // discount limit and minimum margin go through the register's procedures.
    {"cus_link", "u", "employers",
     "deleted record_modify_user_name record_modify_date record_modify_site_code"},
    {"cus_link", "u", "exporting", "exported"},
    {"cus_name_conv_rules", "iu", "cus_params"},
    {"cus_phone", "iu", "cus_params"},
    {"cus_phone_type", "iu", "cus_params"},
    {"cus_salution", "iud", "cus_params customer_editing service_params"},
    {"cus_title", "iu", "cus_params"},
    // The partner register's delete mark; a partner's data go through PKG_CUS.
    {"customer", "u", "customer_deleting", "deleted"},
    {"customer_csi_data", "u", "customer_editing", "deleted"},
    {"customer_origin_reason", "u", "cus_params", "deleted"},
    {"customer_origin_type", "u", "cus_params", "deleted"},
    {"custype", "iu", "bmi_parmeters cus_params"},
    {"custype_link", "iu", "actions cust_type_edit customer_export"},
    {"czepl_color", "i", "ncar_func_options_edit"},
    {"czepl_cover", "u", "ncar_func_options_edit"},
    {"czepl_entity", "i", "ncar_func_options_edit"},
    {"czepl_feature", "i", "ncar_func_options_edit"},
    {"deferred_reason", "u", "part_edit service_params", "deleted"},
    {"discount", "u", "discounts_edit"},
    // The discount groups' list marks a group deleted under the list's right; the dialog
    // writes through INSERT_/UPDATE_DISCOUNT_HEAD.
    {"discount_head", "u", "discounts_edit discounts_read", "deleted"},
    {"discount_statcodes", "d", "service_params"},
    {"divide_margin", "iu", "prefix_editing"},
    {"docketing", "iu", "attachment_edit docketing_edit inv_edit"},
    {"docketing_folder", "iu", "docketing_params_edit"},
    {"docketing_type", "iu", "docketing_params_edit"},
    {"domiciliation", "iu", "cus_params"},
    {"dot", "i", "func_print_templates_edit"},
    {"ebank_konst_jogc", "i", "bank_karbant import_bank"},
    {"edi_version", "id", "edifact_importing"},
    // The received price list's finalising marks its versions.
    {"edi_version", "u", "price_import_commit", "finalized finalize_date"},
    {"email_role", "u", "cus_params customer_editing service_params", "deleted"},
    {"fa_asset_group", "u", "rent_basic_data", "deleted"},
    {"fa_asset_no_disposable", "d", "rent_car_edit rent_car_new"},
    {"fa_asset_state", "u", "rent_basic_data", "deleted"},
    {"fa_borrow_type", "u", "rent_basic_data", "deleted"},
    {"fa_contract", "u", "rent_contract_sign", "contract_serial contract_usr"},
    {"fa_invitem_maintance", "u", "rent_basic_data", "deleted"},
    {"fa_lend", "u", "rent_jour_edit", "lend_state_id"},
    {"fa_lend_item", "u",
     "rent_contract_del rent_jour_receive rent_jour_receive_del rent_jour_release rent_jour_release_del "
     "rent_jour_reserve rent_jour_reserve_del rent_jour_reserve_del_onlyown"},
    {"fa_price", "iu", "rent_price_edit"},
    {"fa_price_list", "u", "rent_basic_data"},
    {"fa_price_type", "u", "rent_basic_data", "deleted"},
    {"fa_price_value", "iu", "rent_price_edit"},
    {"factory_status", "u", "car_params func_car_discount_edit", "deleted"},
    {"factory_status_category", "u", "car_params func_car_discount_edit"},
    {"fcj_head", "iu", "fcj_editor"},
    {"fcj_item", "iu", "fcj_editor"},
    {"felsz_cus", "iu", "account_mod_customer account_mod_supplier"},
    {"felszolitas_tipus", "iu", "account_mod_customer account_mod_supplier"},
    {"file_format_head", "u", "edifact_importing export_import_format_edit"},
    {"financing_missing_doc", "iu", "car_params"},
    {"fkv_kartondim", "iu",
     "konyvfunc_bank_kontirozhat konyvfunc_belbizt_kontirozhat konyvfunc_evegyest_kontirozhat "
     "konyvfunc_ins_svegyes konyvfunc_ptar_kontirozhat konyvfunc_svegyest_kontirozhat "
     "konyvfunc_szla_kontirozhat"},
    {"fluid_article", "id", "service_params"},
    {"fluid_type_code", "d", "edifact_importing"},
    {"fluids", "iu", "service_params"},
    {"ford_xfi_queue", "u", "ford_xfi_queue_manager", "test_case_id"},
    {"forename", "iu", "cus_params"},
    {"fuel", "iud", "ncar_func_options_edit service_params"},
    {"gk_elabe_jogcimek", "iu", "vhc_func_elabe_closing"},
    {"gk_hatosagi_dijak", "d", "booking_codes"},
    {"guar_programcode", "u", "service_params", "deleted"},
    // The warranty send window marks the vouchers it sends through the view guar_temp_head,
    // whose trigger writes guar_temp.
    {"guar_temp", "u", "GWE", "send_guar"},
    {"guar_temp_head", "u", "GWE", "send_guar"},
    {"guar_temp_item", "u", "workform_edit"},
    {"gwe_repairs_temp", "i", "GWE"},
    {"inp_invtype_prefix", "id", "prefix_editing"},
    {"instrument", "iu", "service_params"},
    {"internal_voucher_head", "u",
     "can_view_beszerzar intv_edit intv_info intv_storno movetype_bev movetype_kiad movetype_raktkoz "
     "voucher_edit"},
    {"internal_voucher_item", "u", "can_view_beszerzar"},
    {"inv_booking_codes", "iu", "booking_codes service_params"},
    {"inv_footer", "iu", "inv_footer"},
    {"inventory_head", "u", "inventory_close inventory_manager"},
    {"invoice_comments", "u", "inv_edit"},
    {"invoice_partnumbers", "u", "service_params"},
    {"items_sent", "d", "exporting"},
    {"iveco_vin", "id", "edifact_importing"},
    {"job", "iu", "adv_booking_edit schedulers_edit workform_edit"},
    {"job_guar_datas", "u", "workform_edit"},
    {"jotalas_rtf", "u", "service_params"},
    {"ksh_number", "iu", "ksh_numbers"},
    {"ksh_type", "iu", "ksh_numbers"},
    {"labour_cartype", "d", "edifact_importing"},
    {"labour_category", "iu", "hour_prices service_params"},
    {"labour_codes", "ud", "edifact_importing"},
    {"labour_group", "u", "hour_prices", "deleted"},
    {"labour_name", "id", "srv_func_ecat_edit workform_edit"},
    {"labour_skill", "iu", "hour_prices service_params"},
    {"labour_worker", "iu", "workform_edit"},
    // The norm division of a repair order (its group norms and its worker split), under the
    // repair order's right its menu item and the repair order's job menu ask: the working
    // copies of the order's norms and workers, and an item's category and divided quantity.
    {"labour_worker_tmp", "iud", "workform_edit"},
    {"link_activity", "iu", "actions"},
    {"lost_sales", "u", "lost_sale", "lost_date lost_sale_type_id usr_id sprint_log_id quantyty"},
    {"margin", "iu", "part_edit"},
    {"margin_ranges", "iud", "part_edit"},
    {"maximum_recno_inlogs", "u", "customer_export exporting"},
    {"memo_strings", "u", "service_params", "deleted"},
    {"modul_export_status_log", "i", "customer_export exporting"},
    // A voucher's draft, under the rights of the windows that write drafts (the invoices,
    // stock vouchers, repair order, rental billing, orders, quotes, internal vouchers, tyre
    // storage); the generic INSERT_/UPDATE_ writers of its head and lines are theirs too.
    {"move_temp_head", "iu", kDraftRights},
    {"move_temp_item", "iud", kDraftRights},
    {"movetype", "u", "movetypes_edit", "deleted"},
    {"movetypes", "u", "movetypes_edit"},
    {"ncar_basic_type", "iud", "modify_system_brand ncar_func_options_edit"},
    {"ncar_bmi_model_category", "u", "func_car_discount_edit"},
    {"ncar_brand", "iud", "car_params ncar_func_options_edit"},
    {"ncar_design", "iud", "car_params ncar_func_options_edit"},
    {"ncar_drive", "u", "car_params", "deleted"},
    {"ncar_finance_type", "iu", "func_car_discount_edit"},
    {"ncar_gear", "u", "car_params", "deleted"},
    {"ncar_model", "iud", "car_params ncar_func_options_edit"},
    {"ncar_model_year", "iud", "car_params ncar_func_options_edit"},
    {"ncar_motortype", "iud", "car_params ncar_func_options_edit"},
    // The options catalogue's delete mark and the price list plug-in's options.
    {"ncar_options", "iud", "ncar_func_options_edit"},
    {"ncar_options_price", "d", "ncar_func_order_edit"},
    {"ncar_options_price2", "iud", "ncar_func_options_edit"},
    {"ncar_options_price2_tmp", "d", "ncar_func_options_edit"},
    {"ncar_reserving", "iu",
     "ncar_func_reserving_insert_oth ncar_func_reserving_reorganize ncar_func_reserving_update_oth"},
    {"ncar_storing_position", "iu", "func_car_discount_edit"},
    {"ncar_type", "iud", "car_params ncar_func_options_edit"},
    {"ncar_vehicle_group", "iu", "customer_export ncar_func_edit"},
    {"ncar_vehicle_group_link", "iu", "customer_export ncar_func_edit"},
    {"order_type", "u", "part_edit service_params", "deleted"},
    // The records' names per language the windows write themselves: a new prefix's names
    // dropped when it is not kept, the Ford catalogue's labour names. The generic writer
    // writes a record's names with the record, under the record's right.
    {"params_name", "d", "prefix_editing"},
    {"params_name", "iu", "srv_func_ecat_edit"},
    // The part suppliers' register marks a supplier deleted, in the parts' master data.
    {"part_suppliers", "u", "part_edit", "deleted"},
    {"paytype", "iu", "cus_params"},
    {"postcode", "iu", "cus_params site_edit"},
    // The prefix editor's and the accounting prefixes' delete mark, and the editor's removal
    // of a new prefix it does not keep; a prefix's settings (its invoice kind, its numbering)
    // go through INSERT_/UPDATE_PREFIX.
    {"prefix", "u", "prefix_editing konyvfunc_szla_kontirozhat", "deleted"},
    {"prefix", "d", "prefix_editing"},
    {"prefix_brand", "d", "prefix_editing"},
    {"prefix_group", "u", "prefix_editing", "encrypt_artnumber"},
    {"prefix_items", "d", "prefix_editing"},
    {"prefix_site", "d", "prefix_editing"},
    {"product_group", "iu", "cus_params"},
    {"productive_times", "u", "prodtime_modify"},
    {"projects", "iu", "projects"},
    {"quick_search_memo", "d", EveryUser, "", "a user's own search memo of the quick search"},
    // The supplier invoice's cost division removes a division row or a saved template, and
    // drops a stored invoice's cost allocations with its copy, under the invoice's edit right.
    {"receitem_divide_temp", "d", "inv_edit"},
    {"replace_art", "i", "biling_data_import edifact_importing"},
    {"report", "u", "mail_reports_edit"},
    {"riasztasok", "ud", "account_mod_customer account_mod_supplier"},
    {"riport_form_uj", "id", "konyvfunc_all_rip_edit konyvfunc_all_rip_fut"},
    {"rtf_files", "u", "form_editor"},
    // The saved lines' list of the line editors: a clerk deletes a saved line he no longer
    // needs, under the right of the editor that opened the list.
    {"saved_invitems", "d", "inv_edit rent_billing_edit rent_billing_new"},
    {"saved_search_crit", "i", "del_other_user_search_crit"},
    {"sch_mod_cause", "iu", "service_params"},
    {"searchtype", "iu", "part_edit"},
    {"serial_number", "d", "prefix_editing"},
    {"service_bays", "iu", "service_params"},
    {"shipment_type", "iu", "service_params"},
    {"site", "iu", "cash_basis modify_system_brand site_edit transmitter_type"},
    {"site_brand", "u", "supplier_order_send", "main_dealercode dealercode"},
    {"site_brand", "u", "srv_func_ford_react", "react_refnumber"},
    {"srv_marketing_campaign", "iu", "service_params srv_mkt_campaign_maintenance"},
    {"statcode_margin", "d", "part_edit"},
    {"statcode_type", "iu", "part_edit"},
    {"stock", "iu", "modify_system_brand store_edit"},
    {"stock_brand", "id", "modify_system_brand store_edit"},
    {"storemove", "u", "biling_data_import can_view_beszerzar"},
    {"supplier_order", "u", "supplier_order_send", "order_state_id"},
    {"supplier_order", "u", "supplier_order_edit", "projectguid"},
    {"supplier_order_head", "u", "supplier_order_send", "order_state_id rapid_ord_num"},
    {"supplier_ref", "iud", "part_edit supplier_part_ref"},
    {"synonym_article", "id", "part_edit"},
    {"targyi_eszk", "u", "konyvfunc_targyieszk_edit"},
    {"task", "iu", "tasks"},
    {"task_file", "iu", "tasks"},
    // A task dossier's custom values: added, changed and restored in the dossier window.
    {"task_file_user_datas", "iu", "tasks"},
    {"task_type", "iu", "tasks"},
    {"temp_iveco_labour", "d", "edifact_importing"},
    {"terminal", "u", "terminal_install"},
    {"terminal_printer", "i", "terminal_install"},
    {"terminal_zcfm_service", "i", "terminal_install"},
    {"terms_temp", "d", "inv_edit"},
    // The vehicle records' lists (transport damages, complaints, compensations, stock
    // financing, test drives) add and change their records under the deal cards' edit rights.
    {"transportation_damage", "iu", "ncar_func_edit ucar_func_edit"},
    {"transportation_request", "iu", "approval"},
    {"ucar_conditions_def", "u", "service_params", "deleted"},
    {"ucar_options", "d", "ucar_func_edit ucar_func_modul_worker ucar_func_read"},
    // The view ucar_options removes a used car's equipment line.
    {"ucar_equipment", "d", "ucar_func_edit ucar_func_modul_worker ucar_func_read"},
    // The custom fields' and their types' registers of the CRM's maintenance: a field's delete
    // mark (its values go through insert_/update_user_data), a type's record.
    {"user_data", "u", "cus_params", "deleted"},
    {"user_data_type", "iu", "cus_params"},
    {"user_statcode", "u", "part_edit", "deleted"},
    // The deal cards' fields of a vehicle's order, under the deal cards' rights; its deal state
    // (customer_status) goes through its procedures.
    {"vehicle_order", "u", "ncar_func_edit ncar_func_order_edit ncar_func_order_delete ucar_func_edit"},
    {"versioned_data", "iu", "transmitter_type"},
    {"vhc_age_category", "iu", "modify_system_brand service_params"},
    {"vhc_analytics_schemas", "u", "ncar_func_statistic_edit ucar_func_statistic_edit", "deleted"},
    {"vhc_cancellation_reason", "iu", "car_params"},
    // A claim's amount and kind: decided in the claims' list, kept in step with the deal card's
    // commission and the discount dialog's supplier discount.
    {"vhc_claim", "u", "ncar_func_claim_update ncar_func_edit func_car_discount_edit",
     "netto_price claim_kind_id"},
    {"vhc_claim_template", "iu", "ncar_func_claim_manupd"},
    {"vhc_claim_type", "iu", "ncar_func_claim_insert ncar_func_claim_update"},
    {"vhc_compensation", "iu", "ncar_func_edit ucar_func_edit"},
    {"vhc_complaint", "iu", "ncar_func_edit ucar_func_edit"},
    {"vhc_default_tax", "u", "car_params"},
    {"vhc_delay_reason", "iu", "car_params"},
    {"vhc_delete_reason", "iu", "car_params"},
    {"vhc_discount_model", "u", "car_params", "deleted"},
    {"vhc_discount_model_item", "u", "car_params", "deleted"},
    {"vhc_neg_substatus", "iu", "func_car_discount_edit"},
    // The negotiations' bulk change of the salesman or the administrator, under the deal
    // cards' edit rights.
    {"vhc_negotiation", "u", "ncar_func_edit ucar_func_edit",
     "salesman_usr_id administrator_usr_id record_modify_date record_modify_usr_id record_modify_usr_name"},
    {"vhc_stock_financing", "iu", "ncar_func_edit ucar_func_edit"},
    {"vhc_test_drive", "iu", "ncar_func_edit ucar_func_edit"},
    {"vin_number_labour_group", "d", "hour_prices"},
    {"virtual_keyboard", "u", "virtual_keyboard_edit", "deleted"},
    {"virtual_keyboard_diacritics", "u", "virtual_keyboard_edit", "deleted"},
    {"vistaotd", "i", "edifact_importing"},
    {"vistaspec", "i", "edifact_importing"},
    {"vistastatus", "u", "car_params"},
    {"volvo_import_log", "i", "biling_data_import edifact_importing"},
    {"voucher", "u", "can_view_beszerzar movetype_bev movetype_kiad movetype_raktkoz voucher_edit"},
    {"wkf_checklist_names", "u", "part_edit service_params", "deleted"},
    // A line's quantity and what is done of it are the job-item writes' (UPDATE_JOBITEM), which
    // keep what left the store on it: the invoice takes them.
    {"work_item", "u", "workform_edit", "cat_id"},
    // A divided item's new quantity marks it for the next XENTRY transfer.
    {"work_item_xentry", "u", "workform_edit", "modified"},
    {"work_order_product_line", "u", "service_params", "deleted"},
    {"work_type", "iu", "bmi_parmeters service_params"},
    // The productive times' window takes a time off a job, under the right it asks.
    {"worker_schedule", "u", "prodtime_modify", "pt_id"},
    {"workform", "u", "gwe voucher_storno workform_edit write_by_other_advisor"},
    {"worknorma_tmp", "ud", "workform_edit"},
    {"wschedule_type", "iu", "service_params"},
    {"zcfm_pred_capacity_type", "iu", "zcfm_func_settings"},
    {"zcfm_queue_item_cat", "iu", "zcfm_func_settings"},
    {"zcfm_service_type", "iu", "zcfm_func_settings"},
    // The planner's template generator removes a line of a service type's template.
    {"zcfm_terminal_user_temp", "d", "zcfm_func_scheduler_write"},
};

struct WindowWriteRule
{
    QString changes;
    QStringList rights;
    QStringList columns;
    bool anyUser = false;
    QString why;
};

const QHash<QString, QList<WindowWriteRule>> &windowWriteRules()
{
    static const QHash<QString, QList<WindowWriteRule>> rules = [] {
        QHash<QString, QList<WindowWriteRule>> r;
        for (const WindowWrite &w : kWindowWrites) {
            const bool any = qstrcmp(w.rights, EveryUser) == 0;
            r[QLatin1String(w.table)].append(
                {QLatin1String(w.changes),
                 any ? QStringList() : QString::fromLatin1(w.rights).split(u' ', Qt::SkipEmptyParts),
                 QString::fromLatin1(w.columns).split(u' ', Qt::SkipEmptyParts), any, QString::fromUtf8(w.why)});
        }
        return r;
    }();
    return rules;
}

// The rights of the windows that write a table through a named procedure of the server that
// hands the call on to the generic writer and asks no right of its own, where these differ
// from the rights under which the windows write the table through their own SQL.
const QHash<QString, QStringList> &namedProcedureWriters()
{
    static const QHash<QString, QStringList> tables{
        // The labour codes' window saves a code with INSERT_LABOUR and UPDATE_LABOUR.
        {QStringLiteral("labour_codes"), {QStringLiteral("fcj_editor")}},
    };
    return tables;
}

QChar changeLetter(int action)
{
    switch (action) {
    case SQLITE_INSERT:
        return u'i';
    case SQLITE_UPDATE:
        return u'u';
    case SQLITE_DELETE:
        return u'd';
    default:
        return u'?';
    }
}

// The areas' registers, documents and working tables, by the folder of their schema files:
// read by client SQL and written by the server (its procedures, its SQL functions, its
// triggers), and by client SQL only as kWindowWrites says a window writes them. A new table
// is declared here or in one of the lists above; the server's tests read every table of the
// schema and name any that is in none of them.
const char *const kAreaTables[] = {
    // accounting
    "accounting_user adat_valtozas agazati_adatsorok alter_data_caption alter_data_table aranyosit",
    "b_koltseghely bm_98_agazati company_group dimenzio_leiro ecs_tipus fej_megj fkv_kartondim",
    "k_afa_szamitas_fut k_bank_log k_beki_tipus k_bm98_eredmeny_tmp k_bm98_fej k_bm98_fej_ciklus",
    "k_bm98_riport_cimke k_bm98_riport_new k_bm98_riport_sor k_cikkcsoport k_devizanemek k_dolgozo_besorolas",
    "k_fizmod k_gk_kivitel k_gk_marka k_inv_type k_jogcim_log k_jogcim_log_row k_keszlettipus k_koltseghely k_ksh_szam",
    "k_ktghely_log k_main_gk_marka k_picture k_ptar_log k_riport_fej k_riport_select_temp k_riport_where_temp",
    "k_riport_where_temp_log k_tax_type_head k_taxtype_log k_telephely",
    "k_ugylet k_ugylet_tipus k_vev_szall_tipus kontir_fej_log kontir_sor_log",
    "kontir_torzs_log konyv_cim_log konyv_folyamat lek_konyvelt_b lek_konyvelt_e lek_konyvelt_l",
    "lek_konyvelt_s lek_talca_tetel lek_talca_tipusok",
    "lek_talca_varo lek_talca_varo_b lek_talca_varo_e lek_talca_varo_l lek_talca_varo_p lek_talca_varo_s",
    "lga_status rip_masol_temp rip_report rip_report_column rip_report_where rip_screen rip_screen_column",
    "rip_screen_where riport_form_uj sajat_cegadatok t_gk_karton targyi_eszk targyi_eszk_csop",
    "targyi_eszk_csop_log targyi_kulcsok targyi_mozg targyi_mozg_log targyi_tartozek tax_type_item",
    // admin
    "corrix_right corrix_text cus_link_brand cus_link_concatenate cus_link_history cus_link_site cus_link_tree",
    "quick_user tables usr usr_logins worker_codes worker_volm_function",
    // core
    "dual",
    // crm
    "action action_source agazat ares_register coupon coupon_status cus_contact_type cus_email",
    "cus_name_conv_rules cus_salution custom_data_field custom_data_table custom_data_value",
    "customer_csi_branch customer_csi_category customer_csi_data customer_gdpr_channel customer_gdpr_data",
    "data_controller email_role importer_crm_consent_extra importer_crm_consent_source importer_pdp_limitation",
    "lock_history media_advertising_link media_cost",
    "partner_outer sales_plan sales_usr_divide service_bays_capacity sm_functioncode srv_marketing_campaign",
    "task task_file task_file_user_datas task_priority task_statuses task_type_link tasktype_type user_data",
    "user_data_type vhc_test_drive worker_schedule wschedule_type ziz ziz_event ziz_event_lnk",
    "ziz_message_fields ziz_message_fields_lnk ziz_type ziz_type_lnk",
    // documents
    "biz_files biz_form_picture_name biz_formatum biz_formatum_lang biz_lista biz_mezo biz_szekcio biz_tipus",
    "copy_text coupon_print customer_print_hist dot dot_print_snapshot dot_type inp_invtype_prefix inv_footer",
    "movetype paytype prefix_brand prefix_group prefix_items prefix_site rtf_files sent_mail",
    "serial_number voucher_print_count",
    // exchange
    "art_replace bmi_head bmi_items credit_note_link czepl_color czepl_cover czepl_define czepl_entity",
    "czepl_feature ecoc_import_log ext_scanned_inv_setting ext_scanned_invoice ext_scanned_invoice_vin",
    "file_format_field file_format_fitem file_format_headfield file_format_line file_format_linetype",
    "file_format_process group_supplier_invoice group_supplier_invoice_take intrastat_dial intrastat_dial_row",
    "intrastat_head intrastat_invoice_line intrastat_item items_sent items_sent_del kompakt_zoll_log",
    "maximum_recno_inlogs modul_export_status_log organization server_job_log server_jobs_state site_move_item",
    "split_deposit_run sync_datatype sync_dest sync_dest_link sync_host_allow sync_package sync_run",
    "table_value table_value_field vhc_stock_report_voucher volvo_import_log xlate_job",
    // finance
    "acc_close_type art_booking_group_type art_booking_group_types bank_interest belso_kts booking_compare_run",
    "cashier_print_s cashier_print_type cimlet_torzs comp_letter_head comp_letter_head_log",
    "comp_letter_item_log currency_stock_log ebank_format ebank_head ebank_item_out ebank_item_out_accounts",
    "ebank_konst_jogc felsz_cus felszolitas_tipus felszolitas_tipus_log inv_memo misc_balancing_title",
    "movetypes payment_deadline_bucket riasztasok uct_account uct_davka uct_davka_period uct_exp_customer",
    "uct_exp_lines uct_export uct_head uct_item uct_taxitem vhc_purchase_items",
    // fleet
    "fa_asset_accesories fa_asset_group fa_asset_kind fa_asset_no_disposable fa_asset_state",
    "fa_contract_numbering fa_contract_state fa_dot_acc fa_dot_contract fa_dot_items fa_dot_lend fa_dot_states",
    "fa_invitem_maintance fa_lend_int fa_lend_inv fa_lend_state fa_price fa_price_list fa_price_type",
    "fa_price_value invoice_received_item pcars ppetrol ptrafic ptraficbiz ptripdb",
    // framework
    "known_system moved_system_url retired_system_url trevix_tickets user_email_validation",
    // frontoffice
    "advanced_booking attandance_register_type callback_campaign_item callback_campaign_registration",
    "changepart_params changepart_stock checklist checklist_denial_reason checklist_fcj_preselect",
    "checklist_item checklist_item_job checklist_item_memo checklist_item_type checklist_master_data",
    "checklist_promo deferred_reason fo_central_report_log fo_ecat_answer fo_ecat_job inv_book job_type",
    "job_type_brand order_type productive_times recurring_daily_activity report report_users",
    "schedule_brand_options virtual_keyboard virtual_keyboard_diacritics virtual_keyboard_keys wkf_checklist",
    "wkf_checklist_item wkf_checklist_job wkf_checklist_job_price wkf_checklist_names work_type",
    "worker_schedule_volm_data working_shift working_shift_worker wschedule zcfm_display_last",
    "zcfm_pred_capacity zcfm_pred_capacity_type zcfm_pred_capacity_type_link zcfm_queue zcfm_queue_call",
    "zcfm_queue_item_cat zcfm_queue_memo zcfm_queue_predcap zcfm_terminal_user_temp",
    // interfaces
    "brovan_compensation ceip_export_queue dims_order_information dims_received_file ecat_interface_doc",
    "edi_file_type ford_edifact_import_call ford_emp_order ford_esbol_contract ford_xfi_queue_status",
    "ford_xfi_queue_type fsa_head fsa_item fsa_service_answer gwe_repairs_refusal gwe_repairs_temp",
    "hyundai_siebel_crm hyundai_vista_order iris_dealer_code iris_inventory iris_order_information",
    "lagermax_message manufacturer_interface_dealer manufacturer_interface_setting mb_crm_import_file",
    "mb_go_config mb_go_neg_vehicle mb_go_srsds_order mb_go_vcs_code mb_type_import_model",
    "mb_type_import_option_price mb_xpart_import_file mli_code mli_discount ncar_print_hist_line",
    "ncar_print_hist_wltp ncar_wltp_wers neteqc_data nissan_prism_default ows_reconciliation_reply",
    "react_export_log service_week_labour sprint_inventory sprint_job_refusal sprint_order_information",
    "sprint_order_sequence sprint_site_code suzuki_service_visit vehicle_billing vehicle_billing_ext_line",
    "vehicle_billing_inv_line vehicle_billing_txt_line vistaspec vmi_payment yrc_art_sell_report yrc_dealer",
    "yrc_file_type yrc_gwe_cartype yrc_gwe_ccc yrc_gwe_code yrc_gwe_dealer yrc_gwe_ford_payment",
    "yrc_gwe_interval yrc_gwe_labour yrc_gwe_labour_norm yrc_gwe_misc yrc_gwe_part yrc_gwe_part_price",
    "yrc_gwe_payment yrc_gwe_recall_item yrc_gwe_repair yrc_gwe_status yrc_gwe_visit yrc_gwe_worker",
    "yrc_imp_site yrc_imp_user yrc_invoice yrc_invoice_item yrc_ncar_claim yrc_ncar_document",
    "yrc_ncar_expected_sell_report yrc_ncar_location yrc_ncar_lookup yrc_ncar_reservation",
    "yrc_ncar_reserve_limit yrc_ncar_sell_report yrc_ncar_sell_report_head yrc_ncar_stock",
    "yrc_ncar_stock_option yrc_ncar_transport yrc_news yrc_news_att yrc_old_article_offer yrc_sf_extra",
    "yrc_sf_log yrc_sf_record yrc_showroom_traffic",
    // invoicing
    "art_booking_group art_version article_statcode cash_print_format_type cash_register_closing",
    "cash_register_taking changes_send cimlet currency_stock currency_stock_open cz_eet_fault cz_eet_log",
    "days_of_year eet_site_settings ekasa_fiskalpro_call ekasa_print_call ekasa_print_reply ekasa_state",
    "fa_lend forename gk_elabe_jogcimek internal_voucher_head internal_voucher_received",
    "internal_voucher_received_item inv_bank_cost inv_batch_send inv_hat_item inv_payment",
    "invoice_comments invoice_comments_vhc_options invoice_modify_head invoice_modify_item invoice_received",
    "lease_plan_customer margin nameday nav_call_log nav_external_invoice nav_invoice_operation_type",
    "nav_invoice_status nav_online_invoice_message nav_online_invoice_queue nav_online_invoice_task",
    "nav_queue_status nav_taxpayer nav_validation_status projects replace_art saved_invitems sell_price",
    "shipment_head",
    "shipment_item shipment_type_fee statcode_type store_location storemove synonym_article ucar_options",
    "user_statcode vhc_claim vhc_claim_divide xentry_parts_list_item",
    // language
    "language",
    // masterdata
    "attachment attachment_type bmi_book_category_link booking_category car_bmi_book_category costcover",
    "cus_address_kind cus_phone cus_phone_type custype_dealer custype_type docketing docketing_folder",
    "docketing_type fa_contract inv_booking_codes ksh_number ksh_type memo_strings printers",
    "qiro_attachment_dir qiro_self_site site_contact_data site_interface_dealer_code startup_mode",
    "tax_code_date taxcode_cz terminal_printer terminal_zcfm_service versioned_data vhc_negotiation voucher",
    "workitem_type zcfm_service_type ziz_status",
    // partners
    "activity approach bankcode car_segmentation cus_address cus_address_details cus_address_type cus_car_park",
    "cus_history cus_osszevez cus_title cus_tree customer_balance customer_debit customer_history",
    "customer_manager customer_origin_reason customer_origin_type customer_sync_queue customer_tablet_queue",
    "customer_validation_tax_number cz_vat_payer data_controller_brand demo_partner_contact",
    "email_validation_history ert_fej ert_tet file_format_kind link_activity onedoc_request table_str_value",
    "tender_head tender_item",
    // parts
    "art_inv_partnumbers art_menu_item art_name artgroup_brand article_error article_name_change",
    "article_portal_send article_stock_value artnumber_change_group billing_data booking_head booking_items",
    "booking_sent buyer_order_head_xentry buyer_order_log changes_dest close_dates comp_letter",
    "comp_letter_item cus_article cz_vat_payer_account discount_site discount_statcodes ecat_shoppinglist_head",
    "ecat_shoppinglist_item edi_version external_divide file_format_head inventory_head inventory_items",
    "inventory_locators invoice_partnumber invoice_partnumbers lost_sale_item lost_sales margin_ranges memo_s",
    "move_temp_memo nissan_hal_stock old_storemove old_voucher part_supplier_brands pricelist_import_log",
    "product_group purchprice_history qrcode_received quick_workform_temp receitem_divide_temp",
    "reserve_after_supply searchtype shipment_type sprint_log statcode_margin stock_brand",
    "stock_snapshot_criteria stock_snapshot_current store_close store_close_stock store_min_max",
    "storeclose_history storemove_history storemove_memo storetype sup_order_head sup_tender_head",
    "sup_tender_item supplier_excise_answer supplier_order supplier_order_head supplier_ref supplier_ref_temp",
    "supplier_ref_temp_diff terms_temp vhc_age_category vhc_claim_divide_temp vin_wmi_brand yrc_account",
    "yrc_artgroup yrc_article yrc_article_repl yrc_buyer_order_head yrc_buyer_order_item yrc_move_temp_head",
    "yrc_move_temp_item yrc_order_type yrc_sell_history",
    // repairorder
    "byd_job_attachment byd_no_warranty_vin byd_part_warranty_limit byd_repair_order_sync byd_repair_type",
    "byd_vehicle car_last_revision change_job_temp colour complient fa_borrow_type fa_lend_item ford_fsa_head",
    "ford_fsa_recall ford_xfi_queue guar_programcode guar_temp_head gwe_labour hyundai_crm_vin_action",
    "hyundai_cz_action jlr_refused_customer job_schedule_state labour_name labour_worker",
    "ows_claim_status_reply supplier_order_alv wkf_checklist_names_brand wkf_footer wkf_job_accept_value",
    "wkf_modify_head wkf_modify_item wkf_ows_status wkf_tender wkf_tender_item work_order_product_line",
    "work_status workform_open_work workform_paytype workform_xentry xentry_job_classification",
    // serviceadmin
    "accessories callback_campaign_head cartype_search cus_link_validity_dates cz_hyundai_guarantee_sent",
    "fluid_type_code instrument jotalas_rtf labour_cartype labour_group prodtime_temp qwe_ident_number",
    "sch_mod_cause send_guar_head send_guar_items service_bays srv_marketing_campaign_lnk temp_iveco_labour",
    "vin_number_labour_group volm_default_settings volm_mobilities weekly_report wkf_serv_copy_version",
    "worker_schedule_volm zcfm_queue_workform",
    // shell
    "art_menu_head art_search art_unit art_unit_conv artgroup artgroup_stock article buyer_order car cash",
    "changes_dest_link changes_types code_list country_code county currency cus_link customer",
    "customer_validation custype custype_link default_ssc_user discount discount_head domiciliation",
    "exchange_request exchange_text fuel installed_interface inventory_location invoice_notification job",
    "job_guar_datas move_temp_head move_temp_item ncar_brand ncar_model notification_subscription",
    "params_name part_suppliers postcode prefix printer_assignment saved_form_datas saved_search_crit",
    "server_job server_notification service_maxdiscount site site_brand stock style_sheet",
    "sup_price task_type terminal user_profile worksheet xentry_conflict xentry_job",
    "zsm_effective_right zsm_functiongroup zsm_language zsm_user zsm_user_function zsm_user_rights",
    "zsm_user_rights_src",
    // statistics
    "bmi_detail_item bmi_seeded_output divide_margin ebm_cost_code ebm_detail_code ebm_detail_row",
    "ebm_stat_value",
    // vehicles
    "car_insurance edatacz_check edatacz_register fa_asset internal_voucher_item iveco_vin ncar_basic_type",
    "ncar_bid ncar_design ncar_drive ncar_gear ncar_model_year ncar_motortype ncar_options ncar_options_price",
    "ncar_type sap_customer_send stock_types ucar_deal ucar_equipment ucar_print_hist",
    "ucar_print_hist_equipment vehicle_order vhc_default_tax vin_change workform worksheet_price",
    // vehiclesales
    "action_category car_profit_calc car_profit_head car_profit_item car_profit_reg_tax daimler_go_status",
    "dealer_ncar_document export_type factory_status factory_status_category fin_corp_idp_data",
    "fin_corp_idp_status financing_corp_communication financing_missing_doc financing_missing_doc_link",
    "fordcz_lms_lead fordcz_lms_master gk_elabe_head gk_elabe_torzs gk_hatosagi_dijak",
    "importer_pdp_limitation_prefix insurance_bonus_class_casco insurance_bonus_class_tpi",
    "insurance_paym_freq_casco insurance_paym_freq_tpi insurance_paym_type media_cust_recomm_link",
    "ncar_basic_datas_tmp ncar_basic_type_tmp ncar_bmi_model_category ncar_closing_history",
    "ncar_customer_status ncar_finance_type ncar_likvid_1 ncar_location_history ncar_options_package",
    "ncar_options_price2 ncar_options_price2_tmp ncar_options_price_tmp ncar_print_hist ncar_release_approval",
    "ncar_reserving ncar_reserving_history ncar_storing_position ncar_user_spec_prefix ncar_vehicle_group",
    "ncar_vehicle_group_link ncar_vehicle_group_status transportation_damage transportation_damage_print_hs",
    "transportation_req_shipm_order transportation_request transportation_request_status",
    "ucar_basic_data_history ucar_closing_history ucar_conditions_def ucar_customer_status ucar_options_def",
    "ucar_sync_queue vhc_analytics_head vhc_analytics_help_fact vhc_analytics_help_plan vhc_analytics_schema",
    "vhc_analytics_schema_item vhc_analytics_schema_item_cat vhc_analytics_schema_item_type",
    "vhc_analytics_schema_view vhc_analytics_schemas vhc_analytics_sum vhc_analytics_value",
    "vhc_analytics_vehicles vhc_bid_status vhc_cancellation_reason vhc_claim_int_voucher vhc_claim_kind",
    "vhc_claim_template vhc_claim_type vhc_claim_type_book vhc_claim_type_cat vhc_compensation vhc_complaint",
    "vhc_complaint_status vhc_delay_reason vhc_delete_reason vhc_discount vhc_discount_from vhc_discount_model",
    "vhc_discount_model_item vhc_discount_model_item_from vhc_discount_type vhc_discount_variable_margin",
    "vhc_financing_type vhc_gate_release_color vhc_neg_compensation vhc_neg_compensation_hist",
    "vhc_neg_compensation_kind vhc_neg_crm_code vhc_neg_financing vhc_neg_financing_hist vhc_neg_loc",
    "vhc_neg_print_hist vhc_neg_state vhc_neg_status vhc_neg_substatus vhc_neg_vehicle vhc_neg_vehicle_hist",
    "vhc_neg_vehicle_kind vhc_neg_vehicle_type vhc_negotiation_hist vhc_order_history_head",
    "vhc_order_history_item vhc_property_tax_tariff vhc_reg_tax_tariff vhc_stock_financing",
    "vhc_test_drive_print_hist vhc_ziz_invoice_queue vistaotd vistaotd_nobcm vistastatus",
    // workshop
    "article_pricelist buyer_order_head buyer_order_type_charge car_type fcj_head fcj_item fcj_item_priced",
    "fcj_orign fluid_article fluids guar_ows_status_event guar_sent_head guar_sent_item guar_temp",
    "guar_temp_item guar_temp_job hospice_customer hospice_head hospice_items labour_category",
    "labour_category_site labour_codes labour_prices labour_skill labour_worker_tmp linked_free_store",
    "ncar_tartozek old_work_item old_workform ows_lon_code ows_pseudo_code ows_worker_code quick_search_memo",
    "stock_move stock_move_voucher witem_divide work_item work_item_xentry worknorma_tmp xentry_parts_list",
};

const QHash<QString, TableReach> &tableReach()
{
    static const QHash<QString, TableReach> tables = [] {
        QHash<QString, TableReach> t;
        auto readOnly = [&t](const auto &lines) {
            for (const char *line : lines)
                for (const QString &name : QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts))
                    t.insert(name,
                             windowWriteRules().contains(name) ? TableReach::WindowWritten : TableReach::ReadOnly);
        };
        readOnly(kAreaTables);
        readOnly(kReadOnlyTables);
        // The wire protocol's demonstration tables: they hold nothing of the system's, and
        // the tests of the transport write them through client SQL.
        for (const char *name : {"demo_country", "demo_currency"})
            t.insert(QLatin1String(name), TableReach::Open);
        for (const char *name :
             {"qiro_session", "qiro_request_reply", "sessions", "zsm_auth_token", "zsm_quick_code"})
            t.insert(QLatin1String(name), TableReach::AuthState);
        // Secrets kept by row. A new area's table of keys and values that holds secrets
        // is added here.
        for (const char *name : {"qiro_secret_param", "nav_env_data", "nav_technical_user"})
            t.insert(QLatin1String(name), TableReach::SecretStore);
        t.insert(QStringLiteral("qiro_schema"), TableReach::ServerOwned);
        // The schema files copy layout rows through these; nothing else writes them.
        for (const char *name : {"biz_szekcio_copy", "biz_mezo_copy"})
            t.insert(QLatin1String(name), TableReach::ServerOwned);
        for (const char *name :
             {"users", "usr_data", "usr_site", "zsm_user_right", "zsm_record_right", "zsm_function",
              "zsm_kerberos_user", "zsm_user_functiongroup", "zsm_user_functiongroup_d", "zsm_user_function_d",
              "zsm_usergroup", "zsm_user_usergroup", "zsm_usergroup_function", "zsm_usergroup_function_d",
              "zsm_usergroup_functiongroup", "zsm_usergroup_functiongroup_d", "zsm_function_functiongroup",
              "zsm_function_function", "sm_functiongroup", "system_params", "system_params_brand",
              // The reception's displays: their addresses are where the program connects.
              "zcfm_display"})
            t.insert(QLatin1String(name), TableReach::RightHeld);
        for (auto it = booksReaders().begin(); it != booksReaders().end(); ++it)
            t.insert(it.key(), TableReach::Books);
        for (auto it = registerWriters().begin(); it != registerWriters().end(); ++it)
            t.insert(it.key(), TableReach::Register);
        for (auto it = procedureKept().begin(); it != procedureKept().end(); ++it)
            t.insert(it.key(), TableReach::ProcedureKept);
        return t;
    }();
    return tables;
}

void sqlIsSecretName(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_int(ctx, isSecretName(argText(v[0])) ? 1 : 0);
}

// secret_masked(name, value): the value, or the mask when the name is a secret's.
void sqlSecretMasked(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[1]) != SQLITE_NULL && isSecretName(argText(v[0]))) {
        const QByteArray mask = secretShown(argText(v[1])).toUtf8();
        sqlite3_result_text(ctx, mask.constData(), int(mask.size()), SQLITE_TRANSIENT);
        return;
    }
    sqlite3_result_value(ctx, v[1]);
}

} // namespace

TableReach reachOf(const QString &table)
{
    return tableReach().value(table, TableReach::ReadOnly);
}

bool reachDeclared(const QString &table)
{
    return tableReach().contains(table);
}

QStringList rightsToWriteRegister(const QString &table)
{
    return registerWriters().value(table);
}

bool windowWrites(const QString &table, int action, const QString &column, QStringList *rights)
{
    const QChar change = changeLetter(action);
    bool written = false;
    bool anyUser = false;
    QStringList needed;
    for (const WindowWriteRule &rule : windowWriteRules().value(table)) {
        if (!rule.changes.contains(change))
            continue;
        if (action == SQLITE_UPDATE && !rule.columns.isEmpty() && !rule.columns.contains(column))
            continue;
        written = true;
        anyUser = anyUser || rule.anyUser;
        for (const QString &r : rule.rights)
            if (!needed.contains(r))
                needed << r;
    }
    if (rights)
        *rights = anyUser ? QStringList() : needed;
    return written;
}

QStringList windowWrittenTables()
{
    QStringList out = windowWriteRules().keys();
    out.sort();
    return out;
}

QString windowWriteChanges(const QString &table)
{
    QString out;
    for (const WindowWriteRule &rule : windowWriteRules().value(table))
        for (const QChar c : rule.changes)
            if (!out.contains(c))
                out += c;
    return out;
}

QStringList windowWriteRights(const QString &table, int action)
{
    if (const auto it = namedProcedureWriters().constFind(table); it != namedProcedureWriters().constEnd())
        return *it;
    // The windows that make this kind of change; where none makes it through its SQL, those
    // that write the table at all.
    QStringList out;
    bool anyUser = false;
    for (bool ofKind : {true, false}) {
        for (const WindowWriteRule &rule : windowWriteRules().value(table)) {
            if (ofKind && !rule.changes.contains(changeLetter(action)))
                continue;
            anyUser = anyUser || rule.anyUser;
            for (const QString &r : rule.rights)
                if (!out.contains(r))
                    out << r;
        }
        if (!out.isEmpty() || anyUser)
            break;
    }
    return anyUser ? QStringList() : out;
}

QList<WindowWriteDeclaration> windowWriteDeclarations()
{
    QList<WindowWriteDeclaration> out;
    for (const WindowWrite &w : kWindowWrites) {
        const bool any = qstrcmp(w.rights, EveryUser) == 0;
        out.append({QLatin1String(w.table), QLatin1String(w.changes),
                    any ? QStringList() : QString::fromLatin1(w.rights).split(u' ', Qt::SkipEmptyParts),
                    QString::fromLatin1(w.columns).split(u' ', Qt::SkipEmptyParts), any, QString::fromUtf8(w.why)});
    }
    return out;
}

bool statementMayReplace(const QString &sql)
{
    // What the text says outside its literals, quoted names and comments.
    static const QRegularExpression quoted(
        QStringLiteral(R"('(?:[^']|'')*'|"(?:[^"]|"")*"|`[^`]*`|\[[^\]]*\]|--[^\n]*|/\*.*?(?:\*/|$))"),
        QRegularExpression::DotMatchesEverythingOption);
    QString bare = sql;
    bare.replace(quoted, QStringLiteral(" "));
    // REPLACE INTO, INSERT OR REPLACE, UPDATE OR REPLACE; not the function replace(...).
    static const QRegularExpression replacing(QStringLiteral(R"(\breplace\b(?!\s*\())"),
                                              QRegularExpression::CaseInsensitiveOption);
    return replacing.match(bare).hasMatch();
}

bool keptByProcedures(const QString &table, int action, const QString &column)
{
    const auto it = procedureKept().constFind(table);
    if (it == procedureKept().constEnd())
        return false;
    if (action != SQLITE_UPDATE)
        return it->rows;
    return it->columns.isEmpty() || it->columns.contains(column);
}

QString booksReadByFunction(const QString &function)
{
    // The server's SQL functions that read the books, each with the books table whose readers
    // may call it.
    static const QHash<QString, QString> functions{
        {QStringLiteral("fkv_forg_sum"), QStringLiteral("fkv_forgalom")},
        {QStringLiteral("get_fkv_bmiline_sumosszeg"), QStringLiteral("fkv_forgalom")},
        {QStringLiteral("get_storno_e"), QStringLiteral("fkv_forgalom")},
        {QStringLiteral("get_bizszama_kiegy"), QStringLiteral("talca_szamla_fej")},
        {QStringLiteral("pkg_customer_account__get_paid_value"), QStringLiteral("customer_account")},
        // The cash and bank documents that paid an invoice, and the day they paid it in full.
        {QStringLiteral("pkg_customer_account__get_inv_related_document"), QStringLiteral("cash_doc_cache")},
        {QStringLiteral("pkg_customer_account__get_doc_paid_date"), QStringLiteral("cash_doc_cache")},
    };
    return functions.value(function.toLower());
}

QStringList bookingRights(bool staged)
{
    QStringList rights = postingRights();
    rights << QStringLiteral("konyvfunc_nyito_tetelek_edit");
    if (staged)
        rights << QStringLiteral("konyvfunc_elokont_futhat") << QStringLiteral("konyvfunc_autkont_futhat");
    return rights;
}

QString rightToChange(const QString &table)
{
    if (reachOf(table) != TableReach::RightHeld)
        return {};
    // use_security and istestsys decide whether rights are checked at all.
    if (table == QLatin1String("system_params") || table == QLatin1String("system_params_brand"))
        return QStringLiteral("system_params");
    if (table == QLatin1String("zcfm_display"))
        return QStringLiteral("zcfm_func_settings");
    return QStringLiteral("rights");
}

QStringList rightsToReadBooks(const QString &table)
{
    const QStringList *rights = booksReaders().value(table);
    return rights ? *rights : QStringList();
}

QStringList rightsToWriteBooks(const QString &table, int action, const QString &column)
{
    for (const BooksWrite &w : booksWrites()) {
        if (table != QLatin1String(w.table) || action != w.action)
            continue;
        if (action != SQLITE_UPDATE)
            return w.rights;
        for (const QString &c : w.columns)
            if (column == c || (c == QLatin1String("dim") && column.startsWith(QLatin1String("dim"))))
                return w.rights;
    }
    return {};
}

void registerBooksFunctions(sqlite3 *handle, Database *db)
{
    registerSqlFunction(handle, "BOOKS_CLIENT", 0, SQLITE_UTF8, db, sqlBooksClient);
    registerSqlFunction(handle, "BOOKS_OPEN_DAY", 2, SQLITE_UTF8, db, sqlBooksOpenDay);
    registerSqlFunction(handle, "BOOKS_AMOUNT", 2, SQLITE_UTF8, db, sqlBooksAmount);
    registerSqlFunction(handle, "BOOKS_REFUSE", 1, SQLITE_UTF8, db, sqlBooksRefuse);
}

void sealBooks(Database &db)
{
    const QString prefix = QString::fromLatin1(BooksTriggerPrefix);
    struct Check
    {
        const char *table;
        const char *event;
        const char *body;
    };
    // What the procedures check of the same rows: a booked line of a closed period stays as it
    // is and none is moved into one; an amount is a finite number; a booked invoice of a
    // closed period keeps its filing number; a staged document with lines leaves the tray
    // only through its procedure.
    static const Check checks[] = {
        {"fkv_forgalom", "UPDATE",
         "SELECT books_open_day(OLD.dim2_kont_datum, 'books'), books_open_day(NEW.dim2_kont_datum, 'books'), "
         "books_amount(NEW.kont_afaalap, 'kont_afaalap');"},
        {"tmp_fkv_forgalom", "UPDATE",
         "SELECT books_open_day(NEW.dim2_kont_datum, 'books') WHERE NEW.dim2_kont_datum IS NOT "
         "OLD.dim2_kont_datum; SELECT books_amount(NEW.kont_afaalap, 'kont_afaalap');"},
        {"talca_szamla_fej", "UPDATE",
         "SELECT books_open_day(f.dim2_kont_datum, 'books') FROM fkv_forgalom f WHERE f.t_szlafej_id = "
         "OLD.t_szlafej_id AND f.kont_status = 'K';"},
        {"bank_torzs_rogz_temp", "UPDATE",
         "SELECT books_amount(NEW.btorzs_osszeg, 'btorzs_osszeg'), books_amount(NEW.rate, 'rate');"},
        {"tmp_talca_egyeb_fej", "DELETE",
         "SELECT books_refuse('Hozzáférés megtagadva: tételes bizonylat csak a bizonylat törlésével vehető le a "
         "tálcáról') WHERE EXISTS (SELECT 1 FROM tmp_talca_egyeb_torzs t WHERE t.t_egyebfej_id = "
         "OLD.t_egyebfej_id);"},
    };
    for (const Check &c : checks) {
        if (db.tableColumns(QLatin1String(c.table)).isEmpty())
            continue;
        const QString name = QStringLiteral("%1%2_%3").arg(prefix, QLatin1String(c.table),
                                                          QString::fromLatin1(c.event).toLower());
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1; CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN books_client() = 1 "
                               "BEGIN %4 END;")
                    .arg(name, QLatin1String(c.event), QLatin1String(c.table), QString::fromUtf8(c.body)));
    }
}

bool isSecretName(const QString &name)
{
    static const QRegularExpression secret(
        QStringLiteral(
            "passw|secret|pwd|(^|_)pass(_|$)|(^|_)salt(_|$)|sign_key|exchange_key|private_key|api_key|"
            "pin_hash|ek_issuer"),
        QRegularExpression::CaseInsensitiveOption);
    // Named like a secret, holding none.
    static const QStringList notSecret{QStringLiteral("password_must_change")};
    return secret.match(name).hasMatch() && !notSecret.contains(name, Qt::CaseInsensitive);
}

QString secretShown(const QString &stored)
{
    return stored.isEmpty() ? QString() : SecretMask;
}

bool keepsSecret(const QString &sent)
{
    return sent.isEmpty() || sent == SecretMask;
}

QJsonValue maskSecrets(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(maskSecrets(v));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out = value.toObject();
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.key().compare(QLatin1String("authentication_data"), Qt::CaseInsensitive) == 0 && it.value().isArray()) {
            // A log-in's [user, password, ...]: the user name stays, what proves it goes.
            QJsonArray data = it.value().toArray();
            for (qsizetype i = 1; i < data.size(); ++i)
                data[i] = secretShown(data.at(i).toVariant().toString());
            it.value() = data;
            continue;
        }
        it.value() = isSecretName(it.key()) && !it.value().isNull()
                         ? QJsonValue(secretShown(it.value().toVariant().toString()))
                         : maskSecrets(it.value());
    }
    return out;
}

QJsonArray maskPositionalSecrets(const QString &method, QJsonArray params)
{
    auto mask = [](QJsonArray &values, qsizetype first, qsizetype last) {
        for (qsizetype i = first; i <= last && i < values.size(); ++i)
            values[i] = secretShown(values.at(i).toVariant().toString());
    };
    if (method.compare(QLatin1String("ClientSupportInterface.authenticate"), Qt::CaseInsensitive) == 0)
        mask(params, 1, 1);
    else if (method.compare(QLatin1String("SecurityInterface.change_zsm_password"), Qt::CaseInsensitive) == 0)
        mask(params, 1, 2);
    else if (method.compare(QLatin1String("ClientSupportInterface.get_init_data"), Qt::CaseInsensitive) == 0) {
        if (params.size() > 1 && params.at(1).isArray()) {
            // The user name stays, what proves it goes.
            QJsonArray credentials = params.at(1).toArray();
            mask(credentials, 1, credentials.size() - 1);
            params[1] = credentials;
        } else {
            // Flat, with or without the language first ([user, password, ...] or [language,
            // user, password, ...]): the first text is the user, the texts after it prove it.
            qsizetype user = 0;
            while (user < params.size() && !params.at(user).isString())
                ++user;
            qsizetype last = user + 1;
            while (last < params.size() && params.at(last).isString())
                ++last;
            mask(params, user + 1, last - 1);
        }
    }
    return params;
}

QString systemParamText(Database &db, const QString &code)
{
    if (isSecretName(code))
        return text(firstRow(db, QStringLiteral("select value from qiro_secret_param where code = :c"), {{"c", code}})
                        .value(QStringLiteral("value")));
    return text(firstRow(db, QStringLiteral("select str_value from system_params where code = :c"), {{"c", code}})
                    .value(QStringLiteral("str_value")));
}

void registerSecretFunctions(sqlite3 *handle)
{
    registerSqlFunction(handle, "IS_SECRET_NAME", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        sqlIsSecretName);
    registerSqlFunction(handle, "SECRET_MASKED", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        sqlSecretMasked);
}

void sealSecrets(Database &db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS qiro_secret_param (code TEXT PRIMARY KEY, value TEXT)"));
    // A value written into a secret parameter moves into the store; the mask (or nothing,
    // for an empty value) stays. The mask written back means "unchanged".
    const QString seal = QStringLiteral(
        "INSERT OR REPLACE INTO qiro_secret_param (code, value) VALUES (NEW.code, nullif(NEW.str_value, '')); "
        "UPDATE system_params SET str_value = CASE WHEN coalesce(NEW.str_value, '') = '' THEN NULL ELSE '%1' END "
        "WHERE param_id = NEW.param_id;")
                             .arg(SecretMask);
    const QString when =
        QStringLiteral("WHEN is_secret_name(NEW.code) AND coalesce(NEW.str_value, '') <> '%1'").arg(SecretMask);
    const QString prefix = QString::fromLatin1(SecretTriggerPrefix);
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1system_params_ins; CREATE TRIGGER %1system_params_ins AFTER "
                           "INSERT ON system_params %2 BEGIN %3 END; "
                           "DROP TRIGGER IF EXISTS %1system_params_upd; CREATE TRIGGER %1system_params_upd AFTER "
                           "UPDATE OF str_value ON system_params %2 BEGIN %3 END;")
                .arg(prefix, when, seal));
    // Values put in clear before (seed data, an older server) are moved now.
    db.exec(QStringLiteral("INSERT OR REPLACE INTO qiro_secret_param (code, value) SELECT code, str_value FROM "
                           "system_params WHERE is_secret_name(code) AND coalesce(str_value, '') NOT IN ('', '%1'); "
                           "UPDATE system_params SET str_value = '%1' WHERE is_secret_name(code) AND "
                           "coalesce(str_value, '') NOT IN ('', '%1');")
                .arg(SecretMask));
}

} // namespace qiro::server
