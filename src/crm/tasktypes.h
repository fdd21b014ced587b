#pragma once
// Task types of the CRM ("Feladat típusok"): the register with its edit dialog, the
// chooser the task editor uses, the chains of types that may follow a type ("Feladat
// láncok") with the follow-up choice made when a task is closed, and the users'
// matrix of the calendar.
//
// The built-in types (a system type is set) are shown but never changed; a follow-up
// type whose system type is "*" stands for no further task.

#include "masterdata/register/masterregister.h"

#include <QList>
#include <QString>

class QComboBox;
class QListWidget;
class QTableWidget;
class TZButton;
class TZDualListDialog;

class Ttask_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Ttask_type_frm(QWidget *owner = nullptr);
    TZButton *b_links = nullptr;
    void b_linksClick();
};

class Ttask_type_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Ttask_type_insupd_frm(QWidget *owner = nullptr);
};

// The chain editor: for the chosen type, the types that may follow it.
class Ttask_type_link_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Ttask_type_link_frm(QWidget *owner = nullptr);
    ~Ttask_type_link_frm() override;
    QComboBox *cb_type = nullptr;
    QListWidget *lb_next = nullptr;
    TZButton *b_modify = nullptr;
    TZButton *b_close = nullptr;
    TZDualListDialog *dl_next = nullptr;

    // Selects the type (0: none).
    void SelectType(int taskTypeId);
    int SelectedType() const;
    void cb_typeChange();
    void b_modifyClick();

private:
    struct TypeItem
    {
        int id;
        QString name;
    };
    QList<TypeItem> m_types;
    QStringList m_next;
};

// The follow-up choice when a task is closed and several types may follow.
class Ttask_type_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Ttask_type_search_frm(QWidget *owner = nullptr);
    QListWidget *lb_types = nullptr;
    TZButton *b_ok = nullptr;
    void reject() override; // no cancel: a type must be picked
};

// Which user may see whose tasks; shown, not stored.
class TfrmTask_Rights : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmTask_Rights(QWidget *owner = nullptr);
    QTableWidget *sg_rights = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    void ToggleCurrentCell();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

namespace qiro::crm {
const qiro::masterdata::TRegisterDef &TaskTypeRegister();
// The name (40 characters, required, unique in its language in any letter case, deleted
// records too) and memo fields of a CRM register whose names are kept per language
// under namesTable.
void SetNameAndMemoFields(qiro::masterdata::TRegisterDef &d, const QString &namesTable);
} // namespace qiro::crm

// The register as a chooser (needs "cus_params_view", "cus_params" or "tasks"); gives
// the chosen type's id and name, or the given id with the name unchanged. The last flag
// is accepted for the callers and has no effect.
int ChooseTaskType(int id, QString &name, bool allowNew, bool allowModify, bool unused = false);
// The edit dialog (mode 0 new, 1 modify, 2 view); true when saved, newId the saved id.
bool EditTaskType(int id, int langId, int mode, int &newId, const QString &memo, const QString &name);
// The chain editor with the type selected (0: none).
void ShowTaskTypeChains(int taskTypeId);
// The type that follows the given one (0 for none) and its name.
int ChooseNextTaskType(int taskTypeId, QString &name);
