#pragma once
// The locale of the session's language: what the lists the program sorts itself are
// ordered by, so that a Hungarian session sorts Hungarian on every machine, whatever
// the machine's own locale (a workstation set to C or to English included). It follows
// the active language of the language source; until one of a known name is active it
// is Hungarian, the language the program's texts are written in.

#include <QCollator>
#include <QLocale>
#include <QString>

#include <optional>

namespace qiro {

QLocale SessionLocale();

// A collator of the session's language for this thread, made again after the
// session's language has changed.
QCollator &SessionCollator(bool caseInsensitive = false);

// The locale of a language by the name the language file gives it, its own name
// ("Magyar", "Čeština") or its English one ("English"); none for a name not known.
std::optional<QLocale> LanguageLocale(const QString &name);

// The language source tells the session's language (empty: none is active).
void SetSessionLanguage(const QString &name);

} // namespace qiro
