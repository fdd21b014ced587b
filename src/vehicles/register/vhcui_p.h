#pragma once
// Small builders the vehicle window's source files share: a translated text, a named
// button and the date of a date edit.

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"

#include <QDate>

inline QString vhcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

inline TZButton *vhcButton(QWidget *parent, const char *name, int id, const char *text)
{
    auto *b = new TZButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(vhcText(id, text));
    return b;
}

// The edit's date, null when it has none.
inline QDate vhcDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d == NoDate ? QDate() : qiro::ToQDate(d);
}
