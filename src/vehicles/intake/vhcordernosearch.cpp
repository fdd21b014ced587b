/*
 * Lets the user find a vehicle by order number, chassis number, plate, make, customer or state and
 * hands the chosen row back to the caller. VhcOrderNoSearch and ChooseVehicleForBid create the
 * window, preset its filters while SettingUp is on, may run the search before showing it, and then
 * read the row fields. Criteria gathers the controls, BuildOrderNoSearch turns them into a
 * statement and b_searchClick runs it. Editing a filter goes through enable_search, which closes
 * the result, so that OK cannot take a row found with earlier filters. Mode is 1 for the plain
 * search and 2 for the one made for a bid.
 */
#include "vehicles/intake/vhcordernosearch.h"

#include "vehicles/intake/ncarcolor.h"
#include "vehicles/intake/ucarcreate.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "rpc/rpcdataset.h"
#include "rpc/sqlparams.h"
#include "shell/datamod.h"
#include "shell/crmdatamod.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/sales/dmvhc.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The captions in this source contain accented letters, so the literal has to be read as UTF-8
// before it goes to GetLangText.
QString onsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

TZButton *onsButton(QWidget *parent, const char *name, int id, const char *text)
{
    auto *b = new TZButton(onsText(id, text), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QCheckBox *onsCheck(QWidget *parent, const char *name, int id, const char *text)
{
    auto *c = new QCheckBox(onsText(id, text), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// The kinds an opener asks for ("*": all three, changeable; else that one, fixed).
void onsPresetKinds(TfrmCarSearch &w, QChar kind)
{
    // With '*' the three boxes are ticked and stay enabled. With 'H' or 'U' only the matching box
    // is ticked and all three are locked, so the user cannot leave the kind the caller asked for.
    // Fixed assets are ticked only by '*'.
    const bool all = kind == u'*';
    w.Hasznalt_chb->setChecked(kind == u'H' || all);
    w.Uj_chb->setChecked(kind == u'U' || all);
    w.chbFaAsset->setChecked(all);
    for (QCheckBox *b : {w.Hasznalt_chb, w.Uj_chb, w.chbFaAsset})
        b->setEnabled(all);
    w.eFactoryOrderNo->setEnabled(w.Uj_chb->isChecked());
}

// A filter a caller does not offer: the control and its caption go.
void onsHideWithLabel(QWidget *control)
{
    // The caption is found through the buddy set in the constructor, so this works for the text
    // and combo filters. A check box carries its own text and has no such label; for it only the
    // box itself is hidden.
    control->setVisible(false);
    for (QLabel *label : control->window()->findChildren<QLabel *>())
        if (label->buddy() == control)
            label->setVisible(false);
}

} // namespace

TfrmCarSearch::TfrmCarSearch(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmCarSearch"));
    setWindowTitle(onsText(1010005, "Renelési szám keresés"));
    qrySearch = std::make_unique<TZRpcClientDBQuery>();
    qrySearch->SetOwner(this);
    qrySearch->SetSession(RegisterSession());
    dsSearch = std::make_unique<TDataSource>();
    dsSearch->SetDataSet(qrySearch.get());

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    int row = 0;
    // Builds one row of the left half: caption, edit and substring box. The edit and the box are
    // passed as references to the member pointers, so the members are set here, and row moves down
    // by one for the next filter.
    const auto textFilter = [&](QLineEdit *&edit, QCheckBox *&substr, const char *name, const char *substrName,
                                int captionId, const char *caption, int substrId, const char *substrCaption,
                                bool substrOn, int maxLength) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(maxLength);
        substr = onsCheck(this, substrName, substrId, substrCaption);
        // Ticked before the connect below on purpose: toggled leads to enable_search, which uses
        // the query and the search and OK buttons, and those buttons are created only near the end
        // of the constructor.
        substr->setChecked(substrOn);
        auto *label = new QLabel(onsText(captionId, caption), this);
        label->setBuddy(edit);
        filters->addWidget(label, row, 0);
        filters->addWidget(edit, row, 1);
        filters->addWidget(substr, row, 2);
        ++row;
        // What is typed is searched in upper case.
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString &text) {
            // setText puts the cursor at the end, so its place is kept and restored; otherwise a
            // letter typed in the middle of the text would throw the user to its end. setText does
            // not emit textEdited, so the handler does not call itself.
            const int cursor = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(cursor);
            enable_search();
        });
        connect(substr, &QCheckBox::toggled, this, [this] { enable_search(); });
    };
    textFilter(eOwnOrderNo, cbSubstrOrderNo, "eOwnOrderNo", "cbSubstrOrderNo", 1011334, "&Saját rend. szám", 2000001,
               "Substring Search", true, 30);
    textFilter(eVinNumber, cbSubstrVinNum, "eVinNumber", "cbSubstrVinNum", 1004068, "&Alvázszám", 2000002,
               "Substring Search", true, 30);
    // The plate is the only text filter whose substring box starts unticked, and it takes 20
    // characters where the others take 30.
    textFilter(eRegistrationNumber, cbSubstrRegistNum, "eRegistrationNumber", "cbSubstrRegistNum", 1004064,
               "Ren&dszám", 2000001, "Substring Search", false, 20);
    textFilter(eMotorSerialNumber, cbSubstrMotorSerialNum, "eMotorSerialNumber", "cbSubstrMotorSerialNum", 1004066,
               "Motorszám", 2000002, "Substring Search", true, 30);
    textFilter(eFactoryOrderNo, cbSubstrFactoryOrderNo, "eFactoryOrderNo", "cbSubstrFactoryOrderNo", 4000689,
               "&Gyári rend. szám", 2000001, "Substring Search", true, 30);
    // The combo filters fill grid columns 3 and 4 beside the text filters and count their rows
    // separately, so both halves start at the top.
    int comboRow = 0;
    const auto combo = [&](TZComboEdit *&edit, const char *name, int captionId, const char *caption, bool customer) {
        edit = new TZComboEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->SetCustomValue(0);
        auto *label = new QLabel(onsText(captionId, caption), this);
        label->setBuddy(edit);
        filters->addWidget(label, comboRow, 3);
        filters->addWidget(edit, comboRow, 4);
        ++comboRow;
        TZComboEdit *e = edit;
        connect(edit, &QLineEdit::textEdited, this, [this, e] {
            // The stored id belongs to the text that was chosen. As soon as the user types, it no
            // longer fits and goes back to 0, which also tells the editingFinished handler below
            // that the text still has to be looked up.
            e->SetCustomValue(0);
            enable_search();
        });
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, e, customer] {
            if (customer)
                ce_customerButtonClick(e);
            else
                comboeditButtonClick(e);
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, e, customer] {
            // Leaving the field, or pressing Enter in it, opens the lookup for text that has no id
            // yet. Nothing happens while an opener presets the filters, when an id is already
            // there or when the field is empty. The colour is exempt because it is searched as
            // plain text and never gets an id, so the lookup would open again on each leaving.
            if (SettingUp || e->CustomValue().toInt() > 0 || e->text().trimmed().isEmpty() || e == ceColor)
                return;
            // When the focus has gone to the exit button the user wants to close the window, and a
            // lookup opening at that moment would stand in the way.
            if (QApplication::focusWidget() == b_exit)
                return;
            if (customer)
                ce_customerButtonClick(e);
            else
                comboeditButtonClick(e);
        });
    };
    combo(SBrand, "SBrand", 1010194, "Márka", false);
    combo(SModel, "SModel", 1010190, "Modell", false);
    combo(SType, "SType", 1010193, "Felszereltség", false);
    combo(SDesign, "SDesign", 1010202, "Kivitel", false);
    combo(sMotortype, "sMotortype", 1010233, "Motor tipus", false);
    combo(ceColor, "ceColor", 2000053, "Szín", false);
    combo(ce_owner, "ce_owner", 1004191, "Tulajdonos", true);
    combo(ce_payer, "ce_payer", 1004057, "Költségviselő", true);
    layout->addLayout(filters);

    auto *boxes = new QHBoxLayout;
    Hasznalt_chb = onsCheck(this, "Hasznalt_chb", 1010058, "Használt");
    Uj_chb = onsCheck(this, "Uj_chb", 1000720, "Új gépkocsik");
    chbFaAsset = onsCheck(this, "chbFaAsset", 2002067, "Állóeszköz adatai");
    chb_free = onsCheck(this, "chb_free", 2204157, "Szabad");
    chb_reserved = onsCheck(this, "chb_reserved", 1008103, "Foglalt");
    chb_can_to_compensate = onsCheck(this, "chb_can_to_compensate", 2204158, "Még nem eladott");
    chb_deleted_too = onsCheck(this, "chb_deleted_too", 1002023, "Töröltek is");
    chblezart = onsCheck(this, "chblezart", 1005788, "Lezártak nem ");
    chbAtvett = onsCheck(this, "chbAtvett", 2000049, "Átvett");
    chbAtadott = onsCheck(this, "chbAtadott", 2000050, "Átadott");
    chb_other_site = onsCheck(this, "chb_other_site", 1011636, "Más telep is");
    for (QCheckBox *b : {Hasznalt_chb, Uj_chb, chbFaAsset}) {
        boxes->addWidget(b);
        // Uses clicked, which setChecked does not emit, so the openers can preset the boxes and
        // Hasznalt_chbClick can tick one back without starting this handler again.
        connect(b, &QCheckBox::clicked, this, [this, b] { Hasznalt_chbClick(b); });
    }
    for (QCheckBox *b : {chbAtvett, chbAtadott}) {
        boxes->addWidget(b);
        connect(b, &QCheckBox::clicked, this, [this] { enable_search(); });
    }
    for (QCheckBox *b : {chb_free, chb_reserved, chb_can_to_compensate, chb_deleted_too, chblezart, chb_other_site}) {
        boxes->addWidget(b);
        connect(b, &QCheckBox::clicked, this, [this] { enable_search(); });
    }
    boxes->addStretch();
    layout->addLayout(boxes);

    // The field names are more than headings: b_searchClick, SortBy and Value find columns and
    // values by them. A renamed field is not reported there; the column is simply not found and
    // its step is skipped.
    const QList<TRegisterColumn> columns{
        {QStringLiteral("RENDELESSZAM"), 1003038, QStringLiteral("Rendelésszám"), true},
        {QStringLiteral("SITE_NAME"), 1000101, QStringLiteral("Telephely")},
        {QStringLiteral("RENDSZAM"), 1001052, QStringLiteral("Rendszám")},
        {QStringLiteral("ALVAZSZAM"), 1004250, QStringLiteral("Alvázszám")},
        {QStringLiteral("MOTOR_SERIAL"), 2204538, QStringLiteral("Motorszám")},
        {QStringLiteral("FACTORY_ORDER_NUMBER"), 2200169, QStringLiteral("Gyári rend. szám")},
        {QStringLiteral("BRAND"), 2204675, QStringLiteral("Gyártmány")},
        {QStringLiteral("MODELL"), 1008314, QStringLiteral("Modell")},
        {QStringLiteral("FELSZERELTSEG"), 1000704, QStringLiteral("Felszereltség")},
        {QStringLiteral("KIVITEL"), 1004517, QStringLiteral("Kivitel")},
        {QStringLiteral("MOTOR_TYPE"), 1006065, QStringLiteral("Motortípus")},
        {QStringLiteral("COLOUR"), 1004324, QStringLiteral("Szín")},
        {QStringLiteral("ORBITNUMBER"), 1010789, QStringLiteral("Orbitszám")},
        {QStringLiteral("FROM_GR"), 2000051, QStringLiteral("GR napok")},
        {QStringLiteral("INVOICE_DATE"), 2205400, QStringLiteral("Értékesítés dátum")},
        {QStringLiteral("STOCK_ELIMINATION_INDICATOR"), 1101019, QStringLiteral("Kivezetett")},
        {QStringLiteral("CUS_NAME"), 1010325, QStringLiteral("Vevő")}};
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tvSearch = CreateRegisterView(grid, columns, dsSearch.get());
    // In the search for a bid, vehicles that already have one stand out.
    tvSearch->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        if (Mode != 2 || !qrySearch->Active())
            return;
        // The row painted is a row of the view, which may be sorted, so it is turned into the
        // position in the dataset before the bid number is read. Without this the colour would
        // land on the wrong vehicles after sorting.
        const int position = tvSearch->RowPosition(row);
        const TField *bid = qrySearch->FindField(QStringLiteral("BID_NUMBER"));
        if (position >= 0 && bid && !qrySearch->ValueAt(position, bid).toString().isEmpty())
            ApplyGridRowStyle(text, brush, 55, selected, tvSearch->hasFocus());
    };
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    // The user's own arrangement of the columns and the window's size.
    LoadGridLayout(QStringLiteral("vhc_orderno_search"), tvSearch);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    // The site where the main window offers its site.
    if (TZcxGridDBColumn *site = tvSearch->ColumnByFieldName(QStringLiteral("SITE_NAME"))) {
        // Done after the saved layout is loaded, so that this setting decides whether the site
        // column shows. It is also hidden when there is no main window.
        TMainForm *main = TMainForm::Instance();
        site->SetVisible(main && main->e_site && !main->e_site->isHidden());
    }
    layout->addWidget(grid, 1);
    // A double click takes the same way as the OK button. It can come while that button is
    // disabled, which is why b_okClick tests the button's state itself.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] { b_okClick(); });

    auto *buttons = new QHBoxLayout;
    b_search = onsButton(this, "b_search", 1000038, "Search");
    btnList = onsButton(this, "btnList", 1005044, "Lista");
    btnInsertHGK = onsButton(this, "btnInsertHGK", 2205300, "HGK felvétel");
    btnInsertHGK->setVisible(false);
    b_ok = onsButton(this, "b_ok", 1000519, "&Kiválaszt");
    b_exit = onsButton(this, "b_exit", 1000142, "Kilép");
    for (TZButton *b : {b_search, btnList, btnInsertHGK})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_exit);
    layout->addLayout(buttons);
    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(true); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_exit, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnInsertHGK, &QPushButton::clicked, this, [this] {
        QString basicDataId, orderNumber;
        if (btnInsertHGK->isEnabled() && CreateUsedVehicle(basicDataId, orderNumber, true)) {
            // The new vehicle is not chosen directly. Its order number goes into the filter and
            // the old result is closed, so the user searches again and picks it from the rows.
            // setText does not emit textEdited, hence the explicit call.
            eOwnOrderNo->setText(orderNumber);
            enable_search();
        }
    });
    connect(btnList, &QPushButton::clicked, this, [this] {
        if (RowCount() > 0)
            ShowGridExportPrint(this, grid, windowTitle(), QString(), true, true);
    });
    // Enter searches at first. After a search that found rows b_searchClick makes OK the default
    // button, and enable_search turns this back when a filter changes.
    b_ok->setEnabled(false);
    b_search->setDefault(true);
    resize(1000, 620);
}

TfrmCarSearch::~TfrmCarSearch()
{
    // Closed here, while the grid and the data source that show its rows still exist.
    qrySearch->Close();
}

void TfrmCarSearch::SortBy(const QString &field)
{
    TZcxGridDBColumn *sorted = tvSearch->ColumnByFieldName(field);
    // An unknown field leaves the present sorting as it is. Otherwise the other columns are taken
    // out of the sort first, so that the given one is the only key, and not a second one behind an
    // arrangement the user had saved.
    if (!sorted)
        return;
    for (int i = 0; i < tvSearch->ColumnCount(); ++i)
        if (TZcxGridDBColumn *column = tvSearch->GetColumn(i); column != sorted)
            column->SetSortIndex(-1);
    sorted->SetSortOrder(qiro::grid::SortOrder::Ascending);
    sorted->SetSortIndex(0);
}

int TfrmCarSearch::RowCount() const
{
    return qrySearch->Active() ? qrySearch->RecordCount() : 0;
}

QVariant TfrmCarSearch::Value(const QString &field) const
{
    // The focused row is an index in the view and the value lies in the dataset, so RowPosition
    // translates between them. With a closed query, no focused row or an unknown field the result
    // is a null QVariant, which callers read as an empty text or 0.
    const int row = tvSearch->FocusedRowIndex();
    const int position = row < 0 || !qrySearch->Active() ? -1 : tvSearch->RowPosition(row);
    const TField *f = qrySearch->Active() ? qrySearch->FindField(field) : nullptr;
    return position < 0 || !f ? QVariant() : qrySearch->ValueAt(position, f);
}

TOrderNoSearchCriteria TfrmCarSearch::Criteria() const
{
    // Make, model, equipment, design, engine type and colour go into the search as the text in the
    // edit, while owner and payer go by id only. A customer name that was typed but never chosen
    // therefore has the id 0.
    TOrderNoSearchCriteria c;
    c.ownOrderNo = eOwnOrderNo->text();
    c.vin = eVinNumber->text();
    c.plate = eRegistrationNumber->text();
    c.motorSerial = eMotorSerialNumber->text();
    c.factoryOrderNo = eFactoryOrderNo->text();
    c.substrOrderNo = cbSubstrOrderNo->isChecked();
    c.substrVin = cbSubstrVinNum->isChecked();
    c.substrPlate = cbSubstrRegistNum->isChecked();
    c.substrMotorSerial = cbSubstrMotorSerialNum->isChecked();
    c.substrFactoryOrderNo = cbSubstrFactoryOrderNo->isChecked();
    c.brand = SBrand->text();
    c.model = SModel->text();
    c.type = SType->text();
    c.design = SDesign->text();
    c.motorType = sMotortype->text();
    c.colour = ceColor->text();
    c.ownerId = ce_owner->CustomValue().toInt();
    c.payerId = ce_payer->CustomValue().toInt();
    c.used = Hasznalt_chb->isChecked();
    c.newOnes = Uj_chb->isChecked();
    // A box the opener has hidden does not count, even if it is ticked, because the user could not
    // see or change it. isHidden is asked and not isVisible, since an opener may search before the
    // window is shown, when isVisible is false for every control.
    c.fixedAssets = chbFaAsset->isChecked() && !chbFaAsset->isHidden();
    c.notYetSold = chb_can_to_compensate->isChecked() && !chb_can_to_compensate->isHidden();
    c.free = chb_free->isChecked();
    c.reserved = chb_reserved->isChecked();
    c.deletedToo = chb_deleted_too->isChecked();
    c.excludeClosed = chblezart->isChecked();
    c.received = chbAtvett->isChecked() && !chbAtvett->isHidden();
    c.handedOver = chbAtadott->isChecked() && !chbAtadott->isHidden();
    c.brandRestriction = BrandRestriction;
    c.restrictionBrandId = RestrictionBrandId;
    c.mode = Mode;
    return c;
}

void TfrmCarSearch::enable_search()
{
    // While an opener presets the filters a change must not close the result or switch the
    // buttons. Outside that time each changed filter invalidates the rows, and the search has to
    // be run again before OK works.
    if (SettingUp)
        return;
    qrySearch->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    b_ok->setEnabled(false);
    b_ok->setDefault(false);
}

void TfrmCarSearch::Hasznalt_chbClick(QCheckBox *clicked)
{
    // At least one of the three kinds stays chosen: unticking the last one ticks it again. For
    // example, with only used vehicles ticked, a click on that box leaves it ticked.
    if (!Hasznalt_chb->isChecked() && !Uj_chb->isChecked() && !chbFaAsset->isChecked())
        clicked->setChecked(true);
    // The factory order number is a filter for new vehicles only. It is emptied as well as
    // disabled, because Criteria reads the text of a disabled edit too.
    eFactoryOrderNo->setEnabled(Uj_chb->isChecked());
    if (!Uj_chb->isChecked())
        eFactoryOrderNo->clear();
    enable_search();
}

void TfrmCarSearch::b_searchClick(bool byButton)
{
    // These three columns are shown only when new vehicles are among the kinds searched. It is set
    // at each search, so it follows the boxes and not the saved layout.
    for (const char *field : {"FACTORY_ORDER_NUMBER", "ORBITNUMBER", "FROM_GR"})
        if (TZcxGridDBColumn *column = tvSearch->ColumnByFieldName(QLatin1String(field)))
            column->SetVisible(Uj_chb->isChecked());
    const TOrderNoSearchStatement s = BuildOrderNoSearch(Criteria());
    if (s.sql.isEmpty()) {
        // No statement could be built from the filters. An open window closes as if cancelled;
        // before it is shown there is nothing to close, the query stays inactive and the opener
        // goes on.
        if (isVisible())
            reject();
        return;
    }
    // The row to stand on: the typed order number at first, the current row's afterwards.
    const QString wanted = FirstSearch ? eOwnOrderNo->text().trimmed() : OwnOrderNo;
    qrySearch->Close();
    qrySearch->SetSql({s.sql});
    // The statement depends on the filters in use, so the parameters start from an empty set each
    // time and none is left over from the search before.
    qrySearch->SetParams(qiro::Params());
    for (const auto &p : s.params)
        SetRegisterParam(*qrySearch, p.first, p.second);
    qrySearch->Open();
    const QList<std::pair<const char *, QString>> keys{{"RENDELESSZAM", wanted},
                                                       {"ALVAZSZAM", eVinNumber->text().trimmed()},
                                                       {"RENDSZAM", eRegistrationNumber->text().trimmed()},
                                                       {"MOTOR_SERIAL", eMotorSerialNumber->text().trimmed()},
                                                       {"FACTORY_ORDER_NUMBER", eFactoryOrderNo->text().trimmed()}};
    int found = -1;
    for (const auto &[field, text] : keys) {
        // The fields are tried in the order of the list, and the first one with a hit decides. If
        // the order number is on no row but the chassis number is on the fourth, found becomes 3
        // and the later fields are skipped. When nothing matches, the first row gets the focus.
        if (text.isEmpty() || found >= 0)
            continue;
        TZcxGridDBColumn *column = tvSearch->ColumnByFieldName(QLatin1String(field));
        const Qt::CaseSensitivity cs = QLatin1String(field) == QLatin1String("ALVAZSZAM") ? Qt::CaseSensitive
                                                                                            : Qt::CaseInsensitive;
        // Compares the displayed text in view order, so the row found is the topmost one as the
        // user sees it. A part of the text is enough: "12" also stops at "A123".
        for (int r = 0; column && r < tvSearch->RowCount(); ++r)
            if (tvSearch->CellText(r, column->Index()).contains(text, cs)) {
                found = r;
                break;
            }
    }
    if (RowCount() > 0)
        tvSearch->SetFocusedRowIndex(found >= 0 ? found : 0);
    FirstSearch = false;
    // Has to come after the focus is set, as it reads the focused row. The order number it stores
    // is the one the next search tries to return to.
    CopyCurrentRow();
    b_search->setEnabled(false);
    b_search->setDefault(false);
    b_ok->setEnabled(RowCount() > 0);
    b_ok->setDefault(RowCount() > 0);
    // An opener's search runs without moving the focus; only a search the user started takes them
    // to the grid.
    if (byButton)
        tvSearch->setFocus();
}

void TfrmCarSearch::CopyCurrentRow()
{
    // The fields are a snapshot and do not follow the user's moves in the grid. For that reason
    // b_okClick and the openers take it again before they use it. It needs an open query,
    // otherwise the fields come out empty.
    const auto text = [this](const char *field) { return Value(QLatin1String(field)).toString(); };
    OwnOrderNo = text("RENDELESSZAM");
    Vin = text("ALVAZSZAM");
    Plate = text("RENDSZAM");
    MotorSerial = text("MOTOR_SERIAL");
    Kind = text("X");
    CarId = text("CAR_GUID");
    FactoryOrderNo = text("FACTORY_ORDER_NUMBER");
    Brand = text("BRAND");
    BrandId = Value(QStringLiteral("BRAND_ID")).toInt();
    IsBrandBrand = text("IS_BRAND_BRAND");
}

void TfrmCarSearch::b_okClick()
{
    if (!b_ok->isEnabled() || RowCount() == 0)
        return;
    // Taken before the make is checked, because IsBrandBrand and Brand in the question must belong
    // to the row now focused. An empty IsBrandBrand under BrandRestriction leads to the question,
    // and any answer but yes keeps the window open.
    CopyCurrentRow();
    if (BrandRestriction && IsBrandBrand.trimmed().isEmpty()) {
        const QString mainBrand = Tdata_mod::Instance() ? Tdata_mod::Instance()->CurrentBrandName() : QString();
        const QString question =
            onsText(4000034, "FIGYELEM! A kiválasztott jármű ( %s ) és a főablakban kiválasztott \"Márka\"( %s ) nem "
                             "egyezik! Biztosan folytatja?");
        QString text = question;
        text.replace(text.indexOf(QLatin1String("%s")), 2, Brand);
        if (const int at = text.indexOf(QLatin1String("%s")); at >= 0)
            text.replace(at, 2, mainBrand);
        if (AppMessageDlg(text, mtConfirmation, mbYes | mbNo) != mrYes)
            return;
    }
    // Size and column layout are stored only when a row is accepted; closing with the exit button
    // leaves the stored ones unchanged.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    SaveGridLayout(QStringLiteral("vhc_orderno_search"), tvSearch);
    accept();
}

void TfrmCarSearch::comboeditButtonClick(TZComboEdit *edit)
{
    // Each lookup gets the present text and id and is narrowed by filters already filled: the
    // model by the make, the equipment by make and model, the design by the model, the engine type
    // by the make. Only a result above 0 changes the edit, so a cancelled lookup keeps what was
    // typed.
    QString name = edit->text();
    const int id = edit->CustomValue().toInt();
    int chosen = 0;
    if (edit == SBrand) {
        // The make search: one make that begins with the text is taken, else the makes are listed.
        name = name.trimmed();
        chosen = SearchBrand(id, name, false, false, false, false, false, QStringLiteral("U"), false);
    } else if (edit == SModel) {
        chosen = LookupNcarModel(id, name, false, false, false, true, false, false, SBrand->text());
    } else if (edit == SType) {
        chosen = LookupNcarType(id, name, false, false, true, false, false, SBrand->text(), SModel->text(), QString());
    } else if (edit == SDesign) {
        chosen = LookupNcarDesign(id, name, false, false, true, false, false, SModel->text(), QString());
    } else if (edit == sMotortype) {
        chosen = LookupNcarMotorType(id, name, false, false, true, false, false, SBrand->text(), QString(), QString());
    }
    // The colour lookup answers yes or no and gives a name without an id, so only the text is
    // taken over.
    if (edit == ceColor) {
        if (ChooseNcarColor(name)) {
            ceColor->setText(name);
            enable_search();
        }
        return;
    }
    if (chosen > 0) {
        edit->setText(name);
        edit->SetCustomValue(chosen);
        enable_search();
    }
}

void TfrmCarSearch::ce_customerButtonClick(TZComboEdit *edit)
{
    QString text = edit->text();
    const int id = TNeighbourServices::ChooseCustomer(this, edit->CustomValue().toInt(), text, 0);
    if (id > 0) {
        edit->setText(text);
        // The id is what Criteria reads, so the text and the id are replaced together. If nobody
        // was chosen, both stay as they were.
        edit->SetCustomValue(id);
    }
    enable_search();
}

void TfrmCarSearch::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The event comes again each time the window is shown, for instance after being minimised, and
    // the automatic search must run only the first time.
    if (m_shown)
        return;
    m_shown = true;
    const bool typed = !eOwnOrderNo->text().isEmpty() || !eVinNumber->text().isEmpty() ||
                       !eRegistrationNumber->text().isEmpty() || !eMotorSerialNumber->text().isEmpty();
    if (!typed)
        return;
    // An active query means the opener has already searched, so it is not run twice and the focus
    // goes to the order number. Otherwise a preset number or plate is searched at once.
    if (qrySearch->Active())
        eOwnOrderNo->setFocus();
    else
        b_searchClick(false);
}

bool VhcOrderNoSearch(QString &ownOrderNo, QString &vin, QString &plate, QString &motorSerial, QString &carId,
                      QChar &kind, QString &factoryOrderNo, bool, bool, bool, bool notYetSold, int transferMode,
                      int ownerId, int payerId, bool excludeClosed, bool otherSites, bool alwaysShow,
                      bool brandRestriction, bool offerNewUsedVehicle, bool receivedTicked, bool receivedEnabled,
                      bool handedOverTicked, bool handedOverEnabled, bool free, bool reserved,
                      int restrictionBrandId)
{
    // Without the vehicle data module no window is made and the caller's arguments keep their
    // values.
    if (!EnsureDmVHC())
        return false;
    TfrmCarSearch w(QApplication::activeWindow());
    w.Mode = 1;
    // The edits hold upper case only, presets too.
    w.eOwnOrderNo->setText(ownOrderNo.toUpper());
    w.eVinNumber->setText(vin.toUpper());
    w.eRegistrationNumber->setText(plate.toUpper());
    w.eMotorSerialNumber->setText(motorSerial.toUpper());
    w.eFactoryOrderNo->setText(factoryOrderNo.toUpper());
    w.SettingUp = true;
    {
        // The guard ends the presetting when the block is left, by whatever way. If SettingUp
        // stayed on, enable_search would ignore the user's changes and old rows could still be
        // chosen.
        const auto done = qScopeGuard([&w] { w.SettingUp = false; });
        onsPresetKinds(w, kind);
        if (!w.Uj_chb->isChecked())
            w.eFactoryOrderNo->clear();
        Tdata_mod *dm = Tdata_mod::Instance();
        // The make of the main window is preset only when used vehicles are not searched, so it
        // applies to 'U' but not to 'H' or '*'.
        if (!w.Hasznalt_chb->isChecked() && dm && dm->CurrentBrandId() > 0) {
            w.SBrand->setText(dm->CurrentBrandName());
            w.SBrand->SetCustomValue(dm->CurrentBrandId());
        }
        w.btnInsertHGK->setVisible(offerNewUsedVehicle);
        w.chbAtvett->setChecked(receivedTicked);
        w.chbAtvett->setEnabled(receivedEnabled);
        w.chbAtadott->setChecked(handedOverTicked);
        w.chbAtadott->setEnabled(handedOverEnabled);
        switch (transferMode) {
        case -1:
            // Hiding the two boxes also removes them from the search, whatever receivedTicked and
            // handedOverTicked have set above, because Criteria ignores hidden ones.
            w.chbAtvett->setVisible(false);
            w.chbAtadott->setVisible(false);
            break;
        case 1:
            w.chbAtvett->setChecked(true);
            break;
        case 2:
            w.chbAtadott->setChecked(false);
            break;
        case 3:
            w.chbAtvett->setChecked(true);
            w.chbAtadott->setChecked(true);
            break;
        default:
            break;
        }
        if (excludeClosed) {
            w.chblezart->setChecked(true);
            w.chblezart->setEnabled(false);
        }
        w.BrandRestriction = brandRestriction;
        w.RestrictionBrandId = restrictionBrandId;
        const QString country = dm ? dm->GetSysParamStr(QStringLiteral("country_code")).toUpper() : QString();
        // In the Czech Republic and Slovakia other sites are included whatever the caller passes.
        // Where the box starts unticked it is also disabled, so the user can narrow the search to
        // the own site but not widen it.
        w.chb_other_site->setChecked(otherSites || country == u"CZ" || country == u"SK");
        w.chb_other_site->setEnabled(w.chb_other_site->isChecked());
        w.chb_free->setChecked(free);
        w.chb_reserved->setChecked(reserved);
        w.chbFaAsset->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("use_rent_car")));
        w.chb_can_to_compensate->setChecked(notYetSold);
        w.chb_can_to_compensate->setVisible(notYetSold);
        for (const auto &[edit, id] : {std::pair{w.ce_owner, ownerId}, std::pair{w.ce_payer, payerId}}) {
            // ShowVehicleCustomer wants a memo as well, and this window has none, so a temporary
            // one is passed and dropped. The id is then set explicitly, with 0 for no customer,
            // since Criteria filters by it.
            QPlainTextEdit memo;
            ShowVehicleCustomer(edit, &memo, id);
            edit->SetCustomValue(id > 0 ? id : 0);
        }
    }
    // The result is sorted by the first search field the caller filled.
    for (const auto &[text, field] : {std::pair{ownOrderNo, "RENDELESSZAM"}, std::pair{vin, "ALVAZSZAM"},
                                      std::pair{plate, "RENDSZAM"}, std::pair{motorSerial, "MOTOR_SERIAL"}}) {
        // Only the first filled value counts. With an empty order number, a chassis number and a
        // plate, the rows are sorted by ALVAZSZAM and the plate is not looked at.
        if (text.isEmpty())
            continue;
        w.SortBy(QLatin1String(field));
        break;
    }
    const bool typed = !ownOrderNo.isEmpty() || !vin.isEmpty() || !plate.isEmpty() || !motorSerial.isEmpty();
    if (typed)
        w.b_searchClick(false);
    bool chosen = false;
    // A single hit is taken without showing the window, unless the caller wants it shown in any
    // case. With no hit or several, the user decides.
    if (w.qrySearch->Active() && w.RowCount() == 1 && !alwaysShow)
        chosen = true;
    else
        chosen = w.exec() == QDialog::Accepted;
    if (chosen) {
        // Read before the query is closed below, as Value gives nothing afterwards. When the
        // window is cancelled this block is skipped and the caller's texts stay as they were
        // passed.
        w.CopyCurrentRow();
        ownOrderNo = w.OwnOrderNo;
        vin = w.Vin;
        plate = w.Plate;
        motorSerial = w.MotorSerial;
        kind = w.Kind.isEmpty() ? kind : w.Kind.at(0);
        carId = w.CarId;
        factoryOrderNo = w.FactoryOrderNo;
    }
    w.qrySearch->Close();
    return chosen;
}

bool VhcOrderNoSearchShort(QString &ownOrderNo, QString &vin, QString &plate, QString &motorSerial, QString &carId,
                           QChar &kind, QString &factoryOrderNo, bool unused1, bool unused2, bool unused3,
                           bool notYetSold, int transferMode, int ownerId, int payerId, bool offerNewUsedVehicle)
{
    // Always shows the window, even for a single hit. The make restriction and the offer to create
    // a used vehicle exclude each other here: one flag switches the one on and the other off.
    return VhcOrderNoSearch(ownOrderNo, vin, plate, motorSerial, carId, kind, factoryOrderNo, unused1, unused2,
                            unused3, notYetSold, transferMode, ownerId, payerId, false, false, true,
                            !offerNewUsedVehicle, offerNewUsedVehicle, false, true, false, true, false, false, 0);
}

bool ChooseNewVehicleOrder(QString &ownOrderNo, QString &basicDataId)
{
    QString vin, plate, motor, factory;
    QChar kind = u'U';
    // basicDataId first serves as the place for the car id the search returns and is then
    // overwritten by the query below. The kind 'U' locks the search to new vehicles, and -1 hides
    // the received and handed over boxes.
    if (!VhcOrderNoSearch(ownOrderNo, vin, plate, motor, basicDataId, kind, factory, false, false, false, false, -1,
                          0, 0, false, false, true, true, false, false, true, false, true, false, false, 0)) {
        basicDataId.clear();
        return false;
    }
    // The search gives an order number, so the basic data id is read from vehicle_order, the
    // highest one if several rows carry that number. If no row has it, the result is an empty
    // string although the function returns true.
    basicDataId = RegisterQueryRow(QStringLiteral("select max(basic_data_id) id from vehicle_order where "
                                                  "own_order_number = :o"),
                                   {{QStringLiteral("o"), ownOrderNo}})
                      .value(QStringLiteral("ID"))
                      .toString();
    return true;
}

bool ChooseVehicleForBid(QString &carId, QString &ownOrderNo, QChar kind, int brandId, const QString &brand,
                         int modelId, const QString &model, int typeId, const QString &type, int designId,
                         const QString &design, int motorTypeId, const QString &motorType, bool otherSites)
{
    if (!EnsureDmVHC())
        return false;
    TfrmCarSearch w(QApplication::activeWindow());
    w.Mode = 2;
    w.eOwnOrderNo->setText(ownOrderNo.toUpper());
    w.SettingUp = true;
    {
        const auto done = qScopeGuard([&w] { w.SettingUp = false; });
        onsPresetKinds(w, kind);
        // A bid is made for a vehicle still free or reserved; who holds it is no filter.
        for (QWidget *hidden : std::initializer_list<QWidget *>{w.chbAtvett, w.chbAtadott, w.ce_owner, w.ce_payer,
                                                                w.chb_can_to_compensate})
            onsHideWithLabel(hidden);
        // Free vehicles are always part of the search for a bid, so that box is locked; reserved
        // ones are only ticked at the start and the user may leave them out.
        w.chb_free->setChecked(true);
        w.chb_free->setEnabled(false);
        w.chb_reserved->setChecked(true);
        w.btnInsertHGK->setVisible(kind == u'U');
        w.chb_other_site->setChecked(otherSites);
        w.chbFaAsset->setVisible(Tdata_mod::Instance() &&
                                 Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("use_rent_car")));
        for (const auto &[edit, id, text] :
             {std::tuple{w.SBrand, brandId, brand}, std::tuple{w.SModel, modelId, model},
              std::tuple{w.SType, typeId, type}, std::tuple{w.SDesign, designId, design},
              std::tuple{w.sMotortype, motorTypeId, motorType}}) {
            // A pair with neither an id nor a text leaves the edit untouched. A text without an id
            // is still used, since the search for these fields goes by the text.
            if (id <= 0 && text.isEmpty())
                continue;
            edit->setText(text);
            edit->SetCustomValue(id > 0 ? id : 0);
        }
    }
    int filled = 0;
    for (TZComboEdit *e : {w.SBrand, w.SModel, w.SType, w.SDesign, w.sMotortype, w.ceColor})
        filled += e->text().trimmed().isEmpty() ? 0 : 1;
    // The search starts by itself only if at least two of the six fields are filled: make and
    // model will do, a make alone will not. With fewer, the user adds filters first, except that a
    // preset order number is searched when the window appears.
    if (filled >= 2)
        w.b_searchClick(false);
    if (w.exec() != QDialog::Accepted) {
        // Unlike VhcOrderNoSearch, a cancelled choice empties both results, so the order number
        // the caller passed in is lost as well.
        carId.clear();
        ownOrderNo.clear();
        return false;
    }
    w.CopyCurrentRow();
    carId = w.CarId;
    ownOrderNo = w.OwnOrderNo;
    return true;
}
