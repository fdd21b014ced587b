#pragma once
// The repair-order window: one repair order at a time with its vehicle, its payer, owner
// and ordering customer, its reception data, its jobs and work items, the payer sheets
// that divide its cost, and the invoices and vouchers that settle it.
//
// The window is kept in the session's window list as "workform_frm" and reused for every
// opening; a repair order opened from within an open one gets a temporary window of its
// own (OpenWorkform). A repair order opened to modify is locked while the window holds it.
//
// The class is one header for two shares: the opening, reading, clearing, command states,
// status steps, jobs, customers and the small dialogs are in the first block below; saving,
// the payer sheets, invoicing, campaigns, tenders and the manufacturer hooks in the second.

#include "controls/zform.h"
#include "controls/childnames.h"
#include "repairorder/core/joblistrules.h"
#include "repairorder/core/manufacturerrules.h"
#include "repairorder/core/payersheetrules.h"
#include "repairorder/core/workformrules.h"
#include "repairorder/repairorder.h"
#include "repairorder/workform/workformstate.h"

#include <QDate>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QThread>
#include <QVariant>

#include <exception>
#include <memory>
#include <utility>

class QAction;
class QBoxLayout;
class QGridLayout;
class QDialog;
class QKeyEvent;
class QLabel;
class QPainter;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QTimer;
class QWidget;
class TDataSet;
class TDataSource;
class TZBitBtn;
class TZButton;
class TZCheckBox;
class TZComboBox;
class TZComboEdit;
class TZCustomNumEdit;
class TZDateEdit;
class TZDBLookupComboBox;
class TZDualListDialog;
class TZEdit;
class TZGroupBox;
class TZMemo;
class TZPageControl;
class TZRadioButton;
class TZRadioGroup;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;
class Tattachment_frame_frm;
struct THeadRec_Workform;
class TQiroSession;
struct TWorkformOpenRequest;
struct TWorkItemEditRequest;
namespace qiro::partners {
class TCustomerCreditReceiver;
}

// The window is the job editor's owner: the editor opened from its job list calls back
// into it (status, reloads, fluid lines, the vehicle owner).
// The project interface the repair orders are handed to: in use where the server offers it;
// its settings checked (missing ones reported unless silent); the call false when it is
// off or not set up.
bool IsWexloInterfaceOn();
bool CheckWexloSettings(bool silent);
bool CallWexloInterface(const QVariant &document);

class Tworkform_frm : public TZForm, public IJobEditorOwner
{
    Q_OBJECT
public:
    explicit Tworkform_frm(QWidget *owner = nullptr);
    ~Tworkform_frm() override;

    TWorkformState &State() { return m_state; }
    const TWorkformState &State() const { return m_state; }
    // The label that stands for the field (its buddy), or nullptr.
    QLabel *LabelOf(const QWidget *field) const;

    // ======================================================================================
    // Opening, reading, clearing, command states, status steps, jobs, customers, dialogs.
    // ======================================================================================

    // Pages.
    TZPageControl *PageControl1 = nullptr;
    QWidget *ts_basedata = nullptr, *ts_jobs = nullptr, *ts_toinvoice = nullptr, *ts_invoices = nullptr,
            *ts_tenders = nullptr, *ts_marketing = nullptr, *ts_guar = nullptr;
    // Head.
    TZEdit *e_wkf_number = nullptr, *e_status = nullptr, *e_user = nullptr, *e_close_user = nullptr;
    TZDateEdit *de_close_date = nullptr, *de_w_cre_date = nullptr;
    TZButton *b_stat_up = nullptr, *b_stat_down = nullptr, *btn_cancel_wkf = nullptr, *b_unlink = nullptr;
    QWidget *p_xentry = nullptr;
    TZEdit *e_xentry_id = nullptr, *w_show_vin = nullptr;
    TZButton *b_start_EPC = nullptr;
    // The head group; its brand and plate repeat the vehicle's, so that they stay in view
    // on every page.
    QWidget *grp_header = nullptr;
    TZComboEdit *e_show_brand = nullptr;
    TZEdit *e_show_lic_plate = nullptr;
    void BuildHeaderMirrors(QGridLayout *into);
    // Vehicle.
    QWidget *pnl_cardata = nullptr, *gb_wkf_cardata = nullptr;
    TZComboEdit *eb_vin = nullptr, *eb_lic_plate_num = nullptr;
    // The vehicle's description fields open their choosers by their buttons.
    TZComboEdit *TBrand = nullptr, *TModel = nullptr, *TType = nullptr, *TDesign = nullptr,
                *eb_motorcode = nullptr, *aFuel = nullptr;
    TZEdit *eb_fin = nullptr, *own_ord_n = nullptr, *ce_cartype_desc = nullptr, *eb_motorserial = nullptr,
           *eb_colour = nullptr, *e_demage = nullptr,
           *e_parkplace = nullptr, *e_demageno = nullptr, *e_carmemo = nullptr, *e_guarconfirm = nullptr,
           *e_guarrequest = nullptr, *e_project = nullptr;
    QLabel *l_fin = nullptr;
    TZDateEdit *dePRODUCT_DATE = nullptr, *de_firstinstall = nullptr, *de_saledate = nullptr,
               *de_carvalid = nullptr, *de_greenvalid = nullptr, *de_tollsvalid = nullptr,
               *de_next_revision = nullptr, *aGuaranteeValidityDate = nullptr;
    TZCustomNumEdit *ce_kmno = nullptr, *ce_engine_hours = nullptr, *ce_km_after_repair = nullptr;
    TZComboBox *ce_fuel_q = nullptr;
    TZDBLookupComboBox *dbc_worktype = nullptr, *dbc_wptype = nullptr, *dbc_advice = nullptr,
                       *dbc_export_type = nullptr, *dbc_fcj_model = nullptr,
                       *dbc_responsible_worker = nullptr;
    TZButton *btn_car_memo = nullptr, *btn_tires = nullptr, *btn_car_history = nullptr;
    // Customers.
    TZComboEdit *ce_payer = nullptr, *ce_owner = nullptr, *ce_order = nullptr;
    TZMemo *m_payer = nullptr, *m_owner = nullptr, *m_order = nullptr;
    TZButton *btn_payer_memo = nullptr, *btn_owner_memo = nullptr;
    // The work-finished notice to the payer and to the ordering customer, by ZIZ or e-mail;
    // the importer's personal-data limitation of the order.
    QWidget *ZGroupBoxZIZPayer = nullptr, *ZGroupBoxZIZOrder = nullptr;
    TZCheckBox *chk_ziz_payer = nullptr, *chk_mail_payer = nullptr, *chk_ziz_order = nullptr,
               *chk_mail_order = nullptr;
    TZButton *btn_importer_pdp_limitation = nullptr;
    TZDBLookupComboBox *cdb_payer_paytype = nullptr;
    // Reception.
    TZDateEdit *de_car_arrived = nullptr, *de_closedate = nullptr;
    QTimeEdit *dtp_car_arrived = nullptr, *dtp_closedate = nullptr;
    TZCheckBox *chk_car_arrived = nullptr, *chk_tendervalue = nullptr, *chk_order_discount = nullptr,
               *chk_print_by_items = nullptr, *chk_ows = nullptr;
    TZCustomNumEdit *ne_estameted_price = nullptr, *ce_estameted_price2 = nullptr, *ne_maxprice = nullptr,
                    *ne_maxprice_2 = nullptr, *ce_deposit = nullptr;
    QLabel *l_deposit = nullptr;
    // The reception check list.
    TZCheckBox *chk_vhc_licence = nullptr, *chk_servicebook = nullptr, *chk_return_part = nullptr,
               *chk_hire_car = nullptr, *chk_supplyTo_home = nullptr, *chk_extra_guar = nullptr,
               *chk_assistance_supply_0 = nullptr, *chk_elozetes_vizsgalat = nullptr,
               *chk_ism_javitas = nullptr, *chk_note_telno = nullptr, *chk_waiter_indicator = nullptr;
    TZCheckBox *chk_pdi = nullptr, *chk_jotallas = nullptr, *chk_meltanyossag = nullptr,
               *chk_fenyezes = nullptr, *chk_alkatresz_garancia = nullptr;
    // The insurance tab of the jobs footer (shown for insurance orders): the insurer, the
    // kind of cover and what the customer bears of the claim, written by its OK button.
    QWidget *ts_insurance = nullptr;
    TZComboEdit *e_insurance = nullptr;
    TZMemo *m_insurance = nullptr;
    TZRadioButton *chk_obligatory = nullptr, *chk_casco = nullptr;
    TZCustomNumEdit *e_franchise = nullptr, *e_franchise_discount = nullptr, *ne_obsolate_items = nullptr,
                    *e_obsolate_painting = nullptr, *e_obsolate = nullptr, *ce_min_franchise = nullptr,
                    *ce_min_part = nullptr, *e_customer_vat = nullptr;
    TZButton *b_ok_insurance = nullptr;
    // Whether the customer may claim the VAT back: "Nem", "Részben", "Teljesen"; the insurer
    // sheet shows the same choice.
    TZRadioGroup *rgp_return_tax = nullptr, *rgp_return_tax_inv = nullptr;
    void e_insuranceButtonClick();
    void e_insuranceChange();
    void insuranceChange();
    void e_obsolate_paintingChange();
    // Leaving the franchise discount: rounded, and never more than the franchise.
    void e_franchiseExit();
    void b_ok_insuranceClick();
    // The VAT the customer may not reclaim: on the insurance tab its percent and share and
    // the franchise that follows; on the insurer sheet its share of the insurer's invoice.
    TZCustomNumEdit *e_return_tax_percent = nullptr;
    void rgp_return_taxClick();
    void set_retturn_tax();
    // The customer's VAT percent valid on the day (0 when none is).
    double customer_vat_s(const QDate &date) const;
    // The discounts and surcharges of the order: the vehicle's age, the marketing
    // programme (for those with its right) and the urgency surcharge (changed with its right).
    TZCheckBox *chk_ageing_discount = nullptr, *chk_marketing_discount = nullptr, *chk_rust_fee = nullptr;
    // The vehicle's further data, the hand-over, the reception extras and the price basis
    // of the order's internal vouchers.
    TZDBLookupComboBox *dblcmbVehicleClass = nullptr, *dbc_colourcode = nullptr;
    TZCheckBox *cb_product_date_only_year = nullptr, *chk_high_voltage = nullptr, *chk_karbantartott = nullptr,
               *chk_plusjob = nullptr, *chk_suzuki_pro_logo = nullptr, *chk_xentry = nullptr,
               *chk_labour_add_charge = nullptr;
    TZDateEdit *d_extra_guar = nullptr, *d_assistance = nullptr, *aCreDate = nullptr, *de_car_lastmod = nullptr,
               *d_guarconfirm = nullptr, *d_prev_partchange = nullptr;
    TZEdit *e_org_no = nullptr, *e_ereca = nullptr, *e_part_origin = nullptr, *e_csere_rendszam = nullptr;
    TZCustomNumEdit *ce_engine_end = nullptr, *e_prev_partchange_km = nullptr, *e_overhead = nullptr,
                    *e_serv_int_vou_multiplayer = nullptr, *e_labour_add_charge = nullptr;
    TZComboBox *ce_fuel_q_after_repair = nullptr;
    QWidget *grp_atadas = nullptr, *grp_prices = nullptr;
    TZRadioGroup *grp_intv_price = nullptr;
    // The repair order this one was made from (a complaint or additional work on it) and
    // the one made from this, each with its "View" button; the Ford page shows them too.
    QLabel *l_original_wkf = nullptr, *l_original_flag = nullptr, *l_next_wkf = nullptr, *l_next_flag = nullptr,
           *l_original_wkf_1 = nullptr, *l_original_flag_1 = nullptr, *l_next_wkf_1 = nullptr,
           *l_next_flag_1 = nullptr, *ZLabel64 = nullptr, *ZLabel65 = nullptr, *ZLabel98 = nullptr,
           *ZLabel100 = nullptr;
    TZButton *b_view_original = nullptr, *b_view_next = nullptr, *b_view_original_1 = nullptr,
             *b_view_next_1 = nullptr;
    // The Ford data page that stands for the reception group under the Ford format.
    TZPageControl *pg_ford_data = nullptr;
    QWidget *ts_workformdata_ford = nullptr, *ts_guarantee = nullptr;
    TZCustomNumEdit *ce_kmno_1 = nullptr, *ce_engine_hours_1 = nullptr, *e_overhead_1 = nullptr;
    TZComboBox *ce_fuel_q_1 = nullptr;
    TZEdit *e_demageno_1 = nullptr, *e_guarconfirm_1 = nullptr, *e_guarrequest_f = nullptr,
           *e_guarconfirm_f = nullptr, *e_project_1 = nullptr;
    TZDBLookupComboBox *dbc_advice_1 = nullptr;
    TZCheckBox *chk_vhc_licence_1 = nullptr, *chk_servicebook_1 = nullptr, *chk_return_part_1 = nullptr,
               *chk_hire_car_1 = nullptr, *chk_supplyTo_home_1 = nullptr, *chk_extra_guar_1 = nullptr,
               *chk_assistance_supply = nullptr, *chk_elozetes_vizsgalat_1 = nullptr,
               *chk_ism_javitas_1 = nullptr, *chk_note_telno_1 = nullptr, *chk_waiter_indicator_1 = nullptr,
               *chk_ows_1 = nullptr;
    QListWidget *lb_accessories_1 = nullptr;
    // The other-data page.
    QWidget *ZPanel2 = nullptr;
    TZCheckBox *cb_test_drive = nullptr, *cb_casual_customer = nullptr, *cb_tender_exist = nullptr,
               *cb_cus_callbacked = nullptr, *cb_inv_explained = nullptr, *cb_inv_created_on_time = nullptr,
               *chk_not_vhc_print = nullptr, *chk_not_km_print = nullptr;
    TZRadioGroup *rgrp_cus_satisfied = nullptr, *grp_customexport = nullptr,
                 *rgp_disable_rpzv_send_wkf_odometer = nullptr;
    TZDateEdit *de_callback_date = nullptr;
    TZMemo *m_user_notes = nullptr;
    TZButton *b_ok_OtherData = nullptr;
    // Memos.
    TZPageControl *Pagectrl_memo = nullptr;
    // The memos' panel; however low the window, a line of it stays in view.
    QWidget *padvisor_memo = nullptr;
    void padvisor_memoResize();
    QWidget *ts_cus_memo = nullptr, *ts_service_memo = nullptr, *ts_car_memo = nullptr;
    TZMemo *mCustomerMemo = nullptr, *mServiceMemo = nullptr, *mCarMemo = nullptr;
    QListWidget *lb_accessories = nullptr;
    TZDualListDialog *DualListDialog1 = nullptr;
    TZButton *btn_accesories = nullptr;
    // Jobs.
    TZcxGridDBTableView *g_job = nullptr, *g_jobitem = nullptr;
    TZButton *btn_new = nullptr, *btn_modify = nullptr, *btn_delete = nullptr, *btn_from_adv = nullptr,
             *btn_fcj = nullptr, *btn_workmove = nullptr;
    // "Rendelés átvétel": a buyer order of the customer or the vehicle onto the current job.
    TZButton *b_orders = nullptr;
    // "?" beside the totals: the legend of the item colours.
    TZButton *b_style_help = nullptr;
    void b_ordersClick();
    // The parts issued to the order, its items put labour before parts, its change log (the
    // whole order; the current job or item), its number label; the vehicle's repairs.
    TZButton *btn_parts = nullptr, *b_wfitem_order = nullptr, *btn_history = nullptr, *b_item_history = nullptr,
             *b_barcode = nullptr;
    void btn_partsClick();
    void b_wfitem_orderClick();
    void HistoryClick(bool wholeOrder);
    void b_barcodeClick();
    void btn_car_historyClick();
    // "Másik munkára": the current job to another repair order, or the chosen items to
    // another job; the labour-times program's ASSYST plan and its job order.
    TZButton *btn_other_job = nullptr, *btn_assyst = nullptr, *b_read_joborder = nullptr;
    // Labour of the current job from its recorded productive times, or (where the site
    // norms by the catalogue) a group of catalogue labour and the workers of many lines.
    TZButton *b_prodtime = nullptr, *btn_group_norma = nullptr, *btn_groupped_workers = nullptr;
    TZCustomNumEdit *ne_sum_brutto = nullptr;
    // Commands.
    TZButton *b_ok1 = nullptr, *b_print = nullptr, *b_print_aj = nullptr, *btn_change_prefix = nullptr,
             *btn_szamlaz = nullptr, *btn_visszanyit = nullptr, *btn_close_without_v = nullptr,
             *btn_rentcar = nullptr, *btn_gatherer = nullptr, *btn_xentry_background = nullptr;
    TZBitBtn *BitBtn5 = nullptr;
    TZButton *b_checkilist = nullptr;
    // The project choosers beside the project fields.
    TZButton *b_prjsel = nullptr, *b_prjsel_1 = nullptr;
    void b_prjselClick();

    // Datasets.
    TZRpcClientDBDataset *q_workform = nullptr, *q_prefixitems = nullptr, *q_acc = nullptr, *q_job = nullptr,
                         *q_jobitem = nullptr;

    // Opens a repair order in a window (a listed or a temporary one) and returns when it
    // closes; the changed flag.
    static bool OpenWorkform(TWorkformOpenRequest &request);
    // The same with the session whose kept windows hold the listed one (none: every
    // opening gets a temporary window).
    static bool OpenWorkform(TWorkformOpenRequest &request, TQiroSession *session);
    // The same for a window the caller made (the listed one or a temporary one).
    bool Open(TWorkformOpenRequest &request);

    void FormCreate();
    void FormShow();
    void ZFormClose();
    void Form_Close();
    void acc_init();
    void customercredit();
    void init_system_settings();
    // The site's fuel levels in the reception's, the Ford page's and the hand-over's boxes.
    void FillFuelLevelBoxes();
    // The typed fields' length limits and upper-case identifiers.
    void LimitHeadFields();
    void open_labour_item();

    // Reading.
    bool read_head(const QVariant &document, bool warnings);
    bool read_workform(const QVariant &head);
    bool read_new_workform(int workOrderId, const QString &number);
    bool open_workmove();
    void last_revision(QString &message, int carId, bool skipWarnings);
    bool chknyitottlap(int carId, int &chosenId, QString &chosenNumber);
    bool get_deferred_jobs(bool refresh);
    void get_lend_days(int workOrderId);
    void get_guarcus_datas(int partnerId);
    static void SetAlertFont(QWidget *control, bool alert);

    // Clearing and command states.
    void form_clear();
    void button_enabled();

    // Status steps.
    void status_caption();
    // The caption of a status step button by its text id.
    static QString StepCaption(int textId);
    bool setstatus(int newStatus);
    void b_stat_upClick();
    void b_stat_downClick();
    void btn_cancel_wkfClick();
    void b_unlinkClick();
    bool ask_deposit();
    bool est_price(bool show);
    int verify_wkf_poduct_line();
    void LocateJobItem(int jobId, int itemId);

    // Required fields and vehicle checks.
    void set_required_fields(int status);
    bool verify_car();
    bool verify_car_0();

    // Jobs.
    void btn_newClick();
    void btn_modifyClick();
    void btn_deleteClick();
    void btn_accesoriesClick();
    void btn_from_advClick();
    void btn_other_jobClick();
    void b_prodtimeClick();
    void btn_group_normaClick();
    void btn_groupped_workersClick();
    // The labour category new labour lines take: the last one used, else the order's.
    int LabourCategoryForNewLines();
    void btn_assystClick();
    void btn_fcjClick();
    void b_read_joborderClick();
    // Subcontracted work: "Megrendelés alvállakozónak" orders the current item from its
    // subcontractor (status 4) or receives it (status 6); "Normaz" of the item list opens a
    // labour or subcontractor line in the work item editor below its row.
    TZButton *btn_alvallakozo = nullptr;
    QAction *act_normaz = nullptr;
    void SetupSubcontractTools(QBoxLayout *jobButtons);
    void UpdateSubcontractButton();
    void btn_alvallakozoClick();
    void NormazClick();
    // The warnings after the jobs changed: the gross sum above the estimate or the limit.
    void ShowJobPriceWarnings();
    // The lists' keys, double click, popup menus and dragging; the items' status texts and
    // the job deadlines after a read.
    QAction *act_job_modify = nullptr, *act_job_delete = nullptr, *act_job_divide = nullptr,
            *act_item_modify = nullptr, *act_item_delete = nullptr;
    void SetupJobLists();
    void UpdateJobListMenus();
    bool JobListEvent(QObject *watched, QEvent *event);
    // A dragged row dropped on the row of its list (-1: beside the rows).
    void DropOnRow(bool jobs, int row);
    void ApplyItemStatusTexts();
    // The totals panel: parts, labour and other by payer; cost, profit and margin for those
    // with the right; the uniform discount of the current job.
    TZPageControl *pg_job_footer = nullptr;
    QWidget *jobssumtab = nullptr, *p_wkf_profit = nullptr;
    TZCustomNumEdit *ne_sum_hours = nullptr, *e_overhead_netto = nullptr, *ne_parts_voucher_brutto = nullptr;
    TZButton *b_discount_job = nullptr;
    void BuildTotalsPanel();
    // Fills the totals from the server's totals document (asked for when null).
    void jobprice(const QVariant &totals, bool firstRefresh, bool partSum);
    // The uniform discount over the rows' draft (headId) or job; nothing without rows.
    void set_discount(TDataSet *rows, int headId, int jobId);
    // The order's pricing switches: the marketing discount, the urgency surcharge (its
    // amount), the contact's discount, the part warranty, the regular maintenance and the
    // next revision's data.
    TZCustomNumEdit *e_rust_fee = nullptr;
    TZButton *btn_next_revision = nullptr;
    void SetupPricingSwitches();
    void chk_marketing_discountClick();
    void chk_rust_feeClick();
    void chk_order_discountClick();
    void chk_alkatresz_garanciaClick();
    void chk_karbantartottClick();
    void btn_next_revisionClick();
    // The end of work from the jobs' deadlines. With the check of what came from XENTRY, a
    // warranty job without its damage code is told (the code was not taken over).
    void ApplyJobDeadlines(bool xentryCheck = false);

    // What the job editor asks of the window.
    TOwnerKind JobEditorOwnerKind() const override { return TOwnerKind::RepairOrder; }
    bool JobListOpen() const override;
    void JobItemsReloaded() override;
    void RefreshJobsRecalculated() override;
    void DeleteCurrentJob() override;
    bool ResolveFluidItems(int jobId) override;
    void SendRepairOrderToByd(int jobId) override;
    int OwnerStatus() const override { return m_state.status; }
    int CurrentJobSigner() const override;
    int VehicleOwnerId() const override { return m_state.ownerId; }
    QString VehicleOwnerName() const override;
    QString VehicleOwnerAddress() const override;
    QDate FirstInstallDate() const override;

    // Customers.
    void ce_payerButtonClick();
    void ce_payerChange();
    void ce_payerExit();
    void ce_ownerButtonClick();
    void ce_ownerChange();
    void ce_ownerExit();
    void ce_orderButtonClick();
    void ce_orderChange();
    void ce_orderExit();
    // 1 payer, 2 owner, 3 neither, 0 closed otherwise.
    int ChooseContactPartner(const QString &question);
    // The partner's base data ("PartyInterface.get_party_base_datas"): one row.
    QVariantMap PartyBaseData(int partnerId);

    // ======================================================================================
    // Saving, payer sheets, invoicing, campaigns, tenders and the manufacturer hooks.
    // ======================================================================================

    bool write_workform();
    // Takes the Ford data page back into the base controls (while it is shown).
    void copy_data_to_wkf_data();
    // Tells the project interface about the order, where it is in use.
    void send_wexlo();
    // Marks the order for XENTRY re-synchronisation (where the interface is installed).
    void set_need_syc(int workOrderId);
    // False when a work item's quantity has more decimals than allowed; the item is shown.
    bool verify_frac_length_wkf();
    // A changed arrival, completion or creation date.
    void de_closedateChange();
    void b_ok1Click();
    // Moves the focus to button with the refreshing flag clear, so the field left runs
    // its exit handler; false when that handler kept the focus elsewhere.
    bool LeaveFieldFor(QWidget *button);
    // Close on the base page: changed head data are offered for saving first.
    void BitBtn5Click();
    // The closing of an order whose sheets are all invoiced, as a page after the jobs is left.
    void BitBtn13Click();
    // The ids of the listed accessories, joined by ",".
    QString write_accesories() const;
    // The one document of every head field the save sends.
    QVariant RepairOrderDocument() const;
    void read_car(int mode);
    void eb_vinButtonClick();
    // The vehicle search of a vehicle key field (the VIN, the plate, the own order number)
    // or of another vehicle button.
    void VehicleSearch(QObject *from);
    // Leaving the VIN and the plate: a typed key of a vehicle not read yet finds it, a
    // changed plate of a known vehicle asks whether it is the same vehicle.
    void eb_vinExit();
    // Also for the head's plate and the XENTRY id: the sender's own state counts.
    void eb_lic_plate_numExit(QLineEdit *sender);
    // Leaving the own order number: a vehicle not read yet is searched by it, a changed one
    // must be an order of the vehicle.
    void own_ord_nExit();
    // The make, model and production date a VIN tells, into the vehicle fields still empty.
    void DecodeVinIntoEmptyFields(const QString &vin);
    // A BYD vehicle's data from the maker's system into the vehicle fields; false when the
    // VIN is not one to ask about.
    bool TakeBydVehicleData(const QString &vin);
    // The controls that follow the vehicle's brand: the BYD vehicle type, the Suzuki-Pro logo.
    void ApplyBrandBoundControls();
    // Mercedes-Benz and smart orders are sent to the maker's diagnostic system: the box for
    // it is offered (and ticked) when the advisor has an id there; elsewhere the
    // synchronisation button goes.
    void ApplyXentryBox();
    // The reception's first field after a vehicle was read.
    void setfocus_after_readcar();
    // Typing the plate or the own order number: a known vehicle is marked changed; a vehicle
    // of the own stock (an own order number without a plate) needs no payer, and none of
    // them the registration and validity dates.
    void eb_lic_plate_numChange(bool ownOrderField);
    // The vehicle's key as last read (the tyre store keeps tyres under it).
    QString m_carGuidAsRead;
    // The registration-card button beside the plate (Slovak sites), the vehicle search by
    // every key ("Jármű adatok") and the Czech register's button in the header (sites with
    // its interface); the register button's image tells
    // what the last look at the register found (1 not looked, 2 not found or not saved,
    // 3 saved, 4 up to date).
    TZButton *btn_eVRC = nullptr, *b_cardatas = nullptr;
    TZBitBtn *btn_edata = nullptr;
    void BuildRegisterButtons();
    void btn_edataClick();
    void SetEdataImage(int index, const QString &hint = QString());
    // The maker's registration of the vehicle (used-car warranty or service warranty
    // contract) on Ford sites with the interface: its kind and state as the order holds them.
    QWidget *gr_esbol = nullptr;
    QRadioButton *rbtn_SARA = nullptr, *rbtn_SAWA = nullptr;
    TZButton *b_esbole = nullptr;
    void BuildEsbolGroup(QWidget *parent);
    void ReadEsbolState(const TDataSet *head);
    void SetEsbolKind(const QString &kind);
    void ApplyEsbolVisibility();
    void rbtn_SARAClick();
    void b_esboleClick();
    // Leaving the readings: one below the last reading is asked about, a hand-over odometer
    // below the arrival's refused.
    void ce_kmnoExit(TZCustomNumEdit *edit);
    void ce_km_after_repairExit();
    void ce_engine_endExit();
    void RefreshWorkformJobs(const QVariant &reply, bool price, bool firstRefresh, bool relocate,
                             bool xentryCheck = false);
    void q_jobAfterScroll();
    void q_jobitemAfterScroll();
    void DBGrid1Enter();
    void DBGrid2Enter();
    void PageControl1Change();
    // Whether the page shown may be left: the base data saved or given up, the jobs page of
    // an insurance order with its insurer, a changed schedule stored or given up.
    bool PageControl1Changing(int current);
    // The damages memo is filled where the site requires it (the base page's reception
    // group shown); otherwise the user is sent to it.
    bool verify_demage();
    // The base page's fuel-level boxes mark the head changed only while their handlers are
    // attached: the pages after the jobs take them off, the base page puts them back.
    void AttachFuelLevelHandlers(bool attach);
    // Entering the base data: the first field the order still needs.
    void FocusBaseData();
    // Entering the jobs: the jobs read when not yet open, the arrival taken where the box
    // says the vehicle came, the pending campaign told, the job list focused.
    void EnterJobsPage();
    // The vehicle's campaign list holds one still to do (told when the jobs are entered).
    bool m_campaignPending = false;
    // The project interface's settings as the order opened (missing ones reported then).
    bool m_wexloReady = false;
    // The payer sheets of "Jobs to invoice": the jobs still to divide above, one sheet per
    // payer kind below (its draft's items and head values). Every control carries its name.
    struct TPayerSheetView
    {
        int kind = 0;
        QWidget *page = nullptr;
        TZRpcClientDBDataset *items = nullptr;
        TZcxGridDBTableView *grid = nullptr;
        // The voucher prefix: a list on the customer sheet (with the type-2 prefix), an edit
        // elsewhere.
        TZComboBox *prefixList = nullptr;
        TZEdit *prefix = nullptr;
        TZDBLookupComboBox *payType = nullptr, *bank = nullptr, *currency = nullptr, *exportType = nullptr,
                           *costCover = nullptr;
        TZCustomNumEdit *rate = nullptr;
        TZDateEdit *creDate = nullptr, *performDate = nullptr, *vatDate = nullptr, *deadline = nullptr;
        QLabel *vatDateLabel = nullptr;
        TZMemo *memo = nullptr;
        TZCheckBox *printAfterWrite = nullptr, *notPrintSubscribe = nullptr;
        // The intermediary: name, plate number, personal number, date and time.
        TZEdit *delegate[4] = {};
        TZGroupBox *delegateGroup = nullptr;
        TZButton *payerButton = nullptr;
        int deadlineDays = 0;
        // The totals: part, labour, other and sum, net and gross (vouchers: net only); the
        // authority fees of the invoice-like sheets.
        // Per row (part, labour, other, sum): net, gross and, on the invoice sheets, VAT.
        TZCustomNumEdit *totals[4][3] = {}, *fees = nullptr;
        // The customer's and the insurer's deposits offset on the draft (their deposit
        // sheet's total).
        TZCustomNumEdit *deposit = nullptr;
        // The warranty sheet's claimed amounts, shown while it holds a claim head.
        TZCustomNumEdit *claimed[4] = {};
        QLabel *claimedLabel = nullptr;
        // The date a performance date had when it was entered.
        QDate performAtEntry;
        // The customer's and the insurer's VAT summary, shown instead of the items by its button.
        TZRpcClientDBDataset *vatSum = nullptr;
        TZcxGridDBTableView *vatGrid = nullptr;
        TZButton *vatSumButton = nullptr;
        // The customer's invoice address, the gatherer's shipment address (read-only).
        TZMemo *address = nullptr;
    };
    // The gatherer draft's service product type (read-only).
    TZEdit *e_gatherer_product_line = nullptr;
    // The address the draft's partner is invoiced at (customer) or shipped to (gatherer);
    // an empty row forgets it.
    void ShowDraftAddress(int kind, const QVariantMap &row);
    TPayerSheetView &PayerSheet(int kind) { return m_payerSheets[kind]; }
    TZPageControl *pg_jobs_to_inv = nullptr;
    TZcxGridDBTableView *gd_jobstodivide = nullptr;
    TZRpcClientDBDataset *q_jobstodivide = nullptr;
    TZButton *btn_custpay = nullptr, *btn_inspay = nullptr, *btn_guarpay = nullptr, *btn_selfpay = nullptr,
             *btn_szamvitel = nullptr, *btn_tartozek = nullptr;
    TZCheckBox *chk_vt_2 = nullptr;
    TZComboEdit *ce_insurance = nullptr, *e_guar_customer = nullptr, *e_szamvitel_cus = nullptr;
    TZEdit *e_guarcus_invnumber = nullptr;
    TZDateEdit *de_repair_date = nullptr;
    // The values a draft invoice head is written with.
    struct TInvTempHead
    {
        int kind = 0;
        int costCover = 0, payType = 0, bankId = 0, currencyId = 0;
        double rate = 1;
        QDateTime creDate, performDate, vatDate, deadline;
        QString prefix, memo, vatDateLabel, delegateText, supplyVoucher, orderNo;
        // The gatherer's draft: its service product type.
        QString variableSymbol;
        bool type2 = false;
        // The partner's invoicing data are checked before a new head is written for it.
        bool partnerChecks = false;
        int exportType = 0;
        // -1: the default customer of the kind.
        int customer = -1;
        int insurer = 0;
    };
    bool write_inv_temp_head(int &headId, const TInvTempHead &head);
    // The sheet's head values as its controls hold them.
    TInvTempHead SheetHeadValues(int kind) const;
    // Which sheets a reading of the drafts sets back to their defaults first, and how the
    // list of jobs to divide is read before.
    struct TDraftResets
    {
        // The list also re-reads the order's jobs, standing on keepJob when it is above 0.
        bool jobsList = false;
        int keepJob = 0;
        bool customer = false, guarCustomer = false, gatherer = false, insurer = false, self = false,
             tartozek = false, guar = false, szamvitel = false;
        static TDraftResets All();
        // Only the kind's sheet (the payer kind code).
        static TDraftResets Kind(int kind);
        bool Resets(int kind) const;
    };
    // Reads the drafts of the repair order back into the sheets, the sheets named in resets
    // set back to their defaults first.
    void read_inv_temp(const TDraftResets &resets);
    void read_inv_temp();
    // A reset kind's sheet back at its defaults, its draft forgotten.
    void ResetDraftSheet(int kind, const QDateTime &now);
    // The sheet's dates on the day; a foreign-currency draft keeps the day of its rate.
    void ResetSheetDates(int kind, const QDateTime &now);
    // The sheets' lists bound and their defaults set before their drafts are read.
    void init_custpay_sheet();
    // Entering "Jobs to invoice": the first sheet with lines in front, else the first kind in use.
    void ShowFirstPayerSheet();
    // With refreshItems the order's jobs are read again too, standing on jobId when above 0.
    void refresh_jobstodivide(bool refreshItems = false, int jobId = 0);
    // Moving through the jobs still to divide: the button of the job's pay type answers
    // Enter; the guarantee, liability and own-account buttons follow the job.
    void q_jobstodivideAfterScroll();
    // The same rules once the list was read, whoever holds the refreshing flag.
    void ApplyJobsToDivideButtons();
    void SetupJobsToDivide();
    // The parts issued to the order, at their gross sale price.
    void refresh_parts_sum();
    // Writes every sheet's draft head as its controls hold it, or drops an empty sheet's
    // draft: the step of leaving the repair order.
    void WritePayerSheetsOnClose();
    bool write_guar_temp_head(int &headId, int costCover, const QString &memo, const QString &prefix,
                              const QDateTime &firstDate, const QDateTime &secondDate);
    void cancell(int &headId, int kind, bool flag);
    void clear_storno_state();
    void btn_szamlazClick();
    // Generate Bills' steps apart: what must hold before anything, the user confirmed by a
    // quick login, the diagnostic system's copy brought up to date, the callback task.
    bool SzamlazPreconditions();
    bool SzamlazUserConfirmed();
    bool TransferBeforeBilling();
    void OfferCallbackTask();
    // The payer buttons: the current job, or every listed job, onto the kind's draft, the
    // draft written first when the window holds none. "Minden job" moves every job.
    TZCheckBox *chk_all_job = nullptr;
    // The active sheet's item: changed in the service invoice item dialog; deleted (the
    // whole draft, or only the item while an invoice is corrected).
    TZButton *btn_new_invitem = nullptr, *btn_modify_invitem = nullptr, *btn_delete_invitem = nullptr;
    // "New": a text line on the customer's, the warranty customer's, the gatherer's or the
    // insurer's draft.
    void btn_new_invitemClick();
    void btn_modify_invitemClick();
    void btn_delete_invitemClick();
    // The payer kind of the sheet in front.
    int ActiveSheetKind() const;
    // False when the button stopped before its jobs were moved. fromWarranty: the warranty
    // customer's step of the warranty button.
    bool PayerButtonClick(int kind, bool fromWarranty = false);
    // The order's warranty is claimed from the manufacturer: its brand's warranty interface
    // claims it, or it goes to the online warranty system (OWS mode).
    bool ClaimMode() const;
    bool OwsMode() const;
    // The order's box sends its warranty to the online system, where that system is used.
    bool OwsWarrantyTicked() const;
    // The warranty sheet shows the claim head's lines and the claim's controls, or the
    // internal voucher's lines.
    void ShowWarrantySheetMode(bool claim);
    // The warranty sheet's columns and the export group of a claim to the online system or
    // of a claim to another claiming system; neither shows them all hidden.
    void ApplyClaimColumns(bool owsClaim, bool otherClaim);
    // The claim head written when the window holds none (after the online system's check in
    // OWS mode); false when refused.
    bool EnsureClaimHead();
    // The claim head written again from the warranty sheet; false when refused.
    bool RewriteClaimHead();
    // A claim line is changed where the online system takes the claim, by a user with the
    // right, before the claim is sent (or after, where the online prices are taken).
    bool ClaimLineModifiable() const;
    void ModifyClaimLine();
    // The current claim line in the claim's job or item dialog; whether it was changed.
    bool OpenClaimLine(const TDataSet *lines, bool readOnly);
    // The warranty jobs a press would move pass the brand's readiness check.
    bool WarrantyJobsReady(const QList<int> &jobs);
    // The jobs a payer button moves: the current one, or every listed one.
    QList<int> PayerJobsToMove(int kind, bool *movesAll = nullptr) const;
    TZDateEdit *de_send_date = nullptr;
    TZDBLookupComboBox *cdb_guar_currency = nullptr;
    TZCustomNumEdit *ne_guar_rate = nullptr;
    TZGroupBox *grp_export_ows = nullptr;
    // "Warranty": a liability job divided over the payers by the split entered for it.
    TZButton *btn_warranty = nullptr;
    void btn_warrantyClick();
    // "Prefix módosítás": the order saved, then numbered anew under a chosen prefix.
    void btn_change_prefixClick();
    void ApplyWarrantyButton();
    // The kind's draft written when the window holds none; false when refused.
    bool EnsureDraftHead(int kind);
    // The warranty customer's sheet takes the prefix given, its default bank, the home
    // currency and the partner's data.
    void ApplyWarrantyCustomerDefaults(const QString &prefix);
    // A new customer draft's sheet: its prefixes (the default and, with type-2 vouchers, the
    // type-2 one; the first chosen), the type-2 box off and the currency.
    void ApplyCustomerDraftDefaults();
    // One job onto a draft (WRITE_JOB_TO_MOVE_TEMP); false when the server refused it.
    bool assign_job_to_temp_head(int jobId, int kind, int headId, bool internalVoucher, bool type2);
    // Every draft in use rewritten from its sheet and checked before the invoicing.
    bool verify_before_write(bool proforma);
    bool verify_sheet_dates(int kind);
    // What write_invoices checks of the invoice-like drafts before it sends them.
    bool InvoiceSheetsReady();
    // Whether the draft's invoice address, as the server holds it, is whole.
    bool DraftAddressComplete(int tempHeadId);
    // The currency of the bank chosen on a sheet (0 when unknown); a sheet's part lines
    // through the zero sale price check of its prefix (the failing line shown); a draft
    // dated before today checked for what the stores held then.
    int SheetBankCurrency(int kind) const;
    // The decimals of the currency chosen on the customer's sheet (the session's amount
    // decimals where the list does not say).
    int CustomerCurrencyDecimals() const;
    // The VAT decimals of that currency as the list gives them, the home currency's from the
    // session; null where neither says.
    QVariant CustomerCurrencyTaxDecimals() const;
    bool SheetSalePricesOk(int kind, const char *priceField, bool skipFixedPrices);
    bool SheetOpenMovesOk(int kind, TZDateEdit *dateEdit);
    bool write_invoices(bool proforma, int &newStatus, int &transactionId);
    // "Invoices": the order's invoices, internal vouchers and delivery notes with their
    // lines; cancelled from here, the order reopened by "Visszanyitás".
    TZcxGridDBTableView *gr_invoices = nullptr, *gr_invitems = nullptr;
    TZRpcClientDBDataset *q_invoices = nullptr, *q_invitem = nullptr;
    TZButton *btn_inv_storno = nullptr, *b_refresh_invoices = nullptr, *btn_inv_print = nullptr;
    // Reloads the list; without a document id the documents never printed are printed as
    // the sheets' "Print after write" boxes say.
    void invoice_refresh(int documentId);
    // One document of the list printed (internal vouchers with their list prices, or as
    // type-2 vouchers); whether it printed.
    bool print_invoic_voucher(const QString &kind, int documentId, bool listPrice = false, bool type2 = false);
    void q_invoicesAfterScroll();
    // Under the documents: their net and gross totals by part, labour and other, and for a
    // claimed warranty's voucher what the manufacturer accepted and the margins on it;
    // "Elfogadott értékek módosítása" changes a job's accepted values.
    void BuildInvoicePanels(QWidget *panelParent, QBoxLayout *buttons);
    void ShowInvoicePanels();
    void q_vouitemAfterScroll();
    // The credit of the current invoice line is offered for a line that is not a text and
    // has no fixed price.
    void q_invitemAfterScroll();
    void q_vouitemCalcFields();
    void b_mod_reconcilClick();
    TZGroupBox *grp_inv_netto = nullptr, *grp_inv_brutto = nullptr, *grp_accepted = nullptr, *grp_margin = nullptr;
    // By panel (net, gross, accepted, margin) and row (part, labour, other, sum).
    TZCustomNumEdit *ne_invoice_sums[4][4] = {};
    TZButton *b_mod_reconcil = nullptr;
    // "Garancia": the order's claims handed over for sending, with their lines; the page is
    // offered while the order's warranty is claimed and a job is paid by the warranty.
    void BuildSentClaimsPage();
    void RefreshSentClaims();
    void q_sent_guar_headAfterScroll();
    void b_view_guaritemClick();
    void enable_guarsend();
    TZcxGridDBTableView *gd_sent_guar_head = nullptr, *gd_sent_guar_item = nullptr;
    TZRpcClientDBDataset *q_sent_guar_head = nullptr, *q_sent_guar_item = nullptr;
    TZButton *b_view_guaritem = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> m_sentClaimSets[2];
    std::unique_ptr<TDataSource> m_sentClaimSources[2];
    // The page's own pages: the sent claims (the online warranty system's statuses have a
    // page of their own, with the manufacturers' services).
    TZPageControl *pg_guar = nullptr;
    QWidget *ts_sent_guar = nullptr;
    // "Fejrész módosít": the current document's head changed in its own form, the list
    // read again on it. "Listár feltüntetve": internal vouchers listed, shown and printed at
    // their list prices (in the main window's list-price mode).
    TZButton *btn_invhead_mod = nullptr, *btn_inv_transmission = nullptr;
    TZCheckBox *chk_listprice = nullptr;
    void btn_invhead_modClick();
    // "Számla kézbesítés": how the current invoice reaches its customer.
    void btn_inv_transmissionClick();
    // The list-price flag of the document list: "Y" when the box is ticked in list-price mode.
    QString InvoiceListPriceFlag() const;
    // "Számla készítés": the current delivery note invoiced on its own in the sales invoice
    // form; "QIRO CONNECT Export" (Slovak sites): the importer's warranty claim of the order.
    TZButton *b_make_invoice = nullptr;
    void b_make_invoiceClick();
    // The list's columns and buttons that the installed interfaces offer.
    void ApplyInvoiceListInterfaces();
    // The value shown of a document, and what the bank interface left to pay of it.
    void q_invoicesCalcFields();
    void btn_inv_stornoClick();
    void btn_visszanyitClick();
    // The credit of an invoice item by item: "Jóváírás" makes its credit draft, "Jóváírandó
    // tétel OK" takes the current invoice line onto it, "cancel" drops it; Generate Bills
    // writes it (write_storno_invoice).
    TZButton *btn_jovair = nullptr, *b_ok = nullptr, *btn_drop_temp = nullptr;
    void btn_jovairClick();
    void b_okClick();
    void btn_drop_tempClick();
    void set_storno_state();
    int write_storno_invoice(bool proforma);
    // The deposit invoices offset on the customer's (0) and the insurer's (1) draft: their
    // own sheet lists the offsets, adds, changes and removes them; the server then
    // redistributes them over the draft.
    struct TDepositSheetView
    {
        int kind = 0;
        QWidget *page = nullptr;
        TZRpcClientDBDataset *offsets = nullptr;
        TZcxGridDBTableView *grid = nullptr;
        TZCustomNumEdit *billGross = nullptr, *depositTotal = nullptr;
        TZButton *openButton = nullptr, *newButton = nullptr, *modifyButton = nullptr, *deleteButton = nullptr,
                 *cancelButton = nullptr;
    };
    TDepositSheetView &DepositSheet(int which) { return m_depositSheets[which]; }
    void qelo_refresh(int which, bool split);
    bool split_deposit_temp(int headId);
    void DepositOpenClick(int which);
    void DepositNewClick(int which);
    void b_mod_elolegClick(int which);
    void DepositDeleteClick(int which);
    void DepositCancelClick(int which);
    // "Ú" beside the order's deposit amount: the deposit invoiced to the payer at once.
    TZButton *btn_deposit_invoice = nullptr;
    void BuildDepositInvoiceButton();
    void btn_deposit_invoiceClick();
    // The prints: the repair order itself ("Nyomtatás"), its tenders ("Árajánlat": the
    // whole order or the chosen jobs; the tenders page lists and prints them), the proforma
    // print of the drafts, the hand-over, the warranty certificate and the satisfaction
    // sheet of the documents.
    struct TTenderView
    {
        TZcxGridDBTableView *list = nullptr, *items = nullptr;
        // Net and gross of parts, labour, others and the total.
        TZCustomNumEdit *totals[4][2] = {};
    } m_tenderView;
    TZRpcClientDBDataset *q_tenders = nullptr, *q_wkf_tender_item = nullptr;
    TZButton *b_print_wkf_tender = nullptr, *btn_proforma = nullptr, *btn_print_wkfinvoice = nullptr,
             *b_print_warranty = nullptr, *b_print_elegedett = nullptr;
    // "igény nyomtatása": the proforma print of an online warranty claim.
    TZButton *bprint_request = nullptr;
    QAction *mntender_full = nullptr, *mntender_job = nullptr;
    TZCheckBox *chk_new_citroen_workform = nullptr, *chk_citroen_date_repeat = nullptr;
    void b_print_mlClick();
    void print_worform_tender(bool full);
    void print_wkf_tender(const QString &tenderNumber, const QDateTime &tenderDate);
    void refresh_tender(int tenderId);
    void q_tendersAfterScroll();
    // The repair order read again before a later print of this window.
    void init_print_items();
    void btn_proformaClick();
    // The drafts printed as proforma documents, from the button clicked.
    void PrintProformaDrafts(TZButton *button);
    void btn_print_wkfinvoiceClick();
    void b_print_warrantyClick();
    void b_print_elegedettClick();
    void chk_new_citroen_workformClick();
    // The buttons of "Jobs to invoice" by the sheet in front: New, Modify and Delete of its
    // items, "Print" of its drafts as proforma documents.
    void make_inv_button_enable();
    // "Mellékletek" of the other-data page: the order's attachments, made when the page is
    // first entered; a print's PDF copy is attached through it.
    QWidget *grp_attachments = nullptr;
    Tattachment_frame_frm *attachment_frame = nullptr;
    void ShowAttachmentFrame();
    void write_wkf_attachment(const QString &fileName, const QString &guid, int attachmentId);
    // The customer sheet's document, an invoice or a cash-register receipt ("Számla",
    // "Blokk"), follows its prefix: a receipt prefix is paid in cash at once, up to its
    // limit, and offsets no deposit; the radio switches to the prefix's pair.
    TZRadioGroup *rgrp_receipt = nullptr;
    struct TReceiptMode
    {
        bool on = false;
        double limit = 0;
        QString receiptPrefix, invoicePrefix;
        // Remembered from invoice mode: its pay type and the deadline's days (-1: none).
        int invoicePayType = 0, deadlineOffset = -1;
    } m_receipt;
    void set_receipt();
    void rgrp_receiptClick();
    void e_custpay_prefixChange();
    void BuildReceiptChoice();
    // The receipt limit of the customer's draft; false (with the radio back to the invoice
    // where it can be) when the receipt would exceed it.
    bool VerifyReceiptLimit();
    // The ptype_type of the sheet's pay type (1 cash, 2 transfer, 3 card; 0 unknown).
    int SheetPayKind(int kind) const;
    // The cash desk of the customer's document: cash goes to the automatic desk where one is
    // set; a receipt's desk is chosen by the clerk. False when the choice was cancelled.
    bool SettleCustomerCashDesk(bool proforma);
    // A Czech receipt states gross prices: the customer draft's line (a row of its sheet)
    // gets the VAT taken out of its gross by the VAT constant, and the rest as its net.
    void SplitReceiptLineFromGross(int row);
    void refresh_campaign(const QVariant &reply);
    void refresh_srv_marketing_campaign(const QVariant &reply);
    void q_campaignAfterScroll();
    void mem_srv_marketing_campaignAfterScroll();
    // The vehicle's manufacturer campaigns: registered as not needed with a reason, turned
    // into an ordered job, their registrations' log.
    void b_campaign_not_needClick();
    void b_campaign_to_jobClick();
    void b_logClick();
    // The site's service marketing campaigns linked to the order.
    void btn_srv_marketing_campaign_insertClick();
    void btn_srv_marketing_campaign_deleteClick();
    void btn_srv_marketing_campaign_showClick();
    void btn_srv_marketing_campaign_logClick();
    // Telephone notice needs a telephone number of the order or of the vehicle.
    void chk_note_telnoClick(TZCheckBox *box);
    QWidget *ts_campaign = nullptr, *ts_srv_marketing_campaign = nullptr;
    TZcxGridDBTableView *g_campaign = nullptr, *g_srv_marketing_campaign = nullptr;
    TZButton *b_campaign_not_need = nullptr, *b_campaign_to_job = nullptr, *b_log = nullptr,
             *btn_srv_marketing_campaign_insert = nullptr, *btn_srv_marketing_campaign_delete = nullptr,
             *btn_srv_marketing_campaign_show = nullptr, *btn_srv_marketing_campaign_log = nullptr;
    TZCheckBox *cb_srv_marketing_campaign_include_deleted = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> m_campaigns, m_marketingCampaigns;
    std::unique_ptr<TDataSource> m_campaignsSource, m_marketingCampaignsSource;
    TZRpcClientDBDataset *q_campaign = nullptr, *mem_srv_marketing_campaign = nullptr;
    void call_fsa();
    void call_edata();
    void btn_xentry_backgroundClick();
    // Sends the repair order to the diagnostic system on a worker with its own session;
    // false when none was started (a worker of that kind still runs).
    bool send_background_xentry(const QVariant &document);
    void XentryRequestHandle(const QString &error);
    // The diagnostic system's state of the order ("ARCHIVED" is not sent in the background).
    QString m_xentryState;
    QPointer<QThread> m_xentryWorker;
    // The diagnostic system's page of the order, opened by the edit button.
    QString m_xentryLink;
    void b_start_EPCClick();
    // The Ford recall check: its panel, the icon that tells its state and the legend.
    QWidget *p_fsa = nullptr;
    TZButton *btn_fsa_status = nullptr, *btn_fsa_help = nullptr;
    int m_fsaIcon = 0;
    QString m_fsaVin;
    QPointer<QThread> m_fsaWorker;
    // The recall check whose answer is awaited; leaving the order forgets it, so a late
    // answer does not reach the next order shown in the window.
    int m_fsaRequest = 0;
    // In the header, under the diagnostic system's panel.
    void BuildFsaPanel();
    bool checkFordFSABackground(const QString &vin);
    void fsaRequestHandle();
    void SetFsaIcon(int index);
    // The icon after the campaign list was read, positioned on its first open row.
    void ApplyFsaIcon();
    void btn_fsa_status_1Click();
    void btn_fsa_helpClick();
    // "FSA" of the campaign page: the recall requests of the VIN, then the campaigns again.
    TZButton *btnFSA = nullptr;
    void btnFSAClick();
    // The recall panel and its button follow the order's brand and the site's switch.
    bool ApplyFsaVisibility();
    // Once a day the time of the vehicle's newest recall request becomes the last check.
    void RefreshLastRecallCheck(const QString &vin);
    // Watches the running check: once it ended without a recall found, the icon leaves
    // "asking" (a failed check tells nothing, a check that found none is today's check).
    QTimer *timer_fsa = nullptr;
    void timer_fsaTimer();
    enum class FsaOutcome { Running, Found, NoneFound, Failed } m_fsaOutcome = FsaOutcome::Running;
    // Finishing an invoiced order in the diagnostic system, its document page, and the
    // commands that follow "XENTRY bizonylat".
    TZButton *b_sent_to_xentry = nullptr, *btn_xentry_edit = nullptr;
    void BuildXentryCommands();
    void b_sent_to_xentryClick();
    void btn_xentry_editClick();
    void set_xentry_functions();
    void chk_xentryClick();
    // The job a campaign becomes: by the maker's system on a BYD order, else an ordered job
    // of the header's work type and pay type. Its id, 0 when none came back.
    int BydCampaignJob(const QString &code);
    int OrderedCampaignJob(const QString &code);
    // The session follows the vehicle's brand where the site lets it, with the brand's
    // advisors, work types and end voucher types.
    void set_mainbrand(int brandId);
    void TBrandChange();
    // The choosers of the vehicle's brand, model, equipment, design, engine type and fuel:
    // by their buttons, and on leaving a field whose text has no record yet.
    void SetupVehicleChoosers();
    void TBrandButtonClick();
    void TModelButtonClick();
    void TTypeButtonClick();
    void TDesignButtonClick();
    void eb_motorcodeButtonClick();
    void aFuelButtonClick();
    void ComposeTypedModel();
    void show_ziz_options();
    void show_ziz_options(const QString &payerMobile, const QString &payerEmail, int orderEmailLinks,
                          int orderZizLinks, int payerEmailLinks, int payerZizLinks, const QString &orderEmail,
                          const QString &orderMobile);
    void show_ziz_sending();
    // The message buttons' captions follow the status; a status step up offers the
    // work-finished message.
    void e_statusChange();
    void ApplyZizCaptions();
    // The current job and item as Modify and Delete judge them.
    qiro::repairorder::TListButtonsInput ListButtonsInput() const;
    // The event ids -1 are looked up; ask offers the sending once the work is finished.
    void show_ziz_sending(int zizEvent, int emailEvent, bool ask);
    // The work-finished message by ZIZ or e-mail, and the ones already sent.
    void SendWorkFinished(bool email);
    void ShowWorkFinished(bool email);
    // "Kiértesít": the customer's notification; the order is read again after one.
    void b_adviseClick();
    TZButton *b_advise = nullptr;
    TZButton *btn_send_ziz = nullptr, *btn_send_mail = nullptr, *btn_show_ziz = nullptr, *btn_show_mail = nullptr;
    int m_zizEvent = 0, m_emailEvent = 0;
    bool is_guar_workform(bool allJobs);
    bool has_job_type(int jobTypeId);
    bool ask_empty_jobs();
    bool verify_insurance();
    void write_insurance_datas();
    // The insurer sheet's amounts (franchise, its discount, obsolescence, the customer's VAT)
    // onto the insurer's draft; the server's answer.
    bool write_ins_data();
    void set_akt_alvitem();
    void find_buyer_order();
    void chk_labour_add_chargeClick();
    static bool SendBydRepairOrder(Tworkform_frm *window, bool deleteFlag, int jobId);
    // The manufacturers' and outside services: the online warranty system's status, export,
    // accepted prices and shipment; the xFI queue and its page; the shopping lists; the
    // e-vignette page; the importer's export and tablet; the replacement car; the debts.
    void BuildServiceButtons();
    void ApplyServiceButtons();
    void ApplyOwsStatusPage();
    // The repair approval number's caption: the online claim's number while it is sent there.
    void ApplyGuarConfirmCaption();
    void chk_owsClick();
    void refresh_ows_status();
    // Saves a claim's XML file of the server's store where the user chooses.
    void SaveClaimXml(const QString &fileName);
    void b_ows_statusClick();
    void btn_export_to_owsClick();
    void btn_ows_priceClick();
    void btn_ows_shipmentClick();
    QList<qiro::repairorder::TAcceptedClaimLine> AcceptedClaimLines() const;
    void b_send_xfiClick();
    void b_xfi_hyperlinkClick();
    void btnECATClick();
    // The shopping list's lines onto the target job (one made by the first line without one).
    void ImportShoppingLines(const QStringList &types, const QStringList &codes, const QStringList &quantities,
                             const QStringList &descriptions, double fallbackQuantity, bool updateLabour,
                             QVariant &targetJob);
    bool ImportEcatList(QVariant &targetJob);
    void AfterServiceImport(const QVariant &jobToShow);
    void ZLabel77Click();
    void b_qiroconnect_gar_exportClick();
    void bt_tabletClick();
    void btn_rentcarClick();
    void btn_tartozasClick();
    void viewbtnClick();
    TZButton *viewbtn = nullptr;
    TZButton *btn_export_to_ows = nullptr, *btn_ows_price = nullptr, *btn_ows_shipment = nullptr,
             *b_ows_status = nullptr, *b_send_xfi = nullptr, *b_send_xfi_1 = nullptr,
             *b_xfi_hyperlink = nullptr, *btnECAT = nullptr, *b_qiroconnect_gar_export = nullptr,
             *bt_tablet = nullptr, *btn_tartozas = nullptr, *b_load_sended_xml = nullptr,
             *b_load_response_xml = nullptr;
    QLabel *ZLabel77 = nullptr;
    QWidget *ts_ows_status = nullptr;
    TZcxGridDBTableView *gd_owsstatus = nullptr;
    TZRpcClientDBDataset *q_owsstatus = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> m_owsStatus;
    std::unique_ptr<TDataSource> m_owsStatusSource;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The main window's part search key: the part of the current part row.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Coming back to the window shows the Ford data page's repair-order tab first.
    void changeEvent(QEvent *event) override;

private:
    void BuildControls();
    void BuildPayerSheets();
    // The print-after-write boxes, prefixes, banks and pay types the prefix items give.
    void ReadPayerSheetPrefixes();
    // The check list button: shown and named on showing, opened by its click.
    void ShowChecklistButton();
    void b_checkilistClick();
    // What the site's settings show of the sheets.
    void ApplyPayerSheetSettings();
    void ClearPayerSheets();
    void ApplyPayerSheetStates();
    void ReadDraftHead(const QVariantMap &row);
    TPayerSheetView m_payerSheets[12];
    // The column of the payer buttons beside the jobs to divide.
    QBoxLayout *m_payerButtonColumn = nullptr;
    // The main page shown before the current one.
    int m_previousPage = -1;
    QMetaObject::Connection m_fuelLevelHandlers[2];
    void BuildInvoicesPage();
    void BuildPrintControls();
    // The repair-order print's head record as the window shows the order.
    void FillWorkformPrintHead(THeadRec_Workform &h, const QString &pdfPath);
    std::unique_ptr<TZRpcClientDBDataset> m_tenders, m_tenderItems, m_printItems, m_copyTexts;
    std::unique_ptr<TDataSource> m_tendersSource, m_tenderItemsSource;
    // Set by a repair-order print of this window: a later print reads the order again.
    bool m_printed = false;
    bool m_tendersRead = false;
    // The sheet of the kind is in use: its draft is written and holds items.
    bool SheetInUse(int kind) const;
    // The sheet's totals from its items, shown in its totals panel.
    qiro::repairorder::TSheetTotals SheetTotalsOf(int kind) const;
    void ShowSheetTotals(int kind);
    // The date rules of the invoice-like sheets: the deadline by the issue date and the
    // allowed days, the VAT and issue dates by the performance date.
    void SetupSheetDates();
    void SheetDeadlineExit(int kind);
    void SheetCreDateExit(int kind);
    void SheetPerformDateExit(int kind);
    bool verify_deadline(int kind, int days);
    // A sheet's pay type changed: cash is due at once, other kinds by their days within what
    // the prefix and the customer allow (a refused one goes back); the bank only for a transfer.
    void paytypeCloseup(int kind, int prefixPayType, int defaultPayType);
    void dbc_custpay_paytypeCloseUp();
    void dbc_ins_paytypeCloseUp();
    void dbc_guarcustpay_paytypeKeyValueChanged();
    // The header's payer pay type: its days within what the prefix and the customer allow
    // become the payer's; a refused one gives back the payer's own.
    void cdb_payer_paytypeKeyValueChanged();
    int PayTypeDeadlineDays(TZDBLookupComboBox *payType, int otherwise) const;
    // An export type chosen for the order or a draft must fit the payer; the order's own is
    // taken by the insurer's, the warranty customer's and the gatherer's drafts.
    void export_type_KeyValue_Changed(TZDBLookupComboBox *box);
    void dbc_export_typeKeyValueChanged();
    // A sheet's currency or performance date changed: the rate of the day, the draft
    // re-priced in it.
    void cdb_currencyKeyValueChanged(int kind, bool fromDate);
    // The decimals of a currency's amounts and of its VAT (the home currency's from the
    // session).
    int CurrencyDecimals(int currencyId) const;
    int CurrencyTaxDecimals(int currencyId) const;
    // A draft's items changed: the customer's and the insurer's deposits offset on it are
    // divided anew over its VAT rates (which reads the sheet again), else the sheet is read.
    void RefreshSheetAfterItemChange(int kind);
    // Shows a refusal of the server by its rule; false for an unknown code.
    static bool ShowOraRule(const std::exception &e, int code, int textId, int show, const char *defaultText);
    std::unique_ptr<TZRpcClientDBDataset> m_invoices, m_invoiceItems;
    void BuildDepositSheets();
    void ApplyDepositButtons(int which);
    TDepositSheetView m_depositSheets[2];
    std::unique_ptr<TZRpcClientDBDataset> m_depositOffsets[2];
    std::unique_ptr<TDataSource> m_depositSources[2];
    std::unique_ptr<TDataSource> m_invoicesSource, m_invoiceItemsSource;
    std::unique_ptr<TZRpcClientDBDataset> m_sheetItems[12], m_jobsToDivide;
    std::unique_ptr<TDataSource> m_sheetSources[12], m_jobsToDivideSource;
    bool m_draftsLoaded = false;
    // The totals: customer net, customer gross, warranty, own account by parts, labour,
    // other and their sum; cost, profit and margin likewise.
    TZCustomNumEdit *m_totals[4][4] = {}, *m_profit[3][4] = {};
    // The row a drag of the job or item list started on.
    QPoint m_dragStart;
    bool m_dragPending = false;
    int m_dragJobId = 0, m_dragItemId = 0;
    void ApplyCommandStates();
    // The tooltips of the commands that the order's status keeps disabled.
    void ApplyStatusTips();
    void EnableOrderCustomerField();
    // The user's edits of the vehicle and head fields set the changed flags the save and
    // Close read.
    void WatchHeadEdits();
    void ShowVehicleDates(const TDataSet *row);
    // The vehicle's fuel as the repair order or the vehicle row gives it; an engine type
    // that prescribes another fuel replaces it, with a message.
    void ShowVehicleFuel(const TDataSet *row);
    int ServerStatusOf(const QVariant &reply) const;
    QVariant Call(const QString &method, const QVariantList &args);
    int SelectedJobRowIndex() const;
    void FillJobRequest(JobEditRequest &request);
    // The job's own values, of the current job or of the given job row.
    void FillJobValues(JobEditRequest &request, const TDataSet *job = nullptr);
    void FillItemContext(TWorkItemEditRequest &request);
    void FillItemValues(TWorkItemEditRequest &request);
    // Deletes the current job (or the package of the current item) with the server's
    // refusals; false when refused.
    bool DeleteJobRow(bool packageItem);
    // The cached lookup lists of the head's boxes.
    void AttachLookupLists();
    // The vehicle's further data, the hand-over, the reception extras and the price basis:
    // built, read from the head and cleared.
    void BuildHeadExtras();
    void ReadHeadExtras(const TDataSet *head);
    // The vehicle's own part of them, which the vehicle row carries too.
    void ReadVehicleExtras(const TDataSet *row);
    void BuildInsuranceTab();
    void ReadInsurance(const TDataSet *head);
    void ClearInsurance();
    // The tab follows the order's payment type; a hidden tab lets its insurer go.
    void ApplyInsuranceStates();
    // Sets the insurance controls without their change handlers.
    void SetInsuranceKind(int kind);
    // The insurer sheet's amounts the customer bears (self part, obsolescence, VAT share).
    TZCustomNumEdit *ne_franchise = nullptr, *ne_franchise_discount = nullptr, *ne_obsolate = nullptr,
                    *ne_customer_vat = nullptr;
    // "Engedmények törlése" of the customer's and the insurer's sheets.
    TZButton *b_discount_custpay = nullptr, *b_discount_inspay = nullptr;
    void SheetDiscountClick(int kind);
    // A sheet's grid: its rows drawn by their state, its item buttons following its row.
    void SetupSheetGrid(int kind);
    // The item keys of the insurer's, warranty, own-account, gatherer and vehicle-preparation grids.
    void SetupSheetGridKeys();
    // "Áfa összesítő": the sheet's items or its draft's VAT by rate.
    void BuildVatSummary(TPayerSheetView &v, QBoxLayout *gridColumn, QGridLayout *headGrid, int &headRow);
    void b_custpay_vatsumClick();
    void b_inspay_vatsumClick();
    void ToggleVatSummary(int kind);
    bool VatSummaryShown(int kind) const;
    std::unique_ptr<TZRpcClientDBDataset> m_vatSums[2];
    std::unique_ptr<TDataSource> m_vatSumSources[2];
    // "Lábléc megjegyzés" of the customer's and the insurer's sheets (Slovak and Czech sites):
    // edits the invoices' footer remark; drawn red while there is one.
    TZButton *btnInvFooterText = nullptr, *btnInvFooterTextInsur = nullptr;
    void btnInvFooterTextClick();
    void ShowFooterButtons();
    // The warranty customer of the order (its prefix's), and whether its invoice number is asked.
    void ShowWarrantyCustomer(int partnerId, bool invoiceNumberAsked);
    // Reads the sheet's draft items again (none without a draft) and focuses its list.
    // close: the items are read from the server again; otherwise an open sheet is only
    // totalled again, and lines that need checking are told.
    void RefreshPayerSheet(int kind, bool focus = true, bool close = true);
    // The remembered insurers of the two kinds, as last written.
    int m_cascoInsurer = 0, m_obligatoryInsurer = 0;
    void BuildProjectChooser();
    void ClearHeadExtras();
    void grp_intv_priceClick();
    // The arrival, the prices, the project field and the memo tabs.
    void WatchHeadDetails();
    bool HeadDetailsEvent(QObject *watched, QEvent *event);
    void chk_car_arrivedClick();
    void de_car_arrivedExit();
    void ne_estameted_priceExit(TZCustomNumEdit *field);
    void MarkMemoTabs();
    // The memo tabs' captions: a highlighted one (its memo holds text) red and bold.
    void Pagectrl_memoDrawTab(QPainter &painter, int index, const QRect &rect);
    // A head value changed by the user (nothing while the window fills itself).
    void base_change();
    // The memo tabs' template and editor buttons, the reclamation text, the customers' event
    // buttons, the tyres and the close without voucher.
    TZButton *btnCustomerMemoAdd = nullptr, *btnCustomerMemoMore = nullptr, *btnServiceMemoAdd = nullptr,
             *btnServiceMemoMore = nullptr, *btnCarMemoAdd = nullptr, *btnCarMemoMore = nullptr,
             *btnReklamationStr = nullptr, *ZSpeedButton1 = nullptr, *ZSpeedButton2 = nullptr,
             *ZSpeedButton3 = nullptr, *bServiceAdvisorMemo = nullptr;
    void BuildMemoButtons();
    bool MemoKeyEvent(QObject *watched, QEvent *event);
    QString MemoCaption(const QWidget *field) const;
    void MemoTemplateClick(TZMemo *memo);
    void btnReklamationStrClick();
    void btn_close_without_vClick();
    // The "Memo..." buttons of the vehicle, the payer and the owner, and the memo's write.
    void btn_memoClick(TZButton *button);
    // False when the record's lock is held by another user (which is shown).
    bool write_memo(TZButton *button, const QString &text);
    // The original and the follow-up repair order: shown from the head, opened on their own.
    void BuildReferenceLinks();
    void ReadReferenceLinks(const TDataSet *head);
    void b_view_originalClick();
    void b_view_nextClick();
    // The Ford data page: built, shown by the voucher format, filled from the base
    // controls; the brand's names of the reception boxes read once and applied on clearing.
    void BuildFordPage();
    void ShowFordFormat();
    void CopyToFordPage();
    QList<std::pair<TZCheckBox *, TZCheckBox *>> FordCheckPairs() const;
    void ReadChecklistNames();
    // The other-data page: built, read from the head, cleared; saved on its own.
    void BuildOtherDataPage();
    void ReadOtherData(const TDataSet *head);
    void ClearOtherData();
    void b_ok_OtherDataClick();
    void cb_cus_callbackedClick();
    void de_callback_dateChange();
    // The message choices.
    void BuildZizOptions();
    void BuildCampaignTabs();
    bool m_campaignsRefreshing = false;
    void ClearZizOptions();
    void ZizChoiceClick(TZCheckBox *box);
    void btn_importer_pdp_limitationClick();
    // The importer's limitation of the order; onlyWhenMissing: asked only while it has none.
    void importerPdpLimitation(bool onlyWhenMissing);
    void ApplyChecklistNames();
    void ShowPage(QWidget *page);
    QWidget *FieldByName(const QString &name) const;
    // The required-field marks look every configured field up by name at each status
    // change: one walk of the window for all of them.
    TZChildNames m_fieldNames{this};
    bool ClosingChecks();
    bool StepDownChecks(bool cancelling);
    void ClearInvoicingChoices();

    TWorkformState m_state;
    // The labour category the catalogue's group norms start from: the one chosen there
    // last, none (the lines' own default) before the first call.
    int m_groupNormCategory = 0;
    std::unique_ptr<TZRpcClientDBDataset> m_workform, m_prefixItems, m_acc, m_jobs, m_items;
    std::unique_ptr<TDataSource> m_jobsSource, m_itemsSource;
    // Set while the window runs a modal opening (the listed window is then busy).
    bool m_closing = false;
    // The repair order this window holds locked (0: none); every way out releases it.
    int m_lockedWorkOrder = 0;
    // Receives the payer's expired-debt check (a child of the window).
    qiro::partners::TCustomerCreditReceiver *m_creditReceiver = nullptr;
    // "Please wait!" while the repair order is read; closed when the window shows or the
    // opening ends otherwise.
    std::unique_ptr<QDialog> m_waitWindow;
    // The last command states (the sheet flags are kept outside the invoicing statuses).
    qiro::repairorder::TCommandStates m_commandStates;
};
