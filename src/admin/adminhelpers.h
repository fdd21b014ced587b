#pragma once
// Small pieces the administration windows share.

#include "base/fieldtype.h"
#include "base/params.h"
#include "controls/zbuttons.h"
#include "rpc/rpcdataset.h"

#include <QVariant>

// A push button named for the window's code that does not take Enter from the window.
inline TZButton *AdminButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new TZButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// Sets a query parameter's type and value (the parameter is made from the SQL text).
inline void SetQueryParam(TZRpcClientDBQuery *query, const QString &name, TFieldType type, const QVariant &value)
{
    qiro::Param *p = query->ParamByName(name);
    p->dataType = type;
    p->value = value;
}
