/*
 * Compares the price list held in supplier_ref_temp with the current supplier references in a
 * searchable grid, shows one row's two sides in a details dialog and starts the finalizing of the
 * list. Showing the window resolves the supplier, the server's day, the state of the list version
 * and the margin choices; a search then fills m_rows, and calcFields works out the as-of-today
 * values of each row. Changing a filter closes m_rows, so the rows on screen match the filters
 * they were searched with. m_loading mutes the filter handlers while the code itself writes to the
 * controls or opens the query. The details dialog reads the record m_rows stands on, so the caller
 * must position it first.
 */
#include "parts/orderfiles/cusartcompare.h"
#include "base/clock.h"

#include "admin/mixedlog.h"
#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsgrid.h"
#include "parts/core/cusartcompare.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using namespace qiro::parts;

namespace {

// The captions hold accented letters, so the literals are decoded as UTF-8; Latin-1 would garble
// them.
QString ccText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

const char *const Caption = "Érkezett árlista összehasonlítás / véglegesítés";

// Gives a null variant when the dataset is null or closed or lacks the field, so callers can
// convert straight to an empty text, 0 or an invalid date without checking first.
QVariant ccValue(const TDataSet *rows, const char *field)
{
    const TField *f = rows && rows->Active() ? rows->FindField(QString::fromLatin1(field)) : nullptr;
    return f ? f->Value() : QVariant();
}

// Null and unreadable dates give an empty text, which the details dialog also uses as its sign
// that the old side has no date.
QString ccDay(const QVariant &v)
{
    const QDateTime when = v.toDateTime();
    return v.isNull() || !when.isValid() ? QString() : qiro::ShortDateText(when.date());
}

} // namespace

// Only builds the controls and wires them; the queries wait for showEvent. A supplierId of 0 or
// less means none was given, and showEvent then looks for a default.
Tcusart_compare_frm::Tcusart_compare_frm(QWidget *owner, int supplierId, const QString &artNumber)
    : TZForm(owner), m_supplier(supplierId)
{
    setObjectName(QStringLiteral("cusart_compare_frm"));
    setWindowTitle(ccText(0, Caption));
    m_loading = true;
    m_rows = std::make_unique<TZRpcClientDBQuery>();
    m_rows->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    // calcFields finds these fields by name, so the names must stay exactly as spelled here,
    // DESCRIPION included. The size of 50 is also the length calcFields cuts the texts to.
    for (const char *f : {"CALC_SR_ART_DESCRIPION", "CALC_SRTMP_ART_DESCRIPION"})
        m_rows->AddField(QString::fromLatin1(f), ftString, 50, TField::fkCalculated);
    for (const char *f : {"CALC_SR_PRICE", "CALC_SR_FUTURE_PRICE", "CALC_SRTMP_PRICE", "CALC_SRTMP_FUTURE_PRICE"})
        m_rows->AddField(QString::fromLatin1(f), ftFloat, 0, TField::fkCalculated);
    for (const char *f : {"CALC_SR_FUTURE_PRICE_VALID", "CALC_SRTMP_FUTURE_PRICE_VALID"})
        m_rows->AddField(QString::fromLatin1(f), ftDateTime, 0, TField::fkCalculated);
    // The dataset calls this back for its rows, so calcFields must read the values of the current
    // record only.
    m_rows->OnCalcFields = [this](TDataSet *) { calcFields(); };

    ce_customer = new TZComboEdit(this);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    e_artnumber = new TZEdit(this);
    e_artnumber->setObjectName(QStringLiteral("e_artnumber"));
    e_mli = new QLineEdit(this);
    e_mli->setObjectName(QStringLiteral("e_mli"));
    cb_margin = new QComboBox(this);
    cb_margin->setObjectName(QStringLiteral("cb_margin"));
    const auto check = [this](const char *name, const char *caption) {
        auto *c = new QCheckBox(ccText(0, caption), this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    chk_price = check("chk_price", "Árváltozás");
    chk_margin = check("chk_margin", "&Rabat változás");
    chk_supersession = check("chk_supersession", "Supersession &változás");
    namespace iw = qiro::invoicing;
    b_search = iw::NewButton(this, "b_search", 1005305, "&Search");
    b_finalize = iw::NewButton(this, "b_finalize", 0, "Árlista végl&egesítés");
    b_errors = iw::NewButton(this, "b_errors", 0, "Hibák");
    b_list = iw::NewButton(this, "b_list", 0, "Listáz");
    b_details = iw::NewButton(this, "b_details", 0, "Részletek");
    b_close = iw::NewButton(this, "b_close", 0, "Kilép");
    b_choose = iw::NewButton(this, "b_choose", 0, "&Kiválaszt");
    b_choose->hide();
    tv = PartsListGrid(this, "tv", m_source.get(),
                       {{"ARTNUMBER", 0, "Cikkszám"},
                        {"CALC_SR_ART_DESCRIPION", 0, "Régi cikknév"},
                        {"CALC_SRTMP_ART_DESCRIPION", 0, "Új cikknév"},
                        {"CALC_SR_PRICE", 0, "Régi ár"},
                        {"CALC_SRTMP_PRICE", 0, "Új ár"}});
    for (const char *f : {"CALC_SR_PRICE", "CALC_SRTMP_PRICE"})
        tv->ColumnByFieldName(QString::fromLatin1(f))->DisplayFormat = QStringLiteral(",##0.00");

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(ccText(0, "Szállító"), this), 0, 0);
    filters->addWidget(ce_customer, 0, 1, 1, 3);
    filters->addWidget(new QLabel(ccText(0, "Cikkszám"), this), 1, 0);
    filters->addWidget(e_artnumber, 1, 1);
    filters->addWidget(new QLabel(ccText(0, "MLI kód"), this), 1, 2);
    filters->addWidget(e_mli, 1, 3);
    auto *marginLabel = new QLabel(ccText(0, "Ra&bat kód"), this);
    marginLabel->setBuddy(cb_margin);
    filters->addWidget(marginLabel, 2, 0);
    filters->addWidget(cb_margin, 2, 1);
    auto *checks = new QHBoxLayout;
    for (QCheckBox *c : {chk_price, chk_margin, chk_supersession})
        checks->addWidget(c);
    checks->addStretch(1);
    checks->addWidget(b_search);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_finalize, b_errors, b_list, b_details, b_choose})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(checks);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(1000, 640);

    // An article number handed in by the caller becomes a fixed filter. It is set before the
    // signals are connected, so it doesn't count as a filter change.
    if (!artNumber.trimmed().isEmpty()) {
        e_artnumber->setText(artNumber.trimmed());
        e_artnumber->SetSoftDisabled(true);
    }
    connect(e_artnumber, &QLineEdit::textChanged, this, &Tcusart_compare_frm::filterChanged);
    connect(e_mli, &QLineEdit::textChanged, this, &Tcusart_compare_frm::filterChanged);
    for (QCheckBox *c : {chk_price, chk_margin, chk_supersession})
        connect(c, &QCheckBox::toggled, this, &Tcusart_compare_frm::filterChanged);
    connect(cb_margin, &QComboBox::currentIndexChanged, this, &Tcusart_compare_frm::filterChanged);
    // textEdited comes only from typing, not from setText. Typed text no longer belongs to the
    // supplier id chosen before, so the id is dropped until a supplier is chosen again.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        m_supplier = 0;
        filterChanged();
    });
    // Text without a supplier id behind it opens the chooser when the field is left. The close
    // button is excepted, so the window can be closed without choosing first.
    connect(ce_customer, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading && !ce_customer->text().trimmed().isEmpty() && m_supplier <= 0 && focusWidget() != b_close)
            chooseSupplier();
    });
    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseSupplier(); });
    // Wraps a handler so that a failed query or procedure ends in a message. An exception must not
    // travel out of a slot into Qt's event loop.
    const auto guarded = [this](void (Tcusart_compare_frm::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const std::exception &e) {
                ShowRegisterError(this, e);
            }
        };
    };
    connect(b_search, &QPushButton::clicked, this, guarded(&Tcusart_compare_frm::b_searchClick));
    connect(b_finalize, &QPushButton::clicked, this, guarded(&Tcusart_compare_frm::b_finalizeClick));
    connect(b_details, &QPushButton::clicked, this, guarded(&Tcusart_compare_frm::b_detailsClick));
    // m_versionId comes from readVersion and is 0 until that has found a version.
    connect(b_errors, &QPushButton::clicked, this, [this] {
        ShowMixedLog(QStringLiteral("EDI_VERSION"), m_versionId, windowTitle());
    });
    connect(b_list, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), true, true); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    // Goes through the button instead of calling the handler, so the button's enabled state
    // decides here too and the exception wrapper is kept.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_details->isEnabled())
            b_details->click();
    });
    tv->installEventFilter(this);
    // With the flag down, this call sets the starting state: no rows, search enabled as the
    // default button, details and list disabled.
    m_loading = false;
    filterChanged();
}

Tcusart_compare_frm::~Tcusart_compare_frm() = default;

// Qt sends a show event each time the window appears again, for instance after being hidden;
// m_shown makes the preparation run once.
void Tcusart_compare_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Either of the two rights is enough. The closing is queued with a zero timer because the
    // dialog is still in the middle of being shown here.
    if (!HasRight(QStringLiteral("part_inf"), false) && !HasRight(QStringLiteral("supplier_part_ref"), false)) {
        HasRight(QStringLiteral("supplier_part_ref"), true);
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // Whether a future price already applies is judged by the server's day, with the local clock
    // only as a fallback. It must be set before the first search, as calcFields reads it.
    m_today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    try {
        // The system parameter fills in only when the caller gave no supplier; a supplier handed
        // in wins.
        if (m_supplier <= 0 && dm)
            m_supplier = dm->GetSysParamInt(QStringLiteral("def_sup"));
        if (m_supplier > 0) {
            // DisplayCustomer is given the supplier field to write to. The flag keeps handlers on
            // that field from taking this for a user's change.
            m_loading = true;
            DisplayCustomer(m_supplier, 0, ce_customer);
            m_loading = false;
        }
        readVersion();
        openMargins();
    } catch (const std::exception &e) {
        // The exception may have come while the flag was up. Left up, it would mute filterChanged,
        // and after a search the search button could not be enabled again.
        m_loading = false;
        ShowRegisterError(this, e);
    }
    if (m_supplier <= 0)
        ce_customer->setFocus();
}

// Plain Enter in the grid opens the details. It is consumed here because the base dialog would
// otherwise offer it to the default button, which is the search. Ctrl+Enter is passed on.
void Tcusart_compare_frm::keyPressEvent(QKeyEvent *event)
{
    if (tv->hasFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        if (b_details->isEnabled())
            b_details->click();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Reads the current list version and shows its state on the finalize button: empty means still
// open, 'w' in progress, 'y' done. For example, FINALIZED = 'w' disables the button and gives it
// the in-progress caption.
void Tcusart_compare_frm::readVersion()
{
    const QVariantMap v = RegisterQueryRow(QStringLiteral(
        "select edi_version_id, finalized from edi_version where edi_version_id = GET_EDI_VERSION_ID(null)"));
    m_versionId = v.value(QStringLiteral("EDI_VERSION_ID")).toInt();
    const QString status = v.value(QStringLiteral("FINALIZED")).toString().trimmed();
    // Without a version row the status is empty as well, so the row itself must be tested too;
    // otherwise the button would be enabled with nothing to finalize.
    b_finalize->setEnabled(!v.isEmpty() && status.isEmpty());
    if (v.isEmpty())
        return;
    if (status.isEmpty())
        b_finalize->setText(ccText(1002324, "Árlista végl&egesítés"));
    else if (status == QLatin1String("w"))
        b_finalize->setText(ccText(1002354, "Véglegesítés folyamatban"));
    else if (status == QLatin1String("y"))
        b_finalize->setText(ccText(1002355, "Véglegesítve"));
}

// Offers the margin codes of received articles that have a recorded difference, marked new,
// together with those of the margin register, marked old. The union drops only fully equal rows,
// so a code found on both sides appears twice; both entries carry the same code as data and filter
// alike. "order by 4, 1" sorts by the new/old mark, then by code. The language parameter counts
// from 1: index 0 is sent as 1.
void Tcusart_compare_frm::openMargins()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QList<QVariantMap> margins = RegisterQueryRows(
        QStringLiteral("select distinct srtmp.current_margin_code margin_code, srtmp.current_margin_desc margin_desc, "
                       "srtmp.current_margin_value margin_value, :pnew new_or_old from supplier_ref_temp srtmp where "
                       "srtmp.current_margin_code is not null and exists (select 1 from supplier_ref_temp_diff d where "
                       "d.artnumber = srtmp.artnumber and d.cus_id = srtmp.cus_id) union select m.margin_code, "
                       "paramsname('MARGIN', :langid, m.margin_id), m.margin_value, :pold from margin m where "
                       "m.margin_code is not null order by 4, 1"),
        {{QStringLiteral("pnew"), ccText(2102262, "new")},
         {QStringLiteral("pold"), ccText(2102261, "old")},
         {QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1}});
    // Clearing and filling the box changes its current index, which would otherwise run
    // filterChanged in between.
    m_loading = true;
    cb_margin->clear();
    // The blank first entry carries an empty code and is the starting choice, so a search begins
    // without a margin code.
    cb_margin->addItem(QString(), QString());
    for (const QVariantMap &m : margins)
        cb_margin->addItem(m.value(QStringLiteral("MARGIN_CODE")).toString() + QStringLiteral(" - ") +
                               m.value(QStringLiteral("MARGIN_DESC")).toString() + QStringLiteral(" (") +
                               m.value(QStringLiteral("NEW_OR_OLD")).toString() + u')',
                           m.value(QStringLiteral("MARGIN_CODE")).toString());
    cb_margin->setCurrentIndex(0);
    m_loading = false;
}

// The chooser works on a copy of the id, so cancelling leaves m_supplier as it was. filterChanged
// runs in both cases, since the flag held back any change made to the field meanwhile.
void Tcusart_compare_frm::chooseSupplier()
{
    int chosen = m_supplier;
    m_loading = true;
    const bool ok = ChooseCustomer(chosen, ce_customer, nullptr, nullptr, false, false);
    m_loading = false;
    if (ok)
        m_supplier = chosen;
    filterChanged();
}

// Closes the result, because its rows no longer belong to the filters, and makes the search
// available again. The remembered row survives, as rowChanged records nothing while the dataset is
// closed.
void Tcusart_compare_frm::filterChanged()
{
    if (m_loading)
        return;
    m_rows->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    rowChanged();
}

// Fills the calculated fields of the current record for both sides, SR being the present reference
// and SRTMP the received one. The field names are put together from the side: SRTMP and PRICE give
// CALC_SRTMP_PRICE.
void Tcusart_compare_frm::calcFields()
{
    const auto set = [this](const char *field, const QVariant &value) {
        m_rows->FieldByName(QString::fromLatin1(field))->SetValue(value);
    };
    const QString missing = ccText(1002325, "not found, price not valid");
    for (const char *side : {"SR", "SRTMP"}) {
        const QString s = QString::fromLatin1(side);
        const auto v = [&](const char *name) { return ccValue(m_rows.get(), (s + u'_' + QLatin1String(name)).toLatin1()); };
        // A side without an article number has no matching row. Its description then shows the
        // "not found" text, while its null prices are read as 0.
        const bool found = !v("ARTNUMBER").toString().trimmed().isEmpty();
        set((QStringLiteral("CALC_") + s + QStringLiteral("_ART_DESCRIPION")).toLatin1(),
            found ? v("ART_DESCRIPION").toString().left(50) : missing.left(50));
        // Chooses between the present and the future price by m_today. A side without a valid date
        // leaves the valid-from field null, so the details dialog shows it blank.
        const TCusartPrice p = CusartPriceAsOf(v("RECOMENDED_PRICE").toDouble(), v("FUTURE_RECOMENDED_PRICE").toDouble(),
                                               v("FUTURE_PRICE_VALID_FROM").toDateTime().date(), m_today);
        set((QStringLiteral("CALC_") + s + QStringLiteral("_PRICE")).toLatin1(), p.price);
        set((QStringLiteral("CALC_") + s + QStringLiteral("_FUTURE_PRICE")).toLatin1(), p.future);
        set((QStringLiteral("CALC_") + s + QStringLiteral("_FUTURE_PRICE_VALID")).toLatin1(),
            p.validFrom.isValid() ? QVariant(p.validFrom.startOfDay()) : QVariant());
    }
}

// Runs the search in a fixed order: check that there is something to compare, check the filters,
// open the query, then return to the row last looked at. Errors are left to the wrapper the button
// was connected with.
void Tcusart_compare_frm::b_searchClick()
{
    // With no received rows at all there is nothing to compare whatever the filters say, so this
    // is tested before them.
    const QVariantMap staged = RegisterQueryRow(QStringLiteral("select count(*) n from supplier_ref_temp"));
    if (staged.value(QStringLiteral("N")).toInt() == 0) {
        AppMessageDlg(ccText(2102367, "Érkezett árlista összehasonlítást csak addig lehet megtenni, míg a véglegesítés "
                                      "nincs elvégezve.") +
                          u'\n' +
                          ccText(2102368, "Az utolsó árlista véglegesítés óta nem volt újabb árlista importálás!"),
                      mtInformation, mbOK);
        return;
    }
    // At least a supplier or an article number is required, so the query is never run over the
    // whole received list.
    if (m_supplier <= 0 && e_artnumber->text().trimmed().isEmpty()) {
        AppMessageDlg(ccText(1002326, "Adjon meg szállítót vagy cikkszámot!"), mtWarning, mbOK);
        return;
    }
    TCusartCompareFilter f;
    f.supplierId = m_supplier;
    f.artNumber = e_artnumber->text();
    f.mliCode = e_mli->text();
    f.marginCode = cb_margin->currentData().toString();
    f.priceChange = chk_price->isChecked();
    f.marginChange = chk_margin->isChecked();
    f.supersessionChange = chk_supersession->isChecked();
    const TCusartCompareQuery q = BuildCusartCompareQuery(f);
    // Opening the rows can move the grid's focus. Without the flag rowChanged would remember that
    // row and overwrite the one to come back to.
    m_loading = true;
    m_rows->Close();
    m_rows->SetSql({q.sql});
    for (const auto &[name, value] : q.params)
        SetRegisterParam(*m_rows, name, value);
    // The flag must come down on failure too; the exception then goes on to the button's wrapper,
    // which shows it.
    try {
        m_rows->Open();
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    // Back to the row looked at before: by article when a supplier is chosen (or none
    // was remembered) and no article filter is given, else by supplier.
    int row = m_rows->RecordCount() > 0 ? 0 : -1;
    // Returns a row index of the grid, not a record position; RowPosition translates between the
    // two. Values are compared as text, so the number 42 matches "42". The first match wins, and
    // -1 means no match or no such field.
    const auto find = [this](const char *field, const QVariant &value) {
        const TField *f = m_rows->FindField(QString::fromLatin1(field));
        for (int r = 0; f && r < tv->RowCount(); ++r)
            if (m_rows->ValueAt(tv->RowPosition(r), f).toString() == value.toString())
                return r;
        return -1;
    };
    // Without a supplier the article filter must be filled, so the rows are told apart by
    // supplier. Example: the article is searched for all suppliers and supplier 42 was remembered,
    // so the focus goes to the row with CUS_ID 42, or to the first row if there is none.
    if (m_supplier > 0 || m_rememberedSupplier <= 0) {
        if (e_artnumber->text().trimmed().isEmpty() && !m_rememberedArticle.isEmpty() &&
            find("ARTNUMBER", m_rememberedArticle) >= 0)
            row = find("ARTNUMBER", m_rememberedArticle);
    } else if (find("CUS_ID", m_rememberedSupplier) >= 0) {
        row = find("CUS_ID", m_rememberedSupplier);
    }
    if (row >= 0)
        tv->SetFocusedRowIndex(row);
    // Called explicitly because setting the focus to a row that already has it need not send a
    // signal. Now that the flag is down, this also remembers the row and sets the buttons.
    rowChanged();
    if (m_rows->RecordCount() == 0)
        AppMessageDlg(ccText(1002276, "No Data Found !"), mtInformation, mbOK);
    // The result now matches the filters, so searching again waits for filterChanged. The focus
    // goes to the grid, where Enter opens the details.
    b_search->setEnabled(false);
    tv->setFocus();
}

// Brings the buttons in line with the focused row and remembers that row for the next search. It
// copes with a closed dataset, which leaves details and list disabled.
void Tcusart_compare_frm::rowChanged()
{
    const bool open = m_rows->Active();
    const QString article = open ? FocusedRowValue(tv, m_rows.get(), "ARTNUMBER").toString() : QString();
    // Recording only from an open result keeps the remembered row when a filter change closes the
    // rows, and that is what lets the next search find it again.
    if (open && !m_loading && tv->FocusedRowIndex() >= 0) {
        m_rememberedSupplier = FocusedRowValue(tv, m_rows.get(), "CUS_ID").toInt();
        m_rememberedArticle = article;
    }
    b_details->setEnabled(!article.trimmed().isEmpty());
    b_list->setEnabled(open && m_rows->RecordCount() > 0);
}

// Marks the open versions as in progress, then starts the import procedure. The right is checked
// first, and the question has No as its default answer, so a stray Enter starts nothing.
void Tcusart_compare_frm::b_finalizeClick()
{
    if (!HasRight(QStringLiteral("price_import_commit"), true))
        return;
    if (AppMessageDlg(ccText(1002351, "Biztosan véglegesíti az érkezett árlistát?"), mtConfirmation, mbYes | mbNo,
                      mbNo) != mrYes)
        return;
    // The mark is committed in its own block before the procedure starts, so other sessions can
    // already see 'w'. The condition touches all versions without a status, not just m_versionId,
    // and leaves those with 'w' or 'y' alone.
    RegisterExec(QStringLiteral("begin update edi_version set finalized = 'w', finalize_date = sysdate where "
                                "finalized is null; commit; end;"));
    Tdata_mod *dm = Tdata_mod::Instance();
    RunRegisterProc(QStringLiteral("START_IMPORT_PARTSFULL"),
                    {{QStringLiteral("plang"), dm ? dm->GetDefLangIndex() + 1 : 1},
                     {QStringLiteral("prun_date"), QVariant()}});
    // readVersion runs only at the first showing, so the button is put by hand into the state it
    // would give for 'w'.
    b_finalize->setEnabled(false);
    b_finalize->setText(ccText(1002354, "Véglegesítés folyamatban"));
}

void Tcusart_compare_frm::b_detailsClick()
{
    if (!m_rows->Active() || tv->FocusedRowIndex() < 0)
        return;
    // The grid's row order may differ from the dataset's, and SetRecNo counts from 1 while
    // RowPosition counts from 0: a focused row at position 4 becomes record 5. The details dialog
    // reads this current record.
    m_rows->SetRecNo(tv->RowPosition(tv->FocusedRowIndex()) + 1);
    Tcusart_compare_insupd_frm details(this, m_rows.get());
    details.exec();
}

// Copies the current record's values into labels and keeps no pointer to the dataset. Missing
// fields come out as empty texts or 0.00.
Tcusart_compare_insupd_frm::Tcusart_compare_insupd_frm(QWidget *owner, const TZRpcClientDBQuery *rows)
    : TZForm(owner)
{
    setObjectName(QStringLiteral("cusart_compare_insupd_frm"));
    setWindowTitle(ccText(0, Caption));
    const auto v = [rows](const QString &name) { return ccValue(rows, name.toLatin1()); };
    l_artnumber = new QLabel(v(QStringLiteral("ARTNUMBER")).toString(), this);
    l_artnumber->setObjectName(QStringLiteral("l_artnumber"));
    p_edit = new QWidget(this);
    p_edit->setObjectName(QStringLiteral("p_edit"));
    auto *sides = new QHBoxLayout(p_edit);
    // No modification date on the old side is taken as no present reference, so the caption says
    // "not found" in place of a day.
    const QString oldDay = ccDay(v(QStringLiteral("SR_LAST_MODIFIED")));
    oldCaption = oldDay.isEmpty() ? ccText(1002310, "Régi adatok") + QStringLiteral(" ( ") +
                                        ccText(1002325, "not found, price not valid") + QStringLiteral(" ) ")
                                  : ccText(1002310, "Régi adatok") + QStringLiteral(" ( ") + oldDay + QStringLiteral(" )");
    newCaption = ccText(1002311, "Új adatok") + QStringLiteral(" ( ") + ccDay(v(QStringLiteral("SRTMP_LAST_MODIFIED"))) +
                 QStringLiteral(" )");
    // Both boxes are built by the same steps, so the labels at the same index of oldValues and
    // newValues show the same item. The CALC_ prefix reads what calcFields worked out, the plain
    // one reads the query's own columns.
    for (const auto &[side, calc, caption, values] :
         {std::tuple{QStringLiteral("SR_"), QStringLiteral("CALC_SR_"), oldCaption, &oldValues},
          std::tuple{QStringLiteral("SRTMP_"), QStringLiteral("CALC_SRTMP_"), newCaption, &newValues}}) {
        auto *box = new QGroupBox(caption, p_edit);
        auto *form = new QFormLayout(box);
        const auto add = [&](const char *label, const QString &text) {
            auto *l = new QLabel(text, box);
            form->addRow(ccText(0, label), l);
            values->append(l);
        };
        // Always two decimals with a point, whatever the locale; a null amount shows as 0.00.
        const auto amount = [](const QVariant &x) { return QString::number(x.toDouble(), 'f', 2); };
        add("Megnevezés", v(calc + QStringLiteral("ART_DESCRIPION")).toString());
        add("Nettó ár", amount(v(calc + QStringLiteral("PRICE"))));
        add("Jövőbeni nettó ár", amount(v(calc + QStringLiteral("FUTURE_PRICE"))));
        add("Érvényes", ccDay(v(calc + QStringLiteral("FUTURE_PRICE_VALID"))));
        add("Egység", v(side + QStringLiteral("ART_UNIT_CODE")).toString() + QStringLiteral(" - ") +
                          v(side + QStringLiteral("ART_UNIT_DESC")).toString());
        add("Rabat kód", v(side + QStringLiteral("MARGIN_CODE")).toString());
        add("Rabat megnevezés", v(side + QStringLiteral("MARGIN_DESC")).toString());
        add("Rabat érték", amount(v(side + QStringLiteral("MARGIN_VALUE"))));
        add("Euro kód", v(side + QStringLiteral("FORD_EUROCODE")).toString());
        add("Csere felár", amount(v(side + QStringLiteral("FORD_RETURN_PRICE"))));
        add("MLI kód", v(side + QStringLiteral("MLI_CODE")).toString() + QStringLiteral(" - ") +
                           v(side + QStringLiteral("MLI_DESC")).toString());
        add("Ref. cikkszám", v(side + QStringLiteral("REF_ARTNUMBER")).toString());
        add("Csere kód", v(side + QStringLiteral("REPLTYPECODE")).toString());
        sides->addWidget(box);
    }
    // The dialog is for reading only, so the whole panel is disabled; the close button lies
    // outside it and stays usable.
    p_edit->setEnabled(false);
    auto *close = qiro::invoicing::NewButton(this, "b_close", 0, "Bezárás");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(l_artnumber);
    layout->addWidget(p_edit, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

// Any one of the three rights lets the caller through; with none of them no window is created. The
// dialog is modal, so the call returns only after it is closed, and its result is not passed on.
void ShowReceivedPriceListCompare(QWidget *owner, int supplierId, const QString &artNumber)
{
    if (!HasRight(QStringLiteral("part_inf"), false) && !HasRight(QStringLiteral("supplier_part_ref"), false) &&
        !HasRight(QStringLiteral("price_import_commit"), false)) {
        HasRight(QStringLiteral("supplier_part_ref"), true);
        return;
    }
    Tcusart_compare_frm form(owner ? owner : QApplication::activeWindow(), supplierId, artNumber);
    form.exec();
}

// Makes the window available under a name to callers that don't know this unit. The opener ignores
// its arguments, so no supplier or article is preset, and it returns true even when the rights
// check kept the window from opening.
void RegisterReceivedPriceListCompare()
{
    TModuleOpeners::Register(QStringLiteral("Open_cusart_compare"), [](QWidget *owner, const QVariantList &) {
        ShowReceivedPriceListCompare(owner);
        return true;
    });
}
