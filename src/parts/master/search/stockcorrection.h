#pragma once
// The stock and locator correction of one part in one store ("Készlet és lokátor
// korrekció"). The window writes nothing itself: the server prepares a temporary voucher
// of the correction, which opens for writing — a quantity change in the mixed moves
// voucher, a locator-only change in the site move voucher.

#include "controls/zform.h"
#include "parts/common/partsservices.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TZCustomNumEdit;

class Tstock_correction_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tstock_correction_frm(const TStockCorrectionRequest &request, QWidget *owner = nullptr);
    ~Tstock_correction_frm() override;

    QLineEdit *Ecode = nullptr, *Ename = nullptr, *e_old_location = nullptr, *e_new_location = nullptr;
    QComboBox *dbc_stock = nullptr;
    TZCustomNumEdit *ce_old_store = nullptr, *ce_new_store = nullptr;
    QLabel *l_unit_old = nullptr, *l_unit_new = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    void b_okClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void stockChanged();
    void takeRow(int stockId);
    void setSoftStates();
    void setOld(double quantity, const QString &location);

    TStockCorrectionRequest m_request;
    int m_openedStockId = 0;
    double m_oldQuantity = 0;
    QString m_oldLocation;
    bool m_loading = true;
};

// True when the correction voucher was written.
bool OpenStockCorrection(const TStockCorrectionRequest &request);
