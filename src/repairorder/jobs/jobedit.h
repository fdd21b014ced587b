#pragma once
// The job editor ("Edit job"): one job of a repair order or of a booking with its
// status, origin, work and pay type, payer and sales direction, overhead and fixed
// price, the decision buttons of a quotation, and the list of its work items with New,
// Modify, View and Delete through the work item editor. The job is written by
// INSERT_JOB / UPDATE_JOB; the window that opened it hears back through
// IJobEditorOwner.

#include "controls/zform.h"
#include "repairorder/core/jobrules.h"
#include "repairorder/repairorder.h"

#include <QPointer>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZcxGridDBTableView;
class Tjob_claim_panel;

class Tjobedit_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tjobedit_frm(QWidget *owner = nullptr);
    ~Tjobedit_frm() override;

    // The open editor, null when none is open.
    static Tjobedit_frm *Current();

    // Fills the window from the request (the opening steps).
    void Setup(JobEditRequest &request);

    // The item buttons for the focused item; the callers' item lists call it on scroll.
    void buttonenabled();
    // The checks and the write; true when the job is saved.
    bool write_head();
    bool verify();
    void read_head();
    int JobId() const { return m_jobId; }
    int OrderHead() const { return m_orderHead; }
    bool PriceBasisChanged();

    // Job panel.
    QWidget *p_job = nullptr;
    TZComboEdit *e_description = nullptr;
    // Deletes the job just picked from the labour catalogue (shown after a pick only).
    TZButton *b_jobdelete = nullptr;
    void b_jobdeleteClick();
    QComboBox *cdb_status = nullptr;
    QComboBox *cdb_orign = nullptr;
    QComboBox *cdb_jobtype = nullptr; // the work type
    QComboBox *cdb_instrument = nullptr;
    QComboBox *cdb_job_paytype = nullptr;
    QComboBox *cb_campaign = nullptr;
    QLabel *l_campaign = nullptr;
    TZCustomNumEdit *ce_item_no = nullptr;
    TZCustomNumEdit *ne_overhead = nullptr;
    QCheckBox *chk_hide_print_items = nullptr;
    QCheckBox *chk_labour_multiplayer = nullptr;
    QCheckBox *chk_repairpaused = nullptr;
    QLabel *l_checklist = nullptr;
    // Decisions.
    TZButton *b_stat_up = nullptr;
    TZButton *b_after_quotation = nullptr;
    TZButton *b_deferred = nullptr;
    TZButton *b_rejected = nullptr;
    TZButton *b_change_menutype = nullptr;
    QLabel *l_denial_reason = nullptr;
    QComboBox *cdb_denial_reason = nullptr;
    QComboBox *cdb_deferred_reason = nullptr;
    QLabel *l_deferred = nullptr;
    QDateEdit *de_deferred = nullptr;
    QLineEdit *e_rejection_reason = nullptr;
    QCheckBox *chk_rejected_to_invoice = nullptr;
    // Payer and sales direction.
    QWidget *g_payer = nullptr;
    TZComboEdit *ce_payer = nullptr;
    QPlainTextEdit *m_payer = nullptr;
    QComboBox *dbc_export_type = nullptr;
    QCheckBox *chk_discount_to_owner = nullptr;
    TZComboEdit *ce_wkf_product_line = nullptr;
    TZButton *btn_warranty_split = nullptr;
    // Claim tabs and the service category.
    QTabWidget *p_guar = nullptr;
    // The same panel with its tabs' controls.
    Tjob_claim_panel *p_claims = nullptr;
    QWidget *p_category = nullptr;
    QComboBox *rg_bmi_category = nullptr;
    QComboBox *cb_job_type_1 = nullptr;
    // BYD and Mercedes XENTRY: the BYD repair type or the XENTRY classification under
    // "Szerviz kategória", the BYD job id with the BYD sync, the job's BYD attachments, and
    // the XENTRY defect key.
    QLabel *l_srv_category = nullptr;
    QComboBox *cdb_byd_repair_type = nullptr, *cdb_xentry_class = nullptr;
    QWidget *p_byd = nullptr;
    QLineEdit *e_byd_order_no = nullptr;
    TZButton *b_send_byd = nullptr, *b_byd_attachments = nullptr;
    QLabel *l_xentry_defect = nullptr;
    QLineEdit *e_xentry_defect = nullptr;
    void b_send_bydClick();
    void b_byd_attachmentsClick();
    bool BydMode() const { return m_bydMode; }
    // Prices.
    QWidget *p_totals = nullptr;
    TZCustomNumEdit *ne_partnetto = nullptr, *ne_labnetto = nullptr, *ne_othersnetto = nullptr,
                    *ne_sumnetto = nullptr;
    TZCustomNumEdit *ne_partbrutto = nullptr, *ne_labbrutto = nullptr, *ne_othersbrutto = nullptr,
                    *ne_sumbrutto = nullptr;
    TZCustomNumEdit *ne_calc_netto = nullptr, *ne_calc_brutto = nullptr, *ne_calc_vat = nullptr;
    QCheckBox *chk_fix_price = nullptr;
    // The fixed net price's caption where the box that switches it on is not offered.
    QLabel *l_fixedprice = nullptr;
    TZCustomNumEdit *ne_fixedprice = nullptr, *ne_fixedprice_vat = nullptr, *ne_fixed_price_brutto = nullptr;
    TZCustomNumEdit *ne_disc = nullptr, *ne_maxdisc = nullptr;
    TZButton *rb_show_discount = nullptr;
    // Items.
    TZcxGridDBTableView *g_jobitem = nullptr;
    TZButton *b_newitem = nullptr, *b_mod = nullptr, *b_view = nullptr, *b_del = nullptr;
    TZButton *b_sign = nullptr, *b_prodtime = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    // Handlers.
    void cdb_job_paytypeKeyValueChanged();
    void cdb_statusKeyValueChanged();
    void cdb_orignKeyValueChanged();
    void b_stat_upClick();
    void b_after_checkClick(TZButton *sender);
    void b_change_menutypeClick();
    void ce_payerButtonClick();
    void ce_payerExit();
    void ce_wkf_product_lineButtonClick();
    void ce_wkf_product_lineExit();
    void dbc_export_typeKeyValueChanged();
    void ce_item_noChange();
    void btn_warranty_splitClick();
    void chk_fix_priceClick();
    void ne_fixedpriceExit();
    void ne_fixed_price_bruttoExit();
    void ne_discChange();
    void b_newitemClick();
    void b_modClick();
    void b_viewClick();
    void b_delClick();
    void b_signClick(bool prodTime);
    void e_descriptionButtonClick();
    void b_okClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The item keys of the window and of its item list; whether the key was taken.
    bool ItemKey(const QKeyEvent *event, bool inItemList);
    int PayType() const;
    int Status() const;
    int Origin() const;
    int WorkType() const;
    bool RepairOrderOwner() const;
    QVariant JobValue(const char *name) const;
    QVariant ItemValue(const char *name) const;
    QVariant HeadValue(const char *name) const;
    void jobprice();
    void v_sum();
    void init_bmi_jobtype();
    void rg_bmi_categoryClick();
    void SetOverheadLock();
    void refresh();
    void ne_fixedpriceChange();
    bool verify_fixprice_job_maxdiff();
    void SetStatus(int status);
    void SelectStatus(int status);
    void SetFixedPriceEditable(bool editable);
    void FillWorkItemRequest(struct TWorkItemEditRequest &r, bool forNew);
    void SetSplit(const std::array<double, 8> &split);
    // Fills the claim tab shown from the request and the job row.
    void FillClaims();
    void CreateManufacturerControls(class QGridLayout *job, int &row);
    // A warranty pay type for a vehicle BYD refuses claims for puts the original back.
    bool BydPayTypeAllowed(int payType);
    // The BYD repair types of the pay type's kind ("claim" or "repair").
    void BydPayTypeChanged(int payType);
    void LoadBydRepairTypes(const QString &kind);
    // The defect key, "Álló gépkocsi", the XENTRY classification and the BYD repair type.
    void SetupManufacturerData();
    // A XENTRY defect key has 7 or 9 characters.
    bool VerifyXentryDefectKey();
    void WriteJobByd();

    JobEditRequest *m_request = nullptr;
    IJobEditorOwner *m_owner = nullptr;
    TDataSet *m_head = nullptr, *m_jobs = nullptr, *m_items = nullptr;
    std::unique_ptr<TDataSource> m_itemSource;
    bool m_refreshing = false;
    bool m_readOnly = false;
    int m_jobId = 0, m_workOrderId = 0, m_bookingId = 0, m_customerId = 0, m_gathererId = 0;
    int m_labourCategory = 0, m_overheadBook = 0, m_orderHead = 0, m_signer = 0;
    int m_payerId = 0, m_discountId = 0;
    double m_menuFixedPrice = 0, m_menuFixedPriceVat = 0, m_taxRate = 0, m_taxConstant = 0;
    qiro::repairorder::TJobPriceBasis m_opened;
    std::array<double, 8> m_split{};
    int m_originalPayType = 0;
    bool m_xentryLinked = false, m_serviceMeasure = false, m_productLineRequired = false;
    QString m_productLine;
    bool m_bydMode = false, m_bydBoxShown = true;
    QString m_bydKind;
    QList<QVariantMap> m_jobTypes;
};

// Opens the job editor on the request; true when a saved job exists afterwards (its id in
// request.jobId). The price-basis flag and the order head come back in the request.
bool EditWorkshopJob(JobEditRequest &request);
