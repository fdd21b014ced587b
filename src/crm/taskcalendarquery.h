#pragma once
// The statement of the task calendar's list: the task record with its names (status,
// type, recorder, mandator, administrator, customer, dossier, predecessor), narrowed
// to one task, to the states of a task (the history), or by the search. Every value
// is a bound parameter; ids reach the text only through parameters too.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct TCalendarTaskSearch
{
    int languageId = 1;
    // One task alone (the caller's), whatever else is set.
    int taskId = 0;
    // The history: every state of the task whose orig_task_id is given, deleted ones
    // too; with withPredecessorOf > 0 also the states of that task's chain.
    int historyOrigTaskId = 0;
    int withPredecessorOf = 0;
    // The search (live rows only).
    QList<int> administrators;
    QList<int> statuses;
    QList<int> taskTypes;
    int customerId = 0;
    QString customerName; // part of the name, any letter case
    QString subject;      // part of the subject, any letter case
    QDateTime startFrom;  // the planned start from ...
    QDateTime startTo;    // ... up to (inclusive)
    // The rest of the search panel; each "not" negates its own condition only.
    QList<int> custypes;   // the customer's live types
    int mandatorId = 0;    // who gave the task
    QList<int> priorities;
    QString taskFile;      // part of the dossier's subject
    int brandId = 0;
    QStringList models;    // any of them in the task's models
    QString typedModel;    // part of the typed model
    QString linkFile;      // part of the linked file's path
    QDateTime regFrom, regTo, modFrom, modTo, endFrom, endTo;
    bool notAdmin = false, notCustomer = false, notCustype = false, notMandator = false, notStatus = false,
         notType = false, notSubject = false, notPriority = false, notTaskFile = false, notBrand = false,
         notModel = false, notTypedModel = false, notLinkFile = false;
};

using TCalendarParams = QList<QPair<QString, QVariant>>;

// The statement and its parameters; the rows come in start order.
QString BuildCalendarTaskQuery(const TCalendarTaskSearch &search, TCalendarParams &params);
