#pragma once
// The parts and labour sales report for the importer: per invoice day, vehicle and
// service adviser (or counter-sale user) the invoiced parts net, labour net and hours of
// a period and a make, shown in a grid, printed, or exported to a spreadsheet or a
// tab-separated text file that then opens.

#include "controls/zform.h"
#include "parts/core/partssql.h"

#include <QDate>

#include <memory>

class QComboBox;
class QPushButton;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

namespace qiro::parts {

// brandId 0: every make.
TPartsSql ImporterSalesSql(const QDate &from, const QDate &to, int brandId);

} // namespace qiro::parts

class Tlist_sell_pellora_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlist_sell_pellora_frm(QWidget *owner = nullptr);
    ~Tlist_sell_pellora_frm() override;

    QComboBox *dbc_brand = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QPushButton *b_ok = nullptr, *b_print = nullptr, *b_xls = nullptr, *b_txt = nullptr, *b_close = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *qry_report() const { return m_query.get(); }

    void b_okClick();

private:
    void changed();

    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
};

void OpenImporterSalesReport(QWidget *owner = nullptr);
