#pragma once
// The currency register "Currency": ISO code, decimals, VAT decimals on invoices, the
// fractional unit and a name and short name per language, and its chooser.

#include "masterdata/register/masterregister.h"

class Tcurrency_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tcurrency_frm(QWidget *owner = nullptr);
};

class Tcurrency_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tcurrency_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::masterdata {
const TRegisterDef &CurrencyRegister();
} // namespace qiro::masterdata

// The register as chooser (no right needed): the chosen id, or the given one.
int ChooseCurrency(int id, QString &description, bool allowNew, bool allowModify, bool flag = false);
// The edit dialog: true when saved; savedId receives the id.
bool EditCurrency(int id, int langId, int mode, int &savedId, int taxDecimals, int decimals,
                  const QString &decimalsName, const QString &shortName, const QString &isoCode,
                  const QString &description);
