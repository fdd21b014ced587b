#pragma once
// The columns of the data module's chooser windows, given as a table.

#include "controls/zgrid.h"

#include <initializer_list>

namespace qiro::detail {

struct ChooserColumn
{
    const char *field;
    int textId;
    const char *caption; // UTF-8
    int width;
};

inline void AddChooserColumns(TZcxGridDBTableView *tv, std::initializer_list<ChooserColumn> columns)
{
    for (const ChooserColumn &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->Language()->SetDefCaption(QString::fromUtf8(c.caption));
        column->Language()->SetLanguageID(c.textId);
        column->SetWidth(c.width);
    }
}

} // namespace qiro::detail
