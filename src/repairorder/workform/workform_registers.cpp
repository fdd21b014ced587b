// The vehicle registers the repair order looks at: the EU registration card read beside
// the plate, the Czech vehicle register with its state in the header (looked at after the
// order is read, compared and saved from its button), and the maker's registration of the
// vehicle's warranty that Ford sites make from the order.

#include "repairorder/workform/workform.h"
#include "base/clock.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QColor>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

#include <memory>

using namespace qiro::repairorder;

namespace {

// The register button's images by their index: a dot of the state's colour (not looked,
// not found or not saved, saved, up to date).
TZImageList *wrgEdataImages(QObject *owner)
{
    static const QColor colours[] = {Qt::lightGray, Qt::gray, QColor(200, 30, 30), QColor(30, 150, 60),
                                     QColor(30, 90, 200)};
    auto *images = new TZImageList(owner);
    for (const QColor &colour : colours) {
        QPixmap pixmap(14, 14);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(1, 1, 12, 12);
        painter.end();
        images->Add(pixmap);
    }
    return images;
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
    // The search by every key the order holds stands first among the vehicle's buttons.
    b_cardatas = WfButton(ts_basedata, "b_cardatas", WfText(2212784, "Jármű adatok"));
    for (QBoxLayout *row : ts_basedata->findChildren<QBoxLayout *>())
        if (row->indexOf(btn_car_memo) >= 0) {
            row->insertWidget(0, b_cardatas);
            break;
        }
    connect(b_cardatas, &QPushButton::clicked, this, [this] { VehicleSearch(b_cardatas); });
    QWidget *head = e_wkf_number->parentWidget();
    btn_edata = new TZBitBtn(QStringLiteral("eDATA"), head);
    btn_edata->setObjectName(QStringLiteral("btn_edata"));
    btn_edata->setAutoDefault(false);
    btn_edata->SetImages(wrgEdataImages(btn_edata));
    btn_edata->hide();
    if (auto *grid = qobject_cast<QGridLayout *>(head->layout()))
        grid->addWidget(btn_edata, grid->rowCount(), 3, Qt::AlignLeft);
    connect(btn_edata, &QPushButton::clicked, this, [this] { btn_edataClick(); });
    SetEdataImage(1);
    // The maker's registration closes the reception data.
    if (auto *reception = ts_basedata->findChild<QWidget *>(QStringLiteral("grp_reception"))) {
        BuildEsbolGroup(reception);
        if (auto *grid = qobject_cast<QGridLayout *>(reception->layout()))
            grid->addWidget(gr_esbol, grid->rowCount(), 0, 1, -1);
    } else {
        BuildEsbolGroup(ts_basedata);
    }
}

void Tworkform_frm::SetEdataImage(int index, const QString &hint)
{
    if (!btn_edata)
        return;
    btn_edata->SetImageIndex(index);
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
    if (!checked.isValid() || checked.date().daysTo(qiro::ClockToday()) >= 365) {
        VehicleSearch(btn_edata);
        return;
    }
    SetEdataImage(4, QStringLiteral("Poslední aktualizace údajů : ") + checkText);
}

void Tworkform_frm::btn_edataClick()
{
    VehicleSearch(btn_edata);
}

void Tworkform_frm::BuildEsbolGroup(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("ESBOL"), parent);
    group->setObjectName(QStringLiteral("gr_esbol"));
    gr_esbol = group;
    auto *layout = new QHBoxLayout(group);
    rbtn_SARA = WfMake<QRadioButton>(group, "rbtn_SARA");
    rbtn_SARA->setText(WfText(2212781, "Használt gépkocsi FSzA regisztráció"));
    rbtn_SAWA = WfMake<QRadioButton>(group, "rbtn_SAWA");
    rbtn_SAWA->setText(WfText(2212782, "Ford Szerviz Garancia szerződés regisztráció"));
    b_esbole = WfButton(group, "b_esbole", WfText(2212783, "ESBOL registráció"));
    b_esbole->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(rbtn_SARA), static_cast<QWidget *>(rbtn_SAWA),
                       static_cast<QWidget *>(b_esbole)})
        layout->addWidget(w);
    layout->addStretch();
    gr_esbol->hide();
    for (QRadioButton *r : {rbtn_SARA, rbtn_SAWA})
        connect(r, &QRadioButton::clicked, this, [this] { rbtn_SARAClick(); });
    connect(b_esbole, &QPushButton::clicked, this, [this] { b_esboleClick(); });
}

void Tworkform_frm::SetEsbolKind(const QString &kind)
{
    // Neither kind may be chosen yet: the pair is exclusive only while the user clicks.
    for (QRadioButton *r : {rbtn_SARA, rbtn_SAWA}) {
        r->setAutoExclusive(false);
        r->setChecked(kind.compare(r == rbtn_SARA ? u"SARA" : u"SAWA", Qt::CaseInsensitive) == 0);
        r->setAutoExclusive(true);
    }
    rbtn_SARAClick();
}

void Tworkform_frm::ReadEsbolState(const TDataSet *head)
{
    SetEsbolKind(WfField(head, "esbol_reg_type").toString().trimmed());
    // A registration the maker accepted is not made again.
    const bool done = WfField(head, "esbol_status").toString().trimmed().compare(u"SUCCESS", Qt::CaseInsensitive) == 0;
    rbtn_SARA->setEnabled(!done);
    rbtn_SAWA->setEnabled(!done);
    rbtn_SARAClick();
}

void Tworkform_frm::ApplyEsbolVisibility()
{
    Tdata_mod *dm = WfDm();
    gr_esbol->setVisible(dm && dm->CurrentBrandName().trimmed().toUpper() == u"FORD" &&
                         dm->GetSysParamFlag(QStringLiteral("active_esbol_interface")));
}

void Tworkform_frm::rbtn_SARAClick()
{
    b_esbole->setEnabled((rbtn_SARA->isChecked() && rbtn_SARA->isEnabled()) ||
                         (rbtn_SAWA->isChecked() && rbtn_SAWA->isEnabled()));
}

void Tworkform_frm::b_esboleClick()
{
    if (!b_esbole->isEnabled() || m_state.workOrderId <= 0)
        return;
    const QString kind = rbtn_SARA->isChecked() ? QStringLiteral("SARA") : QStringLiteral("SAWA");
    TRepairOrderNeighbours::ShowFordEsbolRegistration(this, kind, m_state.workOrderId);
    // The registration's state as the maker answered it.
    read_workform(QVariant());
}
