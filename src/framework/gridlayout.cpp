/*
 * Converts a column's stored layout text to a ColumnLayout and back, both directions using the
 * same field order, so what FormatColumnLayout writes ParseColumnLayout reads again. Refused
 * values go to the log and yield nothing.
 */
#include "framework/gridlayout.h"

#include "base/logger.h"

namespace qiro::grid {

void LogGridInput(const QString &text)
{
    // Without a logger the message is dropped and the refusal itself still stands.
    if (Logger)
        Logger->SafeLogSource(qiro::LevelWarning, QStringLiteral("grid"), text);
}

std::optional<ColumnLayout> ParseColumnLayout(const QString &key, const QString &value)
{
    ColumnLayout layout;
    const QStringList parts = value.split(QLatin1Char('|'));
    // A missing field counts as success and keeps the default: "120|3" sets width 120 and index 3
    // only. An empty value still has one empty field, which is no number, so it is refused.
    const auto number = [&](int i, int &target) {
        if (i >= parts.size())
            return true;
        bool ok = false;
        const int v = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return false;
        target = v;
        return true;
    };
    if (!number(0, layout.width) || !number(1, layout.index) || !number(2, layout.sortIndex) ||
        !number(4, layout.sortOrder)) {
        LogGridInput(QStringLiteral("Grid layout of column '%1' ignored: '%2' is not a layout").arg(key, value));
        return std::nullopt;
    }
    // Only an exact "y" shows the column.
    if (parts.size() > 3)
        layout.visible = parts.at(3) == QLatin1String("y");
    if (layout.width < 0 || layout.width > MaxLayoutColumnWidth || layout.sortOrder < 0 || layout.sortOrder > 2) {
        LogGridInput(QStringLiteral("Grid layout of column '%1' ignored: '%2' is out of range").arg(key, value));
        return std::nullopt;
    }
    return layout;
}

QString FormatColumnLayout(const ColumnLayout &layout)
{
    // A default layout gives "65|-1|-1|y|0".
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(layout.width)
        .arg(layout.index)
        .arg(layout.sortIndex)
        .arg(layout.visible ? QStringLiteral("y") : QStringLiteral("n"))
        .arg(layout.sortOrder);
}

QString JoinLayoutLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace qiro::grid
