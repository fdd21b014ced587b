#pragma once
// The exports whose server builds and sends the file itself with the settings it keeps:
// PSA WebConnect (a period of modification dates) and NetEQC show the server's FTP
// settings read-only and refuse to start while one is missing; Nissan PRISM shows the
// connection data the server proposes and sends what the user left in the edits. The
// NetEQC list shows the rows the NetEQC export would send.

#include "interfaces/manufacturer_runs/unattendedrun.h"

class TZEdit;

class Tpsa_webconnect_export_frm : public TUnattendedRunForm
{
    Q_OBJECT
public:
    // neteqc: the NetEQC export (no period, no file name, the brand left alone).
    Tpsa_webconnect_export_frm(QWidget *owner, bool runFlag, bool neteqc);

    TZDBLookupComboBox *dblcmb_site = nullptr;
    TZDateEdit *deFrom = nullptr, *deTo = nullptr;
    TZEdit *eFileName = nullptr, *eUrl = nullptr, *eUser = nullptr, *ePassword = nullptr;

protected:
    bool ValidateRun() override;
    QString ExecuteRun() override;
    void FinishRun(const QString &result) override;

private:
    void readSettings();

    bool m_neteqc;
    QList<std::pair<TZEdit *, QString>> m_required;
};

class Tnissan_prism_export_frm : public TUnattendedRunForm
{
    Q_OBJECT
public:
    Tnissan_prism_export_frm(QWidget *owner, bool runFlag);

    TZDBLookupComboBox *dblcmb_site = nullptr;
    TZEdit *eFranchise = nullptr, *eSequence = nullptr, *eUrl = nullptr, *eUser = nullptr, *ePassword = nullptr;
    TZDateEdit *deFrom = nullptr, *deTo = nullptr;

protected:
    bool ValidateRun() override;
    QString ExecuteRun() override;
    void FinishRun(const QString &result) override;
};

bool ShowPsaWebconnectExport(bool runFlag);
bool ShowPsaNeteqcExport(bool runFlag);
void ShowPsaNeteqcView();
bool ShowNissanPrismExport(bool runFlag);

void RegisterSettingsExports();
