#pragma once
// Two one-value dialogs: an amount asked under a caption (the copy count of voucher
// prints, the registration tax), and the colour picked from the new-vehicle option
// catalogue.

#include "controls/zform.h"

#include <memory>

class QDoubleSpinBox;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tget_regado_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tget_regado_frm(QWidget *owner = nullptr);
    QDoubleSpinBox *ceValue = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;
};

// The edited value when the dialog closed with "Ok", else 0.
double AskRegistrationTax(const QString &caption, int decimals, double startValue);

class TfrmNCarBidChooseColor : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmNCarBidChooseColor(QWidget *owner = nullptr);
    ~TfrmNCarBidChooseColor() override;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvColors = nullptr;
    TZButton *btnChoose = nullptr, *btnExit = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qColors;
    std::unique_ptr<TDataSource> dsColors;
    // The current row's colour (empty without a row).
    QString CurrentColor() const;

protected:
    void showEvent(QShowEvent *event) override;
};

// True with the chosen colour when "Kiválaszt" closed the dialog; else the colour stays.
bool ChooseNcarColor(QString &colour);
