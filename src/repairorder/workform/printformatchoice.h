#pragma once
// The print format of a repair order: the customer, service or reclamation copy, or one
// of the repair-order print formats of the installation.

#include "controls/zform.h"

#include <memory>

class QRadioButton;
class QLabel;
class TDataSource;
class TZButton;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;

class Tchoose_wkf_format_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tchoose_wkf_format_frm(bool customerCopy, QWidget *owner = nullptr);
    ~Tchoose_wkf_format_frm() override;

    QRadioButton *rb_customer = nullptr, *rb_service = nullptr, *rb_reclamation = nullptr;
    QWidget *p_format = nullptr;
    QLabel *l_format = nullptr;
    TZDBLookupComboBox *invoice_dbcb_voucher_format = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;
    TZRpcClientDBQuery *q_biz_formatum = nullptr;

    // 0 cancelled, 1 customer copy, 2 service copy, 3 reclamation copy, else the format's id.
    int Result() const { return m_result; }
    void FormatChanged();
    void btn_OkClick();

private:
    std::unique_ptr<TZRpcClientDBQuery> m_formats;
    std::unique_ptr<TDataSource> m_source;
    int m_result = 0;
};

int ChooseWorkformPrintFormat(bool customerCopy);
