/*
 * Limits a register to changing existing rows through two hooks: one strips the window, the other
 * refuses every action except Modify.
 */
#include "vehiclesales/parameters/modifyonlyregister.h"

#include "controls/zbuttons.h"

#include <QCheckBox>

namespace qiro::vhcparams {

// Any setupWindow or guardBeforeRight already set in the definition is replaced.
void SetRegisterModifyOnly(qiro::masterdata::TRegisterDef &def)
{
    using namespace qiro::masterdata;
    def.hooks.setupWindow = [](TMasterRegisterForm &f) {
        f.allowNew = false;
        for (QWidget *w : std::initializer_list<QWidget *>{f.b_new_rec, f.b_del_rec, f.cbx_deleted_too})
            w->hide();
    };
    // Insert and Delete in the list do nothing either.
    def.hooks.guardBeforeRight = [](TMasterRegisterForm &, TRegisterAction action) {
        return action == TRegisterAction::Modify;
    };
}

} // namespace qiro::vhcparams
