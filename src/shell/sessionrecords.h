#pragma once
// The records of the start-up data that every window reads: the server system, the
// logged-in user, the own site, this workstation, the current and default language,
// the default country and currency. Each reader fills its record from the matching
// sub-document of the start-up reply; a missing value keeps the record's default and,
// where noted, shows the JSON reader's missing-parameter message.

#include <QDateTime>
#include <QString>
#include <QVariant>

struct TSystemData
{
    QString os_host, os_zjail, os_type, app_name, app_version, app_description, server_name, server_kind,
        server_host, server_port, server_base_url, backend_host, backend_port, backend_name, backend_user,
        qiro_system_desc, qiro_system_vers, qiro_system_type;
    int qiro_system_current_year = 0;
    QDateTime qiro_system_current_date;
    QString qiro_user_session_guid;
};

// No password field: the server does not send one, and the password typed at login
// stays with the login record (what re-login needs).
struct TLoggedUserData
{
    int id = 0;
    QString guid, username, displayname, email, phone, mobile, fax, postcode, city, address, positon,
        person_number;
    bool enabled = false;
    bool deleted = false;
    QString memo, serial_cardcode;
    int language_id = 0, labour_category_id = 0, labour_skill_id = 0, cus_title_id = 0, agazat_id = 0,
        signature_id = 0, wage_type = 0;
    double wage_type_hourly = 0, wage_type_performance = 0;
    QDateTime calendar_starttime, calendar_endtime;
    int calendar_timescale = 0;
    QDateTime begin_state, end_state;
    QString ewanet_username, daimleruserid;
    int service_max_payment_deadline = 0;
    double service_max_discount = 0, service_min_margin = 0, new_vhc_max_discount_percent = 0;
    int new_vhc_max_reserving_day = 0;
    QDateTime record_create_date;
    QString record_create_user_name, record_create_site_code;
    QDateTime record_modify_date;
    QString record_modify_user_name, record_modify_site_code;
    int session_timeout = 0;
    bool is_user_support_level_1 = false;
    int crm_usr_id = 0;
};

struct TOwnSiteData
{
    int id = 0;
    QString guid, code, name, site_name, postcode, city, address, phone, fax, email, memo,
        corporate_registration_number, tax_number, eu_tax_number, group_tax_number, billing_name,
        billing_postcode, billing_city, billing_address, billing_phone, prefix_code, opening_hours, smtp_server,
        smtp_user;
    int smtp_port = 0, brand_id = 0;
    QString self_dealer_code, self_dealer_code_suffix, self_dealer_country_iso_code, main_dealer_code,
        main_dealer_code_suffix, main_dealer_country_iso_code;
    int supplier_orders_range_min = 0, supplier_orders_range_max = 0, react_reference_number = 0,
        rapid_reference_number = 0;
    QString last_rapid_ip_order_number, ford_iln;
    int default_bank_id = 0;
    QString default_bank_name, default_bank_account_number, default_bank_iban_number, default_bank_swift_code;
    int site_count = 0, central_site_id = 0;
    bool cash_settlement = false;
    QString excise_number, short_name;
};

// Colours are Windows colour values (blue, green, red bytes).
struct TTerminalData
{
    int terminal_id = 0;
    QString terminal_memo, user_name, computer_name, ip_address;
    bool bank_terminal_installed = false;
    QString rfid_pcomm_port;
    int rfid_length = 0, rfid_total_length = 0, rfid_data_position = 0, rfid_baud_rate = 0;
    QString zcfm_display_name, zcfm_place_num;
    int zcfm_display_id = 0;
    QString calendar_weekends = QStringLiteral("YYYYYNN");
    int calendar_first_day_of_week = 1;
    int calendar_time_scale = 15;
    double calendar_work_time_begin = 0.33333333;
    double calendar_work_time_end = 0.70834;
    int calendar_work_time_color = 0xFFFFFF; // the window colour
    int calendar_work_time_all_color = 13820390;
    int calendar_weekend_color = 14927041;
    int calendar_inwork_color = 11468718;
    int calendar_reserved_color = 12171775;
    int calendar_item_color = 10526800;
    int calendar_wkf_color = 14211247;
    bool digit_sign_tool_usage_enabled = false;
    bool digit_sign_tool_never_prompt = false;
    int digit_sign_tool_dim_x = 0, digit_sign_tool_dim_y = 0;
};

struct TLanguageData
{
    int language_id = 0;
    QString language_iso_code, language_edifact_code, language_nls_input, language_nls_output, language_nls_sort,
        language_nls_language, language_nls_numeric_character;
    bool language_prefix_mode = false;
    bool language_deleted = false;
    QString language_description, language_memo;
};

struct TCountryCodeData
{
    int country_code_id = 0;
    QString country_code_guid, country_code_iso_code;
    bool country_code_eu_member = false;
    bool country_code_deleted = false;
    QString country_code_description, country_code_memo;
};

struct TCurrencyData
{
    int currency_id = 0;
    QString currency_iso_code;
    int currency_decimal = 0, currency_tax_decimal = 0;
    QString currency_decimals_name;
    int currency_unit = 0;
    bool currency_deleted = false;
    QString currency_name, currency_description;
};

// Fill a record from its document. `showErrors` shows the missing-parameter message
// for each absent value that has no default of its own.
void ReadSystemData(const QVariant &document, TSystemData &record, bool showErrors = true);
void ReadLoggedUserData(const QVariant &document, TLoggedUserData &record, bool showErrors = true);
void ReadOwnSiteData(const QVariant &document, TOwnSiteData &record, bool showErrors = true);
void ReadTerminalData(const QVariant &document, TTerminalData &record, bool showErrors = true);
void ReadLanguageData(const QVariant &document, TLanguageData &record, bool showErrors = true);
void ReadCountryCodeData(const QVariant &document, TCountryCodeData &record, bool showErrors = true);
void ReadCurrencyData(const QVariant &document, TCurrencyData &record, bool showErrors = true);
