#include "interfaces/core/interfacefailure.h"

#include "base/exception.h"
#include "base/programerror.h"

void ShowInterfaceFailure(const Exception &failure, const QString &)
{
    // The failure as the server put it, until the interfaces give each kind its own text.
    ShowProgramError(failure.Message());
}
