#pragma once
// The bulk workplace change of a service type's planner: every slot of one workplace
// within a time interval goes to another workplace and worker. Its captions are the
// installation's fixed texts.

#include "controls/zform.h"

#include <QVariant>

class QComboBox;
class QTimeEdit;
class TZButton;
class TZDateEdit;

class TZCFM_schedule_change_terminal_frm : public TZForm
{
    Q_OBJECT
public:
    // The workplaces of the service type; the workers of the worker group (all of them
    // for a null group).
    TZCFM_schedule_change_terminal_frm(int serviceTypeId, const QVariant &workerGroupId, QWidget *owner = nullptr);

    void btn_OkClick();
    void btn_set_dateClick();

    QComboBox *cbx_from_terminal = nullptr, *cbx_to_terminal = nullptr, *cbx_to_worker = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QTimeEdit *te_from = nullptr, *te_to = nullptr;
    TZButton *btn_set_date = nullptr, *btn_Ok = nullptr, *btn_Cancel = nullptr;

private:
    int m_serviceTypeId = 0;
    int m_datePreset = 0;
};

// The dialog over the service type's workplaces and its worker group's workers (null:
// every worker); it stays open for further changes until it is cancelled.
void ShowZCFMChangeTerminals(int serviceTypeId, const QVariant &workerGroupId, QWidget *owner = nullptr);
