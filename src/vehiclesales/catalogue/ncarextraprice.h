#pragma once
// "Ár megadás": the prices of one option assigned to a catalogue type, list and purchase net
// and gross and the margins, in the type's currencies with the type's VAT codes; one of list
// price, margin and purchase price is derived from the other two. OK writes the assignment into
// the type's working copy; a refused write keeps the dialog open with its values.

#include "controls/zform.h"
#include "vehiclesales/core/ncarpricecalc.h"

#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TZCurrencyEdit;

// The values handed to the dialog (and back with the prices set).
struct TNcarOptionPriceRecord
{
    double purchaseGross = 0, purchaseNet = 0;
    bool purchaseDaily = true;
    double purchaseRate = 0;
    int purchaseCurrencyId = 0;
    QString purchaseTaxName;
    double purchaseTaxRate = 0;
    int purchaseTaxId = 0;
    double listGross = 0, listNet = 0;
    bool sellDaily = true;
    double sellRate = 0;
    int sellCurrencyId = 0;
    QString sellTaxName;
    double sellTaxRate = 0;
    int sellTaxId = 0;
    double marginAbove = 0, marginBelow = 0;
    QString marginHandling = QStringLiteral("N");
    QString vistaName, doeCode, eocCode, code, name;
    int itemId = 0, optionId = 0;
};

// The kinds of an assignment the dialog writes.
enum : int
{
    kNcarPriceColour = 1,
    kNcarPriceExtra = 3,
    kNcarPricePackage = 4,
    kNcarPriceUpholstery = 5,
    kNcarPriceEdit = 12
};

class TfrmNcarExtraPrice : public TZForm
{
    Q_OBJECT
public:
    TfrmNcarExtraPrice(QWidget *owner, int headId, int kind, const TNcarOptionPriceRecord &record);

    QLineEdit *eName, *eSellTax, *eSellCurrency, *eSellRate, *ePurcTax, *ePurcCurrency, *ePurcRate, *eCode, *eEoc,
        *eDoe, *eVista;
    QRadioButton *rbCalcList, *rbCalcMargin, *rbCalcPurchase;
    TZCurrencyEdit *ceListNet, *ceListGross, *ceMarginBelow, *ceMarginAbove, *cePurcNet, *cePurcGross;
    QPushButton *btnOk, *btnCancel;

    // The kind's letter of the assignment: colour, extra, package, upholstery, else blank.
    static QString KindLetter(int kind);
    void SetFieldStates();
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void changed(qiro::vhc::TNcarPriceField field);
    void show();
    int m_headId, m_kind;
    TNcarOptionPriceRecord m_record;
    qiro::vhc::TNcarOrderPrices m_prices;
    bool m_loading = false;
};

// The dialog for the option; true when it wrote the assignment. A type without its selling or
// purchase VAT code gets no dialog.
bool EditNcarOptionPrice(QWidget *owner, int headId, int kind, TNcarOptionPriceRecord &record);
