/*
 * Edits one site: its identifiers, address, contacts, billing address, SMTP server and the dealer
 * codes it holds for each make. EditSite builds the dialog, Setup fills it from a row and further
 * queries, and ZFormShow sets the title and locks the fields for viewing. Dealer codes live in
 * q_mem, one row per make: choosing a make copies its row into the fields, and each edit copies
 * the fields back. OK runs write_data, which checks the input and then writes the site, its
 * contact row and the q_mem rows, in that order. Links between site and make are instead written
 * as soon as the insert or delete button is used. The mode is 0 for a new site, 1 for a change and
 * 2 for viewing, and the loading flag keeps programmatic changes from being taken for user edits.
 */
#include "masterdata/sites/siteeditor.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "framework/mailmessage.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "masterdata/sites/sitecontacts.h"
#include "masterdata/sites/sitedealercodes.h"
#include "masterdata/sites/versioneddata.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// A group box with its grid layout and a row counter. The helpers below take it by reference and
// move the counter on, so the order of the calls is the order on screen.
struct SeGrid
{
    QGroupBox *box;
    QGridLayout *grid;
    // The next free grid row. Code that adds a widget directly must advance it too, or the next
    // helper puts its control on the same row.
    int row = 0;
};

// The grid installs itself on the box by taking it as parent, and the box belongs to the given
// parent, so the returned struct owns nothing and may be copied or dropped.
SeGrid seGroup(QWidget *parent, int textId, const QString &text)
{
    auto *box = new QGroupBox(GetLangText(textId, text), parent);
    return {box, new QGridLayout(box)};
}

// The control must already have its object name, because the label is named after it: eb_site_code
// gets lbl_eb_site_code. seCaption, Setup and showBrandFields find labels by that name.
QLabel *seLabel(SeGrid &g, int textId, const QString &text, QWidget *control)
{
    auto *label = new QLabel(GetLangText(textId, text), g.box);
    label->setObjectName(QStringLiteral("lbl_") + control->objectName());
    label->setBuddy(control);
    g.grid->addWidget(label, g.row, 0);
    // The row advances only here, after the label has used the same row in column 0.
    g.grid->addWidget(control, g.row++, 1);
    return label;
}

// Adds a labelled text field. A maxLength of 0 or less keeps Qt's default limit, and upper turns
// typed letters into capitals while typing.
QLineEdit *seEdit(SeGrid &g, const char *name, int textId, const QString &text, int maxLength, bool upper = false)
{
    auto *edit = new QLineEdit(g.box);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // textEdited fires for typing but not for setText, so the handler doesn't call itself again.
    // For the same reason text loaded by Setup isn't capitalised here.
    if (upper)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
            // setText moves the cursor to the end, so the position is saved first and restored.
            // Otherwise a letter typed in the middle of AB would throw the cursor behind the B.
            const int at = edit->cursorPosition();
            edit->setText(t.toUpper());
            edit->setCursorPosition(at);
        });
    seLabel(g, textId, text, edit);
    return edit;
}

// Adds a labelled number field that accepts 0 up to and including maximum. Values set from code
// are clamped to the same range.
QSpinBox *seNumber(SeGrid &g, const char *name, int textId, const QString &text, int maximum)
{
    auto *spin = new QSpinBox(g.box);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, maximum);
    seLabel(g, textId, text, spin);
    return spin;
}

// A check box carries its own caption, so it spans both columns and gets no lbl_ label.
QCheckBox *seCheck(SeGrid &g, const char *name, int textId, const QString &text)
{
    auto *box = new QCheckBox(GetLangText(textId, text), g.box);
    box->setObjectName(QLatin1String(name));
    g.grid->addWidget(box, g.row++, 0, 1, 2);
    return box;
}

TZButton *seButton(QWidget *parent, const char *name, int textId, const QString &text)
{
    auto *button = new TZButton(GetLangText(textId, text), parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog Qt makes push buttons auto-default, so Enter in a text field could press one of
    // these helpers. Turning it off keeps Enter away from them.
    button->setAutoDefault(false);
    return button;
}

// True only for a capital Y. A missing column, a null or a small y all count as not set.
bool seFlag(const QVariantMap &row, const char *name)
{
    return row.value(QLatin1String(name)).toString() == QLatin1String("Y");
}

// A column that is missing from the row gives an empty string, so an empty row simply fills the
// fields with blanks.
QString seText(const QVariantMap &row, const char *name)
{
    return row.value(QLatin1String(name)).toString();
}

// Can be null, so callers test the pointer before using it.
Tdata_mod *seDm()
{
    return Tdata_mod::Instance();
}

// Without a data module each system flag reads as off, which hides the fields that depend on it.
bool seSysFlag(const char *code)
{
    return seDm() && seDm()->GetSysParamFlag(QLatin1String(code));
}

// Gives the field's visible caption for messages. The label shares the field's parent box, so the
// search starts there; if none is found, the object name is used. The mnemonic sign is stripped,
// so M&egnevezés becomes Megnevezés.
QString seCaption(QLineEdit *field)
{
    auto *label = field->parentWidget()->findChild<QLabel *>(QStringLiteral("lbl_") + field->objectName());
    QString caption = label ? label->text() : field->objectName();
    return caption.remove(u'&');
}

} // namespace

// Builds all controls in code, then the outer layout, and connects the signals last. The fields
// hold no site data until Setup is called, so Setup must run before the dialog is shown.
Tsite_insupd_frm::Tsite_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("site_insupd_frm"));
    setWindowTitle(GetLangText(1000255, QStringLiteral("Telephelyek")));
    pnl_edit = new QWidget(this);
    pnl_edit->setObjectName(QStringLiteral("pnl_edit"));

    SeGrid ids = seGroup(pnl_edit, 4300125, QStringLiteral("Azonosítók"));
    eb_site_code = seEdit(ids, "eb_site_code", 1000880, QStringLiteral("Telep kód"), 3);
    eb_site_guid = seEdit(ids, "eb_site_guid", 4300298, QStringLiteral("Telep GUID"), 40);
    eb_tax_number = seEdit(ids, "eb_tax_number", 1000685, QStringLiteral("Adószám"), 40);
    eb_eu_tax_number = seEdit(ids, "eb_eu_tax_number", 1001444, QStringLiteral("Eu Adószám"), 40);
    eb_group_tax_number = seEdit(ids, "eb_group_tax_number", 4300281, QStringLiteral("Csop.azonosító szám"), 40);
    chk_group_tax_representative =
        seCheck(ids, "chk_group_tax_representative", 4300539, QStringLiteral("Csoport képviselő"));
    eb_ksh_ico = seEdit(ids, "eb_ksh_ico", 2102230, QStringLiteral("Cégjegyzékszám"), 40);
    eb_excise_number = seEdit(ids, "eb_excise_number", 4000076, QStringLiteral("Jövedéki eng.sz."), 40);
    // The only identifier that is capitalised as it is typed. write_data capitalises it once more,
    // which also covers a value loaded from the database and left untouched.
    eb_site_prefix = seEdit(ids, "eb_site_prefix", 1005436, QStringLiteral("Telep prefix jele"), 5, true);
    cbCentralFlag = seCheck(ids, "cbCentralFlag", 1000172, QStringLiteral("&Központi telep"));
    cbSelfFlag = seCheck(ids, "cbSelfFlag", 1000319, QStringLiteral("&Saját telep"));
    chk_only_authority = seCheck(ids, "chk_only_authority", 1013185, QStringLiteral("Vizsgapont"));
    btn_contact_details = seButton(ids.box, "btn_contact_details", 4300570, QStringLiteral("Bevallás kapcsolati adatok"));
    ids.grid->addWidget(btn_contact_details, ids.row++, 0, 1, 2);
    // These two flags are shown but not editable here. write_data still sends their state, so a
    // save passes back what Setup loaded.
    cbCentralFlag->setEnabled(false);
    cbSelfFlag->setEnabled(false);

    SeGrid addr = seGroup(pnl_edit, 4300124, QStringLiteral("Cím adatok"));
    eDescription = seEdit(addr, "eDescription", 1000155, QStringLiteral("M&egnevezés"), 60);
    e_short_name = seEdit(addr, "e_short_name", -30038, QStringLiteral("Rövid név"), 20);
    ePostcode = seEdit(addr, "ePostcode", 1000163, QStringLiteral("&Irszám"), 10);
    eCity = seEdit(addr, "eCity", 1000165, QStringLiteral("&Város"), 60);
    eAddress = seEdit(addr, "eAddress", 1000161, QStringLiteral("&Cím"), 60);
    btn_address_details = seButton(addr.box, "btn_address_details", 0, QStringLiteral("..."));
    // seEdit has already moved the counter past the address line, so row - 1 puts the button
    // beside that line, in a third column: the address is on row 4 and the counter stands at 5.
    addr.grid->addWidget(btn_address_details, addr.row - 1, 2);

    SeGrid contacts = seGroup(pnl_edit, 4300126, QStringLiteral("Elérhetőségek"));
    ePhone = seEdit(contacts, "ePhone", 1000683, QStringLiteral("Telefon"), 60);
    eFax = seEdit(contacts, "eFax", 1000684, QStringLiteral("Telefax"), 60);
    eOpeningHours = seEdit(contacts, "eOpeningHours", 1000686, QStringLiteral("Nyitvatartási idő"), 40);
    e_main_e_mail = seEdit(contacts, "e_main_e_mail", 1000805, QStringLiteral("E-mail cím"), 60);

    SeGrid invoice = seGroup(pnl_edit, 1100601, QStringLiteral("Számlázási cím"));
    eInvoiceAddressDescription =
        seEdit(invoice, "eInvoiceAddressDescription", 1000155, QStringLiteral("M&egnevezés"), 60);
    eInvoiceAddressPostcode = seEdit(invoice, "eInvoiceAddressPostcode", 1000163, QStringLiteral("&Irszám"), 10);
    eInvoiceAddressCity = seEdit(invoice, "eInvoiceAddressCity", 1000165, QStringLiteral("&Város"), 60);
    eInvoiceAddressAddress = seEdit(invoice, "eInvoiceAddressAddress", 1000161, QStringLiteral("&Cím"), 60);
    eInvoiceAddressPhone = seEdit(invoice, "eInvoiceAddressPhone", 1000683, QStringLiteral("Telefon"), 60);
    bt_CASH_SETTLEMENT = seButton(invoice.box, "bt_CASH_SETTLEMENT", 1012597,
                                  QStringLiteral("Áfa szempontjából a Cég pénzforgalmi szemléletű"));
    invoice.grid->addWidget(bt_CASH_SETTLEMENT, invoice.row++, 0, 1, 2);
    mem_reg = new QPlainTextEdit(invoice.box);
    mem_reg->setObjectName(QStringLiteral("mem_reg"));
    mem_reg->setMaximumHeight(60);
    invoice.grid->addWidget(mem_reg, invoice.row++, 0, 1, 2);

    SeGrid smtp = seGroup(pnl_edit, 1011025, QStringLiteral("SMTP szerver adatok"));
    eSmtpServer = seEdit(smtp, "eSmtpServer", 1011026, QStringLiteral("SMTP szerver"), 100);
    // The maximum is the highest TCP port number. Setup replaces a stored 0 with 25.
    eSmtpPort = seNumber(smtp, "eSmtpPort", 1011027, QStringLiteral("SMTP port"), 65535);
    bSmtpTest = seButton(smtp.box, "bSmtpTest", 1011029, QStringLiteral("SMTP teszt"));
    lbl_smtp_status = new QLabel(smtp.box);
    lbl_smtp_status->setObjectName(QStringLiteral("lbl_smtp_status"));
    smtp.grid->addWidget(bSmtpTest, smtp.row, 0);
    smtp.grid->addWidget(lbl_smtp_status, smtp.row++, 1);
    pb_smtp = new QProgressBar(smtp.box);
    pb_smtp->setObjectName(QStringLiteral("pb_smtp"));
    pb_smtp->setMaximum(50);
    pb_smtp->setTextVisible(false);
    pb_smtp->setVisible(false);
    smtp.grid->addWidget(pb_smtp, smtp.row++, 0, 1, 2);
    // Drives the progress bar during a connection test. bSmtpTestClick starts and stops it, so it
    // is idle at other times.
    SmtpConnectTimer = new QTimer(this);
    SmtpConnectTimer->setObjectName(QStringLiteral("SmtpConnectTimer"));
    SmtpConnectTimer->setInterval(250);
    connect(SmtpConnectTimer, &QTimer::timeout, this, [this] {
        // The bar shows activity, not real progress: it climbs by one per tick and starts over at
        // 0 after 50. At 250 ms a tick a full sweep has 51 steps and takes about 13 seconds.
        pb_smtp->setValue(pb_smtp->value() >= pb_smtp->maximum() ? 0 : pb_smtp->value() + 1);
        repaint();
    });

    SeGrid order = seGroup(pnl_edit, 1011203, QStringLiteral("Szállítói rendelés adatok"));
    grid_brand = new QListWidget(order.box);
    grid_brand->setObjectName(QStringLiteral("grid_brand"));
    grid_brand->setMaximumHeight(90);
    order.grid->addWidget(grid_brand, order.row++, 0, 1, 2);
    b_brand_ins = seButton(order.box, "b_brand_ins", 1000045, QStringLiteral("Új"));
    b_brand_del = seButton(order.box, "b_brand_del", 1000047, QStringLiteral("Töröl"));
    order.grid->addWidget(b_brand_ins, order.row, 0);
    order.grid->addWidget(b_brand_del, order.row++, 1);
    dbc_brand = new QComboBox(order.box);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    seLabel(order, 2102554, QStringLiteral("Márka"), dbc_brand);
    eDealerCode = seEdit(order, "eDealerCode", 1000922, QStringLiteral("Dealer kód"), 10);
    eDealerCodeSuffix = seEdit(order, "eDealerCodeSuffix", 4000276, QStringLiteral("Utótag"), 10);
    eMainDealerCode = seEdit(order, "eMainDealerCode", 1010825, QStringLiteral("Fő dealer kód"), 10);
    eMainDealerCodeSuffix = seEdit(order, "eMainDealerCodeSuffix", 4000276, QStringLiteral("Utótag"), 10);
    ceOrderNumberRangeFrom = seNumber(order, "ceOrderNumberRangeFrom", 1010830, QStringLiteral("Rend.szám tartomány"), 99999);
    ceOrderNumberRangeTo = seNumber(order, "ceOrderNumberRangeTo", 0, QStringLiteral("-"), 99999);
    eRapidOrdNo = seEdit(order, "eRapidOrdNo", 1003397, QStringLiteral("Darev rend. szám"), 5);
    ceRapidRefNo = seNumber(order, "ceRapidRefNo", 1010828, QStringLiteral("Darev ref. szám"), 99999);
    ceReactRefNo = seNumber(order, "ceReactRefNo", 2204775, QStringLiteral("React ref. szám"), 99999);
    eILNNumber = seEdit(order, "eILNNumber", 1003475, QStringLiteral("Ford ILN szám"), 13);
    eDealerCountryIsoCode = seEdit(order, "eDealerCountryIsoCode", 1010957, QStringLiteral("Országkód"), 10, true);
    eMainDealerCountryIsoCode =
        seEdit(order, "eMainDealerCountryIsoCode", 1010957, QStringLiteral("Országkód"), 10, true);
    p_sprint = new QWidget(order.box);
    p_sprint->setObjectName(QStringLiteral("p_sprint"));
    auto *sprint = new QHBoxLayout(p_sprint);
    dbc_sprint_site = new QComboBox(p_sprint);
    dbc_sprint_site->setObjectName(QStringLiteral("dbc_sprint_site"));
    sprint->addWidget(new QLabel(GetLangText(1012851, QStringLiteral("Rendelő telephely")), p_sprint));
    sprint->addWidget(dbc_sprint_site, 1);
    // The site's kind in Sprint, as the server tells it; the user never changes it.
    auto *sprintType = new QGroupBox(GetLangText(1012846, QStringLiteral("Sprint telephely típus")), p_sprint);
    sprintType->setObjectName(QStringLiteral("rg_sprint_type"));
    auto *sprintTypes = new QHBoxLayout(sprintType);
    const char *const typeNames[] = {"Normál", "Al", "Fő"};
    // The index is the status number from the server's reply: showBrandFields checks button 0, 1
    // or 2 directly. Reordering the names would therefore show the wrong kind.
    for (int i = 0; i < 3; ++i) {
        rg_sprint_type[i] = new QRadioButton(QString::fromUtf8(typeNames[i]), sprintType);
        rg_sprint_type[i]->setEnabled(false);
        sprintTypes->addWidget(rg_sprint_type[i]);
    }
    sprint->addWidget(sprintType);
    order.grid->addWidget(p_sprint, order.row++, 0, 1, 2);
    // Stays hidden until showBrandFields finds that the chosen make needs it. write_data looks at
    // this visibility to decide whether to send the main site's code.
    p_sprint->hide();
    bbtn_site_interface_dealer_code =
        seButton(order.box, "bbtn_site_interface_dealer_code", 4000315, QStringLiteral("Interfész spec. kódok"));
    order.grid->addWidget(bbtn_site_interface_dealer_code, order.row++, 0, 1, 2);

    auto *columns = new QGridLayout(pnl_edit);
    columns->addWidget(ids.box, 0, 0);
    columns->addWidget(addr.box, 1, 0);
    columns->addWidget(contacts.box, 2, 0);
    columns->addWidget(invoice.box, 0, 1);
    columns->addWidget(smtp.box, 1, 1);
    // This box is the tallest, so it spans the three rows that the left column fills with separate
    // boxes.
    columns->addWidget(order.box, 0, 2, 3, 1);

    LayOutEditDialog(this, pnl_edit, btn_Ok, btn_Cancel);

    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(btn_address_details, &QPushButton::clicked, this, [this] { btn_address_detailsClick(); });
    connect(btn_contact_details, &QPushButton::clicked, this, [this] { btn_contact_detailsClick(); });
    connect(bt_CASH_SETTLEMENT, &QPushButton::clicked, this, [this] { bt_CASH_SETTLEMENTClick(); });
    connect(bSmtpTest, &QPushButton::clicked, this, [this] { bSmtpTestClick(); });
    connect(b_brand_ins, &QPushButton::clicked, this, [this] { b_brand_insClick(); });
    connect(b_brand_del, &QPushButton::clicked, this, [this] { b_brand_delClick(); });
    connect(bbtn_site_interface_dealer_code, &QPushButton::clicked, this,
            [this] { bbtn_site_interface_dealer_codeClick(); });
    // Fires for changes made by code as well as by the user. The loading flag, or a signal blocker
    // on the combo, is what silences it.
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, [this] { dbc_brandKeyValueChanged(); });
    // The make list's current row is the combo's make.
    connect(grid_brand, &QListWidget::currentRowChanged, this, [this](int row) {
        // The combo starts with a blank entry that the list lacks, so list row 0 is combo index 1.
        // The enabled test stops a user who may not change the make from doing so through the
        // list.
        if (row >= 0 && row + 1 < dbc_brand->count() && dbc_brand->isEnabled())
            dbc_brand->setCurrentIndex(row + 1);
    });
    // textEdited reports typing only, so filling these fields from q_mem doesn't come back as an
    // edit.
    for (QLineEdit *edit : {eDealerCode, eDealerCodeSuffix, eMainDealerCode, eMainDealerCodeSuffix, eRapidOrdNo,
                            eILNNumber})
        connect(edit, &QLineEdit::textEdited, this, [this] { editExit(); });
    // valueChanged also fires when code calls setValue, unlike textEdited above. editExit
    // therefore depends on the loading flag to ignore values that are just being loaded.
    for (QSpinBox *spin : {ceOrderNumberRangeFrom, ceOrderNumberRangeTo, ceRapidRefNo, ceReactRefNo})
        connect(spin, &QSpinBox::valueChanged, this, [this] { editExit(); });
    // eventFilter watches these fields for loss of focus and offers to copy them to the billing
    // address. A new field with a billing twin must be added both here and there.
    for (QLineEdit *edit : {eDescription, e_short_name, ePostcode, eCity, eAddress, ePhone, e_main_e_mail})
        edit->installEventFilter(this);
    OnShowModal = [this](QObject *) { ZFormShow(); };
    FinishCreate();
}

// Opens or locks the identifiers and the two related controls. Setup passes true only for a user
// with the support role who is not just viewing. The prefix has the further condition checked
// below, so it can stay locked while the rest is open.
void Tsite_insupd_frm::applyProtection(bool editable)
{
    for (QLineEdit *edit : {eb_site_code, eb_site_guid, eb_tax_number, eb_eu_tax_number, eb_group_tax_number})
        edit->setReadOnly(!editable);
    chk_group_tax_representative->setEnabled(editable);
    dbc_sprint_site->setEnabled(editable);
    // Starts as locked and stays so if the count can't be read: after an exception the user sees
    // the error and the prefix remains read-only.
    bool prefixFree = false;
    if (editable) {
        // The prefix sign changes only while no voucher prefix exists.
        try {
            prefixFree = RunRegisterProc(QStringLiteral("PREFIX_COUNT"), {}, {QStringLiteral("pcount")})
                             .value(QStringLiteral("pcount"))
                             .toInt() == 0;
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
    eb_site_prefix->setReadOnly(!(editable && prefixFree));
}

// Loads the dialog. The site id and mode are stored first because the protection, the queries and
// the button states below depend on them. The row supplies the site's own columns, while makes and
// contact data are read from the database by site id.
void Tsite_insupd_frm::Setup(int aSiteId, int brandId, int aLangId, const QVariantMap &row, int aMode)
{
    siteId = aSiteId;
    langId = aLangId;
    mode = aMode;
    btn_Ok->setVisible(mode != 2);
    Tdata_mod *dm = seDm();
    applyProtection(mode != 2 && dm && dm->HasSupportLevel1Role(false));
    eb_site_code->setText(seText(row, "SITE_CODE"));
    eb_site_guid->setText(seText(row, "SITE_GUID"));
    eb_tax_number->setText(seText(row, "VAT_REGISTRATION_NO"));
    eb_eu_tax_number->setText(seText(row, "CUS_EU_CESSNUM"));
    eb_group_tax_number->setText(seText(row, "GROUP_TAX_NUMBER"));
    chk_group_tax_representative->setChecked(seFlag(row, "GROUP_TAX_REPRESENTATIVE_IND"));
    eb_ksh_ico->setText(seText(row, "KSH_ICO"));
    eb_excise_number->setText(seText(row, "EXCISE_NUMBER"));
    eb_site_prefix->setText(seText(row, "PREFIX_CODE"));
    cbCentralFlag->setChecked(seFlag(row, "CENTRAL_FLAG_IND"));
    cbSelfFlag->setChecked(seFlag(row, "SELF_FLAG_IND"));
    chk_only_authority->setChecked(seFlag(row, "ONLY_AUTHORITY_IND"));
    // Hidden behind a system flag, but its checked state is still loaded above and sent back on
    // saving, so hiding it loses nothing.
    chk_only_authority->setVisible(seSysFlag("partnumber_unique_site_supplier"));
    eDescription->setText(seText(row, "SITE_NAME"));
    e_short_name->setText(seText(row, "SHORT_NAME"));
    ePostcode->setText(seText(row, "POSTCODE"));
    eCity->setText(seText(row, "CYTY"));
    eAddress->setText(seText(row, "ADDRESS"));
    // The address exists twice: as one line in eAddress and as separate parts in the address
    // member. btn_address_detailsClick keeps the two together, and write_data sends both.
    address.composed = eAddress->text();
    address.district = seText(row, "ADDR_DISTRICT");
    address.streetName = seText(row, "ADDR_STREET_NAME");
    address.kindId = row.value(QStringLiteral("ADDR_CUS_ADDRESS_KIND_ID")).toInt();
    address.kindDescription = seText(row, "ADDR_CUS_ADDRESS_KIND_TEXT");
    address.buildingNumber = seText(row, "ADDR_BUILDING_NUMBER");
    address.building = seText(row, "ADDR_BUILDING_NAME");
    address.stairway = seText(row, "ADDR_STAIRWAY");
    address.floor = seText(row, "ADDR_FLOOR");
    address.door = seText(row, "ADDR_DOOR");
    address.topographicalNumber = seText(row, "ADDR_TOPOGRAPHICAL_NUMBER");
    ePhone->setText(seText(row, "PHONE"));
    eFax->setText(seText(row, "FAX"));
    eOpeningHours->setText(seText(row, "OPENING_HOURS"));
    e_main_e_mail->setText(seText(row, "MAIN_E_MAIL"));
    eInvoiceAddressDescription->setText(seText(row, "INV_SITE_NAME"));
    eInvoiceAddressPostcode->setText(seText(row, "INV_POSTCODE"));
    eInvoiceAddressCity->setText(seText(row, "INV_CITY"));
    eInvoiceAddressAddress->setText(seText(row, "INV_ADDRESS"));
    eInvoiceAddressPhone->setText(seText(row, "INV_PHONE"));
    mem_reg->setPlainText(seText(row, "REG_MEMO"));
    eSmtpServer->setText(seText(row, "SMTP_SERVER"));
    const int port = row.value(QStringLiteral("SMTP_PORT")).toInt();
    // A missing or zero port becomes 25, the standard SMTP port. The next save then stores 25.
    eSmtpPort->setValue(port == 0 ? 25 : port);
    eDealerCountryIsoCode->setText(seText(row, "DEALER_COUNTRY_ISOCODE"));
    eMainDealerCountryIsoCode->setText(seText(row, "MAIN_DEALER_COUNTRY_ISOCODE"));
    // The cash-basis series: shown on Hungarian installations, marked while it is on today.
    const bool cashBasis = row.value(QStringLiteral("VER_DATA")).toString() == QLatin1String("y");
    bt_CASH_SETTLEMENT->setStyleSheet(cashBasis ? QStringLiteral("background-color: fuchsia;") : QString());
    bt_CASH_SETTLEMENT->setProperty("cashBasis", cashBasis);
    // This right only opens the series. Whether it may be changed there is decided by another
    // right in bt_CASH_SETTLEMENTClick.
    bt_CASH_SETTLEMENT->setEnabled(HasRight(QStringLiteral("cash_basis"), false));
    bt_CASH_SETTLEMENT->setVisible(dm && dm->GetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper() ==
                                             QLatin1String("HU"));
    const bool excise = seSysFlag("customer_excise_number_enabled");
    eb_excise_number->setVisible(excise);
    // The label is found by the name seLabel gave it and used without a null test. Renaming the
    // field without changing this text would leave a null pointer here.
    findChild<QLabel *>(QStringLiteral("lbl_eb_excise_number"))->setVisible(excise);
    const bool group = seSysFlag("customer_group_tax_number_enabled");
    eb_group_tax_number->setVisible(group);
    findChild<QLabel *>(QStringLiteral("lbl_eb_group_tax_number"))->setVisible(group);
    chk_group_tax_representative->setVisible(group);

    // The site's makes with their dealer codes.
    q_mem.clear();
    for (const QVariantMap &make :
         RegisterQueryRows(QStringLiteral("select * from site_brand where site_id = :psite_id"),
                           {{QStringLiteral("psite_id"), siteId}}))
        q_mem.insert(make.value(QStringLiteral("BRAND_ID")).toInt(), make);
    loading = true;
    ReloadBrands();
    loading = false;
    // The make chosen in the session wins over the argument. With session make 7 and argument 3,
    // make 7 is looked up; if the site has no link to 7, the blank entry is shown, not make 3.
    const int preselected = dm && dm->CurrentBrandId() > 0 ? dm->CurrentBrandId() : brandId;
    const int at = dbc_brand->findData(preselected);
    dbc_brand->setCurrentIndex(at < 0 ? 0 : at);
    // setCurrentIndex emits nothing when the index stays the same, as with the blank entry at 0.
    // The direct call makes sure the fields and their visibility are set in that case too.
    dbc_brandKeyValueChanged();
    // Disabling the combo stops the user but not the code, so the preselected make stays shown.
    // The list's handler tests the same state.
    dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    // A link between site and make is written at once under the site id, so it can't be made
    // before a new site has been saved and has an id.
    b_brand_ins->setEnabled(mode != 2 && siteId > 0);
    b_brand_del->setEnabled(mode != 2 && siteId > 0);

    // The contact row of the tax returns.
    contactData = RegisterQueryRow(QStringLiteral("select * from site_contact_data where site_id = :psite_id"),
                                   {{QStringLiteral("psite_id"), siteId}});
}

// Runs through OnShowModal when the dialog is shown, after Setup has set the mode. It comes after
// applyProtection, so the read-only state for viewing has the last word.
void Tsite_insupd_frm::ZFormShow()
{
    static const int captions[] = {1000256, 1000257, 1000258};
    static const char *const texts[] = {"Új telephely", "Telephely módosítása", "Telephely megtekintése"};
    // Clamping keeps the array index valid for an unexpected mode: 5 would get the viewing title,
    // -1 the title for a new site.
    const int index = std::clamp(mode, 0, 2);
    setWindowTitle(GetLangText(captions[index], QString::fromUtf8(texts[index])));
    lbl_smtp_status->setText(mode == 1 ? GetLangText(1011038, QStringLiteral("Not tested")) : QString());
    if (mode == 2) {
        // View: nothing can be typed; the buttons that open further views stay usable.
        for (QLineEdit *edit : pnl_edit->findChildren<QLineEdit *>())
            edit->setReadOnly(true);
        for (QCheckBox *box : pnl_edit->findChildren<QCheckBox *>())
            box->setEnabled(false);
        for (QSpinBox *spin : pnl_edit->findChildren<QSpinBox *>())
            spin->setReadOnly(true);
        mem_reg->setReadOnly(true);
    }
}

// Returns 0 for the blank entry and also for an empty combo, so callers treat 0 as no make chosen.
int Tsite_insupd_frm::CurrentBrandId() const
{
    return dbc_brand->currentData().toInt();
}

// Refills the combo and the list from the database and keeps the chosen make if it is still
// linked. Signals are blocked, so the code fields are not refreshed; a caller that may lose the
// chosen make has to call dbc_brandKeyValueChanged itself, as b_brand_delClick does.
void Tsite_insupd_frm::ReloadBrands()
{
    // Read before clear, which would empty the combo and make this 0.
    const int kept = CurrentBrandId();
    const QSignalBlocker quiet(dbc_brand);
    const QSignalBlocker quietList(grid_brand);
    dbc_brand->clear();
    grid_brand->clear();
    // This blank entry with id 0 causes the shift of one between combo and list. Both are filled
    // in the same loop, so list row n stays combo index n + 1.
    dbc_brand->addItem(QString(), 0);
    for (const QVariantMap &make :
         RegisterQueryRows(QStringLiteral("select b.brand_id, b.brand from ncar_brand b, site_brand s where "
                                          "s.brand_id = b.brand_id and s.site_id = :psite_id order by b.brand"),
                           {{QStringLiteral("psite_id"), siteId}})) {
        dbc_brand->addItem(make.value(QStringLiteral("BRAND")).toString(), make.value(QStringLiteral("BRAND_ID")).toInt());
        grid_brand->addItem(make.value(QStringLiteral("BRAND")).toString());
    }
    const int at = dbc_brand->findData(kept);
    // If the kept make is no longer linked, the blank entry is selected instead of leaving the
    // combo without a current item.
    dbc_brand->setCurrentIndex(at < 0 ? 0 : at);
}

// Shows the fields that only one make uses and, if the system is set up for it, the panel for the
// ordering site. It is called after each change of make, so each such change to this make can lead
// to a server call.
void Tsite_insupd_frm::showBrandFields(int brandId)
{
    // The make is recognised by its name, not its id, ignoring case and outer blanks. Renaming the
    // make in the database would hide these fields.
    const bool ford = dbc_brand->currentText().trimmed().toUpper() == QLatin1String("FORD") && brandId > 0;
    for (QWidget *w : {static_cast<QWidget *>(ceRapidRefNo), static_cast<QWidget *>(eILNNumber),
                       static_cast<QWidget *>(ceReactRefNo)}) {
        w->setVisible(ford);
        // The label has to follow its field, or a caption would be left beside an empty cell.
        if (auto *label = findChild<QLabel *>(QStringLiteral("lbl_") + w->objectName()))
            label->setVisible(ford);
    }
    bool sprint = false;
    if (ford && seSysFlag("use_sprint_order")) {
        // The flag says the feature is wanted and this check whether its interface is present. If
        // only the flag is set, the user is warned and the panel stays hidden.
        if (seDm() && seDm()->CheckInterface(QStringLiteral("Sprint"))) {
            sprint = true;
        } else {
            AppMessageDlg(GetLangText(1012933, QStringLiteral("Figyelem, a Sprint rendszer nincs telepítve!")),
                          mtWarning, mbOK);
        }
    }
    p_sprint->setVisible(sprint);
    // Leaves before any query or remote call, so other makes cost nothing here.
    if (!sprint)
        return;
    try {
        const QSignalBlocker quiet(dbc_sprint_site);
        dbc_sprint_site->clear();
        // The blank choice is a single space, both as text and as data. write_data trims it, so
        // choosing it sends an empty code.
        dbc_sprint_site->addItem(QStringLiteral(" "), QStringLiteral(" "));
        for (const QVariantMap &site :
             RegisterQueryRows(QStringLiteral("select code site_code, site_name from site where deleted is null")))
            dbc_sprint_site->addItem(site.value(QStringLiteral("SITE_NAME")).toString(),
                                     site.value(QStringLiteral("SITE_CODE")));
        // The reply is a named-value document, read by name.
        const QVariant status =
            RegisterSession()->Call(QStringLiteral("Sprint.sprint_site_status"), {eb_site_code->text()});
        const int kind = JsonReadVar(status, QStringLiteral("status")).toInt();
        // The number indexes the array of three buttons, so anything outside 0 to 2 is ignored and
        // the buttons stay as they were.
        if (kind >= 0 && kind < 3)
            rg_sprint_type[kind]->setChecked(true);
        const int at = dbc_sprint_site->findData(JsonReadVar(status, QStringLiteral("main_site_code")).toString().trimmed());
        // A main site that isn't among the undeleted sites falls back to the blank choice.
        dbc_sprint_site->setCurrentIndex(at < 0 ? 0 : at);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Shows the codes of the chosen make by copying its q_mem row into the fields, or empties them
// when no make is chosen. The work is done under the loading flag, which also makes the method
// return at once if it is called while a load is running.
void Tsite_insupd_frm::dbc_brandKeyValueChanged()
{
    if (loading)
        return;
    const int brandId = CurrentBrandId();
    // Setting a number field fires editExit, which would store half-loaded fields. Moving from a
    // make with range 100 to 199 to one with 500 to 599, setting the lower bound to 500 would save
    // 199 as the new make's upper bound before that was read.
    loading = true;
    if (brandId > 0) {
        // A make linked after Setup has no row yet. Creating one here means write_data will send
        // it as well, even if no code is typed.
        if (!q_mem.contains(brandId))
            q_mem.insert(brandId, {{QStringLiteral("BRAND_ID"), brandId}});
        // A reference into the map, not a copy, so nothing may change this row while the fields
        // are being filled.
        const QVariantMap &row = q_mem[brandId];
        eDealerCode->setText(seText(row, "DEALERCODE"));
        eDealerCodeSuffix->setText(seText(row, "SELF_DEALER_CODE_SUFFIX"));
        eMainDealerCode->setText(seText(row, "MAIN_DEALERCODE"));
        eMainDealerCodeSuffix->setText(seText(row, "MAIN_DEALER_CODE_SUFFIX"));
        ceOrderNumberRangeFrom->setValue(row.value(QStringLiteral("MIN_ORD")).toInt());
        ceOrderNumberRangeTo->setValue(row.value(QStringLiteral("MAX_ORD")).toInt());
        eRapidOrdNo->setText(seText(row, "LAST_RAPID_IP_ORDER_NUMBER"));
        ceRapidRefNo->setValue(row.value(QStringLiteral("RAPID_REFNUMBER")).toInt());
        ceReactRefNo->setValue(row.value(QStringLiteral("REACT_REFNUMBER")).toInt());
        eILNNumber->setText(seText(row, "FORD_ILN"));
        const int listRow = dbc_brand->currentIndex() - 1;
        // Without the blocker, moving the list's current row would try to set the combo again.
        const QSignalBlocker quiet(grid_brand);
        grid_brand->setCurrentRow(listRow);
    } else {
        for (QLineEdit *edit : {eDealerCode, eDealerCodeSuffix, eMainDealerCode, eMainDealerCodeSuffix, eRapidOrdNo,
                                eILNNumber})
            edit->clear();
        for (QSpinBox *spin : {ceOrderNumberRangeFrom, ceOrderNumberRangeTo, ceRapidRefNo, ceReactRefNo})
            spin->setValue(0);
    }
    // Cleared before showBrandFields, which only changes visibility and the ordering site and
    // touches none of the code fields.
    loading = false;
    showBrandFields(brandId);
}

// Copies all ten code fields into the row of the chosen make, on each edit and not only when a
// field is left. Switching makes therefore loses nothing, and nothing reaches the database before
// OK.
void Tsite_insupd_frm::editExit()
{
    // Without a make there is no row to keep the codes in.
    const int brandId = CurrentBrandId();
    if (loading || brandId <= 0)
        return;
    // Creates the row if the make has none. Columns without a field on this form keep the values
    // they were loaded with.
    QVariantMap &row = q_mem[brandId];
    row.insert(QStringLiteral("BRAND_ID"), brandId);
    row.insert(QStringLiteral("DEALERCODE"), eDealerCode->text().trimmed());
    row.insert(QStringLiteral("SELF_DEALER_CODE_SUFFIX"), eDealerCodeSuffix->text().trimmed());
    row.insert(QStringLiteral("MAIN_DEALERCODE"), eMainDealerCode->text().trimmed());
    row.insert(QStringLiteral("MAIN_DEALER_CODE_SUFFIX"), eMainDealerCodeSuffix->text().trimmed());
    row.insert(QStringLiteral("MIN_ORD"), ceOrderNumberRangeFrom->value());
    row.insert(QStringLiteral("MAX_ORD"), ceOrderNumberRangeTo->value());
    row.insert(QStringLiteral("LAST_RAPID_IP_ORDER_NUMBER"), eRapidOrdNo->text().trimmed());
    row.insert(QStringLiteral("RAPID_REFNUMBER"), ceRapidRefNo->value());
    row.insert(QStringLiteral("REACT_REFNUMBER"), ceReactRefNo->value());
    row.insert(QStringLiteral("FORD_ILN"), eILNNumber->text().trimmed());
}

// Links a further make to the site. The link is committed at once, so cancelling the dialog
// afterwards doesn't undo it.
void Tsite_insupd_frm::b_brand_insClick()
{
    QString name;
    const int brandId = ChooseBrand(0, name, false, false, false, true, false);
    if (brandId <= 0)
        return;
    // Index 0 is the blank entry and -1 means not found, so only an index above 0 is a make that
    // is already linked.
    if (dbc_brand->findData(brandId) > 0) {
        AppMessageDlg(GetLangText(4000616, QStringLiteral("Ez a hozzárendelés már létezik, nem vihető fel újra!")),
                      mtWarning, mbOK);
        return;
    }
    try {
        RunRegisterProc(QStringLiteral("write_site_brand"),
                        {{QStringLiteral("pSITE_ID"), siteId},
                         {QStringLiteral("pBRAND_ID"), brandId},
                         {QStringLiteral("ponly_insert"), QStringLiteral("y")},
                         {QStringLiteral("pdelete"), QVariant()},
                         {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    ReloadBrands();
    // The makes of this site are requested again, because the link just written isn't part of what
    // was read before.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        base->GetSystemBrandsDS(siteId, true);
}

// Removes the link of the make selected in the list, which is committed at once like an insertion.
// The make then has to disappear from q_mem, both lists, the code fields and, if it was in use
// there, the session.
void Tsite_insupd_frm::b_brand_delClick()
{
    const int row = grid_brand->currentRow();
    if (row < 0 || row + 1 >= dbc_brand->count())
        return;
    // The list items hold only names, so the id comes from the combo entry one further down.
    const int brandId = dbc_brand->itemData(row + 1).toInt();
    if (AppMessageDlg(GetLangText(1001099, QStringLiteral("Biztos, hogy törli a kapcsolatot?")), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        return;
    try {
        RunRegisterProc(QStringLiteral("write_site_brand"),
                        {{QStringLiteral("pSITE_ID"), siteId},
                         {QStringLiteral("pBRAND_ID"), brandId},
                         {QStringLiteral("ponly_insert"), QVariant()},
                         {QStringLiteral("pdelete"), QStringLiteral("y")},
                         {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // If the row stayed, OK would call write_site_brand for the make whose link was just removed.
    q_mem.remove(brandId);
    // Has to be asked before the reload, which moves the combo to the blank entry once the make is
    // gone.
    const bool shown = CurrentBrandId() == brandId;
    ReloadBrands();
    if (shown) {
        dbc_brand->setCurrentIndex(0);
        // The reload has already set index 0 with signals blocked, so setCurrentIndex emits
        // nothing and the fields would keep the deleted make's codes without this call.
        dbc_brandKeyValueChanged();
    }
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        base->GetSystemBrandsDS(siteId, true);
    // The session's own make list lost the make the main window works with.
    Tdata_mod *dm = seDm();
    if (dm && siteId == dm->CurrentSiteId() && dm->CurrentBrandId() == brandId) {
        dm->SetCurrentBrand(0, QString());
        if (TMainForm *main = TMainForm::Instance(); main && main->e_brand)
            main->e_brand->clear();
    }
}

// Needs a stored site and a chosen make, and otherwise does nothing. It passes the codes as they
// stand in the fields, which may not have been saved yet.
void Tsite_insupd_frm::bbtn_site_interface_dealer_codeClick()
{
    const int brandId = CurrentBrandId();
    if (siteId == 0 || brandId <= 0)
        return;
    ShowSiteInterfaceDealerCodes(eDealerCode->text().trimmed(), eDealerCodeSuffix->text().trimmed(),
                                 eDealerCountryIsoCode->text().trimmed(), siteId, brandId);
}

// Opens the series of the site's cash-basis periods. Whoever lacks the right tested here can look
// at it but gets false for both change permissions.
void Tsite_insupd_frm::bt_CASH_SETTLEMENTClick()
{
    const bool mayChange = HasRight(QStringLiteral("transmitter_type"), false);
    ShowVersionedData(QStringLiteral("site"), siteId, 1,
                      GetLangText(1012597, QStringLiteral("Áfa szempontjából a Cég pénzforgalmi szemléletű")), false,
                      mayChange, mayChange);
}

// Tests the server and port as typed, before they are saved, using the logged-in user's e-mail
// address. It stops with a message if that address is empty or has no @ sign.
void Tsite_insupd_frm::bSmtpTestClick()
{
    Tdata_mod *dm = seDm();
    const QString name = dm ? dm->LoggedUserData().displayname : QString();
    const QString email = dm ? dm->LoggedUserData().email.trimmed() : QString();
    const QString hint = GetLangText(1011046, QStringLiteral("Kérem értesítse a rendszergazdát, hogy állítsa be az Ön "
                                                             "emailcímét a SECURITY Rendszerben!"));
    if (email.isEmpty()) {
        AppMessageDlg(FormatB(GetLangText(1011070, QStringLiteral("\"%s\" felhasználónak nincs email címe!")), {name}) +
                          u'\n' + hint,
                      mtWarning, mbOK);
        return;
    }
    if (!email.contains(u'@')) {
        AppMessageDlg(FormatB(GetLangText(1011071, QStringLiteral("\"%s\" email címe: \"%s\" hibás!")), {name, email}) +
                          u'\n' + hint,
                      mtWarning, mbOK);
        return;
    }
    // Keeps the user from changing the settings or starting a second test while this one runs. It
    // is undone at the end, after success and after a caught error alike.
    pnl_edit->setEnabled(false);
    lbl_smtp_status->setStyleSheet(QStringLiteral("color: blue;"));
    lbl_smtp_status->setText(GetLangText(1011036, QStringLiteral("Connecting...")));
    pb_smtp->setValue(0);
    pb_smtp->setVisible(true);
    SmtpConnectTimer->start();
    // Lets the new status text and the bar be painted before the test holds up this method. User
    // input is excluded, so no click is handled in the middle of it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        SmtpTester()(email.section(u'@', 0, 0), eSmtpServer->text().trimmed(), eSmtpPort->value());
        lbl_smtp_status->setStyleSheet(QStringLiteral("color: green;"));
        lbl_smtp_status->setText(GetLangText(1011034, QStringLiteral("Connection test ok")));
    } catch (const std::exception &e) {
        lbl_smtp_status->setStyleSheet(QStringLiteral("color: red;"));
        lbl_smtp_status->setText(GetLangText(1011035, QStringLiteral("Connection test failed")));
        // The application's own exceptions can name their class; others are shown under the
        // general name Exception.
        const auto *own = dynamic_cast<const Exception *>(&e);
        AppMessageDlg(FormatB(GetLangText(1011037, QStringLiteral("Error %s with message %s")),
                              {QString::fromLatin1(own ? own->ClassName() : "Exception"), QString::fromUtf8(e.what())}),
                      mtError, mbOK);
    }
    SmtpConnectTimer->stop();
    pb_smtp->setVisible(false);
    pnl_edit->setEnabled(true);
}

// Returns a reference to one static function object, so a caller can assign another tester and all
// dialogs use it from then on. The default is TestSmtpConnection.
std::function<void(const QString &, const QString &, int)> &Tsite_insupd_frm::SmtpTester()
{
    static std::function<void(const QString &, const QString &, int)> tester = &TestSmtpConnection;
    return tester;
}

// Opens the address parts for editing on a copy, so cancelling or viewing leaves the member and
// the address line as they were.
void Tsite_insupd_frm::btn_address_detailsClick()
{
    TAddressDetails details = address;
    // The line may have been retyped since the parts were last edited, so the current text is
    // handed over, not the one stored with them.
    details.composed = eAddress->text();
    if (!EditAddressDetails(siteId, mode, details) || mode == 2)
        return;
    address = details;
    eAddress->setText(details.composed);
}

// Works on a copy as well, so contactData changes only when the user confirms and isn't just
// viewing. write_data sends it later.
void Tsite_insupd_frm::btn_contact_detailsClick()
{
    QVariantMap values = contactData;
    if (EditSiteContactDetails(langId, mode, values) && mode != 2)
        contactData = values;
}

// Copies a main address field to its billing twin, asking once per dialog. copyState is 0 before
// the question, 1 after a yes and -1 after a no. With yes to copying the postcode, a differing
// city is later copied without a question; after a no, nothing is offered again.
void Tsite_insupd_frm::ask_copy(QLineEdit *from, QLineEdit *invoiceField)
{
    // Equal texts end the method before the question, so leaving an unchanged field whose twin
    // already matches doesn't disturb the user.
    if (mode == 2 || copyState < 0 || !invoiceField->isEnabled() || invoiceField->isReadOnly() ||
        invoiceField->text() == from->text())
        return;
    if (copyState == 0) {
        if (AppMessageDlg(GetLangText(1011487, QStringLiteral("Átmásolja a számlázási címbe is?")), mtConfirmation,
                          mbYes | mbNo) != mrYes) {
            copyState = -1;
            return;
        }
        copyState = 1;
    }
    invoiceField->setText(from->text());
}

// Finds the billing twin of a field that loses focus and passes both on to ask_copy. The event
// itself is never consumed, so the normal handling still takes place.
bool Tsite_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Focus is also lost while the dialog is being closed or isn't shown, and no question should
    // come up then.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        QLineEdit *from = qobject_cast<QLineEdit *>(watched);
        QLineEdit *twin = nullptr;
        // The short name has no twin of its own: leaving it offers the full name. In the same way,
        // leaving the e-mail field below offers the phone number.
        if (watched == eDescription || watched == e_short_name) {
            from = eDescription;
            twin = eInvoiceAddressDescription;
        } else if (watched == ePostcode) {
            twin = eInvoiceAddressPostcode;
        } else if (watched == eCity) {
            twin = eInvoiceAddressCity;
        } else if (watched == eAddress) {
            twin = eInvoiceAddressAddress;
        } else if (watched == ePhone || watched == e_main_e_mail) {
            from = ePhone;
            twin = eInvoiceAddressPhone;
        }
        if (twin)
            QMetaObject::invokeMethod(this, [this, from, twin] { ask_copy(from, twin); }, Qt::QueuedConnection);
    }
    return TZForm::eventFilter(watched, event);
}

// Shows the message and returns false, so a check in write_data can end with one return statement.
// Focus is set only if the field can take it; a hidden or disabled field just gets the message.
bool Tsite_insupd_frm::refuse(QWidget *field, const QString &message)
{
    AppMessageDlg(message, mtWarning, mbOK);
    if (field->isEnabled() && field->isVisible())
        field->setFocus();
    return false;
}

// Saves and closes only when write_data returns true. After a refused field or an exception the
// dialog stays open with the input intact, so the user can correct it and press OK again.
void Tsite_insupd_frm::btn_OkClick()
{
    // Reset on each attempt, because EditSite reads it after the dialog closes.
    saved = false;
    if (mode != 0 && mode != 1)
        return;
    try {
        saved = write_data();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    if (saved)
        accept();
}

// Checks the input and writes everything. False means a check failed and nothing was written;
// database errors leave as exceptions. The site goes first because the contact and make rows need
// its id, which for a new site exists only after the insert.
bool Tsite_insupd_frm::write_data()
{
    // applyProtection locks this field for users without the support role, so they can't fill it
    // in themselves; hence a message that sends them to the administrator.
    if (eb_site_code->text().trimmed().isEmpty()) {
        AppMessageDlgByID(1010861, mtError, mbOK,
                          QStringLiteral("Site code must be declared, please contact your system administrator!"), mbOK,
                          QStringLiteral("Error"));
        eb_site_code->setFocus();
        return false;
    }
    const auto required = [this](QLineEdit *field) {
        return refuse(field, FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {seCaption(field)}));
    };
    if (eDescription->text().trimmed().isEmpty())
        return required(eDescription);
    const int same = RegisterQueryRow(QStringLiteral("select site_id from site where upper(site_name) = upper(:pname)"),
                                      {{QStringLiteral("pname"), eDescription->text().trimmed()}})
                         .value(QStringLiteral("SITE_ID"))
                         .toInt();
    // A match on the site's own id is allowed, so a site can be saved without renaming it. No
    // match reads as 0 and passes. The comparison ignores case, so two names that differ only in
    // capitals count as the same.
    if (same >= 1 && same != siteId)
        return refuse(eDescription, GetLangText(1000335, QStringLiteral("Duplicated description !")));
    // Checked in this order, and the first empty one is reported, so the user sees one message at
    // a time. Blanks alone count as empty.
    for (QLineEdit *field : {ePostcode, eCity, eAddress, eInvoiceAddressDescription, eInvoiceAddressPostcode,
                             eInvoiceAddressCity, eInvoiceAddressAddress, eb_tax_number})
        if (field->text().trimmed().isEmpty())
            return required(field);

    const auto text = [](QLineEdit *edit) { return QVariant(edit->text().trimmed()); };
    // An unchecked box is sent as null, not as n. A checked one is sent as a small y, although
    // seFlag reads a capital Y from the row.
    const auto flag = [](QCheckBox *box) { return box->isChecked() ? QVariant(QStringLiteral("y")) : QVariant(); };
    QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("pguid"), text(eb_site_guid)},
        {QStringLiteral("pcode"), text(eb_site_code)},
        {QStringLiteral("pname"), text(eDescription)},
        {QStringLiteral("pshort_name"), text(e_short_name)},
        {QStringLiteral("pcity"), text(eCity)},
        {QStringLiteral("ppostcode"), text(ePostcode)},
        {QStringLiteral("paddress"), text(eAddress)},
        {QStringLiteral("paddr_district"), address.district},
        {QStringLiteral("paddr_street_name"), address.streetName},
        {QStringLiteral("paddr_cus_address_kind_id"), address.kindId > 0 ? QVariant(address.kindId) : QVariant()},
        {QStringLiteral("paddr_building_number"), address.buildingNumber},
        {QStringLiteral("paddr_building_name"), address.building},
        {QStringLiteral("paddr_stairway"), address.stairway},
        {QStringLiteral("paddr_floor"), address.floor},
        {QStringLiteral("paddr_door"), address.door},
        {QStringLiteral("paddr_topographical_number"), address.topographicalNumber},
        {QStringLiteral("pphone"), text(ePhone)},
        {QStringLiteral("pfax"), text(eFax)},
        {QStringLiteral("pmain_e_mail"), text(e_main_e_mail)},
        {QStringLiteral("pvat_registration_no"), text(eb_tax_number)},
        {QStringLiteral("pcus_eu_cessnum"), text(eb_eu_tax_number)},
        {QStringLiteral("pgroup_tax_number"), text(eb_group_tax_number)},
        {QStringLiteral("pgroup_tax_representative"), flag(chk_group_tax_representative)},
        {QStringLiteral("popening_hours"), text(eOpeningHours)},
        {QStringLiteral("pEXCISE_NUMBER"), text(eb_excise_number)},
        {QStringLiteral("pDEALER_COUNTRY_ISOCODE"), text(eDealerCountryIsoCode)},
        {QStringLiteral("pmain_DEALER_COUNTRY_ISOCODE"), text(eMainDealerCountryIsoCode)},
        {QStringLiteral("pksh"), text(eb_ksh_ico)},
        {QStringLiteral("pprefix"), eb_site_prefix->text().trimmed().toUpper()},
        {QStringLiteral("pinv_name"), text(eInvoiceAddressDescription)},
        {QStringLiteral("pinv_postcode"), text(eInvoiceAddressPostcode)},
        {QStringLiteral("pinv_city"), text(eInvoiceAddressCity)},
        {QStringLiteral("pinv_address"), text(eInvoiceAddressAddress)},
        {QStringLiteral("pinv_phone"), text(eInvoiceAddressPhone)},
        {QStringLiteral("preg_memo"), mem_reg->toPlainText()},
        {QStringLiteral("psmtp_server"), text(eSmtpServer)},
        {QStringLiteral("psmtp_port"), eSmtpPort->value()},
        {QStringLiteral("pself_flag"), flag(cbSelfFlag)},
        {QStringLiteral("pcentral_flag"), flag(cbCentralFlag)},
        {QStringLiteral("psprint_main_site_code"),
         p_sprint->isVisible() ? dbc_sprint_site->currentData().toString().trimmed() : QVariant()},
        {QStringLiteral("ponly_authority"), flag(chk_only_authority)},
        {QStringLiteral("pcommit"), QStringLiteral("y")},
    };
    // Only the update takes the id as input; the insert returns it through the same name, pid.
    if (mode == 1)
        params.prepend({QStringLiteral("pid"), siteId});
    const QVariantMap out = RunRegisterProc(mode == 0 ? QStringLiteral("INSERT_SITE") : QStringLiteral("UPDATE_SITE"),
                                            params, mode == 0 ? QStringList{QStringLiteral("pid")} : QStringList());
    if (mode == 0) {
        // The site exists from here on: a later failure and a repeated OK change it
        // instead of making a second one.
        siteId = out.value(QStringLiteral("pid")).toInt();
        mode = 1;
    }
    // Built after the insert, so siteId is already the new site's id. The columns come from
    // SiteContactColumns, and each parameter is the column's name with a p in front; a column
    // missing from contactData is sent as a null value.
    QList<QPair<QString, QVariant>> contact = {{QStringLiteral("pSITE_ID"), siteId}};
    for (const QString &column : SiteContactColumns())
        contact.append({QStringLiteral("p") + column, contactData.value(column)});
    RunRegisterProc(QStringLiteral("WRITE_SITE_CONTACT_DATA"), contact);
    // Writes each row held in q_mem, edited or not: with makes 3 and 7 loaded and only 7 changed,
    // there are two calls. A make linked in this dialog but never selected has no row here, and
    // its link was already stored by b_brand_insClick.
    for (auto it = q_mem.constBegin(); it != q_mem.constEnd(); ++it) {
        const QVariantMap &row = it.value();
        RunRegisterProc(QStringLiteral("write_site_brand"),
                        {{QStringLiteral("psite_id"), siteId},
                         {QStringLiteral("pbrand_id"), it.key()},
                         {QStringLiteral("pdealercode"), row.value(QStringLiteral("DEALERCODE"))},
                         {QStringLiteral("PMAIN_DEALERCODE"), row.value(QStringLiteral("MAIN_DEALERCODE"))},
                         {QStringLiteral("plast_rapid_ip_order_number"),
                          row.value(QStringLiteral("LAST_RAPID_IP_ORDER_NUMBER"))},
                         {QStringLiteral("pmin_ord"), row.value(QStringLiteral("MIN_ORD")).toInt()},
                         {QStringLiteral("pmax_ord"), row.value(QStringLiteral("MAX_ORD")).toInt()},
                         {QStringLiteral("prapid_refnumber"), row.value(QStringLiteral("RAPID_REFNUMBER")).toInt()},
                         {QStringLiteral("preact_refnumber"), row.value(QStringLiteral("REACT_REFNUMBER")).toInt()},
                         {QStringLiteral("pford_iln"), row.value(QStringLiteral("FORD_ILN"))},
                         {QStringLiteral("pSELF_DEALER_CODE_SUFFIX"), row.value(QStringLiteral("SELF_DEALER_CODE_SUFFIX"))},
                         {QStringLiteral("pMAIN_DEALER_CODE_SUFFIX"), row.value(QStringLiteral("MAIN_DEALER_CODE_SUFFIX"))}});
    }
    // Only a site marked as own touches the session's own-site data, and only after all the writes
    // above have gone through.
    if (cbSelfFlag->isChecked() && seDm())
        seDm()->SetOwnSiteData(QVariant());
    return true;
}

// Runs the dialog modally and returns true only if the user pressed OK and the save succeeded. The
// dialog lives on the stack, so its results have to be read before the function returns.
bool EditSite(int siteId, int brandId, int langId, const QVariantMap &row, int mode, int &savedId)
{
    Tsite_insupd_frm dialog(QApplication::activeWindow());
    dialog.Setup(siteId, brandId, langId, row, mode);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Set even when the result is false: a new site may have been inserted before a later step
    // failed and the user cancelled, and the caller still gets its id. If no site exists, savedId
    // keeps the caller's value.
    if (dialog.siteId > 0)
        savedId = dialog.siteId;
    return accepted && dialog.saved;
}
