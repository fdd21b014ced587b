#pragma once
// The modifying vouchers: posted stock vouchers that correct an earlier one (certified,
// their memo beginning with the corrected voucher's number), searched by number and
// date ranges, movement types and print state, viewed and printed through the movement
// voucher viewer.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZDBCheckComboBox;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

// The result statement; its line "--morewherestr" takes the search's conditions.
QStringList ModifyingVouchersSql();

class Tvmod_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvmod_search_frm(QWidget *owner = nullptr);
    ~Tvmod_search_frm() override;

    TZDBCheckComboBox *dbc_movetype = nullptr;
    QLineEdit *e_from_number = nullptr, *e_to_number = nullptr, *e_corrected = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QPushButton *b_interval = nullptr, *b_search = nullptr, *b_cancel = nullptr, *b_view = nullptr,
                *b_print = nullptr;
    QCheckBox *chk_not_printed = nullptr, *chk_all = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;

    TZRpcClientDBQuery *q_result() const { return m_result.get(); }

    void FormShow();
    bool b_searchClick();
    void filterChanged();
    void b_viewClick();
    void b_printClick();

private:
    int currentVoucherId() const;

    std::unique_ptr<TZRpcClientDBQuery> m_result, m_types;
    std::unique_ptr<TDataSource> m_resultSource, m_typesSource;
    QStringList m_sql;
    int m_whereLine = -1;
    bool m_loading = false;
};

// From the viewer: the modifying vouchers of one voucher.
void ShowModifyingVouchers(const QString &correctedVoucher, QWidget *owner = nullptr);
