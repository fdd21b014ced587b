#pragma once

// What the program told of errors no window caught, while the scope lives: a fault as the
// standard error display shows it, a refusal by one of the server's rules as the warning
// that tells it in the server's words. Both are the user's reading of a failed action.

#include "framework/appevents.h"

#include <QStringList>

namespace qiro::test {

class ShownErrors
{
public:
    ShownErrors()
    {
        TZAppEventsList::SetStandardExceptionDisplay([this](QObject *, const Exception &e) { texts << e.Message(); });
        TZAppEventsList::SetRefusalDisplay([this](QObject *, const QString &words) {
            texts << words;
            refusals << words;
        });
    }
    ~ShownErrors()
    {
        TZAppEventsList::SetStandardExceptionDisplay({});
        TZAppEventsList::SetRefusalDisplay({});
    }
    ShownErrors(const ShownErrors &) = delete;
    ShownErrors &operator=(const ShownErrors &) = delete;

    QStringList texts;    // everything shown, in order
    QStringList refusals; // the server's refusals among them
};

} // namespace qiro::test
