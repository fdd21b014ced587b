#pragma once
// The work item editor ("Job Item"): one part, labour, authority fee, subcontracted
// work, hire car or text line of a job, in a vertical or a horizontal layout that the
// user may switch before the first change. OK checks the item and writes it through
// insert_jobitem / update_jobitem; without the caller's item list it only hands the
// values back.

#include "controls/zform.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTabWidget;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;
struct TWorkItemEditRequest;

struct TItemFormContext;

class Tjob_item_frm : public TZForm
{
    Q_OBJECT
public:
    // horizontal: the side-by-side layout.
    Tjob_item_frm(TWorkItemEditRequest &request, bool horizontal, QWidget *owner = nullptr);
    ~Tjob_item_frm() override;

    bool Horizontal() const { return m_horizontal; }
    // The user asked for the other layout (the window closed with Cancel).
    bool SwitchRequested() const { return m_switch; }
    int Kind() const;

    QComboBox *cdb_witype = nullptr;
    TZCustomNumEdit *ce_item_no = nullptr;
    QWidget *p_part = nullptr;
    TZComboEdit *ce_part = nullptr;
    // "Név szerint" of the part edit and of the supplier side: one choice shown twice, kept
    // in the user's settings.
    QCheckBox *chk_by_name = nullptr, *chk_sup_by_name = nullptr;
    TZCustomNumEdit *ne_reserved = nullptr, *ne_issued = nullptr;
    QWidget *p_labour = nullptr;
    TZComboEdit *e_description = nullptr;
    // The labour code of an OWS claim's labour, typed in its own line.
    QLineEdit *e_labour_code = nullptr;
    TZButton *b_quicksearch = nullptr;
    QComboBox *cdb_category = nullptr;
    // The labour's skill, in a box of its own so that its requirement is checked alone.
    QWidget *p_skill = nullptr;
    QComboBox *cdb_skill = nullptr;
    QLabel *l_skill = nullptr;
    QComboBox *cdb_book = nullptr;
    QLabel *l_book = nullptr;
    QComboBox *cb_summary_type = nullptr;
    QLabel *l_summary_type = nullptr;
    QWidget *p_values = nullptr;
    TZCustomNumEdit *ne_quantity = nullptr, *ne_price = nullptr, *ne_netvalue = nullptr, *ne_discount = nullptr,
                    *ne_maxdiscount = nullptr, *ne_tax_value = nullptr;
    // The discount rule's name and its information button "?".
    QLineEdit *e_discname = nullptr;
    TZButton *b_discount_info = nullptr;
    void UpdateDiscountInfo();
    void ShowDiscountInfo();
    QComboBox *cdb_unit = nullptr;
    QComboBox *cdb_tax = nullptr;
    QCheckBox *chk_hide_price = nullptr;
    // The statistical (KSH) number, chosen from its register.
    TZComboEdit *ce_ksh = nullptr;
    void ce_kshButtonClick();
    // The invoice part number and its name ("Számlázási cikkszám"), the number chosen kept.
    TZComboEdit *e_inv_partnumber = nullptr, *e_inv_partname = nullptr;
    QLabel *l_inv_partnumber = nullptr;
    void InvoicePartNumberButtonClick();
    void ReadInvoicePartNumber();
    // The manufacturer's labour times ("EWANET hívás"): started, then its result read.
    TZButton *b_ewanet = nullptr;
    void b_ewanetClick();
    void e_invoiceButtonClick();
    // Takes the invoice: its number text, its partner as subcontractor, its remaining value.
    void TakeInvoice(int invoiceId, double ownValue);
    QPlainTextEdit *m_memo = nullptr;
    // The text line's memo with its buttons: "..." edits it in the text editor, "memo sablon"
    // puts a note template in its place.
    QWidget *p_memo = nullptr;
    TZButton *b_memo_editor = nullptr, *b_memo_template = nullptr;
    void b_memo_editorClick();
    void b_memo_templateClick();
    // The division of a labour item between workers.
    QWidget *p_workers = nullptr;
    TZcxGridDBTableView *tv_workers = nullptr;
    TZButton *b_new_worker = nullptr, *b_mod_worker = nullptr, *b_del_worker = nullptr;
    QWidget *p_worker_entry = nullptr;
    QComboBox *cb_worker = nullptr;
    TZCustomNumEdit *ne_worker_percent = nullptr;
    TZButton *b_worker_ok = nullptr, *b_worker_cancel = nullptr;
    // A labour whose workers came from productive times: the invoiced times and the
    // productive times behind them on two pages instead of the worker rows.
    QTabWidget *pc_prodtime = nullptr;
    TZcxGridDBTableView *tv_inv_times = nullptr, *tv_prodtime = nullptr;
    bool ShowsProductiveTimes() const;
    // The division of a subcontracted item between subcontractor invoices.
    QWidget *p_invoices = nullptr;
    TZcxGridDBTableView *tv_invoices = nullptr;
    TZButton *b_new_invoice = nullptr, *b_mod_invoice = nullptr, *b_del_invoice = nullptr;
    QWidget *p_invoice_entry = nullptr;
    TZComboEdit *ce_subcontractor = nullptr;
    // The subcontractor's invoice ("..." opens the invoice search), and the rows' change log.
    TZComboEdit *e_invoice = nullptr;
    TZButton *b_log_invoice = nullptr;
    TZCustomNumEdit *ne_ext_value = nullptr;
    QCheckBox *chk_certified = nullptr;
    TZButton *b_invoice_ok = nullptr, *b_invoice_cancel = nullptr;
    void b_new_invoiceClick();
    void b_mod_invoiceClick();
    void b_del_invoiceClick();
    void b_invoice_okClick();
    int InvoiceRowCount() const;
    // The worker of a labour line on a draft invoice (the parts counter).
    QComboBox *cb_draft_worker = nullptr;
    TZButton *b_switch = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    void cdb_witypeChange();
    void ne_quantityExit();
    // A quantity past the part's free stock is told when it is left: the rest is ordered.
    void TellQuantityPastFreeStock();
    void LockQuantity(bool locked, const QString &why);
    void SetKsh(int kshId);
    void UpdateKshAccess();
    void ne_priceExit();
    void ne_netvalueExit();
    // The price exit's checks and the manual discount of a price changed since the price or
    // the net value was entered; false after refusing a negative price.
    bool PriceTaken();
    void ne_discountChange();
    void ne_discountExit();
    void b_okClick(bool nextItem);
    // The labour search of the description's button.
    void e_descriptionButtonClick();
    // Leaving the description of a labour item: a Czech short code is looked up.
    void e_descriptionExit();
    // The quick search of the description: labour codes for labour, texts for fees and
    // subcontracted work.
    void b_quicksearchClick();
    // Takes a labour code into the item: description, category, skill, hours, fixed price.
    void ReadLabourItem(const QString &code, const QString &code1, int labourId, const QString &name);
    int LabourId() const { return m_labourId; }
    double DividedSum() const { return m_divided; }
    int WorkerRowCount() const;
    // The part search of the part edit (kinds 1 and 10); from the part-number change it
    // gives no notice of the part being on the repair order already.
    void PartSearch(bool fromPartChange = false);
    // The part search of a scanned code; the order memo is next.
    void BarcodeCompletion();
    // "Cikkszám csere": another part for the item, its quantity converted to that part's unit.
    TZButton *b_partchange = nullptr;
    // The part looked up by the part-number change, kept out of sight.
    TZComboEdit *ce_part2 = nullptr;
    void b_partchangeClick();
    // The Mercedes warranty group: the causal part and, for a part, the order type.
    QGroupBox *gb_guar_mb = nullptr;
    QCheckBox *chk_main_item_mb = nullptr;
    QWidget *p_order_type = nullptr;
    QRadioButton *rb_quick = nullptr, *rb_not_quick = nullptr;
    QCheckBox *chk_order_type_fixed = nullptr;
    // The OWS condition code of a part ("Hibakód (CC)").
    QComboBox *cdb_condition = nullptr;
    QLabel *l_condition = nullptr;
    // The Czech-Slovak warranty group: causal part, warranty category (or the HYUNDAI
    // subcontractor code) and the warranty reference invoice number.
    QGroupBox *gb_guar_czsk = nullptr;
    QCheckBox *chk_main_item_czsk = nullptr;
    // The warranty category; in the Slovak installation its button chooses the importer's
    // program code (list 6 for labour, 7 for the other kinds).
    TZComboEdit *e_gar_category = nullptr;
    QLineEdit *e_gar_ref_invoice = nullptr;
    void e_gar_categoryButtonClick();
    QLabel *l_gar_category = nullptr;
    void SetupWarranty();
    // The supplier side ("Szállítói oldal"): the part received from a supplier and issued
    // to a worker in one step with the item.
    QGroupBox *p_supplier = nullptr;
    TZComboEdit *ce_supplier = nullptr, *ce_sup_part = nullptr;
    QLineEdit *e_shipment_note = nullptr, *e_locator = nullptr;
    TZCustomNumEdit *ne_rec_quantity = nullptr, *ne_sup_price = nullptr, *ne_out_quantity = nullptr;
    QComboBox *cb_sup_worker = nullptr, *cdb_sup_unit = nullptr;
    bool SupplierSideShown() const;
    bool SupplierSideEditable() const;
    void ce_supplierButtonClick();
    void ce_sup_partButtonClick();
    void ne_rec_quantityExit();
    void ne_out_quantityExit();
    // "BYD alkatrészgarancia": the importer's warranty answer for the part of a BYD.
    TZButton *b_byd_part_warranty = nullptr;
    void b_byd_part_warrantyClick();
    // "Ford Sprint típus": the sale type of a Sprint article.
    QComboBox *cdb_sprint = nullptr;
    QLabel *l_sprint = nullptr;
    void SetupSprint();
    // "Szállítói Rendelés tipus" (where the installation has a default supplier order type):
    // the type a part is ordered under, its add charge and "Eladás emelt áron".
    // "Megjegyzes :": the memo of the line's buyer order.
    QLineEdit *e_border_memo = nullptr;
    QComboBox *cdb_sup_order_type = nullptr;
    QLabel *l_sup_order_type = nullptr, *l_add_charge = nullptr;
    TZCustomNumEdit *ne_add_charge = nullptr;
    QCheckBox *chk_sellprice_1 = nullptr;
    bool SupplierOrderTypeShown() const;
    void ShowSupplierOrderType();
    void cdb_sup_order_typeChange();
    // "!" beside the part edit: no part, no supplier's part and no invoice part number.
    QLabel *l_part_mark = nullptr;
    void UpdatePartMark();
    int PartId() const { return m_partId; }
    bool TakesOverBuyerOrder() const { return m_takeover; }
    void b_new_workerClick();
    void b_mod_workerClick();
    void b_del_workerClick();
    void b_worker_okClick();
    void done(int result) override;
    // Whether a quantity of 0 is refused (a labour code may allow it).
    bool QuantityRequired() const;
    // The checks before saving; true when they pass.
    bool verify_item();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The field the window opens on, and the first field of the kind after the kind.
    void showEvent(QShowEvent *event) override;
    QWidget *FieldOnShow() const;
    QWidget *FirstFieldOfKind() const;
    // The drop-down windows of the kind and the labour category lists.
    QWidget *m_kindPopup = nullptr, *m_categoryPopup = nullptr;

private:
    // The pricing of the part lookup: its price kind and the customer it prices for.
    int PartPriceKind() const;
    int PricingCustomer() const;
    void FillPartContext(TItemFormContext &ctx, TZComboEdit *edit);
    bool m_ewanetStarted = false;
    QString m_invPartNumber;
    // The warranty category kept from what was typed.
    QString m_garCategory;
    void SetupSupplierSide();
    // received + free stock − issued may not go below zero; the required fields follow
    // the quantities. False when the stock does not cover the issue.
    bool CheckSupplierQuantities();
    // After a supplier-side quantity was left: the item's quantity, net value and check.
    void SupplierQuantitiesLeft();
    // Another unit for a part: quantity and price converted, the list price scaled alike.
    void cdb_unitChange();
    // Selects the unit without the conversion (the item's own unit).
    void SelectUnit(int unitId);
    int m_unitId = 0;
    // The KSH, VAT code and discount a part lookup gives the item.
    void TakePartCodes(const TItemFormContext &ctx);
    // The supplier the part is received from.
    int m_receiveSupplierId = 0;
    bool m_supplierSide = false, m_supplierSideReadOnly = false;
    void SetupKind(bool userPick);
    void RefreshWorkers();
    // A booking code's KSH, VAT, cost cover and (for fees and hire cars) description.
    void BookChanged();
    // The booking codes of the item's kind, read again, with the given one selected.
    void LoadBookList(int bookId, bool reload = false);
    // Insert on the booking code: the register's chooser.
    void cdb_bookInsert();
    void MemoChanged();
    void RefreshInvoices();
    void InvoiceBrowse();
    void InvoiceEntry(bool newRow);
    // The labour category's KSH, VAT and price (and the customer's discount).
    void CategoryChanged(bool byUser);
    void SkillChosen();
    void LoadCategories();
    void LoadSkills();
    void ChooseCategoryOrSkill(QComboBox *box);
    // The skill as the item opens: the request's, else skill 1 unless the installation
    // sets skills by hand (a new item then starts without one).
    void PresetSkill();
    // A hire car outside the rental module: the day unit and, when none is chosen, the
    // installation's booking code; a new item takes its booking code's text as description.
    void SetupHireCar();
    // Skills are chosen by hand: a labour code does not set one, content fixed by the
    // caller leaves it open, and labour needs one.
    static bool SkillManual();
    // The skill chosen, -1 for none.
    int SkillId() const;
    // The labour's price from the category row: hour price, warranty or self cost, discount.
    void CategoryPrice(const QVariantMap &row, int category, bool byUser);
    void WorkerBrowse();
    void WorkerEntry(bool newRow);
    // The item's quantity with the divided time following it on the server.
    void WriteDividedQuantity();
    void UserChanged();
    // The VAT code chosen without its change handler, its rate shown beside it.
    void SelectTax(int taxId);
    void ShowTaxRate();
    void RecomputeNet();
    bool Save();
    // The item as a line of the caller's draft invoice.
    bool WriteDraftItem();
    int Decimals() const;

    TWorkItemEditRequest &m_request;
    bool m_horizontal = false;
    bool m_switch = false;
    bool m_setup = true;
    // A scanned code is being looked up (the lookup may take it as a part's unique barcode).
    bool m_barcodeEntry = false;
    bool m_dataReadOnly = false;
    double m_priceAtOpen = 0, m_discountAtOpen = 0, m_priceAtEnter = 0, m_listPrice = 0;
    double m_quantityBeforeChange = 0, m_openQuantity = 0;
    int m_partId = 0, m_discountId = 0;
    int m_labourId = 0;
    std::unique_ptr<TZRpcClientDBQuery> q_worker_inv, q_ext;
    std::unique_ptr<TDataSource> m_extSource;
    double m_extDivided = 0, m_extLimit = 0;
    int m_extRow = 0, m_subcontractorId = 0;
    // The chosen invoice and what of it is not given to work items yet.
    int m_invoiceId = 0;
    double m_invoiceRemaining = 0;
    bool m_newInvoiceRow = false, m_invoicesMode = false;
    std::unique_ptr<TDataSource> m_workerSource;
    std::unique_ptr<TZRpcClientDBQuery> q_prodtime;
    std::unique_ptr<TDataSource> m_prodtimeSource;
    bool m_prodtimePages = false;
    double m_divided = 0, m_workerLimit = 0, m_rowTime = 0;
    int m_currentWorker = 0, m_previousWorker = 0;
    bool m_newWorkerRow = false, m_workersMode = false;
    QList<QVariantMap> m_categories, m_bookRows, m_skills;
    bool m_memoHalfWarned = false;
    // The part and the counter buyer order the item takes over.
    int m_supplierId = 0, m_partGroupId = 0, m_priceListDiscountId = 0, m_taxId = 0;
    bool m_stockPart = false, m_takeover = false;
    // The part is on the price list of the supplier order type.
    bool m_onPriceList = false;
    // The labour code whose price took the order's labour add charge (without a category).
    QString m_addChargedLabourCode;
    int m_buyerOrderId = 0, m_buyerOrderHeadId = 0, m_buyerOrderState = 0, m_otherOrders = 0;
    double m_oldDeposit = 0, m_depositToTake = 0;
    QString m_partNumber, m_partTextAtOpen;
    // The answer of the takeover, kept so that a second OK does not convert the order again.
    bool m_orderConverted = false;
    QString m_labourCode, m_labourCode1;
    bool m_labourPriceFromCode = false, m_labourPriceFixed = false, m_labourTimeModifiable = false;
};

// The importer's warranty answer for a part of a BYD, shown only ("BYD alkatrészgarancia").
class Tbyd_part_warranty_datas_frm : public TZForm
{
    Q_OBJECT
public:
    Tbyd_part_warranty_datas_frm(const QString &vin, const QDate &firstInstall, const QString &part, double km,
                                 const QVariantMap &answer, QWidget *owner = nullptr);
    QLineEdit *e_vin = nullptr, *e_first_install = nullptr, *e_part = nullptr, *e_km = nullptr;
    QLineEdit *e_car_age = nullptr, *e_part_age = nullptr, *e_car_km = nullptr, *e_car_period = nullptr;
    QLineEdit *e_part_km = nullptr, *e_part_period = nullptr, *e_result = nullptr;
    QLabel *l_part_age = nullptr;
    TZButton *b_cancel = nullptr;
};

// Opens the work item editor; true on OK with the item in request.itemId.
bool EditJobWorkItem(TWorkItemEditRequest &request);
