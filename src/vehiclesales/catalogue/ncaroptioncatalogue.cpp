// The option catalogue page of the catalogue window: series and extras, colours, upholstery
// and packages created, changed, deleted and restored, printed, and a package's contents
// extended and reduced. Every change is written at once, apart from any type's working copy.

#include "vehiclesales/catalogue/ncaroptions.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "framework/columndefs.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"
#include "vehiclesales/catalogue/ncarextrainsupd.h"
#include "vehiclesales/catalogue/ncarfieldgrid.h"
#include "vehiclesales/common/columndefviews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::vhc;

namespace {

QString ocText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Reads as off when there is no data module.
bool ocFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

using K = TNcarTypeColumnKind;
// OPTIONS_TYPE_NAME and DELETED_IND are no table columns: the query in LoadOptions() computes them
// under these names, so a rename has to be made in both places. The caption of OPTIONS_CODE2 is
// replaced each time the filter changes.
constexpr TNcarTypeColumnRow kOcRows[] = {
    {"OPTIONS_CODE", 1000150, "Kód", 70, true, false, K::Column, "", nullptr},
    {"OPTIONS_CODE2", 1010223, "Másod kód", 80, true, false, K::Column, "", nullptr},
    {"OPTIONS_NAME", 1000053, "Megnevezés", 260, true, false, K::Column, "", nullptr},
    {"OPTIONS_TYPE_NAME", 1010226, "Típus", 70, true, false, K::Column, "", nullptr},
    {"DELETED_IND", 1000267, "Törölt", 50, true, false, K::Column, "", nullptr, "TcxCheckBoxProperties"},
};
// These fields come from the package query in OptionMoved(), which must keep selecting them.
constexpr TNcarTypeColumnRow kOcPackageRows[] = {
    {"OPTIONS_CODE", 1000150, "Kód", 70, true, false, K::Column, "", nullptr},
    {"OPTIONS_NAME", 1010228, "Csomag tartalom megnevezés", 240, true, false, K::Column, "", nullptr},
};

// Gives one caption per definition in the same order, as the two lists are passed side by side to
// RebuildColumnDefViews().
QStringList ocCaptions(const std::vector<TZColumnDef> &defs)
{
    QStringList out;
    for (const TZColumnDef &d : defs)
        out << BuildColumnDefCaption(d);
    return out;
}

} // namespace

// Creates the widgets and the tables but loads nothing. The filter box stays empty and the tables
// closed until PrepareOptionsPage() runs, which takes the closed mdOptions as its sign to fill the
// page.
void TfrmNcarOptions::buildOptionsPage()
{
    tsOptions = new QWidget(pcMain);
    tsOptions->setObjectName(QStringLiteral("tsOptions"));
    auto *page = new QVBoxLayout(tsOptions);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(ocText(1010224, "Szűrés"), tsOptions));
    cbCatalogueFilter = new QComboBox(tsOptions);
    cbCatalogueFilter->setObjectName(QStringLiteral("cbCatalogueFilter"));
    top->addWidget(cbCatalogueFilter);
    cbShowDeleted = new QCheckBox(ocText(1010227, "Töröltek megjelenítése"), tsOptions);
    cbShowDeleted->setObjectName(QStringLiteral("cbShowDeleted"));
    top->addWidget(cbShowDeleted);
    top->addStretch();
    btnOptionNew = NcarButton(tsOptions, top, "btnOptionNew", 2205703, "&Felvitel");
    btnOptionModify = NcarButton(tsOptions, top, "btnOptionModify", 1000687, "&Módosítás");
    btnOptionDelete = NcarButton(tsOptions, top, "btnOptionDelete", 1008352, "&Törlés");
    btnOptionPrint = NcarButton(tsOptions, top, "btnOptionPrint", 1010063, "&Nyomtatás");
    page->addLayout(top);
    auto *grids = new QHBoxLayout;
    // Creates a table, its data source and its view, and stores them in the members passed by
    // reference. The table and the source get no Qt parent, so clearOptionsPage() has to delete
    // them; the view belongs to tsOptions.
    const auto grid = [this](TZcxGridDBTableView *&view, TZMemTable *&data, TDataSource *&source, const char *name,
                             const std::vector<TZColumnDef> &defs) {
        data = new TZMemTable;
        data->Name = QStringLiteral("md") + QLatin1String(name);
        source = new TDataSource;
        source->SetDataSet(data);
        view = new TZcxGridDBTableView(tsOptions);
        view->setObjectName(QStringLiteral("tv") + QLatin1String(name));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->SetDataSource(source);
        view->installEventFilter(this);
        RebuildColumnDefViews(defs, ocCaptions(defs), view, nullptr, nullptr, source);
    };
    // The definitions are static, so they are built at the first call and shared by later windows.
    // Their captions are made anew in each grid() call.
    static const std::vector<TZColumnDef> optionDefs = NcarTypeColumnDefs(kOcRows, std::size(kOcRows));
    static const std::vector<TZColumnDef> packageDefs = NcarTypeColumnDefs(kOcPackageRows, std::size(kOcPackageRows));
    grid(tvOptions, mdOptions, dsOptions, "Options", optionDefs);
    grid(tvPackage, mdPackage, dsPackage, "Package", packageDefs);
    NcarShowNoteAsHint(tvOptions, mdOptions);
    grids->addWidget(tvOptions, 3);
    auto *package = new QVBoxLayout;
    package->addWidget(tvPackage, 1);
    auto *packageButtons = new QHBoxLayout;
    btnPackageAdd = NcarButton(tsOptions, packageButtons, "btnPackageAdd", 1010229, "Csomag bővítés");
    btnPackageRemove = NcarButton(tsOptions, packageButtons, "btnPackageRemove", 1010230, "Csomag törlés");
    package->addLayout(packageButtons);
    grids->addLayout(package, 2);
    page->addLayout(grids, 1);
    connect(cbCatalogueFilter, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The second code of colours is their colour code where the system keeps one.
        if (TZcxGridDBColumn *code2 = tvOptions->ColumnByFieldName(QStringLiteral("OPTIONS_CODE2")))
            code2->SetCaption(index == 1 && ocFlag("use_colorcode") ? ocText(1008754, "Rendelési színkód")
                                                                    : ocText(1010270, "Másodlagos kód"));
        // While PrepareOptionsPage() fills the filter box, this handler still sets the caption but
        // does not load. Without the test, each step of the filling would run the query again.
        if (!Loading)
            LoadOptions();
    });
    connect(cbShowDeleted, &QCheckBox::toggled, this, [this] {
        if (!Loading)
            LoadOptions();
    });
    connect(tvOptions, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!Loading)
            OptionMoved();
    });
    connect(btnOptionNew, &QPushButton::clicked, this, [this] { NewOption(); });
    connect(btnOptionModify, &QPushButton::clicked, this, [this] { ModifyOption(); });
    connect(btnOptionDelete, &QPushButton::clicked, this, [this] { DeleteOrRestoreOption(); });
    connect(btnOptionPrint, &QPushButton::clicked, this, [this] {
        // The printed title follows the filter's position: 1, 2 and 3 have their own titles, and 0
        // or no selection falls to the last one. The subtitle says whether deleted options are
        // included.
        const int filter = cbCatalogueFilter->currentIndex();
        const QString title = filter == 1   ? ocText(1008336, "Színek")
                              : filter == 2 ? ocText(1008337, "Kárpitok")
                              : filter == 3 ? ocText(1008338, "Felszerelések, színek, kárpitok")
                                            : ocText(1008339, "Felszerelések");
        ShowGridExportPrint(this, tvOptions, title,
                            cbShowDeleted->isChecked() ? ocText(1008340, "Töröltek is")
                                                       : ocText(1008341, "Nem töröltek"),
                            true, true);
    });
    connect(btnPackageAdd, &QPushButton::clicked, this, [this] { AddToPackage(); });
    connect(btnPackageRemove, &QPushButton::clicked, this, [this] { RemoveFromPackage(); });
    // Hidden until OptionMoved() finds a package under the focus.
    btnPackageAdd->setVisible(false);
    btnPackageRemove->setVisible(false);
}

// Undoes the allocations of buildOptionsPage() from the outside in: first the views let go of
// their sources, then each source is deleted before the table it points to. Another order would
// leave a view or a source with a dangling pointer for a time.
void TfrmNcarOptions::clearOptionsPage()
{
    tvOptions->SetDataSource(nullptr);
    tvPackage->SetDataSource(nullptr);
    delete dsOptions;
    delete mdOptions;
    delete dsPackage;
    delete mdPackage;
}

// Fills the page at its first use. Once mdOptions is active a further call returns at once, so the
// filter, the focus and the button states stay as they are.
void TfrmNcarOptions::PrepareOptionsPage()
{
    if (mdOptions->Active())
        return;
    Loading = true;
    // Resets Loading at the end of the function, so the signals raised by the filling and by the
    // first load stay ignored all the way through.
    const auto done = qScopeGuard([this] { Loading = false; });
    // The text carries the items separated by a backslash and the letter n, not by real line
    // breaks. The replacement turns them into line breaks before the split, so the fallback gives
    // four items at index 0 to 3, the positions LoadOptions() switches on.
    if (cbCatalogueFilter->count() == 0)
        cbCatalogueFilter->addItems(ocText(ocFlag("color_trim_combination") ? 1008784 : 1008057,
                                           "Szériák- extrák\\nSzín\\nKárpit\\nMinden")
                                        .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                                        .split(u'\n'));
    // Coming from an edited type, the page shows what its available list shows, at the same option.
    QVariant available;
    if (mdAvailable->Active()) {
        // An option filter without a selection (-1) opens the page at item 0.
        cbCatalogueFilter->setCurrentIndex(std::max(0, cbOptionFilter->currentIndex()));
        available = GridFocusedFieldValue(tvAvailable, mdAvailable, QStringLiteral("OPTIONS_ID"));
    } else if (cbCatalogueFilter->currentIndex() < 0) {
        cbCatalogueFilter->setCurrentIndex(0);
    }
    LoadOptions();
    // Loading is still set, so the focus handler does nothing here. OptionMoved() has to be called
    // by hand, or the buttons and the package contents would belong to the row focused before.
    if (available.isValid() && mdOptions->Locate(QStringLiteral("OPTIONS_ID"), available, {}))
        OptionMoved();
    const bool editable = EditMode;
    for (QPushButton *b : {btnOptionNew, btnOptionModify, btnOptionDelete, btnPackageAdd, btnPackageRemove})
        b->setEnabled(editable);
}

// Reruns the catalogue query for the current filter and returns to the option that was focused.
// The id is read before the reload, as the table's rows are replaced. OptionMoved() at the end
// brings the buttons and the package grid in line, also when the list came back empty or the old
// option is no longer in it.
void TfrmNcarOptions::LoadOptions()
{
    const QVariant kept =
        mdOptions->Active() ? GridFocusedFieldValue(tvOptions, mdOptions, QStringLiteral("OPTIONS_ID")) : QVariant();
    QString kind;
    switch (cbCatalogueFilter->currentIndex()) {
    case 0:
        // nvl() keeps the options without a type: in SQL, null not in ('C', 'K') is not true, and
        // those rows would drop out of the list.
        kind = QStringLiteral(" and nvl(options_type, ' ') not in ('C', 'K')");
        break;
    case 1:
        kind = QStringLiteral(" and options_type = 'C'");
        break;
    case 2:
        // With color_trim_combination set, this position adds no condition on the type and lists
        // the same rows as position 3.
        if (!ocFlag("color_trim_combination"))
            kind = QStringLiteral(" and options_type = 'K'");
        break;
    case 3:
        break;
    default:
        // Any other position, such as -1 for no selection, gets a condition no row meets, so the
        // query still runs but the list is empty.
        kind = QStringLiteral(" and 1 = 0");
    }
    // A null in DELETED marks a live option. Adding this to kind works because the base query
    // already has a where clause for the "and" parts to follow.
    if (!cbShowDeleted->isChecked())
        kind += QStringLiteral(" and deleted is null");
    // The type names are bound as parameters, so translated texts need no quoting in the SQL. The
    // decode names C, K and P, and whatever is left, S, E or null, gets the pTYPE_OPTIONS text.
    // DELETED_IND becomes 'N' for null and 'Y' for anything else.
    LoadSearchResult(
        *m_equipmentQuery,
        QStringLiteral("select options_id, options_type, options_name, options_note, options_code, options_code2, "
                       "eoc_code, doe_code, vista_name, kotelezo_extra_id, deleted, decode(deleted, null, 'N', 'Y') "
                       "deleted_ind, decode(options_type, 'C', :pTYPE_COLOR, 'K', :pTYPE_CARPET, 'P', :pTYPE_PACKAGE, "
                       ":pTYPE_OPTIONS) options_type_name from ncar_options where options_id is not null") +
            kind + QStringLiteral(" order by options_name"),
        {{QStringLiteral("pTYPE_COLOR"), ocText(1010249, "Szín")},
         {QStringLiteral("pTYPE_CARPET"), ocText(1010219, "Kárpit")},
         {QStringLiteral("pTYPE_PACKAGE"), ocText(1008333, "Csomag")},
         {QStringLiteral("pTYPE_OPTIONS"), ocText(1008299, "Felsz.")}},
        mdOptions, tvOptions, dsOptions);
    if (kept.isValid())
        mdOptions->Locate(QStringLiteral("OPTIONS_ID"), kept, {});
    OptionMoved();
}

// Brings everything that depends on the focused option up to date: the caption and state of the
// delete button, the package buttons and the package contents. It is also called directly after a
// load or a package change, when no focus signal can be relied on.
void TfrmNcarOptions::OptionMoved()
{
    const bool any = mdOptions->Active() && !mdOptions->IsEmpty();
    const auto value = [this](const char *field) {
        return GridFocusedFieldValue(tvOptions, mdOptions, QLatin1String(field));
    };
    // The same button deletes and restores, so its caption shows which of the two
    // DeleteOrRestoreOption() will do for this row. On an empty list, any is false and the field
    // is not read.
    btnOptionDelete->setText(any && !value("DELETED").toString().isEmpty() ? ocText(1008356, "&Visszaállítás")
                                                                           : ocText(1008352, "&Törlés"));
    btnOptionModify->setEnabled(EditMode && any);
    btnOptionDelete->setEnabled(EditMode && any);
    const bool package = any && value("OPTIONS_TYPE").toString().startsWith(u'P');
    btnPackageAdd->setVisible(package);
    btnPackageRemove->setVisible(package);
    // Closed for every row, so that moving from a package to a plain option does not leave the old
    // contents on display.
    mdPackage->Close();
    if (package)
        LoadSearchResult(*m_equipmentQuery,
                         QStringLiteral("select o.options_id, o.options_name, o.options_code, o.options_code2, "
                                        "o.eoc_code, o.doe_code, o.vista_name from ncar_options o, ncar_options_package "
                                        "p where p.options_id = o.options_id and p.options_id_package = :pid order by "
                                        "o.options_name"),
                         {{QStringLiteral("pid"), value("OPTIONS_ID").toInt()}}, mdPackage, tvPackage, dsPackage);
}

// Creates an option from the edit dialog, then reloads the list and moves to the new row.
void TfrmNcarOptions::NewOption()
{
    if (!btnOptionNew->isEnabled())
        return;
    TNcarOptionEdit values;
    const int filter = cbCatalogueFilter->currentIndex();
    // The dialog opens with the kind of the current filter: C at position 1, K at position 2,
    // otherwise S.
    values.kind = filter == 1 ? QStringLiteral("C") : filter == 2 ? QStringLiteral("K") : QStringLiteral("S");
    if (!EditNcarOption(this, values))
        return;
    // A dialog left with every text empty creates nothing.
    if (values.name.isEmpty() && values.note.isEmpty() && values.code.isEmpty() && values.code2.isEmpty() &&
        values.eocCode.isEmpty() && values.doeCode.isEmpty() && values.vistaName.isEmpty())
        return;
    TZRpcClientDBStoredProc *sp = detail::VhcCommonProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_INS"));
    if (!sp)
        return;
    sp->Params().clear();
    // The parameters were cleared just before, so the call carries exactly this list. pCOMMIT is
    // sent as "y", and pOPTIONS_ID goes in as a typed null because the id comes back in it.
    SetVhcProcInputs(*sp, {{QStringLiteral("pOPTIONS_TYPE"), values.kind},
                           {QStringLiteral("pOPTIONS_NAME"), values.name},
                           {QStringLiteral("pOPTIONS_NOTE"), values.note},
                           {QStringLiteral("pOPTIONS_CODE"), values.code},
                           {QStringLiteral("pOPTIONS_CODE2"), values.code2},
                           {QStringLiteral("pEOC_CODE"), values.eocCode},
                           {QStringLiteral("pDOE_CODE"), values.doeCode},
                           {QStringLiteral("pVISTA_NAME"), values.vistaName},
                           {QStringLiteral("pDELETED"), QVariant(QMetaType::fromType<QString>())},
                           {QStringLiteral("pKOTELEZO_EXTRA_ID"), VhcIdOrNull(values.relatedExtraId)},
                           {QStringLiteral("pCOMMIT"), QStringLiteral("y")},
                           {QStringLiteral("pOPTIONS_ID"), QVariant(QMetaType::fromType<int>())}});
    // Has to follow SetVhcProcInputs(): the list was cleared, so the parameter does not exist
    // earlier. The new id is read from it after the run.
    sp->ParamByName(QStringLiteral("pOPTIONS_ID")).paramType = qiro::ParamType::Output;
    if (!RunVhcProc(*sp))
        return;
    const int id = sp->ParamByName(QStringLiteral("pOPTIONS_ID")).value.toInt();
    LoadOptions();
    // LoadOptions() has just gone back to the previously focused option, so the new one is looked
    // up afterwards. It may be missing from the list, for example when a kind other than the
    // filter's was chosen in the dialog.
    mdOptions->Locate(QStringLiteral("OPTIONS_ID"), id, {});
    // HeadId 0 means there is no type whose available options would need a reload.
    if (HeadId != 0)
        LoadAvailable();
    tvOptions->setFocus();
}

// Edits the focused option. The values before and after the dialog are kept apart, so an OK
// without a change costs no write.
void TfrmNcarOptions::ModifyOption()
{
    if (!btnOptionModify->isEnabled())
        return;
    const auto value = [this](const char *field) {
        return GridFocusedFieldValue(tvOptions, mdOptions, QLatin1String(field)).toString();
    };
    const int id = value("OPTIONS_ID").toInt();
    const QString kind = value("OPTIONS_TYPE");
    // The kinds C, P and K stay as they are; any other value, an empty one included, becomes S.
    TNcarOptionEdit before;
    // An extra ("E") opens as series or extra and is saved so.
    before.kind = kind == u"C" || kind == u"P" || kind == u"K" ? kind : QStringLiteral("S");
    before.name = value("OPTIONS_NAME");
    before.note = value("OPTIONS_NOTE");
    before.code = value("OPTIONS_CODE");
    before.code2 = value("OPTIONS_CODE2");
    before.eocCode = value("EOC_CODE");
    before.doeCode = value("DOE_CODE");
    before.vistaName = value("VISTA_NAME");
    // An empty field gives 0 here, which stands for "no related extra".
    before.relatedExtraId = value("KOTELEZO_EXTRA_ID").toInt();
    TNcarOptionEdit after = before;
    if (!EditNcarOption(this, after))
        return;
    // The kind is compared with the stored letter, not with before.kind. For a stored "E" the
    // dialog opens with "S", so even an untouched OK finds "S" unequal to "E" and goes on to the
    // write.
    const bool same = after.name == before.name && after.note == before.note && after.code == before.code &&
                      after.code2 == before.code2 && after.eocCode == before.eocCode &&
                      after.doeCode == before.doeCode && after.vistaName == before.vistaName &&
                      after.relatedExtraId == before.relatedExtraId && after.kind == kind;
    if (same)
        return;
    TZRpcClientDBStoredProc *sp = detail::VhcCommonProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_UPD"));
    if (!sp)
        return;
    sp->Params().clear();
    SetVhcProcInputs(*sp, {{QStringLiteral("pOPTIONS_ID"), id},
                           {QStringLiteral("pOPTIONS_TYPE"), after.kind},
                           {QStringLiteral("pOPTIONS_NAME"), after.name},
                           {QStringLiteral("pOPTIONS_NOTE"), after.note},
                           {QStringLiteral("pOPTIONS_CODE"), after.code},
                           {QStringLiteral("pOPTIONS_CODE2"), after.code2},
                           {QStringLiteral("pEOC_CODE"), after.eocCode},
                           {QStringLiteral("pDOE_CODE"), after.doeCode},
                           {QStringLiteral("pVISTA_NAME"), after.vistaName},
                           {QStringLiteral("pDELETED"), QVariant(QMetaType::fromType<QString>())},
                           {QStringLiteral("pKOTELEZO_EXTRA_ID"), VhcIdOrNull(after.relatedExtraId)}});
    if (!RunVhcProc(*sp))
        return;
    // The texts may have changed, and with them the place in the name order; LoadOptions() finds
    // the option again by its id.
    LoadOptions();
    if (HeadId != 0)
        LoadEquipment();
}

// Deleting only marks the row: DELETED is set to "y", and restoring sets it back to null, so the
// option keeps its id and data.
void TfrmNcarOptions::DeleteOrRestoreOption()
{
    if (!btnOptionDelete->isEnabled())
        return;
    const int id = GridFocusedFieldValue(tvOptions, mdOptions, QStringLiteral("OPTIONS_ID")).toInt();
    // Read before the question, since the same flag picks the wording and the value written. An
    // empty DELETED asks about deleting and writes "y"; a filled one asks about restoring and
    // writes null.
    const bool deleted = !GridFocusedFieldValue(tvOptions, mdOptions, QStringLiteral("DELETED")).toString().isEmpty();
    if (AppMessageDlg(deleted ? ocText(1008335, "Valóban visszaállítja ?") : ocText(1008132, "Valóban törölni akarja?"),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The block carries its own commit, so the change stands at once and cannot be rolled back
    // afterwards.
    detail::VhcExecBlock(QStringLiteral("begin update ncar_options set deleted = :pdeleted where options_id = "
                                        ":poptions_id; commit; end;"),
                         {{QStringLiteral("pdeleted"),
                           deleted ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("y"))},
                          {QStringLiteral("poptions_id"), id}});
    // A freshly deleted option leaves the list here unless cbShowDeleted is checked, because the
    // query then takes only rows with a null DELETED.
    LoadOptions();
    if (HeadId != 0)
        LoadAvailable();
    tvOptions->setFocus();
}

void TfrmNcarOptions::AddToPackage()
{
    const int package = GridFocusedFieldValue(tvOptions, mdOptions, QStringLiteral("OPTIONS_ID")).toInt();
    // An empty list gives id 0. The button's visibility doubles as the test for a package, as
    // OptionMoved() shows it only for an option whose type starts with P.
    if (package <= 0 || !btnPackageAdd->isVisible())
        return;
    ShowNcarTypePackage(this, mdOptions, package);
    // The catalogue's focus has not moved, so the package contents must be reloaded by hand to
    // show what the dialog added.
    OptionMoved();
    tvPackage->setFocus();
}

void TfrmNcarOptions::RemoveFromPackage()
{
    // The two ids come from different grids: the package from the catalogue list, the option from
    // the contents list. An id of 0, as with an empty package, ends the call before the procedure
    // is fetched.
    const int package = GridFocusedFieldValue(tvOptions, mdOptions, QStringLiteral("OPTIONS_ID")).toInt();
    const int option = GridFocusedFieldValue(tvPackage, mdPackage, QStringLiteral("OPTIONS_ID")).toInt();
    if (package <= 0 || option <= 0)
        return;
    TZRpcClientDBStoredProc *sp = detail::VhcCommonProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PACKAGE_DEL"));
    if (!sp)
        return;
    sp->Params().clear();
    SetVhcProcInputs(*sp, {{QStringLiteral("pOPTIONS_ID"), option},
                           {QStringLiteral("pOPTIONS_id_package"), QString::number(package)}});
    if (!RunVhcProc(*sp))
        return;
    // Reloads only the package contents: the option itself stays in the catalogue, and just its
    // link to this package was removed.
    OptionMoved();
    tvPackage->setFocus();
}
