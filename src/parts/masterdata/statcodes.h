#pragma once
// The user statistical codes of the parts store: the code types ("Statkód. típus") and
// the codes of one type ("Felh. statkódok"), chosen in a type box at the top of the list.
// A type with a code of its own ("FACTORY", "MLI", "HOSPICE") is one the system uses:
// it cannot be deleted, and a code the system defines keeps its code and name.

#include "masterdata/register/masterregister.h"

class QComboBox;

class Tstatcode_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tstatcode_type_frm(QWidget *owner = nullptr);
};

class Tstatcode_type_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tstatcode_type_insupd_frm(QWidget *owner = nullptr);
};

class Tstatcode_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tstatcode_frm(QWidget *owner = nullptr);
    QComboBox *dbc_statcode_type = nullptr;
    // The chosen type (0: none) and its system code ("MLI" ...).
    int TypeId() const;
    QString TypeCode() const;
    void SetTypeId(int typeId);
    // Fills the type box: with an article every type named in the language (without the
    // types the article has a code of when only free types are wanted), else the live
    // types; a factory type goes by the brand's name for it.
    void LoadTypes();
    // F2 on the type box: the type register on the current type.
    void dbc_statcode_typeF2();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class Tstatcode_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tstatcode_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::parts {
const masterdata::TRegisterDef &StatcodeTypeRegister();
const masterdata::TRegisterDef &StatcodeRegister();
// A code of several words in compact mode: the name without its blanks.
QString CompactStatcode(const QString &name);
} // namespace qiro::parts

struct TStatcodeChooseArgs
{
    int presetCodeId = 0;
    int artId = 0;
    bool newAllowed = true, modifyAllowed = true;
    // Only types the article has no code of yet.
    bool freeTypes = false;
    int presetTypeId = 0;
    bool chooseMode = true;
    int brandId = 0;
};

// The codes of a type. OK: the current code; Cancel, or no type to offer (text
// 1002274): the preset code.
int ChooseStatcode(const TStatcodeChooseArgs &args);
// The codes from the menu: browse mode on the first type.
void ShowStatcodeRegister(QWidget *owner);
// The types as a chooser: the current type after OK, else the preset.
int ChooseStatcodeType(int presetTypeId, bool newAllowed, bool modifyAllowed);
// The types from the menu.
void ShowStatcodeTypeRegister(QWidget *owner);

struct TStatcodeEditArgs
{
    int recordId = 0, languageId = 0;
    int mode = 0; // 0 new, 1 modify, 2 view
    bool systemCode = false;
    QString typeCode, code, name, memo;
    bool pdp = false, exportable = false, printable = false;
    int artgroupId = 0, typeId = 0;
    // Only the name is asked; the code is the name without blanks.
    bool compact = false;
    // Out: the saved record.
    int savedId = 0;
};

// The code dialog on its own; true when saved.
bool EditStatcode(TStatcodeEditArgs &args);
