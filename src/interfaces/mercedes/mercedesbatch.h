#pragma once
// The Mercedes-Benz batch exchanges: CRM export and import, MRA export, the GO order
// status refresh and the xPart imports. Each window gathers its settings, has the server
// start a background job, follows it in the job log and carries the job's files between
// the local folders and the server's file store. Opened by a run mode a window starts by
// itself 300 ms after it shows and closes through the 30-second countdown.
//
// TMercedesBatchForm adds to the shared unattended-run frame the controls the four windows
// have in common, the folders kept after a run and the countdown text with the period, so
// that each window gives only its controls, checks (ValidateRun) and work (ExecuteRun).

#include "interfaces/manufacturer_runs/unattendedrun.h"

#include <QStringList>

class QButtonGroup;
class QRadioButton;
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

class TMercedesBatchForm : public TUnattendedRunForm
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

    bool Unattended() const { return RunFlag(); }
    // The text of the last finish (message or countdown).
    QString LastResult() const { return m_lastResult; }

protected:
    // Builders of the window's own controls, in the order the window shows them.
    void addRow(int textId, const char *caption, QWidget *field);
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

    // The folders kept for the next run, after the work.
    virtual void saveFolders() = 0;
    // The lines of the countdown text around the result.
    virtual QString countdownText(const QString &result) const;
    // Interactive, after the finish message.
    virtual void afterFinish() {}
    void FinishRun(const QString &result) override;

    // Waits for the job; true when it finished, with its result file.
    bool waitForJob(const QString &jobId, QString *resultFile = nullptr);
    // Reports a failed call: -30134 for a missing interface, else the fixed text.
    static void reportFailure(const std::exception &error, const QString &interfaceName, const QString &what);
    // The session's context with more members, as the document a call takes.
    static QVariant sessionDocument(const QVariantMap &more);

private:
    QString m_lastResult;
    QButtonGroup *m_operations = nullptr;
};

class Tmercedes_crm_export_frm : public TMercedesBatchForm
{
    Q_OBJECT
public:
    Tmercedes_crm_export_frm(QWidget *owner, bool unattended, const QString &modeName, bool smart);
    QRadioButton *chk_export = nullptr, *chk_import = nullptr;

protected:
    bool ValidateRun() override;
    QString ExecuteRun() override;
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
    bool ValidateRun() override;
    QString ExecuteRun() override;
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
    bool EnterRun() override;
    bool ValidateRun() override { return true; }
    QString ExecuteRun() override;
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
    bool ValidateRun() override;
    QString ExecuteRun() override;
    void saveFolders() override;
    QString countdownText(const QString &result) const override;
    void afterFinish() override;

private:
    QString importXpartFile(const QString &file, const QString &method);

    QString m_brand, m_importKey, m_archiveKey;
};
