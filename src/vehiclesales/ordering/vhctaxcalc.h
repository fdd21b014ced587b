#pragma once
// The registration tax and the property duty calculators: each collects and checks a
// vehicle's data, asks the server's vehicle interface once and shows the whole-number
// amount it answers. "Rendben" closes only a dialog that has a calculated amount.

#include "controls/zform.h"

#include <QVariant>

class QComboBox;
class QCheckBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZEdit;
struct TVhcTaxCalc;

// What the two calculators share: the vehicle category, the result, the calculation and
// closing with "Rendben".
class TVhcTaxCalcForm : public TZForm
{
    Q_OBJECT
public:
    explicit TVhcTaxCalcForm(QWidget *owner, const QString &name, const QString &caption);

    QLabel *lbVEHICLE_CATEGORY = nullptr;
    QRadioButton *rbtnVEHICLE_CATEGORY_PASSENGER_VEHICLE = nullptr, *rbtnVEHICLE_CATEGORY_TRUCKS = nullptr,
                 *rbtnVEHICLE_CATEGORY_MOTORCYCLE = nullptr, *rbtnVEHICLE_CATEGORY_OTHER = nullptr;
    TZButton *btnCalculate = nullptr, *btnOk = nullptr, *btnCancel = nullptr;

    // 0 passenger car, 1 lorry, 2 motorcycle, 3 other; -1 when none is checked.
    int CategoryCode() const;
    void SetCategoryCode(int code);
    // A calculated dialog shows its result.
    bool Calculated() const;
    double Result() const;
    void btnCalculateClick();
    void btnOkClick();

protected:
    // The form's own inputs go into this grid (label in column 0).
    QGridLayout *Inputs() const { return m_inputs; }
    // The result row, shown after a calculation.
    void SetResultControls(QLabel *label, TZCurrencyEdit *edit);
    void SetResult(double value);
    // Shows "%s kötelező!" with the label's caption and focuses the control; false.
    bool Refuse(QLabel *label, QWidget *focus);
    virtual bool CheckInputs() = 0;
    virtual QVariant BuildRequest() const = 0;
    virtual QString Method() const = 0;
    virtual QString FailureText() const = 0;
    int ServerCategoryCode() const;

private:
    QGridLayout *m_inputs = nullptr;
    QLabel *m_resultLabel = nullptr;
    TZCurrencyEdit *m_result = nullptr;
};

class Tvhc_calc_reg_tax_amount_frm : public TVhcTaxCalcForm
{
    Q_OBJECT
public:
    explicit Tvhc_calc_reg_tax_amount_frm(QWidget *owner = nullptr);

    QLabel *lbFUEL = nullptr, *lbENGINE_CYLINDER_CAPACITY = nullptr, *lbEXHAUST_EMISSION_STANDARD = nullptr,
           *lbENVIRONMENT_RATE = nullptr, *lbREG_TAX_AMOUNT = nullptr;
    TZComboEdit *cmbeFUEL = nullptr;
    TZCurrencyEdit *cueENGINE_CYLINDER_CAPACITY = nullptr, *cueREG_TAX_AMOUNT = nullptr;
    QComboBox *cmbEXHAUST_EMISSION_STANDARD = nullptr;
    TZEdit *ebENVIRONMENT_RATE = nullptr;

    int FuelId() const;
    void SetFuel(const QString &name, int id);
    void cmbeFUELButtonClick();
    void ebENVIRONMENT_RATEChange();
    // All inputs given: the dialog calculates as it opens.
    bool InputsComplete() const;

protected:
    bool CheckInputs() override;
    QVariant BuildRequest() const override;
    QString Method() const override;
    QString FailureText() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class Tvhc_calc_property_tax_amount_frm : public TVhcTaxCalcForm
{
    Q_OBJECT
public:
    explicit Tvhc_calc_property_tax_amount_frm(QWidget *owner = nullptr);

    QLabel *lbPRODUCT_DATE = nullptr, *lbENGINE_POWER_KW = nullptr, *lbPROPERTY_TAX_AMOUNT = nullptr;
    TZDateEdit *dePRODUCT_DATE = nullptr;
    QCheckBox *cb_product_date_only_year = nullptr;
    TZCurrencyEdit *cueENGINE_POWER_KW = nullptr, *cuePROPERTY_TAX_AMOUNT = nullptr;

    // An empty text is this year; a year alone ticks the year-only box.
    void SetProductDate(const QString &text);
    bool InputsComplete() const;

protected:
    bool CheckInputs() override;
    QVariant BuildRequest() const override;
    QString Method() const override;
    QString FailureText() const override;
};

// True when the user closed a calculated dialog with "Rendben"; only then are the request's
// values (category, vehicle data, amount) those of the dialog.
bool ShowVhcRegTaxAmountCalc(TVhcTaxCalc &request);
bool ShowVhcPropertyTaxCalc(TVhcTaxCalc &request);
