// The vehicle registers the repair order looks at: the EU registration card read beside
// the plate, and the Czech vehicle register with its state in the header (looked at after
// the order is read, compared and saved from its button).

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/workform/workformsupport.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <memory>

using namespace qiro::repairorder;

namespace {

// The register button's images: a dot of the state's colour.
QIcon wrgEdataIcon(int index)
{
    static const QColor colours[] = {Qt::lightGray, Qt::gray, QColor(200, 30, 30), QColor(30, 150, 60),
                                     QColor(30, 90, 200)};
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours[index >= 0 && index < 5 ? index : 0]);
    painter.drawEllipse(1, 1, 12, 12);
    return QIcon(pixmap);
}

} // namespace

void Tworkform_frm::BuildRegisterButtons()
{
    // The card reader's button shares the plate's cell.
    btn_eVRC = WfButton(pnl_cardata, "btn_eVRC", QStringLiteral("eVRC"));
    btn_eVRC->hide();
    if (auto *grid = qobject_cast<QGridLayout *>(pnl_cardata->layout())) {
        const int index = grid->indexOf(eb_lic_plate_num);
        int row = 0, column = 0, rows = 1, columns = 1;
        if (index >= 0) {
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            grid->removeWidget(eb_lic_plate_num);
            auto *cell = new QHBoxLayout;
            cell->setContentsMargins(0, 0, 0, 0);
            cell->addWidget(eb_lic_plate_num, 1);
            cell->addWidget(btn_eVRC);
            grid->addLayout(cell, row, column, rows, columns);
        }
    }
    connect(btn_eVRC, &QPushButton::clicked, this, [this] { VehicleSearch(btn_eVRC); });
    QWidget *head = e_wkf_number->parentWidget();
    btn_edata = WfButton(head, "btn_edata", QStringLiteral("eDATA"));
    btn_edata->hide();
    if (auto *grid = qobject_cast<QGridLayout *>(head->layout()))
        grid->addWidget(btn_edata, grid->rowCount(), 3);
    connect(btn_edata, &QPushButton::clicked, this, [this] { btn_edataClick(); });
    SetEdataImage(1);
}

void Tworkform_frm::SetEdataImage(int index, const QString &hint)
{
    if (!btn_edata)
        return;
    btn_edata->setProperty("imageIndex", index);
    btn_edata->setIcon(wrgEdataIcon(index));
    btn_edata->setToolTip(hint);
}

void Tworkform_frm::call_edata()
{
    Tdata_mod *dm = WfDm();
    const QString vin = eb_vin->text().trimmed();
    if (!dm || !btn_edata || btn_edata->isHidden() || vin.isEmpty() ||
        !dm->GetSysParamFlag(QStringLiteral("service_workform_check_edata")) || !m_state.modify || m_state.status > 4)
        return;
    QVariant reply;
    {
        std::unique_ptr<Tfrm_Connecting> wait;
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            wait = std::make_unique<Tfrm_Connecting>(this);
            wait->Label2->setText(QStringLiteral("Kontroluji údaje v Registru vozidel ..."));
            wait->show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        reply = WfCall(QStringLiteral("edatacz_interface.getLastCheck"), {vin});
    }
    if (JsonReadInt(reply, QStringLiteral("cz_edata_check_result")) == 400) {
        SetEdataImage(2, QStringLiteral("Vozidlo nenalezeno"));
        return;
    }
    const QString checkText = JsonReadStr(reply, QStringLiteral("cz_edata_check_date")).trimmed();
    QDateTime checked = QDateTime::fromString(checkText.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!checked.isValid())
        checked = QDateTime::fromString(checkText.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!checked.isValid())
        checked = QDateTime::fromString(checkText.left(10), QStringLiteral("yyyy.MM.dd"));
    // Data never taken from the register are as old as data a year old: the register is
    // opened so that they are compared.
    if (!checked.isValid() || checked.date().daysTo(QDate::currentDate()) >= 365) {
        VehicleSearch(btn_edata);
        return;
    }
    SetEdataImage(4, QStringLiteral("Poslední aktualizace údajů : ") + checkText);
}

void Tworkform_frm::btn_edataClick()
{
    VehicleSearch(btn_edata);
}
