#pragma once
// The statistical numbers ("KSH számok") grouped by kind ("KSH típus"): the kinds with
// their default kind, the numbers of one kind with the merge of two numbers, and the
// choosers the article, invoice and vehicle windows and the booking codes use.

#include "masterdata/register/masterregister.h"
#include "masterdata/register/mergedialog.h"

class QComboBox;

class Tksh_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tksh_type_frm(QWidget *owner = nullptr);
};

class Tksh_type_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tksh_type_insupd_frm(QWidget *owner = nullptr);
};

class Tksh_number_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tksh_number_frm(QWidget *owner = nullptr);
    QComboBox *cb_ksh_type = nullptr;
    TZButton *b_abridgement = nullptr;
    // The kind shown (0: none).
    int KindId() const;
    void SetKindId(int kindId);
    void b_abridgementClick();

protected:
    void showEvent(QShowEvent *e) override;
};

class Tksh_number_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tksh_number_insupd_frm(QWidget *owner = nullptr);
};

class Tksh_concatenate_frm : public TMasterMergeDialog
{
    Q_OBJECT
public:
    explicit Tksh_concatenate_frm(QWidget *owner = nullptr);
};

namespace qiro::masterdata {
const TRegisterDef &KshTypeRegister();
const TRegisterDef &KshNumberRegister();
const TMergeDef &KshNumberMerge();
// The default kind's id, 0 when there is none.
int DefaultKshKind();
} // namespace qiro::masterdata

// The numbers as chooser (no right needed), on the number's own kind, else the given
// kind, else the default one. OK: the id with the kind, its name, the number and its
// description; Cancel: 0 with the three texts emptied.
int ChooseKshNumber(int id, bool allowNew, bool allowModify, bool flag, int &kindId, QString &kindName,
                    QString &number, QString &description);
// The kinds as chooser: OK gives the kind with its description and default flag.
int ChooseKshType(int id, bool allowNew, bool allowModify, bool flag, QString &description, bool &isDefault);
bool MergeKshNumbers(int survivingId, const QString &number, const QString &description, int kindId);
// The kinds window without a modal loop: one window for the session, shown again by
// later calls; needs the view or the edit right of the statistical numbers.
void OpenKshTypeRegister();
