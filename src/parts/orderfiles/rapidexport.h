#pragma once
// "RAPID IP export": a Ford supplier order written as the RAPID file of the installation
// (EDIFACT ORDERS, the in-house file for the dealer hub, or the rush file) into a chosen
// folder under a RAPID order number unique among the make's open orders; the site's
// numbering is then updated on the server.

#include "controls/zform.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSet;

// The help page of the RAPID export, which the other makes' order files share.
inline constexpr const char *kRapidExportHelpTopic = "html/rapidip_felad.html";

struct TRapidExportArgs
{
    QWidget *owner = nullptr;
    int supplierOrderHeadId = 0, orderType = 0;
    // In: the proposed number (blank: from the site's numbering); out: the number sent.
    QString rapidNumber;
    // The voucher's rows (strno, art_number, art_id, locator, QUANTITY, a_quantity).
    TDataSet *items = nullptr;
};

class Trapid_ip_felad_frm : public TZForm
{
    Q_OBJECT
public:
    Trapid_ip_felad_frm(TRapidExportArgs &args, QWidget *owner = nullptr);

    // The opening steps; false (with the reason shown) when the window may not open.
    bool Setup();
    bool NumberGiven() const { return m_numberGiven; }
    int Reference() const { return m_reference; }

    QLineEdit *main_dlrcodeedt = nullptr, *ilnedt = nullptr, *expdiredt = nullptr, *rapidnumedt = nullptr;
    QComboBox *dbl_shipsitecode = nullptr;
    QCheckBox *cbtest = nullptr;
    QPushButton *ZButton3 = nullptr, *okbtn = nullptr, *cancelbtn = nullptr;

    void okbtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool checkrapidszam();
    bool writeFile(const QString &name, const QByteArray &bytes);

    TRapidExportArgs &m_args;
    int m_reference = 0;
    bool m_numberGiven = false;
};

// True when the file was written, the site's numbering updated and it was no test file.
bool ExportRapidOrder(TRapidExportArgs &args);
