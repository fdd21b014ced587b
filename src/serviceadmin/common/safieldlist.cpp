/*
 * Carries the chosen field texts between a list box and the dual-list dialog. SaDefineFields loads
 * the dialog from the list box and writes back only after a confirmed run, so cancelling keeps the
 * list box's texts.
 */
#include "serviceadmin/common/safieldlist.h"

#include "controls/zduallist.h"
#include "shell/datamod.h"

#include <QListWidget>

QStringList SaChosenFields(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void SaSetChosenFields(QListWidget *list, TZDualListDialog *dialog, const QStringList &texts)
{
    list->clear();
    list->addItems(texts);
    dialog->DstItems = texts;
    // DstItems must be set by now, as the available list is filled with what they leave over.
    Tdata_mod::FillDualListAvailable(dialog);
    dialog->SrcItems.removeAll(QString());
}

bool SaDefineFields(QListWidget *list, TZDualListDialog *dialog)
{
    dialog->Label1Caption()->SetLanguageID(1003356);
    dialog->Label1Caption()->SetDefCaption(QStringLiteral("&Available fields"));
    dialog->Label2Caption()->SetLanguageID(1003357);
    dialog->Label2Caption()->SetDefCaption(QStringLiteral("&List fields"));
    SaSetChosenFields(list, dialog, SaChosenFields(list));
    if (!dialog->Execute())
        return false;
    QStringList chosen = dialog->DstItems;
    chosen.removeAll(QString());
    list->clear();
    list->addItems(chosen);
    return true;
}
