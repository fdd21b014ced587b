#pragma once
// The repair orders for productive-time standardisation ("Munkalapok  normázáshoz"):
// finds the repair orders whose labour standard times are to be divided among the
// mechanics who worked on them, and opens the division window for the one chosen.

#include "controls/zform.h"

#include <memory>

class QLabel;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;

class Tworkform_search_for_prodtime_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tworkform_search_for_prodtime_frm(QWidget *owner = nullptr);
    ~Tworkform_search_for_prodtime_frm() override;

    QLineEdit *Edit5 = nullptr, *Edit7 = nullptr, *Edit6 = nullptr, *Edit1 = nullptr, *ZEdit4 = nullptr,
              *ZEdit9 = nullptr;
    TZComboEdit *ComboEdit1 = nullptr, *ComboEdit2 = nullptr;
    TZDBLookupComboBox *dbc_repair_type = nullptr, *e_job_pay_type = nullptr;
    TZDateEdit *DateEdit6 = nullptr, *DateEdit7 = nullptr;
    TZDBCheckComboBox *dbc_brands = nullptr;
    QLabel *l_brand = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QCheckBox *ZCheckBox1 = nullptr;
    TZButton *btn_search = nullptr, *BitBtn6 = nullptr, *b_close = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;

    TZRpcClientDBQuery *q_wkf() const { return m_query.get(); }
    void refresh();
    void BitBtn6Click();
    // Whether opening found the right "workform_edit".
    bool Allowed() const { return m_allowed; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filterChanged();
    void rowChanged();
    void chooseCustomer(TZComboEdit *edit, int &id);

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    int m_payerId = 0, m_ownerId = 0;
    bool m_allowed = true, m_shownOnce = false, m_loading = false;
};
