/*
 * Runs a window where the user stacks search criteria, lists the matching media costs and edits
 * them in a grid. The criterion widgets in m_criteria are the source of truth: LoadRows turns them
 * into rows of m_searchRows, rebuilds the columns from ListBox1 and loads the costs into m_cus. A
 * change to a criterion or to the field list goes through search_reset, which closes the loaded
 * rows and arms the search button again. While the code itself changes criteria or rows it sets
 * m_busy, which turns search_reset off. b_sscsaveClick and ApplySavedSet write and read the same
 * text format, so they must change together.
 */
#include "crm/mediainput.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridlookup.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Saved sets are stored, listed and looked up as the default under this id, so saving and loading
// must use the same one.
constexpr int mipFormId = 508;
// Field ids of a saved set: the listed fields, the criteria count, the layout, and
// one text per criterion from mipCriterionBase on.
constexpr int mipFieldsId = 1;
constexpr int mipCountId = 2;
constexpr int mipLayoutId = 1000;
// The criterion at index n is stored under 10 + n, so the third one has id 12.
constexpr int mipCriterionBase = 10;

// These names are keys as well as texts. ListBox1 holds them, saved sets store them joined by ";",
// and create_grid_columns picks a column by their position here. Renaming one makes ApplySavedSet
// drop it from sets already saved, and reordering them ties names to the wrong columns.
const QStringList &mipAllFields()
{
    static const QStringList fields{QStringLiteral("Média"), QStringLiteral("Időszak"), QStringLiteral("Leírás"),
                                    QStringLiteral("Érték")};
    return fields;
}

// Gives the translated name of a search code for the type list, the criterion's label and
// search_name. Code 3 is handled by the default branch.
QString mipCodeName(int code)
{
    switch (code) {
    case 1:
        return GetLangText(3000109, QStringLiteral("Média"));
    case 2:
        return GetLangText(3000135, QStringLiteral("Idõszak(Hónap)"));
    default:
        return GetLangText(1004087, QStringLiteral("Leírás"));
    }
}

// The text comparisons in the order of their index (the condition builder's kinds).
QStringList mipTextComparisons()
{
    // The position in this list is what gets stored, both in "partial" and in saved sets.
    // Inserting or moving an entry would change the meaning of sets saved earlier.
    return {QStringLiteral("kezdete"), QStringLiteral("="), QStringLiteral("tartalmazza"), QStringLiteral("nem"),
            QStringLiteral("nem tartalmazza"), QStringLiteral("vége")};
}

// An empty editor yields an invalid QDateTime, which the callers take as an open end of the
// period.
QDateTime mipDate(TZDateEdit *edit)
{
    const TDateTime value = edit->Date();
    return value == NoDate ? QDateTime() : qiro::ToQDateTime(value);
}

} // namespace

Tmedia_input2_frm::Tmedia_input2_frm(QWidget *owner) : TListEditorForm(owner)
{
    SetName(QStringLiteral("media_input2_frm"));
    setWindowTitle(GetLangText(3000108, QStringLiteral("Média rögzítő")));
    // This in-memory table carries the criteria to LoadMediaCosts, one row per criterion. It stays
    // open for the life of the window, and readCriteria empties and refills it.
    m_searchRows = std::make_unique<TZMemTable>();
    for (const char *name : {"id", "search_code", "partial"})
        m_searchRows->FieldDefs().Add(QString::fromLatin1(name), ftInteger);
    m_searchRows->FieldDefs().Add(QStringLiteral("search_type"), ftString, 1);
    m_searchRows->FieldDefs().Add(QStringLiteral("search_name"), ftString, 100);
    m_searchRows->FieldDefs().Add(QStringLiteral("data_str"), ftString, 4000);
    m_searchRows->FieldDefs().Add(QStringLiteral("data_number"), ftFloat);
    m_searchRows->FieldDefs().Add(QStringLiteral("data_boolean"), ftBoolean);
    m_searchRows->FieldDefs().Add(QStringLiteral("data_fromdate"), ftDateTime);
    m_searchRows->FieldDefs().Add(QStringLiteral("data_todate"), ftDateTime);
    m_searchRows->Open();
    m_layout = std::make_unique<TZMemTable>();

    gb_filter = new QGroupBox(GetLangText(0, QStringLiteral("Szűrés")), this);
    gb_filter->setObjectName(QStringLiteral("gb_filter"));
    list_type1 = new QComboBox(gb_filter);
    list_type1->setObjectName(QStringLiteral("list_type1"));
    list_type1->setMaxVisibleItems(20);
    // The blank entry carries code 0, which list_type1CloseUp ignores, so choosing it adds
    // nothing.
    list_type1->addItem(QString(), 0);
    for (int code = 1; code <= 3; ++code)
        list_type1->addItem(mipCodeName(code), code);
    btn_search = NamedButton(gb_filter, "btn_search", 1001327, "&Keresés");
    b_delete_crit = NamedButton(gb_filter, "b_delete_crit", 1008404, "Feltétel &törlés");
    b_sscsave = NamedButton(gb_filter, "b_sscsave", 1002285, "Feltetel mentese");
    ZButton1 = NamedButton(gb_filter, "ZButton1", 1002286, "feltetelek");
    Button1 = NamedButton(gb_filter, "Button1", 1003197, "Mezők");
    Button1->setToolTip(GetLangText(0, QStringLiteral("Ezzel a funkcióval állíthatja be kiírandó mezőket")));
    m_criteriaPanel = new QWidget(gb_filter);
    auto *criteriaLayout = new QVBoxLayout(m_criteriaPanel);
    criteriaLayout->setContentsMargins(0, 0, 0, 0);
    auto *filterTop = new QHBoxLayout;
    filterTop->addWidget(list_type1, 1);
    filterTop->addWidget(btn_search);
    filterTop->addWidget(b_delete_crit);
    filterTop->addWidget(b_sscsave);
    filterTop->addWidget(ZButton1);
    filterTop->addWidget(Button1);
    auto *filterLayout = new QVBoxLayout(gb_filter);
    filterLayout->addLayout(filterTop);
    filterLayout->addWidget(m_criteriaPanel);
    MainLayout()->insertWidget(0, gb_filter);

    b_del_rec = NamedButton(this, "b_del_rec", 1000034, "Delete");
    b_del_rec->setEnabled(false);
    ButtonRow()->insertWidget(3, b_del_rec);

    DualListDialog1 = new TZDualListDialog(this);
    DualListDialog1->SetName(QStringLiteral("DualListDialog1"));
    DualListDialog1->Title = GetLangText(3000107, QStringLiteral("Mezők kiválasztása"));
    DualListDialog1->Label1Caption()->SetText(GetLangText(1003356, QStringLiteral("Kiválasztható mezők")));
    DualListDialog1->Label2Caption()->SetText(GetLangText(1003357, QStringLiteral("Listázandó mezők")));

    // The activated signal comes from a user's choice, even when the same entry is picked again,
    // so one kind of criterion can be added several times. Setting the index from code, as
    // b_delete_critClick does, does not raise it.
    connect(list_type1, &QComboBox::activated, this, [this] { list_type1CloseUp(); });
    connect(btn_search, &QPushButton::clicked, this, &Tmedia_input2_frm::btn_searchClick);
    connect(b_delete_crit, &QPushButton::clicked, this, &Tmedia_input2_frm::b_delete_critClick);
    connect(b_sscsave, &QPushButton::clicked, this, &Tmedia_input2_frm::b_sscsaveClick);
    connect(ZButton1, &QPushButton::clicked, this, &Tmedia_input2_frm::ZButton1Click);
    connect(Button1, &QPushButton::clicked, this, &Tmedia_input2_frm::Button1Click);
    connect(b_del_rec, &QPushButton::clicked, this, &Tmedia_input2_frm::b_del_recClick);
    m_cus()->AfterScroll = [this](TDataSet *) { m_cusAfterScroll(); };

    ListBox1 = mipAllFields();
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this);
        // AddCriterion copies the media into a checklist once, when the row is made. The lookup
        // therefore has to be loaded before LoadDefaultCriteria below can create a media row.
        crm->LoadMediaLookup();
    }
    LoadDefaultCriteria();
    resize(900, 600);
    FinishCreate();
}

Tmedia_input2_frm::~Tmedia_input2_frm()
{
    // The handler captures this. Clearing it keeps a scroll raised during the base class teardown
    // from calling into a part of the object that is already destroyed.
    m_cus()->AfterScroll = nullptr;
}

QString Tmedia_input2_frm::CancelCaption() const
{
    return GetLangText(1000149, QStringLiteral("&Mégsem"));
}

// Prefers the user's default saved set. When there is none, or it cannot be opened, the window
// starts without criteria, with all fields and the layout stored under MEDIA_INPUT.
void Tmedia_input2_frm::LoadDefaultCriteria()
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return;
    QString guid, name;
    if (crm->GetDefaultSearchCriteria(mipFormId, guid, name)) {
        Tsscload_frm form(this);
        form.Set_formid(mipFormId);
        if (form.open_ssc(guid)) {
            ApplySavedSet(&form);
            return;
        }
    }
    // No grid columns exist at this point, so the layout is kept in m_layout and LoadRows applies
    // it once the columns are there. ShowMediaInput saves under the same key on closing.
    crm->LoadGridLayout(QStringLiteral("MEDIA_INPUT"), nullptr, m_layout.get());
    ListBox1 = mipAllFields();
}

// Builds one criterion row and sets just the value controls of its kind, leaving the other
// pointers null. readCriteria, b_sscsaveClick and ApplySavedSet tell the kinds apart by those
// pointers. A code other than 1 or 2 becomes a text criterion. The returned reference points into
// m_criteria, so it must not be kept past the next change to that list.
Tmedia_input2_frm::Criterion &Tmedia_input2_frm::AddCriterion(int code)
{
    Criterion c;
    c.code = code;
    // The row widget owns the label and the value controls, so deleting it is enough to remove the
    // whole criterion. The pointers in the Criterion are dangling after that, which is why the
    // list is cleared right after the rows are deleted.
    c.row = new QWidget(m_criteriaPanel);
    auto *layout = new QHBoxLayout(c.row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *name = new QLabel(mipCodeName(code), c.row);
    name->setMinimumWidth(120);
    layout->addWidget(name);
    c.cb_serachtype = new QComboBox(c.row);
    c.cb_serachtype->setObjectName(QStringLiteral("cb_serachtype"));
    layout->addWidget(c.cb_serachtype);
    const auto changed = [this] { search_reset(); };
    if (code == 1) {
        c.cb_serachtype->addItems({QString(), QStringLiteral("nem")});
        c.media = new QListWidget(c.row);
        c.media->setObjectName(QStringLiteral("media"));
        c.media->setMaximumHeight(90);
        if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
            TZMemTable *media = crm->m_media;
            // If the lookup table is not open, the checklist simply stays empty.
            for (int i = 0; media->Active() && i < media->RecordCount(); ++i) {
                auto *item = new QListWidgetItem(
                    media->ValueAt(i, media->FieldByName(QStringLiteral("description"))).toString(), c.media);
                item->setData(Qt::UserRole, media->ValueAt(i, media->FieldByName(QStringLiteral("user_data_id"))));
                item->setCheckState(Qt::Unchecked);
            }
        }
        // Connected after the list is filled, because setting an item's data or check state would
        // otherwise raise itemChanged for each medium.
        connect(c.media, &QListWidget::itemChanged, this, changed);
        layout->addWidget(c.media, 1);
    } else if (code == 2) {
        // A period has no comparison, so the box stays hidden and empty. Its current index is then
        // -1, which readCriteria and b_sscsaveClick raise to 0.
        c.cb_serachtype->hide();
        c.from = new TZDateEdit(c.row);
        c.from->setObjectName(QStringLiteral("from"));
        c.to = new TZDateEdit(c.row);
        c.to->setObjectName(QStringLiteral("to"));
        connect(c.from, &QLineEdit::textChanged, this, changed);
        connect(c.to, &QLineEdit::textChanged, this, changed);
        layout->addWidget(c.from);
        layout->addWidget(new QLabel(QStringLiteral("-"), c.row));
        layout->addWidget(c.to);
        layout->addStretch(1);
    } else {
        c.cb_serachtype->addItems(mipTextComparisons());
        c.text = new QLineEdit(c.row);
        c.text->setObjectName(QStringLiteral("text"));
        connect(c.text, &QLineEdit::textChanged, this, changed);
        layout->addWidget(c.text, 1);
    }
    // Adding the first items moves the index from -1 to 0, so this connection also waits until the
    // box is filled. The single reset for the new criterion is the direct call below.
    connect(c.cb_serachtype, &QComboBox::currentIndexChanged, this, changed);
    m_criteriaPanel->layout()->addWidget(c.row);
    m_criteria.append(c);
    search_reset();
    return m_criteria.last();
}

void Tmedia_input2_frm::list_type1CloseUp()
{
    const int code = list_type1->currentData().toInt();
    if (code > 0)
        AddCriterion(code);
}

// Puts the window back into its "not searched" state, because the listed rows no longer match the
// criteria or the chosen fields. It closes the rows, blocks saving and makes the search button the
// default again. It does nothing while m_busy is set, so a caller that sets the flag must reset
// the window itself if it needs to.
void Tmedia_input2_frm::search_reset()
{
    if (m_busy)
        return;
    if (m_cus()->Active())
        m_cus()->Close();
    cus_save->setEnabled(false);
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    UpdateExtraButtons();
}

// Rebuilds m_searchRows from the widgets, numbering the rows from 1. For example, a description
// criterion in third place with the comparison "tartalmazza" and the text "abc" becomes id 3,
// search_code 3, search_type "S", partial 2 and data_str "abc".
void Tmedia_input2_frm::readCriteria()
{
    m_searchRows->EmptyTable();
    int id = 0;
    for (const Criterion &c : std::as_const(m_criteria)) {
        m_searchRows->Append();
        m_searchRows->FieldByName(QStringLiteral("id"))->SetValue(++id);
        m_searchRows->FieldByName(QStringLiteral("search_code"))->SetValue(c.code);
        m_searchRows->FieldByName(QStringLiteral("search_type"))
            ->SetValue(c.code == 1 ? QStringLiteral("L") : c.code == 2 ? QStringLiteral("T") : QStringLiteral("S"));
        m_searchRows->FieldByName(QStringLiteral("search_name"))->SetValue(mipCodeName(c.code));
        m_searchRows->FieldByName(QStringLiteral("partial"))->SetValue(std::max(0, c.cb_serachtype->currentIndex()));
        if (c.media) {
            QStringList ids;
            for (int i = 0; i < c.media->count(); ++i)
                if (c.media->item(i)->checkState() == Qt::Checked)
                    ids << c.media->item(i)->data(Qt::UserRole).toString();
            // The checked ids are joined by commas, so media 4 and 9 give "4,9". With nothing
            // checked the criterion is still written, with an empty list.
            m_searchRows->FieldByName(QStringLiteral("data_str"))->SetValue(ids.join(QLatin1Char(',')));
        } else if (c.from) {
            const QDateTime from = mipDate(c.from), to = mipDate(c.to);
            // An open end is left unwritten in the new row, so the period can be bounded on one
            // side alone.
            if (from.isValid())
                m_searchRows->FieldByName(QStringLiteral("data_fromdate"))->SetValue(from);
            if (to.isValid())
                m_searchRows->FieldByName(QStringLiteral("data_todate"))->SetValue(to);
        } else if (c.text) {
            m_searchRows->FieldByName(QStringLiteral("data_str"))->SetValue(c.text->text());
        }
        m_searchRows->Post();
    }
}

// Drops the existing columns and creates new ones in the order of ListBox1. Widths, sorting and
// other layout settings are lost with the old columns, so a stored layout has to be applied after
// this call.
void Tmedia_input2_frm::create_grid_columns()
{
    // Removing a column shifts the rest down, so taking the first one until none is left visits
    // them all.
    while (tv->ColumnCount() > 0)
        tv->DeleteColumn(tv->GetColumn(0));
    TZcxGridDBColumn *key = tv->CreateColumn();
    // The key column is in the view without being shown, and it is kept out of the customization
    // list so that the user cannot bring it up.
    key->SetFieldName(QStringLiteral("id"));
    key->SetVisible(false);
    key->SetVisibleForCustomization(false);
    for (const QString &field : std::as_const(ListBox1)) {
        TZcxGridDBColumn *c = tv->CreateColumn();
        // Fields are matched by their position in mipAllFields. The last branch stands for the
        // fourth name, the cost.
        if (field == mipAllFields().at(0)) {
            c->SetFieldName(QStringLiteral("media_id"));
            c->SetCaption(GetLangText(3000109, QStringLiteral("Média")));
            c->SetWidth(150);
            if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
                TZMemTable *media = crm->m_media;
                TGridLookupItems items;
                for (int i = 0; media->Active() && i < media->RecordCount(); ++i)
                    items.append({media->ValueAt(i, media->FieldByName(QStringLiteral("user_data_id"))).toInt(),
                                  media->ValueAt(i, media->FieldByName(QStringLiteral("description"))).toString()});
                // The column holds media_id, and these pairs of id and description let the grid
                // show the medium's name in its place.
                SetColumnLookupItems(c, items);
            }
        } else if (field == mipAllFields().at(1)) {
            c->SetFieldName(QStringLiteral("perform_date"));
            c->SetCaption(GetLangText(1004166, QStringLiteral("Idõszak")));
            c->SetWidth(120);
        } else if (field == mipAllFields().at(2)) {
            c->SetFieldName(QStringLiteral("description"));
            c->SetCaption(GetLangText(1004087, QStringLiteral("Leírás")));
            c->SetWidth(400);
        } else {
            c->SetFieldName(QStringLiteral("cost"));
            // This text carries a keyboard accelerator mark, which would show up as a plain "&" in
            // a column header.
            c->SetCaption(GetLangText(1000158, QStringLiteral("&Érték")).remove(QLatin1Char('&')));
            c->SetWidth(100);
        }
    }
}

// The order matters here: the columns must exist before the layout can be applied, and the layout
// may bring its own sorting, so the default sort is decided after it.
void Tmedia_input2_frm::LoadRows()
{
    readCriteria();
    create_grid_columns();
    if (m_layout->Active() && !m_layout->IsEmpty())
        Tsscload_frm::ssc_apply_grid_layout(tv, m_layout.get());
    bool sorted = false;
    for (int i = 0; i < tv->ColumnCount(); ++i)
        sorted = sorted || tv->GetColumn(i)->SortIndex() >= 0;
    // Sorting by date is a fallback for when no column has a sort index of 0 or more. If the
    // period is not among the listed fields there is no such column, and no default sort is set.
    if (!sorted)
        if (TZcxGridDBColumn *date = tv->ColumnByFieldName(QStringLiteral("perform_date"))) {
            date->SetSortOrder(qiro::grid::SortOrder::Ascending);
            date->SetSortIndex(0);
        }
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return;
    // Without any criterion every cost is listed: an always-true criterion set.
    crm->LoadMediaCosts(m_cus(), m_searchRows.get());
    // The rows now match the criteria, so searching again is pointless until search_reset enables
    // the button.
    btn_search->setEnabled(false);
    btn_search->setDefault(false);
}

void Tmedia_input2_frm::btn_searchClick()
{
    // Errors are shown here because Qt does not support exceptions that leave a slot.
    // ShowMediaInput calls this handler directly too, for the first search.
    try {
        re_fresh();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Removes the criteria together with the layout that came with them or with the window. The chosen
// fields in ListBox1 stay as they are.
void Tmedia_input2_frm::b_delete_critClick()
{
    for (const Criterion &c : std::as_const(m_criteria))
        delete c.row;
    m_criteria.clear();
    m_searchRows->EmptyTable();
    list_type1->setCurrentIndex(0);
    if (m_layout->Active())
        m_layout->Close();
    search_reset();
}

// Offers the fields not yet listed on one side and the listed ones, in their order, on the other.
// With "Média" and "Érték" listed, the source side gets "Időszak" and "Leírás". Cancelling leaves
// ListBox1 untouched.
void Tmedia_input2_frm::Button1Click()
{
    DualListDialog1->DstItems = ListBox1;
    DualListDialog1->SrcItems.clear();
    for (const QString &field : mipAllFields())
        if (!ListBox1.contains(field))
            DualListDialog1->SrcItems << field;
    if (!DualListDialog1->Execute())
        return;
    ListBox1 = DualListDialog1->DstItems;
    // Columns are rebuilt when rows are loaded, so the old rows are closed and the new field list
    // shows with the next search.
    search_reset();
}

// Stores a criterion as "code|comparison|value". Media 4 and 9 excluded with "nem" give "1|1|4,9",
// and a description that contains "abc" gives "3|2|abc".
void Tmedia_input2_frm::b_sscsaveClick()
{
    readCriteria();
    Tssc_saveform form(this);
    form.Set_formid(mipFormId, QString());
    form.add_str(mipFieldsId, ListBox1.join(QLatin1Char(';')));
    form.add_int(mipCountId, int(m_criteria.size()));
    int n = 0;
    for (const Criterion &c : std::as_const(m_criteria)) {
        QStringList parts{QString::number(c.code), QString::number(std::max(0, c.cb_serachtype->currentIndex()))};
        if (c.media) {
            QStringList ids;
            for (int i = 0; i < c.media->count(); ++i)
                if (c.media->item(i)->checkState() == Qt::Checked)
                    ids << c.media->item(i)->data(Qt::UserRole).toString();
            parts << ids.join(QLatin1Char(','));
        } else if (c.from) {
            // An invalid date turns into an empty string, so the comma is written even for an open
            // end and ApplySavedSet can tell start from end by position.
            parts << mipDate(c.from).date().toString(Qt::ISODate) + QLatin1Char(',') +
                         mipDate(c.to).date().toString(Qt::ISODate);
        } else {
            parts << c.text->text();
        }
        form.add_str(mipCriterionBase + n++, parts.join(QLatin1Char('|')));
    }
    form.add_grid_layout(mipLayoutId, tv);
    form.exec();
}

// Replaces the criteria, fields and layout with those of the opened set, but does not touch the
// loaded rows. ZButton1Click calls search_reset afterwards, while LoadDefaultCriteria runs in the
// constructor, before any search.
void Tmedia_input2_frm::ApplySavedSet(Tsscload_frm *form)
{
    // AddCriterion and the value setters below would each trigger search_reset. The guard clears
    // the flag even if reading the set throws, as otherwise later edits would no longer reset the
    // search.
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    for (const Criterion &c : std::as_const(m_criteria))
        delete c.row;
    m_criteria.clear();
    const QStringList fields = form->get_str(mipFieldsId).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    ListBox1.clear();
    // Names that are not known fields are skipped, and if nothing remains, all fields are listed,
    // so the grid does not end up without visible columns.
    for (const QString &f : fields)
        if (mipAllFields().contains(f))
            ListBox1 << f;
    if (ListBox1.isEmpty())
        ListBox1 = mipAllFields();
    const int count = form->get_int(mipCountId, 0);
    for (int n = 0; n < count; ++n) {
        // The value is the rest after the second separator: a description may hold "|".
        const QString text = form->get_str(mipCriterionBase + n);
        // For "3|2|a|b" the separators are found at 1 and 3, which gives code 3, comparison 2 and
        // the value "a|b".
        const int first = text.indexOf(QLatin1Char('|'));
        const int second = first < 0 ? -1 : text.indexOf(QLatin1Char('|'), first + 1);
        if (second < 0)
            continue;
        const int code = text.left(first).toInt();
        // AddCriterion would turn an unknown code into a description criterion, so such an entry
        // is skipped and the rest of the set still loads.
        if (code < 1 || code > 3)
            continue;
        Criterion &c = AddCriterion(code);
        // An index beyond the box's entries leaves it with no selection, which is read back as 0.
        c.cb_serachtype->setCurrentIndex(text.mid(first + 1, second - first - 1).toInt());
        const QString value = text.mid(second + 1);
        if (c.media) {
            const QStringList ids = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
            // The saved ids are matched against the current media, so an id that is no longer in
            // the list is dropped without a message.
            for (int i = 0; i < c.media->count(); ++i)
                if (ids.contains(c.media->item(i)->data(Qt::UserRole).toString()))
                    c.media->item(i)->setCheckState(Qt::Checked);
        } else if (c.from) {
            // A missing part reads as an empty string and so as an invalid date, which leaves that
            // editor empty.
            const QStringList dates = value.split(QLatin1Char(','));
            const QDate from = QDate::fromString(dates.value(0), Qt::ISODate);
            const QDate to = QDate::fromString(dates.value(1), Qt::ISODate);
            if (from.isValid())
                c.from->SetDate(qiro::ToDateTime(from));
            if (to.isValid())
                c.to->SetDate(qiro::ToDateTime(to));
        } else {
            c.text->setText(value);
        }
    }
    if (m_layout->Active())
        m_layout->Close();
    form->load_layout_table(mipLayoutId, m_layout.get());
}

void Tmedia_input2_frm::ZButton1Click()
{
    Tsscload_frm form(this);
    form.Set_formid(mipFormId);
    if (form.exec() != QDialog::Accepted)
        return;
    ApplySavedSet(&form);
    // Runs after ApplySavedSet has released m_busy, since before that the call would have no
    // effect.
    search_reset();
}

// All four fields are named whatever ListBox1 shows, matching the values WriteRow reads.
QStringList Tmedia_input2_frm::SavedFields() const
{
    return {QStringLiteral("media_id"), QStringLiteral("perform_date"), QStringLiteral("cost"),
            QStringLiteral("description")};
}

void Tmedia_input2_frm::WriteRow(int &id)
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return;
    TZMemTable *t = m_cus();
    // The date is sent without its time of day. The final false marks a write, where
    // b_del_recClick passes true to delete. Errors are left to the caller.
    crm->WriteMediaCost(id, t->FieldByName(QStringLiteral("media_id"))->AsInteger(),
                        t->FieldByName(QStringLiteral("description"))->AsString(),
                        t->FieldByName(QStringLiteral("perform_date"))->AsDateTime().date(),
                        t->FieldByName(QStringLiteral("cost"))->AsFloat(), false);
}

void Tmedia_input2_frm::BeforeNew()
{
    // A new row needs the grid's table: the planned costs when no search ran.
    if (!m_cus()->Active()) {
        // With the flag set, search_reset cannot close the table that is being opened here. The
        // search button is left enabled, since this load ignores the criteria.
        m_busy = true;
        const auto done = qScopeGuard([this] { m_busy = false; });
        create_grid_columns();
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->LoadMediaCosts(m_cus(), nullptr);
    }
}

void Tmedia_input2_frm::UpdateExtraButtons()
{
    // The button is null until the constructor has made it, so an earlier call has nothing to
    // update.
    if (!b_del_rec)
        return;
    const bool any = m_cus()->Active() && !m_cus()->IsEmpty();
    // In edit mode this can switch "modify" off but not on: the button keeps its state as long as
    // there are rows. Outside edit mode it follows whether there are rows. Delete needs "modify"
    // enabled and no edit in progress.
    b_modify->setEnabled(any && (b_modify->isEnabled() || !InEditMode()));
    b_del_rec->setEnabled(b_modify->isEnabled() && !InEditMode());
}

void Tmedia_input2_frm::m_cusAfterScroll()
{
    // After a move "Delete" follows "Módosít", in the edit mode too.
    if (!b_del_rec)
        return;
    b_modify->setEnabled(m_cus()->Active() && !m_cus()->IsEmpty());
    b_del_rec->setEnabled(b_modify->isEnabled());
}

void Tmedia_input2_frm::b_del_recClick()
{
    if (!m_cus()->Active() || m_cus()->IsEmpty())
        return;
    if (AppMessageDlgByID(1005355, mtConfirmation, mbYes | mbNo, QStringLiteral("Valóban törli a kijelölt tételt?")) !=
        mrYes)
        return;
    int id = focusedId();
    try {
        // The stored record is deleted first. If that throws, the handler returns and the row
        // stays in the grid, so the list does not hide a cost that still exists.
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->WriteMediaCost(id, 0, QString(), qiro::ClockToday(), 0, true);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // Removing the row locally must not count as a change of the search, which would close the
    // whole list.
    m_busy = true;
    m_cus()->Delete();
    m_busy = false;
    updateModify();
}

void ShowMediaInput()
{
    Tmedia_input2_frm window(QApplication::activeWindow());
    // The first search runs when the modal window is shown, with the criteria the constructor
    // loaded. Capturing the local window by reference works because exec returns before it goes
    // out of scope.
    window.OnShowModal = [&window](QObject *) { window.btn_searchClick(); };
    window.exec();
    window.SaveLayoutAndSize(QStringLiteral("MEDIA_INPUT"));
}
