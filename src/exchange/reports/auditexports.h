#pragma once
// The audit exports the server builds as jobs: the tax authority's invoice data
// ("Adóhatósági ellenőrzési adatszolgáltatás"), followed in the job log, and the general
// ledger's audit XML ("AuditXML FkTet export"), fetched into a local folder once finished.

#include "controls/zform.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TDataSource;
class TZButton;
class TZCheckBox;
class TZDBCheckComboBox;
class TZDateEdit;
class TZDirectoryEdit;
class TZEdit;

class Tnav_data_export_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnav_data_export_frm(QWidget *owner = nullptr);
    QWidget *pMain = nullptr, *pButtons = nullptr;
    TZDBCheckComboBox *dbccmb_site = nullptr;
    TZCheckBox *chk_site = nullptr;
    TZDateEdit *de_document_date_from = nullptr, *de_document_date_to = nullptr;
    TZButton *btn_document_date = nullptr;
    TZDBCheckComboBox *dbccmb_document_number_prefix = nullptr;
    TZCheckBox *chk_document_number_prefix = nullptr;
    TZEdit *eb_document_number_serial_from = nullptr, *eb_document_number_serial_to = nullptr;
    TZDateEdit *de_document_number_year = nullptr;
    TZButton *okbtn = nullptr, *cancelbtn = nullptr;

    // The options the export would send now; invalid when no criterion is given.
    QVariant OptionsDocument();
    void okbtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_preset = -1;
};

// The month count of an audit period, years counted (January to March: 3; November to
// February of the next year: 4).
int AuditMonthCount(const QDate &from, const QDate &until);
// "AuditXML_FK_" + the first six letters of the company + "_" + year and month (no leading
// zero) of both dates + ".xml".
QString AuditXmlFileName(const QString &company, const QDate &from, const QDate &until);

class Tfrm_request : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_request(QWidget *owner = nullptr);
    TZDirectoryEdit *OutputFileDir = nullptr;
    TZDateEdit *from_date = nullptr, *until_date = nullptr;
    TZButton *BtnTolig = nullptr;
    TZEdit *ce_dtime = nullptr;
    TZButton *btn_audit = nullptr, *bbtnVissza = nullptr;

    void BtnToligClick();
    void audit();
    // Asks the server the expected run time of the period in the window.
    void ReadExpectedRunTime();
};

void ShowNavDataExport(QWidget *owner);
void ShowAuditXmlExport(QWidget *owner);
void RegisterAuditExports();
