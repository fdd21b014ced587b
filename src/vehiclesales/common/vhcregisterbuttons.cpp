/*
 * Switches a register form's list and log buttons together by its current-row test.
 */
#include "vehiclesales/common/vhcregisterbuttons.h"

#include "controls/zbuttons.h"
#include "masterdata/register/masterregister.h"

void VhcRegisterButtonsFollowRows(TMasterRegisterForm &w)
{
    const bool row = w.HasCurrentRow();
    w.b_list->setEnabled(row);
    w.b_log->setEnabled(row);
}
