#pragma once
// The maintenance windows of the checklist definitions, on the register pattern of the
// master data: the checklists ("Checklisták") with their edit dialog, the default
// checklist and the denial reasons of a checklist (or of none, from the menu).

#include "masterdata/register/masterregister.h"

namespace qiro::frontoffice {

const qiro::masterdata::TRegisterDef &ChecklistsRegister();
const qiro::masterdata::TRegisterDef &ChecklistDenialReasonsRegister();

} // namespace qiro::frontoffice

class TChecklist_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit TChecklist_frm(QWidget *owner = nullptr);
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
// The denial reasons of a checklist (0: of none).
void ShowChecklistDenialReasons(int checklistId);
