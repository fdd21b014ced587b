/*
 * Lists the importer's users, edits one of them and lets other windows pick one. The list window
 * keeps one data set, m_users, which btnSearchClick refills through PortalCall and the grid shows
 * through m_source; afterScroll derives the button states from it. openEditor hands the focused
 * row to a modal editor, whose write_data sends the record and takes back the user id. If anything
 * was stored, the search is repeated and that user focused. ChooseImporterUser runs the same
 * window as a chooser and reads the chosen row while the window still exists.
 */
#include "interfaces/importer/yrcimpusers.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/changepasswordform.h"
#include "interfaces/importer/yrcgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;
using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// The constructor loads the grid layout under this key and done() saves it under the same one; if
// the two differed, a saved layout would not be found again.
const QString kIuLayout = QStringLiteral("IMP_USER_MANAGEMENT");

// The captions hold accented letters and are therefore read as UTF-8, while the object names are
// plain ASCII.
QCheckBox *iuCheck(QWidget *parent, const char *name, const char *caption)
{
    auto *box = new QCheckBox(GetLangText(0, QString::fromUtf8(caption)), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLineEdit *iuEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

// A ticked box is sent as "y", the same text LoadRow compares with. The caller chooses what an
// unticked box sends; the search uses "n".
QString yn(const QCheckBox *box, const char *off)
{
    return box->isChecked() ? QStringLiteral("y") : QString::fromLatin1(off);
}

} // namespace

// Builds the window in code and finishes with afterScroll(), so that the buttons match the still
// empty list. Nothing is searched here: rows appear only after btnSearchClick.
TfrmImpUserManagement::TfrmImpUserManagement(bool chooser, QWidget *owner)
    : TZForm(owner), m_chooser(chooser), m_users(std::make_unique<TZRpcClientDBDataset>()),
      m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("frmImpUserManagement"));
    setWindowTitle(GetLangText(2060384, QStringLiteral("Felhasználók karbantartása")));
    // This link is made once. Searches close and refill the same data set object, so neither the
    // source nor the view has to be connected again.
    m_source->SetDataSet(m_users.get());
    cmb_site = new QComboBox(this);
    cmb_site->setObjectName(QStringLiteral("cmb_site"));
    // The empty first entry carries 0, meaning no site. The search leaves the criterion out for
    // it, the editor refuses to save with it, and SelectSite and LoadRow fall back to it as index
    // 0, so it must stay first.
    cmb_site->addItem(QString(), 0);
    // The sites once, when the window is made.
    try {
        // The set is only needed while the combo is filled, as the items take their own text and
        // id. A failed call shows its error and leaves the empty entry, so the window still opens.
        TZRpcClientDBDataset sites;
        sites.LoadJsonResult(PortalCall(QStringLiteral("connectserver.YRCUserManagementGetSites"), {}, false));
        const TField *id = sites.FindField(QStringLiteral("SITE_ID")), *name = sites.FindField(QStringLiteral("SITE_NAME"));
        // If either column is absent the loop does not run at all, so ValueAt is not called with a
        // null field.
        for (int r = 0; id && name && r < sites.RecordCount(); ++r)
            cmb_site->addItem(sites.ValueAt(r, name).toString(), sites.ValueAt(r, id));
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    e_name = iuEdit(this, "e_name", 100);
    auto *access = new QGroupBox(GetLangText(0, QStringLiteral("Hozzáférések")), this);
    auto *accessLayout = new QVBoxLayout(access);
    chk_yrc_gwe = iuCheck(access, "chk_yrc_gwe", "Garanciók");
    chk_yrc_ncar = iuCheck(access, "chk_yrc_ncar", "Új járművek");
    chk_yrc_buyer_order = iuCheck(access, "chk_yrc_buyer_order", "Alkatrészek");
    for (QCheckBox *b : {chk_yrc_gwe, chk_yrc_ncar, chk_yrc_buyer_order})
        accessLayout->addWidget(b);
    auto *groups = new QGroupBox(GetLangText(0, QStringLiteral("Csoportok")), this);
    auto *groupLayout = new QVBoxLayout(groups);
    chk_grp_ncar = iuCheck(groups, "chk_grp_ncar", "Új jármű értékesítő");
    chk_grp_advisor = iuCheck(groups, "chk_grp_advisor", "Garanciók - Munkafelvevő");
    chk_grp_mechanic = iuCheck(groups, "chk_grp_mechanic", "Garanciók - Szerelő");
    for (QCheckBox *b : {chk_grp_ncar, chk_grp_advisor, chk_grp_mechanic})
        groupLayout->addWidget(b);
    chkShowDeletedUsers = iuCheck(this, "chkShowDeletedUsers", "Töröltek is");
    chkShowInactiveUsers = iuCheck(this, "chkShowInactiveUsers", "Inaktívak is");
    // The user can't reach this box, yet its state goes out with every search like the visible
    // ones.
    chkShowInactiveUsers->setVisible(false);
    auto *criteria = new QFormLayout;
    criteria->addRow(GetLangText(0, QStringLiteral("Telephely")), cmb_site);
    criteria->addRow(GetLangText(0, QStringLiteral("Név")), e_name);
    criteria->addRow(QString(), chkShowDeletedUsers);

    btnSearch = WsButton(this, "btnSearch", 1000038, QStringLiteral("Keres"));
    b_criteria_delete = WsButton(this, "b_criteria_delete", 0, QStringLiteral("Feltételek törlése"));
    btnNew = WsButton(this, "btnNew", 0, QStringLiteral("Új"));
    btnModify = WsButton(this, "btnModify", 0, QStringLiteral("Módosít"));
    btnShow = WsButton(this, "btnShow", 0, QStringLiteral("Részletek"));
    btnPrint = WsButton(this, "btnPrint", 0, QStringLiteral("Nyomtatás"));
    btnOk = WsButton(this, "btnOk", 1000035, QStringLiteral("Ok"));
    btnExit = WsButton(this, "btnExit", 0, QStringLiteral("Kilépés"));
    // Only the chooser returns a user, so only it shows Ok; in the plain list afterScroll() keeps
    // the button disabled as well.
    btnOk->setVisible(chooser);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Used for the flag columns. The column comes in by value, so emptying its display format
    // changes only the copy that goes to the view.
    const auto check = [](md::TRegisterColumn c) {
        c.displayFormat.clear();
        return c;
    };
    // The id column is hidden from the user. CurrentUserId() takes the id from the data set by
    // field name, so it does not depend on which columns are shown or in what order.
    tvSearch = md::CreateRegisterView(
        grid,
        {YrcColumn("cus_link_id", 0, "Id", false), YrcColumn("dealercode", 0, "Dealer kód"),
         YrcColumn("site_name", 0, "Telephely neve"), YrcColumn("cus_link_name", 0, "Név"),
         YrcColumn("login_name", 0, "Felhasználónév"), YrcColumn("pmobil", 0, "Mobil"), YrcColumn("e_mail", 0, "E-mail"),
         check(YrcColumn("yrc_ncar", 0, "Nové vozidlá")), check(YrcColumn("yrc_buyer_order", 0, "Alkatrészek")),
         check(YrcColumn("yrc_gwe", 0, "Garanciók")), check(YrcColumn("grp_ncar", 0, "Új jármű értékesítő")),
         check(YrcColumn("grp_advisor", 0, "Garanciók - Munkafelvevő")),
         check(YrcColumn("grp_mechanic", 0, "Garanciók - Szerelő")), YrcColumn("advisor_code", 0, "Munkafelvevő kód"),
         YrcColumn("worker_code", 0, "Szerelő kód"), check(YrcColumn("enabled", 0, "Eng.")),
         check(YrcColumn("deleted", 0, "Törölt"))},
        m_source.get());
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    // A stored grid layout can only be applied to existing columns, so this has to follow
    // CreateRegisterView. Without a Tcrm_Data_Mod the view keeps the layout it was created with.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->LoadFormDimensions(this);
        crm->LoadGridLayout(kIuLayout, tvSearch);
    }

    auto *top = new QHBoxLayout;
    top->addLayout(criteria, 1);
    top->addWidget(access);
    top->addWidget(groups);
    auto *side = new QVBoxLayout;
    side->addWidget(btnSearch);
    side->addWidget(b_criteria_delete);
    side->addStretch(1);
    top->addLayout(side);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btnNew, btnModify, btnShow, btnPrint})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    resize(1250, 620);

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { openEditor(0); });
    connect(btnModify, &QPushButton::clicked, this, [this] { openEditor(1); });
    connect(btnShow, &QPushButton::clicked, this, [this] { openEditor(2); });
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, true); });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (btnOk->isEnabled())
            accept();
    });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { afterScroll(); });
    // Relies on the states set by afterScroll(): without a current user both buttons are disabled
    // and a double click does nothing. With one, the chooser accepts it and the plain list opens
    // its details in mode 2.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_chooser && btnOk->isEnabled())
            accept();
        else if (btnShow->isEnabled())
            openEditor(2);
    });
    afterScroll();
}

TfrmImpUserManagement::~TfrmImpUserManagement() = default;

// Without a focused row the value is null and toInt() makes it 0, so callers test for an id above
// 0.
int TfrmImpUserManagement::CurrentUserId() const
{
    return YrcCurrentValue(*m_users, tvSearch, "CUS_LINK_ID").toInt();
}

// Has to run whenever the rows or the focus change. Printing needs only some row, while the other
// actions need a row with a user id. On an empty list Enter starts the search; in the chooser
// Enter accepts the current user. The two defaults exclude each other, because a current user
// requires at least one row.
void TfrmImpUserManagement::afterScroll()
{
    const bool current = CurrentUserId() > 0;
    btnModify->setEnabled(current);
    btnShow->setEnabled(current);
    btnPrint->setEnabled(YrcRowCount(*m_users) > 0);
    btnSearch->setDefault(YrcRowCount(*m_users) == 0);
    btnOk->setEnabled(m_chooser && current);
    btnOk->setDefault(m_chooser && current);
}

// findData gives -1 for an id that is not listed. Passing that on would leave the combo with no
// current item, so the empty entry is chosen instead.
void TfrmImpUserManagement::SelectSite(int siteId)
{
    const int index = cmb_site->findData(siteId);
    cmb_site->setCurrentIndex(index < 0 ? 0 : index);
}

void TfrmImpUserManagement::btnSearchClick()
{
    // Closing first means that a failed call leaves an empty list, not the rows of an earlier
    // search under new criteria.
    m_users->Close();
    qiro::NamedValueDocument doc;
    // The boxes are sent in either state, unlike the site and the name below, which are put in
    // only when they are given.
    for (const auto &[name, box] : {std::pair{"chk_yrc_buyer_order", chk_yrc_buyer_order}, {"chk_yrc_gwe", chk_yrc_gwe},
                                    {"chk_yrc_ncar", chk_yrc_ncar}, {"chk_grp_advisor", chk_grp_advisor},
                                    {"chk_grp_mechanic", chk_grp_mechanic}, {"chk_grp_ncar", chk_grp_ncar},
                                    {"chkShowInactiveUsers", chkShowInactiveUsers},
                                    {"chkShowDeletedUsers", chkShowDeletedUsers}})
        doc.put(QLatin1String(name), yn(box, "n"));
    if (const int site = cmb_site->currentData().toInt(); site > 0)
        doc.put(QStringLiteral("site_id"), site);
    if (const QString name = e_name->text().trimmed(); !name.isEmpty())
        doc.put(QStringLiteral("name"), name);
    try {
        m_users->LoadJsonResult(
            PortalCall(QStringLiteral("connectserver.YRCUserManagementSearch"), {QVariant::fromValue(doc)}, false));
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    // Focusing the first row gives the window a current user at once, so Modify, Details and the
    // chooser's Ok can be used without a click in the grid.
    if (YrcRowCount(*m_users) > 0)
        tvSearch->SetFocusedRowIndex(0);
    // Called directly because an empty or failed result may bring no change of focus, and the
    // buttons would keep the states of the previous list.
    afterScroll();
}

// The rows go together with the criteria, so the grid does not show a result whose criteria have
// been cleared. No new search is started.
void TfrmImpUserManagement::b_criteria_deleteClick()
{
    m_users->Close();
    cmb_site->setCurrentIndex(0);
    e_name->clear();
    for (QCheckBox *b : {chk_yrc_gwe, chk_yrc_ncar, chk_yrc_buyer_order, chk_grp_ncar, chk_grp_advisor,
                         chk_grp_mechanic, chkShowDeletedUsers, chkShowInactiveUsers})
        b->setChecked(false);
    afterScroll();
}

// Mode 0 enters a new user, 1 modifies the current one and 2 only shows it. Modes 1 and 2 do
// nothing without a current user.
void TfrmImpUserManagement::openEditor(int mode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (mode != 0 && CurrentUserId() <= 0)
        return;
    // Viewing needs no right. Entering and modifying need "employers", and both are refused when
    // there is no Tdata_mod to ask.
    if (mode != 2 && (!dm || !dm->CheckRight(QStringLiteral("employers"))))
        return;
    int saved = 0;
    bool wasSaved = false;
    {
        // The editor takes its sites from this window's combo, which saves a second server call.
        // Its results are copied out before the block ends, because the editor is destroyed there,
        // ahead of the new search.
        Tfrmimp_user_managementInsUpd editor(mode, cmb_site, this);
        // LoadRow expects a data set position, not a shown row. In a sorted view the first shown
        // row may be, say, position 7 of the set, and passing 0 would load another user.
        if (mode != 0)
            editor.LoadRow(*m_users, tvSearch->RowPosition(tvSearch->FocusedRowIndex()));
        editor.ShowModal();
        // A user saved by the password button counts even when the editor was cancelled.
        wasSaved = editor.Saved();
        saved = editor.UserId();
    }
    if (wasSaved) {
        // The search uses the criteria as they now stand. A saved user who does not match them is
        // not in the new list, and the focus then stays on the first row.
        btnSearchClick();
        // Compares shown rows, since SetFocusedRowIndex takes a shown row too. An id of 0 skips
        // the loop.
        for (int r = 0; saved > 0 && r < tvSearch->RowCount(); ++r)
            if (YrcRowValue(*m_users, tvSearch, r, "CUS_LINK_ID").toInt() == saved)
                tvSearch->SetFocusedRowIndex(r);
    }
    tvSearch->setFocus();
}

// accept() and reject() both end here, so the grid layout is stored whichever way the window is
// left. It is saved before the base class finishes the dialog.
void TfrmImpUserManagement::done(int result)
{
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->SaveFormDimensions(this, QString(), true);
        crm->SaveGridLayout(kIuLayout, tvSearch);
    }
    TZForm::done(result);
}

// Builds the editor for a new user. For modes 1 and 2 the caller must run LoadRow before showing
// it, otherwise the fields stay empty.
Tfrmimp_user_managementInsUpd::Tfrmimp_user_managementInsUpd(int mode, const QComboBox *sites, QWidget *owner)
    : TZForm(owner), m_mode(mode)
{
    SetName(QStringLiteral("frmimp_user_managementInsUpd"));
    setWindowTitle(GetLangText(2060384, QStringLiteral("Felhasználók karbantartása")));
    cmb_site = new QComboBox(this);
    cmb_site->setObjectName(QStringLiteral("cmb_site"));
    // Text and id are both copied, including the empty entry with 0. With a null combo the list
    // stays empty, and write_data then refuses to save for want of a site.
    for (int i = 0; sites && i < sites->count(); ++i)
        cmb_site->addItem(sites->itemText(i), sites->itemData(i));
    e_name = iuEdit(this, "e_name", 100);
    e_login = iuEdit(this, "e_login", 40);
    e_mobil = iuEdit(this, "e_mobil", 20);
    e_email = iuEdit(this, "e_email", 20);
    e_advisor_code = iuEdit(this, "e_advisor_code", 20);
    e_worker_code = iuEdit(this, "e_worker_code", 20);
    chk_yrc_ncar = iuCheck(this, "chk_yrc_ncar", "Új járművek");
    chk_yrc_buyer_order = iuCheck(this, "chk_yrc_buyer_order", "Alkatrészek");
    chk_yrc_gwe = iuCheck(this, "chk_yrc_gwe", "Garanciók");
    chk_yrc_gwe_admin = iuCheck(this, "chk_yrc_gwe_admin", "Garanciók - Admin");
    chk_yrc_news_admin = iuCheck(this, "chk_yrc_news_admin", "Alkatrészek - Admin");
    chk_grp_ncar = iuCheck(this, "chk_grp_ncar", "Új jármű értékesítő");
    chk_grp_advisor = iuCheck(this, "chk_grp_advisor", "Garanciók - Munkafelvevő");
    chk_grp_mechanic = iuCheck(this, "chk_grp_mechanic", "Garanciók - Szerelő");
    chk_enabled = iuCheck(this, "chk_enabled", "Engedélyezett");
    chk_deleted = iuCheck(this, "chk_deleted", "Törölt");
    btn_Ok = WsButton(this, "btn_Ok", 0, QStringLiteral("&Rendben"));
    btnHeadChangePassword = WsButton(this, "btnHeadChangePassword", 0, QStringLiteral("&Jelszó változtatás"));
    btn_Cancel = WsButton(this, "btn_Cancel", 0, QStringLiteral("&Mégsem"));

    auto *form = new QFormLayout;
    form->addRow(GetLangText(0, QStringLiteral("Telephely")), cmb_site);
    form->addRow(GetLangText(0, QStringLiteral("Név")), e_name);
    form->addRow(GetLangText(0, QStringLiteral("Felhasználónév")), e_login);
    form->addRow(GetLangText(0, QStringLiteral("Mobil")), e_mobil);
    form->addRow(GetLangText(0, QStringLiteral("E-mail")), e_email);
    form->addRow(GetLangText(0, QStringLiteral("Munkafelvevő kód")), e_advisor_code);
    form->addRow(GetLangText(0, QStringLiteral("Szerelő kód")), e_worker_code);
    auto *flags = new QGridLayout;
    const QCheckBox *boxes[] = {chk_yrc_ncar,  chk_yrc_buyer_order, chk_yrc_gwe,      chk_yrc_gwe_admin, chk_yrc_news_admin,
                                chk_grp_ncar,  chk_grp_advisor,     chk_grp_mechanic, chk_enabled,       chk_deleted};
    // Fills two columns of five from top to bottom: chk_grp_advisor has index 6 and so lands in
    // row 6 % 5 = 1, column 6 / 5 = 1. The bound must equal the length of the array.
    for (int i = 0; i < 10; ++i)
        flags->addWidget(const_cast<QCheckBox *>(boxes[i]), i % 5, i / 5);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnHeadChangePassword);
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(flags);
    main->addLayout(buttons);
    resize(620, 460);

    // A new user: nothing chosen, enabled, not deleted, the login still open.
    chk_enabled->setChecked(true);
    // A new user may get a password at once, as the button saves the user first. For a stored one
    // LoadRow decides again, when the login is known.
    btnHeadChangePassword->setEnabled(mode == 0);
    // Showing only: the inputs and the password button are disabled and Ok disappears, so no path
    // leads to write_data. LoadRow runs later and can still fill disabled fields.
    if (mode == 2) {
        for (QWidget *w : findChildren<QWidget *>())
            if (w != btn_Cancel && (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) ||
                                    qobject_cast<QComboBox *>(w) || w == btnHeadChangePassword))
                w->setEnabled(false);
        btn_Ok->setVisible(false);
    }
    // The editor closes only after a successful write; on a refused check or a server error it
    // stays open with what was typed.
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        if (write_data())
            accept();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnHeadChangePassword, &QPushButton::clicked, this, [this] { btnHeadChangePasswordClick(); });
}

// Copies one user from the list into the fields without asking the server. It also takes over the
// user id, which write_data sends along to tell whose record it is.
void Tfrmimp_user_managementInsUpd::LoadRow(const TZRpcClientDBDataset &users, int position)
{
    // Yields null for an absent field or position, which below turns into 0, an empty text or an
    // unticked box.
    const auto value = [&users, position](const char *field) {
        const TField *f = users.Active() ? users.FindField(QString::fromLatin1(field)) : nullptr;
        return f && position >= 0 && position < users.RecordCount() ? users.ValueAt(position, f) : QVariant();
    };
    m_userId = value("CUS_LINK_ID").toInt();
    // A site that is not in the combo selects the empty entry, so the user must choose one before
    // the record can be saved.
    const int index = cmb_site->findData(value("SITE_ID").toInt());
    cmb_site->setCurrentIndex(index < 0 ? 0 : index);
    e_name->setText(value("CUS_LINK_NAME").toString());
    e_login->setText(value("LOGIN_NAME").toString());
    e_mobil->setText(value("PMOBIL").toString());
    e_email->setText(value("E_MAIL").toString());
    e_advisor_code->setText(value("ADVISOR_CODE").toString());
    e_worker_code->setText(value("WORKER_CODE").toString());
    // Only an exact lower-case "y" ticks a box; anything else, null included, clears it. This also
    // replaces the tick the constructor gave to chk_enabled.
    for (const auto &[field, box] :
         {std::pair{"YRC_NCAR", chk_yrc_ncar}, {"YRC_BUYER_ORDER", chk_yrc_buyer_order}, {"YRC_GWE", chk_yrc_gwe},
          {"YRC_GWE_ADMIN", chk_yrc_gwe_admin}, {"YRC_NEWS_ADMIN", chk_yrc_news_admin}, {"GRP_NCAR", chk_grp_ncar},
          {"GRP_ADVISOR", chk_grp_advisor}, {"GRP_MECHANIC", chk_grp_mechanic}, {"ENABLED", chk_enabled},
          {"DELETED", chk_deleted}})
        box->setChecked(value(field).toString() == QLatin1String("y"));
    // A stored user keeps the login; its password changes only when it has one.
    e_login->setEnabled(false);
    btnHeadChangePassword->setEnabled(m_mode != 2 && !e_login->text().trimmed().isEmpty());
}

// Checks the site and the name, sends all fields and remembers the returned id. False means that
// nothing was confirmed as stored, and the user has already seen why. Both Ok and the password
// button go through here.
bool Tfrmimp_user_managementInsUpd::write_data()
{
    // Returns false in every case, so a failed check can warn, move the focus to its field and
    // leave write_data in one statement.
    const auto required = [](QWidget *field, const char *caption) {
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {GetLangText(0, QString::fromUtf8(caption))}),
                      mtWarning, mbOK, mbOK);
        field->setFocus();
        return false;
    };
    // Covers both the empty entry with its 0 and a combo without items, whose null data also
    // converts to 0.
    if (cmb_site->currentData().toInt() <= 0)
        return required(cmb_site, "Telephely");
    if (e_name->text().trimmed().isEmpty())
        return required(e_name, "Név");
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("pcus_link_id"), m_userId);
    doc.put(QStringLiteral("psite_id"), cmb_site->currentData().toInt());
    doc.put(QStringLiteral("pcus_link_name"), e_name->text().trimmed());
    doc.put(QStringLiteral("plogin_name"), e_login->text().trimmed());
    doc.put(QStringLiteral("pmobil"), e_mobil->text());
    doc.put(QStringLiteral("pemail"), e_email->text());
    for (const auto &[name, box] :
         {std::pair{"pyrc_buyer_order", chk_yrc_buyer_order}, {"pyrc_gwe", chk_yrc_gwe}, {"pyrc_ncar", chk_yrc_ncar},
          {"pyrc_gwe_admin", chk_yrc_gwe_admin}, {"pyrc_news_admin", chk_yrc_news_admin},
          {"pgrp_advisor", chk_grp_advisor}, {"pgrp_mechanic", chk_grp_mechanic}, {"pgrp_ncar", chk_grp_ncar},
          {"penabled", chk_enabled}, {"pdeleted", chk_deleted}})
        doc.put(QLatin1String(name), yn(box, ""));
    doc.put(QStringLiteral("padvisor_code"), e_advisor_code->text());
    doc.put(QStringLiteral("pworker_code"), e_worker_code->text());
    try {
        // If the call throws, m_userId keeps its former value. After a success it holds the
        // server's id, so a second save from the same open editor, such as Ok after the password
        // button, refers to the user just stored.
        m_userId = PortalCall(QStringLiteral("connectserver.YRCUserManagementWriteData"), {QVariant::fromValue(doc)})
                       .toInt();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    // Never reset: it tells openEditor to refresh the list even if a later save fails or the
    // editor is cancelled.
    m_saved = true;
    // From here on the user counts as stored, so the login is locked just as LoadRow locks it.
    // This matters when the editor stays open after the password button.
    e_login->setEnabled(false);
    return true;
}

// The password is set by user id, and a new user has one only after being written. The current
// input is therefore saved first, and if that fails no password is asked for.
void Tfrmimp_user_managementInsUpd::btnHeadChangePasswordClick()
{
    if (!write_data())
        return;
    if (e_login->text().trimmed().isEmpty())
        return;
    // The importer never hands out a password: the dialog asks only for the new one, which
    // goes straight to the importer's user.
    const int user = m_userId;
    // The callback holds its own copy of the id and uses only the third text it receives, the new
    // password. It reports true only when the call has returned; an exception from PortalCall
    // passes on to its caller.
    ShowChangePasswordDialog(this, 0, e_login->text().trimmed(), QString(), false,
                             [user](const QString &, const QString &, const QString &newPassword) {
                                 PortalCall(QStringLiteral("connectserver.YRCUserManagementSetPwd"), {user, newPassword});
                                 return true;
                             });
}

// Runs the window as a plain list, with Ok hidden and no search made beforehand.
void ShowImporterUserList()
{
    TfrmImpUserManagement window(false);
    window.ShowModal();
}

// Opens the list as a chooser, with the customer's site and, for a salesperson, the chk_grp_ncar
// criterion already set. On false userId and userName are left untouched, so the caller keeps its
// earlier choice.
bool ChooseImporterUser(QWidget *owner, int customerId, bool salesperson, int &userId, QString &userName)
{
    TfrmImpUserManagement window(true, owner);
    int site = 0;
    // A failed lookup shows its error and leaves the site at 0. The window then opens with an
    // empty list and no site selected.
    try {
        site = PortalCall(QStringLiteral("connectserver.YRCGetSiteIDFromCusID"), {customerId}, false).toInt();
    } catch (const std::exception &e) {
        WsShowError(owner, e);
    }
    // Both criteria must be set before btnSearchClick, which reads them from the controls.
    window.SelectSite(site);
    window.chk_grp_ncar->setChecked(salesperson);
    // A site the importer does not know: the user searches.
    if (site > 0)
        window.btnSearchClick();
    // Acceptance alone is not enough: the id is checked again, so a caller never receives true
    // with an id of 0.
    if (window.ShowModal() != QDialog::Accepted || window.CurrentUserId() <= 0)
        return false;
    // The id and the name come from the window's own data set and must be copied before the window
    // goes out of scope.
    userId = window.CurrentUserId();
    userName = YrcCurrentValue(*window.mem_users(), window.tvSearch, "CUS_LINK_NAME").toString();
    return true;
}
