#pragma once
// The quick repair taken at the parts counter: the vehicle (by plate), the payer, a
// one-line job with its estimated price and the foreman (the user who takes it), kept on
// the server bound to a counter voucher's temporary head, on which the counter then sells
// the parts.

#include "controls/zform.h"

#include <QString>
#include <QVariant>

#include <functional>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;

class Tquick_work_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tquick_work_frm(QWidget *owner = nullptr);

    TZComboEdit *eb_lic_plate_num = nullptr;
    QLineEdit *eb_vin = nullptr, *ce_cartype_desc = nullptr, *TBrand = nullptr, *TType = nullptr, *TModel = nullptr,
              *TDesign = nullptr;
    QDateEdit *de_carvalid = nullptr;
    TZCustomNumEdit *ce_kmno = nullptr;
    TZComboEdit *ce_payer = nullptr;
    QPlainTextEdit *m_payer = nullptr;
    QLineEdit *e_job = nullptr;
    TZCustomNumEdit *ce_estameted_price = nullptr;
    TZDBLookupComboBox *dbc_advice = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    int temp_head_id = 0, border_head_id = 0, car_id = 0, payer_id = 0;
    bool loading = false;

    void fill_car_and_customer(int vehicleId);
    void read_head(int tempHeadId);
    bool write_head();
    void b_okClick();
    void eb_lic_plate_numButtonClick();
    void ce_payerButtonClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run(const std::function<void()> &work);
    void setPayerLocked(bool locked);
    // The vehicle's data fields from a row's columns.
    void showVehicle(const std::function<QVariant(const char *)> &value);
};

// A new quick repair (tempHeadId 0) for the buyer order and vehicle given (0: none), or the
// quick repair of a counter voucher's head changed; true when closed with OK. A new one
// written opens the counter voucher on its temporary head.
bool OpenQuickWorkOrder(QWidget *owner, int tempHeadId, int buyerOrderHeadId, int vehicleId);
