#pragma once
// The parts move window of a repair-order item: one part put onto a job of a repair
// order, a part line changed, or a part taken back. It shows where the part can be
// taken from (own stocks, customer-owned stock, other sites, partner stock lists),
// the prices and discounts of the repair order's payer and the supplier-order fields
// of parts to be ordered; on OK it checks the line and writes the job item or the
// line of the temporary issue voucher.

#include "controls/zform.h"
#include "shell/partselection.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

// What the opener hands over and gets back. "var" members are read and written back
// on OK, "out" members are written on OK.
struct TPartsMoveItemArgs
{
    bool continueFlag = false; // var: OK given with the keypad plus (the next line follows)
    int moveHeadId = 0;        // temporary issue voucher of the line, 0 = none
    int itemNo = 0;
    int sourceLineId = 0; // the voucher line's original id; the unit is then fixed
    int jobId = 0;
    int buyerOrderIdIn = 0; // the buyer order the line comes from
    int articleId = 0, artGroupId = 0, unitId = 0;
    int sourceStoreType = 0, sourceId = 0; // 1 own stock (stock id), 6 customer-owned stock (customer id)
    int targetType = 0, targetId = 0;      // the worker of the issue for new lines
    int payerId = 0, guaranteeCustomerId = 0;
    int workStatus = 0;
    int taxId = 0, kshId = 0, discountId = 0, pmDiscountId = 0;
    int paymentType = 0;
    double price = 0, quantity = 0, freeStock = 0, listPrice = 0, grossPrice = 0, storePrice = 0, discount = 0,
           referenceSupplierPrice = 0;
    QDateTime itemDate;
    QString articleNumber, articleName, memo, fromLocator, serialNumber, unitName, carGuid, discountName;
    bool partLocked = false, noDiscount = false, rapidInput = false;
    int tempItemId = 0;       // var
    int workItemId = 0;       // var: the job cannot be changed when set
    int buyerOrderHeadId = 0; // var
    int buyerOrderId = 0;     // out
    // Rapid input: part number and quantity rows; `rapidRow` is the row of a changed line.
    QList<QPair<QString, double>> *rapidList = nullptr;
    int rapidRow = -1;
    bool newLine = false;
    int supplierOrderType = 0; // var
    int supplierId = 0;        // var
    bool raisedPriceSale = false, reservePreset = false, stockArticle = false;
    int vhcAgeCategoryId = 0;
    bool warnZeroPrice = false, prohibitZeroPrice = false;
    int insurerId = 0;
    bool sprintArticle = false;
    int sprintSaleTypeId = 0;
    bool twoDecimalQuantity = false;
    double completedQuantity = 0, addCharge = 0;
    bool inPriceList = false;
    QString invoicePartNumber, fallbackName;

    // The opener's job list (JOB_ID, DESCRIPTION, WKSTAT_ID) and its repair order.
    QList<QVariantMap> jobs;
    int wkfId = 0;
};

class Tworkmove_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tworkmove_item_frm(TPartsMoveItemArgs &args, QWidget *owner = nullptr);
    ~Tworkmove_item_frm() override;

    TZComboEdit *ce_part = nullptr;
    QLineEdit *ne_itemno = nullptr, *e_memo = nullptr, *ce_disc = nullptr;
    TZComboEdit *ce_supplier = nullptr, *ce_inv_partnumber = nullptr, *e_inv_partname = nullptr;
    TZCustomNumEdit *ne_q = nullptr, *ne_price = nullptr, *ne_disc = nullptr, *ne_freesum = nullptr,
                    *ne_bprice = nullptr, *ne_listprice = nullptr, *ne_taxrate = nullptr, *ne_maxdisc = nullptr,
                    *ne_add_charge = nullptr;
    QComboBox *cdb_job = nullptr, *dbc_order_type = nullptr, *dbc_sprint_sale_type = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QCheckBox *chk_reserve = nullptr, *chk_sellprice_1 = nullptr, *chk_by_name = nullptr;
    QLabel *l_order_type = nullptr, *l_supplier = nullptr, *l_disc = nullptr, *l_discname = nullptr,
           *l_add_charge = nullptr, *l_sprint = nullptr;
    QWidget *p_inv_partnumber = nullptr;
    TZButton *b_exchange = nullptr, *b_discinfo = nullptr, *b_ok = nullptr, *b_cancel = nullptr;

    TZRpcClientDBQuery *q_store() const { return m_store.get(); }

    // The steps of the window, as the user's actions run them.
    void ce_partButtonClick();
    void ce_partExit();
    void b_okClick();
    void b_exchangeClick();
    // The invoice part number chosen in the parts area's list, from the typed number and name.
    void ChooseInvoicePartNumber();
    // The main window's part-information key: the part lookup while no part is chosen,
    // else the part information of the chosen part's number.
    void PartInfoShortcut();
    QString Description() const { return m_description; }
    void chk_reserveClick();
    void dbc_order_typeChange();
    void StoreRefresh();
    // A code read by the scanner.
    void HandleScan(const QString &code);
    // The current stock row's store type, stock, customer and quantity.
    int RowStoreType() const;
    double RowQuantity() const;
    QString RowLocator() const;

    int ArticleId() const { return m_artId; }
    int SourceStoreType() const { return m_sourceStoreType; }
    int SourceId() const { return m_sourceId; }
    double MergedQuantity() const { return m_mergedQuantity; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool KeypadPlus(QKeyEvent *event);
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void Open();
    void LoadArticleData();
    void ShowGrossOfNet();
    void PartLookup(bool exchange = false);
    void AfterLookup(bool articleChanged);
    // The article's invoice part number as the server keeps it, when none is chosen yet.
    void LoadInvoicePartNumber();
    void BarcodeCompletion();
    void VerifyBorder();
    void ShowDiscountState();
    void SetManualDiscount(bool manual);
    void SetSprintVisibility();
    void StoreScrolled();
    void UnitChanged();
    void PriceChanged();
    void PriceExit();
    void DiscountChanged();
    bool Verify();
    bool IssueChecks();
    bool WriteJobItem(bool insert, double mergedQuantity, const QString &memo, int status);
    bool WriteVoucherLine();
    bool ConvertBuyerOrder();
    bool ReserveOrOrder(bool &accepted);
    int ChosenJobId() const;
    int ChosenJobStatus() const;
    void FocusIfEditable(QWidget *w);
    bool Editable(QWidget *w) const;

    TPartsMoveItemArgs &m_args;
    std::unique_ptr<TZRpcClientDBQuery> m_store;
    std::unique_ptr<TDataSource> m_storeSource;
    TItemFormContext m_ctx;
    QWidget *m_hiddenPartEdit = nullptr;

    int m_artId = 0, m_artIdAtOpening = 0, m_supplierPartId = 0, m_artGroupId = 0, m_unitId = 0;
    int m_sourceStoreType = 0, m_sourceId = 0, m_priceCustomerId = 0;
    int m_taxId = 0, m_kshId = 0, m_discountId = 0, m_discountIdAtOpening = 0, m_pmDiscountId = 0;
    int m_buyerOrderId = 0, m_buyerOrderHeadId = 0, m_buyerOrderState = 0, m_otherOrders = 0;
    int m_workItemId = 0, m_tempItemId = 0;
    double m_quantityAtOpening = 0, m_priceAtOpening = 0, m_discountAtOpening = 0;
    double m_storePrice = 0, m_referenceSupplierPrice = 0, m_oldDeposit = 0, m_depositToTake = 0;
    double m_mergedQuantity = 0;
    QDateTime m_itemDate;
    QString m_description;
    bool m_stockArticle = false, m_convertBuyerOrder = false, m_sprintArticle = false, m_partnerLists = false;
    bool m_updating = false, m_barcodeEntry = false, m_inPriceList = false;
    int m_lastUnitId = 0;
    QString m_newDepositInv, m_stDepositInv, m_new1DepositInv;
};

// Opens the window modally over the active window; true when the user confirmed and
// the line was written.
bool EditPartsMoveItem(TPartsMoveItemArgs &args, QWidget *owner = nullptr);

// The part line of a new move onto a job of a repair order, as the parts issue window
// opens it: the repair order's payer, guarantee customer and jobs read from the server.
// False when the repair order or the job is not found. vhcAgeCategoryId: the age band of
// the order's vehicle the part is priced by (0: none).
// supplierId: the supplier customer a new line starts with (0: none).
bool NewRepairOrderPartsMove(int wkfId, int jobId, int moveHeadId, int stockId, int workerId,
                             const QString &partNumber, QWidget *owner = nullptr, int vhcAgeCategoryId = 0,
                             int supplierId = 0);
