#pragma once
// "BMI gépkocsi ágazat analitika": the vehicles and documents behind each line of the
// vehicle statistics. A line picked in one of the five trees is searched over the report's
// interval; a row opens its document and the list prints. The parts margin shared with the
// new-vehicle department fills its own page.

#include "controls/zform.h"
#include "statistics/core/vhcbmidetails.h"

#include <QDate>

#include <memory>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;
class TDataSource;
class TZButton;
class TZDBLookupComboBox;
class TZPageControl;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct TVhcBmiDetailsRequest;

class Tfrm_vhc_bmi_details : public TZForm
{
    Q_OBJECT
public:
    Tfrm_vhc_bmi_details(QWidget *owner, const QDate &from, const QDate &to);
    ~Tfrm_vhc_bmi_details() override;

    static constexpr int kTreeTabs = 5;
    static constexpr int kMarginTab = 5;

    TZPageControl *pgc_car = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    QCheckBox *chk_full_vegszla_netto = nullptr;
    QCheckBox *chk_detailed = nullptr;
    TZButton *btn_view = nullptr, *btn_print = nullptr, *btn_close = nullptr;

    QTreeWidget *Tree(int tab) const;
    TZButton *SearchButton(int tab) const;
    TZcxGridDBTableView *Grid(int tab) const;
    // The tree item of a node (index in the tree's node list).
    QTreeWidgetItem *NodeItem(int tab, int node) const;

    void SearchClick(int tab);
    void btn_viewClick();
    void btn_printClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct TTab;
    void buildTree(TTab &tab, const QHash<QString, QString> &modelNames);
    void nodeChanged(int tab);
    void updateButtons(int tab);
    void closeTab(int tab);
    void loadMargin();
    int currentNode(int tab) const;
    TZRpcClientDBQuery *shownQuery(int tab) const;

    QDate m_from, m_to;
    std::vector<std::unique_ptr<TTab>> m_tabs;
    bool m_marginLoaded = false;
};

// Opens the details of the brand over the interval modally; refused without the
// "selected_brand_custype" setting.
void ShowVhcBmiDetails(const TVhcBmiDetailsRequest &request);
void RegisterVhcBmiDetails();
