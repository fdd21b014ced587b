/*
 * Fills plain record structs from a JSON document held in a QVariant, one named value at a time.
 * Each Read function wraps the document in a RecordReader, which picks the conversion by field
 * type and decides whether a problem may be shown to the user. The functions return nothing and
 * write straight into the caller's record. What the record held before matters, because most reads
 * use the current field value as their fallback.
 */
#include "shell/sessionrecords.h"

#include "base/jsondoc.h"

#include <tuple>
#include <utility>

namespace {

// Reads the values of one record by name; `quiet` values never show the message.
class RecordReader
{
public:
    // Keeps its own QVariant and the caller's showErrors choice, so the single reads need only a
    // key and a target.
    RecordReader(const QVariant &document, bool showErrors) : m_doc(document), m_show(showErrors) {}

    // Passes the current value of target as the fallback, so a field should hold a sensible value
    // before it is read. The message is allowed only when showErrors is set and the read is not
    // quiet: showErrors true with quiet true gives false.
    void str(const char *name, QString &target, bool quiet = false) const
    {
        target = JsonReadStr(m_doc, QLatin1String(name), target, m_show && !quiet);
    }
    // Same fallback rule as str(): a target holding 5 goes in as the default 5.
    void integer(const char *name, int &target, bool quiet = false) const
    {
        target = JsonReadInt(m_doc, QLatin1String(name), target, m_show && !quiet);
    }
    void number(const char *name, double &target, bool quiet = false) const
    {
        target = JsonReadFloat(m_doc, QLatin1String(name), target, m_show && !quiet);
    }
    // Has no quiet option, so showErrors alone decides about the message for dates.
    void date(const char *name, QDateTime &target) const
    {
        target = JsonReadDateTime(m_doc, QLatin1String(name), target, m_show);
    }
    // Set when present and not empty.
    void flag(const char *name, bool &target, bool quiet = false) const
    {
        // Unlike the other reads, the fallback is a fixed false and not the current value. A flag
        // that was true in a reused record does not survive a document without that key.
        target = JsonReadBool(m_doc, QLatin1String(name), false, m_show && !quiet);
    }

private:
    QVariant m_doc;
    bool m_show;
};

} // namespace

// Reads with no quiet values, so showErrors applies to all of them. Fields without a value in the
// document fall back to what the caller's record already holds.
void ReadSystemData(const QVariant &document, TSystemData &r, bool showErrors)
{
    const RecordReader in(document, showErrors);
    in.str("os_host", r.os_host);
    in.str("os_zjail", r.os_zjail);
    in.str("os_type", r.os_type);
    in.str("app_name", r.app_name);
    in.str("app_version", r.app_version);
    in.str("app_description", r.app_description);
    in.str("server_name", r.server_name);
    in.str("server_kind", r.server_kind);
    in.str("server_host", r.server_host);
    // The server and backend ports are kept as text, unlike the numeric smtp_port of the site
    // record.
    in.str("server_port", r.server_port);
    in.str("server_base_url", r.server_base_url);
    in.str("backend_host", r.backend_host);
    in.str("backend_port", r.backend_port);
    in.str("backend_name", r.backend_name);
    in.str("backend_user", r.backend_user);
    in.str("qiro_system_desc", r.qiro_system_desc);
    in.str("qiro_system_vers", r.qiro_system_vers);
    in.str("qiro_system_type", r.qiro_system_type);
    // The year is a value of its own in the document and is not derived from the date read next.
    in.integer("qiro_system_current_year", r.qiro_system_current_year);
    in.date("qiro_system_current_date", r.qiro_system_current_date);
    in.str("qiro_user_session_guid", r.qiro_user_session_guid);
}

// Mixes single reads with loops over key and target pairs. A new field needs the read that fits
// its type; as no read here is quiet, a key that is often absent can bring up the message when
// showErrors is set.
void ReadLoggedUserData(const QVariant &document, TLoggedUserData &r, bool showErrors)
{
    const RecordReader in(document, showErrors);
    in.integer("id", r.id);
    // The first entry spells out std::pair to fix the element type of the list; the braced entries
    // after it convert to that type. The targets are pointers, so the loop writes into the
    // caller's record and not into copies.
    for (const auto &[name, target] :
         {std::pair{"guid", &r.guid}, {"username", &r.username}, {"displayname", &r.displayname},
          {"email", &r.email}, {"phone", &r.phone}, {"mobile", &r.mobile}, {"fax", &r.fax},
          {"postcode", &r.postcode}, {"city", &r.city}, {"address", &r.address}, {"positon", &r.positon},
          {"person_number", &r.person_number}})
        in.str(name, *target);
    in.flag("enabled", r.enabled);
    in.flag("deleted", r.deleted);
    in.str("memo", r.memo);
    in.str("serial_cardcode", r.serial_cardcode);
    // All targets in one list must have the same pointer type, so the int fields need a loop
    // separate from the QString fields above.
    for (const auto &[name, target] :
         {std::pair{"language_id", &r.language_id}, {"labour_category_id", &r.labour_category_id},
          {"labour_skill_id", &r.labour_skill_id}, {"cus_title_id", &r.cus_title_id},
          {"agazat_id", &r.agazat_id}, {"signature_id", &r.signature_id}, {"wage_type", &r.wage_type}})
        in.integer(name, *target);
    // The two wage values are read as floating point, while wage_type itself is an integer in the
    // loop above.
    in.number("wage_type_hourly", r.wage_type_hourly);
    in.number("wage_type_performance", r.wage_type_performance);
    in.date("calendar_starttime", r.calendar_starttime);
    in.date("calendar_endtime", r.calendar_endtime);
    in.integer("calendar_timescale", r.calendar_timescale);
    in.date("begin_state", r.begin_state);
    in.date("end_state", r.end_state);
    in.str("ewanet_username", r.ewanet_username);
    in.str("daimleruserid", r.daimleruserid);
    in.integer("service_max_payment_deadline", r.service_max_payment_deadline);
    in.number("service_max_discount", r.service_max_discount);
    in.number("service_min_margin", r.service_min_margin);
    in.number("new_vhc_max_discount_percent", r.new_vhc_max_discount_percent);
    in.integer("new_vhc_max_reserving_day", r.new_vhc_max_reserving_day);
    in.date("record_create_date", r.record_create_date);
    in.str("record_create_user_name", r.record_create_user_name);
    in.str("record_create_site_code", r.record_create_site_code);
    in.date("record_modify_date", r.record_modify_date);
    in.str("record_modify_user_name", r.record_modify_user_name);
    in.str("record_modify_site_code", r.record_modify_site_code);
    in.integer("session_timeout", r.session_timeout);
    // A missing key gives false here, so the support level is not carried over from an earlier
    // user in the same record.
    in.flag("is_user_support_level_1", r.is_user_support_level_1);
    in.integer("crm_usr_id", r.crm_usr_id);
}

// Reads the site record. The guid and the three tax numbers are quiet, so their absence is not
// reported even with showErrors set; the remaining fields follow showErrors.
void ReadOwnSiteData(const QVariant &document, TOwnSiteData &r, bool showErrors)
{
    const RecordReader in(document, showErrors);
    in.integer("id", r.id);
    // Quiet here, whereas the guid of the logged user is read with messages allowed.
    in.str("guid", r.guid, true);
    for (const auto &[name, target] :
         {std::pair{"code", &r.code}, {"name", &r.name}, {"site_name", &r.site_name}, {"postcode", &r.postcode},
          {"city", &r.city}, {"address", &r.address}, {"phone", &r.phone}, {"fax", &r.fax}, {"email", &r.email},
          {"memo", &r.memo}, {"corporate_registration_number", &r.corporate_registration_number}})
        in.str(name, *target);
    // The tax numbers stand outside the loops because they need the quiet argument, which the
    // loops do not pass.
    in.str("tax_number", r.tax_number, true);
    in.str("eu_tax_number", r.eu_tax_number, true);
    in.str("group_tax_number", r.group_tax_number, true);
    for (const auto &[name, target] :
         {std::pair{"billing_name", &r.billing_name}, {"billing_postcode", &r.billing_postcode},
          {"billing_city", &r.billing_city}, {"billing_address", &r.billing_address},
          {"billing_phone", &r.billing_phone}, {"prefix_code", &r.prefix_code},
          {"opening_hours", &r.opening_hours}, {"smtp_server", &r.smtp_server}, {"smtp_user", &r.smtp_user}})
        in.str(name, *target);
    // An int target does not fit the QString lists around it, so it is read on its own.
    in.integer("smtp_port", r.smtp_port);
    in.integer("brand_id", r.brand_id);
    for (const auto &[name, target] :
         {std::pair{"self_dealer_code", &r.self_dealer_code}, {"self_dealer_code_suffix", &r.self_dealer_code_suffix},
          {"self_dealer_country_iso_code", &r.self_dealer_country_iso_code},
          {"main_dealer_code", &r.main_dealer_code}, {"main_dealer_code_suffix", &r.main_dealer_code_suffix},
          {"main_dealer_country_iso_code", &r.main_dealer_country_iso_code}})
        in.str(name, *target);
    // Both ends of the supplier order range are read independently; nothing here checks that the
    // minimum lies below the maximum.
    for (const auto &[name, target] :
         {std::pair{"supplier_orders_range_min", &r.supplier_orders_range_min},
          {"supplier_orders_range_max", &r.supplier_orders_range_max},
          {"react_reference_number", &r.react_reference_number},
          {"rapid_reference_number", &r.rapid_reference_number}})
        in.integer(name, *target);
    in.str("last_rapid_ip_order_number", r.last_rapid_ip_order_number);
    in.str("ford_iln", r.ford_iln);
    in.integer("default_bank_id", r.default_bank_id);
    for (const auto &[name, target] :
         {std::pair{"default_bank_name", &r.default_bank_name},
          {"default_bank_account_number", &r.default_bank_account_number},
          {"default_bank_iban_number", &r.default_bank_iban_number},
          {"default_bank_swift_code", &r.default_bank_swift_code}})
        in.str(name, *target);
    in.integer("site_count", r.site_count);
    in.integer("central_site_id", r.central_site_id);
    // The only flag of this record, and so the only field that falls back to false and not to its
    // previous value.
    in.flag("cash_settlement", r.cash_settlement);
    in.str("excise_number", r.excise_number);
    in.str("short_name", r.short_name);
}

// Reads the terminal record in two ways. General fields follow showErrors and keep their old value
// as fallback; the calendar fields are first reset to the struct's defaults and then read quietly.
void ReadTerminalData(const QVariant &document, TTerminalData &r, bool showErrors)
{
    const RecordReader in(document, showErrors);
    in.integer("terminal_id", r.terminal_id);
    in.str("terminal_memo", r.terminal_memo);
    in.str("user_name", r.user_name);
    in.str("computer_name", r.computer_name);
    in.str("ip_address", r.ip_address);
    in.flag("bank_terminal_installed", r.bank_terminal_installed);
    in.str("rfid_pcomm_port", r.rfid_pcomm_port);
    in.integer("rfid_length", r.rfid_length);
    in.integer("rfid_total_length", r.rfid_total_length);
    in.integer("rfid_data_position", r.rfid_data_position);
    in.integer("rfid_baud_rate", r.rfid_baud_rate);
    in.str("zcfm_display_name", r.zcfm_display_name);
    in.str("zcfm_place_num", r.zcfm_place_num);
    in.integer("zcfm_display_id", r.zcfm_display_id);
    // The calendar settings have defaults of their own: a terminal without them is normal.
    const TTerminalData defaults;
    // The reset must come before the reads below, which use the current value as fallback. Without
    // it, a record reused for a second terminal would keep the first one's calendar settings
    // wherever the new document has none.
    r.calendar_weekends = defaults.calendar_weekends;
    r.calendar_first_day_of_week = defaults.calendar_first_day_of_week;
    r.calendar_time_scale = defaults.calendar_time_scale;
    r.calendar_work_time_begin = defaults.calendar_work_time_begin;
    r.calendar_work_time_end = defaults.calendar_work_time_end;
    // Quiet, so a terminal without calendar settings brings up no message even when showErrors is
    // true.
    in.str("calendar_weekends", r.calendar_weekends, true);
    in.integer("calendar_first_day_of_week", r.calendar_first_day_of_week, true);
    in.integer("calendar_time_scale", r.calendar_time_scale, true);
    // The working hours are floating-point fields and so go through number(), unlike the integer
    // time scale.
    in.number("calendar_work_time_begin", r.calendar_work_time_begin, true);
    in.number("calendar_work_time_end", r.calendar_work_time_end, true);
    // Each tuple carries key, target and default, so reset and read happen together for the
    // colours. A new colour needs only one more entry here, with its default set in the struct.
    for (const auto &[name, target, value] :
         {std::tuple{"calendar_work_time_color", &r.calendar_work_time_color, defaults.calendar_work_time_color},
          {"calendar_work_time_all_color", &r.calendar_work_time_all_color, defaults.calendar_work_time_all_color},
          {"calendar_weekend_color", &r.calendar_weekend_color, defaults.calendar_weekend_color},
          {"calendar_inwork_color", &r.calendar_inwork_color, defaults.calendar_inwork_color},
          {"calendar_reserved_color", &r.calendar_reserved_color, defaults.calendar_reserved_color},
          {"calendar_item_color", &r.calendar_item_color, defaults.calendar_item_color},
          {"calendar_wkf_color", &r.calendar_wkf_color, defaults.calendar_wkf_color}}) {
        *target = value;
        // Reads over the default just assigned, which therefore stays as the fallback when the
        // document has no such colour.
        in.integer(name, *target, true);
    }
    // From here on the normal rules apply again: messages follow showErrors, and a missing flag
    // becomes false.
    in.flag("digit_sign_tool_usage_enabled", r.digit_sign_tool_usage_enabled);
    in.flag("digit_sign_tool_never_prompt", r.digit_sign_tool_never_prompt);
    in.integer("digit_sign_tool_dim_x", r.digit_sign_tool_dim_x);
    in.integer("digit_sign_tool_dim_y", r.digit_sign_tool_dim_y);
}

// Fills the language record. The NLS settings are copied as plain text and are not checked or
// applied here.
void ReadLanguageData(const QVariant &document, TLanguageData &r, bool showErrors)
{
    const RecordReader in(document, showErrors);
    in.integer("language_id", r.language_id);
    for (const auto &[name, target] :
         {std::pair{"language_iso_code", &r.language_iso_code}, {"language_edifact_code", &r.language_edifact_code},
          {"language_nls_input", &r.language_nls_input}, {"language_nls_output", &r.language_nls_output},
          {"language_nls_sort", &r.language_nls_sort}, {"language_nls_language", &r.language_nls_language},
          {"language_nls_numeric_character", &r.language_nls_numeric_character}})
        in.str(name, *target);
    // Both flags become false when the key is missing, while the text fields around them fall back
    // to their previous content.
    in.flag("language_prefix_mode", r.language_prefix_mode);
    in.flag("language_deleted", r.language_deleted);
    in.str("language_description", r.language_description);
    in.str("language_memo", r.language_memo);
}

// Reads the country record with no quiet values. The keys carry the same country_code_ prefix as
// the fields, so a plain "id" in the document would not be picked up.
void ReadCountryCodeData(const QVariant &document, TCountryCodeData &r, bool showErrors)
{
    const RecordReader in(document, showErrors);
    in.integer("country_code_id", r.country_code_id);
    in.str("country_code_guid", r.country_code_guid);
    in.str("country_code_iso_code", r.country_code_iso_code);
    // A document without this key marks the country as a non-member, whatever the record held
    // before.
    in.flag("country_code_eu_member", r.country_code_eu_member);
    in.flag("country_code_deleted", r.country_code_deleted);
    in.str("country_code_description", r.country_code_description);
    in.str("country_code_memo", r.country_code_memo);
}

// Reads the currency record with no quiet values. Pass a freshly built record when values of a
// previous currency must not show through for missing keys.
void ReadCurrencyData(const QVariant &document, TCurrencyData &r, bool showErrors)
{
    const RecordReader in(document, showErrors);
    in.integer("currency_id", r.currency_id);
    in.str("currency_iso_code", r.currency_iso_code);
    // The decimals for amounts and for tax are two separate integers; neither is derived from the
    // other or checked for its range here.
    in.integer("currency_decimal", r.currency_decimal);
    in.integer("currency_tax_decimal", r.currency_tax_decimal);
    in.str("currency_decimals_name", r.currency_decimals_name);
    in.integer("currency_unit", r.currency_unit);
    in.flag("currency_deleted", r.currency_deleted);
    in.str("currency_name", r.currency_name);
    in.str("currency_description", r.currency_description);
}
