/*
 * Sets up a code table's list window and guards its opening; the list and log buttons are hidden
 * here, so a table that uses them must wire them afterwards.
 */
#include "accounting/assets/assetcodetables.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>

void PrepareAssetCodeTableWindow(TMasterRegisterForm &window, bool markDeletedCaption)
{
    if (markDeletedCaption)
        window.b_del_rec->setText(GetLangText(9000017, QStringLiteral("Töröltté tesz")));
    window.cbx_deleted_too->setText(GetLangText(9000020, QStringLiteral("Törölttek is látszanak")));
    window.b_list->setVisible(false);
    window.b_log->setVisible(false);
}

void OpenAssetCodeTable(const QString &viewRight, const QString &editRight,
                        const std::function<TMasterRegisterForm *(QWidget *owner)> &create)
{
    // Both rights are tested silently first, so an edit right alone also opens the table.
    if (!HasRight(viewRight, false) && !HasRight(editRight, false)) {
        HasRight(viewRight, true);
        return;
    }
    qiro::masterdata::OpenRegister(create);
}
