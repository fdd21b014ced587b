#pragma once
// The house rule for naming components (QObjects): a name the designer proposes
// ("ZEdit1" for a TZEdit) becomes the class's short prefix, the house separator and
// the first free number among the owner's (parent's) children.

#include <QString>

class QObject;

// True when name begins (case-sensitively) with the component's class name without
// its first letter.
bool IsDefaultComponentName(const QObject *component, const QString &name);

// The name the component should store. While it is loaded from a form resource the
// wanted name is kept as it is.
QString MakeComponentName(const QObject *component, const QString &newName, bool loadingFromResource = false);
