#pragma once
// The margin bands for discounts ("Árrés tartományok engedményekhez"): bands of margin
// percent between 0 and 100 that do not overlap, removed for good when deleted.

#include "masterdata/register/masterregister.h"

class Tmargin_ranges_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tmargin_ranges_frm(QWidget *owner = nullptr);
};

class Tmargin_ranges_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tmargin_ranges_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::parts {
const masterdata::TRegisterDef &MarginRangeRegister();
} // namespace qiro::parts

void ShowMarginRangeRegister(QWidget *owner);
