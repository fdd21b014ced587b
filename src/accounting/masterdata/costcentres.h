#pragma once
// The accounting register of cost centres ("Költséghelyek Karbantartása"): a tree of ids in
// groups of two characters, each with its name per language, short name, sector and note;
// deleting guarded by the children and the built-in mark, merging one cost centre into
// another, and the cost-centre picker of the accounting windows.

#include "masterdata/register/masterregister.h"

class QComboBox;
class QLineEdit;

namespace qiro::masterdata {
const TRegisterDef &CostCentresRegister();
}

class Tfrm_Koltseghely_Karb : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfrm_Koltseghely_Karb(QWidget *owner = nullptr);

    TZButton *b_osszevon = nullptr;
    // The master data come from the central company: nothing is changed here.
    bool locked = false;
};

class Tfrm_koltseghely_Karb_INSUPD : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tfrm_koltseghely_Karb_INSUPD(QWidget *owner = nullptr);
    // Leaving the id: its parent must exist (9001283).
    bool ebxAzonositoExit();
};

// The merge of one cost centre into the remaining one ("Összevezetés").
class Tkoltsh_concatenate_frm : public TZForm
{
    Q_OBJECT
public:
    Tkoltsh_concatenate_frm(const QString &remainingId, const QString &remainingName, QWidget *owner = nullptr);

    QLineEdit *ebxMegmarado = nullptr;
    QComboBox *lc_torlendo = nullptr;
    TZButton *b_osszevezet = nullptr, *b_megsem = nullptr;
    void b_osszevezetClick();

private:
    QString m_remaining;
};

// A cost-centre id as typed ("01-02-  -..."): upper case, without separators and blanks.
QString CostCentreIdOf(const QString &typed);
// A stored id shown in groups: "0102" -> "01-02".
QString CostCentreIdShown(const QString &id);

// The menu's "&Költséghelyek": for a user with the view or edit right (the no-right
// message otherwise).
void ShowAccountingCostCentres();
// The merge of a cost centre into the remaining one; true when merged.
bool ShowCostCentreMerge(QWidget *owner, const QString &remainingId, const QString &remainingName);
// The picker: true with the chosen id and name; on cancel the id stays and the name is empty.
bool SelectCostCentre(QWidget *owner, QString &costCentreId, QString &name);
