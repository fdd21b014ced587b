#pragma once
// Process-wide state of the text lookup shared by the source and the links:
// the one source and the living links. Private to the language units.

#include <QList>

class TZLanguageSource;
class TZLanguageLink;

namespace qiro::detail {

// Makes source the global one; false when another source is global already.
bool InstallLanguageSource(TZLanguageSource *source);
// Clears the global source when it is source; false when it was not.
bool RemoveLanguageSource(TZLanguageSource *source);

// A link as it was registered: the serial tells a living link from a new one that
// reuses the address of a destroyed one.
struct LanguageLinkRef
{
    TZLanguageLink *link = nullptr;
    quint64 serial = 0;
};
// The living links in creation order.
QList<LanguageLinkRef> LanguageLinksSnapshot();
// True while the link of ref has not been destroyed.
bool IsLanguageLinkAlive(const LanguageLinkRef &ref);

} // namespace qiro::detail
