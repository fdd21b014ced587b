#pragma once
// Custom fields ("Egyedi mezők") of task dossiers: the register of their types (text,
// number, date or switch; a text typed freely or picked from a value list), the value
// lists of the text types, the one-value editor of a kind, and the dialog of a
// dossier's numbered value.

#include "masterdata/register/masterregister.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TZButton;

class Tuserdata_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tuserdata_type_frm(QWidget *owner = nullptr);
};

class Tuserdata_type_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tuserdata_type_insupd_frm(QWidget *owner = nullptr);
    QGroupBox *rg_datatype = nullptr;
    QRadioButton *rb_kind[4] = {};
    // The chosen kind (0 text, 1 number, 2 date, 3 switch); none chosen counts as 0.
    int Kind() const;
    void SetKind(int kind);
    // A kind other than text is always typed in: "Felvihető" checked and locked.
    void rg_datatypeClick();
};

// The value lists, one type at a time.
class Tuserdata_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tuserdata_frm(QWidget *owner = nullptr);
    QComboBox *cb_type = nullptr;
    int TypeId() const;
    void SelectType(int typeId);
    // Reads the types of the value lists again (keeping the chosen one where it stays).
    void LoadTypes();
    void cb_typeChange();
    // F2 in the type box: the type register as a chooser.
    void ChooseType();
    // The value the opener gave, made current once the list is open.
    QString givenText;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// One value of a kind (0 text, 1 number, 2 date, 3 switch).
class Tuserdata_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tuserdata_insupd_frm(QWidget *owner = nullptr);
    QLineEdit *ebx_text = nullptr;
    QDoubleSpinBox *ebx_num = nullptr;
    QDateEdit *de_date = nullptr;
    QCheckBox *cbx_flag = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    void ShowKind(int kind);
};

// A numbered custom value of a task dossier.
class Tuserdata_task_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tuserdata_task_insupd_frm(QWidget *owner = nullptr);
    QComboBox *cb_type = nullptr;
    QSpinBox *spe_order = nullptr;
    QLineEdit *ebx_text = nullptr;
    TZButton *b_choose = nullptr;
    QDoubleSpinBox *ebx_num = nullptr;
    QDateEdit *de_date = nullptr;
    QCheckBox *cbx_flag = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    int valueId = 0;
    QString taskFileGuid;
    void SetHighestOrderNo(int value);
    void SelectType(int typeId);
    int TypeId() const;
    void cb_typeChange();
    void b_chooseClick();
    void b_okClick();

private:
    bool m_filling = false;
};

namespace qiro::crm {
const qiro::masterdata::TRegisterDef &UserDataTypeRegister();
const qiro::masterdata::TRegisterDef &UserDataRegister();
} // namespace qiro::crm

// Shows the editor of the kind with the value; on OK the edited value is written back.
bool EditUserDataValue(int kind, QString &text, double &number, QDate &date, bool &flag);
// The type dialog (mode 0 new, 1 modify, 2 view); true when saved, newId the type's id.
bool EditUserDataType(int id, int langId, int mode, const QString &description, const QString &memo,
                      const QString &dataType, const QString &baseData, int &newId);
// The type register as a chooser: the chosen type's id with its kind digit and whether
// it is typed in; the given id when nothing was chosen.
int ChooseUserDataType(int id, bool allowNew, bool allowModify, QString &dataType, bool &baseData);
// The value lists as a chooser on the value's type (or the given type for value 0),
// positioned on the text: the chosen value's id and text, else the given id.
int ChooseUserData(int id, int typeId, bool allowNew, bool allowModify, QString &text);
// A dossier's value (id 0: a new one); the saved value's id, 0 when cancelled.
int EditTaskUserData(int id, int highestOrderNo, int orderNo, const QString &taskFileGuid, int typeId,
                     const QString &text, double number, const QDate &date, bool flag);
