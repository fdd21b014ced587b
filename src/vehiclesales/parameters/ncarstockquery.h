#pragma once
// "Új jármű Showroom lekérdezés" and "Új jármű finanszírozás lekérdezés": the new
// vehicles that tie up money, the showroom's (factory status SHOWROOM) against the
// showroom limit, or those bought on a financing type and not yet cleared against that
// type's credit limit; with their net purchase prices, the total and what remains of the
// limit (red when overdrawn). A row opens its deal card.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

namespace qiro::vhcparams {

// What remains of a limit: the amount and its whole percentage (0 for a limit of 0).
struct TLimitRemainder
{
    double remaining = 0;
    int percent = 0;
};
TLimitRemainder LimitRemainder(double limit, double total);

} // namespace qiro::vhcparams

class TfrmNcarStockQuery : public TZForm
{
    Q_OBJECT
public:
    // financing: the financing query, else the showroom's.
    TfrmNcarStockQuery(QWidget *owner, bool financing);
    ~TfrmNcarStockQuery() override;

    const bool Financing;
    double Limit = 0, Total = 0;
    QString Subtitle;

    QComboBox *dblcmbBrand, *dblcmbSite;
    QLabel *lbBrand, *lbSite, *lbFinanceType, *lbLimit, *lbTotal, *lbRemaining, *lbPercent;
    TZComboEdit *ceFinanceType;
    QPushButton *btnSearch, *btnDetails, *btnPrint, *btnExport, *btnClose;
    TZcxGrid *grid;
    TZcxGridDBTableView *tv;

    void btnSearchClick();
    void btnDetailsClick();
    void FinanceTypeButtonClick();
    void ClearResult();

private:
    void showTotals();
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    bool m_loading = false;
};

class Tncar_showroom_frm : public TfrmNcarStockQuery
{
    Q_OBJECT
public:
    explicit Tncar_showroom_frm(QWidget *owner = nullptr) : TfrmNcarStockQuery(owner, false) {}
};

class Tncar_finance_frm : public TfrmNcarStockQuery
{
    Q_OBJECT
public:
    explicit Tncar_finance_frm(QWidget *owner = nullptr) : TfrmNcarStockQuery(owner, true) {}
};

void ShowShowroomQuery();
void ShowNcarFinanceQuery();
