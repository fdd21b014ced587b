#pragma once
// The language data: the data set behind the language source, filled from the
// language file "wordsr.csv" (or, in translation mode, from the server through the
// proofreading fetch), saved back with rotating backups.
//
// The file has no quoting: a text holding ';' or a line break cannot be stored in
// it. Such texts are refused before they reach the data set, and a data set that
// still holds one (data from the server) is refused before the file is touched.
// The file is replaced atomically: written beside the target, then renamed over it.

#include <QString>
#include <functional>

class TZCustomDbLanguageSource;
class TZMemTable;
class TZCsvDataSet;
class TDataSet;
class TZLanguageSource;

// Refills the language data set and selects the language; true when the data came
// from the server (translation mode), false when they came from the language file.
bool LoadLanguageData(int languageIndex, TZCustomDbLanguageSource *source);
// With a name: writes the data set to that file. Empty: to the language file, after
// the writable checks and a backup. Reports the outcome in a message box.
void SaveLanguageFile(const QString &fileName);
// The language file's path (the location provider's language path).
QString GetLanguageFilePath();
// An index out of range selects language 0.
void SetActiveLanguageSafe(int languageIndex, TZLanguageSource *source);

// True when the file or folder exists and may be written; else, unless quiet, an
// error box.
bool CheckWritable(const QString &path, bool quiet);
// Copies file into "Old Csv/wordsr.csv.old.NNN" beside it (001 .. 020, rotating).
bool BackupLanguageFile(const QString &file);
// Writes the language data set (ascending ids, the id column and the language
// columns); false after an error box.
bool WriteLanguageFile(const QString &file);
void CopyCsvToLanguageData(TZCsvDataSet *fileData, TZMemTable *langData);
// The same from any data set (the proofreading server's reply): the first column is
// the id, every other one a language; a data set of other columns keeps their types.
void CopyDataSetToLanguageData(TDataSet *data, TZMemTable *langData);

// The data sets the routines keep (none before the first load).
TZMemTable *LanguageDataSet();
TZMemTable *LanguageRightsDataSet();

namespace qiro {

// The message (empty when the text can be stored) that refuses a translation the
// language file cannot hold.
QString LanguageTextProblem(const QString &text);

// Translation mode: fills the language data (and the translator's rights) from the
// server; returns false when the server refused, after showing refusedMessage.
// Installed by the proofreading session; without it translation mode reads the file.
using FetchProofreadingDataHook =
    std::function<bool(TZMemTable *languageData, TZMemTable *rights, const QString &refusedMessage)>;
void SetFetchProofreadingDataHook(FetchProofreadingDataHook hook);

// The busy cursor around a load or a save (on true, off on false); the widget layer
// installs it.
using BusyCursorHook = std::function<void(bool busy)>;
void SetLanguageBusyCursorHook(BusyCursorHook hook);

} // namespace qiro
