#pragma once
// "Marketing akciók": the marketing actions of one category with their validity, the
// vehicles they apply to (a VIN, or make, model, equipment, design, model year and
// motor type, each empty for any) and the customer's and the supplier's discount, each
// an amount or a rate. From the menu, or as the chooser that gives the chosen action's
// four discount values back to the deal card, the task calendar and the statistics.

#include "masterdata/register/masterregister.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
struct TMarketingActionChoice;

class Taction_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Taction_frm(QWidget *owner = nullptr);

    TZComboEdit *ce_action_category = nullptr;
    QCheckBox *cbx_expired_too = nullptr;

    int CategoryId() const;
    // Presets the category (its name and id) before the window is shown.
    void SetCategory(int categoryId, const QString &name);
    void ce_action_categoryButtonClick();

protected:
    void showEvent(QShowEvent *e) override;
};

class Taction_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Taction_insupd_frm(QWidget *owner = nullptr);

    QLineEdit *e_category = nullptr;
    TZDateEdit *de_begin = nullptr;
    TZDateEdit *de_end = nullptr;
    QTabWidget *pc_pages = nullptr;
    QLineEdit *e_vin = nullptr;
    // The scope look-ups: make, model, equipment, design, model year, motor type.
    TZComboEdit *ce_brand = nullptr;
    TZComboEdit *ce_model = nullptr;
    TZComboEdit *ce_type = nullptr;
    TZComboEdit *ce_design = nullptr;
    TZComboEdit *ce_model_year = nullptr;
    TZComboEdit *ce_motortype = nullptr;
    // The customer's (0) and the supplier's (1) discount.
    QRadioButton *rb_rate[2] = {};
    QRadioButton *rb_amount[2] = {};
    TZCurrencyEdit *ne_rate[2] = {};
    TZCurrencyEdit *ne_amount[2] = {};
    TZButton *btn_OKNEW = nullptr;

    // The id of the last action "Rendben és új" wrote (0: none).
    int LastWrittenId() const { return m_lastWritten; }
    void btn_OKNEWClick();
    void LookupClick(TZComboEdit *edit);
    // Fills the dialog's own controls from the row's values (the setup of the register).
    void TakeValues();
    // The parameters of the write that the register's fields do not carry.
    void AddParams(QList<QPair<QString, QVariant>> &params) const;
    // The discount page's edit follows its checked button.
    void UpdateDiscountEdits(int side);

protected:
    void done(int result) override;

private:
    int m_lastWritten = 0;
};

const qiro::masterdata::TRegisterDef &MarketingActionRegister();

// The menu's register: browse, new and modify allowed.
void ShowMarketingActions();
// The chooser: without the view or edit right (both reported) or after "Kilép" the given
// id comes back with the description and discounts unchanged.
int ChooseMarketingAction(TMarketingActionChoice &request);
// The action's dialog in view mode with every field of its row; false when it is not found.
bool ViewMarketingAction(int actionId, QWidget *owner);
