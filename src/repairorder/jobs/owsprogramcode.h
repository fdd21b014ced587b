#pragma once
// The register of Ford's OWS warranty program codes ("OWS program kódok"): each code
// belongs to a claim type (a code without one to every type); the claim job editors
// choose from it for the job's claim type.

#include "masterdata/register/masterregister.h"

class QComboBox;

class Tford_ows_guar_program_code_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tford_ows_guar_program_code_frm(QWidget *owner = nullptr);
    // The claim-type filter above the list; its empty item stands for every type.
    QComboBox *dbc_claim_type = nullptr;
    // The claim type chosen in the filter (empty: every type).
    QString ClaimType() const;
    void SetClaimType(const QString &code);
};

class Tford_ows_guar_program_code_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tford_ows_guar_program_code_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::repairorder {
const qiro::masterdata::TRegisterDef &OwsProgramCodeRegister();
} // namespace qiro::repairorder

// The register as chooser for a claim type: true when a code was chosen; programCode
// (in: the code to start at) and description receive the chosen row's.
bool ChooseOwsProgramCode(const QString &claimType, QString &programCode, QString &description);
// The edit dialog: true when written; newId receives the id (the new one after an insert).
bool EditOwsProgramCode(int id, int langId, int mode, int &newId, const QString &code, const QString &description);
// The main menu's register (every claim type).
void OpenOwsProgramCodes();
