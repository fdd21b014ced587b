#pragma once
// The car register of the trip log ("Autók karbantartása"): the cars of the employees,
// their data sheets, their trips, and the lists panel ("Formális listák") with the fuel
// settlement of a car and the payable costs by project.

#include "fleet/projects/petrolcommon.h"

#include <QDate>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QKeyEvent;
class QToolButton;
class QWidget;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

class TDMTrafic;
struct TTripLogReport;
class TGG_Projects;
class TProjects;

class TFCarList : public TPetrolForm
{
    Q_OBJECT
public:
    explicit TFCarList(QWidget *owner = nullptr);
    ~TFCarList() override;

    void RefreshList();
    int CurrentCarId() const;
    void GoToCar(int carId);
    void NewClick();
    void EditClick();
    void DeleteClick();
    void TripsClick();

    // The lists panel.
    void ToggleListsPanel();
    void ListTypeChanged();
    void VoucherChosen();
    void DateLeft(QDateEdit *left);
    void ProjectsButtonClick();
    void ViewClick();
    bool PrepareFuelSettlement();
    bool PrepareProjectCostList();

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QLineEdit *se_name = nullptr, *se_plate = nullptr;
    QCheckBox *chk_deleted = nullptr;
    QPushButton *b_new = nullptr, *b_edit = nullptr, *b_delete = nullptr, *b_trips = nullptr,
                *b_lists = nullptr, *b_listsdummy = nullptr, *b_close = nullptr;
    QWidget *pnl_lists = nullptr;
    QDateEdit *de_from = nullptr, *de_to = nullptr;
    QComboBox *cb_listtype = nullptr, *cb_voucher = nullptr;
    QLineEdit *e_projects = nullptr;
    QToolButton *b_projects = nullptr;
    QPushButton *b_view = nullptr, *b_listsclose = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qCars;

    // The chosen projects: the leaf names shown, the leaf ids quoted.
    std::unique_ptr<TProjects> Projects;
    std::unique_ptr<TGG_Projects> ProjectsGate;
    QString ProjectNames, ProjectIdsQuoted;

    // The print of a prepared list (the print chooser); tests look at the bands instead.
    static std::function<void(QWidget *owner, const TTripLogReport &report)> &ReportPrinter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool HandleListKey(QKeyEvent *key);
    std::unique_ptr<TDMTrafic> m_dm;
    std::unique_ptr<TDataSource> m_source;
};

} // namespace qiro::fleet
