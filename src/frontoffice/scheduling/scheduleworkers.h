#pragma once
// The workshop planning board ("Előjegyzések időnaptára"): one column per workshop
// worker on a day or week time grid, with the worker's bookings, repair-order jobs and
// absences in the colours of the brand's scheduler options. Entries are moved, stretched,
// copied (Ctrl+C, then a drag) and deleted on the grid; every change is checked first
// (not in the past, no clash, at most a day, not onto another site's worker), stored on
// the server and read back, so the grid never shows what the server did not confirm.
// The grid reloads on every filter change, date move and refresh tick (through the
// poll session).

#include "controls/zform.h"
#include "frontoffice/core/capacitysegments.h"
#include "frontoffice/core/scheduleboard.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QToolButton;
class QTimer;
class TDataSet;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZButton;
class TZDateEdit;
class TZMemo;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZcxDateNavigator;
class TZcxScheduler;
class TZcxSchedulerEvent;

class Tschedule_workers_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tschedule_workers_frm(QWidget *owner = nullptr);
    ~Tschedule_workers_frm() override;

    TZcxScheduler *cal = nullptr;
    TZcxDateNavigator *calDateNavigator = nullptr;
    QComboBox *cdb_advisor = nullptr;
    QCheckBox *chk_allworker = nullptr;
    QCheckBox *chk_allsite = nullptr;
    QCheckBox *chk_deleted = nullptr;
    // The one-repair-order view: only the current booking's people and entries.
    QCheckBox *chk_1_workform = nullptr;
    QListWidget *cdb_zcfm_service = nullptr;
    QLabel *l_zcfm_service = nullptr;
    QCheckBox *chk_groupby = nullptr;
    QCheckBox *chk_day_week = nullptr;
    TZButton *btn_prevweek = nullptr;
    TZButton *btn_nextweek = nullptr;
    TZButton *b_print_schedule = nullptr;
    TZButton *ZBitBtn1 = nullptr;
    QLineEdit *e_wdesc = nullptr;
    QLineEdit *e_workername = nullptr;
    TZButton *b_del_rec = nullptr;
    TZButton *b_capacity = nullptr;
    TZButton *btn_new_attandance = nullptr;
    TZButton *b_mod_rec = nullptr;
    TZButton *b_log = nullptr;
    TZButton *btn_connect = nullptr;
    TZButton *b_new_zcfm = nullptr;
    TZButton *btn_close = nullptr;
    QTimer *timer = nullptr;
    QTimer *tmrFlashTimer = nullptr;
    // One tick toggles the lower area, so a selection does not resize the grid under the
    // mouse while it is still pressed.
    QTimer *timer_hide = nullptr;

    // The booking editor beside the grid.
    QWidget *p_details = nullptr;
    TZButton *btnHideDeatils = nullptr;
    QWidget *p_itemedit = nullptr;
    QWidget *p_item = nullptr;
    QLineEdit *e_licplate = nullptr;
    TZButton *b_licplate = nullptr;
    QLineEdit *ce_model = nullptr;
    // Looks up a model of the vehicle's brand.
    TZButton *b_model = nullptr;
    // A new vehicle's own order number, found with "Új jármű".
    QLineEdit *ce_own_order_no = nullptr;
    QLabel *l_own_order_no = nullptr;
    QCheckBox *chk_newcar = nullptr;
    // With schedule_worker_quicksearch the job description (a labour item picked by quick
    // search) stands where the complaint memo was.
    QLineEdit *e_job_description = nullptr;
    TZButton *b_job_description = nullptr;
    QLineEdit *e_order = nullptr;
    TZButton *b_order = nullptr;
    // The customer's history.
    TZButton *ZSpb_cusevents = nullptr;
    QPlainTextEdit *m_order = nullptr;
    TZMemo *m_usernotes = nullptr;
    // "Sablon": a memo template appended to the complaint; "...": the complaint in the
    // text editor.
    TZButton *btnCarMemoAdd = nullptr;
    TZButton *btnCustomerMemo = nullptr;
    // The booking's memo, edited in the text editor; red while it holds text.
    TZButton *btn_advice_memo = nullptr;
    TZMemo *m_advice_memo = nullptr;
    QComboBox *cdb_foreman = nullptr;
    QComboBox *cdb_jobtype = nullptr;
    QComboBox *dbc_instrument = nullptr;
    // The vehicle's VIN, shown instead of the bay list with show_vin_in_schdule_wortkers.
    QLineEdit *w_show_vin = nullptr;
    QToolButton *ce_advanced_color = nullptr;
    // The repair deadline, for a repair order only.
    TZDateEdit *de_est_date = nullptr;
    QLabel *l_est_date = nullptr;
    // The customer wants the "car to be in" message.
    QCheckBox *chk_ziz = nullptr;
    TZButton *btn_new_rec = nullptr;
    TZButton *btn_modify_rec = nullptr;
    TZButton *btn_save_record = nullptr;
    TZButton *btn_cancel = nullptr;
    TZButton *b_new_event = nullptr;
    // The jobs of the current booking; the chosen one is the job new entries are for.
    TZcxGrid *g_job_grid = nullptr;
    TZcxGridDBTableView *g_job = nullptr;

    // The booking list below the grid.
    QDateEdit *de_from_arrived = nullptr;
    QDateEdit *de_to_arrived = nullptr;
    QCheckBox *chk_schd = nullptr;
    TZButton *btn_search = nullptr;
    TZButton *btn_help = nullptr;
    TZButton *rb_arrived_date = nullptr;
    TZButton *b_show_advice = nullptr;
    TZButton *b_quick_workform = nullptr;
    TZButton *btn_ziz = nullptr;
    TZButton *btn_show_ziz = nullptr;
    TZButton *b_repair_order = nullptr;
    TZcxGrid *g_workform_grid = nullptr;
    TZcxGridDBTableView *g_workform = nullptr;

    // Checks the rights and loads the board; the first show of the window runs it.
    void ZFormShow();
    // The columns, the entries, one entry.
    void refresh_workers();
    void Refresh_data();
    void update_event(const QString &wschdId, int eventIndex);
    // Selects the first event with the key; false when there is none.
    bool select_event(const QString &wschdId);
    // The brand's options applied to the grid (read only when the brand changed).
    void set_brand_options();
    // Sets the advisor filter to the worker; false when the list does not hold it.
    bool Set_Advisor(int workerId, const QString &name);

    void DayView();
    void WeekView();
    void btn_prevweekClick(bool back);
    void b_del_recClick();
    void b_print_scheduleClick();
    // The page the print button previews and prints: the schedule under its title.
    void PrintSchedule(QPrinter *printer);
    void btn_closeClick();
    void ZBitBtn1Click();
    // Shows or hides the lower area with the booking list and the editor.
    void btnHideDeatilsClick();

    // The editor: a new booking, saving it (a new one goes onto the selected worker and
    // time at once), cancelling, the vehicle and customer lookups.
    void btn_new_recClick();
    bool btn_save_recordClick();
    void btn_cancelClick();
    void clear_edit_panel();
    bool verify_advbook(int bookingId);
    bool create_advbook();
    void btn_modify_recClick();
    bool update_advbook(int bookingId);
    // The scheduling data of a repair order.
    bool update_workform(int workOrderId);
    // A job of the booking from the complaint; its id becomes the current job.
    bool create_job(int advBookId, int workOrderId);
    // With the message wished, the customer needs a usable mobile.
    bool verify_ziz_mobile();
    void btnCarMemoAddClick();
    void btn_advice_memoClick();
    void adviceMemoShown();
    // The customer field with wscheduler_customer_begin, else the plate.
    void focusFirstEditorField();
    bool ModifyMode() const { return m_modifyMode; }
    void e_licplateButtonClick();
    void chk_newcarClick();
    void ce_modelButtonClick();
    void e_job_descriptionButtonClick();
    QString ModelCode() const { return m_modelCode; }
    int LabourItemId() const { return m_fcjId; }
    void read_cardata(int carId);
    // In a new booking: the vehicle's planned repair order or booking offered instead, else
    // its open ones to choose from.
    void offerExistingBooking(int carId, const QString &vin);
    // The list's row of the repair order (else the booking) made current and loaded; not
    // in the list, the grid is searched for it (searchGrid). False when not in the list.
    bool locate_q_mem(int wkfId, int advBookId, bool searchGrid = true);
    void e_orderButtonClick();
    // The customer block (address, phones, e-mail, company ids) of the chosen customer.
    void showCustomerBlock();
    // Places an entry of the current booking's job on the selected worker and time.
    void b_new_eventClick();
    // The list: loading it, its current row into the editor and onto the grid.
    void Refresh_items();
    void q_memAfterScroll();
    // The booking's row read again (repair order id first), loaded into the editor with load.
    void refresh_qmem(int advBookId, int wkfId, bool load);
    // The chosen job of the list becomes the editor's current job and is found on the grid.
    void q_jobAfterScroll();
    TDataSet *JobRows() const;
    // "&---": the list's period from the date-interval dialog.
    void rb_arrived_dateClick();
    // "Előjegyzés Szerkesztése": the advance booking in its window, or the repair order
    // in its own; the board reads both back afterwards.
    void b_show_adviceClick();
    // "ZIZ car to be in": the booking's appointment message to the customer's mobile
    // (asked again when one was sent), and the messages sent for it.
    void btn_zizClick();
    void btn_show_zizClick();
    // Selects the grid's first event of the job; false when it has none.
    bool find_schedule_item(int jobId);
    TDataSet *BookingRows() const;
    // "Ügyfél megérkezett": the current advance booking becomes a repair order of the
    // quick-work prefix.
    void b_quick_workformClick();
    // "M&unkalap": the same with the prefix chooser, and the new repair order opened.
    void b_repair_orderClick();
    void Repair_Order(bool open);
    // "?": moves the board to the booking's first entry (its day and advisor), or tells
    // where it is when this board may not show it.
    void search_scheduled_idem(int wkfId, int advBookId);
    int CurrentWkfId() const { return m_edWkfId; }
    // The service-bay capacity check of a time on a bay or a job type of a brand: true
    // when nothing was overbooked (or, with showAll, nothing to show).
    bool verify_capacity(int brandId, int workTypeId, bool showAll, int weekday, int instrumentId, const QDateTime &end,
                         const QDateTime &start);
    void b_capacityClick();
    // "Távollét rögzítése": an absence of the selected worker in the selected time (or,
    // with whole days selected, the first day's working hours).
    void btn_new_attandanceClick();
    // "Módosít" on an absence: the attendance editor in modify mode, then the absence
    // read again.
    void b_mod_recClick();
    // Enter: the selected entry in its dialog, for viewing.
    void Show_Record();
    // The change log of the selected entry.
    void b_logClick();
    // "Összekapcsol": the selected loose entry becomes an entry of the editor's job.
    void btn_connectClick();
    // "Új ZCFM": the customer-flow planner for the entry.
    void b_new_zcfmClick();
    bool HasCapacities() const { return !m_capacityRows.isEmpty(); }
    bool OneWorkformView() const { return m_oneWorkform; }
    // In the one-repair-order view: the column is one of the booking's advisors.
    bool IsAdvisorColumn(int workerId) const;
    bool NewBookingMode() const { return m_newMode; }
    bool BookingMode() const { return m_bookingMode; }
    // Booking mode: one vehicle booked from the customer-flow planner; false when the
    // user is no advisor of the board.
    bool StartBooking(const QString &plate, const QString &complaint, int colour, const QDate &day, int serviceType);
    int CurrentAdvBookId() const { return m_edAdvBookId; }
    int CurrentJobId() const { return m_edJobId; }
    int CarId() const { return m_carId; }
    int CustomerId() const { return m_cusId; }

    // What the board shows and keeps.
    int AdvisorId() const { return m_advisorId; }
    QDate FirstDay() const { return m_firstDay; }
    QDate LastDay() const { return m_lastDay; }
    QString CurrentWschdId() const { return m_wschdId; }
    int BrandId() const { return m_brandId; }
    const qiro::frontoffice::TScheduleBrandOptions &Options() const { return m_options; }
    int RefreshInterval() const;
    bool CopyPending() const { return m_copy; }
    // The worker's full name; empty for a worker that is not a column.
    QString WorkerName(int workerId) const;

protected:
    // Closing stops the timers and keeps the user's view settings.
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    // The one-repair-order view's columns, and its entries or absences.
    void loadOneWorkformWorkers(TZRpcClientDBSession *session);
    QList<QVariantMap> oneWorkformRows(bool absences, TZRpcClientDBSession *session);
    std::unique_ptr<TZRpcClientDBQuery> q_header_1_workform;
    bool m_oneWorkform = false;
    void SetOptions();
    QVariant call(const QString &method, const QVariant &argument, bool poll);
    TZRpcClientDBSession *readSession(bool poll) const;
    QVariantMap filterDoc(bool withPeriod) const;
    QList<int> checkedServiceTypes() const;
    bool hasRight(const char *name) const;
    bool mayEdit() const;
    void insertEvent(const QVariantMap &row, int index);
    void insertAbsence(const QVariantMap &row);
    void calEventSelectionChanged();
    bool calBeforeSizingEvent(int index);
    void cal_StorageEventModified(int index, const QDateTime &oldStart, const QDateTime &oldFinish, int oldResource);
    void cdb_advisorKeyValueChanged(QObject *sender);
    void calDateNavigatorSelectionChanged();
    void periodChanged(const QDate &first, const QDate &last);
    void reloadAfterFilter();
    void timerTimer();
    bool paintDayHeader(QPainter &p, const QRect &cell, const QDate &date, int resourceId);
    void paintEventHighlight(QPainter &p, const QRect &piece, int index);
    // Starts the refresh timer again unless the board is loading or a booking is edited.
    void restartRefresh();
    void saveSettings();
    void restoreSettings();
    void buildEditor(QWidget *parent);
    void buildBookingList(QWidget *parent);
    void fillEditorLists();
    void setEditing(bool editing);
    quint32 bookingColor() const;
    void setBookingColor(quint32 color);

    std::unique_ptr<TZRpcClientDBDataset> q_wkf, q_job;
    std::unique_ptr<TDataSource> ds_wkf, ds_job;
    int m_arrivedPreset = -1;
    bool m_settingArrived = false;
    std::unique_ptr<TZRpcClientDBDataset> q_header, q_work_data, q_not_work_data, q_adv_workers, q_1_work_data,
        q_brand_options, qry_service_type;
    QStringList m_names; // the workers' full names in column order
    qiro::frontoffice::TScheduleBrandOptions m_options;
    quint32 m_workTimeColor = qiro::frontoffice::kClWindow, m_workTimeAllColor = 0xD2E1E6,
            m_itemColor = 0xA0A050;
    QString m_calendarWeekends = QStringLiteral("YYYYYNN");
    int m_brandId = 0, m_loadedBrandId = -1;
    int m_advisorId = 0;
    QDate m_firstDay, m_lastDay;
    int m_selected = -1;
    QString m_wschdId, m_ptId;
    int m_wkfId = 0, m_advBookId = 0, m_jobId = 0;
    bool m_notShown = true, m_updating = false, m_loading = false, m_polled = false;
    bool m_copy = false, m_reselect = false, m_inWeekSwitch = false, m_flashOn = false;
    bool m_programSetAdvisor = false;
    // Set while the board itself moves the list to the selected entry's booking.
    bool m_selecting = false;
    // Set while the list selects the entry of its job.
    bool m_finding = false;
    // Set while the list is read again for one booking's row: a list without rows then
    // leaves the chosen booking and job as they are.
    bool m_keepChoice = false;
    bool m_hideDetails = false;
    int m_connectJobId = 0;
    // A lookup of the plate or customer ran since the field was last typed in.
    bool m_carLookedUp = false, m_customerChosen = false;
    qsizetype m_customerTypedLength = 0;
    void openRosterItem(const TZcxSchedulerEvent &e, int mode, int workerGroup);
    // The selected entry's booking as the list's current row and in the editor.
    void followBooking(int index);
    // The job list's row as current, without reacting.
    void setCurrentJobRow(int position);
    bool m_newMode = false, m_modifyMode = false, m_bookingMode = false;
    int m_loadedCarId = 0;
    bool editingBooking() const { return m_newMode || m_modifyMode; }
    // The site's capacities, read once, and the copy of the last loaded entries they are
    // checked against.
    QList<qiro::frontoffice::TCapacityRow> m_capacityRows;
    QList<QVariantMap> m_data;
    bool m_capacityRead = false;
    void loadCapacities();
    void checkCapacityRow(const QVariantMap &row, bool append);
    int m_edAdvBookId = 0, m_edWkfId = 0, m_edJobId = 0, m_carId = 0, m_cusId = 0, m_carBrandId = 0;
    QString m_plateSeparator;
    // The vehicle's model code, brand name, equipment and body; the model the lookup chose.
    QString m_modelCode, m_carBrandName, m_equipment, m_body;
    int m_chosenModelId = 0;
    // A stock vehicle keeps its customer changeable.
    bool m_stockCar = false;
    int m_payerId = 0;
    // The labour item chosen for the job description.
    int m_fcjId = 0;
    bool complaintMemoShown() const;
    // The advisor, customer, job type and job description marked as the site requires.
    void markEditorRequired();
};

// Opens the board modally when the user holds one of the scheduler rights.
void ShowWorkersSchedule(QWidget *owner = nullptr);
// The board in booking mode for one vehicle: a new booking of the plate and complaint in
// the colour (below 1: the brand's booking colour) on the day, the customer-flow service
// type chosen; false when it did not open.
bool ShowWorkersScheduleForBooking(const QString &plate, const QString &complaint, int colour, const QDate &day,
                                   int serviceType, QWidget *owner = nullptr);
