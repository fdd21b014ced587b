/*
 * Shows the links between customers and customer types in one modal window and lets the user add
 * or remove them. ShowCusTypeLinks checks the rights, sets the allow flags and calls Open; a
 * chosen type then loads its links through cb_custypeChange and LoadLinks, while a blank type
 * waits for the search button. UpdateButtons copies the focused row's id into currentLinkId, which
 * the delete and log handlers work on. The loading flag keeps the combo and grid signals quiet
 * while code itself changes those controls. The free functions at the end serve the rule for
 * category "M".
 */
#include "masterdata/registers/custypelink.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "masterdata/registers/customer.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The types whose links this window never removes (the system's own groups).
const QStringList ctlProtectedCodes = {QStringLiteral("2"),  QStringLiteral("10"), QStringLiteral("20"),
                                       QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50")};

// Asks the shared data module when there is one and falls back to the plain HasRight otherwise, so
// the window also works without a data module instance.
bool ctlCheckRight(const char *right)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->CheckRight(QLatin1String(right)) : HasRight(QLatin1String(right), true);
}

} // namespace

// A null session falls back to RegisterSession(), so m_session can be handed on to the queries
// below. The constructor fills only the category combo; the types and links wait for Open.
Tlink_custype_customer_frm::Tlink_custype_customer_frm(TZRpcClientDBSession *session, QWidget *owner)
    : TZForm(owner), m_session(session ? session : RegisterSession())
{
    SetName(QStringLiteral("link_custype_customer_frm"));
    setWindowTitle(GetLangText(2102479, QStringLiteral("Partnercsoport - Partner összerendelések")));
    SetTopic(QStringLiteral("html/link_custype_customer.html"));

    auto *selectors = new QGridLayout;
    cb_category = new QComboBox(this);
    cb_category->setObjectName(QStringLiteral("cb_category"));
    cb_custype = new QComboBox(this);
    cb_custype->setObjectName(QStringLiteral("cb_custype"));
    cb_custype->setMinimumContentsLength(30);
    const auto label = [this](int id, const char *text, QWidget *buddy) {
        auto *l = new QLabel(GetLangText(id, QString::fromUtf8(text)), this);
        l->setBuddy(buddy);
        return l;
    };
    b_search = new TZButton(GetLangText(1000038, QStringLiteral("Search")), this);
    b_search->setObjectName(QStringLiteral("b_search"));
    b_search->setDefault(true);
    selectors->addWidget(label(1000861, "Csop. kategória", cb_category), 0, 0);
    selectors->addWidget(cb_category, 0, 1);
    selectors->addWidget(label(1000247, "Partnercsoport", cb_custype), 1, 0);
    selectors->addWidget(cb_custype, 1, 1);
    selectors->addWidget(b_search, 1, 2);
    selectors->setColumnStretch(1, 1);

    q_links = std::make_unique<TZRpcClientDBQuery>();
    q_links->Name = QStringLiteral("q_links");
    q_links->SetOwner(this);
    q_links->SetSession(m_session);
    // With :pcustype_id set, only that type's links match and :pstandardflag is ignored. With it
    // null, the category decides, a null category meaning no limit, and types flagged 'D' are left
    // out; nvl turns a missing flag into '-', because a bare null <> 'D' would drop those types
    // too. The outer join on custype_type keeps links whose type has no category row. The ordering
    // goes by column position: 3 is cus_name, 8 custype_desc, 9 custype_category, so a column
    // inserted before these shifts the sort.
    q_links->SetSql({
        QStringLiteral(
            "select l.custype_link_id, l.cus_id, c.cus_name, c.cus_postcode, c.cus_city, c.cus_address, "
            "c.cus_tel,"),
        QStringLiteral("       paramsname('CUSTYPE', :langid, t.custype_id) custype_desc,"),
        QStringLiteral("       paramsname('CUSTYPE_TYPE', :langid, tt.custytetype_id) custype_category,"),
        QStringLiteral("       t.code custype_code, t.standard_flag custype_type"),
        QStringLiteral("  from custype_link l, customer c, custype t, custype_type tt"),
        QStringLiteral(" where l.deleted is null and c.cus_id = l.cus_id and t.custype_id = l.custype_id"),
        QStringLiteral("   and tt.code(+) = t.standard_flag"),
        QStringLiteral(
            "   and ((:pcustype_id is not null and l.custype_id = :pcustype_id) or (:pcustype_id is null"),
        QStringLiteral("        and (:pstandardflag is null or t.standard_flag = :pstandardflag)"),
        QStringLiteral("        and nvl(t.standard_flag, '-') <> 'D'))"),
        QStringLiteral(" order by 3, 8, 9"),
    });
    ds = std::make_unique<TDataSource>();
    ds->SetDataSet(q_links.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // The field names are the upper-case forms of the aliases in q_links, so renaming an alias
    // there means renaming it here as well. CUSTYPE_LINK_ID, CUS_ID and CUSTYPE_CODE have no
    // column; linkValue reads them straight from the dataset.
    tv = CreateRegisterView(
        grid,
        {{.field = QStringLiteral("CUS_NAME"), .caption = QStringLiteral("Név"), .sorted = true},
         {.field = QStringLiteral("CUS_POSTCODE"), .caption = QStringLiteral("Ir. szám")},
         {.field = QStringLiteral("CUS_CITY"), .caption = QStringLiteral("Település")},
         {.field = QStringLiteral("CUS_ADDRESS"), .caption = QStringLiteral("Cím")},
         {.field = QStringLiteral("CUS_TEL"), .caption = QStringLiteral("Telefon")},
         {.field = QStringLiteral("CUSTYPE_DESC"),
          .textId = 1000247,
          .caption = QStringLiteral("Partnercsoport")},
         {.field = QStringLiteral("CUSTYPE_CATEGORY"),
          .textId = 1000861,
          .caption = QStringLiteral("Csop. kategória")}},
        ds.get());
    // Key presses in the list go through eventFilter first, which is where Insert, Delete and
    // Enter are bound to the buttons' handlers.
    tv->installEventFilter(this);
    // UpdateButtons overwrites currentLinkId with the focused row's id. During a load that would
    // lose the id LoadLinks is still looking for, hence the test of loading.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!loading)
            UpdateButtons();
    });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            b_viewClick();
    });

    const auto button = [this](const char *name, int id, const char *text) {
        return NamedButton(this, name, id, text);
    };
    b_new = button("b_new", 2100029, "Új");
    b_del = button("b_del", 2100030, "Töröl");
    b_view = button("b_view", 1003057, "Megtekint");
    b_log = button("b_log", 1000352, "Napló");
    b_list = button("b_list", 1000934, "&Listáz");
    b_close = button("b_close", 2102315, "Bezárás");
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_new, b_del, b_view, b_log, b_list})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    e_customer = new QLineEdit(this);
    e_customer->setObjectName(QStringLiteral("e_customer"));
    e_customer->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(selectors);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(760, 480);

    connect(cb_category, &QComboBox::currentIndexChanged, this, [this] { cb_categoryChange(); });
    connect(cb_custype, &QComboBox::currentIndexChanged, this, [this] { cb_custypeChange(); });
    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(b_list, &QPushButton::clicked, this, [this] { b_listClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { accept(); });

    // The combos are already connected, and adding the first item to an empty QComboBox makes it
    // current and emits currentIndexChanged. The flag stops cb_categoryChange from querying types
    // before Open has run.
    loading = true;
    // The blank entry at index 0 stands for no category limit; Open falls back to it when the
    // category it is given is not in the list.
    cb_category->addItem(QString(), QString());
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral(
                 "select code, paramsname('CUSTYPE_TYPE', :langid, custytetype_id) name from custype_type "
                 "order by custytetype_id"),
             {{QStringLiteral("langid"), RegisterLanguageId()}}, m_session))
        cb_category->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("CODE")));
    loading = false;
    // q_links is not open yet, so linkValue gives nothing and all five action buttons start
    // disabled.
    UpdateButtons();
    FinishCreate();
}

Tlink_custype_customer_frm::~Tlink_custype_customer_frm()
{
    // ds and q_links are members and die before the base class deletes the child widgets, so the
    // view would be left holding a dead data source. It is detached while both still exist.
    tv->SetDataSource(nullptr);
}

void Tlink_custype_customer_frm::Open(int typeId, const QString &category)
{
    // Both combos are set with their signals held back, so the links are loaded once, by the
    // direct call to cb_custypeChange below, and not again at each step.
    loading = true;
    const int at = cb_category->findData(category);
    cb_category->setCurrentIndex(at < 0 ? 0 : at);
    currentCategory = cb_category->currentData().toString();
    LoadTypes();
    // The type is searched only among those LoadTypes has just listed. A type outside the chosen
    // category gives -1 and ends on the blank entry 0, as does a typeId of 0.
    const int type = typeId > 0 ? cb_custype->findData(typeId) : -1;
    cb_custype->setCurrentIndex(type < 0 ? 0 : type);
    loading = false;
    cb_custypeChange();
    (cb_custype->currentData().toInt() > 0 ? static_cast<QWidget *>(tv) : cb_custype)->setFocus();
}

// Refills the type combo for the current category and leaves the blank entry selected. It doesn't
// load links; the callers, Open and cb_categoryChange, call cb_custypeChange afterwards.
void Tlink_custype_customer_frm::LoadTypes()
{
    // Open calls this with loading already set and goes on to change the combo afterwards.
    // Restoring the former value instead of writing false keeps the signals quiet for the rest of
    // Open.
    const bool wasLoading = loading;
    loading = true;
    cb_custype->clear();
    cb_custype->addItem(QString(), 0);
    const QString category = cb_category->currentData().toString();
    QList<QPair<QString, QVariant>> params = {{QStringLiteral("langid"), RegisterLanguageId()}};
    // Without a category, all types but those flagged 'D' are listed, including types with no
    // flag. A chosen category replaces this condition instead of adding to it, so choosing 'D'
    // itself does list its types.
    QString filter = QStringLiteral(" and nvl(t.standard_flag, '-') <> 'D'");
    if (!category.isEmpty()) {
        filter = QStringLiteral(" and t.standard_flag = :pstandard_flag");
        // The parameter is added together with the condition that uses it, so the bind list
        // matches the SQL text in both cases.
        params.append({QStringLiteral("pstandard_flag"), category});
    }
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral(
                 "select t.custype_id id, paramsname('CUSTYPE', :langid, t.custype_id) name, "
                 "paramsname('CUSTYPE_TYPE', :langid, tt.custytetype_id) category, t.standard_flag, "
                 "t.brand_id from custype t, custype_type tt where t.deleted is null and tt.code(+) = "
                 "t.standard_flag") +
                 filter + QStringLiteral(" order by 2"),
             params, m_session)) {
        const QString categoryName = row.value(QStringLiteral("CATEGORY")).toString();
        // The entry reads "Name (Category)", or just "Name" when the outer join found no category.
        // The type id goes into the default user role, which currentData() and findData() use.
        cb_custype->addItem(
            row.value(QStringLiteral("NAME")).toString() +
                (categoryName.isEmpty() ? QString() : QStringLiteral(" (") + categoryName + u')'),
            row.value(QStringLiteral("ID")).toInt());
        // The flag sits in a second role beside the id, so TypeCategory can answer without another
        // query.
        cb_custype->setItemData(cb_custype->count() - 1, row.value(QStringLiteral("STANDARD_FLAG")),
                                Qt::UserRole + 1);
    }
    loading = wasLoading;
}

QString Tlink_custype_customer_frm::TypeCategory() const
{
    // The blank entry carries nothing in this role, so the result is then an empty string and
    // matches neither "R" nor "M". Trimming lets a padded flag still compare equal.
    return cb_custype->currentData(Qt::UserRole + 1).toString().trimmed();
}

// LoadTypes resets the type to the blank entry with signals held back, so cb_custypeChange has to
// be called by hand. The outcome is a closed list and a visible search button until a type is
// picked or the search is run.
void Tlink_custype_customer_frm::cb_categoryChange()
{
    if (loading)
        return;
    currentCategory = cb_category->currentData().toString();
    LoadTypes();
    cb_custypeChange();
}

// Brings the list in line with the type combo: a real type loads at once, the blank entry closes
// the list and offers the search instead.
void Tlink_custype_customer_frm::cb_custypeChange()
{
    if (loading)
        return;
    // Everything goes off first, because neither the blank type nor a failed load reaches
    // UpdateButtons. Without this, the buttons would keep the state of the previous list.
    for (TZButton *b : {b_new, b_del, b_view, b_log, b_list})
        b->setEnabled(false);
    currentTypeId = cb_custype->currentData().toInt();
    if (currentTypeId <= 0) {
        q_links->Close();
        b_search->show();
        return;
    }
    // Adding needs only a type and no list, so this is set before the load and stays on even if
    // LoadLinks fails.
    b_new->setEnabled(allowNew);
    b_search->hide();
    LoadLinks();
}

void Tlink_custype_customer_frm::b_searchClick()
{
    // Zero makes LoadLinks send a null type, which widens the query to the category. It also keeps
    // b_new disabled, since a new link needs one definite type.
    currentTypeId = 0;
    LoadLinks();
}

// Reopens q_links with fresh parameters and tries to return to the link in currentLinkId. Callers
// set that id first: b_newClick to the link just added, b_delClick to 0.
void Tlink_custype_customer_frm::LoadLinks()
{
    loading = true;
    try {
        q_links->Close();
        SetRegisterParam(*q_links, QStringLiteral("langid"), RegisterLanguageId());
        // The null is what switches the query to its category branch; a 0 sent here would be taken
        // as a type id.
        SetRegisterParam(*q_links, QStringLiteral("pcustype_id"),
                         currentTypeId > 0 ? QVariant(currentTypeId) : QVariant());
        const QString category = cb_category->currentData().toString();
        SetRegisterParam(*q_links, QStringLiteral("pstandardflag"),
                         category.isEmpty() ? QVariant() : QVariant(category));
        q_links->Open();
        // View rows and dataset records are numbered separately, so RowPosition translates each
        // row and negative positions are skipped. Focusing the row happens while loading is set,
        // so the focus handler leaves currentLinkId alone. If no row matches, the focus stays
        // where reopening put it.
        if (currentLinkId > 0)
            for (int row = 0; row < tv->RowCount(); ++row)
                if (tv->RowPosition(row) >= 0 &&
                    q_links->ValueAt(tv->RowPosition(row),
                                     q_links->FindField(QStringLiteral("CUSTYPE_LINK_ID")))
                            .toInt() == currentLinkId)
                    tv->SetFocusedRowIndex(row);
    } catch (const std::exception &e) {
        // The flag is cleared before the error is shown, so the window answers to its combos and
        // grid again once the load has failed.
        loading = false;
        ShowRegisterError(this, e);
        return;
    }
    loading = false;
    // Takes the id back from whichever row now has the focus, so a link that is no longer listed
    // does not linger in currentLinkId.
    UpdateButtons();
    tv->setFocus();
}

// Reads a field of the focused row, whether or not it has a column in the grid. A closed query, an
// empty list, no focused row or an unknown field all give a null QVariant, which callers turn into
// 0 or an empty text.
QVariant Tlink_custype_customer_frm::linkValue(const char *field) const
{
    if (!q_links->Active() || tv->RowCount() == 0 || tv->FocusedRowIndex() < 0 ||
        tv->RowPosition(tv->FocusedRowIndex()) < 0)
        return QVariant();
    const TField *f = q_links->FindField(QLatin1String(field));
    return f ? q_links->ValueAt(tv->RowPosition(tv->FocusedRowIndex()), f) : QVariant();
}

// Recomputes currentLinkId and, from it, the buttons. It has to run after each change of row or
// list, because b_delClick and b_logClick use the stored id and do not read it from the row again.
void Tlink_custype_customer_frm::UpdateButtons()
{
    currentLinkId = linkValue("CUSTYPE_LINK_ID").toInt();
    const bool link = currentLinkId > 0;
    // Adding depends on the chosen type, removing on the focused row. After a search over a
    // category, b_del can therefore be enabled while b_new is not.
    b_new->setEnabled(allowNew && currentTypeId > 0);
    b_del->setEnabled(allowDelete && link);
    b_view->setEnabled(link);
    b_log->setEnabled(link);
    b_list->setEnabled(q_links->Active() && tv->RowCount() > 0);
}

// Links one chosen partner to the current type. The rights are checked before the chooser opens,
// so a user without them is not asked to pick a partner first.
void Tlink_custype_customer_frm::b_newClick()
{
    if (currentTypeId <= 0) {
        cb_custype->setFocus();
        return;
    }
    if (!ctlCheckRight("cust_type_edit"))
        return;
    const QString category = TypeCategory();
    // Types of category "R" need the "actions" right on top of the general one.
    if (category == QLatin1String("R") && !ctlCheckRight("actions"))
        return;
    int partner = 0;
    if (!ChooseCustomer(partner) || partner <= 0)
        return;
    try {
        // The lookup takes removed links too, since a removed link keeps its row with deleted
        // filled in. An empty map means the pair was never linked, a blank DELETED means the link
        // is live, and anything else means it was removed.
        const QVariantMap link = RegisterQueryRow(
            QStringLiteral(
                "select custype_link_id, deleted from custype_link where cus_id = :pcus and custype_id = "
                ":ptype"),
            {{QStringLiteral("pcus"), partner}, {QStringLiteral("ptype"), currentTypeId}});
        if (!link.isEmpty() && link.value(QStringLiteral("DELETED")).toString().trimmed().isEmpty()) {
            AppMessageDlg(GetLangText(1001111, QStringLiteral("Group already linked.")), mtWarning, mbOK);
            return;
        }
        // The 0 goes to the server as a null type, so the question concerns the partner and the
        // category alone. It comes after the live-link test, so a partner already in this very
        // type gets the simpler message.
        if (category == QLatin1String("M") && !CheckCusTypeBrand(partner, 0, QStringLiteral("M"))) {
            AppMessageDlg(
                FormatB(GetLangText(4300071,
                                    QStringLiteral("\"%s\" kategóriájú partner csoportból maximum 1 lehet "
                                                   "hozzárendelve.")),
                        {GetCusTypeTypeName(QStringLiteral("M"))}) +
                    QLatin1Char('\n') +
                    FormatB(GetLangText(4300073,
                                        QStringLiteral("Szüntesse meg az alábbi hozzárendelést, majd adja "
                                                       "hozzá az újat! %b%b%s")),
                            {ListPartnerCusTypes(partner, QStringLiteral("M"))}),
                mtWarning, mbOK);
            return;
        }
        TZRpcClientDBQuery work;
        work.SetSession(m_session);
        // A pair never linked gets a new row; a removed one has its deleted mark cleared, so it
        // keeps its custype_link_id and with it the id that b_logClick asks the log for. Both
        // blocks commit themselves, which also commits whatever else is pending in that session.
        if (link.isEmpty()) {
            work.SetSql(
                {QStringLiteral("BEGIN INSERT INTO custype_link (cus_id, custype_id) VALUES (:pcus, :ptype); "
                                "COMMIT; END;")});
            SetRegisterParam(work, QStringLiteral("pcus"), partner);
            SetRegisterParam(work, QStringLiteral("ptype"), currentTypeId);
        } else {
            // A removed link comes back as it was.
            work.SetSql(
                {QStringLiteral("BEGIN UPDATE custype_link SET deleted = NULL WHERE custype_link_id = :pid; "
                                "COMMIT; END;")});
            SetRegisterParam(work, QStringLiteral("pid"),
                             link.value(QStringLiteral("CUSTYPE_LINK_ID")).toInt());
        }
        work.ExecSQL();
        // The insert hands back no id, so the link is read again by its pair. LoadLinks can then
        // focus the new row.
        currentLinkId =
            RegisterQueryRow(QStringLiteral("select custype_link_id from custype_link where cus_id = "
                                            ":pcus and custype_id = :ptype"),
                             {{QStringLiteral("pcus"), partner}, {QStringLiteral("ptype"), currentTypeId}})
                .value(QStringLiteral("CUSTYPE_LINK_ID"))
                .toInt();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    LoadLinks();
}

// Removes the focused link by marking it, after the rights, the user's confirmation and the
// protected codes have been passed in that order.
void Tlink_custype_customer_frm::b_delClick()
{
    if (currentLinkId <= 0 || !ctlCheckRight("cust_type_edit"))
        return;
    if (TypeCategory() == QLatin1String("R") && !ctlCheckRight("actions"))
        return;
    if (AppMessageDlg(GetLangText(1001099, QStringLiteral("Biztos, hogy törli a kapcsolatot?")),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // contains() compares whole strings, so the code "2" is protected while "21" is not. The code
    // comes from the focused row and not from the combo, so the test also holds after a search
    // across several types.
    if (ctlProtectedCodes.contains(linkValue("CUSTYPE_CODE").toString().trimmed())) {
        AppMessageDlg(FormatB(GetLangText(1011075, QStringLiteral("A(z) \"%s\" partnercsoport kapcsolata nem "
                                                                  "törölhető!")),
                              {linkValue("CUSTYPE_DESC").toString()}),
                      mtWarning, mbOK);
        return;
    }
    try {
        TZRpcClientDBQuery work;
        work.SetSession(m_session);
        work.SetSql(
            {QStringLiteral("BEGIN UPDATE custype_link SET deleted = :pdeleted WHERE custype_link_id = :pid; "
                            "COMMIT; END;")});
        // The row stays in the table: q_links hides it because deleted is no longer null, and
        // b_newClick finds it and clears the mark when the same pair is linked again.
        SetRegisterParam(work, QStringLiteral("pdeleted"), QStringLiteral("y"));
        SetRegisterParam(work, QStringLiteral("pid"), currentLinkId);
        work.ExecSQL();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // The removed link will not be in the new list, so there is nothing for LoadLinks to look for.
    currentLinkId = 0;
    LoadLinks();
}

void Tlink_custype_customer_frm::b_viewClick()
{
    // Enter and double-click come here without asking whether b_view is enabled. With no focused
    // row the id is 0 and the method ends at the next test.
    int partner = linkValue("CUS_ID").toInt();
    if (partner <= 0)
        return;
    // The link stays as it is whatever the chooser gives back.
    e_customer->setText(linkValue("CUS_NAME").toString());
    ChooseCustomer(partner, e_customer);
}

void Tlink_custype_customer_frm::b_logClick()
{
    // With a type chosen, the title reads like "Name (Category) - Partner", because the combo text
    // already holds the category.
    if (currentLinkId > 0)
        ShowRegisterLog(QStringLiteral("custype_link"), currentLinkId,
                        cb_custype->currentText() + QStringLiteral(" - ") + linkValue("CUS_NAME").toString());
}

void Tlink_custype_customer_frm::b_listClick()
{
    if (ctlCheckRight("customer_export"))
        ShowRegisterList(this, tv);
}

// The shortcuts test the same enabled state as the buttons, so allowNew, allowDelete and the need
// for a row hold for the keyboard too. The keys are swallowed even when nothing happens; Enter
// thus stays away from the dialog's default button, b_search.
bool Tlink_custype_customer_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Insert:
            if (b_new->isEnabled())
                b_newClick();
            return true;
        case Qt::Key_Delete:
            if (b_del->isEnabled())
                b_delClick();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            b_viewClick();
            return true;
        default:
            break;
        }
    }
    return TZForm::eventFilter(watched, event);
}

bool ShowCusTypeLinks(int typeId, const QString &category, bool allowNew, bool, bool allowDelete,
                      TZRpcClientDBSession *session)
{
    const QStringList rights = {QStringLiteral("cust_type_edit"), QStringLiteral("actions_view"),
                                QStringLiteral("actions")};
    // Any one of the three rights is enough to open the window. With none of them the window is
    // never built and the result is false; the ctlCheckRight calls run only for their own effect,
    // as their answers are not used.
    if (std::none_of(rights.cbegin(), rights.cend(), [](const QString &r) { return HasRight(r, false); })) {
        for (const QString &right : rights)
            ctlCheckRight(right.toLatin1().constData());
        return false;
    }
    Tlink_custype_customer_frm form(session, QApplication::activeWindow());
    // Both flags must be set before Open, which enables buttons from them while it loads the first
    // list.
    form.allowNew = allowNew;
    form.allowDelete = allowDelete;
    form.Open(typeId, category);
    // Links are committed as they are added or removed, so the result tells only how the window
    // was closed and not whether anything changed.
    return form.exec() == QDialog::Accepted;
}

bool CheckCusTypeBrand(int cusId, int typeId, const QString &category)
{
    // Any non-empty answer counts as yes, whatever its text; a null or empty one counts as no. A
    // typeId of 0 or below is sent as null.
    return !RegisterQueryRow(QStringLiteral("select cusype_brand(:pcus, :ptype, :pcat) ok from dual"),
                             {{QStringLiteral("pcus"), cusId},
                              {QStringLiteral("ptype"), typeId > 0 ? QVariant(typeId) : QVariant()},
                              {QStringLiteral("pcat"), category}})
                .value(QStringLiteral("OK"))
                .toString()
                .isEmpty();
}

QString GetCusTypeTypeName(const QString &category)
{
    // An unknown category yields no row, and so an empty name.
    return RegisterQueryRow(
               QStringLiteral("select paramsname('CUSTYPE_TYPE', NULL, custytetype_id) name from "
                              "custype_type where code = :pcat"),
               {{QStringLiteral("pcat"), category}})
        .value(QStringLiteral("NAME"))
        .toString();
}

QString ListPartnerCusTypes(int cusId, const QString &category)
{
    QString text;
    // The outer join on ncar_brand keeps types without a brand; they are listed by name alone.
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral(
                 "select paramsname('CUSTYPE', NULL, t.custype_id) name, b.brand from custype_link l, "
                 "custype t, ncar_brand b where l.cus_id = :pcus and l.deleted is null and t.custype_id = "
                 "l.custype_id and t.deleted is null and t.standard_flag = :pcat and b.brand_id(+) = "
                 "t.brand_id order by 1"),
             {{QStringLiteral("pcus"), cusId}, {QStringLiteral("pcat"), category}})) {
        const QString brand = row.value(QStringLiteral("BRAND")).toString();
        // Each entry ends in a line break, the last one included, for example "Alpha
        // (Make)\r\nBeta\r\n". A partner without such types gives an empty text.
        text += row.value(QStringLiteral("NAME")).toString() +
                (brand.isEmpty() ? QString() : QStringLiteral(" (") + brand + u')') + QStringLiteral("\r\n");
    }
    return text;
}
