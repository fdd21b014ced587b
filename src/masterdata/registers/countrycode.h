#pragma once
// The country register "Országkódok": two-letter ISO codes with a name and memo per
// language, and its chooser.

#include "masterdata/register/masterregister.h"

class Tcountry_code_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tcountry_code_frm(QWidget *owner = nullptr);
};

class Tcountry_code_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tcountry_code_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::masterdata {
const TRegisterDef &CountryCodeRegister();
} // namespace qiro::masterdata

// The register as chooser: the chosen id (the given one after Cancel or without the
// rights); description and isoCode receive the chosen row's.
int ChooseCountryCode(int id, QString &description, bool allowNew, bool allowModify, QString &isoCode);
// The edit dialog: true when saved; newId receives the id (the new one after an insert).
bool EditCountryCode(int id, int langId, int mode, const QString &code, const QString &description,
                     const QString &memo, int &newId);
