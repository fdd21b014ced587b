#pragma once
// The manufacturers' billing-data imports from text files: one window per make, one
// stored-procedure call per item line; an item the server refuses goes to the log and the
// run goes on. A clean run tells success and closes the window; a run with log entries
// leaves it open with "Ok", which closes it.
//
// The loop lets window messages through after every line, so Stop works. While it runs,
// Stop, "Ok" and the close box only ask it to stop: the window closes after the loop has
// ended, never under it.

#include "controls/zform.h"
#include "parts/orderfiles/pricelistlayouts.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class EZClientDBError;
class TZFilenameEdit;

class TBillingImportForm : public TZForm
{
    Q_OBJECT
public:
    TZFilenameEdit *Edit7 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr;
    QPushButton *button1 = nullptr, *Button2 = nullptr;

    void button1Click();
    void Button2Click();
    virtual void convert();

    bool running() const { return m_running; }
    void reject() override;

protected:
    TBillingImportForm(const QString &caption, const QString &procedure, QWidget *owner);

    // The values of one line; Log ends the run (Peugeot) or only logs the line.
    virtual qiro::parts::TPriceListLine parseLine(const QString &line) = 0;
    virtual bool logEndsRun() const { return false; }
    // What the log says of an item the server refused.
    virtual void logRefusal(const QString &line, const EZClientDBError &error) = 0;
    virtual QString missingFileMessage() const = 0;
    // Stop closes the window (Cancel) as well.
    virtual bool stopCloses() const { return false; }

    void log(const QString &text);
    // The file typed into Edit7 when it exists; else the missing-file message, back to
    // "Start" and an empty name.
    QString existingFile();
    // Sends one item; a refusal goes to logRefusal with `source` (the line or row).
    void sendItem(const qiro::parts::TPriceListLine &item, const QString &source);
    // Before and after a run: the counters, the buttons, the run flags.
    void beginRun();
    // Idle again, whatever ended the run.
    void setIdle();
    // The end of a run: a clean run not stopped tells success and closes.
    void endRun();
    bool stopAsked() const { return m_stop; }
    void closeEvent(QCloseEvent *event) override;

private:
    QString fileName() const;

    QString m_procedure;
    bool m_running = false;
    bool m_stop = false;
    int m_closeAfterRun = -1;
    int m_read = 0, m_written = 0;
};

// Peugeot and Citroen: fixed positions, the make letter checked against the current brand.
class Tpeugeot_billingimport_frm : public TBillingImportForm
{
    Q_OBJECT
public:
    explicit Tpeugeot_billingimport_frm(QWidget *owner = nullptr);

protected:
    qiro::parts::TPriceListLine parseLine(const QString &line) override;
    bool logEndsRun() const override { return true; }
    void logRefusal(const QString &line, const EZClientDBError &error) override;
    QString missingFileMessage() const override;

private:
    QChar m_brandLetter;
    QString m_brandName;
    int m_siteId = 0;
};

// Mercedes-Benz and Smart: fields between ";".
class Tmercedes_billingimport_frm : public TBillingImportForm
{
    Q_OBJECT
public:
    explicit Tmercedes_billingimport_frm(QWidget *owner = nullptr);

protected:
    qiro::parts::TPriceListLine parseLine(const QString &line) override;
    void logRefusal(const QString &line, const EZClientDBError &error) override;
    QString missingFileMessage() const override;
    bool stopCloses() const override { return true; }
};

// The workbook members: the sheet active when the workbook opens, read in blocks of
// 1000 rows; the third blank item row in a row ends the run. Every refused item stays
// in the log.
class TWorkbookBillingImportForm : public TBillingImportForm
{
    Q_OBJECT
public:
    void convert() override;

protected:
    TWorkbookBillingImportForm(const QString &caption, const QString &procedure, int firstRow, QWidget *owner);
    // Checks the sheet before the items (Suzuki); false ends the run with the message.
    virtual QString checkSheet(const QList<QStringList> &head) { Q_UNUSED(head); return {}; }
    virtual qiro::parts::TPriceListLine itemRow(const QStringList &cells) = 0;
    void logRefusal(const QString &line, const EZClientDBError &error) override;
    QString missingFileMessage() const override;
    qiro::parts::TPriceListLine parseLine(const QString &) override { return {}; }
    bool stopCloses() const override { return true; }

    QList<QStringList> m_head; // rows 1..5, columns A..M
    int m_siteId = 0;

private:
    int m_firstRow;
};

class Tsuzuki_billingimport_frm : public TWorkbookBillingImportForm
{
    Q_OBJECT
public:
    explicit Tsuzuki_billingimport_frm(QWidget *owner = nullptr);

protected:
    QString checkSheet(const QList<QStringList> &head) override;
    qiro::parts::TPriceListLine itemRow(const QStringList &cells) override;
};

class Tsk_hyundai_billingimport_frm : public TWorkbookBillingImportForm
{
    Q_OBJECT
public:
    explicit Tsk_hyundai_billingimport_frm(QWidget *owner = nullptr);

protected:
    qiro::parts::TPriceListLine itemRow(const QStringList &cells) override;

private:
    bool m_czech = false;
};

// Ford's billing data from Dealis: a workbook whose row 1 names the columns. The
// headings are found once before the first row; a missing one is told once and nothing
// is sent. Any error of a row ends the import at that row.
class Tdealis_billingimport_xls_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tdealis_billingimport_xls_frm(QWidget *owner = nullptr);

    TZFilenameEdit *Edit7 = nullptr;
    QPushButton *btn_import = nullptr;

    void btn_importClick();
    int itemsSent() const { return m_sent; }

private:
    int m_sent = 0;
};

void ImportSuzukiBillingData(QWidget *owner = nullptr);
void ImportSkHyundaiBillingData(QWidget *owner = nullptr);

// The Mercedes window; from the Smart menu under the Smart name.
void ImportMercedesBillingData(QWidget *owner = nullptr, bool smart = false);

// The menu items of the billing-data imports.
void RegisterBillingImportOpeners();
