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
    // The vehicle links, each set only once chosen through its chooser.
    QString newCarOrderNo;  // a new vehicle's own order number
    QString usedCarOrderNo; // a used vehicle's own order number
    QString plate;          // the chosen vehicle's registration number
    QString ncarType;       // part of the equipment (type) text, any letter case
    QString ncarDesign;     // part of the design text, any letter case
    // The marketing action, and the numbers of the repair order and the buyer order, each
    // set only once chosen.
    int actionId = 0;
    QString workformNo;
    QString buyOrderNo;
    QDateTime regFrom, regTo, modFrom, modTo, endFrom, endTo;
    bool notAdmin = false, notCustomer = false, notCustype = false, notMandator = false, notStatus = false,
         notType = false, notSubject = false, notPriority = false, notTaskFile = false, notBrand = false,
         notModel = false, notTypedModel = false, notLinkFile = false, notNewCar = false, notUsedCar = false,
         notCar = false, notNcarType = false, notNcarDesign = false, notAction = false, notWorkform = false,
         notBuyOrder = false;
};

using TCalendarParams = QList<QPair<QString, QVariant>>;

// The statement and its parameters; the rows come in start order.
QString BuildCalendarTaskQuery(const TCalendarTaskSearch &search, TCalendarParams &params);

// The dossier page's search: every set criterion narrows the list (none is negated).
struct TTaskDossierSearch
{
    int languageId = 1;
    QString subject;      // part of the subject, accents folded
    int customerId = 0;
    QList<int> custypes;  // the customer's live types
    int brandId = 0;
    QStringList models;   // any of them in the dossier's models
    QString typedModel;   // part of the typed model, as typed
    QString linkFile;     // part of the linked file's path, any letter case
    QList<int> statuses;
    // Each set only once chosen.
    int actionId = 0;
    QString ncarType;      // part of the equipment text, any letter case
    QString ncarDesign;    // part of the design text, any letter case
    QString newCarOrderNo; // a new vehicle's own order number
};

// The dossiers with their names, customer and the number of their open tasks
// (LINK_TASKFILE_NO); a dossier without a valid recorder is never listed.
QString BuildTaskDossierQuery(const TTaskDossierSearch &search, TCalendarParams &params);
// The custom data rows of a dossier (parameters pguid, pdeleted "y" for deleted rows
// too, langid, pdateformat, pyes, pno), in their order.
QString TaskDossierUserDataQuery();
