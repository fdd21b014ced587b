#pragma once
// "Marketing akció kimutatás": which new-vehicle orders used which marketing action,
// printed by action category with the discount the customer got and the one expected
// from the supplier, narrowed by action, category, media source, the vehicle's catalogue
// data, the action's start and end dates and the orders' customer statuses.

#include "controls/zform.h"
#include "vehiclesales/core/ncaractionstatsql.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class TZCheckListBox;
class TZComboEdit;
class TZDateEdit;
namespace qiro::report {
class TZBandReport;
}

class Tncar_list_action_statistic_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tncar_list_action_statistic_frm(QWidget *owner = nullptr);
    ~Tncar_list_action_statistic_frm() override;

    TZComboEdit *ceActionCategory, *ceAction, *ceActionSource, *ceNcarBrand, *ceNcarModel, *ceNcarModelYear,
        *ceNcarType, *ceNcarDesign, *ceNcarMotorType;
    QCheckBox *cbMotorTypePart;
    TZDateEdit *deBeginFrom, *deBeginTo, *deEndFrom, *deEndTo;
    QPushButton *btnBeginInterval, *btnEndInterval, *btnList, *btnClose;
    TZCheckListBox *cmbCustomerStatus;
    QLabel *lbBegin, *lbEnd;

    // The criteria as the edits and the check list hold them.
    qiro::vhcactionstat::TActionStatCriteria Criteria() const;
    void LookupClick(TZComboEdit *edit);
    void btnListClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_beginPreset = -1, m_endPreset = -1;
};

// Builds the report of the criteria (false after the right's refusal or the "no data"
// message); the caller prints it.
bool BuildActionStatisticReport(const Tncar_list_action_statistic_frm &window, qiro::report::TZBandReport &report);

void ShowMarketingActionStatistic();
