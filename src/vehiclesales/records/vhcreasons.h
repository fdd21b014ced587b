#pragma once
// The code tables of the sales pipeline: why a negotiation was put off ("Elhalasztás
// oka") or deleted ("Törlés oka"), why a negotiation, quotation or contract was given up
// ("Elállás oka"; a reason with a code of the manufacturer's CRM is the system's own),
// and the media and marketing action sources. Names and memos are kept per language;
// rows are marked deleted, never removed. Seen with car_params_view or car_params,
// changed with car_params.

#include "masterdata/register/masterregister.h"

#include <QString>

class Tvhc_delay_reason_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvhc_delay_reason_frm(QWidget *owner = nullptr);
};

class Tvhc_delete_reason_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvhc_delete_reason_frm(QWidget *owner = nullptr);
};

class Tvhc_cancellation_reason_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvhc_cancellation_reason_frm(QWidget *owner = nullptr);
    // The "MB CRM" box: only the manufacturer's reasons are listed, none changed.
    QCheckBox *chk_mb_crm = nullptr;
};

class Taction_source_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Taction_source_frm(QWidget *owner = nullptr);
};

const qiro::masterdata::TRegisterDef &VhcDelayReasonRegister();
const qiro::masterdata::TRegisterDef &VhcDeleteReasonRegister();
const qiro::masterdata::TRegisterDef &VhcCancellationReasonRegister();
const qiro::masterdata::TRegisterDef &ActionSourceRegister();

// Choosers: open on the given key, else on the first row whose name starts with the given
// text; OK gives the row's key and its name in description, anything else the given key
// with description unchanged. hideSelect opens the list for browsing only.
int ChooseVhcDelayReason(int id, QString &description, bool allowNew, bool allowModify, bool hideSelect);
int ChooseVhcDeleteReason(int id, QString &description, bool allowNew, bool allowModify, bool hideSelect);
// manufacturerOnly: the "MB CRM" mode (only the system's reasons, nothing changed).
int ChooseVhcCancellationReason(int id, QString &description, bool allowNew, bool allowModify, bool hideSelect,
                                bool manufacturerOnly);
// Select is always offered.
int ChooseActionSource(int id, QString &description, bool allowNew, bool allowModify);

// The main menu's lists.
void ShowVhcDelayReasons();
void ShowVhcDeleteReasons();
void ShowVhcCancellationReasons();

// The menu openers and the sales services' reason and source choosers.
void RegisterVhcReasonRegisters();
