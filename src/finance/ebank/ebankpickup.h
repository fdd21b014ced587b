#pragma once
// The statement files waiting in an account's import folder, picked up by the statement
// entry: read here and sent as text to the server, which turns them into electronic
// statements; each file then goes to the folder's "log" (read) or "error" sub-folder, and
// a statement read is prepared for the entry at once.

#include <QString>
#include <QStringList>

class QWidget;
class Tebank_import_frm;

// An electronic statement prepared as the logged-in user's statement under entry (the
// server's refusal is thrown).
void PrepareEbankStatementForEntry(int headId);

// The formats read on the client (the others are read by the server's readers).
bool IsLocalStatementFormat(int formatId);
// The statement files of the folder with that extension (the first search that finds any
// of up to `tries` searches in a row; none when the folder holds none).
QStringList FindStatementFiles(const QString &folder, const QString &extension, int tries = 501);
// A processed file moved into the sub-folder ("log" or "error") of the import folder:
// copied over an older one, then deleted; a failure shown with its path. False on failure.
bool FileStatementFile(const QString &path, const QString &importFolder, const QString &subFolder);
// Keeps why a statement file was refused beside it in the folder's "error" sub-folder
// ("<file name>.hiba.txt").
void WriteStatementRefusal(const QString &importFolder, const QString &fileName, const QString &reason);

// The server-read formats and the reader each is read by (empty for the XML formats 10, 11).
bool IsServerStatementFormat(int formatId);
QString StatementReaderOf(int formatId);

// The local pick-up of the account's statement files into the list window. False when the
// import folder does not exist (said so) or the pick-up ended on an error.
bool PickUpLocalStatements(QWidget *owner, Tebank_import_frm *list, int formatId, const QString &importFolder,
                           const QString &extension);
// The server pick-up: each file uploaded and read by the server (the XML calls or the
// format's reader job); a file read goes to "log" and every imported statement of the
// account is prepared, one not read goes to "error".
bool PickUpServerStatements(QWidget *owner, Tebank_import_frm *list, int formatId, const QString &importFolder,
                            const QString &extension);

// A bank spreadsheet statement stored with its items (the workbook's cells from A1),
// the file moved into the import folder's "naimportovane" and the statement prepared for
// entry by its symbols. By file name: a name without "<number>_" stores nothing. A cell
// that is not a number or date, or a server refusal, is thrown; the file stays then.
void ImportExcelStatementByFileName(const QString &fileName, const QString &importFolder,
                                    const QList<QStringList> &cells, const QString &accountNumber, int bankId);
void ImportExcelStatementBySheetHeader(const QString &fileName, const QString &importFolder,
                                       const QList<QStringList> &cells, const QString &accountNumber, int bankId);
