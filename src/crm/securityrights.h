#pragma once
// A read-only list of the function rights of the active users: every function code of
// the security system crossed with every enabled user that has a login name (or with
// the one user chosen), allowed or not. Rights are edited in the security manager.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tsecurity_rights_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsecurity_rights_frm(QWidget *owner = nullptr);
    ~Tsecurity_rights_frm() override;

    QComboBox *dblcbox_query_user = nullptr;
    TZButton *btn_search = nullptr;
    TZButton *btn_close = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *cxGrid1DBTableView1 = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qr_security_rights;
    std::unique_ptr<TDataSource> ds_security_rights;

    // The active users again, the logged-in one chosen.
    void ReopenLookupList();
    void btn_searchClick();
};

void ShowRightsView();
