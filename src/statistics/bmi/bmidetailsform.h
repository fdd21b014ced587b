#pragma once
// The documents behind the parts and service statistics: per list of a report's rows
// the ticked rows' invoices, vouchers, incoming invoices and bank items for the report's
// interval, brand and site, and the documents carrying a shared parts margin; a row
// opens its document and a list prints or exports.

#include "controls/zform.h"
#include "statistics/core/bmidetailslists.h"

#include <memory>
#include <vector>

class QListWidget;
class QTabWidget;
class TBmiReportFilterForm;
class TDataSet;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class TBmiDetailsForm : public TZForm
{
    Q_OBJECT
public:
    TBmiDetailsForm(TBmiReportFilterForm *report, int titleId, const char *title);
    ~TBmiDetailsForm() override;

    TZButton *btn_view = nullptr, *btn_print = nullptr, *btn_close = nullptr;

    int ListCount() const { return int(m_lists.size()); }
    // Null on a margin list.
    QListWidget *CheckList(int list) const;
    TZButton *SearchButton(int list) const;
    TZcxGridDBTableView *Grid(int list) const;
    TZRpcClientDBQuery *Query(int list) const;
    // The list in front.
    virtual int ActiveList() const = 0;
    // The print subtitle of a list (none for a margin list).
    QString Subtitle(int list) const;
    // The department's cost centre as fetched for the cost list (0 before, or without one).
    int CostCentre(int list) const;

    void SearchClick(int list);
    void btn_viewClick();
    void btn_printClick();

protected:
    // A list on its sheet: "FIELD|text id|caption|s" columns, "s" summed with the amount
    // format, "n" summed as it comes; "home" gives the amounts the home currency's decimals.
    // A click in the check list closes its list; so does a changed tick where "tickCloses".
    int addList(QWidget *sheet, const qiro::statistics::TBmiDetailsList &def, const char *columns, bool home,
                bool tickCloses);
    void addButtons(bool viewFirst);
    // A sheet came to the front: a margin list is fetched at its first visit.
    void listShown(int list);
    virtual QString printTitle() const = 0;
    virtual void openRow(int list, const TDataSet &row) = 0;

    TBmiReportFilterForm *m_report;

private:
    struct TList;
    void itemsChanged(int list);
    void afterFetch(int list);
    QVariantList params(int list) const;
    std::vector<std::unique_ptr<TList>> m_lists;
};

// "Alkatrész értékesítés - részletek".
class Tbmi_sales_details_frm : public TBmiDetailsForm
{
    Q_OBJECT
public:
    explicit Tbmi_sales_details_frm(TBmiReportFilterForm *report);
    QTabWidget *pgc = nullptr;
    int ActiveList() const override;

protected:
    QString printTitle() const override;
    void openRow(int list, const TDataSet &row) override;
};

// "Szerviz statisztika - részletek": the mechanic workshop's lists 0..2, the body shop's 3..5.
class Tbmi_service_details_frm : public TBmiDetailsForm
{
    Q_OBJECT
public:
    explicit Tbmi_service_details_frm(TBmiReportFilterForm *report);
    QTabWidget *pgc_main = nullptr;
    QTabWidget *pgc_workshop[2] = {nullptr, nullptr};
    int ActiveList() const override;

protected:
    QString printTitle() const override;
    void openRow(int list, const TDataSet &row) override;
};
