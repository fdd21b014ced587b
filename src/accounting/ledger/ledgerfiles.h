#pragma once
// Files between the user's disk and the server's file store for the general ledger: the
// yearly opening amounts of the accounts without a customer account go up as a
// spreadsheet that the server books, and the files the server leaves in its ledger folder
// come down into a local folder.

#include "controls/zform.h"

class QProgressBar;
class TZButton;
class TZDirectoryEdit;
class TZEdit;
class TZFilenameEdit;
class QTimer;

class Tfrm_open_xls_import : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_open_xls_import(QWidget *owner = nullptr);

    TZFilenameEdit *e_filename = nullptr;
    TZButton *btnStart = nullptr, *btnExit = nullptr;

    // "Bedolgozás indítása": uploads the file and has it booked; true when it was.
    bool Start();

private:
    QString m_shortPath, m_fileName;
};

class Tinv_xml_send_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tinv_xml_send_frm(QWidget *owner = nullptr);

    TZDirectoryEdit *deExportFileDir = nullptr;
    QProgressBar *gauge = nullptr;
    TZEdit *site = nullptr;
    TZButton *btnExport = nullptr, *btnExit = nullptr;
    QTimer *tmrStart = nullptr;
    // Set by the opener for the unattended start-up run.
    bool unattended = false;

    // "Export": every file of the server's ledger folder into the export folder, each
    // removed on the server once it is here; the server paths copied.
    QStringList Export();
    // The server folder the files come from, by the session's country.
    static QString ServerFolder();

protected:
    void showEvent(QShowEvent *event) override;
};

// Needs "konyvfunc_szla_kontirozhat" (refused with its message: false); shows the download
// window modally, unattended for the start-up run. True when it closed with OK.
bool ShowLedgerFileDownload(bool unattended);
// The opening-balance upload window (its right is the menu row's).
void ShowOpeningBalanceImport(QWidget *owner);
