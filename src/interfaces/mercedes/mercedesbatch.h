#pragma once
// The Mercedes-Benz batch exchanges: CRM export and import, MRA export, the GO order
// status refresh and the xPart imports. Each window gathers its settings, has the server
// start a background job, follows it in the job log and carries the job's files between
// the local folders and the server's file store. Opened by a run mode a window starts by
// itself 300 ms after it shows and closes through the 30-second countdown.
//
// TMercedesBatchForm holds the whole run (checks, work, folders, finish) so that the four
// windows give only their controls, checks and work.

#include "controls/zform.h"

#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QProgressBar;
class QRadioButton;
class QTimer;
class TZButton;
class TZCheckBox;
class TZDBLookupComboBox;
class TZDateEdit;
class TZDirectoryEdit;
class TZEdit;

namespace qiro::mercedes {

// A value for a server call: maps become documents and lists arrays, at any depth (the
// call's writer knows documents, not plain maps).
QVariant CallDocument(const QVariant &value);

// Unpacks every file entry of the archive into the folder under its plain name (never
// outside the folder), overwriting; the entry names in archive order come back and the
// archive is deleted. Raises Exception when it cannot be read or written out.
QStringList UnpackResultArchive(const QString &archive, const QString &folder);
// Packs the file into "<file name>.zip" of the temporary folder (an older one is
// replaced); the archive's path. Raises Exception when it cannot be written.
QString ZipFileToTemp(const QString &file);

void RegisterMercedesBatchWindows();

} // namespace qiro::mercedes

class TMercedesBatchForm : public TZForm
{
    Q_OBJECT
public:
    TMercedesBatchForm(QWidget *owner, bool unattended, const QString &objectName);

    TZDBLookupComboBox *dblcmb_site = nullptr;
    TZEdit *ebGSSNCompanyID = nullptr, *ebGSSNDealerID = nullptr, *ebOutletCode = nullptr;
    TZDateEdit *deTransactionDateFrom = nullptr, *deTransactionDateTo = nullptr;
    TZButton *btnTransactionDate = nullptr;
    TZDirectoryEdit *deExportFileDir = nullptr, *deImportFileDir = nullptr, *deImportArchiveFileDir = nullptr;
    QWidget *grpb_operatipon = nullptr;
    QProgressBar *gg = nullptr;
    QWidget *pMain = nullptr, *pButtons = nullptr;
    TZButton *okbtn = nullptr, *cancelbtn = nullptr;
    QTimer *startTimer = nullptr;

    bool Unattended() const { return m_unattended; }
    int DatePreset() const { return m_datePreset; }
    // The text of the last finish (message or countdown).
    QString LastResult() const { return m_lastResult; }

protected:
    void showEvent(QShowEvent *event) override;

    // Builders of the shared controls, in the order the window shows them.
    QGridLayout *mainGrid() const { return m_grid; }
    void addRow(int textId, const char *caption, QWidget *field, QWidget *extra = nullptr);
    TZEdit *addEdit(const char *name, int textId, const char *caption);
    TZDirectoryEdit *addFolder(const char *name, int textId, const char *caption);
    void addSiteAndDates(int preset);
    QRadioButton *addOperation(const char *name, int textId, const char *caption);
    void finishLayout(int okTextId, const char *okText);

    // A required value: "%s required!" with the label's caption, focus on the control.
    bool requireText(QWidget *control, const QString &value, int textId, const char *caption);
    // A folder that must be given and exist.
    bool requireFolder(TZDirectoryEdit *edit, int textId, const char *caption);
    // The GSSN company and dealer ids (and the MRA outlet code) of the own site; the
    // current make becomes MERCEDES-BENZ.
    void addGssnCodes(bool withOutlet);
    // "yyyy-mm-dd" of a date editor, empty for no date.
    static QString isoDate(TZDateEdit *edit);

    // Before the run's frame: false ends the click without anything else.
    virtual bool enterRun() { return true; }
    virtual bool checks() = 0;
    // The result text of the work.
    virtual QString work() = 0;
    virtual void saveFolders() = 0;
    // The lines of the countdown text around the result.
    virtual QString countdownText(const QString &result) const;
    // Interactive, after the finish message.
    virtual void afterFinish() {}

    // The job id of a call's reply (item 0).
    static QString jobOf(const QVariant &reply);
    // Waits for the job; true when it finished, with its result file.
    bool waitForJob(const QString &jobId, QString *resultFile = nullptr);
    // Reports a failed call: -30134 for a missing interface, else the fixed text.
    static void reportFailure(const std::exception &error, const QString &interfaceName, const QString &what);
    QVariantMap sessionDocument() const;

private:
    void okbtnClick();

    bool m_unattended = false;
    bool m_started = false;
    int m_datePreset = -1;
    QGridLayout *m_grid = nullptr;
    QString m_lastResult;
    QButtonGroup *m_operations = nullptr;
    QWidget *m_operationBox = nullptr;
};

class Tmercedes_crm_export_frm : public TMercedesBatchForm
{
    Q_OBJECT
public:
    Tmercedes_crm_export_frm(QWidget *owner, bool unattended, const QString &modeName, bool smart);
    QRadioButton *chk_export = nullptr, *chk_import = nullptr;

protected:
    bool checks() override;
    QString work() override;
    void saveFolders() override;

private:
    QString exportCrm(const QString &folder);
    QString importCrmFolder(const QString &folder, const QString &archive, const QString &dealerId);
    QString importCrmFile(const QString &file);
};

class Tmercedes_mra_export_frm : public TMercedesBatchForm
{
    Q_OBJECT
public:
    Tmercedes_mra_export_frm(QWidget *owner, bool unattended, bool smart);

protected:
    bool checks() override;
    QString work() override;
    void saveFolders() override;

private:
    void downloadMraFile(const QString &prefix, const QString &name, QString &result);
};

class Tmercedes_go_import_retrieve_orders_frm : public TMercedesBatchForm
{
    Q_OBJECT
public:
    Tmercedes_go_import_retrieve_orders_frm(QWidget *owner, bool unattended);
    TZCheckBox *chk_list_all_site = nullptr, *chk_only_unfetched_order_refresh_srsds = nullptr;

protected:
    bool enterRun() override;
    bool checks() override { return true; }
    QString work() override;
    void saveFolders() override {}
};

class Tmercedes_xpart_import_frm : public TMercedesBatchForm
{
    Q_OBJECT
public:
    Tmercedes_xpart_import_frm(QWidget *owner, bool unattended, const QString &modeName, bool smart);
    QRadioButton *chk_pricelist = nullptr, *chk_biling_data = nullptr;
    QString BrandName() const { return m_brand; }

protected:
    bool checks() override;
    QString work() override;
    void saveFolders() override;
    QString countdownText(const QString &result) const override;
    void afterFinish() override;

private:
    QString importXpartFile(const QString &file, const QString &method);

    QString m_brand, m_importKey, m_archiveKey;
};
