#pragma once
// Import of partner-to-partner-group links from a text file ("partner id;group name"
// per line): the links go to the server in batches (each id list at most 4000
// characters), every group name is looked up once. Lines whose partner id is not a
// whole number, and names of no group, are reported and skipped, so the two lists
// always stay in step; Stop writes the open batch before it ends. Refused batches are
// also logged to "custypelink.log" in the temporary folder.

#include "controls/zform.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class TZButton;

// The import's steps without a window: lines in, batches out.
class TCustypeLinkImport
{
public:
    // The group's id by its name (0: no such group); a batch's two lists (throws when
    // the server refuses it).
    std::function<int(const QString &name)> lookupGroup;
    std::function<void(const QString &cusIds, const QString &custypeIds)> writeBatch;

    int linesProcessed = 0;
    int linksQueued = 0;
    int linksSent = 0;
    int groupLookups = 0;
    QStringList errors; // one entry per refused line or batch
    // The log of refused batches (the input line and the message, two lines each);
    // empty: none. StartLog writes it anew; false (with the reason) when it cannot.
    QString logPath;
    bool StartLog(QString &error);

    // A blank line is skipped and not counted.
    void ImportLine(const QString &line);
    // Writes the open batch, if any.
    void Flush();

private:
    void report(const QString &line, const QString &message);
    QStringList m_cusIds, m_custypeIds;
    int m_cusLength = 0, m_custypeLength = 0;
    QHash<QString, int> m_groups;
    QString m_line;
};

class Tcustype_link_import_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcustype_link_import_frm(QWidget *owner = nullptr);

    QLineEdit *Edit7 = nullptr; // import file
    QLineEdit *Edit1 = nullptr; // the line being processed
    QLineEdit *Edit2 = nullptr; // lines processed
    QLineEdit *Edit3 = nullptr; // links queued
    QProgressBar *pb = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    // Where refused batches are logged (empty: "custypelink.log" in the temporary folder).
    QString logPath;
    TZButton *Button1 = nullptr; // Start, then Ok
    TZButton *Button2 = nullptr; // Stop

    void Button1Click();
    void Button2Click() { m_stop = true; }
    // Runs the import of the file named in Edit7; true when it ran to its end or Stop.
    bool RunCustypeLinkImport();

private:
    bool m_stop = false;
    bool m_ran = false;
};
