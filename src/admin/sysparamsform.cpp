/*
 * Lets an administrator browse the system parameters in a tree, see a parameter's general value
 * with its brand and site variants, and change, add or delete them. Selecting a node runs
 * nodeChanged and tvClick, which load the value rows; data_to_edit then fills the page that fits
 * the parameter's type, and b_okClick turns that page back into one value and sends it to a stored
 * procedure. panelok_enable switches between browsing and editing. m_suppress mutes the handlers
 * while code moves datasets or controls itself. Saved changes reach the running program when the
 * form closes, and ShowSysParams holds a record lock meanwhile.
 */
#include "admin/sysparamsform.h"
#include "controls/sessionsorteditem.h"

#include "admin/adminhelpers.h"
#include "admin/mixedlog.h"
#include "base/advutils.h"
#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/rightnames.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"
#include "shell/texteditordialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFormLayout>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSet>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Item data role under which a tree node carries its param_id; GotoNode and CurrentParamId find
// nodes by it.
constexpr int kSpNodeRole = Qt::UserRole + 1;

TZEdit *spReadOnlyEdit(QWidget *parent, const char *name)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// Only the first letter of the stored type counts, in either case. An empty type gives an empty
// string, which data_to_edit and b_okClick handle in their final number branch.
QString spUpperType(const QString &type)
{
    return type.left(1).toUpper();
}

// A stored text value and the one the panel would send: empty and null are the same.
bool spSameValue(const QVariant &stored, const QVariant &sent)
{
    const bool storedEmpty = stored.isNull() || stored.toString().isEmpty();
    const bool sentEmpty = sent.isNull() || sent.toString().isEmpty();
    return storedEmpty == sentEmpty && (storedEmpty || stored.toString() == sent.toString());
}

// A stored number and the one the panel would send; a typed text that is no number differs.
bool spSameNumber(const QVariant &stored, const QVariant &sent)
{
    // Null equals only null here, so clearing a number that was 0 counts as a change.
    if (stored.isNull() || sent.isNull())
        return stored.isNull() == sent.isNull();
    // b_okClick passes a string only when the typed text could not be read as a number.
    if (sent.typeId() == QMetaType::QString)
        return false;
    bool a = false, b = false;
    const double x = stored.toDouble(&a), y = sent.toDouble(&b);
    return a && b && x == y;
}

// Delphi's TColor keeps red in the low byte.
QColor spColourOf(int value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

// Index of the active language, or 0 without a language source. Its callers add 1 before handing
// it to the server.
int spActiveLanguage()
{
    TZLanguageSource *source = GetLanguageSource();
    return source ? source->ActiveLanguage() : 0;
}

// The name a partner is shown by; its id when the register has none.
QString CustomerName(int cusId)
{
    TZRpcClientDBQuery q;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q.SetSession(dm->GetAppSession());
    q.SetSql({QStringLiteral("select cus_name from customer where cus_id = :pcus_id")});
    SetQueryParam(&q, QStringLiteral("pcus_id"), ftInteger, cusId);
    q.Open();
    // A missing row and an empty name end the same way: partner 42 is then shown as "42".
    const QString name = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CUS_NAME"))->AsString();
    return name.isEmpty() ? QString::number(cusId) : name;
}

// Inverse of spColourOf: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. The alpha
// channel is not kept.
int spColourValue(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

// Collects the names after each colon, up to a line break, space, closing bracket, comma,
// semicolon or the end of the text. Names that differ only in case are listed once, in the
// spelling met first: "a = :pbrand and b in (:psite, :PBRAND)" gives pbrand and psite.
QStringList SysParamSqlParamNames(const QString &sql)
{
    QStringList names;
    int i = int(sql.indexOf(QLatin1Char(':')));
    while (i >= 0) {
        int end = i + 1;
        while (end < sql.size() && !QStringLiteral("\r\n ),;").contains(sql.at(end)))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
        // The search goes on from the end of the name just read, so each turn moves forward and
        // the loop ends.
        i = int(sql.indexOf(QLatin1Char(':'), end));
    }
    return names;
}

// Each line of the search text that is not blank must occur somewhere in the description, in any
// order and regardless of case. "color" and "icon" on two lines match "Icon color of the menu". A
// text of blank lines only matches nothing, rather than the whole tree.
bool SysParamSearchHit(const QString &searchText, const QString &description)
{
    const QString upper = description.toUpper();
    bool any = false;
    for (const QString &line : searchText.split(QLatin1Char('\n'))) {
        const QString wanted = line.trimmed().toUpper();
        if (wanted.isEmpty())
            continue;
        any = true;
        if (!upper.contains(wanted))
            return false;
    }
    return any;
}

// Builds the whole window in code: datasets and sources first, then the controls bound to them,
// the layouts, and last the signal connections. The form starts in browse mode, and the tree is
// read on the first show, not here.
Tsysparam_frm::Tsysparam_frm(QWidget *owner)
    : TZForm(owner), m_levels(std::make_unique<TZRpcClientDBQuery>()), m_data(std::make_unique<TZRpcClientDBQuery>()),
      m_value(std::make_unique<TZRpcClientDBQuery>()), m_hits(std::make_unique<TZMemTable>()),
      m_dataSource(std::make_unique<TDataSource>()), m_valueSource(std::make_unique<TDataSource>()),
      m_hitSource(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("sysparam_frm"));
    Language()->SetLanguageID(1000054);
    setWindowTitle(GetLangText(1000054, QStringLiteral("Rendszer paraméterek")));
    for (TZRpcClientDBQuery *q : {m_levels.get(), m_data.get(), m_value.get()}) {
        q->SetOwner(this);
        if (Tdata_mod *dm = Tdata_mod::Instance())
            q->SetSession(dm->GetAppSession());
    }
    m_dataSource->SetDataSet(m_data.get());
    m_valueSource->SetDataSet(m_value.get());
    // Kept as a float in the hit list, so grid_searchDblClick rounds it back to an integer before
    // looking up the node.
    m_hits->FieldDefs().Add(QStringLiteral("param_id"), ftFloat);
    m_hits->FieldDefs().Add(QStringLiteral("description"), ftString, 255);
    m_hits->Open();
    m_hitSource->SetDataSet(m_hits.get());

    // Left: search and tree.
    e_search = new TZMemo(this);
    e_search->setObjectName(QStringLiteral("e_search"));
    e_search->setMaximumHeight(60);
    btn_search = NamedButton(this, "btn_search", GetLangText(0, QStringLiteral("&Keres")));
    grid_search = new TZcxGridDBTableView(this);
    grid_search->setObjectName(QStringLiteral("grid_search"));
    TZcxGridDBColumn *hitColumn = grid_search->CreateColumn();
    hitColumn->SetFieldName(QStringLiteral("description"));
    hitColumn->Language()->SetDefCaption(GetLangText(0, QStringLiteral("Megnevezés")));
    hitColumn->SetWidth(260);
    grid_search->SetDataSource(m_hitSource.get());
    grid_search->setMaximumHeight(120);
    grid = new QTreeWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHeaderLabels({GetLangText(0, QStringLiteral("Megnevezés"))});
    grid->setSortingEnabled(true);
    grid->sortByColumn(0, Qt::AscendingOrder);

    // Right: the values and the edit panel.
    g_job = new TZcxGridDBTableView(this);
    g_job->setObjectName(QStringLiteral("g_job"));
    // The captions are UTF-8 literals, hence fromUtf8 for them and fromLatin1 for the field names.
    const struct
    {
        const char *field;
        const char *caption;
        int width;
    } columns[] = {{"SITE_NAME", "Telephely", 120}, {"BRAND", "Márka", 100}, {"PARAM_VALUE", "Érték", 260}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = g_job->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->Language()->SetDefCaption(GetLangText(0, QString::fromUtf8(c.caption)));
        column->SetWidth(c.width);
    }
    // Column 1 is BRAND by its place in the table above; reordering that table would move the
    // sorting to another column.
    g_job->GetColumn(1)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    g_job->SetDataSource(m_dataSource.get());

    p_edit = new TZPanel(this);
    p_edit->setObjectName(QStringLiteral("p_edit"));
    eb_code = spReadOnlyEdit(p_edit, "eb_code");
    eb_desc = spReadOnlyEdit(p_edit, "eb_desc");
    eb_memo = spReadOnlyEdit(p_edit, "eb_memo");
    ZBitBtn1 = NamedButton(p_edit, "ZBitBtn1", QStringLiteral("..."));
    dbc_brand = new TZDBLookupComboBox(p_edit);
    dbc_brand->SetName(QStringLiteral("dbc_brand"));
    dbc_brand->SetKeyField(QStringLiteral("BRAND_ID"));
    dbc_brand->SetListField(QStringLiteral("BRAND"));
    // Key 0 stands for no brand, and likewise for no site. b_okClick relies on this: with both at
    // 0 it writes the general value.
    dbc_brand->SetNullValue(0);
    dbc_site = new TZDBLookupComboBox(p_edit);
    dbc_site->SetName(QStringLiteral("dbc_site"));
    dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_site->SetListField(QStringLiteral("SITE_NAME"));
    dbc_site->SetNullValue(0);
    // Without the base data module the two lookups have no list; tvClick allows for that when it
    // decides whether brands are shown.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        dbc_site->SetListSource(base->GetSystemSitesDS());
        dbc_brand->SetListSource(base->GetSystemBrandsDS(0));
    }
    lbl_brand = new TZLabel(p_edit);
    lbl_brand->setText(GetLangText(0, QStringLiteral("Márka")));
    lbl_site = new TZLabel(p_edit);
    lbl_site->setText(GetLangText(0, QStringLiteral("Telephely")));

    pctrlSysparamValue = new QStackedWidget(p_edit);
    pctrlSysparamValue->setObjectName(QStringLiteral("pctrlSysparamValue"));
    cb_flag = new TZCheckBox(p_edit);
    cb_flag->setObjectName(QStringLiteral("cb_flag"));
    cb_flag->setText(GetLangText(0, QStringLiteral("&Jelző")));
    auto *textPage = new QWidget(p_edit);
    eb_str = new TZMemo(textPage);
    eb_str->setObjectName(QStringLiteral("eb_str"));
    btn_memo_edit = NamedButton(textPage, "btn_memo_edit", QStringLiteral("..."));
    auto *textLayout = new QHBoxLayout(textPage);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->addWidget(eb_str, 1);
    textLayout->addWidget(btn_memo_edit, 0, Qt::AlignTop);
    ce_num = new TZEdit(p_edit);
    ce_num->setObjectName(QStringLiteral("ce_num"));
    auto *customerPage = new QWidget(p_edit);
    ce_numedit = new TZEdit(customerPage);
    ce_numedit->setObjectName(QStringLiteral("ce_numedit"));
    btn_customer = NamedButton(customerPage, "btn_customer", QStringLiteral("..."));
    auto *customerLayout = new QHBoxLayout(customerPage);
    customerLayout->setContentsMargins(0, 0, 0, 0);
    customerLayout->addWidget(ce_numedit, 1);
    customerLayout->addWidget(btn_customer);
    // panelok_enable gives the focus to the page itself; the proxy passes it on to the name field
    // inside.
    customerPage->setFocusProxy(ce_numedit);
    ce_coloredit = NamedButton(p_edit, "ce_coloredit", QString());
    dbc_value = new TZDBLookupComboBox(p_edit);
    dbc_value->SetName(QStringLiteral("dbc_value"));
    dbc_value->SetListSource(m_valueSource.get());
    // The stack's index is the position in this list, so the order must agree with the Page
    // constants that data_to_edit and b_okClick use.
    for (QWidget *page :
         std::initializer_list<QWidget *>{cb_flag, textPage, ce_num, customerPage, ce_coloredit, dbc_value})
        pctrlSysparamValue->addWidget(page);
    b_ok = NamedButton(p_edit, "b_ok", QStringLiteral("Ok"));
    b_cancel = NamedButton(p_edit, "b_cancel", GetLangText(0, QStringLiteral("Mégsem")));

    auto *form = new QFormLayout(p_edit);
    form->addRow(GetLangText(0, QStringLiteral("Kó&d")), eb_code);
    form->addRow(GetLangText(0, QStringLiteral("Me&gnevezés")), eb_desc);
    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(eb_memo, 1);
    memoRow->addWidget(ZBitBtn1);
    // A row that is a layout gets no buddy from the form: without one the label would
    // show its '&' instead of underlining the letter.
    auto *memoLabel = new QLabel(GetLangText(0, QStringLiteral("Megjegy&zés")), p_edit);
    memoLabel->setObjectName(QStringLiteral("lbl_memo"));
    memoLabel->setBuddy(eb_memo);
    form->addRow(memoLabel, memoRow);
    form->addRow(lbl_brand, dbc_brand);
    form->addRow(lbl_site, dbc_site);
    form->addRow(GetLangText(0, QStringLiteral("Érték")), pctrlSysparamValue);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(b_ok);
    okRow->addWidget(b_cancel);
    form->addRow(okRow);

    b_log = NamedButton(this, "b_log", GetLangText(0, QStringLiteral("&Napló")));
    b_mod = NamedButton(this, "b_mod", GetLangText(0, QStringLiteral("&Módosít")));
    b_new_rec = NamedButton(this, "b_new_rec", GetLangText(0, QStringLiteral("Új")));
    b_delete_brand = NamedButton(this, "b_delete_brand", GetLangText(0, QStringLiteral("Töröl")));
    b_close = NamedButton(this, "b_close", GetLangText(0, QStringLiteral("Bezár")));
    // These stay off until a node is selected: nodeChanged decides on b_mod, dataAfterScroll on
    // the other two.
    b_new_rec->setEnabled(false);
    b_delete_brand->setEnabled(false);
    b_mod->setEnabled(false);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(GetLangText(0, QStringLiteral("Keresés")), this));
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(e_search, 1);
    searchRow->addWidget(btn_search, 0, Qt::AlignTop);
    left->addLayout(searchRow);
    left->addWidget(grid_search);
    left->addWidget(grid, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(g_job, 1);
    right->addWidget(p_edit);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 3);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_log, b_mod, b_new_rec, b_delete_brand})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(980, 620);

    // The buttons follow the current value row. While m_suppress is set the code is opening or
    // extending the dataset itself, and the handler must not react to a state that is only half
    // set up.
    m_data->AfterScroll = [this](TDataSet *) {
        if (!m_suppress)
            dataAfterScroll();
    };
    connect(grid, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_suppress)
            nodeChanged();
    });
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(); });
    // A double click obeys the button's state, so it opens nothing while b_mod is disabled.
    connect(g_job, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_mod->isEnabled())
            b_modClick();
    });
    connect(b_new_rec, &QPushButton::clicked, this, [this] { b_new_recClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    connect(b_delete_brand, &QPushButton::clicked, this, [this] { b_delete_brandClick(); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(grid_search, &QAbstractItemView::doubleClicked, this, [this] { grid_searchDblClick(); });
    // Typing marks the text as newer than the hit list, so the next press of the button searches
    // instead of jumping to a hit.
    connect(e_search, &QPlainTextEdit::textChanged, this, [this] {
        btn_search->setDefault(true);
        m_searchEntered = true;
    });
    connect(ce_coloredit, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(Colour(), this);
        // A cancelled colour dialog returns an invalid colour, and the current one is kept.
        if (chosen.isValid())
            SetColour(chosen);
    });
    connect(btn_memo_edit, &QPushButton::clicked, this, [this] { EditMemoInTextEditor(eb_str); });
    // The memo's loss of focus is watched by the event filter, which passes it to eb_strExit for
    // the date check.
    eb_str->installEventFilter(this);
    // Entering the search text or the hit list makes "&Keres" the default again: from the
    // text it searches, from the list it jumps to the chosen hit.
    e_search->installEventFilter(this);
    grid_search->installEventFilter(this);
    // Typing forgets the chosen partner; leaving a name without one runs the chooser.
    connect(ce_numedit, &QLineEdit::textEdited, this, [this] { m_customerId = 0; });
    // editingFinished comes on Enter as well as on leaving the field, so both ways lead to the
    // chooser.
    connect(ce_numedit, &QLineEdit::editingFinished, this, [this] { ce_numeditExit(); });
    connect(btn_customer, &QPushButton::clicked, this, [this] { ce_numeditButtonClick(); });
    connect(ZBitBtn1, &QPushButton::clicked, this,
            [this] { ShowTextReadOnly(eb_memo->text(), eb_desc->text()); });
    // The list of selectable values may depend on the site or the brand, so a change of either can
    // make it run again.
    connect(dbc_site, &TZDBLookupControl::OnKeyValueChanged, this,
            [this] { siteOrBrandChanged(QStringLiteral("site_id")); });
    connect(dbc_brand, &TZDBLookupControl::OnKeyValueChanged, this,
            [this] { siteOrBrandChanged(QStringLiteral("brand_id")); });
    panelok_enable(true);
    FinishCreate();
}

// The sources and datasets are members and are destroyed before the base class deletes the child
// widgets. The controls must let go of them here, or they would still point at destroyed objects
// during their own destruction.
Tsysparam_frm::~Tsysparam_frm()
{
    g_job->SetDataSource(nullptr);
    grid_search->SetDataSource(nullptr);
    dbc_value->SetListSource(nullptr);
    dbc_site->SetListSource(nullptr);
    dbc_brand->SetListSource(nullptr);
}

// The visible panel is itself the edit state; there is no separate flag. It also reads false while
// the form is hidden.
bool Tsysparam_frm::Editing() const
{
    return p_edit->isVisible();
}

// The chosen colour is kept in a property of the button. It is the value that gets saved; caption
// and background only display it.
QColor Tsysparam_frm::Colour() const
{
    return ce_coloredit->property("colour").value<QColor>();
}

// Sets property, caption and background together so that what is shown and what b_okClick saves
// stay the same.
void Tsysparam_frm::SetColour(const QColor &colour)
{
    ce_coloredit->setProperty("colour", colour);
    ce_coloredit->setText(colour.name());
    ce_coloredit->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
}

void Tsysparam_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored. They must not close an edit panel that is open.
    if (event->spontaneous())
        return;
    panelok_enable(true);
    // The tree is read once per form; showing it again keeps the nodes and the selection.
    if (!m_shown) {
        m_shown = true;
        refresh();
    }
    e_search->setFocus();
}

// Only observes focus changes and hands each event on to the base class, so the watched controls
// keep their normal behaviour.
bool Tsysparam_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == eb_str && event->type() == QEvent::FocusOut)
        eb_strExit();
    if ((watched == e_search || watched == grid_search) && event->type() == QEvent::FocusIn) {
        btn_search->setDefault(true);
        if (watched == e_search)
            m_searchEntered = true;
    }
    return TZForm::eventFilter(watched, event);
}

void Tsysparam_frm::eb_strExit()
{
    // The system's opening day is read as a date; a wrong one is only pointed out.
    if (m_suppress || !Editing() || !m_data->Active() ||
        m_data->FieldByName(QStringLiteral("CODE"))->AsString() != QLatin1String("def_system_open_date"))
        return;
    // An empty text passes without a message; the check does not stop the value from being saved
    // either.
    const QString typed = eb_str->toPlainText();
    if (!typed.isEmpty() && !IsDateStr(typed))
        AppMessageDlg(GetLangText(9941000, QStringLiteral("Hibás dátum!")), mtError, mbOK);
}

// Opens the partner chooser with the typed text. Giving up the choice leaves the earlier id and
// text as they were.
void Tsysparam_frm::ce_numeditButtonClick()
{
    QString text = ce_numedit->text();
    const int chosen = TNeighbourServices::ChooseCustomer(this, m_customerId, text, 0);
    if (chosen <= 0)
        return;
    m_customerId = chosen;
    ce_numedit->setText(text);
}

// Runs the chooser for a name that has no id yet. It stays quiet when a partner is already chosen,
// when the field is blank, and when the focus has gone to Cancel, where a chooser would only be in
// the way.
void Tsysparam_frm::ce_numeditExit()
{
    if (m_suppress || !Editing() || m_customerId > 0 || ce_numedit->text().trimmed().isEmpty() ||
        QApplication::focusWidget() == b_cancel)
        return;
    ce_numeditButtonClick();
}

// Rebuilds the tree from the database and then selects a node: the one used last, else the general
// node, else the first at the top. Selecting it loads its values through nodeChanged.
void Tsysparam_frm::refresh()
{
    const bool support = Tdata_mod::Instance() && Tdata_mod::Instance()->HasSupportLevel1Role(false);
    // The tree's reading is waited for in the shared wait window; the values follow it.
    std::unique_ptr<Tfrm_Connecting> wait =
        qiro::detail::ShowWaitWindow(GetLangText(1001434, QStringLiteral("Kérem várjon!")));
    m_levels->Close();
    m_levels->SetSql({QStringLiteral(
        "select p.param_id, p.ref_id, p.code, p.params_type, p.readonly, p.invisible, "
        "nvl(paramsname('SYSTEM_PARAMS', null, p.param_id), nvl(p.description, p.code)) description, "
        "p.all_brand, p.all_site from system_params p "
        "where p.invisible is null or :show_invisible = 'y' order by p.param_id")});
    m_levels->SetParams(qiro::Params());
    // The flag is 'y' for support users and null for others. With null the second condition is not
    // true, so only rows without the invisible mark come back.
    SetQueryParam(m_levels.get(), QStringLiteral("show_invisible"), ftString,
               support ? QVariant(QStringLiteral("y")) : QVariant());
    m_levels->Open();
    // Changes of the current item while the tree is cleared and filled must not run nodeChanged:
    // it would overwrite m_lastNode, which is needed further down.
    m_suppress = true;
    grid->clear();
    QHash<int, QTreeWidgetItem *> items;
    // Rows come in param_id order, so a child can precede its parent, such as 12 below 40. All
    // items are therefore created first and linked in a second pass.
    QList<QPair<int, int>> parents;
    for (m_levels->First(); !m_levels->Eof(); m_levels->Next()) {
        auto *item = new TSessionSortedTreeItem(QStringList{m_levels->FieldByName(QStringLiteral("DESCRIPTION"))->AsString()});
        const int id = m_levels->FieldByName(QStringLiteral("PARAM_ID"))->AsInteger();
        item->setData(0, kSpNodeRole, id);
        items.insert(id, item);
        parents.append({id, m_levels->FieldByName(QStringLiteral("REF_ID"))->AsInteger()});
    }
    for (const auto &[id, parent] : parents) {
        // A ref_id of 0, or a parent that was not among the fetched rows, puts the item at the top
        // level. A child of a hidden parent thus stays reachable.
        if (QTreeWidgetItem *owner = parent != 0 ? items.value(parent) : nullptr)
            owner->addChild(items.value(id));
        else
            grid->addTopLevelItem(items.value(id));
    }
    m_suppress = false;
    wait.reset();
    if (m_lastNode != 0 && GotoNode(m_lastNode))
        return;
    // The general node is found by its code, because its id is known only from the data.
    for (m_levels->First(); !m_levels->Eof(); m_levels->Next())
        if (m_levels->FieldByName(QStringLiteral("CODE"))->AsString() == QLatin1String("_general_node")) {
            grid->collapseAll();
            GotoNode(m_levels->FieldByName(QStringLiteral("PARAM_ID"))->AsInteger());
            return;
        }
    if (grid->topLevelItemCount() > 0)
        grid->setCurrentItem(grid->topLevelItem(0));
}

// Selects the node with this param_id and reports whether it exists, leaving the selection alone
// if not.
bool Tsysparam_frm::GotoNode(int paramId)
{
    QTreeWidgetItemIterator it(grid);
    for (; *it; ++it)
        if ((*it)->data(0, kSpNodeRole).toInt() == paramId) {
            // Selecting the item that is already current emits no signal, so the reload is started
            // by hand.
            if (grid->currentItem() == *it)
                nodeChanged();
            else
                grid->setCurrentItem(*it);
            return true;
        }
    return false;
}

int Tsysparam_frm::CurrentParamId() const
{
    const QTreeWidgetItem *item = grid->currentItem();
    return item ? item->data(0, kSpNodeRole).toInt() : 0;
}

// Reads a field of the selected node from m_levels, moving that dataset's cursor to the node if it
// stands elsewhere. Do not call it inside a loop over m_levels. The result is empty without a
// selected node, and when its row is not found.
QString Tsysparam_frm::NodeValue(const char *field) const
{
    const int id = CurrentParamId();
    if (id == 0 || !m_levels->Active())
        return QString();
    if (m_levels->FieldByName(QStringLiteral("PARAM_ID"))->AsInteger() != id &&
        !m_levels->Locate(QStringLiteral("PARAM_ID"), id, 0))
        return QString();
    return m_levels->FieldByName(QString::fromLatin1(field))->AsString();
}

// Remembers the node for the next refresh and allows editing only for nodes with a type; those
// without one merely group others.
void Tsysparam_frm::nodeChanged()
{
    m_lastNode = CurrentParamId();
    b_mod->setEnabled(!NodeValue("PARAMS_TYPE").trimmed().isEmpty());
    tvClick();
}

// Reloads the value rows of the selected node. Saving and deleting call it too, since the
// displayed value is worked out by the server and cannot be updated locally.
void Tsysparam_frm::tvClick()
{
    eb_code->clear();
    eb_desc->clear();
    eb_memo->clear();
    m_data->Close();
    if (NodeValue("PARAMS_TYPE").trimmed().isEmpty()) {
        // A grouping node has no values; with the dataset closed this call turns New and Delete
        // off.
        dataAfterScroll();
        return;
    }
    // The first half gives the general value, with null brand and site; the second gives one row
    // per brand or site variant. The outer joins keep a variant that has only one of the two.
    // Ordering by ord puts the general row first. ROW_ID is filled in both halves, so a null there
    // marks a row that was appended in this form; data_to_edit and b_okClick depend on that.
    m_data->SetSql({QStringLiteral(
        "select 0 ord, null brand_id, null site_id, ' ' brand, ' ' site_name, p.param_id, p.ref_id, p.code, "
        "p.params_type, p.flag, p.num_value, p.str_value, p.sql_str, p.listfield, p.keyfield, p.readonly, "
        "p.all_brand, p.all_site, nvl(paramsname('SYSTEM_PARAMS', null, p.param_id), nvl(p.description, p.code)) "
        "description, paramsmemo('SYSTEM_PARAMS', null, p.param_id) memo, "
        "system_param_value(p.param_id, p.code, p.params_type, null, null, p.all_brand, p.sql_str, p.keyfield, "
        "p.all_site) param_value, p.param_id row_id "
        "from system_params p where p.param_id = :paramid "
        "union all "
        "select 1 ord, b.brand_id, b.site_id, nvl(nb.brand, ' ') brand, nvl(s.site_name, ' ') site_name, p.param_id, "
        "p.ref_id, p.code, p.params_type, b.flag, b.num_value, b.str_value, p.sql_str, p.listfield, p.keyfield, "
        "p.readonly, p.all_brand, p.all_site, nvl(paramsname('SYSTEM_PARAMS', null, p.param_id), "
        "nvl(p.description, p.code)) description, paramsmemo('SYSTEM_PARAMS', null, p.param_id) memo, "
        "system_param_value(p.param_id, p.code, p.params_type, b.brand_id, b.site_id, p.all_brand, p.sql_str, "
        "p.keyfield, p.all_site) param_value, p.param_id row_id "
        "from system_params p, system_params_brand b, ncar_brand nb, site s "
        "where p.param_id = :paramid and b.param_id = p.param_id and nb.brand_id(+) = b.brand_id "
        "and s.site_id(+) = b.site_id "
        "order by 1")});
    m_data->SetParams(qiro::Params());
    SetQueryParam(m_data.get(), QStringLiteral("paramid"), ftInteger, CurrentParamId());
    // Opening moves the cursor before columns and lookups are settled; dataAfterScroll runs once
    // at the end instead.
    m_suppress = true;
    m_data->Open();
    m_suppress = false;
    // A mark in ALL_BRAND means the value does not vary by brand, so its column and lookup are
    // hidden. ALL_SITE does the same for sites.
    const bool allBrand = !NodeValue("ALL_BRAND").isEmpty();
    const bool allSite = !NodeValue("ALL_SITE").isEmpty();
    const bool brands = dbc_brand->ListSource() && dbc_brand->ListSource()->DataSet() &&
                        !dbc_brand->ListSource()->DataSet()->IsEmpty();
    g_job->ColumnByFieldName(QStringLiteral("BRAND"))->SetVisible(!allBrand && brands);
    g_job->ColumnByFieldName(QStringLiteral("SITE_NAME"))->SetVisible(!allSite);
    // The lookups are there only where the main window shows its own site and brand fields.
    const TMainForm *main = TMainForm::Instance();
    // A missing main window or field counts as shown. isVisibleTo asks whether the field would be
    // visible inside the window, so a main window that is itself hidden makes no difference.
    const bool mainBrand = !main || !main->e_brand || main->e_brand->isVisibleTo(main);
    const bool mainSite = !main || !main->e_site || main->e_site->isVisibleTo(main);
    dbc_brand->setVisible(!allBrand && brands && mainBrand);
    lbl_brand->setVisible(!allBrand && brands && mainBrand);
    dbc_site->setVisible(!allSite && mainSite);
    lbl_site->setVisible(!allSite && mainSite);
    dataAfterScroll();
}

// New needs a parameter that may vary by brand or by site. Delete needs a row that belongs to a
// brand or a site, so the general value cannot be deleted from here.
void Tsysparam_frm::dataAfterScroll()
{
    const bool open = m_data->Active() && !m_data->IsEmpty();
    b_new_rec->setEnabled(open && (NodeValue("ALL_BRAND").isEmpty() || NodeValue("ALL_SITE").isEmpty()));
    b_delete_brand->setEnabled(open && (m_data->FieldByName(QStringLiteral("BRAND_ID"))->AsInteger() > 0 ||
                                        m_data->FieldByName(QStringLiteral("SITE_ID"))->AsInteger() > 0));
}

// Guards each change of a value. Support users pass; others need the system_params right, and a
// parameter marked read-only is left to the outcome of the support role check.
bool Tsysparam_frm::PermissionCheck()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const bool support = dm->HasSupportLevel1Role(false);
    if (!support && !HasRight(QString::fromLatin1(system_params), false)) {
        // Called only once the right is known to be missing; the answer is false whatever this
        // call does.
        dm->CheckRight(QString::fromLatin1(system_params));
        return false;
    }
    if (m_data->Active() && !m_data->IsEmpty() && !m_data->FieldByName(QStringLiteral("READONLY"))->IsNull() &&
        !support)
        return dm->HasSupportLevel1Role(true);
    return true;
}

// The fields are filled before the panel is opened, because panelok_enable gives the focus to the
// page that data_to_edit has selected.
void Tsysparam_frm::b_modClick()
{
    if (!m_data->Active() || m_data->IsEmpty() || !PermissionCheck())
        return;
    data_to_edit();
    panelok_enable(false);
}

// Starts a brand or site variant from the current row by appending a copy of its descriptive
// fields and opening it in the panel.
void Tsysparam_frm::b_new_recClick()
{
    if (!m_data->Active() || m_data->IsEmpty() || !PermissionCheck())
        return;
    QVariantList values;
    for (int i = 0; i < m_data->FieldCount(); ++i)
        values << QVariant();
    // Brand, site, the three value fields and ROW_ID are left out on purpose and stay null. The
    // null ROW_ID lets the user choose brand and site, and makes b_okClick write the row even if
    // its value is empty.
    const QStringList copied{"PARAM_ID", "REF_ID",   "CODE",        "SQL_STR", "LISTFIELD", "KEYFIELD",
                             "PARAMS_TYPE", "DESCRIPTION", "MEMO", "ALL_BRAND", "ALL_SITE", "READONLY", "ORD"};
    for (const QString &name : copied) {
        TField *f = m_data->FindField(name);
        // The values are placed by field index, so a name that is absent, or a field that is not a
        // data field, leaves its slot null.
        if (f && f->FieldKind() == TField::fkData)
            values[f->Index()] = f->Value();
    }
    m_suppress = true;
    m_data->AppendRecord(values);
    m_suppress = false;
    data_to_edit();
    panelok_enable(false);
}

// Fills the edit panel from the current row and selects the page for its type. b_okClick picks the
// value by the same type and page, so a new type needs a branch in both.
void Tsysparam_frm::data_to_edit()
{
    auto value = [this](const char *name) { return m_data->FieldByName(QString::fromLatin1(name)); };
    m_suppress = true;
    eb_code->setText(value("CODE")->AsString());
    eb_desc->setText(value("DESCRIPTION")->AsString());
    eb_memo->setText(value("MEMO")->AsString());
    {
        // Setting the keys must not run siteOrBrandChanged, which could refill the value list for
        // the row edited before. The keys have to be set ahead of fillValueList, as it reads brand
        // and site from these lookups.
        const QSignalBlocker quietSite(dbc_site);
        const QSignalBlocker quietBrand(dbc_brand);
        dbc_site->SetKeyValue(value("SITE_ID")->AsInteger());
        dbc_brand->SetKeyValue(value("BRAND_ID")->AsInteger());
    }
    // Only a row added here chooses its brand and site.
    const bool fetched = !value("ROW_ID")->IsNull();
    dbc_site->SetSoftDisabled(fetched);
    dbc_brand->SetSoftDisabled(fetched);
    const QString type = spUpperType(value("PARAMS_TYPE")->AsString());
    // A value is chosen from a list only if the parameter has the SQL, the key field and the list
    // field; otherwise it is typed.
    const bool list = !value("SQL_STR")->AsString().isEmpty() && !value("KEYFIELD")->AsString().isEmpty() &&
                      !value("LISTFIELD")->AsString().isEmpty();
    if (type == QLatin1String("C")) {
        SetColour(spColourOf(value("NUM_VALUE")->AsInteger()));
        pctrlSysparamValue->setCurrentIndex(PageColour);
    } else if (type == QLatin1String("E")) {
        m_customerId = value("NUM_VALUE")->AsInteger();
        ce_numedit->setText(m_customerId > 0 ? CustomerName(m_customerId) : QString());
        pctrlSysparamValue->setCurrentIndex(PageCustomer);
    } else if (type == QLatin1String("F")) {
        cb_flag->setChecked(!value("FLAG")->AsString().isEmpty());
        pctrlSysparamValue->setCurrentIndex(PageFlag);
    } else if ((type == QLatin1String("N") || type == QLatin1String("S")) && list) {
        // The key type follows the parameter: 0 means nothing chosen for a number, the empty
        // string for a text. The list is opened before the stored key is set, so the key can be
        // found in it.
        dbc_value->SetNullValue(type == QLatin1String("N") ? QVariant(0) : QVariant(QString()));
        fillValueList();
        dbc_value->SetKeyValue(type == QLatin1String("N") ? QVariant(value("NUM_VALUE")->AsInteger())
                                                          : QVariant(value("STR_VALUE")->AsString()));
        pctrlSysparamValue->setCurrentIndex(PageLookup);
    } else if (type == QLatin1String("S")) {
        eb_str->setPlainText(value("STR_VALUE")->AsString());
        pctrlSysparamValue->setCurrentIndex(PageText);
    } else {
        // A null number is shown as an empty field, not as 0, so that Ok can tell the two apart.
        ce_num->setText(value("NUM_VALUE")->IsNull() ? QString() : value("NUM_VALUE")->AsString());
        pctrlSysparamValue->setCurrentIndex(PageNumber);
    }
    m_suppress = false;
}

// Runs the parameter's own SQL to fill the lookup page. Its placeholders are read from the text
// and bound by what their names contain.
void Tsysparam_frm::fillValueList()
{
    const QString sql = m_data->FieldByName(QStringLiteral("SQL_STR"))->AsString();
    m_value->Close();
    m_value->SetSql({sql});
    m_value->SetParams(qiro::Params());
    m_valueParams = SysParamSqlParamNames(sql);
    const int brand = dbc_brand->KeyValue().toInt();
    const int site = dbc_site->KeyValue().toInt();
    for (const QString &name : m_valueParams) {
        QVariant v;
        const QString lower = name.toLower();
        // The tests run in this order and the first match wins. With brand 3 chosen, pbrand_id
        // gets 3; with none it gets null, as does a name that matches nothing.
        if (lower.contains(QLatin1String("lang")))
            v = spActiveLanguage() + 1;
        else if (lower.contains(QLatin1String("brand")))
            v = brand >= 1 ? QVariant(brand) : QVariant();
        else if (lower.contains(QLatin1String("site")))
            v = site >= 1 ? QVariant(site) : QVariant();
        SetQueryParam(m_value.get(), name, ftInteger, v);
    }
    m_value->Open();
    // The names stored with the parameter are upper-cased before they are used as field names.
    dbc_value->SetKeyField(m_data->FieldByName(QStringLiteral("KEYFIELD"))->AsString().toUpper());
    dbc_value->SetListField(m_data->FieldByName(QStringLiteral("LISTFIELD"))->AsString().toUpper());
}

// Refreshes the value list after a change of site or brand, if the lookup page is open and the
// list's SQL has a parameter of exactly this name, in either case.
void Tsysparam_frm::siteOrBrandChanged(const QString &paramName)
{
    if (m_suppress || pctrlSysparamValue->currentIndex() != PageLookup)
        return;
    bool named = false;
    for (const QString &name : m_valueParams)
        named = named || name.compare(paramName, Qt::CaseInsensitive) == 0;
    if (!named)
        return;
    // The choice is taken before the list is refilled. It stays if the new list still contains it,
    // otherwise the lookup falls back to nothing chosen.
    const QVariant chosen = dbc_value->KeyValue();
    fillValueList();
    const QString key = m_data->FieldByName(QStringLiteral("KEYFIELD"))->AsString();
    if (!m_value->Locate(key, chosen, 0))
        dbc_value->SetKeyValue(dbc_value->NullValue());
}

// Switches between browsing (true) and editing (false). Editing disables everything outside the
// panel, so the current row cannot change under the values being edited.
void Tsysparam_frm::panelok_enable(bool browse)
{
    // New, Delete and Modify are only switched off here. Returning to browse leaves them as they
    // are, and the block below decides on them from the node and the row.
    for (QWidget *w : std::initializer_list<QWidget *>{b_log, b_mod, b_new_rec, b_delete_brand, b_close, grid,
                                                       e_search, btn_search, grid_search, g_job})
        w->setEnabled(browse && (w != b_new_rec && w != b_delete_brand && w != b_mod ? true : w->isEnabled()));
    if (browse) {
        b_mod->setEnabled(!NodeValue("PARAMS_TYPE").trimmed().isEmpty());
        dataAfterScroll();
    }
    p_edit->setVisible(!browse);
    if (!browse)
        pctrlSysparamValue->currentWidget()->setFocus();
}

// Checks the right, builds flag, text or number from the visible page, and writes it unless
// nothing changed. Afterwards the rows are reloaded and the saved one is selected again.
void Tsysparam_frm::b_okClick()
{
    // Moving the focus makes the edited field finish first: a partner name without an id brings up
    // the chooser, and the opening day is checked, before the values are read.
    b_ok->setFocus();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (!dm->HasSupportLevel1Role(false) && !HasRight(QString::fromLatin1(system_params), false)) {
        dm->CheckRight(QString::fromLatin1(system_params));
        return;
    }
    auto value = [this](const char *name) { return m_data->FieldByName(QString::fromLatin1(name)); };
    const int brand = dbc_brand->KeyValue().toInt();
    const int site = dbc_site->KeyValue().toInt();
    const QString code = value("CODE")->AsString();
    const QString type = spUpperType(value("PARAMS_TYPE")->AsString());
    const int page = pctrlSysparamValue->currentIndex();
    // At most one of the three is filled, according to the type; the others are sent as null.
    QVariant flag, str, num;
    if (type == QLatin1String("C")) {
        num = spColourValue(Colour());
    } else if (type == QLatin1String("E")) {
        num = m_customerId > 0 ? QVariant(m_customerId) : QVariant();
    } else if (type == QLatin1String("F")) {
        flag = cb_flag->isChecked() ? QVariant(QStringLiteral("y")) : QVariant();
    } else if (type == QLatin1String("N") && page == PageLookup) {
        bool ok = false;
        const double chosen = dbc_value->KeyValue().toDouble(&ok);
        // Only a positive key is stored. Key 0 normally means nothing chosen and is saved as null;
        // for empty_job_manage it is a real value and is kept.
        if (ok && chosen > 0)
            num = chosen;
        else if (ok && chosen == 0 && code == QLatin1String("empty_job_manage"))
            num = 0;
    } else if (type == QLatin1String("S") && page == PageText) {
        str = eb_str->toPlainText();
    } else if (type == QLatin1String("S") && page == PageLookup) {
        if (!dbc_value->KeyValue().toString().isEmpty())
            str = dbc_value->KeyValue().toString();
    } else {
        // A number the user typed: the server refuses what is not one.
        const QString typed = ce_num->text().trimmed();
        if (!typed.isEmpty()) {
            bool ok = false;
            // Both decimal signs are accepted: "3,5" and "3.5" give 3.5. The replacement works on
            // a copy, so a text that is no number is sent just as it was typed.
            const double n = QLocale::c().toDouble(QString(typed).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
            num = ok ? QVariant(n) : QVariant(typed);
        }
    }
    // Ok on a stored value the user left as it was writes nothing: a value the panel cannot
    // show exactly is never replaced by what it shows.
    if (!value("ROW_ID")->IsNull() && spSameValue(value("FLAG")->Value(), flag) &&
        spSameValue(value("STR_VALUE")->Value(), str) && spSameNumber(value("NUM_VALUE")->Value(), num) &&
        ((brand <= 0 && site <= 0) ? eb_desc->text() == value("DESCRIPTION")->AsString() &&
                                          eb_memo->text() == value("MEMO")->AsString()
                                    : true)) {
        // Nothing was written, so m_saved stays as it was. Description and memo count only for the
        // general value, since the brand and site procedure does not receive them.
        panelok_enable(true);
        g_job->setFocus();
        return;
    }
    // The data module's common procedure object is used, so its name is set and old parameters are
    // cleared before new ones are added.
    TZRpcClientDBStoredProc *sp = dm->stpCommon();
    sp->SetStoredProcName(brand <= 0 && site <= 0 ? QStringLiteral("UPDATE_SYSTEM_PARAMS")
                                                  : QStringLiteral("WRITE_SYSPARAM_PARAMS_BRAND"));
    sp->Params().clear();
    auto param = [sp](const char *name, TFieldType t, const QVariant &v) {
        const QString n = QString::fromLatin1(name);
        sp->ParamByName(n) = {n, t, qiro::ParamType::Input, v};
    };
    // The general value is saved by id together with its texts in the active language. A variant
    // is saved by brand and site: brand 3 without a site sends 3 and null.
    if (brand <= 0 && site <= 0) {
        param("pid", ftInteger, value("PARAM_ID")->AsInteger());
        param("plang", ftInteger, spActiveLanguage() + 1);
        param("pdesc", ftString, eb_desc->text());
        param("pmemo", ftString, eb_memo->text());
        param("ptype", ftString, value("PARAMS_TYPE")->AsString());
    } else {
        param("pBRAND_ID", ftInteger, brand > 0 ? QVariant(brand) : QVariant());
        param("pSITE_ID", ftInteger, site > 0 ? QVariant(site) : QVariant());
        param("pcommit", ftString, QStringLiteral("y"));
    }
    param("pcode", ftString, code);
    param("pflag", ftString, flag);
    param("pstr_value", ftString, str);
    param("pnum_value", ftFloat, num);
    try {
        sp->ExecProc();
    } catch (const Exception &e) {
        // An application error raised by the database for contradictory site and brand. The panel
        // stays open so the user can correct them; other errors go on to the caller.
        if (Tdata_mod::ExtractOraErrorCode(e.Message()) == -20111) {
            AppMessageDlgByID(1013069, mtError, mbOK, QStringLiteral("Ellentmondó adatok (Telephely, Márka)"));
            return;
        }
        throw;
    }
    // Remembered for AfterSave, which reloads the program's copies once on closing instead of
    // after each save.
    m_saved = true;
    if (!m_savedCodes.contains(code))
        m_savedCodes << code;
    tvClick();
    // The reload moved the cursor, so the saved row is looked up again. A missing site or brand is
    // searched as null, the way the query returns it.
    m_data->Locate(QStringLiteral("SITE_ID;BRAND_ID"), QVariantList{site > 0 ? QVariant(site) : QVariant(),
                                                                     brand > 0 ? QVariant(brand) : QVariant()},
                   0);
    panelok_enable(true);
    g_job->setFocus();
}

void Tsysparam_frm::b_cancelClick()
{
    panelok_enable(true);
    g_job->setFocus();
}

void Tsysparam_frm::b_delete_brandClick()
{
    if (!m_data->Active() || m_data->IsEmpty() || !PermissionCheck())
        return;
    // PermissionCheck returns false without a data module, so the pointer is not tested again.
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery *q = dm->Q();
    q->Close();
    // Delete and commit go to the server as one block. Null brand or site counts as 0 on both
    // sides, because null compared with null would match nothing: a row for brand 3 without a site
    // is deleted with 3 and 0.
    q->SetSql({QStringLiteral("begin delete from system_params_brand where param_id = :paramid "
                              "and nvl(brand_id, 0) = :pbrand_id and nvl(site_id, 0) = :psite_id; commit; end;")});
    q->SetParams(qiro::Params());
    SetQueryParam(q, QStringLiteral("paramid"), ftInteger, m_data->FieldByName(QStringLiteral("PARAM_ID"))->AsInteger());
    SetQueryParam(q, QStringLiteral("pbrand_id"), ftInteger, m_data->FieldByName(QStringLiteral("BRAND_ID"))->AsInteger());
    SetQueryParam(q, QStringLiteral("psite_id"), ftInteger, m_data->FieldByName(QStringLiteral("SITE_ID"))->AsInteger());
    q->ExecSQL();
    tvClick();
}

void Tsysparam_frm::b_logClick()
{
    const int id = CurrentParamId();
    if (id != 0)
        ShowMixedLog(QStringLiteral("SYSTEM_PARAMS"), id, NodeValue("DESCRIPTION"));
}

// The button has two roles. After the text was entered it searches the descriptions already
// loaded; after a successful search it jumps to the selected hit, until the text is entered again.
void Tsysparam_frm::btn_searchClick()
{
    if (!m_searchEntered) {
        grid_searchDblClick();
        return;
    }
    m_hits->Close();
    m_hits->Open();
    const int remembered = CurrentParamId();
    const QString text = e_search->toPlainText();
    for (m_levels->First(); !m_levels->Eof(); m_levels->Next()) {
        const QString description = m_levels->FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
        if (SysParamSearchHit(text, description))
            m_hits->AppendRecord({m_levels->FieldByName(QStringLiteral("PARAM_ID"))->AsFloat(), description});
    }
    // The loop ran the cursor of m_levels to its end; this puts it back on the node selected in
    // the tree.
    if (remembered != 0)
        m_levels->Locate(QStringLiteral("PARAM_ID"), remembered, 0);
    // Without a hit the focus returns to the text and m_searchEntered stays true, so the next
    // press searches again.
    if (m_hits->IsEmpty()) {
        e_search->setFocus();
        return;
    }
    m_hits->First();
    grid_search->setFocus();
    m_searchEntered = false;
}

// Jumps from the selected hit to its node, which also loads the values, and gives up the button's
// default role as the focus is now in the tree.
void Tsysparam_frm::grid_searchDblClick()
{
    if (!m_hits->Active() || m_hits->IsEmpty())
        return;
    GotoNode(qRound(m_hits->FieldByName(QStringLiteral("param_id"))->AsFloat()));
    grid->setFocus();
    btn_search->setDefault(false);
}

// Brings the running program up to date after at least one save: first the parameter cache, then
// the initial data and the session's brand. The icon colour is set again only if one of the two
// colour parameters was saved.
void Tsysparam_frm::AfterSave()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!m_saved || !dm)
        return;
    dm->ReloadSysParamCache();
    QString step;
    dm->getInitData(step);
    dm->SetSessionBrand(dm->CurrentBrandId(), true, 0);
    if (m_savedCodes.contains(QStringLiteral("icon_color")) || m_savedCodes.contains(QStringLiteral("mainmenu_color")))
        dm->setApplicationIconColor();
}

// Accepting, rejecting and closing the window all pass through here, so saved changes are applied
// whichever way the form is left.
void Tsysparam_frm::done(int result)
{
    AfterSave();
    m_saved = false; // a second close reloads nothing
    TZForm::done(result);
}

// Opens the form modally under a lock. Either the view or the edit right is enough to enter, as
// each change is checked again inside the form.
void ShowSysParams()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (!HasRight(QString::fromLatin1(system_params_view), false) &&
        !HasRight(QString::fromLatin1(system_params), false)) {
        dm->CheckRight(QString::fromLatin1(system_params_view));
        dm->CheckRight(QString::fromLatin1(system_params));
        return;
    }
    // One lock covers all system parameters, so only one user at a time has the form open, even
    // just for viewing.
    if (!dm->LockRecord(QStringLiteral("SYSTEM_PARAMS"), 1,
                        GetLangText(2102354, QStringLiteral("Rendszerkapcsoló zárolás ")),
                        GetLangText(2102353, QStringLiteral("A rendszerkapcsolókat más szerkeszti !"))))
        return;
    // Releases the lock on every way out, an exception from the form included. It is created only
    // after the lock was obtained, and before the form, so the form is destroyed first.
    struct Unlock
    {
        Tdata_mod *dm;
        ~Unlock() { dm->UnlockRecord(QStringLiteral("SYSTEM_PARAMS"), 1); }
    } unlock{dm};
    Tsysparam_frm form(QApplication::activeWindow());
    Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance();
    if (crm)
        crm->LoadFormDimensions(&form);
    form.exec();
    if (crm)
        crm->SaveFormDimensions(&form, QString(), true);
}
