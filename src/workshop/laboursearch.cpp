/*
 * Finds labour codes through a search window and edits a single priced code with its fixed price
 * or its prices per site. SearchLabourCode() packs its arguments into a request for
 * SearchLabourCodeEx(), which fills the form, may list at once through refresh() and copies the
 * chosen row back only on success. In the search form q_list holds the rows and currentLabour
 * remembers the labour across reloads, so that refresh() can find it again. EditRow() hands over
 * to EditPricedLabourItem(), whose form runs Load(), the user's changes and Save(). In that form
 * labourId stays at zero or below until the code is stored, and the site prices hang on that id.
 */
#include "workshop/laboursearch.h"
#include "controls/sessionsorteditem.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zstylesheets.h"
#include "masterdata/register/registerservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/choosergrid.h"
#include "workshop/labouritem.h"
#include "workshop/labourtree.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::workshop;

namespace {

// This wording is not shown by the form itself: refresh() sends it to the server with the search
// as psite_string.
QString lsPerSiteText()
{
    return GetLangText(1012026, QStringLiteral("Telephelyenként megadott"));
}

} // namespace

// The combos are filled and the columns hidden before the signals are connected, so building the
// form starts no search. The list stays empty until refresh() is called.
Tlabour_search_frm::Tlabour_search_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("labour_search_frm"));
    setWindowTitle(GetLangText(1010163, QStringLiteral("Labours")));
    e_code = new QLineEdit(this);
    e_code->setObjectName(QStringLiteral("e_code"));
    e_name = new QLineEdit(this);
    e_name->setObjectName(QStringLiteral("e_name"));
    chk_substr = new QCheckBox(GetLangText(1004521, QStringLiteral("Substring search")), this);
    chk_substr->setObjectName(QStringLiteral("chk_substr"));
    dbc_brand = new QComboBox(this);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    dbc_model = new QComboBox(this);
    dbc_model->setObjectName(QStringLiteral("dbc_model"));
    chk_factory = new QCheckBox(GetLangText(1012027, QStringLiteral("csak gyári munkaszámok")), this);
    chk_factory->setObjectName(QStringLiteral("chk_factory"));
    // Both boxes start hidden. SearchLabourCodeEx() shows this one for requests that ask for the
    // manufacturer's codes, and setFactoryMode() shows the part number box when there are part
    // numbers to filter by.
    chk_factory->hide();
    chk_parts = new QCheckBox(GetLangText(1012028, QStringLiteral("Szűrés cikkszámra")), this);
    chk_parts->setObjectName(QStringLiteral("chk_parts"));
    chk_parts->hide();
    btn_search = WsButton(this, "btn_search", 1000038, QStringLiteral("Search"));
    tv = new TChooserGrid(this);
    tv->setObjectName(QStringLiteral("tv"));
    // The first entry of each column is the field name, and SectionOf() and ColumnByFieldName()
    // look columns up by it later. LAB_ID, CAT_ID, ORIGN_ID and BRAND_ID have no column here but
    // are still read from the rows by name.
    tv->SetColumns({{QStringLiteral("CODE"), QStringLiteral("Kód"), 1000055},
                    {QStringLiteral("DESCRIPTION"), QStringLiteral("Megnevezés"), 1000053},
                    {QStringLiteral("HOURS"), QStringLiteral("Normaidő"), 1004008},
                    {QStringLiteral("FIX_PRICE"), QStringLiteral("Fix ár"), 1004006},
                    {QStringLiteral("CARTYPE"), QStringLiteral("Modell"), 1004037},
                    {QStringLiteral("MAIN_CATEGORY"), QStringLiteral("Fő kategória")},
                    {QStringLiteral("SUB_CATEGORY"), QStringLiteral("Al kategória")}});
    b_new = WsButton(this, "b_new", 1000139, QStringLiteral("Új"));
    b_mod = WsButton(this, "b_mod", 1000140, QStringLiteral("Módosít"));
    b_del = WsButton(this, "b_del", 1000141, QStringLiteral("Töröl"));
    b_log = WsButton(this, "b_log", 1005715, QStringLiteral("Napló"));
    b_quicksearch = WsButton(this, "b_quicksearch", 1011894, QStringLiteral("Gyors keresésbe"));
    b_ok = WsButton(this, "b_ok", 1000519, QStringLiteral("&Kiválaszt"));
    b_close = WsButton(this, "b_close", 1000142, QStringLiteral("Kilép"));

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(GetLangText(1004003, QStringLiteral("&Code")), this), 0, 0);
    filters->addWidget(e_code, 0, 1);
    filters->addWidget(new QLabel(GetLangText(1004004, QStringLiteral("Description")), this), 0, 2);
    filters->addWidget(e_name, 0, 3);
    filters->addWidget(chk_substr, 0, 4);
    filters->addWidget(btn_search, 0, 5);
    auto *brandLabel = new QLabel(GetLangText(2102554, QStringLiteral("Márka")), this);
    brandLabel->setObjectName(QStringLiteral("lbl_brand"));
    filters->addWidget(brandLabel, 1, 0);
    filters->addWidget(dbc_brand, 1, 1);
    auto *modelLabel = new QLabel(GetLangText(1004037, QStringLiteral("Model")), this);
    modelLabel->setObjectName(QStringLiteral("lbl_model"));
    filters->addWidget(modelLabel, 1, 2);
    filters->addWidget(dbc_model, 1, 3);
    filters->addWidget(chk_factory, 1, 4);
    filters->addWidget(chk_parts, 1, 5);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_new, b_mod, b_del, b_log, b_quicksearch})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(820, 520);

    {
        const QSignalBlocker block(dbc_brand);
        for (const QVariantMap &r : WsRows(QStringLiteral("select brand_id, brand from ncar_brand order by brand")))
            dbc_brand->addItem(r.value(QStringLiteral("BRAND")).toString(), r.value(QStringLiteral("BRAND_ID")));
        // If the make is not in the list, findData() gives -1 and no entry is current.
        // currentData() then converts to 0, which refresh() takes as no make filter.
        dbc_brand->setCurrentIndex(dbc_brand->findData(WsBrandId()));
    }
    WsFillCombo(dbc_model, WsCarTypes(WsBrandId()));
    // The make filter where the main window offers its make.
    dbc_brand->setVisible(WsMainWindowShowsBrand());
    brandLabel->setVisible(WsMainWindowShowsBrand());
    // Without makes in the system the model combo, its label and the model column go together.
    // refresh() looks at the combo's hidden state to decide whether the model counts as a
    // criterion.
    const bool models = WsSystemHasBrands();
    dbc_model->setVisible(models);
    modelLabel->setVisible(models);
    tv->setColumnHidden(tv->SectionOf(QStringLiteral("CARTYPE")), !models);
    tv->setColumnHidden(tv->SectionOf(QStringLiteral("MAIN_CATEGORY")), true);
    tv->setColumnHidden(tv->SectionOf(QStringLiteral("SUB_CATEGORY")), true);

    connect(btn_search, &QPushButton::clicked, this, [this] { refresh(); });
    for (QLineEdit *edit : {e_code, e_name})
        connect(edit, &QLineEdit::textEdited, this, [this] { criteriaChanged(); });
    connect(chk_substr, &QCheckBox::toggled, this, [this] { criteriaChanged(); });
    connect(dbc_model, &QComboBox::currentIndexChanged, this, [this] { criteriaChanged(); });
    // The models depend on the make, so the held model is read before the refill replaces the
    // entries and is selected again afterwards. The direct criteriaChanged() covers the case where
    // the model index ends up as it was and the combo reports no change.
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, [this] {
        const int model = dbc_model->currentData().toInt();
        WsFillCombo(dbc_model, WsCarTypes(dbc_brand->currentData().toInt()));
        WsSelect(dbc_model, model);
        criteriaChanged();
    });
    // setFactoryMode() ends with its own refresh(), so ticking the box from code lists the rows
    // too. SearchLabourCodeEx() relies on this.
    connect(chk_factory, &QCheckBox::toggled, this, [this](bool on) { setFactoryMode(on); });
    connect(chk_parts, &QCheckBox::toggled, this, [this] { refresh(); });
    connect(b_new, &QPushButton::clicked, this, [this] { EditRow(true, true); });
    connect(b_mod, &QPushButton::clicked, this, [this] { EditRow(false, true); });
    connect(b_del, &QPushButton::clicked, this, [this] { DeleteRows(); });
    connect(b_log, &QPushButton::clicked, this, [this] {
        if (currentLabour > 0)
            qiro::masterdata::ShowRegisterLog(QStringLiteral("LABOUR_CODES"), currentLabour,
                                              Current(QStringLiteral("DESCRIPTION")).toString());
    });
    connect(b_quicksearch, &QPushButton::clicked, this, [this] {
        if (currentLabour > 0)
            WriteQuickSearchEntry(0, 3, Current(QStringLiteral("DESCRIPTION")).toString(), 0, currentLabour,
                                  Current(QStringLiteral("BRAND_ID")).toInt());
    });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (RowCount() > 0)
            done(QDialog::Accepted);
    });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    // A double click chooses where choosing is offered. Where the Select button is hidden, it
    // opens the labour in the editor with editing off.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        if (!b_ok->isHidden())
            done(QDialog::Accepted);
        else
            EditRow(false, false);
    });
    FinishCreate();
}

// Defined here, where the dataset and data source types are complete, so that the objects held by
// the form can be destroyed.
Tlabour_search_frm::~Tlabour_search_frm() = default;

// Gives 0 before the first successful search, when there is no dataset yet. After
// criteriaChanged() the dataset object still exists but is closed, which is why RowChanged() also
// asks for Active().
int Tlabour_search_frm::RowCount() const
{
    return q_list ? q_list->RecordCount() : 0;
}

// Returns an invalid QVariant when no data row is current, as on a group line or in an empty list.
// Callers rely on that converting to 0 or to an empty text.
QVariant Tlabour_search_frm::Current(const QString &field) const
{
    const int row = tv->CurrentDataRow();
    return row < 0 ? QVariant() : tv->ValueAt(row, field);
}

// Closes the list as soon as a criterion changes, so that rows found with the old criteria cannot
// be chosen for the new ones. Search becomes the default button, so Enter starts it. currentLabour
// is kept, and the next refresh() tries to return to that labour.
void Tlabour_search_frm::criteriaChanged()
{
    if (q_list)
        q_list->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    RowChanged();
}

// Switches between the ordinary list and the manufacturer's list and searches again at once. In
// the manufacturer's list the make and model are locked, with the model set to the caller's.
// Leaving it sets the model back to 0, which means no model filter.
void Tlabour_search_frm::setFactoryMode(bool on)
{
    // The tick is cleared on leaving this mode because refresh() looks at the tick and not at
    // whether the box is visible. A hidden box left ticked would go on filtering by part number.
    chk_parts->setVisible(on && !partNumbers.isEmpty());
    if (!on)
        chk_parts->setChecked(false);
    // The edit buttons are hidden here and not disabled, since RowChanged() sets their enabled
    // state anew and would undo that. It does not touch their visibility.
    for (TZButton *b : {b_new, b_mod, b_del})
        b->setVisible(!on);
    dbc_model->setEnabled(!on);
    dbc_brand->setEnabled(!on);
    WsSelect(dbc_model, on ? callerModel : 0);
    tv->setColumnHidden(tv->SectionOf(QStringLiteral("CARTYPE")), on || !WsSystemHasBrands());
    // The manufacturer's codes group by main and then sub category (the user groups nothing
    // in a chooser: the window does).
    int level = 0;
    // The level rises only for columns that are found, so the group indexes have no gap:
    // MAIN_CATEGORY gets 0 and SUB_CATEGORY 1, but SUB_CATEGORY would get 0 if it were the only
    // one present. Keep the order of the names, as it is the nesting of the groups.
    for (const char *field : {"MAIN_CATEGORY", "SUB_CATEGORY"}) {
        TZcxGridDBColumn *column = tv->ColumnByFieldName(QLatin1String(field));
        if (!column)
            continue;
        if (on) {
            column->SetSortOrder(qiro::grid::SortOrder::Ascending);
            column->SetGroupIndex(level++);
        } else {
            tv->UngroupColumn(column);
        }
        tv->setColumnHidden(tv->SectionOf(QLatin1String(field)), true);
    }
    tv->OptionsView.SetGroupByBox(on);
    refresh();
}

// Sends the filled criteria to the server as one JSON object and puts the answer into the grid.
// Empty criteria are left out of the object. If the call fails, the message is shown and the
// method returns early, so the previous rows, the held labour and the buttons stay as they were.
void Tlabour_search_frm::refresh()
{
    QVariant doc;
    JsonNewObject(doc);
    // isHidden() is used and not isVisible() because a search may run before the window is shown,
    // when isVisible() is still false for every control. In the manufacturer's list the model
    // counts even if its combo is hidden. A model outranks the make: with model 12 and make 3 only
    // cartype_id 12 is sent, with model 0 brand_id 3 is sent. The make counts even while its combo
    // is hidden.
    const int model = !dbc_model->isHidden() || chk_factory->isChecked() ? dbc_model->currentData().toInt() : 0;
    if (model > 0)
        JsonPut(doc, QStringLiteral("cartype_id"), model);
    else if (dbc_brand->currentData().toInt() > 0)
        JsonPut(doc, QStringLiteral("brand_id"), dbc_brand->currentData().toInt());
    if (!e_code->text().isEmpty())
        JsonPut(doc, QStringLiteral("code"), e_code->text());
    // The substring mark goes along only with a name. With the name empty the tick has no effect,
    // and the code is sent without any such mark.
    if (!e_name->text().isEmpty()) {
        JsonPut(doc, QStringLiteral("name"), e_name->text());
        if (chk_substr->isChecked())
            JsonPut(doc, QStringLiteral("substr"), QStringLiteral("%"));
    }
    // This mode asks for codes that are not the workshop's own, and it is the only one that sends
    // the site.
    if (chk_factory->isChecked()) {
        JsonPut(doc, QStringLiteral("not_own"), QStringLiteral("y"));
        JsonPut(doc, QStringLiteral("site_id"), WsSiteId());
    }
    if (!partNumbers.isEmpty() && chk_parts->isChecked())
        JsonPut(doc, QStringLiteral("partCode_list"), partNumbers);
    JsonPut(doc, QStringLiteral("psite_string"), lsPerSiteText());
    try {
        const QVariant result = WsCall(QStringLiteral("service.get_labour_codes"), {doc});
        // The new dataset is loaded into a local pointer first, so an exception from the call or
        // from reading the answer leaves the old list in place. The grid is pointed at the new
        // source before the old objects are released. The source is replaced before the dataset,
        // so the old source is gone before the dataset it points to.
        auto list = std::make_unique<TZRpcClientDBDataset>();
        list->SetOwner(this);
        list->LoadJsonResult(result);
        auto source = std::make_unique<TDataSource>();
        source->SetDataSet(list.get());
        tv->SetDataSource(source.get());
        ds_list = std::move(source);
        q_list = std::move(list);
        // The manufacturer's groups open with their codes in sight.
        if (tv->IsGrouped())
            tv->FullExpand();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Returns to the labour held before the search, which also finds a code just added or changed
    // by EditRow(). If it is not among the rows, the ordinary list moves to its first data row.
    // The manufacturer's list is left without a choice made for the user.
    if (!(currentLabour > 0 && tv->LocateRow(QStringLiteral("LAB_ID"), currentLabour)) && !chk_factory->isChecked() &&
        RowCount() > 0)
        tv->LocateRow(QStringLiteral("LAB_ID"), tv->ValueAt(tv->DataRow(0), QStringLiteral("LAB_ID")));
    // Searching again with the same criteria would bring nothing new, so the button stays off
    // until criteriaChanged() enables it. Enter now chooses the row instead, provided that
    // choosing is offered.
    btn_search->setEnabled(false);
    if (!b_ok->isHidden())
        b_ok->setDefault(true);
    connect(tv->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { RowChanged(); },
            Qt::UniqueConnection);
    RowChanged();
}

// Brings the held labour and the buttons into line with the current row. It also has to run when
// there is no list at all, since that is what turns the buttons off.
void Tlabour_search_frm::RowChanged()
{
    const bool rows = RowCount() > 0 && q_list && q_list->Active();
    // The held labour changes only on a data row. A group line or a closed list leaves the last
    // one in place.
    if (rows && tv->CurrentDataRow() >= 0)
        currentLabour = Current(QStringLiteral("LAB_ID")).toInt();
    // On a group line of the manufacturer's list nothing is chosen.
    const bool onLabour = rows && (tv->CurrentDataRow() >= 0 || !tv->IsGrouped());
    b_ok->setEnabled(onLabour);
    b_quicksearch->setEnabled(onLabour);
    b_log->setEnabled(onLabour);
    // Codes with ORIGN_ID above 1 count as own. The editor stores its codes with 2, so they can be
    // changed and deleted here, while 1 or an empty value, read as 0, keeps both buttons off. The
    // caller must also have allowed editing.
    const bool own = rows && Current(QStringLiteral("ORIGN_ID")).toInt() > 1;
    b_mod->setEnabled(editing && own);
    b_del->setEnabled(editing && own);
    b_new->setEnabled(editing);
}

// Opens the editor on a new code or on the held labour. The right is asked for in both cases, and
// also when the labour is only to be viewed.
void Tlabour_search_frm::EditRow(bool isNew, bool editable)
{
    if (!WsRight(QStringLiteral("fcj_editor"), true))
        return;
    int id = isNew ? 0 : currentLabour;
    if (!isNew && id <= 0)
        return;
    if (!EditPricedLabourItem(id, editable))
        return;
    // For a new code, id now holds the number given when it was stored. It becomes the held labour
    // before the reload, so refresh() puts the cursor on the new row.
    currentLabour = id;
    refresh();
}

// Deletes the selected rows, or the held labour when no row is selected. The state of the button
// is tested here as well, so the rule for own codes set in RowChanged() also holds for a call that
// does not come from a click.
void Tlabour_search_frm::DeleteRows()
{
    if (!b_del->isEnabled() || !WsRight(QStringLiteral("fcj_editor"), true))
        return;
    QList<int> ids;
    for (int row : tv->SelectedDataRows())
        ids << tv->ValueAt(row, QStringLiteral("LAB_ID")).toInt();
    if (ids.isEmpty() && currentLabour > 0)
        ids << currentLabour;
    // One question before the codes go.
    if (ids.isEmpty() || !WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    try {
        // Each code is deleted by its own call. A result other than 0 means the code still has
        // entries below it: the message appears and the loop goes on with the next one. An
        // exception ends the loop, so the codes after it are not tried. In both cases the list is
        // read again, with no labour held.
        for (int id : ids) {
            const QVariantMap out =
                WsProc(QStringLiteral("delete_labour"), {{QStringLiteral("plabid"), id}}, {QStringLiteral("result")});
            if (out.value(QStringLiteral("result")).toInt() != 0)
                WsMessage(1004811, QStringLiteral("Nem törölhető, mert van almenűje."));
        }
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    currentLabour = 0;
    refresh();
}

// Runs one search for the request and returns true only when a labour was chosen. The request is
// both input and output: its result fields are written at the very end, so after false the caller
// finds them unchanged.
bool SearchLabourCodeEx(TLabourSearchRequest &request)
{
    auto form = std::make_unique<Tlabour_search_frm>(QApplication::activeWindow());
    // These fields must be set before the manufacturer box is ticked below, because the tick runs
    // setFactoryMode() and refresh() at once and they read callerModel, partNumbers and
    // currentLabour.
    form->editing = request.editing;
    form->callerModel = request.modelId;
    form->partNumbers = request.partNumbers;
    form->vin = request.vin;
    form->warranty = request.warranty;
    form->currentLabour = request.labourId;
    // setText() does not emit textEdited, so filling in the criteria here does not run
    // criteriaChanged().
    form->e_code->setText(request.code);
    form->e_name->setText(request.description);
    WsSelect(form->dbc_model, request.modelId);
    // The hidden state of this button serves as the mark for browsing without a choice. The double
    // click and refresh() both go by it.
    form->b_ok->setVisible(!request.noChoosing);
    // The button is enabled when the request brings no labour, code or description. The test for
    // searchFirst below reads this state, so it has to be set before it.
    form->btn_search->setEnabled(request.labourId <= 0 && request.code.isEmpty() && request.description.isEmpty());
    if (request.manufacturerOnly || request.byd) {
        form->chk_factory->show();
        // The part number box is ticked first, so that the search started by the manufacturer box
        // already carries the part numbers.
        form->chk_parts->setChecked(!request.partNumbers.isEmpty());
        form->chk_factory->setChecked(true); // lists at once
    } else if (request.labourId > 0 || !(request.searchFirst && form->btn_search->isEnabled())) {
        form->refresh();
    }
    // Needed where no search has run: it disables choosing and enables New if the caller allows
    // editing.
    form->RowChanged();
    const bool searched = form->q_list && form->q_list->Active();
    bool accepted = false;
    // The window is skipped when the answer is already clear: the caller named a labour and rows
    // came back, or exactly one row matches. A typed code that fits a single labour thus returns
    // without a dialog. If the search failed there is no dataset, searched is false and the window
    // opens.
    if (searched && ((request.labourId > 0 && form->RowCount() > 0) || form->RowCount() == 1) && !request.noChoosing) {
        // The one row is taken even where no row was made current (the manufacturer's list).
        if (form->tv->CurrentDataRow() < 0)
            form->tv->LocateRow(QStringLiteral("LAB_ID"), form->tv->ValueAt(0, QStringLiteral("LAB_ID")));
        accepted = true;
    } else {
        accepted = form->ShowModal() == QDialog::Accepted && form->RowCount() > 0;
    }
    // A group line of the manufacturer's list is no labour.
    if (!accepted || form->tv->CurrentDataRow() < 0)
        return false;
    // From here on the choice is certain, so the result fields are filled from the current row.
    // The category and the hours are pure output; the search does not use what the caller left in
    // them.
    request.labourId = form->Current(QStringLiteral("LAB_ID")).toInt();
    request.code = form->Current(QStringLiteral("CODE")).toString();
    request.description = form->Current(QStringLiteral("DESCRIPTION")).toString();
    request.categoryId = form->Current(QStringLiteral("CAT_ID")).toInt();
    request.hours = form->Current(QStringLiteral("HOURS")).toDouble();
    return true;
}

// Short form for callers that need only the code, the description and the id. The three references
// change only when a labour was chosen. Category, hours and the part number filter are available
// through SearchLabourCodeEx() alone.
bool SearchLabourCode(QString &code, QString &description, int modelId, bool editing, int &labourId, bool searchFirst,
                      bool noChoosing, bool manufacturerOnly)
{
    TLabourSearchRequest request;
    request.code = code;
    request.description = description;
    request.modelId = modelId;
    request.editing = editing;
    request.labourId = labourId;
    request.searchFirst = searchFirst;
    request.noChoosing = noChoosing;
    request.manufacturerOnly = manufacturerOnly;
    if (!SearchLabourCodeEx(request))
        return false;
    code = request.code;
    description = request.description;
    labourId = request.labourId;
    return true;
}

// --- The priced editor -------------------------------------------------------------

Tlabour_item_suzuki_frm::Tlabour_item_suzuki_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("labour_item_suzuki_frm"));
    setWindowTitle(GetLangText(1010165, QStringLiteral("Labour item")));
    e_code = new QLineEdit(this);
    e_code->setObjectName(QStringLiteral("e_code"));
    e_description = new QLineEdit(this);
    e_description->setObjectName(QStringLiteral("e_description"));
    dbc_category = new QComboBox(this);
    dbc_category->setObjectName(QStringLiteral("dbc_category"));
    WsFillCombo(dbc_category,
           WsRows(QStringLiteral("select cat_id id, paramsname('LABOUR_CATEGORY', :langid, cat_id) name from "
                                 "labour_category where deleted is null and cat_id > 0 order by 2"),
                  {{QStringLiteral("langid"), WsLangId()}}));
    ce_hours = new QDoubleSpinBox(this);
    ce_hours->setObjectName(QStringLiteral("ce_hours"));
    // The range is set but not the decimals, so Qt's default of two applies: 1.234 hours becomes
    // 1.23.
    ce_hours->setRange(0, 9999);
    dbc_skill = new QComboBox(this);
    dbc_skill->setObjectName(QStringLiteral("dbc_skill"));
    WsFillCombo(dbc_skill, WsRows(QStringLiteral("select skill_id id, paramsname('LABOUR_SKILL', :langid, skill_id) name "
                                            "from labour_skill where deleted is null order by 2"),
                             {{QStringLiteral("langid"), WsLangId()}}));
    dbc_model = new QComboBox(this);
    dbc_model->setObjectName(QStringLiteral("dbc_model"));
    WsFillCombo(dbc_model, WsCarTypes(WsBrandId()));
    cb_invbook = new QComboBox(this);
    cb_invbook->setObjectName(QStringLiteral("cb_invbook"));
    WsFillCombo(cb_invbook, WsRows(QStringLiteral("select book_id id, booking_code || ' ' || nvl(description, '') name from "
                                             "inv_booking_codes where deleted is null and system_code is null "
                                             "order by booking_code")));
    chk_hours_modifiable = new QCheckBox(GetLangText(1012025, QStringLiteral("Normaidő módosítható")), this);
    chk_hours_modifiable->setObjectName(QStringLiteral("chk_hours_modifiable"));
    chk_labour_price_site = new QCheckBox(GetLangText(1012029, QStringLiteral("Telephelyenkénti árak")), this);
    chk_labour_price_site->setObjectName(QStringLiteral("chk_labour_price_site"));
    pnl_fix_price = new QWidget(this);
    ce_fix_price = new QDoubleSpinBox(pnl_fix_price);
    ce_fix_price->setObjectName(QStringLiteral("ce_fix_price"));
    ce_fix_price->setRange(0, 999999999);
    ce_fix_price->setDecimals(2);
    auto *fixRow = new QHBoxLayout(pnl_fix_price);
    fixRow->setContentsMargins(0, 0, 0, 0);
    fixRow->addWidget(new QLabel(GetLangText(1004006, QStringLiteral("Fix ár")), pnl_fix_price));
    fixRow->addWidget(ce_fix_price, 1);
    pnl_site_prices = new QWidget(this);
    grid_prices = new QTableWidget(0, 2, pnl_site_prices);
    grid_prices->setObjectName(QStringLiteral("grid_prices"));
    grid_prices->setHorizontalHeaderLabels(
        {GetLangText(1000101, QStringLiteral("telephely")), GetLangText(1004006, QStringLiteral("Fix ár"))});
    grid_prices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_prices->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_prices->horizontalHeader()->setStretchLastSection(true);
    b_price_mod = WsButton(pnl_site_prices, "b_price_mod", 1000033, QStringLiteral("Modify"));
    b_price_log = WsButton(pnl_site_prices, "b_price_log", 1000352, QStringLiteral("&Napló"));
    b_price_save = WsButton(pnl_site_prices, "b_price_save", 1104508, QStringLiteral("Mentés"));
    // Stays off until PasteRows() adds a row, as only pasted rows are waiting to be saved.
    b_price_save->setEnabled(false);
    auto *priceButtons = new QHBoxLayout;
    priceButtons->addWidget(b_price_mod);
    priceButtons->addWidget(b_price_log);
    priceButtons->addWidget(b_price_save);
    priceButtons->addStretch(1);
    auto *pricesLayout = new QVBoxLayout(pnl_site_prices);
    pricesLayout->setContentsMargins(0, 0, 0, 0);
    pricesLayout->addLayout(priceButtons);
    pricesLayout->addWidget(grid_prices, 1);
    pnl_site_prices->hide();
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    b_ok->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(GetLangText(1004003, QStringLiteral("&Code")), e_code);
    form->addRow(GetLangText(1004004, QStringLiteral("Description")), e_description);
    form->addRow(GetLangText(1004017, QStringLiteral("Category")), dbc_category);
    form->addRow(GetLangText(1004008, QStringLiteral("Hours")), ce_hours);
    form->addRow(GetLangText(1004352, QStringLiteral("Skill")), dbc_skill);
    form->addRow(GetLangText(1004037, QStringLiteral("Model")), dbc_model);
    form->addRow(GetLangText(1003116, QStringLiteral("Item type")), cb_invbook);
    form->addRow(QString(), chk_hours_modifiable);
    form->addRow(QString(), chk_labour_price_site);
    // Only hides the field. The combo keeps the model that Load() selected and write() still sends
    // it.
    if (!WsSystemHasBrands()) {
        dbc_model->hide();
        form->labelForField(dbc_model)->hide();
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(pnl_fix_price);
    layout->addWidget(pnl_site_prices, 1);
    layout->addLayout(buttons);
    resize(520, 379);

    // clicked is used and not toggled, because setChecked() does not emit clicked. Load() and the
    // step back after a failed save can therefore set the tick without writing any prices.
    connect(chk_labour_price_site, &QCheckBox::clicked, this, [this] { SwitchSitePrices(true); });
    connect(b_price_mod, &QPushButton::clicked, this, [this] {
        const int row = grid_prices->currentRow();
        if (row < 0)
            return;
        // The grid keeps its real values under Qt::UserRole: the site id in column 0 and the price
        // as a number in column 1. The visible price is formatted text and is not read back.
        double price = grid_prices->item(row, 1)->data(Qt::UserRole).toDouble();
        if (!EditLabourFixPrice(price))
            return;
        try {
            WsProc(QStringLiteral("write_labour_price"),
                   {{QStringLiteral("plab_id"), labourId},
                    {QStringLiteral("pfix_price"), price},
                    {QStringLiteral("psite_id"), grid_prices->item(row, 0)->data(Qt::UserRole)}});
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
        LoadSitePrices();
    });
    connect(b_price_log, &QPushButton::clicked, this, [this] {
        const int row = grid_prices->currentRow();
        if (row >= 0)
            ShowLabourSitePriceHistory(labourId, grid_prices->item(row, 0)->data(Qt::UserRole).toInt(),
                                       grid_prices->item(row, 0)->text(), e_code->text(), e_description->text());
    });
    connect(b_price_save, &QPushButton::clicked, this, [this] { SaveSitePrices(); });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

// Fills the form from the stored code, or leaves the fields empty for an id of 0 or less. With
// editable off the OK button is hidden and the fields are disabled, so the form serves for
// viewing.
void Tlabour_item_suzuki_frm::Load(int id, bool editable)
{
    loading = true;
    labourId = id;
    if (id > 0) {
        // site_prices counts the prices of this labour that have no end date. One such price is
        // enough to tick the box for prices per site.
        const QVariantMap row = WsRow(
            QStringLiteral("select code, cat_id, hours, skill_id, book_id, cartype_id, labourname(:langid, lab_id) name, "
                           "fix_price, hours_modify, (select count(*) from labour_prices p where p.lab_id = l.lab_id "
                           "and p.valid_to is null) site_prices from labour_codes l where lab_id = :id"),
            {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("id"), id}});
        e_code->setText(row.value(QStringLiteral("CODE")).toString());
        e_description->setText(row.value(QStringLiteral("NAME")).toString());
        WsSelect(dbc_category, row.value(QStringLiteral("CAT_ID")));
        ce_hours->setValue(row.value(QStringLiteral("HOURS")).toDouble());
        WsSelect(dbc_skill, row.value(QStringLiteral("SKILL_ID")));
        WsSelect(dbc_model, row.value(QStringLiteral("CARTYPE_ID")));
        WsSelect(cb_invbook, row.value(QStringLiteral("BOOK_ID")));
        ce_fix_price->setValue(row.value(QStringLiteral("FIX_PRICE")).toDouble());
        // The flag counts as set when it holds any text. write() stores y for it or null.
        chk_hours_modifiable->setChecked(!row.value(QStringLiteral("HOURS_MODIFY")).toString().isEmpty());
        chk_labour_price_site->setChecked(row.value(QStringLiteral("SITE_PRICES")).toInt() > 0);
    }
    // Called with false, this only shows the right panel and loads the site prices. The user has
    // not switched anything, so nothing is written.
    SwitchSitePrices(false);
    b_ok->setVisible(editable);
    for (QWidget *w : std::initializer_list<QWidget *>{e_code, e_description, dbc_category, ce_hours, dbc_skill,
                                                       dbc_model, cb_invbook, chk_hours_modifiable,
                                                       chk_labour_price_site, ce_fix_price})
        w->setEnabled(editable);
    loading = false;
    e_code->setFocus();
}

// Shows the panel that fits the tick and, when the user made the change, carries it over to the
// stored prices. The two directions differ: switching on writes at once, because the grid needs
// stored site prices to show, while switching off only notes the price for Save().
void Tlabour_item_suzuki_frm::SwitchSitePrices(bool byUser)
{
    const bool on = chk_labour_price_site->isChecked();
    if (byUser && !loading) {
        if (labourId <= 0) {
            // A new code is saved first to have an id; without a code nothing is saved.
            if (e_code->text().trimmed().isEmpty()) {
                WsMessage(1000273, QStringLiteral("Code required !"));
                chk_labour_price_site->setChecked(!on);
                return;
            }
            // The box is already ticked here, so write() sends no fixed price with the code. The
            // price follows separately in the write_labour_price call below. If the code cannot be
            // stored, the tick is taken back and the form stays as it was.
            if (!write(true)) {
                chk_labour_price_site->setChecked(!on);
                return;
            }
        }
        if (on) {
            // Switching on again cancels an earlier switch-off that has not been saved; otherwise
            // Save() would still write the single price.
            pendingFixPrice = false;
            try {
                WsProc(QStringLiteral("write_labour_price"), {{QStringLiteral("plab_id"), labourId},
                                                             {QStringLiteral("pfix_price"), ce_fix_price->value()},
                                                             {QStringLiteral("psite_id"), -1}});
            } catch (const std::exception &e) {
                WsShowError(this, e);
            }
        } else {
            // Nothing is sent yet. Save() writes the noted price after the code itself, so Cancel
            // leaves the stored site prices untouched.
            pendingFixPrice = true;
            pendingPrice = ce_fix_price->value();
        }
    }
    pnl_fix_price->setVisible(!on);
    pnl_site_prices->setVisible(on);
    resize(width(), on ? 725 : 379);
    if (on)
        LoadSitePrices();
}

// Rebuilds the grid from the server, so pasted rows that are not saved yet go as well. Without a
// stored code there are no prices to ask for and the grid stays empty.
void Tlabour_item_suzuki_frm::LoadSitePrices()
{
    grid_prices->setRowCount(0);
    if (labourId <= 0)
        return;
    TZRpcClientDBDataset prices;
    prices.LoadJsonResult(WsCall(QStringLiteral("service.get_labour_site_prices"), {labourId, 0, QString()}));
    for (int i = 0; i < prices.RecordCount(); ++i) {
        const int at = grid_prices->rowCount();
        grid_prices->insertRow(at);
        auto *site = new QTableWidgetItem(prices.ValueAt(i, prices.FieldByName(QStringLiteral("short_name"))).toString());
        site->setData(Qt::UserRole, prices.ValueAt(i, prices.FieldByName(QStringLiteral("site_id"))));
        const double price = prices.ValueAt(i, prices.FieldByName(QStringLiteral("fix_price"))).toDouble();
        auto *value = new QTableWidgetItem(qiro::AmountText(price, 2));
        value->setData(Qt::UserRole, price);
        grid_prices->setItem(at, 0, site);
        grid_prices->setItem(at, 1, value);
    }
    b_price_mod->setEnabled(grid_prices->rowCount() > 0);
    b_price_log->setEnabled(grid_prices->rowCount() > 0);
}

// Takes lines with the site's short name, a tab and the price, as copied from a spreadsheet.
// Trimming removes the carriage return of Windows line ends, lines without a second cell are
// skipped and further cells are ignored. Rows are added to the grid only; SaveSitePrices() stores
// them.
void Tlabour_item_suzuki_frm::PasteRows(const QString &text)
{
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.trimmed().split(u'\t');
        if (cells.size() < 2)
            continue;
        const int at = grid_prices->rowCount();
        grid_prices->insertRow(at);
        auto *site = new QTableWidgetItem(cells.at(0).trimmed());
        // Site id 0 marks a row as unsaved, and SaveSitePrices() picks its rows by this value.
        site->setData(Qt::UserRole, 0); // not saved yet
        const double price = QString(cells.at(1)).replace(u',', u'.').remove(u' ').toDouble();
        auto *value = new QTableWidgetItem(qiro::AmountText(price, 2));
        value->setData(Qt::UserRole, price);
        // Unsaved rows stand out in the shared style of unsaved rows (a light yellow where the
        // user's style sheets do not set it).
        QColor text = grid_prices->palette().color(QPalette::Text), brush(255, 255, 160);
        ApplyGridRowStyle(text, brush, 91, false, false);
        for (QTableWidgetItem *item : {site, value}) {
            item->setBackground(brush);
            item->setForeground(text);
        }
        grid_prices->setItem(at, 0, site);
        grid_prices->setItem(at, 1, value);
        b_price_save->setEnabled(true);
    }
}

// Sends the pasted rows in one call. They carry the site's short name, since a pasted row knows no
// site id. After success the grid is read again and the rows come back with their real ids; after
// an error the pasted rows stay in the grid.
void Tlabour_item_suzuki_frm::SaveSitePrices()
{
    QVariantList rows;
    for (int r = 0; r < grid_prices->rowCount(); ++r) {
        if (grid_prices->item(r, 0)->data(Qt::UserRole).toInt() != 0)
            continue;
        QVariant row;
        JsonNewObject(row);
        JsonPut(row, QStringLiteral("short_name"), grid_prices->item(r, 0)->text());
        JsonPut(row, QStringLiteral("fix_price"), grid_prices->item(r, 1)->data(Qt::UserRole).toDouble());
        rows << row;
    }
    QVariant array;
    JsonNewArrayOf(rows, array);
    // Repainting is off while the grid is emptied and filled again. It is turned on after the
    // catch block, so an error cannot leave the grid frozen.
    grid_prices->setUpdatesEnabled(false);
    try {
        WsCall(QStringLiteral("service.write_labour_site_prices"), {labourId, array});
        LoadSitePrices();
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    grid_prices->setUpdatesEnabled(true);
    b_price_save->setEnabled(false);
}

// Pastes site prices while their panel is shown. A text field that has the focus handles the paste
// itself, so the key reaches the form from controls that do not use it, such as the grid.
void Tlabour_item_suzuki_frm::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste) && !pnl_site_prices->isHidden()) {
        PasteRows(QGuiApplication::clipboard()->text());
        return;
    }
    TZForm::keyPressEvent(e);
}

// Gives the id of the group a code belongs to, creating the group if needed. The group is the
// entry in labour_codes whose code is the first character: KL120 belongs under K. Groups have
// level 0 and the labours written below them level 1.
int Tlabour_item_suzuki_frm::groupNode()
{
    const QString first = e_code->text().trimmed().left(1);
    const auto find = [&first] {
        return WsRow(QStringLiteral("select lab_id from labour_codes where code = :pcode"),
                     {{QStringLiteral("pcode"), first}})
            .value(QStringLiteral("LAB_ID"))
            .toInt();
    };
    int id = find();
    if (id <= 0) {
        WsProc(QStringLiteral("INSERT_LABOUR"),
               {{QStringLiteral("pLABOUR_LEVEL"), 0},
                {QStringLiteral("pORIGN_ID"), 2},
                {QStringLiteral("plang"), WsLangId()},
                {QStringLiteral("pCODE"), first},
                {QStringLiteral("pdescription"), first},
                {QStringLiteral("pcommit"), QStringLiteral("y")}},
               {QStringLiteral("pLAB_ID")});
        // The id is looked up again with the same query as before, so a group just created and one
        // that already existed are found in the same way.
        id = find();
    }
    return id;
}

// Inserts the code when labourId is not set and updates it otherwise. The group comes first
// because its id goes into pREF_ID. With commit false the commit flag is sent as null, for Save()
// has another call to make afterwards. An error is shown here, and the caller gets only false.
bool Tlabour_item_suzuki_frm::write(bool commit)
{
    try {
        const int group = groupNode();
        // An entry without a positive id, or no entry at all, is sent as null, so no reference to
        // a record with id 0 is stored.
        const auto idOrNull = [](const QComboBox *c) {
            return c->currentData().toInt() > 0 ? c->currentData() : QVariant();
        };
        // For an update pLAB_ID goes in as a parameter; for an insert it is left out here and
        // asked for as output. pfix_price is null while prices are kept per site, so the single
        // price is not sent alongside them.
        TWsParams params;
        if (labourId > 0)
            params.append({QStringLiteral("pLAB_ID"), labourId});
        params += TWsParams{
            {QStringLiteral("pREF_ID"), group},
            {QStringLiteral("pLABOUR_LEVEL"), 1},
            {QStringLiteral("pORIGN_ID"), 2},
            {QStringLiteral("plang"), WsLangId()},
            {QStringLiteral("pCODE"), e_code->text().trimmed()},
            {QStringLiteral("pdescription"), e_description->text().trimmed()},
            {QStringLiteral("pQUALIFIER"), QVariant()},
            {QStringLiteral("pWITYPE_ID"), 2},
            {QStringLiteral("pLAST_LEVEL"), QStringLiteral("y")},
            {QStringLiteral("pCAT_ID"), idOrNull(dbc_category)},
            {QStringLiteral("pSKILL_ID"), idOrNull(dbc_skill)},
            {QStringLiteral("pCARTYPE_ID"), idOrNull(dbc_model)},
            {QStringLiteral("pDERIVATIVE_3AN"), QVariant()},
            {QStringLiteral("pDERIVATIVE_2AN"), QVariant()},
            {QStringLiteral("pHOURS"), ce_hours->value()},
            {QStringLiteral("pfrom_import"), 1},
            {QStringLiteral("pself_cost"), QVariant()},
            {QStringLiteral("phour_price"), QVariant()},
            {QStringLiteral("pfix_price"), chk_labour_price_site->isChecked() ? QVariant() : QVariant(ce_fix_price->value())},
            {QStringLiteral("phours_modify"), chk_hours_modifiable->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
            {QStringLiteral("pBOOK_ID"), idOrNull(cb_invbook)},
            {QStringLiteral("pcommit"), commit ? QVariant(QStringLiteral("y")) : QVariant()},
        };
        const QVariantMap out = WsProc(labourId > 0 ? QStringLiteral("UPDATE_LABOUR") : QStringLiteral("INSERT_LABOUR"),
                                       params, labourId > 0 ? QStringList() : QStringList{QStringLiteral("pLAB_ID")});
        // Keeping the new id turns the next write() into an update. Without it, ticking the site
        // prices and then pressing OK would insert the code twice.
        if (labourId <= 0)
            labourId = out.value(QStringLiteral("pLAB_ID")).toInt();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    return true;
}

// Checks the fields, then stores the code and any price noted by SwitchSitePrices(). The first
// failed check shows its message, moves the focus to the field and stops there. After false the
// dialog stays open.
bool Tlabour_item_suzuki_frm::Save()
{
    const auto refuse = [](int id, const QString &text, QWidget *focus) {
        WsMessage(id, text);
        focus->setFocus();
        return false;
    };
    if (e_code->text().trimmed().isEmpty())
        return refuse(1000273, QStringLiteral("Code required !"), e_code);
    if (e_description->text().trimmed().isEmpty())
        return refuse(1000275, QStringLiteral("Description required !"), e_description);
    if (dbc_category->currentData().toInt() <= 0)
        return refuse(1000863, QStringLiteral("Kategória kötelezö!"), dbc_category);
    // The code's own row is left out of the search, otherwise saving an existing labour without
    // changing its code would be refused as a duplicate.
    if (!WsRow(QStringLiteral("select lab_id from labour_codes where code = :pcode and lab_id <> :pid"),
               {{QStringLiteral("pcode"), e_code->text().trimmed()}, {QStringLiteral("pid"), labourId}})
             .isEmpty())
        return refuse(1002037, QStringLiteral("Code already exists !"), e_code);
    // When a noted price is still to be written, the code goes without the commit flag, since the
    // price call below belongs to the same save.
    if (!write(!pendingFixPrice))
        return false;
    if (pendingFixPrice) {
        try {
            WsProc(QStringLiteral("write_labour_price"), {{QStringLiteral("plab_id"), labourId},
                                                         {QStringLiteral("pfix_price"), pendingPrice},
                                                         {QStringLiteral("psite_id"), 0}});
        } catch (const std::exception &e) {
            WsShowError(this, e);
            return false;
        }
        // Cleared only after the price is written. After an error the note remains, and the next
        // OK tries the price again.
        pendingFixPrice = false;
    }
    return true;
}

// Returns true only for OK, but labourId can change on Cancel too: ticking the site prices stores
// a new code at once. If the caller passed 0 and the code was stored as 845, labourId is 845 even
// though the result is false.
bool EditPricedLabourItem(int &labourId, bool editable)
{
    auto form = std::make_unique<Tlabour_item_suzuki_frm>(QApplication::activeWindow());
    form->Load(labourId, editable);
    const bool saved = form->ShowModal() == QDialog::Accepted;
    if (saved || form->labourId != labourId)
        labourId = form->labourId;
    return saved;
}

// Asks for one price in a small dialog. The reference changes only on OK. The field limits the
// value to between 0 and 999999999, with two decimals.
bool EditLabourFixPrice(double &price)
{
    TZForm dialog(QApplication::activeWindow());
    dialog.SetName(QStringLiteral("labour_price_edit_frm"));
    dialog.setWindowTitle(QStringLiteral("labour_price_edit_frm"));
    auto *box = new QDoubleSpinBox(&dialog);
    box->setObjectName(QStringLiteral("ce_fix_price"));
    box->setRange(0, 999999999);
    box->setDecimals(2);
    box->setValue(price);
    TZButton *ok = WsButton(&dialog, "b_ok", 1000035, QStringLiteral("Ok"));
    TZButton *cancel = WsButton(&dialog, "b_cancel", 1000036, QStringLiteral("Cancel"));
    ok->setDefault(true);
    auto *layout = new QFormLayout(&dialog);
    layout->addRow(GetLangText(1004006, QStringLiteral("Fix ár")), box);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addRow(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog, ok] {
        ok->setFocus(); // a value being typed is committed first
        dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.reject(); });
    dialog.FinishCreate();
    box->setFocus();
    if (dialog.ShowModal() != QDialog::Accepted)
        return false;
    // Takes over text that is still being typed, so that value() matches what the field shows.
    box->interpretText();
    price = box->value();
    return true;
}

// Shows the price history of one labour at one site, for reading only. It uses the same service as
// LoadSitePrices(), but with a real site id and y where that method sends 0 and an empty text.
void ShowLabourSitePriceHistory(int labourId, int siteId, const QString &siteName, const QString &code,
                                const QString &description)
{
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(WsCall(QStringLiteral("service.get_labour_site_prices"), {labourId, siteId, QStringLiteral("y")}));
    TZForm dialog(QApplication::activeWindow());
    dialog.SetName(QStringLiteral("labour_price_history_frm"));
    dialog.setWindowTitle(QStringLiteral("Munkanorma telephelyi árak"));
    auto *form = new QFormLayout;
    for (const auto &[id, label, value] : {std::tuple{1004003, QStringLiteral("&Code"), code},
                                           std::tuple{1004004, QStringLiteral("Description"), description},
                                           std::tuple{1000101, QStringLiteral("telephely"), siteName}}) {
        auto *edit = new QLineEdit(value, &dialog);
        edit->setReadOnly(true);
        form->addRow(GetLangText(id, label), edit);
    }
    // One entry per grid column: the field in the answer, the text number and the caption to go
    // with it. The number 8 in the grid's size and in the loop below must match the number of
    // entries.
    static const struct
    {
        const char *field;
        int id;
        const char *caption;
    } columns[] = {{"record_create_date", 1000347, "Dátum"}, {"hour_price", 2060065, "Óradíj"},
                   {"self_cost", 0, "Saját költség"}, {"fix_price", 2001073, "Fix ár"},
                   {"valid_to", 1002176, "Érvényesség vége"}, {"login_name", 1000348, "Ügyintéző"},
                   {"computer_name", 0, "Számítógép név"},   {"ip_address", 0, "IP-cím"}};
    auto *grid = new QTableWidget(rows.RecordCount(), 8, &dialog);
    grid->setObjectName(QStringLiteral("grid_history"));
    QStringList captions;
    for (int c = 0; c < 8; ++c) {
        captions << GetLangText(columns[c].id, QString::fromUtf8(columns[c].caption));
        // If the answer lacks a field, its column stays in place with empty cells.
        TField *field = rows.FieldByName(QLatin1String(columns[c].field));
        for (int r = 0; r < rows.RecordCount(); ++r)
            grid->setItem(r, c, new TSessionSortedTableItem(field ? rows.ValueAt(r, field).toString() : QString()));
    }
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorts once by the first column, the creation date, in Qt's default ascending order. It comes
    // after the filling, as rows set later would not be sorted in.
    grid->sortItems(0);
    TZButton *close = WsButton(&dialog, "b_close", 1000142, QStringLiteral("Kilép"));
    QObject::connect(close, &QPushButton::clicked, &dialog, [&dialog] { dialog.accept(); });
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(grid, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog.resize(760, 420);
    dialog.FinishCreate();
    dialog.ShowModal();
}
