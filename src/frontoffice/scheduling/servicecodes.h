#pragma once
// The workshop's and the parts counter's small code tables: buyer order types with a
// surcharge per brand, job types with their deadline and overhead material, the job types
// each brand shows, the work-order check-list names with the fixed slots they fill, and
// the reasons for deferring work. The lists read the server's cached lookups; the
// writes go through the server's calls for each table.

#include "controls/zform.h"
#include "masterdata/register/masterregister.h"

#include <QList>
#include <QString>

class QComboBox;
class QListWidget;
class TZButton;
class TZComboEdit;
class TZDualListDialog;

class Torder_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Torder_type_frm(QWidget *owner = nullptr);
};

class Tjob_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tjob_type_frm(QWidget *owner = nullptr);
};

class Twkf_checklist_names_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Twkf_checklist_names_frm(QWidget *owner = nullptr);
};

class Tdeferred_reason_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tdeferred_reason_frm(QWidget *owner = nullptr);
};

// Which check-list name serves each of the eight fixed slots of the work order.
class Tset_wkf_checklist_names_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tset_wkf_checklist_names_frm(QWidget *owner = nullptr);

    struct TSlot
    {
        QString key; // "vhc_licence"
        TZComboEdit *box = nullptr;
        int id = 0;
    };
    QList<TSlot> slotBoxes;
    TZButton *b_ok = nullptr;
    TZButton *b_exit = nullptr;

    // The box of a slot by its key ("vhc_licence"), or null.
    TZComboEdit *SlotBox(const QString &key) const;
    void b_okClick();

private:
    void chooseName(int index);
};

// The job types of work type 1 that a brand's screens offer, in their order.
class Tjob_type_brand_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tjob_type_brand_frm(QWidget *owner = nullptr);

    QComboBox *dbc_brands = nullptr;
    QListWidget *lb_fields = nullptr;
    TZDualListDialog *dld_fields = nullptr;
    TZButton *b_define = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    struct TJobType
    {
        int id = 0;
        QString name;
    };
    QList<TJobType> jobTypes; // every job type of work type 1, by id

    void LoadBrand();
    void b_defineClick();
    void b_okClick();
};

namespace qiro::frontoffice {
const qiro::masterdata::TRegisterDef &BuyerOrderTypesRegister();
const qiro::masterdata::TRegisterDef &JobTypesRegister();
const qiro::masterdata::TRegisterDef &ChecklistNamesRegister();
const qiro::masterdata::TRegisterDef &DeferredReasonsRegister();
} // namespace qiro::frontoffice

// The buyer order types (the right part_edit): the chosen type's id and description
// after a selection, else the given id.
int ShowBuyerOrderTypes(int defaultId, QString &description, bool allowNew, bool allowModify);
void ShowJobTypes();
void ShowJobTypesPerBrand();
void ShowChecklistSlotNames();
// The check-list names as a chooser; true with the chosen id and name.
bool ShowChecklistNameList(int &id, QString &description, bool allowNew, bool allowModify, bool hideSelect);
// The deferral reasons (service_params_view or service_params): the chosen id after a
// selection, else the given id.
int ShowDeferredReasons(int defaultId, QString &description, bool allowNew, bool allowModify, bool hideSelect);

// The deleted flag as a deferral reason stores it: "y" when set, else empty.
QString DeletedFlagText(bool deleted);
// The edit dialog of a deferral reason in mode 0 new, 1 modify or 2 view, with the name,
// memo and stored deleted flag ("Törölt" is ticked only for exactly "y"). True when it
// closed with OK after a save; resultId then holds the saved record's id, otherwise it
// is left as it was.
bool ShowDeferredReasonEdit(int id, int langId, int mode, const QString &name, const QString &memo,
                            const QString &deletedText, int &resultId);
