#pragma once
// Two file imports from business partners: the promotional discounts of a workbook by
// MLI code and customer type (read 1,000 rows at a time, a row error logged and passed
// over, a log file beside the workbook), and the compensation file handed to the
// server's interface, whose answer lists the problems.

#include "controls/zform.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QLabel;
class QPlainTextEdit;
class TZButton;
class TZEdit;
class TZFilenameEdit;

namespace qiro::runs {

// The MLI code of a cell: trimmed, the last three characters of a longer code, a shorter
// one padded with "0" on the left ("7" -> "007", "12345" -> "345").
QString MliCode(const QString &cell);

// Walks one block of rows (columns A..G each): every row whose column A holds text goes
// to row(index); empty rows are counted and the third one in a row ends the import. The
// count starts anew with each block. True when the import ended within the block;
// keepGoing is asked before each row (the user's stop).
bool WalkMliBlock(const QList<QVariantList> &rows, const std::function<void(int index)> &row,
                  const std::function<bool()> &keepGoing);

// The log file beside the import file: quotes removed, the name cut before its last "."
// and followed by "log.txt".
QString MliLogFileName(const QString &importFile);

} // namespace qiro::runs

class TMLI_discountimport_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TMLI_discountimport_frm(QWidget *owner = nullptr);

    TZFilenameEdit *feFile = nullptr;
    TZEdit *eProcessed = nullptr, *eWritten = nullptr;
    TZButton *btnStart = nullptr, *btnStop = nullptr;
    QPlainTextEdit *mLog = nullptr;

    void btnStartClick();
    void btnStopClick();
    int ErrorCount() const { return m_errors; }

private:
    void runImport();
    void logError(const QString &line);
    void logLine(const QString &line);
    void importRow(const QVariantList &cells);

    bool m_stop = false, m_cancelled = false;
    int m_errors = 0, m_processed = 0, m_written = 0;
    QFile m_log;
    QStringList m_typeIds, m_typeCodes;
};

class Tbrovan_comp_import_Form : public TZForm
{
    Q_OBJECT
public:
    explicit Tbrovan_comp_import_Form(QWidget *owner = nullptr);

    TZFilenameEdit *feFile = nullptr;
    QLabel *lProgress = nullptr;
    QPlainTextEdit *mResult = nullptr;
    TZButton *btnStart = nullptr, *btnStop = nullptr;

    void btnStartClick();
    void btnStopClick();

private:
    void runImport();
};

void ShowMliDiscountImport();

void RegisterPartnerImports();
