/*
 * Lists the vehicle fleet records kept for a partner, edits them in a modal dialog, and on a
 * second page searches the car table for vehicles the partner pays for or owns. The fleet page
 * reads its rows with SQL, hands the focused row's values to EditCusCarPark and reloads on the id
 * that comes back, while the dialog writes through stored procedures. Deleting sets or clears a
 * mark under a record lock instead of removing the row. Both pages keep the context given to Load
 * and build their queries from it, so Load has to run before a list can appear.
 */
#include "partners/customercarpark.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "masterdata/register/registerservices.h"
#include "masterdata/sites/brands.h"
#include "partners/cardpagetools.h"
#include "partners/partnercodelists.h"
#include "partners/partnersearchhooks.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::partners;

namespace {

// The lines of the own-vehicle search; the partner condition and the filter line are
// rewritten by each search.
constexpr int kOwnPartnerLine = 11;
// Both constants are zero-based positions in the list from ownVehicleSql: 11 is "AND payer = 1"
// and 12 is the empty string after it. A line added or removed above them shifts both, and
// openSearch would then overwrite the wrong part of the statement.
constexpr int kOwnFilterLine = 12;

// Template for openSearch, one list entry per SQL line. The payer condition and the blank after it
// are placeholders that each search replaces; the condition on deleted stays, so vehicles marked
// as deleted are not found.
QStringList ownVehicleSql()
{
    return {QStringLiteral("SELECT"),
            QStringLiteral("car_id, ref_id,"),
            QStringLiteral("vin_number, lic_plate_num,"),
            QStringLiteral("cartype_desc, motor_type, colour, product_date,"),
            QStringLiteral("payer,"),
            QStringLiteral("owner,"),
            QStringLiteral("deleted"),
            QStringLiteral("FROM"),
            QStringLiteral("car"),
            QStringLiteral("WHERE"),
            QStringLiteral("deleted IS NULL"),
            QStringLiteral("AND payer = 1"),
            QString(),
            QStringLiteral("ORDER BY 1"),
            QString(),
            QString()};
}

// A choosing combo edit: the button chooses, typing forgets the choice.
TZComboEdit *ccpChoice(QWidget *parent, const char *name)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // The custom value holds the id of the chosen record, and 0 means nothing is chosen. The
    // editor's checks before saving and its chooser on leaving a field both rely on that.
    e->SetCustomValue(0);
    return e;
}

} // namespace

// --- The editor ---------------------------------------------------------------------------

Tcus_car_park_insupd_frm::Tcus_car_park_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cus_car_park_insupd_frm"));
    setWindowTitle(GetLangText(2102157, QStringLiteral("Autó park")));
    p_edit = new QWidget(this);
    p_edit->setObjectName(QStringLiteral("p_edit"));
    ce_category = ccpChoice(p_edit, "ce_category");
    ce_category->setMaxLength(40);
    ce_brand = ccpChoice(p_edit, "ce_brand");
    de_model_year = new TZDateEdit(p_edit);
    de_model_year->setObjectName(QStringLiteral("de_model_year"));
    // The table stores a bare year, so the date editor is limited to its year part; Fill and
    // write_data convert between the year number and a date.
    de_model_year->SetDatePart(dpYear);
    cue_quantity = new TZCurrencyEdit(p_edit);
    cue_quantity->setObjectName(QStringLiteral("cue_quantity"));
    cue_quantity->SetDecimalPlaces(0);
    cue_quantity->SetDisplayFormat(QStringLiteral("0"));
    m_memo = new TZMemo(p_edit);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    auto *g = new QGridLayout(p_edit);
    int row = 0;
    // One grid row per field. The label uses row as it stands and the field's addWidget then
    // increments it, so both land on the same row; the order of this list is the order on the
    // form.
    for (const auto &[field, id, caption] :
         {std::tuple<QWidget *, int, const char *>{ce_category, 2102161, "Kategória"},
          {ce_brand, 2102162, "Gyártmány"},
          {de_model_year, 2102164, "Évjárat"},
          {cue_quantity, 2102165, "Darabszám"},
          {m_memo, 2102166, "Megjegyzés"}}) {
        auto *label = new QLabel(GetLangText(id, QString::fromUtf8(caption)), p_edit);
        label->setBuddy(field);
        g->addWidget(label, row, 0);
        g->addWidget(field, row++, 1);
    }
    btn_Ok = CardPageButton(this, "btn_Ok", 1000035, "&Rendben");
    btn_Ok->setDefault(true);
    btn_Cancel = CardPageButton(this, "btn_Cancel", 1000036, "&Mégsem");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_edit);
    layout->addLayout(cpRow({btn_Ok, btn_Cancel}));
    resize(420, 320);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(ce_category, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_categoryButtonClick(); });
    connect(ce_brand, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_brandButtonClick(); });
    // Qt emits textEdited for user typing but not for setText, so Fill and the choosers can set a
    // text without this handler wiping the id that belongs to it. With textChanged a programmatic
    // text would reset the id as well.
    for (TZComboEdit *e : {ce_category, ce_brand}) {
        connect(e, &QLineEdit::textEdited, this, [e] { e->SetCustomValue(0); });
        e->installEventFilter(this);
    }
}

Tcus_car_park_insupd_frm::~Tcus_car_park_insupd_frm() = default;

// Loads the values the caller already has from its list, so the dialog does not read the record
// again. Text and id of category and brand must belong together, because write_data sends the id
// and ignores the text.
void Tcus_car_park_insupd_frm::Fill(const QString &category, const QString &brand, const QString &memo,
                                    int categoryId, int brandId, int modelYear, double quantity)
{
    m_memo->setPlainText(memo);
    ce_category->setText(category);
    ce_category->SetCustomValue(categoryId);
    ce_brand->setText(brand);
    ce_brand->SetCustomValue(brandId);
    // The first day of the year stands for the year, whatever today is.
    de_model_year->SetDate(modelYear > 0 ? EncodeDateParts(modelYear, 1, 1) : NoDate);
    // A year of 0 or less leaves the date empty. A year such as 2015 becomes 1 January 2015, and
    // write_data reads 2015 back from it.
    cue_quantity->SetValue(quantity);
}

// Finishes the setup that depends on edit_mode: 0 is new, 1 is modify, 2 is view. EditCusCarPark
// calls it after the public fields are set and before exec.
void Tcus_car_park_insupd_frm::Prepare()
{
    if (!Session)
        Session = CardPageSession();
    const int ids[] = {2102158, 2102159, 2102160};
    const char *captions[] = {"Autó park - Új", "Autó park - Módosítás", "Autó park - Megtekintés"};
    // The bound keeps the index inside the two three-element arrays whatever mode the caller
    // passed; it affects the title alone.
    const int m = qBound(0, edit_mode, 2);
    setWindowTitle(GetLangText(ids[m], QString::fromUtf8(captions[m])));
    if (edit_mode == 2) {
        // Disabling the panel disables every field on it at once. The two buttons are children of
        // the form, not of the panel, so a viewed record can still be closed. Giving the fields
        // the button colour as background makes them look read-only.
        p_edit->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{ce_category, ce_brand, de_model_year, cue_quantity, m_memo}) {
            QPalette palette = w->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Button));
            w->setPalette(palette);
        }
    }
}

void Tcus_car_park_insupd_frm::ce_categoryButtonClick()
{
    QString name = ce_category->text();
    const int key = ce_category->CustomValue().toInt();
    // The chooser gets the current id and text and may change the text through the reference. The
    // result is taken over when the id differs. If it returns the same id, the field stays as it
    // was: typed text with id 0 remains typed text with id 0, which write_data later refuses.
    const int id = ChooseVhcSegmentation(key, name, true, true);
    if (id != key) {
        ce_category->setText(name);
        ce_category->SetCustomValue(id);
    }
}

void Tcus_car_park_insupd_frm::ce_brandButtonClick()
{
    QString name = ce_brand->text();
    const int key = ce_brand->CustomValue().toInt();
    // Works as the category chooser does: text and id are replaced together or not at all, so they
    // cannot drift apart.
    const int id = ChooseBrand(key, name, false, false, false, false, false);
    if (id != key) {
        ce_brand->setText(name);
        ce_brand->SetCustomValue(id);
    }
}

bool Tcus_car_park_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a field with typed text but no choice opens its chooser on that text.
    if ((watched == ce_category || watched == ce_brand) && event->type() == QEvent::FocusOut &&
        LeftWithinWindow(event) && isVisible() && edit_mode != 2) {
        auto *e = static_cast<TZComboEdit *>(watched);
        // Id 0 beside a non-empty text means the user typed something after the last choice, or
        // never chose. An empty field is passed over, so tabbing through a new form opens no
        // chooser.
        if (e->CustomValue().toInt() == 0 && !e->text().isEmpty()) {
            if (e == ce_category)
                ce_categoryButtonClick();
            else
                ce_brandButtonClick();
        }
    }
    // The event goes on to the base class even after a chooser has been shown, so the field still
    // does its own work on losing focus.
    return TZForm::eventFilter(watched, event);
}

void Tcus_car_park_insupd_frm::btn_OkClick()
{
    // Reset on every attempt, so a refused or failed write cannot leave an earlier true behind.
    // The dialog closes with accept after a successful write alone; otherwise it stays open with
    // the input intact.
    Saved = false;
    // In view mode OK acts like Cancel: nothing is written and EditCusCarPark returns false.
    if (edit_mode == 2) {
        reject();
        return;
    }
    Saved = write_data(edit_mode == 0);
    if (Saved)
        accept();
}

// Checks the input, then runs the insert or update procedure. Returns false when a check refuses
// or the call throws, and true once the procedure has run; after an insert rec_id holds the new
// record's id.
bool Tcus_car_park_insupd_frm::write_data(bool insert)
{
    // Shows the warning, puts the focus on the field to correct and returns false, so that each
    // check can leave the method with a single return.
    const auto refuse = [](int id, const char *text, QWidget *field) {
        AppMessageDlg(GetLangText(id, QString::fromLatin1(text)), mtWarning, mbOK);
        field->setFocus();
        return false;
    };
    if (ce_category->CustomValue().toInt() < 1)
        return refuse(2102153, "Car segmentation required !", ce_category);
    if (ce_brand->CustomValue().toInt() < 1)
        return refuse(2102154, "Brand required !", ce_brand);
    // Rounding comes before the zero test because a whole number is stored: 0.4 becomes 0 and is
    // refused, while 2.5 becomes 3 and is sent as 3.
    const double quantity = std::round(cue_quantity->Value());
    if (quantity == 0)
        return refuse(2102156, "Quantity required !", cue_quantity);
    TZRpcClientDBStoredProc sp;
    sp.SetSession(Session ? Session : CardPageSession());
    sp.SetStoredProcName(insert ? QStringLiteral("INSERT_CUS_CAR_PARK") : QStringLiteral("UPDATE_CUS_CAR_PARK"));
    const auto in = [&sp](const char *name, TFieldType type, const QVariant &value) {
        const QString n = QString::fromLatin1(name);
        sp.ParamByName(n) = {n, type, qiro::ParamType::Input, value};
    };
    // The id travels in opposite directions: on insert it is an output that the procedure fills
    // in, on update it is the input that picks the record.
    if (insert)
        sp.ParamByName(QStringLiteral("pCUS_CAR_PARK_ID")) = {QStringLiteral("pCUS_CAR_PARK_ID"), ftInteger,
                                                               qiro::ParamType::Output, {}};
    else
        in("pCUS_CAR_PARK_ID", ftInteger, rec_id);
    in("pCAR_SEGMENTATION_ID", ftInteger, ce_category->CustomValue().toInt());
    in("pCUS_ID", ftInteger, CusId);
    in("pBRAND_ID", ftInteger, ce_brand->CustomValue().toInt());
    in("pMODEL_YEAR", ftInteger, de_model_year->Year());
    in("pQUANTITY", ftInteger, qint64(quantity));
    in("pMEMO", ftString, m_memo->toPlainText());
    try {
        sp.ExecProc();
    } catch (const Exception &e) {
        // The error is handled here and not passed on, so btn_OkClick sees an ordinary false and
        // keeps the form open for another try.
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    if (insert)
        rec_id = sp.ParamByName(QStringLiteral("pCUS_CAR_PARK_ID")).value.toInt();
    return true;
}

// Runs the editor modally and returns true when a record was written. outId is set on acceptance
// alone, so after a cancel or in view mode the caller's variable keeps its value. A null session
// is replaced by the card page session in Prepare, and a null owner by the active window.
bool EditCusCarPark(int id, int langId, int mode, const QString &category, const QString &brand,
                    const QString &memo, int cusId, int categoryId, int brandId, int modelYear, double quantity,
                    int &outId, TZRpcClientDBSession *session, QWidget *owner)
{
    Tcus_car_park_insupd_frm f(owner ? owner : QApplication::activeWindow());
    f.rec_id = id;
    f.LangId = langId;
    f.edit_mode = mode;
    f.CusId = cusId;
    f.Session = session;
    // Fill and Prepare come after the field assignments: Prepare reads edit_mode and Session, and
    // exec must not start before the form shows its values.
    f.Fill(category, brand, memo, categoryId, brandId, modelYear, quantity);
    f.Prepare();
    if (f.exec() != QDialog::Accepted)
        return false;
    outId = f.rec_id;
    return f.Saved;
}

// --- "Autó park" --------------------------------------------------------------------------

TCusCarParkPage::TCusCarParkPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_car_park"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    tv_car_park = cpGrid(this, "tv_car_park", m_source.get(),
                         {{"car_segmentation", 2102167, "Kategória"},
                          {"brand", 2102168, "Gyártmány"},
                          {"model_year", 2102170, "Évjárat"},
                          {"quantity", 2102171, "Darabszám"},
                          {"memo", 2102172, "Megjegyzés"}});
    tv_car_park->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    // The filter lets the list react to Enter, Ctrl+Enter, Insert and Delete through this page's
    // eventFilter.
    tv_car_park->installEventFilter(this);
    b_car_park_insert = CardPageButton(this, "b_car_park_insert", 1000045, "Új");
    b_car_park_update = CardPageButton(this, "b_car_park_update", 1000046, "Módosít");
    b_car_park_delete = CardPageButton(this, "b_car_park_delete", 1000047, "Töröl");
    b_car_park_show = CardPageButton(this, "b_car_park_show", 1003057, "Megtekint");
    b_car_park_log = CardPageButton(this, "b_car_park_log", 1000352, "Eseménynapló");
    cb_car_park_include_deleted = cpCheck(this, "cb_car_park_include_deleted", 2102003, "&Törölttek is");
    auto *p_car_park_buttons = new QWidget(this);
    p_car_park_buttons->setObjectName(QStringLiteral("p_car_park_buttons"));
    auto *row = cpRow({b_car_park_insert, b_car_park_update, b_car_park_delete, b_car_park_show, b_car_park_log,
                       cb_car_park_include_deleted});
    row->setContentsMargins(0, 0, 0, 0);
    p_car_park_buttons->setLayout(row);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv_car_park, 1);
    layout->addWidget(p_car_park_buttons);
    connect(b_car_park_insert, &QPushButton::clicked, this, [this] { b_car_park_insertClick(false); });
    connect(b_car_park_update, &QPushButton::clicked, this, [this] { b_car_park_insertClick(true); });
    connect(b_car_park_delete, &QPushButton::clicked, this, [this] { b_car_park_deleteClick(); });
    connect(b_car_park_show, &QPushButton::clicked, this, [this] { b_car_park_showClick(); });
    connect(b_car_park_log, &QPushButton::clicked, this, [this] { b_car_park_logClick(); });
    // Deleted rows are listed on request, so that a deletion can be taken back.
    connect(cb_car_park_include_deleted, &QCheckBox::toggled, this, [this] { LoadCarPark(true); });
    // The buttons depend on the focused row, so they are worked out again at each row change as
    // well as after each load.
    connect(tv_car_park, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { SetButtons(); });
    connect(tv_car_park, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_car_park_show->isEnabled())
            b_car_park_showClick();
    });
    // Sets the buttons once before any context has arrived, so the page does not start with all of
    // them enabled.
    SetButtons();
}

TCusCarParkPage::~TCusCarParkPage() = default;

// The context is stored first because LoadCarPark and SetButtons read the customer and the editing
// rights from it. Without force, the rows already loaded for the same customer are kept.
void TCusCarParkPage::Load(const TCardPageContext &context, bool force)
{
    m_context = context;
    LoadCarPark(force);
}

QVariant TCusCarParkPage::rowValue(const char *field) const
{
    return cpRowValue(m_query.get(), tv_car_park, field);
}

// Reloads the list and tries to put the focus back on a row: the one named by positionOn if it is
// positive, otherwise the one focused before. After inserting record 57, the call with 57 moves to
// the new row.
void TCusCarParkPage::LoadCarPark(bool force, int positionOn)
{
    // An open query for the same customer is reused, but the buttons are still refreshed because
    // the new context may carry different editing rights. Testing Active makes a load that failed
    // earlier run again.
    if (!force && m_query->Active() && m_loadedFor == m_context.cusId) {
        SetButtons();
        return;
    }
    // Has to be read before Close, since the focused row's id comes from the query that is about
    // to be closed.
    const int wanted = positionOn > 0 ? positionOn : rowValue("cus_car_park_id").toInt();
    m_query->Close();
    m_loadedFor = m_context.cusId;
    // The brand is joined by equality, so a record whose brand_id has no match in ncar_brand does
    // not show up. The category name is fetched for the language bound to :langid.
    QStringList sql{QStringLiteral("SELECT"),
                    QStringLiteral("cp.cus_car_park_id,"),
                    QStringLiteral("cp.car_segmentation_id, cp.brand_id, cp.cus_id,"),
                    QStringLiteral("cp.model_year,"),
                    QStringLiteral("cp.quantity, cp.memo, cp.deleted,"),
                    QStringLiteral("ncar_brand.brand,"),
                    QStringLiteral("paramsname('car_segmentation', :langid, car_segmentation_id) car_segmentation"),
                    QStringLiteral("FROM"),
                    QStringLiteral("cus_car_park cp, ncar_brand"),
                    QStringLiteral("WHERE"),
                    QStringLiteral("cp.deleted IS NULL"),
                    QStringLiteral("AND cp.cus_id = :cusid"),
                    QStringLiteral("AND ncar_brand.brand_id = cp.brand_id"),
                    QStringLiteral("ORDER BY car_segmentation")};
    // Entry 10, counted from 0, is the condition on cp.deleted. It is replaced by one that always
    // holds rather than removed, because the next line begins with AND and needs something before
    // it. Adding a line higher up would move this index.
    if (cb_car_park_include_deleted->isChecked())
        sql[10] = QStringLiteral("1 = 1");
    m_query->SetSql(sql);
    CardPageBind(m_query.get(), "cusid", m_context.cusId);
    CardPageBind(m_query.get(), "langid", CardPageLanguage());
    // Without a customer (id 0) the query stays closed and the list empty.
    if (m_context.cusId != 0 && cpOpen(this, m_query.get()))
        cpSelect(m_query.get(), tv_car_park, "cus_car_park_id", wanted);
    SetButtons();
}

// Inserting needs an editable context, no linked mode and a customer, but no row. Modifying and
// deleting need an editable context and a row, viewing and the log just a row. The click handlers
// test these same states, so a rule changed here holds for them too.
void TCusCarParkPage::SetButtons()
{
    const bool row = rowValue("cus_car_park_id").toInt() > 0;
    b_car_park_insert->setEnabled(m_context.editable && !m_context.linkedMode && m_context.cusId != 0);
    b_car_park_update->setEnabled(m_context.editable && row);
    b_car_park_delete->setEnabled(b_car_park_update->isEnabled());
    b_car_park_show->setEnabled(row);
    b_car_park_log->setEnabled(row);
}

void TCusCarParkPage::b_car_park_insertClick(bool modify)
{
    TZButton *button = modify ? b_car_park_update : b_car_park_insert;
    // The button state serves as the permission check, so a call that did not come from a mouse
    // click is held to the same rules.
    if (!button->isEnabled())
        return;
    int written = 0;
    // A new record takes its customer from the context, whereas a modified one keeps the cus_id
    // read from its own row, so editing does not move it to another customer.
    const bool saved =
        modify ? EditCusCarPark(rowValue("cus_car_park_id").toInt(), CardPageLanguage(), 1,
                                rowValue("car_segmentation").toString(), rowValue("brand").toString(),
                                rowValue("memo").toString(), rowValue("cus_id").toInt(),
                                rowValue("car_segmentation_id").toInt(), rowValue("brand_id").toInt(),
                                rowValue("model_year").toInt(), rowValue("quantity").toDouble(), written, nullptr, this)
               : EditCusCarPark(0, CardPageLanguage(), 0, QString(), QString(), QString(), m_context.cusId, 0, 0, 0,
                                0, written, nullptr, this);
    // For an insert, written is the id returned by the database; for an update it is the id passed
    // in. Either way the reloaded list is positioned on the edited record.
    if (saved)
        LoadCarPark(true, written);
    if (tv_car_park->isEnabled())
        tv_car_park->setFocus();
}

void TCusCarParkPage::b_car_park_showClick()
{
    if (!b_car_park_show->isEnabled())
        return;
    int ignored = 0;
    // Mode 2 opens the editor read-only. It cannot return true in that mode, so there is nothing
    // to reload and the id argument goes unused.
    EditCusCarPark(rowValue("cus_car_park_id").toInt(), CardPageLanguage(), 2, rowValue("car_segmentation").toString(),
                   rowValue("brand").toString(), rowValue("memo").toString(), rowValue("cus_id").toInt(),
                   rowValue("car_segmentation_id").toInt(), rowValue("brand_id").toInt(),
                   rowValue("model_year").toInt(), rowValue("quantity").toDouble(), ignored, nullptr, this);
    if (tv_car_park->isEnabled())
        tv_car_park->setFocus();
}

// Works as a switch: a live row gets marked as deleted, and a marked row gets its mark removed.
// The sequence is question, lock, update, unlock, reload, and stopping at the question or the lock
// leaves the data untouched.
void TCusCarParkPage::b_car_park_deleteClick()
{
    if (!b_car_park_delete->isEnabled())
        return;
    const bool deleted = cpIsSet(rowValue("deleted"));
    const QString question =
        deleted ? GetLangText(1001095, QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))
                : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    if (AppMessageDlg(question, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    const int id = rowValue("cus_car_park_id").toInt();
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString info = CardCaption + QStringLiteral(" - ") + m_context.fullName + QStringLiteral(" - ") +
                         GetLangText(2102157, QStringLiteral("Autó park"));
    // The lock covers the time of the update, and info describes the record by card, partner and
    // page. If the lock is not granted, the method ends before any SQL runs.
    if (!dm || !dm->LockRecord(QStringLiteral("CUS_CAR_PARK"), id, info,
                               GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return;
    TZRpcClientDBQuery q;
    q.SetSession(CardPageSession());
    // Update and commit are sent as one block, so the change is already permanent when ExecSQL
    // returns and the list can be read again.
    q.SetSql({QStringLiteral("BEGIN"), QStringLiteral("UPDATE cus_car_park"),
              QStringLiteral("SET    DELETED         = :pdeleted"), QStringLiteral("WHERE  cus_car_park_id = :pid;"),
              QStringLiteral("COMMIT;"), QStringLiteral("END;")});
    // An empty QVariant stands for NULL and takes the mark back; "y" sets it. The type is then
    // given explicitly because an empty value carries none of its own.
    CardPageBind(&q, "pdeleted", deleted ? QVariant() : QVariant(QStringLiteral("y")));
    q.ParamByName(QStringLiteral("pdeleted"))->dataType = ftString;
    CardPageBind(&q, "pid", id);
    bool written = true;
    try {
        q.ExecSQL();
    } catch (const Exception &e) {
        written = false;
        // The lock is released before the error is handled, so the failing path does not leave the
        // record locked; the successful path releases it further down.
        dm->UnlockRecord(QStringLiteral("CUS_CAR_PARK"), id);
        TZAppEventsList::HandleException(this, e);
    }
    if (!written)
        return;
    dm->UnlockRecord(QStringLiteral("CUS_CAR_PARK"), id);
    // With deleted rows hidden, a row just marked drops out of the list here. With them included
    // it stays, and a second delete on it offers to take the mark back.
    LoadCarPark(true, id);
    if (tv_car_park->isEnabled())
        tv_car_park->setFocus();
}

void TCusCarParkPage::b_car_park_logClick()
{
    if (!b_car_park_log->isEnabled())
        return;
    // The year is added to the log title when it is positive. With 2015 the title reads "partner -
    // category, brand 2015"; with 0 it ends after the brand.
    const QString year = rowValue("model_year").toInt() > 0 ? QStringLiteral(" ") + rowValue("model_year").toString()
                                                             : QString();
    qiro::masterdata::ShowRegisterLog(QStringLiteral("CUS_CAR_PARK"), rowValue("cus_car_park_id").toInt(),
                                      m_context.fullName + QStringLiteral(" - ") +
                                          rowValue("car_segmentation").toString() + QStringLiteral(", ") +
                                          rowValue("brand").toString() + year);
}

bool TCusCarParkPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_car_park) {
        // Keys go through cpPress with the matching button, so they share the buttons' handlers.
        // Its result tells Qt whether the key has been used up; other keys reach the base class.
        switch (cpListKey(event)) {
        case TListKey::Enter:
            return cpPress(b_car_park_show);
        case TListKey::CtrlEnter:
            return cpPress(b_car_park_update);
        case TListKey::Insert:
            return cpPress(b_car_park_insert);
        case TListKey::Delete:
            return cpPress(b_car_park_delete);
        case TListKey::None:
            break;
        }
    }
    return TCusCardPage::eventFilter(watched, event);
}

// --- "Autó park (saját)" ------------------------------------------------------------------

TCusCarParkOwnPage::TCusCarParkOwnPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_car_park_own"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    auto *p_car_park_own_search = new QWidget(this);
    p_car_park_own_search->setObjectName(QStringLiteral("p_car_park_own_search"));
    e_car_park_own_registration_number = new TZEdit(p_car_park_own_search);
    e_car_park_own_registration_number->setObjectName(QStringLiteral("e_car_park_own_registration_number"));
    e_car_park_own_registration_number->SetCharCase2(TZEdit::ecUpperCase);
    ce_car_park_own_model = ccpChoice(p_car_park_own_search, "ce_car_park_own_model");
    rg_car_park_own = new TZRadioGroup(p_car_park_own_search);
    rg_car_park_own->setObjectName(QStringLiteral("rg_car_park_own"));
    rg_car_park_own->setTitle(GetLangText(2102281, QStringLiteral("A partner a gépkocsi")));
    // The order matters: openSearch takes index 1 as the owner and any other index as the payer,
    // so swapping the captions would swap the meaning of the search.
    rg_car_park_own->SetItems({GetLangText(0, QStringLiteral("Üzemben tartója")),
                               GetLangText(0, QStringLiteral("Tulajdonosa"))});
    rg_car_park_own->SetColumns(2);
    rg_car_park_own->SetItemIndex(0);
    b_car_park_own_search = CardPageButton(p_car_park_own_search, "b_car_park_own_search", 1008309, "Keresés");
    b_car_park_own_show = CardPageButton(this, "b_car_park_own_show", 2102288, "Jármű karton");
    auto *g = new QGridLayout(p_car_park_own_search);
    auto *plateLabel = new QLabel(GetLangText(1004248, QStringLiteral("Rendszám")), p_car_park_own_search);
    plateLabel->setBuddy(e_car_park_own_registration_number);
    auto *modelLabel = new QLabel(GetLangText(1004065, QStringLiteral("Beírt Modell")), p_car_park_own_search);
    modelLabel->setBuddy(ce_car_park_own_model);
    g->addWidget(plateLabel, 0, 0);
    g->addWidget(e_car_park_own_registration_number, 0, 1);
    g->addWidget(modelLabel, 1, 0);
    g->addWidget(ce_car_park_own_model, 1, 1);
    g->addWidget(rg_car_park_own, 0, 2, 2, 1);
    g->addWidget(b_car_park_own_search, 0, 3);
    g->setColumnStretch(4, 1);
    tv_car_park_own = cpGrid(this, "tv_car_park_own", m_source.get(),
                             {{"lic_plate_num", 2102282, "Rendszám"},
                              {"vin_number", 2102283, "Alvázszám"},
                              {"cartype_desc", 2102284, "Modell"},
                              {"product_date", 2102285, "Évjárat"},
                              {"motor_type", 2102286, "Motortípus"},
                              {"colour", 2102287, "Szín"}});
    tv_car_park_own->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tv_car_park_own->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_car_park_own_search);
    layout->addWidget(tv_car_park_own, 1);
    layout->addLayout(cpRow({b_car_park_own_show}));
    connect(b_car_park_own_search, &QPushButton::clicked, this, [this] { b_car_park_own_searchClick(); });
    connect(b_car_park_own_show, &QPushButton::clicked, this, [this] { b_car_park_own_showClick(); });
    connect(ce_car_park_own_model, &TZCustomComboEdit::OnButtonClick, this,
            [this] { ce_car_park_own_modelButtonClick(); });
    // A changed search input forgets the last result.
    connect(e_car_park_own_registration_number, &QLineEdit::textChanged, this, [this] { CloseOwnVehicleSearch(); });
    // Here textChanged is used on purpose of its wider reach: a model set by the chooser clears
    // the old result just as typing does. These connections come after the grid and the show
    // button exist, because CloseOwnVehicleSearch uses both.
    connect(ce_car_park_own_model, &QLineEdit::textChanged, this, [this] { CloseOwnVehicleSearch(); });
    connect(rg_car_park_own, &TZRadioGroup::OnClick, this, [this] { CloseOwnVehicleSearch(); });
    connect(tv_car_park_own, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_car_park_own_show->isEnabled())
            b_car_park_own_showClick();
    });
    // The search runs on Enter in the search fields (the page's default button).
    for (QWidget *w : std::initializer_list<QWidget *>{e_car_park_own_registration_number, ce_car_park_own_model})
        w->installEventFilter(this);
    CloseOwnVehicleSearch();
}

TCusCarParkOwnPage::~TCusCarParkOwnPage() = default;

// Every call drops the result, whatever the force flag says, since the rows may belong to another
// partner. The search fields keep their contents, and the next query waits for the search button.
void TCusCarParkOwnPage::Load(const TCardPageContext &context, bool)
{
    m_context = context;
    CloseOwnVehicleSearch();
}

void TCusCarParkOwnPage::CloseOwnVehicleSearch()
{
    m_query->Close();
    tv_car_park_own->SetDataSource(m_source.get());
    b_car_park_own_show->setEnabled(false);
}

// Builds and runs the search from the current inputs. With both text fields empty it lists all
// undeleted vehicles of the partner.
void TCusCarParkOwnPage::openSearch()
{
    m_query->Close();
    QStringList sql = ownVehicleSql();
    // For partner 42 with the second option chosen, the line becomes "  AND owner = 42". The id is
    // a number, so it can be written straight into the statement.
    sql[kOwnPartnerLine] = (rg_car_park_own->ItemIndex() == 1 ? QStringLiteral("  AND owner = ")
                                                              : QStringLiteral("  AND payer = ")) +
                           QString::number(m_context.cusId);
    // The typed values reach the server as parameters, compared for equality.
    QStringList filter;
    const QString plate = e_car_park_own_registration_number->text().trimmed();
    const QString model = ce_car_park_own_model->text().trimmed();
    if (!plate.isEmpty())
        filter << QStringLiteral("AND lic_plate_num = :plate");
    if (!model.isEmpty())
        filter << QStringLiteral("AND cartype_desc = :model");
    // With a plate and no model the line holds "AND lic_plate_num = :plate"; with both, the two
    // conditions follow each other; with neither it is empty. The parameters are bound under the
    // same tests, so a name is bound exactly when the statement contains it.
    sql[kOwnFilterLine] = filter.join(u' ');
    m_query->SetSql(sql);
    if (!plate.isEmpty())
        CardPageBind(m_query.get(), "plate", plate);
    if (!model.isEmpty())
        CardPageBind(m_query.get(), "model", model);
    if (cpOpen(this, m_query.get()))
        tv_car_park_own->SetFocusedRowIndex(0);
    // Depends on the outcome of the open: after a failure or an empty result there is no vehicle
    // to show.
    b_car_park_own_show->setEnabled(m_query->Active() && tv_car_park_own->RowCount() > 0);
}

void TCusCarParkOwnPage::b_car_park_own_searchClick()
{
    // Without a partner the condition would compare with 0, so no search is started.
    if (m_context.cusId == 0)
        return;
    openSearch();
    if (tv_car_park_own->isEnabled())
        tv_car_park_own->setFocus();
}

void TCusCarParkOwnPage::ce_car_park_own_modelButtonClick()
{
    // The vehicle chooser is a hook that another module may or may not have set. When it is empty,
    // the user gets a message in place of a call through an empty function.
    auto &chooser = TPartnerSearchHooks::VehicleCode();
    if (!chooser) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("vehicles")}), mtInformation, mbOK);
        return;
    }
    QString name = ce_car_park_own_model->text();
    const int id = chooser(TVehicleCodeKind::Model, 0, name);
    // An id of 0 or less empties the field, which takes the model out of the next search.
    if (id <= 0) {
        ce_car_park_own_model->clear();
        return;
    }
    TZRpcClientDBQuery q;
    q.SetSession(CardPageSession());
    // The name is read from ncar_model by id instead of using the text the chooser left in name,
    // because the search compares the field for exact equality. Setting it clears the old result;
    // the user then starts the search again.
    q.SetSql({QStringLiteral("select model from ncar_model where model_id = :pmodel_id")});
    CardPageBind(&q, "pmodel_id", id);
    if (cpOpen(this, &q) && !q.IsEmpty())
        ce_car_park_own_model->setText(q.FieldByName(QStringLiteral("model"))->AsString());
}

void TCusCarParkOwnPage::b_car_park_own_showClick()
{
    if (!b_car_park_own_show->isEnabled())
        return;
    const QVariant vin = cpRowValue(m_query.get(), tv_car_park_own, "vin_number");
    const QVariant plate = cpRowValue(m_query.get(), tv_car_park_own, "lic_plate_num");
    // When the call reports success the search runs again, so changes made to the vehicle appear
    // in the list; the focus then returns to the first row.
    if (TModuleOpeners::Call(this, QStringLiteral("ChooseVehicle"), {vin.toString(), plate.toString()},
                             QStringLiteral("vehicles")))
        openSearch();
}

bool TCusCarParkOwnPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_car_park_own && cpListKey(event) == TListKey::Enter)
        return cpPress(b_car_park_own_show);
    if ((watched == e_car_park_own_registration_number || watched == ce_car_park_own_model) &&
        event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Covers the main Enter key and the one on the number pad. Returning true stops the key
        // here, so it cannot also trigger a default button of the surrounding window.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            b_car_park_own_search->click();
            return true;
        }
    }
    return TCusCardPage::eventFilter(watched, event);
}
