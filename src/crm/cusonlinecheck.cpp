/*
 * Compares a partner's master data with a business register queried through the server and takes
 * over the register values left ticked. Two entry points drive one dialog: CheckCusOnlineRegister
 * reads the partner from the server and writes the outcome back, while CompareCusWithRegister
 * works on the caller's strings. Both fill the left edits, call LoadRegisterData for the right
 * ones, then CompareRegisterFields, and read the choices last. That order is needed because the
 * register is queried with the company number in the left column and the comparison sets the tick
 * boxes.
 */
#include "crm/cusonlinecheck.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

// One compared row: member is the key read from both the partner's and the register's reply,
// writeParam the name under which the chosen value is sent back.
struct CocRowDef
{
    int textId;
    const char *caption;
    const char *member;
    const char *writeParam;
    TRegisterFieldRule rule;
};

// Indexed by Row, so the entries must keep the enum's order. The object names in the constructor
// and the values array in CompareCusWithRegister rely on the same order; a new row has to go into
// the same place in all of them.
const CocRowDef kCocRows[Tcus_online_check_frm::rowCount] = {
    {2102017, "Teljes név", "name", "pCUS_NAME", {}},
    {1000160, "Cím", "addres", "pCUS_ADDRESS", {.cut = true}},
    {1005104, "Irányítószám", "postal_code", "pCUS_POSTCODE", {.strip = true}},
    {1000164, "Város", "city", "pCUS_CITY", {.cut = true}},
    {2102230, "Cégjegyzékszám", "ksh_ico", "pKSH_ICO", {}},
    {1000685, "Adószám", "vatnum", "pCUS_CESSNUM", {.limit = 13, .fill = true}},
    {1001444, "EU adószám", "eu_vatnum", "pCUS_EU_CESSNUM", {.limit = 13, .fill = true}},
};

// Trimmed and upper-cased so that it can be compared with "CZ" and "SK". Without a data module it
// is empty, which counts as neither.
QString CocLocality()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper() : QString();
}

// Uses the data module without testing it, so an entry point must have checked Instance() first.
// Server errors reach the entry points' handlers as exceptions.
QVariant CocCall(const QString &method, const QVariant &arg)
{
    return Tdata_mod::Instance()->GetAppSession()->Call(method, {arg});
}

} // namespace

bool RegisterFieldDiffers(const QString &partnerValue, const QString &registerValue, const TRegisterFieldRule &rule)
{
    QString left = partnerValue;
    QString right = registerValue;
    if (rule.strip) {
        left.remove(QLatin1Char(' '));
        right.remove(QLatin1Char(' '));
    }
    // Taking over the partner's value makes the two equal. With fill and limit 13, an empty
    // register value is no difference, "87654321" against "12345678" is one (8 < 13), and a
    // register value of 13 characters is not reported whatever it holds.
    if (rule.fill && right.isEmpty())
        right = left;
    // With the register's "Main St", the partner's "Main St 12" is cut to 7 characters and
    // matches. An empty register value cuts the partner's to nothing, so it matches too.
    if (rule.cut)
        left = left.left(right.size());
    return left != right && right.size() < rule.limit;
}

Tcus_online_check_frm::Tcus_online_check_frm(QWidget *owner, const QString &locality)
    : TZForm(owner), m_locality(locality)
{
    SetName(QStringLiteral("cus_online_check_frm"));
    setWindowTitle(GetLangText(2060288, QStringLiteral("Partner adatai összehasonlítása extern registerrel")));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(GetLangText(2060289, QStringLiteral("Partner adatai a adatbázisban")), this), 0, 1);
    grid->addWidget(new QLabel(GetLangText(2060290, QStringLiteral("Partner adatai extern registerben")), this), 0, 2);
    static const char *const names[rowCount][3] = {
        {"e_name1", "e_name2", "chk_name"},          {"e_address1", "e_address2", "chk_address"},
        {"e_postalcode1", "e_postalcode2", "chk_postalcode"}, {"e_city1", "e_city2", "chk_city"},
        {"e_ico1", "e_ico2", "chk_ico"},             {"e_vatnum1", "e_vatnum2", "chk_vatnum"},
        {"e_eu_vatnum1", "e_eu_vatnum2", "chk_euvatnum"}};
    for (int r = 0; r < rowCount; ++r) {
        l_row[r] = new QLabel(GetLangText(kCocRows[r].textId, QString::fromUtf8(kCocRows[r].caption)), this);
        for (int side = 0; side < 2; ++side) {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(QLatin1String(names[r][side]));
            edit->setReadOnly(true);
            edit->setMaxLength(255);
            edit->setFocusPolicy(Qt::NoFocus);
            (side == 0 ? e_left : e_right)[r] = edit;
        }
        chk[r] = new QCheckBox(GetLangText(2060291, QStringLiteral("Változás felírása")), this);
        chk[r]->setObjectName(QLatin1String(names[r][2]));
        // Boxes start ticked and the comparison then settles each row it visits. The EU VAT row is
        // not visited outside SK and its box stays ticked, so code reading the boxes must skip
        // that row itself.
        chk[r]->setChecked(true);
        chk[r]->hide();
        grid->addWidget(l_row[r], r + 1, 0);
        grid->addWidget(e_left[r], r + 1, 1);
        grid->addWidget(e_right[r], r + 1, 2);
        grid->addWidget(chk[r], r + 1, 3);
    }
    for (QWidget *w : {static_cast<QWidget *>(l_row[rowEuVat]), static_cast<QWidget *>(e_left[rowEuVat]),
                       static_cast<QWidget *>(e_right[rowEuVat])})
        w->setVisible(IsSk());
    btn_Ok = NamedButton(this, "btn_Ok", -102, "&Rendben");
    btn_Ok->setDefault(true);
    btn_Cancel = NamedButton(this, "btn_Cancel", -103, "&Mégsem");
    connect(btn_Ok, &QPushButton::clicked, this, &Tcus_online_check_frm::btn_OkClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(836, 320);
    FinishCreate();
}

// Fills the left column for CustomerId, which must be set before. CountryCode is kept for
// CheckCusOnlineRegister, which under SK goes on only with partners of that country.
void Tcus_online_check_frm::LoadPartnerData()
{
    const QVariant reply = CocCall(QStringLiteral("Ares.GetCustomerDataByCusID"), CustomerId);
    for (int r = 0; r < rowCount; ++r)
        if (r != rowEuVat || IsSk())
            e_left[r]->setText(JsonReadStr(reply, QLatin1String(kCocRows[r].member), QString(), true));
    CountryCode = JsonReadStr(reply, QStringLiteral("cus_country_code"), QString(), true);
}

// Needs the company number in the left column. Returns false when a CZ reply carries an error
// text, which is shown, and leaves the right column untouched then; a failed call leaves by
// exception instead.
bool Tcus_online_check_frm::LoadRegisterData()
{
    Tfrm_Connecting wait(this);
    wait.setWindowTitle(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    wait.show();
    // Painting only: the user cannot act on the windows while the register answers.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString ico = e_left[rowIco]->text();
    const QString method = m_locality == QLatin1String("CZ")   ? QStringLiteral("Ares.GetCustomerDataByKSHICO")
                           : m_locality == QLatin1String("SK") ? QStringLiteral("Ares.GetOrganizationDataByICOFinstat")
                                                               : QStringLiteral("Ares.GetOrganizationDataByICO");
    const QVariant reply = CocCall(method, ico); // an error closes the waiting window on the way out
    if (m_locality == QLatin1String("CZ")) {
        const QString error = JsonReadStr(reply, QStringLiteral("error_str"), QString(), true);
        if (!error.isEmpty()) {
            wait.close();
            AppMessageDlg(error, mtWarning, mbOK);
            return false;
        }
    }
    for (int r = 0; r < rowCount; ++r)
        if (r != rowEuVat || IsSk())
            e_right[r]->setText(JsonReadStr(reply, QLatin1String(kCocRows[r].member), QString(), true));
    wait.close();
    return true;
}

void Tcus_online_check_frm::CompareRegisterField(int row)
{
    if (RegisterFieldDiffers(e_left[row]->text(), e_right[row]->text(), kCocRows[row].rule)) {
        e_right[row]->setStyleSheet(QStringLiteral("QLineEdit { background: red; }"));
        // The comparison runs before the dialog is shown, when isVisible() would still be false;
        // isVisibleTo tells whether the button will appear with it. Without the OK button nothing
        // can be taken over, so no box is offered.
        chk[row]->setVisible(btn_Ok->isVisibleTo(this));
        chk[row]->setChecked(true);
        DifferencesFound = true;
    } else {
        e_right[row]->setStyleSheet(e_left[row]->styleSheet());
        chk[row]->hide();
        // An unticked row keeps the partner's own text. This matters where the rule calls two
        // different texts equal, such as a longer address that only begins with the register's.
        chk[row]->setChecked(false);
    }
}

void Tcus_online_check_frm::CompareRegisterFields()
{
    // CompareRegisterField only ever raises the flag, so it has to be lowered before the rows are
    // visited.
    DifferencesFound = false;
    for (int r = 0; r < rowCount; ++r)
        if (r != rowEuVat || IsSk())
            CompareRegisterField(r);
}

void Tcus_online_check_frm::btn_OkClick()
{
    Confirmed = true;
    accept();
}

QString Tcus_online_check_frm::ChosenValue(int row) const
{
    return chk[row]->isChecked() ? e_right[row]->text() : e_left[row]->text();
}

// Returns true when nothing differs or the chosen values were written. It returns false without a
// data module, for a company number that is not 8 characters long, for a foreign partner under SK,
// on a register error, on cancel and on an exception.
bool CheckCusOnlineRegister(int customerId)
{
    if (!Tdata_mod::Instance())
        return false;
    try {
        Tcus_online_check_frm window(QApplication::activeWindow(), CocLocality());
        window.CustomerId = customerId;
        window.LoadPartnerData();
        // LoadRegisterData stands last so that the register is not queried for a partner the
        // earlier tests rule out.
        if (window.e_left[Tcus_online_check_frm::rowIco]->text().size() != 8 ||
            (window.IsSk() && window.CountryCode != QLatin1String("SK")) || !window.LoadRegisterData())
            return false;
        window.CompareRegisterFields();
        window.Confirmed = false;
        if (!window.DifferencesFound)
            return true;
        window.exec();
        if (!window.Confirmed)
            return false;
        // Every row that takes part is sent, not just the ticked ones; an unticked row sends the
        // partner's value as it was loaded.
        qiro::NamedValueDocument doc;
        doc.put(QStringLiteral("pCUS_ID"), customerId);
        for (int r = 0; r < Tcus_online_check_frm::rowCount; ++r) {
            // Outside SK the EU VAT number is never read, so it is not sent either: the
            // server keeps the stored one instead of wiping it.
            if (r == Tcus_online_check_frm::rowEuVat && !window.IsSk())
                continue;
            doc.put(QLatin1String(kCocRows[r].writeParam), window.ChosenValue(r));
        }
        CocCall(QStringLiteral("Ares.WriteCustomerDatasToDB"), QVariant::fromValue(doc));
        return true;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(nullptr, e);
        return false;
    }
}

// Unlike CheckCusOnlineRegister it opens the dialog even when nothing differs and writes nothing
// to the server. The caller's strings change only after OK, and true means the dialog was
// confirmed, not that a value changed.
bool CompareCusWithRegister(int customerId, QString &ico, QString &name, bool okAllowed, QString &euVatnum,
                            QString &vatnum, QString &city, QString &postcode, QString &address)
{
    if (ico.size() != 8 || !Tdata_mod::Instance())
        return false;
    try {
        Tcus_online_check_frm window(QApplication::activeWindow(), CocLocality());
        window.CustomerId = customerId;
        // Must come before the comparison, which looks at this button to decide whether to show
        // the tick boxes.
        window.btn_Ok->setVisible(okAllowed);
        // Pointers to the caller's strings in Row order, which is not the order of the parameters.
        QString *values[Tcus_online_check_frm::rowCount] = {&name, &address, &postcode, &city, &ico, &vatnum, &euVatnum};
        for (int r = 0; r < Tcus_online_check_frm::rowCount; ++r)
            window.e_left[r]->setText(*values[r]);
        if (!window.LoadRegisterData())
            return false;
        window.CompareRegisterFields();
        window.Confirmed = false;
        window.exec();
        // Closed without "Rendben" the card's values stay as they were.
        if (!window.Confirmed)
            return false;
        // The EU VAT box is still ticked outside SK while its register edit is empty, so without
        // the second condition the caller's number would be wiped.
        for (int r = 0; r < Tcus_online_check_frm::rowCount; ++r)
            if (window.chk[r]->isChecked() && (r != Tcus_online_check_frm::rowEuVat || window.IsSk()))
                *values[r] = window.e_right[r]->text();
        return true;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(nullptr, e);
        return false;
    }
}
