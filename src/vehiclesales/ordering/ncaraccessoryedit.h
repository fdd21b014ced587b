#pragma once
// "Új járművek tartozék szerkesztő": one accessory of a new-vehicle deal, taken from the
// accessory price list or typed freely, with how it goes onto the invoices, its KSH number,
// VAT code and net, gross and VAT amounts in the deal's sale currency. An accessory rolled
// into the final invoice (type "1") always carries the deal's KSH number and VAT code.

#include "controls/zform.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
struct TNcarAccessoryEdit;

class TfrmNcarFCJEdit : public TZForm
{
    Q_OBJECT
public:
    TfrmNcarFCJEdit(TNcarAccessoryEdit &request, QWidget *owner = nullptr);

    QLabel *lAccessories = nullptr, *lKSH = nullptr, *lSellTax = nullptr, *lCurrency = nullptr;
    TZComboEdit *cmbeAccessories = nullptr, *cmbeKSH = nullptr, *cmbeSellTax = nullptr;
    QLineEdit *ebFcjCode = nullptr;
    QGroupBox *rgrpAccessoriesType = nullptr;
    QButtonGroup *accessoryTypes = nullptr;
    TZCurrencyEdit *ceSellPriceNE = nullptr, *ceSellPriceBR = nullptr, *ceSellPriceTax = nullptr,
                   *cueSellCurrencyRate = nullptr;
    QComboBox *dblcmbSellCurrency = nullptr;
    QRadioButton *rbtnSellCurrencyRateDaily = nullptr, *rbtnSellCurrencyRateFix = nullptr;
    QCheckBox *cb_ncar_job = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;

    // "1", "2" or "3" by the chosen radio; selecting another code is a program error.
    QString GetAccessoryType() const;
    void SetAccessoryType(const QString &code);
    void SetCurrencyFormats();
    void calculatePrices(QObject *changed);
    void rgrpAccessoriesTypeClick();
    void cmbeAccessoriesButtonClick();
    void cmbeKSHButtonClick();
    void cmbeSellTaxButtonClick();
    void btnOkClick();
    // Writes the accessory; false after a refusal shown.
    bool write();
    int CurrencyId() const;
    double TaxRate() const { return m_rate; }

private:
    void fill();
    void setDefaultKsh();
    void setDefaultTax();

    TNcarAccessoryEdit &m_request;
    bool m_filling = false;
    double m_rate = 0;
    int m_defaultKshId = 0, m_defaultTaxId = 0;
    QString m_defaultKshName, m_defaultTaxName;
    double m_defaultTaxRate = 0;
    bool m_daily = true;
};

// The sales services' slot: true when the accessory was confirmed and written.
bool EditNcarAccessory(TNcarAccessoryEdit &request);
void RegisterNcarAccessoryEditor();
