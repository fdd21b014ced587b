/*
 * Lets the user edit one import or export file format in memory and sends it to the server as a
 * whole. The editor loads a head and four row sets from a single reply, and its grids show three
 * of these sets: start fields, line types and the fields of the current line type. The row windows
 * check their input and write straight into the shared data sets, so nothing reaches the server
 * until OK. Then write_data gathers head and rows, runs the format rules and makes one call, whose
 * reply gives the stored version. Throughout, mode 0 adds and mode 1 modifies; in the editor, mode
 * 2 turns the head and the row buttons off.
 */
#include "exchange/fileformats/fileformateditor.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zspin.h"
#include "controls/zstdctrls.h"
#include "exchange/common/exchangeservices.h"
#include "exchange/core/fileformatdef.h"
#include "exchange/fileformats/fileformatwidgets.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::exchange;

namespace {

const QString EditorTab = QStringLiteral("\t");
// The field_id with a special role among the fields: a line type may get a new line code only if
// the catalogue holds this field, and in an import format it may appear under several line types.
const QString EditorLineTypeField = QStringLiteral("line_type");

void ffeFail(const QString &text)
{
    AppMessageDlg(text, mtError, mbOK);
}

// The caption fills the %s of the translated message, so "Sorszám" gives "Sorszám kötelező!" with
// the built-in text.
QString ffeRequiredText(const QString &caption)
{
    return FormatB(GetLangText(-30089, QStringLiteral("%s kötelező!")), {caption});
}

TZDBLookupComboBox *ffeLookup(QWidget *parent, const char *name, const char *key, const char *list, TDataSource *source)
{
    TZDBLookupComboBox *combo = ExchangeLookup(parent, name, key, list);
    if (source)
        combo->SetListSource(source);
    return combo;
}

// A maxLength of 0 sets no limit of its own and leaves the one the control starts with.
TZEdit *ffeEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// The box cannot go below 0, and 0 doubles as "not given": the field window refuses it as an
// ordinal.
TZSpinEdit *ffeNumber(QWidget *parent, const char *name)
{
    auto *e = new TZSpinEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetMinValue(0);
    e->SetMaxValue(99999);
    return e;
}

// OK and Cancel at the bottom right of a row window.
void ffeOkCancel(QWidget *window, QFormLayout *form, TZButton *&ok, TZButton *&cancel)
{
    ok = FileFormatButton(window, "btn_Ok", -102, QStringLiteral("&Rendben"));
    ok->setDefault(true);
    cancel = FileFormatButton(window, "btn_Cancel", -103, QStringLiteral("&Mégsem"));
    FileFormatDialogLayout(window, form, ok, cancel);
}

QString ffeText(const TDataSet *d, const char *field)
{
    return RowText(d, QString::fromLatin1(field));
}

// The rows of a data set as plain rows (lower-case names); the current row stays.
QList<QVariantMap> ffeRowsOf(TDataSet *d)
{
    // A missing or closed data set gives an empty list, so callers can loop over the result
    // without a test of their own.
    QList<QVariantMap> rows;
    if (!d || !d->Active())
        return rows;
    // The filter goes off because m_items normally shows the fields of one line type, while the
    // callers need the rows of all of them, for example to find a duplicate.
    const bool filtered = d->Filtered();
    d->SetFiltered(false);
    // The row number is taken after the filter is off and put back before it returns, so both
    // steps count over the same unfiltered rows.
    const int keep = d->RecNo();
    for (d->First(); !d->Eof(); d->Next()) {
        QVariantMap row;
        for (int i = 0; i < d->FieldCount(); ++i)
            row.insert(d->Fields(i)->FieldName().toLower(), d->Fields(i)->Value());
        rows << row;
    }
    // An empty set has no row to go back to, hence the range test.
    if (keep > 0 && keep <= d->RecordCount())
        d->SetRecNo(keep);
    d->SetFiltered(filtered);
    return rows;
}

// Appends a row numbered after the last one, or edits the current one.
void ffeStartRow(TDataSet *rows, int mode)
{
    // The data set is left in edit or insert state, so the caller must set its fields and then
    // Post. Modifying works on the current row, which the caller must not have moved.
    if (mode == 1) {
        rows->Edit();
        return;
    }
    // The highest number is sought over the unfiltered rows, or a field of another line type could
    // hold the same number. With rows 1, 2 and 5 the new one gets 6; in an empty set it gets 1.
    // Gaps left by deleted rows are not filled.
    const bool filtered = rows->Filtered();
    rows->SetFiltered(false);
    int next = 1;
    for (rows->First(); !rows->Eof(); rows->Next())
        next = qMax(next, rows->FieldByName(QStringLiteral("rownum"))->AsInteger() + 1);
    rows->SetFiltered(filtered);
    rows->Append();
    rows->FieldByName(QStringLiteral("rownum"))->SetValue(next);
}

// A column the data set lacks is passed over without an error.
void ffeSetField(TDataSet *rows, const char *name, const QVariant &value)
{
    if (TField *f = rows->FindField(QString::fromLatin1(name)))
        f->SetValue(value);
}

// Finds the row whose key equals the value and returns its list text; if the list is closed or has
// no such row, the value itself is shown. The search moves the list's current row and does not put
// it back.
QString ffeListText(TDataSource *source, const char *key, const QString &value, const char *list)
{
    TDataSet *d = source ? source->DataSet() : nullptr;
    if (!d || !d->Active())
        return value;
    for (d->First(); !d->Eof(); d->Next())
        if (ffeText(d, key) == value)
            return ffeText(d, list);
    return value;
}

} // namespace

// --- The editor ------------------------------------------------------------------------------

Tfile_format_insupd_frm::Tfile_format_insupd_frm(QWidget *owner, const QString &processType, const QString &code,
                                                 int version, int mode)
    : TZForm(owner), m_processType(processType), m_code(code), m_version(version), m_mode(mode)
{
    SetName(QStringLiteral("file_format_insupd_frm"));
    setWindowTitle(GetLangText(9680020, QStringLiteral("Export-Import fájl formátum")));
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    Tdata_mod *dm = Tdata_mod::Instance();
    using Pair = std::pair<std::unique_ptr<TZRpcClientDBDataset> *, std::unique_ptr<TDataSource> *>;
    // Each data set is paired with its source here, before the grids are built, because the grids
    // below take the source pointers.
    for (const Pair &pair : {Pair{&m_fields, &m_fieldsSource}, Pair{&m_headfields, &m_headfieldsSource},
                             Pair{&m_lines, &m_linesSource}, Pair{&m_items, &m_itemsSource}}) {
        *pair.first = std::make_unique<TZRpcClientDBDataset>();
        (*pair.first)->SetOwner(this);
        *pair.second = std::make_unique<TDataSource>();
        (*pair.second)->SetDataSet(pair.first->get());
    }

    p_head = new QWidget(this);
    p_head->setObjectName(QStringLiteral("p_head"));
    dbc_format_type = ffeLookup(p_head, "dbc_format_type", "format_type_id", "description",
                             lists ? lists->GetFileFormatTypeDS() : nullptr);
    // The process type is only shown: it comes from the caller or, if the caller gave none, from
    // the loaded head.
    dbc_format_type->setEnabled(false);
    e_format_head = ffeEdit(p_head, "e_format_head", 20);
    e_format_name = ffeEdit(p_head, "e_format_name", 200);
    dbc_tab_type = ffeLookup(p_head, "dbc_tab_type", "line_tab_type_id", "description",
                          lists ? lists->GetFileLineTabTypesDS() : nullptr);
    e_separator = ffeEdit(p_head, "e_separator", 10);
    chk_tab = new TZCheckBox(GetLangText(9680021, QStringLiteral("Tabulátor")), p_head);
    chk_tab->setObjectName(QStringLiteral("chk_tab"));
    e_encoding = ffeEdit(p_head, "e_encoding", 40);
    grgp_write_mod = new TZRadioGroup(p_head);
    grgp_write_mod->setObjectName(QStringLiteral("grgp_write_mod"));
    grgp_write_mod->SetItems({GetLangText(9680022, QStringLiteral("Felülír")),
                              GetLangText(9680023, QStringLiteral("Hozzá ír"))});
    dbc_functioncode = ffeLookup(p_head, "dbc_functioncode", "code", "description",
                              lists ? lists->GetSmFunctioncodesDS(QString()) : nullptr);
    dbc_brand = ffeLookup(p_head, "dbc_brand", "BRAND_ID", "BRAND",
                       lists ? lists->GetSystemBrandsDS(dm ? dm->CurrentSiteId() : 0) : nullptr);
    // The brand is optional. An invalid key stands for no brand, and write_data then sends an
    // empty text.
    dbc_brand->SetNullValue(QVariant());
    chk_item_header_name = new TZCheckBox(
        GetLangText(9680024, QStringLiteral("Export fejléc megnevezése = mező típus megneveezése")), p_head);
    chk_item_header_name->setObjectName(QStringLiteral("chk_item_header_name"));
    // Marks the head values without which OK is refused; RequiredFieldsFilled at the start of
    // write_data tests them.
    for (QWidget *w : {static_cast<QWidget *>(e_format_head), static_cast<QWidget *>(e_format_name),
                       static_cast<QWidget *>(dbc_tab_type)})
        if (TZCustomRequiredField *r = GetRequiredField(w))
            r->SetRequired(true);

    auto *head = new QGridLayout(p_head);
    head->setContentsMargins(0, 0, 0, 0);
    // A caption and its control take two grid columns, so col 0 uses columns 0 and 1, and col 1
    // uses columns 2 and 3.
    const auto put = [&](int row, int col, int textId, const char *caption, QWidget *w) {
        head->addWidget(new QLabel(GetLangText(textId, QString::fromUtf8(caption)), p_head), row, col * 2);
        head->addWidget(w, row, col * 2 + 1);
    };
    put(0, 0, 9680009, "Folyamat típusa", dbc_format_type);
    put(1, 0, 9680011, "Formátum kód", e_format_head);
    put(2, 0, 1000390, "Megnevezés", e_format_name);
    put(3, 0, 9680025, "Fájl tabulátor típus", dbc_tab_type);
    auto *separator = new QWidget(p_head);
    auto *sepRow = new QHBoxLayout(separator);
    sepRow->setContentsMargins(0, 0, 0, 0);
    sepRow->addWidget(e_separator);
    sepRow->addWidget(chk_tab);
    // layoutChanged finds this caption by its place, row 4 and column 0. If the row is moved, that
    // lookup must move with it.
    put(4, 0, 9680026, "Mező elválasztó", separator);
    put(0, 1, 9680027, "Karakter készlet", e_encoding);
    put(1, 1, 9680028, "Jogosultság", dbc_functioncode);
    put(2, 1, 9680029, "Márka", dbc_brand);
    put(3, 1, 9680030, "Írás mód", grgp_write_mod);
    head->addWidget(chk_item_header_name, 4, 2, 1, 2);

    const auto grid = [this](QGroupBox *&box, TZcxGridDBTableView *&view, const char *name, int textId,
                             const char *caption, TDataSource *source,
                             std::initializer_list<std::tuple<const char *, int, const char *, bool>> columns) {
        box = new QGroupBox(GetLangText(textId, QString::fromUtf8(caption)), this);
        view = new TZcxGridDBTableView(box);
        view->setObjectName(QString::fromLatin1(name));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (const auto &[field, id, title, check] : columns) {
            TZcxGridDBColumn *c = view->CreateColumn();
            c->SetFieldName(QString::fromLatin1(field));
            c->SetCaption(GetLangText(id, QString::fromUtf8(title)));
            if (check) {
                // The column is titled "required" but the stored value says "nullable", so the
                // check is turned round: "n" shows as ticked and "y" as empty.
                c->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
                c->CheckedValue = QStringLiteral("n");
                c->UncheckedValue = QStringLiteral("y");
            }
        }
        view->SetDataSource(source);
        // The focus events of the grid tell eventFilter which grid the New, Modify and Delete
        // buttons work on.
        view->installEventFilter(this);
        auto *l = new QVBoxLayout(box);
        l->addWidget(view);
    };
    grid(gb_headfields, tv_headfields, "tv_headfields", 1012794, "A folyamat indításakor a képernyőn megadandó mezők",
         m_headfieldsSource.get(),
         {{"field_description", 9680031, "Mező azonosító", false},
          {"field_type_id", 9680032, "Mező típus", false},
          {"fix_value_description", 9680033, "Fix érték", false},
          {"nullable", 9680034, "Kötelező", true}});
    grid(gb_lines, tv_lines, "tv_lines", 9680035, "Sor típusok", m_linesSource.get(),
         {{"line_description", 9680036, "Sor típus", false},
          {"line_code", 9680037, "Sor azonosító", false},
          {"sequence", 9680038, "Sorszám tartomány", false},
          {"min_length", 9680039, "Min. hossz", false},
          {"max_length", 9680040, "Max. hossz", false}});
    grid(gb_items, tv_items, "tv_items", 1003178, "Mezők", m_itemsSource.get(),
         {{"line_type_id", 9680036, "Sor típus", false},
          {"tab_number", 9680041, "Sorszám", false},
          {"field_description", 9680031, "Mező azonosító", false},
          {"field_type_id", 9680032, "Mező típus", false},
          {"start_pos", 9680042, "Adat kezdő pozíció", false},
          {"field_length", 9680043, "Adat hossza", false},
          {"field_name", 9680044, "Mező fejléc név", false},
          {"field_format", 9680045, "Adat formátum", false},
          {"fix_value", 9680033, "Fix érték", false},
          {"nullable", 9680034, "Kötelező", true}});
    // The search for children goes through all levels, so it also reaches the separator box and
    // the tab check box inside their own small widget. It has to run after the last head control
    // is made.
    p_head->installEventFilter(this);
    for (QWidget *w : p_head->findChildren<QWidget *>())
        w->installEventFilter(this);

    b_new_rec = FileFormatButton(this, "b_new_rec", 1000139, QStringLiteral("Új"));
    b_mod_rec = FileFormatButton(this, "b_mod_rec", 1000140, QStringLiteral("Módosít"));
    b_del_rec = FileFormatButton(this, "b_del_rec", 1000141, QStringLiteral("Töröl"));
    btn_Ok = FileFormatButton(this, "btn_Ok", -102, QStringLiteral("&Rendben"));
    btn_Cancel = FileFormatButton(this, "btn_Cancel", -103, QStringLiteral("&Mégsem"));

    auto *grids = new QHBoxLayout;
    grids->addWidget(gb_lines, 1);
    grids->addWidget(gb_items, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_new_rec);
    buttons->addWidget(b_mod_rec);
    buttons->addWidget(b_del_rec);
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_head);
    layout->addWidget(gb_headfields, 1);
    layout->addLayout(grids, 2);
    layout->addLayout(buttons);
    resize(1200, 680);

    connect(dbc_tab_type, &TZDBLookupComboBox::OnKeyValueChanged, this, [this] { layoutChanged(); });
    // The check box and the separator text mirror each other. Both handlers hang on signals Qt
    // sends for user actions only (clicked and textEdited), so a change made by one does not start
    // the other. Unticking clears the text only if it begins with a tab, which keeps a typed ";"
    // in place.
    connect(chk_tab, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            e_separator->setText(EditorTab);
        else if (e_separator->text().startsWith(EditorTab))
            e_separator->clear();
    });
    connect(e_separator, &QLineEdit::textEdited, this,
            [this](const QString &t) { chk_tab->setChecked(!t.isEmpty() && t.startsWith(EditorTab)); });
    connect(b_new_rec, &QPushButton::clicked, this, [this] { NewOrModify(false); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { NewOrModify(true); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { DeleteRow(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        if (write_data())
            accept();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The fields shown depend on the current line type, so moving in the lines grid has to filter
    // them again. The buttons follow because a line type may be deleted only while no field uses
    // it.
    m_lines->AfterScroll = [this](TDataSet *) {
        filterItems();
        UpdateButtons();
    };
    m_items->OnFilterRecord = [this](TDataSet *d, bool &accept) {
        // The row under test is read directly: asking the data set about itself here would
        // filter again.
        const TField *type = d->FindField(QStringLiteral("line_type_id"));
        accept = type && type->AsString() == currentLineType();
    };
    FinishCreate();
}

Tfile_format_insupd_frm::~Tfile_format_insupd_frm()
{
    // Both handlers capture this window and reach its widgets and data sets. They are taken off
    // before the members are destroyed, so a late event of a data set cannot call into a
    // half-destroyed window.
    m_lines->AfterScroll = nullptr;
    m_items->OnFilterRecord = nullptr;
}

QString Tfile_format_insupd_frm::LayoutKey() const
{
    // Empty while no layout is chosen. The value is the line_tab_type_id that the Layout...
    // functions take and write_data stores.
    return dbc_tab_type->KeyValue().toString();
}

QString Tfile_format_insupd_frm::currentLineType() const
{
    // An empty text means there is no line type at all; filterItems then leaves the filter off.
    return m_lines->Active() && !m_lines->IsEmpty() ? ffeText(m_lines.get(), "line_type_id") : QString();
}

bool Tfile_format_insupd_frm::LoadDefinition()
{
    // Returns false without a session or when the call or the reading of a row set throws, and
    // EditFileFormat then never shows the window. A partly filled set of rows therefore does not
    // reach the user.
    TZRpcClientDBSession *session = MainSession();
    if (!session)
        return false;
    QVariant reply;
    try {
        reply = session->Call(QStringLiteral("expimp.load_file_format"), {m_code, m_version, m_processType});
        m_fields->LoadJsonResult(JsonReadVar(reply, QStringLiteral("fields")));
        m_headfields->LoadJsonResult(JsonReadVar(reply, QStringLiteral("headfields")));
        m_lines->LoadJsonResult(JsonReadVar(reply, QStringLiteral("lines")));
        m_items->LoadJsonResult(JsonReadVar(reply, QStringLiteral("fitems")));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    // The head is kept as received, because write_data starts from it and so sends back the values
    // that have no control here.
    m_head = JsonReadVar(reply, QStringLiteral("head"));
    const auto head = [this](const char *key) { return JsonReadStr(m_head, QString::fromLatin1(key)); };
    // The process type given by the caller wins; the head's own is used only when the caller gave
    // none.
    if (m_processType.isEmpty())
        m_processType = head("format_type_id");
    m_inOut = head("in_out");
    dbc_format_type->SetKeyValue(m_processType);
    e_format_head->setText(head("format_head_id"));
    e_format_name->setText(head("description"));
    // The code and the name can be typed only for a new format. They stay fixed while an existing
    // one is modified.
    e_format_head->setEnabled(m_mode == 0);
    e_format_name->setEnabled(m_mode == 0);
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance()) {
        // The head names the brand by its text while the box is keyed by BRAND_ID, so the box
        // starts without a brand and gets a key only for a matching name. write_data goes the
        // other way and sends the box's text.
        dbc_brand->SetKeyValue(QVariant());
        if (TDataSource *brands = dbc_brand->ListSource(); brands && brands->DataSet() && !head("brand").isEmpty())
            for (TDataSet *d = brands->DataSet(); d->Active() && !d->Eof(); d->Next())
                if (ffeText(d, "BRAND") == head("brand"))
                    dbc_brand->SetKeyValue(d->FieldByName(QStringLiteral("BRAND_ID"))->Value());
        (void)lists;
    }
    // Any text in the head counts as ticked; write_data stores "y" or an empty text.
    chk_item_header_name->setChecked(!head("item_header_name").isEmpty());
    // Without a function code of its own the format shows t_functioncode. Since write_data reads
    // the box, saving stores that value as the format's functioncode.
    dbc_functioncode->SetKeyValue(head("functioncode").isEmpty() ? head("t_functioncode") : head("functioncode"));
    dbc_tab_type->SetKeyValue(head("line_tab_type_id"));
    e_separator->setText(head("separator"));
    // Setting the text from code does not send textEdited, so the check box has to be brought in
    // line by hand.
    chk_tab->setChecked(e_separator->text().startsWith(EditorTab));
    e_encoding->setText(head("file_encoding"));
    const bool out = m_inOut == QLatin1String("OUT");
    grgp_write_mod->setVisible(out);
    // The write mode exists for export only. There "APPEND" selects item 1 and anything else item
    // 0; for an import the group is hidden with nothing selected.
    grgp_write_mod->SetItemIndex(out ? (head("write_mode") == QLatin1String("APPEND") ? 1 : 0) : -1);
    p_head->setEnabled(m_mode != 2);
    layoutChanged();
    m_lines->First();
    filterItems();
    // Outside mode 2 no grid is active at first, so the three row buttons stay off until a grid
    // gets the focus.
    SetActiveGrid(m_mode == 2 ? 0 : -1);
    return true;
}

void Tfile_format_insupd_frm::layoutChanged()
{
    // Only some layouts use a separator; for the others the box and its caption are hidden. The
    // text is not cleared by this, and write_data sends it either way.
    const bool separated = LayoutHasSeparator(LayoutKey());
    e_separator->parentWidget()->setVisible(separated);
    if (auto *form = qobject_cast<QGridLayout *>(p_head->layout()))
        if (QLayoutItem *label = form->itemAtPosition(4, 0); label && label->widget())
            label->widget()->setVisible(separated);
}

void Tfile_format_insupd_frm::filterItems()
{
    // The filter's answer rests on the current row of another data set, so a change there does not
    // by itself make the rows be tested again. Switching the filter off and on does that. Without
    // a line type it stays off and the title carries no line description.
    const QString type = currentLineType();
    m_items->SetFiltered(false);
    if (!type.isEmpty())
        m_items->SetFiltered(true);
    gb_items->setTitle(type.isEmpty() ? GetLangText(1003178, QStringLiteral("Mezők"))
                                      : GetLangText(1003178, QStringLiteral("Mezők")) + QStringLiteral(" - ") +
                                            ffeText(m_lines.get(), "line_description"));
}

void Tfile_format_insupd_frm::SetActiveGrid(int grid)
{
    // 0 is the start fields, 1 the line types, 2 the line fields, and -1 none. The numbers are the
    // positions in the list below and the cases of UpdateButtons, NewOrModify and DeleteRow, so
    // they must change together. The red title shows the user which grid the buttons work on.
    m_active = grid;
    const QList<QGroupBox *> boxes{gb_headfields, gb_lines, gb_items};
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setStyleSheet(i == grid ? QStringLiteral("QGroupBox { color: red; }") : QString());
    UpdateButtons();
}

void Tfile_format_insupd_frm::UpdateButtons()
{
    // Everything starts as off, so mode 2 and the state without an active grid need no branch of
    // their own.
    bool newOn = false, modOn = false, delOn = false;
    if (m_mode != 2) {
        switch (m_active) {
        case 0:
            newOn = true;
            modOn = delOn = !m_headfields->IsEmpty();
            break;
        case 1: {
            newOn = true;
            modOn = !m_lines->IsEmpty();
            // A line type still used by a field cannot be deleted, or its fields would point to a
            // line type the format no longer has. All fields are looked through, whatever the
            // filter shows. With two fields on the line, Delete comes on only after both are gone.
            bool used = false;
            const QString type = currentLineType();
            for (const QVariantMap &r : ffeRowsOf(m_items.get()))
                used = used || r.value(QStringLiteral("line_type_id")).toString() == type;
            delOn = modOn && !used;
            break;
        }
        case 2:
            // A field belongs to a line type, so a new one can be added only once a line type
            // exists.
            newOn = !m_lines->IsEmpty();
            modOn = delOn = m_items->RecordCount() > 0;
            break;
        default:
            break;
        }
    }
    b_new_rec->setEnabled(newOn);
    b_mod_rec->setEnabled(modOn);
    b_del_rec->setEnabled(delOn);
}

bool Tfile_format_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Only notes where the focus went; the event itself goes on to the base class. The buttons are
    // not watched, so a click on one keeps the grid used last, while entering the head leaves no
    // grid active.
    if (event->type() == QEvent::FocusIn) {
        if (watched == tv_headfields)
            SetActiveGrid(0);
        else if (watched == tv_lines)
            SetActiveGrid(1);
        else if (watched == tv_items)
            SetActiveGrid(2);
        else if (watched == p_head || p_head->isAncestorOf(qobject_cast<QWidget *>(watched)))
            SetActiveGrid(-1);
    }
    return TZForm::eventFilter(watched, event);
}

void Tfile_format_insupd_frm::NewOrModify(bool modify)
{
    // The buttons are worked out afresh and then serve as the permission test, so the rules live
    // in UpdateButtons alone, including the refusal in mode 2.
    UpdateButtons();
    if (!(modify ? b_mod_rec : b_new_rec)->isEnabled())
        return;
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    if (!lists)
        return;
    const int mode = modify ? 1 : 0;
    bool stored = false;
    switch (m_active) {
    case 0: {
        TFormatHeadFieldEdit request;
        request.owner = this;
        request.mode = mode;
        request.processType = m_processType;
        request.direction = m_inOut;
        request.lineFields = m_items.get();
        request.startFields = m_headfields.get();
        request.fieldTypes = lists->GetFileFieldTypesDS()->DataSet();
        request.fieldCatalogue = m_fields.get();
        const bool filtered = m_items->Filtered();
        // The window for start fields is given the line fields too, so the filter is lifted while
        // it is open; otherwise it would be handed just those of the current line type. The
        // earlier state is put back whatever the user chose.
        m_items->SetFiltered(false);
        stored = TExchangeServices::EditFormatHeadField(request);
        m_items->SetFiltered(filtered);
        break;
    }
    case 1: {
        // A line code may be entered only if the catalogue offers the line_type field.
        // CheckFileFormatRules reports a code without that field when the format is stored.
        bool codeAllowed = false;
        for (const QVariantMap &f : ffeRowsOf(m_fields.get()))
            codeAllowed = codeAllowed || f.value(QStringLiteral("field_id")).toString() == EditorLineTypeField;
        stored = EditFormatLineType(this, mode, lists->GetFileLinetypesDS(m_processType), m_lines.get(), codeAllowed);
        break;
    }
    case 2:
        // The filter stays on here, so the row being modified is the one current in the grid. A
        // new field goes to the line type passed last.
        stored = EditFormatField(this, mode, m_inOut, LayoutKey(), m_items.get(), m_headfields.get(),
                                 lists->GetFileLinetypesDS(m_processType), lists->GetFileFieldTypesDS(),
                                 m_fieldsSource.get(), currentLineType());
        break;
    default:
        break;
    }
    // A stored row may be new to the filter or carry the description shown in the title, so both
    // are refreshed.
    if (stored)
        filterItems();
    UpdateButtons();
}

void Tfile_format_insupd_frm::DeleteRow()
{
    // Uses the same gate as NewOrModify, which also stops the deletion of a line type that still
    // has fields. The row goes from memory only; closing the editor with Cancel leaves the stored
    // format as it was.
    UpdateButtons();
    if (!b_del_rec->isEnabled())
        return;
    TDataSet *rows = m_active == 0 ? static_cast<TDataSet *>(m_headfields.get())
                     : m_active == 1 ? static_cast<TDataSet *>(m_lines.get())
                                     : static_cast<TDataSet *>(m_items.get());
    if (!rows->IsEmpty())
        rows->Delete();
    filterItems();
    UpdateButtons();
}

bool Tfile_format_insupd_frm::write_data()
{
    // Each return of false below keeps the window open with the user's input, since OK accepts
    // only on true.
    if (!RequiredFieldsFilled(p_head))
        return false;
    TFileFormatDefinition def;
    const qiro::NamedValueDocument loaded =
        qiro::holdsDocument(m_head) ? qiro::documentOf(m_head) : qiro::NamedValueDocument();
    // The loaded head comes first and the edited values are laid over it. The names are put in
    // lower case so that they meet the keys of the edited list; otherwise "SEPARATOR" and
    // "separator" would both be sent. A JSON null becomes an empty value.
    for (int i = 0; i < loaded.count(); ++i)
        def.head.insert(loaded.name(i).toLower(), JsonIsNone(loaded.value(i)) ? QVariant() : loaded.value(i));
    // The row sets are read without their filter, so the fields of every line type are checked and
    // sent, not just those on screen.
    def.fields = ffeRowsOf(m_fields.get());
    def.headfields = ffeRowsOf(m_headfields.get());
    def.lines = ffeRowsOf(m_lines.get());
    def.fitems = ffeRowsOf(m_items.get());
    const bool out = grgp_write_mod->isVisible() || m_inOut == QLatin1String("OUT");
    // A missing or empty key means no brand, whatever text the box shows.
    const QString brand = dbc_brand->KeyValue().isValid() && !dbc_brand->KeyValue().toString().isEmpty()
                              ? dbc_brand->Text()
                              : QString();
    const std::pair<const char *, QVariant> edited[] = {
        {"format_head_id", e_format_head->text().trimmed()},
        {"file_format_version", m_version},
        {"format_type_id", m_processType},
        {"separator", e_separator->text()},
        {"line_tab_type_id", LayoutKey()},
        {"write_mode", out ? (grgp_write_mod->ItemIndex() == 1 ? QStringLiteral("APPEND") : QStringLiteral("REWRITE"))
                           : QString()},
        {"file_encoding", e_encoding->text()},
        {"description", e_format_name->text().trimmed()},
        {"functioncode", dbc_functioncode->KeyValue().toString()},
        {"brand", brand},
        {"item_header_name", chk_item_header_name->isChecked() ? QStringLiteral("y") : QString()},
    };
    for (const auto &[key, value] : edited)
        def.head.insert(QLatin1String(key), value);

    // The row windows test single rows as they are entered. This check sees the whole format and
    // so also finds what a later deletion or an older stored row causes. It gives back one
    // failure, and the names in it fill the messages below.
    const TFileFormatRuleFailure failure = CheckFileFormatRules(def);
    switch (failure.rule) {
    case TFileFormatRule::None:
        break;
    case TFileFormatRule::MissingHead:
        if (!RequiredFieldsFilled(p_head))
            return false;
        // If the controls' own test finds nothing missing, the message names the head value the
        // rule reported.
        ffeFail(ffeRequiredText(failure.names.value(0)));
        return false;
    case TFileFormatRule::RequiredFieldUnused:
        ffeFail(FormatB(GetLangText(1012812, QStringLiteral("Kötelező mezők hiányoznak: %s. Adja meg őket a(z) \"%s\" vagy a(z) \"%s\" között!")),
                     {failure.names.join(u','), gb_headfields->title(), GetLangText(1003178, QStringLiteral("Mezők"))}));
        return false;
    // The two halves of the message are separate texts joined by a line break. The second names
    // the missing field by its description in the catalogue.
    case TFileFormatRule::LineCodeWithoutField:
        ffeFail(FormatB(GetLangText(1012810, QStringLiteral("A(z) %s sor típusnak van sor azonosítója,")), {failure.names.value(0)}) + QStringLiteral("\n") +
             FormatB(GetLangText(1012811, QStringLiteral("ezért kell hozzá \"%s\" mező is!")), {def.FieldDescription(EditorLineTypeField)}));
        return false;
    case TFileFormatRule::NoLineField:
        ffeFail(GetLangText(1011253, QStringLiteral("Legalább egy mezőt meg kell adni!")));
        return false;
    case TFileFormatRule::DuplicateLineType:
        ffeFail(GetLangText(1012806, QStringLiteral("Ez a sor típus már szerepel a formátumban!")));
        return false;
    case TFileFormatRule::DuplicateOrdinal:
        ffeFail(FormatB(GetLangText(1012807, QStringLiteral("A(z) %s sor típusban ez a sorszám már foglalt!")), {failure.names.value(0)}));
        return false;
    // Both rules concern a field that is already among the start fields, so they share a message
    // that points to that grid.
    case TFileFormatRule::HeadFieldTwice:
    case TFileFormatRule::HeadFieldAsLineField:
        ffeFail(FormatB(GetLangText(1012805, QStringLiteral("A mező már szerepel: %s!")), {GetLangText(1012794, QStringLiteral("A folyamat indításakor a képernyőn megadandó mezők"))}));
        return false;
    case TFileFormatRule::LineFieldTwice:
        ffeFail(FormatB(GetLangText(1012805, QStringLiteral("A mező már szerepel: %s!")), {GetLangText(1003178, QStringLiteral("Mezők"))}));
        return false;
    // A line type needs a line code or a sequence range. The text joins the two captions with
    // "or", as the line type window does.
    case TFileFormatRule::LineTypeWithoutRange:
    case TFileFormatRule::BadSequence:
        ffeFail(ffeRequiredText(GetLangText(9680037, QStringLiteral("Sor azonosító")) + QStringLiteral(" ") +
                          GetLangText(-10272, QStringLiteral("vagy")) + QStringLiteral(" ") +
                          GetLangText(9680038, QStringLiteral("Sorszám tartomány"))));
        return false;
    }
    TZRpcClientDBSession *session = MainSession();
    if (!session)
        return false;
    QVariant reply;
    try {
        reply = session->Call(QStringLiteral("expimp.write_file_format"), {FileFormatWriteDocument(def)});
    } catch (const Exception &e) {
        // A failed call is reported and the editor stays open, so the user can try again without
        // losing the input.
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    // Set only after the server has stored the format: the code trimmed as it was sent, the
    // version as the server returned it, which need not be the one opened. EditFileFormat reads
    // both after the window is accepted.
    m_storedCode = e_format_head->text().trimmed();
    m_storedVersion = JsonReadInt(reply, QStringLiteral("PFILE_FORMAT_VERSION"));
    return true;
}

bool EditFileFormat(QWidget *owner, const QString &processType, const QString &code, int version, int mode,
                    QString &newCode, int &newVersion)
{
    // newCode and newVersion are written only when the result is true; after a failed load or a
    // Cancel the caller's values stay untouched.
    Tfile_format_insupd_frm form(owner ? owner : QApplication::activeWindow(), processType, code, version, mode);
    if (!form.LoadDefinition())
        return false;
    if (form.exec() != QDialog::Accepted)
        return false;
    newCode = form.StoredCode();
    newVersion = form.StoredVersion();
    return true;
}

// --- Line types ------------------------------------------------------------------------------

Tfile_lines_edit_frm::Tfile_lines_edit_frm(QWidget *owner, int mode, TDataSource *lineTypes, TDataSet *lines,
                                           bool codeAllowed)
    : TZForm(owner), m_mode(mode), m_lines(lines)
{
    SetName(QStringLiteral("file_lines_edit_frm"));
    setWindowTitle(GetLangText(9680035, QStringLiteral("Sor típusok")));
    dbc_line_type = ffeLookup(this, "dbc_line_type", "line_type_id", "line_description", lineTypes);
    e_line_code = ffeEdit(this, "e_line_code", 40);
    cb_sequence = new TZComboBox(this);
    cb_sequence->setObjectName(QStringLiteral("cb_sequence"));
    // The box can be typed into, so it accepts any text; the handler below clears what is not one
    // of the listed operators.
    cb_sequence->setEditable(true);
    cb_sequence->addItems({QString(), QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">")});
    e_sequence = ffeNumber(this, "e_sequence");
    e_min_length = ffeNumber(this, "e_min_length");
    e_max_length = ffeNumber(this, "e_max_length");
    auto *form = new QFormLayout;
    form->addRow(GetLangText(9680036, QStringLiteral("Sor típus")), dbc_line_type);
    form->addRow(GetLangText(9680037, QStringLiteral("Sor azonosító")), e_line_code);
    auto *range = new QHBoxLayout;
    range->addWidget(cb_sequence);
    range->addWidget(e_sequence, 1);
    form->addRow(GetLangText(9680038, QStringLiteral("Sorszám tartomány")), range);
    form->addRow(GetLangText(9680039, QStringLiteral("Min. hossz")), e_min_length);
    form->addRow(GetLangText(9680040, QStringLiteral("Max. hossz")), e_max_length);
    ffeOkCancel(this, form, btn_Ok, btn_Cancel);
    resize(420, 230);

    if (mode == 1 && lines && !lines->IsEmpty()) {
        m_openingType = ffeText(lines, "line_type_id");
        dbc_line_type->SetKeyValue(m_openingType);
        // The type of an existing line cannot be changed, because the fields refer to it by
        // line_type_id.
        dbc_line_type->setEnabled(false);
        e_line_code->setText(ffeText(lines, "line_code"));
        if (e_line_code->text().isEmpty()) {
            // The stored range is the operator followed by the number: "<10" gives "<" and 10. An
            // empty range gives no operator and 0.
            const QString sequence = ffeText(lines, "sequence");
            cb_sequence->setCurrentText(sequence.left(1));
            e_sequence->SetValue(sequence.mid(1).toInt());
        }
        e_min_length->SetValue(ffeText(lines, "min_length").toInt());
        e_max_length->SetValue(ffeText(lines, "max_length").toInt());
        // A line that already has a code keeps the box usable even if new codes are not allowed,
        // so the code can still be changed or removed.
        e_line_code->setEnabled(codeAllowed || !e_line_code->text().isEmpty());
    } else {
        cb_sequence->setCurrentText(QStringLiteral(">"));
        e_sequence->SetValue(0);
        e_line_code->setEnabled(codeAllowed);
    }
    // Code and range exclude each other. A code empties and locks the range; once the code is gone
    // the range opens again and falls back to ">", so the line is not left without either.
    const auto codeChanged = [this] {
        const bool hasCode = !e_line_code->text().isEmpty();
        if (hasCode) {
            cb_sequence->setCurrentText(QString());
            e_sequence->SetValue(0);
        } else if (cb_sequence->currentText().isEmpty()) {
            cb_sequence->setCurrentText(QStringLiteral(">"));
        }
        cb_sequence->setEnabled(!hasCode);
        e_sequence->setEnabled(!hasCode);
    };
    // Filling the box from code does not send textEdited, so a loaded code is handled here. For an
    // empty one the call is left out, because it would replace a stored empty operator with ">".
    if (!e_line_code->text().isEmpty())
        codeChanged();
    connect(e_line_code, &QLineEdit::textEdited, this, codeChanged);
    // Only the three operators stand; anything else is cleared, and no operator means no number.
    connect(cb_sequence, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (!t.isEmpty() && t != QLatin1String("=") && t != QLatin1String("<") && t != QLatin1String(">")) {
            // Clearing the text runs this handler again with an empty text, and that run sets the
            // number to 0.
            cb_sequence->setCurrentText(QString());
            return;
        }
        if (t.isEmpty())
            e_sequence->SetValue(0);
    });
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        if (write_data())
            accept();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

bool Tfile_lines_edit_frm::write_data()
{
    const QString type = dbc_line_type->KeyValue().toString();
    if (type.isEmpty()) {
        ffeFail(ffeRequiredText(GetLangText(9680036, QStringLiteral("Sor típus"))));
        return false;
    }
    // When modifying, the row's own type would be found as a duplicate, so the search is left out
    // while the type is unchanged.
    if (m_mode == 0 || type != m_openingType) {
        for (const QVariantMap &r : ffeRowsOf(m_lines))
            if (r.value(QStringLiteral("line_type_id")).toString() == type) {
                ffeFail(GetLangText(1012806, QStringLiteral("Ez a sor típus már szerepel a formátumban!")));
                return false;
            }
    }
    // A code of spaces counts as none. Typing it has already emptied the operator, so both are
    // empty here and the message below appears.
    const QString code = e_line_code->text().trimmed();
    const QString op = cb_sequence->currentText();
    if (code.isEmpty() && op.isEmpty()) {
        ffeFail(ffeRequiredText(GetLangText(9680037, QStringLiteral("Sor azonosító")) + QStringLiteral(" ") +
                          GetLangText(-10272, QStringLiteral("vagy")) + QStringLiteral(" ") +
                          GetLangText(9680038, QStringLiteral("Sorszám tartomány"))));
        return false;
    }
    // The row is opened only after all tests have passed, so a refused input leaves no half-made
    // row in the data set.
    ffeStartRow(m_lines, m_mode);
    ffeSetField(m_lines, "line_type_id", type);
    // The description is stored next to the key because the lines grid and the title of the fields
    // show it.
    ffeSetField(m_lines, "line_description", dbc_line_type->Text());
    ffeSetField(m_lines, "line_code", code);
    // With a code the range is stored empty, which keeps the two exclusive in the data as well.
    ffeSetField(m_lines, "sequence", code.isEmpty() ? SequenceText(op, e_sequence->Value()) : QString());
    ffeSetField(m_lines, "min_length", e_min_length->Value());
    ffeSetField(m_lines, "max_length", e_max_length->Value());
    m_lines->Post();
    return true;
}

bool EditFormatLineType(QWidget *owner, int mode, TDataSource *lineTypes, TDataSet *lines, bool codeAllowed)
{
    Tfile_lines_edit_frm form(owner, mode, lineTypes, lines, codeAllowed);
    // True means the row has already been posted to the caller's data set; after Cancel the rows
    // are unchanged.
    return form.exec() == QDialog::Accepted;
}

// --- Line fields -----------------------------------------------------------------------------

Tfile_fields_edit_frm::Tfile_fields_edit_frm(QWidget *owner, int mode, const QString &direction,
                                             const QString &layoutKey, TDataSet *items, TDataSet *headfields,
                                             TDataSource *lineTypes, TDataSource *fieldTypes, TDataSource *catalogue,
                                             const QString &lineType)
    : TZForm(owner), m_mode(mode), m_direction(direction), m_lineType(lineType), m_items(items),
      m_headfields(headfields), m_lineTypes(lineTypes)
{
    SetName(QStringLiteral("file_fields_edit_frm"));
    setWindowTitle(GetLangText(1003178, QStringLiteral("Mezők")));
    e_line_type = ffeEdit(this, "e_line_type");
    e_line_type->setReadOnly(true);
    e_tab_number = ffeNumber(this, "e_tab_number");
    dbc_field = ffeLookup(this, "dbc_field", "field_id", "field_description", catalogue);
    dbc_field_type = ffeLookup(this, "dbc_field_type", "field_type_id", "description", fieldTypes);
    e_start_pos = ffeNumber(this, "e_start_pos");
    e_field_length = ffeNumber(this, "e_field_length");
    e_field_name = ffeEdit(this, "e_field_name", 100);
    e_field_format = ffeEdit(this, "e_field_format", 60);
    e_fix_value = ffeEdit(this, "e_fix_value", 40);
    chk_nullable = new TZCheckBox(GetLangText(9680034, QStringLiteral("Kötelező")), this);
    chk_nullable->setObjectName(QStringLiteral("chk_nullable"));
    auto *form = new QFormLayout;
    form->addRow(GetLangText(9680036, QStringLiteral("Sor típus")), e_line_type);
    form->addRow(GetLangText(9680041, QStringLiteral("Sorszám")), e_tab_number);
    form->addRow(GetLangText(9680031, QStringLiteral("Mező azonosító")), dbc_field);
    form->addRow(GetLangText(9680032, QStringLiteral("Mező típus")), dbc_field_type);
    form->addRow(GetLangText(9680042, QStringLiteral("Adat kezdő pozíció")), e_start_pos);
    form->addRow(GetLangText(9680043, QStringLiteral("Adat hossza")), e_field_length);
    form->addRow(GetLangText(9680044, QStringLiteral("Mező fejléc név")), e_field_name);
    form->addRow(GetLangText(9680045, QStringLiteral("Adat formátum")), e_field_format);
    form->addRow(GetLangText(9680033, QStringLiteral("Fix érték")), e_fix_value);
    form->addRow(QString(), chk_nullable);
    ffeOkCancel(this, form, btn_Ok, btn_Cancel);
    resize(460, 360);

    // The layout decides which values have a use. A box that is off still shows its stored value,
    // and write_data writes it back.
    e_field_name->setEnabled(LayoutHasHeaderNames(layoutKey));
    e_start_pos->setEnabled(!LayoutIgnoresPositions(layoutKey));
    e_field_length->setEnabled(!LayoutIgnoresPositions(layoutKey));
    if (mode == 1 && items && items->RecordCount() > 0) {
        // When modifying, the line type comes from the row itself and replaces the one passed in.
        // The opening values are kept so that write_data can skip the duplicate tests for whatever
        // was not changed.
        m_lineType = ffeText(items, "line_type_id");
        m_openingField = ffeText(items, "field_id");
        m_openingOrdinal = ffeText(items, "tab_number").toInt();
        m_openingLineType = m_lineType;
        e_tab_number->SetValue(m_openingOrdinal);
        dbc_field->SetKeyValue(m_openingField);
        dbc_field_type->SetKeyValue(ffeText(items, "field_type_id"));
        e_start_pos->SetValue(ffeText(items, "start_pos").toInt());
        e_field_length->SetValue(ffeText(items, "field_length").toInt());
        e_field_name->setText(ffeText(items, "field_name"));
        e_field_format->setText(ffeText(items, "field_format"));
        e_fix_value->setText(ffeText(items, "fix_value"));
        // The stored value says whether the field may be empty, the box whether it is required, so
        // "n" ticks it.
        chk_nullable->setChecked(ffeText(items, "nullable") == QLatin1String("n"));
    }
    // Comes after the block above because the line type may have changed there. If the list lacks
    // the type, its id is shown.
    e_line_type->setText(ffeListText(lineTypes, "line_type_id", m_lineType, "line_description"));
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        if (write_data())
            accept();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

bool Tfile_fields_edit_frm::write_data()
{
    const QString field = dbc_field->KeyValue().toString();
    const int ordinal = e_tab_number->Value();
    // 0 is the lowest value of the box and means no ordinal was given, so usable ordinals start at
    // 1.
    if (ordinal == 0) {
        ffeFail(ffeRequiredText(GetLangText(9680041, QStringLiteral("Sorszám"))));
        e_tab_number->setFocus();
        return false;
    }
    if (m_lineType.isEmpty()) {
        ffeFail(ffeRequiredText(GetLangText(9680036, QStringLiteral("Sor típus"))));
        return false;
    }
    if (field.isEmpty()) {
        ffeFail(ffeRequiredText(GetLangText(9680031, QStringLiteral("Mező azonosító"))));
        dbc_field->setFocus();
        return false;
    }
    if (dbc_field_type->KeyValue().toString().isEmpty()) {
        ffeFail(ffeRequiredText(GetLangText(9680032, QStringLiteral("Mező típus"))));
        dbc_field_type->setFocus();
        return false;
    }
    // When adding, 0 leaves no new-style row out, as ffeStartRow numbers from 1. When modifying,
    // the row's own number keeps it from being found as its own duplicate.
    const int ownRow = m_mode == 1 ? ffeText(m_items, "rownum").toInt() : 0;
    const QList<QVariantMap> others = [&] {
        QList<QVariantMap> rows;
        for (const QVariantMap &r : ffeRowsOf(m_items))
            if (r.value(QStringLiteral("rownum")).toInt() != ownRow)
                rows << r;
        return rows;
    }();
    // A field asked for at the start may not also be a line field. In an import format a field may
    // stand only once among all line types, except line_type, which several lines may carry; an
    // export may repeat a field. An unchanged field is not tested again.
    if (m_mode == 0 || field != m_openingField) {
        for (const QVariantMap &h : ffeRowsOf(m_headfields))
            if (h.value(QStringLiteral("field_id")).toString() == field) {
                ffeFail(FormatB(GetLangText(1012805, QStringLiteral("A mező már szerepel: %s!")), {GetLangText(1012794, QStringLiteral("A folyamat indításakor a képernyőn megadandó mezők"))}));
                return false;
            }
        if (m_direction == QLatin1String("IN") && field != EditorLineTypeField)
            for (const QVariantMap &r : others)
                if (r.value(QStringLiteral("field_id")).toString() == field) {
                    ffeFail(FormatB(GetLangText(1012805, QStringLiteral("A mező már szerepel: %s!")), {GetLangText(1003178, QStringLiteral("Mezők"))}));
                    return false;
                }
    }
    // An ordinal must be unique within its line type only. If one line has ordinals 1 and 2,
    // another field with 2 is refused there, while a different line type may use 2 as well.
    if (m_mode == 0 || m_lineType != m_openingLineType || ordinal != m_openingOrdinal)
        for (const QVariantMap &r : others)
            if (r.value(QStringLiteral("line_type_id")).toString() == m_lineType &&
                r.value(QStringLiteral("tab_number")).toInt() == ordinal) {
                ffeFail(FormatB(GetLangText(1012807, QStringLiteral("A(z) %s sor típusban ez a sorszám már foglalt!")), {e_line_type->text()}));
                return false;
            }
    // ffeRowsOf has put the current row back after the tests, so an edit still meets the row the
    // window was opened on.
    ffeStartRow(m_items, m_mode);
    ffeSetField(m_items, "line_type_id", m_lineType);
    ffeSetField(m_items, "field_id", field);
    ffeSetField(m_items, "field_description", dbc_field->Text());
    ffeSetField(m_items, "field_type_id", dbc_field_type->KeyValue());
    ffeSetField(m_items, "field_name", e_field_name->text());
    ffeSetField(m_items, "field_format", e_field_format->text());
    ffeSetField(m_items, "fix_value", e_fix_value->text());
    ffeSetField(m_items, "tab_number", ordinal);
    ffeSetField(m_items, "start_pos", e_start_pos->Value());
    ffeSetField(m_items, "field_length", e_field_length->Value());
    // Turned round in the same way as when loading: a ticked box is stored as "n", not nullable.
    ffeSetField(m_items, "nullable", chk_nullable->isChecked() ? QStringLiteral("n") : QStringLiteral("y"));
    m_items->Post();
    return true;
}

bool EditFormatField(QWidget *owner, int mode, const QString &direction, const QString &layoutKey, TDataSet *items,
                     TDataSet *headfields, TDataSource *lineTypes, TDataSource *fieldTypes, TDataSource *catalogue,
                     const QString &lineType)
{
    Tfile_fields_edit_frm form(owner, mode, direction, layoutKey, items, headfields, lineTypes, fieldTypes, catalogue,
                               lineType);
    return form.exec() == QDialog::Accepted;
}
