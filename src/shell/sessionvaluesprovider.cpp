/*
 * Answers the framework's session questions by passing them on to the main data module, the rights
 * functions and the language store; a missing module or store gives zero or the caller's default
 * text.
 */
#include "shell/sessionvaluesprovider.h"

#include "base/exception.h"
#include "language/langdata.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

int ShellSessionValues::SysParamInt(const QString &code) const
{
    Tdata_mod *dataMod = Tdata_mod::Instance();
    return dataMod ? dataMod->GetSysParamInt(code) : 0;
}

bool ShellSessionValues::HasAnyRight(const QStringList &rightNames) const
{
    // An empty list is refused here, although the global function grants one. The leading ::
    // reaches that function instead of calling this method again.
    return !rightNames.isEmpty() && ::HasAnyRight(rightNames);
}

QString ShellSessionValues::DbLangText(int id, const QString &defaultText) const
{
    TZLangData *store = TShared_Data_Mod::GetLangData();
    if (!store)
        return defaultText;
    try {
        return store->GetTextByID(id);
    } catch (const Exception &) {
        return defaultText;
    }
}
