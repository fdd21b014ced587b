/*
 * Builds the description of an import job from its flags and versions, pairing them by position.
 */
#include "exchange/core/edifactjobtext.h"

namespace qiro::exchange {

QString EdifactJobDescription(const QString &options, const QString &versions, const QString &formatHeadId,
                              const QString &formatName, const TEdifactJobCaptions &captions)
{
    if (!formatHeadId.isEmpty())
        return formatName;
    // Places after the seventh are ignored; fewer than seven give no description.
    const QStringList parts = options.split(u',').mid(0, 7);
    if (parts.size() != 7)
        return QString();
    const QStringList version = versions.split(u';');
    QStringList lines;
    if (!parts.at(0).isEmpty()) {
        const bool full = !parts.at(1).isEmpty();
        // A flag is set when its text is not empty. Options "1,,1,,,," give an amendment line with
        // version 0 and the first kind with version 2.
        lines << captions.parts + u' ' + (full ? captions.full : captions.amendment) + u' ' +
                     version.value(full ? 1 : 0);
    }
    for (int i = 2; i < 7; ++i)
        if (!parts.at(i).isEmpty())
            lines << captions.kinds.value(i - 2) + u' ' + version.value(i);
    return lines.join(u'\n');
}

} // namespace qiro::exchange
