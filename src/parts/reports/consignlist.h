#pragma once
// The consignment settlement vouchers ("Consignation shipment"): listed by buyer, number,
// date, assignment and site; the settlements of a period generated on the server for the
// own site; a settlement printed for each chosen voucher ("Bizományosi elszámolás").

#include "controls/zform.h"

#include <QList>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

namespace qiro::report {
class TZBandReport;
}

namespace qiro::parts {
struct TConsignListFilter;
}

// One line of a printed settlement.
struct TConsignReportLine
{
    QString number, name, unit;
    double quantity = 0, price = 0, value = 0;
};

class Tconsign_list_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tconsign_list_frm(QWidget *owner = nullptr);
    ~Tconsign_list_frm() override;

    TZComboEdit *ce_cus = nullptr;
    QLineEdit *e_fromnum = nullptr, *e_tonum = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QCheckBox *chk_assigned = nullptr, *chk_notassigned = nullptr;
    QLabel *l_site = nullptr;
    QComboBox *dbc_site = nullptr;
    QPushButton *b_dates = nullptr, *b_search = nullptr, *b_generate = nullptr, *b_print = nullptr,
                *b_selectall = nullptr, *b_close = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *q_list() const { return m_query.get(); }
    int CustomerId() const { return m_cusId; }

    // The previous calendar month by the server's date.
    void SetPreviousMonth();
    bool b_searchClick();
    void b_generateClick();
    void b_printClick();
    void chooseCustomer();
    // The report of the voucher on which the list stands.
    void PrintConsignmentSettlement();
    static std::unique_ptr<qiro::report::TZBandReport> BuildReport(const QStringList &seller,
                                                                   const QStringList &buyer, const QString &period,
                                                                   const QList<TConsignReportLine> &lines);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void filterChanged();
    void updateGenerate();
    // False after "Bad prefix!".
    bool filter(qiro::parts::TConsignListFilter &f) const;

    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    int m_cusId = 0;
    bool m_loading = false;
    bool m_choosing = false;
};

void ShowConsignmentList(QWidget *owner = nullptr);
