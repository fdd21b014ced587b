#pragma once
// One advance booking ("Adv. Booking"): the work type, the service adviser and the
// appointment, the customer's notes, the vehicle and the payer, owner and ordering
// customer, saved together with the vehicle in one call and read back; the "Jobs" page
// only once the booking is saved. A booking that became a repair order or was cancelled
// is shown but cannot be saved.

#include "controls/zform.h"
#include "repairorder/repairorder.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <array>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QPlainTextEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QWidget;
class TDataSource;
class QSpinBox;
class TZButton;
class TZDateEdit;
class TZCurrencyEdit;
class TZMemo;
class TZPageControl;
class TZRpcClientDBQuery;
class TZTabSheet;
class TZcxGrid;
class TZcxGridDBTableView;
struct TAdvBookingEdit;
struct TWorkItemEditRequest;

class TADV_BOOKING_FRM : public TZForm, public IJobEditorOwner
{
    Q_OBJECT
public:
    TADV_BOOKING_FRM(TAdvBookingEdit &request, QWidget *owner = nullptr);
    ~TADV_BOOKING_FRM() override;

    TZPageControl *PageControl1 = nullptr;
    TZTabSheet *ts_basedata = nullptr, *ts_jobs = nullptr;
    QComboBox *cdb_worktype = nullptr;
    QLineEdit *de_credate = nullptr;
    QLineEdit *e_user = nullptr;
    QComboBox *cdb_foreman = nullptr;
    // The appointment: its day (set by the adviser's scheduling) and a time that may be typed.
    QLineEdit *de_note = nullptr;
    QTimeEdit *dp_note = nullptr;
    TZMemo *m_usernotes = nullptr;
    // The vehicle and the customers.
    QLineEdit *e_licplate = nullptr, *e_vin = nullptr, *ce_model = nullptr, *e_orderno = nullptr;
    QLabel *l_orderno = nullptr;
    TZButton *b_car = nullptr, *b_car_history = nullptr, *b_vin = nullptr, *b_orderno = nullptr;
    QLineEdit *e_payer = nullptr, *e_owner = nullptr, *e_order = nullptr;
    // The vehicle's catalogue texts with their pickers, engine, car type of the service
    // menus, production year, colour, dates and kilometres.
    QGroupBox *gb_car = nullptr;
    QLineEdit *TBrand = nullptr, *TModel = nullptr, *TType = nullptr, *TDesign = nullptr, *e_motorcode = nullptr,
              *e_motorserial = nullptr, *e_prodyear = nullptr, *e_colour = nullptr;
    TZButton *b_brand = nullptr, *b_model = nullptr, *b_type = nullptr, *b_design = nullptr,
             *b_motorcode = nullptr;
    QComboBox *cdb_model = nullptr, *cdb_colour = nullptr;
    TZDateEdit *de_firstinstall = nullptr, *de_sale = nullptr, *de_greenvalid = nullptr, *de_carvalid = nullptr;
    QSpinBox *ce_avarageusage = nullptr, *ce_servicetime = nullptr;
    // Whether the VAT is reclaimable: "Nem" (0), "Részben" (1), "Teljesen" (2).
    QGroupBox *rgp_return_tax = nullptr;
    QButtonGroup *rgp_return_tax_items = nullptr;
    TZButton *b_payer = nullptr, *b_owner = nullptr, *b_order = nullptr;
    // The customers' addresses.
    QPlainTextEdit *m_payer = nullptr, *m_owner = nullptr, *m_order = nullptr;
    TZButton *b_advisor = nullptr, *b_workers = nullptr, *b_ok = nullptr, *b_close = nullptr,
             *b_storno = nullptr, *b_service_history = nullptr;
    QLineEdit *e_status = nullptr, *e_wkf_number = nullptr;
    // The recall campaigns of the booked vehicle.
    TZcxGrid *tv_grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_campaign_not_need = nullptr, *b_campaign_to_job = nullptr;
    // The "Jobs" page: the jobs, the current job's items and the sums.
    TZcxGrid *g_job_grid = nullptr, *g_item_grid = nullptr;
    TZcxGridDBTableView *dbg_jobs = nullptr, *dbg_items = nullptr;
    QLineEdit *ce_part_netto = nullptr, *ce_part_brutto = nullptr, *ce_labour_netto = nullptr,
              *ce_labour_brutto = nullptr, *ce_sum_netto = nullptr, *ce_sum_brutto = nullptr;
    TZButton *btn_new = nullptr, *btn_fcj = nullptr, *btn_modify = nullptr, *btn_delete = nullptr,
             *btn_close2 = nullptr, *b_storno_1 = nullptr, *b_log = nullptr;
    // The appointment shown on the Jobs page and the estimated price.
    QLineEdit *de_note_1 = nullptr, *dp_note_1 = nullptr;
    TZCurrencyEdit *CurrencyEdit8 = nullptr;
    // The mobility module's state of the appointment, where the server offers the module.
    QLabel *l_volm_state = nullptr;
    QLineEdit *e_volm_state = nullptr;
    TZButton *b_volm_datas = nullptr, *b_classify = nullptr;
    // The diagnostic system's work order of the booking's repair order.
    QWidget *p_xentry = nullptr;
    QLineEdit *e_xentry_id = nullptr;
    TZButton *btn_xentry_edit = nullptr, *b_unlink = nullptr, *b_sent_to_xentry = nullptr;

    int BookingId() const { return m_bookingId; }
    int Status() const { return m_status; }
    bool Editable() const { return m_editable; }
    bool Changed() const { return m_changed; }
    int CarId() const { return m_carId; }
    int PayerId() const { return m_payerId; }

    // The booking read again into the window.
    void read_head();
    // The booking and its vehicle written; false (the window keeps its values) on a refusal.
    bool write_head();
    void setstatus(int newStatus);
    void button_enabled();
    void b_okClick();
    void b_storno_1Click();
    // The module's data of the appointment, read-only.
    void b_volm_datasClick();
    // The appointment's module state moved on, after a question when no worker has an
    // entry for the booking's jobs yet.
    void b_classifyClick();
    // The work order's page in the browser (http and https only).
    void btn_xentry_editClick();
    // The booking sent to the diagnostic system: the vehicle and the quantities checked,
    // the repair order made first when there is none.
    void b_sent_to_xentryClick();
    void b_unlinkClick();
    // The catalogue picker of brand (0), model (1), type (2), design (3) or engine (4).
    void pickCatalogue(int kind);
    // The VIN's replacement applied; an IVECO session takes the car type from the VIN.
    void e_vinExit();
    // The colour register from the colour list, its list read again.
    void chooseColour();
    // "Close" of the Jobs page: the estimated price stored, then the window closes.
    void btn_close2Click();
    // The campaign registrations' log.
    void b_logClick();
    QString ScheduleEntryId() const { return m_scheduleEntryId; }
    QString VolmStatus() const { return m_volmStatus; }
    QString BrowserUrl() const { return m_browserUrl; }
    int WorkOrderId() const { return m_wkfId; }
    // "Advisor sch": the adviser's appointment on the advisers' calendar, read back and saved.
    void b_advisorClick();
    void read_car(int carId);
    // The session's brand becomes the vehicle's where allowed and the brand is the site's.
    void set_mainbrand(int brandId);
    // The jobs read again; with reprice the sums too, with relocate the current job's items.
    void refresh_job(bool reprice, bool relocate);
    void q_jobAfterScroll();
    void q_jobitemAfterScroll();
    void jobprice();
    // The decimals of the home currency, which the item prices and sums are rounded to.
    static int homeDecimals();
    void refresh_campaign();
    // The campaign buttons for the current campaign (not while busy).
    void campaignButtons();
    // The current campaign's reason it is not needed, asked and written when it changed.
    void b_campaign_not_needClick();
    // The current campaign as a job ordered with the booking.
    void b_campaign_to_jobClick();
    void btn_newClick();
    void btn_modifyClick();
    void btn_deleteClick();
    void b_fcjClick();
    int CurrentJobId() const { return m_jobId; }
    int CurrentItemId() const { return m_itemId; }
    bool JobsFocused() const { return m_jobsFocused; }
    void SetJobsFocused(bool jobs);

    // The job editor's call-backs.
    TOwnerKind JobEditorOwnerKind() const override { return TOwnerKind::Booking; }
    void JobItemsReloaded() override { q_jobitemAfterScroll(); }
    void RefreshJobsRecalculated() override { refresh_job(true, true); }
    void DeleteCurrentJob() override { btn_deleteClick(); }
    int OwnerStatus() const override { return m_status; }

    // The vehicle search by what the control it is started from holds (the plate, the VIN
    // or the own order number alone; all three from elsewhere): a booking's vehicle without
    // plate is replaced by the chosen one, its payer kept or the new vehicle's, as the user
    // answers.
    void e_vinButtonClick(const QObject *sender);
    void b_carClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing keeps the window's size per user.
    void done(int result) override;

private:
    void forgetCar(QLineEdit *typedInto);
    void fillLinkedOrderer();
    int m_loadedCarId = 0, m_replacedCarId = 0, m_loadedPayerId = 0, m_loadedPayerVer = 0;
    QString m_plateAtEntry, m_loadedPayerName;
    // The vehicle the booking was opened with, and whether it had a plate.
    int m_bookingCarId = 0;
    bool m_bookingCarHadPlate = false;
    void chooseCustomer(QLineEdit *edit, int &id);

    TAdvBookingEdit &m_request;
    int m_bookingId = 0, m_wkfId = 0, m_status = 1, m_recorder = 0;
    int m_carId = 0, m_payerId = 0, m_ownerId = 0, m_orderId = 0, m_brandId = 0;
    int m_payerVer = 0, m_ownerVer = 0;
    QString m_modell, m_equipment, m_body;
    QDate m_noteDay;
    QDateTime m_creDate;
    bool m_editable = true, m_changed = false, m_busy = false, m_adviserGiven = false;
    QString m_plateSeparator;
    QString m_scheduleEntryId, m_volmStatus, m_browserUrl;
    int m_headWorkTypeId = 0;
    bool m_volm = false, m_xentrySend = false;
    void readVolmAndXentry(const QVariantMap &head);
    bool openBrowserUrl() const;
    void showNoteOnJobs();
    void showVehicle(const QVariantMap &car);
    // The three customers' addresses; the ordering customer only for a payer.
    void showCustomers();
    TZButton *chooserOf(const QLineEdit *field) const;
    std::array<QAbstractButton *, 3> m_addressButtons{};
    void clearVehicle();
    // Whether the VAT is reclaimable, from the stored " ", "r" or "y".
    void showReturnTax(const QString &value);
    std::array<int, 5> m_catalogueIds{};
    // The work-item editor's request for a new item of the current job or the current item.
    void fillItemRequest(TWorkItemEditRequest &request, bool forNew);
    // The work-item editor for a new item or the current one; on OK the items and sums again.
    void editItem(bool forNew);
    // The current job's items read again, staying on the current item.
    void reloadItems();
    std::unique_ptr<TZRpcClientDBQuery> q_job, q_jobitem, q_campaign;
    std::unique_ptr<TDataSource> ds_job, ds_jobitem, ds_campaign;
    int m_jobId = 0, m_itemId = 0;
    bool m_jobsFocused = true, m_oneJob = false, m_itemReload = false;
    int jobOrigin() const;

    friend bool EditAdvBooking(TAdvBookingEdit &request);
};

// The booking window modally; true when a new booking was saved or anything was written.
// False without a window when the user gave up on a booking locked elsewhere.
bool EditAdvBooking(TAdvBookingEdit &request);
