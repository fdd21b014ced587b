/*
 * Shows and changes the stock limits of one part at the own site, with a second page for the log
 * of earlier changes. EditStoreMinMax sets the part, the edit permission and the store price on
 * the form before running it; showEvent then loads the data, since the constructor does not know
 * the part yet. A change of part goes through refresh, which reads the row, fills the edits and
 * decides whether they can be written. write_minmax checks and sends the limits, and the saved
 * flag together with the dialog result tells the caller that it happened.
 */
#include "parts/master/article/storeminmax.h"

#include "admin/adminhelpers.h"
#include "admin/mixedlog.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/master/article/articleform.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QShowEvent>
#include <QVBoxLayout>


using namespace qiro::masterdata;

namespace {

QString smText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The change text as the history page shows it.
constexpr char kShownChange[] = "CHANGE_SHOWN";

// Should a part have several rows at the site, the one with the lowest store_min_max_id comes
// first, and the panel is filled from that one.
const char kMinMaxSql[] = "select m.min_store, m.service_min_store, m.max_store, m.min_store_value, "
                          "m.max_store_value from store_min_max m where m.site_id = self_site and "
                          "m.art_id = :artid order by m.store_min_max_id";
// A log entry is found by its record guid, the own site's code with the part id directly after it:
// site code AB and part 12 give AB12.
const char kHistorySql[] = "select m.mixlog_action, m.mixlog_chgdata, m.mixlog_chgdate, c.cus_link_name from "
                           "cus_link c, mixed_log m where c.cus_link_id = m.ugyint_kontakt_id and "
                           "m.table_id = get_table_id('STORE_MIN_MAX') and m.record_guid = "
                           "self_sitecode||to_char(:artid) order by m.mixlog_chgdate";

// The limits and their values, shown as the money columns of the system are.
TZCurrencyEdit *smEdit(QWidget *parent, const char *name)
{
    auto *edit = new TZCurrencyEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    return edit;
}

double smValue(TDataSet *q, const char *field)
{
    const TField *f = q->FindField(QString::fromLatin1(field));
    return f ? f->AsFloat() : 0.0;
}

} // namespace

Tstore_minmax_frm::Tstore_minmax_frm(QWidget *owner)
    : TZForm(owner), q_minmax(std::make_unique<TZRpcClientDBQuery>()),
      q_history(std::make_unique<TZRpcClientDBQuery>()), m_historySource(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("store_minmax_frm"));
    setWindowTitle(smText(1002161, "Minimum, maximum store values"));
    for (TZRpcClientDBQuery *q : {q_minmax.get(), q_history.get()})
        q->SetSession(RegisterSession());
    q_minmax->Name = QStringLiteral("q_minmax");
    q_minmax->SetSql({QString::fromLatin1(kMinMaxSql)});
    q_history->Name = QStringLiteral("q_history");
    q_history->SetSql({QString::fromLatin1(kHistorySql)});
    // The shown text is not a column of the query. OnCalcFields builds it for a record from the
    // action and the raw change data, and the history grid takes it by this field name like its
    // other columns.
    q_history->AddField(QString::fromLatin1(kShownChange), ftString, 4000, TField::fkCalculated);
    q_history->OnCalcFields = [](TDataSet *ds) {
        ds->FieldByName(QString::fromLatin1(kShownChange))
            ->SetValue(MixedLogDisplayText(ds->FieldByName(QStringLiteral("MIXLOG_ACTION"))->AsString(),
                                           ds->FieldByName(QStringLiteral("MIXLOG_CHGDATA"))->AsString()));
    };
    m_historySource->SetDataSet(q_history.get());

    PageControl1 = new TZPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    ts_data = new QWidget(PageControl1);
    ts_data->setObjectName(QStringLiteral("ts_data"));
    PageControl1->addTab(ts_data, smText(1002405, "Adatok"));
    ts_history = new QWidget(PageControl1);
    ts_history->setObjectName(QStringLiteral("ts_history"));
    PageControl1->addTab(ts_history, smText(1002406, "Módosítások"));

    ComboEdit1 = new TZComboEdit(ts_data);
    ComboEdit1->setObjectName(QStringLiteral("ComboEdit1"));
    ComboEdit1->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    ce_min = smEdit(ts_data, "ce_min");
    ce_servicemin = smEdit(ts_data, "ce_servicemin");
    ce_max = smEdit(ts_data, "ce_max");
    p_values = new QWidget(ts_data);
    p_values->setObjectName(QStringLiteral("p_values"));
    ce_nin_store_value = smEdit(p_values, "ce_nin_store_value");
    ce_maxstore_value = smEdit(p_values, "ce_maxstore_value");

    auto *grid = new QGridLayout(ts_data);
    const auto label = [this](QWidget *parent, int id, const char *text, QWidget *buddy) {
        auto *l = new TZLabel(smText(id, text), parent);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(ts_data, 1002162, "Article", ComboEdit1), 0, 0);
    grid->addWidget(ComboEdit1, 0, 1, 1, 3);
    grid->addWidget(label(ts_data, 1002164, "Minimum store", ce_min), 1, 0);
    grid->addWidget(ce_min, 1, 1);
    grid->addWidget(label(ts_data, 1002165, "Min. Service store", ce_servicemin), 2, 0);
    grid->addWidget(ce_servicemin, 2, 1);
    grid->addWidget(label(ts_data, 1002166, "Maximum store", ce_max), 3, 0);
    grid->addWidget(ce_max, 3, 1);
    auto *values = new QGridLayout(p_values);
    values->setContentsMargins(0, 0, 0, 0);
    l_min_value = label(p_values, 1011390, "Minimum készlet érték", ce_nin_store_value);
    l_max_value = label(p_values, 1011391, "Maximum készlet érték", ce_maxstore_value);
    values->addWidget(l_min_value, 0, 0);
    values->addWidget(ce_nin_store_value, 0, 1);
    values->addWidget(l_max_value, 1, 0);
    values->addWidget(ce_maxstore_value, 1, 1);
    grid->addWidget(p_values, 1, 2, 3, 2);
    grid->setRowStretch(4, 1);
    // What the limits are worth is for those who may see purchase prices.
    p_values->setVisible(HasRight(QStringLiteral("can_view_beszerzar"), false));

    dbg_history = PartsListGrid(ts_history, "dbg_history", m_historySource.get(),
                                {{"MIXLOG_CHGDATE", 1000347, "Dátum"},
                                 {"MIXLOG_ACTION", 1000349, "Akció"},
                                 {kShownChange, 1000350, "Változás"},
                                 {"CUS_LINK_NAME", 1000348, "Ügyintéző"}});
    auto *historyLayout = new QVBoxLayout(ts_history);
    historyLayout->addWidget(dbg_history);

    b_save = NamedButton<TZButton>(this, "b_save", 1000035, "Ok");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000036, "Mégsem");
    auto *body = new QVBoxLayout;
    body->addWidget(PageControl1);
    AdminDialogLayout(this, body, b_save, b_cancel);
    resize(560, 300);

    // Exceptions must not leave a slot, as Qt does not carry them through its signal delivery. The
    // handlers that reach the server run inside this wrapper.
    const auto guarded = [this](auto &&action) {
        try {
            action();
        } catch (const Exception &e) {
            // The dialog stays open with what the user typed.
            TZAppEventsList::HandleException(this, e);
        }
    };
    connect(b_save, &QPushButton::clicked, this, [this, guarded] {
        guarded([this] {
            if (write_minmax())
                accept();
        });
    });
    connect(ComboEdit1, &TZCustomComboEdit::OnButtonClick, this, [this, guarded] { guarded([this] { partButtonClick(); }); });
    // textEdited comes from typing, not from setText, so the text that partButtonClick puts in
    // does not undo its own choice. Typing over a part drops the id, and refresh then shows zeros
    // and locks the limits until a part is picked again.
    connect(ComboEdit1, &QLineEdit::textEdited, this, [this, guarded] {
        partId = 0;
        guarded([this] { refresh(); });
    });
    // Leaving the part edit picks the typed part, unless the user is on the way out.
    connect(ComboEdit1, &QLineEdit::editingFinished, this, [this, guarded] {
        // Nothing is asked when a part is already known, the edit is locked for a given part, no
        // text was typed, or the focus went to Cancel.
        if (partId > 0 || !ComboEdit1->isEnabled() || ComboEdit1->text().trimmed().isEmpty() ||
            QApplication::focusWidget() == b_cancel)
            return;
        guarded([this] { partButtonClick(); });
    });
    // A changed limit carries its value at the store price; an unchanged one leaves a
    // value typed by hand as it is.
    connect(ce_min, &QLineEdit::editingFinished, this, [this] {
        // m_lastMin is what data_to_panel loaded or the last changed input, so merely passing
        // through the edit keeps the stored value.
        if (ce_min->Value() == m_lastMin)
            return;
        m_lastMin = ce_min->Value();
        // With a store price of 250 a new minimum of 4 gives the value 1000.
        ce_nin_store_value->SetValue(m_lastMin * storePrice);
    });
    connect(ce_max, &QLineEdit::editingFinished, this, [this] {
        if (ce_max->Value() == m_lastMax)
            return;
        m_lastMax = ce_max->Value();
        ce_maxstore_value->SetValue(m_lastMax * storePrice);
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, guarded](int) {
        if (PageControl1->currentWidget() == ts_history)
            guarded([this] { openHistory(); });
    });
}

Tstore_minmax_frm::~Tstore_minmax_frm()
{
    // The members, among them the data source, are destroyed before the QWidget base deletes its
    // child widgets. Without this line the grid would outlive the source it points to.
    dbg_history->SetDataSource(nullptr);
}

void Tstore_minmax_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Loading again at that point would throw away typed limits.
    if (event->spontaneous())
        return;
    try {
        if (partId > 0) {
            // The given part: shown with its number and name, not to be changed here.
            TZRpcClientDBQuery part;
            part.SetSession(RegisterSession());
            part.SetSql({QStringLiteral("select a.art_number, a.art_name from article a where a.art_id = :artid")});
            SetRegisterParam(part, QStringLiteral("artid"), partId);
            part.Open();
            if (part.RecordCount() > 0)
                ComboEdit1->setText(part.FieldByName(QStringLiteral("ART_NUMBER"))->AsString().trimmed() +
                                    QLatin1Char(' ') + part.FieldByName(QStringLiteral("ART_NAME"))->AsString());
            ComboEdit1->setEnabled(false);
            refresh();
            // The focus is set after refresh because a disabled edit cannot take it, and refresh
            // is what enables ce_min.
            ce_min->setFocus();
        } else {
            ComboEdit1->clear();
            ComboEdit1->setEnabled(true);
            refresh();
            ComboEdit1->setFocus();
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tstore_minmax_frm::partButtonClick()
{
    QString text = ComboEdit1->text();
    int id = partId;
    // The picker works on copies, so partId and the text stay as they were if it throws.
    PickArticleIntoEdit(this, id, text);
    partId = id;
    ComboEdit1->setText(text);
    refresh();
}

void Tstore_minmax_frm::refresh()
{
    q_minmax->Close();
    m_hasRow = false;
    if (partId > 0) {
        SetRegisterParam(*q_minmax, QStringLiteral("artid"), partId);
        q_minmax->Open();
        m_hasRow = q_minmax->RecordCount() > 0;
    }
    data_to_panel();
    // Only the site's own row can be written: without one the limits are for reading.
    const bool writable = editable && m_hasRow;
    // Two conditions meet here: the caller must allow editing and a row must have been found.
    // p_values is switched as a whole, which covers the two value edits inside it.
    b_save->setEnabled(writable);
    for (QWidget *w : {static_cast<QWidget *>(ce_min), static_cast<QWidget *>(ce_servicemin),
                       static_cast<QWidget *>(ce_max), p_values})
        w->setEnabled(writable);
}

void Tstore_minmax_frm::data_to_panel()
{
    const bool row = q_minmax->Active() && q_minmax->RecordCount() > 0;
    ce_min->SetValue(row ? smValue(q_minmax.get(), "MIN_STORE") : 0);
    ce_servicemin->SetValue(row ? smValue(q_minmax.get(), "SERVICE_MIN_STORE") : 0);
    ce_max->SetValue(row ? smValue(q_minmax.get(), "MAX_STORE") : 0);
    ce_nin_store_value->SetValue(row ? smValue(q_minmax.get(), "MIN_STORE_VALUE") : 0);
    ce_maxstore_value->SetValue(row ? smValue(q_minmax.get(), "MAX_STORE_VALUE") : 0);
    // The reference points are taken from the edits rather than from the row, so that the later
    // comparison is between two numbers returned by the same edit.
    m_lastMin = ce_min->Value();
    m_lastMax = ce_max->Value();
}

bool Tstore_minmax_frm::write_minmax()
{
    const double minimum = ce_min->Value(), serviceMinimum = ce_servicemin->Value(), maximum = ce_max->Value();
    // The maximum has to reach both minimums; being equal is enough. Minimum 5, service minimum 8
    // and maximum 7 is refused because 7 is below 8, although it covers the plain minimum.
    if (maximum < minimum || maximum < serviceMinimum) {
        AppMessageDlg(smText(1002396, "A maximum készlet nem lehet kisebb a minimum készletnél!"), mtWarning, mbOK);
        ce_min->setFocus();
        return false;
    }
    // The five figures go out together, changed or not. The two values are also sent when p_values
    // is hidden; they are then what was loaded or what a changed limit produced.
    RunRegisterProc(QStringLiteral("update_store_min_max_numbeer"),
                    {{QStringLiteral("part_id"), partId},
                     {QStringLiteral("pmin_store"), minimum},
                     {QStringLiteral("pservice_min_store"), serviceMinimum},
                     {QStringLiteral("pmax_store"), maximum},
                     {QStringLiteral("pMIN_STORE_VALUE"), ce_nin_store_value->Value()},
                     {QStringLiteral("pMAX_STORE_VALUE"), ce_maxstore_value->Value()},
                     {QStringLiteral("pgroup_null"), QStringLiteral("y")}});
    saved = true;
    return true;
}

double Tstore_minmax_frm::SavedMaximum() const
{
    return ce_max->Value();
}

void Tstore_minmax_frm::openHistory()
{
    // The log is read when its page is opened and kept while the user switches pages with the same
    // part. m_historyPartId starts at -1, which differs from the 0 of no part.
    if (q_history->Active() && m_historyPartId == partId)
        return;
    q_history->Close();
    SetRegisterParam(*q_history, QStringLiteral("artid"), partId);
    q_history->Open();
    // Remembered only after Open has succeeded, so a read that threw is tried again the next time
    // the page is opened.
    m_historyPartId = partId;
    q_history->First();
    dbg_history->setFocus();
}

bool EditStoreMinMax(QWidget *owner, int partId, bool editable, double storePrice, double &maximum)
{
    if (!HasRight(QStringLiteral("store_min_max"), true))
        return false;
    Tstore_minmax_frm w(owner ? owner : QApplication::activeWindow());
    // These must be set before exec, because showEvent reads partId and editable as soon as the
    // dialog appears.
    w.partId = partId;
    w.editable = editable;
    w.storePrice = storePrice;
    // maximum is touched only after a save; on Cancel or a missing right the caller keeps its own
    // number.
    const bool ok = w.exec() == QDialog::Accepted && w.saved;
    if (ok)
        maximum = w.SavedMaximum();
    return ok;
}
