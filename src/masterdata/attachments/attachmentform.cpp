/*
 * Runs the attachment window: a search page with a result list, and a card page for one
 * attachment. A search turns the criteria into SQL conditions and opens m_list; AfterScroll then
 * keeps m_currentId and the row buttons in step. The tab widget's page change opens and leaves the
 * card, so m_new and m_modify must be set before the switch. The card's fields are copied into
 * m_card before a write. m_loading silences the change and scroll handlers while code fills fields
 * or reopens the list. Folder and rights are checked before the window opens.
 */
#include "masterdata/attachments/attachmentform.h"

#include "admin/mixedlog.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/attachments/attachmenttypes.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/recordchoosers.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

TZButton *afButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Auto-default is off so that Enter goes to the button the form has made the default (search,
    // save or Ok) and not to whichever button last had the focus.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *afEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The object name is more than a label here: chooseKey compares it with the field names in
// afKeyLookups, so renaming k_ugk or k_hgk means changing that table too.
TZComboEdit *afComboEdit(QWidget *parent, const char *name)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    return e;
}

// A caption's "&" marks the mnemonic of the field it names (buddy).
QLabel *afLabel(QWidget *parent, int textId, const char *caption, QWidget *buddy = nullptr)
{
    auto *label = new QLabel(GetLangText(textId, QString::fromUtf8(caption)), parent);
    label->setBuddy(buddy);
    return label;
}

// The numeric key behind a key field. QVariant::toInt gives 0 for an empty or non-numeric value,
// and the form reads 0 as "no record chosen".
int afKey(const TZComboEdit *edit)
{
    return edit->CustomValue().toInt();
}

// The two deal fields (k_ugk, k_hgk) keep their key as text, so for them an empty string, not 0,
// means that no deal is chosen.
QString afTextKey(const TZComboEdit *edit)
{
    return edit->CustomValue().toString();
}

// Sets the shown text and the key as a pair. Since the field's signals are blocked meanwhile, no
// listener sees the new text beside the old key, and callers that need a reaction, such as
// chooseCustomer, call CriteriaChanged themselves.
void afSetKey(TZComboEdit *edit, const QString &text, const QVariant &key)
{
    const QSignalBlocker block(edit);
    edit->setText(text);
    edit->SetCustomValue(key);
}

// The way a key field finds its owner from the typed number: the table's key and the
// number as the lists show it.
struct TAttachmentKeyLookup
{
    // The object name of the key field this lookup serves.
    const char *field;
    // Takes the order number as :t and yields the key as k and the number as t; chooseKey reads
    // them back under the upper-case names K and T.
    const char *sql;
};

// The deal of an order number: the key the card keeps.
const TAttachmentKeyLookup afKeyLookups[] = {
    {"k_ugk", "select basic_data_id k, own_order_number t from vehicle_order where new_used_flag = 'new' "
              "and upper(own_order_number) = upper(:t)"},
    {"k_hgk", "select basic_data_id k, own_order_number t from vehicle_order where new_used_flag = 'used' "
              "and upper(own_order_number) = upper(:t)"},
};

} // namespace

// Creates the list's columns in the order of the table below. The field names have to match those
// of the list query, and the caption beside each text id is the default text handed to
// GetLangText.
void AddAttachmentListColumns(TZcxGridDBTableView *view)
{
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
    } columns[] = {{"ATTACHMENT_NAME", 2204390, "Fájlnév"},
                   {"ATTACHMENT_TYPE_DESC", 2204391, "Típus"},
                   {"CUS_NAME", 2204392, "Partner"},
                   {"ATTACHMENT_MEMO", 2204393, "Megjegyzés"},
                   {"ATTACHMENT_DIR", 2204394, "Mappa"},
                   {"WKF_NUMBER", 2204395, "Munkalap"},
                   {"INV_FILING_PREFIX", 2204396, "Számla"},
                   {"UGK_OWN_ORDER_NUMBER", 2204397, "UGK rend. szám"},
                   {"HGK_OWN_ORDER_NUMBER", 2204398, "HGK rend. szám"},
                   {"LIC_PLATE_NUM", 2204399, "Rendszám"},
                   {"VIN_NUMBER", 2204400, "Alvázszám"},
                   {"ART_NUMBER", 1000389, "Cikkszám"},
                   {"DKT_FILING_PREFIX", 2204401, "Iktatás szám"},
                   {"NEG_FILING_PREFIX", 4000172, "Tárgyalási n.szám"},
                   {"STOCK_VOUCHER", 1000567, "Raktárjegy"},
                   {"CONTRACT_NUMBER", 2001001, "Jármű kölcsönző"},
                   {"MODIFY_DATE", 2204402, "Módosítás dát."},
                   {"MODIFY_USER_NAME", 2204403, "Módosító üi."},
                   {"DELETED", 2204404, "Törölt"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = view->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(GetLangText(c.textId, QString::fromUtf8(c.caption)));
    }
    // Typing in the list searches by file name at first. The column is looked up by its field, so
    // this has to follow the loop that creates it.
    view->IncSearchItem = view->ColumnByFieldName(QStringLiteral("ATTACHMENT_NAME"));
}

// Tells whether the filter names a concrete owner record. The partner is left out on purpose of
// the test: a filter with just CusId 5 gives false, and setCriteriaFromFilter then searches by
// partner and type instead of by the record's number.
bool TAttachmentFilterRec::HasRecordKey() const
{
    return !UgkId.isEmpty() || !HgkId.isEmpty() || CarId != 0 || WkfId != 0 || InvId != 0 || DocketingId != 0 ||
           VhcNegotiationId != 0 || ArtId != 0 || VoucherId != 0 || FaContractId != 0;
}

// Turns the filled criteria into "and ..." lines for the list query and appends their values to
// params in the same pass. With empty params, typeId 3 and memo "abc" the result is
// att.attachment_type_id = :pc0 and upper(att.ATTACHMENT_MEMO) like :pc1 || '%', with pc0 = 3 and
// pc1 = "ABC".
QStringList AttachmentCriteriaConditions(const TAttachmentCriteria &c, TAttachmentParams &params)
{
    QStringList out;
    const auto bind = [&params](const QString &value) {
        // The name is the list's size before the append, so it stays unique as long as params is
        // only appended to: an empty list gives pc0, the next value pc1.
        const QString name = QStringLiteral("pc%1").arg(params.size());
        params.append({name, value});
        return name;
    };
    // Adds a case-blind text condition: the value is upper-cased here and the column in SQL. A
    // blank value adds nothing. With byPart the text may stand anywhere in the column, otherwise
    // the column has to begin with it.
    const auto text = [&](const QString &column, const QString &value) {
        const QString v = value.trimmed();
        if (v.isEmpty())
            return;
        const QString name = bind(v.toUpper());
        out << (c.byPart ? QStringLiteral("   and upper(%1) like '%' || :%2 || '%'").arg(column, name)
                         : QStringLiteral("   and upper(%1) like :%2 || '%'").arg(column, name));
    };
    if (!c.deletedToo)
        out << QStringLiteral("   and att.deleted is null");
    // Type and partner are bound as numbers, which the text-only bind helper cannot do; 0 means
    // that the criterion is not set.
    if (c.typeId > 0) {
        const QString name = QStringLiteral("pc%1").arg(params.size());
        params.append({name, c.typeId});
        out << QStringLiteral("   and att.attachment_type_id = :%1").arg(name);
    }
    text(QStringLiteral("att.ATTACHMENT_MEMO"), c.memo);
    text(QStringLiteral("att.ATTACHMENT_DIR"), c.dir);
    text(QStringLiteral("att.ATTACHMENT_NAME"), c.fileName);
    text(QStringLiteral("att.ATTACHMENT_GUID"), c.guid);
    text(QStringLiteral("ugk.OWN_ORDER_NUMBER"), c.ugkNumber);
    text(QStringLiteral("hgk.OWN_ORDER_NUMBER"), c.hgkNumber);
    text(QStringLiteral("car.lic_plate_num"), c.licPlate);
    text(QStringLiteral("car.vin_number"), c.vin);
    // The lower bound is midnight at the start of the day, so changes made at any time on that day
    // are included.
    if (c.modifiedFrom.isValid()) {
        const QString name = QStringLiteral("pc%1").arg(params.size());
        params.append({name, QDateTime(c.modifiedFrom, QTime(0, 0))});
        out << QStringLiteral("   and att.MODIFY_DATE >= :%1").arg(name);
    }
    if (c.modifiedTo.isValid()) {
        const QString name = QStringLiteral("pc%1").arg(params.size());
        // The upper bound is exclusive and lies one day later, because MODIFY_DATE carries a time
        // of day. For a last day of 31 March the condition is "< 1 April 00:00", which still finds
        // a change made at 17:30 on the 31st.
        params.append({name, QDateTime(c.modifiedTo.addDays(1), QTime(0, 0))});
        out << QStringLiteral("   and att.MODIFY_DATE < :%1").arg(name);
    }
    if (c.cusId > 0) {
        const QString name = QStringLiteral("pc%1").arg(params.size());
        params.append({name, c.cusId});
        out << QStringLiteral("   and att.cus_id = :%1").arg(name);
    }
    // The article number is matched from its beginning and in the typed case, whatever byPart
    // says. It goes through a subselect on article, so the condition needs nothing but att.art_id
    // from the outer query.
    if (!c.artNumber.trimmed().isEmpty())
        out << QStringLiteral("   and att.art_id in (select a.art_id from article a where a.art_number like :%1 || '%')")
                   .arg(bind(c.artNumber.trimmed()));
    // The contract number has to match in full, apart from blanks around the typed text.
    if (!c.rentContract.trimmed().isEmpty())
        out << QStringLiteral("   and ren.CONTRACT_NUMBER = :%1").arg(bind(c.rentContract.trimmed()));
    return out;
}

// Builds both pages first and connects the page change afterwards. A null session falls back to
// the application's session, and m_session then serves the list as well as the card's own queries.
Tattachment_frm::Tattachment_frm(QWidget *owner, TZRpcClientDBSession *session)
    : TZForm(owner), m_list(std::make_unique<TZRpcClientDBQuery>()), m_source(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("attachment_frm"));
    setWindowTitle(GetLangText(2204338, QStringLiteral("Mellékletek")));
    m_session = session ? session : Tdata_mod::Instance()->GetAppSession();
    m_list->SetSession(m_session);
    m_source->SetDataSet(m_list.get());
    m_centralDir = AttachmentServerDir();
    pc_attachment = new QTabWidget(this);
    pc_attachment->setObjectName(QStringLiteral("pc_attachment"));
    ts_search = new QWidget(pc_attachment);
    ts_search->setObjectName(QStringLiteral("ts_search"));
    ts_data = new QWidget(pc_attachment);
    ts_data->setObjectName(QStringLiteral("ts_data"));
    pc_attachment->addTab(ts_search, GetLangText(0, QStringLiteral("Melléklet keresés")));
    pc_attachment->addTab(ts_data, GetLangText(0, QStringLiteral("Melléklet adatok")));
    buildSearchPage();
    buildDataPage();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pc_attachment);
    // Assigned after the pages are built, since the handler switches buttons that buildSearchPage
    // creates.
    m_list->AfterScroll = [this](TDataSet *) { AfterScroll(); };
    // The user may switch pages only on a searched, non-empty list of a register.
    pc_attachment->tabBar()->installEventFilter(this);
    // Page 1 is the card, page 0 the search. Adding the first tab already emits currentChanged, so
    // the connection is made after the buttons and the list exist that LeaveCard uses. From here
    // on setCurrentIndex is enough to open or leave a card, but it does nothing when that page is
    // already current.
    connect(pc_attachment, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            OpenCard();
        else
            LeaveCard();
    });
    resize(980, 640);
    FinishCreate();
}

// Gives back a record lock that is still held, then cuts the links to the data. The members
// m_source and m_list are destroyed before the base class deletes the child widgets, so the view
// must let go of its source here, and the AfterScroll handler, which captures this, must not run
// any more.
Tattachment_frm::~Tattachment_frm()
{
    CancelEdit();
    tv->SetDataSource(nullptr);
    m_list->AfterScroll = nullptr;
}

// Creates the criteria pages, the list and its buttons, and wires them so that a changed criterion
// ends in CriteriaChanged, which drops the old result.
void Tattachment_frm::buildSearchPage()
{
    QWidget *p = ts_search;
    btn_search = afButton(p, "btn_search", 1000038, "Keres");
    btn_sscsave = afButton(p, "btn_sscsave", 0, "Feltétel &mentése");
    btn_criteria = afButton(p, "btn_criteria", 0, "F&eltételek...");
    btn_delete_crtiteria = afButton(p, "btn_delete_crtiteria", 0, "Alap.felt.betöltés");
    cb_partname = new QCheckBox(GetLangText(1002140, QStringLiteral("Search by part ")), p);
    cb_partname->setObjectName(QStringLiteral("cb_partname"));
    cb_deleted = new QCheckBox(GetLangText(1002120, QStringLiteral("Deleted too")), p);
    cb_deleted->setObjectName(QStringLiteral("cb_deleted"));
    auto *top = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btn_search, btn_sscsave, btn_criteria, cb_partname, cb_deleted,
                                                      btn_delete_crtiteria})
        top->addWidget(w);
    top->addStretch(1);

    pc_criteria = new QTabWidget(p);
    pc_criteria->setObjectName(QStringLiteral("pc_criteria"));
    auto *base = new QWidget(pc_criteria);
    auto *baseForm = new QGridLayout(base);
    cmbe_cus = afComboEdit(base, "cmbe_cus");
    m_cus_info = new QPlainTextEdit(base);
    m_cus_info->setObjectName(QStringLiteral("m_cus_info"));
    m_cus_info->setReadOnly(true);
    m_cus_info->setMaximumHeight(48);
    e_memo = afEdit(base, "e_memo");
    cmbe_type = afComboEdit(base, "cmbe_type");
    de_mod_from = new TZDateEdit(base);
    de_mod_from->setObjectName(QStringLiteral("de_mod_from"));
    de_mod_to = new TZDateEdit(base);
    de_mod_to->setObjectName(QStringLiteral("de_mod_to"));
    btn_mod_interval = afButton(base, "btn_mod_interval", 0, "&---");
    e_name = afEdit(base, "e_name");
    e_dir = afEdit(base, "e_dir");
    e_guid = afEdit(base, "e_guid");
    baseForm->addWidget(afLabel(base, 0, "&Partner", cmbe_cus), 0, 0);
    baseForm->addWidget(cmbe_cus, 0, 1);
    baseForm->addWidget(m_cus_info, 0, 2, 2, 2);
    baseForm->addWidget(afLabel(base, 2204393, "Megjegyzés"), 1, 0);
    baseForm->addWidget(e_memo, 1, 1);
    baseForm->addWidget(afLabel(base, 0, "Típ&us", cmbe_type), 2, 0);
    baseForm->addWidget(cmbe_type, 2, 1);
    baseForm->addWidget(afLabel(base, 1003182, "Módosítás dát."), 2, 2);
    auto *dates = new QHBoxLayout;
    dates->addWidget(de_mod_from);
    dates->addWidget(de_mod_to);
    dates->addWidget(btn_mod_interval);
    baseForm->addLayout(dates, 2, 3);
    baseForm->addWidget(afLabel(base, 2204390, "Fájlnév"), 3, 0);
    baseForm->addWidget(e_name, 3, 1);
    baseForm->addWidget(afLabel(base, 2204394, "Mappa"), 3, 2);
    baseForm->addWidget(e_dir, 3, 3);
    baseForm->addWidget(afLabel(base, 0, "GUID"), 4, 0);
    baseForm->addWidget(e_guid, 4, 1);
    pc_criteria->addTab(base, GetLangText(0, QStringLiteral("Alapadatok szerint")));

    auto *vehicle = new QWidget(pc_criteria);
    auto *vehicleForm = new QFormLayout(vehicle);
    e_vin = afEdit(vehicle, "e_vin");
    e_lic_plate = afEdit(vehicle, "e_lic_plate");
    e_ugk = afEdit(vehicle, "e_ugk");
    e_hgk = afEdit(vehicle, "e_hgk");
    vehicleForm->addRow(afLabel(vehicle, 1004068, "Alvázszám"), e_vin);
    vehicleForm->addRow(afLabel(vehicle, 1004064, "Rendszám"), e_lic_plate);
    vehicleForm->addRow(afLabel(vehicle, 2204397, "UGK rend. szám"), e_ugk);
    vehicleForm->addRow(afLabel(vehicle, 2204398, "HGK rend. szám"), e_hgk);
    pc_criteria->addTab(vehicle, GetLangText(0, QStringLiteral("Gépjármű adatok szerint")));

    auto *other = new QWidget(pc_criteria);
    auto *otherForm = new QGridLayout(other);
    // Builds one "from - to" row and hands the two edits back through the references, so that the
    // members are set for rangeCondition, which later reads them as a pair.
    const auto range = [&](int row, int textId, const char *caption, const char *from, const char *to,
                           QLineEdit *&eFrom, QLineEdit *&eTo) {
        eFrom = afEdit(other, from);
        eTo = afEdit(other, to);
        otherForm->addWidget(afLabel(other, textId, caption), row, 0);
        otherForm->addWidget(eFrom, row, 1);
        otherForm->addWidget(eTo, row, 2);
    };
    range(0, 0, "Munkalap &szám", "e_wkf_from", "e_wkf_to", e_wkf_from, e_wkf_to);
    range(1, 0, "Számla szám", "e_inv_from", "e_inv_to", e_inv_from, e_inv_to);
    range(2, 2204401, "Iktatás szám", "e_dkt_from", "e_dkt_to", e_dkt_from, e_dkt_to);
    range(3, 0, "Tárgyalási napló szám", "e_neg_from", "e_neg_to", e_neg_from, e_neg_to);
    range(4, 0, "Szállítólevél száma", "e_vou_from", "e_vou_to", e_vou_from, e_vou_to);
    e_art = afEdit(other, "e_art");
    e_rent = afEdit(other, "e_rent");
    otherForm->addWidget(afLabel(other, 1000389, "Cikkszám"), 5, 0);
    otherForm->addWidget(e_art, 5, 1);
    otherForm->addWidget(afLabel(other, 2001001, "Jármű kölcsönző"), 6, 0);
    otherForm->addWidget(e_rent, 6, 1);
    pc_criteria->addTab(other, GetLangText(0, QStringLiteral("Egyéb adatok szerint")));

    tv = new TZcxGridDBTableView(p);
    tv->setObjectName(QStringLiteral("tv"));
    // The list itself is read-only; a row is changed on the card page, where the record is locked
    // first.
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AddAttachmentListColumns(tv);
    tv->SetDataSource(m_source.get());
    // The filter gives Insert, Delete and Enter their meaning in the list, see eventFilter.
    tv->installEventFilter(this);

    btn_new_rec = afButton(p, "btn_new_rec", 1000032, "New");
    btn_mod_rec = afButton(p, "btn_mod_rec", 1000033, "Modify");
    btn_del_rec = afButton(p, "btn_del_rec", 1000034, "Delete");
    btn_close = afButton(p, "btn_close", 1000037, "Close");
    btn_ok = afButton(p, "btn_ok", 1000035, "Ok");
    btn_attachment_open = afButton(p, "btn_attachment_open", 0, "Csat. megnyitás");
    btn_log = afButton(p, "btn_log", 0, "&Napló");
    btn_attachment_save = afButton(p, "btn_attachment_save", 0, "Csat. mentés");
    auto *bottom = new QHBoxLayout;
    for (TZButton *b : {btn_new_rec, btn_mod_rec, btn_del_rec, btn_attachment_open, btn_attachment_save, btn_log})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(btn_ok);
    bottom->addWidget(btn_close);

    auto *layout = new QVBoxLayout(p);
    layout->addLayout(top);
    layout->addWidget(pc_criteria);
    layout->addWidget(tv, 1);
    layout->addLayout(bottom);

    // textEdited fires for the user's typing and not for setText, so filling the fields from a
    // filter or a saved set does not close the list once per field.
    for (QLineEdit *e : {e_memo, e_name, e_dir, e_guid, e_vin, e_lic_plate, e_ugk, e_hgk, e_wkf_from, e_wkf_to,
                         e_inv_from, e_inv_to, e_dkt_from, e_dkt_to, e_neg_from, e_neg_to, e_art, e_vou_from, e_vou_to,
                         e_rent})
        connect(e, &QLineEdit::textEdited, this, [this] { CriteriaChanged(); });
    for (TZComboEdit *e : {cmbe_cus, cmbe_type})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            Tdata_mod::_cmbeChangeEvent(e);
            CriteriaChanged();
        });
    connect(cmbe_cus, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseCustomer(cmbe_cus, m_cus_info); });
    connect(cmbe_type, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseType(cmbe_type); });
    connect(cmbe_cus, &QLineEdit::editingFinished, this, [this] { Tdata_mod::_cmbeExitEvent(cmbe_cus); });
    connect(cmbe_type, &QLineEdit::editingFinished, this, [this] { Tdata_mod::_cmbeExitEvent(cmbe_type); });
    // A numeric 0 marks both fields as "nothing chosen" from the start, the state ClearCriteria
    // returns them to.
    cmbe_cus->SetCustomValue(0);
    cmbe_type->SetCustomValue(0);
    for (TZDateEdit *d : {de_mod_from, de_mod_to})
        connect(d, &QLineEdit::textEdited, this, [this] { CriteriaChanged(); });
    for (QCheckBox *b : {cb_partname, cb_deleted})
        connect(b, &QCheckBox::toggled, this, [this] { CriteriaChanged(); });
    // The dialog gets the two date edits themselves; the old result is dropped only when it
    // reports success.
    connect(btn_mod_interval, &QPushButton::clicked, this, [this] {
        int preset = 4;
        if (ShowDateIntervalDialog(GetLangText(1003182, QStringLiteral("Módosítás dát.")), de_mod_from, de_mod_to,
                                   preset))
            CriteriaChanged();
    });
    connect(btn_search, &QPushButton::clicked, this, [this] { SearchAttachments(); });
    connect(btn_delete_crtiteria, &QPushButton::clicked, this, [this] { ClearCriteria(); });
    connect(btn_sscsave, &QPushButton::clicked, this, [this] { SaveCriteria(); });
    connect(btn_criteria, &QPushButton::clicked, this, [this] { LoadCriteria(); });
    connect(btn_new_rec, &QPushButton::clicked, this, [this] { btn_new_recClick(btn_new_rec); });
    connect(btn_mod_rec, &QPushButton::clicked, this, [this] { btn_new_recClick(btn_mod_rec); });
    connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
    // Ok chooses the current row: ShowFor returns m_currentId once the dialog is accepted. Without
    // a row the click has no effect.
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        if (m_currentId > 0)
            accept();
    });
    connect(btn_del_rec, &QPushButton::clicked, this, [this] {
        if (!m_list->Active() || m_list->IsEmpty() || m_currentId <= 0)
            return;
        try {
            // The last argument tells whether the row is already marked as deleted, so the same
            // button serves live and deleted rows. The list is searched again only when the call
            // reports a change.
            if (DeleteOrRestoreAttachment(m_currentId, m_list->FieldByName(QStringLiteral("ATTACHMENT_NAME"))->AsString(),
                                          !m_list->FieldByName(QStringLiteral("DELETED"))->AsString().isEmpty()))
                SearchAttachments();
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
        tv->setFocus();
    });
    // Opens or extracts the file of the current row. The local lambda is captured by copy in the
    // two connections below, because it goes out of scope when this method returns while the
    // buttons live on.
    const auto rowFile = [this](bool open) {
        if (!m_list->Active() || m_list->IsEmpty() || m_currentId <= 0)
            return;
        const auto f = [this](const char *name) { return m_list->FieldByName(QLatin1String(name))->AsString(); };
        if (open)
            OpenAttachmentFile(this, f("ATTACHMENT_GUID"), f("ATTACHMENT_DIR"), f("ATTACHMENT_NAME"),
                               f("ATTACHMENT_EXT"));
        else
            ExtractAttachmentFile(this, f("ATTACHMENT_GUID"), f("ATTACHMENT_DIR"), f("ATTACHMENT_NAME"),
                                  f("ATTACHMENT_EXT"), QString());
    };
    connect(btn_attachment_open, &QPushButton::clicked, this, [rowFile] { rowFile(true); });
    connect(btn_attachment_save, &QPushButton::clicked, this, [rowFile] { rowFile(false); });
    connect(btn_log, &QPushButton::clicked, this, [this] {
        if (m_currentId <= 0 || !m_list->Active() || m_list->IsEmpty())
            return;
        ShowMixedLog(QStringLiteral("attachment"), m_currentId,
                     m_list->FieldByName(QStringLiteral("ATTACHMENT_TYPE_DESC"))->AsString() + u' ' +
                         m_list->FieldByName(QStringLiteral("ATTACHMENT_NAME"))->AsString());
    });
    qiro::masterdata::SearchByClickedColumn(tv);
    // A visible Ok means that the window is used to pick an attachment, so a double click picks
    // the row. Otherwise it opens the card; the null sender stands for neither New nor Modify,
    // which gives a card for viewing.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (btn_ok->isVisible()) {
            if (m_currentId > 0)
                accept();
        } else if (btn_mod_rec->isEnabled()) {
            btn_new_recClick(nullptr);
        }
    });
    // These buttons act on a row or on a finished search, and neither exists yet. AfterScroll and
    // SearchAttachments turn them on.
    for (TZButton *b : {btn_mod_rec, btn_del_rec, btn_ok, btn_sscsave, btn_attachment_open, btn_attachment_save, btn_log})
        b->setEnabled(false);
    btn_search->setDefault(true);
}

// Creates the card page: the attachment's own data, the file buttons, one tab per kind of owner
// record, and the save and step buttons. The order in which the owner tabs are added is fixed, see
// ShowCardState.
void Tattachment_frm::buildDataPage()
{
    QWidget *p = ts_data;
    cmbe_card_type = afComboEdit(p, "cmbe_card_type");
    cmbe_card_cus = afComboEdit(p, "cmbe_card_cus");
    m_card_cus_info = new QPlainTextEdit(p);
    m_card_cus_info->setObjectName(QStringLiteral("m_card_cus_info"));
    m_card_cus_info->setReadOnly(true);
    m_card_cus_info->setMaximumHeight(48);
    m_card_memo = new QPlainTextEdit(p);
    m_card_memo->setObjectName(QStringLiteral("m_card_memo"));
    m_card_memo->setMaximumHeight(64);
    e_card_guid = afEdit(p, "e_card_guid");
    e_card_dir = afEdit(p, "e_card_dir");
    e_card_name = afEdit(p, "e_card_name");
    // GUID, folder and file name come from the loaded record or from the packing of a file, so
    // they are shown but cannot be typed.
    for (QLineEdit *e : {e_card_guid, e_card_dir, e_card_name})
        e->setReadOnly(true);
    lb_ori_size = new QLabel(p);
    lb_ori_size->setObjectName(QStringLiteral("lb_ori_size"));
    lb_zip_size = new QLabel(p);
    lb_zip_size->setObjectName(QStringLiteral("lb_zip_size"));
    btnLoadAttachment = afButton(p, "btnLoadAttachment", 0, "Csatolás");
    btnOpenAttachment = afButton(p, "btnOpenAttachment", 2204360, "Megnyitás");
    btnSaveAttachment = afButton(p, "btnSaveAttachment", 2204361, "Lementés");
    auto *form = new QGridLayout;
    form->addWidget(afLabel(p, 0, "Típ&us", cmbe_card_type), 0, 0);
    form->addWidget(cmbe_card_type, 0, 1);
    form->addWidget(afLabel(p, 0, "&Partner", cmbe_card_cus), 1, 0);
    form->addWidget(cmbe_card_cus, 1, 1);
    form->addWidget(m_card_cus_info, 1, 2, 2, 2);
    form->addWidget(afLabel(p, 2204393, "Megjegyzés"), 2, 0);
    form->addWidget(m_card_memo, 2, 1);
    form->addWidget(afLabel(p, 0, "GUID"), 3, 0);
    form->addWidget(e_card_guid, 3, 1);
    form->addWidget(afLabel(p, 2204394, "Mappa"), 4, 0);
    form->addWidget(e_card_dir, 4, 1, 1, 3);
    form->addWidget(afLabel(p, 2204390, "Fájlnév"), 5, 0);
    form->addWidget(e_card_name, 5, 1, 1, 3);
    form->addWidget(afLabel(p, 0, "Eredeti fájlméret"), 6, 0);
    form->addWidget(lb_ori_size, 6, 1);
    form->addWidget(afLabel(p, 0, "Csomagolt fájlméret"), 6, 2);
    form->addWidget(lb_zip_size, 6, 3);
    auto *fileButtons = new QHBoxLayout;
    fileButtons->addWidget(btnLoadAttachment);
    fileButtons->addWidget(btnOpenAttachment);
    fileButtons->addWidget(btnSaveAttachment);
    fileButtons->addStretch(1);

    pc_keys = new QTabWidget(p);
    pc_keys->setObjectName(QStringLiteral("pc_keys"));
    auto *vehicle = new QWidget(pc_keys);
    auto *vehicleForm = new QFormLayout(vehicle);
    k_lic_plate = afComboEdit(vehicle, "k_lic_plate");
    k_vin = afComboEdit(vehicle, "k_vin");
    k_model = afEdit(vehicle, "k_model");
    k_model->setReadOnly(true);
    vehicleForm->addRow(afLabel(vehicle, 1004064, "Rendszám"), k_lic_plate);
    vehicleForm->addRow(afLabel(vehicle, 1004068, "Alvázszám"), k_vin);
    vehicleForm->addRow(afLabel(vehicle, 1004065, "Model"), k_model);
    pc_keys->addTab(vehicle, GetLangText(0, QStringLiteral("Gépjármű adatok")));
    // Adds an owner tab with a single key field. Each call appends a tab, so the calls below give
    // k_ugk page 1, k_hgk page 2 and so on up to k_vou on page 8, after the vehicle page 0;
    // ShowCardState uses these numbers.
    const auto keyPage = [this](int textId, const char *caption, int fieldTextId, const char *fieldCaption,
                                const char *name) {
        auto *page = new QWidget(pc_keys);
        auto *pageForm = new QFormLayout(page);
        TZComboEdit *edit = afComboEdit(page, name);
        pageForm->addRow(afLabel(page, fieldTextId, fieldCaption), edit);
        pc_keys->addTab(page, GetLangText(textId, QString::fromUtf8(caption)));
        return edit;
    };
    k_ugk = keyPage(0, "UGK adatok", 0, "Rendelés szám", "k_ugk");
    k_hgk = keyPage(0, "HGK adatok", 0, "Rendelés szám", "k_hgk");
    k_wkf = keyPage(0, "Munkalap adatok", 2204395, "Munkalap", "k_wkf");
    k_inv = keyPage(0, "Számla adatok", 2204396, "Számla", "k_inv");
    k_dkt = keyPage(0, "Iktatás adatok", 0, "Iktatás", "k_dkt");
    k_neg = keyPage(0, "Tárgyalási napló adatok", 0, "Tárgyalási napló", "k_neg");
    k_art = keyPage(0, "Cikk adatok", 0, "Cikk", "k_art");
    k_vou = keyPage(0, "Egyéb adatok", 0, "Bizonylatszám", "k_vou");
    // The rent contract shares the last page with the delivery note and is read-only: its key is
    // not kept in the field but in m_card.faContractId.
    k_rent = afEdit(k_vou->parentWidget(), "k_rent");
    k_rent->setReadOnly(true);
    static_cast<QFormLayout *>(k_vou->parentWidget()->layout())
        ->addRow(afLabel(k_vou->parentWidget(), 2001001, "Jármű kölcsönző"), k_rent);
    // Page 6 is the negotiation page. It is hidden and not removed, so that pages 7 and 8 keep
    // their numbers for ShowCardState.
    pc_keys->setTabVisible(6, Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("vhc_negotiation_enabled")));

    btn_cancel = afButton(p, "btn_cancel", 1000036, "Cancel");
    btn_save = afButton(p, "btn_save", 1000035, "Ok");
    btn_NextRecord = afButton(p, "btn_NextRecord", 1002043, "Next record");
    btn_PrevRecord = afButton(p, "btn_PrevRecord", 0, "Előző rekord");
    btn_mod = afButton(p, "btn_mod", 1000033, "&Modify");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_PrevRecord);
    buttons->addWidget(btn_NextRecord);
    buttons->addWidget(btn_mod);
    buttons->addStretch(1);
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_cancel);
    auto *layout = new QVBoxLayout(p);
    layout->addLayout(form);
    layout->addLayout(fileButtons);
    layout->addWidget(pc_keys, 1);
    layout->addLayout(buttons);

    for (TZComboEdit *e : {cmbe_card_type, cmbe_card_cus, k_lic_plate, k_vin, k_wkf, k_inv, k_dkt, k_neg, k_art, k_vou})
        e->SetCustomValue(0);
    // The deal fields start with an empty text key, in line with afTextKey; the fields above use
    // numeric keys and start with 0.
    for (TZComboEdit *e : {k_ugk, k_hgk})
        e->SetCustomValue(QString());
    connect(cmbe_card_cus, &TZCustomComboEdit::OnButtonClick, this,
            [this] { chooseCustomer(cmbe_card_cus, m_card_cus_info); });
    connect(cmbe_card_type, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseType(cmbe_card_type); });
    for (TZComboEdit *e : {cmbe_card_type, cmbe_card_cus, k_lic_plate, k_vin, k_ugk, k_hgk, k_wkf, k_inv, k_dkt, k_neg,
                           k_art, k_vou}) {
        connect(e, &QLineEdit::textEdited, this, [e] { Tdata_mod::_cmbeChangeEvent(e); });
        // Leaving towards Cancel does not look the typed text up.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!btn_cancel->hasFocus() && !m_loading)
                Tdata_mod::_cmbeExitEvent(e);
        });
        // Type and partner have choosers of their own, connected above; the remaining fields name
        // an owner record and go through chooseKey.
        if (e != cmbe_card_type && e != cmbe_card_cus)
            connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e] { chooseKey(e); });
    }
    connect(btnLoadAttachment, &QPushButton::clicked, this, [this] { btnLoadAttachmentClick(); });
    // A card without a GUID has no file, so the click does nothing. The card passes "zip" as the
    // extension, while the list passes the row's ATTACHMENT_EXT.
    connect(btnOpenAttachment, &QPushButton::clicked, this, [this] {
        if (!e_card_guid->text().isEmpty())
            OpenAttachmentFile(this, e_card_guid->text(), e_card_dir->text(), e_card_name->text(),
                               QStringLiteral("zip"));
    });
    connect(btnSaveAttachment, &QPushButton::clicked, this, [this] {
        if (!e_card_guid->text().isEmpty())
            ExtractAttachmentFile(this, e_card_guid->text(), e_card_dir->text(), e_card_name->text(),
                                  QStringLiteral("zip"), QString());
    });
    connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
    // The edit is cancelled first, which frees the lock and brings back the id a new card had
    // pushed aside. Going back to page 0 runs CancelEdit once more through LeaveCard; that is
    // harmless, as its flags are cleared by then.
    connect(btn_cancel, &QPushButton::clicked, this, [this] {
        CancelEdit();
        if (m_singleRecord)
            reject();
        else
            pc_attachment->setCurrentIndex(0);
    });
    connect(btn_NextRecord, &QPushButton::clicked, this, [this] { btn_NextRecordClick(true); });
    connect(btn_PrevRecord, &QPushButton::clicked, this, [this] { btn_NextRecordClick(false); });
    // The card page is already current, so switching to it would emit no signal. OpenCard is
    // called directly; it takes the lock and reads the record afresh.
    connect(btn_mod, &QPushButton::clicked, this, [this] {
        m_modify = true;
        OpenCard();
    });
}

// Watches the tab bar and the list. Returning true swallows the event, so a blocked click on a tab
// never reaches the tab bar and a handled key never reaches the list or the dialog.
bool Tattachment_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pc_attachment->tabBar() && event->type() == QEvent::MouseButtonPress) {
        // pc_attachmentChanging: a register with a searched, non-empty list only.
        if (m_singleRecord || btn_search->isEnabled() || !m_list->Active() || m_list->IsEmpty())
            return true;
    }
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Insert and Delete obey the state of their buttons, so the keys cannot do what the
        // buttons currently refuse.
        if (key->key() == Qt::Key_Insert && btn_new_rec->isEnabled()) {
            btn_new_recClick(btn_new_rec);
            return true;
        }
        if (key->key() == Qt::Key_Delete && btn_del_rec->isEnabled()) {
            btn_del_rec->click();
            return true;
        }
        // Ctrl+Enter edits the row, plain Enter picks it when Ok is visible and otherwise opens
        // the card for viewing. The key is swallowed even when none of this applies, so it does
        // not press the dialog's default button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier) {
                if (btn_mod_rec->isEnabled())
                    btn_new_recClick(btn_mod_rec);
            } else if (btn_ok->isVisible()) {
                if (btn_ok->isEnabled())
                    accept();
            } else if (m_currentId > 0) {
                btn_new_recClick(nullptr);
            }
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Page Down and Page Up step through the records while the card is shown, as far as the step
// buttons are enabled. On the search page Insert starts a new attachment when the focus is outside
// the list too.
void Tattachment_frm::keyPressEvent(QKeyEvent *event)
{
    if (pc_attachment->currentIndex() == 1) {
        if (event->key() == Qt::Key_PageDown && btn_NextRecord->isEnabled()) {
            btn_NextRecordClick(true);
            return;
        }
        if (event->key() == Qt::Key_PageUp && btn_PrevRecord->isEnabled()) {
            btn_NextRecordClick(false);
            return;
        }
    } else if (event->key() == Qt::Key_Insert && btn_new_rec->isEnabled()) {
        btn_new_recClick(btn_new_rec);
        return;
    }
    TZForm::keyPressEvent(event);
}

// Drops the result as soon as a criterion changes, so that the list never shows rows that do not
// fit the criteria beside it. An enabled btn_search is also the sign "not searched yet" that
// eventFilter and LeaveCard test. m_currentId is left alone, so the next search can return to the
// same row.
void Tattachment_frm::CriteriaChanged()
{
    if (m_loading)
        return;
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    btn_sscsave->setEnabled(false);
    btn_new_rec->setEnabled(m_canNew);
    for (TZButton *b : {btn_mod_rec, btn_del_rec, btn_ok, btn_attachment_open, btn_attachment_save, btn_log})
        b->setEnabled(false);
    m_list->Close();
}

// Empties the criteria in one go. setChecked emits toggled when the state changes, so m_loading
// holds CriteriaChanged back until it is called once at the end.
void Tattachment_frm::ClearCriteria()
{
    m_loading = true;
    for (QLineEdit *e : {e_memo, e_name, e_dir, e_guid, e_vin, e_lic_plate, e_ugk, e_hgk, e_wkf_from, e_wkf_to,
                         e_inv_from, e_inv_to, e_dkt_from, e_dkt_to, e_neg_from, e_neg_to, e_art, e_vou_from, e_vou_to,
                         e_rent})
        e->clear();
    afSetKey(cmbe_cus, QString(), 0);
    afSetKey(cmbe_type, QString(), 0);
    m_cus_info->clear();
    de_mod_from->SetDate(NoDate);
    de_mod_to->SetDate(NoDate);
    cb_partname->setChecked(false);
    cb_deleted->setChecked(false);
    m_loading = false;
    CriteriaChanged();
}

// Adds the condition for one pair of number fields. Two blank fields are valid and add nothing.
// False means that one of the numbers could not be split into prefix, year and serial; the caller
// then gives up the search.
bool Tattachment_frm::rangeCondition(QLineEdit *from, QLineEdit *to, const QString &prefixColumn,
                                     const QString &yearColumn, const QString &serialColumn, QStringList &conditions)
{
    if (from->text().trimmed().isEmpty() && to->text().trimmed().isEmpty())
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    QString prefixFrom, prefixTo;
    int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
    if (!dm->SplitVoucherNumber(from->text().trimmed(), prefixFrom, yearFrom, serialFrom, true) ||
        !dm->SplitVoucherNumber(to->text().trimmed(), prefixTo, yearTo, serialTo, true))
        return false;
    QString filter;
    Tdata_mod::BuildRangeConditions(filter, QStringLiteral(" and "), prefixColumn, yearColumn, serialColumn,
                                    prefixFrom, prefixTo, yearFrom, yearTo, serialFrom, serialTo);
    if (!filter.trimmed().isEmpty())
        conditions << QStringLiteral("   ") + filter;
    return true;
}

// Collects the criteria, builds the query and opens the list. On success the search button goes
// off, which marks the list as matching the criteria. The list is closed first, so a refused
// number or a failed query leaves no old rows behind.
void Tattachment_frm::SearchAttachments()
{
    m_list->Close();
    TAttachmentCriteria c;
    c.deletedToo = cb_deleted->isChecked();
    c.byPart = cb_partname->isChecked();
    c.typeId = afKey(cmbe_type);
    c.cusId = afKey(cmbe_cus);
    c.memo = e_memo->text();
    c.dir = e_dir->text();
    c.fileName = e_name->text();
    c.guid = e_guid->text();
    c.vin = e_vin->text();
    c.licPlate = e_lic_plate->text();
    c.ugkNumber = e_ugk->text();
    c.hgkNumber = e_hgk->text();
    c.artNumber = e_art->text();
    c.rentContract = e_rent->text();
    // The date edit reports an empty field as NoDate. It becomes an invalid QDate, for which
    // AttachmentCriteriaConditions adds no condition.
    const auto dateOf = [](TZDateEdit *edit) {
        const TDateTime d = edit->Date();
        return d == NoDate ? QDate() : qiro::ToQDate(d);
    };
    c.modifiedFrom = dateOf(de_mod_from);
    c.modifiedTo = dateOf(de_mod_to);
    TAttachmentParams params;
    QStringList conditions = AttachmentCriteriaConditions(c, params);
    // The checks stop at the first pair that cannot be read, before the SQL is set. The search
    // button keeps its state, so the user can correct the number and search again.
    if (!rangeCondition(e_wkf_from, e_wkf_to, QStringLiteral("wkf.wkf_prefix"), QStringLiteral("wkf.wkf_year"),
                        QStringLiteral("wkf.wkf_serial"), conditions) ||
        !rangeCondition(e_inv_from, e_inv_to, QStringLiteral("inv.inv_prefix"), QStringLiteral("inv.inv_year"),
                        QStringLiteral("inv.inv_serial"), conditions) ||
        !rangeCondition(e_dkt_from, e_dkt_to, QStringLiteral("dkt.filing_prefix"), QStringLiteral("dkt.filing_year"),
                        QStringLiteral("dkt.filing_serial"), conditions) ||
        !rangeCondition(e_neg_from, e_neg_to, QStringLiteral("neg.SERIAL_NUMBER_PREFIX"),
                        QStringLiteral("neg.SERIAL_NUMBER_YEAR"), QStringLiteral("neg.SERIAL_NUMBER_SERIAL"),
                        conditions) ||
        !rangeCondition(e_vou_from, e_vou_to, QStringLiteral("vou.VOUCHER_PREFIX"), QStringLiteral("vou.VOUCHER_YEAR"),
                        QStringLiteral("vou.VOUCHER_SERIAL"), conditions))
        return;
    // The values go in after the SQL, under the names that AttachmentCriteriaConditions wrote into
    // the conditions; langid belongs to the list query itself.
    m_list->SetSql(AttachmentListSql(conditions));
    qiro::masterdata::SetRegisterParam(*m_list, QStringLiteral("langid"), qiro::masterdata::RegisterLanguageId());
    for (const auto &[name, value] : params)
        qiro::masterdata::SetRegisterParam(*m_list, name, value);
    try {
        // Opening and locating move the cursor. If AfterScroll ran now, it would overwrite
        // m_currentId with the first row: with 42 remembered and row 7 on top, Locate would look
        // for 7. The flag is taken back on failure as well, or the form would ignore later
        // changes.
        m_loading = true;
        m_list->Open();
        if (m_currentId > 0)
            m_list->Locate(QStringLiteral("ATTACHMENT_ID"), m_currentId, TLocateOptions());
        m_loading = false;
    } catch (const std::exception &e) {
        m_loading = false;
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    btn_search->setEnabled(false);
    btn_search->setDefault(false);
    btn_sscsave->setEnabled(true);
    // Called by hand, because the handler was silenced during the opening. It sets m_currentId to
    // the row the list now stands on and switches the row buttons.
    AfterScroll();
    if (btn_ok->isVisible() && btn_ok->isEnabled())
        btn_ok->setDefault(true);
}

// Brings the row buttons and m_currentId in line with the list's current row. It is silent while
// m_loading is set.
void Tattachment_frm::AfterScroll()
{
    if (m_loading)
        return;
    const bool open = m_list->Active() && !m_list->IsEmpty();
    const int id = open ? m_list->FieldByName(QStringLiteral("ATTACHMENT_ID"))->AsInteger() : 0;
    const bool deleted = open && !m_list->FieldByName(QStringLiteral("DELETED"))->AsString().isEmpty();
    btn_new_rec->setEnabled(m_canNew);
    // A deleted row cannot be modified, but the delete button stays on for it, since that button
    // passes the deleted state on.
    btn_mod_rec->setEnabled(m_canEdit && id > 0 && !deleted);
    btn_del_rec->setEnabled(m_canEdit && id > 0);
    btn_ok->setEnabled(btn_ok->isVisible() && id > 0);
    for (TZButton *b : {btn_attachment_open, btn_attachment_save, btn_log})
        b->setEnabled(id > 0);
    // An open but empty list sets the id to 0. A closed list keeps the last id, which
    // SearchAttachments needs to find the row again.
    if (m_list->Active())
        m_currentId = id;
}

// Opens the card in the mode the sender stands for: New, Modify, or viewing for any other sender,
// null included. Without the edit right nothing happens.
void Tattachment_frm::btn_new_recClick(QObject *sender)
{
    if (!Tdata_mod::Instance()->CheckRight(QStringLiteral("attachment_edit")))
        return;
    m_new = sender == btn_new_rec;
    m_modify = sender == btn_mod_rec;
    // On the card page setCurrentIndex(1) would emit no signal, so the card is opened directly
    // there. From the search page the page change calls OpenCard, which reads the flags set just
    // above.
    if (pc_attachment->currentIndex() == 1)
        OpenCard();
    else
        pc_attachment->setCurrentIndex(1);
}

// Fills the card page from scratch for m_currentId, or as a new card when m_new is set. The fields
// are emptied first, the record or the preset is put in, and ShowCardState finally decides what
// may be edited.
void Tattachment_frm::OpenCard()
{
    btn_mod->setEnabled(false);
    if (m_new) {
        // The id of the row the user came from is put aside, so that CancelEdit can return to it;
        // 0 then marks the card as not stored yet.
        m_rememberedId = m_currentId;
        m_currentId = 0;
        btn_NextRecord->setEnabled(false);
        btn_PrevRecord->setEnabled(false);
    } else {
        m_rememberedId = 0;
        // When btn_NextRecordClick opens the card, it has m_loading set and has already worked out
        // the two step buttons, so they are left alone.
        if (!m_loading) {
            btn_NextRecord->setEnabled(!m_singleRecord);
            btn_PrevRecord->setEnabled(!m_singleRecord);
        }
    }
    // The former value is restored at the end rather than false, because btn_NextRecordClick has
    // the flag set around this call.
    const bool wasLoading = m_loading;
    m_loading = true;
    m_card = TAttachmentCard();
    // A new attachment goes to the central folder; a stored one replaces this with the folder of
    // its row below.
    m_card.dir = m_centralDir;
    afSetKey(cmbe_card_type, QString(), 0);
    afSetKey(cmbe_card_cus, QString(), 0);
    m_card_cus_info->clear();
    m_card_memo->clear();
    for (TZComboEdit *e : {k_lic_plate, k_vin, k_wkf, k_inv, k_dkt, k_neg, k_art, k_vou})
        afSetKey(e, QString(), 0);
    for (TZComboEdit *e : {k_ugk, k_hgk})
        afSetKey(e, QString(), QString());
    k_model->clear();
    k_rent->clear();
    pc_keys->setCurrentIndex(0);
    if (m_currentId > 0) {
        // The lock is taken before the record is read, so the fields show the state that is being
        // edited. A lock this form already holds is not asked for twice.
        if (m_modify && !m_locked) {
            const QString name = m_list->Active() ? m_list->FieldByName(QStringLiteral("ATTACHMENT_NAME"))->AsString()
                                                  : QString();
            m_locked = Tdata_mod::Instance()->LockRecord(
                QStringLiteral("ATTACHMENT"), m_currentId,
                FormatB(GetLangText(2204376, QStringLiteral("Melléklet zárolás: \"%s\"")), {name}),
                GetLangText(2204377, QStringLiteral("A kiválasztott mellékletet más szerkeszti !")));
            // Without the lock the card still opens, but for viewing only, as ShowCardState sees
            // m_modify cleared.
            if (!m_locked)
                m_modify = false;
        }
        // The card reads its row by id and not from the list, so it also works when the list is
        // closed, and it gets the columns that only the card query may carry.
        const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
            AttachmentListSql({}, true).join(u'\n'),
            {{QStringLiteral("langid"), qiro::masterdata::RegisterLanguageId()}, {QStringLiteral("pid"), m_currentId}},
            m_session);
        // When no row comes back, the card stays empty and m_card.id stays 0, which keeps the open
        // and save buttons for the file disabled.
        if (!rows.isEmpty()) {
            const QVariantMap &r = rows.first();
            const auto s = [&r](const char *name) { return r.value(QLatin1String(name)).toString().trimmed(); };
            const auto n = [&r](const char *name) { return r.value(QLatin1String(name)).toInt(); };
            m_card.id = m_currentId;
            m_card.typeId = n("ATTACHMENT_TYPE_ID");
            m_card.typeName = s("ATTACHMENT_TYPE_DESC");
            m_card.guid = s("ATTACHMENT_GUID");
            m_card.dir = s("ATTACHMENT_DIR");
            m_card.fileName = s("ATTACHMENT_NAME");
            m_card.oriSize = r.value(QStringLiteral("ATTACHMENT_ORI_SIZE")).toLongLong();
            m_card.zipSize = r.value(QStringLiteral("ATTACHMENT_ZIP_SIZE")).toLongLong();
            afSetKey(cmbe_card_type, m_card.typeName, m_card.typeId);
            afSetKey(cmbe_card_cus, s("CUS_NAME"), n("CUS_ID"));
            m_card_cus_info->setPlainText(s("CUS_NAME"));
            m_card_memo->setPlainText(s("ATTACHMENT_MEMO"));
            // Plate, chassis number and model are read from the vehicle itself, and both key
            // fields get the same car id.
            if (n("CAR_ID") > 0)
                ShowVehicle(n("CAR_ID"));
            afSetKey(k_ugk, s("UGK_OWN_ORDER_NUMBER"), s("UGK_ID"));
            afSetKey(k_hgk, s("HGK_OWN_ORDER_NUMBER"), s("HGK_ID"));
            afSetKey(k_wkf, s("WKF_NUMBER"), n("WKF_ID"));
            afSetKey(k_inv, s("INV_FILING_PREFIX"), n("INV_ID"));
            afSetKey(k_dkt, s("DKT_FILING_PREFIX"), n("DOCKETING_ID"));
            afSetKey(k_neg, s("NEG_FILING_PREFIX"), n("VHC_NEGOTIATION_ID"));
            afSetKey(k_art, s("ARTNAME"), n("ART_ID"));
            afSetKey(k_vou, s("STOCK_VOUCHER"), n("VOUCHER_ID"));
            k_rent->setText(s("CONTRACT_NUMBER"));
            m_card.faContractId = n("FA_CONTRACT_ID");
        }
    }
    if (m_new)
        presetCardFromCriteria();
    e_card_guid->setText(m_card.guid);
    e_card_dir->setText(m_card.dir);
    e_card_name->setText(m_card.fileName);
    lb_ori_size->setText(QStringLiteral("%1 %2").arg(m_card.oriSize).arg(GetLangText(0, QStringLiteral("bájt"))));
    lb_zip_size->setText(QStringLiteral("%1 %2").arg(m_card.zipSize).arg(GetLangText(0, QStringLiteral("bájt"))));
    // Restored before the state is shown; the fields are complete by now.
    m_loading = wasLoading;
    ShowCardState();
    cmbe_card_type->setFocus();
}

// Gives a new card what the user searched for or what the caller's filter names. It runs after
// OpenCard has emptied the fields, so a key that is not set here is 0 or empty.
void Tattachment_frm::presetCardFromCriteria()
{
    afSetKey(cmbe_card_type, cmbe_type->text(), afKey(cmbe_type));
    m_card_memo->setPlainText(e_memo->text());
    // The partner picked as a criterion wins. The filter's partner is the fallback, needed because
    // setCriteriaFromFilter leaves the partner criterion empty when the filter names a record.
    if (afKey(cmbe_cus) > 0) {
        afSetKey(cmbe_card_cus, cmbe_cus->text(), afKey(cmbe_cus));
        m_card_cus_info->setPlainText(m_cus_info->toPlainText());
    } else if (m_filter.CusId > 0) {
        afSetKey(cmbe_card_cus, m_filter.CusName, m_filter.CusId);
        m_card_cus_info->setPlainText(m_filter.CusName);
    }
    // A key field whose text is the filter's text of that key takes the filter's key.
    const auto preset = [](TZComboEdit *edit, const QString &text, const QString &filterText, const QVariant &key) {
        // The criterion's text is taken over in any case, but the key only while the text is still
        // the filter's own. With filter number "A-12" and key 7, "A-12" gets key 7, while a
        // changed text "A-13" keeps the empty key 0, so no text is tied to a foreign record here.
        afSetKey(edit, text, text == filterText && !text.isEmpty() ? key : edit->CustomValue());
    };
    preset(k_ugk, e_ugk->text(), m_filter.UgkOrderNumber, m_filter.UgkId);
    preset(k_hgk, e_hgk->text(), m_filter.HgkOrderNumber, m_filter.HgkId);
    preset(k_lic_plate, e_lic_plate->text(), m_filter.LicPlateNum, m_filter.CarId);
    preset(k_vin, e_vin->text(), m_filter.VinNumber, m_filter.CarId);
    preset(k_wkf, e_wkf_from->text(), m_filter.WkfNumber, m_filter.WkfId);
    preset(k_inv, e_inv_from->text(), m_filter.InvNumber, m_filter.InvId);
    preset(k_dkt, e_dkt_from->text(), m_filter.DocketingNumber, m_filter.DocketingId);
    preset(k_neg, e_neg_from->text(), m_filter.VhcNegotiationNumber, m_filter.VhcNegotiationId);
    preset(k_art, e_art->text(), m_filter.ArtNumber, m_filter.ArtId);
    preset(k_vou, e_vou_from->text(), m_filter.StockVoucher, m_filter.VoucherId);
    k_rent->setText(e_rent->text());
    if (e_rent->text() == m_filter.RentContractNumber)
        m_card.faContractId = m_filter.FaContractId;
    // A filter's key without a text still belongs to the new card.
    const auto keep = [](TZComboEdit *edit, const QString &text, const QVariant &key, bool set) {
        // A field that already has a non-zero key is left as it is. Otherwise the filter's text
        // and key go in together: in the case of "A-13" with key 0 the field becomes "A-12" with
        // key 7 again, since the new card belongs to the filter's record.
        if (set && edit->CustomValue().toString().isEmpty() == false && edit->CustomValue().toInt() != 0)
            return;
        if (set)
            afSetKey(edit, text, key);
    };
    keep(k_ugk, m_filter.UgkOrderNumber, m_filter.UgkId, !m_filter.UgkId.isEmpty());
    keep(k_hgk, m_filter.HgkOrderNumber, m_filter.HgkId, !m_filter.HgkId.isEmpty());
    keep(k_lic_plate, m_filter.LicPlateNum, m_filter.CarId, m_filter.CarId > 0);
    keep(k_vin, m_filter.VinNumber, m_filter.CarId, m_filter.CarId > 0);
    keep(k_wkf, m_filter.WkfNumber, m_filter.WkfId, m_filter.WkfId > 0);
    keep(k_inv, m_filter.InvNumber, m_filter.InvId, m_filter.InvId > 0);
    keep(k_dkt, m_filter.DocketingNumber, m_filter.DocketingId, m_filter.DocketingId > 0);
    keep(k_neg, m_filter.VhcNegotiationNumber, m_filter.VhcNegotiationId, m_filter.VhcNegotiationId > 0);
    keep(k_art, m_filter.ArtNumber, m_filter.ArtId, m_filter.ArtId > 0);
    keep(k_vou, m_filter.StockVoucher, m_filter.VoucherId, m_filter.VoucherId > 0);
    if (m_filter.FaContractId > 0) {
        m_card.faContractId = m_filter.FaContractId;
        k_rent->setText(m_filter.RentContractNumber);
    }
    // The filter brings the model's name along, so it is shown without reading the vehicle.
    if (m_filter.CarId > 0 && k_model->text().isEmpty())
        k_model->setText(m_filter.CarTypeDesc);
}

// Sets the buttons and the read-only state from m_new and m_modify. An attachment's type, partner
// and remark can be edited in both modes, its owner keys only on a new card.
void Tattachment_frm::ShowCardState()
{
    const bool editing = m_new || m_modify;
    btn_save->setEnabled(editing);
    btn_save->setDefault(editing);
    cmbe_card_type->SetReadOnly(!editing);
    cmbe_card_cus->SetReadOnly(!editing);
    m_card_memo->setReadOnly(!editing);
    // Follows the list's Modify button, so a deleted row or a missing right also blocks the change
    // from within the card.
    btn_mod->setEnabled(!editing && btn_mod_rec->isEnabled() && m_currentId > 0);
    btnLoadAttachment->setEnabled(editing);
    // The file can be opened or saved only for a stored row. A file just packed into a new card
    // has a GUID but no id yet.
    const bool hasFile = !m_card.guid.isEmpty() && m_card.id > 0;
    btnOpenAttachment->setEnabled(hasFile);
    btnSaveAttachment->setEnabled(hasFile);
    for (TZComboEdit *e : {k_lic_plate, k_vin, k_ugk, k_hgk, k_wkf, k_inv, k_dkt, k_neg, k_art, k_vou})
        e->SetReadOnly(!m_new);
    // The page of the owner the card has is shown and cannot be changed.
    const struct
    {
        // The tab's index in pc_keys, in the order buildDataPage adds the tabs. The first entry
        // with an owner wins because the loop breaks there: a card with both a vehicle and a
        // repair order opens on page 0, not on page 3.
        int page;
        bool has;
    } pages[] = {{0, afKey(k_lic_plate) > 0 || !k_lic_plate->text().isEmpty() || !k_vin->text().isEmpty()},
                 {1, !afTextKey(k_ugk).isEmpty()},
                 {2, !afTextKey(k_hgk).isEmpty()},
                 {3, afKey(k_wkf) > 0},
                 {4, afKey(k_inv) > 0},
                 {5, afKey(k_dkt) > 0},
                 {6, afKey(k_neg) > 0},
                 {7, afKey(k_art) > 0},
                 {8, afKey(k_vou) > 0 || m_card.faContractId > 0}};
    for (const auto &pg : pages) {
        if (pg.has) {
            pc_keys->setCurrentIndex(pg.page);
            // This applies to a new card as well, so an owner taken over from the filter cannot be
            // exchanged. When no page has an owner, the vehicle page chosen by OpenCard stays in
            // front.
            for (QLineEdit *e : pc_keys->widget(pg.page)->findChildren<QLineEdit *>())
                if (auto *combo = qobject_cast<TZComboEdit *>(e))
                    combo->SetReadOnly(true);
            break;
        }
    }
}

// Runs when the search page comes to the front, by whatever way. The list takes the focus only
// while it holds the result of the current criteria.
void Tattachment_frm::LeaveCard()
{
    CancelEdit();
    if (!btn_search->isEnabled())
        tv->setFocus();
}

// Ends an edit without storing. It may be called repeatedly, since the flags it acts on are
// cleared in the same call; the destructor, the page change, Cancel and the record steps all rely
// on that.
void Tattachment_frm::CancelEdit()
{
    // The unlocking has to come before the id is put back below, because the lock was taken for
    // the id that is current now.
    if (m_locked && m_currentId > 0)
        Tdata_mod::Instance()->UnlockRecord(QStringLiteral("ATTACHMENT"), m_currentId);
    m_locked = false;
    // A new card had set the id to 0; the row the user came from becomes current again.
    if (m_new && m_rememberedId > 0)
        m_currentId = m_rememberedId;
    m_new = m_modify = false;
}

// Shows a vehicle by its id. If no row is found, value(0) yields an empty map: the texts are
// blank, but both fields still carry the car id.
void Tattachment_frm::ShowVehicle(int carId)
{
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select LIC_PLATE_NUM, VIN_NUMBER, CARTYPE_DESC from CAR where CAR_ID = :pid"),
        {{QStringLiteral("pid"), carId}}, m_session);
    const QVariantMap r = rows.value(0);
    afSetKey(k_lic_plate, r.value(QStringLiteral("LIC_PLATE_NUM")).toString(), carId);
    afSetKey(k_vin, r.value(QStringLiteral("VIN_NUMBER")).toString(), carId);
    k_model->setText(r.value(QStringLiteral("CARTYPE_DESC")).toString());
}

// Serves the partner field of the search and of the card. The dialog starts from the present key
// and text and returns the chosen name through text; an id of 0 or less leaves the field as it
// was.
void Tattachment_frm::chooseCustomer(TZComboEdit *edit, QPlainTextEdit *memo)
{
    if (edit->ReadOnly())
        return;
    QString text = edit->text();
    const int id = TNeighbourServices::ChooseCustomer(this, afKey(edit), text, 0);
    if (id <= 0)
        return;
    afSetKey(edit, text, id);
    memo->setPlainText(text);
    // afSetKey emits no signal, so a new partner in the criteria has to be reported by hand. On
    // the card there is no search result to drop.
    if (edit == cmbe_cus)
        CriteriaChanged();
}

// Works like chooseCustomer: nothing changes without a chosen id, and only the search field drops
// the list.
void Tattachment_frm::chooseType(TZComboEdit *edit)
{
    if (edit->ReadOnly())
        return;
    QString text = edit->text();
    const int id = ChooseAttachmentType(afKey(edit), text, true, true);
    if (id <= 0)
        return;
    afSetKey(edit, text, id);
    if (edit == cmbe_type)
        CriteriaChanged();
}

// Lets the user pick the owner record for one of the key fields, with the typed text as the
// starting point. Invoices have a search window of their own; the other fields are mapped to a
// record kind for ChooseRecord.
void Tattachment_frm::chooseKey(TZComboEdit *edit)
{
    if (edit->ReadOnly())
        return;
    const QString typed = edit->text().trimmed();
    if (edit == k_inv) {
        // The invoice header search for the typed number (the part before " - ").
        TInvoiceSearchRequest request;
        request.owner = this;
        request.invoiceTypes = {12, 8, 5, 13, 1};
        // The field shows "filing number - invoice number", so for "F12 - X7" the search starts
        // with "F12". A text without the separator is used whole.
        request.searchText = typed.section(QStringLiteral(" - "), 0, 0);
        if (TNeighbourServices::ShowInvoiceHeaderSearch(request) && !request.chosen.isEmpty()) {
            const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
                QStringLiteral("select filing_prefix || ' - ' || prefix_str(inv_prefix, inv_year, inv_serial) t "
                               "from invoice where inv_id = :pid"),
                {{QStringLiteral("pid"), request.chosen.first()}}, m_session);
            // The text is rebuilt from the chosen invoice in the same "a - b" form, so the next
            // search can split it again. The first chosen invoice is taken.
            afSetKey(edit, rows.value(0).value(QStringLiteral("T")).toString(), request.chosen.first());
        }
        return;
    }
    // The other key pages choose their record in the window of the area that keeps it.
    TRecordKind kind = rkCount;
    if (edit == k_lic_plate || edit == k_vin)
        kind = rkVehicle;
    else if (edit == k_ugk)
        kind = rkNewVehicleDeal;
    else if (edit == k_hgk)
        kind = rkUsedVehicleDeal;
    else if (edit == k_wkf)
        kind = rkRepairOrder;
    else if (edit == k_dkt)
        kind = rkFiling;
    else if (edit == k_neg)
        kind = rkNegotiation;
    else if (edit == k_art)
        kind = rkArticle;
    else if (edit == k_vou)
        kind = rkDeliveryNote;
    // rkCount is still there when none of the key fields matched, so there is nothing to choose.
    if (kind == rkCount)
        return;
    TChosenRecord chosen;
    if (kind == rkDeliveryNote) {
        // A delivery note is chosen only while the card has none, among the partner's.
        if (afKey(k_vou) > 0)
            return;
        // The card's partner is handed to the chooser; it is 0 when the card has none.
        chosen.customerId = afKey(cmbe_card_cus);
    }
    if (!ChooseRecord(kind, this, typed, chosen) || !chosen.HasKey())
        return;
    // A vehicle fills plate, chassis number and model together, whichever of the two fields was
    // used, so they cannot point to different cars.
    if (kind == rkVehicle) {
        ShowVehicle(chosen.key.toInt());
        return;
    }
    if (kind == rkNewVehicleDeal || kind == rkUsedVehicleDeal) {
        // The card keeps the deal's own key, found by the chosen order number.
        for (const TAttachmentKeyLookup &lookup : afKeyLookups) {
            if (edit->objectName() != QLatin1String(lookup.field))
                continue;
            const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
                QString::fromLatin1(lookup.sql), {{QStringLiteral("t"), chosen.text}}, m_session);
            // The key is taken over only when the order number leads to exactly one deal. With no
            // hit or with several the field keeps its former text and key.
            if (rows.size() == 1)
                afSetKey(edit, rows.first().value(QStringLiteral("T")).toString(), rows.first().value(QStringLiteral("K")));
        }
        return;
    }
    afSetKey(edit, chosen.text, chosen.key);
}

// Copies the fields into m_card before it is packed or written. GUID, folder, file name, sizes and
// the rent contract's key are not touched: they are put into m_card directly when the card is
// loaded, preset or given a file.
void Tattachment_frm::FillCardFromFields()
{
    m_card.typeId = afKey(cmbe_card_type);
    m_card.typeName = cmbe_card_type->text();
    m_card.cusId = afKey(cmbe_card_cus);
    m_card.customer = cmbe_card_cus->text();
    m_card.memo = m_card_memo->toPlainText();
    // Both fields name the same vehicle, but a preset may give a key to just one of them. With 12
    // behind the plate and 0 behind the chassis number the larger value, 12, is the car.
    m_card.carId = qMax(afKey(k_lic_plate), afKey(k_vin));
    m_card.licPlateNum = k_lic_plate->text();
    m_card.vinNumber = k_vin->text();
    m_card.model = k_model->text();
    m_card.ugkId = afTextKey(k_ugk);
    m_card.ugkOrderNo = k_ugk->text();
    m_card.hgkId = afTextKey(k_hgk);
    m_card.hgkOrderNo = k_hgk->text();
    m_card.wkfId = afKey(k_wkf);
    m_card.wkfNumber = k_wkf->text();
    m_card.invId = afKey(k_inv);
    m_card.invNumber = k_inv->text();
    m_card.docketingId = afKey(k_dkt);
    m_card.docketingNumber = k_dkt->text();
    m_card.vhcNegotiationId = afKey(k_neg);
    m_card.negotiationNumber = k_neg->text();
    m_card.artId = afKey(k_art);
    m_card.article = k_art->text();
    m_card.voucherId = afKey(k_vou);
}

// Stores the card and returns whether that worked. After a refusal or an error the mode flags and
// the fields are unchanged, so the user can go on editing.
bool Tattachment_frm::WriteAttachment()
{
    FillCardFromFields();
    // A card without an id takes the form's current one. For a new card that is 0 as well, so
    // btnLoadAttachmentClick has to clear both ids between two files.
    if (m_card.id <= 0)
        m_card.id = m_currentId;
    try {
        if (!WriteAttachmentRecord(m_card))
            return false;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    // The form no longer counts itself as holding the lock, so a following CancelEdit sends no
    // unlock. The id the card carries after the write becomes the current one, and the next search
    // locates it.
    m_locked = false;
    m_currentId = m_card.id;
    return true;
}

// Packs one or more files into the card. A single file waits for the Save button; with several,
// the last one is saved here too.
void Tattachment_frm::btnLoadAttachmentClick()
{
    if (!m_card.guid.isEmpty() &&
        AppMessageDlg(GetLangText(4000162, QStringLiteral("Figyelem új csatolt fájl rögzítésével a korábban rögzített "
                                                          "csatolt fájl megszűnik. Valóban ezt akarja?")),
                      mtConfirmation, TMsgDlgButtons(mbYes) | mbCancel, mbCancel) != mrYes)
        return;
    // Files set by the caller are used once: the list is emptied at once, so a second click asks
    // the user for a file.
    QStringList files = PresetFiles;
    PresetFiles.clear();
    if (files.isEmpty()) {
        const QString filter = GetLangText(0, QStringLiteral("Minden fájl (*.*)")) + QStringLiteral(" (*)");
        // Several files can be chosen only for a new card, since a stored attachment has room for
        // one file.
        if (m_new)
            files = QFileDialog::getOpenFileNames(this, QString(), m_card.fileName, filter);
        else
            files = QStringList{QFileDialog::getOpenFileName(this, QString(), m_card.fileName, filter)};
        // A cancelled single-file dialog returns an empty name, which would otherwise count as one
        // file.
        files.removeAll(QString());
    }
    if (files.isEmpty())
        return;
    FillCardFromFields();
    // Every file but the last becomes an attachment of its own with the card's type,
    // remark and keys; the packing stops at the first failure, and what was attached
    // so far stays.
    for (int i = 0; i < files.size(); ++i) {
        // With three files, the first and the second are packed and written in the loop, each
        // followed by a fresh GUID and cleared ids; the third is only packed here and is written
        // by btn_saveClick below.
        if (!PackAttachmentFile(this, m_card, files.at(i)))
            return;
        if (i + 1 < files.size()) {
            if (!WriteAttachment())
                return;
            QString guid;
            Tdata_mod::Instance()->GetServerGuid(guid);
            // The next file needs its own GUID and no id. If m_currentId kept the id just written,
            // WriteAttachment would hand it to the next file, which would then take the place of
            // the first row.
            m_card.guid = guid;
            m_card.id = 0;
            m_currentId = 0;
        }
    }
    e_card_guid->setText(m_card.guid);
    e_card_name->setText(m_card.fileName);
    lb_ori_size->setText(QStringLiteral("%1 %2").arg(m_card.oriSize).arg(GetLangText(0, QStringLiteral("bájt"))));
    lb_zip_size->setText(QStringLiteral("%1 %2").arg(m_card.zipSize).arg(GetLangText(0, QStringLiteral("bájt"))));
    if (files.size() > 1)
        btn_saveClick();
}

// Stores the card and leaves it. False means that nothing was left: the card stays open in its
// mode.
bool Tattachment_frm::btn_saveClick()
{
    if (!WriteAttachment())
        return false;
    // Cleared before the page change, because that runs CancelEdit: with m_new still set it would
    // put the remembered id back, and the search would return to the old row instead of the new
    // one.
    m_new = m_modify = false;
    m_rememberedId = 0;
    // A window opened for one record closes after saving, and ShowFor returns the saved id.
    if (m_singleRecord) {
        accept();
        return true;
    }
    pc_attachment->setCurrentIndex(0);
    SearchAttachments();
    return true;
}

// Steps to the next or previous row and shows its card. Eof and Bof turn true only after a step
// beyond the last or first row, so one row is tried in advance to switch the button off in time.
void Tattachment_frm::btn_NextRecordClick(bool next)
{
    // Ends a running edit while m_currentId still names the locked record; after the move the
    // unlocking would go to the wrong id.
    CancelEdit();
    if (!m_list->Active() || m_list->IsEmpty())
        return;
    next ? m_list->Next() : m_list->Prior();
    const bool atEnd = next ? m_list->Eof() : m_list->Bof();
    TZButton *button = next ? btn_NextRecord : btn_PrevRecord;
    if (!atEnd) {
        // Look one row further to tell whether there is another one.
        next ? m_list->Next() : m_list->Prior();
        // With three rows, stepping from 1 to 2 tries row 3, finds it and steps back to 2.
        // Stepping from 2 to 3 runs into Eof, the cursor stays on row 3, no step back is needed
        // and the button goes off.
        const bool further = next ? !m_list->Eof() : !m_list->Bof();
        if (further)
            next ? m_list->Prior() : m_list->Next();
        button->setEnabled(further && !m_singleRecord);
    } else {
        button->setEnabled(false);
    }
    (next ? btn_PrevRecord : btn_NextRecord)->setEnabled(!m_singleRecord);
    m_currentId = m_list->FieldByName(QStringLiteral("ATTACHMENT_ID"))->AsInteger();
    const bool nextOn = btn_NextRecord->isEnabled(), prevOn = btn_PrevRecord->isEnabled();
    // Keeps OpenCard from switching the two step buttons on again, so they stay as worked out
    // above.
    m_loading = true;
    OpenCard();
    m_loading = false;
    btn_NextRecord->setEnabled(nextOn);
    btn_PrevRecord->setEnabled(prevOn);
}

// Saves the type, partner, remark, the two check boxes and the list's layout as a named criteria
// set. The item numbers are the keys of the stored values: ApplyCriteriaSet reads the same ones,
// so both methods have to change together.
void Tattachment_frm::SaveCriteria()
{
    Tssc_saveform form(this);
    form.Set_formid(115, m_criteriaSetId);
    form.add_checkbox(11, cb_partname->isChecked(), false);
    form.add_checkbox(12, cb_deleted->isChecked(), false);
    form.add_int(13, afKey(cmbe_type));
    form.add_int(14, afKey(cmbe_cus));
    form.add_str(15, cmbe_type->text());
    form.add_str(16, cmbe_cus->text());
    form.add_str(17, e_memo->text());
    form.add_grid_layout(300, tv);
    // The set's id is remembered and passed to the next saving through Set_formid.
    if (form.exec() == QDialog::Accepted)
        m_criteriaSetId = form.SetId();
}

// Lets the user choose a saved set. Nothing changes when the dialog is cancelled or the set cannot
// be opened.
void Tattachment_frm::LoadCriteria()
{
    Tsscload_frm form(this);
    form.Set_formid(115);
    if (form.exec() != QDialog::Accepted || !form.open_ssc(form.SelectedSetId()))
        return;
    m_criteriaSetId = form.SelectedSetId();
    ApplyCriteriaSet(form);
}

// Loads the default set of this search without showing the dialog; the form object merely reads
// the stored values here. Without a default set the criteria stay as they are.
void Tattachment_frm::LoadDefaultCriteria()
{
    const QString setId = DefaultSavedSearchSetId(115);
    if (setId.isEmpty())
        return;
    Tsscload_frm form(this);
    if (!form.open_ssc(setId))
        return;
    m_criteriaSetId = setId;
    ApplyCriteriaSet(form);
}

// Puts an opened set into the criteria. Criteria that a set does not hold, such as dates and
// number ranges, keep their present values. The closing CriteriaChanged drops the list, so the
// user has to search again.
void Tattachment_frm::ApplyCriteriaSet(Tsscload_frm &form)
{
    m_loading = true;
    TZMemTable layout;
    form.load_layout_table(300, &layout);
    // A set without a stored layout leaves the columns as they are.
    if (!layout.IsEmpty())
        Tsscload_frm::ssc_apply_view_layout(tv, &layout);
    form.load_checkbox(11, cb_partname, false);
    form.load_checkbox(12, cb_deleted, false);
    afSetKey(cmbe_type, form.get_str(15), form.get_int(13, 0));
    afSetKey(cmbe_cus, form.get_str(16), form.get_int(14, 0));
    m_cus_info->setPlainText(form.get_str(16));
    e_memo->setText(form.get_str(17));
    m_loading = false;
    CriteriaChanged();
}

// Prepares the window for the caller's wish and runs it. Mode 0 asks for a new card, 1 for
// editing, any other value for viewing; the mode counts only with an id or a filter. The result is
// the current attachment's id after Ok or a single-record save, otherwise 0.
int Tattachment_frm::ShowFor(int id, bool canNew, bool canEdit, int mode, bool singleRecord, bool hideOk)
{
    btn_ok->setVisible(!hideOk);
    m_currentId = id;
    // Both have to agree: the caller's permission cannot replace the user's right.
    const bool edit = HasRight(QStringLiteral("attachment_edit"), false);
    m_canNew = edit && canNew;
    m_canEdit = edit && canEdit;
    m_mode = mode;
    m_singleRecord = singleRecord;
    btn_new_rec->setEnabled(m_canNew);
    btn_search->setEnabled(id == 0);
    btn_search->setDefault(id == 0);
    btn_sscsave->setEnabled(id != 0);
    // The id set above is located by this search, so the list stands on the wanted row before a
    // card is opened.
    if (id != 0 || m_fromFilter)
        SearchAttachments();
    // The frame's New opens a new card even without an id.
    if (id != 0 || m_fromFilter) {
        m_new = mode == 0;
        m_modify = mode == 1;
    }
    // The user's default criteria set of the search: only where the window opens on no
    // record, since applying it empties the list a record's opening has just filled.
    if (id == 0 && !m_fromFilter)
        LoadDefaultCriteria();
    // Unless a card is asked for, a list of exactly one row opens its card.
    const bool oneRow = m_list->Active() && m_list->RecordCount() == 1;
    // The page change opens the card through the connected handler, before the window is shown.
    // The flags for new or modify are therefore set further up.
    if (m_new || m_modify || (oneRow && (id != 0 || m_fromFilter)))
        pc_attachment->setCurrentIndex(1);
    return exec() == QDialog::Accepted ? m_currentId : 0;
}

// Has to be called before ShowFor, which searches at once when a filter is set. The filter is kept
// as a whole, because a new card later takes its keys from it.
void Tattachment_frm::SetFilter(const TAttachmentFilterRec &filter)
{
    m_fromFilter = true;
    m_filter = filter;
    m_loading = true;
    setCriteriaFromFilter();
    m_loading = false;
}

void Tattachment_frm::setCriteriaFromFilter()
{
    const TAttachmentFilterRec &f = m_filter;
    e_memo->setText(f.AttachmentMemo);
    e_name->setText(f.AttachmentName);
    e_ugk->setText(f.UgkOrderNumber);
    e_hgk->setText(f.HgkOrderNumber);
    e_lic_plate->setText(f.LicPlateNum);
    e_vin->setText(f.VinNumber);
    e_wkf_from->setText(f.WkfNumber);
    e_inv_from->setText(f.InvNumber);
    // Filing and negotiation numbers go into both ends of their range, so the two bounds name the
    // same number.
    e_dkt_from->setText(f.DocketingNumber);
    e_dkt_to->setText(f.DocketingNumber);
    e_neg_from->setText(f.VhcNegotiationNumber);
    e_neg_to->setText(f.VhcNegotiationNumber);
    e_art->setText(f.ArtNumber);
    e_vou_from->setText(f.StockVoucher);
    e_rent->setText(f.RentContractNumber);
    // When the filter names a record, partner and type are not made criteria, so they do not
    // narrow down that record's attachments. The partner still reaches a new card through
    // m_filter.
    if (!f.HasRecordKey()) {
        afSetKey(cmbe_cus, f.CusName, f.CusId);
        m_cus_info->setPlainText(f.CusName);
        afSetKey(cmbe_type, f.AttachmentTypeDesc, f.AttachmentTypeId);
    }
}

namespace {

// Decides whether the window may open: the attachment folder has to pass its check, and the user
// needs the view right or the edit right, one of them being enough.
bool afCanOpen()
{
    if (!CheckAttachmentServerDir())
        return false;
    if (HasRight(QStringLiteral("attachment_view"), false) || HasRight(QStringLiteral("attachment_edit"), false))
        return true;
    // The results are not used, as the answer is false in any case; the calls are made for what
    // CheckRight itself does about a missing right.
    Tdata_mod::Instance()->CheckRight(QStringLiteral("attachment_view"));
    Tdata_mod::Instance()->CheckRight(QStringLiteral("attachment_edit"));
    return false;
}

} // namespace

// Opens the window on an id, or on an empty search with id 0, and waits until it is closed. It
// returns 0 when opening is refused or the window is left without Ok.
int ShowAttachmentForm(int id, bool canNew, bool canEdit, int mode, bool singleRecord, TZRpcClientDBSession *session,
                       bool hideOk)
{
    if (!afCanOpen())
        return 0;
    Tattachment_frm form(QApplication::activeWindow(), session);
    return form.ShowFor(id, canNew, canEdit, mode, singleRecord, hideOk);
}

// Opens the window on the records of a filter. With mode 0, a type and a file name it attaches
// that file without showing the window; if one of the three is missing, the window is shown as
// usual.
int ShowAttachmentFormForFilter(int id, const TAttachmentFilterRec &filter, bool canNew, bool canEdit, int mode,
                                bool singleRecord, TZRpcClientDBSession *session, bool hideOk, int typeId,
                                const QString &fileName, const QString &guid, int newId)
{
    if (!afCanOpen())
        return 0;
    Tattachment_frm form(QApplication::activeWindow(), session);
    form.SetFilter(filter);
    if (mode == 0 && typeId != 0 && !fileName.isEmpty()) {
        // The silent attach: the file becomes (or, with an id and GUID, replaces) an
        // attachment of the filter's repair order or filing (with its partner). The
        // caller's file is deleted only once the row is written.
        TAttachmentCard card;
        card.typeId = typeId;
        card.guid = guid;
        // An id of 0 stands for a new attachment. Of the filter's keys just the repair order, the
        // filing and the partner are passed on to the card.
        card.id = newId;
        card.dir = AttachmentServerDir();
        card.wkfId = filter.WkfId;
        card.wkfNumber = filter.WkfNumber;
        card.docketingId = filter.DocketingId;
        card.docketingNumber = filter.DocketingNumber;
        card.cusId = filter.CusId;
        card.customer = filter.CusName;
        try {
            if (PackAttachmentFile(nullptr, card, fileName) && WriteAttachmentRecord(card))
                QFile::remove(fileName);
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(nullptr, e);
        }
        // The silent way returns 0 whether or not the file was attached, so the caller cannot tell
        // the outcome from the result.
        return 0;
    }
    return form.ShowFor(id, canNew, canEdit, mode, singleRecord, hideOk);
}

void ShowAttachmentRegister()
{
    // Id 0 with mode 2 starts on the search page with the user's default criteria, and the null
    // session means the application's own. Ok is hidden, so double click and Enter open a card
    // instead of picking a row.
    ShowAttachmentForm(0, true, true, 2, false, nullptr, true);
}
