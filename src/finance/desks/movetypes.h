#pragma once
// The move types' booking settings ("Mozgásnem", `Tmovetypes_frm`): for each fixed move type
// its name per language, cost centre and the invoice, invoice difference, stock and internal
// voucher booking titles; modified only. And the internal cost centres ("Belső
// költséghely", `Tbelso_kts_frm`): a code of up to three letters with a name per language.

#include "masterdata/register/masterregister.h"

const qiro::masterdata::TRegisterDef &MoveTypeRegister();
const qiro::masterdata::TRegisterDef &InternalCostcoverRegister();

class Tmovetypes_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tmovetypes_frm(QWidget *owner = nullptr);
};

class Tmovetypes_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tmovetypes_insupd_frm(QWidget *owner = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class Tbelso_kts_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tbelso_kts_frm(QWidget *owner = nullptr);
};

void RegisterMoveTypes();
