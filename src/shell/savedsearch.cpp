/*
 * Stores the state of a window's search controls and grid columns as rows of a named set and puts
 * it back later. The saving dialog collects rows of field id and text in a memory table and hands
 * them over with the name when OK is pressed. The loading dialog lists the sets of one form;
 * open_ssc reads the rows of a chosen set, after which the get_, load_ and layout functions look
 * them up by the same field ids. Saving and loading must agree on ids and text formats. Free
 * functions look up default sets and names.
 */
#include "shell/savedsearch.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zpivotgrid.h"
#include "controls/zstdctrls.h"
#include "framework/gridlayout.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/shareddatamod.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <functional>

namespace {

// Gives "y" for true and null for false, so a cleared flag leaves its cell empty; the pivot loader
// tests for exactly that, a cell that is neither null nor empty.
QVariant sscFlag(bool value)
{
    return value ? QVariant(QStringLiteral("y")) : QVariant();
}

// Marks the get_default_ssc lookup as outdated after the list was changed. While the base data
// module has no instance there is nothing to invalidate and the call does nothing.
void sscInvalidateDefaults()
{
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        base->InvalidateLookupDSAll(QStringLiteral("get_default_ssc"));
}

} // namespace

// ---------------------------------------------------------------------------------
// Saving

Tssc_saveform::Tssc_saveform(QWidget *owner) : TZForm(owner), m_rows(std::make_unique<TZMemTable>())
{
    SetName(QStringLiteral("ssc_saveform"));
    SetTopic(QStringLiteral("html/sorditem.html"));
    Language()->SetLanguageID(1002288);
    setWindowTitle(GetLangText(1002288, QStringLiteral("Keresési feltétel mentése")));
    lb_sscname = new QLabel(GetLangText(1002287, QStringLiteral("Mentendo feltetel megnevezese")), this);
    e_sscname = new QLineEdit(this);
    e_sscname->setObjectName(QStringLiteral("e_sscname"));
    chk_default_user = new QCheckBox(GetLangText(1010886, QStringLiteral("Alapértelmezett keresési feltétel")), this);
    chk_default_user->setObjectName(QStringLiteral("chk_default_user"));
    chk_own = new QCheckBox(GetLangText(1011742, QStringLiteral("Saját feltétel")), this);
    chk_own->setObjectName(QStringLiteral("chk_own"));
    ZButton1 = new TZButton(QStringLiteral("OK"), this);
    ZButton1->setObjectName(QStringLiteral("ZButton1"));
    ZButton1->setDefault(true);
    ZButton2 = new TZButton(GetLangText(1000086, QStringLiteral("Mégsem")), this);
    ZButton2->setObjectName(QStringLiteral("ZButton2"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lb_sscname);
    layout->addWidget(e_sscname);
    auto *checks = new QHBoxLayout;
    checks->addWidget(chk_default_user);
    checks->addWidget(chk_own);
    layout->addLayout(checks);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ZButton1);
    buttons->addWidget(ZButton2);
    layout->addLayout(buttons);
    resize(560, 119);
    connect(ZButton1, &QAbstractButton::clicked, this, &Tssc_saveform::ZButton1Click);
    connect(ZButton2, &QAbstractButton::clicked, this, [this] { done(QDialog::Rejected); });

    // The columns are defined before the table opens, and it is open before the first add_ call
    // can append. SavedSearchLayoutColumns supplies the integer layout columns here and in the
    // query of open_ssc, so both sides follow one list; the remaining columns are spelled out in
    // both places and have to be kept equal by hand.
    m_rows->FieldDefs().Add(QStringLiteral("SSC_FIELD_ID"), ftInteger);
    m_rows->FieldDefs().Add(QStringLiteral("SSC_FIELD_VALUE"), ftString, 1000);
    m_rows->FieldDefs().Add(QStringLiteral("col_not_visible"), ftString, 10);
    for (const QString &name : SavedSearchLayoutColumns())
        m_rows->FieldDefs().Add(name, ftInteger);
    m_rows->FieldDefs().Add(QStringLiteral("PivotGridTopValueShowOthers"), ftString, 1);
    m_rows->Open();
    FinishCreate();
}

// Defined here, where TZMemTable is a complete type, as the owning pointer needs it to delete the
// table.
Tssc_saveform::~Tssc_saveform() = default;

// Has to run before OK is pressed: ZButton1Click refuses form id 0. A non-empty set id names an
// existing set, as the modify button of the loading dialog passes it.
void Tssc_saveform::Set_formid(int formId, const QString &setId)
{
    m_formId = formId;
    m_setId = setId;
}

// The common path of the single-value add_ functions. An empty hidden mark and a negative column
// index are not written, so those cells stay null; for example field 12 with "42", no mark and -1
// gives a row holding just 12 and "42". Several rows may share a field id, which is how lists are
// stored.
void Tssc_saveform::appendRow(int fieldId, const QString &value, const QString &hiddenMark, int columnIndex)
{
    m_rows->Append();
    m_rows->FieldByName(QStringLiteral("SSC_FIELD_ID"))->SetValue(fieldId);
    m_rows->FieldByName(QStringLiteral("SSC_FIELD_VALUE"))->SetValue(value);
    if (!hiddenMark.isEmpty())
        m_rows->FieldByName(QStringLiteral("col_not_visible"))->SetValue(hiddenMark);
    if (columnIndex >= 0)
        m_rows->FieldByName(QStringLiteral("column_index"))->SetValue(columnIndex);
    m_rows->Post();
}

// Grayed wins over checked, so a half-set box is stored as "G" whatever the checked argument says.
// load_checkbox turns "G" back into the partial state for a tristate box, while get_bool reads
// anything but "Y" as false.
void Tssc_saveform::add_checkbox(int fieldId, bool checked, bool grayed, const QString &hiddenMark)
{
    appendRow(fieldId, grayed ? QStringLiteral("G") : checked ? QStringLiteral("Y") : QStringLiteral("N"), hiddenMark, -1);
}

void Tssc_saveform::add_int(int fieldId, int value, const QString &hiddenMark, int columnIndex)
{
    appendRow(fieldId, QString::number(value), hiddenMark, columnIndex);
}

void Tssc_saveform::add_date(int fieldId, int columnIndex, const QString &hiddenMark, const QDateTime &value)
{
    // The date-time as a day count from 30 December 1899, the way the sets store it.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // A day has 86400000 ms, so a moment 60 hours after the epoch is stored as 2.5. Fifteen digits
    // keep a present-day count near 45000 to ten decimals, about 0.01 ms, and Get_date rounds the
    // product back to whole milliseconds.
    const double days = double(epoch.msecsTo(value)) / 86400000.0;
    appendRow(fieldId, QString::number(days, 'g', 15), hiddenMark, columnIndex);
}

void Tssc_saveform::add_float(int fieldId, int columnIndex, const QString &hiddenMark, double value)
{
    appendRow(fieldId, QString::number(value, 'g', 15), hiddenMark, columnIndex);
}

void Tssc_saveform::add_str(int fieldId, const QString &text, const QString &hiddenMark, int columnIndex)
{
    appendRow(fieldId, text, hiddenMark, columnIndex);
}

// Without a reference list the texts themselves are stored. With one, positions in the reference
// are stored, in reference order: items {C, A} against {A, B, C} give the rows "0" and "2". Items
// that the reference lacks write nothing. load_strings has to be called with the same choice, and
// with a reference in the same order, or the numbers point at other texts.
void Tssc_saveform::add_strings(int fieldId, const QStringList &items, const QStringList *reference)
{
    if (!reference) {
        for (const QString &item : items)
            appendRow(fieldId, item, QString(), -1);
        return;
    }
    for (int i = 0; i < reference->size(); ++i) {
        if (items.contains(reference->at(i)))
            appendRow(fieldId, QString::number(i), QString(), -1);
    }
}

// Writes one row for each ticked record of the drop-down list, in list order. It reads by record
// position and bookmark instead of moving the list's cursor, so the control's current record stays
// where it is. A closed list or a missing key field writes nothing, which later loads as an empty
// selection.
void Tssc_saveform::appendLookupKeys(int fieldId, TZDBCheckComboBox *lookup, const QString &hiddenMark,
                                     int columnIndex, bool asText)
{
    TDataSet *list = lookup->ListDataSet();
    const TField *key = lookup->KeyFieldObject();
    TZBookmarkList *checked = lookup->GetCheckedList();
    if (!list || !list->Active() || !key || !checked)
        return;
    for (int i = 0; i < list->RecordCount(); ++i) {
        int at = 0;
        // Find answers whether the record's bookmark is among the ticked ones; the position it
        // returns in the second argument is not used here.
        if (!checked->Find(list->BookmarkAt(i), at))
            continue;
        const QVariant value = list->ValueAt(i, key);
        // Numeric keys pass through a 64-bit integer, matching the conversion
        // load_lookup_selection applies when its keys are not text.
        appendRow(fieldId, asText ? value.toString() : QString::number(value.toLongLong()), hiddenMark, columnIndex);
    }
}

void Tssc_saveform::add_lookup_keys(int fieldId, TZDBCheckComboBox *lookup, const QString &hiddenMark, int columnIndex)
{
    appendLookupKeys(fieldId, lookup, hiddenMark, columnIndex, false);
}

void Tssc_saveform::add_lookup_key_strs(int fieldId, TZDBCheckComboBox *lookup, const QString &hiddenMark,
                                        int columnIndex)
{
    appendLookupKeys(fieldId, lookup, hiddenMark, columnIndex, true);
}

// Stores one row per column under a shared field id, with the column's field name as the value, so
// a layout is matched by name and not by position when it is loaded. The enum settings are kept as
// plain integers, so renumbering those enums would change the meaning of stored sets.
void Tssc_saveform::add_grid_layout(int fieldId, TZcxGridDBTableView *view)
{
    for (int i = 0; i < view->ColumnCount(); ++i) {
        TZcxGridDBColumn *c = view->GetColumn(i);
        // Columns the user cannot customize are left out; ssc_layout_column also refuses them on
        // loading, so a set never changes such a column.
        if (!c->VisibleForCustomization())
            continue;
        m_rows->Append();
        m_rows->FieldByName(QStringLiteral("SSC_FIELD_ID"))->SetValue(fieldId);
        m_rows->FieldByName(QStringLiteral("SSC_FIELD_VALUE"))->SetValue(c->FieldName());
        // The mark is inverted: an empty text means visible and "y" means hidden, which is how the
        // layout functions read it back.
        m_rows->FieldByName(QStringLiteral("col_not_visible"))->SetValue(c->Visible() ? QString() : QStringLiteral("y"));
        m_rows->FieldByName(QStringLiteral("grid_widht"))->SetValue(c->Width());
        m_rows->FieldByName(QStringLiteral("column_index"))->SetValue(c->Index());
        m_rows->FieldByName(QStringLiteral("sort_index"))->SetValue(c->SortIndex());
        m_rows->FieldByName(QStringLiteral("group_index"))->SetValue(c->GroupIndex());
        m_rows->FieldByName(QStringLiteral("FooterKind"))->SetValue(int(c->FooterKind));
        m_rows->FieldByName(QStringLiteral("GroupFooterKind"))->SetValue(int(c->GroupFooterKind));
        m_rows->FieldByName(QStringLiteral("GroupKind"))->SetValue(int(c->GroupKind));
        m_rows->FieldByName(QStringLiteral("SortOrder"))->SetValue(int(c->SortOrder()));
        m_rows->Post();
    }
}

// A banded view is saved through its plain table view base, so the rows have the same form and
// ssc_apply_banded_layout can load them through the plain function too.
void Tssc_saveform::add_banded_grid_layout(int fieldId, TZcxGridDBBandedTableView *view)
{
    add_grid_layout(fieldId, view);
}

// Stores the layout of a plain Qt table in the same rows as a grid layout. TableLayoutRows
// describes each column as text, which is parsed back into parts here; a column whose text cannot
// be parsed is skipped and the others are still saved.
void Tssc_saveform::add_table_layout(int fieldId, const QTableView *view, const QStringList &fields)
{
    for (const auto &[field, text] : TableLayoutRows(view, fields)) {
        const auto layout = qiro::grid::ParseColumnLayout(field, text);
        if (!layout)
            continue;
        m_rows->Append();
        m_rows->FieldByName(QStringLiteral("SSC_FIELD_ID"))->SetValue(fieldId);
        m_rows->FieldByName(QStringLiteral("SSC_FIELD_VALUE"))->SetValue(field);
        m_rows->FieldByName(QStringLiteral("col_not_visible"))->SetValue(layout->visible ? QString() : QStringLiteral("y"));
        m_rows->FieldByName(QStringLiteral("grid_widht"))->SetValue(layout->width);
        m_rows->FieldByName(QStringLiteral("column_index"))->SetValue(layout->index);
        // A plain table's layout carries no sorting or grouping here, so both are written as -1.
        // ssc_apply_grid_layout reads a negative sort index as unsorted.
        m_rows->FieldByName(QStringLiteral("sort_index"))->SetValue(-1);
        m_rows->FieldByName(QStringLiteral("group_index"))->SetValue(-1);
        m_rows->Post();
    }
}

// Stores one row for each field of the pivot grid that is not hidden from the user, again keyed by
// field name. Visibility is a separate matter: an invisible field is saved, with its "y" mark.
void Tssc_saveform::add_pivot_layout(int fieldId, TZcxDBPivotGrid *grid)
{
    for (int i = 0; i < grid->FieldCount(); ++i) {
        TZcxDBPivotGridField *f = grid->Fields(i);
        if (f->Hidden())
            continue;
        m_rows->Append();
        // The helper writes into the record just appended, so its calls have to stay between
        // Append and Post.
        const auto set = [&](const char *column, const QVariant &value) {
            m_rows->FieldByName(QString::fromLatin1(column))->SetValue(value);
        };
        set("SSC_FIELD_ID", fieldId);
        set("SSC_FIELD_VALUE", f->FieldName());
        set("col_not_visible", f->Visible() ? QString() : QStringLiteral("y"));
        set("grid_widht", f->Width());
        set("column_index", f->Index());
        set("SortOrder", int(f->SortOrder()));
        set("PivotGridFieldArea", int(f->Area()));
        set("PivotGridFieldAreaIndex", f->AreaIndex());
        set("PivotGridSummaryType", int(f->SummaryType()));
        set("PivotGridSummaryVariation", int(f->SummaryVariation()));
        set("PivotGridGroupInterval", int(f->GroupInterval()));
        set("PivotGridFieldDataVisibility", int(f->DataVisibility()));
        set("PivotGridTotalsVisibility", int(f->TotalsVisibility()));
        set("PivotGridTopValueCount", f->TopValueCount());
        set("PivotGridTopValueShowOthers", sscFlag(f->TopValueShowOthers()));
        m_rows->Post();
    }
}

// Checks the form id and the name, saves, and closes the dialog only when everything succeeded.
// Form id 0 is a programming error, since the rows would belong to no window, while a missing name
// is the user's to correct. A refused save leaves the dialog open with its rows intact, so OK can
// be pressed again.
void Tssc_saveform::ZButton1Click()
{
    if (m_formId == 0) {
        ShowProgramError(QStringLiteral("Error in ssc_save: ssc_formid not initialized!"));
        return;
    }
    // A name made up of spaces counts as missing, because the test trims it first. The focus goes
    // back to the box after the message.
    if (e_sscname->text().trimmed().isEmpty()) {
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!"), true), {lb_sscname->text()}),
                      mtInformation, mbOK);
        e_sscname->setFocus();
        return;
    }
    if (!crm_Data_Mod()->SaveSearchCriteria(m_setId, m_formId, e_sscname->text(), chk_default_user->isChecked(),
                                            chk_own->isChecked(), m_rows.get()))
        return;
    // The dialog is accepted only with a non-empty set id after the save; callers read that id
    // with SetId, as the modify button does to find the set again in the list.
    if (!m_setId.isEmpty())
        done(QDialog::Accepted);
    else
        e_sscname->setFocus();
}

// ---------------------------------------------------------------------------------
// Loading

Tsscload_frm::Tsscload_frm(QWidget *owner)
    : TZForm(owner), m_list(std::make_unique<TZMemTable>()), m_rows(std::make_unique<TZRpcClientDBQuery>())
{
    SetName(QStringLiteral("sscload_frm"));
    SetTopic(QStringLiteral("html/sscload.html"));
    Language()->SetLanguageID(1002289);
    setWindowTitle(GetLangText(1002289, QStringLiteral("Mentett keresési feltételek")));
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    // The focused row and the record set's cursor are kept apart, so Cell reads by the position of
    // the focused row and not from the current record.
    tv->FollowsDataSetCursor = false;
    const struct
    {
        const char *field;
        const char *caption;
        int id;
        int width;
    } columns[] = {{"ssc_field_value", "Megnevezes", 1000154, 430},
                   {"cus_link_name", "Tulajdonos", 1001336, 150},
                   {"default_user", "Alapértelmezett", 1008218, 90},
                   {"ssc_reserved", "Standard Zentho sablon", 2204114, 130}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->Language()->SetDefCaption(GetLangText(c.id, QString::fromUtf8(c.caption)));
        column->SetWidth(c.width);
    }
    tv->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    // The standard default offered to everybody stands out from the user's own sets.
    tv->OnCustomDrawRow = [this](int row, bool, QColor &text, QColor &) {
        // The row given here counts the view's sorted rows, so it is turned into a record position
        // before the table is read. A row without a record gives a negative position and keeps its
        // color.
        const int position = tv->RowPosition(row);
        const TField *user = m_list->Active() ? m_list->FindField(QStringLiteral("ssc_user")) : nullptr;
        if (user && position >= 0 && m_list->ValueAt(position, user).toInt() == -1)
            text = QColor(Qt::blue);
    };
    for (const char *check : {"default_user", "ssc_reserved"}) {
        TZcxGridDBColumn *c = tv->ColumnByFieldName(QString::fromLatin1(check));
        c->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
        c->CheckedValue = QStringLiteral("y");
        c->UncheckedValue = QStringLiteral("n");
    }
    b_cancel = new TZButton(GetLangText(1000086, QStringLiteral("Megse")), this);
    b_ok = new TZButton(QStringLiteral("Ok"), this);
    b_ok->setDefault(true);
    b_del = new TZButton(GetLangText(1000034, QStringLiteral("Delete")), this);
    BtnDefault = new TZButton(GetLangText(1000168, QStringLiteral("Alapértelmezett")), this);
    Btn_own = new TZButton(GetLangText(1011742, QStringLiteral("Saját feltétel")), this);
    b_modify = new TZButton(GetLangText(1010587, QStringLiteral("Módosít")), this);
    only_own = new QCheckBox(GetLangText(1011743, QStringLiteral("Csak a sajátjaim")), this);
    only_zentho = new QCheckBox(GetLangText(9646001, QStringLiteral("Csak Zentho ")), this);
    only_zentho->setObjectName(QStringLiteral("only_zentho"));
    only_zentho->hide();
    for (auto [button, name] : {std::pair{b_cancel, "b_cancel"}, {b_ok, "b_ok"}, {b_del, "b_del"},
                                {BtnDefault, "BtnDefault"}, {Btn_own, "Btn_own"}, {b_modify, "b_modify"}})
        button->setObjectName(QString::fromLatin1(name));
    only_own->setObjectName(QStringLiteral("only_own"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv, 1);
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{only_own, only_zentho, b_del, BtnDefault, Btn_own, b_modify})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);
    resize(743, 453);

    // The list table opens empty with these columns; ListSavedSearchCriteria fills it in re_fresh.
    // The grid columns, Cell and UpdateButtons look the fields up by these names.
    m_list->FieldDefs().Add(QStringLiteral("ssc_id"), ftString, 40);
    m_list->FieldDefs().Add(QStringLiteral("ssc_form_id"), ftInteger);
    m_list->FieldDefs().Add(QStringLiteral("ssc_reserved"), ftString, 1);
    m_list->FieldDefs().Add(QStringLiteral("ssc_field_value"), ftString, 1000);
    m_list->FieldDefs().Add(QStringLiteral("default_user"), ftString, 1);
    m_list->FieldDefs().Add(QStringLiteral("ssc_user"), ftInteger);
    m_list->FieldDefs().Add(QStringLiteral("cus_link_name"), ftString, 100);
    m_list->FieldDefs().Add(QStringLiteral("user_id"), ftInteger);
    m_list->Open();
    m_listSource = std::make_unique<TDataSource>();
    m_listSource->SetDataSet(m_list.get());
    tv->SetDataSource(m_listSource.get());
    // Gives the query its session as soon as the data module exists; open_ssc sets it again before
    // every read.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_rows->SetSession(dm->GetAppSession());

    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    // A double click goes through the OK button, and QAbstractButton::click does nothing on a
    // disabled button, so it obeys the same condition as a press on OK.
    connect(tv, &QAbstractItemView::doubleClicked, b_ok, &QAbstractButton::click);
    // The set's rows are read before the dialog closes, because the caller restores its controls
    // from them afterwards. A set without any value rows keeps the dialog open.
    connect(b_ok, &QAbstractButton::clicked, this, [this] {
        if (open_ssc(SelectedSetId()))
            done(QDialog::Accepted);
    });
    connect(b_cancel, &QAbstractButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The box's saved state comes back before the window knows its form: nothing to list yet.
    // The two boxes exclude each other.
    for (auto [box, other] : {std::pair{only_own, only_zentho}, std::pair{only_zentho, only_own}})
        connect(box, &QCheckBox::toggled, this, [this, box, other] {
            if (box->isChecked() && other->isChecked()) {
                // Unticking the other box silently keeps its own toggled handler from running,
                // which would refresh the list a second time.
                const QSignalBlocker block(other);
                other->setChecked(false);
            }
            if (m_formId != 0)
                re_fresh();
        });
    connect(b_del, &QAbstractButton::clicked, this, [this] {
        if (AppMessageDlgByID(1002291, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo,
                              QStringLiteral("Biztosan törli a kiválasztott feltételt?")) != mrYes)
            return;
        // The deleted set cannot be focused again, so Changed gets an empty id and only refreshes.
        crm_Data_Mod()->DeleteSearchCriteria(SelectedSetId());
        Changed(QString());
    });
    connect(BtnDefault, &QAbstractButton::clicked, this, [this] {
        // The button works both ways: for a set already marked as default an empty id is passed on
        // instead of the set's own, and for any other set its id.
        const bool isDefault = Cell(QStringLiteral("default_user")).toString() == QLatin1String("y");
        const QString guid = isDefault ? QString() : SelectedSetId();
        crm_Data_Mod()->SetDefaultSearchCriteria(m_formId, guid);
        // The id is read from the focused row before Changed runs, as the refresh inside it
        // refills the list and may move the focus.
        Changed(SelectedSetId());
    });
    connect(Btn_own, &QAbstractButton::clicked, this, [this] {
        crm_Data_Mod()->SetOwnSearchCriteria(SelectedSetId());
        Changed(SelectedSetId());
    });
    connect(b_modify, &QAbstractButton::clicked, this, [this] {
        const int me = Tdata_mod::Instance()->LoggedUserData().id;
        Tssc_saveform save(this);
        // Passing the selected id makes the saving dialog work on this set; the boxes below are
        // filled from the focused row so that pressing OK at once keeps the present name and
        // marks.
        save.Set_formid(m_formId, SelectedSetId());
        save.e_sscname->setText(Cell(QStringLiteral("ssc_field_value")).toString());
        // The own mark compares the set's user id with the logged-in user; a set of a colleague or
        // one without an owner starts unticked.
        save.chk_own->setChecked(Cell(QStringLiteral("user_id")).toInt() == me);
        save.chk_default_user->setChecked(Cell(QStringLiteral("default_user")).toString() == QLatin1String("y"));
        save.m_savetable()->Close(); // only the name and the marks change
        if (save.ShowModal() == QDialog::Accepted)
            Changed(save.SetId());
    });
    FinishCreate();
    // The list is still empty at this point, so this starts the dialog with its row buttons
    // disabled.
    UpdateButtons();
}

// Members are destroyed before the base class deletes its child widgets, so the view would outlive
// the data source and the table it shows. Detaching it first keeps it from reaching into destroyed
// objects.
Tsscload_frm::~Tsscload_frm()
{
    tv->SetDataSource(nullptr);
}

// Has to be called before the list can be used: it fills the list at once, and from then on the
// two filter boxes refresh it as well.
void Tsscload_frm::Set_formid(int formId)
{
    m_formId = formId;
    re_fresh();
}

// Refills the list from the server for the current form and applies the filter boxes. The own box
// is passed to the query, whereas the other box filters the fetched records locally.
void Tsscload_frm::re_fresh()
{
    if (m_formId == 0) {
        AppMessageDlg(QStringLiteral("Programmer error in sscload : Set_formid not called !"), mtError, mbOK);
        return;
    }
    // Refilling and filtering can move the focused row and so trigger UpdateButtons on a
    // half-filled list; the flag suppresses those calls, and one call at the end sets the buttons.
    m_refreshing = true;
    crm_Data_Mod()->ListSavedSearchCriteria(m_formId, only_own->isChecked(), m_list.get());
    // The condition is assigned on each refresh, but it takes effect only when SetFiltered below
    // gets true. A list without the ssc_reserved field would accept no record.
    m_list->OnFilterRecord = [](TDataSet *set, bool &accept) {
        const TField *reserved = set->FindField(QStringLiteral("ssc_reserved"));
        accept = reserved && reserved->AsString() == QLatin1String("y");
    };
    m_list->SetFiltered(only_zentho->isChecked());
    m_refreshing = false;
    UpdateButtons();
}

// Reads a field of the focused row. The view's row index is mapped to a record position first,
// since sorting makes the two differ. With no focused record or an unknown field the result is an
// invalid QVariant, which turns into an empty text or 0 in the callers.
QVariant Tsscload_frm::Cell(const QString &field) const
{
    const int position = tv->RowPosition(tv->FocusedRowIndex());
    const TField *f = m_list->FindField(field);
    return position >= 0 && f ? m_list->ValueAt(position, f) : QVariant();
}

// Empty when no row is focused; ExportSetScript relies on that to stop before asking anything.
QString Tsscload_frm::SelectedSetId() const
{
    return Cell(QStringLiteral("ssc_id")).toString();
}

QString Tsscload_frm::SelectedSetName() const
{
    return Cell(QStringLiteral("ssc_field_value")).toString();
}

// Follows every change to the sets: the default lookup is invalidated first, then the list is read
// anew and the focus returns to the given set. An empty id skips the search, and an id that is no
// longer listed, for instance because a filter hides it, leaves the focus where the refresh put
// it.
void Tsscload_frm::Changed(const QString &positionOn)
{
    sscInvalidateDefaults();
    re_fresh();
    const TField *id = m_list->FindField(QStringLiteral("ssc_id"));
    for (int row = 0; !positionOn.isEmpty() && row < tv->RowCount(); ++row) {
        // The comparison goes through RowPosition because the loop counts view rows, while ValueAt
        // expects record positions. The focus needs the view row.
        if (m_list->ValueAt(tv->RowPosition(row), id).toString() == positionOn) {
            tv->SetFocusedRowIndex(row);
            break;
        }
    }
    UpdateButtons();
}

// Derives the enabled state of each button from the focused row, the logged-in user and the user's
// rights. Without a focused row the owner counts as 0 and everything that acts on a set is
// disabled.
void Tsscload_frm::UpdateButtons()
{
    if (m_refreshing)
        return;
    const int me = Tdata_mod::Instance() ? Tdata_mod::Instance()->LoggedUserData().id : 0;
    const bool any = tv->RowCount() > 0 && tv->FocusedRowIndex() >= 0;
    const int owner = any ? Cell(QStringLiteral("user_id")).toInt() : 0;
    // A reserved set and one listed under user -1 cannot be deleted by anyone here. For the rest
    // the owner decides: user 17 may delete a set of owner 17 or 0, but for owner 12 needs the
    // del_other_user_search_crit right, and not even that helps while DeleteOnlyCommonOrOwn is
    // set.
    bool del = any && Cell(QStringLiteral("ssc_reserved")).toString() != QLatin1String("y") &&
               Cell(QStringLiteral("ssc_user")).toInt() != -1;
    if (del && owner != 0 && owner != me)
        del = !DeleteOnlyCommonOrOwn && HasRight(QStringLiteral("del_other_user_search_crit"), false);
    b_ok->setEnabled(any);
    b_del->setEnabled(del);
    // The button is disabled for a selected set only when DefaultButtonSetsOnly is on and the set
    // is already this user's own default. A default that comes from user -1 can still be chosen as
    // the user's own.
    BtnDefault->setEnabled(any && !(DefaultButtonSetsOnly && Cell(QStringLiteral("default_user")).toString() == u"y" &&
                                    Cell(QStringLiteral("ssc_user")).toInt() == me));
    // Taking over a set is allowed under the same condition as deleting it.
    Btn_own->setEnabled(del);
    // Changing the name and marks is limited to ownerless sets and the user's own; the right to
    // delete other users' sets does not extend to it.
    b_modify->setEnabled(any && (owner == 0 || owner == me));
}

// Alt+F12 exports the focused set. The modifiers are compared as a whole, so adding Shift or Ctrl
// does not match, and all other keys go on to the base form.
void Tsscload_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::AltModifier) {
        ExportSetScript();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Turns rows into insert statements. Each row comes in the order of ExportSetScript's select: set
// id, sequence, form id, field id, value; the statement names them in another order, hence the
// indexes 0, 2, 3, 4, 1. The row (a, 2, 7, 5, x), not reserved, gives values ('a',7,NULL,5,'x',2).
// A row that is too short yields NULL for the missing places.
QStringList Tsscload_frm::SetScriptLines(const QList<QVariantList> &rows, bool reserved)
{
    // A null or blank cell becomes NULL and not 0. The row that carries the set's name has no
    // field id, and other queries find it by that NULL.
    const auto number = [](const QVariant &v) {
        return v.isNull() || v.toString().trimmed().isEmpty() ? QStringLiteral("NULL") : QString::number(v.toLongLong());
    };
    // Apostrophes are doubled to stay inside the SQL literal: O'Neil is written as 'O''Neil'. An
    // empty text is written as NULL.
    const auto quoted = [](const QVariant &v) {
        return v.isNull() || v.toString().isEmpty()
                   ? QStringLiteral("NULL")
                   : u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
    };
    QStringList lines;
    for (const QVariantList &r : rows)
        lines << QStringLiteral("insert into saved_search_crit (SSC_ID,SSC_FORM_ID,SSC_RESERVED,"
                                "SSC_FIELD_ID,SSC_FIELD_VALUE, ssc_sorszam) values (") +
                     quoted(r.value(0)) + u',' + number(r.value(2)) + u',' +
                     (reserved ? QStringLiteral("'Y'") : QStringLiteral("NULL")) + u',' + number(r.value(3)) + u',' +
                     quoted(r.value(4)) + u',' + number(r.value(1)) + QStringLiteral(");");
    return lines;
}

// Returns the written file's name, or an empty text when no set is selected, the user cancels or
// the file cannot be opened. The questions come first, so a cancelled file choice costs no query.
QString Tsscload_frm::ExportSetScript()
{
    const QString setId = SelectedSetId();
    if (setId.isEmpty())
        return QString();
    const QString file = ChooseFileName(QString(), windowTitle(), QString(), true);
    if (file.isEmpty())
        return QString();
    const bool reserved = AppMessageDlg(QStringLiteral("ZENTHOOS FELTETEL(A DELAERNEL NEM TOROLHETO) LEGYEN ???"),
                                        mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes;
    TZRpcClientDBQuery q;
    q.SetSession(Tdata_mod::Instance()->GetAppSession());
    // Unlike open_ssc this also fetches the row without a field id, which holds the name, so that
    // the script recreates the whole set. The order by sequence keeps the statements in stored
    // order.
    q.SetSql({QStringLiteral("select ssc_id, ssc_sorszam, ssc_form_id, ssc_field_id, ssc_field_value from "
                             "saved_search_crit where ssc_id = :pguid order by ssc_sorszam")});
    q.ParamByName(QStringLiteral("pguid"))->value = setId;
    q.ParamByName(QStringLiteral("pguid"))->dataType = ftString;
    q.Open();
    QList<QVariantList> rows;
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList r;
        for (int i = 0; i < 5; ++i)
            r << q.Fields(i)->Value();
        rows << r;
    }
    // The file is opened, and thereby emptied, only after the rows have been read; a query that
    // throws leaves an existing file as it was.
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        AppMessageDlg(out.errorString(), mtError, mbOK);
        return QString();
    }
    out.write((SetScriptLines(rows, reserved).join(u'\n') + u'\n').toUtf8());
    return file;
}

// Loads the value rows of a set into m_rows, where they stay for the get_ and load_ functions
// until the next call. The row without a field id is left out, as it holds only the set's name.
// The answer is false when no value row exists.
bool Tsscload_frm::open_ssc(const QString &setId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_rows->Close();
    m_rows->SetSession(dm->GetAppSession());
    // The field id has to stay the first column: load_layout_table copies from the second one on.
    QString columns = QStringLiteral("ssc_field_id, ssc_field_value, col_not_visible");
    for (const QString &name : SavedSearchLayoutColumns())
        columns += QStringLiteral(", ") + name;
    m_rows->SetSql({QStringLiteral("select %1, PivotGridTopValueShowOthers from saved_search_crit "
                                   "where ssc_id = :pguid and ssc_field_id is not null order by ssc_sorszam")
                        .arg(columns)});
    m_rows->ParamByName(QStringLiteral("pguid"))->value = setId;
    m_rows->ParamByName(QStringLiteral("pguid"))->dataType = ftString;
    m_rows->Open();
    return !m_rows->IsEmpty();
}

// Finds the first row of a field id, which is the one saved first because the query sorts by
// sequence. Returns -1 when the id is absent or open_ssc has not been called, so the single-value
// readers fall back to their defaults.
int Tsscload_frm::FindRow(int fieldId) const
{
    if (!m_rows->Active())
        return -1;
    const TField *id = m_rows->FindField(QStringLiteral("ssc_field_id"));
    for (int i = 0; id && i < m_rows->RecordCount(); ++i) {
        if (m_rows->ValueAt(i, id).toInt() == fieldId)
            return i;
    }
    return -1;
}

// An absent field and one stored empty both give an empty text; a caller that has to tell them
// apart needs FindRow.
QString Tsscload_frm::get_str(int fieldId) const
{
    const int row = FindRow(fieldId);
    return row < 0 ? QString() : m_rows->ValueAt(row, m_rows->FieldByName(QStringLiteral("ssc_field_value"))).toString();
}

// The default applies only when the field is absent. A stored value is true for exactly "Y", so
// "N", "G" and an empty text are false even if the default is true.
bool Tsscload_frm::get_bool(int fieldId, bool defaultValue) const
{
    return FindRow(fieldId) < 0 ? defaultValue : get_str(fieldId) == QLatin1String("Y");
}

// Collects every row of the field in stored order, for lists saved under one id. A text that is no
// number counts as 0, and an absent field gives an empty list.
QList<int> Tsscload_frm::get_ints(int fieldId) const
{
    QList<int> out;
    const TField *id = m_rows->Active() ? m_rows->FindField(QStringLiteral("ssc_field_id")) : nullptr;
    const TField *value = m_rows->Active() ? m_rows->FindField(QStringLiteral("ssc_field_value")) : nullptr;
    for (int i = 0; id && value && i < m_rows->RecordCount(); ++i)
        if (m_rows->ValueAt(i, id).toInt() == fieldId)
            out << m_rows->ValueAt(i, value).toInt();
    return out;
}

// Stricter than get_ints: an absent row, a null and a text that is not a whole number, such as
// "3.5", all give the default.
int Tsscload_frm::get_int(int fieldId, int defaultValue) const
{
    const int row = FindRow(fieldId);
    if (row < 0)
        return defaultValue;
    const QVariant v = m_rows->ValueAt(row, m_rows->FieldByName(QStringLiteral("ssc_field_value")));
    bool ok = false;
    const int value = v.toString().toInt(&ok);
    return v.isNull() || !ok ? defaultValue : value;
}

double Tsscload_frm::get_float(int fieldId) const
{
    return get_str(fieldId).toDouble();
}

// Reverses add_date. The text has to be a number, so an absent field also ends in the error
// message and returns the epoch; callers should ask only for dates that were saved.
QDateTime Tsscload_frm::Get_date(int fieldId) const
{
    const QString text = get_str(fieldId).toUpper().trimmed();
    bool ok = false;
    const double days = text.toDouble(&ok);
    if (!ok) {
        AppMessageDlg(QStringLiteral("Programmer error in sscload : Get_date invalid : ") + text, mtError, mbOK);
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    }
    // The half is added away from zero because the cast cuts off the fraction: 2.5 days become
    // 216000000 ms, and a product of 999.9999 ms becomes 1000 rather than 999. For dates before
    // the epoch the half is subtracted for the same reason.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(days * 86400000.0 + (days >= 0 ? 0.5 : -0.5)));
}

// Signals stay blocked while the box is set, so the window's change handlers do not run for a
// value the user did not enter; the other load_ functions with a blocker do it for the same
// reason.
void Tsscload_frm::load_checkbox(int fieldId, QCheckBox *checkBox, bool defaultValue)
{
    const QSignalBlocker block(checkBox);
    // For a tristate box an absent value means partially checked, so the default argument then has
    // no effect. A box with two states skips this branch and reads "G" as unchecked.
    if (checkBox->isTristate()) {
        const QString value = get_str(fieldId);
        if (value.isEmpty() || value == QLatin1String("G")) {
            checkBox->setCheckState(Qt::PartiallyChecked);
            return;
        }
    }
    checkBox->setChecked(get_bool(fieldId, defaultValue));
}

void Tsscload_frm::load_edit(int fieldId, QLineEdit *edit)
{
    const QSignalBlocker block(edit);
    edit->setText(get_str(fieldId));
}

void Tsscload_frm::load_button(int fieldId, QAbstractButton *button, bool defaultValue)
{
    const QSignalBlocker block(button);
    button->setChecked(get_bool(fieldId, defaultValue));
}

void Tsscload_frm::load_maskedit(int fieldId, TZCustomMaskEdit *edit)
{
    load_edit(fieldId, edit);
}

void Tsscload_frm::load_memo(int fieldId, QPlainTextEdit *memo)
{
    const QSignalBlocker block(memo);
    memo->setPlainText(get_str(fieldId));
}

void Tsscload_frm::load_numedit(int fieldId, TZCustomNumEdit *edit)
{
    const QSignalBlocker block(edit);
    edit->SetValue(get_float(fieldId));
}

// The text is set first and the custom value after it. With clearValue the value becomes -1, so
// only the text comes from the set; otherwise the custom value is not touched here.
void Tsscload_frm::load_comboedit(int fieldId, TZCustomComboEdit *edit, bool clearValue)
{
    const QSignalBlocker block(edit);
    edit->setText(get_str(fieldId));
    if (clearValue)
        edit->SetCustomValue(-1);
}

// The date is read before signals are blocked, as Get_date may show a message. An unreadable value
// puts the epoch date into the box.
void Tsscload_frm::load_dateedit(int fieldId, TZCustomDateEdit *edit)
{
    const QDateTime value = Get_date(fieldId);
    const QSignalBlocker block(edit);
    edit->SetDate(qiro::ToDateTime(value));
}

// Restores a relative period by its preset number instead of fixed dates, so the dates are worked
// out when the set is loaded. An absent or negative preset empties both boxes. The number is
// returned so that the caller can set its own preset control.
int Tsscload_frm::load_date_preset(int fieldId, TZDateEdit *fromEdit, TZDateEdit *toEdit)
{
    const int preset = get_int(fieldId, -1);
    if (preset < 0) {
        fromEdit->SetDate(NoDate);
        toEdit->SetDate(NoDate);
    } else {
        ApplyDateIntervalPreset(fromEdit, toEdit, preset);
    }
    return preset;
}

// An absent or unreadable index becomes -1, which QComboBox takes as no selection.
void Tsscload_frm::load_combobox(int fieldId, QComboBox *combo)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(get_int(fieldId, -1));
}

// Sets the key only while the list behind the control is active; otherwise the control keeps its
// present value. An absent field sets the key to -1.
void Tsscload_frm::load_lookup(int fieldId, TZDBLookupControl *lookup)
{
    if (!lookup->ListLinkActive())
        return;
    const QSignalBlocker block(lookup);
    // Blocking Qt signals does not cover the control's own key value events, so they are switched
    // off separately. The earlier state is remembered and put back, so a caller that had already
    // blocked them finds them still blocked.
    const bool blocked = lookup->SetKeyValueEventsBlocked(true);
    lookup->SetKeyValue(get_int(fieldId, -1));
    lookup->SetKeyValueEventsBlocked(blocked);
}

void Tsscload_frm::load_lookup_str(int fieldId, TZDBLookupControl *lookup)
{
    if (!lookup->ListLinkActive())
        return;
    const QSignalBlocker block(lookup);
    const bool blocked = lookup->SetKeyValueEventsBlocked(true);
    lookup->SetKeyValue(get_str(fieldId));
    lookup->SetKeyValueEventsBlocked(blocked);
}

// Replaces the ticks of a check list with those of the set. The old ticks and the key are cleared
// first, so a field absent from the set leaves nothing chosen. Each stored key is looked up in the
// list, and one that no longer exists there is passed over. With an inactive list the function
// returns before changing anything.
void Tsscload_frm::load_lookup_selection(int fieldId, TZDBCheckComboBox *lookup, bool textKeys)
{
    TDataSet *list = lookup->ListDataSet();
    TZBookmarkList *checked = lookup->GetCheckedList();
    const TField *key = lookup->KeyFieldObject();
    if (!lookup->ListLinkActive() || !list || !checked || !key)
        return;
    const bool blocked = lookup->SetKeyValueEventsBlocked(true);
    checked->Clear();
    lookup->SetKeyValue(lookup->NullValue());
    const TField *idField = m_rows->Active() ? m_rows->FindField(QStringLiteral("ssc_field_id")) : nullptr;
    const TField *valueField = m_rows->Active() ? m_rows->FindField(QStringLiteral("ssc_field_value")) : nullptr;
    int located = 0;
    QVariant lastKey;
    // Locate and the loop for "ALL" move the list's cursor, because a tick applies to the current
    // record. The place is remembered here and restored below if its bookmark is still valid.
    const TBookmark place = list->GetBookmark();
    for (int i = 0; idField && valueField && i < m_rows->RecordCount(); ++i) {
        if (m_rows->ValueAt(i, idField).toInt() != fieldId)
            continue;
        const QString value = m_rows->ValueAt(i, valueField).toString().toUpper().trimmed();
        // The word "ALL" ticks every record now in the list, including those added after the set
        // was saved. It does not count as a located key, so by itself it leaves the key value
        // null.
        if (value == QLatin1String("ALL")) {
            for (list->First(); !list->Eof(); list->Next())
                checked->SetCurrentChecked(true);
            continue;
        }
        const QVariant wanted = textKeys ? QVariant(value) : QVariant(value.toLongLong());
        if (list->Locate(key->FieldName(), wanted, 0)) {
            checked->SetCurrentChecked(true);
            lastKey = list->FieldByName(key->FieldName())->Value();
            ++located;
        }
    }
    if (place && list->BookmarkValid(place))
        list->GotoBookmark(place);
    // With exactly one key found the control also takes it as its value, as if it had been chosen
    // singly. Two or more, or none, leave the null value set above.
    if (located == 1)
        lookup->SetKeyValue(lastKey);
    lookup->SetKeyValueEventsBlocked(blocked);
}

bool Tsscload_frm::in_strings(const QStringList &list, const QString &text)
{
    return list.contains(text);
}

// Reverses add_strings: the target is replaced by the stored texts, or by the reference entries at
// the stored positions. With the reference {A, B, C}, the rows "0" and "2" give {A, C}. A position
// beyond the reference gives an empty text, because QStringList::value does not fail on it.
void Tsscload_frm::load_strings(int fieldId, QChar separator, const QStringList *reference, QStringList *notChosen,
                                QStringList &target)
{
    target.clear();
    const TField *id = m_rows->Active() ? m_rows->FindField(QStringLiteral("ssc_field_id")) : nullptr;
    for (int i = 0; id && i < m_rows->RecordCount(); ++i) {
        if (m_rows->ValueAt(i, id).toInt() != fieldId)
            continue;
        const QString value = m_rows->ValueAt(i, m_rows->FieldByName(QStringLiteral("ssc_field_value"))).toString();
        if (reference)
            target << reference->value(value.toInt());
        else
            target << value;
    }
    // The items left over go to the second list in reference order, {B} in the example of a
    // two-list choice. An entry that consists of just the separator is not offered.
    if (reference && notChosen) {
        notChosen->clear();
        for (const QString &item : *reference)
            if (!target.contains(item) && item != QString(separator))
                *notChosen << item;
    }
}

// Copies the rows of one layout out of m_rows into a table of their own, which the ssc_ functions
// then read. It needs an earlier open_ssc. Separate field ids allow one set to hold the layouts of
// several grids.
void Tsscload_frm::load_layout_table(int fieldId, TZMemTable *table)
{
    // The table is closed and its old fields are dropped before new ones are defined, so one table
    // can be reused for several layouts.
    table->Close();
    table->FieldDefs().Clear();
    table->ClearFields();
    // Starting at 1 leaves out the field id, which is the same for all the copied rows. Text
    // columns stay text and the others become integers.
    for (int i = 1; i < m_rows->FieldCount(); ++i) {
        const TField *f = m_rows->Fields(i);
        table->FieldDefs().Add(f->FieldName(), f->DataType() == ftString ? ftString : ftInteger, 1000);
    }
    table->Open();
    const TField *id = m_rows->FindField(QStringLiteral("ssc_field_id"));
    for (int i = 0; id && i < m_rows->RecordCount(); ++i) {
        if (m_rows->ValueAt(i, id).toInt() != fieldId)
            continue;
        table->Append();
        // Values are matched by field name, and nulls are copied as nulls; the apply functions
        // depend on them to leave a setting alone.
        for (int f = 0; f < table->FieldCount(); ++f)
            table->Fields(f)->SetValue(m_rows->ValueAt(i, m_rows->FieldByName(table->Fields(f)->FieldName())));
        table->Post();
    }
}

// An unknown column reads like a null cell, so a layout table with fewer columns can still be
// applied.
QVariant Tsscload_frm::ssc_layout_value(TDataSet *layout, int row, const char *column)
{
    const TField *f = layout->FindField(QString::fromLatin1(column));
    return f ? layout->ValueAt(row, f) : QVariant();
}

// Finds the view's column for a layout row by exact field name. The result is null when the view
// has no such column and also when it cannot be customized, so callers need one test only.
TZcxGridDBColumn *Tsscload_frm::ssc_layout_column(TZcxGridDBTableView *view, TDataSet *layout, int row)
{
    const QString name = ssc_layout_value(layout, row, "ssc_field_value").toString();
    for (int c = 0; c < view->ColumnCount(); ++c)
        if (view->GetColumn(c)->FieldName() == name)
            return view->GetColumn(c)->VisibleForCustomization() ? view->GetColumn(c) : nullptr;
    return nullptr;
}

// Applies a stored layout to the columns it names; columns that it does not mention keep their
// settings. A missing view or an empty layout changes nothing, and a row for a column no longer in
// the view is passed over. Null cells leave their setting alone.
void Tsscload_frm::ssc_apply_grid_layout(TZcxGridDBTableView *view, TDataSet *layout)
{
    if (!view || !layout || !layout->Active() || layout->IsEmpty())
        return;
    const auto field = [&](const char *name) { return layout->FindField(QString::fromLatin1(name)); };
    const TField *name = field("ssc_field_value");
    if (!name)
        return;
    for (int i = 0; i < layout->RecordCount(); ++i) {
        const auto value = [&](const char *column) { return ssc_layout_value(layout, i, column); };
        TZcxGridDBColumn *column = ssc_layout_column(view, layout, i);
        if (!column)
            continue;
        column->SetVisible(value("col_not_visible").toString().isEmpty());
        // A width of 0 or less, as well as a null, keeps the current width, so a stored layout
        // cannot shrink a column to nothing.
        if (value("grid_widht").toInt() > 0)
            column->SetWidth(value("grid_widht").toInt());
        if (!value("sort_index").isNull()) {
            const int sortIndex = value("sort_index").toInt();
            // The sort index alone says only whether the column is sorted, so ascending is assumed
            // for now; the SortOrder cell further down replaces it when present. With index 1 and
            // order 2 the column is first sorted ascending in place 1 and then gets order 2.
            column->SetSortOrder(sortIndex < 0 ? qiro::grid::SortOrder::None : qiro::grid::SortOrder::Ascending);
            if (sortIndex >= 0)
                column->SetSortIndex(std::abs(sortIndex));
        }
        if (!value("group_index").isNull())
            column->SetGroupIndex(value("group_index").toInt());
        if (!value("FooterKind").isNull())
            column->FooterKind = qiro::grid::SummaryKind(value("FooterKind").toInt());
        if (!value("GroupFooterKind").isNull())
            column->GroupFooterKind = qiro::grid::SummaryKind(value("GroupFooterKind").toInt());
        if (!value("GroupKind").isNull())
            column->GroupKind = qiro::grid::SummaryKind(value("GroupKind").toInt());
        // The number is checked against 0 to 2 before it is cast to the enum; any other value
        // keeps the order derived from the sort index.
        if (field("SortOrder") && !value("SortOrder").isNull() && value("SortOrder").toInt() >= 0 &&
            value("SortOrder").toInt() <= 2)
            column->SetSortOrder(qiro::grid::SortOrder(value("SortOrder").toInt()));
    }
}

void Tsscload_frm::ssc_apply_banded_layout(TZcxGridDBBandedTableView *view, TDataSet *layout)
{
    ssc_apply_grid_layout(view, layout);
}

// Turns a stored layout back into pairs of field name and layout text, the form add_table_layout
// started from. A missing width or index keeps the default of ColumnLayout, and a closed layout
// gives an empty list.
QList<QPair<QString, QString>> Tsscload_frm::ssc_table_layout_rows(TDataSet *layout)
{
    QList<QPair<QString, QString>> rows;
    if (!layout || !layout->Active())
        return rows;
    const TField *name = layout->FindField(QStringLiteral("ssc_field_value"));
    const TField *hidden = layout->FindField(QStringLiteral("col_not_visible"));
    const TField *width = layout->FindField(QStringLiteral("grid_widht"));
    const TField *index = layout->FindField(QStringLiteral("column_index"));
    for (int i = 0; name && i < layout->RecordCount(); ++i) {
        qiro::grid::ColumnLayout c;
        c.visible = !hidden || layout->ValueAt(i, hidden).toString().isEmpty();
        if (width && layout->ValueAt(i, width).toInt() > 0)
            c.width = layout->ValueAt(i, width).toInt();
        if (index && !layout->ValueAt(i, index).isNull())
            c.index = layout->ValueAt(i, index).toInt();
        rows.append({layout->ValueAt(i, name).toString(), qiro::grid::FormatColumnLayout(c)});
    }
    return rows;
}

// Applies the stored settings to the pivot grid's fields by name. All early returns stand before
// BeginUpdate, so each BeginUpdate has its EndUpdate. Fields that the grid lacks are logged, while
// those hidden from the user are skipped without a note.
void Tsscload_frm::ssc_apply_pivot_layout(TZcxDBPivotGrid *grid, TDataSet *layout)
{
    if (!grid || !layout || !layout->Active() || layout->IsEmpty())
        return;
    const TField *name = layout->FindField(QStringLiteral("ssc_field_value"));
    if (!name)
        return;
    // Area indexes are applied once every field is in its area, in the stored order.
    QList<QPair<int, TZcxDBPivotGridField *>> placed;
    grid->BeginUpdate();
    for (int i = 0; i < layout->RecordCount(); ++i) {
        const auto value = [&](const char *column) {
            const TField *f = layout->FindField(QString::fromLatin1(column));
            return f ? layout->ValueAt(i, f) : QVariant();
        };
        // Calls the setter only for a cell that has a value, so a null keeps the field's present
        // setting.
        const auto apply = [&](const char *column, const std::function<void(int)> &setter) {
            const QVariant v = value(column);
            if (!v.isNull())
                setter(v.toInt());
        };
        TZcxDBPivotGridField *f = grid->FieldByName(layout->ValueAt(i, name).toString());
        if (!f || f->Hidden()) {
            if (!f)
                qiro::grid::LogGridInput(QStringLiteral("Saved pivot layout of field '%1' ignored: the grid has no such field")
                                             .arg(layout->ValueAt(i, name).toString()));
            continue;
        }
        f->SetVisible(value("col_not_visible").isNull() || value("col_not_visible").toString().isEmpty());
        if (value("grid_widht").toInt() > 0)
            f->SetWidth(value("grid_widht").toInt());
        apply("SortOrder", [f](int v) { f->SetSortOrder(TcxPivotGridSortOrder(v)); });
        apply("PivotGridFieldArea", [f](int v) { f->SetArea(TcxPivotGridFieldArea(v)); });
        // The index is only noted here: the fields of an area are not all in place yet, and moving
        // one in later could shift those already set.
        apply("PivotGridFieldAreaIndex", [&](int v) { placed.append({v, f}); });
        apply("PivotGridSummaryType", [f](int v) { f->SetSummaryType(TcxPivotGridSummaryType(v)); });
        apply("PivotGridSummaryVariation", [f](int v) { f->SetSummaryVariation(TcxPivotGridSummaryVariation(v)); });
        apply("PivotGridGroupInterval", [f](int v) { f->SetGroupInterval(TcxPivotGridGroupInterval(v)); });
        apply("PivotGridFieldDataVisibility", [f](int v) { f->SetDataVisibility(TcxPivotGridDataVisibility(v)); });
        apply("PivotGridTotalsVisibility", [f](int v) { f->SetTotalsVisibility(TcxPivotGridTotalsVisibility(v)); });
        apply("PivotGridTopValueCount", [f](int v) { f->SetTopValueCount(v); });
        if (!value("PivotGridTopValueShowOthers").isNull() && !value("PivotGridTopValueShowOthers").toString().isEmpty())
            f->SetTopValueShowOthers(true);
    }
    // Lower indexes go first, so each field finds the places before it filled: with A at 1 and B
    // at 0, B is placed first and then A. The stable sort keeps fields of different areas that
    // share an index in the order of their rows.
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[index, f] : placed)
        f->SetAreaIndex(index);
    grid->EndUpdate();
}

// Loads the default set without showing the dialog. The callback runs only when the set has value
// rows; it may use the form during the call only, since the form is destroyed on return. False
// tells the caller to keep its own defaults.
bool LoadDefaultSavedSearchSet(QWidget *owner, int formId, const std::function<void(Tsscload_frm &)> &apply)
{
    const QString setId = DefaultSavedSearchSetId(formId);
    if (setId.isEmpty())
        return false;
    Tsscload_frm form(owner);
    form.Set_formid(formId);
    if (!form.open_ssc(setId))
        return false;
    apply(form);
    return true;
}

// Returns the id of the set that applies as default for the form and user, or an empty text if
// there is none, the data module is missing or the query fails.
QString DefaultSavedSearchSetId(int formId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return QString();
    TZRpcClientDBQuery query;
    query.SetSession(dm->GetAppSession());
    // The inner select picks whose default counts: for user 17 with entries under 17 and -1 the
    // maximum is 17, so the personal default wins, and with only the common entry it is -1. The
    // row without a field id is taken because a set has its name there.
    query.SetSql({QStringLiteral("select distinct s.ssc_id from saved_search_crit s "
                                 "join default_ssc_user d on d.ssc_guid = s.ssc_id and d.ssc_form_id = :pformid "
                                 "where s.ssc_field_id is null and s.ssc_form_id = :pformid "
                                 "and d.ssc_user = (select max(x.ssc_user) from default_ssc_user x "
                                 "where x.ssc_form_id = :pformid and x.ssc_user in (:puserid, -1))")});
    query.ParamByName(QStringLiteral("pformid"))->value = formId;
    query.ParamByName(QStringLiteral("pformid"))->dataType = ftInteger;
    query.ParamByName(QStringLiteral("puserid"))->value = dm->LoggedUserData().id;
    query.ParamByName(QStringLiteral("puserid"))->dataType = ftInteger;
    try {
        query.Open();
    } catch (const std::exception &) {
        // Without the saved sets the window's own defaults serve.
        return QString();
    }
    // More than one set found is treated like none, so no default is picked at random.
    if (query.RecordCount() != 1)
        return QString();
    const TField *id = query.FindField(QStringLiteral("ssc_id"));
    return id ? query.ValueAt(0, id).toString() : QString();
}

// Reads the name from the set's row without a field id. A failed query and an unknown id both give
// an empty text, so the caller cannot tell them apart.
QString SavedSearchSetName(const QString &setId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || setId.isEmpty())
        return QString();
    TZRpcClientDBQuery query;
    query.SetSession(dm->GetAppSession());
    query.SetSql({QStringLiteral("select ssc_field_value from saved_search_crit where ssc_id = :pid and "
                                 "ssc_field_id is null")});
    query.ParamByName(QStringLiteral("pid"))->value = setId;
    query.ParamByName(QStringLiteral("pid"))->dataType = ftString;
    try {
        query.Open();
    } catch (const std::exception &) {
        return QString();
    }
    const TField *name = query.FindField(QStringLiteral("ssc_field_value"));
    return name && query.RecordCount() > 0 ? query.ValueAt(0, name).toString() : QString();
}

// The name has to match the stored one as the database compares it. If two sets of the form share
// the name, the result is empty, because neither can be preferred.
QString SavedSearchSetIdByName(int formId, const QString &name)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || name.isEmpty())
        return QString();
    TZRpcClientDBQuery query;
    query.SetSession(dm->GetAppSession());
    query.SetSql({QStringLiteral("select distinct ssc_id from saved_search_crit where ssc_form_id = :pformid and "
                                 "ssc_field_id is null and ssc_field_value = :pname")});
    query.ParamByName(QStringLiteral("pformid"))->value = formId;
    query.ParamByName(QStringLiteral("pformid"))->dataType = ftInteger;
    query.ParamByName(QStringLiteral("pname"))->value = name;
    query.ParamByName(QStringLiteral("pname"))->dataType = ftString;
    try {
        query.Open();
    } catch (const std::exception &) {
        return QString();
    }
    const TField *id = query.FindField(QStringLiteral("ssc_id"));
    return id && query.RecordCount() == 1 ? query.ValueAt(0, id).toString() : QString();
}

// The field ids 9995 to 9998 are taken by these options and shared with LoadGridViewOptions, so a
// form using this function must not give them to its own fields. Only one view per set can be
// stored this way, since a second one would reuse the same ids.
void AddGridViewOptions(Tssc_saveform &form, TZcxGridDBTableView *view)
{
    form.add_checkbox(9995, view->OptionsView.Footer, false);
    form.add_checkbox(9996, view->OptionsView.GroupByBox(), false);
    form.add_int(9997, view->GroupFootersMode());
    form.add_checkbox(9998, view->OptionsCustomize.ColumnFiltering, false);
}

// A set saved without these options switches the footer, the group-by box and column filtering off
// and makes group footers invisible, as those are the defaults given here; it does not keep the
// view's present state.
void LoadGridViewOptions(const Tsscload_frm &form, TZcxGridDBTableView *view)
{
    view->SetFooterVisible(form.get_bool(9995, false));
    view->OptionsView.SetGroupByBox(form.get_bool(9996, false));
    view->SetGroupFootersMode(form.get_int(9997, qiro::grid::gfInvisible));
    view->SetColumnFiltering(form.get_bool(9998, false));
}
