#pragma once
// The manufacturers' parts price-list imports that read the file themselves: one window
// per make, all alike. The window reads the chosen file line by line, cuts each line by
// the make's layout (pricelistlayouts.h) and sends one stored-procedure call per article
// line; a line the server refuses goes to the log and the run goes on. The window also
// keeps the brand's default supplier and default article group (system parameters
// "def_sup" and "def_artgroup" of the session's brand).
//
// The loop lets window messages through after every line, so Stop and repainting work.
// While it runs, "Ok" and the close box only ask it to stop: the window closes after the
// loop has ended, never under it.

#include "base/params.h"
#include "controls/zform.h"
#include "parts/orderfiles/pricelistlayouts.h"

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class Text_File;
class TZComboEdit;
class TZCurrencyEdit;
class TZDBLookupComboBox;
class TZFilenameEdit;

// How one make's window differs from the others.
struct TPriceListMember
{
    QString caption;
    QString procedure;
    bool currency = false; // currency and rate
    bool artgroup = true;
    // Lines skipped: blank after trimming, or (false) lines of 0 or 1 character.
    bool skipBlank = true;
    // Heading lines at the top of the file, never sent.
    int headingLines = 0;
    // Progress by the bytes the reader consumed rather than by the line's length.
    bool progressByBytes = false;
    bool showProgress = true;
    // The end of a run: with this, a finished file tells success or failure and the
    // window closes when the log is empty even after a stop.
    bool endTellsFailure = false;
    // Answering no to the supplier question shows the stored supplier again; answering
    // no to the group question leaves the chosen group on screen.
    bool supplierNoRestores = false;
    bool groupNoKeepsChoice = false;
    // Start stays disabled while the file is read.
    bool startDisabledWhileRunning = false;
};

class TPriceListImportForm : public TZForm
{
    Q_OBJECT
public:
    TPriceListImportForm(const TPriceListMember &member, QWidget *owner = nullptr);
    ~TPriceListImportForm() override;

    TZFilenameEdit *Edit7 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    QProgressBar *pb = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    TZComboEdit *ComboEdit3 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    TZDBLookupComboBox *dcb_artgroup = nullptr;
    TZDBLookupComboBox *cdb_currency = nullptr;
    TZCurrencyEdit *ne_rate = nullptr;

    void ZFormShowModal();
    void Button1Click();
    virtual void Button2Click();
    virtual void convert();
    void ComboEdit3ButtonClick();
    void dcb_artgroupKeyValueChanged();

    const TPriceListMember &member() const { return m_member; }
    bool running() const { return m_running; }
    int linesRead() const { return m_read; }
    int linesWritten() const { return m_written; }

protected:
    // Checks before anything starts; false leaves the window idle.
    virtual bool checkStart() { return true; }
    // Checks of the file name before it is opened; false stops the run (idle again).
    virtual bool checkFile(const QString &fileName)
    {
        Q_UNUSED(fileName);
        return true;
    }
    // Reads what comes before the data (a header, a layout file); false ends the run
    // with what it logged.
    virtual bool prepare(Text_File &file, const QString &fileName)
    {
        Q_UNUSED(file);
        Q_UNUSED(fileName);
        return true;
    }
    virtual bool skipLine(const QByteArray &line) const;
    // The server-side members hand the whole file over and cut no line.
    virtual qiro::parts::TPriceListLine parseLine(const QByteArray &line)
    {
        Q_UNUSED(line);
        return {};
    }
    // The file is missing: the make reports it (default: a message box).
    virtual void reportMissingFile(const QString &message);

    void log(const QString &line);
    void setLoading(bool on) { m_loading = on; }
    qiro::parts::TPriceListChoices choices() const;
    QString fileName() const;
    // Back to idle: the caption "Start" and the focus on the file.
    void backToStart();

    void closeEvent(QCloseEvent *event) override;

public:
    // While the loop runs it only asks it to stop; the window closes afterwards.
    void reject() override;

private:
    void sendLine(const qiro::parts::TPriceListLine &line);
    // Sends the lines gathered so far in one call and counts or logs each.
    void sendPending();
    void finishRun(bool endOfFile);

    TPriceListMember m_member;
    bool m_stop = false;
    bool m_running = false;
    int m_closeAfterRun = -1; // the result to close with once the loop ends
    bool m_loading = false;
    int m_read = 0;
    int m_written = 0;
    int m_supplierId = 0;
    int m_artgroupId = 0;
    // The article lines read and not sent yet: a price list goes to the server in calls of
    // many lines, not one call a line.
    QList<qiro::Params> m_pending;
};

class TFiat_conv_Form : public TPriceListImportForm
{
    Q_OBJECT
public:
    explicit TFiat_conv_Form(QWidget *owner = nullptr);

protected:
    qiro::parts::TPriceListLine parseLine(const QByteArray &line) override;
};

class Tiveco_conv_Form : public TPriceListImportForm
{
    Q_OBJECT
public:
    explicit Tiveco_conv_Form(QWidget *owner = nullptr);

protected:
    bool checkStart() override;
    bool skipLine(const QByteArray &line) const override;
    bool prepare(Text_File &file, const QString &fileName) override;
    qiro::parts::TPriceListLine parseLine(const QByteArray &line) override;

private:
    QList<qiro::parts::TIvecoColumn> m_columns;
};

class Tmercedes_conv_Form : public TPriceListImportForm
{
    Q_OBJECT
public:
    explicit Tmercedes_conv_Form(QWidget *owner = nullptr);

protected:
    qiro::parts::TPriceListLine parseLine(const QByteArray &line) override;
};

class Tmitsubishi_conv_Form : public TPriceListImportForm
{
    Q_OBJECT
public:
    explicit Tmitsubishi_conv_Form(QWidget *owner = nullptr);

protected:
    qiro::parts::TPriceListLine parseLine(const QByteArray &line) override;
};

class TNissan_conv_Form : public TPriceListImportForm
{
    Q_OBJECT
public:
    explicit TNissan_conv_Form(QWidget *owner = nullptr);

protected:
    qiro::parts::TPriceListLine parseLine(const QByteArray &line) override;
};

class Tpeugeot_conv_Form : public TPriceListImportForm
{
    Q_OBJECT
public:
    explicit Tpeugeot_conv_Form(QWidget *owner = nullptr);

protected:
    qiro::parts::TPriceListLine parseLine(const QByteArray &line) override;
};

class Thyundai_conv_Frm : public TPriceListImportForm
{
    Q_OBJECT
public:
    explicit Thyundai_conv_Frm(QWidget *owner = nullptr);

protected:
    bool checkFile(const QString &fileName) override;
    bool skipLine(const QByteArray &line) const override;
    qiro::parts::TPriceListLine parseLine(const QByteArray &line) override;
};

class Tchrysler_conv_Form : public TPriceListImportForm
{
    Q_OBJECT
public:
    explicit Tchrysler_conv_Form(QWidget *owner = nullptr);
    void cdb_currencyKeyValueChanged();

protected:
    bool checkStart() override;
    qiro::parts::TPriceListLine parseLine(const QByteArray &line) override;
};

// Volvo and Kia: the positions come from a layout file beside the price list.
class TLayoutPriceListForm : public TPriceListImportForm
{
    Q_OBJECT
public:
    TLayoutPriceListForm(qiro::parts::TLayoutMake make, const TPriceListMember &member, QWidget *owner);

protected:
    bool checkStart() override;
    bool checkFile(const QString &fileName) override;
    bool prepare(Text_File &file, const QString &fileName) override;
    qiro::parts::TPriceListLine parseLine(const QByteArray &line) override;
    void reportMissingFile(const QString &message) override;

private:
    // Volvo tells in a box, Kia in the log.
    void tell(const QString &message);
    qiro::parts::TLayoutMake m_make;
    QList<qiro::parts::TLayoutField> m_fields;
};

class Tvolvo_conv_Form : public TLayoutPriceListForm
{
    Q_OBJECT
public:
    explicit Tvolvo_conv_Form(QWidget *owner = nullptr);
};

class Tkia_conv_Form : public TLayoutPriceListForm
{
    Q_OBJECT
public:
    explicit Tkia_conv_Form(QWidget *owner = nullptr);
};

// The file name typed into an import window, without its surrounding quotes.
QString UnquotedImportFileName(const QString &typed);
// A close asked while an import loop runs only asks the loop to stop and remembers the
// result to close with afterwards; true when the close is held so.
bool HoldCloseWhileRunning(bool running, bool &stop, int &closeAfterRun);

// The closing message of an import run (text 2204291 or 2204292), naming the file as the
// user gave it.
void TellPriceListImportOutcome(bool failed, const QString &file);

// The layout file of a price list: the exact name, else a name in the same folder that
// differs only by case (Linux file names are case-sensitive, the makes' are not).
QString FindLayoutFile(const QString &priceListFile);

// The openers that take the generic file-format import when the make's format has a
// live version.
void ImportMercedesPartList(QWidget *owner = nullptr);
void ImportNissanPartList(QWidget *owner = nullptr);
void ImportPeugeotPartList(QWidget *owner = nullptr);
void ImportVolvoPartList(QWidget *owner = nullptr);
void ImportKiaPartList(QWidget *owner = nullptr);
// The Mazda price list: the generic import of its live format, else nothing.
void ImportMazdaPriceList(QWidget *owner = nullptr);

// The menu items of the price-list and dealer-stock imports.
void RegisterPriceListOpeners();
