#pragma once
// What the framework and control helpers read from the session: system parameters,
// the user's rights and the database language store, answered by the session's data
// modules while the main data module lives.

#include "framework/sessionvalues.h"

class ShellSessionValues : public qiro::SessionValues
{
public:
    int SysParamInt(const QString &code) const override;
    bool HasAnyRight(const QStringList &rightNames) const override;
    QString DbLangText(int id, const QString &defaultText) const override;
};
