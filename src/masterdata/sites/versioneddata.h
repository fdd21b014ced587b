#pragma once
// Dated settings: the list of one series (a table name or none, a record id, a data
// type) and the dialog that adds an entry or closes the last one.

#include "controls/zform.h"
#include "masterdata/register/masterregister.h"

#include <QDate>

class QCheckBox;
class QLabel;
class TZDateEdit;

class Tfrm_versioned_data : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfrm_versioned_data(QWidget *owner = nullptr);

    QString tableName;
    int recordId = 0;
    int dataTypeId = 0;
    // The series' last entry, read at every refresh.
    QDate lastFrom, lastTo;

    // Reopens the list on its last entry.
    void Refresh();
    void b_new_recClick();
    void b_mod_recClick();
};

class TFrm_versioned_data_insup : public TZForm
{
    Q_OBJECT
public:
    explicit TFrm_versioned_data_insup(QWidget *owner = nullptr);

    QLabel *l_tipe = nullptr;
    TZDateEdit *dattol = nullptr;
    TZDateEdit *datig = nullptr;
    QCheckBox *cb_data = nullptr;
    TZButton *kilepbtn = nullptr;
    TZButton *btn_Ok = nullptr;

    QString tableName;
    int recordId = 0;
    int dataTypeId = 0;
    QDate lastFrom, lastTo;
    bool isNew = false;

    QDate From();
    QDate To();
    void btn_OkClick();
    // The checks of leaving the dates; false when the focus was taken back.
    bool datigExit();
    bool dattolExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the refusal of a check; false unless it passed.
    bool refuse(int check);
};

namespace qiro::masterdata {
const TRegisterDef &VersionedDataRegister();
} // namespace qiro::masterdata

// The series in its list window (modal); New, Modify and Delete shown as asked.
void ShowVersionedData(const QString &tableName, int recordId, int dataTypeId, const QString &caption,
                       bool showDelete, bool showModify, bool showNew);
// The entry dialog; true when an entry was written.
bool EditVersionedData(const QString &tableName, int recordId, int dataTypeId, const QDate &lastFrom,
                       const QDate &lastTo, const QDate &entryTo, const QDate &entryFrom, bool value,
                       const QString &typeName, const QString &kind, bool isNew);
