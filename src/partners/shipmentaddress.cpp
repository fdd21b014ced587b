#include "partners/shipmentaddress.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qiro::masterdata::RegisterQueryRow;
using qiro::masterdata::RegisterQueryRows;

namespace {

const char kShipAddressSql[] =
    "select a.cus_address_id, a.cus_name, a.cus_postcode, a.cus_city, a.cus_address from cus_address a "
    "join cus_address_type t on t.cus_address_type_id = a.cus_address_type_id "
    "where a.cus_id = cusver(:cus) and t.cus_address_type_code = 'ship' and t.deleted is null order by a.cus_address_id";

QString AddressLines(const QVariantMap &r)
{
    return (r.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
            r.value(QStringLiteral("CUS_CITY")).toString())
               .trimmed() +
           QLatin1Char('\n') + r.value(QStringLiteral("CUS_ADDRESS")).toString();
}

} // namespace

Tship_address_frm::Tship_address_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ship_address_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Szállítási cím")));
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("list"));
    bOk = new QPushButton(GetLangText(1000582, QStringLiteral("&Rendben")), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);
    bCancel = new QPushButton(GetLangText(1000583, QStringLiteral("&Mégsem")), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    resize(420, 300);
    connect(bOk, &QPushButton::clicked, this, [this] {
        if (ChosenId() > 0)
            accept();
    });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    FinishCreate();
}

void Tship_address_frm::Load(int customerId, int currentId)
{
    list->clear();
    for (const QVariantMap &r : RegisterQueryRows(QString::fromLatin1(kShipAddressSql),
                                                  {{QStringLiteral("cus"), customerId}})) {
        QString text = r.value(QStringLiteral("CUS_NAME")).toString().trimmed();
        const QString address = AddressLines(r).replace(QLatin1Char('\n'), QStringLiteral(", "));
        text = text.isEmpty() ? address : text + QStringLiteral(" – ") + address;
        auto *item = new QListWidgetItem(text, list);
        const int id = r.value(QStringLiteral("CUS_ADDRESS_ID")).toInt();
        item->setData(Qt::UserRole, id);
        if (id == currentId || list->count() == 1)
            list->setCurrentItem(item);
    }
}

int Tship_address_frm::ChosenId() const
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

QString ShipmentAddressText(int addressId)
{
    if (addressId <= 0)
        return QString();
    const QVariantMap r = RegisterQueryRow(
        QStringLiteral("select cus_postcode, cus_city, cus_address from cus_address where cus_address_id = :id"),
        {{QStringLiteral("id"), addressId}});
    return r.isEmpty() ? QString() : AddressLines(r);
}

int ChooseShipmentAddress(QWidget *owner, int customerId, int currentId, const QString &customerText,
                          QPlainTextEdit *memo)
{
    if (customerId <= 0)
        return 0;
    Tship_address_frm w(owner);
    if (!customerText.isEmpty())
        w.setWindowTitle(w.windowTitle() + QStringLiteral(" - ") + customerText);
    w.Load(customerId, currentId);
    if (w.list->count() == 0) {
        AppMessageDlg(GetLangText(0, QStringLiteral("A partnernek nincs szállítási címe!")), mtInformation, mbOK);
        return 0;
    }
    if (w.exec() != QDialog::Accepted)
        return 0;
    const int id = w.ChosenId();
    if (memo)
        memo->setPlainText(ShipmentAddressText(id));
    return id;
}
