/*
 * Lists the part numbers and prices that suppliers use for parts, and edits one such reference in
 * a dialog. In the list window a change of supplier or part number closes the list, and
 * b_searchClick opens it again with the new filter. CurrentRow turns the focused record into a map
 * keyed by upper-case column names; the buttons, the dialog's Setup and the result of
 * OpenSupplierPartData are all fed from that map. The dialog keeps the map it was given, saves
 * through a server procedure and is accepted after success, whereupon the list is searched again.
 */
#include "parts/masterdata/supplierrefs.h"
#include "invoicing/invoicingwidgets.h"
#include "base/numbertext.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "masterdata/registers/ksh.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "parts/common/tempvoucherform.h"
#include "parts/core/articleprices.h"
#include "parts/masterdata/artunits.h"
#include "parts/masterdata/margins.h"
#include "parts/masterdata/registerfields.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QLocale>
#include <QGroupBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

using namespace qiro::masterdata;

namespace {

// The fallback texts contain accented Hungarian letters, so they are read as UTF-8; as Latin-1
// they would come out garbled.
QString srText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The query must return ID and NAME and may return VALUE, which goes into a second role. A blank
// entry with id 0 comes first and stands for "none". The language is bound just where the SQL
// names it; the country and article group queries, for example, do not.
void srFill(QComboBox *combo, const QString &sql)
{
    combo->clear();
    combo->addItem(QString(), 0);
    QList<QPair<QString, QVariant>> params;
    if (sql.contains(QLatin1String(":langid")))
        params.append({QStringLiteral("langid"), RegisterLanguageId()});
    for (const QVariantMap &row : RegisterQueryRows(sql, params)) {
        combo->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("ID")).toInt());
        combo->setItemData(combo->count() - 1, row.value(QStringLiteral("VALUE")), Qt::UserRole + 1);
    }
}

// An id that is not in the box selects the blank entry at index 0 in place of -1, so currentData
// still reads as 0.
void srSelect(QComboBox *combo, int id)
{
    combo->setCurrentIndex(std::max(0, combo->findData(id)));
}

// A spin box starts with a range of 0 to 99.99 and would cut larger prices down to that, hence the
// wide range. Values are rounded to the decimals given here: with 2 decimals 12.346 becomes 12.35.
QDoubleSpinBox *srNumber(QWidget *parent, const char *name, int decimals)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setDecimals(decimals);
    spin->setRange(-1e12, 1e12);
    spin->setGroupSeparatorShown(true);
    return spin;
}

// Used for the normal and the rush margin alike, and again when a margin box is refilled after
// Insert. The second column, by which it is ordered, starts with the code, so the entries run by
// code.
const QString kMargins = QStringLiteral("select m.margin_id id, m.code || ' ' || nvl(paramsname('MARGIN', :langid, "
                                        "m.margin_id), m.description) name, m.margin_value value from margin m where "
                                        "m.deleted is null order by 2");

} // namespace

Tcusart_frm::Tcusart_frm(const TSupplierRefArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("cusart_frm"));
    setWindowTitle(srText(1002035, "Supplier part data"));
    m_list = std::make_unique<TZRpcClientDBQuery>();
    m_list->SetOwner(this);
    m_list->SetSession(RegisterSession());
    // The (+) joins keep references that have no margin or no status code. A cusid of 0 switches
    // the supplier filter off, and the part number matches as a prefix. A stored supplier price
    // wins; without one it is worked out from the recommended price: at 200 and a margin of 25 it
    // is 200 * (1 - 25 / 100) = 150. The status code's margin counts when the normal margin is
    // missing. For the rush price the margin of rabat_margin_id goes before the normal margin's
    // rush value.
    m_list->SetSql({
        QStringLiteral("select r.cus_id, c.cus_name, r.artnumber, r.art_descripion, r.sell_price, r.sell_price_1,"),
        QStringLiteral("       r.recomended_price rec_price, r.recomended_price_1, r.qmb_recommended_price ziz_recommended_price,"),
        QStringLiteral("       r.margin_id, m.code margin_code, m.margin_value, r.rabat_margin_id,"),
        QStringLiteral("       nvl(m1.margin_value, m.margin_value_rush) margin_value_1, r.art_unit, r.artgroup_id,"),
        QStringLiteral("       r.tax_id, r.kshnumber, r.e_part_number, r.min_order_quantity, r.net_weight, r.last_modified,"),
        // The factory status code with its type and margin, the index code, the country.
        QStringLiteral("       r.ford_mli, s.statcode mlicode, s.statcodetype_id, s.mli_margin,"),
        QStringLiteral("       nvl(paramsname('STATCODE_TYPE', :langid, s.statcodetype_id), t.name) factory_name,"),
        QStringLiteral("       r.index_code, r.country_of_production, r.currency_id, r.recommended_curr_price,"),
        QStringLiteral("       paramsmemo('CURRENCY', :langid, r.recommended_currency_id) remommended_dev,"),
        // The replacement chain, the exchange-part and the discount data.
        QStringLiteral("       r.prev_part_number, r.next_part_number, r.fo_cikkszam, r.repltypecode, r.ford_eurocode,"),
        QStringLiteral("       r.ford_origin_code, r.ford_return_price, r.modelcode, r.hazardcode, r.division_code,"),
        QStringLiteral("       r.daimler_rabatt_group,"),
        QStringLiteral("       nvl(paramsmemo('CURRENCY', :langid, nvl(r.currency_id, :defcurrency)), "
                       "(select x.iso_code from currency x where x.currency_id = nvl(r.currency_id, :defcurrency))) dev,"),
        // The supplier's prices by the rule of SupplierNetPrice and SupplierRushPrice.
        QStringLiteral("       case when nvl(r.sell_price, 0) <> 0 then r.sell_price"),
        QStringLiteral("            when nvl(m.margin_value, 0) <> 0 then r.recomended_price * (1 - m.margin_value / 100)"),
        QStringLiteral("            when nvl(s.mli_margin, 0) <> 0 then r.recomended_price * (1 - s.mli_margin / 100)"),
        QStringLiteral("            else nvl(r.sell_price, 0) end sup_price,"),
        QStringLiteral("       case when nvl(nvl(m1.margin_value, m.margin_value_rush), 0) <> 0 and nvl(r.sell_price_1, 0) = 0"),
        QStringLiteral("            then r.recomended_price * (1 - nvl(m1.margin_value, m.margin_value_rush) / 100)"),
        QStringLiteral("            else nvl(r.sell_price_1, 0) end sup_price_1"),
        QStringLiteral("  from supplier_ref r, customer c, margin m, margin m1, user_statcode s, statcode_type t"),
        QStringLiteral(" where c.cus_id = r.cus_id and m.margin_id (+) = r.margin_id and m1.margin_id (+) = r.rabat_margin_id"),
        QStringLiteral("   and s.statcode_id (+) = r.ford_mli and t.statcodetype_id (+) = s.statcodetype_id"),
        QStringLiteral("   and upper(r.artnumber) like :partnumber || '%'"),
        QStringLiteral("   and (:cusid = 0 or r.cus_id = :cusid)"),
    });
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());

    ce_supplier = new TZComboEdit(this);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    // Typing that many characters of a supplier's name opens the supplier chooser by itself.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        ce_supplier->SetAutoClickLength(std::max(0, dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"))));
    e_article = new QLineEdit(this);
    e_article->setObjectName(QStringLiteral("e_article"));
    b_search = NamedButton<TZButton>(this, "b_search", 1000038, "&Search");
    b_def_sup = NamedButton<TZButton>(this, "b_def_sup", 1002265, "Set def.sup.");
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    const QString money = QStringLiteral(",##0.00;-,##0.00");
    tv = CreateRegisterView(
        grid,
        {{.field = QStringLiteral("CUS_NAME"), .textId = 1002094, .caption = QStringLiteral("Szállító"), .sorted = true},
         {.field = QStringLiteral("ARTNUMBER"), .textId = 1002095, .caption = QStringLiteral("Cikkszám")},
         {.field = QStringLiteral("ART_DESCRIPION"), .textId = 1002098, .caption = QStringLiteral("Megnevezés")},
         {.field = QStringLiteral("SUP_PRICE"), .textId = 1002097, .caption = QStringLiteral("N.Szállítói ár"),
          .displayFormat = money},
         {.field = QStringLiteral("SUP_PRICE_1"), .textId = 1011587, .caption = QStringLiteral("N.Száll.ár Gyors"),
          .displayFormat = money},
         {.field = QStringLiteral("REC_PRICE"), .textId = 1003576, .caption = QStringLiteral("N.Ajánlott ár"),
          .displayFormat = money},
         {.field = QStringLiteral("ZIZ_RECOMMENDED_PRICE"), .textId = 1101018, .caption = QStringLiteral("Nagyker ár"),
          .displayFormat = money},
         {.field = QStringLiteral("DEV"), .textId = 1005017, .caption = QStringLiteral("Devizanem")},
         {.field = QStringLiteral("MARGIN_CODE"), .textId = 1000798, .caption = QStringLiteral("Margin")},
         {.field = QStringLiteral("MLICODE"), .textId = 1012326, .caption = QStringLiteral("mli")},
         {.field = QStringLiteral("INDEX_CODE"), .textId = 1012635, .caption = QStringLiteral("Index kód")},
         {.field = QStringLiteral("LAST_MODIFIED"), .textId = 1000293, .caption = QStringLiteral("Dátum")},
         {.field = QStringLiteral("COUNTRY_OF_PRODUCTION"), .textId = 1000851,
          .caption = QStringLiteral("Gyártás országa")}},
        m_source.get());
    // The grid's keys are handled in eventFilter, which sees them before the grid does.
    tv->installEventFilter(this);
    // The index code column only where the installation keeps index codes.
    m_indexCodeType =
        RegisterQueryRow(QStringLiteral("select statcodetype_id from statcode_type where code = 'INDEX_CODE'"))
            .value(QStringLiteral("STATCODETYPE_ID"))
            .toInt();
    if (TZcxGridDBColumn *column = tv->ColumnByFieldName(QStringLiteral("INDEX_CODE")))
        column->SetVisible(m_indexCodeType > 0);
    // Starts hidden, because its use and its caption depend on the rows found; b_searchClick sets
    // both.
    if (TZcxGridDBColumn *column = tv->ColumnByFieldName(QStringLiteral("MLICODE")))
        column->SetVisible(false);
    // The columns have to exist before a stored layout can be applied to them. The layout is saved
    // under the same name in done().
    LoadGridLayout(QStringLiteral("CUSART_GRID"), tv);
    b_new = NamedButton<TZButton>(this, "b_new", 1000139, "Új");
    b_mod = NamedButton<TZButton>(this, "b_mod", 1000140, "Módosít");
    b_view = NamedButton<TZButton>(this, "b_view", 1003057, "Megtekint");
    b_del = NamedButton<TZButton>(this, "b_del", 1000141, "Töröl");
    b_list = NamedButton<TZButton>(this, "b_list", 1000934, "&Listáz");
    b_choose = NamedButton<TZButton>(this, "b_choose", 1000519, "&Kiválaszt");
    b_close = NamedButton<TZButton>(this, "b_close", 1000142, "Kilép");
    // Visibility is also the sign of choose mode: double click and Enter test isVisible on this
    // button to decide between taking and viewing a row.
    b_choose->setVisible(m_args.chooseMode);

    auto *filters = new QGridLayout;
    // Labels with a mnemonic name the field they lead to.
    const auto buddy = [this](QLabel *label, QWidget *field) {
        label->setBuddy(field);
        return label;
    };
    filters->addWidget(buddy(new QLabel(srText(1002088, "&Supplier"), this), ce_supplier), 0, 0);
    filters->addWidget(ce_supplier, 0, 1);
    filters->addWidget(b_def_sup, 0, 2);
    filters->addWidget(buddy(new QLabel(srText(1002089, "&Article"), this), e_article), 1, 0);
    filters->addWidget(e_article, 1, 1);
    filters->addWidget(b_search, 1, 2);
    qiro::parts::LayOutListWindow(this, filters, grid, {b_new, b_mod, b_view, b_del, b_list},
                                  {b_choose, b_close});

    // The brands' default suppliers.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        // Zero and repeated ids are dropped, so m_defaultSuppliers holds each positive supplier
        // once. It is filled before setSupplier below, which refreshes the buttons.
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select brand_id from ncar_brand where system_type is not null")))
            if (const int supplier = dm->GetSysParamInt(QStringLiteral("def_sup"), row.value(QStringLiteral("BRAND_ID")).toInt());
                supplier > 0 && !m_defaultSuppliers.contains(supplier))
                m_defaultSuppliers << supplier;
    }
    // A part number given by the caller is fixed for the life of the window, so the user can
    // change just the supplier filter.
    if (!m_args.partNumber.isEmpty()) {
        e_article->setText(m_args.partNumber.toUpper());
        e_article->setReadOnly(true);
    }
    // The caller's supplier goes first, then the installation's default one, and allSuppliers
    // overrides both with 0. That mode expects a part number, and its absence is reported as a
    // program error.
    int supplier = m_args.supplierId;
    if (supplier <= 0 && Tdata_mod::Instance())
        supplier = Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("def_sup"));
    if (m_args.allSuppliers) {
        supplier = 0;
        if (m_args.partNumber.isEmpty())
            ShowProgramError(QStringLiteral("CUSART.ALLSUPLIER:NOT FINISCODE"));
    }
    // Ends in updateButtons, which touches the buttons and the grid, so it can run no earlier than
    // this point, where all of them exist.
    setSupplier(supplier);

    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, [this] {
        TPartSupplierChoice choice;
        choice.owner = this;
        choice.brandId = Tdata_mod::Instance() ? Tdata_mod::Instance()->CurrentBrandId() : 0;
        choice.currentSupplierId = m_supplierId;
        choice.searchText = ce_supplier->text();
        const int chosen = TPartsServices::ChoosePartSupplier(choice);
        // A cancelled choice or the supplier already shown leaves the list open; a different one
        // goes through setSupplier and closes it.
        if (chosen > 0 && chosen != m_supplierId)
            setSupplier(chosen);
    });
    // Text typed by hand no longer stands for the supplier chosen earlier, so the id is dropped
    // and a search covers all suppliers until one is chosen. The signal is textEdited, which
    // setText does not send, so filling the box from setSupplier does not reset the id.
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] {
        m_supplierId = 0;
        filterChanged();
    });
    connect(b_def_sup, &QPushButton::clicked, this, [this] {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            setSupplier(dm->GetSysParamInt(QStringLiteral("def_sup")));
    });
    // Setting the text moves the cursor to the end, so its place is kept and restored; otherwise a
    // letter typed in the middle would throw the user to the end. The setText here does not send
    // textEdited again, so the handler does not call itself.
    connect(e_article, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = e_article->cursorPosition();
        e_article->setText(text.toUpper());
        e_article->setCursorPosition(at);
        filterChanged();
    });
    connect(b_search, &QPushButton::clicked, this, &Tcusart_frm::b_searchClick);
    connect(b_new, &QPushButton::clicked, this, &Tcusart_frm::b_newClick);
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(1); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_modClick(2); });
    connect(b_del, &QPushButton::clicked, this, &Tcusart_frm::b_delClick);
    connect(b_list, &QPushButton::clicked, this, [this] { ShowRegisterList(this, tv); });
    connect(b_choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Closing the list leaves an empty row with CUS_ID 0, which is not remembered. The last real
    // row thus survives a change of filter and b_searchClick can return to it.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        updateButtons();
        const QVariantMap row = CurrentRow();
        if (row.value(QStringLiteral("CUS_ID")).toInt() > 0) {
            m_rememberedSupplier = row.value(QStringLiteral("CUS_ID")).toInt();
            m_rememberedNumber = row.value(QStringLiteral("ARTNUMBER")).toString();
        }
    });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_choose->isVisible() && b_choose->isEnabled())
            b_choose->click();
        else if (b_view->isEnabled())
            b_modClick(2);
    });
    // The first search and the rights check wait until the window is shown, as they may ask a
    // question or close it.
    OnShowModal = [this](QObject *) { FormShow(); };
    updateButtons();
    resize(900, 520);
    FinishCreate();
}

// Defined here, where the types held by m_list and m_source are complete, as their deletion needs.
Tcusart_frm::~Tcusart_frm() = default;

// Accept, reject and closing the window all end in done(), so the column layout is stored
// whichever way the user leaves.
void Tcusart_frm::done(int result)
{
    SaveGridLayout(QStringLiteral("CUSART_GRID"), tv);
    TZForm::done(result);
}

void Tcusart_frm::FormShow()
{
    if (!qiro::parts::MaySeePartReferences()) {
        // The window is still being shown at this moment, so the rejection is queued for the event
        // loop and takes effect once the showing is finished.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    if (m_supplierId <= 0)
        ce_supplier->setFocus();
    // With a part number or for all suppliers the list is filled at once. With a default supplier
    // alone the result could be very long, so the list stays empty and the search button waits for
    // an entry.
    if (!m_args.partNumber.isEmpty() || m_args.allSuppliers)
        b_searchClick();
    else if (m_supplierId > 0)
        b_search->setEnabled(false); // a part number typed enables it
}

// Keeps the id and the displayed name together: a positive id shows that customer, 0 or less
// empties the box. Both cases go through filterChanged, so rows of the former supplier do not stay
// on screen.
void Tcusart_frm::setSupplier(int supplierId)
{
    m_supplierId = supplierId;
    if (supplierId > 0)
        DisplayCustomer(supplierId, 0, ce_supplier);
    else
        ce_supplier->clear();
    filterChanged();
}

void Tcusart_frm::filterChanged()
{
    // Closing first makes CurrentRow empty, so the updateButtons call below turns off what needs a
    // row. The rows shown thereby match the filter fields that stand above them.
    m_list->Close();
    b_search->setEnabled(true);
    // As the default button, search runs on Enter from the filter fields.
    b_search->setDefault(true);
    updateButtons();
}

// Returns an empty map for a closed or empty list, and callers test for that. Keys are upper-case
// field names whatever case the server sends. The grid may be sorted differently from the data, so
// the focused row is translated to a record position first.
QVariantMap Tcusart_frm::CurrentRow() const
{
    QVariantMap row;
    // No focused row gives -1, which is raised to 0, so the first row counts as the current one in
    // that case.
    const int position = m_list->Active() ? tv->RowPosition(std::max(0, tv->FocusedRowIndex())) : -1;
    if (position < 0 || m_list->RecordCount() == 0)
        return row;
    for (int i = 0; i < m_list->FieldCount(); ++i) {
        const TField *f = m_list->Fields(i);
        row.insert(f->FieldName().toUpper(), m_list->ValueAt(position, f));
    }
    // The prices as the supplier charges them.
    const double recommended = row.value(QStringLiteral("REC_PRICE")).toDouble();
    // Replaces the value the query computed under the same name, so the dialog receives the result
    // of SupplierNetPrice. The raw SELL_PRICE stays in the map beside it.
    row.insert(QStringLiteral("SUP_PRICE"),
               SupplierNetPrice(row.value(QStringLiteral("SELL_PRICE")).toDouble(),
                                row.value(QStringLiteral("MARGIN_VALUE")).toDouble(),
                                row.value(QStringLiteral("MLI_MARGIN")).toDouble(), recommended));
    // Works like the net price but from the rush values; MARGIN_VALUE_1 already holds the rush
    // margin the query selected.
    row.insert(QStringLiteral("SUP_PRICE_1"),
               SupplierRushPrice(row.value(QStringLiteral("SELL_PRICE_1")).toDouble(),
                                 row.value(QStringLiteral("MARGIN_VALUE_1")).toDouble(), recommended));
    return row;
}

void Tcusart_frm::updateButtons()
{
    const QVariantMap row = CurrentRow();
    const int supplier = row.value(QStringLiteral("CUS_ID")).toInt();
    const bool editable = m_args.editable && supplier > 0;
    // Modifying stays possible for a brand's default supplier, because the dialog then still lets
    // the unit be changed; deleting such a reference is ruled out in the next line.
    b_mod->setEnabled(editable);
    b_del->setEnabled(editable && !IsBrandDefaultSupplier(supplier));
    b_view->setEnabled(supplier > 0);
    b_choose->setEnabled(supplier > 0);
    // Depends on the supplier in the filter and not on the current row, since a new reference is
    // created for the filter's supplier. An empty list therefore does not prevent it, but a list
    // over all suppliers does.
    b_new->setEnabled(m_args.editable && m_supplierId > 0 && !IsBrandDefaultSupplier(m_supplierId));
}

void Tcusart_frm::b_searchClick()
{
    m_list->Close();
    const QString article = e_article->text().trimmed().toUpper();
    // With neither a supplier nor a number the query would return the whole table, so nothing is
    // searched.
    if (m_supplierId <= 0 && article.isEmpty())
        return;
    // The message asks whether the user wants to add another filter, so Yes ends the search and No
    // goes on with the supplier alone.
    if (article.isEmpty() &&
        AppMessageDlg(srText(1001093, "Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! Ad még szűrő "
                                      "feltételt?"),
                      mtConfirmation, mbYes | mbNo, mbNo) == mrYes)
        return;
    SetRegisterParam(*m_list, QStringLiteral("partnumber"), article);
    // The query takes 0 as "every supplier"; the same value is used when the supplier's name was
    // typed but not chosen.
    SetRegisterParam(*m_list, QStringLiteral("cusid"), std::max(0, m_supplierId));
    SetRegisterParam(*m_list, QStringLiteral("langid"), RegisterLanguageId());
    // Opening the list moves the current row: what to come back to is taken first.
    const int rememberedSupplier = m_rememberedSupplier;
    // Opening the list fires FocusedRowChanged, which overwrites both remembered members, so the
    // loop below works with these copies.
    const QString rememberedNumber = m_rememberedNumber;
    // Names the currency of references that have none of their own; without a data module it is 0.
    SetRegisterParam(*m_list, QStringLiteral("defcurrency"),
                     Tdata_mod::Instance() ? Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("def_currency")) : 0);
    // After a failure the search button is still enabled, since it is turned off at the very end,
    // so the user can try again at once.
    try {
        m_list->Open();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // The row the user was on comes back: the remembered supplier's first row while no
    // supplier filters the list, else the remembered part number when none was typed.
    int focused = tv->RowCount() > 0 ? 0 : -1;
    const TField *supplierField = m_list->FindField(QStringLiteral("CUS_ID"));
    const TField *numberField = m_list->FindField(QStringLiteral("ARTNUMBER"));
    const TField *statusType = m_list->FindField(QStringLiteral("FACTORY_NAME"));
    const TField *statusCode = m_list->FindField(QStringLiteral("MLICODE"));
    QString statusTitle;
    bool anyStatus = false, positioned = false;
    // One pass does two things: it finds the row to return to and learns whether a status code
    // occurs. It therefore runs to the end even after the row is found, and the positioned flag
    // keeps the first hit.
    for (int r = 0; r < tv->RowCount(); ++r) {
        const int position = tv->RowPosition(r);
        if (position < 0)
            continue;
        // With no supplier filter and remembered supplier 12, the first row of supplier 12 gets
        // the focus. With a supplier filter and an empty number field the remembered part number
        // decides. With both filters set the first row is taken.
        const bool bySupplier = m_supplierId <= 0 && rememberedSupplier > 0;
        const bool supplierHit =
            bySupplier && m_list->ValueAt(position, supplierField).toInt() == rememberedSupplier;
        const bool numberHit = !bySupplier && article.isEmpty() && !rememberedNumber.isEmpty() &&
                               m_list->ValueAt(position, numberField).toString() == rememberedNumber;
        if ((supplierHit || numberHit) && !positioned) {
            focused = r;
            positioned = true;
        }
        if (!m_list->ValueAt(position, statusCode).toString().isEmpty()) {
            anyStatus = true;
            // The caption comes from the first row that has a code and a type name, also when
            // later rows have codes of another type.
            if (statusTitle.isEmpty())
                statusTitle = m_list->ValueAt(position, statusType).toString();
        }
    }
    // The factory status code's column takes its type's name, shown only when used.
    if (TZcxGridDBColumn *column = tv->ColumnByFieldName(QStringLiteral("MLICODE"))) {
        // Without a name the column keeps its former caption, so a code whose type is unnamed
        // still has a heading.
        if (!statusTitle.isEmpty())
            column->SetCaption(statusTitle);
        column->SetVisible(anyStatus);
    }
    if (focused >= 0)
        tv->SetFocusedRowIndex(focused);
    // Pressing search again would give the same rows, so the button stays off until filterChanged
    // enables it.
    b_search->setEnabled(false);
    tv->setFocus();
    updateButtons();
}

void Tcusart_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The Insert key arrives here as well as the button, and the right is checked at the moment of
    // use, so a button enabled for an editable window is not enough.
    if (!b_new->isEnabled() || !dm || !dm->CheckRight(QStringLiteral("supplier_part_ref")))
        return;
    // The new reference starts from the part's own article group, unit and statistical number,
    // under the column names Setup reads.
    QVariantMap row{{QStringLiteral("ARTGROUP_ID"), m_args.artgroupId},
                    {QStringLiteral("ART_UNIT"), m_args.artUnitId},
                    {QStringLiteral("KSHNUMBER"), m_args.kshId}};
    const QString article = e_article->text().trimmed();
    // A number equal to the current row's already has a reference, so it is not offered again. A
    // search for "AB1" that found nothing leaves an empty row, and "AB1" is then carried into the
    // dialog.
    if (article != CurrentRow().value(QStringLiteral("ARTNUMBER")).toString())
        row.insert(QStringLiteral("ARTNUMBER"), article);
    Tcusart_insupd_frm dialog(this);
    dialog.Setup(0, m_supplierId, row, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An empty number field takes the number just saved, so the search below finds the new
    // reference and does not ask about a slow search. The field of a fixed part number is left
    // alone.
    if (e_article->text().trimmed().isEmpty() && !e_article->isReadOnly())
        e_article->setText(dialog.e_artnumber->text().trimmed().toUpper());
    b_searchClick();
}

// Mode 1 modifies and mode 2 views. Viewing needs a row and nothing else, while modifying needs
// the button's state, the data module and the right.
void Tcusart_frm::b_modClick(int mode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap row = CurrentRow();
    if (row.isEmpty() || (mode == 1 && (!b_mod->isEnabled() || !dm || !dm->CheckRight(QStringLiteral("supplier_part_ref")))))
        return;
    // Taken from the row, because the filter may cover all suppliers and hold 0.
    const int supplier = row.value(QStringLiteral("CUS_ID")).toInt();
    Tcusart_insupd_frm dialog(this);
    dialog.Setup(mode, supplier, row, IsBrandDefaultSupplier(supplier));
    // After viewing nothing can have changed, so the list is not read again.
    if (dialog.exec() == QDialog::Accepted && mode == 1)
        b_searchClick();
}

void Tcusart_frm::b_delClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap row = CurrentRow();
    // The conditions run from left to right, so the question appears last and just for a row the
    // user may delete.
    if (!b_del->isEnabled() || row.isEmpty() || !dm || !dm->CheckRight(QStringLiteral("supplier_part_ref")) ||
        AppMessageDlg(srText(1003446, "Biztosan törli?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    try {
        TZRpcClientDBQuery query;
        query.SetSession(RegisterSession());
        // Number and supplier together name the reference. The number is compared exactly, unlike
        // in the search, so it is passed as the row holds it. Deletion and commit go to the server
        // in one block.
        query.SetSql({QStringLiteral("BEGIN DELETE FROM supplier_ref WHERE artnumber = :partnumber AND cus_id = :pcusid; "
                                     "COMMIT; END;")});
        SetRegisterParam(query, QStringLiteral("partnumber"), row.value(QStringLiteral("ARTNUMBER")));
        SetRegisterParam(query, QStringLiteral("pcusid"), row.value(QStringLiteral("CUS_ID")));
        query.ExecSQL();
    } catch (const std::exception &e) {
        // A refusal by the server, for instance for a reference still in use, is shown and leaves
        // the window open.
        ShowRegisterError(this, e);
    }
}

// Returning true keeps a handled key from the grid. The Insert, Delete and Ctrl+Enter branches
// test their button first, so a key does no more than the button would; with the button off the
// key passes on.
bool Tcusart_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (key->key() == Qt::Key_Insert && b_new->isEnabled()) {
            b_newClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete && b_del->isEnabled()) {
            b_delClick();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && ctrl && b_mod->isEnabled()) {
            b_modClick(1);
            return true;
        }
        // Enter as a double click: the row is taken where the window chooses, else viewed.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !ctrl) {
            if (b_choose->isVisible() && b_choose->isEnabled())
                b_choose->click();
            else if (b_view->isEnabled())
                b_modClick(2);
            // Used up even when no row can be taken or viewed, so Enter does not travel on to the
            // dialog, where it would press the default search button.
            return true;
        }
        // The shortcut is taken from the main menu's own setting, so the search opens from this
        // modal window with the current part number, which is empty without a row.
        if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), key->keyCombination())) {
            if (Tdata_mod *dm = Tdata_mod::Instance())
                dm->ShowPartInfoSearch(CurrentRow().value(QStringLiteral("ARTNUMBER")).toString());
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Builds the fields and fills the boxes that do not depend on a record. The caller must call Setup
// before exec; the status and index code boxes stay empty until then, since their types come from
// the row.
Tcusart_insupd_frm::Tcusart_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cusart_insupd_frm"));
    setWindowTitle(srText(1000557, "Szállítói cikkszám"));
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    int row = 0;
    // Counts row up after placing the pair, so row - 1 is the line just added. The code below
    // relies on that in three places, each directly after its add call.
    const auto add = [&](int id, const char *text, QWidget *field) {
        auto *label = new QLabel(srText(id, text), panel);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    };
    const auto edit = [panel](const char *name, int length) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        return e;
    };
    const auto combo = [panel](const char *name) {
        auto *c = new QComboBox(panel);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    e_artnumber = edit("e_artnumber", 40);
    e_description = edit("e_description", 100);
    e_factory_number = edit("e_factory_number", 30);
    ne_sell_price = srNumber(panel, "ne_sell_price", 2);
    ne_sell_price_1 = srNumber(panel, "ne_sell_price_1", 2);
    ne_rec_price = srNumber(panel, "ne_rec_price", 2);
    ne_rec_price_1 = srNumber(panel, "ne_rec_price_1", 2);
    ne_wholesale = srNumber(panel, "ne_wholesale", 2);
    ne_min_order = srNumber(panel, "ne_min_order", 0);
    ne_weight = srNumber(panel, "ne_weight", 0);
    dbc_margin = combo("dbc_margin");
    dbc_rabat = combo("dbc_rabat");
    dbc_artgroup = combo("dbc_artgroup");
    dbc_unit = combo("dbc_unit");
    // The save refuses a reference without number, description or VAT code; the group and
    // the unit are marked as the program's form marks them.
    for (QWidget *w : std::initializer_list<QWidget *>{e_artnumber, e_description, dbc_artgroup, dbc_unit})
        qiro::invoicing::MarkRequired(w);
    dbc_tax = combo("dbc_tax");
    qiro::invoicing::MarkRequired(dbc_tax);
    add(1002210, "&Art number", e_artnumber);
    add(1002090, "&Description", e_description);
    add(1002091, "N.Szállítói ár", ne_sell_price);
    // The currency the supplier's price is in, beside it.
    l_currency = new QLabel(panel);
    l_currency->setObjectName(QStringLiteral("l_currency"));
    // Placed beside the supplier price, which was added last; another add call in between would
    // move the currency to the wrong line.
    grid->addWidget(l_currency, row - 1, 2);
    add(1011587, "N.Száll.ár Gyors", ne_sell_price_1);
    add(1003460, "N.Ajánlott ár", ne_rec_price);
    add(1012009, "N.ajánlott ár gyors", ne_rec_price_1);
    add(1101018, "Nettó nagyker ár", ne_wholesale);
    add(1002030, "Min.order q.", ne_min_order);
    add(1002006, "Art&group *", dbc_artgroup);
    add(1002092, "Art unit *", dbc_unit);
    add(1000798, "Margin", dbc_margin);
    add(1000560, "Rabat code", dbc_rabat);
    add(1002403, "Gyári cikkszám", e_factory_number);
    // Holds a description for reading; the value that is saved is kshId, so text and id have to
    // change together.
    ce_ksh = edit("ce_ksh", 200);
    auto *kshButton = new QToolButton(panel);
    kshButton->setObjectName(QStringLiteral("ce_kshButton"));
    kshButton->setText(QStringLiteral("..."));
    auto *kshLabel = new QLabel(srText(1000187, "&Ksh number"), panel);
    kshLabel->setBuddy(ce_ksh);
    grid->addWidget(kshLabel, row, 0);
    grid->addWidget(ce_ksh, row, 1);
    grid->addWidget(kshButton, row++, 2);
    // Label, field and button are hidden together in an installation that does not use these
    // numbers, while a kshId from the row or the article group is still kept and saved.
    const bool ksh = Tdata_mod::Instance() && Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("use_KSH"));
    for (QWidget *w : {static_cast<QWidget *>(kshLabel), static_cast<QWidget *>(ce_ksh), static_cast<QWidget *>(kshButton)})
        w->setVisible(ksh);
    connect(kshButton, &QToolButton::clicked, this, [this] {
        int kind = 0;
        QString kindName, number, description;
        const int chosen = ChooseKshNumber(kshId, true, true, false, kind, kindName, number, description);
        // Without a choice both the id and the text keep what they had.
        if (chosen <= 0)
            return;
        kshId = chosen;
        ce_ksh->setText(QStringList{kindName, number, description}.join(QStringLiteral(", ")));
    });
    // Typed text cannot be turned back into an id, so editing drops it and the save sends null.
    // The setText calls in the picker and in Setup do not send this signal.
    connect(ce_ksh, &QLineEdit::textEdited, this, [this] { kshId = 0; });
    add(1000300, "ÁFA &kód:", dbc_tax);
    add(1012474, "Net. súly", ne_weight);
    dbc_mli = combo("dbc_mli");
    dbc_index = combo("dbc_index");
    dbc_country = combo("dbc_country");
    add(1012326, "mli", dbc_mli);
    // The label's text is replaced by the type's name in Setup, so it is picked out of the grid
    // right after it was added.
    l_mli = qobject_cast<QLabel *>(grid->itemAtPosition(row - 1, 0)->widget());
    add(1012635, "Index kód", dbc_index);
    l_index = qobject_cast<QLabel *>(grid->itemAtPosition(row - 1, 0)->widget());
    add(1000851, "Gyártás országa", dbc_country);
    e_rec_curr = edit("e_rec_curr", 40);
    e_rec_curr->setReadOnly(true);
    add(1003877, "N.Ajánlott ár deviza", e_rec_curr);
    // Read-only groups: the replacement chain, the exchange-part data of Ford and the
    // discount data of Daimler.
    const auto group = [&](const char *name, int id, const char *title,
                           const QList<std::tuple<const char *, int, const char *>> &fields) {
        auto *box = new QGroupBox(srText(id, title), panel);
        box->setObjectName(QLatin1String(name));
        auto *form = new QFormLayout(box);
        for (const auto &[field, labelId, label] : fields) {
            auto *e = new QLineEdit(box);
            // Setup finds these fields again by this object name, as they have no members of their
            // own. The names in the lists below and those in Setup have to stay the same.
            e->setObjectName(QLatin1String(field));
            e->setReadOnly(true);
            form->addRow(srText(labelId, label), e);
        }
        grid->addWidget(box, row++, 0, 1, 3);
        return box;
    };
    gb_replacement = group("gb_replacement", 1012963, "Cikkszám csere",
                           {{"e_repl_type", 1002205, "Cserekód"},
                            {"e_prev_number", 1012964, "Előző cikkszám"},
                            {"e_next_number", 1012965, "Köv.  cikkszám"},
                            {"e_main_number", 1012966, "Fő cikkszám"}});
    gb_ford = group("gb_ford", 1002012, "Ford data",
                    {{"e_eurocode", 1002014, "&Euro code"},
                     {"e_return_price", 1002016, "Return pr&ice"},
                     {"e_origin_code", 1002013, "Origi&n code"},
                     {"e_model_code", 1002292, "Modell kód"},
                     {"e_hazard_code", 1002293, "Hazard kód"}});
    gb_daimler = group("gb_daimler", 0, "Daimler adatok",
                       {{"e_division_code", 0, "Devízós Kód"}, {"e_daimler_group", 0, "Daimler Rabattcsoport"}});
    LayOutEditDialog(this, panel, btn_Ok, btn_Cancel);
    // The boxes have to be filled before Setup, which selects entries by id and would otherwise
    // end up on nothing.
    srFill(dbc_margin, kMargins);
    srFill(dbc_rabat, kMargins);
    srFill(dbc_artgroup, QStringLiteral("select g.artgroup_id id, g.description name from artgroup g where "
                                        "g.deleted is null order by 2"));
    srFill(dbc_unit, QStringLiteral("select u.art_unit_id id, paramsname('ART_UNIT', :langid, u.art_unit_id) name "
                                    "from art_unit u where u.deleted is null order by 2"));
    srFill(dbc_tax, QStringLiteral("select tax_id id, paramsname('TAXCODE', :langid, tax_id) name from taxcode "
                                   "where deleted is null order by 2"));
    srFill(dbc_country, QStringLiteral("select country_code_id id, iso_code || ' ' || description name from "
                                       "country_code where deleted is null order by iso_code"));
    // Sent for a choice by the user; the selection Setup makes does not send it, so Setup calls
    // dbc_artgroupChange itself.
    connect(dbc_artgroup, &QComboBox::activated, this, &Tcusart_insupd_frm::dbc_artgroupChange);
    for (QWidget *w : {static_cast<QWidget *>(dbc_margin), static_cast<QWidget *>(dbc_rabat),
                       static_cast<QWidget *>(dbc_unit), static_cast<QWidget *>(e_artnumber),
                       static_cast<QWidget *>(dbc_mli), static_cast<QWidget *>(dbc_index)})
        w->installEventFilter(this);
    // A number typed with an empty description takes the part's name.
    connect(e_artnumber, &QLineEdit::editingFinished, this, [this] {
        // A description already entered is kept, and an empty number has nothing to look up.
        if (!e_description->text().trimmed().isEmpty() || e_artnumber->text().trimmed().isEmpty())
            return;
        // Looks for the part under the upper-case number and takes its name in the session's
        // language, else the general name. A number that is not found leaves the description
        // empty, which btn_OkClick then refuses.
        e_description->setText(RegisterQueryRow(QStringLiteral("select nvl((select n.name from art_name n where "
                                                               "n.art_id = a.art_id and n.language = :langid), "
                                                               "a.art_name) name from article a where a.art_number = "
                                                               ":partnumber"),
                                                {{QStringLiteral("langid"), RegisterLanguageId()},
                                                 {QStringLiteral("partnumber"), e_artnumber->text().trimmed().toUpper()}})
                                   .value(QStringLiteral("NAME"))
                                   .toString());
    });
    connect(btn_Ok, &QPushButton::clicked, this, &Tcusart_insupd_frm::btn_OkClick);
    FinishCreate();
}

// Takes a map as CurrentRow returns it, or the few values b_newClick puts together; a missing key
// reads as empty text or 0. It sets the fields first and enables them last, and it runs before the
// dialog is shown, which is why visibility is asked with isVisibleTo.
void Tcusart_insupd_frm::Setup(int aMode, int aSupplierId, const QVariantMap &row, bool brandDefault)
{
    mode = aMode;
    supplierId = aSupplierId;
    defaultSupplier = brandDefault;
    // Serves two checks later: being empty for a new reference it makes btn_OkClick look for a
    // duplicate, and for a modified one it tells the server which record to change.
    openedNumber = mode == 0 ? QString() : row.value(QStringLiteral("ARTNUMBER")).toString();
    e_artnumber->setText(row.value(QStringLiteral("ARTNUMBER")).toString());
    e_description->setText(row.value(QStringLiteral("ART_DESCRIPION")).toString());
    e_factory_number->setText(row.value(QStringLiteral("E_PART_NUMBER")).toString());
    ne_sell_price->setValue(row.value(QStringLiteral("SUP_PRICE")).toDouble());
    ne_sell_price_1->setValue(row.value(QStringLiteral("SUP_PRICE_1")).toDouble());
    ne_rec_price->setValue(row.value(QStringLiteral("REC_PRICE")).toDouble());
    ne_rec_price_1->setValue(row.value(QStringLiteral("RECOMENDED_PRICE_1")).toDouble());
    ne_wholesale->setValue(row.value(QStringLiteral("ZIZ_RECOMMENDED_PRICE")).toDouble());
    ne_min_order->setValue(row.value(QStringLiteral("MIN_ORDER_QUANTITY")).toDouble());
    ne_weight->setValue(row.value(QStringLiteral("NET_WEIGHT")).toDouble());
    srSelect(dbc_margin, row.value(QStringLiteral("MARGIN_ID")).toInt());
    srSelect(dbc_rabat, row.value(QStringLiteral("RABAT_MARGIN_ID")).toInt());
    // Viewed without a rush margin, the rush orders take the normal margin: the field says so
    // by the margin's rush description.
    const int margin = row.value(QStringLiteral("MARGIN_ID")).toInt();
    if (mode == 2 && row.value(QStringLiteral("RABAT_MARGIN_ID")).toInt() <= 0 && margin > 0) {
        const QString rush = RegisterQueryRow(QStringLiteral("select rush_description from margin where margin_id = :m"),
                                              {{QStringLiteral("m"), margin}})
                                 .value(QStringLiteral("RUSH_DESCRIPTION"))
                                 .toString()
                                 .trimmed();
        if (rush.isEmpty()) {
            srSelect(dbc_rabat, margin);
        } else {
            // With margin 5 and the rush text "Express" an entry "Express" carrying the id 5 is
            // added at the end. It is selected by its position, since a search for id 5 would find
            // the normal margin's entry first.
            dbc_rabat->addItem(rush, margin);
            dbc_rabat->setCurrentIndex(dbc_rabat->count() - 1);
        }
    }
    // A new reference is priced in the home currency; a stored one in its own.
    if (mode == 0) {
        // The home currency, named as the list names a reference's currency.
        const int home = Tdata_mod::Instance() ? Tdata_mod::Instance()->DefaultCurrencyData().currency_id : 0;
        // The currency's name in the session's language, else its ISO code, by the same rule as
        // the DEV column of the list.
        l_currency->setText(
            RegisterQueryRow(QStringLiteral("select nvl(paramsmemo('CURRENCY', :langid, :c), (select x.iso_code from "
                                            "currency x where x.currency_id = :c)) dev from dual"),
                             {{QStringLiteral("langid"), RegisterLanguageId()}, {QStringLiteral("c"), home}})
                .value(QStringLiteral("DEV"))
                .toString());
    } else {
        l_currency->setText(row.value(QStringLiteral("DEV")).toString());
    }
    // Selected before dbc_artgroupChange runs further down, which fills in the group's unit just
    // where none is chosen yet.
    srSelect(dbc_unit, row.value(QStringLiteral("ART_UNIT")).toInt());
    srSelect(dbc_tax, row.value(QStringLiteral("TAX_ID")).toInt());
    srSelect(dbc_artgroup, row.value(QStringLiteral("ARTGROUP_ID")).toInt());
    kshId = row.value(QStringLiteral("KSHNUMBER")).toInt();
    if (kshId > 0)
        ce_ksh->setText(RegisterQueryRow(QStringLiteral("select get_ksh_description(:pksh, :langid) ksh from dual"),
                                         {{QStringLiteral("pksh"), kshId}, {QStringLiteral("langid"), RegisterLanguageId()}})
                            .value(QStringLiteral("KSH"))
                            .toString());
    // Hidden to begin with, so a reference without an article group does not show it;
    // dbc_artgroupChange turns it on for the right kind of group.
    gb_ford->setVisible(false);
    if (dbc_artgroup->currentData().toInt() > 0)
        dbc_artgroupChange();
    // The factory status code of the row's type, else of the installation's; hidden
    // without a type. The index codes only where that type exists.
    int statusType = row.value(QStringLiteral("STATCODETYPE_ID")).toInt();
    if (statusType <= 0 && Tdata_mod::Instance())
        statusType = Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("factory_statcode"));
    // Stored before the next line, as fillStatusCodes and later the Insert key read the type from
    // this member.
    m_statusType = statusType;
    fillStatusCodes(row.value(QStringLiteral("FORD_MLI")).toInt());
    const QVariantMap type = RegisterQueryRow(
        QStringLiteral("select nvl(paramsname('STATCODE_TYPE', :langid, statcodetype_id), name) name from "
                       "statcode_type where statcodetype_id = :t"),
        {{QStringLiteral("langid"), RegisterLanguageId()}, {QStringLiteral("t"), statusType}});
    if (!type.isEmpty())
        l_mli->setText(type.value(QStringLiteral("NAME")).toString());
    // An id whose type does not exist gives an empty result and hides the box as well, so a stale
    // system parameter does not leave an empty choice.
    dbc_mli->setVisible(statusType > 0 && !type.isEmpty());
    // The dialog is not on screen yet, so isVisible would be false for both; isVisibleTo tells
    // whether the box will show once the dialog does.
    l_mli->setVisible(dbc_mli->isVisibleTo(this));
    const int indexType =
        RegisterQueryRow(QStringLiteral("select statcodetype_id from statcode_type where code = 'INDEX_CODE'"))
            .value(QStringLiteral("STATCODETYPE_ID"))
            .toInt();
    // Set before fillIndexCodes, which binds it; a type that does not exist is 0, and the box is
    // then hidden.
    m_indexType = indexType;
    fillIndexCodes(row.value(QStringLiteral("INDEX_CODE")).toString());
    dbc_index->setVisible(indexType > 0);
    l_index->setVisible(indexType > 0);
    const auto setText = [this](const char *name, const QString &text) {
        if (auto *e = findChild<QLineEdit *>(QLatin1String(name)))
            e->setText(text);
    };
    const QString replacement = row.value(QStringLiteral("REPLTYPECODE")).toString();
    // The code list is keyed by the first character alone, so a type code "3A" is looked up as
    // item 3.
    setText("e_repl_type",
            replacement.isEmpty()
                ? QString()
                : RegisterQueryRow(QStringLiteral("select description from code_list where list_name = 'replacement' "
                                                  "and item_id = :t"),
                                   {{QStringLiteral("t"), replacement.left(1).toInt()}})
                      .value(QStringLiteral("DESCRIPTION"))
                      .toString());
    setText("e_prev_number", row.value(QStringLiteral("PREV_PART_NUMBER")).toString());
    setText("e_next_number", row.value(QStringLiteral("NEXT_PART_NUMBER")).toString());
    setText("e_main_number", row.value(QStringLiteral("FO_CIKKSZAM")).toString());
    setText("e_eurocode", row.value(QStringLiteral("FORD_EUROCODE")).toString());
    // A missing return price stays blank, while a stored zero is shown as an amount.
    setText("e_return_price", row.value(QStringLiteral("FORD_RETURN_PRICE")).isNull()
                                  ? QString()
                                  : qiro::AmountText(row.value(QStringLiteral("FORD_RETURN_PRICE")).toDouble(), 2));
    setText("e_origin_code", row.value(QStringLiteral("FORD_ORIGIN_CODE")).toString());
    setText("e_model_code", row.value(QStringLiteral("MODELCODE")).toString());
    setText("e_hazard_code", row.value(QStringLiteral("HAZARDCODE")).toString());
    setText("e_division_code", row.value(QStringLiteral("DIVISION_CODE")).toString());
    setText("e_daimler_group", row.value(QStringLiteral("DAIMLER_RABATT_GROUP")).toString());
    // Kept for the save: the Ford and Daimler values are read-only here, and btn_OkClick sends
    // them back from this copy in their stored form.
    m_row = row;
    const double inCurrency = row.value(QStringLiteral("RECOMMENDED_CURR_PRICE")).toDouble();
    // A zero means that no price in a foreign currency is stored, so neither the amount nor its
    // currency is shown.
    e_rec_curr->setText(inCurrency == 0 ? QString()
                                        : qiro::AmountText(inCurrency, 2) + u' ' +
                                              row.value(QStringLiteral("REMOMMENDED_DEV")).toString());
    // The Daimler data only for a session of those brands.
    const QString brand = Tdata_mod::Instance() ? Tdata_mod::Instance()->CurrentBrandName().toUpper() : QString();
    gb_daimler->setVisible(brand.contains(QStringLiteral("MERCEDES")) || brand.contains(QStringLiteral("SMART")));
    const QString country = row.value(QStringLiteral("COUNTRY_OF_PRODUCTION")).toString();
    // Starts at 1 to pass over the blank entry. The entries read "HU Hungary", and the record
    // holds the code alone, so the first word is compared.
    for (int i = 1; i < dbc_country->count(); ++i)
        if (dbc_country->itemText(i).section(u' ', 0, 0) == country)
            dbc_country->setCurrentIndex(i);
    // A brand default supplier's reference changes only its unit; nothing changes
    // without the right.
    const bool right = HasRight(QStringLiteral("supplier_part_ref"), false);
    // True for a new reference and for a modification unless the supplier is a brand's default;
    // viewing and a missing right both give false.
    const bool editable = right && (mode == 0 || (mode == 1 && !defaultSupplier));
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QDoubleSpinBox *>(w) || qobject_cast<QComboBox *>(w))
            w->setEnabled(editable);
    // Has to follow the loop, which has just disabled this box along with the others. For a
    // brand's default supplier in mode 1 it becomes the one field that can be changed.
    dbc_unit->setEnabled(editable || (right && mode == 1 && defaultSupplier));
    // Without a field to change there is nothing to save, so a viewed reference leaves just the
    // way out.
    btn_Ok->setVisible(editable || dbc_unit->isEnabled());
}

// The type's id is written into the SQL because srFill binds no parameter but the language. Each
// entry starts with the code and a blank, and btn_OkClick cuts the marketing code from it, so this
// format must stay.
void Tcusart_insupd_frm::fillStatusCodes(int currentId)
{
    srFill(dbc_mli, QStringLiteral("select s.statcode_id id, s.statcode || ' ' || nvl(paramsname('USER_STATCODE', "
                                   ":langid, s.statcode_id), s.name) name from user_statcode s where s.deleted is null "
                                   "and s.statcodetype_id = %1 order by s.statcode")
                        .arg(m_statusType));
    srSelect(dbc_mli, currentId);
}

// Unlike the other boxes this one carries the code's text as its data, since the reference stores
// the code and not an id. A code that is no longer live selects the blank entry.
void Tcusart_insupd_frm::fillIndexCodes(const QString &current)
{
    dbc_index->clear();
    dbc_index->addItem(QString(), QString());
    for (const QVariantMap &code : RegisterQueryRows(
             QStringLiteral("select statcode from user_statcode where deleted is null and statcodetype_id = :t order "
                            "by statcode"),
             {{QStringLiteral("t"), m_indexType}}))
        dbc_index->addItem(code.value(QStringLiteral("STATCODE")).toString(), code.value(QStringLiteral("STATCODE")));
    dbc_index->setCurrentIndex(std::max(0, dbc_index->findData(current)));
}

void Tcusart_insupd_frm::dbc_artgroupChange()
{
    const QVariantMap group = RegisterQueryRow(
        QStringLiteral("select art_unit_id, def_tax_id, def_ksh_id, get_ksh_description(def_ksh_id, :langid) ksh, "
                       "description, artgroup_type_code from artgroup where artgroup_id = :pgroup"),
        {{QStringLiteral("pgroup"), dbc_artgroup->currentData().toInt()}, {QStringLiteral("langid"), RegisterLanguageId()}});
    // A unit already chosen is kept, whether it came from the record or from the user; the group's
    // unit just fills a gap.
    if (dbc_unit->currentData().toInt() <= 0)
        srSelect(dbc_unit, group.value(QStringLiteral("ART_UNIT_ID")).toInt());
    // The group's statistical number comes with it.
    if (group.value(QStringLiteral("DEF_KSH_ID")).toInt() > 0) {
        // Id and text are replaced together, so the number shown is the one that will be saved.
        kshId = group.value(QStringLiteral("DEF_KSH_ID")).toInt();
        ce_ksh->setText(group.value(QStringLiteral("KSH")).toString());
    }
    // The Ford data only for the groups of type 1.
    gb_ford->setVisible(group.value(QStringLiteral("ARTGROUP_TYPE_CODE")).toInt() == 1);
    // Setup calls this before the dialog is shown, when isVisible is false, so the warning about a
    // missing default VAT code appears just for a group the user picks. The VAT box keeps its
    // value in that case.
    if (group.value(QStringLiteral("DEF_TAX_ID")).toInt() > 0)
        srSelect(dbc_tax, group.value(QStringLiteral("DEF_TAX_ID")).toInt());
    else if (!group.isEmpty() && isVisible())
        AppMessageDlg(FormatB(srText(1012057, "A(z) %s cikkcsoportnak nincs alapértelmezett ÁFA kódja!"),
                              {group.value(QStringLiteral("DESCRIPTION"))}),
                      mtWarning, mbOK);
}

// Checks the fields, then the uniqueness of the number, then saves; the first refusal ends it with
// the focus on the field concerned. The number is put in upper case here, so the check and the
// save use the same form.
void Tcusart_insupd_frm::btn_OkClick()
{
    const QString number = e_artnumber->text().trimmed().toUpper();
    const auto refuse = [](int id, const char *text, QWidget *focus) {
        AppMessageDlg(srText(id, text), mtWarning, mbOK);
        focus->setFocus();
    };
    if (number.isEmpty())
        return refuse(1003445, "A cikkszám megadása kötelező!", e_artnumber);
    if (e_description->text().trimmed().isEmpty())
        return refuse(1003431, "A megnevezés megadása kötelező!", e_description);
    if (dbc_tax->currentData().toInt() <= 0)
        return refuse(1004452, "Az ÁFA kód megadása kötelező!", dbc_tax);
    try {
        // The query runs when the number is new or changed. Opened as "ab-1" and saved as "AB-1"
        // it counts as unchanged; otherwise the record would find itself and be refused. The same
        // number may exist under another supplier.
        if (number != openedNumber.toUpper() &&
            !RegisterQueryRow(QStringLiteral("select 1 x from supplier_ref where cus_id = :pcusid and "
                                             "upper(artnumber) = :partnumber"),
                              {{QStringLiteral("pcusid"), supplierId}, {QStringLiteral("partnumber"), number}})
                 .isEmpty())
            return refuse(1003442, "Ez a cikkszám már használatban van!", e_artnumber);
        // The blank entry has the id 0, which is not a record, so it goes to the server as null.
        // The VAT code needs no such step, being checked above.
        const auto idOrNull = [](QComboBox *c) { return c->currentData().toInt() > 0 ? c->currentData() : QVariant(); };
        // The names must be those of the procedure's parameters. The marketing code is the first
        // word of the status entry, so "M12 Filter" sends "M12", and the country is cut in the
        // same way. A hidden index box sends null. The spin boxes for weight and quantity show no
        // decimals, and both values are sent as whole numbers.
        QList<QPair<QString, QVariant>> params{
            {QStringLiteral("pcus_id"), supplierId},
            {QStringLiteral("pARTNUMBER"), number},
            {QStringLiteral("pART_DESCRIPION"), e_description->text().trimmed()},
            {QStringLiteral("pSELL_PRICE"), ne_sell_price->value()},
            {QStringLiteral("pSELL_PRICE_1"), ne_sell_price_1->value()},
            {QStringLiteral("pQMB_RECOMMENDED_PRICE"), ne_wholesale->value()},
            {QStringLiteral("pART_UNIT"), idOrNull(dbc_unit)},
            {QStringLiteral("pKSHNUMBER"), kshId > 0 ? QVariant(kshId) : QVariant()},
            {QStringLiteral("pTAX_ID"), dbc_tax->currentData()},
            {QStringLiteral("partgroup_id"), idOrNull(dbc_artgroup)},
            {QStringLiteral("pprecomended_price"), ne_rec_price->value()},
            {QStringLiteral("precomended_price_1"), ne_rec_price_1->value()},
            {QStringLiteral("ppmargin_id"), idOrNull(dbc_margin)},
            {QStringLiteral("pprabat_margin_id"), idOrNull(dbc_rabat)},
            {QStringLiteral("ppe_part_number"), e_factory_number->text().trimmed()},
            {QStringLiteral("pnet_weight"), qRound(ne_weight->value())},
            {QStringLiteral("pmin_order_quantity"), qRound(ne_min_order->value())},
            {QStringLiteral("pFORD_MLI"), idOrNull(dbc_mli)},
            {QStringLiteral("pmarketing_code"),
             dbc_mli->currentData().toInt() > 0 ? QVariant(dbc_mli->currentText().section(u' ', 0, 0)) : QVariant()},
            {QStringLiteral("pindex_code"), dbc_index->isVisibleTo(this) && !dbc_index->currentData().toString().isEmpty()
                                                ? dbc_index->currentData()
                                                : QVariant()},
            {QStringLiteral("pFORD_EUROCODE"), m_row.value(QStringLiteral("FORD_EUROCODE"))},
            {QStringLiteral("pFORD_ORIGIN_CODE"), m_row.value(QStringLiteral("FORD_ORIGIN_CODE"))},
            {QStringLiteral("pFORD_RETURN_PRICE"), m_row.value(QStringLiteral("FORD_RETURN_PRICE"))},
            {QStringLiteral("pdivision_code"), m_row.value(QStringLiteral("DIVISION_CODE"))},
            {QStringLiteral("pdaimler_rabatt_group"), m_row.value(QStringLiteral("DAIMLER_RABATT_GROUP"))},
            {QStringLiteral("pcountry_of_production"),
             dbc_country->currentIndex() > 0 ? QVariant(dbc_country->currentText().section(u' ', 0, 0)) : QVariant()}};
        // The server finds the reference by the number it had.
        if (mode == 1)
            params.append({QStringLiteral("pold_artnumber"), openedNumber});
        RunRegisterProc(mode == 0 ? QStringLiteral("INSERT_SUPPLIER_REF") : QStringLiteral("UPDATE_SUPPLIER_REF"), params);
    } catch (const std::exception &e) {
        // The dialog stays open with what was entered, so the user can correct it and save again.
        ShowRegisterError(this, e);
        return;
    }
    // Reached after a successful save alone, so the list window can take Accepted as the sign to
    // search again.
    accept();
}

// Insert on a box opens the register behind it, and the part search shortcut works from the number
// field. Other keys go on to the field.
bool Tcusart_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *combo = qobject_cast<QComboBox *>(watched);
        if (key->key() == Qt::Key_Insert && combo && combo->isEnabled() &&
            (combo == dbc_margin || combo == dbc_rabat || combo == dbc_unit)) {
            const int current = combo->currentData().toInt();
            const int chosen = combo == dbc_unit ? ChooseArtUnit(current, true, true)
                                                 : ChooseMargin(current, true, true, this);
            // The register may have added, renamed or removed entries, so the box is read again.
            // That empties the selection, and the id returned is selected afterwards.
            if (combo == dbc_unit)
                srFill(dbc_unit, QStringLiteral("select u.art_unit_id id, paramsname('ART_UNIT', :langid, "
                                                "u.art_unit_id) name from art_unit u where u.deleted is null order by 2"));
            else
                srFill(combo, kMargins);
            srSelect(combo, chosen);
            return true;
        }
        // Insert on the factory status code or the index code opens the codes of its type.
        if (key->key() == Qt::Key_Insert && combo && combo->isEnabled() && (combo == dbc_mli || combo == dbc_index)) {
            TUserStatcodeChoice choice;
            choice.owner = this;
            choice.codeTypeId = combo == dbc_mli ? m_statusType : m_indexType;
            // The chooser works with ids. The status box has the id at hand, but the index box
            // holds the code's text, so its id is looked up within the index type.
            choice.codeId = combo == dbc_mli ? dbc_mli->currentData().toInt()
                                             : RegisterQueryRow(QStringLiteral("select statcode_id from user_statcode "
                                                                               "where statcode = :c and statcodetype_id = :t"),
                                                                {{QStringLiteral("c"), dbc_index->currentData()},
                                                                 {QStringLiteral("t"), m_indexType}})
                                                   .value(QStringLiteral("STATCODE_ID"))
                                                   .toInt();
            const int chosen = TPartsServices::ChooseUserStatcode(choice);
            // The way back mirrors this: the status box takes the id as it is, while for the index
            // box the chosen id is turned into its code text again.
            if (combo == dbc_mli)
                fillStatusCodes(chosen);
            else
                fillIndexCodes(RegisterQueryRow(QStringLiteral("select statcode from user_statcode where statcode_id = "
                                                               ":i"),
                                                {{QStringLiteral("i"), chosen}})
                                   .value(QStringLiteral("STATCODE"))
                                   .toString());
            return true;
        }
        if (watched == e_artnumber && IsMainMenuShortcut(QStringLiteral("mi_partsearch"), key->keyCombination())) {
            if (Tdata_mod *dm = Tdata_mod::Instance())
                dm->ShowPartInfoSearch(e_artnumber->text().trimmed());
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Opens the window modally for a user who has at least one of three rights, and reports the chosen
// reference through args. True means that a row was taken in choose mode and args holds its
// supplier and number.
bool OpenSupplierPartData(TSupplierRefArgs &args, QWidget *owner)
{
    if (!HasRight(QStringLiteral("part_inf"), false) && !HasRight(QStringLiteral("part_edit"), false) &&
        !HasRight(QStringLiteral("supplier_part_ref"), false)) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowNoRightMsg(QStringLiteral("supplier_part_ref"));
        return false;
    }
    Tcusart_frm window(args, owner ? owner : QApplication::activeWindow());
    // Browsing gives false even if the window was accepted, and args then stays as the caller
    // filled it.
    if (window.exec() != QDialog::Accepted || !args.chooseMode)
        return false;
    // The window is a local object that outlives exec, so its list is still open and the focused
    // row can be read after it closed.
    const QVariantMap row = window.CurrentRow();
    if (row.isEmpty())
        return false;
    args.supplierId = row.value(QStringLiteral("CUS_ID")).toInt();
    args.partNumber = row.value(QStringLiteral("ARTNUMBER")).toString();
    return true;
}
