/*
 * Shows, read only, which function rights the users hold. ShowRightsView checks the caller's
 * rights, builds the window, fills the user list and runs it modally. The constructor prepares the
 * query and grid but loads no rows. The Search button hands the chosen user and the current
 * session to the query and opens it. The rows reach the grid through the data source, so the
 * query, the data source and the view must be taken apart in the right order.
 */
#include "crm/securityrights.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The users the list covers: enabled, not deleted, with a login name.
const QString kSrUsersFrom = QStringLiteral(
    "FROM USR, CUS_LINK cl WHERE cl.CUS_LINK_ID = usr.USR_ID AND cl.DELETED IS NULL AND usr.LOGIN_NAME IS NOT NULL "
    "AND cl.ENABLED IS NOT NULL");

} // namespace

// Builds the controls and wires the query to the grid. The query has no session yet, so it can't
// be opened before btn_searchClick gives it one.
Tsecurity_rights_frm::Tsecurity_rights_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("security_rights_frm"));
    setWindowTitle(GetLangText(2204440, QStringLiteral("Jogosultságok megtekintése")));
    dblcbox_query_user = new QComboBox(this);
    dblcbox_query_user->setObjectName(QStringLiteral("dblcbox_query_user"));
    dblcbox_query_user->setMinimumWidth(320);
    btn_search = NamedButton(this, "btn_search", 1000144, "&Keres");
    btn_search->setDefault(true);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(GetLangText(2204441, QStringLiteral("Felhasználó")), this));
    top->addWidget(dblcbox_query_user);
    top->addWidget(btn_search);
    top->addStretch(1);

    qr_security_rights = std::make_unique<TZRpcClientDBQuery>();
    // SM_FUNCTIONCODE has no join condition to the users, so each function is paired with each
    // listed user: 3 functions and 4 users give 12 rows. A null :pusr_id lets all users through.
    // DECODE turns 1 into Y and anything else, null included, into N.
    qr_security_rights->SetSql(
        {QStringLiteral(
             "SELECT smf.FUNCTIONCODE_ID AS FUNCTION_ID , smf.FUNCTIONCODE AS FUNCTION_CODE , usr.USR_ID AS USER_ID , "
             "usr.LOGIN_NAME AS USER_LOGIN_NAME , GET_USER_NAME( usr.USR_ID ) AS USER_NAME , PARAMSNAME( "
             "'SM_FUNCTIONCODE', NULL, smf.FUNCTIONCODE_ID ) AS FUNCTION_DESC , DECODE( "
             "GET_SM_RIGHT(smf.FUNCTIONCODE_ID, null, null, usr.USR_ID, NULL,'Y'), 1, 'Y', 'N' ) AS RIGHTVALUE "),
         QStringLiteral("FROM SM_FUNCTIONCODE smf, USR, CUS_LINK cl WHERE cl.CUS_LINK_ID = usr.USR_ID AND cl.DELETED "
                        "IS NULL AND usr.LOGIN_NAME IS NOT NULL AND cl.ENABLED IS NOT NULL AND ( (:pusr_id IS NULL) OR "
                        "(usr.USR_ID = :pusr_id) ) ORDER BY USER_NAME, FUNCTION_DESC")});
    ds_security_rights = std::make_unique<TDataSource>();
    ds_security_rights->SetDataSet(qr_security_rights.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    cxGrid1DBTableView1 = qiro::masterdata::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("USER_LOGIN_NAME"), .textId = 2204442, .caption = QStringLiteral("Login név")},
         {.field = QStringLiteral("USER_NAME"), .textId = 2204443, .caption = QStringLiteral("Teljes név")},
         {.field = QStringLiteral("FUNCTION_DESC"), .textId = 2204444, .caption = QStringLiteral("Funkció név")},
         {.field = QStringLiteral("FUNCTION_CODE"), .textId = 2204445, .caption = QStringLiteral("Funkció kód")},
         {.field = QStringLiteral("RIGHTVALUE"), .textId = 2204446, .caption = QStringLiteral("Engedélyezett")}},
        ds_security_rights.get());
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // A right not held stands out in the list.
    cxGrid1DBTableView1->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // The row number is that of the view, whose order can differ from the query's, so
        // RowPosition translates it before the value is read. A negative position has no record
        // behind it and keeps the normal colours.
        const TField *value = qr_security_rights->FindField(QStringLiteral("RIGHTVALUE"));
        const int position = cxGrid1DBTableView1->RowPosition(row);
        if (value && position >= 0 && qr_security_rights->ValueAt(position, value).toString() == QLatin1String("N"))
            ApplyGridRowStyle(text, brush, 94, selected, cxGrid1DBTableView1->hasFocus());
    };

    btn_close = NamedButton(this, "btn_close", 2001070, "Kilépés");
    connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_search, &QPushButton::clicked, this, &Tsecurity_rights_frm::btn_searchClick);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btn_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(900, 600);
    FinishCreate();
}

Tsecurity_rights_frm::~Tsecurity_rights_frm()
{
    // The data source and query are members and are destroyed before the base class deletes the
    // child widgets. Without this line the view would still point to a destroyed data source.
    cxGrid1DBTableView1->SetDataSource(nullptr);
}

void Tsecurity_rights_frm::ReopenLookupList()
{
    dblcbox_query_user->clear();
    // The blank first entry carries a null value, which btn_searchClick passes on as "all users".
    // It also stays selected when the logged-in user isn't in the list or the query fails.
    dblcbox_query_user->addItem(QString(), QVariant());
    try {
        // The conditions in kSrUsersFrom match those in the rights query. Keep the two alike, or a
        // user could be offered here and then bring no rows.
        const QList<QVariantMap> users = qiro::masterdata::RegisterQueryRows(
            QStringLiteral("SELECT usr.USR_ID AS USER_ID, usr.LOGIN_NAME AS USER_LOGIN_NAME, GET_USER_NAME( "
                           "usr.USR_ID ) AS USER_NAME, DECODE(usr.USR_ID, GET_AKTUSR_ID, 1, 0) AS ME ") +
            kSrUsersFrom + QStringLiteral(" ORDER BY USER_NAME"));
        for (const QVariantMap &u : users) {
            dblcbox_query_user->addItem(u.value(QStringLiteral("USER_LOGIN_NAME")).toString() +
                                            QStringLiteral(" - ") + u.value(QStringLiteral("USER_NAME")).toString(),
                                        u.value(QStringLiteral("USER_ID")).toInt());
            // The entry just added is the last one, so its index is count() - 1: the third user,
            // after the blank entry, has index 3.
            if (u.value(QStringLiteral("ME")).toInt() == 1)
                dblcbox_query_user->setCurrentIndex(dblcbox_query_user->count() - 1);
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tsecurity_rights_frm::btn_searchClick()
{
    // Closed before the session and parameter change, so the rows of the previous search don't
    // stay on when the new one can't run.
    qr_security_rights->Close();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    qr_security_rights->SetSession(dm->GetAppSession());
    qiro::Param *user = qr_security_rights->ParamByName(QStringLiteral("pusr_id"));
    user->dataType = ftInteger;
    user->value = dblcbox_query_user->currentData();
    try {
        qr_security_rights->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void ShowRightsView()
{
    // Either right is enough. These tests are made with false as second argument, and the messages
    // come from the CheckRight calls below, once both rights are known to be missing.
    if (!HasRight(QStringLiteral("rights_view"), false) && !HasRight(QStringLiteral("rights"), false)) {
        // Each missing right gets its standard message.
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            dm->CheckRight(QStringLiteral("rights_view"));
            dm->CheckRight(QStringLiteral("rights"));
        }
        return;
    }
    Tsecurity_rights_frm window(QApplication::activeWindow());
    // The constructor leaves the user list empty, so it has to be filled before the window is
    // shown.
    window.ReopenLookupList();
    window.exec();
}
