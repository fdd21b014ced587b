/*
 * Searches the sent messages and shows them in a modal window from which they can be opened,
 * resent, deleted, printed or exported. The caller's arguments become options, the constructor
 * turns these into preset criteria, and a search builds its SQL and parameters from the controls
 * and the ids kept beside them. Those ids (recipient, sender, event) hold what the visible texts
 * stand for, so the two must change together. While m_loading is set, the handlers for message
 * type, event text and recipient text ignore changes made by code. Resend and delete work on the
 * selected rows and then search again.
 */
#include "partners/sentmessages.h"
#include "partners/cardpagetools.h"
#include "partners/customerpages.h"
#include "partners/customerform.h"
#include "partners/customerselect.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "shell/zizdm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qiro::partners;

namespace {

// The label of the event editor by message type (0: no event for the type).
int smEventLabelId(int type, int kind)
{
    // Kind 10 outranks the message type, so the event editor keeps a label and stays usable even
    // when no single type is ticked.
    if (kind == 10)
        return 1005797;
    // Types 1 to 7 share their label with 8 to 14: 1 goes with 8, 4 with 11. Types 5, 6, 12 and 13
    // use one label together.
    switch (type) {
    case 1:
    case 8:
        return 1104573;
    case 2:
    case 9:
        return 1104574;
    case 3:
    case 10:
        return 1104575;
    case 4:
    case 11:
        return 1104576;
    case 5:
    case 6:
    case 12:
    case 13:
        return 1104577;
    case 7:
    case 14:
        return 1104578;
    default:
        // set_event_canger disables the event editor on this value.
        return 0;
    }
}

// Label ids without a text of their own here, such as 1104574, fall back to "Event".
QString smEventLabelDefault(int id)
{
    switch (id) {
    case 1005797:
        return QStringLiteral("Fizetési felszólítás");
    case 1104573:
        return QStringLiteral("Munkalap");
    case 1104576:
        return QStringLiteral("Új jármű karton");
    case 1104577:
        return QStringLiteral("Vevői rendelés");
    default:
        return QStringLiteral("Event");
    }
}

// Runs the query once and makes a tickable row of each record. The statement has to use :langid,
// which is bound for every list. If the query fails, the list comes back empty or part filled, and
// no exception reaches the constructor.
QListWidget *smCheckList(QWidget *parent, const char *name, const QString &sql, const char *key, const char *text)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setMaximumHeight(90);
    TZRpcClientDBQuery q;
    q.SetSession(CardPageSession());
    q.SetSql({sql});
    CardPageBind(&q, "langid", CardPageLanguage());
    try {
        q.Open();
        // If either column is missing from the result, its field is null and the loop does not
        // run.
        const TField *k = q.FindField(QString::fromLatin1(key));
        const TField *t = q.FindField(QString::fromLatin1(text));
        for (int i = 0; k && t && i < q.RecordCount(); ++i) {
            auto *item = new QListWidgetItem(q.ValueAt(i, t).toString(), list);
            // The key stored here, not the visible text, is what ticking, saving and searching
            // read.
            item->setData(Qt::UserRole, q.ValueAt(i, k).toInt());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An item shows its check box only once it has been given a check state.
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const Exception &) {
        // Without its list the criterion filters nothing.
    }
    return list;
}

// Adds a tick and leaves the others alone, so it can be called for several keys. A key that is not
// in the list is ignored.
void smCheckKey(QListWidget *list, int key)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == key)
            list->item(i)->setCheckState(Qt::Checked);
}

} // namespace

// The order matters: controls first, then the layout, the signals, the caller's presets and at
// last the user's default set, which may replace those presets.
Tsms_allshow_frm::Tsms_allshow_frm(const TSentMessagesOptions &options, QWidget *owner)
    : TZForm(owner), m_options(options)
{
    SetName(QStringLiteral("sms_allshow_frm"));
    setWindowTitle(GetLangText(1104551, QStringLiteral("Elküldött ZIZ / E-mail üzenetek")));
    EnsureZizDM();
    // Stays set until the presets are in place; otherwise ticking a message type would run its
    // handler and reset the event in the middle of the setup.
    m_loading = true;
    m_result = std::make_unique<TZRpcClientDBQuery>();
    m_result->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    // The grid reads through this source, so every search reuses the one m_result instead of
    // making a new dataset.
    m_source->SetDataSet(m_result.get());

    comboe_cus = new TZComboEdit(this);
    comboe_cus->setObjectName(QStringLiteral("comboe_cus"));
    m_cus = new QPlainTextEdit(this);
    m_cus->setObjectName(QStringLiteral("m_cus"));
    m_cus->setReadOnly(true);
    m_cus->setMaximumHeight(48);
    dblcbox_user = new QComboBox(this);
    dblcbox_user->setObjectName(QStringLiteral("dblcbox_user"));
    // The empty first entry has key 0 and means every sender. Index 0 is also where an unknown
    // sender ends up.
    dblcbox_user->addItem(QString(), 0);
    {
        TZRpcClientDBQuery q;
        q.SetSession(CardPageSession());
        // Lists enabled users that have a login name and a cus_link row that is not deleted,
        // sorted by the third column, the display name.
        q.SetSql({QStringLiteral("select u.user_id, u.username user_login_name, get_user_name(u.user_id) user_name "
                                 "from users u where exists (select 1 from cus_link l where l.usr_id = u.user_id and "
                                 "l.deleted is null) and u.enabled = 'Y' and u.username is not null order by 3")});
        try {
            q.Open();
            for (int i = 0; i < q.RecordCount(); ++i)
                dblcbox_user->addItem(q.ValueAt(i, q.FindField(QStringLiteral("user_name"))).toString() +
                                          QStringLiteral(" (") +
                                          q.ValueAt(i, q.FindField(QStringLiteral("user_login_name"))).toString() +
                                          u')',
                                      q.ValueAt(i, q.FindField(QStringLiteral("user_id"))).toInt());
        } catch (const Exception &) {
            // No sender list: every sender.
        }
    }
    dbccbox_message_type = smCheckList(this, "dbccbox_message_type",
                                       QStringLiteral("select ziz_type_id id, get_ziz_type_name(ziz_type_id, :langid) "
                                                      "name from ziz_type where deleted is null order by 1"),
                                       "id", "name");
    dbccbox_status = smCheckList(this, "dbccbox_status",
                                 QStringLiteral("select code, get_ziz_status(code, :langid) status from ziz_status "
                                                "where deleted is null order by 1"),
                                 "code", "status");
    e_ziz_text = new QLineEdit(this);
    e_ziz_text->setObjectName(QStringLiteral("e_ziz_text"));
    e_phone_number = new QLineEdit(this);
    e_phone_number->setObjectName(QStringLiteral("e_phone_number"));
    datee_creadate_from = new TZDateEdit(this);
    datee_creadate_from->setObjectName(QStringLiteral("datee_creadate_from"));
    datee_creadate_to = new TZDateEdit(this);
    datee_creadate_to->setObjectName(QStringLiteral("datee_creadate_to"));
    rb_date_choi = new TZButton(QStringLiteral("..."), this);
    rb_date_choi->setObjectName(QStringLiteral("rb_date_choi"));
    rb_date_choi->setFixedWidth(28);
    comboe_event = new TZComboEdit(this);
    comboe_event->setObjectName(QStringLiteral("comboe_event"));
    comboe_event->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    ZLabel_event = new QLabel(GetLangText(1104572, QStringLiteral("Event")), this);
    ZLabel_event->setObjectName(QStringLiteral("ZLabel_event"));
    chk_box_test_event = new QCheckBox(GetLangText(1104688, QStringLiteral("Test messages")), this);
    chk_box_test_event->setObjectName(QStringLiteral("chk_box_test_event"));
    chk_box_real_event = new QCheckBox(GetLangText(1104689, QStringLiteral("Real messages")), this);
    chk_box_real_event->setObjectName(QStringLiteral("chk_box_real_event"));
    // With both boxes ticked, the search puts no condition on whether a message has an event.
    chk_box_test_event->setChecked(true);
    chk_box_real_event->setChecked(true);

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->SetMultiSelect(true);
    // The field names must match the column aliases in SearchSql. The caption of "event" is
    // replaced later by the label of the message type.
    const struct
    {
        const char *field;
        int id;
        const char *caption;
        bool shown;
    } columns[] = {{"recipient", 1104520, "Recipient", true},      {"ziz_type", 1104521, "Message type", true},
                   {"status", 1104535, "Message status", true},    {"text", 1104538, "Message text", true},
                   {"notestr1", 1104544, "Note character 1", false}, {"createdate", 1104540, "Create date", true},
                   {"phonenumber", 1104539, "Phone number", true}, {"sender", 1104519, "Sender", true},
                   {"processeddate", 1104541, "Process date;", false}, {"sentdate", 1104542, "Sent date", false},
                   {"faileddate", 1104543, "Falied date", false},  {"notestr2", 1104545, "Note character 2", false},
                   {"noteint1", 1104546, "Note number 1", false},  {"noteint2", 1104547, "Note number 2", false},
                   {"senderemail", 1104522, "Sender E-mail", false}, {"event", 1104572, "Event", true}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(GetLangText(c.id, QString::fromUtf8(c.caption)));
        column->SetVisible(c.shown);
    }
    tv->SetDataSource(m_source.get());

    const auto button = [this](const char *name, int id, const char *caption) {
        return CardPageButton(this, name, id, caption);
    };
    btn_search = button("btn_search", 1104536, "Search");
    btn_crit_save = button("btn_crit_save", 1104548, "Save criteria");
    btn_crits = button("btn_crits", 1104549, "Criterias");
    btn_crit_del = button("btn_crit_del", 1104550, "Delete criterias");
    btn_show = button("btn_show", 1104554, "Details");
    btnResend = button("btnResend", 4300318, "Resend");
    btnDelete = button("btnDelete", -30018, "Detele");
    btnPrint = button("btnPrint", 1104552, "Printing");
    btnExport = button("btnExport", 1104553, "XLS file");
    btn_ok = button("btn_ok", 1104512, "Exit");
    btn_search->setDefault(true);
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module or the interface both buttons stay hidden; their click handlers use
    // the data module without testing it.
    const bool ziz = dm && dm->CheckInterface(QStringLiteral("ziz"));
    btnResend->setVisible(ziz);
    btnDelete->setVisible(ziz);

    auto *grid = new QGridLayout;
    int row = 0;
    // A single control spans columns 1 and 2, a pair takes one column each. The row counter moves
    // on here, while the rows laid out by hand below advance it themselves.
    const auto add = [&](int id, const char *caption, QWidget *w, QWidget *second = nullptr) {
        auto *label = new QLabel(GetLangText(id, QString::fromUtf8(caption)), this);
        label->setBuddy(w);
        grid->addWidget(label, row, 0);
        if (second) {
            grid->addWidget(w, row, 1);
            grid->addWidget(second, row, 2);
        } else {
            grid->addWidget(w, row, 1, 1, 2);
        }
        ++row;
    };
    add(1104520, "Recipient person", comboe_cus, m_cus);
    add(1104519, "Sender", dblcbox_user);
    add(1104521, "Message type", dbccbox_message_type);
    add(1104535, "Message status", dbccbox_status);
    add(1104538, "Message text", e_ziz_text);
    add(1104539, "Phone number", e_phone_number);
    {
        auto *dates = new QHBoxLayout;
        dates->addWidget(datee_creadate_from);
        dates->addWidget(datee_creadate_to);
        dates->addWidget(rb_date_choi);
        dates->addStretch(1);
        m_dateLabel = new QLabel(GetLangText(1104540, QStringLiteral("Create date")), this);
        m_dateLabel->setBuddy(datee_creadate_from);
        grid->addWidget(m_dateLabel, row, 0);
        grid->addLayout(dates, row++, 1, 1, 2);
    }
    grid->addWidget(ZLabel_event, row, 0);
    grid->addWidget(comboe_event, row++, 1, 1, 2);
    grid->addWidget(chk_box_test_event, row, 1);
    grid->addWidget(chk_box_real_event, row++, 2);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btn_search, btn_crit_save, btn_crits, btn_crit_del, btn_show, btnResend, btnDelete, btnPrint, btnExport})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(1000, 700);

    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(btn_crit_del, &QPushButton::clicked, this, [this] { btn_crit_delClick(); });
    connect(btn_crit_save, &QPushButton::clicked, this, [this] { btn_crit_saveClick(); });
    connect(btn_crits, &QPushButton::clicked, this, [this] { btn_critsClick(); });
    connect(btn_show, &QPushButton::clicked, this, [this] { btn_showClick(); });
    connect(btnResend, &QPushButton::clicked, this, [this] { btnResendClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    // Printing and export make the same call and differ in its fifth argument: true here, false
    // for the export. Both need an open result with rows.
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        if (m_result->Active() && m_result->RecordCount() > 0)
            ShowGridExportPrint(this, tv, QString(), GetLangText(1104551, QStringLiteral("ZIZ")), true, true);
    });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        if (m_result->Active() && m_result->RecordCount() > 0)
            ShowGridExportPrint(this, tv, QString(), GetLangText(1104551, QStringLiteral("ZIZ")), false, true);
    });
    connect(btn_ok, &QPushButton::clicked, this, [this] { reject(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { btn_showClick(); });
    connect(comboe_cus, &TZComboEdit::OnButtonClick, this, [this] { chooseRecipient(); });
    // textEdited reports typing, not setText, so filling in a recipient from code does not drop
    // the chosen one.
    connect(comboe_cus, &QLineEdit::textEdited, this, [this] { recipientEdited(); });
    connect(dblcbox_user, &QComboBox::currentIndexChanged, this,
            [this] { m_sender = dblcbox_user->currentData().toInt(); });
    // Runs for each tick, but reacts when the single chosen type changes: ticking 5 gives 5, then
    // ticking 12 as well gives 0. The event key is forgotten before set_event_canger because
    // forgetting may clear the editor and would wipe the hint put there.
    connect(dbccbox_message_type, &QListWidget::itemChanged, this, [this] {
        if (m_loading)
            return;
        const int type = get_choosed_ziz_type_id();
        if (type != m_messageType) {
            forgetEventKey();
            m_messageType = type;
            set_event_canger(type, m_eventKind);
            m_eventId = 0;
        }
    });
    connect(comboe_event, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        // A typed event is no chosen one.
        m_eventId = 0;
        m_eventText.clear();
        m_eventKey.clear();
    });
    connect(comboe_event, &TZComboEdit::OnButtonClick, this, [this] { comboe_eventButtonClick(); });
    connect(rb_date_choi, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(m_dateLabel->text(), datee_creadate_from, datee_creadate_to, m_datePreset);
    });
    // Leaving the recipient or the event with a text but nothing chosen opens its chooser;
    // the Delete key on the message types clears them.
    for (QWidget *w : {static_cast<QWidget *>(comboe_cus), static_cast<QWidget *>(comboe_event),
                       static_cast<QWidget *>(dbccbox_message_type)})
        w->installEventFilter(this);
    // clicked comes from the user, not from setChecked, so the presets below can untick a box
    // without the other one reacting.
    for (QCheckBox *box : {chk_box_test_event, chk_box_real_event})
        connect(box, &QCheckBox::clicked, this, [this, box] { eventBoxClicked(box); });

    // The presets of the caller.
    m_sender = options.senderId;
    // A sender missing from the list leaves the box on its empty entry, while m_sender keeps the
    // id and the search still filters by it.
    if (options.senderId > 0)
        dblcbox_user->setCurrentIndex(qMax(0, dblcbox_user->findData(options.senderId)));
    m_messageType = options.messageType;
    if (options.messageType > 0)
        smCheckKey(dbccbox_message_type, options.messageType);
    // Here 0 is a key that can be ticked and a negative value means none, unlike the message type,
    // where 0 means none.
    if (options.status >= 0)
        smCheckKey(dbccbox_status, options.status);
    m_eventKind = options.eventKind;
    // Two ticked types are no single type, so get_choosed_ziz_type_id gives 0 and later code has
    // to test kind 10 itself.
    if (options.eventKind == 10) {
        smCheckKey(dbccbox_message_type, 20);
        smCheckKey(dbccbox_message_type, 19);
    }
    e_ziz_text->setText(options.text);
    e_phone_number->setText(options.phone);
    // A first text for the editor; set_event_canger below removes it again when the type has
    // events.
    comboe_event->setText(GetLangText(1104571, QStringLiteral("Choose message type!")));
    // Mode 0 takes today, the other modes the given date. With an invalid date both ends stay
    // open.
    const QDate date = options.dateMode == 0 ? qiro::ClockToday() : options.date;
    if (date.isValid()) {
        datee_creadate_from->SetDate(qiro::ToDateTime(date));
        datee_creadate_to->SetDate(qiro::ToDateTime(date));
    }
    if (options.recipientId > 0) {
        m_recipient = options.recipientId;
        comboe_cus->SetCustomValue(options.recipientId);
        DisplayCustomer(options.recipientId, 0, comboe_cus, m_cus);
    }
    // Has to run before the event is filled in, since it clears m_eventText and may replace the
    // editor's text.
    set_event_canger(m_messageType, m_eventKind);
    if (options.eventId > 0) {
        m_eventId = options.eventId;
        // Opened for one event: its messages without the test ones.
        chk_box_test_event->setChecked(false);
        // The id is a buyer order's for its message types and a payment reminder's for
        // the reminders; otherwise it is an event's, shown by its key.
        const QString id = QString::number(options.eventId);
        if (m_messageType == 5 || m_messageType == 12)
            comboe_event->setText(GetBuyerOrderNumber(options.eventId));
        else if (m_messageType == 6 || m_messageType == 13)
            comboe_event->setText(GetZizEventText(id, m_messageType, QString(), 0));
        else if (m_messageType == 19 || m_messageType == 20 || options.eventKind == 10)
            comboe_event->setText(GetZizEventText(id, m_messageType, QString(), 10));
        else
            comboe_event->setText(GetZizEventText(GetZizEventKey(options.eventId), m_messageType, QString(), 0));
    } else if (!options.eventKey.isEmpty()) {
        // An id wins over a key and a key over a text. Like the id, the key stands for one event,
        // so the test messages are switched off.
        m_eventKey = options.eventKey;
        chk_box_test_event->setChecked(false);
        comboe_event->setText(options.eventKey);
    } else if (!options.eventText.isEmpty()) {
        // Both boxes stay ticked here, which is the state in which SearchSql uses m_eventText as
        // the beginning of the event.
        m_eventText = options.eventText;
        comboe_event->setText(options.eventText);
    }
    // The main menu opens with the user's default set of this window.
    if (options.loadDefault) {
        // Loaded after the presets, so a stored set replaces them, today's date included. If there
        // is no default set or it cannot be opened, the presets stay.
        const QString setId = DefaultSavedCriteriaSetId(SavedCriteriaFormId);
        Tsscload_frm form(this);
        form.Set_formid(SavedCriteriaFormId);
        if (!setId.isEmpty() && form.open_ssc(setId))
            Load_Search_Crit(&form);
    }
    m_loading = false;
    FinishCreate();
}

void Tsms_allshow_frm::btn_crit_saveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(SavedCriteriaFormId, QString());
    // The criteria are handed over before the dialog runs, so it starts with the state of the
    // window at the click.
    SaveSearchCrit(&form);
    form.exec();
}

void Tsms_allshow_frm::btn_critsClick()
{
    Tsscload_frm form(this);
    form.Set_formid(SavedCriteriaFormId);
    // Cancelling leaves the current criteria and the rows found as they are.
    if (form.exec() == QDialog::Accepted)
        Load_Search_Crit(&form);
}

// The numbers identify the stored fields and must match those in Load_Search_Crit; changing one
// cuts off the sets already saved. A ticked list is stored as several values under one number. The
// test and real boxes are not part of a set.
void Tsms_allshow_frm::SaveSearchCrit(Tssc_saveform *form) const
{
    form->add_str(21, comboe_cus->text());
    form->add_int(20, m_recipient);
    form->add_str(30, m_cus->toPlainText());
    form->add_int(40, m_sender);
    form->add_str(50, e_phone_number->text());
    // Dates as dates, not as presets.
    if (const QDate d = CardPageDate(datee_creadate_from); d.isValid())
        form->add_date(60, -1, QString(), QDateTime(d, QTime(0, 0)));
    if (const QDate d = CardPageDate(datee_creadate_to); d.isValid())
        form->add_date(70, -1, QString(), QDateTime(d, QTime(0, 0)));
    for (int key : checkedKeys(dbccbox_message_type))
        form->add_int(80, key);
    for (int key : checkedKeys(dbccbox_status))
        form->add_int(90, key);
    form->add_str(100, e_ziz_text->text());
    form->add_str(110, m_eventText);
    form->add_str(120, comboe_event->text());
    form->add_int(130, m_eventId);
}

void Tsms_allshow_frm::Load_Search_Crit(Tsscload_frm *form)
{
    // The former value is put back at the end instead of false, because the constructor also calls
    // this while its own setup is still running.
    const bool wasLoading = std::exchange(m_loading, true);
    // The rows of the former criteria go at once; the new ones are not searched for until the user
    // asks.
    m_result->Close();
    comboe_cus->setText(form->get_str(21));
    // A set without a recipient gives -1, which matches no partner.
    m_recipient = form->get_int(20, -1);
    comboe_cus->SetCustomValue(m_recipient);
    m_cus->setPlainText(form->get_str(30));
    m_sender = qMax(0, form->get_int(40, 0));
    dblcbox_user->setCurrentIndex(qMax(0, dblcbox_user->findData(m_sender)));
    e_phone_number->setText(form->get_str(50));
    // A date missing from the set clears its editor, so no end of the former interval stays
    // behind.
    for (auto [field, edit] : {std::pair{60, datee_creadate_from}, std::pair{70, datee_creadate_to}}) {
        const QDateTime d = form->Get_date(field);
        edit->SetDate(d.isValid() ? qiro::ToDateTime(d.date()) : NoDate);
    }
    for (auto [field, list] : {std::pair{80, dbccbox_message_type}, std::pair{90, dbccbox_status}}) {
        const QList<int> keys = form->get_ints(field);
        // Rows are unticked as well as ticked, so nothing of the former choice remains.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(keys.contains(list->item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                                  : Qt::Unchecked);
    }
    // The handler of the list is silent here, so the type is worked out again. This comes before
    // the event's text is loaded, because set_event_canger clears m_eventText and may change the
    // editor.
    m_messageType = get_choosed_ziz_type_id();
    set_event_canger(m_messageType, m_eventKind);
    e_ziz_text->setText(form->get_str(100));
    m_eventText = form->get_str(110);
    comboe_event->setText(form->get_str(120));
    // Without a stored event the id is -1, which the tests for a chosen event (above 0) treat like
    // 0.
    m_eventId = form->get_int(130, -1);
    m_loading = wasLoading;
}

// Defined here, where the included headers complete the types held by the unique_ptr members.
Tsms_allshow_frm::~Tsms_allshow_frm() = default;

// Watches three controls: loss of focus on the two editors and the Delete key on the message
// types. Focus events go on to the base class so the editors still handle them; the handled key
// press stops here.
bool Tsms_allshow_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_loading && LeftWithinWindow(event)) {
        QWidget *next = QApplication::focusWidget();
        // Going straight to the search button does not open the recipient's chooser. The event's
        // chooser makes no such exception. An id of -1 from a saved set counts as nothing chosen.
        if (watched == comboe_cus && next != btn_search && m_recipient <= 0 && !comboe_cus->text().trimmed().isEmpty())
            chooseRecipient();
        else if (watched == comboe_event && comboe_event->isEnabled() && m_eventId <= 0 &&
                 !comboe_event->text().trimmed().isEmpty())
            comboe_eventButtonClick();
    }
    if (watched == dbccbox_message_type && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Silences the list while its rows are unticked, so the event is reset once below and not
        // in steps as the number of ticks falls.
        const bool wasLoading = std::exchange(m_loading, true);
        for (int i = 0; i < dbccbox_message_type->count(); ++i)
            dbccbox_message_type->item(i)->setCheckState(Qt::Unchecked);
        m_loading = wasLoading;
        forgetEventKey();
        m_messageType = 0;
        set_event_canger(0, m_eventKind);
        m_eventId = 0;
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// Picks the register by the single ticked type; without one, or for a type not listed, nothing is
// opened. A choice ends in up to three values: the shown text, m_eventText and the m_eventId that
// the search binds.
void Tsms_allshow_frm::comboe_eventButtonClick()
{
    // Each kind of event is chosen in its own area's register; the chooser writes the
    // chosen id or key and its text through the pointers it is given.
    const int type = get_choosed_ziz_type_id();
    const QString typed = comboe_event->text();
    // While the chooser is open, losing focus must not open a second one through the event filter.
    const bool wasLoading = std::exchange(m_loading, true);
    int id = 0;
    QString text = typed, key;
    // The openers get addresses of these locals, which are valid during the call and not after
    // this method returns.
    const QVariant idOut = QVariant::fromValue<void *>(&id), textOut = QVariant::fromValue<void *>(&text),
                   keyOut = QVariant::fromValue<void *>(&key);
    switch (type) {
    case 1:
    case 8:
        // Needs both a positive reply and an id; a cancelled choice leaves the event as it was.
        if (TModuleOpeners::Call(this, QStringLiteral("ChooseRepairOrder"),
                                 {QString(), QString(), 0, QVariantList{}, idOut, textOut}, QStringLiteral("service")) &&
            id > 0) {
            m_eventText = QString::number(id);
            comboe_event->setText(text);
            // The repair order's number is not the event's id: the event is looked up by that
            // number and the type, and the lookup may find none.
            m_eventId = FindZizEvent(m_eventText, type);
        }
        break;
    case 4:
    case 11:
        // This register answers with a key instead of a number, so the key is what is tested and
        // what the event is looked up by.
        if (TModuleOpeners::Call(this, QStringLiteral("ChooseVehicleOrderNumber"), {typed, textOut, keyOut},
                                 QStringLiteral("vehicles")) &&
            !key.isEmpty()) {
            m_eventText = key;
            comboe_event->setText(text);
            m_eventId = FindZizEvent(key, type);
        }
        break;
    case 5:
    case 12:
    case 6:
    case 13:
        // The register returns an order item, and the recipient is passed along to it.
        if (TModuleOpeners::Call(this, QStringLiteral("ChooseBuyerOrderItems"),
                                 {m_recipient, typed, QStringLiteral("1,2,3,4"), idOut, textOut},
                                 QStringLiteral("stock")) &&
            id > 0) {
            try {
                // The id of the whole order is kept for all four types. With item 71 of order 30
                // and type 5, the editor shows the text of item 71, while the search binds 30 and
                // finds the messages of every item of that order.
                m_eventId = GetBuyerOrderHeadId(id);
            } catch (const Exception &e) {
                m_eventId = 0;
                AppMessageDlg(e.Message(), mtError, mbOK);
            }
            // Messages of items are kept under the item, those of the whole order under the order.
            const bool item = type == 5 || type == 12;
            comboe_event->setText(
                GetZizEventText(QString::number(item ? id : m_eventId), type, QStringLiteral(" ? ? ? "), 0));
        }
        break;
    default:
        break;
    }
    m_loading = wasLoading;
    btn_search->setFocus();
    // Also reached after a cancelled choice: a text that stands for no event id brings the notice
    // and returns the focus. An empty editor sets no event criterion and passes silently.
    if (!comboe_event->text().trimmed().isEmpty() && m_eventId <= 0) {
        AppMessageDlg(GetLangText(1104690, QStringLiteral("A választott eseményhez nem tartozik üzenet!")), mtInformation, mbOK);
        comboe_event->setFocus();
    }
}

// Does nothing without a key, so text that came from elsewhere survives. m_eventText and m_eventId
// are left to the caller.
void Tsms_allshow_frm::forgetEventKey()
{
    // Another message type chosen: the slot's key no longer names the event searched for.
    if (m_eventKey.isEmpty())
        return;
    m_eventKey.clear();
    comboe_event->clear();
}

// Fits the event label, the grid caption and the editor to the type. It clears m_eventText every
// time, so callers set that afterwards, but leaves m_eventId and m_messageType alone.
void Tsms_allshow_frm::set_event_canger(int messageType, int eventKind)
{
    m_eventText.clear();
    comboe_event->setEnabled(true);
    // The hint of a type without events is no event to search for or to choose from.
    if (comboe_event->text() == GetLangText(1104571, QStringLiteral("Choose message type!")))
        comboe_event->clear();
    const int id = smEventLabelId(messageType, eventKind);
    // Without a label of its own the type gets the general one, 1104572.
    ZLabel_event->setText(GetLangText(id ? id : 1104572, smEventLabelDefault(id ? id : 1104572)));
    if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QStringLiteral("event")))
        c->SetCaption(ZLabel_event->text());
    // The hint is ordinary text in the editor, so the search has to test that the editor is
    // enabled before it takes the text for an event.
    if (id == 0) {
        comboe_event->setEnabled(false);
        comboe_event->setText(GetLangText(1104571, QStringLiteral("Choose message type!")));
    }
}

QList<int> Tsms_allshow_frm::checkedKeys(const QListWidget *list) const
{
    QList<int> keys;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            keys << list->item(i)->data(Qt::UserRole).toInt();
    return keys;
}

// Gives the type when exactly one is ticked, else 0: {5} gives 5, while {5, 12} and an empty
// choice give 0.
int Tsms_allshow_frm::get_choosed_ziz_type_id() const
{
    const QList<int> keys = checkedKeys(dbccbox_message_type);
    return keys.size() == 1 ? keys.first() : 0;
}

// Called after the click has changed the box. If that left both unticked, the other box is ticked,
// so the clicked one keeps the state the user gave it.
void Tsms_allshow_frm::eventBoxClicked(QCheckBox *box)
{
    // One of the two stays checked.
    if (!chk_box_test_event->isChecked() && !chk_box_real_event->isChecked())
        (box == chk_box_test_event ? chk_box_real_event : chk_box_test_event)->setChecked(true);
}

void Tsms_allshow_frm::chooseRecipient()
{
    TCustomerChooseOptions options;
    options.CallerEdit = comboe_cus;
    options.InfoMemo = m_cus;
    options.Owner = this;
    int id = m_recipient;
    // The id goes in as the current choice and comes back as the new one; m_recipient takes it
    // over on success alone.
    if (ChooseCustomer(id, options))
        m_recipient = id;
    btn_search->setFocus();
}

void Tsms_allshow_frm::recipientEdited()
{
    // Criteria filled in by code must not drop the recipient they have just set.
    if (m_loading)
        return;
    ClearCustomerSelection(m_recipient, comboe_cus, m_cus, nullptr);
}

// Builds the statement and, although const, refills m_params as a side effect. The two belong
// together: each optional condition is added along with its parameter, so the caller binds
// m_params after this call and before the next one.
QStringList Tsms_allshow_frm::SearchSql() const
{
    // Values left from the last search would name parameters the new statement may not contain.
    m_params.clear();
    // The link and event tables are outer joined, so a message without an event stays in the
    // result with e.event null, which is what the test condition looks for. A message linked to
    // several events can give several rows; distinct merges those that are equal.
    QStringList sql{
        QStringLiteral("select distinct z.id, get_user_name(z.sender_id) sender, get_cus_name_by_id(z.recipient_id) "
                       "recipient,"),
        QStringLiteral("       get_ziz_type_name(z.ziz_type_id, :langid) ziz_type, get_ziz_status(z.ziz_status, "
                       ":langid) status,"),
        QStringLiteral("       get_ziz_event_text(e.event, e.ziz_type_id) event, z.ziz_text text, z.ziz_recipient "
                       "phonenumber,"),
        QStringLiteral("       z.note_int1 noteint1, z.note_int2 noteint2, trim(z.note_str1) notestr1, "
                       "trim(z.note_str2) notestr2,"),
        QStringLiteral("       z.date_new createdate, z.date_processed processeddate, z.date_sent sentdate, "
                       "z.date_failed faileddate, z.sender_email senderemail"),
        QStringLiteral("  from ziz z, ziz_event_lnk l, ziz_event e"),
        QStringLiteral(" where l.ziz_id(+) = z.id and e.id(+) = l.event_id")};
    m_params.append({QStringLiteral("langid"), CardPageLanguage()});
    if (m_sender > 0) {
        sql << QStringLiteral("   and z.sender_id = :psender");
        m_params.append({QStringLiteral("psender"), m_sender});
    }
    // Tests for non-zero rather than positive: the -1 of a saved set without a recipient has to
    // reach the statement, while 0 means every recipient.
    if (m_recipient != 0) {
        sql << QStringLiteral("   and z.recipient_id = :precipient");
        m_params.append({QStringLiteral("precipient"), m_recipient});
    }
    const QList<int> types = checkedKeys(dbccbox_message_type);
    // One placeholder per ticked type, so 5 and 12 give "in (:ptype0, :ptype1)". With nothing
    // ticked the condition is left out, as an empty list is not valid SQL.
    if (!types.isEmpty()) {
        QStringList names;
        for (int i = 0; i < types.size(); ++i) {
            names << QStringLiteral(":ptype%1").arg(i);
            m_params.append({QStringLiteral("ptype%1").arg(i), types.at(i)});
        }
        sql << QStringLiteral("   and z.ziz_type_id in (%1)").arg(names.join(QStringLiteral(", ")));
    }
    // The event: a chosen one (or one message type with text in the editor), else the
    // real and test boxes.
    const int single = get_choosed_ziz_type_id();
    const bool test = chk_box_test_event->isChecked();
    // With the test box ticked, messages without an event are found in addition to those of the
    // chosen one.
    const QString testPart = test ? QStringLiteral(" or e.event is null") : QString();
    // A key given by the caller comes first and must match exactly; the two boxes have no effect
    // on it.
    if (!m_eventKey.isEmpty()) {
        sql << QStringLiteral("   and e.event = :peventkey");
        m_params.append({QStringLiteral("peventkey"), m_eventKey});
    } else if (m_eventId > 0 || (single > 0 && !comboe_event->text().trimmed().isEmpty() && comboe_event->isEnabled())) {
        // The type decides what m_eventId is compared with: the order owning the items, the
        // event's own text, or the id of the event row. For the remaining types, text without an
        // id asks for messages that have some event.
        QString condition;
        if (single == 5 || single == 12)
            // The items' messages are kept under the items of the order.
            condition = QStringLiteral("e.id in (select x.id from ziz_event x where x.event in (select "
                                       "to_char(i.buyer_order_id) from buyer_order i where i.buyer_order_head_id = "
                                       ":pevent))");
        else if (single == 6 || single == 13)
            condition = QStringLiteral("e.event = to_char(:pevent)");
        else if (single == 19 || single == 20 || m_eventKind == 10)
            condition = QStringLiteral("e.event = to_char(:pevent)");
        else if (m_eventId > 0)
            condition = QStringLiteral("e.id = :pevent");
        else
            condition = QStringLiteral("e.event is not null");
        // The brackets keep the "or" inside this condition; without them it would let messages
        // past the other criteria.
        sql << QStringLiteral("   and (%1%2)").arg(condition, testPart);
        // The last form above has no :pevent, and the parameters must match the statement.
        if (condition.contains(QLatin1String(":pevent")))
            m_params.append({QStringLiteral("pevent"), m_eventId});
    } else if (chk_box_real_event->isChecked()) {
        // Real alone asks for an event. Both boxes set no condition, unless a text is known, which
        // is then matched as the beginning: "12" finds "12" and "123".
        if (!test) {
            sql << QStringLiteral("   and e.event is not null");
        } else if (!m_eventText.isEmpty()) {
            sql << QStringLiteral("   and e.event like :peventtext || '%'");
            m_params.append({QStringLiteral("peventtext"), m_eventText});
        }
    } else {
        // Reached with the test box alone: messages without an event.
        sql << QStringLiteral("   and e.event is null");
    }
    const QList<int> statuses = checkedKeys(dbccbox_status);
    if (!statuses.isEmpty()) {
        QStringList names;
        for (int i = 0; i < statuses.size(); ++i) {
            names << QStringLiteral(":pstatus%1").arg(i);
            m_params.append({QStringLiteral("pstatus%1").arg(i), statuses.at(i)});
        }
        sql << QStringLiteral("   and z.ziz_status in (%1)").arg(names.join(QStringLiteral(", ")));
    }
    if (!e_ziz_text->text().trimmed().isEmpty()) {
        // instr looks for the text anywhere in the message, heeds upper and lower case and gives %
        // and _ no special meaning.
        sql << QStringLiteral("   and instr(z.ziz_text, :ptext) > 0");
        m_params.append({QStringLiteral("ptext"), e_ziz_text->text().trimmed()});
    }
    if (!e_phone_number->text().trimmed().isEmpty()) {
        // A part of the number is enough, in the notation in which it is stored.
        sql << QStringLiteral("   and instr(z.ziz_recipient, :pphone) > 0");
        m_params.append({QStringLiteral("pphone"), e_phone_number->text().trimmed()});
    }
    // The to-date takes its whole day.
    const QDate from = CardPageDate(datee_creadate_from), to = CardPageDate(datee_creadate_to);
    if (from.isValid()) {
        sql << QStringLiteral("   and z.date_new >= :pfrom");
        m_params.append({QStringLiteral("pfrom"), QDateTime(from, QTime(0, 0))});
    }
    if (to.isValid()) {
        // With 31 May as the last day the bound is 1 June 00:00, so a message of 31 May 23:59 is
        // still found.
        sql << QStringLiteral("   and z.date_new < :pto");
        m_params.append({QStringLiteral("pto"), QDateTime(to.addDays(1), QTime(0, 0))});
    }
    sql << QStringLiteral(" order by z.id desc");
    return sql;
}

// SearchSql must run before the parameters are bound, because it fills m_params. The dataset is
// closed first, since it is the same one for every search.
void Tsms_allshow_frm::btn_searchClick()
{
    m_result->Close();
    m_result->SetSql(SearchSql());
    for (const auto &p : std::as_const(m_params))
        qiro::masterdata::SetRegisterParam(*m_result, p.first, p.second);
    // A failed open skips the row focus; after a successful one the first row is focused.
    if (cpOpen(this, m_result.get()) && tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
}

// The ids of the selected rows, without blank and "0" cells. The result may be empty even though
// rows are selected, so callers test it again.
QVariantList Tsms_allshow_frm::chosenIds() const
{
    QVariantList ids;
    QStringList values;
    if (GridSelectedFieldValues(tv, QStringLiteral("id"), values))
        for (const QString &v : values)
            if (!v.trimmed().isEmpty() && v.trimmed() != QLatin1String("0"))
                ids << v.toInt();
    return ids;
}

void Tsms_allshow_frm::btn_showClick()
{
    if (!m_result->Active() || m_result->RecordCount() == 0)
        return;
    // A missing value converts to 0, and then no details are opened.
    const int id = cpRowValue(m_result.get(), tv, "id").toInt();
    if (id > 0)
        ShowZizDetails(id);
}

// Sends the selected messages to the server as one job, shows that job and then searches again.
// The gateway settings are checked first, before it is known whether a row is selected.
void Tsms_allshow_frm::btnResendClick()
{
    if (!CheckZizGatewaySettings() || !m_result->Active() || m_result->RecordCount() == 0 || tv->SelectedRows().isEmpty())
        return;
    const QVariantList ids = chosenIds();
    if (ids.isEmpty())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant list, session;
    JsonNewArrayOf(ids, list);
    // The job is given the brand, site, terminal and user of this session along with the ids.
    JsonNewObject(session);
    JsonPut(session, QStringLiteral("brand_id"), dm->CurrentBrandId());
    JsonPut(session, QStringLiteral("site_id"), dm->OwnSiteId());
    JsonPut(session, QStringLiteral("terminal_id"), dm->TerminalId());
    JsonPut(session, QStringLiteral("user_id"), dm->LoggedUserData().id);
    const QVariant reply = dm->GetAppSession()->Call(QStringLiteral("ziz.send_ziz_job"), {list, session});
    QVariant job;
    // The reply is a list whose first item is the job to show.
    JsonGetItem(reply, 0, job);
    TModuleOpeners::Call(this, QStringLiteral("ShowServerJobsView"), {job.toString()}, QStringLiteral("shell"));
    // Searches by the controls as they stand now; if they were changed since the last search, the
    // rows change accordingly.
    btn_searchClick();
    tv->setFocus();
}

void Tsms_allshow_frm::btnDeleteClick()
{
    if (!m_result->Active() || m_result->RecordCount() == 0 || tv->SelectedRows().isEmpty())
        return;
    // Taken before the search below, which closes the dataset and with it the selection.
    const QVariantList ids = chosenIds();
    if (ids.isEmpty())
        return;
    QVariant list, status;
    JsonNewArrayOf(ids, list);
    JsonNewObject(status);
    JsonPut(status, QStringLiteral("ziz_status"), 99);
    // If the call throws, the refresh is skipped and the rows stay as they were.
    Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("ziz.delete_ziz"), {list, status});
    btn_searchClick();
    tv->setFocus();
}

// Empties the criteria and the result without a new search. The test and real boxes and the event
// kind keep their state.
void Tsms_allshow_frm::btn_crit_delClick()
{
    // Set outright, without keeping the former value, because this runs from its button and not
    // during a load.
    m_loading = true;
    m_result->Close();
    comboe_cus->clear();
    comboe_cus->SetCustomValue(0);
    // 0 means every recipient, unlike the -1 that a loaded set may leave.
    m_recipient = 0;
    m_cus->clear();
    dblcbox_user->setCurrentIndex(0);
    m_sender = 0;
    e_phone_number->clear();
    datee_creadate_from->SetDate(NoDate);
    datee_creadate_to->SetDate(NoDate);
    for (QListWidget *list : {dbccbox_message_type, dbccbox_status})
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
    m_messageType = 0;
    e_ziz_text->clear();
    m_eventText.clear();
    m_eventId = 0;
    // Runs after the types are unticked and shows the hint again, unless kind 10 keeps the editor
    // in use.
    set_event_canger(0, m_eventKind);
    m_loading = false;
}

void ShowSentMessages(const TSentMessagesOptions &options)
{
    // The form lives on the stack, and exec returns when the window is closed, so the options need
    // to last no longer than this call.
    Tsms_allshow_frm form(options, nullptr);
    form.exec();
}

// Reads the arguments by position. Those missing at the end read as 0, false or empty, so a caller
// may stop after the sixth.
TSentMessagesOptions SentMessagesOptionsOf(const QVariantList &args)
{
    TSentMessagesOptions o;
    // The count alone decides: five values or fewer are ignored, so a caller with presets of its
    // own has to pass at least six.
    if (args.size() <= 5) {
        // The main menu: today's messages with the user's default set.
        o.loadDefault = true;
        o.dateMode = 0;
        return o;
    }
    o.senderId = args.value(0).toInt();
    o.recipientId = args.value(1).toInt();
    o.messageType = args.value(2).toInt();
    // 0 would tick the status with key 0; a caller without a status passes a negative number.
    o.status = args.value(3).toInt();
    o.eventId = args.value(4).toInt();
    o.text = args.value(5).toString();
    o.phone = args.value(6).toString();
    const QVariant date = args.value(7);
    // The argument is either a date or a number: a valid date gives mode 1 with that day, 0 gives
    // mode 0 (today), and another number such as -1 gives mode -1, which leaves the dates open.
    if (date.canConvert<QDate>() && date.toDate().isValid()) {
        o.dateMode = 1;
        o.date = date.toDate();
    } else {
        o.dateMode = date.toInt() == 0 ? 0 : -1;
    }
    o.loadDefault = args.value(8).toBool();
    o.eventKind = args.value(9).toInt();
    o.eventText = args.value(10).toString();
    return o;
}
