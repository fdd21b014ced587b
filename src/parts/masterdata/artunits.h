#pragma once
// The quantity units ("Mennyiségi egység"): the list (always choosable), the dialog of a
// unit's name per language, and the merge that folds one unit into another.

#include "masterdata/register/masterregister.h"
#include "masterdata/register/mergedialog.h"

class Tart_unit_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tart_unit_frm(QWidget *owner = nullptr);
    TZButton *b_abridgement = nullptr;
    // The list picks the unit to merge away: the remaining unit is not offered.
    void SetMergeSource(int remainingUnitId);
    bool MergeSource() const { return m_mergeSource; }
    void b_abridgementClick();

private:
    bool m_mergeSource = false;
};

class Tart_unit_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tart_unit_insupd_frm(QWidget *owner = nullptr);
};

class Tart_unit_concatenate_frm : public TMasterMergeDialog
{
    Q_OBJECT
public:
    explicit Tart_unit_concatenate_frm(QWidget *owner = nullptr);
};

namespace qiro::parts {
const masterdata::TRegisterDef &ArtUnitRegister();
const masterdata::TMergeDef &ArtUnitMerge();
} // namespace qiro::parts

struct TArtUnitChoice
{
    int id = 0;
    QString name, memo;
};

// The unit list in choose mode. OK: the current unit with its name and memo; Cancel:
// the preset id (0 in merge-source mode, where the preset is the unit that remains).
TArtUnitChoice OpenArtUnitRegister(int presetId, bool newAllowed, bool modifyAllowed, bool mergeSource);
// The unit chooser of the other windows: the chosen unit, else the preset.
int ChooseArtUnit(int presetId, bool newAllowed, bool modifyAllowed);
// Folds another unit into the remaining one; true when the merge ran.
bool MergeArtUnits(int remainingId, const QString &name, const QString &memo);
// The units from the menu.
void ShowArtUnitRegister(QWidget *owner);
