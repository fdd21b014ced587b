#pragma once
// "Problémás vagy hiányzó bizonylatok" (`TFrm_missing_doc`): before a period is closed the
// server looks for gaps in the numbering of each document kind (missing documents) and for
// documents posted wrongly or not at all (problem documents). Run before a VAT closing
// (kind "A"), found problems can be accepted at the exit, which the server notes in the VAT
// log of the working year. "Áfa log" (`Tvat_log_frm`) shows a local log file and saves a
// copy into a chosen folder.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class TFrm_missing_doc : public TZForm
{
    Q_OBJECT
public:
    // kind "" (the menu: the missing-documents check over the working year) or "A" (the
    // problem check over the given span, before a VAT closing).
    TFrm_missing_doc(QWidget *owner, const QString &kind, const QDate &from, const QDate &to);
    ~TFrm_missing_doc() override;

    QString Kind() const { return m_kind; }
    // 0: the caller may go on; 1: it may not.
    int Result() const { return m_result; }
    int ProblemCount() const;
    int MissingCount() const;
    // A field of a row of the problem or the missing-documents list, in the lists' order.
    QString ProblemField(int row, const QString &field) const;
    QString MissingField(int row, const QString &field) const;

    void keresClick();
    void ZBTnBizchkExitClick();
    void BtnDateChoiClick();
    void ZBTnBizchkKontClick();

    // The kind letter and the translated name the missing-documents search sends.
    struct MissingKind
    {
        const char *letter;
        int textId;
        const char *name;
    };
    static const QList<MissingKind> &MissingKinds();
    // The row colour of a problem type ("M" red, "T" yellow, "S" purple); invalid for none.
    static QColor ProblemColour(const QString &type);

    TZDateEdit *edattol = nullptr, *edatig = nullptr;
    TZButton *BtnDateChoi = nullptr, *keres = nullptr, *ZBTnBizchkExit = nullptr, *ZBTnBizchkKont = nullptr;
    QTabWidget *pages = nullptr;
    QWidget *TShBizChk = nullptr, *TShBizhiany = nullptr;
    QList<QRadioButton *> kindButtons;
    TZcxGrid *dbghiba = nullptr, *dbgmissing = nullptr;
    TZcxGridDBTableView *problemView = nullptr, *missingView = nullptr;

private:
    // Ends the window with the result kept.
    void finish();
    void searchProblems();
    void searchMissing();
    QString m_kind;
    int m_result = 1;
    std::unique_ptr<TZRpcClientDBDataset> m_problems, m_missing;
    std::unique_ptr<TDataSource> m_problemSource, m_missingSource;
};

class Tvat_log_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvat_log_frm(QWidget *owner);
    // Loads the file: line by line with an empty mode, else whole. False (and the memo
    // empty) when the file cannot be read.
    bool view(const QString &fileName, const QString &mode);
    // "Mentés": with a typed name, into a chosen folder; the window closes either way.
    void ZButton1Click();
    // The path a copy goes to: the folder and the bare typed name; empty for a name that
    // is empty or would leave the folder.
    static QString SavePath(const QString &folder, const QString &typedName);

    QPlainTextEdit *memoError = nullptr;
    TZEdit *e_filename = nullptr;
    TZButton *ZButton1 = nullptr, *ZButton2 = nullptr;
};

// The missing-documents and problem checks; see TFrm_missing_doc. A null date is none.
int CheckMissingDocuments(const QString &kind, const QDate &from, const QDate &to);
// The viewer on a local file.
void ShowVatLogView(const QString &fileName, const QString &mode);
// The server file the accepted problems of a year are written to.
QString VatLogFileName(int year);

// What the period windows share: a call on the accounting session, a day as the period
// calls send it ("yyyy.mm.dd"), and a day of a date column of a row.
QVariant PeriodWorkCall(const QString &method, const QVariantList &args);
QString PeriodDayParam(const QDate &day);
QDate PeriodDayOf(const QVariant &value);

void RegisterPeriodChecks();
