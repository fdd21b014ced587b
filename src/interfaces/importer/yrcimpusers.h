#pragma once
// The importer's users of the connection ("Felhasználók karbantartása"): the dealers'
// staff who work in the importer's portal, searched by site, name, access and group, and
// edited one by one; as a chooser, a salesperson of a customer's site for the deal card.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

class TfrmImpUserManagement : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmImpUserManagement(bool chooser, QWidget *owner = nullptr);
    ~TfrmImpUserManagement() override;

    QComboBox *cmb_site = nullptr;
    QLineEdit *e_name = nullptr;
    QCheckBox *chk_yrc_gwe = nullptr, *chk_yrc_ncar = nullptr, *chk_yrc_buyer_order = nullptr,
              *chk_grp_ncar = nullptr, *chk_grp_advisor = nullptr, *chk_grp_mechanic = nullptr,
              *chkShowDeletedUsers = nullptr, *chkShowInactiveUsers = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    TZButton *btnSearch = nullptr, *b_criteria_delete = nullptr, *btnNew = nullptr, *btnModify = nullptr,
             *btnShow = nullptr, *btnPrint = nullptr, *btnOk = nullptr, *btnExit = nullptr;
    TZRpcClientDBDataset *mem_users() const { return m_users.get(); }
    int CurrentUserId() const;

    void btnSearchClick();
    void b_criteria_deleteClick();
    // Mode 0 new, 1 modify (both need the right to edit users), 2 view.
    void openEditor(int mode);
    void SelectSite(int siteId);

protected:
    // Every way out (its exit button, the chooser's OK, Escape, the close box) keeps the size and layout.
    void done(int result) override;

private:
    void afterScroll();

    bool m_chooser = false;
    std::unique_ptr<TZRpcClientDBDataset> m_users;
    std::unique_ptr<TDataSource> m_source;
};

class Tfrmimp_user_managementInsUpd : public TZForm
{
    Q_OBJECT
public:
    // The user's row of the list for modes 1 and 2; the sites as the list has them.
    Tfrmimp_user_managementInsUpd(int mode, const QComboBox *sites, QWidget *owner = nullptr);

    QComboBox *cmb_site = nullptr;
    QLineEdit *e_name = nullptr, *e_login = nullptr, *e_mobil = nullptr, *e_email = nullptr, *e_advisor_code = nullptr,
              *e_worker_code = nullptr;
    QCheckBox *chk_yrc_ncar = nullptr, *chk_yrc_buyer_order = nullptr, *chk_yrc_gwe = nullptr,
              *chk_yrc_gwe_admin = nullptr, *chk_yrc_news_admin = nullptr, *chk_grp_ncar = nullptr,
              *chk_grp_advisor = nullptr, *chk_grp_mechanic = nullptr, *chk_enabled = nullptr, *chk_deleted = nullptr;
    TZButton *btn_Ok = nullptr, *btnHeadChangePassword = nullptr, *btn_Cancel = nullptr;

    void LoadRow(const TZRpcClientDBDataset &users, int position);
    // Checks and sends the user; false (told) when a site or the name is missing.
    bool write_data();
    void btnHeadChangePasswordClick();
    int UserId() const { return m_userId; }
    bool Saved() const { return m_saved; }

private:
    int m_mode = 0, m_userId = 0;
    bool m_saved = false;
};

// The list from the menu.
void ShowImporterUserList();
// A salesperson (with salesperson) of the customer's site at the importer; true with the
// chosen user's id and name.
bool ChooseImporterUser(QWidget *owner, int customerId, bool salesperson, int &userId, QString &userName);
