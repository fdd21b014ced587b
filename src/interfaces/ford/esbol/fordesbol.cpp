/*
 * Shows the registration of a vehicle contract, filled from a report document on the server, and
 * sends it off. The contract type decides which of three pages is visible; they are built with one
 * helper and filled together, so a type delivered by the server needs just a page switch.
 * read_data must run before the window is used, since writeDatas sends the ids it stores. The send
 * button goes through verify and writeDatas, and a success closes the window and sets the result
 * for the caller. Other modules reach the window through slots filled at registration.
 */
#include "interfaces/ford/esbol/fordesbol.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zstdctrls.h"
#include "framework/ui/globaldata.h"
#include "base/interfacefailure.h"
#include "interfaces/ford/core/esbolrules.h"
#include "partners/customerselect.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/neighbourservices.h"
#include "shell/portalconnection.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

using qiro::ford::TEsbolPage;

namespace {

// Throws when there is no connection, so callers can use the returned pointer without testing it.
TZRpcClientDBSession *esSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetAppSession())
        throw Exception(QStringLiteral("Nincs kapcsolat az alkalmazásszerverrel."));
    return dm->GetAppSession();
}

// A member of the report document by its path; a missing member shows the reader's
// program error and reads as empty.
QVariant esValue(const QVariant &document, std::initializer_list<const char *> path)
{
    // Goes one level down for each name: {"CUSTOMER", "ADDRESS", "CITY"} takes three steps.
    // Stopping at the first gap keeps the deeper names from being looked up in nothing and
    // reported as well.
    QVariant current = document;
    for (const char *name : path) {
        current = JsonReadVar(current, QLatin1String(name), true);
        if (!current.isValid())
            return {};
    }
    return current;
}

QString esText(const QVariant &document, std::initializer_list<const char *> path)
{
    return JsonToStrUnlessNone(esValue(document, path));
}

// A missing or non-numeric value gives 0, which read_data treats as "nobody chosen" for the
// administrator id.
int esInt(const QVariant &document, std::initializer_list<const char *> path)
{
    return JsonToIntDef(esValue(document, path), 0);
}

// The first ten characters are enough, so "2024-03-05T10:00:00" and "2024-03-05" give the same
// day. Empty or malformed text gives an invalid date.
QDate esDate(const QVariant &document, std::initializer_list<const char *> path)
{
    return QDate::fromString(esText(document, path).left(10), QStringLiteral("yyyy-MM-dd"));
}

// Dates go to the server as text such as "2024.03.05", in contrast to the dashed form that esDate
// reads. An invalid day becomes a null value and not an empty text.
QVariant esDateParam(const QDate &day)
{
    return day.isValid() ? QVariant(day.toString(QStringLiteral("yyyy.MM.dd"))) : QVariant();
}

// Accepts a null edit because not each page has both dates; the Sara page has no sale date. The
// result is then an invalid day.
QDate esDay(TZDateEdit *edit)
{
    return edit ? qiro::ToOptionalQDate(edit->Date()) : QDate();
}

// Skips a date the page does not have; an invalid day empties the edit.
void esSetDay(TZDateEdit *edit, const QDate &day)
{
    if (edit)
        edit->SetDate(day.isValid() ? qiro::ToDateTime(day) : NoDate);
}

// Lets read_data run one list of assignments over the three pages although some of them lack a
// field.
void esSet(QLineEdit *edit, const QString &value)
{
    if (edit)
        edit->setText(value);
}

// Builds one contract page: two columns of captioned fields.
class TEsbolPageBuilder
{
public:
    // The page starts without a parent and gets its owner when the constructor of the window adds
    // it to the tab widget. The builder itself is a short-lived helper: the widgets belong to the
    // page and the pointers stay in the fields structure.
    TEsbolPageBuilder(TEsbolPageFields &fields, const QString &heading) : m_fields(fields)
    {
        fields.page = new QWidget;
        auto *outer = new QVBoxLayout(fields.page);
        auto *title = new QLabel(heading, fields.page);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        outer->addWidget(title);
        m_grid = new QGridLayout;
        outer->addLayout(m_grid);
        outer->addStretch(1);
    }
    // Object names repeat on the pages, for example e_vin on three of them, so a lookup by name
    // has to start from the page and not from the window.
    QLineEdit *shown(const char *name, const QString &caption)
    {
        auto *e = new QLineEdit(m_fields.page);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        add(caption, e);
        return e;
    }
    QCheckBox *check(const char *name, const QString &caption)
    {
        auto *c = new QCheckBox(caption, m_fields.page);
        c->setObjectName(QLatin1String(name));
        // A check box has no read-only mode, so it is disabled to make it display only.
        c->setEnabled(false);
        // The box carries its own text; the empty caption leaves the label column blank but still
        // uses up a place in the grid.
        add(QString(), c);
        return c;
    }
    TZDateEdit *date(const char *name, const QString &caption)
    {
        auto *d = new TZDateEdit(m_fields.page);
        d->setObjectName(QLatin1String(name));
        // The mark is what RequiredFieldsFilled looks for in verify.
        d->Required()->SetRequired(true);
        add(caption, d);
        return d;
    }
    // The reading can be typed on the pages that pass true. The Sara page passes false, and
    // writeDatas then sends the value that came from the server.
    TZEdit *distance(bool editable)
    {
        auto *e = new TZEdit(m_fields.page);
        e->setObjectName(QStringLiteral("e_distance"));
        // Restricts typing to whole numbers from 0 to 9999999, so the later toInt cannot overflow.
        // The edit owns the validator.
        e->setValidator(new QIntValidator(0, 9999999, e));
        e->setReadOnly(!editable);
        add(GetLangText(0, QStringLiteral("Km óra állás")), e);
        return e;
    }
    // Adds the customer block that the three pages share. It is display only; changes are made
    // through the button, which opens the customer's card.
    void customer()
    {
        TEsbolPageFields &f = m_fields;
        f.customerType = new QComboBox(f.page);
        f.customerType->setObjectName(QStringLiteral("cb_customerType"));
        // The order matters: read_data selects index 0 for a person and 1 for a company.
        f.customerType->addItems({GetLangText(4000175, QStringLiteral("Magánszemély")),
                                  GetLangText(4000174, QStringLiteral("Társas vállalkozás"))});
        // Starts with nothing selected, which is how a contract without a customer looks.
        f.customerType->setCurrentIndex(-1);
        f.customerType->setEnabled(false);
        add(GetLangText(0, QStringLiteral("Partner típusa")), f.customerType);
        f.country = shown("e_country", GetLangText(0, QStringLiteral("Ország")));
        f.company = shown("e_company", GetLangText(0, QStringLiteral("Cég")));
        f.salutation = shown("e_salutation", GetLangText(0, QStringLiteral("Megszólítás")));
        f.familyName = shown("e_familyName", GetLangText(0, QStringLiteral("Vezetéknév")));
        f.givenName = shown("e_givenName", GetLangText(0, QStringLiteral("Keresztnév")));
        f.line1 = shown("e_line1", GetLangText(0, QStringLiteral("Cím1")));
        f.line2 = shown("e_line2", GetLangText(0, QStringLiteral("Cím2")));
        f.postCode = shown("e_postCode", GetLangText(0, QStringLiteral("Irányítószám")));
        f.city = shown("e_city", GetLangText(0, QStringLiteral("Város")));
        f.email = shown("e_email", GetLangText(0, QStringLiteral("E-mail")));
        f.phone = shown("e_phone", GetLangText(0, QStringLiteral("Telefon")));
        f.noMarketing = check("chk_noMarketing", GetLangText(0, QStringLiteral("Az ügyfél nem szeretne további "
                                                                              "termék információt kapni.")));
        f.btnCustomer = new TZButton(GetLangText(1012532, QStringLiteral("Ügyfél adatkezelés")), f.page);
        f.btnCustomer->setObjectName(QStringLiteral("btnDetailedMaintenance"));
        add(QString(), f.btnCustomer);
    }

private:
    // Places fields in two columns by call order, each using a label cell and a field cell. The
    // fifth field (m_count 4) goes to row 2, cells 0 and 1, the sixth to row 2, cells 2 and 3.
    // Inserting a call in a page therefore shifts the fields after it.
    void add(const QString &caption, QWidget *field)
    {
        const int column = (m_count % 2) * 2;
        const int row = m_count / 2;
        if (!caption.isEmpty())
            m_grid->addWidget(new QLabel(caption, m_fields.page), row, column);
        m_grid->addWidget(field, row, column + 1);
        ++m_count;
    }
    TEsbolPageFields &m_fields;
    QGridLayout *m_grid = nullptr;
    int m_count = 0;
};

} // namespace

// The three pages are built whatever the type is, because read_data may switch to the type that
// the server reports.
Tford_esbol_frm::Tford_esbol_frm(const QString &contractType, const QString &newVehicleId,
                                 const QString &usedVehicleId, int repairOrderId, QWidget *owner)
    : TZForm(owner), m_type(contractType), m_newVehicleId(newVehicleId), m_usedVehicleId(usedVehicleId),
      m_repairOrderId(repairOrderId)
{
    SetName(QStringLiteral("ford_esbol_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("ESBOL regisztráció")));
    dataArea = new QWidget(this);
    dataArea->setObjectName(QStringLiteral("pnlData"));
    pages = new QTabWidget(dataArea);
    pages->setObjectName(QStringLiteral("pcPages"));
    // The page follows the contract type, so the user gets no tabs to switch with.
    pages->tabBar()->hide();

    const QString vinCaption = GetLangText(0, QStringLiteral("&Alvázszám"), true);
    const QString regCaption = GetLangText(0, QStringLiteral("Ren&dszám"), true);
    const QString firstCaption = GetLangText(0, QStringLiteral("Első üz.hely."));
    const QString saleCaption = GetLangText(0, QStringLiteral("Szerződés értékesítés détuma"));
    const QString startCaption = GetLangText(0, QStringLiteral("Garancia kezdetének dátuma"));
    {
        // This page has no sale date and a fixed distance, and writeDatas has a matching branch
        // for its type.
        TEsbolPageFields &f = tabs[size_t(TEsbolPage::Sara)];
        TEsbolPageBuilder b(f, GetLangText(1012531, QStringLiteral("Használt gépkocsi FSzA regisztráció")));
        f.modelType = b.shown("e_modelType", GetLangText(0, QStringLiteral("Gyártmány")));
        f.modelDesc = b.shown("e_modelDesc", GetLangText(0, QStringLiteral("Modell")));
        f.vin = b.shown("e_vin", vinCaption);
        f.firstInService = b.shown("e_firstInService", firstCaption);
        f.distance = b.distance(false);
        f.startDate = b.date("de_startDate", startCaption);
        b.customer();
    }
    {
        // The fullest page: it adds the vehicle details, an editable distance and both dates.
        TEsbolPageFields &f = tabs[size_t(TEsbolPage::Sawa)];
        TEsbolPageBuilder b(f, GetLangText(1012530, QStringLiteral("Ford Szerviz Garancia szerződés regisztráció")));
        f.modelType = b.shown("e_modelType", GetLangText(0, QStringLiteral("Gyártmány")));
        f.modelDesc = b.shown("e_modelDesc", GetLangText(0, QStringLiteral("Modell")));
        f.vin = b.shown("e_vin", vinCaption);
        f.modelYear = b.shown("e_modelYear", GetLangText(0, QStringLiteral("Gyártási év")));
        f.regId = b.shown("e_regId", regCaption);
        f.ccm = b.shown("e_ccm", GetLangText(0, QStringLiteral("Ccm")));
        f.engine = b.shown("e_engine", GetLangText(0, QStringLiteral("Motor típus")));
        f.usage = b.check("chk_usage", GetLangText(0, QStringLiteral("Haszon gépjármű")));
        f.firstInService = b.shown("e_firstInService", firstCaption);
        f.distance = b.distance(true);
        f.saleDate = b.date("de_saleDate", saleCaption);
        f.startDate = b.date("de_startDate", startCaption);
        b.customer();
    }
    {
        // Has no model, engine or first-service field, so those pointers stay unset and the code
        // that fills the pages has to test for them.
        TEsbolPageFields &f = tabs[size_t(TEsbolPage::Esbol)];
        TEsbolPageBuilder b(f, GetLangText(1012533, QStringLiteral("Szerződés regisztráció")));
        f.vin = b.shown("e_vin", vinCaption);
        f.regId = b.shown("e_regId", regCaption);
        f.distance = b.distance(true);
        f.saleDate = b.date("de_saleDate", saleCaption);
        f.startDate = b.date("de_startDate", startCaption);
        b.customer();
    }
    // The tabs must be added in the order of the page enum, because set_active_ts uses the enum
    // value as the tab index.
    pages->addTab(tabs[0].page, QStringLiteral("SARA"));
    pages->addTab(tabs[1].page, QStringLiteral("SAWA"));
    pages->addTab(tabs[2].page, QStringLiteral("ESBOL"));
    // Each page has its own customer button, and they lead to the same handler.
    for (const TEsbolPageFields &f : tabs)
        connect(f.btnCustomer, &QPushButton::clicked, this, [this] { btnDetailedMaintenanceClick(); });

    auto *common = new QWidget(dataArea);
    common->setObjectName(QStringLiteral("pnlCommon"));
    auto *grid = new QGridLayout(common);
    grid->setContentsMargins(0, 0, 0, 0);
    e_note = new TZEdit(common);
    e_note->setObjectName(QStringLiteral("e_note"));
    // Keeps a typed note within 80 characters.
    e_note->setMaxLength(80);
    e_salesPerson = new QLineEdit(common);
    e_salesPerson->setObjectName(QStringLiteral("e_salesPerson"));
    e_salesPerson->setReadOnly(true);
    e_statusCode = new QLineEdit(common);
    e_statusCode->setObjectName(QStringLiteral("e_statusCode"));
    e_statusCode->setReadOnly(true);
    auto *administrator = new TZEdit(common);
    administrator->setObjectName(QStringLiteral("ce_administrator"));
    // Read-only and required together mean that the name can only come from the server or from the
    // worker choice, and must be there before sending.
    administrator->setReadOnly(true);
    administrator->Required()->SetRequired(true);
    ce_administrator = administrator;
    btnAdministrator = new QToolButton(common);
    btnAdministrator->setObjectName(QStringLiteral("btnAdministrator"));
    btnAdministrator->setText(QStringLiteral("..."));
    e_administratorCode = new QLineEdit(common);
    e_administratorCode->setObjectName(QStringLiteral("e_administratorCode"));
    e_administratorCode->setReadOnly(true);
    m_statusText = new QPlainTextEdit(common);
    m_statusText->setObjectName(QStringLiteral("m_statusText"));
    m_statusText->setReadOnly(true);
    m_statusText->setMaximumHeight(54);
    auto *administratorRow = new QHBoxLayout;
    administratorRow->addWidget(ce_administrator, 1);
    administratorRow->addWidget(btnAdministrator);
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("megjegyzés")), common), 0, 0);
    grid->addWidget(e_note, 0, 1, 1, 3);
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("CDS ügyintéző")), common), 1, 0);
    grid->addLayout(administratorRow, 1, 1);
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("CDS ügyintéző kód")), common), 1, 2);
    grid->addWidget(e_administratorCode, 1, 3);
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("Rögzítette")), common), 2, 0);
    grid->addWidget(e_salesPerson, 2, 1);
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("Állapot")), common), 2, 2);
    grid->addWidget(e_statusCode, 2, 3);
    grid->addWidget(m_statusText, 3, 0, 1, 4);

    auto *data = new QVBoxLayout(dataArea);
    data->setContentsMargins(0, 0, 0, 0);
    data->addWidget(pages, 1);
    data->addWidget(common);

    btnOK = new TZButton(GetLangText(0, QStringLiteral("Export")), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new TZButton(GetLangText(1000007, QStringLiteral("&Kilép")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(dataArea, 1);
    main->addLayout(buttons);
    resize(900, 640);

    connect(btnAdministrator, &QToolButton::clicked, this, [this] { ce_administratorButtonClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Shows the page of the type passed in; read_data may correct it later.
    set_active_ts();
}

Tford_esbol_frm::~Tford_esbol_frm() = default;

// Has to be called after each change of m_type, or the visible page and the one that shown()
// returns would differ.
void Tford_esbol_frm::set_active_ts()
{
    pages->setCurrentIndex(int(qiro::ford::EsbolPageOf(m_type)));
}

// Gives the fields that the user sees. The lookup is by type and not by the current tab, so verify
// and writeDatas work on the page of the contract being sent.
const TEsbolPageFields &Tford_esbol_frm::shown() const
{
    return tabs[size_t(qiro::ford::EsbolPageOf(m_type))];
}

// Loads the report with one call and fills the three pages from it, then takes over the ids and
// the status. It runs again after the customer's card was saved, so it must also clear what an
// earlier run left behind.
void Tford_esbol_frm::read_data()
{
    const QVariant d = esSession()->Call(QStringLiteral("esbol.get_report_data"),
                                         {m_type, m_repairOrderId, m_newVehicleId, m_usedVehicleId});
    const QString relationship = esText(d, {"CUSTOMER", "RELATIONSHIP_TYPE_CODE"});
    // Code "I" stands for a person, "NA" for no customer; other codes are handled as a company.
    const bool person = relationship == u"I";
    // Joins the two number parts with a blank; trimming removes that blank when one of them is
    // empty.
    const QString phone =
        (esText(d, {"CUSTOMER", "URI_COMM", "COMPLETE_NUMBER"}) + u' ' + esText(d, {"CUSTOMER", "URI_COMM", "LOCAL_NUMBER"}))
            .trimmed();
    // Kept as a date and a number beside the displayed text, because writeDatas sends these values
    // and does not parse the read-only fields.
    m_firstInService = esDate(d, {"CONTRACT", "ORIGINAL_IN_SERVICE_DATE"});
    m_startDistance = esInt(d, {"CONTRACT", "START_DISTANCE_MEASURE"});
    for (TEsbolPageFields &f : tabs) {
        esSet(f.modelType, esText(d, {"VEHICLE", "MODEL_TYPE"}));
        esSet(f.modelDesc, esText(d, {"VEHICLE", "MODEL_DESC"}));
        esSet(f.vin, esText(d, {"VEHICLE", "VEHICLE_ID"}));
        esSet(f.modelYear, esText(d, {"VEHICLE", "MODEL_YEAR"}));
        esSet(f.regId, esText(d, {"VEHICLE", "REG_ID"}));
        if (f.ccm)
            f.ccm->setText(QString::number(esInt(d, {"VEHICLE", "ENGINE", "DIMENSION"})));
        esSet(f.engine, esText(d, {"VEHICLE", "ENGINE", "DESCRIPTION"}));
        if (f.usage)
            f.usage->setChecked(esText(d, {"VEHICLE", "USAGE_INDICATOR"}) == u"true");
        // Without this, a second read that turns a person into a company would leave the old
        // family and given name standing.
        for (QLineEdit *e : {f.country, f.company, f.salutation, f.familyName, f.givenName, f.line1, f.line2,
                             f.postCode, f.city, f.email, f.phone})
            e->clear();
        f.noMarketing->setChecked(false);
        if (relationship != u"NA") {
            f.country->setText(esText(d, {"CUSTOMER", "ADDRESS", "COUNTRY"}));
            f.customerType->setCurrentIndex(person ? 0 : 1);
            if (person) {
                f.salutation->setText(esText(d, {"CUSTOMER", "SALUTATION"}));
                f.familyName->setText(esText(d, {"CUSTOMER", "FAMILY_NAME"}));
                f.givenName->setText(esText(d, {"CUSTOMER", "GIVEN_NAME"}));
            } else {
                f.company->setText(esText(d, {"CUSTOMER", "COMPANY_NAME"}));
            }
            f.line1->setText(esText(d, {"CUSTOMER", "ADDRESS", "LINE_1"}));
            f.line2->setText(esText(d, {"CUSTOMER", "ADDRESS", "LINE_2"}));
            f.postCode->setText(esText(d, {"CUSTOMER", "ADDRESS", "POSTCODE"}));
            f.city->setText(esText(d, {"CUSTOMER", "ADDRESS", "CITY"}));
            f.email->setText(esText(d, {"CUSTOMER", "URI_COMM", "ID"}));
            f.phone->setText(phone);
            // The meaning is reversed: the indicator says "false" when the customer wants no
            // marketing, and that ticks the box.
            f.noMarketing->setChecked(esText(d, {"CUSTOMER", "PRIVACY", "INDICATOR"}) == u"false");
        }
        esSet(f.firstInService, m_firstInService.isValid() ? qiro::ShortDateText(m_firstInService) : QString());
        f.distance->setText(QString::number(m_startDistance));
        esSetDay(f.saleDate, esDate(d, {"CONTRACT", "REGISTRATION_DATE"}));
        esSetDay(f.startDate, esDate(d, {"CONTRACT", "START_DATE"}));
    }
    e_note->setText(esText(d, {"CONTRACT", "NOTE"}));
    e_salesPerson->setText(esText(d, {"CONTRACT", "SALES_PERSON"}));
    const QString status = esText(d, {"CONTRACT", "STATUS", "CODE"});
    e_statusCode->setText(status);
    m_statusText->setPlainText(esText(d, {"CONTRACT", "STATUS", "TEXT"}));
    const QString type = esText(d, {"CONTRACT", "TYPE"});
    m_contractId = esText(d, {"CONTRACT", "ID"});
    m_customerId = esInt(d, {"CONTRACT", "CUS_ID"});
    m_vehicleId = esInt(d, {"CONTRACT", "VEHICLE_ID"});
    ce_administrator->setText(esText(d, {"CDS_USER_NAME"}));
    const int administrator = esInt(d, {"CDS_USER"});
    // No administrator is stored as a null value, so writeDatas sends null instead of the id 0.
    m_administratorId = administrator != 0 ? QVariant(administrator) : QVariant();
    e_administratorCode->setText(esText(d, {"CDS_CODE"}));
    // A registered contract is only shown.
    const bool open = status.toUpper() != u"SUCCESS";
    // The button lies outside dataArea, so locking the fields below would not reach it.
    btnOK->setEnabled(open);
    // The type stored with the contract wins over the one the window was opened with. An empty
    // type keeps the caller's choice.
    if (!type.isEmpty()) {
        m_type = type;
        set_active_ts();
    }
    SoftEnableChildren(open, dataArea);
}

// Takes a worker from the neighbouring module's list, then asks the server for the Ford code
// belonging to that worker.
void Tford_esbol_frm::ce_administratorButtonClick()
{
    QString name;
    const int chosen = TNeighbourServices::ChooseWorker(this, ce_administrator->text(), name);
    // A cancelled choice or the same worker again changes nothing.
    if (chosen == 0 || QVariant(chosen) == m_administratorId)
        return;
    ce_administrator->setText(name);
    m_administratorId = chosen;
    const QVariant code =
        esSession()->Call(QStringLiteral("service.get_worker_codes"), {chosen, QStringLiteral("FORD"), 2});
    // A worker without a code leaves this field empty, and verify then refuses to send.
    e_administratorCode->setText(JsonToStrUnlessNone(code));
}

void Tford_esbol_frm::btnDetailedMaintenanceClick()
{
    // The customer's own card; what was saved there is read again.
    if (ShowCustomerCard(this, m_customerId))
        read_data();
}

// Runs the checks in order and stops at the first that fails, having told the user why. Nothing is
// sent from here.
bool Tford_esbol_frm::verify()
{
    // The visible page is checked first, then the data area with the common fields below the
    // pages.
    const TEsbolPageFields &f = shown();
    if (!RequiredFieldsFilled(f.page) || !RequiredFieldsFilled(dataArea))
        return false;
    // The code field is a plain read-only edit without the required mark, so it needs its own
    // test.
    if (e_administratorCode->text().isEmpty()) {
        TZGlobalData::Instance()->ShowMessage(QStringLiteral("CDS ügyintéző kód kötelező!"));
        return false;
    }
    // The order of the dates depends on the contract type. On a page without a sale date the rule
    // receives an invalid day for it.
    if (!qiro::ford::EsbolDatesInOrder(m_type, esDay(f.startDate), esDay(f.saleDate), qiro::ClockToday())) {
        TZGlobalData::Instance()->ShowMessage(
            FormatB(GetLangText(1012535, QStringLiteral("A(z) %s nem lehet korábbi, mint a(z) %s!")),
                    {GetLangText(0, QStringLiteral("Garancia kezdetének dátuma")),
                     GetLangText(0, QStringLiteral("Szerződés értékesítés détuma"))}));
        if (f.startDate)
            f.startDate->setFocus();
        return false;
    }
    return true;
}

// Collects the values that the contract type calls for and sends them. Returns true only when the
// server confirms success; on failure the window stays open with the input kept.
bool Tford_esbol_frm::writeDatas()
{
    const TEsbolPageFields &f = shown();
    QVariant start, first;
    int distance = 0;
    // What is sent differs by type: SARA takes the stored distance, SAWA and FPU the typed one,
    // and ESBOL the typed one without a first-service date. For another type both dates stay null
    // and the distance 0.
    if (m_type == u"SARA") {
        start = esDateParam(esDay(f.startDate));
        first = esDateParam(m_firstInService);
        distance = m_startDistance;
    } else if (m_type == u"SAWA" || m_type == u"FPU") {
        start = esDateParam(esDay(f.startDate));
        first = esDateParam(m_firstInService);
        // An empty field converts to 0.
        distance = f.distance->text().toInt();
    } else if (m_type == u"ESBOL") {
        start = esDateParam(esDay(f.startDate));
        distance = f.distance->text().toInt();
    }
    QVariant answer;
    try {
        // The waiting window is bound to the try block, so it is gone before a failure or the
        // answer is shown.
        TConnectingWindowScope wait(QStringLiteral("Adatok küldése..."));
        // The arguments are matched by position, so the empty and zero values must stay in place.
        // The ids are those that read_data stored, with the vehicle ids and the repair order as
        // passed to the constructor.
        answer = esSession()->Call(
            QStringLiteral("esbol.createreportrecord"),
            {m_contractId, m_type, m_customerId, 0, m_vehicleId, m_repairOrderId, m_newVehicleId, m_usedVehicleId,
             start, distance, first, QString(), e_note->text(), QString(), QVariant(), QVariant(), 0, 0,
             m_administratorId});
    } catch (const Exception &e) {
        ShowEsbolFailure(e);
        return false;
    }
    // A call that went through can still be a refusal. The code is compared without regard to
    // case, and it is enough that it contains the word; otherwise the listed errors are shown.
    if (!JsonReadStr(answer, QStringLiteral("errorcode")).toUpper().contains(QLatin1String("SUCCESS"))) {
        TZGlobalData::Instance()->ShowMessage(qiro::ford::EsbolRefusalText(JsonReadVar(answer, QStringLiteral("errors"))));
        return false;
    }
    TZGlobalData::Instance()->ShowMessage(GetLangText(1010653, QStringLiteral("Az igény elküldése sikeres.")));
    return true;
}

// Each step runs only if the one before it succeeded, so unverified data is not sent. The enabled
// test also stops a direct call for a contract that is already registered.
void Tford_esbol_frm::btnOKClick()
{
    if (!btnOK->isEnabled() || !verify() || !writeDatas())
        return;
    // Set just before closing, so a cancelled window or a refused contract reports false to the
    // caller.
    m_registered = true;
    accept();
}

// An answer about missing mandatory fields is turned into a readable text; other failures take the
// general interface route. The test depends on the server's exact English wording, including case.
void ShowEsbolFailure(const Exception &failure)
{
    if (!failure.Message().contains(QLatin1String("Missing mandatory field(s)"))) {
        ShowInterfaceFailure(failure, QStringLiteral("ESBOL"));
        return;
    }
    ShowProgramError(qiro::ford::EsbolMissingFieldsText(failure.Message()));
}

// Loads the data before the window is shown, so an exception from the server reaches the caller
// and no empty window appears. Returns whether the contract was registered in this run.
bool ShowFordEsbolRegistration(QWidget *owner, const QString &contractType, const QString &newVehicleId,
                               const QString &usedVehicleId, int repairOrderId)
{
    Tford_esbol_frm w(contractType, newVehicleId, usedVehicleId, repairOrderId,
                      owner ? owner : QApplication::activeWindow());
    w.read_data();
    w.exec();
    return w.Registered();
}

// Fills the slots through which vehicle sales and repair orders open the window, so those modules
// need not know this one. It has to run before either of them uses its slot.
void RegisterFordEsbol()
{
    // The new-vehicle card passes its basic data id first, the used-vehicle card second.
    TVehicleSalesServices::ShowFordEsbolRegistrationSlot() = [](QWidget *owner, const QString &type,
                                                                const QString &newVehicleId,
                                                                const QString &usedVehicleId, int repairOrderId) {
        // This slot ignores the result, unlike the repair order slot, which returns it.
        ShowFordEsbolRegistration(owner, type, newVehicleId, usedVehicleId, repairOrderId);
    };
    // A repair order is identified by its own id alone, so both vehicle ids are passed empty.
    TRepairOrderNeighbours::ShowFordEsbolRegistrationSlot() = [](QWidget *owner, const QString &type, int workOrderId) {
        return ShowFordEsbolRegistration(owner, type, QString(), QString(), workOrderId);
    };
}
