/*
 * Shows the office print templates in a filtered list, starts their editing, deletion and
 * restoring, and generates field lists for template writers. The filters are the group, make,
 * template kind, office package and two check boxes; a change in one of them ends in LoadList,
 * which runs one query with the filters as parameters. The query's scroll event then sets the
 * buttons and copies the current row's id, name and code to members, from which ChooseDotTemplate
 * takes its result. LoadList does nothing until the window is visible, so callers set their
 * options first and exec() last.
 */
#include "documents/dot/dotadmin.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/dotproviders.h"
#include "documents/dot/dottemplates.h"
#include "office/ovchooser.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The flag columns aktiv, torolt and stand_r count as set when they are not null, whatever text
// they hold; the _ind columns turn that into Y or N for the check box columns. A null pINACTIVE
// keeps only active rows, a null pDELETED only rows not marked deleted, and a null pBRAND_ID lifts
// the make filter. The sort uses the name that paramsname returns, then the version.
const QString kListSql = QStringLiteral(
    "select d.*, get_user_name(d.user_id) user_name, get_car_brand_desc(d.brand_id) brand, "
    "paramsname('DOT', null, d.print_dot_id) description, "
    "decode(d.sablon_app, 1, :pAPP_NAME1, 2, :pAPP_NAME2, null) sablon_app_str, "
    "decode(d.sablon_kind, 1, :pKIND_NAME1, 2, :pKIND_NAME2, null) sablon_kind_str, "
    "decode(d.aktiv, null, 'N', 'Y') aktiv_ind, decode(d.torolt, null, 'N', 'Y') torolt_ind, "
    "decode(d.stand_r, null, 'N', 'Y') stand_r_ind "
    "from dot d where d.sablon_type = :pSABLON_TYPE and d.sablon_app = :pSABLON_APP and d.sablon_kind = :pSABLON_KIND "
    "and (:pBRAND_ID is null or d.brand_id = :pBRAND_ID) and (:pINACTIVE is not null or d.aktiv is not null) "
    "and (:pDELETED is not null or d.torolt is null) order by description, d.sablon_ver");

Tdata_mod *adminDm()
{
    return Tdata_mod::Instance();
}

// Takes the stored kind, which counts from 1: 2 is the spreadsheet, and every other value gives
// the word processor's text.
QString adminKindText(int kind)
{
    return kind == 2 ? GetLangText(1014007, QStringLiteral("Táblázatkezelő"))
                     : GetLangText(1014006, QStringLiteral("Szövegszerkesztő"));
}

// The index counts from 0 while sablon_app counts from 1, so LoadList passes package 0 as the name
// for application 1 and package 1 for application 2. An index without a package gives an empty
// name.
QString adminPackageName(int index)
{
    TOVPackage *package = TOVPackageList::Instance().GetPackage(index);
    return package ? package->GetName() : QString();
}

// The parameter's type is taken from the value, so a null must be passed as a typed null, such as
// QVariant(QMetaType(QMetaType::Int)). A plain QVariant() would carry no type to derive it from.
void adminParam(TZRpcClientDBQuery *q, const QString &name, const QVariant &value)
{
    qiro::Param *p = q->ParamByName(name);
    p->dataType = qiro::ParamDataTypeOf(value);
    p->value = value;
}

// Gives an invalid QVariant when the query is closed, has no rows or lacks the field. Callers rely
// on that: toInt() then yields 0 and toString() an empty text, with no check of their own.
QVariant adminValue(TZRpcClientDBQuery *q, const char *field)
{
    if (!q->Active() || q->IsEmpty())
        return {};
    const TField *f = q->FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

} // namespace

// Builds the controls, fills the two combo boxes from the database and connects the signals last,
// so that filling and preselecting do not start reloads. The template list itself is not read here
// but in showEvent.
TfrmDot::TfrmDot(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmDot"));
    setWindowTitle(GetLangText(2102206, QStringLiteral("Nyomtatási sablon karbantartás")));
    EnsureDotDM();

    dbc_brand = new QComboBox(this);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    dblcmbDotType = new QComboBox(this);
    dblcmbDotType->setObjectName(QStringLiteral("dblcmbDotType"));
    dblcmbDotType->setStyleSheet(QStringLiteral("QComboBox { background-color: #ffffc0; }"));
    grpbSABLON_KIND = new QGroupBox(GetLangText(1014003, QStringLiteral("Sablon fajta")), this);
    grpbSABLON_KIND->setObjectName(QStringLiteral("grpbSABLON_KIND"));
    // One translated text holds both captions, separated by a comma. If a translation has fewer
    // parts, value() falls back to adminKindText for the missing one.
    const QStringList kinds = GetLangText(1014004, QStringLiteral("Szövegszerkesztő,Táblázatkezelő")).split(QLatin1Char(','));
    auto *kindRow = new QHBoxLayout(grpbSABLON_KIND);
    for (int i = 0; i < 2; ++i) {
        rbKind[i] = new QRadioButton(kinds.value(i, adminKindText(i + 1)), grpbSABLON_KIND);
        rbKind[i]->setObjectName(QStringLiteral("rbKind%1").arg(i));
        kindRow->addWidget(rbKind[i]);
    }
    rbKind[0]->setChecked(true);

    auto *top = new QFormLayout;
    l_brand = new QLabel(GetLangText(2102554, QStringLiteral("Márka")), this);
    top->addRow(l_brand, dbc_brand);
    top->addRow(GetLangText(2204472, QStringLiteral("Sablon választék ")), dblcmbDotType);
    auto *topRow = new QHBoxLayout;
    topRow->addLayout(top, 1);
    topRow->addWidget(grpbSABLON_KIND);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tvDot = grid->CreateView();
    tvDot->setObjectName(QStringLiteral("tvDot"));
    qryDot = std::make_unique<TZRpcClientDBQuery>();
    qryDot->Name = QStringLiteral("qryDot");
    qryDot->SetSession(adminDm()->GetAppSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(qryDot.get());
    // The field names must match the columns and aliases of kListSql. LoadList also looks up
    // AKTIV_IND and TOROLT_IND by name to show or hide them, so a rename has to be made in all
    // three places.
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
        int width;
        bool check;
    } columns[] = {{"DESCRIPTION", 2204101, "Sablon megnevezés", 220, false},
                   {"FILE_NAME", 2204102, "Sablon állománynév", 180, false},
                   {"SABLON_CODE", 2204109, "Sablon kód", 140, false},
                   {"SABLON_ID", 2204145, "Sablon azonosító", 120, false},
                   {"SABLON_VER", 2204103, "Sablon verzió", 60, false},
                   {"SABLON_APP_STR", 1014002, "Alkalmazás", 110, false},
                   {"SABLON_KIND_STR", 1014003, "Sablon fajta", 110, false},
                   {"DATUM", 2100013, "Módosítás", 120, false},
                   {"AKTIV_IND", 2204428, "Aktív", 50, true},
                   {"TOROLT_IND", 2204108, "Törölt", 50, true},
                   {"STAND_R_IND", 2204107, "Alapértelmezett", 70, true},
                   {"USER_NAME", 2204105, "Felhasználó", 120, false},
                   {"BRAND", 2002933, "Márka", 80, false}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tvDot->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->Language()->SetDefCaption(QString::fromUtf8(c.caption));
        column->Language()->SetLanguageID(c.textId);
        column->SetWidth(c.width);
        if (c.check)
            column->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
    }

    b_new_rec = NamedButton(this, "b_new_rec", 2204001, "&Új sablon");
    b_mod_rec = NamedButton(this, "b_mod_rec", 2204003, "&Módosít");
    b_del_rec = NamedButton(this, "b_del_rec", 1000047, "Töröl");
    CBTorolt = new QCheckBox(GetLangText(2204005, QStringLiteral("Töröltek megjelenítése")), this);
    CBTorolt->setObjectName(QStringLiteral("CBTorolt"));
    CBNemAktiv = new QCheckBox(GetLangText(2204427, QStringLiteral("NEM aktívak is")), this);
    CBNemAktiv->setObjectName(QStringLiteral("CBNemAktiv"));
    // The window's own package choice: templates are kept per office package.
    ZOVLocalProvider1 = TZOVLocalProvider::CreateForWindow(this, ovOpenOffice);
    ZOVChooser = new TZOVChooser(this);
    ZOVChooser->setObjectName(QStringLiteral("ZOVChooser"));
    ZOVChooser->SetProvider(ZOVLocalProvider1);
    b_functions = new QToolButton(this);
    b_functions->setObjectName(QStringLiteral("b_functions"));
    b_functions->setText(GetLangText(4000041, QStringLiteral("&Egyéb funkciók")));
    b_functions->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(b_functions);
    miFunctionsGenerateWordProcessorFields =
        menu->addAction(GetLangText(4000042, QStringLiteral("Szövegszerkesztő mezők létrehozása")));
    miFunctionsGenerateWordProcessorFields->setObjectName(QStringLiteral("miFunctionsGenerateWordProcessorFields"));
    miFunctionsGenerateSpreadSheetFields =
        menu->addAction(GetLangText(4000043, QStringLiteral("Táblázatkezelő mezők létrehozása")));
    miFunctionsGenerateSpreadSheetFields->setObjectName(QStringLiteral("miFunctionsGenerateSpreadSheetFields"));
    b_functions->setMenu(menu);
    b_ok = NamedButton(this, "b_ok", 1000519, "&Kiválaszt");
    b_ok->setDefault(true);
    // Hidden unless the caller shows it. Its visibility also serves as the mode switch: b_okClick
    // and tvDotDblClick read it to decide whether a row can be chosen.
    b_ok->setVisible(false);
    b_cancel = NamedButton(this, "b_cancel", 2204014, "&Kilép");

    auto *bottom = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{b_new_rec, b_mod_rec, b_del_rec, CBTorolt, CBNemAktiv, ZOVChooser,
                                                        b_functions})
        bottom->addWidget(w);
    bottom->addStretch();
    bottom->addWidget(b_ok);
    bottom->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(980, 520);

    // The template groups, in id order.
    {
        // Each item carries its id as item data; TemplateGroup and SetTemplateGroup work with that
        // id, not with the position in the box. A group without a translated name shows its own
        // description.
        TZRpcClientDBQuery groups;
        groups.SetSession(adminDm()->GetAppSession());
        groups.SetSql({QStringLiteral("select dt.dot_type_id id, nvl(paramsname('dot_type', null, dt.dot_type_id), "
                                      "dt.description) description from dot_type dt order by dt.dot_type_id")});
        groups.Open();
        for (groups.First(); !groups.Eof(); groups.Next())
            dblcmbDotType->addItem(groups.FieldByName(QStringLiteral("description"))->AsString(),
                                   groups.FieldByName(QStringLiteral("id"))->AsInteger());
        TZRpcClientDBQuery brands;
        brands.SetSession(adminDm()->GetAppSession());
        brands.SetSql({QStringLiteral("select brand_id, brand from ncar_brand where deleted is null order by brand")});
        brands.Open();
        // The blank first entry has id 0 and stands for no make. LoadList turns it into a null
        // parameter, and SetBrandId falls back to it for a make that is not in the list.
        dbc_brand->addItem(QString(), 0);
        for (brands.First(); !brands.Eof(); brands.Next())
            dbc_brand->addItem(brands.FieldByName(QStringLiteral("brand"))->AsString(),
                               brands.FieldByName(QStringLiteral("brand_id"))->AsInteger());
    }
    // Done before the signals are connected, so this preselection runs no query.
    SetTemplateGroup(1);

    // Both events lead to the same routine, because the buttons must fit the current row after an
    // opening as well as after a move. The lambdas hold this window's pointer, so the destructor
    // has to remove them.
    qryDot->AfterScroll = [this](TDataSet *) { qryDotAfterScroll(); };
    qryDot->AfterOpen = [this](TDataSet *) { qryDotAfterScroll(); };
    connect(b_new_rec, &QAbstractButton::clicked, this, [this] { b_new_recClick(); });
    connect(b_mod_rec, &QAbstractButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_del_rec, &QAbstractButton::clicked, this, [this] { b_del_recClick(); });
    connect(b_ok, &QAbstractButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(CBTorolt, &QCheckBox::toggled, this, [this] { reloadQuietly(); });
    connect(CBNemAktiv, &QCheckBox::toggled, this, [this] { reloadQuietly(); });
    for (QRadioButton *rb : rbKind)
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            // Switching the kind toggles both radio buttons, one off and one on. Reacting only to
            // the one switched on gives one reload instead of two.
            if (on)
                reloadQuietly();
        });
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, [this] { reloadQuietly(); });
    connect(dblcmbDotType, &QComboBox::currentIndexChanged, this, [this] { reloadQuietly(); });
    ZOVLocalProvider1->SetOnKindChange([this](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) {
        // The word processor component is deactivated first, so that it does not stay active for
        // the package just left; then the list is read for the new one.
        if (EnsureDotDM())
            DotDM()->WordProc()->SetActive(false);
        reloadQuietly();
    });
    connect(tvDot, &QAbstractItemView::doubleClicked, this, [this] { tvDotDblClick(); });
    connect(miFunctionsGenerateWordProcessorFields, &QAction::triggered, this,
            [this] { miFunctionsGenerateWordProcessorFieldsClick(); });
    connect(miFunctionsGenerateSpreadSheetFields, &QAction::triggered, this,
            [this] { miFunctionsGenerateSpreadSheetFieldsClick(); });
    FinishCreate();
}

// The query's events call into this window and its buttons. They are cleared, and the view is
// detached from its source, before the members are destroyed, so nothing calls back into a
// half-destroyed window.
TfrmDot::~TfrmDot()
{
    qryDot->AfterScroll = nullptr;
    qryDot->AfterOpen = nullptr;
    tvDot->SetDataSource(nullptr);
}

int TfrmDot::TemplateGroup() const
{
    return dblcmbDotType->currentData().toInt();
}

void TfrmDot::SetTemplateGroup(int group)
{
    // findData gives -1 for an unknown id, and max(0, -1) selects the first entry. An unknown
    // group therefore shows the first group rather than an empty selection.
    dblcmbDotType->setCurrentIndex(std::max(0, dblcmbDotType->findData(group)));
}

int TfrmDot::BrandId() const
{
    return dbc_brand->currentData().toInt();
}

void TfrmDot::SetBrandId(int brandId)
{
    dbc_brand->setCurrentIndex(std::max(0, dbc_brand->findData(brandId)));
}

// Counts from 0, whereas the stored sablon_kind counts from 1; callers add 1 before passing it to
// the query or the editor.
int TfrmDot::KindIndex() const
{
    return rbKind[1]->isChecked() ? 1 : 0;
}

void TfrmDot::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show made by the program sets the button and reads the list.
    if (event->spontaneous())
        return;
    b_new_rec->setEnabled(newAllowed);
    LoadList();
}

// Used by the filter signals. While LoadList is running, a signal raised by its own work must not
// start a second load inside the first.
void TfrmDot::reloadQuietly()
{
    if (!m_refreshing)
        LoadList();
}

// Reads the list for the current filters. The order matters: detach the view, close, set the SQL
// and its parameters, open, attach again, then update the buttons.
void TfrmDot::LoadList()
{
    // Setters called before the window is shown end here without a query; showEvent loads once
    // with the final filters.
    if (!isVisible())
        return;
    // Besides blocking nested reloads, the flag tells qryDotAfterScroll to keep the remembered id
    // when it finds no row, as happens while the query is closed.
    m_refreshing = true;
    // The grid must not follow the query while it is closed and opened again; it gets its source
    // back after a successful opening.
    tvDot->SetDataSource(nullptr);
    qryDot->Close();
    qryDot->SetSql({kListSql});
    adminParam(qryDot.get(), QStringLiteral("pSABLON_TYPE"), TemplateGroup());
    adminParam(qryDot.get(), QStringLiteral("pAPP_NAME1"), adminPackageName(0));
    adminParam(qryDot.get(), QStringLiteral("pAPP_NAME2"), adminPackageName(1));
    adminParam(qryDot.get(), QStringLiteral("pKIND_NAME1"), adminKindText(1));
    adminParam(qryDot.get(), QStringLiteral("pKIND_NAME2"), adminKindText(2));
    // The list shows the templates of one office package only: the one picked in this window's own
    // chooser, translated to the stored application number.
    adminParam(qryDot.get(), QStringLiteral("pSABLON_APP"), DotApplicationOfOffice(ZOVLocalProvider1->GetOfficeKind()));
    adminParam(qryDot.get(), QStringLiteral("pSABLON_KIND"), KindIndex() + 1);
    // The make narrows the new-vehicle group only.
    adminParam(qryDot.get(), QStringLiteral("pBRAND_ID"),
             TemplateGroup() == 1 && BrandId() > 0 ? QVariant(BrandId()) : QVariant(QMetaType(QMetaType::Int)));
    // The text "y" only has to be something other than null, since the SQL tests nothing else.
    // With the box clear, a null of string type is passed, so adminParam still gets a type.
    adminParam(qryDot.get(), QStringLiteral("pINACTIVE"),
             CBNemAktiv->isChecked() ? QVariant(QStringLiteral("y")) : QVariant(QMetaType(QMetaType::QString)));
    adminParam(qryDot.get(), QStringLiteral("pDELETED"),
             CBTorolt->isChecked() ? QVariant(QStringLiteral("y")) : QVariant(QMetaType(QMetaType::QString)));
    // With the box clear the query returns no deleted rows, so the column would show the same
    // value in every row. The same holds for the active flag below.
    tvDot->ColumnByFieldName(QStringLiteral("TOROLT_IND"))->SetVisible(CBTorolt->isChecked());
    tvDot->ColumnByFieldName(QStringLiteral("AKTIV_IND"))->SetVisible(CBNemAktiv->isChecked());
    try {
        qryDot->Open();
    } catch (...) {
        // Without this reset a failed query would leave the flag on, and reloadQuietly would
        // ignore every later filter change.
        m_refreshing = false;
        throw;
    }
    tvDot->SetDataSource(m_source.get());
    if (currentId > 0)
        qryDot->Locate(QStringLiteral("PRINT_DOT_ID"), currentId, 0);
    // Called while the flag is still on: an empty result disables the buttons but leaves currentId
    // as it was.
    qryDotAfterScroll();
    m_refreshing = false;
    tvDot->setFocus();
}

// Sets the buttons by the row's flags and remembers the row. Only an active template can be
// modified, and the default one (stand_r set) can be neither deleted nor restored. A flag holding
// only spaces counts as not set here.
void TfrmDot::qryDotAfterScroll()
{
    TZRpcClientDBQuery *q = qryDot.get();
    const bool has = q->Active() && !q->IsEmpty();
    const bool active = has && !adminValue(q, "AKTIV").toString().trimmed().isEmpty();
    const bool standard = has && !adminValue(q, "STAND_R").toString().trimmed().isEmpty();
    const bool deleted = has && !adminValue(q, "TOROLT").toString().trimmed().isEmpty();
    b_mod_rec->setEnabled(modifyAllowed && active);
    b_del_rec->setEnabled(modifyAllowed && has && !standard);
    // One button serves both directions: on a deleted row it offers restoring. b_del_recClick
    // reads the same field to choose its question.
    b_del_rec->setText(deleted ? GetLangText(1000143, QStringLiteral("Visszaállít")) : GetLangText(1000141, QStringLiteral("Töröl")));
    b_ok->setEnabled(has);
    if (m_refreshing && !has)
        return;
    // Outside a reload, no row means id 0 and empty texts, so a stale template cannot be returned
    // as chosen.
    currentId = has ? adminValue(q, "PRINT_DOT_ID").toInt() : 0;
    currentDescription = has ? adminValue(q, "DESCRIPTION").toString() : QString();
    currentCode = has ? adminValue(q, "SABLON_CODE").toString() : QString();
}

// The new template starts with the window's current filters: make, group, package and kind. It is
// also marked active, as the list leaves out inactive rows by default.
void TfrmDot::b_new_recClick()
{
    if (!adminDm()->CheckRight(QStringLiteral("func_print_templates_edit")) || !IsDotEnabled())
        return;
    TDotTemplateEdit edit;
    edit.brandId = BrandId();
    edit.templateType = TemplateGroup();
    edit.activeFlag = QStringLiteral("y");
    edit.oneRecordFlag = QStringLiteral("y");
    edit.application = DotApplicationOfOffice(ZOVLocalProvider1->GetOfficeKind());
    edit.kind = KindIndex() + 1;
    if (!ShowDotTemplateEditor(edit))
        return;
    currentId = edit.newTemplateId;
    LoadList();
}

void TfrmDot::b_mod_recClick()
{
    // A double click arrives here without passing through the button, so its enabled state, which
    // holds modifyAllowed and the active flag, is tested again.
    if (!b_mod_rec->isEnabled() || !adminDm()->CheckRight(QStringLiteral("func_print_templates_edit")) || !IsDotEnabled())
        return;
    TZRpcClientDBQuery *q = qryDot.get();
    TDotTemplateEdit edit;
    // The values come from the current row, before LoadList closes the query. Only the group is
    // taken from the filter, which equals the row's sablon_type because the query selects by it.
    edit.templateId = adminValue(q, "PRINT_DOT_ID").toInt();
    edit.brandId = adminValue(q, "BRAND_ID").toInt();
    edit.templateType = TemplateGroup();
    edit.version = adminValue(q, "SABLON_VER").toInt();
    edit.kind = adminValue(q, "SABLON_KIND").toInt();
    edit.application = adminValue(q, "SABLON_APP").toInt();
    edit.displayName = adminValue(q, "DESCRIPTION").toString();
    edit.code = adminValue(q, "SABLON_CODE").toString();
    edit.fileName = adminValue(q, "FILE_NAME").toString();
    edit.standardFlag = adminValue(q, "STAND_R").toString();
    edit.oneRecordFlag = adminValue(q, "ONE_REC").toString();
    edit.activeFlag = adminValue(q, "AKTIV").toString();
    edit.serverFileName = adminValue(q, "SABLON_ID").toString();
    if (!ShowDotTemplateEditor(edit))
        return;
    currentId = edit.newTemplateId;
    LoadList();
}

void TfrmDot::b_del_recClick()
{
    if (!b_del_rec->isEnabled() || !adminDm()->CheckRight(QStringLiteral("func_print_templates_edit")))
        return;
    // A template is shared by every user's documents: deleting or restoring it is asked
    // first, as a code table's record is.
    const bool wasDeleted = !adminValue(qryDot.get(), "TOROLT").toString().trimmed().isEmpty();
    const QString question =
        wasDeleted ? GetLangText(1001095, QStringLiteral("Restoring deleted record - are you sure?"))
                   : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // The position is noted before the reload, because the row may drop out of the list once it is
    // marked deleted.
    const int row = tvDot->FocusedRowIndex();
    TZRpcClientDBStoredProc *sp = adminDm()->stpCommon();
    sp->SetStoredProcName(QStringLiteral("DOT_PCK.DELETE_DOT"));
    // The procedure object belongs to the shared data module, so parameters left by an earlier
    // call are removed first. The same server procedure is called for deleting and for restoring.
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pPrint_Dot_ID")) = {QStringLiteral("pPrint_Dot_ID"), ftString, qiro::ParamType::Input,
                                                        adminValue(qryDot.get(), "PRINT_DOT_ID").toString()};
    sp->ExecProc();
    currentId = 0;
    LoadList();
    // Focus returns to the same position, limited to the last row. If the last of five rows (index
    // 4) disappears, four remain and min(4, 3) focuses index 3. An empty list is left alone.
    if (tvDot->RowCount() > 0)
        tvDot->SetFocusedRowIndex(std::min(row, tvDot->RowCount() - 1));
}

void TfrmDot::b_okClick()
{
    if (b_ok->isVisible() && b_ok->isEnabled())
        accept();
}

// With the choose button shown, a double click picks the row; otherwise it opens the row for
// editing.
void TfrmDot::tvDotDblClick()
{
    if (b_ok->isVisible())
        b_okClick();
    else
        b_mod_recClick();
}

// officeKind is 0 for the word processor and 1 for the spreadsheet. The helpers that take the
// stored kind count from 1, hence the officeKind + 1 in the calls. A missing office program is
// reported before the right is checked or a file name is asked for.
void TfrmDot::generateFields(int officeKind)
{
    if (!DotOfficeProgramInstalled(officeKind + 1)) {
        AppMessageDlg(FormatB(GetLangText(2205821, QStringLiteral("Nincs \"%s\" alkalmazás telepítve.")),
                              {adminKindText(officeKind + 1)}),
                      mtInformation, mbOK);
        return;
    }
    if (!adminDm()->CheckRight(QStringLiteral("func_print_templates_edit")))
        return;
    // The file chooser takes no filter index: a name without an extension gets the
    // package's template extension.
    const QString filter = GetLangText(1014005, QStringLiteral("Sablonok|*.dot,*.xlt,*.ott,*.ots|Minden fájl|*.*"))
                               .replace(QLatin1Char(','), QLatin1Char(';'));
    const int application = DotApplicationOfOffice(ZOVLocalProvider1->GetOfficeKind());
    // The filter text separates patterns by commas; they were changed above, so "*.dot,*.xlt"
    // arrives as "*.dot;*.xlt".
    QString target = ChooseFileName(QString(), windowTitle(), filter, true);
    // The deal documents' catalogue comes from the area that makes them.
    const TDotFillProc create = DotFieldRoutineOfGroup(TemplateGroup(), false);
    // The flag selects the second of the group's two routines. The word processor list needs both,
    // while the spreadsheet list uses only the first.
    const TDotFillProc insert = DotFieldRoutineOfGroup(TemplateGroup(), true);
    // An empty file name or a group lacking either routine ends the action without a message, for
    // the spreadsheet too.
    if (target.isEmpty() || !create || !insert)
        return;
    // Only a name with no suffix at all is extended: "fields" gets the extension, while
    // "fields.v2" already counts as having the suffix "v2" and stays as typed.
    if (QFileInfo(target).suffix().isEmpty())
        target += DotTemplateExtension(application, officeKind + 1);
    // Only errors raised as EOVOfficeError are shown here, with their class name and message; any
    // other exception goes on to the caller.
    try {
        if (officeKind == 0)
            GenerateWordFieldList(target, create, insert);
        else
            GenerateSheetFieldList(target, create);
    } catch (const EOVOfficeError &e) {
        AppMessageDlg(FormatB(GetLangText(1011037, QStringLiteral("Error %s with message %s")),
                              {QString::fromLatin1(e.ClassName()), e.Message()}),
                      mtError, mbOK);
    }
}

void TfrmDot::miFunctionsGenerateWordProcessorFieldsClick()
{
    generateFields(0);
}

void TfrmDot::miFunctionsGenerateSpreadSheetFieldsClick()
{
    generateFields(1);
}

// Runs the window modally and returns the chosen template's id. If the user cancels or has no
// right, it returns templateId unchanged and leaves description and code untouched. The unnamed
// parameter has no effect.
int ChooseDotTemplate(int templateId, int templateGroup, QString &description, QString &code, bool newAllowed,
                      bool modifyAllowed, bool, bool hideChooseButton)
{
    Tdata_mod *m = adminDm();
    // Either of the two rights is enough to open the window. CheckRight is called only when both
    // are missing.
    if (!HasRight(QStringLiteral("func_print_templates_view"), false) &&
        !HasRight(QStringLiteral("func_print_templates_edit"), false)) {
        m->CheckRight(QStringLiteral("func_print_templates_view"));
        m->CheckRight(QStringLiteral("func_print_templates_edit"));
        return templateId;
    }
    TfrmDot window(QApplication::activeWindow());
    // Everything from here to exec() must be set beforehand: showEvent applies newAllowed and
    // loads the list with these filters.
    window.b_ok->setVisible(!hideChooseButton);
    window.newAllowed = newAllowed;
    window.modifyAllowed = modifyAllowed;
    window.currentId = templateId;
    window.SetBrandId(m->CurrentBrandId());
    window.dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    // The make is offered as the main window offers its make selector.
    TMainForm *main = TMainForm::Instance();
    // isHidden() asks about the selector itself. isVisible() would also be false whenever one of
    // its parent windows is not shown.
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    window.dbc_brand->setVisible(brandShown);
    window.l_brand->setVisible(brandShown);
    window.SetTemplateGroup(templateGroup);
    if (window.exec() != QDialog::Accepted)
        return templateId;
    description = window.currentDescription;
    code = window.currentCode;
    return window.currentId;
}

void ShowDotTemplateAdmin(int templateGroup)
{
    // The chosen name, code and id are not used here. Group 0, which is also what a menu call
    // without an argument passes, opens group 1.
    QString description, code;
    ChooseDotTemplate(0, templateGroup == 0 ? 1 : templateGroup, description, code, true, true, false, false);
}
