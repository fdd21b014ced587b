#pragma once
// The cost centres ("Költséghely", `Tcostcover_frm`): code, name and remark per language,
// sector and site, the system code that fixes sector and site, the default mark that keeps
// a cost centre from being deleted or merged away; the edit dialog and the merge of two
// cost centres ("Összevezetés", `Tcost_concatenate_frm`).

#include "masterdata/register/masterregister.h"
#include "masterdata/register/mergedialog.h"

const qiro::masterdata::TRegisterDef &CostcoverRegister();

class Tcostcover_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tcostcover_frm(QWidget *owner = nullptr);
    TZButton *b_concatenate = nullptr;
    void b_concatenateClick();
};

class Tcost_concatenate_frm : public TMasterMergeDialog
{
    Q_OBJECT
public:
    explicit Tcost_concatenate_frm(QWidget *owner = nullptr);
};

// The register as chooser: the confirmed row's id (its description in `description`), or
// the id given when cancelled (the description left alone).
int ChooseCostcover(int id, bool allowNew, bool allowModify, QString &description);
// Merges another cost centre into the one that remains; true when merged.
bool MergeCostcovers(int remainingId, const QString &code, const QString &description);

void RegisterCostcovers();
