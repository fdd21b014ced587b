#pragma once
// The maintenance windows of the checklist definitions, on the register pattern of the
// master data: the checklists ("Checklisták") with their edit dialog and the default
// checklist, the items of a checklist, its normal-service preselections, and the denial
// reasons of a checklist (or of none, from the menu).

#include "masterdata/register/masterregister.h"

namespace qiro::frontoffice {

const qiro::masterdata::TRegisterDef &ChecklistsRegister();
const qiro::masterdata::TRegisterDef &ChecklistItemsRegister();
const qiro::masterdata::TRegisterDef &ChecklistItemJobsRegister();
const qiro::masterdata::TRegisterDef &ChecklistItemMemosRegister();
const qiro::masterdata::TRegisterDef &ChecklistPreselectionsRegister();
const qiro::masterdata::TRegisterDef &ChecklistDenialReasonsRegister();

} // namespace qiro::frontoffice

class TChecklist_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit TChecklist_frm(QWidget *owner = nullptr);
};

class Tchecklist_item_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tchecklist_item_frm(int checklistId, QWidget *owner = nullptr);
};

class Tchecklist_item_job_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    Tchecklist_item_job_frm(int itemId, bool modifyAndDelete, QWidget *owner = nullptr);
};

class Tchecklist_item_memo_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    Tchecklist_item_memo_frm(int itemId, bool modifyAndDelete, QWidget *owner = nullptr);
};

class Tchecklist_fcj_preselect_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tchecklist_fcj_preselect_frm(int checklistId, QWidget *owner = nullptr);
};

class Tchecklist_denial_reason_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    // checklistId 0: the reasons of no checklist.
    explicit Tchecklist_denial_reason_frm(int checklistId, QWidget *owner = nullptr);
    int ChecklistId() const { return extra.value(QStringLiteral("checklist_id")).toInt(); }
};

// The menu's checklists: with the view or edit right, the list modally.
void ShowChecklists();
// Saves the stored definition workbook (a plain name under "evhc/") to a local file the
// user chooses.
void ExportChecklistDefinition(QWidget *owner, const QString &storedName);
// Writes the server's XML form of a checklist to a file the user chooses.
void ExportChecklistXml(QWidget *owner, int checklistId);
// The items of a checklist.
void ShowChecklistItems(int checklistId);
// The job taken from an item's possible jobs.
struct TChosenItemJob
{
    int id = 0; // 0: none
    QString description, fcjNode;
    double netto = 0, brutto = 0;
};
// The possible jobs of an item (New always, Modify and Delete when allowed). Browsing
// shows them and answers true. Choosing answers true with no job (chosen cleared) and
// with exactly one job (taken without a window); with several the window chooses, and
// Cancel answers false.
bool ShowChecklistItemJobs(int itemId, bool modifyAndDelete, bool browseOnly = true,
                           TChosenItemJob *chosen = nullptr);
// The memo templates of an item, under the same switch; true when a template was
// chosen (its text into text), never when browsing.
bool ChooseChecklistItemMemo(int itemId, bool modifyAndDelete, bool browseOnly, QString *text = nullptr);
// The normal-service preselections of a checklist.
void ShowChecklistPreselections(int checklistId);
// The denial reasons of a checklist (0: of none).
void ShowChecklistDenialReasons(int checklistId);
