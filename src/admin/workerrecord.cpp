/*
 * Shows one worker's record and edits it as a page of the register window, from which it takes the
 * focused row, the current id and the search texts. Enter opens a record by setting the mode,
 * calling load to fill the fields, and then updateButtons and the side pages; a new worker is
 * inserted on the server at once, so the page has a real id to work with. b_saveClick writes
 * through writeWorker, and CancelEdit gives up the edit. An edit of an existing record holds a
 * record lock from load until saving or cancelling releases it. The mode flags, m_id, m_locked and
 * m_createdId are shared by all of these, so they have to change together and before updateButtons
 * reads them.
 */
#include "admin/workerrecord.h"

#include "admin/adminhelpers.h"
#include "admin/worker.h"
#include "admin/workersidepages.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/scrollpage.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "shell/terminalcardreader.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <tuple>

namespace {

// A maxLength of 0 leaves the line edit's own default limit in place, as for the two read-only
// fields e_username and e_USR_GUID.
TZEdit *recordEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// A limit: typed values outside its range are brought within it when the field is left.
TZCustomNumEdit *limitEdit(QWidget *parent, const char *name, double min, double max, int decimals)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetMinValue(min);
    e->SetMaxValue(max);
    e->SetDecimalPlaces(decimals);
    e->SetZeroEmpty(false);
    e->SetDisplayFormat(decimals > 0 ? QStringLiteral("0.##") : QStringLiteral("0"));
    return e;
}

// With autoDefault off, a button does not become the dialog's Enter button merely by having the
// focus. updateButtons hands that role to b_save or b_update explicitly.
TZButton *recordButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A phone list ends with ";".
void endPhoneList(TZEdit *phone)
{
    if (!phone->text().isEmpty() && !phone->text().endsWith(u';'))
        phone->setText(phone->text() + u';');
}

TZButton *contactButton(QWidget *parent, const char *name)
{
    auto *b = new TZButton(QStringLiteral("..."), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A number typed with a decimal comma or point; 0 when empty.
double recordNumber(const TZEdit *e)
{
    QString t = e->text().trimmed();
    t.replace(u',', u'.');
    return t.toDouble();
}

QString recordNumberText(double value)
{
    return QString::number(value, 'f', value == qRound64(value) ? 0 : 2);
}

// Replaces the whole parameter entry with name, type, direction and value. An invalid QVariant is
// how the callers pass a null.
void recordSet(TZRpcClientDBStoredProc &sp, const char *name, TFieldType type, const QVariant &value)
{
    const QString n = QString::fromLatin1(name);
    sp.ParamByName(n) = {n, type, qiro::ParamType::Input, value};
}

// Blank or space-only text becomes null, so clearing a field on the page clears it on the server
// instead of storing an empty string.
QVariant recordText(const TZEdit *e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// A date field as the server's date text; null when empty.
QVariant recordDate(TZDateEdit *e)
{
    const TDateTime d = e->Date();
    return d == NoDate ? QVariant() : QVariant(qiro::ToQDate(d).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
}

// Only the first ten characters are read, so a time part after the date is ignored. Empty or
// unreadable text gives NoDate, which recordDate turns back into null on saving.
void recordSetDate(TZDateEdit *e, const QString &text)
{
    const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    e->SetDate(d.isValid() ? qiro::ToDateTime(d) : NoDate);
}

// Key 0 stands for nothing chosen, which is why load resets with SetKeyValue(0) and recordKey
// turns 0 into null. The source may be null here and be set later; the widget does not own it, and
// the page's destructor detaches it.
TZDBLookupComboBox *recordLookup(QWidget *parent, const char *name, const char *key, const char *list,
                                 TDataSource *source)
{
    auto *l = new TZDBLookupComboBox(parent);
    l->SetName(QString::fromLatin1(name));
    l->SetKeyField(QString::fromLatin1(key));
    l->SetListField(QString::fromLatin1(list));
    l->SetNullValue(0);
    l->SetListSource(source);
    return l;
}

// A lookup's key as the save sends it: null when nothing is chosen.
QVariant recordKey(const TZDBLookupControl *l)
{
    const int key = l->KeyValue().toInt();
    return key > 0 ? QVariant(key) : QVariant();
}

} // namespace

// Creates all fields first, then the lists behind the lookups, then the layout. register_ has to
// be built far enough to have its b_mod_rec button, because updateButtons at the end reads it. A
// failure while loading the lists or the brands is reported and the page still comes up, with
// those lists empty or the brand group hidden.
TworkerRecordPage::TworkerRecordPage(Tworker_frm *register_) : QWidget(register_), m_register(register_)
{
    setObjectName(QStringLiteral("ts_worker_data"));
    e_name = recordEdit(this, "e_name", 100);
    eb_position = recordEdit(this, "eb_position", 50);
    ce_cus_phone = recordEdit(this, "ce_cus_phone", 100);
    ce_cus_mobil = recordEdit(this, "ce_cus_mobil", 100);
    ce_cus_fax = recordEdit(this, "ce_cus_fax", 100);
    ce_cus_email = recordEdit(this, "ce_cus_email", 200);
    sme_postcode = recordEdit(this, "sme_postcode", 10);
    sme_domiciliation = recordEdit(this, "sme_domiciliation", 50);
    e_address = recordEdit(this, "e_address", 100);
    e_username = recordEdit(this, "e_username");
    e_username->setReadOnly(true);
    e_USR_GUID = recordEdit(this, "e_USR_GUID");
    e_USR_GUID->setReadOnly(true);
    e_quick_loginname = recordEdit(this, "e_quick_loginname", QuickCodeLength);
    // eventFilter watches this field to note the code it held on entry, which
    // e_quick_loginnameChange puts back when a typed code is already taken.
    e_quick_loginname->installEventFilter(this);
    connect(e_quick_loginname, &QLineEdit::textEdited, this, [this] { e_quick_loginnameChange(); });
    ebCardCode = recordEdit(this, "ebCardCode", 40);
    e_person_number = recordEdit(this, "e_person_number", 40);
    ce_max_discount = limitEdit(this, "ce_max_discount", 0, 100, 2);
    ce_min_margin = limitEdit(this, "ce_min_margin", -100, 100, 2);
    ce_max_deadline = limitEdit(this, "ce_max_deadline", -100, 1000, 0);
    chk_min_margin = new TZCheckBox(GetLangText(1002145, QStringLiteral("Min.nyereség engedélyezve")), this);
    chk_min_margin->setObjectName(QStringLiteral("chk_min_margin"));
    cbENABLED = new TZCheckBox(QStringLiteral("Engedélyezve"), this);
    cbENABLED->setObjectName(QStringLiteral("cbENABLED"));
    cbENABLED->setEnabled(false);
    cbDELETED = new TZCheckBox(GetLangText(1001082, QStringLiteral("Törölt")), this);
    cbDELETED->setObjectName(QStringLiteral("cbDELETED"));
    cbDELETED->setEnabled(false);
    chk_subcontractor = new TZCheckBox(GetLangText(1012074, QStringLiteral("Alvállalkozó dolgozója")), this);
    chk_subcontractor->setObjectName(QStringLiteral("chk_subcontractor"));
    E_oraber = recordEdit(this, "E_oraber", 12);
    e_teljber = recordEdit(this, "e_teljber", 12);
    e_haviber = recordEdit(this, "e_haviber", 12);
    m_wageTypes = new QButtonGroup(this);
    const char *wageCaptions[] = {"Csak órabér", "Csak teljesítménybér", "Órabér + telj.bér"};
    // The button ids are the stored wage type, 1 to 3, while the array is indexed from 0. So type
    // 2 is rb_bertype[1], and every access elsewhere subtracts one.
    for (int i = 0; i < 3; ++i) {
        rb_bertype[i] = new QRadioButton(QString::fromUtf8(wageCaptions[i]), this);
        rb_bertype[i]->setObjectName(QStringLiteral("rb_bertype%1").arg(i + 1));
        m_wageTypes->addButton(rb_bertype[i], i + 1);
    }
    // idClicked reports only a user's click. When load ticks a button itself, setWageType does not
    // run, so the amounts just loaded are not zeroed; updateButtons then sets which wage fields
    // are enabled.
    connect(m_wageTypes, &QButtonGroup::idClicked, this, [this](int id) { setWageType(id); });
    // The hourly and monthly wages are two views of one value: leaving either field recalculates
    // the other. Only the hourly wage is sent on saving, and load derives the monthly one from it
    // again, so both handlers must stay if the two are to agree.
    connect(E_oraber, &QLineEdit::editingFinished, this,
            [this] { e_haviber->setText(recordNumberText(MonthlyWage(recordNumber(E_oraber)))); });
    connect(e_haviber, &QLineEdit::editingFinished, this,
            [this] { E_oraber->setText(recordNumberText(HourlyWage(recordNumber(e_haviber)))); });
    // toggled also fires when load ticks or clears the box, even for a record that is only viewed,
    // so it may enable the margin field for a moment. Enter calls updateButtons after load, which
    // sets the field by mode again.
    connect(chk_min_margin, &QCheckBox::toggled, this, [this](bool on) {
        ce_min_margin->setEnabled(on);
        if (!on)
            ce_min_margin->SetValue(0);
    });
    connect(sme_postcode, &QLineEdit::textEdited, this, [this] { sme_postcodeChange(); });
    connect(sme_postcode, &QLineEdit::editingFinished, this, [this] { sme_postcodeExit(); });
    connect(sme_domiciliation, &QLineEdit::editingFinished, this, [this] { sme_domiciliationExit(); });
    for (TZEdit *phone : {ce_cus_phone, ce_cus_mobil, ce_cus_fax})
        connect(phone, &QLineEdit::editingFinished, this, [phone] { endPhoneList(phone); });
    btn_ce_cus_phone = contactButton(this, "btn_ce_cus_phone");
    btn_ce_cus_mobil = contactButton(this, "btn_ce_cus_mobil");
    btn_ce_cus_fax = contactButton(this, "btn_ce_cus_fax");
    btn_qsearch = contactButton(this, "btn_qsearch");
    // The lambda copies edit and kind through initialisers because C++17 does not let a lambda
    // capture a structured binding by name. The copies are needed anyway, as the loop variables
    // are gone when a button is clicked.
    for (const auto &[button, edit, kind] :
         {std::tuple{btn_ce_cus_phone, ce_cus_phone, 3}, std::tuple{btn_ce_cus_fax, ce_cus_fax, 4},
          std::tuple{btn_ce_cus_mobil, ce_cus_mobil, 5}})
        connect(button, &QPushButton::clicked, this,
                [this, edit = edit, kind = kind] { ce_cus_phoneButtonClick(edit, kind); });
    connect(btn_qsearch, &QPushButton::clicked, this, [this] { ce_cus_emailButtonClick(); });
    btn_postcode = contactButton(this, "btn_postcode");
    btn_city = contactButton(this, "btn_city");
    // The flag tells the register which of the two fields the search starts from: true for the
    // postcode, false for the city.
    connect(btn_postcode, &QPushButton::clicked, this, [this] { choosePostcode(true); });
    connect(btn_city, &QPushButton::clicked, this, [this] { choosePostcode(false); });

    b_save = recordButton(this, "b_save", 1000035, "Ok");
    b_cancel = recordButton(this, "b_cancel", 1000036, "Cancel");
    b_update = recordButton(this, "b_update", 1000033, "&Modify");
    b_next_record = recordButton(this, "b_next_record", 1000132, "Next record");
    b_previous_record = recordButton(this, "b_previous_record", 1000133, "Prev. record");
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    connect(b_update, &QPushButton::clicked, this, [this] { b_updateClick(); });
    connect(b_next_record, &QPushButton::clicked, this, [this] { Step(1); });
    connect(b_previous_record, &QPushButton::clicked, this, [this] { Step(-1); });

    m_titles = std::make_unique<TZRpcClientDBQuery>();
    m_titleSource = std::make_unique<TDataSource>();
    m_titleSource->SetDataSet(m_titles.get());
    dbcb_cus_title = recordLookup(this, "dbcb_cus_title", "CUS_TITLE_ID", "DESCRIPTION", m_titleSource.get());
    auto *data = new QFormLayout;
    data->addRow(GetLangText(1001005, QStringLiteral("Név")), e_name);
    data->addRow(GetLangText(4000198, QStringLiteral("Titulus")), dbcb_cus_title);
    data->addRow(GetLangText(1001031, QStringLiteral("Beosztás")), eb_position);
    for (const auto &[caption, edit, button] : {std::tuple{"Telefon", ce_cus_phone, btn_ce_cus_phone},
                                                std::tuple{"Mobil", ce_cus_mobil, btn_ce_cus_mobil},
                                                std::tuple{"Telefax", ce_cus_fax, btn_ce_cus_fax},
                                                std::tuple{"E-mail", ce_cus_email, btn_qsearch}}) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        data->addRow(QString::fromUtf8(caption), row);
    }
    for (const auto &[caption, edit, button] : {std::tuple{"Irányítószám", sme_postcode, btn_postcode},
                                                std::tuple{"Város", sme_domiciliation, btn_city}}) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        data->addRow(QString::fromUtf8(caption), row);
    }
    data->addRow(QStringLiteral("Cím"), e_address);
    auto *flags = new QHBoxLayout;
    flags->addWidget(cbENABLED);
    flags->addWidget(cbDELETED);
    flags->addWidget(chk_subcontractor);
    data->addRow(flags);

    deBeginState = new TZDateEdit(this);
    deBeginState->setObjectName(QStringLiteral("deBeginState"));
    deEndState = new TZDateEdit(this);
    deEndState->setObjectName(QStringLiteral("deEndState"));
    ceUGKMaxDiscountPercent = limitEdit(this, "ceUGKMaxDiscountPercent", -100, 100, 2);
    ceUGKMaxReservingDay = limitEdit(this, "ceUGKMaxReservingDay", 0, 999, 0);
    // Accepts hours 0 to 23 with one or two digits and minutes with exactly two: "8:05" and
    // "23:59" pass, "24:00" and "8:5" do not.
    const QRegularExpression time(QStringLiteral("^([01]?\\d|2[0-3]):[0-5]\\d$"));
    dpStartTime = recordEdit(this, "dpStartTime", 5);
    dpEndTime = recordEdit(this, "dpEndTime", 5);
    for (TZEdit *e : {dpStartTime, dpEndTime})
        e->setValidator(new QRegularExpressionValidator(time, e));
    spe = new QSpinBox(this);
    spe->setObjectName(QStringLiteral("spe"));
    // QSpinBox brings values set by code into this range as well: a stored 5 would show as 10 and
    // a stored 150 as 120. From the default of 15 the arrows go to 30, 45 and so on, up to 120.
    spe->setRange(10, 120);
    spe->setSingleStep(15);
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    m_signatures = std::make_unique<TZRpcClientDBQuery>();
    m_signatureSource = std::make_unique<TDataSource>();
    m_signatureSource->SetDataSet(m_signatures.get());
    // These two lookups start without a list because the shared lists come from calls that may
    // throw. They are attached inside the try block below, so a failure there leaves an empty
    // lookup instead of ending the constructor.
    dblcmbSkill = recordLookup(this, "dblcmbSkill", "ID", "DESCRIPTION", nullptr);
    dblcmServiceCostcover = recordLookup(this, "dblcmServiceCostcover", "ID", "DESCRIPTION", nullptr);
    dblcmbSignature =
        recordLookup(this, "dblcmbSignature", "PICTUREID", "PICTURENAME", m_signatureSource.get());
    m_sectors = std::make_unique<TZRpcClientDBQuery>();
    m_sectorSource = std::make_unique<TDataSource>();
    m_sectorSource->SetDataSet(m_sectors.get());
    dblcmbAgazat = recordLookup(this, "dblcmbAgazat", "AGAZAT_ID", "DESCRIPTION", m_sectorSource.get());
    // Gets its list in load, for each record, not here.
    dbc_worker = recordLookup(this, "dbc_worker", "CUS_LINK_ID", "NAME", nullptr);
    try {
        if (lookups) {
            dblcmbSkill->SetListSource(lookups->GetLabourSkillDS());
            dblcmServiceCostcover->SetListSource(lookups->GetCostcoverDS());
        }
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            m_signatures->SetSession(dm->GetAppSession());
            m_signatures->SetSql({QStringLiteral("select pictureid, picturename from biz_form_picture_name "
                                                 "order by picturename")});
            m_signatures->Open();
            // The titles in the session's language.
            m_titles->SetSession(dm->GetAppSession());
            m_titles->SetSql(
                {QStringLiteral("select t.cus_title_id, paramsname('CUS_TITLE', :plang_id, "
                                "t.cus_title_id) description from cus_title t where t.deleted is null "
                                "order by 2")});
            m_sectors->SetSession(dm->GetAppSession());
            m_sectors->SetSql(
                {QStringLiteral("select a.agazat_id, paramsname('AGAZAT', :plang_id, a.agazat_id) "
                                "description from agazat a order by 2")});
            // Both queries name the language by a number one above the active language, so
            // language 0 is sent as 1. Without a language source, 1 is used.
            const TZLanguageSource *source = GetLanguageSource();
            for (TZRpcClientDBQuery *q : {m_titles.get(), m_sectors.get()}) {
                qiro::Param *language = q->ParamByName(QStringLiteral("plang_id"));
                language->dataType = ftInteger;
                language->value = source ? source->ActiveLanguage() + 1 : 1;
                q->Open();
            }
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // The outside services' credentials: a password is only ever typed, never shown.
    e_ewanet_username = recordEdit(this, "e_ewanet_username", 40);
    e_xentry_user = recordEdit(this, "e_xentry_user", 40);
    e_ewanet_password = recordEdit(this, "e_ewanet_password", 20);
    e_qiroconnect_user = recordEdit(this, "e_qiroconnect_user", 40);
    e_qiroconnect_password = recordEdit(this, "e_qiroconnect_password", 40);
    // load clears both fields for every record and never fills them, so an empty field showing the
    // placeholder, "(unchanged)", is the normal state. writeWorker relies on this to tell a newly
    // typed password from one left alone.
    for (TZEdit *e : {e_ewanet_password, e_qiroconnect_password}) {
        e->setEchoMode(QLineEdit::Password);
        e->setPlaceholderText(QStringLiteral("(változatlan)"));
    }
    gb_mercedes = new QGroupBox(QStringLiteral("MERCEDES"), this);
    auto *mercedes = new QFormLayout(gb_mercedes);
    mercedes->addRow(QStringLiteral("EWANET Bejelentkezési név"), e_ewanet_username);
    mercedes->addRow(QStringLiteral("EWANET Jelszó"), e_ewanet_password);
    mercedes->addRow(QStringLiteral("XENTRY web bejelentkezési név"), e_xentry_user);
    gb_qiroconnect = new QGroupBox(GetLangText(2300024, QStringLiteral("Qiro Connect")), this);
    auto *connectForm = new QFormLayout(gb_qiroconnect);
    connectForm->addRow(QStringLiteral("Bejelentkezési név"), e_qiroconnect_user);
    connectForm->addRow(QStringLiteral("Jelszó"), e_qiroconnect_password);
    // The group appears if any system brand reads MERCEDES, whatever its case. A missing BRAND
    // column ends the loop at once and leaves the group hidden. Hiding does not affect the data:
    // load still fills the user names and writeWorker still sends them back.
    bool mercedesBrand = false;
    if (lookups) {
        try {
            if (TDataSource *brands = lookups->GetSystemBrandsDS(0); brands && brands->DataSet()) {
                TDataSet *ds = brands->DataSet();
                const TField *brand = ds->FindField(QStringLiteral("BRAND"));
                for (int row = 0; brand && row < ds->RecordCount(); ++row)
                    mercedesBrand = mercedesBrand || ds->ValueAt(row, brand).toString().toUpper() == QLatin1String("MERCEDES");
            }
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    gb_mercedes->setVisible(mercedesBrand);
    gb_qiroconnect->setVisible(m_register->LocalityVersion() == QLatin1String("SK"));

    auto *pages = new QTabWidget(this);
    pc_others = pages;
    pages->setObjectName(QStringLiteral("pc_others"));
    auto *userPage = new QWidget(pages);
    ts_user_data = userPage;
    auto *userForm = new QFormLayout(userPage);
    userForm->addRow(GetLangText(1002146, QStringLiteral("Bejelentkezési név")), e_username);
    userForm->addRow(QStringLiteral("Egyedi azonosító(GUID)"), e_USR_GUID);
    userForm->addRow(QStringLiteral("Gyors bejelentkezési kód"), e_quick_loginname);
    {
        const Tdata_mod *dm = Tdata_mod::Instance();
        // Only the row is hidden when quick login is off. The field still takes the stored code
        // from load and gives it back on saving, so an edit on such an installation does not lose
        // it.
        userForm->setRowVisible(e_quick_loginname, dm && dm->IniFileValues().quick_login_enabled);
    }
    // The store and service limits stand apart from the vehicle sales ones below, which
    // carry a discount limit of the same name.
    gb_store_service = new QGroupBox(
        GetLangText(2204524, QStringLiteral("Raktár / Szervíz specifikus paraméterek")), userPage);
    gb_store_service->setObjectName(QStringLiteral("gb_store_service"));
    auto *storeForm = new QFormLayout(gb_store_service);
    storeForm->addRow(QStringLiteral("Max. engedmény %"), ce_max_discount);
    auto *margin = new QHBoxLayout;
    margin->addWidget(ce_min_margin);
    margin->addWidget(chk_min_margin);
    storeForm->addRow(QStringLiteral("Min nyereség %"), margin);
    storeForm->addRow(QStringLiteral("Max.fiz.határidő nap"), ce_max_deadline);
    userForm->addRow(gb_store_service);
    auto *ugk = new QGroupBox(GetLangText(2204523, QStringLiteral("UGK specifikus paraméterek")), userPage);
    auto *ugkForm = new QFormLayout(ugk);
    ugkForm->addRow(QStringLiteral("Max. engedmény %"), ceUGKMaxDiscountPercent);
    ugkForm->addRow(QStringLiteral("Max. foglalás nap"), ceUGKMaxReservingDay);
    userForm->addRow(ugk);
    pages->addTab(userPage, GetLangText(1002141, QStringLiteral("Felhasználó adatai")));
    auto *otherPage = new QWidget(pages);
    ts_other_data = otherPage;
    auto *otherForm = new QFormLayout(otherPage);
    auto *wageTypes = new QHBoxLayout;
    for (QRadioButton *r : rb_bertype)
        wageTypes->addWidget(r);
    otherForm->addRow(GetLangText(4000293, QStringLiteral("Bértípus")), wageTypes);
    gb_wages = new QGroupBox(GetLangText(1010664, QStringLiteral("BM90 béradatok")), otherPage);
    gb_wages->setObjectName(QStringLiteral("gb_wages"));
    auto *wageForm = new QFormLayout(gb_wages);
    wageForm->addRow(QStringLiteral("Órabér"), E_oraber);
    wageForm->addRow(QStringLiteral("Teljesítménybér"), e_teljber);
    wageForm->addRow(QStringLiteral("Havi fix"), e_haviber);
    otherForm->addRow(gb_wages);
    otherForm->addRow(QStringLiteral("Kártya kód"), ebCardCode);
    otherForm->addRow(QStringLiteral("Szem. szám"), e_person_number);
    otherForm->addRow(GetLangText(4000295, QStringLiteral("Státusz kezdete")), deBeginState);
    otherForm->addRow(GetLangText(4000296, QStringLiteral("Státusz vége")), deEndState);
    auto *calendar = new QGroupBox(GetLangText(2102608, QStringLiteral("Feladat naptár")), otherPage);
    auto *calendarForm = new QFormLayout(calendar);
    calendarForm->addRow(QStringLiteral("Kezdő dátum.:"), dpStartTime);
    calendarForm->addRow(QStringLiteral("Záró dátum.:"), dpEndTime);
    calendarForm->addRow(QStringLiteral("Idő beosztás: (perc)"), spe);
    otherForm->addRow(calendar);
    otherForm->addRow(QStringLiteral("Szakértelem"), dblcmbSkill);
    otherForm->addRow(QStringLiteral("Aláírás"), dblcmbSignature);
    otherForm->addRow(QStringLiteral("Szerviz költséghely"), dblcmServiceCostcover);
    otherForm->addRow(QStringLiteral("Ágazat"), dblcmbAgazat);
    otherForm->addRow(GetLangText(1000680, QStringLiteral("CRM felhasználó")), dbc_worker);
    otherForm->addRow(gb_mercedes);
    otherForm->addRow(gb_qiroconnect);
    pages->addTab(otherPage, GetLangText(4000294, QStringLiteral("Egyéb adatok")));
    // Takes the tab widget so that it can work with it next to the two pages above. The destructor
    // deletes this object explicitly, ahead of the tab widget.
    sidePages = new TworkerSidePages(this, pages);
    // Remembers the open lower page, so that Enter can show the same one again when the user steps
    // from worker to worker.
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) { m_sidePage = index; });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_previous_record);
    buttons->addWidget(b_next_record);
    buttons->addStretch(1);
    buttons->addWidget(b_update);
    buttons->addWidget(b_save);
    buttons->addWidget(b_cancel);

    // The fields and the lower pages are taller than a small screen leaves: they scroll,
    // the buttons below them stay in sight.
    auto *fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("ts_worker_fields"));
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addLayout(data);
    fieldsLayout->addWidget(pages, 1);
    ScrollPageContent(fields);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields, 1);
    layout->addLayout(buttons);
    // Must come after all the widgets and ts_user_data exist, since it touches nearly every one of
    // them.
    updateButtons();
    // A click in the e-mail field opens the worker's addresses as its button does.
    ce_cus_email->installEventFilter(this);

    // Only a port that could not be opened is worth a message; any other outcome of Open passes
    // silently. The page works without a reader, as the card code can also be typed.
    cardReader = new TTerminalCardReader(this);
    connect(cardReader, &TTerminalCardReader::BytesArrived, this, &TworkerRecordPage::Tcom_1RxChar);
    if (cardReader->Open() == TTerminalCardReader::Opened::PortFailed)
        AppMessageDlg(FormatB(GetLangText(1011503, QStringLiteral("A kártyaolvasó portja nem nyitható meg: %s")),
                              {cardReader->PortName()}),
                      mtError, mbOK);
}

// Runs for each chunk of bytes from the port. A chunk need not complete a code: Feed then returns
// no value and the method waits for the next one. Once a code is there, Purge is called even if
// the record is only viewed, so what is left over from that card is dropped in either mode.
void TworkerRecordPage::Tcom_1RxChar(const QByteArray &bytes)
{
    TCardPacketReader *card = cardReader->Packets();
    if (!card)
        return;
    const std::optional<QString> code = card->Feed(bytes);
    if (!code)
        return;
    cardReader->Purge();
    // Only a record being edited takes it: a record only viewed keeps showing its own.
    if (Editing())
        ebCardCode->setText(*code);
}

void TworkerRecordPage::CloseCardReader()
{
    cardReader->Close();
}

// The order matters because the datasets are members and the lookups are child widgets: members
// are destroyed right after this body, while ~QWidget deletes the children later. Detaching the
// lists here keeps a lookup from pointing at a dataset or source that is already gone. A new
// lookup on the page has to be added to this loop too.
TworkerRecordPage::~TworkerRecordPage()
{
    // Its grids are children of the page control: the lists go while the grids live.
    delete sidePages;
    sidePages = nullptr;
    for (TZDBLookupComboBox *l :
         {dbcb_cus_title, dblcmbSkill, dblcmServiceCostcover, dblcmbSignature, dblcmbAgazat, dbc_worker})
        l->SetListSource(nullptr);
}

// Applies a wage type the user clicked: 1 is hourly, 2 is performance, 3 is both. The amounts that
// do not belong to the type are set to 0, not just disabled, so saving stores 0 for them. With
// type 2, for example, the hourly and monthly fields become "0" and only e_teljber can be edited.
// A type outside 1 to 3 is reported and handled as 1.
void TworkerRecordPage::setWageType(int type)
{
    if (type < 1 || type > 3) {
        AppMessageDlg(QStringLiteral("Programmer error in WORKER.RG_SETBERTYPE"), mtError, mbOK);
        type = 1;
    }
    rb_bertype[type - 1]->setChecked(true);
    const bool hourly = type != 2;
    const bool performance = type != 1;
    E_oraber->setEnabled(hourly && Editing());
    e_haviber->setEnabled(hourly && Editing());
    e_teljber->setEnabled(performance && Editing());
    if (!hourly) {
        E_oraber->setText(QStringLiteral("0"));
        e_haviber->setText(QStringLiteral("0"));
    }
    if (!performance)
        e_teljber->setText(QStringLiteral("0"));
}

// Derives the enabled state of the whole page from the mode, the record id, the user's rights and
// a few field values. It remembers nothing itself, so it has to run again after any of these
// change. The first pass enables by mode alone, and the lines after it narrow single fields down,
// so the later steps must stay later.
void TworkerRecordPage::updateButtons()
{
    const bool editing = Editing();
    b_save->setEnabled(editing);
    // Modifying needs a saved record and the register's own modify button to be enabled, so
    // whatever rule governs that button also holds here.
    b_update->setEnabled(!editing && m_id != 0 && m_register->b_mod_rec->isEnabled());
    // The Enter key follows the mode: it saves while editing and starts editing while viewing.
    b_save->setDefault(editing);
    b_update->setDefault(!editing);
    for (QWidget *w : std::initializer_list<QWidget *>{e_name,
                                                       eb_position,
                                                       ce_cus_phone,
                                                       ce_cus_mobil,
                                                       ce_cus_fax,
                                                       ce_cus_email,
                                                       sme_postcode,
                                                       sme_domiciliation,
                                                       btn_postcode,
                                                       btn_city,
                                                       e_address,
                                                       ebCardCode,
                                                       e_person_number,
                                                       ce_max_discount,
                                                       ce_max_deadline,
                                                       chk_min_margin,
                                                       chk_subcontractor,
                                                       rb_bertype[0],
                                                       rb_bertype[1],
                                                       rb_bertype[2],
                                                       deBeginState,
                                                       deEndState,
                                                       ceUGKMaxDiscountPercent,
                                                       ceUGKMaxReservingDay,
                                                       dpStartTime,
                                                       dpEndTime,
                                                       spe,
                                                       e_ewanet_username,
                                                       e_ewanet_password,
                                                       e_xentry_user,
                                                       e_qiroconnect_user,
                                                       e_qiroconnect_password})
        w->setEnabled(editing);
    e_quick_loginname->setEnabled(editing);
    for (TZDBLookupComboBox *l :
         {dbcb_cus_title, dblcmbSkill, dblcmServiceCostcover, dblcmbSignature, dblcmbAgazat, dbc_worker})
        l->SetEnabled(editing);
    // The margin can be changed only while its box is ticked. It is left out of the list above so
    // that this one condition decides.
    ce_min_margin->setEnabled(editing && chk_min_margin->isChecked());
    // The discount limits are the discount-limits right's to change.
    const bool discounts = HasRight(QStringLiteral("employe_discount"), false);
    for (TZCustomNumEdit *e : {ce_max_discount, ceUGKMaxDiscountPercent})
        e->setEnabled(editing && discounts);
    // A saved worker's numbers and addresses can be looked at while viewing too.
    for (TZButton *b : {btn_ce_cus_phone, btn_ce_cus_mobil, btn_ce_cus_fax, btn_qsearch})
        b->setEnabled(m_id > 0);
    // A worker's login and limits are edited only for a worker with a login name, and
    // where the installation names the one user who edits them, by that user alone.
    Tdata_mod *dm = Tdata_mod::Instance();
    const int userDataEditor = dm ? dm->GetSysParamInt(QStringLiteral("enable_worker")) : 0;
    // Disabling the page disables everything on it in Qt, whatever the single fields were set to
    // above. A parameter of 0 or less names no particular user; a value of 12 would let only the
    // user with id 12 edit this page.
    ts_user_data->setEnabled(editing && !e_username->text().trimmed().isEmpty() &&
                             (userDataEditor < 1 || (dm && userDataEditor == dm->LoggedUserData().id)));
    // checkedId is -1 when no button is ticked, which is taken as type 1. Unlike setWageType, the
    // lines below change only the enabled state and keep the amounts, so they can run on a freshly
    // loaded record.
    const int type = std::max(1, m_wageTypes->checkedId());
    E_oraber->setEnabled(editing && type != 2);
    e_haviber->setEnabled(editing && type != 2);
    e_teljber->setEnabled(editing && type != 1);
    if (editing)
        e_name->setFocus();
}

// Resets every field and then fills it from the record with this id. An id of 0 stops after the
// defaults, and so does an id the query does not find. While modifying, it also takes the record
// lock and falls back to viewing when the lock is refused. Enter must have set m_modify and m_new
// beforehand and must call updateButtons afterwards.
void TworkerRecordPage::load(int id)
{
    // New-record defaults first.
    for (TZEdit *e :
         {e_name, eb_position, ce_cus_phone, ce_cus_mobil, ce_cus_fax, ce_cus_email, e_username, e_USR_GUID,
          e_quick_loginname, ebCardCode, e_person_number, E_oraber, e_teljber, e_haviber})
        e->clear();
    m_quickCodeOnEntering.clear();
    // A new worker starts with what was typed into the register's search fields, so a search that
    // found nobody can be turned into a record without retyping. For an existing worker these
    // texts are overwritten further down.
    e_name->setText(m_register->e_searchname->text());
    sme_postcode->setText(m_register->sme_search_postcode->text());
    sme_domiciliation->setText(m_register->sme_search_domiciliation->text());
    e_address->setText(m_register->e_search_address->text());
    for (TZCustomNumEdit *e : {ce_max_discount, ce_min_margin, ce_max_deadline, ceUGKMaxDiscountPercent, ceUGKMaxReservingDay})
        e->SetValue(0);
    chk_min_margin->setChecked(true);
    cbENABLED->setChecked(true);
    cbDELETED->setChecked(false);
    chk_subcontractor->setChecked(false);
    rb_bertype[0]->setChecked(true);
    // Clearing the passwords here also keeps one typed for the previous worker from being saved
    // with this one.
    for (TZEdit *e :
         {e_ewanet_username, e_ewanet_password, e_xentry_user, e_qiroconnect_user, e_qiroconnect_password})
        e->clear();
    deBeginState->SetDate(NoDate);
    deEndState->SetDate(NoDate);
    dpStartTime->setText(QStringLiteral("08:00"));
    dpEndTime->setText(QStringLiteral("17:00"));
    spe->setValue(15);
    for (TZDBLookupComboBox *l :
         {dbcb_cus_title, dblcmbSkill, dblcmServiceCostcover, dblcmbSignature, dblcmbAgazat, dbc_worker})
        l->SetKeyValue(0);
    // A save drops the cached worker lists: the list is taken again for every record.
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance(); lookups && Tdata_mod::Instance())
        dbc_worker->SetListSource(
            lookups->GetWorkersDS(QStringLiteral("y"), Tdata_mod::Instance()->CurrentSiteId(), 0, QString()));
    if (id == 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    // The outer join to usr still returns a worker who has no login row. A login name that begins
    // with the 13 characters TEMP_USERNAME is returned as null, so such a worker shows no login
    // name and updateButtons keeps the user data page disabled. The quick-login name comes from
    // the cus_link row of the linked quick-login account, not from the worker's own row.
    q.SetSql(
        {QStringLiteral(
             "select l.cus_link_id, l.cus_link_guid, l.cus_title_id, l.cus_link_name, l.cus_link_postcode, "
             "l.cus_link_city, l.cus_link_address,"),
         QStringLiteral("  l.phone, l.pmobil, l.pfax, l.e_mail, l.position, l.bertype, l.hourber, l.teljber, "
                        "l.min_margin, l.max_deadline, l.max_discount,"),
         QStringLiteral("  l.serial_cardcode, l.person_number, l.enabled, l.deleted, l.subcontractor,"),
         QStringLiteral("  l.begin_state, l.end_state, l.ugk_max_discount_percent, l.ugk_max_reserving_day, "
                        "l.starttime, l.endtime, l.timescale,"),
         QStringLiteral("  l.skill_id, l.service_costcover_id, l.signature_id, l.agazat_id, l.crm_usr_id, "
                        "l.ewanet_username, l.qiroconnect_user,"),
         QStringLiteral("  (select d.daimleruserid from usr_data d where d.user_id = l.cus_link_id) "
                        "DaimlerUserId,"),
         QStringLiteral(
             "  (select qc.cus_link_name from quick_user q, cus_link qc where q.usr_id = l.cus_link_id "
             "and q.deleted is null and qc.cus_link_id = q.quick_usr_id) quick_login_name,"),
         QStringLiteral(
             "  decode(substr(s.login_name, 1, 13), 'TEMP_USERNAME', null, s.login_name) login_name"),
         QStringLiteral("from cus_link l, usr s"),
         QStringLiteral("where s.usr_id(+) = l.cus_link_id and l.cus_link_id = :cuslinkid")});
    q.ParamByName(QStringLiteral("cuslinkid"))->value = id;
    q.ParamByName(QStringLiteral("cuslinkid"))->dataType = ftInteger;
    q.Open();
    if (q.IsEmpty())
        return;
    // The lock comes after the query because it carries the worker's name. If it is refused,
    // m_modify is dropped and the rest of the record is still loaded for viewing. A lock obtained
    // here is held until b_saveClick or CancelEdit releases it.
    if (m_modify && !m_new) {
        m_locked = dm->LockRecord(QStringLiteral("CUS_LINK"), id, q.FieldByName(QStringLiteral("cus_link_name"))->AsString(),
                                  GetLangText(1011093, QStringLiteral("The record is locked by another user!")));
        if (!m_locked)
            m_modify = false;
    }
    auto field = [&q](const char *name) { return q.FieldByName(QString::fromLatin1(name))->AsString(); };
    e_name->setText(field("cus_link_name").trimmed());
    eb_position->setText(field("position"));
    ce_cus_phone->setText(field("phone"));
    ce_cus_mobil->setText(field("pmobil"));
    ce_cus_fax->setText(field("pfax"));
    ce_cus_email->setText(field("e_mail"));
    sme_postcode->setText(field("cus_link_postcode"));
    sme_domiciliation->setText(field("cus_link_city"));
    e_address->setText(field("cus_link_address"));
    e_username->setText(field("login_name"));
    e_USR_GUID->setText(field("cus_link_guid"));
    e_quick_loginname->setText(field("quick_login_name"));
    // Starting point for taking back a refused code. It must be set for each record, or a refused
    // code could bring back the previous worker's.
    m_quickCodeOnEntering = e_quick_loginname->text();
    ebCardCode->setText(field("serial_cardcode"));
    e_person_number->setText(field("person_number"));
    ce_max_discount->SetValue(field("max_discount").toDouble());
    ce_max_deadline->SetValue(field("max_deadline").toDouble());
    // An empty margin and a margin of 0 are different: empty clears the box, while 0 ticks it and
    // shows 0. writeWorker keeps the difference by sending null for a cleared box.
    const bool margin = !field("min_margin").isEmpty();
    chk_min_margin->setChecked(margin);
    ce_min_margin->SetValue(margin ? field("min_margin").toDouble() : 0);
    // These flags count as set when they hold any text, so the letter and its case do not matter
    // here.
    cbENABLED->setChecked(!field("enabled").isEmpty());
    cbDELETED->setChecked(!field("deleted").isEmpty());
    chk_subcontractor->setChecked(!field("subcontractor").isEmpty());
    recordSetDate(deBeginState, field("begin_state"));
    recordSetDate(deEndState, field("end_state"));
    ceUGKMaxDiscountPercent->SetValue(qRound(field("ugk_max_discount_percent").toDouble()));
    ceUGKMaxReservingDay->SetValue(field("ugk_max_reserving_day").toInt());
    // The times and the time scale keep the defaults set above when the record has none: 08:00,
    // 17:00 and 15 minutes.
    if (!field("starttime").isEmpty())
        dpStartTime->setText(field("starttime"));
    if (!field("endtime").isEmpty())
        dpEndTime->setText(field("endtime"));
    if (!field("timescale").isEmpty())
        spe->setValue(field("timescale").toInt());
    // An empty field converts to 0, which the lookups treat as nothing chosen.
    dbcb_cus_title->SetKeyValue(field("cus_title_id").toInt());
    dblcmbAgazat->SetKeyValue(field("agazat_id").toInt());
    dbc_worker->SetKeyValue(field("crm_usr_id").toInt());
    dblcmbSkill->SetKeyValue(field("skill_id").toInt());
    dblcmServiceCostcover->SetKeyValue(field("service_costcover_id").toInt());
    dblcmbSignature->SetKeyValue(field("signature_id").toInt());
    e_ewanet_username->setText(field("ewanet_username"));
    e_xentry_user->setText(field("DaimlerUserId"));
    e_qiroconnect_user->setText(field("qiroconnect_user"));
    // A record without a wage type counts as hourly.
    const int type = field("bertype").isEmpty() ? 1 : field("bertype").toInt();
    E_oraber->setText(recordNumberText(field("hourber").toDouble()));
    e_teljber->setText(recordNumberText(field("teljber").toDouble()));
    // Calculated from the hourly wage, because the query reads no monthly amount.
    e_haviber->setText(recordNumberText(MonthlyWage(field("hourber").toDouble())));
    // A valid type only ticks its button, which leaves the loaded amounts as they are. An invalid
    // one goes through setWageType, which reports it, selects type 1 and sets the performance wage
    // to 0.
    if (type >= 1 && type <= 3)
        rb_bertype[type - 1]->setChecked(true);
    else
        setWageType(type);
}

// Opens a record: (id, false) views it, (id, true) edits it, and (0, false) creates a new worker.
// It forgets any lock and mode of the record shown before without releasing them, so a record
// being edited has to go through CancelEdit or a save first, as Step does.
void TworkerRecordPage::Enter(int id, bool modify)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int row = m_register->tv_worker->FocusedRowIndex();
    // On row 4 of 5, counted from 0, there is no next record, since 4 + 1 is not below 5; on row 0
    // there is no previous one. With an id of 0 both stay off, so the user cannot step away from a
    // worker just being created.
    b_next_record->setEnabled(id != 0 && row + 1 < m_register->tv_worker->RowCount());
    b_previous_record->setEnabled(id != 0 && row > 0);
    m_modify = modify;
    m_new = false;
    m_locked = false;
    m_id = id;
    if (!modify && id == 0) {
        // Keeps the register's current worker, so that CancelEdit can return to it when the new
        // record is given up.
        m_previousId = m_register->m_currentId;
        m_new = true;
    } else {
        m_previousId = 0;
    }
    try {
        load(id);
        // The row is inserted now, with a single space for its name, because the side pages and
        // the phone and e-mail windows need a real id. From here on the new worker is an ordinary
        // record under modification, and saving updates it. m_createdId keeps the fact that this
        // page made it, so cancelling can remove it. No record lock is taken for it.
        if (m_new) {
            TZRpcClientDBStoredProc sp;
            sp.SetSession(dm->GetAppSession());
            sp.SetStoredProcName(QStringLiteral("INSERT_USER"));
            recordSet(sp, "pCUS_ID", ftInteger, dm->DolgCus());
            recordSet(sp, "pNAME", ftString, QStringLiteral(" "));
            recordSet(sp, "pENABLED", ftString, QStringLiteral("y"));
            recordSet(sp, "pCOMMIT", ftString, QStringLiteral("y"));
            sp.ParamByName(QStringLiteral("pCUS_LINK_ID")) = {QStringLiteral("pCUS_LINK_ID"), ftInteger,
                                                              qiro::ParamType::Output, {}};
            sp.ExecProc();
            m_id = sp.ParamByName(QStringLiteral("pCUS_LINK_ID")).value.toInt();
            m_createdId = m_id;
            m_register->m_currentId = m_id;
            m_new = false;
            m_modify = true;
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        // After a failed load or insert the page stays open for viewing only, so nothing half
        // loaded can be saved.
        m_new = false;
        m_modify = false;
    }
    updateButtons();
    // Needs the final m_id and mode: a new worker's id exists only after the insert, and load may
    // have turned editing into viewing.
    sidePages->Open(m_id, e_name->text().trimmed(), Editing());
    // A worker just created starts on the first lower page. For an existing one m_createdId is
    // normally 0 and differs from m_id, so the page used last is shown again.
    if (m_new || m_createdId == m_id)
        m_sidePage = 0;
    // The remembered index may lie beyond the pages there are now: with 5 pages, an index of 7
    // becomes 4.
    pc_others->setCurrentIndex(std::clamp(m_sidePage, 0, pc_others->count() - 1));
    if (Editing())
        e_name->setFocus();
}

// Checks the fields and sends them to UPDATE_USER. False means that a check refused the record,
// the user has been told and the focus is on the field concerned. Server errors are not caught
// here but reach b_saveClick. Nothing is written until all checks have passed.
bool TworkerRecordPage::writeWorker()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (e_name->text().trimmed().isEmpty()) {
        AppMessageDlgByID(1001102, mtError, mbOK, QStringLiteral("Customer name required !"));
        e_name->setFocus();
        return false;
    }
    const QString quickCode = e_quick_loginname->text().trimmed();
    // An empty code is allowed, but a partly typed one is not. Codes that are too long cannot be
    // typed, as the field's maximum length is the same constant.
    if (!quickCode.isEmpty() && quickCode.size() < QuickCodeLength) {
        AppMessageDlg(FormatB(GetLangText(1012665, QStringLiteral("A gyors bejelentkezési kód hossza \"%s\" "
                                                                  "karakter kell legyen!")),
                              {QString::number(QuickCodeLength)}),
                      mtError, mbOK);
        // The page has to be shown before the focus is set, since a field on a hidden tab cannot
        // visibly take it. The card code check below does the same.
        pc_others->setCurrentWidget(ts_user_data);
        e_quick_loginname->setFocus();
        return false;
    }
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    // Counts the name and card code matches in one query. The worker itself, deleted workers and
    // quick-login accounts are left out, so saving a record unchanged does not collide with
    // itself. An empty card code is sent as null, and since a comparison with null is never true
    // in SQL, workers without a card do not count as duplicates.
    q.SetSql({QStringLiteral("select sum(case when l.nls_name = hungstr(:pname) then 1 else 0 end) db1,"),
              QStringLiteral("  sum(case when l.serial_cardcode = :pcardcode then 1 else 0 end) db2"),
              QStringLiteral("from cus_link l where l.deleted is null and l.cus_link_id <> :pid"),
              QStringLiteral("  and not exists (select 1 from quick_user q where q.quick_usr_id = l.cus_link_id)")});
    q.ParamByName(QStringLiteral("pname"))->value = e_name->text().trimmed();
    q.ParamByName(QStringLiteral("pname"))->dataType = ftString;
    q.ParamByName(QStringLiteral("pcardcode"))->value = recordText(ebCardCode);
    q.ParamByName(QStringLiteral("pcardcode"))->dataType = ftString;
    q.ParamByName(QStringLiteral("pid"))->value = m_id;
    q.ParamByName(QStringLiteral("pid"))->dataType = ftInteger;
    q.Open();
    const int sameName = q.FieldByName(QStringLiteral("db1"))->AsInteger();
    const int sameCard = q.FieldByName(QStringLiteral("db2"))->AsInteger();
    q.Close();
    if (sameName >= 1) {
        AppMessageDlgByID(1002264, mtError, mbOK, QStringLiteral("User Already Exists!"));
        e_name->setFocus();
        return false;
    }
    if (sameCard >= 1) {
        AppMessageDlgByID(1011504, mtError, mbOK, QStringLiteral("Van már ilyen Kártya kódú dolgozó!"));
        pc_others->setCurrentWidget(ts_other_data);
        if (ebCardCode->isEnabled() && !ebCardCode->isReadOnly())
            ebCardCode->setFocus();
        return false;
    }
    TZRpcClientDBStoredProc sp;
    sp.SetSession(dm->GetAppSession());
    sp.SetStoredProcName(QStringLiteral("UPDATE_USER"));
    // When DolgCus() is not above 0, the four contact parameters are not sent at all, which is
    // different from sending them as null.
    const bool company = dm->DolgCus() > 0;
    const int type = std::max(1, m_wageTypes->checkedId());
    recordSet(sp, "pCUS_LINK_ID", ftInteger, m_id);
    recordSet(sp, "pRECORD_MODIFY_USER_NAME", ftString, dm->LoggedUserData().displayname);
    recordSet(sp, "pRECORD_MODIFY_SITE_CODE", ftString, dm->OwnSiteData().code);
    // Always sent as null: the login name is read-only on this page, so there is no new value to
    // pass.
    recordSet(sp, "pLOGIN_NAME", ftString, QVariant());
    recordSet(sp, "pENABLED", ftString, cbENABLED->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    recordSet(sp, "pCUS_ID", ftInteger, dm->DolgCus());
    recordSet(sp, "pNAME", ftString, e_name->text().trimmed());
    recordSet(sp, "pPOSTCODE", ftString, recordText(sme_postcode));
    recordSet(sp, "pCITY", ftString, recordText(sme_domiciliation));
    recordSet(sp, "pADDRESS", ftString, recordText(e_address));
    recordSet(sp, "pPOSITION", ftString, recordText(eb_position));
    if (company) {
        recordSet(sp, "pPHONE", ftString, recordText(ce_cus_phone));
        recordSet(sp, "pFAX", ftString, recordText(ce_cus_fax));
        recordSet(sp, "pMOBILE", ftString, recordText(ce_cus_mobil));
        recordSet(sp, "pEMAIL", ftString, recordText(ce_cus_email));
    }
    // The monthly wage has no parameter of its own. It reaches the server only as the hourly wage
    // calculated from it when its field was left.
    recordSet(sp, "pBERTYPE", ftInteger, type);
    recordSet(sp, "pHOURBER", ftFloat, recordNumber(E_oraber));
    recordSet(sp, "pTELJBER", ftFloat, recordNumber(e_teljber));
    // A cleared box sends null, not 0, which load reads back as a cleared box.
    recordSet(sp, "pMIN_MARGIN", ftFloat,
              chk_min_margin->isChecked() ? QVariant(ce_min_margin->Value()) : QVariant());
    recordSet(sp, "pMAX_DEADLINE", ftInteger, ce_max_deadline->AsInteger());
    recordSet(sp, "pMAX_DISCOUNT", ftFloat, ce_max_discount->Value());
    recordSet(sp, "pSERIAL_CARDCODE", ftString, recordText(ebCardCode));
    recordSet(sp, "pPERSON_NUMBER", ftString, recordText(e_person_number));
    recordSet(sp, "psubcontractor", ftString,
              chk_subcontractor->isChecked() ? QVariant(QStringLiteral("Y")) : QVariant());
    recordSet(sp, "pBEGIN_STATE", ftString, recordDate(deBeginState));
    recordSet(sp, "pEND_STATE", ftString, recordDate(deEndState));
    recordSet(sp, "pUGK_MAX_DISCOUNT_PERCENT", ftFloat, ceUGKMaxDiscountPercent->Value());
    recordSet(sp, "pUGK_MAX_RESERVING_DAY", ftInteger, ceUGKMaxReservingDay->AsInteger());
    // A time of 0:00 means none.
    for (const auto &[param, edit] : {std::pair{"pSTARTTIME", dpStartTime}, std::pair{"pENDTIME", dpEndTime}}) {
        // "00:00", "0:00" and an empty field are all sent as null; "08:00" is sent as it stands.
        const QString t = edit->text().trimmed();
        recordSet(sp, param, ftString, t.isEmpty() || t == QLatin1String("00:00") || t == QLatin1String("0:00")
                                           ? QVariant()
                                           : QVariant(t));
    }
    recordSet(sp, "pTIMESCALE", ftInteger, spe->value());
    recordSet(sp, "pTITLE_ID", ftInteger, recordKey(dbcb_cus_title));
    recordSet(sp, "pAGAZAT_ID", ftInteger, recordKey(dblcmbAgazat));
    recordSet(sp, "pCRM_USR_ID", ftInteger, recordKey(dbc_worker));
    recordSet(sp, "pSKILL_ID", ftInteger, recordKey(dblcmbSkill));
    recordSet(sp, "pSIGNATURE_ID", ftInteger, recordKey(dblcmbSignature));
    recordSet(sp, "pSERVICE_COSTCOVER_ID", ftInteger, recordKey(dblcmServiceCostcover));
    recordSet(sp, "pEWANET_USERNAME", ftString, recordText(e_ewanet_username));
    recordSet(sp, "pDaimlerUserId", ftString, recordText(e_xentry_user));
    recordSet(sp, "pQIROCONNECT_USER", ftString, recordText(e_qiroconnect_user));
    // Sent even when empty, as null, unlike the passwords below. Emptying the field is therefore
    // passed on to the server as a change.
    recordSet(sp, "pQUICK_LOGIN_NAME", ftString, recordText(e_quick_loginname));
    // Sent only when typed: an empty field keeps the stored password.
    if (!e_ewanet_password->text().isEmpty())
        recordSet(sp, "pEWANET_PASSWORD", ftString, e_ewanet_password->text());
    if (!e_qiroconnect_password->text().isEmpty())
        recordSet(sp, "pQIROCONNECT_PASSWORD", ftString, e_qiroconnect_password->text());
    recordSet(sp, "pCOMMIT", ftString, QStringLiteral("y"));
    sp.ExecProc();
    return true;
}

// Writes the record and returns to the register's list. If writeWorker refuses or throws, the
// method ends with the mode and the lock unchanged, so the user can correct the fields and save
// again. Only after a successful write are the lock, the mode flags and the cached lists dealt
// with.
void TworkerRecordPage::b_saveClick()
{
    if (!Editing())
        return;
    // Pressing Enter can trigger this button without the focus leaving the field being typed in.
    // Moving the focus makes that field finish first, so the phone list gets its ";", the other
    // wage is recalculated and the postcode is looked up before writeWorker reads the fields.
    b_save->setFocus();
    try {
        if (!writeWorker())
            return;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // Released only if load really got the lock; a worker just created has none.
    if (m_locked)
        dm->UnlockRecord(QStringLiteral("CUS_LINK"), m_id);
    m_locked = false;
    m_modify = false;
    m_new = false;
    // The created worker is now a real one. Leaving the id here would let a later cancel pass it
    // to DELETE_EMPTY_WORKERS.
    m_createdId = 0;
    sidePages->Close();
    // Puts the saved name into the search field, so that a search the user starts next looks for
    // this worker, even if the name was changed.
    if (m_register->btn_search->isEnabled())
        m_register->e_searchname->setText(e_name->text().trimmed());
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance()) {
        // Foremen and workers are cached separately, and the saved worker may appear in both.
        // Without this, lookups would go on offering the old data.
        lookups->InvalidateLookupDSAll(QStringLiteral("get_foremen"));
        lookups->InvalidateLookupDSAll(QStringLiteral("get_workers"));
    }
    if (m_id == dm->LoggedUserData().id)
        ownLimitsChanged();
    m_register->m_currentId = m_id;
    // The list shows the saved data once it is searched again.
    if (!m_register->btn_search->isEnabled())
        m_register->ReFresh();
    if (m_register->m_presetGroupCode != 0)
        m_register->SelectGroupByCode(m_register->m_presetGroupCode);
    m_register->pc_main->setCurrentIndex(0);
}

// Reads the limits back from the server instead of taking them from the fields, with a missing
// value counted as 0. If the read fails, the error is reported and the session keeps its old
// limits, but the cached maximum discounts are still dropped.
void TworkerRecordPage::ownLimitsChanged()
{
    // The logged-in user saved their own record: the discount limits the session checks
    // and the cached maximum discounts per article group follow at once.
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        TZRpcClientDBQuery q;
        q.SetSession(dm->GetAppSession());
        q.SetSql({QStringLiteral("select nvl(max_discount, 0) max_discount, nvl(min_margin, 0) min_margin "
                                 "from cus_link where cus_link_id = :cuslinkid")});
        SetQueryParam(&q, QStringLiteral("cuslinkid"), ftInteger, m_id);
        q.Open();
        if (q.RecordCount() > 0)
            dm->SetServiceLimits(q.FieldByName(QStringLiteral("MAX_DISCOUNT"))->AsFloat(),
                                 q.FieldByName(QStringLiteral("MIN_MARGIN"))->AsFloat());
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        lookups->InvalidateLookupDSAll(QStringLiteral("get_service_maxdiscounts"));
}

// Ends an edit without saving: releases the lock, gives the register back its previous worker and
// closes the side pages. removeNew also deletes the worker created by Enter; b_cancelClick asks
// for that, Step does not. It can be called while only viewing, where there is no lock to release
// and nothing to delete.
void TworkerRecordPage::CancelEdit(bool removeNew)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Must run while m_id still names the locked record, so Step calls this method before it
    // enters the next one.
    if (m_locked && dm)
        dm->UnlockRecord(QStringLiteral("CUS_LINK"), m_id);
    m_locked = false;
    if (m_previousId != 0) {
        m_register->m_currentId = m_previousId;
        m_previousId = 0;
    }
    // Copied before the member is cleared, because the deletion comes last. With the member
    // already 0, a deletion that fails is not tried again for the same id on a later cancel.
    const int created = m_createdId;
    m_createdId = 0;
    m_modify = false;
    m_new = false;
    sidePages->Close();
    if (removeNew && created != 0 && dm) {
        // Only the record this page made: other administrators' new records stay.
        try {
            TZRpcClientDBStoredProc sp;
            sp.SetSession(dm->GetAppSession());
            sp.SetStoredProcName(QStringLiteral("DELETE_EMPTY_WORKERS"));
            recordSet(sp, "pCUS_LINK_ID", ftInteger, created);
            sp.ExecProc();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    updateButtons();
}

// Opens the window for one kind of number and takes over the edited list. The window gets the
// address of the local text, so that variable has to live until the call returns. The field
// changes only when the call returns true, so a cancelled window leaves it as it was.
void TworkerRecordPage::ce_cus_phoneButtonClick(TZEdit *edit, int kind)
{
    if (m_id <= 0)
        return;
    // A record only viewed stores nothing; its numbers are shown.
    const bool editable = Editing();
    // Closes the list with ";" before it is handed over, so that "123" goes out as "123;". The
    // handler for leaving the field does the same, and a list that already ends with ";" is not
    // changed.
    if (editable)
        endPhoneList(edit);
    QString text = edit->text();
    try {
        if (TModuleOpeners::Call(this, QStringLiteral("EditCusLinkPhones"),
                                 {m_id, kind, QVariant::fromValue<void *>(&text), editable},
                                 QStringLiteral("masterdata")))
            edit->setText(text);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Works like the phone windows, but also passes the name as it stands in the field, which may not
// be saved yet. It is called by the button and, through eventFilter, by a click in the field.
void TworkerRecordPage::ce_cus_emailButtonClick()
{
    if (m_id <= 0)
        return;
    QString text = ce_cus_email->text();
    try {
        if (TModuleOpeners::Call(
                this, QStringLiteral("EditCusLinkEmails"),
                {m_id, e_name->text().trimmed(), QVariant::fromValue<void *>(&text), Editing()},
                QStringLiteral("partners")))
            ce_cus_email->setText(text);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void TworkerRecordPage::sme_postcodeChange()
{
    PostcodeTyped(sme_postcode, sme_domiciliation, m_register->LocalityVersion());
}

// Fills in the town when the postcode field is left. An unknown postcode changes nothing, an empty
// town is filled without asking, and a different town is replaced only if the user agrees.
void TworkerRecordPage::sme_postcodeExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString postcode = sme_postcode->text().trimmed();
    // If the focus went to the cancel button, the user is giving up the edit and should not be met
    // with a question about the town.
    if (!dm || !Editing() || postcode.isEmpty() || b_cancel->hasFocus())
        return;
    QString town, countryName, countyName;
    int countryId = 0, countyId = 0;
    if (!dm->FindPostcode(0, postcode, town, countryId, countyId, countryName, countyName))
        return;
    const QString city = sme_domiciliation->text().trimmed();
    if (city == town.trimmed())
        return;
    // The order of the two conditions matters: with an empty town the question is skipped, since
    // nothing would be lost.
    if (city.isEmpty() ||
        AppMessageDlg(
            GetLangText(1001091, QStringLiteral("City Name by Postcode")) + QStringLiteral(" \"") + town +
                QStringLiteral("\" ") +
                GetLangText(1001092, QStringLiteral("is the town/city name by postcode. Please confirm!")),
            mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes)
        sme_domiciliation->setText(town);
}

// Both strings go in as the starting values and come back through their addresses, so they have to
// outlive the call. A failure is reported here and returned as false, so callers handle it like a
// cancelled choice.
bool ChooseFromPostcodeRegister(QWidget *owner, QString &postcode, QString &city, bool byPostcode)
{
    try {
        return TModuleOpeners::Call(
            owner, QStringLiteral("ChoosePostcode"),
            {QVariant::fromValue<void *>(&postcode), QVariant::fromValue<void *>(&city), byPostcode},
            QStringLiteral("crm"));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
        return false;
    }
}

// Works on copies, so the fields change only after a real choice. setText does not fire
// textEdited, so writing the chosen postcode does not start sme_postcodeChange and touch the town
// again.
void TworkerRecordPage::choosePostcode(bool byPostcode)
{
    QString postcode = sme_postcode->text().trimmed(), city = sme_domiciliation->text().trimmed();
    if (ChooseFromPostcodeRegister(this, postcode, city, byPostcode)) {
        sme_postcode->setText(postcode);
        sme_domiciliation->setText(city);
    }
}

// The opposite of sme_postcodeExit, but it acts only while the postcode is empty. It therefore
// never replaces a postcode the user entered and needs no question. A town that is not found
// leaves the postcode empty.
void TworkerRecordPage::sme_domiciliationExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString city = sme_domiciliation->text().trimmed();
    if (!dm || !Editing() || city.isEmpty() || !sme_postcode->text().trimmed().isEmpty() ||
        b_cancel->hasFocus())
        return;
    QString postcode, countryName, countyName;
    int countryId = 0, countyId = 0;
    if (dm->FindZipByTown(0, postcode, city, countryId, countyId, countryName, countyName))
        sme_postcode->setText(postcode);
}

bool TworkerRecordPage::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of the left button and swallows that event. The button's enabled state
    // is checked so that the field opens the window only when the button would, that is, for a
    // saved record.
    if (watched == ce_cus_email && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && btn_qsearch->isEnabled()) {
        ce_cus_emailButtonClick();
        return true;
    }
    // Entering the field, not the field getting the focus back when a message over it or
    // another window closes: the text on entering is what a taken code gives back.
    if (watched == e_quick_loginname && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_quickCodeOnEntering = e_quick_loginname->text();
    }
    return QWidget::eventFilter(watched, event);
}

// Checks a quick-login code as soon as its last character is typed; shorter codes are ignored here
// and refused by writeWorker. A code that belongs to somebody else is reported with the owner's
// login name, and the field returns to the code it held on entry.
void TworkerRecordPage::e_quick_loginnameChange()
{
    const QString code = e_quick_loginname->text().trimmed();
    if (code.size() != QuickCodeLength)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        // The user whose login has that name, or the real user a quick-login account of
        // that name stands for.
        TZRpcClientDBQuery q;
        q.SetSession(dm->GetAppSession());
        q.SetSql(
            {QStringLiteral("select u.usr_id owner_id, u.login_name owner_login from usr u "
                            "where u.login_name = :pname"),
             QStringLiteral("union all"),
             QStringLiteral("select q.usr_id, (select r.login_name from usr r where r.usr_id = q.usr_id) "
                            "from cus_link qc, quick_user q"),
             QStringLiteral(
                 "where upper(qc.cus_link_name) = upper(:pname) and q.quick_usr_id = qc.cus_link_id "
                 "and q.deleted is null")});
        SetQueryParam(&q, QStringLiteral("pname"), ftString, code);
        q.Open();
        if (q.IsEmpty())
            return;
        const int owner = q.FieldByName(QStringLiteral("owner_id"))->AsInteger();
        const QString ownerLogin = q.FieldByName(QStringLiteral("owner_login"))->AsString();
        q.Close();
        // The code already belongs to the worker being edited, so retyping it is fine.
        if (owner == m_id)
            return;
        // Copied before the message opens, because the message moves the focus and eventFilter may
        // write this member when the focus comes back.
        const QString before = m_quickCodeOnEntering;
        AppMessageDlg(
            FormatB(GetLangText(1012666, QStringLiteral("A(z) \"%s\" gyors bejelentkezési kód már hozzá "
                                                        "van rendelve \"%s\" felhasználóhoz!")),
                    {code, ownerLogin}),
            mtError, mbOK);
        // setText does not fire textEdited, so restoring the old code does not start this check
        // again.
        e_quick_loginname->setText(before);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Also deletes a worker that Enter has just created, so cancelling a new record leaves no nameless
// row behind.
void TworkerRecordPage::b_cancelClick()
{
    CancelEdit(true);
    m_register->pc_main->setCurrentIndex(0);
}

// Enters the same record again instead of only enabling the fields. That reads it afresh from the
// server and takes the lock, so editing starts from current data, or stays in viewing if another
// user holds the record.
void TworkerRecordPage::b_updateClick()
{
    if (!HasRight(QStringLiteral("employers"), true))
        return;
    Enter(m_id, true);
}

// Moves to the next (1) or previous (-1) row of the register's grid and opens that worker in the
// same mode. The edit of the current record is ended first, so what was typed but not saved is not
// carried along.
void TworkerRecordPage::Step(int direction)
{
    TZButton *button = direction > 0 ? b_next_record : b_previous_record;
    if (!button->isEnabled())
        return;
    // Read before CancelEdit, which clears m_modify; otherwise every step would end in viewing.
    const bool modify = m_modify;
    CancelEdit(false);
    TZcxGridDBTableView *grid = m_register->tv_worker;
    const int row = grid->FocusedRowIndex() + direction;
    // The grid may have changed since Enter set the buttons, so the target row is checked again.
    // From row 0 a step of -1 gives -1, and the method stops there, with the edit already ended.
    if (row < 0 || row >= grid->RowCount())
        return;
    // The focus has to move first: CurrentWorkerId is asked for the new row, and Enter reads the
    // focused row to set the two step buttons.
    grid->SetFocusedRowIndex(row);
    Enter(m_register->CurrentWorkerId(), modify);
}
