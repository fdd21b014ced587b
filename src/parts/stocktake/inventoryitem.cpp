/*
 * Edits one item of a stock-take, or records counted parts one after another in the same dialog; a
 * second small dialog reads a single code. A part is looked up by button, scanner or leaving its
 * edit, which sets m_articleId, m_supplierId and m_unitId, and while recording also fetches what
 * is already counted. OK first finishes the edit the user was in, then runs verify and save, and
 * at last closes or empties the dialog for the next part. m_loading is raised while code changes
 * the edits, so that the handlers testing it keep still.
 */
#include "parts/stocktake/inventoryitem.h"

#include "admin/mixedlog.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/controlhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsquery.h"
#include "parts/stocktake/stocktakecalls.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/partselection.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Every decimal of a counted quantity is shown: no display format.
TZCustomNumEdit *iiQuantityEdit(QWidget *parent, const char *name, bool readOnly)
{
    TZCustomNumEdit *e = qiro::parts::MixNumEdit(parent, name, 15);
    if (readOnly)
        SoftEnableControl(false, e);
    return e;
}

// The key starts as the text itself, so without a data module the locators are compared as typed.
QString iiSortKey(const QString &text)
{
    QString key = text;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ConvertNlsText(text, key);
    return key;
}

} // namespace

Tinventory_item_frm::Tinventory_item_frm(TInventoryItemRequest &request, QWidget *owner)
    : TZForm(owner), m_request(request), m_articleId(request.articleId), m_unitId(request.unitId)
{
    SetName(QStringLiteral("inventory_item_frm"));
    setWindowTitle(StText(1075023, "Leltár tétel"));
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::parts::MixSetUpScanner(this);
    m_loading = true;

    e_loc = new QLineEdit(this);
    e_loc->setObjectName(QStringLiteral("e_loc"));
    // A missing or zero parameter leaves the edit at its default length.
    if (const int length = dm ? dm->GetSysParamInt(QStringLiteral("max_locator_length")) : 0; length > 0)
        e_loc->setMaxLength(length);
    dbc_stock = new QComboBox(this);
    dbc_stock->setObjectName(QStringLiteral("dbc_stock"));
    // The user cannot change the store here, but the current entry still supplies the stock id for
    // the lookup, the check and the save.
    dbc_stock->setEnabled(false);
    ce_part = new TZComboEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    chk_by_name = new QCheckBox(StText(1001039, "Név szerint"), this);
    chk_by_name->setObjectName(QStringLiteral("chk_by_name"));
    ne_q = iiQuantityEdit(this, "ne_q", false);
    ne_recorded = iiQuantityEdit(this, "ne_recorded", true);
    ne_book = iiQuantityEdit(this, "ne_book", true);
    ne_diff = iiQuantityEdit(this, "ne_diff", true);
    dbc_unit = qiro::parts::LineUnitCombo(this);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(80);
    e_old = StReadOnlyEdit(this, "e_old");
    e_user = StReadOnlyEdit(this, "e_user");
    e_terminal = StReadOnlyEdit(this, "e_terminal");
    b_log = StButton(this, "b_log", 4000297, "Eseménynapló");

    auto *grid = new QGridLayout;
    const auto label = [this](int id, const char *text) { return new QLabel(StText(id, text), this); };
    auto *locLabel = label(1004384, "Lokátor");
    auto *partLabel = label(1003002, "Article");
    auto *partRow = new QHBoxLayout;
    partRow->addWidget(ce_part, 1);
    partRow->addWidget(chk_by_name);
    auto *quantityRow = new QHBoxLayout;
    quantityRow->addWidget(ne_q, 1);
    quantityRow->addWidget(dbc_unit);
    l_memo = label(1000044, "Memo");
    l_recorded = label(1075024, "Eddig rögzített");
    l_book = label(1075025, "Készlet m.");
    l_diff = label(1075026, "Eltérés");
    // Recording starts with the part, the locator comes last.
    int r = 0;
    if (!request.recording) {
        grid->addWidget(locLabel, r, 0);
        grid->addWidget(e_loc, r++, 1);
    }
    grid->addWidget(label(1003140, "Raktár"), r, 0);
    grid->addWidget(dbc_stock, r++, 1);
    grid->addWidget(partLabel, r, 0);
    grid->addLayout(partRow, r++, 1);
    grid->addWidget(label(1003005, "Quantity"), r, 0);
    grid->addLayout(quantityRow, r++, 1);
    grid->addWidget(l_recorded, r, 0);
    grid->addWidget(ne_recorded, r++, 1);
    grid->addWidget(l_memo, r, 0);
    grid->addWidget(e_memo, r++, 1);
    grid->addWidget(label(1075027, "Régi ckkszámok"), r, 0);
    grid->addWidget(e_old, r++, 1);
    grid->addWidget(l_book, r, 0);
    grid->addWidget(ne_book, r++, 1);
    grid->addWidget(l_diff, r, 0);
    grid->addWidget(ne_diff, r++, 1);
    grid->addWidget(label(1075028, "Módosította"), r, 0);
    grid->addWidget(e_user, r++, 1);
    grid->addWidget(label(1075029, "Terminál"), r, 0);
    grid->addWidget(e_terminal, r++, 1);
    if (request.recording) {
        grid->addWidget(locLabel, r, 0);
        grid->addWidget(e_loc, r++, 1);
    }
    QHBoxLayout *buttons = StOkCancelRow(this, bOk, bCancel, [this] { bOkClick(); });
    buttons->insertWidget(0, b_log);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    if (request.recording) {
        setTabOrder(ce_part, ne_q);
        setTabOrder(ne_q, e_loc);
        // While recording, OK saves each part by itself, so this button ends the round and does
        // not undo the parts already saved.
        bCancel->setText(StText(1000037, "&Bezárás"));
    }

    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        FillPartsCombo(dbc_stock,
                       bd->GetSiteStockDS(QStringLiteral("y"), QStringLiteral("14"), dm ? dm->CurrentBrandId() : 0,
                                          QStringLiteral("y")),
                       "STOCK_ID", "DESCRIPTION");
    }
    // A store that is not in the list is added under its bare number, so that the item keeps its
    // own store and does not fall to the first entry.
    if (request.stockId > 0 && dbc_stock->findData(request.stockId) < 0)
        dbc_stock->addItem(QString::number(request.stockId), request.stockId);
    // findData gives -1 for an unknown id; qMax turns that into the first entry.
    dbc_stock->setCurrentIndex(qMax(0, dbc_stock->findData(request.stockId)));
    if (dm)
        dm->LoadArtSearchByName(chk_by_name);

    const bool existing = request.itemId > 0;
    e_loc->setText(request.location);
    m_startLocation = request.location;
    ce_part->setText(request.partText);
    e_memo->setText(request.memo);
    e_old->setText(request.oldNumbers);
    e_user->setText(request.lastUser);
    e_terminal->setText(request.lastTerminal);
    ne_q->SetValue(request.countedQuantity);
    ne_book->SetValue(request.bookQuantity);
    for (QWidget *w : {static_cast<QWidget *>(l_memo), static_cast<QWidget *>(e_memo)})
        w->setVisible(!request.recording);
    for (QWidget *w : {static_cast<QWidget *>(l_recorded), static_cast<QWidget *>(ne_recorded)})
        w->setVisible(request.recording);
    // The book quantity and the difference appear only when the caller asks for them and the item
    // already exists; a new item has nothing to compare with.
    const bool bookShown = request.showBook && existing;
    for (QWidget *w : {static_cast<QWidget *>(l_book), static_cast<QWidget *>(ne_book), static_cast<QWidget *>(l_diff),
                       static_cast<QWidget *>(ne_diff)})
        w->setVisible(bookShown);
    b_log->setVisible(existing);
    if (dm && m_articleId > 0) {
        dm->OpenArtUnits(m_articleId, 0, QString());
        dbc_unit->SetKeyValue(m_unitId > 0 ? QVariant(m_unitId) : QVariant());
    }
    // An existing item keeps its part, and if it also has a store record, its locator too.
    e_loc->setReadOnly(existing && request.storeId > 0);
    SoftEnableControl(!existing, ce_part);
    // The change signal of ne_q is not connected yet, so the first difference has to be worked out
    // by a direct call.
    quantityChanged();
    m_loading = false;

    // Filters and signals are attached after the values are filled in, so loading the dialog
    // starts no lookup and no unit conversion.
    ce_part->installEventFilter(this);
    ne_q->installEventFilter(this);
    e_loc->installEventFilter(this);
    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, StGuarded(this, [this] { ce_partButtonClick(); }));
    // textEdited fires for typing only, not for setText, so a lookup that writes the part text
    // keeps its ids. Typing drops them, and the text must be looked up again.
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        m_articleId = 0;
        m_supplierId = 0;
    });
    connect(ne_q, &TZCustomComboEdit::OnChange, this, [this] { quantityChanged(); });
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, StGuarded(this, [this] { unitChanged(); }));
    connect(b_log, &QPushButton::clicked, this, [this] {
        ShowMixedLog(QStringLiteral("INVENTORY_ITEMS"), m_request.itemId, ce_part->text());
    });
    // A scan replaces the part wherever the focus is. setText does not fire textEdited, so the old
    // ids are cleared by hand; otherwise the former part would go into the lookup with the new
    // code.
    OnScan = [this](QObject *, const QString &code) {
        if (partLocked())
            return;
        ce_part->setText(code);
        m_articleId = 0;
        m_supplierId = 0;
        try {
            ce_partButtonClick(true);
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
        if (!ne_q->SoftDisabled())
            ne_q->setFocus();
    };
    FinishCreate();
    // The focus starts in the first edit that can be filled: the part while recording, otherwise
    // the locator, or the quantity when the locator is fixed.
    if (request.recording)
        ce_part->setFocus();
    else if (!e_loc->isReadOnly())
        e_loc->setFocus();
    else
        ne_q->setFocus();
}

// The part edit is soft-disabled for an existing item, and this state is what stops lookups and
// scans from exchanging its part.
bool Tinventory_item_frm::partLocked() const
{
    return ce_part->SoftDisabled();
}

// With 12 counted and 10 in the books the difference is 2 on red; with equal quantities it is 0 on
// green. A count of 0.1 + 0.2 against 0.3 is also green, because the 12 decimals cut off the
// remainder.
void Tinventory_item_frm::quantityChanged()
{
    // Rounded, so that a difference of float noise reads 0.
    const double diff = Tdata_mod::RoundDecimals(12, ne_q->Value() - ne_book->Value());
    ne_diff->SetValue(diff);
    QPalette palette = ne_diff->palette();
    palette.setColor(QPalette::Base, diff != 0 ? QColor(Qt::red) : QColor(0, 255, 0));
    ne_diff->setPalette(palette);
}

// m_unitId is the unit in which the shown quantities are expressed. Choosing another unit converts
// them all from the old one, so m_unitId may change only after both conversion calls.
void Tinventory_item_frm::unitChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_loading || !dm)
        return;
    const int unit = dbc_unit->KeyValue().toInt();
    if (unit <= 0 || unit == m_unitId || m_articleId <= 0)
        return;
    // Keeps a key change raised during the conversion from starting a second one.
    m_loading = true;
    dm->ApplyUnitChangeToItemEdits(m_articleId, m_unitId, unit, ne_q, ne_recorded, ne_book);
    // One call takes up to three edits, so the difference needs a second one.
    dm->ApplyUnitChangeToItemEdits(m_articleId, m_unitId, unit, ne_diff, nullptr, nullptr);
    m_loading = false;
    m_unitId = unit;
    quantityChanged();
}

// The context carries the current ids into the selection and brings the chosen ones back. Does
// nothing for a locked part. scanned asks for a unique barcode match, while the by-name box skips
// the direct lookup.
void Tinventory_item_frm::ce_partButtonClick(bool scanned)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || partLocked())
        return;
    TItemFormContext ctx;
    ctx.partEdit = ce_part;
    ctx.unitLookup = dbc_unit;
    ctx.stockId = dbc_stock->currentData().toInt();
    ctx.supplierPriceType = dm->GetSysParamInt(QStringLiteral("suplier_price_type"));
    ctx.partId = m_articleId;
    ctx.supplierId = m_supplierId;
    TPartSelectOptions options;
    options.skipDirectLookup = chk_by_name->isChecked();
    options.uniqueBarcode = scanned;
    // A selection window takes the focus from ce_part; without the flag, the focus-out branch of
    // eventFilter would start another lookup inside this one.
    m_loading = true;
    try {
        dm->SelectPartForItem(ctx, 3, options);
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    m_articleId = ctx.partId;
    m_supplierId = ctx.supplierId;
    if (ctx.lastUnit > 0) {
        // Set before the key, so that unitChanged finds the same unit and returns: a unit that
        // came with the part must not convert the quantities.
        m_unitId = ctx.lastUnit;
        dbc_unit->SetKeyValue(m_unitId);
    }
    if (m_request.recording && m_articleId > 0)
        recordedLookup();
}

// What this part has in the store of the stock-take so far: its item, locator and count.
void Tinventory_item_frm::recordedLookup()
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("full_loc"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("pid"), m_request.stockTakeId);
    JsonPut(doc, QStringLiteral("stock_id"), dbc_stock->currentData().toInt());
    JsonPut(doc, QStringLiteral("art_id"), m_articleId);
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TZRpcClientDBQuery> q = NewPartsQuery(nullptr, source);
    q->LoadJsonResult(qiro::masterdata::RegisterSession()->Call(QStringLiteral("stock.get_inventory_items"), {doc}));
    // Raised only after the server call, so a failed call cannot leave it on.
    m_loading = true;
    const bool found = q->RecordCount() > 0;
    // Id 0 means the part has no item yet, and save will ask for a new one.
    m_request.itemId = found ? q->FieldByName(QStringLiteral("INVENTORY_ITEM_ID"))->AsInteger() : 0;
    const QString location = found ? q->FieldByName(QStringLiteral("LOCATION"))->AsString() : QString();
    e_loc->setText(location);
    m_startLocation = location;
    ne_recorded->SetValue(found ? q->FieldByName(QStringLiteral("INVENTORY_QUANTITY"))->AsFloat() : 0);
    if (found && q->FieldByName(QStringLiteral("UNIT_ID"))->AsInteger() > 0) {
        m_unitId = q->FieldByName(QStringLiteral("UNIT_ID"))->AsInteger();
        dbc_unit->SetKeyValue(m_unitId);
    }
    // Once a quantity is recorded, the unit and the locator are fixed for this part. With nothing
    // recorded both stay open, and save treats a changed locator as a new item.
    const bool recorded = ne_recorded->Value() != 0;
    dbc_unit->setEnabled(!recorded);
    e_loc->setReadOnly(recorded);
    m_loading = false;
}

// Both bounds belong to the range and an empty bound is open. The comparison is by text key, not
// by number: from A10 to B20, the locators A10, B05 and B20 pass, while C01 warns and gets the
// focus back.
bool Tinventory_item_frm::locationExit()
{
    const QString location = iiSortKey(e_loc->text());
    const QString lower = m_request.lowerLocator.trimmed();
    const QString upper = m_request.upperLocator.trimmed();
    if ((!lower.isEmpty() && location < iiSortKey(lower)) || (!upper.isEmpty() && location > iiSortKey(upper))) {
        AppMessageDlg(StText(1003673, "A lokátor kívül esik a leltár tartományon!"), mtWarning, mbOK);
        e_loc->setFocus();
        return false;
    }
    return true;
}

// Warns when the item already had a count and a last user is known. The first leaving warns and
// returns false; m_warned then lets the next one pass and is cleared, so the user is not caught in
// the edit.
bool Tinventory_item_frm::quantityExit()
{
    if (m_warned) {
        m_warned = false;
        return true;
    }
    if (m_request.countedQuantity == 0 || e_user->text().trimmed().isEmpty())
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString unitName = dm ? dm->GetArtUnitName(m_unitId, dm->GetDefLangIndex() + 1) : QString();
    QString message = StText(1003696, "Attention! This item was already changed by \"%s\" ( original quantity was "
                                      "\"%f\" \"%s\")!");
    // The first %s is replaced by its position, because a plain replace would put the user name in
    // place of the unit as well.
    message.replace(message.indexOf(QStringLiteral("%s")), 2, e_user->text());
    message.replace(QStringLiteral("%f"), QString::number(m_request.countedQuantity, 'f', 6));
    message.replace(QStringLiteral("%s"), unitName);
    AppMessageDlg(message, mtWarning, mbOK);
    ne_q->selectAll();
    ne_q->setFocus();
    m_warned = true;
    return false;
}

// Says whether OK may go on. A locator out of range stops it; a quantity warning does not, but is
// kept in m_warnedNow so that bOkClick saves and leaves the dialog open.
bool Tinventory_item_frm::leave(QWidget *edit)
{
    if (edit == ne_q) {
        m_warnedNow = !quantityExit();
        return true;
    }
    return e_loc->isReadOnly() || locationExit();
}

bool Tinventory_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_loading) {
        if (watched == ce_part && event->type() == QEvent::FocusIn) {
            bOk->setDefault(false);
        } else if (watched == ce_part && event->type() == QEvent::FocusOut) {
            // Leaving the part edit looks the text up only when it is not empty and not yet
            // resolved. On the way to Cancel nothing is looked up, so closing does not bring up a
            // part selection.
            if (!ce_part->text().trimmed().isEmpty() && m_articleId <= 0 && m_supplierId <= 0 && !partLocked() &&
                QApplication::focusWidget() != bCancel) {
                StGuarded(this, [this] { ce_partButtonClick(); })();
                bOk->setDefault(true);
            }
        } else if (watched == ce_part && event->type() == QEvent::KeyPress &&
                   qiro::parts::MixIsBarcodeSuffix(static_cast<QKeyEvent *>(event))) {
            // The suffix key of a scanner ends the code, so the text is looked up as a scan and
            // the focus moves on to the quantity.
            StGuarded(this, [this] { ce_partButtonClick(true); })();
            if (!ne_q->SoftDisabled())
                ne_q->setFocus();
            // The key is used up here and does not reach the edit.
            return true;
        } else if ((watched == ne_q || watched == e_loc) && event->type() == QEvent::FocusIn) {
            // Remembers the edit whose leaving is still to be handled. It stays set when the focus
            // goes to OK, which is how bOkClick finds it.
            m_pendingExit = static_cast<QWidget *>(watched);
        } else if ((watched == ne_q || watched == e_loc) && event->type() == QEvent::FocusOut) {
            // On the way to OK, OK handles the leaving itself; Cancel skips it.
            QWidget *next = QApplication::focusWidget();
            if (next != bOk) {
                m_pendingExit = nullptr;
                if (next != bCancel)
                    leave(static_cast<QWidget *>(watched));
            }
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Tinventory_item_frm::keyPressEvent(QKeyEvent *event)
{
    // Without a part, the shortcut looks up the typed text. With one, it opens the part
    // information for the text up to the first space: "AB12 Filter" searches for AB12.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        if (m_articleId <= 0 && !partLocked())
            StGuarded(this, [this] { ce_partButtonClick(); })();
        else if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(m_articleId > 0 ? ce_part->text().section(u' ', 0, 0) : QString());
        return;
    }
    TZForm::keyPressEvent(event);
}

void Tinventory_item_frm::closeEvent(QCloseEvent *event)
{
    // Keeps the by-name choice, which the constructor loads again for the next dialog.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
    TZForm::closeEvent(event);
}

// The local checks come first and the server is asked last. Each failed check warns, puts the
// focus on the edit to correct and returns false, which keeps bOkClick from saving.
bool Tinventory_item_frm::verify()
{
    const double quantity = ne_q->Value();
    if (quantity < 0) {
        qiro::parts::MixWarn(1003671, "A mennyiség nem lehet negatív!", ne_q);
        return false;
    }
    // A count of 0 is accepted when editing an item, but not while recording.
    if (m_request.recording && quantity <= 0) {
        qiro::parts::MixWarn(1004387, "Mennyiség kötelező!", ne_q);
        return false;
    }
    // A supplier's part without an article passes here; save turns it into an article.
    if (m_request.itemId <= 0 && m_articleId <= 0 && m_supplierId <= 0) {
        qiro::parts::MixWarn(1003456, "Ismeretlen cikk!", ce_part);
        return false;
    }
    // The server check is left out while recording, where a part may be counted again, and when an
    // existing item is set to 0.
    if (!m_request.recording && m_articleId > 0 && (quantity > 0 || m_request.itemId <= 0)) {
        std::unique_ptr<TZRpcClientDBStoredProc> proc = StNewProc(this, QStringLiteral("VERIFY_INVENTORY_ITEMS"));
        TZRpcClientDBStoredProc &sp = *proc;
        const auto put = [&sp](const char *name, TFieldType type, const QVariant &value, qiro::ParamType kind) {
            StPut(sp, name, type, value, kind);
        };
        put("headid", ftInteger, m_request.stockTakeId, qiro::ParamType::Input);
        put("stockid", ftInteger, dbc_stock->currentData().toInt(), qiro::ParamType::Input);
        put("artid", ftInteger, m_articleId, qiro::ParamType::Input);
        put("invitemid", ftInteger, m_request.itemId, qiro::ParamType::Input);
        put("sernumber", ftString, QString(), qiro::ParamType::Input);
        put("locator", ftString, e_loc->text(), qiro::ParamType::Input);
        for (const char *out : {"locators", "artnumber", "pargroup_code"})
            put(out, ftString, QVariant(), qiro::ParamType::Output);
        put("q", ftFloat, QVariant(), qiro::ParamType::Output);
        sp.ExecProc();
        // Outputs are trimmed, so one that holds only blanks counts as no finding.
        const auto out = [&sp](const char *name) {
            return sp.ParamByName(QString::fromLatin1(name)).value.toString().trimmed();
        };
        const QString artNumber = out("artnumber");
        const double counted = sp.ParamByName(QStringLiteral("q")).value.toDouble();
        // This message prints the article number too, so the group has to be tested before the
        // number alone is taken to mean a duplicate on this locator.
        if (!out("pargroup_code").isEmpty()) {
            AppMessageDlg(StText(1011543, "A cikk csoportja nem tartható ebben a raktárban:") + u' ' + artNumber,
                          mtWarning, mbOK);
            ce_part->setFocus();
            return false;
        }
        if (!artNumber.isEmpty()) {
            AppMessageDlg(StText(1003856, "A(z) %s cikk ezen a lokátoron már szerepel a leltárban!")
                              .replace(QStringLiteral("%s"), artNumber),
                          mtWarning, mbOK);
            e_loc->setFocus();
            return false;
        }
        // The part is already counted elsewhere in this stock-take. With locator A1 and quantity 5
        // the message names both, and the item is not saved.
        if (!out("locators").isEmpty() || counted > 0) {
            QString message = StText(1003672, "A cikk már rögzítve van a(z) %s lokátoro(ko)n, mennyiség: %s!");
            message.replace(message.indexOf(QStringLiteral("%s")), 2, out("locators"));
            message.replace(QStringLiteral("%s"), QString::number(counted));
            AppMessageDlg(message, mtWarning, mbOK);
            ne_q->setFocus();
            return false;
        }
    }
    return true;
}

bool Tinventory_item_frm::save()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A part known only from a supplier gets its article now, by the text up to the first space.
    // Without an article nothing is saved and the dialog stays open.
    if (m_articleId <= 0 && m_request.itemId <= 0 && dm) {
        int discountId = 0, marketingId = 0;
        m_articleId = dm->ResolveItemArticle(m_supplierId, 0, ce_part->text().section(u' ', 0, 0), nullptr,
                                             discountId, marketingId);
        if (m_articleId <= 0)
            return false;
    }
    // A part moved to another locator with nothing recorded yet is a new item there.
    if (m_request.recording && e_loc->text() != m_startLocation && ne_recorded->Value() == 0)
        m_request.itemId = 0;
    QVariant id;
    // The chosen unit wins; with none chosen, the unit of the part or item is sent.
    const int unit = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_unitId;
    // A new item sends an empty pid and gets its number back in id. original_loc is the locator
    // the item was loaded with, so the procedure receives both the old and the new one. padd is
    // "y" only while recording.
    if (!RunStockTakeProc(this, QStringLiteral("INVENTORY_ITEM_UPDATE"),
                          {{"pid", m_request.itemId > 0 ? QVariant(m_request.itemId) : QVariant(QString())},
                           {"phead", m_request.stockTakeId},
                           {"plocatorid", m_request.rangeId},
                           {"stockid", dbc_stock->currentData().toInt()},
                           {"artid", m_articleId},
                           {"plocation", e_loc->text()},
                           {"original_loc", m_startLocation},
                           {"pserialnumber", QString()},
                           {"pmemo", e_memo->text()},
                           {"quantity", ne_q->Value()},
                           {"punit_id", unit},
                           {"padd", m_request.recording ? QStringLiteral("y") : QString()}},
                          "pid", &id))
        return false;
    // Keeps the new number, so that another OK in the same dialog changes this item and does not
    // create a second one.
    if (m_request.itemId <= 0)
        m_request.itemId = id.toInt();
    return true;
}

// Clears what belongs to the last part and keeps the store. The item id must go as well, or the
// next part would be saved over the previous item.
void Tinventory_item_frm::emptyForNext()
{
    m_loading = true;
    m_request.itemId = 0;
    m_articleId = 0;
    m_supplierId = 0;
    m_unitId = 0;
    e_loc->clear();
    // recordedLookup may have locked the locator and the unit for the last part, so both are
    // opened again.
    e_loc->setReadOnly(false);
    m_startLocation.clear();
    ce_part->clear();
    e_old->clear();
    ne_q->SetValue(0);
    ne_recorded->SetValue(0);
    dbc_unit->SetKeyValue(QVariant());
    dbc_unit->setEnabled(true);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->OpenArtUnits(0, 0, QString());
    // Lowered before the focus moves, because eventFilter has to see the focus arrive in the part
    // edit.
    m_loading = false;
    ce_part->setFocus();
}

// The focus may still be in an edit, as when OK is triggered by the keyboard, or already on the
// button, in which case m_pendingExit names the edit. Both ways lead to one call of leave.
void Tinventory_item_frm::bOkClick()
{
    // Leaving the edit the user was in is handled first.
    QWidget *left = QApplication::focusWidget() == ne_q || QApplication::focusWidget() == e_loc
                        ? QApplication::focusWidget()
                        : m_pendingExit.data();
    m_pendingExit = nullptr;
    if (left == e_loc || left == ne_q) {
        // Moves the focus first: the focus-out handler sees OK as the next widget and leaves the
        // check to the call below, so the user is not warned twice.
        bOk->setFocus();
        m_pendingExit = nullptr;
        if (!leave(left))
            return;
    }
    if (!verify() || !save())
        return;
    if (m_warnedNow) {
        // Saved; the dialog stays so that the counter sees what he overwrote.
        m_warnedNow = false;
        // Take a count of 5 changed to 8. The first OK warns, saves 8 and stops here; the second
        // finds m_warned set, passes without a warning, saves again and closes the dialog.
        ne_q->setFocus();
        return;
    }
    if (m_request.recording)
        emptyForNext();
    else
        accept();
}

// True only when an edited item was saved with OK. While recording, bOkClick never accepts the
// dialog, so the result is false even if parts were saved.
bool EditInventoryItem(TInventoryItemRequest &request)
{
    Tinventory_item_frm w(request, request.owner ? request.owner : QApplication::activeWindow());
    return w.exec() == QDialog::Accepted;
}

Tinventory_art_search_frm::Tinventory_art_search_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("inventory_art_search_frm"));
    setWindowTitle(StText(1075030, "Načítanie kódu čítačkou"));
    e_code = new QLineEdit(this);
    e_code->setObjectName(QStringLiteral("e_code"));
    e_code->setMaxLength(80);
    // OK accepts any text, an empty one included, so the caller has to deal with an empty code.
    QHBoxLayout *buttons = StOkCancelRow(this, bOk, bCancel, [this] { accept(); });
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(StText(1075031, "Kód"), this));
    row->addWidget(e_code, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    e_code->setFocus();
}

// Leaves code unchanged and returns false when the dialog is cancelled.
bool ReadScannedCode(QString &code, QWidget *owner)
{
    Tinventory_art_search_frm w(owner ? owner : QApplication::activeWindow());
    if (w.exec() != QDialog::Accepted)
        return false;
    code = w.e_code->text();
    return true;
}
