// The booking editor of the planning board: a new advance booking from the vehicle (or
// the plate as typed), the customer, the complaint, the advisor, the job type, the bay
// and the colour; saved with its first job and placed at once on the worker and time
// chosen on the grid.
#include "frontoffice/scheduling/scheduleworkers.h"

#include "base/conversions.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zform.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "crm/customerevents.h"
#include "crm/tasklinkhooks.h"
#include "frontoffice/scheduling/advbookingitem.h"
#include "frontoffice/scheduling/openwkfsearch.h"
#include "frontoffice/scheduling/rosteritem.h"
#include "frontoffice/scheduling/schedulelookups.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/contacts/memostrings.h"
#include "masterdata/contacts/phones.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "service/workshopservices.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "shell/texteditordialog.h"
#include "shell/zizdm.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "workshop/quicksearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qiro::frontoffice;

namespace {

// The default texts are UTF-8 literals, so they are converted with fromUtf8 before they go to
// GetLangText with the text's id; the accented Hungarian letters would break under a Latin-1
// conversion.
QString edText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

void edInform(const QString &text)
{
    AppMessageDlg(text, mtInformation, mbOK);
}

// The value carries blue, green and red in its three low bytes. Any bit set in the top byte marks
// a value that is no plain colour, and the palette's base colour stands in for it: 0x000000FF goes
// through ColorFromBGR and gives pure red, while 0xFF000000 gives the palette's base.
QColor edColor(quint32 value)
{
    return value & 0xFF000000u ? QApplication::palette().color(QPalette::Base) : qiro::ColorFromBGR(value);
}

// A refusal of the booking procedures: the server's own text of a -20900 refusal, the
// texts of the booking's known refusals, else the whole error.
enum TEdProc
{
    // The caller's kind decides which refusals get a text of their own: -20015 is translated for
    // creating a booking and for updating a repair order, -20333 for creating alone. Saving a
    // changed booking and creating a job pass edProcOther, so there both codes show the server's
    // message as it came.
    edProcCreate,
    edProcWorkform,
    edProcOther
};

// Shows the refusal and returns nothing; the saving methods call it from their catch block and
// then return false themselves, which leaves the editor open with what was typed.
void edShowProcError(const std::exception &error, TEdProc proc)
{
    const QString message = QString::fromUtf8(error.what());
    const auto *db = dynamic_cast<const EZClientDBError *>(&error);
    // An exception that is no database error gets code 0, matches none of the cases below and is
    // shown with its own text.
    const int code = db ? db->ErrorCode() : 0;
    QString text;
    if (code == -20015 && proc != edProcOther)
        text = edText(1011583, "A járművet más felhasználó már előjegyezte erre az időpontra!");
    else if (code == -20333 && proc == edProcCreate)
        text = Tdata_mod::OraErrorTextFormatted(message, -20333, 1012065, QStringLiteral("%s"));
    else if (code == -20900)
        text = Tdata_mod::OraErrorTextFormatted(message, -20900, 1000996, QStringLiteral("%s"));
    // An empty text covers both an unknown code and a formatted text that came back empty, so the
    // user sees some message in either case.
    AppMessageDlg(text.isEmpty() ? message : text.trimmed(), mtError, mbOK);
}

// A soft-disabled field shows its value and takes no typing.
void edSoftDisable(QLineEdit *edit, bool value)
{
    // Read-only instead of disabled, so the text can still be selected and copied, and setText
    // from code still works. The search button beside a field is a separate widget, so callers
    // have to switch it together with the field.
    edit->setReadOnly(value);
}

} // namespace

// Builds the fields into p_item and puts the buttons and the job list beside it, outside p_item,
// because setEditing disables p_item as a whole while New and Modify must stay usable. The closing
// setEditing call touches btn_close, b_del_rec, the filter boxes, cal, timer and p_itemedit, so
// those have to exist before this runs.
void Tschedule_workers_frm::buildEditor(QWidget *parent)
{
    auto *layout = new QHBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    p_item = new QWidget(parent);
    p_item->setObjectName(QStringLiteral("p_item"));
    auto *grid = new QGridLayout(p_item);
    const auto label = [this, grid](int row, int column, int id, const char *text) {
        grid->addWidget(new QLabel(edText(id, text), p_item), row, column);
    };
    e_licplate = new QLineEdit(p_item);
    e_licplate->setObjectName(QStringLiteral("e_licplate"));
    e_licplate->setMaxLength(10);
    b_licplate = NamedButton(p_item, "b_licplate", QStringLiteral("..."));
    ce_model = new QLineEdit(p_item);
    ce_model->setObjectName(QStringLiteral("ce_model"));
    e_order = new QLineEdit(p_item);
    e_order->setObjectName(QStringLiteral("e_order"));
    b_order = NamedButton(p_item, "b_order", QStringLiteral("..."));
    m_order = new QPlainTextEdit(p_item);
    m_order->setObjectName(QStringLiteral("m_order"));
    // Filled by showCustomerBlock from the chosen customer's record, not typed.
    m_order->setReadOnly(true);
    m_order->setMaximumHeight(60);
    m_usernotes = new TZMemo(p_item);
    m_usernotes->setObjectName(QStringLiteral("m_usernotes"));
    m_usernotes->setMaximumHeight(60);
    cdb_foreman = new QComboBox(p_item);
    cdb_foreman->setObjectName(QStringLiteral("cdb_foreman"));
    cdb_jobtype = new QComboBox(p_item);
    cdb_jobtype->setObjectName(QStringLiteral("cdb_jobtype"));
    dbc_instrument = new QComboBox(p_item);
    dbc_instrument->setObjectName(QStringLiteral("dbc_instrument"));
    ce_advanced_color = new QToolButton(p_item);
    ce_advanced_color->setObjectName(QStringLiteral("ce_advanced_color"));
    ce_advanced_color->setMinimumWidth(80);
    for (QWidget *edit : {static_cast<QWidget *>(e_licplate), static_cast<QWidget *>(ce_model),
                          static_cast<QWidget *>(e_order), static_cast<QWidget *>(m_order)})
        edit->setMinimumWidth(120);
    m_usernotes->setMinimumWidth(160);
    for (TZButton *b : {b_licplate, b_order})
        b->setFixedWidth(28);

    label(0, 0, 1001332, "Regist.num");
    auto *plate = new QHBoxLayout;
    plate->addWidget(e_licplate);
    plate->addWidget(b_licplate);
    grid->addLayout(plate, 0, 1);
    label(1, 0, 1004065, "Modell");
    b_model = NamedButton(p_item, "b_model", QStringLiteral("..."));
    b_model->setFixedWidth(28);
    auto *model = new QHBoxLayout;
    model->addWidget(ce_model);
    model->addWidget(b_model);
    grid->addLayout(model, 1, 1);
    label(2, 0, 1004057, "Üzembentartó");
    auto *customer = new QHBoxLayout;
    customer->addWidget(e_order);
    customer->addWidget(b_order);
    grid->addLayout(customer, 2, 1);
    label(3, 0, 1004055, "Address");
    ZSpb_cusevents = NamedButton(p_item, "ZSpb_cusevents", QStringLiteral("!"));
    ZSpb_cusevents->setFixedWidth(28);
    // Stays off until showCustomerBlock finds a chosen customer, since the events are looked up by
    // customer id.
    ZSpb_cusevents->setEnabled(false);
    auto *address = new QHBoxLayout;
    address->addWidget(m_order);
    address->addWidget(ZSpb_cusevents, 0, Qt::AlignTop);
    grid->addLayout(address, 3, 1);
    label(0, 2, 1004361, "Partner panasza");
    e_job_description = new QLineEdit(p_item);
    e_job_description->setObjectName(QStringLiteral("e_job_description"));
    e_job_description->setMaxLength(120);
    b_job_description = NamedButton(p_item, "b_job_description", QStringLiteral("..."));
    b_job_description->setFixedWidth(28);
    auto *complaint = new QVBoxLayout;
    complaint->addWidget(m_usernotes);
    auto *jobDescription = new QHBoxLayout;
    jobDescription->addWidget(e_job_description);
    jobDescription->addWidget(b_job_description);
    complaint->addLayout(jobDescription);
    complaint->addStretch(1);
    grid->addLayout(complaint, 0, 3, 2, 1);
    btnCarMemoAdd = NamedButton(p_item, "btnCarMemoAdd", 2060302, "Sablon");
    btnCustomerMemo = NamedButton(p_item, "btnCustomerMemo", QStringLiteral("..."));
    auto *memoButtons = new QVBoxLayout;
    memoButtons->addWidget(btnCarMemoAdd);
    memoButtons->addWidget(btnCustomerMemo);
    grid->addLayout(memoButtons, 0, 6, 2, 1);
    // This memo is put into no layout and stays hidden: it just holds the text. btn_advice_memo
    // opens it in the text editor dialog, adviceMemoShown colours the button by its content, and
    // the saving methods send the text as padvice_memo.
    m_advice_memo = new TZMemo(p_item);
    m_advice_memo->setObjectName(QStringLiteral("m_advice_memo"));
    m_advice_memo->setVisible(false);
    btn_advice_memo = NamedButton(p_item, "btn_advice_memo", QStringLiteral("Memo"));
    btn_advice_memo->setVisible(false);
    grid->addWidget(btn_advice_memo, 4, 5);
    label(2, 2, 1004188, "Foreman");
    grid->addWidget(cdb_foreman, 2, 3);
    label(3, 2, 1011478, "Szerviz kategória");
    grid->addWidget(cdb_jobtype, 3, 3);
    auto *l_instrument = new QLabel(edText(1011405, "Berendezés"), p_item);
    grid->addWidget(l_instrument, 0, 4);
    grid->addWidget(dbc_instrument, 0, 5);
    auto *l_show_vin = new QLabel(edText(1004068, "VIN.number"), p_item);
    w_show_vin = new QLineEdit(p_item);
    w_show_vin->setObjectName(QStringLiteral("w_show_vin"));
    w_show_vin->setReadOnly(true);
    w_show_vin->setMaxLength(17);
    grid->addWidget(l_show_vin, 4, 0);
    grid->addWidget(w_show_vin, 4, 1);
    l_own_order_no = new QLabel(edText(1011334, "Saját rend. szám"), p_item);
    ce_own_order_no = new QLineEdit(p_item);
    ce_own_order_no->setObjectName(QStringLiteral("ce_own_order_no"));
    ce_own_order_no->setReadOnly(true);
    l_own_order_no->setBuddy(ce_own_order_no);
    chk_newcar = new QCheckBox(edText(1000720, "Új jármű"), p_item);
    chk_newcar->setObjectName(QStringLiteral("chk_newcar"));
    auto *ownOrder = new QHBoxLayout;
    ownOrder->addWidget(ce_own_order_no);
    ownOrder->addWidget(chk_newcar);
    grid->addWidget(l_own_order_no, 5, 0);
    grid->addLayout(ownOrder, 5, 1);
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        // The own order number shows when either the new-car or the used-car module is active, the
        // "new vehicle" box with the new-car module alone. Without a data module each of these
        // flags counts as off.
        const bool ncar = dm && dm->GetSysParamFlag(QStringLiteral("active_ncar_module"));
        const bool own = ncar || (dm && dm->GetSysParamFlag(QStringLiteral("active_ucar_module")));
        l_own_order_no->setVisible(own);
        ce_own_order_no->setVisible(own);
        chk_newcar->setVisible(ncar);
        // The labour quick search replaces the complaint memo and its editor button.
        const bool quick = dm && dm->GetSysParamFlag(QStringLiteral("schedule_worker_quicksearch"));
        // The hidden state set here is read later as a mode: complaintMemoShown asks it to decide
        // whether the complaint comes from the memo or from the job description, and whether a
        // chosen labour item counts. Showing or hiding m_usernotes elsewhere would change what
        // gets saved.
        m_usernotes->setVisible(!quick);
        btnCustomerMemo->setVisible(!quick);
        e_job_description->setVisible(quick);
        b_job_description->setVisible(quick);
    }
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        // The VIN and the instrument exclude each other by this parameter. A hidden instrument box
        // is still read when saving, and its first row is the one clear_edit_panel selects.
        const bool vin = dm && dm->GetSysParamFlag(QStringLiteral("show_vin_in_schdule_wortkers"));
        l_show_vin->setVisible(vin);
        w_show_vin->setVisible(vin);
        l_instrument->setVisible(!vin);
        dbc_instrument->setVisible(!vin);
    }
    label(1, 4, 1011527, "Előjegyzés színe");
    grid->addWidget(ce_advanced_color, 1, 5);
    l_est_date = new QLabel(edText(1004125, "Javítás határideje"), p_item);
    grid->addWidget(l_est_date, 2, 4);
    de_est_date = new TZDateEdit(p_item);
    de_est_date->setObjectName(QStringLiteral("de_est_date"));
    grid->addWidget(de_est_date, 2, 5);
    l_est_date->setVisible(false);
    de_est_date->setVisible(false);
    chk_ziz = new QCheckBox(edText(1104559, "ZIZ request"), p_item);
    chk_ziz->setObjectName(QStringLiteral("chk_ziz"));
    grid->addWidget(chk_ziz, 3, 5);
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        // Hidden also means that the site does not use the request: clear_edit_panel and
        // btn_new_recClick tick the box just where it is shown, and verify_ziz_mobile and the
        // saving methods test isHidden before they heed the tick.
        chk_ziz->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("enable_ziz_in_worker_schedule")));
    }
    // The fields stand in their grid at their full width (a caption squeezed into its
    // field's room reads cut): where the window leaves the editor less, they scroll. The
    // scroll box stays enabled while the fields are not, so a booking shown read-only
    // can be scrolled too.
    auto *itemScroll = new TZScrollBox(parent);
    itemScroll->setObjectName(QStringLiteral("p_item_scroll"));
    itemScroll->setFrameShape(QFrame::NoFrame);
    // Lets p_item grow with the scroll box when there is room; when there is less than its minimum
    // size the box scrolls instead of squeezing the fields.
    itemScroll->setWidgetResizable(true);
    itemScroll->setWidget(p_item);
    layout->addWidget(itemScroll, 1);

    auto *buttons = new QVBoxLayout;
    btn_new_rec = NamedButton(parent, "btn_new_rec", 1000032, "New");
    btn_modify_rec = NamedButton(parent, "btn_modify_rec", 1000033, "&Modify");
    btn_save_record = NamedButton(parent, "btn_save_record", 1001341, "Felír");
    btn_cancel = NamedButton(parent, "btn_cancel", 1000036, "Mégsem");
    b_new_event = NamedButton(parent, "b_new_event", 1012036, "Új &bejegyzés");
    // Children of the outer panel, not of p_item, so disabling the fields does not disable them;
    // setEditing switches them one by one.
    for (TZButton *b : {btn_new_rec, btn_modify_rec, btn_save_record, btn_cancel, b_new_event})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    g_job_grid = new TZcxGrid(parent);
    g_job_grid->setObjectName(QStringLiteral("g_job_grid"));
    g_job = g_job_grid->CreateView();
    g_job->setObjectName(QStringLiteral("g_job"));
    // The job list is for choosing a row; its cells take no editing.
    g_job->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g_job->setSelectionBehavior(QAbstractItemView::SelectRows);
    g_job->setSelectionMode(QAbstractItemView::SingleSelection);
    TZcxGridDBColumn *jobColumn = g_job->CreateColumn();
    jobColumn->SetFieldName(QStringLiteral("DESCRIPTION"));
    jobColumn->SetCaption(edText(1004805, "Job"));
    jobColumn->SetWidth(200);
    g_job->SetDataSource(ds_job.get());
    // The editor's fields come first; the job list keeps a narrow column beside them.
    g_job_grid->setFixedWidth(200);
    itemScroll->setMinimumWidth(420);
    layout->addWidget(g_job_grid);
    connect(g_job->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                // While m_updating is set the job dataset is being reloaded by code, and a row
                // change then is no choice of the user.
                if (m_updating || !index.isValid())
                    return;
                // Record numbers start at 1 and row positions at 0, so position 0 becomes record
                // 1. The dataset has to stand on the record before q_jobAfterScroll is called for
                // it.
                q_job->SetRecNo(g_job->RowPosition(index.row()) + 1);
                q_jobAfterScroll();
            });

    connect(btn_new_rec, &QPushButton::clicked, this, &Tschedule_workers_frm::btn_new_recClick);
    connect(btn_modify_rec, &QPushButton::clicked, this, &Tschedule_workers_frm::btn_modify_recClick);
    connect(btn_save_record, &QPushButton::clicked, this, [this] { btn_save_recordClick(); });
    connect(btn_cancel, &QPushButton::clicked, this, &Tschedule_workers_frm::btn_cancelClick);
    connect(b_new_event, &QPushButton::clicked, this, &Tschedule_workers_frm::b_new_eventClick);
    connect(b_licplate, &QPushButton::clicked, this, &Tschedule_workers_frm::e_licplateButtonClick);
    connect(b_model, &QPushButton::clicked, this, &Tschedule_workers_frm::ce_modelButtonClick);
    // textEdited reports typing but not setText, so a model filled in by read_cardata or by the
    // model search keeps its code and brand. After typing, the brand goes to the server as null
    // and the typed text as the description.
    connect(ce_model, &QLineEdit::textEdited, this, [this] {
        // A typed model is no longer the looked-up model of the brand.
        if (m_updating)
            return;
        m_modelCode.clear();
        m_carBrandId = 0;
    });
    connect(chk_newcar, &QCheckBox::clicked, this, &Tschedule_workers_frm::chk_newcarClick);
    connect(b_job_description, &QPushButton::clicked, this,
            &Tschedule_workers_frm::e_job_descriptionButtonClick);
    connect(e_job_description, &QLineEdit::textEdited, this, [this] {
        // Typed text no longer belongs to the labour item found before. With m_fcjId at 0,
        // create_job writes a plain job with this text instead of the labour item's lines.
        m_fcjId = 0;
        // The quick search opens by itself once the typed text is long enough.
        Tdata_mod *dm = Tdata_mod::Instance();
        const int autoChars = dm ? dm->GetSysParamInt(QStringLiteral("auto_fcjsearch_char")) : 0;
        // The comparison is for equality, so with a setting of 4 the search opens on the fourth
        // character and not again on the fifth. A setting of 0 leaves it to the button.
        if (autoChars > 0 && e_job_description->hasFocus() && e_job_description->text().size() == autoChars)
            e_job_descriptionButtonClick();
    });
    connect(btnCarMemoAdd, &QPushButton::clicked, this, &Tschedule_workers_frm::btnCarMemoAddClick);
    connect(btnCustomerMemo, &QPushButton::clicked, this, [this] { EditMemoInTextEditor(m_usernotes); });
    connect(btn_advice_memo, &QPushButton::clicked, this, &Tschedule_workers_frm::btn_advice_memoClick);
    connect(b_order, &QPushButton::clicked, this, &Tschedule_workers_frm::e_orderButtonClick);
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] {
        if (m_cusId > 0)
            ShowCustomerEvents(m_cusId);
    });
    connect(e_licplate, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Plates are kept in capitals; a typed change forgets the vehicle chosen before.
        const int at = e_licplate->cursorPosition();
        // setText moves the cursor to the end, so the position is taken before and put back after;
        // otherwise a correction in the middle of the plate would jump away at each key. setText
        // does not raise textEdited, so this handler does not call itself.
        e_licplate->setText(text.toUpper());
        e_licplate->setCursorPosition(at);
        // The customer came with the vehicle and goes with it. read_cardata may have locked the
        // customer field for the owner, so the field and its button are opened again, and
        // showCustomerBlock empties the address because m_cusId is now 0.
        if (m_carId != 0) {
            m_carId = 0;
            m_carBrandId = 0;
            ce_model->clear();
            e_order->clear();
            ce_own_order_no->clear();
            m_modelCode.clear();
            m_cusId = 0;
            edSoftDisable(e_order, false);
            b_order->setEnabled(true);
            showCustomerBlock();
        }
        // Changed text has not been searched yet, so leaving the field may search again.
        m_carLookedUp = false;
    });
    // Leaving a typed plate or customer looks it up, unless the user is on the way to
    // Close or Cancel or it was looked up already.
    const auto leavingForExit = [this] {
        // When the focus moves, focusWidget already names the widget that receives it by the time
        // editingFinished arrives. On Enter the focus stays in the field, so the lookup runs.
        QWidget *next = QApplication::focusWidget();
        return next == btn_close || next == btn_cancel;
    };
    // editingFinished can come more than once for the same text, on Enter and again when the
    // search dialog takes the focus. e_licplateButtonClick sets m_carLookedUp before it opens the
    // search, which stops the second lookup.
    connect(e_licplate, &QLineEdit::editingFinished, this, [this, leavingForExit] {
        if (e_licplate->isEnabled() && !leavingForExit() && !m_carLookedUp &&
            !e_licplate->text().trimmed().isEmpty() && m_carId <= 0 && editingBooking())
            e_licplateButtonClick();
    });
    // m_customerChosen does here what m_carLookedUp does for the plate: once the customer search
    // has been opened for this text, even if it was left without a choice, leaving the field does
    // not open it again.
    connect(e_order, &QLineEdit::editingFinished, this, [this, leavingForExit] {
        if (!leavingForExit() && !m_customerChosen && !e_order->text().trimmed().isEmpty() && m_cusId <= 0 &&
            editingBooking())
            e_orderButtonClick();
    });
    connect(e_order, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Typed text is no longer the chosen customer, so the id and the address go at the first
        // key.
        m_cusId = 0;
        m_customerChosen = false;
        showCustomerBlock();
        // The customer search opens by itself when the typed text reaches the site's length.
        Tdata_mod *dm = Tdata_mod::Instance();
        const int autoChars = dm ? dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0;
        const qsizetype previous = m_customerTypedLength;
        m_customerTypedLength = text.size();
        // The length must have grown by exactly one to the setting. With a setting of 4, typing
        // from 3 to 4 characters opens the search, while deleting from 5 to 4 or pasting four
        // characters into an empty field does not.
        if (autoChars > 0 && e_order->hasFocus() && text.size() == autoChars && text.size() == previous + 1)
            e_orderButtonClick();
    });
    connect(cdb_foreman, &QComboBox::currentIndexChanged, this, [this] {
        // The advisor's usual job type.
        if (m_updating)
            return;
        // The usual job type is kept under Qt::UserRole + 2, where fillEditorLists copies it.
        // Without one the job type stays as it is; one that the list does not hold gives -1 from
        // findData, which max turns into the first row.
        if (const int type = cdb_foreman->currentData(Qt::UserRole + 2).toInt(); type > 0)
            cdb_jobtype->setCurrentIndex(std::max(0, cdb_jobtype->findData(type)));
    });
    connect(ce_advanced_color, &QToolButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(edColor(bookingColor()), this);
        // A cancelled dialog returns an invalid colour and changes nothing. Red goes into the
        // lowest byte: red 255, green 128, blue 0 gives 0x000080FF. The top byte stays zero, so
        // edColor reads the value back as a real colour.
        if (chosen.isValid())
            setBookingColor(quint32(chosen.red()) | (quint32(chosen.green()) << 8) |
                            (quint32(chosen.blue()) << 16));
    });

    // Starts in the resting state. The two buttons below are switched off after it, because
    // setEditing itself can enable New.
    setEditing(false);
    btn_new_rec->setEnabled(false);
    b_new_event->setEnabled(false);
}

// Turns the booking or repair order shown in the editor into an edit: it sets m_modifyMode, which
// later makes both Save and "Új bejegyzés" update instead of create, and opens the fields the
// record allows. Nothing is read from the server here, so the record must be loaded already.
void Tschedule_workers_frm::btn_modify_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int advisor = cdb_foreman->currentData().toInt();
    // The block applies to a user who holds the own-only right and lacks the general one. An entry
    // without an advisor, id 0, belongs to nobody and may be changed by such a user too.
    if (HasRight(QStringLiteral("schedulers_edit_only_own"), false) &&
        !HasRight(QStringLiteral("schedulers_edit"), false) && advisor > 0 && dm &&
        advisor != dm->LoggedUserData().id) {
        edInform(edText(1, "Más munkafelvevő bejegyzését nem módosíthatja!"));
        return;
    }
    // Without a loaded id there is nothing an update could be sent for.
    if (m_edAdvBookId <= 0 && m_edWkfId <= 0)
        return;
    m_modifyMode = true;
    // Kept so that the update sends the vehicle just when it was changed: loaded with 120 and
    // still 120 sends null, changed to 345 sends 345. A vehicle forgotten by typing, id 0, also
    // goes as null.
    m_loadedCarId = m_carId;
    setEditing(true);
    // "Új bejegyzés" stays: placing an entry saves the changed booking first.
    // A new vehicle is known by its order number; a vehicle's customer by the vehicle.
    chk_newcar->setEnabled(m_edWkfId <= 0 && m_edAdvBookId > 0);
    edSoftDisable(e_licplate, chk_newcar->isChecked());
    edSoftDisable(ce_model, chk_newcar->isChecked());
    b_licplate->setEnabled(!chk_newcar->isChecked());
    b_model->setEnabled(!chk_newcar->isChecked());
    // The customer is locked when it comes from a chosen vehicle that is not in stock. A booking
    // without a vehicle, or for a stock vehicle, may get another customer.
    edSoftDisable(e_order, m_cusId > 0 && !m_stockCar && m_carId > 0);
    b_order->setEnabled(!e_order->isReadOnly());
    focusFirstEditorField();
}

void Tschedule_workers_frm::btnCarMemoAddClick()
{
    QString text;
    // A cancelled choice and an empty template both leave the complaint untouched.
    if (ChooseMemoTemplate(6, 0, true, true, false, text) <= 0 || text.isEmpty())
        return;
    // The template is appended after a space, and trimming removes that space when the memo was
    // empty: an empty memo with "Oil change" gives "Oil change", not a text with a leading blank.
    m_usernotes->setPlainText((m_usernotes->toPlainText() + QLatin1Char(' ') + text).trimmed());
}

void Tschedule_workers_frm::btn_advice_memoClick()
{
    EditMemoInTextEditor(m_advice_memo);
    adviceMemoShown();
}

// Red lettering tells that the hidden memo holds text. The button does not follow the memo by
// itself, so this has to be called after each change of the memo, as btn_advice_memoClick and
// clear_edit_panel do.
void Tschedule_workers_frm::adviceMemoShown()
{
    QPalette palette = btn_advice_memo->palette();
    palette.setColor(QPalette::ButtonText,
                     m_advice_memo->toPlainText().isEmpty() ? QColor(Qt::black) : QColor(Qt::red));
    btn_advice_memo->setPalette(palette);
}

// Passes at once when the request is hidden or not ticked. Otherwise the booking needs a customer
// chosen from the register with a usable mobile number: a name that was just typed has m_cusId 0,
// gives an empty number and is refused. update_workform sends no request and does not ask this.
bool Tschedule_workers_frm::verify_ziz_mobile()
{
    if (chk_ziz->isHidden() || !chk_ziz->isChecked())
        return true;
    QString checked;
    const QString mobile = m_cusId > 0 ? GetCusMobile(m_cusId) : QString();
    if (mobile.trimmed().isEmpty() || !CheckPhoneNumbers(mobile, checked)) {
        edInform(edText(1013265, "Telefonos kiértesítéshez legalább egy telefonszám megadása kötelező!"));
        return false;
    }
    return true;
}

// Gives an already stored booking or repair order a job and leaves its id in m_edJobId, which the
// roster entry needs. b_new_eventClick calls it when no job is known yet; because the id is kept,
// a second try after a refused placing does not create another job.
bool Tschedule_workers_frm::create_job(int advBookId, int workOrderId)
{
    // Ids use 0 for "none", while the procedures get null for it.
    const auto nullBelowOne = [](int v) { return v > 0 ? QVariant(v) : QVariant(); };
    QVariantMap out;
    // A labour item counts only in quick search mode and only if it was picked from the search;
    // typed text alone goes on to INSERT_JOB below.
    if (!complaintMemoShown() && m_fcjId > 0) {
        // The chosen labour item brings its menu's lines as the job's items.
        Tdata_mod *dm = Tdata_mod::Instance();
        try {
            // The language number sent is one above language_id, so language_id 0 goes as 1, the
            // same value as without a data module. The localized from and to texts and the date
            // format go along with the call.
            out = qiro::masterdata::RunRegisterProc(
                QStringLiteral("WRITE_FCJ_JOB"),
                {{QStringLiteral("pWKFID"), nullBelowOne(workOrderId)},
                 {QStringLiteral("pADV_BOOK_ID"), nullBelowOne(advBookId)},
                 {QStringLiteral("pFCJID"), m_fcjId},
                 {QStringLiteral("pCUS_ID"), nullBelowOne(m_cusId)},
                 {QStringLiteral("pLANG"), dm ? dm->CurrentLanguageData().language_id + 1 : 1},
                 {QStringLiteral("pDEFSUP"),
                  dm ? QVariant(dm->GetSysParamStr(QStringLiteral("def_sup"))) : QVariant()},
                 {QStringLiteral("pWPTYPE_ID"), 1},
                 {QStringLiteral("pNCAR_TARTOZEK_ID"), QVariant()},
                 {QStringLiteral("FROMSTR"), edText(1005613, "%s -tól")},
                 {QStringLiteral("TOSTR"), edText(1005614, "%s -ig")},
                 {QStringLiteral("SHORTDATEFORMAT"), QStringLiteral("yyyy.MM.dd")},
                 {QStringLiteral("pORDERHEAD"), QVariant()}},
                {QStringLiteral("pJOBITEM"), QStringLiteral("pORDERHEAD")});
        } catch (const std::exception &error) {
            edShowProcError(error, edProcOther);
            return false;
        }
        m_edJobId = out.value(QStringLiteral("pJOBITEM")).toInt();
        // An answer without an id converts to 0 and counts as failure, though no message is shown
        // for it.
        return m_edJobId > 0;
    }
    try {
        // The description comes from whichever complaint field is shown, and the job type goes as
        // null when none is chosen. One of the two ids is normally null, which tells the procedure
        // whether the job belongs to a repair order or to a booking.
        out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("INSERT_JOB"),
            {{QStringLiteral("pwkf_id"), nullBelowOne(workOrderId)},
             {QStringLiteral("padv_book_id"), nullBelowOne(advBookId)},
             {QStringLiteral("pmenucode"), QVariant()},
             {QStringLiteral("pORIGN_ID"), 3},
             {QStringLiteral("pwkstat_id"), 1},
             {QStringLiteral("pNOTE_FLAG"), QVariant()},
             {QStringLiteral("pworktype_id"), nullBelowOne(cdb_jobtype->currentData().toInt())},
             {QStringLiteral("pwptype_id"), 1},
             {QStringLiteral("pDISCOUNT_ID"), QVariant()},
             {QStringLiteral("pFIXED_PRICE"), 0},
             {QStringLiteral("pDISCOUNT"), 0},
             {QStringLiteral("pDESCRIPTION"),
              complaintMemoShown() ? m_usernotes->toPlainText() : e_job_description->text()},
             {QStringLiteral("PBMI_CATEGORY_ID"), QVariant()},
             {QStringLiteral("PGWE_REPAIR_DATA_TYPE"), QVariant()},
             {QStringLiteral("pcommit"), QStringLiteral("y")}},
            {QStringLiteral("PJOB_ID")});
    } catch (const std::exception &error) {
        edShowProcError(error, edProcOther);
        return false;
    }
    m_edJobId = out.value(QStringLiteral("PJOB_ID")).toInt();
    return m_edJobId > 0;
}

// Saves a changed repair order. On any refusal it returns false with m_modifyMode still set, so
// the callers leave the editor open and the next Save tries the same update again.
bool Tschedule_workers_frm::update_workform(int workOrderId)
{
    // The positive id makes verify_advbook refuse a typed customer that was not chosen from the
    // list. It must also run first because it copies the job description into m_usernotes, which
    // is sent below as the complaint in quick search mode as well.
    if (!verify_advbook(workOrderId))
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto nullBelowOne = [](int v) { return v > 0 ? QVariant(v) : QVariant(); };
    const TDateTime deadline = de_est_date->Date();
    try {
        // The vehicle goes only if it differs from m_loadedCarId. An empty deadline is sent as
        // null rather than as the NoDate value.
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("UPDATE_WORKFORM_SCHEDULED"),
            {{QStringLiteral("pwkf_id"), workOrderId},
             {QStringLiteral("pADVICE_USR"), dm ? dm->LoggedUserData().id : 0},
             {QStringLiteral("pADVISOR"), cdb_foreman->currentData().toInt()},
             {QStringLiteral("pcar_id"), m_carId != m_loadedCarId ? nullBelowOne(m_carId) : QVariant()},
             {QStringLiteral("pbrand_id"), nullBelowOne(m_carBrandId)},
             {QStringLiteral("pmodell"), m_modelCode},
             {QStringLiteral("PCARTYPE_DESC"), ce_model->text()},
             {QStringLiteral("porder_id"), nullBelowOne(m_cusId)},
             {QStringLiteral("pCUS_MEMO"), m_usernotes->toPlainText()},
             {QStringLiteral("padvice_memo"), m_advice_memo->toPlainText()},
             {QStringLiteral("pest_date"),
              deadline != NoDate ? QVariant(qiro::ToQDateTime(deadline)) : QVariant()},
             {QStringLiteral("pworktype_id"), cdb_jobtype->currentData().toInt()},
             {QStringLiteral("pinstrument_id"), nullBelowOne(dbc_instrument->currentData().toInt())}});
    } catch (const std::exception &error) {
        edShowProcError(error, edProcWorkform);
        return false;
    }
    m_modifyMode = false;
    return true;
}

// The counterpart of update_workform for a booking. It also sends the colour, the own order number
// and the ziz request, and for that last one needs a mobile number, which is checked before
// anything is sent.
bool Tschedule_workers_frm::update_advbook(int bookingId)
{
    // The complaint check must come before the call, since it also fills m_usernotes from the job
    // description when the memo is hidden.
    if (!verify_advbook(bookingId) || !verify_ziz_mobile())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto nullBelowOne = [](int v) { return v > 0 ? QVariant(v) : QVariant(); };
    try {
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("UPDATE_ADVBOOK_SCHEDULED"),
            {{QStringLiteral("padvbookid"), bookingId},
             {QStringLiteral("pADVICE_USR"), dm ? dm->LoggedUserData().id : 0},
             {QStringLiteral("pADVISOR"), nullBelowOne(cdb_foreman->currentData().toInt())},
             // The vehicle only when it was changed.
             {QStringLiteral("pcar_id"), m_carId != m_loadedCarId ? nullBelowOne(m_carId) : QVariant()},
             {QStringLiteral("pown_order_no"),
              ce_own_order_no->text().isEmpty() ? QVariant() : QVariant(ce_own_order_no->text())},
             {QStringLiteral("pbrand_id"), nullBelowOne(m_carBrandId)},
             {QStringLiteral("pmodell"), m_modelCode},
             {QStringLiteral("PCARTYPE_DESC"), ce_model->text()},
             {QStringLiteral("porder_id"), nullBelowOne(m_cusId)},
             {QStringLiteral("pCUS_MEMO"), m_usernotes->toPlainText()},
             {QStringLiteral("pworktype_id"), cdb_jobtype->currentData().toInt()},
             {QStringLiteral("pinstrument_id"), nullBelowOne(dbc_instrument->currentData().toInt())},
             {QStringLiteral("padvanced_color"), qint32(bookingColor())},
             {QStringLiteral("padvice_memo"), m_advice_memo->toPlainText()},
             {QStringLiteral("pSEND_ZIZ"),
              chk_ziz->isChecked() && !chk_ziz->isHidden() ? QVariant(QStringLiteral("y")) : QVariant()}});
    } catch (const std::exception &error) {
        edShowProcError(error, edProcOther);
        return false;
    }
    // Cleared after success alone; b_new_eventClick tests this flag to decide whether the editor's
    // changes still have to be stored before placing.
    m_modifyMode = false;
    return true;
}

// The advisor list is copied from the filter's cdb_advisor, so that box must be filled before this
// is called. Both the id and the usual job type under Qt::UserRole + 2 are copied; without the
// second, choosing an advisor would no longer preset the job type.
void Tschedule_workers_frm::fillEditorLists()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Used by create_advbook to check typed plates; an empty separator turns that check off.
    if (dm)
        m_plateSeparator = dm->GetSysParamStr(QStringLiteral("lic_plate_separator"));
    cdb_foreman->clear();
    for (int i = 0; i < cdb_advisor->count(); ++i) {
        cdb_foreman->addItem(cdb_advisor->itemText(i), cdb_advisor->itemData(i));
        cdb_foreman->setItemData(i, cdb_advisor->itemData(i, Qt::UserRole + 2), Qt::UserRole + 2);
    }
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        FillScheduleLookupCombo(cdb_jobtype, base->GetWorkTypeDS(), "worktype_id", "worktypename");
        FillScheduleLookupCombo(dbc_instrument, base->GetInstrumentDS(), "instrument_id", "description");
    }
}

quint32 Tschedule_workers_frm::bookingColor() const
{
    // The colour lives in the button's "bgr" property. It cannot be read back from the style
    // sheet, because edColor shows every value with a top-byte bit as the same palette colour.
    return ce_advanced_color->property("bgr").toUInt();
}

void Tschedule_workers_frm::setBookingColor(quint32 color)
{
    // The raw value is stored unchanged for saving, the style sheet just displays it. Both have to
    // be set together, so use this method instead of touching the button.
    ce_advanced_color->setProperty("bgr", color);
    ce_advanced_color->setStyleSheet(QStringLiteral("background-color: %1").arg(edColor(color).name()));
}

// Either mode stops the refresh, locks the filters and colours the editor; leaving it
// undoes all of that.
void Tschedule_workers_frm::setEditing(bool editing)
{
    // A child disabled on its own stays disabled when p_item is enabled again, so the callers that
    // lock single fields have to open them again themselves.
    p_item->setEnabled(editing);
    btn_save_record->setEnabled(editing);
    btn_cancel->setEnabled(editing);
    btn_close->setEnabled(!editing);
    // Entering an edit switches Delete off, but leaving it does not switch it on: the current
    // state is read, so it stays off until something else enables it.
    b_del_rec->setEnabled(!editing && b_del_rec->isEnabled());
    b_print_schedule->setEnabled(!editing);
    for (QWidget *w : {static_cast<QWidget *>(cdb_advisor), static_cast<QWidget *>(chk_allworker),
                       static_cast<QWidget *>(chk_deleted), static_cast<QWidget *>(chk_day_week)})
        w->setEnabled(!editing);
    // New needs at least one worker column in the calendar and is not offered while the board is
    // opened to book one given vehicle.
    btn_new_rec->setEnabled(!editing && !cal->Resources().empty() && !m_bookingMode);
    // Off in both directions; this method never enables Modify, even when an edit ends.
    btn_modify_rec->setEnabled(false);
    // Nothing may act on the entry or the list's booking chosen before while the editor
    // holds another; the selection and the list's row give them back afterwards.
    for (QWidget *w : std::initializer_list<QWidget *>{b_mod_rec, b_show_advice, b_repair_order, b_quick_workform,
                                                       btn_ziz, btn_show_ziz})
        w->setEnabled(!editing && w->isEnabled());
    if (!editing) {
        // A negative index means that no entry is selected in the calendar.
        b_mod_rec->setEnabled(cal->SelectedEvent() >= 0);
        b_log->setEnabled(cal->SelectedEvent() >= 0);
    }
    // The list's current row cannot change under an edit.
    if (g_workform_grid)
        g_workform_grid->setEnabled(!editing && !m_oneWorkform);
    // The name selector keeps the red to the panel itself; a bare background rule would be
    // inherited by the fields inside.
    p_itemedit->setStyleSheet(editing ? QStringLiteral("#p_itemedit { background-color: #ff8080; }")
                                      : QString());
    // A plain widget may ignore a style sheet background unless this attribute is set.
    p_itemedit->setAttribute(Qt::WA_StyledBackground, editing);
    // A refresh in the middle of an edit would reload the data under the user. When the edit ends
    // the timer starts again, except while the board is not shown or is still loading.
    if (editing)
        timer->stop();
    else if (!m_notShown && !m_loading)
        timer->start(RefreshInterval());
}

// Empties the fields and the ids behind them, but leaves m_newMode, m_modifyMode and m_wschdId
// alone; callers set those. m_updating is held to the end so that resetting the advisor does not
// choose a job type.
void Tschedule_workers_frm::clear_edit_panel()
{
    QScopedValueRollback<bool> updating(m_updating, true);
    // With all three ids at 0 the editor stands for no record: Modify refuses to start, and saving
    // may create a new booking.
    m_edAdvBookId = m_edWkfId = m_edJobId = 0;
    m_carId = m_cusId = 0;
    // A booking typed without a vehicle is for the board's brand.
    m_carBrandId = m_brandId;
    e_licplate->clear();
    w_show_vin->clear();
    ce_model->clear();
    ce_own_order_no->clear();
    chk_newcar->setChecked(false);
    // Follows the panel, so the box opens when an edit is running and stays closed otherwise.
    chk_newcar->setEnabled(p_item->isEnabled());
    m_modelCode.clear();
    m_equipment.clear();
    m_body.clear();
    m_chosenModelId = 0;
    m_carBrandName = m_options.brand;
    m_stockCar = false;
    m_payerId = 0;
    m_fcjId = 0;
    e_job_description->clear();
    e_job_description->setReadOnly(false);
    b_job_description->setEnabled(true);
    // Restarts the count that the automatic customer search compares with; a length left from the
    // previous booking would make the first typed characters miss the growth by one.
    m_customerTypedLength = 0;
    // Undoes the locks left by a chosen vehicle or by the "new vehicle" box; without this the next
    // booking could not be typed.
    for (QLineEdit *edit : {e_licplate, ce_model, e_order})
        edSoftDisable(edit, false);
    for (TZButton *b : {b_licplate, b_model, b_order})
        b->setEnabled(true);
    e_order->clear();
    m_order->clear();
    ZSpb_cusevents->setEnabled(false);
    m_usernotes->clear();
    cdb_foreman->setCurrentIndex(0);
    cdb_jobtype->setCurrentIndex(0);
    dbc_instrument->setCurrentIndex(0);
    e_workername->clear();
    e_wdesc->clear();
    b_new_event->setEnabled(false);
    b_new_zcfm->setEnabled(false);
    // Creating a booking sends no deadline; update_workform is what sends this date.
    de_est_date->SetDate(NoDate);
    de_est_date->setVisible(false);
    l_est_date->setVisible(false);
    // Ticked from the start where the site uses the request, unticked where the box is hidden.
    chk_ziz->setChecked(!chk_ziz->isHidden());
    m_advice_memo->clear();
    btn_advice_memo->setVisible(false);
    adviceMemoShown();
    setBookingColor(kClWindow);
}

// Opens the editor for a booking that is not stored yet. Nothing is written before Save, and
// m_newMode makes read_cardata look for a booking or repair order the chosen vehicle already has.
void Tschedule_workers_frm::btn_new_recClick()
{
    // A user without the right gets no message; the click just does nothing.
    if (!HasRight(QStringLiteral("workform_edit"), false))
        return;
    // Booking one vehicle keeps what the caller gave.
    if (!m_bookingMode)
        clear_edit_panel();
    {
        // The board's advisor is preset under m_updating, so this does not change the job type. An
        // advisor that is not in the list gives -1, and max selects the first row.
        QScopedValueRollback<bool> updating(m_updating, true);
        cdb_foreman->setCurrentIndex(std::max(0, cdb_foreman->findData(m_advisorId)));
    }
    m_newMode = true;
    // An empty entry id makes b_new_eventClick place a new entry; the id of the entry selected
    // before would be handed on as the one to store.
    m_wschdId.clear();
    // A new booking gets its entry when it is saved.
    for (QWidget *w : std::initializer_list<QWidget *>{b_log, b_new_event, b_new_zcfm, btn_advice_memo})
        w->setEnabled(false);
    // Replaces the neutral colour that clear_edit_panel has just set.
    setBookingColor(m_options.advancedColor);
    chk_ziz->setChecked(!chk_ziz->isHidden());
    setEditing(true);
    chk_newcar->setEnabled(true);
    // Neither field has been searched for this booking, so leaving either of them may open its
    // search.
    m_carLookedUp = m_customerChosen = false;
    if (!p_details->isHidden() && !m_bookingMode)
        focusFirstEditorField();
}

// Checks what every save needs and reports the first failure alone. The id is 0 for a new booking
// and positive for a stored booking or repair order, which makes the customer rule stricter.
// Besides checking it also changes data: it may fill m_usernotes.
bool Tschedule_workers_frm::verify_advbook(int bookingId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (chk_newcar->isChecked() && ce_own_order_no->text().trimmed().isEmpty()) {
        edInform(edText(1004603, "Adja meg a saját rendelésszámot!"));
        return false;
    }
    if (dm && dm->GetSysParamFlag(QStringLiteral("advbook_advisor_required")) &&
        cdb_foreman->currentData().toInt() <= 0) {
        edInform(edText(1003590, "A munkafelvevő megadása kötelező!"));
        return false;
    }
    // The job description is the complaint where the memo is not shown.
    if (!complaintMemoShown())
        m_usernotes->setPlainText(e_job_description->text());
    if (m_usernotes->toPlainText().trimmed().isEmpty()) {
        edInform(edText(1003589, "A partner panaszának megadása kötelező!"));
        return false;
    }
    // A new booking may carry a customer's name that was just typed, and create_advbook sends it
    // as text, unless the site requires a customer and the field is empty. For a stored one, say
    // id 57, a typed name with m_cusId 0 is refused.
    const bool customerRequired = dm && dm->GetSysParamFlag(QStringLiteral("advbook_customer_required"));
    if ((customerRequired && e_order->text().trimmed().isEmpty()) ||
        (bookingId > 0 && !e_order->text().trimmed().isEmpty() && m_cusId <= 0)) {
        edInform(edText(2204379, "Válassza ki az ügyfelet a listából!"));
        return false;
    }
    // One hint is enough: a chosen vehicle, a plate, a model, a chosen customer or a typed name.
    if (m_carId <= 0 && e_licplate->text().trimmed().isEmpty() && ce_model->text().trimmed().isEmpty() &&
        m_cusId <= 0 && e_order->text().trimmed().isEmpty()) {
        edInform(edText(1011526, "Adja meg a járművet vagy az ügyfelet!"));
        return false;
    }
    return true;
}

// Stores the new booking together with its first job and takes over both ids. It places nothing on
// the calendar; b_new_eventClick does that afterwards. On any failure it returns false and
// m_newMode stays set.
bool Tschedule_workers_frm::create_advbook()
{
    if (!verify_advbook(0))
        return false;
    const QString plate = e_licplate->text().trimmed();
    // Only a typed plate is checked; one that came with a chosen vehicle is taken as registered.
    // With "-" as the separator, ABC123 is refused and ABC-123 passes, and an empty plate is left
    // alone.
    if (m_carId <= 0 && !m_plateSeparator.isEmpty() && !plate.isEmpty() &&
        !plate.contains(m_plateSeparator)) {
        edInform(
            FormatB(edText(1012018, "A rendszám nem tartalmazza a %s elválasztójelet!"), {m_plateSeparator}));
        e_licplate->setFocus();
        return false;
    }
    if (!verify_ziz_mobile())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto nullBelowOne = [](int v) { return v > 0 ? QVariant(v) : QVariant(); };
    QVariantMap out;
    try {
        // Both the chosen customer's id and the text of the field are sent, so a customer not in
        // the register still reaches the booking by name. In quick search mode the labour item
        // goes along as pfcj_id, and pcreate_job asks for the first job in the same call.
        out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("CREATE_ADVANCED_BOOKING"),
            {{QStringLiteral("pWPTYPE_ID"), 1},
             {QStringLiteral("pWORKTYPE_ID"), cdb_jobtype->currentData().toInt()},
             {QStringLiteral("pinstrument_id"), nullBelowOne(dbc_instrument->currentData().toInt())},
             {QStringLiteral("plic_plate"), plate},
             {QStringLiteral("pcar_id"), m_carId},
             {QStringLiteral("pown_order_no"),
              chk_newcar->isChecked() ? QVariant(ce_own_order_no->text()) : QVariant()},
             {QStringLiteral("porder_id"), nullBelowOne(m_cusId)},
             {QStringLiteral("pordername"), e_order->text()},
             {QStringLiteral("pcartype_desc"), ce_model->text()},
             {QStringLiteral("pbrand_id"), nullBelowOne(m_carBrandId)},
             {QStringLiteral("pmodell"), m_modelCode},
             {QStringLiteral("pADVISOR"), nullBelowOne(cdb_foreman->currentData().toInt())},
             {QStringLiteral("pADVICE_USR"), dm ? dm->LoggedUserData().id : 0},
             {QStringLiteral("pCUS_MEMO"),
              complaintMemoShown() ? m_usernotes->toPlainText() : e_job_description->text()},
             {QStringLiteral("pfcj_id"), !complaintMemoShown() ? nullBelowOne(m_fcjId) : QVariant()},
             {QStringLiteral("pADVICE_DATE"), QVariant()},
             {QStringLiteral("pcreate_job"), QStringLiteral("y")},
             {QStringLiteral("FROMSTR"), edText(1005613, "%s -tól")},
             {QStringLiteral("TOSTR"), edText(1005614, "%s -ig")},
             {QStringLiteral("SHORTDATEFORMAT"), QStringLiteral("yyyy.MM.dd")},
             {QStringLiteral("padvanced_color"), qint32(bookingColor())},
             {QStringLiteral("padvice_memo"), m_advice_memo->toPlainText()},
             {QStringLiteral("pSEND_ZIZ"),
              chk_ziz->isChecked() && !chk_ziz->isHidden() ? QVariant(QStringLiteral("y")) : QVariant()},
             {QStringLiteral("pcommit"), QStringLiteral("y")}},
            {QStringLiteral("pWKF_ID"), QStringLiteral("pjob_id")});
    } catch (const std::exception &error) {
        // The editor keeps what was typed.
        edShowProcError(error, edProcCreate);
        return false;
    }
    // The procedure returns the booking's id in pWKF_ID, so it belongs in m_edAdvBookId, not in
    // m_edWkfId. A positive id here keeps a later Save or placing from creating the booking again.
    m_edAdvBookId = out.value(QStringLiteral("pWKF_ID")).toInt();
    m_edJobId = out.value(QStringLiteral("pjob_id")).toInt();
    m_newMode = false;
    return m_edAdvBookId > 0;
}

bool Tschedule_workers_frm::btn_save_recordClick()
{
    // The editor's required fields first; the message names none, the focus goes to it.
    if (!RequiredFieldsFilled(p_item))
        return false;
    // A repair order goes before a booking when both ids are set. A refused update returns with
    // the editor still open.
    if (m_modifyMode) {
        if (m_edWkfId > 0 ? !update_workform(m_edWkfId) : !update_advbook(m_edAdvBookId))
            return false;
        setEditing(false);
        // The entry on the calendar shows data of the booking, so a selected one is brought up to
        // date as well.
        if (m_selected >= 0)
            update_event(m_wschdId, m_selected);
        refresh_qmem(m_edAdvBookId, m_edWkfId, true);
        return true;
    }
    // An id means that this booking is stored already, so it must not be created a second time.
    if (m_edAdvBookId != 0 || m_edWkfId != 0)
        return false;
    if (!create_advbook())
        return false;
    m_newMode = false;
    setEditing(false);
    if (m_bookingMode) {
        // The booking is placed by "Új bejegyzés" on the worker and time chosen next.
        if (m_selected >= 0)
            update_event(m_wschdId, m_selected);
        refresh_qmem(m_edAdvBookId, m_edWkfId, true);
        // Placing needs a job for the entry and a worker column to put it on.
        b_new_event->setEnabled(m_edJobId > 0 && !cal->Resources().empty());
        return true;
    }
    // The booking is stored at this point, so the answer is true though it has no time on the
    // calendar.
    if (cal->Resources().empty()) {
        edInform(edText(1012062, "Az előjegyzés elkészült, de a naptárban nincs dolgozó,") +
                 QLatin1Char('\r') + edText(1012063, "ezért nem tehető fel időpontra."));
        return true;
    }
    // Placing the entry also brings the new booking's row into the list as its current row.
    b_new_eventClick();
    // The placing above may have stopped early, for instance for lack of a valid selection. The
    // booking exists even so, and the button lets the user choose another time and place it
    // without creating it again.
    b_new_event->setEnabled(m_edJobId > 0);
    return true;
}

void Tschedule_workers_frm::btn_cancelClick()
{
    // Cleared before the list's row is loaded again, so that the reload does not run as part of a
    // new or changed booking.
    m_newMode = m_modifyMode = false;
    setEditing(false);
    // A change is dropped: the editor shows the list's row again (also after a new booking,
    // when the list holds rows).
    if (q_wkf->Active() && !q_wkf->IsEmpty())
        q_memAfterScroll();
    else
        clear_edit_panel();
}

void Tschedule_workers_frm::e_licplateButtonClick()
{
    QString plate = e_licplate->text().trimmed();
    // Set before the search opens: its dialog takes the focus from the plate, and editingFinished
    // would otherwise start a second search.
    m_carLookedUp = true;
    // The board may lift the make check of the vehicle search and leave out its notice of
    // an empty search; a single match is taken at once while no vehicle is chosen.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module each flag is false, so the notice of an empty search is shown and the
    // make is not checked.
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    qiro::crm::TTaskVehicleLookup lookup;
    lookup.takeSingle = m_carId <= 0;
    lookup.showNotFound = !flag("advbook_carsearch_dont_show_null");
    // The make is checked where the site requires its main brand and has not lifted that for this
    // board; either setting can switch the check off.
    lookup.checkBrand = flag("main_brand_required") && !flag("wscheduler_no_brand_req");
    // A search left without a choice gives no positive id and leaves the typed plate as it stands.
    const int car = qiro::crm::ChooseTaskVehicle(plate, lookup);
    if (car > 0)
        read_cardata(car);
}

// Takes over the vehicle with its model, brand and owner, replacing what the editor held for them.
// Used by the plate search and by the order number search of a new vehicle.
void Tschedule_workers_frm::read_cardata(int carId)
{
    const QVariantMap car = qiro::masterdata::RegisterQueryRow(
        QStringLiteral(
            "select c.car_id, c.lic_plate_num, c.vin_number, c.brand_id, c.cartype_desc, c.owner, "
            "cu.cus_name, "
            "cu.cus_code, c.modell, c.felszereltseg, c.kivitel, c.stock_type, c.payer, b.brand brand_name "
            "from car c left join customer cu on cu.cus_id = c.owner left join ncar_brand b on b.brand_id = "
            "c.brand_id where c.car_id = :car_id"),
        {{QStringLiteral("car_id"), carId}});
    // A vehicle that is not found leaves the editor unchanged.
    if (car.isEmpty())
        return;
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        m_carId = carId;
        m_carBrandId = car.value(QStringLiteral("BRAND_ID")).toInt();
        m_carBrandName = car.value(QStringLiteral("BRAND_NAME")).toString();
        m_modelCode = car.value(QStringLiteral("MODELL")).toString();
        m_equipment = car.value(QStringLiteral("FELSZERELTSEG")).toString();
        m_body = car.value(QStringLiteral("KIVITEL")).toString();
        // A negative STOCK_TYPE counts as a stock vehicle. Its owner is no real customer choice,
        // so the customer field stays open below.
        m_stockCar = car.value(QStringLiteral("STOCK_TYPE")).toInt() < 0;
        m_payerId = car.value(QStringLiteral("PAYER")).toInt();
        e_licplate->setText(car.value(QStringLiteral("LIC_PLATE_NUM")).toString());
        ce_model->setText(car.value(QStringLiteral("CARTYPE_DESC")).toString());
        // The owner becomes the booking's customer. A null owner converts to 0, which leaves the
        // name empty and the field free for typing.
        m_cusId = car.value(QStringLiteral("OWNER")).toInt();
        e_order->setText(m_cusId > 0 ? car.value(QStringLiteral("CUS_NAME")).toString() : QString());
        w_show_vin->setText(car.value(QStringLiteral("VIN_NUMBER")).toString().toUpper());
    }
    showCustomerBlock();
    // The vehicle's customer stays unless the vehicle is in stock.
    edSoftDisable(e_order, m_cusId > 0 && !m_stockCar);
    b_order->setEnabled(!e_order->isReadOnly());
    // Keep this last: the offer may cancel the new booking or replace the editor's content with
    // another one, and anything set after it would land on that record.
    if (m_newMode)
        offerExistingBooking(carId, car.value(QStringLiteral("VIN_NUMBER")).toString());
}

bool Tschedule_workers_frm::complaintMemoShown() const
{
    // isHidden tells what was set for the memo itself. isVisible would also be false while the
    // window or a parent is not shown, and the complaint would then be taken from the wrong field.
    return !m_usernotes->isHidden();
}

// Marks the fields that RequiredFieldsFilled checks on Save. It depends on the visibility set in
// buildEditor, so it has to run after it. The complaint memo is not marked; verify_advbook checks
// it with a message of its own.
void Tschedule_workers_frm::markEditorRequired()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::invoicing::MarkRequired(cdb_jobtype);
    if (!e_job_description->isHidden())
        qiro::invoicing::MarkRequired(e_job_description);
    if (dm && dm->GetSysParamFlag(QStringLiteral("advbook_advisor_required")))
        qiro::invoicing::MarkRequired(cdb_foreman);
    if (dm && dm->GetSysParamFlag(QStringLiteral("advbook_customer_required")))
        qiro::invoicing::MarkRequired(e_order);
}

// The box already shows its new state when this runs, so a declined question or a search without a
// result has to set it back. Ticking searches by own order number, unticking offers to clear that
// number.
void Tschedule_workers_frm::chk_newcarClick()
{
    if (m_updating)
        return;
    const auto setChecked = [this](bool checked) {
        QScopedValueRollback<bool> updating(m_updating, true);
        chk_newcar->setChecked(checked);
    };
    if (chk_newcar->isChecked()) {
        // A vehicle chosen before would be replaced by the one found, so the user is asked first.
        if (m_carId > 0 &&
            AppMessageDlg(
                edText(1012713,
                       "Már ki van választva jármű. Új járművet keres a saját rendelési száma alapján?"),
                mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbYes) != ModalResultOf(mbYes)) {
            setChecked(false);
            return;
        }
        QString order = ce_own_order_no->text(), vin, plate, motor, guid, factory;
        QChar kind = u'*';
        if (!VhcOrderNoSearch(order, vin, plate, motor, guid, kind, factory, false, false, false, false, -1,
                              0, 0, false, false, true, false, false, false, true, false, true, false, false,
                              0)) {
            setChecked(false);
        } else {
            ce_own_order_no->setText(order.toUpper());
            // The search returns the vehicle's guid, and the register is asked for a vehicle that
            // is not deleted under it. Without a match the value is 0: the order number stays as
            // the sole sign of the vehicle, which verify_advbook accepts for a new car.
            const int car =
                qiro::masterdata::RegisterQueryRow(
                    QStringLiteral("select car_id from car where deleted is null and car_guid = :pcar_guid"),
                    {{QStringLiteral("pcar_guid"), guid}})
                    .value(QStringLiteral("CAR_ID"))
                    .toInt();
            if (car > 0)
                read_cardata(car);
        }
    } else if (!ce_own_order_no->text().isEmpty()) {
        if (AppMessageDlg(edText(1012714, "Törli a saját rendelési számot?"), mtConfirmation,
                          TMsgDlgButtons(mbYes) | mbNo, mbYes) == ModalResultOf(mbYes))
            ce_own_order_no->clear();
        else
            setChecked(true);
    }
    // The box is read again here, after the questions and the search, because it may have been set
    // back or the whole editor cleared in the meantime. While it is ticked, the plate and the
    // model are not typed.
    edSoftDisable(e_licplate, chk_newcar->isChecked());
    edSoftDisable(ce_model, chk_newcar->isChecked());
    b_licplate->setEnabled(!chk_newcar->isChecked());
    b_model->setEnabled(!chk_newcar->isChecked());
}

void Tschedule_workers_frm::ce_modelButtonClick()
{
    QString code = m_modelCode;
    // The vehicle's own brand goes before the board's.
    const QString brand = m_carBrandName.isEmpty() ? m_options.brand : m_carBrandName;
    // The search gets copies or the current choice and hands back the code; a result without a
    // code changes nothing below.
    const int model = LookupNcarModel(m_chosenModelId, code, false, false, false, false, false, true, brand);
    if (model <= 0 || code.isEmpty())
        return;
    QScopedValueRollback<bool> updating(m_updating, true);
    m_chosenModelId = model;
    m_modelCode = code;
    // The description is put together from what is known, skipping empty parts: brand B, code M1,
    // no equipment and body Kombi give "B M1 Kombi". Equipment and body come from the vehicle read
    // last.
    QString text = brand + QLatin1Char(' ') + code;
    if (!m_equipment.isEmpty())
        text += QLatin1Char(' ') + m_equipment;
    if (!m_body.isEmpty())
        text += QLatin1Char(' ') + m_body;
    ce_model->setText(text.trimmed());
}

void Tschedule_workers_frm::e_job_descriptionButtonClick()
{
    TQuickSearchRequest request;
    request.kind = 2;
    request.searchText = e_job_description->text();
    if (!ShowQuickSearch(request))
        return;
    // setText does not raise textEdited, so the handler that resets m_fcjId does not run and the
    // labour item's id set here is kept.
    e_job_description->setText(request.description);
    m_fcjId = request.recordId;
}

// Called by read_cardata for a new booking. It first looks for a scheduled repair order or booking
// of this vehicle; if there is none, it offers the open repair orders found by the VIN. Declining
// either leaves the new booking as it is.
void Tschedule_workers_frm::offerExistingBooking(int carId, const QString &vin)
{
    // The vehicle's planned repair order or booking: the new booking would be a second one.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool futureOnly =
        dm && dm->GetSysParamFlag(QStringLiteral("worker_schedule_check_only_future_exists"));
    // The outer select is from dual, so one row comes back even when nothing is planned, with
    // nulls that convert to 0. A record counts when one of its jobs has a schedule entry that is
    // not deleted; with the parameter set, that entry must also start after now. Of several the
    // lowest id is taken.
    const QVariantMap planned = qiro::masterdata::RegisterQueryRow(
        QStringLiteral(
            "select (select min(w.wkf_id) from workform w where w.car_id = :car and w.wkstat_id <= 4 and "
            "exists (select 1 from worker_schedule ws join job j on j.job_id = ws.job_id where j.wkf_id = "
            "w.wkf_id and ws.deleted is null and (:future = 'n' or ws.w_start > sysdate))) wkfid, "
            "(select min(b.adv_book_id) from advanced_booking b where b.car_id = :car and b.status = 1 and "
            "exists (select 1 from worker_schedule ws join job j on j.job_id = ws.job_id where j.adv_book_id "
            "= "
            "b.adv_book_id and ws.deleted is null and (:future = 'n' or ws.w_start > sysdate))) advbookid "
            "from dual"),
        {{QStringLiteral("car"), carId},
         {QStringLiteral("future"), futureOnly ? QStringLiteral("y") : QStringLiteral("n")}});
    const int wkf = planned.value(QStringLiteral("WKFID")).toInt();
    const int booking = planned.value(QStringLiteral("ADVBOOKID")).toInt();
    if (wkf > 0 || booking > 0) {
        if (AppMessageDlg(edText(1011594,
                                 "A járműnek már van beütemezett munkalapja vagy előjegyzése. Azt szeretné "
                                 "megnyitni?"),
                          mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbYes) == ModalResultOf(mbYes)) {
            // The new booking is cancelled first, so that the located one is not loaded into a
            // running edit.
            btn_cancelClick();
            locate_q_mem(wkf, booking);
        }
        // The user has answered for this vehicle, so a "no" goes on with the new booking and does
        // not bring up the second offer.
        return;
    }
    if (vin.trimmed().isEmpty())
        return;
    TOpenRepairOrderChoice choice;
    choice.owner = this;
    choice.vin = vin;
    choice.bookingText = edText(1004084, "Előjegyzés");
    ChooseOpenRepairOrder(choice);
    if (choice.workOrderId <= 0 && choice.bookingId <= 0)
        return;
    // The list may not hold the chosen record for its period, so a failed search is tried once
    // more after widening it.
    if (!locate_q_mem(choice.workOrderId, choice.bookingId, false)) {
        // Not in the list's period: the list widens to the day the car arrived, else to the
        // day it was made.
        QScopedValueRollback<bool> setting(m_settingArrived, true);
        const QDateTime since = choice.carArrived.isValid() ? choice.carArrived : choice.created;
        // The start of the period moves only backwards: with the list from 10 March, a vehicle
        // that arrived on 3 March moves it to 3 March, while one from 15 March leaves it.
        if (since.isValid() && since.date() < de_from_arrived->date())
            de_from_arrived->setDate(since.date());
        chk_schd->setChecked(true);
        // Switched off for the refresh and put back after it, because the record may still not be
        // found; the user then goes on with the new booking.
        const bool wasNew = m_newMode;
        m_newMode = false;
        Refresh_items();
        m_newMode = wasNew;
        if (!locate_q_mem(choice.workOrderId, choice.bookingId, false))
            return;
    }
    // The order matters: the new booking is dropped, the editor closed and the located row loaded,
    // and only then is Modify started, because it needs the loaded ids and checks whose booking it
    // is.
    clear_edit_panel();
    m_newMode = false;
    setEditing(false);
    q_memAfterScroll();
    btn_modify_recClick();
}

void Tschedule_workers_frm::e_orderButtonClick()
{
    QString text = e_order->text();
    // Set even if the search ends without a choice, so leaving the field does not open it again at
    // once; typing resets it.
    m_customerChosen = true;
    const int chosen = TNeighbourServices::ChooseCustomer(this, m_cusId, text, 0);
    // Without a choice the id, the typed text and the address stay as they were.
    if (chosen > 0) {
        m_cusId = chosen;
        e_order->setText(text);
        showCustomerBlock();
    }
}

// Shows the address and the phones of m_cusId. Without a customer the row stays empty, each value
// becomes an empty text, and the same call clears the block, so it is also used after the customer
// was dropped.
void Tschedule_workers_frm::showCustomerBlock()
{
    QVariantMap cus;
    if (m_cusId > 0)
        cus = qiro::masterdata::RegisterQueryRow(
            QStringLiteral(
                "select cus_postcode, cus_address, cus_city, trim(coalesce(cus_tel, '') || ' ' || "
                "coalesce(cus_mobil, '')) phones, ksh_ico, person_number, main_email, vip, cus_cessnum from "
                "customer where cus_id = :cus"),
            {{QStringLiteral("cus"), m_cusId}});
    const auto v = [&cus](const char *name) { return cus.value(QLatin1String(name)).toString(); };
    ShowCusAddressText(m_order, ZSpb_cusevents, v("CUS_POSTCODE"), v("CUS_ADDRESS"), v("CUS_CITY"),
                       v("PHONES"), v("KSH_ICO"), v("PERSON_NUMBER"), v("MAIN_EMAIL"), v("VIP"), QString(),
                       v("CUS_CESSNUM"));
    // Set after ShowCusAddressText, which is given the button too, so that the button ends up
    // following the customer.
    ZSpb_cusevents->setEnabled(m_cusId > 0);
}

// Puts the editor's booking on the worker and time selected in the calendar: it checks the place,
// stores the booking if needed, makes sure there is a job, writes the entry and draws it. Save
// calls it right after creating a booking, and the button calls it for one that is stored already.
void Tschedule_workers_frm::b_new_eventClick()
{
    if (!mayEdit())
        return;
    const bool wasRunning = timer->isActive();
    timer->stop();
    // Restarts the refresh on each of the many returns below. During an edit the timer was already
    // stopped and setEditing(false) starts it, hence the test for an active timer.
    const auto restart = qScopeGuard([this, wasRunning] {
        if (wasRunning && !timer->isActive())
            timer->start(RefreshInterval());
    });
    const int worker = cal->SelectionResource();
    const TZcxSchedulerResource *column = cal->FindResource(worker);
    const QDateTime start = cal->SelectionStart(), finish = cal->SelectionFinish();
    // No worker column or an empty time span ends here without a message, before anything has been
    // stored.
    if (!column || !start.isValid() || finish <= start)
        return;
    if (column->ReadOnly) {
        edInform(edText(1015017, "A dolgozó ezen a telephelyen nem engedélyezet"));
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // Asked before the booking is written, so a refused time does not leave a new booking without
    // a place. An empty entry id converts to 0.
    if (dm && !dm->CheckScheduleMove(worker, m_wschdId.toInt(), start, finish))
        return;
    // The booking is stored first: a new one from the editor, a changed one saved.
    if (m_edAdvBookId <= 0 && m_edWkfId <= 0) {
        m_jobId = 0;
        // A failed creation has shown its message and keeps the editor open.
        if (!create_advbook())
            return;
        setEditing(false);
        {
            // Loading the new booking's jobs moves the job list's row, and the guard keeps that
            // from being taken as a choice.
            QScopedValueRollback<bool> updating(m_updating, true);
            q_job->LoadJsonResult(readSession(m_polled)->Call(
                QStringLiteral("service.get_job_data"),
                {ScheduleDocument(
                    {{QStringLiteral("wkfid"), QVariant()}, {QStringLiteral("advbookid"), m_edAdvBookId}})}));
        }
        if (q_job->Active() && !q_job->IsEmpty()) {
            setCurrentJobRow(0);
            // The first job of the list becomes the one to place. If the list comes back empty,
            // the id from create_advbook stays.
            m_edJobId = q_job->FieldByName(QStringLiteral("JOB_ID"))->AsInteger();
        }
    } else if (m_modifyMode) {
        // Unsaved changes are stored before placing, and a refusal stops the placing as well.
        if (m_edWkfId > 0 ? !update_workform(m_edWkfId) : !update_advbook(m_edAdvBookId))
            return;
        setEditing(false);
    }
    // A board opened for a single repair order places without a job of its own; otherwise an entry
    // needs one, and it is created here if none is known.
    if (!m_oneWorkform && m_edJobId <= 0 && !create_job(m_edAdvBookId, m_edWkfId))
        return;
    // The entry is named by the plate, else by the model, else by the customer: a new vehicle
    // without a plate appears under its model.
    const QString caption = !e_licplate->text().isEmpty() ? e_licplate->text()
                            : !ce_model->text().isEmpty() ? ce_model->text()
                                                          : e_order->text();
    QString stored;
    if (m_oneWorkform && IsAdvisorColumn(worker)) {
        // The advisor's own appointment for the booking, in its dialog.
        TAdvBookingScheduleItemArgs appointment;
        appointment.owner = this;
        appointment.adviserName = column->Name;
        appointment.description = JoinNonEmpty(e_licplate->text(), e_order->text(), QStringLiteral(" - "));
        appointment.memo = m_order->toPlainText();
        appointment.end = finish;
        appointment.start = start;
        appointment.workTypeId = 1;
        appointment.bookingId = m_edAdvBookId;
        appointment.carId = m_carId;
        appointment.adviserGroupId = -1;
        appointment.adviserId = worker;
        appointment.mode = 0;
        if (!EditAdvBookingScheduleItem(appointment))
            return;
        // The dialog's booking id is taken back, so the list refresh at the end looks for the
        // right record.
        m_edAdvBookId = appointment.bookingId;
        stored = appointment.entryId;
    } else {
        // The roster entry is stored at once, without its dialog, on the fixed worker.
        TRosterItemEdit item;
        item.owner = this;
        item.workerName = column->Name;
        item.description = caption;
        item.memo = m_usernotes->toPlainText();
        item.workerId = worker;
        item.workerGroup = -1;
        item.jobId = m_edJobId;
        item.mode = 0;
        item.start = start;
        item.end = finish;
        item.showDialog = false;
        // The current entry's id goes in and the stored entry's id is read from the same field
        // afterwards; for a new booking it goes in empty.
        item.entryId = m_wschdId;
        if (!EditRosterItem(item))
            return;
        stored = item.entryId;
    }
    // The entry is read back by its id, so the calendar draws what the server holds and not what
    // was typed here.
    q_1_work_data->LoadJsonResult(
        qiro::masterdata::RegisterSession()->Call(QStringLiteral("service.get_worker_schedule_work_datas"),
                                                  {ScheduleDocument({{QStringLiteral("pid"), stored}})}));
    if (!q_1_work_data->Active() || q_1_work_data->RecordCount() == 0)
        return;
    QVariantMap row;
    // Field names are turned to lower case because the calendar's entries are keyed that way; the
    // entry's id is read below as "wschd_id".
    for (int f = 0; f < q_1_work_data->FieldCount(); ++f)
        row.insert(q_1_work_data->Fields(f)->FieldName().toLower(),
                   q_1_work_data->ValueAt(0, q_1_work_data->Fields(f)));
    {
        // Drawing the entry must not count as the user selecting or moving something.
        QScopedValueRollback<bool> updating(m_updating, true);
        cal->BeginUpdate();
        insertEvent(row, -1);
        cal->EndUpdate();
    }
    // insertEvent puts the new entry at the end, so the last event is the one just placed. Its id
    // makes it the current entry for the next change.
    m_wschdId = cal->Event(cal->EventCount() - 1).Custom.value(QStringLiteral("wschd_id")).toString();
    select_event(m_wschdId);
    checkCapacityRow(row, true);
    // Brings the booking's row into the list as the current one, for a new booking as well as for
    // a changed one.
    refresh_qmem(m_edAdvBookId, m_edWkfId, true);
}
