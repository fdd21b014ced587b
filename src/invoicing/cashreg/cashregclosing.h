#pragma once
// The fiscal cash register's closing window ("FM zárás"): the cash and card takings
// since the last closing as the server counts them, the daily closing (Z report) sent to
// the register and recorded on the server, and the intraday report (X report).

#include "controls/zform.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class TZDateEdit;

class Tfm40_close_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfm40_close_frm(QWidget *owner = nullptr);

    QLineEdit *ce_cash = nullptr, *ce_card = nullptr, *ce_total = nullptr;
    QPushButton *btn_close_day = nullptr, *btn_close_particular = nullptr, *btn_close = nullptr,
                *btn_interval_close = nullptr;
    TZDateEdit *de_reprint_date = nullptr;
    QLineEdit *e_reprint_date = nullptr;
    QRadioButton *rbtn_by_date = nullptr, *rbtn_by_number = nullptr, *rbtn_groupby = nullptr, *rbtn_details = nullptr;
    QLineEdit *e_from_date = nullptr, *e_to_date = nullptr, *e_from_number = nullptr, *e_to_number = nullptr;

    // Reads the sums (or records a closing with doClose); the closing document's guid of
    // a device of type 7 in guid.
    void CloseSum(bool doClose, QString *guid = nullptr);
    void btn_close_dayClick();
    void btn_close_particularClick();
    void btn_interval_closeClick();
    void de_reprint_dateExit();

private:
    void closeDay();
};

void ShowCashRegisterClosing(QWidget *owner = nullptr);
// The menu's entry: with the cash right and the site's register desk.
void OpenCashRegisterClosing(QWidget *owner = nullptr);
void RegisterCashRegisterClosing();
