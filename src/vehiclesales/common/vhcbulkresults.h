#pragma once
// The result list of a bulk vehicle operation: one row per task with its number, start,
// user, task and state; the state's tip holds the task's result text. Modal.

#include <QVariantList>

class QWidget;

// Each result a map of order_number, date, user_name, task_name, task_status, task_result.
void ShowVhcBulkResults(QWidget *owner, const QVariantList &results);
