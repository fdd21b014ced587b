/*
 * Holds two dialogs for catalogue options: one edits the fields of a single option, the other adds
 * an item to a package. The first leaves saving to others: EditNcarOption fills it from a
 * TNcarOptionEdit and, once accepted, puts the entered values back into that structure. The second
 * writes itself, calling NCAR_OPTIONS_PACKAGE_INS for the focused row and closing when that
 * succeeds. An option's kind is kept as a letter but chosen by radio button, so KindOfItem and
 * ItemOfKind translate between the two.
 */
#include "vehiclesales/catalogue/ncarextrainsupd.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"
#include "vehiclesales/catalogue/ncarfieldgrid.h"
#include "vehiclesales/common/columndefviews.h"
#include "vehiclesales/core/ncarordersql.h"
#include "vehiclesales/ordering/orderingapi.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace {

QString eiText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

bool eiFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

// The items may be separated by a backslash and the letter n or by real line breaks; the former
// are turned into the latter before the split.
QStringList eiItems(int id, const char *text)
{
    return eiText(id, text).replace(QStringLiteral("\\n"), QStringLiteral("\n")).split(u'\n');
}

} // namespace

// Item 2 depends on the setting: a package (P) where colour and trim are combined, otherwise trim
// (K). Item 3 is P in both layouts, and 0 or an unexpected number gives S.
QString TfrmNcarExtraInsUpd::KindOfItem(int item, bool colourTrimCombination)
{
    switch (item) {
    case 1:
        return QStringLiteral("C");
    case 2:
        return colourTrimCombination ? QStringLiteral("P") : QStringLiteral("K");
    case 3:
        return QStringLiteral("P");
    default:
        return QStringLiteral("S");
    }
}

// Takes no setting, because P selects item 3 in both layouts and KindOfItem turns 3 back into P.
// Both C and W select the colour button; an unknown or empty kind falls to item 0.
int TfrmNcarExtraInsUpd::ItemOfKind(const QString &kind)
{
    if (kind == u"C" || kind == u"W")
        return 1;
    if (kind == u"K")
        return 2;
    if (kind == u"P")
        return 3;
    return 0;
}

TfrmNcarExtraInsUpd::TfrmNcarExtraInsUpd(QWidget *owner, const TNcarOptionEdit &values) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmNcarExtraInsUpd"));
    setWindowTitle(eiText(1010264, "Széria, Extra, Szín/kárpit karbantartás"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Returns the label because kindChanged later changes two of the captions. Qt applies the
    // maximum length to text set by code as well, so eCode2 would take 15 characters of a
    // 20-character code.
    const auto line = [this, form](QLineEdit *&e, const char *name, const QString &caption, int length) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        auto *l = new QLabel(caption, this);
        form->addRow(l, e);
        return l;
    };
    lbCode = line(eCode, "eCode", eiText(1010266, "&Kód szám"), 50);
    line(eName, "eName", eiText(1000155, "M&egnevezés"), 700);
    lbCode2 = line(eCode2, "eCode2", eiText(1010270, "Másodlagos kó&d"), 15);
    cmbeRelatedExtra = new TZComboEdit(this);
    cmbeRelatedExtra->setObjectName(QStringLiteral("cmbeRelatedExtra"));
    cmbeRelatedExtra->setMaxLength(700);
    cmbeRelatedExtra->SetCustomValue(0);
    form->addRow(eiText(1010271, "Kapcsolódó &extra"), cmbeRelatedExtra);
    mNote = new QPlainTextEdit(this);
    mNote->setObjectName(QStringLiteral("mNote"));
    mNote->setMaximumHeight(80);
    // The catalogue keeps at most 1000 characters of a note.
    qiro::masterdata::LimitMemoLength(mNote, 1000);
    form->addRow(eiText(9640015, "Megjegyzés"), mNote);
    const auto code = [&](QLineEdit *&e, const char *name, int id, const char *caption, const char *flag) {
        line(e, name, eiText(id, caption), 50);
        // Hides the row but keeps the field: its value is still loaded below and returned by
        // Values(), so a code that is switched off survives an edit. The row has to exist first,
        // hence the call after line.
        form->setRowVisible(e, eiFlag(flag));
    };
    code(eEoc, "eEoc", 2205000, "EOC kód", "ncar_use_eoc_code");
    code(eDoe, "eDoe", 2205001, "DOE kód", "ncar_use_doe_code");
    code(eVista, "eVista", 2205002, "VISTA név", "ncar_use_vista_name");
    layout->addLayout(form);
    auto *kinds = new QGroupBox(eiText(1010226, "&Típus"), this);
    auto *kindRow = new QHBoxLayout(kinds);
    const bool combination = eiFlag("color_trim_combination");
    // The texts need four items, one for each button; for a missing one value(i) returns an empty
    // string and the button has no caption.
    const QStringList items = combination ? eiItems(1008785, "S&zéria, extra\\nSzí&n/kárpit\\n&Csomag\\nC&somag")
                                          : eiItems(1008334, "S&zéria, extra\\nSzí&n\\n&Kárpit\\n&Csomag");
    for (int i = 0; i < 4; ++i) {
        rbKind[i] = new QRadioButton(items.value(i), kinds);
        rbKind[i]->setObjectName(QStringLiteral("rbKind%1").arg(i));
        kindRow->addWidget(rbKind[i]);
        connect(rbKind[i], &QRadioButton::toggled, this, [this] { kindChanged(); });
    }
    layout->addWidget(kinds);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(eiText(-102, "&Rendben"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(eiText(9640013, "&Mégsem"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmbeRelatedExtra, &TZComboEdit::OnButtonClick, this, [this] { chooseExtra(); });
    // textEdited reports typing but not setText, so a key set by the code stays, while typed text
    // loses its key until the chooser supplies one.
    connect(cmbeRelatedExtra, &QLineEdit::textEdited, this, [this] { cmbeRelatedExtra->SetCustomValue(0); });
    connect(cmbeRelatedExtra, &QLineEdit::editingFinished, this, [this] {
        if (!cmbeRelatedExtra->text().trimmed().isEmpty() && cmbeRelatedExtra->CustomValue().toInt() <= 0)
            chooseExtra();
    });

    eCode->setText(values.code);
    eName->setText(values.name);
    eCode2->setText(values.code2);
    eEoc->setText(values.eocCode);
    eDoe->setText(values.doeCode);
    eVista->setText(values.vistaName);
    mNote->setPlainText(values.note);
    rbKind[ItemOfKind(values.kind)]->setChecked(true);
    // The values carry just the id of the related extra, so its name is read from the table for
    // display.
    if (values.relatedExtraId > 0) {
        const QVariantMap extra = qiro::vhc::detail::VhcQueryRow(
            QStringLiteral("select options_name from ncar_options where options_id = :poptions_id"),
            {{QStringLiteral("poptions_id"), values.relatedExtraId}});
        cmbeRelatedExtra->setText(extra.value(QStringLiteral("OPTIONS_NAME")).toString());
        cmbeRelatedExtra->SetCustomValue(values.relatedExtraId);
    }
    kindChanged();
    resize(560, 440);
}

// Runs for the button switched off as well as the one switched on. Both captions are set in either
// case, so leaving the colour item restores the general ones.
void TfrmNcarExtraInsUpd::kindChanged()
{
    // A colour's codes are its colour codes where the system keeps them.
    const bool colour = rbKind[1]->isChecked() && eiFlag("use_colorcode");
    lbCode->setText(colour ? eiText(1008753, "Kód") : eiText(1010266, "&Kód szám"));
    lbCode2->setText(colour ? eiText(1008754, "Színkód") : eiText(1010270, "Másodlagos kó&d"));
}

// The current text goes in as optionName and the chosen name comes back in the same structure. A
// cancelled chooser leaves text and key unchanged.
void TfrmNcarExtraInsUpd::chooseExtra()
{
    TNcarTypeExtraChoice choice;
    choice.owner = this;
    choice.optionName = cmbeRelatedExtra->text();
    if (!ChooseNcarTypeExtra(choice) || choice.optionId <= 0)
        return;
    cmbeRelatedExtra->setText(choice.optionName);
    cmbeRelatedExtra->SetCustomValue(choice.optionId);
}

// Reads the controls as they stand, hidden code fields included, without trimming. Related-extra
// text that has no chosen key yields relatedExtraId 0, as does a negative key.
TNcarOptionEdit TfrmNcarExtraInsUpd::Values() const
{
    TNcarOptionEdit v;
    v.code = eCode->text();
    v.name = eName->text();
    v.code2 = eCode2->text();
    v.eocCode = eEoc->text();
    v.doeCode = eDoe->text();
    v.vistaName = eVista->text();
    v.note = mNote->toPlainText();
    int item = 0;
    for (int i = 0; i < 4; ++i)
        if (rbKind[i]->isChecked())
            item = i;
    v.kind = KindOfItem(item, eiFlag("color_trim_combination"));
    v.relatedExtraId = std::max(0, cmbeRelatedExtra->CustomValue().toInt());
    return v;
}

// values is both input and result; it is overwritten only after OK, so on false the caller still
// has what it passed.
bool EditNcarOption(QWidget *owner, TNcarOptionEdit &values)
{
    TfrmNcarExtraInsUpd dialog(owner, values);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values = dialog.Values();
    return true;
}

namespace {

using K = qiro::vhc::TNcarTypeColumnKind;
constexpr qiro::vhc::TNcarTypeColumnRow kEiPackageRows[] = {
    {"OPTIONS_CODE", 1000150, "Kód", 80, true, false, K::Column, "", nullptr},
    {"OPTIONS_NAME", 1010288, "Csomagba választható elemek", 300, true, false, K::Column, "", nullptr},
};

} // namespace

// Shows a table of its own filled from rows: this window deletes mdItems and dsItems, but not
// rows, which stays with the caller.
TfrmNcarTypePackage::TfrmNcarTypePackage(QWidget *owner, TZMemTable *rows, int packageId)
    : TZForm(owner), m_packageId(packageId)
{
    setObjectName(QStringLiteral("frmNcarTypePackage"));
    setWindowTitle(eiText(1010288, "Csomagba választható elemek"));
    auto *layout = new QVBoxLayout(this);
    mdItems = new TZMemTable;
    mdItems->Name = QStringLiteral("mdItems");
    mdItems->CopyFromDataSet(rows);
    dsItems = new TDataSource;
    dsItems->SetDataSet(mdItems);
    tvItems = new TZcxGridDBTableView(this);
    tvItems->setObjectName(QStringLiteral("tvItems"));
    tvItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvItems->SetDataSource(dsItems);
    // The definitions are built once for all windows, while the captions are made anew for each.
    static const std::vector<TZColumnDef> defs = qiro::vhc::NcarTypeColumnDefs(kEiPackageRows, std::size(kEiPackageRows));
    QStringList captions;
    for (const TZColumnDef &d : defs)
        captions << BuildColumnDefCaption(d);
    RebuildColumnDefViews(defs, captions, tvItems, nullptr, nullptr, dsItems);
    NcarShowNoteAsHint(tvItems, mdItems);
    layout->addWidget(tvItems, 1);
    auto *buttons = new QHBoxLayout;
    btnAdd = new QPushButton(eiText(1010289, "Csomagba") + QStringLiteral(" ") + eiText(1010221, "<<"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    buttons->addWidget(btnAdd);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(tvItems, &QAbstractItemView::doubleClicked, this, [this] { btnAddClick(); });
    resize(520, 500);
}

TfrmNcarTypePackage::~TfrmNcarTypePackage()
{
    // The view is a child widget, destroyed by the base class after this body, so it has to let go
    // of the data source first. The source is deleted before the table it refers to.
    tvItems->SetDataSource(nullptr);
    delete dsItems;
    delete mdItems;
}

// Serves both the button and the double click. Without a focused row the option id is 0; then the
// procedure is not fetched and the window stays open.
void TfrmNcarTypePackage::btnAddClick()
{
    const int option = GridFocusedFieldValue(tvItems, mdItems, QStringLiteral("OPTIONS_ID")).toInt();
    TZRpcClientDBStoredProc *sp =
        option > 0 ? qiro::vhc::detail::VhcCommonProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PACKAGE_INS"))
                   : nullptr;
    if (!sp)
        return;
    sp->Params().clear();
    SetVhcProcInputs(*sp, {{QStringLiteral("pOPTIONS_ID"), option},
                           {QStringLiteral("poptions_id_package"), m_packageId}});
    // The server's refusal keeps the chooser open.
    try {
        sp->ExecProc();
    } catch (const EZClientDBError &e) {
        AppMessageDlg(eiText(9640016, "Adatbázis hiba:") + QStringLiteral(" ") + QString::fromUtf8(e.what()),
                      mtError, mbOK);
        return;
    }
    // Closing after a successful insert means one item for each opening of the window.
    accept();
}

// The result of exec is dropped, so the caller is not told whether an item was added.
void ShowNcarTypePackage(QWidget *owner, TZMemTable *rows, int packageId)
{
    TfrmNcarTypePackage chooser(owner, rows, packageId);
    chooser.exec();
}
