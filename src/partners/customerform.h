#pragma once
// The partner register (TfrmCustomer, "Customers"): a search page with its criteria
// pages, the result views and the row-bound buttons, and the partner card with its
// basic data, finance, other data and memo pages. The register opens from the main
// menu; the selection routines open it in choose mode. Each window has its own data
// module and queries, so several can be open at once.

#include "controls/zform.h"
#include "partners/customerselect.h"
#include "partners/partnerbulk.h"
#include "partners/partnerchecks.h"
#include "partners/partnersearchsql.h"
#include "partners/partnerwriteparams.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QAction;
class QBoxLayout;
class QComboBox;
class QEvent;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class TZOVChooser;
class TZOVLocalProvider;
class QStackedWidget;
class QTabWidget;
class QTimer;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZcxGridDBColumn;
class TZComboEdit;
class TZCurrencyEdit;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZDateEdit;
class TZEdit;
class QGroupBox;
class TZRadioGroup;
class TZRpcClientDBQuery;
class TZRpcClientDBStoredProc;
class TZcxGridDBCardView;
class TZcxDBPivotGrid;
class TZPivotChartView;
class Tssc_saveform;
class Tsscload_frm;
class TZcxGridDBTableView;
class TdmCustomer;
class TCusManagerPage;
class TCusAddressPage;
class TCusActivityPage;
class TCusBalancePage;
class TCusCarParkOwnPage;
class TCusCarParkPage;
class TCusCsiPage;
class TCusGdprDataPage;
class TCusPdpPage;
class TCusContactsPage;
class TCusGroupsPage;
class TCusSalesPage;
class TCusTaskPage;
class TCusMessagesPage;
class TCusAttachmentPage;
class TCusOuterCodesPage;
class TCusMbCrmPage;
class TCusTenderPage;

class TfrmCustomer : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmCustomer(QWidget *owner = nullptr);
    ~TfrmCustomer() override;

    // --- Pages --------------------------------------------------------------------
    QTabWidget *pc_main = nullptr;
    QWidget *ts_customer_search = nullptr;
    QWidget *ts_customer_data = nullptr;
    QTabWidget *pc_search = nullptr;
    QWidget *ts_search_simple = nullptr, *ts_search_complex = nullptr, *ts_search_car_filters = nullptr,
            *ts_search_other_filters = nullptr, *ts_search_pdp_filters = nullptr,
            *ts_search_validation_filters = nullptr;

    // --- Button bar and simple criteria -------------------------------------------------
    TZButton *btn_search = nullptr;
    TZCheckBox *cb_include_deleted = nullptr, *cb_include_inactive = nullptr, *cb_search_in_archive = nullptr,
               *cb_substring_search = nullptr, *chk_synonym_cus = nullptr, *cb_search_alert = nullptr;
    TZButton *btnDefineFieldsTableView = nullptr, *btnSetViewType = nullptr;
    QCheckBox *chkCellMerging = nullptr;
    // A file name makes the search write its result into that file in the folder
    // instead of the grid.
    TZEdit *deExportFileDir = nullptr, *e_export_filename = nullptr;
    QLabel *lbExportFileDir = nullptr;
    TZCheckBox *cb_select_all = nullptr;
    TZEdit *e_search_full_name = nullptr, *e_search_identifier = nullptr;

    // --- Complex criteria -----------------------------------------------------------
    // The postcode and city of the search, each with the postcode chooser.
    TZComboEdit *sme_search_postcode = nullptr, *sme_search_domiciliation = nullptr;
    TZEdit *e_search_address = nullptr,
           *e_search_tax_number = nullptr, *e_search_eu_tax_number = nullptr,
           *e_search_third_country_tax_number = nullptr, *e_search_ksh_ico = nullptr,
           *e_search_person_number = nullptr, *e_search_IDENTITY_CARD_NUMBER = nullptr, *e_search_email = nullptr,
           *e_search_phone = nullptr, *e_search_memo = nullptr, *e_search_guid = nullptr, *e_search_id = nullptr,
           *e_search_bank_accounts = nullptr;
    TZCheckBox *cb_search_phone_no_normalize = nullptr, *cb_search_memo_is_not_empty = nullptr,
               *cb_search_private_person = nullptr, *cb_search_personal_contractor = nullptr,
               *cb_search_joint_contractor = nullptr, *cb_search_joint_contact = nullptr,
               *cb_search_male = nullptr, *cb_search_female = nullptr;
    // The lists of the complex and other pages (several rows may be checked).
    TZDBCheckComboBox *dbcmb_search_custype = nullptr, *dbcmb_search_cus_contact_type = nullptr,
                      *dbcmb_search_activity = nullptr, *dbcmb_search_paytype = nullptr,
                      *dbcmb_search_cus_title = nullptr, *dbcmb_search_cus_suffix = nullptr,
                      *dbc_search_create_site = nullptr, *dbc_search_cus_site = nullptr;
    // Choosers that keep the chosen id as their custom value (0 or none: nothing chosen).
    TZComboEdit *sme_search_country = nullptr, *sme_search_county = nullptr, *ce_search_admin = nullptr,
                *ce_felettes = nullptr, *cmbe_search_create_user = nullptr;
    TZEdit *e_search_business_license_number = nullptr, *eb_search_excise_number = nullptr,
           *e_search_cupid_id = nullptr, *e_search_group_tax_number = nullptr,
           *e_search_tax_identification_number = nullptr;

    // --- Vehicle and other criteria ----------------------------------------------------
    TZEdit *e_search_vin_number = nullptr, *e_search_registration_number = nullptr, *e_gknum_from = nullptr,
           *e_gknum_to = nullptr, *e_search_fleet_code = nullptr;
    TZCheckBox *cb_search_fleet_customer = nullptr;
    // The vehicle's model (with the chosen model id), engine type, body design, equipment
    // level and make through their choosers; the colour as typed.
    TZComboEdit *ce_search_car_model = nullptr, *ce_search_car_motor_type = nullptr, *ce_search_car_design = nullptr,
                *ce_search_car_complement = nullptr, *ce_search_car_brand = nullptr;
    TZEdit *ce_search_car_colour = nullptr;
    TZRadioGroup *rgb_search_cus_type_by_car = nullptr;
    TZRadioGroup *rgrp_vip_search = nullptr;
    TZCheckBox *cb_PROBLEMATIC_FLAG_Search = nullptr, *cb_MOVED_FLAG_Search = nullptr, *cb_DEAD_FLAG_Search = nullptr,
               *cb_CREDIT_MONITORING_DISABLED_search = nullptr, *cb_cus_have_email = nullptr,
               *cb_cus_have_mobile = nullptr;
    TZRadioGroup *rgrp_kata_search = nullptr;
    TZCheckBox *cb_cus_have_action_discount = nullptr, *cb_cus_have_contract_discount = nullptr,
               *cb_cus_have_more_discount_custype = nullptr, *cb_STOCK_SERVICE_CREDIT_AMOUNT_search = nullptr,
               *cb_STOCK_CREDIT_AMOUNT_search = nullptr, *cb_SERVICE_CREDIT_AMOUNT_search = nullptr,
               *cb_VEHICLE_CREDIT_AMOUNT_search = nullptr, *cb_STOCK_ADV_PAYMENT_NOT_REQ_search = nullptr,
               *cb_SERVICE_ADV_PAYMENT_NOT_REQ_search = nullptr, *cb_GATHERER_INVOICE_AVAILABLE_search = nullptr,
               *cb_SHIPMENT_NOTE_WITHOUT_PRICE_search = nullptr, *cb_INVOICE_MAIL_FORMAT_search = nullptr;
    // The attachment-type criterion (validation page): three states with the type.
    TZCheckBox *cb_ATTACHMENT_TYPE_EXISTS_search = nullptr;
    TZComboEdit *cmbeAttachmentType = nullptr;
    // The data controller whose statements the data-protection criteria read.
    TZComboEdit *cmbe_customer_gdpr_data_controller_id_search = nullptr;
    TZDateEdit *deLastServiceVisit2DateFrom = nullptr;
    // Purchases ("Vásárlások" on the other page).
    QGroupBox *grpb_search_invoice_filters = nullptr;
    TZEdit *e_search_invoice_number_from = nullptr, *e_search_invoice_number_to = nullptr;
    TZCurrencyEdit *cue_search_invoice_amount_from = nullptr, *cue_search_invoice_amount_to = nullptr;
    TZCheckBox *cb_search_invoice_sale_new_vehicle = nullptr, *cb_search_invoice_sale_used_vehicle = nullptr,
               *cb_search_invoice_sale_rent_vehicle = nullptr, *cb_search_invoice_sale_parts = nullptr,
               *cb_search_invoice_sale_service = nullptr, *cb_search_invoice_sale_others = nullptr,
               *cb_search_invoice_sum_other_site_items = nullptr;
    // The 18 date intervals of the criteria: two date editors and the button of the
    // period dialog each, with the preset chosen there last (-1: none since the last
    // reset); saved sets store the preset, never the dates.
    enum TSearchDateInterval
    {
        sdiInvoicePerform,
        sdiModify,
        sdiCreate,
        sdiProduction,
        sdiLastSale,
        sdiFirstRegistration,
        sdiMotValidity,
        sdiNextRevision,
        sdiGuaranteeValidity,
        sdiExtraGuaranteeValidity,
        sdiAssistanceValidity,
        sdiGreenCardValidity,
        sdiLastServiceVisit,
        sdiNcarContract,
        sdiNcarRelease,
        sdiPdpLicenceBegin,
        sdiPdpLicenceEnd,
        sdiPdpLicenceRevocation,
        sdiCount
    };
    struct TSearchDateRow
    {
        int savedId = 0;
        TZDateEdit *from = nullptr, *to = nullptr;
        TZButton *button = nullptr;
        QString title;
        bool nextButtons = false;
        int preset = -1;
    };
    std::array<TSearchDateRow, sdiCount> SearchDates;
    // The seven boxes of the purchase group (six sales areas, then other sites).
    QList<TZCheckBox *> PurchaseBoxes() const;
    // Opens the period dialog of an interval with the preset it used last.
    void SearchDateButtonClick(int interval);
    // The data-protection and data-quality boxes, in the order of their tables.
    QList<TZCheckBox *> pdpSearchBoxes, validitySearchBoxes, filledSearchBoxes, onlineSearchBoxes;

    // --- Result --------------------------------------------------------------------
    QStackedWidget *pctrlSearchGrids = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    TZcxGridDBCardView *CardView = nullptr;
    QWidget *tsPivotView = nullptr, *tsPivotChartView = nullptr;
    TZcxDBPivotGrid *PivotGrid = nullptr;
    TZPivotChartView *PivotChartView = nullptr;
    TZButton *btnPivotCustomizationSetVisible = nullptr;
    QComboBox *cbSourceData = nullptr, *cbSourceForCategorites = nullptr;
    TZButton *btnSaveFilter = nullptr, *btnLoadFilter = nullptr, *btnDeleteFilter = nullptr;
    QLabel *l_search = nullptr;
    TZButton *b_customer_insert = nullptr, *b_customer_update = nullptr, *b_customer_show = nullptr,
             *b_ok = nullptr, *b_close = nullptr, *b_customer_abridgement = nullptr, *b_customer_history = nullptr,
             *b_customer_alert = nullptr, *ZSpeedButton1 = nullptr;
    QAction *mi_customer_history = nullptr, *mi_customer_concatenation_history = nullptr;

    // --- Actions on the current row and the chosen partners -------------------------------
    TZButton *b_customer_delete = nullptr, *b_customer_inactivate = nullptr, *b_customer_double = nullptr,
             *b_customer_xls = nullptr, *b_customer_list = nullptr, *btnFunctions = nullptr;
    QMenu *pmnFunctions = nullptr, *mi_online_tax_number_validation = nullptr;
    QAction *mi_envelop = nullptr, *mi_cus_group_link = nullptr, *mi_change_customer_type = nullptr, *mi_sync = nullptr,
            *mi_online_tax_number_validation_start = nullptr, *mi_online_tax_number_validation_result_del = nullptr,
            *mi_online_tax_number_validation_approve_set = nullptr,
            *mi_online_tax_number_validation_approve_del = nullptr;
    void b_customer_deleteClick();
    void b_customer_inactivateClick();
    void b_customer_doubleClick();
    // "Export" (withPrint false) and "Listáz" on the active view.
    void b_customer_xlsClick(bool withPrint);
    void mi_cus_group_linkClick();
    void mi_change_customer_typeClick();
    void mi_syncClick();
    // "Boríték nyomtatás": the only partner of the result, else the chosen ones.
    void mi_envelopClick();
    // "SAP-ba küldés" (the club's SAP) or "Tablet" (the sales tablet through Salesforce).
    TZButton *bt_sap = nullptr;
    // "Munkalapok": the repair history of the current row's vehicle (with a vehicle search).
    TZButton *b_workform = nullptr;
    void bt_sapClick();
    // Sends the current partner to the club's SAP system (also after a card write).
    void sap_send();
    // The partner is a supplier (in the partner group of code 20).
    bool IsSupplierPartner(int cusId);
    // Where the club's system keeps the suppliers, they are not changed here: false (after
    // saying so) for a supplier.
    bool CheckSupplierEditable(int cusId);
    // Where the sales tablet is connected, a partner being edited on a tablet is not edited
    // here meanwhile: false (after saying so, with the tablet's answer).
    bool CheckNotEditedOnTablet();

    // --- Outside registers and the web (card buttons) ----------------------------------
    TZButton *sb_web_address = nullptr, *chk_vat_reg_num_with_company_checker = nullptr, *btn_orsksk = nullptr,
             *btn_register_of_organizations = nullptr, *btn_finstatsk = nullptr;
    // The tax-number check's result as its image index (0: not checked).
    int TaxNumberCheckImage = 0;
    void sb_web_addressClick();
    void chk_vat_reg_num_with_company_checkerClick();
    // The company register: the comparison (Czech, or with finstat_use) or the Slovak web search.
    void btn_orskskClick(QObject *sender);
    void compareWithExternalRegister(bool euTaxNumberInstead);
    void btn_finstatskClick();
    enum TaxValidationItem
    {
        TaxValidationStart,
        TaxValidationResultDelete,
        TaxValidationApproveSet,
        TaxValidationApproveDelete
    };
    void onlineTaxNumberValidation(TaxValidationItem item);
    // The partners of the selected data rows, in the view's order (group rows left out).
    QList<qiro::partners::TBulkPartner> SelectedPartners() const;
    // The partner ids of the selected rows, or of the current row without a selection.
    QList<int> SelectedPartnerIds() const;

    // --- Card ------------------------------------------------------------------------
    TZRadioGroup *g_custype = nullptr;
    TZEdit *e_id = nullptr, *e_guid = nullptr, *e_identifier = nullptr, *e_full_name = nullptr,
           *e_SurName = nullptr, *e_ForeName = nullptr, *sme_postcode = nullptr, *sme_domiciliation = nullptr,
           *e_address = nullptr, *sme_country = nullptr, *e_tax_number = nullptr, *e_eu_tax_number = nullptr,
           *e_third_country_tax_number = nullptr, *e_ksh_ico = nullptr, *e_person_number = nullptr,
           *ce_cus_phone = nullptr, *ce_cus_mobil = nullptr, *ce_cus_fax = nullptr, *ce_cus_email = nullptr,
           *e_web_address = nullptr, *e_create_user = nullptr, *e_modify_user = nullptr;
    TZButton *btn_country = nullptr;
    // The e-mail addresses' list and the mail to them.
    TZButton *btn_qsearch = nullptr, *sb_cus_email = nullptr;
    void ce_cus_emailClick();
    void sb_cus_emailClick();
    TZRadioGroup *rgrp_vip = nullptr;
    TZCheckBox *cb_deleted = nullptr, *cb_inactive = nullptr, *rb_male = nullptr;
    QTabWidget *pc_others = nullptr;
    QWidget *ts_finance = nullptr, *ts_others = nullptr, *ts_memo = nullptr;
    // The scrolled body of the others page, which holds its groups.
    QWidget *ts_others_body = nullptr;
    // The tab page holding ts_finance: the finance fields are more than a short window shows.
    QScrollArea *sa_finance = nullptr;
    TCusManagerPage *ts_cusmanager = nullptr;
    TCusAddressPage *ts_cus_address = nullptr;
    TCusGroupsPage *ts_custype = nullptr;
    TCusContactsPage *ts_contact = nullptr;
    TCusPdpPage *ts_personal_data_protection = nullptr;
    TCusGdprDataPage *ts_customer_gdpr_data = nullptr;
    TCusCsiPage *ts_customer_csi_data = nullptr;
    TCusActivityPage *ts_activity = nullptr;
    TCusCarParkPage *ts_car_park = nullptr;
    TCusCarParkOwnPage *ts_car_park_own = nullptr;
    // The approach (on the others page) and the origin of the partner: single choices
    // whose custom value is the chosen id (0: none).
    QGroupBox *grpb_approach = nullptr;
    QWidget *ts_customer_origin = nullptr;
    TZComboEdit *cmbe_approach = nullptr, *cmbe_customer_origin_type = nullptr, *cmbe_customer_origin_reason = nullptr;
    TCusBalancePage *ts_account = nullptr;
    TCusSalesPage *ts_sale = nullptr;
    TCusTenderPage *ts_tender = nullptr;
    TCusTaskPage *ts_task = nullptr;
    TCusMessagesPage *ts_ziz = nullptr;
    TCusAttachmentPage *ts_attachment = nullptr;
    TCusOuterCodesPage *ts_partner_outer = nullptr;
    TCusMbCrmPage *ts_mb_crm = nullptr;
    // "Motorliga tagság": the club membership, where the server offers the club's interface.
    QWidget *ts_motorliga_tag = nullptr;
    // Loads the data of the card page that has just become active.
    void get_customer_partner_outer();
    QComboBox *dbcmb_finance_paytype = nullptr;
    TZCurrencyEdit *cue_finance_pay_deadline = nullptr;
    TZCheckBox *cb_finance_def_pay_deadline = nullptr;
    TZCheckBox *cb_CREDIT_MONITORING_DISABLED = nullptr, *cb_STOCK_SERVICE_CREDIT_DISABLED = nullptr,
               *cb_STOCK_CREDIT_DISABLED = nullptr, *cb_SERVICE_CREDIT_DISABLED = nullptr,
               *cb_VEHICLE_CREDIT_DISABLED = nullptr;
    TZCurrencyEdit *cue_STOCK_SERVICE_CREDIT_AMOUNT = nullptr, *cue_STOCK_CREDIT_AMOUNT = nullptr,
                   *cue_SERVICE_CREDIT_AMOUNT = nullptr, *cue_VEHICLE_CREDIT_AMOUNT = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QListWidget *m_finance_bank_accounts = nullptr;
    TZButton *b_finance_bank_accounts_insert = nullptr, *b_finance_bank_accounts_update = nullptr,
             *b_finance_bank_accounts_delete = nullptr;
    // The card's bank account numbers, blank rows left out.
    QStringList BankAccounts() const;
    // --- Card: personal data, identifiers and invoicing fields (customercardfields.cpp) ---
    QGroupBox *grpb_personal_data = nullptr, *grpb_data_identifiers = nullptr, *grpb_driving_licence = nullptr,
              *grpb_shipment = nullptr;
    // County, salutation and birth place keep the chosen id as their custom value.
    TZComboEdit *sme_county = nullptr, *ce_salutation = nullptr, *ce_BIRTH_PLACE = nullptr;
    // Titles and suffixes with their ids as item data (0: none).
    QComboBox *dbcmb_cus_title = nullptr, *dbcmb_cus_suffix = nullptr;
    TZEdit *e_birth_name = nullptr, *e_mother_name = nullptr, *e_place = nullptr, *e_employment = nullptr,
           *e_IDENTITY_CARD_NUMBER = nullptr, *e_excise_number = nullptr, *ebCONTRACTOR_LICENSE_NUMBER = nullptr,
           *e_business_license_number = nullptr, *e_group_tax_number = nullptr,
           *e_tax_identification_number = nullptr, *e_DRIVING_LICENCE_NUMBER = nullptr,
           *e_DRIVING_LICENCE_ISSUED_BY = nullptr;
    TZDateEdit *de_birthday = nullptr, *de_nameday = nullptr, *de_DRIVING_LICENCE_ISSUE_DATE = nullptr,
               *de_DRIVING_LICENCE_VALIDITY_DATE = nullptr;
    TZCheckBox *cb_birthday_with_year = nullptr, *rb_female = nullptr, *cb_auto_shipment = nullptr;
    QLabel *l_birthday = nullptr, *l_nameday = nullptr, *l_eu_tax_number = nullptr,
           *l_third_country_tax_number = nullptr;
    // Transmission types and shipment-note file formats with their codes as item data.
    QComboBox *dbc_inv_transmission_type = nullptr, *dbc_shipment_note_file_format = nullptr;
    // "ua." copies the full name into the birth name; "?" beside a locked full name names
    // the users who may change it; "!" opens the partner's events, in the VIP colour.
    TZButton *ua1 = nullptr, *b_users_may_mod_name = nullptr, *ZSpb_cusevents = nullptr;
    TZButton *btnReports = nullptr;
    // The parts of the main address (only with cus_partner_address_fields_separated; the
    // address text is then composed from them, not typed).
    TZButton *btn_address_details = nullptr;
    // A contact has no sub-pages: its memo moves into this group on the card.
    QGroupBox *GB_memo = nullptr;
    // --- Card: the partner's site, invoicing settings, flags, fleet and record data
    // (customercardsettings.cpp) ---
    // Sites (code), languages and currencies (id) as item data; an empty first item.
    QComboBox *dbc_cus_site = nullptr, *dbcmb_language = nullptr, *cdb_currency = nullptr;
    TZEdit *e_tax_stock_place = nullptr, *e_fleet_code = nullptr, *ebCUPID_ID = nullptr, *e_create_site = nullptr,
           *e_modify_site = nullptr, *de_create_date = nullptr, *de_modify_date = nullptr;
    TZCheckBox *cb_STOCK_ADV_PAYMENT_NOT_REQ = nullptr, *cb_SERVICE_ADV_PAYMENT_NOT_REQ = nullptr,
               *cb_GATHERER_INVOICE_AVAILABLE = nullptr, *cb_SHIPMENT_NOTE_WITHOUT_PRICE = nullptr,
               *cb_PROBLEMATIC_FLAG = nullptr, *cb_MOVED_FLAG = nullptr, *cb_DEAD_FLAG = nullptr,
               *cb_fleet_customer = nullptr;
    QGroupBox *grpb_fleet = nullptr;
    // The formats of the invoices e-mailed to the partner (codes joined by commas); shown
    // where invoices are still e-mailed from the partner's settings.
    TZDBCheckComboBox *dbc_invoice_mail_format = nullptr;
    QLabel *l_invoice_mail_format = nullptr;
    // The makers' customer numbers of the partner, read-only: the XFI number (shown with
    // the Ford XFI export) and the Mercedes-Benz customer id (shown when there is one).
    QGroupBox *grpb_xfi_number = nullptr;
    TZEdit *e_xfi_number = nullptr, *e_MercedesCrmID = nullptr;
    QLabel *l_MercedesCrmID = nullptr;
    void loadMakerIds(bool reset);
    // "Megjegyzés": shown, flashing, while the partner has a memo; a click opens it.
    TZButton *btnMemoNotEmpty = nullptr;
    QTimer *tmrMemoNotEmpty = nullptr;
    void UpdateMemoIndicator();
    void btnMemoNotEmptyClick();
    void tmrMemoNotEmptyTimer();
    void ua1Click();
    void b_users_may_mod_nameClick();
    void ZSpb_cuseventsClick();
    void btnReportsClick();
    void rgrp_vipClick();
    void btn_address_detailsClick();
    TZButton *bt_CASH_SETTLEMENT = nullptr, *btn_ce_cus_phone = nullptr,
             *btn_ce_cus_fax = nullptr, *btn_ce_cus_mobil = nullptr;
    TZCurrencyEdit *cue_finance_def_transit_time = nullptr;
    QTimer *tmrBirthDay_NameDay = nullptr;
    bool NameChanged = false;
    bool HasValidatedNotificationEmail = false;
    QString TaxNumberOnEnter, TransmissionTypeKey;
    // The partner-type switch: what the type shows, locks and clears.
    void cb_firmClick();
    void ComposeNameParts(bool force, QWidget *editedControl);
    bool IsEuCountry(int countryId);
    bool verify_transmission_type();
    void RefreshPhoneText();
    void RefreshFaxText();
    void RefreshMobileText();
    // The country and county of the card (0: none chosen).
    int CountryId() const { return m_countryId; }
    int CountyId() const;
    TZButton *b_save = nullptr, *b_cancel = nullptr, *b_update = nullptr, *b_back = nullptr,
             *b_previous_record = nullptr, *b_next_record = nullptr;

    // --- Window state -------------------------------------------------------------------
    int CurrentCusId = 0;
    int CurrentVersionId = 0;
    QString CurrentName, CurrentGuid, CurrentDuplTaxNumber, CurrentMemo, CurrentVip;
    int InitialCusId = 0;
    int PreviousCusId = 0;
    // The sub-page last shown on the card; the next card opens on it again.
    int LastCardPageIndex = 0;
    int EmptyRecordId = 0;
    bool Inserting = false, Editing = false, EditRequested = false, InsertedFromSearch = false;
    bool Busy = false;
    bool QuickEntry = false, AllowInsert = true, AllowModify = true, FullChecks = true;
    bool LinkedMode = false, ReportNoHits = false, FastSearch = false, InsertAfterSearch = false;
    int OpenPage = 0;
    int Placement = 0;
    QPointer<TZCustomComboEdit> CallerEdit;
    // The search edit the typing that opened the chooser goes on in, until the user's first
    // key or click there; whether its selection is watched.
    QPointer<QLineEdit> m_typingGoesOn;
    bool m_caretHooked = false, m_focusSelects = false;
    int SearchPageIndex = 0;
    std::array<QString, qiro::partners::DuplicateSlotCount> DuplicateCriteria;
    std::function<void(int)> RecordEvent;
    std::function<void()> CardEvent, CloseEvent;
    // The rows a fast search may bring; 0 after a normal search.
    int FastSearchRowLimit = 0;

    TZRpcClientDBQuery *qrySearch() const { return m_qrySearch.get(); }
    // The window's customer data module (one per window, owned by it).
    TdmCustomer *dmCustomer = nullptr;
    // The chosen result fields (built captions), in display order.
    QStringList ChosenFields() const { return m_chosenFields; }
    void SetChosenFields(const QStringList &captions);
    void ResetSearchFieldChoice();
    // The chosen fields the user's rights withhold (built captions with line breaks).
    QString DeniedColumns() const { return m_deniedColumns; }
    // The last statement sent by a search.
    QStringList LastSearchSql() const { return m_lastSql; }

    // Choose mode: OK shown.
    void SetChooseMode(bool on);
    bool ChooseMode() const;

    // --- Search -------------------------------------------------------------------------
    void btn_searchClick();
    void RunPartnerSearch(bool fast);
    void search_Change();
    void ResetSearchCriteria();
    void UpdateSearchTabImages();
    // The criteria as the pages hold them.
    qiro::partners::TPartnerSearchCriteria SearchCriteria() const;
    void BuildSearchViews();
    // Takes the column out of the chosen fields and the table view (nothing when it is not
    // chosen); the card row and the pivot field go with the next rebuild.
    void RemoveDisplayField(const QString &fieldName);
    // Joins equal neighbouring cells: every column with the merging switch, else the
    // partner's own columns of a result with one row per vehicle or version.
    void mergeResultCells();
    QList<QPointer<TZcxGridDBColumn>> m_arrangedMerging;
    // Merges a partner picked in the merge dialog into the current one ("Összevezetés").
    void b_customer_abridgementClick();
    // The result views: 0 table, 1 cards, 2 pivot, 3 chart; a hidden page falls back to the table.
    void SetActiveView(int page);
    int ActiveView() const;
    void btnSetViewTypeClick();

    // Saved criteria sets of the window (form id 105).
    static constexpr int SavedCriteriaFormId = 105;
    void btnSaveFilterClick();
    void btnLoadFilterClick();
    void btnDeleteFilterClick();
    // The first criterion of the shown criteria tab takes the focus when it can.
    void FocusFirstSearchCriterion();
    void SaveSearchCriteria(Tssc_saveform *form);
    void ApplySavedSearchCriteria(Tsscload_frm *form, bool skipCriteria);
    // Applies the user's (or everybody's) default set; without exactly one, the default field choice.
    void LoadDefaultSearchCriteria(bool skipCriteria);
    // With only_custype_code_for_site the search keeps to that partner group: it is
    // checked in the group filter and the filter is locked.
    void PresetSiteCustomerGroup();
    // Checks the partner group of that code in the search's group filter; true when it is
    // listed there.
    bool CheckSearchCustomerGroup(int code);
    // The banner of a window opened beside another one (its role in the caller's work):
    // bold text on the colour in a strip at the top, and in the caption. An invalid colour
    // or an empty text shows none.
    void SetBanner(const QString &text, const QColor &colour);
    QString BannerText;
    QColor BannerColor;
    QLabel *lbl_banner = nullptr;
    // Receives the address lines of the linked partner shown in ce_felettes.
    QPlainTextEdit *technical_invisible_memo = nullptr;
    // The office package the card's documents are made with.
    TZOVLocalProvider *ZOVLocalProvider1 = nullptr;
    TZOVChooser *ZOVChooser1 = nullptr;

    // --- Card ---------------------------------------------------------------------------
    void ShowCard();
    // The card of InitialCusId as its caller asked: with OpenPage for editing on that page.
    void ShowInitialCard();
    void b_customer_insertClick(bool modify);
    void b_updateClick();
    void b_saveClick();
    void handOverSavedPartner(int cusId);
    void b_cancelClick();
    void b_backClick();
    void b_next_recordClick(bool forward);
    bool FinishCardEdit(bool ask);
    // keepEditing: the card goes on editing the partner after the write (a page saves the
    // card before its own step), so the partner's lock stays with it.
    bool WritePartnerRecord(bool keepEditing = false);
    QString GetUniqueCustomerCode(const QString &code, int partnerId);
    // The card's values as the write sends them.
    qiro::partners::TPartnerCardValues CardValues() const;
    bool CardReadOnly() const;
    // Whether the card holds anything the write would send differently from what was
    // shown when the edit began (the further addresses included).
    bool CardChanged() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildResultActions(QHBoxLayout *buttons);
    void buildCardExtraButtons();
    void wireSearchPageChoosers();
    // Leaving the attachment type without a chosen type asks for one (never eats the event).
    bool attachmentTypeLeft(QObject *watched, QEvent *event);
    void updateResultActions();
    void endBulkAction(const qiro::partners::TBulkReport *report, const QString &successText, bool searchAgain);
    void updatePartnerColumns(int cusId, const QList<QPair<QString, QString>> &values);
    bool lockPartnerForBulk(const qiro::partners::TBulkPartner &p, QString &reason);
    void buildSearchPage();
    // Hides the criteria the user's data-protection rights withhold (SearchCriteria
    // leaves them out as well).
    void applySearchCriteriaRights();
    // A labelled row of an interval's two date editors and its button in the grid.
    void addSearchDateRow(QWidget *page, QGridLayout *grid, int row, int column, int interval,
                          const char *fromName, const char *toName, const char *buttonName, int captionId,
                          const char *caption, int savedId, bool nextButtons);
    void buildMoreSearchCriteria(QGridLayout *complex, QGridLayout *car, QGridLayout *other, QGridLayout *pdp,
                                 QGridLayout *validation);
    // A list of the search page filled by the statement (ID and TEXT columns).
    TZDBCheckComboBox *addSearchList(QWidget *page, const char *name, const QString &sql);
    // The choosers' button handlers.
    void chooseSearchCountry();
    void chooseSearchCounty();
    void chooseSearchVehicleCode(TZComboEdit *edit);
    void buildCardPage();
    void qrySearchAfterScroll();
    void pc_mainChange();
    void enterCard();
    void leaveCard();
    void resetCard();
    void setBankAccounts(const QStringList &numbers);
    void bankAccountEdit(bool insert);
    void bankAccountDelete();
    void limitBankAccountsForClub();
    void loadCard(int cusId);
    void setCardEditable(bool editable);
    void updateCreditFields();
    void openChosenRow();
    bool checkDuplicate(const qiro::partners::TDuplicateCheck &check, int slot, const QString &value);
    bool checkRequiredFields();
    bool validateOnServer();
    bool checkConsentContacts();
    bool checkPhoneFields();
    bool checkPdpStatement();
    void confirmPdpDateRenewal();
    bool checkNameChange();
    bool checkTaxNumbers();
    bool checkAccountRelation();
    void deleteEmptyRecord();
    // The card's further fields (customercardfields.cpp).
    void buildCardFields(QGridLayout *basic, QBoxLayout *card);
    void resetCardFields();
    void loadCardFields();
    void cardFieldValues(qiro::partners::TPartnerCardValues &c) const;
    void cardFieldCheckValues(qiro::partners::TPartnerCheckValues &v) const;
    bool cardFieldEventFilter(QObject *watched, QEvent *event);
    void applyTaxNumberMark();
    // Fields shown by the data-protection rights; required and recommended marks.
    void applyCardFieldRights();
    void applyRequiredMarks();
    // The sub-pages by their system flags (and the balances by the account rights).
    void applyCardPageFlags(bool typeHasPages);
    void refreshEuVisibility();
    void chooseCardCountry();
    void chooseCardCounty();
    void chooseCardPostcode(bool byCity);
    void cardPostcodeChange();
    void cardPostcodeExit();
    void cardCityExit();
    void cardPhoneExit(TZEdit *edit);
    void cardPhoneButton(TZEdit *edit, int kind);
    void refreshPhoneKind(TZEdit *edit, int kind);
    void cardTaxNumberExit();
    void cardEuTaxNumberExit();
    void cardNameExit(TZEdit *edit);
    void updateBirthdayMarks();
    void transmissionTypeChanged();
    void shipmentFormatChanged();
    void cashSettlementClick();
    void cardCountryChange();
    void cardCountryExit();
    // Opens the address parts when the address is entered while it cannot be typed.
    void cardAddressEnter(QEvent *event);
    void loadAddressDetails();
    // Shows a version of the partner kept in the archive over his current card.
    void loadArchivedVersion(int versionId);
    void chooseSearchPostcode(bool byCity);
    void searchPostcodeChange();
    // A postcode typed for the home country (or none): digits only, and a complete one
    // moves the focus on to the city.
    void homePostcodeTyped(QLineEdit *postcode, QWidget *city, int countryId);
    // A click on a page tab (or Ctrl+Tab): switches as Show and Back do, only while the
    // result matches the criteria; true when the event is taken.
    bool mainTabEvent(QObject *watched, QEvent *event);
    void showCardCountry(int id, const QString &iso, bool eu, const QString &name);
    void markAddressDetails();
    // The memo on the card (contact) or on its own page (everyone else).
    void placeMemo(bool onCard);
    void buildCardSettings(QGridLayout *basic);
    // What the installation's modules and the user's rights switch on or off.
    void applyModuleSettings();
    // The "?" beside a credit switch the installation disables tells where it is set.
    void buildCreditHelp();
    void updateCreditHelp();
    QList<TZButton *> m_creditHelp;
    void loadCardSettings();
    void cardSettingValues(qiro::partners::TPartnerCardValues &c) const;
    // The settings' controls, locked together with the card.
    QList<QWidget *> cardSettingControls() const;
    bool cardFieldLocked(const QWidget *w) const;
    void setCardFieldLocked(QWidget *w, bool locked);

    std::unique_ptr<TZRpcClientDBQuery> m_qrySearch;
    std::unique_ptr<TDataSource> m_dsSearch;
    struct TSearchList
    {
        TZDBCheckComboBox *combo;
        std::unique_ptr<TZRpcClientDBQuery> query;
        std::unique_ptr<TDataSource> source;
    };
    std::vector<TSearchList> m_searchLists;
    // The card's query and procedure are the window's own customer data module's.
    TZRpcClientDBQuery *m_qCus = nullptr;
    TZRpcClientDBStoredProc *m_stp = nullptr;
    QStringList m_chosenFields;
    QString m_deniedColumns;
    QStringList m_lastSql;
    QList<QPair<QString, int>> m_fieldPositions;
    bool m_searchRunning = false;
    bool m_rerunSearch = false;
    bool m_locked = false;
    QString m_loadedName, m_loadedTaxNumber, m_countryIso;
    int m_countryId = 0;
    bool m_countryEu = true;
    // The users holding customer_name_edit, read once per window.
    QStringList m_nameEditUsers;
    bool m_nameEditUsersRead = false;
    // The main address's parts in the order of the write's parameters (district, street
    // name, kind of public place, building number, building name, stairway, floor, door,
    // topographical number) and the kind's id.
    bool m_addressFieldsSeparated = false;
    QStringList m_addressDetails;
    int m_addressKindId = 0;
    std::optional<double> m_loadedCredit[4];
    // The record as loaded: the card's values start from it, so what the card does not
    // show is written back as it was.
    qiro::partners::TPartnerCardValues m_loadedValues;
    // The write's parameters as the card stood when the edit began.
    QString m_editStartValues;
    // The data-protection page as loaded: its fourteen flags and three dates.
    std::array<bool, 14> m_loadedPdp{};
    QDate m_loadedPdpDates[3];
    QString cardWriteValuesText() const;
    bool m_deleteDiffAccountRelation = false, m_updateAllOtherCessnum = false;
    QList<int> m_paytypeKinds;
    // The payment types' default deadlines in days, by the lookup's rows.
    QList<double> m_paytypeDeadlines;
    std::array<bool, 4> m_viewPageVisible{{true, false, false, true}};
};

// The user's default set of saved criteria of the window (the user's own outranks the
// one for everybody; two defaults count as none); empty when there is none.
QString DefaultSavedCriteriaSetId(int formId);

// The register from the main menu (not modal).
void ShowCustomerRegister();
