#pragma once
// "Szerződéses engedmények": the standing discounts one customer type or one customer gets
// by contract, all in discount group 1: a uniform discount, part discounts by margin
// group, margin range, part group or statistical code, labour discounts by labour
// category, and fixed part and labour prices.

#include "controls/zform.h"
#include "parts/master/discounts/discountrecord.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

// The key kinds of a grid row, and the value kinds of its cells.
// What the contract discounts read of the record they save: its id (0 when there was
// none), its version, and the name the user knows it by.
struct TReadDiscount
{
    bool known = false;
    int id = 0, version = 0;
    QString name;
};

enum TContractKey { ckMargin = 1, ckArtgroup = 2, ckStatcode = 3, ckLabour = 4, ckMarginRange = 5 };
enum TContractValue { cvCounter = 1, cvService = 2, cvLabour = 3 };

// The grouping modes of the part page give the keys: 1 margin, 2 part group, 3 statistical
// code, 4 margin range.
TContractKey ContractKeyOfMode(int mode);

class TfrmContractDiscount : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmContractDiscount(int customerId = 0, QWidget *owner = nullptr);
    ~TfrmContractDiscount() override;

    QRadioButton *rbCustype = nullptr, *rbCustomer = nullptr;
    QComboBox *dbcmbCustype = nullptr, *dbcmbArtGrouppingMode = nullptr, *dbcmbStatcodeType = nullptr;
    // The price the uniform price shifts start from.
    QComboBox *dbcmb_multiplayer = nullptr;
    TZComboEdit *ceCustomer = nullptr;
    TZButton *b_attachments = nullptr, *bLinkCustypeCustomer = nullptr, *ZSpb_cusevents = nullptr;
    QPlainTextEdit *mCustomer = nullptr;
    QTabWidget *pctrlDiscountMatrix = nullptr;
    QWidget *tsGlobal = nullptr, *tsArticle = nullptr, *tsLabourPrice = nullptr, *ts_fixart = nullptr,
            *ts_fixhours = nullptr;
    QDoubleSpinBox *ceSellDiscount = nullptr, *ce_own_margin = nullptr, *ce_sell_multiplayer = nullptr,
                   *ceServicePartDiscount = nullptr, *ceServiceWorkDiscount = nullptr, *ceServiceFCJDiscount = nullptr,
                   *ce_service_own_margin = nullptr, *ce_service_multiplayer = nullptr, *ce_rent_discount = nullptr;
    QCheckBox *chk_own_margin_flag = nullptr, *chk_service_own_margin_flag = nullptr, *chk_counter_service = nullptr;
    QTableWidget *strgDiscountArticle = nullptr, *strgDiscountLabourPrice = nullptr;
    TZcxGridDBTableView *tv_fixart = nullptr, *tv_fixhours = nullptr;
    TZButton *bGlobalModify = nullptr, *bGlobalOK = nullptr, *bGlobalCancel = nullptr, *bArticleModify = nullptr,
             *bArticleOK = nullptr, *bArticleCancel = nullptr, *bLabourPriceModify = nullptr,
             *bLabourPriceOK = nullptr, *bLabourPriceCancel = nullptr, *B_fixart_new = nullptr,
             *B_fixart_mod = nullptr, *b_fixart_del = nullptr, *B_fixhours_new = nullptr,
             *B_fixhours_mod = nullptr, *btn_fixhours_del = nullptr;

    int CustypeId() const;
    int CustomerId() const { return m_customerId; }
    bool EditMode() const { return m_edit; }
    TZRpcClientDBQuery *q_fixart() const { return m_fixart.get(); }
    TZRpcClientDBQuery *q_fixhours() const { return m_fixhours.get(); }

    void SelectStartPage();
    void SetBeneficiaryCustomer(int customerId);
    void bGlobalModifyClick();
    void bGlobalOKClick();
    void bArticleOKClick();
    void bLabourPriceOKClick();
    void cancelEdit();
    // Asks the cell's value (0 to 100) and marks it changed.
    void EditCell(QTableWidget *grid, int row, int column);
    void FixedPriceClick(bool part, bool modify);
    void FixedPriceDelete(bool part);
    // The only writer of the window: the beneficiary's record of the key (changed when it
    // exists, else new), in group 1. With what was read of it, a record changed, made or
    // removed since is refused with a message that names it, and nothing is written.
    bool WriteDiscountData(TDiscountValues values, const TReadDiscount &read = {});

private:
    void buildGlobalPage();
    void buildGridPage(QWidget *page, QTableWidget *&grid, TZButton *&modify, TZButton *&ok, TZButton *&cancel,
                       const char *prefix);
    void buildFixedPage(QWidget *page, TZcxGridDBTableView *&view, TZRpcClientDBQuery *query, TDataSource *source,
                        bool part, TZButton *&add, TZButton *&modify, TZButton *&remove);
    bool beneficiaryChosen() const;
    void clearAll();
    // The part discount of a side with its own margin ticked is 0, its own margin otherwise.
    void applyOwnMarginRule(bool service);
    void loadGlobal();
    void loadArticleGrid();
    void loadLabourGrid();
    void loadFixed();
    void setEdit(bool on);
    void pageChanged(int index);
    // An open edit of `page` answered before the user leaves it (saved, dropped or kept);
    // true when the way on is free.
    bool answerOpenEdit(QWidget *page);
    void cancelEditOf(QWidget *page);
    bool eventFilter(QObject *watched, QEvent *event) override;
    TDiscountValues emptyValues() const;
    void deleteDiscount(int discountId);
    // The chosen beneficiary's live records; the one of the same key, or an empty one.
    QList<TDiscountValues> beneficiaryRecords() const;
    TDiscountValues findRecord(const TDiscountValues &key) const;
    // A grid row's discount key, and what its value cell read of the row's record.
    static void setGridKey(TDiscountValues &v, TContractKey key, int id);
    void markRead(const QList<QTableWidgetItem *> &cells, const TDiscountValues &key,
                  const QList<TDiscountValues> &records) const;
    static TReadDiscount readOf(const QTableWidgetItem *cell, const QString &name);

    std::unique_ptr<TZRpcClientDBQuery> m_fixart, m_fixhours;
    std::unique_ptr<TDataSource> m_fixartSource, m_fixhoursSource;
    int m_customerId = 0, m_globalId = 0, m_globalVersion = 0;
    // The fixed prices last opened for change, which their lists come back to.
    int m_fixartId = 0, m_fixhoursId = 0;
    QWidget *m_page = nullptr;
    bool m_refusePress = false;
    bool m_edit = false, m_loading = false, m_importerOwnMargin = false;
};

// The menu's window; not with discounts by site.
void ShowContractDiscounts(QWidget *owner = nullptr);
void ShowContractDiscountsForCustomer(int customerId, QWidget *owner = nullptr);
