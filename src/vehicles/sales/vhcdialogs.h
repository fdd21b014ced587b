#pragma once
// The small dialogs of vehicle sales that other windows open directly: the currency and
// exchange rate of a deal price (daily or fixed, optionally for a fixed-rate date), one
// official fee of a vehicle invoice, and the invoice footer memo.

#include "controls/zform.h"

#include <QDateTime>
#include <QString>

class QGroupBox;
class QLabel;
class QRadioButton;
class TZMemo;
class TZButton;
class TZCurrencyEdit;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;
class TDataSource;

class TfrmVhcCurrency : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcCurrency(QWidget *owner = nullptr);

    QLabel *lbCurrency = nullptr, *lbCurrencyRate = nullptr, *lbCurrencyText = nullptr,
           *lbFixedRateDate = nullptr;
    TZDBLookupComboBox *dblcmbCurrency = nullptr;
    TZCurrencyEdit *cueCurrencyRate = nullptr;
    QGroupBox *grpbCurrencyRate = nullptr;
    QRadioButton *rbtnCurrencyRateDaily = nullptr, *rbtnCurrencyRateFix = nullptr;
    TZDateEdit *deFixedRateDate = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;
    bool loading = false;

    // The date the rates are read for: the fixed-rate date when set, else the server's today.
    QDate RateDate();
    void UpdateEnabling();
    void UpdateCurrencyText();
    int CurrencyId() const;

    void dblcmbCurrencyKeyValueChanged();
    void rbtnCurrencyRateDailyClick();
    void deFixedRateDateChange();
    void btnOkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // 1 for no currency or the local one, else the daily rate on the rate date.
    double DailyRate();
};

class Tgk_hat_dij_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tgk_hat_dij_frm(QWidget *owner = nullptr);
    ~Tgk_hat_dij_frm() override;

    TZDBLookupComboBox *jogcim_choi = nullptr;
    TZCurrencyEdit *ne_brutto = nullptr;
    QLabel *ZLabel5 = nullptr;
    TZButton *bOk = nullptr, *b_cancel = nullptr;
    TZRpcClientDBQuery *q_jogcim = nullptr;

    void jogcim_choiClick();
    void bOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDataSource *m_source = nullptr;
};

class Tsell_footer_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsell_footer_frm(QWidget *owner = nullptr);

    QWidget *panel_data = nullptr;
    TZMemo *mData = nullptr;
    TZButton *btn_memo_strings = nullptr, *btnOk = nullptr, *btnCancel = nullptr;
    bool editable = true;

    void btn_memo_stringsClick();

protected:
    void showEvent(QShowEvent *event) override;
};

bool EditVhcCurrencyRate(int &currencyId, double &rate, bool &daily);
// True on "Rendben" with the currency, the rate, whether it is the daily one and the
// fixed-rate date; false leaves them unchanged.
bool EditVhcCurrencyRateDated(int &currencyId, double &rate, bool &daily, QDateTime &fixedRateDate,
                              bool showDate);
// True when confirmed with a booking code: its id, the gross value and the code's name.
bool EditVhcOfficialCharge(int &bookId, double &value, QString &title, const QString &currencyLabel);
