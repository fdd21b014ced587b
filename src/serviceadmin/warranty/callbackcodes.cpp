/*
 * Maintains campaigns and their items, each item holding a VIN range or a model, in two grids that
 * share one set of buttons. A search fills the heads; the focused head puts its code in m_code,
 * and that code loads the items into a memory table. m_headActive decides which grid the buttons
 * act on, and m_editing freezes that choice while an edit panel stands in for its grid. Changes go
 * through server procedures; afterwards heads are searched again, while item rows are patched
 * locally. Pasted items stay local, with id 0, until b_saveClick writes them.
 */
#include "serviceadmin/warranty/callbackcodes.h"

#include "admin/mixedlog.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "controls/controlhelpers.h"
#include "controls/zstylesheets.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/basictypes/basictypes.h"
#include "workshop/wsdata.h"

#include <tuple>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;

namespace {

// The line of the head statement that takes the search conditions, and that of the
// item statement that hides deleted items.
constexpr int kCcHeadFilterLine = 3;
// Both line numbers are zero-based indexes into the statement lists and point at the empty string
// kept there. Adding or removing a line above that string means changing the constant too, or a
// real line of the statement gets overwritten.
constexpr int kCcItemDeletedLine = 5;
// The row style of items pasted but not yet saved.
constexpr int kCcUnsavedStyle = 91;
// Minimum height of the heads panel while its edit form is open; setEditing puts it back to 0
// afterwards.
constexpr int kCcHeadEditHeight = 115;
// The error the server gives for a VIN range overlapping an earlier one.
constexpr int kCcOverlapError = -20001;

// The literals contain accented Hungarian letters, so they are decoded as UTF-8; Latin-1 would
// garble them.
QString ccText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The parent owns the edit. The object name matters beyond styling: the constructor finds the two
// VIN edits again by name.
TZEdit *ccEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new TZEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Sets only the Window colour, which shows because both panels have autoFillBackground on. Their
// layouts keep a 3 pixel margin, so the colour appears as a frame around the grid.
void ccPanelColour(QWidget *panel, bool active)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, active ? QColor(Qt::red) : QApplication::palette().color(QPalette::Button));
    panel->setPalette(palette);
}

// Turns the NoDate marker into a null variant, so that an empty date reaches the comparison and
// the server procedure as null and not as a real day.
QVariant ccDate(TZDateEdit *edit)
{
    const TDateTime value = edit->Date();
    return value == NoDate ? QVariant() : QVariant(qiro::ToQDate(value));
}

// Accepts a variant holding either a date or a date with time. A null or unreadable value sets
// NoDate, so the edit never keeps the date of the campaign shown before.
void ccSetDate(TZDateEdit *edit, const QVariant &value)
{
    const QDate date = value.toDate().isValid() ? value.toDate() : value.toDateTime().date();
    edit->SetDate(date.isValid() ? qiro::ToDateTime(date) : NoDate);
}

// Uses the code carried by the exception and, when that is 0, the one extracted from the message
// text. Callers compare the result with the negative server codes.
int ccErrorCode(const EZClientDBError &e)
{
    return e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what()));
}

} // namespace

// Builds the panels from top to bottom, then connects the signals, then sets the starting state.
// No query is run here; the first search waits for showEvent.
Tcallback_codes_frm::Tcallback_codes_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("callback_codes_frm"));
    setWindowTitle(ccText(1012144, "Szerviz visszahívás kampányok"));

    m_heads = std::make_unique<TZRpcClientDBQuery>();
    m_heads->SetOwner(this);
    m_heads->SetSession(md::RegisterSession());
    m_headSource = std::make_unique<TDataSource>();
    m_headSource->SetDataSet(m_heads.get());
    // This query only fetches. loadItems copies its rows into m_items, the table the grid shows,
    // so rows can be pasted, edited and removed there without touching the server.
    m_itemQuery = std::make_unique<TZRpcClientDBQuery>();
    m_itemQuery->SetOwner(this);
    m_itemQuery->SetSession(md::RegisterSession());
    // The left join keeps items that have no model, which is the case for VIN ranges. DELETED is
    // null for a live row, so CDELETED turns it into a plain y or n for the check box column. The
    // empty line is filled by loadItems.
    m_itemQuery->SetSql({
        QStringLiteral("select i.item_id campaign_item_id, h.campaign_code, i.from_vin, i.to_vin, i.model_id, "
                       "i.deleted, m.model,"),
        QStringLiteral("case when i.deleted = 'y' then 'y' else 'n' end cdeleted"),
        QStringLiteral("from callback_campaign_item i join callback_campaign_head h on h.campaign_id = i.campaign_id"),
        QStringLiteral("left join ncar_model m on m.model_id = i.model_id"),
        QStringLiteral("where h.campaign_code = :PHEAD"),
        QString(),
        QStringLiteral("order by i.from_vin"),
    });
    m_items = std::make_unique<TZMemTable>();
    m_itemSource = std::make_unique<TDataSource>();
    m_itemSource->SetDataSet(m_items.get());

    // Search panel.
    pnl_search = new QWidget(this);
    pnl_search->setObjectName(QStringLiteral("pnl_search"));
    auto *search = new QHBoxLayout(pnl_search);
    e_code = ccEdit(pnl_search, "e_code", 20);
    e_name = ccEdit(pnl_search, "e_name", 120);
    cb_by_part = new QCheckBox(ccText(1002022, "Résznév szerint"), pnl_search);
    cb_by_part->setObjectName(QStringLiteral("cb_by_part"));
    chk_deleted = new QCheckBox(ccText(1000146, "Töröltek is"), pnl_search);
    chk_deleted->setObjectName(QStringLiteral("chk_deleted"));
    btn_search = qiro::workshop::WsButton(pnl_search, "btn_search", 1000038, QString::fromUtf8("Search"));
    search->addWidget(new QLabel(ccText(1012145, "Kampány kód"), pnl_search));
    search->addWidget(e_code);
    search->addWidget(new QLabel(ccText(1002007, "Megnevezés"), pnl_search));
    search->addWidget(e_name, 1);
    search->addWidget(cb_by_part);
    search->addWidget(chk_deleted);
    search->addWidget(btn_search);

    // Heads.
    pnl_head = new QWidget(this);
    pnl_head->setObjectName(QStringLiteral("pnl_head"));
    pnl_head->setAutoFillBackground(true);
    auto *headLayout = new QVBoxLayout(pnl_head);
    headLayout->setContentsMargins(3, 3, 3, 3);
    grid_head = new TZcxGrid(pnl_head);
    grid_head->setObjectName(QStringLiteral("grid_head"));
    // Bound to the calculated CDELETED, which both statements supply, so the same description is
    // copied for the item grid below.
    md::TRegisterColumn headDeleted{.field = QStringLiteral("CDELETED"), .textId = 1008110,
                                .caption = QStringLiteral("Törölt"), .checkBox = true};
    tv_head = md::CreateRegisterView(
        grid_head,
        {{.field = QStringLiteral("CAMPAIGN_CODE"), .textId = 1012145, .caption = QStringLiteral("Kampány kód"),
          .sorted = true},
         {.field = QStringLiteral("DESCRIPTION"), .textId = 1002049, .caption = QStringLiteral("Megnevezés")},
         {.field = QStringLiteral("VALID_FROM"), .textId = 1002172, .caption = QStringLiteral("Érv.kezdet")},
         {.field = QStringLiteral("VALID_TO"), .textId = 1000322, .caption = QStringLiteral("Érv.vége")},
         headDeleted},
        m_headSource.get());
    tv_head->setObjectName(QStringLiteral("tv_head"));
    pnl_head_edit = new QWidget(pnl_head);
    pnl_head_edit->setObjectName(QStringLiteral("pnl_head_edit"));
    auto *headForm = new QFormLayout(pnl_head_edit);
    // The tuples hold the addresses of the member pointers, so the loop can store each new edit in
    // its member. The required mark set here is what RequiredFieldsFilled relies on in
    // HeadOkClick.
    for (auto &[edit, name, length] :
         {std::tuple{&e_code_edit, "e_code_edit", 20}, {&e_name_edit, "e_name_edit", 120}}) {
        TZEdit *required = ccEdit(pnl_head_edit, name, length);
        required->Required()->SetRequired(true);
        *edit = required;
    }
    d_valid_from = new TZDateEdit(pnl_head_edit);
    d_valid_from->setObjectName(QStringLiteral("d_valid_from"));
    d_valid_to = new TZDateEdit(pnl_head_edit);
    d_valid_to->setObjectName(QStringLiteral("d_valid_to"));
    b_head_ok = qiro::workshop::WsButton(pnl_head_edit, "b_head_ok", 1000035, QString::fromUtf8("Ok"));
    b_head_cancel = qiro::workshop::WsButton(pnl_head_edit, "b_head_cancel", 1000036, QString::fromUtf8("Cancel"));
    auto *headButtons = new QHBoxLayout;
    headButtons->addStretch(1);
    headButtons->addWidget(b_head_ok);
    headButtons->addWidget(b_head_cancel);
    headForm->addRow(ccText(1012145, "Kampány kód"), e_code_edit);
    headForm->addRow(ccText(1002007, "Megnevezés"), e_name_edit);
    headForm->addRow(ccText(1002172, "Érvényesség kezdete"), d_valid_from);
    headForm->addRow(ccText(1000322, "Érvényesség vége"), d_valid_to);
    headForm->addRow(headButtons);
    headLayout->addWidget(grid_head, 1);
    headLayout->addWidget(pnl_head_edit);

    // Items.
    pnl_item = new QWidget(this);
    pnl_item->setObjectName(QStringLiteral("pnl_item"));
    pnl_item->setAutoFillBackground(true);
    auto *itemLayout = new QVBoxLayout(pnl_item);
    itemLayout->setContentsMargins(3, 3, 3, 3);
    grid_item = new TZcxGrid(pnl_item);
    grid_item->setObjectName(QStringLiteral("grid_item"));
    md::TRegisterColumn itemId{.field = QStringLiteral("CAMPAIGN_ITEM_ID"), .caption = QStringLiteral("Id"),
                           .visible = false};
    md::TRegisterColumn itemDeleted = headDeleted;
    tv_item = md::CreateRegisterView(
        grid_item,
        {{.field = QStringLiteral("FROM_VIN"), .textId = 1012148, .caption = QStringLiteral("Alvázszám-tól"),
          .sorted = true},
         {.field = QStringLiteral("TO_VIN"), .textId = 1012149, .caption = QStringLiteral("Alvázszám-ig")},
         {.field = QStringLiteral("MODEL"), .textId = 1000696, .caption = QStringLiteral("Modell")},
         itemId, itemDeleted},
        m_itemSource.get());
    tv_item->setObjectName(QStringLiteral("tv_item"));
    tv_item->OptionsData.Pasting = true;
    // A paste makes saving possible only for users who may add records; the enabled state of
    // B_new_rec stands for that right. headRowChanged and a finished b_saveClick switch the button
    // off again.
    tv_item->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) {
        if (B_new_rec->isEnabled())
            b_save->setEnabled(true);
    };
    // A pasted row has no id, and a null id reads as 0, so 0 means not yet saved. The view's row
    // number is first mapped to a position in the table, since the view has its own sort order.
    tv_item->OnCustomDrawRow = [this](int row, bool selected, QColor &textColor, QColor &brushColor) {
        const int position = tv_item->RowPosition(row);
        const TField *id = m_items->Active() ? m_items->FindField(QStringLiteral("CAMPAIGN_ITEM_ID")) : nullptr;
        if (id && position >= 0 && m_items->ValueAt(position, id).toInt() == 0)
            ApplyGridRowStyle(textColor, brushColor, kCcUnsavedStyle, selected, false);
    };
    pnl_item_edit = new QWidget(pnl_item);
    pnl_item_edit->setObjectName(QStringLiteral("pnl_item_edit"));
    auto *itemForm = new QFormLayout(pnl_item_edit);
    e_from_vin = ccEdit(pnl_item_edit, "e_from_vin", 20);
    e_to_vin = ccEdit(pnl_item_edit, "e_to_vin", 20);
    // VINs are kept in upper case, however typed.
    for (const char *name : {"e_from_vin", "e_to_vin"})
        pnl_item_edit->findChild<TZEdit *>(QString::fromLatin1(name))->SetCharCase2(TZEdit::ecUpperCase);
    TModel = ccEdit(pnl_item_edit, "TModel", 60);
    b_model = new QPushButton(QStringLiteral("..."), pnl_item_edit);
    b_model->setObjectName(QStringLiteral("b_model"));
    b_item_ok = qiro::workshop::WsButton(pnl_item_edit, "b_item_ok", 1000035, QString::fromUtf8("Ok"));
    b_item_cancel = qiro::workshop::WsButton(pnl_item_edit, "b_item_cancel", 1000036, QString::fromUtf8("Cancel"));
    auto *modelRow = new QHBoxLayout;
    modelRow->addWidget(TModel, 1);
    modelRow->addWidget(b_model);
    auto *itemButtons = new QHBoxLayout;
    itemButtons->addStretch(1);
    itemButtons->addWidget(b_item_ok);
    itemButtons->addWidget(b_item_cancel);
    itemForm->addRow(ccText(1012148, "Alvázszám-tól"), e_from_vin);
    itemForm->addRow(ccText(1012149, "Alvázszám-ig"), e_to_vin);
    itemForm->addRow(ccText(1000696, "Modell"), modelRow);
    itemForm->addRow(itemButtons);
    itemLayout->addWidget(grid_item, 1);
    itemLayout->addWidget(pnl_item_edit);

    // Buttons.
    pnl_buttons = new QWidget(this);
    pnl_buttons->setObjectName(QStringLiteral("pnl_buttons"));
    auto *buttons = new QHBoxLayout(pnl_buttons);
    B_new_rec = qiro::workshop::WsButton(pnl_buttons, "B_new_rec", 1000032, QString::fromUtf8("New itm"));
    b_mod_rec = qiro::workshop::WsButton(pnl_buttons, "b_mod_rec", 1000033, QString::fromUtf8("Modify"));
    b_del_rec = qiro::workshop::WsButton(pnl_buttons, "b_del_rec", 1000034, QString::fromUtf8("Delete"));
    b_save = qiro::workshop::WsButton(pnl_buttons, "b_save", 1104508, QString::fromUtf8("Mentés"));
    b_log = qiro::workshop::WsButton(pnl_buttons, "b_log", 1000352, QString::fromUtf8("&Napló"));
    btn_close = qiro::workshop::WsButton(pnl_buttons, "btn_close", 1000037, QString::fromUtf8("Close"));
    for (QWidget *w : {B_new_rec, b_mod_rec, b_del_rec, b_save, b_log})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(btn_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnl_search);
    layout->addWidget(pnl_head, 1);
    layout->addWidget(pnl_item, 1);
    layout->addWidget(pnl_buttons);

    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    for (QLineEdit *edit : {e_code, e_name})
        connect(edit, &QLineEdit::textChanged, this, [this] { searchChanged(); });
    connect(cb_by_part, &QCheckBox::toggled, this, [this] { searchChanged(); });
    // Both statements depend on this box, so besides showing or hiding the columns the lists are
    // closed and a new search is needed.
    connect(chk_deleted, &QCheckBox::toggled, this, [this](bool on) {
        for (TZcxGridDBTableView *view : {tv_head, tv_item})
            if (TZcxGridDBColumn *column = view->ColumnByFieldName(QStringLiteral("CDELETED")))
                column->SetVisible(on);
        searchChanged();
    });
    connect(tv_head, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { headRowChanged(); });
    connect(tv_item, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { itemRowChanged(); });
    // The grids are watched for gaining focus, which makes them the active one, and the two edits
    // for losing it; see eventFilter.
    tv_head->installEventFilter(this);
    tv_item->installEventFilter(this);
    e_from_vin->installEventFilter(this);
    TModel->installEventFilter(this);
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_head_ok, &QPushButton::clicked, this, [this] { HeadOkClick(); });
    connect(b_item_ok, &QPushButton::clicked, this, [this] { ItemOkClick(); });
    connect(b_head_cancel, &QPushButton::clicked, this, [this] { CancelEditing(); });
    connect(b_item_cancel, &QPushButton::clicked, this, [this] { CancelEditing(); });
    // A VIN and a model exclude each other.
    for (QLineEdit *vin : {e_from_vin, e_to_vin})
        connect(vin, &QLineEdit::textChanged, this, [this] {
            // Looks at both fields, whichever of them changed: emptying the first VIN while the
            // last one is still filled keeps the model locked.
            const bool vins = !e_from_vin->text().isEmpty() || !e_to_vin->text().isEmpty();
            if (vins) {
                TModel->clear();
                m_modelId = 0;
            }
            TModel->setEnabled(!vins);
            b_model->setEnabled(!vins);
        });
    // textEdited is emitted for typing only, not for setText or clear. That lets chooseModel and
    // b_mod_recClick fill in a model name without losing its id. A typed name is no longer tied to
    // an id, so m_modelId drops to 0 until the chooser supplies one.
    connect(TModel, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_modelId = 0;
        e_from_vin->setEnabled(text.isEmpty());
        e_to_vin->setEnabled(text.isEmpty());
    });
    connect(b_model, &QPushButton::clicked, this, [this] { chooseModel(); });

    pnl_head_edit->hide();
    pnl_item_edit->hide();
    ccPanelColour(pnl_head, true);
    ccPanelColour(pnl_item, false);
    // This enabled state doubles as the user's right to change anything: updateButtons and the
    // paste handler read it instead of asking for the right again. Disabling the button for
    // another reason would switch those off as well.
    B_new_rec->setEnabled(HasRight(QStringLiteral("service_params"), false));
    b_save->setEnabled(false);
    // Matches the unticked check box; its toggled signal has not fired yet, so the columns must be
    // hidden by hand.
    for (TZcxGridDBTableView *view : {tv_head, tv_item})
        if (TZcxGridDBColumn *column = view->ColumnByFieldName(QStringLiteral("CDELETED")))
            column->SetVisible(false);
    btn_search->setDefault(true);
    resize(760, 620);
    updateButtons();
    FinishCreate();
}

// The body runs before the members are destroyed, and the child widgets go last, in the base
// class. Closing here therefore happens while the views, the sources and the fields used by the
// row handlers all still exist.
Tcallback_codes_frm::~Tcallback_codes_frm()
{
    m_heads->Close();
    m_items->Close();
}

// Runs the first search once the window is visible. Spontaneous events, such as restoring a
// minimised window, are ignored, and so is a later show while the heads are still open. With no
// rows, or after a failed search, the focus goes to the name field.
void Tcallback_codes_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (event->spontaneous() || m_heads->Active())
        return;
    btn_searchClick();
    if (m_heads->Active() && m_heads->RecordCount() > 0)
        tv_head->setFocus();
    else
        e_name->setFocus();
}

bool Tcallback_codes_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Clicking or tabbing into a grid is what selects the target of the shared buttons.
    // ActivateGrid itself ignores the event during editing.
    if (event->type() == QEvent::FocusIn && (watched == tv_head || watched == tv_item))
        ActivateGrid(watched == tv_head);
    if (event->type() == QEvent::FocusOut) {
        // Leaving the first VIN gives an empty last VIN the same value: a single vehicle.
        if (watched == e_from_vin && e_to_vin->text().isEmpty() && !e_from_vin->text().isEmpty())
            e_to_vin->setText(e_from_vin->text());
        // Typed model text without an id has to be resolved in the chooser, because only the id is
        // sent to the server. If the choice is cancelled the id stays 0, and ItemOkClick then
        // reports missing data. The visibility test stops the chooser from opening once the edit
        // panel is gone.
        if (watched == TModel && !TModel->text().isEmpty() && m_modelId == 0 && pnl_item_edit->isVisible())
            chooseModel();
    }
    return TZForm::eventFilter(watched, event);
}

// Reads a field of the focused head. A closed list, no focused row or an unknown field gives an
// invalid variant, which callers read as an empty string or 0, so they need no checks of their
// own.
QVariant Tcallback_codes_frm::headValue(const char *field) const
{
    const int row = tv_head->FocusedRowIndex();
    if (!m_heads->Active() || row < 0 || row >= tv_head->RowCount())
        return {};
    const TField *f = m_heads->FindField(QLatin1String(field));
    const int position = tv_head->RowPosition(row);
    return f && position >= 0 ? m_heads->ValueAt(position, f) : QVariant();
}

// Works like headValue on the memory table. An id of 0 from here can mean either no row or a
// pasted row not yet saved.
QVariant Tcallback_codes_frm::itemValue(const char *field) const
{
    const int row = tv_item->FocusedRowIndex();
    if (!m_items->Active() || row < 0 || row >= tv_item->RowCount())
        return {};
    const TField *f = m_items->FindField(QLatin1String(field));
    const int position = tv_item->RowPosition(row);
    return f && position >= 0 ? m_items->ValueAt(position, f) : QVariant();
}

// The rows shown no longer match the conditions, so both lists are emptied at once. The search
// button is enabled again because a successful search leaves it disabled.
void Tcallback_codes_frm::searchChanged()
{
    m_heads->Close();
    m_items->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    updateButtons();
}

// Builds the statement from the filled conditions, opens the heads and returns to the campaign in
// m_code. It also serves as the refresh after a head was written or its deleted mark changed.
void Tcallback_codes_frm::btn_searchClick()
{
    QStringList conditions;
    // Only the %1 is replaced and the last percent sign stays as the wildcard, so code A1 gives
    // like 'A1%': a match on the beginning, with case as typed.
    if (!e_code->text().isEmpty())
        conditions << QStringLiteral("t.campaign_code like '%1%'").arg(EscapeSqlQuotes(e_code->text()));
    // The name is compared in upper case. For "brake" the pattern is 'BRAKE%', or '%BRAKE%' when
    // searching by part. Passing both values in one arg call keeps a percent sign in the first
    // from being taken as a placeholder when the second is inserted.
    if (!e_name->text().isEmpty())
        conditions << QStringLiteral("upper(t.description) like '%1%2%'")
                          .arg(cb_by_part->isChecked() ? QStringLiteral("%") : QString(),
                               EscapeSqlQuotes(e_name->text().toUpper()));
    if (!chk_deleted->isChecked())
        conditions << QStringLiteral("t.deleted is null");
    QStringList sql{
        QStringLiteral("select t.campaign_code, t.description, t.valid_from, t.valid_to, t.deleted,"),
        QStringLiteral("case when t.deleted = 'y' then 'y' else 'n' end cdeleted"),
        QStringLiteral("from callback_campaign_head t"),
        QString(),
        QStringLiteral("order by t.campaign_code"),
    };
    if (!conditions.isEmpty())
        sql[kCcHeadFilterLine] = QStringLiteral("where ") + conditions.join(QStringLiteral(" and "));
    // Opening the list and moving the focus can fire headRowChanged, which would overwrite m_code
    // before the loop below has looked for it. The flag holds that handler back and must be
    // dropped on the error path too, or later row changes would be ignored.
    m_refreshing = true;
    try {
        m_heads->SetSql(sql);
        m_heads->Open();
    } catch (const std::exception &e) {
        m_refreshing = false;
        md::ShowRegisterError(this, e);
        return;
    }
    // Back to the campaign that was current.
    int row = 0;
    for (int i = 0; i < tv_head->RowCount(); ++i) {
        const TField *code = m_heads->FindField(QStringLiteral("CAMPAIGN_CODE"));
        if (code && m_heads->ValueAt(tv_head->RowPosition(i), code).toString() == m_code) {
            row = i;
            break;
        }
    }
    // When the earlier campaign is not in the result, row stays 0 and the first one becomes
    // current.
    if (tv_head->RowCount() > 0)
        tv_head->SetFocusedRowIndex(row);
    m_refreshing = false;
    btn_search->setEnabled(false);
    // Called directly because row signals were suppressed during the refresh. It must come after
    // the flag is cleared, and it also handles an empty result, where m_code becomes empty.
    headRowChanged();
    if (tv_head->RowCount() > 0 && isVisible())
        tv_head->setFocus();
}

// Makes the focused head current and loads its items. Pasted rows of the previous campaign that
// were not saved are lost here, since loadItems closes the table; that is why the save button goes
// off.
void Tcallback_codes_frm::headRowChanged()
{
    if (m_refreshing)
        return;
    m_code = headValue("CAMPAIGN_CODE").toString();
    b_save->setEnabled(false);
    loadItems();
    setDeleteCaption();
    updateButtons();
}

// Refills the memory table for m_code. The table is closed first, so with no campaign, or after an
// error, no items of another campaign remain under the current head.
void Tcallback_codes_frm::loadItems()
{
    m_items->Close();
    if (!m_heads->Active() || m_code.isEmpty())
        return;
    QStringList sql = m_itemQuery->Sql();
    // The line is rewritten on each load, also with an empty string, because the statement taken
    // from the query still has the filter of the previous load.
    sql[kCcItemDeletedLine] = chk_deleted->isChecked() ? QString() : QStringLiteral("and i.deleted is null");
    try {
        m_itemQuery->SetSql(sql);
        md::SetRegisterParam(*m_itemQuery, QStringLiteral("PHEAD"), m_code);
        m_itemQuery->Open();
        // The copy needs the query open; after it the query is closed, and the grid works on the
        // local rows alone.
        m_items->CopyFromDataSet(m_itemQuery.get());
        m_items->Open();
    } catch (const std::exception &e) {
        m_itemQuery->Close();
        md::ShowRegisterError(this, e);
        return;
    }
    m_itemQuery->Close();
    if (tv_item->RowCount() > 0)
        tv_item->SetFocusedRowIndex(0);
    // Called directly so that the id, the caption and the buttons are also updated when the list
    // is empty or the focus signal did not fire.
    itemRowChanged();
}

void Tcallback_codes_frm::itemRowChanged()
{
    m_itemId = itemValue("CAMPAIGN_ITEM_ID").toInt();
    setDeleteCaption();
    updateButtons();
}

// Reads the same DELETED field that b_del_recClick tests, so the caption and the action agree: y
// offers restoring, anything else deleting.
void Tcallback_codes_frm::setDeleteCaption()
{
    const QVariant deleted = m_headActive ? headValue("DELETED") : itemValue("DELETED");
    b_del_rec->setText(deleted.toString() == QLatin1String("y") ? ccText(1000143, "Visszaállít")
                                                                : ccText(1000141, "Töröl"));
}

// Points the shared buttons at one grid and moves the coloured frame to it. Ignored during
// editing, so callers that finish an edit must call setEditing with false first.
void Tcallback_codes_frm::ActivateGrid(bool head)
{
    if (m_editing)
        return;
    m_headActive = head;
    ccPanelColour(pnl_head, head);
    ccPanelColour(pnl_item, !head);
    setDeleteCaption();
    updateButtons();
}

// Modify, delete and log need the right to add, an open list and at least one row in the active
// grid. The visibility test is false until the window is shown, so the constructor's call leaves
// all three off.
void Tcallback_codes_frm::updateButtons()
{
    TZcxGridDBTableView *view = m_headActive ? tv_head : tv_item;
    const bool hasRows = (m_headActive ? m_heads->Active() : m_items->Active()) && view->RowCount() > 0;
    const bool canModify = B_new_rec->isEnabled() && b_mod_rec->isVisible() && hasRows;
    b_mod_rec->setEnabled(canModify);
    b_del_rec->setEnabled(canModify);
    b_log->setEnabled(canModify);
    // An item belongs to a campaign: without a current head there is nothing to add to.
    if (!m_headActive && !m_heads->Active())
        b_mod_rec->setEnabled(false);
}

// Swaps the grid of one side with its edit panel and disables everything else, so the focused row
// and m_code cannot be changed by the user meanwhile.
void Tcallback_codes_frm::setEditing(bool head, bool editing)
{
    m_editing = editing;
    (head ? grid_head : grid_item)->setVisible(!editing);
    (head ? pnl_head_edit : pnl_item_edit)->setVisible(editing);
    if (head)
        pnl_head->setMinimumHeight(editing ? kCcHeadEditHeight : 0);
    pnl_search->setEnabled(!editing);
    // Disabling the panel makes isEnabled false for each button on it, including B_new_rec.
    // updateButtons would then switch the others off, so it has to run after editing has ended.
    pnl_buttons->setEnabled(!editing);
    (head ? pnl_item : pnl_head)->setEnabled(!editing);
    // Giving the grid the focus can reach ActivateGrid through the event filter. By now m_editing
    // is false and the button panel is enabled, so that call works on the final state.
    if (!editing) {
        TZcxGridDBTableView *view = head ? tv_head : tv_item;
        view->setFocus();
    }
}

// Opens an empty edit panel for the active side. An item can be added only under a current
// campaign.
void Tcallback_codes_frm::B_new_recClick()
{
    if (!B_new_rec->isEnabled() || m_editing)
        return;
    if (m_headActive) {
        e_code_edit->clear();
        e_name_edit->clear();
        d_valid_from->SetDate(NoDate);
        d_valid_to->SetDate(NoDate);
        // With no current code, whatever is typed differs from m_code, so HeadOkClick checks it
        // for duplicates. CancelEditing takes the code back from the focused row.
        m_code.clear();
        setEditing(true, true);
        e_code_edit->setFocus();
        return;
    }
    if (m_code.isEmpty())
        return;
    e_from_vin->clear();
    e_to_vin->clear();
    TModel->clear();
    m_modelId = 0;
    m_itemId = 0;
    m_newItem = true;
    setEditing(false, true);
    e_from_vin->setFocus();
}

// Fills the edit panel from the focused row. For a head m_code keeps the row's code, which lets
// HeadOkClick skip the duplicate check when the code is left unchanged.
void Tcallback_codes_frm::b_mod_recClick()
{
    if (!b_mod_rec->isEnabled() || m_editing)
        return;
    if (m_headActive) {
        e_code_edit->setText(headValue("CAMPAIGN_CODE").toString());
        e_name_edit->setText(headValue("DESCRIPTION").toString());
        ccSetDate(d_valid_from, headValue("VALID_FROM"));
        ccSetDate(d_valid_to, headValue("VALID_TO"));
        setEditing(true, true);
        e_code_edit->setFocus();
        return;
    }
    m_newItem = false;
    m_itemId = itemValue("CAMPAIGN_ITEM_ID").toInt();
    // The VINs must be set before the model. If the last edit left A and B in the fields and this
    // item has model 12, emptying the first fires the handler while B is still there, and it
    // clears the model. As m_modelId is assigned afterwards, 12 survives.
    e_from_vin->setText(itemValue("FROM_VIN").toString());
    e_to_vin->setText(itemValue("TO_VIN").toString());
    m_modelId = itemValue("MODEL_ID").toInt();
    TModel->setText(itemValue("MODEL").toString());
    // Setting the model text from code does not emit textEdited, so the VIN fields have to be
    // locked here.
    const bool model = m_modelId > 0;
    e_from_vin->setEnabled(!model);
    e_to_vin->setEnabled(!model);
    setEditing(false, true);
    e_from_vin->setFocus();
}

void Tcallback_codes_frm::CancelEditing()
{
    // Which side was edited is read from the visible panel, so this must come before setEditing
    // hides it.
    const bool head = pnl_head_edit->isVisible();
    m_newItem = false;
    if (head)
        m_code = headValue("CAMPAIGN_CODE").toString();
    setEditing(head, false);
    ActivateGrid(head);
}

// Checks and writes the campaign. A refused check or an error returns with the panel still open
// and the entries kept; only a successful write ends the editing.
void Tcallback_codes_frm::HeadOkClick()
{
    const QString code = e_code_edit->text().trimmed();
    if (!RequiredFieldsFilled(pnl_head_edit))
        return;
    try {
        // An unchanged code would find its own record and be refused as a duplicate, so the query
        // runs only for a new or altered one.
        if (code != m_code) {
            const QVariantMap found = md::RegisterQueryRow(
                QStringLiteral("select count(*) db from callback_campaign_head where campaign_code = :pcode"),
                {{QStringLiteral("pcode"), code}});
            if (found.value(QStringLiteral("DB")).toInt() > 0) {
                AppMessageDlgByID(0, mtWarning, mbOK, QStringLiteral("Duplicated code !"));
                e_code_edit->setFocus();
                return;
            }
        }
        const QVariant from = ccDate(d_valid_from), to = ccDate(d_valid_to);
        // The end must be strictly later: 1 May to 1 May is refused. A missing start or end skips
        // the check, which allows open-ended campaigns.
        if (!from.isNull() && !to.isNull() && to.toDate() <= from.toDate()) {
            AppMessageDlgByID(1012287, mtWarning, mbOK,
                              QStringLiteral("Az érvényesség vége legyen későbbi a kezdeténél!"));
            e_code_edit->setFocus();
            return;
        }
        // Saving always clears the deleted mark: a modified deleted campaign is restored.
        md::RunRegisterProc(QStringLiteral("write_callback_campaign_head"),
                            {{QStringLiteral("pcampaign_code"), code},
                             {QStringLiteral("PDESCRIPTION"), e_name_edit->text().trimmed()},
                             {QStringLiteral("pdeleted"), QString()},
                             {QStringLiteral("pvalid_from"), from},
                             {QStringLiteral("pvalid_to"), to}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    // Set before the search, which uses m_code to put the focus on the campaign just written. If
    // the search conditions hide it, the first row becomes current instead.
    m_code = code;
    setEditing(true, false);
    btn_searchClick();
    ActivateGrid(true);
}

// Writes one item under m_code. An id of 0 is sent as null, meaning a new item, and the id
// returned by the server replaces it; a model id of 0 is sent as null too. Server errors are
// thrown to the caller, which decides which ones to tolerate.
bool Tcallback_codes_frm::writeItem(int &id, const QString &fromVin, const QString &toVin, int modelId)
{
    const QVariantMap out = md::RunRegisterProc(QStringLiteral("write_callback_campaign_item"),
                                                {{QStringLiteral("pid"), id > 0 ? QVariant(id) : QVariant()},
                                                 {QStringLiteral("pfrom_vin"), fromVin},
                                                 {QStringLiteral("pto_vin"), toVin},
                                                 {QStringLiteral("pcampaign_code"), m_code.trimmed()},
                                                 {QStringLiteral("pmodel_id"), modelId > 0 ? QVariant(modelId)
                                                                                           : QVariant()}},
                                                {QStringLiteral("pid")});
    id = out.value(QStringLiteral("pid")).toInt();
    return id > 0;
}

// Checks and writes the item in the edit panel, then patches its row in the memory table. The
// items are not reloaded, because that would discard pasted rows still waiting to be saved.
void Tcallback_codes_frm::ItemOkClick()
{
    const QString from = e_from_vin->text().trimmed(), to = e_to_vin->text().trimmed();
    if (from.isEmpty() && to.isEmpty() && m_modelId == 0) {
        AppMessageDlgByID(1004536, mtWarning, mbOK, QStringLiteral("Nincs minden adat megadva! !"));
        return;
    }
    // Equal lengths make the text comparison below follow the numbering: WVW9 sorts after WVW10,
    // but WVW09 sorts before it. A range with only one end filled is refused here as well, while a
    // model item passes with two empty texts.
    if (from.size() != to.size()) {
        AppMessageDlgByID(1012151, mtWarning, mbOK, QStringLiteral("A két alvázszám hossza eltér!"));
        return;
    }
    if (from > to) {
        AppMessageDlgByID(1012152, mtWarning, mbOK,
                          QStringLiteral("A kezdő alvázszám nagyobb a záró alvázszámnál!"));
        return;
    }
    int id = m_newItem ? 0 : m_itemId;
    try {
        writeItem(id, from, to, m_modelId);
    } catch (const EZClientDBError &e) {
        // An overlap has its own message; other errors show the general one. In each case the
        // panel stays open for correction.
        if (ccErrorCode(e) == kCcOverlapError) {
            AppMessageDlgByID(
                1012150, mtWarning, mbOK,
                QStringLiteral("Az adott tartomány átfedésben vam korábban megadott tartománnyal."));
            return;
        }
        md::ShowRegisterError(this, e);
        return;
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    // A new item is appended without searching. A modified one is found by its id, and appended
    // should it no longer be in the table.
    if (m_newItem || !m_items->Locate(QStringLiteral("CAMPAIGN_ITEM_ID"), id, {}))
        m_items->Append();
    else
        m_items->Edit();
    m_items->FieldByName(QStringLiteral("CAMPAIGN_ITEM_ID"))->SetValue(id);
    m_items->FieldByName(QStringLiteral("FROM_VIN"))->SetValue(from.isEmpty() ? QVariant() : QVariant(from));
    m_items->FieldByName(QStringLiteral("TO_VIN"))->SetValue(to.isEmpty() ? QVariant() : QVariant(to));
    m_items->FieldByName(QStringLiteral("MODEL_ID"))->SetValue(m_modelId > 0 ? QVariant(m_modelId) : QVariant());
    m_items->FieldByName(QStringLiteral("MODEL"))->SetValue(m_modelId > 0 ? QVariant(TModel->text()) : QVariant());
    // CDELETED is normally calculated by the select, so a row made or changed locally has to be
    // given it by hand.
    m_items->FieldByName(QStringLiteral("CDELETED"))->SetValue(QStringLiteral("n"));
    m_items->Post();
    m_newItem = false;
    m_itemId = id;
    // Editing must end before ActivateGrid, which does nothing while m_editing is set.
    setEditing(false, false);
    ActivateGrid(false);
}

// Writes the pasted rows one by one, each with its own procedure call. Rows written before a
// failure keep their new ids, so a repeated save takes only the remaining ones.
void Tcallback_codes_frm::b_saveClick()
{
    if (!b_save->isEnabled() || !m_items->Active())
        return;
    // The positions are collected before anything is written, since the loop below changes the
    // very ids that this selection is based on.
    const TField *idField = m_items->FindField(QStringLiteral("CAMPAIGN_ITEM_ID"));
    QList<int> unsaved;
    for (int i = 0; i < m_items->RecordCount(); ++i)
        if (m_items->ValueAt(i, idField).toInt() == 0)
            unsaved << i;
    tv_item->BeginUpdateWithCursor();
    for (int position : std::as_const(unsaved)) {
        // ValueAt counts rows from 0 and SetRecNo from 1, hence the added one.
        m_items->SetRecNo(position + 1);
        // Pasted text did not pass through the upper-case edits, so it is trimmed and converted
        // here. An empty last VIN takes the value of the first: a row with only ABC1 is written as
        // ABC1 to ABC1.
        const QString from = m_items->FieldByName(QStringLiteral("FROM_VIN"))->AsString().trimmed().toUpper();
        QString to = m_items->FieldByName(QStringLiteral("TO_VIN"))->AsString().trimmed().toUpper();
        if (to.isEmpty())
            to = from;
        // Starts at 0 for each row, so each is written as a new item. No model is passed, so
        // pasted rows are saved as VIN ranges.
        int id = 0;
        try {
            writeItem(id, from, to, 0);
        } catch (const EZClientDBError &e) {
            // An overlapping or broken row keeps its mark; the others are still written.
            if (ccErrorCode(e) == kCcOverlapError || ccErrorCode(e) == -20900)
                continue;
            // The early return has to close the update begun before the loop, or the grid would
            // stay in its updating state. The save button is left enabled, so saving can be tried
            // again.
            tv_item->EndUpdateWithCursor();
            md::ShowRegisterError(this, e);
            return;
        }
        m_items->Edit();
        m_items->FieldByName(QStringLiteral("CAMPAIGN_ITEM_ID"))->SetValue(id);
        m_items->FieldByName(QStringLiteral("FROM_VIN"))->SetValue(from);
        m_items->FieldByName(QStringLiteral("TO_VIN"))->SetValue(to);
        m_items->Post();
    }
    tv_item->EndUpdateWithCursor();
    // Goes off even when refused rows remain. They still have id 0, so the next paste enables the
    // button and the following save tries them again.
    b_save->setEnabled(false);
    // The row style depends on the id, so the view is repainted to take the mark off the rows just
    // saved.
    tv_item->viewport()->update();
}

// Deletes or restores the focused row of the active grid after a question, depending on its
// present mark. Records on the server are only marked as deleted, which is what makes restoring
// possible.
void Tcallback_codes_frm::b_del_recClick()
{
    if (!b_del_rec->isEnabled())
        return;
    const bool deleted = (m_headActive ? headValue("DELETED") : itemValue("DELETED")).toString() == QLatin1String("y");
    const int answer = deleted ? AppMessageDlgByID(1008335, mtConfirmation, mbYes | mbNo,
                                                   QStringLiteral("Valóban visszaállítja ?"))
                               : AppMessageDlgByID(2001084, mtConfirmation, mbYes | mbNo,
                                                   QStringLiteral("Biztosan törli a kijelölt tételt?"));
    if (answer != mrYes)
        return;
    const QString mark = deleted ? QString() : QStringLiteral("y");
    try {
        // A head is marked by writing it again with its own values and the new mark. The search
        // that follows drops a deleted campaign from the list unless deleted ones are shown.
        if (m_headActive) {
            md::RunRegisterProc(QStringLiteral("write_callback_campaign_head"),
                                {{QStringLiteral("pcampaign_code"), headValue("CAMPAIGN_CODE").toString().trimmed()},
                                 {QStringLiteral("PDESCRIPTION"), headValue("DESCRIPTION")},
                                 {QStringLiteral("pdeleted"), mark},
                                 {QStringLiteral("pvalid_from"), headValue("VALID_FROM")},
                                 {QStringLiteral("pvalid_to"), headValue("VALID_TO")}});
            btn_searchClick();
            return;
        }
        // The id is read again from the focused row, and it separates pasted rows, which exist
        // only in the table, from those the server knows.
        const int id = itemValue("CAMPAIGN_ITEM_ID").toInt();
        if (id <= 0) {
            // Not on the server yet: only the pasted row goes.
            m_items->SetRecNo(tv_item->RowPosition(tv_item->FocusedRowIndex()) + 1);
            m_items->Delete();
            itemRowChanged();
            return;
        }
        md::RunRegisterProc(QStringLiteral("delete_callback_campaign_item"),
                            {{QStringLiteral("pdelete"), mark}, {QStringLiteral("pid"), id}});
        if (!m_items->Locate(QStringLiteral("CAMPAIGN_ITEM_ID"), id, {}))
            return;
        // With deleted items shown the row stays and both fields change: DELETED, null when live,
        // drives the caption and the next action, and CDELETED drives the check box. Otherwise the
        // row leaves the list, as it would after a reload.
        if (chk_deleted->isChecked()) {
            m_items->Edit();
            m_items->FieldByName(QStringLiteral("DELETED"))->SetValue(mark.isEmpty() ? QVariant() : QVariant(mark));
            m_items->FieldByName(QStringLiteral("CDELETED"))->SetValue(mark.isEmpty() ? QStringLiteral("n")
                                                                                      : QStringLiteral("y"));
            m_items->Post();
        } else {
            m_items->Delete();
        }
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    itemRowChanged();
}

// Campaigns are logged by their code, with 0 in place of an id, while items are logged by their
// numeric id.
void Tcallback_codes_frm::b_logClick()
{
    if (!b_log->isEnabled())
        return;
    if (m_headActive)
        ShowMixedLog(QStringLiteral("callback_campaign_head"), 0,
                     headValue("CAMPAIGN_CODE").toString() + QLatin1Char(' ') + headValue("DESCRIPTION").toString(),
                     headValue("CAMPAIGN_CODE").toString());
    else
        ShowMixedLog(QStringLiteral("callback_campaign_item"), itemValue("CAMPAIGN_ITEM_ID").toInt(), m_code);
}

// Opens the chooser with the current id and the typed text. A result of 0 or less changes nothing,
// so typed text then stays without an id. Setting the chosen name does not emit textEdited, so the
// new id is kept.
void Tcallback_codes_frm::chooseModel()
{
    QString name = TModel->text();
    const int id = ChooseNcarModel(m_modelId, name, false, false, false, false);
    if (id > 0) {
        m_modelId = id;
        TModel->setText(name);
    }
}

// Shows the window modally and returns when it is closed; the form lives on the stack, so its data
// sets are closed on return. Without an owner the active window becomes the parent.
void ShowCallbackCampaigns(QWidget *owner)
{
    Tcallback_codes_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
