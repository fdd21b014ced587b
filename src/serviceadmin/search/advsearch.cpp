/*
 * Runs the search window for advance bookings: the filter controls build one SQL query, the grid
 * shows its rows, and the row's status decides which buttons work. Any filter change goes through
 * filterChanged, which closes the result, so the grid does not show rows that belong to older
 * filters; btn_searchClick then builds and opens the query anew. Two members tie the parts
 * together: m_loading mutes the change handlers while code fills the controls, and m_bookingId
 * remembers the current booking across searches. The same window serves as a picker once
 * SetChooser has run before exec. The last function turns a booking into a repair order and can be
 * called without the window.
 */
#include "serviceadmin/search/advsearch.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "documents/prefixes/prefixchooser.h"
#include "frontoffice/common/frontofficeservices.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace qiro::workshop;
using namespace qiro::masterdata;

namespace {

QLabel *abLabel(QWidget *parent, int id, const char *text)
{
    return new QLabel(GetLangText(id, QString::fromUtf8(text)), parent);
}

// The VOLM states and the settings' colour column of each.
const char *const abVolmColours =
    "case mb.volm_state when 'BOOKED' then s.color_open_appointment when 'CANCELED' then "
    "s.color_canceled_appointment when 'RESCHEDULED' then s.color_reopened_appointment when 'CALSSIFIED' then "
    "s.color_classified_appointment else 0 end";

} // namespace

// Builds the window in code, in an order that matters: query and data source first, because the
// grid view binds to the source, then filters, grid and buttons. Signals are connected along the
// way, so handlers could fire before tv or b_ok exist; m_loading holds them back until the end.
Tadvise_search_frm::Tadvise_search_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("advise_search_frm"));
    setWindowTitle(GetLangText(1004567, QStringLiteral("Adv.Booking Search")));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->Name = QStringLiteral("q_wkf");
    m_query->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    // This one flag decides about the VOLM column, its cell colours, the extra joins and the wider
    // date condition. The column and the SQL have to follow the same flag, since the query
    // delivers volm_status_name and color only when it is set.
    m_volm = Tdata_mod::Instance() && Tdata_mod::Instance()->CheckInterface(QStringLiteral("VolmInterface"));
    // The controls' change signals stay quiet until every control exists.
    m_loading = true;

    auto *page = new QVBoxLayout(this);
    auto *filters = new QWidget(this);
    auto *g = new QGridLayout(filters);
    const auto edit = [&](const char *name) {
        auto *e = new QLineEdit(filters);
        e->setObjectName(QLatin1String(name));
        // setText does not emit textEdited, so the upper-casing cannot call itself again. It does
        // emit textChanged, which is the signal the filter reset listens to.
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
        return e;
    };
    Edit6 = edit("Edit6");
    eb_vin = edit("eb_vin");
    g->addWidget(abLabel(filters, 1004064, "Regist.num"), 0, 0);
    g->addWidget(Edit6, 0, 1);
    g->addWidget(abLabel(filters, 1004068, "Vin number"), 0, 2);
    g->addWidget(eb_vin, 0, 3);
    // One row of the table that creates the three customer edits. It holds the addresses of the
    // window's members, so the loop can store the new control and tie it to the id it stands for.
    struct Customer
    {
        TZComboEdit **edit;
        const char *name;
        int id;
        const char *caption;
        int *value;
    };
    int col = 0;
    for (const Customer &c : {Customer{&ComboEdit1, "ComboEdit1", 1004189, "Payer", &m_payerId},
                              Customer{&ComboEdit2, "ComboEdit2", 1004191, "Owner", &m_ownerId},
                              Customer{&ComboEdit3, "ComboEdit3", 1004190, "Order", &m_contactId}}) {
        *c.edit = new TZComboEdit(filters);
        (*c.edit)->setObjectName(QLatin1String(c.name));
        g->addWidget(abLabel(filters, c.id, c.caption), 1, col * 2);
        g->addWidget(*c.edit, 1, col * 2 + 1);
        ++col;
        // The lambdas below capture copies of the edit and of the id pointer, not the loop's c,
        // whose table is gone after the loop. The pointers stay valid because they point at
        // members of the window.
        TZComboEdit *e = *c.edit;
        // eventFilter needs the FocusOut of these edits to open the picker for a name that was
        // typed but not chosen.
        e->installEventFilter(this);
        int *value = c.value;
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e, value] { chooseCustomer(e, *value); });
        // Typing makes the earlier choice void: the id drops to 0, and the search filters by id,
        // not by the typed name. SetChooser can fill these edits without losing the ids, as
        // setText does not emit textEdited.
        connect(e, &QLineEdit::textEdited, this, [this, e, value] {
            *value = 0;
            // The orderer is picked from the payer's partners, so a payer being retyped takes the
            // orderer with it. The edit stays disabled until a payer has been chosen.
            if (e == ComboEdit1) {
                m_contactId = 0;
                ComboEdit3->clear();
                ComboEdit3->setEnabled(false);
            }
            // A setting of 3 opens the picker as soon as the third character is typed; 0 turns
            // this off and leaves the button and leaving the field as the ways to open it.
            const int autoChars = WsInt(QStringLiteral("auto_cussearch_char"));
            if (autoChars > 0 && e->text().size() >= autoChars)
                chooseCustomer(e, *value);
            filterChanged();
        });
    }
    ComboEdit3->setEnabled(false);
    DateEdit4 = new TZDateEdit(filters);
    DateEdit4->setObjectName(QStringLiteral("DateEdit4"));
    DateEdit5 = new TZDateEdit(filters);
    DateEdit5->setObjectName(QStringLiteral("DateEdit5"));
    rb_date_choi = WsButton(filters, "rb_date_choi", 0, QStringLiteral("&---"));
    {
        auto *box = new QWidget(filters);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(DateEdit4);
        h->addWidget(DateEdit5);
        h->addWidget(rb_date_choi);
        g->addWidget(abLabel(filters, 1004192, "Note date"), 2, 0);
        g->addWidget(box, 2, 1);
    }
    connect(DateEdit4, &QLineEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        // The to-date follows the from-date. With m_loading set, the change of DateEdit5 does not
        // reach filterChanged, so the reset runs once, at the end. A date typed by hand belongs to
        // no preset, hence -1.
        m_loading = true;
        DateEdit5->SetDate(DateEdit4->Date());
        m_loading = false;
        m_preset = -1;
        filterChanged();
    });
    connect(DateEdit5, &QLineEdit::textChanged, this, [this] { filterChanged(); });
    connect(rb_date_choi, &QPushButton::clicked, this, [this] {
        int preset = m_preset;
        // The dialog gets both date edits. Without m_loading a new from-date would be copied over
        // the to-date by the handler above. The preset goes in as a local copy and is kept only
        // when the user confirmed.
        m_loading = true;
        const bool chosen = ShowDateIntervalDialog(GetLangText(1004192, QStringLiteral("Note date")), DateEdit4,
                                                   DateEdit5, preset, false, true);
        m_loading = false;
        if (chosen)
            m_preset = preset;
        filterChanged();
    });
    // Makes a lookup filter at the given grid place, with the label in one column and the box in
    // the next. The member is passed by reference to the pointer, so it is set here and can be
    // used right after the call.
    const auto lookup = [&](TZDBLookupComboBox *&l, const char *name, int id, const char *caption, int row,
                            int column) {
        l = new TZDBLookupComboBox(filters);
        l->setObjectName(QLatin1String(name));
        l->SetName(QLatin1String(name));
        l->SetKeyField(QStringLiteral("ID"));
        l->SetListField(QStringLiteral("DESCRIPTION"));
        g->addWidget(abLabel(filters, id, caption), row, column);
        g->addWidget(l, row, column + 1);
        connect(l, &TZDBLookupControl::OnKeyValueChanged, this, [this] { filterChanged(); });
    };
    lookup(dbc_repair_type, "dbc_repair_type", 1000506, "Work type", 2, 2);
    lookup(dbc_foreman, "dbc_foreman", 1004188, "Foreman", 2, 4);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        try {
            dbc_repair_type->SetListSource(base->GetWorkTypeDS());
            dbc_foreman->SetListSource(base->GetForemenDS(QString(), WsSiteId()));
        } catch (const std::exception &) {
            // A list the server does not answer leaves its filter empty.
        }
    }
    // A null key means that the filter is off; btn_searchClick leaves out the condition for an
    // empty lookup.
    dbc_repair_type->SetKeyValue(QVariant());
    dbc_foreman->SetKeyValue(QVariant());
    ZRadioGroup1 = new TZRadioGroup(filters);
    ZRadioGroup1->setObjectName(QStringLiteral("ZRadioGroup1"));
    ZRadioGroup1->setTitle(GetLangText(1011985, QStringLiteral("Status")));
    // The order of the items is used by index in btn_searchClick: 0 lists status 1, 1 lists
    // statuses above 1, and 2 adds no status condition. A new or moved item needs the same change
    // there.
    ZRadioGroup1->SetItems({GetLangText(1005215, QStringLiteral("Előjegyzés")), QStringLiteral("Ml-ra átvett"),
                            QStringLiteral("Mind")});
    ZRadioGroup1->SetColumns(3);
    ZRadioGroup1->SetItemIndex(0);
    connect(ZRadioGroup1, &TZRadioGroup::OnChange, this, [this] { filterChanged(); });
    g->addWidget(ZRadioGroup1, 3, 0, 1, 4);
    btn_search = WsButton(filters, "btn_search", 1000038, QStringLiteral("Search"));
    g->addWidget(btn_search, 3, 5);
    page->addWidget(filters);

    QList<TRegisterColumn> columns{
        {QStringLiteral("CUS_LINK_NAME"), 1004188, QStringLiteral("Foreman"), true},
        {QStringLiteral("ADVICE_DATE"), 1004558, QStringLiteral("Date of.Adv.")},
        {QStringLiteral("LIC_PLATE_NUM"), 1004064, QStringLiteral("Lic. plate no.")},
        {QStringLiteral("PAYER"), 1004189, QStringLiteral("Payer")},
        {QStringLiteral("CUS_MEMO"), 1004361, QStringLiteral("Customer Notes")},
        {QStringLiteral("WTYPENAME"), 1004298, QStringLiteral("Repair Type")},
        {QStringLiteral("WKFNUMBER"), 1003361, QStringLiteral("Munkalap")},
        {QStringLiteral("STATUSNAME"), 1004251, QStringLiteral("Állapot")},
        {QStringLiteral("volm_status_name"), 0, QStringLiteral("VOLM státus")},
    };
    dbgrid1 = new TZcxGrid(this);
    dbgrid1->setObjectName(QStringLiteral("dbgrid1"));
    tv = CreateRegisterView(dbgrid1, columns, m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    for (int i = 0; i < tv->ColumnCount(); ++i) {
        // The column is always created and only hidden without VOLM, because the query then has no
        // such field to show.
        if (tv->GetColumn(i)->FieldName() == QLatin1String("volm_status_name"))
            tv->GetColumn(i)->SetVisible(m_volm);
        // The customer's notes are free text: no order to sort by.
        if (tv->GetColumn(i)->FieldName() == QLatin1String("CUS_MEMO"))
            tv->GetColumn(i)->Sorting = false;
    }
    // The VOLM state cell in the colour of its state.
    tv->OnCustomDrawCell = [this](int row, int column, bool, QColor &, QColor &brush) {
        const TZcxGridDBColumn *c = tv->GetColumn(column);
        if (!m_volm || !m_query->Active() || !c || c->FieldName() != QLatin1String("volm_status_name"))
            return;
        // The grid's row is not the dataset's record number once the view is sorted, so
        // RowPosition translates it first. A missing field or row gives colour 0, which leaves the
        // brush alone.
        const TField *f = m_query->FindField(QStringLiteral("color"));
        const int position = tv->RowPosition(row);
        const int colour = f && position >= 0 ? m_query->ValueAt(position, f).toInt() : 0;
        // The number holds red in its lowest byte, then green, then blue. 65280, for example, is
        // 255 shifted by 8 bits and gives pure green.
        if (colour != 0)
            brush = QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    };
    // Opening the query and setting the row move the focus too. While m_loading is set they are
    // ignored, otherwise the remembered booking id would be overwritten before the search has
    // looked for it.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!m_loading)
            UpdateRowState();
    });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click presses the first button in this order that is visible and enabled. In
        // the picker that is Ok if the work type fits; otherwise a booking in status 1 opens for
        // modifying, and one in another status opens its repair orders.
        for (TZButton *b : {b_ok, b_modify, b_wkf_view, b_make_wkf, b_view})
            if (b->isVisible() && b->isEnabled()) {
                b->click();
                return;
            }
    });
    page->addWidget(dbgrid1, 1);

    auto *buttons = new QHBoxLayout;
    b_new = WsButton(this, "b_new", 1000032, QStringLiteral("New"));
    b_modify = WsButton(this, "b_modify", 1000033, QStringLiteral("Modify"));
    b_view = WsButton(this, "b_view", 1003057, QStringLiteral("View"));
    b_make_wkf = WsButton(this, "b_make_wkf", 1004569, QStringLiteral("Make Rep.Order"));
    b_wkf_view = WsButton(this, "b_wkf_view", 1004812, QStringLiteral("M.lap megnéz"));
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000037, QStringLiteral("Close"));
    for (TZButton *b : {b_new, b_modify, b_view, b_make_wkf, b_wkf_view})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    page->addLayout(buttons);
    // Ok belongs to the picker alone; SetChooser shows it.
    b_ok->setVisible(false);
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_make_wkf, &QPushButton::clicked, this, [this] { b_make_wkfClick(); });
    connect(b_wkf_view, &QPushButton::clicked, this, [this] { b_wkf_viewClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(Edit6, &QLineEdit::textChanged, this, [this] { filterChanged(); });
    connect(eb_vin, &QLineEdit::textChanged, this, [this] { filterChanged(); });
    connect(eb_vin, &QLineEdit::editingFinished, this, [this] {
        if (Tdata_mod::Instance())
            Tdata_mod::Instance()->ApplyVinReplacement(eb_vin);
    });
    // The repair-order numbers are shown only for the states that can have them.
    for (int i = 0; i < tv->ColumnCount(); ++i)
        if (tv->GetColumn(i)->FieldName() == QLatin1String("WKFNUMBER"))
            tv->GetColumn(i)->SetVisible(ZRadioGroup1->ItemIndex() != 0);
    resize(1000, 640);
    // Ctrl+Insert starts a new booking from any control, before an edit takes it as copy.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // From here on the handlers work. The call that follows puts the window into its starting
    // state: no result, row buttons disabled, Search as the default button.
    m_loading = false;
    filterChanged();
}

Tadvise_search_frm::~Tadvise_search_frm() = default;

// Turns the window into a picker and presets the filters from the caller. It must run before the
// window is shown modally. Modify and the making of repair orders are hidden, and Ok stays
// disabled until a search has delivered a row that fits.
void Tadvise_search_frm::SetChooser(const TAdvanceBookingChoice &choice)
{
    m_loading = true;
    m_chooser = true;
    Edit6->setText(choice.plate);
    eb_vin->setText(choice.vin);
    ComboEdit1->setText(choice.payerName);
    ComboEdit2->setText(choice.ownerName);
    ComboEdit3->setText(choice.ordererName);
    m_payerId = choice.payerId;
    m_ownerId = choice.ownerId;
    m_contactId = choice.ordererId;
    ComboEdit3->setEnabled(m_payerId > 0);
    if (choice.workTypeId > 0)
        dbc_repair_type->SetKeyValue(choice.workTypeId);
    // The caller's second work type is no filter. UpdateRowState compares it with the row's work
    // type to decide whether Ok may be pressed.
    m_callerWorkType = choice.workTypeId2;
    if (choice.foremanId > 0)
        dbc_foreman->SetKeyValue(choice.foremanId);
    // With a car id set, the search goes by the vehicle and ignores plate, VIN and the three
    // customers, even though their edits are filled.
    m_carId = choice.carId;
    b_ok->setVisible(true);
    b_ok->setEnabled(false);
    b_modify->setVisible(false);
    b_make_wkf->setVisible(false);
    m_loading = false;
}

// Drops the result as soon as a filter differs from it and offers Search again. m_bookingId
// survives, since UpdateRowState sets it only when there are rows, so the next search can return
// to the same booking.
void Tadvise_search_frm::filterChanged()
{
    if (m_loading)
        return;
    m_query->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    b_ok->setEnabled(false);
    UpdateRowState();
}

// Reads a field of the focused row, or of the first record when no row has the focus. A closed or
// empty query and an unknown field give a null QVariant, which callers turn into 0 or an empty
// text.
QVariant Tadvise_search_frm::rowValue(const char *field) const
{
    if (!m_query->Active() || m_query->IsEmpty())
        return QVariant();
    const TField *f = m_query->FindField(QLatin1String(field));
    const int row = tv->FocusedRowIndex();
    const int position = row >= 0 ? tv->RowPosition(row) : 0;
    return f && position >= 0 ? m_query->ValueAt(position, f) : QVariant();
}

// Takes over the focused booking's id and sets the buttons by its status. Has to be called by hand
// after any step that ran under m_loading, because the grid's focus signal is muted then.
void Tadvise_search_frm::UpdateRowState()
{
    const bool any = m_query->Active() && !m_query->IsEmpty();
    if (any)
        m_bookingId = rowValue("ADV_BOOK_ID").toInt();
    const int state = rowValue("WKSTAT_ID").toInt();
    const int workType = rowValue("WORKTYPE_ID").toInt();
    // Work type 0 on either side fits everything. If the caller asks for 3, a row with 5 keeps Ok
    // disabled, while rows with 3 or 0 enable it.
    b_ok->setEnabled(any && (workType == m_callerWorkType || workType == 0 || m_callerWorkType == 0));
    // Status 1 is a booking not yet taken over: it can still be modified or made into a repair
    // order. Any other status allows viewing the repair order instead.
    b_make_wkf->setEnabled(any && state == 1);
    b_modify->setEnabled(any && state == 1);
    b_wkf_view->setEnabled(any && state != 1);
    b_view->setEnabled(any);
}

// Builds the statement from select, from and where parts, runs it and puts the focus back on the
// booking seen last. Each condition adds its parameter next to it, so that placeholders and values
// stay in step.
void Tadvise_search_frm::btn_searchClick()
{
    m_query->Close();
    const bool takenOver = ZRadioGroup1->ItemIndex() != 0;
    // Where a repair order exists its status replaces the booking's own, here and in the status
    // filter below. The %1 is the date expression, filled in before further text is appended.
    QString select = QStringLiteral(
        "select distinct w.advisor, cl.cus_link_name, %1 advice_date, c.lic_plate_num, p.cus_name payer, "
        "coalesce(w.cus_memo, w.memo) cus_memo, c.vin_number, w.adv_book_id, nvl(wk.wkstat_id, w.status) "
        "wkstat_id, c.payer cus_id, "
        "w.worktype_id, paramsname('WORK_TYPE', :plang, w.worktype_id) wtypename, paramsname('WORK_STATUS', :plang, "
        "nvl(wk.wkstat_id, w.status)) statusname");
    // With VOLM the date shown is the start of the scheduled work, or the booking date when there
    // is no schedule or the state is CANCELED. A booking with several schedule rows can therefore
    // appear once per different start.
    select = select.arg(m_volm ? QStringLiteral("case when mb.volm_state = 'CANCELED' then w.book_date else "
                                                "nvl(ws.w_start, w.book_date) end")
                               : QStringLiteral("w.book_date"));
    if (takenOver)
        select += QStringLiteral(", workforms_from_advbokking(w.adv_book_id) wkfnumber");
    // The state names stand here and in abVolmColours and must match in both. A name unknown here
    // gives no status text, one unknown there gives colour 0.
    if (m_volm)
        select += QStringLiteral(", (select n.description from params_name n where n.table_id = 'VOLM_STATE' and "
                                 "n.lang_id = :plang and n.record_id = decode(mb.volm_state, 'BOOKED', 1, "
                                 "'CANCELED', 2, 'RESCHEDULED', 3, 'CALSSIFIED', 4)) volm_status_name, "
                                 "mb.volm_state, ") +
                  QLatin1String(abVolmColours) + QStringLiteral(" color");
    QString from = QStringLiteral(
        " from advanced_booking w left join workform wk on wk.adv_book_id = w.adv_book_id left join car c on "
        "c.car_id = w.car_id left join customer p on p.cus_id = c.payer left join cus_link cl on cl.cus_link_id = "
        "w.advisor");
    // Left joins keep bookings that have no schedule or VOLM record. The join on 1 = 1 puts the
    // settings' colours on each row and still keeps the bookings if there are no settings.
    if (m_volm)
        from += QStringLiteral(" left join worker_schedule ws on ws.adv_book_id = w.adv_book_id left join "
                               "worker_schedule_volm mb on mb.wsch_id = ws.wschd_id left join volm_default_settings "
                               "s on 1 = 1");
    QStringList where{QStringLiteral("w.site_id = :self_site")};
    QList<QPair<QString, QVariant>> params{{QStringLiteral("self_site"), WsSiteId()},
                                           {QStringLiteral("plang"), WsLangId()}};
    // The car id replaces plate, VIN and customers only. Status, work type, foreman and dates are
    // applied in both cases.
    if (m_carId > 0) {
        where << QStringLiteral("w.car_id = :pcar");
        params.append({QStringLiteral("pcar"), m_carId});
    } else {
        // Typed texts go as parameters: begins with, upper case.
        if (!Edit6->text().trimmed().isEmpty()) {
            where << QStringLiteral("upper(c.lic_plate_num) like :pplate");
            params.append({QStringLiteral("pplate"), Edit6->text().trimmed().toUpper() + u'%'});
        }
        if (!eb_vin->text().trimmed().isEmpty()) {
            where << QStringLiteral("upper(c.vin_number) like :pvin");
            params.append({QStringLiteral("pvin"), eb_vin->text().trimmed().toUpper() + u'%'});
        }
        for (const auto &[column, id] : {std::pair{"c.payer", m_payerId}, std::pair{"c.owner", m_ownerId},
                                         std::pair{"c.contact_cus_id", m_contactId}})
            if (id > 0) {
                // The parameter name is the column without its "c." and with a p in front: c.payer
                // becomes ppayer and c.contact_cus_id becomes pcontact_cus_id.
                const QString name = QStringLiteral("p%1").arg(QString::fromLatin1(column).mid(2));
                where << QStringLiteral("%1 = :%2").arg(QLatin1String(column), name);
                params.append({name, id});
            }
    }
    if (ZRadioGroup1->ItemIndex() == 0)
        where << QStringLiteral("nvl(wk.wkstat_id, w.status) = 1");
    else if (ZRadioGroup1->ItemIndex() == 1)
        where << QStringLiteral("nvl(wk.wkstat_id, w.status) > 1");
    if (!LookupValueIsEmpty(dbc_repair_type)) {
        where << QStringLiteral("w.worktype_id = :pworktype");
        params.append({QStringLiteral("pworktype"), dbc_repair_type->KeyValue()});
    }
    if (!LookupValueIsEmpty(dbc_foreman)) {
        where << QStringLiteral("w.advisor = :padvisor");
        params.append({QStringLiteral("padvisor"), dbc_foreman->KeyValue()});
    }
    // The to-date takes its whole day.
    QStringList dates;
    // An empty date leaves its side of the range open; with both empty there is no date condition
    // at all.
    if (DateEdit4->Date() != NoDate) {
        dates << QStringLiteral("w.book_date >= :pfrom");
        params.append({QStringLiteral("pfrom"), QDateTime(qiro::ToQDate(DateEdit4->Date()), QTime(0, 0))});
    }
    if (DateEdit5->Date() != NoDate) {
        dates << QStringLiteral("w.book_date <= :pto");
        params.append({QStringLiteral("pto"), QDateTime(qiro::ToQDate(DateEdit5->Date()), QTime(23, 59, 59))});
    }
    if (!dates.isEmpty()) {
        QString range = dates.join(QStringLiteral(" and "));
        // With VOLM, bookings that have a VOLM state pass whatever their date is. The outer
        // brackets added below keep this "or" from lifting the other conditions.
        if (m_volm)
            range = u'(' + range + QStringLiteral(") or mb.volm_state is not null");
        where << u'(' + range + u')';
    }
    // The select carries WKFNUMBER only for the two choices that include bookings already taken
    // over, so the column appears and disappears with the search, not with the click on the radio
    // group.
    for (int i = 0; i < tv->ColumnCount(); ++i)
        if (tv->GetColumn(i)->FieldName() == QLatin1String("WKFNUMBER"))
            tv->GetColumn(i)->SetVisible(takenOver);
    m_lastSql = select + from + QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    m_query->SetSql({m_lastSql});
    // Clears the parameters of the previous run first, as the set of placeholders changes with the
    // filters.
    m_query->SetParams(qiro::Params());
    for (const auto &p : params)
        SetRegisterParam(*m_query, p.first, p.second);
    const int remembered = m_bookingId;
    {
        // Keeps the grid's focus signal from changing m_bookingId during the open and the
        // positioning. The guard restores the flag on the early return after an error too.
        const bool wasLoading = std::exchange(m_loading, true);
        const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
        try {
            m_query->Open();
        } catch (const std::exception &e) {
            WsShowError(this, e);
            return;
        }
        int row = 0;
        const TField *id = m_query->FindField(QStringLiteral("ADV_BOOK_ID"));
        // Walks the rows in the order the grid shows them and compares through RowPosition. If the
        // remembered booking is not in the result, row 0 gets the focus.
        for (int i = 0; id && i < tv->RowCount(); ++i)
            if (m_query->ValueAt(tv->RowPosition(i), id).toInt() == remembered) {
                row = i;
                break;
            }
        if (tv->RowCount() > 0)
            tv->SetFocusedRowIndex(row);
    }
    UpdateRowState();
    // The result now matches the filters, so Search stays disabled until one changes. A failed
    // open returns earlier and does not disable it.
    btn_search->setEnabled(false);
    btn_search->setDefault(false);
    // In the picker, Enter now accepts the focused booking if its work type fits.
    if (m_chooser && b_ok->isEnabled())
        b_ok->setDefault(true);
    if (!m_query->IsEmpty())
        tv->setFocus();
}

// Opens the customer picker for one of the three edits and stores the result in the id passed by
// reference, which is m_payerId, m_ownerId or m_contactId. Ends in filterChanged even when nothing
// was chosen.
void Tadvise_search_frm::chooseCustomer(TZComboEdit *edit, int &id)
{
    QString text = edit->text();
    // For the payer's edit, id is m_payerId itself, so the old value has to be saved before the
    // picker runs.
    const int previous = m_payerId;
    // The orderer is one of the payer's partners.
    const int chosen = edit == ComboEdit3 ? TNeighbourServices::ChooseLinkedCustomer(this, id, text, m_payerId)
                                          : TNeighbourServices::ChooseCustomer(this, id, text, 0);
    if (chosen > 0) {
        id = chosen;
        edit->setText(text);
    }
    if (edit == ComboEdit1) {
        ComboEdit3->setEnabled(m_payerId > 0);
        // Another payer makes the chosen orderer meaningless, so it is cleared. Picking the same
        // payer again through the button keeps the orderer.
        if (m_payerId != previous) {
            m_contactId = 0;
            ComboEdit3->clear();
        }
    }
    filterChanged();
}

// Opens the booking editor; id 0 means a new booking, which starts with the plate, VIN, customers
// and work type from the filters. Modify, View and New all come through here.
void Tadvise_search_frm::editBooking(int bookingId, bool editable)
{
    TAdvBookingEdit edit;
    edit.owner = this;
    edit.bookingId = bookingId;
    edit.editable = editable;
    if (bookingId == 0) {
        edit.licencePlate = Edit6->text();
        edit.vin = eb_vin->text();
        edit.payerId = m_payerId;
        edit.ownerId = m_ownerId;
        edit.workTypeId = LookupValueIsEmpty(dbc_repair_type) ? 0 : dbc_repair_type->KeyValue().toInt();
    }
    const bool saved = TFrontOfficeServices::EditAdvBooking(edit);
    // The editor hands back the vehicle it locked.
    if (edit.carId > 0 && Tdata_mod::Instance())
        Tdata_mod::Instance()->UnlockRecord(QStringLiteral("CAR"), edit.carId);
    // Setting the id before the search makes btn_searchClick focus the saved booking, provided the
    // filters let it into the list. A mere view changes nothing and needs no new search.
    if (saved && editable) {
        m_bookingId = edit.bookingId;
        btn_searchClick();
    }
}

void Tadvise_search_frm::b_newClick()
{
    if (Tdata_mod::Instance() && Tdata_mod::Instance()->CheckRight(QStringLiteral("adv_booking_edit")))
        editBooking(0, true);
}

void Tadvise_search_frm::b_modifyClick()
{
    if (m_bookingId > 0 && Tdata_mod::Instance() &&
        Tdata_mod::Instance()->CheckRight(QStringLiteral("adv_booking_edit")))
        editBooking(m_bookingId, true);
}

void Tadvise_search_frm::b_viewClick()
{
    if (m_bookingId > 0)
        editBooking(m_bookingId, false);
}

// Makes a repair order from the focused booking. The advisor and work type are read from the row,
// so the query must still be open; the button is enabled only with a row in status 1.
void Tadvise_search_frm::b_make_wkfClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || m_bookingId <= 0)
        return;
    const int advisor = rowValue("ADVISOR").toInt();
    // The user's own bookings need only workform_edit. With advisor 7 and user 9, both rights for
    // other advisors' bookings are needed as well.
    const bool own = advisor == int(dm->LoggedUserData().id);
    const bool otherAllowed = HasRight(QStringLiteral("read_other_advbook"), false) &&
                              HasRight(QStringLiteral("write_by_other_advisor"), false);
    if (!HasRight(QStringLiteral("workform_edit"), false) || !(own || otherAllowed)) {
        dm->ShowNoRightMsg(!HasRight(QStringLiteral("write_by_other_advisor"), false)
                               ? QStringLiteral("write_by_other_advisor")
                               : QStringLiteral("read_other_advbook"));
        return;
    }
    // The search runs again because the new order's status now counts for the booking, which may
    // drop out of a list limited to status 1.
    if (CreateRepairOrderFromBooking(this, rowValue("WORKTYPE_ID").toInt(), m_bookingId) > 0)
        btn_searchClick();
}

// Opens the repair orders of the focused booking. WKFNUMBER can hold several numbers parted by
// commas, and each is split into prefix, year and serial to find its id.
void Tadvise_search_frm::b_wkf_viewClick()
{
    if (!HasRight(QStringLiteral("workform_view"), true))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    for (const QString &part : rowValue("WKFNUMBER").toString().split(u',', Qt::SkipEmptyParts)) {
        QString prefix;
        int year = 0, serial = 0;
        // A number that cannot be split ends the loop, and so does a server error below; a number
        // with no matching order is only skipped and the next one is tried.
        if (!dm || !dm->SplitVoucherNumber(part.trimmed(), prefix, year, serial, true))
            break;
        int id = 0;
        try {
            id = WsRow(QStringLiteral("select wkf_id from workform where wkf_prefix = :p and wkf_year = :y and "
                                      "wkf_serial = :s"),
                       {{QStringLiteral("p"), prefix}, {QStringLiteral("y"), year}, {QStringLiteral("s"), serial}})
                     .value(QStringLiteral("WKF_ID"))
                     .toInt();
        } catch (const std::exception &e) {
            WsShowError(this, e);
            break;
        }
        if (id <= 0)
            continue;
        TWorkformOpenRequest request;
        request.owner = this;
        request.workOrderId = id;
        request.modify = true;
        TNeighbourServices::OpenWorkform(request);
    }
    tv->setFocus();
}

// Checks the rights and sets the starting dates on the first show only, so that showing the window
// again does not overwrite dates the user has entered.
void Tadvise_search_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (!HasRight(QStringLiteral("adv_booking_view"), false) && !HasRight(QStringLiteral("adv_booking_edit"), false) &&
        !HasRight(QStringLiteral("service_inf"), false)) {
        if (Tdata_mod::Instance())
            Tdata_mod::Instance()->ShowNoRightMsg(QStringLiteral("adv_booking_view"));
        // The closing is queued, as the window is still being shown at this point; it runs once
        // the event loop has control again.
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        // Stops the from-date from being copied into the to-date and keeps filterChanged quiet
        // while both are set.
        m_loading = true;
        const QDate today = dm->GetServerDateTime().date();
        DateEdit4->SetDate(qiro::ToDateTime(today));
        const int days = WsInt(QStringLiteral("def_advsearch_time"));
        // The setting counts days including today: 7 gives today to today plus 6. With 0 or 1 the
        // range is today alone.
        DateEdit5->SetDate(qiro::ToDateTime(today.addDays(qMax(0, days - 1))));
        m_loading = false;
    }
}

// Handles the keys that reach the window itself: Insert for a new booking, Ctrl+Enter for
// modifying, Delete to empty the focused lookup filter. Delete is still passed on to the base
// class.
void Tadvise_search_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Insert && b_new->isVisible() && b_new->isEnabled()) {
        b_newClick();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ControlModifier) && b_modify->isVisible() && b_modify->isEnabled()) {
        b_modifyClick();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        for (TZDBLookupComboBox *l : {dbc_repair_type, dbc_foreman})
            if (l->hasFocus())
                l->SetKeyValue(QVariant());
    }
    TZForm::keyPressEvent(event);
}

// Sees the events of the child controls before they do. It catches Ctrl+Insert and the moment a
// customer edit loses the focus.
bool Tadvise_search_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ControlModifier && b_new->isVisible() &&
            b_new->isEnabled()) {
            // Accepting the ShortcutOverride makes Qt deliver the key as a normal KeyPress instead
            // of trying it as a shortcut. Only that KeyPress opens the booking and is swallowed,
            // so b_newClick runs once per press.
            key->accept();
            if (event->type() == QEvent::KeyPress)
                b_newClick();
            return event->type() == QEvent::KeyPress;
        }
    }
    // A typed customer without a choice opens its picker on leaving, except when the
    // user goes to Close.
    if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != b_cancel) {
        if (watched == ComboEdit1 && m_payerId == 0 && !ComboEdit1->text().isEmpty())
            chooseCustomer(ComboEdit1, m_payerId);
        else if (watched == ComboEdit2 && m_ownerId == 0 && !ComboEdit2->text().isEmpty())
            chooseCustomer(ComboEdit2, m_ownerId);
        else if (watched == ComboEdit3 && m_contactId == 0 && !ComboEdit3->text().isEmpty())
            chooseCustomer(ComboEdit3, m_contactId);
    }
    return TZForm::eventFilter(watched, event);
}

// Runs the window as a modal picker and returns the chosen booking's id. 0 stands for no choice:
// the user closed the window, or the missing right made showEvent reject it.
int ChooseAdvanceBookingFromSearch(const TAdvanceBookingChoice &choice)
{
    Tadvise_search_frm window(choice.owner ? choice.owner : QApplication::activeWindow());
    window.SetChooser(choice);
    if (window.exec() != QDialog::Accepted)
        return 0;
    return window.CurrentBookingId();
}

// Creates a repair order from a booking, opens it and returns its id. 0 means that none was made,
// either after an error already shown here or because the routine gave back no id, so callers
// refresh only on a value above 0.
int CreateRepairOrderFromBooking(QWidget *owner, int workTypeId, int bookingId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return 0;
    // The prefix chooser for the work type, the prefix's first status and the booking read
    // into a new repair order: the one routine every window making an order from a booking uses.
    int id = 0;
    try {
        id = dm->GetPrefixWorkDefaults(workTypeId, bookingId, QString(), false, QString(), false, false);
    } catch (const std::exception &e) {
        WsShowError(owner, e);
        return 0;
    }
    if (id <= 0)
        return 0;
    TWorkformOpenRequest request;
    request.owner = owner;
    request.workOrderId = id;
    request.modify = true;
    // Marks the request as coming from a booking, unlike the one in b_wkf_viewClick, which opens
    // an order that already exists.
    request.fromBooking = true;
    TNeighbourServices::OpenWorkform(request);
    return id;
}
