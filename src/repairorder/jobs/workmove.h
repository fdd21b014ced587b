#pragma once
// The parts issue to a repair order ("Stock Movement for Repair Order"): the repair
// order's live jobs with the part lines they need and the store moves made for them, and
// the repair order's one temporary issue voucher. "Get all" and "Get" put reserved parts
// onto the voucher, Ok writes it as store moves to the chosen worker (WRITE_STOREMOVE of
// movement type 19), "Cancel" on a store move starts a return of the same worker. The
// repair order stays locked while the window is open; a voucher left open may be kept for
// the next opening or discarded.

#include "controls/zform.h"

#include <QList>
#include <QPair>
#include <QDateTime>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class TDataSource;
class TRecordLock;
class TZButton;
class TZCustomNumEdit;
class TZMemo;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct TPartsMoveItemArgs;
struct TWorkformPartsMoveArgs;

class Tworkmove_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tworkmove_frm(QWidget *owner = nullptr);
    ~Tworkmove_frm() override;

    // The opening steps; false (with the reason shown) when the window may not open.
    bool Setup(const TWorkformPartsMoveArgs &args);
    bool Written() const { return m_written; }
    // The buyer order head made in this session (0: none).
    int OrderHead() const { return m_orderHead; }
    // A buyer order made for the repair order while the window is open becomes the session's.
    void TakeOrderHead(int head) { m_orderHead = head; }
    int HeadId() const { return m_headId; }
    bool ReturnMode() const { return m_returnMode; }

    QTabWidget *pc_main = nullptr;
    QWidget *ts_jobs = nullptr, *ts_voucher = nullptr;
    // The store moves' caption, list and commands.
    QWidget *w_srm = nullptr;
    QLabel *l_number = nullptr, *l_plate = nullptr, *l_vin = nullptr, *l_status = nullptr;
    // The vehicle's first installation, kilometres, model and engine number.
    QLabel *l_first_install = nullptr, *l_km = nullptr, *l_model = nullptr, *l_motor = nullptr;
    // "Service notes" of the repair order: shown, changed in the text editor by "...".
    TZMemo *m_service_notes = nullptr;
    TZButton *b_service_notes = nullptr;
    void b_service_notesClick();
    TZcxGridDBTableView *g_job = nullptr, *g_jobitem = nullptr, *g_srm = nullptr, *g_items = nullptr;
    TZButton *b_getall = nullptr, *b_get = nullptr, *b_srm_cancel = nullptr, *b_close = nullptr;
    // "Print" of the current store move's voucher; "Delete" of the chosen required parts.
    TZButton *b_srm_print = nullptr, *b_del_witem = nullptr;
    // "New job" of the repair order, "A munkalapra kivett anyagok" and "Car history".
    TZButton *b_new_job = nullptr, *b_issued_parts = nullptr, *b_history = nullptr;
    void b_new_jobClick();
    // "To other job": the chosen required parts not on the voucher to another job.
    TZButton *b_other_job = nullptr;
    void b_other_jobClick();
    // "Reserves" of the line's buyer order, "Rendelés küldés" of it, "A munkalap rendelései",
    // the service advisor's "Memos" and the "?" legend of the colours.
    TZButton *b_reserves = nullptr, *b_order_send = nullptr, *b_wkf_orders = nullptr, *b_memos = nullptr;
    TZButton *b_legend = nullptr;
    void b_reservesClick();
    // "&New Item": a required part of the current job (before the job is in work, or from
    // the buyer orders, without the voucher); "N&ew not stored": a part kept in no stock.
    TZButton *b_jobs_new_item = nullptr, *b_new_not_stored = nullptr;
    void b_jobs_new_itemClick();
    void b_new_not_storedClick();
    // "&Modosít": the required part in the parts move editor (a stock article) or in the
    // work item editor.
    TZButton *b_witem_modify = nullptr;
    void b_witem_modifyClick();
    // "Bevásárló lista import" of the Jobs page: an ECAT shopping list of the payer onto the
    // current job (not for a Mercedes, where the catalogue's list is imported instead).
    TZButton *b_ecat_import = nullptr;
    void b_ecat_importClick();
    // Under the jobs: the issued parts of the repair order at gross sale price; in a
    // quotation or an order not yet started, the deposit to take for its buyer order.
    QLabel *l_issued = nullptr;
    TZCustomNumEdit *ne_issued = nullptr;
    QCheckBox *chk_all = nullptr;
    QLineEdit *e_voucher_no = nullptr, *e_memo = nullptr;
    QDateEdit *de_date = nullptr;
    QComboBox *cb_worker = nullptr;
    // "Def. warehouse": the store new items of the voucher come from.
    QComboBox *cb_def_stock = nullptr;
    TZButton *b_new_item = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_ok = nullptr, *b_cancel = nullptr;
    QCheckBox *chk_print = nullptr;
    // The "?" legend of the voucher items' colours.
    TZButton *b_items_legend = nullptr;
    // Fast input ("Gyors rögzítés"): scanned parts gather on the voucher list and go to the
    // server together with "Ellenőrzés".
    QCheckBox *chk_rapid = nullptr;
    TZButton *b_check = nullptr;
    // The scanned parts not yet checked, with their quantities.
    QLabel *l_rapid = nullptr;
    void b_checkClick();
    // The scanned part into the fast-input rows: one more of a part already listed.
    void AddRapidPart(const QString &partNumber);
    int RapidRowCount() const { return m_rapid.size(); }
    // The parts catalogue of a Mercedes: "XENTRY" (its parts list at the diagnostic system,
    // else the catalogue bridge), "EPC hívás", "Bevásárló lista import" of the voucher, and
    // the voucher's XENTRY parts list with "Bevásárló lista szerkesztése" and
    // "Bevásárló listatörlése".
    QCheckBox *chk_xentry = nullptr;
    TZButton *b_epc = nullptr, *b_import = nullptr, *b_list_edit = nullptr, *b_list_delete = nullptr;
    QLabel *l_xentry_list = nullptr;
    QLineEdit *e_xentry_list = nullptr;
    bool XentryFlag() const { return m_xentry; }
    void b_epcClick();
    void b_importClick();
    void b_list_deleteClick();
    TZCustomNumEdit *ne_netto = nullptr, *ne_sell_value = nullptr;
    // "Javítási összeghatár egyeztetés nélkül" and "Összesen" (the repair order with the voucher).
    TZCustomNumEdit *ne_maxprice = nullptr, *ne_total = nullptr;
    TZRpcClientDBQuery *Jobs() const { return q_job.get(); }
    TZRpcClientDBQuery *JobItems() const { return q_jobitem.get(); }
    TZRpcClientDBQuery *StoreMoves() const { return q_srm.get(); }
    TZRpcClientDBQuery *Items() const { return Q_item.get(); }

    void b_getallClick();
    void b_getClick();
    void b_deleteClick();
    // A part the job needs put on the voucher in the parts move editor (more while it asks).
    void b_new_itemClick();
    // The current voucher item in the parts move editor; a scan of its part offers one more.
    void b_modifyClick(double addQuantity = 0);
    void b_okClick();
    void b_srm_cancelClick();
    void b_srm_printClick();
    void b_del_witemClick();
    // A scanned code: "JOB" and a job id on the Jobs page; "OK", "CANCEL", "WRK" and a
    // worker, or a part number on the Voucher page.
    void ScanCode(const QString &code);
    // Whether the window may close (the voucher kept or discarded as the user says).
    bool closeproc();
    void button_enable();
    // The window's size and its grids' layouts kept for the next opening.
    void SaveLayouts();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The store moves a return run has taken back, and the worker and partner it returns from.
    struct TReturnRun
    {
        QList<int> returned;
        int worker = 0, partner = 0;
    };
    // The current store move of the current required part onto the return voucher; false
    // when the write failed (a move that cannot or need not be returned is skipped).
    bool add_return_item(TReturnRun &run);
    // The repair order's vehicle: its CAR_GUID and VIN_NUMBER.
    QVariantMap RepairOrderCar() const;
    void q_jobAfterScroll();
    void q_jobitemAfterScroll();
    void qmem_reread();
    void read_head();
    bool new_head();
    bool write_head();
    bool prefix_to_editbox();
    void after_write();
    // The written voucher printed with the repair order's vehicle, worker and payers.
    bool print_voucher(int voucher);
    void v_sum();
    int CurrentJobStatus() const;
    bool verify_items();
    // The repair order's total with the voucher against its maximum price.
    void check_prices();

    std::unique_ptr<TZRpcClientDBQuery> q_job, q_jobitem, q_srm, Q_item;
    std::unique_ptr<TDataSource> m_jobSource, m_jobitemSource, m_srmSource, m_itemSource;
    std::unique_ptr<TRecordLock> m_lock;
    // The repair order issues parts (not a quotation or an order not yet started).
    bool m_issues = true;
    int m_workOrderId = 0, m_status = 0, m_payerId = 0, m_headId = 0, m_jobToShow = 0;
    bool m_returnMode = false, m_written = false, m_warnNullPrice = false, m_refuseNullPrice = false;
    bool m_closedByButton = false, m_shown = false, m_priceWarned = false, m_priceRefused = false;
    double m_estimate = 0, m_freeSellValue = 0;
    QString m_presetOrders, m_prefix, m_scannedCode;
    QList<QPair<QString, double>> m_rapid;
    // The Mercedes catalogue and its XENTRY parts list shown as the voucher has it.
    void SetupCatalogue();
    void ShowPartsList();
    bool m_mercedes = false, m_xentry = false;
    // A buyer order head made in this session (by the parts move editor or an import).
    int m_orderHead = 0;
    bool m_fromBuyerOrders = false;
    bool m_orderPrintAsked = false;
    // Set while "All" selects or clears the required parts itself.
    bool m_selectingAll = false;
    // Closing with the session's buyer order: in a repair order not yet started the deposit
    // of the amount panel offered (false: the user will correct it, the window stays), its
    // print offered once, its sending where set.
    bool ClosingBuyerOrder();
    // The amount panel of a repair order not yet started: the deposit of the session's order.
    void search_deposit();
    int m_vehicleOrigin = 0;
    // The age band of the repair order's vehicle its parts are discounted by (0: none).
    int m_vhcAgeCategory = 0;
    // The supplier customer a new line starts with: the importer's own in its system.
    int m_newItemSupplier = 0;
    // The store the order's parts leave from and come back into (read once in Setup).
    int m_issueStock = 0;
    // The store the voucher's new items come from: the default warehouse chosen, else the
    // site's default store.
    int NewItemStock() const;
    QDateTime m_firstInstall;
    double m_km = 0;
    // The newest buyer order head of the repair order (0: none); one newer than the given
    // becomes the session's.
    int LatestOrderHead() const;
    // The parts move editor's values of a line of the repair order (its job positioned);
    // the editor opened on them, the buyer order it made kept.
    TPartsMoveItemArgs PartsMoveArgsFor(int workItem);
    bool EditPartsMove(TPartsMoveItemArgs &args);
    void NoteOrderHead(int before);
    QString m_partsListId, m_browserUrl;
    // The store moves the open return voucher takes back already.
    QList<int> m_returnsOnVoucher;
};

// Opens the parts issue of a repair order modally; true when a voucher was written.
bool OpenWorkformPartsMove(TWorkformPartsMoveArgs &args);
