#pragma once
// The import run of one statement format over a folder: every file of the folder (by the
// mask) is recoded from code page 852 by the server, read by the format, and moved into
// the folder's "ok" (read) or "error" sub-folder; the run writes its progress into a run
// log and its failures into an error log, both in the temporary folder and named after the
// account the run imports for.

#include "finance/ebank/ebankrecords.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

class QWidget;

class TeBankImportFormat
{
public:
    TeBankImportFormat(const QString &formatName, const QString &accountNumber, bool prepareAfterImport,
                       bool textMode);
    virtual ~TeBankImportFormat();
    TeBankImportFormat(const TeBankImportFormat &) = delete;
    TeBankImportFormat &operator=(const TeBankImportFormat &) = delete;

    // True when the run took place; false when it could not start (ErrorText says why).
    // An error raised while a format reads a file ends the run and is thrown on.
    bool Import(const QString &folder, const QString &mask, int option = 0);

    QString ErrorText() const { return m_error; }
    QString RunLogName() const { return m_runLogName; }
    QString ErrorLogName() const { return m_errorLogName; }
    QString OkFolder() const { return m_okFolder; }
    QString ErrorFolder() const { return m_errorFolder; }
    QString FormatName() const { return m_formatName; }
    // The owner of the run's messages.
    QWidget *Owner = nullptr;

protected:
    // Reads and stores the current file; true when it was imported.
    virtual bool ImportFile() = 0;
    // Every line of the current (recoded) file, without line ends.
    QStringList ReadLines() const;
    QString CurrentPath() const { return m_currentPath; }
    // The run's statement writers, for a format that stores what it reads as a statement.
    TeBankStatementHead &HeadWriter() { return *m_head; }
    TeBankStatementItem &ItemWriter() { return *m_item; }

    void WriteLog(const QString &text, bool alsoToErrorLog = false);
    void LogException(const std::exception &e);
    void MoveCurrentFile(const QString &targetFolder);
    QString FindNextFile() const;

private:
    bool recodeCurrentFile();

    QString m_formatName, m_accountNumber, m_error, m_folder, m_mask, m_okFolder, m_errorFolder,
        m_currentPath, m_runLogName, m_errorLogName;
    QString m_currentText;
    bool m_prepareAfterImport = false, m_textMode = true;
    int m_option = 0;
    QFile m_runLog, m_errorLog;
    std::unique_ptr<TeBankStatementHead> m_head = std::make_unique<TeBankStatementHead>();
    std::unique_ptr<TeBankStatementItem> m_item = std::make_unique<TeBankStatementItem>();
};

// The exchange files of the outside accounting program ("Byznys Win").
class TeBankImportFormatByznysWin : public TeBankImportFormat
{
public:
    TeBankImportFormatByznysWin(const QString &accountNumber, bool prepareAfterImport);

protected:
    bool ImportFile() override;
};

// The exchange folder's bank files read (the "bank" sub-folder of the exchange folder);
// false when the run could not start or ended on an error (said so).
bool ImportByznysBankFolder(QWidget *owner, const QString &bankFolder);
// Gives the exchange window's bank import to the run above.
void RegisterByznysBankImport();
