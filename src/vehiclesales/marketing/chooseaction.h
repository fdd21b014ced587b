#pragma once
// "Kérem válasszon a listából": the marketing actions that apply to a deal's vehicle today
// (not deleted, not expired, within their dates, in scope by VIN, brand, model, type,
// design, motor type and model year), with the customer and the supplier discount of the
// current one.

#include "controls/zform.h"

#include <memory>

class QRadioButton;
class TDataSource;
class TZButton;
class TZCurrencyEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

// The vehicle an action must apply to: an id of 0 or an empty VIN matches every action.
struct TActionVehicle
{
    int brandId = 0, modelId = 0, typeId = 0, designId = 0, motorTypeId = 0, modelYearId = 0;
    QString vin;
};

class Tchoose_action_frm : public TZForm
{
    Q_OBJECT
public:
    Tchoose_action_frm(const TActionVehicle &vehicle, QWidget *owner = nullptr);
    ~Tchoose_action_frm() override;

    TZcxGrid *gridSearch = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    TZButton *b_choose = nullptr, *b_cancel = nullptr, *btnView = nullptr, *btnMaintain = nullptr;
    TZCurrencyEdit *eCusDiscount = nullptr, *eSupDiscount = nullptr;
    QRadioButton *rbCusRate = nullptr, *rbCusAmount = nullptr, *rbSupRate = nullptr, *rbSupAmount = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qAction;

    // The current row's values (0 and empty without a row).
    int ActionId = 0;
    QString Description;
    double CusDiscountPrice = 0, CusDiscountRate = 0, SupDiscountPrice = 0, SupDiscountRate = 0;

    // Opens the list on the action, or (id 0) on the first whose name begins with the text.
    void RefreshList(int actionId, const QString &description = QString());

private:
    void qActionAfterScroll();
    void btnMaintainClick();
    TActionVehicle m_vehicle;
    std::unique_ptr<TDataSource> m_source;
};

// The chosen action's id, its description and its four discount values (0 when empty);
// cancelled: the given id, the description as it was and the four values 0.
int ChooseApplicableAction(int actionId, const TActionVehicle &vehicle, QString &description,
                           double &cusDiscountPrice, double &cusDiscountRate, double &supDiscountPrice,
                           double &supDiscountRate);
