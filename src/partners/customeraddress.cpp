/*
 * Lets the user pick one address of a given type and hands its id, customer and texts back to the
 * caller. ChooseCustomerAddress builds the form on the stack, Load copies the query's rows into a
 * memory table, Locate focuses the address the caller already had, and the dialog runs only when
 * there is something to choose. The grid and RowValue share that memory table through its current
 * record, so Load has to come before Locate, and the values are read last, while the form still
 * exists.
 */
#include "partners/customeraddress.h"

#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;

namespace {

QString caText(int id, const char *text)
{
    // The literals hold accented UTF-8 text, which a Latin-1 conversion would garble.
    return GetLangText(id, QString::fromUtf8(text));
}

// The addresses of the type of the customer's current version, or of every customer's.
const char kCustomerAddressSql[] =
    "select a.cus_address_id, nvl(a.cus_name, c.cus_name) cus_address_name, a.cus_postcode, a.cus_city, "
    "a.cus_address, paramsname('COUNTRY_CODE', :plang, a.country_code_id) country_name, "
    "paramsname('COUNTY', :plang, a.county_id) county_name, h.cus_id, c.cus_name from cus_address a join "
    "cus_history h on h.cus_version_id = a.cus_id join customer c on c.cus_id = h.cus_id join cus_address_type t "
    "on t.cus_address_type_id = a.cus_address_type_id where t.cus_address_type_code = :pAddressTypeCode and "
    "((:pCUS_ID > 0 and a.cus_id = cusver(:pCUS_ID)) or (:pCUS_ID <= 0 and h.valid_to is null)) order by "
    "cus_address_name, a.cus_postcode";

// The vehicle transport places' address type.
const char kTransportPlaceType[] = "vhc_transport_place";

} // namespace

Tchse_cus_address_frm::Tchse_cus_address_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("chse_cus_address_frm"));
    setWindowTitle(caText(1011363, "Szállítási cím választás"));
    m_rows = std::make_unique<TZMemTable>();
    m_source = std::make_unique<TDataSource>();
    // The source is tied to the table before the grid is attached to it, so a later Load needs no
    // rewiring of the view.
    m_source->SetDataSet(m_rows.get());
    gb_buyer = new QGroupBox(caText(0, "Vevő"), this);
    gb_buyer->setObjectName(QStringLiteral("gb_buyer"));
    e_cus_name = new QLineEdit(gb_buyer);
    e_cus_name->setObjectName(QStringLiteral("e_cus_name"));
    e_cus_name->setReadOnly(true);
    l_cus_address = new QLabel(caText(0, "Cím"), gb_buyer);
    m_cus_address = new TZMemo(gb_buyer);
    m_cus_address->setObjectName(QStringLiteral("m_cus_address"));
    m_cus_address->setReadOnly(true);
    m_cus_address->setMaximumHeight(44);
    auto *buyer = new QVBoxLayout(gb_buyer);
    buyer->addWidget(e_cus_name);
    buyer->addWidget(l_cus_address);
    buyer->addWidget(m_cus_address);
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] :
         {std::tuple{"CUS_ADDRESS_NAME", 4000700, "Megnevezés"}, std::tuple{"CUS_POSTCODE", 2102272, "Irányítószám"},
          std::tuple{"CUS_CITY", 2102273, "Város"}, std::tuple{"CUS_ADDRESS", 2102274, "Cím"},
          std::tuple{"COUNTRY_NAME", 2102275, "Ország"}, std::tuple{"COUNTY_NAME", 2102276, "Megye"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(caText(id, caption));
        // The rows stand by name, then by postcode.
        const bool name = QLatin1String(field) == QLatin1String("CUS_ADDRESS_NAME");
        const bool postcode = QLatin1String(field) == QLatin1String("CUS_POSTCODE");
        if (name || postcode) {
            column->SetSortOrder(qiro::grid::SortOrder::Ascending);
            // Name gets index 0 and postcode 1: two rows of the same name with postcodes 1011 and
            // 6720 stand in that order.
            column->SetSortIndex(name ? 0 : 1);
        }
        // The postcode is the column the typing searches in.
        column->IncSearch = postcode;
        if (postcode)
            tv->IncSearchItem = column;
    }
    // The searched postcode is only the second sort key, so equal or neighbouring postcodes may
    // lie far apart in the view.
    tv->SetUseSortingForIncSearch(false);
    tv->SetDataSource(m_source.get());
    bOk = new QPushButton(caText(1000035, "Ok"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);
    bCancel = new QPushButton(caText(1000036, "Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(gb_buyer);
    main->addWidget(tv, 1);
    main->addLayout(buttons);
    connect(bOk, &QPushButton::clicked, this, [this] {
        // Accepting needs a current row, since the caller reads its result from that row after the
        // dialog closes.
        if (m_rows->Active() && m_rows->RecordCount() > 0)
            accept();
    });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through the button, so it does nothing while Load has the button
    // disabled and meets the same row check otherwise.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { bOk->click(); });
    resize(640, 380);
    // Runs after the default resize, so that stored dimensions can replace 640 by 380.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);
    FinishCreate();
}

Tchse_cus_address_frm::~Tchse_cus_address_frm() = default;

// Refills the table and returns its row count. A query that fails to open is reported here and
// then counts as 0 rows, so the caller cannot tell it from an empty result.
int Tchse_cus_address_frm::Load(int customerId, const QString &addressTypeCode)
{
    // The old rows and field definitions go first, so that nothing of an earlier load mixes with
    // the new result.
    m_rows->Close();
    m_rows->FieldDefs().Clear();
    m_rows->ClearFields();
    TZRpcClientDBQuery q;
    q.SetSession(md::RegisterSession());
    q.SetSql({QString::fromLatin1(kCustomerAddressSql)});
    // The sign picks the branch of the query: 42 gives the addresses of cusver(42), while 0 or a
    // negative id gives those of all customers' versions with no end date.
    md::SetRegisterParam(q, QStringLiteral("pCUS_ID"), customerId);
    md::SetRegisterParam(q, QStringLiteral("pAddressTypeCode"), addressTypeCode);
    // The language of the name functions is left to the server.
    md::SetRegisterParam(q, QStringLiteral("plang"), QVariant());
    try {
        q.Open();
        CopyRecordToMemData(&q, m_rows.get(), false);
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    // If the query failed before filling the table, it is opened empty so that the count below can
    // still be taken.
    if (!m_rows->Active())
        m_rows->Open();
    const int count = m_rows->RecordCount();
    bOk->setEnabled(count > 0);
    return count;
}

// Focuses the row of the given address, or the first row when the id is not positive or is not
// found.
void Tchse_cus_address_frm::Locate(int addressId)
{
    const TField *id = m_rows->FindField(QStringLiteral("CUS_ADDRESS_ID"));
    int focus = 0;
    // The loop runs over view rows, whose sorted order may differ from the table's, so RowPosition
    // translates each one. If the id sits in view row 2, focus becomes 2, whatever its record
    // position.
    for (int row = 0; addressId > 0 && id && row < tv->RowCount(); ++row)
        if (m_rows->ValueAt(tv->RowPosition(row), id).toInt() == addressId)
            focus = row;
    if (tv->RowCount() > 0) {
        tv->SetFocusedRowIndex(focus);
        tv->selectRow(focus);
    }
}

// Reads a field of the current record. Without rows or without such a field the result is an
// invalid QVariant, which callers turn into 0 or an empty string.
QVariant Tchse_cus_address_frm::RowValue(const char *field) const
{
    if (!m_rows->Active() || m_rows->RecordCount() == 0)
        return {};
    const TField *f = m_rows->FindField(QString::fromLatin1(field));
    return f ? f->Value() : QVariant();
}

void Tchse_cus_address_frm::closeEvent(QCloseEvent *event)
{
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::closeEvent(event);
}

// The ids and the name are written only on success; when false is returned they keep the caller's
// values. The lines are cleared on cancel but left alone when no address was found.
bool ChooseCustomerAddress(QWidget *owner, int &customerId, int &addressId, const QString &customerName,
                           const QString &customerAddressText, QString &addressName, QStringList *lines,
                           const QString &addressTypeCode, bool silent, bool showAlways)
{
    Tchse_cus_address_frm w(owner);
    w.gb_buyer->setVisible(customerId > 0);
    w.e_cus_name->setText(customerName);
    const bool withAddress = !customerAddressText.isEmpty();
    w.m_cus_address->setPlainText(customerAddressText);
    w.m_cus_address->setVisible(withAddress);
    w.l_cus_address->setVisible(withAddress);
    // With the address label and memo hidden, the group only has to hold the name.
    if (!withAddress)
        w.gb_buyer->setFixedHeight(40);
    const int count = w.Load(customerId, addressTypeCode);
    if (count == 0) {
        // Silent suppresses this message only; a query error has already been shown by Load.
        if (!silent)
            AppMessageDlg(caText(1002276, "Nem talált adatot!"), mtInformation, mbOK);
        return false;
    }
    w.Locate(addressId);
    // A single row is taken without asking unless showAlways is set; with 3 rows the dialog always
    // opens.
    if (count > 1 || showAlways) {
        if (w.exec() != QDialog::Accepted) {
            if (lines)
                lines->clear();
            return false;
        }
    }
    const auto v = [&w](const char *field) { return w.RowValue(field); };
    if (lines) {
        // The list ends up with exactly two entries: postcode with city, then the address.
        lines->clear();
        *lines << CusPostCodeCityLine(v("CUS_POSTCODE").toString(), v("CUS_CITY").toString())
               << v("CUS_ADDRESS").toString();
    }
    addressId = v("CUS_ADDRESS_ID").toInt();
    // The customer comes from the chosen row, so a call started with 0 learns whose address was
    // picked.
    customerId = v("CUS_ID").toInt();
    addressName = v("CUS_ADDRESS_NAME").toString();
    return true;
}

// Stays quiet when there are no places and takes a lone one without a dialog. False means either
// no place or a cancelled choice.
bool ChooseTransportPlace(QWidget *owner, int &customerId, int &addressId, const QString &customerName,
                          QString &addressName)
{
    return ChooseCustomerAddress(owner, customerId, addressId, customerName, QString(), addressName, nullptr,
                                 QString::fromLatin1(kTransportPlaceType), true, false);
}
