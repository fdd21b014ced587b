#pragma once
// The ordered discount items of one new-vehicle deal, docked into a host's panel: each item
// a step of the sale price calculation with its percent and amounts (a base modifier's in
// its own columns), its base and the items it is computed from. Items are added, changed,
// valued, deleted and moved; the deal's discount model can be changed. Before every change
// the host saves its pending edits; after one it reloads itself and the frame reloads.

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZRpcClientDBStoredProc;
struct TVhcDiscountItemEdit;

namespace qiro::vhc {
// The value column a row shows in bold, by its fixed field: the discount's percent, net or
// gross (0, 1, 2), or for the base modifiers (types 5 to 8) the modifier's (3, 4, 5).
int VhcDiscountBoldColumn(int typeId, const QString &fixValue);
} // namespace qiro::vhc

class TfrmVhcDiscountFrame : public QWidget
{
public:
    using TBeforeChange = std::function<void(bool)>;
    using TAfterChange = std::function<void(bool reloadHost, bool reloadFrame)>;

    static TfrmVhcDiscountFrame *CreateFrame(QWidget *owner, QWidget *parentPanel, TBeforeChange beforeChange,
                                             TAfterChange afterChange, bool newAllowed, bool editable,
                                             TZRpcClientDBSession *session = nullptr);
    ~TfrmVhcDiscountFrame() override;
    void LoadForDeal(const QString &basicDataId, int currencyDecimals, double listPriceBaseNe, double listPriceBaseBr,
                     bool newAllowed, bool editable);

    QWidget *p_vhc_discount = nullptr, *p_vhc_discount_buttons = nullptr;
    TZcxGrid *gridVhcDiscount = nullptr;
    // The items in calculation order; the footer counts them and sums their amounts.
    TZcxGridDBTableView *tvVhcDiscount = nullptr;
    TZButton *btnDiscountNew = nullptr, *btnDiscountEdit = nullptr, *btnDiscountDel = nullptr,
             *btnDiscountSetValue = nullptr, *btnDiscountModelChange = nullptr, *btnDiscountUp = nullptr,
             *btnDiscountDown = nullptr;
    // The items of the deal; its current row is the item last added or valued.
    std::unique_ptr<TZRpcClientDBQuery> qry_discount;
    std::unique_ptr<TDataSource> ds_discount;
    std::unique_ptr<TZRpcClientDBStoredProc> sp_discount_xchg, sp_discount_delete;

    void btnDiscountNewClick();
    void btnDiscountEditClick();
    void btnDiscountDelClick();
    void btnDiscountSetValueClick();
    void btnDiscountModelChangeClick();
    void btnDiscountUpClick();
    void btnDiscountDownClick();
    void ds_discountDataChange();

private:
    explicit TfrmVhcDiscountFrame(QWidget *owner);
    // Fills the item the current row holds (definition and values).
    void currentItem(TVhcDiscountItemEdit &item) const;
    void beforeChange();
    void finish();
    void formatColumns(int decimals);
    QVariantMap dealBaseData() const;

    TBeforeChange m_beforeChange;
    TAfterChange m_afterChange;
    bool m_newAllowed = false, m_editable = false, m_shown = false;
    QString m_deal;
    int m_decimals = 2;
    double m_baseNe = 0, m_baseBr = 0;
};
