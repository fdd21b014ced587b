#pragma once
// The minimum and maximum stock of a part at the own site ("Minimum, maximum store
// values"): the minimum, the service minimum and the maximum with their values at the
// part's store price, and the change history of the site's row. The order proposal
// works from these limits.

#include "controls/zform.h"

#include <memory>

class QWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZLabel;
class TZPageControl;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tstore_minmax_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tstore_minmax_frm(QWidget *owner = nullptr);
    ~Tstore_minmax_frm() override;

    TZPageControl *PageControl1 = nullptr;
    QWidget *ts_data = nullptr, *ts_history = nullptr, *p_values = nullptr;
    TZComboEdit *ComboEdit1 = nullptr;
    TZCurrencyEdit *ce_min = nullptr, *ce_servicemin = nullptr, *ce_max = nullptr, *ce_nin_store_value = nullptr,
                   *ce_maxstore_value = nullptr;
    TZLabel *l_min_value = nullptr, *l_max_value = nullptr;
    TZButton *b_save = nullptr, *b_cancel = nullptr;
    TZcxGridDBTableView *dbg_history = nullptr;

    int partId = 0;
    bool editable = true;
    double storePrice = 0;
    bool saved = false;

    // Reads the site's row of the part (or zeros without a part or a row).
    void refresh();
    // The dialog's Ok: checks the limits and writes them; false when refused.
    bool write_minmax();
    double SavedMaximum() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void data_to_panel();
    void partButtonClick();
    void openHistory();

    std::unique_ptr<TZRpcClientDBQuery> q_minmax, q_history;
    std::unique_ptr<TDataSource> m_historySource;
    double m_lastMin = 0, m_lastMax = 0;
    int m_historyPartId = -1;
    bool m_hasRow = false;
};

// Shows the limits dialog for a part (0: the user picks one in the dialog). Without
// the right "store_min_max" it says so and returns false. True when the limits were
// saved; maximum is then the saved maximum.
bool EditStoreMinMax(QWidget *owner, int partId, bool editable, double storePrice, double &maximum);
