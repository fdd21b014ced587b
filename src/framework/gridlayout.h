#pragma once
// The saved layout of a grid column, as the layout store keeps it: one entry per
// column, the field name as key and "width|index|sort index|y or n|sort order" as
// value. Entries come from the server and from other windows' tables, so a value
// that does not read (not a number, an absurd width) is refused with a log line
// instead of being applied.

#include <QString>
#include <QStringList>

#include <optional>

namespace qiro::grid {

struct ColumnLayout
{
    int width = 65;
    int index = -1;     // position; negative keeps the column where it is
    int sortIndex = -1; // -1: not sorted
    bool visible = true;
    int sortOrder = 0; // 0 none, 1 ascending, 2 descending
};

// The widest column a layout may set; wider values are taken as damage.
inline constexpr int MaxLayoutColumnWidth = 5000;

// Reads one value; missing trailing fields keep their defaults. Nothing when a field
// is not a number or out of range (logged with the key).
std::optional<ColumnLayout> ParseColumnLayout(const QString &key, const QString &value);
QString FormatColumnLayout(const ColumnLayout &layout);

// The lines of the layout store's list parameters: each line ended by CR LF.
QString JoinLayoutLines(const QStringList &lines);

// Logs a line about grid input that was refused.
void LogGridInput(const QString &text);

} // namespace qiro::grid
