#pragma once
// Loading a checklist's definition from its workbook: the items with their jobs and
// memo templates, the denial reasons, the regular-service preselections and the master
// data are written to the server, then the workbook itself is stored under "evhc/" and
// its name saved for the checklist. A file name is imported once in the whole system;
// only one import runs at a time (the record lock CHECKLIST / 0).

#include "controls/zform.h"

class TZButton;
class TZFilenameEdit;
class TZOVChooser;
class TZOVLocalProvider;
class TZOVSpreadSheet;

namespace qiro::frontoffice {
class TChecklistWorkbookCells;
}

class Tfrm_checklist_xls_import : public TZForm
{
    Q_OBJECT
public:
    Tfrm_checklist_xls_import(int checklistId, QWidget *owner = nullptr);
    ~Tfrm_checklist_xls_import() override;

    TZFilenameEdit *e_filename = nullptr;
    TZButton *b_start = nullptr;
    TZButton *b_close = nullptr;
    TZOVChooser *ZOVChooser1 = nullptr;
    TZOVLocalProvider *Provider = nullptr;
    TZOVSpreadSheet *SpreadSheet = nullptr;

    int ChecklistId() const { return m_checklistId; }

    void b_startClick();
    // True when the import ran to its end.
    bool RunImport();
    bool CheckFileNameUnused();
    bool CheckSheets(qiro::frontoffice::TChecklistWorkbookCells &cells);
    bool ImportSheets(qiro::frontoffice::TChecklistWorkbookCells &cells);
    bool StoreDefinitionFile();

private:
    int m_checklistId = 0;
    QString m_workbookPath;
    QString m_definitionFileName;
};

// Under the import lock, the import window for the checklist, modally.
void ImportChecklistDefinition(int checklistId);
