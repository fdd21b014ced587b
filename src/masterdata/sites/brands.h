#pragma once
// The makes register ("Gyártmány") and the pickers through which other windows choose
// a make. A make's name is a plain column (no names per language); its calendar
// settings and colours are kept by another window and carried through unchanged here.

#include "masterdata/register/masterregister.h"

class Tncar_brand_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_brand_frm(QWidget *owner = nullptr);

    TZButton *btn_abridgement = nullptr;
    // The current row's FIN flag: main make that uses FIN identifiers.
    bool finFlag = false;
    // Only makes the system relies on.
    bool systemOnly = false;
    // The name prefix of the search picker, used for the first list only.
    QString searchName;

    void btn_abridgementClick();
};

class Tncar_brand_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tncar_brand_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::masterdata {
const TRegisterDef &BrandRegister();
// The calendar values of a make with the defaults filled in for unset (0 or empty)
// ones: the parameters the edit dialog writes, by parameter name.
QList<QPair<QString, QVariant>> BrandCalendarParams(const QVariantMap &row);
} // namespace qiro::masterdata

int ChooseBrand(int id, QString &name, bool allowNew, bool allowModify, bool editorFlag, bool systemOnly,
                bool browseOnly);
int SearchBrand(int id, QString &name, bool allowNew, bool allowModify, bool editorFlag, bool alwaysShowList,
                bool secondFlag, const QString &kind, bool systemOnly);
int SearchBrandWithFin(int id, QString &name, bool &fin, bool allowNew, bool allowModify, bool editorFlag,
                       bool alwaysShowList, bool secondFlag, const QString &kind, bool systemOnly);
void ShowBrandRegister();
// The edit dialog for a make's row (list columns by name); true when saved, newId then
// holds the id (the new one after an insert).
bool EditBrand(int id, int mode, const QVariantMap &row, int &newId);
