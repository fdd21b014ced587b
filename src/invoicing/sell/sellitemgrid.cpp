// The sales invoice's item grid: part rows coloured by what the server found of them
// (a zero price where the prefix warns of it, or their check result), the lines
// reordered by dragging one onto another, a scanned barcode opening its part's line (or
// starting a new part line), the colours' legend and the importer's data-supply
// limitation of the invoice, and the parts catalogue's shopping list (the catalogue and
// the diagnostic system are the workshop's, the list's loader the parts area's).

#include "invoicing/sell/sellform.h"

#include "invoicing/core/pricecheckstyle.h"

#include "base/langtext.h"
#include "shell/xentrycalls.h"
#include "workshop/ewanapi.h"
#include "workshop/partscatalogue.h"
#include "controls/zcaptionctrls.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "crm/importerpdp.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QLabel>
#include <QUrl>

namespace inv = qiro::invoicing;
using qiro::Decimal;

namespace {

// The style of a part row at a zero price (the server's price check gives the others).
constexpr int kZeroPriceStyle = 148;

// The part number of a barcode (or another search value) of the article register.
QString SellBarcodePartNumber(const QString &code)
{
    return qiro::masterdata::RegisterQueryRow(
               QStringLiteral("select min(a.art_number) art_number from art_search s, article a where s.searchvalue = "
                              ":code and a.art_id = s.art_id"),
               {{QStringLiteral("code"), code.trimmed()}})
        .value(QStringLiteral("ART_NUMBER"))
        .toString();
}

} // namespace

int SellItemRowStyle(int tempTypeId, int verify, bool zeroPrice, bool zeroPriceWarned)
{
    if (tempTypeId != inv::kItemArticle)
        return 0;
    if (zeroPriceWarned && zeroPrice)
        return kZeroPriceStyle;
    return inv::PriceCheckStyle(verify);
}

void Tsell_frm::buildItemGrid()
{
    tv_items->OnCustomDrawCell = [this](int row, int, bool selected, QColor &text, QColor &brush) {
        if (head_final || !q_mem->Active())
            return;
        const int p = tv_items->RowPosition(row);
        const auto cell = [&](const char *name) {
            const TField *f = q_mem->FindField(QString::fromLatin1(name));
            return f && p >= 0 ? q_mem->ValueAt(p, f) : QVariant();
        };
        const auto prefixFlag = [this](const char *name) {
            const TField *f = q_prefix_data->Active() ? q_prefix_data->FindField(QString::fromLatin1(name)) : nullptr;
            return f && q_prefix_data->RecordCount() > 0 && !q_prefix_data->ValueAt(0, f).toString().isEmpty();
        };
        const int style = SellItemRowStyle(cell("TEMPTYPE_ID").toInt(), cell("VERIFY").toInt(),
                                           Decimal::FromVariant(cell("CURR_PRICE")).IsZero(),
                                           prefixFlag("warning_if_nullprice") || prefixFlag("prohibit_if_nullprice"));
        if (style > 0)
            ApplyGridRowStyle(text, brush, style, selected, tv_items->hasFocus());
    };
    tv_items->viewport()->installEventFilter(this);
    if (TZcxGridDBColumn *art = tv_items->ColumnByFieldName(QStringLiteral("ART_NUMBER")))
        art->ContentBold = true;
    can_view_purchase = HasRight(QStringLiteral("can_view_beszerzar"), false);
    if (TZcxGridDBColumn *purchase = tv_items->ColumnByFieldName(QStringLiteral("SUPPL_VALUE")))
        purchase->SetVisibleForCustomization(can_view_purchase);
    if (auto *sums = findChild<QGroupBox *>(QStringLiteral("GroupBox3"))) {
        chk_elabe = new QCheckBox(QStringLiteral("ELÁBÉ"), sums);
        chk_elabe->setObjectName(QStringLiteral("chk_elabe"));
        chk_elabe->setVisible(can_view_purchase);
        if (auto *form = qobject_cast<QFormLayout *>(sums->layout()))
            form->addRow(chk_elabe);
        connect(chk_elabe, &QCheckBox::toggled, this, [this] { chk_elabeClick(); });
    }
    chk_elabeClick();

    btn_style_help = inv::NewButton(this, "btn_style_help", 0, "?");
    btn_style_help->setMaximumWidth(28);
    btn_importer_pdp_limitation = inv::NewButton(this, "btn_importer_pdp_limitation", 0, "PDP");
    // Shown only for an issued invoice that the importer's limitation covers.
    btn_importer_pdp_limitation->hide();
    if (auto *row = findChild<QHBoxLayout *>(QStringLiteral("sell_buttons"))) {
        row->insertWidget(0, btn_style_help);
        row->insertWidget(row->count() - 1, btn_importer_pdp_limitation);
    }
    connect(btn_style_help, &QPushButton::clicked, this, [this] {
        // The legend of the part rows' colours.
        TModuleOpeners::Call(this, QStringLiteral("ShowStyleHelp"), {43, 67, 70, 73, kZeroPriceStyle},
                             QStringLiteral("parts"));
    });
    connect(btn_importer_pdp_limitation, &QPushButton::clicked, this, [this] { btn_importer_pdp_limitationClick(); });
    OnScan = [this](QObject *, const QString &code) { ZFormScan(code); };
    // The scanner frames its codes with the characters the installation names.
    if (Tdata_mod *setup = Tdata_mod::Instance(); setup && setup->GetSysParamInt(QStringLiteral("barcode_prefix")) != 0) {
        SetScanPrefix(QString(QChar(setup->GetSysParamInt(QStringLiteral("barcode_prefix")))));
        SetScanPostfix(QString(QChar(setup->GetSysParamInt(QStringLiteral("barcode_suffix")))));
    }
}

void Tsell_frm::chk_elabeClick()
{
    if (TZcxGridDBColumn *purchase = tv_items->ColumnByFieldName(QStringLiteral("SUPPL_VALUE")))
        purchase->SetVisible(can_view_purchase && chk_elabe && chk_elabe->isChecked());
}

void Tsell_frm::Q_itemAfterScroll(bool hasRow)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int originalId = itemValue(QStringLiteral("ORIGINAL_ID")).toInt();
    // The line stood on, or the one just written and read back, hands its project to the
    // next new line; a line without one leaves the project as it was.
    if (hasRow && !loading) {
        const QString project = itemValue(QStringLiteral("PROJECTGUID")).toString().trimmed();
        if (!project.isEmpty())
            last_project_guid = project;
    }
    // Here a line's original id names the invoice line it credits (the clerk's own credit
    // line), so it neither locks the line nor asks for "inv_out_edit".
    const bool ownLine = itemValue(QStringLiteral("TEMP_ID")).toInt() > 0;
    can_delete_base = hasRow && head_editable && ownLine;
    // Lines that stand for what an issued invoice held.
    const bool issuedLine =
        (itemValue(QStringLiteral("ORIGINAL_INV_ID")).toInt() != 0 && !l_original_invoice->text().isEmpty()) ||
        ZLabel1->text() == GetLangText(1003225, QStringLiteral("Stornozott")) ||
        !itemValue(QStringLiteral("OLD_NETTO")).isNull() || !itemValue(QStringLiteral("NEW_ITEM")).toString().isEmpty();
    const QString country = dm ? dm->LocalityVersion() : QString();
    // A delivery note's lines are invoiced as delivered.
    bool modify = hasRow && ownLine && !(shipment_invoice && head_editable);
    if (modify && !head_final && country != QLatin1String("CZ") && country != QLatin1String("SK"))
        modify = !issuedLine;
    // Of an issued invoice written again, the part lines stay: their stock went with it.
    bool remove = can_delete_base && !head_final && items_editable && !issuedLine &&
                  (!is_final || (out_inv_mode && currentItemType() != inv::kItemArticle));
    // A line of a part group that changes parts stays as the change made it.
    if (dm && dm->GetSysParamFlag(QStringLiteral("auto_changepart")) &&
        !itemValue(QStringLiteral("IS_ARTGROUP_CHANGEPART")).toString().isEmpty()) {
        const QVariant ref = itemValue(QStringLiteral("CHANGE_PART_REF_ID"));
        modify = modify && !ref.isNull() && ref.toInt() == 0;
        remove = remove && !ref.isNull() && ref.toInt() == 0 && originalId < 0;
    }
    b_mod_rec->setEnabled(modify);
    b_del_rec->setEnabled(remove);
}

void Tsell_frm::showImporterPdpButton(int invoiceId)
{
    btn_importer_pdp_limitation->setVisible(invoiceId != 0 && ImporterPdpLimitationVisible(prefix_id));
}

void Tsell_frm::btn_importer_pdp_limitationClick()
{
    if (!q_head->Active() || q_head->RecordCount() == 0)
        return;
    // The invoice is the first of the five documents the limitation names.
    QVariantList args{e_filing_number->currentText(), headValue(QStringLiteral("inv_guid"))};
    while (args.size() < 10)
        args << QVariant();
    args << false << false;
    TModuleOpeners::Call(this, QStringLiteral("ShowImporterPdpLimitation"), args, QStringLiteral("crm"));
}

bool Tsell_frm::itemDragAllowed() const
{
    return b_mod_rec->isEnabled() && B_new_rec->isEnabled() && head_editable && !head_final;
}

bool Tsell_frm::itemGridMouse(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        const int row = tv_items->rowAt(mouse->position().toPoint().y());
        drag_temp_id = 0;
        drag_start = mouse->position().toPoint();
        dragging = false;
        if (row >= 0 && itemDragAllowed()) {
            const TField *id = q_mem->FindField(QStringLiteral("TEMP_ID"));
            drag_temp_id = id ? q_mem->ValueAt(tv_items->RowPosition(row), id).toInt() : 0;
        }
        return false;
    }
    if (event->type() == QEvent::MouseMove && drag_temp_id > 0 && (mouse->buttons() & Qt::LeftButton)) {
        dragging = dragging || (mouse->position().toPoint() - drag_start).manhattanLength() >= 4;
        return dragging;
    }
    if (event->type() == QEvent::MouseButtonRelease && drag_temp_id > 0) {
        const int dragged = std::exchange(drag_temp_id, 0);
        if (!std::exchange(dragging, false))
            return false;
        // Above the first row (the header) nothing is dropped.
        const int y = mouse->position().toPoint().y();
        const int row = y >= 0 ? tv_items->rowAt(y) : -1;
        if (row < 0)
            return true;
        const TField *no = q_mem->FindField(QStringLiteral("ITEM_NO"));
        const TField *id = q_mem->FindField(QStringLiteral("TEMP_ID"));
        const int p = tv_items->RowPosition(row);
        if (!no || !id || p < 0 || q_mem->ValueAt(p, id).toInt() == dragged)
            return true;
        try {
            qiro::masterdata::RunRegisterProc(QStringLiteral("update_movetemp_item_no"),
                                              {{QStringLiteral("tempid"), dragged},
                                               {QStringLiteral("pitem_no"), q_mem->ValueAt(p, no).toInt()}});
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            return true;
        }
        item_cursor_id = dragged;
        items_changed = true;
        qmem_reread(temp_head_id);
        return true;
    }
    return false;
}

void Tsell_frm::ZFormScan(const QString &code)
{
    scan_text = code;
    // A barcode is a part's: the part line type, when the prefix takes it.
    if (cdb_itemtype->currentData().toInt() != inv::kItemArticle) {
        const int index = cdb_itemtype->findData(inv::kItemArticle);
        if (index < 0)
            return;
        cdb_itemtype->setCurrentIndex(index);
    }
    if (q_mem->Active()) {
        const QString part = SellBarcodePartNumber(code);
        if (!part.isEmpty()) {
            // The part's line when there is one: opened for modification, not added twice.
            const TField *art = q_mem->FindField(QStringLiteral("ART_NUMBER"));
            for (int row = 0; art && row < tv_items->RowCount(); ++row) {
                if (q_mem->ValueAt(tv_items->RowPosition(row), art).toString() != part)
                    continue;
                tv_items->SetFocusedRowIndex(row);
                updateButtons();
                if (b_mod_rec->isEnabled())
                    b_mod_recClick(!head_editable);
                return;
            }
        }
    }
    if (B_new_rec->isEnabled())
        B_new_recClick();
}

// ---------------------------------------------------------------------------------------
// The parts catalogue's shopping list

void Tsell_frm::buildShoppingList()
{
    auto *sums = findChild<QGroupBox *>(QStringLiteral("GroupBox3"));
    auto *form = sums ? qobject_cast<QFormLayout *>(sums->layout()) : nullptr;
    chk_uses_xentry = new QCheckBox(QStringLiteral("XENTRY"), sums);
    chk_uses_xentry->setObjectName(QStringLiteral("chk_uses_xentry"));
    b_start_EPC = inv::NewButton(sums, "b_start_EPC", 1012097, "EPC hívás");
    btnECAT = inv::NewButton(sums, "btnECAT", 0, "Bevásárló lista import");
    l_xentry_id = new QLabel(GetLangText(0, QStringLiteral("Xentry azonosító: ")), sums);
    l_xentry_id->setObjectName(QStringLiteral("l_xentry_id"));
    e_xentry_id = new QLineEdit(sums);
    e_xentry_id->setObjectName(QStringLiteral("e_xentry_id"));
    e_xentry_id->setReadOnly(true);
    btn_xentry_edit = inv::NewButton(sums, "btn_xentry_edit", 0, "Bevásárló lista szerkesztése");
    b_del_xentry_list = inv::NewButton(sums, "b_del_xentry_list", 0, "X");
    if (form) {
        form->addRow(chk_uses_xentry);
        form->addRow(b_start_EPC);
        form->addRow(btnECAT);
        form->addRow(l_xentry_id, e_xentry_id);
        auto *listButtons = new QHBoxLayout;
        listButtons->addWidget(btn_xentry_edit, 1);
        listButtons->addWidget(b_del_xentry_list);
        form->addRow(listButtons);
    }
    showXentryList();
    connect(btn_xentry_edit, &QPushButton::clicked, this,
            [this] { TPartsCatalogueLink{partslistid, browserurl}.EditList(); });
    connect(b_del_xentry_list, &QPushButton::clicked, this, [this] { b_del_xentry_listClick(); });
    // The parts catalogue is the Mercedes make's: offered where the installation's makes
    // include it and no make must be chosen first, or while the session works for it.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool mercedes =
        dm && ((dm->SystemBrandsContain(QStringLiteral("MERCEDES")) &&
                !dm->GetSysParamFlag(QStringLiteral("main_brand_required"))) ||
               dm->SessionBrandContains(QStringLiteral("MERCEDES")));
    b_start_EPC->setVisible(mercedes);
    btnECAT->setVisible(mercedes);
    // The diagnostic system's list where the server has its interface and knows the user:
    // then it is the default; for anyone else only the parts catalogue is offered.
    const bool xentryUser = dm && HasXentryInterface() && !dm->LoggedUserData().daimleruserid.trimmed().isEmpty();
    chk_uses_xentry->setVisible(xentryUser);
    chk_uses_xentry->setChecked(xentryUser);
    chk_uses_xentryClick();
    connect(chk_uses_xentry, &QCheckBox::toggled, this, [this] { chk_uses_xentryClick(); });
    connect(b_start_EPC, &QPushButton::clicked, this, [this] { b_start_EPCClick(); });
    connect(btnECAT, &QPushButton::clicked, this, [this] { btnECATClick(); });
}

void Tsell_frm::chk_uses_xentryClick()
{
    const bool xentry = chk_uses_xentry->isChecked();
    b_start_EPC->setText(xentry ? GetLangText(1012098, QStringLiteral("XENTRY hívás"))
                                : GetLangText(1012097, QStringLiteral("EPC hívás")));
    b_start_EPC->setEnabled(true);
    // The diagnostic system's list is imported once it exists.
    btnECAT->setEnabled(!xentry || !partslistid.isEmpty());
}

void Tsell_frm::b_start_EPCClick()
{
    const bool xentry = chk_uses_xentry->isChecked();
    if (xentry && temp_head_id <= 0 && !new_head())
        return;
    // Without XENTRY the catalogue writes its shopping list for the vehicle's VIN; with it
    // the catalogue opens a parts list for this voucher, imported later.
    TPartsCatalogueLink link;
    if (!link.Start(this, xentry, temp_head_id, eb_vin->text()))
        return;
    partslistid = link.partsListId;
    browserurl = link.browserUrl;
    showXentryList();
    e_xentry_id->setText(QString::number(temp_head_id));
    b_start_EPC->setEnabled(false);
    btnECAT->setEnabled(true);
}

void Tsell_frm::showXentryList()
{
    const bool list = !partslistid.isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{l_xentry_id, e_xentry_id, btn_xentry_edit, b_del_xentry_list})
        w->setVisible(list);
}

void Tsell_frm::b_del_xentry_listClick()
{
    TPartsCatalogueLink link{partslistid, browserurl};
    if (!link.DeleteList())
        return;
    partslistid.clear();
    browserurl.clear();
    e_xentry_id->clear();
    showXentryList();
    b_start_EPC->setEnabled(true);
    chk_uses_xentryClick();
}

void Tsell_frm::btnECATClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QStringList parts, quantities;
    const bool xentry = chk_uses_xentry->isChecked();
    if (!TPartsCatalogueLink{partslistid, browserurl}.ReadParts(xentry, temp_head_id, parts, quantities) && xentry)
        return;
    if (parts.isEmpty() || (temp_head_id <= 0 && !new_head())) {
        AppMessageDlg(GetLangText(1012970, QStringLiteral("A bevásárló listán nincs importálható tétel!")), mtWarning,
                      mbOK);
        return;
    }
    // The parts area's brand of the catalogue's parts, from the cached brand list.
    const QVariant brand = CatalogueBrandId();
    const auto array = [](const QStringList &list) {
        QVariantList out;
        for (const QString &s : list)
            out << s;
        return out;
    };
    QVariant reply;
    try {
        reply = session()->Call(
            QStringLiteral("stock.write_article_temp_items"),
            {temp_head_id, customer_id, array(parts), array(quantities), cdb_itemtype->currentData().toInt(), QVariant(),
             dm->DefaultCurrencyData().currency_decimal, Decimal::FromString(ne_rate->text()).ToDouble(),
             currency_decimals, brand, QVariant(), QString(), QVariant(), QVariant(), QStringLiteral("y"),
             export_flag, QVariant(), QVariant(), QVariant(), QVariant(), QVariantList(),
             dm->GetSysParamFlag(QStringLiteral("discount_to_price")) ? QStringLiteral("Y") : QString()});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    const QStringList bad = qiro::documentTexts(JsonReadVar(reply, QStringLiteral("pbad_numbers")));
    if (!bad.isEmpty())
        AppMessageDlg(FormatB(GetLangText(1012858, QStringLiteral("A következő cikkszámok nem találhatók: %s")),
                              {bad.join(QStringLiteral(", "))}) +
                          QLatin1Char('\n') +
                          GetLangText(1012392, QStringLiteral("Ezek a tételek nem kerültek a számlára.")),
                      mtWarning, mbOK);
    for (const QString &locator : qiro::documentTexts(JsonReadVar(reply, QStringLiteral("inventory_busy")))) {
        int item = 0;
        dm->ReportInventoryLocationBusy(item, locator);
    }
    items_changed = true;
    if (!(q_e_item->Active() && q_e_item->RecordCount() > 0 && deposit_split))
        qmem_reread(temp_head_id);
}
