#pragma once
// The connection data of two Mercedes-Benz services the application server uses: the
// XENTRY workshop interface (client ids, secrets, addresses and each site's GSSN id) and
// the OneDoc document deep links. Each dialog reads its values with one call when it
// opens and writes them back with one call on "&Rendben"; nothing is sent before that.
// Secrets show masked and are never logged.

#include "controls/zform.h"

#include <memory>

class QWidget;
class TDataSource;
class TZButton;
class TZEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Txentry_default_settings_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Txentry_default_settings_frm(QWidget *owner = nullptr);
    ~Txentry_default_settings_frm() override;

    // Fills the edits and the sites from the server; raises on a failed call.
    void read_data();
    // One write call with the edits and every site row; true when it succeeded.
    bool write_data();

    TZEdit *client_ID_prod = nullptr, *client_ID_test = nullptr, *client_secret_prod = nullptr,
           *client_secret_test = nullptr, *url_prod = nullptr, *url_test = nullptr;
    TZcxGrid *cxGrid1 = nullptr;
    TZcxGridDBTableView *g_jobitem = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> q_sites;
    TZButton *btn_modify = nullptr;
    QWidget *editpanel = nullptr;
    TZEdit *e_input = nullptr;
    TZButton *b_ok_insurance = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

private:
    void btn_OkClick();
    void btn_modifyClick();
    void b_ok_insuranceClick();

    std::unique_ptr<TDataSource> ds_sites;
};

class Tmercedes_onedoc_settings_frm : public TZForm
{
    Q_OBJECT
public:
    Tmercedes_onedoc_settings_frm(QWidget *owner, bool readOnly);

    void read_data();
    bool write_data();

    QWidget *panelEditbox = nullptr;
    TZEdit *e_system_name = nullptr, *e_salt = nullptr, *e_base_url = nullptr, *e_ek_issuer = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

private:
    void btn_OkClick();
};

namespace qiro::mercedes {

void ShowXentrySettings(QWidget *owner);
void ShowMercedesOneDocSettings(QWidget *owner, bool readOnly);

void RegisterMercedesSettings();

} // namespace qiro::mercedes
