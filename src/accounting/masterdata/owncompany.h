#pragma once
// The own company record of accounting ("Saját cégadatok"): name, address, tax numbers,
// country, its site and the SMTP server of e-mail, shown and changed, and a connection
// test of that SMTP server. One window per session, modeless.

#include "controls/zform.h"

#include <memory>

class QProgressBar;
class TZButton;
class TZDBLookupComboBox;
class TZEdit;
class TZLabel;
class TZPanel;
class TZDataSource;
class TZRpcClientDBQuery;

class Tfrm_Sajat_Cegadatok : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_Sajat_Cegadatok(QWidget *parent = nullptr);
    ~Tfrm_Sajat_Cegadatok() override;

    TZPanel *pnlEdit = nullptr;
    TZDBLookupComboBox *cmbxTelephely = nullptr;
    TZEdit *edCegnev = nullptr, *edIrszam = nullptr, *edVaros = nullptr, *edCim = nullptr,
           *edAdoszam = nullptr, *edTelefon = nullptr, *edKSHszam = nullptr, *edEUAdoszam = nullptr,
           *edOrszag = nullptr, *edSmtpServer = nullptr, *edSmtpPort = nullptr;
    TZLabel *lblSmtpStatus = nullptr;
    QProgressBar *pbSmtp = nullptr;
    TZButton *btnModositas = nullptr, *btnBezaras = nullptr, *bSmtpTest = nullptr;

    bool Editing() const { return m_editing; }
    // The port the port box holds (grouped digits read as one number); -1 when none.
    int PortValue() const;

    void btnModositasClick();
    void btnBezarasClick();
    void bSmtpTestClick();
    void cmbxTelephelyExit();

    // The SMTP connection test; tests put their own in its place.
    static std::function<void(const QString &user, const QString &host, int port)> &SmtpTester();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openRecord();
    void fillFromRecord();
    void setEditing(bool editing);
    bool save();
    void takeSmtpSettings();

    bool m_editing = false;
    std::unique_ptr<TZRpcClientDBQuery> m_record, m_sites;
    std::unique_ptr<TZDataSource> m_siteSource;
};

// The menu's "S&aját cégadatok": brings the open window to the front or opens it, for a
// user with either right of the own company data; nothing otherwise.
void ShowOwnCompanyData(QWidget *owner);
// The session's open window, or null.
Tfrm_Sajat_Cegadatok *OwnCompanyWindow();
