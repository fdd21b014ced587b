#pragma once
// The run window of a stored file format: asks the fields the format wants at the start
// (supplier, article group, currency, rate, statistical-code type, brand, price handling,
// any other as text), the input file of an import (uploaded under its ASCII name) or the
// target folder and file of an export, starts the server's job, shows its status, log lines
// and progress, stops it on request and fetches an export's result once it finished.

#include "controls/zform.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QVBoxLayout;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZComboEdit;
class TZDBLookupComboBox;
class TZDirectoryEdit;
class TZEdit;
class TZFilenameEdit;
class TZRadioGroup;
class TZRpcClientDBDataset;
struct TFileFormatStart;

namespace qiro::exchange {
class TJobFollower;
}

class Tfile_start_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfile_start_frm(QWidget *owner = nullptr);
    ~Tfile_start_frm() override;

    QWidget *p_fields = nullptr;
    QWidget *p_supplier = nullptr, *p_price = nullptr, *p_artgroup = nullptr, *p_currency = nullptr,
            *p_rate = nullptr, *p_statcode = nullptr, *p_brand = nullptr, *p_file = nullptr, *p_target = nullptr;
    TZComboEdit *ce_defsup = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TZRadioGroup *rg_price_hot_found = nullptr;
    TZDBLookupComboBox *dbc_artgroup = nullptr;
    TZDBLookupComboBox *dbc_currency = nullptr;
    TZEdit *e_rate = nullptr;
    TZDBLookupComboBox *dbc_statcode_type = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    TZFilenameEdit *e_inputfile = nullptr;
    TZCheckBox *chk_test = nullptr;
    TZDirectoryEdit *e_outputdir = nullptr;
    TZEdit *e_file_name = nullptr;
    QList<TZEdit *> e_other_data;
    QLabel *labelStatus = nullptr;
    QLabel *l_close = nullptr;
    QProgressBar *gauge = nullptr;
    QPlainTextEdit *memoLog = nullptr;
    TZButton *bNewImport = nullptr;
    TZButton *bBreak = nullptr;
    TZButton *bClose = nullptr;

    // Loads the format and lays out its start-time fields; false when the server refused.
    bool Prepare(const TFileFormatStart &request);
    void bNewImportClick();
    // The options document the job gets, from what the window shows now.
    QVariant OptionsDocument() const;
    // The file name the server gets: an export's typed name with "=XX" escapes, an import's
    // uploaded ASCII name.
    QString ServerFileName() const;

    QString InOut() const { return m_inOut; }
    QString JobId() const { return m_jobId; }
    QString Status() const { return m_status; }
    QString SupplierGuid() const { return m_supplierGuid; }
    QStringList GeneratedFields() const { return m_otherFields; }

    // The wait after the job request before it is followed (5 seconds); tests shorten it.
    static int &StartWaitMs();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    QWidget *addPanel(int textId, const QString &caption, QWidget *control);
    void setSupplier(const QString &guid);
    void chooseSupplier();
    bool checkInputs();
    bool upload();
    void convert();
    void saveSettings();
    void showStatus(const QString &status);

    QVBoxLayout *m_fieldsLayout = nullptr;
    QVariant m_head, m_document;
    QString m_code, m_inOut, m_typeId, m_jobId, m_status, m_logEncoding, m_uploadName;
    QString m_supplierField, m_artgroupField, m_currencyField, m_rateField, m_statcodeField, m_brandField;
    bool m_priceShown = false;
    QStringList m_otherFields;
    QString m_supplierGuid;
    int m_reportLineNo = 1000;
    bool m_autostart = false, m_uploaded = false, m_closed = false, m_shownOnce = false;
    qiro::exchange::TJobFollower *m_follower = nullptr;
};

void ShowFileFormatStart(const TFileFormatStart &request);
void RegisterFileFormatStart();
